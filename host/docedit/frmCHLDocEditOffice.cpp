// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCHLDocEditOffice.h"

#include "HostMduPelk.h"
#include "HostThisUtils.h"

#include "IPelkDocEditHandler.h"

#include "EditorSession.h"

#include "PelkError.h"
#include "PelkMessage.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <utility>

namespace {

// Design sizes in pixels (twips / 15); a text wider than its design size widens its control.
constexpr int kTipHeight = 15;
constexpr int kButtonWidth = 210;
constexpr int kButtonHeight = 26;
constexpr int kButtonStep = 33;
constexpr int kPanelMargin = 5;

const QString kModifiedQuestion = QStringLiteral("该文档已经被修改，退出前需要保存修改到数据库吗？");

} // namespace

frmCHLDocEditOffice::frmCHLDocEditOffice(const QString &sClassName, const QString &sCaption, const QString &sTip,
                                         std::unique_ptr<pelk::office::IEditorSession> cSession, QWidget *parent)
    : frmDocEditBase(sClassName, sCaption, parent)
    , m_session(std::move(cSession))
{
    lblTip = new QLabel(sTip, this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setAlignment(Qt::AlignCenter);
    picButtons = new QFrame(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    picButtons->setProperty("ControlType", QStringLiteral("picturebox"));
    picButtons->setFrameShape(QFrame::NoFrame);
    const auto button = [this](const char *name, const QString &text, int index) {
        auto *cmd = new QPushButton(text, picButtons);
        cmd->setObjectName(QString::fromLatin1(name));
        cmd->move(0, index * kButtonStep);
        return cmd;
    };
    cmdSwitchToEditor = button("cmdSwitchToEditor", QStringLiteral("切换到文档编辑器(&W)"), 0);
    cmdSaveAndClose = button("cmdSaveAndClose", QStringLiteral("保存文档并关闭编辑器(&S)"), 1);
    cmdCancel = button("cmdCancel", QStringLiteral("取消文档编辑"), 2);
    int width = kButtonWidth;
    for (QPushButton *cmd : {cmdSwitchToEditor, cmdSaveAndClose, cmdCancel})
        width = qMax(width, cmd->sizeHint().width());
    const int height = qMax(kButtonHeight, cmdSaveAndClose->sizeHint().height());
    for (QPushButton *cmd : {cmdSwitchToEditor, cmdSaveAndClose, cmdCancel})
        cmd->resize(width, height);
    picButtons->resize(width + kPanelMargin, 2 * kButtonStep + height + kPanelMargin);
    setTabOrder(cmdSwitchToEditor, cmdSaveAndClose);
    setTabOrder(cmdSaveAndClose, cmdCancel);
    lblTip->resize(lblTip->sizeHint().width(), qMax(kTipHeight, lblTip->sizeHint().height()));
    setMinimumSize(qMax(lblTip->width() + 2 * kPanelMargin, picButtons->width()),
                   2 * lblTip->height() + picButtons->height() + 2 * kPanelMargin);

    connect(cmdSwitchToEditor, &QPushButton::clicked, this, &frmCHLDocEditOffice::cmdSwitchToEditor_Click);
    connect(cmdSaveAndClose, &QPushButton::clicked, this, &frmCHLDocEditOffice::cmdSaveAndClose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCHLDocEditOffice::cmdCancel_Click);
    connect(m_session.get(), &pelk::office::IEditorSession::finished, this, &frmCHLDocEditOffice::prvSessionFinished);
    connect(m_session.get(), &pelk::office::IEditorSession::failed, this, &frmCHLDocEditOffice::prvSessionFailed);
    connect(m_session.get(), &pelk::office::IEditorSession::closeFailed, this, &frmCHLDocEditOffice::prvCloseFailed);
}

frmCHLDocEditOffice::~frmCHLDocEditOffice()
{
    // The session's end reaches a window that is going: not a document close to decide on.
    m_session->disconnect(this);
}

void frmCHLDocEditOffice::LoadDocument()
{
    m_session->start(FileName(), ReadOnly());
    m_bDocumentClosed = false;
    SetDocumentName(FileName());
    if (IPelkDocEditHandler *handler = Handler())
        handler->SetDocument(m_session.get());
}

void frmCHLDocEditOffice::AfterStart()
{
    m_bNoConfirmation = false;
}

bool frmCHLDocEditOffice::QueryClose()
{
    const bool ask = !m_bNoConfirmation && Started() && !m_bDocumentClosed;
    m_bNoConfirmation = false;
    return !ask || ThisUtils::ShowYesNoMsg(QStringLiteral("这将关闭你正在操作的文档，确定继续吗？"),
                                           QStringLiteral("关闭文档"), true);
}

bool frmCHLDocEditOffice::CloseDocument()
{
    if (m_session->isRunning()) {
        m_bTerminating = true;
        m_bTerminatedChanged = false;
        m_session->terminate();
        m_bTerminating = false;
        if (!prvDocumentClosed(m_bTerminatedChanged))
            return false;
    }
    if (IPelkDocEditHandler *handler = Handler()) {
        try {
            handler->SetDocument(nullptr);
        } catch (...) {
        }
    }
    return prvSaveToHandler();
}

void frmCHLDocEditOffice::prvSessionFinished(bool bChanged)
{
    if (m_bTerminating) {
        m_bTerminatedChanged = bChanged;
        return;
    }
    if (m_bDocumentClosed || !prvDocumentClosed(bChanged))
        return;
    // Not inside the session's signal: the window goes once the signal has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bNoConfirmation = true;
            CloseWindow();
        },
        Qt::QueuedConnection);
}

void frmCHLDocEditOffice::prvSessionFailed(const QString &sDescription)
{
    if (m_bTerminating) {
        m_bTerminatedChanged = false;
        return;
    }
    if (m_bDocumentClosed)
        return;
    m_bSaveOnClose = false;
    phost::ThisUtils::ShowErrorMsg(sDescription);
    // Changes of an earlier session of this window are still offered before the window goes.
    prvSessionFinished(false);
}

bool frmCHLDocEditOffice::prvDocumentClosed(bool bChanged)
{
    m_bUpdateNeeded = false;
    const bool saveOnClose = std::exchange(m_bSaveOnClose, false);
    IPelkDocEditHandler *handler = Handler();
    // A file opened again after a change keeps counting as changed.
    m_bChanged = m_bChanged || bChanged;
    // A read-only document goes back unchanged whatever became of the file.
    if (m_bChanged && !ReadOnly()) {
        if (saveOnClose) {
            m_bUpdateNeeded = true;
        } else if (handler && handler->ExtraSaveRequired()) {
            for (;;) {
                pelk::MessageRequest question;
                question.icon = pelk::MessageIcon::Question;
                question.text = kModifiedQuestion;
                question.title = phost::mduPELK::GetProductName();
                question.buttons = pelk::MessageButtons::YesNoCancel;
                question.defaultButton = 3;
                const pelk::MessageAnswer answer = pelk::showMessage(question);
                if (answer == pelk::MessageAnswer::Yes) {
                    m_bUpdateNeeded = true;
                    break;
                }
                if (answer == pelk::MessageAnswer::No)
                    break;
                // Cancel: back to editing; a file that cannot be opened again asks once more, so
                // that the changes are not dropped unasked.
                if (prvReopen())
                    return false;
            }
        }
    }
    m_bDocumentClosed = true;
    return true;
}

bool frmCHLDocEditOffice::prvReopen()
{
    try {
        m_session->start(FileName(), ReadOnly());
    } catch (const pelk::Error &error) {
        phost::ThisUtils::ShowErrorMsg(error.description());
        return false;
    }
    m_bDocumentClosed = false;
    KeepWorkingFile(false);
    if (IPelkDocEditHandler *handler = Handler())
        handler->SetDocument(m_session.get());
    return true;
}

bool frmCHLDocEditOffice::prvSaveToHandler()
{
    IPelkDocEditHandler *handler = Handler();
    // No document was opened: nothing to hand back.
    if (DocumentName().isEmpty() || !handler || !handler->ExtraSaveRequired())
        return true;
    QString error;
    bool saved = false;
    try {
        saved = handler->SaveDocument(DocumentName(), m_bUpdateNeeded && !ReadOnly());
        if (!saved)
            handler->RaiseLastError();
    } catch (const pelk::Error &raised) {
        saved = false;
        error = raised.description();
    } catch (...) {
        saved = false;
    }
    if (saved)
        return true;
    // A refusal without a reason is still a refusal: the file stays, and the user may go on with it.
    if (error.isEmpty())
        error = QStringLiteral("文档没有能够交回保存。");
    KeepWorkingFile(true);
    pelk::MessageRequest box;
    box.icon = pelk::MessageIcon::Error;
    box.text = error + QStringLiteral("\r\n\r\n编辑过的文档仍保留在：") + DocumentName() +
               QStringLiteral("\r\n要重新打开该文档吗？");
    box.title = phost::mduPELK::GetProductName();
    box.buttons = pelk::MessageButtons::YesNo;
    box.defaultButton = 1;
    if (pelk::showMessage(box) == pelk::MessageAnswer::Yes && prvReopen())
        return false;
    return true;
}

void frmCHLDocEditOffice::cmdSwitchToEditor_Click()
{
    m_session->bringToFront();
}

void frmCHLDocEditOffice::cmdSaveAndClose_Click()
{
    if (!m_session->isRunning())
        return;
    // The program's end then closes the window as a close by the user does, without the question.
    m_bSaveOnClose = true;
    m_session->saveAndClose();
}

void frmCHLDocEditOffice::prvCloseFailed(const QString &sDescription)
{
    // The document stays open in the program, as it was; a later close asks again.
    m_bSaveOnClose = false;
    phost::ThisUtils::ShowErrorMsg(sDescription);
}

void frmCHLDocEditOffice::cmdCancel_Click()
{
    m_bSaveOnClose = false;
    CloseWindow();
}

void frmCHLDocEditOffice::ApplySkin(IPelkSkin *)
{
    // The window takes the panel's colour, so that the two show as one surface.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, picButtons->palette().color(QPalette::Window));
    setPalette(palette);
    setAutoFillBackground(true);
}

void frmCHLDocEditOffice::resizeEvent(QResizeEvent *event)
{
    frmDocEditBase::resizeEvent(event);
    prvLayout();
}

void frmCHLDocEditOffice::prvLayout()
{
    if (isMinimized())
        return;
    // The notice and the panel form one block centred vertically, one notice height apart.
    const int tipHeight = lblTip->height();
    const int top = (height() - 2 * tipHeight - picButtons->height()) / 2;
    lblTip->setGeometry(0, top, width(), tipHeight);
    picButtons->move((width() - picButtons->width()) / 2, top + 2 * tipHeight);
}
