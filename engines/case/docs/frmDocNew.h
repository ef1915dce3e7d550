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
class PucCaseInput;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
namespace pelk {
class FileDialog;
}

// What the two dialogs of new local files share ("新建文档" and "新建往来信函文档"): the file that the
// user names (completed, browsed with the save dialog, asked about when it exists), the optional
// case, the template menu over "tpl.find", and the OK flow that hands the row and the file name to the
// owner and stays open with all input when the owner refuses. Nothing here touches the database.
//
// The window loads at the first of SetData or ShowModal, after SetHostObj and SetOption.
class frmDocNewBase : public QDialog, public IPelkSkinClient, public ICaseDocItemDialog
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    ~frmDocNewBase() override;

    void SetEvents(ICaseDocDialogEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetOption(const QString &sOptionXml) override;
    void SetMode(qint32) override {}
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_inputOK; }
    void SetSkin(IPelkSkin *cINewSkin) override;

    // The template menu's entries: "FIND" asks the template library, "CLEAR" forgets the template.
    void RunMenuEntry(const QString &sKey);
    QString TemplateGuid() const { return m_tplGuid; }

    // The name completed: folder (up to the last "/" or "\"), base name and extension (after the last
    // dot of the name part). No folder gives sDefaultFolder; no extension gives sDefaultExt, and with
    // bForce another extension is replaced by it (one that differs only in letter case is kept). The
    // text is trimmed first; a name without a base name (only a folder, only an extension) answers
    // empty text, a dot in a folder name counts for nothing. An empty sDefaultExt adds no dot.
    static QString CompleteFileName(const QString &sName, const QString &sDefaultExt, const QString &sDefaultFolder,
                                    bool bForce);

protected:
    explicit frmDocNewBase(QWidget *parent);

    // Creates the shared controls; each dialog lays them out with its own.
    void BuildCommonControls();
    void FinishLayout(QGridLayout *grid, int nButtonRow);

    void EnsureLoaded();
    // The dialog's lists and controls; then ShowData and the "CLEAR" entry run.
    virtual void InitControls() = 0;
    virtual void ShowData() = 0;
    virtual bool ValidateInput(bool bShowMsg) = 0;
    virtual void CollectOwnData() {}
    // The extension a completed name gets (empty: the name keeps its own).
    virtual QString DefaultExtension() const = 0;
    // The filter of the save dialog, as "desc|pattern"; "所有文件(*.*)|*.*" is added after it.
    virtual QString BrowseFilter() const = 0;
    // What a chosen template gives the dialog; false refuses it (the dialog has said why).
    virtual bool TakeTemplate(const PcuGeneralItems &cRow) = 0;
    virtual void AfterTemplateEntry() = 0;
    virtual void ApplyOwnSkin(IPelkSkin *) {}

    // The case and file name of the row, shown.
    void ShowCommonData();
    // Completes the box's name as leaving it does.
    void CompleteBox();
    bool CheckFileName(bool bShowMsg);
    void CollectData();
    bool SaveRow(const PcuGeneralItems &cRow, QString &sDataXml);
    QString TempFolder() const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    ICaseDocDialogEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    QString m_guid;
    QString m_caseGuid;
    QString m_caseID;
    QString m_author;
    QString m_fileName;
    QString m_tplGuid;
    QString m_tplName;
    // The name the save dialog chose and already asked about replacing.
    QString m_confirmedName;
    bool m_inputOK = false;
    bool m_loaded = false;
    bool m_registered = false;

    QLabel *lblCaseID = nullptr;
    PucCaseInput *pciCaseID = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtTplName = nullptr;
    QPushButton *cmdBrowsePush = nullptr;
    QToolButton *cmdBrowse = nullptr;
    QMenu *m_menu = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtFilename = nullptr;
    QPushButton *cmdBrowseFile = nullptr;
    pelk::FileDialog *cmdlgDoc = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdBrowseFile_Click();
    void cmdBrowsePush_Click();
    void UpdateMenu();
    void FindTemplate();
    // False when the named file exists and the user keeps it (or it is no file at all).
    bool MayReplaceFile();
};

// "新建文档": a new document file outside the case store, of an editable file type, from a template or
// the type's blank file, optionally with a case's variables. The owner makes the file.
class frmDocNew : public frmDocNewBase
{
    Q_OBJECT

public:
    explicit frmDocNew(QWidget *parent = nullptr);
    ~frmDocNew() override;

    bool SetData(const QString &sDataXml) override;
    bool GetData(QString &sDataXml) override;

protected:
    void InitControls() override;
    void ShowData() override;
    bool ValidateInput(bool bShowMsg) override;
    void CollectOwnData() override;
    // The code of the template's type while one is held, else of the selected type.
    QString DefaultExtension() const override;
    QString BrowseFilter() const override;
    bool TakeTemplate(const PcuGeneralItems &cRow) override;
    void AfterTemplateEntry() override;

private:
    qint32 EffectiveFileType() const;
    // A column of the type's row of "s_s_doc_file_type"; empty when the list has no such type.
    QString TypeColumn(qint32 nType, const QString &sColumn) const;

    qint32 m_docFileType = 0;

    QLabel *lblFileType = nullptr;
    QComboBox *icDocFileType = nullptr;
};
