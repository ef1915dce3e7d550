// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaseFindRules.h"
#include "ICaseFindCondDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPdaeDataAccess;
class IPelkSkin;
class PdsLookupDataMgr;
class PucFindPanel;

// A find-condition dialog holding only a search-condition panel: Find hands back the condition alone
// (GetConditionOnly) or the condition with the rows its search finds. The last condition is kept per
// user as the kind's history, stored before the search. The dialog's height follows the panel's
// through its layout. The case and the case document dialogs differ only in their panel, texts and
// search, which the kind gives.
class CaseFindCondDialog : public QDialog, public IPelkSkinClient, public ICaseFindCondDialog
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    using Search = bool (*)(IPdaeDataAccess *cEngine, const QString &sConditionXml, const QString &sEmpGUID,
                            CaseFindRules::Answer eAnswer, QString &sResultXml, QString *sError);
    struct Kind
    {
        const char *objectName;
        QString title;
        QString historyKey;
        const char *panelName;
        Search search;
    };

    ~CaseFindCondDialog() override;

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

protected:
    // Takes the panel, made without a parent by the kind's class.
    CaseFindCondDialog(PucFindPanel *cPanel, const Kind &cKind, QWidget *parent);

    // Gives the panel what it fills its lists from, on loading.
    virtual void AttachPanel() = 0;

    PucFindPanel *Panel() const { return m_panel; }
    IPelkHost *Host() const { return m_host; }
    PdsLookupDataMgr *LookupDataMgr() const { return m_lookup; }

private:
    void OnFind();
    void FitPanelHeight();

    PucFindPanel *m_panel;
    Kind m_kind;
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
