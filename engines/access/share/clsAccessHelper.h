// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class IPdaeDataAccess;
class IPelkHost;
class QWidget;
class frmCaseShare;

// The access data class: one instance per share command. It asks whether the logged-on user holds a
// resource right on one case or contact ("pco.AccValidateRes"), and shows the sharing dialog for it
// with the entries the database holds; the dialog writes what the user changed itself. Public
// operations clear the error, trap everything and answer false with it recorded.
//
// Calling order: SetHostObj, GetShareItem, CaseShareItem; RaiseLastError after a false answer.
class clsAccessHelper
{
public:
    clsAccessHelper();
    ~clsAccessHelper();
    clsAccessHelper(const clsAccessHelper &) = delete;
    clsAccessHelper &operator=(const clsAccessHelper &) = delete;

    QString GetLastError() const;
    // Throws the recorded error; nothing when none is recorded.
    void RaiseLastError() const;
    // Keeps the host and, with one, the resource (a case or a contact GUID), the host's data access
    // engine and the logged-on user; without a host the rest stays as it was.
    void SetHostObj(IPelkHost *cHostObj, const QString &caseguid, const QString &conGuid);

    // Shows the sharing dialog modally over ParentForm, filled with the resource's entries
    // ("access.getcaseres" for a case, else "access.getconres"; none without a GUID), the stamp of the
    // set "share" read before them and what the user holds on it ("access.getsharerrights"). True once it
    // closed; sResultXml stays as it was and the two option texts are not read.
    bool CaseShareItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                       QWidget *ParentForm = nullptr);
    // True when the user holds the right sFunUID on the resource sResGUID of type nResType (1 a case,
    // 2 a contact). A refusal and a check that fails both answer false; only a failure records an
    // error. sResultStr receives the server's reason, granted or not; with bShowMsg a refusal shows it
    // (titled "抱歉"; an empty reason shows nothing).
    bool GetShareItem(const QString &sResGUID, const QString &sFunUID, qint16 nResType, bool bShowMsg,
                      QString *sResultStr = nullptr);

private:
    IPdaeDataAccess &Engine() const;

    PcuErrObject m_err;
    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QString m_userGUID;
    QString m_caseGUID;
    QString m_contactGUID;
    // The sharing dialog while CaseShareItem shows it.
    frmCaseShare *CaseShare = nullptr;
};
