// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsTplHelper.h"

#include "LibraryThisUtils.h"
#include "frmTplItem.h"

#include "PelkInterfaceEnums.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QScopeGuard>

#include <functional>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Adds, edits, shows and deletes templates and announces the stored changes. The UI methods run
// one modal dialog through ShowDialog, which hands it this object for its events; the Action
// methods do the ID check and the saves and answer with an error text instead of an exception. The
// inner methods throw, and pelk::guard at the outer ones turns that into false with the error kept
// in m_err. An edit needs its order: StoredUI keeps the row it read before the dialog opens, and
// SaveEditedTplItem later compares the user's data with that row.
const QString kNotFound = QStringLiteral("指定的模板没有找到。");
const QString kRefused = QStringLiteral("你没有权限修改或删除该模板。");
const QString kAddFailed = QStringLiteral("Failed to add data.");
const QString kUpdateFailed = QStringLiteral("更新模板数据出错，修改没有保存，请重试。");
const QString kCheckFailed = QStringLiteral("Failed to check whether Tpl ID is used or not.");
// In the words the fee, contact and case saves use.
const QString kChanged = QStringLiteral("该模板已被其他用户修改，请重新读取后再保存。");


// Builds the "row"/"col" XML that a transaction takes as its row. Items that cannot be saved throw
// with the reason, so no incomplete row reaches a write.
QString saveRow(const PcuGeneralItems &cItems)
{
    QString xml;
    QString why;
    if (!cItems.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw clsLibDataHelper::InternalError(why);
    return xml;
}

} // namespace

// The base class does the shared work and learns here what is particular to templates: the change
// id for notifications, the manage permission and the ID check with its refusal text, which
// IsIdUsed and IdUsedRefusal rely on.
clsTplHelper::clsTplHelper()
    : clsLibDataHelper({QStringLiteral("clsTplHelper"), PELK_DATACHANGE_ID_TPL, QStringLiteral("tpl.manage"),
                        UsedCheck{QStringLiteral("id"), QStringLiteral("tpl.istplidused"), true, QStringLiteral("id"),
                                  QStringLiteral("used_flag"), QStringLiteral("tpl_id"), QString(),
                                  QStringLiteral("你输入的模板编号已经被其他模板使用，请重新输入。")}})
{
}

clsTplHelper::~clsTplHelper() = default;

std::unique_ptr<frmTplItem> clsTplHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmTplItem>(ParentForm);
}

// Runs one dialog session and returns the confirmed row, or an empty text after a cancel or when
// the data could not be read. beforeLoad may be empty, as StoredUI passes it; afterLoad is called
// unchecked and must be given. Options belong in the first, data and mode in the second.
QString clsTplHelper::ShowDialog(QWidget *ParentForm, const std::function<void(frmTplItem &)> &beforeLoad,
                                 const std::function<void(frmTplItem &)> &afterLoad)
{
    // The dialog lives only while this runs; leaving the scope unloads it, also on failure.
    std::unique_ptr<frmTplItem> dialog = CreateDialog(ParentForm);
    wndDataItem = dialog.get();
    // Declared after the dialog, so it runs before the dialog is destroyed: wndDataItem never
    // points to a deleted form, even when Load or a callback throws.
    const auto release = qScopeGuard([this] { wndDataItem = nullptr; });
    dialog->SetEvents(this);
    dialog->SetHostObj(m_host);
    if (beforeLoad)
        beforeLoad(*dialog);
    dialog->Load();
    afterLoad(*dialog);
    EngineUtils::PositionForm(dialog.get(), ParentForm);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
    QString row;
    // The data is read before Unload, and only after a confirmation. A false GetData discards
    // whatever it had put into row.
    if (dialog->InputOK() && !dialog->GetData(row))
        row.clear();
    dialog->Unload();
    return row;
}

// Serves both add methods. Without sInitDataXml the user starts blank and may choose the file
// type; with it the dialog is prefilled and the file type is fixed, whatever "filetype_selectable"
// says. A cancel is no failure: the answer is true with an empty result.
bool clsTplHelper::AddUI(const PcuGeneralItems &cCmdOption, const QString *sInitDataXml, QWidget *ParentForm,
                         QString *sResultXml)
{
    // Cleared outside the guard, so a failed call does not leave the row of an earlier one in the
    // caller's text.
    if (sResultXml)
        sResultXml->clear();
    return pelk::guard(m_err, [&] {
        const QString row = ShowDialog(
            ParentForm,
            [&](frmTplItem &dialog) {
                dialog.SetTplTargetGroup(cCmdOption.GetItemValueByName(QStringLiteral("groupguid")));
                // An absent option counts as "1", so sharing is offered by default; "0" or text
                // that is no number hides it.
                dialog.ShowShareOption(
                    EngineUtils::StrToLong(cCmdOption.GetItemValueByName(QStringLiteral("showshare"), QStringLiteral("1")),
                                           0) != 0);
                dialog.SetFileTypeSelectable(
                    !sInitDataXml && EngineUtils::StrToLong(cCmdOption.GetItemValueByName(
                                                                QStringLiteral("filetype_selectable"), QStringLiteral("1")),
                                                            0) != 0);
            },
            [&](frmTplItem &dialog) {
                if (sInitDataXml)
                    dialog.SetData(*sInitDataXml);
                dialog.SetMode(PCU_DIOPMODE_NEW);
            });
        if (sResultXml)
            *sResultXml = row;
    });
}

bool clsTplHelper::AddItemUI(const PcuGeneralItems &cCmdOption, QWidget *ParentForm, QString *sResultXml)
{
    return AddUI(cCmdOption, nullptr, ParentForm, sResultXml);
}

bool clsTplHelper::AddItemWithFileUI(const PcuGeneralItems &cCmdOption, const QString &sInitDataXml,
                                     QWidget *ParentForm, QString *sResultXml)
{
    return AddUI(cCmdOption, &sInitDataXml, ParentForm, sResultXml);
}

// Edit and view share this path and differ in the dialog's mode and in the kept row. A template
// that cannot be read throws in GetTplItem, so no dialog appears for it.
bool clsTplHelper::StoredUI(const QString &sItemGUID, bool bEdit, QWidget *ParentForm, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    return pelk::guard(m_err, [&] {
        const QString stored = GetTplItem(sItemGUID);
        // The save compares against what the user saw: a field he left alone keeps another user's change.
        if (bEdit)
            KeepReadRow(sItemGUID, stored);
        const QString row = ShowDialog(ParentForm, {}, [&](frmTplItem &dialog) {
            dialog.SetMode(bEdit ? PCU_DIOPMODE_EDIT : PCU_DIOPMODE_VIEW);
            dialog.SetData(stored);
        });
        // After a cancel the caller gets the row as it was read, unlike AddUI, whose result is
        // then empty.
        if (sResultXml)
            *sResultXml = row.isEmpty() ? stored : row;
    });
}

bool clsTplHelper::EditItemUI(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml)
{
    return StoredUI(sItemGUID, true, ParentForm, sResultXml);
}

bool clsTplHelper::ViewItemUI(const QString &sItemGUID, QWidget *ParentForm)
{
    return StoredUI(sItemGUID, false, ParentForm, nullptr);
}

// A failed check also leaves bUsed false, so the caller must look at sErrMsg before taking false
// to mean that the ID is free.
void clsTplHelper::CheckTplIDAction(const QString &sID, const QString &sExcludeGUID, bool &bUsed, QString &sErrMsg)
{
    sErrMsg.clear();
    bUsed = false;
    bool used = false;
    if (!pelk::guard(m_err, [&] { used = IsIdUsed(sID, sExcludeGUID); })) {
        sErrMsg = FailureText(kCheckFailed);
        return;
    }
    bUsed = used;
}

void clsTplHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, const QString &sGroupGUID,
                                   QString &sErrMsg)
{
    sErrMsg.clear();
    if (!pelk::guard(m_err, [&] { AddTplItem(sDataXml, sGroupGUID); })) {
        // The ID is looked up again only after the save failed, to give a duplicate its own
        // message. The GUID is empty because a new template has no stored row to leave out;
        // DataToUpdateAction passes its own, so that a template does not collide with itself.
        const QString used = IdUsedRefusal(QString(), sDataXml);
        sErrMsg = used.isEmpty() ? FailureText(kAddFailed) : used;
        return;
    }
    NotifyDataChange(PELK_DCT_DATAADDED, sGUID, sDataXml);
}

void clsTplHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!pelk::guard(m_err, [&] { SaveEditedTplItem(sGUID, sDataXml); })) {
        const QString used = IdUsedRefusal(sGUID, sDataXml);
        sErrMsg = used.isEmpty() ? FailureText(kUpdateFailed) : used;
        return;
    }
    // Reached only after a successful save. Listeners get the complete data of the dialog,
    // although the save itself writes just the changed columns.
    NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
}

// Never answers an empty row: no row means an exception. RaiseRefusal builds on this to tell a
// missing template from a refused change.
QString clsTplHelper::GetTplItem(const QString &sGUID)
{
    const QString row = KeyedRow(QStringLiteral("tpl.getitem"), sGUID);
    if (row.isEmpty())
        throw InternalError(kNotFound);
    return row;
}

// Reads the row in the form the lists use and reports failure by its return value, so a caller can
// carry on without the row, as clsTplDocEditHandler does after a save.
bool clsTplHelper::GetListItem(const QString &sItemGUID, QString &sRowXml)
{
    return GetKeyedRow(QStringLiteral("tpl.getlistitem"), sItemGUID, sRowXml);
}

// Collects the steps first and sends them with the final Run, so a parse error in between leaves
// nothing stored. With an empty sGroupGUID the template is added without a group link.
void clsTplHelper::AddTplItem(const QString &sDataXml, const QString &sGroupGUID)
{
    PdaeTransactionBuilder trans;
    trans.Begin(QStringLiteral("tpl"), QStringLiteral("tpl.additem"));
    trans.AddRow(sDataXml);
    trans.End();
    if (!sGroupGUID.isEmpty()) {
        PcuGeneralItems row;
        QString why;
        if (!row.Parse(sDataXml, false, QStringLiteral("col"), &why))
            throw InternalError(why);
        // The place is checked by the database: only a firm group or one of the employee's own tree.
        trans.Begin(QStringLiteral("tpl_group_xref"), QStringLiteral("tpl.addgroupxrefitem"));
        // The link takes the template's GUID from the row itself, so sDataXml must carry "_guid_"
        // when a group is given.
        trans.AddParam(QStringLiteral("tplguid"), row.GetItemValueByName(QStringLiteral("_guid_")));
        trans.AddParam(QStringLiteral("groupguid"), sGroupGUID);
        trans.AddParam(QStringLiteral("empguid"), CurrentEmpGUID());
        trans.End();
    }
    // Both rows or neither.
    trans.Run(Engine());
}

// Always ends in an exception; called after a write that changed no row, to find out which message
// applies.
void clsTplHelper::RaiseRefusal(const QString &sGUID)
{
    // Found, but not changed: the rule refused; not even found: gone, or another's private one.
    GetTplItem(sGUID);
    throw InternalError(kRefused);
}

// Sends the row as given, without comparing it with an earlier read; a count below 1 means nothing
// was changed.
void clsTplHelper::UpdateTplItem(const QString &sGUID, const QString &sDataXml)
{
    if (RunCountedWrite(QStringLiteral("tpl.updateitem"), sGUID, &sDataXml) < 1)
        RaiseRefusal(sGUID);
}

// Writes only what the user changed since StoredUI read the row. If one user edits one field and a
// second user another, both changes can survive.
void clsTplHelper::SaveEditedTplItem(const QString &sGUID, const QString &sDataXml)
{
    const QString manage = ManageFlag();
    const QString readXml = ReadRow(sGUID);
    // Owner, author and the firm flag stay; the file type's code is only shown.
    static const QStringList kNotWritten = {QStringLiteral("_guid_"), QStringLiteral("tpl_file_type_desc"),
                                            QStringLiteral("emp_guid"), QStringLiteral("tpl_author"),
                                            QStringLiteral("system_flag")};
    PdaeVersionedSave::Run(
        Engine(), sDataXml, readXml, kNotWritten,
        [&](qint32 &version) {
            // The version is read before the row on purpose. If another save moves it from 7 to 8
            // in between, the write still carries 7 and is turned down; read the other way round,
            // an old row would go with version 8 and overwrite that save unnoticed.
            version = RowVersion(QStringLiteral("tpl.getrowversion"), sGUID, kNotFound);
            return GetTplItem(sGUID);
        },
        [&](PdaeTransactionBuilder &trans, const PcuGeneralItems &changed, qint32 version) {
            // The write itself holds the rule of who may change what: what it refuses changes no row.
            trans.Begin(QStringLiteral("write"), QStringLiteral("tpl.updateitemversion"));
            trans.AddParam(QStringLiteral("guid"), sGUID);
            trans.AddParam(QStringLiteral("empguid"), CurrentEmpGUID());
            trans.AddParam(QStringLiteral("manageflag"), manage);
            trans.AddParam(QStringLiteral("rowversion"), QString::number(version));
            trans.AddRow(saveRow(changed));
            trans.End();
        },
        QStringLiteral("write"), kChanged, {}, [] { throw InternalError(kRefused); });
    // A template the save took out of the user's sight (no longer shared) reads as none: the save stands.
    KeepStored(QStringLiteral("tpl.getitem"), sGUID);
}

bool clsTplHelper::DeleteItem(const QString &sItemGUID, QString *sResultXml)
{
    return AnnouncedDelete(sItemGUID, sResultXml, [&] {
        // A count below 1 has to throw, or AnnouncedDelete would take the refused delete for a
        // completed one.
        if (RunCountedWrite(QStringLiteral("tpl.deleteitem"), sItemGUID, nullptr) < 1)
            RaiseRefusal(sItemGUID);
    });
}
