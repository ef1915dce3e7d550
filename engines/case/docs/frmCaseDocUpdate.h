// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocItemDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class ICaseDocDialogEvents;
class IPelkHost;
class PcuDataCtrlHelper;
class PdsLookupDataMgr;
class QComboBox;
class QFileDialog;
class QLineEdit;
class QPushButton;

// "更新卷宗文档": the stored file of one document of a case replaced by a local file. The case is
// looked up through the owner, which also answers its documents; on OK the owner stores the file
// while the window stays open, so a refused store keeps all input.
//
// Options (each on unless "0"): "case_input" (the case number can be typed), "doc_select" (the
// document can be chosen from the case's documents). The row of SetData may name "case_guid",
// "case_id" and the document to preselect ("guid").
class frmCaseDocUpdate : public QDialog, public IPelkSkinClient, public ICaseDocItemDialog
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseDocUpdate(QWidget *parent = nullptr);
    ~frmCaseDocUpdate() override;

    void SetEvents(ICaseDocDialogEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetOption(const QString &sOptionXml) override;
    void SetMode(qint32) override {}
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_inputOK; }
    // "_guid_" and "doc_guid" the document, "case_guid", "update_emp_guid", "doc_file_type",
    // "file_name" (the local file) and "file_ext_name".
    bool GetData(QString &sDataXml) override;
    void SetSkin(IPelkSkin *cINewSkin) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void EnsureLoaded();
    void InitControls();
    void ShowData();
    void LoadDocList(const QString &sDocGuid);
    bool LookupCase(QString sKey, bool bByGuid);
    bool ValidateInput(bool bShowMsg);
    void CollectData();
    void cmdOK_Click();
    void cmdBrowse_Click();
    void txtCaseID_LostFocus();
    void txtDocFile_LostFocus();

    ICaseDocDialogEvents *m_events = nullptr;
    IPelkHost *m_host = nullptr;
    PdsLookupDataMgr *m_lookup = nullptr;
    std::unique_ptr<PcuDataCtrlHelper> m_binder;
    bool m_caseInput = true;
    bool m_docSelect = true;
    bool m_loaded = false;
    bool m_registered = false;
    bool m_inputOK = false;
    QString m_caseID;
    QString m_caseGuid;
    QString m_docListXml;
    QString m_docGuid;
    QString m_fileName;
    qint32 m_docFileType = 0;
    QString m_fileExt;
    QString m_currentEmp;

    QLineEdit *txtCaseID = nullptr;
    QComboBox *icDoc = nullptr;
    QLineEdit *txtDocFile = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QComboBox *icDocFileType = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QFileDialog *cmdlgFile = nullptr;
};
