// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostEmpLists.h"

#include "HostErrors.h"
#include "HostMduPelk.h"

#include "IPdaeDataAccess.h"

#include "PdsLookupDataMgr.h"

#include "PcuGeneralItems.h"

#include "PelkGuard.h"

#include <QtCore/QStringList>

namespace {

using phost::internalError;

// What a list depends on, as its definition in the function library reads it: the change times of
// its tables and the values of the change status ("pm.getdatachangestatus") that move with its rows.
// A list not named here is read in every round.
QStringList trackedValues(const QString &sFuncName)
{
    static const QStringList cases = {QStringLiteral("d_case"), QStringLiteral("d_emp"),
                                      QStringLiteral("s_s_case_status"), QStringLiteral("s_s_case_type")};
    // The current items hold today's finished ones: a new day changes them without a write.
    static const QStringList top = {QStringLiteral("task_count"), QStringLiteral("appointment_count"),
                                    QStringLiteral("server_today"), QStringLiteral("d_case"),
                                    QStringLiteral("d_contact")};
    // Time alone makes an open item overdue: the count of those moves then.
    static const QStringList overdue = {QStringLiteral("task_count"), QStringLiteral("appointment_count"),
                                        QStringLiteral("overdue_count"), QStringLiteral("d_case"),
                                        QStringLiteral("d_contact")};
    if (sFuncName == u"case.getcaselist_toclose" || sFuncName == u"case.getcaseitembyguid")
        return cases;
    if (sFuncName == u"pm.gettoptaskitemsbyemp")
        return top;
    if (sFuncName == u"pm.getoverduetaskitemsbyemp")
        return overdue;
    return {};
}

} // namespace

HostEmpLists::HostEmpLists(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("HostEmpLists"));
    m_err.SetDefaultErrorInfo(phost::mduPELK::GetProductName());
}

HostEmpLists::~HostEmpLists() = default;

void HostEmpLists::SetDataAccess(QObject *cDAE)
{
    m_cDAE = cDAE;
    Clear();
}

void HostEmpLists::SetChangeStatusSource(PdsLookupDataMgr *cLookup)
{
    if (m_lookup == cLookup)
        return;
    if (m_lookup)
        disconnect(m_lookup, nullptr, this, nullptr);
    m_lookup = cLookup;
    if (cLookup)
        connect(cLookup, &PdsLookupDataMgr::ChangeStatusShared, this, &HostEmpLists::prvStatusShared);
}

void HostEmpLists::prvStatusShared()
{
    if (!m_bHasTimes || m_bStale || !m_lookup)
        return;
    // Looked at, not taken: the next round takes it.
    quint64 serial = m_nStatusSerial;
    QString answer;
    if (!m_lookup->TakeChangeStatus(m_sEmpGUID, serial, answer))
        return;
    QHash<QString, QString> values;
    try {
        values = prvStatusValues(answer);
    } catch (...) {
        // A status that cannot be read is the next round's to report.
        return;
    }
    if (values == m_times)
        return;
    m_bStale = true;
    Q_EMIT ListsChanged();
}

QObject *HostEmpLists::DataAccess() const
{
    return m_cDAE.data();
}

void HostEmpLists::BeginRound(const QObject *cReader)
{
    m_beginning.insert(cReader);
}

void HostEmpLists::BeginRound(QObject *cReader, QPointer<HostEmpLists> &cHeard, std::function<void()> fnChanged)
{
    BeginRound(cReader);
    if (cHeard == this)
        return;
    cHeard = this;
    connect(this, &HostEmpLists::ListsChanged, cReader, std::move(fnChanged), Qt::QueuedConnection);
}

void HostEmpLists::Clear()
{
    m_answers.clear();
    m_times.clear();
    m_timesServed.clear();
    m_bHasTimes = false;
    m_bStale = false;
}

QString HostEmpLists::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void HostEmpLists::RaiseLastError() const
{
    m_err.Raise();
}

bool HostEmpLists::GetRows(const QObject *cReader, const QString &sEmpGUID, const QString &sFuncName,
                           const QString &sParamName, const QString &sValue, QString &sRows, bool bSingleRow)
{
    return pelk::guard(m_err, false, [&] {
        if (sEmpGUID != m_sEmpGUID) {
            Clear();
            m_sEmpGUID = sEmpGUID;
        }
        const QString key = sFuncName + u'\n' + sParamName + u'=' + sValue + (bSingleRow ? u"\n1" : u"\n0");
        auto found = m_answers.find(key);
        if (found != m_answers.end() && !found->served.contains(cReader)) {
            found->served.insert(cReader);
            sRows = found->rows;
            return true;
        }
        // A new round of this list.
        const QString stamp = prvStamp(cReader, sFuncName);
        if (found != m_answers.end() && !stamp.isEmpty() && found->stamp == stamp) {
            found->served = {cReader};
            sRows = found->rows;
            return true;
        }
        Answer answer;
        answer.rows = ReadRows(m_cDAE.data(), sFuncName, sParamName, sValue, bSingleRow);
        answer.stamp = stamp;
        answer.served = {cReader};
        sRows = answer.rows;
        m_answers.insert(key, std::move(answer));
        return true;
    });
}

QString HostEmpLists::prvStamp(const QObject *cReader, const QString &sFuncName)
{
    const QStringList tables = trackedValues(sFuncName);
    if (tables.isEmpty())
        return {};
    const bool newTick = m_beginning.contains(cReader);
    m_beginning.remove(cReader);
    if (!m_bHasTimes || (newTick && (m_bStale || m_timesServed.contains(cReader)))) {
        m_bStale = false;
        // Until a status comes back, no list is served on the last one's: a failing check fails
        // every tracked list of the tick.
        m_bHasTimes = false;
        // Asked before the list is read: a change between the two reads only makes the next round
        // read the list once more. A status the monitor read since the last round serves as this
        // round's (it polls more often than the lists' readers tick); without one it is asked here.
        QString answer;
        if (!m_lookup || !m_lookup->TakeChangeStatus(m_sEmpGUID, m_nStatusSerial, answer)) {
            auto *data = qobject_cast<IPdaeDataAccess *>(m_cDAE.data());
            if (!data)
                throw phost::objectNotSet();
            PcuGeneralItems params;
            params.Add(QStringLiteral("empguid"), m_sEmpGUID);
            if (!data->SimpleGetDataItem(QStringLiteral("pm.getdatachangestatus"), &params, answer, true))
                throw internalError(data->GetLastError());
        }
        m_times = prvStatusValues(answer);
        m_bHasTimes = true;
        m_timesServed = {cReader};
    } else {
        m_timesServed.insert(cReader);
    }
    QString stamp;
    for (const QString &table : tables) {
        const QString time = m_times.value(table);
        if (time.isEmpty())
            return {};
        stamp += time + u'\n';
    }
    return stamp;
}

QHash<QString, QString> HostEmpLists::prvStatusValues(const QString &sAnswer)
{
    PcuGeneralItems status;
    QString why;
    if (!sAnswer.isEmpty() && !status.Parse(sAnswer, false, {}, &why))
        throw internalError(why);
    QHash<QString, QString> values;
    for (const QString &name : {QStringLiteral("task_count"), QStringLiteral("appointment_count"),
                                QStringLiteral("overdue_count"), QStringLiteral("server_today")})
        values.insert(name, status.GetItemValueByName(name));
    // "table=time;table=time", as the status joins them.
    const QStringList pairs = status.GetItemValueByName(QStringLiteral("table_times")).split(u';');
    for (const QString &pair : pairs) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals > 0)
            values.insert(pair.left(equals).toLower(), pair.mid(equals + 1));
    }
    return values;
}

QString HostEmpLists::ReadRows(QObject *cDAE, const QString &sFuncName, const QString &sParamName,
                               const QString &sValue, bool bSingleRow)
{
    auto *data = qobject_cast<IPdaeDataAccess *>(cDAE);
    if (!data)
        throw phost::objectNotSet();
    PcuGeneralItems params;
    params.Add(sParamName, sValue);
    QString rows;
    if (!data->SimpleGetDataItem(sFuncName, &params, rows, bSingleRow))
        throw internalError(data->GetLastError());
    return rows;
}
