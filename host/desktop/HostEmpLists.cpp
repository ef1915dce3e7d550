// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostEmpLists.h"

#include "HostErrors.h"
#include "HostMduPelk.h"

#include "IPdaeDataAccess.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PelkGuard.h"

#include <QtCore/QStringList>

namespace {

using phost::internalError;

// The tables with a recorded change time that a list is made of, as its definition in the function
// library joins them; a list not named here is read in every round.
QStringList trackedTables(const QString &sFuncName)
{
    static const QStringList cases = {QStringLiteral("d_case"), QStringLiteral("d_emp"),
                                      QStringLiteral("s_s_case_status"), QStringLiteral("s_s_case_type")};
    if (sFuncName == u"case.getcaselist_toclose" || sFuncName == u"case.getcaseitembyguid")
        return cases;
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

QObject *HostEmpLists::DataAccess() const
{
    return m_cDAE.data();
}

void HostEmpLists::BeginRound(const QObject *cReader)
{
    m_beginning.insert(cReader);
}

void HostEmpLists::Clear()
{
    m_answers.clear();
    m_times.clear();
    m_timesServed.clear();
    m_bHasTimes = false;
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
    const QStringList tables = trackedTables(sFuncName);
    if (tables.isEmpty())
        return {};
    const bool newTick = m_beginning.contains(cReader);
    m_beginning.remove(cReader);
    if (!m_bHasTimes || (newTick && m_timesServed.contains(cReader))) {
        // Asked before the list is read: a change between the two reads only makes the next round
        // read the list once more.
        auto *data = qobject_cast<IPdaeDataAccess *>(m_cDAE.data());
        if (!data)
            throw phost::objectNotSet();
        QString answer;
        if (!data->SimpleGetDataItem(QStringLiteral("pco.getalltableupdateinfo"), nullptr, answer))
            throw internalError(data->GetLastError());
        PcuDataset set;
        const QString block = QStringLiteral("data");
        if (!answer.isEmpty() && !set.AddData(block, answer))
            throw internalError(set.GetLastError());
        m_times.clear();
        const qint32 rows = answer.isEmpty() ? 0 : set.GetDataRowCount(block);
        for (qint32 row = 1; row <= rows; ++row) {
            const PcuGeneralItemsPtr cols = set.GetDataRowColItems(block, row);
            if (!cols)
                continue;
            m_times.insert(cols->GetItemValueByName(QStringLiteral("table_name")).toLower(),
                           cols->GetItemValueByName(QStringLiteral("update_time")));
        }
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
