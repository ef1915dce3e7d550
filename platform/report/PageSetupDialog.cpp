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
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace pelk::report {

namespace {

// Lets the user choose paper, orientation and margins, and holds the choice against a probe
// printer of its own before accepting it. The constructor ties the probe to the print queue, or
// makes it a PDF printer when there is none, then fills the fields from the given layout. A change
// of paper or orientation asks the probe for new least margins. OK runs accept(), which closes the
// dialog only if refusal() finds nothing wrong; the caller then reads the result from
// pageLayout().
QList<QPageSize> offeredPapers(const QString &queue)
{
    QList<QPageSize> papers;
    if (!queue.isEmpty())
        papers = QPrinterInfo::printerInfo(queue).supportedPageSizes();
    // Covers both no queue and a queue that reports no papers, so the list is never empty.
    if (papers.isEmpty())
        for (const QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5,
                                               QPageSize::Letter, QPageSize::Legal})
            papers.append(QPageSize(id));
    return papers;
}

// Uses the C locale, so there is a point and two decimals on any system: 6.3 gives "6.30".
QString millimetres(qreal value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

QString PageSetupDialog::paperName(const QPageSize &paper)
{
    // The queues name their papers in English ("US Letter"), and Qt's Chinese texts call Letter
    // 美国信纸 (Letter) / ANSI A: the papers of a Chinese office go by these.
    static const struct
    {
        QPageSize::PageSizeId id;
        const char16_t *name;
    } names[] = {
        {QPageSize::A3, u"A3"},
        {QPageSize::A4, u"A4"},
        {QPageSize::A5, u"A5"},
        {QPageSize::A6, u"A6"},
        {QPageSize::B4, u"B4"},
        {QPageSize::B5, u"B5"},
        {QPageSize::JisB4, u"JIS B4"},
        {QPageSize::JisB5, u"JIS B5"},
        {QPageSize::Prc16K, u"16 开"},
        {QPageSize::Prc32K, u"32 开"},
        {QPageSize::Letter, u"信纸"},
        {QPageSize::Legal, u"法律专用纸"},
        {QPageSize::Executive, u"行政纸"},
        {QPageSize::Tabloid, u"小报纸"},
        {QPageSize::EnvelopeDL, u"DL 信封"},
        {QPageSize::EnvelopeC5, u"C5 信封"},
        {QPageSize::Envelope10, u"10 号信封"},
        {QPageSize::EnvelopeMonarch, u"君主信封"},
    };
    // Matches by id alone, whatever name the queue gave the paper.
    for (const auto &known : names)
        if (known.id == paper.id())
            return QString::fromUtf16(known.name);
    // A size made afresh from the id carries Qt's name instead of the queue's; a custom size has
    // no such name and keeps its own.
    if (paper.id() != QPageSize::Custom)
        return QPageSize(paper.id()).name();
    return paper.name();
}

PageSetupDialog::PageSetupDialog(const QPrinter &printer, const QPageLayout &layout, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("页面设置"));
    // A queue the print system cannot be asked about is set up as a file printer is: nothing can be
    // checked against it.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
        if (!info.isNull()) {
            // Set together with a probe for that queue. An empty m_queue therefore means a PDF
            // probe, which the paper list below relies on.
            m_queue = printer.printerName();
            m_probe = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
    }
    if (!m_probe) {
        m_probe = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_probe->setOutputFormat(QPrinter::PdfFormat);
    }

    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("paper"));
    const QPageSize::PageSizeId kept = layout.pageSize().id();
    for (const QPageSize &paper : offeredPapers(m_queue)) {
        // A queue lists a paper once more for borderless printing, under the same id.
        if (paper.id() == QPageSize::Custom || m_paper->findData(int(paper.id())) >= 0)
            continue;
        // The id travels as the entry's data and is what updateLeastMargins() and pageLayout()
        // read back; the text is for the user and the messages.
        m_paper->addItem(paperName(paper), int(paper.id()));
    }
    // A file printer takes any paper; a queue only its own: one it lacks opens on its default.
    if (m_queue.isEmpty() && kept != QPageSize::Custom && m_paper->findData(int(kept)) < 0)
        m_paper->addItem(paperName(QPageSize(kept)), int(kept));
    int at = m_paper->findData(int(kept));
    if (at < 0)
        at = m_paper->findData(int(QPrinterInfo::printerInfo(m_queue).defaultPageSize().id()));
    // findData answers -1 when the queue's default is not listed either, which would leave the box
    // without a choice; the first paper is taken then.
    m_paper->setCurrentIndex(std::max(at, 0));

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
    // The layout may come in other units: 72 points have to show as 25.4 mm.
    QPageLayout inMillimetres = layout;
    inMillimetres.setUnits(QPageLayout::Millimeter);
    const QMarginsF margins = inMillimetres.margins();
    // The order left, top, right, bottom is shared by m_margins, the values in
    // updateLeastMargins() and the QMarginsF in pageLayout(); change them together.
    const struct
    {
        const char *name;
        const char *label;
        qreal value;
    } sides[] = {
        {"leftMargin", "左边距（毫米）：", margins.left()},
        {"topMargin", "上边距（毫米）：", margins.top()},
        {"rightMargin", "右边距（毫米）：", margins.right()},
        {"bottomMargin", "下边距（毫米）：", margins.bottom()},
    };
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QDoubleSpinBox(this);
        m_margins[i]->setObjectName(QString::fromLatin1(sides[i].name));
        // Two decimals: a queue's least margins are whole points (6.35 mm), kept to the hundredth.
        m_margins[i]->setDecimals(2);
        m_margins[i]->setRange(0, 100);
        form->addRow(QString::fromUtf8(sides[i].label), m_margins[i]);
    }
    // The least margins before the values: a kept margin below the queue's least shows as the least,
    // which is what the queue keeps.
    updateLeastMargins();
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setValue(sides[i].value);
    // Connected only now because filling the paper box already moves its index from -1 to 0, at a
    // time when the margin boxes do not exist.
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PageSetupDialog::updateLeastMargins);
    // The two radio buttons share a parent and exclude each other, so watching one of them catches
    // both directions.
    connect(m_landscape, &QRadioButton::toggled, this, &PageSetupDialog::updateLeastMargins);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // accept is virtual, so this reaches PageSetupDialog::accept() and its check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(buttons);
}

PageSetupDialog::~PageSetupDialog() = default;

// Puts the chosen paper and orientation on the probe and takes the lower limits of the margin
// boxes from it. The constructor calls it once before the values are filled in; later the signals
// do.
void PageSetupDialog::updateLeastMargins()
{
    // The queue gives the least margins of a paper as the printer's layout takes that paper, in the
    // orientation set first.
    m_probe->setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_probe->setPageSize(QPageSize(QPageSize::PageSizeId(m_paper->currentData().toInt())));
    QPageLayout probe = m_probe->pageLayout();
    probe.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = probe.minimumMargins();
    const qreal values[] = {least.left(), least.top(), least.right(), least.bottom()};
    // A value below the new minimum is lifted to it, but does not come back when the limit falls
    // again: 5.00 becomes 6.35 under a least margin of 6.35 and stays there for a paper that
    // allows 3.
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setMinimum(values[i]);
}

// Built anew from the fields at each call. It carries no least margins of the queue, which is why
// refusal() has to try it on the probe.
QPageLayout PageSetupDialog::pageLayout() const
{
    const QPageSize paper(QPageSize::PageSizeId(m_paper->currentData().toInt()));
    const QMarginsF margins(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value());
    return QPageLayout(paper, m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

// Returns the message for the user, or an empty string when the layout can be used. Trying the
// layout changes the probe, though not the fields.
QString PageSetupDialog::refusal() const
{
    const QPageLayout shown = pageLayout();
    const QString paper = m_paper->currentText();
    const QRectF paint = shown.paintRect(QPageLayout::Millimeter);
    // Margins of up to 100 mm can overrun a small paper: A5 upright is 148 mm wide, so 80 mm left
    // and right leave -12. This comes before the probe, so the user reads the real reason.
    if (paint.width() <= 0 || paint.height() <= 0)
        return QStringLiteral("页边距占满了纸张“%1”，没有可打印的地方。").arg(paper);
    if (m_probe->setPageLayout(shown))
        return {};
    // After a refusal the probe shows which part it did not take: another paper size means the
    // paper, otherwise the margins are to blame.
    if (!m_probe->pageLayout().pageSize().isEquivalentTo(shown.pageSize()))
        return QStringLiteral("打印机“%1”不能使用纸张“%2”。").arg(m_queue, paper);
    QPageLayout least = m_probe->pageLayout();
    least.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = least.minimumMargins();
    // One arg call fills all the places at once, so a "%3" within a queue name is not taken for a
    // place of its own.
    return QStringLiteral("打印机“%1”在纸张“%2”上的页边距至少为：左 %3、上 %4、右 %5、下 %6 毫米。")
        .arg(m_queue, paper, millimetres(m.left()), millimetres(m.top()), millimetres(m.right()), millimetres(m.bottom()));
}

// On a refusal QDialog::accept() is not called, so the dialog stays open with the entries as they
// were.
void PageSetupDialog::accept()
{
    const QString why = refusal();
    if (why.isEmpty()) {
        QDialog::accept();
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("页面设置"), why, QMessageBox::Ok, this);
    // The message contains queue and paper names, which the automatic format could take for
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace pelk::report
