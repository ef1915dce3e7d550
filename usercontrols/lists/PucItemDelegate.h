// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkUserCtrlExport.h"

#include <QtWidgets/QStyledItemDelegate>

class PucListView;

// Paints and edits the cells of a list view: a coded cell shows its constraint caption, the list may
// restyle a cell (PucListView::SetItemCustomizer), grid lines take the list's colour, a row with a
// preview keeps the strip below its cells for the preview line. A coded column is edited by choosing a
// caption, any other editable column in a line of at most the column's length. An edit reaches the
// record only when the list's edit gate takes it; refused, the cell keeps its old value.
class PELK_USER_CTRL_EXPORT PucItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit PucItemDelegate(PucListView *view);
    ~PucItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // The text the cell of a view index shows.
    QString ShownText(const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    PucListView *m_view;
};
