// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

#include <QtCore/QStringList>

// The built-in library of the host's own windows (library-list object "@mdionly"). Its process key
// is the lower-case command name, for some commands followed by "-" and the lower-case value that
// tells one window from another (a GUID, a list source, a report id), so that a repeated command
// brings its open window to the front.
class CHL_MDIOnlyLib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    explicit CHL_MDIOnlyLib();
    ~CHL_MDIOnlyLib() override;

    QString ModuleGUID() const override;
    QString ModuleObject() const override;
    // The names of the library's command table, in its order (lower case), whether the command
    // configuration enables them or not.
    static QStringList CommandNames();
    // The twenty lookup lists the library's windows read.
    bool GetLookupDataList(QString &sLookDataList) override;
    // False with "Invalid command - " and the command XML when the command name cannot be read.
    bool GenerateCmdString(const QString &sCmdXml, QString &sCmdString) override;

protected:
    ENUM_CMD_RESULT prvHandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                 QWidget *ParentForm) override;
};
