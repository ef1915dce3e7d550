// SPDX-License-Identifier: GPL-3.0-or-later
#include "Case2RowWrite.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"

#include "PelkError.h"

namespace pce5 {

// Builds a transaction with the single step "step", adds the parameters in their order and runs
// it. Only after a failure is the result parsed, to tell a changed row from other errors.
bool RunExpectingRow(IPdaeDataAccess &engine, const QString &sFunction, const PcuGeneralItems &cParams,
                     const QString &sRowXml)
{
    PdaeTransactionBuilder trans;
    trans.Begin(QStringLiteral("step"), sFunction);
    for (const auto &item : cParams)
        trans.AddParam(item->Name(), item->Value());
    if (!sRowXml.isEmpty())
        trans.AddRow(sRowXml);
    trans.End();
    QString resultXml;
    if (trans.TryRun(engine, resultXml))
        return true;
    PdaeFunctionResult result;
    result.Parse(resultXml);
    // Must be the name given to Begin, as the error is looked up by step.
    if (result.GetResultErrorNumber(QStringLiteral("step")) == pelk::ErrorNumber::RowChanged)
        return false;
    throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
}

} // namespace pce5
