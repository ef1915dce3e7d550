// SPDX-License-Identifier: GPL-3.0-or-later
// The template search-condition panel: the two lists its window fills, their options, the condition it
// writes and restores, the text check and its look.
#include "FindPanelsTestSupport.h"

#include "PucFindTpl.h"
#include "PucSectionPanel.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using findtest::ConditionXml;
using findtest::IdsOf;
using findtest::Items;
using findtest::ItemsOf;
using findtest::SelectedId;
using findtest::TextsOf;

namespace {

// Checks a PucFindTpl panel through its public calls and its child widgets. Categories and
// FileTypes build the XML lists that Fill loads, and each test and each table case makes its own
// panel, so no state passes between them. Input goes in as option XML, condition XML or widget
// actions; results are read back from the combos, signal spies, GetData and GetLastError. The
// expectations rest on the entry order after Fill: index 0 is the unspecified entry with id -1,
// and the listed rows follow from index 1.
QString Categories()
{
    return findtest::DataXml({"_type_", "_name_", "tag"}, {{"1", "诉讼文书", "a"}, {"2", "合同范本", "b"}});
}

// The ids skip 2 on purpose of the checks below: XLS stands at combo index 2 but has id 3, so a
// test that mixed up index and id would fail.
QString FileTypes()
{
    return findtest::DataXml({"_type_", "_code_", "_name_"}, {{"1", "DOC", "Word 文档"}, {"3", "XLS", "Excel 表格"}});
}

// ASSERT_TRUE returns from the enclosing function, which must be void. A failure here therefore
// ends Fill only; the calling test is marked failed but runs on.
void Fill(PucFindTpl &panel)
{
    ASSERT_TRUE(panel.SetTplTypeList(Categories()));
    ASSERT_TRUE(panel.SetTplFileTypeList(FileTypes()));
}

TEST(PucFindTpl, TheWindowFillsBothListsBehindTheUnspecifiedEntry)
{
    PucFindTpl panel;
    // This panel offers no choice of field to search in, so the accessor has to answer null.
    EXPECT_EQ(panel.ContentFieldCombo(), nullptr);
    EXPECT_EQ(IdsOf(panel.TplTypeCombo()), QStringList({"-1"}));
    EXPECT_EQ(IdsOf(panel.TplFileTypeCombo()), QStringList({"-1"}));
    EXPECT_EQ(SelectedId(panel.TplTypeCombo()), QStringLiteral("-1"));

    // The spies are attached before Fill so that the zero count further down also covers signals
    // sent while the lists are being loaded.
    QSignalSpy types(&panel, &PucFindTpl::TplTypeSelectionChanged);
    QSignalSpy fileTypes(&panel, &PucFindTpl::TplFileTypeSelectionChanged);
    Fill(panel);
    EXPECT_EQ(IdsOf(panel.TplTypeCombo()), QStringList({"-1", "1", "2"}));
    EXPECT_EQ(TextsOf(panel.TplTypeCombo()), QStringList({"（未指定）", "诉讼文书", "合同范本"}));
    EXPECT_EQ(IdsOf(panel.TplFileTypeCombo()), QStringList({"-1", "1", "3"}));
    // The code with the name as second text; the code is the tag.
    EXPECT_TRUE(panel.TplFileTypeCombo()->itemText(1).startsWith(QStringLiteral("DOC")));
    EXPECT_TRUE(panel.TplFileTypeCombo()->itemText(1).contains(QStringLiteral("Word 文档")));
    // The bare code is kept as item data beside the id, because the visible text of the entry
    // joins code and name.
    EXPECT_EQ(panel.TplFileTypeCombo()->itemData(2, Qt::UserRole + 102).toString(), QStringLiteral("XLS"));
    EXPECT_EQ(SelectedId(panel.TplTypeCombo()), QStringLiteral("-1"));
    EXPECT_EQ(SelectedId(panel.TplFileTypeCombo()), QStringLiteral("-1"));
    EXPECT_EQ(types.size() + fileTypes.size(), 0);

    // A user's pick is announced as a number.
    findtest::Pick(panel.TplTypeCombo(), 2);
    // The file type list already stands at entry 0, yet the pick has to be announced as -1: the
    // signal follows the user's choice, not a change of index.
    findtest::Pick(panel.TplFileTypeCombo(), 0);
    ASSERT_EQ(types.size(), 1);
    EXPECT_EQ(types.first().first().toInt(), 2);
    ASSERT_EQ(fileTypes.size(), 1);
    EXPECT_EQ(fileTypes.first().first().toInt(), -1);

    // A list that does not parse is refused and kept; an empty one leaves the unspecified entry.
    EXPECT_FALSE(panel.SetTplTypeList(QStringLiteral("<data>")));
    EXPECT_FALSE(panel.GetLastError().isEmpty());
    // Three entries are the unspecified one plus the two categories loaded before, so the refused
    // list removed nothing.
    EXPECT_EQ(IdsOf(panel.TplTypeCombo()).size(), 3);
    EXPECT_TRUE(panel.SetTplFileTypeList(QString()));
    EXPECT_EQ(IdsOf(panel.TplFileTypeCombo()), QStringList({"-1"}));
}

// Covers how option values are read: a number other than 0 enables, 0 disables, and an option that
// is absent leaves its list enabled.
TEST(PucFindTpl, EachOptionEnablesItsOwnList)
{
    struct Case
    {
        Items options;
        bool type;
        bool fileType;
    };
    // In the third case "x" is no number and disables the category list, while "3" enables the
    // file types just as "1" does. The fourth shows that the option's name matches in any letter
    // case, the fifth that an unknown name changes nothing.
    const Case cases[] = {
        {{{"enablefiletype", "0"}}, true, false},
        {{{"enabletype", "0"}}, false, true},
        {{{"enabletype", "x"}, {"enablefiletype", "3"}}, false, true},
        {{{"ENABLETYPE", "1"}, {"enablefiletype", "1"}}, true, true},
        {{{"other", "0"}}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(ConditionXml(c.options).toStdString());
        PucFindTpl panel;
        panel.SetOption(ConditionXml(c.options));
        EXPECT_EQ(panel.TplTypeCombo()->isEnabled(), c.type);
        EXPECT_EQ(panel.TplFileTypeCombo()->isEnabled(), c.fileType);
    }
    PucFindTpl panel;
    // The row element is never closed, so the XML does not parse. The 0 inside it must have no
    // effect and the list stays enabled.
    panel.SetOption(QStringLiteral("<row><col name=\"enabletype\" value=\"0\">"));
    EXPECT_TRUE(panel.TplTypeCombo()->isEnabled());
}

// Follows text and list positions into the condition, including the wildcards that are added
// around the text.
TEST(PucFindTpl, TheConditionWritesEachSetItemInOrder)
{
    struct Case
    {
        const char *text;
        int type;
        int fileType;
        Items expected;
    };
    // Text is trimmed and gets an asterisk at each end that has no wildcard yet: "诉状" becomes
    // "*诉状*", but "?诉状" only gains the one at the end. The type columns are combo indexes, the
    // expected values are ids, so file type index 2 gives "3". Index -1 means nothing is selected,
    // and the item is then left out instead of being written as -1.
    const Case cases[] = {
        {" 起诉状 ", 0, 0, {{"data", "*起诉状*"}, {"type", "-1"}, {"filetype", "-1"}}},
        {"?诉状", 1, 2, {{"data", "?诉状*"}, {"type", "1"}, {"filetype", "3"}}},
        {"诉状*", 2, 1, {{"data", "*诉状*"}, {"type", "2"}, {"filetype", "1"}}},
        {"诉状", -1, -1, {{"data", "*诉状*"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        PucFindTpl panel;
        Fill(panel);
        panel.FindContentEdit()->setText(QString::fromUtf8(c.text));
        panel.TplTypeCombo()->setCurrentIndex(c.type);
        panel.TplFileTypeCombo()->setCurrentIndex(c.fileType);
        QString xml;
        ASSERT_TRUE(panel.GetData(xml));
        EXPECT_EQ(ItemsOf(xml), c.expected);
    }
}

// The reverse way: a condition sets text and lists, and an item present in it is announced, even
// when its value matches no entry.
TEST(PucFindTpl, AConditionIsRestoredAndItsListsAnnounced)
{
    struct Case
    {
        const char *what;
        Items condition;
        QString text;
        QString type;
        QString fileType;
        QList<qint32> types;
        QList<qint32> fileTypes;
    };
    // One asterisk is taken off each end, so "***" leaves "*", while "?a" has none and stays as it
    // is. Type 7 is not listed: the combo ends with no selection, but 7 is still announced. An
    // item missing from the condition puts its list back to -1 without a signal.
    const Case cases[] = {
        {"both lists", {{"data", "*合同*"}, {"type", "2"}, {"filetype", "3"}}, "合同", "2", "3", {2}, {3}},
        {"unspecified", {{"type", "-1"}, {"FILETYPE", "-1"}}, "", "-1", "-1", {-1}, {-1}},
        {"a category no longer listed", {{"data", "?a"}, {"type", "7"}}, "?a", "<none>", "-1", {7}, {}},
        {"missing items reset", {{"data", "***"}}, "*", "-1", "-1", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PucFindTpl panel;
        Fill(panel);
        // Old text and a selected entry in both lists are set first; without them a reset to the
        // defaults could not be told from doing nothing.
        panel.FindContentEdit()->setText(QStringLiteral("旧"));
        panel.TplTypeCombo()->setCurrentIndex(1);
        panel.TplFileTypeCombo()->setCurrentIndex(1);
        // Created after the presets above, so that only signals caused by SetData are counted.
        QSignalSpy types(&panel, &PucFindTpl::TplTypeSelectionChanged);
        QSignalSpy fileTypes(&panel, &PucFindTpl::TplFileTypeSelectionChanged);
        ASSERT_TRUE(panel.SetData(ConditionXml(c.condition))) << panel.GetLastError().toStdString();
        EXPECT_EQ(panel.FindContentEdit()->text(), c.text);
        EXPECT_EQ(SelectedId(panel.TplTypeCombo()), c.type);
        EXPECT_EQ(SelectedId(panel.TplFileTypeCombo()), c.fileType);
        QList<qint32> announced;
        for (const QList<QVariant> &signal : types)
            announced.append(signal.first().toInt());
        EXPECT_EQ(announced, c.types);
        announced.clear();
        for (const QList<QVariant> &signal : fileTypes)
            announced.append(signal.first().toInt());
        EXPECT_EQ(announced, c.fileTypes);
    }

    // A category no longer listed is left out of the next condition.
    PucFindTpl panel;
    Fill(panel);
    ASSERT_TRUE(panel.SetData(ConditionXml({{"data", "*a*"}, {"type", "7"}})));
    QString xml;
    ASSERT_TRUE(panel.GetData(xml));
    // Type 7 left the category combo without a selection, hence no type item. The missing file
    // type was reset to the unspecified entry, which is a selection and is written as -1.
    EXPECT_EQ(ItemsOf(xml), Items({{"data", "*a*"}, {"filetype", "-1"}}));

    // A value that is not a number, or text that does not parse, is refused.
    EXPECT_FALSE(panel.SetData(ConditionXml({{"type", "诉讼"}})));
    // The message has to name the offending value.
    EXPECT_TRUE(panel.GetLastError().contains(QStringLiteral("诉讼"))) << panel.GetLastError().toStdString();
    EXPECT_FALSE(panel.SetData(QStringLiteral("<row>")));
    EXPECT_EQ(panel.GetLastError(), QStringLiteral("Failed to load items Xml."));
}

// A chosen category alone is no sufficient condition: text of nothing but blanks fails in GetData
// and on the Find button alike.
TEST(PucFindTpl, ABlankTextIsRefusedEvenWithACategoryChosen)
{
    PucFindTpl panel;
    Fill(panel);
    // Keyboard focus is only given to widgets of an active window, and the focus checks below
    // depend on it.
    ASSERT_TRUE(ShowActive(&panel));
    panel.TplTypeCombo()->setCurrentIndex(1);
    panel.FindContentEdit()->setText(QStringLiteral("   "));
    // Focus starts in the list, so finding it in the text box later proves that the refusal moved
    // it there.
    panel.TplTypeCombo()->setFocus();
    MessageRecorder messages;
    QSignalSpy found(&panel, &PucFindTpl::FindButtonClicked);
    // The old value shows that a refused GetData empties its output rather than leaving it
    // untouched.
    QString xml = QStringLiteral("old");
    EXPECT_FALSE(panel.GetData(xml));
    EXPECT_EQ(xml, QString());
    panel.FindButton()->click();
    EXPECT_EQ(found.size(), 0);
    // One message comes from the direct GetData call, the other from the click on Find.
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("请输入查找内容。"), QStringLiteral("请输入查找内容。")}));
    EXPECT_EQ(QApplication::focusWidget(), panel.FindContentEdit());
    // Enter in the text finds; Enter in a list means nothing of its own.
    panel.FindContentEdit()->setText(QStringLiteral("合同"));
    QTest::keyClick(panel.FindContentEdit(), Qt::Key_Return);
    EXPECT_EQ(found.size(), 1);
    panel.TplTypeCombo()->setFocus();
    QTest::keyClick(panel.TplTypeCombo(), Qt::Key_Return);
    EXPECT_EQ(found.size(), 1);
}

TEST(PucFindTpl, ItsSectionsButtonsAndLook)
{
    PucFindTpl panel;
    Fill(panel);
    PucSectionPanel *sections = panel.TaskPanel();
    // Sections are numbered from 1, so the third and last is Section(3).
    ASSERT_EQ(sections->SectionCount(), 3);
    EXPECT_EQ(sections->Section(1)->Caption(), QStringLiteral("请输入查找内容："));
    EXPECT_EQ(sections->Section(2)->Caption(), QStringLiteral("设置模板查找范围"));
    EXPECT_TRUE(sections->Section(2)->Expanded());
    EXPECT_TRUE(sections->Section(2)->Collapsible());
    EXPECT_FALSE(sections->Section(3)->CaptionVisible());

    // The skin holds an icon for Cancel alone. Find must then stay without one instead of
    // borrowing another.
    FindTestSkin skin;
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    skin.icons.insert(QStringLiteral("btn.cancel.gif"), QIcon(blue));
    panel.ApplySkin(&skin);
    EXPECT_TRUE(panel.FindButton()->icon().isNull());
    EXPECT_FALSE(panel.CancelButton()->icon().isNull());

    // MinWidth counts 1440 units to the inch. At 96 dpi a value of 1500 would give 1500 * 96 /
    // 1440 = 100 pixels.
    const int minWidth = qRound(panel.MinWidth() * panel.logicalDpiX() / 1440.0);
    EXPECT_FALSE(findtest::Shoot(&panel, QSize(minWidth, panel.ClientHeight()), QStringLiteral("findtpl-min")).isNull());
    findtest::Shoot(&panel, QSize(360, 260), QStringLiteral("findtpl-large"));
    EXPECT_EQ(findtest::CutLabels(&panel), QStringList());
    const QRect cancel = panel.CancelButton()->geometry();
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to reach the edge; the
    // remaining 4 is the gap between the buttons.
    EXPECT_EQ(panel.FindButton()->geometry().right() + 1 + 4, cancel.left());
    panel.SetShowCancelButton(false);
    // The rectangle was copied before Cancel was hidden; Find has to move into exactly that place.
    EXPECT_EQ(panel.FindButton()->geometry(), cancel);
}

} // namespace
