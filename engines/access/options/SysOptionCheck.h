// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The checks the system options dialog makes before it saves: the case-number rule must name a year
// and a running number that keep numbers unique, the skip list must leave a last digit to number
// with, and the firm needs its full name. Without widgets, so that the rules are tested alone.
namespace SysOptionCheck {

// Which part to check; OK checks both.
enum Part : qint32 {
    PartCaseID = 1,
    PartOffice = 2,
    PartAll = PartCaseID | PartOffice,
};

// The field a failure points at.
enum Field : qint32 {
    FieldNone = 0,
    FieldRule,
    FieldSpecialNo,
    FieldOfficeName,
};

struct Result
{
    bool ok = true;
    QString message;
    Field field = FieldNone;
    // Whether the skip list is to be written back (the case-number part passed its skip check), and
    // the text to write: trimmed, one leading and one trailing comma dropped.
    bool writeSpecialNo = false;
    QString specialNo;
};

// The checks in their order, stopping at the first failure; text searches ignore case.
Result Check(qint32 nParts, const QString &sRule, const QString &sSpecialNo, const QString &sOfficeName);

// The skip list as it is written back: trimmed, one leading comma and then one trailing comma dropped.
QString NormalisedSpecialNo(const QString &sSpecialNo);

} // namespace SysOptionCheck
