// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkProgressPresenter.h"

#include "PelkError.h"
#include "PlainTextCheck.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using pelk::WorkProgressPresenter;

// Waits on the work's thread until the condition holds; false after ten seconds.
template<typename Condition>
bool waitFor(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds returns at once. The
    // sleep blocks the calling thread, which is why this belongs in the work and not on the window
    // thread.
    while (!condition()) {
        if (clock.elapsed() > 10000)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Hidden dialogs are passed over, so null means that no progress dialog is on screen. It walks
// over widgets and must be called on the window thread.
QProgressDialog *shownDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QProgressDialog *>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

TEST(WorkProgressPresenter, RunsTheWorkOffTheWindowThreadWhichKeepsItsEvents)
{
    // Atomic because the timer counts on the window thread while the work reads on its own.
    std::atomic<int> ticks{0};
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    // Plain variables are enough here: the work writes them and the test reads them after present
    // has returned.
    QThread *ran = nullptr;
    bool sawTicks = false;
    pelk::LongWork work;
    work.label = QStringLiteral("正在读取文件");
    work.run = [&](pelk::WorkProgress &progress) {
        ran = QThread::currentThread();
        progress.advance(10);
        // The window thread's timer fires while the work runs.
        sawTicks = waitFor([&] { return ticks.load() >= 3; });
    };
    pelk::WorkProgress progress;
    WorkProgressPresenter::present(work, progress);
    // Still null would mean that the work never ran, which the comparison with the current thread
    // would not show.
    EXPECT_NE(ran, nullptr);
    EXPECT_NE(ran, QThread::currentThread());
    EXPECT_TRUE(sawTicks);
    EXPECT_EQ(progress.done(), 10);
    EXPECT_EQ(shownDialog(), nullptr);
}

TEST(WorkProgressPresenter, ShowsTheBytesDoneAndItsCancelButtonStopsTheWork)
{
    QString label;
    QString button;
    int shownValue = -1;
    bool clicked = false;
    // Once the dialog shows, its state is read and its button clicked, from the window thread.
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QProgressDialog *dialog = shownDialog();
        if (!dialog || clicked)
            return;
        auto *bar = dialog->findChild<QProgressBar *>();
        // A maximum of 0 is a busy bar that has no total yet. Waiting for a later tick also keeps
        // the division below from dividing by zero.
        if (!bar || bar->maximum() == 0)
            return;
        label = dialog->labelText();
        // Taken as a percentage, so the check does not depend on the range the bar uses: 250 of
        // 1000 gives 25.
        shownValue = bar->value() * 100 / bar->maximum();
        auto *cancel = dialog->findChild<QPushButton *>();
        // A failed ASSERT leaves this lambda, not the test. The work then gives up waiting after
        // ten seconds.
        ASSERT_NE(cancel, nullptr);
        button = cancel->text();
        // Set before the click is sent, so a tick that arrives while the click is handled returns
        // early.
        clicked = true;
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    look.start();
    pelk::LongWork work;
    work.label = QStringLiteral("正在把文件保存到数据库，请稍候……");
    work.total = 1000;
    bool stopped = false;
    work.run = [&](pelk::WorkProgress &progress) {
        progress.advance(250);
        // Holds the work at 250 until the button is clicked, which gives the dialog time to show.
        stopped = waitFor([&] { return progress.isCancelled(); });
        // Turns the cancel into a pelk::Error on the work's thread, which present has to hand on
        // to the caller.
        progress.throwIfCancelled();
    };
    pelk::WorkProgress progress;
    progress.setTotal(work.total);
    try {
        WorkProgressPresenter::present(work, progress);
        ADD_FAILURE() << "the cancelled work answered as done";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), pelk::workCancelledNumber);
        EXPECT_EQ(e.description(), pelk::workCancelledText());
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(label, work.label);
    EXPECT_EQ(button, QStringLiteral("取消"));
    EXPECT_EQ(shownValue, 25);
    EXPECT_EQ(shownDialog(), nullptr);
}

// The sentence names a stored file, whose name others typed: it reads as typed and the dialog draws
// no picture a tag in it names.
TEST(WorkProgressPresenter, TheSentenceShowsAStoredNameAsTyped)
{
    const PictureBait bait;
    ASSERT_FALSE(bait.markup().isEmpty());
    pelk::LongWork work;
    work.label = QStringLiteral("正在读取文件“%1合同范本.doc”").arg(bait.markup());
    QString read;
    // Starts as true, so the test cannot pass on a dialog that was never looked at.
    bool picture = true;
    bool looked = false;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QProgressDialog *dialog = shownDialog();
        if (!dialog || looked)
            return;
        auto *label = dialog->findChild<QLabel *>();
        ASSERT_NE(label, nullptr);
        read = ReadText(label);
        picture = PictureBait::DrawnOn(dialog->grab().toImage());
        looked = true;
        // Cancelling is what ends the work, so it comes after the text and the picture have been
        // read.
        QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
    });
    look.start();
    work.run = [&](pelk::WorkProgress &progress) {
        // The result is not needed: without a cancel throwIfCancelled does not throw, and
        // EXPECT_THROW below reports it.
        waitFor([&] { return progress.isCancelled(); });
        progress.throwIfCancelled();
    };
    pelk::WorkProgress progress;
    EXPECT_THROW(WorkProgressPresenter::present(work, progress), pelk::Error);
    // Stops here if no dialog was seen, as the two values below would then be their starting ones.
    ASSERT_TRUE(looked);
    EXPECT_EQ(read, work.label);
    EXPECT_FALSE(picture);
}

// An exception does not cross threads by itself, so present has to carry it from the work to its
// caller with number and description unchanged.
TEST(WorkProgressPresenter, TheWorksFailureReachesTheCaller)
{
    pelk::LongWork work;
    // The work throws at once, without label or total, so the failure has to arrive even if no
    // dialog has come up yet.
    work.run = [](pelk::WorkProgress &) { throw pelk::Error(75, QStringLiteral("路径/文件访问错误")); };
    pelk::WorkProgress progress;
    try {
        WorkProgressPresenter::present(work, progress);
        ADD_FAILURE() << "no failure";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_EQ(e.description(), QStringLiteral("路径/文件访问错误"));
    }
}

} // namespace
