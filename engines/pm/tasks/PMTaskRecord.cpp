// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMTaskRecord.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

#include <iterator>
#include <type_traits>
#include <variant>

namespace {

using Member = std::variant<QString PMTaskRecord::*, qint32 PMTaskRecord::*, bool PMTaskRecord::*,
                            QDateTime PMTaskRecord::*>;

// Converts a task record to and from its XML row by way of one table that pairs a column name with
// a pointer to the member holding it. Read and Save both walk this table and let std::visit choose
// the conversion by the member's type, so text, integers, flags and date-times follow one rule in
// each direction. FieldNames hands out the same names in the same order, which keeps the three in
// step when the table changes.
struct Field
{
    const char *name;
    Member member;
};

// The order here is the order of the columns in a saved row and of FieldNames, so moving an entry
// changes what is written.
const Field kFields[] = {
    {"_guid_", &PMTaskRecord::sGuid},
    {"task_type", &PMTaskRecord::nTaskType},
    {"task_subject", &PMTaskRecord::sSubject},
    {"task_desc", &PMTaskRecord::sDesc},
    {"task_place", &PMTaskRecord::sPlace},
    {"remark", &PMTaskRecord::sRemark},
    {"task_from_time", &PMTaskRecord::dFromTime},
    {"task_to_time", &PMTaskRecord::dToTime},
    {"task_status", &PMTaskRecord::nStatus},
    {"task_priority", &PMTaskRecord::nPriority},
    {"emp_guid", &PMTaskRecord::sEmpGUID},
    {"create_emp_guid", &PMTaskRecord::sCreateEmpGUID},
    {"case_related_flag", &PMTaskRecord::bCaseRelated},
    {"case_guid", &PMTaskRecord::sCaseGUID},
    {"contact_log_flag", &PMTaskRecord::bContactLog},
    {"customer_guid", &PMTaskRecord::sCustomerGUID},
    {"alert_offset_minute", &PMTaskRecord::nAlertOffsetMinute},
    {"alert_mobile", &PMTaskRecord::sAlertMobile},
};
// Stops the build when an entry is added or dropped without this count being changed too.
static_assert(std::size(kFields) == 18);

// The zero date is how the desktop says "no deadline": unset, as an empty text is.
bool isSet(const QDateTime &value)
{
    // Read and Save both ask this, so a zero date neither enters the record from a row nor leaves
    // it as text.
    return value.isValid() && value.date() != pelk::conv::zeroDate();
}

} // namespace

const QStringList &PMTaskRecord::FieldNames()
{
    // Built once, at the first call; the returned reference stays valid for later callers.
    static const QStringList names = [] {
        QStringList list;
        for (const Field &field : kFields)
            list << QLatin1String(field.name);
        return list;
    }();
    return names;
}

bool PMTaskRecord::Read(const QString &sDataXml, QString *sErrMsg)
{
    PcuGeneralItems row;
    QString why;
    // Parsed into a local row before the record is touched: when this fails, the record keeps the
    // values it had.
    if (!row.Parse(sDataXml, false, {}, &why)) {
        if (sErrMsg)
            *sErrMsg = why;
        return false;
    }
    *this = PMTaskRecord();
    for (const Field &field : kFields) {
        const PcuGeneralItemPtr item = row.GetItemByName(QLatin1String(field.name));
        // A missing column keeps the default of the fresh record, for example -1 for the lead
        // time.
        if (!item)
            continue;
        const QString value = item->Value();
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(this->*member)>;
                // The branches must be chosen at compile time: the visitor is instantiated per
                // member type, and assigning a text to a flag or a date would not compile.
                if constexpr (std::is_same_v<T, QString>) {
                    this->*member = value;
                } else if constexpr (std::is_same_v<T, qint32>) {
                    // An unreadable lead time means no alert.
                    const bool lead = qstrcmp(field.name, "alert_offset_minute") == 0;
                    this->*member = pelk::conv::strToLong(value, lead ? -1 : 0);
                } else if constexpr (std::is_same_v<T, bool>) {
                    this->*member = pelk::conv::flagValue(value);
                } else {
                    // Text that gives no date and the zero date both end as a null QDateTime.
                    const std::optional<QDateTime> when = pelk::conv::toDateTime(value.trimmed());
                    this->*member = when && isSet(*when) ? *when : QDateTime();
                }
            },
            field.member);
    }
    return true;
}

bool PMTaskRecord::Save(QString &sDataXml, QString *sErrMsg) const
{
    PcuGeneralItems row;
    // No field is skipped: a default record still gives 18 columns, with "-1" for
    // alert_offset_minute and empty text for both times.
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
