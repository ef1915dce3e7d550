// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseTaskPage.h"

#include "CaseTaskRules.h"
#include "frmCHLCaseItem.h"

#include "HostThisUtils.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucMenuButton.h"

#include <QtWidgets/QPushButton>

using Action = CaseTaskRules::Action;

// Shows a case's tasks and turns button clicks into commands. InitializeTab prepares the columns
// and the add menu, LoadTab fills the rows, and each selection change reads the focused row and
// lets CaseTaskRules decide which buttons are on. A click passes the window and button checks and,
// for changes, the case's change right before its command goes to Run. The page holds widgets
// only; which command suits a row is settled in CaseTaskRules.
CaseTaskPage::CaseTaskPage(QWidget *parent)
    : CaseListTabPage(3, new PucDataList, parent)
{
    pdlTask = static_cast<PucDataList *>(m_list);
    pdlTask->setObjectName(QStringLiteral("pdlTask"));
    cmdAddTaskPush = Button("cmdAddTaskPush", QStringLiteral("新建任务"));
    cmdEditTask = Button("cmdEditTask", QStringLiteral("修改任务"));
    cmdDelTask = Button("cmdDelTask", QStringLiteral("删除任务"));
    cmdViewTask = Button("cmdViewTask", QStringLiteral("详细信息"));
    SetPageContent(pdlTask, {cmdAddTaskPush, cmdEditTask, cmdDelTask, cmdViewTask});
    cmdAddTask = HiddenMenu("cmdAddTask", cmdAddTaskPush);

    connect(pdlTask, &PucDataList::SelectionChanged, this, [this] { UpdateTaskButtons(); });
    connect(pdlTask, &PucDataList::DataItemChanged, this, [this] { UpdateIcons(); });
    // A double click is the edit button, with all its checks; nothing while it is disabled.
    connect(pdlTask, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        if (!sKey.isEmpty())
            cmdEditTask->click();
    });
    connect(cmdAddTask, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { cmdAddTask_ItemClicked(sKey); });
    connect(cmdEditTask, &QPushButton::clicked, this, [this] { cmdEditTask_Click(); });
    connect(cmdDelTask, &QPushButton::clicked, this, [this] { cmdDelTask_Click(); });
    connect(cmdViewTask, &QPushButton::clicked, this, [this] { cmdViewTask_Click(); });
}

CaseTaskPage::~CaseTaskPage() = default;

void CaseTaskPage::InitializeTab(frmCHLCaseItem *cWindow)
{
    CaseListTabPage::InitializeTab(cWindow);
    if (!pdlTask->InitializeList(CaseTaskRules::ColumnDefinition(), QStringLiteral("_guid_"), QStringLiteral("detail")))
        pdlTask->RaiseLastError();
    QString types;
    PdsLookupDataMgr *lookup = cWindow ? cWindow->LookupDataMgr() : nullptr;
    // Without the list the menu offers the task and the general appointment alone.
    if (!lookup || !lookup->GetLookupDataXml(QStringLiteral("s_s_app_type"), types, QStringLiteral("_type_"), true, true))
        types.clear();
    // Cleared first, so that initializing the tab a second time does not double the entries.
    cmdAddTask->ClearItems();
    // The extra value comes back in cmdAddTask_ItemClicked as ExtraValue(1); for a type entry it
    // is the type's code.
    for (const CaseTaskRules::AddEntry &entry : CaseTaskRules::AddMenu(types))
        cmdAddTask->AddItem(entry.key, entry.caption, true, true, entry.extra);
    UpdateTaskButtons();
}

void CaseTaskPage::LoadTab(const QString &sData)
{
    LoadList(sData, CaseTaskRules::kNotShared);
}

// The flag is ignored: the states follow from read-only mode, the view right and the focused row,
// which are read afresh.
void CaseTaskPage::UpdateTabButtons(bool)
{
    UpdateTaskButtons();
}

void CaseTaskPage::UpdateIcons()
{
    // A row with status 2 gets picture 262144 + 2 = 262146. Source and target columns must both
    // exist in the rules' column table.
    pdlTask->UpdateDataListIcon(QStringLiteral("status_icon"), QStringLiteral("status"), CaseTaskRules::kStatusIconBase);
    pdlTask->UpdateDataListIcon(QStringLiteral("priority_icon"), QStringLiteral("priority"),
                                CaseTaskRules::kPriorityIconBase);
    pdlTask->UpdateDataListIcon(QStringLiteral("alert_icon"), QStringLiteral("alert_flag"), CaseTaskRules::kAlertIconBase);
}

void CaseTaskPage::UpdateTaskButtons()
{
    QString row;
    // Key and row come from the same call and so belong together. With an empty key only the add
    // buttons can be on.
    const QString key = Focused(&row);
    const CaseTaskRules::Buttons states = CaseTaskRules::ButtonStates(ReadOnly(), ViewRight(), key, row);
    cmdAddTask->setEnabled(states.add);
    cmdAddTaskPush->setEnabled(states.add);
    cmdEditTask->setEnabled(states.edit);
    cmdDelTask->setEnabled(states.del);
    cmdViewTask->setEnabled(states.view);
}

void CaseTaskPage::cmdAddTask_ItemClicked(const QString &sKey)
{
    // The signal brings just the key, so the entry is looked up again; an unknown or disabled one
    // ends here without a message.
    const PucMenuItem *entry = cmdAddTask->Item(sKey);
    if (!m_window || !entry || !entry->Enabled() || !Usable(cmdAddTaskPush))
        return;
    if (!m_window->CheckCaseAction(CaseTaskRules::kChangeRight, true))
        return;
    Run(CaseTaskRules::AddCommand(entry->Key(), entry->ExtraValue(1), m_window->CaseGUID()));
}

void CaseTaskPage::cmdEditTask_Click()
{
    if (!m_window || !Usable(cmdEditTask) || !m_window->CheckCaseAction(CaseTaskRules::kChangeRight, true))
        return;
    QString row;
    const QString key = Focused(&row);
    // ButtonStates turns the button off when no row is focused, so this answers a click that
    // arrives while the button is still on.
    if (key.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(CaseTaskRules::kSelectToEdit);
        return;
    }
    Run(CaseTaskRules::ActionCommand(Action::Edit, m_window->CaseGUID(), key, row));
}

void CaseTaskPage::cmdDelTask_Click()
{
    if (!m_window || !Usable(cmdDelTask) || !m_window->CheckCaseAction(CaseTaskRules::kChangeRight, true))
        return;
    QString row;
    const QString key = Focused(&row);
    if (key.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(CaseTaskRules::kSelectToDelete);
        return;
    }
    // Only a row that can be deleted is asked about.
    const auto command = CaseTaskRules::ActionCommand(Action::Delete, m_window->CaseGUID(), key, row);
    // A row of data type 3 has no command, so the test stops before the question is put; answering
    // No leaves before Run.
    if (!command || !::ThisUtils::ShowYesNoMsg(CaseTaskRules::DeleteQuestion(), CaseTaskRules::kDeleteTitle, true))
        return;
    Run(command);
}

void CaseTaskPage::cmdViewTask_Click()
{
    // Viewing asks for no change right and so also works in a read-only case.
    if (!m_window || !Usable(cmdViewTask))
        return;
    QString row;
    const QString key = Focused(&row);
    if (key.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(CaseTaskRules::kSelectToView);
        return;
    }
    Run(CaseTaskRules::ActionCommand(Action::View, m_window->CaseGUID(), key, row));
}
