// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucContactSelectorList.h"

#include "PucListView.h"

#include <QtWidgets/QStyleOptionViewItem>

PucContactSelectorList::PucContactSelectorList(QWidget *parent)
    : PucContactList(parent)
{
    // One level: a person's company key never nests the person under the company.
    SetFieldNames(QStringLiteral("_guid_"), {}, {}, {});
    AddColumn(-1, {}, QStringLiteral("share_content"), 4, false, false, false, false, false, false);
    // The grid's own stripes fall on the 1st, 3rd, ... rows; this list stripes the others itself.
    m_rcList->SetUseOddRowColor(false);
    m_rcList->SetOddRowColor(QColor(200, 224, 255));
}

void PucContactSelectorList::CustomizeItem(const PucRecord &cRecord, qint32 nItemIndex,
                                           QStyleOptionViewItem &option) const
{
    PucContactList::CustomizeItem(cRecord, nItemIndex, option);
    if (m_rcList->RowIndex(&cRecord) % 2 == 1)
        option.backgroundBrush = m_rcList->OddRowColor();
}
