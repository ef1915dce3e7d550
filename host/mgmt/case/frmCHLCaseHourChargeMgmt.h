// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtFrame.h"

#include "HourChargeMgmtRules.h"

#include <QtCore/QMetaObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include <functional>
#include <memory>

class clsCHLCaseHourChargeHelper;
class PcuDataCtrlHelper;
class PucDataList;
class PucDateInput;
class QComboBox;
class QLabel;
class QPushButton;

// The billable-hour window "卷宗小时计费管理", opened by "hourcharge.mgmt": the current employee's
// cases as lead ("主办卷宗") and as assistant ("协办卷宗"), the billable-hour items of one case by
// period, lawyer and status, the item commands sent through the host ("case.newhourcharge",
// "case.edithourcharge", "case.delhourcharge", "case.sumhourcharge") and the printed hourly-fee list
// ("rpt.runmodal" with a report data file made here). The window writes no item itself: the list
// follows the data-change events of id 2006.
//
// Selecting a node only tells whether "新建" may be used; the list shows a case after a double click,
// "刷新" or the tree's "刷新" with a case selected. Items are always read with the current employee's
// rights; the lawyer chosen narrows what is shown.
class frmCHLCaseHourChargeMgmt : public frmMgmtFrame
{
    Q_OBJECT

public:
    explicit frmCHLCaseHourChargeMgmt(QWidget *parent = nullptr);
    ~frmCHLCaseHourChargeMgmt() override;

    // What the list was last loaded for.
    const phost::HourChargeMgmtRules::LoadedFilter &LoadedFilter() const { return m_filter; }

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    void ApplyListSkins(IPelkSkin *cSkin) override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    QStringList TreeIconIDs() const override;
    std::pair<QString, QString> NodeImageIDs(const QTreeWidgetItem *cNode) const override;
    // The four status icons cut from the skin's strip "tools.hc_status".
    bool ApplySkinPictures(IPelkSkin *cSkin) override;
    void ReleaseWindowObjects() override;

private:
    void prvBuildControls();
    void prvConnectActions();

    void InitializeFilters();
    void InitializeItemList();
    // Throws the case list's error; the two group nodes stay.
    void LoadCaseTree();
    bool ReadSelection(bool bShowError);
    void LoadItemList(bool bShowError);
    void UpdateItemButtons();
    void PrintItemList();

    // The items of the loaded filter; throws.
    QString prvReadItems();
    QString prvEmpGUID() const;
    QString prvSelectedNodeID();
    QString prvFocusedKey() const;
    // Runs a command; a refusal or failure throws the host's error.
    void prvRunCmd(const QString &sCmdName, const phost::HourChargeMgmtRules::Options &cOptions,
                   QWidget *ParentForm);
    // Runs an action: an error ends it and shows its text in an error box.
    void prvAct(const std::function<void()> &cAction);
    static void prvShowCurrentError();

    void tvGroup_NodeClick(QTreeWidgetItem *cNode);
    void tvGroup_DblClick();
    void cmdRefresh_Click();
    void cmdRefreshGroup_Click();
    void cmdStat_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    // An item added by this window's own "新建" for the case selected in the tree brings the list to
    // that case, which need not be the one it showed.
    void DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml) override;
    void DataChanged(qint32 nDCID) override;
    void DataDeleted(qint32 nDCID, const QString &sDataID) override;

    std::unique_ptr<clsCHLCaseHourChargeHelper> m_cHourChargeHelper;
    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrlHelper;
    phost::HourChargeMgmtRules::LoadedFilter m_filter;
    // Set while this window's "新建" runs its command.
    bool m_bAdding = false;
    // The status icons of the last skin that named its strip, by item status.
    QList<QIcon> m_statusIcons;

    QComboBox *icCaseStatus = nullptr;
    QPushButton *cmdRefreshGroup = nullptr;
    QWidget *picList = nullptr;
    QWidget *picListSub = nullptr;
    QLabel *Label1 = nullptr;
    PucDateInput *dtpFrom = nullptr;
    QLabel *Label2 = nullptr;
    PucDateInput *dtpTo = nullptr;
    QComboBox *icStatus = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *icEmp = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblGroupPath = nullptr;
    PucDataList *pdlList = nullptr;
    QPushButton *cmdStat = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
};
