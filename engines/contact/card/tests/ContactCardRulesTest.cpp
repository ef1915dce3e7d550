// SPDX-License-Identifier: GPL-3.0-or-later
// The contact card's rules without widgets: filling and reading by the section rights, the reset
// levels, the checks in order, the full-name candidates, the street, the address macro, the
// similar-name query and the locks.
#include "ContactCardRules.h"

#include "PcuEnums.h"

#include <gtest/gtest.h>

using namespace ContactCardRules;

namespace {

// Builds a rights set by switching on the named flags through pointers to members. Flags not named
// keep the default of Rights, which the cases below expect to be off; make({&Rights::contactEdit})
// thus grants one right and nothing else.
Rights make(std::initializer_list<bool Rights::*> cGranted)
{
    Rights rights;
    for (bool Rights::*member : cGranted)
        rights.*member = true;
    return rights;
}

// The company sample fills the office phone and the street, while the person sample fills the
// mobile phone and the city. The first test picks the box to compare by kind for that reason. The
// account name is left unset on purpose of the check that reading derives it.
ContactRecord storedCompany()
{
    ContactRecord r;
    r.sGuid = QStringLiteral("{C0000000-0000-0000-0000-000000000001}");
    r.sContactID = QStringLiteral("0000000007");
    r.bCompanyFlag = true;
    r.sDisplayName = QStringLiteral("东方公司");
    r.sInitialsName = QStringLiteral("东方");
    r.sJobTitle = QStringLiteral("董事长");
    r.nCompanyCategory = 3;
    r.sJuridicalPerson = QStringLiteral("王五");
    r.nContactType = 2;
    r.nCustomerFlag = 1;
    r.sTelO = QStringLiteral("010-1");
    r.sEmail = QStringLiteral("a@b.cn");
    r.sCountry = QStringLiteral("中国");
    r.sStreet = QStringLiteral("长安街1号");
    r.sAddress = QStringLiteral("中国北京市长安街1号");
    r.sRemark = QStringLiteral("老客户");
    r.sAcctBank = QStringLiteral("工行");
    return r;
}

// The person sample has the names, birthday, gender and nationality that a company lacks. It sets
// no office phone, contact type or customer flag, so those stand at the defaults of ContactRecord.
ContactRecord storedPerson()
{
    ContactRecord r;
    r.sGuid = QStringLiteral("{C0000000-0000-0000-0000-000000000002}");
    r.sContactID = QStringLiteral("0000000008");
    r.bCompanyFlag = false;
    r.sLastName = QStringLiteral("张");
    r.sFirstName = QStringLiteral("三");
    r.sDisplayName = QStringLiteral("张三");
    r.sTitle = QStringLiteral("先生");
    r.sCompanyName = QStringLiteral("东方公司");
    r.sJobTitle = QStringLiteral("经理");
    r.nGender = 1;
    r.dBirthday = QDate(1980, 5, 6);
    r.nIDCardType = 1;
    r.sIDCardNo = QStringLiteral("110");
    r.nNation = 1;
    r.nNationality = 1;
    r.sTelM = QStringLiteral("139");
    r.sCity = QStringLiteral("东城区");
    r.sRemark = QStringLiteral("备注");
    return r;
}

// What the user typed over the shown record, in every section.
void typeOver(ContactCardControls &c)
{
    // The blanks around some values check trimming: " 新名称 " must be read as "新名称" and " 020-2 " as
    // "020-2". Both kinds' name boxes are filled, so Read has to choose by the card's kind, and
    // the gender of 2 must not reach a company.
    c.nameCompany = QStringLiteral(" 新名称 ");
    c.displayName = QStringLiteral(" 李四 ");
    c.lastName = QStringLiteral("李");
    c.firstName = QStringLiteral("四");
    c.telO = QStringLiteral(" 020-2 ");
    c.telM = QStringLiteral("138");
    c.remark = QStringLiteral("新备注");
    c.gender = 2;
}

} // namespace

// Each rights set runs once for a company and once for a person: fill the boxes, compare what is
// shown, read them back unchanged, then type over them and read again. The two reads separate what
// a section loses by being hidden from what it takes when it may be edited.
TEST(ContactCardRules, SectionsAreShownByViewOrEditRightAndReadBackByEditRight)
{
    // The shows columns follow from a view or an edit right, the reads columns from the edit right
    // alone. The two differ only in the "view only" row, where everything is shown and nothing is
    // taken back.
    struct Case
    {
        const char *name;
        Rights rights;
        bool showsInfo, showsContact, showsRemark;
        bool readsInfo, readsContact, readsRemark;
    };
    const Case cases[] = {
        {"all", Rights::All(), true, true, true, true, true, true},
        {"info only", make({&Rights::infoView, &Rights::infoEdit}), true, false, false, true, false, false},
        {"contact edit only", make({&Rights::contactEdit}), false, true, false, false, true, false},
        {"view only", make({&Rights::infoView, &Rights::contactView, &Rights::remarkView}), true, true, true, false,
         false, false},
        // An edit right shows its section, so that its boxes are not saved empty over the stored values.
        {"edit without view", make({&Rights::infoEdit, &Rights::contactEdit, &Rights::remarkEdit}), true, true, true,
         true, true, true},
    };
    for (const Case &c : cases) {
        for (const bool company : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (company ? " company" : " person"));
            const ContactRecord stored = company ? storedCompany() : storedPerson();
            ContactCardControls controls;
            // Starts non-empty so that Fill emptying it can be told from Fill leaving it alone.
            QString linkmen = QStringLiteral("<data/>");
            Fill(stored, c.rights, controls, linkmen);
            EXPECT_EQ(controls.company, company);
            const QString shownName = company ? controls.nameCompany : controls.displayName;
            // A hidden section must leave its boxes empty instead of showing the stored value.
            // With "contact edit only" the name box is empty although the record holds "东方公司" or
            // "张三".
            EXPECT_EQ(shownName, c.showsInfo ? stored.sDisplayName : QString());
            EXPECT_EQ(controls.contactID, c.showsInfo ? stored.sContactID : QString());
            EXPECT_EQ(company ? controls.telO : controls.telM, c.showsContact ? (company ? stored.sTelO : stored.sTelM)
                                                                              : QString());
            EXPECT_EQ(company ? controls.street : controls.city, c.showsContact ? (company ? stored.sStreet : stored.sCity)
                                                                                : QString());
            EXPECT_EQ(controls.remark, c.showsRemark ? stored.sRemark : QString());
            // A person shown with the info right has no linked persons; a company keeps its list.
            EXPECT_EQ(linkmen.isEmpty(), !company && c.showsInfo);
            if (!company && c.showsInfo) {
                EXPECT_EQ(controls.gender, 1);
                EXPECT_EQ(controls.birthday, QDate(1980, 5, 6));
                EXPECT_EQ(controls.nation, 1);
            }

            // Read back unchanged: what the card may not change stays as stored, the rest as shown.
            ContactRecord untouched = stored;
            // This guards stored data against hidden boxes. With "contact edit only" the name and
            // remark boxes are empty, yet both stored values must survive, because Read skips
            // sections without an edit right.
            Read(controls, c.rights, PCU_DIOPMODE_EDIT, untouched);
            EXPECT_EQ(untouched.sDisplayName, stored.sDisplayName);
            EXPECT_EQ(untouched.sRemark, stored.sRemark);
            EXPECT_EQ(untouched.sTelO, stored.sTelO);
            EXPECT_EQ(untouched.sAcctBank, stored.sAcctBank);

            typeOver(controls);
            // Read writes into the record it is given, so the second read starts from a fresh copy
            // and cannot pass on values left by the first.
            ContactRecord read = stored;
            Read(controls, c.rights, PCU_DIOPMODE_EDIT, read);
            const QString typedName = company ? QStringLiteral("新名称") : QStringLiteral("李四");
            EXPECT_EQ(read.sDisplayName, c.readsInfo ? typedName : stored.sDisplayName);
            // The office phone is read for both kinds. A person's sample record has none, so with
            // the contact edit right it goes from empty to "020-2".
            EXPECT_EQ(read.sTelO, c.readsContact ? QStringLiteral("020-2") : stored.sTelO);
            EXPECT_EQ(read.sRemark, c.readsRemark ? QStringLiteral("新备注") : stored.sRemark);
            // && binds tighter than the conditional operator, so 2 is expected only for a person
            // whose info section is read; a company keeps its stored gender.
            EXPECT_EQ(read.nGender, c.readsInfo && !company ? 2 : stored.nGender);
            // Neither sample sets an account name and typeOver fills no box for it, so the value
            // must come from the typed name: "新名称" for a company, "李四" for a person.
            EXPECT_EQ(read.sAcctName, c.readsInfo ? typedName : stored.sAcctName);
            EXPECT_EQ(read.sGuid, stored.sGuid);
        }
    }
}

// One set of controls is filled with a company and then with a person, so whatever the previous
// content left behind would show up in the boxes of the other kind.
TEST(ContactCardRules, KindsFillTheirOwnBoxesAndEmptyTheOthers)
{
    ContactCardControls c;
    // Leftovers from an earlier contact. Filling a company must empty the last name and the
    // spouse, set the gender to 0 and replace the old job title.
    c.lastName = QStringLiteral("旧");
    c.jpJobTitle = QStringLiteral("旧职务");
    c.gender = 2;
    c.spouse = QStringLiteral("配偶");
    QString linkmen = QStringLiteral("<data id='L'/>");
    Fill(storedCompany(), Rights::All(), c, linkmen);
    EXPECT_EQ(c.lastName, QString());
    // The record has one job title field for both kinds. A company shows it in the
    // representative's box, a person in jobTitle, as the checks after the second Fill confirm.
    EXPECT_EQ(c.jpJobTitle, QStringLiteral("董事长"));
    EXPECT_EQ(c.companyCategory, 3);
    EXPECT_EQ(c.contactType, 2);
    EXPECT_EQ(c.customerFlag, 1);
    // The company names its representative "王五" without a contact GUID, so only the text is shown,
    // the GUID stays empty and the clear flag is set.
    EXPECT_TRUE(c.jpGuid.isEmpty());
    EXPECT_TRUE(c.jpClear);
    EXPECT_EQ(c.jpText, QStringLiteral("王五"));
    EXPECT_EQ(c.gender, 0);
    EXPECT_EQ(c.spouse, QString());
    EXPECT_EQ(linkmen, QStringLiteral("<data id='L'/>"));

    // The controls still hold the company here, so its name, job title and category have to be
    // emptied by this call.
    Fill(storedPerson(), Rights::All(), c, linkmen);
    EXPECT_EQ(c.nameCompany, QString());
    EXPECT_EQ(c.jpJobTitle, QString());
    // The category is an optional: this asks for no value at all, which differs from a category of
    // 0.
    EXPECT_FALSE(c.companyCategory);
    EXPECT_EQ(c.jobTitle, QStringLiteral("经理"));
    EXPECT_EQ(c.jobCompany, QStringLiteral("东方公司"));

    // Stored numbers outside the card's options must not select anything: 7 and -3 both come out
    // as -1.
    ContactRecord odd = storedPerson();
    odd.nContactType = 7;
    odd.nCustomerFlag = -3;
    Fill(odd, Rights::All(), c, linkmen);
    EXPECT_EQ(c.contactType, -1);
    EXPECT_EQ(c.customerFlag, -1);
}

// Covers what Read derives instead of copying: the representative's GUID and name, the option
// numbers, and the GUID of a new contact.
TEST(ContactCardRules, ReadingTakesTheRepresentativeTheOptionsAndANewGuid)
{
    struct Case
    {
        const char *name;
        QString jpGuid;
        QString jpText;
        QString expectGuid;
        QString expectName;
    };
    // Longer than the 64 characters that Read keeps of a typed representative's name, so the last
    // six are cut off.
    const QString seventy = QString(70, QChar(u'名'));
    // For a chosen contact the name comes from jpDisplayName, not from the box text, which carries
    // a "[1]  " prefix. For typed text the name is the trimmed text and the GUID is empty.
    const Case cases[] = {
        {"chosen contact", QStringLiteral("{P1}"), QStringLiteral("[1]  王五"), QStringLiteral("{P1}"), QStringLiteral("王五")},
        {"typed, 70 characters", {}, seventy, {}, seventy.left(64)},
        {"typed with blanks", {}, QStringLiteral("  赵六 "), {}, QStringLiteral("赵六")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ContactCardControls controls;
        controls.company = true;
        controls.nameCompany = QStringLiteral("公司");
        controls.jpGuid = c.jpGuid;
        controls.jpDisplayName = c.jpGuid.isEmpty() ? QString() : QStringLiteral("王五");
        controls.jpText = c.jpText;
        controls.contactType = 1;
        controls.customerFlag = 2;
        controls.companyCategory.reset();
        controls.contactID = QStringLiteral(" 7 ");
        ContactRecord record;
        // The record starts with old values so that the outcome is visible: "{OLD}" must be
        // replaced by "{P1}" or emptied when the name was typed, while the category of 4 must
        // stay.
        record.nCompanyCategory = 4;
        record.sJuridicalPersonGUID = QStringLiteral("{OLD}");
        Read(controls, Rights::All(), PCU_DIOPMODE_NEW, record);
        EXPECT_EQ(record.sJuridicalPersonGUID, c.expectGuid);
        EXPECT_EQ(record.sJuridicalPerson, c.expectName);
        EXPECT_EQ(record.nContactType, 1);
        EXPECT_EQ(record.nCustomerFlag, 2);
        EXPECT_EQ(record.nCompanyCategory, 4);     // none chosen: unchanged
        EXPECT_EQ(record.sContactID, QStringLiteral(" 7 "));  // as typed
        EXPECT_TRUE(record.bCompanyFlag);
        // A new card gets a GUID in the braced form: 32 hexadecimal digits, four hyphens and two
        // braces make 38 characters.
        EXPECT_EQ(record.sGuid.size(), 38);
    }
    // No option set reads as 0; an edit card never makes a GUID.
    ContactCardControls person;
    person.company = false;
    ContactRecord record;
    // Set beforehand to show that Read overwrites them: the type of 2 becomes 0 and the link to
    // the company is emptied, since the controls name neither.
    record.nContactType = 2;
    record.sCompanyGUID = QStringLiteral("{FIRM}");
    Read(person, Rights::All(), PCU_DIOPMODE_EDIT, record);
    EXPECT_EQ(record.nContactType, 0);
    EXPECT_EQ(record.nCustomerFlag, 0);
    EXPECT_EQ(record.sCompanyGUID, QString());
    EXPECT_TRUE(record.sGuid.isEmpty());
}

// A lower level clears more. Both levels start from the same full record, and level 0 must also
// empty fields that level 1 keeps for the next contact.
TEST(ContactCardRules, ResetLevelsClearWhatTheirBoundsSay)
{
    // The person sample is extended with company, share and employee fields, so that one record
    // can show the effect on fields of both kinds.
    ContactRecord full = storedPerson();
    full.sCreateEmpGUID = QStringLiteral("{CREATOR}");
    full.sChargeEmpGUID = QStringLiteral("{CHARGE}");
    full.nShareLevel = 1;
    full.nShareContent = 7;
    full.sJuridicalPersonGUID = QStringLiteral("{JP}");
    full.sCountry = QStringLiteral("中国");
    full.sProvince = QStringLiteral("北京市");
    full.sAcctBank = QStringLiteral("工行");
    full.nCompanyCategory = 3;

    // Level 1 ("继续添加") keeps the thirteen fields only level 0 clears.
    ContactRecord one = full;
    QString linkmen = QStringLiteral("<data/>");
    Reset(one, linkmen, 1);
    EXPECT_TRUE(one.sGuid.isEmpty());
    EXPECT_TRUE(one.sContactID.isEmpty());
    EXPECT_TRUE(linkmen.isEmpty());
    EXPECT_EQ(one.nShareLevel, 0);
    EXPECT_EQ(one.nShareContent, 0);
    EXPECT_TRUE(one.sDisplayName.isEmpty());
    EXPECT_TRUE(one.sJuridicalPersonGUID.isEmpty());
    // The birthday is an optional, so cleared means that it holds no date; the gender has no such
    // state and goes back to 0.
    EXPECT_FALSE(one.dBirthday);
    EXPECT_EQ(one.nGender, 0);
    EXPECT_EQ(one.bCompanyFlag, full.bCompanyFlag);
    EXPECT_EQ(one.nCustomerFlag, full.nCustomerFlag);
    EXPECT_EQ(one.nContactType, full.nContactType);
    EXPECT_EQ(one.sTitle, full.sTitle);
    EXPECT_EQ(one.nNation, full.nNation);
    EXPECT_EQ(one.nNationality, full.nNationality);
    EXPECT_EQ(one.nCompanyCategory, 3);
    EXPECT_EQ(one.sChargeEmpGUID, full.sChargeEmpGUID);
    EXPECT_EQ(one.sCountry, full.sCountry);
    EXPECT_EQ(one.sProvince, full.sProvince);
    EXPECT_EQ(one.sCity, full.sCity);
    EXPECT_EQ(one.sAcctBank, full.sAcctBank);
    EXPECT_EQ(one.nIDCardType, full.nIDCardType);
    // The creator is cleared by neither level; the same check is repeated for level 0.
    EXPECT_EQ(one.sCreateEmpGUID, QStringLiteral("{CREATOR}"));

    ContactRecord zero = full;
    Reset(zero, linkmen, 0);
    EXPECT_FALSE(zero.bCompanyFlag);
    // Category and ID card type are cleared to -1, not to 0 as the gender and the share level are,
    // so code that tests for "none" has to know which field it holds.
    EXPECT_EQ(zero.nCompanyCategory, -1);
    EXPECT_EQ(zero.nIDCardType, -1);
    EXPECT_TRUE(zero.sChargeEmpGUID.isEmpty());
    EXPECT_TRUE(zero.sCountry.isEmpty());
    EXPECT_TRUE(zero.sTitle.isEmpty());
    EXPECT_EQ(zero.sCreateEmpGUID, QStringLiteral("{CREATOR}"));
}

// Validate reports the first failed check only. The employee comes first, then the company name,
// or for a person the last name, the first name and the full name in that order.
TEST(ContactCardRules, ChecksRunInOrderAndNameChecksNeedTheInfoEditRight)
{
    // chargeItems is the number of employees offered for choice. With 0 there is nothing to
    // choose, so a missing employee is not reported.
    struct Case
    {
        const char *name;
        bool company;
        QString name1, last, first, display;
        QString chargeEmp;
        qint32 chargeItems;
        Rights rights;
        QString expect;
        Field field;
    };
    // Each set leaves out one right to switch off one group of checks: noInfo drops the name
    // checks and noCharge drops the employee check.
    const Rights noInfo = make({&Rights::chargeEmpEdit, &Rights::contactEdit});
    const Rights noCharge = make({&Rights::infoEdit});
    // The first three rows all lack both employee and company name, so the message shows which
    // check ran first. With 2 employees and every right it is the employee's; without employees or
    // without the right, the name's. A name made of blanks counts as missing.
    const Case cases[] = {
        {"employee missing", true, {}, {}, {}, {}, {}, 2, Rights::All(), QStringLiteral("请选择该联系人的维护律师。"),
         Field::ChargeEmp},
        {"no employee list", true, {}, {}, {}, {}, {}, 0, Rights::All(), QStringLiteral("请输入单位名称。"),
         Field::NameCompany},
        {"employee without the right", true, {}, {}, {}, {}, {}, 2, noCharge, QStringLiteral("请输入单位名称。"),
         Field::NameCompany},
        {"company name blank", true, QStringLiteral("  "), {}, {}, {}, QStringLiteral("{E}"), 2, Rights::All(),
         QStringLiteral("请输入单位名称。"), Field::NameCompany},
        {"company named", true, QStringLiteral("公司"), {}, {}, {}, QStringLiteral("{E}"), 2, Rights::All(), {},
         Field::None},
        {"person without last name", false, {}, {}, QStringLiteral("三"), QStringLiteral("三"), QStringLiteral("{E}"), 2,
         Rights::All(), QStringLiteral("请输入联系人的姓。"), Field::LastName},
        {"person without first name", false, {}, QStringLiteral("张"), {}, QStringLiteral("张"), QStringLiteral("{E}"), 2,
         Rights::All(), QStringLiteral("请输入联系人的名。"), Field::FirstName},
        {"person without full name", false, {}, QStringLiteral("张"), QStringLiteral("三"), QStringLiteral(" "),
         QStringLiteral("{E}"), 2, Rights::All(), QStringLiteral("请输入联系人全名。"), Field::DisplayName},
        {"names skipped without info edit", false, {}, {}, {}, {}, QStringLiteral("{E}"), 2, noInfo, {}, Field::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ContactCardControls controls;
        controls.company = c.company;
        controls.nameCompany = c.name1;
        controls.lastName = c.last;
        controls.firstName = c.first;
        controls.displayName = c.display;
        controls.chargeEmp = c.chargeEmp;
        // An empty result means that every check passed; the two lines below turn it into an empty
        // message and Field::None, so that passing rows fit the same table.
        const std::optional<Check> failed = Validate(controls, c.rights, c.chargeItems);
        EXPECT_EQ(failed ? failed->message : QString(), c.expect);
        EXPECT_EQ(failed ? failed->field : Field::None, c.field);
    }
}

// The candidates are both orders of the two names, joined by nothing, by a blank and by a point,
// in that sequence. Lists are compared with their order, so changing the sequence fails the test.
TEST(ContactCardRules, DisplayNamesAreTheDistinctOrderings)
{
    // With one name missing every joining comes down to the same text, so a single candidate is
    // left, without a stray blank or point.
    EXPECT_EQ(DisplayNames(QStringLiteral("张"), QString()), QStringList{QStringLiteral("张")});
    EXPECT_EQ(DisplayNames(QStringLiteral(" 张 "), QStringLiteral("三")),
              (QStringList{QStringLiteral("张三"), QStringLiteral("三张"), QStringLiteral("张 三"), QStringLiteral("三 张"),
                           QStringLiteral("张.三"), QStringLiteral("三.张")}));
    EXPECT_EQ(DisplayNames(QString(), QString()), QStringList());
    // Equal names make both orders the same, so six candidates shrink to three and the first of
    // each pair keeps its place.
    EXPECT_EQ(DisplayNames(QStringLiteral("a"), QStringLiteral("a")),
              (QStringList{QStringLiteral("aa"), QStringLiteral("a a"), QStringLiteral("a.a")}));
}

TEST(ContactCardRules, StreetLosesTabsBreaksAndDoubleBlanks)
{
    // Tabs and line breaks vanish without leaving a blank, whereas the wide blank U+3000 turns
    // into an ordinary one. Runs then shrink to one blank however long they are: the five between
    // A and B need more than one pass of replacing pairs, which would leave three.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("  长安街\t1号 "), QStringLiteral("长安街1号")},
        {QStringLiteral("长安街\r\n1号"), QStringLiteral("长安街1号")},
        {QStringLiteral("长安街\u30001号\u3000\u3000楼"), QStringLiteral("长安街 1号 楼")},
        {QStringLiteral("A     B  C"), QStringLiteral("A B C")},
        {QString(), QString()},
    };
    for (const auto &[typed, stored] : cases)
        EXPECT_EQ(CleanStreet(typed), stored) << typed.toStdString();
}

// The macro is chosen first and then filled in. %C%, %P%, %T%, %S% and %Z% stand for country,
// province, city, street and post code.
TEST(ContactCardRules, AddressComesFromTheCountrysMacro)
{
    struct Case
    {
        const char *name;
        // No value means that no country row was found, and an empty text that the row has no
        // macro. Both end in the fallback order of country, province, city and street.
        std::optional<QString> macro;
        QString country, province, city, street, zip;
        QString expect;
    };
    // In the first row "中国 " and " 长安街1号" lose their outer blanks before they are joined. In the
    // fourth the post code is empty, so the tab and the blanks around it must shrink to leave "街
    // 城". In the last, both %C% are replaced and the lower-case %c% stays as text.
    const Case cases[] = {
        {"macro with post code", QStringLiteral("%Z% %C%%P%%T%%S%"), QStringLiteral("中国 "), QStringLiteral("北京市"),
         QStringLiteral("东城区"), QStringLiteral(" 长安街1号"), QStringLiteral("100010"),
         QStringLiteral("100010 中国北京市东城区长安街1号")},
        {"empty macro falls back", QString(), QStringLiteral("中国"), QStringLiteral("北京市"), {}, QStringLiteral("长安街"),
         {}, QStringLiteral("中国北京市长安街")},
        {"no country row", std::nullopt, {}, QStringLiteral("北京市"), {}, QStringLiteral("长安街"), {},
         QStringLiteral("北京市长安街")},
        {"blanks and tabs", QStringLiteral("%S%\t %T%   %Z%"), {}, {}, QStringLiteral("城"), QStringLiteral("街"), {},
         QStringLiteral("街 城")},
        {"every occurrence, case-sensitive", QStringLiteral("%C%-%C%-%c%"), QStringLiteral("中"), {}, {}, {}, {},
         QStringLiteral("中-中-%c%")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComposeAddress(AddressMacro(c.macro), c.country, c.province, c.city, c.street, c.zip), c.expect);
    }
}

// Without any name the query is refused with a message that depends on the kind of contact;
// otherwise the trimmed names of that kind are returned.
TEST(ContactCardRules, SimilarNameQueryNeedsANameAndDropsAnEqualAbbreviation)
{
    ContactCardControls company;
    company.company = true;
    QString error;
    EXPECT_FALSE(SimilarNameQuery(company, &error));
    EXPECT_EQ(error, QStringLiteral("你必须至少输入单位名称或简称之后才能检查是否存在。"));
    // After trimming, the name equals the abbreviation, so searching for both would add nothing
    // and the abbreviation is dropped. The first name "x" belongs to a person's box and must not
    // enter a company's query.
    company.nameCompany = QStringLiteral(" 东方 ");
    company.initialsCompany = QStringLiteral("东方");
    company.firstName = QStringLiteral("x");
    auto query = SimilarNameQuery(company, &error);
    // ASSERT ends the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(query);
    EXPECT_EQ(query->name, QStringLiteral("东方"));
    EXPECT_EQ(query->initials, QString());
    EXPECT_EQ(query->firstName, QString());

    ContactCardControls person;
    person.company = false;
    EXPECT_FALSE(SimilarNameQuery(person, &error));
    EXPECT_EQ(error, QStringLiteral("你必须至少输入联系人姓和名，全名或者缩写之后才能检查是否存在。"));
    // An abbreviation is enough for a person even when the first and full names are missing. It
    // differs from the empty full name, so it is kept, and the last name goes along with it.
    person.initialsPerson = QStringLiteral("ZS");
    person.lastName = QStringLiteral("张");
    query = SimilarNameQuery(person, &error);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->name, QString());
    EXPECT_EQ(query->initials, QStringLiteral("ZS"));
    EXPECT_EQ(query->lastName, QStringLiteral("张"));
}

// View mode outranks the rights: with lockAll set, every section is locked and OK is disabled even
// for a user who has them all.
TEST(ContactCardRules, LocksFollowModeAndRights)
{
    struct Case
    {
        const char *name;
        bool lockAll;
        Rights rights;
        bool roleSel, customerSel;
        // Filled by position in the rows below, so these values depend on the order of the fields
        // in Locks; a field inserted there shifts the ones after it.
        Locks expect;
    };
    const Rights noContact = make({&Rights::infoEdit, &Rights::remarkEdit, &Rights::chargeEmpEdit});
    // Without the info edit right the role, customer and employee choices are disabled too, but OK
    // and the linkman buttons stay, as the contact section can still be changed. In the last row
    // only the role choice is switched off, and the customer choice must not follow it.
    const Case cases[] = {
        {"view mode, every right", true, Rights::All(), true, true, {false, false, true, false, false, false, true, true}},
        {"edit, every right", false, Rights::All(), true, true, {true, true, false, true, true, true, false, false}},
        {"no contact edit right", false, noContact, true, true, {true, true, false, true, true, true, true, false}},
        {"no info edit right", false, make({&Rights::contactEdit}), true, true,
         {true, true, true, false, false, false, false, true}},
        {"choices switched off", false, Rights::All(), false, true, {true, true, false, false, true, true, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Locks l = LockStates(c.lockAll, c.rights, c.roleSel, c.customerSel);
        EXPECT_EQ(l.okEnabled, c.expect.okEnabled);
        EXPECT_EQ(l.linkmanButtonsVisible, c.expect.linkmanButtonsVisible);
        // The number box is editable exactly when the info section may be changed.
        EXPECT_EQ(l.infoLocked, c.expect.infoLocked);
        EXPECT_EQ(l.roleEnabled, c.expect.roleEnabled);
        EXPECT_EQ(l.customerEnabled, c.expect.customerEnabled);
        EXPECT_EQ(l.chargeEmpEnabled, c.expect.chargeEmpEnabled);
        EXPECT_EQ(l.contactLocked, c.expect.contactLocked);
        EXPECT_EQ(l.remarkLocked, c.expect.remarkLocked);
    }
}
