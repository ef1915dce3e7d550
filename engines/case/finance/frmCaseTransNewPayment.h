// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmCaseTransBase.h"

// The payment entry dialog "交费记录": one payment, collection, pay-out or refund booked against a fee
// of the case. Payer, receiver and text follow the chosen fee and the type; OK checks the date and
// warns when the amount does not fit the fee's open balance.
class frmCaseTransNewPayment : public frmCaseTransBase
{
    Q_OBJECT

public:
    explicit frmCaseTransNewPayment(QWidget *parent = nullptr);
    ~frmCaseTransNewPayment() override;

protected:
    void TypeLogic() override;
    void ShowData() override;
    bool ValidateInput(bool bShowMsg) override;
    void ReadControls() override;
    void ApplyMode() override;
    void FirmRowArrived() override;
    bool RepeatOwnReads() override;

private:
    void FeeItemLogic();
    // Payer and receiver from the fee and the type; answers the text (empty when the fee is unknown).
    QString LoadFeeItem(const QString &sFeeGuid, qint32 nType);
    void LockControls(bool bLocked);

    QLabel *lblFeeItem = nullptr;
    QComboBox *icFeeItem = nullptr;
    // The type's fees could not be read: the list is empty for that.
    bool m_feeListFailed = false;
    // The chosen fee's parties are to be read again: its read failed, or the firm's row came after it.
    bool m_feeItemToRead = false;
};
