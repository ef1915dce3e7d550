// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PucFindPanel.h"

// The search-condition panel for the material library: the find text, the material field it is
// matched against, and the material type. The fields offered follow the type's bits (1 book: number
// or ISBN and author; 2 electronic document: author; 4 web link: link; "（未指定）" all of them; the
// name always). Condition items, in order: "data", "type", "field", each when set.
// Option "enabletype": a number other than 0 enables the type list, 0 or no number disables it.
class PELK_USER_CTRL_EXPORT PucFindMat : public PucFindPanel
{
    Q_OBJECT

public:
    enum { ScopeSection = 3 };

    explicit PucFindMat(QWidget *parent = nullptr);
    ~PucFindMat() override;

    // Keeps the manager (not owned), fills the types from "s_s_material_type" and selects "（未指定）".
    void SetLookupDataMgr(PdsLookupDataMgr *cObj);
    // The types from a data XML instead; "（未指定）" first and selected, the fields and no event
    // changed. An empty text leaves "（未指定）" alone; text that does not parse records the error,
    // keeps the list and answers false.
    bool SetMatTypeList(const QString &sDataXml);

    QComboBox *MatTypeCombo() const;

Q_SIGNALS:
    // After the type was picked, filled or restored: its number, -1 for "（未指定）", 0 when unreadable.
    void MatTypeSelectionChanged(qint32 nType);

protected:
    void LoadSelectionLists() override;
    void ResetCondition() override;
    bool LoadConditionItems(const PcuGeneralItems &cItems) override;
    bool BuildConditionItems(PcuGeneralItems &cItems) override;
    void ApplyOptions(const PcuGeneralItems &cOptions) override;

private:
    // Offers the fields of the selected type, keeping the field chosen when still offered.
    void prvTypeClick();
    void prvFillContentFields(qint32 nType, const QString &sField);

    QComboBox *m_icMatType = nullptr;
};
