// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseTransBase.h"

class PucContactSelector;

// The fee entry dialog "卷宗账务费用": one fee of a case (service fee, forwarded fee, advanced cost,
// process fee), its payer and receiver by type and, for a process fee, its invoice number. It stores
// nothing itself: the owner stores the row it raises on OK.
class frmCaseTransNewFee : public frmCaseTransBase
{
    Q_OBJECT

public:
    explicit frmCaseTransNewFee(QWidget *parent = nullptr);
    ~frmCaseTransNewFee() override;

protected:
    void LoadOwnLists() override;
    void TypeLogic() override;
    void ShowData() override;
    bool ValidateInput(bool bShowMsg) override;
    void ReadControls() override;
    void ApplyMode() override;
    void OnSkin(IPelkSkin *cSkin) override;
    void FirmRowArrived() override;

private:
    void LockControls(bool bLocked);
    // Hands the party's row to the selector as its only contact and reads the contact back.
    void SetParty(PucContactSelector *selector, CaseTransRules::Party eParty, QString &sGuid);

    QLabel *lblPayee = nullptr;
    PucContactSelector *pcsPayee = nullptr;
    QLabel *lblPayTo = nullptr;
    PucContactSelector *pcsPayTo = nullptr;
};
