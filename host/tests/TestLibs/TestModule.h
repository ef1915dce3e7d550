// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkModule.h"

#include "PcuErrObject.h"

#include <QtCore/QObject>

// What the test libraries answer alike through the module contract: a fixed GUID and class, the name
// given by the module option "modname", no title, description, icons or version, and the errors kept
// in m_err. The module information holds "guid" and "name". A library overrides what it answers
// differently.
class TestModule : public QObject, public IPelkModule
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule)

public:
    ~TestModule() override;

    void RaiseLastError() override;
    QString GetLastError() override;
    bool GetModuleInfo(QString &sXmlInfo) override;
    QString ModuleName() const override;
    QString ModuleGUID() const override;
    QString ModuleTitle() const override;
    QString ModuleDesc() const override;
    QString ModuleObject() const override;
    QIcon ModuleIcon16() const override;
    QIcon ModuleIcon32() const override;
    PelkModuleTypeEnum ModuleType() const override;
    QString ModuleVersion() const override;
    void SetOption(const QString &sOptionName, const QString &sOptionValue) override;
    void SetHostObject(IPelkHost *cHObj) override;

protected:
    // sClassName is the class the test libraries' root object creates, without "HostTestLibs.".
    TestModule(QString sGUID, QString sClassName, QObject *parent);

    const QString &ClassName() const { return m_className; }

    IPelkHost *m_host = nullptr;
    PcuErrObject m_err;

private:
    QString m_guid;
    QString m_className;
    QString m_name;
};
