// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PucFindPanel.h"

#include <array>

class QLineEdit;

enum PFC_COMPANY_PERSON_SELECTION_ENUM { PCPS_COMPANY = 1, PCPS_PERSON = 2, PCPS_ALL = 255 };
enum PFC_CONTACT_TYPE_SELECTION_ENUM { PCTS_GENERAL = 1, PCTS_GJF = 2, PCTS_LAWER = 4, PCTS_ALL = 255 };
enum PFC_CUSTOMER_SELECTION_ENUM {
    PCSE_NOT_CUSTOMER = 1,
    PCSE_GENERAL_CUSTOMER = 2,
    PCSE_CONSULTANT_CUSTOMER = 4,
    PCSE_ALL = 255
};

// The contact search-condition panel: the main text with its contact field (row 0), up to seven more
// text/field rows in the section "其他查找条件" (a field taken by one row is not offered in the others),
// and the scope (company or person, identity, customer status, maintaining lawyer). Condition items, in
// order: "data1", "field1", ... for each row in use, "count", "company", "type", "customer", "emp".
class PELK_USER_CTRL_EXPORT PucFindContact : public PucFindPanel
{
    Q_OBJECT

public:
    enum { ExtraSection = 3, ScopeSection = 4, AddLinkItem = 301 };
    static constexpr int kRowCount = 9;

    explicit PucFindContact(QWidget *parent = nullptr);
    ~PucFindContact() override;

    // Keeps the manager (not owned) and loads the employee list again.
    void SetLookupDataMgr(PdsLookupDataMgr *cObj);
    void ExpandExtraCondition(bool bExpanded = true);
    void ExpandContactScope(bool bExpanded = true);

    // Scope ids to the values the selection events carry (exact ids; any other gives 255).
    static PFC_COMPANY_PERSON_SELECTION_ENUM GetCompanyPersonSelection(const QString &sId);
    static PFC_CONTACT_TYPE_SELECTION_ENUM GetContactTypeSelection(const QString &sId);
    static PFC_CUSTOMER_SELECTION_ENUM GetCustomerSelection(const QString &sId);

    // Row k (0 the main row): its text box and field combo; whether an extra row is shown.
    QLineEdit *RowEdit(int k) const;
    QComboBox *RowFieldCombo(int k) const;
    bool RowShown(int k) const;
    QComboBox *CompanyCombo() const;
    QComboBox *ContactTypeCombo() const;
    QComboBox *CustomerCombo() const;
    QComboBox *ChargeEmpCombo() const;

Q_SIGNALS:
    void ContactCompanyPersonSelectionChanged(PFC_COMPANY_PERSON_SELECTION_ENUM eSelectionFlag);
    void ContactTypeSelectionChanged(PFC_CONTACT_TYPE_SELECTION_ENUM eSelectionFlag);
    void ContactCustomerSelectionChanged(PFC_CUSTOMER_SELECTION_ENUM eSelectionFlag);
    void ContactEmployeeSelectionChanged(const QString &sEmpGUID);

protected:
    void LoadSelectionLists() override;
    void ResetCondition() override;
    bool LoadConditionItems(const PcuGeneralItems &cItems) override;
    bool BuildConditionItems(PcuGeneralItems &cItems) override;
    void ApplyOptions(const PcuGeneralItems &cOptions) override;
    void ApplyPanelSkin(IPelkSkin *cISkin) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool prvAddExtraCondition(bool bRestoring = false);
    void prvRemoveExtraCondition(int k);
    void prvUpdateAddConditionLink();
    // Offers the fields no other row shows; keeps the row's own (bRestoring: an empty one stays empty).
    void prvFillFieldCombo(int k, bool bRestoring = false);
    QString prvFieldText(int k) const;
    void prvSetFieldText(int k, const QString &sCaption);
    QString prvFieldKeyByCaption(const QString &sCaption) const;
    QString prvFieldCaptionByKey(const QString &sKey) const;
    void prvRaiseScopeEvent(QComboBox *combo);

    std::array<QWidget *, kRowCount> m_picExtraContent{};
    std::array<QLineEdit *, kRowCount> m_txtFindContent{};
    std::array<QComboBox *, kRowCount> m_icContentField{};
    std::array<bool, kRowCount> m_rowShown{};
    QComboBox *m_icContactCompany = nullptr;
    QComboBox *m_icContactType = nullptr;
    QComboBox *m_icCustomer = nullptr;
    QComboBox *m_icChargeEmp = nullptr;
};
