// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuDatasetO.h"

#include "PcuEnums.h"
#include "PcuThisUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "XmlUtils.h"

using pelk::xml::Document;
using pelk::xml::Node;
using pelk::xml::trimSpaces;
using pelk::xml::xpathLiteral;

namespace {

// Keeps the rows of a dataset document under ids of their own and turns each request into an XPath
// on the one document held by the base class. Calls by position or by key column first resolve to
// a row id and then go on to the call that works by id, so the document is changed in few places.
// Loading runs from data set to row: Parse hands data elements to AddData, which fills them
// through UpdateData, AddDataRow and UpdateDataRow. These steps share the error object, and a step
// that fails ends the chain, so its error is the one the caller reads.
const QString attrGuid = QStringLiteral("guid");
// The rows a data XML contributes: those of its first data element, header rows left out.
const QString dataRows = QStringLiteral("//data[1]/row[@index!='0' or not (@index)]");

} // namespace

PcuDatasetO::PcuDatasetO(QObject *parent)
    : PcuDatasetBase(QStringLiteral("PcuDatasetO"), parent)
{
}

PcuDatasetO::~PcuDatasetO() = default;

// Builds the path shared by the look-ups, removals and updates of rows. The emptiness test comes
// before the trim: an empty id gives a plain "/row" that selects all rows of the data set, while "
// r1 " gives a guid test against r1. An id made of blanks still gets a guid test, so it does not
// widen a removal to the whole data set.
QString PcuDatasetO::GetDataRowXPath(const QString &sDataID, const QString &sRowID)
{
    return GetDataXPath(sDataID) + QStringLiteral("/row")
        + (sRowID.isEmpty() ? QString() : QStringLiteral("[@guid=") + xpathLiteral(trimSpaces(sRowID)) + u']');
}

// Expects a row id that is not empty; with an empty one the path would match the first row already
// there, and its columns would then be replaced. AddDataRow settles the id before it calls this.
Node PcuDatasetO::GetDataRowElementAdd(const QString &sDataID, const QString &sRowID)
{
    Node row = m_doc.selectSingleNode(GetDataRowXPath(sDataID, sRowID));
    if (row.isNull()) {
        row = GetDataElementAdd(sDataID).appendChild(m_doc.createElement(QStringLiteral("row")));
        // Trimmed, as every look-up trims the id it is given.
        row.setAttribute(attrGuid, trimSpaces(sRowID));
    }
    return row;
}

bool PcuDatasetO::Parse(const QString &sDatasetXml, const QString &sRowGUIDCol, const QString &sDataXPath)
{
    // The empty data id lets each data element name itself through its "guid" or get a new one.
    // Since ids match without regard to case, a source holding data sets "A" and then "a" ends
    // with one data set, spelled "A", with the rows of the second.
    return LoadDataset(sDatasetXml, false, sDataXPath,
                       [&](const QString &xml) { return AddData({}, xml, sRowGUIDCol); });
}

bool PcuDatasetO::ParseFile(const QString &sDatasetFile, const QString &sRowGUIDCol, const QString &sDataXPath)
{
    return LoadDataset(sDatasetFile, true, sDataXPath,
                       [&](const QString &xml) { return AddData({}, xml, sRowGUIDCol); });
}

bool PcuDatasetO::AddData(const QString &sDataID, const QString &sDataXml, const QString &sRowGUIDCol,
                          QString *sResultDataID)
{
    if (sResultDataID)
        sResultDataID->clear();
    return pelk::guard(m_err, false, [&] {
        const QString id = NewDataID(sDataID, sDataXml);
        // Created here because UpdateData creates a data set only along with its first row;
        // without this call, XML without rows, or no XML, would leave no data set behind.
        GetDataElementAdd(id);
        if (!sDataXml.isEmpty() && !UpdateData(id, sDataXml, sRowGUIDCol))
            return false;
        // Set last, so a failed fill leaves the result empty. It is the id as requested, which can
        // differ in case from the stored spelling when the data set already existed.
        if (sResultDataID)
            *sResultDataID = id;
        return true;
    });
}

bool PcuDatasetO::UpdateData(const QString &sDataID, const QString &sDataXml, const QString &sRowGUIDCol)
{
    return pelk::guard(m_err, false, [&] {
        // Loaded before the old rows go, so a text that does not load leaves them in place.
        Document source;
        if (!source.loadXml(sDataXml))
            throw internalError(QStringLiteral("Failed to load data xml."));
        // Clears the children but keeps the data element itself, so the data set holds its
        // position and its stored id.
        XmlUtils::RemoveNodes(m_doc, GetDataXPath(sDataID) + QStringLiteral("/*"));
        for (const Node &row : source.selectNodes(dataRows)) {
            // No row id is passed, so it comes from the row-GUID column or is generated; a "guid"
            // attribute on the source row is not taken over. Rows sharing a column value fall
            // together: values 1, 2, 1 leave two rows, the first holding the columns of the third.
            // A failing row ends the loop, and the rows added before it stay.
            if (!AddDataRow(sDataID, {}, row.xml(), sRowGUIDCol))
                return false;
        }
        return true;
    });
}

bool PcuDatasetO::UpdateDataByIndex(qint32 nDataIndex, const QString &sDataXml, const QString &sRowGUIDCol)
{
    QString id;
    // The && matters for errors as well as for flow: UpdateData would clear the error that a
    // failed GetDataID has just recorded. The other calls that resolve an id first rely on the
    // same order.
    return GetDataID(nDataIndex, id) && UpdateData(id, sDataXml, sRowGUIDCol);
}

bool PcuDatasetO::GetDataRow(const QString &sDataID, const QString &sRowID, QString &sDataRowXml)
{
    return pelk::guard(m_err, [&] {
        // The data id is matched without regard to case, the row id exactly, so "r1" does not find
        // a row stored as "R1".
        const Node row = m_doc.selectSingleNode(GetDataRowXPath(sDataID, sRowID));
        if (row.isNull())
            throw internalError(QStringLiteral("Specified data/row id cannot be found."));
        sDataRowXml = row.xml();
    });
}

bool PcuDatasetO::AddDataRow(const QString &sDataID, const QString &sRowID, const QString &sDataRowXml,
                             const QString &sGUIDColName)
{
    return pelk::guard(m_err, false, [&] {
        if (trimSpaces(sDataID).isEmpty() || trimSpaces(sDataRowXml).isEmpty())
            throw internalError(QStringLiteral("Invalid data ID or row content to add."));
        // Loaded before anything is created, so a text that does not load adds no empty row and
        // leaves an existing one as it was.
        Document source;
        if (!source.loadXml(sDataRowXml))
            throw internalError(QStringLiteral("Failed to load data row xml."));
        QString rowId = trimSpaces(sRowID);
        // An explicit row id wins over the column. With no id, the column name "ID" and a row
        // holding a col named "ID" with value "7", the row is stored under 7. The col must sit
        // directly below the root of the row XML, and its name is compared untrimmed.
        if (rowId.isEmpty() && !sGUIDColName.isEmpty()) {
            const Node col = source.selectSingleNode(QStringLiteral("/*/col[@name=") + xpathLiteral(sGUIDColName) + u']');
            rowId = XmlUtils::GetAttrValueOrText(col, QStringLiteral("value"), {});
        }
        if (rowId.isEmpty())
            rowId = pcu::ThisUtils::GenerateGUID(Pcu_GUID_FORMAT_PUREDATA);
        // Makes sure the row exists, since UpdateDataRow refuses an id it cannot find. For an
        // existing id this changes nothing, and the row keeps its place.
        GetDataRowElementAdd(sDataID, rowId);
        return UpdateDataRow(sDataID, rowId, sDataRowXml);
    });
}

bool PcuDatasetO::DeleteDataRow(const QString &sDataID, const QString &sRowID)
{
    return pelk::guard(m_err, false, [&] {
        // Later rows move up one position after a removal, while their ids stay valid; a caller
        // removing by position has to allow for the shift.
        return XmlUtils::RemoveNodes(m_doc, GetDataRowXPath(sDataID, sRowID));
    });
}

bool PcuDatasetO::UpdateDataRow(const QString &sDataID, const QString &sRowID, const QString &sDataRowXml)
{
    return pelk::guard(m_err, [&] {
        if (trimSpaces(sRowID).isEmpty() || trimSpaces(sDataID).isEmpty())
            throw internalError(QStringLiteral("Invalid data/row ID to update."));
        const QString path = GetDataRowXPath(sDataID, sRowID);
        Node row = m_doc.selectSingleNode(path);
        if (row.isNull())
            throw internalError(QStringLiteral("Specified data/row cannot be found."));
        // Loaded before the old columns go, so a text that does not load leaves them in place.
        Document source;
        if (!source.loadXml(sDataRowXml))
            throw internalError(QStringLiteral("Failed to load data row xml."));
        // Removes child elements only, so the row element keeps its guid and its position, and the
        // node found above can still be filled.
        XmlUtils::RemoveNodes(m_doc, path + QStringLiteral("/*"));
        // Only the col elements are taken over; attributes of the source row, such as "index", do
        // not reach the stored row.
        for (const Node &col : source.selectNodes(QStringLiteral("//row[1]/col")))
            row.appendChild(col);
    });
}

bool PcuDatasetO::GetDataRowID(const QString &sDataID, qint32 nRowIndex, QString &sRowID)
{
    sRowID.clear();
    return pelk::guard(m_err, [&] {
        const QString n = QString::number(nRowIndex);
        if (nRowIndex <= 0)
            throw internalError(QStringLiteral("Invalid data index (") + n + QStringLiteral(")."));
        // Tested separately so that a missing data set and a position past the end give different
        // messages.
        if (DataElement(sDataID).isNull())
            throw internalError(QStringLiteral("Specified data not found(") + sDataID + QStringLiteral(")."));
        // XPath positions count from 1, like the index, so the number goes in unchanged: with
        // three rows, 3 finds the last, 4 is out of boundary, and 0 was refused above.
        const Node row = m_doc.selectSingleNode(GetDataRowXPath(sDataID, {}) + u'[' + n + u']');
        if (row.isNull())
            throw internalError(QStringLiteral("Specified data row index (") + n + QStringLiteral(") out of boundary."));
        sRowID = row.attribute(attrGuid);
    });
}

bool PcuDatasetO::AddDataRowByIndex(qint32 nDataIndex, const QString &sRowID, const QString &sDataRowXml,
                                    const QString &sGUIDColName)
{
    QString id;
    return GetDataID(nDataIndex, id) && AddDataRow(id, sRowID, sDataRowXml, sGUIDColName);
}

bool PcuDatasetO::GetDataRowByIndex(const QString &sDataID, qint32 nRowIndex, QString &sDataRowXml)
{
    QString rowId;
    return GetDataRowID(sDataID, nRowIndex, rowId) && GetDataRow(sDataID, rowId, sDataRowXml);
}

bool PcuDatasetO::DeleteDataRowByIndex(const QString &sDataID, qint32 nRowIndex)
{
    QString rowId;
    return GetDataRowID(sDataID, nRowIndex, rowId) && DeleteDataRow(sDataID, rowId);
}

bool PcuDatasetO::UpdateDataRowByIndex(const QString &sDataID, qint32 nRowIndex, const QString &sDataRowXml)
{
    QString rowId;
    return GetDataRowID(sDataID, nRowIndex, rowId) && UpdateDataRow(sDataID, rowId, sDataRowXml);
}

qint32 PcuDatasetO::GetDataRowIDArrayByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                              const QString &sKeyColValue, QStringList &sRowIDArray)
{
    return pelk::guard(m_err, -1, [&] {
        const QList<Node> rows = SelectRowsByKeyCol(sDataID, sKeyColName, sKeyColValue);
        if (!rows.isEmpty()) {
            sRowIDArray.clear();
            for (const Node &row : rows)
                sRowIDArray << row.attribute(attrGuid);
        }
        // Zero matches is a normal answer here and records no error; the single-row look-up turns
        // it into one.
        return qint32(rows.size());
    });
}

bool PcuDatasetO::GetDataRowIDByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                       const QString &sKeyColValue, QString &sRowID)
{
    sRowID.clear();
    m_err.Clear();
    QStringList ids;
    const qint32 count = GetDataRowIDArrayByKeyCol(sDataID, sKeyColName, sKeyColValue, ids);
    // The look-up has already recorded its error, so it is passed on as it stands.
    if (count < 0)
        return false;
    if (count == 0) {
        m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Specified row cannot be found(") + sKeyColName
                                                         + u'=' + sKeyColValue + QStringLiteral(")."));
        return false;
    }
    sRowID = ids.first();
    return true;
}

bool PcuDatasetO::GetDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                     const QString &sKeyColValue, QString &sRowDataXml)
{
    QString rowId;
    return GetDataRowIDByKeyCol(sDataID, sKeyColName, sKeyColValue, rowId) && GetDataRow(sDataID, rowId, sRowDataXml);
}

qint32 PcuDatasetO::GetDataRowArrayByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                            const QString &sKeyColValue, QStringList &sRowDataXmlArray)
{
    QStringList ids;
    const qint32 count = GetDataRowIDArrayByKeyCol(sDataID, sKeyColName, sKeyColValue, ids);
    if (count <= 0)
        return count;
    // Collected apart, so the caller's list stays as it was if a row cannot be read midway.
    QStringList rows;
    for (const QString &id : ids) {
        QString row;
        if (!GetDataRow(sDataID, id, row))
            return -1;
        rows << row;
    }
    sRowDataXmlArray = rows;
    return count;
}

bool PcuDatasetO::DeleteDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                        const QString &sKeyColValue)
{
    QString rowId;
    return GetDataRowIDByKeyCol(sDataID, sKeyColName, sKeyColValue, rowId) && DeleteDataRow(sDataID, rowId);
}

qint32 PcuDatasetO::DeleteDataRowArrayByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                               const QString &sKeyColValue)
{
    // All ids are gathered before the first removal, so the matches are fixed while the document
    // changes. If a removal fails, the answer is -1 and the rows already removed stay removed.
    QStringList ids;
    const qint32 count = GetDataRowIDArrayByKeyCol(sDataID, sKeyColName, sKeyColValue, ids);
    if (count <= 0)
        return count;
    for (const QString &id : ids) {
        if (!DeleteDataRow(sDataID, id))
            return -1;
    }
    return count;
}

bool PcuDatasetO::UpdateDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                        const QString &sKeyColValue, const QString &sRowDataXml)
{
    QString rowId;
    return GetDataRowIDByKeyCol(sDataID, sKeyColName, sKeyColValue, rowId)
        && UpdateDataRow(sDataID, rowId, sRowDataXml);
}

PcuGeneralItemsPtr PcuDatasetO::GetDataRowColItems(const QString &sDataID, const QString &sRowID)
{
    QString row;
    if (!GetDataRow(sDataID, sRowID, row))
        return nullptr;
    // The row text includes its guid attribute, so the row id reaches the caller among the root
    // tags of the items.
    return ParseDataRowColItems(row);
}

PcuGeneralItemsPtr PcuDatasetO::GetDataRowColItemsByIndex(const QString &sDataID, qint32 nIndex)
{
    QString row;
    if (!GetDataRowByIndex(sDataID, nIndex, row))
        return nullptr;
    return ParseDataRowColItems(row);
}

PcuGeneralItemsPtr PcuDatasetO::GetDataRowColItemsByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                                           const QString &sKeyColValue)
{
    QString row;
    if (!GetDataRowByKeyCol(sDataID, sKeyColName, sKeyColValue, row))
        return nullptr;
    return ParseDataRowColItems(row);
}

bool PcuDatasetO::SaveDataToMDBTable(const QString &sDataID, const QString &sMDBFile, const QString &sTableName,
                                     const QString &sUID, const QString &sPWD, bool bClearFirst)
{
    // The reader is called with positions from 1 up to the row count and resolves each one to an
    // id before fetching the row. It captures the data id by reference, which holds because the
    // rows are read before this call returns.
    return WriteRowsToTable(sDataID, sMDBFile, sTableName, sUID, sPWD, bClearFirst,
                            [this, &sDataID](qint32 nIndex, PcuGeneralItems &cRow) {
                                QString rowXml;
                                // Returning false tells the writer that the error is already
                                // recorded; it then rolls back and leaves that error alone.
                                if (!GetDataRowByIndex(sDataID, nIndex, rowXml))
                                    return false;
                                QString why;
                                // Parse reports its reason through the text and not the error
                                // object, so it is thrown; the writer's catch block records it and
                                // rolls the transaction back.
                                if (!cRow.Parse(rowXml, false, {}, &why))
                                    throw internalError(why);
                                return true;
                            });
}
