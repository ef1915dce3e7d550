// SPDX-License-Identifier: GPL-3.0-or-later
// Employees on a seeded firm database, both backends, through a host's real engine and the installed
// definitions: the save in one transaction, the dated rates, the kept employee type and empty joining
// date, the checks, the delete refused for an employee with a user, and the employee dialog in its
// modes with its number fields.
#include "MgmtEmpRules.h"
#include "MgmtItemTexts.h"
#include "MgmtLib.h"
#include "clsMgmtEmpHelper.h"

#include "HostDataDbFixture.h"
#include "ModalDriver.h"
#include "NoticeRecording.h"

#include "DataChangeListener.h"
#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PdaeTransactionCall.h"
#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"
#include "PucDateInput.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the employee helper, its dialog and the library commands against real tables. A save goes
// either straight through the helper with a row from EmpRow, or through the dialog, where a
// ModalDriver callback works the controls while AddItemUI or EditItemUI is still running. The
// outcome is then compared in three places: the row handed back, the tables read over the
// fixture's connection, and the change notices collected by the listener. MessageRecorder stands
// in for the user at message boxes and keeps what was shown.
const QString kDept = QStringLiteral("{D0000000-0000-0000-0000-0000000000D1}");
const QString kDept2 = QStringLiteral("{D0000000-0000-0000-0000-0000000000D2}");
const QString kPerson1 = QStringLiteral("{C0000000-0000-0000-0000-0000000000C1}");
const QString kPerson2 = QStringLiteral("{C0000000-0000-0000-0000-0000000000C2}");
const QString kPerson3 = QStringLiteral("{C0000000-0000-0000-0000-0000000000C3}");
// SetUp does not insert this employee; the tests that need it add it themselves, by a save or by
// SQL. kOther, in contrast, is there from the start.
const QString kStored = QStringLiteral("{E0000000-0000-0000-0000-0000000000E1}");
const QString kOther = QStringLiteral("{E0000000-0000-0000-0000-0000000000E2}");

QString ColOf(const QString &sRowXml, const char *name)
{
    // Going through the parser makes the checks independent of the order and the quoting of the
    // columns in the XML.
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(QLatin1String(name));
}

// A full employee row as the dialog writes it, with the columns given replaced.
QString EmpRow(const QString &sGuid, std::initializer_list<std::pair<const char *, QString>> cChanges = {})
{
    PcuGeneralItems row;
    // The values are in the form the dialog writes: the commission as a fraction, 0.15 for 15 %,
    // the hourly rate with two decimals, dates in ISO form. With kDept and kPerson1 the row refers
    // to records SetUp has inserted.
    const std::pair<const char *, QString> base[] = {
        {"_guid_", sGuid},          {"contact_guid", kPerson1}, {"emp_name", QStringLiteral("赵律师")},
        {"emp_id", QStringLiteral("E10")}, {"emp_initials", QStringLiteral("ZLS")}, {"nick_name", QString()},
        {"emp_type", QStringLiteral("2")}, {"dept_guid", kDept},   {"job_title", QStringLiteral("律师")},
        {"enter_date", QStringLiteral("2024-03-01")}, {"good_at", QString()},
        {"commission_rate", QStringLiteral("0.15")}, {"hour_rate", QStringLiteral("800.00")}, {"remark", QString()}};
    for (const auto &[name, value] : base)
        row.Add(QLatin1String(name), value);
    // Applied after the base values, so a change wins: {"emp_id", "E11"} turns E10 into E11 and
    // leaves the other columns alone.
    for (const auto &[name, value] : cChanges)
        row.SetItemValueByName(QLatin1String(name), value);
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

template <class T>
T *Ctl(QWidget *d, const char *name)
{
    // The callers use the result without a null check, so T and the name must both fit the control
    // in the dialog.
    return FindControl<T>(d, name);
}

void Type(QWidget *d, const char *box, const QString &text)
{
    // Replaces the whole text at once and sends no key events. A test about what happens during
    // typing has to use QTest::keyClicks instead.
    Ctl<QLineEdit>(d, box)->setText(text);
}

void Click(QWidget *d, const char *button)
{
    Ctl<QPushButton>(d, button)->click();
}

void Choose(QWidget *d, const char *combo, const QString &sKey)
{
    PcuDataCtrlHelper helper;
    // A fatal assertion returns only from the function it stands in, so after a missing key the
    // test goes on and fails, but with the old entry still selected. It also requires that this
    // function return void.
    ASSERT_TRUE(helper.ImageCombo_SelectItemByIDString(Ctl<QComboBox>(d, combo), sKey)) << combo;
}

void Shot(QWidget *d, const QString &sName)
{
    // Pictures are written only when the environment variable names a folder; an ordinary run
    // leaves no files behind.
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    if (!folder.isEmpty())
        d->grab().save(QDir(folder).filePath(sName + QStringLiteral(".png")));
}

// The definition of one function as the installed file has it.
QString InstalledDefinition(const QString &sName)
{
    QFile file(QStringLiteral(PELK_SOURCE_DIR "/database/funclib/emp.xml"));
    // Not an ASSERT, since that cannot be used in a function that returns a value. If the file
    // cannot be opened, the text is empty and so is the definition returned.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The name is escaped because its dot would otherwise match any character. The lazy .*? ends
    // at the first closing tag and not at the last one in the file, and the dot has to match line
    // breaks for a definition that runs over several lines.
    const QRegularExpression def(QStringLiteral("<functiondef name=\"%1\">.*?</functiondef>")
                                     .arg(QRegularExpression::escape(sName)),
                                 QRegularExpression::DotMatchesEverythingOption);
    return def.match(text).captured(0);
}

// The using-declaration makes DBGetDataItem callable from the tests, so a row can be read as the
// helper reads it without opening a dialog.
class ReadingHelper : public clsMgmtEmpHelper
{
public:
    using clsMgmtEmpHelper::DBGetDataItem;
};

class EmployeesOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base class returns only from the base's SetUp; the macro makes
        // this one stop too, before it works on a database or host that is not there.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        Execute(QStringLiteral("INSERT INTO d_dept (_guid_, dept_id, dept_name) VALUES ($1, 'D1', '诉讼部'), "
                               "($2, 'D2', '非诉部')"),
                {kDept, kDept2});
        // The three contacts differ in what they bring to the dialog. The first has name, code ZLS
        // and the title 合伙人, the second has the title 律师, and the third has no title, which shows
        // whether an earlier title is given up.
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, initials_name, job_title, "
                               "create_emp_guid, company_flag, share_level, share_content) VALUES "
                               "($1, 'P-1', '赵律师', 'ZLS', '合伙人', $4, 0, 1, 7), "
                               "($2, 'P-2', '钱律师', 'QLS', '律师', $4, 0, 1, 7), "
                               "($3, 'P-3', '孙助理', 'SZL', '', $4, 0, 1, 7)"),
                {kPerson1, kPerson2, kPerson3, kAdminEmp});
        // This employee holds the number E01, the code LH and the name 李华, which the collision
        // checks run into. No user is attached to him, so he can be deleted until a test adds one.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_initials, emp_type, "
                               "dept_guid) VALUES ($1, $2, 'E01', '李华', 'LH', 4, $3)"),
                {kOther, kPerson2, kDept});
        PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
        // The lookup files go into a folder under the fixture's own directory, and it must be set
        // before the lists are added.
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/lookup")));
        lookup->SetLookupDataFolder(dir.path() + QStringLiteral("/lookup/"));
        MgmtLib lib;
        QString lists;
        lib.GetLookupDataList(lists);
        ASSERT_TRUE(lookup->AddLookupDataList(lists)) << lookup->GetLastError().toStdString();
        // The employee list is registered beside those the library names, because later tests look
        // for the saved employees in it.
        ASSERT_TRUE(lookup->AddLookupDataList(QStringLiteral("<list><item name='nl.emplist'/></list>")))
            << lookup->GetLastError().toStdString();
        // qobject_cast gives null for a listener of another class, and the assertion ends SetUp
        // before the listener is used.
        listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMT));
        ASSERT_NE(listener, nullptr);
        // From here on each change arrives in notices as a text such as "6002 deleted {GUID}",
        // with its row in noticeRows at the same index.
        RecordNotices(listener, context, notices, noticeRows);
    }

    void TearDown() override
    {
        // A dialog that a failed test left open goes first, while the host and the database of the
        // base fixture still exist.
        DeleteTopLevelWindows(QStringLiteral("frmMgmtEmpItem"));
        HostDataOnFirmDatabase::TearDown();
    }

    std::unique_ptr<ReadingHelper> Helper()
    {
        // Every call makes a new helper with the same host and listener. Nothing a helper
        // remembers passes from one step to the next, and two of them can stand for two users.
        auto helper = std::make_unique<ReadingHelper>();
        helper->SetHostObj(host.get());
        helper->SetDataChangeListener(listener);
        return helper;
    }

    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        // First column of the first row, as text. "(none)" tells a missing row from a stored empty
        // value; the callers turn a NULL into a word of their own with COALESCE where it matters.
        return rs->atEnd() ? QStringLiteral("(none)") : rs->field(0).value().toString();
    }

    // The rate records of an employee, "from_date=rate" in date order.
    QStringList Rates(const char *table, const char *column, const QString &sEmp)
    {
        QStringList rates;
        // Table and column names cannot be bound as parameters, so they are put into the
        // statement's text; the GUID is bound. The ordering matters, since the tests compare whole
        // lists.
        for (auto rs = conn->execute(pelk::db::Statement{
                 QStringLiteral("SELECT pelk_datetext(from_date), %1 FROM %2 WHERE emp_guid = $1 ORDER BY from_date")
                     .arg(QLatin1String(column), QLatin1String(table)),
                 {sEmp}});
             !rs->atEnd(); rs->moveNext())
            rates << rs->field(0).value().toString() + u'=' +
                         MgmtEmpRules::ShortestText(rs->field(1).value().toDouble());
        return rates;
    }

    QString Save(bool bNew, const QString &sGuid, const QString &sRow)
    {
        auto helper = Helper();
        // Returns the error text, so a test expects an empty string for success and sees the
        // reason in the failure output otherwise.
        QString error;
        if (bNew)
            helper->DataToAddAction(sGuid, sRow, error);
        else
            helper->DataToUpdateAction(sGuid, sRow, error);
        return error;
    }

    static QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

    DataChangeListener *listener = nullptr;
    QObject context;
    QStringList notices;
    QStringList noticeRows;
};

} // namespace

TEST_P(EmployeesOnFirmDatabase, ASaveIsOneTransactionAndARetryUnderTheSameGuidSucceeds)
{
    // The four calls of one save, in order, with the rates in their shortest form and ISO dates.
    PdaeTransactionCall trans;
    // Looks at the transaction as it is built, without running it; the database comes in only
    // further down.
    ASSERT_TRUE(trans.Parse(clsMgmtEmpHelper::BuildSaveTransaction(true, kStored, EmpRow(kStored))));
    QStringList calls;
    // Functions are counted from 1, so the loop includes FunctionCount itself.
    for (qint32 i = 1; i <= trans.FunctionCount(); ++i)
        calls << trans.FunctionGUID(i) + u':' + trans.FunctionName(i);
    EXPECT_EQ(calls, (QStringList{"emp:emp.additem", "hourrate:emp.updatehourrate",
                                  "commissionrate:emp.updatecommissionrate", "msgrinfo:emp.updatemsgrinfo"}));

    MessageRecorder messages;
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("emp.updatecommissionrate"),
        QStringLiteral("<functiondef name='emp.updatecommissionrate'><paramdef>"
                       "<param name='empguid' type='text' value='x'/><param name='fromdate' type='datetime' value='x'/>"
                       "<param name='rate' type='double' value='x'/></paramdef><function name='public.executesql'>"
                       "<param name='sql'>INSERT INTO d_emp_commission_rate (emp_guid, from_date, commission_rate) "
                       "VALUES ('%empguid%', NULL, %rate%)</param></function></functiondef>")));
    auto helper = Helper();
    QString result;
    ModalDriver driver({[&](QDialog *d) {
        // The contact supplies the name, the code ZLS and the title 合伙人, so only the number and
        // the department remain to be entered.
        Ctl<PucContactSelector>(d, "pcsContact")->SetContactData(kPerson1);
        Type(d, "txtID", QStringLiteral("E10"));
        Choose(d, "icDept", kDept);
        Click(d, "cmdOK");
        EXPECT_TRUE(d->isVisible());
        // In a lambda a fatal assertion leaves only the lambda; the statements after AddItemUI
        // still run.
        ASSERT_EQ(messages.shown.size(), 1u);
        // Both earlier calls must be undone with the failed one. If the employee had stayed, the
        // second attempt under the same GUID and number would be refused.
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_emp WHERE emp_id = 'E10'")), QStringLiteral("0"));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_emp_hour_rate")), QStringLiteral("0"));
        EXPECT_TRUE(notices.isEmpty());
        // The definition back: the same entry goes again under its GUID.
        ReplaceFunction(QStringLiteral("emp.updatecommissionrate"),
                        InstalledDefinition(QStringLiteral("emp.updatecommissionrate")));
        Click(d, "cmdOK");
    }});
    ASSERT_TRUE(helper->AddItemUI({}, nullptr, &result)) << helper->GetLastError().toStdString();
    ASSERT_FALSE(result.isEmpty());
    const QString guid = ColOf(result, "_guid_");
    EXPECT_EQ(Value(QStringLiteral("SELECT emp_name || '|' || emp_initials || '|' || job_title || '|' || "
                                   "CAST(emp_type AS VARCHAR(8)) FROM d_emp WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("赵律师|ZLS|合伙人|2"));
    // A single notice for two attempts: the failed one sent none, and the one that succeeded
    // carries the same row the caller gets back.
    EXPECT_EQ(notices, QStringList{QStringLiteral("6002 added ") + guid});
    EXPECT_EQ(noticeRows, QStringList{result});
    // Unticked joining date: both first records from today, the nick name the employee's name.
    EXPECT_EQ(Rates("d_emp_hour_rate", "hour_rate", guid), QStringList{Today() + u"=0"});
    EXPECT_EQ(Rates("d_emp_commission_rate", "commission_rate", guid), QStringList{Today() + u"=0"});
    EXPECT_EQ(Value(QStringLiteral("SELECT nick_name FROM d_emp WHERE _guid_ = $1"), {guid}), QStringLiteral("赵律师"));
    // Still the one message of the first attempt; the second went through without any.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_P(EmployeesOnFirmDatabase, RatesAreDatedAndTheReadAnswersTheRateInForce)
{
    // A new employee's first records date from the joining date, and without one from today.
    ASSERT_EQ(Save(true, kStored, EmpRow(kStored)), QString());
    EXPECT_EQ(Rates("d_emp_hour_rate", "hour_rate", kStored), QStringList{QStringLiteral("2024-03-01=800")});
    EXPECT_EQ(Rates("d_emp_commission_rate", "commission_rate", kStored), QStringList{QStringLiteral("2024-03-01=0.15")});
    const QString undated = QStringLiteral("{E0000000-0000-0000-0000-0000000000E3}");
    // A second employee needs a number and a code of his own, since kStored already holds E10 and
    // ZLS. Only the joining date is really under test here.
    ASSERT_EQ(Save(true, undated,
                   EmpRow(undated, {{"enter_date", QString()}, {"emp_id", QStringLiteral("E11")},
                                    {"emp_initials", QStringLiteral("X")}})),
              QString());
    EXPECT_EQ(Rates("d_emp_hour_rate", "hour_rate", undated), QStringList{Today() + u"=800"});
    // Today's date is used for the rate records only; the employee's own joining date stays empty
    // and is not filled in from them.
    EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(pelk_datetext(enter_date), 'none') FROM d_emp WHERE _guid_ = $1"),
                    {undated}),
              QStringLiteral("none"));

    // An edit without a change adds nothing.
    ASSERT_EQ(Save(false, kStored, EmpRow(kStored, {{"remark", QStringLiteral("改了备注")}})), QString());
    EXPECT_EQ(Rates("d_emp_hour_rate", "hour_rate", kStored), QStringList{QStringLiteral("2024-03-01=800")});
    // A raised hourly rate adds a record from today and keeps the old one; the commission stays.
    ASSERT_EQ(Save(false, kStored, EmpRow(kStored, {{"hour_rate", QStringLiteral("1234.50")}})), QString());
    EXPECT_EQ(Rates("d_emp_hour_rate", "hour_rate", kStored),
              (QStringList{QStringLiteral("2024-03-01=800"), Today() + u"=1234.5"}));
    EXPECT_EQ(Rates("d_emp_commission_rate", "commission_rate", kStored), QStringList{QStringLiteral("2024-03-01=0.15")});
    // Changed again the same day: today's record takes it, the past stays.
    ASSERT_EQ(Save(false, kStored, EmpRow(kStored, {{"hour_rate", QStringLiteral("900.00")},
                                                    {"commission_rate", QStringLiteral("0.12345")}})),
              QString());
    EXPECT_EQ(Rates("d_emp_hour_rate", "hour_rate", kStored),
              (QStringList{QStringLiteral("2024-03-01=800"), Today() + u"=900"}));
    EXPECT_EQ(Rates("d_emp_commission_rate", "commission_rate", kStored),
              (QStringList{QStringLiteral("2024-03-01=0.15"), Today() + u"=0.12345"}));
    // The employee's own row holds the current rate as well and must follow the dated records.
    EXPECT_EQ(Value(QStringLiteral("SELECT hour_rate FROM d_emp WHERE _guid_ = $1"), {kStored}).toDouble(), 900.0);

    // The read answers the rate in force today, not one that starts later.
    Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES ($1, $2, 5000)"),
            {kStored, QDate::currentDate().addDays(10)});
    auto helper = Helper();
    const QString row = helper->DBGetDataItem(kStored);
    EXPECT_EQ(ColOf(row, "hour_rate"), QStringLiteral("900"));
    EXPECT_EQ(ColOf(row, "commission_rate"), QStringLiteral("0.12345"));
    EXPECT_EQ(ColOf(row, "enter_date"), QStringLiteral("2024-03-01"));
    // EmpRow sends an empty nick name, and the read gives the employee's name in its place.
    EXPECT_EQ(ColOf(row, "nick_name"), QStringLiteral("赵律师"));
    // Two additions and three edits. The record inserted directly by SQL passes no helper and
    // causes no notice.
    EXPECT_EQ(notices.size(), 5);
}

TEST_P(EmployeesOnFirmDatabase, TheTypeAndAnEmptyJoiningDateAreKept)
{
    MessageRecorder messages;
    // Inserted by SQL with type 4 and no joining date. The dialog starts a new employee with type
    // 2, so a save that wrote defaults for an existing one would show up here.
    Execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_initials, emp_type, "
                           "dept_guid) VALUES ($1, $2, 'E20', '孙助理', 'SZL', 4, $3)"),
            {kStored, kPerson3, kDept2});
    auto helper = Helper();
    QString result;
    ModalDriver driver({[&](QDialog *d) {
        EXPECT_FALSE(Ctl<PucDateInput>(d, "dtpEnterDate")->HasDate());
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtName")->text(), QStringLiteral("孙助理"));
        // The one change made. Type and date are not touched, so whatever is stored for them
        // afterwards comes from the dialog's own handling.
        Type(d, "txtGoodAt", QStringLiteral("知识产权"));
        Click(d, "cmdOK");
    }});
    ASSERT_TRUE(helper->EditItemUI(kStored, nullptr, &result)) << helper->GetLastError().toStdString();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ColOf(result, "emp_type"), QStringLiteral("4"));
    EXPECT_EQ(ColOf(result, "enter_date"), QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT CAST(emp_type AS VARCHAR(8)) || '|' || COALESCE(pelk_datetext(enter_date), "
                                   "'none') || '|' || good_at FROM d_emp WHERE _guid_ = $1"),
                    {kStored}),
              QStringLiteral("4|none|知识产权"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("6002 updated ") + kStored});
}

// Each type of the firm's list, chosen in the dialog, is the type stored; a new employee starts as a
// partner, also the next one after "继续添加".
TEST_P(EmployeesOnFirmDatabase, TheTypeChosenIsTheTypeStored)
{
    // The key chosen in the list and the text it must show; the key is also the value expected in
    // the table.
    struct Row
    {
        const char *type;
        const char *name;
    };
    const Row rows[] = {{"1", "管理人员"}, {"2", "合伙人"}, {"3", "律师"}, {"4", "律师助理"},
                        {"5", "秘书"},     {"6", "行政人员"}, {"7", "财务人员"}};
    int n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The counter goes into name, number and code. With a repeated one the dialog would stop
        // at a collision or ask about a namesake, and the check for no messages would fail.
        ++n;
        MessageRecorder messages;
        auto helper = Helper();
        QString result;
        QString shownAtStart;
        ModalDriver driver({[&](QDialog *d) {
            // Read before anything is entered, because choosing the type below overwrites the
            // starting value. The comparison waits until the dialog has closed.
            shownAtStart = Ctl<QComboBox>(d, "icEmpType")->currentText();
            Ctl<PucContactSelector>(d, "pcsContact")->SetContactData(kPerson1);
            Type(d, "txtName", QStringLiteral("员工%1").arg(n));
            Type(d, "txtID", QStringLiteral("T%1").arg(n));
            Type(d, "txtInitials", QStringLiteral("TY%1").arg(n));
            Choose(d, "icDept", kDept);
            Choose(d, "icEmpType", QLatin1String(row.type));
            EXPECT_EQ(Ctl<QComboBox>(d, "icEmpType")->currentText(), QString::fromUtf8(row.name));
            Click(d, "cmdOK");
        }});
        ASSERT_TRUE(helper->AddItemUI({}, nullptr, &result)) << helper->GetLastError().toStdString();
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(shownAtStart, QStringLiteral("合伙人"));
        EXPECT_EQ(ColOf(result, "emp_type"), QLatin1String(row.type));
        EXPECT_EQ(Value(QStringLiteral("SELECT CAST(emp_type AS VARCHAR(8)) FROM d_emp WHERE emp_id = $1"),
                        {QStringLiteral("T%1").arg(n)}),
                  QLatin1String(row.type));
    }
    // Edited: the stored type shows and another one chosen replaces it.
    {
        MessageRecorder messages;
        auto helper = Helper();
        QString result;
        QString shown;
        ModalDriver driver({[&](QDialog *d) {
            shown = Ctl<QComboBox>(d, "icEmpType")->currentText();
            Choose(d, "icEmpType", QStringLiteral("3"));
            Click(d, "cmdOK");
        }});
        // This employee was inserted with type 4, which the list shows as 律师助理; the save replaces
        // it with 3.
        ASSERT_TRUE(helper->EditItemUI(kOther, nullptr, &result)) << helper->GetLastError().toStdString();
        EXPECT_EQ(shown, QStringLiteral("律师助理"));
        EXPECT_EQ(Value(QStringLiteral("SELECT CAST(emp_type AS VARCHAR(8)) FROM d_emp WHERE _guid_ = $1"), {kOther}),
                  QStringLiteral("3"));
    }
    // "继续添加" stores the type chosen and starts the next employee as a partner.
    {
        MessageRecorder messages;
        auto helper = Helper();
        QString result;
        QString kept;
        ModalDriver driver({[&](QDialog *d) {
            Ctl<PucContactSelector>(d, "pcsContact")->SetContactData(kPerson3);
            Type(d, "txtID", QStringLiteral("T90"));
            Choose(d, "icDept", kDept);
            Choose(d, "icEmpType", QStringLiteral("4"));
            // This click does the saving and leaves the dialog open. The cancel that follows only
            // closes it and takes nothing back, as the stored type 4 shows.
            Click(d, "cmdAddNew");
            kept = Ctl<QComboBox>(d, "icEmpType")->currentText();
            Click(d, "cmdCancel");
        }});
        ASSERT_TRUE(helper->AddItemUI({}, nullptr, &result)) << helper->GetLastError().toStdString();
        EXPECT_EQ(kept, QStringLiteral("合伙人"));
        EXPECT_EQ(Value(QStringLiteral("SELECT CAST(emp_type AS VARCHAR(8)) FROM d_emp WHERE emp_id = 'T90'")),
                  QStringLiteral("4"));
    }
}

// A contact fills the name, code and job title the user left empty; what he typed stays, and a
// contact chosen instead replaces what the first one had put there.
TEST_P(EmployeesOnFirmDatabase, AContactFillsOnlyTheEmptyFields)
{
    MessageRecorder messages;
    auto helper = Helper();
    QString result;
    QStringList seen;
    ModalDriver driver({[&](QDialog *d) {
        // Joins the three fields a contact can fill, so that one text records the state after each
        // step.
        const auto fields = [d]() -> QString {
            return Ctl<QLineEdit>(d, "txtName")->text() + u'|' + Ctl<QLineEdit>(d, "txtInitials")->text() + u'|' +
                   Ctl<QComboBox>(d, "icJobTitle")->currentText();
        };
        auto *selector = Ctl<PucContactSelector>(d, "pcsContact");
        // Code and title are typed before any contact is chosen, so all four contacts below must
        // leave MY and 主任 as they are.
        Type(d, "txtInitials", QStringLiteral("MY"));
        Ctl<QComboBox>(d, "icJobTitle")->setEditText(QStringLiteral("主任"));
        ASSERT_TRUE(selector->SetContactData(kPerson3));
        seen << fields();
        // An emptied name is open again: the next contact fills it with 赵律师, and the one after
        // replaces that with 钱律师, since neither was typed.
        Type(d, "txtName", QString());
        ASSERT_TRUE(selector->SetContactData(kPerson1));
        seen << fields();
        ASSERT_TRUE(selector->SetContactData(kPerson2));
        seen << fields();
        // Now the name is the user's own, and choosing the first contact again no longer changes
        // it. The saved row has to agree with this last state.
        Type(d, "txtName", QStringLiteral("钱某"));
        ASSERT_TRUE(selector->SetContactData(kPerson1));
        seen << fields();
        Type(d, "txtID", QStringLiteral("E77"));
        Choose(d, "icDept", kDept);
        Click(d, "cmdOK");
    }});
    ASSERT_TRUE(helper->AddItemUI({}, nullptr, &result)) << helper->GetLastError().toStdString();
    EXPECT_EQ(seen, (QStringList{"孙助理|MY|主任", "赵律师|MY|主任", "钱律师|MY|主任", "钱某|MY|主任"}));
    EXPECT_EQ(Value(QStringLiteral("SELECT emp_name || '|' || emp_initials || '|' || job_title FROM d_emp "
                                   "WHERE emp_id = 'E77'")),
              QStringLiteral("钱某|MY|主任"));
}

TEST_P(EmployeesOnFirmDatabase, TheNumberFieldsFilterFormatAndWrite)
{
    MessageRecorder messages;
    auto helper = Helper();
    QString result;
    ModalDriver driver({[&](QDialog *d) {
        // Key presses and focus changes reach the fields only in an active window, and the
        // formatting checked below happens when a field loses the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        auto *hour = Ctl<QLineEdit>(d, "txtHourRate");
        auto *commission = Ctl<QLineEdit>(d, "txtCommissionRate");
        EXPECT_EQ(hour->text(), QStringLiteral("0.00"));
        EXPECT_EQ(commission->text(), QStringLiteral("0.00"));
        // A third digit before the point is swallowed.
        commission->setFocus();
        commission->selectAll();
        // The first two digits are accepted and the third is dropped, so 100 becomes 10. setText
        // would not show this, as it sends no keys.
        QTest::keyClicks(commission, QStringLiteral("100"));
        EXPECT_EQ(commission->text(), QStringLiteral("10"));
        // A minus is taken as the first character; leaving makes it 0.
        commission->selectAll();
        QTest::keyClicks(commission, QStringLiteral("-5"));
        EXPECT_EQ(commission->text(), QStringLiteral("-5"));
        // Moving the focus away is what makes the commission field tidy its text; the same step in
        // the other direction formats the hourly rate.
        hour->setFocus();
        EXPECT_EQ(commission->text(), QStringLiteral("0.00"));
        hour->selectAll();
        QTest::keyClicks(hour, QStringLiteral("1234.5"));
        commission->setFocus();
        EXPECT_EQ(hour->text(), QStringLiteral("1,234.50"));
        commission->selectAll();
        // Three decimals survive leaving the field, unlike the hourly rate, which is brought to
        // two. Divided by 100 this becomes the 0.12345 expected in the row.
        QTest::keyClicks(commission, QStringLiteral("12.345"));
        hour->setFocus();
        EXPECT_EQ(commission->text(), QStringLiteral("12.345"));
        Ctl<PucContactSelector>(d, "pcsContact")->SetContactData(kPerson1);
        Type(d, "txtID", QStringLiteral("E30"));
        Choose(d, "icDept", kDept);
        Ctl<PucDateInput>(d, "dtpEnterDate")->SetDate(QDate(2024, 5, 6));
        Click(d, "cmdOK");
    }});
    ASSERT_TRUE(helper->AddItemUI({}, nullptr, &result)) << helper->GetLastError().toStdString();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    // The thousands separator belongs to the display only: 1,234.50 on the screen is 1234.50 in
    // the row.
    EXPECT_EQ(ColOf(result, "hour_rate"), QStringLiteral("1234.50"));
    EXPECT_EQ(ColOf(result, "commission_rate"), QStringLiteral("0.12345"));
    EXPECT_EQ(ColOf(result, "enter_date"), QStringLiteral("2024-05-06"));
    const QString guid = ColOf(result, "_guid_");
    EXPECT_EQ(Rates("d_emp_commission_rate", "commission_rate", guid), QStringList{QStringLiteral("2024-05-06=0.12345")});

    // Shown again as typed; 15 % is written 0.15.
    auto again = Helper();
    // Opens the saved employee with a new helper, so the values shown come from what was stored.
    // The fraction has to return as the percentage typed, 0.12345 as 12.345.
    ModalDriver edit({[&](QDialog *d) {
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtCommissionRate")->text(), QStringLiteral("12.345"));
        EXPECT_EQ(Ctl<QLineEdit>(d, "txtHourRate")->text(), QStringLiteral("1,234.50"));
        EXPECT_EQ(Ctl<PucDateInput>(d, "dtpEnterDate")->Date(), QDate(2024, 5, 6));
        Type(d, "txtCommissionRate", QStringLiteral("15"));
        Click(d, "cmdOK");
    }});
    ASSERT_TRUE(again->EditItemUI(guid, nullptr, &result)) << again->GetLastError().toStdString();
    EXPECT_EQ(ColOf(result, "commission_rate"), QStringLiteral("0.15"));
    // The joining date's record keeps the old commission, and the edit adds one from today.
    EXPECT_EQ(Rates("d_emp_commission_rate", "commission_rate", guid),
              (QStringList{QStringLiteral("2024-05-06=0.12345"), Today() + u"=0.15"}));
}

TEST_P(EmployeesOnFirmDatabase, TheChecksOfASave)
{
    // One refused entry: how the boxes are answered, what is entered, the single message expected
    // and the control that must hold the focus afterwards.
    struct Case
    {
        const char *name;
        pelk::MessageAnswer answer;
        std::function<void(QDialog *)> input;
        const char *message;
        const char *focus;
    };
    // Makes an entry that would pass. Each case but the first calls it and then spoils one field,
    // so the message seen can only come from that field.
    const auto fill = [](QDialog *d) {
        Ctl<PucContactSelector>(d, "pcsContact")->SetContactData(kPerson1);
        Type(d, "txtID", QStringLiteral("E40"));
        Choose(d, "icDept", kDept);
    };
    const Case cases[] = {
        {"no name", pelk::MessageAnswer::Ok, [](QDialog *) {}, "请输入员工姓名。", "txtName"},
        {"no number",  pelk::MessageAnswer::Ok,
         [&](QDialog *d) {
             fill(d);
             Type(d, "txtID", QString());
         },
         "请输入员工编号。", "txtID"},
        {"another's number", pelk::MessageAnswer::Ok,
         [&](QDialog *d) {
             fill(d);
             Type(d, "txtID", QStringLiteral("E01"));
         },
         "你输入的员工编号已经被其他人使用，请重新输入。", "txtID"},
        {"no code", pelk::MessageAnswer::Ok,
         [&](QDialog *d) {
             fill(d);
             // Two blanks must count as no code at all.
             Type(d, "txtInitials", QStringLiteral("  "));
         },
         "请为该员工设定一个员工代码。", "txtInitials"},
        {"another's code", pelk::MessageAnswer::Ok,
         [&](QDialog *d) {
             fill(d);
             Type(d, "txtInitials", QStringLiteral("LH"));
         },
         "你输入的员工代码已经被其他人使用，请重新输入。", "txtInitials"},
        {"no department", pelk::MessageAnswer::Ok,
         [&](QDialog *d) {
             fill(d);
             // An index of -1 means nothing is selected, a state the user cannot easily reach once
             // an entry has been chosen.
             Ctl<QComboBox>(d, "icDept")->setCurrentIndex(-1);
         },
         "请指定该员工所属部门。", "icDept"},
        {"no type", pelk::MessageAnswer::Ok,
         [&](QDialog *d) {
             fill(d);
             Ctl<QComboBox>(d, "icEmpType")->setCurrentIndex(-1);
         },
         "请指定该员工的类别。", "icEmpType"},
        {"a known name, No: refused silently", pelk::MessageAnswer::No,
         [&](QDialog *d) {
             fill(d);
             // The name of the employee inserted by SetUp. A repeated name is not an error but a
             // question, and the answer No keeps the dialog open without a further message.
             Type(d, "txtName", QStringLiteral("李华"));
         },
         "你输入的员工姓名已经存在，该员工系重名员工吗？", "txtName"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages(c.answer);
        auto helper = Helper();
        QString result;
        ModalDriver driver({[&](QDialog *d) {
            c.input(d);
            Click(d, "cmdOK");
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
            // An error box is titled with the dialog's own caption, not the engine's product name.
            if (c.answer == pelk::MessageAnswer::Ok) {
                for (const pelk::MessageRequest &shown : messages.shown)
                    EXPECT_EQ(shown.title, QStringLiteral("员工"));
            }
            QWidget *expected = d->findChild<QWidget *>(QLatin1String(c.focus));
            // Asks the dialog for its own focus widget, which is known even if the window is not
            // the active one. The output names the control that has the focus instead.
            EXPECT_EQ(d->focusWidget(), expected) << (d->focusWidget() ? d->focusWidget()->objectName().toStdString() : "");
            Click(d, "cmdCancel");
        }});
        // A cancelled dialog is not a failure: the call answers true, and only the empty result
        // tells that nothing was saved.
        ASSERT_TRUE(helper->AddItemUI({}, nullptr, &result));
        EXPECT_EQ(result, QString());
    }
    // Own number and code pass in edit mode.
    {
        MessageRecorder messages;
        auto helper = Helper();
        QString result;
        // Saved without a change. The number E01 and the code LH are in use, but by this very
        // employee, so the checks must leave him out.
        ModalDriver driver({[&](QDialog *d) { Click(d, "cmdOK"); }});
        ASSERT_TRUE(helper->EditItemUI(kOther, nullptr, &result)) << helper->GetLastError().toStdString();
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(ColOf(result, "emp_id"), QStringLiteral("E01"));
    }
    // The known name after Yes: the namesake is saved.
    {
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        auto helper = Helper();
        QString result;
        ModalDriver driver({[&](QDialog *d) {
            fill(d);
            Type(d, "txtName", QStringLiteral("李华"));
            Click(d, "cmdOK");
        }});
        ASSERT_TRUE(helper->AddItemUI({}, nullptr, &result));
        EXPECT_EQ(ColOf(result, "emp_name"), QStringLiteral("李华"));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("你输入的员工姓名已经存在，该员工系重名员工吗？")});
        ASSERT_EQ(messages.shown.size(), 1u);
        // The question opens with its second button preselected, unlike the answer Yes given here
        // by the recorder.
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
    }
    // The employee from SetUp and the one saved after Yes; the entry answered with No has left
    // nothing behind.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_emp WHERE emp_name = '李华'")), QStringLiteral("2"));

    // Two stations at once: the check saw the number free, the unique index refuses it with the
    // dialog's own message.
    {
        MessageRecorder messages;
        // With this definition the check reports every number as free, as it would for a station
        // that asked just before the other one saved.
        ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
            QStringLiteral("emp.isidused"),
            QStringLiteral("<functiondef name='emp.isidused'><paramdef><param name='id' type='text' value='x'/>"
                           "</paramdef><function name='public.getdata'><param name='sql'>SELECT 0 AS used_flag"
                           "</param></function></functiondef>")));
        auto helper = Helper();
        QString result;
        ModalDriver driver({[&](QDialog *d) {
            fill(d);
            // Name and code are new, so E01 is the only thing left for the database to refuse.
            Type(d, "txtName", QStringLiteral("周律师"));
            Type(d, "txtInitials", QStringLiteral("ZHOU"));
            Type(d, "txtID", QStringLiteral("E01"));
            Click(d, "cmdOK");
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(messages.texts(), QStringList{mgmt::texts::kEmpIDUsed});
        }});
        ASSERT_TRUE(helper->AddItemUI({}, nullptr, &result));
        EXPECT_EQ(result, QString());
    }
}

TEST_P(EmployeesOnFirmDatabase, DeleteIsRefusedWhileAUserBelongsToTheEmployee)
{
    // An apostrophe would break a GUID pasted unquoted into SQL, and an ampersand one pasted
    // unescaped into XML; the deletion has to handle both.
    const QString odd = QStringLiteral("{E0000000-0000-0000-0000-00000000'&E9}");
    Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E90', '撇号', 2)"), {odd});
    Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES ($1, '2024-01-01', 1)"),
            {odd});
    // This user row refers to kOther and is what stands in the way of deleting him.
    Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                           "VALUES ('{B0000000-0000-0000-0000-0000000000B1}', 'lihua', '李华', $1, "
                           "'{73206130-480E-4E13-8761-0FF98547B382}')"),
            {kOther});
    auto helper = Helper();
    // Starts with an old text to show that the refused call empties the result and does not just
    // leave it alone.
    QString result = QStringLiteral("stale");
    EXPECT_FALSE(helper->DeleteItem(kOther, &result));
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("该员工还有对应的登录用户，请先删除该用户，再删除该员工。"));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_emp WHERE _guid_ = $1"), {kOther}), QStringLiteral("1"));
    EXPECT_TRUE(notices.isEmpty());

    ASSERT_TRUE(helper->DeleteItem(odd, &result)) << helper->GetLastError().toStdString();
    // The apostrophe and the ampersand come back as entities, while the notice below carries the
    // GUID as it is stored.
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='{E0000000-0000-0000-0000-00000000&apos;&amp;E9}'/>"
                                     "</row></data>"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("6002 deleted ") + odd});
    // The rate record inserted above must go together with its employee.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_emp_hour_rate WHERE emp_guid = $1"), {odd}),
              QStringLiteral("0"));
}

TEST_P(EmployeesOnFirmDatabase, TheDialogInItsModes)
{
    MessageRecorder messages;
    // New: a contact fills name, code and title; "继续添加" clears the person and keeps the rest.
    {
        auto helper = Helper();
        QString result = QStringLiteral("stale");
        ModalDriver driver({[&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("员工"));
            EXPECT_TRUE(Ctl<QPushButton>(d, "cmdAddNew")->isVisible());
            EXPECT_TRUE(Ctl<QComboBox>(d, "icJobTitle")->isEditable());
            EXPECT_FALSE(Ctl<QComboBox>(d, "icDept")->isEditable());
            auto *selector = Ctl<PucContactSelector>(d, "pcsContact");
            // Only the contact is chosen at first; name, code and title are still empty, so all
            // three are filled from it.
            ASSERT_TRUE(selector->SetContactData(kPerson1));
            EXPECT_EQ(Ctl<QLineEdit>(d, "txtName")->text(), QStringLiteral("赵律师"));
            EXPECT_EQ(Ctl<QLineEdit>(d, "txtInitials")->text(), QStringLiteral("ZLS"));
            EXPECT_EQ(Ctl<QComboBox>(d, "icJobTitle")->currentText(), QStringLiteral("合伙人"));
            Type(d, "txtID", QStringLiteral("E50"));
            Choose(d, "icDept", kDept2);
            Type(d, "txtGoodAt", QStringLiteral("公司并购"));
            // Typed without decimals on purpose: after the save the fields show 600.00 and 20.00,
            // and the rows carry 600.00 and 0.20.
            Type(d, "txtHourRate", QStringLiteral("600"));
            Type(d, "txtCommissionRate", QStringLiteral("20"));
            Ctl<PucDateInput>(d, "dtpEnterDate")->SetDate(QDate(2024, 7, 1));
            Ctl<QPlainTextEdit>(d, "txtRemark")->setPlainText(QStringLiteral("新入职"));
            Shot(d, QStringLiteral("emp-new"));
            EXPECT_EQ(Ctl<QComboBox>(d, "icJobTitle")->currentText(), QStringLiteral("合伙人"));
            // The save happens here, and the dialog stays open in the same callback for the next
            // person.
            Click(d, "cmdAddNew");
            // The person's own fields are empty, his contact too; the shared ones stay.
            for (const char *box : {"txtName", "txtID", "txtInitials", "txtNickName"})
                EXPECT_EQ(Ctl<QLineEdit>(d, box)->text(), QString()) << box;
            QString contact;
            // The selector is asked twice, for its data and for its visible text, since one could
            // be cleared without the other.
            selector->GetContactData(contact);
            EXPECT_EQ(contact, QString());
            EXPECT_EQ(selector->findChild<QLineEdit *>(QStringLiteral("txtContact"))->text(), QString());
            EXPECT_TRUE(Ctl<QComboBox>(d, "icDept")->currentText().contains(QStringLiteral("非诉部")));
            EXPECT_EQ(Ctl<QComboBox>(d, "icJobTitle")->currentText(), QStringLiteral("合伙人"));
            EXPECT_EQ(Ctl<QComboBox>(d, "icEmpType")->currentText(), QStringLiteral("合伙人"));
            EXPECT_EQ(Ctl<QLineEdit>(d, "txtGoodAt")->text(), QStringLiteral("公司并购"));
            EXPECT_EQ(Ctl<QLineEdit>(d, "txtHourRate")->text(), QStringLiteral("600.00"));
            EXPECT_EQ(Ctl<QLineEdit>(d, "txtCommissionRate")->text(), QStringLiteral("20.00"));
            EXPECT_EQ(Ctl<PucDateInput>(d, "dtpEnterDate")->Date(), QDate(2024, 7, 1));
            EXPECT_EQ(Ctl<QPlainTextEdit>(d, "txtRemark")->toPlainText(), QStringLiteral("新入职"));
            // The department is still chosen from before, so the next employee needs only a
            // contact and a number.
            ASSERT_TRUE(selector->SetContactData(kPerson3));
            Type(d, "txtID", QStringLiteral("E51"));
            Click(d, "cmdAddNew");
            Click(d, "cmdCancel");
        }});
        ASSERT_TRUE(helper->AddItemUI({}, nullptr, &result)) << helper->GetLastError().toStdString();
        // Two employees were stored, yet the result is empty because the dialog ended with a
        // cancel. The notices are the only way the caller learns of the two rows.
        EXPECT_EQ(result, QString());
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
        ASSERT_EQ(notices.size(), 2);
        // Different GUIDs in the two notices: the second employee is a record of his own and does
        // not overwrite the first.
        EXPECT_NE(notices[0], notices[1]);
        ASSERT_EQ(noticeRows.size(), 2);
        for (const QString &row : noticeRows) {
            EXPECT_EQ(ColOf(row, "dept_guid"), kDept2);
            EXPECT_EQ(ColOf(row, "enter_date"), QStringLiteral("2024-07-01"));
            EXPECT_EQ(ColOf(row, "good_at"), QStringLiteral("公司并购"));
            EXPECT_EQ(ColOf(row, "hour_rate"), QStringLiteral("600.00"));
            EXPECT_EQ(ColOf(row, "commission_rate"), QStringLiteral("0.20"));
            EXPECT_EQ(ColOf(row, "remark"), QStringLiteral("新入职"));
        }
        EXPECT_EQ(ColOf(noticeRows[0], "job_title"), QStringLiteral("合伙人"));
        EXPECT_EQ(ColOf(noticeRows[1], "emp_name"), QStringLiteral("孙助理"));
        EXPECT_EQ(ColOf(noticeRows[1], "contact_guid"), kPerson3);
        // The title the last contact brought gives way to the next contact's, empty here.
        EXPECT_EQ(ColOf(noticeRows[1], "job_title"), QString());
        // "nl.emplist" was fetched again after each save.
        QString list;
        // Looks for the number of the second employee, which shows that the list was refreshed
        // after the last save and not only after the first.
        ASSERT_TRUE(host->GetLookupDataMgr()->GetLookupDataXml(QStringLiteral("nl.emplist"), list));
        EXPECT_TRUE(list.contains(QStringLiteral("E51"))) << list.left(300).toStdString();
    }
    // View: everything locked.
    {
        auto helper = Helper();
        ModalDriver driver({[&](QDialog *d) {
            auto *selector = Ctl<PucContactSelector>(d, "pcsContact");
            EXPECT_TRUE(selector->Locked());
            // Locked and disabled are separate states of the selector, and viewing needs both.
            EXPECT_FALSE(selector->Enabled());
            for (const char *box : {"txtName", "txtID", "txtInitials", "txtNickName", "txtGoodAt", "txtHourRate",
                                    "txtCommissionRate"})
                EXPECT_TRUE(Ctl<QLineEdit>(d, box)->isReadOnly()) << box;
            EXPECT_TRUE(Ctl<QPlainTextEdit>(d, "txtRemark")->isReadOnly());
            for (const char *combo : {"icDept", "icJobTitle"})
                EXPECT_FALSE(Ctl<QComboBox>(d, combo)->isEnabled()) << combo;
            EXPECT_FALSE(Ctl<PucDateInput>(d, "dtpEnterDate")->isEnabled());
            EXPECT_FALSE(Ctl<QPushButton>(d, "cmdOK")->isEnabled());
            EXPECT_FALSE(Ctl<QPushButton>(d, "cmdAddNew")->isVisible());
            EXPECT_EQ(Ctl<QLineEdit>(d, "txtName")->text(), QStringLiteral("李华"));
            Shot(d, QStringLiteral("emp-view"));
        }});
        EXPECT_TRUE(helper->ViewItemUI(kOther, nullptr)) << helper->GetLastError().toStdString();
        // The checks stand in the callback and would be passed over in silence if no dialog came
        // up, so the count proves that it ran.
        EXPECT_EQ(driver.shown, 1);
    }
    // Edit: the selector open, no "继续添加".
    {
        auto helper = Helper();
        QString result;
        ModalDriver driver({[&](QDialog *d) {
            EXPECT_FALSE(Ctl<PucContactSelector>(d, "pcsContact")->Locked());
            EXPECT_FALSE(Ctl<QPushButton>(d, "cmdAddNew")->isVisible());
            EXPECT_TRUE(Ctl<QPushButton>(d, "cmdOK")->isEnabled());
            Shot(d, QStringLiteral("emp-edit"));
        }});
        EXPECT_TRUE(helper->EditItemUI(kOther, nullptr, &result));
        EXPECT_EQ(result, QString());
    }
}

TEST_P(EmployeesOnFirmDatabase, TwoUsersEditingOneEmployeeKeepEachOthersChanges)
{
    // B opens the dialog before A saves. A field only one of them changed keeps that change; a field
    // both changed refuses B's save and stores nothing of it. A rate gets a dated record only from the
    // user who changed it: B's stale copy of the rate neither puts A's back nor overwrites today's.
    struct Case
    {
        // The case's name, then what each user changes in his own dialog, whether B's save is
        // refused, and the state the employee and his dated rates must end in.
        const char *name;
        std::function<void(QDialog *)> a;
        std::function<void(QDialog *)> b;
        bool refused;
        const char *stored; // hour rate|nick name|speciality
        QStringList rates;
    };
    // The record from the joining date, which must survive in every case. A refused or unchanged
    // rate adds nothing after it.
    const QString first = QStringLiteral("2024-03-01=300");
    const Case cases[] = {
        {"A raises the rate, B changes only the speciality",
         [](QDialog *d) { Type(d, "txtHourRate", QStringLiteral("500")); },
         [](QDialog *d) { Type(d, "txtGoodAt", QStringLiteral("知识产权")); }, false, "500|赵律师|知识产权",
         {first, Today() + u"=500"}},
        {"A changes the nick name, B raises the rate",
         [](QDialog *d) { Type(d, "txtNickName", QStringLiteral("老赵")); },
         [](QDialog *d) { Type(d, "txtHourRate", QStringLiteral("700")); }, false, "700|老赵|",
         {first, Today() + u"=700"}},
        {"both change the rate",
         [](QDialog *d) { Type(d, "txtHourRate", QStringLiteral("500")); },
         [](QDialog *d) {
             // B changes two fields and only the rate collides. The speciality must still stay
             // empty in the table, because a refused save stores no part of the entry.
             Type(d, "txtHourRate", QStringLiteral("700"));
             Type(d, "txtGoodAt", QStringLiteral("知识产权"));
         },
         true, "500|赵律师|", {first, Today() + u"=500"}},
        {"both change the speciality",
         [](QDialog *d) { Type(d, "txtGoodAt", QStringLiteral("刑事")); },
         [](QDialog *d) { Type(d, "txtGoodAt", QStringLiteral("民事")); }, true, "300|赵律师|刑事", {first}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with the same employee, added anew with a rate of 300 from 2024-03-01,
        // so no change of the case before is left.
        Execute(QStringLiteral("DELETE FROM d_emp WHERE _guid_ = $1"), {kStored});
        ASSERT_EQ(Save(true, kStored, EmpRow(kStored, {{"hour_rate", QStringLiteral("300.00")}})), QString());
        // Drops the notice of the addition just made, so that the count at the end covers the two
        // edits alone.
        notices.clear();
        MessageRecorder messages;
        auto userA = Helper();
        auto userB = Helper();
        QString resultA;
        QString resultB;
        // Two helpers act as the two users. Each keeps the row its own dialog was opened with,
        // which is what makes B's copy out of date once A has saved.
        const TwoUserSave saved = SaveWhileAnotherIsOpen(
            c.a, [&] { return userA->EditItemUI(kStored, nullptr, &resultA); }, c.b,
            [&] { return userB->EditItemUI(kStored, nullptr, &resultB); });
        EXPECT_TRUE(saved.a) << userA->GetLastError().toStdString();
        EXPECT_EQ(saved.shownA, 1);
        // True for a refused save as well; the refusal shows in the message and in the empty
        // resultB.
        ASSERT_TRUE(saved.b) << userB->GetLastError().toStdString();
        EXPECT_EQ(saved.shownB, 1);
        EXPECT_EQ(messages.texts(), c.refused ? QStringList{mgmt::texts::kEmpChanged} : QStringList{});
        EXPECT_EQ(resultB.isEmpty(), c.refused);
        // Taken as a number and written back in its short form, so that 500 and 500.00 compare
        // equal whichever way a backend answers.
        EXPECT_EQ(QString::number(Value(QStringLiteral("SELECT hour_rate FROM d_emp WHERE _guid_ = $1"), {kStored})
                                      .toDouble()) +
                      u'|' +
                      Value(QStringLiteral("SELECT COALESCE(nick_name, '') || '|' || COALESCE(good_at, '') FROM d_emp "
                                           "WHERE _guid_ = $1"),
                            {kStored}),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(Rates("d_emp_hour_rate", "hour_rate", kStored), c.rates);
        // A's save always sends its notice, and B's adds a second one only if it was stored.
        EXPECT_EQ(notices.size(), c.refused ? 1 : 2);
    }
}

TEST_P(EmployeesOnFirmDatabase, EveryListOfTheEmployeesShowsASaveAtOnce)
{
    // The lists the host keeps from the log-on on: a lawyer made or changed in this session must reach
    // the windows that offer lawyers (the new case's lead lawyer) without a new log-on.
    PdsLookupDataMgr *lookup = host->GetLookupDataMgr();
    // Registered before the first step, so the lists already exist when the employee is added and
    // have to be brought up to date by the saves.
    ASSERT_TRUE(lookup->AddLookupDataList(QStringLiteral(
        "<list><item name='nl.lawerlist' value='d_emp'/><item name='nl.plalist' value='d_emp'/>"
        "<item name='nl.nonplalist' value='d_emp'/></list>")))
        << lookup->GetLastError().toStdString();
    const auto listed = [&](const char *list) {
        // Searches the list the host holds and not the table. E10 is the number EmpRow gives to
        // kStored.
        return lookup->QueryLookupDataRowData(QLatin1String(list), QStringLiteral("emp_id"), QStringLiteral("E10")) !=
               nullptr;
    };
    // An action that returns its error text, and the four lists in which the employee must or must
    // not appear afterwards.
    struct Step
    {
        const char *name;
        std::function<QString()> act;
        bool inEmp, inLawyers, inCaseStaff, inOthers;
    };
    // The order matters, since each step works on the employee the step before left. Type 2
    // belongs to the lawyers and the case staff, type 4 to the case staff alone, type 1 to neither
    // of them but to the list of the others.
    const Step steps[] = {
        {"a partner added", [&] { return Save(true, kStored, EmpRow(kStored)); }, true, true, true, false},
        {"made an assistant", [&] { return Save(false, kStored, EmpRow(kStored, {{"emp_type", QStringLiteral("4")}})); },
         true, false, true, false},
        {"made a manager", [&] { return Save(false, kStored, EmpRow(kStored, {{"emp_type", QStringLiteral("1")}})); },
         true, false, false, true},
        {"deleted",
         [&] {
             QString result;
             auto helper = Helper();
             // Turns the yes or no of DeleteItem into the form the other steps use, with an empty
             // text for success.
             return helper->DeleteItem(kStored, &result) ? QString() : helper->GetLastError();
         },
         false, false, false, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_EQ(step.act(), QString());
        EXPECT_EQ(listed("nl.emplist"), step.inEmp);
        EXPECT_EQ(listed("nl.lawerlist"), step.inLawyers);
        EXPECT_EQ(listed("nl.plalist"), step.inCaseStaff);
        EXPECT_EQ(listed("nl.nonplalist"), step.inOthers);
    }
}

TEST_P(EmployeesOnFirmDatabase, TheLibraryRunsTheEmployeeCommands)
{
    MessageRecorder messages;
    MgmtLib lib;
    lib.SetHostObject(host.get());
    QString result;
    {
        // The inner block ends the driver before the delete command, which runs without one.
        ModalDriver driver({[&](QDialog *d) { Click(d, "cmdCancel"); }});
        EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='mgmt.editemp'><option name='guid' value='%1'/></cmd>")
                                    .arg(kOther),
                                result, nullptr),
                  RCR_RESULT_USERCANCELED);
    }
    // Succeeds because no user belongs to this employee here.
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='mgmt.delemp'><option name='guid' value='%1'/></cmd>").arg(kOther),
                            result, nullptr),
              RCR_RESULT_SUCCESS);
    // The deletion is the only notice; the cancelled edit before it sent none.
    EXPECT_EQ(notices, QStringList{QStringLiteral("6002 deleted ") + kOther});
    EXPECT_TRUE(messages.shown.empty());
}

// Without this line the TEST_P bodies would not run at all. The name generator puts the backend
// into each test's name, so a failure shows on which one it happened.
INSTANTIATE_TEST_SUITE_P(Backends, EmployeesOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
