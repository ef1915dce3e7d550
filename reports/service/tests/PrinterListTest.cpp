// SPDX-License-Identifier: GPL-3.0-or-later
// The logical printer list editor: reading and writing the list, the row dialog's printer choice, clearing,
// the error of a list that does not load, and both windows as they show.
#include "PrintUtility.h"
#include "frmPrinter.h"
#include "frmPrinterManager.h"

#include "MessageRecorder.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using prs::frmPrinter;
using prs::frmPrinterManager;

namespace {

// The machine's printers for the duration of a test.
class FakePrinters
{
public:
    // The printer source is static and shared by all row dialogs, so one object of this class
    // should be alive at a time. The lambda holds its own copy of the list and does not depend on
    // the argument's lifetime.
    explicit FakePrinters(QList<prs::SystemPrinter> cPrinters)
    {
        frmPrinter::SetSystemPrinterSource([cPrinters] { return cPrinters; });
    }
    // Puts an empty function in place of the fake so that this test's printers do not reach the
    // next one.
    ~FakePrinters() { frmPrinter::SetSystemPrinterSource({}); }
};

// The order counts: the tests expect "Office-Laser" at index 0 and pick "Front-Desk" by index 1.
// All three texts of a printer appear in the dialog's entries.
const QList<prs::SystemPrinter> kTwoPrinters{{QStringLiteral("Office-Laser"), QStringLiteral("二楼激光打印机"), QStringLiteral("HP LaserJet")},
                                             {QStringLiteral("Front-Desk"), QStringLiteral("前台"), QStringLiteral("Brother HL")}};

// Answers the next modal dialog of that class once it shows.
template <class Dialog>
void answerNextDialog(std::function<void(Dialog &)> cAnswer)
{
    // The function holds a shared pointer to itself, so it still exists when a timer calls it
    // after answerNextDialog has returned.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [cAnswer, poll] {
        // The cast gives null while no modal window is up or while one of another class is in
        // front; the check then runs again 5 ms later.
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            cAnswer(*dialog);
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    // Call this before the click that opens the dialog. exec() blocks the test, and the timer
    // fires inside the event loop that exec() runs.
    QTimer::singleShot(0, *poll);
}

// Each row as "key|pname|column|column…".
QStringList rows(const frmPrinterManager &cWindow)
{
    QStringList out;
    for (int i = 0; i < cWindow.lvPrinters->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = cWindow.lvPrinters->topLevelItem(i);
        QStringList cells{row->data(0, frmPrinterManager::KeyRole).toString(), row->data(0, frmPrinterManager::TagRole).toString()};
        // Takes the tree's own column count, so a row without the description column comes out one
        // cell shorter.
        for (int c = 0; c < cWindow.lvPrinters->columnCount(); ++c)
            cells << row->text(c);
        out << cells.join(u'|');
    }
    return out;
}

QString grabFolder()
{
    // The pictures go to the folder named by the environment variable, or to the temporary folder
    // when it is not set.
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

// Covers the reading rules in two printers: a value given as element text, a name padded with
// spaces in another letter case, options that have no column (tray, paper), "Report" beside
// "report", an empty value, and a printer with no pname. The root is "list", so the written
// "printers" also shows that the document is built anew.
const QString kList = QStringLiteral(
    "<list>"
    "<printer><option name='pname'>rpt.income</option><option name='report' value='收入统计'/>"
    "<option name='name' value=' office-laser '/><option name='description' value='财务专用'/>"
    "<option name='tray' value='2'/></printer>"
    "<printer><option name='Report' value='大写的名称'/><option name='report' value=''/><option name='paper' value='A4'/></printer>"
    "</list>");

} // namespace

// Loads the same list with and without the description column, checks the cells, then presses OK
// and compares the whole written text, which fixes the order of the options as well.
TEST(PrinterList, ReadsAndWritesEveryOptionWithDescriptionsShownOrNot)
{
    struct Case
    {
        const char *name;
        bool supportDesc;
        QStringList rows;
        const char *written;
    };
    // The second printer reads as "K2|| | | ": nothing between the first two bars for the missing
    // pname, then one space for each of the three empty cells.
    const Case cases[] = {
        {"descriptions shown", true,
         {QStringLiteral("K1|rpt.income|收入统计| office-laser |财务专用"), QStringLiteral("K2|| | | ")},
         "<printers><printer><option name=\"pname\" value=\"rpt.income\"/><option name=\"report\" value=\"收入统计\"/>"
         "<option name=\"name\" value=\" office-laser \"/><option name=\"description\" value=\"财务专用\"/>"
         "<option name=\"tray\" value=\"2\"/></printer>"
         "<printer><option name=\"pname\" value=\"\"/><option name=\"report\" value=\" \"/><option name=\"name\" value=\" \"/>"
         "<option name=\"description\" value=\" \"/><option name=\"Report\" value=\"大写的名称\"/>"
         "<option name=\"paper\" value=\"A4\"/></printer></printers>"},
        // Hidden descriptions are kept as read and written back after the shown columns.
        {"descriptions hidden", false,
         {QStringLiteral("K1|rpt.income|收入统计| office-laser "), QStringLiteral("K2|| | ")},
         "<printers><printer><option name=\"pname\" value=\"rpt.income\"/><option name=\"report\" value=\"收入统计\"/>"
         "<option name=\"name\" value=\" office-laser \"/><option name=\"description\" value=\"财务专用\"/>"
         "<option name=\"tray\" value=\"2\"/></printer>"
         "<printer><option name=\"pname\" value=\"\"/><option name=\"report\" value=\" \"/><option name=\"name\" value=\" \"/>"
         "<option name=\"Report\" value=\"大写的名称\"/><option name=\"paper\" value=\"A4\"/></printer></printers>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmPrinterManager window;
        // Comes before SetPrinterList because the load sorts options by the columns present.
        window.SetOption(c.supportDesc);
        ASSERT_TRUE(window.SetPrinterList(kList)) << window.GetLastError().toStdString();
        EXPECT_EQ(rows(window), c.rows);
        // Before OK the window still returns the text it was given, root "list" included.
        EXPECT_EQ(window.GetPrinterList(), kList);
        EXPECT_TRUE(window.cmdProperties->isEnabled());
        window.show();
        window.cmdOK->click();
        EXPECT_TRUE(window.InputOK());
        EXPECT_EQ(window.GetPrinterList(), QString::fromUtf8(c.written));
    }
}

// Takes one row through choosing, cancelling and clearing; each step starts from the cells the
// previous one left.
TEST(PrinterList, TheRowDialogPicksThePrinterInAnyLetterCaseAndWritesItBack)
{
    FakePrinters printers(kTwoPrinters);
    MessageRecorder messages;
    frmPrinterManager window;
    window.SetOption(true);
    ASSERT_TRUE(window.SetPrinterList(kList));
    window.show();

    // The row's " office-laser " selects "Office-Laser"; the user picks the other printer.
    QString caption;
    // No valid index, so the check below fails if the answer never ran.
    int shownIndex = -1;
    QStringList entries;
    // Capturing locals by reference works because click() does not return until the dialog has
    // closed.
    answerNextDialog<frmPrinter>([&](frmPrinter &dialog) {
        caption = dialog.windowTitle();
        shownIndex = dialog.icPrinter->currentIndex();
        for (int i = 0; i < dialog.icPrinter->count(); ++i)
            entries << dialog.icPrinter->itemText(i);
        EXPECT_EQ(dialog.txtDesc->text(), QStringLiteral("财务专用"));
        dialog.grab().save(QDir(grabFolder()).filePath(QStringLiteral("frmPrinter.png")));
        dialog.icPrinter->setCurrentIndex(1);
        dialog.txtDesc->clear();
        dialog.cmdOK->click();
    });
    window.cmdProperties->click();
    EXPECT_EQ(caption, QStringLiteral("指定打印机 - 收入统计"));
    EXPECT_EQ(shownIndex, 0);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Office-Laser @ 二楼激光打印机 [HP LaserJet]"),
                                    QStringLiteral("Front-Desk @ 前台 [Brother HL]")}));
    // The cell takes the device name alone, not the long entry text, and the emptied description
    // becomes one space.
    EXPECT_EQ(rows(window).front(), QStringLiteral("K1|rpt.income|收入统计|Front-Desk| "));

    // Cancelled: nothing changes.
    answerNextDialog<frmPrinter>([](frmPrinter &dialog) { dialog.cmdCancel->click(); });
    window.cmdProperties->click();
    EXPECT_EQ(rows(window).front(), QStringLiteral("K1|rpt.income|收入统计|Front-Desk| "));

    // Clear asks first: No keeps the row, Yes blanks all but the report.
    messages.answer = pelk::MessageAnswer::No;
    window.cmdClear->click();
    EXPECT_EQ(rows(window).front(), QStringLiteral("K1|rpt.income|收入统计|Front-Desk| "));
    messages.answer = pelk::MessageAnswer::Yes;
    window.cmdClear->click();
    // The pname and the report's name survive; the printer and the description become blanks.
    EXPECT_EQ(rows(window).front(), QStringLiteral("K1|rpt.income|收入统计| | "));
    // One question for each press of Clear, and no message from the two row dialogs before them.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Are you sure you want to clear settings for this printer?"));
    window.grab().save(QDir(grabFolder()).filePath(QStringLiteral("frmPrinterManager.png")));
}

TEST(PrinterList, WithoutPrintersTheRowDialogRefusesOK)
{
    FakePrinters none({});
    MessageRecorder messages;
    frmPrinter dialog;
    dialog.SetOption(false);
    // The dialog is not shown yet, so isVisible() would be false for any child; isVisibleTo()
    // tells whether the box would show with its parent.
    EXPECT_FALSE(dialog.txtDesc->isVisibleTo(&dialog));
    dialog.SetData(QStringLiteral("K1"), QStringLiteral("Office-Laser"));
    dialog.show();
    dialog.cmdOK->click();
    EXPECT_FALSE(dialog.InputOK());
    // The refusal leaves the dialog open so that the user can still cancel.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("You must choose a system printer from list.")});
}

// Runs the window through PrintUtility, first cancelled and then with a list cut off in the
// middle, and last tries the window alone with an empty text.
TEST(PrinterList, AListThatDoesNotLoadOpensEmptyAfterItsError)
{
    MessageRecorder messages;
    prs::PrintUtility utility;
    QString edited = QStringLiteral("untouched");
    // Cancelled: false, the answer untouched.
    answerNextDialog<frmPrinterManager>([](frmPrinterManager &window) { window.cmdCancel->click(); });
    EXPECT_FALSE(utility.PrinterListSetup(kList, edited));
    EXPECT_EQ(edited, QStringLiteral("untouched"));
    EXPECT_TRUE(messages.texts().isEmpty());

    // Both start at values the checks below reject, so an answer that never ran cannot pass.
    int rowsShown = -1;
    bool buttons = true;
    answerNextDialog<frmPrinterManager>([&](frmPrinterManager &window) {
        rowsShown = window.lvPrinters->topLevelItemCount();
        buttons = window.cmdProperties->isEnabled() || window.cmdClear->isEnabled();
        window.cmdOK->click();
    });
    // The load error does not end the call: the window opens empty, and OK on it returns true with
    // a list that has no printers.
    EXPECT_TRUE(utility.PrinterListSetup(QStringLiteral("<printers><printer>"), edited));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("QcPrnMgr: Failed to load printer list.")});
    EXPECT_EQ(rowsShown, 0);
    EXPECT_FALSE(buttons);
    EXPECT_EQ(edited, QStringLiteral("<printers/>"));
    // The failure was told by the window's message; the utility's own error text stays empty.
    EXPECT_EQ(utility.GetLastError(), QString());

    // An empty list: no message, no rows.
    frmPrinterManager window;
    // Empty text is turned away before loading, so the message count stays at the one from the
    // broken list.
    EXPECT_FALSE(window.SetPrinterList(QString()));
    EXPECT_EQ(window.lvPrinters->topLevelItemCount(), 0);
    EXPECT_EQ(messages.texts().size(), 1);
}
