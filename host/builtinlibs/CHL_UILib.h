// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsBuiltInCmdHandlerLib.h"

#include <QtCore/QPointer>

class IHostUiCommands;

// The built-in library of the "ui.", "help." and "tools." commands (library-list object "@ui"): each
// command becomes one user-interface operation of the host (IHostUiCommands). Its process key is the
// command XML itself, so no two commands share a process.
class CHL_UILib : public clsBuiltInCmdHandlerLib
{
    Q_OBJECT

public:
    explicit CHL_UILib();
    ~CHL_UILib() override;

    QString ModuleGUID() const override;
    QString ModuleObject() const override;
    // Keeps the host, and its user-interface operations when it offers them.
    void SetHostObject(IPelkHost *cHObj) override;
    bool GetLookupDataList(QString &sLookDataList) override;
    bool GenerateCommandKey(const PcuCommand &cCommand, QString &sKey) override;

private:
    // The host's operations; throws the missing-object error when the host offers none.
    IHostUiCommands &prvUi() const;

    QPointer<QObject> m_hostObject;
};
