// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseGeneralPage.h"

#include "CaseContactRules.h"
#include "CaseGeneralRules.h"
#include "clsCHLCaseHelper.h"
#include "frmCHLCaseItem.h"

#include "HostThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PucBlockTextInput.h"
#include "PucDataList.h"
#include "PucMenuButton.h"

#include "PelkError.h"
#include "PelkInputFilter.h"
#include "PelkStoredText.h"
#include "XmlDocument.h"
#include "PelkPlainText.h"
#include "XmlNode.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <span>

namespace {

// Row heights and the label column of the frames (960 twips at 15 twips a pixel).
constexpr int kRowHeight = 22;
constexpr int kLabelWidth = 64;
// The first row of frames keeps its design height (2370 twips), the fee frame its width (2835).
constexpr int kFirstRowHeight = 158;
constexpr int kFeeWidth = 189;
// What a line edit keeps free beside its text (QLineEdit's own horizontal margins and cursor).
constexpr int kLineEditTextMargin = 6;

// One column of the brief contact list; briefContactDefinition turns each entry into a col
// element.
struct BriefColumn
{
    const char16_t *field;
    const char16_t *caption;
    int width;
    // visible, selectable, removable, resizable, editable, sortable
    const char *flags;
};

// Each flags string needs exactly six characters, because briefContactDefinition reads positions 0
// to 5 without a length test. "xx-xxx" on case_contact_type means visible and selectable, not
// removable, then resizable, editable and sortable. The two GUID columns with "------" are never
// shown, yet stay in the rows; _guid_ serves as the list's key.
constexpr BriefColumn kBriefContactColumns[] = {
    {u"_guid_", u"", 4, "------"},
    {u"emp_guid", u"", 4, "------"},
    {u"case_contact_type", u"类\u3000型", 100, "xx-xxx"},
    {u"display_name", u"姓名／单位名称", 100, "xx-x-x"},
    {u"contact_id", u"编\u3000号", 90, "-xxxxx"},
    {u"tel_m", u"手\u3000机", 90, "xxxx-x"},
    // The office and home numbers the contact stored (CaseContactRules::BriefContacts).
    {u"brief_tel", u"电\u3000话", 90, "xxxx-x"},
    {u"email", u"电子邮箱", 110, "-xxx-x"},
    {u"address", u"地\u3000址", 150, "-xxx-x"},
    {u"zipcode", u"邮编", 60, "-xxx--"},
};

QString briefContactDefinition()
{
    // The order has to follow the positions in BriefColumn::flags.
    static const char *const flagNames[] = {"visible", "selectable", "removable", "resizable", "editable", "sortable"};
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const BriefColumn &column : kBriefContactColumns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("field"), QString::fromUtf16(column.field));
        col.setAttribute(QStringLiteral("caption"), QString::fromUtf16(column.caption));
        col.setAttribute(QStringLiteral("capalign"), QStringLiteral("c"));
        col.setAttribute(QStringLiteral("align"), QStringLiteral("l"));
        col.setAttribute(QStringLiteral("width"), QString::number(column.width));
        // For contact_id, "-xxxxx" gives visible="0" and "1" for the other five attributes.
        for (int i = 0; i < 6; ++i)
            col.setAttribute(QString::fromLatin1(flagNames[i]),
                             column.flags[i] == 'x' ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return doc.documentElement().xml();
}

// Locked unless the caller says otherwise. Only the case name and the opposing role are made open;
// UpdateGeneralButtons and ApplyRoleRule then decide whether they stay so.
QLineEdit *flatEdit(QWidget *parent, const char *name, bool bLocked = true)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(bLocked);
    edit->setFixedHeight(kRowHeight);
    return edit;
}

QLabel *label(QWidget *parent, const QString &sCaption, const char *name = nullptr)
{
    auto *text = new QLabel(sCaption, parent);
    // Some captions are the firm's own (role names from the case's kind): text, never markup.
    text->setTextFormat(Qt::PlainText);
    if (name)
        text->setObjectName(QString::fromLatin1(name));
    return text;
}

QPushButton *button(QWidget *parent, const char *name, const QString &sCaption, int nWidth = 0)
{
    auto *push = new QPushButton(sCaption, parent);
    // The name is more than a label for the widget: the click handlers pass it to CommandFor to
    // find the command, so renaming a button here also changes what is looked up there.
    push->setObjectName(QString::fromLatin1(name));
    push->setFixedHeight(kRowHeight);
    // With a width of 0 the layout decides.
    if (nWidth > 0)
        push->setFixedWidth(nWidth);
    return push;
}

// A hidden drop-down button holding a menu; its visible push button drops the menu below itself.
PucMenuButton *hiddenMenu(QWidget *parent, const char *name, QPushButton *cPush)
{
    auto *menu = new PucMenuButton(parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->hide();
    // The menu is the context object, so the connection ends with either widget and neither
    // captured pointer is used after its widget is gone. The point (0, height) is the button's
    // lower left corner, turned into screen coordinates.
    QObject::connect(cPush, &QPushButton::clicked, menu,
                     [menu, cPush] { menu->DropDown(cPush->mapToGlobal(QPoint(0, cPush->height()))); });
    return menu;
}

// One labelled row of the type frame, as one widget so that hiding it closes the gap.
QWidget *typeRow(QWidget *parent, QLabel *cLabel, QWidget *cControl, QWidget *cExtra = nullptr)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(1);
    cLabel->setMinimumWidth(kLabelWidth);
    // The label and control were made as children of the frame. They move under the row widget so
    // that hiding the row hides them with it.
    cLabel->setParent(row);
    cControl->setParent(row);
    line->addWidget(cLabel);
    line->addWidget(cControl, 1);
    if (cExtra) {
        cExtra->setParent(row);
        line->addWidget(cExtra);
    }
    row->setFixedHeight(kRowHeight);
    return row;
}

// The width a line edit needs to show the text whole, its frame included.
int widthShowingWhole(QLineEdit *cEdit, const QString &sText)
{
    QStyleOptionFrame frame;
    frame.initFrom(cEdit);
    QStyle *style = cEdit->style();
    // An edit without a frame adds no frame width to the result.
    frame.lineWidth = cEdit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, cEdit) : 0;
    // The content size before the frame: a text 200 pixels wide gives 206 here, and the style then
    // adds what its frame takes.
    const QSize text(cEdit->fontMetrics().horizontalAdvance(sText) + kLineEditTextMargin, cEdit->height());
    return style->sizeFromContents(QStyle::CT_LineEdit, &frame, text, cEdit).width();
}

// An empty result means that nothing is chosen, which callers can tell from a chosen entry whose
// id is 0.
std::optional<qint32> selectedId(PcuDataCtrlHelper &cHelper, QComboBox *cCombo)
{
    QString id;
    if (cCombo->currentIndex() < 0 || !cHelper.ImageCombo_GetSelectedItemIDString(cCombo, id))
        return std::nullopt;
    return ::ThisUtils::StrToLong(id, 0);
}

QString errorText()
{
    // For use in catch (...) blocks, which have no exception object to ask.
    return pelk::Error::current().description();
}

// The labels of the change row's text fields, for a refusal that names one.
QHash<QString, QString> fieldLabels()
{
    // The keys are column names of the change row. SaveGeneralChanges passes the map on so that a
    // stored error can name the field as the window does.
    return {{QStringLiteral("case_name"), QStringLiteral("卷宗名称")},
            {QStringLiteral("case_desc"), QStringLiteral("基本案情")},
            {QStringLiteral("case_solution"), QStringLiteral("办案思路")},
            {QStringLiteral("case_role_opposing_name"), QStringLiteral("对方当事人")}};
}

} // namespace

// Makes the widgets only. The window, the lookups and the menu entries come with InitializeTab,
// and the case's values with LoadTab.
CaseGeneralPage::CaseGeneralPage(QWidget *parent)
    : CaseItemTabPage(parent)
    , m_rules(std::make_unique<CaseGeneralRules>())
    , m_dataCtrl(std::make_unique<PcuDataCtrlHelper>())
{
    BuildControls();
    pelk::InputFilter::installOn(this);
}

// Defined here, where CaseGeneralRules and PcuDataCtrlHelper are complete types, as
// std::unique_ptr needs that to delete them.
CaseGeneralPage::~CaseGeneralPage() = default;

// Builds the frames and their inputs, puts them into two rows and connects the user's actions
// last, when all the widgets that the handlers use exist.
void CaseGeneralPage::BuildControls()
{
    auto frame = [this](const char *name, const QString &sCaption) {
        auto *box = new QGroupBox(sCaption, this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    fraStatus = frame("fraStatus", QStringLiteral("卷宗状态"));
    fraContB = frame("fraContB", QStringLiteral("联系人"));
    fraFee = frame("fraFee", QStringLiteral("收费与代理"));
    fraType = frame("fraType", QStringLiteral("卷宗类型"));
    fraJBAQ = frame("fraJBAQ", QStringLiteral("基本案情"));
    fraBASL = frame("fraBASL", QStringLiteral("办案思路"));
    // With the first row fixed in height, extra window height goes to the second row, the only one
    // with a stretch.
    for (QGroupBox *first : {fraStatus, fraContB, fraFee})
        first->setFixedHeight(kFirstRowHeight);
    fraFee->setFixedWidth(kFeeWidth);

    // Status: number and status, the four dates two by two, the name.
    auto *status = new QGridLayout(fraStatus);
    status->setContentsMargins(4, 2, 4, 4);
    status->setHorizontalSpacing(2);
    status->setVerticalSpacing(4);
    txtCaseID = flatEdit(fraStatus, "txtCaseID");
    txtCaseStatus = flatEdit(fraStatus, "txtCaseStatus");
    txtCaseStartDate = flatEdit(fraStatus, "txtCaseStartDate");
    txtCaseApprDate = flatEdit(fraStatus, "txtCaseApprDate");
    txtCaseCloseDate = flatEdit(fraStatus, "txtCaseCloseDate");
    txtCaseFileDate = flatEdit(fraStatus, "txtCaseFileDate");
    txtCaseName = flatEdit(fraStatus, "txtCaseName", false);
    // A date shows whole at the smallest window size.
    for (QLineEdit *date : {txtCaseStartDate, txtCaseApprDate, txtCaseCloseDate, txtCaseFileDate})
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 8);
    // Four columns: label, input, label, input. The number, status and name span columns 1 to 3,
    // while the dates stand two to a line.
    status->addWidget(label(fraStatus, QStringLiteral("编号：")), 0, 0);
    status->addWidget(txtCaseID, 0, 1, 1, 3);
    status->addWidget(label(fraStatus, QStringLiteral("状态：")), 1, 0);
    status->addWidget(txtCaseStatus, 1, 1, 1, 3);
    status->addWidget(label(fraStatus, QStringLiteral("建立：")), 2, 0);
    status->addWidget(txtCaseStartDate, 2, 1);
    status->addWidget(label(fraStatus, QStringLiteral("收案："), "lblCaseApprDate"), 2, 2);
    status->addWidget(txtCaseApprDate, 2, 3);
    status->addWidget(label(fraStatus, QStringLiteral("结案：")), 3, 0);
    status->addWidget(txtCaseCloseDate, 3, 1);
    status->addWidget(label(fraStatus, QStringLiteral("归档："), "lblCaseFileDate"), 3, 2);
    status->addWidget(txtCaseFileDate, 3, 3);
    status->addWidget(label(fraStatus, QStringLiteral("名称：")), 4, 0);
    status->addWidget(txtCaseName, 4, 1, 1, 3);
    status->setColumnStretch(1, 1);
    status->setColumnStretch(3, 1);
    // Row 5 holds nothing and takes the spare height, which keeps the rows above it together at
    // the top.
    status->setRowStretch(5, 1);

    auto *contacts = new QVBoxLayout(fraContB);
    contacts->setContentsMargins(2, 2, 2, 2);
    pdlBriefContact = new PucDataList(fraContB);
    pdlBriefContact->setObjectName(QStringLiteral("pdlBriefContact"));
    contacts->addWidget(pdlBriefContact);

    // Fee: value and charge type, then the three buttons right-aligned with the inputs.
    auto *fee = new QGridLayout(fraFee);
    fee->setContentsMargins(4, 2, 4, 4);
    fee->setHorizontalSpacing(1);
    fee->setVerticalSpacing(4);
    txtCaseValue = flatEdit(fraFee, "txtCaseValue");
    txtChargeType = flatEdit(fraFee, "txtChargeType");
    cmdChargeType = button(fraFee, "cmdChargeType", QStringLiteral("详细信息"), 100);
    cmdCommission = button(fraFee, "cmdCommission", QStringLiteral("分成比例"), 100);
    cmdCaseAgreementPush = button(fraFee, "cmdCaseAgreementPush", QStringLiteral("代理协议"), 100);
    // The agreement has two widgets: the push button is what the user sees, and the hidden menu
    // carries the entries and the object name by which its command is found.
    cmdCaseAgreement = hiddenMenu(fraFee, "cmdCaseAgreement", cmdCaseAgreementPush);
    fee->addWidget(label(fraFee, QStringLiteral("案\u3000\u3000值：")), 0, 0);
    fee->addWidget(txtCaseValue, 0, 1);
    fee->addWidget(label(fraFee, QStringLiteral("元"), "lblCaseValueUnit"), 0, 2);
    fee->addWidget(label(fraFee, QStringLiteral("收费方式：")), 1, 0);
    fee->addWidget(txtChargeType, 1, 1, 1, 2);
    fee->addWidget(cmdChargeType, 2, 1, 1, 2, Qt::AlignRight);
    fee->addWidget(cmdCommission, 3, 1, 1, 2, Qt::AlignRight);
    fee->addWidget(cmdCaseAgreementPush, 4, 1, 1, 2, Qt::AlignRight);
    fee->setColumnStretch(1, 1);
    fee->setRowStretch(5, 1);

    // Type: one row widget per line; the rows of litigation cases are hidden for the others, and the
    // agency authority block follows the last row shown.
    auto *type = new QVBoxLayout(fraType);
    type->setContentsMargins(4, 2, 4, 4);
    type->setSpacing(3);
    txtCaseType = flatEdit(fraType, "txtCaseType");
    txtCaseCategory = flatEdit(fraType, "txtCaseCategory");
    txtCaseReason = flatEdit(fraType, "txtCaseReason");
    txtSFBCategory = flatEdit(fraType, "txtSFBCategory");
    cmdSFBCategory = button(fraType, "cmdSFBCategory", QStringLiteral("..."), 23);
    chkLawAid = new QCheckBox(QStringLiteral("法律援助："), fraType);
    chkLawAid->setObjectName(QStringLiteral("chkLawAid"));
    cmdLawAid = button(fraType, "cmdLawAid", QStringLiteral("援助类型"), 96);
    auto combo = [this](const char *name) {
        auto *box = new QComboBox(fraType);
        box->setObjectName(QString::fromLatin1(name));
        box->setFixedHeight(kRowHeight);
        return box;
    };
    icCaseAbroad = combo("icCaseAbroad");
    icCaseProcess = combo("icCaseProcess");
    icCaseRole = combo("icCaseRole");
    txtOpposingRole = flatEdit(fraType, "txtOpposingRole", false);
    lblCaseReason = label(fraType, QStringLiteral("案\u3000\u3000由："), "lblCaseReason");
    lblCaseProcess = label(fraType, QStringLiteral("审理程序："), "lblCaseProcess");
    lblCaseRole = label(fraType, QStringLiteral("代理对象："), "lblCaseRole");
    lblOpposingRole = label(fraType, QStringLiteral("对方身份："), "lblOpposingRole");
    lblDealership = label(fraType, QStringLiteral("代理权限："), "lblDealership");
    type->addWidget(typeRow(fraType, label(fraType, QStringLiteral("卷宗类型：")), txtCaseType));
    type->addWidget(typeRow(fraType, label(fraType, QStringLiteral("法律部门：")), txtCaseCategory));
    type->addWidget(typeRow(fraType, lblCaseReason, txtCaseReason));
    type->addWidget(typeRow(fraType, label(fraType, QStringLiteral("司法分类：")), txtSFBCategory, cmdSFBCategory));
    // Built by hand because the check box brings its own caption. The row has a fixed height, so
    // hiding cmdLawAid does not move the rows below.
    auto *lawAid = new QWidget(fraType);
    auto *lawAidLine = new QHBoxLayout(lawAid);
    lawAidLine->setContentsMargins(0, 0, 0, 0);
    chkLawAid->setParent(lawAid);
    cmdLawAid->setParent(lawAid);
    lawAidLine->addWidget(chkLawAid);
    lawAidLine->addStretch(1);
    lawAidLine->addWidget(cmdLawAid);
    lawAid->setFixedHeight(kRowHeight);
    type->addWidget(lawAid);
    type->addWidget(typeRow(fraType, label(fraType, QStringLiteral("是否涉外：")), icCaseAbroad));
    // These three rows are kept as members, because FillGeneralData shows or hides them with each
    // load.
    rowProcess = typeRow(fraType, lblCaseProcess, icCaseProcess);
    rowRole = typeRow(fraType, lblCaseRole, icCaseRole);
    rowOpposing = typeRow(fraType, lblOpposingRole, txtOpposingRole);
    for (QWidget *row : {rowProcess, rowRole, rowOpposing})
        type->addWidget(row);
    // The authority input with its label, the picker's button below the label.
    auto *dealership = new QHBoxLayout;
    dealership->setSpacing(1);
    auto *dealershipLeft = new QVBoxLayout;
    dealershipLeft->setSpacing(4);
    lblDealership->setMinimumWidth(kLabelWidth);
    cmdDealershipSel = button(fraType, "cmdDealershipSel", QStringLiteral("添加..."), 60);
    dealershipLeft->addWidget(lblDealership);
    dealershipLeft->addWidget(cmdDealershipSel);
    dealershipLeft->addStretch(1);
    pbtCaseDealership = new PucBlockTextInput(fraType);
    pbtCaseDealership->setObjectName(QStringLiteral("pbtCaseDealership"));
    pbtCaseDealership->setMinimumHeight(48);
    dealership->addLayout(dealershipLeft);
    dealership->addWidget(pbtCaseDealership, 1);
    // The only item with a stretch in this frame, so the authority block grows into the space that
    // hidden litigation rows give up.
    type->addLayout(dealership, 1);

    // Gives a frame a single block text input that fills it. Both long texts are built this way.
    auto textFrame = [](QGroupBox *cFrame, const char *name) {
        auto *layout = new QVBoxLayout(cFrame);
        layout->setContentsMargins(2, 2, 2, 2);
        auto *input = new PucBlockTextInput(cFrame);
        input->setObjectName(QString::fromLatin1(name));
        layout->addWidget(input);
        return input;
    };
    pbtCaseDesc = textFrame(fraJBAQ, "pbtCaseDesc");
    pbtCaseSolution = textFrame(fraBASL, "pbtCaseSolution");

    auto *grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("fraGeneral"));
    auto *rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 1, 0, 0);
    rows->setSpacing(2);
    auto *first = new QHBoxLayout;
    first->setSpacing(2);
    first->addWidget(fraStatus, 1);
    first->addWidget(fraContB, 1);
    first->addWidget(fraFee);
    auto *second = new QHBoxLayout;
    second->setSpacing(2);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(fraJBAQ, 1);
    right->addWidget(fraBASL, 1);
    // The type frame and the two texts share the width 1 to 2: of 900 pixels they get about 300
    // and 600, as far as their minimum sizes allow.
    second->addWidget(fraType, 1);
    second->addLayout(right, 2);
    rows->addLayout(first);
    rows->addLayout(second, 1);

    cmdCaseOperationPush = new QPushButton(QStringLiteral("卷宗操作"), this);
    cmdCaseOperationPush->setObjectName(QStringLiteral("cmdCaseOperationPush"));
    cmdCaseOperation = hiddenMenu(this, "cmdCaseOperation", cmdCaseOperationPush);
    cmdPrintOperationPush = new QPushButton(QStringLiteral("打\u3000印"), this);
    cmdPrintOperationPush->setObjectName(QStringLiteral("cmdPrintOperationPush"));
    cmdPrintOperation = hiddenMenu(this, "cmdPrintOperation", cmdPrintOperationPush);
    cmdCaseSave = new QPushButton(QStringLiteral("保存修改"), this);
    cmdCaseSave->setObjectName(QStringLiteral("cmdCaseSave"));
    // Only the visible buttons are handed over; the hidden menus stay plain children of the page.
    SetPageContent(grid, {cmdCaseOperationPush, cmdPrintOperationPush, cmdCaseSave});

    // What the user does.
    connect(icCaseRole, &QComboBox::activated, this, [this] { ApplyRoleRule(); });
    // The clicked signal here and activated above come from the user's action only, not from
    // setChecked or setCurrentIndex. Code that fills these controls has to apply the two rules
    // itself, as FillGeneralData and SetLegalAidCheck do.
    connect(chkLawAid, &QCheckBox::clicked, this, [this] { ApplyLegalAidRule(); });
    for (QPushButton *setting : {cmdLawAid, cmdSFBCategory, cmdCommission, cmdChargeType}) {
        // One handler serves all four buttons; the object name says which one was pressed.
        connect(setting, &QPushButton::clicked, this,
                [this, setting] { RunButtonCommand(setting->objectName()); });
    }
    connect(cmdDealershipSel, &QPushButton::clicked, this, [this] { SelectDealerships(); });
    for (PucMenuButton *menu : {cmdCaseAgreement, cmdPrintOperation, cmdCaseOperation}) {
        connect(menu, &PucMenuButton::ItemClicked, this,
                [this, menu](const QString &sKey, qint32) { RunMenuCommand(menu, sKey); });
    }
    connect(cmdCaseSave, &QPushButton::clicked, this, [this] { cmdCaseSave_Click(); });
}

// Ties the page to its window. It has to run before the first LoadTab, since the lookups, combo
// entries and menu entries that a load relies on are set here.
void CaseGeneralPage::InitializeTab(frmCHLCaseItem *cWindow)
{
    // Comes first because the steps below read m_window, which this method does not set itself.
    CaseItemTabPage::InitializeTab(cWindow);
    m_rules->SetLookupDataMgr(cWindow ? cWindow->LookupDataMgr() : nullptr);
    // Has to precede UpdateGeneralButtons, which looks up the operation entries by key and uses
    // them without a null test.
    InitializeGeneralTab();
    // Nothing is editable before the general data has been loaded once.
    UpdateGeneralButtons();
    // Without a window, a host or a listener of this type nothing is connected; the page still
    // works, but does not follow status changes made elsewhere.
    IPelkHost *host = cWindow ? cWindow->HostObj() : nullptr;
    if (auto *listener =
            host ? qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE)) : nullptr) {
        // Closing, filing and restoring raise 2000 on the case while the command runs.
        connect(listener, &DataChangeListener::DataUpdated, this,
                [this](qint32 nDCID, const QString &sDataID, const QString &sItemXml) {
                    // An empty case GUID is ruled out first, as it could match an event row that
                    // has no case_guid. The case may then be named by the data id or inside the
                    // item XML; either is enough. The direct connection runs this inside the
                    // notifier's call, so the status is up to date when that call returns.
                    if (nDCID != PELK_DATACHANGE_ID_CASE || !m_window || m_window->CaseGUID().isEmpty())
                        return;
                    if (sDataID == m_window->CaseGUID() ||
                        CaseItemXml::RowValue(sItemXml, QStringLiteral("case_guid")) == m_window->CaseGUID())
                        RefreshCaseStatus();
                },
                Qt::DirectConnection);
    }
}

// Sets up what does not depend on the loaded case: the list's columns, the text inputs' options,
// the menu entries and the combo lists.
void CaseGeneralPage::InitializeGeneralTab()
{
    PdsLookupDataMgr *lookup = m_window ? m_window->LookupDataMgr() : nullptr;
    pbtCaseDealership->SetButtonPosition(PBP_RIGHT);

    pdlBriefContact->SetLookupDataMgr(lookup);
    // The same columns for every case window.
    static const QString definition = briefContactDefinition();
    pdlBriefContact->InitializeList(definition, QStringLiteral("_guid_"), QStringLiteral("contactinfo"));
    pdlBriefContact->LoadColumnConstraints(QStringLiteral("case_contact_type"), QStringLiteral("s_s_case_contact_type"),
                                           QStringLiteral("_type_"), QStringLiteral("_name_"));

    for (PucBlockTextInput *text : {pbtCaseDesc, pbtCaseSolution}) {
        text->SetShowWordCount(true);
        // The texts have no save button of their own, as they are written with the tab's other
        // edits by cmdCaseSave.
        text->SetShowSaveButton(false);
        text->SetButtonPosition(PBP_RIGHT);
    }

    // Each menu is emptied before it is filled, so a second run does not double its entries.
    cmdCaseAgreement->ClearItems();
    cmdCaseAgreement->AddItem(QStringLiteral("EDIT"), QStringLiteral("修改代理协议"));
    cmdCaseAgreement->AddItem(QString(), QStringLiteral("-"), true, false);
    cmdCaseAgreement->AddItem(QStringLiteral("VIEW"), QStringLiteral("查看代理协议"));
    cmdCaseOperation->ClearItems();
    // UpdateGeneralButtons finds CLOSE, FILE, RESTORE, SS and CASEPROG by these keys and uses the
    // result unchecked. Removing or renaming one here means changing it there too.
    cmdCaseOperation->AddItem(QStringLiteral("CLOSE"), QStringLiteral("卷宗结案"));
    cmdCaseOperation->AddItem(QStringLiteral("FILE"), QStringLiteral("卷宗归档"));
    cmdCaseOperation->AddItem(QStringLiteral("RESTORE"), QStringLiteral("卷宗归档恢复"));
    // This separator has a key, unlike those in the other menus, so that it can be hidden when the
    // entries above it are.
    cmdCaseOperation->AddItem(QStringLiteral("SS"), QStringLiteral("-"));
    cmdCaseOperation->AddItem(QStringLiteral("VIEWACTIONLOG"), QStringLiteral("查看卷宗操作记录"), true, false);
    cmdCaseOperation->AddItem(QStringLiteral("CASEPROG"), QStringLiteral("查看卷宗进展"));
    cmdPrintOperation->ClearItems();
    cmdPrintOperation->AddItem(QStringLiteral("COVER"), QStringLiteral("卷宗首页"));
    cmdPrintOperation->AddItem(QString(), QStringLiteral("-"));
    cmdPrintOperation->AddItem(QStringLiteral("LABEL"), QStringLiteral("卷宗标签"), true, false);
    cmdPrintOperation->AddItem(QStringLiteral("INFOFORM"), QStringLiteral("卷宗收案表"));
    cmdPrintOperation->AddItem(QStringLiteral("CONTACT"), QStringLiteral("卷宗联系人清单"));

    const std::pair<const char *, QComboBox *> combos[] = {
        {"s_l_case_role_type", icCaseRole}, {"s_l_case_phase", icCaseProcess}, {"s_s_case_abroad_type", icCaseAbroad}};
    for (const auto &[list, combo] : combos) {
        QString xml;
        // A list that cannot be had leaves its combo empty; the save then reports the missing choice.
        if (!lookup || !lookup->GetLookupDataXml(QString::fromLatin1(list), xml))
            continue;
        // One helper serves all three combos, so the list loaded for the one before is dropped
        // first.
        m_dataCtrl->Reset();
        if (m_dataCtrl->LoadXml(xml)) {
            m_dataCtrl->ImageCombo_LoadData(combo, QStringLiteral("_type_"), QStringLiteral("_name_"), QString(),
                                            QStringLiteral("tag"));
            // Starts with no choice, so that a combo not yet filled from a case reads as empty in
            // selectedId and not as its first entry.
            combo->setCurrentIndex(-1);
        }
    }
}

bool CaseGeneralPage::GeneralViewRight() const
{
    return m_window && m_window->TabViewRight(1);
}

// All four conditions must hold. The view right is part of it because FillGeneralData leaves most
// fields unfilled without it, and unfilled fields must not be edited or saved.
bool CaseGeneralPage::Editable() const
{
    return m_window && !m_window->ReadOnlyMode() && GeneralViewRight() && m_window->GeneralEditRight();
}

// Fills the tab from the fetched text. Errors are shown here and do not reach the caller, so the
// window goes on as after a normal load.
void CaseGeneralPage::LoadTab(const QString &sData)
{
    try {
        // The answer is read once for both rows.
        const CaseGeneralRules::GeneralRows rows = CaseGeneralRules::Rows(sData);
        // The window keeps this text as what was loaded; the close compares with it.
        m_rules->KeepLoadedRow(sData, rows.general);
        FillGeneralData(*rows.general);
        if (GeneralViewRight())
            ShowSFBCategory(CaseGeneralRules::SfbOf(rows));
        // Runs after the fill, because the operation entries and the agreement button depend on
        // the case state taken there.
        UpdateGeneralButtons();
    } catch (...) {
        // What was filled so far stays; the buttons keep their state.
        phost::ThisUtils::ShowErrorMsg(errorText());
    }
}

// Without the view right only the window title, the number and the name are filled, and the other
// fields stay as they are. With it the whole tab is overwritten, unsaved edits included.
void CaseGeneralPage::FillGeneralData(const PcuGeneralItems &cRow)
{
    // Has to be first: the title, number, name, status and type below are read back from m_rules,
    // not from the row.
    m_rules->TakeCaseState(cRow);
    if (m_window) {
        m_window->SetCaseTitle(m_rules->CaseID(), m_rules->CaseName());
        // Kept on the finance tab's entry for what that tab may do with it: whether the lawyer in
        // charge is the user.
        IPelkHost *host = m_window->HostObj();
        // A case without a lawyer in charge never counts as the user's own, even if the host gives
        // an empty employee GUID. Letter case is ignored in the comparison.
        const bool inCharge = host && !m_rules->ChargeEmpGUID().isEmpty() &&
                              m_rules->ChargeEmpGUID().compare(host->GetCurrentEmpGUID(), Qt::CaseInsensitive) == 0;
        // Tab bar indexes count from 0, so index 4 is the window's tab 5.
        m_window->TabStrip()->tabBar()->setTabData(4, inCharge);
    }
    txtCaseID->setText(m_rules->CaseID());
    txtCaseName->setText(m_rules->CaseName());
    if (!GeneralViewRight())
        return;

    pbtCaseDealership->SetText(m_rules->Dealership());
    txtOpposingRole->setText(cRow.GetItemValueByName(QStringLiteral("case_role_opposing_name")));
    txtCaseStatus->setText(m_rules->StatusText(m_rules->CaseStatus()));
    ShowDates(cRow);
    const qint32 type = m_rules->CaseType();
    txtCaseType->setText(m_rules->CaseTypeName(type));
    // Hides whole rows, so the type frame closes up and the authority block takes the space.
    for (QWidget *row : {rowProcess, rowRole, rowOpposing})
        row->setVisible(m_rules->Litigation());
    txtCaseCategory->setText(m_rules->CategoryText(cRow.GetItemValueByName(QStringLiteral("case_category_guid"))));
    lblCaseReason->setText(CaseGeneralRules::ReasonLabel(type));
    txtCaseReason->setText(m_rules->ReasonText(cRow, type));
    const qint32 legalAid = ::ThisUtils::StrToLong(cRow.GetItemValueByName(QStringLiteral("case_legal_aid_flag")), 0);
    ShowChargeInfo(cRow);
    SetLegalAidCheck(legalAid != 0);
    const std::pair<QComboBox *, const char *> choices[] = {
        {icCaseAbroad, "case_abroad_type"}, {icCaseProcess, "case_phase"}, {icCaseRole, "case_role"}};
    for (const auto &[combo, field] : choices) {
        // The stored text goes through a number before the search, so an empty field looks for the
        // entry "0" and not for an empty id.
        const QString id =
            QString::number(::ThisUtils::StrToLong(cRow.GetItemValueByName(QString::fromLatin1(field)), 0));
        // An id that is not in the list clears the choice; otherwise the combo would go on showing
        // the one from an earlier load.
        if (!m_dataCtrl->ImageCombo_SelectItemByIDString(combo, id))
            combo->setCurrentIndex(-1);
    }
    // Needs the role combo set above. It overwrites the opposing role written earlier in this
    // method, which is why the stored name is put back after it.
    ApplyRoleRule();
    // A role without a fixed opposite shows the opposing role stored with the case, editable.
    if (const auto role = selectedId(*m_dataCtrl, icCaseRole); role && m_rules->FixedOpposingRole(*role).isEmpty())
        txtOpposingRole->setText(cRow.GetItemValueByName(QStringLiteral("case_role_opposing_name")));
    pbtCaseDesc->SetText(cRow.GetItemValueByName(QStringLiteral("case_desc")));
    pbtCaseSolution->SetText(cRow.GetItemValueByName(QStringLiteral("case_solution")));
}

// Shared by the full load and RefreshCaseStatus, so both show dates in the same form.
void CaseGeneralPage::ShowDates(const PcuGeneralItems &cRow)
{
    const std::pair<QLineEdit *, const char *> dates[] = {{txtCaseStartDate, "start_date"},
                                                          {txtCaseApprDate, "approval_date"},
                                                          {txtCaseCloseDate, "close_date"},
                                                          {txtCaseFileDate, "file_date"}};
    for (const auto &[edit, field] : dates)
        edit->setText(CaseGeneralRules::DateText(cRow.GetItemValueByName(QString::fromLatin1(field))));
}

// Touches the charge type and the case value only, so a change event can use it without disturbing
// edits in other fields.
void CaseGeneralPage::ShowChargeInfo(const PcuGeneralItems &cRow)
{
    // The type is taken over first, since the text for the case value depends on it as well.
    m_rules->TakeChargeType(cRow);
    txtChargeType->setText(m_rules->ChargeTypeName(m_rules->ChargeType()));
    txtCaseValue->setText(
        CaseGeneralRules::CaseValueText(m_rules->ChargeType(), cRow.GetItemValueByName(QStringLiteral("case_value"))));
}

void CaseGeneralPage::SetLegalAidCheck(bool bLegalAid)
{
    chkLawAid->setChecked(bLegalAid);
    ApplyLegalAidRule();
}

// Decides only whether the button is seen; whether it can be pressed is set in
// UpdateGeneralButtons. Both the check box and the read-only mode count, so this runs after either
// may have changed.
void CaseGeneralPage::ApplyLegalAidRule()
{
    cmdLawAid->setVisible(chkLawAid->isChecked() && m_window && !m_window->ReadOnlyMode());
}

// Sets the opposing role from the role chosen, with three outcomes: no role leaves it blank and
// locked, a role with a fixed opposite shows that and locks it, and any other role leaves it blank
// and open for typing. A name typed before is lost when the user picks a role, as the text is
// replaced in each case.
void CaseGeneralPage::ApplyRoleRule()
{
    const std::optional<qint32> role = selectedId(*m_dataCtrl, icCaseRole);
    QPalette colours = txtOpposingRole->palette();
    if (!role) {
        txtOpposingRole->clear();
        txtOpposingRole->setReadOnly(true);
        // The locked field is still enabled, so the grey of disabled text is set by hand.
        colours.setColor(QPalette::Text, palette().color(QPalette::Disabled, QPalette::Text));
        txtOpposingRole->setPalette(colours);
        return;
    }
    const QString fixed = m_rules->FixedOpposingRole(*role);
    // For a role without a fixed opposite this is empty, so the same line clears the field.
    txtOpposingRole->setText(fixed);
    txtOpposingRole->setReadOnly(!fixed.isEmpty());
    colours.setColor(QPalette::Text, fixed.isEmpty() ? palette().color(QPalette::ButtonText)
                                                     : palette().color(QPalette::Disabled, QPalette::Text));
    txtOpposingRole->setPalette(colours);
}

// Shows the category from any row that has sfb_category_guid, whether from a load or from a change
// event.
void CaseGeneralPage::ShowSFBCategory(const PcuGeneralItems &cRow)
{
    const QString path = m_rules->SFBCategoryPath(cRow.GetItemValueByName(QStringLiteral("sfb_category_guid")));
    txtSFBCategory->setText(path);
    // Qt draws a tool tip that looks like markup as rich text, so the path is turned into plain
    // text first.
    txtSFBCategory->setToolTip(pelk::plainToolTip(path));
    // Setting the text leaves the cursor at its end; moving it back shows the start of a long
    // path.
    txtSFBCategory->setCursorPosition(0);
    // The whole path shows: the box widens to it and the window scrolls rather than cut the path.
    txtSFBCategory->setMinimumWidth(widthShowingWhole(txtSFBCategory, path));
}

// The window's flag is ignored, because Editable also needs the edit right, which that flag does
// not cover.
void CaseGeneralPage::UpdateTabButtons(bool)
{
    UpdateGeneralButtons();
}

// Brings the controls in line with the rights, the read-only mode and the case state. Call it
// after any of these changes; it writes no values, so it does not disturb edits.
void CaseGeneralPage::UpdateGeneralButtons()
{
    const bool editable = Editable();
    txtCaseName->setReadOnly(!editable);
    // A locked flat edit shows grey text, an open one the normal text.
    QPalette nameColours = txtCaseName->palette();
    nameColours.setColor(QPalette::Text,
                         palette().color(editable ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    txtCaseName->setPalette(nameColours);
    // For the opposing role this is one of two locks: the field is enabled here, while
    // ApplyRoleRule sets its read-only state, so it takes typing only if both allow it.
    for (QWidget *input : std::initializer_list<QWidget *>{chkLawAid, icCaseAbroad, icCaseRole, txtOpposingRole,
                                                          cmdDealershipSel, icCaseProcess, cmdChargeType,
                                                          cmdCommission, cmdSFBCategory, cmdLawAid})
        input->setEnabled(editable);
    for (PucBlockTextInput *text : {pbtCaseDealership, pbtCaseDesc, pbtCaseSolution})
        text->SetReadOnly(!editable);
    cmdCaseSave->setVisible(editable);
    cmdCaseSave->setEnabled(editable);
    // An agreement needs a document linked to the case. Both the hidden menu and its visible
    // button are switched, since the button is what opens the menu.
    const bool agreement = editable && !m_rules->AgreementDocGUID().isEmpty();
    cmdCaseAgreement->setEnabled(agreement);
    cmdCaseAgreementPush->setEnabled(agreement);

    // Weaker than editable: it leaves out the general edit right, so Operations is told separately
    // whether restoring may be offered when the fields are locked.
    const bool mayRestore = m_window && !m_window->ReadOnlyMode() && GeneralViewRight();
    const CaseGeneralRules::OperationEntries entries =
        CaseGeneralRules::Operations(editable, m_rules->CaseStatus(), mayRestore);
    PucMenuItem *closeEntry = cmdCaseOperation->Item(QStringLiteral("CLOSE"));
    closeEntry->SetVisible(entries.closeVisible);
    closeEntry->SetCaption(entries.closeCaption);
    cmdCaseOperation->Item(QStringLiteral("FILE"))->SetVisible(entries.fileVisible);
    cmdCaseOperation->Item(QStringLiteral("RESTORE"))->SetVisible(entries.restoreVisible);
    cmdCaseOperation->Item(QStringLiteral("SS"))->SetVisible(entries.separatorVisible);
    cmdCaseOperation->Item(QStringLiteral("CASEPROG"))->SetVisible(true);
    // Last, because the law aid button also depends on the read-only mode and is only enabled, not
    // shown, by the loop above.
    ApplyLegalAidRule();
}

void CaseGeneralPage::RefreshSFBCategory(const QString &sItemXml)
{
    PcuGeneralItems row;
    // A changed row that is no row leaves the field as it was.
    if (row.Parse(sItemXml))
        ShowSFBCategory(row);
}

// Runs on a change event for this case. Text that does not parse as a row leaves both fields
// alone.
void CaseGeneralPage::RefreshChargeInfo(const QString &sItemXml)
{
    PcuGeneralItems row;
    if (row.Parse(sItemXml))
        ShowChargeInfo(row);
}

// Reads the general data again, but takes only the status and the dates from it. The other fields
// and the window's general data text are left alone, so unsaved edits stay and are still compared
// with what they started from.
void CaseGeneralPage::RefreshCaseStatus()
{
    if (!m_window || !m_window->HostObj())
        return;
    try {
        QString data;
        // The right is tested after the fetch because the fetch renews it, and because tab 1 is
        // read even when the right is refused.
        if (!m_window->FetchTabData(1, data, true) || !GeneralViewRight())
            return;
        const auto row = CaseGeneralRules::GeneralRow(data);
        m_rules->TakeStatus(*row);
        txtCaseStatus->setText(m_rules->StatusText(m_rules->CaseStatus()));
        ShowDates(*row);
        // The new status changes which operations are offered, such as closing or restoring.
        UpdateGeneralButtons();
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(errorText());
    }
}

// Takes the contact tab's whole text and shows the reduced rows of BriefContacts. The right that
// counts is that of tab 2, not of this tab, so the fetch of tab 2 has to come first.
void CaseGeneralPage::LoadCaseContacts(const QString &sData)
{
    const bool shared = m_window && m_window->TabViewRight(2);
    PucDataRows rows;
    PucDataReader reader({});
    // Text the reader refuses goes the data list's way, which reports it.
    if (shared && reader.ReadAll(sData, rows)) {
        LoadBriefContactRows(CaseContactRules::BriefContacts(rows));
        return;
    }
    // Also the way for contacts that are not shared: they load as an empty text, and the list
    // shows its notice instead of rows.
    LoadBriefContacts(shared ? CaseContactRules::BriefContactsXml(sData) : QString());
}

void CaseGeneralPage::LoadBriefContacts(const QString &sData)
{
    const bool shared = m_window && m_window->TabViewRight(2);
    // Set before the load and on each one, so the notice goes away again once the contacts are
    // shared.
    pdlBriefContact->SetEmptyText(shared ? QString() : QStringLiteral("联系人未共享"));
    // An empty text is no XML document, so an empty data element stands in for it and gives a list
    // without rows.
    if (!pdlBriefContact->LoadData(sData.isEmpty() ? QStringLiteral("<data/>") : sData))
        pdlBriefContact->RaiseLastError();
}

// The same as LoadBriefContacts for rows that are already parsed, which saves reading the XML a
// second time.
void CaseGeneralPage::LoadBriefContactRows(const PucDataRows &cRows)
{
    const bool shared = m_window && m_window->TabViewRight(2);
    pdlBriefContact->SetEmptyText(shared ? QString() : QStringLiteral("联系人未共享"));
    if (!pdlBriefContact->LoadRows(cRows))
        pdlBriefContact->RaiseLastError();
}

// The agreement menu is enabled only with a document GUID, so the buttons are worked out again at
// once.
void CaseGeneralPage::SetAgreementDoc(const QString &sDocGUID, const QString &sTplGUID)
{
    m_rules->SetAgreement(sDocGUID, sTplGUID);
    UpdateGeneralButtons();
}

void CaseGeneralPage::ApplyTabSkin(IPelkSkin *cSkin)
{
    pdlBriefContact->ApplySkin(cSkin);
}

void CaseGeneralPage::FollowContainerColors()
{
    for (PucBlockTextInput *text : {pbtCaseDesc, pbtCaseSolution}) {
        // Taken from the surrounding frame, so the window's colour set has to be applied before
        // this runs.
        const QColor back = text->parentWidget()->palette().color(QPalette::Window);
        // Packs the colour with red in the lowest byte: red 224, green 240 and blue 255 give 224 +
        // 61440 + 16711680 = 16773344.
        text->SetBackColor(back.red() + 256 * back.green() + 65536 * back.blue());
    }
}

// Gathers the inputs into a change row. True with an empty row means that there is nothing to
// save; false means that an input was refused, and the row is empty then as well.
bool CaseGeneralPage::CollectGeneralChanges(QString &sChangeRow, bool bShowMessages)
{
    sChangeRow.clear();
    // Without the view right the fields were never filled, and their blanks would look like edits
    // that empty the case.
    if (!GeneralViewRight())
        return true;
    CaseGeneralRules::Edits edits;
    try {
        edits.caseName = txtCaseName->text();
        edits.legalAid = chkLawAid->isChecked();
        // A combo without a choice is passed on as no value, not as 0, so that the rules can tell
        // the two apart.
        edits.abroad = selectedId(*m_dataCtrl, icCaseAbroad);
        edits.phase = selectedId(*m_dataCtrl, icCaseProcess);
        edits.role = selectedId(*m_dataCtrl, icCaseRole);
        // The inputs give LF line breaks; cases keep the CR LF their texts were written with.
        QString text;
        // A refused text ends the collection at once; bShowMessages decides whether the input may
        // tell the user.
        if (!pbtCaseDesc->GetText(text, CaseGeneralRules::kMaxTextLength, bShowMessages))
            return false;
        edits.desc = ::ThisUtils::LfToCrLf(text);
        if (!pbtCaseSolution->GetText(text, CaseGeneralRules::kMaxTextLength, bShowMessages))
            return false;
        edits.solution = ::ThisUtils::LfToCrLf(text);
        edits.dealership = ::ThisUtils::LfToCrLf(pbtCaseDealership->Text());
        edits.opposingName = txtOpposingRole->text();
        // The edits are set against the text that the window holds as loaded, so that text must
        // belong to the values now on the page.
        sChangeRow = m_rules->ChangeRow(edits, m_window->GeneralDataXml());
        return true;
    } catch (...) {
        sChangeRow.clear();
        if (bShowMessages) {
            phost::ThisUtils::ShowErrorMsg(errorText());
            // The refusal is known by its text, so the rules must raise exactly kEmptyNameRefusal
            // for the focus to move. The box is shown first, and the name field has the focus once
            // it is closed.
            if (pelk::Error::current().description() == CaseGeneralRules::kEmptyNameRefusal)
                txtCaseName->setFocus();
        }
        return false;
    }
}

// True covers both a finished write and nothing to write. False leaves the edits in the tab.
// bShowDbErrors silences general database errors only; refused input and a clash with another
// user's change are always shown.
bool CaseGeneralPage::SaveGeneralChanges(bool bShowDbErrors)
{
    QString changes;
    if (!CollectGeneralChanges(changes, true))
        return false;
    if (changes.isEmpty())
        return true;
    clsCHLCaseHelper &helper = m_window->CaseHelper();
    // The row the tab was read with: a field another user changed since then is not overwritten.
    QString readRow;
    // Made from the text held since the load and not from a new read, which would already contain
    // the other user's change and hide it.
    const auto read = CaseGeneralRules::GeneralRow(m_window->GeneralDataXml());
    if (!read->Save(readRow, QStringLiteral("row"), QStringLiteral("col")))
        readRow.clear();
    if (helper.SaveCaseData(m_window->CaseGUID(), changes, readRow))
        return true;
    // This refusal is known by its text and shown as it is, with no database error heading,
    // whatever bShowDbErrors says.
    if (helper.GetLastError() == phost::ThisUtils::CaseChangedText()) {
        phost::ThisUtils::ShowErrorMsg(helper.GetLastError());
        return false;
    }
    if (bShowDbErrors)
        phost::ThisUtils::ShowErrorMsg(QStringLiteral("保存卷宗数据时发生下面错误：\r\n\r\n")
                                           + pelk::storedtext::relabelled(helper.GetLastError(), fieldLabels()),
                                       QStringLiteral("数据库错误"));
    return false;
}

// The quiet form: a refused input gives false without a box, so it can be asked at any time.
bool CaseGeneralPage::CollectChanges(QString &sChanges)
{
    return CollectGeneralChanges(sChanges, false);
}

// The form that talks to the user about refused input and database errors alike.
bool CaseGeneralPage::SaveChanges()
{
    return SaveGeneralChanges(true);
}

void CaseGeneralPage::cmdCaseSave_Click()
{
    if (!m_window)
        return;
    // A failed write is shown too, so that nobody takes the edits for saved; they stay in the tab.
    if (!SaveGeneralChanges(true))
        return;
    QString data;
    // The saved case is read back so that the tab shows what is now stored. The held text is
    // replaced with it, so the next save compares with the new state and does not send the same
    // edits again.
    if (m_window->FetchTabData(1, data, true)) {
        m_window->LoadTabData(1, data);
        m_window->SetGeneralDataXml(data);
    }
    ::ThisUtils::ShowInfoMsg(QStringLiteral("卷宗信息保存成功。"));
}

void CaseGeneralPage::RunButtonCommand(const QString &sControl)
{
    if (!m_window)
        return;
    // CommandFor may answer with nothing for a control, and then no command is run.
    const auto command = m_rules->CommandFor(sControl, QString(), m_window->CaseGUID(), txtCaseID->text());
    // The window shows the host's error; a cancelled dialog answers done and shows nothing.
    if (command)
        m_window->RunCmd(command->Xml());
}

void CaseGeneralPage::RunMenuCommand(PucMenuButton *cMenu, const QString &sKey)
{
    if (!m_window)
        return;
    // The key comes with the signal and may belong to no entry; an entry hidden or disabled by
    // UpdateGeneralButtons is not run either.
    const PucMenuItem *entry = cMenu->Item(sKey);
    if (!entry || !entry->Enabled() || !entry->Visible())
        return;
    // The menu's object name and the entry's key together choose the command, so two menus could
    // use the same key.
    const auto command = m_rules->CommandFor(cMenu->objectName(), sKey, m_window->CaseGUID(), txtCaseID->text());
    if (command)
        m_window->RunCmd(command->Xml());
}

// Lets the user pick authorities in a dialog and adds them to the text already there; nothing is
// written to the case here.
void CaseGeneralPage::SelectDealerships()
{
    if (!m_window)
        return;
    const auto command =
        m_rules->CommandFor(cmdDealershipSel->objectName(), QString(), m_window->CaseGUID(), QString());
    QString picked;
    // A cancelled dialog also counts as done, so the empty answer is what tells that nothing was
    // picked; the text then stays as it is.
    if (!command || !m_window->RunCmd(command->Xml(), &picked) || picked.isEmpty())
        return;
    // Saved with the tab's other edits, where it counts as changed.
    pbtCaseDealership->SetText(CaseGeneralRules::AppendDealership(pbtCaseDealership->Text(), picked));
}
