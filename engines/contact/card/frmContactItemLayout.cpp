// SPDX-License-Identifier: GPL-3.0-or-later
// The contact card's window: its controls and their layout, as designed.
#include "frmContactItem.h"

#include "PucContactList.h"
#include "PucContactSelector.h"
#include "PucDateInput.h"
#include "PucMenuButton.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <limits>

namespace {

// The client area as designed, in twips.
constexpr int kWidthTwips = 8400;
// A twip is 1/1440 inch, so at 96 dpi the designed area of 8400 by 7440 comes to 560 by 496
// pixels, and at 120 dpi to 700 by 620.
constexpr int kHeightTwips = 7440;
constexpr int kContactIDLength = 16;

int twipsToPixels(int twips, int dpi)
{
    return qRound(twips * dpi / 1440.0);
}

// The parent owns the edit, and findChild and style sheets can address it by its object name.
// Callers pass the member's own name, so a renamed member needs its string renamed too.
QLineEdit *newEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // A line edit silently cuts a longer text at 32,767 characters: the card holds what was typed or
    // pasted whole, and the store refuses a text too long with its limit, as for every field.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

// An editable combo takes typed text beside its items; with bEditable false the user can only pick
// from the list.
QComboBox *newCombo(QWidget *parent, const char *name, bool bEditable)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(bEditable);
    if (bEditable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    // The width comes from the four characters set below and not from the longest item. Long
    // entries loaded into a list therefore cannot raise the layout's minimum size, on which the
    // fixed size of the window depends.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(4);
    return combo;
}

// Adds the option to no button group; the caller does that, because the id in the group carries
// the option's meaning.
QRadioButton *newOption(QWidget *parent, const char *name, const QString &sCaption)
{
    auto *option = new QRadioButton(sCaption, parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

// Makes a right-aligned caption that ends next to its control. It sets no buddy: addRow does so
// for the captions it places, while labels made directly from here stay without one.
QLabel *newLabel(QWidget *parent, const QString &sCaption)
{
    auto *label = new QLabel(sCaption, parent);
    // Captions may carry names the firm keyed in: text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Takes two grid columns or more: the caption goes into column and the control into column + 1,
// stretched over span columns. With column 0 and span 3 the caption is in 0 and the control covers
// 1 to 3, so the next free column in that row is 4.
void addRow(QGridLayout *grid, int row, int column, const QString &sCaption, QWidget *control, int span = 1)
{
    // The label gets the control's own parent, so it shows and hides with the frame that holds the
    // control. The control must therefore already have its parent when it comes here.
    auto *label = newLabel(control->parentWidget(), sCaption);
    label->setBuddy(control);
    grid->addWidget(label, row, column);
    grid->addWidget(control, row, column + 1, 1, span);
}

} // namespace

// ---- the window ---------------------------------------------------------------------------------

void frmContactItem::BuildWindow()
{
    lblType = new QLabel(QStringLiteral("请指定联系人的类型："), this);
    optCompany = newOption(this, "optCompany", QStringLiteral("单位"));
    optPerson = newOption(this, "optPerson", QStringLiteral("个人"));
    // The group makes the two options exclusive and gives them ids: checkedId() is 1 for a company
    // and 0 for a person.
    m_kindGroup = new QButtonGroup(this);
    m_kindGroup->addButton(optCompany, 1);
    m_kindGroup->addButton(optPerson, 0);
    // A company is the starting choice. With one option checked, an exclusive group lets the user
    // move the choice but not clear it, so checkedId() does not fall to -1 by a click.
    optCompany->setChecked(true);

    tabContact = new QTabWidget(this);
    tabContact->setObjectName(QStringLiteral("tabContact"));
    // Both pages are built without a parent, and addTab puts them below the tab widget, which then
    // owns them. This has to come before the search for push buttons further down, which walks the
    // children of the dialog and so reaches the buttons on the pages as well.
    tabContact->addTab(BuildBasicPage(), QStringLiteral("基本信息"));
    tabContact->addTab(BuildMorePage(), QStringLiteral("更多信息"));

    txtContactID = newEdit(this, "txtContactID");
    // Replaces the unlimited length newEdit has set. QLineEdit applies the limit to text set by
    // code too: of a number with 20 characters the first 16 would remain.
    txtContactID->setMaxLength(kContactIDLength);
    txtContactID->setAlignment(Qt::AlignCenter);
    cmdAddNew = new QPushButton(QStringLiteral("继续添加"), this);
    cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter moves on between the inputs; it presses no button of its own.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto *kind = new QHBoxLayout;
    kind->addWidget(lblType);
    kind->addWidget(optCompany);
    kind->addWidget(optPerson);
    kind->addStretch();
    layout->addLayout(kind);
    // The stretch of 1 gives the tabs whatever height the option row above and the button row
    // below leave over.
    layout->addWidget(tabContact, 1);
    auto *bottom = new QHBoxLayout;
    auto *numberBox = new QVBoxLayout;
    auto *numberLabel = new QLabel(QStringLiteral("联系人编号"), this);
    numberLabel->setAlignment(Qt::AlignCenter);
    numberBox->addWidget(numberLabel);
    numberBox->addWidget(txtContactID);
    txtContactID->setFixedWidth(130);
    bottom->addLayout(numberBox);
    bottom->addStretch();
    // Aligned to the bottom, the buttons stand level with the number box and not with the caption
    // above it.
    for (QPushButton *button : {cmdAddNew, cmdOK, cmdCancel}) {
        button->setMinimumSize(80, 25);
        bottom->addWidget(button, 0, Qt::AlignBottom);
    }
    layout->addLayout(bottom);

    // Runs last, because totalMinimumSize() counts what the layout holds at this moment; a control
    // added to it afterwards would not be allowed for.
    const QSize given(twipsToPixels(kWidthTwips, logicalDpiX()), twipsToPixels(kHeightTwips, logicalDpiY()));
    // expandedTo takes the larger value for each side, so larger fonts or wider captions are not
    // cut off. With 560 by 496 given and a minimum of 600 by 480, the window is fixed at 600 by
    // 496.
    setFixedSize(given.expandedTo(layout->totalMinimumSize()));
}

// Returns the page without a parent; the caller must hand it to an owner, as BuildWindow does
// through addTab. It creates and arranges the controls but loads no lists and connects no signals.
// The pairs for company and person are both left unhidden here, so one of each pair has to be
// hidden before the page reads properly.
QWidget *frmContactItem::BuildBasicPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picTab1"));

    // The company and the person frames share one place.
    fraNameCompany = new QGroupBox(QStringLiteral("名称和类型"), page);
    fraNameCompany->setObjectName(QStringLiteral("fraNameCompany"));
    txtNameCompany = newEdit(fraNameCompany, "txtNameCompany");
    txtInitialsCompany = newEdit(fraNameCompany, "txtInitialsCompany");
    pcsJP = new PucContactSelector(fraNameCompany);
    pcsJP->setObjectName(QStringLiteral("pcsJP"));
    txtJPJobTitle = newEdit(fraNameCompany, "txtJPJobTitle");
    // The category can only be picked, whereas the display name and the title of a person below
    // also accept typed text.
    icCompanyCategory = newCombo(fraNameCompany, "icCompanyCategory", false);
    auto *company = new QGridLayout(fraNameCompany);
    company->setContentsMargins(6, 4, 6, 6);
    // The span of 3 carries the name across columns 1 to 3, over the full width of the two pairs
    // in the rows below. The star in a caption is plain text and enforces nothing by itself.
    addRow(company, 0, 0, QStringLiteral("*单位名称："), txtNameCompany, 3);
    addRow(company, 1, 0, QStringLiteral("简称："), txtInitialsCompany);
    addRow(company, 1, 2, QStringLiteral("单位类别："), icCompanyCategory);
    addRow(company, 2, 0, QStringLiteral("法人代表："), pcsJP);
    addRow(company, 2, 2, QStringLiteral("职务："), txtJPJobTitle);
    // The selector's box, drop-down and action button need the room.
    pcsJP->setMinimumWidth(250);
    // Spare width is shared 3 to 2 between the control columns, in favour of the one with the
    // selector; the caption columns keep their natural width.
    company->setColumnStretch(1, 3);
    company->setColumnStretch(3, 2);

    // Lies in the same grid cell as fraNameCompany. Every control of a person's name is a child of
    // this frame, so showing or hiding the frame switches them all at once.
    fraNamePerson = new QGroupBox(QStringLiteral("姓名"), page);
    fraNamePerson->setObjectName(QStringLiteral("fraNamePerson"));
    txtLastName = newEdit(fraNamePerson, "txtLastName");
    txtFirstName = newEdit(fraNamePerson, "txtFirstName");
    txtInitialsPerson = newEdit(fraNamePerson, "txtInitialsPerson");
    icDisplayName = newCombo(fraNamePerson, "icDisplayName", true);
    icTitle = newCombo(fraNamePerson, "icTitle", true);
    auto *person = new QGridLayout(fraNamePerson);
    person->setContentsMargins(6, 4, 6, 6);
    addRow(person, 0, 0, QStringLiteral("*姓："), txtLastName);
    addRow(person, 0, 2, QStringLiteral("*名："), txtFirstName);
    addRow(person, 1, 0, QStringLiteral("*全名："), icDisplayName);
    addRow(person, 1, 2, QStringLiteral("缩写："), txtInitialsPerson);
    addRow(person, 2, 0, QStringLiteral("称谓："), icTitle);
    person->setColumnStretch(1, 1);
    person->setColumnStretch(3, 1);

    cmdCheckExist = new QPushButton(QStringLiteral("检查联系人是否存在"), page);
    cmdCheckExist->setObjectName(QStringLiteral("cmdCheckExist"));

    auto *contact = new QGroupBox(QStringLiteral("联系方式"), page);
    txtTelO = newEdit(contact, "txtTelO");
    txtTelH = newEdit(contact, "txtTelH");
    txtEmail = newEdit(contact, "txtEmail");
    txtTelF = newEdit(contact, "txtTelF");
    txtTelM = newEdit(contact, "txtTelM");
    txtWebsite = newEdit(contact, "txtWebsite");
    // The second and third telephone boxes serve both kinds of contact with different captions:
    // txtTelH is the home telephone of a person or telephone two of a company, txtTelM the mobile
    // or telephone three. The labels are members so that they can be exchanged while the boxes,
    // and what was typed in them, stay.
    lblTelHPerson = newLabel(contact, QStringLiteral("家庭电话："));
    lblTelHPerson->setObjectName(QStringLiteral("lblTelHPerson"));
    lblTelHCompany = newLabel(contact, QStringLiteral("电 话 二："));
    lblTelHCompany->setObjectName(QStringLiteral("lblTelHCompany"));
    lblTelMPerson = newLabel(contact, QStringLiteral("手　机："));
    lblTelMPerson->setObjectName(QStringLiteral("lblTelMPerson"));
    lblTelMCompany = newLabel(contact, QStringLiteral("电话三："));
    lblTelMCompany->setObjectName(QStringLiteral("lblTelMCompany"));
    auto *ways = new QGridLayout(contact);
    ways->setContentsMargins(6, 4, 6, 6);
    addRow(ways, 0, 0, QStringLiteral("单位电话："), txtTelO);
    addRow(ways, 0, 2, QStringLiteral("传　真："), txtTelF);
    // Placed by hand and not by addRow, since two labels go into one cell in front of a single
    // box. Only one label of each pair may be visible, or the captions overprint each other.
    ways->addWidget(lblTelHPerson, 1, 0);
    ways->addWidget(lblTelHCompany, 1, 0);
    ways->addWidget(txtTelH, 1, 1);
    ways->addWidget(lblTelMPerson, 1, 2);
    ways->addWidget(lblTelMCompany, 1, 2);
    ways->addWidget(txtTelM, 1, 3);
    addRow(ways, 2, 0, QStringLiteral("电子邮箱："), txtEmail);
    addRow(ways, 2, 2, QStringLiteral("网　站："), txtWebsite);
    ways->setColumnStretch(1, 1);
    ways->setColumnStretch(3, 1);

    auto *roles = new QGroupBox(QStringLiteral("联系人身份"), page);
    // Each set of three options has its own container, so a set is switched as a whole and the two
    // can share one cell.
    picContactTypeCompany = new QWidget(roles);
    picContactTypeCompany->setObjectName(QStringLiteral("picContactTypeCompany"));
    optGeneralCompany = newOption(picContactTypeCompany, "optGeneralCompany", QStringLiteral("普通单位"));
    optGJFUnit = newOption(picContactTypeCompany, "optGJFUnit", QStringLiteral("公检法相关机构"));
    optLawerFirm = newOption(picContactTypeCompany, "optLawerFirm", QStringLiteral("律师事务所"));
    picContactTypePerson = new QWidget(roles);
    picContactTypePerson->setObjectName(QStringLiteral("picContactTypePerson"));
    optGeneralPerson = newOption(picContactTypePerson, "optGeneralPerson", QStringLiteral("普通人员"));
    optGJFPerson = newOption(picContactTypePerson, "optGJFPerson", QStringLiteral("公检法机构人员"));
    optLawer = newOption(picContactTypePerson, "optLawer", QStringLiteral("律师"));
    // Separate groups keep a choice for each kind: checking an option for a company leaves the
    // choice for a person alone. No option is checked here, so checkedId() is -1 in both groups
    // until a value is shown or the user clicks.
    m_companyTypeGroup = new QButtonGroup(this);
    m_personTypeGroup = new QButtonGroup(this);
    // The order inside each array decides the ids given below, so reordering the options for looks
    // would change the value each one stands for.
    const std::pair<QWidget *, std::array<QRadioButton *, 3>> typeBoxes[] = {
        {picContactTypeCompany, {optGeneralCompany, optGJFUnit, optLawerFirm}},
        {picContactTypePerson, {optGeneralPerson, optGJFPerson, optLawer}}};
    for (const auto &[box, options] : typeBoxes) {
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        // The container tells which group the three options join; a third container in the table
        // would fall to the person group unless this choice is extended.
        QButtonGroup *group = box == picContactTypeCompany ? m_companyTypeGroup : m_personTypeGroup;
        for (int i = 0; i < 3; ++i) {
            column->addWidget(options[i]);
            // Ids run 0, 1, 2 and correspond between the sets: 0 is the general company or person,
            // 1 optGJFUnit or optGJFPerson, 2 optLawerFirm or optLawer.
            group->addButton(options[i], i);
        }
    }
    auto *roleLayout = new QGridLayout(roles);
    roleLayout->setContentsMargins(6, 4, 6, 6);
    roleLayout->addWidget(picContactTypeCompany, 0, 0);
    roleLayout->addWidget(picContactTypePerson, 0, 0);

    auto *customers = new QGroupBox(QStringLiteral("是否客户"), page);
    optCustomerNot = newOption(customers, "optCustomerNot", QStringLiteral("非本所客户"));
    optCustomerGeneral = newOption(customers, "optCustomerGeneral", QStringLiteral("普通客户"));
    optCustomerConsultant = newOption(customers, "optCustomerConsultant", QStringLiteral("常年法律顾问客户"));
    m_customerGroup = new QButtonGroup(this);
    auto *customerLayout = new QVBoxLayout(customers);
    customerLayout->setContentsMargins(6, 4, 6, 6);
    // Ids follow the order of the list: 0 for no customer, 1 for a general customer, 2 for a
    // customer with a standing legal adviser contract. As with the types, moving an option in the
    // list changes its id.
    int id = 0;
    for (QRadioButton *option : {optCustomerNot, optCustomerGeneral, optCustomerConsultant}) {
        customerLayout->addWidget(option);
        m_customerGroup->addButton(option, id++);
    }

    icChargeEmp = newCombo(page, "icChargeEmp", false);

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(4);
    // Both name frames take row 0 across the two columns. The cell is sized for the frames that
    // are not hidden, so hiding one also gives up its room.
    grid->addWidget(fraNameCompany, 0, 0, 1, 2);
    grid->addWidget(fraNamePerson, 0, 0, 1, 2);
    auto *check = new QHBoxLayout;
    check->addStretch();
    check->addWidget(cmdCheckExist);
    grid->addLayout(check, 1, 0, 1, 2);
    grid->addWidget(contact, 2, 0, 1, 2);
    grid->addWidget(roles, 3, 0);
    grid->addWidget(customers, 3, 1);
    auto *charge = new QHBoxLayout;
    charge->addWidget(new QLabel(QStringLiteral("维护律师："), page));
    charge->addWidget(icChargeEmp, 1);
    grid->addLayout(charge, 4, 0, 1, 2);
    // Row 5 holds nothing. It takes the spare height, so the rows above keep together at the top
    // when the other page makes the tabs taller.
    grid->setRowStretch(5, 1);
    return page;
}

// Follows the pattern of BuildBasicPage: a page without a parent, with one frame for a company and
// one for a person in the same cell. The address group and the remark are common to both kinds.
QWidget *frmContactItem::BuildMorePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("picTab2"));

    fraInfoCompany = new QGroupBox(QStringLiteral("具体联系人"), page);
    fraInfoCompany->setObjectName(QStringLiteral("fraInfoCompany"));
    pclLinkMan = new PucContactList(fraInfoCompany);
    pclLinkMan->setObjectName(QStringLiteral("pclLinkMan"));
    // A click adds a new person, the arrow drops the add menu.
    cmdAddContactPush = new QToolButton(fraInfoCompany);
    cmdAddContactPush->setText(QStringLiteral("添加"));
    cmdAddContactPush->setObjectName(QStringLiteral("cmdAddContactPush"));
    cmdAddContactPush->setPopupMode(QToolButton::MenuButtonPopup);
    cmdAddContactPush->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    cmdAddContactPush->setMinimumSize(72, 25);
    cmdEditContact = new QPushButton(QStringLiteral("修改"), fraInfoCompany);
    cmdEditContact->setObjectName(QStringLiteral("cmdEditContact"));
    cmdDelContact = new QPushButton(QStringLiteral("删除"), fraInfoCompany);
    cmdDelContact->setObjectName(QStringLiteral("cmdDelContact"));
    cmdViewContact = new QPushButton(QStringLiteral("详细"), fraInfoCompany);
    cmdViewContact->setObjectName(QStringLiteral("cmdViewContact"));
    // Carries the add menu; dropped below "添加".
    cmdAddContact = new PucMenuButton(fraInfoCompany);
    cmdAddContact->setObjectName(QStringLiteral("cmdAddContact"));
    // Hidden explicitly, because a child that is merely left out of a layout would still appear,
    // in the corner of its frame, when the frame is shown.
    cmdAddContact->hide();
    auto *linkmen = new QHBoxLayout(fraInfoCompany);
    linkmen->setContentsMargins(6, 4, 6, 6);
    linkmen->addWidget(pclLinkMan, 1);
    auto *linkButtons = new QVBoxLayout;
    linkButtons->addWidget(cmdAddContactPush);
    // These three are push buttons, while the add button above is a tool button, so they are sized
    // apart from it, to the same 72 by 25 minimum.
    for (QPushButton *button : {cmdEditContact, cmdDelContact, cmdViewContact}) {
        button->setMinimumSize(72, 25);
        linkButtons->addWidget(button);
    }
    linkButtons->addStretch();
    linkmen->addLayout(linkButtons);

    fraInfoPerson = new QGroupBox(QStringLiteral("个人信息"), page);
    fraInfoPerson->setObjectName(QStringLiteral("fraInfoPerson"));
    optGenderM = newOption(fraInfoPerson, "optGenderM", QStringLiteral("男"));
    optGenderF = newOption(fraInfoPerson, "optGenderF", QStringLiteral("女"));
    optGenderN = newOption(fraInfoPerson, "optGenderN", QStringLiteral("未知"));
    m_genderGroup = new QButtonGroup(this);
    // The ids do not follow the order on screen: male is 1, female 2 and unknown 0. Unknown is
    // checked at the start, so a new card does not claim a gender nobody chose.
    m_genderGroup->addButton(optGenderM, 1);
    m_genderGroup->addButton(optGenderF, 2);
    m_genderGroup->addButton(optGenderN, 0);
    optGenderN->setChecked(true);
    // By its caption this box holds the country of citizenship, and icNationality the ethnic
    // group. Keep the two apart when binding them to data.
    icNation = newCombo(fraInfoPerson, "icNation", false);
    // A placeholder is only drawn while no item is current; currentIndex() stays -1. The shown
    // text is a hint and not a choice, so code reading the box gets no key from it. The same goes
    // for the two placeholders below.
    icNation->setPlaceholderText(QStringLiteral("中国"));
    icNationality = newCombo(fraInfoPerson, "icNationality", false);
    icNationality->setPlaceholderText(QStringLiteral("汉族"));
    dtpBirthday = new PucDateInput(fraInfoPerson);
    dtpBirthday->setObjectName(QStringLiteral("dtpBirthday"));
    // A null QDate stands for an unknown birthday, so that the box does not start with a real day
    // as its value.
    dtpBirthday->SetDate(QDate());
    txtSpouseName = newEdit(fraInfoPerson, "txtSpouseName");
    icIDCardType = newCombo(fraInfoPerson, "icIDCardType", false);
    icIDCardType->setPlaceholderText(QStringLiteral("身份证"));
    txtIDCardNo = newEdit(fraInfoPerson, "txtIDCardNo");
    txtJobCompany = newEdit(fraInfoPerson, "txtJobCompany");
    txtJobTitle = newEdit(fraInfoPerson, "txtJobTitle");
    auto *personal = new QGridLayout(fraInfoPerson);
    personal->setContentsMargins(6, 4, 6, 6);
    auto *genders = new QHBoxLayout;
    for (QRadioButton *option : {optGenderM, optGenderF, optGenderN})
        genders->addWidget(option);
    genders->addStretch();
    personal->addWidget(newLabel(fraInfoPerson, QStringLiteral("性　　别：")), 0, 0);
    personal->addLayout(genders, 0, 1);
    addRow(personal, 0, 2, QStringLiteral("生　　日："), dtpBirthday);
    addRow(personal, 1, 0, QStringLiteral("国　　籍："), icNation);
    addRow(personal, 1, 2, QStringLiteral("民族："), icNationality);
    addRow(personal, 2, 0, QStringLiteral("身份证件："), icIDCardType);
    addRow(personal, 2, 2, QStringLiteral("号码："), txtIDCardNo);
    addRow(personal, 3, 0, QStringLiteral("工作单位："), txtJobCompany);
    addRow(personal, 3, 2, QStringLiteral("职务："), txtJobTitle);
    addRow(personal, 4, 0, QStringLiteral("配偶："), txtSpouseName);
    personal->setColumnStretch(1, 1);
    personal->setColumnStretch(3, 1);

    auto *address = new QGroupBox(QStringLiteral("联系地址"), page);
    // The three place boxes are editable, so a place that the lists lack can still be typed.
    icCountry = newCombo(address, "icCountry", true);
    icProvince = newCombo(address, "icProvince", true);
    icCity = newCombo(address, "icCity", true);
    txtStreet = newEdit(address, "txtStreet");
    txtZipcode = newEdit(address, "txtZipcode");
    txtAddress = newEdit(address, "txtAddress");
    cmdAutoGenAddr = new QToolButton(address);
    cmdAutoGenAddr->setObjectName(QStringLiteral("cmdAutoGenAddr"));
    cmdAutoGenAddr->setText(QStringLiteral("…"));
    auto *places = new QGridLayout(address);
    places->setContentsMargins(6, 4, 6, 6);
    // Three pairs of caption and control make six columns. In the next row the street spans
    // columns 1 to 3, which leaves 4 and 5 for the postcode.
    addRow(places, 0, 0, QStringLiteral("国　家："), icCountry);
    addRow(places, 0, 2, QStringLiteral("省(市)："), icProvince);
    addRow(places, 0, 4, QStringLiteral("市县区："), icCity);
    addRow(places, 1, 0, QStringLiteral("街道："), txtStreet, 3);
    addRow(places, 1, 4, QStringLiteral("邮编："), txtZipcode);
    // Box and button form one nested row, so together they fill columns 1 to 5 with just 2 pixels
    // between them, and the button does not take a grid column of its own.
    auto *full = new QHBoxLayout;
    full->setSpacing(2);
    full->addWidget(txtAddress, 1);
    full->addWidget(cmdAutoGenAddr);
    places->addWidget(newLabel(address, QStringLiteral("地址：")), 2, 0);
    places->addLayout(full, 2, 1, 1, 5);
    // The odd columns hold the controls and share the spare width equally; the even ones hold
    // captions and keep the width of their text.
    for (int column : {1, 3, 5})
        places->setColumnStretch(column, 1);

    txtRemark = newEdit(page, "txtRemark");
    // Never shown: they carry the record's bank and account number.
    icBank = newCombo(page, "icBank", true);
    icBank->hide();
    txtAcctNo = newEdit(page, "txtAcctNo");
    txtAcctNo->hide();

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(4);
    grid->addWidget(fraInfoCompany, 0, 0, 1, 2);
    grid->addWidget(fraInfoPerson, 0, 0, 1, 2);
    grid->addWidget(address, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("备注信息："), page), 2, 0);
    grid->addWidget(txtRemark, 2, 1);
    // Row 0 takes all spare height, which goes to the list of linked persons or to the personal
    // details, whichever is shown; address and remark keep their natural height.
    grid->setRowStretch(0, 1);
    return page;
}
