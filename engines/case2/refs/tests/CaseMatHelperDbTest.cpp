// SPDX-License-Identifier: GPL-3.0-or-later
// The reference entries on a seeded firm database, both backends, through the host's real engine: the
// functions with the case's rights, the two adding functions and their duplicates, and the helper
// driving stand-in dialogs that answer as each test scripts them, with a recording listener.
#include "ICaseMatDialog.h"
#include "clsCaseMatHelper.h"

#include "CaseClassFactory.h"

#include "HostDataDbFixture.h"

#include "DataChangeListener.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "DbRecordset.h"
#include "Case2RowXml.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks what the reference helper stores, returns, reports as its error and announces, using a
// real database but no real dialogs. SetUp seeds employees, cases, one entry and two materials,
// installs ScriptedDialog for both dialog kinds, records the listener's signals in notices and
// logs on as kLead. A test that needs a dialog sets ScriptedDialog::script, which runs inside the
// helper's ShowModal call, and then reads ScriptedDialog::last. As switches the user and replaces
// the helper, while the notices go on collecting.
const QString kCase = QStringLiteral("{CA5E8300-0000-0000-0000-000000000001}");
const QString kOtherCase = QStringLiteral("{CA5E8300-0000-0000-0000-000000000002}");
const QString kHiddenCase = QStringLiteral("{CA5E8300-0000-0000-0000-000000000003}");
const QString kLead = QStringLiteral("{CA5E8300-0000-0000-0000-0000000000E1}");
const QString kAssist = QStringLiteral("{CA5E8300-0000-0000-0000-0000000000E2}");
const QString kStranger = QStringLiteral("{CA5E8300-0000-0000-0000-0000000000E3}");
const QString kEntry = QStringLiteral("{CA5E8300-0000-0000-0000-000000000101}");
const QString kMat = QStringLiteral("{CA5E8300-0000-0000-0000-000000000201}");
const QString kPrivateMat = QStringLiteral("{CA5E8300-0000-0000-0000-000000000202}");
const QString kFirmGroup = QStringLiteral("{CA5E8300-0000-0000-0000-000000000301}");

// The texts are compared whole, so each check also tells a missing right from an entry that was
// not found.
const QString kNoAdd = QStringLiteral("您没有添加该卷宗参考资料的权限。");
const QString kNoEdit = QStringLiteral("您没有修改该卷宗参考资料的权限。");
const QString kNoDelete = QStringLiteral("您没有删除该卷宗参考资料的权限。");
const QString kNotFound = QStringLiteral("指定的卷宗资料没有找到。");

using case2test::rowXml;
using case2test::colOf;

// A content of exactly n characters: Chinese, apostrophes and quotes among them.
QString content(qint32 n)
{
    // The unit has nine characters, so the text overshoots and is then cut: for n = 2000, 223
    // units give 2007 characters and left keeps 2000.
    const QString unit = QStringLiteral("合同法第'五\"条；");
    QString text;
    while (text.size() < n)
        text += unit;
    return text.left(n);
}

// What the helper last did to a dialog. The mode starts at -1, which differs from the 0, 1 and 2
// the tests expect for add, edit and view.
struct DialogRecord
{
    QString option;
    qint32 mode = -1;
    QString data;
    bool shown = false;
    bool unloaded = false;
};

// A dialog as the helper drives it; while "shown" it runs the test's script with the helper's
// events, then reports InputOK and its data as the script left them.
class ScriptedDialog : public ICaseMatDialog
{
public:
    // Static, because the helper creates the dialogs through the factory and the test never holds
    // one. SetUp resets it; within a test, values stay until another dialog overwrites them, so
    // "shown" remains true after the first one.
    static inline DialogRecord last;
    static inline std::function<void(ICaseMatDialogEvents *, ScriptedDialog &)> script;

    void SetHostObj(IPelkHost *) override {}
    void SetEvents(ICaseMatDialogEvents *cEvents) override { m_events = cEvents; }
    void SetOption(const QString &sOptionXml) override { last.option = sOptionXml; }
    void Load() override {}
    void SetMode(qint32 eMode) override { last.mode = eMode; }
    bool SetData(const QString &sDataXml) override
    {
        // Records the row but does not copy it into data: a script has to set data itself if the
        // helper is to read anything back.
        last.data = sDataXml;
        return true;
    }
    void ShowModal(QWidget *) override
    {
        last.shown = true;
        // Without a script the dialog closes at once with ok still false, which the helper takes
        // as a cancel.
        if (script)
            script(m_events, *this);
    }
    bool InputOK() const override { return ok; }
    bool GetData(QString &sDataXml) override
    {
        sDataXml = data;
        return true;
    }
    void Unload() override { last.unloaded = true; }

    // These two belong to the instance, unlike last, so that a dialog opened while another is
    // shown keeps its own outcome.
    bool ok = false;
    QString data;

private:
    ICaseMatDialogEvents *m_events = nullptr;
};

// One recorded signal. The meaning of param depends on the kind: the tests expect the entry's row
// for an added entry and the case's GUID for a deleted one.
struct Notice
{
    QString kind;
    qint32 id;
    QString dataId;
    QString param;
};

class CaseMatHelperOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        int n = 0;
        // The elements of a braced list are evaluated from left to right, so ++n takes effect
        // before the name reads n: the first employee gets R1 and "律师1".
        for (const QString &emp : {kLead, kAssist, kStranger})
            Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                    {emp, QStringLiteral("R%1").arg(++n), QStringLiteral("律师%1").arg(n)});
        // The lead is both in charge of the case and its creator. The third case belongs to
        // kStranger, which is what hides it from kLead. The doubled apostrophe in the SQL stores a
        // single one in the name.
        for (const auto &[guid, id, lead] : {std::tuple{kCase, "2026-0300", kLead}, std::tuple{kOtherCase, "2026-0301", kLead},
                                             std::tuple{kHiddenCase, "2026-0302", kStranger}})
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                                   "create_emp_guid) VALUES ($1, $2, '王某''s 买卖合同纠纷', 30, $3, $3)"),
                    {guid, QString::fromLatin1(id), lead});
        // Names the assistant on kCase alone. That is enough to view the case's references but, as
        // the rights test shows, not to change them.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type) VALUES ($1, $2, 2)"),
                {kCase, kAssist});
        Execute(QStringLiteral("INSERT INTO d_case_ref (_guid_, case_guid, case_id, create_emp_guid, ref_type, "
                               "ref_category, ref_title, ref_desc) VALUES ($1, $2, '2026-0300', $3, 1, 1, '原标题', '原内容')"),
                {kEntry, kCase, kLead});
        Execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _name_, path_str) VALUES ($1, '本所资料', 'R0000001')"),
                {kFirmGroup});
        // This group carries an employee's GUID as its own, which makes it that employee's private
        // one; kPrivateMat is placed in it.
        Execute(QStringLiteral("INSERT INTO d_mat_group (_guid_, _name_, path_str) VALUES ($1, '个人资料', 'R0000002')"),
                {kStranger});
        // The description is 500 characters longer than an entry's content may be, so adding the
        // material has to shorten it.
        Execute(QStringLiteral("INSERT INTO d_mat (_guid_, mat_id, mat_name, mat_desc, group_guid) VALUES ($1, 'M1', $2, $3, $4)"),
                {kMat, QStringLiteral("中华人民共和国民法典'合同编'"), content(2500), kFirmGroup});
        Execute(QStringLiteral("INSERT INTO d_mat (_guid_, mat_id, mat_name, group_guid) VALUES ($1, 'M2', '私人笔记', $2)"),
                {kPrivateMat, kStranger});
        // Both kinds get the scripted dialog, the entry dialog as well as the one for library
        // materials. The old factories are kept for TearDown.
        previousItem = CaseClassFactory<ICaseMatDialog, CaseMatItemKind>::SetFactory(
            [] { return std::make_unique<ScriptedDialog>(); });
        previousLib = CaseClassFactory<ICaseMatDialog, CaseMatLibKind>::SetFactory(
            [] { return std::make_unique<ScriptedDialog>(); });
        ScriptedDialog::last = DialogRecord{};
        ScriptedDialog::script = nullptr;
        // The three connections differ in the kind they record; the order of the notices is the
        // order in which the signals came.
        QObject::connect(&listener, &DataChangeListener::DataAdded, [this](qint32 id, const QString &d, const QString &p) {
            notices.push_back({QStringLiteral("added"), id, d, p});
        });
        QObject::connect(&listener, &DataChangeListener::DataUpdated, [this](qint32 id, const QString &d, const QString &p) {
            notices.push_back({QStringLiteral("updated"), id, d, p});
        });
        QObject::connect(&listener, &DataChangeListener::DataDeleted, [this](qint32 id, const QString &d, const QString &p) {
            notices.push_back({QStringLiteral("deleted"), id, d, p});
        });
        // Comes last, because the log-on needs the seeded employee.
        As(kLead);
    }

    void TearDown() override
    {
        CaseClassFactory<ICaseMatDialog, CaseMatItemKind>::SetFactory(previousItem);
        CaseClassFactory<ICaseMatDialog, CaseMatLibKind>::SetFactory(previousLib);
        // A script captures locals of its test by reference, so it must not outlive the test.
        ScriptedDialog::script = nullptr;
        HostDataOnFirmDatabase::TearDown();
    }

    void As(const QString &emp)
    {
        // The log-on's GUID takes its last digit from the employee's: right(2) of "...E1}" is "1}"
        // and left(1) of that is "1", which gives "...F1}".
        ASSERT_NO_FATAL_FAILURE(LogOn(QStringLiteral("{CA5E8300-0000-0000-0000-0000000000F%1}").arg(emp.right(2).left(1)),
                                      QStringLiteral("u") + emp.mid(34, 2), emp));
        // A fresh helper for each user carries over neither the last error nor other state from
        // the previous one. The listener stays the same.
        helper = std::make_unique<clsCaseMatHelper>();
        helper->SetHostObj(host.get());
        helper->SetDataChangeListener(&listener);
    }

    // An entry that does not exist or may not be seen still makes GetItem succeed, with empty XML.
    // An empty answer therefore means not found, while a real failure is reported here.
    QString Read(const QString &guid)
    {
        QString xml;
        EXPECT_TRUE(helper->GetItem(guid, xml)) << helper->GetLastError().toStdString();
        return xml;
    }

    // The condition is pasted into the SQL and its values are bound, so callers number their
    // placeholders from $1.
    qint64 Count(const QString &where, const QVariantList &values)
    {
        const auto rs = conn->execute(pelk::db::Statement{QStringLiteral("SELECT COUNT(*) FROM d_case_ref WHERE ") + where, values});
        return rs->field(0).value().toLongLong();
    }

    // Reads past the helper and its rights, so it also shows what is stored while a user without
    // access is logged on. The column name is pasted in, because a name cannot be bound as a
    // parameter.
    QString Stored(const QString &guid, const char *column)
    {
        const auto rs = conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT %1 FROM d_case_ref WHERE _guid_ = $1").arg(QString::fromLatin1(column)), {guid}});
        return rs->atEnd() ? QString() : rs->field(0).value().toString();
    }

    // Gives the data engine itself, for calls that go around the helper's checks; null when the
    // host has none.
    IPdaeDataAccess *Engine()
    {
        QObject *object = nullptr;
        return host->QueryObject(HOID_PDAENGINE, object) ? qobject_cast<IPdaeDataAccess *>(object) : nullptr;
    }

    CaseClassFactory<ICaseMatDialog, CaseMatItemKind>::Factory previousItem;
    CaseClassFactory<ICaseMatDialog, CaseMatLibKind>::Factory previousLib;
    DataChangeListener listener;
    std::vector<Notice> notices;
    std::unique_ptr<clsCaseMatHelper> helper;
};

} // namespace

TEST_P(CaseMatHelperOnFirmDatabase, AddReadUpdateDeleteEveryColumn)
{
    const QString guid = QStringLiteral("{CA5E8300-0000-0000-0000-000000000401}");
    // Exactly the longest content that is accepted; the refused update further down has one
    // character more.
    const QString desc = content(2000);
    QString err;
    // The row names another employee as creator and pads the title and the remark with spaces. The
    // checks below expect the logged-on user's GUID and trimmed texts, with the inner apostrophes
    // kept.
    helper->DataToAddAction(guid, rowXml({{"_guid_", guid}, {"case_guid", kCase}, {"case_id", QStringLiteral("2026-0300")},
                                          {"create_emp_guid", kStranger}, {"ref_type", QStringLiteral("2")},
                                          {"ref_title", QStringLiteral("  O'Brien 的'意见'  ")}, {"ref_desc", desc},
                                          {"remark", QStringLiteral(" 备注'一' ")}, {"ref_category", QStringLiteral("3")}}),
                            err);
    ASSERT_EQ(err, QString());
    QString item = Read(guid);
    EXPECT_EQ(colOf(item, "_guid_"), guid);
    EXPECT_EQ(colOf(item, "case_guid"), kCase);
    EXPECT_EQ(colOf(item, "case_id"), QStringLiteral("2026-0300"));
    EXPECT_EQ(colOf(item, "create_emp_guid"), kLead) << "the writer's own, whoever the row names";
    EXPECT_EQ(colOf(item, "ref_type"), QStringLiteral("2"));
    EXPECT_EQ(colOf(item, "ref_title"), QStringLiteral("O'Brien 的'意见'"));
    EXPECT_EQ(colOf(item, "ref_desc"), desc);
    EXPECT_EQ(colOf(item, "remark"), QStringLiteral("备注'一'"));
    EXPECT_EQ(colOf(item, "ref_category"), QStringLiteral("3"));

    // An empty remark clears the stored one, while the other case's GUID in the row is ignored.
    helper->DataToUpdateAction(guid, rowXml({{"ref_type", QStringLiteral("1")}, {"ref_title", QStringLiteral("新'标题")},
                                             {"ref_desc", QStringLiteral("新内容")}, {"remark", {}},
                                             {"ref_category", QStringLiteral("2")}, {"case_guid", kOtherCase}}),
                               err);
    ASSERT_EQ(err, QString());
    item = Read(guid);
    EXPECT_EQ(colOf(item, "ref_title"), QStringLiteral("新'标题"));
    EXPECT_EQ(colOf(item, "ref_desc"), QStringLiteral("新内容"));
    EXPECT_EQ(colOf(item, "remark"), QString());
    EXPECT_EQ(colOf(item, "ref_category"), QStringLiteral("2"));
    EXPECT_EQ(colOf(item, "case_guid"), kCase) << "an entry stays with its case";

    // A content longer than the column is refused whole, never stored cut or empty.
    helper->DataToUpdateAction(guid, rowXml({{"ref_type", QStringLiteral("1")}, {"ref_title", QStringLiteral("t")},
                                             {"ref_desc", content(2001)}, {"ref_category", QStringLiteral("1")}}),
                               err);
    EXPECT_EQ(err, QStringLiteral("资料内容不能超过2000字，请删减后再保存。"));
    EXPECT_EQ(colOf(Read(guid), "ref_desc"), QStringLiteral("新内容"));

    ASSERT_TRUE(helper->DeleteItem(guid)) << helper->GetLastError().toStdString();
    EXPECT_EQ(Count(QStringLiteral("_guid_ = $1"), {guid}), 0);
    EXPECT_EQ(Read(guid), QString());
    // Added, updated and deleted: the update refused for its length has raised no notice.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[2].kind, QStringLiteral("deleted"));
    EXPECT_EQ(notices[2].id, PELK_DATACHANGE_ID_CASEREF);
    EXPECT_EQ(notices[2].param, kCase);
}

TEST_P(CaseMatHelperOnFirmDatabase, EveryWriteNeedsItsRightOnTheCase)
{
    // The assistant named on the case views its references but may not change them.
    As(kAssist);
    EXPECT_EQ(colOf(Read(kEntry), "ref_title"), QStringLiteral("原标题"));
    QString err;
    helper->DataToAddAction({}, rowXml({{"case_guid", kCase}, {"ref_type", QStringLiteral("1")},
                                        {"ref_title", QStringLiteral("x")}, {"ref_category", QStringLiteral("1")}}),
                            err);
    EXPECT_EQ(err, kNoAdd);
    helper->DataToUpdateAction(kEntry, rowXml({{"ref_title", QStringLiteral("改")}}), err);
    EXPECT_EQ(err, kNoEdit);
    // Prefilled so that the check below proves the helper empties the result when it refuses.
    QString result = QStringLiteral("stale");
    EXPECT_FALSE(helper->DeleteItem(kEntry, result));
    EXPECT_EQ(helper->GetLastError(), kNoDelete);
    EXPECT_EQ(result, QString());
    // The right is asked before the dialog opens, so the user does not type changes that could not
    // be saved; the next check confirms that no dialog was shown.
    EXPECT_FALSE(helper->EditItem(kEntry, result, nullptr));
    EXPECT_EQ(helper->GetLastError(), kNoEdit);
    EXPECT_FALSE(ScriptedDialog::last.shown);
    const QString preset = rowXml({{"case_guid", kCase}, {"case_input", QStringLiteral("0")}});
    EXPECT_FALSE(helper->AddItem(preset, preset, result, nullptr));
    EXPECT_EQ(helper->GetLastError(), kNoAdd);
    // The two adding functions return 0 for added, 1 for a duplicate and -1 for a failure, a
    // missing right included.
    EXPECT_EQ(helper->AddItem_MatLib(kCase, kMat, 1, result), -1);
    EXPECT_EQ(helper->GetLastError(), kNoAdd);
    EXPECT_EQ(helper->AddItem_Case(kCase, kOtherCase, result), -1);
    EXPECT_EQ(helper->GetLastError(), kNoAdd);

    // A stranger does not even see the entry.
    As(kStranger);
    // With no right to view, the same calls answer "not found" and not "no right", so the answer
    // does not tell that the entry exists.
    EXPECT_EQ(Read(kEntry), QString());
    EXPECT_FALSE(helper->ViewItem(kEntry, result, nullptr));
    EXPECT_EQ(helper->GetLastError(), kNotFound);
    EXPECT_FALSE(helper->DeleteItem(kEntry));
    EXPECT_EQ(helper->GetLastError(), kNotFound);

    // The functions refuse by themselves, whoever calls them.
    IPdaeDataAccess *engine = Engine();
    ASSERT_NE(engine, nullptr);
    // The key names the assistant, who may view the entry but not change it, and goes straight to
    // the engine. The refusal must therefore come from the data functions themselves.
    PcuGeneralItems key;
    key.Add(QStringLiteral("guid"), kEntry);
    key.Add(QStringLiteral("empguid"), kAssist);
    EXPECT_FALSE(engine->SimpleUpdateDataItem(QStringLiteral("case.updatecaserefitem"), &key,
                                              rowXml({{"ref_title", QStringLiteral("改")}})));
    // Nothing deleted is no success: the caller tells the user and announces nothing.
    EXPECT_FALSE(engine->SimpleDeleteDataItem(QStringLiteral("case.deletecaserefitem"), &key));
    EXPECT_EQ(Stored(kEntry, "ref_title"), QStringLiteral("原标题"));
    // Covers all the attempts above, by both users: a refused write must not be announced.
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(ScriptedDialog::last.shown);
}

TEST_P(CaseMatHelperOnFirmDatabase, WritesAskTheRightAgainAsTheyStore)
{
    // The rights the helper reads first answer as they stood a moment ago: every right on every case.
    // The statement that stores asks again, and nothing is stored nor announced.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("case.getcaserefright"),
        QStringLiteral("<functiondef name='case.getcaserefright'><paramdef>"
                       "<param name='caseguid' type='text' value=''/><param name='empguid' type='text' value=''/></paramdef>"
                       "<function name='public.getdata'><param name='sql'>SELECT 1 AS found, 1 AS can_view, 1 AS can_add, "
                       "1 AS can_edit, 1 AS can_del</param></function></functiondef>")));
    As(kAssist);
    const QString guid = QStringLiteral("{CA5E8300-0000-0000-0000-000000000501}");
    QString err;
    helper->DataToAddAction(guid, rowXml({{"_guid_", guid}, {"case_guid", kCase}, {"ref_type", QStringLiteral("1")},
                                          {"ref_title", QStringLiteral("越权")}, {"ref_category", QStringLiteral("1")}}),
                            err);
    // The same text as from the first check: the user cannot tell which of the two refused.
    EXPECT_EQ(err, kNoAdd);
    EXPECT_EQ(Count(QStringLiteral("_guid_ = $1"), {guid}), 0);
    QString result = QStringLiteral("stale");
    EXPECT_FALSE(helper->DeleteItem(kEntry, result));
    // The entry is still there: the refusal is the missing right, and says so.
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("您没有删除该卷宗参考资料的权限。"));
    EXPECT_EQ(result, QString());
    EXPECT_EQ(Stored(kEntry, "ref_title"), QStringLiteral("原标题"));
    EXPECT_TRUE(notices.empty());
}

TEST_P(CaseMatHelperOnFirmDatabase, LibraryMaterialAndReferenceCaseAreAddedOnce)
{
    QString result;
    // The 2 is the category, which is checked in the stored row below.
    ASSERT_EQ(helper->AddItem_MatLib(kCase, kMat, 2, result), 0) << helper->GetLastError().toStdString();
    const QString matEntry = colOf(result, "_guid_");
    EXPECT_EQ(colOf(result, "result"), QStringLiteral("0"));
    EXPECT_EQ(colOf(result, "case_guid"), kCase) << "the case window's tab follows notices of its own case";
    ASSERT_FALSE(matEntry.isEmpty());
    EXPECT_EQ(Stored(matEntry, "ref_guid"), kMat);
    // A library material is stored with type 4 and a reference case, further down, with type 3;
    // both keep the GUID of what they refer to in ref_guid.
    EXPECT_EQ(Stored(matEntry, "ref_type"), QStringLiteral("4"));
    EXPECT_EQ(Stored(matEntry, "ref_category"), QStringLiteral("2"));
    EXPECT_EQ(Stored(matEntry, "ref_title"), QStringLiteral("中华人民共和国民法典'合同编'"));
    // A material of 2500 characters is cut to the first 2000 and added. Content typed by a user is
    // treated differently: it is refused when too long.
    EXPECT_EQ(Stored(matEntry, "ref_desc"), content(2000)) << "the library's content cut to the entry's column";
    EXPECT_EQ(Stored(matEntry, "create_emp_guid"), kLead);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, QStringLiteral("added"));
    EXPECT_EQ(notices[0].dataId, matEntry);
    // The notice carries the very row that is returned to the caller, with the case's GUID in it.
    EXPECT_EQ(notices[0].param, result);

    // Another category does not make it another entry: a duplicate is judged by the case and the
    // material. The result row is still filled, with result 1.
    EXPECT_EQ(helper->AddItem_MatLib(kCase, kMat, 3, result), 1);
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("该资料目前已经添加到卷宗中。"));
    EXPECT_EQ(colOf(result, "result"), QStringLiteral("1"));
    EXPECT_EQ(Count(QStringLiteral("case_guid = $1 AND ref_guid = $2"), {kCase, kMat}), 1);
    // Another case may hold the same material.
    EXPECT_EQ(helper->AddItem_MatLib(kOtherCase, kMat, 1, result), 0) << helper->GetLastError().toStdString();

    ASSERT_EQ(helper->AddItem_Case(kCase, kOtherCase, result), 0) << helper->GetLastError().toStdString();
    const QString caseEntry = colOf(result, "_guid_");
    EXPECT_EQ(Stored(caseEntry, "ref_guid"), kOtherCase);
    EXPECT_EQ(Stored(caseEntry, "ref_type"), QStringLiteral("3"));
    // AddItem_Case takes no category, so the stored 2 does not come from the caller.
    EXPECT_EQ(Stored(caseEntry, "ref_category"), QStringLiteral("2")) << "the reference type's proposed category";
    EXPECT_EQ(Stored(caseEntry, "ref_title"), QStringLiteral("2026-0301 王某's 买卖合同纠纷"));
    EXPECT_EQ(helper->AddItem_Case(kCase, kOtherCase, result), 1);
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("该参考卷宗目前已经添加到卷宗中。"));
    EXPECT_EQ(Count(QStringLiteral("case_guid = $1 AND ref_guid = $2"), {kCase, kOtherCase}), 1);
    const size_t added = notices.size();

    // Refused before any call: the case itself, in another letter case.
    EXPECT_EQ(helper->AddItem_Case(kCase, kCase.toLower(), result), -1);
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("不可以把当前卷宗作为参考卷宗加入参考资料。"));
    EXPECT_EQ(result, QString());
    // A case the user may not view, and another employee's private material, read as not found.
    EXPECT_EQ(helper->AddItem_Case(kCase, kHiddenCase, result), -1);
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("指定的参考卷宗没有找到。"));
    EXPECT_EQ(helper->AddItem_MatLib(kCase, kPrivateMat, 1, result), -1);
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("指定的资料没有找到。"));
    // The three are the seeded entry, the material and the reference case; none of the refused
    // calls has added a row.
    EXPECT_EQ(Count(QStringLiteral("case_guid = $1"), {kCase}), 3);
    EXPECT_EQ(notices.size(), added);
}

TEST_P(CaseMatHelperOnFirmDatabase, AnswersOtherThanAddedOrDuplicateFail)
{
    struct Row
    {
        const char *name;
        const char *answer;
    };
    // Each answer is an SQL expression that yields neither 0 nor 1. A conversion that turned '' or
    // 'x' into 0 would report a success that did not happen.
    const Row rows[] = {{"empty", "''"}, {"not a number", "'x'"}, {"no row", "NULL"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // NULL is a marker of this test and does not go into the SQL: it selects the form whose
        // WHERE 1 = 0 returns no row. The other form does return a GUID, so a GUID alone must not
        // count as success.
        const QString sql = QString::fromLatin1(r.answer) == u"NULL"
            ? QStringLiteral("SELECT 1 AS result, '' AS _guid_ FROM d_case WHERE 1 = 0")
            : QStringLiteral("SELECT %1 AS result, '{G}' AS _guid_").arg(QString::fromLatin1(r.answer));
        // The replaced functions have different parameters after the employee and the case, so
        // each gets its own list.
        const std::pair<const char *, const char *> functions[] = {
            {"case.addcaserefitem_mat", "<param name='matguid' type='text' value=''/>"
                                        "<param name='category' type='integer' value=''/>"},
            {"case.addcaserefitem_case", "<param name='refcaseguid' type='text' value=''/>"}};
        for (const auto &[name, params] : functions) {
            ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
                QString::fromLatin1(name),
                QStringLiteral("<functiondef name='%1'><paramdef><param name='empguid' type='text' value=''/>"
                               "<param name='caseguid' type='text' value=''/>%2</paramdef>"
                               "<function name='public.executesql'><param name='sql'>%3</param></function>"
                               "</functiondef>")
                    .arg(QString::fromLatin1(name), QString::fromLatin1(params), sql)));
        }
        // Set anew in each round, so that an earlier empty result cannot satisfy the check.
        QString result = QStringLiteral("stale");
        EXPECT_EQ(helper->AddItem_MatLib(kCase, kMat, 1, result), -1);
        EXPECT_EQ(helper->GetLastError(), QStringLiteral("添加资料到卷宗出错。"));
        EXPECT_EQ(result, QString());
        EXPECT_EQ(helper->AddItem_Case(kCase, kOtherCase, result), -1);
        EXPECT_EQ(helper->GetLastError(), QStringLiteral("添加参考卷宗出错。"));
    }
    EXPECT_TRUE(notices.empty());
}

TEST_P(CaseMatHelperOnFirmDatabase, TwoUsersEditingOneEntryKeepEachOthersChanges)
{
    // B opens the entry before A saves: a field only one of them changed keeps that change; a field
    // both changed refuses B's save, and nothing of it is stored.
    const auto with = [](const QString &sRowXml, const char *column, const char *value) {
        // Changes one column and keeps the others as they were read. The row a user saves thus
        // still holds the old value of the other field, and saving must not write that over the
        // other user's change.
        PcuGeneralItems row;
        row.Parse(sRowXml);
        row.SetItemValueByNameAdd(QLatin1String(column), QString::fromUtf8(value));
        QString xml;
        row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    };
    struct Case
    {
        const char *name;
        const char *a;
        const char *b;
        bool refused;
        const char *stored; // title|content
    };
    // In the first case A stores the title "甲改"; B's row has the old title and the content "乙改",
    // and the stored pair is "甲改|乙改". In the last, B's title meets A's, so B is refused and A's
    // title stays beside the untouched content.
    const Case cases[] = {
        {"A changes the title, B the content", "ref_title", "ref_desc", false, "甲改|乙改"},
        {"A changes the content, B the title", "ref_desc", "ref_title", false, "乙改|甲改"},
        {"both change the title", "ref_title", "ref_title", true, "甲改|原内容"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from the same texts, whatever the previous one has stored.
        Execute(QStringLiteral("UPDATE d_case_ref SET ref_title = '原标题', ref_desc = '原内容' WHERE _guid_ = $1"), {kEntry});
        // A second helper on the same host stands for the other user. What is tested is that each
        // helper goes by the row it read itself, not who is logged on.
        clsCaseMatHelper userA;
        userA.SetHostObj(host.get());
        // Starts as a text so that a save which never ran cannot pass for one without an error.
        QString errA = QStringLiteral("not run");
        QString errB = QStringLiteral("not run");
        int depth = 0;
        // One script serves both dialogs. It runs first for B at depth 0; the EditItem call inside
        // opens A's dialog, which runs it again at depth 1 and returns before B goes on to save.
        ScriptedDialog::script = [&](ICaseMatDialogEvents *events, ScriptedDialog &dialog) {
            // Copied at once, because A's dialog will overwrite last.data before B uses it.
            const QString read = ScriptedDialog::last.data;
            if (depth++ == 0) {
                // B's dialog is open while A edits and saves.
                QString resultA;
                EXPECT_TRUE(userA.EditItem(kEntry, resultA, nullptr)) << userA.GetLastError().toStdString();
                dialog.data = with(read, c.b, "乙改");
                events->DataToUpdateAction(kEntry, dialog.data, errB);
                dialog.ok = errB.isEmpty();
                return;
            }
            dialog.data = with(read, c.a, "甲改");
            events->DataToUpdateAction(kEntry, dialog.data, errA);
            dialog.ok = errA.isEmpty();
        };
        QString resultB;
        // True in the refused round as well: B's dialog then closes without OK, which is a cancel
        // and not a failure.
        ASSERT_TRUE(helper->EditItem(kEntry, resultB, nullptr)) << helper->GetLastError().toStdString();
        ScriptedDialog::script = nullptr;
        EXPECT_EQ(errA, QString());
        EXPECT_EQ(errB, c.refused ? QStringLiteral("该卷宗资料已被其他用户修改，请重新读取后再保存。") : QString());
        auto rs = conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT ref_title || '|' || ref_desc FROM d_case_ref WHERE _guid_ = $1"), {kEntry}});
        ASSERT_FALSE(rs->atEnd());
        EXPECT_EQ(rs->field(0).value().toString(), QString::fromUtf8(c.stored));
    }
}

TEST_P(CaseMatHelperOnFirmDatabase, DialogOperationsAnswerAndAnnounce)
{
    // Add: the first OK is refused (content too long), the second stores the entry once under the
    // same GUID; the answer is the entry as read back.
    const QString newGuid = QStringLiteral("{CA5E8300-0000-0000-0000-000000000501}");
    QStringList shown;
    ScriptedDialog::script = [&](ICaseMatDialogEvents *events, ScriptedDialog &dialog) {
        QString err;
        const auto row = [&](const QString &desc) {
            // The row carries an outdated case number on purpose. The check on the result expects
            // the real one, which shows that the entry was read back from the database.
            return rowXml({{"_guid_", newGuid}, {"case_guid", kCase}, {"case_id", QStringLiteral("旧编号")},
                           {"ref_type", QStringLiteral("1")}, {"ref_title", QStringLiteral("判例")}, {"ref_desc", desc},
                           {"remark", {}}, {"ref_category", QStringLiteral("2")}});
        };
        // The dialog stays open after this refusal, so the same GUID is used again below; the
        // count of one row shows that the first attempt left nothing behind.
        events->DataToAddAction(newGuid, row(content(2001)), err);
        shown.append(err);
        dialog.data = row(QStringLiteral("要点"));
        events->DataToAddAction(newGuid, dialog.data, err);
        shown.append(err);
        dialog.ok = err.isEmpty();
    };
    QString result;
    const QString options = rowXml({{"case_guid", kCase}, {"case_input", QStringLiteral("0")}});
    ASSERT_TRUE(helper->AddItem(options, options, result, nullptr)) << helper->GetLastError().toStdString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("资料内容不能超过2000字，请删减后再保存。"), QString()}));
    EXPECT_EQ(ScriptedDialog::last.mode, 0);
    // The options reach the dialog unchanged.
    EXPECT_EQ(ScriptedDialog::last.option, options);
    EXPECT_TRUE(ScriptedDialog::last.unloaded);
    EXPECT_EQ(colOf(result, "_guid_"), newGuid);
    EXPECT_EQ(colOf(result, "case_id"), QStringLiteral("2026-0300")) << "read back, not the dialog's row";
    EXPECT_EQ(Count(QStringLiteral("_guid_ = $1"), {newGuid}), 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, QStringLiteral("added"));
    EXPECT_EQ(notices[0].dataId, newGuid);
    EXPECT_EQ(colOf(notices[0].param, "ref_desc"), QStringLiteral("要点"));

    // Cancel: true, nothing written or told.
    notices.clear();
    // With no script the dialog is cancelled.
    ScriptedDialog::script = nullptr;
    result = QStringLiteral("stale");
    ASSERT_TRUE(helper->AddItem(options, options, result, nullptr));
    EXPECT_EQ(result, QString());
    // An edit cancelled answers nothing, so its command reports no change.
    ASSERT_TRUE(helper->EditItem(kEntry, result, nullptr));
    EXPECT_EQ(ScriptedDialog::last.mode, 1);
    EXPECT_EQ(colOf(ScriptedDialog::last.data, "ref_title"), QStringLiteral("原标题"));
    EXPECT_EQ(result, QString());
    EXPECT_TRUE(notices.empty());

    // A confirmed edit: one write, one notice, the entry read back.
    ScriptedDialog::script = [&](ICaseMatDialogEvents *events, ScriptedDialog &dialog) {
        // The row leaves out the case number, yet the result below has it, so the answer is again
        // the stored entry and not this row.
        dialog.data = rowXml({{"_guid_", kEntry}, {"case_guid", kCase}, {"ref_type", QStringLiteral("1")},
                              {"ref_title", QStringLiteral("改后")}, {"ref_desc", QStringLiteral("内容")},
                              {"ref_category", QStringLiteral("1")}});
        QString err;
        events->DataToUpdateAction(kEntry, dialog.data, err);
        dialog.ok = err.isEmpty();
    };
    ASSERT_TRUE(helper->EditItem(kEntry, result, nullptr)) << helper->GetLastError().toStdString();
    EXPECT_EQ(colOf(result, "ref_title"), QStringLiteral("改后"));
    EXPECT_EQ(colOf(result, "case_id"), QStringLiteral("2026-0300"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, QStringLiteral("updated"));

    // View: the stored row in mode 2, an empty answer even after OK.
    notices.clear();
    // Presses OK and offers a row; the helper must ignore both when it merely shows an entry.
    ScriptedDialog::script = [](ICaseMatDialogEvents *, ScriptedDialog &dialog) {
        dialog.ok = true;
        dialog.data = QStringLiteral("<row/>");
    };
    ASSERT_TRUE(helper->ViewItem(kEntry, result, nullptr));
    EXPECT_EQ(ScriptedDialog::last.mode, 2);
    EXPECT_EQ(result, QString());

    // The library material's case and category come from their dialog; a cancel answers nothing.
    ScriptedDialog::script = [](ICaseMatDialogEvents *, ScriptedDialog &dialog) {
        dialog.ok = true;
        dialog.data = rowXml({{"case_guid", kCase}, {"case_id", QStringLiteral("2026-0300")}, {"ref_category", QStringLiteral("3")}});
    };
    // This call hands the dialog's row on as its answer; the script uses no events, so nothing is
    // stored from here.
    ASSERT_TRUE(helper->GetCaseRefCategory(options, options, result, nullptr));
    EXPECT_EQ(colOf(result, "ref_category"), QStringLiteral("3"));
    EXPECT_EQ(ScriptedDialog::last.mode, 0);
    ScriptedDialog::script = nullptr;
    ASSERT_TRUE(helper->GetCaseRefCategory(options, options, result, nullptr));
    EXPECT_EQ(result, QString());

    // Delete: the answer names the entry with its GUID escaped; one notice with its case.
    const QString oddGuid = QStringLiteral("{CA5E'8300&<0000>}");
    // The GUID holds an apostrophe, an ampersand and angle brackets. Bound as a parameter it goes
    // into the table as it is.
    Execute(QStringLiteral("INSERT INTO d_case_ref (_guid_, case_guid, ref_title) VALUES ($1, $2, 'x')"), {oddGuid, kCase});
    ASSERT_TRUE(helper->DeleteItem(oddGuid, result)) << helper->GetLastError().toStdString();
    // In the attribute ' becomes &apos;, & becomes &amp;, and < and > become &lt; and &gt;. The
    // notice below carries the GUID unescaped, as it is no XML.
    EXPECT_EQ(result, QStringLiteral("<data><row><col name='guid' value='{CA5E&apos;8300&amp;&lt;0000&gt;}'/></row></data>"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, QStringLiteral("deleted"));
    EXPECT_EQ(notices[0].dataId, oddGuid);
    EXPECT_EQ(notices[0].param, kCase);

    // Without a listener the same writes happen, untold.
    notices.clear();
    // Has the host but no listener, so the helper must cope with a missing one on both a delete
    // and an add.
    clsCaseMatHelper quiet;
    quiet.SetHostObj(host.get());
    ASSERT_TRUE(quiet.DeleteItem(newGuid)) << quiet.GetLastError().toStdString();
    EXPECT_EQ(Count(QStringLiteral("_guid_ = $1"), {newGuid}), 0);
    // Returns 0 because this test has not added the material before.
    EXPECT_EQ(quiet.AddItem_MatLib(kCase, kMat, 1, result), 0) << quiet.GetLastError().toStdString();
    EXPECT_TRUE(notices.empty());
}

// Runs every test above once for each backend, with the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, CaseMatHelperOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
