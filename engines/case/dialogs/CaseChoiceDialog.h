// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDialog.h"

#include "IPelkSkinClient.h"

#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class PcuGeneralItems;
class PucCaseInput;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// What the dialogs that choose a case share: the case-number input with its information box, the
// employee's right on the held case asked of the driver, OK and Cancel, validation with focus, the
// skin's button icons, and the row XML in and out. A dialog object serves one showing.
//
// Life cycle: SetHostObj, then the first SetData (or showing) loads the dialog: it registers as skin
// client and prepares its controls; destroying it unregisters it. SetData reads the starting row and
// shows it, OK validates and keeps the choice, GetData gives it as a row ("row" of "col" items).
class CaseChoiceDialog : public QDialog, public IPelkSkinClient, public ICaseDialog
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    ~CaseChoiceDialog() override;

    QDialog *Dialog() override;
    // Keeps the host (not owned; it outlives the dialog) and the current employee.
    void SetHostObj(IPelkHost *cIHostObj) override;
    bool InputOK() const override;
    // Loads the dialog when not yet loaded, reads the row and shows it. False (the text shown) when
    // reading failed; an unreadable row changes nothing.
    bool SetData(const QString &sDataXml) override;
    // The chosen data; false (the text shown) when it could not be written.
    bool GetData(QString &sDataXml) override;
    // The case input's find button and the OK and Cancel icons; ignores nullptr.
    void SetSkin(IPelkSkin *cINewSkin) override;

    // Registers with the host's skins and prepares the controls, once.
    void Load();

Q_SIGNALS:
    // Asks the driver for the employee's right on the case; eRight comes preset to
    // PCAR_ACCESS_UNKNOWN, which stands for no answer.
    void RetrieveEmpCaseAccessRightAction(const QString &sEmpGUID, const QString &sCaseGuid, qint32 &eRight);

protected:
    explicit CaseChoiceDialog(QWidget *parent = nullptr);

    // The shared controls; the dialog places them in its layout.
    QLabel *lblCaseID;
    PucCaseInput *pciCaseID;
    QGroupBox *Frame1;
    QPlainTextEdit *txtCaseInfo;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    IPelkHost *m_cHostObj = nullptr;
    QString m_sEmpGUID;
    QString m_sCaseGUID;

    // On load, after the skin registration; the base hands the host to the case input.
    virtual void InitializeControls();
    // The starting row's items (the row parsed); throws on failure.
    virtual void TakeInputData(const PcuGeneralItems &cItems) = 0;
    virtual void ShowInputData() = 0;
    // The dialog's checks in order; the first failing one calls Refuse.
    virtual void CheckInput() = 0;
    // Takes the validated choice from the controls.
    virtual void SaveInputData() = 0;
    // The answer's items in their order.
    virtual void BuildOutputData(PcuGeneralItems &cItems) const = 0;
    // After the case input's case changed and the right on it was asked (PCAR_ACCESS_UNKNOWN when
    // it holds no case).
    virtual void CaseRightShown(qint32 eRight);
    // Whether OK may be clicked now; the base: unless the held case was refused.
    virtual bool OkAllowed() const;
    // Runs before OK validates: the case input re-checks its typed text.
    virtual void BeforeValidate();

    // Ends the checks with the message; the control gets the focus when it is enabled.
    [[noreturn]] void Refuse(const QString &sMsg, QWidget *cFocus);
    // Checks in order; false after showing the first failure (when bShowMsg) and focusing its control.
    bool ValidateInput(bool bShowMsg);
    void UpdateOkState();
    // The right of the driver's answer; no answer shows "无法取得卷宗的存取权限。" and stays unknown.
    qint32 QueryCaseAccessRight(const QString &sEmpGUID, const QString &sCaseGuid);
    // The lawyer in charge and the creation date, then the case name on a second line.
    static QString ComposeCaseInfoText(const PcuGeneralItems &cItems);
    // Red for a refusal, else the box's normal colour; painted at once.
    void ShowCaseInfo(const QString &sText, bool bError = false);
    // The buttons in a row at the right, as the dialogs end.
    QLayout *ButtonRow();

    void showEvent(QShowEvent *event) override;

private:
    void prvCaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataItemXml);
    void prvOkClicked();
    void prvCancelClicked();

    // The control the last refused check names.
    QWidget *m_cRefusalFocus = nullptr;
    bool m_bInputOK = false;
    bool m_bLoaded = false;
    bool m_bRegistered = false;
    // The case input holds a case the employee may open; OK starts enabled so that it can tell
    // what is missing.
    bool m_bCaseOk = true;
};
