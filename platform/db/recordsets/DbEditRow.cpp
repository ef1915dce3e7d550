// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbEditRow.h"

#include "DbRecordset.h"

#include "PelkError.h"

namespace pelk::db {

// Builds a row to be written from the column descriptions of a record set, copying name, type and
// size but no values, so the row does not refer to the record set afterwards. Callers then fill
// the fields they look up by index or name, and hasChanges() tells whether there is anything to
// send.
EditRow::EditRow(Recordset &columns)
{
    for (qint32 i = 0; i < columns.fieldCount(); ++i) {
        Field &f = columns.field(i);
        m_fields.push_back(std::make_unique<EditField>(f.name(), f.type(), f.isLong(), f.definedSize()));
    }
}

EditRow::~EditRow() = default;
// Each field is allocated on its own, so pointers and references to fields stay valid when the row
// is moved.
EditRow::EditRow(EditRow &&) noexcept = default;
EditRow &EditRow::operator=(EditRow &&) noexcept = default;

qint32 EditRow::fieldCount() const
{
    return qint32(m_fields.size());
}

EditField &EditRow::field(qint32 index)
{
    return const_cast<EditField &>(std::as_const(*this).field(index));
}

const EditField &EditRow::field(qint32 index) const
{
    if (index < 0 || index >= fieldCount())
        throw Error(ErrorNumber::InvalidCall, QStringLiteral("在集合中找不到该项目。"));
    return *m_fields[std::size_t(index)];
}

EditField *EditRow::field(const QString &name)
{
    for (const auto &f : m_fields) {
        // With duplicate column names the first one is found; the others can be reached by index
        // only.
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

bool EditRow::hasChanges() const
{
    for (const auto &f : m_fields) {
        if (f->change() != EditField::Change::None)
            return true;
    }
    return false;
}

} // namespace pelk::db
