// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QString>

namespace pelk {
class Error;
}

// A write the database refused by a foreign key, told as what was gone: the row it names was deleted
// by another user between the caller's read and its write ("该分组已被其他用户删除，请重新选择分组。"),
// or a row still named elsewhere was to be deleted. PostgreSQL's error (SQLSTATE 23503) names the
// table whose row is missing; SQLite's names the key of a trigger that stands for one
// ("FOREIGN KEY constraint failed: d_mat.group_guid") or nothing: the caller may know the table then
// (a key checked at commit, from SQLite's key check), else the general sentence stands.
namespace PdaeKeyRefusal {

// The sentence for the failure, or empty when it is no foreign-key refusal. sCode is the backend's
// own code of the failure (DbConnection::lastErrorCode); sTable the referenced table when the caller
// found it out, else empty.
PELK_DAE_EXPORT QString Sentence(const pelk::Error &cError, const QString &sCode, const QString &sTable = {});

// The failure with its text replaced by the sentence when it is a foreign-key refusal; otherwise as it is.
PELK_DAE_EXPORT pelk::Error Told(const pelk::Error &cError, const QString &sCode, const QString &sTable = {});

} // namespace PdaeKeyRefusal
