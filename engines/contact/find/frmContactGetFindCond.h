// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkHost;
class IPelkSkin;
class PdsLookupDataMgr;
class PucFindContact;

// "查找联系人" holding only the contact search-condition panel: Find hands back the condition alone
// (GetConditionOnly) or the condition with the rows its search finds (the search of ContactFindRules,
// as the search window runs it). The last condition is kept per user as history "ContactGetFindCond".
// The dialog's height follows the panel's.
//
// Calling order: SetHostObj, Load, SetOption, SetConditionData, SetGetConditionOnly, exec, InputOK,
// GetConditionData or GetCompoundData, Unload.
class frmContactGetFindCond : public QDialog, public IPelkSkinClient
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmContactGetFindCond(QWidget *parent = nullptr);
    ~frmContactGetFindCond() override;

    bool InputOK() const { return m_inputOK; }
    bool GetConditionOnly() const { return m_conditionOnly; }
    void SetGetConditionOnly(bool bGetCondOnly) { m_conditionOnly = bGetCondOnly; }
    void SetHostObj(IPelkHost *cIHostObj);
    void Load();
    void Unload();
    void SetOption(const QString &sOptionXml);
    bool SetConditionData(const QString &sDataXml);
    bool GetConditionData(QString &sDataXml) const;
    bool GetContactList(QString &sResult) const;
    // Dataset of block "condition" (the condition as its one row) and block "result" (the rows found).
    bool GetCompoundData(QString &sData) const;

    void SetSkin(IPelkSkin *cINewSkin) override;

    PucFindContact *pfcFind;

private:
    void OnFind();
    void FitPanelHeight();

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    PdsLookupDataMgr *m_lookup = nullptr;
    bool m_loaded = false;
    bool m_inputOK = false;
    bool m_conditionOnly = false;
    QString m_sCondition;
    QString m_sResult;
};
