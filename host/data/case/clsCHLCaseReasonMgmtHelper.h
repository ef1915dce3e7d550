// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class DataChangeListener;
class IPelkHost;

// The data of the case-reason window: the reason categories, the case reasons of a category and the
// two lists of business types, each read by one named database function. It changes nothing: the
// master-data commands write these lists. A list operation answers the function's data XML (empty for
// no row) and true, or false with the engine's error recorded and an empty list.
class clsCHLCaseReasonMgmtHelper : public clsCHLDataHelper
{
public:
    clsCHLCaseReasonMgmtHelper();
    ~clsCHLCaseReasonMgmtHelper();
    clsCHLCaseReasonMgmtHelper(const clsCHLCaseReasonMgmtHelper &) = delete;
    clsCHLCaseReasonMgmtHelper &operator=(const clsCHLCaseReasonMgmtHelper &) = delete;

    // The recorded error in the error box; nothing when none is recorded.
    void ShowError() const;

    // Keeps the host object (owned by the host); takes from it the data access engine and the
    // listener of id 6006. A none host keeps nothing else.
    void SetHostObj(IPelkHost *cIHostObj);
    // The listener kept from now on, in place of the host's.
    void SetDataChangeListener(DataChangeListener *cDCListener);
    // The listener kept for notices; none until one is given.
    DataChangeListener *GetDataChangeListener() const { return m_listener.data(); }

    // Every category ("reasoncat.getitems"), parents before their children.
    bool GetReasonCatList(QString &sListXml);
    // The case reasons of the category ("reason.getitemsbycat"); every case reason for an empty GUID.
    bool GetReasonList(const QString &sCatGUID, QString &sListXml);
    // The non-litigation and the arbitration business types.
    bool GetBizTypeList_FS(QString &sListXml);
    bool GetBizTypeList_ZC(QString &sListXml);
    // 1 when the case reason is filed under the category, 0 when not (or no row), -1 on failure.
    qint32 IsReasonInCat(const QString &sReasonGUID, const QString &sCatGUID);

private:
    bool prvGetList(const QString &sFuncName, const QString &sCatGUID, bool bWithCat, QString &sListXml);

    QPointer<DataChangeListener> m_listener;
};
