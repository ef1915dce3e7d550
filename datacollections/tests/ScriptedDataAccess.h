// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPdaeDataAccess.h"

#include "PcuGeneralItems.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>

// A data access object whose functions answer scripted data XML: a function without a script fails
// with "no such function", a script with an error text fails with it. Every call is recorded as
// "name(param=value,...)" with "first" appended for a first-row read.
class ScriptedDataAccess : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    struct Answer
    {
        QString sDataXml;
        QString sError;
    };
    QHash<QString, Answer> answers;
    // Answers for first-row calls where they differ from the whole data's.
    QHash<QString, Answer> firstRowAnswers;
    QStringList calls;

    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml,
                           bool bFirstRowOnly = false) override
    {
        return Answered(sFuncName, cParams, bFirstRowOnly, sDataXml);
    }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleExecuteSQL(const QString &sFuncName, const PcuGeneralItems *cParams, QString *sDataXml = nullptr,
                          bool bFirstRow = false) override
    {
        QString data;
        const bool ok = Answered(sFuncName, cParams, bFirstRow, data);
        if (sDataXml)
            *sDataXml = data;
        return ok;
    }
    QString GetLastError() const override { return m_error; }
    bool IsConnectionOK() const override { return true; }

private:
    bool Answered(const QString &sFuncName, const PcuGeneralItems *cParams, bool bFirst, QString &sDataXml)
    {
        QStringList params;
        if (cParams) {
            for (const PcuGeneralItemPtr &item : *cParams)
                params << item->Name() + u'=' + item->Value();
        }
        calls << sFuncName + u'(' + params.join(u',') + u')' + (bFirst ? QStringLiteral("first") : QString());
        sDataXml.clear();
        const QHash<QString, Answer> &source =
            bFirst && firstRowAnswers.contains(sFuncName) ? firstRowAnswers : answers;
        const auto it = source.constFind(sFuncName);
        if (it == source.constEnd()) {
            m_error = QStringLiteral("no such function");
            return false;
        }
        if (!it->sError.isEmpty()) {
            m_error = it->sError;
            return false;
        }
        m_error.clear();
        sDataXml = it->sDataXml;
        return true;
    }

    QString m_error;
};
