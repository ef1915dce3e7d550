// SPDX-License-Identifier: GPL-3.0-or-later
// The e-mail address input: the list round trip and its display text, entry selection by offsets, the
// keys, the action menu, and the add-address dialog driven as a user drives it.
#include "PucEmailInput.h"

#include "InputTestHost.h"
#include "ListTestSupport.h"
#include "MessageRecorder.h"
#include "PcuGeneralItems.h"
#include "PucContactSelector.h"
#include "PucMenuButton.h"
#include "WindowTestSupport.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the address input through its real child controls: the read-only style list line, the
// action menu, the push button and the modal add dialog. The list goes in and out as row XML,
// while the line shows the same entries joined by "; ", so the tests compare both forms and find
// entries by character offsets. The fixture shows an active window first, because the keys and the
// caret depend on focus. Dialogs block their caller, so the work inside them is queued before they
// open.
const QString kZhang = QStringLiteral("{6A2F0C11-0000-4000-8000-000000000001}");

// Two entries: a named contact and a typed address.
const QString twoEntries = QStringLiteral(
    "<row><col name=\"zhang@firm.cn\" value=\"张三\" type=\"%1\" extra=\"&lt;row/&gt;\"/>"
    "<col name=\"li@b.com\" value=\"li@b.com\"/></row>")
                               .arg(kZhang);

// Holds one shown input with a host that answers commands, plus helpers that act as a user would.
// The control pointers are looked up in SetUp and belong to the input, so they are valid only
// while the window lives.
class EmailInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(420, 60);
        input = new PucEmailInput(&window);
        input->move(10, 10);
        input->resize(361, 34);
        input->SetHostObj(&host);
        // Every command is reported as done; the tests then read ranCommands to see what was sent.
        host.commands = [](const QString &, QString &, QString &) { return true; };
        // If the window does not become active, the assert ends SetUp and googletest skips the
        // test body, so the null control pointers are not used.
        ASSERT_TRUE(ShowActive(&window));
        line = FindControl<QLineEdit>(input, "txtEmailList");
        menu = FindControl<PucMenuButton>(input, "cmdAction");
        push = FindControl<QToolButton>(input, "cmdActionPush");
    }

    // The selected span as (start, length).
    std::pair<int, int> Selected() const { return {line->selectionStart(), int(line->selectedText().size())}; }

    // Reads the stored XML and not the display text, so a mismatch between the two cannot hide
    // here.
    QStringList Names() const
    {
        PcuGeneralItems items;
        items.Parse(input->GetData());
        QStringList names;
        for (const PcuGeneralItemPtr &item : items)
            names << item->Name();
        return names;
    }

    // Puts the caret into the entry's text the way a click does.
    void CaretAt(int nPos)
    {
        // Focus comes first, so whatever the line does on gaining it is over before the caret is
        // placed.
        line->setFocus();
        line->setCursorPosition(nPos);
    }

    // Opens the add-address dialog with the key and lets drive work in it once it is shown; a dialog
    // still open afterwards is cancelled so that the test never hangs.
    void WithDialog(const std::function<void(QDialog *)> &drive)
    {
        bool driven = false;
        // Queued before the key press because the dialog runs its own event loop and keyClick
        // returns only when it closes. The timer fires inside that loop, when the dialog is the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // An assert in a lambda leaves only the lambda. The driven flag then stays false and
            // the check after the key press reports it as well.
            ASSERT_NE(dialog, nullptr);
            driven = true;
            // A failed assert inside drive returns here, so the dialog is still closed below.
            drive(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        line->setFocus();
        QTest::keyClick(line, Qt::Key_Insert);
        EXPECT_TRUE(driven);
    }

    // Types an address in the dialog and presses OK; answers whether the dialog closed.
    static bool AddTyped(QDialog *dialog, const QString &sAddress)
    {
        FindControl<QRadioButton>(dialog, "optManual")->click();
        auto *edit = FindControl<QLineEdit>(dialog, "txtEmail");
        edit->clear();
        QTest::keyClicks(edit, sAddress);
        // The click runs the dialog's checks before it returns, so a dialog still visible means
        // the address was refused.
        FindControl<QPushButton>(dialog, "cmdOK")->click();
        return !dialog->isVisible();
    }

    // Drops the action menu as the arrow part does and answers the enabled state of each entry.
    QStringList EnabledEntries()
    {
        // The states are read after the drop, when the menu has been brought up to date with the
        // list and the caret. The keys are tried in a fixed order, so the expected lists must
        // follow it.
        menu->DropDown();
        QStringList enabled;
        for (const QString &key : {QStringLiteral("ADD"), QStringLiteral("DEL"), QStringLiteral("CLEAR"),
                                   QStringLiteral("INFO")}) {
            if (menu->Item(key)->Enabled())
                enabled << key;
        }
        menu->Menu()->close();
        return enabled;
    }

    // Picks the entry with Return on the open popup, as a user would, so a disabled entry runs
    // nothing.
    void Choose(const QString &sKey)
    {
        menu->DropDown();
        QMenu *popup = menu->Menu();
        popup->setActiveAction(menu->Item(sKey)->Action());
        QTest::keyClick(popup, Qt::Key_Return);
    }

    // The host outlives the window: the input's dialogs leave the host's skin list as they close.
    InputTestHost host;
    // Members are destroyed in reverse order, so the window must stay declared after the host. It
    // deletes the input as its child.
    QWidget window;
    PucEmailInput *input = nullptr;
    QLineEdit *line = nullptr;
    PucMenuButton *menu = nullptr;
    QToolButton *push = nullptr;
};

TEST_F(EmailInput, SetDataShowsTheEntriesAndSelectsTheFirst)
{
    EXPECT_TRUE(input->SetData(twoEntries));
    // An entry's span includes its separator. The first one is 2 + 1 + 13 + 1 + 2 = 19 characters:
    // name, bracket, address, bracket and "; ".
    const QString first = QStringLiteral("张三(zhang@firm.cn); ");
    // The second entry's name and value are equal, so the address appears once and without
    // brackets.
    EXPECT_EQ(line->text(), first + QStringLiteral("li@b.com"));
    EXPECT_EQ(Selected(), std::make_pair(0, int(first.size())));
    EXPECT_EQ(input->GetData(), twoEntries);

    EXPECT_TRUE(input->SetData({}));
    EXPECT_EQ(line->text(), QString());
    EXPECT_EQ(input->GetData(), QString());

    // Broken XML returns false and leaves the line empty.
    EXPECT_FALSE(input->SetData(QStringLiteral("<row><col name=")));
    EXPECT_EQ(line->text(), QString());
}

TEST_F(EmailInput, ArrowKeysWalkTheEntriesAndLettersAreDiscarded)
{
    ASSERT_TRUE(input->SetData(QStringLiteral(
        "<row><col name=\"a@x.cn\" value=\"A\"/><col name=\"b@x.cn\" value=\"b@x.cn\"/><col name=\"c@x.cn\" value=\"C\"/></row>")));
    // "A(a@x.cn); " 11, "b@x.cn; " 8, "C(c@x.cn)" 9.
    const QString text = line->text();
    // The entries start at 0, 11 and 19, which are the offsets expected below.
    CaretAt(0);
    input->HideSelection(false);
    EXPECT_EQ(Selected(), std::make_pair(0, 11));
    input->HideSelection();
    // QLineEdit reports -1 as the selection start when nothing is selected.
    EXPECT_EQ(Selected(), std::make_pair(-1, 0));
    // Hiding the selection does not lose the place: Down goes from the first entry to the second.
    QTest::keyClick(line, Qt::Key_Down);
    EXPECT_EQ(Selected(), std::make_pair(11, 8));
    QTest::keyClick(line, Qt::Key_Right);
    EXPECT_EQ(Selected(), std::make_pair(19, 9));
    // At the last entry Right stays put instead of wrapping round.
    QTest::keyClick(line, Qt::Key_Right);
    EXPECT_EQ(Selected(), std::make_pair(19, 9));
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(Selected(), std::make_pair(11, 8));
    QTest::keyClick(line, Qt::Key_Left);
    // The first Left reaches the start and the second has nowhere to go, so the selection stays on
    // the first entry.
    QTest::keyClick(line, Qt::Key_Left);
    EXPECT_EQ(Selected(), std::make_pair(0, 11));

    QTest::keyClicks(line, QStringLiteral("xyz"));
    EXPECT_EQ(line->text(), text);
    // Tab is not swallowed like the letters, so the keyboard can still leave the line.
    QTest::keyClick(line, Qt::Key_Tab);
    EXPECT_FALSE(line->hasFocus());
}

TEST_F(EmailInput, DeleteRemovesTheEntryAtTheCaret)
{
    const QString three = QStringLiteral(
        "<row><col name=\"a@x.cn\" value=\"a@x.cn\"/><col name=\"b@x.cn\" value=\"B\" extra=\"own\"/>"
        "<col name=\"c@x.cn\" value=\"c@x.cn\"/></row>");
    // "a@x.cn; " 8, "B(b@x.cn); " 11, "c@x.cn" 6.
    struct Case
    {
        const char *label;
        int caret;
        Qt::Key key;
        QStringList left;
        std::pair<int, int> selected;
    };
    const Case cases[] = {
        {"second with Delete", 10, Qt::Key_Delete, {"a@x.cn", "c@x.cn"}, {8, 6}},
        {"last with Backspace", 20, Qt::Key_Backspace, {"a@x.cn", "b@x.cn"}, {8, 9}},
        {"first at the start", 0, Qt::Key_Delete, {"b@x.cn", "c@x.cn"}, {0, 11}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(input->SetData(three));
        CaretAt(c.caret);
        QTest::keyClick(line, c.key);
        EXPECT_EQ(Names(), c.left);
        EXPECT_EQ(Selected(), c.selected);
    }
    // An entry's own extra survives the rewrite.
    ASSERT_TRUE(input->SetData(three));
    CaretAt(0);
    QTest::keyClick(line, Qt::Key_Delete);
    PcuGeneralItems items;
    items.Parse(input->GetData());
    // Item counts from 1, so after the first entry is gone this is B.
    EXPECT_EQ(items.Item(1)->ExtraValue(), QStringLiteral("own"));

    // Removing from an empty list does nothing.
    ASSERT_TRUE(input->SetData({}));
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(input->GetData(), QString());
}

TEST_F(EmailInput, AddsATypedAddressTrimmedAndSelected)
{
    ASSERT_TRUE(input->SetData(twoEntries));
    MessageRecorder messages;
    bool closed = false;
    WithDialog([&](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("添加Email地址"));
        closed = AddTyped(dialog, QStringLiteral("  wang@law.cn  "));
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(messages.shown.empty());
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(input->GetData()));
    // Must hold before Item(3) is read.
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Item(3)->Name(), QStringLiteral("wang@law.cn"));
    EXPECT_EQ(items.Item(3)->Value(), QStringLiteral("wang@law.cn"));
    // A typed address has no contact behind it, so the type attribute is left out and not written
    // empty.
    EXPECT_FALSE(input->GetData().contains(QStringLiteral("type=\"\"")));
    EXPECT_EQ(items.Item(3)->TypeString(), QString());
    PcuGeneralItems row;
    // The extra value is itself a row, escaped inside the outer XML, so it needs a second parse.
    ASSERT_TRUE(row.Parse(items.Item(3)->ExtraValue()));
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("email")), QStringLiteral("wang@law.cn"));
    // The order of the fields in the nested row is checked too, with name first and emp_guid
    // fourth.
    EXPECT_EQ(row.Item(1)->Name(), QStringLiteral("name"));
    EXPECT_EQ(row.Item(4)->Name(), QStringLiteral("emp_guid"));
    EXPECT_TRUE(line->text().endsWith(QStringLiteral("; wang@law.cn")));
    // The new entry is last and has no separator, so the selection is exactly the address.
    EXPECT_EQ(line->selectedText(), QStringLiteral("wang@law.cn"));
}

TEST_F(EmailInput, TheDialogChecksItsInputAndRefusesADuplicate)
{
    ASSERT_TRUE(input->SetData(twoEntries));
    MessageRecorder messages;
    WithDialog([&](QDialog *dialog) {
        // Pressed with no contact picked and no address typed, which gives the first of the four
        // messages.
        FindControl<QPushButton>(dialog, "cmdOK")->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(AddTyped(dialog, QStringLiteral("   ")));
        EXPECT_FALSE(AddTyped(dialog, QStringLiteral("no-at-sign")));
        // After a refusal the focus is back in the address box, ready for a correction.
        EXPECT_EQ(dialog->focusWidget(), FindControl<QLineEdit>(dialog, "txtEmail"));
        // Enter in the address box moves on to OK and closes nothing.
        auto *edit = FindControl<QLineEdit>(dialog, "txtEmail");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(dialog->focusWidget(), FindControl<QPushButton>(dialog, "cmdOK"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(AddTyped(dialog, QStringLiteral("LI@B.COM")));
        EXPECT_TRUE(AddTyped(dialog, QStringLiteral("li2@b.com")));
    });
    // Four refusals give four messages in this order. Return in the address box and the accepted
    // address add none.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("请选择一个联系人。"), QStringLiteral("请输入一个正确的Email地址。"),
                                             QStringLiteral("请输入一个正确的Email地址。"), QStringLiteral("该地址已经存在。")}));
    EXPECT_EQ(Names(), (QStringList{"zhang@firm.cn", "li@b.com", "li2@b.com"}));
}

TEST_F(EmailInput, AddsAPickedContactAndShowsItThroughConView)
{
    MessageRecorder messages;
    WithDialog([&](QDialog *dialog) {
        auto *selector = FindControl<PucContactSelector>(dialog, "pcsContact");
        ASSERT_TRUE(selector->SetContactList(
            RowXml({{QStringLiteral("_guid_"), kZhang}, {QStringLiteral("contact_id"), QStringLiteral("K1")},
                    {QStringLiteral("display_name"), QStringLiteral("张三")},
                    {QStringLiteral("email"), QStringLiteral("zhang@firm.cn")},
                    {QStringLiteral("emp_guid"), QStringLiteral("{E1}")}}),
            true));
        // A picked contact needs no switch to manual entry, unlike AddTyped.
        FindControl<QPushButton>(dialog, "cmdOK")->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(line->text(), QStringLiteral("张三(zhang@firm.cn)"));
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(input->GetData()));
    ASSERT_EQ(items.Count(), 1);
    // The contact's _guid_ becomes the entry's type, which is what sets it apart from a typed
    // address.
    EXPECT_EQ(items.Item(1)->TypeString(), kZhang);
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(items.Item(1)->ExtraValue()));
    EXPECT_EQ(row.GetItemValueByName(QStringLiteral("emp_guid")), QStringLiteral("{E1}"));

    // INFO depends on the entry at the caret, so the caret is put inside the contact's text.
    CaretAt(2);
    EXPECT_EQ(EnabledEntries(), (QStringList{"ADD", "DEL", "CLEAR", "INFO"}));
    Choose(QStringLiteral("INFO"));
    ASSERT_EQ(host.ranCommands.size(), 1);
    EXPECT_TRUE(host.ranCommands[0].contains(QStringLiteral("name=\"con.view\"")));
    EXPECT_TRUE(host.ranCommands[0].contains(kZhang));
}

TEST_F(EmailInput, TheMenuFollowsTheListAndLocked)
{
    ASSERT_TRUE(input->SetData({}));
    EXPECT_EQ(EnabledEntries(), QStringList{"ADD"});

    ASSERT_TRUE(input->SetData(twoEntries));
    // The end of the text lies in the typed address, which has no contact to show, so INFO is
    // disabled.
    CaretAt(line->text().size());
    EXPECT_EQ(EnabledEntries(), (QStringList{"ADD", "DEL", "CLEAR"}));
    Choose(QStringLiteral("INFO"));
    EXPECT_TRUE(host.ranCommands.isEmpty());

    input->SetLocked(true);
    // Locking takes only ADD out of the menu; entries can still be removed.
    EXPECT_EQ(EnabledEntries(), (QStringList{"DEL", "CLEAR"}));
    // Locked leaves the keys and the button working.
    MessageRecorder messages;
    bool opened = false;
    // Queued first for the same reason as in WithDialog, but here the push button opens the
    // dialog. Rejecting it lets click() return.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        opened = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    push->click();
    EXPECT_TRUE(opened);

    CaretAt(0);
    Choose(QStringLiteral("DEL"));
    EXPECT_EQ(Names(), QStringList{"li@b.com"});
    Choose(QStringLiteral("CLEAR"));
    EXPECT_EQ(input->GetData(), QString());
    EXPECT_EQ(line->text(), QString());
}

TEST_F(EmailInput, LaysOutAndRendersAtMinimumAndLargerSize)
{
    ASSERT_TRUE(input->SetData(twoEntries));
    for (const int width : {40, 80, 480}) {
        input->resize(width, 34);
        // Below 80 pixels the input keeps its minimum width, so the step at 40 is measured as 80.
        const int w = std::max(width, 80);
        // QRect::right() is the last pixel inside, so w - 1 means the button ends flush with the
        // input.
        EXPECT_EQ(push->geometry().right(), w - 1);
        // The line takes what the button leaves, less a gap of 3 pixels.
        EXPECT_EQ(FindControl<QLineEdit>(input, "txtEmailList")->width(), w - push->width() - 3);
        const QImage shot = input->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const QString shotDir = qEnvironmentVariable("PELK_GRAB_DIR");
        if (!shotDir.isEmpty())
            shot.save(shotDir + QStringLiteral("/email-%1.png").arg(width));
    }
    const QString shotDir = qEnvironmentVariable("PELK_GRAB_DIR");
    WithDialog([&](QDialog *dialog) {
        const QImage shot = dialog->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_GE(dialog->width(), 320);
        if (!shotDir.isEmpty())
            shot.save(shotDir + QStringLiteral("/addcontact.png"));

        // The selector's list opens in full below its field although the layout fixes the selector's size.
        auto *selector = FindControl<PucContactSelector>(dialog, "pcsContact");
        // Kept to show that opening the list does not resize the selector.
        const QSize size = selector->size();
        ASSERT_TRUE(selector->SetContactList(DataXml({{{QStringLiteral("_guid_"), kZhang},
                                                       {QStringLiteral("contact_id"), QStringLiteral("K1")},
                                                       {QStringLiteral("display_name"), QStringLiteral("张三")}},
                                                      {{QStringLiteral("_guid_"), QStringLiteral("{L1}")},
                                                       {QStringLiteral("contact_id"), QStringLiteral("K2")},
                                                       {QStringLiteral("display_name"), QStringLiteral("李四")}}})));
        QTest::mouseClick(FindControl<QToolButton>(selector, "cmdDropDown"), Qt::LeftButton);
        auto *list = FindControl<QWidget>(selector, "rcList");
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(selector->size(), size);
        auto *field = FindControl<QLineEdit>(selector, "txtContact");
        // The list is a window of its own, so its geometry is in screen coordinates and the
        // field's corner must be mapped to them: 8 pixels in from the left and 2 below the field.
        EXPECT_EQ(list->geometry(), QRect(field->mapToGlobal(QPoint(8, field->height() + 2)), QSize(312, 120)));
        // The dialog and the list window as the screen shows them.
        const QRect both = dialog->frameGeometry().united(list->geometry());
        QImage open(both.size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels, and neither grab covers the window frame or the space
        // around the list.
        open.fill(Qt::white);
        QPainter painter(&open);
        // Each grab is moved by the top left corner of the joint rectangle, which turns screen
        // positions into image positions. The list is painted second so that it lies on top.
        painter.drawPixmap(dialog->mapToGlobal(QPoint(0, 0)) - both.topLeft(), dialog->grab());
        painter.drawPixmap(list->geometry().topLeft() - both.topLeft(), list->grab());
        // Painting ends before the image is saved, while the painter would otherwise still be
        // active on it.
        painter.end();
        if (!shotDir.isEmpty())
            open.save(shotDir + QStringLiteral("/addcontact-list.png"));
    });
}

} // namespace
