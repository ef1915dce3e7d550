// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactCardRules.h"

#include "PcuEnums.h"
#include "ThisUtils.h"

namespace ContactCardRules {

namespace {

// A typed legal representative is stored in a column of this width.
constexpr qsizetype kJuridicalPersonLength = 64;

// One pass is not enough, because replace() does not look again at the text it has just put in:
// four blanks become two in the first round and one in the second. The loop ends when no pair is
// left.
QString noDoubleBlanks(QString text)
{
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

} // namespace

// Goes through Keys() instead of naming the members, so a right added to the struct is granted to
// a new contact once it has its row in that table.
Rights Rights::All()
{
    Rights all;
    for (const auto &[key, member] : Keys())
        all.*member = true;
    return all;
}

// Pairs each key with a pointer to its member, which lets All() and the card's prvLoadAccessRights
// set rights in a loop. A member without a row here stays false in both. The array size is part of
// the return type, so a new row changes the header too.
const std::array<std::pair<const char16_t *, bool Rights::*>, 10> &Rights::Keys()
{
    static const std::array<std::pair<const char16_t *, bool Rights::*>, 10> keys = {{
        {u"con.info.view", &Rights::infoView},
        {u"con.con.view", &Rights::contactView},
        {u"con.rem.view", &Rights::remarkView},
        {u"con.linkman.view", &Rights::linkmanView},
        {u"con.info.edit", &Rights::infoEdit},
        {u"con.con.edit", &Rights::contactEdit},
        {u"con.rem.edit", &Rights::remarkEdit},
        {u"con.linkman.add", &Rights::linkmanAdd},
        {u"con.linkman.del", &Rights::linkmanDel},
        {u"con.chargeemp.edit", &Rights::chargeEmpEdit},
    }};
    return keys;
}

// Works on controls that already hold values: a section the rights do not show is skipped and
// keeps what the caller read from the widgets. The kind is the exception, as it is copied whatever
// the rights are.
void Fill(const ContactRecord &cRecord, const Rights &cRights, ContactCardControls &c, QString &sLinkManXml)
{
    c.company = cRecord.bCompanyFlag;
    if (cRights.ShowsInfo()) {
        c.contactID = cRecord.sContactID;
        if (cRecord.bCompanyFlag) {
            c.nameCompany = cRecord.sDisplayName;
            c.initialsCompany = cRecord.sInitialsName;
            c.jpJobTitle = cRecord.sJobTitle;
            c.companyCategory = cRecord.nCompanyCategory;
            // The selector shows the stored contact, or the stored name when it has none.
            c.jpGuid = cRecord.sJuridicalPersonGUID;
            c.jpText = cRecord.sJuridicalPerson;
            c.jpClear = cRecord.sJuridicalPersonGUID.isEmpty();
            c.lastName.clear();
            c.firstName.clear();
            c.initialsPerson.clear();
            c.displayName.clear();
            c.title.clear();
            c.jobTitle.clear();
            c.jobCompany.clear();
        } else {
            c.firstName = cRecord.sFirstName;
            c.lastName = cRecord.sLastName;
            c.displayName = cRecord.sDisplayName;
            c.initialsPerson = cRecord.sInitialsName;
            c.title = cRecord.sTitle;
            c.jobCompany = cRecord.sCompanyName;
            c.jobTitle = cRecord.sJobTitle;
            c.nameCompany.clear();
            c.initialsCompany.clear();
            c.companyCategory.reset();
            c.jpJobTitle.clear();
        }
        // An out-of-range number selects no option: a stored 7 becomes -1 here. If the user then
        // picks nothing, Read turns that -1 into 0.
        c.contactType = cRecord.nContactType >= 0 && cRecord.nContactType <= 2 ? cRecord.nContactType : -1;
        c.customerFlag = cRecord.nCustomerFlag >= 0 && cRecord.nCustomerFlag <= 2 ? cRecord.nCustomerFlag : -1;
        c.chargeEmp = cRecord.sChargeEmpGUID;
    }
    if (cRights.ShowsContact()) {
        c.telH = cRecord.sTelH;
        c.telO = cRecord.sTelO;
        c.telM = cRecord.sTelM;
        c.telF = cRecord.sTelF;
        c.email = cRecord.sEmail;
        c.website = cRecord.sWebsite;
    }
    // A company loses the personal values even without the info right, while a person's are filled
    // only with it.
    if (cRecord.bCompanyFlag) {
        c.gender = 0;
        c.birthday.reset();
        c.spouse.clear();
        c.idCardType.reset();
    } else if (cRights.ShowsInfo()) {
        // A person carries no linked persons, so the caller's list text goes too and cannot be
        // sent along with a later save.
        sLinkManXml.clear();
        c.gender = cRecord.nGender == 1 || cRecord.nGender == 2 ? cRecord.nGender : 0;
        c.birthday = cRecord.dBirthday;
        c.spouse = cRecord.sSpouseName;
        c.idCardType = cRecord.nIDCardType;
        c.nation = cRecord.nNation;
        c.nationality = cRecord.nNationality;
        c.idCardNo = cRecord.sIDCardNo;
    }
    // The hidden bank boxes are read back for both kinds, so both kinds fill them: a company's bank
    // would otherwise be saved empty.
    if (cRights.ShowsInfo()) {
        c.bank = cRecord.sAcctBank;
        c.acctNo = cRecord.sAcctNo;
    }
    if (cRights.ShowsContact()) {
        c.country = cRecord.sCountry;
        c.province = cRecord.sProvince;
        c.city = cRecord.sCity;
        c.street = cRecord.sStreet;
        c.zipcode = cRecord.sZipcode;
        c.address = cRecord.sAddress;
    }
    if (cRights.ShowsRemark())
        c.remark = cRecord.sRemark;
}

// Writes only the sections the rights change; the rest of the record keeps its stored values, so a
// partly locked card can be saved without losing what it does not show.
void Read(const ContactCardControls &c, const Rights &cRights, qint32 eMode, ContactRecord &r)
{
    if (cRights.infoEdit) {
        r.sContactID = c.contactID;
        r.bCompanyFlag = c.company;
        r.nCustomerFlag = c.customerFlag == 2 ? 2 : c.customerFlag == 1 ? 1 : 0;
        r.nContactType = c.contactType == 1 ? 1 : c.contactType == 2 ? 2 : 0;
        if (c.company) {
            r.sDisplayName = c.nameCompany.trimmed();
            r.sInitialsName = c.initialsCompany.trimmed();
            // No selection leaves the stored category alone instead of writing a zero. The card
            // type, nation and nationality below follow the same rule.
            if (c.companyCategory)
                r.nCompanyCategory = *c.companyCategory;
            // GUID and name are written as a pair. A chosen contact gives both; a typed name
            // clears the GUID, or the record would still point at the contact chosen before. Of a
            // typed name with 70 characters the first 64 stay.
            if (!c.jpGuid.isEmpty()) {
                r.sJuridicalPersonGUID = c.jpGuid;
                r.sJuridicalPerson = c.jpDisplayName;
            } else {
                r.sJuridicalPersonGUID.clear();
                r.sJuridicalPerson = c.jpText.trimmed().left(kJuridicalPersonLength);
            }
            r.sJobTitle = c.jpJobTitle.trimmed();
        } else {
            r.sFirstName = c.firstName.trimmed();
            r.sLastName = c.lastName.trimmed();
            r.sDisplayName = c.displayName.trimmed();
            r.sInitialsName = c.initialsPerson.trimmed();
            r.sTitle = c.title.trimmed();
            // The employer comes from a plain text box, so a GUID left from an earlier value would
            // no longer belong to the name.
            r.sCompanyGUID.clear();
            r.sCompanyName = c.jobCompany.trimmed();
            r.sJobTitle = c.jobTitle.trimmed();
        }
    }
    // An empty selection keeps the stored employee, so a GUID missing from the list is not wiped
    // by a save.
    if (cRights.chargeEmpEdit && !c.chargeEmp.isEmpty())
        r.sChargeEmpGUID = c.chargeEmp;
    if (cRights.contactEdit) {
        r.sTelH = c.telH.trimmed();
        r.sTelO = c.telO.trimmed();
        r.sTelM = c.telM.trimmed();
        r.sTelF = c.telF.trimmed();
        r.sEmail = c.email.trimmed();
        r.sWebsite = c.website.trimmed();
        r.sCountry = c.country.trimmed();
        r.sProvince = c.province.trimmed();
        r.sCity = c.city.trimmed();
        r.sStreet = c.street.trimmed();
        r.sZipcode = c.zipcode.trimmed();
        r.sAddress = c.address.trimmed();
    }
    if (cRights.infoEdit) {
        if (!c.company) {
            r.nGender = c.gender == 1 || c.gender == 2 ? c.gender : 0;
            r.dBirthday = c.birthday;
            r.sSpouseName = c.spouse.trimmed();
            if (c.idCardType)
                r.nIDCardType = *c.idCardType;
            r.sIDCardNo = c.idCardNo.trimmed();
            if (c.nation)
                r.nNation = qint16(*c.nation);
            if (c.nationality)
                r.nNationality = qint16(*c.nationality);
        }
        r.sAcctBank = c.bank.trimmed();
        r.sAcctNo = c.acctNo.trimmed();
        // Must come after the kind's branch above, which sets sDisplayName; the account name then
        // follows the trimmed new name and not the one from before the edit.
        r.sAcctName = r.sDisplayName;
    }
    if (cRights.remarkEdit)
        r.sRemark = c.remark.trimmed();
    // The GUID is made once for a new contact. When a save is refused and tried again, the record
    // already has one and keeps it, so both attempts name the same contact.
    if (eMode == PCU_DIOPMODE_NEW && r.sGuid.isEmpty())
        r.sGuid = ThisUtils::GenerateGUID();
}

// The blocks are cumulative: level 0 runs all three, 1 runs two, 2 runs the first, and 3 or more
// clears nothing. After "save and new" the card uses level 1, so the kind, role, responsible
// employee, country, province, city and bank carry over to the next contact while its names,
// phones and GUID start empty.
void Reset(ContactRecord &r, QString &sLinkManXml, qint32 nResetLevel)
{
    if (nResetLevel < 3) {
        for (QString *text : {&r.sFirstName, &r.sLastName, &r.sDisplayName, &r.sInitialsName, &r.sJuridicalPersonGUID,
                              &r.sJuridicalPerson, &r.sCompanyName, &r.sJobTitle, &r.sTelH, &r.sTelO, &r.sTelM,
                              &r.sTelF, &r.sEmail, &r.sWebsite, &r.sStreet, &r.sAddress, &r.sZipcode, &r.sIDCardNo,
                              &r.sSpouseName, &r.sCompanyGUID, &r.sAcctNo, &r.sAcctName, &r.sLogoGUID, &r.sRemark})
            text->clear();
        r.nGender = 0;
        r.dBirthday.reset();
    }
    if (nResetLevel < 2) {
        r.sGuid.clear();
        r.sContactID.clear();
        sLinkManXml.clear();
        r.nShareLevel = 0;
        r.nShareContent = 0;
    }
    if (nResetLevel < 1) {
        r.bCompanyFlag = false;
        r.nCustomerFlag = 0;
        r.nContactType = 0;
        r.sTitle.clear();
        r.nNation = 0;
        r.nNationality = 0;
        r.nCompanyCategory = -1;
        r.sChargeEmpGUID.clear();
        r.sCountry.clear();
        r.sProvince.clear();
        r.sCity.clear();
        r.sAcctBank.clear();
        r.nIDCardType = -1;
    }
}

// The order decides which message the user sees first. The employee is asked for only when the
// list has entries, since with an empty list the check could never be met.
std::optional<Check> Validate(const ContactCardControls &c, const Rights &cRights, qint32 nChargeEmpItems)
{
    if (nChargeEmpItems > 0 && c.chargeEmp.isEmpty() && cRights.chargeEmpEdit)
        return Check{QStringLiteral("请选择该联系人的维护律师。"), Field::ChargeEmp};
    // Without the info edit right Read does not take the names back, so an empty name box must not
    // block a change to the phones or the remark.
    if (!cRights.infoEdit)
        return std::nullopt;
    if (c.company) {
        if (c.nameCompany.trimmed().isEmpty())
            return Check{QStringLiteral("请输入单位名称。"), Field::NameCompany};
        return std::nullopt;
    }
    if (c.lastName.trimmed().isEmpty())
        return Check{QStringLiteral("请输入联系人的姓。"), Field::LastName};
    if (c.firstName.trimmed().isEmpty())
        return Check{QStringLiteral("请输入联系人的名。"), Field::FirstName};
    if (c.displayName.trimmed().isEmpty())
        return Check{QStringLiteral("请输入联系人全名。"), Field::DisplayName};
    return std::nullopt;
}

// For "Li" and "Na" the result is "LiNa", "NaLi", "Li Na", "Na Li", "Li.Na", "Na.Li". The order
// matters, because the card preselects the first entry.
QStringList DisplayNames(const QString &sLastName, const QString &sFirstName)
{
    const QString n = sLastName.trimmed();
    const QString f = sFirstName.trimmed();
    QStringList candidates = {n + f, f + n, n + u' ' + f, f + u' ' + n};
    // Trimming removes a spare blank but not a spare dot. With "Li" alone the four forms above
    // shrink to a single "Li", while a dotted one would stay as "Li.".
    if (!n.isEmpty() && !f.isEmpty())
        candidates << n + u'.' + f << f + u'.' + n;
    QStringList names;
    for (const QString &candidate : candidates) {
        const QString name = candidate.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

// Line breaks and tabs are dropped without a blank in their place, so a tab between "A" and "B"
// gives "AB". The ideographic spaces become blanks before the last step, so two of them in a row
// end as one blank.
QString CleanStreet(const QString &sStreet)
{
    QString street = sStreet.trimmed();
    street.remove(u'\r');
    street.remove(u'\n');
    street.remove(u'\t');
    street.replace(QChar(0x3000), u' ');
    return noDoubleBlanks(street);
}

QString AddressMacro(const std::optional<QString> &sCountryMacro)
{
    // An empty macro would compose an empty address, which a save would store over the typed one.
    if (!sCountryMacro || sCountryMacro->isEmpty())
        return QStringLiteral("%C%%P%%T%%S%");
    return *sCountryMacro;
}

// A macro without a placeholder leaves that part out: the default order has no "%Z%", so the zip
// code does not appear. An empty part leaves nothing behind: "%S% %T% %Z%" with "1 Road", no city
// and "123" first gives two blanks in the middle, then "1 Road 123".
QString ComposeAddress(const QString &sMacro, const QString &sCountry, const QString &sProvince, const QString &sCity,
                       const QString &sStreet, const QString &sZipcode)
{
    QString address = sMacro;
    address.replace(QStringLiteral("%C%"), sCountry.trimmed());
    address.replace(QStringLiteral("%P%"), sProvince.trimmed());
    address.replace(QStringLiteral("%T%"), sCity.trimmed());
    address.replace(QStringLiteral("%S%"), sStreet.trimmed());
    address.replace(QStringLiteral("%Z%"), sZipcode.trimmed());
    address = address.trimmed();
    address.replace(u'\t', u' ');
    return noDoubleBlanks(address);
}

// For a person the first and last names are sent along but do not suffice alone: the full name or
// the abbreviation has to be there. sError may be null and is written only when the query is
// refused.
std::optional<SimilarQuery> SimilarNameQuery(const ContactCardControls &c, QString *sError)
{
    SimilarQuery query;
    if (c.company) {
        query.name = c.nameCompany.trimmed();
        query.initials = c.initialsCompany.trimmed();
        if (query.name.isEmpty() && query.initials.isEmpty()) {
            if (sError)
                *sError = QStringLiteral("你必须至少输入单位名称或简称之后才能检查是否存在。");
            return std::nullopt;
        }
    } else {
        query.name = c.displayName.trimmed();
        query.initials = c.initialsPerson.trimmed();
        query.firstName = c.firstName.trimmed();
        query.lastName = c.lastName.trimmed();
        if (query.name.isEmpty() && query.initials.isEmpty()) {
            if (sError)
                *sError = QStringLiteral("你必须至少输入联系人姓和名，全名或者缩写之后才能检查是否存在。");
            return std::nullopt;
        }
    }
    if (query.initials == query.name)
        query.initials.clear();
    return query;
}

// infoLocked is worked out first because the role and customer states build on it: the caller's
// switches can narrow the info right but not widen it. The OK button depends on bLockAll alone, so
// a user with few rights can still save the sections he may change.
Locks LockStates(bool bLockAll, const Rights &cRights, bool bRoleSelection, bool bCustomerSelection)
{
    Locks locks;
    locks.okEnabled = !bLockAll;
    locks.linkmanButtonsVisible = !bLockAll;
    locks.infoLocked = bLockAll || !cRights.infoEdit;
    locks.roleEnabled = !locks.infoLocked && bRoleSelection;
    locks.customerEnabled = !locks.infoLocked && bCustomerSelection;
    locks.chargeEmpEnabled = cRights.chargeEmpEdit && !bLockAll;
    locks.contactLocked = bLockAll || !cRights.contactEdit;
    locks.remarkLocked = bLockAll || !cRights.remarkEdit;
    return locks;
}

} // namespace ContactCardRules
