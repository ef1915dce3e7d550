// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMgmtEmpItem.h"

#include "LibraryThisUtils.h"
#include "MgmtEmpRules.h"
#include "MgmtItemTexts.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"
#include "PucDateInput.h"
#include "PucListEnums.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce3::ThisUtils;

namespace {

// Edits an employee: the contact behind the person, name, codes, type, department, job title,
// joining date and rates. SetHostObj comes first, because it fills the three combo boxes in which
// ShowData later selects the stored values. ReadColumns and ShowData bring a row to the screen;
// ValidateInput checks the controls, and CollectInput and WriteColumns take them back to a row.
// Choosing a contact fills name, code and job title unless the user typed there, and m_bShowing
// suppresses this while ShowData sets the contact itself. The commission rate is a fraction in the
// members and a percentage in its box.
const QString kIsoDate = QStringLiteral("yyyy-MM-dd");
// The contact selector's list keeps its own height.
constexpr qint32 kContactListHeight = 300;

// Returns the widget with its own type, so that creating, naming and assigning it fit in one
// expression.
template <class Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Builds the controls in code, with this dialog as their parent, which therefore deletes them. Tab
// order and key watching come last because they need the finished controls, including those from
// ButtonRow.
frmMgmtEmpItem::frmMgmtEmpItem(QWidget *parent)
    : frmMgmtItemBase(parent, QStringLiteral("员工"), "btn.addnew.gif")
    , m_cDataCtrlHelper(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmMgmtEmpItem"));
    pcsContact = named(new PucContactSelector(this), "pcsContact");
    txtName = named(new QLineEdit(this), "txtName");
    txtID = named(new QLineEdit(this), "txtID");
    icEmpType = named(new QComboBox(this), "icEmpType");
    icEmpType->setEditable(false);
    icDept = named(new QComboBox(this), "icDept");
    icDept->setEditable(false);
    txtInitials = named(new QLineEdit(this), "txtInitials");
    icJobTitle = named(new QComboBox(this), "icJobTitle");
    icJobTitle->setEditable(true);
    // By default an editable combo box adds typed text to its list on Enter; a free title is meant
    // for this employee and must not become an entry.
    icJobTitle->setInsertPolicy(QComboBox::NoInsert);
    txtNickName = named(new QLineEdit(this), "txtNickName");
    dtpEnterDate = named(new PucDateInput(this), "dtpEnterDate");
    txtGoodAt = named(new QLineEdit(this), "txtGoodAt");
    txtCommissionRate = named(new QLineEdit(this), "txtCommissionRate");
    // The number format travels with the box: Reformat and ShowData hand over the box and a value,
    // but no format string. The unit is percent here, so 12.5 stands for a stored 0.125.
    txtCommissionRate->setProperty("Tag", QStringLiteral("#0.00#"));
    txtCommissionRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtHourRate = named(new QLineEdit(this), "txtHourRate");
    txtHourRate->setProperty("Tag", QStringLiteral("#,###,##0.00"));
    txtHourRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtRemark = named(new QPlainTextEdit(this), "txtRemark");
    // Tab has to leave the remark, or the tab order set below would end in this box.
    txtRemark->setTabChangesFocus(true);

    const auto label = [this](const char *name, const QString &text, QWidget *buddy) {
        auto *l = named(new QLabel(text, this), name);
        l->setBuddy(buddy);
        return l;
    };
    auto *fields = new QGridLayout;
    fields->addWidget(label("lblEmp", QStringLiteral("联 系 人："), pcsContact), 0, 0);
    fields->addWidget(pcsContact, 0, 1, 1, 4);
    fields->addWidget(label("lblName", QStringLiteral("员工姓名："), txtName), 1, 0);
    fields->addWidget(txtName, 1, 1);
    fields->addWidget(label("lblEmpType", QStringLiteral("员工类别："), icEmpType), 1, 2);
    fields->addWidget(icEmpType, 1, 3, 1, 2);
    fields->addWidget(label("lblID", QStringLiteral("员工编号："), txtID), 2, 0);
    fields->addWidget(txtID, 2, 1);
    fields->addWidget(label("lblDept", QStringLiteral("所属部门："), icDept), 2, 2);
    fields->addWidget(icDept, 2, 3, 1, 2);
    fields->addWidget(label("lblInitials", QStringLiteral("员工代码："), txtInitials), 3, 0);
    fields->addWidget(txtInitials, 3, 1);
    fields->addWidget(label("lblJobTitle", QStringLiteral("职\u3000\u3000务："), icJobTitle), 3, 2);
    fields->addWidget(icJobTitle, 3, 3, 1, 2);
    fields->addWidget(label("lblNickName", QStringLiteral("在线昵称："), txtNickName), 4, 0);
    fields->addWidget(txtNickName, 4, 1);
    fields->addWidget(label("lblEnterDate", QStringLiteral("入所日期："), dtpEnterDate), 4, 2);
    fields->addWidget(dtpEnterDate, 4, 3, 1, 2);
    fields->addWidget(label("lblGoodAt", QStringLiteral("业务专长："), txtGoodAt), 5, 0);
    fields->addWidget(txtGoodAt, 5, 1, 1, 4);
    fields->addWidget(label("lblCommissionRate", QStringLiteral("提成比例："), txtCommissionRate), 6, 0);
    auto *commission = new QHBoxLayout;
    commission->addWidget(txtCommissionRate, 1);
    commission->addWidget(named(new QLabel(QStringLiteral("%"), this), "lblCommissionUnit"));
    fields->addLayout(commission, 6, 1);
    fields->addWidget(label("lblHourRate", QStringLiteral("小时费率："), txtHourRate), 6, 2);
    fields->addWidget(txtHourRate, 6, 3);
    fields->addWidget(named(new QLabel(QStringLiteral("元/小时"), this), "lblHourUnit"), 6, 4);
    fields->addWidget(label("lblRemark", QStringLiteral("备\u3000\u3000注："), txtRemark), 7, 0, Qt::AlignTop);
    fields->addWidget(txtRemark, 7, 1, 1, 4);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(ButtonRow());
    const int glyph = fontMetrics().horizontalAdvance(u'员');
    txtName->setMinimumWidth(glyph * 7);
    icDept->setMinimumWidth(glyph * 9);
    txtRemark->setMinimumHeight(txtName->sizeHint().height() * 2);
    setMinimumWidth(glyph * 30);

    // Follows the grid row by row, left to right, and ends with the buttons. A control added to
    // the grid needs its place here too.
    QWidget *order[] = {pcsContact,   txtName,     icEmpType,   txtID,       icDept,      txtInitials,       icJobTitle,
                        txtNickName, dtpEnterDate, txtGoodAt,  txtCommissionRate, txtHourRate, txtRemark,
                        cmdAddNew,    cmdOK,       cmdCancel};
    // setTabOrder links two widgets at a time, so the pairs must be set from front to back: first
    // with second, second with third, and so on.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget *box : std::initializer_list<QWidget *>{txtName, icEmpType, txtID, txtInitials, txtNickName, icDept,
                                                         icJobTitle, dtpEnterDate->DateEdit()})
        WatchSingleLine(box);
    // lineEdit() is null for a combo box that is not editable, so this depends on
    // setEditable(true) having been called above.
    if (icJobTitle->lineEdit())
        WatchSingleLine(icJobTitle->lineEdit());
    // The rate boxes filter their keys themselves (eventFilter) and are reformatted on leaving.
    txtCommissionRate->installEventFilter(this);
    txtHourRate->installEventFilter(this);
    WatchMultiLine(txtRemark);
    // The handler reads the contact from the selector itself, so the GUID that comes with the
    // signal is not used. With this dialog as context object, the connection ends when the dialog
    // is destroyed.
    connect(pcsContact, &PucContactSelector::SelectionChanged, this,
            [this](const QString &sContactGUID) { pcsContact_SelectionChanged(sContactGUID); });
}

frmMgmtEmpItem::~frmMgmtEmpItem() = default;

// Must run before data is shown, since the combo boxes are filled from here. The selector is
// restricted to persons, as an employee cannot be a company. A null host is still passed on to the
// base class and the selector, but no lists are loaded then.
void frmMgmtEmpItem::SetHostObj(IPelkHost *cIHostObj)
{
    frmMgmtItemBase::SetHostObj(cIHostObj);
    pcsContact->SetContactListStyle(PCLS_PERSON_ONLY);
    pcsContact->EnableAddNew(true);
    pcsContact->EnableClear(true);
    pcsContact->EnableEdit(true);
    pcsContact->EnableLookup(true);
    pcsContact->EnableView(true);
    pcsContact->SetIncludeCompany(false);
    pcsContact->SetIncludePerson(true);
    pcsContact->SetHostObject(cIHostObj);
    pcsContact->SetContactListHeight(kContactListHeight);
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    // qobject_cast gives null if the object is of another type, and LoadLists then returns without
    // touching the boxes.
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupDataMgr = qobject_cast<PdsLookupDataMgr *>(object);
    LoadLists();
}

// All three lists go through the same helper and the same xml variable, so each one must be
// fetched, parsed and put in its box before the next begins. The && chain skips filling when
// fetching or parsing fails, and the following list is tried all the same.
void frmMgmtEmpItem::LoadLists()
{
    if (!m_cLookupDataMgr)
        return;
    // A list that cannot be had stays empty: without departments no employee is saved.
    QString xml;
    if (m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("d_dept"), xml, QStringLiteral("dept_id"), true, false) &&
        m_cDataCtrlHelper->LoadXml(xml))
        m_cDataCtrlHelper->ImageCombo_LoadData(icDept, QStringLiteral("_guid_"), QStringLiteral("dept_id"),
                                               QStringLiteral("dept_name"), QStringLiteral("tag"));
    if (m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_s_emp_type"), xml, QStringLiteral("_type_"), true, true) &&
        m_cDataCtrlHelper->LoadXml(xml))
        m_cDataCtrlHelper->ImageCombo_LoadData(icEmpType, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                               QStringLiteral("tag"));
    // The entries are suggestions: the title is shown and stored as text, so the _type_ of an
    // entry is not what ends up in the row.
    if (m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_l_job_title_list"), xml, QStringLiteral("_type_"), true,
                                           true) &&
        m_cDataCtrlHelper->LoadXml(xml))
        m_cDataCtrlHelper->ImageCombo_LoadData(icJobTitle, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                               QStringLiteral("tag"));
}

// The contact selector, the combo boxes and the date are missing here because ApplyModeExtra sets
// their state.
QList<QWidget *> frmMgmtEmpItem::EditBoxes() const
{
    return {txtName, txtID, txtInitials, txtNickName, txtGoodAt, txtHourRate, txtCommissionRate, txtRemark};
}

// Anything but adding and editing locks the controls, so a further mode would be read-only by
// default.
void frmMgmtEmpItem::ApplyModeExtra()
{
    const bool locked = Mode() != PCU_DIOPMODE_NEW && Mode() != PCU_DIOPMODE_EDIT;
    pcsContact->SetLocked(locked);
    pcsContact->SetEnabled(!locked);
    icDept->setEnabled(!locked);
    icEmpType->setEnabled(!locked);
    icJobTitle->setEnabled(!locked);
    dtpEnterDate->setEnabled(!locked);
}

// Fills the members and touches no control; ShowData does that afterwards.
void frmMgmtEmpItem::ReadColumns(const PcuGeneralItems &cRow)
{
    const auto col = [&cRow](const char *name) { return cRow.GetItemValueByName(QLatin1String(name)); };
    m_sContactGUID = col("contact_guid");
    m_sName = col("emp_name");
    m_sID = col("emp_id");
    m_sInitials = col("emp_initials");
    m_sNickName = col("nick_name");
    // The log-on and the lawyer lists read the type; a row without one is a new employee's.
    bool numeric = false;
    const qint32 type = col("emp_type").trimmed().toInt(&numeric);
    // For example " 3 " gives 3, while an empty or non-numeric text gives 2, the same value
    // ClearData and the member's initialiser use.
    m_nEmpType = numeric ? type : 2;
    m_sDeptGUID = col("dept_guid");
    m_sJobTitle = col("job_title");
    // A missing or unreadable date becomes an invalid QDate, which stands for "no date" throughout
    // this class and is written back as empty text.
    m_dtEnterDate = PucDateInput::ReadDate(col("enter_date")).value_or(QDate());
    m_sGoodAt = col("good_at");
    // This is the fraction, not the percentage: 0.125 in the row stays 0.125 here and is
    // multiplied by 100 for display alone.
    m_dblCommissionRate = EngineUtils::StrToDouble(col("commission_rate"), 0);
    m_dblHourRate = EngineUtils::StrToDouble(col("hour_rate"), 0);
    m_sRemark = col("remark");
}

// Writes the members, not the controls, so CollectInput must have run for the user's changes to be
// included.
void frmMgmtEmpItem::WriteColumns(PcuGeneralItems &cRow) const
{
    cRow.Add(QStringLiteral("contact_guid"), m_sContactGUID);
    cRow.Add(QStringLiteral("emp_name"), m_sName);
    cRow.Add(QStringLiteral("emp_id"), m_sID);
    cRow.Add(QStringLiteral("emp_initials"), m_sInitials);
    cRow.Add(QStringLiteral("nick_name"), m_sNickName);
    cRow.Add(QStringLiteral("emp_type"), QString::number(m_nEmpType));
    cRow.Add(QStringLiteral("dept_guid"), m_sDeptGUID);
    cRow.Add(QStringLiteral("job_title"), m_sJobTitle);
    // The column is present even without a date, with empty text as its value.
    cRow.Add(QStringLiteral("enter_date"), m_dtEnterDate.isValid() ? m_dtEnterDate.toString(kIsoDate) : QString());
    cRow.Add(QStringLiteral("good_at"), m_sGoodAt);
    // Takes the fraction as it is held, so no factor of 100 belongs here.
    cRow.Add(QStringLiteral("commission_rate"), MgmtEmpRules::CommissionText(m_dblCommissionRate));
    cRow.Add(QStringLiteral("hour_rate"), MgmtEmpRules::HourRateText(m_dblHourRate));
    cRow.Add(QStringLiteral("remark"), m_sRemark);
}

void frmMgmtEmpItem::ShowData()
{
    // Showing a stored contact is no choice of the user's: it fills nothing.
    m_bShowing = true;
    // No contact: the field empties too. Loading no row would keep the last contact's name in it.
    if (m_sContactGUID.isEmpty())
        pcsContact->Clear();
    else
        pcsContact->SetContactData(m_sContactGUID);
    // From here on a change of contact counts as the user's again. The flag has to cover both
    // Clear and SetContactData, or the signal handler could fill boxes while stored data is being
    // shown.
    m_bShowing = false;
    txtName->setText(m_sName);
    // A type the list lacks shows none: the save then asks for one rather than store another.
    if (!m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icEmpType, QString::number(m_nEmpType)))
        icEmpType->setCurrentIndex(-1);
    txtID->setText(m_sID);
    txtNickName->setText(m_sNickName);
    txtInitials->setText(m_sInitials);
    // With no selection ValidateInput asks for a department, so a stored one that is gone from the
    // list cannot be saved again unnoticed.
    if (m_sDeptGUID.isEmpty() || !m_cDataCtrlHelper->ImageCombo_SelectItemByIDString(icDept, m_sDeptGUID))
        icDept->setCurrentIndex(-1);
    // The order matters: setting the index to -1 also empties the edit text, so the title has to
    // be put in afterwards. This way a title that is not in the list is shown just as well as one
    // that is.
    icJobTitle->setCurrentIndex(-1);
    icJobTitle->setEditText(m_sJobTitle);
    dtpEnterDate->SetDate(m_dtEnterDate);
    txtGoodAt->setText(m_sGoodAt);
    // A held fraction of 0.125 appears as 12.5; CollectInput divides by 100 again.
    EngineUtils::SetTextBoxNumber(txtCommissionRate, m_dblCommissionRate * 100, false);
    EngineUtils::SetTextBoxNumber(txtHourRate, m_dblHourRate, false);
    ShowMultiLine(txtRemark, m_sRemark);
    txtName->setFocus();
}

// Copies the controls into the members without checking them; the required fields are
// ValidateInput's task.
void frmMgmtEmpItem::CollectInput()
{
    QString contact;
    pcsContact->GetContactData(contact);
    m_sContactGUID = contact;
    m_sName = txtName->text().trimmed();
    QString type;
    // Without a selection the former type is kept, and it also serves as the fallback for an entry
    // whose ID is not a number.
    if (icEmpType->currentIndex() >= 0 && m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icEmpType, type))
        m_nEmpType = EngineUtils::StrToLong(type, m_nEmpType);
    m_sID = txtID->text().trimmed();
    m_sInitials = txtInitials->text().trimmed();
    m_sNickName = txtNickName->text().trimmed();
    QString dept;
    // Unlike the type, a department that is not selected is stored as empty and does not keep its
    // former value.
    m_sDeptGUID = icDept->currentIndex() >= 0 && m_cDataCtrlHelper->ImageCombo_GetSelectedItemIDString(icDept, dept)
                      ? dept
                      : QString();
    // The visible text is taken rather than an entry's ID, so typed and chosen titles are treated
    // alike.
    m_sJobTitle = icJobTitle->currentText().trimmed();
    m_dtEnterDate = dtpEnterDate->Date();
    m_sGoodAt = txtGoodAt->text().trimmed();
    // The percentage's three decimals are kept: the fraction has the column's six.
    m_dblCommissionRate = std::max(0.0, EngineUtils::GetTextBoxNumber(txtCommissionRate)) / 100;
    // A negative input is raised to 0, so -5 is stored as 0. The hourly rate is kept as entered,
    // 200 as 200, whereas 12.345 in the commission box becomes 0.12345.
    m_dblHourRate = std::max(0.0, EngineUtils::GetTextBoxNumber(txtHourRate));
    m_sRemark = ReadMultiLine(txtRemark);
}

// Reads the controls and changes no member, so a refused save leaves the held data as it was. The
// checks run in a fixed order and stop at the first failure, so the user gets one message at a
// time.
bool frmMgmtEmpItem::ValidateInput()
{
    const QString name = txtName->text().trimmed();
    if (name.isEmpty())
        return FailAt(txtName, QStringLiteral("请输入员工姓名。"));
    const std::optional<bool> nameUsed = CheckUsed(QStringLiteral("name"), name);
    // An empty optional means the check gave no answer, which is different from "not used"; saving
    // stops in that case as well.
    if (!nameUsed)
        return false;
    // Two employees may share a name, so a used one is a question and not a refusal. On "no" the
    // whole text is selected, and typing replaces it at once.
    if (*nameUsed &&
        !EngineUtils::ShowYesNoMsg(QStringLiteral("你输入的员工姓名已经存在，该员工系重名员工吗？"), {}, true)) {
        txtName->setFocus();
        txtName->selectAll();
        return false;
    }
    // This also catches a stored type that the list does not contain, since ShowData leaves the
    // box without a selection then.
    if (icEmpType->currentIndex() < 0)
        return FailAt(icEmpType, QStringLiteral("请指定该员工的类别。"));
    const QString id = txtID->text().trimmed();
    if (id.isEmpty())
        return FailAt(txtID, QStringLiteral("请输入员工编号。"));
    // Here a duplicate ends the save without a question, in contrast to the name; the same goes
    // for the code below.
    if (!CheckUnused(txtID, QStringLiteral("id"), id, mgmt::texts::kEmpIDUsed))
        return false;
    const QString initials = txtInitials->text().trimmed();
    if (initials.isEmpty())
        return FailAt(txtInitials, QStringLiteral("请为该员工设定一个员工代码。"));
    if (!CheckUnused(txtInitials, QStringLiteral("initials"), initials, mgmt::texts::kEmpInitialsUsed))
        return false;
    if (icDept->currentIndex() < 0)
        return FailAt(icDept, QStringLiteral("请指定该员工所属部门。"));
    // The selector is asked directly because m_sContactGUID may still hold the value from before
    // the user's change.
    QString contact;
    pcsContact->GetContactData(contact);
    if (contact.isEmpty())
        return FailAt(pcsContact, QStringLiteral("请指定该员工对应的联系人。"));
    return true;
}

void frmMgmtEmpItem::ClearData()
{
    // Colleagues are entered in runs: the next one is another person (his contact, name, number,
    // code and nick name are his own) in the same department, title, date, speciality, rates and
    // remark, which stay as just saved. The title a contact filled in stays replaceable by the next.
    m_sGUID.clear();
    m_sContactGUID.clear();
    m_sName.clear();
    m_sID.clear();
    m_sInitials.clear();
    m_sNickName.clear();
    m_nEmpType = 2;
    // Forgetting these two means that a name or code typed for the next employee counts as typed,
    // even if it equals what the previous contact had filled in.
    m_sFilledName.clear();
    m_sFilledInitials.clear();
}

// If the selector has no contact data to give, the boxes keep what they show. Each of the three
// boxes has its own remembered value, so a typed name does not keep the code from being filled.
void frmMgmtEmpItem::pcsContact_SelectionChanged(const QString &)
{
    if (m_bShowing)
        return;
    PcuGeneralItems items;
    QString contact;
    if (!pcsContact->GetContactData(contact, &items))
        return;
    FillFromContact(txtName, items.GetItemValueByName(QStringLiteral("display_name")), m_sFilledName);
    FillFromContact(txtInitials, items.GetItemValueByName(QStringLiteral("initials_name")), m_sFilledInitials);
    FillFromContact(icJobTitle, items.GetItemValueByName(QStringLiteral("job_title")), m_sFilledJobTitle);
}

// Say contact A put "AB" in the box, so sFilled is "AB". Choosing contact B with "CD" finds the
// shown text equal to sFilled and replaces it. Had the user changed it to "AX", the text would
// stay, and sFilled would remain "AB". cBox must be a combo box or a line edit, as these are the
// two kinds handled.
void frmMgmtEmpItem::FillFromContact(QWidget *cBox, const QString &sValue, QString &sFilled)
{
    auto *combo = qobject_cast<QComboBox *>(cBox);
    auto *line = qobject_cast<QLineEdit *>(cBox);
    // Blanks around the text are ignored, so a box holding nothing but spaces counts as empty and
    // is filled.
    const QString shown = (combo ? combo->currentText() : line->text()).trimmed();
    if (!shown.isEmpty() && shown != sFilled)
        return;
    const QString value = sValue.trimmed();
    if (combo) {
        // The selection is dropped before the text is set, because changing the index rewrites the
        // edit text.
        combo->setCurrentIndex(-1);
        combo->setEditText(value);
    } else {
        line->setText(value);
    }
    // The trimmed value is remembered, since it is compared with trimmed text next time. If the
    // contact has no value, the box is emptied and so is this memory.
    sFilled = value;
}

// Reads the number and writes it back in the box's own unit, so the commission stays a percentage
// and is not divided here.
void frmMgmtEmpItem::Reformat(QLineEdit *cBox)
{
    EngineUtils::SetTextBoxNumber(cBox, EngineUtils::GetTextBoxNumber(cBox), false);
}

// Handles the two rate boxes and passes everything else to the base class. Key presses in these
// boxes end here and do not reach the base filter, whereas a loss of focus is handled and then
// passed on too.
bool frmMgmtEmpItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCommissionRate || watched == txtHourRate) {
        auto *box = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::KeyPress) {
            // Keys for which KeyAscii yields no code are let through to the box unfiltered.
            if (const std::optional<qint32> typed = EngineUtils::KeyAscii(static_cast<QKeyEvent *>(event))) {
                qint32 code = *typed;
                EngineUtils::FilterTextBoxNumberKey(code, box);
                // The filter changes the code in place, and 0 marks a refused key. Returning true
                // consumes the event, so the character never reaches the box.
                if (code == 0)
                    return true;
            }
            return false;
        }
        // A read-only box is left alone, so viewing an employee does not rewrite the text shown.
        if (event->type() == QEvent::FocusOut && !box->isReadOnly()) {
            // Leaving for a pop-up or another window is no leaving the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                Reformat(box);
        }
    }
    return frmMgmtItemBase::eventFilter(watched, event);
}
