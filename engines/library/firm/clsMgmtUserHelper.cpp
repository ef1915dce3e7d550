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
#include "PdaeVersionedSave.h"
#include "PdsUser.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QHash>

#include <vector>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Saves, reads and deletes log-on accounts together with their own function rights. Reading an
// item also fetches its rights; opening the dialog hands them over and keeps a copy, and a later
// edit is compared with that copy. Both dialog saves collect rights and typed password from the
// open dialog and end in SaveUser, which builds one transaction for PdsUser, turns exceptions into
// an error text and announces the row only on success. So DBGetDataItem has to run before
// CreateDialog, or the dialog shows the rights of the item read earlier.
const QString kGuid = QStringLiteral("guid");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// GUIDs match whatever their letter case, so "ab-1" equals "AB-1". An empty first GUID matches
// nothing, not even another empty one, so an unset m_readXrefGuid is not taken for a user.
bool sameGuid(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Unlike xrefRows, which treats unreadable rights as none, a row that cannot be parsed throws
// here, because a save must not go on with half a row.
void parseRow(PcuGeneralItems &row, const QString &sRowXml)
{
    QString why;
    if (!row.Parse(sRowXml, false, QStringLiteral("col"), &why))
        throw internalError(why);
}

// The rights of a cross-reference data XML (not well-formed or empty: none; header row skipped).
std::vector<PcuGeneralItemsPtr> xrefRows(const QString &sFuncXrefXml)
{
    PcuDataset rows;
    rows.AddData(QStringLiteral("xref"), sFuncXrefXml);
    std::vector<PcuGeneralItemsPtr> result;
    const qint32 count = rows.GetDataRowCount(QStringLiteral("xref"));
    // Data rows count from 1, so a list with two rights is read at 1 and 2.
    for (qint32 i = 1; i <= count; ++i) {
        if (const PcuGeneralItemsPtr cols = rows.GetDataRowColItems(QStringLiteral("xref"), i))
            result.push_back(cols);
    }
    return result;
}

// Access type by function (upper case), the first row of a function counting.
QHash<QString, QString> xrefAccess(const std::vector<PcuGeneralItemsPtr> &cRows)
{
    // Upper-case keys let the lists before and after an edit be compared whatever the case of
    // their GUIDs. Rows without a function are left out.
    QHash<QString, QString> access;
    for (const PcuGeneralItemsPtr &cols : cRows) {
        const QString func = cols->GetItemValueByName(QStringLiteral("func_guid")).trimmed().toUpper();
        if (!func.isEmpty() && !access.contains(func))
            access.insert(func, cols->GetItemValueByName(QStringLiteral("access_type")).trimmed());
    }
    return access;
}

// Appends one right to the transaction. The number n keeps the call names apart, as in "xref.1"
// and "xref.2", so the caller must raise it for each right.
void addXrefCall(PdaeTransactionBuilder &trans, qint32 n, const QString &sGuid, PcuGeneralItems &cols)
{
    // Written into the caller's row itself and replacing any user already named there, so the
    // right goes to the user being saved.
    cols.SetItemValueByNameAdd(QStringLiteral("user_guid"), sGuid);
    QString rowXml;
    QString why;
    if (!cols.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    trans.Begin(QStringLiteral("xref.") + QString::number(n), QStringLiteral("user.addfuncxrefitem"));
    trans.AddRow(rowXml);
    trans.End();
}

// Takes one function's right from the user. Its prefix differs from that of addXrefCall, so both
// may use the same n when a right is replaced.
void delXrefCall(PdaeTransactionBuilder &trans, qint32 n, const QString &sGuid, const QString &sFunc)
{
    trans.Begin(QStringLiteral("unxref.") + QString::number(n), QStringLiteral("user.delfuncxrefitem"));
    trans.AddParam(kGuid, sGuid);
    trans.AddParam(QStringLiteral("funcguid"), sFunc);
    trans.End();
}

} // namespace

// One check looks for a user already tied to the same employee, the other for a login id already
// in use. Each has its own refusal text, so the user learns which field to correct.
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
    // The save runs its own versioned transaction through the service; these name its reads.
    UseRowVersion(QStringLiteral("user.getrowversion"), QStringLiteral("user.updateitemversion"),
                  mgmt::texts::kUserChanged);
}

clsMgmtUserHelper::~clsMgmtUserHelper() = default;

std::unique_ptr<frmMgmtItemBase> clsMgmtUserHelper::CreateDialog(QWidget *ParentForm)
{
    auto dialog = std::make_unique<frmMgmtUserItem>(ParentForm);
    // These are the rights left by the last DBGetDataItem.
    dialog->SetFuncXrefXml(m_sFuncXrefXml);
    // What an edit's save compares the rights against.
    m_readXrefGuid = m_sFuncXrefGuid;
    m_readXrefXml = m_sFuncXrefXml;
    m_dialog = dialog.get();
    // The dialog belongs to the caller. Clearing the pointer when it is destroyed keeps later
    // saves from reaching a deleted form; they then find null and pass empty rights and no
    // password.
    QObject::connect(dialog.get(), &QObject::destroyed, dialog.get(), [this] { m_dialog = nullptr; });
    return dialog;
}

QString clsMgmtUserHelper::DBGetDataItem(const QString &sItemGUID)
{
    // Cleared before the reads, so that if one of them throws, no earlier user's rights remain
    // beside the new GUID.
    m_sFuncXrefXml.clear();
    m_sFuncXrefGuid = sItemGUID;
    const QString row = clsMgmtItemHelper::DBGetDataItem(sItemGUID);
    PcuGeneralItems params;
    params.Add(kGuid, sItemGUID);
    const QString xref = GetAll(QStringLiteral("user.getfuncxrefitems"), params);
    PcuDataset rows;
    rows.AddData(QStringLiteral("xref"), xref);
    // A user without own rights hands on an empty text.
    if (rows.GetDataRowCount(QStringLiteral("xref")) > 0)
        m_sFuncXrefXml = xref;
    return row;
}

// Empty when there is no host or it does not answer; sameGuid then finds no match with any user.
QString clsMgmtUserHelper::CurrentUserGUID() const
{
    QString guid;
    if (!HostObj() || !HostObj()->QueryData(QStringLiteral("@userguid"), guid))
        return {};
    return guid;
}

void clsMgmtUserHelper::DataToAddAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    const QString xref = m_dialog ? m_dialog->FuncXrefXml() : QString();
    const QString password = m_dialog ? m_dialog->PendingPassword() : QString();
    SaveUser(true, sGuid, sDataXml, xref, password, sErrMsg);
    // The dialog is told only after a successful save, so after a failed one it has not been told
    // that its password is stored.
    if (sErrMsg.isEmpty() && m_dialog)
        m_dialog->PasswordStored();
}

void clsMgmtUserHelper::DataToUpdateAction(const QString &sGuid, const QString &sDataXml, QString &sErrMsg)
{
    const QString xref = m_dialog ? m_dialog->FuncXrefXml() : QString();
    const QString password = m_dialog ? m_dialog->PendingPassword() : QString();
    SaveUser(false, sGuid, sDataXml, xref, password, sErrMsg);
    if (sErrMsg.isEmpty() && m_dialog)
        m_dialog->PasswordStored();
}

QString clsMgmtUserHelper::BuildAddTransaction(const QString &sGuid, const QString &sDataXml,
                                               const QString &sFuncXrefXml)
{
    // The user's record comes first and its rights follow, numbered from 1. The password is not
    // part of this text; SaveUser passes it separately.
    PdaeTransactionBuilder trans;
    trans.Begin(QStringLiteral("user"), QStringLiteral("user.additem"));
    trans.AddRow(sDataXml);
    trans.End();
    qint32 n = 0;
    for (const PcuGeneralItemsPtr &cols : xrefRows(sFuncXrefXml))
        addXrefCall(trans, ++n, sGuid, *cols);
    return trans.Xml();
}

// Works out what the user really changed and sends just that. Each attempt reads the stored row
// and its version afresh, while the edited row and the dialog's copies stay fixed, so a retry
// still compares with what the user saw. It throws on refusal and returns normally when there is
// nothing to write.
void clsMgmtUserHelper::UpdateUser(PdsUser &cUser, const QString &sGuid, const QString &sDataXml,
                                   const QString &sFuncXrefXml, const QString &sPassword, QString &sRow)
{
    PcuGeneralItems edited;
    parseRow(edited, sDataXml);
    const QString readRowXml = ReadRow(sGuid);
    const bool readXref = sameGuid(m_readXrefGuid, sGuid);
    const QString readXrefXml = m_readXrefXml;
    const bool self = sameGuid(sGuid, CurrentUserGUID());
    // Bounds the retries when other saves keep changing the row version.
    constexpr int kAttempts = 4;
    for (int attempt = 1;; ++attempt) {
        qint32 version = 0;
        const QString storedXml = ReadStored(sGuid, version);
        // Without a dialog's copy the rights compare against those stored now: the list given is whole.
        const QString baseXref = readXref ? readXrefXml : m_sFuncXrefXml;
        PcuGeneralItems stored;
        parseRow(stored, storedXml);
        PcuGeneralItems row;
        // Set again in each attempt, since the branch for built-in users replaces it with a
        // shorter row.
        sRow = sDataXml;
        if (EngineUtils::StrToLong(stored.GetItemValueByName(QStringLiteral("build_in_flag")), 0) != 0) {
            // Whatever the sender put in it: a built-in user keeps employee, role, login id and name.
            row.Add(QStringLiteral("_guid_"), sGuid);
            row.Add(QStringLiteral("remark"), edited.GetItemValueByName(QStringLiteral("remark")));
            QString why;
            if (!row.Save(sRow, QStringLiteral("row"), QStringLiteral("col"), &why))
                throw internalError(why);
        } else {
            parseRow(row, sDataXml);
        }
        PcuGeneralItems read;
        // Without a row kept from the dialog the stored row serves as the base too, so the edit is
        // measured against what is stored now.
        parseRow(read, readRowXml.isEmpty() ? storedXml : readRowXml);
        PcuGeneralItems changed;
        // Columns ending in "_guid" compare without regard to case. A role GUID that merely comes
        // back in other letters must not count as a new role, because that would reset the user's
        // rights.
        const auto sameText = [](const QString &column, const QString &a, const QString &b) {
            return column.endsWith(QStringLiteral("_guid")) ? a.compare(b, Qt::CaseInsensitive) == 0 : a == b;
        };
        if (!PdaeVersionedSave::Collect(row, read, stored, {QStringLiteral("_guid_")}, changed, sameText))
            throw pelk::Error(-1, mgmt::texts::kUserChanged);
        // Also decides how the rights are written below: all anew, or just the differences.
        const bool roleChanged = changed.GetItemByName(QStringLiteral("role_guid")) != nullptr;
        if (self && roleChanged)
            throw internalError(QStringLiteral("不能改变当前登录用户自己的角色。"));

        PdaeTransactionBuilder trans;
        qint32 calls = 0;
        // When only rights or the password changed, no row update is sent, and so no row version
        // is checked by this call.
        if (changed.Count() > 0) {
            QString changedXml;
            QString why;
            if (!changed.Save(changedXml, QStringLiteral("row"), QStringLiteral("col"), &why))
                throw internalError(why);
            trans.Begin(QStringLiteral("user"), QStringLiteral("user.updateitemversion"));
            trans.AddParam(kGuid, sGuid);
            trans.AddParam(QStringLiteral("rowversion"), QString::number(version));
            trans.AddRow(changedXml);
            trans.End();
            ++calls;
        }
        // This list is taken as whole: a right in the base but absent here is removed, so an empty
        // list takes away all rights in the base.
        const std::vector<PcuGeneralItemsPtr> wanted = xrefRows(sFuncXrefXml);
        qint32 n = 0;
        if (roleChanged) {
            // A new role resets the own rights to those the dialog shows.
            trans.Begin(QStringLiteral("clear"), QStringLiteral("user.delfuncxrefitems"));
            trans.AddParam(kGuid, sGuid);
            trans.End();
            ++calls;
            for (const PcuGeneralItemsPtr &cols : wanted) {
                addXrefCall(trans, ++n, sGuid, *cols);
                ++calls;
            }
        } else {
            // Only what this user added, changed or took away: another's change to other rights stands.
            const QHash<QString, QString> before = xrefAccess(xrefRows(baseXref));
            QHash<QString, QString> after;
            for (const PcuGeneralItemsPtr &cols : wanted) {
                const QString func = cols->GetItemValueByName(QStringLiteral("func_guid")).trimmed();
                if (func.isEmpty())
                    throw internalError(QStringLiteral("权限没有对应的功能。"));
                const QString key = func.toUpper();
                const QString access = cols->GetItemValueByName(QStringLiteral("access_type")).trimmed();
                // The first row of a function counts, as in xrefAccess; a second one would
                // otherwise send its calls twice.
                if (after.contains(key))
                    continue;
                after.insert(key, access);
                if (before.contains(key) && before.value(key) == access)
                    continue;
                // The delete comes first even for a newly added right, so the add replaces
                // whatever is stored for that function by then. Both share one number.
                delXrefCall(trans, ++n, sGuid, func);
                addXrefCall(trans, n, sGuid, *cols);
                calls += 2;
            }
            // What remains was in the base but is no longer wanted. The key is the upper-case form
            // of the function GUID.
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (after.contains(it.key()))
                    continue;
                delXrefCall(trans, ++n, sGuid, it.key());
                ++calls;
            }
        }
        // Nothing to write counts as success, so SaveUser still announces the row. A password
        // alone is enough to go on, with a transaction that has no calls.
        if (calls == 0 && sPassword.isEmpty())
            return;
        if (cUser.SaveUserTrans(trans.Xml(), sGuid, false, sPassword))
            break;
        const QString why = cUser.GetLastError();
        // A save of another user between the compare and the update: compare again on the row as it is.
        qint32 now = 0;
        // A retry makes sense only if a row update was sent and the version has moved. With
        // version 7 read above, finding 8 now means another save came between, while finding 7
        // means the service refused for its own reason, which is passed on. The comma makes
        // ReadStored fill "now" before it is compared.
        if (changed.Count() == 0 || (ReadStored(sGuid, now), now == version))
            throw internalError(why);
        if (attempt >= kAttempts)
            throw pelk::Error(-1, mgmt::texts::kUserChanged);
    }
    KeepStoredRow(sGuid);
    // The rights held now become the base for the next edit of this user, so a second save from
    // the same dialog is not compared with the copy from its opening.
    m_readXrefGuid = sGuid;
    m_readXrefXml = m_sFuncXrefXml;
}

// The single way to the database for adds and edits. Exceptions thrown inside the guard end up in
// m_err, and callers see only sErrMsg.
void clsMgmtUserHelper::SaveUser(bool bNew, const QString &sGuid, const QString &sDataXml,
                                 const QString &sFuncXrefXml, const QString &sPassword, QString &sErrMsg)
{
    sErrMsg.clear();
    QString row = sDataXml;
    if (!pelk::guard(m_err, [&] {
            QObject *object = nullptr;
            PdsUser *user = nullptr;
            if (HostObj() && HostObj()->QueryObject(HOID_USER, object))
                user = qobject_cast<PdsUser *>(object);
            // Covers a missing host, a host without the user service and an object of another type
            // alike.
            if (!user)
                throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
            if (!bNew) {
                UpdateUser(*user, sGuid, sDataXml, sFuncXrefXml, sPassword, row);
                // Leaves only the guarded function; the notice below still follows.
                return;
            }
            if (!user->SaveUserTrans(BuildAddTransaction(sGuid, sDataXml, sFuncXrefXml), sGuid, true, sPassword))
                throw internalError(user->GetLastError());
        })) {
        // Asked only after a failure, to put a precise reason such as a taken login id in place of
        // the general text. For an edit, row may already be the one UpdateUser prepared.
        const QString used = UsedRefusal(sGuid, row);
        sErrMsg = used.isEmpty() ? FailureText(bNew ? Settings().addFailText : Settings().updateFailText) : used;
        return;
    }
    // For a built-in user the announced row holds just the GUID and the remark, so receivers
    // cannot count on the other columns.
    NotifyDataChange(bNew ? PELK_DCT_DATAADDED : PELK_DCT_DATAUPDATED, sGuid, row);
}

bool clsMgmtUserHelper::DeleteItem(const QString &sItemGUID, QString *sResultXml)
{
    // Refused before any database call. The result is emptied and the old error replaced, so the
    // caller sees this reason and no leftovers.
    if (sameGuid(sItemGUID, CurrentUserGUID())) {
        if (sResultXml)
            sResultXml->clear();
        m_err.Clear();
        m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("不能删除当前登录的用户。"));
        return false;
    }
    return clsMgmtItemHelper::DeleteItem(sItemGUID, sResultXml);
}

// Finds the reason by elimination: it reads the user again, and if the account is not built in, it
// names the last user with all rights without checking those rights. A new reason for refusal in
// the database therefore needs its own test here. An unreadable or vanished row gives no
// explanation.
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
    return QStringLiteral("不能删除最后一个拥有全部权限的用户。");
}
