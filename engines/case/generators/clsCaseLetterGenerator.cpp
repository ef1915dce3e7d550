// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseLetterGenerator.h"

#include "ThisUtils.h"

#include "PcuGeneralItems.h"

#include "PuoWordHelper.h"

#include "OfficeConverter.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

namespace {

const QString kTplNotFound = QStringLiteral("Specified Template can't be found.");
// The engine's answer when the function finds no row.
const QString kNoData = QStringLiteral("No data retrieved from database.");

pelk::Error internalError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

// An item's value, or sDefault when the row has no such item.
QString itemOr(const PcuGeneralItems &cRow, const QString &sName, const QString &sDefault)
{
    const PcuGeneralItemPtr item = cRow.GetItemByName(sName);
    return item ? item->Value() : sDefault;
}

} // namespace

qint32 clsCaseLetterGenerator::DocFileType(const PcuGeneralItems &cDocItem) const
{
    return ThisUtils::StrToLong(itemOr(cDocItem, QStringLiteral("doc_file_type"), QStringLiteral("1")), 0);
}

bool clsCaseLetterGenerator::DownloadTplFile(const QString &sTplGuid, const QString &sFilename)
{
    if (Vars().DownloadTplFile(sTplGuid, sFilename))
        return true;
    // The engine answers a template without a stored file (or no template at all) as a failure of its
    // own; for the letter that is a template that cannot be found. Other failures stand as they are.
    if (!ThisUtils::FileExists(sFilename) && Err().Description().contains(kNoData)) {
        Err().Clear();
        Err().SetError2(-1, kTplNotFound);
    }
    return false;
}

qint32 clsCaseLetterGenerator::MakeFile(const PcuGeneralItems &cDocItem, const QString &sDocItemXml,
                                        const QString &sFile)
{
    const QString caseGuid = cDocItem.GetItemValueByName(QStringLiteral("case_guid"));
    const QString tplGuid = cDocItem.GetItemValueByName(QStringLiteral("tpl_guid"));
    const QString letterheadGuid = cDocItem.GetItemValueByName(QStringLiteral("letterhead_tpl_guid"));
    const QString contactGuid = cDocItem.GetItemValueByName(QStringLiteral("contact_guid"));
    const qint32 type = DocFileType(cDocItem);
    const qint32 contentType =
        ThisUtils::StrToLong(itemOr(cDocItem, QStringLiteral("tpl_doc_file_type"), QStringLiteral("3")), 0);
    QString config;
    QString content;
    bool made = false;
    try {
        // A template the employee may not see is not found, as for the start document (checked after
        // the download so that a template without a file says so).
        if (!letterheadGuid.isEmpty()) {
            QString letterheadConfig;
            made = DownloadTplFile(letterheadGuid, sFile) && GetTplConfig(letterheadGuid, letterheadConfig);
        } else {
            const QString blank = GetBlankDocFileName();
            made = !blank.isEmpty() && ThisUtils::CopyFile(blank, sFile);
        }
        if (made && !tplGuid.isEmpty()) {
            content = GetTempDocFileName(QString(), contentType, ThisUtils::GenerateGUID());
            made = !content.isEmpty() && DownloadTplFile(tplGuid, content) && GetTplConfig(tplGuid, config)
                && EmbedLetterContent(sFile, content, kContentMarker);
        }
    } catch (...) {
        Err().SetError();
        made = false;
    }
    if (!content.isEmpty())
        ThisUtils::DeleteFile(content);
    if (!made) {
        ThisUtils::DeleteFile(sFile);
        return -1;
    }
    // The content template's configuration decides the variable sources; a letter without content asks
    // for none.
    return ApplyLetterVariables(sDocItemXml, config, caseGuid, contactGuid, sFile, type);
}

bool clsCaseLetterGenerator::EmbedLetterContent(const QString &sFilename, const QString &sContentFile,
                                                const QString &sMarker)
{
    Err().Clear();
    QString work;
    const auto removeWork = qScopeGuard([&work] {
        if (!work.isEmpty())
            QDir(work).removeRecursively();
    });
    try {
        QString docx = sContentFile;
        const QString suffix = QFileInfo(sContentFile).suffix();
        if (suffix.compare(u"docx", Qt::CaseInsensitive) != 0) {
            // The office layer embeds Word packages only; an RTF (or other) content is converted
            // beside the letter, in a folder of its own that goes with this call.
            const pelk::office::OfficeConverter converter;
            if (!converter.available())
                throw internalError(QStringLiteral("没有找到 LibreOffice，无法把信函内容（%1）放入信函。")
                                        .arg(suffix.isEmpty() ? QStringLiteral("非 .docx 文件") : u'.' + suffix));
            const QString base = QFileInfo(sContentFile).completeBaseName();
            work = QFileInfo(sContentFile).absolutePath() + u'/' + base + QStringLiteral(".convert");
            if (!QDir().mkpath(work))
                throw internalError(QStringLiteral("无法创建文件夹 - ") + work);
            docx = converter.convert(sContentFile, QStringLiteral("docx"), work);
        }
        PuoWordHelper helper;
        if (!helper.EmbedDocFile(sFilename, docx, sMarker, true))
            helper.RaiseLastError();
        return true;
    } catch (...) {
        Err().SetError();
        return false;
    }
}

qint32 clsCaseLetterGenerator::ApplyLetterVariables(const QString &sDocItemXml, const QString &sTplConfig,
                                                    const QString &sCaseGuid, const QString &sContactGuid,
                                                    const QString &sFilename, qint32 nDocFileType)
{
    m_sCaseGuid = sCaseGuid;
    m_sContactGuid = sContactGuid;
    return ApplyTplVariables(sDocItemXml, sTplConfig, sCaseGuid, sFilename, nDocFileType);
}

bool clsCaseLetterGenerator::BuildTplVariables(const QString &sDocItemXml, const QString &sVarSourceXml,
                                               QString &sVarsXml)
{
    return BuildLetterVariables(sDocItemXml, m_sCaseGuid, m_sContactGuid, sVarSourceXml, sVarsXml);
}

bool clsCaseLetterGenerator::BuildLetterVariables(const QString &sDocItemXml, const QString &sCaseGuid,
                                                  const QString &sContactGuid, const QString &sVarSourceXml,
                                                  QString &sVarsXml)
{
    Err().Clear();
    sVarsXml.clear();
    try {
        // A source row that does not parse names no case and no contact.
        PcuGeneralItems source;
        if (!source.Parse(sVarSourceXml))
            source.Reset();
        // The letter's own case first; the one the user chose when the letter has none.
        QString caseGuid = sCaseGuid;
        if (caseGuid.isEmpty())
            caseGuid = source.GetItemValueByName(QStringLiteral("case_guid"));

        PcuGeneralItems vars;
        AddFixedVars(vars);
        QString part;
        if (!caseGuid.isEmpty()) {
            if (!GetCaseVars(caseGuid, part))
                return false;
            AppendVars(vars, part);
        }
        if (!sContactGuid.isEmpty()) {
            if (!GetRecipientVars(sContactGuid, part))
                return false;
            AppendVars(vars, part);
        }
        if (!AddSlotVars(source, vars))
            return false;
        // Without the firm's data the letter still gets its number and title; the catalogue has logged
        // the failure, which is no failure of the letter.
        if (!GetGeneralVars(sDocItemXml, part))
            Err().Clear();
        AppendVars(vars, part);
        CaseDocVars::FillEmptyWithPlaceholders(vars);
        sVarsXml = SaveVarSet(vars);
        return true;
    } catch (...) {
        Err().SetError();
        return false;
    }
}

bool clsCaseLetterGenerator::GetCaseVars(const QString &sCaseGuid, QString &sVarsXml)
{
    return Vars().GetCaseVars(sCaseGuid, sVarsXml, CaseDocVars::CaseFieldSet::Short);
}

bool clsCaseLetterGenerator::GetCaseContactData(const QString &sCaseGuid, QString &sDataXml)
{
    return Vars().GetCaseContactData(sCaseGuid, sDataXml);
}

QString clsCaseLetterGenerator::GetContactBriefInfo(const PcuGeneralItems &cContact, QString &sGender,
                                                    QString &sNation, QString &sEthnicGroup)
{
    sGender.clear();
    sNation.clear();
    sEthnicGroup.clear();
    return Vars().GetContactBriefInfo(cContact, sGender, sNation, sEthnicGroup);
}

bool clsCaseLetterGenerator::GetRecipientVars(const QString &sContactGuid, QString &sVarsXml)
{
    return Vars().GetContactVars(sContactGuid, sVarsXml, CaseDocVars::RecipientNaming(), CaseDocVars::kKindAny);
}

bool clsCaseLetterGenerator::GetGeneralVars(const QString &sDocItemXml, QString &sVarsXml)
{
    return Vars().GetGeneralVars(sDocItemXml, sVarsXml);
}
