// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PMAlertItemRules.h"
#include "PMHostLink.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <memory>

class IPdaeDataAccess;
class IPelkHost;
class PcuDataCtrlHelper;
class QComboBox;
class QLabel;
class QPushButton;

// The detail window of one alert ("预约到期提醒" until an alert is shown): its subject and text, the
// actions on what it belongs to (details, case, contact, e-mail, SMS, letter), browsing through the
// owner's list, dismissal (status 2) and a re-alert after a chosen delay (status 1 and a new time).
// Modeless; every change goes through the host's RunCmd. The owner answers the browse signals through
// their reference arguments; a window nobody answers never finds a neighbour. It deletes itself when
// closed, after leaving the host's skin clients and raising Closed.
class frmPMAlertItem : public QWidget, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmPMAlertItem(QWidget *owner = nullptr);
    ~frmPMAlertItem() override;

    // Keeps the host and asks it for the lookup-data manager and the data access engine.
    void SetHostObj(IPelkHost *cIHostObj);
    // Builds the panel and the delay list once, then registers with the host's skin clients.
    void Load();
    // Loads and shows the alert of the row; true when the row and every read succeeded. A failure is
    // shown in the engine's error box and the window shows what was read.
    bool SetData(const QString &sDataXml);
    // Stores status 2 for the alert; the one on display moves on to a neighbour or closes the window.
    bool DeleteAlert(const QString &sGUID);
    void RefreshBrowseButtonStatus();
    void prvReset();
    void SetSkin(IPelkSkin *cINewSkin) override;

    // The workstation's clock and the server's (the host's GetServerTime); tests give fixed ones.
    void SetClock(std::function<QDateTime()> fnNow);
    void SetServerClock(std::function<QDateTime()> fnServerNow);
    const PMAlertItemData &Data() const { return m_data; }
    // The panel's group and entry widgets by their ids; nullptr for an unknown id.
    QWidget *Group(qint32 nId) const;
    QWidget *Item(qint32 nId) const;
    // An entry clicked, as the user clicks it.
    void ClickItem(qint32 nId);

Q_SIGNALS:
    void Closed();
    void CurrentItemChanged(const QString &sCurGUID);
    void GetNextItemAction(const QString &sCurGUID, QString &sGUID, QString &sDataXml);
    void GetPreviousItemAction(const QString &sCurGUID, QString &sGUID, QString &sDataXml);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void prvInitPanel();
    void prvShowData();
    void prvUpdateBrowseButtons();
    bool prvMoveToNeighbour();
    void prvRefreshTimeLabel();
    void prvFitHeight();
    QDateTime prvAlertBase() const;
    bool prvRun(const QString &sCmdName, const PcuGeneralItems &cOptions, QString &sErr);
    void tspAlert_ItemClick(qint32 nId);
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdDelete_Click();
    void cmdAlert_Click();

    PMHostLink m_link;
    std::unique_ptr<PcuDataCtrlHelper> m_dataCtrl;
    std::function<QDateTime()> m_now;
    std::function<QDateTime()> m_serverNow;
    PMAlertItemData m_data;
    bool m_loaded = false;
    bool m_closing = false;

    QWidget *tspAlert = nullptr;
    std::map<qint32, QWidget *> m_groups;
    std::map<qint32, QWidget *> m_items;
    QWidget *picOffset = nullptr;
    QComboBox *icOffset = nullptr;
    QLabel *lblAlertTime = nullptr;
    QWidget *picButton = nullptr;
    QPushButton *cmdPrevious = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdAlert = nullptr;
};
