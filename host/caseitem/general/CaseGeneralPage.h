// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseItemTabPage.h"

#include <memory>

class CaseGeneralRules;
class PcuDataCtrlHelper;
class PcuGeneralItems;
class PucBlockTextInput;
class PucDataList;
struct PucDataRows;
class PucMenuButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The case window's general tab "卷宗首页": the case's number, name, status and dates, its
// classification, charge and agency data, facts and strategy and its key contacts. Nine fields are
// edited in place and saved by "保存修改"; the case's settings, agreement, printed forms and actions
// are sent as commands. The rules live in CaseGeneralRules; this page shows them.
class CaseGeneralPage : public CaseItemTabPage
{
    Q_OBJECT

public:
    explicit CaseGeneralPage(QWidget *parent = nullptr);
    ~CaseGeneralPage() override;

    // Sets up the contact list, the block-text inputs, the three menus and the three image combos,
    // and listens for the case's own updates (2000) to show a changed status.
    void InitializeTab(frmCHLCaseItem *cWindow) override;
    // Fills the tab from the general data; shows its own errors and never throws.
    void LoadTab(const QString &sData) override;
    // The window's editable state is read from the window itself.
    void UpdateTabButtons(bool bEnabled) override;
    void ApplyTabSkin(IPelkSkin *cSkin) override;
    void FollowContainerColors() override;
    // Without messages: the close and discard prompts ask whether anything changed.
    bool CollectChanges(QString &sChanges) override;
    // With the database error box: the close prompt's Yes.
    bool SaveChanges() override;
    void RefreshSFBCategory(const QString &sItemXml) override;
    void RefreshChargeInfo(const QString &sItemXml) override;

    // The key contacts, from the contacts tab's data (the not-shared text without its view right):
    // the rows read once when they can be, else picked from the data text.
    void LoadCaseContacts(const QString &sData) override;
    // The case's agency agreement changed: the agreement buttons follow.
    void SetAgreementDoc(const QString &sDocGUID, const QString &sTplGUID);

    // The change row of the nine fields (empty: nothing changed); false when a check fails, after its
    // message when bShowMessages.
    bool CollectGeneralChanges(QString &sChangeRow, bool bShowMessages);
    // Collects and writes; false when a check or the write fails (the write's error shown when
    // bShowDbErrors).
    bool SaveGeneralChanges(bool bShowDbErrors);
    const CaseGeneralRules &Rules() const { return *m_rules; }

private:
    void BuildControls();
    void InitializeGeneralTab();
    void FillGeneralData(const PcuGeneralItems &cRow);
    void ShowDates(const PcuGeneralItems &cRow);
    void ShowChargeInfo(const PcuGeneralItems &cRow);
    void SetLegalAidCheck(bool bLegalAid);
    void ShowSFBCategory(const PcuGeneralItems &cRow);
    void LoadBriefContacts(const QString &sData);
    void LoadBriefContactRows(const PucDataRows &cRows);
    void UpdateGeneralButtons();
    bool Editable() const;
    bool GeneralViewRight() const;
    void ApplyRoleRule();
    void ApplyLegalAidRule();
    void PlaceDealershipBlock();
    // The case's status, dates and case-operation entries read again after a case action.
    void RefreshCaseStatus();
    void RunButtonCommand(const QString &sControl);
    void RunMenuCommand(PucMenuButton *cMenu, const QString &sKey);
    void SelectDealerships();
    void cmdCaseSave_Click();

    std::unique_ptr<CaseGeneralRules> m_rules;
    std::unique_ptr<PcuDataCtrlHelper> m_dataCtrl;

    QGroupBox *fraStatus = nullptr, *fraContB = nullptr, *fraFee = nullptr, *fraType = nullptr, *fraJBAQ = nullptr,
              *fraBASL = nullptr;
    QLineEdit *txtCaseID = nullptr, *txtCaseStatus = nullptr, *txtCaseStartDate = nullptr, *txtCaseApprDate = nullptr,
              *txtCaseCloseDate = nullptr, *txtCaseFileDate = nullptr, *txtCaseName = nullptr;
    QLineEdit *txtCaseType = nullptr, *txtCaseCategory = nullptr, *txtCaseReason = nullptr, *txtSFBCategory = nullptr,
              *txtOpposingRole = nullptr;
    QLabel *lblCaseReason = nullptr, *lblCaseProcess = nullptr, *lblCaseRole = nullptr, *lblOpposingRole = nullptr,
           *lblDealership = nullptr;
    QWidget *rowProcess = nullptr, *rowRole = nullptr, *rowOpposing = nullptr;
    QPushButton *cmdSFBCategory = nullptr, *cmdLawAid = nullptr, *cmdDealershipSel = nullptr;
    QCheckBox *chkLawAid = nullptr;
    QComboBox *icCaseAbroad = nullptr, *icCaseProcess = nullptr, *icCaseRole = nullptr;
    PucBlockTextInput *pbtCaseDealership = nullptr, *pbtCaseDesc = nullptr, *pbtCaseSolution = nullptr;
    QLineEdit *txtCaseValue = nullptr, *txtChargeType = nullptr;
    QPushButton *cmdChargeType = nullptr, *cmdCommission = nullptr, *cmdCaseAgreementPush = nullptr;
    PucDataList *pdlBriefContact = nullptr;
    QPushButton *cmdCaseSave = nullptr, *cmdCaseOperationPush = nullptr, *cmdPrintOperationPush = nullptr;
    PucMenuButton *cmdCaseAgreement = nullptr, *cmdCaseOperation = nullptr, *cmdPrintOperation = nullptr;
};
