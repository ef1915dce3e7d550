// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportRunner.h"

#include "IPdaeDataAccess.h"
#include "IPelkChtModule.h"
#include "IPelkHost.h"
#include "IPelkModule.h"
#include "IPelkRptCaseRight.h"
#include "IPelkRptModule.h"
#include "PcuGeneralItems.h"
#include "PdsCaseViewRight.h"
#include "ReportDocument.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QUuid>

namespace {

// Runs report and chart modules by ID: a module is made or reused, asked for its parameters and
// data, and the result goes to the caller's show callback. The helpers throw, while Run and
// RunChart catch everything, record it in m_err, drop the module and return false. A cancel is no
// failure: it returns true with bCanceled set. The runner owns the module, the last shown report
// and its data file, and replaces the last two only after a new report was shown. SetHostObj comes
// first, since the temp folder, user and data access come from the host.
[[noreturn]] void refuse(const QString &text)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, text);
}

// The runtime's and the engine's own failures are English, for the developer: the user reads them
// behind a lead of his own language.
[[noreturn]] void refuseWithCause(const QString &lead, const pelk::Error &cause)
{
    // The cause's source is kept, so the origin of the failure is still known behind the
    // translated lead.
    throw pelk::Error(pelk::ErrorNumber::Internal, lead + cause.description(), cause.source());
}

// Throws the module's error, or a plain one when the module recorded none.
template <class Module>
[[noreturn]] void raiseModuleError(Module &module)
{
    module.RaiseLastError();
    refuse(QStringLiteral("报表模块未能完成操作。"));
}

// A number other than 0 sets the flag; a text that is not a number clears it, and a missing option
// takes the default.
bool flag(const PcuGeneralItems &items, const QString &name)
{
    if (!items.GetItemByName(name))
        return true;
    return pelk::conv::strToLong(items.GetItemValueByName(name), 0) != 0;
}

// An empty name means there is no file; whether the removal worked is not reported.
void removeFile(const QString &file)
{
    if (!file.isEmpty())
        QFile::remove(file);
}

} // namespace

ReportRunner::ReportRunner(Creator cCreator)
    : m_creator(std::move(cCreator))
{
}

ReportRunner::~ReportRunner()
{
    // The module goes first, then the last report and with it the data file on disk.
    dropModule();
    Release();
}

void ReportRunner::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    // Cleared before the queries, so a null host, or one without an engine, leaves nothing from
    // the host before.
    m_userGUID.clear();
    m_data = nullptr;
    if (!m_host)
        return;
    m_host->QueryData(QStringLiteral("@userguid"), m_userGUID);
    QObject *engine = nullptr;
    if (m_host->QueryObject(HOID_PDAENGINE, engine) && engine)
        m_data = qobject_cast<IPdaeDataAccess *>(engine);
}

// Empty without a host. DataFileName then gives no name and IsTempFile refuses every file, so Run
// cannot work with a data file.
QString ReportRunner::tempFolder() const
{
    QString folder;
    if (m_host)
        m_host->QueryData(QStringLiteral("@tempfolder"), folder);
    return folder;
}

bool ReportRunner::Run(const QString &sRptID, const QString &sParamXml, bool &bCanceled, QWidget *ParentForm,
                       const Show &cShow)
{
    m_err.Clear();
    bCanceled = false;
    // Declared outside the try so that the handler can delete a half-written file.
    QString newFile;
    std::unique_ptr<pelk::report::ReportDocument> report;
    try {
        PcuGeneralItems options;
        // Parameters that do not parse are an empty list: every option takes its default.
        if (!options.Parse(sParamXml))
            options.Reset();
        const bool queryParam = flag(options, QStringLiteral("query_param"));
        const bool queryData = flag(options, QStringLiteral("query_data"));
        QString paramXml = sParamXml;
        QString callerFile;
        // Starts as the init data of the last shown report; with query_data off the caller's value
        // replaces it.
        QString initData = m_rptInitData;
        if (!queryData) {
            callerFile = options.GetItemValueByName(QStringLiteral("rpt_data_file"));
            initData = options.GetItemValueByName(QStringLiteral("rpt_init_data"));
            // The viewer deletes its data file: a caller may hand over only a file it wrote into the
            // temp folder, never any file of the user's.
            if (!callerFile.isEmpty() && !IsTempFile(callerFile, tempFolder()))
                refuse(QStringLiteral("报表数据文件不在程序的临时文件夹中，不能显示该报表。"));
        }
        // Must come before askParams, which files the history under m_rptID and calls the module
        // held.
        useModule(sRptID, Kind::Report);
        // After a cancel the module stays for the next run, and the earlier report, its file and
        // m_paramXml are unchanged.
        if (queryParam && !askParams(paramXml, bCanceled, ParentForm))
            return true;
        m_paramXml = paramXml;

        // Stands after the dialog, because the user may have chosen the case there, and before any
        // data is prepared.
        checkRight();

        QString dataFile = callerFile;
        if (queryData) {
            newFile = DataFileName(tempFolder(), QUuid::createUuid().toString(QUuid::Id128).toUpper());
            if (newFile.isEmpty())
                refuse(QStringLiteral("生成报表临时数据文件名出错。"));
            // Passed by pointer, so the module can change the init data while preparing; the
            // changed text is what GetReportObject receives.
            QVariant init(initData);
            if (!m_rptModule->PrepareReportData(m_paramXml, newFile, &init))
                raiseModuleError(*m_rptModule);
            initData = init.toString();
            dataFile = newFile;
        }

        QObject *object = nullptr;
        if (!m_rptModule->GetReportObject(m_paramXml, object, initData))
            raiseModuleError(*m_rptModule);
        // Holds the object until its type is known: one of the wrong type is deleted when refuse
        // throws. Ownership then moves to report, with release before reset so that it has one
        // owner at a time.
        std::unique_ptr<QObject> owned(object);
        auto *document = qobject_cast<pelk::report::ReportDocument *>(object);
        if (!document)
            refuse(QStringLiteral("返回的报表对象类型不对。"));
        owned.release();
        report.reset(document);
        if (!dataFile.isEmpty() && !report->setDataFile(dataFile))
            refuse(QStringLiteral("报表数据文件不能使用：") + report->lastError());
        keepModuleLooks();
        if (cShow && !cShow(*report))
            refuse(QStringLiteral("报表无法显示：") + report->lastError());

        // Shown: the earlier report and its file give way, the caller's file becomes the runner's.
        const QString previous = m_dataFile;
        m_report = std::move(report);
        m_dataFile = dataFile;
        m_rptInitData = initData;
        // The same file can be shown again, with query_data off and the current file handed over;
        // deleting it then would take the data from the report just shown.
        if (previous != m_dataFile)
            removeFile(previous);
        return true;
    } catch (...) {
        m_err.SetError();
        // The new document goes before the file it was given. Only a file made in this run is
        // removed: the caller's file stays, and so does the report shown earlier.
        report.reset();
        removeFile(newFile);
        dropModule();
        return false;
    }
}

// Follows the steps of Run, but the data and configuration are texts, so there is no file to
// create or clean up.
bool ReportRunner::RunChart(const QString &sRptID, const QString &sParamXml, bool &bCanceled, QWidget *ParentForm,
                            const ShowChart &cShow)
{
    m_err.Clear();
    bCanceled = false;
    try {
        PcuGeneralItems options;
        if (!options.Parse(sParamXml))
            options.Reset();
        // Read from the caller's parameters: the history never switches a step on or off.
        const bool queryParam = flag(options, QStringLiteral("query_param"));
        const bool queryData = flag(options, QStringLiteral("query_data"));
        QString paramXml = sParamXml;
        useModule(sRptID, Kind::Chart);
        if (queryParam && !askParams(paramXml, bCanceled, ParentForm))
            return true;
        m_paramXml = paramXml;

        ChartTexts texts;
        texts.param = m_paramXml;
        if (queryData) {
            if (!m_chtModule->PrepareChartData(m_paramXml, texts.data))
                raiseModuleError(*m_chtModule);
        } else {
            // Without a chart shown before there is none, and the viewer refuses the empty text.
            texts.data = m_chartData;
        }
        if (!m_chtModule->GetChartConfigure(m_paramXml, texts.config))
            raiseModuleError(*m_chtModule);
        keepModuleLooks();
        QString why;
        if (cShow && !cShow(texts, why))
            refuse(why.trimmed().isEmpty() ? QStringLiteral("Invalid Chart data.") : why);
        // Kept only once the chart was accepted, so a refused one does not replace the data a
        // later run with query_data off would show.
        m_chartData = texts.data;
        return true;
    } catch (...) {
        m_err.SetError();
        dropModule();
        return false;
    }
}

void ReportRunner::useModule(const QString &sRptID, Kind eKind)
{
    // A module is reused only for the same ID and the same kind. A report module asked for as a
    // chart is made anew, even under an equal ID.
    const bool held = m_module && (eKind == Kind::Report ? m_rptModule != nullptr : m_chtModule != nullptr);
    if (!held || m_rptID != sRptID)
        prepareModule(sRptID, eKind);
    // Set only after preparation succeeded. If that throws, no module is held, so the old ID
    // cannot lead to a wrong reuse.
    m_rptID = sRptID;
}

// Fills the gaps in the parameters from the history, then lets the module ask. False means
// canceled and nothing else, as a module failure throws; canceled parameters do not enter the
// history.
bool ReportRunner::askParams(QString &sParamXml, bool &bCanceled, QWidget *ParentForm)
{
    if (m_host)
        sParamXml = MergeHistory(sParamXml, m_host->GetRegisteredHistoryData(m_rptID));
    bool canceled = false;
    if (m_rptModule) {
        if (!m_rptModule->GetReportParamUI(sParamXml, canceled, ParentForm))
            raiseModuleError(*m_rptModule);
    } else if (!m_chtModule->GetChartParamUI(sParamXml, canceled, ParentForm)) {
        raiseModuleError(*m_chtModule);
    }
    if (canceled) {
        bCanceled = true;
        return false;
    }
    if (m_host && !sParamXml.isEmpty())
        m_host->RegisterHistoryData(m_rptID, sParamXml);
    return true;
}

void ReportRunner::keepModuleLooks()
{
    // Copies, so title, icon and GUID can still be asked for after the module is dropped.
    m_title = m_module->ModuleTitle();
    m_icon = m_module->ModuleIcon16();
    m_moduleGUID = m_module->ModuleGUID();
}

void ReportRunner::prepareModule(const QString &sRptID, Kind eKind)
{
    dropModule();
    QObject *object = m_creator ? m_creator(sRptID) : nullptr;
    // Owned before it is examined, so an object refused below is still deleted. m_module and the
    // typed pointer are set last, so a refused module never counts as held.
    m_moduleObject.reset(object);
    auto *module = qobject_cast<IPelkModule *>(object);
    if (!module)
        refuse(QStringLiteral("此报表模块尚未安装 - ") + sRptID + QStringLiteral("。"));
    const qint32 type = qint32(module->ModuleType());
    if (eKind == Kind::Chart) {
        auto *chtModule = qobject_cast<IPelkChtModule *>(object);
        // A chart needs bit 4 and the chart interface: type 4 or 7 passes, type 3 does not.
        if ((type & 4) == 0 || !chtModule)
            refuse(QStringLiteral("报表类型不对。"));
        chtModule->SetProgressUpdater(nullptr);
        module->SetHostObject(m_host);
        m_module = module;
        m_chtModule = chtModule;
        return;
    }
    // A report needs both low bits: 3 and 7 pass, 1 and 2 are refused.
    if ((type & 3) != 3)
        refuse(QStringLiteral("报表类型不对。"));
    auto *rptModule = qobject_cast<IPelkRptModule *>(object);
    if (!rptModule)
        refuse(QStringLiteral("报表类型不对。"));
    rptModule->SetProgressUpdater(nullptr);
    module->SetHostObject(m_host);
    m_module = module;
    m_rptModule = rptModule;
}

void ReportRunner::checkRight()
{
    PcuGeneralItems params;
    if (!params.Parse(m_paramXml))
        params.Reset();
    // The key is the module's, never a parameter's: a caller must not choose which right is asked.
    QString rightKey = m_rptID;
    QString caseGUID = params.GetItemValueByName(QStringLiteral("case_guid"));
    // A module that declares its own right replaces both key and case. An empty key from it means
    // no right is asked; with a key, a blank case is refused. Other modules are asked about under
    // the report ID and the parameter case_guid.
    if (auto *declared = qobject_cast<IPelkRptCaseRight *>(m_moduleObject.get())) {
        rightKey.clear();
        caseGUID.clear();
        declared->GetReportCaseRight(m_paramXml, rightKey, caseGUID);
        if (rightKey.isEmpty())
            return;
        if (caseGUID.trimmed().isEmpty())
            refuse(QStringLiteral("该卷宗不存在。"));
    }
    PdsRightAnswer answer;
    try {
        answer = PdsCaseViewRight::AskCaseRight(m_data, m_userGUID, caseGUID, rightKey);
    } catch (const pelk::Error &e) {
        refuseWithCause(QStringLiteral("检查报表权限出错："), e);
    }
    if (answer.Granted())
        return;
    // A refusal shows its own reason if there is one; an answer without a row or a reason gives
    // the general message.
    if (!answer.HasRow() || answer.Reason().isEmpty())
        refuse(QStringLiteral("未知错误。"));
    refuse(answer.Reason());
}

void ReportRunner::dropModule()
{
    // All three point into the object deleted below, so they are cleared first.
    m_module = nullptr;
    m_rptModule = nullptr;
    m_chtModule = nullptr;
    m_moduleObject.reset();
}

void ReportRunner::Release()
{
    // The report goes before its file. The name is cleared so that a second call deletes nothing.
    m_report.reset();
    removeFile(m_dataFile);
    m_dataFile.clear();
}

void ReportRunner::RaiseLastError() const
{
    m_err.Raise();
}

QString ReportRunner::GetLastError() const
{
    return m_err.GetErrorMsg();
}

qint32 ReportRunner::LastErrorNumber() const
{
    return m_err.Number();
}

pelk::report::ReportDocument *ReportRunner::Report() const
{
    // Still owned by the runner: the pointer ends with Release or with the next report shown, and
    // is null before the first.
    return m_report.get();
}

QString ReportRunner::ModuleTitle() const
{
    return m_title;
}

QIcon ReportRunner::ModuleIcon16() const
{
    return m_icon;
}

QString ReportRunner::ModuleGUID() const
{
    return m_moduleGUID;
}

QString ReportRunner::DataFileName(const QString &sTempFolder, const QString &sPureGUID)
{
    if (sTempFolder.isEmpty())
        return {};
    // Folder "/tmp" and GUID "AB12" give "/tmp/rpt~AB12~.tmp".
    return QDir(sTempFolder).filePath(QStringLiteral("rpt~") + sPureGUID + QStringLiteral("~.tmp"));
}

bool ReportRunner::IsTempFile(const QString &sFile, const QString &sTempFolder)
{
    if (sFile.isEmpty() || sTempFolder.isEmpty())
        return false;
    const QFileInfo file(sFile);
    // A link is refused even if its target lies in the folder, and so is anything that is not an
    // existing file.
    if (file.isSymLink() || !file.isFile())
        return false;
    const QString folder = QFileInfo(sTempFolder).canonicalFilePath();
    // Both sides are resolved to canonical paths, so ".." or a linked folder cannot fake a match.
    // The file must lie directly in the folder: with "/tmp", "/tmp/a.tmp" passes and
    // "/tmp/x/a.tmp" does not.
    return !folder.isEmpty() && QFileInfo(file.canonicalFilePath()).absolutePath() == folder;
}

// The caller's items win and the history only adds names not given, compared without case. Given
// query_param=0 and a history of Query_Param=1 and year=2020, the result is query_param=0 and
// year=2020. If the history is empty or unreadable, or the result cannot be saved, the caller's
// text comes back unchanged.
QString ReportRunner::MergeHistory(const QString &sParamXml, const QString &sHistoryXml)
{
    PcuGeneralItems history;
    if (sHistoryXml.isEmpty() || !history.Parse(sHistoryXml))
        return sParamXml;
    PcuGeneralItems given;
    if (!given.Parse(sParamXml))
        given.Reset();
    PcuGeneralItems merged;
    // The root's attributes (the command's name) stay the caller's.
    for (qint32 i = 1; i <= given.RootTagCount(); ++i)
        merged.SetRootTagItem(*given.RootTagItem(i));
    QSet<QString> names;
    for (const auto &item : given) {
        merged.Add(item->Name(), item->Value());
        names.insert(item->Name().toLower());
    }
    for (const auto &item : history) {
        if (names.contains(item->Name().toLower()))
            continue;
        merged.Add(item->Name(), item->Value());
        names.insert(item->Name().toLower());
    }
    QString xml;
    if (!merged.Save(xml, QStringLiteral("row"), QStringLiteral("col")))
        return sParamXml;
    return xml;
}
