// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseMatItemRules.h"
#include "ICaseMatDialog.h"

#include "IPelkSkinClient.h"
#include "PcuDataCtrlHelper.h"

#include <QtWidgets/QDialog>

class PdsLookupDataMgr;
class PucBlockTextInput;
class PucCaseInput;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The reference entry dialog "卷宗参考资料": the case, the reference type, title, content, remark and
// category of one entry. It writes nothing itself: OK hands the row to its owner (DataToAddAction or
// DataToUpdateAction) and stays open on an answered error.
class frmCaseMaterial : public QDialog, public ICaseMatDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseMaterial(QWidget *parent = nullptr);
    ~frmCaseMaterial() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetEvents(ICaseMatDialogEvents *cEvents) override;
    void SetOption(const QString &sOptionXml) override;
    void Load() override;
    void SetMode(qint32 eMode) override;
    bool SetData(const QString &sDataXml) override;
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_bInputOK; }
    bool GetData(QString &sDataXml) override;
    void Unload() override;
    // The case input's skin, and the OK and cancel pictures when the skin has them.
    void SetSkin(IPelkSkin *cINewSkin) override;

    QLabel *lblCaseID = nullptr;
    PucCaseInput *pciCaseID = nullptr;
    QLabel *lblFileType = nullptr;
    QComboBox *icRefType = nullptr;
    QLabel *lblTitle = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLabel *lblDesc = nullptr;
    PucBlockTextInput *pbtDesc = nullptr;
    QLabel *lblRemark = nullptr;
    QLineEdit *txtRemark = nullptr;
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
    // The type's captions and content buttons; with bChooseCategory the type's proposed category
    // replaces one that admits no bit of it. Then the category list's state.
    void ApplyType(bool bChooseCategory);
    void icRefType_Click();
    void pciCaseID_CaseDataChanged(const QString &sCaseGUID, const QString &sCaseID, const QString &sCaseDataXml);
    void cmdOK_Click();
    void cmdCancel_Click();
    qint32 SelectedId(QComboBox *combo);
    qint32 SelectedTag(QComboBox *combo);

    IPelkHost *m_cHostObj = nullptr;
    PdsLookupDataMgr *m_cLookupDataMgr = nullptr;
    ICaseMatDialogEvents *m_events = nullptr;
    PcuDataCtrlHelper m_cDataCtrlHelper;
    bool m_bCaseInput = true;
    bool m_bLoaded = false;
    bool m_bInputOK = false;
    CaseMatItemRules::Mode m_eMode = CaseMatItemRules::ModeNew;
    QString m_sGUID;
    QString m_sCaseID;
    QString m_sCaseGUID;
    qint32 m_nRefType = 0;
    QString m_sRefTitle;
    QString m_sRefDesc;
    QString m_sRemark;
    qint32 m_nRefCategory = 0;
};
