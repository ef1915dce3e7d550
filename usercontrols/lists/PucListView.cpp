// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucListView.h"

#include "PucItemDelegate.h"
#include "PucRecordModel.h"
#include "PucSkinUtils.h"
#include "PucSortProxy.h"

#include "XTPUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

namespace {

// A list's records and their sort proxy, wired to each other. Qt 6.4 wires a proxy to its source by
// signal names (and first unwires it from its empty model the same way), which costs more than the
// rest of a list's view: a list that goes leaves the pair to the next list made, rather than every
// list wiring a pair of its own. A pair is taken again only when nothing of its last list is left on
// it: its signals reach nobody but each other, as a new pair's do, and no index into it is held.
struct ModelPair
{
    PucRecordModel *records = nullptr;
    PucSortProxy *sorter = nullptr;
};

// A list of more rows than this frees them when it goes rather than leave them until the next list.
constexpr qint32 kMostRowsKept = 256;
// Several lists may go before the next is made; beyond four waiting pairs, a list that goes frees
// its own.
constexpr std::size_t kMostPairsKept = 4;

// State shared by all lists: the waiting pairs, the wiring a fresh pair has, and how far the
// clean-up at exit has come.
struct SparePairs
{
    std::vector<ModelPair> pairs;
    // What the signals of a new pair reach, once wired: the records' to the proxy, the proxy's own.
    QHash<int, int> recordsWired;
    // Both counts are taken once, from the first pair made, and serve as the measure in leftAsNew.
    QHash<int, int> sorterWired;
    bool freedAtExit = false;
    // Once the application has freed them, a list that goes frees its own again.
    bool closed = false;
};

SparePairs &spares()
{
    // Made at first use. Its own destruction drops just the pointers; the models are deleted by
    // freeSpares while the application object is being destroyed.
    static SparePairs kept;
    return kept;
}

void freeSpares()
{
    // Set before anything is deleted, so a view destroyed later does not add a pair that nobody
    // would free.
    spares().closed = true;
    // The exchange empties the shared vector first, so it holds no pointer to a deleted model.
    for (const ModelPair &pair : std::exchange(spares().pairs, {})) {
        // The proxy goes before its source, so it does not have to react to the source's
        // destruction.
        delete pair.sorter;
        delete pair.records;
    }
}

// Pairs are kept in the application's thread while it runs, and freed with it.
bool mayKeepPairs()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && !QCoreApplication::closingDown() && !spares().closed && QThread::currentThread() == app->thread();
}

// Tells whether a pair is as free as a new one: still joined, without owner, in this thread,
// signals on, no persistent index held, and with the receiver counts of a fresh pair. A connection
// that some other object still has to either model shows as a higher count and rules the pair out.
bool leftAsNew(const ModelPair &pair)
{
    const SparePairs &kept = spares();
    QThread *here = QThread::currentThread();
    return pair.sorter->sourceModel() == pair.records && !pair.records->QObject::parent() &&
           !pair.sorter->QObject::parent() && pair.records->thread() == here && pair.sorter->thread() == here &&
           !pair.records->signalsBlocked() && !pair.sorter->signalsBlocked() &&
           !pair.records->HoldsPersistentIndexes() && !pair.sorter->HoldsPersistentIndexes() &&
           pair.records->SignalReceiverCounts() == kept.recordsWired &&
           pair.sorter->SignalReceiverCounts() == kept.sorterWired;
}

// Gives the new view a pair it owns, either a waiting one that passes leftAsNew or a new one.
// Pairs that fail are deleted and the next is tried, so the loop ends with a usable pair or an
// empty store.
ModelPair takePair(QObject *cOwner)
{
    SparePairs &kept = spares();
    while (mayKeepPairs() && !kept.pairs.empty()) {
        const ModelPair pair = kept.pairs.back();
        // Removed from the store before the check, so whether it is reused or deleted no second
        // list can get it.
        kept.pairs.pop_back();
        if (!leftAsNew(pair)) {
            delete pair.sorter;
            delete pair.records;
            continue;
        }
        // The last list's columns, rows, order and names go before the new list sees the pair.
        pair.records->Clear();
        // Follows Clear, so the proxy's settings are reset when there are no rows left to sort.
        pair.sorter->ResetSettings();
        pair.records->setObjectName(QString());
        pair.sorter->setObjectName(QString());
        pair.records->setParent(cOwner);
        pair.sorter->setParent(cOwner);
        return pair;
    }
    ModelPair pair{new PucRecordModel(cOwner), new PucSortProxy(cOwner)};
    pair.sorter->setSourceModel(pair.records);
    // Measured here because the pair has just been wired and no view is connected yet; any later
    // and the counts would include the view's own connections.
    if (kept.recordsWired.isEmpty()) {
        kept.recordsWired = pair.records->SignalReceiverCounts();
        kept.sorterWired = pair.sorter->SignalReceiverCounts();
    }
    return pair;
}

bool fewRows(const PucRecordModel &cRecords)
{
    // A quick way out: 300 top-level records settle it without visiting one. Below the limit the
    // records are counted in full.
    if (cRecords.TopCount() > kMostRowsKept)
        return false;
    qint32 rows = 0;
    cRecords.ForEachRecord([&rows](PucRecord &) { ++rows; });
    return rows <= kMostRowsKept;
}

// Called while the view is still whole: its own parts (header, selection, connections) still use the
// pair until they have gone, so the pair is left as it is here and checked when it is taken again. A
// pair not left stays the view's child and goes with it.
void leavePair(const QObject *cOwner, const ModelPair &pair)
{
    SparePairs &kept = spares();
    // The parent checks make sure this view still owns both models. If someone else has taken one
    // over, the pair is left alone.
    if (!mayKeepPairs() || kept.pairs.size() >= kMostPairsKept || pair.records->QObject::parent() != cOwner ||
        pair.sorter->QObject::parent() != cOwner || !fewRows(*pair.records))
        return;
    // The routine is registered once, when the first pair is kept; registering it for each pair
    // would run it repeatedly at exit.
    if (!kept.freedAtExit) {
        qAddPostRoutine(freeSpares);
        kept.freedAtExit = true;
    }
    // Without this the view's QObject destructor would delete both models as its children while
    // the store still points to them.
    pair.records->setParent(nullptr);
    pair.sorter->setParent(nullptr);
    kept.pairs.push_back(pair);
}

} // namespace

// The models come first, since setModel, the header set-up and the connections below all need
// them. The order of connections matters too: Qt calls receivers in the order they were connected,
// and the proxy was wired to the records in takePair, so it has already followed a change when the
// view's own handlers for the records run.
PucListView::PucListView(QWidget *parent)
    : QTreeView(parent)
    , m_oddRowColor(200, 224, 255)
{
    const ModelPair models = takePair(this);
    m_records = models.records;
    m_sorter = models.sorter;
    setModel(m_sorter);
    setItemDelegate(new PucItemDelegate(this));
    // Rows with a preview line are taller than the others.
    setUniformRowHeights(false);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setRootIsDecorated(false);
    setSortingEnabled(false);
    // Makes Qt emit customContextMenuRequested, which is turned into RowRightClicked below; the
    // header gets the same policy for HeaderRightClicked.
    setContextMenuPolicy(Qt::CustomContextMenu);

    QFont textFont = font();
    textFont.setPointSize(9);
    setFont(textFont);
    QHeaderView *head = header();
    head->setFont(textFont);
    head->setStretchLastSection(false);
    head->setSectionsClickable(true);
    head->setSectionsMovable(true);
    head->setContextMenuPolicy(Qt::CustomContextMenu);

    // The colours must be set before ApplyPalette, which copies them into the view's palette.
    m_colors = DefaultColorSet();
    ApplyPalette();
    SetColumnStyle(2);
    SetBorderStyle(0);

    connect(head, &QHeaderView::customContextMenuRequested, this, [this](const QPoint &pos) {
        const int section = header()->logicalIndexAt(pos);
        // A click right of the last section gives -1 and is ignored.
        if (section >= 0)
            Q_EMIT HeaderRightClicked(section, header()->viewport()->mapToGlobal(pos));
    });
    connect(head, &QHeaderView::sectionClicked, this, [this](int section) {
        if (section < 0 || section >= m_records->ColumnCount() || !m_records->Column(section).sortable)
            return;
        // A first click on a column sorts it ascending, a second descending, a third ascending
        // again; a click on another column starts at ascending.
        SortByColumn(section, !(SortColumn() == section && SortAscending()));
    });
    connect(head, &QHeaderView::sectionMoved, this, [this] { UpdateTreePosition(); });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const HitInfo hit = HitTest(pos);
        // Emitted for clicks on empty space as well, with a null record, so receivers have to
        // check it.
        Q_EMIT RowRightClicked(hit.record, hit.itemIndex, viewport()->mapToGlobal(pos));
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (PucRecord *record = RecordAt(index))
            Q_EMIT RowDoubleClicked(record, index.column());
    });

    // The cached row numbers depend on the proxy's order and on which rows are open, so every
    // signal that changes either drops the cache.
    connect(m_sorter, &QAbstractItemModel::modelReset, this, [this] { InvalidateRows(); });
    connect(m_sorter, &QAbstractItemModel::layoutChanged, this, [this] { InvalidateRows(); });
    connect(m_sorter, &QAbstractItemModel::rowsInserted, this, [this] { InvalidateRows(); });
    connect(m_sorter, &QAbstractItemModel::rowsRemoved, this, [this] { InvalidateRows(); });
    connect(m_sorter, &QAbstractItemModel::rowsMoved, this, [this] { InvalidateRows(); });
    connect(this, &QTreeView::expanded, this, [this] { InvalidateRows(); });
    connect(this, &QTreeView::collapsed, this, [this] { InvalidateRows(); });

    // Expand buttons only where there is a tree; a flat list keeps its text at the left edge.
    auto decorate = [this] {
        // Grouping alone is enough for a tree. Otherwise the top-level records are searched until
        // one with children turns up.
        bool tree = m_records->GroupColumn() >= 0;
        for (qint32 i = 0; !tree && i < m_records->TopCount(); ++i)
            tree = m_records->Top(i)->ChildCount() > 0;
        setRootIsDecorated(tree);
    };
    // A reset closes all rows in the view, so group rows are opened again here. The proxy has
    // handled the reset by now and its rows can be walked.
    connect(m_records, &QAbstractItemModel::modelReset, this, [this, decorate] {
        decorate();
        if (m_records->GroupColumn() >= 0) {
            for (int row = 0; row < m_sorter->rowCount(); ++row)
                expand(m_sorter->index(row, 0));
        }
    });
    connect(m_records, &QAbstractItemModel::rowsInserted, this, decorate);
    connect(m_records, &QAbstractItemModel::rowsRemoved, this, decorate);
    // A regroup is bracketed by these two signals: the state is saved while the old rows still
    // stand and put back once the new ones do. The record passed along is about to leave the list
    // and must not be remembered.
    connect(m_records, &PucRecordModel::GroupsAboutToBeRebuilt, this,
            [this](const PucRecord *cLeaving) { SaveState(cLeaving); });
    connect(m_records, &PucRecordModel::GroupsRebuilt, this, [this] { RestoreState(); });
}

PucListView::~PucListView()
{
    // Has to happen in this body, as the base destructors that follow delete the view's remaining
    // children.
    leavePair(this, {m_records, m_sorter});
}

PucRecordModel *PucListView::RecordModel() const
{
    return m_records;
}

PucSortProxy *PucListView::SortModel() const
{
    return m_sorter;
}

QModelIndex PucListView::ViewIndex(const PucRecord *cRecord, int nColumn) const
{
    // A null record gives an invalid index, which callers such as ShowRecord and ShownText test
    // for.
    return cRecord ? m_sorter->mapFromSource(m_records->IndexOf(cRecord, nColumn)) : QModelIndex();
}

QString PucListView::ShownText(const PucRecord *cRecord, qint32 nItemIndex) const
{
    const QModelIndex index = ViewIndex(cRecord, nItemIndex);
    const auto *delegate = qobject_cast<const PucItemDelegate *>(itemDelegate());
    // The text is the delegate's, so it is empty when the record has no row or another kind of
    // delegate has been set.
    return index.isValid() && delegate ? delegate->ShownText(index) : QString();
}

// Takes indexes of the record model as well as of the proxy, since callers may hold either. An
// index of any other model gives null, because mapping it through the proxy would be invalid.
PucRecord *PucListView::RecordAt(const QModelIndex &viewIndex) const
{
    if (!viewIndex.isValid())
        return nullptr;
    if (viewIndex.model() == m_records)
        return m_records->RecordOf(viewIndex);
    return viewIndex.model() == m_sorter ? m_records->RecordOf(m_sorter->mapToSource(viewIndex)) : nullptr;
}

void PucListView::InvalidateRows()
{
    m_rowsValid = false;
    // Emptied at once, not just marked, because the cache holds plain record pointers that may be
    // deleted after the change that brought us here.
    m_rows.clear();
    m_rowOf.clear();
}

// Numbers the rows as they are shown, on demand, and keeps the result until InvalidateRows. Many
// changes in a row thus cost one walk, at the next question about a row number.
void PucListView::BuildRows() const
{
    if (m_rowsValid)
        return;
    m_rows.clear();
    m_rowOf.clear();
    // Goes depth first and enters open rows only. With A open over a1 and a2, followed by B, the
    // numbers are A 0, a1 1, a2 2, B 3; with A closed, B is 1.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        const int count = m_sorter->rowCount(parent);
        for (int row = 0; row < count; ++row) {
            const QModelIndex index = m_sorter->index(row, 0, parent);
            PucRecord *record = RecordAt(index);
            m_rowOf.insert(record, qint32(m_rows.size()));
            m_rows.push_back(record);
            if (isExpanded(index))
                walk(index);
        }
    };
    walk({});
    m_rowsValid = true;
}

qint32 PucListView::RowCount() const
{
    BuildRows();
    return qint32(m_rows.size());
}

// Numbers outside the list give null, and so does row 0 of an empty list, whose index is invalid.
PucRecord *PucListView::RowRecord(qint32 nRow) const
{
    // The first row is the first top-level one: a load that selects it walks no rows.
    if (nRow == 0 && !m_rowsValid)
        return RecordAt(m_sorter->index(0, 0));
    BuildRows();
    return nRow >= 0 && nRow < qint32(m_rows.size()) ? m_rows[nRow] : nullptr;
}

qint32 PucListView::RowIndex(const PucRecord *cRecord) const
{
    BuildRows();
    // A record without a row of its own, such as one under a closed parent, gives -1.
    return m_rowOf.value(cRecord, -1);
}

PucRecord *PucListView::FocusedRecord() const
{
    return RecordAt(currentIndex());
}

QList<PucRecord *> PucListView::SelectedRecords() const
{
    QList<PucRecord *> records;
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        if (PucRecord *record = RecordAt(index))
            records.append(record);
    }
    // The selection model gives rows in no promised order, so they are put in the order shown.
    // Records without a row have index -1, which would sort to the front; INT_MAX sends them to
    // the end, where the stable sort keeps their order.
    std::stable_sort(records.begin(), records.end(), [this](const PucRecord *a, const PucRecord *b) {
        const qint32 ra = RowIndex(a);
        const qint32 rb = RowIndex(b);
        return (ra < 0 ? INT_MAX : ra) < (rb < 0 ? INT_MAX : rb);
    });
    return records;
}

void PucListView::ShowRecord(const PucRecord *cRecord, bool bEnsureVisible, bool bSelect)
{
    const QModelIndex index = ViewIndex(cRecord);
    if (!index.isValid())
        return;
    // Collected from the inside out but prepended, so the outermost ancestor is opened first. This
    // happens even when neither flag is set.
    QList<QModelIndex> above;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        above.prepend(parent);
    for (const QModelIndex &parent : above)
        expand(parent);
    if (bEnsureVisible)
        scrollTo(index);
    if (bSelect)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

PucListView::HitInfo PucListView::HitTest(const QPoint &viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    HitInfo hit;
    hit.record = RecordAt(index);
    // Below the last row there is no index, but the column under the pointer is still found from
    // the header; right of the last section it is -1.
    hit.itemIndex = hit.record ? index.column() : header()->logicalIndexAt(viewportPos.x());
    return hit;
}

// Carries the model's column settings over to the header in two passes: visibility, resize mode
// and width first, then the order.
void PucListView::ApplyColumns()
{
    QHeaderView *head = header();
    for (qint32 i = 0; i < m_records->ColumnCount(); ++i) {
        const PucColumn &column = m_records->Column(i);
        setColumnHidden(i, !column.visible);
        head->setSectionResizeMode(i, column.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
        head->resizeSection(i, column.width);
    }
    // Placed in the order the columns were made, so a later column's place counts the earlier ones moved.
    for (qint32 i = 0; i < m_records->ColumnCount(); ++i) {
        const qint32 position = m_records->Column(i).position;
        // moveSection takes visual places, so the column's present one is looked up each time.
        // With wanted positions 2, -1 and 0, column 0 moves to the end (1, 2, 0), column 1 is left
        // alone, and column 2 moves to the front (2, 1, 0). A position of 9 among three columns
        // counts as 2.
        if (position >= 0)
            head->moveSection(head->visualIndex(i), qMin(position, m_records->ColumnCount() - 1));
    }
    // Needed although sectionMoved does the same, since hiding a column or a move to the same
    // place emits no such signal.
    UpdateTreePosition();
}

void PucListView::UpdateTreePosition()
{
    // The lowest model index flagged as tree column and shown wins, wherever the user has moved
    // it.
    qint32 tree = -1;
    for (qint32 i = 0; i < m_records->ColumnCount() && tree < 0; ++i) {
        if (m_records->Column(i).treeColumn && !isColumnHidden(i))
            tree = i;
    }
    // Without a visible tree column the buttons go to the first column shown; a hidden one would hide
    // them and the indentation with it.
    setTreePosition(tree >= 0 ? tree : FirstVisibleColumn());
}

bool PucListView::IsColumnVisible(qint32 nItemIndex) const
{
    return nItemIndex >= 0 && nItemIndex < m_records->ColumnCount() && !isColumnHidden(nItemIndex);
}

void PucListView::SetColumnVisible(qint32 nItemIndex, bool bVisible)
{
    if (nItemIndex < 0 || nItemIndex >= m_records->ColumnCount())
        return;
    setColumnHidden(nItemIndex, !bVisible);
    UpdateTreePosition();
}

void PucListView::SortByColumn(qint32 nItemIndex, bool bAscending)
{
    const Qt::SortOrder order = bAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    if (nItemIndex < 0 || nItemIndex >= m_records->ColumnCount()) {
        // Any index outside the columns means unsorted: column -1 puts the proxy back in the order
        // of its source, and the header arrow goes.
        m_sorter->sort(-1);
        header()->setSortIndicatorShown(false);
        return;
    }
    m_sorter->sort(nItemIndex, order);
    // Only draws the arrow. The view's own sorting is switched off in the constructor, so the
    // proxy is sorted by the call above.
    header()->setSortIndicator(nItemIndex, order);
    header()->setSortIndicatorShown(true);
}

qint32 PucListView::SortColumn() const
{
    return m_sorter->sortColumn();
}

bool PucListView::SortAscending() const
{
    return m_sorter->sortOrder() == Qt::AscendingOrder;
}

void PucListView::SetGroupColumn(qint32 nItemIndex)
{
    m_records->SetGroupColumn(nItemIndex);
}

qint32 PucListView::GroupColumn() const
{
    return m_records->GroupColumn();
}

// Remembers focus, selection and open rows as record pointers, because view indexes do not outlive
// a regroup. Group rows are rebuilt and have no lasting pointer, so they are remembered by
// caption.
void PucListView::SaveState(const PucRecord *cLeaving)
{
    // Keeps out group rows, the leaving record and everything below it; their pointers could be
    // dead by the time RestoreState uses them.
    auto staying = [cLeaving](const PucRecord *record) {
        return record && !record->IsGroup() && record != cLeaving && !(cLeaving && record->IsDescendantOf(cLeaving));
    };
    m_saved = {};
    const PucRecord *current = FocusedRecord();
    m_saved.current = staying(current) ? current : nullptr;
    for (const PucRecord *record : SelectedRecords()) {
        if (staying(record))
            m_saved.selected.append(record);
    }
    BuildRows();
    for (const PucRecord *record : m_rows) {
        const QModelIndex index = ViewIndex(record);
        if (!isExpanded(index))
            continue;
        if (record->IsGroup())
            continue;
        if (staying(record))
            m_saved.expanded.append(record);
    }
    for (int row = 0; row < m_sorter->rowCount(); ++row) {
        const QModelIndex index = m_sorter->index(row, 0);
        const PucRecord *record = RecordAt(index);
        // The closed groups are noted rather than the open ones, so a group that first appears in
        // the regroup comes up open. Groups with the same caption share one state.
        if (record && record->IsGroup() && !isExpanded(index))
            m_saved.collapsedGroups.append(record->GroupRowCaption());
    }
}

void PucListView::RestoreState()
{
    // Groups are set first, then the records inside them. The saved records are in the order
    // shown, so a parent is opened before its children.
    for (int row = 0; row < m_sorter->rowCount(); ++row) {
        const QModelIndex index = m_sorter->index(row, 0);
        const PucRecord *record = RecordAt(index);
        if (record && record->IsGroup())
            setExpanded(index, !m_saved.collapsedGroups.contains(record->GroupRowCaption()));
    }
    for (const PucRecord *record : std::as_const(m_saved.expanded))
        expand(ViewIndex(record));
    // Gathered into one selection and applied in a single call, so listeners do not see it built
    // up row by row. Only column 0 is put in; the Rows flag widens it to whole rows.
    QItemSelection selection;
    for (const PucRecord *record : std::as_const(m_saved.selected)) {
        const QModelIndex index = ViewIndex(record);
        selection.select(index, index);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the focus without touching the selection just restored.
    if (m_saved.current)
        selectionModel()->setCurrentIndex(ViewIndex(m_saved.current), QItemSelectionModel::NoUpdate);
    // Drops the record pointers, which are good only between the two signals of a regroup.
    m_saved = {};
}

// Goes by the order on screen, not by model index, and gives -1 when all sections are hidden.
qint32 PucListView::FirstVisibleColumn() const
{
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        if (!header()->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

void PucListView::Populate()
{
    // Regrouping comes first, so that invalidate makes the proxy sort and filter the rows as they
    // now stand.
    m_records->Regroup();
    m_sorter->invalidate();
    Redraw();
}

void PucListView::Redraw()
{
    viewport()->update();
    // The header paints in a viewport of its own, which an update of the list's does not reach.
    header()->viewport()->update();
}

bool PucListView::UseOddRowColor() const
{
    return m_useOddRowColor;
}

void PucListView::SetUseOddRowColor(bool bUse)
{
    m_useOddRowColor = bUse;
    viewport()->update();
}

void PucListView::SetStripeChildRows(bool bStripe)
{
    m_stripeChildRows = bStripe;
    viewport()->update();
}

void PucListView::SetStripeFromFirstRow(bool bFirst)
{
    m_stripeFromFirstRow = bFirst;
    viewport()->update();
}

QColor PucListView::OddRowColor() const
{
    return m_oddRowColor;
}

void PucListView::SetOddRowColor(const QColor &cColor)
{
    m_oddRowColor = cColor;
    viewport()->update();
}

QColor PucListView::NormalRowColor() const
{
    return palette().color(QPalette::Base);
}

PucListView::ColorSet PucListView::DefaultColorSet() const
{
    // Read from the application rather than the view, whose own palette ApplyPalette has
    // overwritten with the current set.
    const QPalette app = QApplication::palette();
    ColorSet colors;
    colors.gridLine = QColor(224, 224, 224);
    colors.highlightBack = app.color(QPalette::Active, QPalette::Highlight);
    colors.highlightFore = app.color(QPalette::Active, QPalette::HighlightedText);
    colors.selectedRowBack = app.color(QPalette::Inactive, QPalette::Highlight);
    colors.selectedRowFore = app.color(QPalette::Inactive, QPalette::HighlightedText);
    return colors;
}

PucListView::ColorSet PucListView::CurrentColorSet() const
{
    return m_colors;
}

void PucListView::SetColorSet(const ColorSet &cColors)
{
    m_colors = cColors;
    ApplyPalette();
}

void PucListView::ApplyPalette()
{
    // Starts from the view's present palette, so roles other than the two highlight ones, and the
    // disabled group, stay as they are.
    QPalette colors = palette();
    colors.setColor(QPalette::Active, QPalette::Highlight, m_colors.highlightBack);
    colors.setColor(QPalette::Active, QPalette::HighlightedText, m_colors.highlightFore);
    colors.setColor(QPalette::Inactive, QPalette::Highlight, m_colors.selectedRowBack);
    colors.setColor(QPalette::Inactive, QPalette::HighlightedText, m_colors.selectedRowFore);
    setPalette(colors);
    viewport()->update();
}

QColor PucListView::GridLineColor() const
{
    return m_colors.gridLine;
}

qint32 PucListView::ColumnStyle() const
{
    return m_columnStyle;
}

void PucListView::SetColumnStyle(qint32 nStyle)
{
    m_columnStyle = nStyle;
    XTPUtils::ApplyReportColumnStyle(header(), nStyle);
}

qint32 PucListView::BorderStyle() const
{
    return m_borderStyle;
}

void PucListView::SetBorderStyle(qint32 nStyle)
{
    m_borderStyle = nStyle;
    // Style 0 means no frame; any other value gives the same styled panel.
    setFrameShape(nStyle == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

QString PucListView::EmptyText() const
{
    return m_emptyText;
}

void PucListView::SetEmptyText(const QString &sText)
{
    m_emptyText = sText;
    viewport()->update();
}

bool PucListView::PreviewMode() const
{
    return m_previewMode;
}

void PucListView::SetPreviewMode(bool bOn)
{
    if (m_previewMode == bOn)
        return;
    m_previewMode = bOn;
    // Row heights come from the delegate's size hints, which the preview changes.
    scheduleDelayedItemsLayout();
}

// The extra height a row needs for its preview line, 0 for group rows and records without one. A
// font height of 15 with indents of 2 above and 3 below gives 20. drawRow places the text by the
// same number, so row height and drawing must both rely on it.
int PucListView::PreviewHeight(const QModelIndex &viewIndex) const
{
    if (!m_previewMode)
        return 0;
    const PucRecord *record = RecordAt(viewIndex);
    if (!record || record->IsGroup() || record->Preview().isEmpty())
        return 0;
    return fontMetrics().height() + m_previewIndent.top() + m_previewIndent.bottom();
}

QMargins PucListView::PreviewIndent() const
{
    return m_previewIndent;
}

void PucListView::SetPreviewIndent(int nLeft, int nTop, int nRight, int nBottom)
{
    // Negative indents count as 0, so (-3, 2, 0, 1) becomes (0, 2, 0, 1) and the preview cannot
    // grow out of its row.
    const QMargins indent(qMax(0, nLeft), qMax(0, nTop), qMax(0, nRight), qMax(0, nBottom));
    if (indent == m_previewIndent)
        return;
    m_previewIndent = indent;
    // The rows' heights hold the preview's top and bottom.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void PucListView::SetIcon(qint32 nIconID, const QIcon &cIcon)
{
    m_records->SetIcon(nIconID, cIcon);
    Redraw();
}

void PucListView::RemoveAllIcons()
{
    m_records->RemoveAllIcons();
    Redraw();
}

qint32 PucListView::IconMaskColor() const
{
    return m_iconMaskColor;
}

void PucListView::SetIconMaskColor(qint32 nColor)
{
    // Applies to pictures added from now on; AddPicture works the mask into the picture, so
    // earlier ones keep theirs.
    m_iconMaskColor = nColor;
}

void PucListView::AddPicture(qint32 nIconID, const QPixmap &cPicture)
{
    // The mask goes on a copy, so the caller's pixmap is untouched. Pixels of the mask colour
    // become transparent; a null picture has nothing to mask and is stored as an empty icon.
    QPixmap picture = cPicture;
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(PucSkinUtils::ColorOf(m_iconMaskColor)));
    SetIcon(nIconID, QIcon(picture));
}

const PucListView::ItemCustomizer &PucListView::Customizer() const
{
    return m_customize;
}

void PucListView::SetItemCustomizer(const ItemCustomizer &customize)
{
    m_customize = customize;
    viewport()->update();
}

void PucListView::SetEditGate(const EditGate &gate)
{
    m_editGate = gate;
}

bool PucListView::AcceptEdit(PucRecord &cRecord, qint32 nItemIndex, const QString &sNewValue)
{
    // Without a gate every edit is accepted; with one, its answer decides.
    return !m_editGate || m_editGate(cRecord, nItemIndex, sNewValue);
}

// Paints from the back to the front: stripe, then either the whole group row or the cells, then
// the preview line. The stripe has to come before the cells, or it would cover them.
void PucListView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const PucRecord *record = RecordAt(index);
    // As wide as the viewport, so stripes and group rows also fill the space right of the last
    // column.
    const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
    // Row numbers count child rows even when those are not striped. With a top-level row 0,
    // children 1 and 2 and the next top-level row 3, row 3 is striped by default, and row 0
    // instead when striping starts from the first row.
    if (m_useOddRowColor && record && (m_stripeChildRows || !record->Parent()) &&
        RowIndex(record) % 2 == (m_stripeFromFirstRow ? 0 : 1))
        painter->fillRect(row, m_oddRowColor);
    const qint32 first = FirstVisibleColumn();
    const int left = first >= 0 ? columnViewportPosition(first) : 0;
    if (record && record->IsGroup()) {
        DrawGroupRow(painter, row, left, index, record->GroupRowCaption());
        return;
    }
    QTreeView::drawRow(painter, option, index);

    const int preview = PreviewHeight(index);
    if (preview <= 0)
        return;
    int depth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    // Lines the preview up with the record's text. With left 0, an indentation of 20, one
    // ancestor, expand buttons shown and a left indent of 4, it starts at 44.
    const int start = left + indentation() * (depth + (rootIsDecorated() ? 1 : 0)) + m_previewIndent.left();
    // Measured up from the row's bottom. For a row from 100 to 139, a preview of 20 and a top
    // indent of 2, the text starts at 122; a font height of 15 ends it at 136, leaving 3 for the
    // bottom indent.
    const QRect strip(start, row.bottom() - preview + 1 + m_previewIndent.top(),
                      qMax(0, row.width() - start - m_previewIndent.right()), fontMetrics().height());
    const bool selected = selectionModel()->isSelected(index);
    // The painter is shared with the rows drawn next, so the pen is put back afterwards.
    painter->save();
    painter->setPen(selected ? palette().color(QPalette::HighlightedText) : QColor(31, 78, 153));
    painter->drawText(strip, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(record->Preview(), Qt::ElideRight, strip.width()));
    painter->restore();
}

void PucListView::DrawGroupRow(QPainter *painter, const QRect &row, int left, const QModelIndex &index,
                               const QString &caption) const
{
    // A group row is one line across every column: its expand button, its caption in bold, a rule below.
    const bool selected = selectionModel()->isSelected(index);
    if (selected)
        painter->fillRect(row, palette().brush(QPalette::Highlight));
    // Drawn by hand at the first visible column, as the base class's drawRow is skipped for group
    // rows.
    drawBranches(painter, QRect(left, row.top(), indentation(), row.height()), index);
    painter->save();
    QFont bold = font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    // With left 0, an indentation of 20 and a row 300 wide, the caption runs from 22 and has 274
    // pixels.
    const QRect text = row.adjusted(left + indentation() + 2, 0, -4, 0);
    // Measured in the bold font; the view's normal metrics would find the caption narrower and cut
    // it too late.
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(bold).elidedText(caption, Qt::ElideRight, text.width()));
    // A colour set without a valid grid line colour falls back to the palette, so the rule is
    // still drawn.
    painter->setPen(m_colors.gridLine.isValid() ? m_colors.gridLine : palette().color(QPalette::Mid));
    painter->drawLine(QPoint(left, row.bottom()), row.bottomRight());
    painter->restore();
}

void PucListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The tree view repaints the two rows, and to find them lays out the rows and sizes each on the
    // screen's last page; a hidden list paints all it shows when it appears, so it skips that work
    // (the first row of every list loaded behind another tab).
    if (!isVisible()) {
        QAbstractItemView::currentChanged(current, previous);
        return;
    }
    QTreeView::currentChanged(current, previous);
}

void PucListView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    // Top-level rows are counted after the proxy, so the text also shows when there are records
    // but the proxy lets none through.
    if (m_emptyText.isEmpty() || m_sorter->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(8, 12, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     m_emptyText);
}
