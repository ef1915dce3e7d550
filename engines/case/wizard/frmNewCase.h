// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "INewCaseWizard.h"
#include "IPelkSkinClient.h"

#include "PelkCurrency.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <array>
#include <memory>

class IPelkHost;
class IPelkSkin;
class NewCaseDataset;
class PcuDataCtrlHelper;
class PcuGeneralItems;
class PdsLookupDataMgr;
class PucBlockTextInput;
class PucContactSelector;
class PucMenuButton;
class NewCaseHourRateList;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// "新建卷宗": the modal wizard in which a user opens a case or completes a draft, on seven pages of
// tabNewCase. The case lives in a NewCaseDataset the window holds; the window stores nothing itself
// but raises the events of INewCaseWizardEvents, and an answer with an error keeps it open.
//
// Calling order: SetHostObj, SetData (loads the window first) or the first showing (loads it), exec,
// then InputOK, GetData, OpenOnFinish, caseguid, CaseID. Loading fills the pages' lists from the host's
// lookup-data manager; without one it fails.
class frmNewCase : public QDialog, public INewCaseWizard, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)
    // The tests reach the page transfer and the procedures the handlers run.
    friend class frmNewCaseTestPeer;

public:
    static constexpr int kPageCount = 7;
    static constexpr int kAidPage = 5;

    explicit frmNewCase(QWidget *parent = nullptr);
    ~frmNewCase() override;

    QDialog *Dialog() override;
    void SetEvents(INewCaseWizardEvents *cEvents) override;
    void SetHostObj(IPelkHost *cIHostObj, qint32 sysForce) override;
    bool SetData(const QString &sCaseDatasetXml, bool bCaseCreated) override;
    bool GetData(QString &sCaseDatasetXml) override;
    bool InputOK() const override { return m_bInputOK; }
    bool CaseCreated() const override { return m_bCaseCreated; }
    QString caseguid() const override;
    QString CaseID() const override;
    bool OpenOnFinish() const override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    // Fills the lists and shows the record; runs once. False (message shown) when the lists cannot
    // be loaded; the window then must not be shown.
    bool Load();
    // The error of a failed Load.
    QString LoadError() const { return m_sLoadError; }

    // The case record, for the driver's tests and the page handlers.
    NewCaseDataset &Record() { return *m_data; }

protected:
    // RunConflictCheck's answers; a failed check is its own answer, never "no conflict".
    enum ConflictAnswer : qint32 { ConflictNone = 0, ConflictIgnored = 1, ConflictShown = 2, ConflictCheckFailed = -1 };

    // The contacts of the page: one row per role, no contact in two roles nor both in a role and among
    // the extra contacts. False (the selector is then emptied) when the contact is refused.
    bool SetCaseContact(qint32 nType, qint32 nSide, const QString &sContactGUID, const PcuGeneralItems &cData);
    QString GetContactGUIDByType(qint32 nType);
    QString GetContactNameByType(qint32 nType);
    QString GetContactTypeName(qint32 nType);
    virtual void UpdateCaseName(bool bForce);
    bool CheckContactConflict(const QString &sContactList, QString &sResult);
    virtual qint32 RunConflictCheck(bool bQueryMode);
    // Side-A contacts need a telephone and an address before the case is finished.
    bool CheckOurPartyContactInfo();
    bool EditContact(const QString &sContactRow);
    virtual bool EditExtraContacts();
    // The extra-contacts dialog as shown (the tests answer it).
    virtual void ShowExtraContactDialog(QDialog &wnd);
    // The conflict viewer as shown (the tests answer it).
    virtual void ShowConflictViewer(QDialog &wnd);

    // The hour-rate grid of page 3 and the rows it mirrors.
    void SetupHourRateGrid();
    bool FillHourRateGrid(const QString &sRatesXml);
    bool ReadHourRateGrid(QString &sRatesXml);
    virtual void RebuildHourRates();
    double GetEmpHourRate(const QString &sEmpGUID);

    virtual bool SaveCase(bool bShowSuccess);
    virtual bool PrintCaseInfoForm(const QString &sCaseGUID);

    // Page checks: the first failing rule's message (when bShowMsg), its page in front, its control
    // focused. ValidateForFinish checks every page and the case-wide rules before a case is finished.
    virtual bool ValidatePage(qint32 nPage, bool bShowMsg);
    virtual bool ValidateForFinish(bool bShowMsg);
    QString GetCaseCategoryCode(const QString &sCaseCatGUID);
    bool CheckCaseIDUsed(const QString &sCaseID, const QString &sExcludeGUID, bool &bUsed);
    // Whether the fee is within the firm's limits; sMsg the refusal or the error that stopped the check.
    bool CheckChargeLimit(qint32 nChargeType, pelk::Currency fee, pelk::Currency caseValue, QString &sMsg);

    // The agency agreement: a case document of the stored case, recorded on the case at once.
    bool OpenAgreement();
    bool GenerateAgreement();
    bool BrowseAgreement();
    // The chosen file's full name; empty when the user cancels.
    virtual QString SelectOpenFile(const QString &sTitle);
    bool StoreAgreementDoc(const QString &sFileName, const QString &sTplRowXml, QString &sDocGUID);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

    // Fills the pages' lists and sets the pages up, without showing the record; Load runs it first.
    // Throws when the lists cannot be read at all.
    void LoadWizardLists();

private:
    void BuildPages();
    QWidget *BuildCaseTypePage();
    QWidget *BuildContactPage();
    QWidget *BuildDescPage();
    QWidget *BuildChargePage();
    QWidget *BuildSfbPage();
    QWidget *BuildAidPage();
    QWidget *BuildFinishPage();

    bool FillImageCombo(QComboBox *ctl, const QString &sList, const QString &sSortBy, bool bAsNumber,
                        const QString &sKey, const QString &sText, const QString &sText2, const QString &sTag,
                        QString *sListXml = nullptr);
    void FillTree(QTreeWidget *tree, const QString &sList);
    void FinishTree(QTreeWidget *tree, QLineEdit *txtPath);
    void ShowCaseData();
    void ShowMainContacts();
    void ShowAgreementState();
    void ReadPage(qint32 nPage);
    void ReadAllPages();

    // Pickers and captions by case type; the loaders show their own errors.
    void ApplyCaseTypeLayout(qint32 nCaseType);
    void LoadCaseCatList(qint32 nCaseType, qint32 nSelect);
    void LoadReasonCatList(const QString &sCaseCatGUID, qint32 nSelect);
    void LoadReasonList(const QString &sCaseCatGUID, const QString &sReasonCatGUID, qint32 nSelect);
    void LoadBizTypeList(const QString &sListID, qint32 nSelect);
    void SyncReasonClassification(const QString &sReasonGUID);
    void InsertPlaceholder(QComboBox *combo, qint32 nSelect);
    static void ClearPlaceholderText(QComboBox *combo);
    void ProposeCaseID();
    void RefreshOpposingRoleLock();
    void SetOpposingRoleLocked(bool bLocked);

    void icCaseCat_Click();
    void icReasonCat_Click();
    void icReason_Click();
    void icCaseRole_Click();
    void icChargeEmp_Click();
    void icChargeType_Click();
    // The charge page's fields for the charge type.
    void ApplyChargeTypeLayout(qint32 nChargeType);
    // Fixes the pages' least size at the largest any page needs, whichever charge type shows.
    void HoldLargestSize();
    void pcsContact_LostFocus(int nIndex);
    void cmdChkConflict_Click();
    void cmdExtraContact_Click();
    void cmdDealershipSel_Click();
    void cmdCaseInfo_Click();
    void SelectTreeNode(QTreeWidget *tree, const QString &sID, QLineEdit *txtPath);

    void tabNewCase_Switch(int nIndex);
    void cmdBack_Click();
    void cmdNext_Click();
    void cmdFinish_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void chkAid_Click();
    void optCaseType_Click(int nIndex);
    void cmdAgreementPush_Click();
    void NodeClick(QTreeWidgetItem *node, QLineEdit *txtPath);

    // Stores the case through the owner's events with the state given; false (message shown) when
    // the owner refuses or there is none. The record keeps its state only when the store succeeded.
    bool StoreCase(qint32 nStatus);
    // The stored case takes its number (the one it has, else the next of the counter); false
    // (message shown) when it cannot.
    bool GenerateCaseID();
    // The box shows the number the case took, unless the user typed a number of his own.
    void ShowAssignedCaseID();
    void cmdAgreement_ItemClick(const QString &sKey);
    // The focus and key handling of the number boxes and the case-number box.
    bool NumberBoxEvent(QLineEdit *txtBox, QEvent *event);
    void NumberBox_LostFocus(QLineEdit *txtBox);
    void txtCaseID_Focus(bool bIn);
    void ShowPage(qint32 nPage);

    std::unique_ptr<NewCaseDataset> m_data;
    std::unique_ptr<PcuDataCtrlHelper> m_cDataCtrl;
    IPelkHost *m_cHostObj = nullptr;
    PdsLookupDataMgr *m_cLookupDataMgr = nullptr;
    QObject *m_cDataAccess = nullptr;
    INewCaseWizardEvents *m_events = nullptr;
    QString m_sEmpGUID;
    QString m_sChargeEmpGUID;
    QString m_sRoleListXml;
    // The legal department's ID as last read for the case-number proposal.
    QString m_sCaseCatID;
    // The number the owner gave the case (a stored draft's or the finish's); a proposal shows it.
    QString m_sAssignedCaseID;
    QString m_sLoadError;
    bool m_bLoaded = false;
    bool m_bLoadFailed = false;
    bool m_bRegistered = false;
    bool m_bInputOK = false;
    bool m_bCaseCreated = false;
    int m_nPrevPage = -1;
    // Set while the window itself brings a page back: leaving it then runs no checks.
    bool m_bPageGuard = false;
    QString m_sConflictResult;

    QLabel *lblCaseID;
    QLineEdit *txtCaseID;
    QTabWidget *tabNewCase;
    std::array<QWidget *, kPageCount> pic{};
    QPushButton *cmdBack;
    QPushButton *cmdNext;
    QPushButton *cmdFinish;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;

    // Page 0.
    std::array<QRadioButton *, 3> optCaseType{};
    QCheckBox *chkAid;
    QComboBox *icCaseAbroad;
    QLabel *lblCaseCat;
    QComboBox *icCaseCat;
    QLabel *lblReasonCat;
    QComboBox *icReasonCat;
    QLabel *lblReason;
    QComboBox *icReason;
    QLineEdit *txtReason;
    QComboBox *icCaseTake;
    QLabel *lblPhase;
    QComboBox *icCasePhase;
    QComboBox *icCaseRole;
    QLineEdit *txtCaseOpposingRole;
    QWidget *imgTrianglePhase;
    QWidget *picPhase;
    // Page 1.
    QLabel *lblChargeEmp;
    QComboBox *icChargeEmp;
    std::array<QLabel *, 5> lblContact{};
    std::array<PucContactSelector *, 5> pcsContact{};
    QPushButton *cmdChkConflict;
    QPushButton *cmdExtraContact;
    QLabel *lblNeed4;
    QLabel *lblCaseName;
    QLineEdit *txtCaseName;
    // Page 2.
    PucBlockTextInput *pbtCaseDesc;
    PucBlockTextInput *pbtCaseDealership;
    QPushButton *cmdDealershipSel;
    // Page 3.
    QComboBox *icChargeType;
    QLineEdit *txtCaseValue;
    QLineEdit *txtChargePercentage;
    QLineEdit *txtChargeBasePay;
    NewCaseHourRateList *rcHourChargeRate;
    QLabel *lblCaseValue;
    QLabel *lblNeed5;
    QLabel *lblCaseValueUnit;
    QLabel *lblChargePercentage;
    QLabel *lblChargePercentageUnit;
    QLabel *lblChargeBasePay;
    QLabel *lblChargeBasePay2;
    QLabel *lblChargeBasePayUnit;
    QLabel *lblChargeAgreement;
    QLabel *lblHourChargeRate;
    PucBlockTextInput *pbtChargeAgreement;
    QLineEdit *txtXieYi;
    QPushButton *cmdAgreementPush;
    PucMenuButton *cmdAgreement;
    QPushButton *cmdCaseInfo;
    // Page 4.
    QLineEdit *txtSFBCategory;
    QTreeWidget *tvSFBCategory;
    // Page 5.
    QComboBox *icAidType;
    QComboBox *icAidFromType;
    QLineEdit *txtAidCategory;
    QTreeWidget *tvAidCategory;
    QCheckBox *chkAidDeath;
    QComboBox *icAidHandlerType;
    // Page 6.
    PucBlockTextInput *pbtCaseSolution;
    QDateTimeEdit *dtpStart;
    QCheckBox *chkOpenCase;
};
