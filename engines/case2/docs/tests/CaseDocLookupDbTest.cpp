// SPDX-License-Identifier: GPL-3.0-or-later
// The second engine's case document class on a seeded firm database, both backends, through the
// host's real engine: who may decide an approval, the pending list and the log, the save-as copy in
// one transaction with its number from the case's counter, a source the user may not read, the
// download that keeps the old file when the engine fails, and the class driving stand-in dialogs
// with a recording listener.
#include "ICaseDocApproveDialog.h"
#include "ICaseDocApproveEvents.h"
#include "ICaseDocSaveAsDialog.h"
#include "ICaseDocDialogEvents.h"
#include "ICaseDocSaveAsEvents.h"
#include "clsCase2DocHelper.h"

#include "CaseClassFactory.h"
#include "CaseDialogTestSupport.h"
#include "frmCaseDocApprove.h"
#include "frmCaseDocOpen.h"
#include "frmCaseDocSaveAs.h"

#include "HostDataDbFixture.h"
#include "HostTestSupport.h"
#include "IPelkModule.h"
#include "clsCmdHandlerLibMgr.h"

#include "DataChangeListener.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsLookupDataMgr.h"

#include "PucCaseInput.h"
#include "PucDataList.h"

#include "DbRecordset.h"
#include "MessageRecorder.h"
#include "ShownWindowCheck.h"
#include "XmlDocument.h"
#include "Case2RowXml.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kCase = QStringLiteral("{CD0C0000-0000-0000-0000-000000000001}");
// The employees' GUIDs end in E and a digit because UserOf derives the matching user GUID by
// turning that E into A, and As takes the two characters for the logon name. A new employee here
// has to keep the pattern.
const QString kLead = QStringLiteral("{CD0C0000-0000-0000-0000-0000000000E1}");
const QString kApprover = QStringLiteral("{CD0C0000-0000-0000-0000-0000000000E2}");
const QString kStranger = QStringLiteral("{CD0C0000-0000-0000-0000-0000000000E3}");
// The three documents differ in approval state: kWaiting is seeded with flag 1, kDecided with 2,
// kPlain with 0. In these tests 1 is waiting, 2 approved and 3 rejected, the value the dialog's
// optNo produces.
const QString kWaiting = QStringLiteral("{CD0C0000-0000-0000-0000-000000000D01}");
const QString kDecided = QStringLiteral("{CD0C0000-0000-0000-0000-000000000D02}");
const QString kPlain = QStringLiteral("{CD0C0000-0000-0000-0000-000000000D03}");
const QString kFile = QStringLiteral("{CD0C0000-0000-0000-0000-000000000F01}");
// The test chooses the copy's GUID itself, so it can find the copy in the database and delete it
// between the rows of a table.
const QString kCopy = QStringLiteral("{CD0C0000-0000-0000-0000-000000000C01}");
const QString kOrdinaryRole = QStringLiteral("{73206130-480E-4E13-8761-0FF98547B382}");

using case2test::rowXml;
using case2test::colOf;

// The rows of a data XML as field → value, in order.
QList<QMap<QString, QString>> rowsOf(const QString &xml)
{
    QList<QMap<QString, QString>> rows;
    pelk::xml::Document doc;
    // A text that does not load gives the same empty list as a data XML without rows.
    if (!doc.loadXml(xml))
        return rows;
    // The row with index 0 holds the column types, not data, so it is left out; the finder test
    // below builds such a row by hand.
    for (const pelk::xml::Node &row : doc.selectNodes(QStringLiteral("//row[not(@index='0')]"))) {
        QMap<QString, QString> cols;
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col")))
            cols.insert(col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")));
        rows.append(cols);
    }
    return rows;
}

// Stand-in dialogs: while "shown" they run the test's script with the class's events.
class ScriptedApprove : public ICaseDocApproveDialog
{
public:
    // Static because the class creates its dialog through the factory and the test never holds the
    // instance before it is shown. A static outlives a test, so SetUp and TearDown both clear it.
    static inline std::function<void(ICaseDocApproveEvents &, ScriptedApprove &)> script;
    static inline bool unloaded = false;

    void SetHostObj(IPelkHost *) override {}
    void SetEvents(ICaseDocApproveEvents *cEvents) override { m_events = cEvents; }
    void SetOption(const QString &) override {}
    void Load() override {}
    bool SetData(const QString &) override { return true; }
    // The script runs to its end inside this call, as a user would while a modal window is open.
    // What it leaves in ok and data is what the class reads afterwards. Without a script the
    // window counts as closed at once, with ok still false. SetEvents has to come first, as the
    // script gets the events by reference.
    void ShowModal(QWidget *) override
    {
        if (script)
            script(*m_events, *this);
    }
    bool InputOK() const override { return ok; }
    bool GetData(QString &sDataXml) override
    {
        sDataXml = data;
        return true;
    }
    void Unload() override { unloaded = true; }

    bool ok = false;
    QString data;

private:
    ICaseDocApproveEvents *m_events = nullptr;
};

// The same scheme for the save-as dialog. Its events arrive through SetSaveAsEvents, and there is
// no Load or Unload to stand in for, hence no unloaded flag.
class ScriptedSaveAs : public ICaseDocSaveAsDialog
{
public:
    static inline std::function<void(ICaseDocSaveAsEvents &, ScriptedSaveAs &)> script;

    void SetSaveAsEvents(ICaseDocSaveAsEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *) override {}
    void SetOption(const QString &) override {}
    bool SetData(const QString &) override { return true; }
    void ShowModal(QWidget *) override
    {
        if (script)
            script(*m_events, *this);
    }
    bool InputOK() const override { return ok; }
    bool GetData(QString &sDataXml) override
    {
        sDataXml = data;
        return true;
    }

    // False until a script sets it, so a script that returns early plays a cancelled dialog.
    bool ok = false;
    QString data;

private:
    ICaseDocSaveAsEvents *m_events = nullptr;
};

// One signal of the DataChangeListener: kind says which signal it was, the rest are its arguments.
// Tests check both the number of notices and their content, so an extra notice fails as well as a
// missing one.
struct Notice
{
    QString kind;
    qint32 id;
    QString dataId;
    QString param;
};

class CaseDocLookupOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion ends only the function it stands in. The wrapper makes SetUp stop as
        // well, so nothing is seeded into a fixture that is only half built.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        int n = 0;
        // The counter makes the names follow the order of the list: kLead is 律师1, kApprover 律师2,
        // kStranger 律师3. The log and open dialog tests expect these names.
        for (const QString &emp : {kLead, kApprover, kStranger}) {
            ++n;
            Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, 3)"),
                    {emp, QStringLiteral("D%1").arg(n), QStringLiteral("律师%1").arg(n)});
            Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, emp_guid, role_guid) VALUES ($1, $2, $3, $4)"),
                    {UserOf(emp), QStringLiteral("d%1").arg(n), emp, kOrdinaryRole});
        }
        // $2 is used twice: the lead lawyer is both in charge of the case and its creator. The
        // refused store in the save-as dialog test therefore has to change both columns to take
        // the case away from him.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                               "create_emp_guid) VALUES ($1, '2026-0300', '合同纠纷', 30, $2, $2)"),
                {kCase, kLead});
        // The size 6 is the length of "ABCDEF". The copy and download tests compare these very
        // bytes.
        Execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name, file_ext_name, file_content, file_size) "
                               "VALUES ($1, '起诉状.txt', 'txt', $2, 6)"),
                {kFile, QByteArray("ABCDEF")});
        // The order matters. No number is inserted, so each document gets its own from the
        // database, and later tests count on kWaiting being 2026-0300-1 and on 4 being the next
        // free number. Only kWaiting has a stored file.
        doc(kWaiting, 1, kApprover, kFile);
        doc(kDecided, 2, kApprover, {});
        doc(kPlain, 0, {}, {});
        // The factories are shared by the whole process. SetFactory returns the one it replaces,
        // which TearDown puts back so that other tests get their own dialogs.
        previousApprove = CaseClassFactory<ICaseDocApproveDialog>::SetFactory([] { return std::make_unique<ScriptedApprove>(); });
        previousSaveAs = CaseClassFactory<ICaseDocSaveAsDialog>::SetFactory([] { return std::make_unique<ScriptedSaveAs>(); });
        ScriptedApprove::script = nullptr;
        ScriptedApprove::unloaded = false;
        ScriptedSaveAs::script = nullptr;
        QObject::connect(&listener, &DataChangeListener::DataAdded, [this](qint32 id, const QString &d, const QString &p) {
            notices.push_back({QStringLiteral("added"), id, d, p});
        });
        QObject::connect(&listener, &DataChangeListener::DataUpdated, [this](qint32 id, const QString &d, const QString &p) {
            notices.push_back({QStringLiteral("updated"), id, d, p});
        });
        QObject *object = nullptr;
        // The look-up manager belongs to the host and is only borrowed here; a QObject that is not
        // one makes the cast null and ends the set-up.
        ASSERT_TRUE(host->QueryObject(HOID_LOOKUPDATAMGR, object));
        lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        // The lists' files stay in the test's folder.
        lookup->SetLookupDataFolder(dir.path() + u'/');
        for (const char *list : {"s_s_doc_type", "s_s_doc_file_type"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << lookup->GetLastError().toStdString();
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("nl.emplist"), QStringLiteral("d_emp")))
            << lookup->GetLastError().toStdString();
        // Tests that do not log on themselves therefore run as the designated approver.
        As(kApprover);
    }

public:
    // Public so that the set-up functions in a test's table can call it: they are lambdas that get
    // the fixture from outside and cannot reach the protected ReplaceFunction.
    void Replace(const QString &sName, const QString &sFunctionDefXml) { ReplaceFunction(sName, sFunctionDefXml); }

protected:

    // The real dialogs in place of the stand-ins.
    void RealDialogs()
    {
        // Has to be called before the class opens a dialog, because the factory is asked at that
        // moment. No counterpart is needed, as TearDown restores the earlier factories anyway.
        CaseClassFactory<ICaseDocApproveDialog>::SetFactory([] { return std::make_unique<frmCaseDocApprove>(); });
        CaseClassFactory<ICaseDocSaveAsDialog>::SetFactory([] { return std::make_unique<frmCaseDocSaveAs>(); });
    }

    static QString Options(std::initializer_list<std::pair<const char *, QString>> cols) { return rowXml(cols); }

    void TearDown() override
    {
        CaseClassFactory<ICaseDocApproveDialog>::SetFactory(previousApprove);
        CaseClassFactory<ICaseDocSaveAsDialog>::SetFactory(previousSaveAs);
        ScriptedApprove::script = nullptr;
        ScriptedSaveAs::script = nullptr;
        HostDataOnFirmDatabase::TearDown();
    }

    // Turns an employee GUID into the GUID of his user: an ending of 0000000000E2 becomes
    // 0000000000A2. SetUp inserts the s_user rows with the same function, so the two cannot drift
    // apart.
    static QString UserOf(const QString &emp) { return QString(emp).replace(QStringLiteral("0000000000E"), QStringLiteral("0000000000A")); }

    // Adds a document of type 1 to the case, written by the lead lawyer. An empty file or approver
    // is stored as NULL, not as empty text, so the document really has none.
    void doc(const QString &guid, int approval, const QString &approver, const QString &file)
    {
        Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_type, doc_file_guid, file_name, "
                               "approval_flag, approval_emp_guid, create_emp_guid) VALUES ($1, $2, '起诉状', 1, $3, "
                               "'起诉状.txt', $4, $5, $6)"),
                {guid, kCase, file.isEmpty() ? QVariant() : QVariant(file), approval,
                 approver.isEmpty() ? QVariant() : QVariant(approver), kLead});
    }

    // Logs on and replaces the helper, so no error text or other state of the previous user's
    // helper is carried over. The logon name comes from the GUID: its last three characters "E2}"
    // give "E2" and so "uE2". The administrator has a fixed user of his own, as his GUID does not
    // follow that pattern. A failure inside is fatal only here, so callers wrap the call.
    void As(const QString &emp)
    {
        const QString user = emp == kAdminEmp ? kAdminUser : UserOf(emp);
        ASSERT_NO_FATAL_FAILURE(LogOn(user, QStringLiteral("u") + emp.right(3).left(2), emp));
        helper = std::make_unique<clsCase2DocHelper>();
        helper->SetHostObj(host.get());
        helper->SetDataChangeListener(&listener);
    }

    // Reads the first column of the result without asking whether there is a row, so the query has
    // to give one. Where a row may be missing, the statement itself supplies a substitute, as the
    // COALESCE in the two-user test does.
    QVariant Scalar(const QString &sql, const QVariantList &values = {})
    {
        const auto rs = conn->execute(pelk::db::Statement{sql, values});
        return rs->field(0).value();
    }

    qint64 Count(const QString &sql, const QVariantList &values = {}) { return Scalar(sql, values).toLongLong(); }

    QString Decision(const QString &docGuid, int flag, const QString &remark = {})
    {
        return rowXml({{"_guid_", QStringLiteral("{CD0C0000-0000-0000-0000-00000000A001}")},
                       {"case_guid", kCase},
                       {"doc_guid", docGuid},
                       {"approval_flag", QString::number(flag)},
                       // The dialog's approver: never the one recorded.
                       {"approval_emp_guid", kStranger},
                       {"remark", remark}});
    }

    CaseClassFactory<ICaseDocApproveDialog>::Factory previousApprove;
    CaseClassFactory<ICaseDocSaveAsDialog>::Factory previousSaveAs;
    DataChangeListener listener;
    std::vector<Notice> notices;
    std::unique_ptr<clsCase2DocHelper> helper;
    PdsLookupDataMgr *lookup = nullptr;
};

// Gives an empty name when nothing has the focus, so a comparison fails with a readable text
// instead of a null access.
QString FocusName(QDialog *dialog)
{
    return dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
}

QStringList ComboTexts(QDialog *dialog, const char *combo)
{
    QStringList texts;
    auto *box = Ctl<QComboBox>(dialog, combo);
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

} // namespace

// Runs one decision after another on the same database and checks the answer, the document's flag
// and the log together. The designated approver may decide only while the document waits; the
// administrator's right holds in every state; and a result of 1 is refused even for him. Leading
// the case gives no right to decide.
TEST_P(CaseDocLookupOnFirmDatabase, DecisionsByWhoDecidesAndTheDocumentsState)
{
    struct Row
    {
        const char *name;
        QString emp;
        QString doc;
        int flag;
        bool granted;
    };
    const Row rows[] = {
        {"designated approver, waiting", kApprover, kWaiting, 3, true},
        {"designated approver, decided already", kApprover, kDecided, 3, false},
        {"the case's lead lawyer, not the approver", kLead, kWaiting, 2, false},
        {"stranger", kStranger, kWaiting, 2, false},
        {"approve-any right, waiting", kAdminEmp, kWaiting, 2, true},
        {"approve-any right, decided already", kAdminEmp, kDecided, 3, true},
        {"approve-any right, not under approval", kAdminEmp, kPlain, 2, true},
        {"result that is no decision", kAdminEmp, kWaiting, 1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one database, so the log is emptied and the three flags are set back
        // before each; otherwise a granted decision would change the starting state of the next
        // row.
        Execute(QStringLiteral("DELETE FROM d_case_doc_appr_log"));
        Execute(QStringLiteral("UPDATE d_case_doc SET approval_flag = 1 WHERE _guid_ = $1"), {kWaiting});
        Execute(QStringLiteral("UPDATE d_case_doc SET approval_flag = 2 WHERE _guid_ = $1"), {kDecided});
        Execute(QStringLiteral("UPDATE d_case_doc SET approval_flag = 0 WHERE _guid_ = $1"), {kPlain});
        // Read after the reset, so a refused row can be compared with the state it really started
        // from, for example 2 for kDecided.
        const qint64 before = Scalar(QStringLiteral("SELECT approval_flag FROM d_case_doc WHERE _guid_ = $1"), {row.doc}).toLongLong();
        ASSERT_NO_FATAL_FAILURE(As(row.emp));
        QString docRow;
        EXPECT_EQ(helper->ApproveDoc(Decision(row.doc, row.flag, QStringLiteral("理由")), docRow), row.granted)
            << helper->GetLastError().toStdString();
        const qint64 flag = Scalar(QStringLiteral("SELECT approval_flag FROM d_case_doc WHERE _guid_ = $1"), {row.doc}).toLongLong();
        if (row.granted) {
            EXPECT_EQ(flag, row.flag);
            EXPECT_EQ(colOf(docRow, "approval_flag"), QString::number(row.flag));
            // The log must name the logged-on employee. Decision sends kStranger, so a count of 1
            // for row.emp shows that the approver in the row was not used.
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_appr_log WHERE doc_guid = $1 AND "
                                           "approval_emp_guid = $2 AND remark = '理由'"),
                            {row.doc, row.emp}),
                      1);
        } else {
            EXPECT_EQ(flag, before);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_appr_log")), 0);
            EXPECT_FALSE(helper->GetLastError().isEmpty());
        }
    }
}

// Calls the engine function directly, so its own conditions are tested apart from ApproveDoc. One
// parameter set is reused and changed step by step: a wrong employee, then the right one with a
// remark that is too long, then a remark that fits.
TEST_P(CaseDocLookupOnFirmDatabase, TheStoreRefusesADecisionTheRuleDoesNotGrant)
{
    // Past the class's own check: the function alone stores nothing for a stranger.
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
    auto *engine = qobject_cast<IPdaeDataAccess *>(object);
    PcuGeneralItems p;
    p.Add(QStringLiteral("guid"), kWaiting);
    p.Add(QStringLiteral("empguid"), kStranger);
    p.Add(QStringLiteral("result"), QStringLiteral("2"));
    p.Add(QStringLiteral("remark"), QString());
    EXPECT_FALSE(engine->SimpleExecuteSQL(QStringLiteral("case.docapprove"), &p));
    p.SetItemValueByNameAdd(QStringLiteral("empguid"), kApprover);
    // 251 characters are one too many, and 250 pass further down. The character used takes three
    // bytes in UTF-8, so a limit that counted bytes would refuse the second remark as well.
    p.SetItemValueByNameAdd(QStringLiteral("remark"), QString(251, u'长'));
    EXPECT_FALSE(engine->SimpleExecuteSQL(QStringLiteral("case.docapprove"), &p));
    // Checked between the refused calls and the accepted one: neither of them may have left a log
    // row or moved the flag from 1.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_appr_log")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT approval_flag FROM d_case_doc WHERE _guid_ = $1"), {kWaiting}).toLongLong(), 1);
    p.SetItemValueByNameAdd(QStringLiteral("remark"), QString(250, u'长'));
    EXPECT_TRUE(engine->SimpleExecuteSQL(QStringLiteral("case.docapprove"), &p)) << engine->GetLastError().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT approval_flag FROM d_case_doc WHERE _guid_ = $1"), {kWaiting}).toLongLong(), 2);
}

// The decision is made first, so the list is read for a document that has just been rejected. It
// must still be listed, together with kDecided, because both have a designated approver; kPlain
// has none and must be missing.
TEST_P(CaseDocLookupOnFirmDatabase, PendingListAndLogColumns)
{
    QString docRow;
    ASSERT_TRUE(helper->ApproveDoc(Decision(kWaiting, 3, QStringLiteral("证据不足")), docRow))
        << helper->GetLastError().toStdString();
    // The case is named by its number only. The empty GUID is passed by reference and comes back
    // filled, which is checked below.
    QString caseGuid;
    QString caseID = QStringLiteral("2026-0300");
    QString list;
    QString error;
    helper->RetrieveCaseApprDocListAction(caseGuid, caseID, list, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(caseGuid, kCase);
    const auto rows = rowsOf(list);
    ASSERT_EQ(rows.size(), 2);
    for (const auto &row : rows) {
        for (const char *col : {"_guid_", "doc_id", "doc_title", "approval_flag", "exp_appr_emp_guid", "appr_emp_guid",
                                "decide_flag"})
            EXPECT_TRUE(row.contains(QLatin1String(col))) << col;
        EXPECT_EQ(row.value(QStringLiteral("exp_appr_emp_guid")), kApprover);
        EXPECT_NE(row.value(QStringLiteral("_guid_")), kPlain);
    }
    // The list's order is not part of the check, so the row is found by its GUID.
    const auto waiting = rows[0].value(QStringLiteral("_guid_")) == kWaiting ? rows[0] : rows[1];
    EXPECT_EQ(waiting.value(QStringLiteral("approval_flag")), QStringLiteral("3"));
    EXPECT_EQ(waiting.value(QStringLiteral("appr_emp_guid")), kApprover);
    // The designated approver may decide only a waiting document. His own decision has just moved
    // the flag from 1 to 3, so the row tells him he can no longer decide.
    EXPECT_EQ(waiting.value(QStringLiteral("decide_flag")), QStringLiteral("0"));
    EXPECT_TRUE(waiting.value(QStringLiteral("doc_id")).startsWith(QStringLiteral("2026-0300-")));

    QString log;
    helper->RetrieveDocApprLogAction(kWaiting, log, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const auto logRows = rowsOf(log);
    ASSERT_EQ(logRows.size(), 1);
    EXPECT_EQ(logRows[0].value(QStringLiteral("exp_approval_emp_guid")), kApprover);
    EXPECT_EQ(logRows[0].value(QStringLiteral("approval_emp_guid")), kApprover);
    EXPECT_EQ(logRows[0].value(QStringLiteral("approval_flag")), QStringLiteral("3"));
    EXPECT_EQ(logRows[0].value(QStringLiteral("approval_emp_name")), QStringLiteral("律师2"));
    EXPECT_EQ(logRows[0].value(QStringLiteral("exp_approval_emp_name")), QStringLiteral("律师2"));
    EXPECT_EQ(logRows[0].value(QStringLiteral("remark")), QStringLiteral("证据不足"));
    // 19 is what a date of ten characters, one separator and a time of eight add up to.
    EXPECT_EQ(logRows[0].value(QStringLiteral("approval_time")).size(), 19);
    EXPECT_TRUE(logRows[0].contains(QStringLiteral("_guid_")));

    // Someone who may neither see the case nor decide its documents sees none of them.
    ASSERT_NO_FATAL_FAILURE(As(kStranger));
    // The GUID is emptied so that the case is found by number again. list and log still hold the
    // approver's rows at this point, so finding them empty shows that the calls replaced them.
    caseGuid.clear();
    helper->RetrieveCaseApprDocListAction(caseGuid, caseID, list, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(rowsOf(list).isEmpty());
    helper->RetrieveDocApprLogAction(kWaiting, log, error);
    EXPECT_TRUE(rowsOf(log).isEmpty());

    caseGuid.clear();
    // A number that does not exist gives an error text, unlike the case above, which gives an
    // empty list without an error.
    caseID = QStringLiteral("2099-9999");
    helper->RetrieveCaseApprDocListAction(caseGuid, caseID, list, error);
    EXPECT_EQ(error, QStringLiteral("指定的卷宗没有找到。"));
    EXPECT_TRUE(list.isEmpty());
}

// Follows one copy from the preview of its number to the stored rows. The values sent differ from
// the source in type, title, remark and author, so each column checked shows whether it came from
// the data or from the source.
TEST_P(CaseDocLookupOnFirmDatabase, SaveAsCopiesRecordAndFileUnderTheCountersNumber)
{
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    const qint64 counter = Scalar(QStringLiteral("SELECT seq_value FROM s_sys_sequence WHERE seq_name = 'case_doc_id' "
                                                 "AND seq_key = $1"),
                                  {kCase})
                               .toLongLong();
    QString next;
    QString error;
    // Only looks ahead. The counter is compared at the end and must have moved by one in all, so
    // asking for the next number did not use one up.
    helper->GetNextCaseDocIDAction(kCase, kLead, next, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(next, QStringLiteral("2026-0300-%1").arg(counter + 1));
    QString data = rowXml({{"_guid_", kCopy}, {"src_guid", kWaiting}, {"create_emp_guid", kApprover},
                           {"doc_type", QStringLiteral("2")}, {"doc_title", QStringLiteral("起诉状（副本）")},
                           {"remark", QStringLiteral("另存")}, {"protect_flag", QStringLiteral("1")},
                           {"approval_flag", QStringLiteral("1")}, {"approval_emp_guid", kApprover}});
    bool readBack = false;
    // data goes in as the dialog's row and comes back as the stored one, with number, case and
    // file GUID that were not sent. readBack tells whether that second reading worked, which is a
    // separate matter from the storing.
    ASSERT_TRUE(helper->SaveDocAs(kCopy, data, &readBack)) << helper->GetLastError().toStdString();
    EXPECT_TRUE(readBack);
    EXPECT_EQ(colOf(data, "doc_id"), next);
    EXPECT_EQ(colOf(data, "case_guid"), kCase);
    EXPECT_EQ(colOf(data, "doc_title"), QStringLiteral("起诉状（副本）"));
    EXPECT_EQ(colOf(data, "doc_type"), QStringLiteral("2"));
    EXPECT_EQ(colOf(data, "protect_flag"), QStringLiteral("1"));
    EXPECT_EQ(colOf(data, "approval_flag"), QStringLiteral("1"));
    EXPECT_EQ(colOf(data, "approval_emp_guid"), kApprover);
    EXPECT_EQ(colOf(data, "create_emp_guid"), kApprover);
    EXPECT_EQ(colOf(data, "src_guid"), kWaiting);
    const QString fileGuid = colOf(data, "doc_file_guid");
    EXPECT_FALSE(fileGuid.isEmpty());
    // The copy has a file row of its own with the same bytes. With a shared row, deleting one
    // document's file would take away the other's.
    EXPECT_NE(fileGuid, kFile);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT file_content FROM d_case_doc_file WHERE _guid_ = $1"), {fileGuid}).toByteArray(),
              QByteArray("ABCDEF"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT seq_value FROM s_sys_sequence WHERE seq_name = 'case_doc_id' AND seq_key = $1"),
                     {kCase})
                  .toLongLong(),
              counter + 1);
}

// Two users: B's save-as dialog shows the source, then A saves the source's properties, then B
// stores the copy. A property of the copy B left as shown follows the source as A left it; one B
// changed that A changed too refuses the copy, which is not made.
TEST_P(CaseDocLookupOnFirmDatabase, SaveAsKeepsAnotherUsersChangeOfTheSource)
{
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    struct Row
    {
        const char *name;
        std::pair<const char *, QString> a; // A's change of the source
        std::pair<const char *, QString> b; // B's change of the copy
        bool refused;
        QString copy; // title|remark|protect flag of the copy
    };
    // In the first row B sends the remark as shown, that is empty, while A has stored A的备注. The
    // copy takes A's remark and B's title, which gives 副本|A的备注|0. In the second row A's protection
    // reaches the copy although B sent 0. In the third both changed the title, so there is no
    // value to choose and no copy.
    const Row rows[] = {
        {"A changes the remark, B the title", {"remark", QStringLiteral("A的备注")}, {"doc_title", QStringLiteral("副本")},
         false, QStringLiteral("副本|A的备注|0")},
        {"A protects it, B changes the remark", {"protect_flag", QStringLiteral("1")}, {"remark", QStringLiteral("B的备注")},
         false, QStringLiteral("起诉状|B的备注|1")},
        {"both change the title", {"doc_title", QStringLiteral("A的标题")}, {"doc_title", QStringLiteral("副本")}, true,
         QStringLiteral("<none>")},
    };
    // Lays a few values over a row: an item that exists is replaced, a missing one is added, and
    // the others stay as they were.
    const auto with = [](const QString &sRowXml, std::initializer_list<std::pair<const char *, QString>> cValues) {
        PcuGeneralItems r;
        r.Parse(sRowXml);
        for (const auto &[name, value] : cValues)
            r.SetItemValueByNameAdd(QLatin1String(name), value);
        QString xml;
        r.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        return xml;
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The file row goes first, as it is found through the copy's document row; once that is
        // deleted, nothing points to the file any more.
        Execute(QStringLiteral("DELETE FROM d_case_doc_file WHERE _guid_ IN (SELECT doc_file_guid FROM d_case_doc "
                               "WHERE _guid_ = $1)"),
                {kCopy});
        Execute(QStringLiteral("DELETE FROM d_case_doc WHERE _guid_ = $1"), {kCopy});
        Execute(QStringLiteral("UPDATE d_case_doc SET doc_title = '起诉状', remark = '', protect_flag = 0 WHERE _guid_ = $1"),
                {kWaiting});
        // Starts as a text that neither outcome expects, so a script that never ran fails the
        // comparison instead of passing as an empty error.
        QString dialogError = QStringLiteral("<none>");
        ScriptedSaveAs::script = [&](ICaseDocSaveAsEvents &events, ScriptedSaveAs &dialog) {
            // The dialog shows the source as its look-up reads it.
            QString guid = kWaiting;
            QString id;
            QString shown;
            QString error;
            // This reading tells the class what B saw. The row sent later holds only B's values,
            // so without it an untouched field could not be told from a changed one.
            events.RetrieveCaseDocDataAction(guid, id, shown, error);
            ASSERT_EQ(error, QString());
            // A's save, from a properties dialog of his own.
            clsCase2DocHelper userA;
            // Both helpers work under the same logon. What makes them two users here is that each
            // object has read the document for itself.
            userA.SetHostObj(host.get());
            QString current;
            ASSERT_TRUE(userA.GetItem(kWaiting, current)) << userA.GetLastError().toStdString();
            // A sends the complete current row with a single value changed, as a properties dialog
            // would, plus himself as the one who updates.
            QString rowA = with(current, {row.a, {"update_emp_guid", kLead}});
            QString errorA;
            userA.EventsOf(clsCaseDocHelper::DlgItemAdd)->DataToUpdateAction(kWaiting, rowA, errorA);
            ASSERT_EQ(errorA, QString());
            QString data = rowXml({{"_guid_", kCopy}, {"src_guid", kWaiting}, {"create_emp_guid", colOf(shown, "create_emp_guid")},
                                   {"doc_type", colOf(shown, "doc_type")}, {"doc_title", colOf(shown, "doc_title")},
                                   {"remark", colOf(shown, "remark")}, {"protect_flag", colOf(shown, "protect_flag")},
                                   {"approval_flag", QStringLiteral("0")}});
            data = with(data, {row.b});
            QString file;
            bool cancelled = false;
            events.DataToAddAction(kCopy, data, file, dialogError, cancelled);
            dialog.ok = dialogError.isEmpty();
            dialog.data = data;
        };
        QString result;
        // True also for the refused row: the dialog ends without OK, which the class treats as
        // cancelled. The refusal itself is seen in dialogError.
        EXPECT_TRUE(helper->DocSaveAs({}, {}, result, nullptr)) << helper->GetLastError().toStdString();
        EXPECT_EQ(dialogError, row.refused ? QStringLiteral("该文档已被其他用户修改，请重新读取后再保存。") : QString());
        // The outer COALESCE makes the query give a row even when there is no copy, which Scalar
        // needs. The inner one keeps a NULL remark from turning the joined text into NULL.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COALESCE((SELECT doc_title || '|' || COALESCE(remark, '') || '|' || "
                                        "protect_flag FROM d_case_doc WHERE _guid_ = $1), '<none>')"),
                         {kCopy})
                      .toString(),
                  row.copy);
        // A's change of the source stands either way.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(%1 AS VARCHAR(64)) FROM d_case_doc WHERE _guid_ = $1")
                             .arg(QLatin1String(row.a.first)),
                         {kWaiting})
                      .toString(),
                  row.a.second);
    }
}

// Breaks the function that completes the copy and then compares the documents, the files and the
// counter with their values from before. What the earlier steps of the store wrote has to be
// rolled back, the number included.
TEST_P(CaseDocLookupOnFirmDatabase, SaveAsWritesNothingWhenTheSecondCallFails)
{
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    const qint64 docs = Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc"));
    const qint64 files = Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file"));
    const QVariant counter = Scalar(QStringLiteral("SELECT seq_value FROM s_sys_sequence WHERE seq_name = 'case_doc_id' "
                                                   "AND seq_key = $1"),
                                    {kCase});
    // The replacement keeps the name and the guid parameter but selects a column that does not
    // exist, so the error comes from the database in the middle of the store.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QStringLiteral("case.updatecasedoccopy"), QStringLiteral(R"(
      <functiondef name="case.updatecasedoccopy">
        <paramdef><param name="guid" type="text" value="g"/></paramdef>
        <function name="public.updatedata">
          <param name="sql">SELECT no_such_column FROM d_case_doc WHERE _guid_ = '%guid%'</param>
        </function>
      </functiondef>)")));
    QString data = rowXml({{"_guid_", kCopy}, {"src_guid", kWaiting}, {"create_emp_guid", kLead},
                           {"doc_type", QStringLiteral("1")}, {"doc_title", QStringLiteral("副本")}});
    EXPECT_FALSE(helper->SaveDocAs(kCopy, data));
    EXPECT_FALSE(helper->GetLastError().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), docs);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_file")), files);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT seq_value FROM s_sys_sequence WHERE seq_name = 'case_doc_id' AND seq_key = $1"),
                     {kCase}),
              counter);
}

// Both ways of naming the document must give the same answer as for one that does not exist, so
// the answer does not tell a stranger that it is there. The store is then called directly, as it
// must refuse without relying on a look-up before it.
TEST_P(CaseDocLookupOnFirmDatabase, ASourceTheUserMayNotReadIsNotFoundAndNotCopied)
{
    ASSERT_NO_FATAL_FAILURE(As(kStranger));
    for (const bool byGuid : {true, false}) {
        SCOPED_TRACE(byGuid ? "by GUID" : "by number");
        QString guid = byGuid ? kWaiting : QString();
        // The number is assigned by the database, so it is read by SQL, past the rights that the
        // test is about.
        QString id = byGuid ? QString()
                            : Scalar(QStringLiteral("SELECT doc_id FROM d_case_doc WHERE _guid_ = $1"), {kWaiting}).toString();
        QString row;
        QString error;
        helper->RetrieveCaseDocDataAction(guid, id, row, error);
        EXPECT_EQ(error, QStringLiteral("指定的卷宗文档没有找到。"));
        EXPECT_TRUE(row.isEmpty());
    }
    QString data = rowXml({{"_guid_", kCopy}, {"src_guid", kWaiting}, {"create_emp_guid", kStranger},
                           {"doc_type", QStringLiteral("1")}, {"doc_title", QStringLiteral("副本")}});
    EXPECT_FALSE(helper->SaveDocAs(kCopy, data));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc WHERE _guid_ = $1"), {kCopy}), 0);

    // The lead lawyer reads it, rights and all.
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    QString guid = kWaiting;
    QString id;
    QString row;
    QString error;
    // The same call as the lead lawyer shows that the refusals above come from the user and not
    // from the data. The empty id comes back with the document's number.
    helper->RetrieveCaseDocDataAction(guid, id, row, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(colOf(row, "access_read_flag"), QStringLiteral("1"));
    EXPECT_EQ(colOf(row, "access_write_flag"), QStringLiteral("1"));
    EXPECT_TRUE(id.startsWith(QStringLiteral("2026-0300-")));
}

// A download that cannot be done says why in Chinese and what the user can do, and writes nothing.
TEST_P(CaseDocLookupOnFirmDatabase, FailedDownloadsTellTheUserWhatToDo)
{
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    const QString missingFolder = dir.path() + QStringLiteral("/没有的文件夹/起诉状.txt");
    QString path = missingFolder;
    // The message ends with the path as it was passed in, so the user sees which place was
    // refused.
    EXPECT_FALSE(helper->DownloadDocFile(kWaiting, path, false));
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("无法保存到该位置，请另选一个文件：") + missingFolder);
    // The document's stored file row is gone.
    Execute(QStringLiteral("DELETE FROM d_case_doc_file WHERE _guid_ = $1"), {kFile});
    path = dir.path() + QStringLiteral("/起诉状.txt");
    EXPECT_FALSE(helper->DownloadDocFile(kWaiting, path, false));
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("该文档保存的文件没有找到，可能已被删除：请刷新文档列表后再试。"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/起诉状.txt")));
    // The search also takes hidden files, so a partial file is found even if its name begins with
    // a dot.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).size(), 0);
}

// The first download succeeds and replaces "old" with the stored bytes, which proves that document
// and target are in order. The file is then set back to "old" and the engine function broken, so
// the second half differs from the first only in that failure.
TEST_P(CaseDocLookupOnFirmDatabase, DownloadOverAnExistingFileKeepsItWhenTheEngineFails)
{
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    const QString target = dir.path() + QStringLiteral("/下载.txt");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString path = target;
    ASSERT_TRUE(helper->DownloadDocFile(kWaiting, path, false)) << helper->GetLastError().toStdString();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("ABCDEF"));
    written.close();
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Same name and parameters as the real function, but the column does not exist, so the failure
    // comes while the content is being read.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QStringLiteral("case.getdocfilebydocfileguid"), QStringLiteral(R"(
      <functiondef name="case.getdocfilebydocfileguid">
        <paramdef><param name="guid" type="text" value="g"/><param name="file" type="text" value="f"/></paramdef>
        <function name="public.getbinarydata">
          <param name="sql">SELECT no_such_column FROM d_case_doc_file WHERE _guid_ = '%guid%'</param>
          <param name="colname" value="no_such_column"/>
          <param name="filename" value="%file%"/>
        </function>
      </functiondef>)")));
    path = target;
    EXPECT_FALSE(helper->DownloadDocFile(kWaiting, path, false));
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    // Nothing half-written is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).size(), 0);

    // A folder or a link as the target is refused.
    path = dir.path();
    EXPECT_FALSE(helper->DownloadDocFile(kWaiting, path, false));
    const QString link = dir.path() + QStringLiteral("/link.txt");
    // The link points to the existing ordinary file, so it is not a broken link that is being
    // refused.
    ASSERT_TRUE(QFile::link(target, link));
    path = link;
    EXPECT_FALSE(helper->DownloadDocFile(kWaiting, path, false));

    // Someone who may not read the document gets nothing, whatever he names.
    ASSERT_NO_FATAL_FAILURE(As(kStranger));
    path = dir.path() + QStringLiteral("/stranger.txt");
    EXPECT_FALSE(helper->DownloadDocFile(kWaiting, path, false));
    // The engine function is still the broken one here, yet the answer is the not-found text: the
    // right to read is checked before the file is fetched.
    EXPECT_EQ(helper->GetLastError(), QStringLiteral("指定的卷宗文档没有找到。"));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Checks what DocApprove and DocSaveAs tell their caller for each way a dialog can end. Cancelled
// and refused both give true with an empty result and no notice. Stored gives the row and exactly
// one notice. Stored but not readable afterwards gives false, yet still the notice, because the
// copy exists and open windows have to learn of it.
TEST_P(CaseDocLookupOnFirmDatabase, HelperWithStandInDialogs)
{
    struct Row
    {
        const char *name;
        bool saveAs;
        std::function<void(CaseDocLookupOnFirmDatabase &)> setUp;
        bool confirm;
        QString data;
        bool result;
        bool emptyResult;
        QString noticeKind;
        // Only whether it is empty is compared, so "any" stands for some error without fixing its
        // wording.
        QString dialogError;
    };
    const QString saveRow = rowXml({{"_guid_", kCopy}, {"src_guid", kWaiting}, {"create_emp_guid", kLead},
                                    {"doc_type", QStringLiteral("1")}, {"doc_title", QStringLiteral("副本")},
                                    {"approval_flag", QStringLiteral("0")}});
    // Breaks the reading of a single document while storing still works. The replacement stays in
    // place for the rest of the test, so the row that uses it has to be the last one.
    const auto failingRead = [](CaseDocLookupOnFirmDatabase &t) {
        t.Replace(QStringLiteral("case.getcasedocitem"), QStringLiteral(R"(
          <functiondef name="case.getcasedocitem">
            <paramdef><param name="guid" type="text" value="g"/></paramdef>
            <function name="public.getdata"><param name="sql">SELECT no_such_column FROM d_case_doc WHERE _guid_ = '%guid%'</param></function>
          </functiondef>)"));
    };
    const Row rows[] = {
        {"approval cancelled", false, nullptr, false, {}, true, true, {}, {}},
        {"approval recorded", false, nullptr, true, Decision(kWaiting, 2), true, false, QStringLiteral("updated"), {}},
        {"approval refused", false, nullptr, true, Decision(kDecided, 3), true, true, {}, QStringLiteral("any")},
        {"save-as cancelled", true, nullptr, false, {}, true, true, {}, {}},
        {"save-as stored", true, nullptr, true, saveRow, true, false, QStringLiteral("added"), {}},
        {"save-as stored, its row unreadable", true, failingRead, true, saveRow, false, true, QStringLiteral("added"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        notices.clear();
        // The save-as rows store under the same GUID, so the copy of an earlier row has to go
        // first.
        Execute(QStringLiteral("DELETE FROM d_case_doc WHERE _guid_ = $1"), {kCopy});
        ASSERT_NO_FATAL_FAILURE(As(row.saveAs ? kLead : kApprover));
        if (row.setUp) {
            ASSERT_NO_FATAL_FAILURE(row.setUp(*this));
        }
        QString dialogError;
        QString result;
        bool answer = false;
        if (row.saveAs) {
            ScriptedSaveAs::script = [&](ICaseDocSaveAsEvents &events, ScriptedSaveAs &dialog) {
                if (!row.confirm)
                    return;
                QString data = row.data;
                QString file;
                bool cancelled = false;
                events.DataToAddAction(kCopy, data, file, dialogError, cancelled);
                // Plays the dialog's rule that OK closes it only when the store reported no error.
                dialog.ok = dialogError.isEmpty();
                dialog.data = row.data;
            };
            answer = helper->DocSaveAs({}, {}, result, nullptr);
        } else {
            ScriptedApprove::script = [&](ICaseDocApproveEvents &events, ScriptedApprove &dialog) {
                if (!row.confirm)
                    return;
                events.DataToAddAction(QStringLiteral("{CD0C0000-0000-0000-0000-00000000A001}"), row.data, dialogError);
                dialog.ok = dialogError.isEmpty();
                dialog.data = row.data;
            };
            answer = helper->DocApprove({}, {}, result, nullptr);
            // Checked for the approval rows, the cancelled one included, as the class has to
            // unload the dialog however it ended.
            EXPECT_TRUE(ScriptedApprove::unloaded);
        }
        EXPECT_EQ(answer, row.result) << helper->GetLastError().toStdString();
        EXPECT_EQ(result.isEmpty(), row.emptyResult);
        EXPECT_EQ(dialogError.isEmpty(), row.dialogError.isEmpty()) << dialogError.toStdString();
        if (row.noticeKind.isEmpty()) {
            EXPECT_TRUE(notices.empty());
            continue;
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, row.noticeKind);
        EXPECT_EQ(notices[0].id, PELK_DATACHANGE_ID_CASEDOC);
        const QString docGuid = row.saveAs ? kCopy : kWaiting;
        // For an approval the notice names the document that changed, not the decision that was
        // added.
        EXPECT_EQ(notices[0].dataId, docGuid);
        // When the reading back is broken there is no row to compare, so the content is checked
        // only for the rows without a set-up.
        if (!row.setUp) {
            // The document's row as read back, which the case window's tab finds by its case.
            EXPECT_EQ(colOf(notices[0].param, "_guid_"), docGuid);
            EXPECT_EQ(colOf(notices[0].param, "case_guid"), kCase);
            // The two results differ in kind: save-as hands back the new document's row, an
            // approval the decision's own row with its GUID.
            EXPECT_EQ(colOf(result, "_guid_"), row.saveAs ? kCopy : QStringLiteral("{CD0C0000-0000-0000-0000-00000000A001}"));
        }
    }
}

// The approval dialog as the designated approver uses it: the checks in their order with message
// and focus, the remark's limit, the confirmation, and the decision recorded in the user's own name.
TEST_P(CaseDocLookupOnFirmDatabase, ApprovalDialogChecksConfirmsAndRecords)
{
    // The recorder answers each question with Yes. The function given to WhenShown has to be
    // registered before DocApprove, because that call does not return until the dialog is closed.
    RealDialogs();
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    const QString waitingID = Scalar(QStringLiteral("SELECT doc_id FROM d_case_doc WHERE _guid_ = $1"), {kWaiting}).toString();
    QStringList afterChecks;
    QStringList focus;
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("卷宗文档审批"));
        EXPECT_TRUE(Ctl<QCheckBox>(dialog, "chkAllApprDoc")->isChecked());
        // The same 250 that the store accepts at most, so a remark that fits the box is not
        // refused for its length.
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtRemark")->maxLength(), 250);
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icApprEmp")->isEnabled());
        EXPECT_EQ(KeyOf(dialog, "icApprEmp"), kApprover);
        Click(dialog, "cmdOK");
        focus.append(FocusName(dialog));
        auto *caseBox = Ctl<QLineEdit>(dialog, "txtCaseID");
        // This step adds a message but no focus entry, which is why four messages and three focus
        // names are expected below.
        caseBox->setText(QStringLiteral("2099-9999"));
        LeaveBox(caseBox);
        caseBox->setText(QStringLiteral(" 2026-0300 "));
        LeaveBox(caseBox);
        EXPECT_EQ(caseBox->text(), QStringLiteral("2026-0300"));
        // kWaiting and kDecided; kPlain was never under approval and is not offered.
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icDocID")->count(), 2);
        Click(dialog, "cmdOK");
        focus.append(FocusName(dialog));
        Pick(dialog, "icDocID", kWaiting);
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocTitle")->text(), QStringLiteral("[等待审批] 起诉状"));
        Ctl<QRadioButton>(dialog, "optNo")->setChecked(true);
        // Blanks alone count as no reason, so a rejection still asks for one.
        Ctl<QLineEdit>(dialog, "txtRemark")->setText(QStringLiteral("   "));
        Click(dialog, "cmdOK");
        focus.append(FocusName(dialog));
        // Taken before the last OK, whose confirmation question would otherwise be in the list
        // too.
        afterChecks = messages.texts();
        Ctl<QLineEdit>(dialog, "txtRemark")->setText(QStringLiteral(" 证据不足 "));
        Click(dialog, "cmdOK");
        // Yes to the question stored the decision, and only that closes the dialog. The remark was
        // typed with blanks around it and is expected without them below.
        EXPECT_FALSE(dialog->isVisible());
    });
    QString result;
    ASSERT_TRUE(helper->DocApprove({}, {}, result, nullptr)) << helper->GetLastError().toStdString();
    EXPECT_EQ(afterChecks, (QStringList{QStringLiteral("请输入待审批文档所属的卷宗编号。"), QStringLiteral("指定的卷宗没有找到。"),
                                        QStringLiteral("请从列表中选择要审批的文档编号。"),
                                        QStringLiteral("请输入不通过审批的原因。")}));
    EXPECT_EQ(focus, (QStringList{QStringLiteral("txtCaseID"), QStringLiteral("icDocID"), QStringLiteral("txtRemark")}));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("确定对该文档的审批结果为所选择吗？"));
    EXPECT_EQ(colOf(result, "doc_guid"), kWaiting);
    EXPECT_EQ(colOf(result, "approval_flag"), QStringLiteral("3"));
    EXPECT_EQ(colOf(result, "remark"), QStringLiteral("证据不足"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT approval_flag FROM d_case_doc WHERE _guid_ = $1"), {kWaiting}).toLongLong(), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_appr_log WHERE doc_guid = $1 AND approval_emp_guid = $2"),
                    {kWaiting, kApprover}),
              1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].dataId, kWaiting);
    EXPECT_FALSE(waitingID.isEmpty());
}

// The approver the dialog shows is the one recorded: the logged-on employee alone, never to be changed.
TEST_P(CaseDocLookupOnFirmDatabase, ApprovalDialogShowsAndRecordsTheLoggedOnEmployeeOnly)
{
    RealDialogs();
    ASSERT_NO_FATAL_FAILURE(As(kApprover));
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    QStringList shown;
    bool enabled = true;
    WhenShown([&](QDialog *dialog) {
        // The texts are collected here and compared after the dialog has closed, where a failed
        // ASSERT ends the test itself and not just this function.
        shown = ComboTexts(dialog, "icApprEmp");
        enabled = Ctl<QComboBox>(dialog, "icApprEmp")->isEnabled();
        Pick(dialog, "icDocID", kWaiting);
        // No remark is entered: only a rejection needs one.
        Click(dialog, "cmdOK");
    });
    QString result;
    ASSERT_TRUE(helper->DocApprove({}, Options({{"case_guid", kCase}}), result, nullptr))
        << helper->GetLastError().toStdString();
    // One entry means that no other employee can be picked, even if the list were enabled. The
    // size is asserted first because the next line reads the first entry.
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.front().contains(QStringLiteral("律师2"))) << shown.front().toStdString();
    EXPECT_FALSE(enabled);
    EXPECT_EQ(colOf(result, "approval_emp_guid"), kApprover);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_appr_log WHERE doc_guid = $1 AND approval_emp_guid = $2"),
                    {kWaiting, kApprover}),
              1);
}

// "显示所有待审批的文档" filters by designated and actual approver; a document the user may not decide
// is shown read-only; answering No writes nothing.
TEST_P(CaseDocLookupOnFirmDatabase, ApprovalDialogShowAllFilterAndReadOnlyDocuments)
{
    RealDialogs();
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    MessageRecorder messages(pelk::MessageAnswer::No);
    WhenShown([&](QDialog *dialog) {
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtCaseID")->text(), QStringLiteral("2026-0300"));
        // The box starts ticked, so the lead lawyer sees both documents under approval although he
        // is the approver of neither.
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icDocID")->count(), 2);
        Pick(dialog, "icDocID", kWaiting);
        // He may look at the document but not decide it, so OK is off and only cancelling is left.
        EXPECT_FALSE(Ctl<QPushButton>(dialog, "cmdOK")->isEnabled());
        ExpectShownWhole(dialog, QStringLiteral("casedoc-approve"), {"cmdCancel"});
        Ctl<QCheckBox>(dialog, "chkAllApprDoc")->click();
        // Unticked, the list keeps only documents whose designated or actual approver is the user;
        // for the lead lawyer there are none.
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icDocID")->count(), 0);
    });
    QString result;
    ASSERT_TRUE(helper->DocApprove({}, Options({{"case_guid", kCase}}), result, nullptr))
        << helper->GetLastError().toStdString();
    EXPECT_TRUE(result.isEmpty());

    // The designated approver sees the document with the box unticked; No at the question stores nothing.
    ASSERT_NO_FATAL_FAILURE(As(kApprover));
    WhenShown([&](QDialog *dialog) {
        Ctl<QCheckBox>(dialog, "chkAllApprDoc")->click();
        // The same click leaves the approver both documents, as he is the designated one for each.
        EXPECT_EQ(ComboTexts(dialog, "icDocID").size(), 2);
        Pick(dialog, "icDocID", kWaiting);
        EXPECT_TRUE(Ctl<QPushButton>(dialog, "cmdOK")->isEnabled());
        Click(dialog, "cmdOK");
        // No returns to the dialog with the input kept, instead of closing it as cancelled.
        EXPECT_TRUE(dialog->isVisible());
    });
    // Names the case by its number, where the call above used the GUID; both have to fill the
    // dialog.
    ASSERT_TRUE(helper->DocApprove({}, Options({{"case_id", QStringLiteral("2026-0300")}}), result, nullptr));
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_doc_appr_log")), 0);
    EXPECT_TRUE(notices.empty());
}

// Makes one decision first so that the log has exactly one row, then opens the dialog with
// "viewonly" set and the case and document locked. The decision pane is gone and the document's
// number stands in a text box instead of the list. The result stays empty, as nothing can be
// decided here.
TEST_P(CaseDocLookupOnFirmDatabase, ApprovalDialogViewOnlyShowsTheLogAlone)
{
    RealDialogs();
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    QString docRow;
    ASSERT_TRUE(helper->ApproveDoc(Decision(kWaiting, 2, QStringLiteral("同意")), docRow));
    WhenShown([&](QDialog *dialog) {
        EXPECT_FALSE(Ctl<QWidget>(dialog, "picApprPane")->isVisible());
        EXPECT_TRUE(Ctl<QPushButton>(dialog, "cmdClose")->isVisible());
        EXPECT_TRUE(Ctl<QLineEdit>(dialog, "txtCaseID")->isReadOnly());
        EXPECT_FALSE(Ctl<QPushButton>(dialog, "cmdFindCase")->isEnabled());
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icDocID")->isVisible());
        EXPECT_TRUE(Ctl<QLineEdit>(dialog, "txtDocID")->isVisible());
        EXPECT_EQ(Ctl<PucDataList>(dialog, "pdlLog")->DataCount(), 1);
        ExpectShownWhole(dialog, QStringLiteral("casedoc-approve-viewonly"), {"cmdClose"});
        Click(dialog, "cmdClose");
    });
    QString result;
    ASSERT_TRUE(helper->DocApprove(Options({{"viewonly", QStringLiteral("1")}, {"case_input", QStringLiteral("0")},
                                            {"doc_input", QStringLiteral("0")}}),
                                   Options({{"case_guid", kCase}, {"doc_guid", kWaiting}}), result, nullptr))
        << helper->GetLastError().toStdString();
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// The save-as dialog from a source by GUID: the next number, the locked type list keeping a source
// type that takes no new documents, the checks, a refused store and the retry under the same GUID.
TEST_P(CaseDocLookupOnFirmDatabase, SaveAsDialogKeepsTheSourceTypeAndRetriesWithTheSameGuid)
{
    RealDialogs();
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    // A visit record: a type the list does not offer for new documents.
    Execute(QStringLiteral("UPDATE d_case_doc SET doc_type = 5 WHERE _guid_ = $1"), {kWaiting});
    MessageRecorder messages;
    QString firstGuid;
    QStringList checks;
    WhenShown([&](QDialog *dialog) {
        // The checks inside this function run while DocSaveAs further down is still waiting for
        // the dialog.
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("卷宗文档另存为"));
        EXPECT_TRUE(Ctl<QLineEdit>(dialog, "txtSrcDocID")->text().startsWith(QStringLiteral("2026-0300-")));
        // Three documents are seeded, so 4 is the next number of the case. It is only shown here;
        // the refused store below must not use it up.
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocID")->text(), QStringLiteral("2026-0300-4"));
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocFile")->text(), QStringLiteral("起诉状.txt"));
        EXPECT_FALSE(Ctl<QComboBox>(dialog, "icDocType")->isEnabled());
        // Type 5 is not among the list's entries, so nothing is selected. The list is locked as
        // well, so its type check is skipped and the source's 5 is kept for the copy.
        EXPECT_EQ(Ctl<QComboBox>(dialog, "icDocType")->currentIndex(), -1);
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtTitle")->text(), QStringLiteral("起诉状"));
        ExpectShownWhole(dialog, QStringLiteral("casedoc-saveas"), {"cmdOK", "cmdCancel"});
        Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("  "));
        Click(dialog, "cmdOK");
        checks.append(messages.texts());
        Ctl<QLineEdit>(dialog, "txtTitle")->setText(QStringLiteral("起诉状（副本）"));
        Ctl<QCheckBox>(dialog, "chkNeedApproval")->setChecked(true);
        // Ticked without a chosen approver is the state that the second check has to catch.
        Ctl<QComboBox>(dialog, "icApprovalEmp")->setCurrentIndex(-1);
        Click(dialog, "cmdOK");
        // The recorder keeps its messages from the start, so this list holds the title message
        // followed by the approver message.
        checks = messages.texts();
        Pick(dialog, "icApprovalEmp", kApprover);
        // The lawyer loses the case while the window is open: the store is refused.
        Execute(QStringLiteral("UPDATE d_case SET charge_emp_guid = $1, create_emp_guid = $1 WHERE _guid_ = $2"),
                {kStranger, kCase});
        Click(dialog, "cmdOK");
        EXPECT_TRUE(dialog->isVisible());
        QString row;
        // The window is known only as a QDialog; the dynamic cast goes sideways to the interface
        // the real dialog also implements. The GUID read here was made at the OK that was refused
        // and has to be the stored one in the end.
        dynamic_cast<ICaseDocSaveAsDialog *>(dialog)->GetData(row);
        firstGuid = colOf(row, "_guid_");
        Execute(QStringLiteral("UPDATE d_case SET charge_emp_guid = $1, create_emp_guid = $1 WHERE _guid_ = $2"),
                {kLead, kCase});
        // The lawyer has his case back, so the same input is stored now. A new GUID for each try
        // would make the comparison with firstGuid fail.
        Click(dialog, "cmdOK");
        EXPECT_FALSE(dialog->isVisible());
    });
    QString result;
    ASSERT_TRUE(helper->DocSaveAs({}, Options({{"src_guid", kWaiting}}), result, nullptr))
        << helper->GetLastError().toStdString() << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(checks.mid(0, 2), (QStringList{QStringLiteral("请输入文档标题（便于以后搜索）。"),
                                             QStringLiteral("请从列表中选择文档的审批领导。")}));
    // The two checks and the refused store, one message each; the successful try adds none.
    EXPECT_EQ(messages.texts().size(), 3);
    EXPECT_FALSE(firstGuid.isEmpty());
    EXPECT_EQ(colOf(result, "_guid_"), firstGuid);
    EXPECT_EQ(colOf(result, "doc_type"), QStringLiteral("5"));
    // Still 4: the refused store gave its number back.
    EXPECT_EQ(colOf(result, "doc_id"), QStringLiteral("2026-0300-4"));
    EXPECT_EQ(colOf(result, "doc_title"), QStringLiteral("起诉状（副本）"));
    EXPECT_EQ(colOf(result, "approval_flag"), QStringLiteral("1"));
    EXPECT_EQ(colOf(result, "approval_emp_guid"), kApprover);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, QStringLiteral("added"));
    EXPECT_EQ(notices[0].dataId, firstGuid);
}

// A source typed by number: five characters or fewer are not looked up; a number the user may not
// read leaves the box empty and OK asks for the source.
TEST_P(CaseDocLookupOnFirmDatabase, SaveAsDialogSourceByTypedNumber)
{
    RealDialogs();
    ASSERT_NO_FATAL_FAILURE(As(kStranger));
    MessageRecorder messages;
    const QString waitingID = Scalar(QStringLiteral("SELECT doc_id FROM d_case_doc WHERE _guid_ = $1"), {kWaiting}).toString();
    WhenShown([&](QDialog *dialog) {
        auto *box = Ctl<QLineEdit>(dialog, "txtSrcDocID");
        // No option was passed, and "doc_input" is then on, so the source can be typed.
        EXPECT_FALSE(box->isReadOnly());
        box->setText(QStringLiteral("12345"));
        LeaveBox(box);
        EXPECT_TRUE(messages.texts().isEmpty());
        box->setText(waitingID);
        LeaveBox(box);
        EXPECT_EQ(box->text(), QString());
        // The failed look-up cleared the source's case, and without a case there is no next number
        // to show.
        EXPECT_EQ(Ctl<QLineEdit>(dialog, "txtDocID")->text(), QString());
        Click(dialog, "cmdOK");
        EXPECT_EQ(FocusName(dialog), QStringLiteral("txtSrcDocID"));
    });
    QString result;
    ASSERT_TRUE(helper->DocSaveAs({}, {}, result, nullptr));
    EXPECT_TRUE(result.isEmpty());
    // Exactly two messages: one from leaving the box with the unreadable number, one from OK. The
    // five characters typed first caused none.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("指定的卷宗文档没有找到。"), QStringLiteral("请指定源文档编号。")}));
}

// The document search across cases, one table: each field, the filters, wildcards and literal
// "%", "_", "\", and a case without "case.doc.view" never answered.
TEST_P(CaseDocLookupOnFirmDatabase, DocumentSearchByFieldFilterAndRight)
{
    const QString hiddenCase = QStringLiteral("{CD0C0000-0000-0000-0000-000000000002}");
    const QString special = QStringLiteral("{CD0C0000-0000-0000-0000-000000000D04}");
    const QString hidden = QStringLiteral("{CD0C0000-0000-0000-0000-000000000D05}");
    Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, create_emp_guid) "
                           "VALUES ($1, '2026-0301', '他人卷宗', 30, $2, $2)"),
            {hiddenCase, kStranger});
    // Differs from the seeded documents in type, file type, protection, author and remark, so each
    // filter below can pick it alone. Its title holds the three characters that have a meaning in
    // a LIKE pattern.
    Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_type, doc_file_type, protect_flag, "
                           "create_emp_guid, remark) VALUES ($1, $2, $3, 2, 3, 1, $4, '备注说明')"),
            {special, kCase, QStringLiteral("100%_合同\\附件"), kApprover});
    // Shares its title with the seeded documents and its remark with the special one. It would
    // turn up in those searches if the user's right on the case were left out.
    Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_type, create_emp_guid, remark) "
                           "VALUES ($1, $2, '起诉状', 1, $3, '备注说明')"),
            {hidden, hiddenCase, kStranger});
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, object));
    auto *engine = qobject_cast<IPdaeDataAccess *>(object);
    const QStringList plain{kWaiting, kDecided, kPlain};
    const QStringList all{kWaiting, kDecided, kPlain, special};
    struct Row
    {
        const char *name;
        QString field;
        QString findstr;
        QString caseGuid;
        QString type;
        QString fileType;
        QString protect;
        QString emp;
        QStringList expected;
    };
    // Both "-1" and an empty text mean no filter. In the number search ? stands for one character,
    // so 2026-030?-1 also fits the other case's first number, which must stay out. "1%" and "1_0*"
    // would find 100%_合同 if % and _ worked as wildcards, so they must find nothing. A field name
    // the search does not know also finds nothing.
    const Row rows[] = {
        {"every readable document", QStringLiteral("id"), {}, {}, QStringLiteral("-1"), QStringLiteral("-1"),
         QStringLiteral("-1"), {}, all},
        {"number with *", QStringLiteral("id"), QStringLiteral("2026-0300-*"), {}, {}, {}, {}, {}, all},
        {"number with ?", QStringLiteral("id"), QStringLiteral("2026-030?-1"), {}, {}, {}, {}, {}, {kWaiting}},
        {"the other case's number", QStringLiteral("id"), QStringLiteral("2026-0301*"), {}, {}, {}, {}, {}, {}},
        {"title, literal % and _", QStringLiteral("name"), QStringLiteral("100%_*"), {}, {}, {}, {}, {}, {special}},
        {"title, % is no wildcard", QStringLiteral("name"), QStringLiteral("1%"), {}, {}, {}, {}, {}, {}},
        {"title, _ is no wildcard", QStringLiteral("name"), QStringLiteral("1_0*"), {}, {}, {}, {}, {}, {}},
        {"title, literal backslash", QStringLiteral("name"), QStringLiteral("*\\附件"), {}, {}, {}, {}, {}, {special}},
        {"title, letter case", QStringLiteral("name"), QStringLiteral("起诉*"), {}, {}, {}, {}, {}, plain},
        {"remark", QStringLiteral("remark"), QStringLiteral("*说明"), {}, {}, {}, {}, {}, {special}},
        {"unknown field", QStringLiteral("case_id"), {}, {}, {}, {}, {}, {}, {}},
        {"type", QStringLiteral("id"), {}, {}, QStringLiteral("2"), {}, {}, {}, {special}},
        {"file type", QStringLiteral("id"), {}, {}, {}, QStringLiteral("3"), {}, {}, {special}},
        {"protected only", QStringLiteral("id"), {}, {}, {}, {}, QStringLiteral("1"), {}, {special}},
        {"shared only", QStringLiteral("id"), {}, {}, {}, {}, QStringLiteral("0"), {}, plain},
        {"author", QStringLiteral("id"), {}, {}, {}, {}, {}, kApprover, {special}},
        {"the case", QStringLiteral("name"), QStringLiteral("起诉*"), kCase, {}, {}, {}, {}, plain},
        {"a case without the right", QStringLiteral("id"), {}, hiddenCase, {}, {}, {}, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PcuGeneralItems p;
        p.Add(QStringLiteral("empguid"), kLead);
        p.Add(QStringLiteral("findstr"), row.findstr);
        p.Add(QStringLiteral("caseguid"), row.caseGuid);
        p.Add(QStringLiteral("field"), row.field);
        p.Add(QStringLiteral("type"), row.type);
        p.Add(QStringLiteral("filetype"), row.fileType);
        p.Add(QStringLiteral("protect"), row.protect);
        p.Add(QStringLiteral("emp"), row.emp);
        QString xml;
        ASSERT_TRUE(engine->SimpleGetDataItem(QStringLiteral("case.doc.finditemlist"), &p, xml, false))
            << engine->GetLastError().toStdString();
        QStringList found;
        for (const auto &r : rowsOf(xml))
            found.append(r.value(QStringLiteral("_guid_")));
        // Both sides are sorted, as the search's order is not what is tested here.
        QStringList expected = row.expected;
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected);
    }

    // The columns of the finder's list, the three picture columns excepted.
    PcuGeneralItems p;
    // All eight parameters are passed as empty first, then the two that matter are set; the other
    // six stay empty and filter nothing.
    for (const char *name : {"empguid", "findstr", "caseguid", "field", "type", "filetype", "protect", "emp"})
        p.Add(QLatin1String(name), {});
    p.SetItemValueByNameAdd(QStringLiteral("empguid"), kLead);
    p.SetItemValueByNameAdd(QStringLiteral("field"), QStringLiteral("id"));
    QString xml;
    ASSERT_TRUE(engine->SimpleGetDataItem(QStringLiteral("case.doc.finditemlist"), &p, xml, false))
        << engine->GetLastError().toStdString();
    const auto found = rowsOf(xml);
    // Without a row no column could be checked, so an empty answer ends the test here.
    ASSERT_FALSE(found.isEmpty());
    for (const char *column : {"_guid_", "approval_flag", "protect_flag", "doc_file_type", "doc_file_icon_type", "case_id",
                               "case_name", "doc_id", "doc_title", "doc_type", "create_time", "update_time",
                               "update_emp_name", "approval_remark", "file_size", "file_name", "file_ext_name", "remark"})
        EXPECT_TRUE(found.first().contains(QLatin1String(column))) << column;

    // The authors' list of a case: one author's documents, or everyone's; nothing without the right.
    const auto byAuthor = [&](const QString &caseGuid, const QString &author, const QString &emp) {
        PcuGeneralItems q;
        q.Add(QStringLiteral("guid"), caseGuid);
        q.Add(QStringLiteral("createempguid"), author);
        q.Add(QStringLiteral("empguid"), emp);
        QString list;
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("case.getcasedoclistcreatedby"), &q, list, false))
            << engine->GetLastError().toStdString();
        QStringList guids;
        for (const auto &r : rowsOf(list))
            guids.append(r.value(QStringLiteral("_guid_")));
        guids.sort();
        return guids;
    };
    // Four askings of the same function: one author's documents, everyone's when the author is
    // empty, nothing for a stranger in this case, and nothing for the lead lawyer in the
    // stranger's case.
    EXPECT_EQ(byAuthor(kCase, kApprover, kLead), QStringList{special});
    QStringList sorted = all;
    sorted.sort();
    EXPECT_EQ(byAuthor(kCase, {}, kLead), sorted);
    EXPECT_TRUE(byAuthor(kCase, {}, kStranger).isEmpty());
    EXPECT_TRUE(byAuthor(hiddenCase, {}, kLead).isEmpty());
}

// The open dialog by number and by case and author: an unknown number, the information text, the
// entries a document offers, and the command its entry forwards.
TEST_P(CaseDocLookupOnFirmDatabase, OpenDialogChoosesADocumentAndForwardsItsAction)
{
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    // A fixed number replaces the one the database assigned, so the test can type it and compare
    // it.
    Execute(QStringLiteral("UPDATE d_case_doc SET doc_id = '2026-0300-099' WHERE _guid_ = $1"), {kPlain});
    MessageRecorder messages;
    frmCaseDocOpen dialog;
    dialog.SetHostObj(host.get());
    dialog.Load();
    // Finds a menu entry by the key in its data, not by its caption, so a changed wording does not
    // break the test.
    const auto entry = [&dialog](const char *menu, const char *key) -> QAction * {
        for (QAction *action : dialog.findChild<QMenu *>(QLatin1String(menu))->actions()) {
            if (action->data().toString() == QLatin1String(key))
                return action;
        }
        ADD_FAILURE() << key;
        return nullptr;
    };
    auto *number = Ctl<QLineEdit>(&dialog, "txtDocID");
    auto *info = Ctl<QPlainTextEdit>(&dialog, "txtCaseInfo");
    number->setText(QStringLiteral("2099-9999-99"));
    LeaveBox(number);
    EXPECT_EQ(info->toPlainText(), QStringLiteral("输入的文档编号不存在。"));
    EXPECT_FALSE(entry("mnuOpen", "VIEW")->isEnabled());
    // Typed with blanks around it; the box must show the number without them, which proves that
    // the trimmed text was taken over.
    number->setText(QStringLiteral(" 2026-0300-099 "));
    LeaveBox(number);
    EXPECT_EQ(number->text(), QStringLiteral("2026-0300-099"));
    EXPECT_TRUE(info->toPlainText().startsWith(QStringLiteral("文档标题：　起诉状\n所属卷宗：　2026-0300\n文档作者：　律师1（创建于：")))
        << info->toPlainText().toStdString();
    EXPECT_TRUE(entry("mnuOpen", "VIEW")->isEnabled());
    // kPlain has approval flag 0, so there is neither something to decide nor a log to show, while
    // its case can still be opened.
    EXPECT_FALSE(entry("mnuAction", "APPR")->isEnabled());
    EXPECT_FALSE(entry("mnuAction", "APPRLOG")->isEnabled());
    EXPECT_TRUE(entry("mnuAction", "OPENCASE")->isEnabled());

    // By case and author: the lead lawyer's documents of the case, the first chosen.
    Ctl<QRadioButton>(&dialog, "optCaseID")->click();
    EXPECT_FALSE(number->isEnabled());
    Ctl<PucCaseInput>(&dialog, "pciCaseID")->SetCaseGUID(kCase);
    // The signal is sent by hand with the case's data, as if the user had chosen the case; the
    // dialog fills the author and document lists from it.
    Q_EMIT Ctl<PucCaseInput>(&dialog, "pciCaseID")->CaseDataChanged(kCase, QStringLiteral("2026-0300"), QString());
    // The three seeded documents, each written by the lead lawyer.
    EXPECT_EQ(Ctl<QComboBox>(&dialog, "icDocID")->count(), 3);
    Pick(&dialog, "icDocID", kWaiting);
    EXPECT_TRUE(info->toPlainText().contains(QStringLiteral("当前状态：　[等待审批]")));
    // Enabled although the lead lawyer is not the approver: the entry only opens the approval
    // dialog, and that dialog decides what he may do in it.
    EXPECT_TRUE(entry("mnuAction", "APPR")->isEnabled());
    dialog.show();
    ExpectShownWhole(&dialog, QStringLiteral("casedoc-open"), {"cmdCancel", "cmdOpenPush", "cmdActionPush"});
    // Choosing the entry counts as confirming the dialog. The log has no command of its own: it
    // goes through "case.docapprove" as well.
    entry("mnuAction", "APPRLOG")->trigger();
    EXPECT_TRUE(dialog.InputOK());
    QString forward;
    ASSERT_TRUE(dialog.GetForwardCmd(forward));
    pelk::xml::Document cmd;
    ASSERT_TRUE(cmd.loadXml(forward));
    EXPECT_EQ(cmd.selectSingleNode(QStringLiteral("/cmd")).attribute(QStringLiteral("name")), QStringLiteral("case.docapprove"));
    EXPECT_EQ(cmd.selectNodes(QStringLiteral("/cmd/option")).size(), 5);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// A document the user may not read looks exactly like a number that is not there: no title, case or
// author shown, no entry enabled, typed by number or named in the case's list.
TEST_P(CaseDocLookupOnFirmDatabase, OpenDialogShowsNothingOfADocumentTheUserMayNotRead)
{
    Execute(QStringLiteral("UPDATE d_case_doc SET doc_id = '2026-0300-099', doc_title = '机密意见书：收购方案' "
                           "WHERE _guid_ = $1"),
            {kPlain});
    // The lead lawyer is the counter-check: he must see the title for the same number, which shows
    // that the stranger's empty answer comes from his rights and not from the data.
    for (const QString &emp : {kStranger, kLead}) {
        SCOPED_TRACE(emp.toStdString());
        ASSERT_NO_FATAL_FAILURE(As(emp));
        MessageRecorder messages;
        frmCaseDocOpen dialog;
        dialog.SetHostObj(host.get());
        dialog.Load();
        auto *number = Ctl<QLineEdit>(&dialog, "txtDocID");
        auto *info = Ctl<QPlainTextEdit>(&dialog, "txtCaseInfo");
        QStringList shown;
        for (const QString &typed : {QStringLiteral("2099-9999-99"), QStringLiteral("2026-0300-099")}) {
            number->setText(typed);
            LeaveBox(number);
            // One character for each entry, x for enabled and - for disabled, over both menus
            // without their separators. The six entries switched off give ------.
            QString entries;
            for (const char *menu : {"mnuOpen", "mnuAction"}) {
                for (QAction *action : dialog.findChild<QMenu *>(QLatin1String(menu))->actions()) {
                    if (!action->isSeparator())
                        entries += action->isEnabled() ? u'x' : u'-';
                }
            }
            shown << info->toPlainText() + u'|' + entries + u'|' + number->text();
        }
        if (emp == kStranger) {
            // The unknown and the unreadable number must give the same text and the same entries;
            // the only difference left is the number the user typed himself.
            EXPECT_EQ(shown.at(0), QStringLiteral("输入的文档编号不存在。|------|2099-9999-99"));
            EXPECT_EQ(shown.at(1), QStringLiteral("输入的文档编号不存在。|------|2026-0300-099"));
            // Nor through the list by case and author.
            Ctl<QRadioButton>(&dialog, "optCaseID")->click();
            // The stranger did not choose this case through the box; the signal is sent by hand,
            // so even a case that reaches the dialog must not bring up its documents.
            Q_EMIT Ctl<PucCaseInput>(&dialog, "pciCaseID")->CaseDataChanged(kCase, QStringLiteral("2026-0300"), QString());
            Pick(&dialog, "icChargeEmp", kLead);
            EXPECT_EQ(Ctl<QComboBox>(&dialog, "icDocID")->count(), 0);
            EXPECT_FALSE(info->toPlainText().contains(QStringLiteral("机密"))) << info->toPlainText().toStdString();
        } else {
            EXPECT_TRUE(shown.at(1).startsWith(QStringLiteral("文档标题：　机密意见书：收购方案\n所属卷宗：　2026-0300")))
                << shown.at(1).toStdString();
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
}

// The finder button runs "case.docfind" through the host with the typed number, over this dialog;
// the number of the row it hands back is looked up, a cancelled search changes nothing and a failing
// one shows the host's error.
TEST_P(CaseDocLookupOnFirmDatabase, OpenDialogFindButtonTakesTheFindersDocument)
{
    ASSERT_NO_FATAL_FAILURE(As(kLead));
    Execute(QStringLiteral("UPDATE d_case_doc SET doc_id = '2026-0300-099' WHERE _guid_ = $1"), {kPlain});
    // Registers a test module as the handler of the finder's command, so the button goes through
    // the host's real dispatch without a finder window.
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    ASSERT_TRUE(libs->Parse(QStringLiteral("<libs>") + HostFixture::LibXml(QStringLiteral("HostTestLibs.TestTplFindLib")) +
                            QStringLiteral("</libs>")))
        << libs->GetLastError().toStdString();
    ASSERT_TRUE(libs->InitializeLibs()) << libs->GetLastError().toStdString();
    // The module is known by its interface; the cast reaches its QObject side, whose properties
    // control its answers and hold the commands it received.
    auto *finder = dynamic_cast<QObject *>(libs->GetModuleObject(QStringLiteral("HostTestLibs.TestTplFindLib")));
    ASSERT_NE(finder, nullptr);
    // The finder's answer in the data XML form: row 0 with the column types, row 1 with the
    // document. Only row 1 may be taken.
    finder->setProperty("row", QStringLiteral("<data><row index='0'><col name='_guid_' value='text'/>"
                                              "<col name='doc_id' value='text'/></row><row index='1'><col name='_guid_' "
                                              "value='%1'/><col name='doc_id' value='2026-0300-099'/></row></data>")
                                   .arg(kPlain));
    MessageRecorder messages;
    frmCaseDocOpen dialog;
    dialog.SetHostObj(host.get());
    dialog.Load();
    auto *number = Ctl<QLineEdit>(&dialog, "txtDocID");
    auto *info = Ctl<QPlainTextEdit>(&dialog, "txtCaseInfo");
    // Deliberately an incomplete number: it must go out as the search text with "id" as the field,
    // and is replaced by the number the finder returns.
    number->setText(QStringLiteral("2026-03"));
    Click(&dialog, "cmdFind");
    const QStringList sent = finder->property("commands").toStringList();
    ASSERT_EQ(sent.size(), 1);
    pelk::xml::Document cmd;
    ASSERT_TRUE(cmd.loadXml(sent.front()));
    EXPECT_EQ(cmd.selectSingleNode(QStringLiteral("/cmd")).attribute(QStringLiteral("name")), QStringLiteral("case.docfind"));
    EXPECT_EQ(cmd.selectSingleNode(QStringLiteral("/cmd/option[@name='data']")).attribute(QStringLiteral("value")),
              QStringLiteral("2026-03"));
    EXPECT_EQ(cmd.selectSingleNode(QStringLiteral("/cmd/option[@name='field']")).attribute(QStringLiteral("value")),
              QStringLiteral("id"));
    EXPECT_EQ(number->text(), QStringLiteral("2026-0300-099"));
    EXPECT_TRUE(info->toPlainText().startsWith(QStringLiteral("文档标题：　起诉状"))) << info->toPlainText().toStdString();

    // From here on the module answers as if the user had closed the finder. The number typed now
    // has to stay, and no message may appear.
    finder->setProperty("result.case.docfind", QStringLiteral("cancel"));
    number->setText(QStringLiteral("2026-0300-0"));
    Click(&dialog, "cmdFind");
    EXPECT_EQ(number->text(), QStringLiteral("2026-0300-0"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    finder->setProperty("result.case.docfind", QStringLiteral("fail"));
    finder->setProperty("error.case.docfind", QStringLiteral("查找窗口无法打开。"));
    Click(&dialog, "cmdFind");
    // Only the failing search shows a message, and it has to contain the module's own reason.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("查找窗口无法打开。"))) << messages.texts().front().toStdString();
    // Three clicks, three commands: the cancelled and the failing search also reached the module,
    // so their outcomes are its answers.
    EXPECT_EQ(finder->property("commands").toStringList().size(), 3);
}

// Tests the list's filter by itself, without database or window. A document is listed if the user
// is its designated or its actual approver, whatever the letter case of the GUID, or if show-all
// is on.
TEST(frmCaseDocApprove, ListedForTheDesignatedOrActualApproverOrWithShowAll)
{
    const QString me = QStringLiteral("{CD0C0000-0000-0000-0000-0000000000E7}");
    const QString other = QStringLiteral("{CD0C0000-0000-0000-0000-0000000000E8}");
    struct Row
    {
        const char *name;
        QString designated;
        QString actual;
        bool showAll;
        bool listed;
    };
    const Row rows[] = {
        {"designated", me, {}, false, true},
        {"designated, other letter case", me.toLower(), other, false, true},
        {"decided by me", other, me, false, true},
        {"someone else's", other, other, false, false},
        {"someone else's with show all", other, other, true, true},
        {"nobody's", {}, {}, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QMap<QString, QString> cols{{QStringLiteral("exp_appr_emp_guid"), row.designated},
                                          {QStringLiteral("appr_emp_guid"), row.actual}};
        EXPECT_EQ(frmCaseDocApprove::ListedFor(cols, me, row.showAll), row.listed);
    }
    // With no user and no approvers, empty would equal empty; the filter must not take that for a
    // match.
    EXPECT_FALSE(frmCaseDocApprove::ListedFor({}, QString(), false));
}

// Runs each TEST_P above once for every backend. The plain TEST before it uses no database and
// runs once.
INSTANTIATE_TEST_SUITE_P(Backends, CaseDocLookupOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
