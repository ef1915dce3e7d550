// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCryptoExport.h"

#include <QtCore/QString>

// User passwords are stored only as Argon2id hashes in libsodium's string form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), made with the interactive limits. The hash carries
// its own salt and limits, so a hash made with other limits still verifies.
namespace pelk::crypto {

// A new hash of the password (its UTF-8 bytes) with a fresh random salt. Throws pelk::Error (-1) when
// the memory for the hash cannot be had.
PELK_CRYPTO_EXPORT QString hashPassword(const QString &password);

// Whether the password matches the stored hash. A text that is no Argon2id hash never matches, so an
// empty or clear-text stored value lets nobody in.
PELK_CRYPTO_EXPORT bool verifyPassword(const QString &storedHash, const QString &password);

// Whether the text has the form of a stored hash (it does not say whether any password matches).
PELK_CRYPTO_EXPORT bool isPasswordHash(const QString &text);

// A random password of the given length (at least 8) from letters and digits that are not easily
// confused (no 0/O, 1/l/I), for a first password that is shown once.
PELK_CRYPTO_EXPORT QString randomPassword(qint32 length = 16);

} // namespace pelk::crypto
