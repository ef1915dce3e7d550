// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmAddContact.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PcuGeneralItems.h"
#include "PucContactSelector.h"
#include "ThisUtils.h"
#include "SkinClientUtils.h"

#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace {

// Asks for one e-mail address, picked from contacts or typed, and hands it over as a row of XML.
// OK runs in a fixed order: ValidateInput reads the widgets, CollectInput copies them into the m_s
// fields, BuildDataXml turns those into the row, and DataAdded offers it to a handler that may
// refuse it. Only an unrefused row closes the dialog as accepted. GetData rebuilds the row from
// the same fields, not from the widgets.
constexpr int fieldWidth = 320;
constexpr int fieldHeight = 21;
// The contact selector's drop-down list height: 120 pixels.
constexpr int contactListHeight = 120;

} // namespace

frmAddContact::frmAddContact(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , optContact(new QRadioButton(QStringLiteral("查找联系人："), this))
    , optManual(new QRadioButton(QStringLiteral("直接输入Email地址："), this))
    , pcsContact(new PucContactSelector(this))
    , txtEmail(new QLineEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("确定"), this))
    , cmdCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("frmAddContact"));
    setWindowTitle(QStringLiteral("添加Email地址"));
    optContact->setObjectName(QStringLiteral("optContact"));
    optManual->setObjectName(QStringLiteral("optManual"));
    pcsContact->setObjectName(QStringLiteral("pcsContact"));
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Done before the toggled signal is connected; the call at the end of the constructor brings
    // the fields in line.
    optContact->setChecked(true);
    pcsContact->setFixedSize(fieldWidth, fieldHeight);
    txtEmail->setFixedSize(fieldWidth, fieldHeight);
    // Enter in the address box moves on to OK instead of closing the dialog.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    txtEmail->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 15, 12, 12);
    layout->setSpacing(4);
    auto indented = [layout](QWidget *w) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(17, 0, 0, 0);
        row->addWidget(w);
        row->addStretch();
        layout->addLayout(row);
    };
    layout->addWidget(optContact);
    indented(pcsContact);
    layout->addSpacing(12);
    layout->addWidget(optManual);
    indented(txtEmail);
    layout->addSpacing(20);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addSpacing(12);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // Ties the dialog to the layout's preferred size, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QPushButton *button : {cmdOK, cmdCancel})
        button->setMinimumSize(77, 23);
    // Both choices come before both fields, unlike the order on screen. Enter in the address box
    // relies on OK following txtEmail here.
    setTabOrder(optContact, optManual);
    setTabOrder(optManual, pcsContact);
    setTabOrder(pcsContact, txtEmail);
    setTabOrder(txtEmail, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // The selector takes twips.
    pcsContact->SetContactListHeight(contactListHeight * 1440 / std::max(1, logicalDpiY()));
    pcsContact->SetContactListStyle(PCLS_BOTH);
    // The two radio buttons share a parent and exclude each other, so the signal of one covers a
    // switch in either direction.
    connect(optContact, &QRadioButton::toggled, this, &frmAddContact::prvOptionChanged);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddContact::prvOkClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddContact::prvCancelClicked);
    prvOptionChanged();
}

frmAddContact::~frmAddContact()
{
    // Undoes just a registration that succeeded. The host pointer is used here, so the host must
    // still exist when a registered dialog is destroyed.
    if (m_bRegistered && m_cHost)
        m_cHost->UnRegisterSkinClient(this);
}

void frmAddContact::SetHostObj(IPelkHost *cIHostObj)
{
    // Needed before the first show, because showEvent registers with this host.
    m_cHost = cIHostObj;
    pcsContact->SetHostObject(cIHostObj);
}

bool frmAddContact::InputOK() const
{
    return m_bInputOK;
}

bool frmAddContact::GetData(QString &sDataXml) const
{
    return BuildDataXml(sDataXml);
}

void frmAddContact::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pcsContact->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
}

bool frmAddContact::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtEmail) {
        if (event->type() == QEvent::KeyPress) {
            const int nKey = static_cast<QKeyEvent *>(event)->key();
            if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
                // Moves along the tab order to OK. Returning true keeps the Enter from reaching
                // the dialog.
                focusNextChild();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Selects the whole address so that typing replaces it; the event still goes on to the
            // edit.
            txtEmail->selectAll();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAddContact::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Registers once across repeated shows; if the host declines, the next show tries again.
    if (!m_bRegistered && m_cHost)
        m_bRegistered = m_cHost->RegisterSkinClient(this);
    prvOptionChanged();
}

void frmAddContact::prvOptionChanged()
{
    const bool bContact = optContact->isChecked();
    // Enabling comes before the focus change, since a disabled widget can't take the focus.
    pcsContact->SetEnabled(bContact);
    txtEmail->setEnabled(!bContact);
    if (bContact)
        pcsContact->setFocus();
    else
        txtEmail->setFocus();
}

bool frmAddContact::ValidateInput()
{
    // Stays empty when the input is good, which is the test further down.
    QString sMsg;
    QWidget *cFocus = nullptr;
    if (optContact->isChecked()) {
        QString sGUID;
        PcuGeneralItems cData;
        cFocus = pcsContact;
        if (!pcsContact->GetContactData(sGUID, &cData))
            sMsg = QStringLiteral("请选择一个联系人。");
        else if (cData.GetItemValueByName(QStringLiteral("email")).isEmpty())
            sMsg = QStringLiteral("你选择的联系人没有设置电子邮件地址。");
    } else {
        const QString sEmail = txtEmail->text().trimmed();
        cFocus = txtEmail;
        // Looks for an "@" and nothing more: "a@b" passes, "ab" does not.
        if (sEmail.isEmpty() || !sEmail.contains(u'@'))
            sMsg = QStringLiteral("请输入一个正确的Email地址。");
    }
    if (sMsg.isEmpty())
        return true;
    ThisUtils::ShowErrorMsg(sMsg);
    // The focus goes back to the field at fault, after the message box has been closed.
    if (cFocus->isVisible() && cFocus->isEnabled())
        cFocus->setFocus();
    return false;
}

void frmAddContact::CollectInput()
{
    // Cleared on each OK, so a contact taken in a refused attempt leaves no name or GUID behind
    // when an address is typed next.
    m_sName.clear();
    m_sEmail.clear();
    m_sContactGUID.clear();
    m_sEmpGUID.clear();
    if (optContact->isChecked()) {
        PcuGeneralItems cData;
        pcsContact->GetContactData(m_sContactGUID, &cData);
        m_sName = cData.GetItemValueByName(QStringLiteral("display_name"));
        m_sEmail = cData.GetItemValueByName(QStringLiteral("email"));
        m_sEmpGUID = cData.GetItemValueByName(QStringLiteral("emp_guid"));
    } else {
        // A typed address has no contact, so the row's name and both GUIDs stay empty.
        m_sEmail = txtEmail->text().trimmed();
    }
}

bool frmAddContact::BuildDataXml(QString &sDataXml) const
{
    sDataXml.clear();
    PcuGeneralItems row;
    row.Add(QStringLiteral("name"), m_sName);
    row.Add(QStringLiteral("email"), m_sEmail);
    row.Add(QStringLiteral("contact_guid"), m_sContactGUID);
    row.Add(QStringLiteral("emp_guid"), m_sEmpGUID);
    QString sError;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &sError)) {
        ThisUtils::ShowErrorMsg(sError);
        // Drops whatever a failed save may have written, so the caller gets an empty text along
        // with false.
        sDataXml.clear();
        return false;
    }
    return true;
}

void frmAddContact::prvOkClicked()
{
    if (!ValidateInput())
        return;
    CollectInput();
    QString sRow;
    BuildDataXml(sRow);
    QString sErrMsg;
    // The handler answers through the sErrMsg reference, so it must be connected directly; a
    // queued one would run too late. With no handler the text stays empty and the row counts as
    // taken.
    Q_EMIT DataAdded(sRow, sErrMsg);
    if (!sErrMsg.isEmpty()) {
        ThisUtils::ShowErrorMsg(sErrMsg);
        // The dialog stays open with its input as it was, and a further OK collects and offers the
        // row again.
        return;
    }
    // Set before accept, whose signals may lead a listener to ask InputOK at once.
    m_bInputOK = true;
    accept();
}

void frmAddContact::prvCancelClicked()
{
    m_bInputOK = false;
    reject();
}
