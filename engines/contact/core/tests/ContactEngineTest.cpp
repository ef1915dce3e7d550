// SPDX-License-Identifier: GPL-3.0-or-later
// The contacts engine without a database: the library's identity, command table and dispatcher, its
// right checks through a recording host, the contact helper's checks and field masking, and the
// engine's procedures.
#include "ContactLib.h"
#include "ContactThisUtils.h"
#include "DataChangeListener.h"
#include "clsContactHelper.h"

#include "InputTestHost.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItems.h"
#include "XTPUtils.h"

#include "MessageRecorder.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Expected both as the library's name, title and description and as the caption of an error box
// shown without a title.
const QString kProduct = QStringLiteral("鹭汀衡卷引擎");
const QString kUser = QStringLiteral("{A0000000-0000-0000-0000-0000000000B1}");
const QString kEmp = QStringLiteral("{A0000000-0000-0000-0000-0000000000E1}");
const QString kContact = QStringLiteral("{C0000000-0000-0000-0000-000000000001}");

// The engine the host hands out: records each call as "function|name=value|..." and answers the right
// check and the other functions through answer (a row text, or nullopt to fail the call).
class RecordingDataAccess : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    // Left unset, each recorded call succeeds with an empty text. Tests may replace it between
    // calls, since it is looked up anew for each one.
    std::function<std::optional<QString>(const QString &sFuncName, const PcuGeneralItems &cParams)> answer;
    QStringList calls;
    // A failure that records no text, as a lost call may answer.
    bool silent = false;

    // This and the next four refuse without being recorded, so code that strays from the two
    // functions below gets a failure, not a silent success.
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool) override
    {
        return Run(sFuncName, cParams, sDataXml);
    }
    // The caller may pass no place for the result, so the call runs into a local text first. After
    // a failure the caller's text is emptied, because the local one was not filled.
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool) override
    {
        QString xml;
        const bool ok = Run(sFuncName, cParams, xml);
        if (sDataXml)
            *sDataXml = xml;
        return ok;
    }
    QString GetLastError() const override { return m_error; }
    bool IsConnectionOK() const override { return true; }

private:
    // Both ways of calling end here. The call is noted before it is answered, so calls that fail
    // are counted as well.
    bool Run(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml)
    {
        QString call = sFuncName;
        // Items are numbered from 1. A level check is noted as
        // con.getempcontactaccessright|empguid=...|contactguid=..., in the order the parameters
        // were added, which the tests rely on.
        for (qint32 i = 1; cParams && i <= cParams->Count(); ++i)
            call += u'|' + cParams->Item(i)->Name() + u'=' + cParams->Item(i)->Value();
        calls << call;
        const std::optional<QString> row = answer ? answer(sFuncName, *cParams) : std::optional<QString>(QString());
        // The failure is reported by the return value either way. With silent set the error text
        // is empty, so the code under test cannot use the text to notice it.
        if (!row) {
            m_error = silent ? QString() : QStringLiteral("连接已断开。");
            return false;
        }
        sDataXml = *row;
        return true;
    }

    QString m_error;
};

// Builds the answer of a right check, where code 0 means granted. The texts are joined in
// unescaped, so a reason must not hold a quote or markup.
QString RightRow(const QString &sCode, const QString &sReason = {})
{
    return QStringLiteral("<row><col name='result_code' value='") + sCode +
           QStringLiteral("'/><col name='result_str' value='") + sReason + QStringLiteral("'/></row>");
}

// A host whose employee the test chooses.
class EmployeeHost : public InputTestHost
{
public:
    // Ownership of a contact is decided by this value, and its default is empty: no employee at
    // all.
    QString GetCurrentEmpGUID() override { return employee; }
    QString employee;
};

// The right check grants exactly the keys of `granted`; the reason of a refusal names the key.
class WithRecordingHost : public ::testing::Test
{
protected:
    // The answer reads granted and failing at the moment of each call, so a test can change them
    // between two commands without installing a new one. Some tests replace the answer altogether.
    void SetUp() override
    {
        host.dataAccess = &engine;
        host.userGUID = kUser;
        engine.answer = [this](const QString &sFuncName, const PcuGeneralItems &cParams) -> std::optional<QString> {
            // Tested first, so that failing also covers the delete and the data functions, not
            // just the right check.
            if (failing)
                return std::nullopt;
            if (sFuncName == u"con.delete")
                return RightRow(QStringLiteral("0"));
            // Every function other than the delete and the right check succeeds without a row,
            // which the contact's data class takes as a contact that does not exist.
            if (sFuncName != u"pco.AccValidateRes")
                return QString();
            const QString key = cParams.GetItemValueByName(QStringLiteral("uid"));
            // A refusal for con.del carries the reason con.del? and so shows which key it belongs
            // to.
            return granted.contains(key) ? RightRow(QStringLiteral("0")) : RightRow(QStringLiteral("1"), key + u'?');
        };
    }

    // The keys asked, in order.
    QStringList AskedKeys() const
    {
        QStringList keys;
        for (const QString &call : engine.calls) {
            // Splitting a recorded call at the bars gives the function as part 0, userguid as 1,
            // resguid as 2 and uid as 3. From uid=con.del the text after the equals sign, con.del,
            // is the key.
            if (call.startsWith(QStringLiteral("pco.AccValidateRes")))
                keys << call.section(u'|', 3, 3).section(u'=', 1);
        }
        return keys;
    }

    MessageRecorder messages;
    // Declared before the host, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the engine outlives the host.
    RecordingDataAccess engine;
    EmployeeHost host;
    QStringList granted;
    bool failing = false;
};

// Closes every modal window as soon as it shows, as a user cancelling it.
class ModalCanceller
{
public:
    // A modal dialog blocks its caller but runs an event loop of its own, in which this timer
    // still fires. Hiding the dialog ends that loop with the rejected result, so the waiting
    // command returns as if cancelled.
    ModalCanceller()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->hide();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// The error row's message, read back as the host reads it.
QString ErrorMessage(const QString &sResultXml)
{
    // A result that is no error row comes back as a marker with the raw text inside, so the failed
    // comparison shows what the library really answered.
    PcuGeneralItems row;
    if (!row.Parse(sResultXml) || row.GetItemValueByName(QStringLiteral("errno")) != u"-1")
        return QStringLiteral("<no error row: ") + sResultXml + u'>';
    return row.GetItemValueByName(QStringLiteral("errmsg"));
}

// A library whose every command the configuration enables.
class ConfiguredContactLib : public ContactLib
{
public:
    // The base is built with its commands in their initial state, then the file is written, and
    // only then does Initialize read it. Constructors cannot use fatal checks, so a failed step is
    // reported and the test goes on.
    explicit ConfiguredContactLib(const QString &sSectionXml)
    {
        EXPECT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("contactlib.cfg")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<config><section id='contactlib'>%1</section></config>").arg(sSectionXml).toUtf8());
        // Closed before Initialize, as text still in the buffer would not be in the file the
        // library reads.
        file.close();
        // QTemporaryDir gives its path without a slash at the end, so one is added for the folder
        // option.
        SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
        SetOption(QStringLiteral("cfgfile"), QStringLiteral("contactlib.cfg"));
        EXPECT_TRUE(Initialize()) << GetLastError().toStdString();
    }

    // The folder with the configuration file is removed together with the library.
    QTemporaryDir dir;
};

QString AllCommandGroups()
{
    // These are the eight commands a new library has switched off. The option inside each group
    // matters, because a group without one enables nothing. The caption's text does not.
    QString groups;
    for (const char *name : {"con.new", "con.edit", "con.delete", "con.view", "con.find", "con.chkconflict",
                             "con.newlog", "con.printlabel"})
        groups += QStringLiteral("<group id='%1'><option name='caption' value='x'/></group>").arg(QLatin1String(name));
    return groups;
}

// Opens the masking step, and the error object too, since the tests compare its number and
// description and not only the last error text.
class MaskingHelper : public clsContactHelper
{
public:
    using clsContactHelper::m_err;
    using clsContactHelper::prvMaskContactData;
};

// The row's columns as name=value, in order.
QStringList Columns(const QString &sRowXml)
{
    // Keeps the order of the columns, which a lookup by name would not show. A row that cannot be
    // parsed gives one marker entry, so it is not taken for a row without columns.
    PcuGeneralItems row;
    if (!row.Parse(sRowXml))
        return {QStringLiteral("<unreadable>")};
    QStringList columns;
    for (const PcuGeneralItemPtr &item : row)
        columns << item->Name() + u'=' + item->Value();
    return columns;
}

} // namespace

// These values are how a host finds and lists the library, so they are compared with fixed texts:
// a change to one is a change for its users.
TEST(ContactLib, TellsWhoItIsAndWhatItLoads)
{
    ContactLib lib;
    EXPECT_EQ(lib.ModuleGUID(), QStringLiteral("{71A37286-6438-400c-96D2-913732061E5F}"));
    EXPECT_EQ(lib.ModuleName(), kProduct);
    EXPECT_EQ(lib.ModuleTitle(), kProduct);
    EXPECT_EQ(lib.ModuleDesc(), kProduct);
    EXPECT_EQ(lib.ModuleObject(), QStringLiteral("PelkCmdEngine.ContactLib"));
    EXPECT_EQ(lib.ModuleType(), 7);
    EXPECT_EQ(lib.ModuleVersion(), ThisUtils::GetAppVersion());
    EXPECT_TRUE(lib.ModuleIcon16().isNull());
    EXPECT_TRUE(lib.ModuleIcon32().isNull());
    QString lists;
    ASSERT_TRUE(lib.GetLookupDataList(lists));
    // Compared as one text, so the order of the lists and the quoting count, not only the names.
    EXPECT_EQ(lists, QStringLiteral(
                         "<list><item name='s_s_contact_idcard_type'/><item name='s_s_company_category'/>"
                         "<item name='s_s_contact_title'/><item name='s_s_nationality'/><item name='s_s_a_country'/>"
                         "<item name='s_s_a_province'/><item name='s_s_a_city'/><item name='s_l_contact_method'/>"
                         "<item name='s_s_contact_gender'/><item name='s_s_contact_customer_type'/>"
                         "<item name='s_s_contact_share_content'/><item name='s_s_emp_type'/></list>"));
    // Every command XML is its own process key.
    const QString cmd = QStringLiteral("<cmd name='con.view'><option name='guid' value='x'/></cmd>");
    // The key is the whole command text, options included: viewing contact x and viewing contact y
    // are two different processes.
    QString key;
    ASSERT_TRUE(lib.GenerateCmdString(cmd, key));
    EXPECT_EQ(key, cmd);
}

// The library has neither a host nor a configuration here. A disabled command must still answer
// with an error row, so that a caller who skips CanHandleCmd learns what happened.
TEST(ContactLib, ANewLibraryHandlesOnlyTheCommandsEnabledAtCreation)
{
    struct Case
    {
        const char *name;
        bool enabled;
    };
    const Case cases[] = {
        {"con.new", false},     {"con.edit", false},    {"con.delete", false},  {"con.view", false},
        {"con.find", false},    {"con.chkconflict", false}, {"con.newlog", false}, {"con.printlabel", false},
        {"con.editlog", true},  {"con.deletelog", true}, {"con.viewlog", true},  {"con.finditems", true},
        {"con.getfindcondition", true},
    };
    // Must exist before the loop: con.finditems and con.getfindcondition open a modal dialog, and
    // with nobody to close it the test would hang.
    ModalCanceller cancel;
    ContactLib lib;
    // Eight commands wait for the configuration and five work from the start. A new command
    // changes this count and needs a case above.
    ASSERT_EQ(lib.CommandTable().Count(), 13);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString cmd = QStringLiteral("<cmd name='%1'/>").arg(QLatin1String(c.name));
        EXPECT_EQ(lib.CanHandleCmd(cmd), c.enabled);
        QString result;
        // The two search-condition commands open their dialog, which the user cancels.
        const bool search = c.enabled && (QByteArray(c.name) == "con.finditems" || QByteArray(c.name) == "con.getfindcondition");
        EXPECT_EQ(lib.HandleCmd(cmd, result, nullptr), search ? RCR_RESULT_USERCANCELED : RCR_RESULT_ERROR);
        if (search) {
            // Cancelling is not an error, so no error row is written and the result stays empty.
            EXPECT_EQ(result, QString());
            continue;
        }
        // Without a host the log commands reach no database.
        if (c.enabled && QLatin1String(c.name).endsWith(QLatin1String("log"))) {
            // Reached by con.editlog, con.deletelog and con.viewlog. The name con.newlog ends in
            // log too, but that command is disabled and gets the message for an unsupported
            // command below.
            PcuGeneralItems row;
            ASSERT_TRUE(row.Parse(result));
            EXPECT_EQ(row.GetItemValueByName(QStringLiteral("errmsg")), QStringLiteral("对象变量或 With 块变量未设置"));
            continue;
        }
        // Enabled or not, a command nothing runs yet is refused as the command manager refuses one.
        EXPECT_EQ(ErrorMessage(result), QStringLiteral("系统不支持该命令：") + cmd);
    }
}

TEST(ContactLib, TheSectionEnablesACommandOnlyThroughAGroupWithOptions)
{
    // Three states side by side: con.view has a group with an option and is enabled, con.edit has
    // an empty group, con.delete has none. The last two stay disabled.
    ConfiguredContactLib lib(QStringLiteral("<group id='con.view'><option name='caption' value='查看'/></group>"
                                            "<group id='con.edit'/>"));
    EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='con.view'/>")));
    EXPECT_FALSE(lib.CanHandleCmd(QStringLiteral("<cmd name='con.edit'/>")));
    EXPECT_FALSE(lib.CanHandleCmd(QStringLiteral("<cmd name='con.delete'/>")));
    // Enabled from the start, whatever the section says.
    EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='con.viewlog'/>")));
    QString info;
    ASSERT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name='con.view'/>"), info));
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"查看\"/></group>"));
}

// All commands are enabled here, so the answers come from the commands themselves and not from the
// check that a command is switched on.
TEST(ContactLib, CommandsWithoutAWindowYetSayWhichCommandItWas)
{
    MessageRecorder messages;
    ConfiguredContactLib lib(AllCommandGroups());
    struct Case
    {
        const char *cmd;
        ENUM_CMD_RESULT result;
        const char *message;
    };
    // The last command holds an escaped ampersand. The message repeats the command as it was
    // received, so after the error row is parsed it must still read a&amp;b, which it does only if
    // the row was escaped once more when written.
    const Case cases[] = {
        {"<cmd name='con.printlabel'/>", RCR_RESULT_SUCCESS, ""},
        {"<cmd name='CON.PrintLabel'/>", RCR_RESULT_SUCCESS, ""},
        {"<cmd name='con.chkconflict'><option name='guid' value='a&amp;b'/></cmd>", RCR_RESULT_ERROR,
         "系统不支持该命令："},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cmd);
        const QString cmd = QString::fromUtf8(c.cmd);
        // The old text must go in either case: a success leaves the result empty, and an error
        // replaces it with its row.
        QString result = QStringLiteral("stale");
        EXPECT_EQ(lib.HandleCmd(cmd, result, nullptr), c.result);
        if (c.result == RCR_RESULT_SUCCESS)
            EXPECT_EQ(result, QString());
        else
            EXPECT_EQ(ErrorMessage(result), QString::fromUtf8(c.message) + cmd);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The search window's options and the search condition arrive in one row. A column whose extra is
// exactly data belongs to the condition and any other to the window.
TEST(ContactLib, SearchOptionsSplitOnTheExactExtraData)
{
    struct Case
    {
        const char *name;
        const char *options;
        const char *windowOptions;
        const char *condition;
    };
    // In the first case oktext has no extra and goes to the window, while data1 and field1 go to
    // the condition with their extra kept. Data with a capital is not data, so that column stays
    // with the window. A side without columns is an empty text, not an empty row.
    const Case cases[] = {
        {"both", "<col name='oktext' value='选择'/><col name='data1' value='张' extra='data'/>"
                 "<col name='field1' value='name' extra='data'/>",
         "<row><col name=\"oktext\" value=\"选择\"/></row>",
         "<row><col name=\"data1\" value=\"张\" extra=\"data\"/><col name=\"field1\" value=\"name\" extra=\"data\"/></row>"},
        {"letter case counts", "<col name='count' value='1' extra='Data'/>",
         "<row><col name=\"count\" value=\"1\" extra=\"Data\"/></row>", ""},
        {"nothing", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems items;
        ASSERT_TRUE(items.Parse(QStringLiteral("<row>%1</row>").arg(QString::fromUtf8(c.options))));
        // Both outputs start with old text, so that a side left unwritten is noticed.
        QString windowOptions = QStringLiteral("stale");
        QString condition = QStringLiteral("stale");
        ContactLib::SplitFindOptions(items, windowOptions, condition);
        EXPECT_EQ(windowOptions, QString::fromUtf8(c.windowOptions));
        EXPECT_EQ(condition, QString::fromUtf8(c.condition));
    }
}

// The keys are asked one after another and the first one granted ends the questions. The test
// compares the exact sequence, which catches a changed order and also a needless further call to
// the database.
TEST_F(WithRecordingHost, RecordCommandsCheckTheirRightsInOrder)
{
    struct Case
    {
        const char *name;
        const char *command;
        QStringList granted;
        bool failing;
        QStringList asked;
        const char *refusal; // empty: the check passed and the command reached its data class
    };
    // The order is part of what is tested, because the cases compare the keys asked with this list
    // from its start.
    const QStringList edits{QStringLiteral("con.info.edit"), QStringLiteral("con.con.edit"),
                            QStringLiteral("con.rem.edit"), QStringLiteral("con.linkman.add")};
    const QStringList views{QStringLiteral("con.info.view"), QStringLiteral("con.con.view"),
                            QStringLiteral("con.rem.view"), QStringLiteral("con.linkman.view")};
    // For the view by the remark, con.info.view and con.con.view are refused and con.rem.view is
    // granted, so three keys are asked and con.linkman.view is not. When the calls fail, each
    // failure counts as a refusal and the next key is tried: all four are asked although all are
    // in the granted list.
    const Case cases[] = {
        {"edit refused", "con.edit", {}, false, edits, "抱歉，您没有修改该联系人的权限。"},
        {"edit by the general right", "con.edit", {QStringLiteral("con.info.edit")}, false,
         {QStringLiteral("con.info.edit")}, ""},
        {"edit by adding linked persons only", "con.edit", {QStringLiteral("con.linkman.add")}, false, edits, ""},
        {"edit when every check fails", "con.edit", edits, true, edits, "抱歉，您没有修改该联系人的权限。"},
        {"view refused", "con.view", {QStringLiteral("con.info.edit")}, false, views, "抱歉，您没有查看该联系人的权限。"},
        {"view by the remark", "con.VIEW", {QStringLiteral("con.rem.view")}, false, views.mid(0, 3), ""},
        {"delete refused", "con.delete", views, false, {QStringLiteral("con.del")}, "抱歉，您没有删除该联系人的权限。"},
        {"delete", "con.delete", {QStringLiteral("con.del")}, false, {QStringLiteral("con.del")}, ""},
    };
    ConfiguredContactLib lib(AllCommandGroups());
    lib.SetHostObject(&host);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        granted = c.granted;
        failing = c.failing;
        // One library and one engine serve all the cases, so the calls of the case before must go
        // first.
        engine.calls.clear();
        // The GUID and the caption travel escaped, and come back so in the error row.
        const QString cmd = QStringLiteral("<cmd name='%1'><option name='guid' value='%2'/>"
                                           "<option name='caption' value='&quot;A&amp;B&quot; &lt;x&gt;'/></cmd>")
                                .arg(QLatin1String(c.command), kContact);
        QString result;
        const QString refusal = QString::fromUtf8(c.refusal);
        // Of the cases that pass their check only the delete can finish here, since the engine
        // answers con.delete with code 0 but has no row for a contact to view or edit.
        const bool deletes = refusal.isEmpty() && QByteArray(c.command) == "con.delete";
        EXPECT_EQ(lib.HandleCmd(cmd, result, nullptr), deletes ? RCR_RESULT_SUCCESS : RCR_RESULT_ERROR);
        // Past the check the data class reads the contact, which this engine does not know, or deletes it.
        if (deletes)
            EXPECT_EQ(result, QStringLiteral("<data><row><col name=\"guid\" value=\"%1\"/></row></data>").arg(kContact));
        else
            EXPECT_EQ(ErrorMessage(result), refusal.isEmpty() ? QStringLiteral("指定的联系人没有找到。") : refusal);
        QStringList rights;
        for (const QString &call : engine.calls) {
            if (call.startsWith(QStringLiteral("pco.AccValidateRes")))
                rights << call;
        }
        EXPECT_EQ(AskedKeys().mid(0, rights.size()), c.asked);
        // The check must name the logged-on user and the contact from the command, in these
        // places. Exchanging the two GUIDs would ask about the wrong user and still look like a
        // valid call.
        for (const QString &call : rights)
            EXPECT_TRUE(call.startsWith(QStringLiteral("pco.AccValidateRes|userguid=") + kUser +
                                        QStringLiteral("|resguid=") + kContact + QStringLiteral("|uid=")) &&
                        call.endsWith(QStringLiteral("|restype=2")))
                << call.toStdString();
    }
    // The library asks no one: no box for any refusal.
    EXPECT_TRUE(messages.shown.empty());
}

// Anything short of a clear zero is a refusal: another number, a text, no code, no row or a failed
// call. A doubtful answer must not open a contact.
TEST_F(WithRecordingHost, ShareItemGrantsOnlyAnAnswerOfTheNumberZero)
{
    struct Case
    {
        const char *name;
        std::optional<QString> answer;
        bool showMsg;
        bool granted;
        const char *reason;
        QStringList boxes;
        bool error;
    };
    // QString::toInt gives 0 for abc, which would read as granted, so the conversion's success has
    // to count too. A box needs both the flag and a reason that is not empty. The failed call is
    // the one case that leaves an error text.
    const Case cases[] = {
        {"granted", RightRow(QStringLiteral("0")), true, true, "", {}, false},
        {"refused with its reason shown", RightRow(QStringLiteral("1"), QStringLiteral("没有权限")), true, false,
         "没有权限", {QStringLiteral("抱歉: 没有权限")}, false},
        {"refused quietly", RightRow(QStringLiteral("1"), QStringLiteral("没有权限")), false, false, "没有权限", {}, false},
        {"no box for an empty reason", RightRow(QStringLiteral("1")), true, false, "", {}, false},
        {"no row", QString(), true, false, "", {}, false},
        {"a code that is no number", RightRow(QStringLiteral("abc"), QStringLiteral("?")), false, false, "?", {}, false},
        {"a code beyond the range", RightRow(QStringLiteral("70000")), false, false, "", {}, false},
        {"no code", QStringLiteral("<row><col name='result_str' value=''/></row>"), false, false, "", {}, false},
        {"the call fails", std::nullopt, true, false, "", {}, true},
    };
    clsContactHelper helper;
    helper.SetHostObj(&host);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        engine.answer = [&](const QString &, const PcuGeneralItems &) { return c.answer; };
        // The reason must be overwritten even when the call fails, or the caller would show the
        // text of an earlier refusal.
        QString reason = QStringLiteral("stale");
        EXPECT_EQ(helper.GetContactShareItem(kContact, QStringLiteral("con.del"), c.showMsg, &reason), c.granted);
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
        QStringList boxes;
        for (const pelk::MessageRequest &box : messages.shown)
            boxes << box.title + QStringLiteral(": ") + box.text;
        EXPECT_EQ(boxes, c.boxes);
        // Tells a refusal from a failure: the return value is false for both, and only the failure
        // fills the error text.
        EXPECT_EQ(helper.GetLastError().isEmpty(), !c.error) << helper.GetLastError().toStdString();
    }
    // Without the flag a refusal is shown.
    messages.shown.clear();
    engine.answer = [](const QString &, const PcuGeneralItems &) { return RightRow(QStringLiteral("1"), QStringLiteral("不行")); };
    // Leaves out the last two arguments: the message is shown by default, and the reason need not
    // be collected.
    EXPECT_FALSE(helper.GetContactShareItem(kContact, QStringLiteral("con.info.view")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
}

// The error text is how the card learns that saving failed. If the engine's empty text were simply
// passed on, a lost update would look like a saved one and the user's input would be gone.
TEST_F(WithRecordingHost, AnUpdateFailingWithoutATextStillFailsTheCardWithAFixedOne)
{
    // Every call fails and records nothing: the card must stay open with a text, and nobody hears of a change.
    failing = true;
    engine.silent = true;
    host.employee = QStringLiteral("{E1}");
    clsContactHelper helper;
    helper.SetHostObj(&host);
    DataChangeListener listener;
    // Counts both signals, as a wrong notice of either kind would make other windows reload a
    // change that was not stored.
    qint32 notices = 0;
    QObject::connect(&listener, &DataChangeListener::DataAdded, [&notices] { ++notices; });
    QObject::connect(&listener, &DataChangeListener::DataUpdated, [&notices] { ++notices; });
    helper.SetDataChangeListener(&listener);
    const QString row = QStringLiteral("<row><col name='_guid_' value='") + kContact +
                        QStringLiteral("'/><col name='contact_name' value='张三'/></row>");
    // Starts with other text, so the fixed message must come from this call.
    QString error = QStringLiteral("stale");
    helper.DataToUpdateAction(kContact, row, {}, error);
    EXPECT_EQ(error, QStringLiteral("更新联系人出错，修改没有保存，请重试。"));
    EXPECT_EQ(notices, 0);
}

// Two kinds of question with different treatment of a failed call: the level falls back to 0
// without an error, while a membership check answers false and keeps the error.
TEST_F(WithRecordingHost, LevelsAndMembershipsReadTheirOneRow)
{
    clsContactHelper helper;
    helper.SetHostObj(&host);
    QString row;
    // Refers to row and failing, so the loops below just set these two before each call.
    engine.answer = [&](const QString &, const PcuGeneralItems &) -> std::optional<QString> {
        if (failing)
            return std::nullopt;
        return row;
    };
    struct Level
    {
        const char *row;
        bool fails;
        qint32 level;
    };
    // The last entry holds a valid level of 2, but the call fails, so the level must be 0: a row
    // that came with a failure is not to be used. A value that is no number also gives 0.
    const Level levels[] = {
        {"<row><col name='access_right' value='2'/></row>", false, 2},
        {"<row><col name='access_right' value='x'/></row>", false, 0},
        {"", false, 0},
        {"<row><col name='access_right' value='2'/></row>", true, 0},
    };
    for (const Level &l : levels) {
        SCOPED_TRACE(l.row);
        row = QString::fromLatin1(l.row);
        failing = l.fails;
        EXPECT_EQ(helper.GetEmpContactAccessRight(kContact, kEmp), l.level);
        EXPECT_EQ(helper.GetLastError(), QString());
    }
    EXPECT_EQ(engine.calls.last(),
              QStringLiteral("con.getempcontactaccessright|empguid=") + kEmp + QStringLiteral("|contactguid=") + kContact);

    using Check = bool (clsContactHelper::*)(const QString &, bool &);
    // The three checks share one signature, so a pointer to the method lets one loop cover them
    // all, each with its own function name.
    struct Membership
    {
        Check check;
        const char *function;
        const char *row;
        bool fails;
        bool answered;
        bool flag;
    };
    // A GUID in the row means yes. An empty GUID and a missing row both mean no, and are still
    // answers. In the last case the row would say yes, but the failed call makes the question
    // unanswered.
    const Membership memberships[] = {
        {&clsContactHelper::IsEmpContact, "con.chkcontactisempcontact", "<row><col name='emp_guid' value='{E}'/></row>",
         false, true, true},
        {&clsContactHelper::IsCustomerContact, "con.chkcontactiscustomer", "<row><col name='case_guid' value=''/></row>",
         false, true, false},
        {&clsContactHelper::IsCaseContact, "con.chkcontactiscasecontact", "<row><col name='case_guid' value='{A}'/></row>",
         false, true, true},
        {&clsContactHelper::IsCaseContact, "con.chkcontactiscasecontact", "", false, true, false},
        {&clsContactHelper::IsCustomerContact, "con.chkcontactiscustomer", "<row><col name='case_guid' value='{A}'/></row>",
         true, false, false},
    };
    for (const Membership &m : memberships) {
        SCOPED_TRACE(std::string(m.function) + " " + m.row);
        row = QString::fromLatin1(m.row);
        failing = m.fails;
        // Set to true beforehand, so the false expected after a failed call must have been written
        // by the check.
        bool flag = true;
        EXPECT_EQ((helper.*m.check)(kContact, flag), m.answered);
        EXPECT_EQ(flag, m.flag);
        EXPECT_EQ(engine.calls.last(), QString::fromLatin1(m.function) + QStringLiteral("|guid=") + kContact);
        EXPECT_EQ(helper.GetLastError().isEmpty(), m.answered) << helper.GetLastError().toStdString();
    }
}

// The order of the rules: the creator or the employee in charge sees everything, then level 0
// refuses all others, and only then do the content bits decide. Bit 1 stands for contact
// information and linked persons, 2 for personal information and 4 for the remark.
TEST(ContactHelper, MaskingFollowsTheShareLevelAndContent)
{
    // A template filled in steps: the two-argument arg puts in creator and employee in charge
    // together, the next call the level and the last one the content. So full.arg(other,
    // other).arg(1).arg(6) is a contact of others, level 1, content 6.
    const QString full =
        QStringLiteral("<row><col name='_guid_' value='{C}'/><col name='display_name' value='张三'/>"
                       "<col name='create_emp_guid' value='%1'/><col name='charge_emp_guid' value='%2'/>"
                       "<col name='share_level' value='%3'/><col name='share_content' value='%4'/>"
                       "<col name='tel_o' value='010-1'/><col name='email' value='z@x.cn'/>"
                       "<col name='gender' value='1'/><col name='idcard_type' value='2'/>"
                       "<col name='job_title' value='经理'/><col name='remark' value='老客户'/></row>");
    const QString linkmen = QStringLiteral("<data id='L'><row><col name='_guid_' value='{P}'/></row></data>");
    const QString other = QStringLiteral("{E0000000-0000-0000-0000-000000000002}");
    // GUID and name stay visible in every granted case, whatever the content.
    const QStringList kept{QStringLiteral("_guid_={C}"), QStringLiteral("display_name=张三")};
    struct Case
    {
        const char *name;
        QString employee;
        QString row;
        bool granted;
        // The columns after the owner and share columns, or {} for a refused contact.
        QStringList visible;
        bool linkmen;
    };
    const QStringList all{QStringLiteral("tel_o=010-1"), QStringLiteral("email=z@x.cn"), QStringLiteral("gender=1"),
                          QStringLiteral("idcard_type=2"), QStringLiteral("job_title=经理"),
                          QStringLiteral("remark=老客户")};
    // Content 6 is 2 + 4: phone and mail are emptied, gender, card type, title and remark stay,
    // and the linked persons go because bit 1 is off. Hidden codes become 0, hidden texts empty.
    // An empty employee equals an empty creator as text, but must not count as the owner.
    const Case cases[] = {
        {"the creator, any case of letters", kEmp, full.arg(kEmp.toLower(), other).arg(0).arg(0), true, all, true},
        {"the employee in charge", kEmp.toLower(), full.arg(other, kEmp).arg(0).arg(0), true, all, true},
        {"private", kEmp, full.arg(other, other).arg(0).arg(7), false, {}, false},
        {"shared with everything", kEmp, full.arg(other, other).arg(1).arg(7), true, all, true},
        {"shared with nothing", kEmp, full.arg(other, other).arg(1).arg(0), true,
         {QStringLiteral("tel_o="), QStringLiteral("email="), QStringLiteral("gender=0"), QStringLiteral("idcard_type=0"),
          QStringLiteral("job_title="), QStringLiteral("remark=")},
         false},
        {"shared with the personal information and the remark", kEmp, full.arg(other, other).arg(1).arg(6), true,
         {QStringLiteral("tel_o="), QStringLiteral("email="), QStringLiteral("gender=1"), QStringLiteral("idcard_type=2"),
          QStringLiteral("job_title=经理"), QStringLiteral("remark=老客户")},
         false},
        {"shared with the contact information", kEmp, full.arg(other, other).arg(1).arg(1), true,
         {QStringLiteral("tel_o=010-1"), QStringLiteral("email=z@x.cn"), QStringLiteral("gender=0"),
          QStringLiteral("idcard_type=0"), QStringLiteral("job_title="), QStringLiteral("remark=")},
         true},
        {"an empty employee owns no contact without owners", QString(), full.arg(QString(), QString()).arg(0).arg(7),
         false, {}, false},
        {"an empty employee sees what is shared", QString(), full.arg(QString(), QString()).arg(1).arg(4), true,
         {QStringLiteral("tel_o="), QStringLiteral("email="), QStringLiteral("gender=0"), QStringLiteral("idcard_type=0"),
          QStringLiteral("job_title="), QStringLiteral("remark=老客户")},
         false},
        {"a row that does not read", kEmp, QStringLiteral("<row"), false, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmployeeHost host;
        host.employee = c.employee;
        MaskingHelper helper;
        helper.SetHostObj(&host);
        QString row = c.row;
        QString persons = linkmen;
        EXPECT_EQ(helper.prvMaskContactData(row, persons), c.granted);
        // On a refusal both texts are emptied, so a caller that ignores the return value has
        // nothing to show. A row that cannot be parsed is treated the same way.
        if (!c.granted) {
            EXPECT_EQ(row, QString());
            EXPECT_EQ(persons, QString());
            EXPECT_EQ(helper.m_err.Description(), QStringLiteral("You don't have right to access the contact data."));
            continue;
        }
        QStringList columns = Columns(row);
        EXPECT_EQ(columns.mid(0, 2), kept);
        // The six skipped columns are the GUID, the name, the two owners, the share level and the
        // share content.
        EXPECT_EQ(columns.mid(6), c.visible);
        EXPECT_EQ(persons, c.linkmen ? linkmen : QString());
    }

    // A row without a remark keeps without one; without a host nothing is touched.
    EmployeeHost host;
    host.employee = kEmp;
    MaskingHelper helper;
    helper.SetHostObj(&host);
    // With content 0 the remark would be blanked, but this row has none. Masking may only change
    // columns that are there and must not add empty ones.
    QString row = QStringLiteral("<row><col name='share_level' value='1'/><col name='share_content' value='0'/></row>");
    QString persons;
    ASSERT_TRUE(helper.prvMaskContactData(row, persons));
    EXPECT_EQ(Columns(row), (QStringList{QStringLiteral("share_level=1"), QStringLiteral("share_content=0")}));
    // Without a host there is no employee to compare with, so this is error 91 and not a refusal,
    // and the row stays as it was instead of being emptied.
    MaskingHelper alone;
    row = full.arg(kEmp, kEmp).arg(0).arg(0);
    const QString before = row;
    EXPECT_FALSE(alone.prvMaskContactData(row, persons));
    EXPECT_EQ(alone.m_err.Number(), 91);
    EXPECT_EQ(row, before);
}

// Only a text of length zero is skipped. Three spaces still bring up a box, so the text is not
// trimmed before the test.
TEST(ContactEngineUtils, ErrorBoxShowsEveryMessageButTheEmptyOne)
{
    MessageRecorder messages;
    pce::ThisUtils::ShowErrorMsg(QString());
    EXPECT_TRUE(messages.shown.empty());
    pce::ThisUtils::ShowErrorMsg(QStringLiteral("   "));
    pce::ThisUtils::ShowErrorMsg(QStringLiteral("出错了"), QStringLiteral("抱歉"));
    // Two of the three calls leave a box. The first has no title of its own and gets the product's
    // name, the second keeps the one passed in.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("   "));
    EXPECT_EQ(messages.shown[0].title, kProduct);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::Ok);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("抱歉"));
}

// Whole names are compared without regard to letter case and without trimming: XP gives 8, but a
// leading space makes it unknown. Unknown names and the empty one give 1, the same as default.
TEST(ContactEngineUtils, TabColourNamesIgnoreLetterCaseOnly)
{
    const std::pair<const char *, qint32> cases[] = {
        {"Office2003", 4}, {"O2K3", 4}, {"o2003", 4}, {"whidbey", 16}, {"XP", 8}, {"winxp", 8},
        {"VS", 2}, {"visualstudio", 2}, {" xp", 1}, {"default", 1}, {"", 1},
    };
    for (const auto &[name, style] : cases)
        EXPECT_EQ(XTPUtils::GetTabColor(QString::fromLatin1(name)), style) << name;
}

#include "ContactEngineTest.moc"
