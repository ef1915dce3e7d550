// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include <QtCore/QString>

class IPelkHost;
class QDate;
class QWidget;

// The data of a department's leave: one month as a grid of half days per employee beside the
// employee's leave summary, the leave year's days granted, the holidays of a range, and the contact
// record of an employee. No user interface; a failure answers False with the error recorded for
// GetLastError and RaiseLastError.
class clsCHLVacationHelper : public clsCHLDataHelper
{
public:
    clsCHLVacationHelper();
    ~clsCHLVacationHelper();
    clsCHLVacationHelper(const clsCHLVacationHelper &) = delete;
    clsCHLVacationHelper &operator=(const clsCHLVacationHelper &) = delete;

    // Keeps the host object (owned by the host) and takes the data access engine from it.
    void SetHostObj(IPelkHost *cIHostObj);

    // sDataXml: the grid of the department sDeptGUID for the month of dMonth (any day of it), one row
    // per employee: the 12 summary columns, then the 62 half days "1am" ... "31pm", each the kind of
    // leave taken then or empty. sVacYearXml: the days granted in the leave year. "Invalid
    // Parameters." for a null date.
    bool GetDataList(QString &sDataXml, QString &sVacYearXml, const QDate &dMonth, const QString &sDeptGUID);
    // sDataXml: the holidays that touch the days dFromDate to dToDate.
    bool GetHolidaysList(const QDate &dFromDate, const QDate &dToDate, QString &sDataXml);
    // Opens the employee's contact record ("con.view") through the host; "没有指定要查看的员工。" for
    // an empty GUID.
    bool ViewEmpInfo(const QString &sEmpGUID, QWidget *ParentForm = nullptr);

    // The grid of the month of dMonth from the summary and log data XML: a "data" element "R" with
    // one row per summary row. A log marks every half day it touches, its start taken down and its
    // end up to 00:00 or 12:00, inside the month; logs meet employees by GUID without regard to case,
    // a later log overwriting an earlier one; the kind "0" marks nothing. Throws on data it cannot read.
    static QString BuildVacationGrid(const QDate &dMonth, const QString &sSumXml, const QString &sLogXml);
};
