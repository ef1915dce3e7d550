// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"
#include "PdaeFunctionCall.h"
#include "clsPdaeErrObject.h"

#include <QtCore/QString>

#include <vector>

// A named, ordered list of function calls that the engine runs in one database transaction, and its
// text form: a "transaction" element (name, guid) holding each call's "function" element. Every call
// it holds is its own copy, read back from the call's text, so refilling the caller's call object for
// the next call changes nothing already added. Calls are counted from 1.
class PELK_DAE_EXPORT PdaeTransactionCall
{
public:
    PdaeTransactionCall();
    ~PdaeTransactionCall();
    PdaeTransactionCall(const PdaeTransactionCall &) = delete;
    PdaeTransactionCall &operator=(const PdaeTransactionCall &) = delete;

    void RaiseLastError() const;
    QString GetLastError() const;
    // Empties name, GUID and calls; the error object stays.
    void Reset();

    qint32 FunctionCount() const;
    QString TransName() const;
    void SetTransName(const QString &value);
    QString TransGUID() const;
    void SetTransGUID(const QString &value);

    // Name and tag of call lIndex; empty outside 1..FunctionCount.
    QString FunctionName(qint32 lIndex) const;
    QString FunctionGUID(qint32 lIndex) const;

    // Any root element; its "function" children are the calls. A call that cannot be read empties the
    // transaction and fails with that call's error.
    bool Parse(const QString &sXmlTrans);
    // Generates TransGUID first when it is empty. A call that cannot be saved, or whose saved text
    // does not read back, fails the whole save; sXmlTrans is then left as it was.
    bool Save(QString &sXmlTrans);

    // The transaction's own call (changes through it appear in the next Save); null when none. Names
    // and tags are compared without regard to ASCII case.
    PdaeFunctionCallPtr GetFunction(qint32 lIndex) const;
    PdaeFunctionCallPtr GetFunctionByName(const QString &sName) const;
    PdaeFunctionCallPtr GetFunctionByGUID(const QString &sGUID) const;

    // Appends a call read from FunctionCallXml; null with the call's error recorded when it does not read.
    PdaeFunctionCallPtr AddFunctionXml(const QString &sFuncCallXml);
    // Appends a copy of cFuncCall made through its text (which gives cFuncCall a tag when it had none).
    PdaeFunctionCallPtr AddFunction(PdaeFunctionCall &cFuncCall);

private:
    QString m_transName;
    QString m_transGUID;
    std::vector<PdaeFunctionCallPtr> m_calls;
    clsPdaeErrObject m_err;
};
