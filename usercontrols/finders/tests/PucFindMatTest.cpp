// SPDX-License-Identifier: GPL-3.0-or-later
// The material search-condition panel: the fields each material type offers, the remembered field, the
// type list's option, the condition it writes and restores, the input check and its look.
#include "FindPanelsTestSupport.h"

#include "PucFindMat.h"
#include "PucSectionPanel.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace pucfindmattest {

using findtest::ConditionXml;
using findtest::IdsOf;
using findtest::Items;
using findtest::ItemsOf;
using findtest::SelectedId;

namespace {

// The seeded types and one without any bit.
QString MatTypes()
{
    // The ids are bit values: 1, 2 and 4 each set a single bit and 0 sets none, so a row shows
    // what one bit adds on its own.
    return findtest::DataXml({"_type_", "_name_", "_desc_", "_code_", "tag"},
                             {{"0", "其他", "", "", ""},
                              {"1", "图书", "图书", "", ""},
                              {"2", "电子文档", "电子文档", "", ""},
                              {"4", "网络链接", "网络链接", "", ""}});
}

// Looks the row up by id, because the unspecified entry -1 comes first and ids have gaps: once
// MatTypes() is loaded, type "1" sits in row 2 and type "4" in row 4. An id that is not listed
// gives -1.
int IndexOfType(const PucFindMat &panel, const QString &sType)
{
    return IdsOf(panel.MatTypeCombo()).indexOf(sType);
}

TEST(PucFindMat, CreatedItOffersEveryFieldForAnyTypeWithTheNameChosen)
{
    PucFindMat panel;
    EXPECT_EQ(IdsOf(panel.MatTypeCombo()), QStringList({"-1"}));
    EXPECT_EQ(findtest::TextsOf(panel.MatTypeCombo()), QStringList({"（未指定）"}));
    EXPECT_EQ(IdsOf(panel.ContentFieldCombo()), QStringList({"name", "id", "author", "link"}));
    EXPECT_EQ(findtest::TextsOf(panel.ContentFieldCombo()),
              QStringList({"资料名称，描述内容", "图书编号，ISBN", "作者，出版社", "链接部分内容"}));
    EXPECT_EQ(SelectedId(panel.ContentFieldCombo()), QStringLiteral("name"));

    // The given list replaces the types; the fields stay and nothing is announced.
    QSignalSpy types(&panel, &PucFindMat::MatTypeSelectionChanged);
    // The spy is already attached here, so a signal raised while the list is refilled would be
    // counted below.
    ASSERT_TRUE(panel.SetMatTypeList(MatTypes()));
    EXPECT_EQ(IdsOf(panel.MatTypeCombo()), QStringList({"-1", "0", "1", "2", "4"}));
    EXPECT_EQ(SelectedId(panel.MatTypeCombo()), QStringLiteral("-1"));
    EXPECT_EQ(types.size(), 0);
    EXPECT_EQ(IdsOf(panel.ContentFieldCombo()).size(), 4);
    // A list that does not parse is refused and the types stay.
    EXPECT_FALSE(panel.SetMatTypeList(QStringLiteral("<data><row>")));
    // The refused text never closes its tags. The five remaining entries are -1 plus the four rows
    // loaded before.
    EXPECT_FALSE(panel.GetLastError().isEmpty());
    EXPECT_EQ(IdsOf(panel.MatTypeCombo()).size(), 5);
}

// One pick: the type id to choose, the field ids expected in list order, and the number the type
// signal should carry.
struct TypeCase
{
    const char *type;
    QStringList fields;
    qint32 announced;
};

// The expected rows read the id as a bit mask. Name needs no bit, id needs bit 1, author needs bit
// 1 or 2, and link needs bit 4. That is why 0 leaves name alone, while -1, with all its bits set,
// offers all four.
TEST(PucFindMat, EachTypeOffersTheFieldsOfItsBits)
{
    const TypeCase cases[] = {
        {"-1", {"name", "id", "author", "link"}, -1},
        {"0", {"name"}, 0},
        {"1", {"name", "id", "author"}, 1},
        {"2", {"name", "author"}, 2},
        {"4", {"name", "link"}, 4},
    };
    for (const TypeCase &c : cases) {
        SCOPED_TRACE(c.type);
        // A new panel per case keeps the field remembered from one type from influencing the next.
        PucFindMat panel;
        ASSERT_TRUE(panel.SetMatTypeList(MatTypes()));
        QSignalSpy types(&panel, &PucFindMat::MatTypeSelectionChanged);
        // For "-1" this picks the row that is already selected and one signal is still expected,
        // so the announcement has to follow the pick and not merely a change of index.
        findtest::Pick(panel.MatTypeCombo(), IndexOfType(panel, QString::fromLatin1(c.type)));
        EXPECT_EQ(IdsOf(panel.ContentFieldCombo()), c.fields);
        // The name was chosen and every type offers it.
        EXPECT_EQ(SelectedId(panel.ContentFieldCombo()), QStringLiteral("name"));
        // This must stop the test on failure, since first() on an empty list is undefined.
        ASSERT_EQ(types.size(), 1);
        EXPECT_EQ(types.first().first().toInt(), c.announced);
    }
}

TEST(PucFindMat, TheChosenFieldIsKeptWhileTheTypeOffersIt)
{
    PucFindMat panel;
    ASSERT_TRUE(panel.SetMatTypeList(MatTypes()));
    QSignalSpy fields(&panel, &PucFindMat::ContentFieldSelectionChanged);
    findtest::Pick(panel.ContentFieldCombo(), IdsOf(panel.ContentFieldCombo()).indexOf(QStringLiteral("author")));
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields.first().first().toString(), QStringLiteral("author"));
    findtest::Pick(panel.MatTypeCombo(), IndexOfType(panel, QStringLiteral("1")));
    EXPECT_EQ(SelectedId(panel.ContentFieldCombo()), QStringLiteral("author"));
    findtest::Pick(panel.MatTypeCombo(), IndexOfType(panel, QStringLiteral("2")));
    // Under type 1 author is row 2, under type 2 it is row 1, so the choice has to be carried over
    // by id and not by position.
    EXPECT_EQ(SelectedId(panel.ContentFieldCombo()), QStringLiteral("author"));
    // A web link has no author: the field is left unchosen and Find asks for one.
    findtest::Pick(panel.MatTypeCombo(), IndexOfType(panel, QStringLiteral("4")));
    EXPECT_EQ(SelectedId(panel.ContentFieldCombo()), QStringLiteral("<none>"));
    // The check looks at the text before the field, so without content here the message would be
    // about the text instead.
    panel.FindContentEdit()->setText(QStringLiteral("法规"));
    MessageRecorder messages;
    QString xml;
    EXPECT_FALSE(panel.GetData(xml));
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("请选择查找内容所属性质。")}));
    // With nothing chosen the next type offers its first field again.
    findtest::Pick(panel.MatTypeCombo(), IndexOfType(panel, QStringLiteral("1")));
    EXPECT_EQ(SelectedId(panel.ContentFieldCombo()), QStringLiteral("name"));
    // Still the single signal from picking author by hand. Refilling the list, losing the
    // selection and falling back to name do not announce a field.
    EXPECT_EQ(fields.size(), 1);
}

TEST(PucFindMat, TheTypeOptionEnablesTheListForAnyNumberButZero)
{
    // Text that is not a number, such as "x" or the empty string, counts as zero and disables the
    // list.
    const std::pair<const char *, bool> cases[] = {{"0", false}, {"1", true}, {"x", false}, {"2", true}, {"", false}};
    for (const auto &[value, enabled] : cases) {
        SCOPED_TRACE(value);
        PucFindMat panel;
        panel.SetOption(ConditionXml({{QStringLiteral("enabletype"), QString::fromLatin1(value)}}));
        EXPECT_EQ(panel.MatTypeCombo()->isEnabled(), enabled);
        // Other options and text that does not parse leave it as it is.
        panel.SetOption(ConditionXml({{QStringLiteral("enablefiletype"), QStringLiteral("1")}}));
        // The unclosed text asks for value 1. If it were applied up to the point where parsing
        // fails, the cases that expect a disabled list would find it enabled.
        panel.SetOption(QStringLiteral("<group><option name=\"enabletype\" value=\"1\">"));
        EXPECT_EQ(panel.MatTypeCombo()->isEnabled(), enabled);
    }
}

struct RestoreCase
{
    const char *what;
    Items condition;
    QString text;
    QString type;
    QStringList offered;
    QString field;
    QList<qint32> announcedTypes;
};

// SetData first resets, which announces -1, and then applies the stored type, which announces
// again: {-1, 4} for a web link, {-1, -1} when the stored type is itself -1. An unlisted type 8
// leaves no selection and is announced as 0. The reset does not touch the chosen field, so author
// survives wherever the resulting type offers it. The key "TYPE" shows that item names match
// without regard to case.
TEST(PucFindMat, AConditionIsRestoredTypeFirstThenField)
{
    const QStringList all{"name", "id", "author", "link"};
    const RestoreCase cases[] = {
        {"web link and its link", {{"data", "*http*"}, {"type", "4"}, {"field", "link"}}, "http", "4", {"name", "link"},
         "link", {-1, 4}},
        {"a book has no link", {{"type", "1"}, {"field", "link"}}, "", "1", {"name", "id", "author"}, "<none>", {-1, 1}},
        {"no field keeps the one chosen before", {{"data", "*a?"}, {"type", "2"}}, "a?", "2", {"name", "author"},
         "author", {-1, 2}},
        {"a short value stays", {{"data", "*a"}, {"TYPE", "-1"}}, "*a", "-1", all, "author", {-1, -1}},
        {"a type no longer listed offers the name only", {{"type", "8"}}, "", "<none>", {"name"}, "<none>", {-1, 0}},
        {"empty condition resets", {}, "", "-1", all, "author", {-1}},
    };
    for (const RestoreCase &c : cases) {
        SCOPED_TRACE(c.what);
        PucFindMat panel;
        ASSERT_TRUE(panel.SetMatTypeList(MatTypes()));
        // Row 2 of the full list is author. Type 0 drops it, leaving nothing selected, so it has
        // to be picked again after returning to -1. Every case then starts with author as the
        // field chosen last.
        findtest::Pick(panel.ContentFieldCombo(), 2);
        findtest::Pick(panel.MatTypeCombo(), IndexOfType(panel, QStringLiteral("0")));
        ASSERT_EQ(SelectedId(panel.ContentFieldCombo()), QStringLiteral("<none>"));
        findtest::Pick(panel.MatTypeCombo(), IndexOfType(panel, QStringLiteral("-1")));
        findtest::Pick(panel.ContentFieldCombo(), 2);
        ASSERT_EQ(SelectedId(panel.ContentFieldCombo()), QStringLiteral("author"));

        // Attached after the preparing picks, so that it holds just the signals caused by SetData.
        QSignalSpy types(&panel, &PucFindMat::MatTypeSelectionChanged);
        // A case without items passes an empty string, which SetData accepts as a plain reset, and
        // not an XML document with no items.
        ASSERT_TRUE(panel.SetData(c.condition.isEmpty() ? QString() : ConditionXml(c.condition)));
        EXPECT_EQ(panel.FindContentEdit()->text(), c.text);
        EXPECT_EQ(SelectedId(panel.MatTypeCombo()), c.type);
        EXPECT_EQ(IdsOf(panel.ContentFieldCombo()), c.offered);
        EXPECT_EQ(SelectedId(panel.ContentFieldCombo()), c.field);
        // Collecting the arguments lets one comparison cover number, order and repeats.
        QList<qint32> announced;
        for (const QList<QVariant> &signal : types)
            announced.append(signal.first().toInt());
        EXPECT_EQ(announced, c.announcedTypes);
    }
    PucFindMat panel;
    // The row element is never closed. Here the error is compared with a fixed text, so rewording
    // it in the panel breaks this line.
    EXPECT_FALSE(panel.SetData(QStringLiteral("<row><col name=\"type\" value=\"1\"/>")));
    EXPECT_EQ(panel.GetLastError(), QStringLiteral("Failed to load items Xml."));
}

TEST(PucFindMat, TheConditionWritesDataTypeAndFieldWithTheTypeAlwaysGiven)
{
    PucFindMat panel;
    ASSERT_TRUE(panel.SetMatTypeList(MatTypes()));
    panel.FindContentEdit()->setText(QStringLiteral(" 民法典 "));
    QString xml;
    ASSERT_TRUE(panel.GetData(xml));
    // The blanks around the text are dropped before the stars are added, and the unspecified type
    // is written out as -1 rather than omitted.
    EXPECT_EQ(ItemsOf(xml), Items({{"data", "*民法典*"}, {"type", "-1"}, {"field", "name"}}));
    findtest::Pick(panel.MatTypeCombo(), IndexOfType(panel, QStringLiteral("1")));
    findtest::Pick(panel.ContentFieldCombo(), 1);
    // Both ends already carry a wildcard, so the text is stored as typed, with no further star.
    // Row 1 of the fields offered for a book is id.
    panel.FindContentEdit()->setText(QStringLiteral("?978*"));
    ASSERT_TRUE(panel.GetData(xml));
    EXPECT_EQ(ItemsOf(xml), Items({{"data", "?978*"}, {"type", "1"}, {"field", "id"}}));
    // And back through SetData.
    PucFindMat again;
    ASSERT_TRUE(again.SetMatTypeList(MatTypes()));
    ASSERT_TRUE(again.SetData(xml));
    QString xml2;
    ASSERT_TRUE(again.GetData(xml2));
    // Comparing the raw text also holds the order and layout of the items to the same form.
    EXPECT_EQ(xml2, xml);
}

// Each case repairs one more input than the one before. The first has blank text, an unknown field
// and an unknown type, yet just the text is reported; the last has only the type wrong. Name can
// serve as the valid field there because it is offered even for a type that is not listed.
TEST(PucFindMat, TheInputCheckRunsTextFieldTypeInThisOrder)
{
    struct Case
    {
        const char *what;
        QString text;
        Items condition;
        QString message;
        // The object name of the control that should receive the focus, resolved through
        // findChild, so renaming a control in the panel breaks the lookup.
        const char *focus;
    };
    const Case cases[] = {
        {"blank text", QStringLiteral(" "), {{"type", "9"}, {"field", "x"}}, QStringLiteral("请输入待查找的内容。"),
         "txtFindContent"},
        {"no field", QStringLiteral("x"), {{"type", "9"}, {"field", "x"}}, QStringLiteral("请选择查找内容所属性质。"),
         "icContentField"},
        {"no type", QStringLiteral("x"), {{"type", "9"}, {"field", "name"}}, QStringLiteral("请选择待查找资料类型。"),
         "icMatType"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PucFindMat panel;
        // Qt reports a focus widget only for the active window, so the panel has to be shown and
        // activated first.
        ASSERT_TRUE(ShowActive(&panel));
        // No type list was loaded, so type 9 matches no entry and stays unselected. SetData still
        // succeeds; unknown values surface only in the input check.
        ASSERT_TRUE(panel.SetData(ConditionXml(c.condition)));
        // Set after SetData, which resets the edit and would wipe a text entered earlier.
        panel.FindContentEdit()->setText(c.text);
        // Starting on a control that no case expects proves that the check itself moved the focus.
        panel.CancelButton()->setFocus();
        MessageRecorder messages;
        QSignalSpy found(&panel, &PucFindMat::FindButtonClicked);
        panel.FindButton()->click();
        EXPECT_EQ(found.size(), 0);
        EXPECT_EQ(messages.texts(), QStringList({c.message}));
        EXPECT_EQ(panel.GetLastError(), c.message);
        EXPECT_EQ(QApplication::focusWidget(), panel.findChild<QWidget *>(QString::fromLatin1(c.focus)));
    }
}

TEST(PucFindMat, WithoutCancelFindTakesCancelsPlaceAndTheLookIsChecked)
{
    PucFindMat panel;
    PucPanelSection *scope = panel.TaskPanel()->FindSection(PucFindMat::ScopeSection);
    // The section pointer is dereferenced right below, so a missing section must end the test
    // here.
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->Expanded());
    EXPECT_EQ(scope->Caption(), QStringLiteral("设置资料查找范围"));
    // MinWidth is given in units of 1440 per logical inch and has to be converted: 2250 at 96 dpi
    // makes 150 pixels. ClientHeight is already in pixels and is used as it is.
    const int minWidth = qRound(panel.MinWidth() * panel.logicalDpiX() / 1440.0);
    EXPECT_FALSE(findtest::Shoot(&panel, QSize(minWidth, panel.ClientHeight()), QStringLiteral("findmat-min")).isNull());
    findtest::Shoot(&panel, QSize(360, 320), QStringLiteral("findmat-large"));
    EXPECT_EQ(findtest::CutLabels(&panel), QStringList());
    // Taken before Cancel is hidden, while the panel still has the size of the last picture, so
    // the two rectangles are comparable.
    const QRect cancel = panel.CancelButton()->geometry();
    panel.SetShowCancelButton(false);
    EXPECT_FALSE(panel.CancelButton()->isVisible());
    EXPECT_EQ(panel.FindButton()->geometry(), cancel);
    findtest::Shoot(&panel, QSize(360, 320), QStringLiteral("findmat-nocancel"));
}

} // namespace

} // namespace pucfindmattest
