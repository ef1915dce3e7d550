// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMTaskHelper.h"

#include "PMTaskRecord.h"
#include "PMThisUtils.h"

#include "PelkDomainEnums.h"
#include "PelkInterfaceEnums.h"

#include "PelkError.h"
#include "PelkGuard.h"

namespace EngineUtils = pce4::ThisUtils;

namespace {

// Adds, edits, shows and deletes tasks by giving the shared entry helper the names, messages and
// ids that belong to tasks. Add, edit and view meet in prvShowItem, which runs the dialog with
// this object as its events; a save in the dialog then comes back through DataToAddAction or
// DataToUpdateAction. An update relies on m_readGUID and m_readVersion, the task last read for a
// change and its version, so a read has to come before the write. Listeners are notified after the
// write has succeeded.
clsPMEntryHelper::Kind taskKind()
{
    clsPMEntryHelper::Kind kind;
    kind.className = QStringLiteral("clsPMTaskHelper");
    kind.callName = QStringLiteral("task");
    kind.getFunction = QStringLiteral("pm.gettaskitem");
    kind.deleteFunction = QStringLiteral("pm.deletetaskitem");
    kind.notFound = QStringLiteral("指定的任务项目没有找到。");
    kind.changed = QStringLiteral("该任务已被其他用户修改，请重新打开后再保存。");
    kind.missingKey = QStringLiteral("该任务缺少标识，无法保存；请关闭窗口后重新打开该任务。");
    kind.alertType = PPAT_ALERT_TYPE_TASK;
    kind.dataChangeId = PELK_DATACHANGE_ID_PMTASK;
    return kind;
}

} // namespace

clsPMTaskHelper::clsPMTaskHelper()
    : clsPMEntryHelper(taskKind())
{
}

clsPMTaskHelper::~clsPMTaskHelper() = default;

// The fields of a row that a write takes: the record's only, since the write refuses columns it
// does not store (a list's own, such as "editable" or "read_flag", come along with the desktop's
// rows).
QString clsPMTaskHelper::WrittenFields(const QString &sDataXml, bool bUpdate, const QString &sKey,
                                       const QString &sCreator) const
{
    if (bUpdate)
        return RecordFields(sDataXml, PMTaskRecord::FieldNames(),
                            {QStringLiteral("_guid_"), QStringLiteral("create_emp_guid"), QStringLiteral("task_type")});
    // The row's own key and creator are left out and the arguments put in their place; task_type
    // still comes from the row, unlike in an update.
    return RecordFields(sDataXml, PMTaskRecord::FieldNames(), {QStringLiteral("_guid_"), QStringLiteral("create_emp_guid")},
                        {{QStringLiteral("_guid_"), sKey}, {QStringLiteral("create_emp_guid"), sCreator}});
}

bool clsPMTaskHelper::AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                              QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    return prvShowItem(0, sOptionXml, sInitDataXml, sResultXml, ParentForm);
}

bool clsPMTaskHelper::EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml,
                               QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString stored;
    // Another's task is refused before any dialog opens.
    qint32 version = 0;
    if (!ReadItem(sGUID, stored, true, &version))
        return false;
    // Kept for the saves the dialog makes while it is open. If version 7 was read here and another
    // user has since made it 8, the save still names 7 and does not overwrite that change.
    m_readGUID = sGUID;
    m_readVersion = version;
    return prvShowItem(1, sOptionXml, stored, sResultXml, ParentForm);
}

bool clsPMTaskHelper::ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString stored;
    if (!ReadItem(sGUID, stored))
        return false;
    // Takes the dialog's row so that the caller's sResultXml stays empty.
    QString unused;
    return prvShowItem(2, {}, stored, unused, ParentForm);
}

bool clsPMTaskHelper::prvShowItem(qint32 nMode, const QString &sOptionXml, const QString &sDataXml,
                                  QString &sResultXml, QWidget *ParentForm)
{
    // Held from the start: the case look-up that SetData starts is answered too.
    return RunDialog(
        wndDataItem, nMode, sResultXml, ParentForm, [&] { return PMTaskWindowFactory::NewWindow(ParentForm); },
        [&](IPMTaskWindow &window) {
            window.SetEvents(this);
            window.SetHostObj(m_host);
            // A view has no caller options to pass on.
            if (nMode != 2)
                window.SetOption(sOptionXml);
            window.Load();
            // The mode comes before the data because filling the form depends on it: FillControls
            // treats the owner of a new task differently from that of a stored one.
            window.SetMode(nMode);
            window.SetData(sDataXml);
        });
}

bool clsPMTaskHelper::DeleteItem(const QString &sGUID, QString *sResultXml)
{
    m_err.Clear();
    if (sResultXml)
        sResultXml->clear();
    QString stored;
    // The delete is tried only after the task was read with the same ownership flag that EditItem
    // uses.
    if (!ReadItem(sGUID, stored, true) || !DeleteStoredItem(sGUID))
        return false;
    if (sResultXml)
        *sResultXml = DeletedRow(sGUID);
    NotifyDataChange(PELK_DCT_DATADELETED, sGUID, QString());
    return true;
}

bool clsPMTaskHelper::UpdateItemData(const QString &sGUID, QString &sDataItemXml)
{
    QString stored;
    qint32 version = 0;
    // Read anew at each call, so the version compared is the one stored just before this write,
    // not one left from an earlier dialog.
    if (!ReadItem(sGUID, stored, true, &version))
        return false;
    m_readGUID = sGUID;
    m_readVersion = version;
    if (!prvUpdateTaskItem(sGUID, sDataItemXml))
        return false;
    // The full row for the listeners; the caller's row when it cannot be read back, whose error
    // then stays recorded.
    if (ReadItem(sGUID, stored))
        sDataItemXml = stored;
    NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataItemXml);
    return true;
}

void clsPMTaskHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    // The listeners get the dialog's row as it is; it is not read back as in UpdateItemData.
    if (prvAddTaskItem(sGUID, sDataXml))
        NotifyDataChange(PELK_DCT_DATAADDED, sGUID, sDataXml);
    else
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("添加任务出错。"));
}

void clsPMTaskHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (prvUpdateTaskItem(sGUID, sDataXml))
        NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
    else
        sErrMsg = EngineUtils::FailureText(m_err, QStringLiteral("更新任务数据出错。"));
}

bool clsPMTaskHelper::prvAddTaskItem(const QString &sGUID, const QString &sDataXml)
{
    m_err.Clear();
    // The guard turns a thrown error into false with the error kept in m_err, from which the
    // caller makes its message.
    return pelk::guard(m_err, [&] { WriteWithAlert(QStringLiteral("pm.addtaskitem"), sGUID, sDataXml, false); });
}

bool clsPMTaskHelper::prvUpdateTaskItem(const QString &sGUID, const QString &sDataXml)
{
    // After EditItem or UpdateItemData the GUIDs match and the version read then is used. For any
    // other task the stored version is fetched first, since a version belongs to one task only.
    if (!EngineUtils::SameGuidText(m_readGUID, sGUID)) {
        QString stored;
        qint32 version = 0;
        if (!ReadItem(sGUID, stored, true, &version))
            return false;
        m_readGUID = sGUID;
        m_readVersion = version;
    }
    m_err.Clear();
    const bool written = pelk::guard(m_err, [&] {
        WriteWithAlert(QStringLiteral("pm.updatetaskitem"), sGUID, sDataXml, true, m_readVersion);
    });
    // The trigger raised the version by one: a further save from the same read compares with it.
    if (written)
        ++m_readVersion;
    // After a failed write the version stays as it was: read as 7, it is still 7 for a retry, but
    // 8 after a success.
    return written;
}
