// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QString>
#include <QtGui/QIcon>

#include <functional>
#include <memory>

class IPdaeDataAccess;
class IPelkHost;
class IPelkModule;
class IPelkRptModule;
class QObject;
class QWidget;

namespace pelk::report {
class ReportDocument;
}

// One report module run for a viewer: the module made by its class name, the parameter step with the
// report's history, the user's right, the report data file, the report document bound to it, and
// the clean-up. The MDI viewer window and the modal viewer differ only in how they show the result.
// The runner owns the document shown and its data file: a later run replaces both only once it has
// shown its own, and the destructor deletes the last data file.
class ReportRunner
{
public:
    // Makes a new object of the creatable class name (caller owns it); nullptr when it cannot.
    using Creator = std::function<QObject *(const QString &sClassName)>;
    // Shows the new document; false (the runner keeps the earlier one) when it cannot.
    using Show = std::function<bool(pelk::report::ReportDocument &cReport)>;

    explicit ReportRunner(Creator cCreator);
    ~ReportRunner();
    ReportRunner(const ReportRunner &) = delete;
    ReportRunner &operator=(const ReportRunner &) = delete;

    void SetCreator(Creator cCreator) { m_creator = std::move(cCreator); }
    // Keeps the host (owned by the host), reads the user's GUID and takes the data access it serves.
    void SetHostObj(IPelkHost *cHostObj);
    // Replaces the data access the host served (the tests' scripted answers).
    void SetDataAccess(IPdaeDataAccess *cData) { m_data = cData; }

    // One run of sRptID with the parameters sParamXml (general items of any root and item names):
    // true when cShow showed the report, or when the user cancelled the parameter dialog (bCanceled
    // set, nothing else changed); false with the error kept. A failed run keeps the report shown
    // before and its data file, deletes the file it made and drops the module, which the next run
    // makes again.
    bool Run(const QString &sRptID, const QString &sParamXml, bool &bCanceled, QWidget *ParentForm,
             const Show &cShow);

    void RaiseLastError() const;
    QString GetLastError() const;
    qint32 LastErrorNumber() const;

    pelk::report::ReportDocument *Report() const;
    QString DataFile() const { return m_dataFile; }
    QString ParamXml() const { return m_paramXml; }
    QString ModuleTitle() const;
    QIcon ModuleIcon16() const;
    QString ModuleGUID() const;

    // Drops the document and deletes the data file now (the viewer window is closing).
    void Release();

    // "rpt~" + the 32 hex digits + "~.tmp" inside the temp folder; empty without a folder.
    static QString DataFileName(const QString &sTempFolder, const QString &sPureGUID);
    // True when sFile is a regular file (not a link) directly inside sTempFolder: the only files a
    // caller may hand the viewers, which delete them.
    static bool IsTempFile(const QString &sFile, const QString &sTempFolder);
    // The parameters the caller gave, with the options only the history holds added: the caller's
    // named options win. Saved with root "row" and items "col".
    static QString MergeHistory(const QString &sParamXml, const QString &sHistoryXml);

private:
    void prepareModule(const QString &sRptID);
    void checkRight();
    void dropModule();
    QString tempFolder() const;

    Creator m_creator;
    IPelkHost *m_host = nullptr;
    IPdaeDataAccess *m_data = nullptr;
    QString m_userGUID;
    std::unique_ptr<QObject> m_moduleObject;
    IPelkModule *m_module = nullptr;
    IPelkRptModule *m_rptModule = nullptr;
    QString m_rptID;
    QString m_paramXml;
    QString m_rptInitData;
    std::unique_ptr<pelk::report::ReportDocument> m_report;
    QString m_dataFile;
    QString m_title;
    QIcon m_icon;
    QString m_moduleGUID;
    PcuErrObject m_err;
};
