// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "XmlDocument.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

// What the two dataset classes share (PcuDataset keeps rows by position, PcuDatasetO by row id): one
// document of named data sets of rows of columns,
//   <dataset><data guid="D"><row index="1"><col name="n" value="v"/>...</row>...</data>...</dataset>
// and the operations on whole data sets. Data ids compare without regard to case (the first match
// in document order wins); positions of data sets and rows count from 1 among the "data" children of
// the root and the "row" children of a data set.
//
// Errors follow the convention of the library's classes: every operation clears the error object,
// traps failures into it and answers false, -1, an empty text or nullptr; GetLastError and
// RaiseLastError read it. QObjects, so that a dataset can travel where objects are handed on as such.
class PELK_COMMON_UTILITY_EXPORT PcuDatasetBase : public QObject
{
    Q_OBJECT

public:
    ~PcuDatasetBase() override;

    void RaiseLastError() const;
    QString GetLastError() const;

    // A new document holding an empty "dataset" root.
    void Reset();
    // The whole document as text (sDatasetXml is emptied first).
    bool Save(QString &sDatasetXml);
    // The whole document written to a file, replacing it.
    bool SaveToFile(const QString &sFile);

    bool ExistData(const QString &sDataID);
    // The stored spelling of a data id; empty when none matches or the argument is empty.
    QString GetExactDataID(const QString &sCaseInSensitiveDataID);
    // The XML of the data set (left untouched on failure). An empty id addresses every data set: the
    // first one here.
    bool GetData(const QString &sDataID, QString &sDataXml);
    // Removes the data set (every data set for an empty id); true also when there is none.
    bool DeleteData(const QString &sDataID);
    // The id of the data set at a position (emptied first).
    bool GetDataID(qint32 nDataIndex, QString &sDataID);
    // -1 on failure.
    qint32 GetDataCount();
    bool GetDataByIndex(qint32 nDataIndex, QString &sDataXml);
    bool DeleteDataByIndex(qint32 nDataIndex);
    // The number of rows of the data set (of all data sets for an empty id), 0 when there is no such
    // data set; -1 on failure.
    qint32 GetDataRowCount(const QString &sDataID);
    qint32 GetDataRowCountByIndex(qint32 nDataIndex);

protected:
    PcuDatasetBase(const QString &className, QObject *parent);

    // The writer behind SaveDataToMDBTable of both dataset classes: the rows of a data set, read one by
    // one through readRow (position from 1, the row's columns out; false when the row cannot be read,
    // its error recorded), become rows of a table of a report data file (an SQLite file), all in one
    // transaction.
    bool WriteRowsToTable(const QString &sDataID, const QString &sMDBFile, const QString &sTableName,
                          const QString &sUID, const QString &sPWD, bool bClearFirst,
                          const std::function<bool(qint32 nIndex, PcuGeneralItems &cRow)> &readRow);

    // Parse and ParseFile: resets, then hands each element that sDataXPath selects ("/*/data" when it
    // is empty) to addData as XML text, stopping at the first that fails.
    bool LoadDataset(const QString &source, bool isFile, const QString &sDataXPath,
                     const std::function<bool(const QString &sDataXml)> &addData);
    // The same, handing each selected element itself, so that a large answer is read once rather than
    // written out and read again for every data set.
    bool LoadDatasetNodes(const QString &source, bool isFile, const QString &sDataXPath,
                          const std::function<bool(const pelk::xml::Node &data)> &addData);
    // The root, created when missing.
    pelk::xml::Node GetDatasetElement();
    // The data element of an id, created (with the id trimmed) when missing.
    pelk::xml::Node GetDataElementAdd(const QString &sDataID);
    // The data id a new data set gets: sDataID trimmed, else the "guid" of the data XML's root, else a
    // new 32-digit GUID. A data XML that does not load records "Failed to load data xml." and goes on.
    QString NewDataID(const QString &sDataID, const QString &sDataXml);
    // The path of the data sets of an id: its stored spelling as an XPath literal.
    QString GetDataXPath(const QString &sDataID);
    // The first data element of an id, or null.
    pelk::xml::Node DataElement(const QString &sDataID);
    // The rows directly below the id's first data set holding a column with exactly that name and
    // value (both trimmed); throws the key look-up's failures.
    QList<pelk::xml::Node> SelectRowsByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                              const QString &sKeyColValue);
    // A row's columns as general items (its attributes as root tags); nullptr, recorded, on failure.
    PcuGeneralItemsPtr ParseDataRowColItems(const QString &sDataRowXml);

    static pelk::Error internalError(const QString &description);

    pelk::xml::Document m_doc;
    PcuErrObject m_err;
};
