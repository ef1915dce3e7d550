// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmItemDialogFrame.h"

#include <QtCore/QString>

#include <initializer_list>
#include <memory>

class IPMEntryEvents;
class PMEntryFormRules;
class PcuDataCtrlHelper;
class PucContactSelector;
class PucMobileNoInput;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// The frame of the engine's entry dialogs (the general appointment, the five deadlines, the task):
// the controls they share, the alert box, the owner list that keeps a stored owner no longer listed,
// the keys (Enter moves on as Tab does, a box selects its text when entered), the save through the
// helper's events and the error box. The appointment and the task form also share the folded panel
// of the case and client links. Each dialog builds its own fields and keeps its rules; controls a
// dialog lacks are null.
class frmPMEntryForm : public frmItemDialogFrame
{
    Q_OBJECT

public:
    ~frmPMEntryForm() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetSkin(IPelkSkin *cINewSkin) override;

    QLineEdit *txtSubject = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLineEdit *txtPlace = nullptr;
    QLineEdit *txtRemark = nullptr;
    QComboBox *icStatus = nullptr;
    QComboBox *icPriority = nullptr;
    QComboBox *icEmp = nullptr;
    QPushButton *cmdMoreOption = nullptr;
    QPushButton *cmdLessOption = nullptr;
    QWidget *picMoreOption = nullptr;
    QLineEdit *txtCaseID = nullptr;
    QCheckBox *chkCaseRelated = nullptr;
    PucContactSelector *PcsCustomer = nullptr;
    QCheckBox *chkContactLog = nullptr;
    QGroupBox *fraRemind = nullptr;
    QCheckBox *chkAlert = nullptr;
    QComboBox *icAlertOffset = nullptr;
    QCheckBox *chkAlertMobile = nullptr;
    PucMobileNoInput *pucNoInput = nullptr;
    QWidget *picButton = nullptr;

protected:
    // sAddFailed, sUpdateFailed: the texts of a save without a helper.
    frmPMEntryForm(QWidget *parent, const QString &sAddFailed, const QString &sUpdateFailed);

    // Whether the record may be changed (new or edit).
    virtual bool EntryEditable() const = 0;
    // The key of the record a save sends.
    virtual QString EntryGuid() const = 0;
    // Shows the held record in the controls.
    virtual void FillControls() = 0;

    void SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg) override;
    void ShowError(const QString &sMsg) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    template <class W>
    static W *Named(W *cWidget, const char *sName)
    {
        cWidget->setObjectName(QLatin1String(sName));
        return cWidget;
    }
    static QLabel *NewLabel(QWidget *cParent, const char *sName, const QString &sText, QWidget *cBuddy);
    static bool Selected(const QComboBox *cCombo);

    // The subject, the description (two lines, Tab moves on), the place and the remark; and their
    // rows at the top of the grid, the subject's captioned sSubjectCaption.
    void BuildTextFields();
    void AddTextRows(QGridLayout *cGrid, const QString &sSubjectCaption);
    // The two option buttons at the right of the grid's row nRow.
    void AddOptionButtons(QGridLayout *cGrid, int nRow);
    // The dialog's layout: the grid, the folded panel and the button row.
    QVBoxLayout *BuildRoot(QGridLayout *cGrid);
    // The alert box in cParent ("提醒": lead time and SMS numbers), its clicks connected.
    QGroupBox *BuildRemind(QWidget *cParent);
    // The option buttons and the folded panel of the case and client links with the alert box, and
    // the row of the dialog's buttons (picButton).
    void BuildLinkPanel();
    void BuildButtonRow();
    // Shows the panel or folds it (the option buttons swap).
    void ShowMoreOptions(bool bMore);
    // The client selector (persons only, no adding or editing) and the number input on the host.
    void InitLinkControls();

    // The combo from a lookup list; a code selected, or none; the selected code read into nField
    // (left as it was without a selection).
    void LoadList(QComboBox *cCombo, const QString &sList);
    void SelectCode(QComboBox *cCombo, qint32 nCode);
    void ReadCode(QComboBox *cCombo, qint32 &nField);

    // Shows an employee in an owner list. One no longer listed (deleted since) is shown by his stored
    // name, or his key, in an entry of its own, unless bKeepMissing is false: then none is selected.
    void ShowOwner(QComboBox *cCombo, const QString &sEmpGUID, bool bKeepMissing = true);
    // A read-only box takes the button face, an editable one the window colour.
    void PaintBoxes(std::initializer_list<QWidget *> cBoxes, bool bLocked);
    // The focus to the control a failed check names, only where it can take it.
    void FocusFailed(QWidget *cControl);
    // FillControls, quietly: the dialog shows what it could.
    void FillQuietly();

    void AlertClick();
    void AlertMobileClick();
    // The lead time and the SMS numbers of a record, shown.
    void ShowAlert(qint32 nAlertOffsetMinute, const QString &sAlertMobile);
    // The links of a record shown: its case number, the client and the two link boxes.
    void ShowLinks(const QString &sCaseId, bool bCaseRelated, const QString &sCustomerGUID, bool bContactLog);
    // The links read back; an emptied case box unlinks the case.
    void ReadLinks(PMEntryFormRules &cRules, bool &bCaseRelated, QString &sCustomerGUID, bool &bContactLog);
    // The lead time and numbers read back (-1 and none without an alert); bKeepUnread keeps the held
    // numbers when the ticked input hands over none.
    void ReadAlert(PMEntryFormRules &cRules, qint32 &nAlertOffsetMinute, QString &sAlertMobile, bool bKeepUnread);
    // The case box left: a typed number is looked up, an emptied box unlinks the case.
    void CaseBoxLeft(PMEntryFormRules &cRules);

    // The rules' row shown (an error box for a row or a case that cannot be read), or built.
    bool ShowRow(PMEntryFormRules &cRules, const QString &sDataXml);
    bool BuildRow(const PMEntryFormRules &cRules, QString &sDataXml);

    std::unique_ptr<PcuDataCtrlHelper> m_filler;
    IPMEntryEvents *m_events = nullptr;
    QObject *m_lookup = nullptr;

private:
    QString m_addFailed;
    QString m_updateFailed;
};
