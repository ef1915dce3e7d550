// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include "PelkError.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class IPdaeDataAccess;
class IPelkHost;

// What every data class of the host and of the engine libraries stands on: the error holder behind
// GetLastError and RaiseLastError, the host object, the data access engine taken from it and the
// current employee.
class clsHostDataHelper
{
public:
    clsHostDataHelper(const clsHostDataHelper &) = delete;
    clsHostDataHelper &operator=(const clsHostDataHelper &) = delete;

    QString GetLastError() const { return m_err.GetErrorMsg(); }
    // Nothing when no error is recorded.
    void RaiseLastError() const { m_err.Raise(); }

    // "对象变量或 With 块变量未设置": what a class without its host, engine or options throws.
    static pelk::Error ObjectNotSet();

protected:
    // The product and the class name the error holder reports.
    clsHostDataHelper(const QString &sProductName, const QString &sClassName);
    ~clsHostDataHelper();

    // Keeps the host object and takes the engine from it. bForgetEngine drops the engine held so far
    // first; without it, a none host or one without an engine leaves the engine as it was.
    void TakeHostEngine(IPelkHost *cIHostObj, bool bForgetEngine);
    // The engine's interface, or throws ObjectNotSet.
    IPdaeDataAccess &Engine() const;
    // The engine's interface; none when the host gave none.
    IPdaeDataAccess *EngineIfSet() const;
    // The engine object itself, for its other interfaces; none when the host gave none.
    QObject *EngineObject() const { return m_engine.data(); }
    // The host's current employee; empty without a host.
    QString CurrentEmpGUID() const;

    PcuErrObject m_err;
    IPelkHost *m_host = nullptr;

private:
    QPointer<QObject> m_engine;
};
