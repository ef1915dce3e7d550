// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtItemHelper.h"

#include "LibraryThisUtils.h"
#include "frmMgmtItemBase.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"
#include "PdsLookupDataMgr.h"


#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QScopeGuard>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Carries out the operations of a master-data item helper and answers the events of the dialog it
// opens. An edit or view reads the row first and then shows the dialog modally; while that runs,
// the dialog calls back into the action methods to check values, load lists and save. The function
// names, checks and texts come from the Config the entity passes in, so one code path serves them
// all. A successful write or delete refreshes the lookup lists and then notifies the listener.
// Errors are thrown by the DB methods and caught by pelk::guard into m_err, which the callers turn
// into false or a message.
const QString kGuid = QStringLiteral("guid");
const QString kNotFound = QStringLiteral("指定的项目没有找到。");

} // namespace

// The base is built before m_cfg, so it reads className and dataChangeId while cConfig is still
// whole; only then is it moved from.
clsMgmtItemHelper::clsMgmtItemHelper(Config cConfig)
    : clsLibDataHelper({cConfig.className, cConfig.dataChangeId, QString(), UsedCheck{}})
    , m_cfg(std::move(cConfig))
{
    // For the family "dept" with no function of its own this gives "dept.updateitem". It must be
    // settled here, because the short UseRowVersion builds its name from it.
    if (m_cfg.updateFunction.isEmpty())
        m_cfg.updateFunction = m_cfg.family + QStringLiteral(".updateitem");
}

clsMgmtItemHelper::~clsMgmtItemHelper() = default;

// A non-empty sVersionFunction is what switches DBUpdateDataItem to the versioned path.
void clsMgmtItemHelper::UseRowVersion(const QString &sVersionFunction, const QString &sUpdateFunction,
                                      const QString &sChangedText)
{
    m_versionFunction = sVersionFunction;
    m_versionedUpdate = sUpdateFunction;
    m_changedText = sChangedText;
}

// For the family "dept" with the default update function the names are "dept.getrowversion" and
// "dept.updateitemversion".
void clsMgmtItemHelper::UseRowVersion(const QString &sChangedText)
{
    UseRowVersion(m_cfg.family + QStringLiteral(".getrowversion"), m_cfg.updateFunction + QStringLiteral("version"),
                  sChangedText);
}

// The default compares the exact text, so "1" and "1.0" count as a change. An entity whose dialog
// respells stored values overrides this for those columns.
bool clsMgmtItemHelper::SameValue(const QString &, const QString &a, const QString &b) const
{
    return a == b;
}

// Runs after a versioned save, so that a later save of the item is compared with what is stored
// now and not with the row from before. The exception is swallowed because the write has already
// succeeded, and the old row is dropped because it no longer matches.
void clsMgmtItemHelper::KeepStoredRow(const QString &sGuid)
{
    try {
        KeepReadRow(sGuid, DBGetDataItem(sGuid));
    } catch (...) {
        KeepReadRow({}, {});
    }
}

// The version is read before the row on purpose. If another user saves in between, say from
// version 4 to 5, the row is new but the version is still 4, so the update is refused. In the
// reverse order an old row would be paired with version 5 and the other user's change could be
// overwritten.
QString clsMgmtItemHelper::ReadStored(const QString &sGuid, qint32 &nVersion)
{
    nVersion = RowVersion(m_versionFunction, sGuid, kNotFound);
    return DBGetDataItem(sGuid);
}

// This and the next three methods join the helper interface to the library base, which both
// declare them. The class qualifier is needed: without it each would call itself.
QString clsMgmtItemHelper::GetLastError() const
{
    return clsLibDataHelper::GetLastError();
}

void clsMgmtItemHelper::RaiseLastError() const
{
    clsLibDataHelper::RaiseLastError();
}

void clsMgmtItemHelper::SetHostObj(IPelkHost *cIHostObj)
{
    clsLibDataHelper::SetHostObj(cIHostObj);
}

void clsMgmtItemHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    clsLibDataHelper::SetDataChangeListener(cDCListener);
}

// Throws on failure, so callers wrap it in pelk::guard. The dialog is handed this object as its
// events, so saves happen inside exec, before it returns.
void clsMgmtItemHelper::ShowItemDialog(qint32 eMode, const QString &sDataXml, QString *sResultXml,
                                       QWidget *ParentForm)
{
    // The dialog lives only while this runs; leaving the scope unloads it, also on failure.
    std::unique_ptr<frmMgmtItemBase> dialog = CreateDialog(ParentForm);
    wndDataItem = dialog.get();
    // Declared after the dialog and therefore run before its destruction, so wndDataItem never
    // points to a destroyed dialog, not even when a call below throws.
    const auto release = qScopeGuard([this] { wndDataItem = nullptr; });
    dialog->SetEvents(this);
    dialog->SetHostObj(m_host);
    dialog->Load();
    dialog->SetMode(eMode);
    // A new item without presets gets no SetData call; edit and view always pass their row.
    if (eMode != PCU_DIOPMODE_NEW || !sDataXml.isEmpty())
        dialog->SetData(sDataXml);
    EngineUtils::PositionForm(dialog.get(), ParentForm);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
    QString row;
    // The row has to be taken before Unload. If the user did not confirm, it stays empty, which is
    // how the caller recognises a cancelled dialog.
    if (sResultXml && dialog->InputOK())
        dialog->GetData(row);
    dialog->Unload();
    if (sResultXml)
        *sResultXml = row;
}

bool clsMgmtItemHelper::AddItemUI(const QString &sInitDataXml, QWidget *ParentForm, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    return pelk::guard(m_err, [&] { ShowItemDialog(PCU_DIOPMODE_NEW, sInitDataXml, sResultXml, ParentForm); });
}

// The row is read before the dialog is created, so an item that is gone throws inside the guard
// and no window opens.
bool clsMgmtItemHelper::EditItemUI(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    return pelk::guard(m_err, [&] {
        const QString row = DBGetDataItem(sItemGUID);
        // The save compares against what the user saw: a field he left alone keeps another user's change.
        KeepReadRow(sItemGUID, row);
        ShowItemDialog(PCU_DIOPMODE_EDIT, row, sResultXml, ParentForm);
    });
}

bool clsMgmtItemHelper::ViewItemUI(const QString &sItemGUID, QWidget *ParentForm)
{
    return pelk::guard(m_err, [&] {
        const QString row = DBGetDataItem(sItemGUID);
        // No result is asked for, so the dialog's row is not read back, and no row is kept for
        // comparison since nothing is to be saved.
        ShowItemDialog(PCU_DIOPMODE_VIEW, row, nullptr, ParentForm);
    });
}

bool clsMgmtItemHelper::DeleteItem(const QString &sItemGUID, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    if (!pelk::guard(m_err, [&] { DBDeleteDataItem(sItemGUID); })) {
        // The database's refusal stands; an entity may name its reason in words.
        QString explained;
        // ExplainDeleteRefusal may run queries that fail, and its guard records into the same
        // m_err. The database's refusal is therefore set aside and put back, and is replaced only
        // when there is a text to show instead.
        const auto recorded = m_err;
        pelk::guard(m_err, [&] { explained = ExplainDeleteRefusal(sItemGUID); });
        m_err = recorded;
        if (!explained.isEmpty())
            m_err.SetError2(pelk::ErrorNumber::Internal, explained);
        return false;
    }
    if (sResultXml)
        *sResultXml = DeletedRow(sItemGUID);
    // The lists are refreshed before the listener is told, so a listener that reads them in
    // response finds the refresh already attempted. The save actions keep the same order.
    RefreshLookupList();
    NotifyDataChange(PELK_DCT_DATADELETED, sItemGUID, {});
    return true;
}

// Clears m_err first so that an earlier error does not mix with this one. The result is left
// untouched.
bool clsMgmtItemHelper::SelectItemUI(const QString &, QString &, QWidget *)
{
    m_err.Clear();
    m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("不支持选择 - ") + m_cfg.className);
    return false;
}

QString clsMgmtItemHelper::ExplainDeleteRefusal(const QString &)
{
    return {};
}

// When sErrMsg comes back filled, bUsed is false only because the check could not be made; it does
// not mean that the value is free. An unknown check name ends the same way, through the throw
// inside the guard.
void clsMgmtItemHelper::CheckUsedAction(const QString &sCheck, const QString &sValue, const QString &sExcludeGUID,
                                        bool &bUsed, QString &sErrMsg)
{
    sErrMsg.clear();
    bUsed = false;
    const UsedCheck *check = nullptr;
    for (const UsedCheck &c : m_cfg.checks) {
        if (c.check == sCheck)
            check = &c;
    }
    bool used = false;
    if (!pelk::guard(m_err, [&] {
            if (!check)
                throw InternalError(QStringLiteral("未知的检查 - ") + sCheck);
            used = IsUsed(*check, sValue, sExcludeGUID);
        })) {
        // check is null for an unknown name, so there is no configured text to pass on.
        sErrMsg = FailureText(check ? check->failText : QString());
        return;
    }
    bUsed = used;
}

// sListXml is filled only after the whole read has succeeded, so a failure leaves it empty with
// the reason in sErrMsg.
void clsMgmtItemHelper::LoadListAction(const QString &sList, const QString &sValue, QString &sListXml,
                                       QString &sErrMsg)
{
    sErrMsg.clear();
    sListXml.clear();
    const ItemList *list = nullptr;
    for (const ItemList &l : m_cfg.lists) {
        if (l.list == sList)
            list = &l;
    }
    QString xml;
    if (!pelk::guard(m_err, [&] {
            if (!list)
                throw InternalError(QStringLiteral("未知的列表 - ") + sList);
            PcuGeneralItems params;
            // sValue is sent under the configured parameter name, "guid" unless the entity says
            // otherwise. With an empty name it is ignored.
            if (!list->param.isEmpty())
                params.Add(list->param, sValue);
            xml = GetAll(list->function, params);
        })) {
        sErrMsg = FailureText(list ? list->failText : QString());
        return;
    }
    sListXml = xml;
}

// sGuid is not passed to the insert, which gets only the row; it serves the check after a refusal
// and the notification.
void clsMgmtItemHelper::DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!pelk::guard(m_err, [&] { DBAddDataItem(sDataXml); })) {
        // Only a refused write asks the checks again. An empty answer means that no check explains
        // the refusal, so the recorded error or the entity's fixed text is used.
        const QString used = UsedRefusal(sGuid, sDataXml);
        sErrMsg = used.isEmpty() ? FailureText(m_cfg.addFailText) : used;
        return;
    }
    RefreshLookupList();
    NotifyDataChange(PELK_DCT_DATAADDED, sGuid, sDataXml);
}

void clsMgmtItemHelper::DataToUpdateAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!pelk::guard(m_err, [&] { DBUpdateDataItem(sGuid, sDataXml); })) {
        const QString used = UsedRefusal(sGuid, sDataXml);
        sErrMsg = used.isEmpty() ? FailureText(m_cfg.updateFailText) : used;
        return;
    }
    RefreshLookupList();
    NotifyDataChange(PELK_DCT_DATAUPDATED, sGuid, sDataXml);
}

// The checks are tried in their configured order and the first hit wins: if both the name and the
// number are taken, the message of the one listed first is shown. A check without a rowColumn has
// no value in the row to test and is skipped. sGuid is excluded, so the item's own stored value is
// not counted as a duplicate.
QString clsMgmtItemHelper::UsedRefusal(const QString &sGuid, const QString &sDataXml)
{
    return AskAfterRefusal(sDataXml, [&](const PcuGeneralItems &cRow) {
        for (const UsedCheck &check : m_cfg.checks) {
            if (!check.rowColumn.isEmpty() && IsUsed(check, cRow.GetItemValueByName(check.rowColumn), sGuid))
                return check.usedText;
        }
        return QString();
    });
}

QString clsMgmtItemHelper::GetAll(const QString &sFunction, const PcuGeneralItems &cParams)
{
    IPdaeDataAccess &engine = Engine();
    QString data;
    if (!engine.SimpleGetDataItem(sFunction, &cParams, data, false))
        RaiseEngineError(engine);
    return data;
}

QString clsMgmtItemHelper::DBGetDataItem(const QString &sItemGUID)
{
    PcuGeneralItems params;
    params.Add(kGuid, sItemGUID);
    IPdaeDataAccess &engine = Engine();
    QString row;
    if (!engine.SimpleGetDataItem(m_cfg.family + QStringLiteral(".getitem"), &params, row, true))
        RaiseEngineError(engine);
    // The engine can succeed and still find nothing. Turning that into an error lets callers treat
    // any returned row as real.
    if (row.isEmpty())
        throw InternalError(kNotFound);
    return row;
}

void clsMgmtItemHelper::DBAddDataItem(const QString &sDataXml)
{
    IPdaeDataAccess &engine = Engine();
    PcuGeneralItems none;
    if (!engine.SimpleAddDataItem(m_cfg.family + QStringLiteral(".additem"), &none, sDataXml))
        RaiseEngineError(engine);
}

void clsMgmtItemHelper::DBUpdateDataItem(const QString &sGuid, const QString &sDataXml)
{
    if (Versioned()) {
        // Run gets the new row, the row kept when the dialog was opened, a reader for the row
        // stored now and a writer for the changed columns. If a field reads "A" in the kept row
        // and the user left it at "A" while another user stored "B", it is not among the changes,
        // and "B" survives.
        PdaeVersionedSave::Run(
            Engine(), sDataXml, ReadRow(sGuid), {QStringLiteral("_guid_")},
            [&](qint32 &version) { return ReadStored(sGuid, version); },
            [&](PdaeTransactionBuilder &trans, const PcuGeneralItems &changed, qint32 version) {
                QString changedXml;
                QString why;
                if (!changed.Save(changedXml, QStringLiteral("row"), QStringLiteral("col"), &why))
                    throw InternalError(why);
                trans.Begin(QStringLiteral("item"), m_versionedUpdate);
                trans.AddParam(kGuid, sGuid);
                // The version read together with the stored row goes along with the update, which
                // changes nothing once the item has moved on to another version.
                trans.AddParam(QStringLiteral("rowversion"), QString::number(version));
                trans.AddRow(changedXml);
                trans.End();
            },
            QStringLiteral("item"), m_changedText,
            [this](const QString &column, const QString &a, const QString &b) { return SameValue(column, a, b); });
        KeepStoredRow(sGuid);
        return;
    }
    PcuGeneralItems params;
    params.Add(kGuid, sGuid);
    IPdaeDataAccess &engine = Engine();
    if (!engine.SimpleUpdateDataItem(m_cfg.updateFunction, &params, sDataXml))
        RaiseEngineError(engine);
    // The write answers no count: an item deleted meanwhile would be "saved" into nothing.
    DBGetDataItem(sGuid);
}

// Refuses by throwing, which keeps the delete from running. No row in the answer means no
// objection.
void clsMgmtItemHelper::CheckCanBeDeleted(const QString &sItemGUID)
{
    PcuGeneralItems params;
    params.Add(kGuid, sItemGUID);
    IPdaeDataAccess &engine = Engine();
    QString row;
    if (!engine.SimpleGetDataItem(m_cfg.canDeleteFunction, &params, row, true))
        RaiseEngineError(engine);
    if (row.isEmpty())
        return;
    PcuGeneralItems answer;
    answer.Parse(row);
    // A missing or unreadable code lets the delete go ahead: the database's refusals are its own.
    if (EngineUtils::StrToLong(answer.GetItemValueByName(QStringLiteral("result_code")), 0) != 0)
        throw InternalError(answer.GetItemValueByName(QStringLiteral("result_str")));
}

void clsMgmtItemHelper::DBDeleteDataItem(const QString &sItemGUID)
{
    if (!m_cfg.canDeleteFunction.isEmpty())
        CheckCanBeDeleted(sItemGUID);
    PcuGeneralItems params;
    params.Add(kGuid, sItemGUID);
    IPdaeDataAccess &engine = Engine();
    if (!engine.SimpleDeleteDataItem(m_cfg.family + QStringLiteral(".deleteitem"), &params))
        RaiseEngineError(engine);
}

// Does nothing when the entity has no list, no host is set, or the host offers no lookup manager.
// None of these is an error, because the write is already done.
void clsMgmtItemHelper::RefreshLookupList()
{
    if (m_cfg.lookupList.isEmpty() || !m_host)
        return;
    QObject *object = nullptr;
    if (!m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        return;
    // Known to the manager or not (a list its readers have not asked for yet), it is fetched now. The
    // write stands whatever the refresh answers: the list's change time brings it in later.
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
    if (!lookup)
        return;
    // The forced fetch comes first and covers the entity's own list by name; the call after it
    // covers lists under other names.
    lookup->AddLookupData(m_cfg.lookupList, QString(), true);
    // Other lists are read from the same table ("d_emp" gives the lawyers and the other staff as
    // well): the change times fetch just those, and the next window that offers one shows the write,
    // not the list of the log-on.
    lookup->RefreshAllLookupData();
}
