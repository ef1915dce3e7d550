// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDataAccess.h"

#include "EngineRows.h"

#include "PcuGeneralItems.h"
#include "PdaeColumnDataItems.h"
#include "PdaeFunctionCall.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionCall.h"

#include "PelkMessage.h"

namespace {

// Errors as the engine records them: its class name before the text.
pelk::Error engineError(const QString &text)
{
    // The number -1 is not zero, so RaiseLastError throws an error made here.
    return pelk::Error(-1, QStringLiteral("PdaeDbAccessEngine:") + text);
}

// The tag of a Simple member's call, which its whole entry carries.
const QString simpleGuid = QStringLiteral("G");

// What the engine answers while it waits to reconnect.
const QString connectionLost = pelk::lostConnectionText();

// Turns a parsed call into the plain form that handlers and the recorded list work with.
FakeDataAccess::Call callOf(PdaeFunctionCall &call)
{
    FakeDataAccess::Call out;
    out.name = call.FunctionName();
    // The engine's calls count their parameters from 1, so the last one has the index
    // ParamCount().
    for (qint32 i = 1; i <= call.ParamCount(); ++i) {
        QString name;
        QString value;
        call.GetParamInfo(i, &name, &value);
        out.params.append({name, value});
    }
    return out;
}

// A call's answer under guid as the engine writes it, through its own writer: an error entry, or the
// rows as a data entry of text columns with its header row.
void addAnswer(PdaeFunctionResult &result, const QString &guid, const FakeDataAccess::Answer &a)
{
    if (a.failed)
        result.AddFunctionResult_Error(guid, a.number, a.description, QStringLiteral("Fake"));
    else
        result.AddFunctionResult_Data(guid, *textRecords(a.rows));
}

QString resultXml(PdaeFunctionResult &result)
{
    QString xml;
    result.Save(xml);
    return xml;
}

} // namespace

// Gives a null string for a missing parameter; where a test must tell that from an empty value,
// has() does.
QString FakeDataAccess::Call::value(const QString &param) const
{
    for (const auto &[name, v] : params) {
        if (name.compare(param, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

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

// The number must not be 0: RaiseLastError takes 0 for "no error" and would throw nothing for this
// failure.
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

// The handler keeps its own copy of the answer and gives it unchanged to each call, whatever the
// parameters.
void FakeDataAccess::on(const QString &name, Answer answer)
{
    m_handlers[name] = [answer](const Call &) { return answer; };
}

// Keeps both forms in step, one entry in each per call. A call without parameters reads as its
// name, a colon and a space.
void FakeDataAccess::record(const Call &call)
{
    QStringList params;
    for (const auto &[name, value] : call.params)
        params.append(name + u'=' + value);
    calls.append(call.name + QStringLiteral(": ") + params.join(QStringLiteral("; ")));
    recorded.append(call);
}

// The name must have a handler, as at() throws otherwise; the callers check this first.
FakeDataAccess::Answer FakeDataAccess::answer(const Call &call)
{
    // Recorded before the connection is looked at, so a call that meets a lost connection still
    // shows up in calls, though its handler does not run.
    record(call);
    if (!connected)
        return Answer::Fail(connectionLost);
    return m_handlers.at(call.name)(call);
}

// The result is false throughout, so a caller can keep the error and leave in one statement. With
// breaksOnFailure set, the first failure stands on its own and later calls meet the lost
// connection until a test sets connected again.
bool FakeDataAccess::fails(const pelk::Error &error)
{
    m_error = error;
    if (breaksOnFailure)
        connected = false;
    return false;
}

// A null list counts as a call without parameters.
FakeDataAccess::Params FakeDataAccess::paramsOf(const PcuGeneralItems *cParams)
{
    Params out;
    if (cParams) {
        for (const PcuGeneralItemPtr &item : *cParams)
            out.append({item->Name(), item->Value()});
    }
    return out;
}

// A scripted failure still returns true: the call was carried out, and its error entry is in
// sXmlResult. Fail("x") gives true, an error entry with number -1 and "x", and a RaiseLastError
// that throws the same. False means that the XML did not parse or the name has no handler, and
// sXmlResult is then empty.
bool FakeDataAccess::RunFunction(const QString &sXmlParam, QString &sXmlResult)
{
    sXmlResult.clear();
    m_error = {};
    PdaeFunctionCall call;
    if (!call.Parse(sXmlParam))
        return fails(pelk::Error(-1, QStringLiteral("Failed to load Xml Param.")));
    if (!m_handlers.contains(call.FunctionName()))
        return fails(engineError(QStringLiteral("not scripted")));
    const Answer a = answer(callOf(call));
    // The false from fails() is dropped on purpose here; only its keeping of the error is wanted,
    // and the entry is still written below.
    if (a.failed)
        fails(pelk::Error(a.number, a.description, QStringLiteral("Fake")));
    PdaeFunctionResult result;
    addAnswer(result, call.FunctionGUID(), a);
    sXmlResult = resultXml(result);
    return true;
}

bool FakeDataAccess::RunTransaction(const QString &sXmlTrans, QString &sXmlResult)
{
    sXmlResult.clear();
    m_error = {};
    PdaeTransactionCall trans;
    if (!trans.Parse(sXmlTrans))
        return fails(pelk::Error(-1, QStringLiteral("Failed to load Xml Transaction.")));
    // All names are checked before the first handler runs, so one unscripted call leaves the whole
    // transaction unrecorded and no handler has had an effect.
    for (qint32 i = 1; i <= trans.FunctionCount(); ++i) {
        if (!m_handlers.contains(trans.GetFunction(i)->FunctionName()))
            return fails(engineError(QStringLiteral("not scripted")));
    }
    PdaeFunctionResult total;
    total.SetResultGUID(trans.TransGUID());
    for (qint32 i = 1; i <= trans.FunctionCount(); ++i) {
        PdaeFunctionCallPtr call = trans.GetFunction(i);
        // Calls are answered in order and the first failure ends the run. When the second of three
        // fails, two calls are recorded, the third handler is not run, and the first call's rows
        // are left out of the result.
        const Answer a = answer(callOf(*call));
        if (a.failed) {
            // The failing call's result alone, as the engine answers a failed transaction.
            PdaeFunctionResult failed;
            addAnswer(failed, call->FunctionGUID(), a);
            sXmlResult = resultXml(failed);
            return fails(pelk::Error(a.number, a.description, QStringLiteral("Fake")));
        }
        addAnswer(total, call->FunctionGUID(), a);
    }
    sXmlResult = resultXml(total);
    return true;
}

// A handler goes before rows and failures scripted for the same name. The shape is called only
// when the caller wants data and the handler gave rows, so it may be an empty function when
// sDataXml is null.
bool FakeDataAccess::simple(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                            const std::function<QString(PdaeFunctionResult &, const QString &)> &shape)
{
    m_error = {};
    if (sDataXml)
        sDataXml->clear();
    const Call call{sFuncName, paramsOf(cParams)};
    if (m_handlers.contains(sFuncName)) {
        const Answer a = answer(call);
        if (a.failed)
            return fails(pelk::Error(a.number, a.description, QStringLiteral("Fake")));
        // An answer without rows succeeds and leaves the text cleared, with no empty data entry
        // written.
        if (sDataXml && !a.rows.isEmpty()) {
            PdaeFunctionResult result;
            addAnswer(result, simpleGuid, a);
            *sDataXml = shape(result, simpleGuid);
        }
        return true;
    }
    record(call);
    // The connection comes before the failures list: while it is lost, the caller gets that error
    // and not the scripted text.
    if (!connected)
        return fails(engineError(connectionLost));
    if (failures.contains(sFuncName))
        return fails(engineError(failures.value(sFuncName)));
    // A name that is not in rows gives a null string, and the call still succeeds.
    if (sDataXml)
        *sDataXml = rows.value(sFuncName);
    return true;
}

bool FakeDataAccess::SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                                       bool bFirstRowOnly)
{
    return simple(sFuncName, cParams, &sDataXml, [bFirstRowOnly](PdaeFunctionResult &result, const QString &guid) {
        if (!bFirstRowOnly)
            return result.GetResultDataXml(guid);
        QString row;
        // Without a first row the text stays empty.
        if (const auto first = result.GetResultDataItem(guid, 1))
            first->Save(row);
        return row;
    });
}

bool FakeDataAccess::SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &)
{
    // An update has no data to hand back, so neither a target nor a shape is given; the data XML
    // passed in is not recorded.
    return simple(sFuncName, cParams, nullptr, {});
}

bool FakeDataAccess::SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                                      bool bFirstRow)
{
    return simple(sFuncName, cParams, sDataXml, [bFirstRow](PdaeFunctionResult &result, const QString &guid) {
        return bFirstRow ? result.GetResultDataItemXml(guid, 1) : result.GetResultDataXml(guid);
    });
}

bool FakeDataAccess::IsFunctionDefined(const QString &sFunctionName) const
{
    // Walked through one by one because a lookup in the set would heed letter case. Names in rows
    // and failures must match exactly.
    for (const QString &name : definedFunctions) {
        if (name.compare(sFunctionName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return rows.contains(sFunctionName) || failures.contains(sFunctionName);
}

bool FakeDataAccess::IsConnectionOK() const
{
    return connected;
}

void FakeDataAccess::DisConnect()
{
    connected = false;
    ++disconnects;
}

void FakeDataAccess::RaiseLastError() const
{
    // The error is not cleared by raising it; it stays until the next call resets it.
    if (m_error.number() != 0)
        throw m_error;
}

QList<FakeDataAccess::Call> FakeDataAccess::callsOf(const QString &name) const
{
    QList<Call> out;
    for (const Call &call : recorded) {
        // Compares the exact letter case, as on() does.
        if (call.name == name)
            out.append(call);
    }
    return out;
}

bool FakeDataAccess::anyParamContains(const QString &text) const
{
    for (const Call &call : recorded) {
        for (const auto &p : call.params) {
            // Heeds letter case; an empty text matches as soon as one parameter has been recorded.
            if (p.second.contains(text))
                return true;
        }
    }
    return false;
}
