// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseDocVars.h"

#include "PcuErrObject.h"

#include <QtCore/QString>

class IPelkHost;

// The making of a start document shared by the case engine's generator and the host's: the temp file
// name, the template's configuration and file, the blank document of the type, and the writing of the
// variable set through the document updater. Where the variables come from (a dialog or not) and how
// the set is built are the two steps each generator gives itself.
//
// A file name the caller gives is never written until the document is complete: the document is made
// in a temp file and copied over the given name only on success, so a failed or cancelled generation
// leaves the caller's file as it was.
class CaseDocGeneratorBase
{
public:
    CaseDocGeneratorBase();
    virtual ~CaseDocGeneratorBase();
    CaseDocGeneratorBase(const CaseDocGeneratorBase &) = delete;
    CaseDocGeneratorBase &operator=(const CaseDocGeneratorBase &) = delete;

    // Keeps the host (not owned) and takes its engine and lookup-data manager.
    void SetHostObj(IPelkHost *cIHostObj);
    // sDocFilename: the file to make, or empty to let the generator choose a temp file; on return the
    // name used. 0 made, 1 the user cancelled the variable sources, -1 failed (error recorded).
    qint32 GenerateStartDocFile(const QString &sDocItemXml, QString &sDocFilename);
    QString GetLastError() const;
    // Throws the recorded error; nothing when none is recorded.
    void RaiseLastError() const;

    // A temp file name from the title (a free variant "title(2)" when the title's is taken), the
    // type's extension, else the second base name (or a new GUID when that is empty too); empty with the error recorded when none can be made.
    QString GetTempDocFileName(const QString &sTitle, qint32 nDocFileType, const QString &sSecondBase);
    // The lower-case extension of the document file type; empty when the type has none.
    QString GetDocFileExtnameByFileType(qint32 nDocFileType);
    // The blank document of the type in the system data folder.
    QString GetBlankDocFileName(qint32 nDocFileType);
    // The template's configuration ("case.gettplitem"); false with "指定的模板没有找到。" when the template
    // is unknown or not the employee's to see.
    bool GetTplConfig(const QString &sTplGuid, QString &sTplConfig);
    // The variable sources, the variable set, and the set written into the file.
    qint32 ApplyTplVariables(const QString &sDocItemXml, const QString &sTplConfig, const QString &sCaseGuid,
                             const QString &sDocFilename, qint32 nDocFileType);

    CaseDocVars &Vars() { return m_vars; }
    PcuErrObject &Err() { return m_cErrO; }

protected:
    // The variable-source row for the configuration: 0 done, 1 the user cancelled, -1 failed.
    virtual qint32 GetTplVarSource(const QString &sTplConfig, const QString &sCaseGuid, QString &sVarSourceXml) = 0;
    // The variable set (DocVarsXml) of the document item and the variable-source row.
    virtual bool BuildTplVariables(const QString &sDocItemXml, const QString &sVarSourceXml, QString &sVarsXml) = 0;

    // The three variables every generated document carries, first in its set.
    void AddFixedVars(PcuGeneralItems &cVars);
    // Appends the variables of a DocVarsXml text, in order.
    static void AppendVars(PcuGeneralItems &cVars, const QString &sVarsXml);
    // The set as DocVarsXml; "生成文档变量出错。" when it cannot be written.
    static QString SaveVarSet(const PcuGeneralItems &cVars);

    IPelkHost *Host() const { return m_cHostObj; }

    // The document file type of the item, which names the file's extension.
    virtual qint32 DocFileType(const PcuGeneralItems &cDocItem) const;
    // Steps 2 to 6 on the file to write (always a temp file); the file is deleted on a failure before
    // the variables are applied.
    virtual qint32 MakeFile(const PcuGeneralItems &cDocItem, const QString &sDocItemXml, const QString &sFile);
    QString HostData(const QString &sSpecifier) const;

private:

    PcuErrObject m_cErrO;
    CaseDocVars m_vars{m_cErrO};
    IPelkHost *m_cHostObj = nullptr;
};
