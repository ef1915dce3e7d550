// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsMgmtUserHelper.h"

#include "LibraryThisUtils.h"
#include "MgmtItemTexts.h"
#include "frmMgmtUserItem.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeTransactionBuilder.h"
#include "PdsUser.h"

#include "PelkError.h"
#include "PelkGuard.h"

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Loads, saves and deletes login users together with the function rights they hold themselves.
// DBGetDataItem leaves the rights text in m_sFuncXrefXml and CreateDialog passes it on, so a user
// must be loaded before the dialog is made. On OK, the add and update actions fetch the edited
// rights and the pending password from the open dialog through m_dialog. SaveUser then checks the
// row, builds one transaction and gives it to the host's PdsUser object. The current user is
// guarded twice: against a change of their own role and against deletion.
const QString kGuid = QStringLiteral("guid");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// An empty first GUID matches nothing, not even another empty one. With no known current user the
// self checks in CheckedUpdateRow and DeleteItem therefore do not apply.
bool sameGuid(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Turns a failed parse into an exception, so that the guard in SaveUser can treat it like a failed
// write.
void parseRow(PcuGeneralItems &row, const QString &sRowXml)
{
    QString why;
    if (!row.Parse(sRowXml, false, QStringLiteral("col"), &why))
        throw internalError(why);
}

} // namespace

// The two checks cover what must be unique among users: the employee and the login id. SaveUser
// returns to them through UsedRefusal once a write has failed, to tell the user which one is
// taken.
clsMgmtUserHelper::clsMgmtUserHelper()
    : clsMgmtItemHelper(Config{
          QStringLiteral("clsMgmtUserHelper"),
          QStringLiteral("user"),
          PELK_DATACHANGE_ID_MGMTUSER,
          QStringLiteral("添加用户出错。"),
          QStringLiteral("更新用户信息出错。"),
          {UsedCheck{QStringLiteral("emp"), QStringLiteral("user.isempexist"), true, QStringLiteral("empguid"),
                     QStringLiteral("used_flag"), QStringLiteral("emp_guid"),
                     QStringLiteral("检查该员工对应的用户是否存在出错。"), mgmt::texts::kUserEmpUsed},
           UsedCheck{QStringLiteral("id"), QStringLiteral("user.isidused"), true, QStringLiteral("id"),
                     QStringLiteral("used_flag"), QStringLiteral("user_id"),
                     QStringLiteral("检查该用户登录名是否重复出错。"), mgmt::texts::kUserIDUsed}},
          {},
          {},
          {},
          {},
      })
{
}

clsMgmtUserHelper::~clsMgmtUserHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtUserHelper::CreateDialog(QWidget *ParentForm)
{
    auto dialog = std::make_unique<frmMgmtUserItem>(ParentForm);
    dialog->SetFuncXrefXml(m_sFuncXrefXml);
    // A borrowed pointer: the caller owns the dialog through the returned unique_ptr. It lets the
    // save actions reach what the row does not carry, the rights and the password.
    m_dialog = dialog.get();
    // Clears the borrowed pointer when the dialog dies, so a later save finds null and not a
    // dangling address. The lambda captures this, so the helper must outlive the dialog.
    QObject::connect(dialog.get(), &QObject::destroyed, dialog.get(), [this] { m_dialog = nullptr; });
    return dialog;
}

QString clsMgmtUserHelper::DBGetDataItem(const QString &sItemGUID)
{
    // Cleared before the reads: if one of them throws, the rights of the user loaded earlier must
    // not reach the next dialog.
    m_sFuncXrefXml.clear();
    const QString row = clsMgmtItemHelper::DBGetDataItem(sItemGUID);
    PcuGeneralItems params;
    params.Add(kGuid, sItemGUID);
    const QString xref = GetAll(QStringLiteral("user.getfuncxrefitems"), params);
    // The dataset serves to count the rows here; the text itself is kept unparsed and handed on as
    // it came.
    PcuDataset rows;
    rows.AddData(QStringLiteral("xref"), xref);
    // A user without own rights hands on an empty text.
    if (rows.GetDataRowCount(QStringLiteral("xref")) > 0)
        m_sFuncXrefXml = xref;
    return row;
}

// Empty without a host or when the host cannot answer; sameGuid then matches no user.
QString clsMgmtUserHelper::CurrentUserGUID() const
{
    QString guid;
    if (!HostObj() || !HostObj()->QueryData(QStringLiteral("@userguid"), guid))
        return {};
    return guid;
}

// Rights and password come from the dialog, not from sDataXml. Without an open dialog both are
// empty, and the new user is saved without own rights.
void clsMgmtUserHelper::DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    const QString xref = m_dialog ? m_dialog->FuncXrefXml() : QString();
    const QString password = m_dialog ? m_dialog->PendingPassword() : QString();
    SaveUser(true, sGuid, sDataXml, xref, password, sErrMsg);
    // The dialog learns that its password is stored only after a save without an error text. The
    // pointer is tested again because the dialog may have gone since the first look.
    if (sErrMsg.isEmpty() && m_dialog)
        m_dialog->PasswordStored();
}

// Works as the add does, but with bNew false SaveUser first passes the row through
// CheckedUpdateRow and replaces the stored rights.
void clsMgmtUserHelper::DataToUpdateAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    const QString xref = m_dialog ? m_dialog->FuncXrefXml() : QString();
    const QString password = m_dialog ? m_dialog->PendingPassword() : QString();
    SaveUser(false, sGuid, sDataXml, xref, password, sErrMsg);
    if (sErrMsg.isEmpty() && m_dialog)
        m_dialog->PasswordStored();
}

// Decides from the stored row, not from the one sent, what an update may write. Returns the row to
// write, or throws when the current user's own role would change.
QString clsMgmtUserHelper::CheckedUpdateRow(const QString &sGuid, const QString &sDataXml)
{
    PcuGeneralItems stored;
    // The base class version is called on purpose: this class's override would also reset
    // m_sFuncXrefXml.
    parseRow(stored, clsMgmtItemHelper::DBGetDataItem(sGuid));
    PcuGeneralItems row;
    parseRow(row, sDataXml);
    // A flag that does not read as a number falls back to 0, an ordinary user.
    if (EngineUtils::StrToLong(stored.GetItemValueByName(QStringLiteral("build_in_flag")), 0) != 0) {
        // Whatever the sender put in it: a built-in user keeps employee, role, login id and name.
        PcuGeneralItems kept;
        // The row is built anew instead of being stripped: a sent row with emp_guid, role_guid,
        // user_id and remark goes out with _guid_ and remark alone.
        kept.Add(QStringLiteral("_guid_"), sGuid);
        kept.Add(QStringLiteral("remark"), row.GetItemValueByName(QStringLiteral("remark")));
        QString xml;
        QString why;
        if (!kept.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw internalError(why);
        return xml;
    }
    const QString storedRole = stored.GetItemValueByName(QStringLiteral("role_guid"));
    // A row without a role_guid column passes, as it asks for no change of role. The comparison
    // ignores case, so "AB12" against a stored "ab12" is no change.
    if (sameGuid(sGuid, CurrentUserGUID()) && row.GetItemByName(QStringLiteral("role_guid")) &&
        row.GetItemValueByName(QStringLiteral("role_guid")).compare(storedRole, Qt::CaseInsensitive) != 0)
        throw internalError(QStringLiteral("不能改变当前登录用户自己的角色。"));
    return sDataXml;
}

// Puts the user and the rights into one transaction, the user first because the rights rows refer
// to its GUID. An update with two rights yields the calls "user", "clear", "xref.1" and "xref.2";
// an add yields the same without "clear".
QString clsMgmtUserHelper::BuildTransaction(bool bNew, const QString &sGuid, const QString &sDataXml,
                                            const QString &sFuncXrefXml)
{
    PdaeTransactionBuilder trans;
    if (bNew) {
        trans.Begin(QStringLiteral("user"), QStringLiteral("user.additem"));
    } else {
        trans.Begin(QStringLiteral("user"), QStringLiteral("user.updateitem"));
        trans.AddParam(kGuid, sGuid);
    }
    trans.AddRow(sDataXml);
    trans.End();
    // Rights are replaced, not merged: the stored ones are deleted and the given ones added again.
    // An update with an empty rights text thus leaves the user without own rights. A new user has
    // none to clear.
    if (!bNew) {
        trans.Begin(QStringLiteral("clear"), QStringLiteral("user.delfuncxrefitems"));
        trans.AddParam(kGuid, sGuid);
        trans.End();
    }
    // Not well-formed or empty: no rows; the save goes on without own rights.
    PcuDataset rows;
    rows.AddData(QStringLiteral("xref"), sFuncXrefXml);
    const qint32 count = rows.GetDataRowCount(QStringLiteral("xref"));
    // Rows count from 1, and the call ids follow the row number. A row that cannot be read is
    // skipped and leaves a gap, such as "xref.1" followed by "xref.3".
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr cols = rows.GetDataRowColItems(QStringLiteral("xref"), i);
        if (!cols)
            continue;
        // Overwrites whatever user the row named, so the rights land on the user being saved.
        cols->SetItemValueByNameAdd(QStringLiteral("user_guid"), sGuid);
        QString rowXml;
        QString why;
        if (!cols->Save(rowXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw internalError(why);
        trans.Begin(QStringLiteral("xref.") + QString::number(i), QStringLiteral("user.addfuncxrefitem"));
        trans.AddRow(rowXml);
        trans.End();
    }
    return trans.Xml();
}

// Check, build and write run inside one guard, so a failure at any of these steps ends in sErrMsg.
// An empty sErrMsg on return means the user was stored.
void clsMgmtUserHelper::SaveUser(bool bNew, const QString &sGuid, const QString &sDataXml,
                                 const QString &sFuncXrefXml, const QString &sPassword, QString &sErrMsg)
{
    sErrMsg.clear();
    // Declared outside the guard because the code after it needs the row as CheckedUpdateRow left
    // it, for the refusal check as well as for the notice.
    QString row = sDataXml;
    if (!pelk::guard(m_err, [&] {
            if (!bNew)
                row = CheckedUpdateRow(sGuid, sDataXml);
            const QString trans = BuildTransaction(bNew, sGuid, row, sFuncXrefXml);
            QObject *object = nullptr;
            PdsUser *user = nullptr;
            // No host, no such object and an object of another type all leave user null and end in
            // the same error.
            if (HostObj() && HostObj()->QueryObject(HOID_USER, object))
                user = qobject_cast<PdsUser *>(object);
            if (!user)
                throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
            // The password travels beside the transaction as its own argument and does not appear
            // in the XML.
            if (!user->SaveUserTrans(trans, sGuid, bNew, sPassword))
                throw internalError(user->GetLastError());
        })) {
        // A taken employee or login id is the more helpful answer, so it is looked for first; the
        // general failure text is used when neither check explains the refusal.
        const QString used = UsedRefusal(sGuid, row);
        sErrMsg = used.isEmpty() ? FailureText(bNew ? Settings().addFailText : Settings().updateFailText) : used;
        return;
    }
    // Listeners get the row that was written: for a built-in user just the GUID and the remark.
    NotifyDataChange(bNew ? PELK_DCT_DATAADDED : PELK_DCT_DATAUPDATED, sGuid, row);
}

bool clsMgmtUserHelper::DeleteItem(const QString &sItemGUID, QString *sResultXml)
{
    // Refused before the database is asked. No guard runs on this path, so the old error is
    // cleared and the new one recorded by hand.
    if (sameGuid(sItemGUID, CurrentUserGUID())) {
        if (sResultXml)
            sResultXml->clear();
        m_err.Clear();
        m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("不能删除当前登录的用户。"));
        return false;
    }
    return clsMgmtItemHelper::DeleteItem(sItemGUID, sResultXml);
}

// Looks for the reason after a delete was refused. Empty means no explanation: the row could not
// be read or is gone.
QString clsMgmtUserHelper::ExplainDeleteRefusal(const QString &sItemGUID)
{
    PcuGeneralItems params;
    params.Add(kGuid, sItemGUID);
    QString rowXml;
    IPdaeDataAccess &engine = Engine();
    if (!engine.SimpleGetDataItem(QStringLiteral("user.getitem"), &params, rowXml, true) || rowXml.isEmpty())
        return {};
    PcuGeneralItems row;
    parseRow(row, rowXml);
    if (EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("build_in_flag")), 0) != 0)
        return QStringLiteral("不能删除系统内置的用户。");
    // Reached by elimination: the user exists and is not built in. No query confirms here that it
    // is the last one with full rights.
    return QStringLiteral("不能删除最后一个拥有全部权限的用户。");
}
