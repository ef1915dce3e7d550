// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsRoleHelper.h"

#include "AccessThisUtils.h"
#include "frmRoleAccess.h"
#include "frmRoleItem.h"
#include "frmRoleMember.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"

#include "XmlUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

namespace EngineUtils = pce6::ThisUtils;

namespace {

// Opens the role dialogs and stores their results through the data engine. The public methods work
// inside pelk::guard, which turns a thrown error into a false result and keeps it in m_err. While
// a dialog runs modally it calls back into this same object, which stores at once and answers with
// an error text or an empty one. Opening and storing therefore share state: m_readGUID and
// m_readRowXml hold the row the user was shown, m_copySource the role being copied. Rights and
// members are compared with what the dialog read, and the differences go out in one transaction.
const QString kGuid = QStringLiteral("guid");
const QString kBlock = QStringLiteral("D");
const QString kAddFailed = QStringLiteral("添加角色出错。");
const QString kUpdateFailed = QStringLiteral("更新角色资料出错。");
const QString kAccessFailed = QStringLiteral("设置角色权限出错。");
const QString kMemberFailed = QStringLiteral("设置角色成员出错。");
// In the words the fee, contact and case saves use.
const QString kChanged = QStringLiteral("该角色已被其他用户修改，请重新读取后再保存。");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// The engine tells its failures as text; they travel on as the class's own error.
[[noreturn]] void raiseEngineError(const IPdaeDataAccess &engine)
{
    // An empty answer means the failure is not about stale data, and the engine's own text is
    // used; otherwise the stale-data message replaces it.
    const QString stale = ThisUtils::StaleDataMessage(engine.GetLastError());
    throw internalError(stale.isEmpty() ? engine.GetLastError() : stale);
}

// The rows of the first data block of sDataXml (its header row left out).
std::vector<PcuGeneralItemsPtr> dataRows(const QString &sDataXml)
{
    PcuDataset rows;
    // The text is filed under the name "D" and read back under that name below.
    if (!rows.AddData(kBlock, sDataXml))
        rows.RaiseLastError();
    const qint32 count = rows.GetDataRowCount(kBlock);
    // A negative count is a failure, not an empty set. Taken as empty, it would make the
    // comparison of old and new rights or members see rows as removed or added that were not.
    if (count < 0)
        rows.RaiseLastError();
    std::vector<PcuGeneralItemsPtr> result;
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rows.GetDataRowColItems(kBlock, i);
        if (!row)
            rows.RaiseLastError();
        result.push_back(row);
    }
    return result;
}

// A set's rows by key (GUIDs compare without regard to case), in the order of their first row; a
// key listed twice counts once, as its first row. Rows without a key are no members of the set.
struct KeyedRows
{
    QStringList keys;
    QHash<QString, PcuGeneralItemsPtr> rows;
};

// Builds the set that the transactions compare. The columns named in cKeyColumns together form the
// key, and the rows themselves keep their values as they were read.
KeyedRows keyedRows(const QString &sDataXml, std::initializer_list<const char16_t *> cKeyColumns)
{
    KeyedRows set;
    // A blank text is an empty set rather than an error, so a role without stored rights simply
    // gets additions.
    if (sDataXml.trimmed().isEmpty())
        return set;
    for (const PcuGeneralItemsPtr &row : dataRows(sDataXml)) {
        QStringList parts;
        bool empty = false;
        for (const char16_t *column : cKeyColumns) {
            // Trimming and capitals apply to the key alone: " ab1" and "AB1" meet as one key,
            // while the call built later sends the value as the row spells it.
            const QString value = row->GetItemValueByName(QString::fromUtf16(column)).trimmed().toUpper();
            empty = empty || value.isEmpty();
            parts.append(value);
        }
        // The separator keeps the parts apart: "AB" with "C" gives "AB|C", "A" with "BC" gives
        // "A|BC". A single empty part is enough to leave the row out.
        const QString key = parts.join(u'|');
        if (empty || set.rows.contains(key))
            continue;
        // QHash has no dependable order, so the keys are also listed; the calls of a transaction
        // follow this list.
        set.keys.append(key);
        set.rows.insert(key, row);
    }
    return set;
}

// One call of sFunction named sCallID with the row's columns of cColumns as parameters (columns a
// row lacks go as empty texts); sRoleColumn is given the role whatever the row says.
void addRowCall(PdaeTransactionBuilder &trans, const QString &sCallID, const QString &sFunction,
                const PcuGeneralItems &cRow, const QString &sRoleColumn, const QString &sRoleGUID,
                std::initializer_list<const char16_t *> cColumns)
{
    trans.Begin(sCallID, sFunction);
    for (const char16_t *column : cColumns) {
        const QString name = QString::fromUtf16(column);
        // The role is sent only if sRoleColumn is also among cColumns, spelled exactly alike, so
        // the two arguments have to be changed together.
        trans.AddParam(name, name == sRoleColumn ? sRoleGUID : cRow.GetItemValueByName(name));
    }
    trans.End();
}

} // namespace

clsRoleHelper::clsRoleHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsRoleHelper"));
}

clsRoleHelper::~clsRoleHelper() = default;

QString clsRoleHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsRoleHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsRoleHelper::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    QObject *engine = nullptr;
    // m_engine changes only when the new host hands over an engine; a null host clears m_host and
    // leaves the earlier engine in place.
    if (cHostObj && cHostObj->QueryObject(HOID_PDAENGINE, engine))
        m_engine = engine;
}

void clsRoleHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

IPdaeDataAccess &clsRoleHelper::Engine() const
{
    // The cast gives null both when no engine is set and when the object does not implement the
    // interface, so both end in the same error. The engine is asked for at each use and not kept
    // as a cast pointer.
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

// Shared by the add, edit, view and copy paths. It stores nothing itself: the writing happens in
// the event methods the dialog calls while it is open.
void clsRoleHelper::ShowItemDialog(qint32 nMode, const QString &sDataXml, const QString &sCaption, bool bReadBack,
                                   QString &sResultXml, QWidget *ParentForm)
{
    // The dialog lives only while this runs; leaving the scope unloads it, also on failure.
    auto dialog = std::make_unique<frmRoleItem>(ParentForm);
    wndDataItem = dialog.get();
    // Declared after the dialog and so run before its destructor: wndDataItem is null again before
    // the window it pointed to is gone, also when an exception leaves the scope.
    const auto release = qScopeGuard([this] { wndDataItem = nullptr; });
    // The events and the host are set before Load, then come mode and data. EditAccess and
    // EditMember keep the same order.
    dialog->SetEvents(this);
    dialog->SetHostObj(m_host);
    dialog->Load();
    if (!sCaption.isEmpty())
        dialog->SetCaption(sCaption);
    dialog->SetMode(nMode);
    dialog->SetData(sDataXml);
    EngineUtils::PositionForm(dialog.get(), ParentForm);
    dialog->setWindowModality(Qt::ApplicationModal);
    // exec() waits in its own event loop. DataToAddAction and DataToUpdateAction run inside this
    // call, so the role is already stored when it returns.
    dialog->exec();
    // A cancelled dialog, or one opened for viewing, leaves sResultXml as the caller cleared it.
    // The row is fetched into a local first, so a failing GetData does not touch the result
    // either.
    if (bReadBack && dialog->InputOK()) {
        QString row;
        dialog->GetData(row);
        sResultXml = row;
    }
    dialog->Unload();
}

// True means that the dialog ran without an error, not that a role was added: after Cancel the
// result is also true, with sResultXml empty. The same holds for the other methods that open a
// dialog.
bool clsRoleHelper::AddItem(const QString &sOptionXml, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    return pelk::guard(m_err, [&] { ShowItemDialog(PCU_DIOPMODE_NEW, sOptionXml, {}, true, sResultXml, ParentForm); });
}

bool clsRoleHelper::EditItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    return pelk::guard(m_err, [&] {
        const QString row = DBGetItem(sGUID);
        // The save compares against what the user saw: a field he left alone keeps another user's change.
        m_readGUID = sGUID;
        // Both members must be set before the dialog opens, since DBSaveEditedItem needs them
        // while exec() is still waiting.
        m_readRowXml = row;
        ShowItemDialog(PCU_DIOPMODE_EDIT, row, {}, true, sResultXml, ParentForm);
    });
}

bool clsRoleHelper::ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    return pelk::guard(m_err, [&] {
        const QString row = DBGetItem(sGUID);
        // The false keeps the shown row from being returned, so sResultXml stays empty after
        // viewing.
        ShowItemDialog(PCU_DIOPMODE_VIEW, row, {}, false, sResultXml, ParentForm);
    });
}

bool clsRoleHelper::SaveAs(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    return pelk::guard(m_err, [&] {
        PcuGeneralItems record;
        QString why;
        if (!record.Parse(DBGetItem(sGUID), false, {}, &why))
            throw internalError(why);
        // The copy must not carry the identity or the creation time of its source; the remaining
        // columns become the presets of the new role.
        record.RemoveItemByName(QStringLiteral("_guid_"));
        record.RemoveItemByName(QStringLiteral("_create_time_"));
        QString preset;
        if (!record.Save(preset, QStringLiteral("group"), QStringLiteral("option"), &why))
            throw internalError(why);
        // Every role the dialog adds is a copy, written with its rights at once.
        m_copySource = sGUID;
        // Left set, m_copySource would turn the next plain AddItem into a copy, because
        // DataToAddAction chooses its way by this member alone.
        const auto release = qScopeGuard([this] { m_copySource.clear(); });
        ShowItemDialog(PCU_DIOPMODE_NEW, preset, QStringLiteral("另存角色"), true, sResultXml, ParentForm);
    });
}

bool clsRoleHelper::EditAccess(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    return pelk::guard(m_err, [&] {
        PcuGeneralItems record;
        QString why;
        if (!record.Parse(DBGetItem(sGUID), false, {}, &why))
            throw internalError(why);
        // A role flagged "1" can be looked at but not edited; a missing column or another value
        // opens it for editing. EditMember applies the same rule.
        const qint32 mode = record.GetItemValueByName(QStringLiteral("build_in_flag")) == u"1" ? PCU_DIOPMODE_VIEW
                                                                                              : PCU_DIOPMODE_EDIT;
        QString funcRefs;
        QString resRefs;
        // The rights are read before the dialog opens and come back through SetAccess as the base
        // of the comparison. Reading them again at saving time would count another user's changes
        // as this user's.
        DBGetRefItems(sGUID, funcRefs, resRefs);
        auto dialog = std::make_unique<frmRoleAccess>(ParentForm);
        wndAccess = dialog.get();
        const auto release = qScopeGuard([this] { wndAccess = nullptr; });
        dialog->SetEvents(this);
        dialog->SetHostObj(m_host);
        dialog->Load();
        dialog->SetMode(mode);
        dialog->SetData(sGUID, record.GetItemValueByName(QStringLiteral("_name_")), funcRefs, resRefs);
        EngineUtils::PositionForm(dialog.get(), ParentForm);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
        if (dialog->InputOK()) {
            QString funcRefXml;
            QString resRefXml;
            dialog->GetData(funcRefXml, resRefXml);
            // GetData fills both texts, and the caller receives the function rights.
            sResultXml = funcRefXml;
        }
        dialog->Unload();
    });
}

bool clsRoleHelper::EditMember(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    return pelk::guard(m_err, [&] {
        PcuGeneralItems record;
        QString why;
        if (!record.Parse(DBGetItem(sGUID), false, {}, &why))
            throw internalError(why);
        const qint32 mode = record.GetItemValueByName(QStringLiteral("build_in_flag")) == u"1" ? PCU_DIOPMODE_VIEW
                                                                                              : PCU_DIOPMODE_EDIT;
        auto dialog = std::make_unique<frmRoleMember>(ParentForm);
        wndMember = dialog.get();
        // As in ShowItemDialog, the pointer is reset before the dialog is destroyed.
        const auto release = qScopeGuard([this] { wndMember = nullptr; });
        dialog->SetEvents(this);
        dialog->SetHostObj(m_host);
        dialog->Load();
        dialog->SetMode(mode);
        // Unlike the rights, the member list is not passed in: the dialog reads it itself and
        // hands that reading back through SetRoleMember.
        dialog->SetData(sGUID, record.GetItemValueByName(QStringLiteral("_name_")));
        EngineUtils::PositionForm(dialog.get(), ParentForm);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
        if (dialog->InputOK()) {
            QString members;
            dialog->GetData(members);
            sResultXml = members;
        }
        dialog->Unload();
    });
}

// sResultXml may be null for a caller that does not want the row of the deleted role.
bool clsRoleHelper::DeleteItem(const QString &sGUID, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    return pelk::guard(m_err, [&] {
        // A failed delete throws here, so neither the result row nor the notification is made for
        // a role that is still stored.
        DBDeleteItem(sGUID);
        if (sResultXml) {
            *sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sGUID) +
                          QStringLiteral("'/></row></data>");
        }
        NotifyDataChange(PELK_DCT_DATADELETED, sGUID, {});
    });
}

bool clsRoleHelper::UpdateItemData(const QString &sGUID, QString &sDataItemXml)
{
    // This first guard alone decides the return value; the read-back after it is an extra whose
    // failure does not undo the update.
    if (!pelk::guard(m_err, [&] { DBUpdateItem(sGUID, sDataItemXml); }))
        return false;
    // A row that cannot be read back is announced as it was written.
    pelk::guard(m_err, [&] { sDataItemXml = DBGetItem(sGUID); });
    // Drops the error of a failed read-back, so that GetLastError() does not report a failure
    // after a call that returns true.
    m_err.Clear();
    NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataItemXml);
    return true;
}

void clsRoleHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    const bool added = pelk::guard(m_err, [&] {
        // A non-empty m_copySource means the dialog was opened by SaveAs, and the new role is
        // stored together with the rights of that source.
        if (m_copySource.isEmpty())
            DBAddItem(sDataXml);
        else
            DBAddCopy(m_copySource, sDataXml);
    });
    if (!added) {
        // An empty sErrMsg tells the dialog that the role was accepted, so a failure without a
        // text of its own must still be given one. The other event methods fall back in the same
        // way.
        sErrMsg = m_err.GetErrorMsg().isEmpty() ? kAddFailed : m_err.GetErrorMsg();
        return;
    }
    // Listeners hear of the role only after it is stored, and get the row as the dialog sent it.
    NotifyDataChange(PELK_DCT_DATAADDED, sGUID, sDataXml);
}

void clsRoleHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    // The versioned save is used here, while UpdateItemData writes its row directly without
    // comparing versions.
    if (!pelk::guard(m_err, [&] { DBSaveEditedItem(sGUID, sDataXml); })) {
        sErrMsg = m_err.GetErrorMsg().isEmpty() ? kUpdateFailed : m_err.GetErrorMsg();
        return;
    }
    NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
}

void clsRoleHelper::SetAccess(const QString &sRoleGUID, const QString &sReadFuncRefXml,
                              const QString &sReadResRefXml, const QString &sFuncRefXml, const QString &sResRefXml,
                              QString &sErrMsg)
{
    sErrMsg.clear();
    // DBSetAccess has its own guard, so a failure arrives as false with the reason already in
    // m_err.
    if (!DBSetAccess(sRoleGUID, sReadFuncRefXml, sReadResRefXml, sFuncRefXml, sResRefXml))
        sErrMsg = m_err.GetErrorMsg().isEmpty() ? kAccessFailed : m_err.GetErrorMsg();
}

void clsRoleHelper::SetRoleMember(const QString &sRoleGUID, const QString &sReadUserListXml,
                                  const QString &sUserListXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!DBSetRoleMember(sRoleGUID, sReadUserListXml, sUserListXml)) {
        sErrMsg = m_err.GetErrorMsg().isEmpty() ? kMemberFailed : m_err.GetErrorMsg();
        return;
    }
    // The ID and the row are empty: listeners learn that something changed, but not which role.
    NotifyDataChange(PELK_DCT_DATAUPDATED, {}, {});
}

QString clsRoleHelper::DBGetItem(const QString &sGUID)
{
    PcuGeneralItems params;
    params.Add(kGuid, sGUID);
    QString row;
    IPdaeDataAccess &engine = Engine();
    if (!engine.SimpleGetDataItem(QStringLiteral("role.getitem"), &params, row, true))
        raiseEngineError(engine);
    // The engine can succeed and still find nothing. An empty row becomes an error here, so
    // callers go on with the data of a role that exists.
    if (row.isEmpty())
        throw internalError(QStringLiteral("指定的项目没有找到。"));
    return row;
}

void clsRoleHelper::DBGetRefItems(const QString &sGUID, QString &sFuncRefXml, QString &sResRefXml)
{
    sFuncRefXml.clear();
    sResRefXml.clear();
    PcuGeneralItems params;
    params.Add(kGuid, sGUID);
    IPdaeDataAccess &engine = Engine();
    // Either query throws on failure, so the rights dialog does not open with one half of the
    // rights missing; a save from such a state would be compared against the wrong base.
    if (!engine.SimpleGetDataItem(QStringLiteral("role.getfuncrefitems"), &params, sFuncRefXml))
        raiseEngineError(engine);
    if (!engine.SimpleGetDataItem(QStringLiteral("role.getresrefitems"), &params, sResRefXml))
        raiseEngineError(engine);
}

void clsRoleHelper::DBAddItem(const QString &sDataXml)
{
    IPdaeDataAccess &engine = Engine();
    if (!engine.SimpleAddDataItem(QStringLiteral("role.additem"), nullptr, sDataXml))
        raiseEngineError(engine);
}

void clsRoleHelper::DBAddCopy(const QString &sSourceGUID, const QString &sDataXml)
{
    PcuGeneralItems row;
    QString why;
    // The row is parsed just to learn the GUID of the new role, which the second call needs.
    if (!row.Parse(sDataXml, false, {}, &why))
        throw internalError(why);
    PdaeTransactionBuilder trans;
    PdaeFunctionCall &add = trans.Begin(QStringLiteral("add"), QStringLiteral("role.additem"));
    // A negative return is the failure; zero and above are accepted. The row has to be added
    // before End closes the call.
    if (add.AddDataParamXml(sDataXml, QStringLiteral("data")) < 0)
        add.RaiseLastError();
    trans.End();
    // Comes after the add because it names the new role as its target. Both calls share one
    // transaction, so the role and its copied rights are stored together.
    trans.Begin(QStringLiteral("saveas"), QStringLiteral("role.saveas"));
    trans.AddParam(QStringLiteral("oldguid"), sSourceGUID);
    trans.AddParam(QStringLiteral("newguid"), row.GetItemValueByName(QStringLiteral("_guid_")));
    trans.End();
    RunTransaction(trans.Xml());
}

void clsRoleHelper::DBUpdateItem(const QString &sGUID, const QString &sDataXml)
{
    PcuGeneralItems params;
    params.Add(kGuid, sGUID);
    IPdaeDataAccess &engine = Engine();
    if (!engine.SimpleUpdateDataItem(QStringLiteral("role.updateitem"), &params, sDataXml))
        raiseEngineError(engine);
}

void clsRoleHelper::DBSaveEditedItem(const QString &sGUID, const QString &sDataXml)
{
    // The remembered row counts only if it belongs to the role being saved; GUIDs are compared
    // trimmed and without regard to case. An empty m_readGUID matches nothing, and then the save
    // runs with an empty base row.
    const bool readHere = !m_readGUID.trimmed().isEmpty() &&
                          m_readGUID.trimmed().compare(sGUID.trimmed(), Qt::CaseInsensitive) == 0;
    // These columns are kept out of the update whatever the dialog sends: the key, the built-in
    // flag and the creation time.
    static const QStringList kNotWritten = {QStringLiteral("_guid_"), QStringLiteral("build_in_flag"),
                                            QStringLiteral("_create_time_")};
    PdaeVersionedSave::Run(
        Engine(), sDataXml, readHere ? m_readRowXml : QString(), kNotWritten,
        [&](qint32 &version) {
            // The version is read before the row, and the order matters. If another user saves
            // between the two reads, the row is newer than the version and the update is refused
            // as changed. The other way round, an old row would go with a new version and his
            // change could be overwritten unnoticed.
            PcuGeneralItems params;
            params.Add(kGuid, sGUID);
            IPdaeDataAccess &engine = Engine();
            QString answer;
            if (!engine.SimpleGetDataItem(QStringLiteral("role.getrowversion"), &params, answer, true))
                raiseEngineError(engine);
            // A blank answer means that the role no longer exists, for example because it was
            // deleted while the dialog was open.
            if (answer.trimmed().isEmpty())
                throw internalError(QStringLiteral("指定的项目没有找到。"));
            PcuGeneralItems row;
            row.Parse(answer);
            version = EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("row_version")), 0);
            return DBGetItem(sGUID);
        },
        [&](PdaeTransactionBuilder &trans, const PcuGeneralItems &changed, qint32 version) {
            // The text holds the changed columns alone, so columns this user left as they were are
            // not written back.
            QString changedXml;
            QString why;
            if (!changed.Save(changedXml, QStringLiteral("row"), QStringLiteral("col"), &why))
                throw internalError(why);
            trans.Begin(QStringLiteral("role"), QStringLiteral("role.updateitemversion"));
            trans.AddParam(kGuid, sGUID);
            // The version found by the reader above goes along, so that the update applies to
            // exactly that state of the row.
            trans.AddParam(QStringLiteral("rowversion"), QString::number(version));
            trans.AddRow(changedXml);
            trans.End();
        },
        QStringLiteral("role"), kChanged);
    // What is stored now is what a next save of this role compares against; a read-back that fails
    // leaves the save standing.
    m_readGUID.clear();
    try {
        // The GUID is set after the row has been read, so m_readGUID does not name a role whose
        // row is missing. If the read fails, both stay empty and the next save runs without a base
        // row.
        m_readRowXml = DBGetItem(sGUID);
        m_readGUID = sGUID;
    } catch (...) {
        m_readRowXml.clear();
    }
}

void clsRoleHelper::DBDeleteItem(const QString &sGUID)
{
    PcuGeneralItems params;
    params.Add(kGuid, sGUID);
    IPdaeDataAccess &engine = Engine();
    if (!engine.SimpleDeleteDataItem(QStringLiteral("role.deleteitem"), &params))
        raiseEngineError(engine);
}

void clsRoleHelper::RunTransaction(const QString &sTransXml)
{
    IPdaeDataAccess &engine = Engine();
    QString result;
    // The engine's answer is not used; success or failure is what counts here.
    if (!engine.RunTransaction(sTransXml, result))
        raiseEngineError(engine);
}

// Builds the calls that lead from the rights read to the new ones. Example for function rights:
// read F1 and F2, now F2 and F3 gives xref.1 deleting F1 and xref.2 adding F3, while F2 needs no
// call. With no difference the transaction holds no call at all.
QString clsRoleHelper::AccessTransaction(const QString &sRoleGUID, const QString &sReadFuncRefXml,
                                         const QString &sReadResRefXml, const QString &sFuncRefXml,
                                         const QString &sResRefXml)
{
    // Only what the user changed against the rights the dialog read is written, so rights another
    // user granted or took away meanwhile stay as he left them. Removals come first: a right moved
    // up or down the tree leaves no overlap while it is stored.
    PdaeTransactionBuilder trans;
    const QString role = QStringLiteral("role_guid");
    const KeyedRows readFunc = keyedRows(sReadFuncRefXml, {u"func_guid"});
    const KeyedRows func = keyedRows(sFuncRefXml, {u"func_guid"});
    // access_type is deliberately no part of the key. A right switched from "1" to "0" keeps its
    // key and becomes one update, instead of a removal and an addition.
    const auto resKey = {u"child_role_guid", u"res_def_guid", u"res_type"};
    const KeyedRows readRes = keyedRows(sReadResRefXml, resKey);
    const KeyedRows res = keyedRows(sResRefXml, resKey);
    qint32 n = 0;
    // One counter runs through the four loops, so the call IDs xref.1, xref.2 and so on do not
    // repeat within the transaction.
    const auto callID = [&n]() -> QString { return QStringLiteral("xref.") + QString::number(++n); };
    for (const QString &key : readFunc.keys) {
        // In the old set but not in the new one: the user took the right away. The row comes from
        // the old set, as the new one has none for this key.
        if (!func.rows.contains(key))
            addRowCall(trans, callID(), QStringLiteral("role.delfuncrefitem"), *readFunc.rows.value(key), role,
                       sRoleGUID, {u"role_guid", u"func_guid"});
    }
    for (const QString &key : readRes.keys) {
        if (!res.rows.contains(key))
            addRowCall(trans, callID(), QStringLiteral("role.delresrefitem"), *readRes.rows.value(key), role,
                       sRoleGUID, {u"role_guid", u"child_role_guid", u"res_def_guid", u"res_type"});
    }
    for (const QString &key : func.keys) {
        if (!readFunc.rows.contains(key))
            addRowCall(trans, callID(), QStringLiteral("role.addfuncrefitem"), *func.rows.value(key), role, sRoleGUID,
                       {u"role_guid", u"func_guid"});
    }
    for (const QString &key : res.keys) {
        const PcuGeneralItemsPtr row = res.rows.value(key);
        // value() gives a null pointer for a key the old set lacks, which marks the right as new.
        const PcuGeneralItemsPtr read = readRes.rows.value(key);
        if (!read) {
            addRowCall(trans, callID(), QStringLiteral("role.addresrefitem"), *row, role, sRoleGUID,
                       {u"role_guid", u"child_role_guid", u"res_def_guid", u"res_type", u"access_type"});
            continue;
        }
        const QString oldAccess = read->GetItemValueByName(QStringLiteral("access_type")).trimmed();
        // The same access as before needs no call, even if the texts differ in surrounding blanks.
        if (oldAccess == row->GetItemValueByName(QStringLiteral("access_type")).trimmed())
            continue;
        // Works on a copy, so that the extra column does not get into the row held by the set.
        // With "1" read and "0" chosen, the call carries old_access_type "1" and access_type "0".
        PcuGeneralItems change;
        change.CopyFrom(row.get());
        change.SetItemValueByNameAdd(QStringLiteral("old_access_type"), oldAccess);
        addRowCall(trans, callID(), QStringLiteral("role.updateresrefitem"), change, role, sRoleGUID,
                   {u"role_guid", u"child_role_guid", u"res_def_guid", u"res_type", u"old_access_type",
                    u"access_type"});
    }
    return trans.Xml();
}

// Works like AccessTransaction, but has no update: a user is either a member or not. Read A and B,
// now B and C gives one call removing A and one adding C.
QString clsRoleHelper::MemberTransaction(const QString &sRoleGUID, const QString &sReadUserListXml,
                                         const QString &sUserListXml)
{
    // The users moved in and out against the list the dialog read; members another user added or
    // removed meanwhile stay as he left them.
    PdaeTransactionBuilder trans;
    // The member functions call this parameter "roleguid", without the underscore that the rights
    // functions use. The user rows have no need to contain it, since addRowCall fills in the role.
    const QString role = QStringLiteral("roleguid");
    const KeyedRows read = keyedRows(sReadUserListXml, {u"_guid_"});
    const KeyedRows users = keyedRows(sUserListXml, {u"_guid_"});
    qint32 n = 0;
    const auto callID = [&n]() -> QString { return QStringLiteral("xref.") + QString::number(++n); };
    for (const QString &key : read.keys) {
        if (!users.rows.contains(key))
            addRowCall(trans, callID(), QStringLiteral("role.removeuserrole"), *read.rows.value(key), role, sRoleGUID,
                       {u"roleguid", u"_guid_"});
    }
    for (const QString &key : users.keys) {
        if (!read.rows.contains(key))
            addRowCall(trans, callID(), QStringLiteral("role.adduserrole"), *users.rows.value(key), role, sRoleGUID,
                       {u"roleguid", u"_guid_"});
    }
    return trans.Xml();
}

bool clsRoleHelper::DBSetAccess(const QString &sRoleGUID, const QString &sReadFuncRefXml,
                                const QString &sReadResRefXml, const QString &sFuncRefXml, const QString &sResRefXml)
{
    return pelk::guard(m_err, [&] {
        RunChanges(AccessTransaction(sRoleGUID, sReadFuncRefXml, sReadResRefXml, sFuncRefXml, sResRefXml));
    });
}

// The transaction is built inside the guard as well, so a member list that cannot be parsed is
// reported like a failed save and nothing is sent.
bool clsRoleHelper::DBSetRoleMember(const QString &sRoleGUID, const QString &sReadUserListXml,
                                    const QString &sUserListXml)
{
    return pelk::guard(m_err, [&] { RunChanges(MemberTransaction(sRoleGUID, sReadUserListXml, sUserListXml)); });
}

void clsRoleHelper::RunChanges(const QString &sTransXml)
{
    // A dialog whose user changed nothing stores nothing.
    PdaeTransactionCall trans;
    // The text is parsed again here to count its calls; a text that does not parse is an error and
    // must not pass for one without changes.
    if (!trans.Parse(sTransXml))
        throw internalError(trans.GetLastError());
    if (trans.FunctionCount() > 0)
        RunTransaction(sTransXml);
}

void clsRoleHelper::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    // The listener is optional; without one the change is stored all the same.
    if (!m_listener)
        return;
    // The listener takes a pointer to a text it could change, so it gets a local copy and the
    // caller's text stays as it is.
    QString param = sParam;
    m_listener->DataChangeNotify(eType, PELK_DATACHANGE_ID_MGMTUSER, sDataID, &param, nullptr);
}
