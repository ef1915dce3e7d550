// SPDX-License-Identifier: GPL-3.0-or-later
// The contact management window's tree rules: the list each node key reads, the group menu's states
// per node (keys at the path limit, the search node with and without its file), the private-group
// test and the parent path of a group row.
#include "ContactMgmtRules.h"

#include "PelkError.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

namespace rules = phost::ContactMgmtRules;
using rules::ListKind;
using rules::ListRequest;
using rules::MenuState;

namespace {

// A root key is "K" and one eight-character path step, nine characters in all. Tests build group
// keys by appending further steps to it, so each of those keys starts with the whole root key.
const QString kRoot = QStringLiteral("K00000001");

// Builds a key of nLevels path steps after the "K". Since every step is filled with the same
// digit, a shorter result is a prefix of a longer one, so groupKey(1) can serve as the root key of
// groupKey(15).
QString groupKey(qint32 nLevels)
{
    return QStringLiteral("K") + QString(nLevels * rules::kPathStep, u'1');
}

} // namespace

// Flattens each fixed node to "key<parent text" so that one list comparison covers the order, the
// parents and the captions together. A node out of order fails even when its own data is right.
TEST(ContactMgmtRules, FixedNodesComeInTreeOrderUnderTheirParents)
{
    QStringList keys;
    for (const rules::FixedNode &node : rules::FixedNodes())
        keys.append(node.sKey + u'<' + node.sParentKey + u' ' + node.sText);
    // Top-level nodes have an empty parent key, which is why nothing stands between "<" and the
    // space in entries such as "@01< ". "@0205" is top-level as well, although its digits begin
    // like a child of "@02".
    EXPECT_EQ(keys, (QStringList{
                        QStringLiteral("@01< 我的联系人"), QStringLiteral("@02< 共享联系人"),
                        QStringLiteral("@0201<@02 常年法律顾问客户"), QStringLiteral("@020101<@0201 单位"),
                        QStringLiteral("@020102<@0201 个人"), QStringLiteral("@0202<@02 普通客户"),
                        QStringLiteral("@020201<@0202 单位"), QStringLiteral("@020202<@0202 个人"),
                        QStringLiteral("@0203<@02 普通联系人"), QStringLiteral("@020301<@0203 单位"),
                        QStringLiteral("@020302<@0203 个人"), QStringLiteral("@0205< 同事")}));
}

// Pins the mapping from tree key to list request. In a shared request the second value selects
// organisations (1) or persons (0) and the third the client kind: 2 retained, 1 ordinary, 0 no
// client. A -1 leaves that filter open.
TEST(ContactMgmtRules, EachKeyReadsItsList)
{
    struct Row
    {
        const char *name;
        QString key;
        // The root key is an input because it decides what "@01" means. When the user has no root
        // group the caller passes "@01" itself as the root, and both forms must lead to the same
        // private list.
        QString rootKey;
        // Rows that give only a kind rely on the default values of the other two members. An empty
        // {} is the request expected for a key that names no list, as with "@09" and the empty
        // key.
        ListRequest expected;
    } const rows[] = {
        {"no root group: @01 loads the user's own contacts", QStringLiteral("@01"), QStringLiteral("@01"),
         {ListKind::MyPrivate}},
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
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each
        // wrong row by its name.
        EXPECT_EQ(got, row.expected) << row.name;
    }
}

// Checks the four menu states against the kind of node and the key's length. Delete and rename
// need a private group, new needs the root or a private group with room below it, and load is off
// only for search results whose file is absent.
TEST(ContactMgmtRules, TheMenuOffersWhatTheNodeAllows)
{
    struct Row
    {
        const char *name;
        QString key;
        QString rootKey;
        // Tells whether the search result file can be read. It is an argument, so the rule needs
        // no file access of its own, and in this table it makes a difference only for the two
        // "@FF" rows.
        bool findReady;
        MenuState expected; // load, new, delete, rename
    } const rows[] = {
        {"no root group: load and new", QStringLiteral("@01"), QStringLiteral("@01"), false, {true, true, false, false}},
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
    // Ties the row names above to real lengths: 1 + 15 * 8 = 121 and 1 + 16 * 8 = 129. A child of
    // the first key would have 129 characters and is still allowed, a child of the second would
    // have 137 and is not. A changed path step shows up here first.
    EXPECT_EQ(groupKey(15).size(), 121);
    EXPECT_EQ(groupKey(16).size(), 129);
}

// A private group key is one that starts with the root key and is longer than it. Both halves
// matter: the root itself must not be offered for deletion, and a key under another root must not
// pass.
TEST(ContactMgmtRules, PrivateGroupsAreTheKeysBelowTheRoot)
{
    // One extra character is enough. The test looks at the prefix and the length being greater,
    // and does not ask for a full eight-character step.
    EXPECT_TRUE(rules::IsPrivateGroupKey(kRoot + QStringLiteral("1"), kRoot));
    EXPECT_FALSE(rules::IsPrivateGroupKey(kRoot, kRoot));
    // Without a root group nothing is a private group: fixed keys never begin with "@01" but "@01".
    for (const rules::FixedNode &node : rules::FixedNodes())
        EXPECT_FALSE(rules::IsPrivateGroupKey(node.sKey, QStringLiteral("@01"))) << node.sKey.toStdString();
    // This key has the length of a real group key but another root in its first nine characters,
    // so a test of length alone would wrongly accept it.
    EXPECT_FALSE(rules::IsPrivateGroupKey(QStringLiteral("K00000002AAAAAAAA"), kRoot));
}

// Works on bare paths, without the leading "K" that tree keys carry. Sixteen characters lose their
// last eight and give the parent, and eight characters leave the empty path, which stands for a
// row at the top.
TEST(ContactMgmtRules, AGroupRowsParentIsItsPathLessEightCharacters)
{
    EXPECT_EQ(rules::ParentPath(QStringLiteral("0000000112345678")), QStringLiteral("00000001"));
    EXPECT_EQ(rules::ParentPath(QStringLiteral("00000001")), QString());
    // A path shorter than one step has no parent to compute. Seven characters and the empty path
    // both raise pelk::Error instead of giving an empty parent, which would look like a top-level
    // row.
    EXPECT_THROW(rules::ParentPath(QStringLiteral("1234567")), pelk::Error);
    EXPECT_THROW(rules::ParentPath(QString()), pelk::Error);
}

namespace {

// The letter in the GUID is needed: lowering the case of an all-digit value would change nothing,
// and the row that checks exact comparison with kMe.toLower() would then test nothing.
const QString kMe = QStringLiteral("{E0000000-0000-0000-0000-000000000001}");
const QString kOther = QStringLiteral("{E0000000-0000-0000-0000-000000000002}");

// Makes the row XML from which the contact facts are read. The three numbers are filled in one by
// one, while creator and charge go in with a single call, so text from the first GUID can't be
// taken for a placeholder of the second.
QString contactRow(qint32 nShare, qint32 nCustomer, qint32 nCompany, const QString &sCreator, const QString &sCharge)
{
    return QStringLiteral("<row><col name='_guid_' value='{C1}'/><col name='share_level' value='%1'/>"
                          "<col name='customer_flag' value='%2'/><col name='company_flag' value='%3'/>"
                          "<col name='create_emp_guid' value='%4'/><col name='charge_emp_guid' value='%5'/></row>")
        .arg(nShare)
        .arg(nCustomer)
        .arg(nCompany)
        .arg(sCreator, sCharge);
}

} // namespace

// Decides whether a newly added contact may be put into the list on screen. Private nodes look at
// the share level and at who created or is in charge of the contact, shared nodes at the share
// level and both flags, and the colleagues node only at the employee answer.
TEST(ContactMgmtRules, AnAddedContactBelongsToTheNodesOfItsKind)
{
    struct Row
    {
        const char *name;
        QString key;
        QString row;
        // Whether the contact is an employee's is worked out by the caller and passed in. The
        // search result and empty-key rows set it to true to show that it counts for "@0205"
        // alone.
        bool employee;
        bool expected;
    } const rows[] = {
        {"root: private, created by me", kRoot, contactRow(0, 0, 0, kMe, kOther), false, true},
        {"root: private, in my charge", kRoot, contactRow(0, 1, 1, kOther, kMe), false, true},
        {"root: private of another", kRoot, contactRow(0, 0, 0, kOther, kOther), false, false},
        {"root: shared, created by me", kRoot, contactRow(1, 0, 0, kMe, kMe), false, false},
        {"root: GUIDs compare exactly", kRoot, contactRow(0, 0, 0, kMe.toLower(), kOther), false, false},
        {"@01 beside a root group takes nothing", QStringLiteral("@01"), contactRow(0, 0, 0, kMe, kMe), false, false},
        {"all shared takes nothing", QStringLiteral("@02"), contactRow(1, 2, 1, kOther, kOther), false, false},
        {"retained: shared retained person", QStringLiteral("@0201"), contactRow(1, 2, 0, kOther, kOther), false, true},
        {"retained: private retained", QStringLiteral("@0201"), contactRow(0, 2, 0, kMe, kMe), false, false},
        {"retained: ordinary client", QStringLiteral("@0201"), contactRow(2, 1, 0, kOther, kOther), false, false},
        {"retained organisations: company", QStringLiteral("@020101"), contactRow(3, 2, 1, kMe, kMe), false, true},
        {"retained organisations: any non-zero flag", QStringLiteral("@020101"), contactRow(1, 2, -4, kMe, kMe), false,
         true},
        {"retained organisations: person", QStringLiteral("@020101"), contactRow(1, 2, 0, kMe, kMe), false, false},
        {"retained persons: person", QStringLiteral("@020102"), contactRow(1, 2, 0, kMe, kMe), false, true},
        {"retained persons: company", QStringLiteral("@020102"), contactRow(1, 2, 1, kMe, kMe), false, false},
        {"ordinary: ordinary client", QStringLiteral("@0202"), contactRow(1, 1, 1, kOther, kOther), false, true},
        {"ordinary: retained", QStringLiteral("@0202"), contactRow(1, 2, 1, kOther, kOther), false, false},
        {"ordinary organisations: company", QStringLiteral("@020201"), contactRow(1, 1, 1, kMe, kMe), false, true},
        {"ordinary persons: company", QStringLiteral("@020202"), contactRow(1, 1, 1, kMe, kMe), false, false},
        {"ordinary persons: person", QStringLiteral("@020202"), contactRow(1, 1, 0, kMe, kMe), false, true},
        {"no clients: shared contact", QStringLiteral("@0203"), contactRow(1, 0, 0, kMe, kMe), false, true},
        {"no clients: private contact", QStringLiteral("@0203"), contactRow(0, 0, 0, kMe, kMe), false, false},
        {"no client organisations: company", QStringLiteral("@020301"), contactRow(1, 0, 1, kMe, kMe), false, true},
        {"no client persons: person", QStringLiteral("@020302"), contactRow(1, 0, 0, kMe, kMe), false, true},
        {"no client persons: client", QStringLiteral("@020302"), contactRow(1, 1, 0, kMe, kMe), false, false},
        {"colleagues: an employee's contact", QStringLiteral("@0205"), contactRow(0, 0, 0, kOther, kOther), true, true},
        {"colleagues: anyone else", QStringLiteral("@0205"), contactRow(1, 0, 0, kMe, kMe), false, false},
        {"a private group takes nothing", kRoot + QStringLiteral("00000002"), contactRow(0, 0, 0, kMe, kMe), false,
         false},
        {"the search result takes nothing", QStringLiteral("@FF"), contactRow(1, 2, 1, kMe, kMe), true, false},
        {"no node shown", QString(), contactRow(0, 0, 0, kMe, kMe), true, false},
        {"numbers that are no number count as 0", QStringLiteral("@0203"),
         QStringLiteral("<row><col name='share_level' value='x'/><col name='customer_flag' value=''/></row>"), false,
         false},
    };
    for (const Row &row : rows) {
        QString error;
        const std::optional<rules::ContactFacts> facts = rules::ReadContactFacts(row.row, error);
        // Must be fatal, because the next line dereferences the optional. The reader's error text
        // goes into the message to show why the row was refused.
        ASSERT_TRUE(facts.has_value()) << row.name << ": " << error.toStdString();
        // The root key is kRoot for the whole table, so the "@01" row describes a fixed node
        // beside a real root group and expects false. The case where "@01" is itself the root
        // follows after the loop.
        EXPECT_EQ(rules::IsContactInNode(row.key, kRoot, *facts, kMe, row.employee), row.expected) << row.name;
    }
    // Without a root group "@01" is the root key: it takes the user's own private contacts.
    const QString noRoot = QStringLiteral("@01");
    QString readError;
    const auto mine = rules::ReadContactFacts(contactRow(0, 0, 0, kMe, kOther), readError);
    const auto shared = rules::ReadContactFacts(contactRow(1, 0, 0, kMe, kMe), readError);
    ASSERT_TRUE(mine && shared) << readError.toStdString();
    // The contact was created by the user but is in another's charge. With "@01" passed both as
    // the shown key and as the root it is accepted, the same outcome as under a real root group.
    EXPECT_TRUE(rules::IsContactInNode(noRoot, noRoot, *mine, kMe, false));
    EXPECT_FALSE(rules::IsContactInNode(noRoot, noRoot, *shared, kMe, false));
    QString error;
    // Broken XML gives no facts and an error text. That differs from a readable row with unusable
    // numbers, which yields facts with zeros, as the last table row shows.
    EXPECT_FALSE(rules::ReadContactFacts(QStringLiteral("<row><col"), error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

// The focused row's key, its parent row and the shown node together set the buttons. No key turns
// all four off, a parent row takes away delete, and the colleagues node takes away delete and
// share.
TEST(ContactMgmtRules, TheFocusedRowAndTheShownNodeSetTheContactButtons)
{
    using Buttons = rules::ContactButtons; // edit, view, delete, share
    struct Row
    {
        const char *name;
        QString key;
        // Filled only for a child row. A link man listed under its company can be edited, viewed
        // and shared from there, but not deleted.
        QString parent;
        QString shown;
        Buttons expected;
    } const rows[] = {
        {"no row", QString(), QString(), kRoot, {false, false, false, false}},
        {"a contact", QStringLiteral("{C1}"), QString(), kRoot, {true, true, true, true}},
        {"a link man under its company", QStringLiteral("{C2}"), QStringLiteral("{C1}"), kRoot, {true, true, false, true}},
        {"a colleague", QStringLiteral("{C3}"), QString(), QStringLiteral("@0205"), {true, true, false, false}},
        {"a shared contact", QStringLiteral("{C4}"), QString(), QStringLiteral("@0202"), {true, true, true, true}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(rules::ButtonsForSelection(row.key, row.parent, row.shown), row.expected) << row.name;
}

// Both rules are checked over the same keys because they are expected to agree: the root and the
// groups below it show the contact pages and start drags, the fixed nodes, the search result and a
// foreign root do neither.
TEST(ContactMgmtRules, PagesAndDragsBelongToTheOwnNodeAndGroups)
{
    // The explicit QString keeps both list elements of one type, which the braced list in a
    // range-based for needs even where "+" gives a string builder expression.
    for (const QString &key : {kRoot, QString(kRoot + QStringLiteral("00000002"))}) {
        EXPECT_TRUE(rules::ShowsContactPages(key, kRoot)) << key.toStdString();
        EXPECT_TRUE(rules::DragStartsFrom(key, kRoot)) << key.toStdString();
    }
    for (const QString &key : {QString(), QStringLiteral("@02"), QStringLiteral("@020101"), QStringLiteral("@0205"),
                               QStringLiteral("@FF"), QStringLiteral("K00000009")}) {
        EXPECT_FALSE(rules::ShowsContactPages(key, kRoot)) << key.toStdString();
        EXPECT_FALSE(rules::DragStartsFrom(key, kRoot)) << key.toStdString();
    }
}

// A log concerns the list only if its employee is the user and its contact is the focused one,
// both compared exactly. Unreadable rows count as not concerned.
TEST(ContactMgmtRules, OnlyTheUsersLogsWithTheFocusedContactConcernTheList)
{
    const auto log = [](const QString &emp, const QString &contact) {
        return QStringLiteral("<row><col name='_guid_' value='{L1}'/><col name='emp_guid' value='%1'/>"
                              "<col name='contact_guid' value='%2'/></row>")
            .arg(emp, contact);
    };
    struct Row
    {
        const char *name;
        QString row;
        // In the "no contact focused" row both this and the log's contact are empty, hence equal.
        // The expected false shows that an empty focus has to be ruled out before comparing.
        QString focused;
        bool expected;
    } const rows[] = {
        {"mine with the focused contact", log(kMe, QStringLiteral("{C1}")), QStringLiteral("{C1}"), true},
        {"another employee's", log(kOther, QStringLiteral("{C1}")), QStringLiteral("{C1}"), false},
        {"with another contact", log(kMe, QStringLiteral("{C2}")), QStringLiteral("{C1}"), false},
        {"contact compared exactly", log(kMe, QStringLiteral("{c1}")), QStringLiteral("{C1}"), false},
        {"no contact focused", log(kMe, QString()), QString(), false},
        {"a row that does not parse", QStringLiteral("<row"), QStringLiteral("{C1}"), false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(rules::LogConcernsList(row.row, kMe, row.focused), row.expected) << row.name;
}

TEST(ContactMgmtRules, TheLogListNamesEveryAttributeOfItsEightColumns)
{
    pelk::xml::Document doc;
    // Fatal, because after a failed load there are no columns to look at and the later comparison
    // would only report an empty list.
    ASSERT_TRUE(doc.loadXml(rules::LogColumnDefinition())) << doc.parseError().toStdString();
    const QList<pelk::xml::Node> cols = doc.selectNodes(QStringLiteral("/def/col"));
    QStringList fields;
    for (const pelk::xml::Node &col : cols) {
        QStringList names;
        for (const pelk::xml::Node &attribute : col.attributes())
            names.append(attribute.nodeName());
        // The comparison covers names and their order, for each column. An attribute left out of a
        // single column is therefore noticed, even though the values of most attributes are not
        // checked here.
        EXPECT_EQ(names, (QStringList{QStringLiteral("field"), QStringLiteral("caption"), QStringLiteral("capalign"),
                                      QStringLiteral("align"), QStringLiteral("width"), QStringLiteral("visible"),
                                      QStringLiteral("selectable"), QStringLiteral("removable"),
                                      QStringLiteral("resizable"), QStringLiteral("editable"),
                                      QStringLiteral("sortable")}));
        // Packs field, caption, width and the two flags for visible and editable into one string.
        // "contact_method=联络方式/90/11" reads as 90 wide, visible and editable, and a "00" at the
        // end marks a hidden key column.
        fields.append(col.attribute(QStringLiteral("field")) + u'=' + col.attribute(QStringLiteral("caption")) + u'/' +
                      col.attribute(QStringLiteral("width")) + u'/' + col.attribute(QStringLiteral("visible")) +
                      col.attribute(QStringLiteral("editable")));
    }
    EXPECT_EQ(fields, (QStringList{QStringLiteral("_guid_=/4/00"), QStringLiteral("contact_guid=/4/00"),
                                   QStringLiteral("emp_guid=/4/00"), QStringLiteral("icon_contact_method= /18/10"),
                                   QStringLiteral("contact_date=日\u3000期/100/10"),
                                   QStringLiteral("contact_method=联络方式/90/11"),
                                   QStringLiteral("contact_subject=主\u3000题/220/10"),
                                   QStringLiteral("remark=备\u3000注/150/10")}));
}

// Covers three small rules: ids are matched without regard to case, a caption gets its number and
// a mnemonic, and the bounds from the lookup list are brought into a usable range.
TEST(ContactMgmtRules, ReminderIdsCaptionsAndDayRanges)
{
    EXPECT_EQ(rules::KindOfRemID(QStringLiteral("birthday")), rules::RemindKind::Birthday);
    EXPECT_EQ(rules::KindOfRemID(QStringLiteral("Holiday")), rules::RemindKind::Holiday);
    EXPECT_EQ(rules::KindOfRemID(QStringLiteral("NOLINK")), rules::RemindKind::NoLink);
    EXPECT_EQ(rules::KindOfRemID(QString()), rules::RemindKind::None);
    // The number is used as passed, not raised by one. The "&" before it makes the digit the Alt
    // shortcut of the check box in Qt.
    EXPECT_EQ(rules::RemindCaption(4, QStringLiteral("周年")), QStringLiteral("&4. 周年"));
    struct Row
    {
        const char *name;
        qint32 min;
        qint32 max;
        // The lower bound is raised to 0, the upper one is limited to 999 and may not fall below
        // the lower. So 7 and 3 give 7 to 7, a range with one value, rather than an inverted one.
        std::pair<qint32, qint32> expected;
    } const rows[] = {
        {"as listed", 1, 30, {1, 30}},
        {"a negative lower bound holds 0", -5, 10, {0, 10}},
        {"an upper bound below the lower", 7, 3, {7, 7}},
        {"three digits at most", 0, 5000, {0, 999}},
    };
    for (const Row &row : rows) {
        rules::RemindType type;
        type.nMinDays = row.min;
        type.nMaxDays = row.max;
        EXPECT_EQ(rules::RemindDayRange(type), row.expected) << row.name;
    }
}

// Saving and parsing are checked as a pair. What is lost on the way is intended: the counts of
// unticked kinds come back as 0, and a setting with nothing ticked becomes an empty string that
// parses to the default configuration.
TEST(ContactMgmtRules, AReminderConfigurationSavesAndParsesBack)
{
    const auto cfg = [](bool b, qint32 nb, bool h, qint32 nh, bool n, qint32 nn) {
        rules::RemindCfg c;
        c.Set(rules::RemindKind::Birthday, b, nb);
        c.Set(rules::RemindKind::Holiday, h, nh);
        c.Set(rules::RemindKind::NoLink, n, nn);
        return c;
    };
    struct Row
    {
        const char *name;
        rules::RemindCfg cfg;
        // Null and empty differ here. QStringLiteral("") is empty but not null, so it is compared
        // and demands that nothing is stored, while {} is null and skips the comparison.
        QString xml;           // what is saved; null: not compared
        rules::RemindCfg back; // what parses back
    } const rows[] = {
        {"nothing ticked: nothing stored", cfg(false, 3, false, 4, false, 5), QStringLiteral(""), {}},
        {"one kind ticked, the others' counts 0", cfg(true, 3, false, 4, false, 90),
         QStringLiteral("<row><col name=\"emp_guid\" value=\"{E}\"/><col name=\"contact_guid\" value=\"{C}\"/>"
                        "<col name=\"birthday_flag\" value=\"1\"/><col name=\"holiday_flag\" value=\"0\"/>"
                        "<col name=\"nocontact_flag\" value=\"0\"/><col name=\"birthday_delta\" value=\"3\"/>"
                        "<col name=\"holiday_delta\" value=\"0\"/><col name=\"nocontact_delta\" value=\"0\"/></row>"),
         cfg(true, 3, false, 0, false, 0)},
        {"all three", cfg(true, 1, true, 2, true, 365), {}, cfg(true, 1, true, 2, true, 365)},
    };
    for (const Row &row : rows) {
        const QString xml = rules::SaveRemindCfg(row.cfg, QStringLiteral("{E}"), QStringLiteral("{C}"));
        if (!row.xml.isNull()) {
            EXPECT_EQ(xml, row.xml) << row.name;
        }
        EXPECT_EQ(rules::ParseRemindCfg(xml), row.back) << row.name;
    }
    // Read forms: a flag is on when it is a number other than 0; missing or no number is 0.
    const rules::RemindCfg read = rules::ParseRemindCfg(QStringLiteral(
        "<row><col name='birthday_flag' value='1'/><col name='birthday_delta' value='-2'/>"
        "<col name='holiday_flag' value='yes'/><col name='holiday_delta' value='8'/><col name='nocontact_flag' "
        "value='2'/></row>"));
    // Parsing doesn't correct values: the -2 survives, and the 8 of the holiday stays although its
    // flag "yes" counts as off. A flag of 2 is on, and its absent count reads as 0.
    EXPECT_EQ(read, cfg(true, -2, false, 8, true, 0));
    EXPECT_EQ(rules::ParseRemindCfg(QStringLiteral("<row")), rules::RemindCfg{});
    // With empty GUIDs neither "emp_guid" nor "contact_guid" is written, so the text "_guid"
    // doesn't occur in the result at all.
    EXPECT_EQ(rules::SaveRemindCfg(cfg(true, 1, false, 0, false, 0), {}, {}).count(QStringLiteral("_guid")), 0);
}
