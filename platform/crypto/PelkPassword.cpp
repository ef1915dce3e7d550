// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkPassword.h"

#include "PelkError.h"

#include <sodium.h>

#include <algorithm>

namespace pelk::crypto {

namespace {

// Makes and checks Argon2id password hashes through libsodium and draws random passwords. The
// functions that need the library call initialize() first, while isPasswordHash() looks only at
// the text and lets verifyPassword() turn away other forms before any costly hashing.
const QString source = QStringLiteral("PelkCrypto");

void initialize()
{
    // Safe to call more than once and from several threads; -1 only when no random source exists.
    if (sodium_init() < 0)
        throw Error(ErrorNumber::Internal, QStringLiteral("无法初始化加密库。"), source);
}

} // namespace

QString hashPassword(const QString &password)
{
    initialize();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str_alg(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                         crypto_pwhash_ALG_ARGON2ID13);
    if (rc != 0)
        throw Error(ErrorNumber::Internal, QStringLiteral("无法加密密码（内存不足）。"), source);
    // The buffer holds a zero-terminated ASCII string, so the conversion stops at its end.
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString &storedHash, const QString &password)
{
    if (!isPasswordHash(storedHash))
        return false;
    initialize();
    // Nothing is lost here, because isPasswordHash() has admitted only codes 33 to 126.
    const QByteArray hash = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    // Any nonzero result counts as no match, including a lack of memory for the computation.
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
        == 0;
}

bool isPasswordHash(const QString &text)
{
    // libsodium reads the string up to its terminating zero within crypto_pwhash_STRBYTES.
    return text.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) && text.size() < crypto_pwhash_STRBYTES
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 32 && c.unicode() < 127; });
}

QString randomPassword(qint32 length)
{
    initialize();
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Leaves out the literal's terminating zero, which could otherwise be drawn as a character.
    const quint32 size = sizeof(alphabet) - 1;
    QString out;
    const qint32 n = std::max(length, 8);
    out.reserve(n);
    // randombytes_uniform() yields 0 to size - 1 without the bias a plain remainder would give.
    for (qint32 i = 0; i < n; ++i)
        out += QLatin1Char(alphabet[randombytes_uniform(size)]);
    return out;
}

} // namespace pelk::crypto
