// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuDataset.h"

#include "PcuEnums.h"
#include "PcuThisUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkStoredText.h"
#include "XmlUtils.h"

#include <algorithm>
#include <utility>
#include <vector>

using pelk::xml::Document;
using pelk::xml::Node;
using pelk::xml::trimSpaces;

namespace {

// Reads the form the engine's writer (and the document's serialiser) gives a data element: tags
// without blanks or line breaks between them, attributes in double quotes escaped exactly as the
// serialiser escapes them. Text of that form serialises back to itself once read into a document,
// so rows of it can be copied into a dataset's text unchanged; any other text is not of the form.
class WrittenForm
{
public:
    // The text is viewed, not copied, so it has to outlive this object and the row views that
    // readData hands out.
    explicit WrittenForm(QStringView text) : m_text(text) {}

    // One data element with rows of columns: its guid (decoded) and the text of every row that the
    // dataset keeps (not the header row of index "0"), in order.
    bool readData(QString &guid, std::vector<QStringView> &rows)
    {
        // False can come after guid is set and some rows are stored, so the caller may use both
        // only when the result is true.
        std::vector<Attr> attrs;
        bool empty = false;
        if (!readStart(u"data", attrs, empty))
            return false;
        const Attr *id = find(attrs, u"guid");
        if (!id)
            return false;
        guid = id->value;
        if (!empty) {
            // In a text that is cut off, readRow fails on the missing '<', so the loop ends with
            // false instead of running past the end.
            while (!m_text.sliced(m_at).startsWith(u"</data>")) {
                // The start is kept so that the view covers the row from its '<' to its last '>'.
                // With a data tag of 15 characters and two rows of 16, the first row spans 15 to
                // 31 and the second 31 to 47; if the first has index "0", just the second is
                // stored.
                const qsizetype from = m_at;
                bool header = false;
                if (!readRow(header))
                    return false;
                if (!header)
                    rows.push_back(m_text.sliced(from, m_at - from));
            }
            m_at += 7;
        }
        // Anything after the closing tag, even a line break or a second data element, means the
        // text is not of the form.
        return m_at == m_text.size();
    }

private:
    struct Attr
    {
        QStringView name;
        QString value;
    };

    // The pointer leads into attrs and goes stale as soon as that vector is cleared or grows.
    static const Attr *find(const std::vector<Attr> &attrs, QStringView name)
    {
        for (const Attr &a : attrs) {
            if (a.name == name)
                return &a;
        }
        return nullptr;
    }

    bool readRow(bool &header)
    {
        std::vector<Attr> attrs;
        bool empty = false;
        if (!readStart(u"row", attrs, empty))
            return false;
        // A row without an index leaves header false and is kept, which matches the not (@index)
        // part of dataRows.
        const Attr *index = find(attrs, u"index");
        // Settled before the columns are read, because readStart clears attrs and the index
        // pointer would then be stale.
        header = index && index->value == u"0";
        if (empty)
            return true;
        // A row without columns is written closed.
        if (m_text.sliced(m_at).startsWith(u"</row>"))
            return false;
        // Columns have to be self-closed; one with content, or a child of another name, ends the
        // reading with false.
        while (!m_text.sliced(m_at).startsWith(u"</row>")) {
            bool colEmpty = false;
            if (!readStart(u"col", attrs, colEmpty) || !colEmpty)
                return false;
        }
        m_at += 6;
        return true;
    }

    // "<tag" attributes ">" or "/>"; empty tells which.
    bool readStart(QStringView tag, std::vector<Attr> &attrs, bool &empty)
    {
        // readRow passes one vector for the row and its columns; attributes left from the previous
        // tag would count as duplicates.
        attrs.clear();
        // The test for '<' comes first because it proves that a character is there, which keeps
        // sliced(m_at + 1) in range.
        if (!m_text.sliced(m_at).startsWith(u'<') || !m_text.sliced(m_at + 1).startsWith(tag))
            return false;
        // A longer name such as "rows" passes the prefix test but fails below, where its "s" is
        // neither a tag end nor a blank.
        m_at += 1 + tag.size();
        for (;;) {
            if (m_text.sliced(m_at).startsWith(u"/>")) {
                m_at += 2;
                empty = true;
                return true;
            }
            if (m_text.sliced(m_at).startsWith(u'>')) {
                m_at += 1;
                empty = false;
                return true;
            }
            // Exactly one blank is accepted before a name. A second blank, or one before the tag
            // end, gives an empty name and fails below; a tab or line break fails here.
            if (!m_text.sliced(m_at).startsWith(u' '))
                return false;
            ++m_at;
            Attr attr;
            const qsizetype from = m_at;
            // A colon ends the name, so a prefixed attribute then fails the test for the equals
            // sign and quote.
            while (m_at < m_text.size() && isNameChar(m_text[m_at].unicode(), m_at == from))
                ++m_at;
            attr.name = m_text.sliced(from, m_at - from);
            // readValue stands last because it steps over the equals sign and the opening quote
            // without looking at them.
            if (attr.name.isEmpty() || find(attrs, attr.name) || attr.name == u"xmlns"
                || !m_text.sliced(m_at).startsWith(u"=\"") || !readValue(attr.value))
                return false;
            attrs.push_back(std::move(attr));
        }
    }

    static bool isNameChar(char16_t c, bool first)
    {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        return first ? letter : letter || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
    }

    // From the '=' to after the closing quote.
    bool readValue(QString &value)
    {
        // One spelling is accepted per character. Other references, such as a hexadecimal one, are
        // valid XML but refused here, since copying them unchanged would differ from what the
        // serialiser writes.
        static constexpr std::pair<QLatin1StringView, char16_t> entities[] = {
            {QLatin1StringView("&lt;"), u'<'},   {QLatin1StringView("&gt;"), u'>'},   {QLatin1StringView("&amp;"), u'&'},
            {QLatin1StringView("&quot;"), u'"'}, {QLatin1StringView("&#13;"), u'\r'}, {QLatin1StringView("&#10;"), u'\n'},
            {QLatin1StringView("&#9;"), u'\t'},
        };
        m_at += 2;
        const qsizetype start = m_at;
        qsizetype from = m_at;
        for (; m_at < m_text.size(); ++m_at) {
            // Works on UTF-16 units. Both halves of a surrogate pair are refused below, so a value
            // with characters beyond U+FFFF makes the whole text go through the XML parser.
            const char16_t c = m_text[m_at].unicode();
            if (c == u'"') {
                value += m_text.sliced(from, m_at - from);
                ++m_at;
                // Measured on the text as written, with references unexpanded and the closing
                // quote included: a value written with n characters counts as n + 1.
                return m_at - start <= pelk::storedtext::kLongestText;
            }
            // What the serialiser writes as a reference, and what no document holds.
            if (c < 0x20 || c == u'<' || c == u'>' || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
                return false;
            if (c != u'&')
                continue;
            value += m_text.sliced(from, m_at - from);
            const QStringView rest = m_text.sliced(m_at);
            const auto *entity = std::find_if(std::begin(entities), std::end(entities),
                                              [&](const auto &e) { return rest.startsWith(e.first); });
            if (entity == std::end(entities))
                return false;
            value += QChar(entity->second);
            // Stops on the reference's last character, because the loop's own increment takes the
            // final step. For a&lt;b the '&' is at 1 and the entity has 4 characters, so m_at
            // becomes 4, from becomes 5, and reading goes on at the b.
            m_at += entity->first.size() - 1;
            from = m_at + 1;
        }
        // The text ended before a closing quote.
        return false;
    }

    QStringView m_text;
    // Position of the next unread character. It moves forward only and is not put back after a
    // failure, so an object reads its text once.
    qsizetype m_at = 0;
};

// The rows a data XML contributes: those of its first data element, header rows left out.
const QString dataRows = QStringLiteral("//data[1]/row[@index!='0' or not (@index)]");

} // namespace

PcuDataset::PcuDataset(QObject *parent)
    : PcuDatasetBase(QStringLiteral("PcuDataset"), parent)
{
}

PcuDataset::~PcuDataset() = default;

// Positions count from 1: index 2 ends the path in row[2], 0 gives row[0], which matches nothing,
// and a negative index gives plain row. With an empty sDataID the path covers every data set, so
// row[2] then means the second row of each.
QString PcuDataset::GetDataRowXPath(const QString &sDataID, qint32 nIndex)
{
    return GetDataXPath(sDataID) + QStringLiteral("/row")
        + (nIndex >= 0 ? u'[' + QString::number(nIndex) + u']' : QString());
}

bool PcuDataset::Parse(const QString &sDatasetXml, const QString &sDataXPath)
{
    return LoadDatasetNodes(sDatasetXml, false, sDataXPath, [this](const Node &data) { return AddDataNode(data); });
}

bool PcuDataset::ParseFile(const QString &sDatasetFile, const QString &sDataXPath)
{
    return LoadDatasetNodes(sDatasetFile, true, sDataXPath, [this](const Node &data) { return AddDataNode(data); });
}

bool PcuDataset::ParseToXml(const QString &sDataXml, QString &sDatasetXml)
{
    // The two arguments have to be different strings, since this empties the output before the
    // input is read.
    sDatasetXml.clear();
    QString guid;
    std::vector<QStringView> rows;
    // The rows collected from here on are views into sDataXml, which must stay unchanged until
    // they are copied below.
    WrittenForm form(sDataXml);
    if (!form.readData(guid, rows) || trimSpaces(guid).isEmpty()) {
        // Save runs only after a successful Parse. Reset follows in either case and does not touch
        // m_err, so the reason for a failure can still be read.
        const bool done = Parse(sDataXml) && Save(sDatasetXml);
        Reset();
        return done;
    }
    return pelk::guard(m_err, false, [&] {
        // The dataset's own text around the rows: what Save writes for the data set without them.
        Reset();
        // On the freshly reset document this yields a dataset with one empty, self-closed data
        // element, with the guid trimmed and escaped just as Save would have it.
        GetDataElementAdd(guid);
        QString shell = m_doc.xml();
        Reset();
        const QString end = QStringLiteral("/></dataset>");
        const qsizetype at = shell.lastIndexOf(end);
        if (at < 0)
            throw internalError(QStringLiteral("数据集文档意外结束。"));
        // Without rows the self-closed element is already the right text; opening it would differ
        // from what Save writes.
        if (rows.empty()) {
            sDatasetXml = shell;
            return true;
        }
        // The two characters of "/>" give way to one '>' and the seven of the closing data tag, so
        // the result needs shell.size() + 6 plus the rows; 8 is enough to avoid a second
        // allocation.
        qsizetype size = shell.size() + 8;
        for (const QStringView row : rows)
            size += row.size();
        sDatasetXml.reserve(size);
        sDatasetXml += QStringView(shell).first(at);
        sDatasetXml += u'>';
        for (const QStringView row : rows)
            sDatasetXml += row;
        sDatasetXml += QStringLiteral("</data>");
        // Skips the "/>" found at position at and copies the rest of the shell.
        sDatasetXml += QStringView(shell).sliced(at + 2);
        return true;
    });
}

bool PcuDataset::AddDataNode(const Node &cData)
{
    // As AddData with the element's XML, without writing it out and reading it twice more.
    return pelk::guard(m_err, false, [&] {
        QString id = cData.attribute(QStringLiteral("guid"));
        if (id.isEmpty())
            id = pcu::ThisUtils::GenerateGUID(Pcu_GUID_FORMAT_PUREDATA);
        // The id is matched without regard to case, so an element already there is reused and
        // keeps its own spelling of the guid.
        Node data = GetDataElementAdd(id);
        // When two selected elements share a guid, the later one replaces the rows of the earlier
        // instead of adding to them.
        XmlUtils::RemoveNodes(m_doc, GetDataXPath(id) + QStringLiteral("/*"));
        for (const Node &row : cData.selectNodes(QStringLiteral("row[@index!='0' or not (@index)]")))
            data.appendChild(row);
        return true;
    });
}

bool PcuDataset::AddData(const QString &sDataID, const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        // NewDataID takes the given id first, then the guid in sDataXml, then a new one.
        const QString id = NewDataID(sDataID, sDataXml);
        // The element is in the document before any rows are loaded, so it stays there, without
        // rows if it was new, when UpdateData fails. With an empty sDataXml an existing data set
        // keeps its rows.
        GetDataElementAdd(id);
        // A text of blanks goes on, and fails to load.
        if (!sDataXml.isEmpty())
            return UpdateData(id, sDataXml);
        return true;
    });
}

bool PcuDataset::UpdateData(const QString &sDataID, const QString &sDataXml)
{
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
    // An index out of range stops at GetDataID, whose error is the one the caller reads.
    return GetDataID(nDataIndex, id) && UpdateData(id, sDataXml);
}

bool PcuDataset::GetDataRow(const QString &sDataID, qint32 nIndex, QString &sDataRowXml)
{
    return pelk::guard(m_err, [&] {
        // With a negative nIndex the path has no position, and the first row it matches is
        // returned.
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
    // The node returned below is used after this local Document has gone, so callers rely on Node
    // keeping its tree alive.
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
        // Refused here because GetDataXPath turns an empty id into a path to every data set, and
        // the row would land in the first one.
        if (trimSpaces(sDataID).isEmpty())
            throw internalError(QStringLiteral("Invalid data ID or row content to add."));
        Node data = DataElement(sDataID);
        if (data.isNull())
            throw internalError(QStringLiteral("Invalid data ID - ") + sDataID + u'.');
        // The root's name is not checked. Row positions count only "row" elements, so a root of
        // another name is stored without taking a position.
        data.appendChild(parsedRow(sDataRowXml));
    });
}

bool PcuDataset::InsertDataRow(const QString &sDataID, const QString &sDataRowXml, qint32 nIndex)
{
    return pelk::guard(m_err, [&] {
        if (nIndex < 0 || trimSpaces(sDataID).isEmpty())
            throw internalError(QStringLiteral("Invalid data ID or row index content to insert."));
        Node data = DataElement(sDataID);
        if (data.isNull())
            throw internalError(QStringLiteral("Invalid data ID - ") + sDataID + u'.');
        // Parsed before the document is touched, so a text that does not load changes nothing.
        const Node row = parsedRow(sDataRowXml);
        // With three rows, nIndex 2 puts the new row second and moves the old second to third; 0
        // and 4 match no row, so the new one is appended.
        const Node before = data.selectSingleNode(QStringLiteral("row[") + QString::number(nIndex) + u']');
        if (before.isNull())
            data.appendChild(row);
        else
            data.insertBefore(row, before);
    });
}

bool PcuDataset::DeleteDataRow(const QString &sDataID, qint32 nIndex)
{
    return pelk::guard(m_err, false, [&] {
        return XmlUtils::RemoveNodes(m_doc, GetDataRowXPath(sDataID, nIndex));
    });
}

bool PcuDataset::UpdateDataRow(const QString &sDataID, qint32 nIndex, const QString &sDataRowXml)
{
    return pelk::guard(m_err, [&] {
        if (nIndex < 0 || trimSpaces(sDataID).isEmpty())
            throw internalError(QStringLiteral("Invalid data/row index to update."));
        // The path look-up below would fail for an unknown id as well; this test lets the message
        // tell a wrong id from a wrong row.
        if (DataElement(sDataID).isNull())
            throw internalError(QStringLiteral("Invalid data ID - ") + sDataID + u'.');
        const Node old = m_doc.selectSingleNode(GetDataRowXPath(sDataID, nIndex));
        if (old.isNull())
            throw internalError(QStringLiteral("Specified data/row cannot be found."));
        const Node row = parsedRow(sDataRowXml);
        // replaceChild hands back the node it took out, so any other result means that the
        // exchange did not happen.
        if (old.parentNode().replaceChild(row, old) != old)
            throw internalError(QStringLiteral("Replace data error."));
    });
}

bool PcuDataset::AddDataRowByIndex(qint32 nDataIndex, const QString &sDataRowXml)
{
    QString id;
    return GetDataID(nDataIndex, id) && AddDataRow(id, sDataRowXml);
}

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
        if (nIndex < 1)
            throw internalError(QStringLiteral("Invalid index value."));
        QStringList rows;
        // A failed look-up (-1) is reported as out of bounds too.
        if (GetDataRowArrayByKeyCol(sDataID, sKeyColName, sKeyColValue, rows) < nIndex)
            throw internalError(QStringLiteral("Specified index value out of bounds."));
        // nIndex counts from 1 and the list from 0, so nIndex 2 reads rows.at(1).
        sRowDataXml = rows.at(nIndex - 1);
    });
}

bool PcuDataset::DeleteDataRowByKeyCol(const QString &sDataID, const QString &sKeyColName, const QString &sKeyColValue)
{
    return pelk::guard(m_err, [&] {
        // The matches are collected before the first removal, so removing rows does not disturb
        // the search. No match at all counts as success.
        for (const Node &row : SelectRowsByKeyCol(sDataID, sKeyColName, sKeyColValue))
            Node(row.parentNode()).removeChild(row);
    });
}

PcuGeneralItemsPtr PcuDataset::GetDataRowColItems(const QString &sDataID, qint32 nIndex)
{
    QString row;
    if (!GetDataRow(sDataID, nIndex, row))
        return nullptr;
    // The row is written out as text and parsed again here; for many rows GetDataRowsColItems
    // reads the nodes directly.
    return ParseDataRowColItems(row);
}

PcuGeneralItemsPtr PcuDataset::GetDataRowColItemsByKeyCol(const QString &sDataID, const QString &sKeyColName,
                                                          const QString &sKeyColValue)
{
    QString row;
    if (!GetDataRowByKeyCol(sDataID, sKeyColName, sKeyColValue, row, 1))
        return nullptr;
    return ParseDataRowColItems(row);
}

bool PcuDataset::SaveDataToMDBTable(const QString &sDataID, const QString &sMDBFile, const QString &sTableName,
                                    const QString &sUID, const QString &sPWD, bool bClearFirst)
{
    // The rows are found once and read where they stand: finding each by its position and writing it
    // out to read it again cost a report of many rows more than the file's own writing.
    QList<Node> rows;
    // A flag of its own, because an empty rows list cannot tell "not looked up yet" from "the data
    // set has no rows".
    bool found = false;
    return WriteRowsToTable(sDataID, sMDBFile, sTableName, sUID, sPWD, bClearFirst,
                            [&](qint32 nIndex, PcuGeneralItems &cRow) {
                                if (!found) {
                                    rows = DataRows(sDataID);
                                    found = true;
                                }
                                // Positions passed by WriteRowsToTable count from 1, hence the
                                // lower bound and the nIndex - 1 below.
                                if (nIndex < 1 || nIndex > rows.size())
                                    throw internalError(QStringLiteral("Specified data/row id cannot be found."));
                                QString why;
                                if (!cRow.ParseNode(rows[nIndex - 1], false, {}, &why))
                                    throw internalError(why);
                                return true;
                            });
}

QList<Node> PcuDataset::DataRows(const QString &sDataID)
{
    return m_doc.selectNodes(GetDataRowXPath(sDataID, -1));
}

std::vector<PcuGeneralItemsPtr> PcuDataset::GetDataRowsColItems(const QString &sDataID)
{
    m_err.Clear();
    std::vector<PcuGeneralItemsPtr> items;
    try {
        const QList<Node> rows = DataRows(sDataID);
        items.reserve(std::size_t(rows.size()));
        for (const Node &row : rows) {
            auto item = std::make_shared<PcuGeneralItems>();
            QString why;
            // One unreadable row gives up the whole result, including the items already built.
            if (!item->ParseNode(row, false, {}, &why))
                throw internalError(why);
            items.push_back(std::move(item));
        }
        return items;
    } catch (...) {
        m_err.SetError();
        // An unknown id or a data set without rows also gives an empty vector, but with no error
        // recorded, so the caller has to look at the last error to tell the cases apart.
        return {};
    }
}
