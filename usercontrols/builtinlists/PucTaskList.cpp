// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucTaskList.h"

#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "IPelkSkin.h"
#include "PcuGeneralItems.h"
#include "PelkConvert.h"
#include "PelkDomainEnums.h"
#include "ThisUtils.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>

#include <optional>
#include <utility>

namespace {

// Icon ids: a base plus the cell's value.
constexpr qint32 kPriorityIconBase = 0x30000;
constexpr qint32 kStatusIconBase = 0x40000;
// The headers of the two icon columns show the high-priority and the new-task icon.
constexpr qint32 kPriorityHeaderIcon = kPriorityIconBase + PPE_PRIORITY_HIGH;
constexpr qint32 kStatusHeaderIcon = kStatusIconBase + PTSE_STATUS_NEW;

struct TaskIcon
{
    qint32 id;
    const char *name;
};
// In the order the skin is asked for them.
constexpr TaskIcon kTaskIcons[] = {
    {kPriorityIconBase + PPE_PRIORITY_LOW, "pm.priority.low"},
    {kPriorityIconBase + PPE_PRIORITY_NORMAL, "pm.priority.normal"},
    {kPriorityIconBase + PPE_PRIORITY_HIGH, "pm.priority.high"},
    {kStatusIconBase + PTSE_STATUS_NEW, "pm.task.new"},
    {kStatusIconBase + PTSE_STATUS_INPROCESS, "pm.task.inprocess"},
    {kStatusIconBase + PTSE_STATUS_DONE, "pm.task.done"},
    {kStatusIconBase + PTSE_STATUS_CANCEL, "pm.task.cancel"},
};

// Their order is the order of the items of every record and of the "col" elements of every row XML.
// The blank in "地　点" and "备　注" is the ideographic space.
//   field, caption, centred, width, visible, selectable, removable, resizable, sortable, tree
constexpr PucListControl::BuiltInColumn kColumns[] = {
    {u"_guid_", u"", false, 4, false, false, false, false, false, false},
    {u"read_flag", u"", false, 4, false, false, false, false, false, false},
    {u"data_type", u"", false, 4, false, false, false, false, false, false},
    {u"case_guid", u"", false, 4, false, false, false, false, false, false},
    {u"customer_guid", u"", false, 4, false, false, false, false, false, false},
    {u"status", u"", false, 20, true, false, false, false, true, false},
    {u"priority", u"", false, 20, true, false, false, false, true, false},
    {u"subject", u"任务主题", false, 200, true, false, false, true, true, false},
    {u"from_time_str", u"开始时间", false, 100, true, true, true, true, true, false},
    {u"to_time_str", u"结束时间", false, 100, true, true, true, true, true, false},
    {u"place", u"地　点", false, 120, true, false, false, true, true, false},
    {u"related_case", u"相关卷宗", false, 120, true, true, true, true, true, false},
    {u"related_customer", u"相关联系人", false, 80, false, true, true, true, true, false},
    {u"remark", u"备　注", false, 180, false, false, false, true, true, false},
};

QAction *namedAction(QMenu *menu, const QString &caption, const char *name)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

PucTaskList::PucTaskList(QWidget *parent)
    : PucListControl(parent)
{
    setObjectName(QStringLiteral("PucTaskList"));
    SetUseOddRowColor(false);
    SetBorderStyle(0);
    SetSortCaptions(QStringLiteral("按升序排列(&A)"), QStringLiteral("按降序排列(&D)"));
    // Task lookup lists are coded by "_type_" whatever column a caller takes the values from.
    SetConstraintSortField(QStringLiteral("_type_"));
    BuildMenus();
    InitializeGrid();
}

PucTaskList::~PucTaskList() = default;

void PucTaskList::InitializeGrid()
{
    LoadDefaultColumns(kColumns, {});
    m_nPriorityItem = GetReportControlColItemIndex(QStringLiteral("priority"));
    m_nStatusItem = GetReportControlColItemIndex(QStringLiteral("status"));
    m_nSubjectItem = GetReportControlColItemIndex(QStringLiteral("subject"));
    m_nRelatedCaseItem = GetReportControlColItemIndex(QStringLiteral("related_case"));
    m_nRelatedCustomerItem = GetReportControlColItemIndex(QStringLiteral("related_customer"));
    m_nFromTimeItem = GetReportControlColItemIndex(QStringLiteral("from_time_str"));

    // No grid lines until a skin gives them.
    PucListView::ColorSet colors = m_rcList->CurrentColorSet();
    colors.gridLine = QColor();
    m_rcList->SetColorSet(colors);
    SetEmptyText(QString());

    PucRecordModel *model = m_rcList->RecordModel();
    PucColumn priority = model->Column(m_nPriorityItem);
    priority.headerIconID = kPriorityHeaderIcon;
    priority.editable = true;
    priority.constraints = {{QStringLiteral("低"), PPE_PRIORITY_LOW},
                            {QStringLiteral("普通"), PPE_PRIORITY_NORMAL},
                            {QStringLiteral("高"), PPE_PRIORITY_HIGH}};
    model->UpdateColumn(m_nPriorityItem, priority);
    PucColumn status = model->Column(m_nStatusItem);
    status.headerIconID = kStatusHeaderIcon;
    status.editable = true;
    status.constraints = {{QStringLiteral("未开始"), PTSE_STATUS_NEW},
                          {QStringLiteral("进行中"), PTSE_STATUS_INPROCESS},
                          {QStringLiteral("完成"), PTSE_STATUS_DONE},
                          {QStringLiteral("取消"), PTSE_STATUS_CANCEL}};
    model->UpdateColumn(m_nStatusItem, status);
    PucColumn subject = model->Column(m_nSubjectItem);
    subject.editable = true;
    subject.editMaxLength = 64;
    // Grouped tasks are indented in the tree column: in the narrow icon columns at the left the
    // indentation would cover the icons, so the subject takes it.
    subject.treeColumn = true;
    model->UpdateColumn(m_nSubjectItem, subject);
    // A start or end time ("yyyy-MM-dd HH:mm") shows whole: the CJK fonts draw digits wider than the
    // 100 pixels of the definition allow.
    const int timeWidth = m_rcList->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + 12;
    for (const qint32 item : {m_nFromTimeItem, GetReportControlColItemIndex(QStringLiteral("to_time_str"))}) {
        PucColumn time = model->Column(item);
        time.width = qMax(time.width, timeWidth);
        model->UpdateColumn(item, time);
    }
    m_rcList->ApplyColumns();
    m_rcList->Populate();
    BuildColumnMenu();
    // Links answer the pointer while no button is down.
    m_rcList->viewport()->setMouseTracking(true);
    // No group yet: only the check marks and ViewModeChanged; the time-order sort waits for the first
    // switch back from groups.
    ShowInTimeOrder();
}

void PucTaskList::BuildMenus()
{
    m_mTask = new QMenu(QStringLiteral("Task"), this);
    m_mTask->setObjectName(QStringLiteral("mTask"));
    // The commands only note the choice: the right-click handler raises it once the menu has closed,
    // for the row that was clicked.
    auto command = [this](QAction *action, PTL_CONTEXT_MENU_ID_ENUM eMenuID) {
        connect(action, &QAction::triggered, this, [this, eMenuID] { m_nTaskMenuCmd = eMenuID; });
        return action;
    };
    m_mTNewTask = command(namedAction(m_mTask, QStringLiteral("新建任务(&N)"), "mTNewTask"), PTL_MENU_NEWTASK);
    m_mTEditTask = command(namedAction(m_mTask, QStringLiteral("修改任务(&E)"), "mTEditTask"), PTL_MENU_EDITTASK);
    m_mTDelTask = command(namedAction(m_mTask, QStringLiteral("删除任务(&D)"), "mTDelTask"), PTL_MENU_DELETETASK);
    m_mTViewTask = command(namedAction(m_mTask, QStringLiteral("查看任务(&V)"), "mTViewTask"), PTL_MENU_VIEWTASK);
    m_mTSep0 = m_mTask->addSeparator();
    m_mTSep0->setObjectName(QStringLiteral("mTSep0"));
    m_mTOpenCase = command(namedAction(m_mTask, QStringLiteral("打开相关卷宗(&O)"), "mTOpenCase"), PTL_MENU_OPENCASE);
    m_mTViewContact = command(namedAction(m_mTask, QStringLiteral("显示相关联系人信息(&C)"), "mTViewContact"),
                              PTL_MENU_VIEWCONTACT);
    m_mTask->addSeparator()->setObjectName(QStringLiteral("mTSep1"));
    QMenu *taskViews = m_mTask->addMenu(QStringLiteral("显示方式(&M)"));
    taskViews->setObjectName(QStringLiteral("mTViewMode"));
    m_mTVGroupByCase = namedAction(taskViews, QStringLiteral("按卷宗分组显示任务(&G)"), "mTVGroupByCase");
    m_mTVNoGroup = namedAction(taskViews, QStringLiteral("按时间顺序显示任务(&T)"), "mTVNoGroup");

    QMenu *columnMenu = ColumnMenu();
    columnMenu->addSeparator()->setObjectName(QStringLiteral("mCSep2"));
    QMenu *columnViews = columnMenu->addMenu(QStringLiteral("显示方式(&M)"));
    columnViews->setObjectName(QStringLiteral("mCViewMode"));
    m_mCVGroupByCase = namedAction(columnViews, QStringLiteral("按卷宗分组显示任务(&G)"), "mCVGroupByCase");
    m_mCVNoGroup = namedAction(columnViews, QStringLiteral("按时间顺序显示任务(&T)"), "mCVNoGroup");

    // The view items switch at once, from either menu.
    for (QAction *item : {m_mTVGroupByCase, m_mCVGroupByCase}) {
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, &PucTaskList::GroupByCase);
    }
    for (QAction *item : {m_mTVNoGroup, m_mCVNoGroup}) {
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, &PucTaskList::ShowInTimeOrder);
    }
}

// ---- properties ----------------------------------------------------------------------------------------

void PucTaskList::SetViewMode(PTL_VIEW_MODE_ENUM eMode)
{
    switch (eMode) {
    case PTL_VIEW_GROUPBYCASE:
        GroupByCase();
        break;
    case PTL_VIEW_NOGROUP:
        ShowInTimeOrder();
        break;
    default:
        break;
    }
}

PTL_VIEW_MODE_ENUM PucTaskList::ViewMode() const
{
    return m_rcList->GroupColumn() >= 0 ? PTL_VIEW_GROUPBYCASE : PTL_VIEW_NOGROUP;
}

// ---- view modes ----------------------------------------------------------------------------------------

void PucTaskList::GroupByCase()
{
    // Regrouping only rearranges rows: the selection it restores is no change of the user's.
    Quietly([this] {
        if (m_rcList->GroupColumn() < 0 && m_nRelatedCaseItem >= 0) {
            m_rcList->SetGroupColumn(m_nRelatedCaseItem);
            m_rcList->SetColumnVisible(m_nRelatedCaseItem, false);
        }
        m_rcList->Populate();
    });
    SetViewChecks();
    Q_EMIT ViewModeChanged(PTL_VIEW_GROUPBYCASE);
}

void PucTaskList::ShowInTimeOrder()
{
    if (m_rcList->GroupColumn() >= 0) {
        Quietly([this] {
            m_rcList->SetColumnVisible(m_nRelatedCaseItem, true);
            m_rcList->SetGroupColumn(-1);
            SortByColumn(m_nFromTimeItem, true);
            m_rcList->Populate();
        });
    }
    SetViewChecks();
    Q_EMIT ViewModeChanged(PTL_VIEW_NOGROUP);
}

void PucTaskList::SetViewChecks()
{
    const bool grouped = m_rcList->GroupColumn() >= 0;
    m_mTVGroupByCase->setChecked(grouped);
    m_mTVNoGroup->setChecked(!grouped);
    m_mCVGroupByCase->setChecked(grouped);
    m_mCVNoGroup->setChecked(!grouped);
}

void PucTaskList::SetGroupCaption(PucRecord &cRecord) const
{
    if (m_nRelatedCaseItem < 0)
        return;
    const QString relatedCase = cRecord.Value(m_nRelatedCaseItem);
    if (relatedCase.isEmpty())
        cRecord.SetGroupCaption(m_nRelatedCaseItem, QStringLiteral("一般任务"), 0);
    else
        cRecord.SetGroupCaption(m_nRelatedCaseItem, QStringLiteral("卷宗相关[") + relatedCase + u']', 1);
}

qint32 PucTaskList::DataCount() const
{
    return m_rcList->RecordModel()->TopCount();
}

void PucTaskList::SetGroupCaptions()
{
    const PucRecordModel *model = m_rcList->RecordModel();
    for (qint32 i = 0; i < model->TopCount(); ++i)
        SetGroupCaption(*model->Top(i));
}

void PucTaskList::SetTaskIcons(PucRecord &cRecord) const
{
    for (const auto &[item, base] :
         {std::pair{m_nPriorityItem, kPriorityIconBase}, std::pair{m_nStatusItem, kStatusIconBase}}) {
        if (item < 0)
            continue;
        SetCodedIcon(cRecord, item, cRecord.Value(item), base);
    }
}

void PucTaskList::UpdateTaskIcons()
{
    const PucRecordModel *model = m_rcList->RecordModel();
    for (qint32 i = 0; i < model->TopCount(); ++i)
        SetTaskIcons(*model->Top(i));
    m_rcList->Redraw();
}

// ---- loading and filling -------------------------------------------------------------------------------

void PucTaskList::BeforeLoad(LoadKind)
{
    GetFocusedDataItemKey(m_sFocusedBeforeLoad);
}

void PucTaskList::AfterLoad(LoadKind)
{
    Quietly([this] {
        SetGroupCaptions();
        m_rcList->Populate();
    });
    UpdateTaskIcons();
}

void PucTaskList::SelectAfterLoad(LoadKind, const QString &sSelItemKey)
{
    // The task focused before stays focused; when it is gone the failed selection's message stays in
    // the error holder, and the load still succeeds.
    SelectDataItem(sSelItemKey.isEmpty() ? m_sFocusedBeforeLoad : sSelItemKey);
    m_sFocusedBeforeLoad.clear();
    RaiseSelectionChanged();
}

void PucTaskList::AfterFillRecord(PucRecord &cRecord)
{
    // A task added or rewritten alone keeps to its case's group: without a caption it would stand in a
    // group of its own until the next load.
    SetGroupCaption(cRecord);
    SetTaskIcons(cRecord);
}

// ---- skin ----------------------------------------------------------------------------------------------

void PucTaskList::ApplySkinIcons(IPelkSkin *cISkin)
{
    for (const TaskIcon &icon : kTaskIcons) {
        const QIcon picture = cISkin->GetSmallIcon(QString::fromLatin1(icon.name));
        if (!picture.isNull())
            m_rcList->SetIcon(icon.id, picture);
    }
    PucRecordModel *model = m_rcList->RecordModel();
    for (const auto &[item, id] :
         {std::pair{m_nPriorityItem, kPriorityHeaderIcon}, std::pair{m_nStatusItem, kStatusHeaderIcon}}) {
        if (item < 0)
            continue;
        PucColumn column = model->Column(item);
        column.headerIconID = id;
        model->UpdateColumn(item, column);
    }
}

// ---- menus and commands --------------------------------------------------------------------------------

void PucTaskList::SetTaskMenuMode(qint32 nMode)
{
    const bool full = nMode == 0;
    for (QAction *item : {m_mTEditTask, m_mTDelTask, m_mTViewTask, m_mTSep0, m_mTOpenCase, m_mTViewContact})
        item->setVisible(full);
}

void PucTaskList::RaiseMenuCommand(PTL_CONTEXT_MENU_ID_ENUM eMenuID, bool bRowRequired, const PucRecord *cRecord)
{
    PcuGeneralItems items;
    QString xml;
    if (cRecord && !cRecord->IsGroup() && GetRowItems(cRecord, items)
        && items.Save(xml, QStringLiteral("row"), QStringLiteral("col"))) {
        const auto type
            = PTL_TASK_DATATYPE_ENUM(ThisUtils::StrToLong(items.GetItemValueByName(QStringLiteral("data_type")), 0));
        Q_EMIT RowContextMenuClicked(eMenuID, items.GetItemValueByName(m_sKeyColumnTag), type, xml);
        return;
    }
    if (!bRowRequired)
        Q_EMIT RowContextMenuClicked(eMenuID, QString(), PTL_TYPE_UNKNOWN, QString());
}

void PucTaskList::OnRowRightClick(PucRecord *cRecord, qint32 nItemIndex, const QPoint &globalPos)
{
    // The clicked row becomes the current one first; one the window's SelectionChanged handler took out
    // of the list meanwhile gets nothing more.
    if (cRecord) {
        cRecord = MakeRowCurrent(cRecord);
        if (!cRecord)
            return;
    }

    if (!m_bEnableRowContextMenu) {
        if (!cRecord)
            return;
        QString key;
        QString xml;
        RowEventData(cRecord, key, xml);
        Q_EMIT RowRClick(key, xml, GetItemFieldName(nItemIndex));
        return;
    }

    const bool onTask = cRecord && !cRecord->IsGroup();
    QString key;
    QPersistentModelIndex clicked;
    if (onTask) {
        PcuGeneralItems items;
        const bool read = GetRowItems(cRecord, items);
        key = items.GetItemValueByName(m_sKeyColumnTag);
        clicked = m_rcList->RecordModel()->IndexOf(cRecord);
        m_mTOpenCase->setEnabled(read && !items.GetItemValueByName(QStringLiteral("case_guid")).isEmpty());
        m_mTViewContact->setEnabled(read && !items.GetItemValueByName(QStringLiteral("customer_guid")).isEmpty());
        SetTaskMenuMode(0);
    } else {
        SetTaskMenuMode(2);
    }
    m_nTaskMenuCmd = 0;
    PopupMenu(m_mTask, globalPos);
    const auto command = PTL_CONTEXT_MENU_ID_ENUM(std::exchange(m_nTaskMenuCmd, 0));
    if (command == 0)
        return;
    // The command goes out for the clicked row, never for whatever row has the focus by now. Found again
    // by its key when the window reloaded the list while the menu was open.
    const PucRecord *target = nullptr;
    if (onTask) {
        target = clicked.isValid() ? m_rcList->RecordModel()->RecordOf(clicked) : nullptr;
        if (!target && !key.isEmpty())
            target = FindRecordByKey(key);
    }
    RaiseMenuCommand(command, command != PTL_MENU_NEWTASK, target);
}

void PucTaskList::OnRowDoubleClick(PucRecord *cRecord, qint32)
{
    if (cRecord)
        RaiseMenuCommand(PTL_MENU_EDITTASK, true, cRecord);
}

void PucTaskList::PrepareColumnMenu(qint32)
{
    SetViewChecks();
}

// ---- editing and drawing -------------------------------------------------------------------------------

void PucTaskList::ShowError(const QString &sMsg) const
{
    ThisUtils::ShowErrorMsg(sMsg);
}

bool PucTaskList::AcceptItemEdit(PucRecord &cRecord, qint32 nItemIndex, const QString &sNewValue)
{
    if (nItemIndex != m_nPriorityItem && nItemIndex != m_nStatusItem && nItemIndex != m_nSubjectItem)
        return true;
    PcuGeneralItems items;
    if (!GetRowItems(&cRecord, items)) {
        ShowError(m_cErr.Description());
        return false;
    }
    const QString taskGuid = items.GetItemValueByName(QStringLiteral("_guid_"));
    const auto type
        = PTL_TASK_DATATYPE_ENUM(ThisUtils::StrToLong(items.GetItemValueByName(QStringLiteral("data_type")), 0));
    items.Reset();
    items.Add(GetItemFieldName(nItemIndex), sNewValue);
    QString itemXml;
    QString why;
    if (!items.Save(itemXml, QStringLiteral("row"), QStringLiteral("col"), &why)) {
        ShowError(why);
        return false;
    }

    PucRecordModel *model = m_rcList->RecordModel();
    const QPersistentModelIndex cell(model->IndexOf(&cRecord, nItemIndex));
    QString errMsg = QStringLiteral("事件处理器没有安装。");
    Q_EMIT TaskDataChanged(taskGuid, type, itemXml, errMsg);
    // A change the window did not store is not shown as if it were: the cell keeps its old value.
    if (!errMsg.isEmpty()) {
        ShowError(errMsg);
        return false;
    }
    // The window may have reloaded the list meanwhile: the cell is taken again.
    PucRecord *record = cell.isValid() ? model->RecordOf(cell) : nullptr;
    if (record && nItemIndex != m_nSubjectItem)
        SetCodedIcon(*record, nItemIndex, sNewValue,
                     nItemIndex == m_nPriorityItem ? kPriorityIconBase : kStatusIconBase);
    return true;
}

void PucTaskList::CustomizeItem(const PucRecord &cRecord, qint32 nItemIndex, QStyleOptionViewItem &option) const
{
    if (nItemIndex == m_nPriorityItem || nItemIndex == m_nStatusItem) {
        // The icon alone: the captions of the codes do not fit the narrow column (the editor offers them).
        option.text.clear();
        if (option.features.testFlag(QStyleOptionViewItem::HasDecoration)) {
            option.features &= ~QStyleOptionViewItem::HasDisplay;
            option.decorationPosition = QStyleOptionViewItem::Top;
            option.decorationAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
        }
    }
    if (m_cLinkItem.isValid() && m_cLinkItem.column() == nItemIndex
        && m_rcList->RecordModel()->RecordOf(m_cLinkItem) == &cRecord)
        option.palette.setColor(QPalette::Text, QColor(0, 0, 255));
    if (m_nStatusItem >= 0 && !cRecord.Value(nItemIndex).isEmpty()) {
        const std::optional<double> status = pelk::conv::toNumber(cRecord.Value(m_nStatusItem));
        if (status && *status == double(PTSE_STATUS_DONE)) {
            option.font.setStrikeOut(true);
            option.palette.setColor(QPalette::Text, QColor(128, 128, 128));
        }
    }
}

// ---- links ---------------------------------------------------------------------------------------------

QModelIndex PucTaskList::LinkCellAt(const QPoint &viewportPos) const
{
    const PucListView::HitInfo hit = m_rcList->HitTest(viewportPos);
    if (!hit.record || hit.record->IsGroup() || hit.itemIndex < 0)
        return {};
    if (hit.itemIndex != m_nRelatedCaseItem && hit.itemIndex != m_nRelatedCustomerItem)
        return {};
    if (hit.record->Value(hit.itemIndex).trimmed().isEmpty())
        return {};
    return m_rcList->RecordModel()->IndexOf(hit.record, hit.itemIndex);
}

void PucTaskList::SetLinkCell(const QModelIndex &cell)
{
    if (cell.isValid()) {
        m_rcList->viewport()->setCursor(Qt::PointingHandCursor);
        if (m_cLinkItem == cell)
            return;
        m_cLinkItem = cell;
        m_rcList->Redraw();
        return;
    }
    if (m_cLinkItem.isValid()) {
        m_cLinkItem = QPersistentModelIndex();
        m_rcList->Redraw();
    }
    m_rcList->viewport()->unsetCursor();
}

bool PucTaskList::OnGridMouseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseMove:
        SetLinkCell(LinkCellAt(at));
        break;
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton)
            m_cPressedLink = LinkCellAt(at);
        break;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::LeftButton) {
            const QPersistentModelIndex pressed = std::exchange(m_cPressedLink, QPersistentModelIndex());
            const QModelIndex cell = LinkCellAt(at);
            // Press and release on the same link: the press has made its row the current one.
            if (cell.isValid() && pressed == cell) {
                RaiseMenuCommand(cell.column() == m_nRelatedCaseItem ? PTL_MENU_OPENCASE : PTL_MENU_VIEWCONTACT, true,
                                 m_rcList->RecordModel()->RecordOf(cell));
            }
        }
        break;
    default:
        break;
    }
    return false;
}
