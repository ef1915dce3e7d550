// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuComboItemDelegate.h"

#include "PcuDataCtrlHelper.h"

#include <QtWidgets/QComboBox>

namespace {
// Adjusts the standard item drawing for text and indentation, and marks each delegate with this
// object name so that IsInstalled can recognise it.
constexpr auto kName = "PcuComboItemDelegate";
}

PcuComboItemDelegate::PcuComboItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    setObjectName(QLatin1StringView(kName));
}

bool PcuComboItemDelegate::IsInstalled(const QComboBox *combo)
{
    const QAbstractItemDelegate *delegate = combo->itemDelegate();
    return delegate && delegate->objectName() == QLatin1StringView(kName);
}

QString PcuComboItemDelegate::ShownText(QString sText)
{
    // The space after the separator stays: "A\r B" becomes "A B".
    return sText.remove(u'\r');
}

void PcuComboItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = ShownText(option->text);
    // Level 2 moves the left edge by 24; an item without a level reads as 0 and stays put.
    option->rect.adjust(index.data(PcuDataCtrlHelper::IndentRole).toInt() * IndentStep, 0, 0, 0);
}
