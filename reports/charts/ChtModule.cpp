// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChtModule.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "PcuDataset.h"
#include "ThisUtils.h"
#include "XmlUtils.h"
#include "mduPelk.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"

#include <QtGui/QIcon>

#include <cmath>
#include <limits>

namespace {

// Runs the steps shared by the charts: ask for a period, query the database, and write the
// configuration and data texts. An operation reads its parameters from the XML it is handed, adds
// the employee from the host, and calls the chart's own virtual methods for whatever differs.
// Helpers report failure by throwing, and the public operations run them inside pelk::guard with
// the shared m_err, which RaiseLastError() and GetLastError() read. SetHostObject() must come
// before an operation that needs the host or the engine.
const QString kProductName = QStringLiteral("PelkRptService2");

pelk::Error objectNotSet()
{
    return pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
}

// Ends the current operation by exception, so code after a call needs no check of its own. Callers
// belong inside pelk::guard.
[[noreturn]] void fail(const QString &sMsg)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sMsg);
}

} // namespace

ChtModule::ChtModule(ChtIdentity cIdentity, QObject *parent)
    : QObject(parent)
    , m_identity(std::move(cIdentity))
{
    m_err.SetDefaultErrorInfo(kProductName);
}

QString ChtModule::LibraryVersion()
{
    // Version 1.1, revision 0, written as the system writes component versions.
    return QStringLiteral("1.1.0000");
}

void ChtModule::RaiseLastError()
{
    m_err.Raise();
}

QString ChtModule::GetLastError()
{
    return m_err.GetErrorMsg();
}

bool ChtModule::GetModuleInfo(QString &sXmlInfo)
{
    // The value stands in single quotes and may hold free text, so it is escaped; the names are
    // literals from this method and go in as they are.
    const auto info = [](const QString &name, const QString &value) -> QString {
        return QStringLiteral("<info name='") + name + QStringLiteral("' value='") + XmlUtils::EscapeXml(value) +
               QStringLiteral("'/>");
    };
    sXmlInfo = QStringLiteral("<moduleinfo>") + info(QStringLiteral("guid"), ModuleGUID()) +
               info(QStringLiteral("name"), ModuleName()) + info(QStringLiteral("title"), ModuleTitle()) +
               info(QStringLiteral("object"), ModuleObject()) + info(QStringLiteral("desc"), ModuleDesc()) +
               info(QStringLiteral("orientation"), QStringLiteral("l")) + QStringLiteral("</moduleinfo>");
    return true;
}

QString ChtModule::ModuleName() const
{
    return m_identity.title;
}

QString ChtModule::ModuleGUID() const
{
    return m_identity.guid;
}

QString ChtModule::ModuleTitle() const
{
    return m_identity.title;
}

QString ChtModule::ModuleDesc() const
{
    return m_identity.title;
}

QString ChtModule::ModuleObject() const
{
    // Gives for example "PelkRptService2.ChtIncomeByCategory".
    return kProductName + u'.' + m_identity.className;
}

QIcon ChtModule::ModuleIcon16() const
{
    return {};
}

QIcon ChtModule::ModuleIcon32() const
{
    return {};
}

PelkModuleTypeEnum ChtModule::ModuleType() const
{
    return PELK_MODULETYPE_CHARTGENERATOR;
}

QString ChtModule::ModuleVersion() const
{
    return LibraryVersion();
}

void ChtModule::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    m_options.SetItemValueByNameAdd(sOptionName, sOptionValue);
}

void ChtModule::SetHostObject(IPelkHost *cHObj)
{
    m_host = cHObj;
    // Given none, the engine asked for before stays with the module.
    if (!cHObj)
        return;
    // QueryObject() fills a plain pointer, which a QPointer cannot be bound to. Held in m_engine
    // afterwards, the engine turns null if it is destroyed; m_host has no such protection, so the
    // host must outlive the module or be replaced here first.
    QObject *engine = nullptr;
    cHObj->QueryObject(HOID_PDAENGINE, engine);
    m_engine = engine;
}

void ChtModule::SetProgressUpdater(QObject *)
{
    // The viewer owns its updater and the charts report no progress.
}

bool ChtModule::GetChartParamUI(QString &sParamXml, bool &bCanceled, QWidget *ParentForm)
{
    return pelk::guard(m_err, false, [&] {
        const Params params = GetParamValues(sParamXml);
        PcuGeneralItems options;
        AddDialogOptions(options, params);
        const QString cmdXml = mduPelk::GenerateCmdXml(ParamCommand(), &options);
        QVariant answer;
        IPelkHost &host = Host();
        if (!host.RunCmd(cmdXml, &answer, ParentForm))
            host.RaiseLastError();
        const QString chosen = answer.toString();
        // An empty answer means the user cancelled, which is a success with sParamXml unchanged.
        // bCanceled is set here and never reset, so the caller must start it at false.
        if (chosen.isEmpty()) {
            bCanceled = true;
            return true;
        }
        PcuGeneralItems items;
        QString why;
        if (!items.Parse(chosen, false, {}, &why))
            fail(why);
        // The answer is parsed and saved again in the row and col form, and sParamXml is assigned
        // last, so a failure on the way leaves the caller's parameters as they were.
        QString saved;
        if (!items.Save(saved, QStringLiteral("row"), QStringLiteral("col"), &why))
            fail(why);
        sParamXml = saved;
        return true;
    });
}

bool ChtModule::PrepareChartDataToFile(const QString &, const QString &)
{
    return pelk::guard(m_err, false, [&] {
        fail(QStringLiteral("Not implemented."));
        // Not reached, but it gives the lambda its bool result.
        return false;
    });
}

bool ChtModule::PrepareChartData(const QString &sParamXml, QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        // Both steps read the same parameter text, so title and query agree on the period.
        // sDataXml is assigned after both have succeeded.
        const QString result = QueryChartData(sParamXml);
        sDataXml = BuildChartDataXml(sParamXml, result);
        return true;
    });
}

bool ChtModule::GetChartConfigure(const QString &sParamXml, QString &sConfigXml)
{
    return pelk::guard(m_err, false, [&] {
        const Params params = GetParamValues(sParamXml);
        sConfigXml = ChtXmlWriter::ConfigXml(ChartConfig(ChartTitles(params)));
        return true;
    });
}

bool ChtModule::GetChartObject(const QString &, QObject *&)
{
    return false;
}

qint64 ChtModule::RoundAmount(const QString &sAmount)
{
    const double value = ThisUtils::StrToDouble(sAmount, 0.0);
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double rounded = std::nearbyint(value);
    // Converting a double outside the range of qint64 is undefined, so the bound lies just below
    // its maximum of about 9.22e18. The first test also stops infinities and NaN.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18)
        fail(QStringLiteral("溢出"));
    return qint64(rounded);
}

QString ChtModule::DayText(const QDate &dDay)
{
    return dDay.isValid() ? dDay.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

ChtModule::Params ChtModule::GetParamValues(const QString &sParamXml)
{
    Params params;
    PcuGeneralItems items;
    // A text that does not parse is a parameter set without dates.
    items.Parse(sParamXml);
    // Yields a null date for a value that is missing, unreadable or equal to the zero date, so
    // callers need to test only isValid(). A time of day is dropped.
    const auto day = [&](const QString &name) -> QDate {
        const std::optional<QDateTime> value = pelk::conv::toDateTime(items.GetItemValueByName(name).trimmed());
        if (!value || !value->isValid() || value->date() == pelk::conv::zeroDate())
            return {};
        return value->date();
    };
    params.from = day(QStringLiteral("from_date"));
    params.to = day(QStringLiteral("to_date"));
    // Needed even for the configuration, because the titles carry the employee's name. The
    // employee is read afresh on each call and not kept in the module.
    IPelkHost &host = Host();
    params.empGuid = host.GetCurrentEmpGUID();
    host.QueryData(QStringLiteral("@empname"), params.empName);
    return params;
}

IPelkHost &ChtModule::Host() const
{
    if (!m_host)
        throw objectNotSet();
    return *m_host;
}

IPdaeDataAccess &ChtModule::DataAccess() const
{
    // The cast gives null for an engine never set, one already destroyed and an object of another
    // kind, so the three cases end in the same error.
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
    if (!engine)
        throw objectNotSet();
    return *engine;
}

QString ChtModule::QueryChartData(const QString &sParamXml)
{
    const Params params = GetParamValues(sParamXml);
    PcuGeneralItems query;
    AddQueryParams(query, params);
    IPdaeDataAccess &engine = DataAccess();
    QString result;
    if (!engine.SimpleExecuteSQL(FunctionName(), &query, &result, false))
        fail(engine.GetLastError());
    return result;
}

QString ChtModule::BuildChartDataXml(const QString &sParamXml, const QString &sResultXml)
{
    const ChtXmlWriter::Titles titles = ChartTitles(GetParamValues(sParamXml));
    QList<ChtXmlWriter::Point> points;
    PcuDataset rows;
    // A result without a data block gives no points.
    rows.AddData(QStringLiteral("D"), sResultXml);
    const qint32 count = rows.GetDataRowCount(QStringLiteral("D"));
    // Data rows are numbered from 1: a count of 3 reads rows 1, 2 and 3. Points keep the order of
    // the rows, so the sorting is up to the database function.
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rows.GetDataRowColItems(QStringLiteral("D"), i);
        if (!row)
            fail(rows.GetLastError());
        points.append(PointOf(*row));
    }
    return ChtXmlWriter::DataXml(titles, points);
}

void ChtModule::AddLawyerPeriodOptions(PcuGeneralItems &cOptions, const Params &cParams, const QString &sTitle)
{
    // This is the local machine's date. Opened on 2024-05-20 without any days, the dialog starts
    // with 2024-01-01 to 2024-05-20. Each end is filled on its own.
    const QDate today = QDate::currentDate();
    const QDate from = cParams.from.isValid() ? cParams.from : QDate(today.year(), 1, 1);
    const QDate to = cParams.to.isValid() ? cParams.to : today;
    cOptions.Add(QStringLiteral("from_null"), QStringLiteral("0"));
    cOptions.Add(QStringLiteral("to_null"), QStringLiteral("0"));
    cOptions.Add(QStringLiteral("allow_future"), QStringLiteral("0"));
    cOptions.Add(QStringLiteral("showdept"), QStringLiteral("0"));
    cOptions.Add(QStringLiteral("from_date"), DayText(from));
    cOptions.Add(QStringLiteral("to_date"), DayText(to));
    cOptions.Add(QStringLiteral("title"), sTitle);
}

QString ChtModule::LawyerPeriodTitle(const QString &sHead, const Params &cParams)
{
    // For the days 2024-01-01 and 2024-03-31 the second line reads "2024-01-01 ～ 2024-03-31". A
    // null day leaves its side of the dash empty.
    return sHead + u'\u3014' + cParams.empName + u'\u3015' + QStringLiteral("\r\n") + DayText(cParams.from) +
           QStringLiteral(" \uFF5E ") + DayText(cParams.to);
}

void ChtModule::AddLawyerQueryParams(PcuGeneralItems &cQuery, const Params &cParams)
{
    cQuery.Add(QStringLiteral("empguid"), cParams.empGuid);
    cQuery.Add(QStringLiteral("fromdate"), DayText(cParams.from));
    cQuery.Add(QStringLiteral("todate"), DayText(cParams.to));
}

qint64 ChtModule::CountValue(const QString &sCount)
{
    // Read as 32 bits first, so that a count such as 40000 is seen whole and refused, not wrapped.
    // Text that is not a number counts as 0.
    const qint32 count = ThisUtils::StrToLong(sCount, 0);
    if (count < std::numeric_limits<qint16>::min() || count > std::numeric_limits<qint16>::max())
        fail(QStringLiteral("溢出"));
    return count;
}
