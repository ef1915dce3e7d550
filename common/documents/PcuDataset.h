// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"
#include "PcuDatasetBase.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <vector>

// The working container for query results and lists: named data sets of rows, rows addressed by
// their position among the data set's "row" elements. A row's "index" attribute travels with it and
// is never renumbered; rows whose index is "0" (the header rows of query results) are left out
// whenever a data set is loaded from data XML, and the row operations store what they are given.
// A negative row position addresses every row where an operation accepts one.
class PELK_COMMON_UTILITY_EXPORT PcuDataset : public PcuDatasetBase
{
    Q_OBJECT

public:
    explicit PcuDataset(QObject *parent = nullptr);
    ~PcuDataset() override;

    // Replaces the content by the data sets that sDataXPath selects in the text or file, each under
    // its own "guid" (a new id when it has none).
    bool Parse(const QString &sDatasetXml, const QString &sDataXPath = QStringLiteral("//data"));
    bool ParseFile(const QString &sDatasetFile, const QString &sDataXPath = QStringLiteral("//data"));
    // sDatasetXml becomes what Parse(sDataXml) and then Save give; the dataset is empty afterwards. A
    // data XML of one data element in the form the engine writes is not read into a document: its
    // rows go into the dataset's text as they stand.
    bool ParseToXml(const QString &sDataXml, QString &sDatasetXml);

    // Creates the data set (or finds it, case-blind) and, when sDataXml is given, fills it with the
    // rows of that data XML.
    bool AddData(const QString &sDataID = {}, const QString &sDataXml = {});
    // Replaces all rows of the data set by the rows of the first data element of sDataXml; when the
    // text does not load, the data set keeps its rows.
    bool UpdateData(const QString &sDataID, const QString &sDataXml);
    bool UpdateDataByIndex(qint32 nDataIndex, const QString &sDataXml);

    // The row at position nIndex (left untouched on failure).
    bool GetDataRow(const QString &sDataID, qint32 nIndex, QString &sDataRowXml);
    // Appends the row's root element as it is.
    bool AddDataRow(const QString &sDataID, const QString &sDataRowXml);
    // Inserts before the row at nIndex (which it then occupies); appends for 0 or beyond the count.
    bool InsertDataRow(const QString &sDataID, const QString &sDataRowXml, qint32 nIndex);
    // Removes the row at nIndex (every row for a negative one); true also when there is none.
    bool DeleteDataRow(const QString &sDataID, qint32 nIndex);
    // Replaces the row at nIndex in its place.
    bool UpdateDataRow(const QString &sDataID, qint32 nIndex, const QString &sDataRowXml);
    bool AddDataRowByIndex(qint32 nDataIndex, const QString &sDataRowXml);

    // Key-column look-ups: rows of the data set holding a "col" whose name and value equal the given
    // ones exactly (both trimmed).
    // The nIndex-th matching row (emptied first).
    bool GetDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue,
                            QString &sRowDataXml, qint32 nIndex = 1);
    // The number of matching rows, their XML in order (element 0 is the first match); the list is
    // left as passed when none matches; -1 on failure.
    qint32 GetDataRowArrayByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue,
                                   QStringList &sRowDataXmlArray);
    // Removes every matching row.
    bool DeleteDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue);

    // A row's columns as general items (its attributes as root tags); nullptr on failure.
    PcuGeneralItemsPtr GetDataRowColItems(const QString &sDataID, qint32 nIndex);
    PcuGeneralItemsPtr GetDataRowColItemsByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                                  const QString &sKeyColValue);
    // Every row's columns as general items, in order, each row read once: what a loop over
    // GetDataRowColItems gives without finding each row by its position. Empty, recorded, on failure.
    std::vector<PcuGeneralItemsPtr> GetDataRowsColItems(const QString &sDataID);

    // Copies the rows of the data set into the table of a report data file (emptied first when
    // bClearFirst), in one transaction: a false result leaves the table as it was. Columns meet fields
    // by name without regard to case; an empty value leaves the field at the table's default.
    bool SaveDataToMDBTable(const QString &sDataID, const QString &sMDBFile, const QString &sTableName,
                            const QString &sUID = {}, const QString &sPWD = {}, bool bClearFirst = false);

private:
    QString GetDataRowXPath(const QString &sDataID, qint32 nIndex);
    // The rows of the data set in their order.
    QList<pelk::xml::Node> DataRows(const QString &sDataID);
    // One data set of a parsed dataset, as AddData would take its XML.
    bool AddDataNode(const pelk::xml::Node &cData);
};
