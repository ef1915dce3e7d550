// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

namespace pelk::firmdb {

// What a new firm database is given when it is created. The administrator's password is taken in the
// clear only to be hashed (Argon2id) before anything reaches the database.
struct FirmSeedSettings
{
    QString FirmName;
    QString AdminLoginId = QStringLiteral("admin");
    QString AdminPassword;
};

} // namespace pelk::firmdb
