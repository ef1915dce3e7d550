// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsPMDataHelper.h"

#include <QtCore/QString>

class PdaeTransactionBuilder;

// The kinds of alert item (alert_type); this engine writes the first four.
enum PPM_ALERT_TYPE_ENUM : qint32 {
    PPAT_ALERT_TYPE_UNKNOWN = -1,
    PPAT_ALERT_TYPE_GENERAL = 1,
    PPAT_ALERT_TYPE_TASK = 2,
    PPAT_ALERT_TYPE_APP = 3,
    PPAT_ALERT_TYPE_INFO = 4,
    PPAT_ALERT_TYPE_KEYTIME = 5,
    PPAT_ALERT_TYPE_BIRTHDAY = 6,
    PPAT_ALERT_TYPE_NOCONTACT = 7,
    PPAT_ALERT_TYPE_HOLIDAY = 8,
    PPAT_ALERT_TYPE_RESULTINFO = 9,
};

// The data class of alert items. The alert of a task or an appointment is worked out by the database
// from the item as stored ("pm.updaterelatedalertitem": the item, its kind and the current
// employee), so the item's data class writes it in the same transaction as the item; the alert
// commands write an alert's state and time ("pm.updatealertitem"), only the current employee's.
// Operations answer false with the error kept for GetLastError and RaiseLastError. The listener is
// held only: alert changes reach the panes through the monitor's polling.
class clsPMAlertHelper : public clsPMDataHelper
{
public:
    clsPMAlertHelper();
    ~clsPMAlertHelper() override;

    // Rewrites the alert of the item sRefGUID of the type (a type of 0 or less, and an empty GUID,
    // take the row's "alert_type" and "ref_guid" instead).
    bool UpdateAlertItem(const QString &sDataXml, const QString &sRefGUID, PPM_ALERT_TYPE_ENUM eAlertType);
    bool UpdateAlertItemForTask(const QString &sDataXml, const QString &sRefGUID);
    bool UpdateAlertItemForAppointment(const QString &sDataXml, const QString &sRefGUID);
    bool UpdateAlertItemForInfo(const QString &sDataXml, const QString &sRefGUID);
    bool UpdateAlertItemForStandalone(const QString &sDataXml, const QString &sRefGUID);
    // Writes the row's columns (alert_status and alert_time only) to the current employee's alert
    // sGUID; any other column, or another's or an unknown alert, is refused and nothing is written.
    bool UpdateItem(const QString &sGUID, const QString &sDataXml);

    // Adds the call that rewrites the item's alert to a transaction of the item's own write; throws
    // (pelk::Error) when the row names no item or kind.
    static void AppendRelatedAlert(PdaeTransactionBuilder &cTrans, const QString &sDataXml, const QString &sRefGUID,
                                   PPM_ALERT_TYPE_ENUM eAlertType, const QString &sEmpGUID);

private:
    bool prvUpdateAlertItem(const QString &sGUID, const QString &sDataXml);
};
