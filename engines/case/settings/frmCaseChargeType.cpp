// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseChargeType.h"

#include "CaseChargeLimit.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PucBlockTextInput.h"
#include "PucCaseInput.h"
#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace CaseSettingRules;

namespace {

// Edits how a case is charged: the user picks a method, fills the amounts on that method's page
// and adds a remark. The working state is m_data plus m_hourRates, which SetData or
// OnCaseDataChanged fills and ShowData copies into the controls. The controls are not read back
// until OnOK, where ReadInput rebuilds that state, the amount is checked against the charge limit,
// and GetData turns the state into the XML that Store receives. ChooseMethod and ChooseTerms
// decide what is visible, and both end in FitPanels so that the window shrinks or grows with the
// page.
const QString kRate = QStringLiteral("hour_rate");
const QString kNotice = QStringLiteral("提示");
const QString kValueFormat = QStringLiteral("###,###,###,##0.00");
const QString kPayFormat = QStringLiteral("###,###,##0.00");

// Field names here are the link to the rest of the class: contact_guid is the key field given to
// InitializeList and hour_rate must equal kRate. The four guid and type columns are hidden, and
// hour_rate is the one column marked editable.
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
    "<col field='case_contact_type_desc' caption='身　份' capalign='c' align='l' width='80' visible='1' selectable='1' "
    "removable='0' resizable='1' editable='0' sortable='1'/>"
    "<col field='emp_name' caption='办案人员' capalign='c' align='l' width='120' visible='1' selectable='1' "
    "removable='0' resizable='1' editable='0' sortable='1'/>"
    "<col field='hour_rate' caption='小时费率(元/小时)' capalign='c' align='r' width='120' visible='1' selectable='1' "
    "removable='0' resizable='1' editable='1' sortable='1' form='amount'/>"
    "</def>");

} // namespace

frmCaseChargeType::frmCaseChargeType(QWidget *parent)
    : frmCaseSettingBase(parent), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmCaseChargeType"));
    setWindowTitle(QStringLiteral("卷宗收费方式"));
    // Has to come first, because the case input, its label and the OK and Cancel buttons it
    // creates are placed in the layouts and the tab order below.
    BuildCommonControls();
    auto *lblChargeType = ThisUtils::NamedLabel(this, "lblChargeType", QStringLiteral("收费方式："));
    icChargeType = new QComboBox(this);
    icChargeType->setObjectName(QStringLiteral("icChargeType"));
    // The activated signal fires on a choice by the user and not on setCurrentIndex, so code that
    // selects an item has to call ChooseMethod itself, as ShowData does.
    connect(icChargeType, &QComboBox::activated, this, [this] { ChooseMethod(); });

    fraCharge = new QGroupBox(QStringLiteral("收费明细"), this);
    fraCharge->setObjectName(QStringLiteral("fraCharge"));
    picCharge = new QStackedWidget(fraCharge);
    picCharge->setObjectName(QStringLiteral("picCharge"));

    // The page for no method or an unknown one. It has no layout, which is why FitPanels tests for
    // one.
    picNone = new QWidget(picCharge);
    picNone->setObjectName(QStringLiteral("picNone"));

    // By case value.
    picBiaoDi = new QWidget(picCharge);
    picBiaoDi->setObjectName(QStringLiteral("picBiaoDi"));
    // MakeNumberEdit creates the edits as children of the dialog; adding them to a page's grid
    // reparents them to that page, so they hide and show with it.
    txtCaseValueBiaoDi = MakeNumberEdit("txtCaseValueBiaoDi", kValueFormat);
    txtPercentBiaoDi = MakeNumberEdit("txtPercentBiaoDi", QStringLiteral("##0.0#"));
    {
        auto *grid = new QGridLayout(picBiaoDi);
        grid->addWidget(ThisUtils::NamedLabel(picBiaoDi, "lblCaseValueBiaoDi", QStringLiteral("案　　值：")), 0, 0);
        grid->addWidget(txtCaseValueBiaoDi, 0, 1);
        grid->addWidget(ThisUtils::NamedLabel(picBiaoDi, "lblCaseValueBiaoDiUnit", QStringLiteral("元")), 0, 2);
        grid->addWidget(ThisUtils::NamedLabel(picBiaoDi, "lblPercentBiaoDi", QStringLiteral("收取比例：")), 1, 0);
        grid->addWidget(txtPercentBiaoDi, 1, 1);
        grid->addWidget(ThisUtils::NamedLabel(picBiaoDi, "lblPercentBiaoDiUnit", QStringLiteral("％")), 1, 2);
        grid->addWidget(ThisUtils::NamedLabel(picBiaoDi, "lblBDRemark", QStringLiteral("收费备注：")), 2, 0);
        grid->setColumnStretch(1, 1);
    }

    // Hourly.
    picJiShi = new QWidget(picCharge);
    picJiShi->setObjectName(QStringLiteral("picJiShi"));
    pdlList = new PucDataList(picJiShi);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    pdlList->setMinimumSize(360, 140);
    {
        auto *box = new QVBoxLayout(picJiShi);
        box->addWidget(ThisUtils::NamedLabel(picJiShi, "lblList", QStringLiteral("设定办案人员的小时费率：")));
        box->addWidget(pdlList, 1);
        box->addWidget(ThisUtils::NamedLabel(picJiShi, "lblJsRemark", QStringLiteral("收费备注：")));
    }

    // Agreed amount, once or in instalments.
    picXieYi = new QWidget(picCharge);
    picXieYi->setObjectName(QStringLiteral("picXieYi"));
    txtCaseValueXieYi = MakeNumberEdit("txtCaseValueXieYi", kValueFormat);
    // Both radio buttons share the parent picXieYi, and Qt makes sibling radio buttons exclusive,
    // so checking one clears the other without a button group.
    optXieYiTotal = new QRadioButton(QStringLiteral("一次性收费"), picXieYi);
    optXieYiTotal->setObjectName(QStringLiteral("optXieYiTotal"));
    optXieYiTerms = new QRadioButton(QStringLiteral("分期收费"), picXieYi);
    optXieYiTerms->setObjectName(QStringLiteral("optXieYiTerms"));
    connect(optXieYiTotal, &QRadioButton::clicked, this, [this] { ChooseTerms(); });
    connect(optXieYiTerms, &QRadioButton::clicked, this, [this] { ChooseTerms(); });
    txtBasePayXieYi = MakeNumberEdit("txtBasePayXieYi", kPayFormat);
    txtTermsPayXieYi = MakeNumberEdit("txtTermsPayXieYi", kPayFormat);
    txtTermsXieYi = MakeNumberEdit("txtTermsXieYi", QStringLiteral("###,##0"));
    {
        auto *grid = new QGridLayout(picXieYi);
        grid->addWidget(ThisUtils::NamedLabel(picXieYi, "lblCaseValueXieYi", QStringLiteral("案　　值：")), 0, 0);
        grid->addWidget(txtCaseValueXieYi, 0, 1);
        grid->addWidget(ThisUtils::NamedLabel(picXieYi, "lblCaseValueXieYiUnit", QStringLiteral("元")), 0, 2);
        grid->addWidget(ThisUtils::NamedLabel(picXieYi, "lblXieYiMode", QStringLiteral("收费方式：")), 1, 0);
        auto *modes = new QHBoxLayout;
        modes->addWidget(optXieYiTotal);
        modes->addWidget(optXieYiTerms);
        modes->addStretch(1);
        grid->addLayout(modes, 1, 1, 1, 2);
        auto *lblBasePay = ThisUtils::NamedLabel(picXieYi, "lblBasePayXieYi", QStringLiteral("协议金额："));
        auto *lblBasePayUnit = ThisUtils::NamedLabel(picXieYi, "lblBasePayXieYiUnit", QStringLiteral("元"));
        grid->addWidget(lblBasePay, 2, 0);
        grid->addWidget(txtBasePayXieYi, 2, 1);
        grid->addWidget(lblBasePayUnit, 2, 2);
        auto *lblTermsPay = ThisUtils::NamedLabel(picXieYi, "lblTermsPayXieYi", QStringLiteral("每期金额："));
        auto *lblTermsPayUnit = ThisUtils::NamedLabel(picXieYi, "lblTermsPayXieYiUnit", QStringLiteral("元"));
        grid->addWidget(lblTermsPay, 3, 0);
        grid->addWidget(txtTermsPayXieYi, 3, 1);
        grid->addWidget(lblTermsPayUnit, 3, 2);
        auto *lblTerms = ThisUtils::NamedLabel(picXieYi, "lblTermsXieYi", QStringLiteral("协议期数："));
        auto *lblTermsUnit = ThisUtils::NamedLabel(picXieYi, "lblTermsXieYiUnit", QStringLiteral("期"));
        grid->addWidget(lblTerms, 4, 0);
        grid->addWidget(txtTermsXieYi, 4, 1);
        grid->addWidget(lblTermsUnit, 4, 2);
        grid->addWidget(ThisUtils::NamedLabel(picXieYi, "lblXYRemark", QStringLiteral("收费备注：")), 5, 0);
        grid->setColumnStretch(1, 1);
        // ChooseTerms shows one of these two lists and hides the other. A widget added to the rows
        // must join the matching list too, or it stays visible in both modes, as the case value
        // row does on purpose.
        m_singleRow = {lblBasePay, txtBasePayXieYi, lblBasePayUnit};
        m_termsRows = {lblTermsPay, txtTermsPayXieYi, lblTermsPayUnit, lblTerms, txtTermsXieYi, lblTermsUnit};
    }

    // Risk agreement.
    picFengXian = new QWidget(picCharge);
    picFengXian->setObjectName(QStringLiteral("picFengXian"));
    txtCaseValueFengXian = MakeNumberEdit("txtCaseValueFengXian", kValueFormat);
    txtBasePayFengXian = MakeNumberEdit("txtBasePayFengXian", kValueFormat);
    {
        auto *grid = new QGridLayout(picFengXian);
        grid->addWidget(ThisUtils::NamedLabel(picFengXian, "lblCaseValueFengXian", QStringLiteral("案　　值：")), 0, 0);
        grid->addWidget(txtCaseValueFengXian, 0, 1);
        grid->addWidget(ThisUtils::NamedLabel(picFengXian, "lblCaseValueFengXianUnit", QStringLiteral("元")), 0, 2);
        grid->addWidget(ThisUtils::NamedLabel(picFengXian, "lblBasePayFengXian", QStringLiteral("基本收费：")), 1, 0);
        grid->addWidget(txtBasePayFengXian, 1, 1);
        grid->addWidget(ThisUtils::NamedLabel(picFengXian, "lblBasePayFengXianUnit", QStringLiteral("元")), 1, 2);
        grid->addWidget(ThisUtils::NamedLabel(picFengXian, "lblFXRemark", QStringLiteral("收费备注：")), 2, 0);
        grid->setColumnStretch(1, 1);
    }

    // A stacked widget makes its first page current, so the dialog starts on picNone. Elsewhere
    // pages are found by pointer, so their order carries no other meaning.
    for (QWidget *page : {picNone, picBiaoDi, picJiShi, picXieYi, picFengXian})
        picCharge->addWidget(page);
    // One remark box serves every method, whatever its name suggests. It sits below the stack
    // while its label is the last row of each page with amounts or rates, so a new row on a page
    // belongs above that label.
    pbtAgreementFengXian = new PucBlockTextInput(fraCharge);
    pbtAgreementFengXian->setObjectName(QStringLiteral("pbtAgreementFengXian"));
    pbtAgreementFengXian->setMinimumSize(360, 110);
    auto *frame = new QVBoxLayout(fraCharge);
    frame->addWidget(picCharge);
    frame->addWidget(pbtAgreementFengXian, 1);

    auto *head = new QGridLayout;
    head->addWidget(lblCaseID, 0, 0);
    head->addWidget(pciCaseID, 0, 1);
    head->addWidget(lblChargeType, 1, 0);
    head->addWidget(icChargeType, 1, 1);
    head->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(fraCharge, 1);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint: the user can't resize it, and it follows each
    // change that FitPanels makes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The pairs must be linked from front to back, first pciCaseID to icChargeType, then
    // icChargeType to txtCaseValueXieYi, because each call places its second widget right behind
    // the first. Controls on hidden pages stay in the chain, and Qt passes over them when Tab is
    // pressed.
    QWidget *order[] = {pciCaseID, icChargeType, txtCaseValueXieYi, optXieYiTotal, optXieYiTerms, txtTermsPayXieYi,
                        txtTermsXieYi, txtCaseValueFengXian, txtBasePayFengXian, txtCaseValueBiaoDi, txtPercentBiaoDi,
                        pbtAgreementFengXian, cmdOK, cmdCancel, pdlList, txtBasePayXieYi};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    prvReset();
}

// Defined here and not in the header because m_binder's unique_ptr needs the complete
// PcuDataCtrlHelper to delete it, and the header just forward declares that class.
frmCaseChargeType::~frmCaseChargeType() = default;

// Stores the number format in the Tag property, which is also how eventFilter recognises a number
// edit. An edit made with an empty format would get no key filtering and no clean-up on leaving.
QLineEdit *frmCaseChargeType::MakeNumberEdit(const char *sName, const QString &sFormat)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(sName));
    edit->setProperty("Tag", sFormat);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->installEventFilter(this);
    return edit;
}

// Clears the data but neither the controls nor m_caseInput; callers that want the screen to follow
// must call ShowData afterwards.
void frmCaseChargeType::prvReset()
{
    m_data = ChargeData{};
    m_hourRates.clear();
}

void frmCaseChargeType::SetOption(const QString &sOptionXml)
{
    // The dialog works on the case it was opened for, whatever the options say.
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    // Load passes this flag to the case input, so it has to be set before Load runs.
    m_caseInput = false;
}

void frmCaseChargeType::Load()
{
    icChargeType->clear();
    for (qint32 method : ChargeMethodOrder()) {
        icChargeType->addItem(ChargeMethodName(method));
        // The method's number is stored as a key under KeyRole, and the binder turns it back into
        // an ID string. Selection therefore depends on the number and not on the caption or the
        // position in the list.
        icChargeType->setItemData(icChargeType->count() - 1,
                                  PcuDataCtrlHelper::GenerateKeyFromIDString(QString::number(method)),
                                  PcuDataCtrlHelper::KeyRole);
    }
    // Adding the first item to an empty combo box selects it, so the selection is cleared to avoid
    // presenting a method nobody chose.
    icChargeType->setCurrentIndex(-1);
    pdlList->SetBorderStyle(4);
    // A failure is reported but doesn't stop Load, so the remaining controls are still set up.
    if (!pdlList->InitializeList(kColumns, QStringLiteral("contact_guid")))
        ThisUtils::ShowErrorMsg(pdlList->GetLastError());
    pdlList->SetColumnEditable(kRate, true);
    CheckColumnEdits(pdlList, kRate, QStringLiteral("请输入正确的小时费率。"), HourRateEdit);
    pciCaseID->SetEnabled(m_caseInput);
    pbtAgreementFengXian->SetButtonPosition(PBP_BOTTOM);
    // Keep this equal to the limit that ReadInput passes to GetText.
    pbtAgreementFengXian->SetMaxLength(1000);
    pbtAgreementFengXian->SetShowLoadButton(true);
    pbtAgreementFengXian->SetShowSaveButton(false);
    pbtAgreementFengXian->SetShowWordCount(true);
}

bool frmCaseChargeType::SetData(const QString &sDataXml, const QString &sExtraDataXml)
{
    // The method items and the list columns come from Load, so they must exist before ShowData
    // selects a method and loads rows.
    EnsureLoaded();
    ReadChargeRow(sDataXml, m_data);
    m_hourRates = sExtraDataXml;
    ShowData();
    return true;
}

// Copies m_data and m_hourRates into the controls. The edits of every page are filled, not just
// those of the page on show, so the user can switch methods and still see the values.
void frmCaseChargeType::ShowData()
{
    // Setting the case can lead back here through OnCaseDataChanged. The comparison avoids setting
    // a guid the input already holds and so ends that round.
    if (pciCaseID->CaseGUID() != m_data.caseGuid)
        pciCaseID->SetCaseGUID(m_data.caseGuid);
    if (!m_binder->ImageCombo_SelectItemByIDString(icChargeType, QString::number(m_data.chargeType)))
        icChargeType->setCurrentIndex(-1);
    // The payment mode is not stored as such but inferred: a base payment of 5000 selects the
    // single payment, while a base payment of 0 selects instalments, also for a case with no
    // amounts yet.
    if (m_data.basePay > 0)
        optXieYiTotal->setChecked(true);
    else
        optXieYiTerms->setChecked(true);
    // Neither setChecked nor a selection made by code emits the signals connected in the
    // constructor, so the rows and the page are updated by hand.
    ChooseTerms();
    ChooseMethod();
    for (QLineEdit *edit : {txtCaseValueBiaoDi, txtCaseValueXieYi, txtCaseValueFengXian})
        ThisUtils::SetTextBoxNumber(edit, m_data.caseValue, false);
    for (QLineEdit *edit : {txtBasePayXieYi, txtBasePayFengXian})
        ThisUtils::SetTextBoxNumber(edit, m_data.basePay, false);
    ThisUtils::SetTextBoxNumber(txtTermsPayXieYi, m_data.termsPay, false);
    ThisUtils::SetTextBoxNumber(txtTermsXieYi, m_data.terms, false);
    ThisUtils::SetTextBoxNumber(txtPercentBiaoDi, m_data.percentage, false);
    pbtAgreementFengXian->SetText(m_data.remark);
    // Marks the rows as being loaded by code and not typed by the user; it must be lowered again
    // as soon as the load is done.
    m_normalising = true;
    pdlList->LoadData(m_hourRates);
    m_normalising = false;
    pdlList->DataListControl()->Redraw();
}

// Fetches the charge data of the case the input reports. An empty error text means success; a
// missing m_events is treated like a failed fetch. On failure the data is cleared before ShowData,
// so the previous case's amounts don't stay on screen under another case.
void frmCaseChargeType::OnCaseDataChanged(const QString &sCaseGUID, const QString &, const QString &)
{
    QString dataXml;
    QString extraXml;
    QString error;
    if (m_events)
        m_events->GetChargeDataAction(sCaseGUID, dataXml, extraXml, error);
    else
        error = QStringLiteral("对象变量或 With 块变量未设置");
    if (error.isEmpty()) {
        m_data.caseGuid = sCaseGUID;
        ReadChargeRow(dataXml, m_data);
        // Set again after the row is read, so the guid reported by the input wins over one that
        // the row may have brought.
        m_data.caseGuid = sCaseGUID;
        m_hourRates = extraXml;
    } else {
        ThisUtils::ShowErrorMsg(error);
        prvReset();
    }
    ShowData();
}

// Answers from the page on show and not from the combo box, the reverse of the switch in
// ChooseMethod. A new method needs a branch in both.
qint32 frmCaseChargeType::ShownPanel() const
{
    QWidget *page = picCharge->currentWidget();
    if (page == picBiaoDi)
        return kChargeByValue;
    if (page == picJiShi)
        return kChargeHourly;
    if (page == picXieYi)
        return kChargeAgreed;
    if (page == picFengXian)
        return kChargeRisk;
    return 0;
}

void frmCaseChargeType::ChooseMethod()
{
    QString id;
    if (icChargeType->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemIDString(icChargeType, id);
    // With nothing selected the ID stays empty, the fallback 0 applies and the default branch
    // shows the empty page.
    switch (ThisUtils::StrToLong(id, 0)) {
    case kChargeByValue:
        picCharge->setCurrentWidget(picBiaoDi);
        break;
    case kChargeHourly:
        picCharge->setCurrentWidget(picJiShi);
        break;
    case kChargeAgreed:
        picCharge->setCurrentWidget(picXieYi);
        break;
    case kChargeRisk:
        picCharge->setCurrentWidget(picFengXian);
        break;
    default:
        picCharge->setCurrentWidget(picNone);
        break;
    }
    FitPanels();
}

// Hidden widgets take no room in a grid, so the rows below move up; FitPanels then lets the window
// follow.
void frmCaseChargeType::ChooseTerms()
{
    const bool single = optXieYiTotal->isChecked();
    for (QWidget *w : m_singleRow)
        w->setVisible(single);
    for (QWidget *w : m_termsRows)
        w->setVisible(!single);
    FitPanels();
}

void frmCaseChargeType::FitPanels()
{
    for (int i = 0; i < picCharge->count(); ++i) {
        QWidget *page = picCharge->widget(i);
        const bool shown = page == picCharge->currentWidget();
        // A stack normally sizes itself for its largest page. Ignoring the hidden ones makes the
        // current page alone decide the size.
        page->setSizePolicy(shown ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                            shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        if (shown && page->layout())
            page->layout()->activate();
    }
    // The stack leaves pages of an ignored size out of its size; the fixed-size window follows.
    for (QLayout *l : {picCharge->layout(), fraCharge->layout(), layout()}) {
        if (l)
            l->invalidate();
    }
    picCharge->updateGeometry();
    if (layout())
        layout()->activate();
}

// Tidies a number edit when it loses focus and keeps its twins on other pages equal. A typed -5
// becomes 0, and a case value of 20000 entered on one page is written to all three case value
// edits.
void frmCaseChargeType::LeaveNumberEdit(QLineEdit *cEdit)
{
    double value = ThisUtils::GetTextBoxNumber(cEdit);
    if (value < 0)
        value = 0;
    if (cEdit == txtCaseValueBiaoDi || cEdit == txtCaseValueXieYi || cEdit == txtCaseValueFengXian) {
        for (QLineEdit *edit : {txtCaseValueBiaoDi, txtCaseValueXieYi, txtCaseValueFengXian})
            ThisUtils::SetTextBoxNumber(edit, value, false);
    } else if (cEdit == txtBasePayXieYi || cEdit == txtBasePayFengXian) {
        // The agreed amount and the risk method's basic charge are one field, basePay, in m_data,
        // so their edits are kept in step as well.
        for (QLineEdit *edit : {txtBasePayXieYi, txtBasePayFengXian})
            ThisUtils::SetTextBoxNumber(edit, value, false);
    } else if (cEdit == txtPercentBiaoDi) {
        ThisUtils::SetTextBoxNumber(cEdit, LimitPercentage(value), false);
    } else {
        ThisUtils::SetTextBoxNumber(cEdit, value, false);
    }
}

// Handles focus and keys of the edits made by MakeNumberEdit. The focus cases return false so that
// the line edit still processes the event itself.
bool frmCaseChargeType::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && !edit->property("Tag").toString().isEmpty()) {
        switch (event->type()) {
        case QEvent::FocusIn:
            ThisUtils::SelectTextBoxText(edit, false);
            return false;
        case QEvent::FocusOut:
            LeaveNumberEdit(edit);
            return false;
        case QEvent::KeyPress: {
            // A key without a character code passes through unfiltered. For the others the filter
            // sets the code to 0 to reject the character, and returning true then keeps it from
            // the edit.
            const std::optional<qint32> code = ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
            if (!code)
                return false;
            qint32 keyAscii = *code;
            ThisUtils::FilterTextBoxNumberKey(keyAscii, edit);
            return keyAscii == 0;
        }
        default:
            return false;
        }
    }
    return frmCaseSettingBase::eventFilter(watched, event);
}

// Rebuilds m_data from the controls, starting from a reset so that amounts belonging to other
// methods are not carried into the result. When it returns false, m_data has already been cleared
// apart from the case guid, while the controls keep what the user typed.
bool frmCaseChargeType::ReadInput()
{
    prvReset();
    m_data.caseGuid = pciCaseID->CaseGUID();
    QString remark;
    if (!pbtAgreementFengXian->GetText(remark, 1000, true)) {
        pbtAgreementFengXian->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_data.remark = remark;
    QString id;
    if (icChargeType->currentIndex() >= 0 && m_binder->ImageCombo_GetSelectedItemIDString(icChargeType, id))
        m_data.chargeType = ThisUtils::StrToLong(id, kChargeUnknown);
    switch (m_data.chargeType) {
    case kChargeByValue:
        m_data.caseValue = ThisUtils::GetTextBoxNumber(txtCaseValueBiaoDi);
        m_data.percentage = ThisUtils::GetTextBoxNumber(txtPercentBiaoDi);
        break;
    case kChargeHourly: {
        QStringList rows;
        // Rows are taken from the list as it stands, including rates edited since loading; a row
        // the list can't deliver is left out.
        for (qint32 i = 0; i < pdlList->DataCount(); ++i) {
            QString key;
            QString rowXml;
            if (pdlList->GetDataItemByIndex(i, key, &rowXml))
                rows.append(rowXml);
        }
        m_hourRates = ListDataset(rows, kRate, 1);
        break;
    }
    case kChargeAgreed:
        m_data.caseValue = ThisUtils::GetTextBoxNumber(txtCaseValueXieYi);
        // Reads either the single amount or the instalment fields, never both. ShowData later
        // tells the two modes apart by basePay.
        if (optXieYiTotal->isChecked()) {
            m_data.basePay = ThisUtils::GetTextBoxNumber(txtBasePayXieYi);
        } else {
            m_data.termsPay = ThisUtils::GetTextBoxNumber(txtTermsPayXieYi);
            // The number of instalments is an integer in m_data; a value that doesn't convert to
            // 32 bits counts as 0.
            m_data.terms = pelk::conv::toInt32(ThisUtils::GetTextBoxNumber(txtTermsXieYi)).value_or(0);
        }
        break;
    case kChargeRisk:
        m_data.caseValue = ThisUtils::GetTextBoxNumber(txtCaseValueFengXian);
        m_data.basePay = ThisUtils::GetTextBoxNumber(txtBasePayFengXian);
        break;
    default:
        break;
    }
    return true;
}

// Works from m_data and not from the controls, so ReadInput must run first for edits to count. On
// failure the error is shown and both output strings are left as they were.
bool frmCaseChargeType::GetData(QString &sDataXml, QString &sExtraDataXml)
{
    QString rowXml;
    QString error;
    if (!BuildChargeRow(m_data, rowXml, error)) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    sDataXml = rowXml;
    sExtraDataXml = m_hourRates;
    return true;
}

// Checks and stores in a fixed order: case, input, case value, charge limit, then XML. Each
// failure returns before Store, leaving the dialog open for correction.
void frmCaseChargeType::OnOK()
{
    if (pciCaseID->CaseGUID().isEmpty()) {
        Refuse(QStringLiteral("请输入待设定的卷宗编号。"), pciCaseID);
        return;
    }
    try {
        if (!ReadInput())
            return;
        // Hourly charging is exempt because ReadInput takes no case value for it. The exception
        // thrown here is caught below, so this message and those from the calculation or the limit
        // check share one way of being shown.
        if (m_data.caseValue == 0 && m_data.chargeType != kChargeHourly)
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("请输入本案案值。"));
        const pelk::Currency amount = ChargeAmount(m_data, optXieYiTerms->isChecked());
        const CaseChargeLimit::Answer limit =
            CaseChargeLimit::Check(m_host, m_data.chargeType, amount, pelk::Currency::fromDouble(m_data.caseValue));
        if (!limit.Allowed())
            throw pelk::Error(pelk::ErrorNumber::Internal, limit.text);
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description(), kNotice);
        return;
    }
    QString dataXml;
    QString extraXml;
    if (!GetData(dataXml, extraXml))
        return;
    Store(m_data.caseGuid, dataXml, extraXml);
}

void frmCaseChargeType::OnSkin(IPelkSkin *cSkin)
{
    pbtAgreementFengXian->ApplySkin(cSkin);
    pdlList->ApplySkin(cSkin);
}
