// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostComponentList.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace {

const QString kNotFound = QStringLiteral("*** File not found ***");

// Two plugin folders and a folder of other files, each with files of the given contents.
class HostComponentListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const QString &folder : {first, second, other})
            ASSERT_TRUE(QDir().mkpath(folder));
    }

    QString Write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
        return path;
    }

    static QString Item(const QString &name, const QString &value, const QString &type)
    {
        return QStringLiteral("<item name='%1' value='%2' type='%3'/>").arg(name, value, type);
    }

    static QString List(const QStringList &items)
    {
        return QStringLiteral("<list>") + items.join(QString()) + QStringLiteral("</list>");
    }

    static QString Found(const QString &file, const QString &version)
    {
        const QFileInfo info(file);
        const QString date = pelk::conv::dateText(info.lastModified().date());
        return QStringList{file, version, QString::number(info.size()), date}.join(u'|');
    }

    static QStringList Rows(const HostComponentList &list)
    {
        QStringList rows;
        for (const HostComponentList::Row &row : list.Rows())
            rows << QStringList{row.file, row.version, row.size, row.date}.join(u'|');
        return rows;
    }

    QTemporaryDir dir;
    const QString first = dir.path() + QStringLiteral("/plugins");
    const QString second = dir.path() + QStringLiteral("/more");
    const QString other = dir.path() + QStringLiteral("/other");
};

} // namespace

TEST_F(HostComponentListTest, ComponentsAreFoundByTheirDeliverableOnlyInThePluginFolders)
{
    const QString engine = Write(first + QStringLiteral("/libPelkCmdEngine2.so"), "engine");
    Write(second + QStringLiteral("/libPelkCmdEngine2.so"), "the second folder's copy");
    const QString reports = Write(second + QStringLiteral("/libPelkRptService.so"), "rpt");
    const QString program = Write(other + QStringLiteral("/pelk"), "12345");
    // Files that only a path or a pattern in the list could reach.
    Write(first + QStringLiteral("/lib*.so"), "pattern");
    Write(other + QStringLiteral("/libElsewhere.so"), "elsewhere");
    ASSERT_TRUE(QDir(first).mkdir(QStringLiteral("libFolder.so")));

    HostComponentList list({first, second});
    ASSERT_TRUE(list.Load(List({
        Item(QStringLiteral("pelk"), program, QStringLiteral("4.0.7")),
        // The first folder's file wins; the name may be in any ASCII case.
        Item(QStringLiteral("pelkcmdengine2.clsCmdHandlerLib"), {}, QStringLiteral("1.0.0000")),
        // The same deliverable again: already listed.
        Item(QStringLiteral("PelkCmdEngine2.clsOther"), {}, QStringLiteral("1.0.0001")),
        Item(QStringLiteral(" PelkRptService.clsReport "), {}, QStringLiteral("2.0")),
        Item(QStringLiteral("NoSuchLib.clsCmdHandlerLib"), {}, QStringLiteral("1.0")),
        Item(QStringLiteral("*.clsAny"), {}, QStringLiteral("1.0")),
        Item(QStringLiteral("../other/Elsewhere.cls"), {}, QStringLiteral("1.0")),
        Item(QStringLiteral("Folder.cls"), {}, QStringLiteral("1.0")),
        Item(QStringLiteral("gone"), other + QStringLiteral("/gone.so"), QStringLiteral("5.0")),
        Item(QStringLiteral("folder"), other, QStringLiteral("6.0")),
    }))) << list.GetLastError().toStdString();
    EXPECT_EQ(Rows(list), (QStringList{
                              Found(program, QStringLiteral("4.0.7")),
                              Found(engine, QStringLiteral("1.0.0000")),
                              Found(reports, QStringLiteral("2.0")),
                              other + QStringLiteral("/gone.so|") + kNotFound + QStringLiteral("||"),
                              other + u'|' + kNotFound + QStringLiteral("||"),
                          }));
    EXPECT_EQ(list.GetLastError(), QString());
}

TEST_F(HostComponentListTest, FileListHoldsTheRowsAsItems)
{
    const QString program = Write(other + QStringLiteral("/pelk"), "12345");
    HostComponentList list({first});
    EXPECT_EQ(list.FileList(), QString());
    ASSERT_TRUE(list.Load(List({Item(QStringLiteral("pelk"), program, QStringLiteral("4.0.7")),
                                Item(QStringLiteral("gone"), other + QStringLiteral("/gone"), QStringLiteral("1"))})));
    const QString date = pelk::conv::dateText(QFileInfo(program).lastModified().date());
    EXPECT_EQ(list.FileList(),
              QStringLiteral("<file><item name=\"%1\" value=\"4.0.7\" type=\"5\" extra=\"%2\"/>"
                             "<item name=\"%3/gone\" value=\"%4\"/></file>")
                  .arg(program, date, other, kNotFound));

    // A new list replaces the rows; an empty one leaves none.
    ASSERT_TRUE(list.Load(QStringLiteral("<list/>")));
    EXPECT_TRUE(list.Rows().isEmpty());
    EXPECT_EQ(list.FileList(), QStringLiteral("<file/>"));
}

TEST_F(HostComponentListTest, UnreadableListIsAnErrorAndLeavesNoRows)
{
    const QString program = Write(other + QStringLiteral("/pelk"), "12345");
    HostComponentList list({first});
    ASSERT_TRUE(list.Load(List({Item(QStringLiteral("pelk"), program, QStringLiteral("4.0.7"))})));

    EXPECT_FALSE(list.Load(QStringLiteral("<list><item name='a'></list>")));
    EXPECT_FALSE(list.GetLastError().isEmpty());
    EXPECT_THROW(list.RaiseLastError(), pelk::Error);
    EXPECT_TRUE(list.Rows().isEmpty());
    EXPECT_EQ(list.FileList(), QString());

    // The next good list clears the error.
    ASSERT_TRUE(list.Load(QStringLiteral("<list/>")));
    EXPECT_EQ(list.GetLastError(), QString());
}
