// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmNewCase.h"

#include "NewCaseDataset.h"
#include "NewCaseHourRateList.h"
#include "frmNewCaseOK.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucBlockTextInput.h"
#include "PucContactSelector.h"
#include "PucListEnums.h"
#include "PucMenuButton.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"
#include "SkinClientUtils.h"
#include "XTPUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkMessage.h"

#include "PelkDateTyping.h"

#include <QtCore/QVariantMap>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Serves as the window title and again as the title of the question cmdCancel_Click asks, so the
// two cannot drift apart.
const QString kCaption = QStringLiteral("新建卷宗");
// Turns the twip measures in BuildPages into pixels: 1440 twips to the inch at 96 pixels to the
// inch is 15. There 6990 / 15 = 466 less 24 gives a tab widget at least 442 pixels wide, and 7485
// / 15 = 499 less 110 gives 389 pixels of height.
constexpr qint32 kTwipsPerPixel = 15;

// Thrown by LoadWizardLists when it cannot go on; the catch in Load turns the text into the
// message for the user.
pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// The Tag is a dynamic Qt property, so a widget that never got one reads as an empty string
// instead of failing. The case type buttons, the contact labels and selectors, the number boxes
// and txtCaseID all keep a value of their own here.
QString tagOf(const QWidget *w)
{
    return w->property("Tag").toString();
}

void setTag(QWidget *w, const QString &sTag)
{
    w->setProperty("Tag", sTag);
}

// Returns the same pointer with its concrete type, so a widget can be created, named and assigned
// in one expression. The pointer is used unchecked and must not be null.
template<typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The width comes from twelve characters and the icon, not from the longest entry. The lists are
// filled after the pages are built, and a long entry would otherwise widen a window the user
// cannot resize.
QComboBox *imageCombo(QWidget *parent, const char *name)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    return combo;
}

// The icons go into a property under the key PcuDataCtrlHelper defines. FillTree names FOLDER and
// ITEM when it loads the nodes, so those two names must stay the same in both places.
QTreeWidget *categoryTree(QWidget *parent, const char *name)
{
    auto *tree = named(new QTreeWidget(parent), name);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    QVariantMap images;
    images.insert(QStringLiteral("FOLDER"), parent->style()->standardIcon(QStyle::SP_DirClosedIcon));
    images.insert(QStringLiteral("FOLDEROPEN"), parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    images.insert(QStringLiteral("ITEM"), parent->style()->standardIcon(QStyle::SP_FileIcon));
    tree->setProperty(PcuDataCtrlHelper::ImageListProperty, images);
    return tree;
}

// The number format travels with the box in its Tag, so code that handles several boxes alike can
// find the format of the one at hand.
QLineEdit *numberBox(QWidget *parent, const char *name, const QString &sFormat)
{
    auto *box = named(new QLineEdit(parent), name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTag(box, sFormat);
    return box;
}

} // namespace

// BuildPages comes first because everything after it touches the controls. The tab signal is
// connected only after the pages were added, so no switch has been handled yet; the closing call
// to tabNewCase_Switch gives the buttons their state for the first page.
frmNewCase::frmNewCase(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_data(std::make_unique<NewCaseDataset>())
{
    setObjectName(QStringLiteral("frmNewCase"));
    setWindowTitle(kCaption);
    BuildPages();
    // The record is at its defaults; every picker reads and selects through this one helper.
    m_cDataCtrl = std::make_unique<PcuDataCtrlHelper>();
    for (QLineEdit *box : {txtCaseValue, txtChargeBasePay, txtChargePercentage, txtCaseID})
        box->installEventFilter(this);
    connect(cmdAgreement, &PucMenuButton::ItemClicked, this, [this](const QString &sKey) { cmdAgreement_ItemClick(sKey); });
    // The check box starts unchecked, so this hides the legal aid page before the window is first
    // seen.
    chkAid_Click();
    tabNewCase_Switch(tabNewCase->currentIndex());
}

// Only a registration made by Load is taken back. The host is used here through the pointer given
// to SetHostObj, so it must still be alive when the dialog is destroyed.
frmNewCase::~frmNewCase()
{
    if (m_bRegistered && m_cHostObj) {
        m_bRegistered = false;
        // An exception that left a destructor would end the program, so a failing host is ignored
        // at this point.
        try {
            m_cHostObj->UnRegisterSkinClient(this);
        } catch (...) {
        }
    }
}

QDialog *frmNewCase::Dialog()
{
    return this;
}

// Has to be set before the user saves or finishes: without a receiver StoreCase and GenerateCaseID
// show a message and refuse.
void frmNewCase::SetEvents(INewCaseWizardEvents *cEvents)
{
    m_events = cEvents;
}

// A new case has its GUID from the first StoreCase on, even when that store is then refused.
QString frmNewCase::caseguid() const
{
    return m_data->Data().guid;
}

// Reads the record, not the box at the top of the window, so it can differ from a number the user
// typed there. GenerateCaseID empties it before asking for a new one, so it is empty after a
// failed request.
QString frmNewCase::CaseID() const
{
    return m_data->Data().caseId;
}

bool frmNewCase::OpenOnFinish() const
{
    return m_data->Data().openOnFinish;
}

// Must run before Load, which needs the lookup manager found here. Both service pointers are reset
// first, so a null host or a failed query leaves them null instead of pointing into the previous
// host.
void frmNewCase::SetHostObj(IPelkHost *cIHostObj, qint32)
{
    m_cHostObj = cIHostObj;
    m_cLookupDataMgr = nullptr;
    m_cDataAccess = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_cDataAccess = object;
    object = nullptr;
    // The host hands out a plain QObject; the cast gives null when it is of another class, and
    // LoadWizardLists then reports that the lists cannot be read.
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupDataMgr = qobject_cast<PdsLookupDataMgr *>(object);
    QString empGuid;
    cIHostObj->QueryData(QStringLiteral("@empguid"), empGuid);
    m_sEmpGUID = empGuid;
    // The employee who creates the case is also proposed as its lead lawyer: LoadWizardLists
    // selects this GUID in icChargeEmp, and the record gets it in both roles.
    m_sChargeEmpGUID = empGuid;
    m_data->Data().createEmpGuid = empGuid;
    m_data->Data().chargeEmpGuid = empGuid;
}

// Pages and controls.

void frmNewCase::BuildPages()
{
    lblCaseID = named(new QLabel(QStringLiteral("卷宗编号"), this), "lblCaseID");
    txtCaseID = named(new QLineEdit(this), "txtCaseID");
    QFont idFont(QStringLiteral("Arial"));
    idFont.setPointSizeF(10.5);
    idFont.setBold(true);
    txtCaseID->setFont(idFont);
    // The box loses its frame without the focus: its height stays the framed one, so the window and
    // its buttons keep their places whichever page or box has the focus.
    txtCaseID->setFixedHeight(txtCaseID->sizeHint().height());
    // Only what the user types is limited to 30 characters: a number the program writes is shown whole.
    connect(txtCaseID, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText does not emit textEdited, so cutting the text does not run this handler again.
        // Pasting 35 characters leaves the first 30.
        if (text.size() > 30)
            txtCaseID->setText(text.left(30));
    });
    lblCaseID->setBuddy(txtCaseID);

    tabNewCase = named(new QTabWidget(this), "tabNewCase");
    // All seven captions stay in sight: the window is as wide as its tab strip.
    tabNewCase->tabBar()->setUsesScrollButtons(false);
    QFont tabFont(QStringLiteral("AR PL UMing CN"));
    tabFont.setPointSize(9);
    tabFont.setBold(true);
    tabNewCase->tabBar()->setFont(tabFont);
    // The order here fixes the page numbers. tabNewCase_Switch treats 0 as the case type page and
    // 1 as the contact page, and kAidPage has to match the place of BuildAidPage, so moving a page
    // means changing those too.
    const QWidget *pages[] = {BuildCaseTypePage(), BuildContactPage(), BuildDescPage(), BuildChargePage(),
                              BuildSfbPage(),      BuildAidPage(),     BuildFinishPage()};
    // Matched to the pages by position; both arrays need kPageCount entries.
    const char *captions[] = {"卷宗类型", "联系人", "基本案情", "收费方式", "司法分类", "法律援助", "生成卷宗"};
    for (int i = 0; i < kPageCount; ++i) {
        pic[size_t(i)] = const_cast<QWidget *>(pages[i]);
        pic[size_t(i)]->setObjectName(QStringLiteral("pic%1").arg(i));
        // The pages are built without a parent, and addTab hands them to the tab widget, which
        // deletes them with the window.
        tabNewCase->addTab(pic[size_t(i)], QString::fromUtf8(captions[i]));
    }

    cmdBack = named(new QPushButton(QStringLiteral("上一步"), this), "cmdBack");
    cmdNext = named(new QPushButton(QStringLiteral("下一步(&N)"), this), "cmdNext");
    cmdFinish = named(new QPushButton(QStringLiteral("完成(&F)"), this), "cmdFinish");
    cmdSave = named(new QPushButton(QStringLiteral("保存(&S)"), this), "cmdSave");
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), "cmdCancel");
    // Push buttons in a QDialog are auto-default by themselves, so Enter in a text field would
    // press one of them and could turn the page or finish the case.
    for (QPushButton *b : {cmdBack, cmdNext, cmdFinish, cmdSave, cmdCancel})
        b->setAutoDefault(false);
    cmdFinish->hide();
    cmdSave->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(lblCaseID);
    top->addWidget(txtCaseID, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch(1);
    buttons->addWidget(cmdBack);
    // Finish stands where Next stands: only one of them shows.
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdFinish);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabNewCase, 1);
    layout->addLayout(buttons);
    // The window takes the size its layout asks for and cannot be resized, so any change in what a
    // page needs changes the window itself.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // 6990 by 7485 twips at the least; the Chinese captions may need more.
    tabNewCase->setMinimumSize(6990 / kTwipsPerPixel - 24, 7485 / kTwipsPerPixel - 110);

    // Each call places its second widget right after its first, so the calls form a chain and have
    // to stay in this order.
    setTabOrder(txtCaseID, tabNewCase);
    setTabOrder(tabNewCase, cmdSave);
    setTabOrder(cmdSave, cmdBack);
    setTabOrder(cmdBack, cmdNext);
    setTabOrder(cmdNext, cmdFinish);
    setTabOrder(cmdFinish, cmdCancel);

    // Connected after the pages are added and the buttons exist: addTab already changes the
    // current index, and tabNewCase_Switch uses all of the buttons.
    connect(tabNewCase, &QTabWidget::currentChanged, this, &frmNewCase::tabNewCase_Switch);
    connect(cmdBack, &QPushButton::clicked, this, &frmNewCase::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmNewCase::cmdNext_Click);
    connect(cmdFinish, &QPushButton::clicked, this, &frmNewCase::cmdFinish_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmNewCase::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewCase::cmdCancel_Click);
}

// Builds the page that decides the rest of the wizard. The pickers stay empty here;
// LoadWizardLists fills them and then calls the click handlers itself, because the signals
// connected below answer the user only.
QWidget *frmNewCase::BuildCaseTypePage()
{
    auto *page = new QWidget;
    auto *typeBox = named(new QGroupBox(QStringLiteral("卷宗类型"), page), "fraCaseType");
    auto *typeRow = new QHBoxLayout(typeBox);
    auto *group = new QButtonGroup(page);
    const char *captions[] = {"诉讼类", "非诉讼类", "仲裁类"};
    // These are bit values, not positions, so the third button has the group id 2 but the tag 4.
    // optCaseType_Click stores the tag in the record.
    const char *tags[] = {"1", "2", "4"};
    for (int i = 0; i < 3; ++i) {
        optCaseType[size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), typeBox);
        optCaseType[size_t(i)]->setObjectName(QStringLiteral("optCaseType%1").arg(i));
        setTag(optCaseType[size_t(i)], QLatin1String(tags[i]));
        group->addButton(optCaseType[size_t(i)], i);
        typeRow->addWidget(optCaseType[size_t(i)]);
    }
    chkAid = named(new QCheckBox(QStringLiteral("法律援助项目"), typeBox), "chkAid");
    typeRow->addStretch(1);
    typeRow->addWidget(chkAid);

    icCaseAbroad = imageCombo(page, "icCaseAbroad");
    lblCaseCat = named(new QLabel(QStringLiteral("所属部门："), page), "lblCaseCat");
    icCaseCat = imageCombo(page, "icCaseCat");
    lblReasonCat = named(new QLabel(QStringLiteral("案由分类："), page), "lblReasonCat");
    icReasonCat = imageCombo(page, "icReasonCat");
    lblReason = named(new QLabel(QStringLiteral("案　　由："), page), "lblReason");
    icReason = imageCombo(page, "icReason");
    icReason->setEditable(true);
    // Its placeholder stands in the empty field as a hint: text typed goes into an empty field.
    icReason->lineEdit()->setPlaceholderText(QStringLiteral("（尚未选择）"));
    // Lies in the same grid cell as icReason, so only one of the two may be visible at a time; it
    // starts hidden.
    txtReason = named(new QLineEdit(page), "txtReason");
    txtReason->hide();
    icCaseTake = imageCombo(page, "icCaseTake");

    auto *grid = new QGridLayout;
    int row = 0;
    // Puts the label in column 0 and the field in column 1 of the next row. A second field goes
    // into the very same cell, which works as long as one of the two is hidden.
    auto addRow = [&](QLabel *label, QWidget *field, QWidget *field2 = nullptr) {
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (field2)
            grid->addWidget(field2, row, 1);
        ++row;
    };
    addRow(named(new QLabel(QStringLiteral("是否涉外："), page), "lblCaseAbroad"), icCaseAbroad);
    addRow(lblCaseCat, icCaseCat);
    addRow(lblReasonCat, icReasonCat);
    addRow(lblReason, icReason, txtReason);
    addRow(named(new QLabel(QStringLiteral("收案方式："), page), "lblCaseTake"), icCaseTake);
    grid->setColumnStretch(1, 1);

    imgTrianglePhase = named(new QLabel(page), "imgTrianglePhase");
    static_cast<QLabel *>(imgTrianglePhase)->setPixmap(page->style()->standardIcon(QStyle::SP_ArrowRight).pixmap(12, 12));
    lblPhase = named(new QLabel(QStringLiteral("卷宗审理阶段及当事人身份"), page), "lblPhase");
    // The three phase fields sit in a container of their own, so they can be handled as one block
    // apart from the heading above it.
    picPhase = named(new QWidget(page), "picPhase");
    icCasePhase = imageCombo(picPhase, "icCasePhase");
    icCaseRole = imageCombo(picPhase, "icCaseRole");
    txtCaseOpposingRole = named(new QLineEdit(picPhase), "txtCaseOpposingRole");
    auto *phaseGrid = new QGridLayout(picPhase);
    phaseGrid->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char *, QWidget *> phaseRows[] = {
        {"审理阶段：", icCasePhase}, {"当事人：", icCaseRole}, {"对方当事人：", txtCaseOpposingRole}};
    int phaseRow = 0;
    for (const auto &[caption, field] : phaseRows) {
        auto *label = new QLabel(QString::fromUtf8(caption), picPhase);
        label->setBuddy(field);
        phaseGrid->addWidget(label, phaseRow, 0);
        // The row number is raised only here, after the label has used it, so the label and its
        // field land in the same row.
        phaseGrid->addWidget(field, phaseRow++, 1);
    }
    phaseGrid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(typeBox);
    layout->addLayout(grid);
    auto *phaseHead = new QHBoxLayout;
    phaseHead->addWidget(imgTrianglePhase);
    phaseHead->addWidget(lblPhase, 1);
    layout->addLayout(phaseHead);
    layout->addWidget(picPhase);
    layout->addStretch(1);

    // idClicked comes from a click and not from setChecked, which is why LoadWizardLists calls
    // optCaseType_Click itself after checking the first button.
    connect(group, &QButtonGroup::idClicked, this, &frmNewCase::optCaseType_Click);
    // Like the buttons above, clicked stays silent when code changes the box; code that checks or
    // unchecks it must call chkAid_Click to bring the aid page in line.
    connect(chkAid, &QCheckBox::clicked, this, &frmNewCase::chkAid_Click);
    // Only the user's choice runs a picker's handling; a selection made from code does not.
    connect(icCaseCat, &QComboBox::activated, this, &frmNewCase::icCaseCat_Click);
    connect(icReasonCat, &QComboBox::activated, this, &frmNewCase::icReasonCat_Click);
    connect(icReason, &QComboBox::activated, this, &frmNewCase::icReason_Click);
    // Uses currentIndexChanged and not activated, so the hint is also dealt with when code selects
    // a reason.
    connect(icReason, &QComboBox::currentIndexChanged, this, [this] { ClearPlaceholderText(icReason); });
    connect(icCaseRole, &QComboBox::activated, this, &frmNewCase::icCaseRole_Click);
    return page;
}

// Builds the lead lawyer row and five contact rows. Label, selector, contact type and handler of a
// row share the index i, so captions, tags and selectors must be kept in the same order.
QWidget *frmNewCase::BuildContactPage()
{
    auto *page = new QWidget;
    lblChargeEmp = named(new QLabel(QStringLiteral("主办律师："), page), "lblChargeEmp");
    icChargeEmp = imageCombo(page, "icChargeEmp");
    lblChargeEmp->setBuddy(icChargeEmp);
    auto *grid = new QGridLayout;
    grid->addWidget(lblChargeEmp, 0, 0);
    grid->addWidget(icChargeEmp, 0, 1);
    const char *captions[] = {"当事人：", "对方律师：", "对方当事人：", "法院：", "法官："};
    for (int i = 0; i < 5; ++i) {
        lblContact[size_t(i)] = new QLabel(QString::fromUtf8(captions[i]), page);
        lblContact[size_t(i)]->setObjectName(QStringLiteral("lblContact%1").arg(i));
        pcsContact[size_t(i)] = new PucContactSelector(page);
        pcsContact[size_t(i)]->setObjectName(QStringLiteral("pcsContact%1").arg(i));
        // The selector has no height of its own to offer: as tall as its field wants.
        if (auto *field = pcsContact[size_t(i)]->findChild<QLineEdit *>(QStringLiteral("txtContact"))) {
            pcsContact[size_t(i)]->setFixedHeight(field->sizeHint().height() + 2);
            // The inner text field takes the focus for the selector, so the label's shortcut leads
            // straight to typing. A selector without a field of that name keeps its own height and
            // gets no proxy.
            pcsContact[size_t(i)]->setFocusProxy(field);
        }
        lblContact[size_t(i)]->setBuddy(pcsContact[size_t(i)]);
        // Row 0 belongs to the lead lawyer, so contact i stands in row i + 1.
        grid->addWidget(lblContact[size_t(i)], i + 1, 0);
        grid->addWidget(pcsContact[size_t(i)], i + 1, 1);
        // The rows' contact types from the start; loading sets them again.
        setTag(lblContact[size_t(i)], QLatin1String(std::array{"4", "41", "44", "101", "102"}[size_t(i)]));
        // The filter goes on the inner field because that is where the focus arrives and leaves;
        // the selector itself would not see it. Without a proxy there is nothing to watch.
        if (QWidget *field = pcsContact[size_t(i)]->focusProxy())
            field->installEventFilter(this);
        // A contact made from the selector's menu is taken as one chosen and left: the field lost
        // its focus to the menu before the contact was there.
        connect(pcsContact[size_t(i)], &PucContactSelector::ContactCreated, this, [this, i] { pcsContact_LostFocus(i); });
    }
    auto *need = named(new QLabel(QStringLiteral("*"), page), "lblNeed0");
    need->setStyleSheet(QStringLiteral("color: red"));
    // Row 1 is contact 0, the client. The second mark below goes into row 3, which is contact 2,
    // the opposing party.
    grid->addWidget(need, 1, 2);
    lblNeed4 = named(new QLabel(QStringLiteral("*"), page), "lblNeed4");
    lblNeed4->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(lblNeed4, 3, 2);
    grid->setColumnStretch(1, 1);
    cmdChkConflict = named(new QPushButton(QStringLiteral("冲突检查..."), page), "cmdChkConflict");
    cmdExtraContact = named(new QPushButton(QStringLiteral("更多联系人..."), page), "cmdExtraContact");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdChkConflict);
    buttons->addWidget(cmdExtraContact);
    lblCaseName = named(new QLabel(QStringLiteral("卷宗名称："), page), "lblCaseName");
    txtCaseName = named(new QLineEdit(page), "txtCaseName");
    lblCaseName->setBuddy(txtCaseName);
    auto *name = new QHBoxLayout;
    name->addWidget(lblCaseName);
    name->addWidget(txtCaseName, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addStretch(1);
    layout->addLayout(name);
    connect(icChargeEmp, &QComboBox::activated, this, &frmNewCase::icChargeEmp_Click);
    connect(cmdChkConflict, &QPushButton::clicked, this, &frmNewCase::cmdChkConflict_Click);
    connect(cmdExtraContact, &QPushButton::clicked, this, &frmNewCase::cmdExtraContact_Click);
    return page;
}

// Puts two free text blocks on one page and shares the spare height between them three to two in
// favour of the case description.
QWidget *frmNewCase::BuildDescPage()
{
    auto *page = new QWidget;
    pbtCaseDesc = named(new PucBlockTextInput(page), "pbtCaseDesc");
    pbtCaseDealership = named(new PucBlockTextInput(page), "pbtCaseDealership");
    cmdDealershipSel = named(new QPushButton(QStringLiteral("添加..."), page), "cmdDealershipSel");
    auto *dealershipHead = new QHBoxLayout;
    dealershipHead->addWidget(named(new QLabel(QStringLiteral("请输入代理权限："), page), "lblCaseDealership"));
    dealershipHead->addStretch(1);
    dealershipHead->addWidget(cmdDealershipSel);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(named(new QLabel(QStringLiteral("请输入基本案情（５００字以内）："), page), "lblCaseDesc"));
    layout->addWidget(pbtCaseDesc, 3);
    layout->addLayout(dealershipHead);
    layout->addWidget(pbtCaseDealership, 2);
    connect(cmdDealershipSel, &QPushButton::clicked, this, &frmNewCase::cmdDealershipSel_Click);
    return page;
}

// Lays out the fields of all charge types together. LoadWizardLists ends with icChargeType_Click
// so that the page fits the type selected at that moment.
QWidget *frmNewCase::BuildChargePage()
{
    auto *page = new QWidget;
    icChargeType = imageCombo(page, "icChargeType");
    txtCaseValue = numberBox(page, "txtCaseValue", QStringLiteral("##,###,###,##0.00"));
    txtChargePercentage = numberBox(page, "txtChargePercentage", QStringLiteral("##0.00"));
    txtChargeBasePay = numberBox(page, "txtChargeBasePay", QStringLiteral("##,###,###,##0.00"));
    // Its columns come with the rate table's set-up.
    rcHourChargeRate = named(new NewCaseHourRateList(page), "rcHourChargeRate");
    rcHourChargeRate->setMinimumHeight(80);
    // An edit goes into the record at once, but only when the whole table can be read; otherwise
    // the record keeps the rates it had.
    connect(rcHourChargeRate, &NewCaseHourRateList::RateEdited, this, [this] {
        QString rates;
        if (ReadHourRateGrid(rates))
            m_data->Data().hourRates = rates;
    });
    pbtChargeAgreement = named(new PucBlockTextInput(page), "pbtChargeAgreement");
    txtXieYi = named(new QLineEdit(page), "txtXieYi");
    // Read-only because it shows a state and not an input: ShowAgreementState writes whether an
    // agreement exists.
    txtXieYi->setReadOnly(true);
    cmdAgreementPush = named(new QPushButton(QStringLiteral("代理协议"), page), "cmdAgreementPush");
    // Only its menu is used, dropped below cmdAgreementPush.
    cmdAgreement = named(new PucMenuButton(page), "cmdAgreement");
    cmdAgreement->hide();
    cmdCaseInfo = named(new QPushButton(QStringLiteral("打印收案信息表"), page), "cmdCaseInfo");

    // Creates the label on this page and names it in one step; the captions are UTF-8 literals,
    // hence the conversion.
    auto label = [page](const char *caption, const char *name) {
        return named(new QLabel(QString::fromUtf8(caption), page), name);
    };
    lblCaseValue = label("本案案值：", "lblCaseValue");
    lblNeed5 = label("*", "lblNeed5");
    lblNeed5->setStyleSheet(QStringLiteral("color: red"));
    lblCaseValueUnit = label("元", "lblCaseValueUnit");
    lblChargePercentage = label("收取比例：", "lblChargePercentage");
    lblChargePercentageUnit = label("％", "lblChargePercentageUnit");
    lblChargeBasePay = label("基本收费：", "lblChargeBasePay");
    lblChargeBasePay2 = label("协议金额：", "lblChargeBasePay2");
    lblChargeBasePayUnit = label("元", "lblChargeBasePayUnit");
    lblHourChargeRate = label("设定律师小时费率表：", "lblHourChargeRate");
    lblChargeAgreement = label("收费备注： （１０００字内）", "lblChargeAgreement");

    auto *grid = new QGridLayout;
    grid->addWidget(label("收费方式：", "lblChargeType"), 0, 0);
    // Spans columns 1 to 3, while the amounts below need column 2 for their units.
    grid->addWidget(icChargeType, 0, 1, 1, 3);
    grid->addWidget(lblCaseValue, 1, 0);
    grid->addWidget(txtCaseValue, 1, 1);
    auto *valueUnit = new QHBoxLayout;
    valueUnit->addWidget(lblCaseValueUnit);
    valueUnit->addWidget(lblNeed5);
    grid->addLayout(valueUnit, 1, 2);
    grid->addWidget(lblChargePercentage, 2, 0);
    grid->addWidget(txtChargePercentage, 2, 1);
    grid->addWidget(lblChargePercentageUnit, 2, 2);
    // The two captions share one place: only the one of the charge type shows.
    grid->addWidget(lblChargeBasePay, 3, 0);
    grid->addWidget(lblChargeBasePay2, 3, 0);
    grid->addWidget(txtChargeBasePay, 3, 1);
    grid->addWidget(lblChargeBasePayUnit, 3, 2);
    grid->setColumnStretch(1, 1);
    auto *agreement = new QHBoxLayout;
    agreement->addWidget(txtXieYi, 1);
    agreement->addWidget(cmdAgreementPush);
    agreement->addWidget(cmdAgreement);
    agreement->addWidget(cmdCaseInfo);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(lblHourChargeRate);
    layout->addWidget(rcHourChargeRate, 1);
    layout->addWidget(lblChargeAgreement);
    layout->addWidget(pbtChargeAgreement, 1);
    layout->addLayout(agreement);

    connect(icChargeType, &QComboBox::activated, this, &frmNewCase::icChargeType_Click);
    connect(cmdCaseInfo, &QPushButton::clicked, this, &frmNewCase::cmdCaseInfo_Click);
    connect(cmdAgreementPush, &QPushButton::clicked, this, &frmNewCase::cmdAgreementPush_Click);
    return page;
}

// The read-only box above the tree shows the path of the chosen category and is written by
// NodeClick alone.
QWidget *frmNewCase::BuildSfbPage()
{
    auto *page = new QWidget;
    txtSFBCategory = named(new QLineEdit(page), "txtSFBCategory");
    txtSFBCategory->setReadOnly(true);
    tvSFBCategory = categoryTree(page, "tvSFBCategory");
    auto *note = named(new QLabel(QStringLiteral("本页信息用于制作司法部统计报表，各项信息正确填写后，司法部所需统计报表便可自动生成。"), page),
                       "lblSFBNote");
    note->setWordWrap(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(named(new QLabel(QStringLiteral("从下表中选择本卷宗所属司法部分类："), page), "lblSFBCategory"));
    layout->addWidget(txtSFBCategory);
    layout->addWidget(tvSFBCategory, 1);
    layout->addWidget(note);
    // itemClicked reports the user's clicks; when code selects a node, FinishTree and
    // SelectTreeNode call NodeClick themselves.
    connect(tvSFBCategory, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { NodeClick(node, txtSFBCategory); });
    return page;
}

// The page is always built, and chkAid_Click decides whether its tab shows. Its tree and path box
// work like those on the judicial category page.
QWidget *frmNewCase::BuildAidPage()
{
    auto *page = new QWidget;
    icAidType = imageCombo(page, "icAidType");
    icAidFromType = imageCombo(page, "icAidFromType");
    txtAidCategory = named(new QLineEdit(page), "txtAidCategory");
    txtAidCategory->setReadOnly(true);
    tvAidCategory = categoryTree(page, "tvAidCategory");
    chkAidDeath = named(new QCheckBox(QStringLiteral("可能被判处死刑"), page), "chkAidDeath");
    icAidHandlerType = imageCombo(page, "icAidHandlerType");
    auto *grid = new QGridLayout;
    grid->addWidget(named(new QLabel(QStringLiteral("援助对象："), page), "lblAidType"), 0, 0);
    grid->addWidget(icAidType, 0, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("来源："), page), "lblAidFromType"), 1, 0);
    grid->addWidget(icAidFromType, 1, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("案件分类："), page), "lblAidCategory"), 2, 0);
    grid->addWidget(txtAidCategory, 2, 1);
    grid->addWidget(tvAidCategory, 3, 0, 1, 2);
    grid->addWidget(chkAidDeath, 4, 0, 1, 2);
    grid->addWidget(named(new QLabel(QStringLiteral("办理机构："), page), "lblAidHandlerType"), 5, 0);
    grid->addWidget(icAidHandlerType, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    connect(tvAidCategory, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { NodeClick(node, txtAidCategory); });
    return page;
}

// Builds the last page, the one where tabNewCase_Switch offers Finish in place of Next.
QWidget *frmNewCase::BuildFinishPage()
{
    auto *page = new QWidget;
    pbtCaseSolution = named(new PucBlockTextInput(page), "pbtCaseSolution");
    dtpStart = named(new QDateTimeEdit(page), "dtpStart");
    dtpStart->setCalendarPopup(true);
    dtpStart->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    pelk::DateTyping::installOn(dtpStart);
    chkOpenCase = named(new QCheckBox(QStringLiteral("成功创建后打开卷宗(&O)"), page), "chkOpenCase");
    auto *start = new QHBoxLayout;
    auto *lblStart = named(new QLabel(QStringLiteral("收案日期："), page), "lblStart");
    lblStart->setBuddy(dtpStart);
    start->addWidget(lblStart);
    start->addWidget(dtpStart);
    start->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(named(new QLabel(QStringLiteral("请输入办案思路（５００字以内）："), page), "lblCaseSolution"));
    layout->addWidget(pbtCaseSolution, 1);
    layout->addLayout(start);
    layout->addWidget(chkOpenCase);
    return page;
}

// Loading.

bool frmNewCase::Load()
{
    // The work is done once. Later calls just repeat the first outcome, so SetData can load before
    // the window is shown and showEvent will not load again.
    if (m_bLoaded)
        return !m_bLoadFailed;
    // Set before the work starts, so a failed load is not tried a second time; m_bLoadFailed keeps
    // the result for later callers.
    m_bLoaded = true;
    try {
        LoadWizardLists();
        // Registered after the lists are in place, and skipped without a host. The flag tells the
        // destructor whether there is something to take back.
        if (m_cHostObj)
            m_bRegistered = m_cHostObj->RegisterSkinClient(this);
        // Comes after the lists, since a picker can only select a value it already contains.
        ShowCaseData();
        HoldLargestSize();
    } catch (...) {
        // Nothing is thrown on to the caller: the error is shown here, its text is kept, and the
        // false result is all that leaves the method.
        m_bLoadFailed = true;
        m_sLoadError = pelk::Error::current().description();
        ThisUtils::ShowErrorMsg(m_sLoadError);
        return false;
    }
    return true;
}

// Fetches one list as XML, loads it into the shared helper and fills the picker from there. False
// means that the manager has no such list; the picker is then untouched and sListXml is not
// written. The lookup manager must not be null, which LoadWizardLists checks before its first
// call.
bool frmNewCase::FillImageCombo(QComboBox *ctl, const QString &sList, const QString &sSortBy, bool bAsNumber,
                                const QString &sKey, const QString &sText, const QString &sText2,
                                const QString &sTag, QString *sListXml)
{
    QString listXml;
    // A list the manager lacks leaves the control empty; the page checks report the missing choice.
    if (!m_cLookupDataMgr->GetLookupDataXml(sList, listXml, sSortBy, true, bAsNumber))
        return false;
    // The helper is shared by every picker and tree, so the list has to be loaded right before the
    // control that uses it is filled.
    m_cDataCtrl->LoadXml(listXml);
    m_cDataCtrl->ImageCombo_LoadData(ctl, sKey, sText, sText2, sTag);
    if (sListXml)
        *sListXml = listXml;
    return true;
}

// Builds the hierarchy from flat rows, where _pguid_ names the parent's _guid_. A missing list
// leaves the tree as it is, and FinishTree copes with an empty one.
void frmNewCase::FillTree(QTreeWidget *tree, const QString &sList)
{
    QString listXml;
    if (!m_cLookupDataMgr->GetLookupDataXml(sList, listXml))
        return;
    m_cDataCtrl->LoadXml(listXml);
    m_cDataCtrl->TreeView_LoadData(tree, QStringLiteral("_guid_"), QStringLiteral("_pguid_"), QStringLiteral("_name_"),
                                   {}, QStringLiteral("tag"), QStringLiteral("FOLDER"), QStringLiteral("ITEM"));
}

void frmNewCase::FinishTree(QTreeWidget *tree, QLineEdit *txtPath)
{
    // Only a leaf is a category a case can take: the grey marks the headings.
    const QColor grey = tree->palette().color(QPalette::Disabled, QPalette::Text);
    // Walks the tree level by level with a queue in place of recursion: a node is taken from the
    // front and its children join at the end. With a heading A over B and C, A is expanded and
    // greyed, then B and C are visited and keep their colour.
    QList<QTreeWidgetItem *> pending;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        pending << tree->topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem *node = pending.takeFirst();
        node->setExpanded(true);
        if (node->childCount() > 0)
            node->setForeground(0, grey);
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
    // A firm without categories still opens the wizard; the page checks report the missing choice.
    QTreeWidgetItem *first = tree->topLevelItem(0);
    // topLevelItem gives null for an empty tree, so there may be nothing to select.
    if (first) {
        tree->setCurrentItem(first);
        tree->scrollToItem(first);
    }
    // Sets the path box in every case. With no node, or with a heading as the first node, the box
    // ends up empty until a leaf is picked.
    NodeClick(first, txtPath);
}

// Fills all pickers, trees and selectors and then puts the wizard into its starting state. The
// closing calls to the click handlers rely on the lists and the rate table being ready, so they
// have to stay at the end.
void frmNewCase::LoadWizardLists()
{
    // Every list below is read through this pointer, so the check has to come first; Load catches
    // the error and shows it.
    if (!m_cLookupDataMgr)
        throw internalError(QStringLiteral("无法读取系统的基础数据列表。"));

    QFont tabFont(QStringLiteral("AR PL UMing CN"));
    tabFont.setPointSize(9);
    tabFont.setBold(true);
    tabNewCase->tabBar()->setFont(tabFont);
    const QColor back = palette().color(QPalette::Window);
    for (QWidget *page : pic) {
        page->setAutoFillBackground(true);
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, back);
        page->setPalette(pal);
    }
    txtCaseID->clear();
    // The Tag holds the last number the program itself put into the box. ShowAssignedCaseID
    // compares the two to tell whether the user typed a number of his own.
    setTag(txtCaseID, QString());
    // Without a frame and in the window's colour the box reads like plain text.
    txtCaseID->setFrame(false);
    QPalette idPalette = txtCaseID->palette();
    idPalette.setColor(QPalette::Base, back);
    txtCaseID->setPalette(idPalette);

    const QString type = QStringLiteral("_type_");
    const QString name = QStringLiteral("_name_");
    const QString tag = QStringLiteral("tag");
    FillImageCombo(icCaseAbroad, QStringLiteral("s_s_case_abroad_type"), type, true, type, name, {}, tag);
    FillImageCombo(icCaseTake, QStringLiteral("s_s_case_take_type"), type, true, type, name, {}, tag);
    FillImageCombo(icCasePhase, QStringLiteral("s_l_case_phase"), type, true, type, name, {}, tag);
    QString roleXml;
    // Emptied first, so that a role list that is missing or empty does not leave the XML of an
    // earlier one behind.
    m_sRoleListXml.clear();
    if (FillImageCombo(icCaseRole, QStringLiteral("s_l_case_role_type"), type, true, type, name, {}, tag, &roleXml) &&
        !roleXml.isEmpty())
        m_sRoleListXml = roleXml;

    for (PucContactSelector *selector : pcsContact)
        selector->SetHostObject(m_cHostObj);

    // The lead lawyer is selected only when the employee list could be loaded; the GUID is the one
    // SetHostObj took from the host.
    if (FillImageCombo(icChargeEmp, QStringLiteral("nl.plalist"), QStringLiteral("emp_id"), false,
                       QStringLiteral("emp_guid"), QStringLiteral("emp_id"), QStringLiteral("emp_name"),
                       QStringLiteral("_guid_")))
        m_cDataCtrl->ImageCombo_SelectItemByIDString(icChargeEmp, m_sChargeEmpGUID);

    // From here each selector is told what it may offer, by the row it stands in: client and
    // opposing party take persons and companies, the opposing lawyer and the judge persons only,
    // the court companies only. The selector's Tag and the label's Tag are separate values, and
    // both belong to the row.
    pcsContact[0]->SetContactListStyle(PCLS_BOTH);
    setTag(pcsContact[0], QStringLiteral("1"));
    pcsContact[1]->SetContactListStyle(PCLS_PERSON_ONLY);
    pcsContact[1]->SetContactType(2);
    pcsContact[1]->SetIncludeCompany(false);
    setTag(pcsContact[1], QStringLiteral("2"));
    pcsContact[2]->SetContactListStyle(PCLS_BOTH);
    setTag(pcsContact[2], QStringLiteral("2"));
    pcsContact[3]->SetContactListStyle(PCLS_COMPANY_ONLY);
    pcsContact[3]->SetContactType(1);
    pcsContact[3]->SetIncludePerson(false);
    pcsContact[3]->SetIncludeCompany(true);
    setTag(pcsContact[3], QStringLiteral("0"));
    pcsContact[4]->SetContactListStyle(PCLS_PERSON_ONLY);
    pcsContact[4]->SetContactType(1);
    pcsContact[4]->SetIncludePerson(true);
    pcsContact[4]->SetIncludeCompany(false);
    pcsContact[4]->SetContactListHeight(1500);
    setTag(pcsContact[4], QStringLiteral("0"));
    // The same codes as in BuildContactPage, in the same row order. A change has to be made in
    // both places, because these replace the first ones once the lists load.
    const char *labelTags[] = {"4", "41", "44", "101", "102"};
    for (int i = 0; i < 5; ++i)
        setTag(lblContact[size_t(i)], QLatin1String(labelTags[i]));

    pbtCaseDesc->SetButtonPosition(PBP_RIGHT);
    pbtCaseDealership->SetButtonPosition(PBP_RIGHT);

    FillImageCombo(icChargeType, QStringLiteral("s_s_case_charge_type"), type, true, type, name, {}, tag);

    // Emptied first, so filling the menu again does not double its entries.
    cmdAgreement->ClearItems();
    cmdAgreement->AddItem(QStringLiteral("AUTOGEN"), QStringLiteral("自动生成代理协议"));
    cmdAgreement->AddItem(QStringLiteral("BROWSE"), QStringLiteral("指定代理协议"));
    cmdAgreement->AddItem(QStringLiteral("-"), QStringLiteral("-"));
    // ShowAgreementState looks this entry up by its key and takes its enabled state as the sign
    // that an agreement exists, so the key must not change alone.
    cmdAgreement->AddItem(QStringLiteral("OPEN"), QStringLiteral("打开代理协议"), true, false);

    FillTree(tvSFBCategory, QStringLiteral("s_s_case_sfb_category"));
    FillImageCombo(icAidType, QStringLiteral("s_s_case_la_type"), type, true, type, name, {}, tag);
    FillTree(tvAidCategory, QStringLiteral("s_s_case_la_category"));
    FillImageCombo(icAidFromType, QStringLiteral("s_s_case_la_from_type"), type, true, type, name, {}, tag);
    FillImageCombo(icAidHandlerType, QStringLiteral("s_s_case_la_handler_type"), type, true, type, name, {}, tag);

    FinishTree(tvSFBCategory, txtSFBCategory);
    FinishTree(tvAidCategory, txtAidCategory);
    // Placed before icChargeEmp_Click at the end of this method, so the rate table has its columns
    // by the time the lead lawyer is handled.
    SetupHourRateGrid();

    tabNewCase->setCurrentIndex(0);
    // setChecked does not emit the group's click signal, so the handler is called by hand in the
    // next step to store the type and arrange the page.
    optCaseType[0]->setChecked(true);
    optCaseType_Click(0);
    chkAid_Click();
    // The lawyer the combo shows is the case's lead lawyer and in its rates without being picked again,
    // and the charge page shows the fields of the charge type it shows.
    icChargeEmp_Click();
    icChargeType_Click();
}

// Accepts null and headings, and clears the path for both, so a text in the box always stands for
// a leaf.
void frmNewCase::NodeClick(QTreeWidgetItem *node, QLineEdit *txtPath)
{
    if (!node || node->childCount() > 0) {
        txtPath->clear();
        return;
    }
    QStringList path;
    // Climbs from the leaf to the root and puts each name in front, so the path reads from the
    // top: a leaf C below B below A becomes A\B\C.
    for (QTreeWidgetItem *n = node; n; n = n->parent())
        path.prepend(n->text(0));
    txtPath->setText(path.join(QLatin1Char('\\')));
}

// For selections made from code: the tree reports clicks only, so the path box has to be brought
// in line here, from the node that is current afterwards.
void frmNewCase::SelectTreeNode(QTreeWidget *tree, const QString &sID, QLineEdit *txtPath)
{
    m_cDataCtrl->TreeView_SelectItemByIDString(tree, sID);
    NodeClick(tree->currentItem(), txtPath);
}

// Showing the record.

void frmNewCase::ShowAgreementState()
{
    // The menu may have no such entry yet, as before LoadWizardLists has filled it; that counts as
    // no agreement.
    const PucMenuItem *open = cmdAgreement->Item(QStringLiteral("OPEN"));
    txtXieYi->setText(open && open->Enabled() ? QStringLiteral("协议已创建") : QStringLiteral("协议未创建"));
}

// Data exchange.

bool frmNewCase::SetData(const QString &sCaseDatasetXml, bool bCaseCreated)
{
    // Decides how StoreCase hands over the case later: true updates an existing one, false adds a
    // new one.
    m_bCaseCreated = bCaseCreated;
    // The lists have to be there before ShowCaseData can select the record's values in them. A
    // load that fails has already shown its message.
    if (!Load())
        return false;
    try {
        if (!m_data->ReadDataset(sCaseDatasetXml))
            return false;
        // The number that came with the data counts as assigned, just like one fetched by
        // GenerateCaseID.
        m_sAssignedCaseID = m_data->Data().caseId;
        ShowCaseData();
        return true;
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

// The opposing role is taken straight from its box, while everything else comes from the record.
// Edits on a page that have not been read into the record are therefore not in the XML.
bool frmNewCase::GetData(QString &sCaseDatasetXml)
{
    return m_data->BuildDataset(sCaseDatasetXml, txtCaseOpposingRole->text());
}

// Page handling.

void frmNewCase::tabNewCase_Switch(int nIndex)
{
    // With seven pages last is 6. Page 0 has Back disabled and no Save, page 3 is the first with
    // Save, and page 6 shows Finish because Next is disabled there.
    const int last = tabNewCase->count() - 1;
    cmdBack->setEnabled(nIndex > 0);
    // Only the page count decides: on page 4 Next stays on even while page 5 is hidden.
    cmdNext->setEnabled(nIndex < last);
    cmdNext->setVisible(nIndex < last);
    cmdSave->setVisible(nIndex > 2);
    cmdFinish->setVisible(!cmdNext->isEnabled());
    // The buttons above are set on every call, but the checks are skipped while this method itself
    // moves the page back.
    if (!m_bPageGuard) {
        // Leaving the contact page in either direction runs the check, so Back cannot go round it.
        if (m_nPrevPage == 1 && nIndex != 1) {
            // Conflicts not ignored, or a check that failed, keep the user on the contacts page.
            const qint32 answer = RunConflictCheck(true);
            if (answer == ConflictShown || answer == ConflictCheckFailed) {
                // setCurrentIndex emits currentChanged and enters this method again before it
                // returns. The guard keeps that inner call from starting another conflict check,
                // while it still sets the buttons for page 1.
                m_bPageGuard = true;
                tabNewCase->setCurrentIndex(1);
                m_bPageGuard = false;
                m_nPrevPage = 1;
                // Returns before the last line, which would record the page the user was not
                // allowed to reach.
                return;
            }
        } else if (m_nPrevPage == 0 && nIndex != 0) {
            // The reason and business type as the page now holds them.
            ReadPage(0);
            // The name is worked out from the values ReadPage has just stored, so the two calls
            // must keep this order.
            UpdateCaseName(false);
        }
    }
    m_nPrevPage = nIndex;
}

// Looks for the nearest visible page before the current one. With the aid page 5 hidden, Back on
// page 6 leads to page 4. The change of index then runs tabNewCase_Switch with its checks.
void frmNewCase::cmdBack_Click()
{
    for (int i = tabNewCase->currentIndex() - 1; i >= 0; --i) {
        if (tabNewCase->isTabVisible(i)) {
            tabNewCase->setCurrentIndex(i);
            return;
        }
    }
}

// The counterpart of cmdBack_Click: with the aid page hidden, Next on page 4 leads to page 6. If
// no visible page follows, nothing happens.
void frmNewCase::cmdNext_Click()
{
    for (int i = tabNewCase->currentIndex() + 1; i < tabNewCase->count(); ++i) {
        if (tabNewCase->isTabVisible(i)) {
            tabNewCase->setCurrentIndex(i);
            return;
        }
    }
}

// Hiding a tab keeps its index and the page count, so the page numbers used elsewhere stay right
// and no control on the page is lost.
void frmNewCase::chkAid_Click()
{
    tabNewCase->setTabVisible(kAidPage, chkAid->isChecked());
}

// Ignores the id it is given and looks for the checked button, so it can also be called from code.
// The third button has the tag 4, which makes the case type 4.
void frmNewCase::optCaseType_Click(int)
{
    // A reference into the record: the assignments below change the case itself, and with no
    // button checked it stays at -1.
    qint32 &type = m_data->Data().caseType;
    type = -1;
    for (QRadioButton *option : optCaseType) {
        if (option->isChecked()) {
            type = ThisUtils::StrToLong(tagOf(option), -1);
            break;
        }
    }
    ApplyCaseTypeLayout(type);
}

// The menu opens at the lower left corner of the visible button. The position has to be a global
// one, as the menu's own button is hidden and offers no useful place.
void frmNewCase::cmdAgreementPush_Click()
{
    cmdAgreement->DropDown(cmdAgreementPush->mapToGlobal(QPoint(0, cmdAgreementPush->height())));
}

// Storing.

bool frmNewCase::StoreCase(qint32 nStatus)
{
    // Hands the case over in four steps: make sure of a GUID, set the status, build the XML, send
    // it to the event receiver. An empty message afterwards means that the case was accepted.
    NewCaseDataset::Record &r = m_data->Data();
    // Nobody to answer the event would leave its message empty, which reads as stored.
    if (!m_events) {
        ThisUtils::ShowErrorMsg(QStringLiteral("无法保存卷宗：没有接收卷宗数据的对象。"));
        return false;
    }
    // An existing GUID is kept, so a second try after a refused store sends the same case and not
    // a new one.
    if (!m_bCaseCreated && r.guid.isEmpty())
        r.guid = ThisUtils::GenerateGUID();
    // A refused store must not leave its state behind: a later draft save would write the case as in
    // process without the checks of the finish.
    const qint32 previousStatus = r.caseStatus;
    // Has to be set before GetData, which writes the record with its status into the XML.
    r.caseStatus = nStatus;
    QString dataXml;
    if (!GetData(dataXml)) {
        r.caseStatus = previousStatus;
        return false;
    }
    QString sErrMsg;
    // The first accepted store adds the case and later ones update it.
    if (m_bCaseCreated) {
        m_events->DataToUpdateAction(r.guid, dataXml, sErrMsg);
    } else {
        m_events->DataToAddAction(r.guid, dataXml, sErrMsg);
        // Remembered at once, since the steps after a store can still fail. If Finish stores the
        // case but gets no number, the next Finish updates this case instead of adding it twice.
        if (sErrMsg.isEmpty())
            m_bCaseCreated = true;
    }
    if (!sErrMsg.isEmpty()) {
        r.caseStatus = previousStatus;
        ThisUtils::ShowErrorMsg(sErrMsg);
        return false;
    }
    return true;
}

// Asks the receiver for a number by the GUID of the case, so it belongs after a successful
// StoreCase, which supplies that GUID.
bool frmNewCase::GenerateCaseID()
{
    NewCaseDataset::Record &r = m_data->Data();
    // Emptied before the request, so that after a failure no earlier number passes for the new
    // one.
    r.caseId.clear();
    if (!m_events) {
        ThisUtils::ShowErrorMsg(QStringLiteral("无法创建卷宗编号：没有接收卷宗数据的对象。"));
        return false;
    }
    QString sErrMsg;
    QString caseId;
    m_events->GeneratCaseIDAction(r.guid, caseId, sErrMsg);
    if (!sErrMsg.isEmpty()) {
        ThisUtils::ShowErrorMsg(sErrMsg);
        return false;
    }
    r.caseId = caseId;
    m_sAssignedCaseID = caseId;
    return true;
}

// Writes the assigned number into the box unless the user has typed another there.
void frmNewCase::ShowAssignedCaseID()
{
    const QString shown = txtCaseID->text().trimmed();
    // With the Tag at A-1, a box showing A-1 or nothing takes the new number, while a box showing
    // B-7 is left alone. Blanks at the ends do not count as a change.
    if (shown.isEmpty() || shown == tagOf(txtCaseID).trimmed()) {
        txtCaseID->setText(CaseID());
        // The Tag follows the text, so the next call still recognises the number as the program's
        // own.
        setTag(txtCaseID, CaseID());
    }
}

void frmNewCase::cmdFinish_Click()
{
    try {
        // The order matters: the checks come before anything is sent, and the number needs a
        // stored case. The first step that fails ends the chain and leaves the window open for
        // another try.
        if (!ValidateForFinish(true) || !StoreCase(30) || !GenerateCaseID())
            return;
        ShowAssignedCaseID();
        frmNewCaseOK created(this);
        created.SetCaseID(CaseID());
        created.Load();
        // Blocks until the confirmation is closed, so the wizard stays visible behind it and is
        // hidden only afterwards.
        created.exec();
        m_bInputOK = true;
        hide();
        QDialog::done(QDialog::Accepted);
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description(), QStringLiteral("提示"));
    }
}

// The window stays open after a save, and the flag takes the outcome of the latest one.
void frmNewCase::cmdSave_Click()
{
    m_bInputOK = SaveCase(true);
}

// Also reached through Escape and the close box. No closes without saving, Yes saves first, and
// any other answer goes back to the wizard.
void frmNewCase::cmdCancel_Click()
{
    pelk::MessageRequest request;
    request.icon = pelk::MessageIcon::Question;
    request.text = QStringLiteral("退出前需要保存卷宗数据吗？");
    request.title = kCaption;
    request.buttons = pelk::MessageButtons::YesNoCancel;
    request.defaultButton = 2;
    switch (pelk::showMessage(request)) {
    case pelk::MessageAnswer::Yes:
        // A save that fails keeps the window open, so the user's input is not lost.
        if (!SaveCase(false))
            return;
        break;
    case pelk::MessageAnswer::No:
        break;
    default:
        return;
    }
    // Calls QDialog::done and not reject, because reject in this class leads back here and would
    // ask the question again. The result is Rejected even after a successful save.
    QDialog::done(QDialog::Rejected);
}

void frmNewCase::reject()
{
    // Escape asks like the cancel button.
    cmdCancel_Click();
}

// The event is refused whatever the user answers; the window is ended by cmdCancel_Click through
// QDialog::done, or stays open.
void frmNewCase::closeEvent(QCloseEvent *event)
{
    // The close box asks like the cancel button. The owner ends the window by deleting it, which
    // sends no close event.
    event->ignore();
    cmdCancel_Click();
}

// Loads the lists on first showing when no earlier call has done so.
void frmNewCase::showEvent(QShowEvent *event)
{
    if (!m_bLoaded && !Load()) {
        // A window whose lists could not be loaded must not be used.
        QMetaObject::invokeMethod(this, [this] { QDialog::done(QDialog::Rejected); }, Qt::QueuedConnection);
    }
    QDialog::showEvent(event);
}

// A null skin changes nothing. The selectors get the skin object itself, while the tabs are set
// from single values read out of it.
void frmNewCase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    for (PucContactSelector *selector : pcsContact)
        selector->ApplySkin(cINewSkin);
    XTPUtils::ApplyTabAppearance(tabNewCase, XTPUtils::GetTabAppearance(cINewSkin->SkinInfo(QStringLiteral("tabtheme"))));
    // The paint manager's luna flag is set when "luna" reads as no non-zero number; only with it does
    // the luna colour take effect.
    const bool luna = ThisUtils::StrToLong(cINewSkin->SkinInfo(QStringLiteral("luna")), 0) == 0;
    // A skin value of 0, or one that is no number, makes this true; a value of 1 makes it false.
    tabNewCase->setProperty("Luna", luna);
    const qint32 color = XTPUtils::GetTabColor(cINewSkin->SkinInfo(QStringLiteral("tabcolor")));
    constexpr qint32 kLunaTabColor = 8;
    constexpr qint32 kPlatformTabColor = 1;
    // Replaces one case only: colour 8 without the luna flag becomes 1. With the flag 8 stays 8,
    // and any other colour passes through unchanged.
    XTPUtils::ApplyTabColor(tabNewCase, color == kLunaTabColor && !luna ? kPlatformTabColor : color);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}});
}
