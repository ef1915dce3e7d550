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
    // With the starter set (the seed folder's "starter" scripts): the common case reasons, hour-charge
    // items, agency authorities and an agency agreement template, so that the first case can be made
    // at once. Without it the firm starts with those lists empty.
    bool StarterSet = true;
};

} // namespace pelk::firmdb
