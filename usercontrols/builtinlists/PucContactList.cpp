// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucContactList.h"

#include "PucListView.h"
#include "PucRecordModel.h"

#include "PcuGeneralItems.h"
#include "PelkConvert.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>

#include <functional>

namespace {

using Column = PucListControl::BuiltInColumn;

// The built-in columns; the item index is the position. The hidden columns of width 4 carry the keys,
// the employee ids and the two values the contact icon is drawn from.
//   field, caption, centred, width, visible, selectable, removable, resizable, sortable, tree
constexpr Column kColumns[] = {
    {u"_guid_", u"", false, 4, false, false, false, false, false, false},
    {u"_pguid_", u"", false, 4, false, false, false, false, false, false},
    {u"emp_guid", u"", false, 4, false, false, false, false, false, false},
    {u"create_emp_guid", u"", false, 4, false, false, false, false, false, false},
    {u"charge_emp_guid", u"", false, 4, false, false, false, false, false, false},
    {u"share_level", u"", false, 4, false, false, false, false, false, false},
    {u"company_flag", u"", false, 4, false, false, false, false, false, false},
    {u"icon_company_flag", u"", false, 48, true, false, false, true, true, true},
    {u"display_name", u"姓名／名称", false, 120, true, true, false, true, true, false},
    {u"contact_id", u"编　号", false, 80, true, true, true, true, true, false},
    {u"initials_name", u"简称", false, 60, true, true, true, true, true, false},
    {u"emp_id", u"员工号", false, 80, false, false, true, true, true, false},
    {u"emp_initials", u"员工代码", false, 80, false, true, true, true, true, false},
    {u"emp_type", u"员工类型", false, 80, false, true, true, true, true, false},
    {u"contact_type", u"性　质", true, 120, true, true, true, true, true, false},
    {u"gender", u"性别", true, 50, true, true, true, true, true, false},
    {u"customer_flag", u"客户类型", false, 90, true, true, true, true, true, false},
    {u"company_name", u"工作单位", false, 120, true, true, true, true, true, false},
    {u"job_title", u"职　务", false, 60, true, true, true, true, true, false},
    {u"tel_o", u"单位电话", false, 100, true, true, true, true, true, false},
    {u"tel_f", u"传　真", false, 100, true, true, true, true, true, false},
    {u"tel_h", u"电　话", false, 100, true, true, true, true, true, false},
    {u"tel_m", u"手　机", false, 100, true, true, true, true, true, false},
    {u"email", u"电子邮箱", false, 110, true, true, true, true, true, false},
    {u"website", u"网　站", false, 120, true, true, true, true, true, false},
    {u"address", u"联系地址", false, 160, true, true, true, true, true, false},
    {u"zipcode", u"邮编", false, 60, true, true, true, true, true, false},
    {u"remark", u"备　　注", false, 160, true, true, true, true, true, false},
    {u"charge_emp_name", u"维护人员", false, 90, true, true, true, true, true, false},
};

constexpr PucBuiltInList::LookupConstraint kConstraints[] = {
    {u"emp_type", u"s_s_emp_type", u"_type_", u"_name_"},
    {u"gender", u"s_s_contact_gender", u"_type_", u"_name_"},
    {u"customer_flag", u"s_s_contact_customer_type", u"_type_", u"_desc_"},
};

constexpr qint32 kPerson = 1;
constexpr qint32 kCompany = 2;
constexpr qint32 kSharedPerson = 3;
constexpr qint32 kSharedCompany = 4;
constexpr PucBuiltInList::SkinIcon kIcons[] = {
    {u"con.company", nullptr, kCompany},
    {u"con.person", nullptr, kPerson},
    {u"con.company", u"mask.share", kSharedCompany},
    {u"con.person", u"mask.share", kSharedPerson},
    {u"mask.share", nullptr, 5},
};

// The texts of the contact kinds 0, 1 and 2 in each style (1 to 3; the employee style has none).
constexpr const char16_t *kContactKinds[3][3] = {
    {u"普通单位", u"公检法机构", u"律师事务所"},
    {u"普通人员", u"公检法相关人员", u"律师"},
    {u"普通联系人", u"公检法相关", u"律师／事务所"},
};

const QColor kChildRowText(128, 128, 128);

} // namespace

PucContactList::PucContactList(QWidget *parent)
    : PucBuiltInList(parent)
    , m_mContact(new QMenu(QStringLiteral("Contact"), this))
{
    setObjectName(QStringLiteral("PucContactList"));
    SetSkinGroup(QStringLiteral("contactlist"));
    // Every selectable column is offered, the icon column's empty caption too.
    SetChooserNeedsCaption(false);
    SetLookupConstraints(kConstraints);
    SetSkinIcons(kIcons);
    // A person's row carries the company's key; its own child rows are never striped.
    m_rcList->SetStripeChildRows(false);
    // The icon column (48 pixels) carries the expand buttons: one step of 16 leaves a person's icon room.
    m_rcList->setIndentation(16);

    m_mContact->setObjectName(QStringLiteral("mContact"));
    m_mContactSendEmail = m_mContact->addAction(QStringLiteral("发送电子邮件(&M)"));
    m_mContactSendEmail->setObjectName(QStringLiteral("mContactSendEmail"));
    m_mContactSendSMS = m_mContact->addAction(QStringLiteral("发送手机短信(&S)"));
    m_mContactSendSMS->setObjectName(QStringLiteral("mContactSendSMS"));
    m_mContact->addSeparator();
    m_mContactView = m_mContact->addAction(QStringLiteral("显示详细信息(&V)"));
    m_mContactView->setObjectName(QStringLiteral("mContactView"));
    connect(m_mContactSendEmail, &QAction::triggered, this, [this] { Q_EMIT RowContextMenuClicked(PCMI_SENDEMAIL); });
    connect(m_mContactSendSMS, &QAction::triggered, this, [this] { Q_EMIT RowContextMenuClicked(PCMI_SENDSMS); });
    connect(m_mContactView, &QAction::triggered, this, [this] { Q_EMIT RowContextMenuClicked(PCMI_VIEW); });

    LoadDefaultColumns(kColumns, QStringLiteral("_pguid_"));
    SetContactListStyle(PCLS_BOTH);
}

PucContactList::~PucContactList() = default;

PucListView *PucContactList::ContactListControl() const
{
    return m_rcList;
}

PCL_CONTACT_LIST_STYLE_ENUM PucContactList::ContactListStyle() const
{
    return m_eContactListStyle;
}

void PucContactList::SetContactListStyle(PCL_CONTACT_LIST_STYLE_ENUM eStyle)
{
    m_eContactListStyle = eStyle;
    ApplyContactListStyle();
    BuildColumnMenu();
}

bool PucContactList::EnableDragDrop() const
{
    return m_bEnableDragDrop;
}

void PucContactList::SetEnableDragDrop(bool bEnable)
{
    m_bEnableDragDrop = bEnable;
}

void PucContactList::ApplyContactListStyle()
{
    const qint32 style = m_eContactListStyle;
    const bool companies = style == PCLS_COMPANY_ONLY;
    const bool people = style == PCLS_PERSON_ONLY;
    const bool both = style == PCLS_BOTH;
    const bool employees = style == PCLS_EMPLOYEE;
    PucRecordModel *model = m_rcList->RecordModel();

    // Columns a window did not drop are found by field; a column the list does not hold is passed over.
    auto change = [&](const char16_t *field, const std::function<void(qint32, PucColumn &)> &edit) {
        const qint32 item = model->FindColumn(QString::fromUtf16(field));
        if (item < 0)
            return;
        PucColumn column = model->Column(item);
        edit(item, column);
        model->UpdateColumn(item, column);
    };
    // Not offered also hides; offered again leaves the column as the user had it.
    auto offer = [&](const char16_t *field, bool offered) {
        change(field, [&](qint32 item, PucColumn &column) {
            column.selectable = offered;
            if (!offered)
                m_rcList->SetColumnVisible(item, false);
        });
    };
    // Captions that only some styles change go back to the built-in one in the others.
    auto caption = [&](const char16_t *field, const char16_t *builtIn, const char16_t *forCompanies,
                       const char16_t *forPeople) {
        change(field, [&](qint32, PucColumn &column) {
            column.caption = QString::fromUtf16(companies ? forCompanies : people ? forPeople : builtIn);
        });
    };

    caption(u"tel_h", u"电　话", u"电话２", u"电话");
    caption(u"tel_m", u"手　机", u"电话３", u"手机");
    offer(u"company_name", !companies);
    change(u"contact_type", [&](qint32 item, PucColumn &column) {
        column.constraints.clear();
        if (companies || people || both) {
            const auto &kinds = kContactKinds[style - 1];
            for (qint32 value = 0; value < 3; ++value)
                column.constraints.append({QString::fromUtf16(kinds[value]), value});
        }
        m_rcList->SetColumnVisible(item, !employees);
        column.selectable = !employees;
    });
    offer(u"job_title", !companies);
    offer(u"initials_name", companies || both);
    offer(u"gender", !companies);
    change(u"display_name", [&](qint32, PucColumn &column) {
        column.caption = companies ? QStringLiteral("单位名称")
                         : (people || employees) ? QStringLiteral("姓　名")
                                                 : QStringLiteral("姓名／名称");
    });
    change(u"icon_company_flag", [&](qint32 item, PucColumn &) { m_rcList->SetColumnVisible(item, both); });
    offer(u"emp_id", employees);
    offer(u"emp_type", employees);
    offer(u"emp_initials", employees);
    offer(u"contact_id", !employees);
    m_rcList->Redraw();
}

void PucContactList::AfterLoad(LoadKind)
{
    // The icons came with the records (RecordFinisher).
    m_rcList->Redraw();
}

std::function<void(PucRecord &)> PucContactList::RecordFinisher(LoadKind)
{
    // The items are found once for the whole load, not three times a row.
    IconItems items;
    if (!FindIconItems(items))
        return {};
    return [items](PucRecord &record) { SetContactIcon(record, items); };
}

void PucContactList::AfterFillRecord(PucRecord &cRecord)
{
    UpdateContactIcon(cRecord);
}

bool PucContactList::FindIconItems(IconItems &cItems) const
{
    cItems.company = GetReportControlColItemIndex(QStringLiteral("company_flag"));
    cItems.share = GetReportControlColItemIndex(QStringLiteral("share_level"));
    cItems.icon = GetReportControlColItemIndex(QStringLiteral("icon_company_flag"));
    return cItems.company >= 0 && cItems.share >= 0 && cItems.icon >= 0;
}

void PucContactList::SetContactIcon(PucRecord &cRecord, const IconItems &cItems)
{
    // Any part of a company flag counts; a share level counts from a half up.
    const bool company = pelk::conv::leadingValue(cRecord.Value(cItems.company)) != 0;
    const bool shared = pelk::conv::leadingNumber(cRecord.Value(cItems.share)) != 0;
    const qint32 icon = company ? (shared ? kSharedCompany : kCompany) : (shared ? kSharedPerson : kPerson);
    cRecord.SetIcon(cItems.icon, icon);
    cRecord.SetSortValue(cItems.icon, icon);
    // The lists' statements answer the company flag in this column too: its cell shows the image alone.
    if (!cRecord.Value(cItems.icon).isEmpty())
        cRecord.SetValue(cItems.icon, QString());
}

void PucContactList::UpdateContactIcon(PucRecord &cRecord) const
{
    IconItems items;
    if (FindIconItems(items))
        SetContactIcon(cRecord, items);
}

void PucContactList::OnRowRightClick(PucRecord *cRecord, qint32 nItemIndex, const QPoint &globalPos)
{
    if (!cRecord || cRecord->IsGroup())
        return;
    QString xml;
    QString key;
    GetRowDataXml(cRecord, xml, &key);
    if (!m_bEnableRowContextMenu) {
        Q_EMIT RowRClick(key, xml, GetItemFieldName(nItemIndex));
        return;
    }
    // The window acts on the focused row when an item is chosen: that must be the row clicked, still in
    // the list once the window has seen the selection change.
    cRecord = MakeRowCurrent(cRecord);
    if (!cRecord)
        return;
    PcuGeneralItems items;
    GetRowItems(cRecord, items);
    m_mContactSendEmail->setEnabled(!items.GetItemValueByName(QStringLiteral("email")).isEmpty());
    m_mContactSendSMS->setEnabled(!items.GetItemValueByName(QStringLiteral("tel_m")).isEmpty());
    m_mContactView->setEnabled(true);
    PopupMenu(m_mContact, globalPos);
}

void PucContactList::CustomizeItem(const PucRecord &cRecord, qint32, QStyleOptionViewItem &option) const
{
    if (cRecord.Parent())
        option.palette.setColor(QPalette::Text, kChildRowText);
}

bool PucContactList::RowSelectedAt(const QPoint &viewportPos) const
{
    const PucListView::HitInfo hit = m_rcList->HitTest(viewportPos);
    return hit.record && m_rcList->selectionModel()->isSelected(m_rcList->ViewIndex(hit.record));
}

bool PucContactList::OnGridMouseEvent(QMouseEvent *event)
{
    // The grid sees the event after this: a press is judged by the selection as it was before it.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton) {
            const PucListView::HitInfo hit = m_rcList->HitTest(event->position().toPoint());
            if (hit.record)
                m_bDragArmed = RowSelectedAt(event->position().toPoint());
        }
        return false;
    case QEvent::MouseMove:
        if (event->buttons() != Qt::LeftButton || !m_bEnableDragDrop || !m_bDragArmed)
            return false;
        m_bDragArmed = false;
        if (!RowSelectedAt(event->position().toPoint()))
            return false;
        // The window runs its own drag from here; what goes wrong in it is its business, not the list's.
        try {
            Q_EMIT BeginDrag();
        } catch (...) {
        }
        // The move belongs to the drag: the grid would otherwise drag out a new selection with it.
        return true;
    case QEvent::MouseButtonRelease:
        if (m_bEnableDragDrop) {
            Q_EMIT CancelDrag();
            m_bDragArmed = false;
        }
        return false;
    default:
        return false;
    }
}

void PucContactList::OnGridFocusIn()
{
    m_bDragArmed = false;
}
