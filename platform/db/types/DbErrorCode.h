// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QtGlobal>

// Numbers of the failures the backends report, in the numbering of the original data access
// components where callers test them. Other SQLite failures keep SQLite's own extended result code;
// the layer's own refusals are -1.
namespace pelk::db::ErrorCode {

// A constraint refused the change (unique, foreign key, not null, check) on either backend.
inline constexpr qint32 IntegrityViolation = -2147217873; // 0x80040E2F
// A PostgreSQL statement failed for any other reason.
inline constexpr qint32 CommandFailed = -2147217900;      // 0x80040E14
// A PostgreSQL connection could not be made, or was lost.
inline constexpr qint32 ConnectionFailed = -2147467259;   // 0x80004005

} // namespace pelk::db::ErrorCode
