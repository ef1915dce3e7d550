// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkFileName.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

namespace {

struct Row
{
    const char *name;
    QString stored;
    QString fallback;
    QString safe;
};

TEST(PelkFileNameTest, AStoredNameBecomesAPlainNameOfAFile)
{
    const QString longBase = QString(300, u'案');
    const Row rows[] = {
        {"plain", QStringLiteral("委托代理协议.docx"), {}, QStringLiteral("委托代理协议.docx")},
        {"markup", QStringLiteral("<img src='file:%2Ftmp%2Fx.png'>委托代理协议.docx"), {},
         QStringLiteral("_img src='file_%2Ftmp%2Fx.png'_委托代理协议.docx")},
        {"unix folders", QStringLiteral("/home/a/合同.doc"), {}, QStringLiteral("合同.doc")},
        {"windows folders", QStringLiteral("C:\\文档\\合同.doc"), {}, QStringLiteral("合同.doc")},
        {"reserved characters", QStringLiteral("a*b?c\"d|e:f.txt"), {}, QStringLiteral("a_b_c_d_e_f.txt")},
        {"control and format characters", QStringLiteral("a\tb\u200Bc\uFFFD\r\n.txt"), {}, QStringLiteral("abc.txt")},
        {"spaces around", QStringLiteral("  合同.doc  "), {}, QStringLiteral("合同.doc")},
        {"dot", QStringLiteral("."), QStringLiteral("{GUID}"), QStringLiteral("{GUID}")},
        {"dot dot", QStringLiteral("a/.."), QStringLiteral("{GUID}"), QStringLiteral("{GUID}")},
        {"empty", QString(), QStringLiteral("x/备用.pdf"), QStringLiteral("备用.pdf")},
        {"nothing left of either", QStringLiteral("\t"), QStringLiteral(".."), QString()},
        // 85 characters of three bytes each and ".docx" fill the 255 bytes of a name.
        {"long, cut before the extension", longBase + QStringLiteral(".docx"), {},
         QString(83, u'案') + QStringLiteral(".docx")},
        {"long without an extension", QString(250, u'a'), {}, QString(200, u'a')},
        {"a long suffix is no extension", QString(190, u'a') + u'.' + QString(20, u'b'), {},
         QString(190, u'a') + u'.' + QString(9, u'b')},
        {"never half a surrogate pair", QString(82, u'案') + QStringLiteral("😀😀.doc"), {},
         QString(82, u'案') + QStringLiteral("😀.doc")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString safe = pelk::safeFileName(row.stored, row.fallback);
        EXPECT_EQ(safe, row.safe) << safe.toStdString();
        EXPECT_LE(safe.toUtf8().size(), 255);
        // Made safe once is safe: the name stays as it is.
        EXPECT_EQ(pelk::safeFileName(safe), safe);
    }
}

} // namespace
