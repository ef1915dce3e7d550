// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PMTicker.h"
#include "clsPMPopupRequestMgr.h"

#include "IPelkSkinClient.h"
#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>

class IPMPane;
class IPelkHost;
class QLabel;
class clsPMDataMgr;
class frmPMPopup;

// The personal-management monitor: a widget that is never shown, one per run, owning the three panes
// (registered with the host under new GUIDs, which the pane row names), the polling of the
// signed-in employee's personal data through its data manager (a one-second status tick, the
// database asked on every third tick, every twentieth after a failure, and a check due while a stored
// file moves at the first tick after the move), and the desktop pop-ups: the
// requests wait in a queue and are shown in five stacked slots, one per 250 ms tick. Switched on at
// log-on and off at log-off and exit; the panes' view status is kept in the user's "panedata.his"
// from one log-on to the next. Public operations record their errors for GetLastError and
// RaiseLastError and show nothing.
class frmPMHost : public QWidget, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    enum PaneKind { PaneTask, PaneAlert, PaneHourCharge };
    static constexpr qint32 kSlotCount = 5;
    static constexpr qint32 kStatusIntervalMs = 1000;
    static constexpr qint32 kPopupIntervalMs = 250;

    // What a monitor is made of; tests give their own tick sources, data manager and panes. An empty
    // member takes the program's own.
    struct Parts {
        PMTicker::Factory tickers;
        std::function<std::unique_ptr<clsPMDataMgr>()> dataMgr;
        // A new pane widget that implements IPMPane; owned by the monitor until the main window docks it.
        std::function<QWidget *(PaneKind)> panes;
    };

    explicit frmPMHost(Parts cParts = {});
    ~frmPMHost() override;

    // "task" or "alert" (any case): the data set the data manager holds; "msg" and "info": true with
    // an empty text; any other name false.
    bool GetPMData(const QString &sDataName, QString &sDataXml);
    QString GetLastError() const;
    void RaiseLastError() const;
    void SetHostObj(IPelkHost *cHostObj);
    // Creates and registers the panes, prepares the pop-ups and registers as a skin client; the
    // result is kept for InitializeOK.
    void Load();
    bool InitializeOK() const { return m_initializeOK; }
    // The row "taskguid", "alertguid", "hourchargeguid" (root "row", items "col").
    QString GetPMDataPaneRegInfo() const { return m_paneRegInfo; }
    void EnableCheckPMStatus(bool bEnabled);
    // Queues the request and starts the pop-up tick.
    void ShowPopup(const QString &sReqXml);
    void SetSkin(IPelkSkin *cINewSkin) override;

    // What tests look at.
    clsPMDataMgr *DataMgr() const { return m_dataMgr.get(); }
    const clsPMPopupRequestMgr &Requests() const { return m_requests; }
    frmPMPopup *PopupSlot(qint32 nSlot) const;
    bool SlotInUse(qint32 nSlot) const { return m_slotFlags.at(nSlot) != 0; }
    QWidget *Pane(PaneKind eKind) const;
    qint32 CheckCountdown() const { return m_checkCountdown; }
    // The file the panes' view status is kept in; empty when the host names no user folder.
    QString ViewStatusFile() const;

    // The handlers of the two ticks, which the tick sources call.
    void tmPMStatus_Timer();
    void tmPopup_Timer();

private:
    bool prvCreatePanes();
    bool prvRegisterPanes();
    void prvPreparePopups();
    void prvRefreshPanes();
    // Tells the host's listeners of billable-hour items (2006) that items changed somewhere.
    void prvAnnounceHourChargeChange();
    bool prvLoadViewStatus();
    bool prvSaveViewStatus();
    bool prvBuildPopup(qint32 nSlot, const QString &sRequestXml);
    void prvClosePopups();
    void popHost_ItemClick(qint32 nSlot, qint32 nItemID);
    void popHost_StateChanged(qint32 nSlot, qint32 nState);
    IPMPane *prvPane(PaneKind eKind) const;

    Parts m_parts;
    IPelkHost *m_host = nullptr;
    std::unique_ptr<clsPMDataMgr> m_dataMgr;
    clsPMPopupRequestMgr m_requests;
    PcuErrObject m_err;
    bool m_initializeOK = false;
    std::array<QPointer<QWidget>, 3> m_panes;
    QString m_paneRegInfo;
    qint32 m_checkCountdown = 3;
    std::array<qint32, kSlotCount> m_slotFlags{};
    bool m_popupBusy = false;
    bool m_skinClient = false;
    std::unique_ptr<PMTicker> tmPMStatus;
    std::unique_ptr<PMTicker> tmPopup;
    std::array<frmPMPopup *, kSlotCount> popHost{};
    QLabel *lblInfo = nullptr;
    QLabel *lblTask = nullptr;
    QLabel *lblApp = nullptr;
    QLabel *lblAlert = nullptr;
    QLabel *lblMsg = nullptr;
    QLabel *lblMsgr = nullptr;
};
