// SPDX-License-Identifier: GPL-3.0-or-later
// The template-variable catalogue on a seeded firm database through a host, both backends: the case
// set with its roles, the receivable, the contact slots and the recipient, the brief information,
// the general variables and the four readers.
#include "CaseDocVars.h"

#include "HostDataDbFixture.h"

#include "PcuDataset.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PdsLookupDataMgr.h"

#include "XmlDocument.h"

#include <QtCore/QSet>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <vector>

namespace {

// The letter fills the first of the last group's twelve digits and n the other eleven, padded with
// zeros: guid('C', 1) gives {D0C7A125-0000-0000-0000-C00000000001}. kind has to be a hexadecimal
// digit for the text to keep the form of a GUID, and n must fit eleven digits, since the field
// width pads but does not cut.
QString guid(char kind, int n)
{
    return QStringLiteral("{D0C7A125-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

// The letter separates the tables: C contacts, A cases, B business types, F templates, and further
// down D a user and E an employee. The numbers 98 and 99 are given to no inserted row; the tests
// use them for lookups that have to fail, so a new seed row must not take them.
const QString kPerson = guid('C', 1);
const QString kCompany = guid('C', 2);
const QString kRep = guid('C', 3);
const QString kJudge = guid('C', 4);
const QString kOpponent = guid('C', 5);
const QString kLitCase = guid('A', 1);
const QString kBizCase = guid('A', 2);
const QString kArbCase = guid('A', 3);
const QString kOtherCase = guid('A', 4);
const QString kBizFs = guid('B', 1);
const QString kBizZc = guid('B', 2);
const QString kTpl = guid('F', 1);
const QString kFileLessTpl = guid('F', 2);
// Used in two places that must agree: SetUp stores it as the CustomerGUID option, and the
// general-variables test updates the d_contact row with this key to give the firm its address and
// numbers.
const QString kFirm = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");
const QString kSfbCategory = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000101}");

// Expected lists build this as an aggregate in the order name, value, type, so reordering the
// members would silently swap texts in them. The defaulted comparison covers the three members,
// which lets whole vectors be compared with EXPECT_EQ.
struct Var
{
    QString name;
    QString value;
    QString type;
    bool operator==(const Var &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Var.
// Without it a failed comparison would print the raw bytes of the struct instead of the texts.
void PrintTo(const Var &v, std::ostream *os)
{
    *os << v.name.toStdString() << " = \"" << v.value.toStdString() << "\" " << v.type.toStdString();
}

// The variables as written, blanks kept (the general items' reader trims values).
std::vector<Var> varsOf(const QString &sXml)
{
    std::vector<Var> vars;
    // An empty text stands for no variables; it is answered here because an empty string is not a
    // well-formed document and the load below would count as a failure.
    if (sXml.isEmpty())
        return vars;
    pelk::xml::Document doc;
    EXPECT_TRUE(doc.loadXml(sXml)) << sXml.toStdString();
    for (const pelk::xml::Node &col : doc.selectNodes(QStringLiteral("/row/col")))
        vars.push_back({col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")),
                        col.attribute(QStringLiteral("type"))});
    return vars;
}

// Keeps the order of the document and any duplicates, so callers can compare whole lists, count a
// name or ask which one comes last.
QStringList namesOf(const QString &sXml)
{
    QStringList names;
    for (const Var &v : varsOf(sXml))
        names.append(v.name);
    return names;
}

// Takes the first variable of that name. The marker "<absent>" separates a variable that was not
// written from one written with an empty value; comparing with QString() therefore proves that the
// variable is present and empty.
QString valueOf(const QString &sXml, const QString &sName)
{
    for (const Var &v : varsOf(sXml))
        if (v.name == sName)
            return v.value;
    return QStringLiteral("<absent>");
}

// Row by row, so a failure names the variable that differs.
void expectVars(const std::vector<Var> &actual, const std::vector<Var> &expected)
{
    // Compares only the part both lists have, so a short result cannot read past its end; the size
    // check after the loop is what makes missing or surplus variables fail. The count starts at 1,
    // as the position in the list.
    for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "variable " << i + 1;
    EXPECT_EQ(actual.size(), expected.size());
}

// The fifteen variables of one role, values in the order NAME, ID, GENDER, INFO, TEL, TELH, TELO,
// TELM, TELF, EMAIL, ADDR, ZIPCODE, JP, COMPANY, JOBTITLE.
void addRole(std::vector<Var> &vars, const QString &p, const QStringList &values)
{
    // Suffixes and aliases run in parallel by index, and the aliases carry their own closing
    // percent sign. With p = "DSR_", index 1 gives "$VMBT_DSR_ID" with "%DSR_BH%". The name has no
    // alias of its own: its placeholder is built as "%JZ_" + p + "%", here "%JZ_DSR_%".
    const char *suffixes[] = {"NAME", "ID", "GENDER", "INFO", "TEL", "TELH", "TELO", "TELM",
                              "TELF", "EMAIL", "ADDR", "ZIPCODE", "JP", "COMPANY", "JOBTITLE"};
    const char *aliases[] = {"", "BH%", "XB%", "JMXX%", "DHHM%", "JTHM%", "DWHM%", "SJHM%",
                             "CZHM%", "DZXX%", "DZ%", "YB%", "FRDB%", "GZDW%", "ZW%"};
    // A fatal assertion leaves only this function. The calling test goes on with the group missing
    // from its expected list, and its comparison then fails as well.
    ASSERT_EQ(values.size(), 15);
    for (int i = 0; i < 15; ++i)
        vars.push_back({QStringLiteral("$VMBT_") + p + QLatin1String(suffixes[i]), values[i],
                        i == 0 ? QString(QStringLiteral("%JZ_") + p + u'%') : QString(u'%' + p + QLatin1String(aliases[i]))});
}

// Each test starts from the same seeded firm: the administrator is logged on, the lookup lists are
// added, and four cases, five contacts and their party rows exist. The catalogue under test reads
// all of it through the host. The rows are chosen so that a value taken from the wrong column or
// the wrong person shows up in a result, so changing one usually means changing expectations in
// several tests.
class DocVarsOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The wrapper is needed around each helper that asserts: a fatal failure inside a called
        // function ends only that function, and SetUp would otherwise go on with a host or a logon
        // that is not there.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        // The host hands out a plain QObject; the cast gives null when there is none or it is of
        // another type, and the assertion ends the set-up before the pointer is used.
        lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_NE(lookup, nullptr);
        lookup->SetLookupDataFolder(dir.path() + u'/');
        // The administrator's employee is also the creator and lead lawyer of the seeded cases, so
        // by default the fee variables are filled. The finance-right test logs on someone else to
        // see the placeholders.
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        host->QueryObject(HOID_OPTION, object);
        // GetGeneralVars finds the firm's own contact through this option; the general-variables
        // test later points it to a GUID without a row to provoke the failure.
        qobject_cast<PcuOption *>(object)->SetOption(QStringLiteral("CustomerGUID"), kFirm,
                                                     QStringLiteral("@database"), QStringLiteral("general"));

        // The two business types are inserted before their lists are added below, so the names are
        // there whenever the lists are read. The cases point to them through case_reason_guid: the
        // type 2 case to the first list, the type 4 case to the second.
        Execute(QStringLiteral("INSERT INTO s_l_case_biztype_fs (_guid_, _name_) VALUES ($1, '公司设立')"), {kBizFs});
        Execute(QStringLiteral("INSERT INTO s_l_case_biztype_zc (_guid_, _name_) VALUES ($1, '商事仲裁')"), {kBizZc});
        // These lists turn the codes of the rows into the texts the tests expect, for example case
        // phase 2 into "二审" and case role 1 into "原告". A list that cannot be added ends the set-up
        // at once with its name, instead of leaving wrong texts to be explained in many tests.
        for (const char *list : {"s_s_case_take_type", "s_s_case_type", "s_l_case_category", "s_l_case_phase",
                                 "s_l_case_role_type", "s_l_case_biztype_fs", "s_l_case_biztype_zc",
                                 "s_s_case_charge_type", "s_s_case_sfb_category", "s_s_contact_gender",
                                 "s_s_nationality", "s_s_nation"})
            ASSERT_TRUE(lookup->AddLookupData(QLatin1String(list))) << list << lookup->GetLastError().toStdString();

        // Contacts the administrator keeps, so every field is visible to him.
        const QString contactSql = QStringLiteral(
            "INSERT INTO d_contact (_guid_, contact_id, company_flag, display_name, first_name, last_name, title, "
            "gender, nation, nationality, birthday, tel_h, tel_o, tel_m, tel_f, email, website, address, zipcode, "
            "company_name, job_title, juridical_person, juridical_person_guid, create_emp_guid, charge_emp_guid) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, "
            "$22, $23, $24, $24)");
        const QVariant null;
        // Values are bound by position: 24 of them for 25 columns, because $24 fills both the
        // creating and the charged employee. This person has no office number, which is what
        // leaves the gap in the joined telephone text. The birthday gives the age 44 on the fixed
        // date.
        Execute(contactSql, {kPerson, "P-1", 0, "A张三", "三", "张", "先生", 1, 1, 1, "1980-05-10", "H1", null, "M1",
                             "F1", "z@x.cn", "www.z.cn", "北京路1号", "100000", "丙公司", "经理", null, null, kAdminEmp});
        // The company's own columns name its representative "甲法人" with the title "董事长", while the
        // linked contact kRep is called "李法人" with the title "法人职务". The difference shows where
        // each value comes from: name and title are expected from the company, number, gender and
        // telephone from the linked contact.
        Execute(contactSql, {kCompany, "C-1", 1, "B甲公司", null, null, null, 0, 0, 0, null, null, "O2", null, null,
                             null, null, null, null, null, "董事长", "甲法人", kRep, kAdminEmp});
        // nationality 99 is expected to read "未知", and nation 2 to give the citizenship "美国籍".
        // Born on the last day of 1990, this contact is still 33 on 1 June 2024.
        Execute(contactSql, {kRep, "P-2", 0, "李法人", null, null, null, 2, 2, 99, "1990-12-31", null, null, "RM",
                             null, null, null, "RA", null, null, "法人职务", null, null, kAdminEmp});
        Execute(contactSql, {kOpponent, "C-2", 1, "C乙公司", null, null, null, 0, 0, 0, null, null, "O3", null, null,
                             null, null, null, null, null, "总经理", "乙法人", kRep, kAdminEmp});
        // Gender code 5 is expected to give "未知", as code 0 does for someone without data.
        Execute(contactSql, {kJudge, "P-3", 0, "王法官", null, null, null, 5, 0, 0, null, null, null, null, null,
                             null, null, null, null, null, null, null, null, kAdminEmp});

        const QString caseSql = QStringLiteral(
            "INSERT INTO d_case (_guid_, case_id, case_name, case_type, case_category, case_reason_guid, "
            "case_reason_note, case_phase, case_role, case_role_opposing_name, take_type, dealership_values, "
            "charge_type, case_value, charge_percentage, charge_base_pay, charge_agreement, create_emp_guid, "
            "charge_emp_guid) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, "
            "$18, $18)");
        // The value and the percentage make the receivable: 200000 at 3.5 percent is 7000.00. The
        // line feed between the two powers is expected back as a carriage return and line feed.
        Execute(caseSql, {kLitCase, "2024-L1", "合同纠纷案", 1, "SS", null, "买卖合同纠纷", 2, 1, "被告", 1,
                          "代为起诉\n代为和解", 1, 200000, 3.5, null, "按约定", kAdminEmp});
        // The note, phase and role fields are filled although a type 2 case has no variables for
        // them. Were the choice made by whether a column is empty instead of by the case type,
        // "不用" would turn up in the set.
        Execute(caseSql, {kBizCase, "2024-F1", "设立公司", 2, "FS", kBizFs, "不用", 2, 1, "不用", 2, null, 2,
                          200000, 3.5, 900, null, kAdminEmp});
        Execute(caseSql, {kArbCase, "2024-Z1", "仲裁案", 4, "ZC", kBizZc, "不用", 2, 1, "不用", 0, null, 4, null,
                          null, null, null, kAdminEmp});
        // Type 3 gets neither a type text nor a business type, even though the row carries the
        // GUID of one. The receivable test also rewrites this row, so its charge fields are only
        // starting values.
        Execute(caseSql, {kOtherCase, "2024-X1", "其他", 3, "SS", kBizFs, "不用", 2, 1, "不用", 0, null, 3, null,
                          null, 1500, null, kAdminEmp});
        Execute(QStringLiteral("INSERT INTO d_case_sfb (case_guid, sfb_category_guid) VALUES ($1, $2)"),
                {kLitCase, kSfbCategory});

        const QString partySql = QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, emp_guid, "
                                                "display_name, case_contact_type) VALUES ($1, $2, $3, $4, $5)");
        // Two clients (the person sorts first), the company opposite, a judge, the lead lawyer and two
        // co-handling lawyers without contact records.
        Execute(partySql, {kLitCase, kPerson, null, "A张三", 4});
        // The second client of the same type is there to be left out: the DSR_ group is filled
        // once, by "A张三", who sorts before "B甲公司".
        Execute(partySql, {kLitCase, kCompany, null, "B甲公司", 4});
        Execute(partySql, {kLitCase, kOpponent, null, "C乙公司", 44});
        Execute(partySql, {kLitCase, kJudge, null, "王法官", 102});
        Execute(partySql, {kLitCase, null, kAdminEmp, "管理员", 1});
        // The blanks around the name are deliberate: the list of co-handling lawyers is expected
        // to hold the trimmed name.
        Execute(partySql, {kLitCase, null, null, "  王五 ", 2});
        Execute(partySql, {kLitCase, null, null, "赵六", 3});
        // A company client with its stored representative, and nobody opposite.
        Execute(partySql, {kArbCase, kCompany, null, "B甲公司", 4});

        vars.SetHostObj(host.get());
        // Ages are counted to this fixed day. With the current date the expected texts would
        // become wrong at the next birthday.
        vars.SetToday(QDate(2024, 6, 1));
        ASSERT_TRUE(QDir().mkpath(TempFolder()));
    }

    // Asks the host instead of building a path, so the download test writes to the very folder
    // DownloadTplFile compares its target with.
    QString TempFolder()
    {
        QString folder;
        host->QueryData(QStringLiteral("@tempfolder"), folder);
        return folder;
    }

    // Uses EXPECT because a fatal assertion needs a function returning void. After a failure the
    // text is still empty, GetCaseVars leaving it unchanged, so the callers see no variables and
    // fail on their own comparisons.
    QString CaseVars(const QString &sCaseGuid, CaseDocVars::CaseFieldSet eSet = CaseDocVars::CaseFieldSet::Full)
    {
        QString xml;
        EXPECT_TRUE(vars.GetCaseVars(sCaseGuid, xml, eSet)) << err.GetErrorMsg().toStdString();
        return xml;
    }

    PdsLookupDataMgr *lookup = nullptr;
    // Declared before vars, which keeps a reference to it: members are built in the order of
    // declaration and destroyed in reverse, so the error object exists for the whole life of the
    // catalogue.
    PcuErrObject err;
    CaseDocVars vars{err};
};

// Order counts here, not only content: case fields, then the groups DSR_, DFDSR_, LS_, FG_, DSRFR_
// and DFDSRFR_, then the co-handling lawyers. A variable moved, added or dropped in the generator
// shifts the positions that follow.
TEST_P(DocVarsOnFirmDatabase, LitigationCaseGivesTheWholeSetInOrder)
{
    std::vector<Var> expected = {
        {"$VMBT_CASE_ID", "2024-L1", "%JZBH%"},
        {"$VMBT_CASE_NAME", "合同纠纷案", "%JZMC%"},
        {"$VMBT_CASE_DEALERSHIP", "代为起诉\r\n代为和解", "%JZDLQX%"},
        {"$VMBT_CASE_TAKE_TYPE", "直接委托", "%JZSAFS%"},
        {"$VMBT_CASE_TYPE", "诉讼案件", "%JZLX%"},
        {"$VMBT_CASE_CATEGORY_CODE", "SS", "%JZFLBMBH%"},
        {"$VMBT_CASE_CATEGORY", "诉讼部", "%JZFLBM%"},
        {"$VMBT_CASE_REASON", "买卖合同纠纷", "%JZAY%"},
        {"$VMBT_CASE_PHASE", "二审", "%JZSLJD%"},
        {"$VMBT_CASE_ROLE", "原告", "%JZDSRJS%"},
        {"$VMBT_CASE_ROLE_OPPOSING", "被告", "%JZDFDSRJS%"},
        {"$VMBT_CASE_CHARGE_TYPE", "按标的收费", "%JZSFLX%"},
        {"$VMBT_CASE_RECEIVABLE", "7000.00", "%JZYSFY%"},
        {"$VMBT_CASE_CHARGE_AGREEMENT", "按约定", "%JZSFBZ%"},
        {"$VMBT_CASE_SFB_CATEGORY", "民事诉讼代理", "%JZSFBFL%"},
    };
    // The first client only; the empty office number leaves two blanks inside TEL.
    addRole(expected, "DSR_", {"A张三", "P-1", "男", "A张三，性别：男，民族：汉族　年龄：44", "H1  M1 F1", "H1", "",
                               "M1", "F1", "z@x.cn", "北京路1号", "100000", "", "丙公司", "经理"});
    // A company after a person: no gender, no brief information.
    addRole(expected, "DFDSR_", {"C乙公司", "C-2", "", "", "O3", "", "O3", "", "", "", "", "", "乙法人", "", "总经理"});
    // The lead lawyer's row has a name but no contact record, so gender and ethnic group fall back
    // to "未知" and two blanks stand for the age. With all four numbers empty TEL is empty too, not
    // a run of separators; likewise the opposing company's single number comes out as "O3" without
    // blanks around it.
    addRole(expected, "LS_", {"管理员", "", "未知", "管理员，性别：未知，民族：未知　年龄：  ", "", "", "", "", "", "", "",
                              "", "", "", ""});
    // The judge has a contact record, hence the number P-3, but the remaining texts match those of
    // someone without data.
    addRole(expected, "FG_", {"王法官", "P-3", "未知", "王法官，性别：未知，民族：未知　年龄：  ", "", "", "", "", "", "",
                              "", "", "", "", ""});
    // The person client has no legal representative: the row holds the party's name and job title.
    addRole(expected, "DSRFR_", {"", "", "未知", "，性别：未知，民族：未知　年龄：  ", "", "", "", "", "", "", "", "",
                                 "", "", "经理"});
    // The company's stored representative, named and titled as recorded on the company.
    addRole(expected, "DFDSRFR_", {"乙法人", "P-2", "女", "乙法人，性别：女，美国籍，民族：未知　年龄：33", "RM", "", "",
                                   "RM", "", "", "RA", "", "", "", "总经理"});
    // Each name is trimmed and put behind one blank: "  王五 " and "赵六" become " 王五 赵六". The leading
    // blank belongs to the expected value, which is why varsOf must not trim.
    expected.push_back({"$VMBT_LAWER_ASSISTANT", " 王五 赵六", "%JZ_XBLS%"});
    expectVars(varsOf(CaseVars(kLitCase)), expected);
}

TEST_P(DocVarsOnFirmDatabase, CaseTypeDecidesTheTypeRows)
{
    // present and absent are checked name by name, so other variables may come and go without
    // touching this test. bizType holds valueOf's marker "<absent>" for cases that get no such
    // variable.
    struct Row
    {
        const char *name;
        QString caseGuid;
        QStringList present;
        QStringList absent;
        QString bizType;
    };
    // Case type 1 gives the reason, phase and both roles; types 2 and 4 give the business type
    // instead; type 3 gives none of them and no type text either.
    const Row rows[] = {
        {"litigation", kLitCase,
         {"$VMBT_CASE_REASON", "$VMBT_CASE_PHASE", "$VMBT_CASE_ROLE", "$VMBT_CASE_ROLE_OPPOSING"},
         {"$VMBT_CASE_BIZTYPE"}, "<absent>"},
        {"non-litigation", kBizCase, {"$VMBT_CASE_BIZTYPE"},
         {"$VMBT_CASE_REASON", "$VMBT_CASE_PHASE", "$VMBT_CASE_ROLE", "$VMBT_CASE_ROLE_OPPOSING"}, "公司设立"},
        {"arbitration", kArbCase, {"$VMBT_CASE_BIZTYPE"},
         {"$VMBT_CASE_REASON", "$VMBT_CASE_PHASE", "$VMBT_CASE_ROLE", "$VMBT_CASE_ROLE_OPPOSING"}, "商事仲裁"},
        {"other type", kOtherCase, {},
         {"$VMBT_CASE_REASON", "$VMBT_CASE_PHASE", "$VMBT_CASE_ROLE", "$VMBT_CASE_ROLE_OPPOSING",
          "$VMBT_CASE_BIZTYPE", "$VMBT_CASE_TYPE"},
         "<absent>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString xml = CaseVars(row.caseGuid);
        const QStringList names = namesOf(xml);
        for (const QString &name : row.present)
            EXPECT_TRUE(names.contains(name)) << name.toStdString();
        for (const QString &name : row.absent)
            EXPECT_FALSE(names.contains(name)) << name.toStdString();
        // valueOf stops at the first match and would miss a variable written twice, so the count
        // is checked separately: 1 when a business type is expected, otherwise 0.
        EXPECT_EQ(names.count(QStringLiteral("$VMBT_CASE_BIZTYPE")), row.bizType == u"<absent>" ? 0 : 1);
        EXPECT_EQ(valueOf(xml, QStringLiteral("$VMBT_CASE_BIZTYPE")), row.bizType);
    }
}

TEST_P(DocVarsOnFirmDatabase, PartiesWithoutContactsOrOpponent)
{
    // No contact row at all: still a case set, with the two representative groups empty.
    const QString biz = CaseVars(kBizCase);
    QStringList names = namesOf(biz);
    EXPECT_FALSE(names.contains(QStringLiteral("$VMBT_DSR_NAME")));
    EXPECT_FALSE(names.contains(QStringLiteral("$VMBT_DFDSR_NAME")));
    // The representative groups appear even without a party, because GetCaseContactData adds a row
    // for each of the two representatives whether or not a contact row was found.
    EXPECT_TRUE(names.contains(QStringLiteral("$VMBT_DSRFR_NAME")));
    EXPECT_TRUE(names.contains(QStringLiteral("$VMBT_DFDSRFR_JOBTITLE")));
    // Equal to QString() and not to "<absent>": without co-handling lawyers the variable is still
    // written, with an empty value, and still closes the set.
    EXPECT_EQ(valueOf(biz, QStringLiteral("$VMBT_LAWER_ASSISTANT")), QString());
    EXPECT_EQ(names.last(), QStringLiteral("$VMBT_LAWER_ASSISTANT"));

    // A company client and no opposing party: no "DFDSR_" variables at all; the client's stored
    // representative fills "DSRFR_".
    const QString arb = CaseVars(kArbCase);
    names = namesOf(arb);
    // The underscore at the end of the prefix matters. "$VMBT_DFDSRFR_NAME" belongs to the
    // opposing party's representative, is present in this set, and would match a prefix cut off
    // before the underscore.
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const QString &n) { return n.startsWith(u"$VMBT_DFDSR_"); }));
    // The name and the job title come from the client company's own row, the mobile number from
    // the linked contact; kRep's own name "李法人" and title "法人职务" do not appear.
    EXPECT_EQ(valueOf(arb, QStringLiteral("$VMBT_DSRFR_NAME")), QStringLiteral("甲法人"));
    EXPECT_EQ(valueOf(arb, QStringLiteral("$VMBT_DSRFR_TELM")), QStringLiteral("RM"));
    EXPECT_EQ(valueOf(arb, QStringLiteral("$VMBT_DSRFR_JOBTITLE")), QStringLiteral("董事长"));
    EXPECT_EQ(valueOf(arb, QStringLiteral("$VMBT_DFDSRFR_NAME")), QString());
    // A company's gender variable is written but stays empty, unlike a person without a known
    // gender, who gets "未知".
    EXPECT_EQ(valueOf(arb, QStringLiteral("$VMBT_DSR_GENDER")), QString());
}

TEST_P(DocVarsOnFirmDatabase, ReceivableByChargeType)
{
    // The fee texts as a firm may have typed them: the amounts are read from the case's text columns.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QStringLiteral("case.getcaseinfobyguid"), QStringLiteral(R"(
      <functiondef name="case.getcaseinfobyguid">
        <paramdef><param name="guid" type="text" value="the case's GUID"/></paramdef>
        <function name="public.getdata">
          <param name="sql">SELECT c._guid_, c.case_id, c.case_type, c.charge_type, c.remark AS case_value,
              c.case_desc AS charge_percentage, c.case_solution AS charge_base_pay
            FROM d_case c WHERE c._guid_ = '%guid%'</param>
        </function>
      </functiondef>)")));
    // The amounts are texts so that a row can hold a unit, inner blanks or no number at all.
    // chargeType picks the amounts that count; the others are filled in some rows to show that
    // they are ignored.
    struct Row
    {
        const char *name;
        int chargeType;
        const char *value;
        const char *percentage;
        const char *basePay;
        const char *receivable;
    };
    // Type 1 takes the percentage of the value: "1500 yuan" at 10 gives 150.00, and "1 500" is
    // read as 1500. Types 3 and 4 take the base pay: "1.5e3" gives 1500.00, "abc" gives 0.00 and
    // 12.345 gives 12.35. Type 2 and no type give 0.00 although all three amounts are filled.
    const Row rows[] = {
        {"share of the value", 1, "200000", "3.5", "900", "7000.00"},
        {"value with unit", 1, "1500 yuan", "10", "", "150.00"},
        {"blanks inside the number", 1, "1 500", "100", "", "1500.00"},
        {"hourly", 2, "200000", "3.5", "900", "0.00"},
        {"agreement", 3, "", "", "1500 yuan", "1500.00"},
        {"risk, base no number", 4, "", "", "abc", "0.00"},
        {"risk, exponent", 4, "", "", "1.5e3", "1500.00"},
        {"no charge type", 0, "200000", "3.5", "900", "0.00"},
        {"rounded to cents", 3, "", "", "12.345", "12.35"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // One case is rewritten for each row and read again. The texts go into remark, case_desc
        // and case_solution, the columns that the replaced function returns as value, percentage
        // and base pay; writing to the real fee columns would have no effect here.
        Execute(QStringLiteral("UPDATE d_case SET charge_type = $1, remark = $2, case_desc = $3, case_solution = $4 "
                               "WHERE _guid_ = $5"),
                {row.chargeType, row.value, row.percentage, row.basePay, kOtherCase});
        EXPECT_EQ(valueOf(CaseVars(kOtherCase), QStringLiteral("$VMBT_CASE_RECEIVABLE")), QLatin1String(row.receivable));
    }
}

// The fees go into a start document only for a user who may see them on that case: for anyone
// else they keep their placeholders, while the rest of the set is filled.
TEST_P(DocVarsOnFirmDatabase, FeesKeepTheirPlaceholdersForAUserWithoutTheFinanceRight)
{
    // The colleague is tied to a user account through emp_guid but is neither creator, charged
    // employee nor party of the case, so nothing in the seed gives him a right to its fees.
    const QString emp = guid('E', 9);
    const QString user = guid('D', 9);
    Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E9', '钱律师', 3)"), {emp});
    Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid) VALUES ($1, 'qian', '钱律师', $2)"),
            {user, emp});
    struct Row
    {
        const char *name;
        bool lead;
        const char *receivable;
        const char *agreement;
    } rows[] = {
        {"the lead lawyer", true, "7000.00", "按约定"},
        {"a colleague without the right", false, "%JZYSFY%", "%JZSFBZ%"},
    };
    // Both logons go through the same host and the same catalogue object, so the second row also
    // shows that the right is looked up on each call and not kept from the administrator's run.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.lead)
            ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        else
            ASSERT_NO_FATAL_FAILURE(LogOn(user, QStringLiteral("qian"), emp));
        const QString xml = CaseVars(kLitCase);
        EXPECT_EQ(valueOf(xml, QStringLiteral("$VMBT_CASE_RECEIVABLE")), QLatin1String(row.receivable));
        // Read as UTF-8 because the agreement is Chinese text; the receivable above is plain ASCII
        // in both rows, for which a Latin-1 view is enough.
        EXPECT_EQ(valueOf(xml, QStringLiteral("$VMBT_CASE_CHARGE_AGREEMENT")), QString::fromUtf8(row.agreement));
        // The case name shows that the colleague can read the case itself: only the two fee
        // variables fall back to their placeholders, and the call succeeds.
        EXPECT_EQ(valueOf(xml, QStringLiteral("$VMBT_CASE_NAME")), QStringLiteral("合同纠纷案"));
    }
}

TEST_P(DocVarsOnFirmDatabase, ShortSetLeavesOutTheStartDocumentsFields)
{
    const QString xml = CaseVars(kLitCase, CaseDocVars::CaseFieldSet::Short);
    QStringList caseNames;
    // The prefix keeps the case fields and drops the party groups and the co-handling lawyers. Of
    // the fifteen fields in the full set ten remain, in the same relative order.
    for (const QString &name : namesOf(xml))
        if (name.startsWith(u"$VMBT_CASE_"))
            caseNames.append(name);
    EXPECT_EQ(caseNames, (QStringList{"$VMBT_CASE_ID", "$VMBT_CASE_NAME", "$VMBT_CASE_TYPE", "$VMBT_CASE_CATEGORY_CODE",
                                      "$VMBT_CASE_CATEGORY", "$VMBT_CASE_REASON", "$VMBT_CASE_PHASE", "$VMBT_CASE_ROLE",
                                      "$VMBT_CASE_CHARGE_TYPE", "$VMBT_CASE_SFB_CATEGORY"}));
    // The phase and role names come from the firm's lists.
    EXPECT_EQ(valueOf(xml, QStringLiteral("$VMBT_CASE_PHASE")), QStringLiteral("二审"));
    EXPECT_EQ(valueOf(xml, QStringLiteral("$VMBT_CASE_ROLE")), QStringLiteral("原告"));
    // The choice of set touches the case fields only; the party groups are still written.
    EXPECT_EQ(valueOf(xml, QStringLiteral("$VMBT_DSR_NAME")), QStringLiteral("A张三"));
}

TEST_P(DocVarsOnFirmDatabase, BriefInformationTable)
{
    // cols holds the contact's columns as a reader would deliver them, so no database row is
    // needed. The column nation gives the citizenship and nationality the ethnic group, which the
    // names do not suggest.
    struct Row
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> cols;
        const char *brief;
        const char *gender;
        const char *nation;
        const char *ethnicGroup;
    };
    // On 1 June 2024 a birthday on 10 May 1980 gives 44, on 10 July 43, and on 1 June itself
    // already 44. Nation 1 adds no citizenship; nation 2 returns "美国" and puts "美国籍" into the
    // line. A date that cannot be read and 1899-12-30 both count as no birthday and leave two
    // blanks for the age.
    const Row rows[] = {
        {"Chinese citizen, birthday come", {{"display_name", "张三"}, {"gender", "1"}, {"nation", "1"},
                                            {"nationality", "1"}, {"birthday", "1980-05-10"}},
         "张三，性别：男，民族：汉族　年龄：44", "男", "", "汉族"},
        {"birthday not yet come", {{"display_name", "张三"}, {"gender", "1"}, {"nation", "1"}, {"nationality", "1"},
                                   {"birthday", "1980-07-10"}},
         "张三，性别：男，民族：汉族　年龄：43", "男", "", "汉族"},
        {"birthday today", {{"display_name", "张三"}, {"gender", "2"}, {"nationality", "1"}, {"birthday", "1980-06-01"}},
         "张三，性别：女，民族：汉族　年龄：44", "女", "", "汉族"},
        {"another country", {{"display_name", "Tom"}, {"gender", "1"}, {"nation", "2"}, {"nationality", "1"}},
         "Tom，性别：男，美国籍，民族：汉族　年龄：  ", "男", "美国", "汉族"},
        {"unknown gender and group", {{"display_name", "X"}, {"gender", "9"}, {"nationality", "99"}},
         "X，性别：未知，民族：未知　年龄：  ", "未知", "", "未知"},
        {"no readable birthday", {{"display_name", "X"}, {"gender", "abc"}, {"birthday", "not a date"}},
         "X，性别：未知，民族：未知　年龄：  ", "未知", "", "未知"},
        {"zero date", {{"display_name", "X"}, {"birthday", "1899-12-30"}},
         "X，性别：未知，民族：未知　年龄：  ", "未知", "", "未知"},
        {"company", {{"display_name", "甲公司"}, {"company_flag", "1"}, {"gender", "1"}}, "", "in", "in", "in"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PcuGeneralItems contact;
        for (const auto &[name, value] : row.cols)
            contact.Add(QLatin1String(name), QString::fromUtf8(value));
        // The marker "in" shows whether the call touched the three texts. It survives only in the
        // company row, where GetContactBriefInfo must leave them as they came.
        QString gender = QStringLiteral("in");
        QString nation = QStringLiteral("in");
        QString ethnic = QStringLiteral("in");
        // Only the company row has a company_flag item, so its presence tells the two cases apart;
        // the person rows start from empty texts.
        if (!contact.GetItemByName(QStringLiteral("company_flag"))) {
            gender.clear();
            nation.clear();
            ethnic.clear();
        }
        EXPECT_EQ(vars.GetContactBriefInfo(contact, gender, nation, ethnic), QString::fromUtf8(row.brief));
        EXPECT_EQ(gender, QString::fromUtf8(row.gender));
        EXPECT_EQ(nation, QString::fromUtf8(row.nation));
        EXPECT_EQ(ethnic, QString::fromUtf8(row.ethnicGroup));
    }
}

TEST_P(DocVarsOnFirmDatabase, ContactVarsByKind)
{
    // What a kind other than 1, 2 or 3 gets. The other kinds add their own variables between NAME
    // and JOBTITLE.
    const QStringList all = {"ID", "NAME", "JOBTITLE", "TEL", "TELH", "TELO", "TELM", "TELF", "EMAIL", "WEBSITE",
                             "ADDR", "ZIPCODE"};
    const QStringList person = {"LASTNAME", "FIRSTNAME", "GENDER", "NATIONALITY", "INFO", "COMPANY"};
    struct Row
    {
        const char *name;
        QString contact;
        qint32 kind;
        QStringList expected;
    };
    // The kind passed in decides, not the record: the company asked for as kind 3 gets the person
    // variables and no JP. Kind 1 adds JP alone, kinds 2 and 3 add the same six person variables,
    // and kind 5 adds nothing.
    const Row rows[] = {
        {"company, kind 1", kCompany, 1,
         {"ID", "NAME", "JP", "JOBTITLE", "TEL", "TELH", "TELO", "TELM", "TELF", "EMAIL", "WEBSITE", "ADDR", "ZIPCODE"}},
        {"company, kind 3", kCompany, 3,
         {"ID", "NAME", "LASTNAME", "FIRSTNAME", "GENDER", "NATIONALITY", "INFO", "COMPANY", "JOBTITLE", "TEL", "TELH",
          "TELO", "TELM", "TELF", "EMAIL", "WEBSITE", "ADDR", "ZIPCODE"}},
        {"person, kind 2", kPerson, 2,
         {"ID", "NAME", "LASTNAME", "FIRSTNAME", "GENDER", "NATIONALITY", "INFO", "COMPANY", "JOBTITLE", "TEL", "TELH",
          "TELO", "TELM", "TELF", "EMAIL", "WEBSITE", "ADDR", "ZIPCODE"}},
        {"person, kind 5", kPerson, 5, all},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString xml;
        ASSERT_TRUE(vars.GetContactVars(row.contact, xml, QStringLiteral("C2"), row.kind)) << err.GetErrorMsg().toStdString();
        QStringList expected;
        for (const QString &suffix : row.expected)
            expected.append(QStringLiteral("$VMBT_C2_") + suffix);
        EXPECT_EQ(namesOf(xml), expected);
    }

    // A company in kind 3: the person rows are there and empty.
    QString company;
    ASSERT_TRUE(vars.GetContactVars(kCompany, company, QStringLiteral("C1"), 3));
    EXPECT_EQ(valueOf(company, QStringLiteral("$VMBT_C1_GENDER")), QString());
    EXPECT_EQ(valueOf(company, QStringLiteral("$VMBT_C1_INFO")), QString());
    EXPECT_EQ(valueOf(company, QStringLiteral("$VMBT_C1_NATIONALITY")), QString());

    QString xml;
    ASSERT_TRUE(vars.GetContactVars(kPerson, xml, QStringLiteral("C1"), 3));
    const std::vector<Var> got = varsOf(xml);
    // Fatal on purpose, because the lines below index into the vector and a short result would be
    // read past its end.
    ASSERT_GE(got.size(), 9u);
    // The tail of the number's placeholder brings an underscore of its own, so a slot prefix gives
    // two in a row, and the recipient's empty prefix leaves "%_LXRBH%". Placeholders are matched
    // as text in templates, so the exact spelling is part of the contract.
    EXPECT_EQ(got[0], (Var{"$VMBT_C1_ID", "P-1", "%C1__LXRBH%"}));
    EXPECT_EQ(got[1], (Var{"$VMBT_C1_NAME", "A张三", "%C1_LXRMC%"}));
    EXPECT_EQ(got[4], (Var{"$VMBT_C1_GENDER", "男", "%C1_LXRXB%"}));
    // The variable called NATIONALITY holds the ethnic group, in line with the column of the same
    // name.
    EXPECT_EQ(got[5], (Var{"$VMBT_C1_NATIONALITY", "汉族", "%C1_LXRMZ%"}));
    EXPECT_EQ(got[6], (Var{"$VMBT_C1_INFO", "A张三，性别：男，民族：汉族　年龄：44", "%C1_LXRJMXX%"}));
    EXPECT_EQ(valueOf(xml, QStringLiteral("$VMBT_C1_TEL")), QStringLiteral("H1  M1 F1"));
    EXPECT_EQ(valueOf(xml, QStringLiteral("$VMBT_C1_WEBSITE")), QStringLiteral("www.z.cn"));

    // The letter's recipient: no group, the form of address, the kind from the record.
    ASSERT_TRUE(vars.GetContactVars(kPerson, xml, CaseDocVars::RecipientNaming(), 0));
    // Kind 0 is passed on purpose: with this naming the kind comes from the record's company flag,
    // so the person gets the person variables and the company below gets JP without either being
    // asked for.
    const std::vector<Var> recipient = varsOf(xml);
    EXPECT_EQ(recipient[0], (Var{"$VMBT_ID", "P-1", "%_LXRBH%"}));
    // The form of address stands fifth, after number, name, last name and first name.
    EXPECT_EQ(recipient[4], (Var{"$VMBT_TITLE", "先生", "%LXRCHW%"}));
    ASSERT_TRUE(vars.GetContactVars(kCompany, xml, CaseDocVars::RecipientNaming(), 0));
    EXPECT_EQ(namesOf(xml).mid(0, 3), (QStringList{"$VMBT_ID", "$VMBT_NAME", "$VMBT_JP"}));
    EXPECT_FALSE(namesOf(xml).contains(QStringLiteral("$VMBT_TITLE")));

    // An unknown contact is answered with false and a message in the shared error object, not with
    // a set of empty variables.
    EXPECT_FALSE(vars.GetContactVars(guid('C', 99), xml, QStringLiteral("C1"), 3));
    EXPECT_EQ(err.GetErrorMsg(), QStringLiteral("指定的联系人没有找到。"));
}

TEST_P(DocVarsOnFirmDatabase, TheAuthorsListNamesEveryPlaceholderWritten)
{
    // Asks for a single slot, which becomes "C1". Collecting into a set drops order and repeats,
    // so this test says nothing about the order of the notes.
    const auto listed = [](bool bCase, qint32 nKind) {
        QSet<QString> placeholders;
        for (const CaseDocVars::VarNote &note : CaseDocVars::VarNotes(bCase, {{QStringLiteral("甲方"), nKind}}))
            placeholders.insert(note.sPlaceholder);
        return placeholders;
    };
    const QSet<QString> withCase = listed(true, CaseDocVars::kKindAny);
    // This direction only: what the generator writes must be listed. The list may hold more, since
    // one case type never writes the variables of all of them.
    for (const QString &caseGuid : {kLitCase, kBizCase, kArbCase})
        for (const Var &var : varsOf(CaseVars(caseGuid)))
            EXPECT_TRUE(withCase.contains(var.type)) << var.type.toStdString();
    EXPECT_FALSE(listed(false, CaseDocVars::kKindAny).contains(QStringLiteral("%JZBH%")));

    // One person serves all three kinds because the kind passed in selects the variables, not the
    // record. A kind added to GetContactVars has to be added to VarNotes too, or the two sets
    // differ.
    for (const qint32 kind : {CaseDocVars::kKindCompany, CaseDocVars::kKindPerson, CaseDocVars::kKindAny}) {
        SCOPED_TRACE(kind);
        QString xml;
        ASSERT_TRUE(vars.GetContactVars(kPerson, xml, QStringLiteral("C1"), kind)) << err.GetErrorMsg().toStdString();
        QSet<QString> written;
        for (const Var &var : varsOf(xml))
            written.insert(var.type);
        QSet<QString> slot;
        // The list also holds the variables of every document, which GetContactVars does not
        // write; the prefix keeps the slot's own, including the number's "%C1__LXRBH%".
        for (const QString &placeholder : listed(false, kind))
            if (placeholder.startsWith(QStringLiteral("%C1_")))
                slot.insert(placeholder);
        // Exactly the slot's own: a company's slot lists no surname, a person's no representative.
        EXPECT_EQ(slot, written);
    }
}

TEST_P(DocVarsOnFirmDatabase, ReadersFindOrSayWhatIsMissing)
{
    // With a GUID given, the wrong number beside it is ignored and replaced by the one from the
    // row.
    QString caseGuid = kLitCase;
    QString caseID = QStringLiteral("wrong");
    QString row;
    ASSERT_TRUE(vars.GetCaseInfo(caseGuid, caseID, row)) << err.GetErrorMsg().toStdString();
    EXPECT_EQ(caseID, QStringLiteral("2024-L1"));
    // An empty GUID makes the number the key, and the GUID is filled in from the row.
    caseGuid.clear();
    caseID = QStringLiteral("2024-F1");
    ASSERT_TRUE(vars.GetCaseInfo(caseGuid, caseID, row));
    EXPECT_EQ(caseGuid, kBizCase);

    // caseID still holds the valid "2024-F1" from the call above, so this failure also shows that
    // a GUID without a row does not fall back to the number.
    caseGuid = guid('A', 99);
    EXPECT_FALSE(vars.GetCaseInfo(caseGuid, caseID, row));
    EXPECT_EQ(err.GetErrorMsg(), QStringLiteral("指定的卷宗没有找到。"));
    // A case that does not exist is an error here, whereas an existing case without contact rows,
    // further down, succeeds with the two representative rows.
    EXPECT_FALSE(vars.GetCaseContactData(guid('A', 99), row));
    EXPECT_EQ(err.GetErrorMsg(), QStringLiteral("指定的卷宗没有找到。"));
    QString xml;
    // The assignment runs first and passes xml itself on, so the check below sees whether the
    // failed call changed the text.
    EXPECT_FALSE(vars.GetCaseVars(guid('A', 99), xml = QStringLiteral("kept")));
    EXPECT_EQ(xml, QStringLiteral("kept"));

    // No contact rows: the two representative rows alone.
    QString data;
    ASSERT_TRUE(vars.GetCaseContactData(kBizCase, data)) << err.GetErrorMsg().toStdString();
    PcuDataset set;
    ASSERT_TRUE(set.AddData(QStringLiteral("D"), data));
    ASSERT_EQ(set.GetDataRowCount(QStringLiteral("D")), 2);
    // Row numbers start at 1. The client's representative comes first with type 65537, the
    // opposing party's second with 65577.
    for (const auto &[index, type] : {std::pair{1, "65537"}, std::pair{2, "65577"}}) {
        const PcuGeneralItemsPtr items = set.GetDataRowColItems(QStringLiteral("D"), index);
        ASSERT_NE(items, nullptr);
        // Without a party to take data from, each row still carries its three items, among them an
        // empty display_name, so the variable code finds the same columns as in a filled row.
        EXPECT_EQ(items->Count(), 3);
        EXPECT_EQ(items->GetItemValueByName(QStringLiteral("case_contact_type")), QLatin1String(type));
        EXPECT_EQ(items->GetItemValueByName(QStringLiteral("display_name")), QString());
    }

    // An empty GUID is reported with the same message as an unknown one.
    for (const QString &missing : {guid('C', 99), QString()}) {
        EXPECT_FALSE(vars.GetContactItem(missing, row));
        EXPECT_EQ(err.GetErrorMsg(), QStringLiteral("指定的联系人没有找到。"));
    }
}

TEST_P(DocVarsOnFirmDatabase, GeneralVarsKeepTheDocumentWithoutTheFirm)
{
    // The email is left unset, so its variable is expected to be present and empty.
    Execute(QStringLiteral("UPDATE d_contact SET tel_o = 'T', tel_f = 'F', tel_m = 'M', website = 'W', address = 'A', "
                           "zipcode = 'Z' WHERE _guid_ = $1"),
            {kFirm});
    QString xml;
    // One column name is in capitals and the title is empty: names are found regardless of case,
    // and it is the presence of the column that makes the variable, not its value.
    ASSERT_TRUE(vars.GetGeneralVars(QStringLiteral("<row><col name='DOC_ID' value='7'/><col name='doc_title' value=''/></row>"),
                                    xml))
        << err.GetErrorMsg().toStdString();
    const std::vector<Var> expected = {
        {"$VMBT_GEN_DOCID", "7", "%YB_WDBH%"},      {"$VMBT_GEN_DOCTITLE", "", "%YB_WDBT%"},
        {"$VMBT_GEN_NAME", "鹭汀测试律师事务所", "%YB_BS_MC%"},
        {"$VMBT_GEN_TEL", "T", "%YB_BS_DWHM%"},     {"$VMBT_GEN_FAX", "F", "%YB_BS_CZHM%"},
        {"$VMBT_GEN_EMAIL", "", "%YB_BS_DZXX%"},    {"$VMBT_GEN_WEBSITE", "W", "%YB_BS_WZ%"},
        {"$VMBT_GEN_ADDR", "A", "%YB_BS_DZ%"},      {"$VMBT_GEN_ZIPCODE", "Z", "%YB_BS_YB%"},
    };
    EXPECT_EQ(varsOf(xml), expected);

    // Without the two document columns their variables are dropped altogether, so seven of the
    // nine remain, all from the firm.
    ASSERT_TRUE(vars.GetGeneralVars(QStringLiteral("<row/>"), xml));
    EXPECT_EQ(varsOf(xml).size(), 7u);

    // The firm's contact is gone: the number and title stay, the failure is answered.
    QObject *object = nullptr;
    host->QueryObject(HOID_OPTION, object);
    qobject_cast<PcuOption *>(object)->SetOption(QStringLiteral("CustomerGUID"), guid('C', 98),
                                                 QStringLiteral("@database"), QStringLiteral("general"));
    // The option now names a contact without a row, so the firm cannot be read and the call
    // returns false. A caller that looks only at the text would still find the two document
    // variables in it, as the last check shows.
    EXPECT_FALSE(vars.GetGeneralVars(
        QStringLiteral("<row><col name='doc_id' value='7'/><col name='doc_title' value='函'/></row>"), xml));
    EXPECT_EQ(err.GetErrorMsg(), QStringLiteral("指定的联系人没有找到。"));
    EXPECT_EQ(varsOf(xml), (std::vector<Var>{{"$VMBT_GEN_DOCID", "7", "%YB_WDBH%"}, {"$VMBT_GEN_DOCTITLE", "函", "%YB_WDBT%"}}));
}

TEST_P(DocVarsOnFirmDatabase, DownloadTplFileWritesOnlyIntoTheTempFolder)
{
    Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name) VALUES ($1, '起诉状'), ($2, '无文件')"), {kTpl, kFileLessTpl});
    // The preview, category 3, is stored before the template's own file, category 1. Taking the
    // first row of the template instead of choosing by category would therefore deliver "preview".
    Execute(QStringLiteral("INSERT INTO d_tpl_file (tpl_guid, file_category, file_content, file_size) "
                           "VALUES ($1, 3, $2, 7), ($1, 1, $3, 8)"),
            {kTpl, QByteArray("preview"), QByteArray("template")});
    // The same target serves both downloads, so the second one, which has nothing to write, meets
    // the file left by the first.
    const QString target = TempFolder() + QStringLiteral("/tpl.docx");
    ASSERT_TRUE(vars.DownloadTplFile(kTpl, target)) << err.GetErrorMsg().toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("template"));
    // Closed before the next download, since some platforms refuse to delete a file that is still
    // open.
    file.close();

    // A template without its file: the old file is gone rather than taken for the template.
    EXPECT_FALSE(vars.DownloadTplFile(kFileLessTpl, target));
    EXPECT_FALSE(QFile::exists(target));

    // Outside the temp folder nothing is written or deleted.
    const QString outside = dir.path() + QStringLiteral("/mine.docx");
    QFile mine(outside);
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    // kTpl has a file and was downloaded successfully above, so only the path can be the reason
    // for the refusal. Reading the content back afterwards shows that the file was neither emptied
    // nor replaced.
    EXPECT_FALSE(vars.DownloadTplFile(kTpl, outside));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("mine"));
}

// Needs no database, as the function is static and works on the items alone; it therefore runs
// once and not once for each backend.
TEST(CaseDocVarsPlaceholders, EmptyValuesTakeTheirPlaceholder)
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("$VMBT_CASE_REASON"), QString(), QStringLiteral("%JZAY%"));
    // Two blanks count as empty, as they would be invisible in the finished document just like no
    // text at all.
    items.Add(QStringLiteral("$VMBT_LAWER_ASSISTANT"), QStringLiteral("  "), QStringLiteral("%JZ_XBLS%"));
    items.Add(QStringLiteral("$VMBT_CASE_ID"), QStringLiteral("1"), QStringLiteral("%JZBH%"));
    CaseDocVars::FillEmptyWithPlaceholders(items);
    // Item numbers start at 1. The third item has a value and must come through unchanged.
    EXPECT_EQ(items.Item(1)->Value(), QStringLiteral("%JZAY%"));
    EXPECT_EQ(items.Item(2)->Value(), QStringLiteral("%JZ_XBLS%"));
    EXPECT_EQ(items.Item(3)->Value(), QStringLiteral("1"));
}

// The TEST_P cases above run only through this line, once for each backend, with the backend's
// name in the test name. The fixture and its tests must stay above it in the same namespace.
INSTANTIATE_TEST_SUITE_P(Backends, DocVarsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
