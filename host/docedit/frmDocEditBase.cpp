// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDocEditBase.h"

#include "DocEditRules.h"

#include "HostMduPelk.h"
#include "HostThisUtils.h"
#include "HostXmlUtils.h"

#include "IPelkCmdProcess.h"
#include "IPelkDocEditHandler.h"
#include "IPelkHost.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QMdiSubWindow>

// Takes a document editor window from its stored options to the deletion of its working file.
// StartDocEdit reads the options, checks the file and calls the subclass's LoadDocument, with
// failures going to m_cErr. closeEvent may still refuse to close; prvFinishUnload may not, and
// m_bUnloaded lets it run once, whether closeEvent or the destructor gets there first. Handler and
// process are each held as an interface pointer beside a QPointer that shows whether the object
// still lives.
frmDocEditBase::frmDocEditBase(const QString &sClassName, const QString &sCaption, QWidget *parent)
    : QWidget(parent)
{
    m_cErr.SetDefaultErrorInfo(phost::mduPELK::GetProductName(), QStringLiteral("frmCHLDocEdit"));
    setObjectName(sClassName);
    setWindowTitle(sCaption);
    // Qt deletes the window after an accepted close, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
}

frmDocEditBase::~frmDocEditBase()
{
    prvFinishUnload();
}

void frmDocEditBase::RaiseLastError()
{
    m_cErr.Raise();
}

QString frmDocEditBase::GetLastError()
{
    return m_cErr.GetErrorMsg();
}

void frmDocEditBase::SetHostObj(IPelkHost *cHostObj)
{
    m_cHostObj = cHostObj;
}

void frmDocEditBase::SetOption(const PcuGeneralItems &cOptions)
{
    m_cOptions.CopyFrom(&cOptions);
}

void frmDocEditBase::SetDocEditHandler(IPelkDocEditHandler *cHandler)
{
    m_cHandler = cHandler;
    // Handlers are QObjects of their engines: an engine that drops its handler early is noticed.
    m_cHandlerObject = dynamic_cast<QObject *>(cHandler);
}

IPelkDocEditHandler *frmDocEditBase::Handler() const
{
    // The QPointer turns null by itself when the object is destroyed; the plain pointer would
    // dangle. A handler that is no QObject fails the cast in SetDocEditHandler and counts as
    // absent.
    return m_cHandlerObject ? m_cHandler : nullptr;
}

bool frmDocEditBase::StartDocEdit()
{
    return pelk::guard(m_cErr, false, [&] {
        prvReadOptions();
        if (!ThisUtils::FileExists(m_sFileName))
            throw pelk::Error(pelk::ErrorNumber::Internal, phost::DocEditRules::MissingFileText(m_sFileName));
        LoadDocument();
        m_bStarted = true;
        AfterStart();
        return true;
    });
}

void frmDocEditBase::prvReadOptions()
{
    using phost::ThisUtils::StrToLong;
    // Anything but a number other than 0 deletes: the file is a working copy unless the sender says
    // otherwise (and even then only a temp file of the host is deleted).
    m_bDeleteOnClose = StrToLong(m_cOptions.GetItemValueByName(QStringLiteral("keepfile")), 0) == 0;
    // Looks up the item rather than its value, to tell "caption=" (the title becomes empty) from
    // no caption at all (the constructor's title stays).
    if (const PcuGeneralItemPtr caption = m_cOptions.GetItemByName(QStringLiteral("caption")))
        setWindowTitle(caption->Value());
    m_sFileName = m_cOptions.GetItemValueByName(QStringLiteral("filename"));
    m_bReadOnly = StrToLong(m_cOptions.GetItemValueByName(QStringLiteral("readonly"), QStringLiteral("0")), 0) != 0;
}

bool frmDocEditBase::Load()
{
    return pelk::guard(m_cErr, false, [&] {
        if (m_cHostObj)
            m_cHostObj->RegisterSkinClient(this);
        return true;
    });
}

bool frmDocEditBase::SetChildForm(IPelkChildForm *, QWidget *)
{
    return true;
}

ENUM_HOST_MODE frmDocEditBase::RunningMode() const
{
    return HM_MDI_MODE;
}

IPelkChildForm *frmDocEditBase::ChildForm() const
{
    return nullptr;
}

IPelkChildForm *frmDocEditBase::ReleaseChildForm(const QVariant &)
{
    return nullptr;
}

bool frmDocEditBase::SetProcessObject(IPelkCmdProcess *cProc)
{
    m_cProcess = cProc;
    m_cProcessObject = dynamic_cast<QObject *>(cProc);
    return false;
}

bool frmDocEditBase::NotifyRefresh(const QString &, bool &, QWidget *)
{
    return true;
}

void frmDocEditBase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    phost::XmlUtils::ApplyColorSet(cINewSkin, this);
    ApplySkin(cINewSkin);
}

void frmDocEditBase::CloseWindow()
{
    // QMdiSubWindow passes the close on to its inner widget, so closeEvent below still decides,
    // and ignoring the event keeps the frame open too.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame && frame->widget() == this)
        frame->close();
    else
        close();
}

void frmDocEditBase::closeEvent(QCloseEvent *event)
{
    if (!m_bUnloaded) {
        bool close = true;
        try {
            // A refusal by QueryClose skips CloseDocument. When either throws, the assignment
            // never happens and close stays true.
            close = QueryClose() && CloseDocument();
        } catch (...) {
            // A failing step is skipped; the closing goes on.
        }
        if (!close) {
            event->ignore();
            return;
        }
        prvFinishUnload();
    }
    event->accept();
}

void frmDocEditBase::prvFinishUnload()
{
    if (m_bUnloaded)
        return;
    // Set before the steps, so a call that comes back here while one of them runs returns at once.
    m_bUnloaded = true;
    // Every step on its own: one that fails is skipped and the next runs.
    IPelkDocEditHandler *handler = Handler();
    if (handler) {
        try {
            handler->PostEditAction(m_sDocumentName);
        } catch (...) {
        }
    }
    // Tests the QPointer again instead of the local handler, because PostEditAction may have led
    // to the handler's destruction.
    if (m_cHostObj && m_cHandlerObject) {
        try {
            m_cHostObj->UnRegisterDocEditHandler(m_cHandlerObject);
        } catch (...) {
        }
    }
    m_cHandler = nullptr;
    m_cHandlerObject = nullptr;
    if (m_cHostObj) {
        try {
            m_cHostObj->UnRegisterSkinClient(this);
        } catch (...) {
        }
    }
    if (m_cProcess && m_cProcessObject) {
        try {
            m_cProcess->CloseProcess();
        } catch (...) {
        }
    }
    m_cProcess = nullptr;
    m_cProcessObject = nullptr;
    // Has to run while m_cHostObj is still set, since the check needs the host, and after the
    // process was told to close.
    if (m_bDeleteOnClose && !m_bKeepWorkingFile && phost::DocEditRules::IsDeletableWorkingFile(m_cHostObj, m_sFileName))
        ThisUtils::DeleteFile(m_sFileName);
    m_cHostObj = nullptr;
    m_cOptions.Reset();
}
