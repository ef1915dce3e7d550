// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseTransPage.h"

#include "CaseTransTabRules.h"
#include "frmCHLCaseItem.h"

#include "HostThisUtils.h"

#include "PelkError.h"
#include "PdsLookupDataMgr.h"
#include "ThisUtils.h"

#include "PucDataList.h"
#include "PucDataReader.h"
#include "PucListView.h"
#include "PucMenuButton.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <algorithm>

namespace {

// A root without rows: LoadTab gives it to the lists to empty them.
const QString kEmptyData = QStringLiteral("<data/>");

// Gives the hidden pages of a tab strip the size of the page shown, so that every list on them has
// the shown page's size.
class PageSizeFollower : public QObject
{
public:
    // As a child of the tab widget the follower is deleted along with it, so m_tab needs no
    // ownership of its own.
    explicit PageSizeFollower(QTabWidget *tab)
        : QObject(tab)
        , m_tab(tab)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the current page's resize is acted on. The resizes that the loop below causes on
        // the other pages fail this test, so the filter doesn't set itself off again.
        if (event->type() == QEvent::Resize && watched == m_tab->currentWidget()) {
            // The geometry and not just the size is taken, so the hidden pages get the shown
            // page's position too.
            const QRect shown = m_tab->currentWidget()->geometry();
            for (int i = 0; i < m_tab->count(); ++i) {
                QWidget *page = m_tab->widget(i);
                if (page == watched)
                    continue;
                page->setGeometry(shown);
                // A page never shown has no active layout yet: its list is placed here.
                for (QWidget *list : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    list->setGeometry(QRect(QPoint(0, 0), shown.size()));
            }
        }
        // The event is only observed; the page still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    QTabWidget *m_tab;
};

// The menu is emptied first, so filling it again doesn't double the entries. The tag stored here
// is read back when an add entry is clicked and goes into the add command.
void fillMenu(PucMenuButton *cMenu, const std::vector<CaseTransTabRules::MenuEntry> &cEntries)
{
    cMenu->ClearItems();
    for (const CaseTransTabRules::MenuEntry &entry : cEntries) {
        if (PucMenuItem *item = cMenu->AddItem(entry.key, entry.caption, true, true))
            item->SetTag(entry.tag);
    }
}

// The guard of both menu handlers: an empty or unknown key, a separator and a disabled or hidden
// entry all give nullptr, so a click signal alone is not enough to run a command.
const PucMenuItem *enabledEntry(const PucMenuButton *cMenu, const QString &sKey)
{
    const PucMenuItem *entry = sKey.isEmpty() ? nullptr : cMenu->Item(sKey);
    return entry && entry->Enabled() && entry->Visible() && !entry->IsSeparator() ? entry : nullptr;
}

} // namespace

// Builds one tab page with one list per view. The index of a tab, its list in pdlTrans and its
// rows in m_rows are the same number throughout, so the views can't be reordered in one place
// alone.
CaseTransPage::CaseTransPage(QWidget *parent)
    : CaseListTabPage(5, new PucDataList, parent)
{
    tabTrans = new QTabWidget(this);
    tabTrans->setObjectName(QStringLiteral("tabTrans"));
    // The views' tabs run along the bottom edge.
    tabTrans->setTabPosition(QTabWidget::South);
    auto *follower = new PageSizeFollower(tabTrans);
    for (qint32 i = 0; i < CaseTransTabRules::kViewCount; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("picTrans%1").arg(i));
        auto *layout = new QVBoxLayout(page);
        // Without margins the list fills its page, which is the same place PageSizeFollower gives
        // to a list on a page not yet shown.
        layout->setContentsMargins(0, 0, 0, 0);
        // View 0 takes over the list already handed to the base class, so what the base does with
        // m_list acts on the first view. Only the other views get new lists.
        auto *list = i == 0 ? static_cast<PucDataList *>(m_list) : new PucDataList;
        list->setObjectName(QStringLiteral("pdlTrans%1").arg(i));
        list->SetBorderStyle(0);
        layout->addWidget(list);
        page->installEventFilter(follower);
        pdlTrans[size_t(i)] = list;
        tabTrans->addTab(page, CaseTransTabRules::ViewCaption(i));
    }
    tabTrans->setCurrentIndex(0);

    cmdAddTransPush = Button("cmdAddTransPush", QStringLiteral("添加项目"));
    cmdEditTrans = Button("cmdEditTrans", QStringLiteral("修改项目"));
    cmdDelTrans = Button("cmdDelTrans", QStringLiteral("删除项目"));
    cmdPrintTransPush = Button("cmdPrintTransPush", QStringLiteral("财务打印"));
    SetPageContent(tabTrans, {cmdAddTransPush, cmdEditTrans, cmdDelTrans, cmdPrintTransPush});
    cmdAddTrans = HiddenMenu("cmdAddTrans", cmdAddTransPush);
    cmdPrintTrans = HiddenMenu("cmdPrintTrans", cmdPrintTransPush);

    // Connected only now because adding the first tab already emits currentChanged, and
    // UpdateTransButtons would then touch buttons that don't exist yet.
    connect(tabTrans, &QTabWidget::currentChanged, this, [this] { UpdateTransButtons(); });
    for (qint32 i = 0; i < CaseTransTabRules::kViewCount; ++i) {
        PucDataList *list = pdlTrans[size_t(i)];
        connect(list, &PucDataList::SelectionChanged, this, [this] { UpdateTransButtons(); });
        // Each list refreshes its own view alone; the index is captured by value, as the loop
        // variable is gone when the signal comes.
        connect(list, &PucDataList::DataItemChanged, this, [this, i] {
            UpdateTransTotals(i);
            UpdateTransColors(i);
        });
        // The key only tells whether a row was hit. The edit itself takes the focused row of the
        // shown list and makes the same checks as the button.
        connect(list, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
            if (!sKey.isEmpty())
                cmdEditTrans_Click();
        });
    }
    connect(cmdAddTrans, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { cmdAddTrans_ItemClicked(sKey); });
    connect(cmdPrintTrans, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { cmdPrintTrans_ItemClicked(sKey); });
    connect(cmdEditTrans, &QPushButton::clicked, this, [this] { cmdEditTrans_Click(); });
    connect(cmdDelTrans, &QPushButton::clicked, this, [this] { cmdDelTrans_Click(); });
}

CaseTransPage::~CaseTransPage() = default;

// The base call comes first, since InitializeTransLists takes the window from m_window and not
// from cWindow. The buttons are updated last, when lists and menus are ready.
void CaseTransPage::InitializeTab(frmCHLCaseItem *cWindow)
{
    CaseListTabPage::InitializeTab(cWindow);
    InitializeTransLists();
    PdsLookupDataMgr *lookup = cWindow ? cWindow->LookupDataMgr() : nullptr;
    QString types;
    // Without the list the menu offers no types.
    if (!lookup || !lookup->GetLookupDataXml(QStringLiteral("s_s_trans_type"), types, QStringLiteral("_type_"), true, true))
        types.clear();
    fillMenu(cmdAddTrans, CaseTransTabRules::AddMenu(types));
    fillMenu(cmdPrintTrans, CaseTransTabRules::PrintMenu());
    UpdateTransButtons();
}

void CaseTransPage::InitializeTransLists()
{
    PdsLookupDataMgr *lookup = m_window ? m_window->LookupDataMgr() : nullptr;
    for (qint32 i = 0; i < CaseTransTabRules::kViewCount; ++i) {
        PucDataList *list = pdlTrans[size_t(i)];
        list->SetLookupDataMgr(lookup);
        // A tree view names "_pguid_" as the field that links a row to its parent; a flat view
        // passes an empty name.
        const bool tree = CaseTransTabRules::IsTreeView(i);
        if (!list->InitializeList(CaseTransTabRules::ColumnDefinition(i), QStringLiteral("_guid_"), {}, {},
                                  tree ? QStringLiteral("_pguid_") : QString()))
            list->RaiseLastError();
        // The tree views stripe their top-level rows of odd index; the side-by-side view paints its
        // two sides instead.
        PucListView *grid = list->DataListControl();
        list->SetUseOddRowColor(tree);
        grid->SetStripeChildRows(false);
        grid->SetStripeFromFirstRow(false);
        // An invalid colour is not passed on, so the grid then keeps the one it has.
        if (m_window && m_window->OddRowColor().isValid())
            grid->SetOddRowColor(m_window->OddRowColor());
        list->ShowFooter(true);
        if (i == 1 || i == 2)
            list->LoadColumnConstraints(QStringLiteral("trans_type"), QStringLiteral("s_s_trans_type"),
                                        QStringLiteral("_type_"), QStringLiteral("_name_"));
    }
}

// Without the view right sData is not read at all, and the rows kept from an earlier load are
// dropped together with what the lists show.
void CaseTransPage::LoadTab(const QString &sData)
{
    if (!ViewRight()) {
        // Nothing of the case's finance stays in view once the right is gone.
        for (qint32 i = 0; i < CaseTransTabRules::kViewCount; ++i) {
            PucDataList *list = pdlTrans[size_t(i)];
            list->SetEmptyText(CaseTransTabRules::kNotShared);
            // The rows are cleared before the list is loaded, so a change signal from the list
            // can't work out totals from the old ones.
            m_rows[size_t(i)] = {};
            if (!list->LoadWellFormatData(kEmptyData))
                list->RaiseLastError();
            // Totals is called with no rows just to learn which columns have a footer; its texts
            // are ignored and the footers blanked. This follows the load, so that totals written
            // by a change signal don't remain.
            for (const auto &[field, text] : CaseTransTabRules::Totals(i, PucDataRows{}))
                list->SetFooterText(field, QString());
        }
        return;
    }
    LoadViews(sData, pdlTrans, m_rows);
}

// Fills the lists and rows it is given and not the members directly. The array positions decide
// which view's rules apply, so both arrays must be in view order.
void CaseTransPage::LoadViews(const QString &sData, const std::array<PucDataList *, 4> &cLists,
                              std::array<PucDataRows, 4> &cRows)
{
    // The answer is read once, as a stream. The tab's own read answers every entry once in a block
    // "trans" that each view's rows are worked out of; an answer of one block per view ("trans1" to
    // "trans4") is shown as it stands. Each footer is worked out from the rows its view shows.
    QStringList fields = CaseTransTabRules::EntryFields();
    // The reader is told which fields to read: those the view rules need plus every field of the
    // lists. The test ignores letter case, so a field used by several lists is asked for once.
    for (PucDataList *list : cLists) {
        for (const QString &field : list->DataFields()) {
            if (!fields.contains(field, Qt::CaseInsensitive))
                fields.append(field);
        }
    }
    PucDataReader reader(fields);
    QHash<QString, PucDataRows> blocks;
    // Malformed data throws here, before any list or row set has been touched, so the views keep
    // what they showed.
    if (!reader.ReadBlocks(sData, blocks))
        throw pelk::Error(pelk::ErrorNumber::XmlDom, QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。"));
    const auto entries = blocks.constFind(PucDataReader::BlockKey(QStringLiteral("trans")));
    std::array<PucDataRows, CaseTransTabRules::kViewCount> views;
    if (entries != blocks.constEnd())
        views = CaseTransTabRules::ViewRows(*entries);
    for (qint32 i = 0; i < CaseTransTabRules::kViewCount; ++i) {
        PucDataRows &rows = cRows[size_t(i)];
        // The common block wins: if "trans" is present, blocks per view are not looked at.
        if (entries != blocks.constEnd()) {
            // Each view's rows are used exactly once, so they can be moved out. A view's own block
            // is copied instead, as it is reached through a const iterator.
            rows = std::move(views[size_t(i)]);
        } else {
            // The blocks count from 1 and the views from 0: view 0 reads "trans1" and view 3 reads
            // "trans4". A missing block is an error, unlike a block that is there but holds no
            // rows.
            const auto own = blocks.constFind(PucDataReader::BlockKey(QStringLiteral("trans%1").arg(i + 1)));
            if (own == blocks.constEnd())
                throw pelk::Error(-1, CaseTransTabRules::kMissingBlock);
            rows = *own;
        }
        // Done on the kept rows before they are loaded, so the list and the totals work from the
        // same amounts. Footers aren't set here: a change signal raised by the load finds the new
        // rows in place when they are the page's own.
        CaseTransTabRules::BlankUnusedAmounts(i, rows);
        PucDataList *list = cLists[size_t(i)];
        // Takes away the "not shared" text that an earlier load without the view right may have
        // left.
        list->SetEmptyText(QString());
        if (!list->LoadRows(rows))
            list->RaiseLastError();
    }
}

// The argument is ignored; the states come from the view right, read-only mode and the selection.
void CaseTransPage::UpdateTabButtons(bool)
{
    UpdateTransButtons();
}

// Refers to the view on the current tab only and is empty when that view has no focused row.
QString CaseTransPage::FocusedRowKey() const
{
    QString key;
    if (!ShownList()->GetFocusedDataItemKey(key))
        key.clear();
    return key;
}

// An entry can appear in more than one view, so it is selected in all of them and stays selected
// when the user changes tabs.
void CaseTransPage::SelectRow(const QString &sKey)
{
    for (PucDataList *list : pdlTrans)
        list->SelectDataItem(sKey);
}

// Returns the largest count of any view and not the sum, as the same entry may stand in several:
// counts of 1, 1, 0 and 1 give 1, not 3.
qint32 CaseTransPage::DeleteRow(const QString &sKey)
{
    qint32 most = 0;
    for (PucDataList *list : pdlTrans)
        most = std::max(most, list->DeleteDataItem(sKey, true));
    return most;
}

// The search stops at the first view that has the row; the text fetched on the way is not used.
bool CaseTransPage::HasRow(const QString &sKey)
{
    QString xml;
    return std::any_of(pdlTrans.begin(), pdlTrans.end(), [&](PucDataList *list) { return list->GetDataItem(sKey, xml); });
}

void CaseTransPage::ApplyTabSkin(IPelkSkin *cSkin)
{
    for (PucDataList *list : pdlTrans)
        list->ApplySkin(cSkin);
}

// The cell colours are worked out again even without a valid odd-row colour, because one of them
// is taken from the grid of view 1 and may have changed with the skin.
void CaseTransPage::FollowContainerColors()
{
    // The window has read its odd-row colour from the skin by now.
    if (m_window && m_window->OddRowColor().isValid()) {
        for (qint32 i = 0; i < 3; ++i)
            pdlTrans[size_t(i)]->DataListControl()->SetOddRowColor(m_window->OddRowColor());
    }
    for (qint32 i = 0; i < CaseTransTabRules::kViewCount; ++i)
        UpdateTransColors(i);
}

// Deliberately empty body: icons handed to the page are not passed on to the lists.
void CaseTransPage::SetListIcons(const QMap<qint32, QIcon> &, qint32) {}

QTabWidget *CaseTransPage::InnerTabStrip() const
{
    return tabTrans;
}

PucDataList *CaseTransPage::ShownList() const
{
    const int index = tabTrans->currentIndex();
    // A tab widget without a current page reports -1; this and an index past the views fall back
    // to view 0, so callers always get a list.
    return pdlTrans[size_t(index < 0 || index >= CaseTransTabRules::kViewCount ? 0 : index)];
}

// Each push button and its hidden menu get the same state. In read-only mode with the view right,
// adding, editing and deleting are off while printing stays on.
void CaseTransPage::UpdateTransButtons()
{
    const bool right = ViewRight();
    const bool enabled = right && !ReadOnly();
    cmdAddTransPush->setEnabled(enabled);
    cmdAddTrans->setEnabled(enabled);
    // The selection is that of the shown list, which is why a change of tab has to run this method
    // as well as a change of selection.
    const bool selected = ShownList()->IsItemSelected();
    cmdEditTrans->setEnabled(selected && enabled);
    cmdDelTrans->setEnabled(selected && enabled);
    // The reports show the case's finance: only to a user who may view it.
    cmdPrintTransPush->setEnabled(right);
    cmdPrintTrans->setEnabled(right);
}

// The sums come from m_rows and not from the list, so code that loads a list must store its rows
// there first.
void CaseTransPage::UpdateTransTotals(qint32 nView)
{
    if (nView < 0 || nView >= CaseTransTabRules::kViewCount)
        return;
    PucDataList *list = pdlTrans[size_t(nView)];
    for (const auto &[field, text] : CaseTransTabRules::Totals(nView, m_rows[size_t(nView)]))
        list->SetFooterText(field, text);
}

void CaseTransPage::UpdateTransColors(qint32 nView)
{
    if (nView < 0 || nView >= CaseTransTabRules::kViewCount)
        return;
    PucListView *grid = pdlTrans[size_t(nView)]->DataListControl();
    // The receivable side of the side-by-side view takes the receivables view's row colour.
    const QColor recvSide = pdlTrans[1]->DataListControl()->NormalRowColor();
    grid->RecordModel()->ForEachRecord([&](PucRecord &record) {
        // The colour depends on the view, on whether the row hangs below another and on the
        // column, so it is set cell by cell. One redraw after the loop shows them all.
        const bool child = record.Parent() != nullptr;
        for (qint32 item = 0; item < record.ItemCount(); ++item) {
            const CaseTransTabRules::CellColors colors = CaseTransTabRules::Colors(nView, child, item, recvSide);
            record.SetTextColor(item, colors.text);
            record.SetBackColor(item, colors.back);
        }
    });
    grid->Redraw();
}

// The entry is looked up again in the menu instead of trusting the key, as its tag is needed for
// the command too.
void CaseTransPage::cmdAddTrans_ItemClicked(const QString &sKey)
{
    const PucMenuItem *entry = enabledEntry(cmdAddTrans, sKey);
    if (!m_window || !entry || !Usable(cmdAddTransPush))
        return;
    // Adding has no key of its own: the edit right guards it.
    if (!m_window->CheckCaseAction(QStringLiteral("case.trans.edit"), true))
        return;
    Run(CaseTransTabRules::AddCommand(entry->Key(), entry->Tag(), m_window->CaseGUID()));
}

void CaseTransPage::cmdEditTrans_Click()
{
    // The double click on a row comes here without passing through the button, so the button's
    // state has to be tested here.
    if (!m_window || !Usable(cmdEditTrans))
        return;
    if (!m_window->CheckCaseAction(QStringLiteral("case.trans.edit"), true))
        return;
    QString key;
    // The right is checked before the row, so a user without it gets no message about a missing
    // entry.
    if (!ShownList()->GetFocusedDataItemKey(key) || key.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(CaseTransTabRules::kNoEntryToEdit);
        return;
    }
    Run(CaseTransTabRules::EditCommand(m_window->CaseGUID(), key));
}

void CaseTransPage::cmdDelTrans_Click()
{
    if (!m_window || !Usable(cmdDelTrans))
        return;
    if (!m_window->CheckCaseAction(QStringLiteral("case.trans.edit"), true))
        return;
    // The whole row is fetched and not just its key, since the question names the entry's type. A
    // failed read clears the text, which leaves the key empty and leads to the message below.
    QString row;
    if (!ShownList()->GetFocusedDataItem(row))
        row.clear();
    const QString key = CaseItemXml::RowValue(row, QStringLiteral("_guid_"));
    if (key.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(CaseTransTabRules::kNoEntryToDelete);
        return;
    }
    const QString question = CaseTransTabRules::DeleteQuestion(CaseItemXml::RowValue(row, QStringLiteral("trans_type")));
    // Any answer but yes ends here, before a command has been built.
    if (!::ThisUtils::ShowYesNoMsg(question, {}, true))
        return;
    Run(CaseTransTabRules::DeleteCommand(m_window->CaseGUID(), key));
}

// Unlike the other handlers this one doesn't check the edit right, as printing changes nothing;
// the print button follows the view right alone.
void CaseTransPage::cmdPrintTrans_ItemClicked(const QString &sKey)
{
    if (!m_window || !enabledEntry(cmdPrintTrans, sKey) || !Usable(cmdPrintTransPush))
        return;
    Run(CaseTransTabRules::PrintCommand(sKey, m_window->CaseGUID()));
}
