// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseDocGeneratorBase.h"

#include "ThisUtils.h"

#include "IPelkHost.h"
#include "PelkDomainEnums.h"

#include "IPdaeDataAccess.h"

#include "PuDocUpdater.h"

#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QFileInfo>

namespace {

const QString kVarSetError = QStringLiteral("生成文档变量出错。");

pelk::Error internalError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

// A name made from data stays a plain name inside its folder.
bool plainName(const QString &sBase)
{
    return !sBase.trimmed().isEmpty() && sBase != u"." && sBase != u".." && !sBase.contains(u'/')
        && !sBase.contains(u'\\');
}

} // namespace

CaseDocGeneratorBase::CaseDocGeneratorBase() = default;
CaseDocGeneratorBase::~CaseDocGeneratorBase() = default;

void CaseDocGeneratorBase::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
    m_vars.SetHostObj(cIHostObj);
}

QString CaseDocGeneratorBase::GetLastError() const
{
    return m_cErrO.GetErrorMsg();
}

void CaseDocGeneratorBase::RaiseLastError() const
{
    m_cErrO.Raise();
}

QString CaseDocGeneratorBase::HostData(const QString &sSpecifier) const
{
    if (!m_cHostObj)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    QString value;
    if (!m_cHostObj->QueryData(sSpecifier, value))
        m_cHostObj->RaiseLastError();
    return value;
}

QString CaseDocGeneratorBase::GetDocFileExtnameByFileType(qint32 nDocFileType)
{
    try {
        QString code;
        if (!m_vars.LookupValue(QStringLiteral("s_s_doc_file_type"), QStringLiteral("_type_"),
                                QString::number(nDocFileType), QStringLiteral("_code_"), code))
            return {};
        return code.trimmed().toLower();
    } catch (...) {
        m_cErrO.SetError();
        return {};
    }
}

QString CaseDocGeneratorBase::GetTempDocFileName(const QString &sTitle, qint32 nDocFileType, const QString &sSecondBase)
{
    try {
        const QString folder = ThisUtils::NormalizeFolderPath(HostData(QStringLiteral("@tempfolder")));
        if (folder.isEmpty())
            throw internalError(QStringLiteral("系统没有设置临时文件夹。"));
        m_cErrO.Clear();
        const QString ext = GetDocFileExtnameByFileType(nDocFileType);
        if (m_cErrO.Number() != 0)
            m_cErrO.Raise();
        const QString underscore = QStringLiteral("_");
        if (!sTitle.trimmed().isEmpty()) {
            const QString base = ThisUtils::ReplaceInvalidFileChars(sTitle, underscore);
            // The editor shows the file's name: a title taken in the folder gets a free variant of it.
            if (plainName(base)) {
                for (qint32 n = 1; n < 1000; ++n) {
                    const QString name = folder + base + (n > 1 ? QStringLiteral("(%1)").arg(n) : QString()) + u'.' + ext;
                    if (!QFileInfo::exists(name))
                        return name;
                }
            }
        }
        QString base = ThisUtils::ReplaceInvalidFileChars(sSecondBase, underscore);
        if (!plainName(base))
            base = ThisUtils::GenerateGUID();
        return folder + base + (ext.isEmpty() ? QString() : u'.' + ext);
    } catch (...) {
        m_cErrO.SetError();
        return {};
    }
}

QString CaseDocGeneratorBase::GetBlankDocFileName(qint32 nDocFileType)
{
    try {
        // The host resolves the system data folder ("sysdatafolder" below the installation).
        const QString folder = ThisUtils::NormalizeFolderPath(HostData(QStringLiteral("@sysdatafolder")));
        if (folder.isEmpty())
            throw internalError(QStringLiteral("系统没有设置系统数据文件夹。"));
        m_cErrO.Clear();
        const QString ext = GetDocFileExtnameByFileType(nDocFileType);
        if (m_cErrO.Number() != 0)
            m_cErrO.Raise();
        return folder + QStringLiteral("blank_") + ext + QStringLiteral(".dat");
    } catch (...) {
        m_cErrO.SetError();
        return {};
    }
}

bool CaseDocGeneratorBase::GetTplConfig(const QString &sTplGuid, QString &sTplConfig)
{
    m_cErrO.Clear();
    sTplConfig.clear();
    try {
        IPdaeDataAccess &engine = m_vars.Engine();
        PcuGeneralItems p;
        p.Add(QStringLiteral("guid"), sTplGuid);
        p.Add(QStringLiteral("empguid"), m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString());
        QString rowXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("case.gettplitem"), &p, rowXml, true))
            throw internalError(engine.GetLastError());
        if (rowXml.isEmpty())
            throw internalError(QStringLiteral("指定的模板没有找到。"));
        PcuGeneralItems row;
        if (row.Parse(rowXml))
            sTplConfig = row.GetItemValueByName(QStringLiteral("tpl_config"));
        return true;
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
}

qint32 CaseDocGeneratorBase::GenerateStartDocFile(const QString &sDocItemXml, QString &sDocFilename)
{
    m_cErrO.Clear();
    QString work;
    try {
        PcuGeneralItems item;
        QString why;
        if (!item.Parse(sDocItemXml, false, {}, &why))
            throw internalError(why.isEmpty() ? QStringLiteral("Failed to load items Xml.") : why);
        const qint32 type = DocFileType(item);
        const bool given = !sDocFilename.isEmpty();
        if (given) {
            // The caller's file is replaced only by a finished document.
            work = GetTempDocFileName(QString(), type, QString());
        } else {
            sDocFilename = GetTempDocFileName(item.GetItemValueByName(QStringLiteral("doc_title")), type,
                                              item.GetItemValueByName(QStringLiteral("doc_file_guid")));
            work = sDocFilename;
        }
        if (work.isEmpty())
            return -1;
        qint32 result = MakeFile(item, sDocItemXml, work);
        if (given) {
            if (result == 0) {
                try {
                    ThisUtils::CopyFile(work, sDocFilename);
                } catch (...) {
                    m_cErrO.SetError();
                    result = -1;
                }
            }
            ThisUtils::DeleteFile(work);
        }
        return result;
    } catch (...) {
        m_cErrO.SetError();
        if (!work.isEmpty())
            ThisUtils::DeleteFile(work);
        return -1;
    }
}

qint32 CaseDocGeneratorBase::DocFileType(const PcuGeneralItems &cDocItem) const
{
    return ThisUtils::StrToLong(cDocItem.GetItemValueByName(QStringLiteral("doc_file_type")), 0);
}

qint32 CaseDocGeneratorBase::MakeFile(const PcuGeneralItems &cDocItem, const QString &sDocItemXml, const QString &sFile)
{
    const QString caseGuid = cDocItem.GetItemValueByName(QStringLiteral("case_guid"));
    const QString tplGuid = cDocItem.GetItemValueByName(QStringLiteral("tpl_guid"));
    const qint32 type = DocFileType(cDocItem);
    QString config;
    bool made = false;
    try {
        if (!tplGuid.isEmpty()) {
            made = GetTplConfig(tplGuid, config) && m_vars.DownloadTplFile(tplGuid, sFile);
        } else {
            const QString blank = GetBlankDocFileName(type);
            made = !blank.isEmpty() && ThisUtils::CopyFile(blank, sFile);
        }
    } catch (...) {
        m_cErrO.SetError();
        made = false;
    }
    if (!made) {
        ThisUtils::DeleteFile(sFile);
        return -1;
    }
    return ApplyTplVariables(sDocItemXml, config, caseGuid, sFile, type);
}

qint32 CaseDocGeneratorBase::ApplyTplVariables(const QString &sDocItemXml, const QString &sTplConfig,
                                               const QString &sCaseGuid, const QString &sDocFilename,
                                               qint32 nDocFileType)
{
    m_cErrO.Clear();
    try {
        QString source;
        const qint32 result = GetTplVarSource(sTplConfig, sCaseGuid, source);
        if (result != 0)
            return result;
        QString vars;
        if (!BuildTplVariables(sDocItemXml, source, vars))
            return -1;
        if (!vars.isEmpty()) {
            PuDocUpdater updater;
            if (!updater.UpdateDocument(static_cast<PCL_DOC_EDIT_DOCTYPE_ENUM>(nDocFileType), sDocFilename, vars))
                updater.RaiseLastError();
        }
        return 0;
    } catch (...) {
        m_cErrO.SetError();
        return -1;
    }
}

void CaseDocGeneratorBase::AddFixedVars(PcuGeneralItems &cVars)
{
    cVars.Add(QStringLiteral("$VMBT_VER"), QStringLiteral("1.0"), QStringLiteral("%VMBT_VER%"));
    cVars.Add(QStringLiteral("$VMBT_TYPE"), QStringLiteral("2"), QStringLiteral("%VMBT_TYPE%"));
    cVars.Add(QStringLiteral("$VMBT_AUTHOR"), HostData(QStringLiteral("@empname")), QStringLiteral("%VMBT_AUTHOR%"));
}

void CaseDocGeneratorBase::AppendVars(PcuGeneralItems &cVars, const QString &sVarsXml)
{
    if (sVarsXml.trimmed().isEmpty())
        return;
    // Read as written: the general items' reader would trim the values.
    pelk::xml::Document doc;
    if (!doc.loadXml(sVarsXml))
        throw internalError(QStringLiteral("Failed to load items Xml."));
    for (const pelk::xml::Node &col : doc.selectNodes(QStringLiteral("/row/col")))
        cVars.Add(col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")),
                  col.attribute(QStringLiteral("type")), col.attribute(QStringLiteral("extra")));
}

QString CaseDocGeneratorBase::SaveVarSet(const PcuGeneralItems &cVars)
{
    QString xml;
    if (!cVars.Save(xml, QStringLiteral("row"), QStringLiteral("col")))
        throw internalError(kVarSetError);
    return xml;
}
