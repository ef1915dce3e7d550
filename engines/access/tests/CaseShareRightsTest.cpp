// SPDX-License-Identifier: GPL-3.0-or-later
// The sharing dialog's state without widgets: the shared list read from the rights rows, principals
// added and removed, the rows that pass through untouched, and the transaction that rewrites them.
#include "CaseShareRights.h"
#include "RightsTreeModel.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"

#include "PelkError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks CaseShareRights where a save deletes the resource's stored rows and writes the whole
// present list again. Loaded reads the rights rows and the resource first and the definitions
// second; the tests then show, add and remove principals. Calls flattens the resulting transaction
// into lines, which are compared with texts written out in each test. As the save rewrites
// everything, a row lost or altered in memory would be lost or altered in the store, so the tests
// look at untouched rows as closely as at changed ones.
const QString kCase = QStringLiteral("{CA5E0000-0000-0000-0000-000000000001}");
const QString kContact = QStringLiteral("{C0000000-0000-0000-0000-000000000001}");
const QString kUserA = QStringLiteral("{AA000000-0000-0000-0000-000000000001}");
const QString kUserB = QStringLiteral("{BB000000-0000-0000-0000-000000000002}");
const QString kRoleR = QStringLiteral("{EE000000-0000-0000-0000-000000000003}");

// Cases: 卷宗 (0001) with 常规 (00010001, below it 修改 000100010001) and 收费 (00010002); contacts:
// 联系人 (0002) with 基本 (00020001).
QString Definitions()
{
    // Columns are guid, name, path and resource type. The path of a child starts with that of its
    // parent and is four digits longer, which puts {R111} under {R11} and {R11} under {R1}. The
    // last two rows have type 2 and belong to contacts.
    const char *rows[][4] = {
        {"{R1}", "卷宗", "0001", "1"},     {"{R11}", "常规", "00010001", "1"}, {"{R111}", "修改", "000100010001", "1"},
        {"{R12}", "收费", "00010002", "1"}, {"{R2}", "联系人", "0002", "2"},   {"{R21}", "基本", "00020001", "2"},
    };
    QString xml = QStringLiteral("<data><row index='0'><col name='_guid_' value=''/></row>");
    for (const auto &row : rows) {
        // Names contain Chinese characters and need fromUtf8; the other columns are ASCII, so
        // QLatin1String is enough.
        xml += QStringLiteral("<row><col name='_guid_' value='%1'/><col name='_name_' value='%2'/>"
                              "<col name='path_str' value='%3'/><col name='_type_' value='%4'/></row>")
                   .arg(QLatin1String(row[0]), QString::fromUtf8(row[1]), QLatin1String(row[2]), QLatin1String(row[3]));
    }
    return xml + QStringLiteral("</data>");
}

// One rights row as the entries' query answers it.
struct Entry
{
    // Set for a user and empty for a role, whose guid goes into the next field.
    QString user;
    QString role;
    const char *name;
    // Kept as text so that a test can send something that is no number: "1" is a user, "0" and "2"
    // are roles, "x" makes SetData fail.
    const char *type;
    const char *right;
    // Empty when the right is not among the definitions; such a row has no place in the tree but
    // must survive a save.
    const char *path;
    const char *access;
};

QString RightsText(const std::vector<Entry> &cEntries)
{
    // Row 0 carries no entry: sent alone, as in the "no rows" case, it gives an empty list.
    // Numbering of the real rows starts at 1.
    QString xml = QStringLiteral("<data><row index='0'><col name='user_guid' value=''/></row>");
    qint32 index = 0;
    for (const Entry &e : cEntries) {
        xml += QStringLiteral("<row index='%1'><col name='user_guid' value='%2'/><col name='role_guid' value='%3'/>"
                              "<col name='user_name' value='%4'/><col name='type_name' value='%5'/>"
                              "<col name='path_guid' value='%6'/><col name='path_str' value='%7'/>"
                              "<col name='access_type' value='%8'/><col name='res_type' value='1'/></row>")
                   .arg(++index)
                   .arg(e.user, e.role, QString::fromUtf8(e.name), QLatin1String(e.type), QLatin1String(e.right),
                        QLatin1String(e.path), QLatin1String(e.access));
    }
    return xml + QStringLiteral("</data>");
}

// The shared list as "guid/name/type" texts.
QStringList Listed(const CaseShareRights &rights)
{
    QStringList listed;
    // A principal with a user guid is shown as "U:", otherwise as "R:" with the role guid, so a
    // principal filed under the wrong kind fails the comparison.
    for (const CaseShareRights::Principal &p : rights.Principals())
        listed << (p.userGUID.isEmpty() ? QStringLiteral("R:") + p.roleGUID : QStringLiteral("U:") + p.userGUID) +
                      u'/' + p.userName + u'/' + p.typeName;
    return listed;
}

// The calls of a transaction: "identifier function parameters", the data block's columns as name=value.
QStringList Calls(const QString &sTransXml)
{
    PdaeTransactionCall trans;
    EXPECT_TRUE(trans.Parse(sTransXml)) << trans.GetLastError().toStdString();
    QStringList calls;
    // Functions, parameters and data blocks are all counted from 1, with the count itself as the
    // last index.
    for (qint32 i = 1; i <= trans.FunctionCount(); ++i) {
        const PdaeFunctionCallPtr call = trans.GetFunction(i);
        QStringList parts{trans.FunctionGUID(i), trans.FunctionName(i)};
        for (qint32 p = 1; p <= call->ParamCount(); ++p) {
            QString name;
            QString value;
            call->GetParamInfo(p, &name, &value);
            parts << name + u'=' + value;
        }
        // Only inserts have a data block; the delete shows plain parameters. The fixed column list
        // makes an empty user or role visible as "user_guid=" or "role_guid=".
        for (qint32 d = 1; d <= call->DataParamCount(); ++d) {
            for (const char *col : {"res_guid", "res_type", "user_guid", "role_guid", "res_func_guid", "access_type"})
                parts << QLatin1String(col) + u'=' + call->GetSubParamByName(d, QLatin1String(col));
        }
        calls << parts.join(u' ');
    }
    return calls;
}

// The resource has to be known before the definitions arrive, because LoadDefinitions gets no type
// and the tree keeps only the rights that fit. An empty sText stands for a resource shared with
// nobody.
CaseShareRights *Loaded(CaseShareRights &rights, const QString &sText, const QString &sCase, const QString &sContact)
{
    QString error;
    EXPECT_TRUE(rights.SetData(sText, sCase, sContact, error)) << error.toStdString();
    EXPECT_TRUE(rights.LoadDefinitions(Definitions(), error)) << error.toStdString();
    return &rights;
}

// Mimics an entry chosen from the list of users and roles. An empty sGuid is possible and makes
// AddShareEntries refuse the entry.
PcuGeneralItemsPtr RoleUserEntry(const QString &sGuid, const char *name, const char *type, const char *typeName)
{
    auto row = std::make_shared<PcuGeneralItems>();
    row->Add(QStringLiteral("_guid_"), sGuid);
    row->Add(QStringLiteral("_name_"), QString::fromUtf8(name));
    row->Add(QStringLiteral("type"), QLatin1String(type));
    row->Add(QStringLiteral("type_name"), QString::fromUtf8(typeName));
    return row;
}

} // namespace

// Several rows of one principal make one list entry, matched by guid in either letter case. The
// text after the name comes from the type: 用户 for 1, 角色 for 0 and 2.
TEST(CaseShareRights, EachPrincipalIsListedOnceInTheOrderOfItsFirstRow)
{
    struct Case
    {
        const char *name;
        std::vector<Entry> entries;
        QStringList listed;
        // Most cases read cleanly; the one with type "x" expects false and still keeps the user
        // listed before it.
        bool ok = true;
    };
    const Case cases[] = {
        {"three rows of a user, two of a role",
         {{kUserA, {}, "张三", "1", "{R11}", "00010001", "1"},
          {{}, kRoleR, "诉讼组", "0", "{R1}", "0001", "1"},
          {kUserA, {}, "张三", "1", "{R12}", "00010002", "0"},
          {{}, kRoleR.toLower(), "诉讼组", "0", "{R12}", "00010002", "0"},
          {kUserA.toLower(), {}, "张三", "1", "{R111}", "000100010001", "1"}},
         {QStringLiteral("U:") + kUserA + QStringLiteral("/张三/用户"),
          QStringLiteral("R:") + kRoleR + QStringLiteral("/诉讼组/角色")}},
        {"type 1 a user, 0 and 2 roles",
         {{kUserB, {}, "李四", "1", "{R1}", "0001", "1"},
          {{}, kRoleR, "诉讼组", "0", "{R1}", "0001", "1"},
          {{}, kUserA, "全部", "2", "{R1}", "0001", "1"}},
         {QStringLiteral("U:") + kUserB + QStringLiteral("/李四/用户"),
          QStringLiteral("R:") + kRoleR + QStringLiteral("/诉讼组/角色"),
          QStringLiteral("R:") + kUserA + QStringLiteral("/全部/角色")}},
        {"a type that is no number stops the list there",
         {{kUserB, {}, "李四", "1", "{R1}", "0001", "1"}, {{}, kRoleR, "诉讼组", "x", "{R1}", "0001", "1"}},
         {QStringLiteral("U:") + kUserB + QStringLiteral("/李四/用户")},
         false},
        {"no rows", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CaseShareRights rights;
        QString error;
        EXPECT_EQ(rights.SetData(RightsText(c.entries), kCase, {}, error), c.ok) << error.toStdString();
        EXPECT_EQ(Listed(rights), c.listed);
        EXPECT_EQ(rights.ResType(), 1);
    }
}

// Each row takes a number, whether or not it is written. User B's row is third and has no right,
// so it yields no insert and the calls go 1, 2, 4, 5.
TEST(CaseShareRights, TheTransactionClearsFirstAndNumbersEveryRowWithGaps)
{
    CaseShareRights rights;
    Loaded(rights,
           RightsText({{kUserA, {}, "张三", "1", "{R1}", "0001", "1"},
                       {kUserA, {}, "张三", "1", "{R12}", "00010002", "0"},
                       {kUserB, {}, "李四", "1", "", "", "1"},
                       {{}, kRoleR, "诉讼组", "0", "{R11}", "00010001", "1"},
                       {{}, kRoleR, "诉讼组", "0", "{GONE}", "", "0"}}),
           kCase, {});
    rights.ShowShareRights(kUserA);
    // The delete is number 0 and has to run first, or it would take the new rows with it. {GONE}
    // is written back by its guid, though it has no path and so no node in the tree.
    EXPECT_EQ(Calls(rights.SaveTransactionXml()),
              QStringList({QStringLiteral("clearOld 0 access.delresitemsbycaseguid caseguid=") + kCase,
                           QStringLiteral("access 1 access.addresitems res_guid=") + kCase +
                               QStringLiteral(" res_type=1 user_guid=") + kUserA +
                               QStringLiteral(" role_guid= res_func_guid={R1} access_type=1"),
                           QStringLiteral("access 2 access.addresitems res_guid=") + kCase +
                               QStringLiteral(" res_type=1 user_guid=") + kUserA +
                               QStringLiteral(" role_guid= res_func_guid={R12} access_type=0"),
                           QStringLiteral("access 4 access.addresitems res_guid=") + kCase +
                               QStringLiteral(" res_type=1 user_guid= role_guid=") + kRoleR +
                               QStringLiteral(" res_func_guid={R11} access_type=1"),
                           QStringLiteral("access 5 access.addresitems res_guid=") + kCase +
                               QStringLiteral(" res_type=1 user_guid= role_guid=") + kRoleR +
                               QStringLiteral(" res_func_guid={GONE} access_type=0")}));
}

TEST(CaseShareRights, TheTransactionNamesExactlyOneResource)
{
    struct Case
    {
        const char *name;
        QString caseGuid;
        QString contactGuid;
        // Empty where the save must throw because it cannot name one resource.
        QString firstCall;
    };
    // A case and a contact are cleared by different functions with different parameter names, so
    // the choice shows in the first call.
    const Case cases[] = {
        {"a case", kCase, {}, QStringLiteral("clearOld 0 access.delresitemsbycaseguid caseguid=") + kCase},
        {"a contact", {}, kContact, QStringLiteral("clearOld 0 access.delresitemsbyconguid conguid=") + kContact},
        {"neither", {}, {}, {}},
        {"both", kCase, kContact, {}},
        {"blanks only", QStringLiteral("  "), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CaseShareRights rights;
        Loaded(rights, RightsText({{kUserA, {}, "张三", "1", "{R1}", "0001", "1"}}), c.caseGuid, c.contactGuid);
        if (c.firstCall.isEmpty()) {
            EXPECT_THROW(rights.SaveTransactionXml(), pelk::Error);
            continue;
        }
        const QStringList calls = Calls(rights.SaveTransactionXml());
        // The delete and user A's single row. ASSERT stops here on another size, before the list
        // is indexed below.
        ASSERT_EQ(calls.size(), 2);
        EXPECT_EQ(calls[0], c.firstCall);
        EXPECT_TRUE(calls[1].contains(QStringLiteral("res_guid=") + (c.caseGuid.isEmpty() ? kContact : kCase)));
    }
}

// The same definitions are loaded as for a case; the contact guid alone narrows the tree to {R2}
// and {R21}.
TEST(CaseShareRights, AContactOffersTheRightsOfContactsOnly)
{
    CaseShareRights rights;
    Loaded(rights, {}, {}, kContact);
    EXPECT_EQ(rights.ResType(), 2);
    const RightsTreeModel &tree = rights.Tree();
    EXPECT_EQ(tree.NodeCount(), 2);
    EXPECT_TRUE(tree.NodeOfPath(QStringLiteral("0002")).isValid());
    EXPECT_FALSE(tree.NodeOfPath(QStringLiteral("0001")).isValid());
    // A new principal is given the first right of the contact tree.
    ASSERT_TRUE(rights.AddShareEntries(*RoleUserEntry(kUserB, "李四", "1", "用户")));
    EXPECT_EQ(Calls(rights.SaveTransactionXml()),
              QStringList({QStringLiteral("clearOld 0 access.delresitemsbyconguid conguid=") + kContact,
                           QStringLiteral("access 1 access.addresitems res_guid=") + kContact +
                               QStringLiteral(" res_type=2 user_guid=") + kUserB +
                               QStringLiteral(" role_guid= res_func_guid={R2} access_type=1")}));
}

// Only the new principals gain something, one allow on the top right of the tree. The rows that
// were there before must come out of the save with the same rights, access and order.
TEST(CaseShareRights, AddedPrincipalsGetOneAllowAndOthersKeepTheirRowsVerbatim)
{
    CaseShareRights rights;
    // User A: an allow with a deny below it, and a right the definitions no longer know.
    Loaded(rights,
           RightsText({{kUserA, {}, "张三", "1", "{R1}", "0001", "1"},
                       {kUserA, {}, "张三", "1", "{R11}", "00010001", "0"},
                       {kUserA, {}, "张三", "1", "{GONE}", "", "1"}}),
           kCase, {});
    const QString before = rights.RightsXml();

    // Shown: the deny under the allow as an exception.
    rights.ShowShareRights(kUserA.toLower());
    // Found despite the lower case argument, and answered in the spelling of the list.
    EXPECT_EQ(rights.CurrentPrincipal(), kUserA);
    const RightsTreeModel &tree = rights.Tree();
    EXPECT_EQ(tree.AccessOf(tree.NodeOfPath(QStringLiteral("0001"))), RightsTreeModel::Access::Allow);
    // Two levels meet here: 0001 allows, 00010001 denies, and the node below follows the nearer
    // one. 00010002 has just the allow above it.
    EXPECT_EQ(tree.AccessOf(tree.NodeOfPath(QStringLiteral("000100010001"))), RightsTreeModel::Access::Deny);
    EXPECT_EQ(tree.AccessOf(tree.NodeOfPath(QStringLiteral("00010002"))), RightsTreeModel::Access::Allow);

    // Already listed, whatever the letter case: nothing changes.
    EXPECT_FALSE(rights.AddShareEntries(*RoleUserEntry(kUserA.toLower(), "张三", "1", "用户")));
    EXPECT_FALSE(rights.AddShareEntries(*RoleUserEntry(QString(), "无名", "1", "用户")));
    // Compares the whole text, so a refused entry may not leave even an empty row behind.
    EXPECT_EQ(rights.RightsXml(), before);
    EXPECT_EQ(rights.Principals().size(), 1u);

    // Users and roles are told apart by "type", not by the text shown for it.
    ASSERT_TRUE(rights.AddShareEntries(*RoleUserEntry(kRoleR, "诉讼组", "0", "用户")));
    ASSERT_TRUE(rights.AddShareEntries(*RoleUserEntry(kUserB, "李四", "1", "角色")));
    EXPECT_EQ(Listed(rights), QStringList({QStringLiteral("U:") + kUserA + QStringLiteral("/张三/用户"),
                                           QStringLiteral("R:") + kRoleR + QStringLiteral("/诉讼组/角色"),
                                           QStringLiteral("U:") + kUserB + QStringLiteral("/李四/用户")}));
    // The principal added last is the one on show, and the tree reference from above follows it.
    EXPECT_EQ(rights.CurrentPrincipal(), kUserB);
    EXPECT_EQ(tree.AccessOf(tree.NodeOfPath(QStringLiteral("00010002"))), RightsTreeModel::Access::Allow);

    // Back and forth between them changes no row.
    for (const QString &guid : {kUserA, kRoleR, kUserB, kUserA})
        rights.ShowShareRights(guid);
    const QStringList calls = Calls(rights.SaveTransactionXml());
    const QString head = QStringLiteral(" access.addresitems res_guid=") + kCase + QStringLiteral(" res_type=1 ");
    // User A's rows keep 1 to 3, in the order read and with the deny still separate from the
    // allow; the role and user B follow as 4 and 5 in the order they were added.
    EXPECT_EQ(calls, QStringList({QStringLiteral("clearOld 0 access.delresitemsbycaseguid caseguid=") + kCase,
                                  QStringLiteral("access 1") + head + QStringLiteral("user_guid=") + kUserA +
                                      QStringLiteral(" role_guid= res_func_guid={R1} access_type=1"),
                                  QStringLiteral("access 2") + head + QStringLiteral("user_guid=") + kUserA +
                                      QStringLiteral(" role_guid= res_func_guid={R11} access_type=0"),
                                  QStringLiteral("access 3") + head + QStringLiteral("user_guid=") + kUserA +
                                      QStringLiteral(" role_guid= res_func_guid={GONE} access_type=1"),
                                  QStringLiteral("access 4") + head + QStringLiteral("user_guid= role_guid=") + kRoleR +
                                      QStringLiteral(" res_func_guid={R1} access_type=1"),
                                  QStringLiteral("access 5") + head + QStringLiteral("user_guid=") + kUserB +
                                      QStringLiteral(" role_guid= res_func_guid={R1} access_type=1")}));
}

// Saves are built repeatedly from one object here, and each reflects the list as it is at that
// moment.
TEST(CaseShareRights, RemovedPrincipalsLoseTheirRows)
{
    CaseShareRights rights;
    Loaded(rights,
           RightsText({{kUserA, {}, "张三", "1", "{R1}", "0001", "1"},
                       {{}, kRoleR, "诉讼组", "0", "{R11}", "00010001", "1"},
                       {{}, kRoleR, "诉讼组", "0", "{R12}", "00010002", "0"}}),
           kCase, {});
    rights.ShowShareRights(kRoleR);
    // User B is not in the list, so nothing is removed and the role stays on show.
    EXPECT_FALSE(rights.RemoveShareEntry(kUserB));
    ASSERT_TRUE(rights.RemoveShareEntry(kRoleR.toLower()));
    EXPECT_TRUE(rights.CurrentPrincipal().isEmpty());
    rights.ShowShareRights(kUserA);
    // The delete and user A's row; the role needs no delete of its own, since clearing the
    // resource covers it.
    EXPECT_EQ(Calls(rights.SaveTransactionXml()).size(), 2);

    // Removed and added again: the one allow of a new principal, not the old rows.
    ASSERT_TRUE(rights.AddShareEntries(*RoleUserEntry(kRoleR, "诉讼组", "0", "角色")));
    QStringList calls = Calls(rights.SaveTransactionXml());
    ASSERT_EQ(calls.size(), 3);
    // Third after the delete and user A's row: the role returns at the end of the list, with {R1}
    // in place of {R11} and {R12}.
    EXPECT_TRUE(calls[2].endsWith(QStringLiteral("role_guid=") + kRoleR + QStringLiteral(" res_func_guid={R1} access_type=1")))
        << calls[2].toStdString();

    // Everyone removed: only the delete is left.
    ASSERT_TRUE(rights.RemoveShareEntry(kUserA));
    ASSERT_TRUE(rights.RemoveShareEntry(kRoleR));
    rights.ShowShareRights({});
    calls = Calls(rights.SaveTransactionXml());
    // An empty list still has to be saved, as the delete is what ends the sharing in the store.
    EXPECT_EQ(calls, QStringList{QStringLiteral("clearOld 0 access.delresitemsbycaseguid caseguid=") + kCase});
}
