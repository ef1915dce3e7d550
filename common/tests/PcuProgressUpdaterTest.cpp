// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuProgressUpdater.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include <gtest/gtest.h>

namespace {

// Counts the posted custom events it receives.
class EventCounter : public QObject
{
public:
    int received = 0;

protected:
    bool event(QEvent *e) override
    {
        // Only the type the test posts is counted; everything else goes on to QObject, which needs
        // it for its own handling.
        if (e->type() == QEvent::User) {
            ++received;
            return true;
        }
        return QObject::event(e);
    }
};

struct Report
{
    qint32 total;
    qint32 current;
    QString status;
    // The counter's value at the moment the signal arrived, which shows whether pending events
    // were handled before or after the listener.
    int eventsSeenByListener;
};

TEST(PcuProgressUpdater, NotifyPassesTheArgumentsOnThenHandlesPendingEvents)
{
    int argc = 1;
    char name[] = "PelkCommonUtilityTests";
    char *argv[] = {name, nullptr};
    // QCoreApplication keeps references to argc and argv, so both are declared before it and
    // outlive it.
    QCoreApplication app(argc, argv);

    PcuProgressUpdater updater;
    EventCounter counter;
    std::vector<Report> reports;
    // The lambda runs inside ProgressChangeNotify, so a report is there as soon as that call
    // returns.
    QObject::connect(&updater, &PcuProgressUpdater::ProgressChanged,
                     [&](qint32 nTotal, qint32 nCurrent, const QString &sStatus) {
                         reports.push_back({nTotal, nCurrent, sStatus, counter.received});
                     });

    struct Case
    {
        const char *name;
        qint32 total;
        qint32 current;
        QString status;
    };
    const std::vector<Case> cases = {
        {"ordinary", 10, 3, "第 3 页"},
        {"current above total", 5, 9, "x"},
        {"negative values", -1, -7, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        counter.received = 0;
        // postEvent takes ownership of the event and only queues it. The counter stays at 0 until
        // something handles pending events.
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        updater.ProgressChangeNotify(c.total, c.current, c.status);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].total, c.total);
        EXPECT_EQ(reports[0].current, c.current);
        EXPECT_EQ(reports[0].status, c.status);
        // The listener runs first; the pending event is handled before the call returns.
        EXPECT_EQ(reports[0].eventsSeenByListener, 0);
        EXPECT_EQ(counter.received, 1);
    }

    reports.clear();
    // With the status left out, the listener gets an empty text.
    updater.ProgressChangeNotify(100, 100);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, "");
    EXPECT_TRUE(reports[0].status.isEmpty());
}

} // namespace
