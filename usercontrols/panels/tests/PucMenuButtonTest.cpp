// SPDX-License-Identifier: GPL-3.0-or-later
// The keyed menu button: entries by key and position, separators, states that survive a choice, and
// the drop and choice events as a user triggers them.
#include "PucMenuButton.h"

#include "WindowTestSupport.h"

#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// The contact selector's action menu, a menu with keyed separators and entries of many states.
class MenuButton : public ::testing::Test
{
protected:
    // Adds seven entries, and the tests rely on their positions, counted from 1: CLEAR 1, SEP0 2,
    // ID 3, NAME 4, a separator without a key 5, NEW 6, VIEW 7. Adding or moving one here changes
    // the numbers expected below.
    void SetUp() override
    {
        window.resize(300, 200);
        // A child of the window, which deletes it; the fixture's pointer does not own it.
        button = new PucMenuButton(QStringLiteral("名"), &window);
        button->move(20, 20);
        button->AddItem(QStringLiteral("CLEAR"), QStringLiteral("清除"));
        // The caption "-" is what makes an entry a separator; the key lets it still be found and
        // hidden by name.
        button->AddItem(QStringLiteral("SEP0"), QStringLiteral("-"));
        button->AddItem(QStringLiteral("ID"), QStringLiteral("按编号查找"), true, true, QStringLiteral("号"));
        button->AddItem(QStringLiteral("NAME"), QStringLiteral("按姓名查找"), true, true, QStringLiteral("名"))
            ->SetChecked(true);
        button->AddItem({}, QStringLiteral("-"));
        // The third argument is the visible state and the fourth, on the next line, the enabled
        // state: NEW is there but not shown, VIEW is shown but cannot be chosen.
        button->AddItem(QStringLiteral("NEW"), QStringLiteral("新建联系人..."), false);
        button->AddItem(QStringLiteral("VIEW"), QStringLiteral("显示详细信息..."), true, false);
        // A fatal failure in SetUp keeps the test body from running, so no test sends keys or
        // clicks to a window that did not come up.
        ASSERT_TRUE(ShowActive(&window));
    }

    // A test may end with its menu still open, as the one on disabled entries does; the popup is
    // closed here, before the window and the button go.
    void TearDown() override { button->Menu()->close(); }

    // The menu's visible entries as a user reads them: captions, "-" for a separator.
    QStringList Shown() const
    {
        QStringList shown;
        // Hidden entries are left out, so an index in this list is not an item position: VIEW is
        // item 7 but the sixth text at the start.
        for (QAction *action : button->Menu()->actions()) {
            if (action->isVisible())
                shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return shown;
    }

    // Picks an entry in the open menu with the keyboard, the way a user does.
    void Choose(const QString &sCaption)
    {
        // The ASSERT and the FAIL below leave only this helper, not the test that called it; the
        // checks after the call still run and then fail too.
        QMenu *menu = button->Menu();
        ASSERT_TRUE(menu->isVisible());
        for (QAction *action : menu->actions()) {
            if (action->text() == sCaption) {
                // Return triggers the highlighted entry, so it has to be made the active one
                // first.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        FAIL() << sCaption.toStdString();
    }

    QWidget window;
    PucMenuButton *button = nullptr;
};

// Positions start at 1, which leaves 0 free for a key that is not found.
struct FindCase
{
    const char *name;
    QString key;
    qint32 position; // 0: not found
};

// Looks each key up three ways that have to agree: "name" gives position 4, Item by key and
// Item(4) give the same pointer, and its Index is 4. For a key not found, position 0 and both
// pointers null.
TEST_F(MenuButton, FindsEntriesByKeyIgnoringAsciiCaseAndByPosition)
{
    // The empty key must not find the separator at 5, which was added without a key. The long s in
    // the last case folds to a plain s under Unicode rules, so a comparison by those rules would
    // wrongly find SEP0 at 2.
    const std::vector<FindCase> cases = {
        {"Exact", QStringLiteral("NAME"), 4},
        {"OtherCase", QStringLiteral("name"), 4},
        {"Separator", QStringLiteral("sep0"), 2},
        {"EmptyKeyFindsNothing", {}, 0},
        {"Unknown", QStringLiteral("EDIT"), 0},
        {"NonAsciiCaseDiffers", QStringLiteral("ſep0"), 0},
    };
    for (const FindCase &row : cases) {
        // Adds the case name to each failure in the loop, which would otherwise not tell the rows
        // apart.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(button->FindItem(row.key), row.position);
        PucMenuItem *item = button->Item(row.key);
        EXPECT_EQ(item, button->Item(row.position));
        if (item) {
            EXPECT_EQ(item->Index(), row.position);
        }
    }
    // Separators and the hidden entry count too, so the valid positions are 1 to 7 and the ones on
    // either side give null.
    EXPECT_EQ(button->ItemCount(), 7);
    EXPECT_EQ(button->Item(0), nullptr);
    EXPECT_EQ(button->Item(8), nullptr);

    PucMenuItem *id = button->Item(3);
    EXPECT_EQ(id->Key(), QStringLiteral("ID"));
    EXPECT_EQ(id->Caption(), QStringLiteral("按编号查找"));
    // The last argument of AddItem arrives as extra value 1.
    EXPECT_EQ(id->ExtraValue(1), QStringLiteral("号"));
    id->SetTag(QStringLiteral("t"));
    id->SetExtraValue(3, QStringLiteral("x3"));
    // Extra values have the places 1 to 3. Writing to 4 is dropped without an error, and reading
    // 0, 4 or a place never set gives an empty string.
    id->SetExtraValue(4, QStringLiteral("lost"));
    EXPECT_EQ(id->Tag(), QStringLiteral("t"));
    EXPECT_EQ(id->ExtraValue(2), QString());
    EXPECT_EQ(id->ExtraValue(3), QStringLiteral("x3"));
    EXPECT_EQ(id->ExtraValue(0), QString());
    EXPECT_EQ(id->ExtraValue(4), QString());
}

TEST_F(MenuButton, SeparatorsAndVisibleStatesShapeTheMenu)
{
    // NEW is the one entry missing from the first list, as it was added hidden.
    EXPECT_TRUE(button->Item(2)->IsSeparator());
    EXPECT_EQ(button->Item(2)->Caption(), QStringLiteral("-"));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("清除"), QStringLiteral("-"), QStringLiteral("按编号查找"),
                                    QStringLiteral("按姓名查找"), QStringLiteral("-"), QStringLiteral("显示详细信息...")}));

    button->Item(QStringLiteral("SEP0"))->SetVisible(false);
    button->Item(QStringLiteral("CLEAR"))->SetVisible(false);
    button->Item(QStringLiteral("NEW"))->SetVisible(true);
    // A separator turned entry and back.
    button->Item(5)->SetCaption(QStringLiteral("分隔"));
    // Being a separator follows the caption at any time, not only when the entry is added.
    EXPECT_FALSE(button->Item(5)->IsSeparator());
    button->Item(5)->SetCaption(QStringLiteral("-"));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("按编号查找"), QStringLiteral("按姓名查找"), QStringLiteral("-"),
                                    QStringLiteral("新建联系人..."), QStringLiteral("显示详细信息...")}));

    // Removing CLEAR leaves six entries, so 7 is now out of range and is refused, and NAME moves
    // from 4 to 3.
    EXPECT_TRUE(button->RemoveItem(1));
    EXPECT_FALSE(button->RemoveItem(7));
    EXPECT_EQ(button->FindItem(QStringLiteral("NAME")), 3);
    // The menu loses the entry along with the list; the count still includes SEP0, which is hidden
    // but not removed.
    EXPECT_EQ(button->Menu()->actions().size(), 6);
    button->ClearItems();
    EXPECT_EQ(button->ItemCount(), 0);
    EXPECT_TRUE(button->Menu()->actions().isEmpty());
}

TEST_F(MenuButton, ClickDropsTheMenuAfterTheDropEventAndReportsTheChosenKey)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy chosen(button, &PucMenuButton::ItemClicked);
    // The handler changes entries the moment before the drop, and the menu shows its changes.
    bool visibleAtDrop = true;
    // The flag starts as true, so the check for false below also fails if the signal never comes.
    // VIEW is disabled until this handler runs, so choosing it later works only if the change
    // reached the menu.
    QObject::connect(button, &PucMenuButton::BeforeDropDown, button, [&] {
        visibleAtDrop = button->Menu()->isVisible();
        button->Item(QStringLiteral("VIEW"))->SetEnabled(true);
    });

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(visibleAtDrop);
    // The menu is open after the click has returned, so the drop does not wait for a choice.
    ASSERT_TRUE(button->Menu()->isVisible());
    // The menu's top left corner sits at the button's bottom left, in screen coordinates.
    EXPECT_EQ(button->Menu()->pos(), button->mapToGlobal(QPoint(0, button->height())));
    Choose(QStringLiteral("显示详细信息..."));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("VIEW"));
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 7);
    EXPECT_FALSE(button->Menu()->isVisible());
}

// Qt turns a checkable action's mark over when it is triggered. Here NAME, already checked, must
// stay checked and ID must stay unchecked, both in the item and in its action; only SetChecked
// changes the mark.
TEST_F(MenuButton, ChoosingLeavesCheckMarksToTheWindow)
{
    QSignalSpy chosen(button, &PucMenuButton::ItemClicked);
    button->DropDown();
    Choose(QStringLiteral("按姓名查找"));
    // Choosing closed the menu, so it has to be dropped again for the second choice.
    button->DropDown();
    Choose(QStringLiteral("按编号查找"));
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("NAME"));
    EXPECT_EQ(chosen.at(1).at(0).toString(), QStringLiteral("ID"));
    EXPECT_TRUE(button->Item(QStringLiteral("NAME"))->Checked());
    EXPECT_TRUE(button->Item(QStringLiteral("NAME"))->Action()->isChecked());
    EXPECT_FALSE(button->Item(QStringLiteral("ID"))->Checked());
    EXPECT_FALSE(button->Item(QStringLiteral("ID"))->Action()->isChecked());

    button->Item(QStringLiteral("NAME"))->SetChecked(false);
    EXPECT_FALSE(button->Item(QStringLiteral("NAME"))->Action()->isChecked());
}

TEST_F(MenuButton, DisabledEntriesAndSeparatorsReportNothing)
{
    QSignalSpy chosen(button, &PucMenuButton::ItemClicked);
    button->DropDown();
    // Triggers the actions directly, past the menu's own handling of keys and mouse: 2 and 5 are
    // separators, 7 is the disabled VIEW.
    for (qint32 i : {2, 5, 7})
        button->Item(i)->Action()->trigger();
    EXPECT_EQ(chosen.count(), 0);
    // The same trigger reports once VIEW is enabled, so the count of 0 above comes from the
    // entry's state and not from a signal that is never sent.
    button->Item(QStringLiteral("VIEW"))->SetEnabled(true);
    button->Item(QStringLiteral("VIEW"))->Action()->trigger();
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(MenuButton, HiddenButtonDropsAtAPointFromCode)
{
    // A hidden button has no place on the screen to drop from, so the menu's position comes from
    // the point passed in.
    button->setVisible(false);
    button->SetDropOnClick(false);
    QSignalSpy drops(button, &PucMenuButton::BeforeDropDown);
    QSignalSpy chosen(button, &PucMenuButton::ItemClicked);
    // DropDown takes screen coordinates, hence the mapping from the window.
    const QPoint at = window.mapToGlobal(QPoint(120, 40));
    button->DropDown(at);
    // The drop event comes for a drop from code as well, so a handler that prepares the entries
    // runs either way.
    EXPECT_EQ(drops.count(), 1);
    ASSERT_TRUE(button->Menu()->isVisible());
    EXPECT_EQ(button->Menu()->pos(), at);
    Choose(QStringLiteral("清除"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), QStringLiteral("CLEAR"));
}

TEST_F(MenuButton, WithoutDropOnClickAClickIsOnlyAClick)
{
    // Only the link between click and drop is cut: the button still sends clicked, but neither the
    // drop event nor the menu follows.
    button->SetDropOnClick(false);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy drops(button, &PucMenuButton::BeforeDropDown);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(drops.count(), 0);
    EXPECT_FALSE(button->Menu()->isVisible());
}

} // namespace
