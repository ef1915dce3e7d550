// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuDataset.h"

#include "PcuEnums.h"
#include "PcuThisUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "XmlUtils.h"

using pelk::xml::Document;
using pelk::xml::Node;
using pelk::xml::trimSpaces;

namespace {

// The rows a data XML contributes: those of its first data element, header rows left out.
const QString dataRows = QStringLiteral("//data[1]/row[@index!='0' or not (@index)]");

} // namespace

PcuDataset::PcuDataset(QObject *parent)
    : PcuDatasetBase(QStringLiteral("PcuDataset"), parent)
{
}

PcuDataset::~PcuDataset() = default;

// The index is an XPath position, counted from 1 over all row elements, a header row included. 2
// gives "/row[2]" after the data path, 0 matches no row, and a negative index leaves the position
// out, so that the path matches every row of the data.
QString PcuDataset::GetDataRowXPath(const QString &sDataID, qint32 nIndex)
{
    return GetDataXPath(sDataID) + QStringLiteral("/row")
        + (nIndex >= 0 ? u'[' + QString::number(nIndex) + u']' : QString());
}

bool PcuDataset::Parse(const QString &sDatasetXml, const QString &sDataXPath)
{
    // The flag tells the loader shared with ParseFile that the first argument is the XML itself,
    // not a file name; the data elements go to AddDataNode.
    return LoadDatasetNodes(sDatasetXml, false, sDataXPath, [this](const Node &data) { return AddDataNode(data); });
}

bool PcuDataset::ParseFile(const QString &sDatasetFile, const QString &sDataXPath)
{
    return LoadDatasetNodes(sDatasetFile, true, sDataXPath, [this](const Node &data) { return AddDataNode(data); });
}

bool PcuDataset::AddDataNode(const Node &cData)
{
    // As AddData with the element's XML, without writing it out and reading it twice more.
    return pelk::guard(m_err, false, [&] {
        // An element without a guid is still taken in, under a newly generated one.
        QString id = cData.attribute(QStringLiteral("guid"));
        if (id.isEmpty())
            id = pcu::ThisUtils::GenerateGUID(Pcu_GUID_FORMAT_PUREDATA);
        Node data = GetDataElementAdd(id);
        // Old children go before the new rows come, so a second element with the same guid
        // replaces the rows of the first instead of adding to them.
        XmlUtils::RemoveNodes(m_doc, GetDataXPath(id) + QStringLiteral("/*"));
        // Of rows with index 0, 1 and 2, the last two are taken; a row without an index counts as
        // data too.
        for (const Node &row : cData.selectNodes(QStringLiteral("row[@index!='0' or not (@index)]")))
            data.appendChild(row);
        return true;
    });
}

bool PcuDataset::AddData(const QString &sDataID, const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        const QString id = NewDataID(sDataID, sDataXml);
        // The element is made before the text is loaded, so a text that fails to load gives false
        // but leaves the element in the document.
        GetDataElementAdd(id);
        // A text of blanks goes on, and fails to load.
        if (!sDataXml.isEmpty())
            return UpdateData(id, sDataXml);
        return true;
    });
}

bool PcuDataset::UpdateData(const QString &sDataID, const QString &sDataXml)
{
    // The function passed here returns nothing: reaching its end is success, a throw is failure.
    // The other methods that call guard without a fallback value work the same way.
    return pelk::guard(m_err, [&] {
        Node data = DataElement(sDataID);
        if (data.isNull())
            throw internalError(QStringLiteral("Specified Data element can't be found - ") + sDataID);
        // Loaded before the old rows go, so a text that does not load leaves them in place.
        Document source;
        if (!source.loadXml(sDataXml))
            throw internalError(QStringLiteral("Failed to load data xml."));
        XmlUtils::RemoveNodes(m_doc, GetDataXPath(sDataID) + QStringLiteral("/*"));
        for (const Node &row : source.selectNodes(dataRows))
            data.appendChild(row);
    });
}

bool PcuDataset::UpdateDataByIndex(qint32 nDataIndex, const QString &sDataXml)
{
    QString id;
    // The id is looked up first, and an index without data ends the call before anything is
    // changed.
    return GetDataID(nDataIndex, id) && UpdateData(id, sDataXml);
}

bool PcuDataset::GetDataRow(const QString &sDataID, qint32 nIndex, QString &sDataRowXml)
{
    return pelk::guard(m_err, [&] {
        // With a negative index the path matches all rows and the first one is returned. On
        // failure sDataRowXml keeps what it held.
        const Node row = m_doc.selectSingleNode(GetDataRowXPath(sDataID, nIndex));
        if (row.isNull())
            throw internalError(QStringLiteral("Specified data/row id cannot be found."));
        sDataRowXml = row.xml();
    });
}

namespace {

// The root element of a row text; throws "Invalid data row content." when it does not load.
Node parsedRow(const QString &sDataRowXml)
{
    // The callers use the returned node after this document has gone out of scope, so they count
    // on a node keeping its tree alive. They also call this inside guard, which takes the throw.
    Document row;
    if (!row.loadXml(sDataRowXml))
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid data row content."),
                          pcu::ProductName());
    return row.documentElement();
}

} // namespace

bool PcuDataset::AddDataRow(const QString &sDataID, const QString &sDataRowXml)
{
    return pelk::guard(m_err, [&] {
        if (trimSpaces(sDataID).isEmpty())
            throw internalError(QStringLiteral("Invalid data ID or row content to add."));
        Node data = DataElement(sDataID);
        if (data.isNull())
            throw internalError(QStringLiteral("Invalid data ID - ") + sDataID + u'.');
        // The row is parsed before anything is appended, so a text that does not load leaves the
        // data as it was.
        data.appendChild(parsedRow(sDataRowXml));
    });
}

// Puts the row before the one now at nIndex. With three rows, index 2 places it between the first
// and the second; index 4 finds no row there, and the new one goes to the end, as it does for
// index 0.
bool PcuDataset::InsertDataRow(const QString &sDataID, const QString &sDataRowXml, qint32 nIndex)
{
    return pelk::guard(m_err, [&] {
        if (nIndex < 0 || trimSpaces(sDataID).isEmpty())
            throw internalError(QStringLiteral("Invalid data ID or row index content to insert."));
        Node data = DataElement(sDataID);
        if (data.isNull())
            throw internalError(QStringLiteral("Invalid data ID - ") + sDataID + u'.');
        const Node row = parsedRow(sDataRowXml);
        const Node before = data.selectSingleNode(QStringLiteral("row[") + QString::number(nIndex) + u']');
        if (before.isNull())
            data.appendChild(row);
        else
            data.insertBefore(row, before);
    });
}

// Unlike UpdateDataRow, this does not refuse a negative index: the path then has no position, and
// all rows of the data are removed.
bool PcuDataset::DeleteDataRow(const QString &sDataID, qint32 nIndex)
{
    return pelk::guard(m_err, false, [&] {
        return XmlUtils::RemoveNodes(m_doc, GetDataRowXPath(sDataID, nIndex));
    });
}

bool PcuDataset::UpdateDataRow(const QString &sDataID, qint32 nIndex, const QString &sDataRowXml)
{
    return pelk::guard(m_err, [&] {
        // A negative index has to be refused here, because its path would match the first row and
        // that row would be replaced.
        if (nIndex < 0 || trimSpaces(sDataID).isEmpty())
            throw internalError(QStringLiteral("Invalid data/row index to update."));
        // Looked up apart from the row only so that the error can tell missing data from a missing
        // row.
        if (DataElement(sDataID).isNull())
            throw internalError(QStringLiteral("Invalid data ID - ") + sDataID + u'.');
        const Node old = m_doc.selectSingleNode(GetDataRowXPath(sDataID, nIndex));
        if (old.isNull())
            throw internalError(QStringLiteral("Specified data/row cannot be found."));
        // Parsed while the old row is still in place, so bad text costs nothing.
        const Node row = parsedRow(sDataRowXml);
        // replaceChild hands back the node it took out; anything but the old row means the
        // exchange failed.
        if (old.parentNode().replaceChild(row, old) != old)
            throw internalError(QStringLiteral("Replace data error."));
    });
}

bool PcuDataset::AddDataRowByIndex(qint32 nDataIndex, const QString &sDataRowXml)
{
    QString id;
    return GetDataID(nDataIndex, id) && AddDataRow(id, sDataRowXml);
}

// Returns the number of matching rows, 0 when there are none and -1 on an error. The list is
// replaced only when rows were found, so after 0 or -1 it still holds the caller's earlier
// content; go by the result, not by the list.
qint32 PcuDataset::GetDataRowArrayByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                           const QString &sKeyColValue, QStringList &sRowDataXmlArray)
{
    return pelk::guard(m_err, -1, [&] {
        const QList<Node> rows = SelectRowsByKeyCol(sDataID, sKeyColName, sKeyColValue);
        if (!rows.isEmpty()) {
            sRowDataXmlArray.clear();
            for (const Node &row : rows)
                sRowDataXmlArray << row.xml();
        }
        return qint32(rows.size());
    });
}

bool PcuDataset::GetDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue,
                                    QString &sRowDataXml, qint32 nIndex)
{
    sRowDataXml.clear();
    return pelk::guard(m_err, [&] {
        // The index counts the matching rows from 1, not all rows of the data. With three matches,
        // 3 reads rows.at(2) and 4 is out of bounds. As it is at least 1 from here on, a count of
        // 0 or -1 always fails the check below.
        if (nIndex < 1)
            throw internalError(QStringLiteral("Invalid index value."));
        QStringList rows;
        // A failed look-up (-1) is reported as out of bounds too.
        if (GetDataRowArrayByKeyCol(sDataID, sKeyColName, sKeyColValue, rows) < nIndex)
            throw internalError(QStringLiteral("Specified index value out of bounds."));
        sRowDataXml = rows.at(nIndex - 1);
    });
}

bool PcuDataset::DeleteDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue)
{
    return pelk::guard(m_err, [&] {
        // The matches are collected in a list before the first is removed, so the removals do not
        // disturb the loop. No match is no error: the loop does nothing and the call succeeds.
        for (const Node &row : SelectRowsByKeyCol(sDataID, sKeyColName, sKeyColValue))
            Node(row.parentNode()).removeChild(row);
    });
}

// Null when the row cannot be read.
PcuGeneralItemsPtr PcuDataset::GetDataRowColItems(const QString &sDataID, qint32 nIndex)
{
    QString row;
    if (!GetDataRow(sDataID, nIndex, row))
        return nullptr;
    return ParseDataRowColItems(row);
}

PcuGeneralItemsPtr PcuDataset::GetDataRowColItemsByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                                          const QString &sKeyColValue)
{
    QString row;
    // Index 1, so the first match is used when several rows share the key value.
    if (!GetDataRowByKeyCol(sDataID, sKeyColName, sKeyColValue, row, 1))
        return nullptr;
    return ParseDataRowColItems(row);
}

bool PcuDataset::SaveDataToMDBTable(const QString &sDataID, const QString &sMDBFile, const QString &sTableName,
                                    const QString &sUID, const QString &sPWD, bool bClearFirst)
{
    // The writer fetches each row as XML through this callback. It holds sDataID by reference, so
    // it must not be kept beyond this call.
    return WriteRowsToTable(sDataID, sMDBFile, sTableName, sUID, sPWD, bClearFirst,
                            [this, &sDataID](qint32 nIndex, QString &sDataRowXml) {
                                return GetDataRow(sDataID, nIndex, sDataRowXml);
                            });
}
