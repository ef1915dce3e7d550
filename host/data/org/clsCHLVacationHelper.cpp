// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLVacationHelper.h"

#include "HostErrors.h"
#include "HostMduPelk.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PelkConvert.h"
#include "PelkGuard.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>

namespace {

// Reads a department's leave and turns it into a month grid of half days. GetDataList fetches the
// summary and the logs, BuildVacationGrid joins them by employee GUID, and a last read adds the
// leave year. A log becomes a span of HalfDay values whose end is exclusive, and clipping, marking
// and the no-length case all rely on that. The holiday list and the contact view are separate
// calls that share only the engine, the host and the recorded error. These columns open each grid
// row in this order.
const QString kSummaryColumns[] = {
    QStringLiteral("emp_guid"),       QStringLiteral("emp_id"),        QStringLiteral("emp_name"),
    QStringLiteral("dept_guid"),      QStringLiteral("dept_id"),       QStringLiteral("dept_name"),
    QStringLiteral("available_past"), QStringLiteral("new_this_year"), QStringLiteral("total_days"),
    QStringLiteral("used_days"),      QStringLiteral("scheduled_days"), QStringLiteral("available_days"),
};

// One half day: its date and whether it is the afternoon.
struct HalfDay
{
    QDate day;
    bool pm = false;

    bool operator==(const HalfDay &) const = default;
    // On one day the morning comes first; equal half days are not before each other, which ends
    // the marking loop at its exclusive end.
    bool before(const HalfDay &o) const { return day < o.day || (day == o.day && !pm && o.pm); }
    // Steps from morning to afternoon, then to the next day's morning; addDays carries over month
    // and year ends.
    HalfDay next() const { return pm ? HalfDay{day.addDays(1), false} : HalfDay{day, true}; }
};

// The half day a moment falls in: its start taken down to 00:00 or 12:00.
HalfDay halfDayOf(const QDateTime &dt)
{
    // Noon belongs to the afternoon: 11:59 gives the morning, 12:00 the afternoon.
    return {dt.date(), dt.time().hour() >= 12};
}

// The first half day after the moment: its end taken up to 00:00 or 12:00.
HalfDay halfDayAfter(const QDateTime &dt)
{
    const QTime t = dt.time();
    // An end at exactly 00:00 or 12:00 takes nothing of the half day that starts there. An end on
    // the 5th at 00:00 gives 5am, at 12:00 gives 5pm, and at 17:30 gives 6am, so 5pm is the last
    // half marked.
    if (t == QTime(0, 0))
        return {dt.date(), false};
    if (t <= QTime(12, 0))
        return {dt.date(), true};
    return {dt.date().addDays(1), false};
}

QString halfDayColumn(qint32 nDay, bool bPm)
{
    // Gives the grid's column names, such as "1am" or "31pm", with no leading zero.
    return QString::number(nDay) + (bPm ? QStringLiteral("pm") : QStringLiteral("am"));
}

QDateTime storedMoment(const QString &sText)
{
    // An unreadable time throws, so one bad log fails the whole grid instead of being left out
    // silently.
    const std::optional<QDateTime> moment = pelk::conv::toDateTime(sText);
    if (!moment || !moment->isValid())
        throw phost::internalError(QStringLiteral("休假记录时间无效 - ") + sText);
    return *moment;
}

} // namespace

clsCHLVacationHelper::clsCHLVacationHelper()
    : clsCHLDataHelper(QStringLiteral("clsCHLVacationHelper"))
{
}

clsCHLVacationHelper::~clsCHLVacationHelper() = default;

void clsCHLVacationHelper::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, false);
}

QString clsCHLVacationHelper::BuildVacationGrid(const QDate &dMonth, const QString &sSumXml, const QString &sLogXml)
{
    const QDate first(dMonth.year(), dMonth.month(), 1);
    const qint32 days = first.daysInMonth();
    const HalfDay periodStart{first, false};
    // The first half day of the next month, exclusive like the end of a log.
    const HalfDay periodEnd{first.addMonths(1), false};

    // "S" holds the summary rows, "L" the logs, and "R" starts without data and collects the
    // finished rows.
    PcuDataset dataset;
    if (!dataset.AddData(QStringLiteral("S"), sSumXml) || !dataset.AddData(QStringLiteral("L"), sLogXml) ||
        !dataset.AddData(QStringLiteral("R")))
        dataset.RaiseLastError();

    // The logs once, each with its half days; every employee's row takes its own.
    struct Log
    {
        QString emp;
        QString type;
        HalfDay from;
        HalfDay to; // the first half day after the log
    };
    std::vector<Log> logs;
    const qint32 logCount = dataset.GetDataRowCount(QStringLiteral("L"));
    // Dataset rows are counted from 1, here and in the summary loop below.
    for (qint32 i = 1; i <= logCount; ++i) {
        const PcuGeneralItemsPtr row = dataset.GetDataRowColItems(QStringLiteral("L"), i);
        if (!row)
            dataset.RaiseLastError();
        // The GUID is put in upper case here and again for the summary row, so the plain
        // comparison of the two ignores case.
        Log log{row->GetItemValueByName(QStringLiteral("emp_guid")).toUpper(),
                row->GetItemValueByName(QStringLiteral("vac_type")),
                halfDayOf(storedMoment(row->GetItemValueByName(QStringLiteral("from_date")))),
                halfDayAfter(storedMoment(row->GetItemValueByName(QStringLiteral("to_date"))))};
        // A log of no length still marks the half day it names.
        if (!log.from.before(log.to))
            log.to = log.from.next();
        // Clipping keeps every day inside this month, since the marking loop indexes by day number
        // alone. In a May grid, a log from 28 April 13:00 to 2 May 12:00 becomes 1am up to, not
        // including, 2pm and marks 1am, 1pm and 2am. It has to follow the no-length step: a log
        // wholly outside the month is left with nothing to mark here, and widening it afterwards
        // would bring it back.
        if (log.from.before(periodStart))
            log.from = periodStart;
        if (periodEnd.before(log.to))
            log.to = periodEnd;
        logs.push_back(std::move(log));
    }

    const qint32 count = dataset.GetDataRowCount(QStringLiteral("S"));
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr summary = dataset.GetDataRowColItems(QStringLiteral("S"), i);
        if (!summary)
            dataset.RaiseLastError();
        PcuGeneralItems row;
        for (const QString &column : kSummaryColumns)
            row.Add(column, summary->GetItemValueByName(column));
        // Days 1 to 31 always; the days a month lacks stay empty.
        QString halves[31][2];
        // Rows are driven by the summary, so logs of an employee without a summary row appear
        // nowhere in the grid.
        const QString emp = summary->GetItemValueByName(QStringLiteral("emp_guid")).toUpper();
        for (const Log &log : logs) {
            if (log.emp != emp || log.type == u"0")
                continue;
            // The first index is the day less one, the second 0 for morning and 1 for afternoon:
            // 2pm goes to halves[1][1].
            for (HalfDay h = log.from; h.before(log.to); h = h.next())
                halves[h.day.day() - 1][h.pm ? 1 : 0] = log.type;
        }
        for (qint32 day = 1; day <= 31; ++day) {
            // False comes first, so each day's morning column stands before its afternoon column.
            for (bool pm : {false, true})
                row.Add(halfDayColumn(day, pm), day <= days ? halves[day - 1][pm ? 1 : 0] : QString());
        }
        QString rowXml;
        QString reason;
        if (!row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"), &reason))
            throw phost::internalError(reason);
        if (!dataset.AddDataRow(QStringLiteral("R"), rowXml))
            dataset.RaiseLastError();
    }
    QString grid;
    if (!dataset.GetData(QStringLiteral("R"), grid))
        dataset.RaiseLastError();
    return grid;
}

bool clsCHLVacationHelper::GetDataList(QString &sDataXml, QString &sVacYearXml, const QDate &dMonth,
                                       const QString &sDeptGUID)
{
    sDataXml.clear();
    sVacYearXml.clear();
    return pelk::guard(m_err, false, [&] {
        if (!dMonth.isValid() || dMonth == pelk::conv::zeroDate())
            throw phost::internalError(QStringLiteral("Invalid Parameters."));
        const QDate first(dMonth.year(), dMonth.month(), 1);
        // Going one month on and one day back finds the last day for any month length: 2024-02-01
        // gives 2024-03-01, then 2024-02-29.
        const QDate last = first.addMonths(1).addDays(-1);
        IPdaeDataAccess &data = Engine();
        // Throws on failure, so the three reads below need no checks of their own and the first
        // failure ends the call.
        const auto read = [&data](const QString &sFunction, const PcuGeneralItems &cParams) {
            QString xml;
            if (!data.SimpleGetDataItem(sFunction, &cParams, xml))
                throw phost::internalError(data.GetLastError());
            return xml;
        };
        PcuGeneralItems summaryParams;
        summaryParams.Add(QStringLiteral("deptguid"), sDeptGUID);
        // The date serves as its own default, as it is known to be valid here.
        summaryParams.Add(QStringLiteral("checkdate"), DateParam(first, first));
        const QString summary = read(QStringLiteral("empvaclog.getsuminfo"), summaryParams);
        PcuGeneralItems logParams;
        logParams.Add(QStringLiteral("deptguid"), sDeptGUID);
        logParams.Add(QStringLiteral("fromdate"), DateParam(first, first));
        logParams.Add(QStringLiteral("todate"), DateParam(last, last));
        const QString logs = read(QStringLiteral("empvaclog.getlog_between"), logParams);
        sDataXml = BuildVacationGrid(first, summary, logs);
        // Takes the same department and first-of-month date as the summary, so both describe the
        // same point in time.
        sVacYearXml = read(QStringLiteral("empvaclog.getlog_vacyear"), summaryParams);
        return true;
    });
}

bool clsCHLVacationHelper::GetHolidaysList(const QDate &dFromDate, const QDate &dToDate, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        // A null date is refused here, not replaced by a default as in the notice list.
        if (!dFromDate.isValid() || !dToDate.isValid())
            throw phost::internalError(QStringLiteral("Invalid Parameters."));
        PcuGeneralItems params;
        params.Add(QStringLiteral("fromdate"), DateParam(dFromDate, dFromDate));
        params.Add(QStringLiteral("todate"), DateParam(dToDate, dToDate));
        IPdaeDataAccess &data = Engine();
        if (!data.SimpleGetDataItem(QStringLiteral("holiday.getholidays"), &params, sDataXml)) {
            sDataXml.clear();
            throw phost::internalError(data.GetLastError());
        }
        return true;
    });
}

bool clsCHLVacationHelper::ViewEmpInfo(const QString &sEmpGUID, QWidget *ParentForm)
{
    return pelk::guard(m_err, false, [&] {
        if (sEmpGUID.isEmpty())
            throw phost::internalError(QStringLiteral("没有指定要查看的员工。"));
        // The caller names an employee but "con.view" opens a contact, so the employee's row is
        // read first to find its contact_guid.
        IPdaeDataAccess &data = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sEmpGUID);
        QString row;
        if (!data.SimpleGetDataItem(QStringLiteral("emp.getitem"), &params, row, true))
            throw phost::internalError(data.GetLastError());
        PcuGeneralItems employee;
        employee.Parse(row);
        // An employee not stored, or one without a contact record, names no record to open.
        const QString contact = employee.GetItemValueByName(QStringLiteral("contact_guid"));
        if (contact.isEmpty())
            throw phost::internalError(QStringLiteral("没有指定要查看的员工。"));
        // Only the command needs the host; the lookup above works with the engine alone.
        if (!m_host)
            throw phost::objectNotSet();
        PcuGeneralItems options;
        options.Add(QStringLiteral("guid"), contact);
        if (!m_host->RunCmd(phost::mduPELK::GenerateCmdXml(QStringLiteral("con.view"), &options), nullptr, ParentForm)) {
            // Passes on the host's own error; should this call return, the throw below still makes
            // the operation fail with the host's text.
            m_host->RaiseLastError();
            throw phost::internalError(m_host->GetLastError());
        }
        return true;
    });
}
