// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ICaseFindCondDialog.h"

#include "IPelkSkinClient.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class IPelkSkin;
class PdsLookupDataMgr;
class PucFindDoc;

// "查找卷宗文档" holding only the document search-condition panel: Find hands back the condition alone
// (GetConditionOnly) or the condition with the documents "case.doc.finditemlist" finds (CaseFindRules).
// The last condition is kept per user as history "CaseDocGetFindCond", stored before the search. The dialog's
// height follows the panel's through its layout.
class frmCaseDocGetFindCond : public QDialog, public IPelkSkinClient, public ICaseFindCondDialog
{
    Q_OBJECT
    Q_INTERFACES(IPelkSkinClient)

public:
    explicit frmCaseDocGetFindCond(QWidget *parent = nullptr);
    ~frmCaseDocGetFindCond() override;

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

    PucFindDoc *pfdFind;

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
