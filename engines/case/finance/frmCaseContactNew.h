// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseContactRules.h"

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class ICaseContactDialogEvents;
class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class PucContactSelector;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The case contact dialog "卷宗联系人": a contact or an employee attached to a case in a role and on a
// side (new mode), or the side of an attached one changed (edit mode). It reads and writes nothing
// itself: its owner answers its events. The rules live in CaseContactRules.
//
// Calling order: SetEvents, SetHostObj, SetCaseGUID or SetCaseID, SetContactType, EnableCaseInput,
// Load, SetMode, (edit) SetData, exec; when InputOK, GetData; Unload.
class frmCaseContactNew : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseContactNew(QWidget *parent = nullptr);
    ~frmCaseContactNew() override;

    // The owner answering the events; not owned. Without one OK is refused.
    void SetEvents(ICaseContactDialogEvents *cEvents) { m_events = cEvents; }
    // Keeps the host, takes its lookup-data manager and proposes the current employee.
    void SetHostObj(IPelkHost *cIHostObj);
    bool SetContactType(qint32 eType);
    // Loads the case by number or GUID through the owner and locks the case input; false (the error
    // shown) when it is not found.
    bool SetCaseID(const QString &sCaseID);
    bool SetCaseGUID(const QString &sCaseGUID);
    // Whether the case number may be typed in new mode; takes effect at the next SetMode.
    void EnableCaseInput(bool bEnabled) { m_caseInputEnabled = bEnabled; }
    bool InputOK() const { return m_inputOK; }
    // Fills the lists, registers as skin client and shows the data.
    void Load();
    // Removes the skin-client registration; also done when the dialog goes.
    void Unload();
    // 0 new, 1 edit, 2 view (any other value: view).
    void SetMode(qint32 eMode);
    bool GetData(QString &sDataXml);
    bool SetData(const QString &sDataXml);

    void SetSkin(IPelkSkin *cINewSkin) override;

    const CaseContactRules::Record &Record() const { return m_rec; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool LoadCase(const QString &sKey, bool bByGuid);
    void LoadLists();
    void ApplyMode();
    void ShowData();
    void ReadControls();
    bool ValidateInput();
    bool CheckDuplicate();
    bool ReportCheck(const CaseContactRules::Check &cCheck);
    CaseContactRules::TypeInfo TypeOf(qint32 eType) const;
    QString SelectedKey(QComboBox *combo) const;
    QString SelectedTag(QComboBox *combo) const;
    void SelectInCombo(QComboBox *combo, const QString &sId);
    void icContactType_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtCaseID_LostFocus();

    ICaseContactDialogEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    CaseContactRules::Record m_rec;
    qint32 m_mode = 0;
    bool m_inputOK = false;
    bool m_caseInputEnabled = true;
    bool m_registered = false;

    QLabel *lblCaseID = nullptr;
    QLineEdit *txtCaseID = nullptr;
    QComboBox *icContactType = nullptr;
    QLabel *lblContact = nullptr;
    PucContactSelector *pcsContact = nullptr;
    QComboBox *icEmp = nullptr;
    QLabel *lblContactSide = nullptr;
    QComboBox *icContactSide = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
