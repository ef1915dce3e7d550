// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMAppointmentRecord.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

#include <QtCore/QByteArray>

#include <iterator>
#include <type_traits>
#include <variant>

namespace {

using Member = std::variant<QString PMAppointmentRecord::*, qint32 PMAppointmentRecord::*,
                            bool PMAppointmentRecord::*, QDateTime PMAppointmentRecord::*>;

struct Field
{
    const char *name;
    Member member;
};

const Field kFields[] = {
    {"_guid_", &PMAppointmentRecord::sGuid},
    {"app_type", &PMAppointmentRecord::nAppType},
    {"app_subject", &PMAppointmentRecord::sSubject},
    {"app_desc", &PMAppointmentRecord::sDesc},
    {"app_place", &PMAppointmentRecord::sPlace},
    {"remark", &PMAppointmentRecord::sRemark},
    {"app_from_time", &PMAppointmentRecord::dFromTime},
    {"app_to_time", &PMAppointmentRecord::dToTime},
    {"app_status", &PMAppointmentRecord::nStatus},
    {"app_label", &PMAppointmentRecord::nLabel},
    {"app_appearance", &PMAppointmentRecord::nAppearance},
    {"app_priority", &PMAppointmentRecord::nPriority},
    {"emp_guid", &PMAppointmentRecord::sEmpGUID},
    {"create_emp_guid", &PMAppointmentRecord::sCreateEmpGUID},
    {"all_day_flag", &PMAppointmentRecord::bAllDay},
    {"meeting_flag", &PMAppointmentRecord::bMeeting},
    {"private_flag", &PMAppointmentRecord::bPrivate},
    {"case_related_flag", &PMAppointmentRecord::bCaseRelated},
    {"case_guid", &PMAppointmentRecord::sCaseGUID},
    {"contact_log_flag", &PMAppointmentRecord::bContactLog},
    {"customer_guid", &PMAppointmentRecord::sCustomerGUID},
    {"alert_offset_minute", &PMAppointmentRecord::nAlertOffsetMinute},
    {"alert_mobile", &PMAppointmentRecord::sAlertMobile},
};
static_assert(std::size(kFields) == 23);

// The zero date counts as unset, as an empty text does.
bool isSet(const QDateTime &value)
{
    return value.isValid() && value != pelk::conv::zeroDateTime();
}

} // namespace

const QStringList &PMAppointmentRecord::FieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Field &field : kFields)
            list << QLatin1String(field.name);
        return list;
    }();
    return names;
}

bool PMAppointmentRecord::IsKnownType(qint32 nType)
{
    switch (nType) {
    case PPAT_APP_TYPE_GENERAL:
    case PPAT_APP_TYPE_KTRQ:
    case PPAT_APP_TYPE_HTDQ:
    case PPAT_APP_TYPE_ZCCS:
    case PPAT_APP_TYPE_CCBQ:
    case PPAT_APP_TYPE_QTRQ:
        return true;
    default:
        return false;
    }
}

bool PMAppointmentRecord::Read(const QString &sDataXml, QString *sErrMsg)
{
    PcuGeneralItems row;
    QString why;
    if (!row.Parse(sDataXml, false, {}, &why)) {
        if (sErrMsg)
            *sErrMsg = why;
        return false;
    }
    *this = PMAppointmentRecord();
    for (const Field &field : kFields) {
        const PcuGeneralItemPtr item = row.GetItemByName(QLatin1String(field.name));
        if (!item)
            continue;
        const QString value = item->Value();
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, QString>) {
                    this->*member = value;
                } else if constexpr (std::is_same_v<T, qint32>) {
                    // An unreadable lead time means no alert; any other unreadable number reads 0,
                    // which no kind has, so the helper refuses such a kind.
                    const bool lead = qstrcmp(field.name, "alert_offset_minute") == 0;
                    this->*member = pelk::conv::strToLong(value, lead ? -1 : 0);
                } else if constexpr (std::is_same_v<T, bool>) {
                    this->*member = pelk::conv::flagValue(value);
                } else {
                    const std::optional<QDateTime> when = pelk::conv::toDateTime(value.trimmed());
                    this->*member = when ? *when : QDateTime();
                }
            },
            field.member);
    }
    return true;
}

bool PMAppointmentRecord::Save(QString &sDataXml, QString *sErrMsg) const
{
    PcuGeneralItems row;
    for (const Field &field : kFields) {
        const QString value = std::visit(
            [this](auto member) -> QString {
                using T = std::remove_cvref_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, QString>)
                    return this->*member;
                else if constexpr (std::is_same_v<T, qint32>)
                    return QString::number(this->*member);
                else if constexpr (std::is_same_v<T, bool>)
                    return pelk::conv::flagText(this->*member);
                else
                    return isSet(this->*member) ? pelk::conv::dateTimeText(this->*member) : QString();
            },
            field.member);
        row.Add(QLatin1String(field.name), value);
    }
    QString why;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &why)) {
        if (sErrMsg)
            *sErrMsg = why;
        return false;
    }
    return true;
}
