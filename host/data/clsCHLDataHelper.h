// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsHostDataHelper.h"

#include <QtCore/QString>

class QDate;

// What the host's data classes have in common beyond the foundation: the employee and root group
// read together, and the text of a date parameter.
class clsCHLDataHelper : public clsHostDataHelper
{
protected:
    // sClassName: the source the error object reports.
    explicit clsCHLDataHelper(const QString &sClassName);
    ~clsCHLDataHelper();

    // The current employee ("@empguid") and the root group the option sRootOption of "@database"
    // names; throws what the host reports.
    void ReadEmpAndRoot(const QString &sRootOption, QString &sEmpGUID, QString &sRootGUID) const;
    // The ISO text a date parameter travels as, whatever the regional settings; a null date gives
    // dtDefault's text.
    static QString DateParam(const QDate &dtValue, const QDate &dtDefault);
};
