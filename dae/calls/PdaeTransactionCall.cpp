// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeTransactionCall.h"

#include "PdaeThisUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "PelkName.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

using pelk::xml::Document;
using pelk::xml::Node;

namespace {

// Holds the calls of one transaction and converts the list to and from XML. Parse, AddFunctionXml
// and AddFunction all bring calls in through their text, and Save writes them out in the order
// they were added. Parse and the two adding methods clear m_err when they start, record a failure
// there and return false or null. RaiseLastError throws what is recorded, so it has to be called
// before the next of these methods runs.
[[noreturn]] void fail(const QString &text)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, text);
}

} // namespace

PdaeTransactionCall::PdaeTransactionCall()
{
    m_err.SetDefaultErrorInfo(pdae::ProductName(), QStringLiteral("PdaeTransactionCall"));
}

PdaeTransactionCall::~PdaeTransactionCall()
{
    Reset();
}

void PdaeTransactionCall::RaiseLastError() const
{
    m_err.Raise();
}

QString PdaeTransactionCall::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void PdaeTransactionCall::Reset()
{
    m_transName.clear();
    m_transGUID.clear();
    m_calls.clear();
}

qint32 PdaeTransactionCall::FunctionCount() const
{
    return qint32(m_calls.size());
}

QString PdaeTransactionCall::TransName() const
{
    return m_transName;
}

void PdaeTransactionCall::SetTransName(const QString &value)
{
    m_transName = value;
}

QString PdaeTransactionCall::TransGUID() const
{
    return m_transGUID;
}

void PdaeTransactionCall::SetTransGUID(const QString &value)
{
    m_transGUID = value;
}

QString PdaeTransactionCall::FunctionName(qint32 lIndex) const
{
    const PdaeFunctionCallPtr call = GetFunction(lIndex);
    return call ? call->FunctionName() : QString();
}

QString PdaeTransactionCall::FunctionGUID(qint32 lIndex) const
{
    const PdaeFunctionCallPtr call = GetFunction(lIndex);
    return call ? call->FunctionGUID() : QString();
}

bool PdaeTransactionCall::Parse(const QString &sXmlTrans)
{
    m_err.Clear();
    Reset();
    try {
        Document doc;
        if (!doc.loadXml(sXmlTrans))
            fail(QStringLiteral("Failed to load Xml Transaction."));
        const Node root = doc.documentElement();
        m_transName = pelk::xml::trimSpaces(XmlUtils::GetAttrValue(root, QStringLiteral("name"), QString()));
        m_transGUID = pelk::xml::trimSpaces(XmlUtils::GetAttrValue(root, QStringLiteral("guid"), QString()));
        for (const Node &function : doc.selectNodes(QStringLiteral("/*/function"))) {
            if (!AddFunctionXml(function.xml())) {
                Reset(); // AddFunctionXml recorded the call's error
                return false;
            }
        }
        return true;
    } catch (...) {
        // SetError without an argument reads the exception being handled, so it must stay inside
        // the catch block. Reset leaves m_err alone and may follow it.
        m_err.SetError();
        Reset();
        return false;
    }
}

bool PdaeTransactionCall::Save(QString &sXmlTrans)
{
    return pelk::guard(m_err, false, [&] {
        // The generated GUID is kept in the member, so a second Save writes the same one; it also
        // stays when a call fails further down.
        if (m_transGUID.isEmpty())
            m_transGUID = pdae::ThisUtils::GenerateGUID(1);
        Document doc;
        Node root = doc.appendChild(doc.createElement(QStringLiteral("transaction")));
        root.setAttribute(QStringLiteral("name"), m_transName);
        root.setAttribute(QStringLiteral("guid"), m_transGUID);
        // i is the number the error message shows, counted from 1, so the vector is read at i - 1:
        // three calls give i = 1, 2, 3 for positions 0, 1, 2.
        for (qint32 i = 1; i <= FunctionCount(); ++i) {
            PdaeFunctionCall &call = *m_calls[std::size_t(i - 1)];
            QString callXml;
            if (!call.Save(callXml))
                call.RaiseLastError();
            // A call whose text does not read back would be run without it: the save fails instead.
            Document callDoc;
            if (!callDoc.loadXml(callXml))
                fail(QStringLiteral("无法载入保存的第 ") + QString::number(i) + QStringLiteral(" 个调用（")
                     + call.FunctionName() + QStringLiteral("），事务没有执行：") + callDoc.parseError());
            root.appendChild(callDoc.documentElement());
        }
        // Assigned only after every call has gone in, which is what leaves the caller's text
        // untouched on a failure.
        sXmlTrans = doc.xml();
        return true;
    });
}

PdaeFunctionCallPtr PdaeTransactionCall::GetFunction(qint32 lIndex) const
{
    // The test runs before the subtraction, so 0 and negative numbers never become a vector
    // position; with two calls only 1 and 2 get through.
    if (lIndex < 1 || lIndex > FunctionCount())
        return nullptr;
    return m_calls[std::size_t(lIndex - 1)];
}

PdaeFunctionCallPtr PdaeTransactionCall::GetFunctionByName(const QString &sName) const
{
    // Adding does not refuse a name already present, so with duplicates the first call added wins
    // and a later one is reached by its number only.
    for (const PdaeFunctionCallPtr &call : m_calls) {
        if (pelk::name::same(call->FunctionName(), sName))
            return call;
    }
    return nullptr;
}

PdaeFunctionCallPtr PdaeTransactionCall::GetFunctionByGUID(const QString &sGUID) const
{
    for (const PdaeFunctionCallPtr &call : m_calls) {
        if (pelk::name::sameText(call->FunctionGUID(), sGUID))
            return call;
    }
    return nullptr;
}

PdaeFunctionCallPtr PdaeTransactionCall::AddFunctionXml(const QString &sFuncCallXml)
{
    m_err.Clear();
    try {
        auto call = std::make_shared<PdaeFunctionCall>();
        if (!call->Parse(sFuncCallXml))
            call->RaiseLastError();
        // The call joins the list only after it has parsed, so a failure leaves the list as it
        // was.
        m_calls.push_back(call);
        return call;
    } catch (...) {
        m_err.SetError();
        return nullptr;
    }
}

PdaeFunctionCallPtr PdaeTransactionCall::AddFunction(PdaeFunctionCall &cFuncCall)
{
    m_err.Clear();
    try {
        QString callXml;
        if (!cFuncCall.Save(callXml))
            cFuncCall.RaiseLastError();
        // AddFunctionXml records its own error, so its null can be passed on as it is; the catch
        // below serves the Save above.
        return AddFunctionXml(callXml);
    } catch (...) {
        m_err.SetError();
        return nullptr;
    }
}
