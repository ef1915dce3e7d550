// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"
#include "PanelSkinTestSupport.h"

#include "HostImageList.h"
#include "HostToolbarSearch.h"
#include "clsSkin.h"
#include "clsSkinInfoMgr.h"
#include "frmPanelToolbar.h"
#include "frmShortcutBar.h"
#include "imgButton.h"
#include "mdiMain.h"

#include "PucMenuButton.h"

#include "WindowTestSupport.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>

namespace {

// The text the search box shows while nothing is typed in it. The panel also saves it as the
// search content of an empty box, so the tests compare both the box and the saved status with it.
const QString kHint = QStringLiteral("请输入搜索内容...");

// A command XML as its name followed by its options "name=value".
QString Described(const QString &sCmdXml)
{
    // Parse fails on a command that is not XML, and the raw text then goes into the result behind
    // "unreadable: ", so a failed comparison shows what really arrived.
    PcuGeneralItems items;
    if (!items.Parse(sCmdXml))
        return QStringLiteral("unreadable: ") + sCmdXml;
    QString name;
    items.GetRootTag(QStringLiteral("name"), &name);
    QStringList parts{name};
    // Items count from 1, not 0. Options keep the order they have in the XML, so an expected
    // string such as "tools.searchbyname content=李四 typename=contact" checks their order as well.
    for (qint32 i = 1; i <= items.Count(); ++i)
        parts.append(items.Item(i)->Name() + u'=' + items.Item(i)->Value());
    return parts.join(u' ');
}

// Builds the XML that SetUIStatus reads. The values are passed as strings, not numbers, so that a
// test can also give "x" or "-1" for the page.
QString Status(const QString &sShowFun, const QString &sType, const QString &sContent)
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("showfun"), sShowFun);
    items.Add(QStringLiteral("searchtype"), sType);
    items.Add(QStringLiteral("searchcontent"), sContent);
    QString xml;
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
    // returns void.
    EXPECT_TRUE(items.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    return xml;
}

// Adds a temporary picture folder and a skin reading from it to the host fixture. A test first
// writes the pictures it needs and sets the options, and only then hands the skin to a panel.
class ToolbarPanel : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(pictures.isValid());
        skin.folder = pictures.path() + u'/';
    }

    // A picture file of the size in one colour, named in the skin's section "searchbar".
    void Picture(const QString &sName, QSize size, QColor colour = Qt::darkCyan)
    {
        // A failed assertion here leaves only this helper; the test that called it runs on with
        // the failure recorded.
        ASSERT_TRUE(SaveSkinPicture(skin, pictures, QStringLiteral("searchbar"), sName, size, colour));
    }
    // Writes the four states of a button, each in its own colour, so that a comparison of pixels
    // tells which state's picture the button holds: dark cyan for normal, yellow for hot, dark
    // yellow for pressed, red for checked.
    void Pictures(const QString &sName, QSize size)
    {
        Picture(sName, size);
        Picture(sName + QStringLiteral(".hot"), size, Qt::yellow);
        Picture(sName + QStringLiteral(".press"), size, Qt::darkYellow);
        Picture(sName + QStringLiteral(".check"), size, Qt::red);
    }
    // Compares pixel by pixel with the file of that name. A file that can't be read never matches,
    // otherwise an empty pixmap would pass as equal to a missing picture. Both sides are brought
    // to one format first, since QImage takes images of different formats as unequal.
    bool SamePicture(const QPixmap &picture, const QString &name) const
    {
        const QImage file(pictures.filePath(name + QStringLiteral(".png")));
        return !file.isNull() &&
               picture.toImage().convertToFormat(QImage::Format_ARGB32) == file.convertToFormat(QImage::Format_ARGB32);
    }
    // The host with a recording library answering the tool bar's commands.
    QObject *UseCommands(const QString &sCommands)
    {
        // The log on comes before the libraries are loaded. The library returned counts the
        // commands it gets in "handleCount" and keeps the latest in "lastCmd"; callers check it
        // for null before reading either.
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
        UseLibraries(QStringLiteral("<libs>") +
                     LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("commands=") + sCommands}) +
                     QStringLiteral("</libs>"));
        return LibObject(QStringLiteral("HostTestLibs.TestCmdLib"));
    }

    // Removed from disk with its files when the fixture is destroyed. It is declared before the
    // skin, so the skin goes first and the folder outlives it.
    QTemporaryDir pictures;
    FolderSkin skin{QStringLiteral("{SKIN}")};
};

} // namespace

// Runs each row on a fresh panel, then saves the state and loads it into a second panel. Bad input
// is not an error here: SetUIStatus returns true even for broken XML and leaves the panel as it
// was.
TEST_F(ToolbarPanel, RestoresPageCategoryAndTextFromItsStatus)
{
    // The page and category columns hold what the panel must report after loading, which can
    // differ from what was given. Page "0", "-1" and "x" all end as 1, while "3" selects nothing
    // and leaves -1. Category "7" leaves the starting 0, and "x" gives 0 too.
    const struct
    {
        const char *name;
        QString xml;
        qint32 page;
        qint32 category;
        QString text;
    } cases[] = {
        {"search page with text", Status(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("合同")), 1, 3,
         QStringLiteral("合同")},
        {"shortcut page", Status(QStringLiteral("2"), QStringLiteral("6"), {}), 2, 6, kHint},
        {"-1 shows the search page", Status(QStringLiteral("-1"), QStringLiteral("5"), {}), 1, 5, kHint},
        {"0 shows the search page", Status(QStringLiteral("0"), QStringLiteral("0"), {}), 1, 0, kHint},
        {"not a number shows the search page", Status(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("a")), 1,
         0, QStringLiteral("a")},
        {"above 2 shows no page", Status(QStringLiteral("3"), QStringLiteral("2"), {}), -1, 2, kHint},
        {"a category outside 0 to 6 keeps the current one", Status(QStringLiteral("1"), QStringLiteral("7"), {}), 1, 0,
         kHint},
        {"the saved hint is the hint again", Status(QStringLiteral("1"), QStringLiteral("1"), kHint), 1, 1, kHint},
        {"missing items", QStringLiteral("<row/>"), 1, 0, kHint},
        {"not XML changes nothing", QStringLiteral("<row"), -1, 0, kHint},
        {"empty changes nothing", QString(), -1, 0, kHint},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // A new panel for each row, so that "keeps the current one" and "changes nothing" mean the
        // starting state: no page (-1), category 0 and the hint in the box.
        frmPanelToolbar panel;
        EXPECT_EQ(panel.CurrentPage(), -1);
        EXPECT_TRUE(panel.SetUIStatus(row.xml)) << panel.GetLastError().toStdString();
        EXPECT_EQ(panel.CurrentPage(), row.page);
        EXPECT_EQ(panel.CurrentCategory(), row.category);
        auto *box = FindControl<QLineEdit>(&panel, "txtContent");
        auto *category = FindControl<PucMenuButton>(&panel, "cmdSelCat");
        ASSERT_TRUE(box && category);
        EXPECT_EQ(box->text(), row.text);
        EXPECT_EQ(category->text(), phost::toolbar::CategoryCaption(row.category));
        for (qint32 page = 1; page <= 2; ++page) {
            auto *content = panel.findChild<QWidget *>(QStringLiteral("picContent_%1").arg(page));
            ASSERT_NE(content, nullptr);
            // isHidden is asked instead of isVisible because the panel itself is never shown here,
            // which would make isVisible false for both pages. With a page of -1 neither number
            // matches, so both must be hidden.
            EXPECT_EQ(!content->isHidden(), page == row.page) << page;
        }

        // What it restored is what it saves, and a second panel takes it back.
        QString saved;
        ASSERT_TRUE(panel.GetUIStatus(saved));
        PcuGeneralItems items;
        ASSERT_TRUE(items.Parse(saved));
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("showfun")), QString::number(row.page));
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("searchtype")), QString::number(row.category));
        // For an empty box the hint itself is saved as content, and the row with the saved hint
        // shows that loading it gives the hint again and not a typed text.
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("searchcontent")), row.text);
        frmPanelToolbar again;
        ASSERT_TRUE(again.SetUIStatus(saved));
        // A saved -1 does not come back as -1, since loading it shows the search page. The row
        // with page "3" therefore reports -1, saves "-1", and the second panel ends on page 1.
        EXPECT_EQ(again.CurrentPage(), row.page == -1 ? 1 : row.page);
        EXPECT_EQ(again.CurrentCategory(), row.category);
    }
}

// Follows one panel through two skins and several sizes. The steps build on each other: the clicks
// rely on the sizes from the first skin, and the last checks show what the second skin replaces.
TEST_F(ToolbarPanel, SkinPicturesSizesAndLayout)
{
    Picture(QStringLiteral("bgpic"), QSize(8, 20), Qt::cyan);
    Pictures(QStringLiteral("search"), QSize(24, 20));
    Pictures(QStringLiteral("favorite"), QSize(24, 20));
    Pictures(QStringLiteral("go"), QSize(18, 18));
    // Width, then height, of the two toggle buttons. All the horizontal positions below follow
    // from it.
    skin.options.insert(QStringLiteral("searchbar/general/iconsize"), QStringLiteral("24,20"));
    // Only two of the seven categories have an icon in this skin, which lets the menu checks below
    // cover an entry with an icon and one without.
    skin.iconIds = {QStringLiteral("case.mgmt"), QStringLiteral("img.baidu")};

    frmPanelToolbar panel;
    panel.resize(800, 20);
    // Shown, so that each resize lays it out at once.
    panel.show();
    panel.SetSkin(&skin);
    imgButton *search = FindControl<imgButton>(&panel, "imgCmd_1");
    imgButton *favorite = FindControl<imgButton>(&panel, "imgCmd_2");
    imgButton *go = FindControl<imgButton>(&panel, "cmdGO");
    auto *category = FindControl<PucMenuButton>(&panel, "cmdSelCat");
    auto *box = FindControl<QLineEdit>(&panel, "txtContent");
    auto *background = FindControl<QLabel>(&panel, "imgBg");
    ASSERT_TRUE(search && favorite && go && category && box && background);

    EXPECT_EQ(search->toolTip(), QStringLiteral("快捷搜索"));
    EXPECT_EQ(favorite->toolTip(), QStringLiteral("快捷方式"));
    // The casts give the list one element type; a braced list of different pointer types could not
    // be deduced.
    for (QWidget *button : {static_cast<QWidget *>(search), static_cast<QWidget *>(favorite),
                            static_cast<QWidget *>(go), static_cast<QWidget *>(category)})
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor) << button->objectName().toStdString();
    EXPECT_EQ(search->geometry(), QRect(0, 0, 24, 20));
    EXPECT_EQ(favorite->geometry(), QRect(24, 0, 24, 20));
    EXPECT_EQ(search->MaskColor(), 0xFF00FF);
    EXPECT_EQ(go->MaskColor(), 0xFF00FF);
    EXPECT_TRUE(SamePicture(search->Picture(), QStringLiteral("search")));
    EXPECT_TRUE(SamePicture(search->PictureHot(), QStringLiteral("search.hot")));
    EXPECT_TRUE(SamePicture(favorite->PictureDown(), QStringLiteral("favorite.press")));
    EXPECT_TRUE(SamePicture(go->Picture(), QStringLiteral("go")));
    EXPECT_TRUE(SamePicture(background->pixmap(), QStringLiteral("bgpic")));
    EXPECT_EQ(background->geometry(), QRect(0, 0, 800, 20));

    // The pages 1 pixel right of the second button; on the search page the category button at the
    // left, the go button 1 pixel from the right edge and the box between them.
    const QRect page(49, 0, 751, 20);
    EXPECT_EQ(panel.findChild<QWidget *>(QStringLiteral("picContent_1"))->geometry(), page);
    EXPECT_EQ(panel.findChild<QWidget *>(QStringLiteral("picContent_2"))->geometry(), page);
    EXPECT_EQ(category->pos(), QPoint(0, 0));
    EXPECT_EQ(go->geometry(), QRect(751 - 1 - 18, 0, 18, 18));
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge behind
    // it.
    const int catRight = category->geometry().right() + 1;
    // The box starts 1 pixel behind the category button and ends at catRight + 1 + 751 - catRight
    // - 22 = 730, 2 pixels before the go button at 732. Its height of 16 from y = 2 leaves 2
    // pixels above and below in the bar of 20.
    EXPECT_EQ(box->geometry(), QRect(catRight + 1, 2, 751 - catRight - 18 - 4, 16));

    // A click on a toggle button shows its page with its checked picture; the other goes back.
    QTest::mouseClick(search, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(panel.CurrentPage(), 1);
    EXPECT_TRUE(SamePicture(search->Picture(), QStringLiteral("search.check")));
    QTest::mouseClick(favorite, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(panel.CurrentPage(), 2);
    EXPECT_TRUE(SamePicture(search->Picture(), QStringLiteral("search")));
    EXPECT_TRUE(SamePicture(favorite->Picture(), QStringLiteral("favorite.check")));
    EXPECT_TRUE(panel.findChild<QWidget *>(QStringLiteral("picContent_1"))->isHidden());
    EXPECT_FALSE(panel.findChild<QWidget *>(QStringLiteral("picContent_2"))->isHidden());
    EXPECT_EQ(panel.ShortcutBar()->parentWidget(), panel.findChild<QWidget *>(QStringLiteral("picContent_2")));
    // Another number hides the page and keeps its index.
    panel.SelectPage(3);
    EXPECT_EQ(panel.CurrentPage(), 2);
    EXPECT_TRUE(panel.findChild<QWidget *>(QStringLiteral("picContent_2"))->isHidden());
    EXPECT_TRUE(SamePicture(favorite->Picture(), QStringLiteral("favorite")));

    // The category menu: seven entries with their skin icons; a choice shows its caption and icon.
    ASSERT_EQ(category->ItemCount(), 7);
    EXPECT_FALSE(category->Item(1)->Action()->icon().isNull());
    EXPECT_TRUE(category->Item(2)->Action()->icon().isNull());
    // The signal is sent directly, without opening the menu. Menu entries count from 1 and
    // categories from 0, so entry 6 is category 5.
    Q_EMIT category->ItemClicked(category->Item(6)->Key(), 6);
    EXPECT_EQ(panel.CurrentCategory(), 5);
    EXPECT_EQ(category->text(), QStringLiteral("百度"));
    EXPECT_FALSE(category->icon().isNull());

    // Narrower than 450 by 10 is laid out as 450 by 10; the pages' content as at least 300 wide.
    panel.resize(300, 8);
    EXPECT_EQ(background->geometry(), QRect(0, 0, 450, 10));
    // Laid out as 450 wide, the page gets 450 - 49 = 401.
    EXPECT_EQ(panel.findChild<QWidget *>(QStringLiteral("picContent_1"))->geometry(), QRect(49, 0, 401, 10));
    // 330 is still below the minimum of 450, so the go button stays at 401 - 1 - 18 = 382, beyond
    // what the panel shows.
    panel.resize(330, 20);
    EXPECT_EQ(go->pos(), QPoint(401 - 1 - 18, 0));

    // A skin without pictures and sizes leaves both toggle buttons at zero size; "iconsize" without a
    // comma counts as none and the rest of the skin still applies.
    FolderSkin bare(QStringLiteral("{BARE}"));
    bare.folder = skin.folder;
    bare.options.insert(QStringLiteral("searchbar/general/iconsize"), QStringLiteral("24"));
    // The one picture this skin has, to show that an unusable icon size does not stop the skin
    // from being read further.
    bare.options.insert(QStringLiteral("searchbar/picture/go"), QStringLiteral("go.png"));
    panel.SetSkin(&bare);
    EXPECT_EQ(search->size(), QSize(0, 0));
    EXPECT_EQ(favorite->size(), QSize(0, 0));
    EXPECT_TRUE(background->pixmap().isNull());
    EXPECT_TRUE(SamePicture(go->Picture(), QStringLiteral("go")));
    // The first skin had a hot picture for this button. It must be gone, so a new skin also clears
    // what it has no picture for.
    EXPECT_TRUE(go->PictureHot().isNull());
    // Both buttons are 0 wide, so only the gap of 1 is left before the page.
    EXPECT_EQ(panel.findChild<QWidget *>(QStringLiteral("picContent_1"))->x(), 1);
}

// Sends texts through the go button and the Enter keys and reads from the recording library which
// command arrived. The count runs through the whole test, so a command too many or too few shows
// up at the next check.
TEST_F(ToolbarPanel, SearchRunsItsCommandsThroughTheHost)
{
    QObject *library = UseCommands(QStringLiteral("tools.searchbyname,tools.externexc"));
    ASSERT_NE(library, nullptr);
    // The go button's picture gives it its place, for the clicks on the shown window.
    Pictures(QStringLiteral("go"), QSize(18, 18));
    frmPanelToolbar panel;
    panel.SetHostObj(host.get());
    panel.resize(800, 20);
    panel.SetSkin(&skin);
    ASSERT_TRUE(panel.SetUIStatus(Status(QStringLiteral("1"), QStringLiteral("0"), {})));
    auto *box = FindControl<QLineEdit>(&panel, "txtContent");
    imgButton *go = FindControl<imgButton>(&panel, "cmdGO");
    ASSERT_TRUE(box && go);

    // Categories 0 to 4 search by name with their own type name, 5 and 6 open a web search, and a
    // text that is itself a web address is opened whatever the category. Outer blanks and quotes
    // are dropped but the blank inside "张 三" stays. The same character is encoded differently for
    // each site: 中 is %D6%D0 in GBK for Baidu and %E4%B8%AD in UTF-8 for Google.
    const struct
    {
        const char *name;
        qint32 category;
        QString text;
        QString command;
    } cases[] = {
        {"cases without their quotes", 0, QStringLiteral(" \"张 三\" "), QStringLiteral("tools.searchbyname content=张 三 typename=case")},
        {"contacts", 1, QStringLiteral("李四"), QStringLiteral("tools.searchbyname content=李四 typename=contact")},
        {"materials", 4, QStringLiteral("法规"), QStringLiteral("tools.searchbyname content=法规 typename=mat")},
        {"Baidu over https", 5, QStringLiteral("中"), QStringLiteral("tools.externexc filename=https://www.baidu.com/s?wd=%D6%D0")},
        {"Google over https", 6, QStringLiteral("中"),
         QStringLiteral("tools.externexc filename=https://www.google.com/search?forid=1&ie=utf-8&oe=UTF-8&hl=zh-CN&q=%E4%B8%AD")},
        {"a www. address", 0, QStringLiteral("www.example.cn"), QStringLiteral("tools.externexc filename=https://www.example.cn")},
        {"an https:// address", 5, QStringLiteral("https://example.cn/a"), QStringLiteral("tools.externexc filename=https://example.cn/a")},
    };
    qint32 count = 0;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        panel.SelectCategory(row.category);
        box->setText(row.text);
        QTest::mouseClick(go, Qt::LeftButton, {}, QPoint(5, 5));
        // Counting up by exactly one catches a click that runs nothing, where "lastCmd" would
        // still hold the command of the previous row, and one that runs twice.
        EXPECT_EQ(library->property("handleCount").toInt(), ++count);
        EXPECT_EQ(Described(library->property("lastCmd").toString()), row.command);
    }
    // Enter in the box searches too, and is taken by the box.
    panel.SelectCategory(3);
    box->setText(QStringLiteral("合同"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Described(library->property("lastCmd").toString()), QStringLiteral("tools.searchbyname content=合同 typename=tpl"));
    EXPECT_EQ(library->property("handleCount").toInt(), ++count);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();

    // The calculator answers into the box, or with its message; no command runs.
    box->setText(QStringLiteral(" =1+2"));
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(box->text(), QStringLiteral("3"));
    EXPECT_EQ(box->cursorPosition(), 1);
    box->setText(QStringLiteral("1/2="));
    QTest::mouseClick(go, Qt::LeftButton, {}, QPoint(5, 5));
    // A result below 1 is written without the leading zero.
    EXPECT_EQ(box->text(), QStringLiteral(".5"));
    EXPECT_TRUE(messages->shown.empty());
    box->setText(QStringLiteral("="));
    QTest::mouseClick(go, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown.at(0).icon, pelk::MessageIcon::Information);
    EXPECT_EQ(messages->shown.at(0).title, QStringLiteral("计算提示"));
    EXPECT_EQ(messages->shown.at(0).text, QStringLiteral("计算时出现错误（未知原因）。 "));
    // When the calculation fails the text stays in the box, so the user can correct it.
    EXPECT_EQ(box->text(), QStringLiteral("="));
    EXPECT_EQ(library->property("handleCount").toInt(), count);

    // Quotes alone and the hint run nothing; the hint gives the box the focus, which clears it.
    box->setText(QStringLiteral("\"\""));
    QTest::mouseClick(go, Qt::LeftButton, {}, QPoint(5, 5));
    box->setText(QString());
    // Focus only moves in an active window, so the panel has to be shown and active before the
    // focus checks. Moving the focus to the panel brings the hint into the empty box.
    ASSERT_TRUE(ShowActive(&panel));
    panel.setFocus();
    EXPECT_EQ(box->text(), kHint);
    QTest::mouseClick(go, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(library->property("handleCount").toInt(), count);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(box->text().isEmpty());
    panel.setFocus();
    EXPECT_EQ(box->text(), kHint);
    // Still the one message from the failed calculation; neither the quotes nor the hint added
    // another.
    EXPECT_EQ(messages->shown.size(), 1u);
}

// Covers the two ways a search can fail: a host that has no library for the command, and a panel
// that was never given a host. Both must end in a message to the user and not in silence.
TEST_F(ToolbarPanel, ARefusedSearchShowsTheHostsError)
{
    // No library answers "tools.searchbyname" until the finder's library exists: the host refuses it.
    QObject *library = UseCommands(QStringLiteral("tools.externexc"));
    ASSERT_NE(library, nullptr);
    frmPanelToolbar panel;
    panel.SetHostObj(host.get());
    auto *box = FindControl<QLineEdit>(&panel, "txtContent");
    ASSERT_NE(box, nullptr);
    // The category is left at its starting value 0, so this text becomes "tools.searchbyname",
    // which the library above does not list.
    box->setText(QStringLiteral("张三"));
    panel.Search();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown.at(0).icon, pelk::MessageIcon::Error);
    EXPECT_TRUE(messages->shown.at(0).text.startsWith(QStringLiteral("系统不支持该命令："))) << messages->shown.at(0).text.toStdString();
    EXPECT_EQ(library->property("handleCount").toInt(), 0);

    // Without a host nothing runs and the error is shown.
    frmPanelToolbar alone;
    FindControl<QLineEdit>(&alone, "txtContent")->setText(QStringLiteral("张三"));
    alone.Search();
    // Counts on from the refused search: one message from there and one from the panel without a
    // host.
    EXPECT_EQ(messages->shown.size(), 2u);
    EXPECT_FALSE(alone.GetLastError().isEmpty());
}

namespace {

// Prepares what a real main window needs to start: a config folder with a minimal "ui.cfg" and the
// "@ui" library that names this file. The order in SetUp matters, as the file and the folder
// option must be there before the libraries are loaded.
class MainWindowToolbar : public ToolbarPanel
{
protected:
    void SetUp() override
    {
        ToolbarPanel::SetUp();
        ASSERT_TRUE(config.isValid());
        QFile file(config.filePath(QStringLiteral("ui.cfg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<config><section id='uilib'/></config>");
        // Closing writes the buffered text to disk, so that the file is complete when it is read.
        file.close();
        option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"), QStringLiteral("system"));
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
        UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=ui.cfg")}) +
                     QStringLiteral("</libs>"));
    }
    void TearDown() override
    {
        // The window is a local of the test and already destroyed at this point, so the host must
        // let go of it before the base class takes the host down.
        host->SetHostMainForm(nullptr);
        ToolbarPanel::TearDown();
    }

    QTemporaryDir config;
};

} // namespace

// Checks that the window carries the tool bar's state inside its own: the panel's XML is the value
// of the item "toolbarxml" in the window's status, on saving as well as on loading.
TEST_F(MainWindowToolbar, DockedAsItsPaneWithItsStateInTheWindowsStatus)
{
    mdiMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    QDockWidget *pane = window.FindPane(mdiMain::PaneToolbar);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->windowTitle(), QStringLiteral("工具栏"));
    // Equal minimum and maximum fix the height, so the pane can't be dragged taller or lower.
    EXPECT_EQ(pane->minimumHeight(), 20);
    EXPECT_EQ(pane->maximumHeight(), 20);
    auto *panel = qobject_cast<frmPanelToolbar *>(pane->widget());
    ASSERT_NE(panel, nullptr);

    QString status;
    ASSERT_TRUE(window.GetUIStatus(status, false, false));
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(status));
    // The window's own saved value is given back to the panel, which must then show the search
    // page.
    ASSERT_TRUE(panel->SetUIStatus(items.GetItemValueByName(QStringLiteral("toolbarxml"))));
    EXPECT_EQ(panel->CurrentPage(), 1);

    // Page 2 and category 4 both differ from the state just loaded, so the checks below can't pass
    // on values left over from before.
    ASSERT_TRUE(items.SetItemValueByNameAdd(QStringLiteral("toolbarxml"),
                                            Status(QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("法规"))));
    items.SetItemValueByNameAdd(QStringLiteral("opendesk"), QStringLiteral("False"));
    QString changed;
    ASSERT_TRUE(items.Save(changed, QStringLiteral("ui"), QStringLiteral("option")));
    ASSERT_TRUE(window.SetUIStatus(changed, false)) << window.GetLastError().toStdString();
    EXPECT_EQ(panel->CurrentPage(), 2);
    EXPECT_EQ(panel->CurrentCategory(), 4);
    ASSERT_TRUE(window.GetUIStatus(status, false, false));
    ASSERT_TRUE(items.Parse(status));
    // Compared as text, so the panel must write the same tags and the same order of items as
    // Status does, not only the same values.
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("toolbarxml")),
              Status(QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("法规")));
}

// Loads the default skin from the source tree into a real window and checks that the bar's
// pictures, sizes and texts fit together. It can also save pictures of the bar for looking at.
TEST_F(MainWindowToolbar, DefaultSkinForReview)
{
    mdiMain window;
    window.setGeometry(0, 0, 1024, 300);
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);

    clsSkinInfoMgr skins;
    // The macro is a string literal that the compiler joins with the path behind it, so the test
    // reads the skins from the source tree and not from a build folder.
    ASSERT_TRUE(skins.LoadSkins(QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/")));
    HostImageList small;
    HostImageList large;
    clsSkin installed;
    installed.SetImageManager(&small, &large, true);
    // ApplySkin fills the skin object set here, so the object and its image lists must be in place
    // before the call, and the window takes the skin only afterwards.
    skins.SetLoadedSkin(&installed);
    ASSERT_TRUE(skins.ApplySkin(1)) << skins.GetLastError().toStdString();
    window.SetSkin(&installed);
    QDockWidget *pane = window.FindPane(mdiMain::PaneToolbar);
    ASSERT_NE(pane, nullptr);
    auto *panel = qobject_cast<frmPanelToolbar *>(pane->widget());
    ASSERT_NE(panel, nullptr);
    panel->SetSkin(&installed);
    ASSERT_TRUE(panel->SetUIStatus(Status(QStringLiteral("1"), QStringLiteral("1"), {})));
    window.show();
    EXPECT_EQ(pane->height(), 20);
    // The head panel spans the top edge above the tool bar, both as wide as the window.
    QDockWidget *head = window.FindPane(mdiMain::PaneHead);
    ASSERT_NE(head, nullptr);
    // bottom() is the last row inside the head panel, hence the + 1. Between two docked panes lies
    // the style's separator, so the tool bar starts that much lower.
    EXPECT_EQ(head->geometry().bottom() + 1, pane->geometry().top() - window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent));
    EXPECT_EQ(head->width(), window.width());
    EXPECT_EQ(pane->width(), window.width());

    // Every button of the bar has its pictures in the default skin and stands within the bar.
    for (const char *name : {"imgCmd_1", "imgCmd_2", "cmdGO"}) {
        imgButton *button = FindControl<imgButton>(panel, name);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->Picture().isNull()) << name;
        EXPECT_FALSE(button->PictureHot().isNull()) << name;
        EXPECT_FALSE(button->PictureDown().isNull()) << name;
        EXPECT_EQ(button->size(), QSize(20, 20)) << name;
        // The lower edge is mapped into the panel's coordinates because the go button sits on a
        // page and not directly on the panel.
        EXPECT_LE(button->mapTo(panel, QPoint(0, button->height())).y(), panel->height()) << name;
    }
    EXPECT_FALSE(FindControl<QLabel>(panel, "imgBg")->pixmap().isNull());
    auto *category = FindControl<PucMenuButton>(panel, "cmdSelCat");
    ASSERT_NE(category, nullptr);
    for (qint32 i = 1; i <= category->ItemCount(); ++i)
        EXPECT_FALSE(category->Item(i)->Action()->icon().isNull()) << i;
    EXPECT_EQ(category->text(), QStringLiteral("联系人"));
    // The caption and the hint fit their controls.
    auto *box = FindControl<QLineEdit>(panel, "txtContent");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), kHint);
    // The caption must leave at least 24 pixels of the button's width free, so that it is not cut
    // off beside the icon.
    EXPECT_LE(category->fontMetrics().horizontalAdvance(category->text()) + 16 + 8, category->width());
    EXPECT_GE(box->height(), box->fontMetrics().height());

    const int bottom = pane->mapTo(&window, QPoint(0, pane->height())).y();
    // Takes the window from its top down to 10 pixels below the bar, so the picture shows the head
    // panel and the edge under the bar too.
    const QPixmap top = window.grab(QRect(0, 0, window.width(), bottom + 10));
    // Without this variable no file is written, and the test ends with the checks above. With it,
    // one picture shows the search page and, after the click, a second one the shortcut page.
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(top.save(folder + QStringLiteral("/frmPanelToolbar.png")));
        QTest::mouseClick(FindControl<imgButton>(panel, "imgCmd_2"), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(window.grab(QRect(0, 0, window.width(), bottom + 10)).save(folder + QStringLiteral("/frmPanelToolbar2.png")));
    }
}
