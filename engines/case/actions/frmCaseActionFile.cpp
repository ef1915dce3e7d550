// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseActionFile.h"

#include "ThisUtilsUi.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "ThisUtils.h"

#include "PelkDateTyping.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

frmCaseActionFile::frmCaseActionFile(QWidget *parent) : frmCaseActionBase(parent)
{
    setObjectName(QStringLiteral("frmCaseActionFile"));
    setWindowTitle(QStringLiteral("卷宗归档"));
    BuildCommonControls();
    txtCaseFileNo = new QLineEdit(this);
    txtCaseFileNo->setObjectName(QStringLiteral("txtCaseFileNo"));
    icFileEmp = new QComboBox(this);
    icFileEmp->setObjectName(QStringLiteral("icFileEmp"));
    dtpFileDate = new QDateEdit(this);
    dtpFileDate->setObjectName(QStringLiteral("dtpFileDate"));
    dtpFileDate->setCalendarPopup(true);
    dtpFileDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    pelk::DateTyping::installOn(dtpFileDate);
    MoveOnEnter({txtCaseFileNo, icFileEmp, dtpFileDate});
    txtCreateDate = MakeInfoBox("txtCreateDate");
    txtStartDate = MakeInfoBox("txtStartDate");
    txtCloseDate = MakeInfoBox("txtCloseDate");
    lblWarning = ThisUtils::NamedLabel(this, "lblWarning",
                           QStringLiteral("当一个卷宗已经结案时，使用“卷宗归档”可以使卷宗进入归档状态。一旦进行了此项操作，"
                                          "卷宗便进入被保护状态，即使是卷宗创建者也不可以随便打开。如果需要打开归档卷宗，"
                                          "则必须进行“卷宗恢复”操作。"));
    lblWarning->hide();

    auto *info = new QGroupBox(QStringLiteral("卷宗信息"), this);
    info->setObjectName(QStringLiteral("fraCaseInfo"));
    auto *infoGrid = new QGridLayout(info);
    infoGrid->addWidget(ThisUtils::NamedLabel(this, "lblCreateDate", QStringLiteral("建立日期：")), 0, 0);
    infoGrid->addWidget(txtCreateDate, 0, 1);
    infoGrid->addWidget(ThisUtils::NamedLabel(this, "lblStartDate", QStringLiteral("收案日期：")), 1, 0);
    infoGrid->addWidget(txtStartDate, 1, 1);
    infoGrid->addWidget(ThisUtils::NamedLabel(this, "lblCloseDate", QStringLiteral("结案日期：")), 2, 0);
    infoGrid->addWidget(txtCloseDate, 2, 1);

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(icCaseID, 0, 1);
    grid->addWidget(info, 1, 0, 1, 2);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblCaseFileNo", QStringLiteral("档案编号：")), 2, 0);
    grid->addWidget(txtCaseFileNo, 2, 1);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblFileEmp", QStringLiteral("归档人员：")), 3, 0);
    grid->addWidget(icFileEmp, 3, 1);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblFileDate", QStringLiteral("归档日期：")), 4, 0);
    grid->addWidget(dtpFileDate, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setColumnMinimumWidth(1, 220);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);

    QWidget::setTabOrder(icCaseID, txtCaseFileNo);
    QWidget::setTabOrder(txtCaseFileNo, icFileEmp);
    QWidget::setTabOrder(icFileEmp, dtpFileDate);
    QWidget::setTabOrder(dtpFileDate, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdCancel);
    prvReset();
}

void frmCaseActionFile::prvReset()
{
    m_recordGuid.clear();
    m_caseId.clear();
    m_caseGuid.clear();
    m_caseRow.clear();
    m_chargeEmp.clear();
    m_createDate = m_startDate = m_closeDate = QDate();
    m_fileNo.clear();
    m_fileEmp = CurrentEmpGUID();
    m_fileDate = QDate::currentDate();
}

void frmCaseActionFile::OnHost()
{
    if (m_host)
        m_fileEmp = CurrentEmpGUID();
}

void frmCaseActionFile::LoadLists()
{
    QString dataXml;
    if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), dataXml) && m_binder->LoadXml(dataXml))
        m_binder->ImageCombo_LoadData(icFileEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                      QStringLiteral("emp_name"), QStringLiteral("_guid_"));
    icFileEmp->setCurrentIndex(-1);
}

QString frmCaseActionFile::AcceptCase(const QString &sRowXml, qint32 nStatus, const QString &sStatusName)
{
    m_fileNo.clear();
    m_createDate = m_startDate = m_closeDate = QDate();
    const QString error = CaseActionRules::FileStatusError(nStatus, m_caseId, sStatusName);
    if (!error.isEmpty())
        return error;
    PcuGeneralItems row;
    row.Parse(sRowXml);
    m_chargeEmp = row.GetItemValueByName(QStringLiteral("charge_emp_guid"));
    m_createDate = CaseActionRules::DateOfText(row.GetItemValueByName(QStringLiteral("create_date")));
    m_startDate = CaseActionRules::DateOfText(row.GetItemValueByName(QStringLiteral("start_date")));
    m_closeDate = CaseActionRules::DateOfText(row.GetItemValueByName(QStringLiteral("close_date")));
    m_fileNo = row.GetItemValueByName(QStringLiteral("file_no"));
    return {};
}

void frmCaseActionFile::ShowCaseData()
{
    icCaseID->setEditText(m_caseId);
    txtCaseFileNo->setText(m_fileNo);
    txtCreateDate->setText(ShortDate(m_createDate));
    txtStartDate->setText(ShortDate(m_startDate));
    txtCloseDate->setText(ShortDate(m_closeDate));
    if (!m_binder->ImageCombo_SelectItemByIDString(icFileEmp, m_chargeEmp))
        icFileEmp->setCurrentIndex(-1);
}

void frmCaseActionFile::ShowInputData()
{
    txtCaseFileNo->setText(m_fileNo);
    if (!m_binder->ImageCombo_SelectItemByIDString(icFileEmp, m_fileEmp))
        icFileEmp->setCurrentIndex(-1);
    dtpFileDate->setDate(m_fileDate.isValid() ? m_fileDate : QDate::currentDate());
}

bool frmCaseActionFile::ValidateInput(bool bShowMsg)
{
    CaseActionRules::Check check;
    if (m_caseGuid.isEmpty() || m_caseId.isEmpty())
        check = {QStringLiteral("请指定待归档的卷宗编号。"), QStringLiteral("icCaseID")};
    else if (txtCaseFileNo->text().trimmed().isEmpty())
        check = {QStringLiteral("请输入该卷宗的归档编号。"), QStringLiteral("txtCaseFileNo")};
    else if (SelectedKey(icFileEmp).isEmpty())
        check = {QStringLiteral("请选择归档员工。"), QStringLiteral("icFileEmp")};
    return ReportCheck(check, bShowMsg);
}

void frmCaseActionFile::ReadInput()
{
    m_fileNo = txtCaseFileNo->text().trimmed();
    m_fileEmp = SelectedKey(icFileEmp);
    m_fileDate = dtpFileDate->date();
}

bool frmCaseActionFile::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), m_recordGuid);
    row.Add(QStringLiteral("case_guid"), m_caseGuid);
    row.Add(QStringLiteral("case_id"), m_caseId);
    row.Add(QStringLiteral("file_no"), m_fileNo.trimmed());
    row.Add(QStringLiteral("file_emp_guid"), m_fileEmp);
    row.Add(QStringLiteral("file_date"), ShortDate(m_fileDate));
    QString error;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &error)) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    return true;
}

QString frmCaseActionFile::Question() const
{
    return lblWarning->text() + QStringLiteral("\r\n\r\n你现在确定对该卷宗进行归档操作吗？");
}
