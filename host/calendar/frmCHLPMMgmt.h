// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMgmtFrame.h"

#include "clsCHLPMMgmtData.h"

#include "PucTaskList.h"

#include <QtCore/QString>

class PcuGeneralItems;
class PelkAgenda;
class PelkMonthPicker;
class PucMenuButton;
class QAction;
class QMenu;
class QPushButton;

// The schedule window "日程管理", opened by "pm.mgmt": the logged-on employee's appointments in the
// agenda (day, work-week, week and month views) over the month picker's first block of days, and the
// employee's tasks and appointments in the task list. Every change goes out as a "pm." command through
// the host; the window follows the appointment (5003) and task (5002) notices of the 5000 group and
// changes its items from them alone. Its data procedures are clsCHLPMMgmtData's, its rules
// PMMgmtRules'.
class frmCHLPMMgmt : public frmMgmtFrame
{
    Q_OBJECT

public:
    explicit frmCHLPMMgmt(QWidget *parent = nullptr);
    ~frmCHLPMMgmt() override;

protected:
    void TakeHost(IPelkHost *cHostObj) override;
    void InitWindow() override;
    void AfterFirstSkin() override;
    void ApplyListSkins(IPelkSkin *cSkin) override;
    std::vector<ButtonIconRow> ButtonIcons() const override;
    QStringList TreeIconIDs() const override { return {}; }
    bool ApplySkinPictures(IPelkSkin *cSkin) override;
    void ReleaseWindowObjects() override;
    void DataChangeWithRow(qint32 eType, qint32 nDCID, const QString &sDataID, const QString &sDataItemXml) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prvBuildMenu();
    void prvLayoutPanes();
    // Runs a command with its options (name, value); a refusal throws the host's error.
    void prvRunCmd(const QString &sCmdName, const QList<std::pair<QString, QString>> &cOptions,
                   QString *sResult = nullptr);
    void prvAct(const std::function<void()> &cAction);
    bool prvHasSelectedApp() const;
    QString prvSelectedProperty(const QString &sName) const;

    void NewApp();
    void EditApp();
    void DeleteApp();
    void ViewApp();
    void OpenRelatedCase(const QString &sCaseGUID);
    void ViewRelatedContact(const QString &sContactGUID);
    void UpdateAppData(const PelkAgendaItem &cItem);
    void NewTask();
    void EditTask(const QString &sGUID, qint32 nType);
    void DeleteTask(const QString &sGUID, qint32 nType);
    void ViewTask(const QString &sGUID, qint32 nType);
    void OpenTaskCase(const QString &sRowXml);
    void ViewTaskContact(const QString &sRowXml);

    void calPM_SelectionChanged();
    void calPM_ContextMenu(const QPoint &pt, const QPoint &globalPt);
    void calPM_DblClick(const QPoint &pt);
    void calPM_KeyDown(qint32 &nKeyCode, qint32 nShift);
    void calPM_ViewChanged(qint32 nNewType);
    void calPM_ItemChanged(const PelkAgendaItem &cItem);
    void dtpPM_SelectionChanged();
    void ptlPM_SelectionChanged();
    void ptlPM_RowContextMenuClicked(PTL_CONTEXT_MENU_ID_ENUM eMenuID, const QString &sDataGUID,
                                     PTL_TASK_DATATYPE_ENUM eTaskType, const QString &sDataItemXml);
    void ptlPM_TaskDataChanged(const QString &sTaskGUID, PTL_TASK_DATATYPE_ENUM eTaskType, const QString &sItemXml,
                               QString &sErrMsg);
    void ptlPM_ViewModeChanged(PTL_VIEW_MODE_ENUM eNewMode);
    void cmdViewTask_ItemClicked(const QString &sKey);
    void cmdEditTask_Click();
    void cmdDelTask_Click();

    clsCHLPMMgmtData m_data;
    // Set while the agenda's change step runs: changes reported meanwhile are not written back.
    bool m_bBusy = false;
    bool m_bViewIcon = false;

    QWidget *picCal = nullptr;
    QWidget *picList = nullptr;
    PelkAgenda *calPM = nullptr;
    QPushButton *cmdViewApp = nullptr;
    QPushButton *cmdAddApp = nullptr;
    QPushButton *cmdEditApp = nullptr;
    QPushButton *cmdDelApp = nullptr;
    PelkMonthPicker *dtpPM = nullptr;
    PucTaskList *ptlPM = nullptr;
    QPushButton *cmdViewTaskPush = nullptr;
    PucMenuButton *cmdViewTask = nullptr;
    QPushButton *cmdAddTask = nullptr;
    QPushButton *cmdEditTask = nullptr;
    QPushButton *cmdDelTask = nullptr;

    QMenu *mApp = nullptr;
    QAction *mAppNew = nullptr;
    QAction *mAppEdit = nullptr;
    QAction *mAppDel = nullptr;
    QAction *mAppView = nullptr;
    QAction *mAppSep0 = nullptr;
    QAction *mAppOpenCase = nullptr;
    QAction *mAppViewContact = nullptr;
    QAction *mAppSep1 = nullptr;
    QMenu *mAppViewMode = nullptr;
    QAction *mAppV1 = nullptr;
    QAction *mAppV5 = nullptr;
    QAction *mAppV7 = nullptr;
    QAction *mAppV31 = nullptr;
};
