// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseOpen.h"

#include "PcuGeneralItems.h"

#include "PucCaseInput.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

frmCaseOpen::frmCaseOpen(QWidget *parent)
    : CaseChoiceDialog(parent)
{
    setObjectName(QStringLiteral("frmCaseOpen"));
    setWindowTitle(QStringLiteral("选择卷宗"));

    auto *caseRow = new QHBoxLayout;
    caseRow->addWidget(lblCaseID);
    caseRow->addWidget(pciCaseID, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(caseRow);
    layout->addWidget(Frame1);
    layout->addLayout(ButtonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(pciCaseID, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

frmCaseOpen::~frmCaseOpen() = default;

void frmCaseOpen::TakeInputData(const PcuGeneralItems &cItems)
{
    m_sCaseGUID = cItems.GetItemValueByName(QStringLiteral("case_guid"));
}

void frmCaseOpen::ShowInputData()
{
    pciCaseID->SetCaseGUID(m_sCaseGUID);
}

void frmCaseOpen::CheckInput()
{
    pciCaseID->CheckInputData();
    if (pciCaseID->CaseGUID().isEmpty())
        Refuse(QStringLiteral("请输入要打开的卷宗编号前六位。"), pciCaseID);
}

void frmCaseOpen::SaveInputData()
{
    m_sCaseGUID = pciCaseID->CaseGUID();
}

void frmCaseOpen::BuildOutputData(PcuGeneralItems &cItems) const
{
    cItems.Add(QStringLiteral("emp_guid"), m_sEmpGUID);
    cItems.Add(QStringLiteral("case_guid"), m_sCaseGUID);
}
