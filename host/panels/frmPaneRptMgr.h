// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostPanel.h"
#include "IPelkSkinClient.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

class PcuOption;
class QTreeWidget;
class QTreeWidgetItem;

// The main window's report pane: report folders and their reports from the report configuration
// file (section "rpt"); a double click on a report runs its "rpt.run" command through the host.
class frmPaneRptMgr : public QWidget, public IHostPanel, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    // Item data of the tree's nodes.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;
    static constexpr int PictureRole = Qt::UserRole + 2;

    explicit frmPaneRptMgr(QWidget *parent = nullptr);
    ~frmPaneRptMgr() override;

    // IHostPanel: keeps the host (not owned) and registers the pane as its skin client. The pane keeps
    // no state of its own in the UI status.
    void SetHostObj(clsHostObj *cHostObj) override;
    bool GetUIStatus(QString &sStatusXml) override;
    bool SetUIStatus(const QString &sStatusXml) override;
    // The pane's pictures are its own.
    void SetSkin(IPelkSkin *cINewSkin) override;

    // Section "rpt" of a report configuration file or text into the tree. False with the error kept
    // when the configuration cannot be read, or when the tree could be built only in part.
    bool LoadDataFile(const QString &sCfgFile);
    bool LoadData(const QString &sCfgXml);

    QString GetLastError() const { return m_cErr.GetErrorMsg(); }
    QTreeWidget *Tree() const { return tvList; }
    // The report list: id, title and picture key of each report as the file lists them.
    const PcuGeneralItems &ReportItems() const { return m_cRptItems; }
    // What a double click on the node does.
    void RunNode(QTreeWidgetItem *cNode);

protected:
    // The nodes' pictures are read when the pane is first shown after a building.
    void showEvent(QShowEvent *event) override;

private:
    bool prvBuild(PcuOption &cFile);
    // The node of position p of folder i, or nullptr when the position yields none.
    QTreeWidgetItem *prvPositionNode(PcuOption &cFile, qint32 nFolder, qint32 nPosition);
    // Throws for a key outside the pane's picture list.
    static void prvCheckPicture(const QString &sKey);
    QIcon prvPicture(const QString &sKey) const;
    // Every node takes the picture its PictureRole names.
    void prvShowPictures();

    QPointer<clsHostObj> m_cHost;
    PcuErrObject m_cErr;
    PcuGeneralItems m_cRptItems;
    QTreeWidget *tvList = nullptr;
    // The style reads each picture from its files anew: every node of a kind shares one.
    mutable QHash<QString, QIcon> m_pictures;
    // Reading the style's first pictures loads every image-format plugin; a pane built while hidden,
    // as the start-up builds it, waits for its first show.
    bool m_picturesShown = false;
};
