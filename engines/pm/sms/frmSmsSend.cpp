// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmSmsSend.h"

#include "PMThisUtils.h"
#include "SkinClientUtils.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PdsUser.h"

#include "PucBlockTextInput.h"
#include "PucMobileNoInput.h"

#include "PelkDateTyping.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce4::ThisUtils;

namespace {

// Sets the object name and returns the widget in its own type, so the constructor can create, name
// and store a control in one expression.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// prvInitializeControls reads the history under this key and Unload writes it there; a changed key
// would no longer find the signature choices stored so far.
const QString kHistoryKey = QStringLiteral("SmsSend");
// prvSignRule puts the current limit in place of "%s", so the marker has to stay in the text.
const QString kContentPattern = QStringLiteral("内　容：   (最多%s字)");

} // namespace

// Builds the controls, layout, tab order and connections only; user, mode and message arrive later
// through SetHostObj, Load, SetMode and SetData. The widgets have parents, so Qt deletes them with
// the dialog.
frmSmsSend::frmSmsSend(QWidget *parent)
    : frmItemDialogFrame(parent, "btn.addnew.gif")
{
    setObjectName(QStringLiteral("frmSmsSend"));
    setWindowTitle(QStringLiteral("发送短信"));
    // Unlike the other item dialogs this one can be resized: the text takes the room.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    // Both pointers now name the same button: what is done to cmdSend, enabling included, is done
    // to the frame's cmdOK.
    cmdSend = cmdOK;
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    cmdSend->setText(QStringLiteral("发送"));
    cmdAddNew->setText(QStringLiteral("继续发送"));

    pucNoInput = named(new PucMobileNoInput(this), "pucNoInput");
    lblRecipient = named(new QLabel(QStringLiteral("收件人："), this), "lblRecipient");
    lblRecipient->setBuddy(pucNoInput->InputEdit());
    pbtContent = named(new PucBlockTextInput(this), "pbtContent");
    lblContent = named(new QLabel(QStringLiteral("内　容：   (最多180字)"), this), "lblContent");
    // The pattern is kept beside the shown text because the first replacement removes "%s" from
    // the label; each later limit has to start from the pattern again.
    lblContent->setProperty("Tag", kContentPattern);
    picOption = named(new QWidget(this), "picOption");
    chkSign = named(new QCheckBox(QStringLiteral("使用签名"), picOption), "chkSign");
    txtSign = named(new QLineEdit(picOption), "txtSign");
    txtSign->setFrame(false);
    chkTime = named(new QCheckBox(QStringLiteral("定时发送"), picOption), "chkTime");
    dtpDate = named(new QDateEdit(picOption), "dtpDate");
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpTime = named(new QTimeEdit(picOption), "dtpTime");
    dtpTime->setDisplayFormat(QStringLiteral("HH:mm"));
    // A date or time typed over the selected one replaces it, as in every date and time box.
    pelk::DateTyping::installOn(dtpDate);
    pelk::DateTyping::installOn(dtpTime);
    // Room for the whole date and time beside the pickers' buttons.
    dtpDate->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 40);
    dtpTime->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 40);
    txtSign->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("某某律师事务所-某某某")) + 8);
    picButtons = named(new QWidget(this), "picButtons");

    auto *recipients = new QHBoxLayout;
    recipients->addWidget(lblRecipient);
    recipients->addWidget(pucNoInput, 1);

    auto *options = new QGridLayout(picOption);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(chkSign, 0, 0);
    options->addWidget(txtSign, 0, 1, 1, 2);
    options->addWidget(chkTime, 1, 0);
    options->addWidget(dtpDate, 1, 1);
    options->addWidget(dtpTime, 1, 2);

    auto *buttons = new QHBoxLayout(picButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(cmdAddNew);
    buttons->addWidget(cmdSend);
    buttons->addWidget(cmdCancel);

    // The option panel bottom left, the buttons bottom right level with its lower row.
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(picOption, 0, Qt::AlignLeft | Qt::AlignBottom);
    bottom->addStretch(1);
    bottom->addWidget(picButtons, 0, Qt::AlignRight | Qt::AlignBottom);

    auto *root = new QVBoxLayout(this);
    root->addLayout(recipients);
    root->addWidget(lblContent);
    root->addWidget(pbtContent, 1);
    root->addLayout(bottom);
    setMinimumSize(500, 300);
    resize(560, 360);

    const QList<QWidget *> order = {pucNoInput, pbtContent, chkSign, txtSign, chkTime, dtpDate, dtpTime,
                                    cmdAddNew, cmdSend, cmdCancel};
    // Links neighbours in pairs, so the loop starts at the second widget: ten widgets make nine
    // links. A control added to the dialog needs its place in the list above.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Connected last, so the set-up above runs no rule. textChanged, unlike textEdited, also fires
    // when code sets the text, which is why prvShowData has to block it.
    connect(chkSign, &QCheckBox::toggled, this, [this] { prvSignRule(); });
    connect(txtSign, &QLineEdit::textChanged, this, [this] { prvSignRule(); });
    connect(chkTime, &QCheckBox::toggled, this, [this] { prvTimeRule(); });
}

frmSmsSend::~frmSmsSend() = default;

// Has to run before Load: reading the history falls back on the default signature set here, and
// Load takes the history from this host. A null host leaves employee and default signature as they
// were.
void frmSmsSend::SetHostObj(IPelkHost *cIHostObj)
{
    frmItemDialogFrame::SetHostObj(cIHostObj);
    if (!cIHostObj)
        return;
    m_rules.SetEmpGUID(cIHostObj->GetCurrentEmpGUID());
    QObject *object = nullptr;
    // A host without a current user leaves the default signature empty.
    if (cIHostObj->QueryObject(HOID_USER, object)) {
        // Gives for example "诉讼部-张三". An object of another type makes the cast null, and the
        // default signature stays as it is.
        if (auto *user = qobject_cast<PdsUser *>(object))
            m_rules.SetDefSignText(user->DeptName() + u'-' + user->UserName());
    }
}

void frmSmsSend::Load()
{
    LoadFrame();
    prvInitializeControls();
}

// Puts the controls into their starting state and loads the signature choice into m_rules; the
// signature controls show it only once prvShowData runs, from SetMode or SetData.
void frmSmsSend::prvInitializeControls()
{
    m_bFirstActivate = true;
    pbtContent->SetMaxLength(PMSmsSendRules::kMaxChars);
    const QDateTime now = PMSmsSendRules::Now();
    dtpDate->setDate(now.date());
    dtpTime->setTime(now.time().addSecs(3600));
    chkTime->setChecked(false);
    // Called directly because setChecked emits no toggled signal when the box is already unticked.
    prvTimeRule();
    // Without a host an empty history is read, which means signature off with the default text.
    m_rules.ReadHistory(HostObj() ? HostObj()->GetRegisteredHistoryData(kHistoryKey) : QString());
    pucNoInput->SetHostObj(HostObj());
}

// Applies the mode to rules and controls, then shows what the rules hold at that moment. An
// exception while filling the controls ends here, with the mode already applied.
void frmSmsSend::SetMode(qint32 nMode)
{
    m_mode = nMode;
    // Must precede prvApplyMode: the signature and time rules it runs ask m_rules.Editable().
    m_rules.SetMode(nMode);
    prvApplyMode();
    try {
        prvShowData();
    } catch (...) {
    }
}

// Locks everything first and opens only modes 0 and 1, so view mode and an unknown number both
// stay locked; the unknown one also keeps the previous title.
void frmSmsSend::prvApplyMode()
{
    prvSetInputLocked(true);
    // These three hang on their check boxes, so they start disabled and the two rules at the end
    // enable them where the box is ticked.
    for (QWidget *control : std::initializer_list<QWidget *>{dtpDate, dtpTime, txtSign})
        control->setEnabled(false);
    cmdAddNew->setVisible(false);
    switch (m_mode) {
    case 0:
        cmdAddNew->setVisible(true);
        setWindowTitle(QStringLiteral("发送短信"));
        prvSetInputLocked(false);
        break;
    case 1:
        setWindowTitle(QStringLiteral("修改短信"));
        prvSetInputLocked(false);
        break;
    case 2:
        setWindowTitle(QStringLiteral("查看短信"));
        break;
    default:
        break;
    }
    prvSignRule();
    prvTimeRule();
}

// Leaves out the enabling of date, time and signature text, which belongs to prvSignRule and
// prvTimeRule; of the signature box it changes only the colour.
void frmSmsSend::prvSetInputLocked(bool bLocked)
{
    pucNoInput->SetLocked(bLocked);
    pbtContent->SetReadOnly(bLocked);
    for (QWidget *control : std::initializer_list<QWidget *>{chkSign, chkTime, cmdSend})
        control->setEnabled(!bLocked);
    // A locked box takes the button face, an editable one the window colour.
    const QColor colour = palette().color(bLocked ? QPalette::Button : QPalette::Base);
    QPalette colours = txtSign->palette();
    colours.setColor(QPalette::Base, colour);
    txtSign->setPalette(colours);
}

// Text that does not parse is reported and answered with false before any control is touched.
// Otherwise the message goes into m_rules and from there to the controls.
bool frmSmsSend::SetData(const QString &sDataXml)
{
    QString error;
    if (!m_rules.Parse(sDataXml, error)) {
        ShowError(error);
        return false;
    }
    try {
        prvShowData();
    } catch (...) {
    }
    return true;
}

// Overwrites the controls from m_rules, so input not yet taken over by ReadInput is lost. Without
// a valid planned time the date box shows today.
void frmSmsSend::prvShowData()
{
    const QDateTime now = PMSmsSendRules::Now();
    const QDateTime planned = m_rules.planSendTime;
    dtpDate->setDate(planned.isValid() ? planned.date() : now.date());
    const QTime time = planned.isValid() ? QTime(planned.time().hour(), planned.time().minute()) : QTime(0, 0);
    // The time was rebuilt from hour and minute, so seconds do not disturb the comparison. 00:00
    // counts as no time given, as with a row holding only "2031-05-06", and is replaced by a time
    // based on now.
    dtpTime->setTime(time == QTime(0, 0) ? now.time().addSecs(3600) : time);
    chkTime->setChecked(m_rules.planSend);
    pbtContent->SetText(m_rules.content);
    // A contact without a mobile number comes as a name alone: nobody to send to, not a fault.
    if (m_rules.mobileNo.trimmed().isEmpty())
        pucNoInput->SetDataSplit({}, {});
    else
        pucNoInput->SetDataSplit(m_rules.recipient, m_rules.mobileNo);
    {
        // One run of the signature rule below, once both are set.
        const QSignalBlocker quietText(txtSign);
        // Unblocked, setText would run the rule with the new signature but the old tick: a
        // 170-character signature with the box still ticked leaves 8 characters and would cut the
        // message just set. The inner scope ends the blocking before prvSignRule is called.
        const QSignalBlocker quietCheck(chkSign);
        txtSign->setText(m_rules.signText);
        chkSign->setChecked(m_rules.sign);
    }
    prvSignRule();
    prvTimeRule();
    prvFocusFirst();
}

// Recipients come first while there is no number; with numbers present the text is what remains to
// be written.
void frmSmsSend::prvFocusFirst()
{
    QWidget *target = m_rules.mobileNo.isEmpty() ? static_cast<QWidget *>(pucNoInput->InputEdit())
                                                 : static_cast<QWidget *>(pbtContent);
    // Before the window is shown this does nothing, which is why event() calls the method again at
    // the first activation.
    if (target->isVisible() && target->isEnabled())
        target->setFocus();
}

// Fits the text to the room the signature leaves. Six characters of signature and two line feeds
// leave 180 - 8 = 172, which the label then shows. Runs at every tick and every change of the
// signature.
void frmSmsSend::prvSignRule()
{
    const qint32 limit = PMSmsSendRules::ContentLimit(chkSign->isChecked(), txtSign->text());
    lblContent->setText(lblContent->property("Tag").toString().replace(QStringLiteral("%s"), QString::number(limit)));
    const QString text = pbtContent->Text();
    // A limit of 0 would read as none to the input: the text is emptied and, until the signature is
    // shortened, takes nothing more; a send is refused meanwhile.
    pbtContent->SetMaxLength(limit > 0 ? limit : 1);
    // Keeps the beginning and drops the end: 175 characters under a limit of 172 lose the last
    // three, and they do not come back when the signature is removed. A limit of 0 leaves an empty
    // text.
    if (text.size() > limit)
        pbtContent->SetText(text.left(limit));
    // Otherwise the read-only state set by prvSetInputLocked has to stand; setting it here from
    // the limit alone would open the text in view mode.
    if (m_rules.Editable()) {
        pbtContent->SetReadOnly(limit <= 0);
        txtSign->setEnabled(chkSign->isChecked());
    }
}

// The early return keeps both pickers disabled for a message that may only be looked at, even when
// its time box is ticked.
void frmSmsSend::prvTimeRule()
{
    if (!m_rules.Editable())
        return;
    dtpDate->setEnabled(chkTime->isChecked());
    dtpTime->setEnabled(chkTime->isChecked());
}

// Gathers the controls for the rules. The two recipient entries are functions, so the check on the
// recipient box runs only when Check reaches it; they capture this dialog and must not outlive it.
PMSmsSendRules::Input frmSmsSend::prvInput() const
{
    PMSmsSendRules::Input in;
    in.recipientsOk = [this] { return pucNoInput->CheckInputData(); };
    in.recipientCount = [this] { return pucNoInput->GetNoCount(); };
    in.sign = chkSign->isChecked();
    in.signText = txtSign->text();
    in.timed = chkTime->isChecked();
    in.planned = PMSmsSendRules::PlannedMoment(dtpDate->date(), dtpTime->time());
    in.content = pbtContent->Text();
    return in;
}

// The way of a send: read the controls, check them, take them into m_rules, build the row.
// Messages and questions are passed in as functions, which keeps the rules free of widgets. A
// refusal returns before m_rules takes over the input.
bool frmSmsSend::PrepareRow(QString &sDataXml)
{
    const PMSmsSendRules::Input in = prvInput();
    PMSmsSendRules::Focus focus = PMSmsSendRules::Focus::None;
    const bool passed = m_rules.Check(
        in, [](const QString &sMsg, const QString &sTitle) { EngineUtils::ShowInfoMsg(sMsg, sTitle); },
        [](const QString &sQuestion) { return EngineUtils::ShowYesNoMsg(sQuestion, {}, true); }, focus);
    if (!passed) {
        QWidget *input = pucNoInput->InputEdit();
        // Only a refusal by the recipients' own check moves the focus; after the others it stays
        // where it was.
        if (focus == PMSmsSendRules::Focus::Recipients && input->isVisible() && input->isEnabled())
            input->setFocus();
        return false;
    }
    QString recipient;
    QString mobileNo;
    pucNoInput->GetDataSplit(recipient, mobileNo);
    // Appends the signature to the content in m_rules, not to the text box, so a repeated send
    // starts from the plain text and gets one copy. A new message also receives its GUID here and
    // keeps it on a retry.
    m_rules.ReadInput(in, recipient, mobileNo);
    return GetData(sDataXml);
}

// Builds from what m_rules took over last, not from the boxes; only the time tick is read live,
// and unticked it leaves "plansendtime" empty.
bool frmSmsSend::GetData(QString &sDataXml)
{
    QString error;
    if (m_rules.Build(sDataXml, chkTime->isChecked(), error))
        return true;
    ShowError(error);
    return false;
}

// Hands the row to the listener under the GUID held in m_rules: made by ReadInput for a new
// message, read by Parse for an existing one. Without a listener nothing is stored and sErrMsg
// carries the failure.
void frmSmsSend::SendRow(bool bAdd, const QString &sDataXml, QString &sErrMsg)
{
    if (!m_events) {
        sErrMsg = bAdd ? QStringLiteral("发送手机短信出错。") : QStringLiteral("更新手机短信数据出错。");
        return;
    }
    if (bAdd)
        m_events->DataToAddAction(m_rules.guid, sDataXml, sErrMsg);
    else
        m_events->DataToUpdateAction(m_rules.guid, sDataXml, sErrMsg);
}

// ClearForNext drops the GUID with the message, so the next send becomes a row of its own; the
// signature choice stays.
void frmSmsSend::AfterAddNew()
{
    m_rules.ClearForNext();
    prvShowData();
}

void frmSmsSend::ShowError(const QString &sMsg) const
{
    EngineUtils::ShowErrorMsg(sMsg);
}

void frmSmsSend::ShowModal(QWidget *OwnerForm)
{
    EngineUtils::ShowModalOver(this, OwnerForm);
}

// Stores the signature choice from m_rules, that is as the last accepted input left it, before the
// frame unloads.
void frmSmsSend::Unload()
{
    // A cancelled dialog leaves the stored signature choice as it was.
    if (HostObj() && InputOK())
        HostObj()->RegisterHistoryData(kHistoryKey, m_rules.HistoryXml());
    frmItemDialogFrame::Unload();
}

void frmSmsSend::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pbtContent->ApplySkin(cINewSkin);
    pucNoInput->ApplySkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdSend, "sms.send.gif"},
        {cmdAddNew, "btn.addnew.gif"}});
}

// Sets the first focus once the window is really active. The flag, raised by Load, falls at the
// first activation, so coming back from another window leaves the cursor where the user had it.
// The event still goes on to the frame.
bool frmSmsSend::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_bFirstActivate) {
        m_bFirstActivate = false;
        prvFocusFirst();
    }
    return frmItemDialogFrame::event(event);
}
