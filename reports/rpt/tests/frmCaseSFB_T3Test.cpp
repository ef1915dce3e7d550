// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics table's dialog under the offscreen platform: its values in the controls, the money
// boxes and the live closing balance, the employee pickers, the checks on OK, the skin's icons, and
// the module's dialog step with its answer.
#include "CAseSFB_T3.h"
#include "frmCaseSFB_T3.h"

#include "IPelkSkin.h"
#include "InputTestHost.h"
#include "MessageRecorder.h"
#include "PcuDataCtrlHelper.h"
#include "PdsLookupDataMgr.h"
#include "PucDateInput.h"
#include "ReportTestSupport.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both identifiers must match the emp_guid values in the list below, because the tests find the
// pickers' entries by them.
const QString kEmp = QStringLiteral("{0F000000-0000-0000-0000-0000000000E1}");
const QString kOther = QStringLiteral("{0F000000-0000-0000-0000-0000000000E2}");

// Row 0 gives the column types, and the employees follow. The record key _guid_ differs on purpose
// from emp_guid, so a picker that used the wrong column as its identifier would fail the tests.
const char *const kEmpList = R"(<data>
    <row index="0"><col name="_guid_" value="text"/><col name="emp_guid" value="text"/><col name="emp_id" value="text"/><col name="emp_name" value="text"/></row>
    <row index="1"><col name="_guid_" value="{K1}"/><col name="emp_guid" value="{0F000000-0000-0000-0000-0000000000E1}"/><col name="emp_id" value="E1"/><col name="emp_name" value="张明"/></row>
    <row index="2"><col name="_guid_" value="{K2}"/><col name="emp_guid" value="{0F000000-0000-0000-0000-0000000000E2}"/><col name="emp_id" value="E2"/><col name="emp_name" value="李华"/></row>
</data>)";

// A square of one colour as both buttons' icons.
class IconSkin final : public IPelkSkin
{
public:
    // Keeps the icon names in the order in which they were asked for.
    QStringList asked;
    void RaiseLastError() override {}
    QString GetLastError() override { return {}; }
    QString SkinID() const override { return QStringLiteral("test"); }
    QString SkinName() const override { return QStringLiteral("test"); }
    QString SkinDesc() const override { return {}; }
    QString SkinVersion() const override { return {}; }
    QString SkinDataFolder() const override { return {}; }
    QString GetDataFileFullName(const QString &) const override { return {}; }
    QString SkinInfo(const QString &) const override { return {}; }
    // An easily recognised value that must reappear as the button's MaskColor property.
    qint32 SmallIconMaskColor() const override { return 0xFF00FF; }
    qint32 LargeIconMaskColor() const override { return 0; }
    QIcon GetSmallIcon(const QString &sIconID, const QString &) override
    {
        asked << sIconID;
        QPixmap pixmap(16, 16);
        // The icon for OK is green and any other red, so one pixel is enough to tell whether each
        // button got its own icon.
        pixmap.fill(sIconID == u"btn.ok" ? Qt::green : Qt::red);
        return QIcon(pixmap);
    }
    QIcon GetLargeIcon(const QString &, const QString &) override { return {}; }
    bool GetOptionSectionXml(const QString &, QString &) override { return false; }
    bool GetOptionGroupXml(const QString &, const QString &, QString &) override { return false; }
    bool GetOption(const QString &, const QString &, const QString &, QString &) override { return false; }
    void SetSkinChangeListener(SkinChangeListener *) override {}
};

// The firm's name, the employee list and the current employee; counts skin registrations.
class DialogHost : public InputTestHost
{
public:
    // Declared before the lookup manager and so destroyed after it, which keeps the cached files
    // in place as long as the manager exists.
    QTemporaryDir folder;
    PdsLookupDataMgr lookup;
    // Set to false by a test to act as a host that has no employee list.
    bool withLookup = true;
    // Registrations less unregistrations: 1 while one dialog is loaded, and 0 again once every
    // dialog has signed off.
    qint32 skinClients = 0;

    // The employee list as the lookup cache keeps it on disk.
    DialogHost()
    {
        // The cache has two parts: this file with the employees, and lookup.inf, which maps the
        // name nl.emplist to it. The file name therefore has to be the same in both.
        const QString list = QStringLiteral("{0F000000-0000-0000-0000-00000000F11E}.lkd");
        QFile data(folder.filePath(list));
        if (data.open(QIODevice::WriteOnly))
            data.write(kEmpList);
        // Closed before the manager reads it, so the buffered text is really on disk.
        data.close();
        QFile info(folder.filePath(QStringLiteral("lookup.inf")));
        if (info.open(QIODevice::WriteOnly))
            info.write(QStringLiteral("<list><item name=\"nl.emplist\" value=\"%1\" extra=\"2030-01-01 00:00:00\"/></list>")
                           .arg(list)
                           .toUtf8());
        info.close();
        // The folder is set before the index is loaded, because the index names the data file
        // without a path. The slash is added since QTemporaryDir gives its path without one.
        lookup.SetLookupDataFolder(folder.path() + u'/');
        lookup.LoadCachedData(info.fileName(), false);
    }
    // The dialog preselects this employee as the one who fills in the form.
    QString GetCurrentEmpGUID() override { return kEmp; }
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override
    {
        // Without a list the pointer is set to null as well, so a caller that looks at either the
        // pointer or the return value sees that there is none.
        if (eObjID == HOID_LOOKUPDATAMGR) {
            cObj = withLookup ? &lookup : nullptr;
            return withLookup;
        }
        return InputTestHost::QueryObject(eObjID, cObj);
    }
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        if (sDataSpecifier.compare(QStringLiteral("@customerdata"), Qt::CaseInsensitive) != 0)
            return InputTestHost::QueryData(sDataSpecifier, sResult);
        // The dialog takes the firm's name from display_name.
        sResult = QStringLiteral("<row><col name='display_name' value='鹭汀律师事务所'/></row>");
        return true;
    }
    bool RegisterSkinClient(QObject *) override
    {
        ++skinClients;
        return true;
    }
    bool UnRegisterSkinClient(QObject *) override
    {
        --skinClients;
        return true;
    }
};

// Turns a picker's selection back into an employee's identifier. The combo box stores a key and
// not the bare identifier, so the key is converted first. No selection gives an empty string,
// which differs from "blank", the identifier of the entry kept empty on purpose.
QString selectedGUID(const QComboBox *picker)
{
    return picker->currentIndex() < 0
               ? QString()
               : PcuDataCtrlHelper::GetIDStringFromKey(picker->currentData(PcuDataCtrlHelper::KeyRole).toString());
}

// Types as a user would. Key presses pass through the box's input checks and raise its edit
// signals, so refused characters really are dropped. The focus set first lets the box format its
// number when it is left later.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    // Deletes the selected old text. It is needed when the new text is empty, as then no further
    // key would clear the box.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

class SfbT3Dialog : public ::testing::Test
{
protected:
    // Brings the dialog up in its required order: host first, then the options, then Load, which
    // fills the controls with the host's data. The form is not shown here; tests that need the
    // keyboard focus show it themselves.
    std::unique_ptr<frmCaseSFB_T3> Open(bool withHost = true)
    {
        auto form = std::make_unique<frmCaseSFB_T3>();
        if (withHost)
            form->SetHostObj(&host);
        form->SetOption(QString());
        form->Load();
        return form;
    }

    // Belongs to the fixture and so outlives the dialogs, which are local to the tests and hold a
    // pointer to it.
    DialogHost host;
};

} // namespace

TEST_F(SfbT3Dialog, OpensOnThisYearWithTheUserAsFillerAndTheFirmsName)
{
    QString list;
    // Checks the cached list before the dialog uses it, so a fault in the cache files isn't taken
    // for one in the pickers.
    ASSERT_TRUE(host.lookup.GetLookupDataXml(QStringLiteral("nl.emplist"), list)) << host.lookup.GetLastError().toStdString();
    auto f = Open();
    ASSERT_TRUE(ShowActive(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("律师业务统计表"));
    EXPECT_EQ(host.skinClients, 1);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(f->dtpYear->date().year(), today.year());
    EXPECT_EQ(f->dtpYear->displayFormat(), QStringLiteral("yyyy"));
    // The same rule as in the parameters' Reset: up to June the first half is chosen, from July on
    // the whole year.
    EXPECT_EQ((today.month() <= 6 ? f->opt1HY : f->optWholeYear)->isChecked(), true);
    EXPECT_EQ(f->txtCompany->text(), QStringLiteral("鹭汀律师事务所"));
    // "（保留空白）" first, then the list; the filler is the user, the checker left blank.
    ASSERT_EQ(f->icFillEmp->count(), 3);
    EXPECT_EQ(f->icFillEmp->itemText(0), QStringLiteral("（保留空白）"));
    EXPECT_EQ(selectedGUID(f->icFillEmp), kEmp);
    EXPECT_EQ(selectedGUID(f->icCheckEmp), QStringLiteral("blank"));
    EXPECT_EQ(f->icCheckEmp->currentText(), QStringLiteral("（保留空白）"));
    EXPECT_TRUE(f->dtpFillDate->HasDate());
    EXPECT_EQ(f->dtpFillDate->Date(), today);
    EXPECT_TRUE(f->txtBalance->isReadOnly());
    // The closing balance is calculated, so Tab passes it by, but a click can still focus it to
    // copy the number.
    EXPECT_EQ(f->txtBalance->focusPolicy(), Qt::ClickFocus);
    // Figures that are not set show as empty boxes, not as 0 or a negative number.
    for (QLineEdit *box : {f->txtStartBalance, f->txtIncome, f->txtOutgo, f->txtBalance, f->txtAnswerQ})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();

    const QString png = QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("frmCaseSFB_T3.png"));
    typeInto(f->txtStartBalance, QStringLiteral("100"));
    typeInto(f->txtIncome, QStringLiteral("1234.5"));
    typeInto(f->txtOutgo, QStringLiteral("30"));
    // Moves the focus away from the expenses, so the saved picture shows each typed box in its
    // final format.
    f->txtAnswerQ->setFocus();
    EXPECT_TRUE(f->grab().save(png));
    EXPECT_FALSE(QImage(png).isNull());
    // Unload gives up the skin registration, which the count of 0 below confirms while the form
    // object still exists.
    f->Unload();
    EXPECT_EQ(host.skinClients, 0);

    // Without a host: no firm name, empty pickers, nobody as filler.
    auto bare = Open(false);
    // The dialog must open without a host as well, with empty controls and no crash.
    EXPECT_EQ(bare->txtCompany->text(), QString());
    EXPECT_EQ(bare->icFillEmp->count(), 0);
    // Without the employee list the pickers stay empty too.
    host.withLookup = false;
    auto noList = Open();
    EXPECT_EQ(noList->icCheckEmp->count(), 0);
    // An empty picker has no selection at all, as even the entry for keeping the field blank is
    // missing.
    EXPECT_EQ(noList->icCheckEmp->currentIndex(), -1);
}

// The balance is recalculated with every key, while the grouping of a typed number waits until its
// box loses the focus. The test needs an active window, since focus changes don't reach the boxes
// otherwise.
TEST_F(SfbT3Dialog, TheMoneyBoxesFormatAndTheClosingBalanceFollows)
{
    auto f = Open();
    ASSERT_TRUE(ShowActive(f.get()));
    const struct
    {
        const char *name;
        QString start, income, outgo;
        // All three boxes must be filled: 100 + 50 - 30 = 120, but one empty box leaves the
        // balance empty. A shortfall is shown as 0, as with 10 + 5 - 30 = -15. The last row shows
        // four decimals kept along with the grouping: 0.5 + 1234.5 - 0.0001 = 1,234.9999.
        QString balance;
    } rows[] = {
        {"all three", QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("30"), QStringLiteral("120")},
        {"one empty", QStringLiteral("100"), QString(), QStringLiteral("30"), QString()},
        {"more expenses than money", QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("0")},
        {"decimals", QStringLiteral("0.5"), QStringLiteral("1234.5"), QStringLiteral("0.0001"), QStringLiteral("1,234.9999")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        typeInto(f->txtStartBalance, row.start);
        typeInto(f->txtIncome, row.income);
        typeInto(f->txtOutgo, row.outgo);
        // Read while the expenses box still has the focus, which proves that the balance doesn't
        // wait for the box to be left.
        EXPECT_EQ(f->txtBalance->text(), row.balance);
    }

    // Leaving a box writes its number in the box's format.
    const struct
    {
        const char *name;
        QLineEdit *box;
        QString typed;
        // A refused key is dropped and nothing else changes. So 1.23456 ends as 1.2345, cut and
        // not rounded to 1.2346, and 12.5 in the count box becomes 125 because the point is
        // ignored.
        QString shown;
    } typed[] = {
        {"grouped", f->txtIncome, QStringLiteral("1234.5"), QStringLiteral("1,234.5")},
        {"a trailing point", f->txtIncome, QStringLiteral("1234."), QStringLiteral("1,234")},
        {"a leading point", f->txtIncome, QStringLiteral(".5"), QStringLiteral("0.5")},
        {"a fifth decimal refused", f->txtIncome, QStringLiteral("1.23456"), QStringLiteral("1.2345")},
        {"no point in the count", f->txtAnswerQ, QStringLiteral("12.5"), QStringLiteral("125")},
        {"letters refused", f->txtAnswerQ, QStringLiteral("7x"), QStringLiteral("7")},
    };
    for (const auto &row : typed) {
        SCOPED_TRACE(row.name);
        typeInto(row.box, row.typed);
        // Any other control would do; leaving the box is what makes it rewrite its number.
        f->txtCompany->setFocus();
        EXPECT_EQ(row.box->text(), row.shown);
    }
    // Enter moves on as Tab does.
    f->txtOutgo->setFocus();
    QTest::keyClick(f->txtOutgo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->txtAnswerQ);
}

// OK checks the entries before it closes. A wrong one gives a single error box, keeps the dialog
// open and puts the focus on the control to correct. InputOK turns true when all checks have
// passed.
TEST_F(SfbT3Dialog, OkChecksTheYearAndFillDateAndAnswersTheValues)
{
    auto f = Open();
    ASSERT_TRUE(ShowActive(f.get()));
    MessageRecorder messages;
    const struct
    {
        const char *name;
        // Each row has one wrong value beside a good one, so the message can be traced to a single
        // check. The chosen dates lie just outside the accepted range: the year 1899 and the last
        // day of 1979.
        QDate year;
        std::optional<QDate> fillDate; // nullopt: none
        QString message;
        QWidget *focused;
    } rows[] = {
        {"year 1899", QDate(1899, 1, 1), QDate(2020, 1, 1), QStringLiteral("请输入正确的统计年度。"), f->dtpYear},
        {"fill date 1979-12-31", QDate(2008, 1, 1), QDate(1979, 12, 31), QStringLiteral("请输入正确的填表日期。"),
         f->dtpFillDate},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        messages.shown.clear();
        // A date edit holds its date within its limits, so the minimum is lowered first. Otherwise
        // the control itself would stop 1899 and the check on OK would not be reached.
        f->dtpYear->setMinimumDate(QDate(1800, 1, 1));
        f->dtpYear->setDate(row.year);
        f->dtpFillDate->DateEdit()->setMinimumDate(QDate(1900, 1, 1));
        f->dtpFillDate->SetHasDate(true);
        // The optional is read without a test, so every row of this table has to carry a date.
        f->dtpFillDate->SetDate(*row.fillDate);
        f->cmdOK->click();
        EXPECT_EQ(messages.texts(), QStringList{row.message});
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->InputOK());
        // The fill date is a control made of several widgets, and the focus may lie in one of its
        // children instead of on the control itself.
        EXPECT_TRUE(row.focused->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == row.focused);
    }

    // A fill date with no value passes; the blank entry writes "blank" and no name; empty money boxes
    // write no figure.
    messages.shown.clear();
    f->dtpYear->setDate(QDate(2008, 1, 1));
    f->opt2HY->setChecked(true);
    // Switches the date off without clearing the control, so the answer must leave out fill_date
    // altogether.
    f->dtpFillDate->SetHasDate(false);
    f->icFillEmp->setCurrentIndex(0);
    // The entry is found by its key and not by its text, so the converted identifier is searched
    // under the same role that the picker fills.
    f->icCheckEmp->setCurrentIndex(f->icCheckEmp->findData(PcuDataCtrlHelper::GenerateKeyFromIDString(kOther),
                                                           PcuDataCtrlHelper::KeyRole));
    typeInto(f->txtAnswerQ, QStringLiteral("42"));
    // The spaces at both ends are there to be trimmed: the expected text below has the bare name.
    f->txtCompany->setText(QStringLiteral("  鹭汀律师事务所  "));
    f->cmdOK->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(f->InputOK());
    EXPECT_FALSE(f->isVisible());
    QString xml;
    // The values can still be read after the dialog has closed, which is when a caller needs them.
    ASSERT_TRUE(f->GetData(xml));
    // The checker's name comes from the chosen entry of the picker. The blank entry gives the
    // identifier "blank" with an empty name, so its visible caption must not get into the report.
    EXPECT_EQ(xml, QStringLiteral("<row><col name=\"year\" value=\"2008\"/><col name=\"year_mode\" value=\"2\"/>"
                                  "<col name=\"answer_q\" value=\"42\"/><col name=\"fill_emp_guid\" value=\"blank\"/>"
                                  "<col name=\"fill_emp_name\" value=\"\"/><col name=\"check_emp_guid\" value=\"") +
                       kOther +
                       QStringLiteral("\"/><col name=\"check_emp_name\" value=\"李华\"/>"
                                      "<col name=\"company_name\" value=\"鹭汀律师事务所\"/></row>"));

    // Cancel answers no input.
    auto g = Open();
    ASSERT_TRUE(ShowActive(g.get()));
    g->cmdCancel->click();
    EXPECT_FALSE(g->InputOK());
    EXPECT_FALSE(g->isVisible());
}

TEST_F(SfbT3Dialog, SetDataShowsTheGivenValuesAndKeepsTheOthers)
{
    // The form is not shown in this test: SetData has to work on a loaded dialog before it
    // appears.
    auto f = Open();
    MessageRecorder messages;
    ASSERT_TRUE(f->SetData(QStringLiteral("<row><col name='start_balance' value='10'/><col name='income' value='5'/>"
                                          "<col name='outgo' value='3'/><col name='fill_date' value='2009-01-05'/>"
                                          "<col name='check_emp_guid' value='%1'/></row>")
                               .arg(kOther)));
    EXPECT_EQ(f->txtStartBalance->text(), QStringLiteral("10"));
    // Calculated from the values set, 10 + 5 - 3 = 12, without a key being pressed.
    EXPECT_EQ(f->txtBalance->text(), QStringLiteral("12"));
    EXPECT_EQ(f->dtpFillDate->Date(), QDate(2009, 1, 5));
    EXPECT_EQ(selectedGUID(f->icCheckEmp), kOther);
    ASSERT_TRUE(f->SetData(QStringLiteral("<row><col name='year' value='2007'/><col name='year_mode' value='2'/></row>")));
    EXPECT_EQ(f->dtpYear->date().year(), 2007);
    EXPECT_TRUE(f->opt2HY->isChecked());
    // The second text names just the year and mode, so the income of the first one remains, and so
    // does the filler chosen when the dialog opened.
    EXPECT_EQ(f->txtIncome->text(), QStringLiteral("5"));
    EXPECT_EQ(selectedGUID(f->icFillEmp), kEmp);
    // An employee not in the list: no selection.
    ASSERT_TRUE(f->SetData(QStringLiteral("<row><col name='fill_emp_guid' value='{GONE}'/></row>")));
    // An unknown identifier clears the selection. Falling back to the previous employee or to the
    // blank entry would put a choice into the report that nobody made.
    EXPECT_EQ(f->icFillEmp->currentIndex(), -1);
    EXPECT_TRUE(messages.shown.empty());
    // A text that does not read: an error box, nothing changed.
    EXPECT_FALSE(f->SetData(QStringLiteral("<row")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Failed to load items Xml.")});
    EXPECT_EQ(f->dtpYear->date().year(), 2007);
}

TEST_F(SfbT3Dialog, TheSkinGivesTheButtonsTheirIconsAndMaskColour)
{
    auto f = Open();
    IconSkin skin;
    // A null skin is a valid argument and leaves the buttons without icons. It comes first, so the
    // icons seen later must be from the skin set after it.
    f->SetSkin(nullptr);
    EXPECT_TRUE(f->cmdOK->icon().isNull());
    f->SetSkin(&skin);
    EXPECT_EQ(skin.asked, (QStringList{QStringLiteral("btn.ok"), QStringLiteral("btn.cancel")}));
    ASSERT_FALSE(f->cmdOK->icon().isNull());
    // The middle of the 16 by 16 square is compared, well away from its edges.
    EXPECT_EQ(f->cmdOK->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::green));
    EXPECT_EQ(f->cmdCancel->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(f->cmdOK->property("MaskColor").toInt(), 0xFF00FF);
}

TEST_F(SfbT3Dialog, TheModuleAsksThroughTheDialogAndKeepsTheParametersOnCancel)
{
    CAseSFB_T3 module;
    module.SetHostObject(&host);
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        // Queued before the dialog opens, because GetReportParamUI does not return until it is
        // closed. The timer fires inside the dialog's own event loop and presses the button there;
        // started any later, it would not run and the test would hang.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<frmCaseSFB_T3 *>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                // Checked before the click, and proves that the year of the parameters has reached
                // the control.
                EXPECT_EQ(dialog->dtpYear->date().year(), 2007);
                (confirm ? dialog->cmdOK : dialog->cmdCancel)->click();
            }
        });
        QString params = QStringLiteral("<row><col name='year' value='2007'/><col name='year_mode' value='3'/></row>");
        const QString given = params;
        bool canceled = !confirm;
        // A cancelled dialog is a success as far as the return value goes. The caller learns of it
        // from the second argument and finds its parameters unchanged.
        ASSERT_TRUE(module.GetReportParamUI(params, canceled)) << module.GetLastError().toStdString();
        EXPECT_EQ(canceled, !confirm);
        if (!confirm) {
            EXPECT_EQ(params, given);
            continue;
        }
        // After OK the text is written anew from the controls, so it begins with the year and mode
        // in double quotes, unlike the text passed in.
        EXPECT_TRUE(params.startsWith(QStringLiteral("<row><col name=\"year\" value=\"2007\"/><col name=\"year_mode\" value=\"3\"/>")))
            << params.toStdString();
        // No employee was given, so the filler is the current user, whom the dialog chose while
        // loading.
        EXPECT_TRUE(params.contains(QStringLiteral("<col name=\"fill_emp_name\" value=\"张明\"/>"))) << params.toStdString();
    }
    // Both dialogs have signed off from the skin, after Cancel as well as after OK, so the host
    // keeps no pointer to a form that is gone.
    EXPECT_EQ(host.skinClients, 0);
}
