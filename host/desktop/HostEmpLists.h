// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>

class PdsLookupDataMgr;

// The lists the desktop and the side bar's counters read on every tick of their timers, read once
// for both. A reader starts each tick with BeginRound. A round of a list starts when a reader asks for
// it again after it was served the last answer; within a round every other reader gets that answer
// without a statement, so that the two windows, ticking every 5 seconds each, share one read per tick
// and see it at most one tick late.
//
// A list whose rows move only with what the change status tells ("pm.getdatachangestatus": the
// change times of its tables, the employee's task and appointment counters, the server's day, the
// count of overdue items) is not read again in a new round when none of those moved. One status per
// round tells it for every list: the one the personal-management monitor read since the last round
// (shared through the lookup manager), or else one asked here. A shared status that moved what the
// lists depend on raises ListsChanged at once, so that the readers need not wait for their tick,
// and makes the next tick of any reader begin a new round.
//
// All answers belong to one employee: a call for another employee forgets them. Every operation
// but the accessors clears the error holder and answers false with the error recorded.
class HostEmpLists : public QObject
{
    Q_OBJECT

public:
    explicit HostEmpLists(QObject *parent = nullptr);
    ~HostEmpLists() override;

    // The data access the lists are read through (IPdaeDataAccess; not owned). Forgets every answer.
    void SetDataAccess(QObject *cDAE);
    QObject *DataAccess() const;
    // Where the monitor shares the change status it read (not owned; nullptr: none, every round asks).
    void SetChangeStatusSource(PdsLookupDataMgr *cLookup);

    // The answer of sFuncName (all rows, or the single row with bSingleRow) for the one parameter
    // sParamName = sValue, for the employee sEmpGUID; cReader tells the windows apart and is never
    // dereferenced.
    bool GetRows(const QObject *cReader, const QString &sEmpGUID, const QString &sFuncName, const QString &sParamName,
                 const QString &sValue, QString &sRows, bool bSingleRow = false);
    // The reader's tick starts: the change times it was given in its last tick are asked again (or
    // taken from another reader's tick since).
    void BeginRound(const QObject *cReader);
    // BeginRound, for a reader that also follows ListsChanged: the first time it meets these lists
    // (cHeard keeps which it follows), fnChanged is called on each, queued so that the monitor's check
    // has ended first, in cReader's context.
    void BeginRound(QObject *cReader, QPointer<HostEmpLists> &cHeard, std::function<void()> fnChanged);
    // Forgets every answer: the next call of each list reads it.
    void Clear();

    QString GetLastError() const;
    void RaiseLastError() const;

Q_SIGNALS:
    // A status the monitor shared tells a change of what the lists depend on since this round's.
    void ListsChanged();

public:
    // One list read straight from the data access cDAE, sharing nothing (throws on failure).
    static QString ReadRows(QObject *cDAE, const QString &sFuncName, const QString &sParamName, const QString &sValue,
                            bool bSingleRow);

private:
    struct Answer
    {
        QString rows;
        // The change times of the list's tables when it was read; empty when any was unknown.
        QString stamp;
        QSet<const QObject *> served;
    };

    // What sFuncName depends on, from this round's change status; empty when the list is not tracked
    // or one of its values is unknown.
    QString prvStamp(const QObject *cReader, const QString &sFuncName);
    // The change status answer as the values the lists depend on.
    static QHash<QString, QString> prvStatusValues(const QString &sAnswer);
    void prvStatusShared();

    QPointer<QObject> m_cDAE;
    QPointer<PdsLookupDataMgr> m_lookup;
    // The number of the last shared status taken.
    quint64 m_nStatusSerial = 0;
    QString m_sEmpGUID;
    QHash<QString, Answer> m_answers;
    // This round's change status: the tables' change times (lower-case name -> time text) and the
    // status's other values by column name.
    QHash<QString, QString> m_times;
    QSet<const QObject *> m_timesServed;
    // Readers whose tick began and who were not given the change times in it yet.
    QSet<const QObject *> m_beginning;
    bool m_bHasTimes = false;
    // A shared status moved since this round's: the next tick begins a new round.
    bool m_bStale = false;
    PcuErrObject m_err;
};
