// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocSaveAsDialog.h"

#include "frmCaseDocBase.h"

class ICaseDocSaveAsEvents;

// "卷宗文档另存为": a case document (the source, by number or GUID) saved as a new document of its
// case. The case document dialogs' frame gives the type, author, title, remark and protect fields,
// their lists and checks; this adds the source, its file, and the approval with its approver. With
// "doc_type_select" off the type list is locked and the source's type is kept, also one that no
// longer takes new documents. The new document's GUID is made at the first OK and kept through
// retries.
class frmCaseDocSaveAs : public frmCaseDocBase, public ICaseDocSaveAsDialog
{
    Q_OBJECT

public:
    explicit frmCaseDocSaveAs(QWidget *parent = nullptr);
    ~frmCaseDocSaveAs() override;

    void SetSaveAsEvents(ICaseDocSaveAsEvents *cEvents) override;
    void SetHostObj(IPelkHost *cIHostObj) override { frmCaseDocBase::SetHostObj(cIHostObj); }
    void SetOption(const QString &sOptionXml) override;
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *ParentForm) override { frmCaseDocBase::ShowModal(ParentForm); }
    bool InputOK() const override { return frmCaseDocBase::InputOK(); }
    bool GetData(QString &sDataXml) override;

protected:
    void InitControls() override;
    void ShowData() override;
    bool ValidateInput(bool bShowMsg) override;
    void CollectOwnData() override;
    QString RaiseStoreEvent(QString &sRowXml, bool &bStayOpen) override;
    bool OwnEventFilter(QObject *watched, QEvent *event) override;

private:
    // Looks the source up by GUID or by number; false (the source and its case cleared) when it fails.
    bool LookupSource(const QString &sKey, bool bByGuid);
    void txtSrcDocID_LostFocus();
    void chkNeedApproval_Click();

    ICaseDocSaveAsEvents *m_saveAs = nullptr;
    bool m_docInput = false;
    bool m_approvalInput = true;
    bool m_docTypeSelect = true;
    QString m_srcGuid;
    QString m_srcID;
    bool m_approval = false;
    QString m_approvalEmp;

    QLabel *lblSrcDocID = nullptr;
    QLineEdit *txtSrcDocID = nullptr;
    QLabel *lblDocFile = nullptr;
    QLineEdit *txtDocFile = nullptr;
    QCheckBox *chkNeedApproval = nullptr;
    QComboBox *icApprovalEmp = nullptr;
};
