// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class IPdaeDataAccess;
class PcuGeneralItems;
class PdaeTransactionBuilder;

// The save of a record that a dialog read earlier while other users may save it too: only the columns
// the user changed are written, into the record as it stood at the row version the save compared
// against (the versioned update's WHERE names it and expects its row). A column the user changed that
// another user changed meanwhile refuses the whole save: one of the two changes would be lost unseen.
// Columns only the other user changed are kept, so both saves stand.
namespace PdaeVersionedSave {

// Whether two texts of one column mean the same value; plain text equality when none is given.
using SameValue = std::function<bool(const QString &sColumn, const QString &a, const QString &b)>;
// The record as it stands now, with its row version read before it (a change after the version read
// raises it, so the record read is never newer than the version the update names). Throws when the
// record is gone or may not be read.
using ReadStored = std::function<QString(qint32 &nVersion)>;
// Fills the save's transaction: cChanged into the record at nVersion, under the call id given to Run;
// calls that depend on what changed may follow. cChanged is empty only for a save that stores
// something besides the record's columns (Run's bStoreUnchanged).
using Build = std::function<void(PdaeTransactionBuilder &cTrans, const PcuGeneralItems &cChanged, qint32 nVersion)>;

// Fills cChanged with the columns of cEdited (but those named in cSkip, ASCII case ignored) whose
// value differs from cRead, the record as the dialog was opened with it. False, with cChanged emptied,
// when such a column holds in cStored a value that is neither the one read nor the one the user
// wrote. A column a row lacks counts as empty there.
PELK_DAE_EXPORT bool Collect(const PcuGeneralItems &cEdited, const PcuGeneralItems &cRead,
                             const PcuGeneralItems &cStored, const QStringList &cSkip, PcuGeneralItems &cChanged,
                             const SameValue &fnSame = {});

// Runs the save of sEditedXml against sReadXml (the record as read when the dialog opened; empty: the
// record as it stands, so that only what differs from it is written). Answers whether anything was
// stored: false when the user changed nothing. Throws sChangedText (number -1) when another user
// changed a field the user changed too, and the engine's error text otherwise. Another user's save
// between the compare and the update makes the compare run again on the record as it is then, a few
// times at most. An update that changed no row although the version it named still stands was
// refused by its own rule (a right): fnRefused throws why, else sChangedText is thrown. With
// bStoreUnchanged the save runs although the user changed no column (it stores a file or a copy
// besides them, and the record's own stamp under its version).
PELK_DAE_EXPORT bool Run(IPdaeDataAccess &cEngine, const QString &sEditedXml, const QString &sReadXml,
                         const QStringList &cSkip, const ReadStored &fnStored, const Build &fnBuild,
                         const QString &sCallID, const QString &sChangedText, const SameValue &fnSame = {},
                         const std::function<void()> &fnRefused = {}, QString *sResultXml = nullptr,
                         bool bStoreUnchanged = false);

} // namespace PdaeVersionedSave
