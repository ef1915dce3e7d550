// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseListTabPage.h"

class PucDataList;
class PucMenuButton;
class QPushButton;

// The case window's tasks tab "任务安排": the tasks and appointments of the case with their status,
// alert and priority pictures, and the personal-management commands that add, change, delete and
// show them. The rules live in CaseTaskRules.
class CaseTaskPage : public CaseListTabPage
{
    Q_OBJECT

public:
    // The buttons of the page's row.
    static constexpr qint32 kButtonCount = 4;
    explicit CaseTaskPage(QWidget *parent = nullptr);
    ~CaseTaskPage() override;

    // The columns and the add menu with the built-in appointment types.
    void InitializeTab(frmCHLCaseItem *cWindow) override;
    void LoadTab(const QString &sData) override;
    void UpdateTabButtons(bool bEnabled) override;

    void UpdateTaskButtons();

private:
    void UpdateIcons();
    void cmdAddTask_ItemClicked(const QString &sKey);
    void cmdEditTask_Click();
    void cmdDelTask_Click();
    void cmdViewTask_Click();

    PucDataList *pdlTask;
    QPushButton *cmdAddTaskPush;
    PucMenuButton *cmdAddTask;
    QPushButton *cmdEditTask;
    QPushButton *cmdDelTask;
    QPushButton *cmdViewTask;
};
