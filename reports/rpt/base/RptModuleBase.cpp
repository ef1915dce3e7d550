// SPDX-License-Identifier: GPL-3.0-or-later
#include "RptModuleBase.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "PcuProgressUpdater.h"
#include "PdaeDbAccessEngine.h"
#include "ReportDocument.h"
#include "ReportLayout.h"
#include "ThisUtils.h"
#include "XmlUtils.h"
#include "mduPelk.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QDir>
#include <QtGui/QIcon>

// Carries a report from its parameters to a finished document, with the parts that differ left to
// virtual steps of the derived module. SetHostObject comes first, since the dialog, the data step
// and the engine calls reach the program through the host. GetReportParamUI then yields the
// parameter XML, PrepareReportData turns it into a filled data file plus init data, and
// GetReportObject builds the document from the layout and that init data. These steps throw inside
// pelk::guard, which keeps the error in m_cErr and answers false, so a caller asks GetLastError or
// RaiseLastError afterwards.
RptModuleBase::RptModuleBase(const RptModuleIdentity &identity)
    : m_identity(identity)
{
    // The same fixed source in every module of the library: used only for an error stored without one.
    m_cErr.SetDefaultErrorInfo(QStringLiteral("QVT"));
}

RptModuleBase::~RptModuleBase() = default;

void RptModuleBase::RaiseLastError()
{
    m_cErr.Raise();
}

QString RptModuleBase::GetLastError()
{
    return m_cErr.GetErrorMsg();
}

bool RptModuleBase::GetModuleInfo(QString &sXmlInfo)
{
    // Only the value is escaped; the names go in as they are, so they must stay plain literals
    // without quotes or markup.
    const auto info = [](const QString &name, const QString &value) -> QString {
        return QStringLiteral("<info name='") + name + QStringLiteral("' value='") + XmlUtils::EscapeXml(value) +
               QStringLiteral("'/>");
    };
    sXmlInfo = QStringLiteral("<moduleinfo>") + info(QStringLiteral("guid"), ModuleGUID()) +
               info(QStringLiteral("name"), ModuleName()) + info(QStringLiteral("title"), ModuleTitle()) +
               info(QStringLiteral("object"), ModuleObject()) + info(QStringLiteral("desc"), ModuleDesc()) +
               QStringLiteral("<info name='orientation' value='l'/></moduleinfo>");
    return true;
}

QString RptModuleBase::ModuleObject() const
{
    // The library prefix and the class name joined by a dot, for example
    // "PelkRptService.CaseDHLog".
    return QStringLiteral("PelkRptService.") + m_identity.className;
}

QIcon RptModuleBase::ModuleIcon16() const
{
    return {};
}

QIcon RptModuleBase::ModuleIcon32() const
{
    return {};
}

QString RptModuleBase::ModuleVersion() const
{
    return ThisUtils::GetAppVersion();
}

void RptModuleBase::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    m_cOptions.SetItemValueByNameAdd(sOptionName, sOptionValue);
}

// The host is kept as a plain pointer, so it has to outlive its use here or be replaced by a call
// with nullptr. The engine and the lookup manager are held by QPointer and turn null by themselves
// when they are destroyed.
void RptModuleBase::SetHostObject(IPelkHost *cHObj)
{
    m_cHost = cHObj;
    // Both are dropped before the new host is asked, so a null host or a failed query can't leave
    // objects of the previous host in use.
    m_cEngine.clear();
    m_cLookupMgr.clear();
    if (!m_cHost)
        return;
    QObject *object = nullptr;
    if (m_cHost->QueryObject(HOID_PDAENGINE, object))
        m_cEngine = object;
    // Set back to null so that the engine from the first query can't be stored as the lookup
    // manager.
    object = nullptr;
    if (m_cHost->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupMgr = object;
}

void RptModuleBase::SetProgressUpdater(QObject *cUpdater)
{
    // No error may leave a plugin: an object of another class is no updater, kept as none.
    m_cProgress = qobject_cast<PcuProgressUpdater *>(cUpdater);
}

IPelkHost &RptModuleBase::Host() const
{
    if (!m_cHost)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *m_cHost;
}

IPdaeDataAccess &RptModuleBase::Engine() const
{
    // The cast is made on each call, because the object may have been destroyed since
    // SetHostObject. No host, no engine, a destroyed engine and an object without this interface
    // all end in the same error.
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_cEngine.data());
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

QString RptModuleBase::GetData(const QString &sFuncName, const PcuGeneralItems &cParams, bool bFirstRowOnly)
{
    IPdaeDataAccess &engine = Engine();
    QString data;
    if (!engine.SimpleGetDataItem(sFuncName, &cParams, data, bFirstRowOnly)) {
        // The real engine raises its error with its own number and source.
        if (auto *real = qobject_cast<PdaeDbAccessEngine *>(m_cEngine.data()))
            real->RaiseLastError();
        // Reached for an engine of another class, or if RaiseLastError returns; the failure then
        // still leaves as an exception and never as empty data.
        throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
    }
    return data;
}

void RptModuleBase::RaiseHostError() const
{
    Host().RaiseLastError();
    // Keeps the noreturn promise should the host's RaiseLastError return without throwing.
    throw pelk::Error(pelk::ErrorNumber::Internal, Host().GetLastError());
}

void RptModuleBase::Refuse(const QString &sText)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sText);
}

bool RptModuleBase::GetReportParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm)
{
    return pelk::guard(m_cErr, false, [&] {
        PcuGeneralItems items;
        // Parameters that do not read are no parameters: the dialog then preselects nothing.
        if (!items.Parse(sParamXml))
            items.Reset();
        const QString caseGUID = items.GetItemValueByName(QStringLiteral("case_guid"));
        // Only the case GUID goes on to the command; the other incoming parameters are dropped.
        items.Reset();
        items.Add(QStringLiteral("case_guid"), caseGUID);
        // Starts as an empty string, so a command that succeeds without setting an answer counts
        // as a cancel below.
        QVariant answer{QString()};
        if (!Host().RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("case.opencase"), &items), &answer, ParentForm))
            RaiseHostError();
        const QString chosen = answer.toString();
        if (chosen.isEmpty()) {
            // A cancel is a success with the flag set, and sParamXml keeps its old text. The flag
            // is never set to false here, so the caller has to do that before the call.
            bCanceled = true;
            return true;
        }
        PcuGeneralItems result;
        if (!result.Parse(chosen))
            result.Reset();
        QString xml;
        // Saved to a local first, so the caller's parameters are replaced only when the save
        // succeeds.
        if (result.Save(xml, QStringLiteral("row"), QStringLiteral("col")))
            sParamXml = xml;
        return true;
    });
}

bool RptModuleBase::PrepareReportData(const QString &sParamXml, const QString &sDataFile, QVariant *sRptObjInitDataXml)
{
    // Cleared before any step that can fail, so after a false the caller finds an empty string and
    // not the init data of an earlier report.
    if (sRptObjInitDataXml)
        *sRptObjInitDataXml = QString();
    return pelk::guard(m_cErr, false, [&] {
        QString folder;
        Host().QueryData(QStringLiteral("@sysdatafolder"), folder);
        // The copy has to come before PrepareData, which fills that very file. For CaseDHLog the
        // source is blk_casedhlog.rdb in the host's system data folder.
        ThisUtils::CopyFile(QDir(folder).filePath(m_identity.blankFile), sDataFile);
        PcuGeneralItems params;
        if (!params.Parse(sParamXml))
            params.Reset();
        const QString init = PrepareData(params, sDataFile);
        if (sRptObjInitDataXml)
            *sRptObjInitDataXml = init;
        return true;
    });
}

bool RptModuleBase::GetReportObject(const QString &, QObject *&cObj, const QString &sRptObjInitDataXml)
{
    return pelk::guard(m_cErr, false, [&] {
        // The unique_ptr owns the document until release, so an error from SetInitData or setPaper
        // destroys it and leaves cObj untouched. After a true the caller owns the object.
        auto report = std::make_unique<pelk::report::ReportDocument>(
            pelk::report::ReportLayout::fromResource(m_identity.layout));
        SetInitData(*report, sRptObjInitDataXml);
        if (!report->setPaper(QStringLiteral("A4"), pelk::report::Orientation::Portrait))
            throw pelk::Error(pelk::ErrorNumber::Internal, report->lastError());
        cObj = report.release();
        return true;
    });
}

// The default for a layout that takes nothing from the init data; a module whose layout needs some
// overrides it.
void RptModuleBase::SetInitData(pelk::report::ReportDocument &, const QString &)
{
}

bool RptModuleBase::PrintReportNoUI(const QString &sParamXml, const QString &sDataFile, const QString &sPrinterName,
                                    qint32 nCopies)
{
    // The guard sits around the virtual call, so overrides of PrintNoUI may throw freely. With the
    // default one, Refuse throws, and the caller gets false with the refusal text in m_cErr.
    return pelk::guard(m_cErr, false, [&] {
        PrintNoUI(sParamXml, sDataFile, sPrinterName, nCopies);
        return true;
    });
}

void RptModuleBase::PrintNoUI(const QString &, const QString &, const QString &, qint32)
{
    Refuse(QStringLiteral("不提供直接打印功能。"));
}

bool RptModuleBase::ExportReport(const QString &, const QString &, const QString &, qint32)
{
    // m_cErr isn't touched, so GetLastError after this false doesn't describe the export.
    return false;
}
