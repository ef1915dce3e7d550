// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDbLogon.h"

#include "TextBoxMaxLength.h"

#include "PelkMessage.h"

#include <QtGui/QFont>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

constexpr qsizetype kServerMaxLength = 128;
constexpr qsizetype kDatabaseMaxLength = 256;
constexpr qsizetype kLoginMaxLength = 64;

const QString kCrLf = QStringLiteral("\r\n");

QPushButton *newButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // No button is the default: Enter in a box must not save or test.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel *newLabel(const char *name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLineEdit *newBox(const char *name, qsizetype maxLength, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    new TextBoxMaxLength(box, maxLength);
    return box;
}

QFrame *newLine(const char *name, const char *color, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: %1;").arg(QString::fromLatin1(color)));
    return line;
}

pelk::MessageAnswer ask(pelk::MessageIcon icon, const QString &text, const QString &title = {},
                        pelk::MessageButtons buttons = pelk::MessageButtons::Ok, int defaultButton = 1)
{
    return pelk::showMessage({icon, text, title.isEmpty() ? vantprep::mduVantprep::AppTitle() : title, buttons,
                              defaultButton});
}

} // namespace

frmDbLogon::frmDbLogon(OpenAction eAction, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDbLogon"));
    setWindowTitle(QStringLiteral("数据库连接设置"));
    // A window of its own with a task-bar entry, a close box and neither minimise nor maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    cmdTest = newButton("cmdTest", QStringLiteral("连接测试"), this);
    cmdSaveSet = newButton("cmdSaveSet", QStringLiteral("保存设置"), this);
    cmdCancel = newButton("cmdCancel", QStringLiteral("取　消"), this);
    cmdAttach = newButton("cmdAttach",
                          eAction == OpenAction::Detach ? QStringLiteral("备份数据库(&B)") : QStringLiteral("附加数据库(&A)"),
                          this);

    Frame2 = new QGroupBox(QStringLiteral("PostgreSQL 服务器"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Only the weight is set, so that both follow the dialog's face and size; only the frame's title
    // is bold.
    QFont bold;
    bold.setBold(true);
    Frame2->setFont(bold);
    Picture1 = new QWidget(Frame2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    QFont normal;
    normal.setBold(false);
    Picture1->setFont(normal);

    lblServer = newLabel("lblServer", QStringLiteral("服务器(&S)："), Picture1);
    txtServer = newBox("txtServer", kServerMaxLength, Picture1);
    lblDatabase = newLabel("lblDatabase", QStringLiteral("数据库名称(&D)："), Picture1);
    txtDatabase = newBox("txtDatabase", kDatabaseMaxLength, Picture1);
    Line1 = newLine("Line1", "#808080", Picture1);
    Line2 = newLine("Line2", "#ffffff", Picture1);
    optWindowsAuth = new QRadioButton(QStringLiteral("使用桌面用户的身份登录，无需用户名和密码(&W)"), Picture1);
    optWindowsAuth->setObjectName(QStringLiteral("optWindowsAuth"));
    optSQLServerAuth = new QRadioButton(QStringLiteral("使用 PostgreSQL 用户名和密码登录(&Q)"), Picture1);
    optSQLServerAuth->setObjectName(QStringLiteral("optSQLServerAuth"));
    lblUID = newLabel("lblUID", QStringLiteral("用户名(&U)："), Picture1);
    txtUID = newBox("txtUID", kLoginMaxLength, Picture1);
    lblPWD = newLabel("lblPWD", QStringLiteral("密　码(&P)："), Picture1);
    txtPWD = newBox("txtPWD", kLoginMaxLength, Picture1);
    txtPWD->setEchoMode(QLineEdit::Password);
    // The style's own mark would be a dot; the box shows "*".
    txtPWD->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    txtPWD->setAttribute(Qt::WA_InputMethodEnabled, false);
    lblServer->setBuddy(txtServer);
    lblDatabase->setBuddy(txtDatabase);
    lblUID->setBuddy(txtUID);
    lblPWD->setBuddy(txtPWD);

    // Twips / 15: the boxes' given widths.
    txtServer->setMinimumWidth(213);
    txtDatabase->setMinimumWidth(213);
    txtUID->setMinimumWidth(116);
    txtPWD->setMinimumWidth(116);

    auto *rows = new QGridLayout(Picture1);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(lblServer, 0, 0);
    rows->addWidget(txtServer, 0, 1, 1, 2);
    rows->addWidget(lblDatabase, 1, 0);
    rows->addWidget(txtDatabase, 1, 1, 1, 2);
    auto *separator = new QVBoxLayout;
    separator->setSpacing(0);
    separator->addWidget(Line1);
    separator->addWidget(Line2);
    rows->addLayout(separator, 2, 0, 1, 3);
    rows->addWidget(optWindowsAuth, 3, 0, 1, 3);
    rows->addWidget(optSQLServerAuth, 4, 0, 1, 3);
    auto *uidRow = new QHBoxLayout;
    uidRow->setContentsMargins(20, 0, 0, 0);
    uidRow->addWidget(lblUID);
    uidRow->addWidget(txtUID, 1);
    rows->addLayout(uidRow, 5, 0, 1, 2);
    auto *pwdRow = new QHBoxLayout;
    pwdRow->setContentsMargins(20, 0, 0, 0);
    pwdRow->addWidget(lblPWD);
    pwdRow->addWidget(txtPWD, 1);
    rows->addLayout(pwdRow, 6, 0, 1, 2);
    rows->setColumnStretch(2, 1);

    auto *frameLayout = new QVBoxLayout(Frame2);
    frameLayout->addWidget(Picture1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAttach);
    buttons->addStretch(1);
    buttons->addWidget(cmdTest);
    buttons->addWidget(cmdSaveSet);
    buttons->addWidget(cmdCancel);

    auto *main = new QVBoxLayout(this);
    main->addWidget(Frame2);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(cmdTest, cmdSaveSet);
    setTabOrder(cmdSaveSet, cmdCancel);
    setTabOrder(cmdCancel, cmdAttach);
    setTabOrder(cmdAttach, txtServer);
    setTabOrder(txtServer, txtDatabase);
    setTabOrder(txtDatabase, optWindowsAuth);
    setTabOrder(optWindowsAuth, optSQLServerAuth);
    setTabOrder(optSQLServerAuth, txtUID);
    setTabOrder(txtUID, txtPWD);

    connect(cmdTest, &QPushButton::clicked, this, &frmDbLogon::cmdTest_Click);
    connect(cmdSaveSet, &QPushButton::clicked, this, &frmDbLogon::cmdSaveSet_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDbLogon::cmdCancel_Click);
    connect(cmdAttach, &QPushButton::clicked, this, &frmDbLogon::cmdAttach_Click);
    connect(optWindowsAuth, &QRadioButton::toggled, this, &frmDbLogon::RefreshLoginInputs);
    connect(optSQLServerAuth, &QRadioButton::toggled, this, &frmDbLogon::RefreshLoginInputs);

    Form_Load();
}

frmDbLogon::~frmDbLogon() = default;

void frmDbLogon::Form_Load()
{
    m_settings.SetInputOK(false);
    m_settings.SetSaveSet(false);
    optWindowsAuth->setChecked(true);
    RefreshLoginInputs();
    cmdTest->setFocus();
}

QString frmDbLogon::GetConnectionString() const
{
    return m_settings.GetConnectionString();
}

QString frmDbLogon::GetConnectionStringToMaster() const
{
    return m_settings.GetConnectionStringToMaster();
}

bool frmDbLogon::InputOK() const
{
    return m_settings.InputOK();
}

bool frmDbLogon::SaveSet() const
{
    return m_settings.SaveSet();
}

void frmDbLogon::SetData(const vantprep::DbSettings &cSettings)
{
    m_settings.SetData(cSettings);
    ShowData();
}

vantprep::DbSettings frmDbLogon::GetData() const
{
    return m_settings.GetData();
}

void frmDbLogon::EnableDatabaseInput(bool bEnabled)
{
    lblDatabase->setEnabled(bEnabled);
    txtDatabase->setEnabled(bEnabled);
}

void frmDbLogon::EnableServerInput(bool bEnabled)
{
    m_serverInput = bEnabled;
    // The embedded file has no server and no login.
    const bool server = bEnabled && !m_settings.IsEmbedded();
    lblServer->setEnabled(server);
    txtServer->setEnabled(server);
    RefreshLoginInputs();
}

void frmDbLogon::ShowData()
{
    const vantprep::DbSettings data = m_settings.GetData();
    txtServer->setText(data.svr);
    txtDatabase->setText(data.dbn);
    txtUID->setText(data.uid);
    // The stored password is never shown: an empty box keeps it.
    txtPWD->clear();
    (data.windowsAuth ? optWindowsAuth : optSQLServerAuth)->setChecked(true);
    EnableServerInput(m_serverInput);
}

void frmDbLogon::RefreshLoginInputs()
{
    const bool server = !m_settings.IsEmbedded() && m_serverInput;
    optWindowsAuth->setEnabled(server);
    optSQLServerAuth->setEnabled(server);
    const bool login = server && optSQLServerAuth->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(lblUID), static_cast<QWidget *>(txtUID), static_cast<QWidget *>(lblPWD),
                       static_cast<QWidget *>(txtPWD)})
        w->setEnabled(login);
}

bool frmDbLogon::ReadInput(bool bShowMsg)
{
    DbLogonSettings::Entries entries;
    entries.sServer = txtServer->text();
    entries.sDatabase = txtDatabase->text();
    entries.sUID = txtUID->text();
    entries.sPWD = txtPWD->text();
    entries.bWindowsAuth = optWindowsAuth->isChecked();
    const QString message = m_settings.ReadInput(entries);
    if (message.isEmpty())
        return true;
    if (bShowMsg)
        ask(pelk::MessageIcon::Error, message);
    // The box to correct takes the focus.
    (m_settings.GetData().dbn.isEmpty() ? txtDatabase : txtUID)->setFocus();
    return false;
}

void frmDbLogon::cmdTest_Click()
{
    if (!ReadInput(true))
        return;
    QString why;
    if (m_settings.TestConnection(&why))
        ask(pelk::MessageIcon::Information, QStringLiteral("测试连接成功！　"));
    else
        ask(pelk::MessageIcon::Error, QStringLiteral("连接测试发生错误：") + kCrLf + kCrLf + why);
}

void frmDbLogon::cmdSaveSet_Click()
{
    m_settings.SetSaveSet(false);
    if (!ReadInput(true))
        return;
    QString why;
    if (!m_settings.TestConnection(&why)) {
        const auto answer = ask(pelk::MessageIcon::Warning,
                                QStringLiteral("测试连接发生错误： ") + kCrLf + kCrLf + why + kCrLf + kCrLf
                                    + QStringLiteral("是否继续保存设置？"),
                                QStringLiteral("提示"), pelk::MessageButtons::YesNo, 1);
        if (answer != pelk::MessageAnswer::Yes)
            return;
    }
    m_settings.SetSaveSet(true);
    hide();
    done(QDialog::Accepted);
}

void frmDbLogon::cmdCancel_Click()
{
    reject();
}

void frmDbLogon::cmdAttach_Click()
{
    // The input as a save reads it; what is done with it is the start-up's.
    m_settings.SetSaveSet(false);
    if (!ReadInput(true))
        return;
    m_settings.SetInputOK(true);
    done(QDialog::Accepted);
}

void frmDbLogon::reject()
{
    // Esc, cmdCancel and the close box: nothing is saved.
    m_settings.SetSaveSet(false);
    m_settings.SetInputOK(false);
    QDialog::reject();
}
