// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseEntryStore.h"
#include "ICaseContactDialogEvents.h"
#include "ICaseContactHelper.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

class frmCaseContactNew;

// The data class of case contacts: opens the case contact dialog, answers its events with the named
// database functions and announces every stored change (id 2001). One object serves one command.
// Members answering bool clear the error first, trap every error and record it.
//
// A case reaches the dialog only when the user holds the right of the command on it ("case.con.add"
// while adding, "case.con.edit" while editing), and rows are stored only within such a case.
class clsCaseContactHelper : public ICaseContactHelper, public ICaseContactDialogEvents
{
public:
    clsCaseContactHelper();
    ~clsCaseContactHelper() override;
    clsCaseContactHelper(const clsCaseContactHelper &) = delete;
    clsCaseContactHelper &operator=(const clsCaseContactHelper &) = delete;

    QString GetLastError() const;
    void RaiseLastError() override;
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetDataChangeListener(DataChangeListener *cDCListener) override;
    bool AddItem(const QString &sCaseGUID, const QString &sCaseID, bool bEnableCaseIDInput,
                 PCL_CASE_CONTACT_TYPE_ENUM eContactType, QString &sResultXml, QWidget *ParentForm) override;
    bool EditItem(const QString &sCaseGUID, const QString &sContactGUID, QString &sResultXml,
                  QWidget *ParentForm) override;
    bool DeleteItem(const QString &sCaseGUID, const QString &sContactGUID, QString *sResultXml) override;
    bool CheckContactType(const QString &sCaseGUID, const QString &sContactGUID) override;

    // The dialog's events.
    void DataToAddAction(const QString &sCaseGUID, const QString &sContactGUID, QString &sDataXml,
                         QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sCaseGUID, const QString &sContactGUID, QString &sDataXml,
                            QString &sErrMsg) override;
    void RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml, QString &sErrMsg) override;
    void RetrieveCaseContactDataAction(const QString &sCaseGUID, const QString &sContactGUID, QString &sDataXml,
                                       QString &sErrMsg) override;
    void RetrieveCaseContactDataByTypeAction(const QString &sCaseGUID, qint32 eContactType, QString &sDataXml,
                                             QString &sErrMsg) override;

    // The procedures the events run; false with the error recorded.
    bool RetrieveCaseData(QString &sCaseGUID, QString &sCaseID, QString &sDataXml);
    bool GetCaseContactItem(const QString &sCaseGUID, const QString &sContactGUID, QString &sDataXml);
    bool GetCaseContactItemByType(const QString &sCaseGUID, qint32 eContactType, QString &sDataXml);
    bool AddCaseContactItem(const QString &sDataXml);
    bool UpdateCaseContactItem(const QString &sDataXml);

private:
    bool ShowDialog(bool bEdit, const QString &sCaseGUID, const QString &sCaseID, bool bEnableCaseIDInput,
                    qint32 eContactType, const QString &sItemXml, QString &sResultXml, QWidget *ParentForm);
    void NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam);
    void Answer(bool bOk, QString &sErrMsg, const QString &sDefault) const;

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    QPointer<DataChangeListener> m_listener;
    PcuErrObject m_err;
    frmCaseContactNew *wndDataItem = nullptr;
    QString m_caseRight;
    // The cases the user holds the right of the running command on.
    CaseEntryStore::CaseRights m_rights;
    // The entry being edited (case and contact); empty while adding.
    QString m_editCase;
    QString m_editContact;
    // The entry as the edit dialog read it (with its key and row version).
    QString m_editRowXml;
};
