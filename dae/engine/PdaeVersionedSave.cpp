// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeVersionedSave.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <QtCore/QSet>

namespace PdaeVersionedSave {

namespace {

// Blank text adds nothing to cRow, so a fresh row passed in counts as one without columns; text
// that Parse refuses ends the save with Parse's reason.
void parseRow(const QString &sRowXml, PcuGeneralItems &cRow)
{
    QString why;
    if (!sRowXml.trimmed().isEmpty() && !cRow.Parse(sRowXml, false, QStringLiteral("col"), &why))
        throw pelk::Error(pelk::ErrorNumber::Internal, why);
}

} // namespace

// Three-way compare, column by column. Read "A" and edited "B": a stored "A" or "B" lets "B" into
// cChanged, a stored "C" refuses the save.
bool Collect(const PcuGeneralItems &cEdited, const PcuGeneralItems &cRead, const PcuGeneralItems &cStored,
             const QStringList &cSkip, PcuGeneralItems &cChanged, const SameValue &fnSame)
{
    cChanged.Reset();
    const auto same = [&fnSame](const QString &column, const QString &a, const QString &b) {
        return fnSame ? fnSame(column, a, b) : a == b;
    };
    // Holds the skipped names and those already met, trimmed and in lower case like the names
    // looked up in it.
    QSet<QString> taken;
    for (const QString &skip : cSkip)
        taken.insert(skip.trimmed().toLower());
    for (qint32 i = 1; i <= cEdited.Count(); ++i) {
        const auto item = cEdited.Item(i);
        const QString name = item->Name().trimmed().toLower();
        // A row naming a column twice writes it once, as its first mention says.
        if (taken.contains(name))
            continue;
        // Marked before the compare, so a first mention that changes nothing still shuts out a
        // later one.
        taken.insert(name);
        const QString readValue = cRead.GetItemValueByName(name);
        if (same(name, item->Value(), readValue))
            continue;
        const QString storedValue = cStored.GetItemValueByName(name);
        if (!same(name, storedValue, readValue) && !same(name, storedValue, item->Value())) {
            cChanged.Reset();
            return false;
        }
        cChanged.Add(item->Name(), item->Value());
    }
    return true;
}

bool Run(IPdaeDataAccess &cEngine, const QString &sEditedXml, const QString &sReadXml, const QStringList &cSkip,
         const ReadStored &fnStored, const Build &fnBuild, const QString &sCallID, const QString &sChangedText,
         const SameValue &fnSame, const std::function<void()> &fnRefused, QString *sResultXml, bool bStoreUnchanged)
{
    PcuGeneralItems edited;
    parseRow(sEditedXml, edited);
    constexpr int kAttempts = 4;
    bool refused = false;
    qint32 refusedVersion = 0;
    // The loop has no condition of its own: a pass returns, throws, or goes round again after a
    // RowChanged refusal.
    for (int attempt = 1;; ++attempt) {
        qint32 version = 0;
        const QString storedXml = fnStored(version);
        // Refused at version 7 and still 7 now: no other save came between, so another try would
        // fail alike. At 8 the compare runs again.
        if (refused && version == refusedVersion) {
            if (fnRefused)
                fnRefused();
            throw pelk::Error(-1, sChangedText);
        }
        PcuGeneralItems stored;
        parseRow(storedXml, stored);
        PcuGeneralItems read;
        // Without a read text the stored record stands in for it on each pass, so a retry can find
        // nothing left to change.
        parseRow(sReadXml.trimmed().isEmpty() ? storedXml : sReadXml, read);
        PcuGeneralItems changed;
        if (!Collect(edited, read, stored, cSkip, changed, fnSame))
            throw pelk::Error(-1, sChangedText);
        if (changed.Count() == 0 && !bStoreUnchanged)
            return false;
        // Built anew on each pass, so no call of a refused attempt, bound to the old version, is
        // sent again.
        PdaeTransactionBuilder trans;
        fnBuild(trans, changed, version);
        QString resultXml;
        if (trans.TryRun(cEngine, resultXml)) {
            if (sResultXml)
                *sResultXml = resultXml;
            return true;
        }
        PdaeFunctionResult result;
        result.Parse(resultXml);
        // Only RowChanged under sCallID is worth a retry; another failure ends the save with the
        // engine's text.
        if (result.GetResultErrorNumber(sCallID) != pelk::ErrorNumber::RowChanged)
            throw pelk::Error(pelk::ErrorNumber::Internal, cEngine.GetLastError());
        if (attempt >= kAttempts)
            throw pelk::Error(-1, sChangedText);
        refused = true;
        refusedVersion = version;
    }
}

} // namespace PdaeVersionedSave
