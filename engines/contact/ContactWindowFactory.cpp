// SPDX-License-Identifier: GPL-3.0-or-later
#include "IContactWindows.h"

#include "frmContactFind.h"
#include "frmContactItem.h"

// Both methods prefer the creator that card() or find() returns; with none set they build
// frmContactItem or frmContactFind, and the caller owns the window.
std::unique_ptr<IContactCardWindow> ContactWindowFactory::NewCard(QWidget *OwnerForm)
{
    if (card())
        return card()(OwnerForm);
    return std::make_unique<frmContactItem>(OwnerForm);
}

std::unique_ptr<IContactFindWindow> ContactWindowFactory::NewFind(QWidget *OwnerForm)
{
    if (find())
        return find()(OwnerForm);
    return std::make_unique<frmContactFind>(OwnerForm);
}
