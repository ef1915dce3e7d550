// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseMatItemRules.h"
#include "ICaseMatDialog.h"

#include "IPelkSkinClient.h"
#include "PcuDataCtrlHelper.h"

#include <QtWidgets/QDialog>

class PdsLookupDataMgr;
class PucCaseInput;
class QComboBox;
class QLabel;
class QPushButton;

// "添加资料库资料到卷宗": to which case, and under which category, a material of the firm's library
// is added. It only collects the choice: its row holds "case_guid", "case_id" and "ref_category".
class frmCaseMaterial_Lib : public QDialog, public ICaseMatDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseMaterial_Lib(QWidget *parent = nullptr);
    ~frmCaseMaterial_Lib() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    // The dialog writes nothing: it has no events to raise.
    void SetEvents(ICaseMatDialogEvents *) override {}
    void SetOption(const QString &sOptionXml) override;
    void Load() override;
    void SetMode(qint32 eMode) override;
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_bInputOK; }
    bool GetData(QString &sDataXml) override;
    void Unload() override;
    void SetSkin(IPelkSkin *cINewSkin) override;

    QLabel *lblCaseID = nullptr;
    PucCaseInput *pciCaseID = nullptr;
    QLabel *lblDocType = nullptr;
    QComboBox *icRefCategory = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvReset();
    void prvLoadLists();
    void prvShowData();
    void prvReadData();
    bool prvCheckInput(bool bShow);
    void prvSetReadOnly(bool bReadOnly);
    void pciCaseID_CaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml);
    void cmdOK_Click();
    void cmdCancel_Click();

    IPelkHost *m_cHostObj = nullptr;
    PdsLookupDataMgr *m_cLookupDataMgr = nullptr;
    PcuDataCtrlHelper m_cDataCtrlHelper;
    bool m_bCaseInput = true;
    bool m_bLoaded = false;
    bool m_bInputOK = false;
    CaseMatItemRules::Mode m_eMode = CaseMatItemRules::ModeNew;
    QString m_sCaseID;
    QString m_sCaseGUID;
    qint32 m_nRefCategory = 0;
};
