// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ContactCardRules.h"
#include "ContactRecord.h"
#include "IContactWindows.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class DataChangeListener;
class IContactItemEvents;
class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class PucContactList;
class PucContactSelector;
class PucDateInput;
class PucMenuButton;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

// The contact card "新建联系人": one company or person created (mode 0), changed (1) or viewed (2 and
// any other value). It stores nothing itself: OK and "继续添加" hand the row and the company's
// linked persons to its owner (IContactItemEvents), and a text the owner answers keeps the card open.
// Which sections the user sees and changes comes from the rights on the contact, asked once per card;
// the rules live in ContactCardRules. A company's linked persons live in the card's list until the
// company is saved: the helper creates, picks and changes them and announces each on the card's own
// listener.
//
// Calling order: SetEvents, SetHostObj, SetCaption, the selection switches and SetOption, then (new)
// SetData when there is data and SetMode 0, or (edit, view) SetMode and SetData; exec; when InputOK,
// GetData. The window loads at the first SetMode, SetData or show (Load).
class frmContactItem : public QDialog, public IPelkSkinClient, public IContactCardWindow
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmContactItem(QWidget *parent = nullptr);
    ~frmContactItem() override;

    // The owner answering the save events; not owned. Without one a save is refused.
    void SetEvents(IContactItemEvents *cEvents) override { m_events = cEvents; }

    bool InputOK() const { return m_inputOK; }
    // Keeps the host and takes its data access engine, lookup-data manager and current employee (the
    // creator and employee in charge of a new contact).
    void SetHostObj(IPelkHost *cIHostObj) override;
    // The caption, "%old%" standing for "新建联系人"; only before the window loads.
    void SetCaption(const QString &sCaption) override;
    void EnableCompanyPersonSelection(bool bEnabled);
    void EnableContactRoleSelection(bool bEnableCustomer, bool bEnableRoleSelection);
    void SetCompanyContact(bool bCompany);
    void SetContactRole(qint32 nCustomerType, qint32 nContactType);
    void SetMode(qint32 eMode) override;
    qint32 Mode() const { return m_mode; }
    // "enabletypesel", "enablecustomersel", "enablerolesel" (a number, not 0 on) and "caption"; false,
    // nothing changed, for a text that does not parse.
    bool SetOption(const QString &sOptionXml) override;
    bool SetData(const QString &sDataXml, const QString &sLinkManXml) override;
    bool GetData(QString &sDataXml, QString *sLinkManXml = nullptr);

    // Fills the lists, sets the caption and the tabs, registers as skin client and shows the record;
    // once.
    void Load() override;
    // Removes the skin-client registration; also done when the card goes.
    void Unload() override;
    // Placed over the owner and shown modally.
    void ShowModal(QWidget *OwnerForm) override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    // The record and the rights as the card holds them now.
    const ContactRecord &Record() const { return m_record; }
    const ContactCardRules::Rights &Rights() const { return m_rights; }
    QString LinkManXml() const { return m_sLinkManXml; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Record procedures.
    bool prvParseRecord(const QString &sDataXml);
    bool prvBuildRecord(QString &sDataXml);
    void prvLoadAccessRights();
    void prvFillControls();
    void prvReadControls();
    void prvReset(qint32 nResetLevel);
    bool prvValidateInput(bool bShowMsg);
    // bForSave: the composition goes only into an empty address box, so that a typed address stays.
    void prvComposeAddress(bool bWrite, bool bForSave = false);
    qint32 prvSearchSimilarContacts(QString &sResultXml, bool bShowMsg);
    void prvPromptSimilarContacts();
    void prvShowSimilarContacts(const QString &sListXml, QWidget *OwnerForm);

    // Control procedures.
    void prvInitControls();
    void prvLockControls(bool bLockAll);
    void prvLoadLinkMen(const QString &sLinkManXml, const QString &sSelKey = {});
    void prvApplyMode();
    void prvSwitchCompanyPerson();

private:
    void BuildWindow();
    QWidget *BuildBasicPage();
    QWidget *BuildMorePage();
    void ConnectHandlers();
    void LoadPickList(QComboBox *combo, const QString &sList, const QString &sSortCol, bool bNumber,
                      const QString &sKey, const QString &sText, const QString &sText2, const QString &sTag);
    ContactCardRules::ContactCardControls ReadControlValues() const;
    void ShowControlValues(const ContactCardRules::ContactCardControls &c);
    bool Save(bool bContinue);
    void OnCheckExist();
    void OnCountryClick();
    void OnProvinceClick();
    void OnCityClick();
    void FillProvinces();
    void FillCities();
    void OnTitleClick();
    void OnJuridicalPersonSelected(const QString &sContactGUID);
    void OnNameLeft(QWidget *now);
    void OnDisplayNameLeft(QWidget *now);
    // An address put in beside the offered "@" (pasted, or with its own "@" typed) drops the offer.
    void OnEmailEdited(const QString &sText);
    // Leaving the e-mail box: the offered "@" alone, or in front of a typed address, goes; an address
    // of another form is refused with the focus back in the box (not when the card is cancelled).
    void OnEmailLeft(QWidget *cNext);
    static bool IsEmailAddress(const QString &sText);
    void RebuildDisplayNames();
    void FocusCheckField(ContactCardRules::Field eField);
    QString SelectedKey(QComboBox *combo) const;
    QString SelectedTag(QComboBox *combo) const;
    std::optional<qint32> SelectedNumber(QComboBox *combo) const;
    bool SelectKey(QComboBox *combo, const QString &sKey);
    static void SetOption(QRadioButton *option, bool bChecked);
    // Linked persons.
    void UpdateLinkManButtons();
    void OnAddLinkMan(const QString &sKey);
    void OnEditLinkMan();
    void OnDeleteLinkMan();
    void OnViewLinkMan();
    void OnLinkManAdded(const QString &sDataID, const QString &sDataItemXml);
    void OnLinkManUpdated(const QString &sDataID, const QString &sDataItemXml);
    void OnLinkManDeleted(const QString &sDataID);
    // The focused linked person's key; empty when none has the focus.
    QString FocusedLinkMan(QString *sRowXml = nullptr) const;

    IContactItemEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;

    qint32 m_mode = 0;
    bool m_inputOK = false;
    bool m_loaded = false;
    bool m_rightsLoaded = false;
    bool m_companyPersonSelection = true;
    bool m_customerSelection = true;
    bool m_roleSelection = true;
    QString m_sCaption;
    QString m_sLinkManXml;
    QString m_currentEmp;
    ContactRecord m_record;
    ContactCardRules::Rights m_rights;
    // While the record is shown, focus and click handlers stay quiet.
    bool m_filling = false;
    // While the box holds the "@" it offered, untouched: the text as last edited; empty otherwise.
    QString m_emailOffer;
    // The card's own listener: the helper announces the persons it creates, picks and changes on it.
    DataChangeListener *m_cDataChangeListener;

public:
    // The controls, named as the form names them.
    QLabel *lblType;
    QRadioButton *optCompany;
    QRadioButton *optPerson;
    QTabWidget *tabContact;
    QLineEdit *txtContactID;
    QPushButton *cmdAddNew;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdCheckExist;

    QGroupBox *fraNameCompany;
    QLineEdit *txtNameCompany;
    QLineEdit *txtInitialsCompany;
    PucContactSelector *pcsJP;
    QLineEdit *txtJPJobTitle;
    QComboBox *icCompanyCategory;
    QGroupBox *fraNamePerson;
    QLineEdit *txtLastName;
    QLineEdit *txtFirstName;
    QLineEdit *txtInitialsPerson;
    QComboBox *icDisplayName;
    QComboBox *icTitle;

    QLineEdit *txtTelO;
    QLineEdit *txtTelH;
    QLineEdit *txtEmail;
    QLineEdit *txtTelF;
    QLineEdit *txtTelM;
    QLineEdit *txtWebsite;
    QLabel *lblTelHPerson;
    QLabel *lblTelHCompany;
    QLabel *lblTelMPerson;
    QLabel *lblTelMCompany;

    QWidget *picContactTypeCompany;
    QRadioButton *optGeneralCompany;
    QRadioButton *optGJFUnit;
    QRadioButton *optLawerFirm;
    QWidget *picContactTypePerson;
    QRadioButton *optGeneralPerson;
    QRadioButton *optGJFPerson;
    QRadioButton *optLawer;
    QRadioButton *optCustomerNot;
    QRadioButton *optCustomerGeneral;
    QRadioButton *optCustomerConsultant;
    QComboBox *icChargeEmp;

    QGroupBox *fraInfoCompany;
    PucContactList *pclLinkMan;
    QToolButton *cmdAddContactPush;
    QPushButton *cmdEditContact;
    QPushButton *cmdDelContact;
    QPushButton *cmdViewContact;
    PucMenuButton *cmdAddContact;
    QGroupBox *fraInfoPerson;
    QRadioButton *optGenderM;
    QRadioButton *optGenderF;
    QRadioButton *optGenderN;
    QComboBox *icNation;
    QComboBox *icNationality;
    PucDateInput *dtpBirthday;
    QLineEdit *txtSpouseName;
    QComboBox *icIDCardType;
    QLineEdit *txtIDCardNo;
    QLineEdit *txtJobCompany;
    QLineEdit *txtJobTitle;

    QComboBox *icCountry;
    QComboBox *icProvince;
    QComboBox *icCity;
    QLineEdit *txtStreet;
    QLineEdit *txtZipcode;
    QLineEdit *txtAddress;
    QToolButton *cmdAutoGenAddr;
    QLineEdit *txtRemark;
    QComboBox *icBank;
    QLineEdit *txtAcctNo;

private:
    QButtonGroup *m_kindGroup;
    QButtonGroup *m_companyTypeGroup;
    QButtonGroup *m_personTypeGroup;
    QButtonGroup *m_customerGroup;
    QButtonGroup *m_genderGroup;
};
