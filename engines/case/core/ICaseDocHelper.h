// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class DataChangeListener;
class IPelkHost;
class QWidget;

// The case document data class: the document dialogs, the stored files and the record forms of a
// case. Dialog members take the option XML and the initial data (general items, root "row"), show
// their dialog modally over ParentForm and leave their out texts empty when the user cancels.
// Members answer false with their error recorded.
class ICaseDocHelper
{
public:
    virtual ~ICaseDocHelper() = default;

    // Keeps the host (owned by the host) and takes the data access engine.
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The listener on which document changes are announced (id 2004); may be nullptr.
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    // Throws the recorded error of the last member; nothing when its number is 0.
    virtual void RaiseLastError() = 0;

    // "新建卷宗文档" / "新建信函": the document and its file are stored; sDocItemXml receives the
    // document row (with "file_name" the local working file) and sDocFileItemXml the file row.
    virtual bool NewItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                         QString &sDocFileItemXml, QWidget *ParentForm) = 0;
    virtual bool NewItem_Letter(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                                QString &sDocFileItemXml, QWidget *ParentForm) = 0;
    // "新建文档" / "新建往来信函文档": a local file of the user's choosing ("_guid_", "doc_file_type",
    // "file_name" the full name of the created file); nothing is stored.
    virtual bool NewItemLocal(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                              QWidget *ParentForm) = 0;
    virtual bool NewItemLocal_Letter(const QString &sOptionXml, const QString &sInitDataXml, QString &sDocItemXml,
                                     QWidget *ParentForm) = 0;
    // "卷宗文档" in new mode; the stored document's row.
    virtual bool AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                         QWidget *ParentForm) = 0;
    // "卷宗文档" in edit mode for the document; the updated row.
    virtual bool EditItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm) = 0;
    // "更新卷宗文档"; the document's row read again.
    virtual bool UpdateDocFileUI(const QString &sOptionsXml, const QString &sInitDataXml, QString &sResultXml,
                                 QWidget *ParentForm) = 0;
    // Stores the local file as the document's file; the extra data row may carry "file_name" and
    // "file_ext_name". Announces the change.
    virtual bool UpdateDocFile(const QString &sDocGUID, const QString &sDocFileLocalFullName,
                               const QString &sExtraDataXml) = 0;
    // Deletes the document without asking; sResultXml (when given) receives a data element with one
    // row whose col "guid" holds the document GUID.
    virtual bool DeleteItem(const QString &sDocGUID, QString *sResultXml) = 0;
    // The document row ("case.getcasedocitem", first row).
    virtual bool GetItem(const QString &sDocGUID, QString &sDataItemXml) = 0;
    // Writes the stored file to a local file (the temp folder and the stored name when the name is
    // empty) and, with bTempFile, registers it with the host as a temp file; answers the full name.
    virtual bool DownloadDocFile(const QString &sDocGUID, QString &sDocFileLocalFullName, bool bTempFile) = 0;
    // Marks the document with the current session when it is unmarked, carries the current session's
    // own mark or one whose log-on has ended; another open session's mark is shown as a warning, and
    // false (nothing recorded) when the user declines.
    virtual bool CheckDocMultipleUser(const QString &sDocGUID, const QString &sSessionGUID, bool bSignDoc) = 0;

    // The record forms in new mode (visit, phone, meeting discussion, external materials); the stored
    // record document's row.
    virtual bool NewItem_HMLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                               QWidget *ParentForm) = 0;
    virtual bool NewItem_DHLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                               QWidget *ParentForm) = 0;
    virtual bool NewItem_TLLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                               QWidget *ParentForm) = 0;
    virtual bool NewItem_REFLog(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                QWidget *ParentForm) = 0;
    // The record forms on a stored record, in view mode when bReadOnly, else in edit mode.
    virtual bool EditItem_HMLog(const QString &sGUID, QString &sResultXml, QWidget *ParentForm, bool bReadOnly) = 0;
    virtual bool EditItem_DHLog(const QString &sGUID, QString &sResultXml, QWidget *ParentForm, bool bReadOnly) = 0;
    virtual bool EditItem_TLLog(const QString &sGUID, QString &sResultXml, QWidget *ParentForm, bool bReadOnly) = 0;
    virtual bool EditItem_REFLog(const QString &sGUID, QString &sResultXml, QWidget *ParentForm,
                                 bool bReadOnly) = 0;
};
