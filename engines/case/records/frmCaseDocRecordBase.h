// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseRecordState.h"
#include "ICaseDocItemDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class PcuGeneralItems;
class PdsLookupDataMgr;
class PucContactSelector;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The frame of the four case record dialogs: the case-number and document-number fields with the case
// look-up behind them, the modes, the options, the record row's framing, Enter and focus handling, the
// input check, OK, Cancel, the change test, Print and the skin. Each dialog adds its controls, its held
// values and items, its checks and its report; the rules it shares live in CaseRecordState.
//
// Driven through ICaseDocItemDialog: events, host and options first; the window loads at the first of
// SetMode, SetData and ShowModal (so the options count and the mode applies to loaded lists).
class frmCaseDocRecordBase : public QDialog, public ICaseDocItemDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    ~frmCaseDocRecordBase() override;

    void SetEvents(ICaseDocDialogEvents *cEvents) override { m_events = cEvents; }
    // Keeps the host, takes its lookup-data manager and presets the dialog's employees with the current one.
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetOption(const QString &sOptionXml) override;
    void SetMode(qint32 eMode) override;
    // False when an item cannot be taken (its error shown; the controls keep what they showed).
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_state.inputOK; }
    // The row of the values held now (OK and Print collect the inputs first); false after an error box.
    bool GetData(QString &sDataXml) override;

    void SetSkin(IPelkSkin *cINewSkin) override;

    // Registers as skin client, fills the lists and shows the held values; once.
    void Load();
    // Removes the skin-client registration; also done when the dialog goes.
    void Unload();

    // The input check with or without messages; the first failure focuses its control.
    bool CheckInput(bool bShowMsg);
    // Whether an input differs from the value held for it; never in a read-only mode.
    bool IsDataChanged() const;

    const CaseRecordState &State() const { return m_state; }

protected:
    // sCaption: the window's title; sDefaultExt: the kind's file extension; sReportID: the report Print
    // runs, empty for a dialog without Print.
    frmCaseDocRecordBase(const QString &sCaption, const QString &sDefaultExt, const QString &sReportID,
                         QWidget *parent = nullptr);

    // One failed check: its message and the control that gets the focus.
    struct Failure
    {
        QString message;
        QWidget *control = nullptr;
    };

    QLineEdit *MakeEdit(const char *sName);
    QPlainTextEdit *MakeMultiLineEdit(const char *sName);
    QDateTimeEdit *MakeTimePicker(const char *sName);
    QComboBox *MakeEmployeeCombo(const char *sName);
    QComboBox *MakeCombo(const char *sName);
    PucContactSelector *MakeContactSelector(const char *sName);
    // A visitor or caller: the host, persons only (no companies).
    void SetUpPersonSelector(PucContactSelector *selector);
    // The chosen contact's GUID and its "display_name"; both empty when none is chosen.
    static QString SelectedContact(PucContactSelector *selector, QString *sName = nullptr);
    // A row of the grid: the label in the first column, the field over the other three.
    void AddRow(QLabel *label, QWidget *field);
    void AddPair(QLabel *label1, QWidget *field1, QLabel *label2, QWidget *field2);
    // Lays out the buttons below the rows, sets the tab order (the case and document numbers, then
    // cOwnTabOrder, then OK, Cancel and Print) and fixes the window's size.
    void FinishLayout(const QList<QWidget *> &cOwnTabOrder);

    // Single-line fields that pass the focus on at Enter and line feed and select their text on focus.
    void AddEnterField(QLineEdit *edit);

    // Helpers of the dialogs' own steps.
    QString SelectedId(QComboBox *combo) const;
    QString SelectedName(QComboBox *combo) const;
    void SelectId(QComboBox *combo, const QString &sId);
    static void ShowMultiLine(QPlainTextEdit *edit, const QString &sText);
    static QString Trimmed(const QLineEdit *edit);
    // A multi-line text with CR LF line ends, as stored records hold them, trimmed.
    static QString Trimmed(const QPlainTextEdit *edit);
    // The change test of a text: the input and the held value compared after trimming.
    static bool Differs(const QLineEdit *edit, const QString &sHeld);
    static bool Differs(const QPlainTextEdit *edit, const QString &sHeld);
    // Locks a flat edit (read-only) or unlocks it; SetReadOnly then gives the locked ones the
    // dialog's background and the others white.
    void LockText(QWidget *edit, bool bLocked);
    // Loads a lookup list into the binding object; false when the list cannot be read.
    bool LoadList(const QString &sListID, const QString &sSortByCol = {}, bool bIsNumber = false);
    PcuDataCtrlHelper &Binder() const { return *m_binder; }
    IPelkHost *Host() const { return m_host; }

    // The dialog's own part of each step.
    virtual void OnHost(IPelkHost &cHost) = 0;      // presets from the host (the current employee)
    virtual QList<QComboBox *> EmployeeCombos() const = 0; // filled from "nl.emplist", in this order
    virtual void LoadOwnLists() {}
    virtual void TakeOwn(const PcuGeneralItems &cRow) = 0; // throws pelk::Error when an item cannot be taken
    virtual void ShowOwn() = 0;
    virtual void CollectOwn() = 0;
    virtual void AppendOwn(PcuGeneralItems &cRow) const = 0;
    virtual void SetOwnReadOnly(bool bReadOnly) = 0;
    virtual Failure CheckOwn() const = 0;
    virtual bool IsOwnDataChanged() const = 0;
    virtual void ApplySkinOwn(IPelkSkin *) {}
    // Whether a typed case number that is not found is emptied too (else the typed text stays).
    virtual bool EmptyCaseIDOnFailedLookup() const = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

    CaseRecordState m_state;
    QLabel *lblCaseID = nullptr;
    QLineEdit *txtCaseID = nullptr;
    QLabel *lblDocID = nullptr;
    QLineEdit *txtDocID = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdPrint = nullptr;

private:
    void LoadLookupData();
    void ShowData();
    void ApplyMode();
    void SetReadOnly(bool bReadOnly);
    bool ParseData(const QString &sDataXml);
    void CollectData();
    bool RetrieveCaseData(const QString &sKey, bool bByGuid);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void txtCaseID_LostFocus();

    const QString m_reportID;
    ICaseDocDialogEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    QGridLayout *m_grid = nullptr;
    int m_nextRow = 1;
    QList<QLineEdit *> m_enterFields;
    QList<QWidget *> m_textFields;
    bool m_loaded = false;
    bool m_registered = false;
};
