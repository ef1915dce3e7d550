// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <array>
#include <functional>
#include <optional>

class IPelkHost;

// The signed-in employee's personal data for the monitor: on each check it asks the database which of
// the five categories (notices, tasks and appointments, alerts, messages, messenger status) changed,
// by "pm.getdatachangestatus", and reloads the data set of every changed one. A reloaded category
// stays flagged until the monitor has handed its data to the pane (DataHandedOver), so a check that
// fails half-way never loses a category it reloaded before the failure. Operations with database
// access answer false with the error kept for GetLastError and RaiseLastError; nothing is shown. The
// checks are virtual so that the monitor can be driven by a scripted manager in tests.
class clsPMDataMgr
{
public:
    clsPMDataMgr();
    virtual ~clsPMDataMgr();

    QString GetLastError() const;
    void RaiseLastError() const;
    // Keeps the host and asks it for the data access engine; without one every check fails.
    virtual void SetHostObj(IPelkHost *cHostObj);

    bool InfoDataUpdated() const { return m_categories[Info].updated; }
    bool TaskAppDataUpdated() const { return m_categories[TaskApp].updated; }
    bool AlertDataUpdated() const { return m_categories[Alert].updated; }
    bool MsgDataUpdated() const { return m_categories[Msg].updated; }
    bool MsgrDataUpdated() const { return m_categories[Msgr].updated; }

    qint32 InfoDCCount() const { return m_counts[InfoCount]; }
    qint32 TaskDCCount() const { return m_counts[TaskCount]; }
    qint32 AppointmentDCCount() const { return m_counts[AppointmentCount]; }
    qint32 AlertDCCount() const { return m_counts[AlertCount]; }
    qint32 MsgDCCount() const { return m_counts[MsgCount]; }
    qint32 MsgrDCCount() const { return m_counts[MsgrCount]; }

    QString InfoData() const { return m_categories[Info].data; }
    QString TaskAppData() const { return m_categories[TaskApp].data; }
    QString AlertData() const { return m_categories[Alert].data; }
    QString MsgData() const { return m_categories[Msg].data; }
    QString MsgrData() const { return m_categories[Msgr].data; }

    // Whether the firm's billable-hour items changed (at any workstation) since the check before the
    // one that told it, until the monitor has handed that on (DataHandedOver); the first check after
    // creation or ClearPMData only learns where the count stands.
    bool HourChargeDataChanged() const { return m_hourChargeChanged; }

    // The last change status with the marks "info_changed" ... "msgr_changed" added.
    QString StatusRow() const { return m_statusRow; }

    // Every data set empty, every count 0, and every category flagged, so that the next hand-over
    // gives the panes empty data.
    virtual void ClearPMData();
    // One check: the change status, then every changed category reloaded in order; a failing load
    // ends the check (false), the categories before it keep their new data, counts and flags.
    virtual bool CheckPMData();
    // The monitor handed every flagged data set to its pane: the flags go down.
    virtual void DataHandedOver();
    // As DataHandedOver, but a set its pane did not take stays flagged, so that the next check hands
    // it over again.
    void DataHandedOver(bool bTaskAppTaken, bool bAlertTaken);
    // The day the task set counts as today (the tasks done today belong to it): at the day's turn
    // the next check reads the set again, though no write moved its change status. Tests set it.
    void SetToday(std::function<QDate()> fnToday) { m_today = std::move(fnToday); }
    // The system keeps no messenger status: true, and no database call.
    bool UpdateLoginSignature(qint32 eMsgrStatus);
    // A stored file is moving on another thread: the engine would refuse a check now, so the monitor
    // leaves it for a later tick. False without an engine.
    bool IsMovingFile() const;

protected:
    enum Category { Info, TaskApp, Alert, Msg, Msgr, CategoryCount };
    enum Count { InfoCount, TaskCount, AppointmentCount, AlertCount, MsgCount, MsgrCount, CountCount };

    struct CategoryState {
        QString data;
        bool updated = false;
    };

    std::array<CategoryState, CategoryCount> m_categories;
    std::array<qint32, CountCount> m_counts{};
    PcuErrObject m_err;
    // The day of the last task set read; none before the first.
    QDate m_taskDay;
    // The billable-hour change count of the last check; none before the first.
    std::optional<qint32> m_hourChargeCount;
    bool m_hourChargeChanged = false;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };

private:
    QString prvEmpGUID() const;

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    // The host's lookup manager, where each change status is shared; none in some tests.
    QPointer<QObject> m_lookup;
    QString m_statusRow;
};
