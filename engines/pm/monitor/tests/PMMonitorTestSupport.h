// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMPane.h"
#include "PMTicker.h"
#include "clsPMDataMgr.h"
#include "frmPMHost.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "IPelkSkinClient.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <deque>
#include <memory>
#include <vector>

// Tick sources that fire only when the test says so; the factory keeps every source it made, by
// interval, so the test finds the monitor's status tick (1000 ms), pop-up tick (250 ms) and the
// pop-ups' closing ticks.
class ManualTicker final : public PMTicker
{
public:
    explicit ManualTicker(qint32 nIntervalMs) : interval(nIntervalMs) {}
    void Start() override { active = true; }
    void Stop() override { active = false; }
    bool IsActive() const override { return active; }
    // One tick, as a timer gives it: only while started.
    void Tick()
    {
        if (active)
            Fire();
    }

    qint32 interval;
    bool active = false;
};

struct ManualTickers {
    std::vector<ManualTicker *> made;

    PMTicker::Factory Factory()
    {
        return [this](qint32 nIntervalMs) -> std::unique_ptr<PMTicker> {
            auto ticker = std::make_unique<ManualTicker>(nIntervalMs);
            made.push_back(ticker.get());
            return ticker;
        };
    }
    // The first source of the interval: the monitor makes its own before any pop-up's.
    ManualTicker *Of(qint32 nIntervalMs) const
    {
        for (ManualTicker *ticker : made) {
            if (ticker->interval == nIntervalMs)
                return ticker;
        }
        return nullptr;
    }
};

// A data manager whose checks answer as the test scripts them (true when the script is empty),
// counting the checks; a scripted true check sets the given data sets as reloaded.
class ScriptedDataMgr final : public clsPMDataMgr
{
public:
    struct Step {
        Step(bool bOk = true, QString sTaskData = {}, QString sAlertData = {})
            : ok(bOk), taskData(std::move(sTaskData)), alertData(std::move(sAlertData))
        {
        }
        bool ok;
        QString taskData;
        QString alertData;
    };

    void SetHostObj(IPelkHost *) override {}
    bool CheckPMData() override
    {
        ++(*checks);
        Step step;
        if (!script->empty()) {
            step = script->front();
            script->pop_front();
        }
        if (!step.ok) {
            m_err.SetError2(-1, QStringLiteral("数据库不可用。"));
            return false;
        }
        if (!step.taskData.isEmpty()) {
            m_categories[TaskApp] = {step.taskData, true};
            m_counts[TaskCount] += 1;
        }
        if (!step.alertData.isEmpty()) {
            m_categories[Alert] = {step.alertData, true};
            m_counts[AlertCount] += 1;
        }
        return true;
    }

    std::shared_ptr<int> checks = std::make_shared<int>(0);
    std::shared_ptr<std::deque<Step>> script = std::make_shared<std::deque<Step>>();
};

// A pane that writes down what the monitor asks of it.
class RecordingPane final : public QWidget, public IPMPane
{
public:
    explicit RecordingPane(const QString &sName) { setObjectName(sName); }

    void SetHostObj(IPelkHost *cHostObj) override { host = cHostObj; }
    bool LoadData(const QString &sDataXml, bool bPopup) override
    {
        calls << QStringLiteral("LoadData ") + sDataXml + (bPopup ? QStringLiteral(" popup") : QString());
        return !refuse;
    }
    // Set, the pane refuses the data it is handed.
    bool refuse = false;
    QString GetDataViewStatus() override
    {
        calls << QStringLiteral("GetDataViewStatus");
        return viewStatus;
    }
    bool SetDataViewStatus(const QString &sStatusXml) override
    {
        calls << QStringLiteral("SetDataViewStatus");
        viewStatus = sStatusXml;
        return true;
    }
    bool PopupItemClickCallback(qint32 nPopupType, qint32 nItemID, const QString &sGUID, const QString &) override
    {
        calls << QStringLiteral("Click %1 %2 %3").arg(nPopupType).arg(nItemID).arg(sGUID);
        return true;
    }
    void StartOperation() override { calls << QStringLiteral("StartOperation"); }
    void StopOperation() override { calls << QStringLiteral("StopOperation"); }

    IPelkHost *host = nullptr;
    QString viewStatus;
    QStringList calls;
};

// A skin of three pictures files, each option answered as the test sets it; an option set to
// "@fail" makes GetOption answer false.
class TestSkin final : public IPelkSkin
{
public:
    QString folder;
    QMap<QString, QString> options;

    void RaiseLastError() override {}
    QString GetLastError() override { return {}; }
    QString SkinID() const override { return QStringLiteral("test"); }
    QString SkinName() const override { return QStringLiteral("test"); }
    QString SkinDesc() const override { return {}; }
    QString SkinVersion() const override { return {}; }
    QString SkinDataFolder() const override { return folder; }
    QString GetDataFileFullName(const QString &sDataFilename) const override { return folder + sDataFilename; }
    QString SkinInfo(const QString &) const override { return {}; }
    qint32 SmallIconMaskColor() const override { return 0; }
    qint32 LargeIconMaskColor() const override { return 0; }
    QIcon GetSmallIcon(const QString &, const QString &) override { return {}; }
    QIcon GetLargeIcon(const QString &, const QString &) override { return {}; }
    bool GetOptionSectionXml(const QString &, QString &) override { return false; }
    bool GetOptionGroupXml(const QString &, const QString &, QString &) override { return false; }
    bool GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                   QString &sOptValue) override
    {
        sOptValue.clear();
        if (sSectionID != u"pm" || sGroupID != u"icons")
            return true;
        const QString value = options.value(sOptionName);
        if (value == u"@fail")
            return false;
        sOptValue = value;
        return true;
    }
    void SetSkinChangeListener(SkinChangeListener *) override {}
};

// A host that keeps registered objects, hands its skin to a skin client, names a user folder and
// the signed-in employee, and writes down the commands it is asked to run.
class MonitorTestHost : public IPelkHost
{
public:
    IPelkSkin *skin = nullptr;
    QString empGUID;
    QString userFolder;
    QStringList ranCommands;
    QMap<QString, QObject *> registered;
    QList<QObject *> skinClients;

    void RaiseLastError() override {}
    QString GetLastError() override { return {}; }
    ENUM_HOST_MODE GetCurrentMode() override { return HM_MDI_MODE; }
    IPelkSkin *GetCurrentSkin() override { return skin; }
    QString GetCurrentUserID() override { return {}; }
    QString GetCurrentEmpGUID() override { return empGUID; }
    QDateTime GetServerTime() override { return {}; }
    QString GenerateTempFilename(const QString &, bool) override { return {}; }
    QWidget *GetHostForm() override { return nullptr; }
    bool RegisterSkinClient(QObject *cObj) override
    {
        auto *client = qobject_cast<IPelkSkinClient *>(cObj);
        if (!client)
            return false;
        skinClients << cObj;
        if (skin)
            client->SetSkin(skin);
        return true;
    }
    bool UnRegisterSkinClient(QObject *cObj) override { return skinClients.removeAll(cObj) > 0; }
    bool RegisterDocEditHandler(QObject *) override { return false; }
    bool UnRegisterDocEditHandler(QObject *) override { return false; }
    QObject *GetDocEditHandler(const QString &) override { return nullptr; }
    bool RegisterObject(const QString &sGUID, QObject *cObj) override
    {
        if (registered.contains(sGUID.toUpper()))
            return false;
        registered.insert(sGUID.toUpper(), cObj);
        return true;
    }
    bool UnRegisterObject(const QString &sGUID) override { return registered.remove(sGUID.toUpper()) > 0; }
    QObject *GetRegisteredObject(const QString &sGUID) override { return registered.value(sGUID.toUpper()); }
    bool RegisterHistoryData(const QString &, const QString &) override { return false; }
    QString GetRegisteredHistoryData(const QString &) override { return {}; }
    bool RunCmd(const QString &sCmdXml, QVariant *, QWidget *) override
    {
        ranCommands << sCmdXml;
        return true;
    }
    bool IsRunningCmd(const QString &, bool) override { return false; }
    QObject *GetDataChangeListener(DataChangeIDEnum) override { return nullptr; }
    bool QueryObject(ENUM_HOST_OBJECT_ID, QObject *&cObj) override
    {
        cObj = nullptr;
        return false;
    }
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        sResult = sDataSpecifier.compare(QLatin1String("@userfolder"), Qt::CaseInsensitive) == 0 ? userFolder : QString();
        return true;
    }
    bool UpdateData(const QString &, const QString &) override { return false; }
    qint32 RegisterTempFile(const QString &, const QString &) override { return 0; }
    QString GetRegisteredTempFile(const QString &) override { return {}; }
};
