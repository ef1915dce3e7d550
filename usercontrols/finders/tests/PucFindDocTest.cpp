// SPDX-License-Identifier: GPL-3.0-or-later
// The document search-condition panel without a host: its fixed lists, the condition it writes and
// restores, the ordered input check, the buttons, keys, sizing and skin.
#include "FindPanelsTestSupport.h"

#include "PucCaseInput.h"
#include "PucFindDoc.h"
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
using findtest::Items;
using findtest::ItemsOf;
using findtest::SelectedId;

namespace {

// Drives the document find panel through its public calls: SetData loads a condition from XML, the
// controls are changed or inspected, and GetData checks the input and writes the condition back.
// Table-driven tests build a fresh panel for each row, so no choice leaks from one to the next. No
// lookup data is supplied here, so the author, document type and file type lists hold only their
// unspecified entry, and other ids count as unlisted. Messages and signals are recorded and
// compared with the expected ones.
const QString kNoText = QStringLiteral("请输入待查找的内容。");
const QString kNoField = QStringLiteral("请选择查找内容所属性质。");

// Builds the item list from UTF-8 literals, keeping order and repeated names; the restore test
// needs both to show which of two equal names wins.
Items Row(std::initializer_list<std::pair<const char *, const char *>> items)
{
    Items out;
    for (const auto &[name, value] : items)
        out.append({QString::fromUtf8(name), QString::fromUtf8(value)});
    return out;
}

TEST(PucFindDoc, CreatedWithoutAHostItOffersTheFixedListsAndNoContentField)
{
    PucFindDoc panel;
    EXPECT_EQ(findtest::IdsOf(panel.ContentFieldCombo()), QStringList({"id", "name", "remark"}));
    EXPECT_EQ(findtest::TextsOf(panel.ContentFieldCombo()), QStringList({"文档编号", "文档标题", "备注"}));
    EXPECT_EQ(SelectedId(panel.ContentFieldCombo()), QStringLiteral("<none>"));
    EXPECT_EQ(findtest::IdsOf(panel.ProtectFlagCombo()), QStringList({"-1", "0", "1"}));
    EXPECT_EQ(findtest::TextsOf(panel.ProtectFlagCombo()),
              QStringList({"（未指定）", "只显示共享文档", "只显示受保护文档"}));
    EXPECT_EQ(findtest::IdsOf(panel.DocTypeCombo()), QStringList({"-1"}));
    EXPECT_EQ(findtest::IdsOf(panel.DocFileTypeCombo()), QStringList({"-1"}));
    // The unspecified author has an empty id, where the other lists use "-1".
    EXPECT_EQ(findtest::IdsOf(panel.ChargeEmpCombo()), QStringList({""}));
    EXPECT_EQ(findtest::TextsOf(panel.ChargeEmpCombo()), QStringList({"（未指定）"}));
    for (QComboBox *combo : {panel.DocTypeCombo(), panel.DocFileTypeCombo(), panel.ProtectFlagCombo(),
                             panel.ChargeEmpCombo()})
        EXPECT_EQ(combo->currentIndex(), 0) << combo->objectName().toStdString();
    // Before the first condition the content field has no choice, so Find asks for one.
    MessageRecorder messages;
    // The text is filled in first because the check looks at it before the content field; blank
    // text would give the other message.
    panel.FindContentEdit()->setText(QStringLiteral("合同"));
    // The old value shows that a failed GetData empties its output instead of leaving it
    // untouched.
    QString xml = QStringLiteral("old");
    EXPECT_FALSE(panel.GetData(xml));
    EXPECT_EQ(xml, QString());
    EXPECT_EQ(messages.texts(), QStringList({kNoField}));
}

// One row of the build test. An expected list with a single item checks only the data item; a
// longer one is compared as a whole.
struct BuildCase
{
    const char *text;
    const char *field;
    // Row index in the protect list, not its id: 0 gives "-1", 1 gives "0" and 2 gives "1".
    int protect;
    Items expected;
};

TEST(PucFindDoc, TheConditionCarriesTheWrappedTextAndEveryItemInOrder)
{
    // A star is added on a side only if the text does not already have a star or question mark
    // there: "abc" becomes "*abc*", "?abc" becomes "?abc*", and "?" stays as it is. Outer blanks
    // are trimmed and inner ones kept. Percent sign, underscore and backslash get no escaping at
    // this stage.
    const BuildCase cases[] = {
        {"abc", "id", 0,
         Row({{"data", "*abc*"}, {"field", "id"}, {"case", ""}, {"emp", ""}, {"type", "-1"}, {"filetype", "-1"},
              {"protect", "-1"}})},
        {"  合同 纠纷 ", "name", 1,
         Row({{"data", "*合同 纠纷*"}, {"field", "name"}, {"case", ""}, {"emp", ""}, {"type", "-1"},
              {"filetype", "-1"}, {"protect", "0"}})},
        {"*abc", "remark", 2,
         Row({{"data", "*abc*"}, {"field", "remark"}, {"case", ""}, {"emp", ""}, {"type", "-1"},
              {"filetype", "-1"}, {"protect", "1"}})},
        {"?abc", "id", 0, Row({{"data", "?abc*"}})},
        {"abc*", "id", 0, Row({{"data", "*abc*"}})},
        {"abc?", "id", 0, Row({{"data", "*abc?"}})},
        {"*a?b*", "id", 0, Row({{"data", "*a?b*"}})},
        {"?", "id", 0, Row({{"data", "?"}})},
        {"%_\\", "id", 0, Row({{"data", "*%_\\*"}})},
    };
    for (const BuildCase &c : cases) {
        SCOPED_TRACE(c.text);
        PucFindDoc panel;
        // A new panel has no content field, and GetData would refuse it. This must come before the
        // text is set, because SetData resets the text.
        ASSERT_TRUE(panel.SetData(ConditionXml(Row({{"field", c.field}}))));
        panel.FindContentEdit()->setText(QString::fromUtf8(c.text));
        panel.ProtectFlagCombo()->setCurrentIndex(c.protect);
        QString xml;
        ASSERT_TRUE(panel.GetData(xml)) << panel.GetLastError().toStdString();
        EXPECT_TRUE(xml.startsWith(QStringLiteral("<row>"))) << xml.toStdString();
        const Items items = ItemsOf(xml);
        // The short rows look at the wrapping alone, so the remaining items are not repeated in
        // them.
        if (c.expected.size() == 1) {
            EXPECT_EQ(items.first(), c.expected.first());
        } else {
            EXPECT_EQ(items, c.expected);
        }
    }
}

// One row of the restore test: the condition to load and the text and ids the panel must show
// afterwards.
struct RestoreCase
{
    const char *what;
    Items condition;
    QString text;
    QString field;
    QString protect;
    QString docType;
};

TEST(PucFindDoc, AConditionIsRestoredAfterAReset)
{
    // Outer stars come off only when something remains between them: "*abc*" gives "abc" and "***"
    // gives "*", while "*" and "*a" stay whole. Item names match in any case and the first one
    // wins, so "FIELD" beats the later "field". A missing field item selects "id", but an id that
    // is not listed leaves the combo without a selection.
    const RestoreCase cases[] = {
        {"outer stars dropped", Row({{"data", "*abc*"}, {"field", "name"}, {"protect", "1"}}), "abc", "name", "1", "-1"},
        {"question marks kept", Row({{"data", "?ab*"}, {"field", "id"}}), "?ab", "id", "-1", "-1"},
        {"trailing question mark kept", Row({{"data", "*ab?"}}), "ab?", "id", "-1", "-1"},
        {"one character", Row({{"data", "*"}}), "*", "id", "-1", "-1"},
        {"two characters", Row({{"data", "*a"}}), "*a", "id", "-1", "-1"},
        {"three stars", Row({{"data", "***"}}), "*", "id", "-1", "-1"},
        {"unspecified", Row({{"data", "*x*"}, {"type", "-1"}, {"filetype", "-1"}, {"protect", "-1"}}), "x", "id", "-1",
         "-1"},
        {"names without regard to case, the first winning",
         Row({{"FIELD", "remark"}, {"field", "name"}, {"Protect", "0"}, {"protect", "1"}}), "", "remark", "0", "-1"},
        {"unknown items ignored", Row({{"category", "x"}, {"field", "name"}}), "", "name", "-1", "-1"},
        {"an id no longer listed", Row({{"field", "title"}, {"type", "7"}, {"protect", "2"}}), "", "<none>", "<none>",
         "<none>"},
        {"empty condition resets", {}, "", "id", "-1", "-1"},
    };
    for (const RestoreCase &c : cases) {
        SCOPED_TRACE(c.what);
        PucFindDoc panel;
        // Something chosen before, which the reset undoes.
        panel.FindContentEdit()->setText(QStringLiteral("旧内容"));
        // Index 2 is "remark" here and "1" in the protect list, neither of which is the reset
        // value, so a skipped reset would show.
        panel.ContentFieldCombo()->setCurrentIndex(2);
        panel.ProtectFlagCombo()->setCurrentIndex(2);
        // Attached after the choices above, so only signals raised by SetData are counted.
        QSignalSpy fields(&panel, &PucFindDoc::ContentFieldSelectionChanged);
        // The last row passes an empty string, not a row element without items.
        ASSERT_TRUE(panel.SetData(c.condition.isEmpty() ? QString() : ConditionXml(c.condition)));
        EXPECT_EQ(panel.FindContentEdit()->text(), c.text);
        EXPECT_EQ(SelectedId(panel.ContentFieldCombo()), c.field);
        EXPECT_EQ(SelectedId(panel.ProtectFlagCombo()), c.protect);
        EXPECT_EQ(SelectedId(panel.DocTypeCombo()), c.docType);
        // No row names an author, so the unspecified entry with its empty id is expected
        // throughout.
        EXPECT_EQ(SelectedId(panel.ChargeEmpCombo()), QString());
        // The restored field is announced; a condition without one announces nothing.
        const bool bHasField = ConditionXml(c.condition).contains(QStringLiteral("\"field\""), Qt::CaseInsensitive);
        // Exactly one signal is expected even for the row that holds both "FIELD" and "field".
        ASSERT_EQ(fields.size(), bHasField ? 1 : 0);
        if (bHasField) {
            EXPECT_EQ(fields.first().first().toString(), c.field == QStringLiteral("<none>") ? QString() : c.field);
        }
    }
}

TEST(PucFindDoc, MalformedXmlAnswersFalseWithTheParsersTextAndLeavesThePanelReset)
{
    PucFindDoc panel;
    // Values that differ from the reset state, to show that the panel is cleared even though the
    // condition cannot be read.
    panel.FindContentEdit()->setText(QStringLiteral("旧内容"));
    panel.ProtectFlagCombo()->setCurrentIndex(1);
    // The col element is never closed, so the closing row tag does not match and parsing fails.
    EXPECT_FALSE(panel.SetData(QStringLiteral("<row><col name=\"data\" value=\"x\"></row>")));
    EXPECT_EQ(panel.GetLastError(), QStringLiteral("Failed to load items Xml."));
    EXPECT_EQ(panel.FindContentEdit()->text(), QString());
    EXPECT_EQ(SelectedId(panel.ProtectFlagCombo()), QStringLiteral("-1"));
    // A later success keeps the text of the last failure.
    EXPECT_TRUE(panel.SetData(QStringLiteral("   ")));
    // Because the text is not cleared, it describes the latest call only when that call answered
    // false.
    EXPECT_EQ(panel.GetLastError(), QStringLiteral("Failed to load items Xml."));
    // Answers false even for a well-formed condition and leaves the find text empty.
    EXPECT_FALSE(panel.SetHistoryData(ConditionXml(Row({{"data", "*x*"}}))));
    EXPECT_EQ(panel.FindContentEdit()->text(), QString());
}

// One row of the input check test; focus is the object name of the control that must receive the
// focus.
struct CheckCase
{
    const char *what;
    QString text;
    Items condition;
    QString message;
    const char *focus;
};

TEST(PucFindDoc, TheInputCheckStopsAtTheFirstFaultWithItsMessageAndFocus)
{
    // The rows follow the order of the check: text, content field, author, document type, file
    // type, protect flag. All but the last also contain a later fault, so a changed order would
    // show up as a different message. The first row, for example, has blank text together with an
    // unlisted author and type, and only the text is reported.
    const CheckCase cases[] = {
        {"blank text before anything else", QStringLiteral("  "), Row({{"emp", "{GONE}"}, {"type", "9"}}), kNoText,
         "txtFindContent"},
        {"no content field", QStringLiteral("x"), Row({{"field", "title"}, {"emp", "{GONE}"}}), kNoField,
         "icContentField"},
        {"author no longer listed", QStringLiteral("x"), Row({{"field", "id"}, {"emp", "{GONE}"}, {"type", "9"}}),
         QStringLiteral("请选择文档作者。"), "icChargeEmp"},
        {"document type no longer listed", QStringLiteral("x"), Row({{"field", "id"}, {"type", "9"}, {"filetype", "9"}}),
         QStringLiteral("请选择文档类型。"), "icDocType"},
        {"file type no longer listed", QStringLiteral("x"), Row({{"field", "id"}, {"filetype", "9"}, {"protect", "9"}}),
         QStringLiteral("请选择文件类型。"), "icDocFileType"},
        {"shared or protected no longer listed", QStringLiteral("x"), Row({{"field", "id"}, {"protect", "9"}}),
         QStringLiteral("请选择是否查找共享文档。"), "icProtectFlag"},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.what);
        PucFindDoc panel;
        // QApplication::focusWidget only reports a widget of the active window, so the focus check
        // below needs the panel shown and active.
        ASSERT_TRUE(ShowActive(&panel));
        ASSERT_TRUE(panel.SetData(ConditionXml(c.condition)));
        // Set after SetData, since these conditions have no data item and loading them empties the
        // text.
        panel.FindContentEdit()->setText(c.text);
        // Parks the focus on a control that no row expects, so a check that fails to move it is
        // noticed.
        panel.FindButton()->setFocus();
        MessageRecorder messages;
        QSignalSpy found(&panel, &PucFindDoc::FindButtonClicked);
        QString xml = QStringLiteral("old");
        EXPECT_FALSE(panel.GetData(xml));
        EXPECT_EQ(xml, QString());
        EXPECT_EQ(panel.GetLastError(), c.message);
        EXPECT_EQ(QApplication::focusWidget(), panel.findChild<QWidget *>(QString::fromLatin1(c.focus)));
        // The Find button runs the same check and then raises nothing.
        panel.FindButton()->click();
        EXPECT_EQ(found.size(), 0);
        // One message comes from the direct GetData call and one from the click.
        ASSERT_EQ(messages.shown.size(), 2U);
        for (const pelk::MessageRequest &shown : messages.shown) {
            EXPECT_EQ(shown.text, c.message);
            EXPECT_EQ(shown.title, QString());
            EXPECT_EQ(shown.icon, pelk::MessageIcon::Error);
        }
    }
}

TEST(PucFindDoc, FindAndEnterInTheTextRaiseFindOnlyForValidInputCancelAlways)
{
    PucFindDoc panel;
    ASSERT_TRUE(ShowActive(&panel));
    QSignalSpy found(&panel, &PucFindDoc::FindButtonClicked);
    QSignalSpy cancelled(&panel, &PucFindDoc::CancelButtonClicked);
    ASSERT_TRUE(panel.SetData(ConditionXml(Row({{"data", "*合同*"}, {"field", "name"}}))));
    // Moves the focus away first, so the next call is a real focus change; entering the edit is
    // what selects its text.
    panel.ContentFieldCombo()->setFocus();
    panel.FindContentEdit()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(panel.FindContentEdit()->selectedText(), QStringLiteral("合同"));
    // Return in the edit must raise the same signal as the button, so the count goes from 1 to 2
    // with the click below.
    QTest::keyClick(panel.FindContentEdit(), Qt::Key_Return);
    EXPECT_EQ(found.size(), 1);
    panel.FindButton()->click();
    EXPECT_EQ(found.size(), 2);
    panel.CancelButton()->click();
    EXPECT_EQ(cancelled.size(), 1);
    // Cancel must not raise Find as well.
    EXPECT_EQ(found.size(), 2);

    // Enter in a list moves on in the tab order instead.
    panel.ChargeEmpCombo()->setFocus();
    // The author list passes the focus to the document type list, and the Find count must stay at
    // 2.
    QTest::keyClick(panel.ChargeEmpCombo(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), panel.DocTypeCombo());
    QTest::keyClick(panel.ProtectFlagCombo(), Qt::Key_Return);
    EXPECT_EQ(found.size(), 2);
}

TEST(PucFindDoc, ConditionsRoundTripThroughSetDataAndGetData)
{
    // Lists all seven items in the order they are written, because GetData also writes the
    // unspecified ones; leaving one out would break the comparison.
    const Items condition = Row({{"data", "*合?同*"}, {"field", "remark"}, {"case", ""}, {"emp", ""}, {"type", "-1"},
                                 {"filetype", "-1"}, {"protect", "1"}});
    PucFindDoc panel;
    ASSERT_TRUE(panel.SetData(ConditionXml(condition)));
    QString xml;
    ASSERT_TRUE(panel.GetData(xml));
    EXPECT_EQ(ItemsOf(xml), condition);
}

TEST(PucFindDoc, WithoutCancelFindTakesCancelsPlace)
{
    PucFindDoc panel;
    panel.resize(300, 420);
    panel.show();
    // The geometry is read only after the panel is shown and its events have run, when the layout
    // is in place.
    QApplication::processEvents();
    const QRect cancel = panel.CancelButton()->geometry();
    const QRect find = panel.FindButton()->geometry();
    // QRect::right is left plus width minus one, so adding 1 gives the true edge; the remaining 4
    // pixels are the gap between the buttons.
    EXPECT_EQ(find.right() + 1 + 4, cancel.left());
    EXPECT_EQ(find.top(), cancel.top());
    panel.SetShowCancelButton(false);
    EXPECT_FALSE(panel.CancelButton()->isVisible());
    // No events are processed after the switch, so the panel has to move the button within the
    // call itself.
    EXPECT_EQ(panel.FindButton()->geometry(), cancel);
    panel.SetShowCancelButton(true);
    EXPECT_TRUE(panel.CancelButton()->isVisible());
    EXPECT_EQ(panel.FindButton()->geometry(), find);
}

TEST(PucFindDoc, CollapsingTheScopeChangesTheClientHeight)
{
    PucFindDoc panel;
    panel.resize(300, 420);
    panel.show();
    QApplication::processEvents();
    // Height with the section open, the reference for both the collapsed and the reopened state.
    const qint32 expanded = panel.ClientHeight();
    PucPanelSection *scope = panel.TaskPanel()->FindSection(PucFindDoc::ScopeSection);
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->Expanded());
    EXPECT_TRUE(scope->Collapsible());
    EXPECT_EQ(scope->Caption(), QStringLiteral("设置文档查找范围"));
    QSignalSpy changed(&panel, &PucFindDoc::ClientHeightChanged);
    scope->SetExpanded(false);
    // The number of signals is left open; what matters is that the change is announced at all.
    EXPECT_GE(changed.size(), 1);
    EXPECT_LT(panel.ClientHeight(), expanded);
    scope->SetExpanded(true);
    EXPECT_EQ(panel.ClientHeight(), expanded);
    // The minimum size is given in units of 1440 to the inch, not in pixels: at 96 dpi, 150 pixels
    // give 2250 and 60 pixels give 900.
    EXPECT_EQ(panel.MinWidth(), qRound(150 * 1440.0 / panel.logicalDpiX()));
    EXPECT_EQ(panel.MinHeight(), qRound(60 * 1440.0 / panel.logicalDpiY()));
}

TEST(PucFindDoc, TheSkinGivesTheButtonsTheirPictures)
{
    PucFindDoc panel;
    FindTestSkin skin;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // Only the Find picture is supplied, so the Cancel button shows what happens when the skin has
    // none.
    skin.icons.insert(QStringLiteral("btn.find.gif"), QIcon(red));
    // A null skin must be accepted and leave the button without a picture.
    panel.ApplySkin(nullptr);
    EXPECT_TRUE(panel.FindButton()->icon().isNull());
    panel.ApplySkin(&skin);
    EXPECT_FALSE(panel.FindButton()->icon().isNull());
    // The Cancel picture was requested, as the check below shows, but an unanswered request leaves
    // the icon empty.
    EXPECT_TRUE(panel.CancelButton()->icon().isNull());
    EXPECT_TRUE(skin.asked.contains(QStringLiteral("btn.find.gif|@pic")));
    EXPECT_TRUE(skin.asked.contains(QStringLiteral("btn.cancel.gif|@pic")));
    // The case input takes the same skin for its own button.
    EXPECT_TRUE(skin.asked.contains(QStringLiteral("btn.file.gif|@pic")));
}

TEST(PucFindDoc, ShownAtItsMinimumAndALargerSize)
{
    PucFindDoc panel;
    QString path;
    // Converts the minimum back to pixels: 2250 units at 96 dpi give 150. ClientHeight is already
    // in pixels and is used unchanged.
    const int minWidth = qRound(panel.MinWidth() * panel.logicalDpiX() / 1440.0);
    QImage image = findtest::Shoot(&panel, QSize(minWidth, panel.ClientHeight()), QStringLiteral("finddoc-min"), &path);
    EXPECT_FALSE(image.isNull()) << path.toStdString();
    image = findtest::Shoot(&panel, QSize(360, 480), QStringLiteral("finddoc-large"), &path);
    // The image is measured in device pixels, so at a ratio of 2 the expected size is 720 by 960.
    EXPECT_EQ(image.size(), QSize(360, 480) * image.devicePixelRatio());
    // The helper must find no cut labels at the larger size; the minimum size is not held to this.
    EXPECT_EQ(findtest::CutLabels(&panel), QStringList());
    // The scope controls end where the find text ends.
    const QWidget *text = panel.FindContentEdit();
    const QWidget *docType = panel.DocTypeCombo();
    // Positions are mapped to the panel before comparing, because a widget's own coordinates are
    // relative to its parent. Adding the width to the mapping gives the right edge.
    EXPECT_EQ(docType->mapTo(&panel, QPoint(docType->width(), 0)).x(), text->mapTo(&panel, QPoint(text->width(), 0)).x());
    // Left edges this time: the case input must line up with the document type list.
    EXPECT_EQ(panel.CaseInput()->mapTo(&panel, QPoint(0, 0)).x(), docType->mapTo(&panel, QPoint(0, 0)).x());
}

} // namespace
