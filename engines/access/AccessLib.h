// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

// The access command library of the access engine, created as "PelkCmdEngine6.AccessLib": section
// "AccessLib" of the command configuration file, the resource-rights list "s_sys_res_func" and the
// listener of the case group (2000). Its commands come with the sharing and system-option windows.
class AccessLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    AccessLib();
    ~AccessLib() override;

    QString ModuleGUID() const override;
    bool GetLookupDataList(QString &sLookDataList) override;
};
