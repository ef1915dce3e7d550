// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>
#include <vector>

class DataChangeListener;
class IPelkHost;
class PcuGeneralItems;
class PdsRightAnswer;
class QDate;

// The host's data class for cases: case lists, the data of one case by the case window's tabs, its
// general data saved, its agreement document set, the current user's rights on a case and whether a
// case may be deleted. Each operation clears the error, runs its database calls through the host's
// engine and answers failure through its result with the error recorded. No user interface.
class clsCHLCaseHelper : public clsCHLDataHelper
{
public:
    clsCHLCaseHelper();
    ~clsCHLCaseHelper();
    clsCHLCaseHelper(const clsCHLCaseHelper &) = delete;
    clsCHLCaseHelper &operator=(const clsCHLCaseHelper &) = delete;

    // Keeps the host object (owned by the host) and takes from it the data access engine, the
    // current employee and the current user, once.
    void SetHostObj(IPelkHost *cIHostObj);
    // Kept only: the class raises no data-change event.
    void SetDataChangeListener(DataChangeListener *cDCListener);

    // bDraft: the case is a draft (state 10). An unknown case is no draft.
    bool IsCaseStillDraft(const QString &sCaseGUID, bool &bDraft);
    bool SetCaseAgreementDoc(const QString &sCaseGUID, const QString &sDocGUID);
    // sReason (when given) receives the refusal's text.
    bool CaseCanBeDeleted(const QString &sCaseGUID, const QString &sEmpGUID, bool &bCanBeDeleted,
                          QString *sReason = nullptr);

    // A null date is not given: from 31 December 1901, to tomorrow. Dates travel as "yyyy-MM-dd".
    bool GetCaseDataList(QString &sDataXml, bool bMyCase, bool bInvolveCase, bool bOtherCase, qint32 nCaseType,
                         qint32 nCaseStatus, const QDate &dtFrom, const QDate &dtTo, const QString &sCategoryGUID);
    bool GetCaseDataList_Approval(QString &sDataXml, qint32 nApprStatus, const QDate &dtFrom, const QDate &dtTo);
    // The block "result" of a saved find result; a missing file answers True with nothing.
    bool GetCaseDataList_FindResult(const QString &sFindResultFile, QString &sDataXml);

    // The user's right sResFunUID on the case: 0 granted, another number refused with the reason in
    // sResultStr; -1 with the error recorded when the check fails.
    qint32 GetCaseShareItem(const QString &sCaseGUID, const QString &sResFunUID, QString &sResultStr);
    // One of the six view rights (PdsCaseViewRight, asked in order) through GetCaseShareItem. False
    // with the error recorded when none is granted and one could not be asked for the connection was
    // gone.
    bool HasCaseViewRight(const QString &sCaseGUID);
    // The rights a case window's open needs (PdsCaseViewRight::OpenRights) in one call, by lower-case
    // key, each answered as GetCaseShareItem answers it. A failed call answers none (every right
    // refused); as for HasCaseViewRight, its error stays recorded only when the connection was gone.
    QHash<QString, PdsRightAnswer> GetCaseOpenRights(const QString &sCaseGUID);
    // HasCaseViewRight through GetCaseOpenRights, whose answers go to cOpenRights. Should that call
    // fail for another reason than a lost connection, the view rights are asked one by one as
    // HasCaseViewRight asks them (a failed call refuses only its right) and cOpenRights stays empty.
    bool HasCaseViewRight(const QString &sCaseGUID, QHash<QString, PdsRightAnswer> &cOpenRights);

    // Blocks "general" and "sfb", read by one statement (one snapshot, no transaction).
    // The case window's first reads, the general data and the contacts, handed to the engine to start
    // on while the window is made; they still run, and answer, where the window reads them.
    void ReadCaseOpenAhead(const QString &sCaseGUID);
    bool GetCaseData_General(const QString &sCaseGUID, QString &sDatasetXml);
    bool GetCaseData_ContactList(const QString &sCaseGUID, QString &sCaseDataXml);
    bool GetCaseData_TaskList(const QString &sCaseGUID, QString &sCaseDataXml);
    bool GetCaseData_DocList(const QString &sCaseGUID, QString &sCaseDataXml);
    bool GetCaseData_MaterialList(const QString &sCaseGUID, QString &sCaseDataXml);
    bool GetCaseData_CommissionRateList(const QString &sCaseGUID, QString &sCaseDataXml);
    bool GetCaseData_HourRateList(const QString &sCaseGUID, QString &sCaseDataXml);
    // The finance tab's entries in one block "trans" of one transaction (CaseTransTabRules::ViewRows).
    bool GetCaseData_TransList(const QString &sCaseGUID, QString &sDatasetXml);
    // sDataXml: the general data as a data row; only the general tab's columns it carries are written
    // (state, number, lead lawyer and other tabs' columns are ignored). sReadRowXml is
    // the general row the window read ("case.getcasedata_general"); a column of sDataXml that another
    // user changed since then fails the save with phost::ThisUtils::CaseChangedText, and nothing is
    // stored. Without a read row the row as stored now counts as read. An employee without
    // "case.general.edit" on the case stores nothing.
    bool SaveCaseData(const QString &sCaseGUID, const QString &sDataXml, const QString &sReadRowXml = {});

    // The date text a date parameter travels as; a null date gives sDefault's text.
    using clsCHLDataHelper::DateParam;

private:
    // Whether the recorded error is the engine's report of a lost connection, or of the schema
    // changed under it (PdsDatabaseFault::TellsSchemaChange): a failure to pass on, never a refusal.
    bool prvDatabaseAway(IPdaeDataAccess *cEngine) const;
    // Keeps the recorded error only when it is such a report.
    void prvKeepOnlyLostConnection();
    bool prvGetCaseData(const QString &sCaseGUID, const QString &sFuncName, QString &sDataXml, bool bFirstRowOnly,
                        bool bAddEmpGUID);
    // Runs the calls (identifier, function, extra parameters) with "guid" and "empguid" as one
    // transaction into sDatasetXml; empty again on failure.
    bool prvRunCaseTransaction(const QString &sCaseGUID,
                               const std::vector<std::pair<QString, QString>> &cCalls, bool bAddIndex,
                               QString &sDatasetXml);

    QPointer<DataChangeListener> m_listener;
    QString m_empGUID;
    QString m_userGUID;
};
