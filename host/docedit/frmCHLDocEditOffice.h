// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmDocEditBase.h"

#include <memory>

class QFrame;
class QLabel;
class QPushButton;

namespace pelk::office {
class IEditorSession;
}

// The editor window of a document that an office program edits (a word-processing document or a
// workbook): the window shows no document, only a notice and three buttons, and stands in the MDI
// area while the user works in the office program.
//
// The program tells only that it ended and whether the file changed, so its end is the document's
// close: a changed document whose handler wants it back raises "save to the database?" (Yes, No,
// Cancel; Cancel opens the file again), then the window closes itself through a queued call, outside
// the session's signal, and hands the file to the handler. Save-and-close asks the program to store
// and close the document: its end then counts as changed when the file changed, with no question. A read-only document never goes back as
// changed. The session owns exactly one process with one file; other documents the user opens in it
// are the office program's own.
class frmCHLDocEditOffice : public frmDocEditBase
{
    Q_OBJECT

public:
    ~frmCHLDocEditOffice() override;

    pelk::office::IEditorSession *Session() const { return m_session.get(); }

    QLabel *lblTip = nullptr;
    QFrame *picButtons = nullptr;
    QPushButton *cmdSwitchToEditor = nullptr;
    QPushButton *cmdSaveAndClose = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    frmCHLDocEditOffice(const QString &sClassName, const QString &sCaption, const QString &sTip,
                        std::unique_ptr<pelk::office::IEditorSession> cSession, QWidget *parent);

    void LoadDocument() override;
    void AfterStart() override;
    bool QueryClose() override;
    bool CloseDocument() override;
    void ApplySkin(IPelkSkin *cSkin) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void cmdSwitchToEditor_Click();
    void cmdSaveAndClose_Click();
    void cmdCancel_Click();
    void prvSessionFinished(bool bChanged);
    // The program showed no document: the user is told, and the window ends as after an unchanged close.
    void prvSessionFailed(const QString &sDescription);
    // Save-and-close could not be carried out: the user is told, and the document stays open.
    void prvCloseFailed(const QString &sDescription);
    // Decides what becomes of the closed document; false when the user went back to editing.
    bool prvDocumentClosed(bool bChanged);
    // Opens the file again; false, after telling the user, when it cannot.
    bool prvReopen();
    // The hand-back; false when the user went back to editing after it failed.
    bool prvSaveToHandler();
    void prvLayout();

    std::unique_ptr<pelk::office::IEditorSession> m_session;
    bool m_bDocumentClosed = true;
    // The file changed in some session of this window: it differs from what the handler gave.
    bool m_bChanged = false;
    bool m_bUpdateNeeded = false;
    bool m_bNoConfirmation = true;
    bool m_bSaveOnClose = false;
    // While the window itself ends the session, its end is the window's to handle.
    bool m_bTerminating = false;
    bool m_bTerminatedChanged = false;
};
