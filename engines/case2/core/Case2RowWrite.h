// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class IPdaeDataAccess;
class PcuGeneralItems;
class QString;

namespace pce5 {

// Runs one write function that expects its row (its "expectrows") as a transaction of one step, with
// the parameters and, when given, the row of values. True when it ran; false when it changed no row
// (another user changed or removed the record, or the right was withdrawn meanwhile), which the caller
// tells in its own words. Any other failure throws pelk::Error with the engine's text.
bool RunExpectingRow(IPdaeDataAccess &engine, const QString &sFunction, const PcuGeneralItems &cParams,
                     const QString &sRowXml);

} // namespace pce5
