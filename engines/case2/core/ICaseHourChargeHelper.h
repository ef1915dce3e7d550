// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

class DataChangeListener;
class IPelkHost;
class QWidget;

// The billable-hour entries of cases (clsCaseHourChargeHelper): what the second case library asks of
// it. The dialog members leave sResultXml empty when the user cancels; members answer false with their
// error recorded.
class ICaseHourChargeHelper
{
public:
    virtual ~ICaseHourChargeHelper() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The listener of the billable hours (id 2006), through which every change is announced.
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    virtual void RaiseLastError() = 0;

    virtual bool AddItem(const QString &sOptionXml, const QVariant &vInitData, QString &sResultXml,
                         QWidget *ParentForm) = 0;
    // A new entry preset from the entry sGUID (without its key and times).
    virtual bool CopyItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml,
                          QWidget *ParentForm) = 0;
    virtual bool EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml,
                          QWidget *ParentForm) = 0;
    // Read-only: nothing is written.
    virtual bool ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm) = 0;
    // Deletes without asking: the senders confirm first. sResultXml receives a data row naming the
    // entry.
    virtual bool DeleteItem(const QString &sGUID, QString &sResultXml) = 0;
    virtual bool HourChargeStat(const QString &sOptionXml, const QVariant &vInitData, QString &sResultXml,
                                QWidget *ParentForm) = 0;
};
