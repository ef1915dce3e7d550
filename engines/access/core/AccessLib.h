// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

class PcuGeneralItems;

// The access command library of the access engine, created as "PelkCmdEngine6.AccessLib": section
// "AccessLib" of the command configuration file, the resource-rights list "s_sys_res_func" and the
// listener of the case group (2000), kept and handed to nobody. Its three commands start enabled:
// "access.setcase" (option "caseguid") and "access.setcontact" (option "contactguid") share one case
// or contact, after the user's share right on it ("case.share", "con.share") was checked; they answer
// cancel once the sharing dialog closed, saved or not. "sysoption.mgmt" opens the system options editor
// and answers cancel once it closed, saved or not; options that cannot be read fail the command.
//
// A share command without its resource is refused before any check: an empty GUID names nothing the
// right could be asked for, and the dialog would have nothing to write to.
class AccessLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    AccessLib();
    ~AccessLib() override;

    QString ModuleGUID() const override;
    bool GetLookupDataList(QString &sLookDataList) override;

private:
    // What one share command names.
    struct ShareKind
    {
        const char16_t *option;
        qint16 resType;
        const char16_t *rightKey;
        const char16_t *missingText;
    };

    ENUM_CMD_RESULT HandleAccessSetCase(const PcuGeneralItems &cCmdOptions, QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleAccessSetContact(const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                           QWidget *ParentForm);
    ENUM_CMD_RESULT HandleSysOptionMgmt(QString &sResultXml, QWidget *ParentForm);
    ENUM_CMD_RESULT HandleShare(const ShareKind &cKind, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                QWidget *ParentForm);
};
