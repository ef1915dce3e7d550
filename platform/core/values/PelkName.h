// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

// The one rule for the system's names: function, parameter, block, column and command names and right
// keys. A name is ASCII only, so that every layer (definition compiler, engine, command routing, the
// rights key in the database) compares it the same way; Unicode case folding would let "ſql" pass as
// "sql" in one place and not in another.
namespace pelk::name {

// ASCII letters, digits, "_" and "." (dotted names: "case.new", "pco.AccValidateFun"), starting with a
// letter or "_", no empty segment, at most 128 characters.
PELK_PLATFORM_CORE_EXPORT bool isValid(QStringView name);
// The ASCII lower case of a valid name; any other text gives an empty string, which no name equals.
PELK_PLATFORM_CORE_EXPORT QString normal(QStringView name);
// Both are valid names that differ at most in ASCII case.
PELK_PLATFORM_CORE_EXPORT bool same(QStringView a, QStringView b);

// For lists whose keys need not be names (options, result columns, command keys): the texts differ at
// most in ASCII case; every other character compares exactly, so nothing folds "ſ" into "s".
PELK_PLATFORM_CORE_EXPORT bool sameText(QStringView a, QStringView b);
// The text with ASCII letters lowered and every other character kept.
PELK_PLATFORM_CORE_EXPORT QString asciiLower(QStringView text);

// A file extension a name built from data may end in: 1 to 8 ASCII letters or digits, so that the
// name stays a plain name in its folder.
PELK_PLATFORM_CORE_EXPORT bool isPlainExtension(QStringView extension);

} // namespace pelk::name
