// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseSFB_T3.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PucDateInput.h"
#include "TextBoxMaxLength.h"
#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include "PelkError.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Builds and runs the parameter dialog of the statistics table, with m_values as the state between
// XML and controls. SetData reads XML into m_values and prvShowValues puts it on the controls; OK
// checks the two dates, and prvReadControls brings the inputs back for GetData to write. The event
// filter handles number keys, Enter and reformatting, and text changes in the three money boxes
// work out the balance. SetHostObj must come before Load, which needs the host and the lookup
// manager, and Load before SetData, because a picker can select an employee only once it is
// filled.
const QString kMoneyFormat = QStringLiteral("#,###,##0.####");
const QString kCountFormat = QStringLiteral("#,###,##0");

// Twips to pixels at 96 dpi, as the forms were laid out.
constexpr int px(int twips)
{
    // An inch is 1440 twips and 96 pixels, so 15 twips make a pixel: 1350 gives 90. The division
    // drops any remainder.
    return twips / 15;
}

QLineEdit *numberBox(QWidget *parent, const char *name, const QString &format, qsizetype maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The format travels with the box: later calls of SetTextBoxNumber pass only the box and the
    // value.
    box->setProperty("Tag", format);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The key filter sees every character only without an input method.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setFixedWidth(px(1350));
    new TextBoxMaxLength(box, maxLength);
    return box;
}

// Enter moves on as Tab does.
bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// Builds the controls, layout, tab order and connections, then sets m_values to its defaults. The
// controls do not show those values until Load calls prvShowValues.
frmCaseSFB_T3::frmCaseSFB_T3(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_filler(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmCaseSFB_T3"));
    setWindowTitle(QStringLiteral("律师业务统计表"));
    setSizeGripEnabled(false);

    Label1 = ThisUtils::NamedLabel(this, "Label1", QStringLiteral("统计年度："));
    dtpYear = new QDateEdit(this);
    dtpYear->setObjectName(QStringLiteral("dtpYear"));
    dtpYear->setDisplayFormat(QStringLiteral("yyyy"));
    dtpYear->setFixedWidth(px(1350));
    opt1HY = new QRadioButton(QStringLiteral("上半年"), this);
    opt1HY->setObjectName(QStringLiteral("opt1HY"));
    opt2HY = new QRadioButton(QStringLiteral("下半年"), this);
    opt2HY->setObjectName(QStringLiteral("opt2HY"));
    optWholeYear = new QRadioButton(QStringLiteral("全年"), this);
    optWholeYear->setObjectName(QStringLiteral("optWholeYear"));
    // The group keeps exactly one option checked once the first is set, so prvReadControls can
    // take "neither of the first two" as the whole year.
    auto *modes = new QButtonGroup(this);
    for (QRadioButton *option : {opt1HY, opt2HY, optWholeYear})
        modes->addButton(option);
    opt1HY->setChecked(true);

    Label5 = ThisUtils::NamedLabel(this, "Label5", QStringLiteral("期初结余(万元)："));
    txtStartBalance = numberBox(this, "txtStartBalance", kMoneyFormat, 14);
    Label6 = ThisUtils::NamedLabel(this, "Label6", QStringLiteral("收\u3000\u3000入(万元)："));
    txtIncome = numberBox(this, "txtIncome", kMoneyFormat, 14);
    Label7 = ThisUtils::NamedLabel(this, "Label7", QStringLiteral("支\u3000\u3000出(万元)："));
    txtOutgo = numberBox(this, "txtOutgo", kMoneyFormat, 14);
    Label8 = ThisUtils::NamedLabel(this, "Label8", QStringLiteral("期末结余(万元)："));
    txtBalance = numberBox(this, "txtBalance", kMoneyFormat, 14);
    // Worked out, never typed: locked, skipped by Tab, on the button face.
    txtBalance->setReadOnly(true);
    txtBalance->setFocusPolicy(Qt::ClickFocus);
    txtBalance->setBackgroundRole(QPalette::Button);
    QPalette face = txtBalance->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    txtBalance->setPalette(face);
    Label9 = ThisUtils::NamedLabel(this, "Label9", QStringLiteral("解答法律咨询："));
    txtAnswerQ = numberBox(this, "txtAnswerQ", kCountFormat, 10);
    lblChargeEmp = ThisUtils::NamedLabel(this, "lblChargeEmp", QStringLiteral("填表人："));
    icFillEmp = new QComboBox(this);
    icFillEmp->setObjectName(QStringLiteral("icFillEmp"));
    icFillEmp->setFixedWidth(px(3225));
    Label2 = ThisUtils::NamedLabel(this, "Label2", QStringLiteral("核表人："));
    icCheckEmp = new QComboBox(this);
    icCheckEmp->setObjectName(QStringLiteral("icCheckEmp"));
    icCheckEmp->setFixedWidth(px(3225));
    Label3 = ThisUtils::NamedLabel(this, "Label3", QStringLiteral("填表日期："));
    dtpFillDate = new PucDateInput(this);
    dtpFillDate->setObjectName(QStringLiteral("dtpFillDate"));
    dtpFillDate->SetShowCheckBox(true);
    // 109 pixels from the twips and 24 more, 133 in all.
    dtpFillDate->setFixedWidth(px(1635) + 24);
    Label4 = ThisUtils::NamedLabel(this, "Label4", QStringLiteral("单位名称："));
    txtCompany = new QLineEdit(this);
    txtCompany->setObjectName(QStringLiteral("txtCompany"));
    txtCompany->setFixedWidth(px(3225));
    new TextBoxMaxLength(txtCompany, 128);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With autoDefault off, QDialog has no button to press on Enter, so Enter in a field cannot
    // confirm the dialog by accident.
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFixedWidth(px(1200));
    }

    auto *grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, px(1485));
    const auto row = [&](int r, QLabel *label, QWidget *control) {
        grid->addWidget(label, r, 0);
        grid->addWidget(control, r, 1, Qt::AlignLeft);
    };
    row(0, Label1, dtpYear);
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(opt1HY);
    modeRow->addWidget(opt2HY);
    modeRow->addWidget(optWholeYear);
    modeRow->addStretch(1);
    grid->addLayout(modeRow, 1, 1);
    row(2, Label5, txtStartBalance);
    row(3, Label6, txtIncome);
    row(4, Label7, txtOutgo);
    row(5, Label8, txtBalance);
    row(6, Label9, txtAnswerQ);
    row(7, lblChargeEmp, icFillEmp);
    row(8, Label2, icCheckEmp);
    row(9, Label3, dtpFillDate);
    row(10, Label4, txtCompany);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch(1);
    root->addLayout(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized by hand.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // setTabOrder links two widgets at a time, so the chain is made from neighbours in this list.
    // txtBalance is left out on purpose, as it takes no Tab focus.
    QWidget *order[] = {dtpYear,    opt1HY,     opt2HY,      optWholeYear, txtStartBalance, txtIncome,
                        txtOutgo,   txtAnswerQ, icFillEmp,   icCheckEmp,   dtpFillDate,     txtCompany,
                        cmdOK,      cmdCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (QWidget *watched : std::initializer_list<QWidget *>{txtStartBalance, txtIncome, txtOutgo, txtAnswerQ,
                                                            txtBalance, txtCompany, icFillEmp, icCheckEmp})
        watched->installEventFilter(this);
    // The keys arrive at the inner editor, not at the input around it; eventFilter compares with
    // the same DateEdit().
    dtpFillDate->DateEdit()->installEventFilter(this);
    // textChanged also fires for text set by code, so prvShowValues gets its balance through here.
    // txtBalance is not connected, so writing it starts no further round.
    for (QLineEdit *box : {txtStartBalance, txtIncome, txtOutgo})
        connect(box, &QLineEdit::textChanged, this, [this] { prvUpdateBalance(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    prvReset();
}

// Defined here because the header only forward-declares PcuDataCtrlHelper, and the unique_ptr
// needs the complete type to delete it. After an explicit Unload the call does nothing.
frmCaseSFB_T3::~frmCaseSFB_T3()
{
    Unload();
}

void frmCaseSFB_T3::prvReset()
{
    // Only the stored values change here; the controls keep what they show.
    m_values = SfbT3Params::Reset(QDate::currentDate());
}

void frmCaseSFB_T3::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    // Dropped first, so that a null host or one that grants no manager leaves no pointer from an
    // earlier host.
    m_lookup = nullptr;
    if (!m_host)
        return;
    // A unit name already present wins over the firm's display name. If the query or the parse
    // fails, the name stays empty and can be typed.
    if (m_values.sCompanyName.isEmpty()) {
        QString firm;
        PcuGeneralItems items;
        if (m_host->QueryData(QStringLiteral("@customerdata"), firm) && items.Parse(firm))
            m_values.sCompanyName = items.GetItemValueByName(QStringLiteral("display_name"));
    }
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = object;
    // Replaces any earlier filler. XML read later by SetData works on these values and can set
    // another.
    m_values.sFillEmpGUID = m_host->GetCurrentEmpGUID();
}

void frmCaseSFB_T3::SetOption(const QString &)
{
}

// Order matters: the pickers are filled and the date limits set before prvShowValues, which
// selects employees by GUID and sets dates within those limits. m_bInputOK is cleared so that an
// earlier OK does not count for this showing.
void frmCaseSFB_T3::Load()
{
    m_bInputOK = false;
    // A second Load does not register the client again; a registration that failed is tried again.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup);
    QString xml;
    icFillEmp->clear();
    icCheckEmp->clear();
    // Without the list both pickers stay empty; the names read back are then empty.
    if (lookup && lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), xml) && m_filler->LoadXml(xml)) {
        // Both pickers get the same list. The blank row at index 0 has a key of its own, made from
        // kBlankEmp, and so differs from index -1, where nothing is chosen at all.
        for (QComboBox *picker : {icFillEmp, icCheckEmp}) {
            m_filler->ImageCombo_LoadData(picker, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                          QStringLiteral("emp_name"), QStringLiteral("_guid_"));
            picker->insertItem(0, QStringLiteral("（保留空白）"));
            picker->setItemData(0, PcuDataCtrlHelper::GenerateKeyFromIDString(SfbT3Params::kBlankEmp),
                                PcuDataCtrlHelper::KeyRole);
        }
    }
    const QDate today = QDate::currentDate();
    // A fill date in the future cannot be entered.
    dtpFillDate->DateEdit()->setMaximumDate(today);
    dtpFillDate->SetDate(today);
    // Only the year counts, so the day is always January 1. With the maximum at December 31 the
    // current year can be chosen but not the next one.
    dtpYear->setDate(QDate(today.year(), 1, 1));
    dtpYear->setMaximumDate(QDate(today.year(), 12, 31));
    prvShowValues();
}

void frmCaseSFB_T3::Unload()
{
    if (!m_registered || !m_host)
        return;
    // Cleared before the call, so the registration is given up just once even if the host throws.
    // The exception is swallowed because the destructor comes through here too, and one leaving a
    // destructor would end the program.
    m_registered = false;
    try {
        m_host->UnRegisterSkinClient(this);
    } catch (...) {
    }
}

// Puts m_values on the controls. The balance is not among the boxes set here: it follows from the
// textChanged signals of the other three.
void frmCaseSFB_T3::prvShowValues()
{
    // QDateEdit holds the date to the maximum set in Load, so a stored year beyond the current one
    // shows as the current year.
    dtpYear->setDate(QDate(m_values.nYear, 1, 1));
    (m_values.nYearMode == 1 ? opt1HY : m_values.nYearMode == 2 ? opt2HY : optWholeYear)->setChecked(true);
    // A negative value means "not given" and leaves the box empty, while 0 is a real figure and is
    // shown as a number.
    const auto show = [](QLineEdit *box, double value) {
        if (value >= 0)
            ThisUtils::SetTextBoxNumber(box, value, false);
        else
            box->clear();
    };
    show(txtStartBalance, m_values.dStartBalance);
    show(txtIncome, m_values.dIncome);
    show(txtOutgo, m_values.dOutgo);
    show(txtAnswerQ, m_values.nAnswerQ);
    // An empty GUID, or one the list does not contain, leaves the picker without a selection
    // instead of on the row of someone else.
    for (const auto &[picker, guid] : {std::pair{icFillEmp, m_values.sFillEmpGUID}, std::pair{icCheckEmp, m_values.sCheckEmpGUID}})
        if (guid.isEmpty() || !m_filler->ImageCombo_SelectItemByIDString(picker, guid))
            picker->setCurrentIndex(-1);
    // An invalid date stands for "no fill date": HasDate is switched off and the date itself is
    // left alone.
    dtpFillDate->SetHasDate(m_values.dtFillDate.isValid());
    if (m_values.dtFillDate.isValid())
        dtpFillDate->SetDate(m_values.dtFillDate);
    txtCompany->setText(m_values.sCompanyName);
}

double frmCaseSFB_T3::prvBoxValue(const QLineEdit *box)
{
    // Empty and zero must stay apart: a box with only spaces gives -1, a box with "0" gives 0.
    // prvShowValues turns the -1 back into an empty box.
    return box->text().trimmed().isEmpty() ? -1 : ThisUtils::GetTextBoxNumber(box);
}

// The way back from prvShowValues. Only cmdOK_Click calls it, after its checks, so a canceled
// dialog leaves m_values as they were before the typing.
void frmCaseSFB_T3::prvReadControls()
{
    m_values.nYear = dtpYear->date().year();
    m_values.nYearMode = opt1HY->isChecked() ? 1 : opt2HY->isChecked() ? 2 : 3;
    m_values.dStartBalance = prvBoxValue(txtStartBalance);
    m_values.dIncome = prvBoxValue(txtIncome);
    m_values.dOutgo = prvBoxValue(txtOutgo);
    // Taken from the text shown, not worked out again, so the XML carries the same balance the
    // user saw; an empty balance gives -1.
    m_values.dBalance = prvBoxValue(txtBalance);
    m_values.nAnswerQ = qint32(prvBoxValue(txtAnswerQ));
    for (const auto &[picker, guid, name] :
         {std::tuple{icFillEmp, &m_values.sFillEmpGUID, &m_values.sFillEmpName},
          std::tuple{icCheckEmp, &m_values.sCheckEmpGUID, &m_values.sCheckEmpName}}) {
        QString id;
        // When no ID can be read from the picker the earlier GUID stays, while the name below is
        // cleared in any case.
        if (m_filler->ImageCombo_GetSelectedItemIDString(picker, id))
            *guid = id;
        QString second;
        name->clear();
        // The item has two texts; nullptr declines the first, and the second becomes the name.
        if (picker->currentIndex() >= 0 && m_filler->ImageCombo_GetSelectedItemText(picker, nullptr, &second))
            *name = second.trimmed();
    }
    // Without a date an invalid QDate is stored, the same mark prvShowValues tests for.
    m_values.dtFillDate = dtpFillDate->HasDate() ? dtpFillDate->Date() : QDate();
    m_values.sCompanyName = txtCompany->text().trimmed();
}

// Works out start + income - outgo on each change of the three boxes: 10, 5.5 and 3 give 12.5. If
// one box is empty its value is -1 and the balance is cleared, since a sum with a missing figure
// would mislead.
void frmCaseSFB_T3::prvUpdateBalance()
{
    const double start = prvBoxValue(txtStartBalance);
    const double income = prvBoxValue(txtIncome);
    const double outgo = prvBoxValue(txtOutgo);
    // Negatives are not shown: more expenses than money show 0.
    if (start < 0 || income < 0 || outgo < 0)
        txtBalance->clear();
    else
        ThisUtils::SetTextBoxNumber(txtBalance, start + income - outgo, false);
    // The worked-out figure is no input: nothing of it stays selected.
    txtBalance->deselect();
}

bool frmCaseSFB_T3::SetData(const QString &sDataXml)
{
    // Reading goes into a copy, so XML that fails halfway leaves neither m_values nor the controls
    // partly changed.
    SfbT3Params values = m_values;
    QString why;
    if (!values.Read(sDataXml, &why)) {
        ThisUtils::ShowErrorMsg(why);
        return false;
    }
    m_values = values;
    prvShowValues();
    return true;
}

// Writes m_values, not the controls: typed input is included only after OK has read it. The text
// is emptied first, so it holds nothing old when false is returned.
bool frmCaseSFB_T3::GetData(QString &sDataXml)
{
    sDataXml.clear();
    try {
        sDataXml = m_values.Write();
        return true;
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

// Checks before it reads: when a date is refused, the message is shown, m_values stay untouched
// and the dialog stays open. The year is tested first, so only one error is reported at a time.
void frmCaseSFB_T3::cmdOK_Click()
{
    QWidget *offending = nullptr;
    QString error;
    // 1899 is refused, 1900 passes.
    if (dtpYear->date().year() < 1900) {
        error = QStringLiteral("请输入正确的统计年度。");
        offending = dtpYear;
    } else if (dtpFillDate->HasDate() && dtpFillDate->Date() < QDate(1980, 1, 1)) {
        error = QStringLiteral("请输入正确的填表日期。");
        offending = dtpFillDate;
    }
    if (offending) {
        ThisUtils::ShowErrorMsg(error);
        // Focus goes to the offending control only if it can take it.
        if (offending->isEnabled() && offending->isVisible())
            offending->setFocus();
        return;
    }
    prvReadControls();
    // Set before accept ends exec, because the caller asks InputOK right after.
    m_bInputOK = true;
    hide();
    accept();
}

// Esc and the window's close button go straight to reject without this method; InputOK is false
// then too, since Load cleared it.
void frmCaseSFB_T3::cmdCancel_Click()
{
    m_bInputOK = false;
    reject();
}

// A null skin leaves the present looks alone, and a missing icon leaves the button's own.
void frmCaseSFB_T3::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setProperty("MaskColor", cINewSkin->SmallIconMaskColor());
    for (const auto &[button, name] : {std::pair{cmdOK, "btn.ok"}, std::pair{cmdCancel, "btn.cancel"}}) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(name));
        if (!icon.isNull())
            button->setIcon(icon);
    }
}

// Returns true only for keys it has used up; focus events are acted on and still passed to the
// control.
bool frmCaseSFB_T3::eventFilter(QObject *watched, QEvent *event)
{
    // Null unless the event belongs to an editable number box. The cast holds because the four
    // pointers compared are QLineEdits.
    auto *number = (watched == txtStartBalance || watched == txtIncome || watched == txtOutgo || watched == txtAnswerQ)
                       ? static_cast<QLineEdit *>(watched)
                       : nullptr;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (number || watched == txtCompany)
            ThisUtils::SelectTextBoxText(static_cast<QLineEdit *>(watched), false);
        return false;
    case QEvent::FocusOut:
        // Rewrites the figure in the box's format on leaving. An empty box is skipped, as it must
        // go on meaning "not given" instead of becoming 0.
        if (number && !number->text().trimmed().isEmpty())
            ThisUtils::SetTextBoxNumber(number, ThisUtils::GetTextBoxNumber(number), false);
        return false;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (number) {
            // A key without a character code goes to the box unfiltered. Otherwise the filter sets
            // the code to 0 to reject the key, and returning true then keeps it from the box.
            const std::optional<qint32> code = ThisUtils::KeyAscii(key);
            if (!code)
                return false;
            qint32 keyAscii = *code;
            ThisUtils::FilterTextBoxNumberKey(keyAscii, number);
            return keyAscii == 0;
        }
        // Number boxes never get this far: their Enter has gone through the filter above.
        if (isEnter(key) && (watched == txtBalance || watched == txtCompany || watched == icFillEmp ||
                             watched == icCheckEmp || watched == dtpFillDate->DateEdit())) {
            focusNextChild();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
