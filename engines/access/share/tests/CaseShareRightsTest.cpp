// SPDX-License-Identifier: GPL-3.0-or-later
// The sharing dialog's state without widgets: the shared list read from the rights rows, principals
// added and removed with what the sharer may pass on, the rows that pass through untouched, and the
// transaction that stores what changed.
#include "CaseShareRights.h"
#include "RightsTreeModel.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"

#include <map>

#include "PelkError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds CaseShareRights hand-written answer texts and checks its list, its tree and the
// transaction it builds, with no database behind it. Loaded brings an object to its starting state
// in a fixed order: rights rows with the resource, the definitions, then the sharer. The tests
// add, remove and show principals on it and turn the saved XML back into plain lines through
// Calls. These are compared in order with what SaveHead, Grant, Remove and Add spell out, so those
// helpers must follow the way Calls joins names and values. The rows read at loading stay the
// baseline that a save is measured against.
const QString kCase = QStringLiteral("{CA5E0000-0000-0000-0000-000000000001}");
const QString kContact = QStringLiteral("{C0000000-0000-0000-0000-000000000001}");
const QString kUserA = QStringLiteral("{AA000000-0000-0000-0000-000000000001}");
const QString kUserB = QStringLiteral("{BB000000-0000-0000-0000-000000000002}");
const QString kRoleR = QStringLiteral("{EE000000-0000-0000-0000-000000000003}");

// Cases: 卷宗 (0001) with 常规 (00010001, below it 修改 000100010001) and 收费 (00010002); contacts:
// 联系人 (0002) with 基本 (00020001).
QString Definitions()
{
    // Guid, name, path and resource type (1 a case, 2 a contact). A level adds four digits to the
    // path: 000100010001 lies below 00010001, and that below 0001. Transactions name the guid, so
    // path 0001 shows up there as {R1}.
    const char *rows[][4] = {
        {"{R1}", "卷宗", "0001", "1"},     {"{R11}", "常规", "00010001", "1"}, {"{R111}", "修改", "000100010001", "1"},
        {"{R12}", "收费", "00010002", "1"}, {"{R2}", "联系人", "0002", "2"},   {"{R21}", "基本", "00020001", "2"},
    };
    QString xml = QStringLiteral("<data><row index='0'><col name='_guid_' value=''/></row>");
    for (const auto &row : rows) {
        xml += QStringLiteral("<row><col name='_guid_' value='%1'/><col name='_name_' value='%2'/>"
                              "<col name='path_str' value='%3'/><col name='_type_' value='%4'/></row>")
                   .arg(QLatin1String(row[0]), QString::fromUtf8(row[1]), QLatin1String(row[2]), QLatin1String(row[3]));
    }
    return xml + QStringLiteral("</data>");
}

// One rights row as the entries' query answers it.
struct Entry
{
    // The entries here fill either user or role and leave the other empty; saves carry both, the
    // empty one as an empty value.
    QString user;
    QString role;
    const char *name;
    const char *type;
    // Guid of the right. It may be one the definitions lack, such as {GONE}, which then has no
    // path, or empty for a principal listed without a right.
    const char *right;
    const char *path;
    // 1 allows, 0 denies; a deny makes an exception below an allow that stands higher in the tree.
    const char *access;
};

QString RightsText(const std::vector<Entry> &cEntries)
{
    QString xml = QStringLiteral("<data><row index='0'><col name='user_guid' value=''/></row>");
    qint32 index = 0;
    for (const Entry &e : cEntries) {
        // The first arg puts the row number, from 1 up, into %1; the seven texts then fill %2 to
        // %8 in one pass. res_type stays 1 even when a test loads a contact: the type in a save
        // follows the resource given to SetData, not the rows.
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
    for (const CaseShareRights::Principal &p : rights.Principals())
        listed << (p.userGUID.isEmpty() ? QStringLiteral("R:") + p.roleGUID : QStringLiteral("U:") + p.userGUID) +
                      u'/' + p.userName + u'/' + p.typeName;
    return listed;
}

// The calls of a transaction: "identifier function parameters", the data block's columns as name=value.
QStringList Calls(const QString &sTransXml)
{
    PdaeTransactionCall trans;
    // EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(trans.Parse(sTransXml)) << trans.GetLastError().toStdString();
    QStringList calls;
    for (qint32 i = 1; i <= trans.FunctionCount(); ++i) {
        const PdaeFunctionCallPtr call = trans.GetFunction(i);
        QStringList parts{trans.FunctionGUID(i), trans.FunctionName(i)};
        for (qint32 p = 1; p <= call->ParamCount(); ++p) {
            QString name;
            QString value;
            call->GetParamInfo(p, &name, &value);
            parts << name + u'=' + value;
        }
        // Columns are read by name in this order, so the order inside the XML does not matter. An
        // empty column still appears, as "role_guid=", and Add has to list the columns in the same
        // sequence.
        for (qint32 d = 1; d <= call->DataParamCount(); ++d) {
            for (const char *col : {"res_guid", "res_type", "user_guid", "role_guid", "res_func_guid", "access_type"})
                parts << QLatin1String(col) + u'=' + call->GetSubParamByName(d, QLatin1String(col));
        }
        calls << parts.join(u' ');
    }
    return calls;
}

const QString kSharer = QStringLiteral("{5E000000-0000-0000-0000-000000000009}");
// Given to SetSharer at loading and expected back as readstamp, while kNewStamp goes in with the
// save and comes back as newstamp. They differ so that a mix-up of the two shows.
const QString kReadStamp = QStringLiteral("{57A00000-0000-0000-0000-000000000001}");
const QString kNewStamp = QStringLiteral("{57A00000-0000-0000-0000-000000000002}");

// What the sharer holds, as "access.getsharerrights" answers it: path and held (1, 0, -1 a group).
QString HeldText(const std::map<const char *, const char *> &cHeld)
{
    QString xml = QStringLiteral("<data><row index='0'><col name='path_str' value=''/></row>");
    // The map orders its keys by pointer, not by text, so the rows come in no fixed path order and
    // no expectation may lean on one.
    for (const auto &[path, held] : cHeld)
        xml += QStringLiteral("<row><col name='path_str' value='%1'/><col name='held' value='%2'/></row>")
                   .arg(QLatin1String(path), QLatin1String(held));
    return xml + QStringLiteral("</data>");
}

// A sharer who holds every key of the definitions.
const std::map<const char *, const char *> kHoldsAll{{"0001", "-1"},     {"00010001", "1"}, {"000100010001", "1"},
                                                     {"00010002", "1"}, {"0002", "-1"},     {"00020001", "1"}};

// An empty sText is valid input and means that nobody shares the resource yet. Without cHeld the
// sharer may pass on whatever the definitions contain, which keeps grants out of the way of tests
// about something else.
CaseShareRights *Loaded(CaseShareRights &rights, const QString &sText, const QString &sCase, const QString &sContact,
                        const std::map<const char *, const char *> &cHeld = kHoldsAll)
{
    QString error;
    // SetData goes first: LoadDefinitions is told no resource type, yet the tree ends up with the
    // rights of that type only.
    EXPECT_TRUE(rights.SetData(sText, sCase, sContact, error)) << error.toStdString();
    EXPECT_TRUE(rights.LoadDefinitions(Definitions(), error)) << error.toStdString();
    EXPECT_TRUE(rights.SetSharer(kSharer, kReadStamp, HeldText(cHeld), error)) << error.toStdString();
    return &rights;
}

// The checks every save starts with, for the resource.
QStringList SaveHead(const QString &sResource, const char *type)
{
    const QString params = QStringLiteral(" userguid=") + kSharer + QStringLiteral(" resguid=") + sResource +
                           QStringLiteral(" restype=") + QLatin1String(type);
    // The claim writes the owner in upper case while the share check keeps the spelling it was
    // given: for {ca5e...} the lines read resguid={ca5e...} and ownerguid={CA5E...}.
    return {QStringLiteral("shareright access.checkshareright") + params,
            QStringLiteral("claim case.claimsetstamp setname=share ownerguid=") + sResource.toUpper() +
                QStringLiteral(" readstamp=") + kReadStamp + QStringLiteral(" newstamp=") + kNewStamp};
}

// One check for each right given to a new principal, without naming the principal. The number
// counts grants alone, starting at 1, as Remove and Add count their own calls.
QString Grant(qint32 n, const QString &sResource, const char *type, const char *right)
{
    return QStringLiteral("grant %1 access.checksharegrant userguid=").arg(n) + kSharer + QStringLiteral(" resguid=") +
           sResource + QStringLiteral(" restype=") + QLatin1String(type) + QStringLiteral(" funcguid=") +
           QLatin1String(right);
}

// A delete names a single row by resource, principal and right, so the other rows of the same
// principal can stay. These are plain parameters, unlike the data block that Add describes.
QString Remove(qint32 n, const QString &sResource, const char *type, const QString &sUser, const QString &sRole,
               const char *right)
{
    return QStringLiteral("remove %1 access.delresitem resguid=").arg(n) + sResource + QStringLiteral(" restype=") +
           QLatin1String(type) + QStringLiteral(" userguid=") + sUser + QStringLiteral(" roleguid=") + sRole +
           QStringLiteral(" funcguid=") + QLatin1String(right);
}

QString Add(qint32 n, const QString &sResource, const char *type, const QString &sUser, const QString &sRole,
            const char *right, const char *access)
{
    return QStringLiteral("access %1 access.addresitems res_guid=").arg(n) + sResource + QStringLiteral(" res_type=") +
           QLatin1String(type) + QStringLiteral(" user_guid=") + sUser + QStringLiteral(" role_guid=") + sRole +
           QStringLiteral(" res_func_guid=") + QLatin1String(right) + QStringLiteral(" access_type=") +
           QLatin1String(access);
}

// A row as picked from the list of users and roles. "type" decides which of the two it is;
// typeName is there so that a test can make the shown text contradict it.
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

// Principals are matched by guid without regard to letter case. In the first case five rows, some
// in lower case, shrink to two principals, the user ahead of the role because its row comes first.
TEST(CaseShareRights, EachPrincipalIsListedOnceInTheOrderOfItsFirstRow)
{
    struct Case
    {
        const char *name;
        std::vector<Entry> entries;
        QStringList listed;
        // False where SetData has to fail; the principals read before the bad row are still
        // expected in the list.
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
        // Holds for the failing case too: the resource type does not depend on the rows being
        // readable.
        EXPECT_EQ(rights.ResType(), 1);
    }
}

// The save is a difference against the rows read, so user A's allow and deny, and user B's row
// without a right, must not appear in it.
TEST(CaseShareRights, ASaveStoresOnlyTheEntriesThatChanged)
{
    CaseShareRights rights;
    Loaded(rights,
           RightsText({{kUserA, {}, "张三", "1", "{R1}", "0001", "1"},
                       {kUserA, {}, "张三", "1", "{R12}", "00010002", "0"},
                       {kUserB, {}, "李四", "1", "", "", "1"},
                       {{}, kRoleR, "诉讼组", "0", "{R11}", "00010001", "1"},
                       {{}, kRoleR, "诉讼组", "0", "{GONE}", "", "0"}}),
           kCase, {});
    // Shown and left: nothing changed, nothing to store.
    rights.ShowShareRights(kUserA);
    rights.ShowShareRights(kRoleR);
    // An empty text, without even the share check and the claim, tells the caller that there is
    // nothing to send.
    EXPECT_EQ(rights.SaveTransactionXml(kNewStamp), QString());

    // The role removed, user B added: the role's entries go, B's come; A's stay untouched.
    ASSERT_TRUE(rights.RemoveShareEntry(kRoleR));
    // A guid that is new to the list; a principal already in it would be refused, and user B has a
    // row above.
    const QString userC = QStringLiteral("{CC000000-0000-0000-0000-000000000004}");
    ASSERT_TRUE(rights.AddShareEntries(*RoleUserEntry(userC, "王五", "1", "用户")));
    QStringList expected = SaveHead(kCase, "1");
    // Grants come before deletes, deletes before inserts. The deletes do not follow the rows,
    // which had {R11} first: {GONE} sorts ahead of it. The right without a definition is deleted
    // as well, being found by its guid and not by a path.
    expected << Grant(1, kCase, "1", "{R1}") << Remove(1, kCase, "1", {}, kRoleR, "{GONE}")
             << Remove(2, kCase, "1", {}, kRoleR, "{R11}") << Add(1, kCase, "1", userC, {}, "{R1}", "1");
    EXPECT_EQ(Calls(rights.SaveTransactionXml(kNewStamp)), expected);
}

// A missing or doubled resource passes SetData and is refused only when the transaction is built,
// with an exception instead of a return value. Blanks count as no guid.
TEST(CaseShareRights, TheTransactionNamesExactlyOneResource)
{
    struct Case
    {
        const char *name;
        QString caseGuid;
        QString contactGuid;
        bool ok;
    };
    const Case cases[] = {
        {"a case", kCase, {}, true},
        {"a contact", {}, kContact, true},
        {"a case in lower case", kCase.toLower(), {}, true},
        {"neither", {}, {}, false},
        {"both", kCase, kContact, false},
        {"blanks only", QStringLiteral("  "), {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CaseShareRights rights;
        Loaded(rights, RightsText({{kUserA, {}, "张三", "1", "{R1}", "0001", "1"}}), c.caseGuid, c.contactGuid);
        // Makes a change first, since an unchanged list has nothing to save.
        ASSERT_TRUE(rights.RemoveShareEntry(kUserA));
        if (!c.ok) {
            EXPECT_THROW(rights.SaveTransactionXml(kNewStamp), pelk::Error);
            continue;
        }
        const QString resource = c.caseGuid.isEmpty() ? c.contactGuid : c.caseGuid;
        const char *type = c.caseGuid.isEmpty() ? "2" : "1";
        QStringList expected = SaveHead(resource, type);
        expected << Remove(1, resource, type, kUserA, {}, "{R1}");
        EXPECT_EQ(Calls(rights.SaveTransactionXml(kNewStamp)), expected);
    }
}

TEST(CaseShareRights, AContactOffersTheRightsOfContactsOnly)
{
    CaseShareRights rights;
    Loaded(rights, {}, {}, kContact);
    EXPECT_EQ(rights.ResType(), 2);
    const RightsTreeModel &tree = rights.Tree();
    // {R2} and {R21}; the four definitions of cases are left out, although the sharer holds them
    // too.
    EXPECT_EQ(tree.NodeCount(), 2);
    EXPECT_TRUE(tree.NodeOfPath(QStringLiteral("0002")).isValid());
    EXPECT_FALSE(tree.NodeOfPath(QStringLiteral("0001")).isValid());
    // A sharer holding the whole contact gives a new principal its top right.
    ASSERT_TRUE(rights.AddShareEntries(*RoleUserEntry(kUserB, "李四", "1", "用户")));
    QStringList expected = SaveHead(kContact, "2");
    expected << Grant(1, kContact, "2", "{R2}") << Add(1, kContact, "2", kUserB, {}, "{R2}", "1");
    EXPECT_EQ(Calls(rights.SaveTransactionXml(kNewStamp)), expected);
}

// A new principal gets the top-most rights whose every key the sharer holds, and nothing else.
TEST(CaseShareRights, ASharerPassesOnOnlyWhatHeHolds)
{
    struct Case
    {
        const char *name;
        std::map<const char *, const char *> held;
        QStringList shareable;
    };
    // A path counts when it and what lies below it are held. With the fees at 0, 0001 fails but
    // 00010001 passes, and 000100010001 is not listed again because its parent covers it. With
    // 000100010001 at 0, 00010001 fails although it is 1 itself, for allowing it would allow the
    // edit right too. A group (-1) has no key of its own and needs held keys below it.
    const Case cases[] = {
        {"every key", kHoldsAll, {QStringLiteral("0001"), QStringLiteral("0002")}},
        {"no key", {{"0001", "-1"}, {"00010001", "0"}, {"000100010001", "0"}, {"00010002", "0"}}, {}},
        {"the general section, not the fees",
         {{"0001", "-1"}, {"00010001", "1"}, {"000100010001", "1"}, {"00010002", "0"}},
         {QStringLiteral("00010001")}},
        {"the edit right without the view right above it",
         {{"0001", "-1"}, {"00010001", "0"}, {"000100010001", "1"}, {"00010002", "0"}},
         {QStringLiteral("000100010001")}},
        {"the view right without the edit right below it",
         {{"0001", "-1"}, {"00010001", "1"}, {"000100010001", "0"}, {"00010002", "1"}},
         {QStringLiteral("00010002")}},
        {"a group without keys below it", {{"0001", "-1"}}, {}},
        {"nothing read", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CaseShareRights rights;
        Loaded(rights, {}, kCase, {}, c.held);
        EXPECT_EQ(rights.ShareablePaths(), c.shareable);
        // Succeeds even when there is nothing to pass on; the principal then stands in the list
        // without rights.
        ASSERT_TRUE(rights.AddShareEntries(*RoleUserEntry(kUserB, "李四", "1", "用户")));
        // What the tree shows for the new principal is what it would store.
        QStringList allowed;
        for (const RightsTreeModel::Decision &d : rights.Tree().Collect()) {
            EXPECT_EQ(d.access, RightsTreeModel::Access::Allow);
            allowed << d.path;
        }
        QStringList cased = c.shareable;
        // ShareablePaths covers both resource types, while the tree of a case has no node for
        // contacts, so the contact path drops out of the comparison.
        cased.removeAll(QStringLiteral("0002"));
        EXPECT_EQ(allowed, cased);
        // A principal given nothing stores nothing.
        const QString trans = rights.SaveTransactionXml(kNewStamp);
        // Two opening calls, then a grant and an insert for each path: one path makes 4 calls.
        if (cased.isEmpty())
            EXPECT_EQ(trans, QString());
        else
            EXPECT_EQ(Calls(trans).size(), 2 + 2 * cased.size());
    }
    // A fresh object with nothing loaded: an unreadable answer must leave the sharer with nothing
    // to pass on, not with everything.
    CaseShareRights rights;
    QString error;
    EXPECT_FALSE(rights.SetSharer(kSharer, kReadStamp, QStringLiteral("<no"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(rights.ShareablePaths().isEmpty());
}

// Showing a principal spreads its rows over the tree. Walking through the list must not write that
// spread state back as new rows.
TEST(CaseShareRights, AddedPrincipalsGetTheirAllowAndOthersKeepTheirRowsVerbatim)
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
    // The spelling from the list, not the lower case one passed in.
    EXPECT_EQ(rights.CurrentPrincipal(), kUserA);
    const RightsTreeModel &tree = rights.Tree();
    EXPECT_EQ(tree.AccessOf(tree.NodeOfPath(QStringLiteral("0001"))), RightsTreeModel::Access::Allow);
    // This node has no row of its own: it takes the deny from 00010001 above it, just as 00010002
    // takes the allow from 0001.
    EXPECT_EQ(tree.AccessOf(tree.NodeOfPath(QStringLiteral("000100010001"))), RightsTreeModel::Access::Deny);
    EXPECT_EQ(tree.AccessOf(tree.NodeOfPath(QStringLiteral("00010002"))), RightsTreeModel::Access::Allow);

    // Already listed, whatever the letter case: nothing changes.
    EXPECT_FALSE(rights.AddShareEntries(*RoleUserEntry(kUserA.toLower(), "张三", "1", "用户")));
    EXPECT_FALSE(rights.AddShareEntries(*RoleUserEntry(QString(), "无名", "1", "用户")));
    EXPECT_EQ(rights.RightsXml(), before);
    EXPECT_EQ(rights.Principals().size(), 1u);

    // Users and roles are told apart by "type", not by the text shown for it.
    ASSERT_TRUE(rights.AddShareEntries(*RoleUserEntry(kRoleR, "诉讼组", "0", "用户")));
    ASSERT_TRUE(rights.AddShareEntries(*RoleUserEntry(kUserB, "李四", "1", "角色")));
    EXPECT_EQ(Listed(rights), QStringList({QStringLiteral("U:") + kUserA + QStringLiteral("/张三/用户"),
                                           QStringLiteral("R:") + kRoleR + QStringLiteral("/诉讼组/角色"),
                                           QStringLiteral("U:") + kUserB + QStringLiteral("/李四/用户")}));
    // Adding also selects. The tree reference taken earlier stays good and now shows user B.
    EXPECT_EQ(rights.CurrentPrincipal(), kUserB);
    EXPECT_EQ(tree.AccessOf(tree.NodeOfPath(QStringLiteral("00010002"))), RightsTreeModel::Access::Allow);

    // Back and forth between them changes no row: only the two new principals are written.
    for (const QString &guid : {kUserA, kRoleR, kUserB, kUserA})
        rights.ShowShareRights(guid);
    // Both new principals get {R1}, and the grant is checked once for each of them, not merged.
    // User A's three rows, {GONE} among them, cause no call.
    QStringList expected = SaveHead(kCase, "1");
    expected << Grant(1, kCase, "1", "{R1}") << Grant(2, kCase, "1", "{R1}")
             << Add(1, kCase, "1", {}, kRoleR, "{R1}", "1") << Add(2, kCase, "1", kUserB, {}, "{R1}", "1");
    EXPECT_EQ(Calls(rights.SaveTransactionXml(kNewStamp)), expected);
}

// Runs one object through several saves. Building the transaction does not move the baseline, so
// later saves repeat the deletes of the earlier ones.
TEST(CaseShareRights, RemovedPrincipalsLoseTheirRows)
{
    CaseShareRights rights;
    Loaded(rights,
           RightsText({{kUserA, {}, "张三", "1", "{R1}", "0001", "1"},
                       {{}, kRoleR, "诉讼组", "0", "{R11}", "00010001", "1"},
                       {{}, kRoleR, "诉讼组", "0", "{R12}", "00010002", "0"}}),
           kCase, {});
    rights.ShowShareRights(kRoleR);
    EXPECT_FALSE(rights.RemoveShareEntry(kUserB));
    ASSERT_TRUE(rights.RemoveShareEntry(kRoleR.toLower()));
    // The removed principal was the one on show, so nobody is selected until the next
    // ShowShareRights.
    EXPECT_TRUE(rights.CurrentPrincipal().isEmpty());
    rights.ShowShareRights(kUserA);
    QStringList expected = SaveHead(kCase, "1");
    expected << Remove(1, kCase, "1", {}, kRoleR, "{R11}") << Remove(2, kCase, "1", {}, kRoleR, "{R12}");
    EXPECT_EQ(Calls(rights.SaveTransactionXml(kNewStamp)), expected);

    // Removed and added again: the sharer's rights for a new principal, not the old rows.
    ASSERT_TRUE(rights.AddShareEntries(*RoleUserEntry(kRoleR, "诉讼组", "0", "角色")));
    // The old rows are still deleted, since they were read at loading, and the role now holds {R1}
    // instead of {R11} and {R12}.
    expected = SaveHead(kCase, "1");
    expected << Grant(1, kCase, "1", "{R1}") << Remove(1, kCase, "1", {}, kRoleR, "{R11}")
             << Remove(2, kCase, "1", {}, kRoleR, "{R12}") << Add(1, kCase, "1", {}, kRoleR, "{R1}", "1");
    EXPECT_EQ(Calls(rights.SaveTransactionXml(kNewStamp)), expected);

    // Everyone removed: only deletes are left.
    ASSERT_TRUE(rights.RemoveShareEntry(kUserA));
    ASSERT_TRUE(rights.RemoveShareEntry(kRoleR));
    rights.ShowShareRights({});
    expected = SaveHead(kCase, "1");
    // The role's rows lead although user A's was read first: its user guid is empty and sorts
    // ahead. The insert and its grant are gone, as the role added again was never stored.
    expected << Remove(1, kCase, "1", {}, kRoleR, "{R11}") << Remove(2, kCase, "1", {}, kRoleR, "{R12}")
             << Remove(3, kCase, "1", kUserA, {}, "{R1}");
    EXPECT_EQ(Calls(rights.SaveTransactionXml(kNewStamp)), expected);
}

// The engine wraps its own words around a refusal, such as "claim: " before it or " (19)" after
// it. RefusalText cuts out the known sentence, so the wording here and there must agree to the
// letter; an unknown error gives an empty text.
TEST(CaseShareRights, RefusalsAreFoundInTheEnginesError)
{
    struct Case
    {
        const char *name;
        QString error;
        QString refusal;
    };
    const Case cases[] = {
        {"changed by another user",
         QStringLiteral("PdaeDbAccessEngine: claim: 共享设置已被其他用户修改，请重新打开后再保存。"),
         QStringLiteral("共享设置已被其他用户修改，请重新打开后再保存。")},
        {"the share right gone", QStringLiteral("x: 您没有共享的权限，共享设置未保存。 (19)"),
         QStringLiteral("您没有共享的权限，共享设置未保存。")},
        {"a right not held", QStringLiteral("您不能共享自己没有的权限，共享设置未保存。"),
         QStringLiteral("您不能共享自己没有的权限，共享设置未保存。")},
        {"any other failure", QStringLiteral("no such table: d_access_res"), {}},
        {"none", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CaseShareRights::RefusalText(c.error), c.refusal);
    }
}
