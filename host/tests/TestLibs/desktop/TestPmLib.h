// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

#include <QtCore/QPointer>

class QWidget;

// The personal-management switch "pm.enablepm" as its library answers it: option "enable" (default
// "1"), a number other than 0 switches the monitor's checks on, 0 off; refused with "Host Monitor
// closed already." when the monitor is not running (module option "monitor" not "1"). The state is
// the dynamic property "monitorOn", its initialisations "initCount".
//
// "pm.initpm" registers a task, an alert and an hour-charge window (object names "frmPaneMyTask",
// "frmPaneAlert", "frmPaneHourCharge"; the last with an empty caption and the tag "小时计费") with
// the host under new keys, once, and answers the row of keys "taskguid", "alertguid" and
// "hourchargeguid". Module option "initpm": "fail" refuses with "Monitor failed to start.", "nohc"
// leaves "hourchargeguid" out of the row, "lost" names a key nothing is registered under. The
// windows are deleted with the library unless someone else deleted them first; the parent form of
// the last "pm.initpm" is the property "initpmParent".
class TestPmLib : public TestCmdLibBase
{
    Q_OBJECT

public:
    explicit TestPmLib(QObject *parent = nullptr);
    ~TestPmLib() override;

    // The module information holds the GUID only.
    bool GetModuleInfo(QString &sXmlInfo) override;
    bool Initialize() override;
    bool GetCmdInfo(const QString &sCmdXml, QString &sInfoXml) override;
    bool CanHandleCmd(const QString &sCmdXml) override;
    // A command it cannot handle is refused without an error text.
    bool ValidateCmd(const QString &sCmdXml, QVariant *sResultXml = nullptr) override;
    ENUM_CMD_RESULT HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                              QWidget *ParentForm = nullptr) override;

private:
    ENUM_CMD_RESULT prvInitPM(QString &sResultXml, QWidget *ParentForm);

    QString m_taskKey;
    QString m_alertKey;
    QString m_hourChargeKey;
    QPointer<QWidget> m_task;
    QPointer<QWidget> m_alert;
    QPointer<QWidget> m_hourCharge;
};
