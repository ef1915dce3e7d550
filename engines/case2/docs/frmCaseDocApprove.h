// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocApproveDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class PucDataList;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "卷宗文档审批": the case (typed number or the case finder), its documents under approval with their
// state pictures, the selected document's approval log, and the decision (approved or not, a remark
// of at most 250 characters, required when not approved) for the current employee. Option "viewonly"
// shows the log alone; "case_input" and "doc_input" lock the case and the document. A document that
// the current employee may not decide ("decide_flag" of its list row) is shown read-only. Every look-
// up and the write go through the owner's events.
class frmCaseDocApprove : public QDialog, public IPelkSkinClient, public ICaseDocApproveDialog
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseDocApprove(QWidget *parent = nullptr);
    ~frmCaseDocApprove() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetEvents(ICaseDocApproveEvents *cEvents) override { m_events = cEvents; }
    void SetOption(const QString &sOptionXml) override;
    void Load() override;
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_inputOK; }
    bool GetData(QString &sDataXml) override;
    void Unload() override;
    void SetSkin(IPelkSkin *cINewSkin) override;

    // Whether a row of the pending list is listed for the employee: designated or actual approver, or
    // every row with bShowAll.
    static bool ListedFor(const QMap<QString, QString> &cRow, const QString &sEmpGUID, bool bShowAll);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void prvReset();
    void ShowDataInControls();
    void FillDocList();
    void icDocID_Click();
    void txtCaseID_LostFocus();
    void cmdFindCase_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    bool ValidateInput();
    // The pending list's row of the document; empty when it is not there.
    QMap<QString, QString> DocRow(const QString &sDocGUID) const;
    void UpdateDecisionState();
    // Fails the event's step: the text shown, false.
    bool FailEvent(const QString &sErrMsg);

    ICaseDocApproveEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    bool m_caseInput = true;
    bool m_viewOnly = false;
    bool m_docInput = true;
    bool m_loaded = false;
    bool m_registered = false;
    bool m_inputOK = false;
    QString m_apprGuid;
    QString m_caseID;
    QString m_caseGuid;
    QString m_docGuid;
    QString m_docListXml;
    QString m_logXml;
    qint32 m_apprFlag = 2;
    QString m_remark;
    QString m_approver;
    QIcon m_stateIcons[4];

    QLabel *lblCaseID = nullptr;
    QLineEdit *txtCaseID = nullptr;
    QPushButton *cmdFindCase = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *icDocID = nullptr;
    QLineEdit *txtDocID = nullptr;
    QLineEdit *txtDocTitle = nullptr;
    QCheckBox *chkAllApprDoc = nullptr;
    QLabel *lblHistory = nullptr;
    PucDataList *pdlLog = nullptr;
    QWidget *picApprPane = nullptr;
    QGroupBox *fraAppr = nullptr;
    QRadioButton *optYes = nullptr;
    QRadioButton *optNo = nullptr;
    QLabel *lblNote = nullptr;
    QLineEdit *txtRemark = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *icApprEmp = nullptr;
    QLabel *Label2 = nullptr;
    QDateEdit *dtpAppr = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdClose = nullptr;
};
