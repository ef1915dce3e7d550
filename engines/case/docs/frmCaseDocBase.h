// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocItemDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class ICaseDocDialogEvents;
class IPelkHost;
class IPelkSkin;
class PcuDataCtrlHelper;
class PcuGeneralItems;
class PdsLookupDataMgr;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// What the case document dialogs share ("新建卷宗文档" and "卷宗文档"): the fields of one case
// document, the case-number box with its lookup through the owner, the document-number preview, the
// category, special-document and author lists, the rule that a protected category ticks the protect
// box, the checks with their messages and focus, Enter moving on, the skin's button icons and the OK
// flow that keeps the window open with all input when the owner refuses the store.
//
// The window loads (lists, skin registration, ShowData) at the first of SetMode, SetData or
// ShowModal, after SetHostObj and SetOption.
class frmCaseDocBase : public QDialog, public IPelkSkinClient, public ICaseDocItemDialog
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    ~frmCaseDocBase() override;

    // Asks the owner for the case of a GUID or a typed number and shows its refusal (or that there is
    // no owner); on success the two fields hold the case found, on failure they are left untouched.
    // bUnreachable, when given, tells whether the refusal was the outage.
    static bool AskOwnerForCase(ICaseDocDialogEvents *cEvents, const QString &sKey, bool bByGuid, QString &sCaseGuid,
                                QString &sCaseID, bool *bUnreachable = nullptr);

    void SetEvents(ICaseDocDialogEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetMode(qint32) override {}
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_inputOK; }
    void SetSkin(IPelkSkin *cINewSkin) override;

    // Shared with the file update dialog.
    // An option of the options row: missing counts as "1"; on when it reads as a non-zero number.
    static bool OptionOn(const PcuGeneralItems &cOptions, const QString &sName);
    // A regular file (a link to one counts): no folder, device, pipe or dangling link.
    static bool IsRegularFile(const QString &sPath);
    // The Open dialog's filter from the addable rows of "s_s_doc_file_type", as "desc|*.x|desc|*.y".
    static QString AddableFileFilter(PdsLookupDataMgr *cLookup);
    // "desc|pattern|desc|pattern" as Qt name filters ("desc (pattern)", the pattern kept once when the
    // description ends with it).
    static QStringList QtNameFilters(const QString &sFilter);
    // Shows the message (no title: the product name) and focuses the control when it is visible and
    // enabled, a flat edit with its whole text selected; always false.
    static bool FailCheck(QWidget *cControl, const QString &sMsg, bool bShowMsg);
    // Shows the Open dialog (the child "cmdlgFile", titled "选择添加到卷宗的文档") preset with the file name;
    // the chosen full name, empty after Cancel.
    static QString BrowseFile(QWidget *cOwner, QFileDialog *&cDialog, const QString &sFileName, const QString &sFilter);
    // A read-only flat edit takes the window's colour, an editable one white.
    static void ShowEditReadOnly(QLineEdit *edit, bool bReadOnly);

protected:
    // The fields of one case document between SetData and GetData.
    struct Fields
    {
        QString guid;
        QString docID;
        QString caseID;
        QString caseGuid;
        qint32 docType = 0;
        qint32 docFileType = 0;
        qint32 docCategory = 0;
        QString docFileGuid;
        QString fileName;
        QString title;
        QString remark;
        QString author;
        bool protect = false;
    };

    explicit frmCaseDocBase(QWidget *parent);

    // Creates the controls the two dialogs share; each dialog lays them out with its own.
    void BuildCommonControls();
    // The grid's button row and the fixed size.
    void FinishLayout(QGridLayout *grid, int nButtonRow);
    // For the dialogs whose second row holds a file or template box with its button: the grid's rows
    // from file type to author, then the button row, and the tab order through them.
    void FinishFileLayout(QGridLayout *grid, QWidget *cFileBox, QWidget *cFileButton);

    // The lists of the shared controls. bAddableOnly: only categories whose addable_flag is not "0".
    void LoadDocTypes(bool bAddableOnly);
    void LoadDocCategories();
    void LoadEmps();
    // Loads the list into the helper; false when it cannot be read.
    bool LoadList(const QString &sList, bool bSortByType);

    // Reads the keys of the row that each dialog reads "only when present".
    void ReadOptionalKeys(const PcuGeneralItems &cRow);
    // Looks the case up through the owner (by GUID or by number); false, the case cleared, when it fails.
    bool LookupCase(QString sKey, bool bByGuid, bool *bUnreachable = nullptr);
    // The case of the row: by its GUID when given, else by its number.
    void LookupRowCase();
    void RefreshDocID();
    void ShowCommonData();
    void CollectData();
    // The checks common to both dialogs.
    bool CheckCase(bool bShowMsg);
    bool CheckDocType(bool bShowMsg);
    bool CheckAuthor(bool bShowMsg);
    bool CheckTitle(bool bShowMsg);
    // The row written from items in order, root "row", item "col"; false with the error shown.
    bool SaveRow(const PcuGeneralItems &cRow, QString &sDataXml);
    void AddCommonHead(PcuGeneralItems &cRow) const;
    void AddCommonTail(PcuGeneralItems &cRow, const QString &sTplGuid) const;

    // The template picker of the dialogs that start from a template: the read-only name box
    // "txtTplName", the push button "cmdBrowsePush" that pops the menu "mnuTemplate" ("FIND" and
    // "CLEAR" entries) and the hidden drop-down button "cmdBrowse" that carries it.
    void BuildTemplatePicker(QLineEdit *&cTplName, QPushButton *&cPush, QToolButton *&cDrop, QMenu *&cMenu);
    // "CLEAR" is offered only while a template is chosen.
    static void EnableTemplateClear(QMenu *cMenu, bool bHasTemplate);
    // Pops the menu up below the push button.
    static void PopupTemplateMenu(QMenu *cMenu, QPushButton *cPush);

    QString SelectedID(QComboBox *combo) const;
    QString SelectedTag(QComboBox *combo) const;
    void SelectByID(QComboBox *combo, qint32 nId);

    void EnsureLoaded();
    virtual void InitControls() = 0;
    virtual void ShowData() = 0;
    virtual void AfterLoad() {}
    virtual bool ValidateInput(bool bShowMsg) = 0;
    // The dialog's own part of CollectData.
    virtual void CollectOwnData() {}
    // Raises the add or update event with the row; the owner's error text, empty on success.
    // bStayOpen: nothing stored, no error (the user cancelled a question of the generation).
    virtual QString RaiseStoreEvent(QString &sRowXml, bool &bStayOpen) = 0;
    virtual void OnStored() {}
    virtual void OnStoreFailed() {}
    // The add event of a dialog whose owner makes the start file: on success the row's local file
    // name is kept in the fields for "file_name"; ForgetLocalFile drops it again.
    QString RaiseAddWithLocalFile(QString &sRowXml, bool &bStayOpen);
    void ForgetLocalFile() { m_rec.fileName.clear(); }
    // The document number is asked only while this holds.
    virtual bool MayPreviewDocID() const { return true; }
    virtual void OnSkinFileButton(const QIcon &) {}
    // Key and focus handling the dialog adds: true when the event was taken.
    virtual bool OwnEventFilter(QObject *, QEvent *) { return false; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    ICaseDocDialogEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    Fields m_rec;
    QString m_currentEmp;
    bool m_inputOK = false;
    bool m_loaded = false;
    bool m_registered = false;
    bool m_caseInput = true;
    // The row's case could not be read because the server is away: ShowModal shows nothing.
    bool m_caseUnreachable = false;

    QLabel *lblCaseID = nullptr;
    QLineEdit *txtCaseID = nullptr;
    QLabel *lblDocID = nullptr;
    QLineEdit *txtDocID = nullptr;
    QLabel *lblFileType = nullptr;
    QComboBox *icDocFileType = nullptr;
    QLabel *lblDocType = nullptr;
    QComboBox *icDocType = nullptr;
    QLabel *lblDocCategory = nullptr;
    QComboBox *icDocCategory = nullptr;
    QLabel *lblTitle = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLabel *lblRemark = nullptr;
    QLineEdit *txtRemark = nullptr;
    QLabel *lblEmp = nullptr;
    QComboBox *icEmp = nullptr;
    QCheckBox *chkProtect = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtCaseID_LostFocus();
    void icDocType_Click();
    void icEmp_Click();
};
