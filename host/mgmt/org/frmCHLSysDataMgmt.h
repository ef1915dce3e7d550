// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtTreeListFrame.h"

#include "IHostSysDataWindow.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class IPelkDataCollection;
class QPushButton;

// The system-data window "系统数据管理", opened by "sysdata.mgmt": a tree of the master-data lists
// beside the list of the one opened. Each list is a data collection of its own component, created by
// its class name through the host's component factory; the collection sets up and fills the list and
// runs the item commands, and the window refreshes the list when the open collection's data-change
// id is reported. The window writes nothing itself.
//
// An opening is built aside and taken over only once every step succeeded: a failed one leaves the
// previous collection, its id, key and path label in place.
class frmCHLSysDataMgmt : public frmMgmtTreeListFrame, public IHostSysDataWindow
{
    Q_OBJECT
    Q_INTERFACES(IHostSysDataWindow)

public:
    explicit frmCHLSysDataMgmt(QWidget *parent = nullptr);
    ~frmCHLSysDataMgmt() override;

    // IHostSysDataWindow: the node selected and opened when the window loads.
    void SetPdListKey(const QString &sKey) override;

    // The key of the node opened last and the data-change id its collection follows; empty and 0
    // until a collection is open.
    QString CurrentKey() const { return m_sCurKey; }
    qint32 OpenDataChangeID() const { return m_nDCID; }
    // The open collection; none until one is opened.
    IPelkDataCollection *DataCollection() const { return m_cDataColl; }

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    void AfterFirstSkin() override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    QStringList TreeIconIDs() const override;
    std::pair<QString, QString> NodeImageIDs(const QTreeWidgetItem *cNode) const override;
    void ReleaseWindowObjects() override;

private:
    void prvBuildControls();
    // Pane minimums from what the tree's rows and the item buttons need.
    void prvFitPanes();
    void prvConnectActions();

    void LoadGroupTree();
    void InitList();
    // Creates and sets up the collection of the node; false when any step fails, the window's
    // state then unchanged.
    bool OpenDataCollection(const QString &sKey, const QString &sClassName);
    void prvApplyListSelectionRules();
    // The focused row's key; "请先从列表中选择一个项目。" without one.
    QString prvFocusedKeyOrFail() const;
    // Runs a call of the open collection; a false answer raises its error.
    void prvCollectionCall(const std::function<bool(IPelkDataCollection &)> &cCall);
    void prvRefresh();

    void cmdOpen_Click();
    void cmdRefresh_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdView_Click();
    void cmdDelete_Click();
    void tvGroup_NodeClick();
    void tvGroup_DblClick();
    void DataChange(qint32 eType, qint32 nDCID, const QString &sDataID) override;

    QString m_sPdListKey;
    QString m_sCurKey;
    qint32 m_nDCID = 0;
    // The open collection's object (owned) and its contract.
    std::unique_ptr<QObject> m_cDataCollObj;
    IPelkDataCollection *m_cDataColl = nullptr;

    QPushButton *cmdOpen = nullptr;
};
