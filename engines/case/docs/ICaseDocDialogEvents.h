// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What a case document dialog asks its owner while it is open, synchronously: every look-up and every
// write goes through here, so that the dialogs never touch the database. An empty sErrMsg on return
// is success; a dialog shows a non-empty one in an error box and stays open with all input kept.
// Each dialog raises only the events of its kind; the owner answers the others with an error.
class ICaseDocDialogEvents
{
public:
    virtual ~ICaseDocDialogEvents() = default;

    // The number the next document of the case would get ("next_doc_id").
    virtual void GetNextCaseDocIDAction(const QString &sCaseGuid, const QString &sEmpGUID, QString &sDocID,
                                        QString &sErrMsg) = 0;
    // The case row by sCaseGuid, or by sCaseID when sCaseGuid is empty; both are set from the row.
    virtual void RetrieveCaseDataAction(QString &sCaseGuid, QString &sCaseID, QString &sDataXml,
                                        QString &sErrMsg) = 0;
    // The letterhead templates the current employee may use (data XML).
    virtual void GetLetterHeadTplListAction(QString &sTplListXml, QString &sErrMsg) = 0;
    // The documents of the case (data XML).
    virtual void RetrieveCaseDocListAction(const QString &sCaseGuid, QString &sDataXml, QString &sErrMsg) = 0;
    // The dialog's new row under sGuid; sDataXml comes back as stored. The generating dialogs also get
    // their local file in sLocalDocFilename. bCanceled: the user closed a question of the generation
    // (the template variables) without confirming; no error, nothing stored, the dialog stays open.
    virtual void DataToAddAction(const QString &sGuid, QString &sDataXml, QString &sLocalDocFilename,
                                 QString &sErrMsg, bool &bCanceled) = 0;
    // The changed row of the document sGuid; sDataXml comes back as stored.
    virtual void DataToUpdateAction(const QString &sGuid, QString &sDataXml, QString &sErrMsg) = 0;
    // Replaces the file of the document by the local file named in the row's "file_name".
    virtual void UpdateCaseDocFileAction(const QString &sDocGuid, const QString &sDataXml, QString &sErrMsg) = 0;
};
