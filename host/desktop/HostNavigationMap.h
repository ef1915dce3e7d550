// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

// The navigation map without its widgets: nine pages of boxed items laid out in twips (1/1440 inch),
// the action each box's tag finds on its page, and the map's state, the shown page and the hovered
// box. The window paints the boxes and hands the pointer, the clicks and the back button to it.
class HostNavigationMap
{
public:
    static constexpr qint32 kPageCount = 9;
    static constexpr qint32 kItemCount = 65;
    // A twip is 1/1440 inch; Qt's pixels are 1/96 inch whatever the screen.
    static constexpr qint32 kTwipsPerPixel = 15;

    struct Item
    {
        qint32 index;
        qint32 page;
        // Left, top, width and height in twips of the page.
        QRect rect;
        // The key of the item's action once its spaces are gone; the caption is only what the user
        // reads, and the two differ for several items.
        QString tag;
        QString caption;
        // The caption's top-left corner in twips of the page.
        QPoint captionPos;
        // False for a box whose window the system does not have (a system-data list no node of that
        // window shows): it is neither drawn nor hovered, so no click on it does nothing.
        bool offered = true;
    };

    enum class ActionKind { None, ShowPage, Command, ContactEdit, SystemData };

    struct Action
    {
        ActionKind kind = ActionKind::None;
        // ShowPage: the page shown.
        qint32 page = -1;
        // Command: the command XML; SystemData: the collection name sent as "key".
        QString text;
    };

    // Page 0 shown, no item hovered.
    HostNavigationMap();

    // The items in index order: an item's index is its position.
    static const QList<Item> &Items();
    // What item nItem's tag, without its spaces, finds in page nPage's action list; none for a tag
    // without an entry, an unknown page or item.
    static Action ItemAction(qint32 nPage, qint32 nItem);
    // The page the back button leads to from nPage: 7 to 2, 8 to 1, every other page to 0.
    static qint32 BackTarget(qint32 nPage);
    // The command sCmdName with the single option "key"; empty when the builder fails.
    static QString BuildKeyCmd(const QString &sCmdName, const QString &sKey);
    // "con.edit" of the contact, written by the command builder whatever the GUID holds.
    static QString BuildContactEditCmd(const QString &sContactGUID);

    qint32 CurrentPage() const;
    // The hovered item, always one of the shown page; -1 for none.
    qint32 HoverItem() const;

    // The pointer is at ptTwips over page nPage: the first item in index order of that page whose
    // rectangle holds it (left and top edges inside, right and bottom outside) becomes the hovered
    // one, and none does when no item holds it. Nothing changes for a page that is not shown.
    void Hover(qint32 nPage, const QPoint &ptTwips);
    void ClearHover();
    // Shows the page (any page, the shown one included) with no item hovered.
    void ShowPage(qint32 nPage);

private:
    // The item rectangles made once at load; right and bottom lie outside the item.
    struct ItemRect
    {
        qint32 left;
        qint32 top;
        qint32 right;
        qint32 bottom;
    };

    QList<ItemRect> m_aItemRect;
    qint32 m_nCurPage = 0;
    qint32 m_nHoverItem = -1;
};
