// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPaneMyTask.h"

#include "PMPaneRules.h"
#include "PMThisUtils.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "mduPelk.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QDate>
#include <QtCore/QHash>

namespace EngineUtils = pce4::ThisUtils;

// Shows merged task rows in one child list and passes the user's choices to the host as commands.
// LoadData merges a delivery into m_rows, loads the list from it and, if asked, raises pop-ups.
// Menu choices, in-place edits and pop-up clicks get their command name from PMPaneRules or the
// slot itself and leave through prvRunCmd. prvRunCmd, prvItemCommand and prvPopupNewItems report
// failure by throwing, so their callers wrap them in pelk::guard. SetHostObj has to run before
// anything that sends a command.
frmPaneMyTask::frmPaneMyTask()
{
    setObjectName(QStringLiteral("frmPaneMyTask"));
    setWindowTitle(QStringLiteral("我的任务"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    ptlData = new PucTaskList(this);
    ptlData->setObjectName(QStringLiteral("ptlData"));
    ptlData->SetUseOddRowColor(false);
    ptlData->SetBorderStyle(2);
    ptlData->SetMultipleSelection(false);
    ptlData->SetEnableRowContextMenu(true);
    ptlData->SetViewMode(PTL_VIEW_GROUPBYCASE);
    resize(219, 412);
    connect(ptlData, &PucTaskList::RowContextMenuClicked, this, &frmPaneMyTask::ptlData_RowContextMenuClicked);
    // The slot answers through the sErrMsg reference, which the list can read only if the slot has
    // finished when the emit returns; a queued call would come too late.
    connect(ptlData, &PucTaskList::TaskDataChanged, this, &frmPaneMyTask::ptlData_TaskDataChanged,
            Qt::DirectConnection);
}

frmPaneMyTask::~frmPaneMyTask()
{
    // Undoes the registration made in SetHostObj, so that no pointer to a destroyed pane stays
    // registered.
    m_link.UnRegisterSkinClient(this);
}

void frmPaneMyTask::SetHostObj(IPelkHost *cHostObj)
{
    m_link.Attach(cHostObj);
    if (PdsLookupDataMgr *lookup = m_link.LookupDataMgr())
        ptlData->SetLookupDataMgr(lookup);
    m_link.RegisterSkinClient(this);
}

void frmPaneMyTask::SetSkin(IPelkSkin *cINewSkin)
{
    if (cINewSkin)
        ptlData->ApplySkin(cINewSkin);
}

bool frmPaneMyTask::LoadData(const QString &sDataXml, bool bPopup)
{
    m_err.Clear();
    QString err;
    // Merging comes before the list is touched: text that is no XML returns here with the list and
    // the held rows as they were.
    if (!m_rows.Merge(sDataXml, err)) {
        m_err.SetError2(pelk::ErrorNumber::Internal, err);
        return false;
    }
    return pelk::guard(m_err, [&] {
        QString focused;
        ptlData->GetFocusedDataItemKey(focused);
        if (!ptlData->LoadRows(m_rows.Rows(), focused))
            throw pelk::Error(pelk::ErrorNumber::Internal, ptlData->GetLastError());
        // Comes after the list has loaded: if LoadRows fails, the throw skips it and this call
        // marks no row as popped up.
        if (bPopup)
            prvPopupNewItems();
    });
}

QString frmPaneMyTask::GetDataViewStatus()
{
    return m_rows.Xml();
}

bool frmPaneMyTask::SetDataViewStatus(const QString &sStatusXml)
{
    // Replaces the held rows only; the list shows them once LoadData runs. Their marks keep items
    // from popping up twice, so they must be in place before that delivery is merged.
    m_rows.SetXml(sStatusXml);
    return true;
}

void frmPaneMyTask::prvPopupNewItems()
{
    const QString emp = m_link.host ? m_link.host->GetCurrentEmpGUID() : QString();
    QList<PMPaneRules::Popup> popups;
    QString err;
    // A first delivery may bring many items of one creator: each name is looked up once.
    QHash<QString, QString> names;
    // The first callback picks the rows to announce, the second builds their pop-ups. Marking is
    // done before anything is sent, and also when there is no host.
    const bool ok = m_rows.MarkPopups(
        [&](const PcuGeneralItems &row) { return PMPaneRules::CreatedByOther(row, emp); },
        [&](const PcuGeneralItems &row) {
            const QString creator = row.GetItemValueByName(QStringLiteral("create_emp_guid"));
            auto name = names.constFind(creator);
            // Tests for the key, not for an empty name, so a creator without a name is also looked
            // up just once.
            if (name == names.constEnd())
                name = names.insert(creator, prvGetEmpName(creator));
            return PMPaneRules::TaskPopup(row, *name);
        },
        popups, err);
    if (!ok)
        throw pelk::Error(pelk::ErrorNumber::Internal, err);
    if (!m_link.host)
        return;
    // A pop-up the host refuses is not asked for again: its row keeps its mark.
    for (const PMPaneRules::Popup &popup : popups) {
        PcuGeneralItems options;
        options.Add(QStringLiteral("type"), QString::number(popup.type));
        options.Add(QStringLiteral("request"), popup.request);
        m_link.host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("pm.popupalert"), &options));
    }
}

QString frmPaneMyTask::prvGetEmpName(const QString &sEmpGUID) const
{
    PdsLookupDataMgr *lookup = m_link.LookupDataMgr();
    if (!lookup)
        return {};
    const PcuGeneralItemsPtr row = lookup->QueryLookupDataRowData(QStringLiteral("nl.emplist"), QStringLiteral("emp_guid"), sEmpGUID);
    return row ? row->GetItemValueByName(QStringLiteral("emp_name")) : QString();
}

void frmPaneMyTask::prvRunCmd(const QString &sName, const QList<std::pair<QString, QString>> &cOptions,
                              QVariant *cResult)
{
    // Throws like a refused command does, so callers run this inside pelk::guard; the exception
    // must not escape into the signal code that called the slot.
    if (!m_link.host)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    PcuGeneralItems options;
    for (const auto &[name, value] : cOptions)
        options.Add(name, value);
    if (!m_link.host->RunCmd(mduPelk::GenerateCmdXml(sName, &options), cResult))
        throw pelk::Error(pelk::ErrorNumber::Internal, m_link.host->GetLastError());
}

void frmPaneMyTask::prvItemCommand(qint32 eAction, const QString &sGUID, qint32 eType)
{
    QString err;
    // For instance, Delete on an appointment gives pm.delapp and Edit on a task pm.edittask; a
    // type that is neither gives an empty name and the reason in err.
    const QString cmd = PMPaneRules::ItemCommand(static_cast<PMPaneRules::ItemAction>(eAction), eType, err);
    if (cmd.isEmpty())
        throw pelk::Error(pelk::ErrorNumber::Internal, err);
    prvRunCmd(cmd, {{QStringLiteral("guid"), sGUID}});
}

void frmPaneMyTask::ptlData_RowContextMenuClicked(PTL_CONTEXT_MENU_ID_ENUM eMenuID, const QString &sDataGUID,
                                                  PTL_TASK_DATATYPE_ENUM eTaskType, const QString &sDataItemXml)
{
    using PMPaneRules::ItemAction;
    // A local object, since menu failures go to a message box and leave LastError as it was.
    PcuErrObject err;
    const bool ok = pelk::guard(err, [&] {
        PcuGeneralItems row;
        switch (eMenuID) {
        case PTL_MENU_NEWTASK: {
            QVariant result;
            prvRunCmd(QStringLiteral("pm.newtask"),
                      {{QStringLiteral("task_from_time"), pelk::conv::dateText(QDate::currentDate())},
                       {QStringLiteral("task_to_time"), pelk::conv::dateTimeText(pelk::conv::zeroDateTime())}},
                      &result);
            // A non-empty answer is the new task's row as XML; an empty one leaves the selection
            // alone.
            if (!result.toString().isEmpty()) {
                row.Parse(result.toString());
                ptlData->SelectDataItem(row.GetItemValueByName(QStringLiteral("_guid_")));
            }
            break;
        }
        case PTL_MENU_EDITTASK:
            prvItemCommand(static_cast<qint32>(ItemAction::Edit), sDataGUID, eTaskType);
            break;
        case PTL_MENU_VIEWTASK:
            prvItemCommand(static_cast<qint32>(ItemAction::View), sDataGUID, eTaskType);
            break;
        case PTL_MENU_DELETETASK:
            // The question comes first, so a wrong item type is refused only after a Yes; a No
            // sends nothing.
            if (EngineUtils::ShowYesNoMsg(QStringLiteral("确定要删除该项任务吗？") + QString(10, u' '), QString(), true))
                prvItemCommand(static_cast<qint32>(ItemAction::Delete), sDataGUID, eTaskType);
            break;
        case PTL_MENU_OPENCASE:
            // sDataGUID names the task or appointment; the key of its case has to be read from the
            // row.
            row.Parse(sDataItemXml);
            prvRunCmd(QStringLiteral("case.openbyguid"), {{QStringLiteral("guid"), row.GetItemValueByName(QStringLiteral("case_guid"))}});
            break;
        case PTL_MENU_VIEWCONTACT:
            row.Parse(sDataItemXml);
            prvRunCmd(QStringLiteral("con.view"), {{QStringLiteral("guid"), row.GetItemValueByName(QStringLiteral("customer_guid"))}});
            break;
        default:
            break;
        }
    });
    if (!ok)
        EngineUtils::ShowErrorMsg(err.Description());
}

void frmPaneMyTask::ptlData_TaskDataChanged(const QString &sTaskGUID, PTL_TASK_DATATYPE_ENUM eTaskType,
                                            const QString &sItemXml, QString &sErrMsg)
{
    sErrMsg.clear();
    PcuErrObject err;
    const bool ok = pelk::guard(err, [&] {
        QString cmd;
        QString data;
        QString reason;
        // Turns the edited row into a command and its data: a task's changed subject becomes
        // pm.updatetaskdata with task_subject.
        if (!PMPaneRules::InPlaceChange(eTaskType, sItemXml, cmd, data, reason))
            throw pelk::Error(pelk::ErrorNumber::Internal, reason);
        prvRunCmd(cmd, {{QStringLiteral("guid"), sTaskGUID}, {QStringLiteral("data"), data}});
    });
    if (!ok) {
        sErrMsg = err.Description();
        return;
    }
    // Reached only when the host has taken the change; on failure the list gets the text in
    // sErrMsg instead.
    Q_EMIT DataChanged(sTaskGUID, eTaskType, sItemXml);
}

bool frmPaneMyTask::PopupItemClickCallback(qint32 nPopupType, qint32, const QString &sGUID, const QString &)
{
    m_err.Clear();
    qint32 type = 0;
    if (nPopupType == PMPaneRules::kPopupFromTask)
        type = PMPaneRules::kTypeTask;
    else if (nPopupType == PMPaneRules::kPopupFromApp)
        type = PMPaneRules::kTypeApp;
    else
        return false;
    // From here the click counts as handled: a failed command is shown to the user and the result
    // is still true, while false means the pop-up type is not this pane's.
    PcuErrObject err;
    if (!pelk::guard(err, [&] { prvItemCommand(static_cast<qint32>(PMPaneRules::ItemAction::Edit), sGUID, type); }))
        EngineUtils::ShowErrorMsg(err.Description());
    return true;
}

void frmPaneMyTask::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    ptlData->setGeometry(0, 0, qMax(50, width()), qMax(40, height()));
}
