// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

#include <functional>

class QWidget;

// The built-in library of the host's own windows (library-list object "@mdionly"). Its process key
// is the lower-case command name, for some commands followed by "-" and the lower-case value that
// tells one window from another (a GUID, a list source, a report id), so that a repeated command
// brings its open window to the front. The windows come from the window-class table
// (phost::HostWindowClasses); a command whose window is not registered yet answers -1 with the
// command manager's refusal, "系统不支持该命令：" and the command XML.
class CHL_MDIOnlyLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    explicit CHL_MDIOnlyLib();
    ~CHL_MDIOnlyLib() override;

    QString ModuleGUID() const override;
    QString ModuleObject() const override;
    // The twenty lookup lists the library's windows read.
    bool GetLookupDataList(QString &sLookDataList) override;
    // False with "Invalid command - " and the command XML when the command name cannot be read.
    bool GenerateCommandKey(const PcuCommand &cCommand, QString &sKey) override;

    // Put the case on, or take it off, the user's recent-case list through the host's
    // "ui.addrecentopencase" / "ui.removerecentopencase"; false with the host's error recorded.
    bool AddRecentOpenCase(const QString &sCaseGUID, const QString &sCaseName);
    bool RemoveRecentOpenCase(const QString &sCaseGUID);

private:
    // The steps of one window beyond the common ones; each may throw to fail the command.
    struct WindowSteps
    {
        // After SetHostObj, before loading.
        std::function<void(QWidget &)> beforeLoad;
        // After loading, before the window is handed to the process.
        std::function<void(QWidget &)> afterLoad;
        // After the window is shown.
        std::function<void(QWidget &)> afterShow;
    };

    // Opens a window of the class as a kept MDI window of the process: create, SetHostObj, the
    // extra steps, load, container form, MDI mode, keep, show. On failure the window is unloaded
    // and the error thrown on.
    void prvOpenWindow(const QString &sClassName, const PcuCommand &cCommand, IPelkCmdProcess *cProcess,
                       const WindowSteps &cSteps);
    // The handlers.
    ENUM_CMD_RESULT prvRunReport(const PcuCommand &cCommand, IPelkCmdProcess *cProcess, QWidget *ParentForm, bool bModal);
    // The chart branch of the report commands: the modal chart viewer of the report viewing service,
    // or the host's chart viewer window.
    ENUM_CMD_RESULT prvRunChart(const PcuCommand &cCommand, IPelkCmdProcess *cProcess, QWidget *ParentForm,
                                bool bModal, const QString &sRptID, const QString &sParamXml);
    ENUM_CMD_RESULT prvOpenCaseByGUID(const PcuCommand &cCommand, IPelkCmdProcess *cProcess);
    ENUM_CMD_RESULT prvEditDoc(const PcuCommand &cCommand, QString &sResultXml, IPelkCmdProcess *cProcess);
    ENUM_CMD_RESULT prvShowList(const QString &sClassName, const QString &sReadError, const PcuCommand &cCommand,
                                IPelkCmdProcess *cProcess);
    ENUM_CMD_RESULT prvComposeEmail(const PcuCommand &cCommand);
    // Runs a command XML through the host; false with the host's error raised into m_err.
    bool prvRunHostCmd(const QString &sCmdXml);
};
