// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

#include <atomic>
#include <functional>

// Work that may take long, such as a stored file of many megabytes moving between the database and
// a file, asked for by libraries without widgets. A program with windows installs a presenter that
// runs the work on a thread of its own behind a progress dialog that can cancel it, while the window
// thread keeps drawing; without one, or on any other thread, the work runs at once where it was asked.
namespace pelk {

// What the work has done and whether it is to stop; read and written from both threads.
class PELK_PLATFORM_CORE_EXPORT WorkProgress
{
public:
    virtual ~WorkProgress() = default;

    // 0: not known (the dialog then shows that it is busy).
    void setTotal(qint64 total) { m_total.store(total, std::memory_order_relaxed); }
    // Told after every piece of the work (bytes, 0 at a step without bytes).
    virtual void advance(qint64 done) { m_done.fetch_add(done, std::memory_order_relaxed); }
    qint64 total() const { return m_total.load(std::memory_order_relaxed); }
    qint64 done() const { return m_done.load(std::memory_order_relaxed); }

    // Asks the work to stop. False once the work has passed its point of no return (finish): it then
    // runs to its end and keeps what it did.
    bool cancel();
    bool isCancelled() const { return m_state.load() == State::Cancelled; }
    // Throws the cancellation (workCancelledNumber, workCancelledText) once cancel() was called: the
    // work stops where it asks, and undoes what it began as for any failure.
    void throwIfCancelled() const;
    // The work's point of no return, right before it makes its result final (a commit, a file put in
    // its place): throws the cancellation when cancel() came first, and refuses every cancel() after.
    // A cancel and the commit decide once, so a cancelled work never commits and a committed one is
    // never told cancelled.
    void finish();
    bool isFinishing() const { return m_state.load() == State::Finishing; }

protected:
    // Told as the work reaches its point of no return, before a cancellation is looked at.
    virtual void finishing() {}

private:
    enum class State { Running, Cancelled, Finishing };

    std::atomic<qint64> m_total{0};
    std::atomic<qint64> m_done{0};
    std::atomic<State> m_state{State::Running};
};

struct LongWork
{
    QString label;                             // what the dialog says is going on
    qint64 total = 0;                          // bytes, 0 when not known
    std::function<void(WorkProgress &)> run;   // may throw; the caller of runLongWork gets what it throws
    QString finishedLabel;                     // what the dialog says once the work cannot be cancelled
};

// Runs work.run with a fresh progress to its end. The presenter decides where; run's exception (the
// cancellation included) is thrown here, on the asking thread.
using LongWorkPresenter = std::function<void(const LongWork &work, WorkProgress &progress)>;

// Replaces the presenter; an empty function restores running at once. Returns the previous one.
PELK_PLATFORM_CORE_EXPORT LongWorkPresenter setLongWorkPresenter(LongWorkPresenter presenter);
PELK_PLATFORM_CORE_EXPORT void runLongWork(const LongWork &work);

// The cancellation's number and sentence.
inline constexpr qint32 workCancelledNumber = 18; // the run-time's "user interrupt occurred"
PELK_PLATFORM_CORE_EXPORT QString workCancelledText();
// Whether an error is the cancellation: the user asked for it, so it is told as its sentence alone.
PELK_PLATFORM_CORE_EXPORT bool isWorkCancelled(qint32 number, const QString &description);

} // namespace pelk
