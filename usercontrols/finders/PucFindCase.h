// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PucFindPanel.h"

// The case search-condition panel: the find text, the case field it is matched against, and the scope
// (case type, legal department served by that type, legal aid, charge lawyer). Condition items, in
// order: "data", "field", "type", "category", "legalaid", "emp" (the three in the middle only when set).
class PELK_USER_CTRL_EXPORT PucFindCase : public PucFindPanel
{
    Q_OBJECT

public:
    enum { ScopeSection = 3 };

    explicit PucFindCase(QWidget *parent = nullptr);
    ~PucFindCase() override;

    // Keeps the manager (not owned) and fills the lists again from its lookup lists.
    void SetLookupDataMgr(PdsLookupDataMgr *cObj);

    QComboBox *CaseTypeCombo() const;
    QComboBox *CaseCategoryCombo() const;
    QComboBox *LegalAidCombo() const;
    QComboBox *ChargeEmpCombo() const;

Q_SIGNALS:
    // After every case-type change: the type number, -1 for "（未指定）".
    void CaseTypeSelectionChanged(qint32 nType);

protected:
    void LoadSelectionLists() override;
    void ResetCondition() override;
    bool LoadConditionItems(const PcuGeneralItems &cItems) override;
    bool BuildConditionItems(PcuGeneralItems &cItems) override;

private:
    // Refills the departments with those whose case-type bits meet the chosen type.
    void prvLoadCaseCategoryList();
    void prvSelectFirst(QComboBox *combo);

    QComboBox *m_icCaseType = nullptr;
    QComboBox *m_icCaseCategory = nullptr;
    QComboBox *m_icLegalAid = nullptr;
    QComboBox *m_icChargeEmp = nullptr;
};
