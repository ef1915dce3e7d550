// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ContactRecord.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <optional>

// The contact card's rules without its widgets: which sections a user's rights show and change, how
// the record goes into the card's controls and comes back, what each reset level clears, the checks
// before a save, the full-name candidates, the street clean-up, the address macro, the similar-name
// question and which controls are locked. The card (frmContactItem) copies its widgets into a
// ContactCardControls and back and leaves every decision here.
namespace ContactCardRules {

// The card's rights on its contact, in the order they are asked.
struct Rights
{
    bool infoView = false;
    bool contactView = false;
    bool remarkView = false;
    bool linkmanView = false;
    bool infoEdit = false;
    bool contactEdit = false;
    bool remarkEdit = false;
    bool linkmanAdd = false;
    bool linkmanDel = false;
    bool chargeEmpEdit = false;

    // Every right: a new contact is the user's own.
    static Rights All();
    // The right keys in the order they are asked, each with its member.
    static const std::array<std::pair<const char16_t *, bool Rights::*>, 10> &Keys();

    // A section is shown with its view right or its edit right: a section filled only by the view
    // right but read back by the edit right would save its empty boxes over the stored values.
    bool ShowsInfo() const { return infoView || infoEdit; }
    bool ShowsContact() const { return contactView || contactEdit; }
    bool ShowsRemark() const { return remarkView || remarkEdit; }
    bool ShowsLinkmen() const { return linkmanView || linkmanAdd || linkmanDel; }
};

// What the card's controls hold. A list without a selection holds nullopt (or the empty GUID); an
// option group without a set option -1.
struct ContactCardControls
{
    bool company = true;                     // optCompany (optPerson is its opposite)
    QString contactID;                       // txtContactID
    // Company frame.
    QString nameCompany;                     // txtNameCompany
    QString initialsCompany;                 // txtInitialsCompany
    QString jpGuid;                          // pcsJP: the chosen contact (filling: the one to show)
    QString jpDisplayName;                   // pcsJP: the chosen contact's display_name
    QString jpText;                          // pcsJP: the text of its box
    bool jpClear = false;                    // filling: pcsJP is emptied
    QString jpJobTitle;                      // txtJPJobTitle
    std::optional<qint32> companyCategory;   // icCompanyCategory
    // Person frame.
    QString lastName;                        // txtLastName
    QString firstName;                       // txtFirstName
    QString initialsPerson;                  // txtInitialsPerson
    QString displayName;                     // icDisplayName's text
    QString title;                           // icTitle's text
    // Both kinds.
    qint32 contactType = -1;                 // the role option set: 0 general, 1 GJF, 2 lawyer
    qint32 customerFlag = -1;                // the customer option set
    QString chargeEmp;                       // icChargeEmp's selected employee
    QString telO, telH, telF, telM, email, website;
    QString country, province, city;         // the three lists' texts
    QString street, zipcode, address;
    // Personal information.
    qint32 gender = 0;                       // 1 optGenderM, 2 optGenderF, otherwise optGenderN
    std::optional<QDate> birthday;           // dtpBirthday
    QString spouse;                          // txtSpouseName
    std::optional<qint32> idCardType;        // icIDCardType
    std::optional<qint32> nation;            // icNation
    std::optional<qint32> nationality;       // icNationality
    QString idCardNo;                        // txtIDCardNo
    QString jobCompany;                      // txtJobCompany
    QString jobTitle;                        // txtJobTitle
    QString bank;                            // icBank's text
    QString acctNo;                          // txtAcctNo
    QString remark;                          // txtRemark
};

// Copies the record into the controls the rights show; the others keep what they hold. A company
// empties the person boxes and the personal information, a person the company boxes (the hidden bank
// boxes are filled for both, as both read them back); for a person
// shown with the info right the linked-person list text is emptied.
void Fill(const ContactRecord &cRecord, const Rights &cRights, ContactCardControls &cControls,
          QString &sLinkManXml);

// Copies the controls back into the record for the sections the rights change, texts trimmed (the
// number excepted); a legal representative typed freely keeps its first 64 characters. A new card
// without a GUID gets one.
void Read(const ContactCardControls &cControls, const Rights &cRights, qint32 eMode, ContactRecord &cRecord);

// Clears the record by level (every row below its bound): below 3 the names, phones, address texts and
// personal values; below 2 the identity, number, linked persons and sharing; below 1 the kind, types,
// lists and country. The creator is never cleared.
void Reset(ContactRecord &cRecord, QString &sLinkManXml, qint32 nResetLevel);

// The control a check names.
enum class Field { None, ChargeEmp, NameCompany, LastName, FirstName, DisplayName };
struct Check
{
    QString message;
    Field field = Field::None;
};
// The first failing check before a save; nullopt when all pass. nChargeEmpItems: the entries of the
// employee list.
std::optional<Check> Validate(const ContactCardControls &cControls, const Rights &cRights, qint32 nChargeEmpItems);

// A person's full-name candidates from the last name N and the first name F, trimmed: NF, FN, "N F",
// "F N", and with both "N.F", "F.N"; empty and repeated ones dropped.
QStringList DisplayNames(const QString &sLastName, const QString &sFirstName);

// The street as stored: trimmed, without CR, LF and tabs, ideographic spaces made blanks, no two
// blanks together.
QString CleanStreet(const QString &sStreet);

// The macro of a country: none (no row of the country) and an empty one give "%C%%P%%T%%S%".
QString AddressMacro(const std::optional<QString> &sCountryMacro);
// The macro with "%C%", "%P%", "%T%", "%S%" and "%Z%" replaced by the trimmed parts, then trimmed,
// tabs made blanks and no two blanks together.
QString ComposeAddress(const QString &sMacro, const QString &sCountry, const QString &sProvince,
                       const QString &sCity, const QString &sStreet, const QString &sZipcode);

// What the similar-name search sends.
struct SimilarQuery
{
    QString name;
    QString firstName;
    QString lastName;
    QString initials;
};
// The query for the card's kind; an abbreviation equal to the name goes empty. nullopt with the
// message when neither name nor abbreviation is given.
std::optional<SimilarQuery> SimilarNameQuery(const ContactCardControls &cControls, QString *sError);

// The read-only and enabled states of the card's controls.
struct Locks
{
    bool okEnabled = true;
    bool linkmanButtonsVisible = true;   // "添加", "修改", "删除"
    bool infoLocked = false;             // names, number, selector, personal fields
    bool roleEnabled = true;             // the six role options
    bool customerEnabled = true;         // the three customer options
    bool chargeEmpEnabled = true;
    bool contactLocked = false;          // phones and address
    bool remarkLocked = false;
};
Locks LockStates(bool bLockAll, const Rights &cRights, bool bRoleSelection, bool bCustomerSelection);

} // namespace ContactCardRules
