// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtWidgets/QPushButton>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class PucMenuButton;

// One entry of a PucMenuButton's menu. The button owns it; a pointer stays valid until the entry is
// removed or the menu cleared.
class PELK_USER_CTRL_EXPORT PucMenuItem
{
public:
    PucMenuItem(const PucMenuItem &) = delete;
    PucMenuItem &operator=(const PucMenuItem &) = delete;
    ~PucMenuItem();

    // 1-based position in the menu.
    qint32 Index() const;
    QString Key() const;
    // The caption "-" makes the entry a separator.
    QString Caption() const;
    void SetCaption(const QString &sCaption);
    bool IsSeparator() const;
    // A check mark only; choosing the entry does not change it.
    bool Checked() const;
    void SetChecked(bool bChecked);
    bool Visible() const;
    void SetVisible(bool bVisible);
    // A disabled entry cannot be chosen.
    bool Enabled() const;
    void SetEnabled(bool bEnabled);
    QString Tag() const;
    void SetTag(const QString &sTag);
    // Extra values 1 to 3; any other number reads empty and writes nothing.
    QString ExtraValue(qint32 nIndex) const;
    void SetExtraValue(qint32 nIndex, const QString &sValue);
    // The menu's action of the entry.
    QAction *Action() const;

private:
    friend class PucMenuButton;
    PucMenuItem(PucMenuButton *owner, QAction *action, const QString &sKey);

    PucMenuButton *m_owner;
    QAction *m_action;
    QString m_key;
    QString m_tag;
    QString m_extra[3];
    bool m_checked = false;
};

// A push button holding a menu of keyed entries: key, caption, check mark, visible and enabled
// states, a tag and up to three extra values; the caption "-" is a separator. Entries are found by
// their 1-based position or by key (ASCII letter case ignored; an empty key finds nothing; with equal
// keys the first). Windows often keep the button hidden and only drop its menu from code, below
// another button or at a point.
//
// A click raises clicked() and then, while DropOnClick is on (the start), drops the menu below the
// button. BeforeDropDown comes the moment before the menu drops, whichever way it is opened, so that
// a handler can still enable, check or hide entries; ItemClicked names the chosen entry. Nothing is
// raised for a disabled entry or a separator.
class PELK_USER_CTRL_EXPORT PucMenuButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PucMenuButton(QWidget *parent = nullptr);
    explicit PucMenuButton(const QString &sCaption, QWidget *parent = nullptr);
    ~PucMenuButton() override;

    // Appends an entry and answers it.
    PucMenuItem *AddItem(const QString &sKey, const QString &sCaption, bool bVisible = true, bool bEnabled = true,
                         const QString &sExtra1 = {}, const QString &sExtra2 = {}, const QString &sExtra3 = {});
    qint32 ItemCount() const;
    // The entry at a 1-based position, or with the key; nullptr when there is none.
    PucMenuItem *Item(qint32 nIndex) const;
    PucMenuItem *Item(const QString &sKey) const;
    // The position of the first entry with the key; 0 when there is none.
    qint32 FindItem(const QString &sKey) const;
    // Removes the entry at a 1-based position; false when there is none.
    bool RemoveItem(qint32 nIndex);
    void ClearItems();

    bool DropOnClick() const;
    void SetDropOnClick(bool bDrop);

    // Drops the menu below the button's bottom-left corner, or with its top-left corner at a point
    // given in screen coordinates. The menu stays open after the call; the choice arrives as
    // ItemClicked.
    void DropDown();
    void DropDown(const QPoint &ptGlobal);
    QMenu *Menu() const;

Q_SIGNALS:
    void BeforeDropDown();
    // The chosen entry's key and 1-based position.
    void ItemClicked(const QString &sKey, qint32 nIndex);

private:
    void prvItemTriggered(QAction *action);

    QMenu *m_menu = nullptr;
    std::vector<std::unique_ptr<PucMenuItem>> m_items;
    bool m_dropOnClick = true;
};
