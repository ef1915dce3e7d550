// SPDX-License-Identifier: GPL-3.0-or-later
// The hour-charge statistics dialog's rules without widgets: titles, panels, the OK checks in their
// order, the list's file name, options and history, and the data row.
#include "CaseHourChargeStatRules.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "Case2RowXml.h"

#include <gtest/gtest.h>

using namespace CaseHourChargeStatRules;

namespace {

// The program's zero date, written to XML as 1899-12-30. It stands for "never counted" or "not
// given" and is a different value from an invalid QDate(), so the titles table tries both.
const QDate kZero = pelk::conv::zeroDate();
// Fixed and passed in as today's date, so that the expected texts do not depend on the day the
// test runs.
const QDate kToday(2026, 3, 11);

using case2test::colOf;

} // namespace

TEST(CaseHourChargeStatRules, TitlesJoinTheDaysOrShowTheLastAlone)
{
    struct Row
    {
        const char *name;
        QDate from;
        QDate to;
        // The part both titles share: the fee title starts with it, the document title holds it in
        // full-width brackets.
        QString date;
    };
    const Row rows[] = {
        {"a zero from date shows the to date alone", kZero, QDate(2026, 3, 10), QStringLiteral("2026-03-10")},
        {"an invalid from date is zero too", QDate(), QDate(2026, 3, 10), QStringLiteral("2026-03-10")},
        {"a zero to date is today", QDate(2026, 3, 1), kZero, QStringLiteral("2026-03-01～2026-03-11")},
        {"reversed dates show the to date alone", QDate(2026, 3, 10), QDate(2026, 3, 9), QStringLiteral("2026-03-09")},
        {"equal dates are joined", QDate(2026, 3, 10), QDate(2026, 3, 10), QStringLiteral("2026-03-10～2026-03-10")},
        // The one form every date of the program is shown in.
        {"months and days with their leading zeros", QDate(2025, 12, 31), QDate(2026, 1, 2), QStringLiteral("2025-12-31～2026-01-02")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Today counts only where the to date is zero: 2026-03-01 with a zero to date ends at
        // kToday and gives 2026-03-01～2026-03-11.
        const Titles titles = MakeTitles(r.from, r.to, kToday);
        EXPECT_EQ(titles.fee, r.date + QStringLiteral(" 按小时法律服务收费"));
        EXPECT_EQ(titles.doc, QStringLiteral("小时收费明细（") + r.date + QStringLiteral("）"));
    }
}

// The run's titles: each that the rule made from the row's period names the period stored instead;
// each typed one, and one made from another period, stays.
TEST(CaseHourChargeStatRules, StoredTitlesNameTheStoredPeriodUnlessTyped)
{
    // The period the row was sent with, 10 to 20 March. The stored one starts a day earlier, so a
    // title made by the rule has to change from 2026-03-10～2026-03-20 to 2026-03-09～2026-03-20.
    const QDate rowFrom(2026, 3, 10);
    const QDate rowTo(2026, 3, 20);
    const QDate from(2026, 3, 9);
    const Titles made = MakeTitles(rowFrom, rowTo, kToday);
    const Titles stored = MakeTitles(from, rowTo, kToday);
    // Ends on 19 March, so its text is not what the row's period makes. It looks like a made title
    // but has to be kept as if it were typed.
    const Titles other = MakeTitles(rowFrom, QDate(2026, 3, 19), kToday);
    struct Row
    {
        const char *name;
        // Varies by row because the rule makes the row's title again to compare it: with a zero
        // from date that title is 2026-03-20 alone, and only a match on that is replaced.
        QDate rowFrom;
        Titles sent;
        Titles expected;
    };
    const Row rows[] = {
        {"both made from the row's period", rowFrom, made, stored},
        {"never counted: the row's from is zero", kZero, MakeTitles(kZero, rowTo, kToday), stored},
        {"the fee typed, the list's made", rowFrom, {QStringLiteral("三月份律师费"), made.doc},
         {QStringLiteral("三月份律师费"), stored.doc}},
        {"the list's typed, the fee made", rowFrom, {made.fee, QStringLiteral("明细")}, {stored.fee, QStringLiteral("明细")}},
        {"made from another period", rowFrom, other, other},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // rowTo is passed for both periods: only the from date moves between what was sent and
        // what is stored. Fee and document title are judged apart, so one can stay typed while the
        // other is renamed.
        const Titles titles = StoredTitles(r.sent, r.rowFrom, rowTo, from, rowTo, kToday);
        EXPECT_EQ(titles.fee, r.expected.fee);
        EXPECT_EQ(titles.doc, r.expected.doc);
    }
}

TEST(CaseHourChargeStatRules, PanelsFollowTheCaseAndItsState)
{
    struct Row
    {
        const char *name;
        bool active;
        bool hour;
        // Filled by position, so the ten values of each row follow the member order of Panels.
        // Moving a member there changes what these rows mean without a compile error.
        Panels expected;
    };
    const Row rows[] = {
        {"no case or a refused one", false, false, {false, true, false, false, false, false, false, false, false, false}},
        {"a refused hour-charge case", false, true, {false, false, true, false, false, false, true, false, false, false}},
        {"another kind of case", true, false, {true, true, false, true, false, false, false, true, true, true}},
        {"an hour-charge case", true, true, {true, false, true, false, true, true, true, true, true, true}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const Panels p = PanelsFor(r.active, r.hour);
        const Panels &e = r.expected;
        // The members are tied by name, in the same order on both sides. A new member of Panels
        // has to be added to both ties, or it goes unchecked.
        EXPECT_EQ(std::tie(p.frameEnabled, p.generalVisible, p.hourVisible, p.generalInputs, p.hourInputs, p.feeDocEnabled,
                           p.feeDocTicked, p.saveEnabled, p.saveTicked, p.okEnabled),
                  std::tie(e.frameEnabled, e.generalVisible, e.hourVisible, e.generalInputs, e.hourInputs, e.feeDocEnabled,
                           e.feeDocTicked, e.saveEnabled, e.saveTicked, e.okEnabled));
    }
    // The statistics date needs both conditions: with either one false the picker is off.
    EXPECT_TRUE(StatDateEnabled(true, true));
    EXPECT_FALSE(StatDateEnabled(false, true));
    EXPECT_FALSE(StatDateEnabled(true, false));
    EXPECT_TRUE(TitleEnabled(true, true));
    EXPECT_FALSE(TitleEnabled(true, false));
}

TEST(CaseHourChargeStatRules, ChecksRunInOrderAndNameTheirControl)
{
    // Input that passes every check. Each row below spoils a copy of it; where a row spoils two
    // things, the expected message shows which check runs first, such as the case number before
    // the fee title and the fee title before the document title.
    OkInput good;
    good.caseGuid = QStringLiteral("{C}");
    good.hourCase = true;
    good.fromPicker = QDate(2026, 3, 1);
    good.toPicker = QDate(2026, 3, 10);
    good.statDateEnabled = true;
    good.statDate = QDate(2026, 3, 10);
    // Nine days before statDate, so the date check passes. The rows move statDate around it: 28
    // February is refused, 1 March itself is accepted, and a zero date here lifts the limit.
    good.lastStatDate = QDate(2026, 3, 1);
    good.addFee = true;
    good.feeTitle = QStringLiteral("费用");
    good.addDoc = true;
    good.docTitle = QStringLiteral("明细");
    good.folder = QStringLiteral("/tmp");
    // The rule is told whether the folder exists. The row that turns this off gets the question
    // for the same path, whatever is on the disk.
    good.folderExists = true;
    struct Row
    {
        const char *name;
        std::function<void(OkInput &)> change;
        // Empty when nothing is refused. That alone does not mean the input passed: a missing
        // folder also has no message, but sets the question and a control to focus.
        QString message;
        QString focus;
        // True for one row only: a folder that is named but missing. A blank folder name is
        // refused with a message instead, as there is no path to create.
        bool ask;
    };
    const Row rows[] = {
        {"all well", [](OkInput &) {}, {}, {}, false},
        {"no case comes first", [](OkInput &i) { i.caseGuid = QStringLiteral(" "); i.feeTitle.clear(); },
         QStringLiteral("请指定待统计的卷宗编号。"), QStringLiteral("pciCaseID"), false},
        {"reversed period of another case",
         [](OkInput &i) { i.hourCase = false; i.fromPicker = QDate(2026, 3, 11); i.addFee = false; },
         QStringLiteral("请选择正确的统计起讫日期。"), QStringLiteral("dtpStatToDate"), false},
        {"reversed pickers do not matter for an hour-charge case", [](OkInput &i) { i.fromPicker = QDate(2026, 3, 11); }, {}, {}, false},
        {"a statistics date before the last one", [](OkInput &i) { i.statDate = QDate(2026, 2, 28); },
         QStringLiteral("统计截至日期不能早于上次统计截止日期。"), QStringLiteral("dtpStatDate"), false},
        {"the same day as the last one passes", [](OkInput &i) { i.statDate = QDate(2026, 3, 1); }, {}, {}, false},
        {"never counted: any date", [](OkInput &i) { i.statDate = QDate(2020, 1, 1); i.lastStatDate = kZero; }, {}, {}, false},
        {"a disabled picker is not checked", [](OkInput &i) { i.statDate = QDate(2020, 1, 1); i.statDateEnabled = false; }, {}, {}, false},
        {"an empty fee title", [](OkInput &i) { i.feeTitle = QStringLiteral("  "); i.docTitle.clear(); },
         QStringLiteral("请为自动生成的“客户应交费用”输入项目摘要。"), QStringLiteral("txtFeeTitle"), false},
        {"an empty document title", [](OkInput &i) { i.docTitle = QStringLiteral(" "); },
         QStringLiteral("请为自动添加的“小时收费明细”输入文档标题。"), QStringLiteral("txtDocTitle"), false},
        {"the title names the copy too", [](OkInput &i) { i.addDoc = false; i.saveDoc = true; i.docTitle.clear(); },
         QStringLiteral("请为自动添加的“小时收费明细”输入文档标题。"), QStringLiteral("txtDocTitle"), false},
        {"a title naming a hidden file", [](OkInput &i) { i.docTitle = QStringLiteral(".明细"); },
         QStringLiteral("文档标题不能用作文件名，请重新输入文档标题。"), QStringLiteral("txtDocTitle"), false},
        {"a missing folder is asked about", [](OkInput &i) { i.saveDoc = true; i.folderExists = false; }, {},
         QStringLiteral("txtSaveDocFolder"), true},
        {"an empty one is asked for, not offered to be made", [](OkInput &i) { i.saveDoc = true; i.folder = QStringLiteral(" "); },
         QStringLiteral("请输入存放“小时收费明细”文档的文件夹，或者点击右边的按钮选择一个文件夹。"), QStringLiteral("txtSaveDocFolder"), false},
        {"no list at all for an hour-charge case", [](OkInput &i) { i.addDoc = false; i.saveDoc = false; },
         QStringLiteral("你必须添加“小时收费明细”到卷宗或者选择保存到本地文件夹，否则该明细将不再被产生。"), QStringLiteral("chkAddDoc"), false},
        {"another case needs no list", [](OkInput &i) { i.hourCase = false; i.addFee = false; i.addDoc = false; i.docTitle.clear(); }, {}, {}, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh copy for each row, so that no change reaches the next one.
        OkInput input = good;
        r.change(input);
        const OkCheck check = CheckOk(input);
        EXPECT_EQ(check.message, r.message);
        EXPECT_EQ(check.focus, r.focus);
        EXPECT_EQ(check.askCreateFolder, r.ask);
    }
    // Both texts end with the path after an empty line. They are compared whole, with the spaces
    // before the line break.
    EXPECT_EQ(CreateFolderQuestion(QStringLiteral("/x")),
              QStringLiteral("所输入的存放“小时收费名细”文档的文件夹不存在，需要建立吗？     \n\n/x"));
    EXPECT_EQ(CreateFolderFailed(QStringLiteral("/x")), QStringLiteral("建立文件夹出错，请重新检查你所输入的文件夹。     \n\n/x"));
}

TEST(CaseHourChargeStatRules, TheListsFileIsAPlainName)
{
    struct Row
    {
        const char *name;
        QString title;
        // No value means that the title cannot be a file name at all, which is not the same as an
        // empty name.
        std::optional<QString> file;
    };
    const Row rows[] = {
        {"the title trimmed, its dates as the title shows them", QStringLiteral(" 小时收费明细（2026-03-10～2026-03-31） "),
         QStringLiteral("小时收费明细（2026-03-10～2026-03-31）.pdf")},
        {"every character a name cannot hold", QStringLiteral("a\\b/c:d*e?f\"g<h>i|j"), QStringLiteral("a_b_c_d_e_f_g_h_i_j.pdf")},
        {"a path cannot climb out", QStringLiteral("../../etc/x"), std::nullopt},
        {"no hidden file", QStringLiteral(".pdf"), std::nullopt},
        {"no empty name", QStringLiteral("   "), std::nullopt},
        {"no control characters", QStringLiteral("a\nb"), std::nullopt},
        {"a dot inside is fine", QStringLiteral("v1.2"), QStringLiteral("v1.2.pdf")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Characters a name cannot hold become underscores, one for one, but that does not rescue
        // every title: ../../etc/x is refused, not turned into a name of dots and underscores.
        EXPECT_EQ(PdfFileName(r.title), r.file);
    }
}

TEST(CaseHourChargeStatRules, OptionsHistoryAndTheDataRowAgree)
{
    struct Row
    {
        const char *name;
        // The user's stored options as a row of columns. An empty text gives the defaults: fee and
        // document on, local copy and opening off. A column that is absent keeps its default, as
        // add_doc does in the last three rows.
        QString options;
        bool addFee, addDoc, saveDoc, openDoc;
    };
    const Row rows[] = {
        {"defaults", QString(), true, true, false, false},
        {"the stored name", QStringLiteral("<row><col name='save_doc' value='1'/><col name='open_doc' value='2'/></row>"), true, true, true, true},
        {"the older name", QStringLiteral("<row><col name='save_local' value='1'/><col name='add_fee' value='0'/></row>"), false, true, true, false},
        {"the stored name wins", QStringLiteral("<row><col name='save_local' value='1'/><col name='save_doc' value='0'/></row>"), true, true, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // A flag is on for a value other than 1 too, as open_doc='2' shows. save_local counts only
        // where save_doc is absent: save_local=1 beside save_doc=0 leaves the copy off.
        const Flags f = OptionFlags(r.options);
        EXPECT_EQ(std::tie(f.addFee, f.addDoc, f.saveDoc, f.openDoc), std::tie(r.addFee, r.addDoc, r.saveDoc, r.openDoc));
    }

    Data data;
    data.caseGuid = QStringLiteral("{C}");
    data.caseId = QStringLiteral("2026-1");
    data.empGuid = QStringLiteral("{E}");
    data.statDate = QDate(2026, 3, 11);
    // A zero from date is still written, as 1899-12-30; the column is not left out.
    data.fromDate = kZero;
    data.toDate = QDate(2026, 3, 10);
    // In the order add fee, add document, save, open. Two are on and two off, so the row has to
    // write the off ones as 0 as well.
    data.flags = Flags{false, true, true, false};
    data.feeTitle = QStringLiteral("费用");
    data.docTitle = QStringLiteral("明细");
    data.folder = QStringLiteral("/tmp/明细");
    QString xml;
    ASSERT_TRUE(DataRow(data, xml));
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(xml));
    QStringList names;
    // Items are numbered from 1, so the loop includes Count() itself.
    for (qint32 i = 1; i <= row.Count(); ++i)
        names << row.Item(i)->Name() + u'=' + row.Item(i)->Value();
    // The whole list is compared: a renamed, moved, missing or additional column fails here. Dates
    // are written year first and flags as 0 or 1.
    EXPECT_EQ(names, (QStringList{QStringLiteral("case_guid={C}"), QStringLiteral("case_id=2026-1"), QStringLiteral("emp_guid={E}"),
                                  QStringLiteral("stat_date=2026-03-11"), QStringLiteral("from_date=1899-12-30"),
                                  QStringLiteral("to_date=2026-03-10"), QStringLiteral("add_fee=0"), QStringLiteral("add_doc=1"),
                                  QStringLiteral("save_doc=1"), QStringLiteral("fee_title=费用"), QStringLiteral("doc_title=明细"),
                                  QStringLiteral("open_doc=0"), QStringLiteral("save_folder=/tmp/明细")}));
    // The row read back as history gives the same choices; missing flags are off there.
    QString folder;
    // The folder comes back through the second argument, the flags as the result.
    const Flags back = HistoryFlags(xml, folder);
    EXPECT_EQ(std::tie(back.addFee, back.addDoc, back.saveDoc, back.openDoc), std::tie(data.flags.addFee, data.flags.addDoc,
                                                                                       data.flags.saveDoc, data.flags.openDoc));
    EXPECT_EQ(folder, data.folder);
    // Unlike the options, where missing columns leave fee and document on, history turns on only
    // what the row states. The folder from the call before is replaced.
    const Flags none = HistoryFlags(QStringLiteral("<row><col name='save_folder' value='/a'/></row>"), folder);
    EXPECT_FALSE(none.addFee || none.addDoc || none.saveDoc || none.openDoc);
    EXPECT_EQ(folder, QStringLiteral("/a"));
    // Reads one column straight from the XML text, without the PcuGeneralItems parse used above.
    EXPECT_EQ(colOf(xml, "to_date"), QStringLiteral("2026-03-10"));
}
