// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDataAccess.h"

#include "PcuGeneralItems.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"
#include "PelkError.h"
#include "XmlUtils.h"

// Answers database calls from handlers registered by name and records every call that reaches
// them. A call that runs a function first clears the error number, turns its input into a Call and
// hands it to answer(); keepsError then stores a failed answer for RaiseLastError, and rowXml and
// entryXml write the rows as result XML. Tests register handlers with on() beforehand and
// afterwards inspect the record through callsOf and anyParamContains.
QString FakeDataAccess::Call::value(const QString &param) const
{
    for (const auto &[name, v] : params) {
        if (name.compare(param, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// Tells a missing parameter from one sent with an empty value; value() gives an empty string for
// both.
bool FakeDataAccess::Call::has(const QString &param) const
{
    for (const auto &p : params) {
        if (p.first.compare(param, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

FakeDataAccess::Answer FakeDataAccess::Answer::Rows(QList<Row> rows)
{
    Answer a;
    a.rows = std::move(rows);
    return a;
}

FakeDataAccess::Answer FakeDataAccess::Answer::OneRow(Row row)
{
    return Rows({std::move(row)});
}

FakeDataAccess::Answer FakeDataAccess::Answer::None()
{
    return {};
}

FakeDataAccess::Answer FakeDataAccess::Answer::Fail(const QString &description, qint32 number)
{
    Answer a;
    a.failed = true;
    a.number = number;
    a.description = description;
    return a;
}

void FakeDataAccess::on(const QString &name, Handler handler)
{
    m_handlers[name] = std::move(handler);
}

// The lambda holds its own copy, so each call of this name gets the same answer. Registering a
// name again replaces its earlier handler.
void FakeDataAccess::on(const QString &name, Answer answer)
{
    m_handlers[name] = [answer](const Call &) { return answer; };
}

FakeDataAccess::Answer FakeDataAccess::answer(const Call &call)
{
    // Recorded before the lookup, so calls without a handler and calls that fail are in the record
    // too, and a handler finds its own call last in it.
    calls.append(call);
    const auto it = m_handlers.find(call.name);
    // An unregistered name fails instead of giving no rows, so a forgotten handler cannot pass for
    // an empty query result.
    if (it == m_handlers.end())
        return Answer::Fail(QStringLiteral("Function not found - ") + call.name + u'.');
    return it->second(call);
}

FakeDataAccess::Params FakeDataAccess::paramsOf(const PcuGeneralItems *cParams)
{
    Params out;
    if (cParams) {
        for (const PcuGeneralItemPtr &item : *cParams)
            out.append({item->Name(), item->Value()});
    }
    return out;
}

QString FakeDataAccess::rowXml(const Row &row, const QString &index)
{
    // Tests for null, not empty: QString() leaves the attribute out, while an empty literal would
    // write index="".
    QString xml = index.isNull() ? QStringLiteral("<row>") : QStringLiteral("<row index=\"") + index + QStringLiteral("\">");
    for (const auto &[name, value] : row)
        xml += QStringLiteral("<col name=\"") + XmlUtils::EscapeXml(name) + QStringLiteral("\" value=\"")
            + XmlUtils::EscapeXml(value) + QStringLiteral("\"/>");
    return xml + QStringLiteral("</row>");
}

QString FakeDataAccess::entryXml(const QString &guid, const Answer &a)
{
    // The error's values sit in a row of index 0, the index that ResultRows skips, so a failed
    // entry read that way yields no rows.
    if (a.failed) {
        return QStringLiteral("<data guid=\"") + guid + QStringLiteral("\" type=\"error\">")
            + rowXml({{QStringLiteral("number"), QString::number(a.number)},
                      {QStringLiteral("description"), a.description},
                      {QStringLiteral("source"), QStringLiteral("Fake")}},
                     QStringLiteral("0"))
            + QStringLiteral("</data>");
    }
    QString xml = QStringLiteral("<data guid=\"") + guid + QStringLiteral("\" type=\"data\">");
    // Column names come from the first row alone, and data rows count from 1: two rows give the
    // indexes 0, 1 and 2. Without rows there is no header either.
    if (!a.rows.isEmpty()) {
        Row header;
        for (const auto &col : a.rows.first())
            header.append({col.first, QStringLiteral("text")});
        xml += rowXml(header, QStringLiteral("0"));
        for (qsizetype i = 0; i < a.rows.size(); ++i)
            xml += rowXml(a.rows[i], QString::number(i + 1));
    }
    return xml + QStringLiteral("</data>");
}

namespace {

FakeDataAccess::Call callOf(PdaeFunctionCall &call)
{
    FakeDataAccess::Call out;
    out.name = call.FunctionName();
    for (qint32 i = 1; i <= call.ParamCount(); ++i) {
        QString name;
        QString value;
        call.GetParamInfo(i, &name, &value);
        out.params.append({name, value});
    }
    return out;
}

} // namespace

bool FakeDataAccess::RunFunction(const QString &sXmlParam, QString &sXmlResult)
{
    sXmlResult.clear();
    m_errNumber = 0;
    PdaeFunctionCall call;
    // An unreadable call returns here, before any handler runs or anything is recorded.
    if (!call.Parse(sXmlParam)) {
        m_errNumber = -1;
        m_errDescription = QStringLiteral("Failed to load Xml Param.");
        return false;
    }
    const Answer a = answer(callOf(call));
    // The result is ignored on purpose of the protocol here: a failed function still returns true,
    // with its error in the result entry and in the error fields.
    keepsError(a);
    sXmlResult = QStringLiteral("<result>") + entryXml(call.FunctionGUID(), a) + QStringLiteral("</result>");
    return true;
}

bool FakeDataAccess::RunTransaction(const QString &sXmlTrans, QString &sXmlResult)
{
    sXmlResult.clear();
    m_errNumber = 0;
    PdaeTransactionCall trans;
    if (!trans.Parse(sXmlTrans)) {
        m_errNumber = -1;
        m_errDescription = QStringLiteral("Failed to load Xml Transaction.");
        return false;
    }
    QString entries;
    for (qint32 i = 1; i <= trans.FunctionCount(); ++i) {
        PdaeFunctionCallPtr call = trans.GetFunction(i);
        const Answer a = answer(callOf(*call));
        const QString entry = entryXml(call->FunctionGUID(), a);
        // The first failure ends the transaction: if the second of three calls fails, two are
        // recorded, the third never runs, and the result holds the failed entry alone.
        if (keepsError(a)) {
            sXmlResult = QStringLiteral("<result>") + entry + QStringLiteral("</result>");
            return false;
        }
        entries += entry;
    }
    sXmlResult = QStringLiteral("<result guid=\"") + trans.TransGUID() + QStringLiteral("\">") + entries
        + QStringLiteral("</result>");
    return true;
}

bool FakeDataAccess::SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                                       bool bFirstRowOnly)
{
    sDataXml.clear();
    m_errNumber = 0;
    const Answer a = answer({sFuncName, paramsOf(cParams)});
    if (keepsError(a))
        return false;
    // No rows is a success that leaves sDataXml empty. A single row is written bare, without an
    // index; otherwise the full data element with its header row is returned.
    if (!a.rows.isEmpty())
        sDataXml = bFirstRowOnly ? rowXml(a.rows.first(), QString()) : entryXml(QStringLiteral("G"), a);
    return true;
}

bool FakeDataAccess::SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                                          const QString &sDataXml)
{
    m_errNumber = 0;
    // sDataXml goes neither to the handler nor into the record, so anyParamContains does not
    // search it.
    return !keepsError(answer({sFuncName, paramsOf(cParams)}));
}

bool FakeDataAccess::SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                                      bool bFirstRow)
{
    if (sDataXml)
        sDataXml->clear();
    m_errNumber = 0;
    const Answer a = answer({sFuncName, paramsOf(cParams)});
    if (keepsError(a))
        return false;
    // Here the single row carries index 1, unlike the one from SimpleGetDataItem.
    if (sDataXml && !a.rows.isEmpty())
        *sDataXml = bFirstRow ? rowXml(a.rows.first(), QStringLiteral("1")) : entryXml(QStringLiteral("G"), a);
    return true;
}

bool FakeDataAccess::IsFunctionDefined(const QString &sFunctionName)
{
    for (const QString &name : definedFunctions) {
        if (name.compare(sFunctionName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool FakeDataAccess::IsConnectionOK()
{
    return connected;
}

void FakeDataAccess::DisConnect()
{
    // Only IsConnectionOK reports this flag; handlers go on answering calls after a disconnect.
    connected = false;
    ++disconnects;
}

void FakeDataAccess::RaiseLastError()
{
    // Zero means no error, so an answer made by Fail with number 0 makes its call fail but raises
    // nothing here.
    if (m_errNumber != 0)
        throw pelk::Error(m_errNumber, m_errDescription, QStringLiteral("Fake"));
}

// Returns whether the answer failed. A success leaves the stored error untouched, which is why
// callers zero m_errNumber first.
bool FakeDataAccess::keepsError(const Answer &a)
{
    if (!a.failed)
        return false;
    m_errNumber = a.number;
    m_errDescription = a.description;
    return true;
}

QList<FakeDataAccess::Call> FakeDataAccess::callsOf(const QString &name) const
{
    QList<Call> out;
    for (const Call &call : calls) {
        // The name must match exactly, including case, while parameter names are looked up in any
        // case.
        if (call.name == name)
            out.append(call);
    }
    return out;
}

bool FakeDataAccess::anyParamContains(const QString &text) const
{
    for (const Call &call : calls) {
        for (const auto &p : call.params) {
            // Searches parameter values, not names, and is case-sensitive.
            if (p.second.contains(text))
                return true;
        }
    }
    return false;
}
