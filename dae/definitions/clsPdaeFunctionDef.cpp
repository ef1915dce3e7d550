// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPdaeFunctionDef.h"

#include "PdaeStatementScanner.h"
#include "PdaeThisUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkName.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include <QtCore/QVariant>

#include <algorithm>
#include <iterator>
#include <optional>

using pelk::xml::Document;
using pelk::xml::Node;

namespace {

const QString refColsBlock = QStringLiteral("refcols");

[[noreturn]] void fail(const QString &text)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, text);
}

QString nameRule()
{
    return QStringLiteral("（名称只能由 ASCII 字母、数字、“_”和“.”组成）。");
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The child elements of that name without a namespace, as an XPath step of the bare name selects them.
QList<Node> plainChildren(const QList<Node> &parents, const QString &tag)
{
    QList<Node> found;
    for (const Node &parent : parents) {
        for (Node child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.nodeType() == pelk::xml::NodeType::Element && child.nodeName() == tag
                && child.namespaceURI().isEmpty())
                found.append(child);
        }
    }
    return found;
}

QList<Node> plainChildren(const Node &parent, const QString &tag)
{
    return plainChildren(QList<Node>{parent}, tag);
}

// The one name rule: text that is no name gives the empty text, which no name equals.
QString normalName(const QString &name)
{
    return pelk::name::normal(pelk::xml::trimSpaces(name));
}

// normalName(a) == normalName(b), without making either: what no name is gives the empty text.
bool sameNormalName(const QString &a, const QString &b)
{
    const QStringView ta = pdae::ThisUtils::TrimmedView(a);
    const QStringView tb = pdae::ThisUtils::TrimmedView(b);
    const bool va = pelk::name::isValid(ta);
    const bool vb = pelk::name::isValid(tb);
    if (!va || !vb)
        return va == vb;
    return pelk::name::sameText(ta, tb);
}

// The parameters that carry statements: compiled to markers and bound values, never filled as text.
// Compared as the normal name would be, without making it: every call asks this of each parameter.
bool isNamed(const QString &name, QStringView word)
{
    return pelk::name::sameText(pdae::ThisUtils::TrimmedView(name), word);
}

bool isStatementParam(const QString &name)
{
    return isNamed(name, u"sql") || isNamed(name, u"sqlcount") || isNamed(name, u"csql");
}

// The built-ins that carry their statement out as a write of one table (a SELECT shape, which needs
// a WHERE clause to update or delete); the others run their statements as written.
bool writesByShape(const QString &builtIn)
{
    static const QStringList shapes = {
        QStringLiteral("public.adddata"),       QStringLiteral("public.updatedata"),
        QStringLiteral("public.updatedataex"),  QStringLiteral("public.updatedatacoladd"),
        QStringLiteral("public.deletedata"),    QStringLiteral("public.setbinarydata"),
        QStringLiteral("public.deletebinarydata")};
    return shapes.contains(normalName(builtIn));
}

// Inputs of the built-ins. A caller naming one of them could replace the function's statement, file
// or column, so a caller may give one only where the definition declares it as a parameter.
bool isBuiltInInput(const QString &name)
{
    // Compared as the normal name would be, without making it: every call asks this of each parameter.
    static constexpr QStringView inputs[] = {u"sql",        u"sqlcount",  u"csql",      u"datafolder",
                                             u"filename",   u"tablename", u"exporttype", u"cleardata",
                                             u"col",        u"colname",   u"expectrows"};
    const QStringView trimmed = pdae::ThisUtils::TrimmedView(name);
    return std::any_of(std::begin(inputs), std::end(inputs),
                       [&](QStringView input) { return pelk::name::sameText(trimmed, input); });
}

PdaeStatementScanner::Role roleOf(qint32 stockType)
{
    return stockType == DBAE_STOCKDT_TEXT ? PdaeStatementScanner::TextRole : PdaeStatementScanner::ValueRole;
}

// The caller's value as the parameter's type binds it; the value passed the type check already.
QVariant typedValue(const QString &value, qint32 stockType)
{
    switch (stockType) {
    case DBAE_STOCKDT_INTEGER:
        return QVariant(qint64(pelk::conv::strToLong(value, 0)));
    case DBAE_STOCKDT_DOUBLE:
        return QVariant(pelk::conv::strToDouble(value, 0.0));
    case DBAE_STOCKDT_DATETIME:
        return QVariant(pelk::conv::toDateTime(value).value_or(QDateTime()));
    default:
        return QVariant(value);
    }
}

// The parameter definitions with the caller's values, in definition order.
struct ValueTable
{
    QStringList names;
    QStringList values;
    QList<qint32> types;

    // Every placeholder of a defined name replaced by its value in one pass: a value put in is never
    // read again, so a value holding "%name%" stays as it is. Other text, "%" included, is kept.
    QString substitute(const QString &text) const
    {
        if (!text.contains(u'%'))
            return text;
        QString out;
        qsizetype i = 0;
        while (i < text.size()) {
            if (text.at(i) == u'%') {
                const qint32 k = matchAt(text, i);
                if (k >= 0) {
                    out += values.at(k);
                    i += names.at(k).size() + 2;
                    continue;
                }
            }
            out += text.at(i);
            ++i;
        }
        return out;
    }

    qint32 matchAt(const QString &text, qsizetype pos) const
    {
        const QStringView rest = QStringView(text).mid(pos + 1);
        for (qint32 k = 0; k < names.size(); ++k) {
            const QString &name = names.at(k);
            if (!name.isEmpty() && rest.size() > name.size() && rest.startsWith(name) && rest.at(name.size()) == u'%')
                return k;
        }
        return -1;
    }
};

} // namespace

clsPdaeFunctionDef::clsPdaeFunctionDef()
{
    m_err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("clsPdaeXmlFunction"));
}

clsPdaeFunctionDef::~clsPdaeFunctionDef() = default;

QString clsPdaeFunctionDef::FunctionBase() const
{
    return m_body.FunctionName();
}

void clsPdaeFunctionDef::Reset()
{
    m_functionName.clear();
    m_functionBody.clear();
    m_private = false;
    m_genericPlan = false;
    m_paramDefs.Reset();
    m_body.Reset();
    m_choices.clear();
    const std::lock_guard<std::mutex> lock(m_scanLock);
    m_scans.clear();
}

void clsPdaeFunctionDef::RaiseLastError() const
{
    m_err.Raise();
}

QString clsPdaeFunctionDef::GetLastError() const
{
    return m_err.GetErrorMsg();
}

QString clsPdaeFunctionDef::FunctionName() const
{
    return m_functionName;
}

QString clsPdaeFunctionDef::FunctionBody() const
{
    return m_functionBody;
}

qint32 clsPdaeFunctionDef::ParamCount() const
{
    return m_paramDefs.Count();
}

bool clsPdaeFunctionDef::GenericPlan() const
{
    return m_genericPlan;
}

bool clsPdaeFunctionDef::IsPrivate() const
{
    return m_private;
}

QStringList clsPdaeFunctionDef::DeclaredColumns(const QString &sBlock) const
{
    QStringList columns;
    if (const auto block = m_body.GetDataParamByName(sBlock)) {
        for (const PdaeColumnDataItemPtr &col : *block)
            columns.append(col->Name());
    }
    return columns;
}

bool clsPdaeFunctionDef::Parse(const QString &sFuncDef)
{
    m_err.Clear();
    try {
        Document doc;
        if (!doc.loadXml(sFuncDef))
            fail(QStringLiteral("Load function definition error."));
        return ParseElement(doc.documentElement());
    } catch (...) {
        m_err.SetError();
        Reset();
        return false;
    }
}

bool clsPdaeFunctionDef::ParseElement(const Node &root)
{
    m_err.Clear();
    try {
        m_functionName = pelk::xml::trimSpaces(XmlUtils::GetAttrValue(root, QStringLiteral("name"), QString()));
        if (m_functionName.isEmpty())
            fail(QStringLiteral("No function name defined."));
        m_private = pelk::xml::trimSpaces(XmlUtils::GetAttrValue(root, QStringLiteral("private"), QString())) == u"1";
        m_genericPlan =
            pelk::xml::trimSpaces(XmlUtils::GetAttrValue(root, QStringLiteral("plan"), QString())) == u"generic";
        if (!pelk::name::isValid(m_functionName))
            fail(QStringLiteral("函数名称无效：") + quoted(m_functionName) + nameRule());

        // The element's children are walked, not selected by XPath: the element may stand inside a
        // whole file's document, and every definition of the start-up is read here.
        for (const Node &param : plainChildren(plainChildren(root, QStringLiteral("paramdef")), QStringLiteral("param"))) {
            if (param.attribute(QStringLiteral("name")).isEmpty())
                continue;
            const QString name = pelk::xml::trimSpaces(param.attribute(QStringLiteral("name")));
            const QString typeText =
                pelk::xml::trimSpaces(XmlUtils::GetAttrValue(param, QStringLiteral("type"), QString()));
            const QString value =
                pelk::xml::trimSpaces(XmlUtils::GetAttrValueOrText(param, QStringLiteral("value"), QString()));
            const QString extra =
                pelk::xml::trimSpaces(XmlUtils::GetAttrValueOrText(param, QStringLiteral("extra"), QString()));
            if (!pelk::name::isValid(name))
                fail(QStringLiteral("参数名称无效：") + quoted(name) + nameRule());
            // A statement comes from the definition only: a parameter of that name would let the
            // caller's text run.
            if (isStatementParam(name))
                fail(QStringLiteral("参数名称无效：") + quoted(name)
                     + QStringLiteral(" 是内置函数的语句，只能由函数体给出。"));
            const DbaeStockDataTypeEnum type = pdae::ThisUtils::ParseStockDataType(typeText);
            if (type == DBAE_STOCKDT_UNKNOWN || type == DBAE_STOCKDT_BINARY)
                fail(QStringLiteral("Invalid data type defined for parameter - ") + quoted(name) + u'.');
            m_paramDefs.Add(name, value, type, extra);
        }

        // The plain body is the first named "function" without a condition; those with one are chosen
        // by a parameter's value when the call is compiled.
        const QString whenAttr = QStringLiteral("when");
        const QString isAttr = QStringLiteral("is");
        Node body;
        for (const Node &function : plainChildren(root, QStringLiteral("function"))) {
            if (function.attribute(QStringLiteral("name")).isEmpty())
                continue;
            if (!function.hasAttribute(whenAttr)) {
                if (function.hasAttribute(isAttr))
                    fail(QStringLiteral("Invalid function body - \"is\" without \"when\"."));
                if (body.isNull())
                    body = function;
                continue;
            }
            const QString param = normalName(function.attribute(whenAttr));
            bool declared = false;
            for (const PdaeColumnDataItemPtr &def : m_paramDefs)
                declared = declared || (!param.isEmpty() && normalName(def->Name()) == param);
            if (!declared)
                fail(QStringLiteral("Invalid function body - \"when\" names no parameter of the function: ")
                     + quoted(function.attribute(whenAttr)) + u'.');
            if (!function.hasAttribute(isAttr))
                fail(QStringLiteral("Invalid function body - \"when\" without \"is\"."));
            Choice choice{param, function.attribute(isAttr), std::make_unique<PdaeFunctionCall>()};
            if (!choice.body->ParseElement(function))
                fail(QStringLiteral("Invalid function body(") + choice.body->GetLastError() + QStringLiteral(")."));
            m_choices.push_back(std::move(choice));
        }
        if (body.isNull())
            fail(QStringLiteral("No function body defined."));
        m_functionBody = body.xml();
        if (!m_body.ParseElement(body))
            fail(QStringLiteral("Invalid function body(") + m_body.GetLastError() + QStringLiteral(")."));
        for (const Choice &choice : m_choices) {
            if (!pelk::name::same(choice.body->FunctionName(), m_body.FunctionName()))
                fail(QStringLiteral("Invalid function body - every body calls the same built-in function: ")
                     + quoted(choice.body->FunctionName()) + QStringLiteral(" and ")
                     + quoted(m_body.FunctionName()) + u'.');
        }

        CheckStatements(m_body);
        for (const Choice &choice : m_choices)
            CheckStatements(*choice.body);
        return true;
    } catch (...) {
        m_err.SetError();
        Reset();
        return false;
    }
}

void clsPdaeFunctionDef::CheckStatements(const PdaeFunctionCall &body) const
{
    PdaeStatementScanner scanner;
    for (const PdaeColumnDataItemPtr &def : m_paramDefs)
        scanner.AddName(def->Name(), roleOf(def->DataType()));
    // Placeholders naming a column of the body's "refcols" block refer to the parent record.
    if (const auto refCols = body.GetDataParamByName(refColsBlock)) {
        for (const PdaeColumnDataItemPtr &col : *refCols)
            scanner.AddName(col->Name(), PdaeStatementScanner::ParentRole);
    }
    const bool runsAsWritten = !writesByShape(body.FunctionName());
    for (qint32 i = 1; i <= body.ParamCount(); ++i) {
        QString name;
        QString value;
        body.GetParamInfo(i, &name, &value);
        if (!isStatementParam(name))
            continue;
        const QList<PdaeStatementScanner::Placeholder> found = scanner.Scan(name, value, normalName(name) == u"csql");
        scanner.CheckClauses(name, value, found, runsAsWritten);
    }
}

bool clsPdaeFunctionDef::CompileFunction(PdaeFunctionCall &cXmlUserFuncCall)
{
    PdaeFunctionCall &call = cXmlUserFuncCall;
    m_err.Clear();
    try {
        // A call built in code has not been read from text: its names are checked here.
        if (!call.CheckNames())
            call.RaiseLastError();
        if (!pelk::name::same(call.FunctionName(), m_functionName))
            fail(QStringLiteral("Compile error: function name not match - ") + quoted(m_functionName)
                 + QStringLiteral(" and ") + quoted(call.FunctionName()) + u'.');

        // The call's own parameters are read in place: every call of every window passes here.
        for (const PdaeColumnDataItemPtr &item : call.m_params) {
            const QString name = item->Name();
            if (!isBuiltInInput(name))
                continue;
            bool declared = false;
            for (const PdaeColumnDataItemPtr &def : m_paramDefs)
                declared = declared || normalName(def->Name()) == normalName(name);
            if (!declared)
                fail(QStringLiteral("Compile error: Parameter not allowed - ") + quoted(pelk::xml::trimSpaces(name))
                     + QStringLiteral(" is an input of the built-in function, not a parameter of this function."));
        }

        ValueTable table;
        for (const PdaeColumnDataItemPtr &def : m_paramDefs) {
            QString value;
            if (const PdaeColumnDataItemPtr given = call.FindParam(def->Name(), 1))
                value = given->Value();
            else if (!call.GetParamInfoByName(def->Name(), &value)) // records the call's own reason too
                fail(QStringLiteral("Compile error: No value provided for defined parameter - ") + quoted(def->Name())
                     + u'.');
            if (!pdae::ThisUtils::IsValidValue(value, def->DataType()))
                fail(QStringLiteral("Compile error: Invalid data type for provided parameter value - ")
                     + quoted(def->Name()) + QStringLiteral("(required ") + def->Value() + QStringLiteral(".)"));
            // Values are bound or put in as they are: no escaping, so the "quote" mark has nothing to do.
            table.names.append(def->Name());
            table.values.append(value);
            table.types.append(def->DataType());
        }

        const PdaeFunctionCall *chosen = &m_body;
        for (const Choice &choice : m_choices) {
            bool match = false;
            for (qsizetype n = 0; n < table.names.size() && !match; ++n)
                match = normalName(table.names.at(n)) == choice.param && table.values.at(n) == choice.value;
            if (match) {
                chosen = choice.body.get();
                break;
            }
        }
        const PdaeFunctionCall &body = *chosen;
        call.SetFunctionName(body.FunctionName());

        // Only the body's templates receive values as text; the caller's own values are data, never
        // templates. Whether the caller gives a parameter is decided on the caller's own parameters, so
        // that every repeated template ("csql") arrives, not just the first.
        const qint32 callerCount = call.ParamCount();
        for (const PdaeColumnDataItemPtr &templ : body.m_params) {
            const QString name = templ->Name();
            const QString value = templ->Value();
            bool given = false;
            for (qint32 i = 1; i <= callerCount && !given; ++i)
                given = sameNormalName(call.m_params.Item(i)->Name(), name);
            if (given)
                continue;
            if (call.AddParam(name, isStatementParam(name) ? value : table.substitute(value)) < 0)
                fail(QStringLiteral("Compile error: Failed to add function parameter - \"") + name + u'.');
        }

        for (qint32 b = 1; b <= body.DataParamCount(); ++b) {
            const auto templ = body.GetDataParam(b);
            const auto own = call.GetDataParamByName(templ->Tag());
            if (!own) {
                PdaeColumnDataItems filled;
                filled.SetTag(templ->Tag());
                for (const PdaeColumnDataItemPtr &col : *templ)
                    filled.Add(col->Name(), table.substitute(col->Value()), col->DataType(), col->ExtraValue());
                if (call.AddDataParamBlock(filled) < 0)
                    fail(QStringLiteral("Compile error: Failed to add function data parameter - \"") + templ->Tag()
                         + u'.');
                continue;
            }
            for (const PdaeColumnDataItemPtr &col : *templ) {
                if (own->GetItemByName(col->Name()))
                    continue;
                if (!own->Add(col->Name(), table.substitute(col->Value()), col->DataType(), col->ExtraValue()))
                    fail(QStringLiteral("Compile error: Failed to merge function data parameter - \"") + own->Tag()
                         + u'.');
            }
        }

        // The statements: every placeholder of a defined name becomes a marker with its value bound; in
        // child statements those naming a "refcols" column become markers the complex read binds.
        // The scanners are made when a statement is scanned: the definition's own statements were
        // scanned by an earlier call.
        const qint32 definedCount = qint32(table.names.size());
        const auto refCols = call.GetDataParamByName(refColsBlock);
        std::optional<PdaeStatementScanner> scanner;
        std::optional<PdaeStatementScanner> childScanner;
        const auto scannerFor = [&](bool child) -> const PdaeStatementScanner & {
            if (!scanner) {
                scanner.emplace();
                for (qint32 k = 0; k < table.names.size(); ++k)
                    scanner->AddName(table.names.at(k), roleOf(table.types.at(k)));
            }
            if (!child || !refCols)
                return *scanner;
            if (!childScanner) {
                childScanner.emplace(*scanner);
                for (const PdaeColumnDataItemPtr &col : *refCols)
                    childScanner->AddName(col->Name(), PdaeStatementScanner::ParentRole);
            }
            return *childScanner;
        };

        for (qint32 i = 1; i <= call.ParamCount(); ++i) {
            const PdaeColumnDataItemPtr item = call.m_params.Item(i);
            const QString name = item->Name();
            if (!isStatementParam(name))
                continue;
            const QString text = item->Value();
            const bool child = isNamed(name, u"csql");
            Scanned scan;
            // A child statement's placeholders depend on the caller's reference columns: scanned each time.
            bool scanned = false;
            if (!child) {
                const std::lock_guard<std::mutex> lock(m_scanLock);
                for (const Scanned &kept : m_scans) {
                    // The definition's own text is shared with the call: the same characters need no
                    // comparison.
                    const bool sameText = (kept.text.constData() == text.constData() && kept.text.size() == text.size())
                        || kept.text == text;
                    if (sameText && kept.name == name) {
                        scan = kept;
                        scanned = true;
                        break;
                    }
                }
            }
            if (!scanned) {
                try {
                    scan.placeholders = scannerFor(child).Scan(pelk::xml::trimSpaces(name), text, child);
                } catch (const pelk::Error &e) {
                    fail(QStringLiteral("Compile error: ") + e.description());
                }
                // Markers are numbered in the order of the placeholders, whatever their values.
                qsizetype from = 0;
                qint32 marker = 0;
                for (const PdaeStatementScanner::Placeholder &p : std::as_const(scan.placeholders)) {
                    scan.markerText += QStringView(text).mid(from, p.Start - from);
                    scan.markerText += u'$' + QString::number(++marker);
                    from = p.Start + p.Length;
                }
                scan.markerText += QStringView(text).mid(from);
                // Bounded: a caller may give statements of its own, which are not worth keeping.
                constexpr qsizetype keptScans = 16;
                const std::lock_guard<std::mutex> lock(m_scanLock);
                if (!child && qsizetype(m_scans.size()) < keptScans) {
                    scan.name = name;
                    scan.text = text;
                    m_scans.push_back(scan);
                }
            }

            PdaeFunctionCall::CompiledStatement compiled;
            compiled.Statement.text = scan.markerText;
            compiled.Statement.genericPlan = m_genericPlan;
            compiled.Statement.values.reserve(scan.placeholders.size());
            for (const PdaeStatementScanner::Placeholder &p : std::as_const(scan.placeholders)) {
                const qint32 marker = qint32(compiled.Statement.values.size()) + 1;
                if (p.NameIndex < definedCount) {
                    compiled.Statement.values.append(typedValue(table.values.at(p.NameIndex),
                                                                table.types.at(p.NameIndex)));
                } else {
                    const QString refName = scannerFor(child).Name(p.NameIndex);
                    QString parentField;
                    for (const PdaeColumnDataItemPtr &col : *refCols) {
                        if (col->Name() == refName) {
                            parentField = col->Value();
                            break;
                        }
                    }
                    compiled.Statement.values.append(QVariant());
                    compiled.ParentRefs.append({marker, refName, parentField, p.Quoted});
                }
            }
            call.SetCompiledStatement(i, std::move(compiled));
        }
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}
