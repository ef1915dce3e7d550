// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseHourChargeItemRules.h"

#include <gtest/gtest.h>

using namespace CaseHourChargeItemRules;

// The raw mode number goes through ModeOf before States sees it, so the last row pins the
// fallback: 7 must give the same result as view. The option flags count only where the mode allows
// it. caseInput and empSelect open their controls in new mode but not in edit, while rateInput
// still decides the rate in edit.
TEST(CaseHourChargeItemRules, ModeTable)
{
    struct Row
    {
        const char *name;
        qint32 mode;
        bool caseInput, empSelect, rateInput;
        // Filled by position with plain bools, so reordering the members of ControlStates would
        // still compile but change what each row expects. The two Locked members have the opposite
        // sense to the Enabled ones: true means the control is closed.
        ControlStates want;
    };
    const Row rows[] = {
        {"new, all options", 0, true, true, true, {true, true, false, true, false, true}},
        {"new, no options", 0, false, false, false, {false, false, true, true, false, true}},
        {"edit, all options", 1, true, true, true, {false, false, false, true, false, true}},
        {"edit, no rate input", 1, true, true, false, {false, false, true, true, false, true}},
        {"view, all options", 2, true, true, true, {false, false, true, false, true, false}},
        {"an unknown mode is view", 7, true, true, true, {false, false, true, false, true, false}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const ControlStates s = States(ModeOf(r.mode), r.caseInput, r.empSelect, r.rateInput);
        EXPECT_EQ(s.caseEnabled, r.want.caseEnabled);
        EXPECT_EQ(s.empEnabled, r.want.empEnabled);
        EXPECT_EQ(s.rateLocked, r.want.rateLocked);
        EXPECT_EQ(s.descEnabled, r.want.descEnabled);
        EXPECT_EQ(s.remarkLocked, r.want.remarkLocked);
        EXPECT_EQ(s.okEnabled, r.want.okEnabled);
    }
}

// Start and end are judged separately. In the row "edit, own, start only", the stored start takes
// away startUser and startNow and selects ChoiceManual, while the absent end keeps endUser and
// selects ChoiceUser. Stored times do not narrow the options in new mode, as the copy row shows.
TEST(CaseHourChargeItemRules, OwnAndOtherItemOptionsAndSelection)
{
    struct Row
    {
        const char *name;
        Mode mode;
        bool own, hasStart, hasEnd;
        OptionStates want;
        // The selected choice need not be an enabled option: editing another's item without times
        // expects ChoiceUser although startUser and endUser are both off.
        TimeChoice start, end;
        bool startPicker, endPicker;
    };
    const Row rows[] = {
        {"new, own", ModeNew, true, false, false, {true, true, true, true, true}, ChoiceNow, ChoiceUser, false, false},
        {"new, another's", ModeNew, false, false, false, {false, true, false, false, true}, ChoiceManual, ChoiceManual,
         true, true},
        {"new copy with times, own", ModeNew, true, true, true, {true, true, true, true, true}, ChoiceManual,
         ChoiceManual, true, true},
        {"edit, own, start only", ModeEdit, true, true, false, {false, true, false, true, true}, ChoiceManual,
         ChoiceUser, true, true},
        {"edit, own, no times", ModeEdit, true, false, false, {true, true, true, true, true}, ChoiceUser, ChoiceUser,
         true, true},
        {"edit, another's", ModeEdit, false, true, true, {false, true, false, false, true}, ChoiceManual, ChoiceManual,
         true, true},
        {"edit, another's, no times", ModeEdit, false, false, false, {false, true, false, false, true}, ChoiceUser,
         ChoiceUser, true, true},
        {"view, own", ModeView, true, true, true, {false, false, false, false, false}, ChoiceManual, ChoiceManual,
         false, false},
        {"view, another's, no times", ModeView, false, false, false, {false, false, false, false, false}, ChoiceUser,
         ChoiceUser, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const OptionStates s = Options(r.mode, r.own, r.hasStart, r.hasEnd);
        EXPECT_EQ(s.startUser, r.want.startUser);
        EXPECT_EQ(s.startManual, r.want.startManual);
        EXPECT_EQ(s.startNow, r.want.startNow);
        EXPECT_EQ(s.endUser, r.want.endUser);
        EXPECT_EQ(s.endManual, r.want.endManual);
        const TimeChoice start = StartChoice(r.mode, r.own, r.hasStart);
        const TimeChoice end = EndChoice(r.mode, r.own, r.hasEnd);
        EXPECT_EQ(start, r.start);
        EXPECT_EQ(end, r.end);
        // The picker depends on the mode as well as the choice. In new mode it opens only for
        // ChoiceManual, in edit it is open even for ChoiceUser, and in view it stays closed even
        // for ChoiceManual.
        EXPECT_EQ(PickerEnabled(r.mode, start), r.startPicker);
        EXPECT_EQ(PickerEnabled(r.mode, end), r.endPicker);
    }
}

TEST(CaseHourChargeItemRules, CaseStatusGateInNewModeOnly)
{
    struct Row
    {
        qint32 status;
        bool inNew;
    };
    // Acceptance is not a simple threshold: 50 is refused although 40 and 60 pass.
    const Row rows[] = {{20, false}, {30, true}, {40, true}, {50, false}, {60, true}, {0, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.status);
        EXPECT_EQ(CaseStatusAccepted(ModeNew, r.status), r.inNew);
        // Edit mode must accept every status in the table, including those that new mode refuses.
        EXPECT_TRUE(CaseStatusAccepted(ModeEdit, r.status));
    }
}

TEST(CaseHourChargeItemRules, RateIsAskedWithLawyerAndCaseAndAStoredRateIsKept)
{
    EXPECT_TRUE(AsksRate(QStringLiteral("{E}"), QStringLiteral("{C}")));
    EXPECT_FALSE(AsksRate({}, QStringLiteral("{C}")));
    EXPECT_FALSE(AsksRate(QStringLiteral("{E}"), {}));
    // A first argument of 0 counts as no stored rate, so the second one is taken; 250 is kept over
    // 320.
    EXPECT_EQ(FilledRate(0, 320), 320);
    EXPECT_EQ(FilledRate(250, 320), 250);
}

TEST(CaseHourChargeItemRules, OkChecksInOrder)
{
    const QDateTime nine(QDate(2026, 3, 2), QTime(9, 0));
    // Start and end are the same instant, so this row also proves that a zero-length span is
    // accepted.
    const OkInput good{QStringLiteral("{C}"), true, QStringLiteral("阅卷"), ChoiceManual, ChoiceManual, nine, nine};
    struct Row
    {
        const char *name;
        OkInput input;
        const char *message;
        const char *focus;
    };
    OkInput noCase = good;
    noCase.caseGuid.clear();
    // Two faults at once prove the order: the case message must win over the missing lawyer. noEmp
    // does the same for lawyer before description.
    noCase.empSelected = false;
    OkInput noEmp = good;
    noEmp.empSelected = false;
    noEmp.chargeDesc.clear();
    OkInput blankDesc = good;
    // Spaces alone must count as no description.
    blankDesc.chargeDesc = QStringLiteral("  ");
    OkInput backwards = good;
    // One second before the start, 08:59:59 against 09:00:00, is the smallest step that must be
    // refused at this resolution.
    backwards.endPicker = nine.addSecs(-1);
    OkInput backwardsButUserEnd = backwards;
    // The end picker still holds the earlier time, but with ChoiceUser it must be left out of the
    // comparison.
    backwardsButUserEnd.end = ChoiceUser;
    const Row rows[] = {
        {"everything given", good, "", ""},
        {"no case comes first", noCase, "请指定该文档所属的卷宗编号。", "pciCaseID"},
        {"no lawyer", noEmp, "请从指定办案人员。", "icEmp"},
        {"a blank description", blankDesc, "请输入该项目的内容。", "icChargeDesc"},
        {"end before start", backwards, "结束时间不能早于开始时间。", "dtpEnd"},
        {"no end time typed", backwardsButUserEnd, "", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const OkCheck check = CheckOk(r.input);
        EXPECT_EQ(check.message, QString::fromUtf8(r.message));
        EXPECT_EQ(check.focus, QString::fromUtf8(r.focus));
    }
}
