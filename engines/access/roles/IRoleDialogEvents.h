// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the role dialogs ask of their owner while they are open (the role data class answers them).
// Each call runs while the dialog waits: sErrMsg arrives empty; left empty it accepts, a text refuses
// and the dialog shows it and stays open.
class IRoleItemEvents
{
public:
    virtual ~IRoleItemEvents() = default;

    // A role to add: its GUID and its row ("_guid_", "_name_", "_desc_").
    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    // The same for an edited role.
    virtual void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
};

class IRoleMemberEvents
{
public:
    virtual ~IRoleMemberEvents() = default;

    // The role's member list as the dialog read it and its complete new list: datasets whose block "D"
    // holds one row per user ("_guid_"). The owner stores the difference.
    virtual void SetRoleMember(const QString &sRoleGUID, const QString &sReadUserListXml,
                               const QString &sUserListXml, QString &sErrMsg) = 0;
};

class IRoleAccessEvents
{
public:
    virtual ~IRoleAccessEvents() = default;

    // The role's rights as the dialog read them and its complete new rights: its function rights (data
    // block "D" of "func_guid" rows) and the default resource rights it grants its child roles (a
    // dataset whose block "D" holds their rows). The owner stores the difference.
    virtual void SetAccess(const QString &sRoleGUID, const QString &sReadFuncRefXml, const QString &sReadResRefXml,
                           const QString &sFuncRefXml, const QString &sResRefXml, QString &sErrMsg) = 0;
};
