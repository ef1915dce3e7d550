// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucMenuButton.h"

#include "PelkName.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace {

const QString kSeparatorCaption = QStringLiteral("-");

} // namespace

// The entry only refers to its button and action; the action belongs to the menu, and AddItem is
// what builds entries.
PucMenuItem::PucMenuItem(PucMenuButton *owner, QAction *action, const QString &sKey)
    : m_owner(owner)
    , m_action(action)
    , m_key(sKey)
{
}

PucMenuItem::~PucMenuItem() = default;

// The position is searched for rather than stored, because removing an entry moves the later ones
// up: with entry 2 gone, the former entry 3 answers 2.
qint32 PucMenuItem::Index() const
{
    for (qint32 i = 1; i <= m_owner->ItemCount(); ++i) {
        if (m_owner->Item(i) == this)
            return i;
    }
    return 0;
}

QString PucMenuItem::Key() const
{
    return m_key;
}

QString PucMenuItem::Caption() const
{
    return m_action->isSeparator() ? kSeparatorCaption : m_action->text();
}

// The text is cleared for a separator, and Caption answers "-" from the separator state instead.
// Setting any other caption later turns the entry back into an ordinary one.
void PucMenuItem::SetCaption(const QString &sCaption)
{
    const bool separator = sCaption == kSeparatorCaption;
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : sCaption);
}

bool PucMenuItem::IsSeparator() const
{
    return m_action->isSeparator();
}

bool PucMenuItem::Checked() const
{
    return m_checked;
}

void PucMenuItem::SetChecked(bool bChecked)
{
    // Kept apart from the action's own state, which a click toggles; prvItemTriggered restores the
    // action from this value.
    m_checked = bChecked;
    // Only a checked entry is checkable: styles draw an empty box beside every checkable entry.
    m_action->setCheckable(bChecked);
    m_action->setChecked(bChecked);
}

bool PucMenuItem::Visible() const
{
    return m_action->isVisible();
}

void PucMenuItem::SetVisible(bool bVisible)
{
    m_action->setVisible(bVisible);
}

bool PucMenuItem::Enabled() const
{
    return m_action->isEnabled();
}

void PucMenuItem::SetEnabled(bool bEnabled)
{
    m_action->setEnabled(bEnabled);
}

QString PucMenuItem::Tag() const
{
    return m_tag;
}

void PucMenuItem::SetTag(const QString &sTag)
{
    m_tag = sTag;
}

QString PucMenuItem::ExtraValue(qint32 nIndex) const
{
    // Numbers 1 to 3 map to array places 0 to 2.
    return nIndex >= 1 && nIndex <= 3 ? m_extra[nIndex - 1] : QString();
}

void PucMenuItem::SetExtraValue(qint32 nIndex, const QString &sValue)
{
    if (nIndex >= 1 && nIndex <= 3)
        m_extra[nIndex - 1] = sValue;
}

QAction *PucMenuItem::Action() const
{
    return m_action;
}

PucMenuButton::PucMenuButton(QWidget *parent)
    : PucMenuButton(QString(), parent)
{
}

PucMenuButton::PucMenuButton(const QString &sCaption, QWidget *parent)
    : QPushButton(sCaption, parent)
    , m_menu(new QMenu(this))
{
    // The menu is not the button's own (setMenu), so that a click is still a click and every drop
    // passes through DropDown.
    connect(this, &QPushButton::clicked, this, [this] {
        // The flag is read at each click, so SetDropOnClick takes effect from the next one.
        if (m_dropOnClick)
            DropDown();
    });
    connect(m_menu, &QMenu::triggered, this, &PucMenuButton::prvItemTriggered);
}

// The entries go first, as members, and the menu with its actions afterwards, as children of the
// button; an entry's destructor does not touch its action.
PucMenuButton::~PucMenuButton() = default;

PucMenuItem *PucMenuButton::AddItem(const QString &sKey, const QString &sCaption, bool bVisible, bool bEnabled,
                                    const QString &sExtra1, const QString &sExtra2, const QString &sExtra3)
{
    // The menu is made the action's parent because QMenu::addAction does not take ownership of an
    // action passed to it.
    auto *action = new QAction(m_menu);
    m_menu->addAction(action);
    // The constructor is private and open to this class only, so std::make_unique could not call
    // it. The vector holds pointers, so entries handed out earlier keep their address when it
    // grows.
    m_items.push_back(std::unique_ptr<PucMenuItem>(new PucMenuItem(this, action, sKey)));
    PucMenuItem *item = m_items.back().get();
    item->SetCaption(sCaption);
    item->SetVisible(bVisible);
    item->SetEnabled(bEnabled);
    item->SetExtraValue(1, sExtra1);
    item->SetExtraValue(2, sExtra2);
    item->SetExtraValue(3, sExtra3);
    return item;
}

qint32 PucMenuButton::ItemCount() const
{
    return qint32(m_items.size());
}

PucMenuItem *PucMenuButton::Item(qint32 nIndex) const
{
    if (nIndex < 1 || nIndex > ItemCount())
        return nullptr;
    return m_items[size_t(nIndex - 1)].get();
}

PucMenuItem *PucMenuButton::Item(const QString &sKey) const
{
    // An unknown or empty key gives position 0, which the other overload answers with nullptr.
    return Item(FindItem(sKey));
}

qint32 PucMenuButton::FindItem(const QString &sKey) const
{
    if (sKey.isEmpty())
        return 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (pelk::name::sameText(m_items[i]->Key(), sKey))
            return qint32(i + 1);
    }
    return 0;
}

bool PucMenuButton::RemoveItem(qint32 nIndex)
{
    PucMenuItem *item = Item(nIndex);
    if (!item)
        return false;
    // The action is deleted while the entry can still name it, and Qt takes a deleted action out
    // of its menu. The erase then destroys the entry itself.
    delete item->Action();
    m_items.erase(m_items.begin() + (nIndex - 1));
    return true;
}

void PucMenuButton::ClearItems()
{
    // Removes from the end, so nothing has to move: with 3 entries it takes 3, 2, 1, and then
    // position 0 answers false and ends the loop.
    while (RemoveItem(ItemCount())) {
    }
}

bool PucMenuButton::DropOnClick() const
{
    return m_dropOnClick;
}

void PucMenuButton::SetDropOnClick(bool bDrop)
{
    m_dropOnClick = bDrop;
}

void PucMenuButton::DropDown()
{
    DropDown(mapToGlobal(QPoint(0, height())));
}

void PucMenuButton::DropDown(const QPoint &ptGlobal)
{
    // Raised before popup, so changes made by directly connected handlers are in the menu when it
    // shows; popup returns without waiting for a choice.
    Q_EMIT BeforeDropDown();
    m_menu->popup(ptGlobal);
}

QMenu *PucMenuButton::Menu() const
{
    return m_menu;
}

void PucMenuButton::prvItemTriggered(QAction *action)
{
    // Entries are matched by action, not by key, so with equal keys the chosen one is still
    // reported. An action that belongs to no entry raises nothing.
    for (size_t i = 0; i < m_items.size(); ++i) {
        PucMenuItem *item = m_items[i].get();
        if (item->Action() != action)
            continue;
        // Triggering a checkable action toggles it; the check mark belongs to the placing window.
        action->setChecked(item->Checked());
        if (item->IsSeparator() || !item->Enabled())
            return;
        // Nothing is read from the entry or the list once the signal is out, so a handler may
        // remove entries without upsetting this loop.
        Q_EMIT ItemClicked(item->Key(), qint32(i + 1));
        return;
    }
}
