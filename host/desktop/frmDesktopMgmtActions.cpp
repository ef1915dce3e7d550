// SPDX-License-Identifier: GPL-3.0-or-later
// What the user does on the desktop: every action becomes a command run through the host; the lists
// change only with the refresh that follows.
#include "frmDesktopMgmt.h"

#include "HostErrors.h"
#include "HostMduPelk.h"
#include "HostTaskListRules.h"
#include "HostThisUtils.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucTaskList.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QDate>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>

namespace {

// The columns of row XML ("row" of "col" items) as options of the same names, and nothing else: a
// command's attributes never come from a row.
void readRow(const QString &sRowXml, PcuGeneralItems &cColumns)
{
    PcuGeneralItems row;
    QString why;
    if (!row.Parse(sRowXml, false, {}, &why))
        throw phost::internalError(why);
    for (const PcuGeneralItemPtr &column : row)
        cColumns.Add(column->Name(), column->Value());
}

// readRow, its failure shown to the user instead of thrown; false then.
bool readRowOrShow(const QString &sRowXml, PcuGeneralItems &cColumns, PcuErrObject &cErr)
{
    try {
        readRow(sRowXml, cColumns);
        return true;
    } catch (...) {
        cErr.SetError();
        phost::ThisUtils::ShowErrorMsg(cErr.GetErrorMsg(), phost::mduPELK::GetProductName());
        return false;
    }
}

PcuGeneralItems &withGUID(PcuGeneralItems &cOptions, const QString &sGUID)
{
    cOptions.Add(QStringLiteral("guid"), sGUID);
    return cOptions;
}

} // namespace

void frmDesktopMgmt::prvConnectActions()
{
    for (PucDataList *cases : {pdListStartCase, pdListCaseHistory}) {
        connect(cases, &PucDataList::RowDblClick, this,
                [this, cases](const QString &sKey, const QString &, const QString &) {
                    QString caseGUID = sKey;
                    if (caseGUID.isEmpty())
                        cases->GetFocusedDataItemKey(caseGUID);
                    prvOpenCase(caseGUID);
                });
    }
    connect(pdlDataAlert, &PucDataList::RowDblClick, this,
            [this](const QString &, const QString &sRowXml, const QString &) { prvOpenAlert(sRowXml); });
    connect(pdlDataAlert, &PucDataList::DataItemChanged, this, [this] {
        pdlDataAlert->UpdateDataListIcon(QStringLiteral("alert_type_icon"), QStringLiteral("alert_type"), 0);
    });
    // The data list raises RowRClick only for a click on a row, with that row's key.
    connect(pdlDataAlert, &PucDataList::RowRClick, this,
            [this](const QString &sKey, const QString &, const QString &) { prvShowAlertMenu(sKey); });
    for (PucTaskList *tasks : {ptlTadayTask, ptlSpaceTask, ptlOverTask, ptlOverdueTask}) {
        connect(tasks, &PucTaskList::RowContextMenuClicked, this, &frmDesktopMgmt::prvHandleTaskMenu);
        connect(tasks, &PucTaskList::TaskDataChanged, this, &frmDesktopMgmt::prvUpdateTaskData);
    }
}

bool frmDesktopMgmt::prvRunCmd(const QString &sCmdName, const PcuGeneralItems *cOptions, QString *sResultXml,
                               bool bShowError)
{
    IPelkHost *host = m_cHostObj;
    if (!host)
        return false;
    QVariant result;
    const bool done = host->RunCmd(phost::mduPELK::GenerateCmdXml(sCmdName, cOptions), &result, this);
    if (sResultXml)
        *sResultXml = result.toString();
    if (!done && bShowError)
        phost::ThisUtils::ShowErrorMsg(host->GetLastError(), phost::mduPELK::GetProductName());
    return done;
}

void frmDesktopMgmt::prvOpenCase(const QString &sCaseGUID)
{
    if (sCaseGUID.isEmpty())
        return;
    PcuGeneralItems options;
    prvRunCmd(QStringLiteral("case.openbyguid"), &withGUID(options, sCaseGUID));
}

void frmDesktopMgmt::prvOpenAlert(const QString &sAlertRowXml)
{
    PcuGeneralItems options;
    if (readRowOrShow(sAlertRowXml, options, m_cErr))
        prvRunCmd(QStringLiteral("pm.getpmalertitem"), &options);
}

void frmDesktopMgmt::prvDeleteAlert(const QString &sAlertGUID)
{
    PcuGeneralItems options;
    withGUID(options, sAlertGUID);
    options.Add(QStringLiteral("alert_status"), QStringLiteral("2"), QStringLiteral("data"));
    prvRunCmd(QStringLiteral("pm.updatealertdata"), &options);
}

void frmDesktopMgmt::prvShowAlertMenu(const QString &sAlertGUID)
{
    // The menu acts on the row that was clicked, which need not be the focused one; the row is read
    // before the menu opens, since a refresh may reload the list while it is open.
    QString rowXml;
    if (sAlertGUID.isEmpty() || !pdlDataAlert->GetDataItem(sAlertGUID, rowXml))
        return;
    pdlDataAlert->SelectDataItem(sAlertGUID);
    QAction *chosen = mAlert->exec(QCursor::pos());
    if (chosen == mAopen) {
        prvOpenAlert(rowXml);
    } else if (chosen == mADelete) {
        const QString question = QStringLiteral("确定删除该提醒吗？") + QString(20, u' ') + QStringLiteral("\r\n");
        if (phost::ThisUtils::ShowYesNoMsg(question, QStringLiteral("警告"), true))
            prvDeleteAlert(sAlertGUID);
    }
}

void frmDesktopMgmt::prvHandleTaskMenu(PTL_CONTEXT_MENU_ID_ENUM eMenuID, const QString &sDataGUID,
                                       PTL_TASK_DATATYPE_ENUM eTaskType, const QString &sDataItemXml)
{
    namespace rules = phost::TaskListRules;
    const bool appointment = eTaskType == PTL_TYPE_APP;
    const auto byGUID = [&](rules::RowAction eAction) {
        PcuGeneralItems options;
        prvRunCmd(rules::RowCommand(eAction, appointment), &withGUID(options, sDataGUID));
    };
    // The case and the client of a task come from its row; a row without them sends an empty GUID and
    // the library answering says what is missing.
    const auto byColumn = [&](const char16_t *command, const char16_t *column) {
        PcuGeneralItems columns;
        if (!readRowOrShow(sDataItemXml, columns, m_cErr))
            return;
        PcuGeneralItems options;
        prvRunCmd(QString::fromUtf16(command),
                  &withGUID(options, columns.GetItemValueByName(QString::fromUtf16(column))));
    };
    switch (eMenuID) {
    case PTL_MENU_NEWTASK:
        prvNewTask();
        break;
    case PTL_MENU_EDITTASK:
        byGUID(rules::RowAction::Edit);
        break;
    case PTL_MENU_DELETETASK:
        if (phost::ThisUtils::ShowYesNoMsg(rules::DeleteTaskQuestion(), {}, true))
            byGUID(rules::RowAction::Delete);
        break;
    case PTL_MENU_VIEWTASK:
        byGUID(rules::RowAction::View);
        break;
    case PTL_MENU_OPENCASE:
        byColumn(u"case.openbyguid", u"case_guid");
        break;
    case PTL_MENU_VIEWCONTACT:
        byColumn(u"con.view", u"customer_guid");
        break;
    default:
        // The view modes are the list's own.
        break;
    }
}

void frmDesktopMgmt::prvNewTask()
{
    // Today, without an end.
    PcuGeneralItems options;
    for (const auto &[name, value] : phost::TaskListRules::NewTaskOptions(QDate::currentDate()))
        options.Add(name, value);
    QString saved;
    if (!prvRunCmd(QStringLiteral("pm.newtask"), &options, &saved) || saved.isEmpty())
        return;
    PcuGeneralItems row;
    if (!row.Parse(saved))
        return;
    // The saved task shows only once a refresh has loaded it; until then nothing is selected.
    ptlTadayTask->SelectDataItem(row.GetItemValueByName(QStringLiteral("_guid_")));
}

void frmDesktopMgmt::prvUpdateTaskData(const QString &sTaskGUID, PTL_TASK_DATATYPE_ENUM eTaskType,
                                       const QString &sItemXml, QString &sErrMsg)
{
    // Whatever text is left here the list shows as the reason it keeps the old value.
    sErrMsg.clear();
    try {
        QString command;
        const QString dataXml = phost::TaskListRules::InPlaceDataRow(eTaskType, sItemXml, command);
        PcuGeneralItems options;
        withGUID(options, sTaskGUID);
        options.Add(QStringLiteral("data"), dataXml);
        if (!prvRunCmd(command, &options, nullptr, false))
            throw phost::internalError(m_cHostObj->GetLastError());
    } catch (...) {
        m_cErr.SetError();
        sErrMsg = m_cErr.GetErrorMsg();
    }
}

void frmDesktopMgmt::prvChangePassword()
{
    prvRunCmd(QStringLiteral("ui.changepsw"), nullptr);
}
