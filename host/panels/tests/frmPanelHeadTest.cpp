// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"
#include "PanelSkinTestSupport.h"

#include "HostImageList.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"
#include "frmPanelHead.h"
#include "frmTopbarCustom.h"
#include "imgButton.h"
#include "mdiMain.h"

#include "PucMenuButton.h"

#include "WindowTestSupport.h"

#include "PcuDataset.h"
#include "PcuOption.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace {

// One row of the top bar: title, command, icon and command options "name=value".
struct Row
{
    QString title;
    QString cmd;
    QString icon;
    // Empty by default, so a row can be written with three values only.
    QStringList options = {};
};

QString TopbarXml(const QList<Row> &rows)
{
    // The checks in here are EXPECT, since a fatal ASSERT cannot be used in a function that
    // returns a value.
    PcuDataset data;
    EXPECT_TRUE(data.AddData(QStringLiteral("topbar")));
    for (const Row &row : rows) {
        PcuGeneralItems cols;
        cols.Add(QStringLiteral("title"), row.title);
        cols.Add(QStringLiteral("cmd"), row.cmd);
        cols.Add(QStringLiteral("icon"), row.icon);
        for (const QString &option : row.options) {
            const qsizetype equals = option.indexOf(u'=');
            // The options are stored under "cmd", apart from title, cmd and icon, and only they
            // come back in the command a button runs. The cut is at the first '=', so a value may
            // hold further ones.
            cols.Add(option.left(equals), option.mid(equals + 1), {}, QStringLiteral("cmd"));
        }
        // The row is written by Save instead of being pasted together, so that a value such as
        // "a&b" survives the way through the XML.
        QString xml;
        EXPECT_TRUE(cols.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
        EXPECT_TRUE(data.AddDataRow(QStringLiteral("topbar"), xml));
    }
    QString xml;
    EXPECT_TRUE(data.Save(xml));
    return xml;
}

// Six commands, each with its own picture name.
QList<Row> SixRows()
{
    // Row i sits at index i - 1 and holds "cmd.no<i>" and "pic<i>"; the panel's buttons are
    // counted from 1 as well.
    QList<Row> rows;
    for (int i = 1; i <= 6; ++i)
        rows.append({QStringLiteral("命令%1").arg(i), QStringLiteral("cmd.no%1").arg(i), QStringLiteral("pic%1").arg(i)});
    return rows;
}

// Gives the tests a skin made of picture files in a temporary folder and a table of options.
// Pictures and Layout only change that table and the files; a panel sees the change when SetSkin
// is called. The skin belongs to the fixture and so outlives the panels made in a test body.
class HeadPanel : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(pictures.isValid());
        // The folder's path is stored with its closing slash.
        skin.folder = pictures.path() + u'/';
    }

    // A picture file of the size in one colour, named in the skin's section "topbar".
    void Picture(const QString &sName, QSize size, QColor colour = Qt::darkCyan)
    {
        // A fatal failure here leaves only this helper; the test goes on and fails at its own
        // checks.
        ASSERT_TRUE(SaveSkinPicture(skin, pictures, QStringLiteral("topbar"), sName, size, colour));
    }
    // A button's three pictures.
    void Pictures(const QString &sName, QSize size)
    {
        // The three pictures differ in colour, so a normal, hot or pressed picture in the wrong
        // place shows up in the pixel comparison.
        Picture(sName, size);
        Picture(sName + QStringLiteral(".hot"), size, Qt::yellow);
        Picture(sName + QStringLiteral(".press"), size, Qt::darkYellow);
    }
    void Layout(const char *name, const char *value)
    {
        // Inserting under the same name replaces the value before, which lets a test change a
        // layout value and apply the skin again.
        skin.options.insert(QStringLiteral("topbar/general/") + QString::fromLatin1(name), QString::fromLatin1(value));
    }

    QTemporaryDir pictures;
    FolderSkin skin{QStringLiteral("{SKIN}")};
};

// The picture is the one of that file, pixel by pixel.
bool SamePicture(const QPixmap &picture, const QTemporaryDir &dir, const QString &name)
{
    // Both sides are brought to one pixel format, so that only the picture counts and not how it
    // is stored. A file that cannot be read answers false; otherwise a button without a picture
    // would equal it.
    const QImage file(dir.filePath(name + QStringLiteral(".png")));
    return !file.isNull() &&
           picture.toImage().convertToFormat(QImage::Format_ARGB32) == file.convertToFormat(QImage::Format_ARGB32);
}

// A command XML as its name followed by its options "name=value", so that the attributes a writer
// adds do not matter.
QString Described(const QString &sCmdXml)
{
    PcuGeneralItems items;
    // The text stands in for an error: the comparison fails and prints the XML that could not be
    // parsed.
    if (!items.Parse(sCmdXml))
        return QStringLiteral("unreadable: ") + sCmdXml;
    QString name;
    // The command's name is an attribute of the root tag, the options are the items below it. A
    // button's command with two options reads "cmd.no1 key=a&b tag=x".
    items.GetRootTag(QStringLiteral("name"), &name);
    QStringList parts{name};
    for (qint32 i = 1; i <= items.Count(); ++i)
        parts.append(items.Item(i)->Name() + u'=' + items.Item(i)->Value());
    return parts.join(u' ');
}

} // namespace

TEST_F(HeadPanel, KeepsTheCommandButtonsThatFitBesideTheRightEnd)
{
    for (int i = 1; i <= 6; ++i)
        Pictures(QStringLiteral("pic%1").arg(i), QSize(120, 80));
    for (const char *name : {"ui.exit", "ui.logoff", "help.content"})
        Pictures(QString::fromLatin1(name), QSize(20, 16));
    // The large icon size is both the size of a command button and the step to the next one, as
    // the expected rectangles below show.
    Layout("largeiconsize", "120,80");
    Layout("rightpos", "10,5");

    frmPanelHead panel;
    // With false the first argument is the XML text itself; with true it is the path of a file.
    ASSERT_TRUE(panel.LoadDataFile(TopbarXml(SixRows()), false)) << panel.GetLastError().toStdString();
    panel.SetSkin(&skin);
    // Shown, so that each resize lays it out at once.
    panel.show();
    ASSERT_EQ(panel.CommandButtonCount(), 6);

    // The number kept is (width - 450) / 120, rounded. 870 leaves 420, which is 3.5 and rounds to
    // the even 4; 750 leaves 300, which is 2.5 and rounds to the even 2. 1600 gives more than six,
    // so the six there are stay. Rounding up lets the last button reach past the free width: four
    // take 480 pixels where 420 are free.
    const struct
    {
        const char *name;
        int width;
        int height;
        int visible;
        // The width the panel is laid out with.
        int laidOut;
    } cases[] = {
        {"3.5 button widths beside the right end keep 4 (halves to even)", 450 + 420, 50, 4, 870},
        {"2.5 button widths keep 2", 450 + 300, 50, 2, 750},
        {"4.4 widths keep 4", 450 + 528, 50, 4, 978},
        {"4.6 widths keep 5", 450 + 552, 50, 5, 1002},
        {"all fit", 1600, 50, 6, 1600},
        {"narrower than 750 is laid out as 750", 500, 50, 2, 750},
        {"lower than 40 is laid out as 40", 1000, 30, 5, 1000},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // One panel goes through all the sizes, so hidden buttons must also come back, as from 2
        // to 4 in the third case.
        panel.resize(row.width, row.height);
        for (qint32 i = 1; i <= 6; ++i) {
            imgButton *button = panel.CommandButton(i);
            EXPECT_EQ(!button->isHidden(), i <= row.visible) << i;
            // Checked for the hidden buttons too: they keep their place in the row and are only
            // hidden.
            EXPECT_EQ(button->geometry(), QRect((i - 1) * 120, 0, 120, 80)) << i;
        }
        // The small buttons right-aligned at 10 pixels from the right edge, their bottom 5 pixels
        // above the panel's bottom: exit, change user, help from the right.
        const int bottom = std::max(row.height, 40) - 5;
        // For 870 by 50 the right edge starts at 860 and the bottom is 45: exit covers x 840 to
        // 859 and y 29 to 44, change user begins at 820, help at 800.
        int right = row.laidOut - 10;
        for (qint32 i = 1; i <= 3; ++i) {
            const QRect place = panel.SmallButton(i)->geometry();
            // QRect's right() and bottom() name the last pixel inside, one less than the edge,
            // hence the + 1.
            EXPECT_EQ(place.right() + 1, right) << i;
            EXPECT_EQ(place.bottom() + 1, bottom) << i;
            EXPECT_EQ(place.size(), QSize(20, 16)) << i;
            right = place.left();
        }
    }
}

TEST_F(HeadPanel, BackgroundsAndSkinValues)
{
    struct BackgroundCase
    {
        const char *name;
        QSize fixed; // empty: no "bgfixed"
        QRect tile;  // where the tile stands
        QRect fix;
    };
    // Beside a fixed picture of 300 the tile gets 900 - 300 = 600 pixels. With one of 900 nothing
    // is left, and the tile stands at -8 with a width of 8, so it ends just where the panel
    // begins; it is moved away, not hidden.
    const BackgroundCase cases[] = {
        {"a tile without a fixed picture covers the panel", {}, QRect(0, 0, 900, 50), {}},
        {"a fixed picture at the right, the tile beside it", QSize(300, 50), QRect(0, 0, 600, 50), QRect(600, 0, 300, 50)},
        {"a fixed picture as wide as the panel puts the tile out of sight", QSize(900, 50), QRect(-8, 0, 8, 50),
         QRect(0, 0, 900, 50)},
    };
    for (const BackgroundCase &row : cases) {
        SCOPED_TRACE(row.name);
        // Takes the "bgfixed" of the case before out of the skin. Its file stays in the folder,
        // but no option names it any more.
        skin.options.clear();
        Picture(QStringLiteral("bgtile"), QSize(8, 50));
        if (!row.fixed.isEmpty())
            Picture(QStringLiteral("bgfixed"), row.fixed);
        frmPanelHead panel;
        panel.resize(900, 50);
        panel.SetSkin(&skin);
        auto *tile = FindControl<QLabel>(&panel, "imgTile");
        auto *fix = FindControl<QLabel>(&panel, "imgFix");
        ASSERT_TRUE(tile && fix);
        // isHidden tells whether the label itself was hidden. isVisible would be false for both
        // labels, because this panel is never shown.
        EXPECT_FALSE(tile->isHidden());
        EXPECT_EQ(tile->geometry(), row.tile);
        EXPECT_EQ(fix->isHidden(), row.fixed.isEmpty());
        if (!row.fixed.isEmpty()) {
            EXPECT_EQ(fix->geometry(), row.fix);
        }
    }

    // Layout values: a value of one part, an empty one or a missing one keeps the default; words count
    // as 0; a picture name that leads out of the skin's folder gives no picture.
    skin.options.clear();
    Pictures(QStringLiteral("pic1"), QSize(60, 40));
    Pictures(QStringLiteral("pic2"), QSize(60, 40));
    Layout("leftpos", "7");
    // The blank after the comma does no harm: the second button is expected at x = 64. That is the
    // step from this value, not the picture's width of 60.
    Layout("largeiconsize", "64, 44");
    Layout("rightpos", "");
    QTemporaryDir outside;
    QImage image(QSize(20, 20), QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The picture must really exist outside the folder; if the file were missing, the button would
    // be empty for the wrong reason.
    ASSERT_TRUE(image.save(outside.filePath(QStringLiteral("exit.png"))));
    // The relative path leads up out of the skin's folder and down into the other one.
    skin.options.insert(QStringLiteral("topbar/picture/ui.exit"),
                        QDir(pictures.path()).relativeFilePath(outside.filePath(QStringLiteral("exit.png"))));
    frmPanelHead panel;
    ASSERT_TRUE(panel.LoadDataFile(TopbarXml(SixRows().mid(0, 2)), false));
    panel.resize(1000, 50);
    panel.SetSkin(&skin);
    // "leftpos" has only one part, so the 7 is not used and the row starts at the default 0, 0.
    EXPECT_EQ(panel.CommandButton(1)->pos(), QPoint(0, 0));
    EXPECT_EQ(panel.CommandButton(2)->pos(), QPoint(64, 0));
    EXPECT_EQ(panel.CommandButton(2)->MaskColor(), 0xFF00FF);
    EXPECT_TRUE(panel.SmallButton(1)->Picture().isNull());
    // "five" counts as 0 and the 3 is taken, which gives the position 0, 3. The skin is applied
    // again so that the panel reads the changed value.
    Layout("leftpos", "five,3");
    panel.SetSkin(&skin);
    EXPECT_EQ(panel.CommandButton(1)->pos(), QPoint(0, 3));
}

TEST_F(HeadPanel, ButtonsTakeTheirPicturesOrKeepTheTemplatesPlacesWithoutASkin)
{
    frmPanelHead panel;
    panel.resize(1000, 50);
    QList<Row> rows = SixRows().mid(0, 3);
    // Without an icon the command names the pictures.
    rows[1].icon.clear();
    // The options belong to the command only: the checks below still expect the bare command name
    // in the button's Tag.
    rows[2].options = {QStringLiteral("guid={C1}"), QStringLiteral("readonly=1")};
    ASSERT_TRUE(panel.LoadDataFile(TopbarXml(rows), false));
    ASSERT_EQ(panel.CommandButtonCount(), 3);
    for (qint32 i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        imgButton *button = panel.CommandButton(i);
        EXPECT_EQ(button->objectName(), QStringLiteral("imgCmd_%1").arg(i));
        // Without a skin the buttons are 89 wide and follow each other from x = 8: 8, 97 and 186.
        EXPECT_EQ(button->geometry(), QRect(8 + (i - 1) * 89, 0, 89, 73));
        EXPECT_EQ(button->toolTip(), rows.at(i - 1).title);
        EXPECT_EQ(button->Tag(), rows.at(i - 1).cmd);
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    }

    Pictures(QStringLiteral("pic1"), QSize(50, 40));
    // Row 2 has lost its icon, so its pictures are looked up as "cmd.no2". Row 3 gets no files at
    // all and must stay without a picture.
    Pictures(QStringLiteral("cmd.no2"), QSize(52, 40));
    panel.SetSkin(&skin);
    EXPECT_TRUE(SamePicture(panel.CommandButton(1)->Picture(), pictures, QStringLiteral("pic1")));
    EXPECT_TRUE(SamePicture(panel.CommandButton(1)->PictureHot(), pictures, QStringLiteral("pic1.hot")));
    EXPECT_TRUE(SamePicture(panel.CommandButton(1)->PictureDown(), pictures, QStringLiteral("pic1.press")));
    EXPECT_TRUE(SamePicture(panel.CommandButton(2)->Picture(), pictures, QStringLiteral("cmd.no2")));
    EXPECT_TRUE(SamePicture(panel.CommandButton(2)->PictureDown(), pictures, QStringLiteral("cmd.no2.press")));
    EXPECT_TRUE(panel.CommandButton(3)->Picture().isNull());

    // The same configuration again rebuilds nothing; an unreadable one keeps the buttons.
    QPointer<imgButton> first = panel.CommandButton(1);
    EXPECT_TRUE(panel.LoadDataFile(TopbarXml(rows), false));
    EXPECT_EQ(panel.CommandButton(1), first.data());
    EXPECT_FALSE(panel.LoadDataFile(QStringLiteral("<dataset"), false));
    EXPECT_FALSE(panel.GetLastError().isEmpty());
    EXPECT_EQ(panel.CommandButton(1), first.data());
    // A different one replaces every button.
    EXPECT_TRUE(panel.LoadDataFile(TopbarXml(rows.mid(1)), false));
    EXPECT_EQ(panel.CommandButtonCount(), 2);
    EXPECT_EQ(panel.CommandButton(1)->Tag(), QStringLiteral("cmd.no2"));
    // The third button must be gone from the panel's children, not just hidden.
    EXPECT_EQ(panel.findChildren<imgButton *>(QStringLiteral("imgCmd_3")).size(), 0);
}

TEST_F(HeadPanel, ASkinAppliedAgainReadsItsPicturesAgain)
{
    frmPanelHead panel;
    // Neither the skin object nor the file names change in this test, so a picture remembered by
    // either of them would show up as the old one.
    panel.resize(1000, 50);
    ASSERT_TRUE(panel.LoadDataFile(TopbarXml(SixRows().mid(0, 1)), false));
    Pictures(QStringLiteral("pic1"), QSize(50, 40));
    Picture(QStringLiteral("bgfixed"), QSize(30, 50));
    panel.SetSkin(&skin);
    ASSERT_TRUE(SamePicture(panel.CommandButton(1)->Picture(), pictures, QStringLiteral("pic1")));

    // The same skin object with other pictures, as when another skin is loaded into it.
    Picture(QStringLiteral("pic1"), QSize(54, 40), Qt::darkRed);
    Picture(QStringLiteral("bgfixed"), QSize(34, 50), Qt::darkRed);
    panel.SetSkin(&skin);
    EXPECT_TRUE(SamePicture(panel.CommandButton(1)->Picture(), pictures, QStringLiteral("pic1")));
    // The new picture is 54 wide, the old one was 50; the size tells them apart without looking at
    // the pixels.
    EXPECT_EQ(panel.CommandButton(1)->Picture().size(), QSize(54, 40));
    EXPECT_EQ(FindControl<QLabel>(&panel, "imgFix")->pixmap().size(), QSize(34, 50));
}

TEST_F(HeadPanel, ButtonsAndMenuRunTheirCommandsThroughTheHost)
{
    LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
    // "cmd.no3" is left out of the list on purpose: the third button's command then finds no
    // library to answer it.
    UseLibraries(QStringLiteral("<libs>") +
                 LibXml(QStringLiteral("HostTestLibs.TestCmdLib"),
                        {QStringLiteral("commands=ui.exit,ui.logoff,help.content,ui.topbar.custom,cmd.no1,cmd.no2")}) +
                 QStringLiteral("</libs>"));
    QObject *library = LibObject(QStringLiteral("HostTestLibs.TestCmdLib"));
    ASSERT_NE(library, nullptr);
    for (const char *name : {"ui.exit", "ui.logoff", "help.content"})
        Pictures(QString::fromLatin1(name), QSize(20, 16));
    Pictures(QStringLiteral("pic1"), QSize(60, 40));
    Pictures(QStringLiteral("pic2"), QSize(60, 40));

    frmPanelHead panel;
    panel.SetHostObj(host.get());
    QList<Row> rows = SixRows().mid(0, 3);
    // "a&b" checks that a special character gets from the row into the command unharmed. In the
    // second row result and error make the test library answer with a failure.
    rows[0].options = {QStringLiteral("key=a&b"), QStringLiteral("tag=x")};
    rows[1].options = {QStringLiteral("result=-1"), QStringLiteral("error=不能打开")};
    ASSERT_TRUE(panel.LoadDataFile(TopbarXml(rows), false));
    panel.SetSkin(&skin);
    panel.resize(1000, 50);
    panel.show();

    // The small buttons: exit, change user and help, each running its command without options.
    const struct
    {
        const char *command;
        const char16_t *toolTip;
    } small[] = {{"ui.exit", u"退出系统"}, {"ui.logoff", u"更换用户，重新登录"}, {"help.content", u"查看帮助文档"}};
    for (qint32 i = 1; i <= 3; ++i) {
        imgButton *button = panel.SmallButton(i);
        EXPECT_EQ(button->objectName(), QStringLiteral("imgCmd_Small_%1").arg(i));
        EXPECT_EQ(button->toolTip(), QString::fromUtf16(small[i - 1].toolTip));
        EXPECT_EQ(button->MaskColor(), 8388736);
        // The point 5, 5 lies inside the 20 by 16 pixels of a small button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(Described(library->property("lastCmd").toString()), QString::fromLatin1(small[i - 1].command));
    }
    EXPECT_EQ(library->property("handleCount").toInt(), 3);

    // A command button runs its command XML with the options of its row; a failing one shows the
    // host's error.
    QTest::mouseClick(panel.CommandButton(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Described(library->property("lastCmd").toString()), QStringLiteral("cmd.no1 key=a&b tag=x"));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    QTest::mouseClick(panel.CommandButton(2), Qt::LeftButton, {}, QPoint(5, 5));
    // Fatal, because the next line reads the first message.
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_NE(messages->texts().first().indexOf(QStringLiteral("不能打开")), -1) << messages->texts().first().toStdString();
    // A command nobody answers is refused by the host, shown the same way.
    QTest::mouseClick(panel.CommandButton(3), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(messages->texts().size(), 2);
    // Three small buttons and the first two command buttons make 5; the refused command never
    // reached the library.
    EXPECT_EQ(library->property("handleCount").toInt(), 5);

    // The menu: on the background "remove" is disabled, and a remove request then removes nothing.
    auto *menu = FindControl<PucMenuButton>(&panel, "cmdMenu");
    ASSERT_NE(menu, nullptr);
    // The menu button itself stays out of sight; only its menu pops up at a right click.
    EXPECT_TRUE(menu->isHidden());
    ASSERT_EQ(menu->ItemCount(), 2);
    EXPECT_EQ(menu->Item(1)->Key(), QStringLiteral("remove"));
    EXPECT_EQ(menu->Item(1)->Caption(), QStringLiteral("从快速访问工具栏删除"));
    EXPECT_EQ(menu->Item(2)->Key(), QStringLiteral("custom"));
    EXPECT_EQ(menu->Item(2)->Caption(), QStringLiteral("自定义快速访问工具栏..."));
    QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(400, 45));
    // -1 stands for no button, which is what disables "remove".
    EXPECT_EQ(panel.MenuIndex(), -1);
    EXPECT_TRUE(menu->Menu()->isVisible());
    EXPECT_FALSE(menu->Item(QStringLiteral("remove"))->Enabled());
    menu->Menu()->close();
    // A disabled action ignores trigger(), so the signal is sent directly to reach the panel's own
    // check of the menu's button.
    Q_EMIT menu->ItemClicked(QStringLiteral("remove"), 1);
    EXPECT_EQ(panel.CommandButtonCount(), 3);

    // On command button 2 it is enabled and removes that row.
    QTest::mouseClick(panel.CommandButton(2), Qt::RightButton, {}, QPoint(5, 5));
    // Counted from 1 like CommandButton. The right click only opens the menu: the library's count
    // stays at 5.
    EXPECT_EQ(panel.MenuIndex(), 2);
    EXPECT_TRUE(menu->Menu()->isVisible());
    EXPECT_TRUE(menu->Item(QStringLiteral("remove"))->Enabled());
    EXPECT_EQ(library->property("handleCount").toInt(), 5);
    menu->Item(QStringLiteral("remove"))->Action()->trigger();
    menu->Menu()->close();
    // The row behind the removed one moves up, so "cmd.no3" is now button 2.
    ASSERT_EQ(panel.CommandButtonCount(), 2);
    EXPECT_EQ(panel.CommandButton(1)->Tag(), QStringLiteral("cmd.no1"));
    EXPECT_EQ(panel.CommandButton(2)->Tag(), QStringLiteral("cmd.no3"));
    QString held;
    // The list handed out for the profile must lack the removed command too, not only the row of
    // buttons.
    ASSERT_TRUE(panel.GetProfileCmdList(held));
    EXPECT_EQ(held.indexOf(QStringLiteral("cmd.no2")), -1);
    // The left button on a command button forgets the menu's button.
    QTest::mouseClick(panel.CommandButton(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(panel.MenuIndex(), -1);

    // "custom" runs "ui.topbar.custom" through the host.
    Q_EMIT menu->ItemClicked(QStringLiteral("Custom"), 2);
    EXPECT_EQ(Described(library->property("lastCmd").toString()), QStringLiteral("ui.topbar.custom"));
}

namespace {

// The main window with the host's own UI library behind "ui.topbar.*" and the window registered as
// the host's main window, so that the commands come back to it.
class MainWindowTopbar : public HeadPanel
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the lines below use the host's options. The files and
        // options must stand before UseLibraries, which names "ui.cfg" as the library's
        // configuration file.
        HeadPanel::SetUp();
        ASSERT_TRUE(config.isValid());
        QFile file(config.filePath(QStringLiteral("ui.cfg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<config><section id='uilib'/></config>");
        file.close();
        // The file names given in the other options are looked up in this folder.
        option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"), QStringLiteral("system"));
        // The customisation dialog offers the side bar's commands: here none.
        QFile sideBar(config.filePath(QStringLiteral("sidebar.cfg")));
        ASSERT_TRUE(sideBar.open(QIODevice::WriteOnly));
        sideBar.write("<config><section id='sidebar'><group id='general'><option name='name' value='grp'/>"
                      "<option name='count' value='0'/></group></section></config>");
        sideBar.close();
        option->SetOption(QStringLiteral("sidebarcfg"), QStringLiteral("sidebar.cfg"), QStringLiteral("main"),
                          QStringLiteral("general"));
        // The report pane's file: no folders.
        QFile reports(config.filePath(QStringLiteral("rptmgr.xml")));
        ASSERT_TRUE(reports.open(QIODevice::WriteOnly));
        reports.write("<config><section id='rpt'/></config>");
        reports.close();
        option->SetOption(QStringLiteral("rptcfg"), QStringLiteral("rptmgr.xml"), QStringLiteral("main"),
                          QStringLiteral("general"));
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
        UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=ui.cfg")}) +
                     QStringLiteral("</libs>"));
    }
    void TearDown() override
    {
        // The window is local to the test body and already gone here, so the host must let go of
        // it before the base class tears down.
        host->SetHostMainForm(nullptr);
        HeadPanel::TearDown();
    }

    QTemporaryDir config;
};

// A main window whose panes hold no panels.
class BareMain : public mdiMain
{
protected:
    // Answers null for whatever pane is asked for, which leaves the window without a head panel.
    QWidget *CreatePanel(qint32) override { return nullptr; }
};

} // namespace

TEST_F(MainWindowTopbar, OperationsReachTheHeadPanel)
{
    mdiMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    // Without this the host has no window to pass the "ui.topbar" commands on to.
    host->SetHostMainForm(&window);
    window.DisableQueryUnload(true);
    QDockWidget *pane = window.FindPane(mdiMain::PaneHead);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("顶部菜单"));
    // The same minimum and maximum fix the pane's height at 50.
    EXPECT_EQ(pane->minimumHeight(), 50);
    EXPECT_EQ(pane->maximumHeight(), 50);
    auto *panel = qobject_cast<frmPanelHead *>(pane->widget());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("快速访问工具条"));

    // Text and file, held as given.
    const QString two = TopbarXml(SixRows().mid(0, 2));
    ASSERT_TRUE(window.SetTopbarCfg(two, false)) << panel->GetLastError().toStdString();
    QString held;
    ASSERT_TRUE(window.GetTopbarCfg(held));
    // The text comes back exactly as it was given, not written anew from the buttons.
    EXPECT_EQ(held, two);
    EXPECT_EQ(panel->CommandButtonCount(), 2);
    const QString file = config.filePath(QStringLiteral("topbar.xml"));
    {
        // The block ends the file's life, which flushes and closes it before the window reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(TopbarXml(SixRows().mid(0, 3)).toUtf8());
    }
    ASSERT_TRUE(window.SetTopbarCfg(file, true)) << panel->GetLastError().toStdString();
    EXPECT_EQ(panel->CommandButtonCount(), 3);
    // A file that cannot be read answers false and leaves the three buttons of the last good one.
    EXPECT_FALSE(window.SetTopbarCfg(config.filePath(QStringLiteral("missing.xml")), true));
    EXPECT_EQ(panel->CommandButtonCount(), 3);

    // "ui.topbar.additem" from the side bar reaches the panel through the host and the window.
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.topbar.additem"),
                                 {QStringLiteral("title=计算器"), QStringLiteral("cmd=tools.calc")})))
        << host->GetLastError().toStdString();
    // The three buttons from the file and the added one, which goes to the end.
    ASSERT_EQ(panel->CommandButtonCount(), 4);
    EXPECT_EQ(panel->CommandButton(4)->Tag(), QStringLiteral("tools.calc"));
    EXPECT_EQ(panel->CommandButton(4)->toolTip(), QStringLiteral("计算器"));
    ASSERT_TRUE(window.GetTopbarCfg(held));
    EXPECT_NE(held.indexOf(QStringLiteral("tools.calc")), -1);
    EXPECT_TRUE(window.AddItemToTopbar(Cmd(QStringLiteral("ui.topbar.additem"),
                                            {QStringLiteral("title=桌面"), QStringLiteral("cmd=desktop.mgmt")})));
    EXPECT_EQ(panel->CommandButtonCount(), 5);

    // The menu's "custom" opens the customisation dialog through the host; cancelled, nothing changes.
    bool dialogShown = false;
    // The dialog is modal and holds up the caller until it closes. The timer is set beforehand, so
    // it fires in the dialog's own event loop and cancels it there; set afterwards it would never
    // get its turn.
    QTimer::singleShot(0, [&dialogShown] {
        auto *dialog = qobject_cast<frmTopbarCustom *>(QApplication::activeModalWidget());
        dialogShown = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    auto *menu = FindControl<PucMenuButton>(panel, "cmdMenu");
    ASSERT_NE(menu, nullptr);
    Q_EMIT menu->ItemClicked(QStringLiteral("custom"), 2);
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(panel->CommandButtonCount(), 5);
    // Needed again, because CustomTopbar opens the dialog without going through the menu or the
    // host's command.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    // Opening the dialog counts as success, even when it is cancelled.
    EXPECT_TRUE(window.CustomTopbar());
}

TEST_F(MainWindowTopbar, WithoutTheHeadPanelTheOperationsAnswerFalse)
{
    BareMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    EXPECT_EQ(window.FindPane(mdiMain::PaneHead), nullptr);
    // Starts with a text, so that the test sees the failed call empty it.
    QString held = QStringLiteral("old");
    EXPECT_FALSE(window.GetTopbarCfg(held));
    EXPECT_TRUE(held.isEmpty());
    // A top bar without rows is still valid XML, so the false comes from the missing panel and not
    // from the text.
    EXPECT_FALSE(window.SetTopbarCfg(TopbarXml({}), false));
    EXPECT_FALSE(window.AddItemToTopbar(Cmd(QStringLiteral("ui.topbar.additem"), {QStringLiteral("cmd=tools.calc")})));
    EXPECT_FALSE(window.CustomTopbar());
}

TEST_F(MainWindowTopbar, DefaultTopBarInTheDefaultSkinForReview)
{
    // A fixed answer for the server's time, so that the window does not depend on the clock.
    data->rows.insert(QStringLiteral("pco.getservertime"),
                      QStringLiteral("<row><col name='servertime' value='2024-05-01 09:05:00'/></row>"));
    mdiMain window;
    window.setGeometry(0, 0, 1024, 300);
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);

    clsSkinInfoMgr skins;
    ASSERT_TRUE(skins.LoadSkins(QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/")));
    HostImageList small;
    HostImageList large;
    clsSkin installed;
    installed.SetImageManager(&small, &large, true);
    // ApplySkin fills the object registered here, so it has to be set first; the same object then
    // goes to the window.
    skins.SetLoadedSkin(&installed);
    ASSERT_TRUE(skins.ApplySkin(1)) << skins.GetLastError().toStdString();
    window.SetSkin(&installed);
    auto *panel = qobject_cast<frmPanelHead *>(window.FindPane(mdiMain::PaneHead)->widget());
    ASSERT_NE(panel, nullptr);

    // The installed default top bar, as the host applies it from the configuration folder.
    PcuOption mainCfg;
    ASSERT_TRUE(mainCfg.LoadOption(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/main.cfg")));
    const QString topbarFile = mainCfg.GetOption(QStringLiteral("topbarcfg"), QStringLiteral("main"));
    ASSERT_FALSE(topbarFile.isEmpty());
    ASSERT_TRUE(window.SetTopbarCfg(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/") + topbarFile, true))
        << panel->GetLastError().toStdString();
    // The window was given the skin before the top bar was loaded. Here it is applied once more,
    // with the buttons in place.
    panel->SetSkin(&installed);
    window.show();
    // Without buttons the first loop below would check nothing and still pass.
    ASSERT_GT(panel->CommandButtonCount(), 0);

    // Every default command and every small button has its three pictures in the default skin, each
    // button within the panel's height.
    const auto hasPictures = [&panel](imgButton *button) {
        EXPECT_FALSE(button->Picture().isNull()) << button->Tag().toStdString();
        EXPECT_FALSE(button->PictureHot().isNull()) << button->Tag().toStdString();
        EXPECT_FALSE(button->PictureDown().isNull()) << button->Tag().toStdString();
        EXPECT_LE(button->geometry().bottom(), panel->height()) << button->Tag().toStdString();
        EXPECT_GE(button->geometry().top(), 0) << button->Tag().toStdString();
    };
    for (qint32 i = 1; i <= panel->CommandButtonCount(); ++i)
        hasPictures(panel->CommandButton(i));
    for (qint32 i = 1; i <= 3; ++i)
        hasPictures(panel->SmallButton(i));
    EXPECT_EQ(panel->height(), 50);
    EXPECT_FALSE(FindControl<QLabel>(panel, "imgTile")->isHidden());
    EXPECT_FALSE(FindControl<QLabel>(panel, "imgFix")->isHidden());

    // The full width of the window, from its top to 30 pixels below the panel's lower edge; a
    // panel ending at 80 gives a picture 110 high.
    QPixmap top = window.grab(QRect(0, 0, window.width(), panel->mapTo(&window, QPoint(0, panel->height())).y() + 30));
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    // The picture is written only when the variable names a folder, so an ordinary run leaves no
    // file behind.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(top.save(folder + QStringLiteral("/frmPanelHead.png")));
    }
}
