// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gb18030.h"

#include <QtCore/QList>
#include <QtCore/QtEndian>

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace pelk::richtext {

namespace {

// Runs iconv over input; a unit it cannot convert is skipped and replaced.
QByteArray convert(const char *to, const char *from, const QByteArray &input, qsizetype unitSize,
                   const QByteArray &replacement, bool &ok)
{
    ok = true;
    QByteArray out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ok = false;
        return out;
    }
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = size_t(input.size());
    char buffer[1024];
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, qsizetype(sizeof buffer - outLeft));
        if (r != size_t(-1) || errno == E2BIG)
            continue;
        ok = false;
        out.append(replacement);
        const size_t skip = std::min(inLeft, size_t(unitSize));
        in += skip;
        inLeft -= skip;
    }
    char *outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, qsizetype(sizeof buffer - outLeft));
    iconv_close(cd);
    return out;
}

} // namespace

QByteArray Gb18030::encode(const QString &text)
{
    // UTF-32 in, so a character iconv refused (a lone surrogate) is skipped whole.
    const QList<uint> ucs4 = text.toUcs4();
    const QByteArray input(reinterpret_cast<const char *>(ucs4.constData()), ucs4.size() * qsizetype(sizeof(uint)));
    bool ok = false;
    return convert("GB18030", Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-32LE" : "UTF-32BE", input, 4,
                   QByteArrayLiteral("?"), ok);
}

QString Gb18030::decode(const QByteArray &bytes, bool *ok)
{
    bool converted = false;
    const QByteArray utf8 = convert("UTF-8", "GB18030", bytes, 1, QByteArrayLiteral("\xef\xbf\xbd"), converted);
    if (ok)
        *ok = converted;
    return QString::fromUtf8(utf8);
}

qsizetype Gb18030::sequenceLength(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes.at(i)) : 0; };
    const uchar lead = byte(at);
    qsizetype length = 1;
    if (lead >= 0x81 && lead <= 0xFE) {
        const uchar second = byte(at + 1);
        length = (second >= 0x30 && second <= 0x39) ? 4 : 2;
    }
    return std::min(length, bytes.size() - at);
}

} // namespace pelk::richtext
