// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPmLib.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

#include <QtCore/QUuid>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

// Plays the monitor behind two commands: one switches a flag, the other hands out windows through
// the host. HandleCmd sends "pm.initpm" to prvInitPM, which creates three panes, registers each
// with the host under a new key and answers those keys. The panes and keys stay in members, so a
// repeated command answers the same windows. The library deletes the panes itself, as they are
// created without a parent.
TestPmLib::TestPmLib(QObject *parent)
    : TestCmdLibBase(QStringLiteral("{TEST-PM-LIB}"), QStringLiteral("TestPmLib"), parent)
{
}

TestPmLib::~TestPmLib()
{
    // A QPointer turns null when its widget is destroyed elsewhere, and deleting null does
    // nothing, so a pane closed by its user is not deleted twice.
    delete m_task;
    delete m_alert;
    delete m_hourCharge;
}

bool TestPmLib::GetModuleInfo(QString &sXmlInfo)
{
    sXmlInfo = QStringLiteral("<moduleinfo><info name='guid' value='") + ModuleGUID() +
               QStringLiteral("'/></moduleinfo>");
    return true;
}

bool TestPmLib::Initialize()
{
    setProperty("initCount", property("initCount").toInt() + 1);
    return TestCmdLibBase::Initialize();
}

bool TestPmLib::GetCmdInfo(const QString &, QString &sInfoXml)
{
    // Succeeds with empty information for every command, so a true result here does not mean the
    // command is claimed; CanHandleCmd decides that.
    sInfoXml.clear();
    return true;
}

bool TestPmLib::CanHandleCmd(const QString &sCmdXml)
{
    const QString name = CommandName(sCmdXml);
    return name == u"pm.enablepm" || name == u"pm.initpm";
}

bool TestPmLib::ValidateCmd(const QString &sCmdXml, QVariant *)
{
    return CanHandleCmd(sCmdXml);
}

ENUM_CMD_RESULT TestPmLib::HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *,
                                     QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    // Branches off before the "monitor" check, so "pm.initpm" works without that setting.
    if (CommandName(sCmdXml) == u"pm.initpm")
        return prvInitPM(sResultXml, ParentForm);
    if (Setting(QStringLiteral("monitor")) != u"1") {
        m_err.SetError2(-1, QStringLiteral("Host Monitor closed already."));
        return RCR_RESULT_ERROR;
    }
    PcuGeneralItems command;
    command.Parse(sCmdXml);
    const QString enable = command.GetItemValueByName(QStringLiteral("enable"), QStringLiteral("1"));
    setProperty("monitorOn", pelk::conv::strToLong(enable, 1) != 0);
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT TestPmLib::prvInitPM(QString &sResultXml, QWidget *ParentForm)
{
    // Stored ahead of the "fail" check, so a refused call records its parent form too.
    setProperty("initpmParent", QVariant::fromValue(static_cast<QObject *>(ParentForm)));
    const QString initPM = Setting(QStringLiteral("initpm"));
    if (initPM == u"fail") {
        m_err.SetError2(-1, QStringLiteral("Monitor failed to start."));
        return RCR_RESULT_ERROR;
    }
    const auto newKey = [] { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); };
    // While the hour-charge window exists, a further call skips this block and answers the keys
    // made earlier.
    if (!m_hourCharge) {
        m_task = new QWidget;
        m_task->setObjectName(QStringLiteral("frmPaneMyTask"));
        m_alert = new QWidget;
        m_alert->setObjectName(QStringLiteral("frmPaneAlert"));
        m_hourCharge = new QWidget;
        m_hourCharge->setObjectName(QStringLiteral("frmPaneHourCharge"));
        m_hourCharge->setProperty("Tag", QStringLiteral("小时计费"));
        // The layout and the label become children of the pane and are deleted with it.
        auto *layout = new QVBoxLayout(m_hourCharge);
        auto *clock = new QLabel(QStringLiteral("00:00:00"), m_hourCharge);
        clock->setObjectName(QStringLiteral("lblTime"));
        clock->setAlignment(Qt::AlignCenter);
        layout->addWidget(clock);
        m_taskKey = newKey();
        m_alertKey = newKey();
        m_hourChargeKey = newKey();
        // The chain stops at the first failure, so panes after it are not registered; a missing
        // host counts as a failure.
        if (!m_host || !m_host->RegisterObject(m_taskKey, m_task) || !m_host->RegisterObject(m_alertKey, m_alert) ||
            !m_host->RegisterObject(m_hourChargeKey, m_hourCharge)) {
            m_err.SetError2(-1, QStringLiteral("Monitor failed to register its panes."));
            return RCR_RESULT_ERROR;
        }
    }
    PcuGeneralItems row;
    row.Add(QStringLiteral("taskguid"), m_taskKey);
    row.Add(QStringLiteral("alertguid"), m_alertKey);
    // "lost" makes a fresh key on each call and never registers it, so looking it up finds no
    // window.
    if (initPM == u"lost")
        row.Add(QStringLiteral("hourchargeguid"), newKey());
    else if (initPM != u"nohc")
        row.Add(QStringLiteral("hourchargeguid"), m_hourChargeKey);
    row.Save(sResultXml, QStringLiteral("row"), QStringLiteral("col"));
    return RCR_RESULT_SUCCESS;
}
