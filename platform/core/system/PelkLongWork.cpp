// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkLongWork.h"

#include "PelkError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

namespace pelk {

namespace {

void runHere(const LongWork &work, WorkProgress &progress)
{
    work.run(progress);
}

LongWorkPresenter &presenter()
{
    static LongWorkPresenter current = runHere;
    return current;
}

} // namespace

bool WorkProgress::cancel()
{
    State expected = State::Running;
    return m_state.compare_exchange_strong(expected, State::Cancelled) || expected == State::Cancelled;
}

void WorkProgress::throwIfCancelled() const
{
    if (isCancelled())
        throw Error(workCancelledNumber, workCancelledText());
}

void WorkProgress::finish()
{
    finishing();
    State expected = State::Running;
    if (!m_state.compare_exchange_strong(expected, State::Finishing) && expected == State::Cancelled)
        throwIfCancelled();
}

QString workCancelledText()
{
    return QStringLiteral("操作已被用户取消。");
}

bool isWorkCancelled(qint32 number, const QString &description)
{
    return number == workCancelledNumber && description == workCancelledText();
}

LongWorkPresenter setLongWorkPresenter(LongWorkPresenter replacement)
{
    LongWorkPresenter previous = presenter();
    presenter() = replacement ? std::move(replacement) : LongWorkPresenter(runHere);
    return previous;
}

void runLongWork(const LongWork &work)
{
    WorkProgress progress;
    progress.setTotal(work.total);
    // Only the window thread has a dialog to show and a reason to hand the work on; work asked for on
    // another thread (or inside work already handed on) runs where it is.
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        runHere(work, progress);
        return;
    }
    presenter()(work, progress);
}

} // namespace pelk
