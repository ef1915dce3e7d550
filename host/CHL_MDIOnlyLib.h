// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

// The built-in library of the host's own windows (library-list object "@mdionly"). Its process key
// is the lower-case command name, for some commands followed by "-" and the lower-case value that
// tells one window from another (a GUID, a list source, a report id), so that a repeated command
// brings its open window to the front. The windows these commands open are not part of this program:
// the commands have no handler and each is refused like an unknown command.
class CHL_MDIOnlyLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    explicit CHL_MDIOnlyLib();
    ~CHL_MDIOnlyLib() override;

    QString ModuleGUID() const override;
    QString ModuleObject() const override;
    // The twenty lookup lists the library's windows read.
    bool GetLookupDataList(QString &sLookDataList) override;
    // False with "Invalid command - " and the command XML when the command name cannot be read.
    bool GenerateCommandKey(const PcuCommand &cCommand, QString &sKey) override;
};
