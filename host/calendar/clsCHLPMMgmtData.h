// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include "PelkAgendaItem.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <optional>

class IPelkHost;
class PcuGeneralItems;
class PelkAgendaModel;

// The schedule window's data procedures, without widgets: the employee's appointments of the picked
// days read into the agenda's model, the employee's tasks and appointments read for the task list, an
// appointment row turned into an agenda item and back, and single items found, selected, added,
// changed and removed for the data-change notices. The window hands in the agenda's model and the
// task list's loader.
//
// Procedures whose show flag is set put the error's description into an error box; the item
// procedures of the notices keep it in the error object (GetLastError).
class clsCHLPMMgmtData : public clsCHLDataHelper
{
public:
    // The task list's load: the data XML and the key to select; false with the list's error text.
    using TaskListLoader = std::function<bool(const QString &sDataXml, const QString &sSelKey, QString &sErrMsg)>;
    using Block = QPair<QDate, QDate>;

    clsCHLPMMgmtData();
    ~clsCHLPMMgmtData();

    // Keeps the host object (owned by the host), takes its engine and asks once for the employee whose
    // tasks are read.
    void SetHostObj(IPelkHost *cIHostObj);
    QString EmpGUID() const { return m_sEmpGUID; }
    // Not owned; the window's agenda model lives as long as the window.
    void SetAgenda(PelkAgendaModel *cModel) { m_agenda = cModel; }
    void SetTaskListLoader(TaskListLoader cLoader) { m_taskLoader = std::move(cLoader); }

    // The set-up at load: the day view and the fixed work day 09:00 to 17:00; the label colours come
    // from the label list "s_s_app_label_type" when the host's lookup data has it.
    void InitAgenda();

    bool GetAppList(const QString &sEmpGUID, const QDate &dtFrom, const QDate &dtTo, QString &sDataXml,
                    bool bShowError);
    bool GetTaskList(const QString &sEmpGUID, const QDate &dtFrom, const QDate &dtTo, QString &sDataXml,
                     bool bShowError);
    // Replaces the store by the rows, populates once and selects the appointment selected before when
    // it is shown on the first day.
    bool LoadAppList(const QString &sDataXml, bool bShowError);
    // The open tasks and appointments whatever their dates, and those finished in the last
    // FinishedDays() days up to today, selecting sSelKey.
    bool LoadTaskList(const QString &sSelKey, bool bShowError);
    // How many days of finished items the task list shows, today included (1: today's only).
    qint32 FinishedDays() const { return m_nFinishedDays; }
    void SetFinishedDays(qint32 nDays) { m_nFinishedDays = std::max<qint32>(1, nDays); }
    // The picker's selection step: the appointments of the first block, of today without one.
    bool LoadAppointments(const QList<Block> &cBlocks);
    // The span the first block gives (today and today without one).
    static Block AppSpan(const QList<Block> &cBlocks);

    // An appointment row into an item and an item back into a row (see the .cpp for the table).
    static void SetEventData(const PcuGeneralItems &cRow, PelkAgendaItem &cItem);
    static void GetEventData(PcuGeneralItems &cRow, const PelkAgendaItem &cItem);

    // The item whose "guid" equals sGUID without regard to case.
    bool FindEventID(const QString &sGUID, qint32 &nId) const;
    std::optional<PelkAgendaItem> GetSelectedEvent() const;
    QString GetSelectedAppGUID() const;
    bool SelectAppEvent(const QString &sGUID);
    bool AddAppEvent(const PcuGeneralItems &cRow);
    bool UpdateAppEvent(const QString &sGUID, const PcuGeneralItems &cRow);
    bool DeleteAppEvent(const QString &sGUID);
    // Set only while UpdateAppEvent hands a changed item to the store: the window writes nothing back then.
    bool Suppressed() const { return m_bSuppress; }

private:
    bool prvRead(const QString &sFuncName, const QString &sEmpGUID, const QDate &dtFrom, const QDate &dtTo,
                 QString &sDataXml, bool bShowError);
    PelkAgendaModel &prvAgenda() const;
    static void fillItem(const std::function<QString(QLatin1StringView)> &cRow, PelkAgendaItem &cItem);
    void prvShow() const;

    QString m_sEmpGUID;
    PelkAgendaModel *m_agenda = nullptr;
    TaskListLoader m_taskLoader;
    bool m_bSuppress = false;
    qint32 m_nFinishedDays = 1;
};
