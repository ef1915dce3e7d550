// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTaskDivision.h"

#include "PcuDataset.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkDomainEnums.h"
#include "PelkError.h"
#include "PelkGuard.h"

namespace phost {

namespace {

// Splits an employee's top tasks into today's, recent and completed ones. DivideTopTasks reads the
// whole answer, has TaskGroupOf judge each row by status and start, copies the row into one of
// three datasets and saves these with their row counts. A row goes into one group at most, and the
// caller gets the new groups only when every step has succeeded. kData names the block in the
// answer and in the groups alike.
const QString kData = QStringLiteral("D");

// An empty group as a list loads it: a dataset with an empty block "D".
QString emptyGroup()
{
    PcuDataset set;
    set.AddData(kData);
    QString xml;
    set.Save(xml);
    return xml;
}

} // namespace

TaskGroup TaskGroupOf(const QString &sStatus, const QString &sFromTime, const QDate &today)
{
    // A status that is no number is none of the known ones.
    const qint32 status = pelk::conv::strToLong(sStatus, PTSE_STATUS_CANCEL);
    // Tested before the start is read, so a finished task counts as completed even when it starts
    // today.
    if (status == PTSE_STATUS_DONE)
        return TaskGroup::Completed;
    if (status != PTSE_STATUS_NEW && status != PTSE_STATUS_INPROCESS)
        return TaskGroup::None;
    // Only the date counts: a start at 23:00 today is Today, one at 00:00 tomorrow is Recent. An
    // unreadable start leaves from empty and falls to Recent.
    const auto from = pelk::conv::toDateTime(sFromTime);
    return from && from->date() == today ? TaskGroup::Today : TaskGroup::Recent;
}

bool DivideTopTasks(const QString &sDataXml, const QDate &today, TaskDivision &cDivision, QString *sError)
{
    cDivision = TaskDivision();
    // Set before anything can fail, so the caller has three loadable groups after an error too.
    cDivision.sTodayXml = emptyGroup();
    cDivision.sRecentXml = cDivision.sTodayXml;
    cDivision.sCompletedXml = cDivision.sTodayXml;
    PcuErrObject err;
    const bool ok = pelk::guard(err, [&] {
        // Turns a failed call into an exception, which the guard around it turns into the false
        // result and the message.
        const auto check = [](bool bDone, const auto &cSource) {
            if (!bDone)
                throw pelk::Error(pelk::ErrorNumber::Internal, cSource.GetLastError());
        };
        PcuDataset answer;
        check(answer.AddData(kData, sDataXml), answer);
        PcuDataset groups[3];
        qint32 counts[3] = {0, 0, 0};
        for (PcuDataset &group : groups)
            check(group.AddData(kData), group);
        const qint32 rows = answer.GetDataRowCount(kData);
        // Dataset rows are counted from 1.
        for (qint32 i = 1; i <= rows; ++i) {
            const PcuGeneralItemsPtr row = answer.GetDataRowColItems(kData, i);
            check(row != nullptr, answer);
            const TaskGroup group = TaskGroupOf(row->GetItemValueByName(QStringLiteral("status")),
                                                row->GetItemValueByName(QStringLiteral("from_time_str")), today);
            if (group == TaskGroup::None)
                continue;
            // The slot order today, recent, completed has to match texts and the counts read out
            // below.
            const qint32 slot = group == TaskGroup::Today ? 0 : group == TaskGroup::Recent ? 1 : 2;
            QString rowXml;
            QString why;
            if (!row->Save(rowXml, QStringLiteral("row"), QStringLiteral("col"), &why))
                throw pelk::Error(pelk::ErrorNumber::Internal, why);
            check(groups[slot].AddDataRow(kData, rowXml), groups[slot]);
            ++counts[slot];
        }
        // Filled apart and assigned last: a Save that fails leaves cDivision with its empty
        // groups, not with a mixture.
        TaskDivision division;
        QString *texts[3] = {&division.sTodayXml, &division.sRecentXml, &division.sCompletedXml};
        for (qint32 slot = 0; slot < 3; ++slot)
            check(groups[slot].Save(*texts[slot]), groups[slot]);
        division.nToday = counts[0];
        division.nRecent = counts[1];
        division.nCompleted = counts[2];
        cDivision = division;
    });
    if (sError)
        *sError = err.GetErrorMsg();
    return ok;
}

} // namespace phost
