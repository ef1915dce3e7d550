// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPdsDataAccess.h"

#include "PelkError.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <utility>

class PdaeFunctionResult;

// A scripted data access in place of the engine, for the tests of the database service and the host.
// A function is scripted in one of two ways:
//  - on(name, ...): a handler answers rows or an error, written by the engine's own result writer and
//    read by each member as the engine reads it (text columns, a header row, lower-case column names);
//    a failed answer is an error entry of RunFunction and RunTransaction and fails the Simple members;
//  - rows / failures: the Simple members answer the row XML given for the name as it stands, or fail
//    with the text given as the engine records it ("PdaeDbAccessEngine:<text>", number -1).
// A Simple member's call of a name scripted neither way answers nothing and succeeds; RunFunction and
// RunTransaction refuse a call without a handler as not scripted, and record nothing then. While not
// connected every call fails as the engine does when it may not reconnect yet.
class FakeDataAccess : public IPdsDataAccess
{
public:
    using Params = QList<std::pair<QString, QString>>;
    using Row = QList<std::pair<QString, QString>>;

    struct Call
    {
        QString name;
        Params params;
        // The value of the first parameter of that name (any letter case); empty without one.
        QString value(const QString &param) const;
        bool has(const QString &param) const;
    };

    struct Answer
    {
        QList<Row> rows;
        bool failed = false;
        qint32 number = 0;
        QString description;

        static Answer Rows(QList<Row> rows);
        static Answer OneRow(Row row);
        static Answer None();
        static Answer Fail(const QString &description, qint32 number = -1);
    };

    using Handler = std::function<Answer(const Call &)>;

    // Scripts the function of exactly that name; a later call replaces the handler.
    void on(const QString &name, Handler handler);
    void on(const QString &name, Answer answer);

    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override;
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override;
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override;
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams,
                              const QString &sDataXml) override;
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool bFirstRow) override;
    // definedFunctions (any letter case), and the names rows or failures script.
    bool IsFunctionDefined(const QString &sFunctionName) const override;
    bool IsConnectionOK() const override;
    // Counts in disconnects and leaves the fake not connected.
    void DisConnect() override;
    // The error of the last call, as the engine raises it; nothing after a call that succeeded.
    void RaiseLastError() const override;

    // The recorded calls of that name, in order.
    QList<Call> callsOf(const QString &name) const;
    // Whether any recorded call carried this text as a parameter value (or inside one).
    bool anyParamContains(const QString &text) const;

    // The row XML a Simple member answers for a function, or the text it fails with.
    QHash<QString, QString> rows;
    QHash<QString, QString> failures;
    // Every call answered, as "name: p1=v1; p2=v2", and with its parameters; a test clears the one it reads.
    QStringList calls;
    QList<Call> recorded;
    QSet<QString> definedFunctions;
    bool connected = true;
    // The connection breaks when a call fails.
    bool breaksOnFailure = false;
    qint32 disconnects = 0;

private:
    // Writes the call down in calls and recorded.
    void record(const Call &call);
    // The answer of a handler, or the failure of a lost connection; recorded.
    Answer answer(const Call &call);
    // Keeps the error for RaiseLastError and lets the connection break; false.
    bool fails(const pelk::Error &error);
    // The Simple members: rows and failures, or the handler's answer, read from its result by shape.
    bool simple(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                const std::function<QString(PdaeFunctionResult &, const QString &)> &shape);
    static Params paramsOf(const PcuGeneralItems *cParams);

    std::map<QString, Handler> m_handlers;
    pelk::Error m_error;
};
