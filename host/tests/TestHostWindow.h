// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IHostCaseWindow.h"
#include "IHostListWindow.h"
#include "IHostSysDataWindow.h"
#include "IHostWindow.h"
#include "IPelkDocEditor.h"

#include "IPelkContainerForm.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class IPelkDocEditHandler;

// What a test window does when the library drives it.
struct TestWindowScript
{
    // Load answers false with this error (none: false without an error).
    bool failLoad = false;
    QString loadError;
    bool failCaseGUID = false;
    QString caseName = QStringLiteral("张三诉李四合同纠纷");
    bool failDataFile = false;
    bool failStart = false;
    QString startError;
};

// One window for every contract the window command library uses, writing down each call in order
// ("SetHostObj", "Load", "SetReadOnlyMode 1", ...). It closes its process when it closes, as the
// program's windows do.
class TestHostWindow : public QWidget,
                       public IPelkContainerForm,
                       public IHostWindow,
                       public IHostSysDataWindow,
                       public IHostCaseWindow,
                       public IHostListWindow,
                       public IPelkDocEditor
{
    Q_OBJECT
    Q_INTERFACES(IPelkContainerForm IHostWindow IHostSysDataWindow IHostCaseWindow IHostListWindow IPelkDocEditor)

public:
    explicit TestHostWindow(TestWindowScript script);
    ~TestHostWindow() override;

    // IPelkContainerForm and IPelkDocEditor
    void RaiseLastError() override;
    QString GetLastError() override;
    bool SetChildForm(IPelkChildForm *wndChild, QWidget *ParentForm = nullptr) override;
    ENUM_HOST_MODE RunningMode() const override;
    IPelkChildForm *ChildForm() const override;
    IPelkChildForm *ReleaseChildForm(const QVariant &bVisible = QVariant(0)) override;
    bool SetProcessObject(IPelkCmdProcess *cProc) override;
    bool NotifyRefresh(const QString &sParams, bool &bCanceled, QWidget *ParentForm = nullptr) override;
    // IHostWindow and IPelkDocEditor
    void SetHostObj(IPelkHost *cHostObj) override;
    bool Load() override;
    void SetPdListKey(const QString &sKey) override;
    void SetReadOnlyMode(bool bReadOnly) override;
    bool SetCaseGUID(const QString &sCaseGUID) override;
    QString CaseName() const override;
    void SetOptions(const QString &sOptionsXml) override;
    bool SetDataFile(const QString &sFileName) override;
    void SetOption(const PcuGeneralItems &cOptions) override;
    void SetDocEditHandler(IPelkDocEditHandler *cHandler) override;
    bool StartDocEdit() override;

    QStringList calls;
    IPelkHost *host = nullptr;
    IPelkCmdProcess *process = nullptr;
    IPelkDocEditHandler *handler = nullptr;
    QString optionsXml;
    qint32 refreshCount = 0;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TestWindowScript m_script;
    QPointer<QObject> m_processObject;
    PcuErrObject m_err;
};

// Registers a test window under class names while alive; remembers every window it makes.
class TestWindowClasses
{
public:
    TestWindowClasses(const QStringList &classNames, TestWindowScript script = {});
    ~TestWindowClasses();
    TestWindowClasses(const TestWindowClasses &) = delete;
    TestWindowClasses &operator=(const TestWindowClasses &) = delete;

    // The windows made, in order; a window that has been deleted is null.
    std::vector<QPointer<TestHostWindow>> made;
    // The script of the windows made from now on.
    TestWindowScript script;

private:
    QStringList m_classNames;
};
