// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class PucPanelSection;
class PucSectionPanel;

// One entry of a section: a link (picture and caption, raises the click signals), a text (caption only,
// not clickable) or a hosted widget that the panel places at the section's width. The section owns it; a
// pointer stays valid until the entry is removed or its section removed or cleared.
class PELK_USER_CTRL_EXPORT PucPanelItem
{
public:
    enum class Kind { Link, Text, Widget };

    PucPanelItem(const PucPanelItem &) = delete;
    PucPanelItem &operator=(const PucPanelItem &) = delete;
    ~PucPanelItem();

    qint32 Id() const;
    Kind ItemKind() const;
    PucPanelSection *Section() const;
    // 1-based position in its section.
    qint32 Index() const;
    QString Caption() const;
    void SetCaption(const QString &sCaption);
    QString ToolTip() const;
    void SetToolTip(const QString &sToolTip);
    // Free text the owner keeps with the entry (the side bar keeps the command XML here).
    QString Tag() const;
    void SetTag(const QString &sTag);
    // Id of the entry's pictures in the panel's picture store; 0 for none. Store pictures win over Icon.
    qint32 PictureId() const;
    void SetPictureId(qint32 nPictureId);
    QIcon Icon() const;
    void SetIcon(const QIcon &icon);
    bool Visible() const;
    void SetVisible(bool bVisible);
    // The hosted widget; nullptr for links and texts (or once the widget is deleted).
    QWidget *Widget() const;
    // Where the entry lies in panel coordinates; empty while it is not shown.
    QRect Rect() const;
    // The colour a hosted widget takes so that it blends into the panel.
    QColor BackColor() const;

private:
    friend class PucPanelSection;
    friend class PucSectionPanel;
    PucPanelItem(PucPanelSection *section, Kind eKind, qint32 nId);

    PucPanelSection *m_section;
    Kind m_kind;
    qint32 m_id;
    QString m_caption;
    QString m_toolTip;
    QString m_tag;
    qint32 m_pictureId = 0;
    QIcon m_icon;
    bool m_visible = true;
    QPointer<QWidget> m_widget;
    QRect m_rect;
};

// One collapsible section of a PucSectionPanel: a caption bar (caption and picture; a click on it expands
// or collapses the section while it is collapsible) over its entries. The panel owns it.
class PELK_USER_CTRL_EXPORT PucPanelSection
{
public:
    PucPanelSection(const PucPanelSection &) = delete;
    PucPanelSection &operator=(const PucPanelSection &) = delete;
    ~PucPanelSection();

    qint32 Id() const;
    PucSectionPanel *Panel() const;
    // 1-based position in the panel.
    qint32 Index() const;
    QString Caption() const;
    void SetCaption(const QString &sCaption);
    QString ToolTip() const;
    void SetToolTip(const QString &sToolTip);
    // Id of the caption bar's pictures in the panel's picture store; 0 for none. Store pictures win over Icon.
    qint32 PictureId() const;
    void SetPictureId(qint32 nPictureId);
    QIcon Icon() const;
    void SetIcon(const QIcon &icon);
    // A new section starts expanded, visible, collapsible and with its caption bar shown.
    bool Expanded() const;
    void SetExpanded(bool bExpanded);
    bool Visible() const;
    void SetVisible(bool bVisible);
    // Whether a click on the caption bar expands and collapses the section; code may always.
    bool Collapsible() const;
    void SetCollapsible(bool bCollapsible);
    // A section without its caption bar shows its entries only.
    bool CaptionVisible() const;
    void SetCaptionVisible(bool bShown);

    // Append an entry and answer it. Ids need not be unique; the lookups find the first.
    PucPanelItem *AddLinkItem(qint32 nId, const QString &sCaption, qint32 nPictureId = 0);
    PucPanelItem *AddTextItem(qint32 nId, const QString &sCaption);
    // The panel takes the widget as its child and keeps its height; the entry gives it the section's
    // width. Removing the entry hides the widget but keeps it, so that it can be hosted again; it is
    // deleted with the panel. nullptr answers nullptr.
    PucPanelItem *AddWidgetItem(qint32 nId, QWidget *widget);
    qint32 ItemCount() const;
    // The entry at a 1-based position, or the first with the id; nullptr when there is none.
    PucPanelItem *Item(qint32 nIndex) const;
    PucPanelItem *FindItem(qint32 nId) const;
    // Moves the entry at 1-based nFrom to 1-based nTo; false when either is out of range.
    bool MoveItem(qint32 nFrom, qint32 nTo);
    // Removes the entry at a 1-based position; false when there is none.
    bool RemoveItem(qint32 nIndex);
    void ClearItems();
    // The caption bar in panel coordinates; empty while it is not shown.
    QRect CaptionRect() const;

private:
    friend class PucPanelItem;
    friend class PucSectionPanel;
    PucPanelSection(PucSectionPanel *panel, qint32 nId, const QString &sCaption);

    PucSectionPanel *m_panel;
    qint32 m_id;
    QString m_caption;
    QString m_toolTip;
    qint32 m_pictureId = 0;
    QIcon m_icon;
    bool m_expanded = true;
    bool m_visible = true;
    bool m_collapsible = true;
    bool m_captionVisible = true;
    std::vector<std::unique_ptr<PucPanelItem>> m_items;
    QRect m_captionRect;
};

// A column of collapsible sections painted by one widget (hosted widgets are its only children; no
// timers): the side bar's command groups and the finders' search panels. Sections and their entries
// are found by position or id. Pictures come from the panel's picture store, keyed by id with four
// states (normal, mouse over, pressed, checked) — a missing state falls back to normal —, or from a
// plain QIcon (never enlarged). Where the picture size is at least half as wide as the caption bar or
// entry, the picture is the background tile at its left, with the caption on it after a square of the
// picture's height (room for the artwork's symbol); a narrower one stands left of the caption. An
// expanded section's caption bar shows its checked picture; mouse over and pressed win over it.
//
// Content taller than the panel scrolls with the mouse wheel. ContentHeightChanged comes whenever the
// height that the visible sections take up changes (a section expanded, an entry hidden, a new size).
class PELK_USER_CTRL_EXPORT PucSectionPanel : public QWidget
{
    Q_OBJECT

public:
    // The numbers of the side bar's skin states.
    enum PictureState { PictureNormal = 0, PictureHot = 2, PictureChecked = 3, PicturePressed = 4 };

    explicit PucSectionPanel(QWidget *parent = nullptr);
    ~PucSectionPanel() override;

    // Appends a section and answers it; nullptr when a section with the id exists.
    PucPanelSection *AddSection(qint32 nId, const QString &sCaption);
    qint32 SectionCount() const;
    // The section at a 1-based position, or with the id; nullptr when there is none.
    PucPanelSection *Section(qint32 nIndex) const;
    PucPanelSection *FindSection(qint32 nId) const;
    // The first entry with the id in any section; nullptr when there is none.
    PucPanelItem *FindItem(qint32 nId) const;
    // Removes the section at a 1-based position with its entries; false when there is none.
    bool RemoveSection(qint32 nIndex);
    void ClearSections();

    // The picture store. Pixels of the mask colour become transparent in pictures stored after it is
    // set (an invalid colour: none). Storing a null pixmap removes that state.
    void SetPicture(qint32 nId, PictureState eState, const QPixmap &picture);
    // A picture read by fnLoad only when it is first drawn or asked for: a skin gives pictures to
    // many entries that are never shown. The entry counts as having the picture from now on.
    void SetPictureSource(qint32 nId, PictureState eState, std::function<QPixmap()> fnLoad);
    QPixmap Picture(qint32 nId, PictureState eState) const;
    void ClearPictures();
    QColor MaskColor() const;
    void SetMaskColor(const QColor &color);

    // Picture sizes in pixels; store pictures and icons are drawn at these sizes. Start: 16 × 16 both.
    QSize ItemPictureSize() const;
    void SetItemPictureSize(const QSize &size);
    QSize SectionPictureSize() const;
    void SetSectionPictureSize(const QSize &size);

    // Margins in pixels, all 0 at the start: around the whole content and the gap between sections;
    // inside a section around its entries; around each entry.
    QMargins PanelMargins() const;
    void SetPanelMargins(const QMargins &margins);
    qint32 SectionGap() const;
    void SetSectionGap(qint32 nGap);
    QMargins SectionMargins() const;
    void SetSectionMargins(const QMargins &margins);
    QMargins ItemMargins() const;
    void SetItemMargins(const QMargins &margins);

    // The panel's background (also the colour hosted widgets take); invalid: the palette's window colour.
    QColor BackColor() const;
    void SetBackColor(const QColor &color);
    // The colour of all captions; invalid: the palette's text colour.
    QColor ForeColor() const;
    void SetForeColor(const QColor &color);

    // The height in pixels that the visible sections take up as they are expanded now.
    qint32 ClientHeight() const;
    // Lays the content out again now; changes lay it out by themselves.
    void Reposition();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A link entry clicked with the left or the right button; the point in panel coordinates.
    void ItemClicked(qint32 nItemId, const QPoint &ptPanel);
    void ItemRightClicked(qint32 nItemId, const QPoint &ptPanel);
    // A section expanded or collapsed, by the user or by code.
    void SectionExpandChanged(qint32 nSectionId, bool bExpanded);
    void ContentHeightChanged(qint32 nHeight);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PucPanelItem;
    friend class PucPanelSection;

    struct Pictures
    {
        // A state with a source is read on first use, and its source dropped.
        mutable QPixmap states[5];
        mutable std::function<QPixmap()> sources[5];
        QColor sourceMask[5];
    };

    void prvChanged();
    void prvLayout();
    void prvSetScroll(qint32 nOffset);
    QPixmap prvStatePicture(qint32 nId, PictureState eState) const;
    static const QPixmap &prvResolved(const Pictures &pictures, qint32 nState);
    bool prvHasPicture(qint32 nId, const QIcon &icon) const;
    qint32 prvItemHeight(const PucPanelItem &item, qint32 nWidth) const;
    // The link entry or collapsible caption bar under a point (a PucPanelItem or a PucPanelSection).
    const void *prvTargetAt(const QPoint &pt) const;
    PucPanelItem *prvItemAt(const QPoint &pt) const;
    PucPanelSection *prvCaptionAt(const QPoint &pt) const;
    void prvDrawSection(QPainter &painter, const PucPanelSection &section) const;
    void prvDrawItem(QPainter &painter, const PucPanelItem &item) const;
    // Draws an entry's picture (store id or icon) into a rectangle; answers where its caption starts.
    qint32 prvDrawPicture(QPainter &painter, const QRect &rc, qint32 nPictureId, const QIcon &icon,
                      const QSize &szPicture, PictureState eState) const;
    QColor prvForeColor() const;
    void prvForget(const void *entry);

    std::vector<std::unique_ptr<PucPanelSection>> m_sections;
    std::map<qint32, Pictures> m_pictures;
    QColor m_maskColor;
    QSize m_itemPictureSize{16, 16};
    QSize m_sectionPictureSize{16, 16};
    QMargins m_panelMargins;
    qint32 m_sectionGap = 0;
    QMargins m_sectionMargins;
    QMargins m_itemMargins;
    QColor m_backColor;
    QColor m_foreColor;
    qint32 m_clientHeight = 0;
    qint32 m_scroll = 0;
    bool m_inLayout = false;
    // The entry or caption bar under the mouse and the one pressed with the left button.
    const void *m_hot = nullptr;
    const void *m_pressed = nullptr;
};
