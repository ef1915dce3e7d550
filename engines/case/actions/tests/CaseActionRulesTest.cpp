// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the close, filing and restore dialogs: the states each action takes, the close checks
// in their order, the dates read from case rows and the close row.
#include "CaseActionRules.h"

#include "PcuGeneralItems.h"

#include <gtest/gtest.h>

using namespace CaseActionRules;

// The read-only flag reaches CloseStatus alone; filing and restoring are judged by the status, so
// both rows of a status repeat their last two flags. Either function allows its action by
// returning an empty text.
TEST(CaseActionRulesTest, EachActionTakesOnlyItsStates)
{
    // Status 20 gets this text with and without read-only. Both the case number and the state name
    // in it come from the caller's arguments.
    const QString general = QStringLiteral("卷宗[K1]目前处于“新建”状态。该状态下的卷宗不可以进行结案或结案修改，请检查你的输入。");
    struct Case
    {
        qint32 status;
        bool readOnly;
        QString closeError;
        bool closeLocked;
        bool fileable, restorable;
    } cases[] = {
        {20, false, general, true, false, false},
        {20, true, general, true, false, false},
        {30, false, {}, false, false, false},
        {30, true, QStringLiteral("卷宗尚未结案，不可以查看结案结果。"), true, false, false},
        {40, false, {}, false, true, false},
        {40, true, {}, true, true, false},
        {50, false, QStringLiteral("卷宗已经归档，只能查看结案结果，不可以再进行修改操作。"), true, false, true},
        {50, true, {}, true, false, true},
        {60, false, {}, false, true, false},
        {60, true, {}, true, true, false},
    };
    for (const Case &c : cases) {
        // The trace packs both inputs into one number: status 30 with read-only gives 301, without
        // it 300.
        SCOPED_TRACE(c.status * 10 + c.readOnly);
        const CloseVerdict verdict = CloseStatus(c.status, c.readOnly, QStringLiteral("K1"), QStringLiteral("新建"));
        EXPECT_EQ(verdict.error, c.closeError);
        EXPECT_EQ(verdict.locked, c.closeLocked);
        EXPECT_EQ(FileStatusError(c.status, QStringLiteral("K1"), QStringLiteral("新建")).isEmpty(), c.fileable);
        EXPECT_EQ(RestoreStatusError(c.status, QStringLiteral("K1"), QStringLiteral("新建")).isEmpty(), c.restorable);
    }
    // A second number and state name, so the text is shown to follow the arguments rather than a
    // name derived from the status.
    EXPECT_EQ(FileStatusError(30, QStringLiteral("K2"), QStringLiteral("办理中")),
              QStringLiteral("卷宗[K2]目前处于“办理中”状态。只有已结案或恢复中的卷宗才可以归档，请检查你的输入。"));
}

TEST(CaseActionRulesTest, CloseChecksStopAtTheFirstFailure)
{
    // The base record passes every check once the three inputs are right; the copies differ from
    // it in a single field each.
    CloseRecord lit;
    lit.caseGuid = QStringLiteral("{G}");
    lit.caseId = QStringLiteral("K1");
    lit.caseType = 1;
    lit.chargeEmpGuid = QStringLiteral("{LEAD}");
    CloseRecord other = lit;
    other.caseType = 2;
    CloseRecord noCase = lit;
    noCase.caseId.clear();
    struct Case
    {
        const char *name;
        CloseRecord rec;
        QString closeType, trial, emp;
        QString control;
    } cases[] = {
        {"no case number", noCase, {}, {}, {}, "icCaseID"},
        {"no close type", lit, {}, {}, {}, "icCloseType"},
        {"litigation without trial result", lit, "1", {}, {}, "icResultType"},
        {"other kind needs no trial result", other, "1", {}, {}, "icCloseEmp"},
        {"no close person", lit, "1", "2", {}, "icCloseEmp"},
        {"not the lead lawyer", lit, "1", "2", "{OTHER}", "icCloseEmp"},
        {"the lead lawyer, any letter case", lit, "1", "2", "{lead}", {}},
    };
    // Each failing row satisfies the checks ahead of the one it stops at, so the returned control
    // pins the order: case number, close type, trial result (asked for type 1, not for type 2),
    // close person, lead lawyer. No control means the close may go ahead.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckClose(c.rec, c.closeType, c.trial, c.emp).control, c.control);
    }
    EXPECT_EQ(CheckClose(lit, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("{OTHER}")).message,
              QStringLiteral("只有卷宗的负责律师才可以结案。"));
}

TEST(CaseActionRulesTest, DatesAndTheCloseRow)
{
    EXPECT_EQ(DateOfText(QStringLiteral("2026-02-03 10:11:12")), QDate(2026, 2, 3));
    EXPECT_EQ(DateOfText(QStringLiteral("2026/2/3")), QDate(2026, 2, 3));
    EXPECT_FALSE(DateOfText(QStringLiteral("not a date")).isValid());
    // Well formed but not a day of the calendar; the result is an invalid date, not one rolled
    // over into March.
    EXPECT_FALSE(DateOfText(QStringLiteral("2026-02-30")).isValid());
    EXPECT_FALSE(DateOfText({}).isValid());

    CloseRecord rec;
    // Set beforehand to show that an unreadable close_date leaves the record's date alone.
    rec.closeDate = QDate(2026, 1, 1);
    qint32 status = 0;
    QString error;
    // Unreadable values do not fail the read: the status "x" ends as 0, and the lead lawyer
    // becomes the close person.
    ASSERT_TRUE(ReadCloseCaseRow(QStringLiteral("<row><col name=\"case_status\" value=\"x\"/><col name=\"case_type\" value=\"2\"/>"
                                                "<col name=\"charge_emp_guid\" value=\"{L}\"/><col name=\"close_date\" value=\"bad\"/>"
                                                "<col name=\"case_trial_type\" value=\"3\"/><col name=\"avoid_lost\" value=\"-7\"/></row>"),
                                 rec, status, error));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(rec.closeEmpGuid, QStringLiteral("{L}"));
    EXPECT_EQ(rec.closeDate, QDate(2026, 1, 1));

    rec.guid = QStringLiteral("{R}");
    QString xml;
    // The record just read goes on into the close row. Its case type is 2, and the trial type 3
    // read with it goes out as 0, while -7 gains two decimals.
    ASSERT_TRUE(BuildCloseRow(rec, xml, error));
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(xml));
    EXPECT_EQ(row.Count(), 13);
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("case_trial_type")), QStringLiteral("0"));
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("avoid_lost")), QStringLiteral("-7.00"));
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("close_date")), QStringLiteral("2026-01-01"));
}
