// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseSFBCategory.h"

#include "PucCaseInput.h"

#include "ThisUtils.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

using namespace CaseSettingRules;

// Shows and stores the statistics category of one case. SetData fills m_data from the row, lets
// the case input replace it through OnCaseDataChanged when the case is new, then selects the
// category in the tree. OnOK copies the case and the chosen leaf back into m_data, and GetData
// builds the row that Store sends.
frmCaseSFBCategory::frmCaseSFBCategory(QWidget *parent)
    : frmCaseCategoryBase(parent, "tvSFBCategory", "txtSFBCategory", QStringLiteral("从下表中选择本卷宗所属司法部分类："))
{
    setObjectName(QStringLiteral("frmCaseSFBCategory"));
    setWindowTitle(QStringLiteral("卷宗司法部分类设定"));
    auto *caseRow = new QHBoxLayout;
    caseRow->addWidget(lblCaseID);
    caseRow->addWidget(pciCaseID, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(caseRow);
    layout->addWidget(lblCategory);
    layout->addWidget(txtCategory);
    layout->addWidget(tvCategory, 1);
    layout->addLayout(buttons);
    QWidget *order[] = {tvCategory, cmdOK, cmdCancel, pciCaseID, txtCategory};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

frmCaseSFBCategory::~frmCaseSFBCategory() = default;

void frmCaseSFBCategory::Load()
{
    // The tree has to be filled before SelectCategory can find a node, which is why SetData calls
    // EnsureLoaded first.
    LoadTree(QStringLiteral("s_s_case_sfb_category"));
    pciCaseID->SetEnabled(m_caseInput);
}

bool frmCaseSFBCategory::SetData(const QString &sDataXml, const QString &)
{
    EnsureLoaded();
    ReadSFBRow(sDataXml, m_data);
    // A changed case is reported at once and its category replaces the held one first.
    pciCaseID->SetCaseGUID(m_data.caseGuid);
    SelectCategory(m_data.categoryGuid);
    return true;
}

void frmCaseSFBCategory::OnCaseDataChanged(const QString &, const QString &, const QString &sCaseDataXml)
{
    ReadSFBCaseRow(sCaseDataXml, m_data);
    SelectCategory(m_data.categoryGuid);
}

// Reads m_data only; OnOK must have copied the case and the category into it before. A failed
// build shows its reason, returns false and leaves the outputs untouched.
bool frmCaseSFBCategory::GetData(QString &sDataXml, QString &sExtraDataXml)
{
    QString rowXml;
    QString error;
    if (!BuildSFBRow(m_data, rowXml, error)) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    sDataXml = rowXml;
    sExtraDataXml.clear();
    return true;
}

void frmCaseSFBCategory::OnOK()
{
    // The case the input holds: an emptied box leaves no case to store for.
    if (pciCaseID->CaseGUID().isEmpty()) {
        Refuse(QStringLiteral("请输入待设定的卷宗编号。"), pciCaseID);
        return;
    }
    // The text box is empty while a heading or nothing is selected, so this one test covers both.
    // The focus goes to the tree, where the choice is made.
    if (txtCategory->text().isEmpty()) {
        Refuse(QStringLiteral("请选择该卷宗的司法部分类。"), tvCategory);
        return;
    }
    // The case is taken from the input, not from the row SetData got, since the user may have
    // picked another one.
    m_data.caseGuid = pciCaseID->CaseGUID();
    m_data.categoryGuid = SelectedCategory();
    QString dataXml;
    QString extra;
    if (!GetData(dataXml, extra))
        return;
    Store(m_data.caseGuid, dataXml, {});
}
