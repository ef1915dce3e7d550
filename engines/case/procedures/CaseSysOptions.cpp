// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseSysOptions.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsRightAnswer.h"

#include "PelkError.h"
#include "PelkGuard.h"

namespace {

// Reads the firm's options and one user right through the data engine, and reports failures in the
// caller's error object. GetSysOptions loads the rows into a dataset and rewrites them as grouped
// option XML. CheckUnforcedAppToEnd asks a rights function and reduces the answer to a code and a
// text. engineOf throws on a null engine, so both call it inside their error handling.
IPdaeDataAccess &engineOf(IPdaeDataAccess *cData)
{
    if (!cData)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *cData;
}

} // namespace

namespace CaseSysOptions {

bool GetSysOptions(IPdaeDataAccess *cData, PcuErrObject &cErr, QString &sOptionListXml)
{
    return pelk::guard(cErr, false, [&] {
        IPdaeDataAccess &engine = engineOf(cData);
        if (!engine.SimpleGetDataItem(QStringLiteral("sysoption.getitems"), nullptr, sOptionListXml))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        PcuDataset dataset;
        if (!dataset.AddData(QStringLiteral("D"), sOptionListXml))
            dataset.RaiseLastError();
        // A negative count is the error signal. Zero is a valid answer: the loop is skipped and an
        // option list without entries is saved.
        const qint32 count = dataset.GetDataRowCount(QStringLiteral("D"));
        if (count < 0)
            dataset.RaiseLastError();
        PcuGeneralItems options;
        // Dataset rows are numbered from 1, so the last one is count itself.
        for (qint32 i = 1; i <= count; ++i) {
            PcuGeneralItemsPtr row = dataset.GetDataRowColItems(QStringLiteral("D"), i);
            if (!row)
                dataset.RaiseLastError();
            options.Add(row->GetItemValueByName(QStringLiteral("option_name")),
                        row->GetItemValueByName(QStringLiteral("option_value")),
                        row->GetItemValueByName(QStringLiteral("group_name")));
        }
        QString optionsXml;
        QString reason;
        // Save gives its failure text through reason, not through the dataset, so the error is
        // thrown here by hand.
        if (!options.Save(optionsXml, QStringLiteral("group"), QStringLiteral("option"), &reason))
            throw pelk::Error(pelk::ErrorNumber::Internal, reason);
        sOptionListXml = optionsXml;
        return true;
    });
}

void CheckUnforcedAppToEnd(IPelkHost *cHostObj, IPdaeDataAccess *cData, PcuErrObject &cErr, qint32 &nResultCode,
                           QString &sResultStr)
{
    // Handled by its own try because a failure must also fill nResultCode and sResultStr, not just
    // cErr.
    try {
        if (!cHostObj)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        IPdaeDataAccess &engine = engineOf(cData);
        QString userGUID;
        cHostObj->QueryData(QStringLiteral("@userguid"), userGUID);
        PcuGeneralItems params;
        params.Add(QStringLiteral("UserGUID"), userGUID);
        params.Add(QStringLiteral("uid"), QStringLiteral("sys.unforcedapptoend"));
        QString rowXml;
        if (!engine.SimpleExecuteSQL(QStringLiteral("pco.AccValidateFun"), &params, &rowXml, true))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        // Rights fail closed: an answer that grants nothing readable means the close needs approval.
        const PdsRightAnswer answer = PdsRightAnswer::Read(rowXml);
        // A readable code 3 stays 3, and 0 means the right is held. Without a readable code the
        // result is 1, so a damaged answer cannot pass as permission.
        nResultCode = answer.HasCode() ? answer.Code() : 1;
        sResultStr = answer.Reason();
    } catch (...) {
        // The return below matters: -1 is not 0, so going on would record this failure a second
        // time as a refusal.
        cErr.SetError();
        nResultCode = -1;
        sResultStr = pelk::Error::current().description();
        return;
    }
    // A refusal is a normal answer and throws nothing, so it has to be recorded separately here.
    if (nResultCode != 0)
        cErr.SetError2(pelk::ErrorNumber::Internal, sResultStr);
}

} // namespace CaseSysOptions
