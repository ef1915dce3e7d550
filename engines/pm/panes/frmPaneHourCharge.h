// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMPane.h"
#include "PMHostLink.h"
#include "PMHourChargeRules.h"
#include "PMTicker.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class PcuGeneralItems;
class PucDataList;
class QLabel;
class QMenu;
class QToolButton;

// The billable-hour stopwatch pane that the main window docks: the employee's billable-hour items
// not yet summed for the period picked from its menu, and a stopwatch over chosen items whose end
// times the database keeps (written at the start, every 15th tick and at the stop; a write due while
// the engine moves a stored file waits for the next tick). An item a write finds settled or removed
// meanwhile is timed no more: the user is told and may go on timing on a copy. New, copy, edit,
// delete and the summary go through the billable-hour commands; their refusal is shown in the
// engine's error box. The list follows the billable-hour notices (2006) from anywhere. The rules live
// in PMHourChargeRules; the tick source and the clock are injectable. The items being timed are named
// in a file of the user's folder: an item still named there when the program starts again was cut
// short, and the start of operation asks for each whether the time the program was not running
// counts; either way its timing ends stopped or goes on, never left as timed by nothing.
class frmPaneHourCharge : public QWidget, public IPMPane, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmPaneHourCharge(PMTicker::Factory cTickers = {}, PMHourChargeRules::Clock cClock = {});
    ~frmPaneHourCharge() override;

    void SetHostObj(IPelkHost *cHostObj) override;
    bool LoadData(const QString &sDataXml, bool bPopup) override;
    QString GetDataViewStatus() override;
    bool SetDataViewStatus(const QString &sStatusXml) override;
    bool PopupItemClickCallback(qint32 nPopupType, qint32 nItemID, const QString &sGUID,
                                const QString &sRequestXml) override;
    void StartOperation() override;
    void StopOperation() override;
    void SetSkin(IPelkSkin *cINewSkin) override;

    const PMHourChargeRules &Rules() const { return m_rules; }
    // Whether the stopwatch ticks (between StartOperation and StopOperation).
    bool Operating() const { return tmr->IsActive(); }
    // Picks a period entry as the user does ("today", "week", "month", "all").
    void PickPeriod(const QString &sKey);
    // One stopwatch tick, as the tick source runs it.
    void tmr_Timer();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void prvInitList();
    bool prvLoadList(const QString &sSelectKey);
    bool prvGetHourChargeItem(const QString &sGUID, QString &sRowXml);
    // The end-time write; a failed call is shown in the engine's error box, a refused one is not.
    PMHourChargeRules::Written prvUpdateItemEndTime(const QString &sGUID, QString &sRowXml,
                                                    PMHourChargeRules::EndWrite eWrite);
    void prvStartItem(const QString &sGUID);
    // bAnnounce false at the switch-off: the windows that would hear it are going too.
    void prvStopItem(const QString &sGUID, bool bAnnounce = true);
    // An item found settled is told; bOfferCopy false at the switch-off, when nothing goes on timing.
    void prvUpdateRunningEndTimes(bool bOfferCopy);
    // The item's write was refused (settled or removed meanwhile): it is timed no more, the list shows
    // it as it is, and with bTell the user hears it and, with bOfferCopy, may go on timing on a copy.
    void prvTimingRefused(const QString &sGUID, bool bTell, bool bOfferCopy);
    // Whether the engine moves a stored file now and refuses every other call.
    bool prvEngineBusy() const;
    void prvCopyItem(const QString &sGUID);
    void prvUpdateListRow(const QString &sGUID, qint32 nStatus, const QString &sRowXml);
    // Tells the other windows of billable hours that the pane wrote the item's end time.
    void prvAnnounceUpdate(const QString &sGUID, const QString &sRowXml);
    void prvRefreshSelection();
    void prvRunCommand(const QString &sName, const std::vector<std::pair<QString, QString>> &cOptions);
    QString prvEmpGUID() const;
    // The file in the user's folder that names the items being timed, so that a program that ended
    // without stopping them knows at its next start which timings were cut short; "" without one.
    QString prvRunningFile() const;
    void prvSaveRunning();
    QStringList prvLoadRunning() const;
    // Takes the item off the timings the program's end cut short; false when it was not one of them.
    bool prvTakeInterrupted(const QString &sGUID);
    // For a timing cut short: asks whether the time the program was not running counts (Yes times the
    // item on, No ends it at its last end time); false, asking nothing, when no time was lost.
    bool prvAskInterrupted(const QString &sGUID, const PcuGeneralItems &cRow);
    // Ends a timing cut short at the end time it has.
    void prvEndInterrupted(const QString &sGUID);
    // At the start of operation, each timing cut short is asked about or ended.
    void prvAskInterruptedAtLogOn();

    void cmdNew_Click();
    void cmdCopy_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdMgmt_Click();
    void cmdStart_Click();
    void cmdStop_Click();
    void DataAdded(qint32 nDCID, const QString &sDataID, const QString &sDataItemXml);
    void DataUpdated(qint32 nDCID, const QString &sDataID, const QString &sDataItemXml);
    void DataDeleted(qint32 nDCID, const QString &sDataID, const QString &sDataItemXml);
    // Items changed together (a settlement) or at another workstation, as the monitor's check tells.
    void DataListChanged(qint32 nDCID, QString &sData, qint32 eDataType);

    PMHostLink m_link;
    QPointer<QObject> m_listener;
    // Set while the pane's own notice goes round: the pane has shown the change already.
    bool m_bAnnouncing = false;
    PMHourChargeRules m_rules;
    // Items being timed when the program last ended without stopping them, not yet resumed.
    QStringList m_interrupted;
    std::unique_ptr<PMTicker> tmr;

    QWidget *picCmd = nullptr;
    QToolButton *cmdNew = nullptr;
    QToolButton *cmdCopy = nullptr;
    QToolButton *cmdEdit = nullptr;
    QToolButton *cmdDelete = nullptr;
    QToolButton *cmdListPush = nullptr;
    QMenu *mnuList = nullptr;
    QToolButton *cmdMgmt = nullptr;
    QWidget *picHour = nullptr;
    QLabel *lblStart = nullptr;
    QLabel *lblEnd = nullptr;
    QToolButton *cmdStart = nullptr;
    QToolButton *cmdStop = nullptr;
    QLabel *lblMinutes = nullptr;
    PucDataList *pdlData = nullptr;
};
