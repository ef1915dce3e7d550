// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseActionRestore.h"

#include "ThisUtilsUi.h"

#include "PcuGeneralItems.h"

#include "ThisUtils.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

frmCaseActionRestore::frmCaseActionRestore(QWidget *parent) : frmCaseActionBase(parent)
{
    setObjectName(QStringLiteral("frmCaseActionRestore"));
    setWindowTitle(QStringLiteral("卷宗恢复"));
    BuildCommonControls();
    txtCreateDate = MakeInfoBox("txtCreateDate");
    txtStartDate = MakeInfoBox("txtStartDate");
    txtCloseDate = MakeInfoBox("txtCloseDate");
    txtFileDate = MakeInfoBox("txtFileDate");
    txtFileNo = MakeInfoBox("txtFileNo");
    txtRemark = new QPlainTextEdit(this);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    txtRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemark->setTabChangesFocus(true);
    txtRemark->setFixedHeight(90);
    txtUID1 = new QLineEdit(this);
    txtUID1->setObjectName(QStringLiteral("txtUID1"));
    txtUID2 = new QLineEdit(this);
    txtUID2->setObjectName(QStringLiteral("txtUID2"));
    txtPWD1 = new QLineEdit(this);
    txtPWD1->setObjectName(QStringLiteral("txtPWD1"));
    txtPWD2 = new QLineEdit(this);
    txtPWD2->setObjectName(QStringLiteral("txtPWD2"));
    for (QLineEdit *pwd : {txtPWD1, txtPWD2}) {
        pwd->setEchoMode(QLineEdit::Password);
        pwd->setMaxLength(16);
        pwd->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    MoveOnEnter({txtUID1, txtUID2, txtPWD1, txtPWD2});
    lblWarning = ThisUtils::NamedLabel(this, "lblWarning",
                           QStringLiteral("归档卷宗被恢复后，原来的办案人员便可以对之进行修改，务请慎重进行恢复操作。"));
    lblWarning->hide();

    auto *info = new QGroupBox(QStringLiteral("卷宗信息"), this);
    info->setObjectName(QStringLiteral("fraCaseInfo"));
    auto *infoGrid = new QGridLayout(info);
    infoGrid->addWidget(ThisUtils::NamedLabel(this, "lblCreateDate", QStringLiteral("建立日期：")), 0, 0);
    infoGrid->addWidget(txtCreateDate, 0, 1);
    infoGrid->addWidget(ThisUtils::NamedLabel(this, "lblStartDate", QStringLiteral("收案日期：")), 0, 2);
    infoGrid->addWidget(txtStartDate, 0, 3);
    infoGrid->addWidget(ThisUtils::NamedLabel(this, "lblCloseDate", QStringLiteral("结案日期：")), 1, 0);
    infoGrid->addWidget(txtCloseDate, 1, 1);
    infoGrid->addWidget(ThisUtils::NamedLabel(this, "lblFileDate", QStringLiteral("归档日期：")), 1, 2);
    infoGrid->addWidget(txtFileDate, 1, 3);
    infoGrid->addWidget(ThisUtils::NamedLabel(this, "lblFileNo", QStringLiteral("档案编号：")), 2, 0);
    infoGrid->addWidget(txtFileNo, 2, 1, 1, 3);

    // Both users confirm the restore; the helper checks their names and passwords.
    auto *users = new QGroupBox(QStringLiteral("恢复"), this);
    users->setObjectName(QStringLiteral("fraRestore"));
    auto *userGrid = new QGridLayout(users);
    userGrid->addWidget(ThisUtils::NamedLabel(this, "lblUID1", QStringLiteral("用户名：")), 0, 0);
    userGrid->addWidget(txtUID1, 0, 1);
    userGrid->addWidget(ThisUtils::NamedLabel(this, "lblPWD1", QStringLiteral("密码：")), 0, 2);
    userGrid->addWidget(txtPWD1, 0, 3);
    userGrid->addWidget(ThisUtils::NamedLabel(this, "lblUID2", QStringLiteral("用户名：")), 1, 0);
    userGrid->addWidget(txtUID2, 1, 1);
    userGrid->addWidget(ThisUtils::NamedLabel(this, "lblPWD2", QStringLiteral("密码：")), 1, 2);
    userGrid->addWidget(txtPWD2, 1, 3);

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(icCaseID, 0, 1);
    grid->addWidget(info, 1, 0, 1, 2);
    grid->addWidget(users, 2, 0, 1, 2);
    grid->addWidget(ThisUtils::NamedLabel(this, "lblRemark", QStringLiteral("卷宗恢复情况说明：")), 3, 0, 1, 2);
    grid->addWidget(txtRemark, 4, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setColumnMinimumWidth(1, 300);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);

    QWidget::setTabOrder(icCaseID, txtUID1);
    QWidget::setTabOrder(txtUID1, txtPWD1);
    QWidget::setTabOrder(txtPWD1, txtUID2);
    QWidget::setTabOrder(txtUID2, txtPWD2);
    QWidget::setTabOrder(txtPWD2, txtRemark);
    QWidget::setTabOrder(txtRemark, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdCancel);
    prvReset();
}

void frmCaseActionRestore::prvReset()
{
    m_recordGuid.clear();
    m_caseId.clear();
    m_caseGuid.clear();
    m_caseRow.clear();
    m_createDate = m_startDate = m_closeDate = m_fileDate = QDate();
    m_fileNo.clear();
    m_caseInput = true;
}

QString frmCaseActionRestore::AcceptCase(const QString &sRowXml, qint32 nStatus, const QString &sStatusName)
{
    m_fileNo.clear();
    m_createDate = m_startDate = m_closeDate = m_fileDate = QDate();
    const QString error = CaseActionRules::RestoreStatusError(nStatus, m_caseId, sStatusName);
    if (!error.isEmpty())
        return error;
    PcuGeneralItems row;
    row.Parse(sRowXml);
    const auto date = [&row](const char *name) {
        return CaseActionRules::DateOfText(row.GetItemValueByName(QString::fromLatin1(name)));
    };
    m_createDate = date("create_date");
    m_startDate = date("start_date");
    m_closeDate = date("close_date");
    m_fileDate = date("file_date");
    m_fileNo = row.GetItemValueByName(QStringLiteral("file_no"));
    return {};
}

void frmCaseActionRestore::ShowCaseData()
{
    icCaseID->setEditText(m_caseId);
    txtCreateDate->setText(ShortDate(m_createDate));
    txtStartDate->setText(ShortDate(m_startDate));
    txtCloseDate->setText(ShortDate(m_closeDate));
    txtFileDate->setText(ShortDate(m_fileDate));
    txtFileNo->setText(m_fileNo);
}

void frmCaseActionRestore::ShowInputData()
{
    txtUID1->setText(m_uid1);
    txtUID2->setText(m_uid2);
}

bool frmCaseActionRestore::ValidateInput(bool bShowMsg)
{
    if (m_caseGuid.isEmpty())
        return ReportCheck({QStringLiteral("请输入要恢复的卷宗编号。　"), QStringLiteral("icCaseID")}, bShowMsg);
    if (txtRemark->toPlainText().trimmed().isEmpty()) {
        const bool passed = ReportCheck({QStringLiteral("请输入卷宗恢复的情况说明。"), QStringLiteral("txtRemark")}, bShowMsg);
        txtRemark->selectAll();
        return passed;
    }
    return true;
}

void frmCaseActionRestore::ReadInput()
{
    m_uid1 = txtUID1->text().trimmed();
    m_uid2 = txtUID2->text().trimmed();
    m_pwd1 = txtPWD1->text().trimmed();
    m_pwd2 = txtPWD2->text().trimmed();
    m_remark = txtRemark->toPlainText().trimmed();
}

bool frmCaseActionRestore::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), m_recordGuid);
    row.Add(QStringLiteral("case_guid"), m_caseGuid);
    row.Add(QStringLiteral("case_id"), m_caseId);
    row.Add(QStringLiteral("uid1"), m_uid1);
    row.Add(QStringLiteral("uid2"), m_uid2);
    row.Add(QStringLiteral("pwd1"), m_pwd1);
    row.Add(QStringLiteral("pwd2"), m_pwd2);
    row.Add(QStringLiteral("remark"), m_remark);
    QString error;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &error)) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    // Once handed over for the check, the passwords are kept nowhere in the dialog.
    m_pwd1.clear();
    m_pwd2.clear();
    return true;
}

QString frmCaseActionRestore::Question() const
{
    return lblWarning->text() + QStringLiteral("\r\n\r\n确定现在对该卷宗进行归档恢复操作吗？");
}

void frmCaseActionRestore::AfterRefusedStore()
{
    txtPWD1->clear();
    txtPWD2->clear();
    txtPWD1->setFocus(Qt::OtherFocusReason);
}
