// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"
#include "PcuDatasetBase.h"

#include <QtCore/QStringList>

// Data sets whose rows carry their own id: <row guid="...">, holding copies of the "col" children
// of the row XML last stored under that id. Rows are read, replaced and removed by id (compared
// exactly, case included, after trimming); positions and key-column look-ups resolve to ids first.
// A row added without an id takes the value of the named row-GUID column, else a new 32-digit GUID;
// adding under an id that exists replaces that row's columns in its place.
class PELK_COMMON_UTILITY_EXPORT PcuDatasetO : public PcuDatasetBase
{
    Q_OBJECT

public:
    explicit PcuDatasetO(QObject *parent = nullptr);
    ~PcuDatasetO() override;

    // Replaces the content by the data sets that sDataXPath selects, rows stored under their
    // sRowGUIDCol value.
    bool Parse(const QString &sDatasetXml, const QString &sRowGUIDCol = {},
               const QString &sDataXPath = QStringLiteral("//data"));
    bool ParseFile(const QString &sDatasetFile, const QString &sRowGUIDCol = {},
                   const QString &sDataXPath = QStringLiteral("//data"));

    // Creates the data set (or finds it, case-blind) and fills it from sDataXml when given; the id
    // used goes to *sResultDataID (emptied first, set on success).
    bool AddData(const QString &sDataID = {}, const QString &sDataXml = {}, const QString &sRowGUIDCol = {},
                 QString *sResultDataID = nullptr);
    // Replaces the rows of the data set (created with its first row when missing) by the rows of the
    // first data element of sDataXml; when the text does not load, the data set keeps its rows.
    bool UpdateData(const QString &sDataID, const QString &sDataXml, const QString &sRowGUIDCol = {});
    bool UpdateDataByIndex(qint32 nDataIndex, const QString &sDataXml, const QString &sRowGUIDCol = {});

    // The row with that id (the first row for an empty id); left untouched on failure.
    bool GetDataRow(const QString &sDataID, const QString &sRowID, QString &sDataRowXml);
    // Adds the row, or replaces the columns of the row with that id; creates the data set when missing.
    bool AddDataRow(const QString &sDataID, const QString &sRowID, const QString &sDataRowXml,
                    const QString &sGUIDColName = {});
    // Removes the row with that id (every row for an empty id); true also when there is none.
    bool DeleteDataRow(const QString &sDataID, const QString &sRowID);
    // Replaces the columns of the row with that id by the "col" children of the row XML's first row;
    // when the text does not load, the row keeps its columns.
    bool UpdateDataRow(const QString &sDataID, const QString &sRowID, const QString &sDataRowXml);
    // The id of the row at a position (emptied first).
    bool GetDataRowID(const QString &sDataID, qint32 nRowIndex, QString &sRowID);
    bool AddDataRowByIndex(qint32 nDataIndex, const QString &sRowID, const QString &sDataRowXml,
                           const QString &sGUIDColName = {});
    bool GetDataRowByIndex(const QString &sDataID, qint32 nRowIndex, QString &sDataRowXml);
    bool DeleteDataRowByIndex(const QString &sDataID, qint32 nRowIndex);
    bool UpdateDataRowByIndex(const QString &sDataID, qint32 nRowIndex, const QString &sDataRowXml);

    // Key-column look-ups: rows holding a "col" whose name and value equal the given ones exactly
    // (both trimmed). Lists hold the matches in order (element 0 the first) and are left as passed
    // when none matches.
    bool GetDataRowIDByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue,
                              QString &sRowID);
    qint32 GetDataRowIDArrayByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                     const QString &sKeyColValue, QStringList &sRowIDArray);
    bool GetDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue,
                            QString &sRowDataXml);
    qint32 GetDataRowArrayByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue,
                                   QStringList &sRowDataXmlArray);
    // Removes the first matching row only.
    bool DeleteDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue);
    // Removes every matching row; their number, or -1.
    qint32 DeleteDataRowArrayByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                      const QString &sKeyColValue);
    bool UpdateDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue,
                               const QString &sRowDataXml);

    // A row's columns as general items; nullptr on failure.
    PcuGeneralItemsPtr GetDataRowColItems(const QString &sDataID, const QString &sRowID);
    PcuGeneralItemsPtr GetDataRowColItemsByIndex(const QString &sDataID, qint32 nIndex);
    PcuGeneralItemsPtr GetDataRowColItemsByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                                  const QString &sKeyColValue);

private:
    QString GetDataRowXPath(const QString &sDataID, const QString &sRowID);
    pelk::xml::Node GetDataRowElementAdd(const QString &sDataID, const QString &sRowID);

public:
    // As PcuDataset::SaveDataToMDBTable, the rows taken in their order.
    bool SaveDataToMDBTable(const QString &sDataID, const QString &sMDBFile, const QString &sTableName,
                            const QString &sUID = {}, const QString &sPWD = {}, bool bClearFirst = false);
};
