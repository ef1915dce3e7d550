// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmpVacationDC.h"

#include "IPdaeDataAccess.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "PcuGeneralItems.h"

#include <QtGui/QColor>

namespace {

// Lists annual leave by employee and year with coloured day counts. ReadRows works out the first
// year from the m_today callback and asks the engine for the rows, and AfterLoad then colours
// three cells of every record. The colours are tied to columns by position, so the order in
// Columns and the indexes in kColours have to change together. The callback can be replaced
// through SetCurrentDate, which takes effect at the next read.
clsDataCollection::Column column(const QString &sField, const QString &sCaption, qint32 nWidth, QChar cAlign,
                                 bool bRemovable = false)
{
    clsDataCollection::Column c = clsDataCollection::ShownColumn(sField, sCaption, nWidth, cAlign);
    c.sortable = false;
    c.removable = bRemovable;
    return c;
}

// The day counts by item index: granted, used, left.
struct Coloured
{
    qint32 item;
    QColor colour;
};
// Hidden columns count too: the three hidden ones are 0 to 2 and emp_name is 3, so vac_days is 7,
// used_days 8 and available_days 9. A column added or moved before them shifts these numbers.
const Coloured kColours[] = {{7, QColor(0, 128, 0)}, {8, QColor(128, 0, 0)}, {9, QColor(0, 0, 255)}};

} // namespace

EmpVacationDC::EmpVacationDC()
    : clsDataCollection({QStringLiteral("EmpVacationDC"), QStringLiteral("{C755B634-BFD9-4174-984B-68E715C8E1D0}"),
                         PELK_DATACHANGE_ID_MGMTEMPVACATION, QStringLiteral("empvacation"),
                         QStringLiteral("empvacation.getitems"), QStringLiteral("_guid_"), QString()}),
      m_today([] { return QDate::currentDate(); })
{
}

void EmpVacationDC::SetCurrentDate(std::function<QDate()> cToday)
{
    // The function must be callable: ReadRows calls it without a test, and an empty std::function
    // throws std::bad_function_call.
    m_today = std::move(cToday);
}

QList<clsDataCollection::Column> EmpVacationDC::Columns() const
{
    // The remark alone is removable; the other shown columns keep the helper's default of false.
    return {HiddenColumn(QStringLiteral("_guid_")),
            HiddenColumn(QStringLiteral("emp_guid")),
            HiddenColumn(QStringLiteral("vac_type")),
            column(QStringLiteral("emp_name"), QStringLiteral("员　工"), 90, u'l'),
            column(QStringLiteral("vac_year"), QStringLiteral("年　度"), 50, u'c'),
            column(QStringLiteral("from_date"), QStringLiteral("开始日期"), 80, u'r'),
            column(QStringLiteral("to_date"), QStringLiteral("结束日期"), 80, u'r'),
            column(QStringLiteral("vac_days"), QStringLiteral("年假(天)"), 70, u'c'),
            column(QStringLiteral("used_days"), QStringLiteral("已　用"), 70, u'c'),
            column(QStringLiteral("available_days"), QStringLiteral("剩　余"), 70, u'c'),
            column(QStringLiteral("remark"), QStringLiteral("备　注"), 120, u'l', true)};
}

QString EmpVacationDC::ReadRows(IPdaeDataAccess &cEngine, const QString &)
{
    PcuGeneralItems params;
    // The date is asked for at every read, so a list that stays open over New Year moves on at its
    // next refresh. Any day in 2024 gives "2023"; month and day play no part.
    params.Add(QStringLiteral("fromyear"), QString::number(m_today().year() - 1));
    params.Add(QStringLiteral("toyear"), QStringLiteral("0"));
    QString rows;
    if (!cEngine.SimpleGetDataItem(Id().listFunction, &params, rows, false))
        RaiseEngineError(cEngine);
    return rows;
}

void EmpVacationDC::AfterLoad(PucDataList &cList)
{
    // By position in the definition, which is the item index of every record.
    cList.DataListControl()->RecordModel()->ForEachRecord([](PucRecord &record) {
        for (const Coloured &c : kColours)
            record.SetTextColor(c.item, c.colour);
    });
    cList.DataListControl()->Redraw();
}
