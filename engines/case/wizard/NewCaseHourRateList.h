// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PucDataList.h"

// The new-case wizard's hour-rate grid: the shared data list whose rate column shows "￥" before its
// "0.00" text and takes only a number not below 0 when edited, written back as "0.00". A refused
// rate shows "请输入正确的小时费率。" and keeps the old one; a taken one raises RateEdited.
class NewCaseHourRateList : public PucDataList
{
    Q_OBJECT

public:
    explicit NewCaseHourRateList(QWidget *parent = nullptr);

    // The text a cell shows, as painted (row of the grid, column by field).
    QString ShownText(qint32 nRow, const QString &sFieldName) const;

Q_SIGNALS:
    void RateEdited();

protected:
    bool AcceptItemEdit(PucRecord &cRecord, qint32 nItemIndex, const QString &sNewValue) override;
    void CustomizeItem(const PucRecord &cRecord, qint32 nItemIndex, QStyleOptionViewItem &option) const override;
};
