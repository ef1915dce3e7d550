// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMAppointmentWindows.h"
#include "clsPMEntryHelper.h"

#include <QtCore/QString>

// The data class of appointments: finds an appointment's kind and shows the kind's entry dialog
// (from PMAppointmentWindowFactory), answers the dialog's saves and case look-up, deletes
// appointments and writes fields of one without a dialog. Every write of an appointment rewrites its
// alert in the same transaction, and is announced (id 5003) only once it is committed. The current
// employee changes and deletes only the appointments he owns or created; another's, and another's
// private one for reading, are "指定的预约项目没有找到。".
//
// Operations answer false with the error kept for GetLastError and RaiseLastError; a confirmed
// dialog leaves its row in sResultXml, a cancelled one leaves it empty.
class clsPMAppointmentHelper : public clsPMEntryHelper, public IPMAppointmentEvents
{
public:
    clsPMAppointmentHelper();
    ~clsPMAppointmentHelper() override;
    // The command being served, named by the failure of a kind that has no dialog yet.
    void SetCommandXml(const QString &sCmdXml) { m_cmdXml = sCmdXml; }

    // The kind comes from the options' "app_type" (general without one).
    bool AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                 QWidget *ParentForm = nullptr);
    // The kind is the stored appointment's, whatever the options say.
    bool EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml, QWidget *ParentForm = nullptr);
    bool ViewItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml, QWidget *ParentForm = nullptr);
    // sResultXml (when given): the deleted GUID as "<data><row><col name='guid' value='...'/></row></data>".
    bool DeleteItem(const QString &sGUID, QString *sResultXml = nullptr);
    // Writes the fields the row carries; sDataItemXml becomes the stored row read back (the caller's
    // row when that read fails).
    bool UpdateItemData(const QString &sGUID, QString &sDataItemXml);

    // IPMAppointmentEvents
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml, QString &sErrMsg) override
    {
        RetrieveCase(sCaseGUID, sCaseID, sDataXml, sErrMsg);
    }

protected:
    // The record's fields, and of a change not its key, kind or creator, which stay as created.
    QString WrittenFields(const QString &sDataXml, bool bUpdate, const QString &sKey,
                          const QString &sCreator) const override;

private:
    // The kind's dialog in a mode (0 new, 1 edit, 2 view): made, given host, options (general) or case
    // (deadline kinds), mode and data, shown modally, read back when confirmed, unloaded.
    bool prvShowItem(qint32 nAppType, qint32 nMode, const QString &sOptionXml, const QString &sDataXml,
                     QString &sResultXml, QWidget *ParentForm);
    // The kind of a row's "app_type" (sDefault when it has none); refuses one that is no kind.
    qint32 prvKindOf(const QString &sRowXml, const QString &sDefault);

    bool AddAppointmentItem(const QString &sGUID, const QString &sDataXml);
    bool UpdateAppointmentItem(const QString &sGUID, const QString &sDataXml);
    // Writes the fields of the row that differ from the row read (see the .cpp); throws on failure.
    void prvUpdateChanged(const QString &sGUID, const QString &sDataXml);
    void prvNotifyStored(qint32 eType, const QString &sGUID, const QString &sDataXml);

    QString m_cmdXml;
    // The row a change compares with, read when the dialog opened or just before a write.
    QString m_readGUID;
    QString m_readRow;
    // The dialog shown by the running operation; none between operations.
    IPMAppointmentWindow *m_window = nullptr;
};
