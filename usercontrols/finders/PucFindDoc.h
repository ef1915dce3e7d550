// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PucFindPanel.h"

class IPelkHost;
class PucCaseInput;

// The search-condition panel for case documents: the find text, the document field it is matched
// against, and the scope (case, author, document type, file type, shared or protected documents).
// Condition items, in order: "data", "field", "case", "emp", then "type", "filetype" and "protect"
// when set. The author, type and file-type lists come from the host's lookup lists.
class PELK_USER_CTRL_EXPORT PucFindDoc : public PucFindPanel
{
    Q_OBJECT

public:
    enum { ScopeSection = 3 };

    explicit PucFindDoc(QWidget *parent = nullptr);
    ~PucFindDoc() override;

    // Not owned; the host outlives the panel. Takes the host's lookup-data manager (when it serves
    // one), hands the host to the case input and fills the lists again.
    void SetHostObj(IPelkHost *cHObj);

    PucCaseInput *CaseInput() const;
    QComboBox *ChargeEmpCombo() const;
    QComboBox *DocTypeCombo() const;
    QComboBox *DocFileTypeCombo() const;
    QComboBox *ProtectFlagCombo() const;

protected:
    void LoadSelectionLists() override;
    void ResetCondition() override;
    bool LoadConditionItems(const PcuGeneralItems &cItems) override;
    bool BuildConditionItems(PcuGeneralItems &cItems) override;
    void ApplyPanelSkin(IPelkSkin *cISkin) override;

private:
    IPelkHost *m_host = nullptr;
    PucCaseInput *m_pciCaseID = nullptr;
    QComboBox *m_icChargeEmp = nullptr;
    QComboBox *m_icDocType = nullptr;
    QComboBox *m_icDocFileType = nullptr;
    QComboBox *m_icProtectFlag = nullptr;
};
