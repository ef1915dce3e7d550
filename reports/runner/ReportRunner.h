// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QString>
#include <QtGui/QIcon>

#include <functional>
#include <memory>

class IPdaeDataAccess;
class IPelkChtModule;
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
// A chart module's run shares the module, parameter and history steps and hands its three texts to
// the chart viewer; it asks no case right, the host's function right on the chart id guards it.
// The runner owns the document shown and its data file: a later run replaces both only once it has
// shown its own, and the destructor deletes the last data file.
class ReportRunner
{
public:
    // Makes a new object of the creatable class name (caller owns it); nullptr when it cannot.
    using Creator = std::function<QObject *(const QString &sClassName)>;
    // Shows the new document; false (the runner keeps the earlier one) when it cannot.
    using Show = std::function<bool(pelk::report::ReportDocument &cReport)>;

    // The texts of one chart run, handed to the chart viewer that shows them.
    struct ChartTexts
    {
        QString param;
        QString config;
        QString data;
    };
    // Shows the chart; false with sWhy (empty: the data could not be shown) when it cannot, and
    // then the chart shown before stays.
    using ShowChart = std::function<bool(const ChartTexts &cTexts, QString &sWhy)>;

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

    // One run of the chart module sRptID: as Run for the parameters, then the module's data (or,
    // with "query_data" 0, the data of the last shown chart) and configuration, shown by cShow.
    // False with the error kept, also when cShow refused the texts; the module is then dropped.
    bool RunChart(const QString &sRptID, const QString &sParamXml, bool &bCanceled, QWidget *ParentForm,
                  const ShowChart &cShow);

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
    enum class Kind { Report, Chart };
    // The module of sRptID of that kind, made anew unless the one held fits.
    void useModule(const QString &sRptID, Kind eKind);
    void prepareModule(const QString &sRptID, Kind eKind);
    // The parameter step: the caller's parameters with the history behind them into the module's
    // dialog, the chosen ones remembered; false when the user cancelled.
    bool askParams(QString &sParamXml, bool &bCanceled, QWidget *ParentForm);
    void keepModuleLooks();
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
    IPelkChtModule *m_chtModule = nullptr;
    QString m_rptID;
    // The data of the chart last shown, for a run with "query_data" 0.
    QString m_chartData;
    QString m_paramXml;
    QString m_rptInitData;
    std::unique_ptr<pelk::report::ReportDocument> m_report;
    QString m_dataFile;
    QString m_title;
    QIcon m_icon;
    QString m_moduleGUID;
    PcuErrObject m_err;
};
