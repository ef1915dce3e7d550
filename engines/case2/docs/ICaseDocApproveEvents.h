// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// What the approval dialog "卷宗文档审批" asks its owner while it is open, synchronously. sErrMsg
// arrives empty; left empty the answer succeeded, a text fails it and the dialog shows it and stays
// open with its input kept.
class ICaseDocApproveEvents
{
public:
    virtual ~ICaseDocApproveEvents() = default;

    // The decision row (approval "_guid_", "case_guid", "doc_guid", "approval_flag", "approval_emp_guid",
    // "remark") to record.
    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    // The case by sCaseGUID, or by the number sCaseID when the GUID is empty (both set from the case
    // found), and its documents under approval (data XML) in sListXml.
    virtual void RetrieveCaseApprDocListAction(QString &sCaseGUID, QString &sCaseID, QString &sListXml,
                                               QString &sErrMsg) = 0;
    // The approval log of the document (data XML).
    virtual void RetrieveDocApprLogAction(const QString &sDocGUID, QString &sApprLogXml, QString &sErrMsg) = 0;
};
