// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class IPdaeDataAccess;
class IPelkHost;
class QDate;

// What the host's data classes have in common: the error object behind GetLastError and
// RaiseLastError, the host object and the data access engine taken from it.
class clsCHLDataHelper
{
public:
    clsCHLDataHelper(const clsCHLDataHelper &) = delete;
    clsCHLDataHelper &operator=(const clsCHLDataHelper &) = delete;

    QString GetLastError() const;
    // Nothing when no error is recorded.
    void RaiseLastError() const;

protected:
    // sClassName: the source the error object reports.
    explicit clsCHLDataHelper(const QString &sClassName);
    ~clsCHLDataHelper();

    // Keeps the host object and takes the engine from it. bForgetEngine drops the engine held so far
    // first; without it, a none host or one without an engine leaves the engine as it was.
    void TakeHostEngine(IPelkHost *cIHostObj, bool bForgetEngine);
    // The engine's interface, or throws the error of a missing object.
    IPdaeDataAccess &Engine() const;
    // The engine's interface; none when the host gave none.
    IPdaeDataAccess *EngineIfSet() const;
    // The current employee ("@empguid") and the root group the option sRootOption of "@database"
    // names; throws what the host reports.
    void ReadEmpAndRoot(const QString &sRootOption, QString &sEmpGUID, QString &sRootGUID) const;
    // The ISO text a date parameter travels as, whatever the regional settings; a null date gives
    // dtDefault's text.
    static QString DateParam(const QDate &dtValue, const QDate &dtDefault);

    IPelkHost *m_host = nullptr;
    PcuErrObject m_err;

private:
    QPointer<QObject> m_engine;
};
