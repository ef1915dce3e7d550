// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QPageSize>

#include <gtest/gtest.h>

// The print tests print on the queues of the private print scheduler that scripts/test starts
// (scripts/with-test-cups): "PDF", the default, and "PDF2", each writing the jobs it prints as PDF
// files into a folder of its own. A test that needs them fails when scripts/test started the
// scheduler (PELK_REQUIRE_PRINT=1) and finds none, and skips when run without it.
#define PELK_REQUIRE_PRINT_QUEUES()                                                                       \
    do {                                                                                                   \
        if (pelk::report::test::printOutFolder().isEmpty()) {                                              \
            if (qgetenv("PELK_REQUIRE_PRINT") == "1")                                                      \
                FAIL() << "no test print scheduler (PELK_TEST_PRINT_OUT unset) though PELK_REQUIRE_PRINT=1"; \
            GTEST_SKIP() << "no test print scheduler: run under scripts/with-test-cups";                   \
        }                                                                                                  \
    } while (0)

namespace pelk::report::test {

// The folder holding one folder per queue where the queues write what they print; empty when no
// test print scheduler runs.
QString printOutFolder();

// The highest job number the scheduler gave so far (0 for none): a test finds the jobs it printed
// after it.
int lastPrintJob();

// A job printed on a queue, as the queue wrote it.
struct PrintedJob
{
    QString error; // empty when the job was found, ended as printed and its file was read
    QString file;  // the PDF file the queue wrote
    int pages = 0;
    QSizeF pageSize; // of the first page, in points, as the queue's paper is fed
};

// A job title of this test program's own: the programs that run beside it print on the same queues.
QString jobTitle(const QString &name);

// Whether a page of that size (in points, either way round) is of the paper id.
bool isPaper(const QSizeF &page, QPageSize::PageSizeId id);

// Waits for the job named title on queue, numbered after job after, to end (a minute at most) and
// reads the file it wrote.
PrintedJob printedJob(const QString &queue, const QString &title, int after);

// The number of jobs on queue numbered after job after, whatever their state.
int jobsAfter(const QString &queue, int after);

// The number of jobs named title on queue numbered after job after, whatever their state: the
// shared queues also print the jobs of the tests that run beside this one.
int jobsAfter(const QString &queue, int after, const QString &title);

// Runs a CUPS command-line tool (cupsreject, cupsaccept, lpadmin) on the test scheduler; empty
// answer or its error output.
QString runPrintTool(const QString &program, const QStringList &arguments);

// A queue of the test's own that refuses jobs for the reason given, removed when it goes: the
// shared queues keep printing for the tests that run beside it.
class RefusingQueue
{
public:
    explicit RefusingQueue(const QString &reason);
    ~RefusingQueue();
    RefusingQueue(const RefusingQueue &) = delete;
    RefusingQueue &operator=(const RefusingQueue &) = delete;

    QString name() const { return m_name; }
    // Empty when the queue was set up.
    QString error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
};

// A queue of the test's own, printing as "PDF2" does, removed (with its jobs) when it goes: a test
// may stop it, hold its jobs or remove it itself. Its printer description is cups-pdf's unless
// another is given (a printer whose papers have wider unprintable edges, say).
class OwnQueue
{
public:
    explicit OwnQueue(const QString &ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    ~OwnQueue();
    OwnQueue(const OwnQueue &) = delete;
    OwnQueue &operator=(const OwnQueue &) = delete;

    QString name() const { return m_name; }
    // Empty when the queue was set up.
    QString error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
};

// While it lives, this thread's print calls (Qt's among them) find no print scheduler and so no
// printer, whatever the machine has.
class NoPrintScheduler
{
public:
    NoPrintScheduler();
    ~NoPrintScheduler();
    NoPrintScheduler(const NoPrintScheduler &) = delete;
    NoPrintScheduler &operator=(const NoPrintScheduler &) = delete;
};

} // namespace pelk::report::test
