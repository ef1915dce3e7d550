// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmChildContainer.h"

#include "HostMduPelk.h"

#include "IPelkChildForm.h"
#include "IPelkCmdProcess.h"

#include "PelkError.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

frmChildContainer::frmChildContainer(const QString &sCaption, QWidget *parent)
    : QWidget(parent)
    , tabLayer(new QTabWidget(this))
{
    setWindowTitle(sCaption);
    // Closing destroys the window, as unloading a form did; the process only refers to it.
    setAttribute(Qt::WA_DeleteOnClose);
    tabLayer->setObjectName(QStringLiteral("tabLayer"));
    tabLayer->setFocusPolicy(Qt::NoFocus);
    // The layer only holds the child: its tab header is never shown.
    tabLayer->tabBar()->hide();
    tabLayer->setDocumentMode(true);
    tabLayer->hide();
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

frmChildContainer::~frmChildContainer() = default;

void frmChildContainer::RaiseLastError()
{
    m_err.Raise();
}

QString frmChildContainer::GetLastError()
{
    return m_err.GetErrorMsg();
}

bool frmChildContainer::SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm)
{
    m_err.Clear();
    try {
        auto *window = dynamic_cast<QWidget *>(wndChild);
        if (!wndChild || !window)
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Not a valid child form."));
        const QSize size = window->size();
        m_child = wndChild;
        m_childWindow = window;
        tabLayer->clear();
        tabLayer->insertTab(0, window, QString());
        tabLayer->setCurrentIndex(0);
        tabLayer->setGeometry(0, 0, size.width(), size.height());
        tabLayer->show();
        setWindowTitle(window->windowTitle());
        setWindowIcon(window->windowIcon());
        resize(size);
        QString info;
        wndChild->GetInfo(info);
    } catch (...) {
        // Taking the child out clears the holder: the failure is recorded after it.
        const pelk::Error failure = pelk::Error::current();
        ReleaseChildForm(false);
        m_err.SetError(&failure);
        return false;
    }
    try {
        ShowOwned(ParentForm);
        m_childWindow->show();
        m_childWindow->setFocus();
    } catch (...) {
        // The child is placed even when the window system refuses to show or focus it.
    }
    return true;
}

IPelkChildForm *frmChildContainer::ChildForm() const
{
    return m_child;
}

IPelkChildForm *frmChildContainer::ReleaseChildForm(const QVariant &bVisible)
{
    m_err.Clear();
    try {
        IPelkChildForm *child = m_child;
        QWidget *window = m_childWindow;
        tabLayer->clear();
        if (window) {
            // Out of the layer the child becomes a window of its own again, owned by nobody.
            window->setParent(nullptr);
            window->setVisible(bVisible.toBool());
        }
        m_child = nullptr;
        m_childWindow = nullptr;
        return child;
    } catch (...) {
        m_err.SetError();
        return nullptr;
    }
}

bool frmChildContainer::SetProcessObject(IPelkCmdProcess *cProc)
{
    m_process = cProc;
    m_processObject = dynamic_cast<QObject *>(cProc);
    return true;
}

bool frmChildContainer::NotifyRefresh(const QString &, bool &, QWidget *)
{
    return true;
}

void frmChildContainer::Unload()
{
    m_unloadingByProgram = true;
    close();
}

void frmChildContainer::CloseAttachedProcess()
{
    if (m_process && m_processObject)
        m_process->CloseProcess();
}

void frmChildContainer::closeEvent(QCloseEvent *event)
{
    if (m_unloadingByProgram || !m_child) {
        CloseAttachedProcess();
    } else {
        bool cancel = false;
        if (m_child->QueryUnload(cancel) && cancel) {
            event->ignore();
            return;
        }
        if (m_childWindow)
            m_childWindow->close();
        m_child = nullptr;
        CloseAttachedProcess();
    }
    // An unloaded container forgets its child and its process.
    m_child = nullptr;
    m_process = nullptr;
    m_processObject = nullptr;
    event->accept();
}

void frmChildContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (tabLayer->count() > 0)
        tabLayer->setGeometry(rect());
}
