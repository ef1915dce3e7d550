// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSysOption.h"

#include "AccessThisUtils.h"
#include "SkinClientUtils.h"
#include "SysOptionCheck.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "XTPUtils.h"

#include "PcuDataset.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PdsUpDown.h"

#include "PelkError.h"
#include "PelkMessage.h"

#include <QtCore/QMetaMethod>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace EngineUtils = pce6::ThisUtils;

namespace {

// Builds the two-page options dialog and moves values between its fields and the dataset XML,
// without touching the database itself. SetData fills the fields; on OK, CheckInput validates
// them, GetData turns them back into XML and the SetOptions signal hands that to the owner, whose
// error text decides whether the dialog closes. The test button sends the current values out the
// same way through GetCaseIDTest. The mode decides which controls can change anything, and both
// signals need a listener that answers before the emit returns.
constexpr qint32 kLunaTabColor = 8;
constexpr qint32 kPlatformTabColor = 1;
// Limits of the digit counts, given both to the PdsUpDown controls and to the step function behind
// their clicks, so that the two agree.
constexpr qint32 kDigitMin = 1;
constexpr qint32 kDigitMax = 5;

// Block names of the dataset; they must match those in clsSysOptionHelper, since a block that is
// not found reads as empty instead of failing.
const QString kSysOption = QStringLiteral("sysoption");
const QString kOfficeInfo = QStringLiteral("officeinfo");

// The variables of the rule in the order of the list; the text after the last blank is inserted.
const char16_t *const kVariables[] = {
    u"按年流水号 [YSN]",        u"按年及法律部门流水号 [CSN]", u"主办律师缩写 [N]", u"法律部门缩写 [CC]",
    u"年份(四位) [YY]",         u"年份(两位) [Y]",             u"月份(两位) [MM]",  u"月份(一位) [M]",
    u"日(两位) [DD]",           u"日(一位) [D]",
};

// Marks a required field. It stands beside the numbering rule and the firm's full name, the two
// fields SysOptionCheck refuses when empty. The parent owns the label.
QLabel *asterisk(QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("*"), parent);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

} // namespace

// Keeps CR LF as its line break; Load converts it for the text box.
QString frmSysOption::ExplainText()
{
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("编号规则说明：") + br + br
        + QStringLiteral("　　1.设置卷宗的编号规则，建立卷宗时，系统将按此规则自动生成卷宗编号。") + br + br
        + QStringLiteral("　　2.首先在“编号规则”框中输入卷宗编号的固定部分（如事务所名称等），将光标放置在相应的位置，")
        + QStringLiteral("再在可用变量中选择相应的可变部分（如日期、流水号等），点击“插入”按钮将可变部分加入。") + br + br
        + QStringLiteral("　　3.可变部分有两种流水号，可分设置其最小位数，如位数不足，系统将自动在前面补零。") + br + br
        + QStringLiteral("　　4.如果希望流水号自动跳过某些特定的号码（如4、13等），可以将其以逗号相隔输入到“跳过数字”框中，"
                         "系统将自动跳过以这些数字结尾的流水号。")
        + QStringLiteral("例：如果输入4，系统将跳过4、14、24、……、104……等。") + br + br
        + QStringLiteral("　　5.请输入一些特定的组合以保障编号的唯一性。比如：年份＋按年份流水号 或 "
                         "年份＋法律部门缩写＋按年及法律部门流水号 等。");
}

// Creates all controls, lays out both pages, fixes the tab order and connects the signals. The
// list of variables and the explanation are filled in Load, and the values in SetData.
frmSysOption::frmSysOption(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSysOption"));
    setWindowTitle(QStringLiteral("设置系统参数"));
    setSizeGripEnabled(false);

    // Gives a widget its object name and returns it with its own type, so creation, naming and
    // assignment fit in one expression.
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    const auto edit = [&](const char *name, QWidget *parentWidget) { return named(new QLineEdit(parentWidget), name); };
    const auto label = [](const QString &text, QWidget *buddy, QWidget *parentWidget) {
        auto *l = new QLabel(text, parentWidget);
        l->setBuddy(buddy);
        return l;
    };

    tabOptions = named(new QTabWidget(this), "tabOptions");
    // The pages are made without a parent; addTab gives them to the tab widget, which then owns
    // them.
    tcpCaseID = named(new QWidget, "tcpCaseID");
    tcpOfficeInfo = named(new QWidget, "tcpOfficeInfo");
    tabOptions->addTab(tcpCaseID, QStringLiteral("卷宗编号"));
    tabOptions->addTab(tcpOfficeInfo, QStringLiteral("律所信息"));

    // Page "卷宗编号".
    txtRuleExp = edit("txtRuleExp", tcpCaseID);
    cboVariable = named(new QComboBox(tcpCaseID), "cboVariable");
    cmdInsert = named(new QPushButton(QStringLiteral("插入"), tcpCaseID), "cmdInsert");
    txtYearSeqDigit = edit("txtYearSeqDigit", tcpCaseID);
    UpDown1 = named(new PdsUpDown(tcpCaseID), "UpDown1");
    txtCatSeqDigit = edit("txtCatSeqDigit", tcpCaseID);
    UpDown2 = named(new PdsUpDown(tcpCaseID), "UpDown2");
    txtSpecialNo = edit("txtSpecialNo", tcpCaseID);
    txtSampleCaseID = edit("txtSampleCaseID", tcpCaseID);
    // Only cmdTest_Click writes here, and the text is never part of the saved data.
    txtSampleCaseID->setReadOnly(true);
    cmdTest = named(new QPushButton(QStringLiteral("测试"), tcpCaseID), "cmdTest");
    txtExplain = named(new QPlainTextEdit(tcpCaseID), "txtExplain");
    txtExplain->setReadOnly(true);
    txtExplain->setTabChangesFocus(true);
    for (QLineEdit *digits : {txtYearSeqDigit, txtCatSeqDigit}) {
        digits->setProperty("Tag", QStringLiteral("#"));
        // Wide enough for four zeros in the current font, plus 12 pixels.
        digits->setFixedWidth(digits->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    }
    for (PdsUpDown *ud : {UpDown1, UpDown2}) {
        ud->SetMin(kDigitMin);
        ud->SetMax(kDigitMax);
    }
    // Every character reaches the key filters.
    for (QLineEdit *filtered : {txtYearSeqDigit, txtCatSeqDigit, txtSpecialNo}) {
        // Text composed by an input method arrives as its own kind of event and not as a key
        // press, so eventFilter would never see it.
        filtered->setAttribute(Qt::WA_InputMethodEnabled, false);
        filtered->installEventFilter(this);
    }

    auto *caseGrid = new QGridLayout(tcpCaseID);
    auto *ruleRow = new QHBoxLayout;
    ruleRow->addWidget(txtRuleExp, 1);
    ruleRow->addWidget(asterisk(tcpCaseID));
    caseGrid->addWidget(label(QStringLiteral("编号规则："), txtRuleExp, tcpCaseID), 0, 0);
    caseGrid->addLayout(ruleRow, 0, 1);
    auto *varRow = new QHBoxLayout;
    varRow->addWidget(cboVariable, 1);
    varRow->addWidget(cmdInsert);
    caseGrid->addWidget(label(QStringLiteral("可用变量："), cboVariable, tcpCaseID), 1, 0);
    caseGrid->addLayout(varRow, 1, 1);
    auto *digitRow1 = new QHBoxLayout;
    digitRow1->addWidget(txtYearSeqDigit);
    digitRow1->addWidget(UpDown1);
    digitRow1->addStretch(1);
    caseGrid->addWidget(label(QStringLiteral("按年流水号最低位数："), txtYearSeqDigit, tcpCaseID), 2, 0);
    caseGrid->addLayout(digitRow1, 2, 1);
    auto *digitRow2 = new QHBoxLayout;
    digitRow2->addWidget(txtCatSeqDigit);
    digitRow2->addWidget(UpDown2);
    digitRow2->addStretch(1);
    caseGrid->addWidget(label(QStringLiteral("按年及法律部门流水号最低位数："), txtCatSeqDigit, tcpCaseID), 3, 0);
    caseGrid->addLayout(digitRow2, 3, 1);
    // The label spans both columns and its field takes the row below, so this long text does not
    // widen the label column.
    caseGrid->addWidget(label(QStringLiteral("流水号跳过数字(多个数字以英文逗号分开)："), txtSpecialNo, tcpCaseID), 4, 0,
                        1, 2);
    caseGrid->addWidget(txtSpecialNo, 5, 0, 1, 2);
    auto *sampleRow = new QHBoxLayout;
    sampleRow->addWidget(txtSampleCaseID, 1);
    sampleRow->addWidget(cmdTest);
    caseGrid->addWidget(label(QStringLiteral("生成样式："), txtSampleCaseID, tcpCaseID), 6, 0);
    caseGrid->addLayout(sampleRow, 6, 1);
    caseGrid->addWidget(label(QStringLiteral("说　　明："), txtExplain, tcpCaseID), 7, 0, Qt::AlignTop);
    caseGrid->addWidget(txtExplain, 7, 1);
    caseGrid->setRowStretch(7, 1);
    caseGrid->setColumnStretch(1, 1);
    // At least 30 full-width characters by 12 lines. As the dialog is fixed to its layout's size,
    // this minimum also helps to decide how large the whole dialog is.
    txtExplain->setMinimumSize(fontMetrics().horizontalAdvance(u'说') * 30, fontMetrics().height() * 12);

    // Page "律所信息".
    grpOfficeName = named(new QGroupBox(QStringLiteral("律所名称"), tcpOfficeInfo), "grpOfficeName");
    txtOfficeName = edit("txtOfficeName", grpOfficeName);
    txtInitialsName = edit("txtInitialsName", grpOfficeName);
    txtCustomerName = edit("txtCustomerName", grpOfficeName);
    auto *nameGrid = new QGridLayout(grpOfficeName);
    auto *officeRow = new QHBoxLayout;
    officeRow->addWidget(txtOfficeName, 1);
    officeRow->addWidget(asterisk(grpOfficeName));
    nameGrid->addWidget(label(QStringLiteral("律所全称："), txtOfficeName, grpOfficeName), 0, 0);
    nameGrid->addLayout(officeRow, 0, 1);
    nameGrid->addWidget(label(QStringLiteral("律所简称："), txtInitialsName, grpOfficeName), 1, 0);
    nameGrid->addWidget(txtInitialsName, 1, 1);
    nameGrid->addWidget(label(QStringLiteral("系统启动界面显示的律所名称："), txtCustomerName, grpOfficeName), 2, 0);
    nameGrid->addWidget(txtCustomerName, 2, 1);
    nameGrid->setColumnStretch(1, 1);

    grpContact = named(new QGroupBox(QStringLiteral("联系方式"), tcpOfficeInfo), "grpContact");
    txtTelO = edit("txtTelO", grpContact);
    txtTelF = edit("txtTelF", grpContact);
    txtWebsite = edit("txtWebsite", grpContact);
    txtEmail = edit("txtEmail", grpContact);
    txtAddress = edit("txtAddress", grpContact);
    auto *contactGrid = new QGridLayout(grpContact);
    const std::pair<const char16_t *, QLineEdit *> contactRows[] = {
        {u"单位电话：", txtTelO}, {u"传　　真：", txtTelF}, {u"网　　站：", txtWebsite},
        {u"电子邮箱：", txtEmail}, {u"地　　址：", txtAddress}};
    int row = 0;
    for (const auto &[text, field] : contactRows) {
        contactGrid->addWidget(label(QString::fromUtf16(text), field, grpContact), row, 0);
        contactGrid->addWidget(field, row++, 1);
    }
    contactGrid->setColumnStretch(1, 1);
    auto *officeLayout = new QVBoxLayout(tcpOfficeInfo);
    officeLayout->addWidget(grpOfficeName);
    officeLayout->addWidget(grpContact);
    officeLayout->addStretch(1);

    cmdOK = named(new QPushButton(QStringLiteral("确定"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), "cmdCancel");
    // Push buttons in a QDialog are auto-default, so Enter in a text field could press one of
    // them, such as the insert button. With this off, Enter in a field presses none.
    for (QPushButton *button : {cmdInsert, cmdTest, cmdOK, cmdCancel})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabOptions, 1);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The order in which Tab visits the controls, across both pages. A new input control has to be
    // added here at its place; the two PdsUpDown controls are left out.
    QWidget *order[] = {tabOptions,      txtRuleExp,  cboVariable,  cmdInsert,       txtYearSeqDigit,
                        txtCatSeqDigit,  txtSpecialNo, txtSampleCaseID, cmdTest,      txtExplain,
                        txtOfficeName,   txtInitialsName, txtCustomerName, txtTelO,    txtTelF,
                        txtWebsite,      txtEmail,    txtAddress,   cmdOK,           cmdCancel};
    // Each call links one control to the next, so the pairs must run from front to back to form a
    // single chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdInsert, &QPushButton::clicked, this, &frmSysOption::cmdInsert_Click);
    connect(cmdTest, &QPushButton::clicked, this, &frmSysOption::cmdTest_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSysOption::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSysOption::cmdCancel_Click);
    // Makes the click handler for one arrow. The box and direction are captured by value because
    // the handler lives on after the constructor returns.
    const auto stepper = [](QLineEdit *box, bool up) {
        return [box, up] { EngineUtils::StepTextBoxNumber(kDigitMin, kDigitMax, box, up, 1); };
    };
    connect(UpDown1, &PdsUpDown::UpClicked, this, stepper(txtYearSeqDigit, true));
    connect(UpDown1, &PdsUpDown::DownClicked, this, stepper(txtYearSeqDigit, false));
    connect(UpDown2, &PdsUpDown::UpClicked, this, stepper(txtCatSeqDigit, true));
    connect(UpDown2, &PdsUpDown::DownClicked, this, stepper(txtCatSeqDigit, false));
    // Comes last because it touches controls from both pages, which must exist by then.
    ApplyMode();
}

// Unregisters here as well, so the host is not left with a pointer to a destroyed skin client when
// the owner did not call Unload.
frmSysOption::~frmSysOption()
{
    Unload();
}

void frmSysOption::Load()
{
    // Registers once: a second Load finds m_registered set and skips it. SetHostObj has to come
    // first, as without a host no skin is requested.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    // A dialog that is loaded again must not report the OK of its earlier run.
    m_inputOK = false;
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
    // Emptied first so that a repeated Load does not list the variables twice.
    cboVariable->clear();
    for (const char16_t *variable : kVariables)
        cboVariable->addItem(QString::fromUtf16(variable));
    cboVariable->setCurrentIndex(0);
    // The box shows one line per CR LF.
    QString shown = ExplainText();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtExplain->setPlainText(shown);
    tabOptions->setCurrentIndex(0);
}

// Hands the host, this client and the registration flag to the shared helper, the counterpart of
// the registration in Load.
void frmSysOption::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

// Only stores the text; the title changes at the next Load or SetMode, so it is to be called
// before one of them.
void frmSysOption::SetCaption(const QString &sCaption)
{
    m_caption = sCaption;
}

void frmSysOption::SetMode(qint32 eMode)
{
    m_mode = eMode;
    ApplyMode();
}

// Brings title and controls in line with m_mode. Every mode other than edit is treated as
// read-only, including values this dialog does not know.
void frmSysOption::ApplyMode()
{
    const bool editable = m_mode == PCU_DIOPMODE_EDIT;
    // Without a custom caption, a mode that is neither edit nor view leaves the present title
    // standing.
    if (m_caption.isEmpty()) {
        if (m_mode == PCU_DIOPMODE_EDIT)
            setWindowTitle(QStringLiteral("设置系统参数"));
        else if (m_mode == PCU_DIOPMODE_VIEW)
            setWindowTitle(QStringLiteral("查看系统参数"));
    } else {
        setWindowTitle(m_caption);
    }
    cmdOK->setEnabled(editable);
    // Read-only modes lock the edit fields and what writes into them.
    for (QLineEdit *field : {txtRuleExp, txtYearSeqDigit, txtCatSeqDigit, txtSpecialNo, txtOfficeName,
                             txtInitialsName, txtCustomerName, txtTelO, txtTelF, txtWebsite, txtEmail, txtAddress})
        field->setReadOnly(!editable);
    // These controls change the fields from code, which read-only does not prevent, so they are
    // disabled instead. The test button stays enabled, since it writes only the sample. The list
    // type is spelled out because the pointers have different types and none could be deduced.
    for (QWidget *writer : std::initializer_list<QWidget *>{cboVariable, cmdInsert, UpDown1, UpDown2})
        writer->setEnabled(editable);
}

// Shows its own error message and answers false on failure. Both rows are fetched before the first
// field is set, so a dataset that does not parse leaves the fields unchanged.
bool frmSysOption::SetData(const QString &sDataXml)
{
    try {
        PcuDataset dataset;
        if (!dataset.Parse(sDataXml, QStringLiteral("//data")))
            dataset.RaiseLastError();
        // Same rule as in the helper: no block or no row gives an empty list, and the fields
        // become empty; a row that exists but cannot be read throws.
        const auto firstRow = [&dataset](const QString &block) {
            auto items = std::make_shared<PcuGeneralItems>();
            if (dataset.ExistData(block) && dataset.GetDataRowCount(block) > 0) {
                if (PcuGeneralItemsPtr row = dataset.GetDataRowColItems(block, 1))
                    return row;
                dataset.RaiseLastError();
            }
            // Both return statements must have the same type for the lambda's return type to be
            // deduced, hence the explicit PcuGeneralItemsPtr.
            return PcuGeneralItemsPtr(items);
        };
        const PcuGeneralItemsPtr options = firstRow(kSysOption);
        const PcuGeneralItemsPtr office = firstRow(kOfficeInfo);
        const auto value = [](const PcuGeneralItemsPtr &row, const char *name) {
            return row->GetItemValueByName(QLatin1String(name));
        };
        // The names must match the stored options and those in GetData exactly, "SpecailNo"
        // included: saving updates each option by this name.
        txtRuleExp->setText(value(options, "ruleexp"));
        txtYearSeqDigit->setText(value(options, "YearSeqDigit"));
        txtCatSeqDigit->setText(value(options, "CategorySeqDigit"));
        txtSpecialNo->setText(value(options, "SpecailNo"));
        txtOfficeName->setText(value(office, "display_name"));
        txtInitialsName->setText(value(office, "initials_name"));
        txtTelO->setText(value(office, "tel_o"));
        txtTelF->setText(value(office, "tel_f"));
        txtEmail->setText(value(office, "email"));
        txtWebsite->setText(value(office, "website"));
        txtAddress->setText(value(office, "address"));
        txtCustomerName->setText(value(office, "customer"));
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

bool frmSysOption::GetData(QString &sDataXml)
{
    try {
        // Cleared at the start and assigned only at the end, so after a failure the caller holds
        // an empty text and never half a dataset.
        sDataXml.clear();
        // The type of the four options, which the save transaction writes as their group name.
        const QString caseType = QStringLiteral("caseid");
        PcuGeneralItems options;
        // The check ignores case, so "ab-[yy][ysn]" is accepted; it is saved as "AB-[YY][YSN]".
        // The fixed part of the rule is raised to upper case too.
        options.Add(QStringLiteral("ruleexp"), txtRuleExp->text().toUpper(), caseType);
        options.Add(QStringLiteral("YearSeqDigit"), txtYearSeqDigit->text(), caseType);
        options.Add(QStringLiteral("CategorySeqDigit"), txtCatSeqDigit->text(), caseType);
        options.Add(QStringLiteral("SpecailNo"), txtSpecialNo->text(), caseType);
        PcuGeneralItems office;
        const std::pair<const char *, QLineEdit *> firm[] = {
            {"display_name", txtOfficeName}, {"initials_name", txtInitialsName}, {"tel_o", txtTelO},
            {"tel_f", txtTelF},              {"email", txtEmail},                {"website", txtWebsite},
            {"address", txtAddress},         {"customer", txtCustomerName}};
        // The firm's fields are trimmed here. The options above are taken as they stand, the skip
        // list having been normalised by CheckInput before.
        for (const auto &[name, field] : firm)
            office.Add(QLatin1String(name), field->text().trimmed(), kOfficeInfo);
        QString optionsRow;
        QString officeRow;
        QString why;
        if (!options.Save(optionsRow, QStringLiteral("row"), QStringLiteral("col"), &why)
            || !office.Save(officeRow, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
        PcuDataset dataset;
        if (!dataset.AddData(kSysOption) || !dataset.AddDataRow(kSysOption, optionsRow)
            || !dataset.AddData(kOfficeInfo) || !dataset.AddDataRow(kOfficeInfo, officeRow))
            dataset.RaiseLastError();
        QString xml;
        if (!dataset.Save(xml))
            dataset.RaiseLastError();
        sDataXml = xml;
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

// Checks the chosen parts, writes the normalised skip list back and, on a failure, leads the user
// to the field concerned. With bShowMsg false it still moves the focus but stays silent.
bool frmSysOption::CheckInput(qint32 nParts, bool bShowMsg)
{
    const SysOptionCheck::Result result =
        SysOptionCheck::Check(nParts, txtRuleExp->text(), txtSpecialNo->text(), txtOfficeName->text());
    // Done before the result is looked at, because a failure in the office part can still bring a
    // skip list that passed.
    if (result.writeSpecialNo)
        txtSpecialNo->setText(result.specialNo);
    if (result.ok)
        return true;
    if (bShowMsg)
        EngineUtils::ShowErrorMsg(result.message);
    // The last branch stands for FieldOfficeName, the only other field a failed check names.
    QLineEdit *field = result.field == SysOptionCheck::FieldRule        ? txtRuleExp
                     : result.field == SysOptionCheck::FieldSpecialNo ? txtSpecialNo
                                                                      : txtOfficeName;
    if (field->isEnabled()) {
        // The page is turned first, as the field may be on the one that is hidden.
        tabOptions->setCurrentWidget(result.field == SysOptionCheck::FieldOfficeName ? tcpOfficeInfo : tcpCaseID);
        field->setFocus();
    }
    return false;
}

// Puts the chosen variable into the numbering rule at the caret, so fixed text and variables can
// be mixed freely.
void frmSysOption::cmdInsert_Click()
{
    try {
        if (cboVariable->currentIndex() < 0) {
            pelk::MessageRequest request;
            request.icon = pelk::MessageIcon::Warning;
            request.text = QStringLiteral("请先选择要插入的变量");
            request.title = QStringLiteral("抱歉");
            pelk::showMessage(request);
            cboVariable->setFocus();
            return;
        }
        const QString item = cboVariable->currentText();
        // Takes what follows the last blank: "按年流水号 [YSN]" gives "[YSN]". An entry without a blank
        // would be inserted whole, since lastIndexOf answers -1 and the cut then starts at 0.
        const QString variable = item.mid(item.lastIndexOf(u' ') + 1);
        // insert() replaces the selection, or types at the caret without one.
        txtRuleExp->insert(variable);
        // Returns the focus from the button to the rule, so the user can type on behind the
        // inserted variable.
        txtRuleExp->setFocus();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

// Asks the owner for a sample number from the values now in the fields. Nothing is saved and
// CheckInput is not run, so an unfinished rule can be tried as well.
void frmSysOption::cmdTest_Click()
{
    try {
        PcuGeneralItems params;
        params.Add(QStringLiteral("ruleexp"), txtRuleExp->text());
        // The test uses its own parameter names, "YearDigit", "CatDigit" and "SpecialNoList",
        // which differ from the names the same fields are saved under.
        params.Add(QStringLiteral("YearDigit"), txtYearSeqDigit->text());
        params.Add(QStringLiteral("CatDigit"), txtCatSeqDigit->text());
        params.Add(QStringLiteral("SpecialNoList"), txtSpecialNo->text());
        params.Add(QStringLiteral("EmpGUID"), m_host ? m_host->GetCurrentEmpGUID() : QString());
        QString xml;
        QString why;
        if (!params.Save(xml, QStringLiteral("group"), QStringLiteral("option"), &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
        // Nobody to answer: no sample, rather than an empty one shown as the answer.
        if (!isSignalConnected(QMetaMethod::fromSignal(&frmSysOption::GetCaseIDTest)))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("生成卷宗编号出错。"));
        QString caseID;
        QString error;
        // The owner fills caseID and error before this returns, which holds only for a direct
        // connection.
        Q_EMIT GetCaseIDTest(xml, caseID, error);
        // An error leaves the earlier sample in its box.
        if (!error.isEmpty()) {
            EngineUtils::ShowErrorMsg(error);
            return;
        }
        txtSampleCaseID->setText(caseID);
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

// Checks, collects, sends and only then closes. Each failure returns with the dialog open and the
// typed values kept.
void frmSysOption::cmdOK_Click()
{
    try {
        // Must run before GetData, because it rewrites the skip list field that GetData reads:
        // ",4,13," is saved as "4,13".
        if (!CheckInput(SysOptionCheck::PartAll, true))
            return;
        QString xml;
        // GetData has already shown its message, so nothing is added here.
        if (!GetData(xml))
            return;
        QString error;
        if (m_mode == PCU_DIOPMODE_EDIT) {
            // Nobody to save: never report success for what was not stored.
            if (!isSignalConnected(QMetaMethod::fromSignal(&frmSysOption::SetOptions)))
                throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("设置系统参数出错。"));
            Q_EMIT SetOptions(xml, error);
        }
        // A text from the owner means the save was refused.
        if (!error.isEmpty()) {
            EngineUtils::ShowErrorMsg(error);
            return;
        }
        // Set before accept, so the answer is in place when exec returns to the owner.
        m_inputOK = true;
        EngineUtils::ShowInfoMsg(QStringLiteral("系统参数设置成功。  "), QStringLiteral("提示"));
        accept();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmSysOption::cmdCancel_Click()
{
    reject();
}

// Allows digits, the comma and backspace (8) in the skip list. Setting KeyAscii to 0 tells
// eventFilter to swallow the key: "4" (52) stays, a blank (32) becomes 0.
void frmSysOption::txtSpecialNo_KeyPress(qint32 &KeyAscii)
{
    static const QString allowed = QStringLiteral("0123456789,");
    if (KeyAscii == 8)
        return;
    // The first test keeps zero and negative codes away from the conversion to a character.
    if (KeyAscii <= 0 || !allowed.contains(QChar(char16_t(KeyAscii)), Qt::CaseInsensitive))
        KeyAscii = 0;
}

// Watches the three filtered boxes and sends each key press to the filter of its box. Returning
// true ends the event, so the box never receives a refused key.
bool frmSysOption::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        const auto code = EngineUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        // Keys for which KeyAscii gives no code go on to the box unfiltered, as do keys in a
        // read-only box, which cannot change its text.
        if (box && code && !box->isReadOnly()) {
            qint32 key = *code;
            // The skip list has its own filter because it also takes commas; the two digit boxes
            // share the general number filter.
            if (box == txtSpecialNo)
                txtSpecialNo_KeyPress(key);
            else
                EngineUtils::FilterTextBoxNumberKey(key, box);
            if (key == 0)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Applies the tab theme, tab colour and button icons of the new skin. A null skin leaves the
// present look.
void frmSysOption::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    XTPUtils::ApplyTabAppearance(tabOptions,
                                 XTPUtils::GetTabAppearance(cINewSkin->SkinInfo(QStringLiteral("tabtheme"))));
    const qint32 color = XTPUtils::GetTabColor(cINewSkin->SkinInfo(QStringLiteral("tabcolor")));
    // A value that is not a number falls back to 0 and so counts as not luna.
    const bool luna = EngineUtils::StrToLong(cINewSkin->SkinInfo(QStringLiteral("luna")), 0) != 0;
    // Tab colour 8 is used only when the skin also sets "luna"; with "luna" at 0 it is replaced by
    // 1. Other colours pass through unchanged.
    XTPUtils::ApplyTabColor(tabOptions, color == kLunaTabColor && !luna ? kPlatformTabColor : color);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
}
