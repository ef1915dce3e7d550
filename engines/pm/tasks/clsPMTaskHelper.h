// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMTaskWindows.h"
#include "clsPMEntryHelper.h"

#include <QtCore/QString>

// The data class of tasks: shows the task entry dialog (from PMTaskWindowFactory) to add, edit or
// look at one task, answers the dialog's saves and case look-up, deletes tasks and writes fields of
// one without a dialog. Every write of a task rewrites its alert (type 2) in the same transaction,
// and a delete takes the task's alerts with it; a change is announced (id 5002) only once it is
// committed. The current employee changes and deletes only the tasks he owns or created; another's
// reads as "指定的任务项目没有找到。". A change names the row version of the task as it was read (the
// edit dialog's when it opened): a task changed meanwhile by another user is not overwritten.
//
// Operations answer false with the error kept for GetLastError and RaiseLastError; a confirmed
// dialog leaves its row in sResultXml, a cancelled one leaves it empty.
class clsPMTaskHelper : public clsPMEntryHelper, public IPMTaskEvents
{
public:
    clsPMTaskHelper();
    ~clsPMTaskHelper() override;

    bool AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                 QWidget *ParentForm = nullptr);
    bool EditItem(const QString &sGUID, const QString &sOptionXml, QString &sResultXml, QWidget *ParentForm = nullptr);
    // sResultXml is always left empty.
    bool ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm = nullptr);
    // sResultXml (when given): the deleted GUID as "<data><row><col name='guid' value='...'/></row></data>".
    bool DeleteItem(const QString &sGUID, QString *sResultXml = nullptr);
    // Writes the fields the row carries; sDataItemXml becomes the stored row read back (the caller's
    // row when that read fails).
    bool UpdateItemData(const QString &sGUID, QString &sDataItemXml);

    // IPMTaskEvents
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml, QString &sErrMsg) override
    {
        RetrieveCase(sCaseGUID, sCaseID, sDataXml, sErrMsg);
    }

protected:
    // A new task is keyed by sKey and created by sCreator whatever the row says; a change never
    // touches the key, kind or creator.
    QString WrittenFields(const QString &sDataXml, bool bUpdate, const QString &sKey,
                          const QString &sCreator) const override;

private:
    // The dialog in a mode (0 new, 1 edit, 2 view): made, given host, options, mode and data, shown
    // modally, read back when confirmed, unloaded also after an error.
    bool prvShowItem(qint32 nMode, const QString &sOptionXml, const QString &sDataXml, QString &sResultXml,
                     QWidget *ParentForm);

    bool prvAddTaskItem(const QString &sGUID, const QString &sDataXml);
    // The version compared is the one read for the GUID, or, for a GUID not read, the stored one.
    bool prvUpdateTaskItem(const QString &sGUID, const QString &sDataXml);
    // The task last read for a change and its row version then.
    QString m_readGUID;
    qint32 m_readVersion = 0;
    // The dialog shown by the running operation; none between operations.
    IPMTaskWindow *wndDataItem = nullptr;
};
