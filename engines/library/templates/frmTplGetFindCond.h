// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LibFindCondDialog.h"

class PucFindTpl;

// The dialog "查找模板": the template finder, its lists filled from "s_s_doc_type" (kinds that may be
// template kinds) and "s_s_doc_file_type" (editable types), the last condition remembered as the host's
// history "TplGetFindCond", the search "tpl.finditemlist".
class frmTplGetFindCond : public LibFindCondDialog
{
    Q_OBJECT

public:
    explicit frmTplGetFindCond(QWidget *parent = nullptr);
    ~frmTplGetFindCond() override;

    // The data XML the last search found; empty unless a search ran.
    bool GetContactList(QString &sDataXml) const;

    PucFindTpl *Finder() const { return pfdFind; }

protected:
    void FillLists() override;
    QString DefaultCondition() const override;
    QString HistoryKey() const override;
    QString SearchFunction() const override;
    void SearchParameters(const PcuGeneralItems &cCondition, const QString &sEmpGUID,
                          PcuGeneralItems &cParams) const override;

private:
    QString FilteredList(const QString &sListID, const QString &sFlagField) const;

    PucFindTpl *pfdFind = nullptr;
};
