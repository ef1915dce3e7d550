// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing and opening cases on a seeded firm database, both backends, through a host's real engine
// and the installed definitions: the employee's drafts, the right on a case, the draft test, the
// open-case, case selection and date-range dialogs driven as a user would, and the members that show
// them. Where a test needs an answer the firm's rules never give, a stand-in definition reads it from
// t_right.
#include "CaseHelperTestAccess.h"

#include "HostDataDbFixture.h"

#include "ICaseDialog.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItems.h"
#include "PelkDomainEnums.h"

#include "PucCaseInput.h"
#include "PucDateInput.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include <QtCore/QDate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// Builds the fixed identifiers of the test data. kind is the first digit of the last group and n
// fills the other eleven in decimal with leading zeros, so Guid('A', 1) ends in A00000000001. kind
// has to be a hexadecimal digit and n at most eleven digits long, or the result loses the 38
// characters of a braced GUID that the columns of t_right are made for.
QString Guid(char kind, int n)
{
    return QStringLiteral("{CA5E0FE0-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// Kind E marks employees, F a user account and A cases. The clerk has both an employee and a user,
// joined by the same number, because logging on needs the two identifiers.
const QString kLawyer = Guid('E', 1);
const QString kPartner = Guid('E', 2);
const QString kClerkEmp = Guid('E', 3);
const QString kClerkUser = Guid('F', 3);
// The administrator's drafts (A older than B), another employee's draft, a case the administrator
// leads (write right) and one on which the administrator is only named (read right).
const QString kDraftA = Guid('A', 1);
const QString kDraftB = Guid('A', 2);
const QString kOthersDraft = Guid('A', 3);
const QString kWriteCase = Guid('A', 4);
const QString kReadCase = Guid('A', 5);
// No row is ever inserted under this identifier; it stands for a case the database does not know.
const QString kNoCase = Guid('A', 9);

// The texts from here on are compared word for word with what the dialogs show, so a change of
// wording in a dialog has to be made here too. This one is expected in the information box, in
// red, and not as a message.
const QString kNoRight = QStringLiteral("你没有权限打开这个卷宗。");
// Expected as a message when the query for the right gives no row. The information box then shows
// kNoRight as well, so the user sees both.
const QString kNoRightAnswer = QStringLiteral("无法取得卷宗的存取权限。");
const QString kEnterCase = QStringLiteral("请输入要打开的卷宗编号前六位。");
const QString kChooseDraft = QStringLiteral("请从列表中选择要打开的卷宗草稿。");
const QString kDraftGone = QStringLiteral("该卷宗不存在，请退出“打开卷宗”再重试。");
const QString kTypedUnknown = QStringLiteral("您输入的卷宗编号不存在。");

using Cols = std::vector<std::pair<QString, QString>>;

// The items of a row XML in order; the root must be "row" of "col" items.
Cols ReadRow(const QString &sRowXml)
{
    // Empty or unreadable XML gives an empty list instead of a failure here. The comparison in the
    // calling test then fails, since a list of expected columns is not empty there. Order and
    // duplicates are kept, so comparing two Cols also checks the order of the columns.
    Cols cols;
    pelk::xml::Document doc;
    if (sRowXml.isEmpty() || !doc.loadXml(sRowXml))
        return cols;
    EXPECT_EQ(doc.documentElement().nodeName(), QStringLiteral("row"));
    for (const pelk::xml::Node &col : doc.documentElement().selectNodes(QStringLiteral("col")))
        cols.emplace_back(col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")));
    return cols;
}

// The counterpart of ReadRow: it writes the pairs in the given order under the same root and item
// names. An empty list is allowed and has to save successfully as well; the tests use it for a
// dialog started without presets or options.
QString RowXml(const Cols &cols)
{
    PcuGeneralItems items;
    for (const auto &[name, value] : cols)
        items.Add(name, value);
    QString xml;
    EXPECT_TRUE(items.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    return xml;
}

QString Iso(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Finds a control of the dialog by its object name. Dialog() is not const while the checks hold
// the window as const, hence the cast; it is used to reach the widgets, and clicking or typing
// through the result does change the dialog.
template<typename T>
T *Ctl(const ICaseDialog &window, const char *name)
{
    return FindControl<T>(const_cast<ICaseDialog &>(window).Dialog(), name);
}

// The widget that holds the focus is the control or one of its parts.
bool HasFocus(QWidget *control)
{
    // A composite input such as pciCaseID passes the focus to an inner editor, so comparing with
    // the control alone would miss it. Without a focused widget, or with a control that was not
    // found, the answer is false.
    QWidget *focus = QApplication::focusWidget();
    return control && focus && (focus == control || control->isAncestorOf(focus));
}

// With PELK_GRAB_DIR set, the window is saved there as the user sees it.
void Grab(const ICaseDialog &window, const QString &sName)
{
    // Without the variable nothing is rendered or written, so normal runs leave no files. The
    // folder has to exist already, because saving a pixmap does not create it, and a failed save
    // does not fail the test.
    if (const QString folder = qEnvironmentVariable("PELK_GRAB_DIR"); !folder.isEmpty())
        const_cast<ICaseDialog &>(window).Dialog()->grab().save(folder + QLatin1Char('/') + sName + QStringLiteral(".png"));
}

// Makes the window factories callable from a test. The tests can then hold a window, drive it
// without a modal loop and read its controls, whereas the public members show a dialog modally and
// return just its answer.
class CaseOpenTestAccess : public CaseHelperTestAccess
{
public:
    using clsCaseHelper::CreateOpenDateWindow;
    using clsCaseHelper::CreateOpenItemWindow;
    using clsCaseHelper::CreateOpenWindow;
};

// Seeds each test with the same small firm and gives its helper the host. The administrator is
// logged on at the start and is the employee whose rights and drafts most expectations are about.
// The seed is laid out so that each rule has a case that meets it and one that does not: drafts of
// two creators, and numbered cases with write and with read right.
class CaseOpenOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function ends just that function. The wrapper ends SetUp
        // too, so the inserts below do not run on a database that was not set up or without a
        // logged-on user.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        const std::vector<std::tuple<QString, QString, QString, int>> employees{
            {kLawyer, "E2", "王律师", 3}, {kPartner, "E3", "赵律师", 2}, {kClerkEmp, "E4", "李助理", 4}};
        for (const auto &[guid, id, name, type] : employees)
            Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, $3, $4)"),
                    {guid, id, name, type});
        // Gives the clerk an account, so that a test can log on as an employee who has created no
        // case and therefore has an empty draft list.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'li', '李助理', $2, '{73206130-480E-4E13-8761-0FF98547B382}')"),
                {kClerkUser, kClerkEmp});
        // Status 10 without a case number makes a draft, status 20 with a number a case already
        // taken on. The lawyer leads the administrator's draft A but did not create it, and
        // created the two numbered cases but not as drafts. A draft list that went by the lead or
        // ignored the status would therefore show up as a wrong row.
        AddCase(kDraftA, {}, QStringLiteral("草稿甲"), 10, kAdminEmp, kLawyer, QStringLiteral("2026-01-02 09:30:00"));
        AddCase(kDraftB, {}, QStringLiteral("草稿乙"), 10, kAdminEmp, kPartner, QStringLiteral("2026-01-03 10:00:00"));
        AddCase(kOthersDraft, {}, QStringLiteral("别人的草稿"), 10, kLawyer, kLawyer, QStringLiteral("2026-01-04 08:00:00"));
        AddCase(kWriteCase, QStringLiteral("2026-0001"), QStringLiteral("买卖合同纠纷"), 20, kLawyer, kAdminEmp,
                QStringLiteral("2026-01-05 11:00:00"));
        AddCase(kReadCase, QStringLiteral("2026-0002"), QStringLiteral("借款纠纷"), 20, kLawyer, kLawyer,
                QStringLiteral("2026-01-06 12:00:00"));
        // This contact row is the administrator's sole tie to the case, which the lawyer both
        // created and leads. Without it the firm's rule would have nothing to base the read right
        // on.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '管理员', 2)"),
                {kReadCase, kAdminEmp});
        // The table starts empty and has no effect until RightsFromTable points the rights query
        // at it. Tests that do not call that work with the firm's own rule.
        Execute(QStringLiteral("CREATE TABLE t_right (case_guid VARCHAR(38), emp_guid VARCHAR(38), "
                               "access_right VARCHAR(20))"));
        // Comes last, when user and data are in place. Members that query the database depend on
        // it; DraftStateAsStored shows what a helper without a host answers.
        helper.SetHostObj(host.get());
    }

    // An empty sCaseID is stored as NULL, not as an empty text, as for the drafts. sCreated
    // becomes part of the statement itself and so has to be a plain date and time without quotes,
    // such as 2026-01-02 09:30:00; the other values are bound as $1 to $6.
    void AddCase(const QString &sGuid, const QString &sCaseID, const QString &sName, int nStatus,
                 const QString &sCreator, const QString &sLead, const QString &sCreated)
    {
        // The creation time is written as a literal both backends read as a date and time.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                               "charge_emp_guid, create_date) VALUES ($1, $2, $3, $4, $5, $6, '") +
                    sCreated + QStringLiteral("')"),
                {sGuid, sCaseID.isEmpty() ? QVariant() : QVariant(sCaseID), sName, nStatus, sCreator, sLead});
    }

    // The function answers with sSql, which may use the parameters of its callers.
    void StandIn(const QString &sName, const QStringList &cParams, const QString &sSql)
    {
        // Declares each parameter as text with the default "x". The names have to match those the
        // callers pass, since sSql refers to them as %name%, as RightsFromTable does with
        // %caseguid% and %empguid%.
        QString params;
        for (const QString &param : cParams)
            params += QStringLiteral("<param name=\"") + param + QStringLiteral("\" type=\"text\" value=\"x\"/>");
        ReplaceFunction(sName, QStringLiteral("<functiondef name=\"") + sName + QStringLiteral("\"><paramdef>") +
                                   params + QStringLiteral("</paramdef><function name=\"public.getdata\"><param name=\"sql\">") +
                                   XmlUtils::EscapeXml(sSql) + QStringLiteral("</param></function></functiondef>"));
    }

    // The right answered from t_right: a row there per case and employee, none for no row.
    void RightsFromTable()
    {
        // Replaces the rule by a plain lookup. A pair of case and employee without a row gives an
        // empty result, which the firm's rule does not do: for an unknown case it still answers
        // with no right.
        StandIn(QStringLiteral("case.getempcaseaccessright"), {QStringLiteral("caseguid"), QStringLiteral("empguid")},
                QStringLiteral("SELECT access_right FROM t_right WHERE case_guid = '%caseguid%' AND emp_guid = '%empguid%'"));
    }

    // Adds a row for the administrator and replaces none. The right is text, so a test can also
    // store an empty value or one that is no number.
    void AnswerRight(const QString &sCase, const QString &sRight)
    {
        Execute(QStringLiteral("INSERT INTO t_right (case_guid, emp_guid, access_right) VALUES ($1, $2, $3)"),
                {sCase, kAdminEmp, sRight});
    }

    // The stand-in answers as the firm's rule does, but on the read case sReadCaseRight ("no row":
    // none); nullopt keeps the rule's answer there too.
    void RightsAsTheRuleBut(const std::optional<QString> &sReadCaseRight)
    {
        RightsFromTable();
        Execute(QStringLiteral("DELETE FROM t_right WHERE case_guid IS NOT NULL"));
        // "2" is the write right and "1" below the read right. The other employee's draft gets no
        // row, and neither does the clerk, so for them this differs from the firm's rule; the
        // tests that call this preset neither.
        for (const QString &caseGuid : {kDraftA, kDraftB, kWriteCase})
            AnswerRight(caseGuid, QStringLiteral("2"));
        // Three outcomes: nullopt becomes "1", as the rule answers for the read case; "no row"
        // inserts nothing, so the query comes back empty; any other text is stored as it is, for
        // example "0" for a refused right.
        const QString readCase = sReadCaseRight.value_or(QStringLiteral("1"));
        if (readCase != QStringLiteral("no row"))
            AnswerRight(kReadCase, readCase);
    }

    // A window made by the helper as its members make it, given the host and the starting row.
    std::unique_ptr<ICaseDialog> Open(std::unique_ptr<ICaseDialog> window, const QString &sInitXml)
    {
        // The host has to be set before the data, because loading the row already reads drafts,
        // rights and case details from the database. Showing comes last and makes the window
        // active, which the later checks of visibility and focus depend on. The checks are EXPECT,
        // since a fatal assertion cannot be used in a function that returns a value.
        window->SetHostObj(host.get());
        EXPECT_TRUE(window->SetData(sInitXml));
        EXPECT_TRUE(ShowActive(window->Dialog()));
        return window;
    }

    // The creation time as the case input's row and the database give it.
    QString Created(const QString &sGuid)
    {
        // Asks for the time through the same engine query instead of repeating the seeded literal,
        // so the expected text follows the form in which the backend at hand returns a date and
        // time.
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sGuid);
        QString rowXml;
        EXPECT_TRUE(host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("case.getcaseinfobyguid"), &params, rowXml, true));
        PcuGeneralItems row;
        row.Parse(rowXml);
        return row.GetItemValueByName(QStringLiteral("create_date"));
    }

    QString Info(const QString &sGuid, const QString &sLead, const QString &sName)
    {
        // Composes the expected text of the information box: the lead's name and the creation time
        // on the first line, the case name on the second. It reads the database on each call, so
        // it needs the case to exist at that moment.
        return sLead + QStringLiteral("，创建于") + Created(sGuid) + QStringLiteral("\n") + sName;
    }

    CaseOpenTestAccess helper;
};

// Compares whole rows, including the order of rows and columns. Draft B of 3 January has to come
// before draft A of 2 January. The lawyer's list holds one row although he leads draft A and
// created both numbered cases, which shows that creator and status decide, not the lead.
TEST_P(CaseOpenOnFirmDatabase, DraftListHoldsTheEmployeesOwnDraftsNewestFirst)
{
    struct Case
    {
        const char *name;
        QString emp;
        std::vector<Cols> rows;
    };
    const std::vector<Case> cases{
        {"administrator",
         kAdminEmp,
         {{{"_guid_", kDraftB}, {"charge_emp_name", "赵律师"}, {"case_name", "草稿乙"}, {"charge_emp_guid", kPartner}},
          {{"_guid_", kDraftA}, {"charge_emp_name", "王律师"}, {"case_name", "草稿甲"}, {"charge_emp_guid", kLawyer}}}},
        {"lawyer", kLawyer, {{{"_guid_", kOthersDraft}, {"charge_emp_name", "王律师"}, {"case_name", "别人的草稿"},
                              {"charge_emp_guid", kLawyer}}}},
        {"without drafts", kClerkEmp, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), c.emp);
        QString dataXml;
        ASSERT_TRUE(host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("case.getcasedraftlistbyempguid"), &params,
                                                            dataXml))
            << host->GetPDAEngine()->GetLastError().toStdString();
        std::vector<Cols> rows;
        pelk::xml::Document doc;
        // An employee without drafts may get an empty answer, which is no XML document and would
        // fail to load. rows then stays empty, which is what the clerk's entry expects.
        if (!dataXml.trimmed().isEmpty()) {
            ASSERT_TRUE(doc.loadXml(dataXml)) << dataXml.toStdString();
            // Skips a row whose index is 0 and takes the others, wherever they stand in the
            // document; a row without an index attribute is taken too.
            for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//row[not(@index='0')]"))) {
                Cols cols;
                for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col")))
                    cols.emplace_back(col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")));
                rows.push_back(cols);
            }
        }
        EXPECT_EQ(rows, c.rows);
    }
}

// Separates "no right" from "no answer". An unknown case, an empty value and a text that is no
// number all give PCAR_ACCESS_NONE, while a result without a row gives PCAR_ACCESS_UNKNOWN. The
// open-case dialog depends on the difference: for the second it also shows a message.
TEST_P(CaseOpenOnFirmDatabase, AccessRightAsTheDatabaseAnswers)
{
    struct Case
    {
        const char *name;
        QString caseGuid;
        std::optional<QString> standIn; // the stand-in's answer row; nullopt: the firm's rule
        qint32 right;
        bool error;
    };
    const std::vector<Case> cases{
        {"lead lawyer", kWriteCase, std::nullopt, PCAR_ACCESS_WRITE, false},
        {"named on the case", kReadCase, std::nullopt, PCAR_ACCESS_READ, false},
        {"someone else's draft", kOthersDraft, std::nullopt, PCAR_ACCESS_NONE, false},
        {"unknown case", kNoCase, std::nullopt, PCAR_ACCESS_NONE, false},
        {"empty right", kReadCase, QString(), PCAR_ACCESS_NONE, false},
        {"right that is no number", kReadCase, QStringLiteral("x"), PCAR_ACCESS_NONE, false},
        {"no row", kNoCase, QStringLiteral("no row"), PCAR_ACCESS_UNKNOWN, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.standIn) {
            RightsFromTable();
            if (*c.standIn != QStringLiteral("no row"))
                AnswerRight(c.caseGuid, *c.standIn);
        }
        EXPECT_EQ(helper.GetEmpCaseAccessRight(kAdminEmp, c.caseGuid), c.right);
        EXPECT_EQ(helper.GetLastError(), QString());
    }

    // A failed query answers as no row does; only it leaves an error.
    StandIn(QStringLiteral("case.getempcaseaccessright"), {}, QStringLiteral("SELECT access_right FROM t_missing"));
    // The firm's rule gives the administrator the write right on this case, so an unknown right
    // here can only come from the failed query: t_missing does not exist.
    EXPECT_EQ(helper.GetEmpCaseAccessRight(kAdminEmp, kWriteCase), PCAR_ACCESS_UNKNOWN);
    EXPECT_FALSE(helper.GetLastError().isEmpty());
}

// An unknown case is not an error: the call succeeds and says that it is no draft. A failure is
// reserved for a query that cannot be made, as without a host below.
TEST_P(CaseOpenOnFirmDatabase, DraftStateAsStored)
{
    struct Case
    {
        const char *name;
        QString caseGuid;
        bool draft;
    };
    for (const Case &c : std::vector<Case>{{"draft", kDraftA, true},
                                          {"new case", kWriteCase, false},
                                          {"unknown case", kNoCase, false}}) {
        SCOPED_TRACE(c.name);
        // Preset to the opposite of the expected value, so a member that returns true without
        // writing its result fails the check.
        bool draft = !c.draft;
        EXPECT_TRUE(helper.IsCaseStillDraft(c.caseGuid, draft)) << helper.GetLastError().toStdString();
        EXPECT_EQ(draft, c.draft);
    }

    CaseOpenTestAccess withoutHost;
    // Starts as true, so the check below proves that a failed call sets the result to false and
    // does not leave the caller's value.
    bool draft = true;
    EXPECT_FALSE(withoutHost.IsCaseStillDraft(kDraftA, draft));
    EXPECT_FALSE(draft);
    EXPECT_FALSE(withoutHost.GetLastError().isEmpty());
}

// One user's way through the open-case dialog.
struct OpenItemCase
{
    // The defaults describe the usual outcome: drafts can be chosen, the case number mode is on,
    // OK is enabled and gets clicked. An entry names what differs. Its designated initializers
    // have to follow the order of the fields, so a new field belongs where the entries can name it
    // in sequence.
    const char *name{};
    bool clerk = false;           // logged on as an employee without drafts
    Cols init{};                    // the starting row
    std::optional<QString> right{}; // the right on the read case ("no row": none); nullopt: the rule's
    bool draftListFails = false;
    std::function<void(const ICaseDialog &)> act{}; // what the user does before the checks
    // The dialog then:
    bool draftEnabled = true;
    bool draftMode = false;
    QString selectedDraft{};        // the draft selected in the list; "" none
    bool okEnabled = true;
    // Without a value the state of the check box is not compared, as in the draft entries, where
    // the box is hidden.
    std::optional<std::pair<bool, bool>> readOnly{}; // enabled, checked
    bool infoRed = false;
    // A function and not a text, because the creation time has to be read from the database, and
    // this is done when the check runs, after the user's steps.
    std::function<QString()> info{}; // the information box's text; nullptr: empty
    // OK, when clicked:
    bool clickOk = true;
    Cols answer{};                  // empty: refused
    QString focus{};                // the control focused after a refusal
    QStringList messages{};         // every message shown
};

TEST_P(CaseOpenOnFirmDatabase, OpenCaseDialogAsTheUserChooses)
{
    // Turns to draft mode first, since the list is disabled until then, and selects the entry
    // whose text contains the given case name. The name has to occur in one entry alone; if it
    // occurs in none, the selection stays as it was. The inner function holds a copy of the name
    // because it runs long after pick has returned.
    const auto pick = [](const QString &sDraft) {
        return [sDraft](const ICaseDialog &w) {
            Ctl<QRadioButton>(w, "optCaseDraft")->click();
            auto *list = Ctl<QComboBox>(w, "icCaseDraft");
            for (int i = 0; i < list->count(); ++i) {
                if (list->itemText(i).contains(sDraft))
                    list->setCurrentIndex(i);
            }
        };
    };
    // Setting the text of a line edit from code emits neither textEdited nor editingFinished, so
    // the input's own check is called by hand to have the number looked up.
    const auto type = [](const QString &sCaseID) {
        return [sCaseID](const ICaseDialog &w) {
            Ctl<QLineEdit>(w, "txtCaseID")->setText(sCaseID);
            Ctl<PucCaseInput>(w, "pciCaseID")->CheckInputData();
        };
    };
    const auto emp = QStringLiteral("emp_guid");
    // In case number mode the disabled list still has the newest draft selected, hence draft B in
    // most entries; the clerk has none. Traced for the write case: "2" leaves the read-only box
    // enabled and unticked, and OK answers readonly 0; with a click on the box it answers 1. For
    // the read case "1" ticks and disables the box, so readonly is 1. The last two entries change
    // the database or a definition for good and have to stay last.
    const std::vector<OpenItemCase> cases{
        {.name = "employee without drafts",
         .clerk = true,
         .draftEnabled = false,
         .answer = {},
         .focus = "pciCaseID",
         .messages = {kEnterCase}},
        {.name = "preset draft",
         .init = {{"case_guid", kDraftA}},
         .draftMode = true,
         .selectedDraft = kDraftA,
         .info = [this] { return Info(kDraftA, QStringLiteral("王律师"), QStringLiteral("草稿甲")); },
         .answer = {{emp, kAdminEmp}, {"readonly", "0"}, {"case_guid", kDraftA}, {"case_id", ""}}},
        {.name = "read right",
         .init = {{"case_guid", kReadCase}},
         .selectedDraft = kDraftB,
         .readOnly = std::pair{false, true},
         .info = [this] { return Info(kReadCase, QStringLiteral("王律师"), QStringLiteral("借款纠纷")); },
         .answer = {{emp, kAdminEmp}, {"readonly", "1"}, {"case_guid", kReadCase}, {"case_id", ""}}},
        {.name = "write right",
         .init = {{"case_guid", kWriteCase}},
         .selectedDraft = kDraftB,
         .readOnly = std::pair{true, false},
         .info = [this] { return Info(kWriteCase, QStringLiteral("系统管理员"), QStringLiteral("买卖合同纠纷")); },
         .answer = {{emp, kAdminEmp}, {"readonly", "0"}, {"case_guid", kWriteCase}, {"case_id", ""}}},
        {.name = "write right opened read-only",
         .init = {{"case_guid", kWriteCase}},
         .act = [](const ICaseDialog &w) { Ctl<QCheckBox>(w, "chkReadOnly")->click(); },
         .selectedDraft = kDraftB,
         .readOnly = std::pair{true, true},
         .info = [this] { return Info(kWriteCase, QStringLiteral("系统管理员"), QStringLiteral("买卖合同纠纷")); },
         .answer = {{emp, kAdminEmp}, {"readonly", "1"}, {"case_guid", kWriteCase}, {"case_id", ""}}},
        {.name = "without a right",
         .init = {{"case_guid", kReadCase}},
         .right = QStringLiteral("0"),
         .selectedDraft = kDraftB,
         .okEnabled = false,
         .readOnly = std::pair{false, true},
         .infoRed = true,
         .info = [] { return kNoRight; },
         .clickOk = false},
        {.name = "without a right, then a draft",
         .init = {{"case_guid", kReadCase}},
         .right = QStringLiteral("0"),
         .act = pick(QStringLiteral("草稿甲")),
         .draftMode = true,
         .selectedDraft = kDraftA,
         .info = [this] { return Info(kDraftA, QStringLiteral("王律师"), QStringLiteral("草稿甲")); },
         .answer = {{emp, kAdminEmp}, {"readonly", "0"}, {"case_guid", kDraftA}, {"case_id", ""}}},
        {.name = "without an answer on the right",
         .init = {{"case_guid", kReadCase}},
         .right = QStringLiteral("no row"),
         .selectedDraft = kDraftB,
         .okEnabled = false,
         .readOnly = std::pair{false, true},
         .infoRed = true,
         .info = [] { return kNoRight; },
         .clickOk = false,
         .messages = {kNoRightAnswer}},
        {.name = "a draft after a case opened read-only",
         .init = {{"case_guid", kWriteCase}},
         .act =
             [pick](const ICaseDialog &w) {
                 // The tick belongs to the numbered case. The answer for the draft chosen next has
                 // to be readonly 0, so the hidden box must not carry its state over.
                 Ctl<QCheckBox>(w, "chkReadOnly")->click();
                 pick(QStringLiteral("草稿乙"))(w);
             },
         .draftMode = true,
         .selectedDraft = kDraftB,
         .info = [this] { return Info(kDraftB, QStringLiteral("赵律师"), QStringLiteral("草稿乙")); },
         .answer = {{emp, kAdminEmp}, {"readonly", "0"}, {"case_guid", kDraftB}, {"case_id", ""}}},
        {.name = "nothing typed",
         .selectedDraft = kDraftB,
         .focus = "pciCaseID",
         .messages = {kEnterCase}},
        {.name = "preset case number kept and not shown",
         .init = {{"case_guid", kWriteCase}, {"case_id", "旧编号"}},
         .act = type(QStringLiteral("2026-0002")),
         .selectedDraft = kDraftB,
         .readOnly = std::pair{false, true},
         .info = [this] { return Info(kReadCase, QStringLiteral("王律师"), QStringLiteral("借款纠纷")); },
         .answer = {{emp, kAdminEmp}, {"readonly", "1"}, {"case_guid", kReadCase}, {"case_id", "旧编号"}}},
        {.name = "draft deleted after the list was read",
         .act =
             [this, pick](const ICaseDialog &w) {
                 // Runs after the dialog has filled its list, so draft A can still be selected
                 // there although its row is gone. The dialog notices when it reads the case
                 // details. The draft stays deleted for the entries that follow.
                 Execute(QStringLiteral("DELETE FROM d_case WHERE _guid_ = $1"), {kDraftA});
                 pick(QStringLiteral("草稿甲"))(w);
             },
         .draftMode = true,
         .selectedDraft = kDraftA,
         .okEnabled = false,
         .infoRed = true,
         .info = [] { return kDraftGone; },
         .clickOk = false},
        {.name = "draft list not read, nothing to choose",
         .draftListFails = true,
         .act = [](const ICaseDialog &w) { Ctl<QRadioButton>(w, "optCaseDraft")->click(); },
         .draftMode = true,
         .focus = "icCaseDraft",
         .messages = {QStringLiteral("(draft list error)"), kChooseDraft}},
    };
    for (const OpenItemCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches log on, because the entry before may have left the other user logged on.
        // The assertion stops the test when this fails, as the draft list would then belong to the
        // wrong employee.
        if (c.clerk)
            ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("li"), kClerkEmp));
        else
            ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        RightsAsTheRuleBut(c.right);
        // Has to come before the window is opened, since the list is read while the dialog loads.
        // The definition is not restored, so an entry after this one would fail to read its drafts
        // as well.
        if (c.draftListFails)
            StandIn(QStringLiteral("case.getcasedraftlistbyempguid"), {}, QStringLiteral("SELECT x FROM t_missing"));
        // Created before the window, so that messages shown while it loads are recorded too, for
        // example the one about the missing answer on the right.
        MessageRecorder messages;
        const std::unique_ptr<ICaseDialog> w = Open(helper.CreateOpenItemWindow(), RowXml(c.init));
        if (c.act)
            c.act(*w);
        Grab(*w, QStringLiteral("frmCaseOpenItem-") + QString::fromUtf8(c.name).replace(u' ', u'-'));

        EXPECT_EQ(w->Dialog()->windowTitle(), QStringLiteral("打开卷宗"));
        EXPECT_EQ(Ctl<QRadioButton>(*w, "optCaseDraft")->isEnabled(), c.draftEnabled);
        EXPECT_EQ(Ctl<QRadioButton>(*w, "optCaseDraft")->isChecked(), c.draftMode);
        EXPECT_EQ(Ctl<QRadioButton>(*w, "optCase")->isChecked(), !c.draftMode);
        EXPECT_EQ(Ctl<QComboBox>(*w, "icCaseDraft")->isEnabled(), c.draftMode);
        EXPECT_EQ(Ctl<PucCaseInput>(*w, "pciCaseID")->isEnabled(), !c.draftMode);
        // The list keeps the identifier of a draft with the letter K in front under this role, not
        // in the visible text. Without a selected entry the data is invalid and turns into an
        // empty text, which matches an empty selectedDraft.
        EXPECT_EQ(Ctl<QComboBox>(*w, "icCaseDraft")->currentData(Qt::UserRole + 101).toString(),
                  c.selectedDraft.isEmpty() ? QString() : QString(QStringLiteral("K") + c.selectedDraft));
        EXPECT_EQ(Ctl<QPushButton>(*w, "cmdOK")->isEnabled(), c.okEnabled);
        auto *readOnly = Ctl<QCheckBox>(*w, "chkReadOnly");
        // A widget counts as visible only while its window is shown too, so this check needs the
        // shown window that Open returns.
        EXPECT_EQ(readOnly->isVisible(), !c.draftMode);
        if (c.readOnly) {
            EXPECT_EQ(readOnly->isEnabled(), c.readOnly->first);
            EXPECT_EQ(readOnly->isChecked(), c.readOnly->second);
        }
        auto *info = Ctl<QPlainTextEdit>(*w, "txtCaseInfo");
        EXPECT_EQ(info->toPlainText(), c.info ? c.info() : QString());
        EXPECT_EQ(info->palette().color(QPalette::Text) == QColor(Qt::red), c.infoRed);

        // Entries with a disabled OK button leave this out: click() on a disabled button does
        // nothing, so there would be no answer to check.
        if (c.clickOk) {
            Ctl<QPushButton>(*w, "cmdOK")->click();
            // An empty expected answer means that the dialog refuses: it stays open, reports no
            // input and puts the focus on the control to be corrected. Otherwise it closes and its
            // row has to match column by column. The preset case_id comes back unchanged even
            // after another number was typed, as one entry shows.
            EXPECT_EQ(w->InputOK(), !c.answer.empty());
            EXPECT_EQ(w->Dialog()->isVisible(), c.answer.empty());
            if (!c.focus.isEmpty()) {
                EXPECT_TRUE(HasFocus(w->Dialog()->findChild<QWidget *>(c.focus)))
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            }
            if (!c.answer.empty()) {
                QString answerXml;
                EXPECT_TRUE(w->GetData(answerXml));
                EXPECT_EQ(ReadRow(answerXml), c.answer);
            }
        }
        // The list is compared in full and in order, so an unexpected extra message fails as well.
        // In the last entry the error from loading comes first and the request to choose a draft
        // second, after OK.
        QStringList shown = messages.texts();
        // The database's own wording of a failed read is not the dialog's to fix.
        if (c.draftListFails && !shown.isEmpty() && !shown.first().isEmpty())
            shown.first() = QStringLiteral("(draft list error)");
        EXPECT_EQ(shown, c.messages);
    }
}

// Starts with a case that could be opened, so OK would have been accepted. That InputOK is false
// afterwards is therefore due to the way the dialog was left, through the button or the close box,
// and not to missing input.
TEST_P(CaseOpenOnFirmDatabase, OpenCaseDialogCancelledOrClosedGivesNothing)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        MessageRecorder messages;
        const std::unique_ptr<ICaseDialog> w =
            Open(helper.CreateOpenItemWindow(), RowXml({{"case_guid", kWriteCase}}));
        if (closeBox)
            w->Dialog()->close();
        else
            Ctl<QPushButton>(*w, "cmdCancel")->click();
        EXPECT_FALSE(w->Dialog()->isVisible());
        EXPECT_FALSE(w->InputOK());
        EXPECT_EQ(w->Dialog()->result(), QDialog::Rejected);
    }
}

// This dialog has no choice of drafts and no read-only state: its row holds the employee and the
// case alone. A preset case without a right disables OK at once, while with no case the button
// stays enabled and the click is refused.
TEST_P(CaseOpenOnFirmDatabase, SelectionDialogTakesOnlyACaseWithARight)
{
    struct Case
    {
        const char *name;
        Cols init;
        std::optional<QString> right;
        QString typed;      // typed into the case input before OK
        bool okEnabled;
        QString info;       // "" empty, else the text (the no-right text in red)
        Cols answer;        // empty: refused
        QStringList messages;
    };
    // The unknown number 2099-9999 leads to three messages: twice that the number does not exist,
    // then the request to enter a case, as there is still none when OK goes on. An entry with an
    // empty typed text keeps what the field already holds.
    const std::vector<Case> cases{
        {"preset case without a right", {{"case_guid", kReadCase}}, QStringLiteral("0"), {}, false, kNoRight, {}, {}},
        {"no case given", {}, std::nullopt, {}, true, {}, {}, {kEnterCase}},
        {"typed number of no case",
         {},
         std::nullopt,
         QStringLiteral("2099-9999"),
         true,
         {},
         {},
         {kTypedUnknown, kTypedUnknown, kEnterCase}},
        {"preset case with a right",
         {{"case_guid", kWriteCase}},
         std::nullopt,
         {},
         true,
         QStringLiteral("系统管理员"),
         {{"emp_guid", kAdminEmp}, {"case_guid", kWriteCase}},
         {}},
        {"typed number of a case with a right",
         {},
         std::nullopt,
         QStringLiteral("2026-0002"),
         true,
         {},
         {{"emp_guid", kAdminEmp}, {"case_guid", kReadCase}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Called for each entry, because the first one sets the read case to "0" and the last one
        // needs its usual read right again.
        RightsAsTheRuleBut(c.right);
        MessageRecorder messages;
        const std::unique_ptr<ICaseDialog> w = Open(helper.CreateOpenWindow(), RowXml(c.init));
        Grab(*w, QStringLiteral("frmCaseOpen-") + QString::fromUtf8(c.name).replace(u' ', u'-'));
        EXPECT_EQ(w->Dialog()->windowTitle(), QStringLiteral("选择卷宗"));
        EXPECT_EQ(Ctl<QPushButton>(*w, "cmdOK")->isEnabled(), c.okEnabled);
        auto *info = Ctl<QPlainTextEdit>(*w, "txtCaseInfo");
        if (c.info == kNoRight) {
            EXPECT_EQ(info->toPlainText(), kNoRight);
            EXPECT_EQ(info->palette().color(QPalette::Text), QColor(Qt::red));
        } else {
            // Compares the beginning alone. For the preset case that is the lead's name; the
            // creation time and the case name behind it are covered by the test of the open-case
            // dialog.
            EXPECT_TRUE(info->toPlainText().startsWith(c.info)) << info->toPlainText().toStdString();
            EXPECT_NE(info->palette().color(QPalette::Text), QColor(Qt::red));
        }
        if (c.okEnabled) {
            // Unlike in the open-case test, the input's check is not called here. The click on OK
            // has to look up the typed number itself: 2026-0002 gives the identifier of the read
            // case in the answer.
            Ctl<QLineEdit>(*w, "txtCaseID")->setText(c.typed.isEmpty() ? Ctl<QLineEdit>(*w, "txtCaseID")->text()
                                                                       : c.typed);
            Ctl<QPushButton>(*w, "cmdOK")->click();
            EXPECT_EQ(w->InputOK(), !c.answer.empty());
            if (c.answer.empty()) {
                EXPECT_TRUE(w->Dialog()->isVisible());
                EXPECT_TRUE(HasFocus(Ctl<PucCaseInput>(*w, "pciCaseID")));
            } else {
                QString answerXml;
                EXPECT_TRUE(w->GetData(answerXml));
                EXPECT_EQ(ReadRow(answerXml), c.answer);
            }
        }
        EXPECT_EQ(messages.texts(), c.messages);
    }
}

// One way through the date-range dialog, on a case with a right.
struct DateCase
{
    // The defaults stand for two enabled pickers without check boxes. An empty fromShown or
    // toShown means that the picker holds no date, and the same goes for the two answers.
    const char *name{};
    Cols options{};
    QString from{};                 // "from_date" given; empty: none
    QString to{};
    std::function<void(PucDateInput *, PucDateInput *)> act{};
    // The pickers then: their text ("" no date), whether the check box shows, whether enabled.
    QString fromShown{};
    QString toShown{};
    bool fromBox = false;
    bool toBox = false;
    bool fromEnabled = true;
    bool toEnabled = true;
    // OK:
    QString message{};              // "" accepted
    const char *focus = nullptr;
    QString fromAnswer{};
    QString toAnswer{};
};

TEST_P(CaseOpenOnFirmDatabase, DateRangeDialogChecksTheRangeAndAnswersIsoDates)
{
    // The dialog starts its pickers with the current date and measures future dates against it, so
    // these two values are worked out at run time instead of being fixed.
    const QString today = Iso(QDate::currentDate());
    const QString tomorrow = Iso(QDate::currentDate().addDays(1));
    // Sets both ends after the dialog has loaded, as a user would by typing. This reaches the
    // checks made by OK, not the reading of the starting row.
    const auto set = [](const QString &sFrom, const QString &sTo) {
        return [sFrom, sTo](PucDateInput *from, PucDateInput *to) {
            from->SetText(sFrom);
            to->SetText(sTo);
        };
    };
    // With both ends set to tomorrow the message names the start, so the start is checked before
    // the end. Equal dates pass, although the message asks for a later end. An option counts as
    // set for a number other than zero: 2 and -1 are, x is not. 2026-02-30 is no date and is
    // treated as if none had been given: the picker shows today, or stays empty if it may. Without
    // future_ok the fixed dates must not lie after the current date.
    const std::vector<DateCase> cases{
        {.name = "no options", .fromShown = today, .toShown = today, .fromAnswer = today, .toAnswer = today},
        {.name = "both may be empty",
         .options = {{"from_null", "1"}, {"to_null", "1"}},
         .fromBox = true,
         .toBox = true},
        {.name = "both may be empty, dates given",
         .options = {{"from_null", "1"}, {"to_null", "1"}},
         .from = "2026-01-05",
         .to = "2026-01-31",
         .fromShown = "2026-01-05",
         .toShown = "2026-01-31",
         .fromBox = true,
         .toBox = true,
         .fromAnswer = "2026-01-05",
         .toAnswer = "2026-01-31"},
        {.name = "start locked",
         .options = {{"disable_from", "1"}},
         .toShown = today,
         .fromBox = true,
         .fromEnabled = false,
         .toAnswer = today},
        {.name = "start locked shows the given date",
         .options = {{"disable_from", "1"}},
         .from = "2026-01-05",
         .fromShown = "2026-01-05",
         .toShown = today,
         .fromBox = true,
         .fromEnabled = false,
         .fromAnswer = "2026-01-05",
         .toAnswer = today},
        {.name = "end locked",
         .options = {{"disable_to", "1"}},
         .fromShown = today,
         .toBox = true,
         .toEnabled = false,
         .fromAnswer = today},
        {.name = "start after end",
         .act = set("2026-03-02", "2026-03-01"),
         .fromShown = "2026-03-02",
         .toShown = "2026-03-01",
         .message = "结束日期必须在起始日期之后。",
         .focus = "dtpTo"},
        {.name = "equal dates",
         .act = set("2026-03-01", "2026-03-01"),
         .fromShown = "2026-03-01",
         .toShown = "2026-03-01",
         .fromAnswer = "2026-03-01",
         .toAnswer = "2026-03-01"},
        {.name = "end tomorrow",
         .act = set(today, tomorrow),
         .fromShown = today,
         .toShown = tomorrow,
         .message = "请输入正确的结束日期。",
         .focus = "dtpTo"},
        {.name = "start tomorrow",
         .act = set(tomorrow, tomorrow),
         .fromShown = tomorrow,
         .toShown = tomorrow,
         .message = "请输入正确的起始日期。",
         .focus = "dtpFrom"},
        {.name = "end tomorrow allowed",
         .options = {{"future_ok", "1"}},
         .act = set(today, tomorrow),
         .fromShown = today,
         .toShown = tomorrow,
         .fromAnswer = today,
         .toAnswer = tomorrow},
        {.name = "option 2 is set", .options = {{"from_null", "2"}}, .toShown = today, .fromBox = true, .toAnswer = today},
        {.name = "option -1 is set", .options = {{"from_null", "-1"}}, .toShown = today, .fromBox = true, .toAnswer = today},
        {.name = "option x is not set",
         .options = {{"from_null", "x"}},
         .fromShown = today,
         .toShown = today,
         .fromAnswer = today,
         .toAnswer = today},
        {.name = "start that is no date",
         .from = "2026-02-30",
         .to = "2026-02-10",
         .fromShown = today,
         .toShown = "2026-02-10",
         .message = "结束日期必须在起始日期之后。",
         .focus = "dtpTo"},
        {.name = "start that is no date may be empty",
         .options = {{"from_null", "1"}},
         .from = "前天",
         .to = "2026-02-10",
         .toShown = "2026-02-10",
         .fromBox = true,
         .toAnswer = "2026-02-10"},
        {.name = "older date forms read",
         .from = "2026/2/3",
         .to = "2026.02.04 08:00:00",
         .fromShown = "2026-02-03",
         .toShown = "2026-02-04",
         .fromAnswer = "2026-02-03",
         .toAnswer = "2026-02-04"},
        {.name = "end switched off by the user",
         .options = {{"to_null", "1"}},
         .from = "2026-02-03",
         .to = "2026-02-04",
         .act = [](PucDateInput *, PucDateInput *to) { to->CheckBox()->click(); },
         .fromShown = "2026-02-03",
         .toBox = true,
         .fromAnswer = "2026-02-03"},
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        // The case is one the administrator may open, so OK gets past the choice of the case and
        // the outcome depends on the dates alone.
        Cols init{{"case_guid", kWriteCase}};
        // An empty date is left out of the row, not passed as an empty item, so these entries test
        // a row without that column.
        if (!c.from.isEmpty())
            init.emplace_back("from_date", c.from);
        if (!c.to.isEmpty())
            init.emplace_back("to_date", c.to);
        // The options go to the factory and the case with its dates into the starting row. The
        // options have to be there first, because they decide how a missing date is shown when the
        // row is loaded: as today or as empty.
        const std::unique_ptr<ICaseDialog> w = Open(helper.CreateOpenDateWindow(RowXml(c.options)), RowXml(init));
        auto *from = Ctl<PucDateInput>(*w, "dtpFrom");
        auto *to = Ctl<PucDateInput>(*w, "dtpTo");
        if (c.act)
            c.act(from, to);
        Grab(*w, QStringLiteral("frmCaseOpenDate-") + QString::fromUtf8(c.name).replace(u' ', u'-'));

        EXPECT_EQ(w->Dialog()->windowTitle(), QStringLiteral("选择卷宗和日期范围"));
        EXPECT_EQ(from->Text(), c.fromShown);
        EXPECT_EQ(to->Text(), c.toShown);
        // The box shows when the end may be empty or is locked. In the entry with disable_from and
        // no date the start is therefore empty, with a visible box, although from_null is not set.
        EXPECT_EQ(from->CheckBox()->isVisible(), c.fromBox);
        EXPECT_EQ(to->CheckBox()->isVisible(), c.toBox);
        // The label follows its picker, so a locked end is greyed out as a whole.
        EXPECT_EQ(from->isEnabled(), c.fromEnabled);
        EXPECT_EQ(Ctl<QLabel>(*w, "lblFromDate")->isEnabled(), c.fromEnabled);
        EXPECT_EQ(to->isEnabled(), c.toEnabled);
        EXPECT_EQ(Ctl<QLabel>(*w, "lblToDate")->isEnabled(), c.toEnabled);

        Ctl<QPushButton>(*w, "cmdOK")->click();
        EXPECT_EQ(w->InputOK(), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages.texts(), QStringList());
            QString answerXml;
            EXPECT_TRUE(w->GetData(answerXml));
            // Both date columns are part of the answer even without a date; their value is then
            // empty. Callers can rely on four columns in this order.
            EXPECT_EQ(ReadRow(answerXml), (Cols{{"emp_guid", kAdminEmp},
                                                {"case_guid", kWriteCase},
                                                {"from_date", c.fromAnswer},
                                                {"to_date", c.toAnswer}}));
        } else {
            // Exactly one message: the first failed check ends the handling of OK, even if the
            // other date is wrong too.
            EXPECT_EQ(messages.texts(), QStringList{c.message});
            EXPECT_TRUE(w->Dialog()->isVisible());
            EXPECT_TRUE(HasFocus(w->Dialog()->findChild<QWidget *>(QString::fromLatin1(c.focus))));
        }
    }
}

// The options are cut off in the middle of an element. The member has to fail before it shows a
// dialog: nothing is queued here to close one, so a modal window would keep the test waiting.
TEST_P(CaseOpenOnFirmDatabase, DateRangeDialogRefusesUnreadableOptions)
{
    // Starts with a text, so the check proves that a failed call empties the result.
    QString dataXml = QStringLiteral("kept");
    EXPECT_FALSE(helper.SelectCaseItemGUIDDateRange(QString(), QStringLiteral("<row><col"), dataXml));
    EXPECT_EQ(dataXml, QString());
    EXPECT_FALSE(helper.GetLastError().isEmpty());
}

// Steps run once the member's dialog shows modally.
void WhenShown(std::function<void(QDialog *)> steps)
{
    // Has to be called before the member that shows the dialog. That member does not return until
    // the dialog is closed, so the steps are queued and run in the dialog's own event loop. They
    // are copied into the queued call, since WhenShown has returned by then. The steps have to
    // close the dialog, or the member does not come back.
    QMetaObject::invokeMethod(
        qApp,
        [steps] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Ends the queued function only, not the test. It keeps the steps from using a null
            // dialog.
            ASSERT_NE(dialog, nullptr);
            steps(dialog);
        },
        Qt::QueuedConnection);
}

// Goes through the public members with their real modal dialogs, where the other tests drive
// windows they made themselves. It checks that row and options arrive in the dialog and that its
// answer is passed back.
TEST_P(CaseOpenOnFirmDatabase, MembersShowTheDialogsModally)
{
    MessageRecorder messages;
    WhenShown([](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmCaseOpen"));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    QString resultXml;
    ASSERT_TRUE(helper.SelectCaseItemGUID(RowXml({{"case_guid", kWriteCase}}), resultXml))
        << helper.GetLastError().toStdString();
    EXPECT_EQ(ReadRow(resultXml), (Cols{{"emp_guid", kAdminEmp}, {"case_guid", kWriteCase}}));

    // The options reach the dialog before it loads: its pickers show them at once.
    WhenShown([](QDialog *dialog) {
        auto *from = dialog->findChild<PucDateInput *>(QStringLiteral("dtpFrom"));
        auto *to = dialog->findChild<PucDateInput *>(QStringLiteral("dtpTo"));
        EXPECT_TRUE(from->CheckBox()->isVisible());
        EXPECT_EQ(from->Text(), QString());
        EXPECT_FALSE(to->isEnabled());
        EXPECT_EQ(to->Text(), QStringLiteral("2026-01-31"));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    // One row serves as both arguments: each reader takes the items it knows by name and passes
    // over the rest. The start may be empty and has no date, so it is answered as empty; the end
    // is locked at the given date and is still part of the answer.
    const QString row = RowXml({{"case_guid", kReadCase}, {"to_date", "2026-01-31"}, {"from_null", "1"}, {"disable_to", "1"}});
    ASSERT_TRUE(helper.SelectCaseItemGUIDDateRange(row, row, resultXml)) << helper.GetLastError().toStdString();
    EXPECT_EQ(ReadRow(resultXml), (Cols{{"emp_guid", kAdminEmp},
                                        {"case_guid", kReadCase},
                                        {"from_date", ""},
                                        {"to_date", "2026-01-31"}}));

    WhenShown([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click(); });
    QString caseGuid;
    // Starts as true, so the false expected for the draft must have been written by the member.
    bool readOnly = true;
    ASSERT_TRUE(helper.GetOpenCaseItemGUID(RowXml({{"case_guid", kDraftB}}), caseGuid, readOnly));
    EXPECT_EQ(caseGuid, kDraftB);
    EXPECT_FALSE(readOnly);

    // Cancelled: nothing chosen; read-only stays as preset.
    WhenShown([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); });
    // Cancelling is no failure: the member returns true and the empty identifier tells the caller
    // that nothing was chosen. readOnly goes in as false from the call above and comes back as
    // true, so callers should look at the identifier before they use it.
    ASSERT_TRUE(helper.GetOpenCaseItemGUID(RowXml({{"case_guid", kWriteCase}}), caseGuid, readOnly));
    EXPECT_EQ(caseGuid, QString());
    EXPECT_TRUE(readOnly);
    // Closing the window counts as cancelling for the date range too: success with an empty
    // result, which replaces the text set below.
    WhenShown([](QDialog *dialog) { dialog->close(); });
    resultXml = QStringLiteral("kept");
    ASSERT_TRUE(helper.SelectCaseItemGUIDDateRange({}, {}, resultXml));
    EXPECT_EQ(resultXml, QString());
    EXPECT_EQ(messages.texts(), QStringList());
}

// Runs each TEST_P above once per backend, with the backend in the test's name. The plain TESTs
// further down need no database and run once.
INSTANTIATE_TEST_SUITE_P(Backends, CaseOpenOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

// A dialog that answers as told once it shows.
class AnsweringDialog : public ICaseDialog
{
public:
    // Takes the row to answer with, or nullopt to be cancelled. The answer is moved in and fixed
    // for the life of the dialog.
    explicit AnsweringDialog(std::optional<QString> answer)
        : m_answer(std::move(answer))
    {
    }
    QDialog *Dialog() override
    {
        // Queued, because the dialog is not yet running when the member fetches it; an immediate
        // accept would come before the modal loop and end nothing. Each call of Dialog() queues
        // another answer. The dialog itself is the receiver, so a call still waiting is dropped
        // when it is destroyed.
        QMetaObject::invokeMethod(&m_dialog, [this] { m_answer ? m_dialog.accept() : m_dialog.reject(); },
                                  Qt::QueuedConnection);
        return &m_dialog;
    }
    void SetHostObj(IPelkHost *) override {}
    bool SetData(const QString &) override { return true; }
    // Read from the dialog's result, so it holds after the queued accept has run and is false
    // before that and after a reject.
    bool InputOK() const override { return m_dialog.result() == QDialog::Accepted; }
    bool GetData(QString &sDataXml) override
    {
        // For a cancelled dialog the data is empty, yet the call succeeds, so the member has to
        // tell cancelling by InputOK or by the empty data and not by a failure.
        sDataXml = m_answer.value_or(QString());
        return true;
    }

private:
    QDialog m_dialog;
    std::optional<QString> m_answer;
};

// Puts the prepared dialog in place of the real one, so that GetOpenCaseItemGUID can be tested on
// rows the real dialog does not give, such as readonly 2 or no readonly at all. No host or
// database is needed.
class AnsweredHelper : public clsCaseHelper
{
public:
    // Has to be set before the member is called, since the factory copies it into the new dialog.
    std::optional<QString> answer;

protected:
    std::unique_ptr<ICaseDialog> CreateOpenItemWindow() override { return std::make_unique<AnsweringDialog>(answer); }
};

// The answer's readonly is taken as a number: 0 is false, 2 and -1 are true, and a missing item
// counts as 0. A cancelled dialog gives true with an empty identifier, the same as the real dialog
// in MembersShowTheDialogsModally.
TEST(CaseOpenAnswer, ReadOnlyIsAnyNumberButZero)
{
    struct Case
    {
        const char *name;
        std::optional<QString> answer; // nullopt: cancelled
        QString caseGuid;
        bool readOnly;
    };
    const std::vector<Case> cases{
        {"zero", RowXml({{"readonly", "0"}, {"case_guid", kWriteCase}}), kWriteCase, false},
        {"two", RowXml({{"readonly", "2"}, {"case_guid", kWriteCase}}), kWriteCase, true},
        {"minus one", RowXml({{"readonly", "-1"}, {"case_guid", kWriteCase}}), kWriteCase, true},
        {"missing", RowXml({{"case_guid", kWriteCase}}), kWriteCase, false},
        {"cancelled", std::nullopt, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnsweredHelper helper;
        helper.answer = c.answer;
        // Both results start with a wrong value, so an untouched one fails the check.
        QString caseGuid = QStringLiteral("kept");
        bool readOnly = !c.readOnly;
        ASSERT_TRUE(helper.GetOpenCaseItemGUID({}, caseGuid, readOnly)) << helper.GetLastError().toStdString();
        EXPECT_EQ(caseGuid, c.caseGuid);
        EXPECT_EQ(readOnly, c.readOnly);
    }
}

// OpenCase does not open anything here; it writes the command XML that names the case. It needs no
// host for that. The mode is written as "1" or "0", the form in which the dialogs also give
// readonly in their rows.
TEST(CaseOpenAnswer, OpenCaseCommandNamesTheCaseAndTheMode)
{
    for (const bool readOnly : {true, false}) {
        clsCaseHelper helper;
        QString cmdXml;
        ASSERT_TRUE(helper.OpenCase(kWriteCase, readOnly, cmdXml));
        pelk::xml::Document doc;
        ASSERT_TRUE(doc.loadXml(cmdXml)) << cmdXml.toStdString();
        EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("name")), QStringLiteral("case.opencasebyguid"));
        Cols options;
        for (const pelk::xml::Node &option : doc.documentElement().selectNodes(QStringLiteral("option")))
            options.emplace_back(option.attribute(QStringLiteral("name")), option.attribute(QStringLiteral("value")));
        // Compares the complete list, so an additional option or another order fails as well.
        EXPECT_EQ(options, (Cols{{"guid", kWriteCase}, {"readonly", readOnly ? "1" : "0"}}));
    }
}

} // namespace
