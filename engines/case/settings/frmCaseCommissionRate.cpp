// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseCommissionRate.h"

#include "ThisUtilsUi.h"

#include "CaseSettingRules.h"

#include "PcuGeneralItems.h"

#include "PucCaseInput.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "ThisUtils.h"

#include "PelkError.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Edits the percentage of commission each person on a case receives and shows the running total in
// the list's footer. Naming a case in the input leads to OnCaseDataChanged, which fetches the
// shares into m_data, and ShowData puts them in the list. From then on the list holds the current
// values: ShareCells reads them for the footer and for validation, and m_data lags behind until
// OnOK calls ReadInput and passes the result to Store.
const QString kShare = QStringLiteral("commission_rate");

// commission_rate must equal kShare, and contact_guid is the key field given to InitializeList.
// The share is the one column marked editable.
const QString kColumns = QStringLiteral(
    "<def>"
    "<col field='case_guid' caption='' capalign='c' align='l' width='4' visible='0' selectable='0' removable='0' "
    "resizable='0' editable='0' sortable='0'/>"
    "<col field='contact_guid' caption='' capalign='c' align='l' width='4' visible='0' selectable='0' removable='0' "
    "resizable='0' editable='0' sortable='0'/>"
    "<col field='contact_type' caption='' capalign='c' align='l' width='4' visible='0' selectable='0' removable='0' "
    "resizable='0' editable='0' sortable='0'/>"
    "<col field='emp_guid' caption='' capalign='c' align='l' width='4' visible='0' selectable='0' removable='0' "
    "resizable='0' editable='0' sortable='0'/>"
    "<col field='contact_type_desc' caption='身　份' capalign='c' align='l' width='80' visible='1' selectable='1' "
    "removable='0' resizable='1' editable='0' sortable='1'/>"
    "<col field='contact_name' caption='办案人员' capalign='c' align='l' width='120' visible='1' selectable='1' "
    "removable='0' resizable='1' editable='0' sortable='1'/>"
    "<col field='commission_rate' caption='分成比例(%)' capalign='c' align='r' width='80' visible='1' selectable='1' "
    "removable='0' resizable='1' editable='1' sortable='1'/>"
    "</def>");

} // namespace

frmCaseCommissionRate::frmCaseCommissionRate(QWidget *parent) : frmCaseSettingBase(parent)
{
    setObjectName(QStringLiteral("frmCaseCommissionRate"));
    setWindowTitle(QStringLiteral("卷宗律师分成比例设定"));
    // Creates the case input, its label and the buttons, so it must precede the layouts and the
    // tab order.
    BuildCommonControls();
    auto *lblList = ThisUtils::NamedLabel(this, "lblList", QStringLiteral("在下表中设定每位办案人员的分成比例："));
    pdlList = new PucDataList(this);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    pdlList->setMinimumSize(380, 200);

    auto *caseRow = new QHBoxLayout;
    caseRow->addWidget(lblCaseID);
    caseRow->addWidget(pciCaseID, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(caseRow);
    layout->addWidget(lblList);
    layout->addWidget(pdlList, 1);
    layout->addLayout(buttons);
    setTabOrder(pciCaseID, pdlList);
    setTabOrder(pdlList, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    prvReset();
}

frmCaseCommissionRate::~frmCaseCommissionRate() = default;

// Also unlocks the case input, unlike a failed fetch in OnCaseDataChanged, which clears the two
// data fields itself and so keeps the setting made by SetOption.
void frmCaseCommissionRate::prvReset()
{
    m_caseGuid.clear();
    m_data.clear();
    m_caseInput = true;
}

void frmCaseCommissionRate::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    // Load applies this flag to the case input, so options have to arrive before Load runs.
    m_caseInput = CaseInputFlag(options);
}

void frmCaseCommissionRate::Load()
{
    pdlList->SetBorderStyle(4);
    if (!pdlList->InitializeList(kColumns, QStringLiteral("contact_guid")))
        ThisUtils::ShowErrorMsg(pdlList->GetLastError());
    pdlList->SetColumnEditable(kShare, true);
    pdlList->SetColumnDisplayFormat(kShare, QStringLiteral("%s%%"));
    pdlList->ShowFooter(true);
    // ShowTotal is passed along so that the footer can follow edits in the share column.
    CheckColumnEdits(pdlList, kShare, QStringLiteral("请输入正确的分成比例。"), CaseSettingRules::ShareEdit,
                     [this] { ShowTotal(); });
    pciCaseID->SetEnabled(m_caseInput);
}

// Takes just the case guid from the row, and keeps the present one if the row has none. The shares
// themselves arrive through OnCaseDataChanged.
bool frmCaseCommissionRate::SetData(const QString &sDataXml, const QString &)
{
    EnsureLoaded();
    PcuGeneralItems row;
    if (row.Parse(sDataXml) && row.GetItemByName(QStringLiteral("case_guid")))
        m_caseGuid = row.GetItemValueByName(QStringLiteral("case_guid"));
    ShowData();
    return true;
}

void frmCaseCommissionRate::ShowData()
{
    // Skips a guid the input already holds, so a call coming from OnCaseDataChanged doesn't set
    // the same case again.
    if (pciCaseID->CaseGUID() != m_caseGuid)
        pciCaseID->SetCaseGUID(m_caseGuid);
    // Stays raised for the loop as well as the load, since the cells rewritten there are also
    // changed by code and not by the user.
    m_normalising = true;
    pdlList->LoadData(m_data);
    PucRecordModel *model = pdlList->DataListControl()->RecordModel();
    const qint32 item = pdlList->GetReportControlColItemIndex(kShare);
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex cell = model->index(i, item);
        // Brings each share to one notation after loading; a cell that can't be read as a number
        // becomes 0.
        if (PucRecord *record = model->RecordOf(cell))
            model->setData(cell, CaseSettingRules::TwoDecimals(ThisUtils::StrToDouble(record->Value(item), 0)));
    }
    m_normalising = false;
    ShowTotal();
}

// Reads the list and not m_data, so totals include edits that haven't been stored. Rows the list
// can't deliver are skipped.
QStringList frmCaseCommissionRate::ShareCells() const
{
    QStringList cells;
    for (qint32 i = 0; i < pdlList->DataCount(); ++i) {
        QString key;
        QString rowXml;
        if (!pdlList->GetDataItemByIndex(i, key, &rowXml))
            continue;
        PcuGeneralItems row;
        row.Parse(rowXml);
        cells.append(row.GetItemValueByName(kShare));
    }
    return cells;
}

void frmCaseCommissionRate::ShowTotal()
{
    pdlList->SetFooterText(kShare, CaseSettingRules::ShareTotalText(CaseSettingRules::ShareTotalHundredths(ShareCells())));
    pdlList->DataListControl()->Redraw();
}

void frmCaseCommissionRate::OnCaseDataChanged(const QString &sCaseGUID, const QString &, const QString &)
{
    QString dataXml;
    QString error;
    if (m_events)
        m_events->GetCommissionRateAction(sCaseGUID, dataXml, error);
    else
        error = QStringLiteral("对象变量或 With 块变量未设置");
    if (error.isEmpty()) {
        try {
            // The conversion can throw, so the guid is taken over after it succeeds. An exception
            // becomes an error text and joins the failed fetch and the missing m_events below,
            // where both fields are cleared.
            m_data = CaseSettingRules::SharesAsPercent(dataXml);
            m_caseGuid = sCaseGUID;
        } catch (...) {
            error = pelk::Error::current().description();
        }
    }
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(error);
        m_caseGuid.clear();
        m_data.clear();
    }
    ShowData();
}

bool frmCaseCommissionRate::ValidateInput(bool bShowMsg)
{
    // The case the input holds: an emptied box leaves no case to store for.
    if (pciCaseID->CaseGUID().isEmpty()) {
        if (bShowMsg)
            Refuse(QStringLiteral("请输入待设定的卷宗编号。"), pciCaseID);
        return false;
    }
    const qint64 total = CaseSettingRules::ShareTotalHundredths(ShareCells());
    // 10000 hundredths are 100%. Shares of 60 and 50 give 11000 and are refused; 40 and 50 give
    // 9000, and the user decides whether to go on; exactly 10000 passes without a question.
    if (total > 10000) {
        if (bShowMsg)
            Refuse(QStringLiteral("你输入的分成比例总和超过了１００％，请检查调整。"), nullptr);
        return false;
    }
    if (total < 10000)
        return ThisUtils::ShowYesNoMsg(QStringLiteral("你输入的分成比例总和不够１００％，确定继续吗？"), QStringLiteral("警告"), true);
    return true;
}

void frmCaseCommissionRate::ReadInput()
{
    m_caseGuid = pciCaseID->CaseGUID();
    QStringList rows;
    for (qint32 i = 0; i < pdlList->DataCount(); ++i) {
        QString key;
        QString rowXml;
        if (pdlList->GetDataItemByIndex(i, key, &rowXml))
            rows.append(rowXml);
    }
    // The list shows percentages, as SharesAsPercent delivered them, hence the 100 here where the
    // hourly rates of the charge dialog pass 1.
    m_data = CaseSettingRules::ListDataset(rows, kShare, 100);
}

// Hands out m_data as it is, so ReadInput has to run first for edits to be included. It can't
// fail, which is why OnOK ignores the result.
bool frmCaseCommissionRate::GetData(QString &sDataXml, QString &sExtraDataXml)
{
    sDataXml = m_data;
    sExtraDataXml.clear();
    return true;
}

// Validation comes before ReadInput, so a refused total or a declined question leaves m_data
// untouched. An exception while reading is shown and ends the attempt before Store.
void frmCaseCommissionRate::OnOK()
{
    if (!ValidateInput(true))
        return;
    try {
        ReadInput();
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return;
    }
    QString dataXml;
    QString extra;
    GetData(dataXml, extra);
    Store(m_caseGuid, dataXml, {});
}

void frmCaseCommissionRate::OnSkin(IPelkSkin *cSkin)
{
    pdlList->ApplySkin(cSkin);
}
