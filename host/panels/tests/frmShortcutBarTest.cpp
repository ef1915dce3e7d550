// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "HostMduPelk.h"
#include "IHostShortcutList.h"
#include "frmShortcutBar.h"
#include "frmShortcutCustom.h"
#include "frmPanelToolbar.h"
#include "imgButton.h"
#include "mdiMain.h"

#include "PucMenuButton.h"

#include "PcuCommand.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>

namespace {

const QString kUserGUID = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000AB01}");
// Names the customisation dialog could have given its icons.
const QString kIconA = QStringLiteral("0123456789abcdef0123456789abcdef.bmp");
// Upper-case digits on purpose: MadeIconRef writes the name in lower case, and the removal test
// still expects the file saved under this spelling to be deleted.
const QString kIconB = QStringLiteral("FEDCBA9876543210FEDCBA9876543210.bmp");
const QString kIconC = QStringLiteral("00000000000000000000000000000000.bmp");

// One row of a list as the tests write it. The order of the fields matters, because the rows are
// given as plain brace lists such as {title, cmd, icon}.
struct Shortcut
{
    QString title;
    QString cmd;
    // Left empty, the row gets no "icon" column at all.
    QString icon = {};
};

// Builds the text with the dataset classes instead of a literal, so it has the form that
// PcuDataset itself saves. That matters where a test compares the held text with this one
// character by character. The checks are EXPECT because an ASSERT cannot be used in a function
// that returns a value.
QString ListXml(const QList<Shortcut> &rows)
{
    PcuDataset data;
    EXPECT_TRUE(data.AddData(QStringLiteral("shortcut")));
    for (const Shortcut &row : rows) {
        PcuGeneralItems cols;
        cols.Add(QStringLiteral("title"), row.title);
        cols.Add(QStringLiteral("cmd"), row.cmd);
        // "title" and "cmd" are written even when empty, so {"空", QString()} gives a real row with
        // an empty command. Only the icon column may be absent.
        if (!row.icon.isEmpty())
            cols.Add(QStringLiteral("icon"), row.icon);
        QString xml;
        EXPECT_TRUE(cols.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
        EXPECT_TRUE(data.AddDataRow(QStringLiteral("shortcut"), xml));
    }
    QString xml;
    EXPECT_TRUE(data.Save(xml));
    return xml;
}

// The "cmd" of every row of a list text, in order.
QStringList Cmds(const QString &sListXml)
{
    PcuDataset data;
    EXPECT_TRUE(data.Parse(sListXml)) << data.GetLastError().toStdString();
    QStringList cmds;
    // Data rows count from 1, so the last row is the one equal to the count; a list without rows
    // gives an empty result.
    for (qint32 r = 1; r <= data.GetDataRowCount(QStringLiteral("shortcut")); ++r)
        cmds.append(data.GetDataRowColItems(QStringLiteral("shortcut"), r)->GetItemValueByName(QStringLiteral("cmd")));
    return cmds;
}

// A main window that holds a shortcut list, as the host asks it.
class ShortcutMainForm : public FakeMainForm, public IHostShortcutList
{
public:
    // Answers false while no page is set; otherwise the page's own exact comparison decides.
    bool IsShortcutCmd(const QString &sFile) override { return bar && bar->HasShortcutCmd(sFile); }

    // Not owned. It points to the fixture's page and is set in SetUp.
    frmShortcutBar *bar = nullptr;
};

// The shortcut page running the real customisation dialog, with the test choosing the programs.
class TestShortcutBar : public frmShortcutBar
{
public:
    // Optional hook that gets each dialog the page creates, before the page receives it. Left
    // empty, the dialog stays as the base class made it.
    std::function<void(frmShortcutCustom &)> prepare;

protected:
    // The base class still builds the dialog, so the real one is under test. The hook runs before
    // ownership passes to the caller, so a program chooser set there is in place before the dialog
    // is used.
    std::unique_ptr<frmShortcutCustom> prvCreateDialog() override
    {
        auto dialog = frmShortcutBar::prvCreateDialog();
        if (prepare)
            prepare(*dialog);
        return dialog;
    }
};

class ShortcutBar : public HostFixture
{
protected:
    // The base set-up comes first because the log-on and the page both need its host. The folder
    // must exist before a test saves icons or programs into it. A failed ASSERT here makes
    // googletest skip the test body, while TearDown still runs. The main form is filled in but not
    // given to the host, since one test needs the state without it.
    void SetUp() override
    {
        HostFixture::SetUp();
        LogOn(kUserGUID, QStringLiteral("zhang"));
        userFolder = phost::mduPELK::GetUserFolder(kUserGUID);
        ASSERT_FALSE(userFolder.isEmpty());
        ASSERT_TRUE(QDir().mkpath(userFolder));
        bar.SetHostObj(host.get());
        mainForm.bar = &bar;
    }
    // The host lets go of the main form before the base class clears up, so that clean-up does not
    // run with a form that belonged to a single test.
    void TearDown() override
    {
        host->SetHostMainForm(nullptr);
        HostFixture::TearDown();
    }

    // A white 32x32 bitmap with a coloured square in the user's folder.
    void Bitmap(const QString &sName, QColor colour = Qt::darkBlue)
    {
        // White is the colour the buttons mask out (0xFFFFFF). The square covers pixels 4 to 27
        // both ways, 24x24 with a margin of 4, so the centre at 16,16 has the given colour and the
        // corners are masked.
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 4; y < 28; ++y)
            for (int x = 4; x < 28; ++x)
                image.setPixelColor(x, y, colour);
        // On failure this leaves only the helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(image.save(userFolder + sName, "BMP"));
    }
    bool Exists(const QString &sName) const { return QFileInfo::exists(userFolder + sName); }

    // Ends with a slash, which PlaceholdersAndMadeIconNames asserts. The helpers rely on it when
    // they append a file name directly.
    QString userFolder;
    ShortcutMainForm mainForm;
    TestShortcutBar bar;
};

} // namespace

// RebuildCount is the witness here: a text that counts as equal must leave the buttons alone, and
// a real difference must rebuild them exactly once.
TEST_F(ShortcutBar, ListIsTakenOnlyWhenItDiffersLetterForLetter)
{
    const QString list = ListXml({{QStringLiteral("编辑器"), QStringLiteral("/opt/Tools/edit")},
                                  {QStringLiteral("计算"), QStringLiteral("/usr/bin/calc")}});
    ASSERT_TRUE(bar.LoadShortCut(list, false)) << bar.GetLastError().toStdString();
    ASSERT_EQ(bar.RebuildCount(), 1);
    ASSERT_EQ(bar.ButtonCount(), 2);
    // A QPointer turns null when its object is destroyed, so it can show at the end that the
    // rebuild really freed the old button.
    QPointer<imgButton> first = bar.Button(1);

    // Changes the text only where it holds line feeds. Saved without any, it would equal the first
    // case.
    QString crlf = list;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QString upper = list;
    upper.replace(QStringLiteral("/opt/Tools/edit"), QStringLiteral("/opt/tools/edit"));
    const struct
    {
        const char *name;
        QString text;
        bool rebuilt;
    } cases[] = {
        {"the same text", list, false},
        {"blanks around it", QStringLiteral("  \n") + list + QStringLiteral("\n\t "), false},
        {"CR LF line ends", crlf, false},
        {"a letter's case in a path", upper, true},
    };
    // The text the page should hold at this point. It moves only with a rebuild, so the first
    // three cases also prove that the blanks and CR LF of an equal text do not replace the held
    // one. The case that differs has to come last, because after it the earlier texts would no
    // longer match.
    QString held = list;
    for (const auto &row : cases) {
        const qint32 before = bar.RebuildCount();
        EXPECT_TRUE(bar.LoadShortCut(row.text, false)) << row.name;
        EXPECT_EQ(bar.RebuildCount(), before + (row.rebuilt ? 1 : 0)) << row.name;
        if (row.rebuilt)
            held = row.text;
        QString now;
        EXPECT_TRUE(bar.GetShortcutList(now));
        EXPECT_EQ(now, held) << row.name;
    }
    // After the last case only the lower-case path is known. The comparison is exact: other letter
    // case or a trailing blank does not match, and an empty command is never a shortcut.
    EXPECT_EQ(bar.Button(1)->Tag(), QStringLiteral("/opt/tools/edit"));
    EXPECT_TRUE(bar.HasShortcutCmd(QStringLiteral("/opt/tools/edit")));
    EXPECT_FALSE(bar.HasShortcutCmd(QStringLiteral("/opt/Tools/edit")));
    EXPECT_FALSE(bar.HasShortcutCmd(QStringLiteral("/usr/bin/calc ")));
    EXPECT_FALSE(bar.HasShortcutCmd({}));
    // No event loop runs in this test, so objects given to deleteLater would still be alive. This
    // delivers the pending deletions before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

// A failed load must change nothing: not the text, the buttons, the rebuild count or the known
// commands. It must also leave an error text.
TEST_F(ShortcutBar, ListThatDoesNotLoadKeepsTheHeldOne)
{
    const QString list = ListXml({{QStringLiteral("编辑器"), QStringLiteral("/opt/edit")}});
    ASSERT_TRUE(bar.LoadShortCut(list, false));
    const qint32 rebuilt = bar.RebuildCount();
    const QString missing = userFolder + QStringLiteral("missing.xml");
    const QString broken = userFolder + QStringLiteral("broken.xml");
    {
        // The inner block closes the file, so its content is on disk before the page reads it.
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<dataset><data guid='shortcut'><row>");
    }
    // With isFile set, the text is taken as a path; otherwise it is the XML itself. Empty text is
    // an error here, unlike a valid dataset without rows, which gives an empty page.
    const struct
    {
        const char *name;
        QString text;
        bool isFile;
    } cases[] = {
        {"unparsable text", QStringLiteral("<dataset><data"), false},
        {"empty text", QString(), false},
        {"missing file", missing, true},
        {"unparsable file", broken, true},
    };
    for (const auto &row : cases) {
        EXPECT_FALSE(bar.LoadShortCut(row.text, row.isFile)) << row.name;
        EXPECT_FALSE(bar.GetLastError().isEmpty()) << row.name;
        QString held;
        EXPECT_TRUE(bar.GetShortcutList(held));
        EXPECT_EQ(held, list) << row.name;
        EXPECT_EQ(bar.ButtonCount(), 1) << row.name;
        EXPECT_EQ(bar.RebuildCount(), rebuilt) << row.name;
        EXPECT_TRUE(bar.HasShortcutCmd(QStringLiteral("/opt/edit"))) << row.name;
    }

    // A file is held as its dataset XML; the same file again rebuilds nothing.
    const QString file = userFolder + QStringLiteral("list.xml");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ListXml({{QStringLiteral("甲"), QStringLiteral("/a")}, {QStringLiteral("乙"), QStringLiteral("/b")}})
                      .toUtf8());
    }
    ASSERT_TRUE(bar.LoadShortCut(file, true)) << bar.GetLastError().toStdString();
    EXPECT_EQ(bar.ButtonCount(), 2);
    EXPECT_TRUE(bar.LoadShortCut(file, true));
    // Two loads but one rebuild: the first replaced the list of one, the second found the same
    // content.
    EXPECT_EQ(bar.RebuildCount(), rebuilt + 1);
    QString held;
    ASSERT_TRUE(bar.GetShortcutList(held));
    EXPECT_EQ(Cmds(held), (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
}

TEST_F(ShortcutBar, ButtonsShowTheirShortcutsInARow)
{
    Bitmap(kIconA);
    const QString list =
        ListXml({{QStringLiteral("编辑器"), QStringLiteral("/opt/edit"), phost::shortcut::MadeIconRef(kIconA)},
                 {QStringLiteral("无图"), QStringLiteral("/opt/none"), QStringLiteral("%userdir%missing.bmp")},
                 {QStringLiteral("空"), QString()}});
    // Three kinds of icon: a bitmap that exists, a reference to a missing file, and none at all.
    // Each row still gets its button; a missing file only leaves the picture null.
    ASSERT_TRUE(bar.LoadShortCut(list, false));
    ASSERT_EQ(bar.ButtonCount(), 3);
    for (qint32 n = 1; n <= 3; ++n) {
        imgButton *button = bar.Button(n);
        EXPECT_EQ(button->objectName(), QStringLiteral("imgShortcut_%1").arg(n));
        // Buttons are 32 wide and step by 42, which leaves gaps of 10: the left edges are 10, 52
        // and 94 for n = 1, 2, 3.
        EXPECT_EQ(button->geometry(), QRect(10 + 42 * (n - 1), 2, 32, 32)) << n;
        EXPECT_EQ(button->MaskColor(), 0xFFFFFF);
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(bar.Button(1)->toolTip(), QStringLiteral("编辑器"));
    EXPECT_EQ(bar.Button(1)->Tag(), QStringLiteral("/opt/edit"));
    EXPECT_EQ(bar.Button(1)->Picture().size(), QSize(32, 32));
    EXPECT_TRUE(bar.Button(2)->Picture().isNull());
    // Button numbers run from 1 to ButtonCount; a number outside gives null.
    EXPECT_EQ(bar.Button(0), nullptr);
    EXPECT_EQ(bar.Button(4), nullptr);

    // An empty list leaves the page empty.
    ASSERT_TRUE(bar.LoadShortCut(ListXml({}), false));
    EXPECT_EQ(bar.ButtonCount(), 0);
}

TEST_F(ShortcutBar, PlaceholdersAndMadeIconNames)
{
    const QString skin = phost::mduPELK::GetSkinFolder();
    const QString root = phost::mduPELK::GetRootFolder();
    // A placeholder is replaced by the folder text as it is, with no separator added, so
    // "%userdir%a.bmp" becomes a proper path only because the folder ends with a slash.
    ASSERT_TRUE(userFolder.endsWith(u'/'));
    const struct
    {
        const char *name;
        QString path;
        QString expected;
    } cases[] = {
        {"user folder", QStringLiteral("%userdir%a.bmp"), userFolder + QStringLiteral("a.bmp")},
        {"skin folder", QStringLiteral("%skindir%pic/b.gif"), skin + QStringLiteral("pic/b.gif")},
        {"root folder", QStringLiteral("%appdir%c.png"), root + QStringLiteral("c.png")},
        {"each one wherever it stands", QStringLiteral("x%appdir%%appdir%"), QStringLiteral("x") + root + root},
        {"letter case as written only", QStringLiteral("%UserDir%a.bmp"), QStringLiteral("%UserDir%a.bmp")},
        {"a plain path", QStringLiteral("/usr/share/a.png"), QStringLiteral("/usr/share/a.png")},
    };
    for (const auto &row : cases)
        EXPECT_EQ(phost::shortcut::ReplacePlaceholders(row.path, host.get()), row.expected) << row.name;
    // Without a host the user's folder is unknown.
    EXPECT_EQ(phost::shortcut::ReplacePlaceholders(QStringLiteral("%userdir%a.bmp"), nullptr), QStringLiteral("a.bmp"));

    // A made name is exactly 32 hex digits in either letter case followed by ".bmp". The refused
    // ones miss by one thing each: 31 digits, 33 digits, a "g", braces, a second extension, or a
    // path in front. Refusing paths means a made name always stands for a file directly in one
    // folder.
    const struct
    {
        QString name;
        bool made;
    } names[] = {
        {kIconA, true},
        {kIconB, true},
        {QStringLiteral("0123456789abcdef0123456789abcdef.BMP"), true},
        {QStringLiteral("hand.bmp"), false},
        {QStringLiteral("0123456789abcdef0123456789abcde.bmp"), false},
        {QStringLiteral("0123456789abcdef0123456789abcdef0.bmp"), false},
        {QStringLiteral("0123456789abcdef0123456789abcdeg.bmp"), false},
        {QStringLiteral("{0123456789abcdef0123456789abcdef}.bmp"), false},
        {QStringLiteral("0123456789abcdef0123456789abcdef.bmp.png"), false},
        {QStringLiteral("../0123456789abcdef0123456789abcdef.bmp"), false},
    };
    for (const auto &row : names)
        EXPECT_EQ(phost::shortcut::IsMadeIconName(row.name), row.made) << row.name.toStdString();
    EXPECT_EQ(phost::shortcut::MadeIconRef(kIconB), QStringLiteral("%userdir%fedcba9876543210fedcba9876543210.bmp"));
    // Recording is refused for a name without the made form, and also without a host.
    EXPECT_FALSE(phost::shortcut::RecordMadeIcon(QStringLiteral("hand.bmp"), host.get()));
    EXPECT_FALSE(phost::shortcut::RecordMadeIcon(kIconA, nullptr));
}

// An icon file goes only if three things hold: it has been recorded as made, the removed shortcut
// named it, and no remaining shortcut does. Each file in this test lacks one of these or meets all
// of them.
TEST_F(ShortcutBar, RemovalDeletesOnlyTheIconsTheDialogMadeThatNoShortcutNames)
{
    // A and B were made by the dialog and noted; C has a made icon's name but was never noted.
    for (const QString &name : {kIconA, kIconB, kIconC, QStringLiteral("hand.bmp"), QStringLiteral("logo.bmp")})
        Bitmap(name);
    ASSERT_TRUE(phost::shortcut::RecordMadeIcon(kIconA, host.get()));
    ASSERT_TRUE(phost::shortcut::RecordMadeIcon(kIconB, host.get()));
    // Recording a name a second time succeeds as well.
    ASSERT_TRUE(phost::shortcut::RecordMadeIcon(kIconB, host.get()));
    // The third row names its icon in the skin folder, while a file of the same name lies in the
    // user's folder. No row names logo.bmp.
    ASSERT_TRUE(bar.LoadShortCut(
        ListXml({{QStringLiteral("甲"), QStringLiteral("/a"), phost::shortcut::MadeIconRef(kIconA)},
                 {QStringLiteral("乙"), QStringLiteral("/b"), phost::shortcut::MadeIconRef(kIconB)},
                 {QStringLiteral("丙"), QStringLiteral("/c"), QStringLiteral("%skindir%") + kIconC},
                 {QStringLiteral("丁"), QStringLiteral("/d"), QStringLiteral("%userdir%hand.bmp")}}),
        false));

    // Outside the list nothing goes.
    EXPECT_TRUE(bar.RemoveShortcut(0));
    // With four shortcuts, 0 and 5 both lie outside. That counts as success with nothing to do,
    // not as an error.
    EXPECT_TRUE(bar.RemoveShortcut(5));
    EXPECT_EQ(bar.ButtonCount(), 4);

    // Takes "/b". The later shortcuts move up, so "/c" is now number 2 and "/d" number 3.
    EXPECT_TRUE(bar.RemoveShortcut(2)) << bar.GetLastError().toStdString();
    QString held;
    ASSERT_TRUE(bar.GetShortcutList(held));
    EXPECT_EQ(Cmds(held), (QStringList{QStringLiteral("/a"), QStringLiteral("/c"), QStringLiteral("/d")}));
    EXPECT_EQ(bar.ButtonCount(), 3);
    EXPECT_FALSE(Exists(kIconB));
    for (const QString &name : {kIconA, kIconC, QStringLiteral("hand.bmp"), QStringLiteral("logo.bmp")})
        EXPECT_TRUE(Exists(name)) << name.toStdString();

    // The icon of the shortcut named "%userdir%hand.bmp" stays when it goes; so does one of the skin.
    EXPECT_TRUE(bar.RemoveShortcut(3));
    // Removed from the end, so the first removal does not shift the number used by the second.
    EXPECT_TRUE(bar.RemoveShortcut(2));
    EXPECT_TRUE(Exists(QStringLiteral("hand.bmp")));
    EXPECT_TRUE(Exists(kIconC));
    EXPECT_TRUE(Exists(kIconA));
    // Icon A stayed through the earlier removals because this shortcut still named it; with the
    // last user gone, the file goes too.
    EXPECT_TRUE(bar.RemoveShortcut(1));
    EXPECT_FALSE(Exists(kIconA));
    EXPECT_EQ(bar.ButtonCount(), 0);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(ShortcutBar, ContextMenuAndClicks)
{
    // The test library registers for the command, so a click arrives there and can be read back
    // from its properties instead of starting a program.
    UseLibraries(QStringLiteral("<libs>") +
                 LibXml(QStringLiteral("HostTestLibs.TestCmdLib"), {QStringLiteral("commands=tools.externexc")}) +
                 QStringLiteral("</libs>"));
    QObject *library = LibObject(QStringLiteral("HostTestLibs.TestCmdLib"));
    ASSERT_NE(library, nullptr);
    // Wide enough that x = 200 lies on bare page, and shown, because the test checks the
    // visibility of the popup it opens.
    bar.resize(300, 36);
    bar.show();

    auto *menu = bar.ContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isHidden());
    ASSERT_EQ(menu->ItemCount(), 2);
    EXPECT_EQ(menu->Item(1)->Key(), QStringLiteral("remove"));
    EXPECT_EQ(menu->Item(1)->Caption(), QStringLiteral("删除快捷方式"));
    EXPECT_EQ(menu->Item(2)->Key(), QStringLiteral("custom"));
    EXPECT_EQ(menu->Item(2)->Caption(), QStringLiteral("自定义快捷方式..."));

    // An empty page still offers the dialog, without the removal.
    QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(200, 20));
    EXPECT_EQ(bar.MenuIndex(), -1);
    EXPECT_TRUE(menu->Menu()->isVisible());
    EXPECT_FALSE(menu->Item(QStringLiteral("remove"))->Enabled());
    EXPECT_TRUE(menu->Item(QStringLiteral("custom"))->Enabled());
    // Closed so that the next visibility check proves a new popup and not this one.
    menu->Menu()->close();

    ASSERT_TRUE(bar.LoadShortCut(ListXml({{QStringLiteral("甲"), QStringLiteral("/opt/a b")},
                                          {QStringLiteral("乙"), QStringLiteral("/opt/b")},
                                          {QStringLiteral("空"), QString()}}),
                                 false));
    // Over button 2 the removal is offered and takes that shortcut.
    QTest::mouseClick(bar.Button(2), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(bar.MenuIndex(), 2);
    EXPECT_TRUE(menu->Menu()->isVisible());
    EXPECT_TRUE(menu->Item(QStringLiteral("remove"))->Enabled());
    // Triggers the entry as a user's choice would. The removal works on the button remembered in
    // MenuIndex, here 2, and the row with the empty command moves up into its place.
    menu->Item(QStringLiteral("remove"))->Action()->trigger();
    menu->Menu()->close();
    ASSERT_EQ(bar.ButtonCount(), 2);
    EXPECT_EQ(bar.Button(2)->Tag(), QString());
    // A left click forgets the menu's button; a removal asked for then removes nothing.
    QTest::mouseClick(bar.Button(1), Qt::RightButton, {}, QPoint(5, 5));
    menu->Menu()->close();
    // Closing the menu keeps the remembered button; only the left click below resets it to -1.
    EXPECT_EQ(bar.MenuIndex(), 1);
    QTest::mouseClick(bar.Button(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(bar.MenuIndex(), -1);
    // Sent straight from the menu object, so the enabled state of the entry plays no part and only
    // the forgotten index can prevent the removal.
    Q_EMIT menu->ItemClicked(QStringLiteral("REMOVE"), 1);
    EXPECT_EQ(bar.ButtonCount(), 2);

    // The left click ran "tools.externexc" with the shortcut's file; an empty one runs nothing.
    const PcuCommand command = PcuCommand::Parse(library->property("lastCmd").toString());
    EXPECT_EQ(command.Name(), QStringLiteral("tools.externexc"));
    // The path holds a blank and must come back whole after parsing, so the page has to build the
    // command in a way that keeps such a file name as one value.
    EXPECT_EQ(command.Option(QStringLiteral("filename")), QStringLiteral("/opt/a b"));
    // Compared before and after the click on the button with the empty command: an unchanged count
    // shows that no command reached the library.
    const qint32 handled = library->property("handleCount").toInt();
    QTest::mouseClick(bar.Button(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(library->property("handleCount").toInt(), handled);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

// Being on the list is necessary but not enough: a listed desktop entry must also describe a
// program and have a command line that can be read.
TEST_F(ShortcutBar, TheHostStartsOnlyProgramsOfTheUsersList)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    {
        QFile file(config.filePath(QStringLiteral("ui.cfg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<config><section id='uilib'/></config>");
    }
    // Set before the libraries are loaded, since the library entry gives its configuration by bare
    // file name only.
    option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"), QStringLiteral("system"));
    UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=ui.cfg")}) +
                 QStringLiteral("</libs>"));
    const QString program = QDir(userFolder).filePath(QStringLiteral("tool"));
    {
        QFile out(program);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\nexit 0\n");
        // Closed before the permissions are set and the file is started; Linux refuses to execute
        // a file that is still open for writing.
        out.close();
        ASSERT_TRUE(out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString other = QDir(userFolder).filePath(QStringLiteral("other"));
    // The copy takes the permissions along, so it could be started just as well. Only its absence
    // from the list makes the difference.
    ASSERT_TRUE(QFile::copy(program, other));
    // Desktop entries the user chose: one that starts the program, a link, one whose command line
    // does not read.
    const auto entry = [&](const char *name, const QByteArray &body) {
        const QString file = QDir(userFolder).filePath(QString::fromLatin1(name));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[Desktop Entry]\nName=工具\n" + body);
        return file;
    };
    // The program path is quoted and followed by a field code and an option, so the entry is read
    // correctly only if its Exec line is really parsed.
    const QString app = entry("tool.desktop", "Type=Application\nExec=\"" + program.toUtf8() + "\" %F --x\n");
    const QString link = entry("link.desktop", "Type=Link\nURL=https://example.org/\n");
    // The opening quote is never closed, which makes this command line unreadable.
    const QString broken = entry("broken.desktop", "Type=Application\nExec=\"" + program.toUtf8() + "\n");
    ASSERT_TRUE(bar.LoadShortCut(ListXml({{QStringLiteral("工具"), program},
                                          {QStringLiteral("入口"), app},
                                          {QStringLiteral("链接"), link},
                                          {QStringLiteral("坏"), broken}}),
                                 false));

    // Without a main window that holds a list nothing is started.
    EXPECT_FALSE(host->Tools_ExternExc(program));
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().last().startsWith(QStringLiteral("系统只能打开网址")));

    // Only from here on can the host ask for the list. The same program refused above is now the
    // first case to start.
    host->SetHostMainForm(&mainForm);
    const struct
    {
        const char *name;
        QString file;
        bool started;
    } cases[] = {
        {"the listed program", program, true},
        {"a program not listed", other, false},
        {"the listed name in other letters", QDir(userFolder).filePath(QStringLiteral("TOOL")), false},
        {"the listed name with a blank", program + u' ', false},
        {"a listed desktop entry of a program", app, true},
        {"a listed desktop entry of a link", link, false},
        {"a listed desktop entry whose command does not read", broken, false},
    };
    for (const auto &row : cases) {
        const qsizetype shown = messages->texts().size();
        EXPECT_EQ(host->Tools_ExternExc(row.file), row.started) << row.name;
        // Each refusal must show exactly one message and each start none, so a silent refusal
        // would fail as well.
        EXPECT_EQ(messages->texts().size(), shown + (row.started ? 0 : 1)) << row.name;
    }
    // Through the command, as the button runs it.
    const qsizetype shown = messages->texts().size();
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("tools.externexc"), {QStringLiteral("filename=") + program})))
        << host->GetLastError().toStdString();
    EXPECT_EQ(messages->texts().size(), shown);
}

// Runs the dialog twice with the same chosen program, first cancelled and then confirmed, and
// compares list and folder afterwards.
TEST_F(ShortcutBar, CustomisingTakesTheConfirmedListAndDropsCancelledIcons)
{
    // The program the dialog is given: a file with no icon of its own.
    const QString program = QDir(userFolder).filePath(QStringLiteral("prog"));
    {
        QFile out(program);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\n");
        out.close();
        ASSERT_TRUE(out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    bar.prepare = [&](frmShortcutCustom &dialog) {
        // The chooser answers at once with the prepared file, so no file selection window opens to
        // block the test. The path is captured by value and does not depend on the outer variable.
        dialog.SetProgramChooser([program](QWidget *) { return program; });
    };
    const QString list = ListXml({{QStringLiteral("甲"), QStringLiteral("/a")}});
    ASSERT_TRUE(bar.LoadShortCut(list, false));
    // Taken after the program was written, so any extra file later must come from the dialog.
    const QStringList before = QDir(userFolder).entryList(QDir::Files);

    // Add and cancel: the list stays, and the icon the dialog made is not left behind.
    qsizetype madeIcons = 0;
    // CustomShortcut returns only when the modal dialog ends, so the steps are queued beforehand
    // and run inside the dialog's own event loop. An ASSERT in here leaves only the lambda, not
    // the test.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmShortcutCustom *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (auto *add = dialog->findChild<QWidget *>(QStringLiteral("cmdAdd")))
            QTest::mouseClick(add, Qt::LeftButton);
        // Counted while the dialog is open. Without this the clean folder afterwards could also
        // mean that no icon was ever made.
        madeIcons = QDir(userFolder).entryList({QStringLiteral("*.bmp")}, QDir::Files).size();
        // Ends the modal loop; otherwise CustomShortcut would not return.
        dialog->reject();
    });
    // Cancelling counts as success.
    EXPECT_TRUE(bar.CustomShortcut()) << bar.GetLastError().toStdString();
    QString held;
    ASSERT_TRUE(bar.GetShortcutList(held));
    EXPECT_EQ(held, list);
    QStringList after = QDir(userFolder).entryList(QDir::Files);
    // The file shortcuticons.lst may remain after a cancel, so it is left out of the comparison.
    after.removeAll(QStringLiteral("shortcuticons.lst"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(madeIcons, 1);

    // Add and confirm: the new shortcut is taken.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<frmShortcutCustom *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (auto *add = dialog->findChild<QWidget *>(QStringLiteral("cmdAdd")))
            QTest::mouseClick(add, Qt::LeftButton);
        if (auto *ok = dialog->findChild<QWidget *>(QStringLiteral("cmdOK")))
            QTest::mouseClick(ok, Qt::LeftButton);
        // If the OK click did not close the dialog, this ends it, so the test fails at the list
        // check below instead of hanging.
        if (dialog->isVisible())
            dialog->reject();
    });
    EXPECT_TRUE(bar.CustomShortcut()) << bar.GetLastError().toStdString();
    ASSERT_TRUE(bar.GetShortcutList(held));
    // The new shortcut is added after the existing one.
    EXPECT_EQ(Cmds(held), (QStringList{QStringLiteral("/a"), program}));
    EXPECT_EQ(bar.ButtonCount(), 2);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(ShortcutBar, PageForReview)
{
    const QColor colours[] = {Qt::darkBlue, Qt::darkGreen, Qt::darkRed};
    QList<Shortcut> rows;
    for (int i = 0; i < 3; ++i) {
        // Gives 31 equal letters and one digit, for example 31 times "a" and "0" for the first.
        // With a, b and c all hex digits, that is a name of the made form.
        const QString name = QStringLiteral("%1.bmp").arg(QString(31, QChar(u'a' + i)) + QChar(u'0' + i));
        Bitmap(name, colours[i]);
        rows.append({QStringLiteral("程序%1").arg(i + 1), QStringLiteral("/opt/p%1").arg(i), phost::shortcut::MadeIconRef(name)});
    }
    ASSERT_TRUE(bar.LoadShortCut(ListXml(rows), false));
    bar.resize(200, 36);
    bar.show();
    // The picture is only taken once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    const QImage shot = bar.grab().toImage();
    // The first button's square shows in its colour, its white corners see-through.
    EXPECT_EQ(shot.pixelColor(10 + 16, 2 + 16), QColor(Qt::darkBlue));
    // Samples button centres: 26,18 for the first and 68,18 for the second, whose left edge is at
    // 52.
    EXPECT_EQ(shot.pixelColor(10 + 42 + 16, 2 + 16), QColor(Qt::darkGreen));
    GrabForReview(&bar, QStringLiteral("frmShortcutBar"));
    // Opens the menu directly for button 1; the position is in screen coordinates, hence the
    // mapping.
    bar.ShowContextMenu(1, bar.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(bar.ContextMenu()->Menu()->isVisible());
    const QMenu *menu = bar.ContextMenu()->Menu();
    // Both entries fit their captions.
    for (QAction *action : menu->actions())
        EXPECT_GE(menu->actionGeometry(action).width(), menu->fontMetrics().horizontalAdvance(action->text()))
            << action->text().toStdString();
    GrabForReview(bar.ContextMenu()->Menu(), QStringLiteral("frmShortcutBarMenu"));
    bar.ContextMenu()->Menu()->close();
}

// Follows the list through the real main window: SetShortcutCfg and GetShortcutCfg reach the page
// in the tool bar, and the host's check before a start reaches the same page.
TEST_F(ShortcutBar, MainWindowKeepsTheListInItsToolBar)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    {
        QFile file(config.filePath(QStringLiteral("ui.cfg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<config><section id='uilib'/></config>");
    }
    option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"), QStringLiteral("system"));
    UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=ui.cfg")}) +
                 QStringLiteral("</libs>"));
    mdiMain window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    host->SetHostMainForm(&window);
    // FindPane may give null, so the pane is tested before its widget is taken. The page belongs
    // to the tool bar and is only borrowed here.
    auto *toolbar = window.FindPane(mdiMain::PaneToolbar)
                        ? qobject_cast<frmPanelToolbar *>(window.FindPane(mdiMain::PaneToolbar)->widget())
                        : nullptr;
    ASSERT_NE(toolbar, nullptr);
    frmShortcutBar *page = toolbar->ShortcutBar();
    ASSERT_NE(page, nullptr);

    // The installed default: named in the main configuration, an empty list.
    PcuOption mainCfg;
    // Reads the configuration from the source tree, so this test also fails if the installed
    // default list is renamed or no longer loads.
    ASSERT_TRUE(mainCfg.LoadOption(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/main.cfg")))
        << mainCfg.GetLastError().toStdString();
    const QString name = mainCfg.GetOption(QStringLiteral("shortcutcfg"), QStringLiteral("main"));
    ASSERT_EQ(name, QStringLiteral("shortcut.xml"));
    ASSERT_TRUE(window.SetShortcutCfg(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/") + name, true))
        << page->GetLastError().toStdString();
    QString held;
    ASSERT_TRUE(window.GetShortcutCfg(held));
    // The default file parses but has no rows, which is a valid list and gives no buttons.
    EXPECT_TRUE(Cmds(held).isEmpty());
    EXPECT_EQ(page->ButtonCount(), 0);

    const QString program = QDir(userFolder).filePath(QStringLiteral("tool"));
    {
        QFile out(program);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("#!/bin/sh\nexit 0\n");
        out.close();
        ASSERT_TRUE(out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString list = ListXml({{QStringLiteral("工具"), program}});
    ASSERT_TRUE(window.SetShortcutCfg(list, false));
    ASSERT_TRUE(window.GetShortcutCfg(held));
    EXPECT_EQ(held, list);
    EXPECT_EQ(page->ButtonCount(), 1);
    // A text that does not parse is refused through the window as well, and the list set before
    // stays.
    EXPECT_FALSE(window.SetShortcutCfg(QStringLiteral("<dataset"), false));
    ASSERT_TRUE(window.GetShortcutCfg(held));
    EXPECT_EQ(held, list);

    // The host asks the window's tool bar which programs may start.
    EXPECT_TRUE(window.IsShortcutCmd(program));
    const qsizetype shown = messages->texts().size();
    EXPECT_TRUE(host->Tools_ExternExc(program));
    EXPECT_EQ(messages->texts().size(), shown);
    // Differs from the listed program only in one capital letter, and that is enough for a refusal
    // with one message.
    EXPECT_FALSE(host->Tools_ExternExc(QDir(userFolder).filePath(QStringLiteral("Tool"))));
    EXPECT_EQ(messages->texts().size(), shown + 1);
}

// The main window must cope with a missing tool bar: each list operation answers false instead of
// reaching for the page.
TEST_F(ShortcutBar, WithoutTheToolBarTheOperationsAnswerFalse)
{
    struct BareMain : mdiMain
    {
        // Gives null for every pane, so the window comes up without a tool bar. InitializeUI must
        // still succeed.
        QWidget *CreatePanel(qint32) override { return nullptr; }
    } window;
    ASSERT_TRUE(window.InitializeUI(host.get()));
    window.DisableQueryUnload(true);
    // Filled beforehand to show that a failed GetShortcutCfg empties the result and does not leave
    // the old text standing.
    QString held = QStringLiteral("old");
    EXPECT_FALSE(window.GetShortcutCfg(held));
    EXPECT_TRUE(held.isEmpty());
    // The list itself is valid, so the refusal comes only from the missing page.
    EXPECT_FALSE(window.SetShortcutCfg(ListXml({}), false));
    EXPECT_FALSE(window.IsShortcutCmd(QStringLiteral("/bin/true")));
}
