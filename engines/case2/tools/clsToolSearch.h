// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ToolsLibEnums.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class IPelkHost;
class QObject;

// The global search without widgets: runs the function of a kind with the parameters its own finder
// builds (the user's rights applied by the function) and writes the rows into the kind's result
// file in the temp folder, registered with the host and written again by every later search of that
// kind. The search and the name search of the tool bar share it; the dialog adds the controls.
class clsToolSearch
{
public:
    clsToolSearch();
    ~clsToolSearch();

    // Keeps the host and asks it for the data access engine and the lookup-data manager.
    void SetHostObj(IPelkHost *cIHostObj);
    IPelkHost *HostObject() const { return m_host; }
    QObject *LookupDataMgr() const { return m_lookupDataMgr.data(); }

    // Runs the search and writes the result file. True when the search ran: sSearchResultFile is then
    // the written file, or empty when nothing was found (told in an information box). False after an
    // error box; sSearchResultFile is then empty, whatever file the kind holds from before.
    bool RunSearch(TL_SEARCH_TYPE_ENUM eSearchType, const QString &sCondition, QString &sSearchResultFile);

private:
    // The kind's registered result file, or a new "{GUID}.tmp" in the temp folder registered for it.
    QString prvResultFile(TL_SEARCH_TYPE_ENUM eSearchType);

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_dataAccess;
    QPointer<QObject> m_lookupDataMgr;
};
