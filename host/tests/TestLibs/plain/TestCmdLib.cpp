// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCmdLib.h"

#include "TestContainerForm.h"

#include "IPelkCmdProcess.h"
#include "IPelkHost.h"

#include <QtWidgets/QWidget>

namespace {

// Answers commands as two sets of options direct: the module's, gathered by SetOption in m_options
// and looked up at each call, and those in the command XML, read afresh by HandleCmd. Every entry
// point that needs the command's name parses the XML itself, so nothing is carried from
// CanHandleCmd or GenerateCmdString to HandleCmd. The traces are dynamic properties on the object,
// which a test can read without knowing this class. A name counts as found only when the XML
// parses and its root has the tag "name".
bool commandName(const QString &sCmdXml, QString &name)
{
    PcuGeneralItems command;
    return command.Parse(sCmdXml) && command.GetRootTag(QStringLiteral("name"), &name) > 0;
}

// property() returns a copy, so the list has to be written back. An unset property reads as an
// empty list, and the first entry creates it.
void appendProperty(QObject *object, const char *name, const QString &entry)
{
    QStringList list = object->property(name).toStringList();
    list.append(entry);
    object->setProperty(name, list);
}

// An unset property reads as 0, so the first call stores 1.
void countProperty(QObject *object, const char *name)
{
    object->setProperty(name, object->property(name).toInt() + 1);
}

} // namespace

TestCmdLib::TestCmdLib(QObject *parent)
    : TestCmdLibBase(QStringLiteral("{TEST-CMD-LIB}"), QStringLiteral("TestCmdLib"), parent)
{
}

TestCmdLib::~TestCmdLib() = default;

QString TestCmdLib::Option(const QString &name) const
{
    return m_options.GetItemValueByName(name);
}

bool TestCmdLib::GetModuleInfo(QString &sXmlInfo)
{
    sXmlInfo = QStringLiteral("<moduleinfo><info name='guid' value='") + ModuleGUID() +
               QStringLiteral("'/><info name='name' value='") + ModuleName() +
               QStringLiteral("'/><info name='object' value='") + ModuleObject() + QStringLiteral("'/></moduleinfo>");
    return true;
}

QString TestCmdLib::ModuleName() const
{
    return TestModule::ModuleName();
}

QString TestCmdLib::ModuleGUID() const
{
    // The option is looked up on every call, so the reported id changes as soon as SetOption
    // supplies a non-empty "guid".
    const QString guid = Option(QStringLiteral("guid"));
    return guid.isEmpty() ? TestModule::ModuleGUID() : guid;
}

QString TestCmdLib::ModuleTitle() const
{
    return ModuleName();
}

QString TestCmdLib::ModuleVersion() const
{
    return QStringLiteral("1.0.0000");
}

void TestCmdLib::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    TestModule::SetOption(sOptionName, sOptionValue);
    m_options.SetItemValueByNameAdd(sOptionName, sOptionValue);
    // The log gets an entry per call, such as "initfail=1", so setting the same option twice shows
    // up twice.
    appendProperty(this, "options", sOptionName + u'=' + sOptionValue);
}

void TestCmdLib::SetHostObject(IPelkHost *cHObj)
{
    TestModule::SetHostObject(cHObj);
    setProperty("hostSet", cHObj != nullptr);
}

bool TestCmdLib::Initialize()
{
    m_err.Clear();
    // Counted before the failure check, so refused starts are included.
    countProperty(this, "initCount");
    if (Option(QStringLiteral("initfail")) == u"1") {
        m_err.SetError2(-1, QStringLiteral("TestCmdLib cannot start: ") + ModuleName());
        return false;
    }
    return true;
}

bool TestCmdLib::GetCmdInfo(const QString &sCmdXml, QString &sInfoXml)
{
    m_err.Clear();
    QString name;
    if (!commandName(sCmdXml, name)) {
        m_err.SetError2(-1, QStringLiteral("Invalid command format - ") + sCmdXml);
        return false;
    }
    sInfoXml = QStringLiteral("<group><option name='caption' value='") + name + QStringLiteral("'/></group>");
    return true;
}

bool TestCmdLib::CanHandleCmd(const QString &sCmdXml)
{
    QString name;
    if (!commandName(sCmdXml, name))
        return false;
    // An unset or empty "commands" claims nothing. Entries are compared whole and aren't trimmed:
    // "a, b" claims "a" and " b".
    const QStringList commands = Option(QStringLiteral("commands")).split(u',', Qt::SkipEmptyParts);
    return commands.contains(name, Qt::CaseInsensitive);
}

bool TestCmdLib::GenerateCmdString(const QString &sCmdXml, QString &sCmdString)
{
    m_err.Clear();
    // The key starts as the command XML, so it is filled even when "keyfail" makes the call fail.
    // That option is checked first and wins over "keymode".
    sCmdString = sCmdXml;
    if (Option(QStringLiteral("keyfail")) == u"1") {
        m_err.SetError2(-1, QStringLiteral("No key for ") + sCmdXml);
        return false;
    }
    if (Option(QStringLiteral("keymode")) == u"name") {
        PcuGeneralItems command;
        QString name;
        command.Parse(sCmdXml);
        command.GetRootTag(QStringLiteral("name"), &name);
        // Name "Case.Edit" with key "AB" gives "case.edit-ab"; commands that differ only in case
        // or in other options share one key.
        sCmdString = name.toLower() + u'-' + command.GetItemValueByName(QStringLiteral("key")).toLower();
    }
    return true;
}

ENUM_CMD_RESULT TestCmdLib::HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                      QWidget *ParentForm)
{
    sResultXml.clear();
    // The traces are written before validation, so a rejected command is counted and remembered
    // too.
    countProperty(this, "handleCount");
    setProperty("lastCmd", sCmdXml);
    setProperty("lastParent", QVariant::fromValue<QObject *>(ParentForm));
    if (!ValidateCmd(sCmdXml))
        return RCR_RESULT_ERROR;
    PcuGeneralItems command;
    command.Parse(sCmdXml);
    const auto option = [&command](const char *name) {
        return command.GetItemValueByName(QString::fromLatin1(name));
    };
    // A missing or non-numeric "result" gives 0.
    const qint32 result = option("result").isEmpty() ? 0 : option("result").toInt();

    // If the host routes the nested command back to this object, "lastCmd" and "handleCount" then
    // reflect that one as well. The outer options survive because they sit in a local.
    if (!option("nested").isEmpty() && m_host) {
        setProperty("nestedResult", m_host->RunCmd(option("nested")));
        setProperty("nestedError", m_host->GetLastError());
    }
    if (option("container") == u"1") {
        // Created without a parent; the form deletes itself on closing, and "lastContainer" is a
        // plain pointer that doesn't notice.
        auto *container = new TestContainerForm;
        cHandleProcess->SetContainerForm(container);
        setProperty("lastContainer", QVariant::fromValue<QObject *>(container));
    }
    if (option("keep") == u"1") {
        cHandleProcess->SetAllowedMode(HM_MDI_MODE);
        cHandleProcess->SetKeepProcess(true);
    }
    switch (result) {
    case RCR_RESULT_ERROR:
        m_err.SetError2(-1, option("error"));
        sResultXml = QStringLiteral("<row id='error'/>");
        break;
    case RCR_RESULT_FORWARD:
        sResultXml = option("forward") == u"SELF" ? sCmdXml : option("forward");
        break;
    default:
        sResultXml = QStringLiteral("<result of='") + option("tag") + QStringLiteral("'/>");
        break;
    }
    // Numbers without a case of their own also reach the caller unchanged, with the default result
    // text.
    return ENUM_CMD_RESULT(result);
}
