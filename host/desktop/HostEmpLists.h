// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

// The lists the desktop and the side bar's counters read on every tick of their timers, read once
// for both. A reader starts each tick with BeginRound. A round of a list starts when a reader asks for
// it again after it was served the last answer; within a round every other reader gets that answer
// without a statement, so that the two windows, ticking every 5 seconds each, share one read per tick
// and see it at most one tick late.
//
// A list made only of tables that record their change time (the open cases, a case's row) is not
// read again in a new round when none of its tables changed since: one "pco.getalltableupdateinfo"
// per round tells it for all of them, as the lookup cache asks. The other lists (the task lists,
// which also depend on the day) are read once per round.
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

    // The answer of sFuncName (all rows, or the single row with bSingleRow) for the one parameter
    // sParamName = sValue, for the employee sEmpGUID; cReader tells the windows apart and is never
    // dereferenced.
    bool GetRows(const QObject *cReader, const QString &sEmpGUID, const QString &sFuncName, const QString &sParamName,
                 const QString &sValue, QString &sRows, bool bSingleRow = false);
    // The reader's tick starts: the change times it was given in its last tick are asked again (or
    // taken from another reader's tick since).
    void BeginRound(const QObject *cReader);
    // Forgets every answer: the next call of each list reads it.
    void Clear();

    QString GetLastError() const;
    void RaiseLastError() const;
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

    // The change times of the tables sFuncName reads, from this round's answer of the server; empty
    // when the list has no such tables or one of them records none.
    QString prvStamp(const QObject *cReader, const QString &sFuncName);

    QPointer<QObject> m_cDAE;
    QString m_sEmpGUID;
    QHash<QString, Answer> m_answers;
    // This round's change times of every tracked table (lower-case name -> time text).
    QHash<QString, QString> m_times;
    QSet<const QObject *> m_timesServed;
    // Readers whose tick began and who were not given the change times in it yet.
    QSet<const QObject *> m_beginning;
    bool m_bHasTimes = false;
    PcuErrObject m_err;
};
