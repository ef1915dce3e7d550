// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtWidgets/QStyledItemDelegate>

// Draws the binder's image combo entries: tree entries indented by their level, and the two texts of
// an entry ("A\r B") on one line. The image combo load puts it on every combo it fills as a tree.
class PcuComboItemDelegate : public QStyledItemDelegate
{
public:
    static constexpr int IndentStep = 12;

    explicit PcuComboItemDelegate(QObject *parent = nullptr);

    // Whether the combo already draws with one (compared by name: the class lives in more than one
    // shared library).
    static bool IsInstalled(const class QComboBox *combo);

    // The entry's text as one line.
    static QString ShownText(QString sText);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
