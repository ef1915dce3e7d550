// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// The frame the case contact dialog and the fee and payment dialogs share: the case taken by number
// or GUID, the host with its lookup lists, the skin-client registration, Cancel and closing, and the
// combo and edit helpers. Each dialog loads its case through its own owner.
class frmCaseEntryBase : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    ~frmCaseEntryBase() override;

    // Loads the case by number or GUID through the owner and locks the case input; false (the error
    // shown) when it is not found.
    bool SetCaseID(const QString &sCaseID);
    bool SetCaseGUID(const QString &sCaseGUID);
    // Whether the case number may be typed in new mode; takes effect at the next SetMode.
    void EnableCaseInput(bool bEnabled) { m_caseInputEnabled = bEnabled; }
    bool InputOK() const { return m_inputOK; }
    // The case given could not be read because the server is away, or its schema is being changed:
    // the dialog is not to be shown, that told already.
    bool CaseUnreachable() const { return m_caseUnreachable; }
    // Removes the skin-client registration; also done when the dialog goes.
    void Unload();

protected:
    explicit frmCaseEntryBase(QWidget *parent);

    // The case through the owner; false (the error shown) when none is taken.
    virtual bool LoadCase(const QString &sKey, bool bByGuid) = 0;
    // Shows the owner's answer to a case look-up and notes whether it was the outage or the schema.
    void ShowCaseError(const QString &sError);

    // Keeps the host and takes its lookup-data manager; false without a host.
    bool TakeHost(IPelkHost *cIHostObj);
    void RegisterSkinClient();
    void SkinButtons(IPelkSkin *cSkin, QPushButton *ok, QPushButton *cancel);
    // Selected key of a combo (empty when none) and its tag.
    QString SelectedKey(QComboBox *combo) const;
    QString SelectedTag(QComboBox *combo) const;
    // A locked flat edit takes no typing and the button-face colour; an unlocked one the window colour.
    static void LockEdit(QLineEdit *edit, bool bLocked);
    // A focus-out the user made: focus lost to a message box or a pop-up is no leaving of the box.
    static bool LeftByUser(const QEvent *event);
    static bool IsEnter(const QKeyEvent *event);

    void cmdCancel_Click();
    void closeEvent(QCloseEvent *event) override;

    IPelkHost *m_host = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    qint32 m_mode = 0;
    bool m_inputOK = false;
    bool m_caseInputEnabled = true;
    bool m_registered = false;
    bool m_caseUnreachable = false;
};
