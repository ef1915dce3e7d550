// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

class clsHostObj;

// The built-in library of the "ui.", "help." and "tools." commands (library-list object "@ui"): each
// command becomes one user-interface operation of the host object. Its process key is the command
// XML itself, so no two commands share a process.
class CHL_UILib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    explicit CHL_UILib();
    ~CHL_UILib() override;

    QString ModuleGUID() const override;
    QString ModuleObject() const override;
    // The names of the library's command table, in its order (lower case), whether the command
    // configuration enables them or not.
    static QStringList CommandNames();
    // Keeps the host, and the host object's own class when it is one.
    void SetHostObject(IPelkHost *cHObj) override;
    bool GetLookupDataList(QString &sLookDataList) override;
    bool GenerateCmdString(const QString &sCmdXml, QString &sCmdString) override;

protected:
    ENUM_CMD_RESULT prvHandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                 QWidget *ParentForm) override;

private:
    QPointer<clsHostObj> m_cHostObj;
};
