// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPMDataMgr.h"

#include "PMThisUtils.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsLookupDataMgr.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <vector>

namespace EngineUtils = pce4::ThisUtils;

namespace {

// The status columns, in the order of the counts.
constexpr const char *kCountColumns[] = {"info_count", "task_count", "appointment_count",
                                         "alert_count", "msg_count", "msgr_count"};
// Parallel to kCountColumns and to the Count enum: one index i picks the column, its mark and its
// place in m_counts, so the three must keep the same order.
constexpr const char *kChangeMarks[] = {"info_changed", "task_changed", "appointment_changed",
                                        "alert_changed", "msg_changed", "msgr_changed"};

// The counts are indexes into kCountColumns. Tasks and appointments share one data set, hence {1,
// 2}: a change in either count reloads both.
struct CategoryDef {
    const char *function;
    std::vector<int> counts;
};

// In the order a check handles them.
const CategoryDef kCategoryDefs[] = {
    {"pm.getpmdata_info", {0}},
    {"pm.getpmdata_task", {1, 2}},
    {"pm.getpmdata_alert", {3}},
    {"pm.getpmdata_msgcount", {4}},
    {"pm.getpmdata_msgrstatus", {5}},
};

// Throws instead of answering null, so that inside the guard of CheckPMData a missing or destroyed
// engine ends the check with false and a kept error.
IPdaeDataAccess &engineOf(const QPointer<QObject> &engine)
{
    auto *access = qobject_cast<IPdaeDataAccess *>(engine.data());
    if (!access)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *access;
}

} // namespace

clsPMDataMgr::clsPMDataMgr()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsPMDataMgr"));
}

clsPMDataMgr::~clsPMDataMgr() = default;

QString clsPMDataMgr::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsPMDataMgr::RaiseLastError() const
{
    m_err.Raise();
}

bool clsPMDataMgr::IsMovingFile() const
{
    // The cast of a null or destroyed engine gives null, so this question answers false where
    // engineOf would throw.
    auto *access = qobject_cast<IPdaeDataAccess *>(m_engine.data());
    return access && access->IsMovingFile();
}

void clsPMDataMgr::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    // Both pointers are emptied first, so that nothing from an earlier host remains when the new
    // one is null or does not offer the object.
    m_engine = nullptr;
    m_lookup = nullptr;
    QObject *object = nullptr;
    if (cHostObj && cHostObj->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
    object = nullptr;
    if (cHostObj && cHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = object;
}

QString clsPMDataMgr::prvEmpGUID() const
{
    return m_host ? m_host->GetCurrentEmpGUID() : QString();
}

void clsPMDataMgr::ClearPMData()
{
    for (CategoryState &category : m_categories) {
        category.data.clear();
        category.updated = true;
    }
    // With every count at 0, the next check reloads just the categories whose answered count is
    // not 0; the others keep their empty set.
    m_counts.fill(0);
    // An invalid day switches off the day's-turn test until a task set has been read again.
    m_taskDay = {};
    m_hourChargeCount.reset();
    m_hourChargeChanged = false;
}

void clsPMDataMgr::DataHandedOver()
{
    for (CategoryState &category : m_categories)
        category.updated = false;
    m_hourChargeChanged = false;
}

void clsPMDataMgr::DataHandedOver(bool bTaskAppTaken, bool bAlertTaken)
{
    // Read before DataHandedOver lowers every flag. A flag that was already down stays down even
    // when the pane reports its set as not taken.
    const bool taskKept = m_categories[TaskApp].updated && !bTaskAppTaken;
    const bool alertKept = m_categories[Alert].updated && !bAlertTaken;
    DataHandedOver();
    m_categories[TaskApp].updated = taskKept;
    m_categories[Alert].updated = alertKept;
}

bool clsPMDataMgr::CheckPMData()
{
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_engine);
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), prvEmpGUID());
        QString statusXml;
        if (!engine.SimpleGetDataItem(QStringLiteral("pm.getdatachangestatus"), &params, statusXml, true))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        // The host's polled lists (the desktop, the side bar's counters) take their change check from
        // this answer rather than asking again.
        if (auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup.data()))
            lookup->ShareChangeStatus(prvEmpGUID(), statusXml);
        PcuGeneralItems status;
        QString why;
        if (!status.Parse(statusXml, false, {}, &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
        // A missing or non-numeric column counts as 0.
        std::array<qint32, CountCount> answered{};
        std::array<bool, CountCount> changed{};
        for (int i = 0; i < CountCount; ++i) {
            answered[i] = EngineUtils::StrToLong(status.GetItemValueByName(QLatin1String(kCountColumns[i])), 0);
            // Any difference counts, not just a rise: a stored 7 answered by 5 is a change too.
            changed[i] = answered[i] != m_counts[i];
            status.SetItemValueByNameAdd(QLatin1String(kChangeMarks[i]), changed[i] ? QStringLiteral("1")
                                                                                     : QStringLiteral("0"));
        }
        // Saved before the loads, so StatusRow shows this check's marks even when a load below
        // fails.
        if (!status.Save(m_statusRow, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
        // The billable-hour lists hold no data set here: they read their own rows when told.
        const qint32 hourCharge = EngineUtils::StrToLong(status.GetItemValueByName(QStringLiteral("hourcharge_count")), 0);
        // For example, a first answer of 12 is just stored; a later 15 raises the flag, and
        // another 15 after that leaves it up until the hand-over.
        if (m_hourChargeCount && *m_hourChargeCount != hourCharge)
            m_hourChargeChanged = true;
        // Stored at once, unlike the category counts: no load depends on it, and the raised flag
        // outlives a failure further down.
        m_hourChargeCount = hourCharge;

        // Added after the status query, so it goes with the data set calls alone.
        params.Add(QStringLiteral("resetflag"), QStringLiteral("1"));
        // Taken once per check. If midnight passes during the loads, the earlier day is stored and
        // the next check reads the task set again.
        const QDate today = m_today();
        for (int c = 0; c < CategoryCount; ++c) {
            const CategoryDef &def = kCategoryDefs[c];
            // The task set holds today's finished tasks: a new day changes it without any write.
            bool categoryChanged = c == TaskApp && m_taskDay.isValid() && m_taskDay != today;
            for (int i : def.counts)
                categoryChanged = categoryChanged || changed[i];
            if (!categoryChanged)
                continue;
            // Emptied first: a failed load leaves no stale rows, and its count unchanged makes the
            // next check load it again.
            CategoryState &category = m_categories[c];
            category.data.clear();
            QString data;
            if (!engine.SimpleGetDataItem(QLatin1String(def.function), &params, data))
                throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
            category.data = data;
            // A category's counts move together and only after its load succeeded. With tasks
            // going from 4 to 5 and appointments staying at 2, one load settles both.
            for (int i : def.counts)
                m_counts[i] = answered[i];
            category.updated = true;
            // Set only after a successful load, so a read that fails at the day's turn is tried
            // again by the next check.
            if (c == TaskApp)
                m_taskDay = today;
        }
        return true;
    });
}

bool clsPMDataMgr::UpdateLoginSignature(qint32)
{
    // Drops an error kept from an earlier check, so that GetLastError does not report it after
    // this success.
    m_err.Clear();
    return true;
}
