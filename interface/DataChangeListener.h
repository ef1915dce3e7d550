// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// The shared event source through which a writer that has added, changed or deleted a record tells
// every open window showing such records. The host creates one per listener group and hands them out
// (IPelkHost::GetDataChangeListener); any deliverable may create one.
//
// Events are delivered synchronously inside DataChangeNotify. DataListChanged and
// GetDataRowIndexAction pass the notifier's own variables by reference so that a receiver's answer
// reaches it: receivers must connect with Qt::DirectConnection (queued delivery cannot carry the
// reference). Receivers trap their own errors; nothing here catches them.
class PELK_INTERFACE_EXPORT DataChangeListener : public QObject
{
    Q_OBJECT

public:
    explicit DataChangeListener(QObject *parent = nullptr);
    ~DataChangeListener() override;

    // Raises at most one event by eType (DataChangeTypeEnum): 0 to 2 DataAdded, DataUpdated,
    // DataDeleted with copies of sDataID and *sParam; 3 DataListChanged with the caller's *sParam
    // itself and the value *nFlag held; 4 sets *nFlag to -1 and raises GetDataRowIndexAction with
    // *nFlag itself, so afterwards it holds the row a receiver answered or -1. Any other eType raises
    // nothing. A missing sParam or nFlag stands for an empty text or 0.
    void DataChangeNotify(qint32 eType, qint32 nDCID, const QString &sDataID = {}, QString *sParam = nullptr,
                          qint32 *nFlag = nullptr);

    // A list change that follows a store that committed (a run that changed many records at once):
    // DataChangeNotify with 3, but a receiver's refresh that meets an outage is told that the data is
    // stored, not that the action failed. A list change that stored nothing (a reload) goes through
    // DataChangeNotify, whose outage is told as the failure it is.
    void StoredListChangeNotify(qint32 nDCID, const QString &sDataID = {}, QString *sParam = nullptr,
                                qint32 *nFlag = nullptr);

    // The listener group that the host hands out for nDCID, 0 to 6: contacts, cases, billable hours,
    // templates, materials, personal management, management data; -1 for an id outside every group
    // (such as 5005, 6007, 6008 and 6015, which travel on their family's listener).
    static qint32 ListenerGroup(qint32 nDCID);

Q_SIGNALS:
    void DataAdded(qint32 nDCID, const QString &sDataID, const QString &sDataItemXml);
    void DataUpdated(qint32 nDCID, const QString &sDataID, const QString &sDataItemXml);
    void DataDeleted(qint32 nDCID, const QString &sDataID, const QString &sDataItemXml);
    // sData is the notifier's variable: a receiver that assigns it changes the notifier's text.
    // eDataType (DataListDataTypeEnum) tells whether sData is the list data or names a file.
    void DataListChanged(qint32 nDCID, QString &sData, qint32 eDataType);
    // A question: a receiver that knows at which row the record stands writes it into nRowIndex.
    void GetDataRowIndexAction(qint32 nDCID, const QString &sDataID, qint32 &nRowIndex);
};
