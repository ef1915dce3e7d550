// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmContactLogItem.h"

#include "ContactThisUtils.h"
#include "SkinClientUtils.h"
#include "IContactLogItemEvents.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"

#include "PdsLookupDataMgr.h"

#include "PucContactSelector.h"

#include "PelkDateTyping.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace EngineUtils = pce::ThisUtils;

namespace {

// 120 pixels of drop-down list, in twips.
constexpr qint32 kContactListHeight = 120 * 15;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    // Captions may carry names the firm keyed in: text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QLatin1String(name));
    return label;
}

template <class Widget>
Widget *makeControl(QWidget *parent, const char *name)
{
    auto *control = new Widget(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Enter moves on in every box: no button answers it.
    button->setAutoDefault(false);
    return button;
}

void setSkinIcon(IPelkSkin *cSkin, QPushButton *button, const char *id)
{
    const QIcon icon = cSkin->GetSmallIcon(QLatin1String(id), QStringLiteral("@pic"));
    if (!icon.isNull())
        button->setIcon(icon);
}

} // namespace

frmContactLogItem::frmContactLogItem(QWidget *parent)
    : QDialog(parent), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmContactLogItem"));
    setWindowTitle(QStringLiteral("客户联络记录"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    pcsCustomer = makeControl<PucContactSelector>(this, "pcsCustomer");
    icEmp = makeControl<QComboBox>(this, "icEmp");
    dtpContactDate = makeControl<QDateEdit>(this, "dtpContactDate");
    dtpContactDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpContactDate->setCalendarPopup(true);
    chkContactTime = makeControl<QCheckBox>(this, "chkContactTime");
    dtpContactTime = makeControl<QTimeEdit>(this, "dtpContactTime");
    dtpContactTime->setDisplayFormat(QStringLiteral("HH:mm"));
    // A date or time typed over the selected one replaces it, as in every date and time box.
    pelk::DateTyping::installOn(dtpContactDate);
    pelk::DateTyping::installOn(dtpContactTime);
    txtSubject = makeControl<QLineEdit>(this, "txtSubject");
    txtDesc = makeControl<QPlainTextEdit>(this, "txtDesc");
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDesc->setTabChangesFocus(true);
    txtRemark = makeControl<QLineEdit>(this, "txtRemark");
    icContactMethod = makeControl<QComboBox>(this, "icContactMethod");
    cmdAddNew = makeButton(this, "cmdAddNew", QStringLiteral("继续添加"));
    cmdOK = makeButton(this, "cmdOK", QStringLiteral("确定"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("取消"));

    auto *grid = new QGridLayout;
    grid->addWidget(makeLabel(this, "Label1", QStringLiteral("客\u3000\u3000户：")), 0, 0);
    grid->addWidget(pcsCustomer, 0, 1, 1, 4);
    grid->addWidget(makeLabel(this, "Label8", QStringLiteral("律\u3000\u3000师：")), 1, 0);
    grid->addWidget(icEmp, 1, 1, 1, 4);
    grid->addWidget(makeLabel(this, "Label2", QStringLiteral("联络日期：")), 2, 0);
    grid->addWidget(dtpContactDate, 2, 1);
    grid->addWidget(makeLabel(this, "lblTime", QStringLiteral("时\u3000间：")), 2, 2, Qt::AlignRight);
    grid->addWidget(chkContactTime, 2, 3);
    grid->addWidget(dtpContactTime, 2, 4);
    grid->addWidget(makeLabel(this, "Label4", QStringLiteral("联络主题：")), 3, 0);
    grid->addWidget(txtSubject, 3, 1, 1, 4);
    grid->addWidget(makeLabel(this, "Label5", QStringLiteral("详细描述：")), 4, 0, Qt::AlignTop);
    grid->addWidget(txtDesc, 4, 1, 1, 4);
    grid->addWidget(makeLabel(this, "Label6", QStringLiteral("备\u3000\u3000注：")), 5, 0);
    grid->addWidget(txtRemark, 5, 1, 1, 4);
    grid->addWidget(makeLabel(this, "Label7", QStringLiteral("联络方式：")), 6, 0);
    grid->addWidget(icContactMethod, 6, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAddNew);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 7, 0, 1, 5);
    grid->setColumnMinimumWidth(1, 120);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(4, 80);
    txtDesc->setMinimumHeight(81);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);
    setMinimumWidth(392);

    QWidget *order[] = {pcsCustomer, icEmp,     dtpContactDate,  chkContactTime, dtpContactTime, txtSubject,
                        txtDesc,     txtRemark, icContactMethod, cmdAddNew,      cmdOK,          cmdCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(chkContactTime, &QCheckBox::toggled, this,
            [this](bool bTicked) { dtpContactTime->setEnabled(bTicked && chkContactTime->isEnabled()); });
    for (QObject *control : std::initializer_list<QObject *>{icEmp, dtpContactDate, chkContactTime, dtpContactTime,
                                                             txtSubject, txtDesc, txtRemark, icContactMethod})
        control->installEventFilter(this);
    ContactLogRules::Clear(m_rec);
}

frmContactLogItem::~frmContactLogItem()
{
    Unload();
}

void frmContactLogItem::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!m_host)
        return;
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
    object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    m_rec.empGuid = m_host->GetCurrentEmpGUID();
}

void frmContactLogItem::Load()
{
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    if (m_lookup) {
        // A list that cannot be had leaves its combo empty; the checks of OK then name the choice.
        QString dataXml;
        if (m_lookup->GetLookupDataXml(QStringLiteral("nl.emplist"), dataXml) && m_binder->LoadXml(dataXml))
            m_binder->ImageCombo_LoadData(icEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                          QStringLiteral("emp_name"), QStringLiteral("_guid_"));
        if (m_lookup->GetLookupDataXml(QStringLiteral("s_l_contact_method"), dataXml) && m_binder->LoadXml(dataXml))
            m_binder->ImageCombo_LoadData(icContactMethod, QStringLiteral("_type_"), QStringLiteral("_desc_"), {}, {});
    }
    pcsCustomer->SetContactListStyle(PCLS_BOTH);
    pcsCustomer->SetContactListHeight(kContactListHeight);
    pcsCustomer->SetHostObject(m_host);
    m_inputOK = false;
    prvApplyMode();
    prvDataToControls();
}

void frmContactLogItem::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

void frmContactLogItem::SetMode(qint32 eMode)
{
    m_mode = (eMode == PCU_DIOPMODE_NEW || eMode == PCU_DIOPMODE_EDIT) ? eMode : PCU_DIOPMODE_VIEW;
    prvApplyMode();
}

void frmContactLogItem::prvApplyMode()
{
    const bool isNew = m_mode == PCU_DIOPMODE_NEW;
    const bool writable = m_mode != PCU_DIOPMODE_VIEW;
    pcsCustomer->SetEnabled(isNew && m_customerEnabled);
    // A choice from the list only, in every mode.
    icEmp->setEditable(false);
    icEmp->setEnabled(isNew && m_employeeEnabled);
    cmdAddNew->setVisible(isNew);
    dtpContactDate->setEnabled(writable);
    chkContactTime->setEnabled(writable);
    dtpContactTime->setEnabled(writable && chkContactTime->isChecked());
    txtSubject->setReadOnly(!writable);
    txtDesc->setReadOnly(!writable);
    txtRemark->setReadOnly(!writable);
    icContactMethod->setEnabled(writable);
    cmdOK->setEnabled(writable);
}

void frmContactLogItem::prvDataToControls()
{
    pcsCustomer->SetContactData(m_rec.contactGuid);
    prvSelect(icEmp, m_rec.empGuid);
    if (m_rec.contactDate.isValid()) {
        dtpContactDate->setDate(m_rec.contactDate.date());
        dtpContactTime->setTime(m_rec.contactDate.time());
        chkContactTime->setChecked(ContactLogRules::HasTimeOfDay(m_rec.contactDate));
    } else {
        const QDateTime now = QDateTime::currentDateTime();
        dtpContactDate->setDate(now.date());
        dtpContactTime->setTime(now.time());
        chkContactTime->setChecked(false);
    }
    dtpContactTime->setEnabled(chkContactTime->isEnabled() && chkContactTime->isChecked());
    txtSubject->setText(m_rec.subject);
    txtDesc->setPlainText(m_rec.desc);
    prvSelect(icContactMethod, m_rec.method);
    txtRemark->setText(m_rec.remark);
    txtSubject->setFocus();
}

void frmContactLogItem::prvControlsToData()
{
    QString customer;
    pcsCustomer->GetContactData(customer);
    m_rec.contactGuid = customer;
    m_rec.empGuid = prvSelectedKey(icEmp);
    m_rec.contactDate =
        ContactLogRules::Combine(dtpContactDate->date(), dtpContactTime->time(), chkContactTime->isChecked());
    m_rec.subject = txtSubject->text().trimmed();
    m_rec.desc = txtDesc->toPlainText().trimmed();
    m_rec.remark = txtRemark->text().trimmed();
    m_rec.method = prvSelectedKey(icContactMethod);
    // Kept until the fields are cleared: storing again after a refusal uses the same GUID.
    if (m_mode == PCU_DIOPMODE_NEW && m_rec.guid.isEmpty())
        m_rec.guid = EngineUtils::GenerateGUID();
}

bool frmContactLogItem::prvValidateInput()
{
    ContactLogRules::Input input;
    QString customer;
    pcsCustomer->GetContactData(customer);
    input.customerChosen = !customer.isEmpty();
    input.empSelected = !prvSelectedKey(icEmp).isEmpty();
    input.day = dtpContactDate->date();
    input.today = QDate::currentDate();
    input.subject = txtSubject->text();
    input.methodSelected = !prvSelectedKey(icContactMethod).isEmpty();
    const ContactLogRules::Check check = ContactLogRules::Validate(input);
    if (!check.failed())
        return true;
    EngineUtils::ShowErrorMsg(check.message);
    // A disabled control takes no focus: the message alone tells.
    auto *control = findChild<QWidget *>(check.control);
    const bool enabled = control == pcsCustomer ? pcsCustomer->Enabled() : (control && control->isEnabled());
    if (control && enabled) {
        control->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->selectAll();
    }
    return false;
}

bool frmContactLogItem::prvStore()
{
    if (!prvValidateInput())
        return false;
    prvControlsToData();
    QString rowXml;
    if (!GetData(rowXml))
        return false;
    QString error;
    if (!m_events)
        error = EngineUtils::NoOwnerText();
    else if (m_mode == PCU_DIOPMODE_NEW)
        m_events->DataToAddAction(m_rec.guid, rowXml, error);
    else
        m_events->DataToUpdateAction(m_rec.guid, rowXml, error);
    if (!error.isEmpty()) {
        EngineUtils::ShowErrorMsg(error);
        return false;
    }
    return true;
}

void frmContactLogItem::cmdOK_Click()
{
    if (m_mode == PCU_DIOPMODE_VIEW || !prvStore())
        return;
    m_inputOK = true;
    accept();
}

void frmContactLogItem::cmdAddNew_Click()
{
    if (m_mode != PCU_DIOPMODE_NEW || !prvStore())
        return;
    ContactLogRules::Clear(m_rec);
    prvDataToControls();
}

void frmContactLogItem::cmdCancel_Click()
{
    m_inputOK = false;
    reject();
}

void frmContactLogItem::closeEvent(QCloseEvent *event)
{
    m_inputOK = false;
    QDialog::closeEvent(event);
}

bool frmContactLogItem::SetData(const QString &sDataXml)
{
    ContactLogRules::Record read = m_rec;
    QString error;
    if (!ContactLogRules::ParseRow(sDataXml, read, error)) {
        EngineUtils::ShowErrorMsg(error);
        prvDataToControls();
        return false;
    }
    m_rec = read;
    prvDataToControls();
    return true;
}

bool frmContactLogItem::GetData(QString &sDataXml)
{
    QString error;
    if (!ContactLogRules::BuildRow(m_rec, sDataXml, error)) {
        EngineUtils::ShowErrorMsg(error);
        return false;
    }
    return true;
}

void frmContactLogItem::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pcsCustomer->ApplySkin(cINewSkin);
    setSkinIcon(cINewSkin, cmdCancel, "btn.cancel.gif");
    setSkinIcon(cINewSkin, cmdOK, "btn.ok.gif");
    setSkinIcon(cINewSkin, cmdAddNew, "btn.addnew.gif");
}

QString frmContactLogItem::prvSelectedKey(QComboBox *combo) const
{
    QString id;
    if (combo->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemIDString(combo, id);
    return id;
}

void frmContactLogItem::prvSelect(QComboBox *combo, const QString &sKey)
{
    // An empty key or one the list does not hold leaves nothing selected.
    if (sKey.isEmpty() || !m_binder->ImageCombo_SelectItemByIDString(combo, sKey))
        combo->setCurrentIndex(-1);
}

bool frmContactLogItem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            edit->selectAll();
        else if (watched == txtDesc)
            txtDesc->selectAll();
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter moves on as Tab does, in the multi-line description too.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
