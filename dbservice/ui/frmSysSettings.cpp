// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSysSettings.h"

#include "PdsThisUtilsUi.h"
#include "PdsUiHelpers.h"
#include "PdsUpDown.h"

#include "PelkConvert.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

namespace {

constexpr qint32 ServerMaxLength = 128;
constexpr qint32 DatabaseMaxLength = 256;
constexpr qint32 LoginMaxLength = 64;
constexpr qint32 SysPathMaxLength = 256;
constexpr qint32 StationIDMaxLength = 3;

QLineEdit *newBox(const char *name, qint32 maxLength, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

frmSysSettings::frmSysSettings(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSysSettings"));
    setWindowTitle(QStringLiteral("系统设定"));
    pds::ui::ApplySongFace(this);
    setModal(true);
    buildControls();
    // Loading: SQL Server authentication, nothing confirmed yet.
    m_inputOK = false;
    optSQLAuth->setChecked(true);
    optSQLAuth_Click();
    ShowSettings();
}

frmSysSettings::~frmSysSettings() = default;

void frmSysSettings::buildControls()
{
    tabOption = new QTabWidget(this);
    tabOption->setObjectName(QStringLiteral("tabOption"));
    auto *general = new QWidget;
    tabOption->addTab(general, QStringLiteral("一般信息"));

    Frame2 = new QGroupBox(QStringLiteral("数据库连接"), general);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    QFont bold = Frame2->font();
    bold.setBold(true);
    Frame2->setFont(bold);
    // The caption alone is bold; the controls inside keep the window's face.
    QFont plain = font();

    lblServer = pds::ui::NewLabel("lblServer", QStringLiteral("服务器(&S)："), Frame2);
    txtServer = newBox("txtServer", ServerMaxLength, Frame2);
    lblServer->setBuddy(txtServer);
    lblDatabase = pds::ui::NewLabel("lblDatabase", QStringLiteral("数据库(&D)："), Frame2);
    txtDatabase = newBox("txtDatabase", DatabaseMaxLength, Frame2);
    lblDatabase->setBuddy(txtDatabase);
    Line1 = new QFrame(Frame2);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    optWinAuth = new QRadioButton(QStringLiteral("&Windows Integrated Authentication"), Frame2);
    optWinAuth->setObjectName(QStringLiteral("optWinAuth"));
    optSQLAuth = new QRadioButton(QStringLiteral("S&QL Server Authentication"), Frame2);
    optSQLAuth->setObjectName(QStringLiteral("optSQLAuth"));
    lblUID = pds::ui::NewLabel("lblUID", QStringLiteral("用户名(&U)："), Frame2);
    txtUID = newBox("txtUID", LoginMaxLength, Frame2);
    lblUID->setBuddy(txtUID);
    lblPWD = pds::ui::NewLabel("lblPWD", QStringLiteral("密　码(&P)："), Frame2);
    txtPWD = newBox("txtPWD", LoginMaxLength, Frame2);
    pds::ui::MakePasswordBox(txtPWD);
    lblPWD->setBuddy(txtPWD);
    cmdTest = new QPushButton(QStringLiteral("连接测试(&T)"), Frame2);
    cmdTest->setObjectName(QStringLiteral("cmdTest"));
    cmdTest->setAutoDefault(false);
    for (QWidget *control : Frame2->findChildren<QWidget *>())
        control->setFont(plain);

    auto *frameRows = new QGridLayout(Frame2);
    frameRows->setContentsMargins(12, 12, 12, 12);
    frameRows->setHorizontalSpacing(6);
    frameRows->setVerticalSpacing(8);
    frameRows->addWidget(lblServer, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    frameRows->addWidget(txtServer, 0, 1, 1, 2);
    frameRows->addWidget(lblDatabase, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    frameRows->addWidget(txtDatabase, 1, 1, 1, 2);
    frameRows->addWidget(Line1, 2, 0, 1, 3);
    frameRows->addWidget(optWinAuth, 3, 0, 1, 3);
    frameRows->addWidget(optSQLAuth, 4, 0, 1, 3);
    frameRows->addWidget(lblUID, 5, 0, Qt::AlignRight | Qt::AlignVCenter);
    frameRows->addWidget(txtUID, 5, 1);
    frameRows->addWidget(lblPWD, 6, 0, Qt::AlignRight | Qt::AlignVCenter);
    frameRows->addWidget(txtPWD, 6, 1);
    frameRows->addWidget(cmdTest, 6, 2);
    frameRows->setColumnMinimumWidth(1, 200);

    Label2 = pds::ui::NewLabel("Label2", QStringLiteral("&System Path:"), general);
    txtSysPath = newBox("txtSysPath", SysPathMaxLength, general);
    Label2->setBuddy(txtSysPath);
    Label1 = pds::ui::NewLabel("Label1", QStringLiteral("&Workstation ID:"), general);
    txtStationID = newBox("txtStationID", StationIDMaxLength, general);
    txtStationID->setProperty("Tag", QStringLiteral("###"));
    txtStationID->setFixedWidth(60);
    // Every character must pass the key filter; an input method would commit text around it.
    txtStationID->setAttribute(Qt::WA_InputMethodEnabled, false);
    Label1->setBuddy(txtStationID);
    udStationID = new PdsUpDown(general);
    udStationID->setObjectName(QStringLiteral("udStationID"));
    udStationID->SetMin(0);
    udStationID->SetMax(255);

    auto *station = new QHBoxLayout;
    station->setSpacing(0);
    station->addWidget(txtStationID);
    station->addWidget(udStationID);
    station->addStretch();
    auto *system = new QGridLayout;
    system->setHorizontalSpacing(6);
    system->setVerticalSpacing(8);
    system->addWidget(Label2, 0, 0);
    system->addWidget(txtSysPath, 0, 1);
    system->addWidget(Label1, 1, 0);
    system->addLayout(station, 1, 1);

    auto *page = new QVBoxLayout(general);
    page->setContentsMargins(10, 10, 10, 10);
    page->setSpacing(10);
    page->addWidget(Frame2);
    page->addLayout(system);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    for (QPushButton *button : {cmdOK, cmdCancel})
        button->setFixedSize(80, 25);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addSpacing(8);
    buttons->addWidget(cmdCancel);

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(10, 10, 10, 10);
    form->setSpacing(10);
    form->addWidget(tabOption);
    form->addLayout(buttons);
    // Fixed dialog border: the window keeps the size its controls need.
    form->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(tabOption, txtServer);
    setTabOrder(txtServer, txtDatabase);
    setTabOrder(txtDatabase, optWinAuth);
    setTabOrder(optWinAuth, optSQLAuth);
    setTabOrder(optSQLAuth, txtUID);
    setTabOrder(txtUID, txtPWD);
    setTabOrder(txtPWD, cmdTest);
    setTabOrder(cmdTest, txtSysPath);
    setTabOrder(txtSysPath, txtStationID);
    setTabOrder(txtStationID, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(optSQLAuth, &QRadioButton::clicked, this, &frmSysSettings::optSQLAuth_Click);
    connect(optWinAuth, &QRadioButton::clicked, this, &frmSysSettings::optWinAuth_Click);
    connect(cmdTest, &QPushButton::clicked, this, &frmSysSettings::cmdTest_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSysSettings::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSysSettings::cmdCancel_Click);
    connect(udStationID, &PdsUpDown::UpClicked, this, &frmSysSettings::udStationID_UpClick);
    connect(udStationID, &PdsUpDown::DownClicked, this, &frmSysSettings::udStationID_DownClick);
    txtStationID->installEventFilter(this);
}

bool frmSysSettings::InputOK() const
{
    return m_inputOK;
}

bool frmSysSettings::SetData(const QString &sDataXml, QString *sErrMsg)
{
    const bool parsed = m_settings.SetData(sDataXml, sErrMsg);
    ShowSettings();
    return parsed;
}

bool frmSysSettings::GetData(QString &sDataXml, QString *sErrMsg) const
{
    return m_settings.GetData(sDataXml, sErrMsg);
}

void frmSysSettings::ShowSettings()
{
    pds::ui::SetLimitedText(txtServer, m_settings.ServerName(), ServerMaxLength);
    pds::ui::SetLimitedText(txtDatabase, m_settings.DatabaseName(), DatabaseMaxLength);
    pds::ui::SetLimitedText(txtUID, m_settings.LoginName(), LoginMaxLength);
    // The held password is never shown back: the box stays empty and an empty box keeps it.
    txtPWD->clear();
    if (m_settings.WindowsAuth())
        optWinAuth->setChecked(true);
    else
        optSQLAuth->setChecked(true);
    optSQLAuth_Click();
    pds::ui::SetLimitedText(txtSysPath, m_settings.SysPath(), SysPathMaxLength);
    pds::ui::SetLimitedText(txtStationID, pelk::conv::numberText(qint64(m_settings.StationID())), StationIDMaxLength);
}

void frmSysSettings::optSQLAuth_Click()
{
    const bool sqlAuth = optSQLAuth->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(lblUID), static_cast<QWidget *>(txtUID),
                             static_cast<QWidget *>(lblPWD), static_cast<QWidget *>(txtPWD)})
        control->setEnabled(sqlAuth);
}

void frmSysSettings::optWinAuth_Click()
{
    optSQLAuth_Click();
}

PdsSysSettings::DbEntries frmSysSettings::DbEntries() const
{
    PdsSysSettings::DbEntries entries;
    entries.sServer = txtServer->text();
    entries.sDatabase = txtDatabase->text();
    entries.sUID = txtUID->text();
    entries.sPWD = txtPWD->text();
    entries.bWindowsAuth = optWinAuth->isChecked();
    return entries;
}

bool frmSysSettings::ReportCheck(const PdsSysSettings::Check &cCheck, bool bShowMsg)
{
    if (cCheck.bPassed)
        return true;
    if (bShowMsg) {
        pds::ThisUtils::ShowErrorMsg(cCheck.sMessage, {});
        QLineEdit *target = nullptr;
        switch (cCheck.eFocus) {
        case PdsSysSettings::FocusDatabase:
            target = txtDatabase;
            break;
        case PdsSysSettings::FocusUID:
            target = txtUID;
            break;
        case PdsSysSettings::FocusSysPath:
            target = txtSysPath;
            break;
        case PdsSysSettings::FocusStationID:
            target = txtStationID;
            break;
        case PdsSysSettings::FocusNone:
            break;
        }
        if (target && target->isEnabled())
            target->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

bool frmSysSettings::ValidateDbSettings(bool bShowMsg)
{
    return ReportCheck(m_settings.ValidateDbSettings(DbEntries()), bShowMsg);
}

bool frmSysSettings::ValidateInput(bool bShowMsg)
{
    return ReportCheck(m_settings.ValidateInput(DbEntries(), txtSysPath->text(), txtStationID->text()), bShowMsg);
}

bool frmSysSettings::TestConnection()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool connected = m_settings.TestConnection();
    QApplication::restoreOverrideCursor();
    return connected;
}

void frmSysSettings::cmdTest_Click()
{
    if (!ValidateDbSettings(true))
        return;
    if (TestConnection())
        pds::ThisUtils::ShowInfoMsg(QStringLiteral("Database connection test successfully."), {});
    else
        pds::ThisUtils::ShowErrorMsg(QStringLiteral("Connect to database test failed. Please check the database settings."), {});
}

void frmSysSettings::cmdOK_Click()
{
    if (!ValidateInput(true))
        return;
    if (!TestConnection()) {
        pds::ThisUtils::ShowErrorMsg(QStringLiteral("Connect to database failed. Please check the database settings."), {});
        return;
    }
    m_inputOK = true;
    done(QDialog::Accepted);
}

void frmSysSettings::cmdCancel_Click()
{
    QDialog::reject();
}

void frmSysSettings::reject()
{
    cmdCancel_Click();
}

void frmSysSettings::txtStationID_KeyPress(qint32 &KeyAscii)
{
    pds::ThisUtils::FilterTextBoxNumberKey(KeyAscii, txtStationID);
}

void frmSysSettings::udStationID_UpClick()
{
    pds::ThisUtils::StepTextBoxNumber(udStationID, txtStationID, true, 1);
}

void frmSysSettings::udStationID_DownClick()
{
    pds::ThisUtils::StepTextBoxNumber(udStationID, txtStationID, false, 1);
}

bool frmSysSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtStationID && event->type() == QEvent::KeyPress) {
        const std::optional<qint32> code = pds::ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        if (!code)
            return false;
        qint32 KeyAscii = *code;
        txtStationID_KeyPress(KeyAscii);
        return KeyAscii == 0;
    }
    return QDialog::eventFilter(watched, event);
}
