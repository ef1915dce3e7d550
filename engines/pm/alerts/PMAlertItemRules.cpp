// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMAlertItemRules.h"

#include "clsPMAlertHelper.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItems.h"

#include "PelkConvert.h"
#include "PelkShownForm.h"

namespace PMAlertItemRules {

namespace {

// Turns an alert row into what the alert window displays and sends, without touching a widget.
// Load parses the row, then reads the alert's extra data, the employee's right to the case, the
// case and the contact, in that order, because the later reads use GUIDs that earlier steps may
// have replaced or cleared. Show and ItemCommand work from the filled PMAlertItemData and their
// other arguments, while AlertBase and AlertTimeLabel serve the re-alert time. Nothing is kept
// between calls.
QString value(const PcuGeneralItems &cItems, const char *sName)
{
    return cItems.GetItemValueByName(QLatin1String(sName));
}

// The first row of a single-parameter read; an empty GUID reads nothing and succeeds.
bool readRow(IPdaeDataAccess *cEngine, const char *sFunc, const char *sParam, const QString &sGuid,
             const QString &sEmpGuid, bool bWithEmp, QString &sRow, QString &sErr)
{
    // Cleared before any return, so a skipped read leaves an empty row and not the text of an
    // earlier one.
    sRow.clear();
    if (sGuid.isEmpty())
        return true;
    // Tested after the empty GUID, so a row that names no alert, case or contact loads even
    // without an engine.
    if (!cEngine) {
        sErr = QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)");
        return false;
    }
    PcuGeneralItems params;
    params.Add(QLatin1String(sParam), sGuid);
    if (bWithEmp)
        params.Add(QStringLiteral("empguid"), sEmpGuid);
    if (!cEngine->SimpleGetDataItem(QLatin1String(sFunc), &params, sRow, true)) {
        sErr = cEngine->GetLastError();
        sRow.clear();
        return false;
    }
    return true;
}

} // namespace

bool Load(IPdaeDataAccess *cEngine, const QString &sEmpGuid, const QString &sDataXml, PMAlertItemData &cData,
          QString &sErr)
{
    cData = PMAlertItemData{};
    sErr.clear();
    PcuGeneralItems row;
    QString why;
    // A row that does not parse leaves cData blank with alertType -1, not the alert loaded before.
    if (!row.Parse(sDataXml, false, {}, &why)) {
        sErr = why;
        return false;
    }
    cData.dataXml = sDataXml;
    cData.alertGuid = value(row, "_guid_");
    cData.alertType = pelk::conv::strToLong(value(row, "alert_type"), 0);
    cData.eventDesc = value(row, "event_desc");
    cData.refGuid = value(row, "ref_guid");
    cData.caseGuid = value(row, "case_guid");
    cData.contactGuid = value(row, "contact_guid");

    // Without "_guid_" the row's own case_guid and contact_guid stay in use for the reads below.
    if (!cData.alertGuid.isEmpty()) {
        // Only the employee's own alert answers a row: another's reads as a removed one.
        if (!readRow(cEngine, "pm.getpmdata_alertitemextra", "alertguid", cData.alertGuid, sEmpGuid, true,
                     cData.extraData, sErr))
            return false;
        PcuGeneralItems extra;
        extra.Parse(cData.extraData);
        cData.alertDesc = value(extra, "alert_desc");
        cData.caseGuid = value(extra, "case_guid");
        cData.contactGuid = value(extra, "contact_guid");
    }
    // The case named by the alert (or by the command's options) shows only to an employee who may view
    // it: another case reads as none.
    QString access;
    if (!readRow(cEngine, "case.getempcaseaccessright", "caseguid", cData.caseGuid, sEmpGuid, true, access, sErr))
        return false;
    if (!cData.caseGuid.isEmpty()) {
        PcuGeneralItems right;
        right.Parse(access);
        // A right below 1 clears the GUID, and text that is no number counts as 0. This has to
        // come before the case is read: with an empty GUID readRow skips that read, and the case
        // id and name stay blank.
        if (pelk::conv::strToLong(value(right, "access_right"), 0) < 1)
            cData.caseGuid.clear();
    }
    // Sends no empguid, so the check above is what keeps a case the employee may not view out of
    // cData.
    if (!readRow(cEngine, "case.getcaseitem", "guid", cData.caseGuid, sEmpGuid, false, cData.caseData, sErr))
        return false;
    PcuGeneralItems caseItems;
    caseItems.Parse(cData.caseData);
    cData.caseId = value(caseItems, "case_id");
    cData.caseName = value(caseItems, "case_name");
    if (!readRow(cEngine, "con.getcontactitem", "guid", cData.contactGuid, sEmpGuid, true, cData.contactData, sErr))
        return false;
    PcuGeneralItems contact;
    contact.Parse(cData.contactData);
    cData.email = value(contact, "email");
    cData.mobile = value(contact, "tel_m");
    cData.displayName = value(contact, "display_name");
    return true;
}

// Has entries for the title, description, action and "more" ids. The offset and button rows are
// absent, so the form leaves them as they were built.
View Show(const PMAlertItemData &cData, const QString &sAction)
{
    View view;
    const bool hasCase = !cData.caseGuid.isEmpty();
    const bool hasContact = !cData.contactGuid.isEmpty();
    view.items[kItemTitle] = {true, cData.eventDesc, {}};
    view.items[kItemDesc] = {true, cData.alertDesc, {}};
    view.actionsVisible = !sAction.isEmpty() || hasCase || hasContact;
    view.items[kItemDetails] = {!sAction.isEmpty(), sAction, {}};
    // A caseId of "A12" gives "打开相关卷宗 - A12"; without an id trimmed() takes off the trailing blank
    // and leaves "打开相关卷宗 -".
    view.items[kItemCase] = {hasCase, QStringLiteral("打开相关卷宗 - %1").arg(cData.caseId).trimmed(), cData.caseName};
    view.items[kItemContact] = {hasContact, QStringLiteral("查看客户信息 - %1").arg(cData.displayName), cData.displayName};
    // A number and an address made only of blanks count as none, and a contact is needed as well.
    view.moreVisible = hasContact && !QString(cData.mobile + cData.email).trimmed().isEmpty();
    view.items[kItemMore] = {view.moreVisible, QStringLiteral("更多操作..."), {}};
    view.items[kItemEmail] = {!cData.email.isEmpty(), QStringLiteral("发送电子邮件"), cData.email};
    view.items[kItemSms] = {!cData.mobile.isEmpty(), QStringLiteral("发送短信"), cData.mobile};
    view.items[kItemLetter] = {hasContact, QStringLiteral("启动书信撰写器"), {}};
    return view;
}

QString DetailsCommand(qint32 nAlertType)
{
    switch (nAlertType) {
    case PPAT_ALERT_TYPE_TASK:
        return QStringLiteral("pm.edittask");
    case PPAT_ALERT_TYPE_APP:
        return QStringLiteral("pm.editapp");
    case PPAT_ALERT_TYPE_INFO:
        return QStringLiteral("pm.viewinfo");
    // PPAT_ALERT_TYPE_GENERAL (1) ends here, for example: ItemCommand then adds no option and the
    // click sends nothing.
    default:
        return {};
    }
}

QString ItemCommand(qint32 nItemId, const PMAlertItemData &cData, PcuGeneralItems &cOptions)
{
    switch (nItemId) {
    case kItemDetails: {
        const QString cmd = DetailsCommand(cData.alertType);
        // The details command opens the item the alert belongs to, so it gets refGuid and not
        // alertGuid.
        if (!cmd.isEmpty())
            cOptions.Add(QStringLiteral("guid"), cData.refGuid);
        return cmd;
    }
    case kItemCase:
        cOptions.Add(QStringLiteral("guid"), cData.caseGuid);
        return QStringLiteral("case.openbyguid");
    case kItemContact:
        cOptions.Add(QStringLiteral("guid"), cData.contactGuid);
        return QStringLiteral("con.view");
    case kItemEmail:
        // The mail handler addresses the message from "email"; the GUID alone opens it without one.
        cOptions.Add(QStringLiteral("contact_guid"), cData.contactGuid);
        cOptions.Add(QStringLiteral("email"), cData.email);
        return QStringLiteral("email.compose");
    case kItemSms:
        cOptions.Add(QStringLiteral("recipient"), cData.displayName);
        cOptions.Add(QStringLiteral("mobileno"), cData.mobile);
        return QStringLiteral("pm.sendsms");
    case kItemLetter:
        cOptions.Add(QStringLiteral("contact_guid"), cData.contactGuid);
        return QStringLiteral("doc.newletter");
    default:
        return {};
    }
}

QDateTime AlertBase(const QDateTime &dtServer, const QDateTime &dtWorkstation)
{
    // An invalid time or one dated zeroDate() gives way to the workstation's; any other server
    // time wins, however far the two clocks differ.
    if (!dtServer.isValid() || dtServer.date() == pelk::conv::zeroDate())
        return dtWorkstation;
    return dtServer;
}

QString AlertTimeLabel(const QDateTime &dtTime)
{
    return pelk::shown::dateTime(dtTime);
}

} // namespace PMAlertItemRules
