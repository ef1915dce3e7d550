// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucListFooter.h"

#include "PucListView.h"
#include "PucRecordModel.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

// Paints a strip under a list with one text per column, each lined up with that column's header
// section. The setters store the caption and the texts, keyed by the column's model index, and ask
// for a repaint; paintEvent does the layout, reading the header and the record model afresh each
// time. So nothing about column geometry is stored, and the constructor only has to turn header,
// scroll bar and model signals into repaints. The view pointer is used without a check, so it must
// be valid whenever the footer paints.
PucListFooter::PucListFooter(PucListView *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    setFont(view->font());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView *head = view->header();
    auto repaint = [this] { update(); };
    connect(head, &QHeaderView::sectionResized, this, repaint);
    connect(head, &QHeaderView::sectionMoved, this, repaint);
    connect(head, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(view->RecordModel(), &QAbstractItemModel::modelReset, this, repaint);
}

PucListFooter::~PucListFooter() = default;

QString PucListFooter::Caption() const
{
    return m_caption;
}

void PucListFooter::SetCaption(const QString &sCaption)
{
    m_caption = sCaption;
    update();
}

QString PucListFooter::Text(qint32 nItemIndex) const
{
    return m_texts.value(nItemIndex);
}

void PucListFooter::SetText(qint32 nItemIndex, const QString &sText)
{
    // An empty text drops the entry, so a first column cleared this way shows the caption again.
    if (sText.isEmpty())
        m_texts.remove(nItemIndex);
    else
        m_texts.insert(nItemIndex, sText);
    update();
}

void PucListFooter::Clear()
{
    m_caption.clear();
    m_texts.clear();
    update();
}

QSize PucListFooter::sizeHint() const
{
    return {0, fontMetrics().height() + 8};
}

void PucListFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().color(QPalette::ButtonText));

    const QHeaderView *head = m_view->header();
    const PucRecordModel *model = m_view->RecordModel();
    // Sections are placed relative to the view's viewport, which starts inside the view's frame.
    const int offset = m_view->viewport()->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
    bool first = true;
    for (int visual = 0; visual < head->count(); ++visual) {
        const int logical = head->logicalIndex(visual);
        // Skipped before first is cleared, so the caption passes over hidden sections to the first
        // one shown.
        if (head->isSectionHidden(logical) || logical >= model->ColumnCount())
            continue;
        QString text = m_texts.value(logical);
        Qt::Alignment align = model->Column(logical).cellAlignment;
        if (first && text.isEmpty()) {
            text = m_caption;
            align = Qt::AlignLeft;
        }
        first = false;
        if (text.isEmpty())
            continue;
        // With offset 1, a section at 100 and size 80, the cell starts at 105 and is 72 wide: 4
        // pixels free at either side.
        const QRect cell(offset + head->sectionViewportPosition(logical) + 4, 0, head->sectionSize(logical) - 8,
                         height());
        painter.drawText(cell, int(align | Qt::AlignVCenter | Qt::TextSingleLine),
                         fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
    }
}
