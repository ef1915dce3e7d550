// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmChtViewer.h"

#include "IPelkHost.h"
#include "PcuGeneralItems.h"
#include "ThisUtils.h"

#include "ChartControl.h"
#include "ChartReader.h"
#include "ChartViewerPane.h"
#include "XmlNode.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace prs {

namespace {

// Lays out the modal chart window around a ChartViewerPane and turns its buttons into calls on
// that pane. A caller goes through SetHostObj, Load, SetReport and Unload in that order: Load
// registers with the host, SetReport fills the pane and switches the buttons, and Unload takes the
// registration back. The controls sit in m_content, which FormResize places by hand, because the
// dialog itself has no layout.
QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(80);
    return b;
}

pelk::chart::ChartReader::Options readerOptions()
{
    // The modal window leaves the legend box as the chart control has it.
    pelk::chart::ChartReader::Options options;
    options.applyLegendBox = false;
    return options;
}

} // namespace

frmChtViewer::frmChtViewer(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChtViewer"));
    setWindowTitle(QStringLiteral("报表统计"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);
    // 8835 x 6285 twips.
    resize(589, 419);
    m_content = new QWidget(this);
    picChart = new pelk::chart::ChartViewerPane(QStringLiteral("(No data for report...)"), readerOptions(), m_content);
    // These three members repeat the pane's own pointers; no further widgets are made for them.
    cht = picChart->cht;
    lblNoData = picChart->lblNoData;
    rtxtExtra = picChart->rtxtExtra;
    cmdPrint = button(m_content, "cmdPrint", QStringLiteral("&Print"));
    cmdCopy = button(m_content, "cmdCopy", QStringLiteral("&Copy"));
    cmdSetMargins = button(m_content, "cmdSetMargins", QStringLiteral("Set &Margins ..."));
    cmdClose = button(m_content, "cmdClose", QStringLiteral("Close"));
    cmdHelp = button(m_content, "cmdHelp", QStringLiteral("&Help"));
    // Help stays disabled, and no click handler is connected to it below.
    cmdHelp->setEnabled(false);
    // Enter clicks Close unless another button has the focus; Esc closes as Close does.
    cmdClose->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdSetMargins);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(11, 8, 11, 8);
    layout->setSpacing(8);
    // The stretch of 1 gives all spare height to the chart, while the button row keeps its own.
    layout->addWidget(picChart, 1);
    layout->addLayout(buttons);
    setTabOrder(cmdPrint, cmdCopy);
    setTabOrder(cmdCopy, cmdSetMargins);
    setTabOrder(cmdSetMargins, cmdClose);
    setTabOrder(cmdClose, cmdHelp);

    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdSetMargins, &QPushButton::clicked, this, [this] { cmdSetMargins_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // The pane can ask for a new layout by itself, without the window changing size.
    connect(picChart, &pelk::chart::ChartViewerPane::LayoutNeeded, this, [this] { FormResize(); });
    // No layout manages m_content, so it gets its first geometry here, ahead of the first resize
    // event.
    FormResize();
}

frmChtViewer::~frmChtViewer()
{
    Unload();
}

void frmChtViewer::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
}

void frmChtViewer::Load()
{
    // The flag keeps a second Load from registering twice. It holds the host's answer, so a
    // refused registration is not undone later.
    if (m_cHostObj && !m_bSkinRegistered)
        m_bSkinRegistered = m_cHostObj->RegisterSkinClient(this);
    cht->hide();
    rtxtExtra->hide();
}

// The reason is handed over on success as well, so sWhy is overwritten whenever it is given. The
// wait cursor covers only the filling of the pane.
bool frmChtViewer::SetReport(const QString &, const QString &sConfigXml, const QString &sDataXml, QString *sWhy)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    const bool done = picChart->Apply(sConfigXml, sDataXml, why);
    QGuiApplication::restoreOverrideCursor();
    if (sWhy)
        *sWhy = why;
    // Success and having a chart are two things: texts can be applied without yielding a chart,
    // and then the result is true but print, copy and margins stay disabled.
    const bool hasChart = done && picChart->HasChart();
    cmdPrint->setEnabled(hasChart);
    cmdCopy->setEnabled(hasChart);
    cmdSetMargins->setEnabled(hasChart);
    FormResize();
    return done;
}

void frmChtViewer::Unload()
{
    if (m_bUnloaded)
        return;
    // Set before the host is called, so a call that comes back into Unload, or the later one from
    // the destructor, returns at once.
    m_bUnloaded = true;
    if (m_cHostObj && m_bSkinRegistered) {
        // The destructor runs this too, and an exception leaving a destructor would end the
        // program.
        try {
            m_cHostObj->UnRegisterSkinClient(this);
        } catch (...) {
        }
    }
    m_bSkinRegistered = false;
}

// A null node, a path that selects nothing and an exception all give the same empty string, so a
// caller cannot tell them apart.
QString frmChtViewer::GetNodeXml(const pelk::xml::Node &cNode, const QString &sXPath)
{
    try {
        if (cNode.isNull())
            return {};
        const pelk::xml::Node found = cNode.selectSingleNode(sXPath);
        return found.isNull() ? QString() : found.xml();
    } catch (...) {
        return {};
    }
}

// Changes a copy of the model and sets it back once at the end. Titles the items do not name keep
// their text: with only a "left" item, the right, top and bottom titles stay as they were.
void frmChtViewer::ApplyChartTitles(const PcuGeneralItems &cItems)
{
    pelk::chart::ChartModel model = cht->Model();
    static const std::pair<const char *, qint32> names[] = {{"left", pelk::chart::TITLE_LEFT},
                                                            {"right", pelk::chart::TITLE_RIGHT},
                                                            {"top", pelk::chart::TITLE_TOP},
                                                            {"bottom", pelk::chart::TITLE_BOTTOM}};
    for (const auto &[name, title] : names) {
        const QString key = QString::fromLatin1(name);
        // The test is for the item and not for its value, so an item with an empty value still
        // replaces the title.
        if (cItems.GetItemByName(key))
            model.titles[title] = pelk::chart::ChartReader::TitleText(title, cItems.GetItemValueByName(key));
    }
    cht->SetModel(model);
}

void frmChtViewer::cmdPrint_Click()
{
    // Beside its extra text when there is one; no message follows a print, only an error's, and the
    // file's name when, without a printer, the chart went to a PDF file.
    QString why;
    if (!picChart->Print(why))
        ::ThisUtils::ShowErrorMsg(why);
    else if (!picChart->LastPdfFile().isEmpty())
        ::ThisUtils::ShowInfoMsg(QStringLiteral("没有可用的打印机，图表已打印到 PDF 文件：") + picChart->LastPdfFile());
}

void frmChtViewer::cmdCopy_Click()
{
    picChart->CopyToClipboard();
    ::ThisUtils::ShowInfoMsg(QStringLiteral("The graphic report has been successfully copied to clipboard. ") +
                             QStringLiteral("You can paste it to other program now."));
}

void frmChtViewer::cmdSetMargins_Click()
{
    picChart->PageSetup();
}

void frmChtViewer::SetSkin(IPelkSkin *)
{
    // The window holds no control that takes the skin's icon mask colour.
}

void frmChtViewer::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void frmChtViewer::FormResize()
{
    // A minimized window has no useful size, so the content keeps the geometry it had before.
    if (isMinimized())
        return;
    // LayoutSize decides the content's size from the window's, so the two need not be equal.
    m_content->setGeometry(QRect(QPoint(0, 0), pelk::chart::ChartViewerPane::LayoutSize(size())));
}

} // namespace prs
