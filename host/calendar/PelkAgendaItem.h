// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMetaType>
#include <QtCore/QString>

// How an item's time is marked: free, tentative, busy, out of the office.
enum PelkAgendaBusyStatus : qint32 {
    PAB_FREE = 0,
    PAB_TENTATIVE = 1,
    PAB_BUSY = 2,
    PAB_OUTOFOFFICE = 3,
};

enum PelkAgendaImportance : qint32 {
    PAI_LOW = 0,
    PAI_NORMAL = 1,
    PAI_HIGH = 2,
};

// One item of the agenda's store. Its id is the store's own, given when the store creates it; named
// custom properties carry what the placing window needs back (the appointment GUID among them).
struct PelkAgendaItem
{
    qint32 nId = 0;
    QString sSubject;
    QString sBody;
    QString sLocation;
    QDateTime dtStart;
    QDateTime dtEnd;
    bool bAllDay = false;
    qint32 nBusyStatus = PAB_BUSY;
    qint32 nImportance = PAI_NORMAL;
    qint32 nLabel = 0;
    bool bMeeting = false;
    bool bPrivate = false;
    bool bReminder = false;
    QHash<QString, QString> cProperties;

    QString Property(const QString &sName) const { return cProperties.value(sName); }
    void SetProperty(const QString &sName, const QString &sValue) { cProperties.insert(sName, sValue); }

    // The days the item covers: an all-day item its days up to the one before its end when that end is
    // at midnight, a timed one every day it touches; an end before the start counts as the start.
    QDate FirstDay() const { return dtStart.date(); }
    QDate LastDay() const;
    bool CoversDay(const QDate &dtDay) const { return dtDay >= FirstDay() && dtDay <= LastDay(); }
};

inline QDate PelkAgendaItem::LastDay() const
{
    if (!dtEnd.isValid() || dtEnd <= dtStart)
        return dtStart.date();
    // An item ending at midnight ends the day before: 09:00 to 00:00 is one day, not two.
    if (dtEnd.time() == QTime(0, 0))
        return dtEnd.date().addDays(-1);
    return dtEnd.date();
}

Q_DECLARE_METATYPE(PelkAgendaItem)
