// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsBuiltInCmdHandlerLib.h"

#include "PcuCommand.h"
#include "PcuCommandRefusal.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "ThisUtils.h"
#include "XmlUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QIcon>

#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcCmdLib, "pelk.cmdlib")

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

} // namespace

clsBuiltInCmdHandlerLib::clsBuiltInCmdHandlerLib(const QString &sSection, const QString &sProductName,
                                                 PelkModuleTypeEnum nModuleType)
    : m_section(sSection)
    , m_productName(sProductName)
    , m_moduleType(nModuleType)
{
    m_err.SetDefaultErrorInfo(m_productName);
}

clsBuiltInCmdHandlerLib::clsBuiltInCmdHandlerLib(const QString &sSection, const EngineIdentity &cIdentity)
    : m_section(sSection)
    , m_productName(cIdentity.productName)
    , m_moduleType(PELK_MODULETYPE_EXTTYPE1)
    , m_identity(cIdentity)
{
    setObjectName(cIdentity.className);
    m_err.SetDefaultErrorInfo(m_productName, cIdentity.className);
}

clsBuiltInCmdHandlerLib::~clsBuiltInCmdHandlerLib() = default;

void clsBuiltInCmdHandlerLib::RaiseLastError()
{
    m_err.Raise();
}

QString clsBuiltInCmdHandlerLib::GetLastError()
{
    return m_err.GetErrorMsg();
}

bool clsBuiltInCmdHandlerLib::GetModuleInfo(QString &sXmlInfo)
{
    const auto info = [](const QString &name, const QString &value) -> QString {
        return QStringLiteral("<info name='") + name + QStringLiteral("' value='") +
               XmlUtils::EscapeXml(value) + QStringLiteral("'/>");
    };
    sXmlInfo = QStringLiteral("<moduleinfo>") + info(QStringLiteral("guid"), ModuleGUID()) +
               info(QStringLiteral("name"), ModuleName()) + info(QStringLiteral("title"), ModuleTitle()) +
               info(QStringLiteral("object"), ModuleObject()) + info(QStringLiteral("desc"), ModuleDesc()) +
               QStringLiteral("</moduleinfo>");
    return true;
}

QString clsBuiltInCmdHandlerLib::ModuleName() const
{
    return m_productName;
}

QString clsBuiltInCmdHandlerLib::ModuleTitle() const
{
    return m_productName;
}

QString clsBuiltInCmdHandlerLib::ModuleDesc() const
{
    return m_productName;
}

QString clsBuiltInCmdHandlerLib::ModuleObject() const
{
    if (m_identity.deliverable.isEmpty())
        return {};
    return m_identity.deliverable + u'.' + m_identity.className;
}

QIcon clsBuiltInCmdHandlerLib::ModuleIcon16() const
{
    return {};
}

QIcon clsBuiltInCmdHandlerLib::ModuleIcon32() const
{
    return {};
}

PelkModuleTypeEnum clsBuiltInCmdHandlerLib::ModuleType() const
{
    return m_moduleType;
}

QString clsBuiltInCmdHandlerLib::ModuleVersion() const
{
    return ThisUtils::GetAppVersion();
}

void clsBuiltInCmdHandlerLib::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    m_options.SetItemValueByNameAdd(sOptionName, sOptionValue.trimmed());
}

void clsBuiltInCmdHandlerLib::SetHostObject(IPelkHost *cHObj)
{
    m_host = cHObj;
    m_dataListener = nullptr;
    if (cHObj && m_identity.dataChangeId >= 0)
        m_dataListener = cHObj->GetDataChangeListener(DataChangeIDEnum(m_identity.dataChangeId));
}

DataChangeListener *clsBuiltInCmdHandlerLib::DataListener() const
{
    return qobject_cast<DataChangeListener *>(m_dataListener.data());
}

bool clsBuiltInCmdHandlerLib::GenerateCommandKey(const PcuCommand &cCommand, QString &sKey)
{
    sKey = cCommand.Text();
    return true;
}

void clsBuiltInCmdHandlerLib::CommandParameters(const PcuCommand &cCommand, PcuGeneralItems &cParams)
{
    cParams.Reset();
    const PcuGeneralItems &options = cCommand.Options();
    for (qint32 i = 1; i <= options.RootTagCount(); ++i) {
        if (const PcuGeneralItemPtr tag = options.RootTagItem(i))
            cParams.SetRootTagItem(*tag);
    }
    // The parse trimmed every field already; an option without a name is nobody's option.
    for (const PcuGeneralItemPtr &item : options) {
        if (!item->Name().isEmpty())
            cParams.AddItem(*item);
    }
}

void clsBuiltInCmdHandlerLib::RaiseCmdError(const QString &sMsg)
{
    throw internalError(sMsg);
}

ENUM_CMD_RESULT clsBuiltInCmdHandlerLib::DialogResult(const QString &sResultXml)
{
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

QString clsBuiltInCmdHandlerLib::OptionRowXml(const PcuGeneralItems &cCmdOptions)
{
    QString xml;
    QString reason;
    if (!cCmdOptions.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &reason))
        RaiseCmdError(reason);
    return xml;
}

void clsBuiltInCmdHandlerLib::SplitFindOptions(const PcuGeneralItems &cCmdOptions, QString &sOptionXml,
                                               QString &sConditionXml)
{
    // Condition items carry the extra value "data", written exactly so; the lists keep no root tags.
    PcuGeneralItems options;
    PcuGeneralItems condition;
    for (const PcuGeneralItemPtr &item : cCmdOptions) {
        if (item->ExtraValue() == u"data")
            condition.AddItem(*item);
        else
            options.AddItem(*item);
    }
    sOptionXml = options.Count() > 0 ? OptionRowXml(options) : QString();
    sConditionXml = condition.Count() > 0 ? OptionRowXml(condition) : QString();
}

bool clsBuiltInCmdHandlerLib::SetLookupDataMgr(QObject *cLDataMgr)
{
    m_lookupDataMgr = cLDataMgr;
    return true;
}

bool clsBuiltInCmdHandlerLib::SetDataAccessEngine(QObject *cDAEObj)
{
    m_dataAccess = cDAEObj;
    return true;
}

QString clsBuiltInCmdHandlerLib::ModuleOption(const QString &sName, const QString &sDefault) const
{
    return m_options.GetItemValueByName(sName, sDefault);
}

QString clsBuiltInCmdHandlerLib::prvGetCmdInfo(const QString &sCmdName)
{
    QString info;
    if (sCmdName.isEmpty()) {
        if (!m_cmdCfg.SaveOptionToXml(info, m_section))
            m_cmdCfg.RaiseLastError();
        return info;
    }
    const PcuGeneralItemsPtr group = m_cmdCfg.GetGroupOptions(m_section, sCmdName);
    if (group && group->Count() > 0) {
        QString message;
        if (!group->Save(info, QStringLiteral("group"), QStringLiteral("option"), &message))
            throw internalError(message);
    }
    return info;
}

void clsBuiltInCmdHandlerLib::prvRecordUnsupported(const QString &sCmdXml)
{
    m_err.SetError2(pelk::ErrorNumber::Internal, PcuCommandRefusal::UnsupportedText(sCmdXml));
}

bool clsBuiltInCmdHandlerLib::Initialize()
{
    return pelk::guard(m_err, false, [&] {
        // No separator is put between the two: the folder option ends with one.
        const QString file = ModuleOption(QStringLiteral("@folder_config")) + ModuleOption(QStringLiteral("cfgfile"));
        m_cmdCfg.Reset();
        if (!m_cmdCfg.LoadOption(file, m_section))
            m_cmdCfg.RaiseLastError();
        // No error, but every command that needs configuring stays off: whoever wonders where the
        // commands went finds the reason in the log. Any section will do: the tree holds at most
        // the one it was asked to load.
        if (!m_cmdCfg.HoldsSection())
            qCWarning(lcCmdLib).noquote() << "command configuration file" << file << "has no section" << m_section
                                          << "- its commands that need configuring stay disabled";
        // A command is on when its group holds options; the section as a whole (an empty group) is
        // written out once, not once per command that names it, and the groups are asked in one pass.
        QStringList groups;
        for (const PcuCommandTable::Row &row : m_cmdTable) {
            if (!row.group.isEmpty())
                groups.append(row.group);
        }
        const QList<bool> groupsHeld = m_cmdCfg.GroupsHoldOptions(m_section, groups);
        qsizetype nextGroup = 0;
        std::optional<bool> sectionHeld;
        for (const PcuCommandTable::Row &row : m_cmdTable) {
            bool held = false;
            if (row.group.isEmpty()) {
                if (!sectionHeld)
                    sectionHeld = !prvGetCmdInfo({}).isEmpty();
                held = *sectionHeld;
            } else {
                held = groupsHeld.at(nextGroup++);
            }
            if (held)
                m_cmdTable.Enable(row.name);
        }
        return true;
    });
}

const PcuCommandTable &clsBuiltInCmdHandlerLib::CommandTable() const
{
    return m_cmdTable;
}

bool clsBuiltInCmdHandlerLib::CanHandleCmd(const QString &sCmdXml)
{
    return CanHandleCommand(PcuCommand::Parse(sCmdXml));
}

bool clsBuiltInCmdHandlerLib::CanHandleCommand(const PcuCommand &cCommand)
{
    m_err.Clear();
    // A command is named by the one name rule: anything else names no command of any library. An
    // empty name names none either, but asks for the whole section's information.
    if (!cCommand.IsValid()) {
        m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Invalid command format - ") + cCommand.Text());
        return false;
    }
    return m_cmdTable.IsEnabled(cCommand);
}

bool clsBuiltInCmdHandlerLib::GetCmdInfo(const QString &sCmdXml, QString &sInfoXml)
{
    sInfoXml.clear();
    // Set only once the information was read, so a failure leaves it empty.
    return pelk::guard(m_err, false, [&] {
        const PcuCommand command = PcuCommand::Parse(sCmdXml);
        if (!command.IsValid())
            throw internalError(QStringLiteral("Invalid command format - ") + sCmdXml);
        // Looked up as written: the configuration compares group ids with regard to case.
        sInfoXml = prvGetCmdInfo(command.Name());
        return true;
    });
}

bool clsBuiltInCmdHandlerLib::ValidateCmd(const QString &sCmdXml, QVariant *)
{
    return prvValidateCommand(PcuCommand::Parse(sCmdXml));
}

bool clsBuiltInCmdHandlerLib::prvValidateCommand(const PcuCommand &cCommand)
{
    m_err.Clear();
    if (!CanHandleCommand(cCommand)) {
        prvRecordUnsupported(cCommand.Text());
        return false;
    }
    return true;
}

bool clsBuiltInCmdHandlerLib::GenerateCmdString(const QString &sCmdXml, QString &sCmdString)
{
    return GenerateCommandKey(PcuCommand::Parse(sCmdXml), sCmdString);
}

ENUM_CMD_RESULT clsBuiltInCmdHandlerLib::HandleCmd(const QString &sCmdXml, QString &sResultXml,
                                                   IPelkCmdProcess *cHandleProcess, QWidget *ParentForm)
{
    return HandleCommand(PcuCommand::Parse(sCmdXml), sResultXml, cHandleProcess, ParentForm);
}

ENUM_CMD_RESULT clsBuiltInCmdHandlerLib::HandleCommand(const PcuCommand &cCommand, QString &sResultXml,
                                                       IPelkCmdProcess *cHandleProcess, QWidget *ParentForm)
{
    sResultXml.clear();
    ENUM_CMD_RESULT result = RCR_RESULT_ERROR;
    if (prvValidateCommand(cCommand))
        result = prvHandleCommand(cCommand, sResultXml, cHandleProcess, ParentForm);
    if (result == RCR_RESULT_ERROR) {
        sResultXml = QStringLiteral("<row id='error'><col name='errno' value='") +
                     pelk::conv::numberText(qint64(m_err.Number())) +
                     QStringLiteral("'/><col name='errmsg' value='") +
                     XmlUtils::EscapeXml(m_err.Description()) + QStringLiteral("'/></row>");
    }
    return result;
}

ENUM_CMD_RESULT clsBuiltInCmdHandlerLib::prvHandleCommand(const PcuCommand &cCommand, QString &sResultXml,
                                                          IPelkCmdProcess *cHandleProcess, QWidget *ParentForm)
{
    m_err.Clear();
    sResultXml.clear();
    const PcuCommandTable::Row *row = m_cmdTable.Find(cCommand);
    if (!row || !row->handler) {
        prvRecordUnsupported(cCommand.Text());
        return RCR_RESULT_ERROR;
    }
    return pelk::guard(m_err, RCR_RESULT_ERROR,
                       [&] { return row->handler(cCommand, sResultXml, cHandleProcess, ParentForm); });
}
