// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;
class QWidget;

// A modal find-condition dialog of the second case library: of cases (frmCaseGetFindCond) and of case
// documents (frmCaseDocGetFindCond), told apart by their kinds below. Loading restores the condition
// the dialog kept last (the host's history data).
class ICaseFindCondDialog
{
public:
    virtual ~ICaseFindCondDialog() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    virtual void Load() = 0;
    // The command's options that are no condition, as a row (the empty text for none).
    virtual void SetOption(const QString &sOptionXml) = 0;
    // Replaces the condition of its panel; the empty text resets the panel.
    virtual bool SetConditionData(const QString &sDataXml) = 0;
    // True: the dialog only collects the condition; false: it runs the search too.
    virtual void SetGetConditionOnly(bool bConditionOnly) = 0;
    virtual void ShowModal(QWidget *OwnerForm) = 0;
    virtual bool InputOK() const = 0;
    // The condition as a row.
    virtual bool GetConditionData(QString &sDataXml) = 0;
    // A dataset holding the data "condition" and the data "result" (the rows found).
    virtual bool GetCompoundData(QString &sData) = 0;
    virtual void Unload() = 0;
};

// The kinds of CaseClassFactory<ICaseFindCondDialog, Kind>.
struct CaseFindCondKind;
struct CaseDocFindCondKind;
