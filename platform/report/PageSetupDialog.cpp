// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageSetupDialog.h"

#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace pelk::report {

namespace {

QList<QPageSize> offeredPapers(const QPrinter &printer)
{
    QList<QPageSize> papers;
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        papers = QPrinterInfo::printerInfo(printer.printerName()).supportedPageSizes();
    if (papers.isEmpty())
        for (const QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5,
                                               QPageSize::Letter, QPageSize::Legal})
            papers.append(QPageSize(id));
    return papers;
}

} // namespace

PageSetupDialog::PageSetupDialog(const QPrinter &printer, const QPageLayout &layout, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("页面设置"));
    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("paper"));
    const QPageSize::PageSizeId kept = layout.pageSize().id();
    bool keptOffered = false;
    for (const QPageSize &paper : offeredPapers(printer)) {
        if (paper.id() == QPageSize::Custom)
            continue;
        m_paper->addItem(paper.name(), int(paper.id()));
        keptOffered = keptOffered || paper.id() == kept;
    }
    if (!keptOffered && kept != QPageSize::Custom)
        m_paper->addItem(QPageSize(kept).name(), int(kept));
    const int at = m_paper->findData(int(kept));
    if (at >= 0)
        m_paper->setCurrentIndex(at);

    m_portrait = new QRadioButton(QStringLiteral("纵向"), this);
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape = new QRadioButton(QStringLiteral("横向"), this);
    m_landscape->setObjectName(QStringLiteral("landscape"));
    (layout.orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    auto *orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("纸张："), m_paper);
    form->addRow(QStringLiteral("方向："), orientation);
    // No margin below what the printer can print: the printer would refuse the layout.
    QPageLayout inMillimetres = layout;
    inMillimetres.setUnits(QPageLayout::Millimeter);
    const QMarginsF margins = inMillimetres.margins();
    const QMarginsF least = inMillimetres.minimumMargins();
    const struct
    {
        const char *name;
        const char *label;
        qreal value;
        qreal least;
    } sides[] = {
        {"leftMargin", "左边距（毫米）：", margins.left(), least.left()},
        {"topMargin", "上边距（毫米）：", margins.top(), least.top()},
        {"rightMargin", "右边距（毫米）：", margins.right(), least.right()},
        {"bottomMargin", "下边距（毫米）：", margins.bottom(), least.bottom()},
    };
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QDoubleSpinBox(this);
        m_margins[i]->setObjectName(QString::fromLatin1(sides[i].name));
        m_margins[i]->setDecimals(1);
        m_margins[i]->setRange(sides[i].least, 100);
        m_margins[i]->setValue(sides[i].value);
        form->addRow(QString::fromUtf8(sides[i].label), m_margins[i]);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(buttons);
}

QPageLayout PageSetupDialog::pageLayout() const
{
    const QPageSize paper(QPageSize::PageSizeId(m_paper->currentData().toInt()));
    const QMarginsF margins(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    return QPageLayout(paper, m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

} // namespace pelk::report
