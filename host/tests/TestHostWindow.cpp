// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestHostWindow.h"

#include "HostWindowClasses.h"

#include "IPelkCmdProcess.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

#include <QtGui/QCloseEvent>

// Stands in for the windows that a command library opens: most contract calls are appended to a
// list or kept in a field, and the script given at construction decides which of them fail.
// TestWindowClasses registers factories that make such windows under given class names, and takes
// the names back and deletes the remaining windows when it ends. A window deletes itself once it
// is closed, so whoever keeps one across a close needs a QPointer, as the list of made windows
// does.
TestHostWindow::TestHostWindow(TestWindowScript script)
    : m_script(std::move(script))
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(360, 240);
}

TestHostWindow::~TestHostWindow() = default;

void TestHostWindow::RaiseLastError()
{
    m_err.Raise();
}

QString TestHostWindow::GetLastError()
{
    return m_err.GetErrorMsg();
}

bool TestHostWindow::SetChildForm(IPelkChildForm *, QWidget *)
{
    return false;
}

ENUM_HOST_MODE TestHostWindow::RunningMode() const
{
    return HM_MDI_MODE;
}

IPelkChildForm *TestHostWindow::ChildForm() const
{
    return nullptr;
}

IPelkChildForm *TestHostWindow::ReleaseChildForm(const QVariant &)
{
    return nullptr;
}

bool TestHostWindow::SetProcessObject(IPelkCmdProcess *cProc)
{
    calls.append(QStringLiteral("SetProcessObject"));
    process = cProc;
    // The interface pointer cannot tell when its object dies, so the QObject behind it is watched
    // through a QPointer. For a process that is no QObject this is null, and closing the window
    // then leaves the process alone.
    m_processObject = dynamic_cast<QObject *>(cProc);
    return true;
}

bool TestHostWindow::NotifyRefresh(const QString &, bool &, QWidget *)
{
    ++refreshCount;
    return true;
}

void TestHostWindow::SetHostObj(IPelkHost *cHostObj)
{
    calls.append(QStringLiteral("SetHostObj"));
    host = cHostObj;
}

bool TestHostWindow::Load()
{
    calls.append(QStringLiteral("Load"));
    // Cleared first, so that a failure without a scripted text does not show the error of an
    // earlier call.
    m_err.Clear();
    if (!m_script.failLoad)
        return true;
    if (!m_script.loadError.isEmpty())
        m_err.SetError2(-1, m_script.loadError);
    return false;
}

void TestHostWindow::SetPdListKey(const QString &sKey)
{
    calls.append(QStringLiteral("SetPdListKey ") + sKey);
}

void TestHostWindow::SetReadOnlyMode(bool bReadOnly)
{
    calls.append(QStringLiteral("SetReadOnlyMode ") + pelk::conv::flagText(bReadOnly));
}

bool TestHostWindow::SetCaseGUID(const QString &sCaseGUID)
{
    // Written down before the answer, so a refused call appears in the list too.
    calls.append(QStringLiteral("SetCaseGUID ") + sCaseGUID);
    return !m_script.failCaseGUID;
}

QString TestHostWindow::CaseName() const
{
    return m_script.caseName;
}

void TestHostWindow::SetOptions(const QString &sOptionsXml)
{
    calls.append(QStringLiteral("SetOptions"));
    optionsXml = sOptionsXml;
}

bool TestHostWindow::SetDataFile(const QString &sFileName)
{
    calls.append(QStringLiteral("SetDataFile ") + sFileName);
    return !m_script.failDataFile;
}

void TestHostWindow::SetOption(const PcuGeneralItems &cOptions)
{
    // Only the "filename" item is recorded; other options leave no trace.
    calls.append(QStringLiteral("SetOption ") + cOptions.GetItemValueByName(QStringLiteral("filename")));
}

void TestHostWindow::SetDocEditHandler(IPelkDocEditHandler *cHandler)
{
    calls.append(QStringLiteral("SetDocEditHandler"));
    handler = cHandler;
}

bool TestHostWindow::StartDocEdit()
{
    calls.append(QStringLiteral("StartDocEdit"));
    m_err.Clear();
    if (!m_script.failStart)
        return true;
    if (!m_script.startError.isEmpty())
        m_err.SetError2(-1, m_script.startError);
    return false;
}

void TestHostWindow::closeEvent(QCloseEvent *event)
{
    // The watched object is null once the process has been deleted, which keeps this from calling
    // through a dangling pointer.
    if (process && m_processObject)
        process->CloseProcess();
    // A second close event must not close the process again.
    process = nullptr;
    event->accept();
}

TestWindowClasses::TestWindowClasses(const QStringList &classNames, TestWindowScript script)
    : script(std::move(script))
    , m_classNames(classNames)
{
    for (const QString &name : m_classNames) {
        // The factory copies the name, as the loop's reference ends with its pass, but holds a
        // bare pointer to this object and so must be unregistered before the object goes.
        phost::HostWindowClasses::Register(name, [this, name] {
            // Reads the member at the moment of creation, so a script changed between two commands
            // applies to the second window only.
            auto *window = new TestHostWindow(this->script);
            window->setObjectName(name);
            window->setWindowTitle(name);
            made.emplace_back(window);
            return window;
        });
    }
}

TestWindowClasses::~TestWindowClasses()
{
    // The names go first, so that no factory can still add to the list while its windows are
    // deleted.
    for (const QString &name : m_classNames)
        phost::HostWindowClasses::Unregister(name);
    for (const QPointer<TestHostWindow> &window : made) {
        // A window in the MDI area goes with its frame.
        if (window && window->parentWidget())
            delete window->parentWidget();
        else
            delete window.data();
    }
}
