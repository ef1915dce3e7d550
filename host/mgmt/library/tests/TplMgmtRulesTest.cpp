// SPDX-License-Identifier: GPL-3.0-or-later
// The template management window's rules without widgets: group tags, the group menu for each kind
// of node, the list buttons for each kind of template and the delete question.
#include "TplMgmtRules.h"

#include <gtest/gtest.h>

namespace {

namespace rules = phost::TplMgmtRules;

// Checks which menu entries and buttons the rules allow, by turning each returned state into a
// string of ones and zeros and comparing it with a table. The tests hand the rules plain values
// only: tags from GroupTag, node keys, and list rows written as XML by RowXml. The employee GUID
// here stands for the logged-on user, against whom the owner in a row is compared. Its letters
// make a lower-case copy differ from it, which the button table uses.
const QString kEmp = QStringLiteral("{E1000000-0000-0000-0000-0000000000AB}");

// Fills all four columns in one arg call, which replaces the places in a single pass, so a value
// holding "%2" would not be replaced again. The values are not escaped: pass none with an
// apostrophe or markup.
QString RowXml(const QString &sEmp, const char *sSystem, const QString &sID = {}, const QString &sName = {})
{
    return QStringLiteral("<row><col name='emp_guid' value='%1'/><col name='system_flag' value='%2'/>"
                          "<col name='tpl_id' value='%3'/><col name='tpl_name' value='%4'/></row>")
        .arg(sEmp, QLatin1String(sSystem), sID, sName);
}

TEST(TplMgmtRules, GroupTagsReadBackTheirGuidAndSystemFlag)
{
    // Without a carriage return not even the GUID is read. A flag that is no number counts as 0,
    // and a number other than 0, such as 7, counts as system.
    struct Row
    {
        const char *name;
        QString tag;
        QString guid;
        bool system;
    } const rows[] = {
        {"system group", rules::GroupTag(QStringLiteral("{G}"), true), QStringLiteral("{G}"), true},
        {"ordinary group", rules::GroupTag(QStringLiteral("{G}"), false), QStringLiteral("{G}"), false},
        {"no carriage return", QStringLiteral("{G}"), QString(), false},
        {"empty", QString(), QString(), false},
        {"not a number", QStringLiteral("{G}\rja"), QStringLiteral("{G}"), false},
        {"other number", QStringLiteral("{G}\r7"), QStringLiteral("{G}"), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rules::TagGroupGUID(row.tag), row.guid);
        EXPECT_EQ(rules::TagSystemFlag(row.tag), row.system);
    }
}

TEST(TplMgmtRules, TheGroupMenuFollowsTheKindOfNode)
{
    // The private root's key as the tree would hold it. Passed as the root key, it lets the rules
    // tell the user's own root from a group below it, which has the longer key
    // "KE1000001A0000001".
    const QString myRoot = QStringLiteral("KE1000001");
    const QString group = rules::GroupTag(QStringLiteral("{G}"), false);
    const QString system = rules::GroupTag(QStringLiteral("{G}"), true);
    // The file flag matters for the search result: with its file it can be loaded ("1000"),
    // without it nothing is allowed ("0000"). The user's own root may be renamed but not deleted
    // ("1101"), whether or not it has a group.
    struct Row
    {
        const char *name;
        bool node;
        QString key;
        QString tag;
        bool ready;
        QString states; // load, new, delete, rename
    } const rows[] = {
        {"no node", false, {}, {}, true, "0000"},
        {"my root", true, myRoot, group, false, "1101"},
        {"my root without group", true, rules::kMyTemplates, {}, false, "1101"},
        {"system root of a system group", true, QStringLiteral("K00000001"), system, false, "1100"},
        {"system root without group", true, rules::kSystem, {}, false, "1111"},
        {"ordinary group", true, QStringLiteral("KE1000001A0000001"), group, false, "1111"},
        {"shared root", true, rules::kShared, {}, true, "1000"},
        {"search result with its file", true, rules::kFindResult, {}, true, "1000"},
        {"search result without its file", true, rules::kFindResult, {}, false, "0000"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Without a private tree the root keeps its own key.
        const QString rootKey = row.key == rules::kMyTemplates ? rules::kMyTemplates : myRoot;
        // The digits below are put together as load, new, delete, rename; keep that order in step
        // with the table.
        const rules::MenuState s = rules::MenuForNode(row.node, row.key, row.tag, rootKey, row.ready);
        const QString states = QString(s.bLoad ? u'1' : u'0') + (s.bNewGroup ? u'1' : u'0') + (s.bDelGroup ? u'1' : u'0') +
                               (s.bRenGroup ? u'1' : u'0');
        EXPECT_EQ(states, row.states);
    }
}

TEST(TplMgmtRules, TheButtonsFollowTheShownGroupAndTheFocusedTemplate)
{
    // Each digit has its own condition. New and import need a shown group, view needs a focused
    // row, edit needs the owner or the system flag, delete and export need the owner. So another's
    // system template gives "1110" with a group shown, and an empty owner never counts as the
    // user.
    struct Row
    {
        const char *name;
        QString shownGroup;
        bool focused;
        QString row;
        QString states; // new/import, edit, view, delete/export
    } const rows[] = {
        {"no group, no row", {}, false, {}, "0000"},
        {"group, no row", QStringLiteral("{G}"), false, {}, "1000"},
        {"own template", QStringLiteral("{G}"), true, RowXml(kEmp, "0"), "1111"},
        {"own template, other letter case", QStringLiteral("{G}"), true, RowXml(kEmp.toLower(), "0"), "1111"},
        {"another's system template", QStringLiteral("{G}"), true, RowXml(QStringLiteral("{X}"), "1"), "1110"},
        {"another's template", {}, true, RowXml(QStringLiteral("{X}"), "0"), "0010"},
        {"no owner", {}, true, RowXml(QString(), "0"), "0010"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const rules::ButtonState s = rules::ButtonsForRow(r.shownGroup, r.focused, r.row, kEmp);
        const QString states = QString(s.bNewImport ? u'1' : u'0') + (s.bEdit ? u'1' : u'0') + (s.bView ? u'1' : u'0') +
                               (s.bDeleteExport ? u'1' : u'0');
        EXPECT_EQ(states, r.states);
    }
}

TEST(TplMgmtRules, TheDeleteQuestionEndsWithNumberAndNameStrippedOfSpaces)
{
    // The two trailing spaces of the name go, while the wide space after the bracket stays. With
    // no number the brackets remain, empty.
    EXPECT_EQ(rules::DeleteTemplateQuestion(RowXml(kEmp, "0", QStringLiteral("A1"), QStringLiteral("合同  "))),
              QStringLiteral("你确定要删除下面这个模板吗？\n\n[A1]　合同"));
    EXPECT_EQ(rules::DeleteTemplateQuestion(RowXml(kEmp, "0", QString(), QStringLiteral("合同"))),
              QStringLiteral("你确定要删除下面这个模板吗？\n\n[]　合同"));
}

} // namespace
