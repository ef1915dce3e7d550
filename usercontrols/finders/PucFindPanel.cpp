// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucFindPanel.h"

#include "IPelkSkin.h"
#include "PcuComboItemDelegate.h"
#include "PcuDataCtrlHelper.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PucSectionPanel.h"
#include "ThisUtils.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStylePainter>

#include <algorithm>

namespace {

// Buttons are 1200 × 345 twips at their design size (80 × 23 pixels); Find stands 4 pixels left of Cancel.
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 4;
// Room either side of a button's caption.
constexpr int kButtonPad = 8;

// A combo that shows its entries through PcuComboItemDelegate. The delegate draws just the
// drop-down list, so the closed combo is painted here with the text the delegate would show.
class FindCombo : public QComboBox
{
public:
    explicit FindCombo(QWidget *parent)
        : QComboBox(parent)
    {
        setItemDelegate(new PcuComboItemDelegate(this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Only the style option's copy is changed; the item keeps its own text.
        option.currentText = PcuComboItemDelegate::ShownText(option.currentText);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// Covers the main Enter key and the one on the number pad, which Qt reports as different keys.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// One registered input check. The focus pointer turns null by itself when its control is deleted,
// and ValidateInput tests it before use; bad answers true when the input fails.
struct PucFindPanel::Check
{
    QString message;
    QPointer<QWidget> focus;
    std::function<bool()> bad;
};

// Creates the empty section panel only. The control pointers stay nullptr until the derived
// constructor adds its sections, so methods that can run earlier test them first.
PucFindPanel::PucFindPanel(QWidget *parent)
    : QWidget(parent)
    , m_binder(std::make_unique<PcuDataCtrlHelper>())
    , m_err(std::make_unique<PcuErrObject>())
{
    m_tspFind = new PucSectionPanel(this);
    m_tspFind->setObjectName(QStringLiteral("tspFind"));
    // Compact spacing alike the kit's: content margins, room between sections, a section's inset.
    m_tspFind->SetPanelMargins(QMargins(6, 8, 6, 6));
    m_tspFind->SetSectionGap(8);
    m_tspFind->SetSectionMargins(QMargins(6, 4, 6, 6));
    m_tspFind->SetItemMargins(QMargins(0, 2, 0, 2));
    connect(m_tspFind, &PucSectionPanel::ContentHeightChanged, this, [this] { Q_EMIT ClientHeightChanged(); });
}

// Defined here because the header only declares the binder, the error object and Check, and
// destroying their owners needs the complete types.
PucFindPanel::~PucFindPanel() = default;

qint32 PucFindPanel::MinWidth() const
{
    // There are 1440 twips to the inch: at 96 dpi, 150 pixels give 150 * 1440 / 96 = 2250.
    // prvLayout converts the value back with the same dpi.
    return qRound(150 * 1440.0 / logicalDpiX());
}

qint32 PucFindPanel::MinHeight() const
{
    return qRound(60 * 1440.0 / logicalDpiY());
}

qint32 PucFindPanel::ClientHeight() const
{
    return m_tspFind->ClientHeight();
}

void PucFindPanel::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    if (!options.Parse(sOptionXml))
        return;
    ApplyOptions(options);
}

void PucFindPanel::SetShowCancelButton(bool bShow)
{
    // Kept even when the button section does not exist yet; prtAddButtonSection applies it later.
    m_showCancel = bShow;
    if (m_cmdCancel != nullptr) {
        m_cmdCancel->setVisible(bShow);
        prvPlaceButtons();
    }
}

bool PucFindPanel::ShowCancelButton() const
{
    return m_showCancel;
}

QString PucFindPanel::GetLastError() const
{
    return m_err->GetErrorMsg();
}

bool PucFindPanel::SetData(const QString &sDataXml)
{
    // The reset comes before parsing, so text that does not parse leaves a reset panel and not the
    // former condition.
    ResetCondition();
    PcuGeneralItems items;
    QString sParseErr;
    if (!items.Parse(sDataXml, false, {}, &sParseErr)) {
        prtRecordError(sParseErr);
        return false;
    }
    return LoadConditionItems(items);
}

bool PucFindPanel::GetData(QString &sDataXml)
{
    // Cleared first, so every false answer leaves the caller with an empty text; the result is
    // handed over only after Save has succeeded.
    sDataXml.clear();
    if (!ValidateInput())
        return false;
    PcuGeneralItems items;
    if (!BuildConditionItems(items))
        return false;
    QString sSaveErr;
    QString sXml;
    if (!items.Save(sXml, QStringLiteral("row"), QStringLiteral("col"), &sSaveErr)) {
        prtRecordError(sSaveErr);
        return false;
    }
    sDataXml = sXml;
    // An empty saved text also answers false, though no error is recorded for it here.
    return !sDataXml.isEmpty();
}

bool PucFindPanel::SetHistoryData(const QString &)
{
    return false;
}

void PucFindPanel::ApplySkin(IPelkSkin *cISkin)
{
    if (cISkin == nullptr)
        return;
    const QIcon find = cISkin->GetSmallIcon(QStringLiteral("btn.find.gif"), QStringLiteral("@pic"));
    // A skin without this picture leaves the present icon alone.
    if (!find.isNull() && m_cmdFind != nullptr)
        m_cmdFind->setIcon(find);
    const QIcon cancel = cISkin->GetSmallIcon(QStringLiteral("btn.cancel.gif"), QStringLiteral("@pic"));
    if (!cancel.isNull() && m_cmdCancel != nullptr)
        m_cmdCancel->setIcon(cancel);
    ApplyPanelSkin(cISkin);
    // An icon adds to the least width of the buttons, so they are placed again once the pictures
    // are set.
    prvPlaceButtons();
}

bool PucFindPanel::ValidateInput()
{
    for (const Check &check : m_checks) {
        // The loop ends at the first failure, so one message appears at a time and the order of
        // registration decides which.
        if (!check.bad())
            continue;
        prtRecordError(check.message);
        ThisUtils::ShowErrorMsg(check.message);
        if (check.focus && check.focus->isEnabled())
            check.focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

QString PucFindPanel::DecorateFindText(const QString &sText)
{
    // " abc " becomes "*abc*" and "?abc" becomes "?abc*". An empty text becomes a single "*",
    // because the star put in front also satisfies the test at the end.
    QString text = sText.trimmed();
    if (!text.startsWith(u'*') && !text.startsWith(u'?'))
        text.prepend(u'*');
    if (!text.endsWith(u'*') && !text.endsWith(u'?'))
        text.append(u'*');
    return text;
}

QString PucFindPanel::UndecorateFindText(const QString &sValue)
{
    QString text = sValue;
    // Two characters or fewer stay as they are, so "*" and "**" keep their stars. "*abc*" gives
    // "abc", while "?" is never removed. A star typed by the user is not told apart: "*abc" is
    // decorated to "*abc*" and comes back as "abc".
    if (text.size() <= 2)
        return text;
    if (text.startsWith(u'*'))
        text.remove(0, 1);
    if (text.endsWith(u'*'))
        text.chop(1);
    return text;
}

QString PucFindPanel::ConditionValue(const PcuGeneralItems &cItems, const QString &sName, bool *bFound)
{
    const auto item = cItems.GetItemByName(sName);
    // A missing item and an item with an empty value both return the empty text; only this flag
    // separates them.
    if (bFound != nullptr)
        *bFound = item != nullptr;
    return item ? item->Value() : QString();
}

PucSectionPanel *PucFindPanel::TaskPanel() const
{
    return m_tspFind;
}

QLineEdit *PucFindPanel::FindContentEdit() const
{
    return m_txtFindContent;
}

QComboBox *PucFindPanel::ContentFieldCombo() const
{
    return m_icContentField;
}

QPushButton *PucFindPanel::FindButton() const
{
    return m_cmdFind;
}

QPushButton *PucFindPanel::CancelButton() const
{
    return m_cmdCancel;
}

void PucFindPanel::prtAddFindSection(const QString &sCaption)
{
    PucPanelSection *section = m_tspFind->AddSection(FindSection, sCaption);
    section->SetCollapsible(false);
    m_picFindContent = new QWidget;
    m_picFindContent->setObjectName(QStringLiteral("picFindContent"));
    auto *layout = new QHBoxLayout(m_picFindContent);
    layout->setContentsMargins(0, 0, 0, 0);
    m_txtFindContent = new QLineEdit(m_picFindContent);
    m_txtFindContent->setObjectName(QStringLiteral("txtFindContent"));
    // The filter gives the edit its select-all on focus and its Enter key.
    m_txtFindContent->installEventFilter(this);
    layout->addWidget(m_txtFindContent);
    m_picFindContent->setFixedHeight(m_txtFindContent->sizeHint().height());
    // Item ids are the section id times 100 plus 1: 101 here, 901 for the button strip.
    section->AddWidgetItem(FindSection * 100 + 1, m_picFindContent);
}

void PucFindPanel::prtAddContentFieldSection(const QString &sCaption,
                                             const std::vector<std::pair<QString, QString>> &fields, bool bRaiseEvent)
{
    PucPanelSection *section = m_tspFind->AddSection(ContentFieldSection, sCaption);
    section->SetCollapsible(false);
    m_icContentField = prtNewCombo(QStringLiteral("icContentField"));
    prtFillCombo(m_icContentField, fields);
    m_icContentField->setFixedHeight(m_icContentField->sizeHint().height());
    section->AddWidgetItem(ContentFieldSection * 100 + 1, m_icContentField);
    // The flag governs only the user's choice; prtRestoreContentField raises the signal regardless
    // of it.
    if (bRaiseEvent) {
        connect(m_icContentField, &QComboBox::activated, this,
                [this] { Q_EMIT ContentFieldSelectionChanged(prtSelectedId(m_icContentField)); });
    }
}

QWidget *PucFindPanel::prtAddScopeSection(qint32 nSectionId, const QString &sCaption, bool bExpanded)
{
    PucPanelSection *section = m_tspFind->AddSection(nSectionId, sCaption);
    section->SetCollapsible(true);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("picScope%1").arg(nSectionId));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    // An empty scope box takes no height; each prtAddScopeRow call then sets it to what the grid
    // needs.
    box->setFixedHeight(0);
    section->AddWidgetItem(nSectionId * 100 + 1, box);
    section->SetExpanded(bExpanded);
    m_scopeBoxes.push_back(box);
    return box;
}

QLabel *PucFindPanel::prtAddScopeRow(QWidget *scopeBox, const QString &sLabel, QWidget *control)
{
    // The box has to come from prtAddScopeSection, whose layout is this grid; with another layout
    // the cast yields nullptr.
    auto *grid = qobject_cast<QGridLayout *>(scopeBox->layout());
    // An empty QGridLayout already reports one row, so the item count is tested too. The first
    // control goes to row 0; after it the row count is still 1 but the grid holds two items, and
    // the next goes to row 1.
    const int row = grid->rowCount() == 1 && grid->count() == 0 ? 0 : grid->rowCount();
    auto *label = new QLabel(sLabel, scopeBox);
    // Captions may carry names the firm keyed in: text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // A narrow panel squeezes the lists, never the captions.
    label->setMinimumWidth(label->sizeHint().width());
    grid->addWidget(label, row, 0);
    control->setParent(scopeBox);
    grid->addWidget(control, row, 1);
    prtUpdateHostedHeight(scopeBox);
    return label;
}

void PucFindPanel::prtAddButtonSection()
{
    PucPanelSection *section = m_tspFind->AddSection(ButtonSection, QString());
    section->SetCollapsible(false);
    section->SetCaptionVisible(false);
    m_picButton = new QWidget;
    m_picButton->setObjectName(QStringLiteral("picButton"));
    m_cmdFind = new QPushButton(QStringLiteral("查找"), m_picButton);
    m_cmdFind->setObjectName(QStringLiteral("cmdFind"));
    m_cmdCancel = new QPushButton(QStringLiteral("取消"), m_picButton);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Applies a SetShowCancelButton call made before the button existed.
    m_cmdCancel->setVisible(m_showCancel);
    // The strip has no layout, so its resize events are watched to place the buttons again.
    m_picButton->installEventFilter(this);
    // Enter in the find text clicks this button, so both ways pass the same checks before the
    // signal goes out.
    connect(m_cmdFind, &QPushButton::clicked, this, [this] {
        if (ValidateInput())
            Q_EMIT FindButtonClicked();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Q_EMIT CancelButtonClicked(); });
    // Gives the strip its fixed height before the section takes it in.
    prvPlaceButtons();
    section->AddWidgetItem(ButtonSection * 100 + 1, m_picButton);
    prvLayout();
}

QComboBox *PucFindPanel::prtNewCombo(const QString &sObjectName, bool bEnterMovesOn)
{
    auto *combo = new FindCombo(this);
    combo->setObjectName(sObjectName);
    combo->setMinimumContentsLength(2);
    // Beside a caption in a narrow panel the list gives way, not the caption.
    combo->setMinimumWidth(30);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (bEnterMovesOn)
        combo->installEventFilter(this);
    return combo;
}

void PucFindPanel::prtUpdateHostedHeight(QWidget *hosted)
{
    if (hosted->layout() != nullptr)
        hosted->setFixedHeight(hosted->layout()->sizeHint().height());
    // The sections have to be arranged again, since a new height here shifts those below.
    m_tspFind->Reposition();
}

void PucFindPanel::prtAddCheck(const QString &sMessage, QWidget *focus, std::function<bool()> bad)
{
    m_checks.push_back(Check{sMessage, focus, std::move(bad)});
}

void PucFindPanel::prtAddFindTextCheck(const QString &sMessage)
{
    // The edit's pointer is copied as the focus target at this moment, so prtAddFindSection has to
    // run before this call.
    prtAddCheck(sMessage, m_txtFindContent, [this] { return m_txtFindContent->text().trimmed().isEmpty(); });
}

void PucFindPanel::prtAddSelectionCheck(QComboBox *combo, const QString &sMessage)
{
    // The check holds a plain pointer to the combo, which therefore has to live as long as
    // ValidateInput can run.
    prtAddCheck(sMessage, combo, [combo] { return combo->currentIndex() < 0; });
}

PcuDataCtrlHelper &PucFindPanel::prtBinder() const
{
    return *m_binder;
}

PdsLookupDataMgr *PucFindPanel::prtLookupDataMgr() const
{
    return m_lookupMgr;
}

void PucFindPanel::prtSetLookupDataMgr(PdsLookupDataMgr *cMgr)
{
    // Stored before the hook runs, because prtLoadLookupCombo reads the manager from this member.
    m_lookupMgr = cMgr;
    LoadSelectionLists();
}

bool PucFindPanel::prtLoadLookupCombo(QComboBox *combo, const QString &sListId, const QString &sSortCol,
                                      const QString &sKeyField, const QString &sTextField, const QString &sTextField2,
                                      const QString &sTagField, const QString &sAllId, const QString &sAllText,
                                      const QString &sParentField)
{
    combo->clear();
    bool bRead = false;
    QString sXml;
    // Each step runs only if the one before succeeded; without a manager or a readable text the
    // combo stays empty up to the insertion below.
    if (m_lookupMgr != nullptr && m_lookupMgr->GetLookupDataXml(sListId, sXml, sSortCol) && m_binder->LoadXml(sXml)) {
        bRead = sParentField.isEmpty()
                    ? m_binder->ImageCombo_LoadData(combo, sKeyField, sTextField, sTextField2, sTagField)
                    : m_binder->ImageCombo_LoadHierData(combo, sKeyField, sParentField, sTextField, sTextField2,
                                                       sTagField);
        // Entries left over from a load that failed midway are dropped, so the list is never half
        // filled.
        if (!bRead)
            combo->clear();
    }
    prtInsertFirst(combo, sAllId, sAllText);
    return bRead;
}

void PucFindPanel::prtFillCombo(QComboBox *combo, const std::vector<std::pair<QString, QString>> &entries)
{
    // Refilling is silent: clearing and adding would otherwise raise index changes for entries
    // nobody picked.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const auto &[sId, sText] : entries) {
        combo->addItem(sText);
        combo->setItemData(combo->count() - 1, PcuDataCtrlHelper::GenerateKeyFromIDString(sId),
                           PcuDataCtrlHelper::KeyRole);
    }
    // Qt selects the first item added to an empty combo, so the selection is taken away at the
    // end.
    combo->setCurrentIndex(-1);
}

void PucFindPanel::prtInsertFirst(QComboBox *combo, const QString &sId, const QString &sText)
{
    const QSignalBlocker quiet(combo);
    // Read before the insertion, which shifts the entries: index 2 becomes 3, and -1 stays -1. A
    // caller that wants the new entry selected sets index 0 itself.
    const int current = combo->currentIndex();
    combo->insertItem(0, sText);
    combo->setItemData(0, PcuDataCtrlHelper::GenerateKeyFromIDString(sId), PcuDataCtrlHelper::KeyRole);
    // Inserting in front of an empty combo selects nothing by itself; keep the old choice otherwise.
    combo->setCurrentIndex(current < 0 ? -1 : current + 1);
}

QString PucFindPanel::prtSelectedId(QComboBox *combo) const
{
    QString sId;
    // A null combo, as for a section that was not built, or one without a selection gives the
    // empty id.
    if (combo == nullptr || combo->currentIndex() < 0)
        return sId;
    m_binder->ImageCombo_GetSelectedItemIDString(combo, sId);
    return sId;
}

bool PucFindPanel::prtSelectId(QComboBox *combo, const QString &sId)
{
    return m_binder->ImageCombo_SelectItemByIDString(combo, sId);
}

void PucFindPanel::prtRestoreContentField(const QString &sField)
{
    if (m_icContentField == nullptr)
        return;
    prtSelectId(m_icContentField, sField);
    // Raised by hand, since selecting in code does not trigger activated. It carries the id
    // actually selected, which is empty when the condition's field is not in the list.
    Q_EMIT ContentFieldSelectionChanged(prtSelectedId(m_icContentField));
}

void PucFindPanel::prtRecordError(const QString &sMessage)
{
    m_err->SetError2(-1, sMessage);
}

void PucFindPanel::LoadSelectionLists()
{
}

void PucFindPanel::ApplyOptions(const PcuGeneralItems &)
{
}

void PucFindPanel::ApplyPanelSkin(IPelkSkin *)
{
}

void PucFindPanel::LayoutPanel()
{
}

void PucFindPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    prvLayout();
}

bool PucFindPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picButton && event->type() == QEvent::Resize) {
        prvPlaceButtons();
        // Answering false lets the strip handle its own resize as well.
        return false;
    }
    if (watched == m_txtFindContent) {
        if (event->type() == QEvent::FocusIn) {
            // After the click's own cursor placement, so the whole text stays selected.
            QMetaObject::invokeMethod(m_txtFindContent, &QLineEdit::selectAll, Qt::QueuedConnection);
            // Selects at once too, so the text is already marked before the queued call is
            // delivered.
            m_txtFindContent->selectAll();
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // The text test also accepts a key that produces a line feed without being an Enter
            // key.
            if (isEnter(key) || key->text() == QStringLiteral("\n")) {
                if (m_cmdFind != nullptr)
                    m_cmdFind->click();
                // The key is used up here even when there is no Find button, so the edit does not
                // act on it as well.
                return true;
            }
        }
        return false;
    }
    // Only combos created with bEnterMovesOn have this filter installed; their other keys pass
    // through unchanged.
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox *>(watched) != nullptr) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key)) {
            auto *combo = static_cast<QComboBox *>(watched);
            // The tab order runs through the panel's own children.
            QWidget *next = combo->nextInFocusChain();
            // Passes over widgets that are hidden, disabled or not reachable by Tab. The chain is
            // a ring, so coming back to the combo ends the search when nothing else can take the
            // focus.
            while (next != nullptr && next != combo
                   && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled()))
                next = next->nextInFocusChain();
            if (next != nullptr && next != combo)
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PucFindPanel::prvPlaceButtons()
{
    if (m_picButton == nullptr)
        return;
    // The design width, narrowed in a narrow strip down to what the captions need.
    const int full = std::max(kButtonWidth, std::max(m_cmdFind->sizeHint().width(), m_cmdCancel->sizeHint().width()));
    // The narrowest button still holds the longer caption, the icon if Find has one, and 8 pixels
    // on either side.
    const int least = std::max(m_cmdFind->fontMetrics().horizontalAdvance(m_cmdFind->text()),
                               m_cmdCancel->fontMetrics().horizontalAdvance(m_cmdCancel->text()))
                      + m_cmdFind->iconSize().width() * (m_cmdFind->icon().isNull() ? 0 : 1) + 2 * kButtonPad;
    // With Cancel shown, a strip of 150 pixels leaves (150 - 4) / 2 = 73 for each button; without
    // it Find may use the whole strip.
    const int room = m_showCancel ? (m_picButton->width() - kButtonGap) / 2 : m_picButton->width();
    // The captions win over the room, and the room wins over the full width. If full is 80 and
    // least is 60, a room of 73 gives 73 and a room of 98 gives 80.
    const int width = std::max(least, std::min(full, room));
    const int height = std::max(kButtonHeight, m_cmdFind->sizeHint().height());
    // A changed height sends the strip's resize event back into this method through the filter.
    // The second pass finds the same height, so it ends there.
    m_picButton->setFixedHeight(height);
    // Cancel is placed even while hidden, because Find takes its position from it. At a strip of
    // 200 and a width of 80, Cancel stands at 120 and Find at 120 - 80 - 4 = 36, or at 120 when
    // Cancel is hidden.
    m_cmdCancel->setGeometry(m_picButton->width() - width, 0, width, height);
    const int findLeft = m_showCancel ? m_cmdCancel->x() - width - kButtonGap : m_cmdCancel->x();
    m_cmdFind->setGeometry(findLeft, 0, width, height);
}

void PucFindPanel::prvLayout()
{
    // Turns the minimum back into pixels: 2250 * 96 / 1440 = 150. A smaller widget shows just part
    // of the section panel, which keeps its minimum size.
    const int nWidth = std::max(width(), qRound(MinWidth() * logicalDpiX() / 1440.0));
    const int nHeight = std::max(height(), qRound(MinHeight() * logicalDpiY() / 1440.0));
    m_tspFind->setGeometry(0, 0, nWidth, nHeight);
    m_tspFind->Reposition();
    // Runs last, so a derived panel places its own parts against the final geometry. The first
    // call comes from prtAddButtonSection, while the derived constructor is still running.
    LayoutPanel();
}
