// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class DataChangeListener;
class IPelkHost;
class QWidget;

// The reference materials of a case (clsCaseMatHelper): what the second case library asks of it. The
// dialog members show their dialog modally over ParentForm and leave sResultXml empty when the user
// cancels. Members answer false (the Add members a value other than 0) with their error recorded.
class ICaseMatHelper
{
public:
    virtual ~ICaseMatHelper() = default;

    // Keeps the host (owned by the host) and takes the data access engine.
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The listener on which reference changes are announced (id 2005); may be nullptr.
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    // Throws the recorded error of the last member; nothing when none is recorded.
    virtual void RaiseLastError() = 0;

    // A new reference material of a case, entered in its dialog; the stored row.
    virtual bool AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                         QWidget *ParentForm) = 0;
    // The case and reference category of a library material, chosen in their dialog ("ref_category",
    // "case_guid").
    virtual bool GetCaseRefCategory(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                    QWidget *ParentForm) = 0;
    virtual bool EditItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm) = 0;
    // Deletes without asking: the senders confirm first.
    virtual bool DeleteItem(const QString &sGUID, QString &sResultXml) = 0;
    // A library material, or another case, stored as a reference of the case: 0 when stored, -1 on an
    // error, 1 when it is a reference of that case already (its message recorded).
    virtual qint32 AddItem_MatLib(const QString &sCaseGUID, const QString &sMatGUID, qint32 nCategory,
                                  QString &sResultXml) = 0;
    virtual qint32 AddItem_Case(const QString &sCaseGUID, const QString &sRefCaseGUID, QString &sResultXml) = 0;
};
