// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseDocApproveEvents.h"
#include "ICaseDocLookupHelper.h"
#include "ICaseDocSaveAsEvents.h"

#include "clsCaseDocHelper.h"

#include <QtCore/QString>

// The second case engine's case document class: the approval dialog "卷宗文档审批", the save-as
// dialog "卷宗文档另存为" and the download of a document's file. It is the case engine's document
// class with these added (a name of its own, so both engines' classes live in one program): the
// error holder, host, listener, download and the document, case and next-number reads are that
// class's. Changes are announced under id 2004 with the document's GUID and its row as read back.
//
// What the dialogs may not decide: a decision is recorded in the logged-on user's employee's name
// (never the dialog's approver) and only where the database's rule grants it ("case.candocapprove");
// a source document is read with the user's rights and copied only when readable, into a case where
// the user holds "case.doc.add".
class clsCase2DocHelper : public clsCaseDocHelper,
                          public ICaseDocLookupHelper,
                          public ICaseDocApproveEvents,
                          public ICaseDocSaveAsEvents
{
public:
    clsCase2DocHelper();
    ~clsCase2DocHelper() override;

    void SetHostObj(IPelkHost *cIHostObj) override { clsCaseDocHelper::SetHostObj(cIHostObj); }
    void SetDataChangeListener(DataChangeListener *cDCListener) override
    {
        clsCaseDocHelper::SetDataChangeListener(cDCListener);
    }
    void RaiseLastError() override { clsCaseDocHelper::RaiseLastError(); }
    // Only a document the current employee may read ("指定的卷宗文档没有找到。" otherwise); then as the
    // case engine downloads.
    bool DownloadDocFile(const QString &sDocGUID, QString &sDocFileLocalFullName, bool bTempFile) override;

    // True with sResultXml empty when the user cancelled; the decision row, or the new document's
    // row, when the user confirmed. A save-as whose new row cannot be read back answers false.
    bool DocApprove(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                    QWidget *ParentForm) override;
    bool DocSaveAs(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                   QWidget *ParentForm) override;

    // The approval dialog's events.
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void RetrieveCaseApprDocListAction(QString &sCaseGUID, QString &sCaseID, QString &sListXml,
                                       QString &sErrMsg) override;
    void RetrieveDocApprLogAction(const QString &sDocGUID, QString &sApprLogXml, QString &sErrMsg) override;

    // The save-as dialog's events; the others of the document dialogs answer with an error.
    void RetrieveCaseDocDataAction(QString &sDocGUID, QString &sDocID, QString &sDataXml, QString &sErrMsg) override;
    void GetNextCaseDocIDAction(const QString &sCaseGuid, const QString &sEmpGUID, QString &sDocID,
                                QString &sErrMsg) override;
    void DataToAddAction(const QString &sGuid, QString &sDataXml, QString &sLocalDocFilename, QString &sErrMsg,
                         bool &bCanceled) override;
    void RetrieveCaseDataAction(QString &sCaseGuid, QString &sCaseID, QString &sDataXml, QString &sErrMsg) override;
    void GetLetterHeadTplListAction(QString &sTplListXml, QString &sErrMsg) override;
    void RetrieveCaseDocListAction(const QString &sCaseGuid, QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGuid, QString &sDataXml, QString &sErrMsg) override;
    void UpdateCaseDocFileAction(const QString &sDocGuid, const QString &sDataXml, QString &sErrMsg) override;

    // The database procedures, without dialogs; false with the error recorded.
    // Records the decision of the row for the current employee; sDocRowXml the document as read back.
    bool ApproveDoc(const QString &sDataXml, QString &sDocRowXml);
    // Copies the source "src_guid" of the row under sGUID and stores the properties the user changed
    // from the source as the dialog showed it on the copy, both in one transaction; a property that
    // another user changed on the source meanwhile refuses the copy ("该文档已被其他用户修改，请重新读取后
    // 再保存。"). sDataXml becomes the stored row when it can be read back.
    bool SaveDocAs(const QString &sGUID, QString &sDataXml, bool *bReadBack = nullptr);
    // The document by GUID, or by number when the GUID is blank, only when the current employee may
    // read it; "指定的卷宗文档没有找到。" otherwise.
    bool GetReadableDoc(QString &sDocGUID, QString &sDocID, QString &sDataXml);

private:
    QString CurrentEmp();

    // The source the save-as dialog looked up last, which the copy's save compares against.
    QString m_readSrcGuid;
    QString m_readSrcRow;
};
