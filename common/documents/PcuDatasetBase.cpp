// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuDatasetBase.h"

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

// Matches data elements directly below the root, whatever the root is called; deeper ones are not
// data sets of this document.
const QString allData = QStringLiteral("/*/data");
const QString attrGuid = QStringLiteral("guid");

QString numberText(qint32 n)
{
    return QString::number(n);
}

} // namespace

PcuDatasetBase::PcuDatasetBase(const QString &className, QObject *parent)
    : QObject(parent)
{
    m_err.SetDefaultErrorInfo(pcu::ProductName(), className);
    // Gives the document its root at once, so Save on a new object writes an empty dataset.
    Reset();
}

PcuDatasetBase::~PcuDatasetBase() = default;

pelk::Error PcuDatasetBase::internalError(const QString &description)
{
    return pelk::Error(pelk::ErrorNumber::Internal, description, pcu::ProductName());
}

void PcuDatasetBase::RaiseLastError() const
{
    m_err.Raise();
}

QString PcuDatasetBase::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void PcuDatasetBase::Reset()
{
    // Nodes fetched earlier belong to the old document and must not be used for further edits.
    // m_err is left alone, which lets ParseToXml reset and still report its error.
    m_doc = Document();
    GetDatasetElement();
}

Node PcuDatasetBase::GetDatasetElement()
{
    Node root = m_doc.documentElement();
    // The root is created only when missing, so repeated calls give the same element.
    if (root.isNull())
        root = m_doc.appendChild(m_doc.createElement(QStringLiteral("dataset")));
    return root;
}

bool PcuDatasetBase::Save(QString &sDatasetXml)
{
    sDatasetXml.clear();
    return pelk::guard(m_err, [&] {
        sDatasetXml = m_doc.xml();
    });
}

bool PcuDatasetBase::SaveToFile(const QString &sFile)
{
    return pelk::guard(m_err, [&] {
        QString why;
        if (!m_doc.save(sFile, &why))
            throw pelk::Error(pelk::ErrorNumber::XmlDom, why, pcu::ProductName());
    });
}

QString PcuDatasetBase::GetExactDataID(const QString &sCaseInSensitiveDataID)
{
    // Without this an empty id would equal the guid of a data element that has none.
    if (sCaseInSensitiveDataID.isEmpty())
        return {};
    const QString wanted = sCaseInSensitiveDataID.toLower();
    for (const Node &data : m_doc.selectNodes(allData)) {
        const QString id = data.attribute(attrGuid);
        // Returns the id as stored, and the first one when several differ only in case.
        if (id.toLower() == wanted)
            return id;
    }
    return {};
}

bool PcuDatasetBase::ExistData(const QString &sDataID)
{
    return pelk::guard(m_err, false, [&] {
        return !GetExactDataID(sDataID).isEmpty();
    });
}

QString PcuDatasetBase::GetDataXPath(const QString &sDataID)
{
    // An empty id means every data set: GetDataRowCount then counts all rows, and DeleteData
    // removes all data sets. Callers that mean a single one have to refuse a blank id first.
    if (sDataID.isEmpty())
        return allData;
    // XPath compares text by case, so the stored spelling is looked up first: with "Abc" stored,
    // "ABC" leads to a path for "Abc". An unknown id goes into the path as given and matches
    // nothing, which GetDataElementAdd takes as the sign to create it.
    const QString exact = GetExactDataID(sDataID);
    return allData + QStringLiteral("[@guid=") + xpathLiteral(trimSpaces(exact.isEmpty() ? sDataID : exact)) + u']';
}

Node PcuDatasetBase::DataElement(const QString &sDataID)
{
    return m_doc.selectSingleNode(GetDataXPath(sDataID));
}

Node PcuDatasetBase::GetDataElementAdd(const QString &sDataID)
{
    Node data = DataElement(sDataID);
    if (data.isNull()) {
        data = GetDatasetElement().appendChild(m_doc.createElement(QStringLiteral("data")));
        // Trimmed, as every look-up trims the id it is given.
        data.setAttribute(attrGuid, trimSpaces(sDataID));
    }
    return data;
}

QString PcuDatasetBase::NewDataID(const QString &sDataID, const QString &sDataXml)
{
    QString id = trimSpaces(sDataID);
    if (id.isEmpty() && !trimSpaces(sDataXml).isEmpty()) {
        Document data;
        // A text that does not load records an error but still ends in a generated id; AddData
        // then fails when UpdateData loads the same text.
        if (data.loadXml(sDataXml))
            id = data.documentElement().attribute(attrGuid);
        else
            m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Failed to load data xml."));
    }
    if (id.isEmpty())
        id = pcu::ThisUtils::GenerateGUID(Pcu_GUID_FORMAT_PUREDATA);
    return id;
}

bool PcuDatasetBase::LoadDataset(const QString &source, bool isFile, const QString &sDataXPath,
                                 const std::function<bool(const QString &)> &addData)
{
    // Serves callbacks that take XML text, at the cost of writing out each element.
    return LoadDatasetNodes(source, isFile, sDataXPath, [&](const Node &data) { return addData(data.xml()); });
}

bool PcuDatasetBase::LoadDatasetNodes(const QString &source, bool isFile, const QString &sDataXPath,
                                      const std::function<bool(const Node &)> &addData)
{
    return pelk::guard(m_err, false, [&] {
        // The old content goes before the source is read, so a failed load leaves an empty
        // dataset.
        Reset();
        Document doc;
        if (isFile ? !doc.load(source) : !doc.loadXml(source))
            throw internalError(isFile ? QStringLiteral("Failed to load dataset file.")
                                       : QStringLiteral("Failed to load dataset xml."));
        // An empty path selects only children of the root, while the default "//data" of Parse
        // finds data elements at any depth.
        for (const Node &data : doc.selectNodes(sDataXPath.isEmpty() ? allData : sDataXPath)) {
            // The first refusal ends the load with false; data sets added before it stay in the
            // document.
            if (!addData(data))
                return false;
        }
        return true;
    });
}

bool PcuDatasetBase::GetData(const QString &sDataID, QString &sDataXml)
{
    return pelk::guard(m_err, [&] {
        const Node data = DataElement(sDataID);
        if (data.isNull())
            throw internalError(QStringLiteral("Specified data id cannot be found."));
        sDataXml = data.xml();
    });
}

bool PcuDatasetBase::DeleteData(const QString &sDataID)
{
    return pelk::guard(m_err, false, [&] {
        return XmlUtils::RemoveNodes(m_doc, GetDataXPath(sDataID));
    });
}

bool PcuDatasetBase::GetDataID(qint32 nDataIndex, QString &sDataID)
{
    sDataID.clear();
    return pelk::guard(m_err, [&] {
        // Indexes count from 1, so 0 is refused along with negative values.
        if (nDataIndex <= 0)
            throw internalError(QStringLiteral("Invalid data index (") + numberText(nDataIndex) + QStringLiteral(")."));
        const Node data = m_doc.selectSingleNode(allData + u'[' + numberText(nDataIndex) + u']');
        if (data.isNull())
            throw internalError(QStringLiteral("Specified data index (") + numberText(nDataIndex)
                                + QStringLiteral(") out of boundary."));
        sDataID = data.attribute(attrGuid);
    });
}

qint32 PcuDatasetBase::GetDataCount()
{
    return pelk::guard(m_err, -1, [&] {
        return qint32(m_doc.selectNodes(allData).size());
    });
}

bool PcuDatasetBase::GetDataByIndex(qint32 nDataIndex, QString &sDataXml)
{
    QString id;
    return GetDataID(nDataIndex, id) && GetData(id, sDataXml);
}

bool PcuDatasetBase::DeleteDataByIndex(qint32 nDataIndex)
{
    QString id;
    return GetDataID(nDataIndex, id) && DeleteData(id);
}

qint32 PcuDatasetBase::GetDataRowCount(const QString &sDataID)
{
    return pelk::guard(m_err, -1, [&] {
        // An unknown id matches nothing and gives 0; -1 is kept for failures.
        return qint32(m_doc.selectNodes(GetDataXPath(sDataID) + QStringLiteral("/row")).size());
    });
}

qint32 PcuDatasetBase::GetDataRowCountByIndex(qint32 nDataIndex)
{
    QString id;
    if (!GetDataID(nDataIndex, id))
        return -1;
    return GetDataRowCount(id);
}

QList<Node> PcuDatasetBase::SelectRowsByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                               const QString &sKeyColValue)
{
    // This method throws instead of recording the error, so it has to be called inside a guard, as
    // its callers do.
    if (trimSpaces(sKeyColName).isEmpty())
        throw internalError(QStringLiteral("Key column name not specified."));
    const Node data = DataElement(sDataID);
    if (data.isNull())
        throw internalError(QStringLiteral("Specified data not found(") + sDataID + QStringLiteral(")."));
    // Both conditions apply to the same col: for key K and value V, a row with K="X" and another
    // column holding V does not match. Only the arguments are trimmed, so a stored value with
    // outer blanks is not found.
    return data.selectNodes(QStringLiteral("row[col[@name=") + xpathLiteral(trimSpaces(sKeyColName))
                            + QStringLiteral(" and @value=") + xpathLiteral(trimSpaces(sKeyColValue))
                            + QStringLiteral("]]"));
}

PcuGeneralItemsPtr PcuDatasetBase::ParseDataRowColItems(const QString &sDataRowXml)
{
    // Cleared by hand because no guard wraps this method; otherwise an earlier error would still
    // show after a success.
    m_err.Clear();
    auto items = std::make_shared<PcuGeneralItems>();
    QString why;
    if (!items->Parse(sDataRowXml, false, {}, &why)) {
        m_err.SetError2(pelk::ErrorNumber::Internal, why);
        return nullptr;
    }
    return items;
}
