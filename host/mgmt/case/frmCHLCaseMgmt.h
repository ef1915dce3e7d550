// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtFrame.h"

#include <QtCore/QMetaObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

class clsCHLCaseHelper;
class PcuDataCtrlHelper;
class PucCaseList;
class PucDateInput;
class QComboBox;
class QLabel;
class QPushButton;

// The case management window "卷宗管理", opened by "case.mgmt": the case tree (own, led, assisted
// and accessible cases, each by case type and category, and the latest search), the intake-date
// range and status filter, and the case commands sent through the host ("case.finditems",
// "access.setcase", "case.new", "case.openbyguid", "case.delete"). The window writes nothing itself:
// the list follows the data-change events of id 2000.
//
// A list load reads the cases of the selected node; selecting a node alone loads nothing. A change
// event reloads the node whose cases are shown (the one lblGroupPath names), whatever node the user
// has selected since. The date range outlives the window as the history data "case.historydata",
// written as "yyyy-MM-dd"; the search result lives in a temp file deleted when the window closes.
class frmCHLCaseMgmt : public frmMgmtFrame
{
    Q_OBJECT

public:
    explicit frmCHLCaseMgmt(QWidget *parent = nullptr);
    ~frmCHLCaseMgmt() override;

    // The search-result file's full name; empty until the first confirmed search.
    QString FindResultFile() const { return m_sFindResultFile; }
    // The key of the node whose cases the list shows; empty before the first load.
    QString ShownNodeKey() const { return m_sShownNodeKey; }

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    void ApplyListSkins(IPelkSkin *cSkin) override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    QStringList TreeIconIDs() const override;
    void BeforeCloseProcess() override;
    void ReleaseWindowObjects() override;
    void AfterRelease() override;

private:
    void prvBuildControls();
    void prvConnectActions();
    void prvLoadStatusBox();
    void BuildCaseTree();
    // The list load of the selected node (nothing without one); throws on failure.
    void prvLoadSelectedNode();
    void prvLoadNode(QTreeWidgetItem *cNode);
    void EnsureSearchResultNode();
    qint32 prvSelectedStatus();
    // The focused row's key (and row XML when asked).
    QString prvFocusedKey(QString *sRowXml = nullptr) const;
    // Runs a command; a refusal or failure throws the host's error.
    void prvRunCmd(const QString &sCmdName, const QString &sOption = {}, const QString &sValue = {},
                   QString *sResultXml = nullptr);
    // Runs an action: an error ends it and shows its text in an error box.
    void prvAct(const std::function<void()> &cAction);
    // Only a visible, enabled button acts.

    void cmdFind_Click();
    void cmdCaseShare_Click();
    void cmdNew_Click();
    void cmdOpen_Click();
    void cmdDelete_Click();
    void pdlList_SelectionChanged();
    void DataChanged(qint32 nDCID) override;
    void DataDeleted(qint32 nDCID, const QString &sDataID) override;

    std::unique_ptr<clsCHLCaseHelper> m_cDataHelper;
    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    QString m_sEmpGUID;
    QString m_sFindResultFile;
    QString m_sShownNodeKey;

    QWidget *picList = nullptr;
    QPushButton *cmdGroupOpt = nullptr;
    QPushButton *cmdFind = nullptr;
    QWidget *picListSub = nullptr;
    QLabel *Label1 = nullptr;
    PucDateInput *dtpFrom = nullptr;
    QLabel *Label2 = nullptr;
    PucDateInput *dtpTo = nullptr;
    QComboBox *icCaseStatus = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblGroupPath = nullptr;
    PucCaseList *pdlList = nullptr;
    QPushButton *cmdCaseShare = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdDelete = nullptr;
};
