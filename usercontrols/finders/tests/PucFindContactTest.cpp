// SPDX-License-Identifier: GPL-3.0-or-later
// The contact search panel: up to seven text rows with one field each (a field taken by one row not
// offered in the others), the condition with its numbered items and "count", the scope lists and their
// events, the options, and the rows added by the link and removed by the delete entry.
#include "PucFindContact.h"

#include "FindConditionTestSupport.h"

#include "MessageRecorder.h"
#include "PcuGeneralItems.h"
#include "PucSectionPanel.h"
#include "WindowTestSupport.h"

#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using findtest::ConditionOf;
using findtest::NameValues;
using findtest::TextsOf;

namespace {

// Drives a PucFindContact in a plain window and compares the conditions it writes with those it
// was given. Row 0 is always present; rows 1 to 6 sit in the extra section, where the link adds
// them, a condition restores them and the delete entry takes them away. Rows count from 0 but the
// items from 1, so row 0 is written as "data1" and "field1". The helpers stand in for the user by
// raising the signals that a click or a pick would raise.
class FindContact : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(340, 640);
        // Owned by the window; the fixture's pointers are for access only.
        panel = new PucFindContact(&window);
        panel->setGeometry(0, 0, 340, 640);
        extra = panel->TaskPanel()->FindSection(PucFindContact::ExtraSection);
        link = extra->FindItem(PucFindContact::AddLinkItem);
    }

    // For states in which the panel has to accept its input: a refusal fails the test. Tests that
    // expect a refusal call GetData directly.
    QString Get()
    {
        QString xml;
        EXPECT_TRUE(panel->GetData(xml));
        return xml;
    }

    // What the user does: clicks the link, picks an entry of a field combo.
    void ClickAddLink() { Q_EMIT panel->TaskPanel()->ItemClicked(PucFindContact::AddLinkItem, link->Rect().center()); }
    void Pick(QComboBox *combo, const QString &sText)
    {
        // Finds only what the list offers at this moment, so picking a field already taken by
        // another row fails here.
        const int index = combo->findText(sText);
        ASSERT_GE(index, 0) << sText.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    // Leaves out row 0, so the result runs from 0 to 6 and is one less than the number of rows in
    // use.
    int ShownRows() const
    {
        int n = 0;
        for (int k = 1; k < PucFindContact::kRowCount; ++k)
            n += panel->RowShown(k) ? 1 : 0;
        return n;
    }

    QWidget window;
    PucFindContact *panel = nullptr;
    PucPanelSection *extra = nullptr;
    PucPanelItem *link = nullptr;
};

} // namespace

TEST_F(FindContact, FreshPanelRefusesTheEmptyTextAndWritesOneRow)
{
    // The focus checks below need an active window; without one focusWidget would not report the
    // panel's controls.
    ASSERT_TRUE(ShowActive(&window));
    MessageRecorder boxes;
    // Filled beforehand to show that a refused GetData clears the text rather than leaving the old
    // one.
    QString xml = QStringLiteral("x");
    // The focus starts elsewhere, so finding it in row 0 afterwards proves that the refusal moved
    // it.
    panel->CustomerCombo()->setFocus();
    EXPECT_FALSE(panel->GetData(xml));
    EXPECT_TRUE(xml.isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("请输入查找内容。")});
    EXPECT_EQ(QApplication::focusWidget(), panel->RowEdit(0));
    EXPECT_FALSE(extra->Expanded());
    EXPECT_FALSE(panel->TaskPanel()->FindSection(PucFindContact::ScopeSection)->Expanded());

    panel->RowEdit(0)->setText(QStringLiteral("张"));
    // The text is now valid and the field is missing, which brings up the second check: its own
    // message, and the focus on the field combo instead of the edit.
    panel->RowFieldCombo(0)->setCurrentIndex(-1);
    EXPECT_FALSE(panel->GetData(xml));
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("请指定查找内容的性质。"));
    EXPECT_EQ(QApplication::focusWidget(), panel->RowFieldCombo(0));

    panel->RowFieldCombo(0)->setCurrentIndex(1);
    // The four scope items are written even when nothing is chosen, with empty values, and "count"
    // comes between the rows and them.
    EXPECT_EQ(NameValues(Get()), (QStringList{QStringLiteral("data1=*张*"), QStringLiteral("field1=name"),
                                         QStringLiteral("count=1"), QStringLiteral("company="), QStringLiteral("type="),
                                         QStringLiteral("customer="), QStringLiteral("emp=")}));
}

TEST_F(FindContact, SevenRowsRoundTripWithTheScope)
{
    QSignalSpy company(panel, &PucFindContact::ContactCompanyPersonSelectionChanged);
    QSignalSpy customer(panel, &PucFindContact::ContactCustomerSelectionChanged);
    // Uses each of the seven fields once and lists the items in writing order, so the final
    // comparison covers the order as well.
    const QStringList stored{
        QStringLiteral("data1=*张*"),    QStringLiteral("field1=name"),   QStringLiteral("data2=?138*"),
        QStringLiteral("field2=tel"),    QStringLiteral("data3=*a*b*"),   QStringLiteral("field3=email"),
        QStringLiteral("data4=*北京*"),  QStringLiteral("field4=address"), QStringLiteral("data5=*C01*"),
        QStringLiteral("field5=id"),     QStringLiteral("data6=*1980*"),  QStringLiteral("field6=personal"),
        QStringLiteral("data7=*重要*"),  QStringLiteral("field7=remark"), QStringLiteral("count=7"),
        QStringLiteral("company=person"), QStringLiteral("type=lawer"),   QStringLiteral("customer=customer"),
        QStringLiteral("emp=")};
    ASSERT_TRUE(panel->SetData(ConditionOf(stored)));
    EXPECT_TRUE(extra->Expanded());
    // Seven rows in use, with row 0 not counted.
    EXPECT_EQ(ShownRows(), 6);
    // The trailing "*" is removed for editing, while the leading "?" belongs to the user's text
    // and stays. Writing adds just the end again and gives "?138*".
    EXPECT_EQ(panel->RowEdit(1)->text(), QStringLiteral("?138"));
    EXPECT_EQ(panel->RowFieldCombo(1)->currentText(), QStringLiteral("电话号码"));
    // Only the outer stars of "*a*b*" are decoration; the inner one is part of the text.
    EXPECT_EQ(panel->RowEdit(2)->text(), QStringLiteral("a*b"));
    // Restoring a condition reports each of these choices exactly once.
    ASSERT_EQ(company.count(), 1);
    EXPECT_EQ(company.at(0).at(0).value<PFC_COMPANY_PERSON_SELECTION_ENUM>(), PCPS_PERSON);
    ASSERT_EQ(customer.count(), 1);
    EXPECT_EQ(customer.at(0).at(0).value<PFC_CUSTOMER_SELECTION_ENUM>(), PCSE_GENERAL_CUSTOMER);
    EXPECT_EQ(NameValues(Get()), stored);

    // Rows shown by a condition leave the link as it was.
    EXPECT_TRUE(link->Visible());
}

TEST_F(FindContact, CountUnknownFieldsAndShortTextsAreReadAsStored)
{
    // "stored" goes into the panel and "built" is what it must write back; an empty "built" means
    // that nothing is restored and GetData refuses. "rows" counts as ShownRows does, without row
    // 0.
    struct Case
    {
        const char *name;
        QStringList stored;
        QStringList built;
        int rows;
        bool expanded;
    };
    QStringList nine;
    // Every pair names the field "id": the rule that a field is taken by one row governs the
    // offered lists and does not drop repeats from a stored condition.
    for (int i = 1; i <= 9; ++i)
        nine << QStringLiteral("data%1=*t%1*").arg(i) << QStringLiteral("field%1=id").arg(i);
    QStringList nineBuilt;
    // Pairs 8 and 9 are missing here because the panel has seven rows; "count" is written as 7
    // accordingly.
    for (int i = 1; i <= 7; ++i)
        nineBuilt << QStringLiteral("data%1=*t%1*").arg(i) << QStringLiteral("field%1=id").arg(i);
    const QStringList scope{QStringLiteral("company="), QStringLiteral("type="), QStringLiteral("customer="),
                            QStringLiteral("emp=")};
    // The extra section opens by the stored count, not by the rows that result. In the last case
    // pair 1 is empty, so pair 2 moves into row 0 and no extra row shows, yet count 2 opens the
    // section. The unknown field "fax" shows a row that is then not written, giving count 1.
    // "NAME" is matched regardless of case and written back as "name".
    const Case cases[] = {
        {"count 9 reads seven pairs", nine + QStringList{QStringLiteral("count=9")},
         nineBuilt + QStringList{QStringLiteral("count=7")} + scope, 6, true},
        {"an unknown field leaves its row without a field, dropped again",
         {QStringLiteral("data1=*a*"), QStringLiteral("field1=id"), QStringLiteral("data2=*b*"),
          QStringLiteral("field2=fax"), QStringLiteral("count=2")},
         QStringList{QStringLiteral("data1=*a*"), QStringLiteral("field1=id"), QStringLiteral("count=1")} + scope, 1,
         true},
        {"count 1 leaves the extra section as it was",
         {QStringLiteral("data1=*ab*"), QStringLiteral("field1=NAME"), QStringLiteral("data2=*x*"),
          QStringLiteral("field2=id"), QStringLiteral("count=1")},
         QStringList{QStringLiteral("data1=*ab*"), QStringLiteral("field1=name"), QStringLiteral("count=1")} + scope, 0,
         false},
        {"two characters stay as stored",
         {QStringLiteral("data1=a*"), QStringLiteral("field1=id"), QStringLiteral("count=x")},
         {}, 0, false},
        {"a pair with an empty text is skipped",
         {QStringLiteral("data1="), QStringLiteral("field1=id"), QStringLiteral("data2=a*"), QStringLiteral("field2=tel"),
          QStringLiteral("count=2")},
         QStringList{QStringLiteral("data1=*a*"), QStringLiteral("field1=tel"), QStringLiteral("count=1")} + scope, 0,
         true},
    };
    MessageRecorder boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Closed before each case, so an open section afterwards is the work of this SetData.
        extra->SetExpanded(false);
        ASSERT_TRUE(panel->SetData(ConditionOf(c.stored)));
        EXPECT_EQ(ShownRows(), c.rows);
        EXPECT_EQ(extra->Expanded(), c.expanded);
        if (c.built.isEmpty()) {
            // Count "x" reads as 0: nothing restored, the fresh text check fails.
            EXPECT_TRUE(panel->RowEdit(0)->text().isEmpty());
            QString xml;
            EXPECT_FALSE(panel->GetData(xml));
            // Get would report the expected refusal as a failure, so this case ends here.
            continue;
        }
        EXPECT_EQ(NameValues(Get()), c.built);
    }
    ASSERT_TRUE(panel->SetData(ConditionOf({QStringLiteral("data1=a*"), QStringLiteral("field1=id"), QStringLiteral("count=1")})));
    // With two characters the star is kept as part of the text, whereas "*ab*" in the next step
    // loses both of its stars.
    EXPECT_EQ(panel->RowEdit(0)->text(), QStringLiteral("a*"));
    ASSERT_TRUE(panel->SetData(ConditionOf({QStringLiteral("data1=*ab*"), QStringLiteral("field1=id"), QStringLiteral("count=1")})));
    EXPECT_EQ(panel->RowEdit(0)->text(), QStringLiteral("ab"));
}

TEST_F(FindContact, ASecondConditionReplacesTheFirstEntirely)
{
    // Fills two extra rows and two scope lists, so that each has something the next condition must
    // clear.
    ASSERT_TRUE(panel->SetData(ConditionOf({QStringLiteral("data1=*a*"), QStringLiteral("field1=id"),
                                          QStringLiteral("data2=*b*"), QStringLiteral("field2=tel"),
                                          QStringLiteral("data3=*c*"), QStringLiteral("field3=remark"),
                                          QStringLiteral("count=3"), QStringLiteral("company=company"),
                                          QStringLiteral("customer=not")})));
    EXPECT_EQ(ShownRows(), 2);
    ASSERT_TRUE(panel->SetData(ConditionOf({QStringLiteral("data1=*z*"), QStringLiteral("field1=email"),
                                          QStringLiteral("count=1")})));
    EXPECT_EQ(ShownRows(), 0);
    // Only the link is left as an item: the rows' items have been taken out of the section, not
    // merely hidden.
    EXPECT_EQ(extra->ItemCount(), 1);
    EXPECT_TRUE(panel->RowEdit(1)->text().isEmpty());
    // "company" and "customer" were set by the first condition and are missing from the second, so
    // they return to empty.
    EXPECT_EQ(NameValues(Get()), (QStringList{QStringLiteral("data1=*z*"), QStringLiteral("field1=email"),
                                         QStringLiteral("count=1"), QStringLiteral("company="), QStringLiteral("type="),
                                         QStringLiteral("customer="), QStringLiteral("emp=")}));
    // A value no list has: that list left without a selection, no event, the item written empty.
    QSignalSpy typeSpy(panel, &PucFindContact::ContactTypeSelectionChanged);
    // "judge" and "{GONE}" match no entry. SetData still succeeds, so one outdated value does not
    // lose the rest of the condition.
    ASSERT_TRUE(panel->SetData(ConditionOf({QStringLiteral("data1=*z*"), QStringLiteral("field1=id"), QStringLiteral("count=1"),
                                          QStringLiteral("type=judge"), QStringLiteral("emp={GONE}")})));
    EXPECT_EQ(typeSpy.count(), 0);
    EXPECT_EQ(panel->ContactTypeCombo()->currentIndex(), -1);
    EXPECT_EQ(panel->ChargeEmpCombo()->currentIndex(), -1);
    EXPECT_TRUE(NameValues(Get()).contains(QStringLiteral("type=")));
    // A row without any items is refused as history data.
    EXPECT_FALSE(panel->SetHistoryData(QStringLiteral("<row/>")));
}

TEST_F(FindContact, AFieldTakenByOneRowIsNotOfferedInTheOthers)
{
    // Row 0's list is rebuilt by a focus event, which needs an active window.
    ASSERT_TRUE(ShowActive(&window));
    panel->RowFieldCombo(0)->setCurrentIndex(1); // 联系人姓名／单位名称
    ClickAddLink();
    ASSERT_TRUE(panel->RowShown(1));
    QComboBox *row1 = panel->RowFieldCombo(1);
    // The delete entry and six of the seven fields; the name field is missing because row 0 holds
    // it.
    EXPECT_EQ(TextsOf(row1), (QStringList{QStringLiteral("（删除此查找条件）"), QStringLiteral("联系人编号"),
                                        QStringLiteral("电话号码"), QStringLiteral("电子邮箱／网站"),
                                        QStringLiteral("联系人地址"), QStringLiteral("个人信息"), QStringLiteral("备注")}));
    // A new row starts on the first free field. It must not start on the delete entry, although
    // that comes first in the list.
    EXPECT_EQ(row1->currentText(), QStringLiteral("联系人编号"));
    Pick(row1, QStringLiteral("电话号码"));

    // Row 0's list is rebuilt when it takes the focus: the phone field has gone from it.
    panel->RowFieldCombo(0)->setFocus();
    EXPECT_FALSE(TextsOf(panel->RowFieldCombo(0)).contains(QStringLiteral("电话号码")));
    EXPECT_EQ(panel->RowFieldCombo(0)->currentText(), QStringLiteral("联系人姓名／单位名称"));

    // Deleting the row offers the field again.
    Pick(row1, QStringLiteral("（删除此查找条件）"));
    EXPECT_FALSE(panel->RowShown(1));
    // The focus has to leave the combo first, because setting it again on a focused control raises
    // no focus event and the list would not be rebuilt.
    panel->RowEdit(0)->setFocus();
    panel->RowFieldCombo(0)->setFocus();
    EXPECT_TRUE(TextsOf(panel->RowFieldCombo(0)).contains(QStringLiteral("电话号码")));
}

// A field chosen in the pop-up with the mouse stays chosen: the focus coming back from the pop-up
// refilled the list and blanked it, and the search then refused.
TEST_F(FindContact, AFieldChosenWithTheMouseStaysChosen)
{
    ASSERT_TRUE(ShowActive(&window));
    MessageRecorder boxes;
    panel->RowEdit(0)->setFocus();
    QTest::keyClicks(panel->RowEdit(0), QStringLiteral("138"));
    QComboBox *combo = panel->RowFieldCombo(0);
    // Real mouse events are used here instead of Pick, because the focus moving to the pop-up and
    // back is what is being tested.
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *list = combo->view();
    // The pop-up may appear with a delay, and its entry positions are usable only once it is
    // visible.
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    const int row = combo->findText(QStringLiteral("电话号码"));
    ASSERT_GE(row, 0);
    // visualRect is in viewport coordinates, so the move and the click below go to the viewport
    // and not to the list itself.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // Waits for the pop-up to close, since the focus returns to the combo at that point.
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
    EXPECT_EQ(combo->currentText(), QStringLiteral("电话号码"));
    // Looks at the first pair alone; the count and scope items are covered by other tests.
    EXPECT_EQ(NameValues(Get()).mid(0, 2), (QStringList{QStringLiteral("data1=*138*"), QStringLiteral("field1=tel")}));
    // An empty list of messages shows that the search was not refused.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST_F(FindContact, TheLinkAddsUpToSevenRowsAndDeletingAMiddleRowMovesTheOthersUp)
{
    // Row 1 gets "t1" and so on up to "t6" in row 6, so each text tells where its row came from
    // after the move.
    for (int i = 0; i < 6; ++i) {
        ClickAddLink();
        panel->RowEdit(i + 1)->setText(QStringLiteral("t%1").arg(i + 1));
    }
    EXPECT_EQ(ShownRows(), 6);
    // With all seven rows in use there is nothing left to add, so the link hides; deleting a row
    // brings it back.
    EXPECT_FALSE(link->Visible());
    // Remembered rather than spelled out, since the panel chose these fields itself.
    const QString field3 = panel->RowFieldCombo(3)->currentText();
    const QString field4 = panel->RowFieldCombo(4)->currentText();

    Pick(panel->RowFieldCombo(2), QStringLiteral("（删除此查找条件）"));
    EXPECT_EQ(ShownRows(), 5);
    EXPECT_TRUE(link->Visible());
    // Row 2 held "t2" and is gone. Text and field move up together: "t3" from row 3 to row 2, "t4"
    // from row 4 to row 3, and the last row ends up empty.
    EXPECT_EQ(panel->RowEdit(2)->text(), QStringLiteral("t3"));
    EXPECT_EQ(panel->RowFieldCombo(2)->currentText(), field3);
    EXPECT_EQ(panel->RowEdit(3)->text(), QStringLiteral("t4"));
    EXPECT_EQ(panel->RowFieldCombo(3)->currentText(), field4);
    EXPECT_TRUE(panel->RowEdit(6)->text().isEmpty());

    // A blank extra row is not written and not counted.
    panel->RowEdit(0)->setText(QStringLiteral("主"));
    panel->RowEdit(5)->clear();
    const QStringList items = NameValues(Get());
    // Six rows are shown after the deletion: "主", "t1", "t3", "t4", "t5" and the one just cleared.
    // The blank one does not count, which leaves 5.
    EXPECT_TRUE(items.contains(QStringLiteral("count=5"))) << items.join(u' ').toStdString();
    EXPECT_EQ(items.at(0), QStringLiteral("data1=*主*"));
}

TEST_F(FindContact, ScopeClicksRaiseTheirValuesAndOptionsEnableLists)
{
    QSignalSpy customer(panel, &PucFindContact::ContactCustomerSelectionChanged);
    QSignalSpy type(panel, &PucFindContact::ContactTypeSelectionChanged);
    QSignalSpy emp(panel, &PucFindContact::ContactEmployeeSelectionChanged);
    // Returning to the unspecified entry is a choice of its own and reports PCSE_ALL, hence two
    // events from this list.
    Pick(panel->CustomerCombo(), QStringLiteral("法律顾问客户"));
    Pick(panel->CustomerCombo(), QStringLiteral("（未指定）"));
    Pick(panel->ContactTypeCombo(), QStringLiteral("公检法相关机构／个人"));
    Pick(panel->ChargeEmpCombo(), QStringLiteral("（未指定）"));
    ASSERT_EQ(customer.count(), 2);
    EXPECT_EQ(customer.at(0).at(0).value<PFC_CUSTOMER_SELECTION_ENUM>(), PCSE_CONSULTANT_CUSTOMER);
    EXPECT_EQ(customer.at(1).at(0).value<PFC_CUSTOMER_SELECTION_ENUM>(), PCSE_ALL);
    ASSERT_EQ(type.count(), 1);
    EXPECT_EQ(type.at(0).at(0).value<PFC_CONTACT_TYPE_SELECTION_ENUM>(), PCTS_GJF);
    // The lawyer list differs: picking its unspecified entry raises no event.
    EXPECT_EQ(emp.count(), 0);
    // The capital letter keeps the text from matching "company", and a text without a match counts
    // as no restriction.
    EXPECT_EQ(PucFindContact::GetCompanyPersonSelection(QStringLiteral("Company")), PCPS_ALL);

    // "0" and the unreadable "x" disable their lists, while "2abc" is read by its leading number 2
    // and enables.
    panel->SetOption(QStringLiteral("<group><option name='enablecompany' value='0'/>"
                                    "<option name='enabletype' value='x'/><option name='enablecustomer' value='2abc'/>"
                                    "<option name='showokbutton' value='1'/></group>"));
    EXPECT_FALSE(panel->CompanyCombo()->isEnabled());
    EXPECT_FALSE(panel->ContactTypeCombo()->isEnabled());
    EXPECT_TRUE(panel->CustomerCombo()->isEnabled());
    panel->SetOption(QStringLiteral("<group><option name='enabletype' value='1'/>"));
    EXPECT_FALSE(panel->ContactTypeCombo()->isEnabled()); // not parsed: nothing changes

    ClickAddLink();
    panel->RowEdit(1)->setText(QStringLiteral("附加"));
    panel->SetOption(QStringLiteral("<group><option name='enableextracondition' value='0'/></group>"));
    EXPECT_FALSE(extra->Visible());
    // Switching the extra conditions off also clears their rows, so a hidden row cannot add to the
    // condition unseen.
    EXPECT_TRUE(panel->RowEdit(1)->text().isEmpty());
    EXPECT_EQ(panel->RowFieldCombo(1)->currentIndex(), -1);
    panel->SetOption(QStringLiteral("<group><option name='enableextracondition' value='1'/></group>"));
    EXPECT_TRUE(extra->Visible());
}

TEST_F(FindContact, EnterInAnyTextRowFindsAndExpandCallsSetTheSections)
{
    ASSERT_TRUE(ShowActive(&window));
    QSignalSpy found(panel, &PucFindPanel::FindButtonClicked);
    QSignalSpy height(panel, &PucFindPanel::ClientHeightChanged);
    // Taken before the sections open, to compare with the height afterwards.
    const qint32 collapsed = panel->ClientHeight();
    panel->ExpandContactScope();
    panel->ExpandExtraCondition();
    EXPECT_GT(panel->ClientHeight(), collapsed);
    // At least one event for each of the two sections; further ones would be harmless.
    EXPECT_GE(height.count(), 2);

    panel->RowEdit(0)->setText(QStringLiteral("张"));
    ClickAddLink();
    panel->RowEdit(1)->setFocus();
    // Key_Return is the main key and Key_Enter the one on the keypad. Both must start the search,
    // the first tried in an extra row and the second in row 0.
    QTest::keyClick(panel->RowEdit(1), Qt::Key_Return);
    EXPECT_EQ(found.count(), 1);
    panel->RowEdit(0)->setFocus();
    QTest::keyClick(panel->RowEdit(0), Qt::Key_Enter);
    EXPECT_EQ(found.count(), 2);
    // Enter in a field combo moves on; in the lawyer list it does nothing.
    panel->RowFieldCombo(1)->setFocus();
    QTest::keyClick(panel->RowFieldCombo(1), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), panel->RowFieldCombo(1));
    panel->ChargeEmpCombo()->setFocus();
    QTest::keyClick(panel->ChargeEmpCombo(), Qt::Key_Return);
    // The focus staying put shows that the key was not taken as a move to the next control.
    EXPECT_EQ(QApplication::focusWidget(), panel->ChargeEmpCombo());
}

TEST_F(FindContact, RendersAtMinimumAndLargerSize)
{
    ASSERT_TRUE(ShowActive(&window));
    // Count 2 opens the extra section, and the call after it opens the scope, so the labels of
    // both sections are laid out for the width check.
    ASSERT_TRUE(panel->SetData(ConditionOf({QStringLiteral("data1=*张三*"), QStringLiteral("field1=name"),
                                          QStringLiteral("data2=*北京市*"), QStringLiteral("field2=address"),
                                          QStringLiteral("count=2"), QStringLiteral("customer=consultant")})));
    panel->ExpandContactScope();
    // The height is asked for after both sections are open; taken earlier it would be that of a
    // shorter panel.
    for (const QSize size : {QSize(150, panel->ClientHeight()), QSize(380, 640)}) {
        panel->resize(size);
        const QImage shot = panel->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const QString shotDir = qEnvironmentVariable("PELK_GRAB_DIR");
        if (!shotDir.isEmpty())
            shot.save(shotDir + QStringLiteral("/findcontact-%1x%2.png").arg(size.width()).arg(size.height()));
        // A label narrower than its size hint would cut its caption, which is most likely at the
        // width of 150.
        for (const QLabel *label : panel->findChildren<QLabel *>())
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
}
