// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCaseDocGenerator.h"

// The start file of a new correspondence letter ("往来信函"): the letterhead template's file (or the
// Word blank), the content template put in at "%LETTER_CONTENT%", then the variables of the case, its
// parties, the recipient, the letter and the firm, every empty value showing its placeholder.
//
// The temp file, the caller's file replaced only by a finished letter, the variable-source dialog (the
// content template's configuration decides) and the updater step are the start-document generator's.
class clsCaseLetterGenerator final : public clsCaseDocGenerator
{
public:
    // The marker of a letterhead where the content goes.
    static inline const QString kContentMarker = QStringLiteral("%LETTER_CONTENT%");

    // The Word blank, whatever the letter's type: the letterhead and the content are Word documents.
    QString GetBlankDocFileName() { return CaseDocGeneratorBase::GetBlankDocFileName(1); }
    // The template's stored file written to sFilename (in the temp folder); "Specified Template can't
    // be found." when it writes none.
    bool DownloadTplFile(const QString &sTplGuid, const QString &sFilename);
    // Puts the content file into the letter at the marker, or at the start of the body when the
    // letterhead has none. A content file that is not .docx is converted to .docx with LibreOffice in
    // the temp folder first; without LibreOffice the content is refused, never left out.
    bool EmbedLetterContent(const QString &sFilename, const QString &sContentFile, const QString &sMarker);
    // The variable sources (sTplConfig: the content template's configuration), the letter's variable
    // set and the set written into the file: 0, 1 (the user cancelled the variable sources) or -1.
    qint32 ApplyLetterVariables(const QString &sDocItemXml, const QString &sTplConfig, const QString &sCaseGuid,
                                const QString &sContactGuid, const QString &sFilename, qint32 nDocFileType);
    // Fixed, case, recipient, template slots, general variables; empty values take their placeholders.
    bool BuildLetterVariables(const QString &sDocItemXml, const QString &sCaseGuid, const QString &sContactGuid,
                              const QString &sVarSourceXml, QString &sVarsXml);

    // The case set of the letter: the short one.
    bool GetCaseVars(const QString &sCaseGuid, QString &sVarsXml);
    bool GetCaseContactData(const QString &sCaseGuid, QString &sDataXml);
    QString GetContactBriefInfo(const PcuGeneralItems &cContact, QString &sGender, QString &sNation,
                                QString &sEthnicGroup);
    // The recipient without a group in the names ("$VMBT_NAME", "%LXRMC%"); a person also gets the
    // form of address ("TITLE"), a company its legal representative ("JP").
    bool GetRecipientVars(const QString &sContactGuid, QString &sVarsXml);
    // The letter's number and title and the firm's data; on the firm's failure what came back.
    bool GetGeneralVars(const QString &sDocItemXml, QString &sVarsXml);

    bool BuildTplVariables(const QString &sDocItemXml, const QString &sVarSourceXml, QString &sVarsXml) override;

protected:
    // "doc_file_type": "1" when absent, 0 when not a number.
    qint32 DocFileType(const PcuGeneralItems &cDocItem) const override;
    // The letterhead or the blank, the content put in; then the variables.
    qint32 MakeFile(const PcuGeneralItems &cDocItem, const QString &sDocItemXml, const QString &sFile) override;

private:
    // The case and the recipient of the call in progress (the variable step gets only the row and the
    // variable sources).
    QString m_sCaseGuid;
    QString m_sContactGuid;
};
