// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPdsDataAccess.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <utility>

// A scripted engine: each function name answers through a handler with rows or an error, every call
// is recorded with its parameters. Answers take the engine's forms: first rows as "row" elements,
// whole entries and results as result XML with a header row.
class FakeDataAccess : public IPdsDataAccess
{
public:
    using Params = QList<std::pair<QString, QString>>;
    using Row = QList<std::pair<QString, QString>>;

    struct Call
    {
        QString name;
        Params params;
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

    void on(const QString &name, Handler handler);
    void on(const QString &name, Answer answer);

    bool RunFunction(const QString &sXmlParam, QString &sXmlResult) override;
    bool RunTransaction(const QString &sXmlTrans, QString &sXmlResult) override;
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly) override;
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &sDataXml) override;
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml,
                          bool bFirstRow) override;
    bool IsFunctionDefined(const QString &sFunctionName) override;
    bool IsConnectionOK() override;
    void DisConnect() override;
    void RaiseLastError() override;

    // The calls of that name, in order.
    QList<Call> callsOf(const QString &name) const;
    // Whether any call carried this text as a parameter value (or inside one).
    bool anyParamContains(const QString &text) const;

    QList<Call> calls;
    QSet<QString> definedFunctions;
    bool connected = true;
    int disconnects = 0;

private:
    Answer answer(const Call &call);
    // Keeps a failed answer's error for RaiseLastError, as the engine does; true when it failed.
    bool keepsError(const Answer &a);
    static Params paramsOf(const PcuGeneralItems *cParams);
    // The "data" element of one call's answer under guid.
    static QString entryXml(const QString &guid, const Answer &answer);
    static QString rowXml(const Row &row, const QString &index);

    std::map<QString, Handler> m_handlers;
    qint32 m_errNumber = 0;
    QString m_errDescription;
};
