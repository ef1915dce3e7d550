// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ITplItemEvents.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class DataChangeListener;
class IPdaeDataAccess;
class IPelkHost;
class PcuGeneralItems;
class QWidget;
class frmTplItem;

// The template class: adds, edits, views and deletes template records through the template properties
// dialog (frmTplItem), answering its events with the "tpl." database functions, and tells the
// listener about every stored change under id 3000 (added and updated with the template's row, deleted
// with an empty one). One object serves one task; public operations clear the error, trap everything
// and answer false with it recorded (the event answers report through their sErrMsg).
//
// The database decides who may write: an employee changes or deletes a template that is not shared
// only when it is the employee's own, a shared or firm template when it is the employee's own or the
// user holds "tpl.manage"; another employee's private template is not found. A template that is not
// found opens no dialog ("指定的模板没有找到。").
class clsTplHelper : public ITplItemEvents
{
public:
    clsTplHelper();
    ~clsTplHelper() override;
    clsTplHelper(const clsTplHelper &) = delete;
    clsTplHelper &operator=(const clsTplHelper &) = delete;

    QString GetLastError() const;
    void RaiseLastError() const;
    // Keeps the host and the data access engine it grants.
    void SetHostObj(IPelkHost *cIHostObj);
    // May be none: nothing is announced then.
    void SetDataChangeListener(DataChangeListener *cDCListener);

    // A new template in the dialog; cCmdOption: "groupguid" (the group to place it in), "showshare"
    // and "filetype_selectable" (both "1" unless given; a non-number reads as 0). True also when the
    // user cancelled: sResultXml (when given) is then empty, else the stored row.
    bool AddItemUI(const PcuGeneralItems &cCmdOption, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    // The same preset with the row sInitDataXml, its file type fixed.
    bool AddItemWithFileUI(const PcuGeneralItems &cCmdOption, const QString &sInitDataXml, QWidget *ParentForm = nullptr,
                           QString *sResultXml = nullptr);
    // The stored template in the dialog; sResultXml: the edited row after OK, the stored one after Cancel.
    bool EditItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr, QString *sResultXml = nullptr);
    bool ViewItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr);
    // sResultXml: "<data><row><col name='guid' value='…'/></row></data>" with the GUID escaped.
    bool DeleteItem(const QString &sItemGUID, QString *sResultXml = nullptr);

    // The dialog's events, answered while it waits.
    void CheckTplIDAction(const QString &sID, const QString &sExcludeGUID, bool &bUsed, QString &sErrMsg) override;
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, const QString &sGroupGUID,
                         QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;

protected:
    // A new dialog over ParentForm; tests may look at it before it shows.
    virtual std::unique_ptr<frmTplItem> CreateDialog(QWidget *ParentForm);

private:
    // Shows the dialog as it was prepared; the row after OK (empty otherwise) into sRow.
    void RunDialog(frmTplItem &cDialog, QWidget *ParentForm, QString &sRow);
    bool AddUI(const PcuGeneralItems &cCmdOption, const QString *sInitDataXml, QWidget *ParentForm, QString *sResultXml);

    IPdaeDataAccess &Engine() const;
    QString CurrentEmp() const;
    // "1" when the user holds "tpl.manage", else "0"; a failed check refuses.
    QString ManageFlag() const;
    // The template's row; "指定的模板没有找到。" when the employee cannot see one of that GUID.
    QString GetTplItem(const QString &sGUID);
    void AddTplItem(const QString &sDataXml, const QString &sGroupGUID);
    void UpdateTplItem(const QString &sGUID, const QString &sDataXml);
    void DeleteTplItem(const QString &sGUID);
    // Runs the write alone in a transaction and answers how many rows it changed.
    qint32 RunCountedWrite(const QString &sFunction, const QString &sGUID, const QString *sDataXml);
    // After a write that changed nothing: why.
    [[noreturn]] void RaiseRefusal(const QString &sGUID);
    bool IsTplIDUsed(const QString &sID, const QString &sExcludeGUID);
    // After a refused write: the number text when the row's number is now taken, else "".
    QString UsedRefusal(const QString &sGUID, const QString &sDataXml);
    QString FailureText(const QString &sFixedText) const;
    void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam);

    PcuErrObject m_err;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<DataChangeListener> m_listener;
    frmTplItem *wndDataItem = nullptr;
};
