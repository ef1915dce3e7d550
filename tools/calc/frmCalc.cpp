// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCalc.h"

#include "PelkCurrency.h"
#include "TextBoxMaxLength.h"
#include "mduMain.h"
#include "mduMainUi.h"

#include "PelkError.h"
#include "PelkMessage.h"
#include "ThisUtils.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <optional>

// Outside any namespace, as the resource initialiser requires. The resources live in a static
// library, whose initialiser the linker would otherwise leave out.
static void initCalcResources()
{
    Q_INIT_RESOURCE(calc);
}

namespace {

const QString HomePage = QStringLiteral("https://github.com/pelk-project/pelk");

// The most a user may put into an amount box. Typing stops earlier (the format allows 17
// characters), so only a paste meets this limit.
constexpr qsizetype AmountMaxLength = 18;

QLabel *newLabel(const QString &name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// Both amount boxes come from here, so they share the format, the height and the limits on input.
QLineEdit *newAmountBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    // The amount format is attached to the box as a dynamic property, since QLineEdit has no
    // member for it.
    box->setProperty("Tag", mduMain::AmountFormat());
    box->setFixedHeight(21);
    // Every character must pass the key filter; an input method would commit text around it.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    new TextBoxMaxLength(box, AmountMaxLength);
    return box;
}

QFrame *newLine(const QString &name, QColor colour, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFixedHeight(1);
    // A plain frame does not paint its background; with this set, the palette's Window colour
    // fills the one pixel of height and becomes the line.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

} // namespace

// CustomizeWindowHint switches off the default title bar buttons, so the window has those listed
// here and no maximise button. The steps in the body depend on their order: resources before
// pictures, controls and their connections before Form_Load, and the finished layout before the
// window is centred.
frmCalc::frmCalc(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    // Has to come before the first ":/calc/" path is opened, or the icon and the background would
    // not be found.
    initCalcResources();
    setObjectName(QStringLiteral("frmCalc"));
    setWindowTitle(QStringLiteral("诉讼费计算器"));
    setWindowIcon(QIcon(QStringLiteral(":/calc/pelkcalc.png")));
    m_background.load(QStringLiteral(":/calc/background.jpg"));
    // The window's face is 宋体, which this system has as AR PL UMing.
    QFont face;
    face.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")});
    face.setPointSize(9);
    setFont(face);

    buildControls();
    Form_Load();

    // Makes the layout settle now, so that size() in the next step is the final size and the
    // window is centred by it.
    layout()->activate();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    txtValue->setFocus();
}

frmCalc::~frmCalc() = default;

// Creates the controls, places them and connects them. Nothing is filled in here: the list's
// entries and the captions that depend on them follow in Form_Load, which needs the connections
// made at the end of this method.
void frmCalc::buildControls()
{
    lblFeeType = newLabel(QStringLiteral("lblFeeType"), QStringLiteral("费用类型："), this);
    cboFeeType = new QComboBox(this);
    cboFeeType->setObjectName(QStringLiteral("cboFeeType"));
    lblValue = newLabel(QStringLiteral("lblValue"), QStringLiteral("标的："), this);
    txtValue = newAmountBox(QStringLiteral("txtValue"), this);
    lblFee = newLabel(QStringLiteral("lblFee"), QStringLiteral("费用："), this);
    txtFee = newAmountBox(QStringLiteral("txtFee"), this);
    cmdCalc = new QPushButton(QStringLiteral("计算费用(&C)"), this);
    cmdCalc->setObjectName(QStringLiteral("cmdCalc"));
    cmdRevCalc = new QPushButton(QStringLiteral("计算标的(&R)"), this);
    cmdRevCalc->setObjectName(QStringLiteral("cmdRevCalc"));
    for (QPushButton *button : {cmdCalc, cmdRevCalc}) {
        button->setFixedSize(85, 25);
        // Enter is handled by the boxes' key handlers, which choose the button that belongs to the
        // box.
        button->setAutoDefault(false);
    }

    lblLink = newLabel(QStringLiteral("lblLink"), QStringLiteral("Pelk"), this);
    lblLink->setCursor(Qt::PointingHandCursor);
    QPalette linkPalette = lblLink->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    lblLink->setPalette(linkPalette);
    // A grey line directly above a white one looks like a groove pressed into the window.
    QFrame *line4 = newLine(QStringLiteral("Line4"), QColor(0x80, 0x80, 0x80), this);
    QFrame *line3 = newLine(QStringLiteral("Line3"), QColor(0xFF, 0xFF, 0xFF), this);
    Label2 = newLabel(QStringLiteral("Label2"),
                      QStringLiteral("执行标准：2007年4月1日起施行之《诉讼费用交纳办法》"), this);

    // The controls' places, in pixels: the labels 56 from the left edge, the boxes 136, 205 wide;
    // the buttons under the boxes at their two ends; the link on the right above an etched line; the
    // standard's name below it. The band above the list belongs to the background picture.
    auto *fields = new QGridLayout;
    // The left margin of 56 and the first column of 80 put the boxes at 136. With the 205 wide
    // column and the right margin of 83 the form is 424 wide, as long as no caption needs more
    // room.
    fields->setContentsMargins(56, 104, 83, 0);
    fields->setHorizontalSpacing(0);
    fields->setVerticalSpacing(12);
    fields->setColumnMinimumWidth(0, 80);
    fields->setColumnMinimumWidth(1, 205);
    fields->addWidget(lblFeeType, 0, 0);
    fields->addWidget(cboFeeType, 0, 1);
    fields->addWidget(lblValue, 1, 0);
    fields->addWidget(txtValue, 1, 1);
    fields->addWidget(lblFee, 2, 0);
    fields->addWidget(txtFee, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->addWidget(cmdCalc);
    buttons->addStretch();
    buttons->addWidget(cmdRevCalc);
    fields->addLayout(buttons, 3, 1);

    auto *link = new QHBoxLayout;
    link->setContentsMargins(0, 0, 16, 4);
    link->addStretch();
    link->addWidget(lblLink);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(line4);
    auto *whiteLine = new QHBoxLayout;
    whiteLine->setContentsMargins(4, 0, 0, 0);
    whiteLine->addWidget(line3);
    lines->addLayout(whiteLine);

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(64, 8, 16, 8);
    footer->addWidget(Label2);
    footer->addStretch();

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addLayout(fields);
    form->addSpacing(14);
    form->addLayout(link);
    form->addLayout(lines);
    form->addLayout(footer);
    // Fixed single border: the window keeps the size its controls need.
    form->setSizeConstraint(QLayout::SetFixedSize);

    // The tab order starts at the value and ends at the fee type, although the list stands at the
    // top: the amounts are what a user changes most directly after opening, and the focus starts
    // there.
    setTabOrder(txtValue, txtFee);
    setTabOrder(txtFee, cmdCalc);
    setTabOrder(cmdCalc, cmdRevCalc);
    setTabOrder(cmdRevCalc, cboFeeType);

    // Connected before Form_Load fills the list, because the first captions come from this signal.
    connect(cboFeeType, &QComboBox::currentIndexChanged, this, &frmCalc::cboFeeType_Click);
    connect(cmdCalc, &QPushButton::clicked, this, &frmCalc::cmdCalc_Click);
    connect(cmdRevCalc, &QPushButton::clicked, this, &frmCalc::cmdRevCalc_Click);
    // The boxes are watched for keys and for losing the focus, the label for the mouse, since
    // QLabel has no clicked signal.
    for (QWidget *watched : {static_cast<QWidget *>(txtValue), static_cast<QWidget *>(txtFee),
                             static_cast<QWidget *>(lblLink)})
        watched->installEventFilter(this);
}

// Sends the watched controls' events to the handlers below. Returning true keeps an event from its
// control; a key is the one event that can be held back here, while focus and mouse events go on
// as usual.
bool frmCalc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtValue || watched == txtFee) {
        if (event->type() == QEvent::KeyPress) {
            // No code means the key has no character for the filter to judge, so the box handles
            // it itself.
            const std::optional<qint32> code = ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
            if (!code)
                return false;
            qint32 KeyAscii = *code;
            if (watched == txtValue)
                txtValue_KeyPress(KeyAscii);
            else
                txtFee_KeyPress(KeyAscii);
            // The handlers take the code by reference and set it to 0 to swallow the key. For
            // Enter this means the box never sees it.
            return KeyAscii == 0;
        }
        if (event->type() == QEvent::FocusOut) {
            // Another window or a pop-up taking the keyboard does not leave the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (watched == txtValue)
                    txtValue_LostFocus();
                else
                    txtFee_LostFocus();
            }
        }
    } else if (watched == lblLink && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The release must fall inside the label, so a user who presses on the link and drags away
        // can still back out.
        if (mouse->button() == Qt::LeftButton && lblLink->rect().contains(mouse->position().toPoint()))
            lblLink_Click();
    }
    // The box still gets its own FocusOut after the amount has been rewritten.
    return QWidget::eventFilter(watched, event);
}

void frmCalc::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The picture is scaled to the whole window, whatever size the layout gives it.
    painter.drawPixmap(rect(), m_background);
}

void frmCalc::Form_Load()
{
    // Filling the empty list selects its first entry, which sets the captions through
    // cboFeeType_Click.
    cboFeeType->addItems(
        {QStringLiteral("财产案件"), QStringLiteral("诉讼保全"), QStringLiteral("执行案件")});
    // The first entry is already current after addItems, so this changes nothing and sends no
    // second signal.
    cboFeeType->setCurrentIndex(0);
}

// Sets the captions of both boxes for the chosen type. The amounts stay as they are; a new result
// needs one of the two buttons.
void frmCalc::cboFeeType_Click()
{
    switch (FeeType()) {
    case 1:
        lblValue->setText(QStringLiteral("诉讼标的："));
        // The spaces stretch the three characters towards the width of the four in the caption
        // above.
        lblFee->setText(QStringLiteral("受 理 费："));
        break;
    case 2:
        lblValue->setText(QStringLiteral("保全标的："));
        lblFee->setText(QStringLiteral("保 全 费："));
        break;
    case 3:
        lblValue->setText(QStringLiteral("执行标的："));
        lblFee->setText(QStringLiteral("执 行 费："));
        break;
    // Reached when the list has no current entry, where FeeType() gives 0; the captions then stay.
    default:
        break;
    }
}

// Computes the fee from the value box; cmdRevCalc_Click is its mirror image, so a change to one
// usually belongs in the other.
void frmCalc::cmdCalc_Click()
{
    try {
        // Enter presses the button while the focus is still in the box, so the amount has not been
        // formatted by leaving it. Doing it here makes both ways start from the same text.
        txtValue_LostFocus();
        const QString text = txtValue->text().trimmed();
        // A typed zero counts as no amount, just like an empty box.
        if (text.isEmpty() || ThisUtils::StrToDouble(text, 0) == 0) {
            // The focus moves before the message opens, so the user can type at once after closing
            // it.
            txtValue->setFocus();
            pelk::showMessage({pelk::MessageIcon::Warning, QStringLiteral("请输入标的值。　　"),
                               QStringLiteral("提示"), pelk::MessageButtons::Ok, 1});
            return;
        }
        // The text is read again after formatting, so the fee is worked out from the amount the
        // user sees in the box.
        const Currency value = Currency::fromDouble(ThisUtils::StrToDouble(text, 0));
        txtFee->setText(mduMain::CalcFee(FeeType(), value));
    } catch (...) {
        // Exceptions must end inside the slot, because Qt does not support throwing them through
        // its signal and event handling.
        mduMain::ShowErrorMsg(pelk::Error::current().description(), {});
    }
}

void frmCalc::cmdRevCalc_Click()
{
    try {
        // Brings the fee into its shown form first, for a click made with Enter from inside the
        // box.
        txtFee_LostFocus();
        const QString text = txtFee->text().trimmed();
        if (text.isEmpty() || ThisUtils::StrToDouble(text, 0) == 0) {
            txtFee->setFocus();
            pelk::showMessage({pelk::MessageIcon::Warning, QStringLiteral("请输入费用值。　　"),
                               QStringLiteral("提示"), pelk::MessageButtons::Ok, 1});
            return;
        }
        const Currency fee = Currency::fromDouble(ThisUtils::StrToDouble(text, 0));
        // The result replaces whatever the value box held, so pressing the other button next
        // starts from this computed value.
        txtValue->setText(mduMain::CalcValue(FeeType(), fee));
    } catch (...) {
        mduMain::ShowErrorMsg(pelk::Error::current().description(), {});
    }
}

void frmCalc::txtValue_KeyPress(qint32 &KeyAscii)
{
    // 13 is the carriage return. The code is cleared so that the box does not get the key, and
    // click() then runs the same path as the mouse.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        cmdCalc->click();
        return;
    }
    mduMain::FilterTextBoxNumberKey(KeyAscii, txtValue);
}

void frmCalc::txtFee_KeyPress(qint32 &KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        // Enter in the fee box works backwards to the value, while in the value box it works out
        // the fee.
        cmdRevCalc->click();
        return;
    }
    mduMain::FilterTextBoxNumberKey(KeyAscii, txtFee);
}

// Rewrites the amount in its number format, both when the focus leaves and at the start of a
// calculation. An empty box is left empty, so it does not turn into a zero that the user never
// typed.
void frmCalc::txtValue_LostFocus()
{
    if (txtValue->text().isEmpty())
        return;
    mduMain::SetTextBoxNumber(txtValue, ThisUtils::StrToDouble(txtValue->text(), 0), false);
}

void frmCalc::txtFee_LostFocus()
{
    if (txtFee->text().isEmpty())
        return;
    mduMain::SetTextBoxNumber(txtFee, ThisUtils::StrToDouble(txtFee->text(), 0), false);
}

void frmCalc::lblLink_Click()
{
    mduMain::ShellOpen(HomePage, QString());
}

qint16 frmCalc::FeeType() const
{
    // Types count from 1 in the order Form_Load adds them: index 0, 财产案件, gives 1, 诉讼保全 gives 2
    // and 执行案件 gives 3. The captions and both calculations use this number, so entries must not be
    // reordered on their own. With no current entry the index is -1 and the type 0.
    return static_cast<qint16>(cboFeeType->currentIndex() + 1);
}
