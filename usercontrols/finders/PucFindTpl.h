// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PucFindPanel.h"

// The search-condition panel for document templates: the find text (tied to no field), the template
// category and the template file type, both lists filled by the placing window. Condition items, in
// order: "data", "type", "filetype", each when set. Options "enabletype" and "enablefiletype": a number
// other than 0 enables that list, 0 or no number disables it.
class PELK_USER_CTRL_EXPORT PucFindTpl : public PucFindPanel
{
    Q_OBJECT

public:
    enum { ScopeSection = 2 };

    explicit PucFindTpl(QWidget *parent = nullptr);
    ~PucFindTpl() override;

    // The categories (key "_type_", text "_name_", tag "tag") and the file types (key "_type_", text
    // "_code_" with "_name_", tag "_code_") from data XML, "（未指定）" first and selected; no event. An
    // empty text leaves "（未指定）" alone; text that does not parse records the error, keeps the list
    // and answers false.
    bool SetTplTypeList(const QString &sDataXml);
    bool SetTplFileTypeList(const QString &sDataXml);

    QComboBox *TplTypeCombo() const;
    QComboBox *TplFileTypeCombo() const;

Q_SIGNALS:
    // A pick in the list, or a restored condition: the number, -1 for "（未指定）", 0 when unreadable.
    void TplTypeSelectionChanged(qint32 nType);
    void TplFileTypeSelectionChanged(qint32 nFileType);

protected:
    void ResetCondition() override;
    bool LoadConditionItems(const PcuGeneralItems &cItems) override;
    bool BuildConditionItems(PcuGeneralItems &cItems) override;
    void ApplyOptions(const PcuGeneralItems &cOptions) override;

private:
    bool prvSetList(QComboBox *combo, const QString &sDataXml, const QString &sTextField,
                    const QString &sTextField2, const QString &sTagField);
    // Selects the restored value and answers it as a number; false for a value that is not a number.
    bool prvRestore(const PcuGeneralItems &cItems, const QString &sName, QComboBox *combo, qint32 &nValue);

    QComboBox *m_icTplType = nullptr;
    QComboBox *m_icTplFileType = nullptr;
};
