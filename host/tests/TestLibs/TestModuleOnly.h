// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkModule.h"

#include <QtCore/QObject>

// A module that is no command library. It reports the name given by its module option "modname".
class TestModuleOnly : public QObject, public IPelkModule
{
    Q_OBJECT
    Q_INTERFACES(IPelkModule)

public:
    explicit TestModuleOnly(QObject *parent = nullptr);
    ~TestModuleOnly() override;

    // Returns normally in every case, so a caller cannot count on an exception from this module.
    void RaiseLastError() override;
    QString GetLastError() override;
    // Returns true even before a name is set; the name value is then empty.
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
    // The pointer is dropped, so this module cannot call back into its host.
    void SetHostObject(IPelkHost *cHObj) override;

private:
    // Empty until "modname" arrives; a later "modname" replaces it.
    QString m_name;
};
