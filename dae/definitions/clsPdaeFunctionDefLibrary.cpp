// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPdaeFunctionDefLibrary.h"

#include "PdaeFunctionCall.h"
#include "clsPdaeFunctionDef.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkName.h"
#include "XmlDocument.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <iterator>

using pelk::xml::Document;
using pelk::xml::Node;

namespace {

// The report's line end, as the report was always written.
const QString lineEnd = QStringLiteral("\r\n");
const QString reportStart = QStringLiteral("Loading functions ...");

// Throws rather than returns: each use in this file stands inside a try block or pelk::guard,
// which turns the exception into a recorded error.
[[noreturn]] void fail(const QString &text)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, text);
}

// A new definition parsed by fnParse; its error is thrown when the parse fails.
std::function<std::shared_ptr<clsPdaeFunctionDef>()> parsedBy(const std::function<bool(clsPdaeFunctionDef &)> &fnParse)
{
    // The returned function holds its own copy of fnParse, but what fnParse itself captured by
    // reference must still exist when it runs. Both uses run it before the capturing method
    // returns.
    return [fnParse] {
        auto def = std::make_shared<clsPdaeFunctionDef>();
        if (!fnParse(*def))
            def->RaiseLastError();
        return def;
    };
}

} // namespace

// The entries must stand in the form pelk::name::normal gives, because IsBuildInFunction
// normalises only the name it is asked about and then compares exactly.
clsPdaeFunctionDefLibrary::clsPdaeFunctionDefLibrary()
    : m_builtIns({QStringLiteral("public.getdata"), QStringLiteral("public.adddata"),
                  QStringLiteral("public.updatedata"), QStringLiteral("public.deletedata"),
                  QStringLiteral("public.getdatatofile"), QStringLiteral("public.getdatatoexportfile"),
                  QStringLiteral("public.executesql"), QStringLiteral("public.getbinarydata"),
                  QStringLiteral("public.setbinarydata"), QStringLiteral("public.deletebinarydata"),
                  QStringLiteral("public.getcomplexdata"), QStringLiteral("public.updatedatacoladd"),
                  QStringLiteral("public.updatedataex")})
{
    m_err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("clsPdaeXmlFunctionLibrary"));
}

clsPdaeFunctionDefLibrary::~clsPdaeFunctionDefLibrary() = default;

bool clsPdaeFunctionDefLibrary::IsBuildInFunction(const QString &sFuncName) const
{
    return m_builtIns.contains(pelk::name::normal(sFuncName));
}

clsPdaeFunctionDefLibrary::PreparedFunctionDefs clsPdaeFunctionDefLibrary::PrepareFunctionDefs(const QString &sFuncDefFile)
{
    // Part 0 of 1 spans the whole list of definitions.
    return PrepareFunctionDefs(sFuncDefFile, 0, 1);
}

// Static, with a Document of its own for each call, so it shares no library state with calls on
// other threads. A failure is returned in the result instead of thrown, and reaches the report
// once the result is loaded.
clsPdaeFunctionDefLibrary::PreparedFunctionDefs
clsPdaeFunctionDefLibrary::PrepareFunctionDefs(const QString &sFuncDefFile, qsizetype nPart, qsizetype nParts)
{
    PreparedFunctionDefs prepared;
    try {
        // isFile is false for a directory as well as for a missing path, so both get this message.
        if (!QFileInfo(sFuncDefFile).isFile())
            fail(QStringLiteral("Specified function definition file not found - ") + sFuncDefFile + u'.');
        Document doc;
        if (!doc.load(sFuncDefFile))
            fail(QStringLiteral("Invalid format for function definition file."));
        PrepareNodes(doc, prepared, nPart, nParts);
    } catch (...) {
        prepared.error = std::current_exception();
        // Items gathered before the failure are dropped, so a result with a file error carries no
        // definitions.
        prepared.items.clear();
    }
    return prepared;
}

// The order of the parts matters: when a name occurs twice, the later definition replaces the
// earlier one on loading. The first part with an error decides the outcome, and what was joined
// before it is discarded. No parts at all give an empty result without an error.
clsPdaeFunctionDefLibrary::PreparedFunctionDefs clsPdaeFunctionDefLibrary::JoinParts(std::vector<PreparedFunctionDefs> &&cParts)
{
    PreparedFunctionDefs joined;
    for (PreparedFunctionDefs &part : cParts) {
        if (part.error) {
            joined.error = part.error;
            joined.items.clear();
            return joined;
        }
        std::move(part.items.begin(), part.items.end(), std::back_inserter(joined.items));
    }
    return joined;
}

void clsPdaeFunctionDefLibrary::PrepareNodes(const Document &doc, PreparedFunctionDefs &cPrepared, qsizetype nPart,
                                             qsizetype nParts)
{
    const QList<Node> elements = pelk::xml::namedItems(doc.documentElement(), QStringLiteral("functiondef"));
    // A count below 1 is taken as one part. A part number outside the range adds no items and sets
    // no error.
    const qsizetype parts = std::max<qsizetype>(nParts, 1);
    if (nPart < 0 || nPart >= parts)
        return;
    // Multiplying before dividing makes each part end exactly where the next begins, without gap
    // or overlap. Ten elements in three parts give 0 to 3, 3 to 6 and 6 to 10, the end excluded.
    // With fewer elements than parts some ranges are empty.
    const qsizetype first = elements.size() * nPart / parts;
    const qsizetype end = elements.size() * (nPart + 1) / parts;
    for (qsizetype i = first; i < end; ++i) {
        const Node &element = elements.at(i);
        PreparedFunctionDefs::Item item;
        // Taken from the element rather than from the parsed definition, so that the report can
        // name a definition that fails to parse.
        item.name = element.attribute(QStringLiteral("name"));
        // The element is read where it stands: the file is parsed once, not once more per definition.
        // Under a namespace the text is read on its own, as always: its names then stand without
        // the namespace the file gave them.
        const bool inPlace = element.namespaceURI().isEmpty() && doc.documentElement().namespaceURI().isEmpty();
        // Caught for each element, so that a broken definition becomes an item with an error and
        // the loop goes on.
        try {
            item.def = parsedBy([&](clsPdaeFunctionDef &def) {
                return inPlace ? def.ParseElement(element) : def.Parse(element.xml());
            })();
        } catch (...) {
            item.error = std::current_exception();
        }
        cPrepared.items.push_back(std::move(item));
    }
}

bool clsPdaeFunctionDefLibrary::LoadFunctionDefs(const QString &sFuncDefFile, QString &sFuncDefLoadResult)
{
    return LoadPreparedFunctionDefs(PrepareFunctionDefs(sFuncDefFile), sFuncDefLoadResult);
}

bool clsPdaeFunctionDefLibrary::LoadFunctionDefsXml(const QString &sXmlFuncDefs, QString &sFuncDefLoadResult)
{
    PreparedFunctionDefs prepared;
    try {
        Document doc;
        if (!doc.loadXml(sXmlFuncDefs))
            fail(QStringLiteral("Invalid format for function definition stream."));
        PrepareNodes(doc, prepared);
    } catch (...) {
        prepared.error = std::current_exception();
        prepared.items.clear();
    }
    return LoadPreparedFunctionDefs(std::move(prepared), sFuncDefLoadResult);
}

bool clsPdaeFunctionDefLibrary::LoadPreparedFunctionDefs(PreparedFunctionDefs &&cPrepared, QString &sFuncDefLoadResult)
{
    m_err.Clear();
    sFuncDefLoadResult = reportStart + lineEnd;
    try {
        // Rethrown inside the try, so a file that could not be read ends in the same report line
        // and false result as a failure during loading.
        if (cPrepared.error)
            std::rethrow_exception(cPrepared.error);
        // A replacement erases one entry and appends one, so only new names make the list grow.
        // With 5 held and 4 items, of which one fails, one replaces and two are new, the list ends
        // at 7: 2 added and 4 - 2 - 1 = 1 updated. A name repeated within the file counts as
        // updated the second time.
        const qsizetype heldBefore = qsizetype(m_defs.size());
        qint32 found = 0;
        qint32 failed = 0;
        for (PreparedFunctionDefs::Item &item : cPrepared.items) {
            ++found;
            QString result;
            // The stored parse error is rethrown within AddFunctionDef's try and so becomes this
            // item's "Failed." line. The definition is moved out, so this may be called only once
            // per item.
            const auto parsed = [&item]() -> std::shared_ptr<clsPdaeFunctionDef> {
                if (item.error)
                    std::rethrow_exception(item.error);
                return std::move(item.def);
            };
            // AddFunctionDef clears m_err each time, so after a load that returns true m_err tells
            // only of the last definition; earlier failures stand in the report alone.
            if (!AddFunctionDef(parsed, result))
                ++failed;
            sFuncDefLoadResult += QStringLiteral("> ") + item.name + QStringLiteral(": ") + result + lineEnd;
        }
        const qint32 added = qint32(qsizetype(m_defs.size()) - heldBefore);
        sFuncDefLoadResult += QString::number(found) + QStringLiteral(" functions loaded(") + QString::number(failed)
                              + QStringLiteral(" failed, ") + QString::number(added) + QStringLiteral(" new added and ")
                              + QString::number(found - added - failed) + QStringLiteral(" updated).") + lineEnd;
        return true;
    } catch (...) {
        m_err.SetError();
        sFuncDefLoadResult += QStringLiteral("Loading process broken by error: ") + m_err.Description() + lineEnd;
        return false;
    }
}

std::shared_ptr<clsPdaeFunctionDef> clsPdaeFunctionDefLibrary::LoadFunctionDefXml(const QString &sXmlFunctionDef,
                                                                                  QString &sFuncDefLoadResult)
{
    // The text is parsed when AddFunctionDef calls the function, so a parse error is recorded and
    // reported there.
    return AddFunctionDef(parsedBy([&](clsPdaeFunctionDef &def) { return def.Parse(sXmlFunctionDef); }),
                          sFuncDefLoadResult);
}

std::shared_ptr<clsPdaeFunctionDef>
clsPdaeFunctionDefLibrary::AddFunctionDef(const std::function<std::shared_ptr<clsPdaeFunctionDef>()> &fnParsed,
                                          QString &sFuncDefLoadResult)
{
    m_err.Clear();
    try {
        const std::shared_ptr<clsPdaeFunctionDef> def = fnParsed();
        // Checked before the list or the hash changes: a rejected definition leaves an earlier one
        // of the same name in use.
        if (!IsBuildInFunction(def->FunctionBase()))
            fail(QStringLiteral("Invalid base function - ") + def->FunctionBase() + u'.');
        // The name's entry tells whether a definition is replaced: the list is searched only then, so
        // that a start-up's hundreds of new definitions load in linear time.
        const QString key = pelk::name::normal(def->FunctionName());
        const std::shared_ptr<clsPdaeFunctionDef> replaced = key.isEmpty() ? nullptr : m_byName.value(key);
        // The position is used at once, since any erase shifts the entries behind it.
        const qsizetype old = replaced ? IndexOf(def->FunctionName()) : -1;
        if (old >= 0)
            m_defs.erase(m_defs.begin() + old);
        // A replacing definition goes to the end of the list and does not take the old one's
        // place. Callers that still hold the old definition keep it alive through their shared
        // pointer.
        m_defs.push_back(def);
        // Inserting under an existing key overwrites its value, so the hash follows the list
        // without a removal first.
        if (!key.isEmpty())
            m_byName.insert(key, def);
        sFuncDefLoadResult = (old >= 0 ? QStringLiteral("Updated. (") : QStringLiteral("Success. ("))
                             + QString::number(def->ParamCount()) + QStringLiteral(" parameters)");
        return def;
    } catch (...) {
        m_err.SetError();
        sFuncDefLoadResult = QStringLiteral("Failed. (") + m_err.Description() + u')';
        return nullptr;
    }
}

bool clsPdaeFunctionDefLibrary::IsFunctionDefined(const QString &sFunctionName) const
{
    return GetItemByName(sFunctionName) != nullptr;
}

bool clsPdaeFunctionDefLibrary::CompileFunction(PdaeFunctionCall &cXmlFuncCall)
{
    return pelk::guard(m_err, false, [&] {
        // The local shared pointer keeps the definition alive for the whole compilation.
        const std::shared_ptr<clsPdaeFunctionDef> def = GetItemByName(cXmlFuncCall.FunctionName());
        if (!def)
            fail(QStringLiteral("Function not found - ") + cXmlFuncCall.FunctionName() + u'.');
        // The reason lies in the definition's own error object; raising it passes it on to the
        // guard, which works with the library's m_err.
        if (!def->CompileFunction(cXmlFuncCall))
            def->RaiseLastError();
        return true;
    });
}

// The result is null for an unknown name and for one whose normal form is empty.
std::shared_ptr<clsPdaeFunctionDef> clsPdaeFunctionDefLibrary::GetItemByName(const QString &sFunctionName) const
{
    const QString key = pelk::name::normal(sFunctionName);
    return key.isEmpty() ? nullptr : m_byName.value(key);
}

bool clsPdaeFunctionDefLibrary::RemoveItem(const QString &sFunctionName)
{
    m_err.Clear();
    const qsizetype i = IndexOf(sFunctionName);
    if (i < 0) {
        m_err.SetError2(pelk::ErrorNumber::Internal,
                        QStringLiteral("Specified function not found - ") + sFunctionName + u'.');
        return false;
    }
    // The hash entry goes first, because its key is read from the definition that the next line
    // erases from the list.
    m_byName.remove(pelk::name::normal(m_defs[std::size_t(i)]->FunctionName()));
    m_defs.erase(m_defs.begin() + i);
    return true;
}

void clsPdaeFunctionDefLibrary::RemoveAllItems()
{
    // List and hash are cleared together, as lookups use only the hash and would still find
    // definitions the list no longer has. m_err keeps its last error.
    m_defs.clear();
    m_byName.clear();
}

void clsPdaeFunctionDefLibrary::Reset()
{
    m_defs.clear();
    m_byName.clear();
}

void clsPdaeFunctionDefLibrary::RaiseLastError() const
{
    m_err.Raise();
}

QString clsPdaeFunctionDefLibrary::GetLastError() const
{
    return m_err.GetErrorMsg();
}

// A linear search, needed only where a position in the list is wanted, for replacing and removing;
// lookups by name go through m_byName.
qsizetype clsPdaeFunctionDefLibrary::IndexOf(const QString &sFunctionName) const
{
    for (std::size_t i = 0; i < m_defs.size(); ++i) {
        if (pelk::name::same(m_defs[i]->FunctionName(), sFunctionName))
            return qsizetype(i);
    }
    return -1;
}
