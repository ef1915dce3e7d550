// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "PdaeEnums.h"
#include "clsPdaeErrObject.h"

#include "XmlDocument.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IPdaeDataExporter;
class PdaeColumnDataItems;

namespace pelk::db {
class Field;
class Recordset;
} // namespace pelk::db

// The answer of database function calls as one document (FunctionResultXml): a "result" root with one
// "data" entry per answer, keyed by the call's tag ("guid") and typed "data", "file", "error" or
// "info". Row "0" of a data entry is a header naming every column in lower case with its stock type;
// records follow as rows "1" to n. Binary and long-text values never travel inline: each goes to a file
// named after the column and the row (Photo.000001) in the caller's data folder, or reads "(skipped)"
// without one; a column whose name is no plain name (pelk::name) fails the entry there. Ordinary values are written in the invariant text forms (dates "yyyy-MM-dd HH:mm:ss",
// C-locale numbers, booleans 0/1). An error entry replaces every entry of its call; everything else
// appends, and look-ups take the first entry of a tag.
//
// Operations record failures in the error object and report them by their result; only
// RaiseResultError and RaiseLastError throw.
class PELK_DAE_EXPORT PdaeFunctionResult
{
public:
    PdaeFunctionResult();
    ~PdaeFunctionResult();
    PdaeFunctionResult(const PdaeFunctionResult &) = delete;
    PdaeFunctionResult &operator=(const PdaeFunctionResult &) = delete;

    // The document itself, shared with the result until the next Reset or Parse.
    pelk::xml::Document ResultXMLDOMDoc() const;
    QString ResultGUID() const;
    void SetResultGUID(const QString &value);
    QString ResultName() const;
    void SetResultName(const QString &value);
    // A new document holding an empty "result" root.
    void Reset();

    // Type of the first entry of the tag; -1 when there is none.
    DbaeResultTypeEnum GetResultType(const QString &sDataGUID = {});
    // Throws the error an error entry of the tag holds (number -1 when it holds number 0); nothing for
    // a tag without error entry.
    void RaiseResultError(const QString &sDataGUID);
    // The number an info entry of the tag holds: the rows a write changed (an update whose condition
    // matched none answers 0); -1 when the tag has no info entry.
    qint32 GetResultInfoValue(const QString &sDataGUID);
    // The number of the error an error entry of the tag holds; 0 for a tag without error entry.
    qint32 GetResultErrorNumber(const QString &sDataGUID);
    // The index of the entry's last row (the number of records of a data entry); -1 when none.
    qint32 GetResultDataCount(const QString &sDataGUID);
    // Row nRowIndex of the first entry of the tag, owned by the caller; null when there is none.
    std::unique_ptr<PdaeColumnDataItems> GetResultDataItem(const QString &sDataGUID, qint32 nRowIndex = 1);
    QString GetResultDataItemXml(const QString &sDataGUID, qint32 nRowIndex = 1);
    QString GetResultDataXml(const QString &sDataGUID);
    bool ChangeResultDataGUID(const QString &sDataGUID, const QString &sNewGUID);

    bool AddFunctionResult_Error(const QString &sFuncGUID, qint32 lErrNo, const QString &sErrMsg,
                                 const QString &sSource = {});
    bool AddFunctionResult_Info(const QString &sFuncGUID, qint32 lReturnValue);
    // A data entry from the record set's current record to its end (left at its end).
    bool AddFunctionResult_Data(const QString &sFuncGUID, pelk::db::Recordset &rsResult,
                                const QString &sDataFolder = {});
    // The same rows written as a standalone data file; the entry here names the file.
    bool AddFunctionResult_DataFile(const QString &sFuncGUID, pelk::db::Recordset &rsResult,
                                    const QString &sFilename, const QString &sDataFolder = {});
    // Records handed over as they are read, in place of the rows of a data entry: the column names
    // once, as the entry's header row names them (lower case), then each record's values in that
    // order, every value the text the entry would hold ("(skipped)" or a field file's name for a
    // binary column, as there).
    struct RowSink
    {
        std::function<void(const QStringList &names)> onColumns;
        std::function<void(QList<QString> &values)> onRow;
    };
    // The next data entry of the tag hands its records to cSink; the entry keeps its header row alone,
    // so that the result's type, its errors and its read-back are those of the whole entry.
    void SetRowSink(const QString &sFuncGUID, RowSink cSink);

    // The records handed to an exporter (rsResult may be null: no record set); the entry names the
    // file as the exporter left it. A negative answer of the exporter fails the operation.
    bool AddFunctionResult_ExportFile(const QString &sFuncGUID, pelk::db::Recordset *rsResult,
                                      IPdaeDataExporter &IExporter, const QString &sFilename,
                                      const QString &sTableName, const QString &sDataFolder = {});

    // The result as text; fails, sResult empty, when the text would not read back as XML.
    bool Save(QString &sResult);
    // Reads every entry into the document; false with the reason recorded when they do not read back.
    bool ReadBack();
    bool SaveToFile(const QString &sFilename);
    // Appends copies of the other result's entries, in order; its root attributes are not taken.
    bool MergeResult(const PdaeFunctionResult &cSrcXmlResult);
    // Loads a result document (any root); on failure the result is left empty.
    bool Parse(const QString &sXmlFuncResult);

    void RaiseLastError() const;
    QString GetLastError() const;

    // The text a record's value has in a row: the invariant forms, NULL as the empty text.
    static QString ValueText(const QVariant &value);

private:
    pelk::xml::Document &Doc() const;
    pelk::xml::Node FindEntry(const QString &sGUID) const;
    pelk::xml::Node FindRow(const QString &sGUID, qint32 nRowIndex) const;
    pelk::xml::Node AppendResultData(const QString &sGUID, DbaeResultTypeEnum eType, const QString &sFolder);
    pelk::xml::Node AppendDataElement(pelk::xml::Node &parent, const QString &sGUID, DbaeResultTypeEnum eType,
                                      const QString &sFolder);
    void RemoveResultData(const QString &sGUID);
    pelk::xml::Node AppendRowElement(pelk::xml::Node &parent, qint32 nIndex);
    void AppendColElement(pelk::xml::Node &row, const QString &sName, const QString &sValue,
                          DbaeColumnTypeEnum eType);
    void AppendErrorRow(pelk::xml::Node &entry, qint32 lErrNo, const QString &sErrMsg, const QString &sSource);
    void AppendFileRow(pelk::xml::Node &entry, const QString &sFilename);
    // Where a data entry written as text lies in the pending text (from its start), and its first
    // record; the tag as the document would read it.
    struct TextEntry
    {
        QString guid;
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype firstRowStart = -1;
        qsizetype firstRowEnd = -1;
        qint32 lastRow = 0;
        bool longValue = false; // a value longer than the document's reader takes
    };

    // Appends a data entry with the header row and the records from the current one to out, as XML
    // text; answers the first character in it that XML cannot carry (only the names can hold one).
    // entry, when given, learns where the entry and its first record lie in out.
    std::optional<char32_t> AppendEntryText(QString &out, const QString &sGUID, DbaeResultTypeEnum eType,
                                            pelk::db::Recordset &rs, const QString &sFolder,
                                            TextEntry *entry = nullptr);
    // The entries are the pending text's alone and that text reads back: the look-ups can then answer
    // from the text, which the document would only hold as its copy.
    bool AnswersFromText() const;
    const TextEntry *FindTextEntry(const QString &sGUID) const;
    QStringView TextOf(qsizetype start, qsizetype end) const;
    // Moves the text entries into the document, behind its own entries.
    void Materialize() const;
    QStringView PendingEntries() const;
    void ClearPending() const;
    // The records from the current one to the end handed to the sink (left at its end).
    void HandRows(pelk::db::Recordset &rs, const QString &sFolder, const RowSink &cSink);
    bool SaveFieldToFile(pelk::db::Field &field, const QString &sPath);
    bool SaveLongFieldToFile(pelk::db::Field &field, const QString &sPath);
    bool SaveFieldValueToFile(pelk::db::Field &field, const QString &sPath);
    std::unique_ptr<PdaeColumnDataItems> ParseRowElement(const pelk::xml::Node &row);

    // The document, and data entries not yet in it: text that follows its last entry. The text lies
    // in m_pending from m_pendingFrom, with room in front of it that Save fills with the document's
    // head, and after a Save the root's end tag behind it (m_pendingTail characters): the whole result
    // is then that one buffer, handed out without a copy.
    // Empty until first needed: a fresh document holding the bare root.
    mutable std::optional<pelk::xml::Document> m_doc;
    mutable QString m_pending;
    mutable qsizetype m_pendingFrom = 0;
    mutable qsizetype m_pendingTail = 0;
    mutable std::optional<char32_t> m_pendingUnreadable; // the first character XML cannot carry
    mutable std::vector<TextEntry> m_textEntries; // the pending entries, in order

    QString m_rowSinkGuid;
    std::optional<RowSink> m_rowSink;

    mutable clsPdaeErrObject m_err;
};
