// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

namespace pelk::firmdb {

// One numbered script of the firm database ("0004_lookups"): the file both backends run and the files
// of one backend ("0004_lookups.sqlite.sql", "0004_lookups.pg.sql"), absolute paths, each empty when
// absent. A runner runs the shared file first, then its backend's, in one transaction.
struct FirmDbScript
{
    qint32 Version = 0;
    QString Name;
    QString SharedFile;
    QString SqliteFile;
    QString PgFile;
};

} // namespace pelk::firmdb
