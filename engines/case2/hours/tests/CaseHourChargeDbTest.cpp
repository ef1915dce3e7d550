// SPDX-License-Identifier: GPL-3.0-or-later
// The billable-hour helper on a seeded firm database, both backends, through the host's real engine:
// the store's rules (rights, settled items, times, rates) and the helper driving a stand-in dialog
// that answers as each test scripts it, with a recording listener.
#include "ICaseHourChargeItemDialog.h"
#include "clsCaseHourChargeHelper.h"

#include "CaseClassFactory.h"

#include "HostDataDbFixture.h"

#include "DataChangeListener.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "clsHostObj.h"

#include "DbRecordset.h"
#include "PelkConvert.h"
#include "Case2RowXml.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The seeded rows share one GUID pattern, and the last digits tell them apart. Employees end in E1
// to E3, and As() reuses the final digit to build the user's GUID, so a new employee constant must
// keep a digit of its own just before the closing brace.
const QString kCase = QStringLiteral("{CA5E8100-0000-0000-0000-000000000001}");
const QString kFiledCase = QStringLiteral("{CA5E8100-0000-0000-0000-000000000002}");
const QString kLead = QStringLiteral("{CA5E8100-0000-0000-0000-0000000000E1}");
const QString kAssist = QStringLiteral("{CA5E8100-0000-0000-0000-0000000000E2}");
const QString kStranger = QStringLiteral("{CA5E8100-0000-0000-0000-0000000000E3}");
const QString kAssistContact = QStringLiteral("{CA5E8100-0000-0000-0000-0000000000C2}");
const QString kLeadItem = QStringLiteral("{CA5E8100-0000-0000-0000-000000000101}");
const QString kAssistItem = QStringLiteral("{CA5E8100-0000-0000-0000-000000000102}");
// The two settled items carry different marks: this one has calc_flag 1 and no stat_guid, while
// kStatItem has calc_flag 0 and a stat_guid. Either mark alone must block a change, so keep both
// items and do not fold them into one.
const QString kSettledItem = QStringLiteral("{CA5E8100-0000-0000-0000-000000000103}");
const QString kStatItem = QStringLiteral("{CA5E8100-0000-0000-0000-000000000104}");

using case2test::rowXml;
using case2test::colOf;

// Asks whether the column is present, whatever its value. The copy test needs this because a
// new-item dialog must not receive the key and times at all, and comparing a column's text with an
// empty string is a weaker check than that.
bool hasCol(const QString &xml, const char *name)
{
    PcuGeneralItems row;
    row.Parse(xml);
    return row.GetItemByName(QString::fromLatin1(name)) != nullptr;
}

// The dialog as the helper drives it; while "shown" it runs the test's script with the helper's
// events, then reports InputOK and its data as the script left them.
struct DialogRecord
{
    QString option;
    // -1 is not one of the modes the tests expect (0 for a new item, 1 for editing, 2 for
    // viewing), so it shows that SetMode was not called since the last reset.
    qint32 mode = -1;
    QString data;
    bool unloaded = false;
    bool shown = false;
};

// The helper creates the dialog through CaseClassFactory and the test never holds the instance
// itself. The record and the script are therefore static: the test sets the script beforehand and
// reads the record after the dialog is gone.
class ScriptedDialog : public ICaseHourChargeItemDialog
{
public:
    static inline DialogRecord last;
    // With no script, ShowModal returns at once and ok stays false, which the helper sees as a
    // cancelled dialog. Tests that only look at what the dialog was given rely on this.
    static inline std::function<void(ICaseHourChargeDialogEvents &, ScriptedDialog &)> script;

    void SetHostObj(IPelkHost *) override {}
    void SetEvents(ICaseHourChargeDialogEvents *cEvents) override { m_events = cEvents; }
    void SetOption(const QString &sOptionXml) override { last.option = sOptionXml; }
    void Load() override {}
    void SetMode(qint32 eMode) override { last.mode = eMode; }
    bool SetData(const QString &sDataXml) override
    {
        last.data = sDataXml;
        return true;
    }
    // The script runs synchronously, inside the helper's own call to ShowModal. Whatever a script
    // does therefore falls after the helper prepared the dialog and before it asks InputOK.
    // SetEvents must have come first when a script is set, because the events pointer is
    // dereferenced here.
    void ShowModal(QWidget *) override
    {
        last.shown = true;
        if (script)
            script(*m_events, *this);
    }
    bool InputOK() const override { return ok; }
    // Hands out the member the script filled, not last.data, which keeps what the helper passed
    // in. Keeping the two apart lets a test check the input and the answer of one dialog
    // separately.
    bool GetData(QString &sDataXml) override
    {
        sDataXml = data;
        return true;
    }
    void Unload() override { last.unloaded = true; }

    bool ok = false;
    QString data;

private:
    ICaseHourChargeDialogEvents *m_events = nullptr;
};

// One signal of the listener as the test saw it. The kind is added by the connected lambda, since
// the three signals carry the same arguments.
struct Notice
{
    QString kind;
    qint32 id;
    QString dataId;
    QString param;
};

// Seeds two cases, three lawyers and four hour items, then swaps the real dialog for
// ScriptedDialog. The lead is in charge of both cases, the assistant takes part in kCase only, and
// the stranger is on neither, which gives the tests three levels of right to compare.
class HourChargeHelperOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in. The wrapper is what ends SetUp
        // here when a called step has failed, instead of seeding a database that is not ready.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        int n = 0;
        // The values stand in a braced list, which is evaluated from left to right, so ++n happens
        // before n is read again and both texts get the same number: the lead becomes H1 and 律师1,
        // the stranger H3 and 律师3.
        for (const QString &emp : {kLead, kAssist, kStranger})
            Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                    {emp, QStringLiteral("H%1").arg(++n), QStringLiteral("律师%1").arg(n)});
        // Only the assistant gets a contact. The rate test uses it to reach a case rate stored
        // under contact_guid instead of emp_guid.
        Execute(QStringLiteral("UPDATE d_emp SET contact_guid = $1 WHERE _guid_ = $2"), {kAssistContact, kAssist});
        // $4 is used twice, so the lead both is in charge of the case and created it. The row with
        // status 50 is the one whose changes are expected to be refused as filed.
        for (const auto &[guid, id, status] : {std::tuple{kCase, "2026-0200", 30}, std::tuple{kFiledCase, "2026-0201", 50}})
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                                   "create_emp_guid) VALUES ($1, $2, '合同纠纷', $3, $4, $4)"),
                    {guid, QString::fromLatin1(id), status, kLead});
        // This row is the assistant's only tie to kCase. Without it he would stand where the
        // stranger does, and the tests that expect him to work on his own items would fail.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type) VALUES ($1, $2, 2)"),
                {kCase, kAssist});
        item(kLeadItem, kLead, 0, {});
        item(kAssistItem, kAssist, 0, {});
        item(kSettledItem, kAssist, 1, {});
        item(kStatItem, kAssist, 0, QStringLiteral("{CA5E8100-0000-0000-0000-0000000005A7}"));
        // SetFactory returns the factory it replaces. It is kept so that TearDown can put it back,
        // since the factory is shared by the whole process and would otherwise leak into later
        // tests.
        previous = CaseClassFactory<ICaseHourChargeItemDialog>::SetFactory([] { return std::make_unique<ScriptedDialog>(); });
        // Statics outlive the fixture object, so both are reset here; otherwise a test would start
        // with the record and the script of the one before it.
        ScriptedDialog::last = DialogRecord{};
        ScriptedDialog::script = nullptr;
        // The lambdas capture the fixture and have no context object, so the connections last as
        // long as the listener. Both belong to the fixture, which gtest creates anew for each
        // test, so notices starts out empty.
        QObject::connect(&listener, &DataChangeListener::DataAdded, [this](qint32 id, const QString &d, const QString &p) {
            notices.push_back({QStringLiteral("added"), id, d, p});
        });
        QObject::connect(&listener, &DataChangeListener::DataUpdated, [this](qint32 id, const QString &d, const QString &p) {
            notices.push_back({QStringLiteral("updated"), id, d, p});
        });
        QObject::connect(&listener, &DataChangeListener::DataDeleted, [this](qint32 id, const QString &d, const QString &p) {
            notices.push_back({QStringLiteral("deleted"), id, d, p});
        });
        // Tests that do not call As themselves run as the assistant, the participant without the
        // edit right on the case.
        As(kAssist);
    }

    void TearDown() override
    {
        // The factory goes back before the base class takes the host down. The script is cleared
        // too because it may hold references to locals of a test body that has already returned.
        CaseClassFactory<ICaseHourChargeItemDialog>::SetFactory(previous);
        ScriptedDialog::script = nullptr;
        HostDataOnFirmDatabase::TearDown();
    }

    // Logs the employee on and replaces the helper with a new one on the current host, so neither
    // the last error nor anything else the old helper kept carries over to the next user. The
    // listener is the same one, so notices go on collecting across a change of user.
    void As(const QString &emp)
    {
        // The last digit of the employee's GUID becomes the last digit of the user's GUID. For
        // kAssist, right(2) gives "2}" and left(1) gives "2", so the user ends in F2.
        ASSERT_NO_FATAL_FAILURE(LogOn(QStringLiteral("{CA5E8100-0000-0000-0000-0000000000F%1}").arg(emp.right(2).left(1)),
                                      QStringLiteral("u") + emp.mid(34, 2), emp));
        helper = std::make_unique<clsCaseHourChargeHelper>();
        helper->SetHostObj(host.get());
        helper->SetDataChangeListener(&listener);
    }

    // Items differ only in key, lawyer and settlement marks. All belong to kCase, run from 09:00
    // to 11:00 on 2026-03-02 and carry rate 300 and the description 阅卷; later tests compare
    // against exactly these values, so a change here must be followed there.
    void item(const QString &guid, const QString &emp, int calcFlag, const QString &statGuid)
    {
        Execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                               "start_time, end_time, calc_flag, stat_guid) VALUES ($1, $2, $3, 300, '阅卷', "
                               "$4, $5, $6, $7)"),
                {guid, kCase, emp, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), QDateTime(QDate(2026, 3, 2), QTime(11, 0)),
                 calcFlag, statGuid.isEmpty() ? QVariant() : QVariant(statGuid)});
    }

    // Reads through the helper, and therefore with the rights of whoever is logged on. A missing
    // item is an empty answer and not a failure: GetItem must still return true, which the round
    // trip relies on after its delete.
    QString Read(const QString &guid)
    {
        QString xml;
        EXPECT_TRUE(helper->GetItem(guid, xml)) << helper->GetLastError().toStdString();
        return xml;
    }

    // Asks the table directly, past the helper and its rights. A zero here means that the row is
    // absent, not merely hidden from the current user.
    qint64 Count(const QString &guid)
    {
        const auto rs = conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE _guid_ = $1"), {guid}});
        return rs->field(0).value().toLongLong();
    }

    // The engine as the engine's classes reach it.
    IPdaeDataAccess *Engine()
    {
        // Gives null both when the host has no such object and when the object does not implement
        // the interface, so callers assert on the result before using it.
        QObject *object = nullptr;
        return host->QueryObject(HOID_PDAENGINE, object) ? qobject_cast<IPdaeDataAccess *>(object) : nullptr;
    }

    CaseClassFactory<ICaseHourChargeItemDialog>::Factory previous;
    DataChangeListener listener;
    std::vector<Notice> notices;
    std::unique_ptr<clsCaseHourChargeHelper> helper;
};

} // namespace

// Takes one item through the helper's direct calls, without a dialog. Times go in and come back as
// the same text to the second, and an open item is one whose end_time is empty.
TEST_P(HourChargeHelperOnFirmDatabase, AddReadUpdateDeleteRoundTripTimesAsIsoText)
{
    const QString guid = QStringLiteral("{CA5E8100-0000-0000-0000-000000000201}");
    ASSERT_TRUE(helper->AddItemData(rowXml({{"_guid_", guid}, {"case_guid", kCase}, {"emp_guid", kAssist},
                                            {"hour_rate", QStringLiteral("999")}, {"charge_desc", QStringLiteral("起草答辩状")},
                                            {"start_time", QStringLiteral("2026-03-05 08:15:30")}, {"end_time", {}},
                                            {"remark", QStringLiteral("备注")}, {"start_flag", QStringLiteral("1")}})))
        << helper->GetLastError().toStdString();
    QString item = Read(guid);
    EXPECT_EQ(colOf(item, "case_id"), QStringLiteral("2026-0200"));
    EXPECT_EQ(colOf(item, "charge_desc"), QStringLiteral("起草答辩状"));
    EXPECT_EQ(colOf(item, "start_time"), QStringLiteral("2026-03-05 08:15:30"));
    EXPECT_EQ(colOf(item, "end_time"), QString());
    // cur_time is not among the columns that were stored; the read supplies it.
    EXPECT_FALSE(colOf(item, "cur_time").isEmpty());
    // The assistant holds no "case.trans.edit": the typed rate gives way to the case's (none: 0).
    EXPECT_EQ(pelk::conv::leadingValue(colOf(item, "hour_rate")), 0.0);

    // An update row need not name the case or the lawyer, as the item is found by the GUID
    // argument. The empty remark is a real value here: it must clear the 备注 stored above.
    ASSERT_TRUE(helper->UpdateItemRow(guid, rowXml({{"hour_rate", QStringLiteral("10")}, {"charge_desc", QStringLiteral("开庭")},
                                                    {"start_time", QStringLiteral("2026-03-05 08:15:30")},
                                                    {"end_time", QStringLiteral("2026-03-05 10:00:00")},
                                                    {"remark", {}}})))
        << helper->GetLastError().toStdString();
    item = Read(guid);
    EXPECT_EQ(colOf(item, "charge_desc"), QStringLiteral("开庭"));
    EXPECT_EQ(colOf(item, "end_time"), QStringLiteral("2026-03-05 10:00:00"));
    EXPECT_EQ(colOf(item, "remark"), QString());

    QString result;
    ASSERT_TRUE(helper->DeleteItem(guid, result)) << helper->GetLastError().toStdString();
    EXPECT_EQ(Count(guid), 0);
    EXPECT_EQ(Read(guid), QString());
}

// A rate set for the case wins over the lawyer's dated one. The lead has 400 on kCase and 50 as
// his dated rate, so he gets 400 there and 50 on the other case. Among dated rates the latest one
// already begun counts: for the stranger that is 175 from 2021, not 150 from 2020.
TEST_P(HourChargeHelperOnFirmDatabase, RateOfTheLawyerOnTheCaseThenTheDatedRate)
{
    Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES ($1, $2, 150)"),
            {kStranger, QDate(2020, 1, 1)});
    Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES ($1, $2, 175)"),
            {kStranger, QDate(2021, 1, 1)});
    // The start date is reckoned from today, so this rate lies ahead whenever the test runs. If
    // the lookup took simply the newest row, the stranger would get 9999.
    Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES ($1, $2, 9999)"),
            {kStranger, QDate::currentDate().addYears(1)});
    Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES ($1, $2, 50)"),
            {kLead, QDate(2020, 1, 1)});
    Execute(QStringLiteral("INSERT INTO d_case_hour_rate (case_guid, emp_guid, hour_rate) VALUES ($1, $2, 400)"),
            {kCase, kLead});
    Execute(QStringLiteral("INSERT INTO d_case_hour_rate (case_guid, contact_guid, hour_rate) VALUES ($1, $2, 320.5)"),
            {kCase, kAssistContact});
    struct Row
    {
        const char *name;
        QString caseGuid;
        QString emp;
        bool found;
        double rate;
    };
    const Row rows[] = {
        {"the case's rate by employee, not the dated one", kCase, kLead, true, 400},
        {"the case's rate by the employee's contact", kCase, kAssist, true, 320.5},
        {"the dated rate in force today", kCase, kStranger, true, 175},
        {"another case: the dated rate", kFiledCase, kLead, true, 50},
        {"no rate anywhere", kFiledCase, kAssist, false, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Starting from -1 proves that the helper writes the rate itself, also in the last row,
        // where no rate is found and 0 must come back together with the error text.
        double rate = -1;
        QString err;
        helper->GetEmpHourRateAction(r.caseGuid, r.emp, rate, err);
        EXPECT_EQ(rate, r.rate);
        EXPECT_EQ(err, r.found ? QString() : QStringLiteral("指定的员工没有找到。"));
    }
}

TEST_P(HourChargeHelperOnFirmDatabase, SettledItemsAreNeverChangedOrDeleted)
{
    // The lead may edit the assistant's items, so a refusal here can only come from the settlement
    // and not from a missing right.
    As(kLead);
    const QString change = rowXml({{"charge_desc", QStringLiteral("改")}, {"start_time", {}}, {"end_time", {}}});
    for (const QString &guid : {kSettledItem, kStatItem}) {
        SCOPED_TRACE(guid.toStdString());
        QString err;
        helper->DataToUpdateAction(guid, change, err);
        EXPECT_EQ(err, QStringLiteral("该小时计费项目已经统计，不能修改或删除。"));
        // A leftover text shows that a failed delete clears its answer. A caller that looked only
        // at the result would otherwise take the old value for a deleted row.
        QString result = QStringLiteral("stale");
        EXPECT_FALSE(helper->DeleteItem(guid, result));
        EXPECT_EQ(helper->GetLastError(), QStringLiteral("该小时计费项目已经统计，不能修改或删除。"));
        EXPECT_EQ(result, QString());
        EXPECT_EQ(Count(guid), 1);
        EXPECT_EQ(colOf(Read(guid), "charge_desc"), QStringLiteral("阅卷"));
    }
    // The functions themselves leave a settled item alone.
    IPdaeDataAccess *engine = Engine();
    ASSERT_NE(engine, nullptr);
    PcuGeneralItems key;
    key.Add(QStringLiteral("guid"), kSettledItem);
    key.Add(QStringLiteral("empguid"), kLead);
    key.Add(QStringLiteral("rowversion"), QStringLiteral("1"));
    EXPECT_FALSE(engine->SimpleUpdateDataItem(QStringLiteral("case.updatehourchargeitem"), &key, change));
    // Nothing deleted is no success: the caller tells the user and announces nothing.
    EXPECT_FALSE(engine->SimpleDeleteDataItem(QStringLiteral("case.deletehourchargeitem"), &key));
    EXPECT_TRUE(engine->GetLastError().contains(QStringLiteral("该记录已被其他用户修改或删除，请刷新后再试。")))
        << engine->GetLastError().toStdString();
    EXPECT_EQ(Count(kSettledItem), 1);
    // Neither the refused helper calls nor the direct engine calls may have reached the listener.
    EXPECT_TRUE(notices.empty());
}

// The end lies one second before the start, the smallest step the time text can express, so a
// comparison by minutes or by days would not catch it. The rule is asked twice, once through the
// helper and once through the engine alone.
TEST_P(HourChargeHelperOnFirmDatabase, EndBeforeStartIsRefusedByTheHelperAndTheDatabase)
{
    const QString backwards = rowXml({{"_guid_", QStringLiteral("{CA5E8100-0000-0000-0000-000000000301}")},
                                      {"case_guid", kCase}, {"emp_guid", kAssist}, {"charge_desc", QStringLiteral("x")},
                                      {"start_time", QStringLiteral("2026-03-05 10:00:00")},
                                      {"end_time", QStringLiteral("2026-03-05 09:59:59")}});
    QString err;
    helper->DataToAddAction({}, backwards, err);
    EXPECT_EQ(err, QStringLiteral("结束时间不能早于开始时间。"));
    helper->DataToUpdateAction(kAssistItem, backwards, err);
    EXPECT_EQ(err, QStringLiteral("结束时间不能早于开始时间。"));
    IPdaeDataAccess *engine = Engine();
    ASSERT_NE(engine, nullptr);
    PcuGeneralItems params;
    // The first entry alone fixes the element type; the plain braces after it are converted to
    // that pair type. It must stay a written-out std::pair, or the list no longer compiles.
    for (const auto &[name, value] : {std::pair{"guid", QStringLiteral("{CA5E8100-0000-0000-0000-000000000301}")},
                                      {"caseguid", kCase}, {"empguid", kAssist}, {"lawyer", kAssist},
                                      {"hourrate", QStringLiteral("0")}, {"chargedesc", QStringLiteral("x")},
                                      {"hasstart", QStringLiteral("1")}, {"starttime", QStringLiteral("2026-03-05 10:00:00")},
                                      {"hasend", QStringLiteral("1")}, {"endtime", QStringLiteral("2026-03-05 09:59:59")},
                                      {"remark", QString()}})
        params.Add(QString::fromLatin1(name), value);
    EXPECT_FALSE(engine->SimpleExecuteSQL(QStringLiteral("case.addhourchargeitem"), &params, nullptr, true));
    EXPECT_TRUE(engine->GetLastError().contains(QStringLiteral("结束时间不能早于开始时间。")))
        << engine->GetLastError().toStdString();
    EXPECT_EQ(Count(QStringLiteral("{CA5E8100-0000-0000-0000-000000000301}")), 0);
    // The refused update leaves the seeded end in place, as the refused add leaves no row behind.
    EXPECT_EQ(colOf(Read(kAssistItem), "end_time"), QStringLiteral("2026-03-02 11:00:00"));
    EXPECT_TRUE(notices.empty());
}

// Each row asks the same right twice, once through the direct store action and once by opening the
// dialog. A refused user must not get to see the dialog at all.
TEST_P(HourChargeHelperOnFirmDatabase, ItemsOfAnotherLawyerNeedTheWriteBit)
{
    struct Row
    {
        const char *name;
        QString user;
        QString item;
        bool allowed;
    };
    const Row rows[] = {
        {"the assistant and the lead's item", kAssist, kLeadItem, false},
        {"a stranger and the assistant's item", kStranger, kAssistItem, false},
        {"the lead and the assistant's item", kLead, kAssistItem, true},
        {"the assistant and his own item", kAssist, kAssistItem, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        As(r.user);
        QString err;
        helper->DataToUpdateAction(r.item, rowXml({{"charge_desc", QStringLiteral("改过")}, {"start_time", {}},
                                                   {"end_time", {}}}), err);
        // The two refusals differ on purpose: the assistant may see the lead's item and is told
        // that he lacks the right, while the stranger cannot see the item and is told that it was
        // not found, which does not reveal that it exists.
        EXPECT_EQ(err, r.allowed ? QString()
                                 : (r.user == kStranger ? QStringLiteral("指定的小时计费项目没有找到。")
                                                        : QStringLiteral("您没有修改该小时计费项目的权限。")));
        QString result;
        // Without this reset, shown could still be true from an earlier row.
        ScriptedDialog::last = DialogRecord{};
        EXPECT_EQ(helper->EditItem(r.item, {}, result, nullptr), r.allowed);
        EXPECT_EQ(ScriptedDialog::last.shown, r.allowed);
        // Deleting is tried only where it must be refused. The last two rows share kAssistItem, so
        // an allowed delete would take the item away from the row after it.
        if (!r.allowed) {
            EXPECT_FALSE(helper->DeleteItem(r.item, result));
            EXPECT_EQ(Count(r.item), 1);
        }
    }
    // An item for another lawyer is added only with "case.trans.edit" on the case.
    As(kAssist);
    QString err;
    helper->DataToAddAction({}, rowXml({{"case_guid", kCase}, {"emp_guid", kLead}, {"charge_desc", QStringLiteral("x")}}), err);
    EXPECT_EQ(err, QStringLiteral("您没有为其他办案人员添加小时计费的权限。"));
    // The stranger is refused even for an item of his own, because the case itself is closed to
    // him; the answer is again worded as not found.
    As(kStranger);
    helper->DataToAddAction({}, rowXml({{"case_guid", kCase}, {"emp_guid", kStranger}, {"charge_desc", QStringLiteral("x")}}), err);
    EXPECT_EQ(err, QStringLiteral("指定的卷宗没有找到。"));
    As(kLead);
    // A filed case is told as every change of it is.
    helper->DataToAddAction({}, rowXml({{"case_guid", kFiledCase}, {"emp_guid", kLead}, {"charge_desc", QStringLiteral("x")}}), err);
    EXPECT_EQ(err, QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。"));
    // No item is seeded for the filed case, so zero shows that the refused add stored nothing.
    EXPECT_EQ(conn->execute(pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge "
                                                               "WHERE case_guid = $1"),
                                                {kFiledCase}})
                  ->field(0)
                  .value()
                  .toLongLong(),
              0);
    // The counterpart to the round trip, where the assistant's typed 999 gave way to 0: the lead
    // holds the edit right, so his 555 is kept, and so is the other lawyer he names.
    helper->DataToAddAction({}, rowXml({{"_guid_", QStringLiteral("{CA5E8100-0000-0000-0000-000000000401}")},
                                        {"case_guid", kCase}, {"emp_guid", kAssist}, {"hour_rate", QStringLiteral("555")},
                                        {"charge_desc", QStringLiteral("x")}}), err);
    EXPECT_EQ(err, QString());
    EXPECT_EQ(pelk::conv::leadingValue(colOf(Read(QStringLiteral("{CA5E8100-0000-0000-0000-000000000401}")), "hour_rate")), 555.0);
}

// The steps build on one another. The item added first is deleted at the very end by a second
// helper, and the assistant's item is copied, edited, viewed and then deleted, so their order
// cannot be changed freely.
TEST_P(HourChargeHelperOnFirmDatabase, DialogOperationsAnswerAndAnnounce)
{
    // Add: the OK stores through the event, one notice, the dialog's row answered.
    const QString newGuid = QStringLiteral("{CA5E8100-0000-0000-0000-000000000501}");
    // Acts as the real dialog does on OK: it stores through the event first and reports OK only
    // when no error came back. The helper must then answer with dialog.data.
    ScriptedDialog::script = [&](ICaseHourChargeDialogEvents &events, ScriptedDialog &dialog) {
        dialog.data = rowXml({{"_guid_", newGuid}, {"case_guid", kCase}, {"emp_guid", kAssist},
                              {"charge_desc", QStringLiteral("会见")}, {"start_time", QStringLiteral("2026-03-06 09:00:00")},
                              {"end_time", {}}, {"start_flag", QStringLiteral("1")}});
        QString err;
        events.DataToAddAction(newGuid, dialog.data, err);
        dialog.ok = err.isEmpty();
    };
    QString result;
    const QString init = rowXml({{"case_guid", kCase}});
    ASSERT_TRUE(helper->AddItem(init, init, result, nullptr)) << helper->GetLastError().toStdString();
    EXPECT_EQ(ScriptedDialog::last.mode, 0);
    EXPECT_EQ(ScriptedDialog::last.data, init);
    EXPECT_TRUE(ScriptedDialog::last.unloaded);
    EXPECT_EQ(colOf(result, "_guid_"), newGuid);
    // An assertion and not an expectation, because the next lines index the vector and must not
    // run when it is empty.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, QStringLiteral("added"));
    EXPECT_EQ(notices[0].id, PELK_DATACHANGE_ID_CASEHOURCHARGE);
    EXPECT_EQ(notices[0].dataId, newGuid);
    EXPECT_EQ(colOf(notices[0].param, "start_flag"), QStringLiteral("1"));
    EXPECT_EQ(colOf(Read(newGuid), "start_time"), QStringLiteral("2026-03-06 09:00:00"));

    // Copy: a new-item dialog without the item's key and times, the rest kept.
    notices.clear();
    // Cancelling is no error: with no script the dialog closes unconfirmed, and CopyItem still
    // returns true with an empty result.
    ScriptedDialog::script = nullptr;
    ASSERT_TRUE(helper->CopyItem(kAssistItem, {}, result, nullptr));
    EXPECT_EQ(ScriptedDialog::last.mode, 0);
    EXPECT_FALSE(hasCol(ScriptedDialog::last.data, "_guid_"));
    EXPECT_FALSE(hasCol(ScriptedDialog::last.data, "start_time"));
    EXPECT_FALSE(hasCol(ScriptedDialog::last.data, "end_time"));
    EXPECT_EQ(colOf(ScriptedDialog::last.data, "charge_desc"), QStringLiteral("阅卷"));
    EXPECT_EQ(colOf(ScriptedDialog::last.data, "case_guid"), kCase);
    EXPECT_EQ(result, QString()) << "cancelled";
    EXPECT_TRUE(notices.empty());

    // A failing write keeps the dialog open: it shows the text and the user cancels; nothing is told.
    QStringList shown;
    // The first attempt, 12:00 to 11:00, yields the error text and no notice; the second, 09:00 to
    // 12:00, stores and yields one. The dialog never reports OK here, so the single notice shows
    // that announcing belongs to the successful write and not to how the dialog is closed.
    ScriptedDialog::script = [&](ICaseHourChargeDialogEvents &events, ScriptedDialog &) {
        QString err;
        events.DataToUpdateAction(kAssistItem, rowXml({{"start_time", QStringLiteral("2026-03-02 12:00:00")},
                                                       {"end_time", QStringLiteral("2026-03-02 11:00:00")},
                                                       {"charge_desc", QStringLiteral("x")}}), err);
        shown.append(err);
        events.DataToUpdateAction(kAssistItem, rowXml({{"start_time", QStringLiteral("2026-03-02 09:00:00")},
                                                       {"end_time", QStringLiteral("2026-03-02 12:00:00")},
                                                       {"charge_desc", QStringLiteral("阅卷二")}}), err);
        shown.append(err);
    };
    ASSERT_TRUE(helper->EditItem(kAssistItem, {}, result, nullptr));
    EXPECT_EQ(ScriptedDialog::last.mode, 1);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("结束时间不能早于开始时间。"), QString()}));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, QStringLiteral("updated"));
    EXPECT_EQ(notices[0].dataId, kAssistItem);
    EXPECT_EQ(colOf(Read(kAssistItem), "end_time"), QStringLiteral("2026-03-02 12:00:00"));

    // View: always an empty answer, even after OK; a settled item opened for editing is only shown.
    notices.clear();
    ScriptedDialog::script = [](ICaseHourChargeDialogEvents &, ScriptedDialog &dialog) {
        dialog.ok = true;
        dialog.data = QStringLiteral("<row/>");
    };
    result = QStringLiteral("stale");
    ASSERT_TRUE(helper->ViewItem(kAssistItem, result, nullptr));
    EXPECT_EQ(ScriptedDialog::last.mode, 2);
    EXPECT_EQ(result, QString());
    // Opening a settled item for editing succeeds, but in mode 2. This differs from
    // DataToUpdateAction, which refuses such an item with an error.
    ASSERT_TRUE(helper->EditItem(kSettledItem, {}, result, nullptr));
    EXPECT_EQ(ScriptedDialog::last.mode, 2);
    EXPECT_EQ(result, QString());

    // Delete: the escaped GUID row and one notice naming the item.
    ASSERT_TRUE(helper->DeleteItem(kAssistItem, result));
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='") + kAssistItem + QStringLiteral("'/></row></data>"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, QStringLiteral("deleted"));
    EXPECT_EQ(notices[0].dataId, kAssistItem);
    EXPECT_EQ(notices[0].param, QString());

    // Without a listener the same writes happen, untold.
    notices.clear();
    // This helper is given a host but no listener. The fixture's helper and listener are still
    // connected to notices, so an empty vector shows that nothing was passed on to them either.
    clsCaseHourChargeHelper quiet;
    quiet.SetHostObj(host.get());
    ASSERT_TRUE(quiet.DeleteItem(newGuid, result)) << quiet.GetLastError().toStdString();
    EXPECT_EQ(Count(newGuid), 0);
    EXPECT_TRUE(notices.empty());
}

// Replaces the helper's check with one that answers favourably, so the store behind it has to
// refuse by itself. If a store relied on the check alone, these writes would go through.
TEST_P(HourChargeHelperOnFirmDatabase, StoresAskTheRightAndTheStateAsTheyWrite)
{
    // What the helper read a moment before its write no longer holds: the read answers as it stood,
    // and the other user's change (a settlement, the right withdrawn) happens in between.
    const QString kChanged = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再试。");
    const QString newItem = QStringLiteral("{CA5E8100-0000-0000-0000-000000000601}");
    // %guid% is filled from the function's guid parameter, so the settlement hits exactly the item
    // the helper is asking about. It runs in the same call that reports the right, and so falls
    // between the helper's check and its write.
    const QString settleMeanwhile = QStringLiteral(
        "UPDATE d_case_hour_charge SET calc_flag = 1, stat_guid = '{CA5E8100-0000-0000-0000-0000000005A8}' "
        "WHERE _guid_ = '%guid%';");
    struct Row
    {
        const char *name;
        QString user;
        QString function; // the helper's last read before its write, replaced
        QString replacement;
        // Returns an empty text when the operation succeeds, so a write that wrongly went through
        // differs from the expected error and fails the row.
        std::function<QString(clsCaseHourChargeHelper &)> act; // the error the user sees
        QString error;
        std::function<bool()> unchanged;
    };
    // The right check answering "the lead's, in process", whoever asks and whatever the case.
    const QString asTheLeadInProcess =
        QStringLiteral("<functiondef name='case.gethourchargecaseright'><paramdef>"
                       "<param name='caseguid' type='text' value=''/><param name='empguid' type='text' value=''/></paramdef>"
                       "<function name='public.getdata'><param name='sql'>SELECT 1 AS found, 30 AS case_status, "
                       "1 AS can_view, 1 AS can_edit</param></function></functiondef>");
    const Row rows[] = {
        {"a stranger whose right was read as the lead's adds nothing", kStranger,
         QStringLiteral("case.gethourchargecaseright"),
         asTheLeadInProcess,
         [&](clsCaseHourChargeHelper &h) {
             QString err;
             h.DataToAddAction(newItem, rowXml({{"_guid_", newItem}, {"case_guid", kCase}, {"emp_guid", kLead},
                                                {"hour_rate", QStringLiteral("900")}, {"charge_desc", QStringLiteral("越权")},
                                                {"start_time", QStringLiteral("2026-03-05 08:00:00")}, {"end_time", {}}}),
                               err);
             return err;
         },
         QStringLiteral("该小时计费项目没有保存：您没有在该卷宗中添加这项小时计费的权限，或该卷宗的当前状态不允许添加。"),
         [&] { return Count(newItem) == 0; }},
        {"a case filed between the check and the store takes nothing, and the filing is told", kLead,
         QStringLiteral("case.gethourchargecaseright"),
         asTheLeadInProcess,
         [&](clsCaseHourChargeHelper &h) {
             QString err;
             // The check has just reported status 30 for this case, so the filing message cannot
             // come from it; it has to be found out when the store takes nothing.
             h.DataToAddAction(newItem, rowXml({{"_guid_", newItem}, {"case_guid", kFiledCase}, {"emp_guid", kLead},
                                                {"charge_desc", QStringLiteral("归档后")}}),
                               err);
             return err;
         },
         QStringLiteral("该卷宗已经归档，处于被保护状态，不能修改。如需修改，请先进行“卷宗归档恢复”操作。"),
         [&] { return Count(newItem) == 0; }},
        {"the item settled between the check and the delete stays, and its list keeps it", kLead,
         QStringLiteral("case.gethourchargeitemaccessright"),
         QStringLiteral("<functiondef name='case.gethourchargeitemaccessright'><paramdef>"
                        "<param name='guid' type='text' value=''/><param name='empguid' type='text' value=''/></paramdef>"
                        "<function name='public.executesql'><param name='sql'>") + settleMeanwhile +
             QStringLiteral(" SELECT 2 AS access_right</param></function></functiondef>"),
         [&](clsCaseHourChargeHelper &h) {
             QString result;
             return h.DeleteItem(kAssistItem, result) ? QString() : h.GetLastError();
         },
         kChanged, [&] { return Count(kAssistItem) == 1; }},
        {"the item settled between the check and the save keeps what was settled", kLead,
         QStringLiteral("case.gethourchargeitemaccessright"),
         QStringLiteral("<functiondef name='case.gethourchargeitemaccessright'><paramdef>"
                        "<param name='guid' type='text' value=''/><param name='empguid' type='text' value=''/></paramdef>"
                        "<function name='public.executesql'><param name='sql'>") + settleMeanwhile +
             QStringLiteral(" SELECT 2 AS access_right</param></function></functiondef>"),
         [&](clsCaseHourChargeHelper &h) {
             QString err;
             h.DataToUpdateAction(kAssistItem, rowXml({{"charge_desc", QStringLiteral("改过")},
                                                       {"start_time", QStringLiteral("2026-03-02 09:00:00")},
                                                       {"end_time", QStringLiteral("2026-03-02 11:00:00")}}), err);
             return err;
         },
         kChanged,
         [&] { return colOf(Read(kAssistItem), "charge_desc") == u"阅卷"; }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // The two settlement rows leave kAssistItem settled. It is released again for each row, so
        // that the refusal comes from the change made in between and not from an earlier row.
        Execute(QStringLiteral("UPDATE d_case_hour_charge SET calc_flag = 0, stat_guid = NULL WHERE _guid_ = $1"), {kAssistItem});
        // The replacement is in place before As logs the user on and makes the helper, so the
        // session under test starts with it.
        ASSERT_NO_FATAL_FAILURE(ReplaceFunction(r.function, r.replacement));
        ASSERT_NO_FATAL_FAILURE(As(r.user));
        notices.clear();
        EXPECT_EQ(r.act(*helper), r.error);
        EXPECT_TRUE(notices.empty());
        // The outcome is looked at as the lead, who may see the assistant's item. The stranger
        // would get an empty read even if nothing had changed.
        As(kLead);
        EXPECT_TRUE(r.unchanged());
    }
}

// The helper compares a save with what it read when the dialog was opened, column by column. Only
// columns that the user changed are written, and a conflict arises only where the other user
// changed the same column.
TEST_P(HourChargeHelperOnFirmDatabase, AStaleSaveStoresOnlyWhatItsUserChanged)
{
    // Two workstations: the assistant's dialog reads the item, the lead saves on his own meanwhile.
    std::unique_ptr<clsHostObj> leadHost = OtherSession(QStringLiteral("{CA5E8100-0000-0000-0000-0000000000F1}"),
                                                        QStringLiteral("uE1"), kLead);
    // Declared after leadHost because it keeps a plain pointer to it: locals are destroyed in
    // reverse order, so the helper goes before its host.
    clsCaseHourChargeHelper lead;
    lead.SetHostObj(leadHost.get());
    struct Row
    {
        const char *name;
        QString leadChange;      // the lead's save, meanwhile
        QString assistantChange; // the assistant's stale save
        QString error;
        QString stored; // rate|desc|remark
    };
    const QString start = QStringLiteral("2026-03-02 09:00:00");
    const QString end = QStringLiteral("2026-03-02 11:00:00");
    auto row = [&](const QString &rate, const QString &desc, const QString &remark) {
        return rowXml({{"hour_rate", rate}, {"charge_desc", desc}, {"start_time", start}, {"end_time", end}, {"remark", remark}});
    };
    // In the first row the assistant sends rate 300, which is what he read, so it does not count
    // as his change and the lead's 500 stays; his remark is stored beside it. In the second row
    // both alter charge_desc, so the later save is refused and the lead's text stands.
    const Row rows[] = {
        {"the lead raises the rate, the assistant changes the remark: both stay",
         row(QStringLiteral("500"), QStringLiteral("阅卷"), {}), row(QStringLiteral("300"), QStringLiteral("阅卷"), QStringLiteral("已核对")),
         {}, QStringLiteral("500|阅卷|已核对")},
        {"both change the work done: the stale one is refused",
         row(QStringLiteral("300"), QStringLiteral("阅卷笔录"), {}), row(QStringLiteral("300"), QStringLiteral("阅卷摘要"), {}),
         QStringLiteral("该记录已被其他用户修改或删除，请刷新后再试。"), QStringLiteral("300|阅卷笔录|")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Puts the item back to the values the rows assume as read, since the row before has
        // stored something else.
        Execute(QStringLiteral("UPDATE d_case_hour_charge SET hour_rate = 300, charge_desc = '阅卷', remark = NULL WHERE _guid_ = $1"),
                {kAssistItem});
        QString leadXml = r.leadChange;
        QString shown;
        ScriptedDialog::script = [&](ICaseHourChargeDialogEvents &events, ScriptedDialog &dialog) {
            // The lead saves from inside the open dialog, after EditItem has read the item and
            // before the assistant stores. Done before EditItem, it would simply be part of what
            // the assistant read, and nothing would be stale.
            EXPECT_TRUE(lead.UpdateItemData(kAssistItem, leadXml)) << lead.GetLastError().toStdString();
            dialog.data = r.assistantChange;
            events.DataToUpdateAction(kAssistItem, dialog.data, shown);
            dialog.ok = shown.isEmpty();
        };
        QString result;
        notices.clear();
        ASSERT_TRUE(helper->EditItem(kAssistItem, {}, result, nullptr)) << helper->GetLastError().toStdString();
        EXPECT_EQ(shown, r.error);
        // The lead's helper has no listener, so his save is not counted here: one notice for the
        // assistant's stored change, none when it is refused.
        EXPECT_EQ(notices.size(), r.error.isEmpty() ? 1u : 0u);
        const QString item = Read(kAssistItem);
        // Rate, description and remark are joined so that one comparison covers all three: 500.0
        // is written as 500, giving 500|阅卷|已核对. The two texts go in through a single arg call, so
        // a percent sign in one is not taken for a placeholder.
        EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(pelk::conv::leadingValue(colOf(item, "hour_rate"))).arg(colOf(item, "charge_desc"),
                                                                                                          colOf(item, "remark")),
                  r.stored);
    }
}

TEST_P(HourChargeHelperOnFirmDatabase, ADialogThatCannotBeMadeIsToldInChinese)
{
    // A factory that yields null stands for a dialog that cannot be created. TearDown puts the
    // real factory back.
    CaseClassFactory<ICaseHourChargeItemDialog>::SetFactory([] { return std::unique_ptr<ICaseHourChargeItemDialog>(); });
    QString result;
    EXPECT_FALSE(helper->EditItem(kAssistItem, {}, result, nullptr));
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("小时计费窗口无法打开，请重新启动程序后再试。"));
    // Without the host's engine nothing is read, and the user is told why.
    clsCaseHourChargeHelper unhosted;
    QString xml;
    EXPECT_FALSE(unhosted.GetItem(kAssistItem, xml));
    EXPECT_EQ(unhosted.GetLastError(), QStringLiteral("数据库连接不可用，请重新登录后再试。"));
}

// The caller's options only ask for the wider dialog; the helper passes a flag on as 1 only if it
// was asked for and the user may edit the case. Asked without the right, and not asked at all,
// both arrive as 0.
TEST_P(HourChargeHelperOnFirmDatabase, SenderFlagsNeedTheEditRightOnTheCase)
{
    struct Row
    {
        const char *name;
        QString user;
        const char *flag;
        bool on;
        bool granted;
    };
    const Row rows[] = {
        {"lead asks for another lawyer", kLead, "emp_select", true, true},
        {"lead asks for any rate", kLead, "hour_rate_input", true, true},
        {"lead does not ask", kLead, "emp_select", false, false},
        {"assistant asks for another lawyer", kAssist, "emp_select", true, false},
        {"assistant asks for any rate", kAssist, "hour_rate_input", true, false},
        {"assistant does not ask", kAssist, "hour_rate_input", false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        As(r.user);
        const QString options = rowXml({{"case_guid", kCase}, {r.flag, r.on ? QStringLiteral("1") : QStringLiteral("0")}});
        QString result;
        ASSERT_TRUE(helper->AddItem(options, options, result, nullptr)) << helper->GetLastError().toStdString();
        EXPECT_EQ(colOf(ScriptedDialog::last.option, r.flag), r.granted ? QStringLiteral("1") : QStringLiteral("0"));
        // Each user opens an item of his own, so that the edit is allowed and only the flag is in
        // question.
        ASSERT_TRUE(helper->EditItem(r.user == kLead ? kLeadItem : kAssistItem, options, result, nullptr));
        EXPECT_EQ(colOf(ScriptedDialog::last.option, r.flag), r.granted ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Without the right a new item preset for another lawyer becomes the user's own, also as a copy.
    struct Preset
    {
        const char *name;
        QString user;
        QString emp;
    };
    const Preset presets[] = {{"the lead for his assistant", kLead, kAssist}, {"the assistant for the lead", kAssist, kAssist}};
    for (const Preset &p : presets) {
        SCOPED_TRACE(p.name);
        As(p.user);
        // The preset names the other of the two: the lead asks for the assistant, the assistant
        // for the lead. Only the lead's wish survives; the assistant gets himself.
        const QString init = rowXml({{"case_guid", kCase}, {"emp_guid", kAssist == p.user ? kLead : kAssist},
                                     {"emp_select", QStringLiteral("1")}});
        QString result;
        ASSERT_TRUE(helper->AddItem(init, init, result, nullptr));
        EXPECT_EQ(colOf(ScriptedDialog::last.data, "emp_guid"), p.emp);
        ASSERT_TRUE(helper->CopyItem(kLeadItem, init, result, nullptr));
        // For the lead the copy keeps the lawyer of the copied item, not the one in the preset.
        // The assistant may copy the lead's item too, but the new one is made out to himself.
        EXPECT_EQ(colOf(ScriptedDialog::last.data, "emp_guid"), p.user == kLead ? kLead : kAssist);
    }
}

// Runs each of the tests above once per database backend, so what they expect must hold on both.
INSTANTIATE_TEST_SUITE_P(Backends, HourChargeHelperOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
