// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMPane.h"
#include "PMHostLink.h"
#include "PMPaneRows.h"

#include "IPelkSkinClient.h"
#include "PcuErrObject.h"
#include "PucTaskList.h"

#include <QtWidgets/QWidget>

// The monitor's my-tasks pane ("我的任务"): the employee's current tasks and appointments in a task
// list, merged delivery by delivery so that every row keeps its read and pop-up flags, a desktop
// pop-up ("新任务") for every item another employee created, the list's choices and in-place changes
// sent as commands. The monitor keeps the held rows across log-ons, so an item pops up once.
class frmPaneMyTask : public QWidget, public IPMPane, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    frmPaneMyTask();
    ~frmPaneMyTask() override;

    void SetHostObj(IPelkHost *cHostObj) override;
    bool LoadData(const QString &sDataXml, bool bPopup) override;
    QString GetDataViewStatus() override;
    bool SetDataViewStatus(const QString &sStatusXml) override;
    bool PopupItemClickCallback(qint32 nPopupType, qint32 nItemID, const QString &sGUID,
                                const QString &sRequestXml) override;
    void StartOperation() override {}
    void StopOperation() override {}
    void SetSkin(IPelkSkin *cINewSkin) override;

    PucTaskList *List() const { return ptlData; }
    QString LastError() const { return m_err.Description(); }

    // The list's events, as the list raises them.
    void ptlData_RowContextMenuClicked(PTL_CONTEXT_MENU_ID_ENUM eMenuID, const QString &sDataGUID,
                                       PTL_TASK_DATATYPE_ENUM eTaskType, const QString &sDataItemXml);
    void ptlData_TaskDataChanged(const QString &sTaskGUID, PTL_TASK_DATATYPE_ENUM eTaskType,
                                 const QString &sItemXml, QString &sErrMsg);

Q_SIGNALS:
    void DataChanged(const QString &sTaskGUID, qint32 eTaskType, const QString &sItemXml);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void prvPopupNewItems();
    QString prvGetEmpName(const QString &sEmpGUID) const;
    // Runs the command; a refusal throws the host's error.
    void prvRunCmd(const QString &sName, const QList<std::pair<QString, QString>> &cOptions,
                   QVariant *cResult = nullptr);
    void prvItemCommand(qint32 eAction, const QString &sGUID, qint32 eType);

    PMHostLink m_link;
    PcuErrObject m_err;
    PMPaneRows m_rows;
    PucTaskList *ptlData = nullptr;
};
