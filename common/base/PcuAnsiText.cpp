// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuAnsiText.h"

#include "PelkCodePage.h"

namespace pcu {

namespace {

// The code page of the stored values.
constexpr const char *codePage = "CP936";

} // namespace

QByteArray toAnsi(const QString &text, bool *ok)
{
    return pelk::codepage::encode(codePage, text, ok);
}

QString fromAnsi(const QByteArray &bytes, bool *ok)
{
    return pelk::codepage::decode(codePage, bytes, ok);
}

QString fromGb18030(const QByteArray &bytes, bool *ok)
{
    return pelk::codepage::decode("GB18030", bytes, ok);
}

} // namespace pcu
