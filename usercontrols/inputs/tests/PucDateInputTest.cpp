// SPDX-License-Identifier: GPL-3.0-or-later
// The nullable date input: the empty text when unchecked, the older stored forms, round trips.
#include "PucDateInput.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>

#include <gtest/gtest.h>

namespace {

// Checks the input through its text, its QDate and its DateChanged signal together, since all
// three must agree on whether a date is held. No date shows as empty text and an invalid QDate,
// and a held date reads back as yyyy-MM-dd whatever form went in. The tests set values by code
// first, then by a click on the check box and by typing into the date edit. Each test builds its
// own inputs, so no state passes between them.
TEST(PucDateInput, UncheckedMeansNoDate)
{
    PucDateInput input;
    EXPECT_TRUE(input.HasDate());
    EXPECT_EQ(input.Text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QSignalSpy changed(&input, &PucDateInput::DateChanged);
    input.show();
    // QCheckBox reacts only inside the click area its style defines, which need not reach the
    // middle of a wide box, so the click goes near the left edge at half height.
    QTest::mouseClick(input.CheckBox(), Qt::LeftButton, {}, QPoint(8, input.CheckBox()->height() / 2));
    EXPECT_FALSE(input.HasDate());
    EXPECT_EQ(input.Text(), QString());
    EXPECT_FALSE(input.Date().isValid());
    EXPECT_FALSE(input.DateEdit()->isEnabled());
    // An assert, because at(0) on an empty spy would read past its end.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QString());
    // Checking again brings back the date shown.
    input.SetHasDate(true);
    EXPECT_EQ(input.Text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(changed.count(), 2);

    // Blank text is accepted as no date, which differs from the refused texts below that return
    // false.
    EXPECT_TRUE(input.SetText(QStringLiteral("  ")));
    EXPECT_EQ(input.Text(), QString());
    input.SetDate(QDate());
    EXPECT_EQ(input.Text(), QString());
}

TEST(PucDateInput, ReadsTheStoredForms)
{
    struct Case
    {
        const char *text;
        const char *expected; // nullptr: refused
    };
    const Case cases[]{
        {"2024-03-05", "2024-03-05"},
        {"2024-3-5", "2024-03-05"},
        {"2024/03/05", "2024-03-05"},
        {"2024/3/5", "2024-03-05"},
        {"2024.3.5", "2024-03-05"},
        {" 2024-03-05 14:30:00 ", "2024-03-05"},
        {"2024-03-05T08:00", "2024-03-05"},
        {"2024-03-05 08:00:00.123", "2024-03-05"},
        {"20240305", "2024-03-05"},
        {"2024年3月5日", "2024-03-05"},
        {"2024年03月05日", "2024-03-05"},
        {"2024-02-30", nullptr},
        {"20241305", nullptr},
        {"2024年2月30日", nullptr},
        {"12:30", nullptr},
        {"abc", nullptr},
        {"2024-03", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        PucDateInput input;
        // A known date goes in first so that a refusal can be seen to leave the old value:
        // "2024-02-30" returns false and the text is still 2001-01-01.
        ASSERT_TRUE(input.SetText(QStringLiteral("2001-01-01")));
        EXPECT_EQ(input.SetText(QString::fromUtf8(c.text)), c.expected != nullptr);
        EXPECT_EQ(input.Text(), QString::fromLatin1(c.expected ? c.expected : "2001-01-01"));
    }
}

TEST(PucDateInput, RoundTrip)
{
    PucDateInput input;
    QSignalSpy changed(&input, &PucDateInput::DateChanged);
    // Each text differs from the date before it, the first one from today, so the four steps give
    // four signals, clearing included.
    for (const char *text : {"1999-12-31", "2024-02-29", "", "2030-01-01"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(input.SetText(QString::fromLatin1(text)));
        EXPECT_EQ(input.Text(), QString::fromLatin1(text));
        PucDateInput copy;
        ASSERT_TRUE(copy.SetText(input.Text()));
        EXPECT_EQ(copy.Text(), input.Text());
        EXPECT_EQ(copy.Date(), input.Date());
    }
    EXPECT_EQ(changed.count(), 4);
    // The same date again is no change.
    ASSERT_TRUE(input.SetText(QStringLiteral("2030-01-01 00:00:00")));
    // The time part is dropped before the comparison, so midnight on the held date counts as the
    // same value.
    EXPECT_EQ(changed.count(), 4);
}

TEST(PucDateInput, WithoutCheckBoxAlwaysHoldsADate)
{
    PucDateInput input;
    // Starts without a date, so hiding the check box has to bring one back.
    ASSERT_TRUE(input.SetText(QString()));
    input.SetShowCheckBox(false);
    EXPECT_TRUE(input.HasDate());
    EXPECT_FALSE(input.Text().isEmpty());
    // With no check box there is no way to show an empty state, so empty text is refused and an
    // invalid QDate leaves a date in place.
    EXPECT_FALSE(input.SetText(QString()));
    input.SetDate(QDate());
    EXPECT_TRUE(input.HasDate());
    EXPECT_TRUE(input.SetText(QStringLiteral("2024-03-05")));
    EXPECT_EQ(input.Text(), QStringLiteral("2024-03-05"));
}

TEST(PucDateInput, DrawsAtItsMinimumAndALargerSize)
{
    const QString folder = qEnvironmentVariable("PELK_GRAB_DIR");
    PucDateInput probe;
    for (const bool checked : {true, false}) {
        for (const QSize size : {probe.minimumSizeHint(), QSize(240, 30)}) {
            PucDateInput input;
            ASSERT_TRUE(input.SetText(checked ? QStringLiteral("2024-03-05") : QString()));
            input.resize(size);
            input.show();
            const QImage image = input.grab().toImage();
            ASSERT_FALSE(image.isNull());
            // Even at the input's own minimum size the date edit must keep the width it asks for,
            // or the date would be cut off.
            EXPECT_GE(input.DateEdit()->width(), input.DateEdit()->minimumSizeHint().width());
            if (!folder.isEmpty())
                image.save(QDir(folder).filePath(QStringLiteral("PucDateInput-%1-%2x%3.png")
                                                     .arg(checked ? QStringLiteral("date") : QStringLiteral("none"))
                                                     .arg(size.width())
                                                     .arg(size.height())));
        }
    }
}

// A date typed over the selected date replaces it, Ctrl+A or End and Shift+Home, as in every box.
TEST(PucDateInput, TypingOverTheSelectedDateReplacesIt)
{
    QWidget window;
    auto *input = new PucDateInput(&window);
    input->SetDate(QDate(2020, 1, 5));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QDateEdit *edit = input->DateEdit();
    QSignalSpy changed(input, &PucDateInput::DateChanged);
    input->setFocus();
    // Ctrl+A must select the whole date and not just one section, otherwise the eight digits would
    // fill only part of it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("20261219"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(input->Text(), QStringLiteral("2026-12-19"));
    // Typing may signal more than once, so only the last signal is compared.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("2026-12-19"));

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    // One-digit month and day are padded once Tab ends the entry.
    QTest::keyClicks(edit, QStringLiteral("2025-3-7"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(input->Text(), QStringLiteral("2025-03-07"));
}

} // namespace
