// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtWidgets/QDialog>

class IPelkHost;
class PcuGeneralItems;
class QLabel;
class QPushButton;
class QTextEdit;

namespace pelk::chart {
class ChartControl;
class ChartViewerPane;
} // namespace pelk::chart

namespace pelk::xml {
class Node;
}

namespace prs {

// The report viewing service's modal chart window: the chart of one run's texts, its extra text and
// the print, copy and margins buttons, on the picture box both chart windows share.
class frmChtViewer : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)
public:
    explicit frmChtViewer(QWidget *parent = nullptr);
    ~frmChtViewer() override;

    void SetHostObj(IPelkHost *cIHostObj);
    // Registers the window as the host's skin client; the chart and the extra text start hidden.
    void Load();
    void SetReportKey(const QString &sKey) { m_reportKey = sKey; }
    QString ReportKey() const { return m_reportKey; }
    // Fills the chart from the run's texts through the reader; false with sWhy, the reader's text,
    // which the caller records (the window shows nothing itself).
    bool SetReport(const QString &sParamsXml, const QString &sConfigXml, const QString &sDataXml,
                   QString *sWhy = nullptr);
    // Unregisters the skin client; errors are not reported.
    void Unload();

    // The outer XML of the first node the XPath selects under the node; empty on any failure.
    static QString GetNodeXml(const pelk::xml::Node &cNode, const QString &sXPath);
    // Sets the chart's titles that the items name, as the readers do.
    void ApplyChartTitles(const PcuGeneralItems &cItems);

    void SetSkin(IPelkSkin *cINewSkin) override;

    pelk::chart::ChartViewerPane *picChart = nullptr;
    pelk::chart::ChartControl *cht = nullptr;
    QLabel *lblNoData = nullptr;
    QTextEdit *rtxtExtra = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdSetMargins = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdHelp = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void cmdPrint_Click();
    void cmdCopy_Click();
    void cmdSetMargins_Click();
    void FormResize();

    QWidget *m_content = nullptr;
    IPelkHost *m_cHostObj = nullptr;
    QString m_reportKey;
    bool m_bSkinRegistered = false;
    bool m_bUnloaded = false;
};

} // namespace prs
