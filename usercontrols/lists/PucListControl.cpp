// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucListControl.h"

#include "PucDataReader.h"
#include "PucListFooter.h"
#include "PucListView.h"
#include "PucRecordModel.h"
#include "PucSkinUtils.h"
#include "XTPUtils.h"

#include "IPelkSkin.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkGuid.h"
#include "PelkName.h"

#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

namespace {

// Drives a record list: it builds the view, footer and column menu, turns data rows into records
// and finds, changes and removes them by key. The load methods wrap their data as a row source and
// pass it to LoadFrom, which reads the records aside, puts them into the model in one step and
// then selects a row. Columns and field names must be set before a load, because reading matches
// data to columns by name. Operations that can fail run under pelk::guard with the shared error
// member, so helpers throw and callers get a failure value. While records change, a counter holds
// back the view's selection signals, and the operation raises one itself where the selection
// matters. Menu choices and mouse events pass through hooks that do little here and are there for
// derived lists.
Q_LOGGING_CATEGORY(lcList, "pelk.usercontrols")

[[noreturn]] void fail(const QString &description)
{
    // Declared noreturn, so a caller may use a pointer straight after the null check that ends
    // here, as GetDataItem does. It is meant for code under pelk::guard, which turns the throw
    // into the method's failure value.
    throw pelk::Error(pelk::ErrorNumber::Internal, description);
}

// A path code names one level per four characters.
constexpr qsizetype kPathSegment = 4;

// Spaces only, as the reader of data XML trims names and values.
QString trimmedSpaces(const QString &text)
{
    // Tabs and line breaks stay, unlike with QString::trimmed. For "  a b " first stops at 2 and
    // last at 5, so mid(2, 3) gives "a b". In a text of spaces alone first runs up to last, the
    // second loop does not start and the result is empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

// The footer is constructed from the view, so the view's member has to be initialised before it.
// C++ follows the order of declaration in the class for this, not the order written here.
PucListControl::PucListControl(QWidget *parent)
    : QWidget(parent)
    , m_rcList(new PucListView(this))
    , m_footer(new PucListFooter(m_rcList, this))
    , m_skinGroup(QStringLiteral("datalist"))
{
    m_rcList->setObjectName(QStringLiteral("rcList"));
    m_footer->setObjectName(QStringLiteral("rcFooter"));
    // Hidden until ShowFooter asks for it; captions and texts may be set before that.
    m_footer->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_rcList);
    layout->addWidget(m_footer);

    m_mColumnPopup = new QMenu(QStringLiteral("Column"), this);
    m_mColumnPopup->setObjectName(QStringLiteral("mColumnPopup"));
    m_mCColumns = m_mColumnPopup->addMenu(QStringLiteral("可选列(&C)"));
    m_mCColumns->setObjectName(QStringLiteral("mCColumns"));
    // The chooser's first entry is made here and stays for good: BuildColumnMenu begins with
    // first() and trims the list down to no fewer than one entry. Its text is a placeholder until
    // a column takes the entry over.
    QAction *first = m_mCColumns->addAction(QStringLiteral("列１"));
    first->setObjectName(QStringLiteral("mCCColumn"));
    first->setCheckable(true);
    // Bound to triggered, not toggled: setChecked does not fire triggered, so BuildColumnMenu and
    // ShowColumnMenu can set check marks without hiding or showing a column.
    connect(first, &QAction::triggered, this, [this, first] { ToggleChooserItem(first); });
    m_mCCColumn.append(first);
    m_mColumnPopup->addSeparator()->setObjectName(QStringLiteral("mCSep0"));
    m_mCSortAscending = m_mColumnPopup->addAction(QStringLiteral("升序排列(&A)"));
    m_mCSortAscending->setObjectName(QStringLiteral("mCSortAscending"));
    m_mCSortDescending = m_mColumnPopup->addAction(QStringLiteral("降序排列(&D)"));
    m_mCSortDescending->setObjectName(QStringLiteral("mCSortDescending"));
    m_mColumnPopup->addSeparator()->setObjectName(QStringLiteral("mCSep1"));
    m_mCHide = m_mColumnPopup->addAction(QStringLiteral("隐藏此列(&H)"));
    m_mCHide->setObjectName(QStringLiteral("mCHide"));
    // The menu's commands only record the choice: the header handler carries it out after the menu has
    // closed, while the clicked column is still at hand.
    connect(m_mCSortAscending, &QAction::triggered, this, [this] { m_nColumnMenuCmd = 1; });
    connect(m_mCSortDescending, &QAction::triggered, this, [this] { m_nColumnMenuCmd = 2; });
    connect(m_mCHide, &QAction::triggered, this, [this] { m_nColumnMenuCmd = 3; });

    m_rcList->SetItemCustomizer([this](const PucRecord &record, qint32 item, QStyleOptionViewItem &option) {
        CustomizeItem(record, item, option);
    });
    // Called for an edit before the record takes the value; the answer comes from AcceptItemEdit,
    // where false leaves the cell as it was.
    m_rcList->SetEditGate([this](PucRecord &record, qint32 item, const QString &value) {
        return AcceptItemEdit(record, item, value);
    });
    connect(m_rcList, &PucListView::HeaderRightClicked, this, &PucListControl::ShowColumnMenu);
    connect(m_rcList, &PucListView::RowRightClicked, this, &PucListControl::OnRowRightClick);
    connect(m_rcList, &PucListView::RowDoubleClicked, this, &PucListControl::OnRowDoubleClick);
    // This listens to the selection model the view has at this moment. QAbstractItemView::setModel
    // gives a view a new one, after which this connection would hear nothing, so the view's model
    // must not be exchanged later without connecting again.
    connect(m_rcList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_quietSelection == 0)
            Q_EMIT SelectionChanged();
    });
    // Two filters are needed because a scroll area gets its mouse events at the viewport, while
    // keyboard focus goes to the view itself. eventFilter tells them apart by the watched object.
    m_rcList->viewport()->installEventFilter(this);
    m_rcList->installEventFilter(this);

    BuildColumnMenu();
}

PucListControl::~PucListControl()
{
    // QWidget's destructor still hides and lays out the view after this part of the list is gone: the
    // view must no longer call back into it.
    m_rcList->SetItemCustomizer({});
    m_rcList->SetEditGate({});
    m_rcList->viewport()->removeEventFilter(this);
    m_rcList->removeEventFilter(this);
    disconnect(m_rcList, nullptr, this, nullptr);
    disconnect(m_rcList->selectionModel(), nullptr, this, nullptr);
}

// ---- properties ----------------------------------------------------------------------------------------

qint32 PucListControl::MinWidth() const
{
    // Converts pixels into units of 1440 to the inch. At 96 dots per inch, 150 * 1440 / 96 gives
    // 2250; at 144 the same 150 pixels give 1500.
    return qRound(150 * 1440.0 / logicalDpiX());
}

qint32 PucListControl::MinHeight() const
{
    // The same conversion with the vertical resolution: 60 pixels at 96 dots per inch give 900.
    return qRound(60 * 1440.0 / logicalDpiY());
}

qint32 PucListControl::BorderStyle() const
{
    return m_rcList->BorderStyle();
}

void PucListControl::SetBorderStyle(qint32 nStyle)
{
    m_rcList->SetBorderStyle(nStyle);
}

qint32 PucListControl::DataCount() const
{
    return m_rcList->RowCount();
}

PucListView *PucListControl::DataListControl() const
{
    return m_rcList;
}

bool PucListControl::MultipleSelection() const
{
    // Extended selection alone counts as multiple. If another mode were set on the view directly,
    // this would answer false.
    return m_rcList->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void PucListControl::SetMultipleSelection(bool bMulti)
{
    m_rcList->setSelectionMode(bMulti ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void PucListControl::EnableControl(bool bEnabled)
{
    setEnabled(bEnabled);
}

QString PucListControl::GetLastError() const
{
    return m_cErr.GetErrorMsg();
}

void PucListControl::RaiseLastError() const
{
    m_cErr.Raise();
}

void PucListControl::SetLookupDataMgr(PdsLookupDataMgr *cMgr)
{
    // LoadColumnConstraints needs the manager: while it is null, asking for the captions of a
    // column the list has ends in an error. LoadColumnConstraintsData works without it.
    m_cLookupDataMgr = cMgr;
}

void PucListControl::SetUseOddRowColor(bool bUse)
{
    m_rcList->SetUseOddRowColor(bUse);
}

bool PucListControl::UseOddRowColor() const
{
    return m_rcList->UseOddRowColor();
}

bool PucListControl::IsItemSelected() const
{
    return m_rcList->selectionModel()->hasSelection();
}

void PucListControl::ApplySkin(IPelkSkin *cISkin)
{
    if (!cISkin)
        return;
    QString oddRow;
    // If the skin does not give the option, the stripe colour in use stays. The group asked for is
    // the one set by SetSkinGroup, so that call has to come before this one.
    if (cISkin->GetOption(QStringLiteral("puc"), m_skinGroup, QStringLiteral("oddrowcolor"), oddRow)) {
        // An empty option stripes in the rows' own colour, so no stripe shows.
        m_rcList->SetOddRowColor(oddRow.trimmed().isEmpty() ? m_rcList->NormalRowColor()
                                                            : PucSkinUtils::ColorOf(pelk::conv::leadingNumber(oddRow)));
    }
    m_rcList->SetColumnStyle(XTPUtils::GetReportColumnStyle(cISkin->SkinInfo(QStringLiteral("rpttheme"))));
    // The icons in use go first, and ApplySkinIcons, the hook of derived lists, comes after. The
    // other way round this call would throw away the icons just added.
    m_rcList->RemoveAllIcons();
    m_rcList->SetIconMaskColor(cISkin->SmallIconMaskColor());
    ApplySkinIcons(cISkin);
    PucSkinUtils::ApplyReportColorSet(cISkin, m_rcList);
    m_rcList->Redraw();
}

// ---- columns -------------------------------------------------------------------------------------------

bool PucListControl::InitializeList(const QString &sColumnDefinitionXml, const QString &sKeyColumnTag,
                                    const QString &sPreviewFieldName, const QString &sRowTagFieldName,
                                    const QString &sParentKeyFieldName)
{
    return pelk::guard(m_cErr, false, [&] {
        // Read whole before anything changes: a definition that fails leaves the list as it was.
        const QList<PucColumn> columns = PucColumn::ReadDefinition(sColumnDefinitionXml);
        // Sorting and grouping name their column by index. An index from the former definition
        // could mean a different column in the new one, or none, so both are reset with -1 before
        // the columns are exchanged.
        m_rcList->SortByColumn(-1, true);
        m_rcList->SetGroupColumn(-1);
        m_rcList->RecordModel()->SetColumns(columns);
        m_rcList->ApplyColumns();
        BuildColumnMenu();
        SetFieldNames(sKeyColumnTag, sPreviewFieldName, sRowTagFieldName, sParentKeyFieldName);
        return true;
    });
}

// These names steer later loads and row exports. An empty preview, tag or parent name means the
// data has no such field; without a parent name a load gives a flat list. ReadRecords takes the
// names when it starts, so records already in the list are not affected by a change here.
void PucListControl::SetFieldNames(const QString &sKeyColumnTag, const QString &sPreviewFieldName,
                                   const QString &sRowTagFieldName, const QString &sParentKeyFieldName)
{
    m_sKeyColumnTag = sKeyColumnTag;
    m_sRowTagFieldName = sRowTagFieldName;
    m_sPreviewFieldName = sPreviewFieldName;
    m_sParentKeyFieldName = sParentKeyFieldName;
    m_rcList->SetPreviewMode(!sPreviewFieldName.isEmpty());
}

// New columns go behind the present ones, so the item indexes of existing columns and of values in
// records keep their meaning. With three columns present and two added, from is 3 and the new ones
// become 3 and 4.
void PucListControl::AddColumns(const QList<PucColumn> &cColumns)
{
    PucRecordModel *model = m_rcList->RecordModel();
    QList<PucColumn> columns;
    for (qint32 i = 0; i < model->ColumnCount(); ++i)
        columns.append(model->Column(i));
    const qint32 from = qint32(columns.size());
    columns.append(cColumns);
    QList<bool> visible;
    // Asked before the model gets its new list, as the answers are put back after ApplyColumns.
    // The added columns are left out on purpose: their visibility comes from their own definition.
    for (qint32 i = 0; i < from; ++i)
        visible.append(m_rcList->IsColumnVisible(i));
    model->SetColumns(columns);
    m_rcList->ApplyColumns();
    // The columns already there keep what the user made of them.
    for (qint32 i = 0; i < from; ++i)
        m_rcList->SetColumnVisible(i, visible.at(i));
    BuildColumnMenu();
}

// Builds columns from a table compiled into the program instead of a definition in XML. They are
// appended by AddColumns, so calling this on a list that has columns extends it. The key field is
// fixed here, and the empty preview name turns the preview mode off.
void PucListControl::LoadDefaultColumns(std::span<const BuiltInColumn> cColumns, const QString &sParentKeyFieldName)
{
    QList<PucColumn> columns;
    columns.reserve(qsizetype(cColumns.size()));
    for (const BuiltInColumn &builtIn : cColumns) {
        PucColumn column;
        // No length is passed, so the table's texts must end with a zero character. fromUtf16
        // makes a copy, and the column does not depend on the table afterwards.
        column.field = QString::fromUtf16(builtIn.field);
        column.caption = QString::fromUtf16(builtIn.caption);
        column.headerAlignment = Qt::AlignHCenter;
        column.cellAlignment = builtIn.centred ? Qt::AlignHCenter : Qt::AlignLeft;
        column.width = builtIn.width;
        column.visible = builtIn.visible;
        column.selectable = builtIn.selectable;
        column.removable = builtIn.removable;
        column.resizable = builtIn.resizable;
        column.sortable = builtIn.sortable;
        column.treeColumn = builtIn.treeColumn;
        columns.append(column);
    }
    AddColumns(columns);
    SetFieldNames(QStringLiteral("_guid_"), {}, {}, sParentKeyFieldName);
}

bool PucListControl::EnableRowContextMenu() const
{
    return m_bEnableRowContextMenu;
}

void PucListControl::SetEnableRowContextMenu(bool bEnable)
{
    m_bEnableRowContextMenu = bEnable;
}

qint32 PucListControl::GetReportControlColItemIndex(const QString &sFieldName) const
{
    return m_rcList->RecordModel()->FindColumn(sFieldName);
}

QString PucListControl::GetItemFieldName(qint32 nItemIndex) const
{
    const PucRecordModel *model = m_rcList->RecordModel();
    // The range is checked here so that callers may pass an index straight from a click; outside
    // the columns the name is empty.
    return nItemIndex >= 0 && nItemIndex < model->ColumnCount() ? model->Column(nItemIndex).field : QString();
}

bool PucListControl::LoadColumnConstraints(const QString &sColFieldName, const QString &sLookupDataID,
                                           const QString &sValueField, const QString &sCaptionField)
{
    // A column the list does not have counts as success, so a caller can ask for a fixed set of
    // captions whatever columns are defined. The call to LoadColumnConstraintsData has a guard of
    // its own on the same error member; its false is simply passed on.
    return pelk::guard(m_cErr, false, [&] {
        // Only columns the list has ask for their list.
        if (GetReportControlColItemIndex(sColFieldName) < 0)
            return true;
        if (!m_cLookupDataMgr)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet,
                              QStringLiteral("对象变量或 With 块变量未设置"));
        QString lookupXml;
        // The list is sorted by the value field unless SetConstraintSortField named another one.
        const QString sortBy = m_constraintSortField.isEmpty() ? sValueField : m_constraintSortField;
        if (!m_cLookupDataMgr->GetLookupDataXml(sLookupDataID, lookupXml, sortBy, true, true))
            m_cLookupDataMgr->RaiseLastError();
        return LoadColumnConstraintsData(sColFieldName, lookupXml, sValueField, sCaptionField);
    });
}

bool PucListControl::LoadColumnConstraintsData(const QString &sColFieldName, const QString &sLookupDataXml,
                                               const QString &sValueField, const QString &sCaptionField)
{
    return pelk::guard(m_cErr, false, [&] {
        PucRecordModel *model = m_rcList->RecordModel();
        const qint32 item = model->FindColumn(sColFieldName);
        if (item < 0)
            return true;
        // When value and caption are the same field it is asked for once, and each row then holds
        // a single value. That is why the caption is taken from place 0 in this case and from
        // place 1 otherwise; a fixed 1 would reach past the end of the row.
        const bool oneField = pelk::name::sameText(sValueField, sCaptionField);
        PucDataReader reader(oneField ? QStringList{sValueField} : QStringList{sValueField, sCaptionField});
        QList<PucConstraint> constraints;
        // Lookup data that does not read gives no captions, as an empty list does.
        reader.Read(sLookupDataXml, [&](QList<QString> &values) {
            // A value must be a number that fits 32 bits. One row that breaks this fails the whole
            // call, and the column keeps its former captions, since they are gathered in a local
            // list and stored after the reading is done.
            const std::optional<double> number = pelk::conv::toNumber(values.at(0));
            const std::optional<qint32> value = number ? pelk::conv::toInt32(*number) : std::nullopt;
            if (!value)
                throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
            constraints.append({values.at(oneField ? 0 : 1), *value});
        });
        // A copy is changed and handed back through UpdateColumn, so the model gets the finished
        // column at once. SetColumnEditable and SetColumnDisplayFormat work the same way.
        PucColumn column = model->Column(item);
        column.constraints = constraints;
        model->UpdateColumn(item, column);
        m_rcList->Redraw();
        return true;
    });
}

void PucListControl::UpdateDataListIcon(const QString &sIconColField, const QString &sIDDataColField,
                                        qint32 nIconIDBase)
{
    const qint32 idItem = GetReportControlColItemIndex(sIDDataColField);
    const qint32 iconItem = GetReportControlColItemIndex(sIconColField);
    if (idItem < 0 || iconItem < 0)
        return;
    // Records below the top level are to get their icon too, so this goes through the model's own
    // walk and not over the view's rows. If either column is missing nothing is touched.
    m_rcList->RecordModel()->ForEachRecord(
        [&](PucRecord &record) { SetCodedIcon(record, iconItem, record.Value(idItem), nIconIDBase); });
    m_rcList->Redraw();
}

void PucListControl::SetCodedIcon(PucRecord &cRecord, qint32 nItemIndex, const QString &sCode, qint32 nIconIDBase)
{
    // The number read from the code plus the base is the icon's id and also the value the column
    // sorts by: code "3" with base 100 gives 103 for both. A sum that does not fit 32 bits leaves
    // the record's icon and sort value as they are.
    if (const std::optional<qint32> icon = pelk::conv::toInt32(pelk::conv::leadingValue(sCode) + nIconIDBase)) {
        cRecord.SetIcon(nItemIndex, *icon);
        cRecord.SetSortValue(nItemIndex, *icon);
    }
}

// ---- loading -------------------------------------------------------------------------------------------

QString PucListControl::StoredValue(const QString &sValue)
{
    // A GUID in braces has 38 characters, so other texts leave after two cheap tests. Only a to f
    // are looked for: a text with a lower-case letter beyond f cannot be a GUID and needs no
    // rewriting. The full check runs once, at the first such letter, and text that fails it is
    // returned as it came.
    if (sValue.size() == 38 && sValue.front() == u'{') {
        // Most keys are stored upper case already: those are shared, not copied, and need no check.
        for (const QChar c : sValue) {
            if (c >= u'a' && c <= u'f')
                return pelk::isBracedGuidText(sValue) ? sValue.toUpper() : sValue;
        }
    }
    return sValue;
}

bool PucListControl::SameKey(const QString &a, const QString &b)
{
    return pelk::name::sameText(a, b);
}

QStringList PucListControl::DataFields() const
{
    // Gives the field names a load asks for, without empty ones or repeats: the columns first,
    // then preview, tag and parent key. ReadRecords assigns its slots in the same order, so a
    // further kind of field belongs in both places.
    const PucRecordModel *model = m_rcList->RecordModel();
    QStringList fields;
    const auto add = [&fields](const QString &field) {
        if (field.isEmpty())
            return;
        for (const QString &known : std::as_const(fields)) {
            if (pelk::name::sameText(known, field))
                return;
        }
        fields.append(field);
    };
    for (qint32 k = 0; k < model->ColumnCount(); ++k)
        add(model->Column(k).field);
    add(m_sPreviewFieldName);
    add(m_sRowTagFieldName);
    add(m_sParentKeyFieldName);
    return fields;
}

std::vector<std::unique_ptr<PucRecord>> PucListControl::ReadRecords(const RowSource &cSource, LoadKind eKind)
{
    // Builds all records apart from the model, so a failure on the way leaves the list's records
    // alone. The result holds the top-level records, each owning those placed below it.
    PucRecordModel *model = m_rcList->RecordModel();
    const qint32 columnCount = model->ColumnCount();
    // Each field is read once, however many columns show it.
    QStringList fields;
    // Gives the place of a field in the rows to come, adding it on first use; -1 stands for no
    // field. Columns showing name, code, name ask for two fields and get slots 0, 1, 0. All slots
    // must be assigned before cSource runs, because it receives the finished list of fields.
    auto slotOf = [&fields](const QString &field) -> qint32 {
        if (field.isEmpty())
            return -1;
        for (qint32 i = 0; i < fields.size(); ++i) {
            if (pelk::name::sameText(fields.at(i), field))
                return i;
        }
        fields.append(field);
        return qint32(fields.size()) - 1;
    };
    QList<qint32> columnSlots;
    for (qint32 k = 0; k < columnCount; ++k)
        columnSlots.append(slotOf(model->Column(k).field));
    const qint32 previewSlot = slotOf(m_sPreviewFieldName);
    const qint32 tagSlot = slotOf(m_sRowTagFieldName);
    const qint32 parentSlot = slotOf(m_sParentKeyFieldName);

    const std::function<void(PucRecord &)> finish = RecordFinisher(eKind);
    std::vector<std::unique_ptr<PucRecord>> read;
    QStringList parentKeys;
    // The record copies the row's texts; only a key written anew is held here meanwhile.
    std::vector<QStringView> itemValues(static_cast<std::size_t>(columnCount));
    QList<QString> rewritten(columnCount);
    const bool readable = cSource(fields, [&](QList<QString> &values) {
        auto record = model->NewRecord();
        for (qint32 k = 0; k < columnCount; ++k) {
            const qint32 slot = columnSlots.at(k);
            // A column without a field has an empty view for all rows, as its place in itemValues
            // is not written at all.
            if (slot < 0)
                continue;
            const QString &value = values.at(slot);
            QString stored = StoredValue(value);
            // The same data pointer means StoredValue returned the shared text, so the view may
            // point into the row. A rewritten key lives in stored, which ends with this pass of
            // the loop; it is moved to rewritten so that the view still points to living text when
            // SetValues copies it.
            if (stored.constData() == value.constData()) {
                itemValues[std::size_t(k)] = value;
            } else {
                rewritten[k] = std::move(stored);
                itemValues[std::size_t(k)] = rewritten.at(k);
            }
        }
        record->SetValues(itemValues);
        if (previewSlot >= 0)
            record->SetPreview(values.at(previewSlot));
        if (tagSlot >= 0)
            record->SetTag(values.at(tagSlot));
        // One entry is added for each row, even without a parent field, so that parentKeys.at(i)
        // belongs to read[i] in the passes below.
        parentKeys.append(parentSlot >= 0 ? StoredValue(values.at(parentSlot)) : QString());
        // The finisher sees the record with values, preview and tag in place but without parent or
        // children, as placing starts after the last row.
        if (finish)
            finish(*record);
        read.push_back(std::move(record));
    });
    // The source returns false for data it cannot read. Rows delivered up to then are dropped with
    // the local list.
    if (!readable)
        fail(QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。"));
    if (parentSlot < 0)
        return read;

    // Two passes: every record is known before any is placed, so a child may come before its parent and
    // a tree may have any depth. A record whose parent is not in the data stands at the top level.
    std::vector<std::unique_ptr<PucRecord>> top;
    // Plain pointers are enough here: moving a unique_ptr into its parent or into top hands over
    // ownership but leaves the record at its address.
    QHash<QString, PucRecord *> byKey;
    byKey.reserve(qsizetype(read.size()));
    QList<bool> placeable(qsizetype(read.size()), true);
    if (eKind == LoadKind::Tree) {
        for (qsizetype i = 0; i < qsizetype(read.size()); ++i) {
            const QString &code = parentKeys.at(i);
            // In a tree load the parent field holds the row's own path code. A code that is empty
            // or, say, six characters long names no level, so its row is logged and left out while
            // the rest of the load goes on.
            if (code.isEmpty() || code.size() % kPathSegment != 0) {
                qCWarning(lcList) << "data row" << i + 1 << "skipped: its path code has" << code.size()
                                  << "characters, not a multiple of" << kPathSegment;
                placeable[i] = false;
            }
        }
        // From the last row up, so that the first row of a code is the one kept.
        for (qsizetype i = qsizetype(read.size()) - 1; i >= 0; --i) {
            if (placeable.at(i))
                byKey.insert(pelk::name::asciiLower(parentKeys.at(i)), read[i].get());
        }
    } else {
        // In the other kinds of load the parent field holds the parent's key. Without a key column
        // the error is noted but not thrown: byKey stays empty, the rows all go to the top level
        // and the load continues.
        const qint32 keyItem = model->FindColumn(m_sKeyColumnTag);
        if (keyItem < 0) {
            m_cErr.SetError2(pelk::ErrorNumber::Internal,
                             QStringLiteral("Key column not defined in the list - ") + m_sKeyColumnTag);
        } else {
            for (qsizetype i = qsizetype(read.size()) - 1; i >= 0; --i)
                byKey.insert(pelk::name::asciiLower(read[i]->ValueView(keyItem)), read[i].get());
        }
    }
    for (qsizetype i = 0; i < qsizetype(read.size()); ++i) {
        if (!placeable.at(i))
            continue;
        const QString &key = parentKeys.at(i);
        QString parentKey = key;
        // The parent's code is the row's code without its last level: "00010002" looks for "0001",
        // while "0001" itself has no parent and stands at the top.
        if (eKind == LoadKind::Tree)
            parentKey = key.size() > kPathSegment ? key.left(key.size() - kPathSegment) : QString();
        PucRecord *record = read[i].get();
        PucRecord *parent = parentKey.isEmpty() ? nullptr : byKey.value(pelk::name::asciiLower(parentKey));
        // Keeps the tree free of loops. If A names B as parent and B names A, A is placed under B
        // first; when B's turn comes, its parent A is already below it, so B goes to the top
        // level. A row that names itself goes there too. Rows are placed in data order, which is
        // thus the order among siblings.
        if (parent && parent != record && !parent->IsDescendantOf(record))
            PucRecordModel::AppendChild(*parent, std::move(read[i]));
        else
            top.push_back(std::move(read[i]));
    }
    return top;
}

bool PucListControl::Load(const QString &sDataXml, const QString &sSelItemKey, LoadKind eKind)
{
    return LoadFrom(
        [&sDataXml](const QStringList &fields, const std::function<void(QList<QString> &)> &onRow) {
            PucDataReader reader(fields);
            return reader.Read(sDataXml, onRow);
        },
        sSelItemKey, eKind);
}

bool PucListControl::LoadRows(const PucDataRows &cRows, const QString &sSelItemKey)
{
    return LoadFrom(
        [&cRows](const QStringList &fields, const std::function<void(QList<QString> &)> &onRow) {
            // Finds for each wanted field the first column of that name, or -1. Fields code, name
            // against columns name, code give 1, 0. A missing column, or a row too short to reach
            // it, yields an empty text, and this source does not report unreadable data.
            QList<qint32> at;
            for (const QString &field : fields) {
                qint32 found = -1;
                for (qint32 i = 0; i < cRows.fields.size() && found < 0; ++i) {
                    if (pelk::name::sameText(cRows.fields.at(i), field))
                        found = i;
                }
                at.append(found);
            }
            QList<QString> values(fields.size());
            for (const QList<QString> &row : cRows.rows) {
                for (qsizetype f = 0; f < at.size(); ++f)
                    values[f] = at.at(f) >= 0 && at.at(f) < row.size() ? row.at(at.at(f)) : QString();
                onRow(values);
            }
            return true;
        },
        sSelItemKey, LoadKind::WellFormat);
}

bool PucListControl::LoadDataRows(const RowFeed &cFeed, const QString &sSelItemKey)
{
    return LoadFrom(
        [&cFeed](const QStringList &fields, const std::function<void(QList<QString> &)> &onRow) {
            // The column of each field, -1 where the rows have none.
            QList<qint32> at(fields.size(), -1);
            QList<QString> values(fields.size());
            // Each column's text is lent to the list's row and given back after it, so that the
            // engine, which writes its next row over these texts, finds them unshared; a column
            // two fields read is shared instead.
            QList<bool> lendable(fields.size(), false);
            QList<bool> lent(fields.size(), false);
            // The feed has to name its columns before its first row; until then the places are all
            // -1 and the fields read as empty. Filling with -1 again lets a later announcement
            // replace the earlier one completely.
            const auto onColumns = [&](const QStringList &names) {
                at.fill(-1);
                for (qsizetype f = 0; f < fields.size(); ++f) {
                    for (qint32 i = 0; i < names.size(); ++i) {
                        const QString name = trimmedSpaces(names.at(i));
                        if (!name.isEmpty() && pelk::name::sameText(name, fields.at(f))) {
                            at[f] = i;
                            break;
                        }
                    }
                }
                // A text can be lent by swapping only if one field reads its column, since a swap
                // leaves other content behind for a second reader. Places 2, 0, 2 make just the
                // middle field lendable.
                for (qsizetype f = 0; f < fields.size(); ++f)
                    lendable[f] = at.at(f) >= 0 && at.count(at.at(f)) == 1;
            };
            const auto onFedRow = [&](QList<QString> &row) {
                // The lists' items reached once a row, not through an index checked at every field.
                QString *const fed = row.data();
                QString *const given = values.data();
                bool *const lentHere = lent.data();
                const qint32 *const columnOf = at.constData();
                const bool *const lendableHere = lendable.constData();
                const qsizetype fedCount = row.size();
                const qsizetype fieldCount = at.size();
                for (qsizetype f = 0; f < fieldCount; ++f) {
                    const qint32 i = columnOf[f];
                    // Nothing is lent in this case, and lentHere needs no reset: the loop after
                    // onRow has set it back to false for the previous row.
                    if (i < 0 || i >= fedCount) {
                        given[f].clear();
                        continue;
                    }
                    QString &value = fed[i];
                    // Most values have no spaces around them.
                    const bool spaced = !value.isEmpty() && (value.front() == u' ' || value.back() == u' ');
                    // A trimmed value is a new text, so the fed one stays where it is and must not
                    // be swapped back afterwards.
                    if (spaced)
                        given[f] = trimmedSpaces(value);
                    else if (lendableHere[f])
                        given[f].swap(value);
                    else
                        given[f] = value;
                    lentHere[f] = !spaced && lendableHere[f];
                }
                onRow(values);
                // Asked again: the list's row may have kept a copy of the values.
                QString *const taken = values.data();
                for (qsizetype f = 0; f < fieldCount; ++f) {
                    if (lentHere[f]) {
                        fed[columnOf[f]].swap(taken[f]);
                        lentHere[f] = false;
                    }
                }
            };
            return cFeed(onColumns, onFedRow);
        },
        sSelItemKey, LoadKind::ByName);
}

bool PucListControl::LoadFrom(const RowSource &cSource, const QString &sSelItemKey, LoadKind eKind)
{
    // The order matters. Reading comes before replacing, so data that fails leaves the old records
    // in the list, though BeforeLoad has run by then. Replacing is quiet because dropping the old
    // rows can change the selection; listeners hear of it once the new selection stands.
    return pelk::guard(m_cErr, false, [&] {
        BeforeLoad(eKind);
        std::vector<std::unique_ptr<PucRecord>> records = ReadRecords(cSource, eKind);
        Quietly([&] { m_rcList->RecordModel()->ReplaceRecords(std::move(records)); });
        AfterLoad(eKind);
        SelectAfterLoad(eKind, sSelItemKey);
        return true;
    });
}

bool PucListControl::LoadWellFormatData(const QString &sDataXml, const QString &sSelItemKey)
{
    return Load(sDataXml, sSelItemKey, LoadKind::WellFormat);
}

bool PucListControl::LoadData(const QString &sDataXml, const QString &sSelItemKey)
{
    return Load(sDataXml, sSelItemKey, LoadKind::ByName);
}

bool PucListControl::LoadWellFormatData_Tree(const QString &sDataXml, const QString &sSelItemKey)
{
    return Load(sDataXml, sSelItemKey, LoadKind::Tree);
}

// Hook for derived lists, called while the old records are still in the list. An exception thrown
// here ends the load through LoadFrom's guard.
void PucListControl::BeforeLoad(LoadKind)
{
}

// Hook for derived lists, called when the new records are in place but before a row is selected.
// Anything the selection handlers rely on should be ready by the end of it.
void PucListControl::AfterLoad(LoadKind)
{
}

void PucListControl::SelectAfterLoad(LoadKind, const QString &sSelItemKey)
{
    if (!sSelItemKey.isEmpty()) {
        // SelectDataItem raises SelectionChanged itself when it finds the key, hence the return.
        // Its result is not passed on: a key that is not in the data does not make the load fail,
        // and no signal is raised then.
        SelectDataItem(sSelItemKey);
        return;
    }
    // An empty list has no row 0 and selects nothing, yet the signal below still goes out, so
    // listeners learn that the former selection is gone.
    if (PucRecord *first = m_rcList->RowRecord(0))
        Quietly([&] { m_rcList->ShowRecord(first, false, true); });
    RaiseSelectionChanged();
}

// ---- rows and records ----------------------------------------------------------------------------------

qint32 PucListControl::KeyItemIndexOrThrow() const
{
    const qint32 item = GetReportControlColItemIndex(m_sKeyColumnTag);
    if (item < 0)
        fail(QStringLiteral("Key column not defined in the list - ") + m_sKeyColumnTag);
    return item;
}

QString PucListControl::KeyOf(const PucRecord &cRecord) const
{
    return cRecord.Value(GetReportControlColItemIndex(m_sKeyColumnTag));
}

PucRecord *PucListControl::FindRecordByKey(const QString &sKeyValue)
{
    // Cleared so that the caller can tell two kinds of null apart: no error set means the key is
    // not there, an error means the list has no key column.
    m_cErr.Clear();
    const qint32 item = GetReportControlColItemIndex(m_sKeyColumnTag);
    if (item < 0) {
        m_cErr.SetError2(pelk::ErrorNumber::Internal,
                         QStringLiteral("Key column not defined in the list - ") + m_sKeyColumnTag);
        return nullptr;
    }
    const PucRecordModel *model = m_rcList->RecordModel();
    // The whole top level is searched before anything below it. With the same key in both places
    // the top-level record wins, even if the other one stands higher up on the screen.
    for (qint32 i = 0; i < model->TopCount(); ++i) {
        if (SameKey(model->Top(i)->Value(item), sKeyValue))
            return model->Top(i);
    }
    // Held in a std::function because it calls itself. A child is compared before its own
    // descendants, and the children are taken in order, so the first match from above is returned.
    std::function<PucRecord *(PucRecord *)> below = [&](PucRecord *record) -> PucRecord * {
        for (qint32 i = 0; i < record->ChildCount(); ++i) {
            PucRecord *child = record->Child(i);
            if (SameKey(child->Value(item), sKeyValue))
                return child;
            if (PucRecord *found = below(child))
                return found;
        }
        return nullptr;
    };
    for (qint32 i = 0; i < model->TopCount(); ++i) {
        if (PucRecord *found = below(model->Top(i)))
            return found;
    }
    return nullptr;
}

bool PucListControl::GetRowItems(const PucRecord *cRecord, PcuGeneralItems &cItems)
{
    return pelk::guard(m_cErr, false, [&] {
        // Emptied before the check, so a null record or a group row leaves no items of an earlier
        // call behind. Columns without a field are skipped, as their values would have no name to
        // be found by.
        cItems.Reset();
        if (!cRecord || cRecord->IsGroup())
            fail(QStringLiteral("该行没有数据记录。"));
        for (qint32 k = 0; k < cRecord->ItemCount(); ++k) {
            const QString field = GetItemFieldName(k);
            if (!field.isEmpty())
                cItems.Add(field, cRecord->Value(k));
        }
        if (!m_sPreviewFieldName.isEmpty())
            cItems.Add(m_sPreviewFieldName, cRecord->Preview());
        if (!m_sRowTagFieldName.isEmpty())
            cItems.Add(m_sRowTagFieldName, cRecord->Tag());
        return true;
    });
}

bool PucListControl::GetRowDataXml(const PucRecord *cRecord, QString &sXml, QString *sKey, QString *sParentKey)
{
    sXml.clear();
    if (sKey)
        sKey->clear();
    if (sParentKey)
        sParentKey->clear();
    PcuGeneralItems items;
    // This stays ahead of the guard below: GetRowItems has its own and has already left its error
    // in the shared member.
    if (!GetRowItems(cRecord, items))
        return false;
    return pelk::guard(m_cErr, false, [&] {
        QString why;
        if (!items.Save(sXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            fail(why);
        if (sKey)
            *sKey = items.GetItemValueByName(m_sKeyColumnTag);
        if (sParentKey && !m_sParentKeyFieldName.isEmpty()) {
            // The parent's key from the row when it carries the field, else from the record above.
            if (items.GetItemByName(m_sParentKeyFieldName))
                *sParentKey = items.GetItemValueByName(m_sParentKeyFieldName);
            else if (cRecord->Parent())
                *sParentKey = KeyOf(*cRecord->Parent());
        }
        return true;
    });
}

bool PucListControl::FillRecord(PucRecord &cRecord, const PcuGeneralItems &cItems)
{
    return pelk::guard(m_cErr, false, [&] {
        const PucRecordModel *model = m_rcList->RecordModel();
        // The record is rebuilt, not merged: all its items go, and then a value is set for each
        // column, empty for one without a field, so that item indexes continue to match column
        // indexes. A failure inside ends in false, and callers throw the stored error again to
        // stop their own work.
        cRecord.RemoveAllItems();
        for (qint32 k = 0; k < model->ColumnCount(); ++k) {
            const QString &field = model->Column(k).field;
            cRecord.SetValue(k, field.isEmpty() ? QString() : StoredValue(cItems.GetItemValueByName(field)));
        }
        if (!m_sRowTagFieldName.isEmpty())
            cRecord.SetTag(cItems.GetItemValueByName(m_sRowTagFieldName));
        if (!m_sPreviewFieldName.isEmpty())
            cRecord.SetPreview(cItems.GetItemValueByName(m_sPreviewFieldName));
        // Comes last, so that a derived list can work from the finished values, tag and preview.
        AfterFillRecord(cRecord);
        return true;
    });
}

void PucListControl::ParseRow(const QString &sRowXml, PcuGeneralItems &cItems)
{
    QString why;
    if (!cItems.Parse(sRowXml, false, {}, &why))
        fail(why);
}

bool PucListControl::GetDataItem(const QString &sKeyValue, QString &sItemDataXml)
{
    sItemDataXml.clear();
    return pelk::guard(m_cErr, false, [&] {
        const PucRecord *record = FindRecordByKey(sKeyValue);
        if (!record)
            fail(QStringLiteral("Specified data row can't be found - ") + sKeyValue);
        return GetRowDataXml(record, sItemDataXml);
    });
}

bool PucListControl::GetDataItemByIndex(qint32 nIndex, QString &sKeyValue, QString *sItemDataXml)
{
    sKeyValue.clear();
    if (sItemDataXml)
        sItemDataXml->clear();
    return pelk::guard(m_cErr, false, [&] {
        const PucRecord *record = m_rcList->RowRecord(nIndex);
        if (!record)
            fail(QStringLiteral("数据行索引值无效。"));
        QString xml;
        if (!GetRowDataXml(record, xml, &sKeyValue))
            return false;
        if (sItemDataXml)
            *sItemDataXml = xml;
        return true;
    });
}

qint32 PucListControl::GetDataItemRowIndex(const QString &sKeyValue)
{
    return pelk::guard(m_cErr, -1, [&] {
        const PucRecord *record = FindRecordByKey(sKeyValue);
        // A record that exists but has no row in the view is treated like one that is missing:
        // both end in the error and -1.
        const qint32 row = record ? m_rcList->RowIndex(record) : -1;
        if (row < 0)
            fail(QStringLiteral("没有找到指定数据。"));
        return row;
    });
}

bool PucListControl::SelectDataItem(const QString &sKeyValue)
{
    return pelk::guard(m_cErr, false, [&] {
        const PucRecord *record = FindRecordByKey(sKeyValue);
        if (!record)
            fail(QStringLiteral("Specified data row can't be found - ") + sKeyValue);
        // Both effects of ShowRecord, making the row visible and selecting it, happen quietly, and
        // then one signal is raised. Thus listeners are told once, even if the row was selected
        // before.
        Quietly([&] { m_rcList->ShowRecord(record, true, true); });
        RaiseSelectionChanged();
        return true;
    });
}

bool PucListControl::AddDataItem(const QString &sDataItemXml, bool bSelectIt, bool bEnsureVisible, qint32 nRecIndex)
{
    return pelk::guard(m_cErr, false, [&] {
        PcuGeneralItems items;
        ParseRow(sDataItemXml, items);
        PucRecord *parent = nullptr;
        const QString parentKey =
            m_sParentKeyFieldName.isEmpty() ? QString() : items.GetItemValueByName(m_sParentKeyFieldName);
        // A parent key that is given must be found. Otherwise the call fails before a record is
        // made, and the item is not put on the top level instead.
        if (!parentKey.isEmpty()) {
            parent = FindRecordByKey(parentKey);
            if (!parent)
                fail(QStringLiteral("Parent record not found."));
        }
        PucRecordModel *model = m_rcList->RecordModel();
        // Filled before it is placed, so that the views never see a record without its values.
        std::unique_ptr<PucRecord> fresh = model->NewRecord();
        // FillRecord's own guard has already caught the error. Throwing it again with the same
        // number and text carries it through the outer guard unchanged.
        if (!FillRecord(*fresh, items))
            throw pelk::Error(m_cErr.Number(), m_cErr.Description());
        PucRecord *record = nullptr;
        Quietly([&] {
            // The caller's index applies to the top level only; below a parent the record is
            // appended, which -1 asks for.
            record = model->InsertRecord(parent, parent ? -1 : nRecIndex, std::move(fresh));
            if (bEnsureVisible || bSelectIt)
                m_rcList->ShowRecord(record, bEnsureVisible, bSelectIt);
        });
        // Read before the signal goes out. A handler may reload the list and destroy the record,
        // so from here on the key is used and not the pointer.
        const QString key = KeyOf(*record);
        if (bSelectIt)
            RaiseSelectionChanged();
        AfterDataItemAdded(key);
        return true;
    });
}

qint32 PucListControl::UpdateRecords(const PcuGeneralItems &cItems, bool bIncludeChildRows)
{
    const qint32 keyItem = KeyItemIndexOrThrow();
    const QString key = StoredValue(cItems.GetItemValueByName(m_sKeyColumnTag));
    PucRecordModel *model = m_rcList->RecordModel();
    qint32 count = 0;
    std::function<void(PucRecord *)> visit = [&](PucRecord *record) {
        // Without this flag only top-level records are compared; with it the whole tree is. The
        // search does not stop at a match: records sharing the key are all refilled and counted,
        // so the result can be above 1, and it is 0 when none has the key.
        if (bIncludeChildRows) {
            for (qint32 i = 0; i < record->ChildCount(); ++i)
                visit(record->Child(i));
        }
        if (!SameKey(record->Value(keyItem), key))
            return;
        // A fill that fails fails the whole update: its count would say nothing.
        if (!FillRecord(*record, cItems))
            throw pelk::Error(m_cErr.Number(), m_cErr.Description());
        model->RecordChanged(record);
        ++count;
    };
    for (qint32 i = 0; i < model->TopCount(); ++i)
        visit(model->Top(i));
    return count;
}

qint32 PucListControl::UpdateDataItem(const QString &sDataItemXml, bool bIncludeChildRows)
{
    return pelk::guard(m_cErr, -1, [&] {
        PcuGeneralItems items;
        ParseRow(sDataItemXml, items);
        return UpdateRecords(items, bIncludeChildRows);
    });
}

qint32 PucListControl::UpdateDataItemWithChildren(const QString &sDatasetXml)
{
    return pelk::guard(m_cErr, -1, [&] {
        const qint32 keyItem = KeyItemIndexOrThrow();
        PcuDataset dataset;
        const QString id = QStringLiteral("D");
        // Data that does not read leaves the block without rows: nothing to update.
        dataset.AddData(id, sDatasetXml);
        const qint32 rowCount = qMax(0, dataset.GetDataRowCount(id));
        std::vector<PcuGeneralItemsPtr> rows;
        QStringList parentKeys;
        // Data rows are numbered from 1. A parent key is stored for each of them, empty where the
        // row gives no items, so that rows and parentKeys can share an index.
        for (qint32 i = 1; i <= rowCount; ++i) {
            PcuGeneralItemsPtr items = dataset.GetDataRowColItems(id, i);
            parentKeys.append(items && !m_sParentKeyFieldName.isEmpty()
                                  ? StoredValue(items->GetItemValueByName(m_sParentKeyFieldName))
                                  : QString());
            rows.push_back(std::move(items));
        }

        PucRecordModel *model = m_rcList->RecordModel();
        qint32 count = 0;
        Quietly([&] {
            for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
                if (!rows[i])
                    continue;
                bool rebuilt = false;
                // A row without a parent key is looked for at the top level. Each match is
                // refilled, loses its children and gets new ones from the rows that name it as
                // parent. This goes one level down; rows naming one of those children are not
                // placed under it here.
                if (parentKeys.at(i).isEmpty()) {
                    const QString key = StoredValue(rows[i]->GetItemValueByName(m_sKeyColumnTag));
                    for (qint32 t = 0; t < model->TopCount(); ++t) {
                        PucRecord *top = model->Top(t);
                        if (!SameKey(top->Value(keyItem), key))
                            continue;
                        rebuilt = true;
                        if (!FillRecord(*top, *rows[i]))
                            throw pelk::Error(m_cErr.Number(), m_cErr.Description());
                        model->RecordChanged(top);
                        model->RemoveChildren(top);
                        for (qsizetype j = 0; j < qsizetype(rows.size()); ++j) {
                            if (!SameKey(parentKeys.at(j), key))
                                continue;
                            std::unique_ptr<PucRecord> child = model->NewRecord();
                            static const PcuGeneralItems none;
                            if (!FillRecord(*child, rows[j] ? *rows[j] : none))
                                throw pelk::Error(m_cErr.Number(), m_cErr.Description());
                            model->InsertRecord(top, -1, std::move(child));
                        }
                        ++count;
                    }
                }
                // A row that rebuilt nothing refills matching records anywhere in the tree. Say
                // the list holds P with child C, and the data brings P, then C with parent P. P is
                // rebuilt with a new C and counts 1, then the row of C refills that child and
                // counts 1 more, giving 2.
                if (!rebuilt)
                    count += UpdateRecords(*rows[i], true);
            }
            for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
                if (rows[i] && !parentKeys.at(i).isEmpty())
                    count += UpdateRecords(*rows[i], false);
            }
        });
        return count;
    });
}

qint32 PucListControl::DeleteDataItem(const QString &sKeyValue, bool bDelChild)
{
    return pelk::guard(m_cErr, -1, [&] {
        const qint32 keyItem = KeyItemIndexOrThrow();
        PucRecordModel *model = m_rcList->RecordModel();
        const PucRecord *focused = m_rcList->FocusedRecord();
        bool focusLost = false;
        qint32 count = 0;
        auto remove = [&](PucRecord *record) {
            // Checked before the removal, while the ancestors can still be asked. Afterwards the
            // focused record may no longer exist, so the pointer is dropped and not compared
            // again.
            if (focused && (focused == record || focused->IsDescendantOf(record))) {
                focusLost = true;
                focused = nullptr;
            }
            model->RemoveRecord(record);
            ++count;
        };
        // From the last record up, so that a removal never moves a record still to be visited.
        std::function<void(PucRecord *)> removeBelow = [&](PucRecord *record) {
            for (qint32 i = record->ChildCount() - 1; i >= 0; --i) {
                PucRecord *child = record->Child(i);
                // A matching child is removed with what hangs below it, so there is no descent
                // into it and its descendants do not add to the count.
                if (SameKey(child->Value(keyItem), sKeyValue))
                    remove(child);
                else
                    removeBelow(child);
            }
        };
        Quietly([&] {
            for (qint32 i = model->TopCount() - 1; i >= 0; --i) {
                PucRecord *top = model->Top(i);
                // The children come before the top record itself: once that is removed, its
                // children could not be visited through it any more. Without bDelChild a match
                // below the top level stays.
                if (bDelChild)
                    removeBelow(top);
                if (SameKey(top->Value(keyItem), sKeyValue))
                    remove(top);
            }
        });
        // One signal for the whole deletion, and only if the focused record went with it. Removing
        // other rows does not concern the listeners.
        if (focusLost)
            RaiseSelectionChanged();
        return count;
    });
}

bool PucListControl::GetFocusedDataItem(QString &sItemDataXml)
{
    const PucRecord *record = m_rcList->FocusedRecord();
    // No focus, or focus on a group row, is an ordinary answer: it returns false and leaves both
    // the output text and the stored error alone.
    if (!record || record->IsGroup())
        return false;
    return GetRowDataXml(record, sItemDataXml);
}

bool PucListControl::GetFocusedDataItemKey(QString &sFocusedKeyValue, QString *sFocusedItemXml,
                                           QString *sFocusedParentKeyValue)
{
    sFocusedKeyValue.clear();
    if (sFocusedItemXml)
        sFocusedItemXml->clear();
    if (sFocusedParentKeyValue)
        sFocusedParentKeyValue->clear();
    const PucRecord *record = m_rcList->FocusedRecord();
    if (!record)
        return false;
    // Passed even if the caller does not want the row's XML, because GetRowDataXml derives the key
    // from the same items it writes out.
    QString xml;
    const bool read = GetRowDataXml(record, xml, &sFocusedKeyValue, sFocusedParentKeyValue);
    if (sFocusedItemXml)
        *sFocusedItemXml = xml;
    return read;
}

qint32 PucListControl::GetSelectedItemKeyList(QString &sKeyListXml)
{
    sKeyListXml.clear();
    return pelk::guard(m_cErr, -1, [&] {
        const qint32 keyItem = KeyItemIndexOrThrow();
        PcuGeneralItems items;
        for (const PucRecord *record : m_rcList->SelectedRecords()) {
            if (!record->IsGroup())
                items.Add(m_sKeyColumnTag, record->Value(keyItem));
        }
        // With no data row selected the text stays empty and the result is 0, so no row element
        // without entries is produced. Group rows in the selection are passed over.
        if (items.Count() > 0) {
            QString why;
            if (!items.Save(sKeyListXml, QStringLiteral("row"), QStringLiteral("col"), &why))
                fail(why);
        }
        return items.Count();
    });
}

PucRecord *PucListControl::GetReportRecordByKeyValue(const QString &sKeyValue)
{
    return FindRecordByKey(sKeyValue);
}

// ---- what later windows took from the grid -------------------------------------------------------------

void PucListControl::SetEmptyText(const QString &sText)
{
    m_rcList->SetEmptyText(sText);
}

void PucListControl::ShowFooter(bool bShow)
{
    m_footer->setVisible(bShow);
}

void PucListControl::SetFooterCaption(const QString &sCaption)
{
    m_footer->SetCaption(sCaption);
}

void PucListControl::SetFooterText(const QString &sFieldName, const QString &sText)
{
    // A field without a column is ignored, so footer texts can be set without knowing which
    // columns are defined.
    const qint32 item = GetReportControlColItemIndex(sFieldName);
    if (item >= 0)
        m_footer->SetText(item, sText);
}

bool PucListControl::SetColumnEditable(const QString &sFieldName, bool bEditable, qint32 nMaxLength)
{
    PucRecordModel *model = m_rcList->RecordModel();
    const qint32 item = model->FindColumn(sFieldName);
    if (item < 0)
        return false;
    PucColumn column = model->Column(item);
    column.editable = bEditable;
    // A negative length is stored as 0.
    column.editMaxLength = qMax(0, nMaxLength);
    model->UpdateColumn(item, column);
    return true;
}

bool PucListControl::SetColumnDisplayFormat(const QString &sFieldName, const QString &sFormat)
{
    PucRecordModel *model = m_rcList->RecordModel();
    const qint32 item = model->FindColumn(sFieldName);
    if (item < 0)
        return false;
    PucColumn column = model->Column(item);
    column.displayFormat = sFormat;
    model->UpdateColumn(item, column);
    return true;
}

bool PucListControl::SetItemColors(const QString &sKeyValue, const QString &sFieldName, const QColor &cTextColor,
                                   const QColor &cBackColor)
{
    return pelk::guard(m_cErr, false, [&] {
        PucRecord *record = FindRecordByKey(sKeyValue);
        if (!record)
            fail(QStringLiteral("Specified data row can't be found - ") + sKeyValue);
        const qint32 item = GetReportControlColItemIndex(sFieldName);
        if (item < 0)
            fail(QStringLiteral("Specified column - ") + sFieldName + QStringLiteral(" can't be found."));
        // The colours belong to this record's item, not to the column. A load makes new records,
        // so they have to be set again after it.
        record->SetTextColor(item, cTextColor);
        record->SetBackColor(item, cBackColor);
        m_rcList->Redraw();
        return true;
    });
}

// ---- events and menus ----------------------------------------------------------------------------------

void PucListControl::RaiseSelectionChanged()
{
    // This is not subject to the quiet counter: it emits even inside Quietly. That is why callers
    // use it after their quiet part, to tell listeners once.
    Q_EMIT SelectionChanged();
}

void PucListControl::Quietly(const std::function<void()> &body)
{
    // A counter and not a flag, so that quiet parts can be nested: the end of the inner one goes
    // from 2 to 1 and the outer one remains quiet. The catch restores the count when the body
    // throws; otherwise the view's selection changes would not be reported any more.
    ++m_quietSelection;
    try {
        body();
    } catch (...) {
        --m_quietSelection;
        throw;
    }
    --m_quietSelection;
}

std::function<void(PucRecord &)> PucListControl::RecordFinisher(LoadKind)
{
    // An empty function lets ReadRecords skip the call for each row. A derived list returns one to
    // complete the records of a load before they are placed.
    return {};
}

// Runs for records filled from items, that is when rows are added or updated. Loads do not come
// through here but use RecordFinisher, so a derived list that decorates its records needs both.
void PucListControl::AfterFillRecord(PucRecord &)
{
}

void PucListControl::AfterDataItemAdded(const QString &)
{
}

void PucListControl::OnRowRightClick(PucRecord *cRecord, qint32, const QPoint &)
{
    if (!cRecord)
        return;
    PcuGeneralItems items;
    // A group row has no data, so the signal is left out altogether, unlike on a double click,
    // where it is sent with an empty key.
    if (!GetRowItems(cRecord, items))
        return;
    Q_EMIT RowRClick(items.GetItemValueByName(m_sKeyColumnTag), QString(), QString());
}

void PucListControl::OnRowDoubleClick(PucRecord *cRecord, qint32 nItemIndex)
{
    if (!cRecord)
        return;
    QString key;
    QString xml;
    RowEventData(cRecord, key, xml);
    Q_EMIT RowDblClick(key, xml, GetItemFieldName(nItemIndex));
}

void PucListControl::RowEventData(const PucRecord *cRecord, QString &sKey, QString &sXml)
{
    // Both texts are emptied on failure, so a listener gets either a key with its row or nothing.
    // A double click on a group row thus arrives with empty key and XML.
    if (!GetRowDataXml(cRecord, sXml, &sKey)) {
        sXml.clear();
        sKey.clear();
    }
}

PucRecord *PucListControl::MakeRowCurrent(const PucRecord *cRecord)
{
    // Making a row current runs handlers, and one of them may reload the list and destroy the
    // record. The persistent index follows the model through such changes and turns invalid when
    // the row is gone. Callers must therefore go on with the returned pointer, which can be null,
    // and not with the one they passed in.
    const QPersistentModelIndex held(m_rcList->RecordModel()->IndexOf(cRecord));
    const QModelIndex index = m_rcList->ViewIndex(cRecord);
    QItemSelectionModel *selection = m_rcList->selectionModel();
    // If the row is already part of the selection, only the current index moves and a multiple
    // selection survives. Otherwise the row becomes the sole selected one.
    const QItemSelectionModel::SelectionFlags how = selection->isSelected(index)
        ? QItemSelectionModel::SelectionFlags(QItemSelectionModel::NoUpdate)
        : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selection->setCurrentIndex(index, how);
    return held.isValid() ? m_rcList->RecordModel()->RecordOf(held) : nullptr;
}

bool PucListControl::AcceptItemEdit(PucRecord &cRecord, qint32 nItemIndex, const QString &sNewValue)
{
    QString refusal;
    // The handler answers by writing into refusal, so it has to be connected directly; the answer
    // is read as soon as the emit returns. Any text refuses the edit, and with no handler the edit
    // is accepted. The text itself is not displayed here.
    Q_EMIT DataItemEditing(KeyOf(cRecord), GetItemFieldName(nItemIndex), sNewValue, refusal);
    return refusal.isEmpty();
}

void PucListControl::CustomizeItem(const PucRecord &, qint32, QStyleOptionViewItem &) const
{
}

bool PucListControl::OnGridMouseEvent(QMouseEvent *)
{
    return false;
}

void PucListControl::OnGridFocusIn()
{
}

void PucListControl::ApplySkinIcons(IPelkSkin *)
{
}

void PucListControl::PrepareColumnMenu(qint32)
{
}

bool PucListControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rcList->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // The hook's answer becomes the filter's: true withholds the event from the grid, the
            // default false lets it through.
            return OnGridMouseEvent(static_cast<QMouseEvent *>(event));
        default:
            break;
        }
    } else if (watched == m_rcList && event->type() == QEvent::FocusIn) {
        // The hook is only informed; the focus event continues to the view in any case.
        OnGridFocusIn();
    }
    return QWidget::eventFilter(watched, event);
}

void PucListControl::SetSkinGroup(const QString &sGroup)
{
    // Takes effect at the next ApplySkin; the colours in use are not changed here.
    m_skinGroup = sGroup;
}

void PucListControl::SetSortCaptions(const QString &sAscending, const QString &sDescending)
{
    m_mCSortAscending->setText(sAscending);
    m_mCSortDescending->setText(sDescending);
}

void PucListControl::SetChooserNeedsCaption(bool bNeedsCaption)
{
    m_chooserNeedsCaption = bNeedsCaption;
    BuildColumnMenu();
}

void PucListControl::SetConstraintSortField(const QString &sField)
{
    m_constraintSortField = sField;
}

QMenu *PucListControl::ColumnMenu() const
{
    return m_mColumnPopup;
}

QAction *PucListControl::PopupMenu(QMenu *menu, const QPoint &globalPos)
{
    // Blocks until the menu is closed, while events continue to be handled. The triggered handlers
    // of the chosen action have run by the time it returns.
    return menu->exec(globalPos);
}

void PucListControl::BuildColumnMenu()
{
    // The entries there are taken again rather than made anew (a list set up column by column builds
    // this menu at each step); each is left as a new one would be, the first keeping its check mark.
    m_mCCColumn.first()->setText(QString());
    const PucRecordModel *model = m_rcList->RecordModel();
    qint32 offered = 0;
    for (qint32 i = 0; i < model->ColumnCount(); ++i) {
        const PucColumn &column = model->Column(i);
        // A skipped column takes no entry, so an entry's place in the menu can differ from its
        // column's index. If the second of three columns is not selectable, the two entries carry
        // 0 and 2 as their data.
        if (!column.selectable || (m_chooserNeedsCaption && column.caption.isEmpty()))
            continue;
        QAction *item = nullptr;
        if (offered < m_mCCColumn.size()) {
            item = m_mCCColumn.at(offered);
            if (offered > 0)
                item->setChecked(false);
        } else {
            item = m_mCColumns->addAction(QString());
            item->setObjectName(QStringLiteral("mCCColumn"));
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, item] { ToggleChooserItem(item); });
            m_mCCColumn.append(item);
        }
        item->setText(column.caption);
        item->setVisible(true);
        item->setData(i);
        // A column that may not be removed is still listed, but greyed, so its check mark cannot
        // be changed by the user.
        item->setEnabled(column.removable);
        ++offered;
    }
    // Entries left over from a longer column list are deleted, which also takes them out of the
    // menu. One is kept even when no column is offered, as the next build starts with it; the
    // submenu is disabled then, so it cannot be chosen.
    while (m_mCCColumn.size() > std::max<qint32>(offered, 1))
        delete m_mCCColumn.takeLast();
    m_mCColumns->setEnabled(offered > 0);
}

void PucListControl::ToggleChooserItem(QAction *item)
{
    // An entry no column has taken over yet carries no data. toInt would make that 0 and so toggle
    // the first column.
    if (!item->data().isValid())
        return;
    const qint32 column = item->data().toInt();
    if (column < 0 || column >= m_rcList->RecordModel()->ColumnCount())
        return;
    // The action turned its check mark round already: the column follows it.
    m_rcList->SetColumnVisible(column, item->isChecked());
}

bool PucListControl::IsColumnVisible(qint32 nItemIndex) const
{
    return m_rcList->IsColumnVisible(nItemIndex);
}

void PucListControl::SortByColumn(qint32 nItemIndex, bool bAscending)
{
    m_rcList->SortByColumn(nItemIndex, bAscending);
}

void PucListControl::ShowColumnMenu(qint32 nItemIndex, const QPoint &globalPos)
{
    const PucRecordModel *model = m_rcList->RecordModel();
    if (nItemIndex < 0 || nItemIndex >= model->ColumnCount())
        return;
    // Reset before the menu opens, so that closing it without a choice, or using the chooser, ends
    // in the default branch and changes nothing.
    m_nColumnMenuCmd = 0;
    // This refers to the model's own column and is last used before PrepareColumnMenu. After the
    // menu has been open the columns may have changed, so go by the index from there on.
    const PucColumn &column = model->Column(nItemIndex);
    // Hiding also requires that the column is selectable: one that the chooser does not list could
    // not be brought back from there.
    m_mCHide->setEnabled(column.removable && column.selectable);
    // The check marks are brought up to date at each opening, which is why BuildColumnMenu need
    // not care whether they match the view.
    for (QAction *item : std::as_const(m_mCCColumn)) {
        if (item->data().isValid())
            item->setChecked(IsColumnVisible(item->data().toInt()));
    }
    m_mCSortAscending->setEnabled(column.sortable);
    m_mCSortDescending->setEnabled(column.sortable);
    // Called after the standard entries are set, so that a derived list has the last word on what
    // is enabled.
    PrepareColumnMenu(nItemIndex);
    PopupMenu(m_mColumnPopup, globalPos);
    switch (m_nColumnMenuCmd) {
    case 1:
        SortByColumn(nItemIndex, true);
        break;
    case 2:
        SortByColumn(nItemIndex, false);
        break;
    case 3:
        m_rcList->SetColumnVisible(nItemIndex, false);
        break;
    default:
        break;
    }
    m_nColumnMenuCmd = 0;
}
