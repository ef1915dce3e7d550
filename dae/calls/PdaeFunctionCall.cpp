// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeFunctionCall.h"

#include "PdaeCallTextReader.h"
#include "PdaeThisUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkName.h"
#include "PelkStoredText.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include <algorithm>

using pelk::xml::Document;
using pelk::xml::Node;

namespace {

// Holds one function call, made of a name, a GUID, simple parameters and named blocks of columns,
// and moves it between XML text, files and other calls. Parse tries the plain text reader first
// and an XML document second, and both ways must give the same call for the same text. Positions
// of parameters, blocks and columns count from 1. Failures are mainly recorded in m_err and
// answered with false, -1 or an empty value, so a caller asks GetLastError or RaiseLastError
// before the next call clears the reason. Compiled statements are kept beside the parameters, tied
// to the item they belong to.
const QString attrName = QStringLiteral("name");
const QString attrGuid = QStringLiteral("guid");
const QString attrValue = QStringLiteral("value");
const QString attrType = QStringLiteral("type");
const QString attrExtra = QStringLiteral("extra");
const QString tagFunction = QStringLiteral("function");
const QString tagParam = QStringLiteral("param");
const QString tagCol = QStringLiteral("col");

[[noreturn]] void fail(const QString &text)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, text);
}

// Parameter and block names are compared trimmed of blanks, by the one name rule: text that is no
// name matches nothing.
bool sameName(const QString &a, const QString &b)
{
    return pelk::name::same(pdae::ThisUtils::TrimmedView(a), pdae::ThisUtils::TrimmedView(b));
}

// A given name must be a name; an empty one names nothing (a nameless column) and passes.
void requireName(const QString &name, const QString &what)
{
    // The test runs on the trimmed text, but the message quotes the name as it was given. The
    // exception thrown by fail becomes false and a recorded error in CheckNames.
    const QStringView trimmed = pdae::ThisUtils::TrimmedView(name);
    if (!trimmed.isEmpty() && !pelk::name::isValid(trimmed))
        fail(what + QStringLiteral("名称无效：\"") + name
             + QStringLiteral("\"（名称只能由 ASCII 字母、数字、“_”和“.”组成）。"));
}

// An element of that tag in no namespace: what a step of that name selects in XPath.
bool isPlainElement(const Node &node, const QString &tag)
{
    return node.nodeType() == pelk::xml::NodeType::Element && node.nodeName() == tag
        && node.namespaceURI().isEmpty();
}

// Looks at direct children only, so an element of that tag nested deeper does not turn a parameter
// into a block.
bool hasPlainChild(const Node &element, const QString &tag)
{
    for (Node child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (isPlainElement(child, tag))
            return true;
    }
    return false;
}

// Value, type and extra of a "param" or "col" element: the attribute, else the element's first text
// child; trimmed.
QString readField(const Node &element, const QString &attr)
{
    return pelk::xml::trimSpaces(XmlUtils::GetAttrValueOrText(element, attr, QString()));
}

DbaeColumnTypeEnum readType(const Node &element)
{
    const DbaeColumnTypeEnum type = pdae::ThisUtils::ParseColumnType(readField(element, attrType));
    // A type word the engine does not know reads as data.
    return type == DBAE_COLUMN_UNKNOWN ? DBAE_COLUMN_DATA : type;
}

// Null pointers are skipped, so a caller asks only for the fields it needs. It is reached only
// after a lookup has succeeded, so a failed lookup leaves the caller's variables as they were.
void copyOut(const PdaeColumnDataItem &item, QString *sName, QString *sValue, DbaeColumnTypeEnum *eType,
             QString *sExtraValue)
{
    if (sName)
        *sName = item.Name();
    if (sValue)
        *sValue = item.Value();
    if (eType)
        *eType = DbaeColumnTypeEnum(item.DataType());
    if (sExtraValue)
        *sExtraValue = item.ExtraValue();
}

void saveParamItems(Document &doc, Node &element, const PdaeColumnDataItems &items, const QString &tag)
{
    for (const PdaeColumnDataItemPtr &item : items) {
        Node child = element.appendChild(doc.createElement(tag));
        child.setAttribute(attrName, item->Name());
        child.setAttribute(attrValue, item->Value());
        // A missing type reads back as data, so only other types are written.
        if (item->DataType() != DBAE_COLUMN_DATA)
            child.setAttribute(attrType, pdae::ThisUtils::ColumnTypeName(item->DataType()));
        // Written even when empty, unlike in the row writers of PdaeColumnDataItems, which leave
        // an empty extra out.
        child.setAttribute(attrExtra, item->ExtraValue());
    }
}

} // namespace

PdaeFunctionCall::PdaeFunctionCall()
{
    m_err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("PdaeFunctionCall"));
}

PdaeFunctionCall::~PdaeFunctionCall() = default;

bool PdaeFunctionCall::Parse(const QString &sXmlFuncCall)
{
    return pelk::guard(m_err, false, [&] {
        // Every database call is read here: the plain form its writers give is read straight from the
        // text, anything else as a document.
        PdaeCallTextReader plain;
        // False here means only that the text is not of the plain form, not that it is invalid.
        // The whole text is then loaded again from its start as a document, and that attempt
        // decides.
        if (plain.read(sXmlFuncCall))
            return ParsePlain(plain);
        Document doc;
        if (!doc.loadXml(sXmlFuncCall))
            fail(QStringLiteral("Failed to load Xml Param."));
        return ParseXmlDoc(doc);
    });
}

// Mirrors ParseElement step by step on the reader's flat element list, so a rule changed in one
// has to be changed in the other. On failure the call is left empty with the reason in m_err.
bool PdaeFunctionCall::ParsePlain(const PdaeCallTextReader &reader)
{
    using Element = PdaeCallTextReader::Element;
    m_err.Clear();
    Reset();
    // As ParseElement reads the document: an absent attribute reads as the element's text, which the
    // plain form never has.
    const auto field = [](const Element &element, const QString &attr) {
        const QString *value = element.attribute(attr);
        return pelk::xml::trimSpaces(value ? *value : QString());
    };
    const auto type = [&field](const Element &element) {
        const DbaeColumnTypeEnum t = pdae::ThisUtils::ParseColumnType(field(element, attrType));
        return t == DBAE_COLUMN_UNKNOWN ? DBAE_COLUMN_DATA : t;
    };
    try {
        const std::vector<Element> &elements = reader.elements();
        // A successful read puts the root first, so front() is there to take, and the root's
        // children are the elements whose parent is 0.
        const Element &root = elements.front();
        m_functionName = field(root, attrName);
        m_functionGUID = field(root, attrGuid);
        // In document order the descendants of an element follow it directly, each with a parent
        // at or after it, so the first smaller parent ends the scan. With function at 0, param at
        // 1, col at 2 (parent 1) and param at 3 (parent 0), the scan for 1 finds the col at 2,
        // while the scan for 3 runs off the end and answers false.
        const auto hasCol = [&](std::size_t param) {
            for (std::size_t i = param + 1; i < elements.size() && elements[i].parent >= qsizetype(param); ++i) {
                if (elements[i].parent == qsizetype(param) && elements[i].tag == tagCol)
                    return true;
            }
            return false;
        };
        std::vector<std::size_t> blocks;
        for (std::size_t i = 1; i < elements.size(); ++i) {
            const Element &param = elements[i];
            if (param.parent != 0 || param.tag != tagParam)
                continue;
            // The raw name decides whether the parameter is read, but the trimmed one is stored. A
            // name made of blanks therefore passes and gives a parameter with an empty name, which
            // CheckNames accepts.
            const QString *name = param.attribute(attrName);
            if (!name || name->isEmpty())
                continue;
            if (param.hasChildren && hasCol(i)) {
                blocks.push_back(i);
                continue;
            }
            if (AddParam(pelk::xml::trimSpaces(*name), field(param, attrValue), type(param), field(param, attrExtra)) < 0) {
                Reset(); // AddParam recorded why
                return false;
            }
        }
        for (const std::size_t b : blocks) {
            // The name attribute cannot be null here, as only elements with a non-empty name were
            // put in blocks.
            const qint32 position = AddDataParam(pelk::xml::trimSpaces(*elements[b].attribute(attrName)));
            // Walks the same range as hasCol. Only direct col children become columns, and a
            // column without a name is added too.
            for (std::size_t i = b + 1; i < elements.size() && elements[i].parent >= qsizetype(b); ++i) {
                const Element &col = elements[i];
                if (col.parent != qsizetype(b) || col.tag != tagCol)
                    continue;
                m_blocks[std::size_t(position - 1)]->Add(field(col, attrName), field(col, attrValue), type(col),
                                                         field(col, attrExtra));
            }
        }
        // Names are checked once everything has been added, so a single invalid name rejects the
        // whole call and not just its own parameter.
        if (!CheckNames()) {
            Reset(); // CheckNames recorded why
            return false;
        }
        return true;
    } catch (...) {
        m_err.SetError();
        Reset();
        return false;
    }
}

bool PdaeFunctionCall::ParseXmlDoc(const Document &doc)
{
    return ParseElement(doc.documentElement());
}

// Leaves either a complete call or an empty one: each failure path records its reason in m_err and
// then calls Reset.
bool PdaeFunctionCall::ParseElement(const Node &root)
{
    m_err.Clear();
    Reset();
    try {
        // The root's name and GUID have no fallback to the element's text, unlike the fields read
        // through readField; a missing attribute reads as empty.
        m_functionName = pelk::xml::trimSpaces(XmlUtils::GetAttrValue(root, attrName, QString()));
        m_functionGUID = pelk::xml::trimSpaces(XmlUtils::GetAttrValue(root, attrGuid, QString()));
        // The root's "param" children with a name, those with "col" children being blocks: all simple
        // parameters first, then all blocks, whatever their order in the text. The children are walked,
        // not selected by XPath: every database call is read here.
        std::vector<Node> blocks;
        for (Node param = root.firstChild(); !param.isNull(); param = param.nextSibling()) {
            if (!isPlainElement(param, tagParam) || param.attribute(attrName).isEmpty())
                continue;
            if (hasPlainChild(param, tagCol)) {
                blocks.push_back(param);
                continue;
            }
            const QString name = pelk::xml::trimSpaces(param.attribute(attrName));
            if (AddParam(name, readField(param, attrValue), readType(param), readField(param, attrExtra)) < 0) {
                Reset(); // AddParam recorded why
                return false;
            }
        }
        for (const Node &block : blocks) {
            // The answer is the position of the block just added, counted from 1, so the first
            // block gives 1 and is found in m_blocks[0].
            const qint32 position = AddDataParam(pelk::xml::trimSpaces(block.attribute(attrName)));
            for (const Node &col : block.childNodes()) {
                if (col.nodeType() != pelk::xml::NodeType::Element || col.nodeName() != tagCol)
                    continue;
                const QString name = pelk::xml::trimSpaces(XmlUtils::GetAttrValue(col, attrName, QString()));
                m_blocks[std::size_t(position - 1)]->Add(name, readField(col, attrValue), readType(col),
                                                         readField(col, attrExtra));
            }
        }
        if (!CheckNames()) {
            Reset(); // CheckNames recorded why
            return false;
        }
        return true;
    } catch (...) {
        m_err.SetError();
        Reset();
        return false;
    }
}

void PdaeFunctionCall::RaiseLastError() const
{
    m_err.Raise();
}

QString PdaeFunctionCall::GetLastError() const
{
    return m_err.GetErrorMsg();
}

// Leaves m_err alone, because the parsers call this after a failure has been recorded and the
// reason must survive. The compiled entries have to go together with the parameters they are tied
// to.
void PdaeFunctionCall::Reset()
{
    m_functionName.clear();
    m_functionGUID.clear();
    m_params.Reset();
    m_blocks.clear();
    m_compiled.clear();
}

QString PdaeFunctionCall::FunctionName() const
{
    return m_functionName;
}

void PdaeFunctionCall::SetFunctionName(const QString &value)
{
    m_functionName = value;
}

QString PdaeFunctionCall::FunctionGUID() const
{
    return m_functionGUID;
}

void PdaeFunctionCall::SetFunctionGUID(const QString &value)
{
    m_functionGUID = value;
}

qint32 PdaeFunctionCall::ParamCount() const
{
    return m_params.Count();
}

qint32 PdaeFunctionCall::DataParamCount() const
{
    return qint32(m_blocks.size());
}

// Collects the values of all parameters with that name, in order. With no match the answer is 0
// and sValueArray keeps its old content; -1 means an error was recorded.
qint32 PdaeFunctionCall::GetParamArray(const QString &sParamName, QStringList &sValueArray) const
{
    m_err.Clear();
    try {
        QStringList values;
        for (const PdaeColumnDataItemPtr &item : m_params) {
            if (pelk::name::same(item->Name(), sParamName))
                values.append(item->Value());
        }
        if (!values.isEmpty())
            sValueArray = values;
        return qint32(values.size());
    } catch (...) {
        m_err.SetError();
        return -1;
    }
}

// Stops at the first name that fails, so m_err describes that one only. AddParam and AddDataParam
// do not check names themselves, so a call built in code can hold invalid ones until this is run.
bool PdaeFunctionCall::CheckNames() const
{
    m_err.Clear();
    try {
        requireName(m_functionName, QStringLiteral("函数"));
        for (const PdaeColumnDataItemPtr &item : m_params)
            requireName(item->Name(), QStringLiteral("参数"));
        for (const auto &block : m_blocks) {
            requireName(block->Tag(), QStringLiteral("数据参数"));
            for (const PdaeColumnDataItemPtr &col : *block)
                requireName(col->Name(), QStringLiteral("列"));
        }
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdaeFunctionCall::GetParamInfo(qint32 nIndex, QString *sName, QString *sValue, DbaeColumnTypeEnum *eType,
                                    QString *sExtraValue) const
{
    m_err.Clear();
    try {
        // Valid positions are 1 to ParamCount(). With three parameters, both 0 and 4 end here with
        // this message instead of the list's own error.
        if (nIndex < 1 || nIndex > ParamCount())
            fail(QStringLiteral("Specified parameter index out of boundary."));
        copyOut(*m_params.Item(nIndex), sName, sValue, eType, sExtraValue);
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdaeFunctionCall::GetParamInfoByName(const QString &sName, QString *sValue, DbaeColumnTypeEnum *eType,
                                          QString *sExtraValue, qint32 nStartIndex) const
{
    m_err.Clear();
    try {
        const PdaeColumnDataItemPtr item = FindParam(sName, nStartIndex);
        if (!item)
            fail(QStringLiteral("Specified parameter name not found - ") + sName + u'.');
        copyOut(*item, nullptr, sValue, eType, sExtraValue);
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

// Throws nothing for a missing name and leaves m_err alone; null is the whole answer.
// GetParamInfoByName turns that null into a recorded error, FindParamValue into an empty optional.
PdaeColumnDataItemPtr PdaeFunctionCall::FindParam(const QString &sName, qint32 nStartIndex) const
{
    // A start below 1 reaches position 0, which the list refuses.
    for (qint32 i = nStartIndex; i <= ParamCount(); ++i) {
        const PdaeColumnDataItemPtr item = m_params.Item(i);
        if (sameName(item->Name(), sName))
            return item;
    }
    return nullptr;
}

bool PdaeFunctionCall::SetParam(qint32 lIndex, const QString &sNewValue)
{
    // A position out of range is answered with false only. m_err is neither cleared nor set, so
    // GetLastError says nothing about this call.
    if (lIndex < 1 || lIndex > ParamCount())
        return false;
    const PdaeColumnDataItemPtr item = m_params.Item(lIndex);
    item->SetValue(sNewValue);
    // A new value is plain text again: its compiled form no longer belongs to it.
    std::erase_if(m_compiled, [&](const Compiled &c) { return c.param == item; });
    return true;
}

qint32 PdaeFunctionCall::GetDataParamIndex(const QString &sName, qint32 nStartIndex) const
{
    // A start below 1 is thrown to the caller, while a name that is not found gives -1.
    // GetDataParamByName passes the exception on as well.
    if (nStartIndex < 1)
        throw pelk::Error(pelk::ErrorNumber::InvalidCall, QStringLiteral("无效的过程调用或参数"));
    for (qint32 i = nStartIndex; i <= DataParamCount(); ++i) {
        if (sameName(m_blocks[std::size_t(i - 1)]->Tag(), sName))
            return i;
    }
    return -1;
}

bool PdaeFunctionCall::GetSubParamInfo(qint32 nDataParamIndex, qint32 nSubParamIndex, QString *sName,
                                       QString *sValue, DbaeColumnTypeEnum *eType, QString *sExtraValue) const
{
    m_err.Clear();
    try {
        // The block is tested before the column position, since the valid range of nSubParamIndex
        // is that block's own count.
        const auto block = GetDataParam(nDataParamIndex);
        if (!block)
            fail(QStringLiteral("Specified data parameter index out of boundary."));
        if (nSubParamIndex < 1 || nSubParamIndex > block->Count())
            fail(QStringLiteral("Specified sub parameter index out of boundary."));
        copyOut(*block->Item(nSubParamIndex), sName, sValue, eType, sExtraValue);
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdaeFunctionCall::GetSubParamInfoByName(qint32 nDataParamIndex, const QString &sName, QString *sValue,
                                             DbaeColumnTypeEnum *eType, QString *sExtraValue,
                                             qint32 nStartIndex) const
{
    m_err.Clear();
    try {
        const auto block = GetDataParam(nDataParamIndex);
        if (!block)
            fail(QStringLiteral("Specified data parameter index out of boundary."));
        // The search is the row's own, with the name passed on as it is; FindParam, used for
        // simple parameters, compares names trimmed instead.
        const PdaeColumnDataItemPtr item = block->GetItemByName(sName, nStartIndex);
        if (!item)
            fail(QStringLiteral("Specified sub parameter name not found - ") + sName + u'.');
        copyOut(*item, nullptr, sValue, eType, sExtraValue);
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

// Shared by simple parameters and block columns. Add appends at the end, so the new count is also
// the new item's position: a list of two answers 3. No key is passed, so repeated names are
// accepted.
qint32 PdaeFunctionCall::AddParamItem(PdaeColumnDataItems &list, const QString &sName, const QString &sValue,
                                      qint32 eType, const QString &sExtraValue)
{
    m_err.Clear();
    try {
        if (!list.Add(sName, sValue, eType, sExtraValue))
            fail(QStringLiteral("Failed to add a new parameter."));
        return list.Count();
    } catch (...) {
        m_err.SetError();
        return -1;
    }
}

qint32 PdaeFunctionCall::AddParam(const QString &sName, const QString &sValue, DbaeColumnTypeEnum eType,
                                  const QString &sExtraValue)
{
    return AddParamItem(m_params, sName, sValue, eType, sExtraValue);
}

qint32 PdaeFunctionCall::AddSubParam(qint32 nDataParamIndex, const QString &sName, const QString &sValue,
                                     DbaeColumnTypeEnum eType, const QString &sExtraValue)
{
    m_err.Clear();
    // GetDataParam answers null without recording anything, so the error is set here. The block
    // stays shared, and the column is added to the call's own list, not to a copy.
    const auto block = GetDataParam(nDataParamIndex);
    if (!block) {
        m_err.SetError2(pelk::ErrorNumber::Internal, QStringLiteral("Invalid data parameter index specified - ")
                                                         + QString::number(nDataParamIndex) + u'.');
        return -1;
    }
    return AddParamItem(*block, sName, sValue, eType, sExtraValue);
}

// The block starts empty and its name is kept in Tag. The new number of blocks is also its
// position, as it is added at the end.
qint32 PdaeFunctionCall::AddDataParam(const QString &sName)
{
    return pelk::guard(m_err, -1, [&] {
        auto block = std::make_shared<PdaeColumnDataItems>();
        block->SetTag(sName);
        m_blocks.push_back(std::move(block));
        return DataParamCount();
    });
}

qint32 PdaeFunctionCall::AddDataParamXml(const QString &sDataParamXml, const QString &sDataParamName)
{
    return pelk::guard(m_err, -1, [&] {
        PdaeColumnDataItems row;
        row.SetTag(sDataParamName);
        // Parse throws on text it cannot load. At that moment only the local row exists, so the
        // call itself has nothing to undo.
        row.Parse(sDataParamXml, tagCol);
        return AddDataParamBlock(row);
    });
}

qint32 PdaeFunctionCall::AddDataParamBlock(const PdaeColumnDataItems &cDataParam)
{
    m_err.Clear();
    qint32 position = -1;
    try {
        // Read the source's items before the new block exists: the source may be a block of this call.
        std::vector<PdaeColumnDataItemPtr> columns(cDataParam.begin(), cDataParam.end());
        // position stays below 1 as long as no block has been added, which is how the catch below
        // knows whether there is one to remove.
        position = AddDataParam(cDataParam.Tag());
        if (position < 1)
            return -1;
        PdaeColumnDataItems &block = *m_blocks[std::size_t(position - 1)];
        // AddItem copies the four fields, so the new block shares no items with the source and
        // later changes to one do not show in the other.
        for (const PdaeColumnDataItemPtr &col : columns) {
            if (!block.AddItem(*col))
                fail(QStringLiteral("Failed to add a new parameter."));
        }
        return position;
    } catch (...) {
        m_err.SetError();
        // The half-filled block is the last one, so removing it shifts no other position.
        // RemoveDataParam does not touch m_err, so the reason recorded just before survives.
        if (position > 0)
            RemoveDataParam(position);
        return -1;
    }
}

// Simple parameters are written first, then the blocks. Both use the same tag, and on reading it
// is the col children that mark a block.
void PdaeFunctionCall::SaveToXmlDoc(Document &doc)
{
    Node root = doc.appendChild(doc.createElement(tagFunction));
    // A missing GUID is created once and kept in the call, so saving again writes the same one.
    // This is why saving is not a const operation.
    if (m_functionGUID.isEmpty())
        m_functionGUID = pdae::ThisUtils::GenerateGUID(1);
    root.setAttribute(attrName, m_functionName);
    root.setAttribute(attrGuid, m_functionGUID);
    saveParamItems(doc, root, m_params, tagParam);
    for (const auto &block : m_blocks) {
        Node element = root.appendChild(doc.createElement(tagParam));
        element.setAttribute(attrName, block->Tag());
        saveParamItems(doc, element, *block, tagCol);
    }
}

bool PdaeFunctionCall::Save(QString &cFuncCallXml)
{
    m_err.Clear();
    // Cleared before anything can fail, so after false the caller holds an empty text and not an
    // older one.
    cFuncCallXml.clear();
    try {
        Document doc;
        SaveToXmlDoc(doc);
        cFuncCallXml = doc.xml();
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PdaeFunctionCall::CopyAsSaved(PdaeFunctionCall &cCopy)
{
    // What the text would change: names are read trimmed and must be names, values and extras are
    // read trimmed, a type word the engine does not know reads as data, and a parameter without a
    // name is not read at all. A value the text cannot carry, or one too long for the reader, and a
    // block without columns (it would read as a simple parameter) go the way of the text.
    const auto nameKept = [](const QString &name) {
        const QString trimmed = pelk::xml::trimSpaces(name);
        return trimmed.isEmpty() || pelk::name::isValid(trimmed);
    };
    const auto textKept = [](const QString &text) {
        return text.size() <= pelk::storedtext::kLongestText && pelk::storedtext::isStorable(text);
    };
    const auto itemsKept = [&](const PdaeColumnDataItems &items) {
        return std::all_of(items.begin(), items.end(), [&](const PdaeColumnDataItemPtr &item) {
            return nameKept(item->Name()) && textKept(item->Value()) && textKept(item->ExtraValue());
        });
    };
    // All refusals happen here and in the loop below, before anything is written. False therefore
    // leaves both this call and cCopy untouched, and the caller can still take the way through the
    // text.
    if (!nameKept(m_functionName) || !textKept(m_functionGUID) || !itemsKept(m_params))
        return false;
    for (const auto &block : m_blocks) {
        if (block->Count() == 0 || !nameKept(block->Tag()) || !itemsKept(*block))
            return false;
    }
    // Data returns at once because the writer leaves that type out. Any other number goes to its
    // word and back, as it would through the text, and a word that reads as unknown becomes data.
    const auto typeRead = [](qint32 type) {
        if (type == DBAE_COLUMN_DATA)
            return DBAE_COLUMN_DATA;
        const DbaeColumnTypeEnum read =
            pdae::ThisUtils::ParseColumnType(pelk::xml::trimSpaces(pdae::ThisUtils::ColumnTypeName(type)));
        return read == DBAE_COLUMN_UNKNOWN ? DBAE_COLUMN_DATA : read;
    };
    // named is true for simple parameters, where an item without a name is dropped, and false for
    // columns, which are kept even when nameless. The test uses the untrimmed name, as the parsers
    // do, so a name of blanks is copied with an empty name.
    const auto copyItems = [&](const PdaeColumnDataItems &from, PdaeColumnDataItems &to, bool named) {
        for (const PdaeColumnDataItemPtr &item : from) {
            if (named && item->Name().isEmpty())
                continue;
            to.Add(pelk::xml::trimSpaces(item->Name()), pelk::xml::trimSpaces(item->Value()), typeRead(item->DataType()),
                   pelk::xml::trimSpaces(item->ExtraValue()));
        }
    };
    // As in SaveToXmlDoc, the new GUID is kept in this call too, so the original and its copy
    // carry the same one.
    if (m_functionGUID.isEmpty())
        m_functionGUID = pdae::ThisUtils::GenerateGUID(1);
    cCopy.Reset();
    cCopy.m_err.Clear();
    cCopy.m_functionName = pelk::xml::trimSpaces(m_functionName);
    cCopy.m_functionGUID = pelk::xml::trimSpaces(m_functionGUID);
    copyItems(m_params, cCopy.m_params, true);
    for (const auto &block : m_blocks) {
        // A block without a name is skipped, since the parsers do not read a param element whose
        // name is empty.
        if (block->Tag().isEmpty())
            continue;
        auto copy = std::make_shared<PdaeColumnDataItems>();
        copy->SetTag(pelk::xml::trimSpaces(block->Tag()));
        copyItems(*block, *copy, false);
        cCopy.m_blocks.push_back(std::move(copy));
    }
    return true;
}

bool PdaeFunctionCall::SaveToFile(const QString &cFuncCallFilename)
{
    return pelk::guard(m_err, false, [&] {
        Document doc;
        SaveToXmlDoc(doc);
        QString why;
        // Thrown so that the file error's text ends up in m_err like any other failure.
        if (!doc.save(cFuncCallFilename, &why))
            fail(why);
        return true;
    });
}

// Hands out the call's own block, so changes made through it change the call. Out of range gives
// null with no error recorded; callers that need a message set their own.
std::shared_ptr<PdaeColumnDataItems> PdaeFunctionCall::GetDataParam(qint32 nIndex) const
{
    if (nIndex < 1 || nIndex > DataParamCount())
        return nullptr;
    return m_blocks[std::size_t(nIndex - 1)];
}

std::shared_ptr<PdaeColumnDataItems> PdaeFunctionCall::GetDataParamByName(const QString &sName,
                                                                          qint32 nStartIndex) const
{
    const qint32 position = GetDataParamIndex(sName, nStartIndex);
    return position > 0 ? m_blocks[std::size_t(position - 1)] : nullptr;
}

// Blocks after the removed one move down by one: with three blocks, removing 2 makes the former 3
// the new 2. Positions kept from before must be looked up again.
bool PdaeFunctionCall::RemoveDataParam(qint32 nIndex)
{
    if (nIndex < 1 || nIndex > DataParamCount())
        return false;
    m_blocks.erase(m_blocks.begin() + (nIndex - 1));
    return true;
}

// An empty answer stands for an empty value as well as for a bad position. Only the latter leaves
// a reason in m_err, which GetParamInfo clears at its start.
QString PdaeFunctionCall::GetParam(qint32 nIndex) const
{
    QString value;
    return GetParamInfo(nIndex, nullptr, &value) ? value : QString();
}

QString PdaeFunctionCall::GetSubParam(qint32 nDataParamIndex, qint32 nIndex) const
{
    QString value;
    return GetSubParamInfo(nDataParamIndex, nIndex, nullptr, &value) ? value : QString();
}

QString PdaeFunctionCall::GetSubParamByName(qint32 nDataParamIndex, const QString &sName) const
{
    QString value;
    return GetSubParamInfoByName(nDataParamIndex, sName, &value) ? value : QString();
}

QString PdaeFunctionCall::GetParamByName(const QString &sName, qint32 nStartIndex) const
{
    QString value;
    return GetParamInfoByName(sName, &value, nullptr, nullptr, nStartIndex) ? value : QString();
}

// Keeps a missing parameter apart from one with an empty value, which GetParamByName cannot do.
// m_err is not touched.
std::optional<QString> PdaeFunctionCall::FindParamValue(const QString &sName) const
{
    if (const PdaeColumnDataItemPtr item = FindParam(sName, 1))
        return item->Value();
    return std::nullopt;
}

// Goes through GetParamInfoByName with no outputs, so a false answer also leaves its "not found"
// message in m_err.
bool PdaeFunctionCall::ExistParam(const QString &sName) const
{
    return GetParamInfoByName(sName);
}

// nIndex counts only the parameters of that name, not positions in the whole list. An index below
// 1 or beyond the last match gives an empty statement.
PdaeFunctionCall::CompiledStatement PdaeFunctionCall::GetStatement(const QString &sName, qint32 nIndex) const
{
    if (nIndex < 1)
        return {};
    qint32 seen = 0;
    for (const PdaeColumnDataItemPtr &item : m_params) {
        // seen grows only on a match, because the name test comes first. For the parameters A, B,
        // A and nIndex 2, the first A brings seen to 1, B is passed over, and the second A brings
        // it to 2 and is used.
        if (!sameName(item->Name(), sName) || ++seen < nIndex)
            continue;
        // Entries are matched by the item itself, not by name or position, so two parameters of
        // the same name keep separate compiled forms. Without an entry, the value is returned as
        // plain statement text.
        for (const Compiled &c : m_compiled) {
            if (c.param == item)
                return c.statement;
        }
        CompiledStatement plain;
        plain.Statement.text = item->Value();
        return plain;
    }
    return {};
}

void PdaeFunctionCall::SetCompiledStatement(qint32 lIndex, CompiledStatement compiled)
{
    // An unknown position is thrown by the list and not recorded in m_err, and nothing has been
    // changed by then.
    const PdaeColumnDataItemPtr item = m_params.Item(lIndex);
    // The value is set before compiled is moved from below, as its text could not be relied on
    // afterwards.
    item->SetValue(compiled.Statement.text);
    // Removing the earlier entry first keeps at most one per item; GetStatement takes the first
    // match and would otherwise go on returning the old one.
    std::erase_if(m_compiled, [&](const Compiled &c) { return c.param == item; });
    m_compiled.push_back({item, std::move(compiled)});
}
