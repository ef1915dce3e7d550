// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucItemDelegate.h"

#include "PucListView.h"
#include "PucRecordModel.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace {

// Both directions of a choice editor go through this one decimal form, so the text a choice is
// found by is the text it is stored as: a choice of 3 is matched by a cell holding "3" or " 3 "
// and written back as "3".
QString valueText(qint32 value)
{
    return QString::number(value);
}

} // namespace

PucItemDelegate::PucItemDelegate(PucListView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

PucItemDelegate::~PucItemDelegate() = default;

// The base paint and sizeHint call this too, so drawing, measuring and ShownText work from the
// same text. The order matters: the model's data first, then the column's format, then the
// customizer, which sees the finished option and has the last word.
void PucItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const PucRecord *record = m_view->RecordAt(index);
    // Group rows and indexes without a record keep what the base class filled in; neither the
    // column nor the customizer touches them.
    if (!record || record->IsGroup())
        return;
    const PucRecordModel *model = m_view->RecordModel();
    if (index.column() < model->ColumnCount()) {
        const PucColumn &column = model->Column(index.column());
        option->text = column.DisplayText(option->text);
        // An icon alone (an icon column) stands where the column's text would.
        if (option->text.isEmpty() && option->features.testFlag(QStyleOptionViewItem::HasDecoration)) {
            // Placed above a text, the icon gets the cell's whole width to align in.
            option->features &= ~QStyleOptionViewItem::HasDisplay;
            option->decorationPosition = QStyleOptionViewItem::Top;
            option->decorationAlignment = column.cellAlignment | Qt::AlignVCenter;
        }
    }
    if (const auto &customize = m_view->Customizer())
        customize(*record, index.column(), *option);
}

QString PucItemDelegate::ShownText(const QModelIndex &index) const
{
    // The option has no widget or rectangle here, so a customizer called through ShownText can't
    // count on either.
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

void PucItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Only this copy is shortened; option.rect stays whole for the grid lines below.
    QStyleOptionViewItem cell = option;
    const int preview = m_view->PreviewHeight(index);
    if (preview > 0) {
        // The whole cell gets its background and selection; the text keeps to the part above the strip.
        QStyleOptionViewItem background = option;
        // Filled like the cell itself, so a customizer's colours reach the strip as well; text and
        // icon are removed afterwards, or they would be drawn twice.
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        background.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
        // With a cell 60 high and a preview of 20, the background covers all 60 and the text is
        // laid out in the upper 40.
        cell.rect.setHeight(cell.rect.height() - preview);
    }
    QStyledItemDelegate::paint(painter, cell, index);

    const QColor grid = m_view->GridLineColor();
    // An invalid colour means no grid. Each cell draws just its bottom and right edges, so
    // neighbours don't double a line.
    if (grid.isValid()) {
        painter->save();
        painter->setPen(grid);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
}

QSize PucItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Adds the height paint takes off again: a text of 24 with a preview of 36 asks for 60, and
    // paint leaves 24 for the text.
    size.rheight() += m_view->PreviewHeight(index);
    return size;
}

// A column with constraints gets a list of choices, others a text line; a null result means the
// cell opens no editor. The parent owns the widget.
QWidget *PucItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const PucRecordModel *model = m_view->RecordModel();
    if (index.column() >= model->ColumnCount())
        return nullptr;
    const PucColumn &column = model->Column(index.column());
    if (!column.constraints.isEmpty()) {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cellChoice"));
        for (const PucConstraint &constraint : column.constraints)
            combo->addItem(constraint.caption, constraint.value);
        return combo;
    }
    auto *line = new QLineEdit(parent);
    line->setObjectName(QStringLiteral("cellText"));
    // Zero or less keeps the line edit's own default limit.
    if (column.editMaxLength > 0)
        line->setMaxLength(column.editMaxLength);
    return line;
}

void PucItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString value = index.data(Qt::EditRole).toString();
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        for (int i = 0; i < combo->count(); ++i) {
            if (valueText(combo->itemData(i).toInt()) == value.trimmed()) {
                combo->setCurrentIndex(i);
                return;
            }
        }
        // A value outside the choices selects nothing, and setModelData then leaves the cell as it
        // was unless the user picks one.
        combo->setCurrentIndex(-1);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(value);
        line->selectAll();
    }
}

void PucItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QString value;
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->currentIndex() < 0)
            return;
        value = valueText(combo->currentData().toInt());
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        value = line->text();
    } else {
        return;
    }
    PucRecord *record = m_view->RecordAt(index);
    // An unchanged value ends here, so closing an editor without a change neither asks the gate
    // nor writes to the model.
    if (!record || record->IsGroup() || value == record->Value(index.column()))
        return;
    // The gate's handlers may reload the list: the index is taken again afterwards.
    const QPersistentModelIndex cell(index);
    // The gate must run before the validity test, since it may remove the row; record isn't used
    // after it for the same reason.
    if (m_view->AcceptEdit(*record, index.column(), value) && cell.isValid())
        model->setData(cell, value, Qt::EditRole);
}
