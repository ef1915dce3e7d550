// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMSmsWindows.h"
#include "clsPMDataHelper.h"

#include <QtCore/QString>

class QVariant;

// The data class of the SMS outbox: opens the send dialog (from PMSmsWindowFactory) to queue, change
// or look at a message, stores what the dialog hands over, deletes messages, and announces every
// change (id 5005) through the listener it is given. The program only queues: a sender the firm runs
// outside it marks the rows sent or failed, and locks a row while it sends it.
//
// Queuing needs the firm's setting "sms_capacity" of "@database" (the system configuration) to be
// exactly "1". A message is changed only by its sender while it waits unlocked, asked when the dialog
// opens and again at every save; it is read and deleted only by its sender, deleted only unlocked.
//
// Operations answer false with the error kept for GetLastError and RaiseLastError; a confirmed
// dialog leaves its row in sResultXml, a cancelled one leaves it empty.
class clsSmsHelper : public clsPMDataHelper, public IPMSmsEvents
{
public:
    clsSmsHelper();
    ~clsSmsHelper() override;

    // sOptionXml is not used; sInitDataXml presets the dialog ("recipient", "mobileno", "content",
    // "plansendtime", "_guid_").
    bool AddItem(const QString &sOptionXml, const QVariant &sInitDataXml, QString &sResultXml,
                 QWidget *ParentForm = nullptr);
    bool EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml, QWidget *ParentForm = nullptr);
    // sResultXml stays empty.
    bool ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm = nullptr);
    // sResultXml (when given): the deleted GUID as "<data><row><col name='guid' value='...'/></row></data>".
    bool DeleteItem(const QString &sGUID, QString *sResultXml = nullptr);

    // IPMSmsEvents
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;

private:
    // The dialog in a mode (0 new, 1 edit, 2 view): made, given host, mode and data, shown modally,
    // read back when confirmed, unloaded.
    bool prvShowItem(qint32 nMode, const QString &sDataXml, QString &sResultXml, QWidget *ParentForm);
    // Throws the refusal's reason unless the employee may change the message now.
    void prvRequireEditRight(const QString &sGUID);
    bool GetSmsEditAccessRight(const QString &sGUID, QString &sReason);
    bool AddSmsItem(const QString &sDataXml);
    bool UpdateSmsItem(const QString &sGUID, const QString &sDataXml);
    bool GetSmsItem(const QString &sGUID, QString &sDataXml);
    bool DeleteSmsItem(const QString &sGUID);

    // The dialog shown by the running operation; none between operations.
    IPMSmsWindow *wndDataItem = nullptr;
};
