// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMPane.h"
#include "PMHostLink.h"
#include "PMPaneRows.h"
#include "frmPMAlertItem.h"

#include "IPelkSkinClient.h"
#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class PucDataList;
class QMenu;

// The monitor's alerts pane ("即时提醒"): the employee's due alerts in a data list, merged delivery by
// delivery so that every alert keeps its read and pop-up flags, one desktop pop-up per new alert
// titled by its type, the one alert item window it opens and browses through the list, and the
// dismissal of an alert (status 2). The monitor keeps the held list across log-ons, so an alert pops
// up once.
class frmPaneAlert : public QWidget, public IPMPane, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    frmPaneAlert();
    ~frmPaneAlert() override;

    void SetHostObj(IPelkHost *cHostObj) override;
    bool LoadData(const QString &sDataXml, bool bPopup) override;
    QString GetDataViewStatus() override;
    bool SetDataViewStatus(const QString &sStatusXml) override;
    // Selects the alert and opens it; false when the list no longer holds it.
    bool PopupItemClickCallback(qint32 nPopupType, qint32 nItemID, const QString &sGUID,
                                const QString &sRequestXml) override;
    void StartOperation() override {}
    void StopOperation() override {}
    void SetSkin(IPelkSkin *cINewSkin) override;

    PucDataList *List() const { return pdlData; }
    QMenu *Menu() const { return mAlert; }
    QString LastError() const { return m_err.Description(); }
    // The open alert item window; nullptr while none is open.
    frmPMAlertItem *AlertItemWindow() const { return wndAlertItem; }
    // Opens the alert of the row in the pane's one alert item window; nothing for an empty key.
    void OpenAlert(const QString &sKeyValue, const QString &sRowDataXml);

    // The neighbour of an alert in display order for the alert item window: the first row for an
    // alert the list does not hold, both texts empty past either end.
    void GetNextItem(const QString &sCurGUID, QString &sGUID, QString &sDataXml);
    void GetPreviousItem(const QString &sCurGUID, QString &sGUID, QString &sDataXml);
    // Stores status 2 for the alert; a refusal throws the host's error.
    void DeleteAlert(const QString &sGUID);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void prvInitList();
    void prvPopupNewItems();
    void prvBrowse(const QString &sCurGUID, bool bNext, QString &sGUID, QString &sDataXml);
    void mAOpen_Click();
    void mADelete_Click();

    PMHostLink m_link;
    PcuErrObject m_err;
    PMPaneRows m_rows;
    PucDataList *pdlData = nullptr;
    QMenu *mAlert = nullptr;
    QPointer<frmPMAlertItem> wndAlertItem;
};
