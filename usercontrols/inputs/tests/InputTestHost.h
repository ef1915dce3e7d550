// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkHost.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

// A host for the input controls' tests: hands out the data access object and the user GUID it is
// given, and answers RunCmd through a function the test sets (recording each command and parent).
class InputTestHost : public IPelkHost
{
public:
    // Answers a command: true with the result text, or false with the error text in sError.
    using CommandHandler = std::function<bool(const QString &sCmdXml, QString &sResult, QString &sError)>;

    QObject *dataAccess = nullptr;
    QString userGUID;
    CommandHandler commands;
    QStringList ranCommands;
    QList<QPointer<QWidget>> parents;
    QString lastError;

    void RaiseLastError() override;
    QString GetLastError() override;
    ENUM_HOST_MODE GetCurrentMode() override;
    IPelkSkin *GetCurrentSkin() override;
    QString GetCurrentUserID() override;
    QString GetCurrentEmpGUID() override;
    QDateTime GetServerTime() override;
    QString GenerateTempFilename(const QString &sExtName, bool bRegister) override;
    QWidget *GetHostForm() override;
    bool RegisterSkinClient(QObject *cObj) override;
    bool UnRegisterSkinClient(QObject *cObj) override;
    bool RegisterDocEditHandler(QObject *cObj) override;
    bool UnRegisterDocEditHandler(QObject *cObj) override;
    QObject *GetDocEditHandler(const QString &sGUID) override;
    bool RegisterObject(const QString &sGUID, QObject *cObj) override;
    bool UnRegisterObject(const QString &sGUID) override;
    QObject *GetRegisteredObject(const QString &sGUID) override;
    bool RegisterHistoryData(const QString &sKey, const QString &sHistoryData) override;
    QString GetRegisteredHistoryData(const QString &sKey) override;
    bool RunCmd(const QString &sCmdXml, QVariant *sResultXml, QWidget *ParentForm) override;
    bool IsRunningCmd(const QString &sCmdXml, bool bBringToFront) override;
    QObject *GetDataChangeListener(DataChangeIDEnum eDCID) override;
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override;
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override;
    bool UpdateData(const QString &sDataSpecifier, const QString &sValue) override;
    qint32 RegisterTempFile(const QString &sFileName, const QString &sKey) override;
    QString GetRegisteredTempFile(const QString &sKey) override;
};
