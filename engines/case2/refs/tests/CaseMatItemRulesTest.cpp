// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseMatItemRules.h"

#include <gtest/gtest.h>

using namespace CaseMatItemRules;

// The case is open for choosing in one combination alone: a new entry whose option asks for the
// case. Editing locks it even with the option set, and a mode number that is not known, such as 7,
// falls back to view, so a bad caller value can never unlock anything.
TEST(CaseMatItemRules, ModesEnableWhatTheyMayChange)
{
    struct Row
    {
        const char *name;
        qint32 mode;
        bool caseInput;
        bool caseLocked;
        bool editable;
    };
    const Row rows[] = {
        {"new, case to choose", 0, true, false, true},
        {"new, case given", 0, false, true, true},
        {"edit keeps the case whatever the option", 1, true, true, true},
        {"view", 2, true, true, false},
        {"an unknown mode is view", 7, true, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const ControlStates s = States(ModeOf(r.mode), r.caseInput);
        EXPECT_EQ(s.caseLocked, r.caseLocked);
        EXPECT_EQ(s.listsEnabled, r.editable);
        EXPECT_EQ(s.okEnabled, r.editable);
        EXPECT_EQ(s.boxesLocked, !r.editable);
    }
}

// The four texts are the title, content and remark captions and the load flag. A given text gets a
// full-width colon appended, while an empty one falls back to a default that already carries it.
// The flag counts as set for "1" alone, so "x" reads as false.
TEST(CaseMatItemRules, CaptionsOfATypeWithDefaultsForEmptyTexts)
{
    const TypeCaptions own = CaptionsOf({QStringLiteral("网站名称"), QStringLiteral("网址"), QStringLiteral("说明"),
                                         QStringLiteral("0")});
    EXPECT_EQ(own.title, QStringLiteral("网站名称："));
    EXPECT_EQ(own.desc, QStringLiteral("网址："));
    EXPECT_EQ(own.remark, QStringLiteral("说明："));
    EXPECT_FALSE(own.loadDoc);
    const TypeCaptions defaults = CaptionsOf({{}, {}, {}, QStringLiteral("1")});
    EXPECT_EQ(defaults.title, QStringLiteral("资料标题："));
    EXPECT_EQ(defaults.desc, QStringLiteral("详细内容："));
    EXPECT_EQ(defaults.remark, QStringLiteral("备　　注："));
    EXPECT_TRUE(defaults.loadDoc);
    EXPECT_FALSE(CaptionsOf({{}, {}, {}, QStringLiteral("x")}).loadDoc);
    // These captions stand before a type is chosen and differ from the defaults of a type with
    // empty texts, so the two sets are not interchangeable.
    const TypeCaptions design = DesignCaptions();
    EXPECT_EQ(design.title, QStringLiteral("标　　题："));
    EXPECT_EQ(design.desc, QStringLiteral("内　　容："));
}

TEST(CaseMatItemRules, TypeBitsDecideTheProposedCategoryAndTheList)
{
    struct Row
    {
        const char *name;
        qint32 allow;
        qint32 type;
        bool takesDefault;
        bool enabled;
    };
    // Both numbers are bit masks. Category 7 and type 2 share bit 2, so the category stays; 4 & 3
    // is 0, so the type's default is taken. A category equal to the type, 4 and 4, disables the
    // list, but 3 and 1 merely overlap and leave it enabled.
    const Row rows[] = {
        {"bits shared", 7, 2, false, true},
        {"no bit shared", 4, 3, true, true},
        {"no category chosen", 0, 1, true, true},
        {"a category reserved for the type", 4, 4, false, false},
        {"the same bits but another value", 3, 1, false, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TakesDefaultCategory(r.allow, r.type), r.takesDefault);
        EXPECT_EQ(CategoryEnabled(ModeNew, r.allow, r.type), r.enabled);
        EXPECT_EQ(CategoryEnabled(ModeEdit, r.allow, r.type), r.enabled);
        EXPECT_FALSE(CategoryEnabled(ModeView, r.allow, r.type));
    }
}

TEST(CaseMatItemRules, OkChecksInOrderWithTheirFocus)
{
    const OkInput good{QStringLiteral("{C}"), true, QStringLiteral("标题"), true, false};
    struct Row
    {
        const char *name;
        OkInput input;
        QString message;
        QString focus;
    };
    // Copies the good input before changing it, so each row differs from a passing one in just the
    // fields its lambda touches.
    auto with = [&](auto change) {
        OkInput in = good;
        change(in);
        return in;
    };
    // Rows that break two things at once fix the order: case, type, title, category, content
    // length. The title of blanks also has content too long, yet the title is reported. Its blanks
    // include a full-width space, which must be trimmed like an ordinary one.
    const Row rows[] = {
        {"all given", good, {}, {}},
        {"no case, nothing else either", OkInput{}, QStringLiteral("请指定该资料所属的卷宗编号。"), QStringLiteral("pciCaseID")},
        {"no type", with([](OkInput &i) { i.typeSelected = false; i.categorySelected = false; }),
         QStringLiteral("请先选择资料类型。"), QStringLiteral("icRefType")},
        {"a title of blanks", with([](OkInput &i) { i.title = QStringLiteral(" 　 "); i.descTooLong = true; }),
         QStringLiteral("请输入资料的标题（便于以后搜索）。"), QStringLiteral("txtTitle")},
        {"no category", with([](OkInput &i) { i.categorySelected = false; i.descTooLong = true; }),
         QStringLiteral("请选择资料所属的类别。"), QStringLiteral("icRefCategory")},
        {"content too long", with([](OkInput &i) { i.descTooLong = true; }),
         QStringLiteral("资料内容不能超过2000字，请删减后再保存。"), QStringLiteral("pbtDesc")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const OkCheck check = CheckOk(r.input);
        EXPECT_EQ(check.message, r.message);
        EXPECT_EQ(check.focus, r.focus);
    }
    // The library check knows just the case and the category, in that order: with both missing the
    // case is named first.
    EXPECT_EQ(CheckLibOk({}, false).focus, QStringLiteral("pciCaseID"));
    EXPECT_EQ(CheckLibOk(QStringLiteral("{C}"), false).message, QStringLiteral("请选择资料所属的类别。"));
    EXPECT_EQ(CheckLibOk(QStringLiteral("{C}"), true).message, QString());
}
