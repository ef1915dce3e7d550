// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One task as its 18-field row (root "row", one "col" per field), without widgets: the task entry
// form writes it and reads it back, the task helper takes its fields for the database.
// Integers read by StrToLong (task_type 0, alert_offset_minute -1 when missing or unreadable, the
// others 0), flags set when numeric and not 0 and written "1"/"0", date-times written
// "yyyy-MM-dd HH:mm:ss" (unset: empty) and read in that form, date only, or the older "/" and "."
// ones (the zero date and anything else read unset), GUIDs and the ";"-ended mobile list as text.
class PMTaskRecord
{
public:
    // The 18 field names in the order the form writes them.
    static const QStringList &FieldNames();

    // Takes the fields of a row (names without regard to case, the first of a name wins, other
    // columns ignored); a field the row lacks reads as above. False with the reason in sErrMsg for
    // text that is not XML; blank text is a row without fields.
    bool Read(const QString &sDataXml, QString *sErrMsg = nullptr);
    // The 18 fields in order.
    bool Save(QString &sDataXml, QString *sErrMsg = nullptr) const;

    QString sGuid;
    qint32 nTaskType = 0;
    QString sSubject;
    QString sDesc;
    QString sPlace;
    QString sRemark;
    // Null when unset.
    QDateTime dFromTime;
    QDateTime dToTime;
    qint32 nStatus = 0;
    qint32 nPriority = 0;
    QString sEmpGUID;
    QString sCreateEmpGUID;
    bool bCaseRelated = false;
    QString sCaseGUID;
    bool bContactLog = false;
    QString sCustomerGUID;
    qint32 nAlertOffsetMinute = -1;
    QString sAlertMobile;
};
