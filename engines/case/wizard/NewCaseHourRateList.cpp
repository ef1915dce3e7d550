// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewCaseHourRateList.h"

#include "NewCaseContacts.h"

#include "PucColumn.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "ThisUtils.h"

#include "PelkShownForm.h"

#include <QtWidgets/QStyleOptionViewItem>

namespace {

// Paints and edits the rate column of the grid and leaves editing of other columns to PucDataList.
// An edit passes through AcceptItemEdit, which stores the normalized rate in the record, redraws
// and then signals; CustomizeItem adds the currency sign at display time only, so the stored value
// stays a plain number text.
const QString kRateField = QStringLiteral("hour_rate");

} // namespace

NewCaseHourRateList::NewCaseHourRateList(QWidget *parent)
    : PucDataList(parent)
{
}

QString NewCaseHourRateList::ShownText(qint32 nRow, const QString &sFieldName) const
{
    const PucRecord *record = DataListControl()->RowRecord(nRow);
    const qint32 item = GetReportControlColItemIndex(sFieldName);
    // An unknown row or field gives an empty text, not an error.
    if (!record || item < 0)
        return QString();
    QStyleOptionViewItem option;
    option.text = DataListControl()->RecordModel()->Column(item).DisplayText(record->Value(item));
    // Runs the same hook as painting, so a stored "12" comes back as "￥12.00".
    CustomizeItem(*record, item, option);
    return option.text;
}

bool NewCaseHourRateList::AcceptItemEdit(PucRecord &cRecord, qint32 nItemIndex, const QString &sNewValue)
{
    if (GetItemFieldName(nItemIndex).compare(kRateField, Qt::CaseInsensitive) != 0)
        return PucDataList::AcceptItemEdit(cRecord, nItemIndex, sNewValue);
    QString rate;
    if (!NewCaseContacts::ReadRateEdit(sNewValue, rate)) {
        ThisUtils::ShowErrorMsg(QStringLiteral("请输入正确的小时费率。"));
        return false;
    }
    // The cell takes the rate in its own form ("12" becomes "12.00"), not the typed text.
    cRecord.SetValue(nItemIndex, rate);
    DataListControl()->Redraw();
    // Sent after the record has its new value, so a listener that reads the grid sees the new
    // rate.
    Q_EMIT RateEdited();
    // False for a taken rate as well, because the value is already in the record; RateEdited is
    // what tells a taken rate from a refused one.
    return false;
}

void NewCaseHourRateList::CustomizeItem(const PucRecord &cRecord, qint32 nItemIndex, QStyleOptionViewItem &option) const
{
    if (GetItemFieldName(nItemIndex).compare(kRateField, Qt::CaseInsensitive) == 0)
        option.text = QStringLiteral("￥") + pelk::shown::amountText(cRecord.Value(nItemIndex));
}
