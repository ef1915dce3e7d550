// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestPmLib.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

#include <QtCore/QUuid>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

// Plays the personal-management library with two commands. HandleCmd sends "pm.initpm" to
// prvInitPM, which builds three panes, registers them with the host and answers their keys; the
// other path switches the monitor's checks on or off. SetOption steers both beforehand: "monitor"
// decides whether the switch is accepted, "initpm" which outcome the start has. The host must be
// set before the first start, as the panes are registered through it.
TestPmLib::TestPmLib(QObject *parent)
    : TestCmdLibBase(QStringLiteral("{TEST-PM-LIB}"), QStringLiteral("TestPmLib"), parent)
{
}

TestPmLib::~TestPmLib()
{
    // The panes are created without a parent, so the library deletes them itself; if none were
    // built, the deletes do nothing. The clock label goes with its pane.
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

QString TestPmLib::ModuleName() const
{
    return QStringLiteral("TestPmLib");
}

void TestPmLib::SetOption(const QString &sOptionName, const QString &sOptionValue)
{
    // Only the exact value "1" counts as running; "true" or an empty value stops the monitor.
    if (sOptionName.compare(QStringLiteral("monitor"), Qt::CaseInsensitive) == 0)
        m_monitorRunning = sOptionValue == u"1";
    else if (sOptionName.compare(QStringLiteral("initpm"), Qt::CaseInsensitive) == 0)
        m_initPM = sOptionValue;
}

bool TestPmLib::Initialize()
{
    // An unset property reads as 0, so the first call stores 1.
    setProperty("initCount", property("initCount").toInt() + 1);
    return true;
}

bool TestPmLib::GetCmdInfo(const QString &, QString &sInfoXml)
{
    sInfoXml.clear();
    return true;
}

bool TestPmLib::CanHandleCmd(const QString &sCmdXml)
{
    PcuGeneralItems command;
    QString name;
    // The order matters: the name is read only from XML that parsed, and compared only once a root
    // tag was found.
    return command.Parse(sCmdXml) && command.GetRootTag(QStringLiteral("name"), &name) > 0 &&
           (name.compare(QStringLiteral("pm.enablepm"), Qt::CaseInsensitive) == 0 ||
            name.compare(QStringLiteral("pm.initpm"), Qt::CaseInsensitive) == 0);
}

bool TestPmLib::ValidateCmd(const QString &sCmdXml, QVariant *)
{
    // Validation is the same test as the claim; the second parameter is not written.
    return CanHandleCmd(sCmdXml);
}

bool TestPmLib::GenerateCmdString(const QString &sCmdXml, QString &sCmdString)
{
    sCmdString = sCmdXml;
    return true;
}

// The name is compared only with "pm.initpm"; whatever else arrives is treated as the enable
// switch.
ENUM_CMD_RESULT TestPmLib::HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *,
                                     QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    PcuGeneralItems named;
    QString name;
    // Checked ahead of the monitor state, so the panes can be started while the monitor is not
    // running.
    if (named.Parse(sCmdXml) && named.GetRootTag(QStringLiteral("name"), &name) > 0 &&
        name.compare(QStringLiteral("pm.initpm"), Qt::CaseInsensitive) == 0)
        return prvInitPM(sResultXml, ParentForm);
    if (!m_monitorRunning) {
        m_err.SetError2(-1, QStringLiteral("Host Monitor closed already."));
        return RCR_RESULT_ERROR;
    }
    PcuGeneralItems command;
    command.Parse(sCmdXml);
    // A command without the option counts as "1" and switches the checks on.
    const QString enable = command.GetItemValueByName(QStringLiteral("enable"), QStringLiteral("1"));
    setProperty("monitorOn", pelk::conv::strToLong(enable, 1) != 0);
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT TestPmLib::prvInitPM(QString &sResultXml, QWidget *ParentForm)
{
    // Recorded before any outcome is chosen, so the parent form can be read after a failed start
    // too. The cast stores it as a plain QObject pointer.
    setProperty("initpmParent", QVariant::fromValue(static_cast<QObject *>(ParentForm)));
    // Leaves before any pane is built or registered.
    if (m_initPM == u"fail") {
        m_err.SetError2(-1, QStringLiteral("Monitor failed to start."));
        return RCR_RESULT_ERROR;
    }
    const auto newKey = [] { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); };
    // Panes and keys are made once; later starts skip this block and answer the same keys.
    if (!m_hourCharge) {
        m_task = new QWidget;
        m_task->setObjectName(QStringLiteral("frmPaneMyTask"));
        m_alert = new QWidget;
        m_alert->setObjectName(QStringLiteral("frmPaneAlert"));
        m_hourCharge = new QWidget;
        m_hourCharge->setObjectName(QStringLiteral("frmPaneHourCharge"));
        m_hourCharge->setProperty("Tag", QStringLiteral("小时计费"));
        auto *layout = new QVBoxLayout(m_hourCharge);
        auto *clock = new QLabel(QStringLiteral("00:00:00"), m_hourCharge);
        clock->setObjectName(QStringLiteral("lblTime"));
        clock->setAlignment(Qt::AlignCenter);
        layout->addWidget(clock);
        m_taskKey = newKey();
        m_alertKey = newKey();
        m_hourChargeKey = newKey();
        // A missing host counts as a failed registration, and the chain stops at the first pane
        // that is refused.
        if (!m_host || !m_host->RegisterObject(m_taskKey, m_task) || !m_host->RegisterObject(m_alertKey, m_alert) ||
            !m_host->RegisterObject(m_hourChargeKey, m_hourCharge)) {
            m_err.SetError2(-1, QStringLiteral("Monitor failed to register its panes."));
            return RCR_RESULT_ERROR;
        }
    }
    PcuGeneralItems row;
    row.Add(QStringLiteral("taskguid"), m_taskKey);
    row.Add(QStringLiteral("alertguid"), m_alertKey);
    // "lost" answers a fresh key that was never registered, so it belongs to no pane; "nohc"
    // leaves the item out; any other value gives the registered key.
    if (m_initPM == u"lost")
        row.Add(QStringLiteral("hourchargeguid"), newKey());
    else if (m_initPM != u"nohc")
        row.Add(QStringLiteral("hourchargeguid"), m_hourChargeKey);
    row.Save(sResultXml, QStringLiteral("row"), QStringLiteral("col"));
    return RCR_RESULT_SUCCESS;
}
