// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseOpenDate.h"

#include "PcuGeneralItems.h"

#include "PucCaseInput.h"
#include "PucDateInput.h"

#include "ThisUtils.h"

#include "PelkError.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <optional>

namespace {

const QString kDateForm = QStringLiteral("yyyy-MM-dd");

bool optionSet(const PcuGeneralItems &cItems, const QString &sName)
{
    return ThisUtils::StrToLong(cItems.GetItemValueByName(sName), 0) != 0;
}

QString dateText(QDate dDate)
{
    return dDate.isValid() ? dDate.toString(kDateForm) : QString();
}

// Where the focus goes for a date: the check box while the date is off, as its date edit is
// disabled then.
QWidget *dateFocus(PucDateInput *cInput)
{
    return cInput->HasDate() ? static_cast<QWidget *>(cInput) : cInput->CheckBox();
}

} // namespace

frmCaseOpenDate::frmCaseOpenDate(QWidget *parent)
    : CaseChoiceDialog(parent),
      Frame2(new QGroupBox(QStringLiteral("日期范围"), this)),
      Picture1(new QWidget(Frame2)),
      lblFromDate(new QLabel(QStringLiteral("起始日期："), Picture1)),
      dtpFrom(new PucDateInput(Picture1)),
      lblToDate(new QLabel(QStringLiteral("结束日期："), Picture1)),
      dtpTo(new PucDateInput(Picture1))
{
    setObjectName(QStringLiteral("frmCaseOpenDate"));
    setWindowTitle(QStringLiteral("选择卷宗和日期范围"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Picture1->setObjectName(QStringLiteral("Picture1"));
    lblFromDate->setObjectName(QStringLiteral("lblFromDate"));
    dtpFrom->setObjectName(QStringLiteral("dtpFrom"));
    lblToDate->setObjectName(QStringLiteral("lblToDate"));
    dtpTo->setObjectName(QStringLiteral("dtpTo"));
    lblFromDate->setBuddy(dtpFrom);
    lblToDate->setBuddy(dtpTo);
    // Without the options the dates are required: no check boxes.
    dtpFrom->SetShowCheckBox(false);
    dtpTo->SetShowCheckBox(false);

    auto *dates = new QHBoxLayout(Picture1);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(lblFromDate);
    dates->addWidget(dtpFrom, 1);
    dates->addSpacing(16);
    dates->addWidget(lblToDate);
    dates->addWidget(dtpTo, 1);
    auto *frameLayout = new QVBoxLayout(Frame2);
    frameLayout->addWidget(Picture1);

    auto *caseRow = new QHBoxLayout;
    caseRow->addWidget(lblCaseID);
    caseRow->addWidget(pciCaseID, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(caseRow);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(ButtonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(pciCaseID, dtpFrom);
    setTabOrder(dtpFrom, dtpTo);
    setTabOrder(dtpTo, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

frmCaseOpenDate::~frmCaseOpenDate() = default;

bool frmCaseOpenDate::SetOptions(const QString &sOptionXml)
{
    PcuGeneralItems items;
    QString parseError;
    if (!items.Parse(sOptionXml, false, {}, &parseError))
        throw pelk::Error(pelk::ErrorNumber::Internal, parseError);
    m_bFromNull = optionSet(items, QStringLiteral("from_null"));
    m_bToNull = optionSet(items, QStringLiteral("to_null"));
    m_bDisableFrom = optionSet(items, QStringLiteral("disable_from"));
    m_bDisableTo = optionSet(items, QStringLiteral("disable_to"));
    m_bFutureOK = optionSet(items, QStringLiteral("future_ok"));
    // A locked date cannot be given, so it may stay empty.
    m_bFromNull = m_bFromNull || m_bDisableFrom;
    m_bToNull = m_bToNull || m_bDisableTo;
    return false;
}

void frmCaseOpenDate::InitializeControls()
{
    CaseChoiceDialog::InitializeControls();
    dtpFrom->SetShowCheckBox(m_bFromNull);
    dtpTo->SetShowCheckBox(m_bToNull);
    dtpFrom->setEnabled(!m_bDisableFrom);
    lblFromDate->setEnabled(dtpFrom->isEnabled());
    dtpTo->setEnabled(!m_bDisableTo);
    lblToDate->setEnabled(dtpTo->isEnabled());
    if (m_bDisableFrom)
        dtpFrom->SetHasDate(false);
    if (m_bDisableTo)
        dtpTo->SetHasDate(false);
}

QDate frmCaseOpenDate::InputDate(const QString &sText, bool bMayBeEmpty) const
{
    if (const std::optional<QDate> date = PucDateInput::ReadDate(sText))
        return *date;
    return bMayBeEmpty ? QDate() : QDate::currentDate();
}

void frmCaseOpenDate::TakeInputData(const PcuGeneralItems &cItems)
{
    m_sCaseGUID = cItems.GetItemValueByName(QStringLiteral("case_guid"));
    m_dFrom = InputDate(cItems.GetItemValueByName(QStringLiteral("from_date")), m_bFromNull);
    m_dTo = InputDate(cItems.GetItemValueByName(QStringLiteral("to_date")), m_bToNull);
}

void frmCaseOpenDate::ShowInputData()
{
    pciCaseID->SetCaseGUID(m_sCaseGUID);
    dtpFrom->SetDate(m_dFrom);
    dtpTo->SetDate(m_dTo);
}

void frmCaseOpenDate::CheckInput()
{
    pciCaseID->CheckInputData();
    if (pciCaseID->CaseGUID().isEmpty())
        Refuse(QStringLiteral("请输入要打开的卷宗编号前六位。"), pciCaseID);
    const QDate from = dtpFrom->Date();
    const QDate to = dtpTo->Date();
    if (!from.isValid() && !m_bFromNull)
        Refuse(QStringLiteral("请指定起始日期。"), dateFocus(dtpFrom));
    if (!to.isValid() && !m_bToNull)
        Refuse(QStringLiteral("请指定结束日期。"), dateFocus(dtpTo));
    if (from.isValid() && to.isValid() && from > to)
        Refuse(QStringLiteral("结束日期必须在起始日期之后。"), dateFocus(dtpTo));
    if (!m_bFutureOK) {
        const QDate today = QDate::currentDate();
        if (from.isValid() && from > today)
            Refuse(QStringLiteral("请输入正确的起始日期。"), dateFocus(dtpFrom));
        if (to.isValid() && to > today)
            Refuse(QStringLiteral("请输入正确的结束日期。"), dateFocus(dtpTo));
    }
}

void frmCaseOpenDate::SaveInputData()
{
    m_sCaseGUID = pciCaseID->CaseGUID();
    m_dFrom = dtpFrom->Date();
    m_dTo = dtpTo->Date();
}

void frmCaseOpenDate::BuildOutputData(PcuGeneralItems &cItems) const
{
    cItems.Add(QStringLiteral("emp_guid"), m_sEmpGUID);
    cItems.Add(QStringLiteral("case_guid"), m_sCaseGUID);
    cItems.Add(QStringLiteral("from_date"), dateText(m_dFrom));
    cItems.Add(QStringLiteral("to_date"), dateText(m_dTo));
}
