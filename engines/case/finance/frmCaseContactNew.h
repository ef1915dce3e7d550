// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseContactRules.h"

#include "frmCaseEntryBase.h"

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
class frmCaseContactNew : public frmCaseEntryBase
{
    Q_OBJECT

public:
    explicit frmCaseContactNew(QWidget *parent = nullptr);
    ~frmCaseContactNew() override;

    // The owner answering the events; not owned. Without one OK is refused.
    void SetEvents(ICaseContactDialogEvents *cEvents) { m_events = cEvents; }
    // Keeps the host, takes its lookup-data manager and proposes the current employee.
    void SetHostObj(IPelkHost *cIHostObj);
    bool SetContactType(qint32 eType);
    // Fills the lists, registers as skin client and shows the data.
    void Load();
    // 0 new, 1 edit, 2 view (any other value: view).
    void SetMode(qint32 eMode);
    bool GetData(QString &sDataXml);
    bool SetData(const QString &sDataXml);

    void SetSkin(IPelkSkin *cINewSkin) override;

    const CaseContactRules::Record &Record() const { return m_rec; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool LoadCase(const QString &sKey, bool bByGuid) override;
    void LoadLists();
    void ApplyMode();
    void ShowData();
    void ReadControls();
    bool ValidateInput();
    bool CheckDuplicate();
    bool ReportCheck(const CaseContactRules::Check &cCheck);
    CaseContactRules::TypeInfo TypeOf(qint32 eType) const;
    void SelectInCombo(QComboBox *combo, const QString &sId);
    void icContactType_Click();
    void cmdOK_Click();
    void txtCaseID_LostFocus();

    ICaseContactDialogEvents *m_events = nullptr;
    CaseContactRules::Record m_rec;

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
