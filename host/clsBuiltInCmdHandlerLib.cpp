// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsBuiltInCmdHandlerLib.h"

#include "HostErrors.h"
#include "HostThisUtils.h"
#include "HostXmlUtils.h"
#include "mduPELK.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkName.h"

#include <QtGui/QIcon>

using phost::internalError;

clsBuiltInCmdHandlerLib::clsBuiltInCmdHandlerLib(const QString &sSection, std::span<const CommandRow> cCommands)
    : m_section(sSection)
{
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
    for (const CommandRow &row : cCommands)
        m_cCmdTable.Add(QString::fromUtf16(row.name), QString::fromUtf16(row.flag));
}

clsBuiltInCmdHandlerLib::~clsBuiltInCmdHandlerLib() = default;

void clsBuiltInCmdHandlerLib::RaiseLastError()
{
    m_cErr.Raise();
}

QString clsBuiltInCmdHandlerLib::GetLastError()
{
    return m_cErr.GetErrorMsg();
}

bool clsBuiltInCmdHandlerLib::GetModuleInfo(QString &sXmlInfo)
{
    const auto info = [](const QString &name, const QString &value) -> QString {
        return QStringLiteral("<info name='") + name + QStringLiteral("' value='") +
               phost::XmlUtils::EscapeXml(value) + QStringLiteral("'/>");
    };
    sXmlInfo = QStringLiteral("<moduleinfo>") + info(QStringLiteral("guid"), ModuleGUID()) +
               info(QStringLiteral("name"), ModuleName()) + info(QStringLiteral("title"), ModuleTitle()) +
               info(QStringLiteral("object"), ModuleObject()) + info(QStringLiteral("desc"), ModuleDesc()) +
               QStringLiteral("</moduleinfo>");
    return true;
}

QString clsBuiltInCmdHandlerLib::ModuleName() const
{
    return phost::mduPELK::GetProductName();
}

QString clsBuiltInCmdHandlerLib::ModuleTitle() const
{
    return phost::mduPELK::GetProductName();
}

QString clsBuiltInCmdHandlerLib::ModuleDesc() const
{
    return phost::mduPELK::GetProductName();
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
    return PELK_MODULETYPE_EXTTYPE1;
}

QString clsBuiltInCmdHandlerLib::ModuleVersion() const
{
    return phost::ThisUtils::GetAppVersion();
}

void clsBuiltInCmdHandlerLib::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    m_cOptions.SetItemValueByNameAdd(sOptionName, sOptionValue.trimmed());
}

void clsBuiltInCmdHandlerLib::SetHostObject(IPelkHost *cHObj)
{
    m_cHost = cHObj;
}

bool clsBuiltInCmdHandlerLib::SetLookupDataMgr(QObject *cLDataMgr)
{
    m_cLookupDataMgr = cLDataMgr;
    return true;
}

bool clsBuiltInCmdHandlerLib::SetDataAccessEngine(QObject *cDAEObj)
{
    m_cDAE = cDAEObj;
    return true;
}

QString clsBuiltInCmdHandlerLib::prvGetOption(const QString &sName, const QString &sDefault) const
{
    return m_cOptions.GetItemValueByName(sName, sDefault);
}

bool clsBuiltInCmdHandlerLib::prvGetCmdName(const QString &sCmdXml, QString &sCmdName)
{
    sCmdName.clear();
    PcuGeneralItems command;
    if (!command.Parse(sCmdXml))
        return false;
    // A command is named by the one name rule: anything else names no command of any library. An
    // empty name names none either, but asks for the whole section's information.
    return command.GetRootTag(QStringLiteral("name"), &sCmdName) > 0
           && (sCmdName.isEmpty() || pelk::name::isValid(sCmdName));
}

QString clsBuiltInCmdHandlerLib::prvGetCmdInfo(const QString &sCmdName)
{
    QString info;
    if (sCmdName.isEmpty()) {
        if (!m_cCmdCfg.SaveOptionToXml(info, m_section))
            m_cCmdCfg.RaiseLastError();
        return info;
    }
    const PcuGeneralItemsPtr group = m_cCmdCfg.GetGroupOptions(m_section, sCmdName);
    if (group && group->Count() > 0) {
        QString message;
        if (!group->Save(info, QStringLiteral("group"), QStringLiteral("option"), &message))
            throw internalError(message);
    }
    return info;
}

void clsBuiltInCmdHandlerLib::prvRecordUnsupported(const QString &sCmdXml)
{
    m_cErr.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Command not supported - ") + sCmdXml);
}

bool clsBuiltInCmdHandlerLib::Initialize()
{
    m_cErr.Clear();
    try {
        // No separator is put between the two: the folder option ends with one.
        const QString file = prvGetOption(QStringLiteral("@folder_config")) + prvGetOption(QStringLiteral("cfgfile"));
        m_cCmdCfg.Reset();
        if (!m_cCmdCfg.LoadOption(file, m_section))
            m_cCmdCfg.RaiseLastError();
        for (const PcuGeneralItemPtr &row : m_cCmdTable) {
            if (!prvGetCmdInfo(row->Name()).isEmpty())
                row->SetValue(QStringLiteral("1"));
        }
        return true;
    } catch (...) {
        m_cErr.SetError();
        return false;
    }
}

bool clsBuiltInCmdHandlerLib::CanHandleCmd(const QString &sCmdXml)
{
    m_cErr.Clear();
    QString name;
    if (!prvGetCmdName(sCmdXml, name)) {
        m_cErr.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Invalid command format - ") + sCmdXml);
        return false;
    }
    const PcuGeneralItemPtr row = m_cCmdTable.GetItemByName(name);
    return row && pelk::conv::strToLong(row->Value(), 0) != 0;
}

bool clsBuiltInCmdHandlerLib::GetCmdInfo(const QString &sCmdXml, QString &sInfoXml)
{
    sInfoXml.clear();
    m_cErr.Clear();
    try {
        QString name;
        if (!prvGetCmdName(sCmdXml, name))
            throw internalError(QStringLiteral("Invalid command format - ") + sCmdXml);
        // Looked up as written: the configuration compares group ids with regard to case.
        sInfoXml = prvGetCmdInfo(name);
        return true;
    } catch (...) {
        m_cErr.SetError();
        sInfoXml.clear();
        return false;
    }
}

bool clsBuiltInCmdHandlerLib::ValidateCmd(const QString &sCmdXml, QVariant *)
{
    m_cErr.Clear();
    if (!CanHandleCmd(sCmdXml)) {
        prvRecordUnsupported(sCmdXml);
        return false;
    }
    return true;
}

ENUM_CMD_RESULT clsBuiltInCmdHandlerLib::HandleCmd(const QString &sCmdXml, QString &sResultXml,
                                                   IPelkCmdProcess *cHandleProcess, QWidget *ParentForm)
{
    sResultXml.clear();
    ENUM_CMD_RESULT result = RCR_RESULT_ERROR;
    if (ValidateCmd(sCmdXml))
        result = prvHandleCmd(sCmdXml, sResultXml, cHandleProcess, ParentForm);
    if (result == RCR_RESULT_ERROR) {
        sResultXml = QStringLiteral("<row id='error'><col name='errno' value='") +
                     pelk::conv::numberText(qint64(m_cErr.Number())) +
                     QStringLiteral("'/><col name='errmsg' value='") +
                     phost::XmlUtils::EscapeXml(m_cErr.Description()) + QStringLiteral("'/></row>");
    }
    return result;
}
