// SPDX-License-Identifier: GPL-3.0-or-later
// The contact management data class against a seeded firm database on both backends, through the
// host's engine: what each operation sends, the lists under the visibility rule, the search-result
// file, the group trees and their upkeep (another employee's groups refused), memberships, one
// contact's data, the reminder transaction, deletability and access rights.
#include "ContactMgmtSeed.h"
#include "HostDataDbFixture.h"

#include "clsCHLContactMgmtHelper.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PucContactList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "MessageRecorder.h"
#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QDate>
#include <QtCore/QDir>

#include <functional>

namespace {

using namespace contactmgmt;

// The rows of a data block as "guid" or "guid<parent", in order.
QStringList RowsOf(const QString &sXml)
{
    // No text means no rows, so an operation that answers an empty text compares equal to an empty
    // expected list.
    QStringList rows;
    if (sXml.isEmpty())
        return rows;
    pelk::xml::Document doc;
    // Text that does not parse becomes one marker entry. Returning an empty list here would let
    // broken XML pass wherever no rows are expected.
    if (!doc.loadXml(sXml))
        return {QStringLiteral("<unreadable>")};
    // The search goes through the whole document, whatever the depth of the rows, so a text with
    // several data blocks comes back as one list in document order. The row with index 0 holds the
    // column names and is skipped.
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("//row[not(@index='0')]"))) {
        // A column the row does not have reads as an empty string, so a list without a _pguid_
        // column simply shows its rows as top-level ones.
        const auto value = [&row](const QString &name) {
            const pelk::xml::Node col = row.selectSingleNode(QStringLiteral("col[@name='%1']").arg(name));
            return col.isNull() ? QString() : col.attribute(QStringLiteral("value"));
        };
        const QString g = value(QStringLiteral("_guid_"));
        const QString p = value(QStringLiteral("_pguid_"));
        // A link man K below company C gives "K<C", while C itself, having no parent, gives "C".
        // The row's own GUID comes first, so a filter on the start of the entry judges the row and
        // not its parent.
        rows.append(p.isEmpty() ? g : g + u'<' + p);
    }
    return rows;
}

// Takes the XML of a single row, unlike RowsOf, and answers the named column's value as text.
// Numbers therefore compare as strings, such as "3" for a delta of 3.
QString ColOf(const QString &sRowXml, const char *sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(QString::fromLatin1(sName));
}

// The two engine functions replaced in the access-right test name the contact's parameter
// differently: con.candelete takes it as guid, con.getempcontactaccessright as contactguid.
const QString kGuidParam = QStringLiteral("guid");
const QString kContactParam = QStringLiteral("contactguid");

// Gives every test a freshly prepared helper, logged on as kUser with employee kEmp, together with
// small readers that query the tables directly. A test can so check what the helper wrote without
// relying on the helper's own reads.
class ContactMgmtHelperOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base class only leaves that function, not this one. Without the
        // check below, seeding would go on with a fixture that was not fully built.
        HostDataOnFirmDatabase::SetUp();
        if (HasFatalFailure())
            return;
        SeedRows([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
        // Names the root of the firm's own group tree. GetGJFAndPrivateContactGroupData depends on
        // this option, and one test blanks it to see the firm's tree come back empty.
        option.SetOption(QStringLiteral("GJFRootGUID"), kGjfRoot, QStringLiteral("@database"),
                         QStringLiteral("general"));
        ASSERT_NO_FATAL_FAILURE(LogOn(kUser, QStringLiteral("zhangming"), kEmp));
        // The helper gets a plain pointer and the fixture keeps ownership of the host. A test that
        // logs on as somebody else makes its own helper after that log-on.
        helper.SetHostObj(host.get());
    }

    QString Scalar(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sql, values});
        return rs->atEnd() ? QStringLiteral("<none>") : rs->field(0).value().toString();
    }

    QString GroupName(const QString &sGUID)
    {
        return Scalar(QStringLiteral("SELECT _name_ FROM d_contact_group WHERE _guid_ = $1"), {sGUID});
    }

    // The GUIDs are joined in ascending order by the query, so expected texts must list them in
    // that order too, for example kMyPerson before kSharedCompany. A group without members gives
    // an empty string.
    QString Members(const QString &sGroup)
    {
        QStringList members;
        for (auto rs = conn->execute(pelk::db::Statement{
                 QStringLiteral("SELECT contact_guid FROM d_contact_group_xref WHERE group_guid = $1 ORDER BY contact_guid"),
                 {sGroup}});
             !rs->atEnd(); rs->moveNext())
            members.append(rs->field(0).value().toString());
        return members.join(u',');
    }

    // The function replaced by one answering its parameters as one row.
    void Echo(const QString &sName, const QStringList &cParams)
    {
        // The parameter empguid becomes the column "'%empguid%' AS empguid". The engine puts the
        // sent value in place of the marker, so the answer's column of that name shows what the
        // helper passed. The declared value 'x' occurs in no expected list, so it cannot be
        // mistaken for a sent one.
        QString paramdefs;
        QStringList cols;
        for (const QString &p : cParams) {
            paramdefs += QStringLiteral("<param name='%1' type='text' value='x'/>").arg(p);
            cols.append(QStringLiteral("'%%1%' AS %1").arg(p));
        }
        ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
            sName, QStringLiteral("<functiondef name='%1'><paramdef>%2</paramdef><function name='public.getdata'>"
                                  "<param name='sql'>SELECT %3</param></function></functiondef>")
                       .arg(sName, paramdefs, cols.join(QStringLiteral(", ")))));
    }

    clsCHLContactMgmtHelper helper;
};

// The real functions are replaced by echoes, so the test looks at names and values of the
// parameters and not at contacts. Values are read back by name, hence the order in which the
// helper passes them does not matter.
TEST_P(ContactMgmtHelperOnFirmDatabase, EachListOperationSendsItsFunctionItsParameters)
{
    using Op = std::function<bool(QString &)>;
    // One call and what must reach the engine. The entries of sent belong to the entries of params
    // by position.
    struct Row
    {
        const char *function;
        QStringList params;
        Op op;
        // Flags travel as "1" and "0": MyConsultant with true and false gives kEmp, "1", "0". The
        // employee list has no flags in its signature and sends a fixed "0" and "1", the group
        // list a fixed "1" and "1". GetShareList passes its numbers through unchanged, -1
        // included.
        QStringList sent;
    };
    const QStringList inc{QStringLiteral("empguid"), QStringLiteral("inccompany"), QStringLiteral("incperson")};
    const Row rows[] = {
        {"con.getcontactlist_myconsultant", inc,
         [&](QString &x) { return helper.GetContactList_MyConsultant(kEmp, true, false, x); }, {kEmp, "1", "0"}},
        {"con.getcontactlist_mycustomer", inc,
         [&](QString &x) { return helper.GetContactList_MyCustomer(kEmp, false, true, x); }, {kEmp, "0", "1"}},
        {"con.getcontactlist_myprivate", inc,
         [&](QString &x) { return helper.GetContactList_MyPrivate(kEmp, true, true, x); }, {kEmp, "1", "1"}},
        {"con.getcontactlist_consultantcustomer", inc,
         [&](QString &x) { return helper.GetContactList_ConsultantCustomer(kEmp, false, false, x); }, {kEmp, "0", "0"}},
        {"con.getcontactlist_generalcustomer", inc,
         [&](QString &x) { return helper.GetContactList_GeneralCustomer(kEmp, true, false, x); }, {kEmp, "1", "0"}},
        {"con.getcontactlist_sharednotcustomer", inc,
         [&](QString &x) { return helper.GetContactList_SharedNotCustomer(kEmp, false, true, x); }, {kEmp, "0", "1"}},
        {"con.getcontactlist_lawer", inc,
         [&](QString &x) { return helper.GetContactList_Lawer(kEmp, true, true, x); }, {kEmp, "1", "1"}},
        {"con.getcontactlist_gjf", inc,
         [&](QString &x) { return helper.GetContactList_GJF(kEmp, true, false, x); }, {kEmp, "1", "0"}},
        {"con.getcontactlist_employee", inc, [&](QString &x) { return helper.GetContactList_Employee(kEmp, x); },
         {kEmp, "0", "1"}},
        {"con.getcontactlist_group", {"groupguid", "empguid", "inccompany", "incperson"},
         [&](QString &x) { return helper.GetContactList_Group(kEmp, kClients, x); }, {kClients, kEmp, "1", "1"}},
        {"con.getsharelist", {"userguid", "company", "customer"},
         [&](QString &x) { return helper.GetShareList(kUser, -1, 2, x); }, {kUser, "-1", "2"}},
        {"con.getsharelist", {"userguid", "company", "customer"},
         [&](QString &x) { return helper.GetShareList(kUser, 1, -1, x); }, {kUser, "1", "-1"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.function);
        ASSERT_NO_FATAL_FAILURE(Echo(QString::fromLatin1(row.function), row.params));
        // Filled beforehand so that an operation which reports success without writing its output
        // is noticed: this text does not load as XML.
        QString list = QStringLiteral("left over");
        ASSERT_TRUE(row.op(list)) << helper.GetLastError().toStdString();
        pelk::xml::Document doc;
        ASSERT_TRUE(doc.loadXml(list)) << list.toStdString();
        QStringList sent;
        // Index 0 is the header row, so the single echoed row has index 1.
        for (const QString &p : row.params)
            sent.append(doc.documentElement()
                            .selectSingleNode(QStringLiteral("row[@index='1']/col[@name='%1']").arg(p))
                            .attribute(QStringLiteral("value")));
        EXPECT_EQ(sent, row.sent);
    }
}

// Here the engine's real definitions run against the seeded rows, so the expected lists state who
// may see what. Another employee's group answers successfully with no rows, not with an error.
TEST_P(ContactMgmtHelperOnFirmDatabase, ListsShowWhatTheEmployeeMaySeeWithLinkMenAsChildren)
{
    using Op = std::function<bool(QString &)>;
    // The entry RowsOf builds for the link man when he is listed as a child of the company.
    const QString linked = kMyLinkMan + u'<' + kMyCompany;
    struct Row
    {
        const char *name;
        // For GetShareList, the first number picks organisations (1), persons (0) or both (-1).
        // The second picks contacts that are no clients (0), ordinary clients (1), retained
        // clients (2) or, with -1, does not filter.
        Op op;
        // Expected entries in free order. A link man can occur twice: with organisations and
        // persons both asked for, he stands below his company and also as a contact of his own.
        // With organisations alone, only the entry below the company remains.
        QStringList rows;
    } const rows[] = {
        {"own contacts, link man below its company",
         [&](QString &x) { return helper.GetContactList_MyPrivate(kEmp, true, true, x); },
         {kEmpContact, kMyCompany, linked, kMyLinkMan, kMyPerson}},
        {"own organisations only", [&](QString &x) { return helper.GetContactList_MyPrivate(kEmp, true, false, x); },
         {kMyCompany, linked}},
        {"own retained clients", [&](QString &x) { return helper.GetContactList_MyConsultant(kEmp, true, true, x); },
         {kMyCompany, linked}},
        {"own ordinary clients", [&](QString &x) { return helper.GetContactList_MyCustomer(kEmp, true, true, x); },
         {kMyPerson}},
        {"shared by others, all", [&](QString &x) { return helper.GetShareList(kUser, -1, -1, x); },
         {kSharedCompany, kSharedPerson, kLawyer, kCourt, kOtherEmpContact, guid("0000000000B3")}},
        {"shared organisations, ordinary clients", [&](QString &x) { return helper.GetShareList(kUser, 1, 1, x); },
         {kSharedCompany}},
        {"shared persons, no clients", [&](QString &x) { return helper.GetShareList(kUser, 0, 0, x); },
         {kSharedPerson, kLawyer, kOtherEmpContact, guid("0000000000B3")}},
        {"lawyers", [&](QString &x) { return helper.GetContactList_Lawer(kEmp, true, true, x); }, {kLawyer}},
        {"courts", [&](QString &x) { return helper.GetContactList_GJF(kEmp, true, true, x); }, {kCourt}},
        {"colleagues", [&](QString &x) { return helper.GetContactList_Employee(kEmp, x); },
         {kEmpContact, kOtherEmpContact, guid("0000000000B3")}},
        {"a group with an organisation", [&](QString &x) { return helper.GetContactList_Group(kEmp, kClients, x); },
         {kMyCompany, linked}},
        {"another employee's group", [&](QString &x) { return helper.GetContactList_Group(kEmp, kOtherGroup, x); }, {}},
        {"shared retained organisations: none", [&](QString &x) { return helper.GetShareList(kUser, 1, 2, x); },
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The last rows expect an empty list, so the output must not start out empty; otherwise an
        // operation that leaves it untouched would pass.
        QString list = QStringLiteral("left over");
        ASSERT_TRUE(row.op(list)) << helper.GetLastError().toStdString();
        QStringList got = RowsOf(list);
        // The seeded administrator and the firm are shared too; these rows are about the test's own.
        got.erase(std::remove_if(got.begin(), got.end(), [](const QString &r) { return !r.startsWith(u"{C0A7"); }),
                  got.end());
        // Both sides are sorted, so this loop checks membership and not order. The order of a
        // company and its link man is checked separately after the loop.
        QStringList expected = row.rows;
        std::sort(expected.begin(), expected.end());
        QStringList sorted = got;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected);
        // A list without a record is an empty text, not an empty data element.
        if (RowsOf(list).isEmpty()) {
            // The unfiltered list decides here, because the filter above may have removed the only
            // records of a text that does hold some.
            EXPECT_EQ(list, QString());
        }
    }
    // Link men follow their organisation.
    QString list;
    ASSERT_TRUE(helper.GetContactList_Group(kEmp, kClients, list));
    EXPECT_EQ(RowsOf(list), (QStringList{kMyCompany, linked}));
}

// Distinguishes three states of the search-result file: no file counts as no result and succeeds
// without an error, a readable file lacking the "result" block is a failure, and a file with the
// block delivers its rows.
TEST_P(ContactMgmtHelperOnFirmDatabase, FindResultFileMissingEmptyOrWithResult)
{
    QString list = QStringLiteral("left over");
    EXPECT_TRUE(helper.GetContactList_FindResult(dir.filePath(QStringLiteral("none.tmp")), list));
    EXPECT_EQ(list, QString());
    EXPECT_EQ(helper.GetLastError(), QString());

    // A valid dataset holding some other block, so the failure below comes from the missing
    // "result" block and not from unreadable content.
    PcuDataset other;
    ASSERT_TRUE(other.AddData(QStringLiteral("condition")));
    const QString noResult = dir.filePath(QStringLiteral("noresult.tmp"));
    ASSERT_TRUE(other.SaveToFile(noResult));
    EXPECT_FALSE(helper.GetContactList_FindResult(noResult, list));
    EXPECT_NE(helper.GetLastError(), QString());
    EXPECT_EQ(list, QString());

    PcuDataset found;
    ASSERT_TRUE(found.AddData(QStringLiteral("result")));
    // The row is built with the same element names, row and col, that the data XML uses, so that
    // RowsOf can find it after the helper has read the file back.
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), kSharedPerson);
    QString rowXml;
    ASSERT_TRUE(row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col")));
    ASSERT_TRUE(found.AddDataRow(QStringLiteral("result"), rowXml));
    const QString withResult = dir.filePath(QStringLiteral("result.tmp"));
    ASSERT_TRUE(found.SaveToFile(withResult));
    EXPECT_TRUE(helper.GetContactList_FindResult(withResult, list)) << helper.GetLastError().toStdString();
    EXPECT_EQ(RowsOf(list), QStringList{kSharedPerson});
}

// Covers both tree reads: one employee's own tree, and the call that delivers the firm's tree
// together with that of the logged-on employee.
TEST_P(ContactMgmtHelperOnFirmDatabase, GroupTreesRootFirstParentsFirst)
{
    QString tree;
    ASSERT_TRUE(helper.GetContactGroupData(kEmp, tree)) << helper.GetLastError().toStdString();
    // An employee's root group carries the employee's own GUID, which is why kEmp stands here as a
    // group without a parent. The order is depth first: kVip, below kClients, comes before
    // kClients' sibling kFriends.
    const QStringList ownTree{kEmp, kClients + u'<' + kEmp, kVip + u'<' + kClients, kFriends + u'<' + kEmp};
    EXPECT_EQ(RowsOf(tree), ownTree);
    // A GUID without a group, and a group without a path, answer nothing.
    tree = QStringLiteral("left over");
    EXPECT_TRUE(helper.GetContactGroupData(kLoneEmp, tree));
    EXPECT_EQ(tree, QString());

    QString gjf;
    QString mine;
    ASSERT_TRUE(helper.GetGJFAndPrivateContactGroupData(gjf, mine)) << helper.GetLastError().toStdString();
    EXPECT_EQ(RowsOf(gjf), QStringList{kGjfRoot});
    EXPECT_EQ(RowsOf(mine), ownTree);
    // Without the option the firm's tree is empty; the private one still comes.
    option.SetOption(QStringLiteral("GJFRootGUID"), QString(), QStringLiteral("@database"), QStringLiteral("general"));
    ASSERT_TRUE(helper.GetGJFAndPrivateContactGroupData(gjf, mine));
    EXPECT_EQ(gjf, QString());
    EXPECT_EQ(RowsOf(mine), ownTree);
    // A failing firm tree leaves the private tree unread.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("con.getcontactgroupitem")));
    mine = QStringLiteral("left over");
    EXPECT_FALSE(helper.GetGJFAndPrivateContactGroupData(gjf, mine));
    // The failed call has emptied the second output as well, so the caller does not go on with
    // text from an earlier read.
    EXPECT_EQ(mine, QString());
    EXPECT_NE(helper.GetLastError(), QString());
}

// Follows one new group through creation, renaming and deletion with its parent's subtree, with a
// table of refused operations in between. The refusals come before the deletion so that the counts
// afterwards still include the new group.
TEST_P(ContactMgmtHelperOnFirmDatabase, GroupsAreMadeRenamedAndDeletedBelowTheOwnRootOnly)
{
    // The caller chooses the new group's GUID; the helper works out the path and hands it back.
    const QString fresh = guid("0000000000A9");
    QString path;
    ASSERT_TRUE(helper.NewContactGroup(fresh, kClients, QStringLiteral("新建组"), path))
        << helper.GetLastError().toStdString();
    // A group's path is its parent's path plus eight characters of its own. A path is thus the
    // prefix of the paths of everything below it, which is what deletion by path builds on.
    EXPECT_EQ(path.size(), kClientsPath.size() + 8);
    EXPECT_TRUE(path.startsWith(kClientsPath));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT path_str FROM d_contact_group WHERE _guid_ = $1"), {fresh}), path);

    EXPECT_TRUE(helper.RenameContactGroup(fresh, QStringLiteral("合作伙伴"))) << helper.GetLastError().toStdString();
    EXPECT_EQ(GroupName(fresh), QStringLiteral("合作伙伴"));

    // Another employee's group, the firm's tree and the own root are out of reach.
    struct Refusal
    {
        const char *name;
        std::function<bool()> op;
    } const refusals[] = {
        {"new below another's group", [&] { return helper.NewContactGroup(guid("0000000000AA"), kOtherGroup, QStringLiteral("x"), path); }},
        {"new below the firm's root", [&] { return helper.NewContactGroup(guid("0000000000AB"), kGjfRoot, QStringLiteral("x"), path); }},
        {"rename another's group", [&] { return helper.RenameContactGroup(kOtherGroup, QStringLiteral("x")); }},
        {"rename the own root", [&] { return helper.RenameContactGroup(kEmp, QStringLiteral("x")); }},
        {"delete another's group", [&] { return helper.DeleteContactGroupByPathStr(kOtherGroupPath); }},
        {"delete the own root", [&] { return helper.DeleteContactGroupByPathStr(kRootPath); }},
        {"delete the firm's root", [&] { return helper.DeleteContactGroupByPathStr(QStringLiteral("00000001")); }},
        {"move into another's group", [&] { return helper.UpdateContactGroup(kMyPerson, kOtherGroup); }},
        {"take from another's group", [&] { return helper.DeleteContactGroupXref(kSharedPerson, kOtherGroup); }},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        // A refusal must be reported as a failure and also leave a reason behind. Whether the
        // tables were really left alone is checked after the loop.
        EXPECT_FALSE(r.op());
        EXPECT_NE(helper.GetLastError(), QString());
    }
    EXPECT_EQ(GroupName(kOtherGroup), QStringLiteral("私人"));
    EXPECT_EQ(GroupName(kEmp), QStringLiteral("张明的联系人"));
    EXPECT_EQ(Members(kOtherGroup), kSharedPerson);
    // Eight groups are the seven seeded ones plus the one made above. The two refused creations
    // must not have added a row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group")), QStringLiteral("8"));

    // A subtree goes with its memberships; its siblings stay.
    ASSERT_TRUE(helper.DeleteContactGroupByPathStr(kClientsPath)) << helper.GetLastError().toStdString();
    // The new group is gone too, although it was not in the seed: its path starts with
    // kClientsPath, like that of kVip.
    for (const QString &gone : {kClients, kVip, fresh})
        EXPECT_EQ(GroupName(gone), QStringLiteral("<none>"));
    EXPECT_EQ(GroupName(kFriends), QStringLiteral("朋友"));
    // The membership rows are checked on their own, since the group's disappearance would not show
    // whether its contact references were left behind.
    EXPECT_EQ(Members(kVip), QString());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group_xref WHERE contact_guid = $1"), {kMyPerson}),
              QStringLiteral("0"));
}

// An employee without a group gets the root created along the way, by the first call that wants a
// group below it.
TEST_P(ContactMgmtHelperOnFirmDatabase, AUserWithoutRootGetsOneWithTheFirstGroup)
{
    // SetUp has logged on kUser, so the test changes to the user without groups before it binds a
    // second helper to the host.
    ASSERT_NO_FATAL_FAILURE(LogOn(kLoneUser, QStringLiteral("wangfang"), kLoneEmp));
    clsCHLContactMgmtHelper lone;
    lone.SetHostObj(host.get());
    QString path;
    // The parent named here does not exist yet. It is the employee's own GUID, which is also the
    // GUID the root will carry, so the helper can tell that the root is wanted and create it
    // first.
    ASSERT_TRUE(lone.NewContactGroup(guid("0000000000AC"), kLoneEmp, QStringLiteral("新建组"), path))
        << lone.GetLastError().toStdString();
    EXPECT_EQ(GroupName(kLoneEmp), QStringLiteral("我的联系人"));
    const QString rootPath = Scalar(QStringLiteral("SELECT path_str FROM d_contact_group WHERE _guid_ = $1"), {kLoneEmp});
    // The root's path is a single part of eight characters, and the new group's path must begin
    // with it.
    EXPECT_EQ(rootPath.size(), 8);
    EXPECT_EQ(path.left(8), rootPath);
    QString tree;
    ASSERT_TRUE(lone.GetContactGroupData(kLoneEmp, tree));
    EXPECT_EQ(RowsOf(tree), (QStringList{kLoneEmp, guid("0000000000AC") + u'<' + kLoneEmp}));
    // A second group reuses the root.
    ASSERT_TRUE(lone.NewContactGroup(guid("0000000000AD"), kLoneEmp, QStringLiteral("新建组"), path));
    // Three rows are the root and the two groups. A fourth would mean that the second call had
    // made another root.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_group WHERE emp_guid = $1"), {kLoneEmp}),
              QStringLiteral("3"));
}

// The steps build on each other: kFriends starts without the contacts used here, fills up through
// single and list additions, and then loses one contact to kVip. Moving a step changes the
// expected members of the later ones.
TEST_P(ContactMgmtHelperOnFirmDatabase, MembershipsAreAddedOnceAndListsStopAtTheFirstFailure)
{
    // The answer has three values: 1 for a member, 0 for none and -1 when the question could not
    // be put to the engine.
    EXPECT_EQ(helper.prvIsContactInGroup(kClients, kMyCompany), 1);
    EXPECT_EQ(helper.prvIsContactInGroup(kFriends, kMyCompany), 0);
    ASSERT_TRUE(helper.AddContactToGroup(kFriends, kMyPerson, QStringLiteral("乙先生")))
        << helper.GetLastError().toStdString();
    // Adding a contact that is already a member succeeds without a second row; the member list
    // below would otherwise name it twice.
    ASSERT_TRUE(helper.AddContactToGroup(kFriends, kMyPerson, QStringLiteral("乙先生")));
    EXPECT_EQ(Members(kFriends), kMyPerson);

    // The error text names the contact when the caller passed a name and uses a general wording
    // when the name is empty. The texts are compared exactly, character for character.
    struct Message
    {
        QString name;
        QString text;
    } const messages[] = {
        {QStringLiteral("丙公司"), QStringLiteral("添加联系人“丙公司”时发生错误，请刷新数据后再进行操作。”")},
        {QString(), QStringLiteral("添加联系人时发生错误，请刷新数据后再进行操作。”")},
    };
    for (const Message &m : messages) {
        // Provokes the failure through a group of another employee, which the helper refuses.
        EXPECT_FALSE(helper.AddContactToGroup(kOtherGroup, kSharedCompany, m.name));
        EXPECT_EQ(helper.GetLastError(), m.text);
    }

    // A GUID that belongs to no contact, placed between two good ones. What happened to the first
    // and the third shows where the list operations stop.
    const QString unknown = guid("0000000000FF");
    PcuGeneralItems keys;
    for (const QString &k : {kSharedCompany, unknown, kLawyer})
        keys.Add(QStringLiteral("_guid_"), k);
    QString keysXml;
    ASSERT_TRUE(keys.Save(keysXml, QStringLiteral("row"), QStringLiteral("col")));
    EXPECT_FALSE(helper.AddContactListToGroup(kFriends, keysXml));
    // The key list holds GUIDs without names, hence the general wording.
    EXPECT_EQ(helper.GetLastError(), messages[1].text);
    // The first contact stays added although the call as a whole failed: list operations are not
    // undone. The third was not reached.
    EXPECT_EQ(Members(kFriends), QStringList({kMyPerson, kSharedCompany}).join(u','));

    // Moving: the first leaves the own groups for the target, the second fails, the third stays.
    EXPECT_FALSE(helper.UpdateContactListGroup(keysXml, kVip));
    EXPECT_NE(helper.GetLastError(), QString());
    // kMyPerson was already in kVip from the seed, and kSharedCompany has come in by the move.
    EXPECT_EQ(Members(kVip), QStringList({kMyPerson, kSharedCompany}).join(u','));
    EXPECT_EQ(Members(kFriends), kMyPerson);
    // The lawyer stands behind the failing key, so the move did not get to it.
    EXPECT_EQ(helper.prvIsContactInGroup(kVip, kLawyer), 0);

    ASSERT_TRUE(helper.DeleteContactGroupXref(kSharedCompany, kVip)) << helper.GetLastError().toStdString();
    EXPECT_EQ(Members(kVip), kMyPerson);
    // Removing is stricter than adding: a membership that no longer exists is a failure, not a
    // silent success.
    EXPECT_FALSE(helper.DeleteContactGroupXref(kSharedCompany, kVip));

    // A key list that is no XML is the class's own error.
    EXPECT_FALSE(helper.UpdateContactListGroup(QStringLiteral("<row>"), kVip));
    EXPECT_NE(helper.GetLastError(), QString());
}

// The helper fills the outputs that are asked for and treats the rest as optional. Link men depend
// on two conditions, that the contact is an organisation and that an employee is given, and the
// test takes away one at a time.
TEST_P(ContactMgmtHelperOnFirmDatabase, OneContactsDataWithLinkMenOnlyForAnOrganisationAndAnEmployee)
{
    // Two log entries for the same contact, one by the reader and one by a colleague. The count of
    // one further down shows that the reader gets his own alone.
    Execute(QStringLiteral("INSERT INTO d_contact_log (contact_guid, emp_guid, contact_subject, contact_date) VALUES "
                           "($1, $2, '回访', '2025-03-01 10:00:00'), ($1, $3, '别人的', '2025-03-02 10:00:00')"),
            {kMyCompany, kEmp, kOtherEmp});
    Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_type, case_status, charge_emp_guid) "
                           "VALUES ($1, 'C-1', '甲公司案', 1, 30, $2)"),
            {guid("0000000000CA"), kEmp});
    // The case reaches the contact's data through this row; the entry in d_case alone does not
    // connect the two.
    Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                           "VALUES ($1, $2, '甲公司', 4)"),
            {guid("0000000000CA"), kMyCompany});
    Execute(QStringLiteral("INSERT INTO d_contact_remind_cfg (contact_guid, emp_guid, birthday_flag, birthday_delta) "
                           "VALUES ($1, $2, 1, 3)"),
            {kMyCompany, kEmp});
    QString row, linkMen, logs, cases, remind;
    ASSERT_TRUE(helper.GetContactData(kMyCompany, kEmp, row, &linkMen, &logs, &cases, &remind))
        << helper.GetLastError().toStdString();
    EXPECT_EQ(ColOf(row, "display_name"), QStringLiteral("甲公司"));
    EXPECT_EQ(RowsOf(linkMen), QStringList{kMyLinkMan + u'<' + kMyCompany});
    EXPECT_EQ(RowsOf(logs).size(), 1);
    EXPECT_EQ(RowsOf(cases), QStringList{guid("0000000000CA")});
    EXPECT_EQ(ColOf(remind, "birthday_delta"), QStringLiteral("3"));

    // Left over from the organisation would be a plausible value, so the text is set to something
    // recognisable before the person is read.
    linkMen = QStringLiteral("left over");
    ASSERT_TRUE(helper.GetContactData(kMyPerson, kEmp, row, &linkMen));
    EXPECT_EQ(linkMen, QString());
    ASSERT_TRUE(helper.GetContactData(kMyCompany, QString(), row, &linkMen));
    EXPECT_EQ(linkMen, QString());
    // Another employee sees the number and name only.
    ASSERT_TRUE(helper.GetContactData(kHidden, kEmp, row));
    // The call succeeds for a contact the reader may not see in full. A caller cannot take success
    // as proof of access; the restricted columns come back empty.
    EXPECT_EQ(ColOf(row, "display_name"), QStringLiteral("己先生"));
    EXPECT_EQ(ColOf(row, "tel_m"), QString());

    QString dataset;
    ASSERT_TRUE(helper.GetContactDataWithLinkMan(kMyCompany, kEmp, dataset));
    // The contact and its link men come in one text here, the contact first and without a parent.
    // RowsOf gathers them from wherever they stand in the dataset.
    EXPECT_EQ(RowsOf(dataset), (QStringList{kMyCompany, kMyLinkMan + u'<' + kMyCompany}));

}

// The client's cases in the contact's data are the ones the reader may view: his own, a colleague's
// he is named on; a colleague's private case and a case where the contact is the other side stay out.
TEST_P(ContactMgmtHelperOnFirmDatabase, CustomerCasesAreTheOnesTheReaderMayView)
{
    // One case with the two things that decide its visibility: who leads it and who is named on
    // it. The third field that matters, the contact's part, decides whether it counts as the
    // client's case at all.
    struct Case
    {
        // Serves as the end of the case's GUID and, unchanged, as its case_id.
        const char *tail;
        const char *name;
        QString lead;
        // The values 4 and 5 count as the client's side in the expected lists. With 44 the contact
        // is the opposing party, and the case stays out even for the employee who leads it.
        qint32 contactType; // the contact's part on the case
        QString namedEmp;   // an employee named on the case as its lawyer, or none
    };
    const Case cases[] = {
        {"0000000000CA", "自己的案件", kEmp, 4, {}},
        {"0000000000CB", "同事的私人案件", kOtherEmp, 4, {}},
        {"0000000000CC", "同事的案件，自己承办", kOtherEmp, 5, kEmp},
        {"0000000000CD", "自己的案件，对方当事人", kEmp, 44, {}},
    };
    // Gives the cases ascending creation dates, 2025-04-01 to 2025-04-04, so that the expected
    // order, latest first, is unambiguous. Case 0000000000CC from the 3rd therefore precedes
    // 0000000000CA from the 1st.
    qint32 day = 1;
    for (const Case &c : cases) {
        // The lead is also entered as the creator, since parameter 4 is used for both columns. No
        // third employee comes into play by accident.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_type, case_status, charge_emp_guid, "
                               "create_emp_guid, create_date) VALUES ($1, $2, $3, 1, 30, $4, $4, $5)"),
                {guid(c.tail), QString::fromLatin1(c.tail), QString::fromUtf8(c.name), c.lead,
                 QStringLiteral("2025-04-%1 10:00:00").arg(day++, 2, 10, QLatin1Char('0'))});
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '甲公司', $3)"),
                {guid(c.tail), kMyCompany, c.contactType});
        // A second row on the same case names the employee himself. This is what lets kEmp see the
        // third case, which a colleague leads.
        if (!c.namedEmp.isEmpty())
            Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, emp_guid, display_name, "
                                   "case_contact_type) VALUES ($1, $2, $3, '张明', 1)"),
                    {guid(c.tail), kEmpContact, c.namedEmp});
    }
    struct Reader
    {
        const char *name;
        QString emp;
        // Without an employee nobody's view can be applied, and the list is empty instead of
        // unrestricted.
        QStringList expected; // latest first
    };
    const Reader readers[] = {
        {"the lead of one, named on another", kEmp, {guid("0000000000CC"), guid("0000000000CA")}},
        {"the colleague who leads two", kOtherEmp, {guid("0000000000CC"), guid("0000000000CB")}},
        {"no employee", QString(), {}},
    };
    for (const Reader &r : readers) {
        SCOPED_TRACE(r.name);
        QString row;
        QString list = QStringLiteral("left over");
        // Link men and logs are skipped with null pointers to get at the cases, and the reminder
        // output is left at its default.
        ASSERT_TRUE(helper.GetContactData(kMyCompany, r.emp, row, nullptr, nullptr, &list))
            << helper.GetLastError().toStdString();
        EXPECT_EQ(RowsOf(list), r.expected);
    }
}

// Stores, fails to store, replaces and removes the setting of one contact and employee, reading it
// back after each step.
TEST_P(ContactMgmtHelperOnFirmDatabase, ReminderSettingsAreReplacedAllOrNothing)
{
    // Placeholders are the employee, the contact and the number of days. The row names employee
    // and contact itself, in addition to the arguments of the call, so a test can make the two
    // disagree.
    const QString rowXml = QStringLiteral("<row><col name='emp_guid' value='%1'/><col name='contact_guid' value='%2'/>"
                                          "<col name='birthday_flag' value='1'/><col name='birthday_delta' value='%3'/>"
                                          "</row>");
    QString stored;
    ASSERT_TRUE(helper.SetContactRemindCfg(kMyPerson, kEmp, rowXml.arg(kEmp, kMyPerson, QStringLiteral("5"))))
        << helper.GetLastError().toStdString();
    ASSERT_TRUE(helper.GetContactRemindCfg(kMyPerson, kEmp, stored));
    EXPECT_EQ(ColOf(stored, "birthday_delta"), QStringLiteral("5"));

    // An add that fails (a row naming no employee) keeps the stored setting.
    EXPECT_FALSE(helper.SetContactRemindCfg(kMyPerson, kEmp, rowXml.arg(QString(), kMyPerson, QStringLiteral("9"))));
    EXPECT_NE(helper.GetLastError(), QString());
    ASSERT_TRUE(helper.GetContactRemindCfg(kMyPerson, kEmp, stored));
    // Still 5: neither the rejected 9 nor a missing row, which is what a replacement carried out
    // halfway would leave.
    EXPECT_EQ(ColOf(stored, "birthday_delta"), QStringLiteral("5"));

    ASSERT_TRUE(helper.SetContactRemindCfg(kMyPerson, kEmp, rowXml.arg(kEmp, kMyPerson, QStringLiteral("7"))));
    ASSERT_TRUE(helper.GetContactRemindCfg(kMyPerson, kEmp, stored));
    EXPECT_EQ(ColOf(stored, "birthday_delta"), QStringLiteral("7"));
    // A single row after two successful saves shows that the second one replaced the first and did
    // not add to it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_contact_remind_cfg")), QStringLiteral("1"));

    // An empty row text means no setting: the stored one is removed, nothing takes its place, and
    // the call succeeds.
    ASSERT_TRUE(helper.SetContactRemindCfg(kMyPerson, kEmp, QString()));
    ASSERT_TRUE(helper.GetContactRemindCfg(kMyPerson, kEmp, stored));
    EXPECT_EQ(stored, QString());
}

// Checks the two questions side by side, first on seeded contacts and then on made-up answers of
// the engine. They are independent: an employee's contact gives full right 2 and still cannot be
// deleted.
TEST_P(ContactMgmtHelperOnFirmDatabase, DeletabilityAndAccessRightTables)
{
    Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_type, case_status, charge_emp_guid) "
                           "VALUES ($1, 'C-2', '乙先生案', 1, 30, $2)"),
            {guid("0000000000CB"), kEmp});
    // Puts kMyPerson on a case, which is the reason for refusal expected in the second row of the
    // table.
    Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                           "VALUES ($1, $2, '乙先生', 4)"),
            {guid("0000000000CB"), kMyPerson});
    struct Row
    {
        const char *name;
        QString contact;
        bool canDelete;
        QString reason;
        // 2 stands for the employee's own contacts, 1 for one shared by somebody else and 0 for no
        // access. An unknown contact gives 0 as well, so the number does not tell hidden and
        // missing apart.
        qint32 right;
    } const rows[] = {
        {"own, unused", kMyLinkMan, true, {}, 2},
        {"own, on a case", kMyPerson, false, QStringLiteral("该联系人已经是卷宗的当事人或相关人，不能删除。"), 2},
        {"an employee's contact", kEmpContact, false, QStringLiteral("该联系人是本所员工，不能删除。"), 2},
        {"shared by another", kSharedPerson, false, QStringLiteral("您没有删除该联系人的权限。"), 1},
        {"hidden", kHidden, false, QStringLiteral("您没有删除该联系人的权限。"), 0},
        {"unknown", guid("0000000000FF"), false, QStringLiteral("该联系人不存在。"), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Starts with the opposite of the expected answer, so an output that is not written fails
        // the comparison.
        bool can = !row.canDelete;
        QString reason = QStringLiteral("left over");
        // The return value says whether the question was answered, not what the answer is. A
        // contact that may not be deleted gives true here, with the verdict in can and the text in
        // reason.
        ASSERT_TRUE(helper.ContactCanBeDeleted(row.contact, kEmp, can, &reason)) << helper.GetLastError().toStdString();
        EXPECT_EQ(can, row.canDelete);
        EXPECT_EQ(reason, row.reason);
        EXPECT_EQ(helper.GetEmpContactAccessRight(row.contact, kEmp), row.right);
    }
    EXPECT_FALSE(helper.IsCustomerContact(kMyPerson));

    // Answers of other shapes: no row, a non-numeric code or right, a code of 3.
    struct Odd
    {
        const char *name;
        QString deletable;
        QString right;
        // Only a code that is the number 0 permits deletion. No row and a code of 'x' refuse
        // without a reason, and an unlisted code such as 3 refuses with whatever text came along.
        bool canDelete;
        QString reason;
        qint32 nRight;
    } const odd[] = {
        {"no row", QStringLiteral("SELECT 0 AS result_code, '' AS result_str FROM d_contact WHERE 1 = 0"),
         QStringLiteral("SELECT 2 AS access_right FROM d_contact WHERE 1 = 0"), false, {}, 0},
        {"code 3", QStringLiteral("SELECT 3 AS result_code, '不行' AS result_str"),
         QStringLiteral("SELECT 'x' AS access_right"), false, QStringLiteral("不行"), 0},
        {"no number", QStringLiteral("SELECT 'x' AS result_code, '' AS result_str"),
         QStringLiteral("SELECT '' AS access_right"), false, {}, 0},
        {"code 0", QStringLiteral("SELECT 0 AS result_code, '' AS result_str"),
         QStringLiteral("SELECT 1 AS access_right"), true, {}, 1},
    };
    // Placeholders are the function's name, the name of its contact parameter and the statement.
    // The employee's parameter is called the same in both functions and is therefore fixed.
    const QString def = QStringLiteral(
        "<functiondef name='%1'><paramdef><param name='%2' type='text' value='x'/><param name='empguid' type='text' "
        "value='x'/></paramdef><function name='public.executesql'><param name='sql'>%3</param></function>"
        "</functiondef>");
    for (const Odd &o : odd) {
        SCOPED_TRACE(o.name);
        ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QStringLiteral("con.candelete"),
                                                def.arg(QStringLiteral("con.candelete"), kGuidParam, o.deletable)));
        ASSERT_NO_FATAL_FAILURE(
            ReplaceFunction(QStringLiteral("con.getempcontactaccessright"),
                            def.arg(QStringLiteral("con.getempcontactaccessright"), kContactParam, o.right)));
        bool can = !o.canDelete;
        QString reason = QStringLiteral("left over");
        ASSERT_TRUE(helper.ContactCanBeDeleted(kMyPerson, kEmp, can, &reason)) << helper.GetLastError().toStdString();
        EXPECT_EQ(can, o.canDelete);
        EXPECT_EQ(reason, o.reason);
        EXPECT_EQ(helper.GetEmpContactAccessRight(kMyPerson, kEmp), o.nRight);
        // An odd answer is read as no permission, but it is not an error, so the last error must
        // be empty after both calls.
        EXPECT_EQ(helper.GetLastError(), QString());
    }
    // A failed call answers no right, with the reason recorded.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("con.getempcontactaccessright")));
    // The same 0 also means that the employee has no right. A caller who needs to tell the two
    // apart has to look at the last error.
    EXPECT_EQ(helper.GetEmpContactAccessRight(kMyPerson, kEmp), 0);
    EXPECT_NE(helper.GetLastError(), QString());
}

// Column names and each row's values, as the data XML's header row and value attributes hold them or
// as the engine hands them over.
struct ListRows
{
    QStringList names;
    QList<QStringList> rows;
    // Compares names and rows including their order, so a swapped column counts as a difference.
    bool operator==(const ListRows &) const = default;
};

// GoogleTest finds this function through the type's namespace and uses it to show both sides of a
// failed comparison. It has to stay in the same namespace as ListRows.
void PrintTo(const ListRows &rows, std::ostream *os)
{
    *os << rows.names.join(u',').toStdString();
    for (const QStringList &row : rows.rows)
        *os << "\n  " << row.join(u'|').toStdString();
}

// Turns the data XML into names and values by position. A header of a and b followed by a row with
// 1 and 2 gives the names a, b and the single row 1, 2.
ListRows XmlRowsOf(const QString &sXml)
{
    ListRows out;
    if (sXml.isEmpty())
        return out;
    pelk::xml::Document doc;
    // The marker goes into the names, so unreadable XML cannot equal a list that was really read.
    if (!doc.loadXml(sXml))
        return {{QStringLiteral("<unreadable>")}, {}};
    // Takes the direct children of the root element alone, unlike RowsOf, which searches at any
    // depth.
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row"))) {
        QStringList values;
        // The header row keeps the column names in the name attribute; in the other rows the value
        // attribute is what counts.
        const bool header = row.attribute(QStringLiteral("index")) == u"0";
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col")))
            values.append(col.attribute(header ? QStringLiteral("name") : QStringLiteral("value")));
        if (header)
            out.names = values;
        else
            out.rows.append(values);
    }
    return out;
}

// A list's records depth first, one line each: every item's text, icon and sort value, the preview and
// the tag, indented by depth.
QStringList RecordsOf(PucContactList &list)
{
    // Flattens what a loaded list shows into strings, so two lists filled in different ways can be
    // compared as a whole, and one list with its own earlier state.
    QStringList out;
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    // A std::function and not a plain auto lambda, because the body calls itself through this
    // variable for the child records.
    std::function<void(const PucRecord &)> visit = [&](const PucRecord &record) {
        QStringList items;
        for (qint32 k = 0; k < model->ColumnCount(); ++k) {
            // Not every item has a sort value. "-" marks a missing one, so that it differs from a
            // sort value of 0.
            const std::optional<double> sort = record.SortValue(k);
            items.append(QStringLiteral("%1[%2;%3]").arg(record.Value(k)).arg(record.Icon(k))
                             .arg(sort ? QString::number(*sort) : QStringLiteral("-")));
        }
        // The depth becomes a run of ">" signs, so a record that ended up below the wrong parent
        // level gives a different line even if its texts agree.
        out.append(QString(record.Depth(), u'>') + items.join(u'|') + u'#' + record.Preview() + u'#' + record.Tag());
        for (qint32 c = 0; c < record.ChildCount(); ++c)
            visit(*record.Child(c));
    };
    for (qint32 i = 0; i < model->TopCount(); ++i)
        visit(*model->Top(i));
    return out;
}

// Contacts of the employee whose values every layer must carry as they are: markup characters, line
// breaks, spaces around, quotes and tabs, a control character, Chinese, a long remark, empty and NULL
// values, dates.
void SeedAwkwardContacts(const std::function<void(const QString &, const QVariantList &)> &execute)
{
    // Builds 400 lines, each with markup characters and a line break, to make one value both long
    // and in need of escaping throughout.
    QString longRemark;
    for (qint32 i = 0; i < 400; ++i)
        longRemark += QStringLiteral("第%1行备注<&>\n").arg(i);
    struct Contact
    {
        const char *tail;
        QString name;
        // Variants, so that a column can hold NULL with its type kept. The first contact has a
        // NULL date and the third a NULL company name.
        QVariant company;
        QVariant remark;
        QVariant birthday;
        qint64 companyFlag;
        qint64 share;
    } const contacts[] = {
        {"0000000000E5", QStringLiteral("<甲&乙> \"公司\""), QStringLiteral("A&B <Ltd>"), longRemark,
         QVariant(QMetaType(QMetaType::QDate)), 1, 0},
        {"0000000000E6", QStringLiteral("多行\n第二行\r\n第三行"), QString(), QStringLiteral("\t制表\t"),
         QDate(1980, 2, 29), 0, 1},
        {"0000000000E7", QStringLiteral("  前后空格  "), QVariant(QMetaType(QMetaType::QString)),
         QStringLiteral("控制\x01字符"), QDate(2000, 1, 1), 0, 0},
        {"0000000000E8", QString(), QStringLiteral("非字符\uFFFE尾"), QStringLiteral("'单引号' & \"双引号\""),
         QDate(1999, 12, 31), 1, 1},
    };
    // Numbers the contacts W1 to W4, which gives a query ordered by contact_id a fixed sequence.
    qint32 n = 0;
    for (const Contact &c : contacts) {
        execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, company_name, remark, "
                               "birthday, company_flag, contact_type, customer_flag, create_emp_guid, "
                               "charge_emp_guid, share_level, share_content, tel_m) "
                               "VALUES ($1, $2, $3, $4, $5, $6, $7, 0, 1, $8, $8, $9, 7, NULL)"),
                {guid(c.tail), QStringLiteral("W%1").arg(++n), c.name, c.company, c.remark, c.birthday,
                 c.companyFlag, kEmp, c.share});
    }
    // A person linked to an awkward organisation, so that the tree has a child under it.
    execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES ($1, $2, $3)"),
            {guid("0000000000E5"), guid("0000000000E6"), kEmp});
}

// Reads each list twice, as data XML and row by row, and compares at two levels: the raw names and
// values, and then the records, count and focused key of a list control loaded from either.
TEST_P(ContactMgmtHelperOnFirmDatabase, RowsHandedOverAsReadAreTheDataXmlsRowsAndLoadTheSameList)
{
    // Seeded in this test alone, because the additional contacts of kEmp would change the expected
    // lists of the others.
    SeedAwkwardContacts([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
    // Typed values beside the texts: numbers, dates, NULL and a bare number column of its own.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("con.getcontactlist_employee"),
        QStringLiteral("<functiondef name='con.getcontactlist_employee'><paramdef>"
                       "<param name='empguid' type='text' value='x'/><param name='inccompany' type='text' value='x'/>"
                       "<param name='incperson' type='text' value='x'/></paramdef><function name='public.getdata'>"
                       "<param name='sql'>SELECT _guid_, '' AS _pguid_, display_name, company_name, remark, birthday, "
                       "share_level, company_flag, company_flag AS icon_company_flag, 1.5 AS ratio, -7 AS minus, "
                       "NULL AS no_value, ' x ' AS spaced, '' AS empty FROM d_contact "
                       "WHERE create_emp_guid = '%empguid%' ORDER BY contact_id</param></function></functiondef>")));
    ASSERT_TRUE(helper.CanReadRows());

    using XmlOp = std::function<bool(QString &)>;
    using RowsOp = std::function<bool(const clsCHLContactMgmtHelper::ListRows &)>;
    struct Row
    {
        const char *name;
        XmlOp xml;
        RowsOp rows;
        // Two empty lists would also be equal. The lower bound makes sure the comparison had
        // something to compare.
        qint32 least; // the records the list must have at least
    } const cases[] = {
        {"own contacts, awkward values among them",
         [&](QString &x) { return helper.GetContactList_MyPrivate(kEmp, true, true, x); },
         [&](const auto &r) { return helper.GetContactList_MyPrivate(kEmp, true, true, r); }, 8},
        {"own organisations",
         [&](QString &x) { return helper.GetContactList_MyPrivate(kEmp, true, false, x); },
         [&](const auto &r) { return helper.GetContactList_MyPrivate(kEmp, true, false, r); }, 3},
        {"typed values", [&](QString &x) { return helper.GetContactList_Employee(kEmp, x); },
         [&](const auto &r) { return helper.GetContactList_Employee(kEmp, r); }, 8},
        {"a group", [&](QString &x) { return helper.GetContactList_Group(kEmp, kClients, x); },
         [&](const auto &r) { return helper.GetContactList_Group(kEmp, kClients, r); }, 2},
        {"shared by others", [&](QString &x) { return helper.GetShareList(kUser, -1, -1, x); },
         [&](const auto &r) { return helper.GetShareList(kUser, -1, -1, r); }, 6},
        {"no record", [&](QString &x) { return helper.GetShareList(kUser, 1, 2, x); },
         [&](const auto &r) { return helper.GetShareList(kUser, 1, 2, r); }, 0},
    };
    for (const Row &row : cases) {
        SCOPED_TRACE(row.name);
        QString xml;
        ASSERT_TRUE(row.xml(xml)) << helper.GetLastError().toStdString();
        ListRows fed;
        // Collects the rows exactly as the engine hands them over. The row callback gets a
        // changeable list, and appending it here stores a copy.
        const clsCHLContactMgmtHelper::ListRows sink{[&](const QStringList &names) { fed.names = names; },
                                                     [&](QList<QString> &values) { fed.rows.append(values); }};
        ASSERT_TRUE(row.rows(sink)) << helper.GetLastError().toStdString();
        // The XML read serves as the reference, so the test states that both ways agree and not
        // what the values should be.
        const ListRows expected = XmlRowsOf(xml);
        // A list without a record is an empty text, which names no column.
        if (expected.rows.isEmpty())
            fed.names.clear();
        EXPECT_EQ(fed, expected);

        PucContactList fromXml;
        PucContactList fromRows;
        ASSERT_TRUE(fromXml.LoadData(xml)) << fromXml.GetLastError().toStdString();
        // The control hands its own two callbacks to this function, which wraps them for the
        // helper. The helper then feeds the control directly, and its return value tells the
        // control whether the read succeeded.
        const bool loaded = fromRows.LoadDataRows([&](const auto &onColumns, const auto &onRow) {
            return row.rows(clsCHLContactMgmtHelper::ListRows{onColumns, onRow});
        });
        ASSERT_TRUE(loaded) << fromRows.GetLastError().toStdString();
        const QStringList records = RecordsOf(fromXml);
        // Checked on the list loaded from XML; the equality on the next line carries it over to
        // the other one.
        EXPECT_GE(records.size(), row.least);
        EXPECT_EQ(RecordsOf(fromRows), records);
        EXPECT_EQ(fromRows.DataCount(), fromXml.DataCount());
        // The focus after loading is part of what the user sees, so both ways must also leave the
        // same record selected.
        QString xmlKey;
        QString rowsKey;
        fromXml.GetFocusedDataItemKey(xmlKey);
        fromRows.GetFocusedDataItemKey(rowsKey);
        EXPECT_EQ(rowsKey, xmlKey);
    }
}

// The list control is loaded once with good data, and each failing read after that must leave
// these records in place.
TEST_P(ContactMgmtHelperOnFirmDatabase, RowsReadFailsAsTheDataXmlReadFailsAndLeavesTheListAsItWas)
{
    const QString paramdef = QStringLiteral("<paramdef><param name='empguid' type='text' value='x'/>"
                                            "<param name='inccompany' type='text' value='x'/>"
                                            "<param name='incperson' type='text' value='x'/></paramdef>");
    PucContactList list;
    QString xml;
    ASSERT_TRUE(helper.GetContactList_MyPrivate(kEmp, true, true, xml));
    ASSERT_TRUE(list.LoadData(xml));
    const QStringList before = RecordsOf(list);
    // With an empty list to begin with, the later comparisons could not tell a kept list from a
    // cleared one.
    ASSERT_FALSE(before.isEmpty());
    // Generic, as the callback types are whatever LoadDataRows passes in. It calls the function
    // that is replaced twice below, so the same feeder meets both failures.
    const auto feedEmployees = [&](const auto &onColumns, const auto &onRow) {
        return helper.GetContactList_Employee(kEmp, clsCHLContactMgmtHelper::ListRows{onColumns, onRow});
    };

    // A statement the database refuses: the same error either way.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("con.getcontactlist_employee"),
        QStringLiteral("<functiondef name='con.getcontactlist_employee'>%1<function name='public.getdata'>"
                       "<param name='sql'>SELECT no_such_column FROM d_contact</param></function></functiondef>")
            .arg(paramdef)));
    EXPECT_FALSE(helper.GetContactList_Employee(kEmp, xml));
    const QString xmlError = helper.GetLastError();
    EXPECT_NE(xmlError, QString());
    // The helper keeps the engine's reason, identical to that of the XML read, while the control
    // reports a reading error of its own.
    EXPECT_FALSE(list.LoadDataRows(feedEmployees));
    EXPECT_EQ(helper.GetLastError(), xmlError);
    EXPECT_TRUE(list.GetLastError().contains(QStringLiteral("读取数据出错"))) << list.GetLastError().toStdString();
    EXPECT_EQ(RecordsOf(list), before);

    // A definition that is no single read has no rows to hand over; its data XML still reads.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("con.getcontactlist_employee"),
        QStringLiteral("<functiondef name='con.getcontactlist_employee'>%1<function name='public.executesql'>"
                       "<param name='sql'>SELECT _guid_ FROM d_contact</param></function></functiondef>")
            .arg(paramdef)));
    // The same definition works as data XML, which shows that the failure on the next line is
    // about reading row by row and not about the statement.
    EXPECT_TRUE(helper.GetContactList_Employee(kEmp, xml)) << helper.GetLastError().toStdString();
    EXPECT_FALSE(list.LoadDataRows(feedEmployees));
    EXPECT_TRUE(helper.GetLastError().contains(QStringLiteral("不能逐行读取")))
        << helper.GetLastError().toStdString();
    EXPECT_EQ(RecordsOf(list), before);

    // Without an engine, as the data XML's read.
    clsCHLContactMgmtHelper bare;
    // CanReadRows lets a caller find out beforehand whether the row-by-row way is open. A helper
    // without a host must say no.
    EXPECT_FALSE(bare.CanReadRows());
    EXPECT_FALSE(bare.GetContactList_MyPrivate(kEmp, true, true, xml));
    const QString bareError = bare.GetLastError();
    // The callbacks are left empty on purpose: the call has to fail for want of an engine before
    // it needs either of them.
    EXPECT_FALSE(bare.GetContactList_MyPrivate(kEmp, true, true, clsCHLContactMgmtHelper::ListRows{}));
    EXPECT_EQ(bare.GetLastError(), bareError);
}

// The helper is not given a host here, and each kind of answer must show the failure in its own
// way: false, -1, 0, an exception or a message.
TEST_P(ContactMgmtHelperOnFirmDatabase, WithoutAnEngineEveryOperationFails)
{
    clsCHLContactMgmtHelper bare;
    QString list;
    EXPECT_FALSE(bare.GetContactList_MyPrivate(kEmp, true, true, list));
    EXPECT_NE(bare.GetLastError(), QString());
    // Turns the error recorded by the failed call above into an exception, so it depends on that
    // call having come first.
    EXPECT_THROW(bare.RaiseLastError(), pelk::Error);
    // -1 and not 0, since 0 would claim that the contact is not in the group.
    EXPECT_EQ(bare.prvIsContactInGroup(kClients, kMyCompany), -1);
    EXPECT_EQ(bare.GetEmpContactAccessRight(kMyCompany, kEmp), 0);
    // Set up before ShowError so that the message is recorded and can be counted.
    MessageRecorder messages;
    bare.ShowError();
    EXPECT_EQ(messages.texts().size(), 1);
}

} // namespace

// Runs each test of the suite once per backend, with the backend's name in the test's name.
// Without this line the parameterised tests above would be defined but not run.
INSTANTIATE_TEST_SUITE_P(Backends, ContactMgmtHelperOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
