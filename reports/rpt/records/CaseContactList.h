// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RptModuleBase.h"

// The contact lists of a case: the rows its function answers for the logged-on employee, into
// "D_DATA", printed under "case.con.view" on the case. They do not print without a viewer.
class CaseContactList : public RptModuleBase
{
    Q_OBJECT
public:
    void GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID) override;

protected:
    CaseContactList(const RptModuleIdentity &identity, QString sFuncName);

    QString PrepareData(const PcuGeneralItems &cParams, const QString &sDataFile) override;

private:
    // The data XML of the case's contacts; refuses a case without any.
    QString LoadContactData(const QString &sCaseGUID);

    QString m_funcName;
};

// The case's contact list of the case window.
class CaseContact final : public CaseContactList
{
    Q_OBJECT
public:
    CaseContact();
};

// The same contacts in a layout of its own, for a caller that names it.
class CaseContact2 final : public CaseContactList
{
    Q_OBJECT
public:
    CaseContact2();
};
