// SPDX-License-Identifier: GPL-3.0-or-later
// The master-data library without a database: its identity and the parts of the command protocol its
// own, the dispatcher over recording helpers, and the item dialogs' modes, keys and looks.
#include "IMgmtItemEvents.h"
#include "MgmtLib.h"
#include "frmDealership.h"
#include "frmMgmtDealershipItem.h"
#include "frmMgmtDeptItem.h"
#include "frmMgmtHourChgItem.h"

#include "DialogGrab.h"

#include "PcuErrObject.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// The identity test expects module name, title and description to equal this one text, so a change
// to the product name is made here once.
const QString kProduct = QStringLiteral("鹭汀衡卷引擎3");

// First word of each recorded call. RecordingHelper looks its entity up with at(), which throws
// std::out_of_range for an entity without a row, so a new entity needs its name here before a
// dispatch test can reach it.
const std::map<MgmtEntity, QString> kEntityNames = {
    {MgmtEntity::Dept, "dept"},           {MgmtEntity::Emp, "emp"},
    {MgmtEntity::User, "user"},           {MgmtEntity::CaseCat, "casecat"},
    {MgmtEntity::ReasonCat, "reasoncat"}, {MgmtEntity::Reason, "reason"},
    {MgmtEntity::BizTypeFS, "biztypefs"}, {MgmtEntity::BizTypeZC, "biztypezc"},
    {MgmtEntity::HourChg, "hourchg"},     {MgmtEntity::Dealership, "dealership"},
};

// What the recording helpers answer, and what they were asked.
struct Script
{
    // Non-empty by default, because the dispatcher takes an empty result from add or edit as a
    // cancelled dialog. Tests that want a cancel set this to an empty string.
    QString result = QStringLiteral("<row/>");
    // Zero lets every operation succeed; any other number makes it fail with this number and
    // errorText.
    qint32 errorNumber = 0;
    QString errorText;
    // One entry per helper call, in call order, as "entity operation argument".
    QStringList calls;
};

// Stands in for the real item helpers and opens no window. Every operation turns its arguments
// into one text and leaves the rest to Answer, so success, failure and logging are decided in one
// place by the shared Script.
class RecordingHelper : public IMgmtItemHelper
{
public:
    RecordingHelper(MgmtEntity entity, Script &script) : m_name(kEntityNames.at(entity)), m_script(script) {}

    // Reports what Answer last stored in m_err, which is how the scripted number and text get back
    // to the dispatcher.
    QString GetLastError() const override { return m_err.GetErrorMsg(); }
    void RaiseLastError() const override { m_err.Raise(); }
    void SetHostObj(IPelkHost *) override {}
    void SetDataChangeListener(DataChangeListener *) override {}

    bool AddItemUI(const QString &sInitDataXml, QWidget *, QString *sResultXml) override
    {
        // The blank after the verb stays even when the initial data is empty, so a plain new
        // command is recorded as "dept add " with a trailing space.
        return Answer(QStringLiteral("add ") + sInitDataXml, sResultXml);
    }
    bool EditItemUI(const QString &sItemGUID, QWidget *, QString *sResultXml) override
    {
        return Answer(QStringLiteral("edit ") + sItemGUID, sResultXml);
    }
    bool ViewItemUI(const QString &sItemGUID, QWidget *) override
    {
        // Viewing has no result parameter, so Answer gets a null pointer and writes nothing back.
        return Answer(QStringLiteral("view ") + sItemGUID, nullptr);
    }
    bool DeleteItem(const QString &sItemGUID, QString *sResultXml) override
    {
        return Answer(QStringLiteral("delete ") + sItemGUID, sResultXml);
    }
    bool SelectItemUI(const QString &sCaseGUID, QString &sResultXml, QWidget *) override
    {
        // The result comes in as a reference here, not a pointer, so its address is passed on to
        // fit Answer.
        return Answer(QStringLiteral("select ") + sCaseGUID, &sResultXml);
    }

private:
    // Common path of all operations: log the call, then fail with the scripted error or hand out
    // the scripted result. For entity Dept and the text "edit {D1}" the log gains "dept edit
    // {D1}".
    bool Answer(const QString &call, QString *result)
    {
        // Logged before the error check, so a call that is scripted to fail still shows up in the
        // list.
        m_script.calls << m_name + u' ' + call;
        if (m_script.errorNumber != 0) {
            // On failure the caller's result string is left as it was; only the error object
            // carries the outcome.
            m_err.SetError2(m_script.errorNumber, m_script.errorText);
            return false;
        }
        // Null comes from ViewItemUI, and may also come from a caller that wants no result.
        if (result)
            *result = m_script.result;
        return true;
    }

    QString m_name;
    // A reference, not a copy: what a test changes in the script between two commands takes effect
    // in helpers that already exist. The Script must therefore outlive every use of the helper.
    Script &m_script;
    PcuErrObject m_err;
};

// Replaces only the helper factory, so command parsing, dispatch and result handling under test
// are those of MgmtLib itself.
class RecordingMgmtLib : public MgmtLib
{
public:
    // Public so that a test can set the answers before HandleCmd and read the calls after it.
    Script script;

protected:
    std::unique_ptr<IMgmtItemHelper> CreateItemHelper(MgmtEntity eEntity) override
    {
        // Every entity's helper shares the one script, so calls to different helpers land in a
        // single ordered list.
        return std::make_unique<RecordingHelper>(eEntity, script);
    }
};

// Builds the error row expected from HandleCmd. The message is inserted as it stands, so callers
// must pass it already escaped, for example "&lt;3&gt;" for "<3>". Attributes are in single quotes
// here, unlike the double-quoted data rows, and the comparison is by exact text.
QString ErrorRow(const QString &errnoText, const QString &message)
{
    return QStringLiteral("<row id='error'><col name='errno' value='") + errnoText +
           QStringLiteral("'/><col name='errmsg' value='") + message + QStringLiteral("'/></row>");
}

// Answers every check "free", every list empty and every save done, and records what was asked.
class RecordingEvents : public IMgmtItemEvents
{
public:
    // Both output parameters are unnamed and stay untouched, so the dialog goes on with the values
    // it passed in.
    void CheckUsedAction(const QString &sCheck, const QString &sValue, const QString &sExcludeGUID, bool &,
                         QString &) override
    {
        // Recorded as "check=value/excluded GUID"; an empty GUID leaves the text ending in the
        // slash.
        asked << sCheck + u'=' + sValue + u'/' + sExcludeGUID;
    }
    void LoadListAction(const QString &sList, const QString &sItemGUID, QString &sListXml, QString &) override
    {
        // Recorded as "list@item GUID", for example "emp@{D}" when the department {D} is loaded.
        asked << sList + u'@' + sItemGUID;
        sListXml = list;
    }
    void DataToAddAction(const QString &sGuid, const QString &, QString &sErrMsg) override
    {
        asked << QStringLiteral("add ") + sGuid;
        // Empty unless a test sets it, which is the answer for a save that went through; a
        // non-empty text is handed to the dialog as the error message.
        sErrMsg = refusal;
    }
    void DataToUpdateAction(const QString &sGuid, const QString &, QString &sErrMsg) override
    {
        asked << QStringLiteral("update ") + sGuid;
        sErrMsg = refusal;
    }

    // Checks, list requests and saves share this list, so comparing it whole also proves that
    // nothing else was asked.
    QStringList asked;
    QString list;
    QString refusal;
};

} // namespace

// The library is neither given options nor initialized here: identity and lookup list must be
// available from a freshly built object.
TEST(MgmtLibrary, TellsItsIdentityFromTheEngineBuild)
{
    MgmtLib lib;
    EXPECT_EQ(lib.ModuleObject(), QStringLiteral("PelkCmdEngine3.MgmtLib"));
    EXPECT_EQ(lib.ModuleGUID(), QStringLiteral("{74D9CDF4-1256-4374-AC98-38363506B518}"));
    EXPECT_EQ(lib.ModuleName(), kProduct);
    EXPECT_EQ(lib.ModuleTitle(), kProduct);
    EXPECT_EQ(lib.ModuleDesc(), kProduct);
    EXPECT_EQ(int(lib.ModuleType()), 7);
    EXPECT_TRUE(lib.ModuleIcon32().isNull());
    QString lists;
    EXPECT_TRUE(lib.GetLookupDataList(lists));
    // Compared as one string, so the order of the items and the quoting count as well as the
    // names.
    EXPECT_EQ(lists, QStringLiteral("<list><item name='s_l_job_title_list'/><item name='s_s_emp_type'/><item name='d_dept'/><item name='d_emp'/>"
                                    "<item name='s_role'/><item name='s_sys_func_group'/><item name='s_sys_func'/>"
                                    "<item name='s_sys_func_option'/></list>"));
}

// Initializes from a real file whose section has no children and then walks the command table. The
// missing groups must neither fail Initialize nor disable a command.
TEST(MgmtLibrary, RegistersFiftyCommandsAllEnabledAlsoWithAFileWithoutGroups)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("mgmtlib.cfg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<config><section id='mgmtlib'/></config>");
    // Closing flushes the buffered bytes to disk, so that Initialize finds the complete text.
    file.close();

    MgmtLib lib;
    lib.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
    // The blanks around the name are intended: the file on disk has none, so the option reaches
    // the library untrimmed.
    lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral(" mgmtlib.cfg "));
    ASSERT_TRUE(lib.Initialize()) << lib.GetLastError().toStdString();
    QStringList names;
    for (const PcuCommandTable::Row &row : lib.CommandTable()) {
        names << row.name;
        // Ties the table to the lookup: each registered name, wrapped in a command without
        // options, must be accepted.
        EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='") + row.name + QStringLiteral("'/>"))) << row.name.toStdString();
    }
    // Stops the test on a wrong count, because first() below needs a non-empty list and the
    // positions that follow rely on fifty rows.
    ASSERT_EQ(names.size(), 50);
    EXPECT_EQ(names.first(), QStringLiteral("mgmt.newdept"));
    // Positions 44 to 49 are the last six of the fifty, so this pins the end of the table as the
    // line above pins its start.
    EXPECT_EQ(names.mid(44, 6), QStringList({"mgmt.options", "mgmt.newdealership", "mgmt.editdealership",
                                             "mgmt.viewdealership", "mgmt.deldealership", "mgmt.selectdealership"}));
    // Starts non-empty to prove that GetCmdInfo clears the output and does not merely leave it
    // alone.
    QString info = QStringLiteral("stale");
    EXPECT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name='mgmt.newdept'/>"), info));
    EXPECT_EQ(info, QString());

    // Command names match whatever their letter case.
    EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='MGMT.NewDept'/>")));
    // For an unregistered command CanHandleCmd answers plain false and leaves no error text, while
    // HandleCmd turns the same mgmt.newtransdesc into an error row.
    for (const char *other : {"<cmd name='mgmt.newtransdesc'/>", "<cmd name='mgmt.newempvacation'/>"}) {
        EXPECT_FALSE(lib.CanHandleCmd(QLatin1String(other)));
        EXPECT_EQ(lib.GetLastError(), QString());
    }
}

// Sends each command through the real dispatcher and checks which helper was called, with which
// operation and argument.
TEST(MgmtLibrary, DispatchesEachCommandToItsHelpersOperation)
{
    struct Case
    {
        const char *cmd;
        const char *call;
    };
    // The rows also fix how options become arguments. Option names ignore case, as "GUID" in the
    // second row shows. A missing option becomes an empty value and not an error, as in
    // mgmt.deldealership. The columns of the initial row keep a fixed order: mgmt.newcasereason
    // lists _pguid_ first in the command but last in the row. For mgmt.newcasereasoncat the option
    // reason_cat_guid arrives as the column _pguid_.
    const Case cases[] = {
        {"<cmd name='MGMT.NewDept'/>", "dept add "},
        {"<cmd name='mgmt.editdept'><option name='GUID' value='{D1}'/></cmd>", "dept edit {D1}"},
        {"<cmd name='mgmt.viewdept'><option name='guid' value='{D2}'/></cmd>", "dept view {D2}"},
        {"<cmd name='mgmt.deldept'><option name='guid' value='{D3}'/></cmd>", "dept delete {D3}"},
        {"<cmd name='mgmt.newemp'/>", "emp add "},
        {"<cmd name='mgmt.editemp'><option name='guid' value='{E}'/></cmd>", "emp edit {E}"},
        {"<cmd name='mgmt.viewemp'><option name='guid' value='{E}'/></cmd>", "emp view {E}"},
        {"<cmd name='mgmt.delemp'><option name='guid' value='{E}'/></cmd>", "emp delete {E}"},
        {"<cmd name='mgmt.newuser'/>", "user add "},
        {"<cmd name='mgmt.edituser'><option name='guid' value='{U}'/></cmd>", "user edit {U}"},
        {"<cmd name='mgmt.viewuser'><option name='guid' value='{U}'/></cmd>", "user view {U}"},
        {"<cmd name='mgmt.deluser'><option name='guid' value='{U}'/></cmd>", "user delete {U}"},
        {"<cmd name='mgmt.newcasecat'/>", "casecat add "},
        {"<cmd name='mgmt.editcasecat'><option name='guid' value='{C}'/></cmd>", "casecat edit {C}"},
        {"<cmd name='mgmt.viewcasecat'><option name='guid' value='{C}'/></cmd>", "casecat view {C}"},
        {"<cmd name='mgmt.delcasecat'><option name='guid' value='{C}'/></cmd>", "casecat delete {C}"},
        {"<cmd name='mgmt.newcasereasoncat'><option name='reason_cat_guid' value='{P}'/></cmd>",
         "reasoncat add <row><col name=\"_pguid_\" value=\"{P}\"/></row>"},
        {"<cmd name='mgmt.newcasereasoncat'/>", "reasoncat add <row><col name=\"_pguid_\" value=\"\"/></row>"},
        {"<cmd name='mgmt.editcasereasoncat'><option name='guid' value='{R}'/></cmd>", "reasoncat edit {R}"},
        {"<cmd name='mgmt.viewcasereasoncat'><option name='guid' value='{R}'/></cmd>", "reasoncat view {R}"},
        {"<cmd name='mgmt.delcasereasoncat'><option name='guid' value='{R}'/></cmd>", "reasoncat delete {R}"},
        {"<cmd name='mgmt.newcasereason'><option name='_pguid_' value='{Q}'/><option name='case_cat_guid' "
         "value='{C}'/><option name='reason_cat_guid' value='{P}'/></cmd>",
         "reason add <row><col name=\"reason_cat_guid\" value=\"{P}\"/><col name=\"case_cat_guid\" value=\"{C}\"/>"
         "<col name=\"_pguid_\" value=\"{Q}\"/></row>"},
        {"<cmd name='mgmt.newcasereason'/>",
         "reason add <row><col name=\"reason_cat_guid\" value=\"\"/><col name=\"case_cat_guid\" value=\"\"/>"
         "<col name=\"_pguid_\" value=\"\"/></row>"},
        {"<cmd name='mgmt.editcasereason'><option name='guid' value='{R}'/></cmd>", "reason edit {R}"},
        {"<cmd name='mgmt.viewcasereason'><option name='guid' value='{R}'/></cmd>", "reason view {R}"},
        {"<cmd name='mgmt.delcasereason'><option name='guid' value='{R}'/></cmd>", "reason delete {R}"},
        {"<cmd name='mgmt.newbiztypefs'><option name='case_cat_guid' value='{C}'/></cmd>",
         "biztypefs add <row><col name=\"case_cat_guid\" value=\"{C}\"/></row>"},
        {"<cmd name='mgmt.editbiztypefs'><option name='guid' value='{B}'/></cmd>", "biztypefs edit {B}"},
        {"<cmd name='mgmt.viewbiztypefs'><option name='guid' value='{B}'/></cmd>", "biztypefs view {B}"},
        {"<cmd name='mgmt.delbiztypefs'><option name='guid' value='{B}'/></cmd>", "biztypefs delete {B}"},
        {"<cmd name='mgmt.newbiztypezc'/>", "biztypezc add <row><col name=\"case_cat_guid\" value=\"\"/></row>"},
        {"<cmd name='mgmt.editbiztypezc'><option name='guid' value='{B}'/></cmd>", "biztypezc edit {B}"},
        {"<cmd name='mgmt.viewbiztypezc'><option name='guid' value='{B}'/></cmd>", "biztypezc view {B}"},
        {"<cmd name='mgmt.delbiztypezc'><option name='guid' value='{B}'/></cmd>", "biztypezc delete {B}"},
        {"<cmd name='mgmt.newhourchg'/>", "hourchg add "},
        {"<cmd name='mgmt.edithourchg'><option name='guid' value='{H}'/></cmd>", "hourchg edit {H}"},
        {"<cmd name='mgmt.viewhourchg'><option name='guid' value='{H}'/></cmd>", "hourchg view {H}"},
        {"<cmd name='mgmt.delhourchg'><option name='guid' value='{H}'/></cmd>", "hourchg delete {H}"},
        {"<cmd name='mgmt.newdealership'/>", "dealership add "},
        {"<cmd name='mgmt.editdealership'><option name='guid' value='{A}'/></cmd>", "dealership edit {A}"},
        {"<cmd name='mgmt.viewdealership'><option name='guid' value='{A}'/></cmd>", "dealership view {A}"},
        {"<cmd name='mgmt.deldealership'/>", "dealership delete "},
        {"<cmd name='mgmt.selectdealership'><option name='caseguid' value='{K}'/></cmd>", "dealership select {K}"},
    };
    RecordingMgmtLib lib;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmd);
        // The library is shared by all cases, so the log is emptied to leave only the current
        // command's call.
        lib.script.calls.clear();
        QString result;
        EXPECT_EQ(lib.HandleCmd(QString::fromUtf8(c.cmd), result, nullptr), RCR_RESULT_SUCCESS) << result.toStdString();
        // Comparing with a one-element list also rules out a second helper call for the same
        // command.
        EXPECT_EQ(lib.script.calls, QStringList{QString::fromUtf8(c.call)});
        // A view answers nothing; every other operation passes on what its helper wrote.
        EXPECT_EQ(result, QString::fromUtf8(c.call).contains(QStringLiteral(" view ")) ? QString() : QStringLiteral("<row/>"));
    }
}

// Checks how a helper's outcome becomes a command result. An empty answer means cancelled for new
// and edit, but still success for a selection, where choosing nothing is valid.
TEST(MgmtLibrary, AnswersCancelSuccessAndTheHelpersError)
{
    struct Case
    {
        const char *name;
        const char *cmd;
        QString helperResult;
        qint32 errorNumber;
        ENUM_CMD_RESULT expected;
        QString resultXml;
    };
    // Shaped like the answer to a saved new item; the dispatcher must pass it on unchanged.
    const QString row = QStringLiteral("<row><col name=\"_guid_\" value=\"{N}\"/></row>");
    const Case cases[] = {
        {"new, saved", "<cmd name='mgmt.newhourchg'/>", row, 0, RCR_RESULT_SUCCESS, row},
        {"new, cancelled", "<cmd name='mgmt.newhourchg'/>", {}, 0, RCR_RESULT_USERCANCELED, {}},
        {"edit, cancelled", "<cmd name='mgmt.editemp'><option name='guid' value='{E}'/></cmd>", {}, 0,
         RCR_RESULT_USERCANCELED, {}},
        {"selection, nothing chosen", "<cmd name='mgmt.selectdealership'/>", {}, 0, RCR_RESULT_SUCCESS, {}},
        {"a failing delete keeps the helper's number and text",
         "<cmd name='mgmt.deldept'><option name='guid' value='{D}'/></cmd>", {}, 17, RCR_RESULT_ERROR,
         ErrorRow(QStringLiteral("17"), QStringLiteral("该部门还有员工&lt;3&gt;"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new library per case keeps an earlier error or script setting out of the next one.
        RecordingMgmtLib lib;
        lib.script.result = c.helperResult;
        lib.script.errorNumber = c.errorNumber;
        // Set for every case, but used only where errorNumber is not zero. The raw "<3>" must come
        // back as "&lt;3&gt;" in the error row.
        lib.script.errorText = QStringLiteral("该部门还有员工<3>");
        QString result;
        EXPECT_EQ(lib.HandleCmd(QString::fromUtf8(c.cmd), result, nullptr), c.expected);
        EXPECT_EQ(result, c.resultXml);
    }
}

// Uses MgmtLib itself, not the recording subclass, so these commands must be refused with the
// library's own error. The message repeats the whole command, escaped to fit into a single-quoted
// attribute: each apostrophe becomes &apos;.
TEST(MgmtLibrary, RefusesCommandsWithoutHandlingOrHelper)
{
    struct Case
    {
        const char *cmd;
        const char *errnoText;
        const char *errmsg;
    };
    const Case cases[] = {
        {"<cmd name='mgmt.newholiday'/>", "-1", "系统不支持该命令：&lt;cmd name=&apos;mgmt.newholiday&apos;/&gt;"},
        {"<cmd name='mgmt.options'/>", "-1", "系统不支持该命令：&lt;cmd name=&apos;mgmt.options&apos;/&gt;"},
        {"<cmd name='mgmt.delapprreason'/>", "-1",
         "系统不支持该命令：&lt;cmd name=&apos;mgmt.delapprreason&apos;/&gt;"},
        {"<cmd name='mgmt.editholiday'/>", "-1",
         "系统不支持该命令：&lt;cmd name=&apos;mgmt.editholiday&apos;/&gt;"},
        {"<cmd name='mgmt.newtransdesc'/>", "-1", "系统不支持该命令：&lt;cmd name=&apos;mgmt.newtransdesc&apos;/&gt;"},
        {"<cmd/>", "-1", "系统不支持该命令：&lt;cmd/&gt;"},
    };
    MgmtLib lib;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmd);
        QString result;
        EXPECT_EQ(lib.HandleCmd(QString::fromUtf8(c.cmd), result, nullptr), RCR_RESULT_ERROR);
        EXPECT_EQ(result, ErrorRow(QLatin1String(c.errnoText), QString::fromUtf8(c.errmsg)));
    }
}

// Runs three dialogs through their common base class in each mode, then checks department controls
// that the other two are not asked for.
TEST(MgmtItemDialogs, ModesLockViewOnlyAndHideWhatTheModeLacks)
{
    struct Case
    {
        const char *name;
        qint32 mode;
        bool addNewShown;
        bool okEnabled;
        bool readOnly;
        bool headShown;
    };
    // Mode 0 adds, 1 edits and 2 views. The value 7 stands for every unknown mode, which must fall
    // back to the locked view rather than to an editable form.
    const Case cases[] = {
        {"new", 0, true, true, false, false},
        {"edit", 1, false, true, false, true},
        {"view", 2, false, false, true, true},
        {"any other mode is a view", 7, false, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the dialogs and so destroyed after them, since each dialog is given a
        // pointer to it.
        RecordingEvents events;
        frmMgmtDeptItem dept;
        frmMgmtHourChgItem hourchg;
        frmMgmtDealershipItem dealership;
        const std::pair<frmMgmtItemBase *, const char *> dialogs[] = {
            {&dept, "txtName"}, {&hourchg, "txtName"}, {&dealership, "txtDesc"}};
        for (const auto &[dialog, box] : dialogs) {
            dialog->SetEvents(&events);
            dialog->Load();
            dialog->SetMode(c.mode);
            // isVisible is true only while the window itself is shown, so the button checks have
            // to stay between show and hide.
            dialog->show();
            auto *edit = FindControl<QLineEdit>(dialog, box);
            EXPECT_EQ(FindControl<QPushButton>(dialog, "cmdAddNew")->isVisible(), c.addNewShown);
            EXPECT_EQ(FindControl<QPushButton>(dialog, "cmdOK")->isEnabled(), c.okEnabled);
            EXPECT_EQ(edit->isReadOnly(), c.readOnly);
            // The background tells the user about the lock: a read-only box takes the dialog's
            // window colour, an editable one is white.
            EXPECT_EQ(edit->palette().color(QPalette::Base),
                      c.readOnly ? dialog->palette().color(QPalette::Window) : QColor(Qt::white));
            GrabIfAsked(dialog, dialog->objectName() + u'-' + QLatin1String(c.name));
            dialog->hide();
        }
        // The loop has already hidden the dialog, so isVisible would be false in every mode;
        // isVisibleTo asks whether the box would show along with its dialog.
        EXPECT_EQ(FindControl<QComboBox>(&dept, "icEmp")->isVisibleTo(&dept), c.headShown);
        EXPECT_EQ(FindControl<QComboBox>(&dept, "icEmp")->isEnabled(), !c.readOnly);
        EXPECT_EQ(FindControl<QPlainTextEdit>(&dept, "txtRemark")->isReadOnly(), c.readOnly);
        EXPECT_EQ(dealership.windowTitle(), QStringLiteral("添加系统代理权限"));
    }
}

// Return in a line edit must act as a move to the next box and must not trigger the dialog's save.
// The multi-line remark keeps the key for itself.
TEST(MgmtItemDialogs, EnterMovesOnAndAFocusedBoxSelectsItsText)
{
    RecordingEvents events;
    frmMgmtDeptItem dialog;
    dialog.SetEvents(&events);
    dialog.Load();
    dialog.SetMode(1);
    dialog.SetData(QStringLiteral("<row><col name='_guid_' value='{D}'/><col name='dept_name' value='诉讼部'/>"
                                  "<col name='dept_id' value='D01'/></row>"));
    // Keyboard focus needs an active window; without one, focusWidget would not name the box under
    // test, so the test stops here.
    ASSERT_TRUE(ShowActive(&dialog));
    auto *name = FindControl<QLineEdit>(&dialog, "txtName");
    auto *id = FindControl<QLineEdit>(&dialog, "txtID");
    auto *remark = FindControl<QPlainTextEdit>(&dialog, "txtRemark");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), id);
    // Pending events are handled first, so that a selection made after the focus change is in
    // place before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(id->selectedText(), QStringLiteral("D01"));
    // Enter in the remark is a new line.
    remark->setFocus();
    QTest::keyClick(remark, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), remark);
    // The stored row has no remark, so the box was empty and holds just the one line break.
    EXPECT_EQ(remark->toPlainText(), QStringLiteral("\n"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.InputOK());
    // Only the list of the stored department was asked for: Enter saved nothing.
    EXPECT_EQ(events.asked, QStringList{QStringLiteral("emp@{D}")});
}

// Three rows go in and two entries come out: the row with index 0 is not listed, and the first
// entry is the text of index 1.
TEST(MgmtItemDialogs, SelectionDialogLooksRightEmptyAndFull)
{
    frmDealership dialog;
    // The data is set before Load here, whereas the department dialog above is loaded first and
    // filled afterwards.
    dialog.SetData(QStringLiteral("<data><row index='0'><col name='_desc_' value='代理权限'/></row>"
                                  "<row index='1'><col name='_desc_' value='代为承认、放弃、变更诉讼请求'/></row>"
                                  "<row index='2'><col name='_desc_' value='进行和解'/></row></data>"),
                   QString());
    dialog.Load();
    auto *list = FindControl<QListWidget>(&dialog, "listbox");
    // Must hold before item(0) is used, which returns null for an empty list.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("代为承认、放弃、变更诉讼请求"));
    GrabIfAsked(&dialog, QStringLiteral("frmDealership"));
}
