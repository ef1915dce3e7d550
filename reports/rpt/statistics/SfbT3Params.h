// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

// The values of the statistics table's parameter dialog and their parameter XML (a "row" of "col"
// items). A number not given is -1, a date not given is null; "blank" as an employee GUID is the
// pickers' "（保留空白）". Numbers are written in the C locale, the fill date as an ISO date.
struct SfbT3Params
{
    static inline const QString kBlankEmp = QStringLiteral("blank");

    qint32 nYear = 0;
    qint32 nYearMode = 1; // 1 first half, 2 second half, 3 whole year
    double dStartBalance = -1;
    double dIncome = -1;
    double dOutgo = -1;
    double dBalance = -1;
    qint32 nAnswerQ = -1;
    QString sFillEmpGUID = kBlankEmp;
    QString sFillEmpName;
    QString sCheckEmpGUID = kBlankEmp;
    QString sCheckEmpName;
    QDate dtFillDate;
    QString sCompanyName;

    // The values after a reset on that day: its year, the first half up to June, else the whole year,
    // the fill date that day, nothing given.
    static SfbT3Params Reset(QDate dtToday);

    // Takes the items the XML holds (names in any case), keeping the others; false with the parse
    // error for a text that is no items XML, nothing changed.
    bool Read(const QString &sXml, QString *sError = nullptr);
    // The parameter XML: figures only when given (0 or more), the fill date only when set.
    QString Write() const;

    // The closing balance of three figures, or -1 unless all three are given (0 or more).
    static double ClosingBalance(double dStart, double dIncome, double dOutgo);
};
