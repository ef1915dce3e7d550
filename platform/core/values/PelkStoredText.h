// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringView>

// What a stored text may hold, for the inputs that take it and for every layer that stores it, so that
// a value is either stored as shown or refused, never cut or replaced. The rows travel between the
// layers as XML 1.0, which cannot carry U+0000 (the C strings of libxml2 and libpq also end there),
// the other C0 controls but tab, line feed and carriage return, U+FFFE, U+FFFF or a lone surrogate;
// DEL (U+007F) is refused with the C0 controls.
namespace pelk::storedtext {

// The most characters of one value: the XML reader refuses a text node of more than 10,000,000 bytes,
// and even a value written as character references (up to 6 bytes each) stays below that.
inline constexpr qint64 kLongestText = 1'000'000;

// The length of the character at i when a stored text may hold it (1, or 2 for a surrogate pair); 0
// when it may not. The characters XML 1.0 can carry, but DEL.
PELK_PLATFORM_CORE_EXPORT qsizetype heldLength(QStringView text, qsizetype i);
// The index of the first character the text may not hold; -1 when there is none.
PELK_PLATFORM_CORE_EXPORT qsizetype firstRefused(QStringView text);
inline bool isStorable(QStringView text) { return firstRefused(text) < 0; }
// The text without the characters it may not hold (what an input keeps of a typed or pasted text).
PELK_PLATFORM_CORE_EXPORT QString withoutRefused(const QString &text);
// Characters as the databases count them for a column's width: a pair of surrogates (𠀀, emoji) is one.
PELK_PLATFORM_CORE_EXPORT qint64 characterCount(QStringView text);

// "“field”中含有不能保存的控制字符。"
PELK_PLATFORM_CORE_EXPORT QString refusedCharacterMessage(const QString &field);
// "“field”的长度不能超过width个字符。"
PELK_PLATFORM_CORE_EXPORT QString tooLongMessage(const QString &field, qint64 width);
// Why value cannot be stored in a field of the given width (0 or less: no width of its own), named
// field; empty when it can.
PELK_PLATFORM_CORE_EXPORT QString refusal(const QString &field, QStringView value, qint64 width = 0);

// A refusal above, also inside an error holder's text (source before, number after), as a window
// shows it: alone, its column (ASCII case ignored) given the label that labels maps it to; any other
// message comes back unchanged.
PELK_PLATFORM_CORE_EXPORT QString relabelled(const QString &message, const QHash<QString, QString> &labels);

} // namespace pelk::storedtext
