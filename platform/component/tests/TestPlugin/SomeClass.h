// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkCmdHandlerLib.h"
#include "IPelkDbModule.h"

#include <QtCore/QObject>

// A class of the test plugin that implements two contracts, so that a test can tell which ones a
// created object answers to. It handles the one command "test.ping".
class SomeClass : public QObject, public IPelkDbModule, public IPelkCmdHandlerLib
{
    Q_OBJECT
    Q_INTERFACES(IPelkDbModule IPelkCmdHandlerLib)

public:
    explicit SomeClass(QObject *parent = nullptr);
    ~SomeClass() override;

    QString GetLastError() override;
    void RaiseLastError() override;

    bool GetLookupDataList(QString &sLookDataList) override;
    bool SetLookupDataMgr(QObject *cLDataMgr) override;
    bool SetDataAccessEngine(QObject *cDAEObj) override;

    bool Initialize() override;
    bool GetCmdInfo(const QString &sCmdXml, QString &sInfoXml) override;
    bool CanHandleCmd(const QString &sCmdXml) override;
    bool ValidateCmd(const QString &sCmdXml, QVariant *sResultXml = nullptr) override;
    bool GenerateCmdString(const QString &sCmdXml, QString &sCmdString) override;
    ENUM_CMD_RESULT HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                              QWidget *ParentForm = nullptr) override;
};
