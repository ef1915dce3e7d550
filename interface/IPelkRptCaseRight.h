// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// What a report module prints for the parameters the user chose: the case right it prints under
// and the case, or no case right for a firm-wide report or a blank form. The report viewers ask it
// (qobject_cast on the module) before any data is read; a module without it is checked on its
// "case_guid" parameter with the module's own id as the key.
class PELK_INTERFACE_EXPORT IPelkRptCaseRight
{
public:
    virtual ~IPelkRptCaseRight() = default;

    // Sets sRightKey to the case right the report needs ("case.general.view", "case.con.view",
    // "case.doc.view", "case.trans.view"), empty when it prints nothing of a case, and sCaseGUID to
    // the case it prints (empty when none is named: the viewers then refuse a case report).
    virtual void GetReportCaseRight(const QString &sParamXml, QString &sRightKey, QString &sCaseGUID) = 0;
};

Q_DECLARE_INTERFACE(IPelkRptCaseRight, "org.pelk.IPelkRptCaseRight/1.0")
