// SPDX-License-Identifier: GPL-3.0-or-later
// The open dialog's rules: the enable table by rights, file type and approval state, the information
// text, and the command of each menu entry.
#include "CaseDocOpenRules.h"

#include "PcuGeneralItems.h"

#include "XmlDocument.h"

#include <gtest/gtest.h>

namespace {

using CaseDocOpenRules::DocState;
using CaseDocOpenRules::Enabled;

// "x" for each enabled entry, "-" for each other, in the order open, action, EDIT, VIEW, RUN,
// APPRLOG, APPR, OPENCASE.
QString states(const Enabled &e)
{
    QString text;
    // The list order fixes what each position of the string means: "xx-xx--x" reads as open,
    // action, VIEW, RUN and OPENCASE on, with EDIT, APPRLOG and APPR off.
    for (const bool on : {e.open, e.action, e.edit, e.view, e.run, e.apprLog, e.appr, e.openCase})
        text += on ? u'x' : u'-';
    return text;
}

// The options of a command XML as "name=value", in order, after its name.
QStringList commandOf(const QString &xml)
{
    pelk::xml::Document doc;
    // XML that does not load gives an empty list. Each expected list below holds at least a
    // command name, so malformed output fails the comparison.
    if (!doc.loadXml(xml))
        return {};
    QStringList text{doc.selectSingleNode(QStringLiteral("/cmd")).attribute(QStringLiteral("name"))};
    for (const pelk::xml::Node &option : doc.selectNodes(QStringLiteral("/cmd/option")))
        text << option.attribute(QStringLiteral("name")) + u'=' + option.attribute(QStringLiteral("value"));
    return text;
}

} // namespace

TEST(CaseDocOpenRules, EnableTableByRightsFileTypeAndApproval)
{
    struct Row
    {
        const char *name;
        // Filled by position: document present, readable, writable, editable, record format,
        // approval value, case GUID. The first five are flags, so two swapped values still
        // compile.
        DocState state;
        const char *expected;
    };
    const QString caseGuid = QStringLiteral("{C}");
    // EDIT needs both the write right and an editable type. Record format turns RUN off, approval
    // 1 to 3 turns APPRLOG on, 1 alone turns APPR on, and an empty case GUID turns OPENCASE off. A
    // missing read right overrides all of this: with approval 1 and a case GUID set, the result is
    // still eight dashes.
    const Row rows[] = {
        {"no document", {}, "--------"},
        {"read only", {true, true, false, true, false, 0, caseGuid}, "xx-xx--x"},
        {"read and write, editable", {true, true, true, true, false, 0, caseGuid}, "xxxxx--x"},
        {"write, not editable", {true, true, true, false, false, 0, caseGuid}, "xx-xx--x"},
        {"record format: no outside program", {true, true, true, true, true, 0, caseGuid}, "xxxx---x"},
        {"not readable", {true, false, true, true, false, 0, caseGuid}, "--------"},
        {"not readable, waiting for approval", {true, false, false, false, false, 1, caseGuid}, "--------"},
        {"waiting for approval", {true, true, false, false, false, 1, caseGuid}, "xx-xxxxx"},
        {"approved: the log only", {true, true, false, false, false, 2, caseGuid}, "xx-xxx-x"},
        {"not approved: the log only", {true, true, false, false, false, 3, caseGuid}, "xx-xxx-x"},
        {"no case", {true, true, false, false, false, 0, {}}, "xx-xx---"},
    };
    for (const Row &row : rows) {
        // The loop goes on after a failed EXPECT_EQ, so this trace tells which row failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(states(CaseDocOpenRules::EnableTable(row.state)), QLatin1String(row.expected));
    }
}

TEST(CaseDocOpenRules, StateOfTheInformationRow)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), QStringLiteral("{D}"));
    row.Add(QStringLiteral("case_guid"), QStringLiteral("{C}"));
    row.Add(QStringLiteral("access_read_flag"), QStringLiteral("1"));
    row.Add(QStringLiteral("access_write_flag"), QStringLiteral("0"));
    // Text that is not a number is expected to come out as 0, the value with which the table above
    // leaves both approval entries off.
    row.Add(QStringLiteral("approval_flag"), QStringLiteral("x"));
    const DocState state = CaseDocOpenRules::StateOf(&row, true, false);
    EXPECT_TRUE(state.hasDoc);
    EXPECT_TRUE(state.read);
    EXPECT_FALSE(state.write);
    EXPECT_EQ(state.approval, 0);
    EXPECT_EQ(state.caseGuid, QStringLiteral("{C}"));
    EXPECT_TRUE(state.editable);
    // A null row counts as no document even when both flags are true.
    EXPECT_FALSE(CaseDocOpenRules::StateOf(nullptr, true, true).hasDoc);
}

TEST(CaseDocOpenRules, InformationText)
{
    struct Row
    {
        const char *name;
        QString approval;
        QString created;
        QString state;
        QString createdShown;
    };
    // A time that parses loses its seconds, so 09:05:00 shows as 09:05, while text that is no date
    // passes through unchanged. Approval 0 adds no state line.
    const Row rows[] = {
        {"waiting", QStringLiteral("1"), QStringLiteral("2026-03-02 09:05:00"), QStringLiteral("当前状态：　[等待审批]\r\n"),
         QStringLiteral("2026-03-02 09:05")},
        {"approved", QStringLiteral("2"), QStringLiteral("2026-03-02 09:05:00"), QStringLiteral("当前状态：　[审批通过]\r\n"),
         QStringLiteral("2026-03-02 09:05")},
        {"not approved", QStringLiteral("3"), QStringLiteral("2026-03-02 09:05:00"),
         QStringLiteral("当前状态：　[审批未通过]\r\n"), QStringLiteral("2026-03-02 09:05")},
        {"none, time not a date", QStringLiteral("0"), QStringLiteral("昨天"), QString(), QStringLiteral("昨天")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        PcuGeneralItems row;
        row.Add(QStringLiteral("doc_title"), QStringLiteral("起诉状"));
        row.Add(QStringLiteral("case_id"), QStringLiteral("2026-0001"));
        row.Add(QStringLiteral("create_emp_name"), QStringLiteral("张律师"));
        row.Add(QStringLiteral("create_time"), r.created);
        row.Add(QStringLiteral("update_emp_name"), QStringLiteral("李助理"));
        row.Add(QStringLiteral("update_time"), QStringLiteral("2026-03-03 10:00:00"));
        row.Add(QStringLiteral("approval_flag"), r.approval);
        // The blank line before the state is expected in every row, so with approval 0 the text
        // ends in two line breaks.
        EXPECT_EQ(CaseDocOpenRules::InfoText(row),
                  QStringLiteral("文档标题：　起诉状\r\n所属卷宗：　2026-0001\r\n文档作者：　张律师（创建于：") + r.createdShown +
                      QStringLiteral("）\r\n最后修改：　李助理（修改于：2026-03-03 10:00）\r\n\r\n") + r.state);
    }
}

TEST(CaseDocOpenRules, ForwardedCommandOfEachEntry)
{
    struct Row
    {
        const char *key;
        QStringList expected;
    };
    // VIEW, EDIT and OPENCASE share the option name guid, but OPENCASE carries the case's value
    // and the others the document's; the distinct {D} and {C} expose a swap.
    const Row rows[] = {
        {"VIEW", {"case.viewdocfile", "guid={D}"}},
        {"EDIT", {"case.editdocfile", "guid={D}"}},
        {"OPENCASE", {"case.openbyguid", "guid={C}"}},
        {"APPR", {"case.docapprove", "case_guid={C}", "doc_guid={D}"}},
        {"APPRLOG", {"case.docapprove", "case_guid={C}", "doc_guid={D}", "case_input=0", "doc_input=0", "viewonly=1"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(commandOf(CaseDocOpenRules::ForwardCmd(QLatin1String(row.key), QStringLiteral("{D}"), QStringLiteral("{C}"))),
                  row.expected);
    }
    // Compared directly, because commandOf gives an empty list for unloadable XML too and could
    // not tell that from no command.
    EXPECT_EQ(CaseDocOpenRules::ForwardCmd(QStringLiteral("RUN"), QStringLiteral("{D}"), QStringLiteral("{C}")), QString());
    EXPECT_EQ(commandOf(CaseDocOpenRules::DownloadCommand(QStringLiteral("{D}"))),
              (QStringList{"case.docdownload", "guid={D}", "tempfile=1"}));
    // The space in the path must arrive unchanged, with no quoting added.
    EXPECT_EQ(commandOf(CaseDocOpenRules::RunCommand(QStringLiteral("/tmp/a b.docx"))),
              (QStringList{"tools.externexc", "filename=/tmp/a b.docx"}));
}
