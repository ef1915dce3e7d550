// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QString>

struct HostState;

// The station's side of the host: the values modules ask for by name (the user's, the firm's, the
// folders) and the server's clock.
class HostStation
{
public:
    explicit HostStation(HostState &cState);

    // The values of "@name" specifiers (see IPelkHost::QueryData); anything else answers empty.
    QString QueryData(const QString &sDataSpecifier) const;

    // Reads the server time through the common database operations: true when the engine is
    // connected afterwards. A failed read disconnects the engine only when its connection is broken.
    bool CheckDatabaseConnection(QDateTime &dtServerTime);
    // The last server time read plus the time passed since; read once when there is none yet. The
    // zero date while no reading ever succeeded.
    QDateTime GetServerTime();
    // Takes a reading made away from the shared engine (the main window's probe) as the clock's last
    // one; the zero date, no answer, leaves the clock running on from the reading before.
    void TakeServerTimeReading(const QDateTime &dtServerTime);
    // The last reading plus the time passed since, without asking the database; the zero date while
    // there is none.
    QDateTime RunningServerTime() const;
    bool HasServerTimeReading() const { return m_serverTimeAge.isValid(); }
    // Whether the host's data access holds its connection, as it last found it (no database call).
    bool IsDatabaseConnected() const;

private:
    HostState &m_state;
    QDateTime m_serverTime;
    QElapsedTimer m_serverTimeAge;
};
