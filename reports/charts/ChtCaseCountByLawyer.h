// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChtModule.h"

// The number of cases the logged-on lawyer took in per month over a period, one bar series.
class ChtCaseCountByLawyer : public ChtModule
{
    Q_OBJECT
public:
    static const ChtIdentity &Identity();
    explicit ChtCaseCountByLawyer(QObject *parent = nullptr);

protected:
    QString ParamCommand() const override;
    void AddDialogOptions(PcuGeneralItems &cOptions, const Params &cParams) const override;
    ChtXmlWriter::Titles ChartTitles(const Params &cParams) const override;
    ChtXmlWriter::Config ChartConfig(const ChtXmlWriter::Titles &cTitles) const override;
    QString FunctionName() const override;
    void AddQueryParams(PcuGeneralItems &cQuery, const Params &cParams) override;
    ChtXmlWriter::Point PointOf(const PcuGeneralItems &cRow) const override;
};
