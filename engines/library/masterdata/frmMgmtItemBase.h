// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmItemDialogFrame.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class IMgmtItemEvents;
class PcuDataCtrlHelper;
class PcuGeneralItems;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The frame of every master-data item dialog: one item to add (mode 0, with "继续添加" for the next
// one), change (1) or look at (2; any other mode too). The dialog never touches the database: it asks
// its owner (IMgmtItemEvents) for every check, list and save, and a refused save keeps it open with
// the input; the GUID of a new item is made at the first save attempt that passes the checks and
// reused by the next attempt.
//
// Beside the item dialogs' frame (the buttons, their icons, the save and the skin registration), it
// gives the modes with their lock colours (a read-only box takes the dialog's background, an editable
// one white), Enter as Tab in single-line boxes and combos, the whole text selected when a box gets
// the focus and the row XML ("row" of "col") in and out. An entity adds its fields, its checks and
// its columns.
//
// Calling order: SetEvents, SetHostObj, Load, SetMode, SetData (edit, view, or a preset), exec; when
// InputOK, GetData; Unload.
class frmMgmtItemBase : public frmItemDialogFrame
{
    Q_OBJECT

public:
    ~frmMgmtItemBase() override;

    // The owner answering the events; not owned.
    void SetEvents(IMgmtItemEvents *cEvents) { m_events = cEvents; }
    // Registers the dialog as the host's skin client and shows the (empty) data.
    void Load();

    void SetMode(qint32 eMode);
    // Reads the row's columns by name (case-blind; a missing one reads ""), then shows them. A row
    // that cannot be read, or a list that cannot be loaded, shows its error and answers false; the
    // dialog still shows what was read.
    bool SetData(const QString &sDataXml);
    // The row: "_guid_" first, then the entity's columns. False, with the error shown, when it
    // cannot be written.
    bool GetData(QString &sDataXml);

protected:
    // sAddNewIcon: the skin icon of "继续添加".
    frmMgmtItemBase(QWidget *parent, const QString &sCaption, const char *sAddNewIcon);

    // The entity's columns from a row, and into a row after "_guid_".
    virtual void ReadColumns(const PcuGeneralItems &cRow) = 0;
    virtual void WriteColumns(PcuGeneralItems &cRow) const = 0;
    // After the row was read (lists of the item); throws to report a failure.
    virtual void AfterRead() {}
    // The members into the controls; the focus to the first box.
    virtual void ShowData() = 0;
    // The controls' trimmed texts into the members.
    virtual void CollectInput() = 0;
    // The checks before a save, in order; false after showing the first failure.
    virtual bool ValidateInput() = 0;
    // "继续添加" succeeded: by default every field emptied and shown again for the next item.
    void AfterAddNew() override;
    virtual void ClearData() = 0;
    // The boxes that the view mode makes read-only.
    virtual QList<QWidget *> EditBoxes() const = 0;
    // The mode applied to the entity's other controls.
    virtual void ApplyModeExtra() {}

    // Shows sMsg; then, when the control is enabled, focuses it and selects its text; answers false.
    bool FailAt(QWidget *cControl, const QString &sMsg);
    // Asks the owner whether sValue is used by another item than this one (m_sGUID). Nothing when the
    // check itself failed (its message shown).
    std::optional<bool> CheckUsed(const QString &sCheck, const QString &sValue);
    // The same as a step of ValidateInput: true when no other item uses sValue; false after the
    // check's failure was shown, or, when it is used, sUsedText at cControl.
    bool CheckUnused(QWidget *cControl, const QString &sCheck, const QString &sValue, const QString &sUsedText);
    // A label named sName that stands for cBuddy, on cParent (the dialog when none).
    QLabel *NamedLabel(const char *sName, const QString &sText, QWidget *cBuddy, QWidget *cParent = nullptr);
    // Chooses the entry of key sKey in the tree combo quietly (no choice when it has none).
    static void SelectQuietly(QComboBox *cCombo, PcuDataCtrlHelper &cFiller, const QString &sKey);
    // Enter and line feed move on as Tab does; the whole text is selected when the box gets the focus.
    void WatchSingleLine(QWidget *cControl);
    // The whole text is selected when the box gets the focus; Enter stays a new line.
    void WatchMultiLine(QPlainTextEdit *cBox);
    // A stored text in a multi-line box: stored lines end in CR LF; the box shows a line per line
    // whichever end they came with.
    static void ShowMultiLine(QPlainTextEdit *cBox, const QString &sStored);
    // The box's text as stored: lines ending in CR LF, trimmed.
    static QString ReadMultiLine(const QPlainTextEdit *cBox);
    // Fills cCombo as a tree from the owner's list sList (asked with sValue): the rows by their key
    // "_guid_" and parent "_pguid_", the text sTextField (with sTextField2 after it), each row indented
    // under its parent when that came first, and sFirstText (when given) with an empty key as the
    // first entry; nothing is chosen. A list the owner cannot give is shown as its error and leaves
    // the combo as it was (false).
    bool LoadTreeCombo(QComboBox *cCombo, PcuDataCtrlHelper &cFiller, const QString &sList, const QString &sValue,
                       const QString &sTextField, const QString &sTextField2, const QString &sFirstText);
    // Fills cCombo as a group tree from the data XML sTreeXml: key "_guid_", parent "_pguid_", text
    // "_name_", tag "path_str", each group indented under its parent and drawn with the folder
    // picture ("FOLDER"); nothing is chosen. An empty or unreadable tree leaves the combo empty.
    static void LoadGroupCombo(QComboBox *cCombo, PcuDataCtrlHelper &cFiller, const QString &sTreeXml);
    // Fills cCombo with the legal departments of the host's lookup list "s_l_case_category" that serve
    // the case kind nCaseTypeBit (its bit in "case_type_flag"), by their sort key, code before name;
    // sFirstText (when given) first with an empty key. Throws when the list cannot be read.
    void LoadCaseCatCombo(QComboBox *cCombo, PcuDataCtrlHelper &cFiller, qint32 nCaseTypeBit,
                          const QString &sFirstText);
    // Before anything is shown: the lists the dialog fills once. Throws to end the loading.
    virtual void LoadLists() {}

    IMgmtItemEvents *Events() const { return m_events; }

    bool eventFilter(QObject *watched, QEvent *event) override;

    QString m_sGUID;

private:
    // Checks, takes the input and writes the row; false when nothing is to be sent.
    bool PrepareRow(QString &sDataXml) override;
    void SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg) override;
    void ShowError(const QString &sMsg) const override;
    void prvApplyMode();
    void prvLockInput(bool bLocked);

    IMgmtItemEvents *m_events = nullptr;
};
