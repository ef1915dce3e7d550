// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The kinds of appointment (app_type): the general one and five kinds of legal deadline.
enum PPM_APP_TYPE_ENUM : qint32 {
    PPAT_APP_TYPE_UNKNOWN = -1,
    PPAT_APP_TYPE_GENERAL = 1,
    PPAT_APP_TYPE_KTRQ = 2,
    PPAT_APP_TYPE_HTDQ = 3,
    PPAT_APP_TYPE_ZCCS = 4,
    PPAT_APP_TYPE_CCBQ = 5,
    PPAT_APP_TYPE_QTRQ = 100,
};

// One appointment as its 23-field row (root "row", one "col" per field), without widgets: the entry
// forms, the engine's helper and the calendar all read and write it through this class.
// Integers read by StrToLong (anything else gives the field's default), flags set when numeric and
// not 0 and written "1"/"0", date-times written "yyyy-MM-dd HH:mm:ss" (unset: empty) and read in that
// form and the older "/" and "." ones, GUIDs and the ";"-ended mobile list as text.
class PMAppointmentRecord
{
public:
    // The 23 field names in the order the general form writes them.
    static const QStringList &FieldNames();
    // Whether the kind is one of the six.
    static bool IsKnownType(qint32 nType);

    // Takes the fields of a row (names without regard to case, the first of a name wins, other
    // columns ignored); a field the row lacks reads as a new record's default (alert_offset_minute -1,
    // app_type 1). False with the reason in sErrMsg for text that is not XML; blank text is a row
    // without fields.
    bool Read(const QString &sDataXml, QString *sErrMsg = nullptr);
    // The 23 fields in order.
    bool Save(QString &sDataXml, QString *sErrMsg = nullptr) const;
    // Whether the record asks for an alert: a lead time of 0 or more.
    bool HasAlert() const { return nAlertOffsetMinute >= 0; }

    QString sGuid;
    qint32 nAppType = PPAT_APP_TYPE_GENERAL;
    QString sSubject;
    QString sDesc;
    QString sPlace;
    QString sRemark;
    // Null when unset.
    QDateTime dFromTime;
    QDateTime dToTime;
    qint32 nStatus = 0;
    qint32 nLabel = 0;
    qint32 nAppearance = 0;
    qint32 nPriority = 0;
    QString sEmpGUID;
    QString sCreateEmpGUID;
    bool bAllDay = false;
    bool bMeeting = false;
    bool bPrivate = false;
    bool bCaseRelated = false;
    QString sCaseGUID;
    bool bContactLog = false;
    QString sCustomerGUID;
    qint32 nAlertOffsetMinute = -1;
    QString sAlertMobile;
};
