// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinTestSupport.h"

#include "clsSkin.h"
#include "clsSkinInfo.h"
#include "clsSkinInfoMgr.h"

#include <QtCore/QStringList>

#include <vector>

namespace {

using SkinList = SkinFolderTest;

// Collects the warnings logged while alive.
class WarningRecorder
{
public:
    // The handler is process-wide, so the one in force before is kept for the destructor to put
    // back.
    WarningRecorder() { m_previous = qInstallMessageHandler(&WarningRecorder::record); }
    ~WarningRecorder()
    {
        // The previous handler returns before the lines are emptied. They are static and would
        // otherwise still be there for the next recorder.
        qInstallMessageHandler(m_previous);
        s_lines.clear();
    }
    const QStringList &lines() const { return s_lines; }

private:
    // Messages of other types are dropped while a recorder lives; they are not passed to the
    // previous handler.
    static void record(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg)
            s_lines.append(text);
    }
    // Qt takes a plain function pointer as handler, so record is static and can reach only static
    // data. Recorders therefore share these lines, and only one should be alive at a time.
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Gathers the ids in list order, so that one comparison checks count, order and content together.
QStringList IdsOf(const clsSkinInfoMgr &list)
{
    QStringList ids;
    for (qint32 i = 1; i <= list.SkinCount(); ++i)
        ids.append(list.SkinID(i));
    return ids;
}

} // namespace

TEST_F(SkinList, ListsReadableSkinFilesOfTheFolderInNameOrder)
{
    // UseFixture asserts inside its own body, which ends only that call. This wrapper ends the
    // test as well, instead of letting it go on with half a folder.
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("list")));
    clsSkinInfoMgr list;
    EXPECT_TRUE(list.LoadSkins(folder));
    // Broken files and files without a definition are left out; the nested skin is not in the folder
    // itself; the older version is listed (loading it is refused).
    EXPECT_EQ(IdsOf(list), (QStringList{QStringLiteral("{BLUE}"), QStringLiteral("{OLD}"), QStringLiteral("{GREEN}")}));
    EXPECT_EQ(list.SkinName(1), QStringLiteral("蓝色经典"));
    EXPECT_EQ(list.SkinDesc(1), QStringLiteral("A blue skin."));
    EXPECT_EQ(list.SkinDesc(3), QString());
    EXPECT_EQ(list.Skin(2)->SkinVersion(), QStringLiteral("0.9"));
    // The entry keeps the path LoadSkins put together from the folder and the file name.
    EXPECT_EQ(list.Skin(1)->SkinFile(), Path(QStringLiteral("a_blue.skn")));
    EXPECT_EQ(list.GetLastError(), QString());
}

TEST_F(SkinList, RepeatedSkinIdIsSkippedWithALogLineAndTheRestStillLoads)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("list")));
    clsSkinInfoMgr list;
    WarningRecorder warnings;
    EXPECT_TRUE(list.LoadSkins(folder));
    EXPECT_EQ(list.SkinCount(), 3);
    // The id is listed as "{BLUE}" and found as "{blue}"; the name shows that the entry of
    // a_blue.skn was kept.
    EXPECT_EQ(list.Skin(QStringLiteral("{blue}"))->SkinName(), QStringLiteral("蓝色经典"));
    // Exactly one warning: the broken file and the one without a definition lie in the same folder
    // but are left out silently.
    ASSERT_EQ(warnings.lines().size(), 1);
    EXPECT_EQ(warnings.lines().first(), QStringLiteral("skin file ") + Path(QStringLiteral("c_blue_copy.skn")) +
                                            QStringLiteral(" skipped: its skin id {blue} is already listed"));
}

// The second load finds all three ids listed already and adds nothing. The recorder takes up the
// warnings this causes.
TEST_F(SkinList, LoadingAgainKeepsTheEntriesAndResetEmptiesTheList)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("list")));
    clsSkinInfoMgr list;
    WarningRecorder warnings;
    EXPECT_TRUE(list.LoadSkins(folder));
    EXPECT_TRUE(list.LoadSkins(folder));
    EXPECT_EQ(list.SkinCount(), 3);
    list.Reset();
    EXPECT_EQ(list.SkinCount(), 0);
}

TEST_F(SkinList, MissingFolderGivesAnEmptyListAndTrue)
{
    clsSkinInfoMgr list;
    // The temporary folder itself exists, only the subfolder does not, so no fixture is needed.
    EXPECT_TRUE(list.LoadSkins(dir.path() + QStringLiteral("/nosuchfolder/")));
    EXPECT_EQ(list.SkinCount(), 0);
}

TEST_F(SkinList, LooksEntriesUpByPositionAndCaseBlindId)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("list")));
    clsSkinInfoMgr list;
    ASSERT_TRUE(list.LoadSkins(folder));
    // The pointers are compared: both lookups must lead to the same entry, not to two equal ones.
    EXPECT_EQ(list.Skin(QStringLiteral("{green}")), list.Skin(3));
    EXPECT_EQ(list.Skin(0), nullptr);
    // The fixture gives three entries, so 0 and 4 are the nearest positions outside the range.
    EXPECT_EQ(list.Skin(4), nullptr);
    EXPECT_EQ(list.Skin(QString()), nullptr);
    // This skin lies in a subfolder, which LoadSkins does not enter.
    EXPECT_EQ(list.Skin(QStringLiteral("{NESTED}")), nullptr);
    EXPECT_EQ(list.SkinID(4), QString());
}

// Calls Parse directly, without the list, since the data folder is worked out there.
TEST_F(SkinList, DataFolderIsTheFileFolderFollowedByTheFolderOption)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("list")));
    struct Case
    {
        const char *file;
        QString folder;
    };
    const std::vector<Case> cases = {
        {"a_blue.skn", QString()},                       // empty: the skin folder itself
        {"b_old.skn", QStringLiteral("old/pics/")},      // backslashes, closing one given
        {"d_green.skn", QStringLiteral("green/data/")},  // forward slashes, closing one added
    };
    for (const Case &c : cases) {
        clsSkinInfo info;
        ASSERT_TRUE(info.Parse(Path(QString::fromLatin1(c.file)))) << c.file;
        EXPECT_EQ(info.SkinPrivateFolder(), folder + c.folder) << c.file;
    }
}

TEST_F(SkinList, ParseRefusesFilesItCannotRead)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("list")));
    for (const char *file : {"e_broken.skn", "f_nodefinition.skn", "nosuchfile.skn"}) {
        // A fresh object for each file, so that no value from an earlier file can hide a failure.
        clsSkinInfo info;
        EXPECT_FALSE(info.Parse(Path(QString::fromLatin1(file)))) << file;
        EXPECT_NE(info.GetLastError(), QString()) << file;
        // A failed first Parse has stored no group, so the id is still empty.
        EXPECT_EQ(info.SkinID(), QString()) << file;
    }
    clsSkinInfo info;
    EXPECT_FALSE(info.Parse(Path(QStringLiteral("f_nodefinition.skn"))));
    // Only the beginning is compared, which leaves open what the error text adds after the path.
    EXPECT_TRUE(info.GetLastError().startsWith(QStringLiteral("皮肤文件中没有皮肤的定义，请选择其他皮肤：") +
                                               Path(QStringLiteral("f_nodefinition.skn"))))
        << info.GetLastError().toStdString();
}

TEST_F(SkinList, ApplySkinLoadsTheEntryIntoTheLoadedSkin)
{
    ASSERT_NO_FATAL_FAILURE(UseFixture(QStringLiteral("list")));
    clsSkinInfoMgr list;
    ASSERT_TRUE(list.LoadSkins(folder));
    // Position 1 is valid, so this failure comes from the skin that has not been set yet.
    EXPECT_FALSE(list.ApplySkin(1));
    EXPECT_EQ(list.GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));

    clsSkin skin;
    list.SetLoadedSkin(&skin);
    EXPECT_TRUE(list.ApplySkin(3));
    EXPECT_EQ(skin.SkinID(), QStringLiteral("{GREEN}"));
    // Entry 2 has version "0.9": it is listed but refused on loading, and the skin's own message
    // must arrive in the list's error.
    EXPECT_FALSE(list.ApplySkin(2));
    EXPECT_EQ(list.GetLastError(), QStringLiteral("Invalid Skin file. Support v1.0 only."));
    // Position 9 lies beyond the three entries, so the call fails before the skin is touched.
    EXPECT_FALSE(list.ApplySkin(9));
    // After both failures the skin applied last with success is still in force.
    EXPECT_EQ(skin.SkinID(), QStringLiteral("{GREEN}"));
}
