// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditorSession.h"
#include "PelkOfficeExport.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QProcess>

#include <memory>

class QFileSystemWatcher;
class QTimer;
class QProcessEnvironment;
class QTemporaryDir;

namespace pelk::office {

// A document edited in LibreOffice as a separate process. Every start copies the prepared profile
// (macros disabled, no first-start or format questions) into a fresh private folder, so that neither
// the user's own LibreOffice profile nor an earlier session's state takes part, and so that the
// process started is an instance of its own whose end is the document's close. The folder goes
// when the process ends.
//
// "Changed" compares size, modification time and SHA-256 of the file with the start. LibreOffice
// saves by writing a temporary file beside the document and renaming it over it, so the session
// watches the folder rather than the file (a watch on the file would end with the first save).
//
// A program that cannot reach the display, or that ends with an error before the file changed, did
// not show the document: the session says so through failed() instead of finished().
//
// Closing the document does not end LibreOffice: it stays with its start centre. The document's lock
// file (".~lock.NAME#" beside it) goes away at the close, so once the session has seen it, its going
// has the close helper look through the pipe: with no document left the program is ended, and its
// end comes as the close; with the document or another one still open it is left as it is, and
// the program's end stays the close. A document opened read-only has no lock file: there the close
// helper watches the program from its start, and once the document was seen and nothing but the
// start centre is left, ends it (nothing is stored); its end comes as the close.
//
// Every start opens a private UNO pipe of the program's, under a name made for that start alone
// (a pipe, never a network socket): saveAndClose() runs the close helper, our small Python script
// (pelk-office-close.py, installed with the program), as a process of its own that finds the
// document among the program's components by its path, stores and closes it and ends the program.
// A helper that crashes (the UNO bridge can, on a loaded machine) is run once more.
class PELK_OFFICE_EXPORT ExternalEditorSession final : public IEditorSession
{
    Q_OBJECT

public:
    // program: the office program to start (see OfficeConverter for the default one); profileTemplate:
    // the prepared profile folder, copied for every start.
    ExternalEditorSession(QString program, QString profileTemplate, QObject *parent = nullptr);
    // A running program is ended.
    ~ExternalEditorSession() override;

    void start(const QString &filePath, bool readOnly) override;
    bool isRunning() const override;
    QString filePath() const override;
    // Starts the program once more with the session's profile and file: the running instance takes
    // the file and brings its window to the front, and the second program ends at once.
    void bringToFront() override;
    // Ends the process group the session started (the program's launcher and the office process
    // below it), first asking, then forcing.
    void terminate() override;
    void saveAndClose() override;

    // The private profile folder of the running session; empty when none runs.
    QString profileFolder() const;
    // The name of the running session's UNO pipe; empty when none runs.
    QString pipeName() const;

    // The program that carries out saveAndClose() and the arguments before the pipe's name and the
    // document's path (by default the Python interpreter and the installed close helper).
    void setCloseHelper(QString program, QStringList arguments);
    // The installed close helper: beside the program's folder in libexec/pelk, as in the build tree.
    static QString closeHelperScript();
    // The interpreter that has LibreOffice's Python bridge: the office program's own, else the
    // system's python3.
    static QString closeHelperInterpreter(const QString &officeProgram);

    // Whether the environment names a display the program can show its window on.
    static bool hasDisplay(const QProcessEnvironment &environment);

private:
    struct Fingerprint
    {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        QByteArray sha256;
        bool operator==(const Fingerprint &) const = default;
    };

    static Fingerprint fingerprintOf(const QString &path);
    QStringList profileArguments() const;
    void onFolderChanged();
    void onErrorOutput();
    void onProcessEnded(int exitCode, QProcess::ExitStatus exitStatus);
    void onCloserEnded(int exitCode, QProcess::ExitStatus exitStatus);
    void onClosedCheckEnded(int exitCode, QProcess::ExitStatus exitStatus);
    void onViewWatchEnded(int exitCode, QProcess::ExitStatus exitStatus);
    // Notes the lock file's coming, and has a document closed in the program checked at its going.
    void prvWatchLock();
    void prvMakeDocumentPrivate();
    // Has the close helper watch a read-only view for the close of its last document.
    void prvWatchView();
    void prvStopViewWatch();
    // The close helper's program and its first arguments; false when it is not installed.
    bool prvCloseHelper(QString &program, QStringList &arguments) const;
    // The program is ending by itself; one that stays after kTerminateGraceMs is ended.
    void prvEndAfterGrace();
    void prvKillGroup();
    void prvStopCloser();
    void prvStopClosedCheck();

    QString m_program;
    QString m_profileTemplate;
    QString m_filePath;
    Fingerprint m_start;
    bool m_changed = false;
    // The session's own end, asked for by terminate(): not a failure of the program.
    bool m_terminating = false;
    QString m_failure;
    QByteArray m_errorOutput;
    std::unique_ptr<QTemporaryDir> m_profile;
    QProcess *m_process = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    QString m_pipeName;
    QString m_closeProgram;
    QStringList m_closeArguments;
    QProcess *m_closer = nullptr;
    bool m_closerRerun = false; // the close helper crashed once and runs again
    // The document's lock file was there since the start or the last check.
    bool m_lockSeen = false;
    // The close helper looking whether the document closed in the program.
    QProcess *m_closedCheck = nullptr;
    // The close helper watching a read-only view, and how often it ran since the start.
    QProcess *m_viewWatch = nullptr;
    int m_viewWatchRuns = 0;
    // Ends a program that stays after its document was stored and closed (other documents in it).
    QTimer *m_closeGrace = nullptr;
};

} // namespace pelk::office
