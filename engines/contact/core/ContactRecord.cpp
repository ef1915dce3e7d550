// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactRecord.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QHash>

#include <iterator>
#include <limits>
#include <type_traits>
#include <variant>

namespace {

using Section = ContactRecord::Section;
using Member = std::variant<QString ContactRecord::*, qint32 ContactRecord::*, qint16 ContactRecord::*,
                            bool ContactRecord::*, std::optional<QDate> ContactRecord::*>;

// One table row ties a column name to a member pointer, and the pointer's type decides how the
// text is converted in both directions. Read, Save, ColumnNames and ColumnSection all walk this
// table, so a new column needs a member in the class and one entry here, but no code in those
// methods.
struct Column
{
    const char *name;
    Member member;
    // Used by ColumnSection alone; Read and Save take and write a column whatever its section is.
    Section section;
    // Taken only when the row has the column; otherwise the record keeps its value.
    bool onlyWhenGiven;
};

// The order here is the order of ColumnNames and of the columns Save writes, and also the order in
// which Read converts, so it decides which columns are already taken when a number fails. Names
// must be lower case, because Read looks them up among lower-cased names.
const Column kColumns[] = {
    {"_guid_", &ContactRecord::sGuid, Section::None, false},
    {"contact_id", &ContactRecord::sContactID, Section::Info, false},
    {"create_emp_guid", &ContactRecord::sCreateEmpGUID, Section::None, false},
    {"charge_emp_guid", &ContactRecord::sChargeEmpGUID, Section::ChargeEmp, true},
    {"share_level", &ContactRecord::nShareLevel, Section::None, true},
    {"share_content", &ContactRecord::nShareContent, Section::None, true},
    {"company_flag", &ContactRecord::bCompanyFlag, Section::Info, true},
    {"contact_type", &ContactRecord::nContactType, Section::Info, true},
    {"customer_flag", &ContactRecord::nCustomerFlag, Section::Info, true},
    {"company_category", &ContactRecord::nCompanyCategory, Section::Info, true},
    {"first_name", &ContactRecord::sFirstName, Section::Info, false},
    {"last_name", &ContactRecord::sLastName, Section::Info, false},
    {"display_name", &ContactRecord::sDisplayName, Section::Info, false},
    {"initials_name", &ContactRecord::sInitialsName, Section::Info, false},
    {"title", &ContactRecord::sTitle, Section::Info, false},
    {"company_guid", &ContactRecord::sCompanyGUID, Section::Info, true},
    {"company_name", &ContactRecord::sCompanyName, Section::Info, true},
    {"job_title", &ContactRecord::sJobTitle, Section::Info, true},
    {"juridical_person_guid", &ContactRecord::sJuridicalPersonGUID, Section::Info, false},
    {"juridical_person", &ContactRecord::sJuridicalPerson, Section::Info, false},
    {"tel_h", &ContactRecord::sTelH, Section::Contact, false},
    {"tel_o", &ContactRecord::sTelO, Section::Contact, false},
    {"tel_m", &ContactRecord::sTelM, Section::Contact, false},
    {"tel_f", &ContactRecord::sTelF, Section::Contact, false},
    {"email", &ContactRecord::sEmail, Section::Contact, false},
    {"website", &ContactRecord::sWebsite, Section::Contact, false},
    {"a_country", &ContactRecord::sCountry, Section::Contact, true},
    {"a_province", &ContactRecord::sProvince, Section::Contact, true},
    {"a_city", &ContactRecord::sCity, Section::Contact, true},
    {"a_street", &ContactRecord::sStreet, Section::Contact, false},
    {"address", &ContactRecord::sAddress, Section::Contact, false},
    {"zipcode", &ContactRecord::sZipcode, Section::Contact, false},
    {"gender", &ContactRecord::nGender, Section::Info, true},
    {"birthday", &ContactRecord::dBirthday, Section::Info, false},
    {"idcard_type", &ContactRecord::nIDCardType, Section::Info, true},
    {"idcard_no", &ContactRecord::sIDCardNo, Section::Info, false},
    {"spouse_name", &ContactRecord::sSpouseName, Section::Info, false},
    {"nation", &ContactRecord::nNation, Section::Info, true},
    {"nationality", &ContactRecord::nNationality, Section::Info, true},
    {"acct_bank", &ContactRecord::sAcctBank, Section::Info, false},
    {"acct_name", &ContactRecord::sAcctName, Section::Info, false},
    {"acct_no", &ContactRecord::sAcctNo, Section::Info, false},
    {"logo_guid", &ContactRecord::sLogoGUID, Section::None, false},
    {"remark", &ContactRecord::sRemark, Section::Remark, false},
};
// Holds the table to the 44 columns the header promises: an entry added or dropped without
// changing this number stops the build.
static_assert(std::size(kColumns) == 44);

[[noreturn]] void overflow()
{
    throw pelk::Error(pelk::ErrorNumber::Overflow, QStringLiteral("溢出"));
}

// A whole number of the given range: text that is not numeric reads as 0, a number outside the range
// fails as the conversion of the stored value would.
qint64 wholeNumber(const QString &text, qint64 lowest, qint64 highest)
{
    const std::optional<double> number = pelk::conv::toNumber(text);
    if (!number)
        return 0;
    // The value must fit 32 bits first and then the caller's narrower range. For a qint16 column
    // "70000" passes the first test and fails the second, since the highest value there is 32767.
    const std::optional<qint32> whole = pelk::conv::toInt32(*number);
    if (!whole || *whole < lowest || *whole > highest)
        overflow();
    return *whole;
}

// Stores the text in the member after converting it to the member's type. Text that cannot be read
// gives 0, false or no date instead of an error; a whole number outside its range throws and
// leaves the member as it was.
void take(ContactRecord &record, const Member &member, const QString &text)
{
    // The lambda is compiled once for each pointer type in Member. The last branch takes whatever
    // the others did not name and assumes a date, so a further type in Member needs a branch of
    // its own before it.
    std::visit(
        [&](auto field) {
            using Field = std::remove_cvref_t<decltype(record.*field)>;
            if constexpr (std::is_same_v<Field, QString>) {
                record.*field = text;
            } else if constexpr (std::is_same_v<Field, qint32>) {
                record.*field = qint32(wholeNumber(text, std::numeric_limits<qint32>::min(),
                                                   std::numeric_limits<qint32>::max()));
            } else if constexpr (std::is_same_v<Field, qint16>) {
                record.*field = qint16(wholeNumber(text, std::numeric_limits<qint16>::min(),
                                                   std::numeric_limits<qint16>::max()));
            } else if constexpr (std::is_same_v<Field, bool>) {
                const std::optional<double> number = pelk::conv::toNumber(text);
                // Every number but zero sets the flag, so "1" and "-1" both read as true.
                record.*field = number && *number != 0;
            } else {
                // Earlier rows kept the workstation's regional form ("2001/2/3"); the reader takes
                // those and the stored date-time as well.
                const std::optional<QDateTime> value = pelk::conv::toDateTime(text);
                // The time of day is dropped here; text that is no date clears an earlier birthday
                // rather than keeping it.
                record.*field = value ? std::optional<QDate>(value->date()) : std::nullopt;
            }
        },
        member);
}

// The counterpart of take: the member's type picks the text form, and a missing birthday becomes
// empty text, which take reads back as no date.
QString text(const ContactRecord &record, const Member &member)
{
    return std::visit(
        [&](auto field) -> QString {
            using Field = std::remove_cvref_t<decltype(record.*field)>;
            if constexpr (std::is_same_v<Field, QString>)
                return record.*field;
            else if constexpr (std::is_same_v<Field, bool>)
                return pelk::conv::flagText(record.*field);
            else if constexpr (std::is_same_v<Field, qint32> || std::is_same_v<Field, qint16>)
                return QString::number(record.*field);
            else
                return record.*field ? pelk::conv::dateText(*(record.*field)) : QString();
        },
        member);
}

// Goes through take with empty text. In the table this reaches text columns and the birthday; the
// number and flag columns are marked onlyWhenGiven, so defaults such as -1 for nCompanyCategory
// survive a row that lacks them.
void clearMember(ContactRecord &record, const Member &member)
{
    take(record, member, QString());
}

} // namespace

const QStringList &ContactRecord::ColumnNames()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid until
    // the program ends.
    static const QStringList names = [] {
        QStringList list;
        for (const Column &column : kColumns)
            list.append(QLatin1String(column.name));
        return list;
    }();
    return names;
}

ContactRecord::Section ContactRecord::ColumnSection(const QString &sColumn)
{
    const QString name = sColumn.trimmed();
    for (const Column &column : kColumns) {
        if (name.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
            return column.section;
    }
    return Section::None;
}

bool ContactRecord::Read(const QString &sDataXml, QString *sErrMsg)
{
    if (sErrMsg)
        sErrMsg->clear();
    PcuGeneralItems items;
    QString why;
    // Parsing comes before any member is touched, so a text that does not parse leaves the record
    // unchanged.
    if (!items.Parse(sDataXml, false, {}, &why)) {
        if (sErrMsg)
            *sErrMsg = why;
        return false;
    }
    // Collects the row by trimmed, lower-cased name before converting. Since a name already
    // present is not replaced, of "Email" followed by "email" the first value counts.
    QHash<QString, QString> given;
    for (qint32 i = 1; i <= items.Count(); ++i) {
        const auto item = items.Item(i);
        const QString name = item->Name().trimmed().toLower();
        if (!name.isEmpty() && !given.contains(name))
            given.insert(name, item->Value().trimmed());
    }
    // Conversion writes straight into the record and stops at the first number out of range. A
    // gender of 3000000000, for example, fails after the columns up to zipcode are taken, while
    // birthday and those after it keep their previous values; a caller should not go on with the
    // record after false.
    try {
        for (const Column &column : kColumns) {
            const auto found = given.constFind(QLatin1String(column.name));
            if (found != given.cend())
                take(*this, column.member, *found);
            else if (!column.onlyWhenGiven)
                clearMember(*this, column.member);
        }
    } catch (const pelk::Error &error) {
        if (sErrMsg)
            *sErrMsg = error.description();
        return false;
    }
    return true;
}

bool ContactRecord::Save(QString &sDataXml, QString *sErrMsg) const
{
    PcuGeneralItems items;
    // Empty columns are written too, so a later Read of this row finds all names given and
    // replaces all members, including those that a missing column would leave alone.
    for (const Column &column : kColumns)
        items.Add(QLatin1String(column.name), text(*this, column.member));
    return items.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), sErrMsg);
}
