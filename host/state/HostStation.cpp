// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostStation.h"

#include "HostMduPelk.h"
#include "HostOptionNames.h"
#include "HostState.h"

#include "PcuOption.h"

#include "IPdsDataAccess.h"
#include "PdaeDbAccessEngine.h"
#include "PdsCommonOperation.h"
#include "PdsUser.h"

#include "PelkConvert.h"

namespace {

namespace mdu = phost::mduPELK;

} // namespace

HostStation::HostStation(HostState &cState)
    : m_state(cState)
{
}

QString HostStation::QueryData(const QString &sDataSpecifier) const
{
    if (!sDataSpecifier.startsWith(u'@'))
        return {};
    const QString name = sDataSpecifier.mid(1).toLower();
    const PdsUser *user = m_state.user.get();
    const bool loggedOn = user && !user->SessionGUID().isEmpty();
    if (name == u"customerguid")
        return m_state.option ? m_state.option->GetOption(QStringLiteral("CustomerGUID"), phost::opt::kSectionDatabase,
                                                          phost::opt::kGroupGeneral)
                              : QString();
    if (name == u"customerdata")
        return m_state.customerData;
    if (name == u"sessionguid")
        return user ? user->SessionGUID() : QString();
    if (name == u"empguid")
        return user ? user->EmpGUID() : QString();
    if (name == u"contactguid")
        return user ? user->ContactGUID() : QString();
    if (name == u"empid")
        return user ? user->EmpID() : QString();
    if (name == u"emptype")
        // Like every user value, empty while nobody is logged on.
        return loggedOn ? QString::number(user->EmpType()) : QString();
    if (name == u"emptypedesc")
        return user ? user->EmpTypeDesc() : QString();
    if (name == u"userguid")
        return user ? user->UserGUID() : QString();
    if (name == u"userid")
        return user ? user->UserID() : QString();
    if (name == u"username" || name == u"empname")
        return user ? user->UserName() : QString();
    if (name == u"userfolder")
        return mdu::GetUserFolder(user ? user->UserGUID() : QString());
    if (name == u"tempfolder")
        return mdu::GetTempFolder();
    if (name == u"sysdatafolder")
        return mdu::GetSysDataFolder();
    if (name == u"systemfolder")
        return mdu::GetRootFolder();
    return {};
}

bool HostStation::CheckDatabaseConnection(QDateTime &dtServerTime)
{
    dtServerTime = pelk::conv::zeroDateTime();
    IPdsDataAccess *data = m_state.dataAccess;
    if (!data)
        return false;
    // The engine's connection serves a stored file moving on another thread: not lost, only busy.
    // The clock runs on from the last reading meanwhile.
    if (m_state.engine && data == m_state.engine.get() && m_state.engine->IsMovingFile()) {
        dtServerTime = RunningServerTime();
        return true;
    }
    try {
        const bool wasConnected = data->IsConnectionOK();
        PdsCommonOperation operation;
        operation.SetDBAccessEngine(data);
        const QDateTime serverTime = operation.OptGetServerTime();
        if (serverTime.isValid() && serverTime != pelk::conv::zeroDateTime()) {
            dtServerTime = serverTime;
            TakeServerTimeReading(serverTime);
        } else if (wasConnected && !data->IsConnectionOK()) {
            // The connection broke during this read: it is dropped once, and the engine's own waiting
            // period starts. A failed read on a sound connection, or a check while the engine waits to
            // reconnect, leaves the connection alone.
            data->DisConnect();
        }
        return data->IsConnectionOK();
    } catch (...) {
        return false;
    }
}

QDateTime HostStation::GetServerTime()
{
    // Reading the server for every request cost a database call each time and disconnected the
    // engine on one failed read; the clock runs on from the last reading instead.
    if (!m_serverTimeAge.isValid()) {
        QDateTime reading;
        CheckDatabaseConnection(reading);
    }
    return RunningServerTime();
}

QDateTime HostStation::RunningServerTime() const
{
    if (!m_serverTimeAge.isValid())
        return pelk::conv::zeroDateTime();
    return m_serverTime.addMSecs(m_serverTimeAge.elapsed());
}

bool HostStation::IsDatabaseConnected() const
{
    try {
        return m_state.dataAccess && m_state.dataAccess->IsConnectionOK();
    } catch (...) {
        return false;
    }
}

void HostStation::TakeServerTimeReading(const QDateTime &dtServerTime)
{
    if (!dtServerTime.isValid() || dtServerTime == pelk::conv::zeroDateTime())
        return;
    m_serverTime = dtServerTime;
    m_serverTimeAge.start();
}
