// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QHash>
#include <QtCore/QMetaMethod>
#include <QtCore/QMutex>

namespace puc::detail {

// The connections to each signal of one object, as Qt announces them to the object (connectNotify,
// disconnectNotify), by the signal's method index; Qt names a signal's original form even for a
// connection made by the name of a shorter clone. Asking Qt instead (receivers() by each signal's
// name) costs as much as a list's wiring saves. Qt announces one disconnection for a call that
// removes several (a receiver or a signal left out): the tally may then count more than there are,
// never fewer, and after a disconnection of every signal at once it counts as spoilt.
class SignalTally
{
public:
    void Connected(const QMetaMethod &cSignal)
    {
        const QMutexLocker locker(&m_lock);
        ++m_counts[cSignal.methodIndex()];
    }

    void Disconnected(const QMetaMethod &cSignal)
    {
        const QMutexLocker locker(&m_lock);
        if (!cSignal.isValid()) {
            m_spoilt = true;
            return;
        }
        const auto count = m_counts.find(cSignal.methodIndex());
        if (count != m_counts.end() && --*count == 0)
            m_counts.erase(count);
    }

    // Signal index to its connections, none of them 0; a spoilt tally answers what no object has.
    QHash<int, int> Counts() const
    {
        const QMutexLocker locker(&m_lock);
        return m_spoilt ? QHash<int, int>{{-1, 1}} : m_counts;
    }

private:
    mutable QMutex m_lock;
    QHash<int, int> m_counts;
    bool m_spoilt = false;
};

} // namespace puc::detail
