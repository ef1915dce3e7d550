// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsBuiltInCmdHandlerLib.h"

#include "PcuCommand.h"
#include "PcuGeneralItems.h"

#include "mduPelk.h"

#include "ComponentFactory.h"

#include "PelkError.h"
#include "PelkVersion.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

const QString kProduct = QStringLiteral("鹭汀衡卷管理系统");

// A library of the frame with the rows the cases below need: "con.mgmt", "ui.logoff" and "ui.exit"
// wait for the configuration, "case.mgmt" and "ui.changepsw" are enabled from the start.
class FrameLib : public clsBuiltInCmdHandlerLib
{
public:
    explicit FrameLib(const QString &section, const QString &product = kProduct)
        : clsBuiltInCmdHandlerLib(section, product)
    {
        // The last entry of each row, the handler, is left empty. These rows serve recognition and
        // configuration only; running one would be refused as unsupported.
        m_cmdTable = PcuCommandTable{
            {QStringLiteral("con.mgmt"), false, {}, {}},
            {QStringLiteral("case.mgmt"), true, {}, {}},
            {QStringLiteral("ui.changepsw"), true, {}, {}},
            {QStringLiteral("ui.logoff"), false, {}, {}},
            {QStringLiteral("ui.exit"), false, {}, {}},
        };
    }

    QString ModuleGUID() const override { return QStringLiteral("{0C6A3E52-91D4-4B7F-8E20-5A1D3C7B9F16}"); }
    // The constructor used above gives no engine identity, and without one the frame's own answer
    // is the empty text, so the library has to name itself.
    QString ModuleObject() const override { return QStringLiteral("FrameLib"); }
    bool GetLookupDataList(QString &sLookDataList) override
    {
        sLookDataList = QStringLiteral("<list/>");
        return true;
    }
    bool GenerateCommandKey(const PcuCommand &cCommand, QString &sKey) override
    {
        sKey = cCommand.Text();
        return true;
    }
};

QString Cmd(const QString &name, const QStringList &options = {})
{
    PcuGeneralItems items;
    for (const QString &entry : options) {
        // Splits at the first equals sign, so a value may hold more of them: "text=a=b" gives the
        // name "text" and the value "a=b". An entry without one yields -1, and then both name and
        // value are the whole entry.
        const qsizetype equals = entry.indexOf(u'=');
        items.Add(entry.left(equals), entry.mid(equals + 1));
    }
    return mduPelk::GenerateCmdXml(name, &items);
}

// Collects the warnings of the command libraries logged while alive.
class WarningRecorder
{
public:
    // The message handler is process-wide and a plain function pointer, which is why record and
    // the lines are static. Two recorders alive at once would share one list, and the first to end
    // would clear it for both.
    WarningRecorder() { m_previous = qInstallMessageHandler(&WarningRecorder::record); }
    ~WarningRecorder()
    {
        // The previous handler goes back first; clearing the lines then lets the next recorder
        // start from an empty list.
        qInstallMessageHandler(m_previous);
        s_lines.clear();
    }
    const QStringList &lines() const { return s_lines; }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // The category can be null, so it is tested before strcmp reads it. Messages that do not
        // match are dropped, not passed to the previous handler, so other log output is silent
        // while a recorder lives.
        if (type == QtWarningMsg && context.category && std::strcmp(context.category, "pelk.cmdlib") == 0)
            s_lines.append(text);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Libraries configured as the host configures them: "@folder_config" and "cfgfile".
class CmdLibFrame : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString ConfigFile() const { return dir.path() + QStringLiteral("/cmd.cfg"); }

    void WriteConfig(const QString &sections)
    {
        QFile file(ConfigFile());
        // Truncating lets one test write several configurations in turn without remains of a
        // longer earlier one. A failed ASSERT leaves only this helper, not the calling test. The
        // file is closed by its destructor on return, so the content is complete before a library
        // reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("<config>") + sections + QStringLiteral("</config>")).toUtf8());
    }

    void Configure(clsBuiltInCmdHandlerLib &lib)
    {
        // The slash at the end is needed: the frame puts "cfgfile" directly behind this folder
        // text to get the path.
        lib.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
        lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("cmd.cfg"));
    }

    // Each test gets a new fixture object and with it a directory of its own, removed at the end,
    // so no configuration file carries over to another test.
    QTemporaryDir dir;
};

} // namespace

TEST_F(CmdLibFrame, StartFlagsAndConfigurationDecideWhatIsEnabled)
{
    WriteConfig(QStringLiteral("<section id='mdionlylib'>"
                               "<group id='con.mgmt'><option name='caption' value='联系人'/></group>"
                               "</section>"));
    FrameLib lib(QStringLiteral("mdionlylib"));
    // Nothing has been read from the file yet, so the row's start flag decides alone, and
    // "con.mgmt" has it false.
    EXPECT_FALSE(lib.CanHandleCmd(Cmd(QStringLiteral("con.mgmt"))));
    Configure(lib);
    ASSERT_TRUE(lib.Initialize()) << lib.GetLastError().toStdString();
    EXPECT_TRUE(lib.CanHandleCmd(Cmd(QStringLiteral("Con.Mgmt"))));
    EXPECT_TRUE(lib.CanHandleCmd(Cmd(QStringLiteral("CASE.MGMT"))));
    // No row has this name, so neither a start flag nor the configuration can make it known.
    EXPECT_FALSE(lib.CanHandleCmd(Cmd(QStringLiteral("info.mgmt"))));
    QString info;
    ASSERT_TRUE(lib.GetCmdInfo(Cmd(QStringLiteral("con.mgmt")), info));
    // The group comes back under a bare root: its id is left out, and the values stand in double
    // quotes although the file has single ones.
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"联系人\"/></group>"));
    // Looked up as written: the configuration's ids compare with regard to case.
    ASSERT_TRUE(lib.GetCmdInfo(Cmd(QStringLiteral("Con.Mgmt")), info));
    EXPECT_EQ(info, QString());
}

// Unicode upper case makes "u\u0131.exit" read "UI.EXIT": the library claims only ASCII names.
TEST_F(CmdLibFrame, CommandNamesThatAreNoNamesAreNotClaimed)
{
    WriteConfig(QStringLiteral("<section id='uilib'><group id='ui.exit'><option name='caption' value='退出'/></group>"
                               "</section>"));
    FrameLib lib(QStringLiteral("uilib"));
    Configure(lib);
    ASSERT_TRUE(lib.Initialize()) << lib.GetLastError().toStdString();
    EXPECT_TRUE(lib.CanHandleCmd(Cmd(QStringLiteral("UI.Exit"))));
    // Four ways to miss "ui.exit": a dotless i (U+0131), a dotted capital I (U+0130), a zero-width
    // space (U+200B) behind an otherwise valid name, and a name wholly outside ASCII.
    for (const QString &name : {QStringLiteral("u\u0131.exit"), QStringLiteral("\u0075\u0130.EXIT"),
                                QStringLiteral("ui.exit\u200B"), QStringLiteral("\u9000\u51FA")}) {
        SCOPED_TRACE(name.toStdString());
        const QString cmd = Cmd(name);
        EXPECT_FALSE(lib.CanHandleCmd(cmd));
        EXPECT_EQ(lib.GetLastError(), QStringLiteral("Invalid command format - ") + cmd);
        // Validation has to agree with recognition, or a name that is not claimed could still pass
        // by this way. The result pointer may be null.
        EXPECT_FALSE(lib.ValidateCmd(cmd, nullptr));
    }
}

TEST_F(CmdLibFrame, GroupWithoutUsableOptionEnablesNothing)
{
    // The first option has a name but no value, the second a value but no name. Neither counts, so
    // the group is treated as if it configured nothing and "ui.exit" keeps its start flag false.
    WriteConfig(QStringLiteral("<section id='uilib'><group id='ui.exit'><option name='caption' value=''/>"
                               "<option name='' value='x'/></group></section>"));
    FrameLib lib(QStringLiteral("uilib"));
    Configure(lib);
    ASSERT_TRUE(lib.Initialize());
    EXPECT_FALSE(lib.CanHandleCmd(Cmd(QStringLiteral("ui.exit"))));
    EXPECT_TRUE(lib.CanHandleCmd(Cmd(QStringLiteral("ui.changepsw"))));
}

TEST_F(CmdLibFrame, ConfigurationWithoutTheSectionOrWithoutFile)
{
    WriteConfig(QStringLiteral("<section id='other'/>"));
    FrameLib lib(QStringLiteral("uilib"));
    Configure(lib);
    {
        // The block ends the recorder right after the checks on its lines, so the previous handler
        // is back for the rest of the test.
        WarningRecorder warnings;
        EXPECT_TRUE(lib.Initialize());
        // Not an error, but not silent either: the commands that need configuring stay off.
        ASSERT_EQ(warnings.lines().size(), 1);
        EXPECT_TRUE(warnings.lines()[0].contains(ConfigFile())) << warnings.lines()[0].toStdString();
        EXPECT_TRUE(warnings.lines()[0].contains(QStringLiteral("uilib"))) << warnings.lines()[0].toStdString();
    }
    EXPECT_FALSE(lib.CanHandleCmd(Cmd(QStringLiteral("ui.logoff"))));
    EXPECT_TRUE(lib.CanHandleCmd(Cmd(QStringLiteral("ui.changepsw"))));
    FrameLib unconfigured(QStringLiteral("uilib"));
    // With the folder but no "cfgfile" Initialize fails and records an error, whereas the file
    // without the library's section above gave success and one warning.
    unconfigured.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
    EXPECT_FALSE(unconfigured.Initialize());
    EXPECT_FALSE(unconfigured.GetLastError().isEmpty());
}

// A section that is there, even an empty one, says what the firm wants: nothing to warn about.
TEST_F(CmdLibFrame, ConfigurationWithTheSectionLogsNothing)
{
    for (const QString &section : {QStringLiteral("<section id='uilib'/>"),
                                   QStringLiteral("<section id='other'/><section id='uilib'>"
                                                  "<group id='ui.exit'><option name='caption' value='退出'/></group>"
                                                  "</section>")}) {
        SCOPED_TRACE(section.toStdString());
        WriteConfig(section);
        FrameLib lib(QStringLiteral("uilib"));
        Configure(lib);
        // Made anew in each round, so a warning from the first section cannot be counted against
        // the second.
        WarningRecorder warnings;
        EXPECT_TRUE(lib.Initialize()) << lib.GetLastError().toStdString();
        EXPECT_EQ(warnings.lines(), QStringList());
    }
}

TEST_F(CmdLibFrame, OptionsAreTrimmedAndReplacedByName)
{
    WriteConfig(QStringLiteral("<section id='uilib'/>"));
    FrameLib lib(QStringLiteral("uilib"));
    lib.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
    lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("wrong.cfg"));
    // The name differs from the one before only in letter case, so it has to replace that value,
    // and the blanks around the file name have to go. Only "cmd.cfg" was written to the folder.
    lib.SetOption(QStringLiteral("CFGFILE"), QStringLiteral("  cmd.cfg  "));
    EXPECT_TRUE(lib.Initialize()) << lib.GetLastError().toStdString();
}

TEST_F(CmdLibFrame, CommandWithoutNameIsRefusedWithAnEscapedErrorRow)
{
    // Neither configured nor initialised: refusing a command without a name needs no
    // configuration.
    FrameLib lib(QStringLiteral("uilib"));
    EXPECT_FALSE(lib.CanHandleCmd(QStringLiteral("<cmd a='&lt;&amp;&gt;'/>")));
    // The message carries the command XML as it was passed in, with its entities untouched.
    EXPECT_EQ(lib.GetLastError(), QStringLiteral("Invalid command format - <cmd a='&lt;&amp;&gt;'/>"));
    QString result;
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd a='x'/>"), result, nullptr), RCR_RESULT_ERROR);
    // Here the command XML sits inside a single-quoted attribute, so its angle brackets and
    // apostrophes are escaped. GetLastError below gives the same message without escaping.
    EXPECT_EQ(result, QStringLiteral("<row id='error'><col name='errno' value='-1'/><col name='errmsg' "
                                     "value='系统不支持该命令：&lt;cmd a=&apos;x&apos;/&gt;'/></row>"));
    EXPECT_EQ(lib.GetLastError(), QStringLiteral("系统不支持该命令：<cmd a='x'/>"));
    // An empty name: no row has it, and the information is the whole section.
    EXPECT_FALSE(lib.CanHandleCmd(QStringLiteral("<cmd name=''/>")));
    QString info;
    // Succeeds although this library has read no configuration; only the return value is checked,
    // not the text.
    EXPECT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name=''/>"), info));
}

// Name, title and description are what the library gave; the module information escapes them.
TEST(CmdLibFrameIdentity, ModuleInformationFromWhatTheLibraryGives)
{
    FrameLib lib(QStringLiteral("uilib"), QStringLiteral("A&B's <lib>"));
    QString info;
    ASSERT_TRUE(lib.GetModuleInfo(info));
    // The whole text is compared, so the order of the entries and the single quotes count too.
    // Name, title and description repeat the product name, while guid and object come from the
    // overrides in FrameLib.
    EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='{0C6A3E52-91D4-4B7F-8E20-5A1D3C7B9F16}'/>"
                                   "<info name='name' value='A&amp;B&apos;s &lt;lib&gt;'/>"
                                   "<info name='title' value='A&amp;B&apos;s &lt;lib&gt;'/>"
                                   "<info name='object' value='FrameLib'/>"
                                   "<info name='desc' value='A&amp;B&apos;s &lt;lib&gt;'/></moduleinfo>"));
    EXPECT_EQ(lib.ModuleType(), PELK_MODULETYPE_EXTTYPE1);
    // The last part is padded with zeros to four digits: a major of 2, a minor of 1 and a patch of
    // 7 would read "2.1.0007".
    EXPECT_EQ(lib.ModuleVersion(), QStringLiteral("%1.%2.%3").arg(PELK_VERSION_MAJOR).arg(PELK_VERSION_MINOR)
                                       .arg(PELK_VERSION_PATCH, 4, 10, QChar(u'0')));
}

// An engine library made from the frame, created by class name as the host creates it, configured,
// initialised and running its commands through the text contract.
TEST_F(CmdLibFrame, EngineLibraryCreatedByClassName)
{
    WriteConfig(QStringLiteral("<section id='testlib'><group id='test.fail'><option name='caption' value='失败'/>"
                               "</group></section>"));
    // Declared before the object it creates, so that it is destroyed after it: locals go in
    // reverse order.
    pelk::ComponentFactory factory;
    QString error;
    std::unique_ptr<QObject> object(factory.Create(QStringLiteral("CmdLibTestLib.TestEngineLib"), &error));
    ASSERT_NE(object, nullptr) << error.toStdString();
    // These pointers are views of the one object, which the unique_ptr goes on owning; they must
    // not be deleted. The casts work because the frame lists the interfaces in Q_INTERFACES.
    auto *module = qobject_cast<IPelkModule *>(object.get());
    auto *dbModule = qobject_cast<IPelkDbModule *>(object.get());
    auto *lib = qobject_cast<IPelkCmdHandlerLib *>(object.get());
    ASSERT_NE(module, nullptr);
    ASSERT_NE(dbModule, nullptr);
    ASSERT_NE(lib, nullptr);
    EXPECT_NE(qobject_cast<IPcuCommandTableLib *>(object.get()), nullptr);
    EXPECT_EQ(module->ModuleType(), PELK_MODULETYPE_CMDHANDLERLIB);
    EXPECT_EQ(module->ModuleName(), QStringLiteral("测试引擎"));
    EXPECT_EQ(module->ModuleObject(), QStringLiteral("CmdLibTestLib.TestEngineLib"));
    QString list;
    ASSERT_TRUE(dbModule->GetLookupDataList(list));
    EXPECT_EQ(list, QStringLiteral("<list><item name='s_s_case_type'/></list>"));

    // The blanks are there to be trimmed: the echo row further down expects the greeting without
    // them.
    module->SetOption(QStringLiteral("greeting"), QStringLiteral(" 你好 "));
    module->SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
    module->SetOption(QStringLiteral("cfgfile"), QStringLiteral("cmd.cfg"));
    // "test.fail" has the start flag false, so it is refused until Initialize has found its group
    // in the file.
    EXPECT_FALSE(lib->CanHandleCmd(Cmd(QStringLiteral("test.fail"))));
    ASSERT_TRUE(lib->Initialize()) << lib->GetLastError().toStdString();
    EXPECT_TRUE(lib->CanHandleCmd(Cmd(QStringLiteral("Test.Fail"))));

    QString key;
    ASSERT_TRUE(lib->GenerateCmdString(Cmd(QStringLiteral("Test.Echo")), key));
    // Shows that the text member ends in the library's own GenerateCommandKey, which gives the
    // lower-case name, and not in the frame's, which would give the command XML.
    EXPECT_EQ(key, QStringLiteral("test.echo"));
    QString result;
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("TEST.ECHO"), {QStringLiteral("text=a<b")}), result, nullptr),
              RCR_RESULT_SUCCESS);
    // The value "a<b" is escaped in the command XML, read back plain by the handler, and escaped
    // once more when the row is saved. A double escape would show as "&amp;lt;".
    EXPECT_EQ(result, QStringLiteral("<row><col name=\"text\" value=\"a&lt;b\"/>"
                                     "<col name=\"greeting\" value=\"你好\"/></row>"));
    // A handler's error keeps its number; the row escapes the description.
    EXPECT_EQ(lib->HandleCmd(Cmd(QStringLiteral("test.fail"), {QStringLiteral("why=it's <bad> & \"worse\"")}), result,
                             nullptr),
              RCR_RESULT_ERROR);
    EXPECT_EQ(result, QStringLiteral("<row id='error'><col name='errno' value='5'/><col name='errmsg' "
                                     "value='it&apos;s &lt;bad&gt; &amp; &quot;worse&quot;'/></row>"));
    // The number is appended to the description here, while the row keeps the two apart. The
    // refusal with errno -1 in the test of the nameless command shows no such suffix.
    EXPECT_EQ(lib->GetLastError(), QStringLiteral("it's <bad> & \"worse\"(ERR#: 5)"));
}

namespace {

// The handler shape, as an engine library's handlers reach it.
class HandlerShape : public clsBuiltInCmdHandlerLib
{
public:
    using clsBuiltInCmdHandlerLib::CheckMember;
    using clsBuiltInCmdHandlerLib::DialogResult;
    using clsBuiltInCmdHandlerLib::OptionRowXml;
};

// A data class whose member failed, with or without its own error.
struct FailedMember
{
    QString error;
    void RaiseLastError() const
    {
        // Returning quietly for an empty text is what sends CheckMember on to its own message. The
        // 7 differs from the -1 of that message, so the test can tell which of the two was thrown.
        if (!error.isEmpty())
            throw pelk::Error(7, error);
    }
};

} // namespace

TEST(CmdLibHandlerShape, FindOptionsSplitAtTheDataExtraValueExactly)
{
    struct Case
    {
        const char *name;
        // The inner XML of the row to split. The two members after it are the complete rows
        // expected, or the empty text for a list without items.
        const char *options;
        const char *windowOptions;
        const char *condition;
    };
    // In the second case an item named "data" still counts as a window option because its extra
    // value is "Data": neither the name nor a near match decides, only the exact extra value.
    const Case cases[] = {
        {"both", "<col name='oktext' value='加入卷宗'/><col name='data' value='李*' extra='data'/>"
                 "<col name='field' value='id' extra='data'/>",
         "<row><col name=\"oktext\" value=\"加入卷宗\"/></row>",
         "<row><col name=\"data\" value=\"李*\" extra=\"data\"/><col name=\"field\" value=\"id\" extra=\"data\"/></row>"},
        {"letter case counts", "<col name='data' value='1' extra='Data'/>",
         "<row><col name=\"data\" value=\"1\" extra=\"Data\"/></row>", ""},
        {"condition only", "<col name='data' value='x' type='data' extra='data'/>", "",
         "<row><col name=\"data\" value=\"x\" type=\"data\" extra=\"data\"/></row>"},
        {"nothing", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems items;
        // The root's attributes stay behind: neither row carries them.
        ASSERT_TRUE(items.Parse(QStringLiteral("<row name='case.finditems'>%1</row>").arg(QString::fromUtf8(c.options))));
        // Both outputs start with a text, so the cases that expect an empty one prove that
        // SplitFindOptions overwrites them rather than leaving them alone.
        QString windowOptions = QStringLiteral("stale");
        QString condition = QStringLiteral("stale");
        clsBuiltInCmdHandlerLib::SplitFindOptions(items, windowOptions, condition);
        EXPECT_EQ(windowOptions, QString::fromUtf8(c.windowOptions));
        EXPECT_EQ(condition, QString::fromUtf8(c.condition));
    }
}

TEST(CmdLibHandlerShape, OptionsRowResultRuleAndFailedMembers)
{
    PcuGeneralItems options;
    ASSERT_TRUE(options.Parse(QStringLiteral("<cmd name='case.newref' from='case'><option name='case_guid' value='{A}'/>"
                                             "<option name='n' value='&lt;&amp;&gt;' type='t' extra='e'/></cmd>"),
                              false, {}));
    // The members are static and called on the class; no HandlerShape is ever made. Unlike
    // SplitFindOptions, this row keeps the root's attributes, and each "option" element of the
    // command becomes a "col".
    EXPECT_EQ(HandlerShape::OptionRowXml(options),
              QStringLiteral("<row name=\"case.newref\" from=\"case\"><col name=\"case_guid\" value=\"{A}\"/>"
                             "<col name=\"n\" value=\"&lt;&amp;&gt;\" type=\"t\" extra=\"e\"/></row>"));
    EXPECT_EQ(HandlerShape::DialogResult(QString()), RCR_RESULT_USERCANCELED);
    // Only emptiness decides: a row without any content still counts as confirmed.
    EXPECT_EQ(HandlerShape::DialogResult(QStringLiteral("<row/>")), RCR_RESULT_SUCCESS);

    FailedMember quiet;
    // A true answer returns before the object is asked for its error.
    EXPECT_NO_THROW(HandlerShape::CheckMember(true, quiet, QStringLiteral("添加出错。")));
    try {
        HandlerShape::CheckMember(false, quiet, QStringLiteral("添加出错。"));
        // Reached only when CheckMember returns. Without this line a missing throw would skip the
        // catch block and the test would pass.
        ADD_FAILURE() << "a false answer passed";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), QStringLiteral("添加出错。"));
    }
    FailedMember told{QStringLiteral("连接中断。")};
    try {
        HandlerShape::CheckMember(false, told, QStringLiteral("添加出错。"));
        ADD_FAILURE() << "a false answer passed";
    } catch (const pelk::Error &e) {
        // The object's own error is raised first and leaves CheckMember, so the fallback text
        // passed in is not used.
        EXPECT_EQ(e.number(), 7);
        EXPECT_EQ(e.description(), QStringLiteral("连接中断。"));
    }
}
