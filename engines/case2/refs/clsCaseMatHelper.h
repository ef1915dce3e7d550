// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseMatDialogEvents.h"
#include "ICaseMatHelper.h"

#include "PcuErrObject.h"

#include <QtCore/QPointer>

class ICaseMatDialog;
class PcuGeneralItems;

// The reference materials of a case: opens the entry dialog to add, edit or view one, answers its
// writes with the named database functions, deletes entries, asks for the case and category of a
// library material and stores a library material or another case as a reference once. Every stored
// change is announced as 2005. One object serves one command; members clear the error first, trap
// every error and record it.
//
// Every write takes the current employee and needs his right on the entry's case ("case.ref.add",
// "case.ref.edit", "case.ref.del"); an entry whose case he may not view reads as not found.
class clsCaseMatHelper : public ICaseMatHelper, public ICaseMatDialogEvents
{
public:
    clsCaseMatHelper();
    ~clsCaseMatHelper() override;
    clsCaseMatHelper(const clsCaseMatHelper &) = delete;
    clsCaseMatHelper &operator=(const clsCaseMatHelper &) = delete;

    QString GetLastError() const;
    void RaiseLastError() override;
    void SetHostObj(IPelkHost *cIHostObj) override;
    void SetDataChangeListener(DataChangeListener *cDCListener) override;

    bool AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                 QWidget *ParentForm) override;
    // A confirmed edit answers the entry as stored; a cancelled one an empty sResultXml.
    bool EditItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm) override;
    // Shows the entry read-only; sResultXml stays empty.
    bool ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm);
    bool DeleteItem(const QString &sMatGUID, QString &sResultXml) override;
    bool DeleteItem(const QString &sMatGUID);
    // The entry's row; empty when there is none the user may view.
    bool GetItem(const QString &sMatGUID, QString &sDataItemXml);
    bool GetCaseRefCategory(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                            QWidget *ParentForm) override;
    qint32 AddItem_MatLib(const QString &sCaseGUID, const QString &sMatGUID, qint32 nCategory,
                          QString &sResultXml) override;
    qint32 AddItem_Case(const QString &sCaseGUID, const QString &sMatGUID, QString &sResultXml) override;

    // The entry dialog's writes.
    void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;
    void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) override;

private:
    struct CaseRight
    {
        bool found = false;
        bool view = false;
        bool add = false;
        bool edit = false;
        bool del = false;
    };

    bool prvAddCaseRefItem(const QString &sDataXml);
    bool prvUpdateCaseRefItem(const QString &sGUID, const QString &sDataXml);
    bool prvGetCaseRefItem(const QString &sGUID, QString &sDataXml);
    bool prvDeleteCaseRefItem(const QString &sGUID);
    void prvNotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam);

    // The stored entry, or the not-found error.
    QString StoredItem(const QString &sGUID);
    CaseRight ReadCaseRight(const QString &sCaseGUID);
    // Shows the entry dialog in eMode with the row; sRowXml becomes its row when OK was accepted.
    void ShowItemDialog(qint32 eMode, const QString *sOptionXml, const QString &sDataXml, QString &sRowXml,
                        QWidget *ParentForm);
    // Runs one of the two adding functions and turns its answer into the result.
    qint32 AddReference(const QString &sFunction, const PcuGeneralItems &cParams, const QString &sDuplicateText,
                        const QString &sFailedText, const QString &sNotFoundText, QString &sResultXml);
    QString CurrentEmp() const;

    IPelkHost *m_cHostObj = nullptr;
    QPointer<QObject> m_cDbEngine;
    QPointer<DataChangeListener> m_cDCListener;
    PcuErrObject m_cErrObj;
    // The entry the edit dialog was opened with: its save writes only what the user changed.
    QString m_readGUID;
    QString m_readRowXml;
    ICaseMatDialog *wndDataItem = nullptr;
    ICaseMatDialog *m_frmCaseMatLib = nullptr;
};
