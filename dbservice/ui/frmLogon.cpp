// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmLogon.h"

#include "PdsThisUtilsUi.h"
#include "PdsUiHelpers.h"
#include "PelkImage.h"
#include "PelkMessage.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <future>

// Outside any namespace, as the resource initialiser requires; the resources live in a static library.
static void initDbServiceUiResources()
{
    // Naming the resource here makes the linker keep its registration. Running it again does no
    // harm, and both ReadPicturesAhead and the constructor do so.
    Q_INIT_RESOURCE(dbserviceui);
}

namespace {

// Images and not pixmaps, because they may be read on a worker thread and pixmaps belong to the
// thread of the windows.
struct LogonPictures
{
    QImage icon;
    QImage background;
};

LogonPictures readLogonPictures()
{
    // Kept as plain pixels: the window is the first the user waits for, and a compressed picture
    // cost more to decode than all else it does.
    return {pelk::readImage(QStringLiteral(":/dbservice/dbservice.png")),
            pelk::readImage(QStringLiteral(":/dbservice/logon.ppm"))};
}

// Made and taken on the thread of the windows.
std::future<LogonPictures> g_picturesAhead;

// Limits what the user types; a longer preset text raises the limit of its box in FillBoxes.
constexpr qint32 BoxMaxLength = 32;
constexpr qint32 KeyLineFeed = 10;
constexpr qint32 KeyEnter = 13;

// The labels stand on the background picture.
QLabel *newLabel(const char *name, const QString &caption, QWidget *parent)
{
    QLabel *label = pds::ui::NewLabel(name, caption, parent);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QLineEdit *newBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(BoxMaxLength);
    box->setFixedSize(129, 23);
    return box;
}

} // namespace

void frmLogon::ReadPicturesAhead()
{
    initDbServiceUiResources();
    // A reading is already under way or waiting to be taken. The future turns invalid once a
    // window takes it, and a later call then starts a new one.
    if (g_picturesAhead.valid())
        return;
    try {
        // The async policy forces a thread of its own; a deferred run would put the reading back
        // into the constructor's get().
        g_picturesAhead = std::async(std::launch::async, readLogonPictures);
    } catch (...) {
        // The window reads them itself.
    }
}

frmLogon::frmLogon(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    initDbServiceUiResources();
    setObjectName(QStringLiteral("frmLogon"));
    setWindowTitle(QStringLiteral("鹭汀衡卷登录"));
    // get() waits if the worker is still reading, and it empties the future, so the next window
    // reads the pictures itself unless they were read ahead again.
    const LogonPictures pictures = g_picturesAhead.valid() ? g_picturesAhead.get() : readLogonPictures();
    setWindowIcon(QIcon(QPixmap::fromImage(pictures.icon)));
    m_background = QPixmap::fromImage(pictures.background);
    pds::ui::ApplySongFace(this);
    setModal(true);

    // The boxes must exist before FillBoxes writes into them.
    buildControls();
    m_attempts.SetMaxRetryTimes(0);
    FillBoxes();

    // The size is fixed first, since the centring below is worked out from size().
    setFixedSize(636, 333);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
}

frmLogon::~frmLogon() = default;

void frmLogon::buildControls()
{
    Label1 = newLabel("Label1", QStringLiteral("请在下面输入您的用户名和密码，以登录使用本系统。"), this);
    lblUID = newLabel("lblUID", QStringLiteral("用户名(&U)："), this);
    lblUID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtUID = newBox("txtUID", this);
    // The buddy makes the label's mnemonic, Alt+U, put the focus into the box.
    lblUID->setBuddy(txtUID);
    lblPWD = newLabel("lblPWD", QStringLiteral("密　码(&P)："), this);
    lblPWD->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtPWD = newBox("txtPWD", this);
    pds::ui::MakePasswordBox(txtPWD);
    lblPWD->setBuddy(txtPWD);
    lblMsgrStatus = newLabel("lblMsgrStatus", QStringLiteral("在线状态(&S)："), this);
    lblMsgrStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    icMsgrStatus = new QComboBox(this);
    icMsgrStatus->setObjectName(QStringLiteral("icMsgrStatus"));
    icMsgrStatus->setFixedWidth(154);
    lblMsgrStatus->setBuddy(icMsgrStatus);
    // Part of the window, never shown: nothing fills the status list.
    lblMsgrStatus->hide();
    // Hidden widgets take no room in the layout; the stretch after them holds the buttons at the
    // right.
    icMsgrStatus->hide();
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *button : {cmdOK, cmdCancel}) {
        button->setFixedSize(80, 24);
        // Enter is the password box's own key; no button presses itself on it.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // The controls stand on the light lower band of the picture, in pixels from its top left corner.
    auto *message = new QHBoxLayout;
    message->setContentsMargins(128, 0, 0, 0);
    message->addWidget(Label1);
    message->addStretch();

    auto *boxes = new QHBoxLayout;
    // With no spacing of its own, the row adds up exactly: txtUID starts at 96 + 100 + 4 = 200 and
    // ends at 329, and txtPWD starts at 329 + 15 + 80 + 8 = 432.
    boxes->setContentsMargins(96, 0, 0, 0);
    boxes->setSpacing(0);
    lblUID->setFixedWidth(100);
    lblPWD->setFixedWidth(80);
    boxes->addWidget(lblUID);
    boxes->addSpacing(4);
    boxes->addWidget(txtUID);
    boxes->addSpacing(15);
    boxes->addWidget(lblPWD);
    boxes->addSpacing(8);
    boxes->addWidget(txtPWD);
    boxes->addStretch();

    auto *buttons = new QHBoxLayout;
    // The right margin puts the end of cmdCancel at 636 - 59 = 577, and cmdOK ends at 577 - 80 - 9
    // = 488.
    buttons->setContentsMargins(106, 0, 59, 0);
    buttons->setSpacing(0);
    buttons->addWidget(lblMsgrStatus);
    buttons->addSpacing(12);
    buttons->addWidget(icMsgrStatus);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addSpacing(9);
    buttons->addWidget(cmdCancel);

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 206, 0, 0);
    form->setSpacing(0);
    form->addLayout(message);
    form->addSpacing(12);
    form->addLayout(boxes);
    form->addSpacing(16);
    form->addLayout(buttons);
    form->addStretch();

    setTabOrder(txtUID, txtPWD);
    setTabOrder(txtPWD, icMsgrStatus);
    setTabOrder(icMsgrStatus, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogon::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogon::cmdCancel_Click);
    // The filter sees a key before the box does, which lets Enter be taken away from it.
    txtUID->installEventFilter(this);
    txtPWD->installEventFilter(this);
}

// Tells the outcome kept by the attempts object, not the dialog's result code.
bool frmLogon::InputOK() const
{
    return m_attempts.InputOK();
}

void frmLogon::EnableMsgrStatus(bool bEnabled)
{
    m_showMsgrStatus = bEnabled;
}

void frmLogon::SetMaxRetryTimes(qint32 nTimes)
{
    m_attempts.SetMaxRetryTimes(nTimes);
}

void frmLogon::SetData(const QString &sUID, const QString &sPWD, qint32 nStatus, const QString &sExtraInfo)
{
    m_uid = sUID;
    m_pwd = sPWD;
    m_status = nStatus;
    FillBoxes();
}

// The values are those of the last SetData or logon attempt, not what the boxes hold now. Null
// pointers are skipped.
void frmLogon::GetData(QString &sUID, QString *sPWD, qint32 *nStatus, QString *sExtraInfo) const
{
    sUID = m_uid;
    if (sPWD)
        *sPWD = m_pwd;
    if (nStatus)
        *nStatus = m_status;
}

void frmLogon::FillBoxes()
{
    try {
        pds::ui::SetLimitedText(txtUID, m_uid, BoxMaxLength);
        pds::ui::SetLimitedText(txtPWD, m_pwd, BoxMaxLength);
        pds::ThisUtils::SelectTextBoxText(txtUID, true);
        // Kept for showEvent, as the window is mostly filled before it is shown. A user name of
        // blanks alone counts as none, so the user starts in the name box.
        m_startInPassword = !m_uid.trimmed().isEmpty();
        // A window already on the screen gets no further showEvent for this, so the focus moves at
        // once.
        if (isVisible() && m_startInPassword)
            txtPWD->setFocus(Qt::TabFocusReason);
    } catch (...) {
        // A box that cannot be filled stays as it is.
    }
}

void frmLogon::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_startInPassword)
        txtPWD->setFocus(Qt::TabFocusReason);
    else
        pds::ThisUtils::SelectTextBoxText(txtUID, true);
}

void frmLogon::cmdOK_Click()
{
    // Reads the boxes anew for each attempt. The slot tied to IsToLogon writes nLogOnResult and
    // sErrMsg through the references before the emit returns, so Confirm can judge them straight
    // away.
    const auto attempt = [this] {
        return m_attempts.Confirm(txtUID->text(), txtPWD->text(), m_status,
                                  [this](const QString &sUID, const QString &sPWD, qint32 nStatus,
                                         const QString &sExtraInfo, qint32 &nLogOnResult, QString &sErrMsg) {
                                      // Stored before the signal goes out, so GetData already
                                      // gives the attempted values to whoever handles it.
                                      m_uid = sUID;
                                      m_pwd = sPWD;
                                      Q_EMIT IsToLogon(sUID, sPWD, nStatus, sExtraInfo, nLogOnResult, sErrMsg);
                                  });
    };
    PdsLogonAttempts::Outcome outcome = attempt();
    // Each Ok tries again with the same input. Any other answer leaves the loop with the last
    // outcome, whose messages, closing and focus are still carried out below.
    while (!outcome.RetryQuestion.isEmpty()) {
        pelk::MessageRequest question;
        question.icon = pelk::MessageIcon::Warning;
        question.text = outcome.RetryQuestion;
        question.buttons = pelk::MessageButtons::OkCancel;
        if (pelk::showMessage(question) != pelk::MessageAnswer::Ok)
            break;
        outcome = attempt();
    }
    // Shown before the window closes, so the user reads them with the logon window still there.
    for (const QString &message : outcome.Messages)
        pds::ThisUtils::ShowErrorMsg(message, {});
    if (outcome.bClose) {
        done(outcome.bAccepted ? QDialog::Accepted : QDialog::Rejected);
        // A closed window must not have its focus moved.
        return;
    }
    if (outcome.eFocus == PdsLogonAttempts::FocusPassword)
        pds::ThisUtils::SelectTextBoxText(txtPWD, true);
    else if (outcome.eFocus == PdsLogonAttempts::FocusUserID)
        pds::ThisUtils::SelectTextBoxText(txtUID, true);
}

void frmLogon::cmdCancel_Click()
{
    // Names the base class: the override below calls this method, and a plain reject() would go
    // round without end.
    QDialog::reject();
}

// Escape reaches the dialog here, so it takes the same way as the cancel button.
void frmLogon::reject()
{
    cmdCancel_Click();
}

// Setting KeyAscii to 0 marks the key as used up, and eventFilter then keeps it from the box.
void frmLogon::txtUID_KeyPress(qint32 &KeyAscii)
{
    if (KeyAscii == KeyEnter || KeyAscii == KeyLineFeed) {
        KeyAscii = 0;
        txtPWD->setFocus(Qt::TabFocusReason);
    }
}

void frmLogon::txtPWD_KeyPress(qint32 &KeyAscii)
{
    if (KeyAscii == KeyEnter) {
        KeyAscii = 0;
        // Goes through the button, so Enter and a click run the same code.
        cmdOK->click();
    }
}

bool frmLogon::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == txtUID || watched == txtPWD) && event->type() == QEvent::KeyPress) {
        const std::optional<qint32> code = pds::ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        // A key without a character code goes on to the box untouched.
        if (!code)
            return false;
        qint32 KeyAscii = *code;
        if (watched == txtUID)
            txtUID_KeyPress(KeyAscii);
        else
            txtPWD_KeyPress(KeyAscii);
        // Enter in txtUID comes in as 13, is set to 0 and is swallowed; the letter "a" stays 97
        // and reaches the box.
        return KeyAscii == 0;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogon::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Drawn from the top left corner, as large as it is: the picture is made for this window.
    painter.drawPixmap(0, 0, m_background);
    QDialog::paintEvent(event);
}

// The windowing system takes over the drag, so no move or release events are followed here. The
// handle is null while no native window exists.
void frmLogon::mousePressEvent(QMouseEvent *event)
{
    // The window has no title bar: the picture itself moves it.
    if (QWindow *handle = windowHandle())
        handle->startSystemMove();
    QDialog::mousePressEvent(event);
}
