// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QComboBox;

// What the tests of the search panels share about conditions and combos.
namespace findtest {

// The items of a condition as "name=value" in order; a text that does not parse fails the test.
QStringList NameValues(const QString &sXml);
// A condition from "name=value" pairs: root "row", one "col" per pair.
QString ConditionOf(const QStringList &pairs);
// The texts of a combo's entries, in order.
QStringList TextsOf(const QComboBox *combo);

} // namespace findtest
