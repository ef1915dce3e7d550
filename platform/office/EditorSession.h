// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkOfficeExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace pelk::office {

// One document opened for the user in an office program. The program gives no events a window could
// wait on, so the session knows two things only: that the document is closed (its program ended, or
// the session ended it when the user closed the document there) and whether the file changed meanwhile. The session can ask the program to store the document and
// close it. A session edits one file at a time and may be started again on it after it finished.
class PELK_OFFICE_EXPORT IEditorSession : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IEditorSession() override;

    // Opens the file (an absolute path), read-only when asked. Throws pelk::Error when the program
    // cannot be started or a session is running.
    virtual void start(const QString &filePath, bool readOnly) = 0;
    virtual bool isRunning() const = 0;
    // The file of the last start; empty before the first.
    virtual QString filePath() const = 0;
    // Brings the document's window to the front; nothing when no session runs. Failures are ignored.
    virtual void bringToFront() = 0;
    // Ends the session's own program (and only it); finished() has been emitted when this returns.
    virtual void terminate() = 0;
    // Asks the program to store the document in place, in its own format and without a question,
    // when it has changes, to close it and to end. Returns at once: finished() follows as for a close
    // by the user, or closeFailed() when the program could not, the document then still open as it
    // was. Nothing when no session runs or a request is under way.
    virtual void saveAndClose() = 0;

Q_SIGNALS:
    // The document is closed and its program ended; changed tells whether the file differs (size,
    // time or content) from the start.
    void finished(bool changed);
    // The program could not show the document (no display, or it ended at once with an error) and
    // left the file as it was; description says so to the user. Comes instead of finished().
    void failed(const QString &description);
    // A saveAndClose() the program could not carry out; description says why to the user. The
    // session runs on, with the document open.
    void closeFailed(const QString &description);
};

} // namespace pelk::office
