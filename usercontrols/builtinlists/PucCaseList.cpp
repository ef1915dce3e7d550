// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucCaseList.h"

#include "PucListView.h"
#include "PucRecordModel.h"

#include "PelkConvert.h"
#include "PelkDomainEnums.h"
#include "PelkGuard.h"

#include <limits>

namespace {

using Column = PucListControl::BuiltInColumn;

// The built-in columns; the item index is the position. The hidden columns of width 4 carry what rows
// are found by and read back with.
//   field, caption, centred, width, visible, selectable, removable, resizable, sortable, tree
constexpr Column kColumns[] = {
    {u"_guid_", u"", false, 4, false, false, false, false, false, false},
    {u"create_emp_guid", u"", false, 4, false, false, false, false, false, false},
    {u"charge_emp_guid", u"", false, 4, false, false, false, false, false, false},
    {u"icon_case_status", u"", true, 40, true, false, false, false, true, false},
    {u"case_id", u"卷宗编号", false, 110, true, true, true, true, true, false},
    {u"case_name", u"名　　称", false, 160, true, true, true, true, true, false},
    {u"case_status", u"卷宗状态", true, 80, true, false, false, true, true, false},
    {u"case_type", u"类　型", false, 70, true, true, false, true, true, false},
    {u"take_type", u"收案方式", false, 70, true, true, false, true, true, false},
    {u"case_category", u"法律部门", false, 80, true, true, true, true, true, false},
    {u"case_reason_note", u"案　　由", false, 160, true, true, true, true, true, false},
    {u"legal_aid_flag", u"法律援助", false, 80, false, false, false, true, true, false},
    {u"case_abroad_type", u"涉外项目", false, 80, false, false, false, true, true, false},
    {u"create_date", u"建立日期", false, 80, true, false, false, true, true, false},
    {u"approval_date", u"收案日期", false, 80, true, false, false, true, true, false},
    {u"close_date", u"结案日期", false, 80, true, false, false, true, true, false},
    {u"file_date", u"归档日期", false, 80, true, false, false, true, true, false},
    {u"take_name", u"收费方式", false, 80, true, true, false, true, true, false},
    {u"charge_emp_name", u"律　师", false, 80, true, true, false, true, true, false},
};

// The built-in columns have no "charge_type"; it is asked for all the same, for windows that add one.
constexpr PucBuiltInList::LookupConstraint kConstraints[] = {
    {u"case_type", u"s_s_case_type", u"_type_", u"_name_"},
    {u"case_status", u"s_s_case_status", u"_type_", u"_name_"},
    {u"case_abroad_type", u"s_s_case_abroad_type", u"_type_", u"_name_"},
    {u"charge_type", u"s_s_case_charge_type", u"_type_", u"_name_"},
    {u"take_type", u"s_s_case_take_type", u"_type_", u"_name_"},
};

// Image ids are 65536 + the case status (PCL_CASE_STATUS_ENUM); 35, closing, is a status the skin
// names although the enumeration does not.
constexpr qint32 kStatusImageBase = 65536;
constexpr PucBuiltInList::SkinIcon kIcons[] = {
    {u"case.status_draft", nullptr, kStatusImageBase + PCSA_STATUS_DRAFT},
    {u"case.status_new", nullptr, kStatusImageBase + PCSA_STATUS_NEW},
    {u"case.status_inprocess", nullptr, kStatusImageBase + PCSA_STATUS_INPROCESS},
    {u"case.status_closed", nullptr, kStatusImageBase + PCSA_STATUS_CLOSED},
    {u"case.status_closing", nullptr, kStatusImageBase + 35},
    {u"case.status_filed", nullptr, kStatusImageBase + PCSA_STATUS_FILED},
    {u"case.status_restored", nullptr, kStatusImageBase + PCSA_STATUS_RESTORED},
    {u"case.status_canceled", nullptr, kStatusImageBase + PCSA_STATUS_CANCELED},
};

void setStatusIcon(PucRecord &record, qint32 statusItem, qint32 iconItem)
{
    const qint32 status = pelk::conv::leadingNumber(record.Value(statusItem));
    const bool shown = status > 0 && status <= std::numeric_limits<qint32>::max() - kStatusImageBase;
    record.SetIcon(iconItem, shown ? kStatusImageBase + status : -1);
    record.SetSortValue(iconItem, status);
}

} // namespace

PucCaseList::PucCaseList(QWidget *parent)
    : PucBuiltInList(parent)
{
    setObjectName(QStringLiteral("PucCaseList"));
    SetSkinGroup(QStringLiteral("caselist"));
    SetLookupConstraints(kConstraints);
    SetSkinIcons(kIcons);
    LoadDefaultColumns(kColumns, {});
    ShowDatesOnly();
}

PucCaseList::~PucCaseList() = default;

void PucCaseList::ShowDatesOnly()
{
    // The case's dates are stored with their time (the intake date with the hour it was taken in);
    // the list shows days, as its date columns are meant to.
    PucRecordModel *model = m_rcList->RecordModel();
    for (const char16_t *field : {u"create_date", u"approval_date", u"close_date", u"file_date"}) {
        const qint32 item = model->FindColumn(QString::fromUtf16(field));
        if (item < 0)
            continue;
        PucColumn column = model->Column(item);
        column.dateOnly = true;
        model->UpdateColumn(item, column);
    }
}

bool PucCaseList::InitializeList(const QString &sColumnDefinitionXml, const QString &sKeyColumnTag,
                                 const QString &sPreviewFieldName, const QString &sRowTagFieldName,
                                 const QString &sParentKeyFieldName)
{
    return pelk::guard(m_cErr, false, [&] {
        // Read whole before anything changes: a definition that fails leaves the list as it was.
        AddColumns(ReadOnly(PucColumn::ReadDefinition(sColumnDefinitionXml)));
        ShowDatesOnly();
        SetFieldNames(sKeyColumnTag, sPreviewFieldName, sRowTagFieldName, sParentKeyFieldName);
        return true;
    });
}

qint32 PucCaseList::UpdateDataItem(const QString &sDataItemXml)
{
    return PucListControl::UpdateDataItem(sDataItemXml, true);
}

void PucCaseList::AfterLoad(LoadKind eKind)
{
    // Icons after either loader, not only the well-formed one: a case row shows its status however it came.
    UpdateCaseStatusIcons();
    if (eKind == LoadKind::ByName)
        Q_EMIT DataItemChanged(m_rcList, QString());
}

void PucCaseList::AfterFillRecord(PucRecord &cRecord)
{
    UpdateCaseStatusIcon(cRecord);
}

void PucCaseList::OnRowRightClick(PucRecord *cRecord, qint32 nItemIndex, const QPoint &globalPos)
{
    // With the row menu on, the click is the menu's; the case list has none to show.
    if (m_bEnableRowContextMenu)
        return;
    PucListControl::OnRowRightClick(cRecord, nItemIndex, globalPos);
}

void PucCaseList::UpdateCaseStatusIcon(PucRecord &cRecord) const
{
    const qint32 statusItem = GetReportControlColItemIndex(QStringLiteral("case_status"));
    const qint32 iconItem = GetReportControlColItemIndex(QStringLiteral("icon_case_status"));
    if (statusItem >= 0 && iconItem >= 0)
        setStatusIcon(cRecord, statusItem, iconItem);
}

void PucCaseList::UpdateCaseStatusIcons()
{
    const qint32 statusItem = GetReportControlColItemIndex(QStringLiteral("case_status"));
    const qint32 iconItem = GetReportControlColItemIndex(QStringLiteral("icon_case_status"));
    if (statusItem < 0 || iconItem < 0)
        return;
    m_rcList->RecordModel()->ForEachRecord([&](PucRecord &record) { setStatusIcon(record, statusItem, iconItem); });
    m_rcList->Redraw();
}
