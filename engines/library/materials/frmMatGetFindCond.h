// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LibFindCondDialog.h"

class PucFindMat;

// The dialog "查找法律资料": the material finder with every kind of "s_s_material_type", the last
// condition remembered as the host's history "MatGetFindCond", the search "mat.finditemlist".
class frmMatGetFindCond : public LibFindCondDialog
{
    Q_OBJECT

public:
    explicit frmMatGetFindCond(QWidget *parent = nullptr);
    ~frmMatGetFindCond() override;

    // The data XML the last search found; empty unless a search ran.
    bool GetFoundDataList(QString &sDataXml) const;

    PucFindMat *Finder() const { return pfmFind; }

    // The search's parameters from a material condition, shared with the finder window.
    static void MatSearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID,
                                    PcuGeneralItems &cParams);

protected:
    void FillLists() override;
    QString DefaultCondition() const override;
    QString HistoryKey() const override;
    QString SearchFunction() const override;
    void SearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID,
                          PcuGeneralItems &cParams) const override;

private:
    PucFindMat *pfmFind = nullptr;
};
