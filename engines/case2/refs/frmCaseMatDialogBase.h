// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseMatItemRules.h"
#include "ICaseMatDialog.h"

#include "IPelkSkinClient.h"
#include "PcuDataCtrlHelper.h"

#include <QtWidgets/QDialog>

class PdsLookupDataMgr;
class PucCaseInput;
class QPushButton;

// What the two reference dialogs share: the host and its lookup lists, the "case_input" option, the
// skin (the case input's, the OK and cancel pictures when the skin has them), loading, closing and
// being shown modally. A dialog creates its case input and buttons in its constructor, fills its lists
// in prvLoadLists and shows its row in prvShowData.
class frmCaseMatDialogBase : public QDialog, public ICaseMatDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    ~frmCaseMatDialogBase() override;

    void SetHostObj(IPelkHost *cIHostObj) override;
    // "case_input" (a number, 1 unless given): whether the user may choose the case.
    void SetOption(const QString &sOptionXml) override;
    void Load() override;
    void ShowModal(QWidget *ParentForm) override;
    bool InputOK() const override { return m_bInputOK; }
    void Unload() override;
    void SetSkin(IPelkSkin *cINewSkin) override;

    PucCaseInput *pciCaseID = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    explicit frmCaseMatDialogBase(QWidget *parent);

    virtual void prvLoadLists() = 0;
    // Only once loaded; a row set before Load is shown by it.
    virtual void prvShowData() = 0;
    // The accepted close after a passed check.
    void Accept();
    void cmdCancel_Click();

    IPelkHost *m_cHostObj = nullptr;
    PdsLookupDataMgr *m_cLookupDataMgr = nullptr;
    PcuDataCtrlHelper m_cDataCtrlHelper;
    bool m_bCaseInput = true;
    bool m_bLoaded = false;
    bool m_bInputOK = false;
    CaseMatItemRules::Mode m_eMode = CaseMatItemRules::ModeNew;
};
