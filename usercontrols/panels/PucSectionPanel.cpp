// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucSectionPanel.h"

#include "PelkPlainText.h"

#include <QtGui/QBitmap>
#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QToolTip>

#include <algorithm>

namespace {

// Between a picture and its caption, and a caption's inset where no picture stands before it.
constexpr qint32 kGap = 4;
// Above and below a caption bar's text, together.
constexpr qint32 kCaptionPad = 8;
// Above and below a link's or text's caption, together.
constexpr qint32 kItemPad = 4;
// The expand mark at the right of a collapsible caption bar.
constexpr qint32 kMarkWidth = 16;
// One slot for each value from 0 to 4 of PictureState; the arrays in Pictures have this length, so
// a number that passes ValidState can index them directly.
constexpr qint32 kStateCount = 5;

// Takes the font by value, so the caller's font stays as it is. Layout and painting both go
// through here, which keeps the measured caption bar height in step with the text drawn in it.
QFont BoldFont(QFont font)
{
    font.setBold(true);
    return font;
}

// A skin's tiles (150 × 50 for a 160-pixel side bar) are backgrounds; icons stand beside the caption.
bool IsTile(const QSize &szPicture, qint32 nRoom)
{
    // With 160 pixels of room a 150-pixel picture is a tile (300 >= 160) and a 16-pixel one is not
    // (32 < 160). The answer depends on the current width: the same 16-pixel picture becomes a
    // tile once the room shrinks to 32 or less.
    return szPicture.width() > 0 && szPicture.width() * 2 >= nRoom;
}

bool ValidState(qint32 nState)
{
    // PictureState has no member with the value 1, so slot 1 stays unused and is refused along
    // with numbers out of range.
    return nState >= 0 && nState < kStateCount && nState != 1;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// PucPanelItem

PucPanelItem::PucPanelItem(PucPanelSection *section, Kind eKind, qint32 nId)
    : m_section(section)
    , m_kind(eKind)
    , m_id(nId)
{
}

// Runs while the section and the panel still exist, since it reaches the panel through m_section.
// The hosted widget is hidden but not deleted, and it remains a child of the panel.
PucPanelItem::~PucPanelItem()
{
    PucSectionPanel *panel = m_section->m_panel;
    // The panel may hold this entry's address as hot or pressed; it must let go before the memory
    // can be reused for another entry.
    panel->prvForget(this);
    // The QPointer is null for links and texts, and also when the widget was deleted before its
    // entry. The filter comes off before the hide, so that the panel stops watching a widget it no
    // longer lays out.
    if (m_widget) {
        m_widget->removeEventFilter(panel);
        m_widget->hide();
    }
}

qint32 PucPanelItem::Id() const
{
    return m_id;
}

PucPanelItem::Kind PucPanelItem::ItemKind() const
{
    return m_kind;
}

PucPanelSection *PucPanelItem::Section() const
{
    return m_section;
}

// Searches by address, so the result follows moves and removals without a stored position. 0 means
// the entry is not in the list, which cannot clash with a position because those start at 1.
qint32 PucPanelItem::Index() const
{
    const auto &items = m_section->m_items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].get() == this)
            return static_cast<qint32>(i) + 1;
    }
    return 0;
}

QString PucPanelItem::Caption() const
{
    return m_caption;
}

void PucPanelItem::SetCaption(const QString &sCaption)
{
    m_caption = sCaption;
    // A full layout and not just a repaint, because a text entry wraps and a new caption can
    // change its height and move what lies below.
    m_section->m_panel->prvChanged();
}

QString PucPanelItem::ToolTip() const
{
    return m_toolTip;
}

// No layout or repaint follows: the text is read when a tooltip event arrives.
void PucPanelItem::SetToolTip(const QString &sToolTip)
{
    m_toolTip = sToolTip;
}

QString PucPanelItem::Tag() const
{
    return m_tag;
}

void PucPanelItem::SetTag(const QString &sTag)
{
    m_tag = sTag;
}

qint32 PucPanelItem::PictureId() const
{
    return m_pictureId;
}

void PucPanelItem::SetPictureId(qint32 nPictureId)
{
    m_pictureId = nPictureId;
    m_section->m_panel->prvChanged();
}

QIcon PucPanelItem::Icon() const
{
    return m_icon;
}

void PucPanelItem::SetIcon(const QIcon &icon)
{
    m_icon = icon;
    // A first icon can make the entry taller, since prvItemHeight then allows for the picture
    // size; the layout also asks for the repaint.
    m_section->m_panel->prvChanged();
}

bool PucPanelItem::Visible() const
{
    return m_visible;
}

void PucPanelItem::SetVisible(bool bVisible)
{
    if (m_visible == bVisible)
        return;
    m_visible = bVisible;
    m_section->m_panel->prvChanged();
}

QWidget *PucPanelItem::Widget() const
{
    return m_widget.data();
}

QRect PucPanelItem::Rect() const
{
    return m_rect;
}

QColor PucPanelItem::BackColor() const
{
    return m_section->m_panel->BackColor().isValid() ? m_section->m_panel->BackColor()
                                                      : m_section->m_panel->palette().color(QPalette::Window);
}

// ---------------------------------------------------------------------------------------------------------
// PucPanelSection

PucPanelSection::PucPanelSection(PucSectionPanel *panel, qint32 nId, const QString &sCaption)
    : m_panel(panel)
    , m_id(nId)
    , m_caption(sCaption)
{
}

// The entries go first, while m_panel can still be reached through this section; their destructors
// need it to drop the hot and pressed marks and to release hosted widgets.
PucPanelSection::~PucPanelSection()
{
    m_items.clear();
    m_panel->prvForget(this);
}

qint32 PucPanelSection::Id() const
{
    return m_id;
}

PucSectionPanel *PucPanelSection::Panel() const
{
    return m_panel;
}

qint32 PucPanelSection::Index() const
{
    const auto &sections = m_panel->m_sections;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].get() == this)
            return static_cast<qint32>(i) + 1;
    }
    return 0;
}

QString PucPanelSection::Caption() const
{
    return m_caption;
}

void PucPanelSection::SetCaption(const QString &sCaption)
{
    m_caption = sCaption;
    m_panel->prvChanged();
}

QString PucPanelSection::ToolTip() const
{
    return m_toolTip;
}

void PucPanelSection::SetToolTip(const QString &sToolTip)
{
    m_toolTip = sToolTip;
}

qint32 PucPanelSection::PictureId() const
{
    return m_pictureId;
}

void PucPanelSection::SetPictureId(qint32 nPictureId)
{
    m_pictureId = nPictureId;
    m_panel->prvChanged();
}

QIcon PucPanelSection::Icon() const
{
    return m_icon;
}

void PucPanelSection::SetIcon(const QIcon &icon)
{
    m_icon = icon;
    m_panel->prvChanged();
}

bool PucPanelSection::Expanded() const
{
    return m_expanded;
}

// Does nothing when the state stays the same, so SectionExpandChanged comes for real changes and
// handlers that set the same state again do not loop.
void PucPanelSection::SetExpanded(bool bExpanded)
{
    if (m_expanded == bExpanded)
        return;
    m_expanded = bExpanded;
    // The layout can raise ContentHeightChanged, and a handler may remove this section. Panel and
    // id are copied beforehand so that the second signal does not read members of a deleted
    // object.
    PucSectionPanel *panel = m_panel;
    const qint32 nId = m_id;
    panel->prvChanged();
    Q_EMIT panel->SectionExpandChanged(nId, bExpanded);
}

bool PucPanelSection::Visible() const
{
    return m_visible;
}

void PucPanelSection::SetVisible(bool bVisible)
{
    if (m_visible == bVisible)
        return;
    m_visible = bVisible;
    m_panel->prvChanged();
}

bool PucPanelSection::Collapsible() const
{
    return m_collapsible;
}

void PucPanelSection::SetCollapsible(bool bCollapsible)
{
    m_collapsible = bCollapsible;
    // A bar that is hot or pressed may have just stopped being a click target, so both marks and
    // the hand cursor are dropped. If it can still be clicked, the next mouse move makes it hot
    // again. Heights do not depend on this flag, so a repaint is enough.
    m_panel->prvForget(this);
    m_panel->update();
}

bool PucPanelSection::CaptionVisible() const
{
    return m_captionVisible;
}

void PucPanelSection::SetCaptionVisible(bool bShown)
{
    if (m_captionVisible == bShown)
        return;
    m_captionVisible = bShown;
    m_panel->prvChanged();
}

PucPanelItem *PucPanelSection::AddLinkItem(qint32 nId, const QString &sCaption, qint32 nPictureId)
{
    auto item = std::unique_ptr<PucPanelItem>(new PucPanelItem(this, PucPanelItem::Kind::Link, nId));
    item->m_caption = sCaption;
    item->m_pictureId = nPictureId;
    // The list holds pointers, so an entry's address stays the same when the vector grows or is
    // reordered; callers and the panel's hot and pressed marks rely on that.
    m_items.push_back(std::move(item));
    m_panel->prvChanged();
    return m_items.back().get();
}

PucPanelItem *PucPanelSection::AddTextItem(qint32 nId, const QString &sCaption)
{
    auto item = std::unique_ptr<PucPanelItem>(new PucPanelItem(this, PucPanelItem::Kind::Text, nId));
    item->m_caption = sCaption;
    m_items.push_back(std::move(item));
    m_panel->prvChanged();
    return m_items.back().get();
}

// The entry takes its height from the widget's present height and imposes the width. The widget
// must have its parent set before the layout runs, because the layout places it in panel
// coordinates.
PucPanelItem *PucPanelSection::AddWidgetItem(qint32 nId, QWidget *widget)
{
    if (!widget)
        return nullptr;
    auto item = std::unique_ptr<PucPanelItem>(new PucPanelItem(this, PucPanelItem::Kind::Widget, nId));
    // Qt hides a widget when its parent is set; the layout at the end shows it again if section
    // and entry are visible and the section is expanded. A widget hosted here before is still a
    // child and skips this step.
    if (widget->parentWidget() != m_panel)
        widget->setParent(m_panel);
    item->m_widget = widget;
    // A hosted widget that changes its own height moves everything below it.
    widget->installEventFilter(m_panel);
    m_items.push_back(std::move(item));
    m_panel->prvChanged();
    return m_items.back().get();
}

qint32 PucPanelSection::ItemCount() const
{
    return static_cast<qint32>(m_items.size());
}

PucPanelItem *PucPanelSection::Item(qint32 nIndex) const
{
    if (nIndex < 1 || nIndex > ItemCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(nIndex - 1)].get();
}

// Ids may repeat within a section, and the search runs in display order, so the entry nearest the
// top wins.
PucPanelItem *PucPanelSection::FindItem(qint32 nId) const
{
    for (const auto &item : m_items) {
        if (item->m_id == nId)
            return item.get();
    }
    return nullptr;
}

bool PucPanelSection::MoveItem(qint32 nFrom, qint32 nTo)
{
    if (nFrom < 1 || nFrom > ItemCount() || nTo < 1 || nTo > ItemCount())
        return false;
    auto item = std::move(m_items[static_cast<std::size_t>(nFrom - 1)]);
    m_items.erase(m_items.begin() + (nFrom - 1));
    // nTo counts in the finished order, so it needs no correction after the erase. Moving 2 to 4
    // in A B C D E leaves A C D E, and inserting at index 3 gives A C D B E, with B in fourth
    // place. With nTo equal to the count, the insert lands at the end.
    m_items.insert(m_items.begin() + (nTo - 1), std::move(item));
    m_panel->prvChanged();
    return true;
}

bool PucPanelSection::RemoveItem(qint32 nIndex)
{
    if (nIndex < 1 || nIndex > ItemCount())
        return false;
    // Erasing destroys the entry, which hides its widget and clears the panel's marks; the layout
    // after it then sees the shortened list.
    m_items.erase(m_items.begin() + (nIndex - 1));
    m_panel->prvChanged();
    return true;
}

void PucPanelSection::ClearItems()
{
    m_items.clear();
    m_panel->prvChanged();
}

QRect PucPanelSection::CaptionRect() const
{
    return m_captionRect;
}

// ---------------------------------------------------------------------------------------------------------
// PucSectionPanel

PucSectionPanel::PucSectionPanel(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and the hover state in
    // mouseMoveEvent would not follow the mouse.
    setMouseTracking(true);
    setAutoFillBackground(false);
}

PucSectionPanel::~PucSectionPanel()
{
    // The entries hide their widgets and forget themselves while the panel is still whole.
    m_sections.clear();
}

// Section ids are unique in a panel, unlike entry ids, because this check turns down a second one.
// The answered pointer stays good while other sections come and go, as the vector stores pointers.
PucPanelSection *PucSectionPanel::AddSection(qint32 nId, const QString &sCaption)
{
    if (FindSection(nId))
        return nullptr;
    m_sections.push_back(std::unique_ptr<PucPanelSection>(new PucPanelSection(this, nId, sCaption)));
    prvChanged();
    return m_sections.back().get();
}

qint32 PucSectionPanel::SectionCount() const
{
    return static_cast<qint32>(m_sections.size());
}

PucPanelSection *PucSectionPanel::Section(qint32 nIndex) const
{
    if (nIndex < 1 || nIndex > SectionCount())
        return nullptr;
    return m_sections[static_cast<std::size_t>(nIndex - 1)].get();
}

PucPanelSection *PucSectionPanel::FindSection(qint32 nId) const
{
    for (const auto &section : m_sections) {
        if (section->m_id == nId)
            return section.get();
    }
    return nullptr;
}

PucPanelItem *PucSectionPanel::FindItem(qint32 nId) const
{
    for (const auto &section : m_sections) {
        if (PucPanelItem *item = section->FindItem(nId))
            return item;
    }
    return nullptr;
}

bool PucSectionPanel::RemoveSection(qint32 nIndex)
{
    if (nIndex < 1 || nIndex > SectionCount())
        return false;
    // The scroll offset is left as it is; the layout clamps it to the shorter content.
    m_sections.erase(m_sections.begin() + (nIndex - 1));
    prvChanged();
    return true;
}

void PucSectionPanel::ClearSections()
{
    m_sections.clear();
    m_scroll = 0;
    prvChanged();
}

// A null pixmap takes the state away, whether it held a picture or a source still waiting.
// Otherwise the picture replaces both. An invalid state number is ignored without a layout.
void PucSectionPanel::SetPicture(qint32 nId, PictureState eState, const QPixmap &picture)
{
    const qint32 nState = static_cast<qint32>(eState);
    if (!ValidState(nState))
        return;
    if (picture.isNull()) {
        auto found = m_pictures.find(nId);
        if (found == m_pictures.end())
            return;
        found->second.states[nState] = QPixmap();
        found->second.sources[nState] = nullptr;
        const Pictures &pictures = found->second;
        // The whole record goes once no state has a picture or a waiting source, so an id without
        // pictures does not linger in the map.
        const bool empty = std::all_of(std::begin(pictures.states), std::end(pictures.states),
                                       [](const QPixmap &pic) { return pic.isNull(); })
            && std::none_of(std::begin(pictures.sources), std::end(pictures.sources),
                            [](const std::function<QPixmap()> &source) { return bool(source); });
        if (empty)
            m_pictures.erase(found);
    } else {
        // The mask goes onto a copy at the time of storing. A later SetMaskColor therefore leaves
        // this picture alone, and the caller's pixmap keeps its pixels.
        QPixmap stored = picture;
        if (m_maskColor.isValid())
            stored.setMask(stored.createMaskFromColor(m_maskColor, Qt::MaskInColor));
        Pictures &pictures = m_pictures[nId];
        pictures.states[nState] = stored;
        // A source set earlier for this state must go, or prvResolved would run it on the next
        // read and overwrite the picture just stored.
        pictures.sources[nState] = nullptr;
    }
    prvChanged();
}

// Stores the function without calling it; prvResolved does that on the first read. An empty
// function is treated like a null picture and removes the state.
void PucSectionPanel::SetPictureSource(qint32 nId, PictureState eState, std::function<QPixmap()> fnLoad)
{
    const qint32 nState = static_cast<qint32>(eState);
    if (!ValidState(nState))
        return;
    if (!fnLoad) {
        SetPicture(nId, eState, QPixmap());
        return;
    }
    Pictures &pictures = m_pictures[nId];
    // An older picture in this state is dropped at once, so until the source has run the slot
    // holds a source and no pixmap.
    pictures.states[nState] = QPixmap();
    pictures.sources[nState] = std::move(fnLoad);
    // The mask colour in force now applies, as to a picture stored now.
    pictures.sourceMask[nState] = m_maskColor;
    prvChanged();
}

// Turns a waiting source into a stored picture and answers a reference into the record, which is
// good while the record stays in the map and the slot is not replaced. It works on a const record
// because the slots are mutable; that lets painting and Picture load on demand.
const QPixmap &PucSectionPanel::prvResolved(const Pictures &pictures, qint32 nState)
{
    if (pictures.sources[nState]) {
        QPixmap picture = pictures.sources[nState]();
        // The source is dropped even if it gave a null pixmap, so a load that fails is not tried
        // again at every paint.
        pictures.sources[nState] = nullptr;
        if (!picture.isNull() && pictures.sourceMask[nState].isValid())
            picture.setMask(picture.createMaskFromColor(pictures.sourceMask[nState], Qt::MaskInColor));
        pictures.states[nState] = picture;
    }
    return pictures.states[nState];
}

// Answers exactly the state asked for, null when it has none. The fallback to the normal picture
// belongs to prvStatePicture, which serves the drawing. Asking here runs a waiting source.
QPixmap PucSectionPanel::Picture(qint32 nId, PictureState eState) const
{
    const qint32 nState = static_cast<qint32>(eState);
    const auto found = m_pictures.find(nId);
    if (!ValidState(nState) || found == m_pictures.end())
        return {};
    return prvResolved(found->second, nState);
}

void PucSectionPanel::ClearPictures()
{
    m_pictures.clear();
    prvChanged();
}

QColor PucSectionPanel::MaskColor() const
{
    return m_maskColor;
}

void PucSectionPanel::SetMaskColor(const QColor &color)
{
    // No repaint: the stored pictures already carry their masks, and waiting sources keep the
    // colour that was in force when they were set.
    m_maskColor = color;
}

QSize PucSectionPanel::ItemPictureSize() const
{
    return m_itemPictureSize;
}

void PucSectionPanel::SetItemPictureSize(const QSize &size)
{
    // Negative sides become 0, so a default QSize of -1 × -1 ends as 0 × 0. An empty size switches
    // pictures off, as prvDrawPicture then draws none.
    m_itemPictureSize = size.expandedTo(QSize(0, 0));
    prvChanged();
}

QSize PucSectionPanel::SectionPictureSize() const
{
    return m_sectionPictureSize;
}

void PucSectionPanel::SetSectionPictureSize(const QSize &size)
{
    m_sectionPictureSize = size.expandedTo(QSize(0, 0));
    prvChanged();
}

QMargins PucSectionPanel::PanelMargins() const
{
    return m_panelMargins;
}

void PucSectionPanel::SetPanelMargins(const QMargins &margins)
{
    m_panelMargins = margins;
    prvChanged();
}

qint32 PucSectionPanel::SectionGap() const
{
    return m_sectionGap;
}

void PucSectionPanel::SetSectionGap(qint32 nGap)
{
    m_sectionGap = nGap;
    prvChanged();
}

QMargins PucSectionPanel::SectionMargins() const
{
    return m_sectionMargins;
}

void PucSectionPanel::SetSectionMargins(const QMargins &margins)
{
    m_sectionMargins = margins;
    prvChanged();
}

QMargins PucSectionPanel::ItemMargins() const
{
    return m_itemMargins;
}

void PucSectionPanel::SetItemMargins(const QMargins &margins)
{
    m_itemMargins = margins;
    prvChanged();
}

QColor PucSectionPanel::BackColor() const
{
    return m_backColor;
}

void PucSectionPanel::SetBackColor(const QColor &color)
{
    m_backColor = color;
    update();
}

QColor PucSectionPanel::ForeColor() const
{
    return m_foreColor;
}

void PucSectionPanel::SetForeColor(const QColor &color)
{
    m_foreColor = color;
    update();
}

qint32 PucSectionPanel::ClientHeight() const
{
    return m_clientHeight;
}

void PucSectionPanel::Reposition()
{
    prvLayout();
}

QSize PucSectionPanel::sizeHint() const
{
    // The height follows the content but does not fall below 100. prvLayout stores m_clientHeight
    // before it calls updateGeometry, so a surrounding layout that asks again gets the new value.
    return {160, std::max(m_clientHeight, 100)};
}

QSize PucSectionPanel::minimumSizeHint() const
{
    // A minimum height of 0 lets the panel be made shorter than its content; the wheel then
    // scrolls it.
    return {50, 0};
}

// Fills the whole background itself, since auto-fill is off, and then draws just the bars and
// entries that touch the dirty rectangle. Hidden ones have empty rectangles and drop out in the
// same test. Hosted widgets are child widgets and paint themselves.
void PucSectionPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor.isValid() ? m_backColor : palette().color(QPalette::Window));
    const QRect rcDirty = event->rect();
    for (const auto &section : m_sections) {
        if (section->m_captionRect.intersects(rcDirty))
            prvDrawSection(painter, *section);
        for (const auto &item : section->m_items) {
            if (item->m_kind != PucPanelItem::Kind::Widget && item->m_rect.intersects(rcDirty))
                prvDrawItem(painter, *item);
        }
    }
}

void PucSectionPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width changes how texts wrap, and a new height changes how far the content may scroll.
    prvLayout();
}

void PucSectionPanel::mouseMoveEvent(QMouseEvent *event)
{
    const void *target = prvTargetAt(event->position().toPoint());
    // Cursor and repaint change only when the mouse crosses to another target, not on each move
    // within one. Texts and bars that cannot collapse count as no target.
    if (target != m_hot) {
        m_hot = target;
        if (target)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void PucSectionPanel::mousePressEvent(QMouseEvent *event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Remembers what the press hit, null for empty space. The click itself is decided on
        // release, so the user can still slide off to cancel it.
        m_pressed = prvTargetAt(pt);
        update();
    } else if (event->button() == Qt::RightButton) {
        // The context menu comes on the press, as everywhere on this desktop.
        const PucPanelItem *item = prvItemAt(pt);
        if (item && item->m_kind == PucPanelItem::Kind::Link)
            Q_EMIT ItemRightClicked(item->m_id, pt);
    }
    event->accept();
}

void PucSectionPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->position().toPoint();
    // The mark is copied and cleared before any signal goes out, so handlers find the panel in its
    // released state. The copy serves for comparison and is not dereferenced.
    const void *pressed = m_pressed;
    m_pressed = nullptr;
    update();
    // A click needs press and release on the same target. If the pressed entry was removed in
    // between, prvForget has already set the mark to null and nothing happens.
    if (!pressed || prvTargetAt(pt) != pressed)
        return;
    // The handlers may rebuild the panel: nothing here touches an entry after the signal.
    if (PucPanelItem *item = prvItemAt(pt); item == pressed) {
        Q_EMIT ItemClicked(item->m_id, pt);
    } else if (PucPanelSection *section = prvCaptionAt(pt); section == pressed) {
        section->SetExpanded(!section->m_expanded);
    }
}

void PucSectionPanel::leaveEvent(QEvent *event)
{
    if (m_hot) {
        m_hot = nullptr;
        unsetCursor();
        update();
    }
    QWidget::leaveEvent(event);
}

// Scrolls three text lines for each wheel step of 120. With a line height of 16 that is 48 pixels:
// a delta of -120 takes the offset from 0 to 48 and moves the content up. When everything fits,
// the event is ignored so that Qt can offer it to the parent.
void PucSectionPanel::wheelEvent(QWheelEvent *event)
{
    if (m_clientHeight <= height()) {
        event->ignore();
        return;
    }
    const qint32 nLine = fontMetrics().height() * 3;
    // The result may be negative or past the end; prvLayout brings it back into range.
    prvSetScroll(m_scroll - event->angleDelta().y() * nLine / 120);
    event->accept();
}

// Tooltips belong to painted areas and not to child widgets, so the area under the mouse is looked
// up here. An entry is tried before a caption bar, and its rectangle goes to QToolTip, which hides
// the tip when the mouse leaves it.
bool PucSectionPanel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QString sTip;
        QRect rcTip;
        if (const PucPanelItem *item = prvItemAt(help->pos())) {
            sTip = item->m_toolTip;
            rcTip = item->m_rect;
        } else if (const PucPanelSection *section = prvCaptionAt(help->pos())) {
            sTip = section->m_toolTip;
            rcTip = section->m_captionRect;
        }
        if (sTip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), pelk::plainToolTip(sTip), this, rcTip);
        }
        return true;
    }
    return QWidget::event(event);
}

void PucSectionPanel::changeEvent(QEvent *event)
{
    // The line height of the font sets the height of bars and entries, so a repaint alone would
    // leave them at the old size.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        prvLayout();
    QWidget::changeEvent(event);
}

// Installed on hosted widgets by AddWidgetItem. Lays the panel out again when a shown widget's
// height no longer matches its entry, and returns false so that the widget still receives its
// resize event.
bool PucSectionPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The layout's own setGeometry calls also cause resize events; they arrive while m_inLayout is
    // set and must not start another pass.
    if (event->type() == QEvent::Resize && !m_inLayout) {
        // Only a hosted widget's own height matters; the width is ours.
        for (const auto &section : m_sections) {
            for (const auto &item : section->m_items) {
                if (item->m_widget == watched && !item->m_rect.isEmpty()
                    && item->m_rect.height() != item->m_widget->height()) {
                    prvLayout();
                    return false;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PucSectionPanel::prvChanged()
{
    prvLayout();
}

// Works in two passes. The first stacks bars and entries in content coordinates, as if nothing
// were scrolled; only then is the total height known and the scroll offset clamped. The second
// shifts the rectangles by that offset and places the hosted widgets. Painting and mouse lookups
// use these shifted rectangles.
void PucSectionPanel::prvLayout()
{
    // Placing, showing or hiding hosted widgets below can lead back here, and a nested pass would
    // rewrite the rectangles in use. Such a call returns without effect.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const QFontMetrics bold(BoldFont(font()));
    const qint32 nLeft = m_panelMargins.left();
    const qint32 nWidth = std::max(0, width() - nLeft - m_panelMargins.right());
    const qint32 nItemLeft = nLeft + m_sectionMargins.left() + m_itemMargins.left();
    const qint32 nItemWidth = std::max(0, nWidth - m_sectionMargins.left() - m_sectionMargins.right()
                                              - m_itemMargins.left() - m_itemMargins.right());
    // With panel margins of 5, a 24-pixel bar, section margins of 2, item margins of 1 and one
    // 20-pixel entry, the bar lies at 5, y goes to 29 and 31, and the entry lies at 32. Then y is
    // 53, 55 after the section and 60 at the end.
    qint32 y = m_panelMargins.top();
    bool bFirst = true;
    for (const auto &section : m_sections) {
        PucPanelSection &sec = *section;
        // Bar and entry rectangles are emptied even in a hidden or collapsed section. This is what
        // takes them out of painting and hit tests and makes the second pass hide their widgets.
        sec.m_captionRect = {};
        const bool bShown = sec.m_visible;
        const bool bOpen = bShown && sec.m_expanded;
        if (bShown) {
            // The gap stands only between visible sections: a hidden one adds neither height nor
            // gap, and none comes before the first visible one.
            if (!bFirst)
                y += m_sectionGap;
            bFirst = false;
            if (sec.m_captionVisible) {
                qint32 h = bold.height() + kCaptionPad;
                if (prvHasPicture(sec.m_pictureId, sec.m_icon))
                    h = std::max(h, m_sectionPictureSize.height());
                sec.m_captionRect = QRect(nLeft, y, nWidth, h);
                y += h;
            }
            if (bOpen)
                y += m_sectionMargins.top();
        }
        for (const auto &entry : sec.m_items) {
            PucPanelItem &item = *entry;
            item.m_rect = {};
            if (!bOpen || !item.m_visible)
                continue;
            y += m_itemMargins.top();
            const qint32 h = prvItemHeight(item, nItemWidth);
            item.m_rect = QRect(nItemLeft, y, nItemWidth, h);
            y += h + m_itemMargins.bottom();
        }
        if (bOpen)
            y += m_sectionMargins.bottom();
    }
    y += m_panelMargins.bottom();
    const qint32 nContent = y;

    // If the content shrinks from 500 to 250 in a panel 300 high, the limit falls from 200 to 0
    // and the view returns to the top. The inner max keeps the upper bound from going below 0,
    // which std::clamp requires.
    m_scroll = std::clamp(m_scroll, 0, std::max(0, nContent - height()));
    for (const auto &section : m_sections) {
        if (!section->m_captionRect.isNull())
            section->m_captionRect.translate(0, -m_scroll);
        for (const auto &entry : section->m_items) {
            PucPanelItem &item = *entry;
            if (!item.m_rect.isNull())
                item.m_rect.translate(0, -m_scroll);
            if (!item.m_widget)
                continue;
            if (item.m_rect.isNull()) {
                item.m_widget->hide();
            } else {
                // The height was taken from the widget in the first pass, so in effect this sets
                // position and width.
                item.m_widget->setGeometry(item.m_rect);
                item.m_widget->show();
            }
        }
    }
    // Released before the signal, so that a handler that changes the panel gets a layout of its
    // own.
    m_inLayout = false;
    update();
    if (nContent != m_clientHeight) {
        // Stored before the signal as well: a layout started by a handler compares with the new
        // height and does not announce the same one again. Nothing in the panel is touched after
        // the signal, as handlers may rebuild it.
        m_clientHeight = nContent;
        updateGeometry();
        Q_EMIT ContentHeightChanged(nContent);
    }
}

void PucSectionPanel::prvSetScroll(qint32 nOffset)
{
    if (nOffset == m_scroll)
        return;
    m_scroll = nOffset;
    // Scrolling is a complete layout, because each rectangle and hosted widget has the offset
    // worked into its position.
    prvLayout();
}

// Picture for drawing: the wanted state, or the normal one where that is missing or its source
// gave nothing. Id 0 means no picture even if the store has a record under 0. A normal picture
// that is missing too leaves a null pixmap, and prvDrawPicture then turns to the icon.
QPixmap PucSectionPanel::prvStatePicture(qint32 nId, PictureState eState) const
{
    const auto found = m_pictures.find(nId);
    if (nId == 0 || found == m_pictures.end())
        return {};
    const QPixmap &picture = prvResolved(found->second, static_cast<qint32>(eState));
    return picture.isNull() ? prvResolved(found->second, PictureNormal) : picture;
}

bool PucSectionPanel::prvHasPicture(qint32 nId, const QIcon &icon) const
{
    if (!icon.isNull())
        return true;
    // Laying out does not read a picture that waits for its first paint.
    const auto found = nId == 0 ? m_pictures.end() : m_pictures.find(nId);
    // The normal state decides, since the others fall back to it. A waiting source counts as a
    // picture, so the room is reserved before anything is loaded.
    return found != m_pictures.end()
        && (found->second.sources[PictureNormal] || !found->second.states[PictureNormal].isNull());
}

// A hosted widget answers its own height, 0 once it has been deleted. Links take one text line,
// texts as many as they need when wrapped, and both grow to the picture height if that is larger.
qint32 PucSectionPanel::prvItemHeight(const PucPanelItem &item, qint32 nWidth) const
{
    if (item.m_kind == PucPanelItem::Kind::Widget)
        return item.m_widget ? item.m_widget->height() : 0;
    const QFontMetrics metrics(font());
    const bool bPicture = prvHasPicture(item.m_pictureId, item.m_icon);
    qint32 h = metrics.height() + kItemPad;
    if (item.m_kind == PucPanelItem::Kind::Text) {
        // Texts wrap; their room is what is left beside a picture.
        qint32 nRoom = nWidth - 2 * kGap;
        // Must match where prvDrawPicture and prvDrawItem put the text, or the lines break
        // differently from how they were measured. In an entry 160 wide, a 16 × 16 picture leaves
        // 160 - 8 - 16 = 136 and a 150 × 50 tile leaves 160 - 8 - 50 = 102, the widths of the
        // drawn text rectangle.
        if (bPicture)
            nRoom -= IsTile(m_itemPictureSize, nWidth) ? m_itemPictureSize.height() : m_itemPictureSize.width();
        // The large height lets the text run to as many lines as it needs. The room is kept at 1
        // or more, as a narrow panel could otherwise give a negative width.
        const QRect rc = metrics.boundingRect(QRect(0, 0, std::max(nRoom, 1), 100000), Qt::TextWordWrap,
                                              item.m_caption);
        h = std::max(h, rc.height() + kItemPad);
    }
    if (bPicture)
        h = std::max(h, m_itemPictureSize.height());
    return h;
}

// The address serves as an identity for m_hot and m_pressed. Entries and sections are separate
// live objects, so one address can stand for either kind without a type tag.
const void *PucSectionPanel::prvTargetAt(const QPoint &pt) const
{
    if (const PucPanelItem *item = prvItemAt(pt); item && item->m_kind == PucPanelItem::Kind::Link)
        return item;
    if (const PucPanelSection *section = prvCaptionAt(pt); section && section->m_collapsible)
        return section;
    return nullptr;
}

PucPanelItem *PucSectionPanel::prvItemAt(const QPoint &pt) const
{
    for (const auto &section : m_sections) {
        for (const auto &item : section->m_items) {
            // Entries that are not shown have an empty rectangle, which contains no point, so no
            // test for visibility or expansion is needed here.
            if (item->m_rect.contains(pt))
                return item.get();
        }
    }
    return nullptr;
}

PucPanelSection *PucSectionPanel::prvCaptionAt(const QPoint &pt) const
{
    for (const auto &section : m_sections) {
        if (section->m_captionRect.contains(pt))
            return section.get();
    }
    return nullptr;
}

qint32 PucSectionPanel::prvDrawPicture(QPainter &painter, const QRect &rc, qint32 nPictureId, const QIcon &icon,
                                       const QSize &szPicture, PictureState eState) const
{
    if (szPicture.isEmpty())
        return rc.left() + kGap;
    // Centred vertically at the left edge: a 16-pixel picture in a 24-pixel bar starts 4 pixels
    // down. A store picture is scaled to this rectangle whatever its own size.
    const QRect rcPicture(QPoint(rc.left(), rc.top() + (rc.height() - szPicture.height()) / 2), szPicture);
    QPixmap picture = prvStatePicture(nPictureId, eState);
    if (!picture.isNull()) {
        painter.drawPixmap(rcPicture, picture);
    } else if (!icon.isNull()) {
        // An icon is never blown up: a small one sits in the middle of the square at the room's left,
        // where a tile has its symbol.
        const QSize szIcon = icon.actualSize(szPicture);
        // A 16 × 16 icon in a 150 × 50 tile gets min(134, 34) / 2 = 17 pixels from the left and 17
        // from the top, the middle of the 50 × 50 square. With a 16 × 16 picture size both are 0.
        const qint32 nInset = std::max(0, std::min(szPicture.width() - szIcon.width(),
                                                   szPicture.height() - szIcon.height()) / 2);
        const QRect rcIcon(rcPicture.topLeft() + QPoint(nInset, (szPicture.height() - szIcon.height()) / 2), szIcon);
        icon.paint(&painter, rcIcon, Qt::AlignCenter,
                   eState == PictureNormal || eState == PictureChecked ? QIcon::Normal : QIcon::Active);
    } else {
        return rc.left() + kGap;
    }
    // The caption starts on the tile, past a square of its height: 50 + 4 = 54 pixels in for a 150
    // × 50 tile. Beside a narrow 16-pixel picture it starts at 16 + 4 = 20.
    if (IsTile(szPicture, rc.width()))
        return rc.left() + szPicture.height() + kGap;
    return rcPicture.right() + 1 + kGap;
}

void PucSectionPanel::prvDrawSection(QPainter &painter, const PucPanelSection &section) const
{
    const QRect rc = section.m_captionRect;
    PictureState eState = section.m_expanded ? PictureChecked : PictureNormal;
    // The pressed look needs the mouse to be on the bar still; sliding off with the button held
    // ends it, in line with the release that would then do nothing.
    if (m_hot == &section)
        eState = m_pressed == &section ? PicturePressed : PictureHot;
    if (!prvHasPicture(section.m_pictureId, section.m_icon)
        || !IsTile(m_sectionPictureSize, rc.width())) {
        // Without a skin tile the bar is the palette's button face, lighter under the mouse.
        QColor face = palette().color(QPalette::Button);
        if (eState == PictureHot)
            face = face.lighter(108);
        else if (eState == PicturePressed)
            face = face.darker(108);
        painter.fillRect(rc, face);
    }
    const qint32 nTextLeft =
        prvDrawPicture(painter, rc, section.m_pictureId, section.m_icon, m_sectionPictureSize, eState);
    const qint32 nMark = section.m_collapsible ? kMarkWidth : 0;
    // In a collapsible bar 160 wide without a picture, the text starts at 4 and has 160 - 16 - 4 -
    // 4 = 136 pixels, so it ends 4 pixels before the mark's strip. The max keeps a very narrow bar
    // from giving a negative width.
    const QRect rcText(nTextLeft, rc.top(), std::max(0, rc.right() + 1 - nMark - kGap - nTextLeft), rc.height());
    // The same painter goes on to the entries, so the bold font, the pen and the antialiasing must
    // be undone by the restore at the end.
    painter.save();
    painter.setFont(BoldFont(font()));
    painter.setPen(prvForeColor());
    const QFontMetrics metrics(painter.font());
    painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(section.m_caption, Qt::ElideRight, rcText.width()));
    if (nMark > 0) {
        // A chevron: up while open, down while closed.
        const QPointF c(rc.right() + 1 - kMarkWidth / 2.0 - kGap / 2.0, rc.center().y() + 0.5);
        // y grows downwards, so -2.5 starts the arms below the centre and puts the tip above it,
        // pointing up; 2.5 turns this over.
        const qreal d = section.m_expanded ? -2.5 : 2.5;
        QPainterPath mark;
        mark.moveTo(c.x() - 4, c.y() - d);
        mark.lineTo(c.x(), c.y() + d);
        mark.lineTo(c.x() + 4, c.y() - d);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(prvForeColor(), 1.5));
        painter.drawPath(mark);
    }
    painter.restore();
}

void PucSectionPanel::prvDrawItem(QPainter &painter, const PucPanelItem &item) const
{
    const QRect rc = item.m_rect;
    PictureState eState = PictureNormal;
    if (m_hot == &item)
        eState = m_pressed == &item ? PicturePressed : PictureHot;
    const qint32 nTextLeft = prvDrawPicture(painter, rc, item.m_pictureId, item.m_icon, m_itemPictureSize, eState);
    const QRect rcText(nTextLeft, rc.top(), std::max(0, rc.right() + 1 - kGap - nTextLeft), rc.height());
    painter.save();
    QFont font = this->font();
    // Underlined while hot or pressed. m_hot comes from prvTargetAt, which answers links but not
    // texts, so a text entry keeps its plain font.
    font.setUnderline(eState != PictureNormal);
    painter.setFont(font);
    painter.setPen(prvForeColor());
    if (item.m_kind == PucPanelItem::Kind::Text) {
        // Wraps as prvItemHeight measured it, so the lines fit the entry's height. Links stay on
        // one line and are cut with an ellipsis.
        painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, item.m_caption);
    } else {
        const QFontMetrics metrics(font);
        painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(item.m_caption, Qt::ElideRight, rcText.width()));
    }
    painter.restore();
}

QColor PucSectionPanel::prvForeColor() const
{
    return m_foreColor.isValid() ? m_foreColor : palette().color(QPalette::WindowText);
}

// Called when an entry or section is destroyed, and when a section's collapsible flag is set. The
// address is only compared, so it may belong to an object in the middle of its destructor. If a
// mark stayed behind, a new entry created at the same address could look hovered or take a click
// meant for the old one.
void PucSectionPanel::prvForget(const void *entry)
{
    if (m_hot == entry) {
        m_hot = nullptr;
        unsetCursor();
    }
    if (m_pressed == entry)
        m_pressed = nullptr;
}
