// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gb18030.h"

#include "PelkCodePage.h"

namespace pelk::richtext {

// Converts between text and GB18030 through the shared code page functions, and measures single
// characters in raw bytes without decoding them.
QByteArray Gb18030::encode(const QString &text)
{
    return pelk::codepage::encode("GB18030", text);
}

QString Gb18030::decode(const QByteArray &bytes, bool *ok)
{
    return pelk::codepage::decode("GB18030", bytes, ok);
}

qsizetype Gb18030::sequenceLength(const QByteArray &bytes, qsizetype at)
{
    // Bytes past the end read as 0, so a lead byte standing last is measured as 2 and then cut to
    // 1.
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes.at(i)) : 0; };
    const uchar lead = byte(at);
    qsizetype length = 1;
    if (lead >= 0x81 && lead <= 0xFE) {
        const uchar second = byte(at + 1);
        // A digit as second byte marks the four-byte form: 81 30 81 30 gives 4, B0 A1 gives 2.
        length = (second >= 0x30 && second <= 0x39) ? 4 : 2;
    }
    return std::min(length, bytes.size() - at);
}

} // namespace pelk::richtext
