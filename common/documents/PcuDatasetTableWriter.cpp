// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the common utilities write SQL of their own: filling a table of a report data
// file from a data set.
#include "PcuDatasetBase.h"

#include "DbConnection.h"
#include "DbConnectionString.h"
#include "DbRecordset.h"
#include "DbSelectShape.h"
#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <cmath>
#include <vector>

namespace {

using pelk::db::FieldType;

bool isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    return identifier.match(name).hasMatch();
}

// The text of a column turned into the field's own type, as the report files' old provider did: a
// number or a date that does not read fails the whole write instead of landing as text.
QVariant fieldValue(FieldType type, const QString &text, const QString &fieldName)
{
    const auto mismatch = [&] {
        return pelk::Error(pelk::ErrorNumber::TypeMismatch,
                           QStringLiteral("数据类型不符：") + fieldName);
    };
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::TinyInt:
    case FieldType::UnsignedTinyInt:
    case FieldType::UnsignedSmallInt:
    case FieldType::UnsignedInt:
    case FieldType::BigInt:
    case FieldType::UnsignedBigInt: {
        const auto number = pelk::conv::toNumber(text);
        if (!number)
            throw mismatch();
        return qint64(std::llround(*number));
    }
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::Decimal:
    case FieldType::Numeric:
    case FieldType::VarNumeric: {
        const auto number = pelk::conv::toNumber(text);
        if (!number)
            throw mismatch();
        return *number;
    }
    case FieldType::Boolean: {
        const auto number = pelk::conv::toNumber(text);
        if (!number)
            throw mismatch();
        return *number != 0.0;
    }
    case FieldType::Date:
    case FieldType::DBDate:
    case FieldType::DBTime:
    case FieldType::DBTimeStamp:
    case FieldType::FileTime: {
        const auto date = pelk::conv::toDateTime(text);
        if (!date)
            throw mismatch();
        return *date;
    }
    default:
        return text;
    }
}

} // namespace

bool PcuDatasetBase::WriteRowsToTable(const QString &sDataID, const QString &sMDBFile, const QString &sTableName,
                                      const QString &sUID, const QString &sPWD, bool bClearFirst,
                                      const std::function<bool(qint32 nIndex, PcuGeneralItems &cRow)> &readRow)
{
    m_err.Clear();
    pelk::db::Connection connection;
    try {
        if (sDataID.trimmed().isEmpty() || sMDBFile.trimmed().isEmpty() || sTableName.trimmed().isEmpty())
            throw internalError(QStringLiteral("Invalid parameter."));
        // The table name goes into the statements, so it must be a plain name (and is quoted).
        if (!isIdentifier(sTableName))
            throw internalError(QStringLiteral("表名无效 - ") + sTableName);
        const QString table = u'"' + sTableName + u'"';

        using pelk::db::ConnectionString::quoteValue;
        connection.open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + quoteValue(sMDBFile)
                        + QStringLiteral(";User ID=") + quoteValue(sUID) + QStringLiteral(";Password=")
                        + quoteValue(sPWD));
        connection.beginTransaction();
        if (bClearFirst)
            connection.execute(pelk::db::Statement{QStringLiteral("DELETE FROM ") + table, {}});
        const auto shape = pelk::db::SelectShape::parse({QStringLiteral("SELECT * FROM ") + table, {}});
        // An empty value leaves its column out, to its default; a column without one is written as
        // NULL instead, which stores the same and lets every row run one prepared statement.
        QSet<QString> keepsDefault;
        const auto declared = connection.execute(pelk::db::Statement{
            QStringLiteral("SELECT name FROM pragma_table_xinfo($1) WHERE dflt_value IS NOT NULL OR hidden <> 0"),
            {sTableName}});
        for (; !declared->atEnd(); declared->moveNext())
            keepsDefault.insert(declared->field(0).value().toString().toLower());

        const qint32 count = GetDataRowCount(sDataID);
        qint32 i = 0;
        bool readFailed = false;
        std::vector<bool> nullWhenEmpty;
        connection.insertRows(shape, [&](pelk::db::EditRow &row) {
            if (++i > count)
                return false;
            if (nullWhenEmpty.empty())
                for (qint32 f = 0; f < row.fieldCount(); ++f)
                    nullWhenEmpty.push_back(!keepsDefault.contains(row.field(f).name().toLower()));
            PcuGeneralItems items;
            if (!readRow(i, items)) {
                readFailed = true;
                return false;
            }
            for (qint32 f = 0; f < row.fieldCount(); ++f) {
                pelk::db::EditField &field = row.field(f);
                // General items trim their values, so a value of blanks counts as empty here.
                const QString text = items.GetItemValueByName(field.name());
                if (!text.isEmpty())
                    field.setValue(fieldValue(field.type(), text, field.name()));
                else if (nullWhenEmpty[std::size_t(f)])
                    field.setValue(QVariant());
            }
            return true;
        });
        if (readFailed) {
            connection.rollback();
            return false; // the row read has stored its own error
        }
        connection.commit();
        return true;
    } catch (...) {
        m_err.SetError();
        try {
            if (connection.transactionDepth() > 0)
                connection.rollback();
        } catch (...) {
        }
        return false;
    }
}
