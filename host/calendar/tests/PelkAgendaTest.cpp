// SPDX-License-Identifier: GPL-3.0-or-later
// The agenda and the month picker alone, offscreen: the days and boxes of each view with the all-day
// strip, hit tests, one item change per drag or resize, the picker's blocks and its months by width,
// and the drawn views with Chinese texts that fit.
#include "PelkAgenda.h"
#include "PelkMonthPicker.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace {

// A Wednesday, so that the weeks around it are plain.
const QDate kDay(2026, 12, 16);

QDateTime at(const QDate &day, int h, int m = 0)
{
    return QDateTime(day, QTime(h, m));
}

// Adds an item with an id made by the model. The returned copy serves for its nId: it does not
// follow later drags, so a test that needs the current times asks the model with ItemById.
PelkAgendaItem addItem(PelkAgendaModel &model, const QString &subject, const QDateTime &from, const QDateTime &to,
                       bool allDay = false)
{
    PelkAgendaItem item = model.CreateItem();
    item.sSubject = subject;
    item.dtStart = from;
    item.dtEnd = to;
    item.bAllDay = allDay;
    item.SetProperty(QStringLiteral("guid"), QStringLiteral("{G-%1}").arg(item.nId));
    model.AddItem(item);
    return item;
}

// One day with the cases that are hard to lay out: hearing and meeting overlap from 10:00 to
// 10:30, holiday is all-day over two days, and night runs past midnight.
class AgendaAlone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        agenda.resize(700, 520);
        agenda.Model().SetWorkDay(QTime(9, 0), QTime(17, 0));
        // Comes after SetWorkDay because it scrolls to the start of the work day set there. The
        // tests' slot numbers count half hours from midnight, so 09:00 is slot 18.
        agenda.ScrollToWorkDay();
        agenda.Model().SetShownRange(kDay, kDay);
        hearing = addItem(agenda.Model(), QStringLiteral("开庭"), at(kDay, 9), at(kDay, 10, 30));
        meeting = addItem(agenda.Model(), QStringLiteral("会见当事人"), at(kDay, 10), at(kDay, 11));
        // The end of an all-day item is exclusive: midnight of the 18th covers the 16th and 17th.
        holiday = addItem(agenda.Model(), QStringLiteral("年假"), at(kDay, 0), at(kDay.addDays(2), 0), true);
        night = addItem(agenda.Model(), QStringLiteral("通宵整理卷宗"), at(kDay, 22), at(kDay.addDays(1), 2));
        agenda.show();
        agenda.Populate();
    }

    // Finds the box of an item on one day, since an item over several days has a box on each shown
    // day. ADD_FAILURE is used because the ASSERT macros need a function returning void; the empty
    // box lets the test run on.
    PelkAgendaLayout::Box onlyBox(qint32 id, const QDate &day) const
    {
        for (const auto &box : agenda.Layout().BoxesOf(id)) {
            if (box.dtDay == day)
                return box;
        }
        ADD_FAILURE() << "no box on " << day.toString(Qt::ISODate).toStdString();
        return {};
    }

    PelkAgenda agenda;
    PelkAgendaItem hearing, meeting, holiday, night;
};

} // namespace

TEST_F(AgendaAlone, EachViewShowsItsDaysWithTheAllDayStripInTheTimeGrids)
{
    struct Row
    {
        const char *name;
        qint32 type;
        QDate first;
        qint32 days;
        bool strip;
        qint32 holidayDays;
    };
    // The shown range stays the single Wednesday, and the view type widens it: to Monday the 14th
    // for the weeks, and to five whole weeks for the month, 30 November to 3 January.
    const Row rows[] = {
        {"day", PAV_DAY, kDay, 1, true, 1},
        {"work week", PAV_WORKWEEK, QDate(2026, 12, 14), 5, true, 2},
        {"week", PAV_WEEK, QDate(2026, 12, 14), 7, true, 2},
        {"month: whole weeks from Monday 30 November", PAV_MONTH, QDate(2026, 11, 30), 35, false, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(agenda.SetViewType(row.type));
        const PelkAgendaLayout &layout = agenda.Layout();
        ASSERT_EQ(layout.Days().size(), row.days);
        EXPECT_EQ(layout.Days().first().dtDay, row.first);
        EXPECT_EQ(layout.IsMonth(), !row.strip);
        const auto holidayBoxes = layout.BoxesOf(holiday.nId);
        // The all-day item ends at midnight: two days, not three.
        ASSERT_EQ(holidayBoxes.size(), row.holidayDays);
        // Boxes come in day order from the 16th. The day view cuts the holiday to its one shown
        // day, while the wider views reach the 17th.
        EXPECT_EQ(holidayBoxes.last().dtDay, kDay.addDays(row.holidayDays - 1));
        if (row.strip) {
            EXPECT_TRUE(layout.AllDayStrip().contains(holidayBoxes[0].rect));
            EXPECT_FALSE(layout.AllDayStrip().intersects(onlyBox(hearing.nId, kDay).rect));
        }
    }
    // An unknown type is refused and leaves the view as the last row of the table set it.
    EXPECT_FALSE(agenda.SetViewType(4));
    EXPECT_EQ(agenda.ViewType(), PAV_MONTH);
}

TEST_F(AgendaAlone, TimedItemsStandAtTheirHoursAndOverlapsShareTheColumn)
{
    const PelkAgendaLayout &layout = agenda.Layout();
    // Checked first because the slot numbers below are easier to follow from here: 18 is 09:00, 20
    // is 10:00 and 21 is 10:30.
    ASSERT_EQ(layout.FirstSlot(), 18) << "the work day starts at the top";
    const auto h = onlyBox(hearing.nId, kDay).rect;
    const auto m = onlyBox(meeting.nId, kDay).rect;
    EXPECT_EQ(h.top(), layout.SlotTop(18));
    // The + 1 turns the last pixel inside the box into its edge, which must meet the 10:30 line
    // exactly.
    EXPECT_EQ(h.bottom() + 1, layout.SlotTop(21));
    EXPECT_EQ(m.top(), layout.SlotTop(20));
    EXPECT_LT(h.right(), m.left()) << "side by side where they overlap";
    // Across midnight: a box on each day, the first ending at the day's end.
    ASSERT_NO_FATAL_FAILURE(agenda.SetViewType(PAV_WEEK));
    // onlyBox asks the agenda for its layout again, so these boxes belong to the week view and not
    // to the day view measured above.
    const auto first = onlyBox(night.nId, kDay);
    const auto second = onlyBox(night.nId, kDay.addDays(1));
    // The 22:00 to 02:00 item is cut at midnight. Its first box must say that the real end lies
    // elsewhere, and the second starts at slot 0 of the next day.
    EXPECT_FALSE(first.bEndShown);
    EXPECT_TRUE(second.bEndShown);
    EXPECT_EQ(second.rect.top(), layout.SlotTop(0));
}

TEST_F(AgendaAlone, HitTestFindsItemsSlotsAndTheStrip)
{
    const PelkAgendaLayout &layout = agenda.Layout();
    const QRect h = onlyBox(hearing.nId, kDay).rect;
    EXPECT_EQ(agenda.HitTestItem(QPoint(h.left() + 8, h.top() + 4)), hearing.nId);
    // The lowest pixels of a box are its resize grip and are reported as ItemEnd, unlike the body
    // of the box tested before.
    EXPECT_EQ(layout.HitTest(QPoint(h.left() + 8, h.bottom() - 1)).eKind, PelkAgendaLayout::HitKind::ItemEnd);
    const QRect column = layout.Days().first().body;
    // Slot 30 is 15:00, when the day has no item, so the hit gives a time and the item hit test
    // gives nothing.
    const auto slot = layout.HitTest(QPoint(column.right() - 3, layout.SlotTop(30) + 2));
    EXPECT_EQ(slot.eKind, PelkAgendaLayout::HitKind::Slot);
    EXPECT_EQ(slot.dtTime, at(kDay, 15));
    EXPECT_EQ(agenda.HitTestItem(QPoint(column.right() - 3, layout.SlotTop(30) + 2)), std::nullopt);
    const QRect strip = layout.Days().first().allDay;
    // The holiday lies in this strip on the same day, yet the lower right corner must still count
    // as free strip. Otherwise a day that has an all-day item could not be selected there.
    const auto allDay = layout.HitTest(QPoint(strip.right() - 2, strip.bottom() - 1));
    EXPECT_EQ(allDay.eKind, PelkAgendaLayout::HitKind::AllDay);
    EXPECT_EQ(allDay.dtDay, kDay);
    EXPECT_EQ(layout.HitTest(QPoint(-5, -5)).eKind, PelkAgendaLayout::HitKind::None);
}

TEST_F(AgendaAlone, ADragOrAResizeChangesTheItemOnceAndAClickNever)
{
    QSignalSpy changed(&agenda.Model(), &PelkAgendaModel::ItemChanged);
    const PelkAgendaLayout &layout = agenda.Layout();
    const qint32 slot = layout.SlotHeight();

    // A click selects and changes nothing.
    QRect h = onlyBox(hearing.nId, kDay).rect;
    // Press and release at one point: the item becomes selected, but ItemChanged must stay silent,
    // or a mere click would be reported as an edit.
    QTest::mouseClick(&agenda, Qt::LeftButton, {}, QPoint(h.left() + 10, h.top() + 5));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(agenda.Model().SelectedItems(), QList<qint32>{hearing.nId});

    // Two slots down: 10:00 to 11:30.
    QPoint from(h.left() + 10, h.top() + 5);
    QTest::mousePress(&agenda, Qt::LeftButton, {}, from);
    // Many small moves stand for a real drag and must not report a change each. The step of 4 may
    // miss the target, so the next line moves exactly two slots down.
    for (int dy = 4; dy <= 2 * slot; dy += 4)
        QTest::mouseMove(&agenda, from + QPoint(0, dy));
    QTest::mouseMove(&agenda, from + QPoint(0, 2 * slot));
    QTest::mouseRelease(&agenda, Qt::LeftButton, {}, from + QPoint(0, 2 * slot));
    ASSERT_EQ(changed.count(), 1);
    // takeFirst also empties the spy, so the count for the resize below starts from zero again.
    auto moved = changed.takeFirst().at(0).value<PelkAgendaItem>();
    // The item moves by the distance dragged, not to the slot under the pointer: two half hours
    // turn 09:00 to 10:30 into 10:00 to 11:30, with its length kept.
    EXPECT_EQ(moved.dtStart, at(kDay, 10));
    EXPECT_EQ(moved.dtEnd, at(kDay, 11, 30));
    EXPECT_EQ(agenda.Model().ItemById(hearing.nId)->dtStart, at(kDay, 10));

    // The bottom edge to 13:00.
    h = onlyBox(hearing.nId, kDay).rect;
    // Taken from the box fetched anew after the move, one pixel above its bottom, where the resize
    // grip is.
    from = QPoint(h.left() + 10, h.bottom() - 1);
    QTest::mousePress(&agenda, Qt::LeftButton, {}, from);
    // The pointer ends inside slot 25, which runs from 12:30 to 13:00. A resize takes in the whole
    // slot under it, hence the end of 13:00 with the start left at 10:00.
    QTest::mouseMove(&agenda, QPoint(from.x(), layout.SlotTop(25) + 3));
    QTest::mouseMove(&agenda, QPoint(from.x(), layout.SlotTop(25) + 5));
    QTest::mouseRelease(&agenda, Qt::LeftButton, {}, QPoint(from.x(), layout.SlotTop(25) + 5));
    ASSERT_EQ(changed.count(), 1);
    moved = changed.takeFirst().at(0).value<PelkAgendaItem>();
    EXPECT_EQ(moved.dtStart, at(kDay, 10));
    EXPECT_EQ(moved.dtEnd, at(kDay, 13));
}

TEST_F(AgendaAlone, AnEmptySlotDragSelectsATimeRangeAndTheStripWholeDays)
{
    const PelkAgendaLayout &layout = agenda.Layout();
    const QRect column = layout.Days().first().body;
    const QPoint from(column.right() - 3, layout.SlotTop(30) + 2);
    QTest::mousePress(&agenda, Qt::LeftButton, {}, from);
    QTest::mouseMove(&agenda, QPoint(from.x(), layout.SlotTop(32) + 2));
    QTest::mouseRelease(&agenda, Qt::LeftButton, {}, QPoint(from.x(), layout.SlotTop(32) + 2));
    auto selection = agenda.Model().TimeSelection();
    ASSERT_TRUE(selection.has_value());
    // The slot under the release is included: from slot 30 at 15:00 to slot 32, which starts at
    // 16:00, the range ends at 16:30.
    EXPECT_EQ(*selection, (PelkAgendaModel::Selection{false, at(kDay, 15), at(kDay, 16, 30)}));
    EXPECT_TRUE(agenda.Model().SelectedItems().isEmpty());

    const QRect strip = layout.Days().first().allDay;
    QTest::mouseClick(&agenda, Qt::LeftButton, {}, QPoint(strip.right() - 2, strip.bottom() - 1));
    selection = agenda.Model().TimeSelection();
    ASSERT_TRUE(selection.has_value());
    // A click in the strip selects the whole day with an exclusive end, midnight of the 17th.
    EXPECT_EQ(*selection, (PelkAgendaModel::Selection{true, at(kDay, 0), at(kDay.addDays(1), 0)}));
}

TEST_F(AgendaAlone, TheDeleteKeyGoesOutAs46AndTheFirstDayListsItsItems)
{
    qint32 seen = -1;
    // The key code is passed by reference, so a handler can change it; here it is noted and then
    // set to 0.
    QObject::connect(&agenda, &PelkAgenda::KeyDown, &agenda, [&seen](qint32 &code, qint32) {
        seen = code;
        code = 0;
    });
    QTest::keyClick(&agenda, Qt::Key_Delete);
    // 46 is the Windows virtual key code of Delete, not Qt's own value for the key.
    EXPECT_EQ(seen, 46);
    const QList<qint32> first = agenda.Model().ItemsOnFirstDay();
    // The order is not that of adding: the holiday, added third, leads, and the timed items follow
    // by start at 09:00, 10:00 and 22:00.
    EXPECT_EQ(first, (QList<qint32>{holiday.nId, hearing.nId, meeting.nId, night.nId}));
    EXPECT_TRUE(agenda.Model().SelectItem(meeting.nId));
    agenda.Model().UnselectAll();
    EXPECT_TRUE(agenda.Model().SelectedItems().isEmpty());
    // An item of a day not shown cannot be selected.
    const auto later = addItem(agenda.Model(), QStringLiteral("下周"), at(kDay.addDays(7), 9), at(kDay.addDays(7), 10));
    agenda.Populate();
    // The item exists in the model, but its day lies a week outside the shown range, so the
    // selection is refused.
    EXPECT_FALSE(agenda.Model().SelectItem(later.nId));
}

TEST_F(AgendaAlone, LabelColoursComeFromTheListsWindowsColourValues)
{
    // A Windows colour value has red in its lowest byte, while the model answers with red highest:
    // 255 becomes 0xFF0000 and 16711680, which is 0xFF0000, becomes 0x0000FF. The empty row 0 is
    // passed over, and the value x, which is no number, leaves label 3 without a colour, just like
    // the unlisted label 9.
    agenda.Model().LoadLabelColors(QStringLiteral(
        "<data><row index='0'/><row index='1'><col name='_type_' value='1'/><col name='_value_' value='255'/></row>"
        "<row index='2'><col name='_type_' value='2'/><col name='_value_' value='16711680'/></row>"
        "<row index='3'><col name='_type_' value='3'/><col name='_value_' value='x'/></row></data>"));
    EXPECT_EQ(agenda.Model().LabelColor(1), 0xFF0000u) << "255 is red";
    EXPECT_EQ(agenda.Model().LabelColor(2), 0x0000FFu);
    EXPECT_EQ(agenda.Model().LabelColor(3), std::nullopt);
    EXPECT_EQ(agenda.Model().LabelColor(9), std::nullopt);
}

// What a layout places, for comparing two agendas.
std::string placed(const PelkAgenda &agenda)
{
    // Everything goes into one string, so a mismatch shows both layouts in the failure message.
    // Item ids are part of it, so the compared agendas must add their items in the same order.
    const PelkAgendaLayout &layout = agenda.Layout();
    std::string text = "first slot " + std::to_string(layout.FirstSlot()) + ", " + std::to_string(layout.VisibleSlots()) +
                       " shown";
    const auto rect = [](const QRect &r) {
        return " (" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height()) + ")";
    };
    for (const auto &day : layout.Days())
        text += "\n" + day.dtDay.toString(Qt::ISODate).toStdString() + " " + day.sCaption.toStdString() +
                rect(day.header) + rect(day.body);
    for (const auto &box : layout.Boxes())
        text += "\nitem " + std::to_string(box.nId) + " " + box.dtDay.toString(Qt::ISODate).toStdString() + rect(box.rect);
    const auto *scroll = agenda.findChild<QScrollBar *>(QStringLiteral("sbTime"));
    // isHidden tells whether the bar itself was hidden. isVisible would be false for any child of
    // an agenda not yet shown, and the two agendas would then differ without reason.
    text += scroll && !scroll->isHidden() ? "\nscroll bar" + rect(scroll->geometry()) : "\nno scroll bar";
    return text;
}

// A window sets its agenda up before it shows: the layout is made when shown or asked, and it is the
// one an agenda shown throughout would have.
TEST(AgendaShownLater, StepsTakenWhileHiddenLayOutAsWhenShownThroughout)
{
    struct Row
    {
        const char *name;
        qint32 type;
        QSize size;
    };
    // The last row is tall enough for the whole day, so the comparison also covers a layout
    // without the scroll bar's width.
    const Row rows[] = {
        {"day", PAV_DAY, QSize(700, 520)},
        {"week", PAV_WEEK, QSize(900, 600)},
        {"month", PAV_MONTH, QSize(700, 520)},
        {"day, every slot fits: no scroll bar", PAV_DAY, QSize(500, 1400)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PelkAgenda shown;
        PelkAgenda hidden;
        shown.show();
        // One lambda drives both agendas, so whether the widget is shown during the steps is the
        // one difference between them.
        const auto steps = [&](PelkAgenda &agenda) {
            agenda.resize(row.size);
            agenda.Model().SetWorkDay(QTime(9, 0), QTime(17, 0));
            agenda.ScrollToWorkDay();
            agenda.Model().SetShownRange(kDay, kDay);
            addItem(agenda.Model(), QStringLiteral("开庭"), at(kDay, 9), at(kDay, 10, 30));
            agenda.Populate();
            agenda.SetViewType(row.type);
            // One added after the view changed, as a notice adds it.
            addItem(agenda.Model(), QStringLiteral("会见当事人"), at(kDay, 14), at(kDay, 15));
            addItem(agenda.Model(), QStringLiteral("年假"), at(kDay, 0), at(kDay.addDays(1), 0), true);
            agenda.Populate();
        };
        steps(shown);
        // Lets the shown agenda handle its pending resize and paint events before it serves as the
        // model for the comparison.
        QCoreApplication::processEvents();
        steps(hidden);
        // The three items lie on the one day, so each has a single box in every tested view. This
        // also ensures that there is a first box to hit below.
        ASSERT_EQ(shown.Layout().Boxes().size(), 3);
        // Asked while hidden, then shown.
        EXPECT_EQ(placed(hidden), placed(shown));
        const QPoint inside = hidden.Layout().Boxes().first().rect.center();
        // A hit test must work before the first show, as it needs the same layout that was just
        // asked for.
        EXPECT_EQ(hidden.HitTestItem(inside), shown.HitTestItem(inside));
        hidden.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(placed(hidden), placed(shown));
        // Hidden again, a change waits for the next show.
        hidden.hide();
        // The shown agenda takes the same change at once while the other is hidden. Slot 4 is
        // 02:00, where the new item starts, so both a scroll and an added box have to survive the
        // wait.
        for (PelkAgenda *agenda : {&shown, &hidden}) {
            agenda->SetFirstSlot(4);
            addItem(agenda->Model(), QStringLiteral("通宵整理卷宗"), at(kDay, 2), at(kDay, 3));
            agenda->Populate();
        }
        hidden.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(placed(hidden), placed(shown));
        EXPECT_EQ(hidden.Layout().Boxes().size(), 4);
    }
}

TEST(MonthPickerAlone, BlocksFromClicksShiftAndCtrlAndTheFirstBlockDrivesTheAgenda)
{
    PelkMonthPicker picker;
    picker.resize(372, 190);
    picker.show();
    // The picker needs just the model, so its effect on the shown range can be read without an
    // agenda widget.
    PelkAgendaModel agenda;
    picker.BindAgenda(&agenda);
    EXPECT_EQ(agenda.RangeFirst(), QDate::currentDate()) << "nothing selected: today";
    picker.ShowMonth(QDate(2026, 12, 1));
    QSignalSpy changed(&picker, &PelkMonthPicker::SelectionChanged);

    const auto centre = [&](const QDate &d) { return picker.DayRect(d).center(); };
    // The plain click starts a block on the 14th, Shift stretches it to the 20th, and Ctrl opens a
    // second block on 5 January. That day can be clicked because the picker is wide enough to show
    // two months.
    QTest::mouseClick(&picker, Qt::LeftButton, {}, centre(QDate(2026, 12, 14)));
    QTest::mouseClick(&picker, Qt::LeftButton, Qt::ShiftModifier, centre(QDate(2026, 12, 20)));
    QTest::mouseClick(&picker, Qt::LeftButton, Qt::ControlModifier, centre(QDate(2027, 1, 5)));
    using B = PelkMonthPicker::Block;
    EXPECT_EQ(picker.Selection(),
              (QList<B>{{QDate(2026, 12, 14), QDate(2026, 12, 20)}, {QDate(2027, 1, 5), QDate(2027, 1, 5)}}));
    // One signal for each of the three clicks, including the one that merely stretched a block.
    EXPECT_EQ(changed.count(), 3);
    // The agenda shows one continuous range, so it follows the first block and ignores the day in
    // January.
    EXPECT_EQ(agenda.RangeFirst(), QDate(2026, 12, 14));
    EXPECT_EQ(agenda.RangeLast(), QDate(2026, 12, 20));
    EXPECT_EQ(picker.DayAt(centre(QDate(2027, 1, 5))), QDate(2027, 1, 5));

    picker.NoneButton()->click();
    EXPECT_EQ(picker.SelectedBlockCount(), 0);
    // Clearing the selection does not leave the old range standing: the agenda falls back to
    // today, as it did when first bound.
    EXPECT_EQ(agenda.RangeFirst(), QDate::currentDate());
    picker.TodayButton()->click();
    EXPECT_EQ(picker.Selection(), (QList<B>{{QDate::currentDate(), QDate::currentDate()}}));
}

TEST(MonthPickerAlone, OneMonthBelow240PixelsAndTwoFrom240)
{
    PelkMonthPicker picker;
    picker.show();
    // 239 and 240 are the two sides of the limit. 500 shows that more room does not bring a third
    // month.
    for (const auto &[width, months] : {std::pair{239, 1}, std::pair{240, 2}, std::pair{180, 1}, std::pair{500, 2}}) {
        SCOPED_TRACE(width);
        picker.resize(width, 180);
        EXPECT_EQ(picker.MonthColumns(), months);
        EXPECT_EQ(picker.MonthRows(), 1);
        EXPECT_EQ(picker.MonthTitles().size(), months);
    }
}

namespace {

// Whether a rectangle of the grab holds text pixels: darker than every fill the widgets use.
bool hasInk(const QImage &image, const QRect &rect)
{
    // The rectangle is cut to the image, since boxes may reach past the grabbed area. One that
    // lies wholly outside has no pixels to test and gives false.
    for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y) {
        for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x) {
            if (qGray(image.pixel(x, y)) < 90)
                return true;
        }
    }
    return false;
}

} // namespace

TEST_F(AgendaAlone, DrawnViewsShowTheirChineseTextsWhole)
{
    const QFontMetrics fm(agenda.font());
    for (const qint32 type : {PAV_DAY, PAV_WORKWEEK, PAV_WEEK, PAV_MONTH}) {
        // The small size puts the texts under pressure, above all with seven day columns in 360
        // pixels, and the large one checks the roomy case.
        for (const QSize size : {QSize(360, 300), QSize(900, 600)}) {
            SCOPED_TRACE(std::to_string(type) + " at " + std::to_string(size.width()));
            agenda.resize(size);
            agenda.SetViewType(type);
            // grab paints the widget into a picture, so the ink checks look at what is really
            // drawn and not just at the rectangles of the layout.
            const QImage image = agenda.grab().toImage();
            ASSERT_FALSE(image.isNull());
            for (const auto &day : agenda.Layout().Days()) {
                if (day.sCaption.isEmpty())
                    continue;
                // Measured with the agenda's own font: a caption wider than its header would be
                // cut off.
                EXPECT_LE(fm.horizontalAdvance(day.sCaption), day.header.width()) << day.sCaption.toStdString();
                EXPECT_LE(fm.height(), day.header.height());
                EXPECT_TRUE(hasInk(image, day.header)) << "caption drawn";
            }
            for (const auto &day : agenda.Layout().Days()) {
                if (!day.sNumber.isEmpty()) {
                    EXPECT_LE(fm.horizontalAdvance(day.sNumber) + 4, day.body.width()) << day.sNumber.toStdString();
                }
            }
            for (const auto &hour : agenda.Layout().HourCaptions())
                EXPECT_LE(fm.horizontalAdvance(hour.second), hour.first.width());
            // The first item's box shows its subject.
            const auto boxes = agenda.Layout().Boxes();
            ASSERT_FALSE(boxes.isEmpty());
            // The rectangle is drawn in, most of all at the left, so that dark pixels of the box's
            // edge are not taken for the subject.
            EXPECT_TRUE(hasInk(image, boxes.first().rect.adjusted(6, 1, -1, -1)));
        }
    }
    agenda.resize(900, 600);
    agenda.SetViewType(PAV_WEEK);
    EXPECT_EQ(agenda.Layout().Days().first().sCaption, QStringLiteral("12月14日 星期一"));
    // Keeps a picture in the temporary folder for looking at; the test's result does not depend on
    // it.
    agenda.grab().save(QDir::temp().filePath(QStringLiteral("agenda-week.png")));
}

TEST(MonthPickerAlone, DrawnWithItsTitlesAndButtonsWhole)
{
    PelkMonthPicker picker;
    picker.show();
    // With the limit at 240 pixels, 200 draws one month and 372 two, so titles and buttons are
    // checked in both arrangements.
    for (const int width : {200, 372}) {
        SCOPED_TRACE(width);
        picker.resize(width, 180);
        picker.ShowMonth(QDate(2026, 12, 1));
        const QImage image = picker.grab().toImage();
        const QFontMetrics fm(picker.font());
        for (const auto &title : picker.MonthTitles()) {
            EXPECT_LE(fm.horizontalAdvance(title.second), title.first.width()) << title.second.toStdString();
            EXPECT_TRUE(hasInk(image, title.first));
        }
        // The last day of December must be drawn at both widths.
        EXPECT_TRUE(hasInk(image, picker.DayRect(QDate(2026, 12, 31))));
        for (QPushButton *button : {picker.NoneButton(), picker.TodayButton()}) {
            EXPECT_TRUE(picker.rect().contains(button->geometry())) << button->text().toStdString();
            // The button texts may carry blanks as padding, so they are trimmed and just the
            // visible part has to fit.
            EXPECT_GE(button->width(), fm.horizontalAdvance(button->text().trimmed()));
        }
    }
    picker.grab().save(QDir::temp().filePath(QStringLiteral("month-picker.png")));
}
