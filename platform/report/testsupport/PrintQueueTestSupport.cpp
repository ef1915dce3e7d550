// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintQueueTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <cups/cups.h>

#include <algorithm>
#include <cmath>

namespace pelk::report::test {

namespace {

// Lets tests print on CUPS queues and check what came out. A test notes the highest job number
// with lastPrintJob, prints under a title from jobTitle, then hands both to printedJob or
// jobsAfter, which look only at later jobs. Job queries go through a Jobs snapshot, while queues
// are set up and removed by command-line tools run through runPrintTool. printedJob polls until
// the job ends, finds its file below printOutFolder and reads that with pdfinfo.
struct Jobs
{
    // Allocated by cupsGetJobs2 and freed by the destructor, so a copy would free the same list
    // twice; hence the deleted copy operations.
    cups_job_t *list = nullptr;
    int count = 0;
    Jobs(const char *queue)
    {
        // A null queue asks for the jobs of all queues; the 0 asks for every user's jobs, and the
        // last argument includes those already ended.
        count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue, 0, CUPS_WHICHJOBS_ALL);
        // CUPS answers -1 on failure. Taken as 0, it makes a failed query look like an empty queue
        // and keeps the loops and cupsFreeJobs within bounds.
        if (count < 0)
            count = 0;
    }
    ~Jobs() { cupsFreeJobs(count, list); }
    Jobs(const Jobs &) = delete;
    Jobs &operator=(const Jobs &) = delete;
};

} // namespace

QString printOutFolder()
{
    return QString::fromLocal8Bit(qgetenv("PELK_TEST_PRINT_OUT"));
}

int lastPrintJob()
{
    // Job numbers are given out by the scheduler, not per queue, so the highest is sought over all
    // queues.
    const Jobs jobs(nullptr);
    int last = 0;
    for (int i = 0; i < jobs.count; ++i)
        last = std::max(last, jobs.list[i].id);
    return last;
}

int jobsAfter(const QString &queue, int after)
{
    const QByteArray name = queue.toUtf8();
    const Jobs jobs(name.constData());
    int count = 0;
    // The job numbered after is itself left out: with after 7, jobs 7, 8 and 9 count as 2.
    for (int i = 0; i < jobs.count; ++i)
        if (jobs.list[i].id > after)
            ++count;
    return count;
}

int jobsAfter(const QString &queue, int after, const QString &title)
{
    const QByteArray name = queue.toUtf8();
    const Jobs jobs(name.constData());
    int count = 0;
    for (int i = 0; i < jobs.count; ++i)
        if (jobs.list[i].id > after && QString::fromUtf8(jobs.list[i].title) == title)
            ++count;
    return count;
}

QString jobTitle(const QString &name)
{
    // The process number keeps programs running at the same time apart: "invoice" in process 4242
    // becomes "invoice-4242".
    return QStringLiteral("%1-%2").arg(name).arg(QCoreApplication::applicationPid());
}

bool isPaper(const QSizeF &page, QPageSize::PageSizeId id)
{
    // Qt gives whole points here, A4 being 595 x 842, while a PDF may say 595.28 x 841.89; the
    // tolerance of 1.5 points absorbs such rounding.
    const QSizeF paper = QPageSize(id).size(QPageSize::Point);
    const auto near = [](qreal a, qreal b) { return std::abs(a - b) <= 1.5; };
    return (near(page.width(), paper.width()) && near(page.height(), paper.height())) ||
           (near(page.width(), paper.height()) && near(page.height(), paper.width()));
}

PrintedJob printedJob(const QString &queue, const QString &title, int after)
{
    PrintedJob printed;
    const QByteArray name = queue.toUtf8();
    // Limits the wait for the job only; pdfinfo has a limit of its own below.
    const QDeadlineTimer deadline(60 * 1000);
    int id = 0;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    for (;;) {
        // Looked up afresh in each round, so a job that has left the list is not remembered. The
        // inner block frees the list before the pause.
        id = 0;
        {
            const Jobs jobs(name.constData());
            // Of several jobs that fit, the lowest number wins whatever the order of the list: 12
            // is taken before 15.
            for (int i = 0; i < jobs.count; ++i)
                if (jobs.list[i].id > after && QString::fromUtf8(jobs.list[i].title) == title &&
                    (id == 0 || jobs.list[i].id < id)) {
                    id = jobs.list[i].id;
                    state = jobs.list[i].state;
                }
        }
        // The IPP states are ordered: stopped, canceled, aborted and completed come after pending,
        // held and processing. Any of them ends the wait, and only completed passes the check
        // after the loop.
        if (id > 0 && state >= IPP_JSTATE_STOPPED)
            break;
        // Tested after the lookup, so a job that ended during the last pause is still accepted.
        if (deadline.hasExpired()) {
            printed.error = id > 0 ? QStringLiteral("job %1 on %2 has not ended").arg(id).arg(queue)
                                   : QStringLiteral("no job \"%1\" on %2").arg(title, queue);
            return printed;
        }
        QThread::msleep(100);
    }
    if (state != IPP_JSTATE_COMPLETED) {
        printed.error = QStringLiteral("job %1 on %2 ended in state %3").arg(id).arg(queue).arg(int(state));
        return printed;
    }
    // The queue names its files after the job's title and number.
    const QDir folder(QDir(printOutFolder()).filePath(queue));
    // The underscore before the number keeps job 12 from matching a file ending in "job_112.pdf".
    const QStringList files = folder.entryList({QStringLiteral("*job_%1.pdf").arg(id)}, QDir::Files);
    if (files.size() != 1) {
        printed.error = QStringLiteral("job %1 left %2 files in %3").arg(id).arg(files.size()).arg(folder.path());
        return printed;
    }
    printed.file = folder.filePath(files.front());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {printed.file});
    // waitForFinished also answers false when the program could not be started, so a missing
    // pdfinfo ends up here too.
    if (!info.waitForFinished(60000) || info.exitCode() != 0) {
        printed.error = QStringLiteral("pdfinfo failed on %1: %2").arg(printed.file, QString::fromLocal8Bit(info.readAllStandardError()));
        return printed;
    }
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    // The multiline option lets ^ match at the start of each line of the output, not just at its
    // beginning.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"),
                                                             QRegularExpression::MultilineOption).match(text);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"), QRegularExpression::MultilineOption)
            .match(text);
    if (!pages.hasMatch() || !size.hasMatch()) {
        printed.error = QStringLiteral("pdfinfo gave no pages or size for %1:\n%2").arg(printed.file, text);
        return printed;
    }
    printed.pages = pages.captured(1).toInt();
    printed.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return printed;
}

QString runPrintTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot be started gets this answer as well as one that runs out of time.
    if (!process.waitForFinished(60000))
        return program + QStringLiteral(" did not finish");
    // The program's name goes in front, so the answer is not empty even when a failing tool
    // printed nothing.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}

RefusingQueue::RefusingQueue(const QString &reason)
{
    // With the process number this makes the name unique among programs running side by side, as
    // in PDF_REFUSING_4242_1.
    static int made = 0;
    m_name = QStringLiteral("PDF_REFUSING_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    // After -p, -E enables the queue and makes it accept jobs; placed before -p it would ask for
    // encryption instead. Refusing must therefore be set up afterwards, and only if the queue
    // exists.
    m_error = runPrintTool(QStringLiteral("lpadmin"),
                           {QStringLiteral("-p"), m_name, QStringLiteral("-E"), QStringLiteral("-v"),
                            QStringLiteral("pelk-pdf:/PDF2"), QStringLiteral("-P"),
                            QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")});
    if (m_error.isEmpty())
        m_error = runPrintTool(QStringLiteral("cupsreject"), {QStringLiteral("-r"), reason, m_name});
}

RefusingQueue::~RefusingQueue()
{
    // Runs even when the setup failed; the tool's answer is dropped, as a destructor has nobody to
    // give it to.
    runPrintTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name});
}

OwnQueue::OwnQueue(const QString &ppd)
{
    static int made = 0;
    m_name = QStringLiteral("PDF_OWN_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    // A failure is kept for error() rather than thrown, so a test has to look there before it
    // prints.
    m_error = runPrintTool(QStringLiteral("lpadmin"), {QStringLiteral("-p"), m_name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                       QStringLiteral("pelk-pdf:/PDF2"), QStringLiteral("-P"), ppd});
}

OwnQueue::~OwnQueue()
{
    runPrintTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name});
}

NoPrintScheduler::NoPrintScheduler()
{
    // The leading slash makes CUPS take this as the path of a local socket, which cannot be
    // connected to. The functions above then see no jobs on this thread, but tools started by
    // runPrintTool are processes of their own and do not notice.
    cupsSetServer("/nonexistent/pelk-no-print-scheduler.sock");
}

NoPrintScheduler::~NoPrintScheduler()
{
    // Back to the scheduler the environment names.
    cupsSetServer(nullptr);
}

} // namespace pelk::report::test
