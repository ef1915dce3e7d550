// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <utility>
#include <vector>

// Who wrote a pop-up request ("type"), and so which pane a click on "%BACK%" goes back to.
enum PPM_POPUP_TYPE_ENUM : qint32 {
    PPPT_POPUP_TYPE_UNKNOWN = -1,
    PPPT_POPUP_FROM_GENERAL = 1,
    PPPT_POPUP_FROM_TASK = 2,
    PPPT_POPUP_FROM_APP = 3,
    PPPT_POPUP_FROM_INFO = 4,
    PPPT_POPUP_FROM_MSGR = 5,
    PPPT_POPUP_FROM_ALERT = 6,
};

// The pop-up requests waiting for a free slot of the monitor, oldest first, keyed by their "guid"
// (without regard to case): a newer request for the same record replaces the waiting one in its
// place, so one record never waits twice. Reports no errors: a request without a "guid", or XML that
// cannot be read, is not taken.
class clsPMPopupRequestMgr
{
public:
    qint32 RequestCount() const;
    // Adds or replaces the request; its id, or an empty text when it was not taken.
    QString AddRequest(const QString &sPopupDefXml);
    // The oldest entry, which stays queued; false with both texts empty when there is none.
    bool GetNextRequest(QString &sID, QString &sRequestXml) const;
    // Removes every entry with the id; true when one was removed.
    bool DeleteRequest(const QString &sID);
    void ClearRequest();

private:
    std::vector<std::pair<QString, QString>> m_entries;
};
