// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocMigration.h"

#include "IPdsDataAccess.h"
#include "OfficeConverter.h"
#include "OoxmlPackage.h"
#include "PdaeEnums.h"
#include "PdaeFunctionCall.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionCall.h"
#include "PelkError.h"
#include "XmlDocument.h"
#include "XmlNode.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <utility>

namespace {

using Params = QList<std::pair<QString, QString>>;

// Throws rather than returning, so callers can use it as the last statement of a failure branch.
// Inside convert() the text becomes the reason listed for that document; thrown from the list
// reading in run(), it ends the whole run.
[[noreturn]] void fail(const QString &text)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, text);
}

// The engine is expected to throw its own error first. The fail() call covers a RaiseLastError()
// that returns because nothing was recorded: falling off the end of a [[noreturn]] function would
// be undefined behaviour.
[[noreturn]] void raiseEngineError(IPdsDataAccess &engine)
{
    engine.RaiseLastError();
    fail(QStringLiteral("数据访问引擎出错，但没有给出原因。"));
}

PdaeFunctionCall &prepare(PdaeFunctionCall &call, const QString &name, const QString &guid, const Params &params)
{
    call.SetFunctionName(name);
    call.SetFunctionGUID(guid);
    for (const auto &[param, value] : params)
        call.AddParam(param, value);
    return call;
}

// Runs one function outside any transaction. Failure can show up at four points: building the
// call, running it, parsing the result, and a well-formed result that itself reports an error. The
// last needs its own check because RunFunction() has already succeeded by then. "G1" must be the
// same in the call and in both result lookups.
void runCall(IPdsDataAccess &engine, const QString &name, const Params &params)
{
    PdaeFunctionCall call;
    prepare(call, name, QStringLiteral("G1"), params);
    QString callXml;
    if (!call.Save(callXml))
        call.RaiseLastError();
    QString resultXml;
    if (!engine.RunFunction(callXml, resultXml))
        raiseEngineError(engine);
    PdaeFunctionResult result;
    if (!result.Parse(resultXml))
        result.RaiseLastError();
    if (result.GetResultType(QStringLiteral("G1")) == DBAE_OUTPUT_ERROR)
        result.RaiseResultError(QStringLiteral("G1"));
}

// The name with its legacy extension replaced (or the new one added); an empty name stays empty.
QString renamed(const QString &name, const QString &legacy, const QString &modern)
{
    if (name.isEmpty())
        return name;
    const QString suffix = u'.' + legacy;
    // The match ignores case, because stored names may carry the extension in capitals: with "doc"
    // and "docx", "起诉状.DOC" loses its last 4 characters and becomes "起诉状.docx". A name without the
    // extension only gains one, so "费用" with "xls" and "xlsx" becomes "费用.xlsx".
    if (name.endsWith(suffix, Qt::CaseInsensitive))
        return name.chopped(suffix.size()) + u'.' + modern;
    return name + u'.' + modern;
}

} // namespace

// One row of the list query: a case document joined with its stored file. Several rows may carry
// the same fileGuid. Every value is kept as text, and a column that the row lacks stays empty.
struct DocMigration::Document
{
    QString docGuid;
    QString docId;
    QString docFileName;
    QString fileGuid;
    QString fileName;
    QString extension;
    QString compressFlag;
};

// Keeps references to the engine and the converter, so both must outlive this object; only the
// folder path is stored by value.
DocMigration::DocMigration(IPdsDataAccess &engine, const pelk::office::OfficeConverter &converter, QString workFolder)
    : m_engine(engine), m_converter(converter), m_workFolder(std::move(workFolder))
{
}

void DocMigration::run()
{
    QString dataXml;
    if (!m_engine.SimpleGetDataItem(QStringLiteral("docmigrate.getlegacydocs"), nullptr, dataXml, false))
        raiseEngineError(m_engine);
    QList<Document> docs;
    pelk::xml::Document data;
    if (!dataXml.isEmpty()) {
        if (!data.loadXml(dataXml))
            fail(QStringLiteral("无法读取旧文档的列表。"));
        // The row with index 0 is left out. All others are copied into docs before the first
        // conversion, so the loop below works from the values as they were at the start.
        for (const pelk::xml::Node &row : data.documentElement().selectNodes(QStringLiteral("row[@index!='0']"))) {
            Document doc;
            for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
                const QString name = col.attribute(QStringLiteral("name"));
                const QString value = col.attribute(QStringLiteral("value"));
                if (name == u"doc_guid")
                    doc.docGuid = value;
                else if (name == u"doc_id")
                    doc.docId = value;
                else if (name == u"doc_file_name")
                    doc.docFileName = value;
                else if (name == u"file_guid")
                    doc.fileGuid = value;
                else if (name == u"file_name")
                    doc.fileName = value;
                else if (name == u"file_ext_name")
                    doc.extension = value;
                else if (name == u"compress_flag")
                    doc.compressFlag = value;
            }
            docs.append(doc);
        }
    }
    for (const Document &doc : docs) {
        // The handler sits inside the loop so that one failing document cannot stop the rest. The
        // counter moves only after convert() returns, and it counts documents: two sharing one
        // file add 2.
        try {
            convert(doc);
            ++m_converted;
        } catch (...) {
            m_failures.append({doc.docId, doc.fileName, pelk::Error::current().description()});
        }
    }
}

void DocMigration::convert(const Document &doc)
{
    // Extensions are stored with or without a dot and in either case: ".DOC" and "XLS" become
    // "doc" and "xls". Anything other than "doc" is treated as a spreadsheet, so the list query
    // has to deliver only the two legacy kinds.
    const QString legacy = doc.extension.startsWith(u'.') ? doc.extension.mid(1).toLower() : doc.extension.toLower();
    const bool word = legacy == u"doc";
    const QString modern = word ? QStringLiteral("docx") : QStringLiteral("xlsx");
    // Keeps the stored style of the extension: ".doc" turns into ".docx", "XLS" into "xlsx".
    const QString dottedModern = doc.extension.startsWith(u'.') ? u'.' + modern : modern;

    PdaeTransactionCall trans;
    trans.SetTransName(QStringLiteral("docmigrate"));
    QString input;
    QString output;
    // The temporary files go whatever happens; the stored rows stay as they were unless the
    // transaction commits.
    struct Cleanup
    {
        QString *a;
        QString *b;
        ~Cleanup()
        {
            // The paths are read at scope exit through pointers, so a path assigned later is still
            // seen, and an empty one means that no file was named yet. The strings are declared
            // before this object and therefore destroyed after it.
            if (!a->isEmpty())
                QFile::remove(*a);
            if (!b->isEmpty())
                QFile::remove(*b);
        }
    } cleanup{&input, &output};

    // For a file already converted in this run only the document row is updated. Fetching it again
    // would hand the converter the new bytes under the legacy extension.
    if (!m_convertedFiles.contains(doc.fileGuid)) {
        // Compressed bytes are not a document the converter can read.
        if (!doc.compressFlag.isEmpty() && doc.compressFlag != u"0")
            fail(QStringLiteral("保存的文件是压缩的，无法转换。"));
        // Names of our own making: no stored text becomes part of a path.
        input = QDir(m_workFolder).filePath(QStringLiteral("legacy-%1.%2").arg(++m_sequence).arg(legacy));
        runCall(m_engine, QStringLiteral("docmigrate.getfile"),
                {{QStringLiteral("guid"), doc.fileGuid}, {QStringLiteral("file"), input}});
        output = m_converter.convert(input, modern, m_workFolder);
        // What LibreOffice made must be a package the helpers accept (no macros).
        pelk::office::OoxmlPackage package;
        package.open(output);
        const qint64 size = QFileInfo(output).size();

        // The transaction receives the path, not the bytes, so the output file has to exist until
        // RunTransaction() below has returned. The guard above removes it only when convert()
        // ends.
        PdaeFunctionCall setFile;
        prepare(setFile, QStringLiteral("docmigrate.setfile"), QStringLiteral("file"),
                {{QStringLiteral("guid"), doc.fileGuid}, {QStringLiteral("file"), output}});
        if (!trans.AddFunction(setFile))
            trans.RaiseLastError();
        PdaeFunctionCall updateFile;
        prepare(updateFile, QStringLiteral("docmigrate.updatefile"), QStringLiteral("row"),
                {{QStringLiteral("guid"), doc.fileGuid},
                 {QStringLiteral("file_name"), renamed(doc.fileName, legacy, modern)},
                 {QStringLiteral("file_ext_name"), dottedModern},
                 {QStringLiteral("file_size"), QString::number(size)}});
        if (!trans.AddFunction(updateFile))
            trans.RaiseLastError();
    }
    PdaeFunctionCall updateDoc;
    prepare(updateDoc, QStringLiteral("docmigrate.updatedoc"), QStringLiteral("doc"),
            {{QStringLiteral("guid"), doc.docGuid},
             {QStringLiteral("file_name"), renamed(doc.docFileName, legacy, modern)},
             {QStringLiteral("doc_file_type"), word ? QStringLiteral("1") : QStringLiteral("2")}});
    if (!trans.AddFunction(updateDoc))
        trans.RaiseLastError();

    QString transXml;
    if (!trans.Save(transXml))
        trans.RaiseLastError();
    QString resultXml;
    if (!m_engine.RunTransaction(transXml, resultXml))
        raiseEngineError(m_engine);
    // Recorded only after the transaction succeeded. If it failed, a later document with the same
    // file tries the whole conversion again instead of taking a new name for unchanged bytes.
    m_convertedFiles.insert(doc.fileGuid);
}
