// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditorSession.h"

#include <QtCore/QStringList>

namespace pelk::office {

// An editor session without a program: the test ends it (finish) as the user would by closing the
// office program, and reads what the session was asked.
class FakeEditorSession final : public IEditorSession
{
    Q_OBJECT

public:
    using IEditorSession::IEditorSession;

    // Throws startError when it is set (once per entry, the first entry first), else runs.
    void start(const QString &filePath, bool readOnly) override;
    bool isRunning() const override { return m_running; }
    QString filePath() const override { return m_filePath; }
    void bringToFront() override;
    // Ends with terminateChanged as the change.
    void terminate() override;
    // Fails with the first entry of closeErrors when it is set (once per entry); else the program
    // is at work, and the test ends it (finish) as the stored and closed document would.
    void saveAndClose() override;

    // The program ends; nothing when none runs.
    void finish(bool changed);
    // The program could not show the document; nothing when none runs.
    void fail(const QString &description);

    // "start <file> <0|1>", "front", "terminate", "save and close", in order; also written to journal when it is set, so
    // that a test reads them after the window that owned the session has gone.
    QStringList calls;
    QStringList *journal = nullptr;
    QStringList startErrors;
    QStringList closeErrors;
    bool terminateChanged = false;

private:
    void note(const QString &call);

    QString m_filePath;
    bool m_running = false;
};

} // namespace pelk::office
