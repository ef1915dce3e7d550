// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPswChange.h"

#include "PdsThisUtilsUi.h"
#include "PdsUiHelpers.h"

#include "PelkMessage.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

constexpr qint32 BoxMaxLength = 16;
constexpr qint32 KeyLineFeed = 10;
constexpr qint32 KeyEnter = 13;

QLineEdit *newBox(const char *name, bool password, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(BoxMaxLength);
    box->setFixedWidth(150);
    if (password)
        pds::ui::MakePasswordBox(box);
    // Every character must pass the key filter; an input method would commit text around it.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    return box;
}

} // namespace

frmPswChange::frmPswChange(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPswChange"));
    setWindowTitle(QStringLiteral("更改密码"));
    pds::ui::ApplySongFace(this);
    setModal(true);
    buildControls();
}

frmPswChange::~frmPswChange() = default;

void frmPswChange::buildControls()
{
    Frame1 = new QGroupBox(QStringLiteral("更改密码"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblUID = pds::ui::NewLabel("lblUID", QStringLiteral("原 密 码："), Frame1);
    txtOldPsw = newBox("txtOldPsw", true, Frame1);
    Label1 = pds::ui::NewLabel("Label1", QStringLiteral("新 密 码："), Frame1);
    txtNewPsw = newBox("txtNewPsw", true, Frame1);
    Label2 = pds::ui::NewLabel("Label2", QStringLiteral("密码确认："), Frame1);
    txtNewPsw2 = newBox("txtNewPsw2", true, Frame1);
    Label3 = pds::ui::NewLabel("Label3", QStringLiteral("登 录 名："), Frame1);
    txtUserID = newBox("txtUserID", false, Frame1);

    auto *rows = new QGridLayout(Frame1);
    rows->setContentsMargins(16, 14, 16, 12);
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(8);
    const std::pair<QLabel *, QLineEdit *> pairs[] = {
        {lblUID, txtOldPsw}, {Label1, txtNewPsw}, {Label2, txtNewPsw2}, {Label3, txtUserID}};
    int row = 0;
    for (const auto &[label, box] : pairs) {
        rows->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        rows->addWidget(box, row, 1);
        ++row;
    }

    cmdOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        button->setFixedSize(80, 25);
        // There is no default button: Enter moves from box to box.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addSpacing(8);
    buttons->addWidget(cmdCancel);

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(12, 10, 12, 10);
    form->setSpacing(10);
    form->addWidget(Frame1);
    form->addLayout(buttons);
    // Fixed dialog border: the window keeps the size its controls need.
    form->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtOldPsw, txtNewPsw);
    setTabOrder(txtNewPsw, txtNewPsw2);
    setTabOrder(txtNewPsw2, txtUserID);
    setTabOrder(txtUserID, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &frmPswChange::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPswChange::cmdCancel_Click);
    for (QLineEdit *box : {txtOldPsw, txtNewPsw, txtNewPsw2, txtUserID})
        box->installEventFilter(this);
    txtOldPsw->setFocus();
}

bool frmPswChange::InputOK() const
{
    return m_rules.InputOK();
}

void frmPswChange::SetUserID(const QString &value)
{
    // A login name longer than the box's limit is kept whole: cutting it would change the login name.
    pds::ui::SetLimitedText(txtUserID, value, BoxMaxLength);
}

void frmPswChange::cmdOK_Click()
{
    const PdsPswChangeRules::Outcome outcome = m_rules.Confirm(
        txtOldPsw->text(), txtNewPsw->text(), txtNewPsw2->text(), txtUserID->text(),
        [this](const QString &sOldPsw, bool &bAccord, const QString &sNewUserid, bool &bUsed) {
            Q_EMIT CheckOldPsw(sOldPsw, bAccord, sNewUserid, bUsed);
        },
        [this](const QString &sNewPsw, const QString &sNewUserid, QString &sErrMsg) {
            Q_EMIT UpdatePsw(sNewPsw, sNewUserid, sErrMsg);
        });
    if (outcome.bStored) {
        pelk::showMessage({pelk::MessageIcon::Information, outcome.sMessage, QStringLiteral("提示"),
                           pelk::MessageButtons::Ok, 1});
        done(QDialog::Accepted);
        return;
    }
    pds::ThisUtils::ShowErrorMsg(outcome.sMessage, {});
    QLineEdit *target = nullptr;
    switch (outcome.eFocus) {
    case PdsPswChangeRules::FocusOldPsw:
        target = txtOldPsw;
        break;
    case PdsPswChangeRules::FocusNewPsw2:
        target = txtNewPsw2;
        break;
    case PdsPswChangeRules::FocusUserID:
        target = txtUserID;
        break;
    case PdsPswChangeRules::FocusNone:
        break;
    }
    if (target && target->isEnabled())
        pds::ThisUtils::SelectTextBoxText(target, true);
}

void frmPswChange::cmdCancel_Click()
{
    QDialog::reject();
}

void frmPswChange::reject()
{
    cmdCancel_Click();
}

void frmPswChange::EnterToTab(qint32 &KeyAscii)
{
    if (KeyAscii == KeyEnter || KeyAscii == KeyLineFeed) {
        KeyAscii = 0;
        focusNextChild();
    }
}

bool frmPswChange::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == txtOldPsw || watched == txtNewPsw || watched == txtNewPsw2 || watched == txtUserID)) {
        const std::optional<qint32> code = pds::ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        if (!code)
            return false;
        qint32 KeyAscii = *code;
        EnterToTab(KeyAscii);
        return KeyAscii == 0;
    }
    return QDialog::eventFilter(watched, event);
}
