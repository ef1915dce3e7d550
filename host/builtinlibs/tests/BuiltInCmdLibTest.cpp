// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "CHL_MDIOnlyLib.h"
#include "CHL_UILib.h"

#include "PelkVersion.h"

#include "PrintQueueTestSupport.h"
#include "PrintToPdf.h"
#include "ReportDocument.h"
#include "ReportTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace builtincmdlibtest {

namespace {

// Checks the two built-in command libraries, first as bare objects (identity, keys, refusals) and
// then, for the user-interface library, through a host that runs real commands. The
// UILibraryCommands fixture gives that host its own configuration file and a logged-on user. The
// printer tests let RunCmd block in modal dialogs while a DialogScript answers them from a timer,
// then read the choice back from the "main_log" / "printer" settings. Those that start with
// PELK_REQUIRE_PRINT_QUEUES work on real queues named PDF and PDF2. A KeyCase pairs a command's
// XML with the process key expected for it.
struct KeyCase
{
    QString cmd;
    QString key;
};

} // namespace

// The installed command configuration file has a section for each built-in library.
TEST(BuiltInLibraryIdentity, InstalledConfigurationEnablesTheConfiguredCommands)
{
    // Both options must be set before Initialize, which reads the file they name. PELK_SOURCE_DIR
    // has to be a string literal, as it is joined to the rest of the path at compile time.
    const auto configure = [](clsBuiltInCmdHandlerLib &lib) {
        lib.SetOption(QStringLiteral("@folder_config"), QStringLiteral(PELK_SOURCE_DIR "/runtime/config/"));
        lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("hostcmd.cfg"));
        return lib.Initialize();
    };
    CHL_UILib ui;
    ASSERT_TRUE(configure(ui)) << ui.GetLastError().toStdString();
    EXPECT_TRUE(ui.CanHandleCmd(HostFixture::Cmd(QStringLiteral("ui.exit"))));
    // The printer set-up of the 系统 menu.
    EXPECT_TRUE(ui.CanHandleCmd(HostFixture::Cmd(QStringLiteral("ui.printersetup"))));
    CHL_MDIOnlyLib mdi;
    ASSERT_TRUE(configure(mdi)) << mdi.GetLastError().toStdString();
    EXPECT_TRUE(mdi.CanHandleCmd(HostFixture::Cmd(QStringLiteral("con.mgmt"))));
}

TEST(BuiltInLibraryIdentity, ModuleInformationAndLookupLists)
{
    CHL_UILib ui;
    QString info;
    ASSERT_TRUE(ui.GetModuleInfo(info));
    // Compared as one text, so the order of the entries and the quoting count too. The product
    // name appears three times because name, title and description all fall back on it.
    EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='{146B9B20-4417-4dda-BC07-FBFE022A10D7}'/>"
                                   "<info name='name' value='鹭汀衡卷管理系统'/><info name='title' value='鹭汀衡卷管理系统'/>"
                                   "<info name='object' value='CHL_UILib'/><info name='desc' value='鹭汀衡卷管理系统'/>"
                                   "</moduleinfo>"));
    EXPECT_EQ(ui.ModuleType(), PELK_MODULETYPE_EXTTYPE1);
    // The last part is padded with zeros to four digits: a patch number of 7 is expected as
    // "0007", while major and minor stay unpadded.
    EXPECT_EQ(ui.ModuleVersion(), QStringLiteral("%1.%2.%3").arg(PELK_VERSION_MAJOR).arg(PELK_VERSION_MINOR)
                                      .arg(PELK_VERSION_PATCH, 4, 10, QChar(u'0')));
    QString list;
    ASSERT_TRUE(ui.GetLookupDataList(list));
    EXPECT_EQ(list, QStringLiteral("<list/>"));
    CHL_MDIOnlyLib mdi;
    ASSERT_TRUE(mdi.GetLookupDataList(list));
    // The count together with the first and last entries notices a lost list or a changed end
    // without spelling out all the names.
    EXPECT_EQ(list.count(QStringLiteral("<item name=")), 20);
    EXPECT_TRUE(list.startsWith(QStringLiteral("<list><item name='s_s_contact_idcard_type'/>")));
    EXPECT_TRUE(list.endsWith(QStringLiteral("<item name='s_s_sms_category'/></list>")));
}

TEST(BuiltInLibraryIdentity, WindowLibraryKeysOneWindowPerObject)
{
    // The rows cover the lower-casing of name and value, a GUID that keeps its braces, and the
    // options that tell windows apart. A report command without "rpt_id" keeps the bare dash at
    // the end of its key, and "email.compose" ignores a guid it is given.
    const KeyCase cases[] = {
        {HostFixture::Cmd(QStringLiteral("Case.Mgmt")), QStringLiteral("case.mgmt")},
        {HostFixture::Cmd(QStringLiteral("case.opencasebyguid"), {QStringLiteral("guid={ABC-Def}")}),
         QStringLiteral("case.opencasebyguid-{abc-def}")},
        {HostFixture::Cmd(QStringLiteral("doc.edit"), {QStringLiteral("guid={X}")}), QStringLiteral("doc.edit-{x}")},
        {HostFixture::Cmd(QStringLiteral("list.case"), {QStringLiteral("source=Find")}), QStringLiteral("list.case-find")},
        {HostFixture::Cmd(QStringLiteral("LIST.TPL"), {QStringLiteral("source=A")}), QStringLiteral("list.tpl-a")},
        {HostFixture::Cmd(QStringLiteral("rpt.run"), {QStringLiteral("rpt_id=PelkRpt.Cover")}),
         QStringLiteral("rpt.run-pelkrpt.cover")},
        {HostFixture::Cmd(QStringLiteral("rpt.runmodal")), QStringLiteral("rpt.runmodal-")},
        {HostFixture::Cmd(QStringLiteral("email.compose"), {QStringLiteral("guid=x")}), QStringLiteral("email.compose")},
    };
    CHL_MDIOnlyLib mdi;
    for (const KeyCase &row : cases) {
        // Names the command in the output when a row fails, since all rows share the same two
        // checks.
        SCOPED_TRACE(row.cmd.toStdString());
        QString key;
        EXPECT_TRUE(mdi.GenerateCmdString(row.cmd, key));
        EXPECT_EQ(key, row.key);
    }
    QString key;
    // Text that is not command XML must fail, and the message repeats it unchanged after the
    // prefix.
    EXPECT_FALSE(mdi.GenerateCmdString(QStringLiteral("not a command"), key));
    EXPECT_EQ(mdi.GetLastError(), QStringLiteral("Invalid command - not a command"));
    CHL_UILib ui;
    // In contrast to the window library, the key here is the command XML itself, with nothing
    // lower-cased or cut.
    const QString cmd = HostFixture::Cmd(QStringLiteral("ui.exit"));
    EXPECT_TRUE(ui.GenerateCmdString(cmd, key));
    EXPECT_EQ(key, cmd);
}

TEST(BuiltInLibraryIdentity, WindowCommandsWithoutTheirWindowsAreRefused)
{
    CHL_MDIOnlyLib mdi;
    QString result;
    const QString cmd = HostFixture::Cmd(QStringLiteral("case.mgmt"));
    // Holds as long as the test program registers no creator for this command's window. The
    // refusal comes as a result code with the error kept in the library, and no process is needed
    // for it.
    EXPECT_EQ(mdi.HandleCmd(cmd, result, nullptr), RCR_RESULT_ERROR);
    EXPECT_EQ(mdi.GetLastError(), QStringLiteral("系统不支持该命令：") + cmd);
}

namespace {

// A host whose library list holds just the user-interface library, with a configuration written
// for the test and a user logged on.
class UILibraryCommands : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-prepared host.
        ASSERT_TRUE(config.isValid());
        QFile file(config.path() + QStringLiteral("/ui.cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The section id is the name the library passes to its base class. "ui.setskin" and
        // "ui.printersetup" have false in the command table and get a group here; the other
        // commands these tests run have true there and work without one.
        file.write("<config><section id='uilib'><group id='ui.setskin'><option name='caption' value='皮肤'/></group>"
                   "<group id='ui.printersetup'><option name='caption' value='打印设置'/></group></section></config>");
        // Closing writes out what is still buffered, so the library finds the whole file when it
        // loads.
        file.close();
        // The folder is set before the library list, whose entry names only "ui.cfg" without a
        // path.
        option->SetOption(QStringLiteral("configfolder"), config.path(), QStringLiteral("general"), QStringLiteral("system"));
        UseLibraries(QStringLiteral("<libs>") + LibXml(QStringLiteral("@ui"), {QStringLiteral("cfgfile=ui.cfg")}) +
                     QStringLiteral("</libs>"));
        LogOn(QStringLiteral("{USER-1}"), QStringLiteral("zhang"));
    }

    // Removes the folder and its file when the fixture is destroyed, after the test has finished.
    QTemporaryDir config;
};

} // namespace

TEST_F(UILibraryCommands, RecentCaseCommandsReachTheHost)
{
    // The command goes through the host, not straight to the library, so finding the library and
    // its handler is tested as well.
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.addrecentopencase"),
                                 {QStringLiteral("guid={C1}"), QStringLiteral("name=一号")})))
        << host->GetLastError().toStdString();
    // Entries are numbered from 1: the first case added lies under "case1".
    EXPECT_EQ(option->GetOption(QStringLiteral("case1"), QStringLiteral("user_log"), QStringLiteral("case")),
              QStringLiteral("{C1}"));
    // The command name is in mixed case and the GUID in lower case on purpose: "{c1}" must remove
    // the entry stored as "{C1}", which leaves a count of 0.
    ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("UI.RemoveRecentOpenCase"), {QStringLiteral("guid={c1}")})));
    EXPECT_EQ(option->GetOption(QStringLiteral("count"), QStringLiteral("user_log"), QStringLiteral("case")),
              QStringLiteral("0"));
    // For these two just the successful end is checked; the handler of "tools.casereader" does no
    // work at all.
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.updatecmditems"))));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("tools.casereader"))));
}

TEST_F(UILibraryCommands, SkinCommandFailsWithTheHostsError)
{
    // The list lives on this function's stack and the host merely points to it, which is why it is
    // taken away again at the end.
    FakeSkinList skins;
    skins.ids = QStringList{QStringLiteral("blue")};
    host->SetSkinList(&skins);
    // Without a guid there is no skin to look for; the host's own error text must come through the
    // command unchanged.
    EXPECT_FALSE(host->RunCmd(Cmd(QStringLiteral("ui.setskin"))));
    EXPECT_EQ(host->GetLastError(), QStringLiteral("Invalid Skin ID specified."));
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.setskin"), {QStringLiteral("guid=BLUE")})));
    // "BLUE" finds the skin, but the id applied is the listed "blue". A single entry also shows
    // that the failed command before applied nothing.
    EXPECT_EQ(skins.applied, QStringList{QStringLiteral("blue")});
    host->SetSkinList(nullptr);
}

TEST_F(UILibraryCommands, ExternalOpenThatIsRefusedEndsTheCommandQuietly)
{
    // The command succeeds although the file is not opened; the single warning checked below is
    // the sign of the refusal.
    EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("tools.externexc"), {QStringLiteral("filename=/bin/sh")})));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].icon, pelk::MessageIcon::Warning);
}

namespace {

// Answers the modal dialogs as they come up, one step each, in order.
class DialogScript
{
public:
    // Must be constructed before the call that opens the dialogs, since that call does not return
    // until they are closed; the timer fires inside the dialogs' own event loops.
    explicit DialogScript(std::vector<std::function<void(QDialog *)>> steps)
        : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A tick does nothing while no modal dialog is up, while the dialog answered last is
            // still open, or when the steps are used up. One dialog therefore never gets two steps
            // in a row.
            if (!dialog || dialog == m_last || m_next >= m_steps.size())
                return;
            // The dialog is noted, and the index moved on, before the step runs. A step may
            // process events itself, and a tick that arrives then must not start the same step
            // again.
            m_last = dialog;
            m_steps[m_next++](dialog);
        });
        m_timer.start(10);
    }

    // Counts the steps started. Compared with the expected number, it shows a dialog that never
    // came up, which the steps themselves could not report.
    size_t done() const { return m_next; }

private:
    std::vector<std::function<void(QDialog *)>> m_steps;
    size_t m_next = 0;
    // Turns null when the dialog is destroyed, so a later dialog created at the same address is
    // not taken for the old one.
    QPointer<QDialog> m_last;
    QTimer m_timer;
};

} // namespace

namespace {

// What a set-up dialog shows: the print dialog's button, the page set-up's paper and orientation.
struct Shown
{
    QString button;
    // Stays -1 when the dialog has no paper list; 0 would be a valid page size id.
    int paper = -1;
    bool landscape = false;
};

// Reads the widgets by type or object name and leaves the defaults for whatever the dialog does
// not have. For a print dialog it returns early, so paper and landscape mean something only for
// the page set-up.
Shown shownBy(QDialog *dialog)
{
    Shown shown;
    if (qobject_cast<QPrintDialog *>(dialog)) {
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                shown.button = ok->text();
        return shown;
    }
    if (auto *paper = dialog->findChild<QComboBox *>(QStringLiteral("paper")))
        shown.paper = paper->currentData().toInt();
    if (auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape")))
        shown.landscape = landscape->isChecked();
    return shown;
}

const QString kDone = QStringLiteral("确定");

} // namespace

// The printer set-up: the desktop's printer dialog, whose button says 确定 (it prints nothing), then
// the page set-up of the printer chosen. An accepted choice is kept as the workstation's printer and
// is where the next set-up starts, shown as kept and kept when nothing is changed; one cancelled at
// either dialog changes nothing, and the command is done either way.
TEST_F(UILibraryCommands, PrinterSetupKeepsTheChosenPrinterAndPage)
{
    // Reads back one of the workstation's printer settings, the place where an accepted set-up is
    // kept.
    const auto kept = [this](const char *name) {
        return option->GetOption(QString::fromLatin1(name), QStringLiteral("main_log"), QStringLiteral("printer"));
    };
    QStringList titles;
    {
        // The script lives in its own block so that its timer is gone before the next script
        // starts; two at once would compete for the same dialog.
        DialogScript script({[&](QDialog *dialog) {
                                 EXPECT_NE(qobject_cast<QPrintDialog *>(dialog), nullptr);
                                 EXPECT_EQ(shownBy(dialog).button, kDone);
                                 titles << dialog->windowTitle();
                                 dialog->accept();
                             },
                             [&](QDialog *dialog) {
                                 titles << dialog->windowTitle();
                                 EXPECT_NE(dialog->findChild<QComboBox *>(QStringLiteral("paper")), nullptr);
                                 auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape"));
                                 ASSERT_NE(landscape, nullptr);
                                 // A click sends the same signals as a user's press, so code in
                                 // the dialog that reacts to the button runs too.
                                 landscape->click();
                                 dialog->accept();
                             }});
        ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.printersetup")))) << host->GetLastError().toStdString();
        EXPECT_EQ(script.done(), 2u);
    }
    // The titles were collected as the dialogs came up, so this checks their order as well as
    // their wording.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("打印设置"), QStringLiteral("页面设置")}));
    // Landscape, chosen by the click above, is kept as "1"; portrait is "0".
    EXPECT_EQ(kept("orientation"), QStringLiteral("1"));
    EXPECT_FALSE(kept("paper").isEmpty());
    // The margins are kept as one text with commas between left, top, right and bottom.
    EXPECT_EQ(kept("margins").split(u',').size(), 4) << kept("margins").toStdString();

    // The next set-up starts from the kept choice; cancelled, or accepted unchanged, it keeps it as
    // it was.
    option->SetOption(QStringLiteral("paper"), QStringLiteral("A5"), QStringLiteral("main_log"), QStringLiteral("printer"));
    // Three rounds: 0 cancels the printer dialog, 1 accepts it and cancels the page set-up, and 2
    // cancels nothing.
    for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        std::vector<std::function<void(QDialog *)>> steps;
        // The second dialog comes up only when the first is accepted, so cancelAt 0 needs one step
        // while 1 and 2 need two: min(0, 1) + 1 = 1, min(1, 1) + 1 = 2 and min(2, 1) + 1 = 2.
        for (int i = 0; i <= std::min(cancelAt, 1); ++i) {
            // i and cancelAt are captured by value because the steps run later, when the loop that
            // made them is over.
            steps.push_back([=](QDialog *dialog) {
                const Shown shown = shownBy(dialog);
                // Step 1 is the page set-up, the dialog that shows paper and orientation. A5 was
                // written straight into the settings above, so seeing it proves that the dialog
                // starts from them.
                if (i == 1) {
                    EXPECT_EQ(shown.paper, int(QPageSize::A5));
                    EXPECT_TRUE(shown.landscape);
                }
                if (i == cancelAt)
                    dialog->reject();
                else
                    dialog->accept();
            });
        }
        DialogScript script(steps);
        EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.printersetup")))) << host->GetLastError().toStdString();
        EXPECT_EQ(script.done(), size_t(std::min(cancelAt, 1) + 1));
        // Expected in all three rounds, as neither cancelling nor accepting without a change may
        // alter what is kept.
        EXPECT_EQ(kept("paper"), QStringLiteral("A5"));
        EXPECT_EQ(kept("orientation"), QStringLiteral("1"));
    }
    // The kept choice is where every report, chart and rich-text print starts.
    QPrinter printer(QPrinter::HighResolution);
    // A fresh printer object takes its page from the settings alone, so A5 and landscape below can
    // come only from the kept choice.
    ASSERT_TRUE(pelk::report::applyPrinterChoice(printer));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

// On a queue of the print system, whose own default paper is another, the set-up shows the kept A5
// and keeps it when accepted unchanged; the queue chosen stays.
TEST_F(UILibraryCommands, PrinterSetupKeepsTheKeptPaperOnAQueue)
{
    PELK_REQUIRE_PRINT_QUEUES();
    // Writes the settings directly, which gives the set-up a known start without going through the
    // dialogs first.
    const auto keep = [this](const char *name, const QString &value) {
        option->SetOption(QString::fromLatin1(name), value, QStringLiteral("main_log"), QStringLiteral("printer"));
    };
    const auto kept = [this](const char *name) {
        return option->GetOption(QString::fromLatin1(name), QStringLiteral("main_log"), QStringLiteral("printer"));
    };
    keep("printer", QStringLiteral("PDF2"));
    keep("paper", QStringLiteral("A5"));
    keep("orientation", QStringLiteral("0"));
    // The four values differ, so two sides swapped on the way through the dialog would show up in
    // the final comparison.
    keep("margins", QStringLiteral("12.50,20.00,15.00,25.00"));
    QString opened;
    Shown page;
    {
        DialogScript script({[&](QDialog *dialog) {
                                 // The combo box is found by the object name it has in Qt's own
                                 // print dialog.
                                 if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
                                     opened = printers->currentText();
                                 dialog->accept();
                             },
                             [&](QDialog *dialog) {
                                 // Read before accepting, while the dialog still stands as it was
                                 // opened.
                                 page = shownBy(dialog);
                                 dialog->accept();
                             }});
        ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.printersetup")))) << host->GetLastError().toStdString();
        EXPECT_EQ(script.done(), 2u);
    }
    // The dialog must open on the kept queue, PDF2, and not on the default one.
    EXPECT_EQ(opened, QStringLiteral("PDF2"));
    EXPECT_EQ(page.paper, int(QPageSize::A5));
    EXPECT_FALSE(page.landscape);
    EXPECT_EQ(kept("printer"), QStringLiteral("PDF2"));
    EXPECT_EQ(kept("paper"), QStringLiteral("A5"));
    EXPECT_EQ(kept("orientation"), QStringLiteral("0"));
    // Compared as text: even a change in the number of decimals would count as a difference.
    EXPECT_EQ(kept("margins"), QStringLiteral("12.50,20.00,15.00,25.00"));
}

// A queue chosen in the set-up whose papers have wider unprintable edges than the kept one: the page
// set-up shows the kept paper with the margins that queue takes (two decimals, the papers under their
// Chinese names), and 确定 keeps exactly what it showed; margins that leave no room to print are
// refused in Chinese and the page set-up stays open. The print dialog offers only the queue.
TEST_F(UILibraryCommands, PrinterSetupOnAQueueOfWiderEdgesKeepsWhatItsPageSetUpShowed)
{
    PELK_REQUIRE_PRINT_QUEUES();
    namespace test = pelk::report::test;
    // Letter's edges 6.35 mm left and right, 12.70 mm top and bottom; its default paper Letter.
    const test::OwnQueue wide(QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"));
    // An empty error means the queue was made. It lasts as long as the object, so wide stays in
    // scope until the last check that uses it.
    ASSERT_EQ(wide.error(), QString());
    const auto keep = [this](const char *name, const QString &value) {
        option->SetOption(QString::fromLatin1(name), value, QStringLiteral("main_log"), QStringLiteral("printer"));
    };
    const auto kept = [this](const char *name) {
        return option->GetOption(QString::fromLatin1(name), QStringLiteral("main_log"), QStringLiteral("printer"));
    };
    keep("printer", QStringLiteral("PDF2"));
    keep("paper", QStringLiteral("A5"));
    keep("orientation", QStringLiteral("0"));
    // At 3 mm on each side these lie below the least this queue takes, which forces the page
    // set-up to raise them.
    keep("margins", QStringLiteral("3.00,3.00,3.00,3.00"));
    QStringList offeredInPrintDialog;
    int printDialogButtons = 0;
    int paper = -1;
    QStringList papers;
    QStringList margins;
    QList<int> decimals;
    QString refused;
    const auto margin = [](QDialog *dialog, const char *name) {
        return dialog->findChild<QDoubleSpinBox *>(QString::fromLatin1(name));
    };
    {
        DialogScript script({[&](QDialog *dialog) {
                                 // Object names from Qt's print dialog, for the options a set-up
                                 // has no use for. A name that is not found, or whose widget is
                                 // hidden, counts as not offered, so the list must stay empty.
                                 for (const char *name : {"copies", "reverse", "pageSetCombo", "filename", "printRange"})
                                     if (auto *widget = dialog->findChild<QWidget *>(QString::fromLatin1(name)))
                                         if (widget->isVisibleTo(dialog))
                                             offeredInPrintDialog << QString::fromLatin1(name);
                                 // Nor a button that opens them: only 确定 and 取消.
                                 if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
                                     for (QAbstractButton *button : buttons->buttons())
                                         if (button->isVisibleTo(dialog))
                                             ++printDialogButtons;
                                 auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
                                 if (printers)
                                     printers->setCurrentIndex(printers->findText(wide.name()));
                                 // Lets the dialog react to the newly selected queue before it is
                                 // accepted.
                                 QApplication::processEvents();
                                 dialog->accept();
                             },
                             [&](QDialog *dialog) {
                                 auto *list = dialog->findChild<QComboBox *>(QStringLiteral("paper"));
                                 ASSERT_NE(list, nullptr);
                                 paper = list->currentData().toInt();
                                 for (int i = 0; i < list->count(); ++i)
                                     papers << list->itemText(i);
                                 // The same order as in the kept setting, so that the texts can be
                                 // joined and compared with it at the end.
                                 for (const char *name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"}) {
                                     QDoubleSpinBox *box = margin(dialog, name);
                                     ASSERT_NE(box, nullptr) << name;
                                     // text() would include a suffix such as a unit, so the exact
                                     // values expected below also show that there is none.
                                     margins << box->text();
                                     decimals << box->decimals();
                                 }
                                 // No room to print: refused, and the set-up stays open.
                                 margin(dialog, "leftMargin")->setValue(80);
                                 // Together the sides now ask for 160 mm, more than the 148 mm
                                 // width of an A5 sheet.
                                 margin(dialog, "rightMargin")->setValue(80);
                                 // Queued before accept(), because accept() opens the message box
                                 // and returns only after that is closed. The queued call runs in
                                 // the message box's event loop, reads its text and closes it. The
                                 // script's timer does not interfere, as both of its steps are
                                 // already taken.
                                 QTimer::singleShot(0, [&] {
                                     if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                                         refused = box->text();
                                         box->accept();
                                     }
                                 });
                                 dialog->accept();
                                 QApplication::processEvents();
                                 // A refused accept must leave the dialog open with the user's
                                 // entries, ready to be corrected.
                                 EXPECT_TRUE(dialog->isVisible());
                                 // Asking for 0 makes room again, so the second accept() goes
                                 // through; the box itself raises the value to the least allowed.
                                 margin(dialog, "leftMargin")->setValue(0);
                                 margin(dialog, "rightMargin")->setValue(0);
                                 dialog->accept();
                             }});
        ASSERT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.printersetup")))) << host->GetLastError().toStdString();
        // The message box is not counted: the queued call answered it, not a step of the script.
        EXPECT_EQ(script.done(), 2u);
    }
    EXPECT_EQ(offeredInPrintDialog, QStringList());
    EXPECT_EQ(printDialogButtons, 2);
    EXPECT_EQ(paper, int(QPageSize::A5));
    // Letter must be listed under its Chinese name 信纸 and not under the English one, while A5 is
    // written the same in both.
    EXPECT_TRUE(papers.contains(QStringLiteral("信纸"))) << papers.join(u'|').toStdString();
    EXPECT_TRUE(papers.contains(QStringLiteral("A5"))) << papers.join(u'|').toStdString();
    EXPECT_FALSE(papers.contains(QStringLiteral("Letter"))) << papers.join(u'|').toStdString();
    EXPECT_EQ(decimals, (QList<int>{2, 2, 2, 2}));
    // The kept 3 mm are below what the queue prints: the least it takes shows.
    ASSERT_EQ(margins.size(), 4);
    EXPECT_EQ(margins[0], QStringLiteral("6.35"));
    EXPECT_EQ(margins[1], QStringLiteral("12.70"));
    EXPECT_EQ(refused, QStringLiteral("页边距占满了纸张“A5”，没有可打印的地方。"));
    // Set back to 0, the margins went up to the least again: what was shown last is kept.
    EXPECT_EQ(kept("printer"), wide.name());
    EXPECT_EQ(kept("paper"), QStringLiteral("A5"));
    EXPECT_EQ(kept("orientation"), QStringLiteral("0"));
    // Compares the stored text with what the boxes showed when the page set-up opened, so the
    // raised margins are kept and not the 3.00 it started from.
    EXPECT_EQ(kept("margins"), margins.join(u','));
    // Reads the choice back the way a print does, to show that queue and paper take effect and are
    // not merely stored.
    QPrinter printer(QPrinter::HighResolution);
    ASSERT_TRUE(pelk::report::applyPrinterChoice(printer));
    EXPECT_EQ(printer.printerName(), wide.name());
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
}

// A kept printer that the print system no longer has, or a print system that does not answer: a
// direct print without a printer named is told as not printed, naming the queue, and nothing comes
// out on another queue; the set-up tells it and opens on the desktop's default for the user to choose.
TEST_F(UILibraryCommands, AKeptPrinterThatHasGoneIsToldAndNothingPrintsElsewhere)
{
    PELK_REQUIRE_PRINT_QUEUES();
    namespace test = pelk::report::test;
    QString goneName;
    {
        // Made and removed again within this block, which leaves the name of a queue that did
        // exist but no longer does.
        const test::OwnQueue gone;
        ASSERT_EQ(gone.error(), QString());
        goneName = gone.name();
    }
    const QString goneTold = QStringLiteral("打印机“%1”已不在打印系统中，请在「系统 → 打印设置」中重新选择。").arg(goneName);
    // The title becomes the report's name, by which jobsAfter recognises this test's jobs among
    // others on the same queues.
    const QString title = test::jobTitle(QStringLiteral("KeptPrinterGone"));
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("gone.rdb"));
    // Answers an error text, empty on success. The table gets one row, so the report has something
    // to print and a missing job cannot be put down to empty data.
    const QString made = test::makeDataFile(data, QStringLiteral("CREATE TABLE D_DATA (a VARCHAR(20)); INSERT INTO D_DATA VALUES ('甲');"));
    ASSERT_EQ(made, QString());
    pelk::report::ReportDocument doc(pelk::report::ReportLayout::fromXml(
        QStringLiteral("<report name=\"%1\"><detail height=\"6\"><text field=\"a\" x=\"0\" y=\"0\" width=\"40\" "
                       "height=\"6\"/></detail></report>")
            .arg(title)));
    ASSERT_TRUE(doc.setDataFile(data)) << doc.lastError().toStdString();
    // One way for the kept queue to be unusable: its name, whether the print system is silenced,
    // and the message expected.
    struct Row
    {
        const char *name;
        QString queue;
        bool silent;
        QString told;
    };
    const Row rows[] = {
        {"gone", goneName, false, goneTold},
        {"the print system silent", QStringLiteral("PDF2"), true, QStringLiteral("打印作业无法交给打印机“PDF2”：打印系统没有应答。")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        option->SetOption(QStringLiteral("printer"), row.queue, QStringLiteral("main_log"), QStringLiteral("printer"));
        // Only jobs with a higher number are counted afterwards, so earlier jobs on these queues
        // do not disturb the result.
        const int before = test::lastPrintJob();
        {
            // Silences the print system just for this block and only when the row asks for it. It
            // must be gone before the jobs are counted, as counting needs a print system that
            // answers.
            std::optional<test::NoPrintScheduler> silent;
            if (row.silent)
                silent.emplace();
            // The empty name means that no printer was named, so the report falls back on the kept
            // one.
            EXPECT_FALSE(doc.print(QString(), 1));
        }
        EXPECT_EQ(doc.lastError(), row.told);
        // Both queues are searched, so a job that slipped through to either of them would make the
        // sum greater than 0.
        EXPECT_EQ(test::jobsAfter(QStringLiteral("PDF"), before, title) + test::jobsAfter(QStringLiteral("PDF2"), before, title), 0);
    }
    // The set-up tells it, then opens on the default queue.
    QString told;
    QString opened;
    {
        // The message box is itself a modal QDialog, so it takes the first step and the print
        // dialog the second.
        DialogScript script({[&](QDialog *dialog) {
                                 if (auto *box = qobject_cast<QMessageBox *>(dialog))
                                     told = box->text();
                                 dialog->accept();
                             },
                             [&](QDialog *dialog) {
                                 if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
                                     opened = printers->currentText();
                                 // Cancelled, because only the queue it opened on matters here;
                                 // the command still ends as done.
                                 dialog->reject();
                             }});
        // Set again because the last row of the loop left PDF2 as the kept printer.
        option->SetOption(QStringLiteral("printer"), goneName, QStringLiteral("main_log"), QStringLiteral("printer"));
        EXPECT_TRUE(host->RunCmd(Cmd(QStringLiteral("ui.printersetup")))) << host->GetLastError().toStdString();
        EXPECT_EQ(script.done(), 2u);
    }
    // The set-up is where a printer is chosen again: it says so in its own words.
    EXPECT_EQ(told, QStringLiteral("打印机“%1”已不在打印系统中，请重新选择打印机。").arg(goneName));
    // With the kept queue gone, the dialog stands on PDF, the default queue of the test's print
    // system.
    EXPECT_EQ(opened, QStringLiteral("PDF"));
}

} // namespace builtincmdlibtest
