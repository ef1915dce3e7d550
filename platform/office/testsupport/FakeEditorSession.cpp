// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeEditorSession.h"

#include "PelkError.h"

namespace pelk::office {

// Stands in for a running editor with a flag and a path: a request is noted first, then start
// raises the flag, and finish or fail lowers it and emits the matching signal. Since both return
// when nothing runs, one start is answered by at most one end.
void FakeEditorSession::start(const QString &filePath, bool readOnly)
{
    note(QStringLiteral("start %1 %2").arg(filePath, readOnly ? QStringLiteral("1") : QStringLiteral("0")));
    // An empty entry is used up as well and lets this start succeed: with "" and "x" queued, only
    // the second start throws.
    if (!startErrors.isEmpty()) {
        const QString error = startErrors.takeFirst();
        if (!error.isEmpty())
            throw Error(ErrorNumber::Internal, error);
    }
    m_filePath = filePath;
    m_running = true;
}

void FakeEditorSession::bringToFront()
{
    note(QStringLiteral("front"));
}

void FakeEditorSession::terminate()
{
    note(QStringLiteral("terminate"));
    finish(terminateChanged);
}

void FakeEditorSession::saveAndClose()
{
    if (!m_running)
        return;
    note(QStringLiteral("save and close"));
    if (!closeErrors.isEmpty()) {
        const QString error = closeErrors.takeFirst();
        if (!error.isEmpty())
            Q_EMIT closeFailed(error);
    }
}

void FakeEditorSession::note(const QString &call)
{
    calls.append(call);
    if (journal)
        journal->append(call);
}

void FakeEditorSession::finish(bool changed)
{
    if (!m_running)
        return;
    // Lowered before the signal, so that a slot asking isRunning or calling terminate finds the
    // session already ended.
    m_running = false;
    Q_EMIT finished(changed);
}

void FakeEditorSession::fail(const QString &description)
{
    if (!m_running)
        return;
    m_running = false;
    Q_EMIT failed(description);
}

} // namespace pelk::office
