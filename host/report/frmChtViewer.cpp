// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmChtViewer.h"

#include "ReportRunner.h"

#include "HostThisUtils.h"
#include "ThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkSkin.h"

#include "HostChartLibrary.h"

#include "ChartControl.h"
#include "ChartViewerPane.h"
#include "ChartViewerPaneFunctions.h"

#include "PelkError.h"
#include "PelkMessage.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmChtViewer::frmChtViewer()
    : frmReportViewerBase("frmChtViewer", QStringLiteral("报表统计"))
    , m_chart(phost::ChartPaneFunctions())
{
    // The window-class table makes none without the chart library; this is for a caller that did not ask.
    if (!m_chart)
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法创建窗口 - frmChtViewer"));
    // The controls lie on a panel of at least the smallest layout size; the window shows part of it.
    m_content = new QWidget(this);
    // The pane's members are reached through the library's functions, which the program does not link.
    picChart = m_chart->create(QStringLiteral("(尚未加载数据...)"), m_content, [this] { FormResize(); });
    if (!picChart)
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法创建窗口 - frmChtViewer"));
    cht = picChart->cht;
    lblNoData = picChart->lblNoData;
    rtxtExtra = picChart->rtxtExtra;
    cmdSetMargins = button(m_content, "cmdSetMargins", QStringLiteral("设定边距"));
    cmdPrint = button(m_content, "cmdPrint", QStringLiteral("打印"));
    cmdCopy = button(m_content, "cmdCopy", QStringLiteral("复制"));
    cmdClose = button(m_content, "cmdClose", QStringLiteral("关闭"));

    // The picture box over a row of buttons: set margins, copy and print at its left, close at its right.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addWidget(cmdSetMargins);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdPrint);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(11, 8, 11, 8);
    layout->setSpacing(8);
    layout->addWidget(picChart, 1);
    layout->addLayout(buttons);
    setTabOrder(cmdSetMargins, cmdPrint);
    setTabOrder(cmdPrint, cmdCopy);
    setTabOrder(cmdCopy, cmdClose);

    connect(cmdSetMargins, &QPushButton::clicked, this, [this] { cmdSetMargins_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    FormResize();
}

frmChtViewer::~frmChtViewer()
{
    FormUnload();
    m_runner.reset();
}

bool frmChtViewer::Load()
{
    cht->hide();
    rtxtExtra->hide();
    RegisterSkin();
    return true;
}

bool frmChtViewer::NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = m_runner->RunChart(m_sRptID, sParams, bCanceled, ParentForm,
                                         [this](const ReportRunner::ChartTexts &texts, QString &why) {
                                             return m_chart->apply(*picChart, texts.config, texts.data, why);
                                         });
    QGuiApplication::restoreOverrideCursor();
    if (!done || bCanceled)
        return done;
    setWindowTitle(m_runner->ModuleTitle());
    if (!m_runner->ModuleIcon16().isNull())
        setWindowIcon(m_runner->ModuleIcon16());
    const bool hasChart = m_chart->hasChart(*picChart);
    cmdPrint->setEnabled(hasChart);
    cmdCopy->setEnabled(hasChart);
    cmdSetMargins->setEnabled(hasChart);
    FormResize();
    return true;
}

void frmChtViewer::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    // Set margins has no picture.
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdPrint, "btn.print.gif"}, {cmdCopy, "btn.addnew.gif"},
        {cmdClose, "btn.cancel.gif"}});
}

void frmChtViewer::cmdSetMargins_Click()
{
    m_chart->pageSetup(*picChart);
}

void frmChtViewer::cmdPrint_Click()
{
    QString why;
    if (!m_chart->print(*picChart, why)) {
        // A message of blanks says nothing: the shared form shows none.
        ::ThisUtils::ShowErrorMsg(why);
        return;
    }
    pelk::MessageRequest request;
    request.icon = pelk::MessageIcon::Information;
    // Without a printer the chart went to a PDF file: the user learns where.
    const QString pdf = picChart->LastPdfFile();
    request.text = pdf.isEmpty() ? QStringLiteral("已打印完成！")
                                 : QStringLiteral("没有可用的打印机，图表已打印到 PDF 文件：") + pdf;
    request.title = QStringLiteral("打印成功");
    pelk::showMessage(request);
}

void frmChtViewer::cmdCopy_Click()
{
    m_chart->copyToClipboard(*picChart);
    ::ThisUtils::ShowInfoMsg(QStringLiteral("图形报告已成功地复制到剪贴板。 您现在可以粘贴到其他绘图程序中。"));
}

void frmChtViewer::cmdClose_Click()
{
    close();
}

void frmChtViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void frmChtViewer::FormResize()
{
    if (isMinimized())
        return;
    m_content->setGeometry(QRect(QPoint(0, 0), m_chart->layoutSize(size())));
}
