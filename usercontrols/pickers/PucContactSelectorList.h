// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PucContactList.h"

// The contact selector's drop-down list: the contact list with its built-in columns, styles, icons and
// lookup captions, made flat (every row at the top level) and given the share_content column, the
// selector's text for an empty list and the stripes on the 2nd, 4th, ... rows.
class PucContactSelectorList : public PucContactList
{
public:
    explicit PucContactSelectorList(QWidget *parent = nullptr);

protected:
    void CustomizeItem(const PucRecord &cRecord, qint32 nItemIndex, QStyleOptionViewItem &option) const override;
};
