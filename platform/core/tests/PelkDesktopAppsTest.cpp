// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkDesktopApps.h"

#include <QtCore/QMap>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DesktopApps, AFileIsKnownUnhandledOnlyWhenNoTypeOfItsLineHasAProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString docx = dir.filePath(QStringLiteral("协议.docx"));
    struct Row
    {
        const char *name;
        QMap<QString, std::optional<QString>> answers; // a type not named has no program
        bool unhandled;
    };
    const QString wordType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    const Row rows[] = {
        {"no program for any type", {}, true},
        {"the type's own program", {{wordType, QStringLiteral("libreoffice-writer.desktop")}}, false},
        {"a program for the archive it derives from", {{QStringLiteral("application/zip"), QStringLiteral("ark.desktop")}},
         false},
        {"the desktop cannot tell", {{wordType, std::nullopt}}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList asked;
        const auto previous = pelk::desktop::setDefaultAppLookup([&](const QString &type) -> std::optional<QString> {
            asked.append(type);
            return row.answers.value(type, QString());
        });
        const auto restore = qScopeGuard([&] { pelk::desktop::setDefaultAppLookup(previous); });
        EXPECT_EQ(pelk::desktop::knownUnhandled(docx), row.unhandled);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.constFirst(), wordType);
    }
    EXPECT_EQ(pelk::desktop::unhandledQuestion(docx),
              QStringLiteral("本机没有可以打开 .docx 文件的程序：协议.docx\r\n要把文件另存到别处吗？"));
    EXPECT_EQ(pelk::desktop::unhandledQuestion(dir.filePath(QStringLiteral("readme"))),
              QStringLiteral("本机没有可以打开这种文件的程序：readme\r\n要把文件另存到别处吗？"));
}

} // namespace
