// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseFindCondDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkSkin;
class PdsLookupDataMgr;
class PucFindCase;

// "查找卷宗" holding only the case search-condition panel: Find hands back the condition alone
// (GetConditionOnly) or the condition with the cases "case.finditemlist" finds (CaseFindRules). The
// last condition is kept per user as history "CaseGetFindCond", stored before the search. The dialog's
// height follows the panel's through its layout.
class frmCaseGetFindCond : public QDialog, public IPelkSkinClient, public ICaseFindCondDialog
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseGetFindCond(QWidget *parent = nullptr);
    ~frmCaseGetFindCond() override;

    bool InputOK() const override { return m_inputOK; }
    bool GetConditionOnly() const { return m_conditionOnly; }
    void SetGetConditionOnly(bool bGetCondOnly) override { m_conditionOnly = bGetCondOnly; }
    void SetHostObj(IPelkHost *cIHostObj) override;
    void Load() override;
    void Unload() override;
    void SetOption(const QString &sOptionXml) override;
    bool SetConditionData(const QString &sDataXml) override;
    bool GetConditionData(QString &sDataXml) override;
    bool GetFoundDataList(QString &sResult) const;
    bool GetCompoundData(QString &sData) override;
    void ShowModal(QWidget *OwnerForm) override;
    // The search of a condition into its rows; an error is shown and answers false.
    bool RunSearch(const QString &sCondition, QString &sFoundDataList);

    void SetSkin(IPelkSkin *cINewSkin) override;

    PucFindCase *pfcFind;

private:
    void OnFind();
    void FitPanelHeight();

    IPelkHost *m_host = nullptr;
    QPointer<QObject> m_engine;
    PdsLookupDataMgr *m_lookup = nullptr;
    bool m_loaded = false;
    bool m_registered = false;
    bool m_inputOK = false;
    bool m_conditionOnly = false;
    QString m_sCondition;
    QString m_sFound;
};
