// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"

#include <QtCore/QString>

class QPrinter;

namespace pelk::report {

// What the print system (CUPS) says of a job for one of its queues. Qt hands a finished job to the
// queue when the painter ends and tells nothing when the queue refuses it, so every print on a queue
// asks before it starts and again once it ended. A printer that writes a file is no queue: both
// answer true for it.

// Whether the printer's queue takes jobs now; false with a Chinese sentence naming the queue and
// what the print system said (not found, not accepting jobs and the reason its keeper gave, not
// reachable).
PELK_REPORT_EXPORT bool queueTakesJobs(const QPrinter &printer, QString &sWhy);

// Whether the job that ended on printer just now, on this thread, was handed to its queue and the
// queue prints it; false with a Chinese sentence naming the queue and what the print system said,
// also when the queue is stopped (with the reason its keeper gave) or holds the job (it then waits
// in the queue). Call right after
// QPainter::end() of a job begun after queueTakesJobs answered true.
PELK_REPORT_EXPORT bool queueTookJob(const QPrinter &printer, QString &sWhy);

// Whether the print system (the CUPS scheduler this thread talks to) answers at all: false when it
// is not running or cannot be reached.
PELK_REPORT_EXPORT bool printSystemAnswers();

// Why a queue named by the user cannot be printed on: empty when the print system has it; sGone (or
// a sentence of its own where empty) when it has none of that name; else what it said, naming the
// queue (not reachable, ...).
PELK_REPORT_EXPORT QString queueProblem(const QString &queue, const QString &sGone = {});

} // namespace pelk::report
