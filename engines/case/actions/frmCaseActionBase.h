// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseActionRules.h"
#include "ICaseActionDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class IPelkSkin;
class PcuDataCtrlHelper;
class PcuGeneralItems;
class PdsLookupDataMgr;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the close, filing and restore dialogs share: the case picker (the employee's list, or a typed
// number looked up on leaving the picker or choosing), the status name, the read-only date boxes, the
// confirmation, OK and Cancel, Enter moving on, the skin icons and the talk with the case actions
// helper. Each dialog configures its status rule, its fields and its row; the rules live in
// CaseActionRules. The window is loaded by the first SetData (or when shown without one).
class frmCaseActionBase : public QDialog, public ICaseActionDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    ~frmCaseActionBase() override;

    QDialog *Dialog() override { return this; }
    void SetEvents(ICaseActionDialogEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetOption(const QString &sOptionXml) override;
    bool SetData(const QString &sDataXml) override;
    bool InputOK() const override { return m_inputOK; }

    void SetSkin(IPelkSkin *cINewSkin) override;

    QString CaseGUID() const { return m_caseGuid; }
    QString CaseID() const { return m_caseId; }
    // The record's GUID: made by the first OK that passes the checks, kept for every later OK.
    QString RecordGUID() const { return m_recordGuid; }

protected:
    explicit frmCaseActionBase(QWidget *parent);

    // The picker and the two buttons (the dialog places them).
    void BuildCommonControls();
    // A read-only box of the case information in the button-face colour.
    QLineEdit *MakeInfoBox(const char *sName);
    // Enter in these controls moves the focus on.
    void MoveOnEnter(std::initializer_list<QWidget *> cControls);
    // The name of the status in "s_s_case_status"; empty when there is none.
    QString StatusName(qint32 nStatus) const;
    QString CurrentEmpGUID() const;
    // Shows the failed check and focuses its control when it is enabled and visible.
    bool ReportCheck(const CaseActionRules::Check &cCheck, bool bShowMsg);
    // Selected key of a combo (empty when none).
    QString SelectedKey(QComboBox *combo) const;
    static QString ShortDate(const QDate &dtValue);
    // Locks a flat edit against typing, with the dialog's colour when locked.
    void LockEdit(QLineEdit *edit, bool bLocked);
    // Loads the case by its key (GUID or number); false with the error shown.
    bool LoadCase(const QString &sKey, bool bByGuid);

    // ---- what each dialog does ----
    virtual void ReadOption(const PcuGeneralItems &) {}
    virtual void OnHost() {}
    virtual void LoadLists() {}
    virtual void BeforeCaseLoad() {}
    // Takes the case row of a case found; the error of the status rule, empty when it may be used.
    virtual QString AcceptCase(const QString &sRowXml, qint32 nStatus, const QString &sStatusName) = 0;
    // Whether a refused case is forgotten (its keys cleared) or kept for showing.
    virtual bool ForgetRefusedCase() const { return true; }
    virtual void ShowCaseData() = 0;
    virtual void ShowInputData() {}
    virtual bool ValidateInput(bool bShowMsg) = 0;
    virtual void ReadInput() = 0;
    virtual QString Question() const = 0;
    virtual QString QuestionTitle() const { return QStringLiteral("警告"); }
    virtual void AfterRefusedStore() {}
    virtual void OnSkin(IPelkSkin *) {}

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    ICaseActionDialogEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    bool m_caseInput = true;
    bool m_inputOK = false;
    QString m_recordGuid;
    QString m_caseGuid;
    QString m_caseId;
    QString m_caseRow;

    QLabel *lblCaseID = nullptr;
    QComboBox *icCaseID = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void EnsureLoaded();
    void LoadCaseList();
    void icCaseID_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Unload();

    bool m_loaded = false;
    bool m_registered = false;
    bool m_picking = false;
};
