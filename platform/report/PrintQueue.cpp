// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintQueue.h"

#include <QtPrintSupport/QPrinter>

#include <cups/cups.h>

#include <initializer_list>
#include <memory>

namespace pelk::report {

namespace {

bool isQueue(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

// A Chinese sentence for a refusal of the print system. Its own texts are English: the sentence
// says what they say, and carries the status keyword where it has no words for the status.
QString refusal(const QString &queue, ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("打印系统中没有打印机“%1”。").arg(queue);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("打印机“%1”不接受打印作业。").arg(queue);
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return QStringLiteral("打印机“%1”不接受本用户的打印作业。").arg(queue);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("打印作业无法交给打印机“%1”：打印系统没有应答。").arg(queue);
    default:
        return QStringLiteral("打印机“%1”拒绝了打印作业（打印系统答复 %2）。")
            .arg(queue, QString::fromLatin1(ippErrorString(status)));
    }
}

struct IppDeleter
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};

std::unique_ptr<ipp_t, IppDeleter> printerAttributes(const QString &queue, std::initializer_list<const char *> wanted)
{
    const QByteArray name = queue.toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     name.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(wanted.size()), nullptr,
                  wanted.begin());
    std::unique_ptr<ipp_t, IppDeleter> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        response.reset();
    return response;
}

// The newest job of this user on the queue: the one just handed over on this thread.
ipp_jstate_t newestJobState(const QString &queue)
{
    const QByteArray name = queue.toUtf8();
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
    int newest = -1;
    for (int i = 0; i < count; ++i)
        if (newest < 0 || jobs[i].id > jobs[newest].id)
            newest = i;
    const ipp_jstate_t state = newest < 0 ? IPP_JSTATE_COMPLETED : jobs[newest].state;
    cupsFreeJobs(count, jobs);
    return state;
}

} // namespace

bool printSystemAnswers()
{
    // Any request will do: the scheduler's default queue, answered even when there is none.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    ippDelete(response);
    return cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

QString queueProblem(const QString &queue, const QString &sGone)
{
    if (printerAttributes(queue, {"printer-state"}))
        return {};
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND && !sGone.isEmpty())
        return sGone;
    return refusal(queue, status);
}

bool queueTakesJobs(const QPrinter &printer, QString &sWhy)
{
    sWhy.clear();
    if (!isQueue(printer))
        return true;
    const QString queue = printer.printerName();
    // The request also sets this thread's last status to success, which queueTookJob reads afterwards.
    const auto response = printerAttributes(queue, {"printer-is-accepting-jobs", "printer-state-message"});
    if (!response) {
        sWhy = refusal(queue, cupsLastError());
        return false;
    }
    ipp_attribute_t *accepting = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting && !ippGetBoolean(accepting, 0)) {
        // The reason the queue's keeper gave, where he gave one: the scheduler's own is "Rejecting Jobs".
        ipp_attribute_t *message = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
        const QString said = QString::fromUtf8(message ? ippGetString(message, 0, nullptr) : "").trimmed();
        sWhy = refusal(queue, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS);
        if (!said.isEmpty() && !said.startsWith(QStringLiteral("Rejecting Jobs"), Qt::CaseInsensitive))
            sWhy = QStringLiteral("打印机“%1”不接受打印作业：%2").arg(queue, said) +
                   (said.back().isPunct() ? QString() : QStringLiteral("。"));
        return false;
    }
    return true;
}

bool queueTookJob(const QPrinter &printer, QString &sWhy)
{
    sWhy.clear();
    if (!isQueue(printer))
        return true;
    // Qt's print engine handed the job over (cupsPrintFile) on this thread as the painter ended and
    // kept the answer to itself; libcups keeps it per thread.
    const QString queue = printer.printerName();
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        sWhy = refusal(queue, cupsLastError());
        return false;
    }
    // Taken is not printed: a stopped queue (cupsdisable) or a held job keeps it waiting.
    const auto response = printerAttributes(queue, {"printer-state", "printer-state-message"});
    if (!response) {
        sWhy = refusal(queue, cupsLastError());
        return false;
    }
    ipp_attribute_t *state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED) {
        // The reason the queue's keeper gave (cupsdisable -r), where he gave one: the scheduler's
        // own is "Paused".
        ipp_attribute_t *message = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
        QString said = QString::fromUtf8(message ? ippGetString(message, 0, nullptr) : "").trimmed();
        while (!said.isEmpty() && said.back().isPunct())
            said.chop(1);
        if (said.isEmpty() || said.compare(QStringLiteral("Paused"), Qt::CaseInsensitive) == 0)
            sWhy = QStringLiteral("打印机“%1”已暂停，作业在队列中等待。").arg(queue);
        else
            sWhy = QStringLiteral("打印机“%1”已暂停（%2），作业在队列中等待。").arg(queue, said);
        return false;
    }
    const ipp_jstate_t job = newestJobState(queue);
    if (job == IPP_JSTATE_HELD || job == IPP_JSTATE_STOPPED) {
        sWhy = QStringLiteral("打印机“%1”暂扣了作业，作业在队列中等待。").arg(queue);
        return false;
    }
    return true;
}

} // namespace pelk::report
