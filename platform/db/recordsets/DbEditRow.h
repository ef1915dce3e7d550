// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbExport.h"
#include "DbEditField.h"

#include <memory>
#include <vector>

namespace pelk::db {

class Recordset;

// The row a write sends: one EditField per column of the write statement, in its order, each left
// untouched until the caller sets it. Made by Connection::newRow.
class PELK_DB_EXPORT EditRow
{
public:
    // The columns of the record set's current result set.
    explicit EditRow(Recordset &columns);
    ~EditRow();
    EditRow(EditRow &&) noexcept;
    EditRow &operator=(EditRow &&) noexcept;

    qint32 fieldCount() const;
    EditField &field(qint32 index);             // 0-based; throws for a bad index
    const EditField &field(qint32 index) const;
    EditField *field(const QString &name);      // without regard to case; nullptr when none
    // Whether any column is to be written.
    bool hasChanges() const;

private:
    std::vector<std::unique_ptr<EditField>> m_fields;
};

} // namespace pelk::db
