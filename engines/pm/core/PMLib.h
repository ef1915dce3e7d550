// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

#include <QtCore/QPointer>

class PcuGeneralItems;
class QWidget;
class frmPMHost;

// The command library of the personal-management engine, created as "PelkCmdEngine4.PMLib": the 21
// "pm." commands (all enabled from the start), section "pmlib" of the command configuration file, the
// lookup lists of its dialogs and panes, and the listener of the personal-management group (5000,
// which carries 5001 to 5004 and the SMS notices too), handed to its data classes.
//
// The task, appointment and SMS commands, the alert writes and window and the monitor's commands run
// here; "pm.checkpmstatus" does nothing, so it is refused with the command manager's "系统不支持该命令："
// text. A handler that fails throws (pelk::Error); HandleCmd writes the error row.
class PMLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    PMLib();
    ~PMLib() override;

    QString ModuleGUID() const override;
    bool GetLookupDataList(QString &sLookDataList) override;

private:
    using Handler = ENUM_CMD_RESULT (PMLib::*)(const PcuCommand &cCommand, const PcuGeneralItems &cCmdOptions,
                                               QString &sResultXml, QWidget *ParentForm);

    ENUM_CMD_RESULT HandleNewApp(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleEditApp(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleDelApp(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleViewApp(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleUpdateAppData(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleUpdateAlertData(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);

    // The task commands, each through a new task helper.
    ENUM_CMD_RESULT HandleNewTask(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleEditTask(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleDelTask(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleViewTask(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleUpdateTaskData(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);

    // The SMS outbox through clsSmsHelper.
    ENUM_CMD_RESULT HandleSendSms(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleEditSms(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleViewSms(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleDelSms(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);

    // The monitor: loaded once by "pm.initpm", switched by "pm.enablepm", fed by "pm.popupalert" and
    // read by "pm.getpmdata".
    ENUM_CMD_RESULT HandleInitPM(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleEnablePM(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandlePopupAlert(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleGetPMData(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    // The alert item window for the alert row given as the options.
    ENUM_CMD_RESULT HandleGetPMAlertItem(const PcuCommand &, const PcuGeneralItems &, QString &, QWidget *);
    frmPMHost &prvMonitor() const;

    // The monitor window, once "pm.initpm" loads one; unloaded when the library ends.
    QPointer<frmPMHost> m_frmPMHost;
};
