// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinTestSupport.h"

#include "HostImageList.h"
#include "clsSkin.h"
#include "clsSkinInfo.h"
#include "clsSkinInfoMgr.h"

#include "PcuOption.h"

#include <QtCore/QDir>
#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <vector>

namespace {

// The skin folder of the installation as the source tree holds it.
QString InstalledSkinFolder()
{
    // The path is found relative to the test data folder: "/a/b/c" gives "/a/runtime/skin/".
    // cleanPath removes a closing slash, so one is added afterwards for callers that append a name
    // directly.
    return QDir::cleanPath(qEnvironmentVariable("PELK_TEST_DATA") + QStringLiteral("/../../runtime/skin")) + u'/';
}

// Starts each test with the installed skin listed and applied, so the tests can ask both the list
// entry and the loaded skin. The fatal assertions in SetUp make gtest skip the test body when the
// skin did not load.
class DefaultSkin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(list.LoadSkins(InstalledSkinFolder()));
        ASSERT_EQ(list.SkinCount(), 1);
        // The image lists must be set before ApplySkin, because loading is what fills them. The
        // false selects the icon groups without the ".alpha" ending, which the icon test below
        // relies on.
        skin.SetImageManager(&imgSmall, &imgLarge, false);
        list.SetLoadedSkin(&skin);
        ASSERT_TRUE(list.ApplySkin(1)) << list.GetLastError().toStdString();
    }

    // Members are destroyed in reverse order, so the skin goes before the image lists it was given
    // and before the list that refers to it.
    clsSkinInfoMgr list;
    HostImageList imgSmall;
    HostImageList imgLarge;
    clsSkin skin;
};

} // namespace

// Id and name are asked of the list entry, version and data folder of the loaded skin, so both
// readers of the same file are checked.
TEST_F(DefaultSkin, IsTheOneInstalledSkinOfVersionOne)
{
    EXPECT_EQ(list.SkinID(1), QStringLiteral("{C92BBB76-0077-4904-B163-3DCA1676BB76}"));
    EXPECT_EQ(list.SkinName(1), QStringLiteral("默认皮肤"));
    EXPECT_EQ(skin.SkinVersion(), QStringLiteral("1.0"));
    EXPECT_EQ(skin.SkinDataFolder(), InstalledSkinFolder() + QStringLiteral("default/"));
}

TEST_F(DefaultSkin, EveryIconItNamesLoadsAtItsSize)
{
    // A separate load of the whole file, with no section given, tells which icons the file names,
    // independently of what the skin put into its lists.
    PcuOption file;
    ASSERT_TRUE(file.LoadOption(list.Skin(1)->SkinFile()));
    const struct
    {
        HostImageList *list;
        const char *group;
        QSize size;
    } lists[] = {{&imgSmall, "icons16", QSize(16, 16)}, {&imgLarge, "icons32", QSize(32, 32)}};
    for (const auto &l : lists) {
        const PcuGeneralItemsPtr named = file.GetGroupOptions(QStringLiteral("icon"), QString::fromLatin1(l.group));
        ASSERT_TRUE(named) << l.group;
        // The counts must agree, since the size loop below runs over the loaded pictures only and
        // would not notice an icon that was left out.
        EXPECT_EQ(l.list->Count(), named->Count()) << l.group;
        for (qint32 i = 1; i <= l.list->Count(); ++i)
            EXPECT_EQ(l.list->Picture(i).size(), l.size) << l.list->Tag(i).toStdString();
    }
}

// Each id must be in both lists, because the small and the large icon are asked for under the same
// id.
TEST_F(DefaultSkin, HasTheIconsTheHostAndItsWindowsAskFor)
{
    const char *const ids[] = {
        // buttons and trees of dialogs
        "btn.ok.gif", "btn.cancel.gif", "btn.add.gif", "btn.addnew.gif", "btn.delete.gif", "btn.edit.gif",
        "btn.find.gif", "btn.view.gif", "btn.file.gif", "btn.print.gif", "btn.refresh.gif", "img.folder",
        "img.folderopen", "img.up.gif", "img.down.gif",
        // the tool bar's search categories
        "case.mgmt", "con.mgmt", "doc.new", "tpl.mgmt", "mat.mgmt", "img.baidu", "img.google",
        // the side bar's information picture and its two buttons
        "bg_remind", "bg_overdue", "bg_acting", "bg_news", "bg_approve", "bg_case", "bg_small", "bg_big",
        // the billable-hour window and the task list
        "tools.hc_status", "pm.task.new",
    };
    for (const char *id : ids) {
        const QString iconID = QString::fromLatin1(id);
        // An icon missing from its list comes back null, and ImageOf then gives a null image of
        // size 0 x 0. The size check therefore proves that the icon is there as well as its size.
        EXPECT_EQ(ImageOf(skin.GetSmallIcon(iconID, QStringLiteral("@pic"))).size(), QSize(16, 16)) << id;
        EXPECT_EQ(ImageOf(skin.GetLargeIcon(iconID, QStringLiteral("@pic"))).size(), QSize(32, 32)) << id;
    }
    // The share mark is drawn over a contact's icon.
    const QImage shared = ImageOf(skin.GetSmallIcon(QStringLiteral("con.company"), QStringLiteral("mask.share")));
    // A mask that had no effect would make both pictures the same. A missing contact icon fails
    // here too, because two null images compare equal.
    EXPECT_NE(shared, ImageOf(skin.GetSmallIcon(QStringLiteral("con.company"))));
}

// The values are compared as the texts the file holds, so a pair such as "150,50" must match as a
// whole, including its comma and the lack of blanks.
TEST_F(DefaultSkin, HoldsTheValuesTheWindowsReadWithTheirDefaults)
{
    struct Case
    {
        const char *section;
        const char *group;
        const char *name;
        const char *value;
    };
    const std::vector<Case> cases = {
        {"main", "formsize", "sidebarwidth", "200"},
        {"main", "formsize", "topbarheight", "50"},
        {"main", "formsize", "searchbarheight", "20"},
        {"sidebar", "general", "iconsize", "150,50"},
        {"sidebar", "general", "groupiconsize", "150,30"},
        {"topbar", "general", "leftpos", "4,1"},
        {"topbar", "general", "largeiconsize", "72,48"},
        {"topbar", "general", "rightpos", "8,5"},
    };
    for (const Case &c : cases) {
        QString value;
        // The result and the text are checked without stopping the loop, so one run reports every
        // value that differs.
        EXPECT_TRUE(skin.GetOption(QString::fromLatin1(c.section), QString::fromLatin1(c.group),
                                   QString::fromLatin1(c.name), value));
        EXPECT_EQ(value, QString::fromLatin1(c.value)) << c.section << "/" << c.group << "/" << c.name;
    }
    // The low byte is red: FF red, 00 green and FF blue make magenta.
    EXPECT_EQ(skin.SmallIconMaskColor(), 0xFF00FF);
    // Selected rows must not turn black, as a missing colour would.
    QString selected;
    EXPECT_TRUE(skin.GetOption(QStringLiteral("puc"), QStringLiteral("colorset"), QStringLiteral("SelectedRowBackColor"),
                               selected));
    // With red in the low byte this is red 33, green 99 and blue FF, a light blue and not an
    // orange.
    EXPECT_EQ(selected, QStringLiteral("&HFF9933"));
}

// A strip is one picture with its 16 x 16 icons side by side, so the eight icons of "alerttype"
// need a picture of 128 x 16.
TEST_F(DefaultSkin, HoldsTheOutboxAndNoticeIconStripsBesideTheAlertTypes)
{
    struct Case
    {
        const char *name;
        int icons;
        // Cases that give only a name and a count use these defaults; the last case replaces both
        // section and group.
        const char *section = "pm";
        const char *group = "icons";
    } const cases[] = {{"alerttype", 8}, {"smsstatus", 4}, {"infotype", 6}, {"matmgmticon", 4, "main", "mgmt"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString file;
        // Fatal, because without the option there is no picture name for the checks that follow.
        ASSERT_TRUE(skin.GetOption(QString::fromLatin1(c.section), QString::fromLatin1(c.group), QString::fromLatin1(c.name),
                                   file));
        ASSERT_FALSE(file.isEmpty());
        const QImage strip(skin.GetDataFileFullName(file));
        EXPECT_EQ(strip.size(), QSize(16 * c.icons, 16));
        // Every square holds a picture, not a transparent gap.
        for (int i = 0; i < c.icons; ++i) {
            // Counts the pixels of square i that are not fully transparent; square 2 covers the
            // columns 32 to 47. One such pixel is enough for the square to pass.
            int opaque = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x)
                    opaque += qAlpha(strip.pixel(16 * i + x, y)) > 0 ? 1 : 0;
            }
            EXPECT_GT(opaque, 0) << i;
        }
    }
}
