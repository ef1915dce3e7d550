// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocOpenDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class PcuDataCtrlHelper;
class PcuGeneralItems;
class PdsLookupDataMgr;
class PucCaseInput;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "打开文档": a case document chosen by its number (or the document finder) or by case, author and
// document, its information, and what to do with it; the chosen action is handed back as the command
// to run next. What a document offers follows CaseDocOpenRules: the user's rights on it as the
// database reads them, its file type and its approval state. "用外部程序打开文档" downloads the file
// as a temp file and hands it to "tools.externexc", which opens only documents.
class frmCaseDocOpen : public QDialog, public IPelkSkinClient, public ICaseDocOpenDialog
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseDocOpen(QWidget *parent = nullptr);
    ~frmCaseDocOpen() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    void Load() override;
    void ShowModal(QWidget *OwnerForm) override;
    bool InputOK() const override { return m_inputOK; }
    bool GetForwardCmd(QString &sCmdString) override;
    void Unload() override;
    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SwitchMode();
    void txtDocID_LostFocus();
    void cmdFind_Click();
    void LoadDocList();
    void icDocID_Click();
    // The information row by GUID, or by number when the GUID is empty; false when there is none.
    bool GetDocInfo(const QString &sGUID, const QString &sID, PcuGeneralItems &cRow);
    void TakeDoc(const PcuGeneralItems &cRow);
    void ShowDocInfo(const QString &sMsg, bool bIsError);
    void MenuChosen(const QString &sKey);

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    bool m_loaded = false;
    bool m_registered = false;
    bool m_inputOK = false;
    QString m_docGuid;
    QString m_infoRow;
    QString m_caseGuid;
    QString m_author;
    QString m_forward;

    QRadioButton *optDocID;
    QLineEdit *txtDocID;
    QPushButton *cmdFind;
    QRadioButton *optCaseID;
    PucCaseInput *pciCaseID;
    QLabel *lblChargeEmp;
    QComboBox *icChargeEmp;
    QLabel *lblDocID;
    QComboBox *icDocID;
    QGroupBox *Frame1;
    QPlainTextEdit *txtCaseInfo;
    QPushButton *cmdActionPush;
    QPushButton *cmdOpenPush;
    QPushButton *cmdCancel;
    QToolButton *cmdAction;
    QToolButton *cmdOpen;
    QMenu *m_openMenu;
    QMenu *m_actionMenu;
};
