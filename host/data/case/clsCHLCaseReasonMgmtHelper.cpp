// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLCaseReasonMgmtHelper.h"

#include "HostErrors.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PelkConvert.h"
#include "PelkGuard.h"

// Serves read-only lists and one membership test from named database functions. The list methods
// share prvGetList, which builds the parameters and asks the engine; IsReasonInCat asks on its
// own, because it needs a single row and a three-way answer. SetHostObj has to come before the
// reads, since it supplies the engine. Errors are thrown inside pelk::guard, which turns them into
// the failure value of the method.
clsCHLCaseReasonMgmtHelper::clsCHLCaseReasonMgmtHelper()
    : clsCHLDataHelper(QStringLiteral("clsCHLCaseReasonMgmtHelper"))
{
}

clsCHLCaseReasonMgmtHelper::~clsCHLCaseReasonMgmtHelper() = default;

void clsCHLCaseReasonMgmtHelper::ShowError() const
{
    m_err.ShowError();
}

void clsCHLCaseReasonMgmtHelper::SetHostObj(IPelkHost *cIHostObj)
{
    TakeHostEngine(cIHostObj, false);
    // Without a host there is no listener to ask for; a listener kept from an earlier call stays
    // as it is.
    if (!cIHostObj)
        return;
    // qobject_cast gives null for an object of another type. The QPointer turns null by itself
    // when the listener is destroyed, so the listener is not owned here.
    m_listener = qobject_cast<DataChangeListener *>(cIHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTCASEREASON));
}

void clsCHLCaseReasonMgmtHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

bool clsCHLCaseReasonMgmtHelper::GetReasonCatList(QString &sListXml)
{
    return prvGetList(QStringLiteral("reasoncat.getitems"), {}, false, sListXml);
}

bool clsCHLCaseReasonMgmtHelper::GetReasonList(const QString &sCatGUID, QString &sListXml)
{
    return prvGetList(QStringLiteral("reason.getitemsbycat"), sCatGUID, true, sListXml);
}

bool clsCHLCaseReasonMgmtHelper::GetBizTypeList_FS(QString &sListXml)
{
    return prvGetList(QStringLiteral("biztypefs.getitems"), {}, false, sListXml);
}

bool clsCHLCaseReasonMgmtHelper::GetBizTypeList_ZC(QString &sListXml)
{
    return prvGetList(QStringLiteral("biztypezc.getitems"), {}, false, sListXml);
}

bool clsCHLCaseReasonMgmtHelper::prvGetList(const QString &sFuncName, const QString &sCatGUID, bool bWithCat,
                                            QString &sListXml)
{
    sListXml.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &data = Engine();
        PcuGeneralItems params;
        // For the functions without a category the parameter is left out altogether, not sent
        // empty.
        if (bWithCat)
            params.Add(QStringLiteral("catguid"), sCatGUID);
        if (!data.SimpleGetDataItem(sFuncName, &params, sListXml)) {
            // The engine writes straight into the caller's string, so it is emptied again in case
            // the call failed part way.
            sListXml.clear();
            throw phost::internalError(data.GetLastError());
        }
        return true;
    });
}

qint32 clsCHLCaseReasonMgmtHelper::IsReasonInCat(const QString &sReasonGUID, const QString &sCatGUID)
{
    // The failure value is -1 because 0 already means "not in the category".
    return pelk::guard(m_err, qint32(-1), [&] {
        IPdaeDataAccess &data = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sReasonGUID);
        params.Add(QStringLiteral("cat_guid"), sCatGUID);
        QString rowXml;
        if (!data.SimpleGetDataItem(QStringLiteral("reason.isincat"), &params, rowXml, true))
            throw phost::internalError(data.GetLastError());
        PcuGeneralItems row;
        QString parseError;
        // An empty answer is no row and is not parsed: in_flag then has no value and the default 0
        // is returned. Only text that is present but does not parse is an error.
        if (!rowXml.isEmpty() && !row.Parse(rowXml, false, QStringLiteral("col"), &parseError))
            throw phost::internalError(parseError);
        return pelk::conv::strToLong(row.GetItemValueByName(QStringLiteral("in_flag")), 0);
    });
}
