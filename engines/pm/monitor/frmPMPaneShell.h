// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMPane.h"

#include <QtWidgets/QWidget>

// A pane of the monitor that keeps what the monitor hands it: the last data set, the view status and
// whether it operates. It stands in for the my-tasks and alerts panes until those show their lists.
class frmPMPaneShell : public QWidget, public IPMPane
{
    Q_OBJECT

public:
    explicit frmPMPaneShell(const QString &sName, const QString &sTag = {});

    void SetHostObj(IPelkHost *cHostObj) override;
    bool LoadData(const QString &sDataXml, bool bPopup) override;
    QString GetDataViewStatus() override;
    bool SetDataViewStatus(const QString &sStatusXml) override;
    bool PopupItemClickCallback(qint32 nPopupType, qint32 nItemID, const QString &sGUID,
                                const QString &sRequestXml) override;
    void StartOperation() override;
    void StopOperation() override;

    QString Data() const { return m_data; }
    bool Operating() const { return m_operating; }

private:
    IPelkHost *m_host = nullptr;
    QString m_data;
    QString m_viewStatus;
    bool m_operating = false;
};
