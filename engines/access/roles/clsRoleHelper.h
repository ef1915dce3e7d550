// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IRoleDialogEvents.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class DataChangeListener;
class IPdaeDataAccess;
class IPelkHost;
class QWidget;
class frmRoleAccess;
class frmRoleItem;
class frmRoleMember;

// The role data class: one instance per role command. It opens the role dialogs modally, answers
// their write events through the "role." functions and tells the management data group (6003) about
// every added, changed or deleted role and every change of a role's members; rights changes are not
// announced. Public operations clear the error, trap everything and answer false with it recorded.
//
// A copy (SaveAs) is written as one transaction of the new role and its rights, so a copy that fails
// leaves no role behind.
class clsRoleHelper : public IRoleItemEvents, public IRoleAccessEvents, public IRoleMemberEvents
{
public:
    clsRoleHelper();
    ~clsRoleHelper() override;
    clsRoleHelper(const clsRoleHelper &) = delete;
    clsRoleHelper &operator=(const clsRoleHelper &) = delete;

    QString GetLastError() const;
    // Throws the recorded error; nothing when none is recorded.
    void RaiseLastError() const;
    // Keeps the host and takes its data access engine.
    void SetHostObj(IPelkHost *cHostObj);
    // The listener told about changes; none: changes are written, nobody is told.
    void SetDataChangeListener(DataChangeListener *cDCListener);

    // The dialog operations answer true once the dialog closed, also when it was cancelled (the
    // result then empty); false after an error, before or without a dialog.
    // A new role, preset from the row of sOptionXml; the result is the row of the final OK.
    bool AddItem(const QString &sOptionXml, QString &sResultXml, QWidget *ParentForm = nullptr);
    bool EditItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm = nullptr);
    // A copy of the role under a new name, holding its function rights and child-role defaults.
    bool SaveAs(const QString &sGUID, QString &sResultXml, QWidget *ParentForm = nullptr);
    // The rights dialog; a built-in role only shows its rights. The result is the function rights the
    // dialog hands back.
    bool EditAccess(const QString &sGUID, QString &sResultXml, QWidget *ParentForm = nullptr);
    // The members dialog; a built-in role only shows its members.
    bool EditMember(const QString &sGUID, QString &sResultXml, QWidget *ParentForm = nullptr);
    bool ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm = nullptr);
    // Deletes the role (checks belong to the caller); sResultXml, when given, names the deleted GUID.
    bool DeleteItem(const QString &sGUID, QString *sResultXml = nullptr);
    // Writes the row; sDataItemXml becomes the stored row when it can be read back.
    bool UpdateItemData(const QString &sGUID, QString &sDataItemXml);

    // The rights the user changed against the rights read (the two rights texts each, their first data
    // block) are written in one transaction: rights added, rights taken away, and resource rights whose
    // access changed (only from the access read). A right another user changed the same way stays; one
    // he gave another access fails the whole write with "角色权限已被其他用户修改，请重新打开后再保存。".
    bool DBSetAccess(const QString &sRoleGUID, const QString &sReadFuncRefXml, const QString &sReadResRefXml,
                     const QString &sFuncRefXml, const QString &sResRefXml);
    // The users moved into and out of the role against the member list read (datasets, block "D"), in
    // one transaction. A user another user put into another role meanwhile fails the whole write with
    // "角色成员已被其他用户修改，请重新打开后再保存。".
    bool DBSetRoleMember(const QString &sRoleGUID, const QString &sReadUserListXml, const QString &sUserListXml);

    // The transactions DBSetAccess and DBSetRoleMember run, as transaction XML (no calls when nothing
    // changed).
    static QString AccessTransaction(const QString &sRoleGUID, const QString &sReadFuncRefXml,
                                     const QString &sReadResRefXml, const QString &sFuncRefXml,
                                     const QString &sResRefXml);
    static QString MemberTransaction(const QString &sRoleGUID, const QString &sReadUserListXml,
                                     const QString &sUserListXml);

    // The dialogs' events. A refusal answers the recorded error, else the operation's fixed text.
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void SetAccess(const QString &sRoleGUID, const QString &sReadFuncRefXml, const QString &sReadResRefXml,
                   const QString &sFuncRefXml, const QString &sResRefXml, QString &sErrMsg) override;
    void SetRoleMember(const QString &sRoleGUID, const QString &sReadUserListXml, const QString &sUserListXml,
                       QString &sErrMsg) override;

private:
    IPdaeDataAccess &Engine() const;
    // The item dialog over ParentForm in nMode with sDataXml; the result is its row after OK unless
    // bReadBack is false.
    void ShowItemDialog(qint32 nMode, const QString &sDataXml, const QString &sCaption, bool bReadBack,
                        QString &sResultXml, QWidget *ParentForm);
    // The role's row; error -1 "指定的项目没有找到。" when there is none.
    QString DBGetItem(const QString &sGUID);
    void DBGetRefItems(const QString &sGUID, QString &sFuncRefXml, QString &sResRefXml);
    void DBAddItem(const QString &sDataXml);
    // The role and the copy of sSourceGUID's rights in one transaction.
    void DBAddCopy(const QString &sSourceGUID, const QString &sDataXml);
    void DBUpdateItem(const QString &sGUID, const QString &sDataXml);
    // The item dialog's save: only the fields the user changed against the row the dialog was opened
    // with, under the role's row version; a field another user changed meanwhile refuses it and
    // nothing is stored.
    void DBSaveEditedItem(const QString &sGUID, const QString &sDataXml);
    void DBDeleteItem(const QString &sGUID);
    void RunTransaction(const QString &sTransXml);
    // Runs the transaction unless it has no calls.
    void RunChanges(const QString &sTransXml);
    void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam);

    PcuErrObject m_err;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<DataChangeListener> m_listener;
    // While SaveAs shows its dialog: the role every added role copies.
    QString m_copySource;
    // The role the edit dialog was opened with.
    QString m_readGUID;
    QString m_readRowXml;
    frmRoleItem *wndDataItem = nullptr;
    frmRoleAccess *wndAccess = nullptr;
    frmRoleMember *wndMember = nullptr;
};
