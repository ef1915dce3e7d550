// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseDocBase.h"

class PucContactSelector;
class QMenu;
class QToolButton;

// "新建信函": a new letter of a case: the case by number (with the next document number), the
// recipient among the firm's companies and persons, an optional content template (a Word document)
// and letterhead, title, remark, author, "not shared" and the approval asked of a chosen approver. The
// owner stores the letter, makes its file and answers the local file's name.
//
// Options "case_input" and "approval_input" (on unless "0").
class frmCaseDocLetter : public frmCaseDocBase
{
    Q_OBJECT

public:
    explicit frmCaseDocLetter(QWidget *parent = nullptr);
    ~frmCaseDocLetter() override;

    void SetOption(const QString &sOptionXml) override;
    bool SetData(const QString &sDataXml) override;
    bool GetData(QString &sDataXml) override;

    // The template menu's entries: "FIND" asks the template library, "CLEAR" forgets the template.
    void RunMenuEntry(const QString &sKey);
    QString TemplateGuid() const { return m_tplGuid; }

protected:
    void InitControls() override;
    void ShowData() override;
    void AfterLoad() override;
    bool ValidateInput(bool bShowMsg) override;
    void CollectOwnData() override;
    QString RaiseStoreEvent(QString &sRowXml, bool &bStayOpen) override;
    void OnStoreFailed() override;
    void OnSkinFileButton(const QIcon &cIcon) override;
    bool OwnEventFilter(QObject *watched, QEvent *event) override;

public:
    void SetSkin(IPelkSkin *cINewSkin) override;

private:
    void FindTemplate();
    void UpdateMenu();
    void cmdBrowsePush_Click();
    void UpdateApprovalState();

    bool m_approvalInput = true;
    QString m_tplGuid;
    QString m_tplName;
    qint32 m_tplDocFileType = 0;
    QString m_letterhead;
    QString m_contact;
    bool m_needApproval = false;
    QString m_approver;

    QLabel *Label1 = nullptr;
    PucContactSelector *pcsRecipient = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtTplName = nullptr;
    QPushButton *cmdBrowsePush = nullptr;
    QToolButton *cmdBrowse = nullptr;
    QMenu *m_menu = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *icLetterHead = nullptr;
    QCheckBox *chkNeedApproval = nullptr;
    QComboBox *icApprovalEmp = nullptr;
};
