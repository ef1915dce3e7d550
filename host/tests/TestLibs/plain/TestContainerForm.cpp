// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestContainerForm.h"

#include "IPelkCmdProcess.h"

#include "PcuGeneralItems.h"

#include <QtGui/QCloseEvent>

// Stands in as a process's window and ties the two lifetimes together. SetProcessObject stores the
// process, NotifyRefresh answers as the command's "refresh" option says, and closing the window
// closes the process. It holds no child form, so the child methods refuse or return null. The
// window is deleted once its close is accepted, so nobody else may delete it afterwards.
TestContainerForm::TestContainerForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TestContainerForm"));
    setAttribute(Qt::WA_DeleteOnClose);
}

TestContainerForm::~TestContainerForm() = default;

void TestContainerForm::RaiseLastError()
{
    m_err.Raise();
}

QString TestContainerForm::GetLastError()
{
    return m_err.GetErrorMsg();
}

bool TestContainerForm::SetChildForm(IPelkChildForm *, QWidget *)
{
    m_err.SetError2(-1, QStringLiteral("Not a valid child form."));
    return false;
}

ENUM_HOST_MODE TestContainerForm::RunningMode() const
{
    return HM_MDI_MODE;
}

IPelkChildForm *TestContainerForm::ChildForm() const
{
    return nullptr;
}

IPelkChildForm *TestContainerForm::ReleaseChildForm(const QVariant &)
{
    return nullptr;
}

bool TestContainerForm::SetProcessObject(IPelkCmdProcess *cProc)
{
    m_process = cProc;
    // The guarded pointer goes null when the process object is destroyed, which the interface
    // pointer can't do. A process that isn't a QObject leaves it null, and closeEvent then skips
    // it.
    m_processObject = dynamic_cast<QObject *>(cProc);
    return true;
}

bool TestContainerForm::NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *)
{
    m_err.Clear();
    setProperty("refreshCount", property("refreshCount").toInt() + 1);
    setProperty("lastParams", sParams);
    PcuGeneralItems command;
    command.Parse(sParams);
    const QString refresh = command.GetItemValueByName(QStringLiteral("refresh"));
    if (refresh == u"fail") {
        m_err.SetError2(-1, QStringLiteral("Refresh refused."));
        return false;
    }
    // A cancel still returns true. The flag is only ever set, never reset, so the caller has to
    // start it at false.
    if (refresh == u"cancel")
        bCanceled = true;
    return true;
}

void TestContainerForm::SetSkin(IPelkSkin *)
{
    setProperty("skinCount", property("skinCount").toInt() + 1);
}

void TestContainerForm::closeEvent(QCloseEvent *event)
{
    if (m_process && m_processObject)
        m_process->CloseProcess();
    event->accept();
}
