// SPDX-License-Identifier: GPL-3.0-or-later
// The contacts tab's rules: the key contacts of the brief list, the button and edit-menu states by
// focus, read-only mode and view right, and every command with its options.
#include "CaseContactRules.h"
#include "CaseItemTabPage.h"
#include "CaseTabsRulesTestSupport.h"

#include "PucListEnums.h"

#include <gtest/gtest.h>

namespace {

const QString kCase = QStringLiteral("{CA5E0000-0000-0000-0000-000000000001}");
const QString kFirm = QStringLiteral("{C0000000-0000-0000-0000-0000000000F1}");

// Collects the _guid_ of each row in row order, so a comparison with an expected list checks the
// order as well as which rows are there.
QStringList keys(const QString &sDataXml)
{
    QStringList found;
    for (const auto &row : CaseItemXml::Rows(sDataXml))
        found << row.value(QStringLiteral("_guid_"));
    return found;
}

} // namespace

TEST(CaseContactsRules, TheBriefListKeepsTopLevelKeyContacts)
{
    // Only P0 shows that the capital spelling of the flag is read: L2 would be dropped for its
    // parent anyway, and a row whose flag is not found stays in, as P9 does.
    const QString data = DataXml({
        {QStringLiteral("_guid_=") + kFirm, QStringLiteral("_pguid_="), QStringLiteral("key_contact_flag=1")},
        {QStringLiteral("_guid_=L1"), QStringLiteral("_pguid_=") + kFirm, QStringLiteral("key_contact_flag=1")},
        {QStringLiteral("_guid_=L2"), QStringLiteral("_pguid_=") + kFirm, QStringLiteral("KEY_CONTACT_FLAG=1")},
        {QStringLiteral("_guid_=P0"), QStringLiteral("_pguid_="), QStringLiteral("KEY_CONTACT_FLAG=0")},
        // A row without the flag is no "0".
        {QStringLiteral("_guid_=P9"), QStringLiteral("_pguid_=")},
    });
    EXPECT_EQ(keys(data).size(), 5);
    // Of five rows two remain: L1 and L2 fall out because they name kFirm as their parent,
    // although their flag is 1, and P0 falls out because its flag is 0.
    EXPECT_EQ(keys(CaseContactRules::BriefContactsXml(data)), (QStringList{kFirm, QStringLiteral("P9")}));
    EXPECT_EQ(keys(CaseContactRules::BriefContactsXml(QString())), QStringList());
    // Empty text counts as a list without rows, while text that is not well-formed XML throws
    // instead of passing for an empty list.
    EXPECT_THROW(CaseContactRules::BriefContactsXml(QStringLiteral("<data>")), std::exception);

    // The rows read once keep the same rows, with every field.
    PucDataRows rows;
    ASSERT_TRUE(PucDataReader({}).ReadAll(data, rows));
    const PucDataRows brief = CaseContactRules::BriefContacts(rows);
    // The phone column is appended after the source's own fields, so an index found in rows.fields
    // also fits the rows of the brief list. The loop below relies on that when it reads the _guid_
    // of each brief row with an index taken from the source.
    EXPECT_EQ(brief.fields, rows.fields + QStringList{CaseContactRules::kBriefPhones});
    QStringList briefKeys;
    const qsizetype guid = rows.fields.indexOf(QStringLiteral("_guid_"));
    ASSERT_GE(guid, 0);
    for (const QList<QString> &row : brief.rows)
        briefKeys << row.at(guid);
    EXPECT_EQ(briefKeys, (QStringList{kFirm, QStringLiteral("P9")}));
    // Rows without any fields must pass too: no _guid_, parent or flag column can be looked up
    // there.
    EXPECT_TRUE(CaseContactRules::BriefContacts(PucDataRows{}).rows.empty());
}

// The brief list's one phone: the office and home numbers as stored, each once, from either form of
// the data.
TEST(CaseContactsRules, TheBriefListsPhoneIsTheStoredOfficeAndHomeNumbers)
{
    struct Row
    {
        const char *name;
        QString office;
        QString home;
        QString phone;
    };
    // The office number comes first and a full-width comma joins the two. Blanks around a number
    // do not reach the result: " 010-1 " is shown as 010-1. Equal numbers are shown once, without
    // a comma.
    const Row rows[] = {
        {"office only", QStringLiteral("0755-26660002"), {}, QStringLiteral("0755-26660002")},
        {"home only", {}, QStringLiteral("010-1"), QStringLiteral("010-1")},
        {"both", QStringLiteral("0755-26660002"), QStringLiteral(" 010-1 "), QStringLiteral("0755-26660002，010-1")},
        {"the same twice", QStringLiteral("010-1"), QStringLiteral("010-1"), QStringLiteral("010-1")},
        {"none", {}, {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The row has neither a parent nor a flag field, yet it stays in the brief list. The
        // mobile number is given so that the checks can show it keeps its own field and does not
        // slip into the joined phone.
        const QString data = DataXml({{QStringLiteral("_guid_=") + kFirm, QStringLiteral("tel_m=13900000001"),
                                       QStringLiteral("tel_o=") + row.office, QStringLiteral("tel_h=") + row.home}});
        const auto shown = CaseItemXml::Rows(CaseContactRules::BriefContactsXml(data));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front().value(CaseContactRules::kBriefPhones), row.phone);
        EXPECT_EQ(shown.front().value(QStringLiteral("tel_m")), QStringLiteral("13900000001"));
        PucDataRows read;
        ASSERT_TRUE(PucDataReader({}).ReadAll(data, read));
        const PucDataRows brief = CaseContactRules::BriefContacts(read);
        ASSERT_EQ(brief.rows.size(), 1u);
        EXPECT_EQ(brief.rows.front().at(brief.fields.indexOf(CaseContactRules::kBriefPhones)), row.phone);
    }
}

TEST(CaseContactsRules, ButtonsAndEditMenuFollowFocusModeAndRight)
{
    struct Row
    {
        const char *name;
        bool readOnly;
        bool viewRight;
        CaseContactRules::Focus focus;
        bool add, edit, del, print, prop, info;
    };
    // A focus is the contact's key followed by its parent's key: a contact of the case has an
    // empty parent, a link man names its firm, and without a focus both are empty.
    const CaseContactRules::Focus none{};
    const CaseContactRules::Focus top{kFirm, {}};
    const CaseContactRules::Focus child{QStringLiteral("L1"), kFirm};
    // Read-only mode takes away add, edit and delete but leaves print; a missing view right takes
    // print away too. A link man can be edited but not deleted, and of the edit menu it gets info
    // without prop.
    const Row rows[] = {
        {"no focus", false, true, none, true, false, false, true, false, false},
        {"a contact of the case", false, true, top, true, true, true, true, true, true},
        {"a link man", false, true, child, true, true, false, true, false, true},
        {"read-only", true, true, top, false, false, false, true, false, false},
        {"no view right", false, false, top, false, false, false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto buttons = CaseContactRules::ButtonStates(row.readOnly, row.viewRight, row.focus);
        EXPECT_EQ(buttons.add, row.add);
        EXPECT_EQ(buttons.edit, row.edit);
        EXPECT_EQ(buttons.del, row.del);
        EXPECT_EQ(buttons.print, row.print);
        // The menu builds on the edit button's state just worked out, so the same focus that opens
        // both entries opens neither in read-only mode.
        const auto menu = CaseContactRules::EditMenuStates(buttons.edit, row.focus);
        EXPECT_EQ(menu.prop, row.prop);
        EXPECT_EQ(menu.info, row.info);
    }
}

TEST(CaseContactsRules, EveryCommandWithItsOptions)
{
    // The context commands take the name, the e-mail address and the mobile number from this row,
    // while the contact's key is passed separately.
    const QString row = RowXml({QStringLiteral("_guid_=") + kFirm, QStringLiteral("display_name=华信公司"),
                                QStringLiteral("email=hx@example.cn"), QStringLiteral("tel_m=13800000000")});
    struct Row
    {
        const char *name;
        std::optional<CaseGeneralRules::Command> command;
        QStringList expected;
    };
    const QString guid = QStringLiteral("case_guid=") + kCase;
    // The two edit entries differ in what they change: prop names the case and the contact, info
    // sends con.edit with the contact alone. An entry that is not known, by key or by number,
    // yields no command.
    const Row rows[] = {
        {"add", CaseContactRules::AddCommand(kCase), {"case.newcontact", guid, "case_input=0"}},
        {"PROP", CaseContactRules::EditCommand(QStringLiteral("prop"), kCase, kFirm),
         {"case.editcontact", guid, "contact_guid=" + kFirm}},
        {"INFO", CaseContactRules::EditCommand(QStringLiteral("INFO"), kCase, kFirm), {"con.edit", "guid=" + kFirm}},
        {"other entry", CaseContactRules::EditCommand(QStringLiteral("X"), kCase, kFirm), {}},
        {"delete", CaseContactRules::DeleteCommand(kCase, kFirm), {"case.delcontact", guid, "contact_guid=" + kFirm}},
        {"print", CaseContactRules::PrintCommand(kCase),
         {"rpt.runmodal", guid, "query_param=0", "rpt_id=PelkRptService.CaseContact"}},
        {"e-mail", CaseContactRules::ContextCommand(PCMI_SENDEMAIL, kFirm, row),
         {"email.compose", "name=华信公司", "email=hx@example.cn", "contact_guid=" + kFirm}},
        {"text message", CaseContactRules::ContextCommand(PCMI_SENDSMS, kFirm, row),
         {"pm.sendsms", "recipient=华信公司", "mobileno=13800000000"}},
        {"view", CaseContactRules::ContextCommand(PCMI_VIEW, kFirm, row), {"con.view", "guid=" + kFirm}},
        {"other entry number", CaseContactRules::ContextCommand(4, kFirm, row), {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CommandText(r.command), r.expected);
    }
    // The entry's key is matched without regard to case, here as "Prop" and above as "prop". INFO
    // names no right of its own, which shows as an empty key.
    EXPECT_EQ(CaseContactRules::EditRightKey(QStringLiteral("Prop")), QStringLiteral("case.con.edit"));
    EXPECT_EQ(CaseContactRules::EditRightKey(QStringLiteral("INFO")), QString());
}
