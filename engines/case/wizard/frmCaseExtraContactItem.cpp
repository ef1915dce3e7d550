// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseExtraContactItem.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"
#include "PucListEnums.h"

#include "ThisUtils.h"
#include "SkinClientUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Runs the entry dialog for one case contact: a type, a side, and either an employee or a contact
// from the selector. The chosen type drives the rest, as icContactType_Click reads its lookup row
// and sets the side, the visible picker and the selector's filters. OK passes through CheckInput,
// CollectInput and the caller's check, in that order, and closes the dialog when all agree. Host,
// case type and check have to be set before Load; afterwards InputOK tells whether GetData has an
// answer worth reading.
const QString kTypeList = QStringLiteral("s_s_case_contact_type");
// 100 screen pixels of drop-down list, in twips.
constexpr qint32 kContactListHeight = 100 * 15;

// The object names given here also serve lookups by name, as the constructor does for the
// selector's text field.
template<typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Any number other than zero counts as set, so 1 and -1 mean the same.
bool flagSet(const PcuGeneralItems &cRow, const char *sName)
{
    return ThisUtils::StrToLong(cRow.GetItemValueByName(QLatin1String(sName)), 0) != 0;
}

} // namespace

frmCaseExtraContactItem::frmCaseExtraContactItem(QWidget *parent)
    : QDialog(parent), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmCaseExtraContactItem"));
    setWindowTitle(QStringLiteral("卷宗联系人"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    icContactType = named(new QComboBox(this), "icContactType");
    icContactSide = named(new QComboBox(this), "icContactSide");
    icEmployee = named(new QComboBox(this), "icEmployee");
    // Hidden from the start, so that the contact selector is the one on show until a type asks for
    // an employee.
    icEmployee->hide();
    pcsContact = named(new PucContactSelector(this), "pcsContact");
    // The selector passes its focus on to its text field. CheckInput relies on this proxy to mark
    // the text after an error.
    if (auto *field = pcsContact->findChild<QLineEdit *>(QStringLiteral("txtContact")))
        pcsContact->setFocusProxy(field);
    cmdOK = named(new QPushButton(QStringLiteral("确定"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), "cmdCancel");
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto *grid = new QGridLayout;
    auto *lblType = named(new QLabel(QStringLiteral("类\u3000型："), this), "lblContactType");
    auto *lblContact = named(new QLabel(QStringLiteral("联系人："), this), "lblContact");
    auto *lblSide = named(new QLabel(QStringLiteral("立\u3000场："), this), "lblContactSide");
    lblType->setBuddy(icContactType);
    lblSide->setBuddy(icContactSide);
    grid->addWidget(lblType, 0, 0);
    grid->addWidget(icContactType, 0, 1);
    grid->addWidget(lblContact, 1, 0);
    // The employee list and the contact selector share one place: the type shows one of them.
    grid->addWidget(pcsContact, 1, 1);
    grid->addWidget(icEmployee, 1, 1);
    grid->addWidget(lblSide, 2, 0);
    grid->addWidget(icContactSide, 2, 1);
    grid->setColumnMinimumWidth(1, 260);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // The layout holds the window at its preferred size, so the user cannot resize it and it
    // adapts when the type swaps the two pickers.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);
    // Both pickers are in the chain; Qt skips the hidden one when the user tabs through.
    setTabOrder(icContactType, pcsContact);
    setTabOrder(pcsContact, icEmployee);
    setTabOrder(icEmployee, icContactSide);
    setTabOrder(icContactSide, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // activated fires for a choice by the user and not for setCurrentIndex, so Load has to call
    // icContactType_Click itself after selecting the first type.
    connect(icContactType, &QComboBox::activated, this, [this] { icContactType_Click(); });
}

// Undoes the registration made in Load. The host must still exist here, and an exception from it
// is held back because it may not leave a destructor.
frmCaseExtraContactItem::~frmCaseExtraContactItem()
{
    if (m_registered && m_host) {
        m_registered = false;
        try {
            m_host->UnRegisterSkinClient(this);
        } catch (...) {
        }
    }
}

// Load uses both the host and the lookup manager found here. Without a manager the lists stay
// empty and a change of type has no effect.
void frmCaseExtraContactItem::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_lookup = nullptr;
    if (!m_host)
        return;
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

// The lists go through the one binder in turn, so each ImageCombo_LoadData has to follow the
// LoadXml of its own list.
void frmCaseExtraContactItem::LoadLookupLists()
{
    if (!m_lookup)
        return;
    // A list that cannot be read stays empty; the checks of OK then name the missing choice.
    QString xml;
    if (m_lookup->GetLookupDataXml(kTypeList, xml) && m_binder->LoadXml(xml)) {
        m_binder->ImageCombo_LoadData(icContactType, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                      QStringLiteral("case_type_flag"), {}, QStringLiteral("optional_flag"),
                                      QStringLiteral("1"));
        // Counts down because removeItem shifts the later items; going up would skip the item
        // after each removed one.
        for (int i = icContactType->count() - 1; i >= 0; --i) {
            const qint32 flag = ThisUtils::StrToLong(icContactType->itemData(i, PcuDataCtrlHelper::TagRole).toString(), 0);
            // The tag is a bit mask of the case types a contact type fits. For case type 2, a flag
            // of 6 gives 6 & 2 = 2 and the item stays, while a flag of 5 gives 5 & 2 = 0 and it
            // goes. With a case type of 0 no item would be left.
            if ((flag & m_caseType) == 0)
                icContactType->removeItem(i);
        }
    }
    xml.clear();
    if (m_lookup->GetLookupDataXml(QStringLiteral("s_s_case_contact_side"), xml) && m_binder->LoadXml(xml))
        m_binder->ImageCombo_LoadData(icContactSide, QStringLiteral("_type_"), QStringLiteral("_name_"), {}, {});
    xml.clear();
    // The item's key is the employee's "emp_guid" and its tag the "_guid_"; CollectInput reads the
    // first as employee and the second as contact.
    if (m_lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), xml) && m_binder->LoadXml(xml))
        m_binder->ImageCombo_LoadData(icEmployee, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                      QStringLiteral("emp_name"), QStringLiteral("_guid_"));
    // Nothing is preselected, so a side comes from the type or the user, and an employee from the
    // user.
    icContactSide->setCurrentIndex(-1);
    icEmployee->setCurrentIndex(-1);
}

// The lists are filled first, since the type selected at the end decides how the side and the
// pickers are set up.
void frmCaseExtraContactItem::Load()
{
    LoadLookupLists();
    pcsContact->SetContactListHeight(kContactListHeight);
    pcsContact->SetContactListStyle(PCLS_BOTH);
    pcsContact->SetHostObject(m_host);
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    // Clears the answer of an earlier run, so InputOK is true just for a confirmation made after
    // this call.
    m_inputOK = false;
    icContactType->setCurrentIndex(icContactType->count() > 0 ? 0 : -1);
    icContactType->update();
    icContactType_Click();
}

// Gives an empty string when nothing is selected, which is what CheckInput takes as a missing
// choice.
QString frmCaseExtraContactItem::SelectedKey(QComboBox *combo) const
{
    QString id;
    if (combo->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemIDString(combo, id);
    return id;
}

QString frmCaseExtraContactItem::SelectedTag(QComboBox *combo) const
{
    QString tag;
    if (combo->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemTag(combo, tag);
    return tag;
}

// Applies the lookup row of the selected type to the other controls. With no type, no lookup
// manager or no row, they stay as they are.
void frmCaseExtraContactItem::icContactType_Click()
{
    const QString type = SelectedKey(icContactType);
    if (type.isEmpty() || !m_lookup)
        return;
    const PcuGeneralItemsPtr row = m_lookup->QueryLookupDataRowData(kTypeList, QStringLiteral("_type_"), type);
    if (!row)
        return;
    // A default side of 2, for example, selects the item with key 2 and locks the box. For -1 the
    // box is enabled, and it is emptied if the list has no such item, so the user has to choose.
    const qint32 side = ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("default_side")), 0);
    if (!m_binder->ImageCombo_SelectItemByIDString(icContactSide, pelk::conv::numberText(qint64(side))))
        icContactSide->setCurrentIndex(-1);
    // A type with a side of its own fixes it; -1 leaves it to the user.
    icContactSide->setEnabled(side == -1);
    const bool employee = flagSet(*row, "emp_flag");
    icEmployee->setVisible(employee);
    pcsContact->setVisible(!employee);
    // The selector is hidden for an employee type, so its filters need no update; the next contact
    // type sets them anew.
    if (employee)
        return;
    const bool company = flagSet(*row, "company_flag");
    const bool person = flagSet(*row, "person_flag");
    pcsContact->SetIncludeCompany(company);
    pcsContact->SetIncludePerson(person);
    pcsContact->SetContactType(ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("contact_type_flag")), 0));
    pcsContact->SetCustomerType(ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("customer_type_flag")), 0));
    // Both flags show both lists and the company flag alone shows companies; each other case shows
    // persons.
    pcsContact->SetContactListStyle(company && person ? PCLS_BOTH : company ? PCLS_COMPANY_ONLY : PCLS_PERSON_ONLY);
}

// Reports the first missing choice in the order of the form: type, side, then whichever picker the
// type shows. The hidden picker is not asked, so a leftover in it neither helps nor blocks.
bool frmCaseExtraContactItem::CheckInput()
{
    QString message;
    QWidget *control = nullptr;
    QString contact;
    if (SelectedKey(icContactType).isEmpty()) {
        message = QStringLiteral("请选择卷宗联系人的类型。");
        control = icContactType;
    } else if (SelectedKey(icContactSide).isEmpty()) {
        message = QStringLiteral("请选择联系人的立场。");
        control = icContactSide;
    } else if (!icEmployee->isHidden() && SelectedKey(icEmployee).isEmpty()) {
        message = QStringLiteral("请从员工列表中选择要添加的联系人。");
        control = icEmployee;
    } else if (!pcsContact->isHidden() && !pcsContact->GetContactData(contact)) {
        message = QStringLiteral("您还没有选择要添加的联系人。");
        control = pcsContact;
    }
    if (message.isEmpty())
        return true;
    ThisUtils::ShowErrorMsg(message);
    // A side box locked by the type cannot take the focus; the user then sees the message alone.
    if (control->isEnabled()) {
        control->setFocus();
        // For the contact selector this reaches the text field behind its focus proxy, so typing
        // replaces the old text. For a control with no line edit the cast gives null and nothing
        // is marked.
        if (auto *edit = qobject_cast<QLineEdit *>(control->focusProxy() ? control->focusProxy() : control))
            edit->selectAll();
    }
    return false;
}

// Expects CheckInput to have passed. The values go into members so that GetData can still deliver
// them after the dialog has closed.
void frmCaseExtraContactItem::CollectInput()
{
    m_contactType = ThisUtils::StrToLong(SelectedKey(icContactType), 0);
    m_side = ThisUtils::StrToLong(SelectedKey(icContactSide), 0);
    // isHidden asks whether the widget itself was hidden; isVisible would also be false whenever
    // the dialog is not on screen.
    if (!icEmployee->isHidden()) {
        m_empGuid = SelectedKey(icEmployee);
        m_contactGuid = SelectedTag(icEmployee);
    } else {
        // OK may be pressed again after a refused contact, with another type chosen in between, so
        // an employee collected the first time must not remain.
        m_empGuid.clear();
        m_contactGuid.clear();
        pcsContact->GetContactData(m_contactGuid);
    }
}

void frmCaseExtraContactItem::cmdOK_Click()
{
    if (!CheckInput())
        return;
    CollectInput();
    // Starts as true because the check writes to it just to refuse. Without a check set, the
    // contact is accepted.
    bool valid = true;
    QString error;
    if (m_check)
        m_check(m_contactGuid, valid, error);
    if (!valid) {
        ThisUtils::ShowErrorMsg(error);
        // The dialog stays open with its input, and m_inputOK is still false, so the user can pick
        // another contact or cancel.
        return;
    }
    m_inputOK = true;
    hide();
    QDialog::done(QDialog::Accepted);
}

void frmCaseExtraContactItem::cmdCancel_Click()
{
    m_inputOK = false;
    hide();
    QDialog::done(QDialog::Rejected);
}

void frmCaseExtraContactItem::closeEvent(QCloseEvent *event)
{
    m_inputOK = false;
    QDialog::closeEvent(event);
}

// Delivers the collected values, not the present state of the controls. Without a contact it
// returns true with an empty text, which cmdAdd_Click takes as nothing to add; false is kept for a
// failed save, whose message has been shown by then.
bool frmCaseExtraContactItem::GetData(QString &sDataXml)
{
    sDataXml.clear();
    if (m_contactGuid.isEmpty())
        return true;
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), m_contactGuid);
    row.Add(QStringLiteral("emp_guid"), m_empGuid);
    row.Add(QStringLiteral("case_contact_type"), pelk::conv::numberText(qint64(m_contactType)));
    row.Add(QStringLiteral("case_contact_side"), pelk::conv::numberText(qint64(m_side)));
    QString error;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &error)) {
        sDataXml.clear();
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    return true;
}

// A null skin leaves the selector and the buttons as they are.
void frmCaseExtraContactItem::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pcsContact->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"}});
}
