// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class ICaseDocDialogEvents;
class IPelkHost;
class QWidget;

// The two dialog classes of this contract, whose factories the document class asks apart
// (CaseClassFactory's kind): "卷宗文档" (add a document from a local file, or edit its properties),
// "更新卷宗文档" (replace a document's file) and "新建卷宗文档" (start a document from a template).
class frmCaseDocAdd;
class frmCaseDocUpdate;
class frmCaseDocNew;
// The new letter of a case, and the new local document and letter (files the user names, nothing
// stored): the same contract, their rows as their Parts of the document class read them.
class frmCaseDocLetter;
class frmDocNew;
class frmDocNewLetter;
// The four record forms of a case (visit, phone, discussion, external materials) follow the same
// contract: their row is the record's fields with the document GUID in "_guid_".
class frmCaseDocHMLog;
class frmCaseDocDHLog;
class frmCaseDocTLLog;
class frmCaseDocREFLog;

// A modal case document dialog as its owner drives it: events, host, options, mode and data first,
// then ShowModal; afterwards InputOK and, when true, GetData.
class ICaseDocItemDialog
{
public:
    virtual ~ICaseDocItemDialog() = default;

    // Where the dialog's events go while it is shown (owned by the caller).
    virtual void SetEvents(ICaseDocDialogEvents *cEvents) = 0;
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The options row (general items, root "row").
    virtual void SetOption(const QString &sOptionXml) = 0;
    // PcuDataItemOpModeEnum; the update dialog has only one mode and ignores it.
    virtual void SetMode(qint32 eMode) = 0;
    // The initial row; false when the dialog cannot work with it.
    virtual bool SetData(const QString &sDataXml) = 0;
    // Loads the dialog, places it over ParentForm and shows it modally until the user closes it.
    virtual void ShowModal(QWidget *ParentForm) = 0;
    // True after the user confirmed and the owner accepted the data.
    virtual bool InputOK() const = 0;
    // The dialog's row: the add and new dialogs' document row ("_guid_"), the update dialog's choice
    // ("doc_guid").
    virtual bool GetData(QString &sDataXml) = 0;
};
