// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

class PcuGeneralItems;

// The role command library of the access engine, created as "PelkCmdEngine6.RoleLib": the eight
// "role." commands (all enabled from the start), section "RoleLib" of the command configuration file,
// the function-rights list "s_sys_func", and the listener of the management data group (6003), which
// its role data classes announce their changes through.
//
// A handler takes the command's name as written, its parameter list (the options and the root
// attributes of the command XML), the result text and the owner of its dialogs. A handler answers
// success when it leaves a result, cancel when it leaves none, and fails (pelk::Error) otherwise;
// a data class that answers false fails the command with its error, or the operation's own text when
// it recorded none.
class RoleLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    RoleLib();
    ~RoleLib() override;

    QString ModuleGUID() const override;
    bool GetLookupDataList(QString &sLookDataList) override;

private:
    using Handler = ENUM_CMD_RESULT (RoleLib::*)(const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                                 QWidget *ParentForm);

    ENUM_CMD_RESULT HandleRoleNew(const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleRoleEdit(const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleRoleDelete(const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleRoleEditAccess(const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleRoleSaveAs(const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleRoleEditMember(const PcuGeneralItems &, QString &, QWidget *);
    ENUM_CMD_RESULT HandleRoleSelect(const PcuGeneralItems &, QString &, QWidget *);
};
