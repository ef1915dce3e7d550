// SPDX-License-Identifier: GPL-3.0-or-later
#include "HolidayDC.h"

#include "IPelkHost.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "PcuGeneralItems.h"

#include "ThisUtils.h"
#include "mduPelk.h"

#include "PelkGuard.h"

namespace {

// Not sortable: no column of this list is.
clsDataCollection::Column column(const QString &sField, const QString &sCaption, qint32 nWidth, QChar cAlign = u'l',
                                 bool bRemovable = false)
{
    // Starts from the base class's shown column and changes only the two switches, so field,
    // caption, width and alignment mean the same as elsewhere.
    clsDataCollection::Column c = clsDataCollection::ShownColumn(sField, sCaption, nWidth, cAlign);
    c.sortable = false;
    c.removable = bRemovable;
    return c;
}

} // namespace

HolidayDC::HolidayDC()
    : clsDataCollection({QStringLiteral("HolidayDC"), QStringLiteral("{3EEBC080-D7A2-43cc-8D57-A49A6C566D06}"),
                         PELK_DATACHANGE_ID_MGMTHOLIDAY, QStringLiteral("holiday"), QStringLiteral("holiday.getitems"),
                         QStringLiteral("_guid_"), QString()})
{
}

QList<clsDataCollection::Column> HolidayDC::Columns() const
{
    // The raw dates stay hidden while the separate text fields s_from_date and s_to_date are
    // shown. Only the description may be removed.
    return {HiddenColumn(QStringLiteral("_guid_")),
            HiddenColumn(QStringLiteral("from_date")),
            HiddenColumn(QStringLiteral("to_date")),
            HiddenColumn(QStringLiteral("_type_")),
            column(QStringLiteral("_name_"), QStringLiteral("节假日"), 90),
            column(QStringLiteral("s_from_date"), QStringLiteral("开始日期"), 100),
            column(QStringLiteral("s_to_date"), QStringLiteral("结束日期"), 100),
            column(QStringLiteral("lunar_flag"), QStringLiteral("农历？"), 60, u'c'),
            column(QStringLiteral("remind_flag"), QStringLiteral("提醒？"), 60, u'c'),
            column(QStringLiteral("_desc_"), QStringLiteral("详细说明"), 200, u'l', true)};
}

void HolidayDC::AfterLoad(PucDataList &cList)
{
    // The order of these two does not matter, because both columns get the same treatment.
    const qint32 items[] = {cList.GetReportControlColItemIndex(QStringLiteral("remind_flag")),
                            cList.GetReportControlColItemIndex(QStringLiteral("lunar_flag"))};
    // A flag that is no number is not set, rather than failing the whole list.
    cList.DataListControl()->RecordModel()->ForEachRecord([&](PucRecord &record) {
        for (qint32 item : items) {
            // The flag is read from the same cell that gets the box: "1" ticks it, "0" or an empty
            // text leaves it clear. A negative index means the column was not found, and it is
            // passed over.
            if (item >= 0)
                record.SetCheckbox(item, ThisUtils::StrToLong(record.Value(item), 0) != 0);
        }
    });
    cList.DataListControl()->Populate();
}

bool HolidayDC::DeleteItem(const QString &sItemGUID)
{
    return pelk::guard(m_err, [&] {
        // The row is read afresh, so both checks below judge the stored holiday and not the
        // possibly older state in the list.
        const QString row = ReadItemRow(QStringLiteral("holiday.getitem"), sItemGUID);
        if (row.isEmpty())
            Fail(QStringLiteral("该节假日项目不存在，请核实。"));
        PcuGeneralItems options;
        options.Parse(row);
        // The existence check has to come first, as an empty row would have no flag to test. Any
        // number other than 0 blocks the delete; a flag that is no number counts as 0 and does
        // not.
        if (ThisUtils::StrToLong(options.GetItemValueByName(QStringLiteral("system_flag")), 0) != 0)
            Fail(QStringLiteral("该项目系系统内建，不可以被删除。"));
        // The command library gets the stored row, and the key last.
        options.Add(QStringLiteral("guid"), sItemGUID);
        IPelkHost &host = Host();
        // The whole delete is sent from here, with the stored row as the command's options, so
        // both refusals above must come before this call.
        if (!host.RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("mgmt.delholiday"), &options), nullptr, nullptr)) {
            // When the host refuses, its own error is raised first; Fail passes on the host's text
            // only if that call returns.
            host.RaiseLastError();
            Fail(host.GetLastError());
        }
    });
}
