// SPDX-License-Identifier: GPL-3.0-or-later
// The department and employee data class against a seeded firm database on both backends, through
// the host's engine: the department tree, the employee lists, membership, the rename with its right,
// its name check and its data-change event, and what happens without an engine.
#include "HostDataDbFixture.h"

#include "clsCHLDeptEmpMgmtHelper.h"

#include "DataChangeListener.h"
#include "PelkError.h"
#include "XmlDocument.h"

namespace {

// The end of each GUID tells the kind of row: D1 to D3 are departments, E1 to E3 employees, A2 the
// clerk's user account. SetUp inserts them under these keys, so a test can name a row without
// first reading it back.
const QString kLitigation = QStringLiteral("{DE970000-0000-0000-0000-0000000000D1}");
const QString kContracts = QStringLiteral("{DE970000-0000-0000-0000-0000000000D2}");
const QString kEmptyDept = QStringLiteral("{DE970000-0000-0000-0000-0000000000D3}");
const QString kLead = QStringLiteral("{DE970000-0000-0000-0000-0000000000E1}");
const QString kClerk = QStringLiteral("{DE970000-0000-0000-0000-0000000000E2}");
const QString kNoDept = QStringLiteral("{DE970000-0000-0000-0000-0000000000E3}");
const QString kClerkUser = QStringLiteral("{DE970000-0000-0000-0000-0000000000A2}");
// RenameDept's answer when the name check finds another department under the name. The test with
// the replaced check uses the same text the other way round, to show that a refusal by the index
// is not reported in these words.
const QString kTaken = QStringLiteral("该部门名称已经存在。");

// The data-change events one listener raised, as "type id data-id param".
struct EventLog
{
    // The listener is both sender and context of the connections, so they end with the listener
    // and not with this log. The lambdas hold a pointer to the log: it must not be copied or
    // moved, and no signal may be raised once it is gone. The tests therefore declare the listener
    // first and the log after it.
    explicit EventLog(DataChangeListener *cListener)
    {
        QObject::connect(cListener, &DataChangeListener::DataUpdated, cListener,
                         [this](qint32 nDCID, const QString &sID, const QString &sXml) {
                             // The arg call with two texts fills %2 and %3 in one pass, so a
                             // percent sign followed by a digit inside the GUID or the XML is not
                             // taken for a placeholder.
                             events.append(QStringLiteral("updated %1 %2 %3").arg(nDCID).arg(sID, sXml));
                         });
        // Added and deleted events are logged as well, so a rename that raised one of them would
        // leave an extra entry such as "other 6001" and fail the comparison of the whole list.
        for (auto signal : {&DataChangeListener::DataAdded, &DataChangeListener::DataDeleted}) {
            QObject::connect(cListener, signal, cListener, [this](qint32 nDCID, const QString &, const QString &) {
                events.append(QStringLiteral("other %1").arg(nDCID));
            });
        }
    }
    QStringList events;
};

// The GUIDs of the rows of a data block, in order.
QStringList GuidsOf(const QString &sXml)
{
    QStringList guids;
    if (sXml.isEmpty())
        return guids;
    pelk::xml::Document doc;
    // A text that does not parse gives a list of one marker, so it cannot pass for an empty list
    // where no rows are expected.
    if (!doc.loadXml(sXml))
        return {QStringLiteral("<unreadable>")};
    // The row with index 0 is left out. In XPath the != test is also false for a row without an
    // index attribute, so such a row would be skipped too.
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row[@index!='0']")))
        guids.append(row.selectSingleNode(QStringLiteral("col[@name='_guid_']")).attribute(QStringLiteral("value")));
    return guids;
}

// Gives every test of the suite the same start on either backend: D01 with its child D02, D03 on
// its own, one employee in D01, one in D02 and one in no department. The SQL written out here has
// to be understood by both databases.
class DeptEmpHelperOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        HostDataOnFirmDatabase::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // inserts below would go on against a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The parent is a QVariant so that an empty one can be bound as NULL, which makes D01 and
        // D03 top departments.
        const auto dept = [this](const QString &guid, const QVariant &parent, const QString &id, const QString &name) {
            Execute(QStringLiteral("INSERT INTO d_dept (_guid_, _pguid_, dept_id, dept_name) VALUES ($1, $2, $3, $4)"),
                    {guid, parent, id, name});
        };
        dept(kLitigation, QVariant(), QStringLiteral("D01"), QStringLiteral("诉讼部"));
        dept(kContracts, kLitigation, QStringLiteral("D02"), QStringLiteral("合同部"));
        dept(kEmptyDept, QVariant(), QStringLiteral("D03"), QStringLiteral("行政部"));
        // The department is a QVariant for the employee without one: E03 gets a NULL dept_guid and
        // so belongs to the node that is asked for with an empty text.
        const auto emp = [this](const QString &guid, const QString &id, const QString &name, const QVariant &dept) {
            Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type, dept_guid) VALUES ($1, $2, $3, 3, $4)"),
                    {guid, id, name, dept});
        };
        emp(kLead, QStringLiteral("E01"), QStringLiteral("张明"), kLitigation);
        emp(kClerk, QStringLiteral("E02"), QStringLiteral("李华"), kContracts);
        emp(kNoDept, QStringLiteral("E03"), QStringLiteral("王芳"), QVariant());
        // An ordinary user: everyday work, not the master data.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid, obsolete_flag) "
                               "VALUES ($1, 'clerk', '李华', $2, '{73206130-480E-4E13-8761-0FF98547B382}', 0)"),
                {kClerkUser, kClerk});
        // The tests start in the administrator's session. Those that need the clerk's rights log
        // on again themselves.
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
    }

    // Reads the table over the connection and not through the helper, so a rename is judged by
    // what is stored. The fixed order by dept_id allows one comparison of the whole text,
    // "D01=...,D02=...,D03=...".
    QString DeptNames()
    {
        QStringList names;
        for (auto rs = conn->execute(QStringLiteral("SELECT dept_id, dept_name FROM d_dept ORDER BY dept_id")); !rs->atEnd();
             rs->moveNext())
            names.append(rs->field(0).value().toString() + u'=' + rs->field(1).value().toString());
        return names.join(u',');
    }

    DataChangeListener *HostListener()
    {
        // The signals EventLog connects to belong to the concrete listener class, hence the cast
        // from what the host returns.
        return qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTDEPT));
    }
};

} // namespace

TEST_P(DeptEmpHelperOnFirmDatabase, ListsOfDepartmentsAndOfEmployeesByNode)
{
    clsCHLDeptEmpMgmtHelper helper;
    helper.SetHostObj(host.get());
    // The output text is filled beforehand, so a call that reports success without setting it
    // would be noticed.
    QString list = QStringLiteral("left over");
    ASSERT_TRUE(helper.GetDeptList(list)) << helper.GetLastError().toStdString();
    // Parents first: the top departments, then the child.
    EXPECT_EQ(GuidsOf(list), (QStringList{kLitigation, kEmptyDept, kContracts}));

    struct Case
    {
        const char *name;
        QString dept;
        QStringList employees;
    };
    // "ALL" and the empty text are special nodes, not GUIDs. A department lists its direct
    // employees only: D01 gives the lead and not the clerk, who sits in its child D02. The
    // administrator's employee appears under the empty node because he has no known department
    // either.
    const Case cases[] = {
        {"the root node: every employee", QStringLiteral("ALL"), {kAdminEmp, kLead, kClerk, kNoDept}},
        {"the node of employees without a known department", QString(), {kAdminEmp, kNoDept}},
        {"a department", kLitigation, {kLead}},
        {"a department without employees", kEmptyDept, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        list = QStringLiteral("left over");
        EXPECT_TRUE(helper.GetEmpList(c.dept, list)) << helper.GetLastError().toStdString();
        EXPECT_EQ(GuidsOf(list), c.employees);
        // GuidsOf gives an empty list for an empty text and for a block holding just its header.
        // This line demands the empty text when there are no employees.
        EXPECT_EQ(list.isEmpty(), c.employees.isEmpty());
        EXPECT_EQ(helper.GetLastError(), QString());
    }

    // No department at all: success with an empty text.
    Execute(QStringLiteral("DELETE FROM d_dept WHERE _guid_ IS NOT NULL"));
    list = QStringLiteral("left over");
    EXPECT_TRUE(helper.GetDeptList(list)) << helper.GetLastError().toStdString();
    EXPECT_EQ(list, QString());
}

TEST_P(DeptEmpHelperOnFirmDatabase, MembershipIsZeroWithoutARowAndMinusOneOnFailure)
{
    clsCHLDeptEmpMgmtHelper helper;
    helper.SetHostObj(host.get());
    EXPECT_EQ(helper.IsEmpInDept(kLitigation, kLead), 1);
    // Membership is direct. The clerk is in D02, a child of D01, and still counts as no member of
    // D01.
    EXPECT_EQ(helper.IsEmpInDept(kLitigation, kClerk), 0);
    EXPECT_EQ(helper.GetLastError(), QString());

    // The replaced query wants one _guid_ to equal both the employee's and the department's GUID.
    // Those differ, so it runs without error and returns no row. The pair that gave 1 before must
    // now give 0, with no error recorded.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("emp.isindept"),
        QStringLiteral("<functiondef name='emp.isindept'><paramdef><param name='guid' type='text' value='x'/>"
                       "<param name='deptguid' type='text' value='x'/></paramdef><function name='public.getdata'>"
                       "<param name='sql'>SELECT 1 AS in_flag FROM d_emp WHERE _guid_ = '%guid%' AND "
                       "_guid_ = '%deptguid%'</param></function></functiondef>")));
    EXPECT_EQ(helper.IsEmpInDept(kLitigation, kLead), 0);
    EXPECT_EQ(helper.GetLastError(), QString());

    // With the definition removed the question cannot be put at all. That must come out as -1 with
    // an error, so that a caller does not take a failure for "not a member".
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("emp.isindept")));
    EXPECT_EQ(helper.IsEmpInDept(kLitigation, kLead), -1);
    EXPECT_NE(helper.GetLastError(), QString());
    EXPECT_THROW(helper.RaiseLastError(), pelk::Error);
    // The next operation starts clean.
    QString list;
    EXPECT_TRUE(helper.GetDeptList(list));
    EXPECT_EQ(helper.GetLastError(), QString());
    EXPECT_NO_THROW(helper.RaiseLastError());
}

TEST_P(DeptEmpHelperOnFirmDatabase, RenameChecksRightAndNameThenWritesAndReports)
{
    // Two logs run side by side, one on the listener handed to the helper and one on the host's
    // own, to show which of them receives the report.
    DataChangeListener windowListener;
    EventLog window(&windowListener);
    EventLog hostLog(HostListener());
    clsCHLDeptEmpMgmtHelper helper;
    helper.SetHostObj(host.get());
    helper.SetDataChangeListener(&windowListener);
    const QString row = QStringLiteral("<row><col name=\"dept_name\" value=\"%1\"/></row>");

    struct Case
    {
        const char *name;
        QString user;
        QString newName;
        QString error;
        QString names;
    };
    const QString before = QStringLiteral("D01=诉讼部,D02=合同部,D03=行政部");
    // The cases share one database and run in this order. The first five leave the names as
    // seeded, and only the last one changes D02, so it has to stay last for the expected names of
    // the others to hold.
    const Case cases[] = {
        {"its own name", kAdminUser, QStringLiteral("合同部"), QString(), before},
        {"another department's name", kAdminUser, QStringLiteral("诉讼部"), kTaken, before},
        {"without the right", kClerkUser, QStringLiteral("公司业务部"), QStringLiteral("您没有使用该功能的权限。"), before},
        {"another department's name with blanks around it", kAdminUser, QStringLiteral(" 诉讼部\u3000"), kTaken,
         before},
        {"blanks only", kAdminUser, QStringLiteral(" \u3000\t"), QStringLiteral("部门名称不可以为空。"), before},
        {"a free name", kAdminUser, QStringLiteral("公司业务部"), QString(),
         QStringLiteral("D01=诉讼部,D02=公司业务部,D03=行政部")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The helper is kept over the log-ons and not given the host again, so its answer has to
        // follow the session of the moment: the clerk is refused between two cases run as
        // administrator.
        ASSERT_NO_FATAL_FAILURE(LogOn(c.user, c.user == kAdminUser ? QStringLiteral("admin") : QStringLiteral("clerk"),
                                      c.user == kAdminUser ? kAdminEmp : kClerk));
        window.events.clear();
        EXPECT_EQ(helper.RenameDept(kContracts, c.newName), c.error.isEmpty());
        EXPECT_EQ(helper.GetLastError(), c.error);
        EXPECT_EQ(DeptNames(), c.names);
        // The event carries the trimmed name, and trimmed() takes off the ideographic space U+3000
        // as well as ordinary blanks. Renaming D02 to the name it already has changes nothing in
        // the table but still counts as a success and still raises one event.
        const QStringList expected{QStringLiteral("updated 6001 ") + kContracts + u' ' + row.arg(c.newName.trimmed())};
        EXPECT_EQ(window.events, c.error.isEmpty() ? expected : QStringList());
    }
    // Reported on the listener handed in only.
    EXPECT_EQ(hostLog.events, QStringList());

    // Without a listener handed in, the host's listener of id 6001 hears of it.
    clsCHLDeptEmpMgmtHelper plain;
    plain.SetHostObj(host.get());
    // The last case left D02 with the free name and the administrator logged on, so this is a real
    // rename back to the seeded name.
    ASSERT_TRUE(plain.RenameDept(kContracts, QStringLiteral("合同部"))) << plain.GetLastError().toStdString();
    EXPECT_EQ(hostLog.events, (QStringList{QStringLiteral("updated 6001 ") + kContracts + u' ' + row.arg(QStringLiteral("合同部"))}));
}

TEST_P(DeptEmpHelperOnFirmDatabase, ANameIsStoredTrimmedAndAGoneDepartmentFails)
{
    DataChangeListener windowListener;
    EventLog window(&windowListener);
    clsCHLDeptEmpMgmtHelper helper;
    helper.SetHostObj(host.get());
    helper.SetDataChangeListener(&windowListener);
    ASSERT_TRUE(helper.RenameDept(kContracts, QStringLiteral("  公司业务部 "))) << helper.GetLastError().toStdString();
    EXPECT_EQ(DeptNames(), QStringLiteral("D01=诉讼部,D02=公司业务部,D03=行政部"));
    EXPECT_EQ(window.events, (QStringList{QStringLiteral("updated 6001 ") + kContracts +
                                          QStringLiteral(" <row><col name=\"dept_name\" value=\"公司业务部\"/></row>")}));

    // Deleted by another workstation after the tree was read: nothing is written and nothing reported.
    window.events.clear();
    // Deleted by plain SQL, so the helper learns nothing of it beforehand. In the seed D03 has no
    // employees and no child department, so no other row refers to it.
    Execute(QStringLiteral("DELETE FROM d_dept WHERE _guid_ = $1"), {kEmptyDept});
    // An UPDATE that matches no row is no error to a database, so the loss of the department has
    // to be told to the user by a message of its own and not pass as a success.
    EXPECT_FALSE(helper.RenameDept(kEmptyDept, QStringLiteral("新行政部")));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("该部门已被其他用户删除，请刷新后再试。"));
    EXPECT_EQ(DeptNames(), QStringLiteral("D01=诉讼部,D02=公司业务部"));
    EXPECT_EQ(window.events, QStringList());
}

TEST_P(DeptEmpHelperOnFirmDatabase, ADuplicatePastTheCheckFailsOnTheIndexAndIsNotReported)
{
    // The check finds no row, as a name taken by another workstation meanwhile would look: the name
    // counts as free, and the database's unique index refuses it.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("dept.isnameusedexcept"),
        QStringLiteral("<functiondef name='dept.isnameusedexcept'><paramdef><param name='name' type='text' value='x'/>"
                       "<param name='excludeguid' type='text' value='x'/></paramdef><function name='public.getdata'>"
                       "<param name='sql'>SELECT 1 AS used_flag FROM d_dept WHERE dept_name = '%name%' AND "
                       "_guid_ = '%excludeguid%' AND dept_id = 'none'</param></function></functiondef>")));
    DataChangeListener windowListener;
    EventLog window(&windowListener);
    clsCHLDeptEmpMgmtHelper helper;
    helper.SetHostObj(host.get());
    helper.SetDataChangeListener(&windowListener);
    // Starts as true, so the false expected below must have been written by the call. D01 does
    // hold this name: the answer is wrong on purpose, which lets the rename get past the check.
    bool used = true;
    EXPECT_TRUE(helper.IsDeptNameInUse(QStringLiteral("诉讼部"), used, kContracts));
    EXPECT_FALSE(used);
    EXPECT_FALSE(helper.RenameDept(kContracts, QStringLiteral("诉讼部")));
    EXPECT_NE(helper.GetLastError(), QString());
    // Some error must be recorded, but not the name check's text, since that check has just called
    // the name free. Its exact wording is left open.
    EXPECT_NE(helper.GetLastError(), kTaken);
    EXPECT_EQ(DeptNames(), QStringLiteral("D01=诉讼部,D02=合同部,D03=行政部"));
    EXPECT_EQ(window.events, QStringList());
}

TEST_P(DeptEmpHelperOnFirmDatabase, NameCheckWithAndWithoutAnExcludedDepartment)
{
    clsCHLDeptEmpMgmtHelper helper;
    helper.SetHostObj(host.get());
    struct Case
    {
        const char *name;
        QString deptName;
        QString exclude;
        bool used;
    };
    const Case cases[] = {
        {"taken", QStringLiteral("合同部"), QString(), true},
        {"free", QStringLiteral("刑事部"), QString(), false},
        {"taken by the excluded department", QStringLiteral("合同部"), kContracts, false},
        {"taken by another", QStringLiteral("合同部"), kLitigation, true},
    };
    for (const Case &c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves it untouched fails
        // in all four cases. Excluding D02 frees its own name, while excluding D01 leaves the name
        // taken by D02.
        bool used = !c.used;
        EXPECT_TRUE(helper.IsDeptNameInUse(c.deptName, used, c.exclude)) << c.name;
        EXPECT_EQ(used, c.used) << c.name;
    }
}

TEST_P(DeptEmpHelperOnFirmDatabase, WithoutAnEngineEveryOperationFailsWithTheErrorRecorded)
{
    clsHostObj bare;
    // The casts give both entries the type IPelkHost *, which the braced list needs. The loop runs
    // once without a host and once with a host that was given no engine, and expects the same
    // answers from both.
    for (IPelkHost *hostObj : {static_cast<IPelkHost *>(nullptr), static_cast<IPelkHost *>(&bare)}) {
        SCOPED_TRACE(hostObj ? "a host without an engine" : "no host");
        MessageRecorder messages;
        clsCHLDeptEmpMgmtHelper helper;
        helper.SetHostObj(hostObj);
        // Before any operation there is no error recorded, so nothing may be shown.
        helper.ShowError();
        EXPECT_TRUE(messages.shown.empty());
        const QString missing = QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)");
        QString list = QStringLiteral("left over");
        EXPECT_FALSE(helper.GetDeptList(list));
        // A failed read clears the text that was there, so a caller cannot go on with an older
        // list.
        EXPECT_EQ(list, QString());
        EXPECT_EQ(helper.GetLastError(), missing);
        EXPECT_FALSE(helper.GetEmpList(QStringLiteral("ALL"), list));
        EXPECT_EQ(helper.GetLastError(), missing);
        EXPECT_EQ(helper.IsEmpInDept(kLitigation, kLead), -1);
        EXPECT_EQ(helper.GetLastError(), missing);
        bool used = true;
        EXPECT_FALSE(helper.IsDeptNameInUse(QStringLiteral("合同部"), used));
        // On failure the flag is reset to false, though it came in as true. The return value has
        // to be looked at first, as false alone would read as a free name.
        EXPECT_FALSE(used);
        EXPECT_FALSE(helper.RenameDept(kContracts, QStringLiteral("公司业务部")));
        EXPECT_EQ(helper.GetLastError(), missing);
        EXPECT_THROW(helper.RaiseLastError(), pelk::Error);
        // The error thrown just before is still recorded afterwards: ShowError shows it, and it is
        // the only message of this pass.
        helper.ShowError();
        EXPECT_EQ(messages.texts(), QStringList{missing});
    }
    EXPECT_EQ(DeptNames(), QStringLiteral("D01=诉讼部,D02=合同部,D03=行政部"));
}

INSTANTIATE_TEST_SUITE_P(Backends, DeptEmpHelperOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
