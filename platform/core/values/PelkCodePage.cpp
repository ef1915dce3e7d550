// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkCodePage.h"

#include <QtCore/QList>
#include <QtCore/QtEndian>

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace pelk::codepage {

namespace {

// Converts text between a named code page and Qt's strings by way of iconv. Encoding goes through
// UTF-32 and decoding through UTF-8, and both share one loop that replaces what cannot be
// converted and carries on. Each call opens its own descriptor, so no shift state passes from one
// text to the next. A code page that iconv does not know gives an empty result and a false flag.
class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts as much as possible; an input unit that cannot be converted is skipped (unitSize
    // bytes) and replaced by replacement.
    QByteArray run(const QByteArray &input, qsizetype unitSize, const QByteArray &replacement, bool &ok)
    {
        ok = true;
        QByteArray out;
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            ok = false;
            return out;
        }
        char *in = const_cast<char *>(input.constData());
        size_t inLeft = size_t(input.size());
        char buffer[1024];
        while (inLeft > 0) {
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t r = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            // What was converted before an error is appended first, so that the replacement lands
            // in its proper place.
            out.append(buffer, qsizetype(sizeof buffer - outLeft));
            // E2BIG only means that the buffer is full; iconv has moved in and inLeft on, and the
            // next round continues with an empty buffer.
            if (r != size_t(-1) || errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut off at the end): skip one unit.
            ok = false;
            out.append(replacement);
            // A sequence cut off at the end may be shorter than a unit, and inLeft is unsigned, so
            // the skip must not exceed it.
            const size_t skip = std::min(inLeft, size_t(unitSize));
            in += skip;
            inLeft -= skip;
        }
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // A null input makes iconv write out what it still holds and return to its initial shift
        // state.
        iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, qsizetype(sizeof buffer - outLeft));
        return out;
    }

private:
    iconv_t m_cd;
};

} // namespace

QByteArray encode(const char *codePage, const QString &text, bool *ok)
{
    // UTF-32 input, so an unconvertible character is skipped whole (surrogate pairs included).
    const QList<uint> ucs4 = text.toUcs4();
    const QByteArray input(reinterpret_cast<const char *>(ucs4.constData()), ucs4.size() * qsizetype(sizeof(uint)));
    Converter c(codePage, Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-32LE" : "UTF-32BE");
    bool converted = false;
    QByteArray out = c.run(input, 4, QByteArrayLiteral("?"), converted);
    if (ok)
        *ok = converted;
    return out;
}

QString decode(const char *codePage, const QByteArray &bytes, bool *ok)
{
    Converter c("UTF-8", codePage);
    bool converted = false;
    const QByteArray utf8 = c.run(bytes, 1, QByteArrayLiteral("\xef\xbf\xbd"), converted);
    if (ok)
        *ok = converted;
    return QString::fromUtf8(utf8);
}

} // namespace pelk::codepage
