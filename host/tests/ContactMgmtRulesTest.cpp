// SPDX-License-Identifier: GPL-3.0-or-later
// The contact management window's tree rules: the list each node key reads, the group menu's states
// per node (keys at the path limit, the search node with and without its file), the private-group
// test and the parent path of a group row.
#include "ContactMgmtRules.h"

#include "PelkError.h"

#include <gtest/gtest.h>

namespace rules = phost::ContactMgmtRules;
using rules::ListKind;
using rules::ListRequest;
using rules::MenuState;

namespace {

// Checks the tree rules as plain functions from key strings to answers, without a window or a
// database. A private group's key is the root group's key with more path characters behind it,
// while fixed nodes and the search node have keys beginning with "@". Where an employee has no
// root group, the tests pass "@01" as the root key. The larger tests walk tables whose row name is
// printed on a mismatch.
const QString kRoot = QStringLiteral("K00000001");

// Builds a key of 1 + nLevels * kPathStep characters. As the path is all ones, a deeper key always
// begins with a shallower one, so groupKey(1) can serve as root for groupKey(15).
QString groupKey(qint32 nLevels)
{
    return QStringLiteral("K") + QString(nLevels * rules::kPathStep, u'1');
}

} // namespace

TEST(ContactMgmtRules, FixedNodesComeInTreeOrderUnderTheirParents)
{
    QStringList keys;
    for (const rules::FixedNode &node : rules::FixedNodes())
        keys.append(node.sKey + u'<' + node.sParentKey + u' ' + node.sText);
    // Each node is flattened to key, parent and text, so one comparison covers order, nesting and
    // captions. "@0205" stands at the top level although its key looks like a child of "@02", so
    // the parent cannot be derived from the key.
    EXPECT_EQ(keys, (QStringList{
                        QStringLiteral("@01< 我的联系人"), QStringLiteral("@02< 共享联系人"),
                        QStringLiteral("@0201<@02 常年法律顾问客户"), QStringLiteral("@020101<@0201 单位"),
                        QStringLiteral("@020102<@0201 个人"), QStringLiteral("@0202<@02 普通客户"),
                        QStringLiteral("@020201<@0202 单位"), QStringLiteral("@020202<@0202 个人"),
                        QStringLiteral("@0203<@02 普通联系人"), QStringLiteral("@020301<@0203 单位"),
                        QStringLiteral("@020302<@0203 个人"), QStringLiteral("@0205< 同事")}));
}

TEST(ContactMgmtRules, EachKeyReadsItsList)
{
    struct Row
    {
        const char *name;
        QString key;
        QString rootKey;
        // After the list kind come two filters, with -1 for no restriction. The first is 1 for
        // organisations and 0 for persons; the second is 2 for retained clients, 1 for ordinary
        // ones and 0 for no clients. Thus "@020101" expects 1 and 2. Empty braces stand for a
        // request that loads nothing.
        ListRequest expected;
    } const rows[] = {
        {"no root group: @01 loads nothing", QStringLiteral("@01"), QStringLiteral("@01"), {}},
        {"the root group's node", kRoot, kRoot, {ListKind::MyPrivate}},
        {"all shared", QStringLiteral("@02"), kRoot, {ListKind::Share, -1, -1}},
        {"retained clients", QStringLiteral("@0201"), kRoot, {ListKind::Share, -1, 2}},
        {"retained organisations", QStringLiteral("@020101"), kRoot, {ListKind::Share, 1, 2}},
        {"retained persons", QStringLiteral("@020102"), kRoot, {ListKind::Share, 0, 2}},
        {"ordinary clients", QStringLiteral("@0202"), kRoot, {ListKind::Share, -1, 1}},
        {"ordinary organisations", QStringLiteral("@020201"), kRoot, {ListKind::Share, 1, 1}},
        {"ordinary persons", QStringLiteral("@020202"), kRoot, {ListKind::Share, 0, 1}},
        {"no clients", QStringLiteral("@0203"), kRoot, {ListKind::Share, -1, 0}},
        {"organisations no clients", QStringLiteral("@020301"), kRoot, {ListKind::Share, 1, 0}},
        {"persons no clients", QStringLiteral("@020302"), kRoot, {ListKind::Share, 0, 0}},
        {"colleagues", QStringLiteral("@0205"), kRoot, {ListKind::Employee}},
        {"search results", QStringLiteral("@FF"), kRoot, {ListKind::FindResult}},
        {"a group", kRoot + QStringLiteral("ABCDEF12"), kRoot, {ListKind::Group}},
        {"an unknown key", QStringLiteral("@09"), kRoot, {}},
        {"the empty key", QString(), kRoot, {}},
    };
    for (const Row &row : rows) {
        const ListRequest got = rules::RequestForKey(row.key, row.rootKey);
        EXPECT_EQ(got, row.expected) << row.name;
    }
}

TEST(ContactMgmtRules, TheMenuOffersWhatTheNodeAllows)
{
    struct Row
    {
        const char *name;
        QString key;
        QString rootKey;
        // Decides whether the search node "@FF" offers loading; the two "@FF" rows differ in
        // nothing else.
        bool findReady;
        MenuState expected; // load, new, delete, rename
    } const rows[] = {
        {"no root group: new only", QStringLiteral("@01"), QStringLiteral("@01"), false, {false, true, false, false}},
        {"root group: load and new", kRoot, kRoot, false, {true, true, false, false}},
        {"a private group", kRoot + QStringLiteral("00000002"), kRoot, false, {true, true, true, true}},
        {"a 121-character key still takes a new group", groupKey(15), groupKey(1), false, {true, true, true, true}},
        {"a 129-character key takes none", groupKey(16), groupKey(1), false, {true, false, true, true}},
        {"a shared category", QStringLiteral("@020101"), kRoot, false, {true, false, false, false}},
        {"colleagues", QStringLiteral("@0205"), kRoot, false, {true, false, false, false}},
        {"search results with the file", QStringLiteral("@FF"), kRoot, true, {true, false, false, false}},
        {"search results without it", QStringLiteral("@FF"), kRoot, false, {false, false, false, false}},
        {"another employee's key is no group", QStringLiteral("K00000009ABCDEF12"), kRoot, false,
         {true, false, false, false}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(rules::MenuForKey(row.key, row.rootKey, row.findReady), row.expected) << row.name;
    // Pins the lengths that the row names above claim: 15 * 8 + 1 = 121 and 16 * 8 + 1 = 129. If
    // the path step changed, those rows would no longer sit on either side of the limit, and this
    // would show it.
    EXPECT_EQ(groupKey(15).size(), 121);
    EXPECT_EQ(groupKey(16).size(), 129);
}

TEST(ContactMgmtRules, PrivateGroupsAreTheKeysBelowTheRoot)
{
    // One character beyond the root is enough; the rule does not ask for a whole path step. The
    // root itself is excluded.
    EXPECT_TRUE(rules::IsPrivateGroupKey(kRoot + QStringLiteral("1"), kRoot));
    EXPECT_FALSE(rules::IsPrivateGroupKey(kRoot, kRoot));
    // Without a root group nothing is a private group: fixed keys never begin with "@01" but "@01".
    for (const rules::FixedNode &node : rules::FixedNodes())
        EXPECT_FALSE(rules::IsPrivateGroupKey(node.sKey, QStringLiteral("@01"))) << node.sKey.toStdString();
    // This key is long enough for a group but differs from the root in its ninth character, so it
    // belongs to another tree.
    EXPECT_FALSE(rules::IsPrivateGroupKey(QStringLiteral("K00000002AAAAAAAA"), kRoot));
}

TEST(ContactMgmtRules, AGroupRowsParentIsItsPathLessEightCharacters)
{
    EXPECT_EQ(rules::ParentPath(QStringLiteral("0000000112345678")), QStringLiteral("00000001"));
    // A path of exactly one step is a root, and its parent is the empty path, not an error.
    EXPECT_EQ(rules::ParentPath(QStringLiteral("00000001")), QString());
    // Seven characters is the longest path too short to lose a step, so it throws, as the empty
    // path does.
    EXPECT_THROW(rules::ParentPath(QStringLiteral("1234567")), pelk::Error);
    EXPECT_THROW(rules::ParentPath(QString()), pelk::Error);
}
