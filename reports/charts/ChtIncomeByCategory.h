// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChtModule.h"

// The firm's income and outgoings per legal department over an optional period, two bar series.
class ChtIncomeByCategory : public ChtModule
{
    Q_OBJECT
public:
    static const ChtIdentity &Identity();
    explicit ChtIncomeByCategory(QObject *parent = nullptr);

protected:
    QString ParamCommand() const override;
    void AddDialogOptions(PcuGeneralItems &cOptions, const Params &cParams) const override;
    ChtXmlWriter::Titles ChartTitles(const Params &cParams) const override;
    ChtXmlWriter::Config ChartConfig(const ChtXmlWriter::Titles &cTitles) const override;
    QString FunctionName() const override;
    void AddQueryParams(PcuGeneralItems &cQuery, const Params &cParams) override;
    ChtXmlWriter::Point PointOf(const PcuGeneralItems &cRow) const override;
};
