// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <map>

class IPdaeDataAccess;
class PcuGeneralItems;

// What the alert item window knows of the alert on display: the row it was given and what the three
// single-row reads added. An alert without "alert_type" keeps type 0; a reset one has -1.
struct PMAlertItemData {
    QString dataXml;
    QString extraData;
    QString caseData;
    QString contactData;
    QString alertGuid;
    qint32 alertType = -1;
    QString eventDesc;
    QString alertDesc;
    QString refGuid;
    QString caseGuid;
    QString contactGuid;
    QString caseId;
    QString caseName;
    QString email;
    QString mobile;
    QString displayName;
};

// The alert item window's rules without widgets: the load of an alert row with its extra data, case
// and contact, the panel's entries per alert, the commands of the entries and the re-alert time.
namespace PMAlertItemRules {

// Ids of the panel's groups and entries.
enum : qint32 {
    kGroupText = 1, kGroupActions = 2, kGroupMore = 3, kGroupAlertAgain = 4,
    kItemTitle = 101, kItemDesc = 102,
    kItemDetails = 201, kItemCase = 202, kItemContact = 203, kItemMore = 204,
    kItemEmail = 301, kItemSms = 302, kItemLetter = 304,
    kItemOffset = 903, kItemButtons = 904,
};

// Loads the row (any general-items form) into cData and reads what the row names: the extra data of
// the employee's own alert (whose case and contact replace the row's, also when there is none), the
// case and the contact as the employee may see it. False with sErr at the first step that fails;
// what was read before stays in cData.
bool Load(IPdaeDataAccess *cEngine, const QString &sEmpGuid, const QString &sDataXml, PMAlertItemData &cData,
          QString &sErr);

struct Entry {
    bool visible = false;
    QString caption;
    QString toolTip;
};
struct View {
    bool actionsVisible = false;
    bool moreVisible = false;
    std::map<qint32, Entry> items;
};
// The entries for an alert whose type has the details action text sAction.
View Show(const PMAlertItemData &cData, const QString &sAction);

// The command of the details entry by alert type; empty for the types without one.
QString DetailsCommand(qint32 nAlertType);
// The command an entry sends, with its options added to cOptions in order; empty for entries that
// send none (texts, "更多操作...", the details of a type without command).
QString ItemCommand(qint32 nItemId, const PMAlertItemData &cData, PcuGeneralItems &cOptions);

// The one base of the re-alert label and the stored time: the server's time, the workstation's when
// the server's is the zero date or unknown.
QDateTime AlertBase(const QDateTime &dtServer, const QDateTime &dtWorkstation);
// The label's text: "yyyy/MM/dd HH:mm".
QString AlertTimeLabel(const QDateTime &dtTime);

} // namespace PMAlertItemRules
