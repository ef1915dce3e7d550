// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmProgressUpdater.h"

#include "CaseThisUtils.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PcuGeneralItems.h"
#include "PcuProgressUpdater.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The window's designed client size and the sizes of its controls, in pixels.
constexpr QSize designSize(437, 109);
// Only a minimum: the status box is the stretching item of its row and takes the spare width,
// while the percentage box beside it keeps a fixed width.
constexpr int statusWidth = 323;
constexpr int percentWidth = 32;
constexpr int boxHeight = 18;
constexpr int barHeight = 22;
constexpr QSize buttonSize(77, 23);

// Milliseconds between two ticks of the start timer, so the operation begins half a second after
// loading at the earliest.
constexpr int startInterval = 500;

// A text box shown as a plain line of the window: no border, the window's background, read-only.
void makeLocked(QLineEdit *box)
{
    box->setFrame(false);
    box->setReadOnly(true);
    // palette() returns a constant reference, so the colour is changed in a copy that is then set
    // on the box.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    // The designed height gives way to the box's own hint when the font needs more, so the text is
    // not cut off.
    box->setFixedHeight(std::max(boxHeight, box->sizeHint().height()));
}

} // namespace

// The customize hint together with the title hint alone gives a title bar without a close box. The
// controls and the timer are children of the window, and Qt deletes them with it.
frmProgressUpdater::frmProgressUpdater(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , pbProgress(new QProgressBar(this))
    , txtStatus(new QLineEdit(this))
    , txtPercent(new QLineEdit(QStringLiteral("100"), this))
    , Label1(new QLabel(QStringLiteral("%"), this))
    , Label2(new QLabel(QStringLiteral("完成："), this))
    , cmdCancel(new QPushButton(QStringLiteral("取消"), this))
    , tmStart(new QTimer(this))
{
    setObjectName(QStringLiteral("frmProgressUpdater"));
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtPercent->setObjectName(QStringLiteral("txtPercent"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    tmStart->setObjectName(QStringLiteral("tmStart"));

    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->setTextVisible(false);
    pbProgress->setFixedHeight(barHeight);
    makeLocked(txtStatus);
    makeLocked(txtPercent);
    txtStatus->setMinimumWidth(statusWidth);
    txtPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // "100" is the widest text the box has to hold, because Percentage stays within 0 to 100. It
    // is measured in the box's own font with 6 pixels to spare, and 32 pixels is the least.
    txtPercent->setFixedWidth(std::max(percentWidth, txtPercent->fontMetrics().horizontalAdvance(QStringLiteral("100")) + 6));
    // Enter must not cancel the operation through a default button.
    cmdCancel->setAutoDefault(false);
    cmdCancel->setMinimumSize(buttonSize);
    tmStart->setInterval(startInterval);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 19, 12, 10);
    layout->setSpacing(5);
    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(0);
    statusRow->addWidget(txtStatus, 1);
    statusRow->addSpacing(8);
    statusRow->addWidget(Label2);
    statusRow->addWidget(txtPercent);
    statusRow->addSpacing(3);
    statusRow->addWidget(Label1);
    layout->addLayout(statusRow);
    layout->addWidget(pbProgress);
    layout->addStretch(1);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(cmdCancel);
    layout->addLayout(buttonRow);
    setTabOrder(txtStatus, txtPercent);
    setTabOrder(txtPercent, cmdCancel);
    // Comes after the layout is filled, since the hint depends on its items. The larger value
    // counts in each direction: a hint of 450 by 100 gives a window of 450 by 109.
    setFixedSize(layout->sizeHint().expandedTo(designSize));

    connect(tmStart, &QTimer::timeout, this, &frmProgressUpdater::prvStartTick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProgressUpdater::prvCancelClicked);
}

frmProgressUpdater::~frmProgressUpdater()
{
    // An ordinary close has already unloaded through done(), and this call then does nothing. It
    // matters for a window destroyed while still loaded, so the host must outlive a loaded window.
    prvUnload();
}

void frmProgressUpdater::SetHostObj(IPelkHost *cIHostObj)
{
    // Only stored here. prvLoad registers with it at the next loading and prvUnload unregisters
    // with whatever is stored then, so the host must not be exchanged while the window is loaded.
    m_cHostObj = cIHostObj;
}

void frmProgressUpdater::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    if (!options.Parse(sOptionXml)) {
        m_sTitle.clear();
        m_bCancelEnabled = false;
        return;
    }
    // Both options are only remembered; InitControls applies them on loading, so a call on a
    // window already shown changes nothing until it is loaded again.
    m_sTitle = options.GetItemValueByName(QStringLiteral("title"));
    m_bCancelEnabled =
        pce2::ThisUtils::StrToLong(options.GetItemValueByName(QStringLiteral("cancel_enabled"), QStringLiteral("0")), 0) != 0;
}

void frmProgressUpdater::SetProgressUpdater(PcuProgressUpdater *cUpdater)
{
    // Without this the earlier updater would go on writing into the window, and setting the same
    // updater twice would handle each notification twice. The guarded pointer is null if that
    // updater has been destroyed.
    if (m_cProgUpdater)
        disconnect(m_cProgUpdater, nullptr, this, nullptr);
    m_cProgUpdater = cUpdater;
    if (cUpdater)
        connect(cUpdater, &PcuProgressUpdater::ProgressChanged, this, &frmProgressUpdater::prvProgressChanged);
}

void frmProgressUpdater::SetSkin(IPelkSkin *cINewSkin)
{
    ApplySkin(cINewSkin);
}

qint32 frmProgressUpdater::Percentage(qint32 nTotal, qint32 nCurrent)
{
    if (nTotal == 0)
        return 0;
    // In 64 bits, a current beyond 21474836 no longer overflows the product.
    const double exact = double(qint64(nCurrent) * 100) / double(nTotal);
    // With the default rounding mode 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives
    // 38. The clamp comes before the cast, so that a huge quotient such as 2147483647 of 1 still
    // fits the result type.
    return qint32(std::clamp(std::nearbyint(exact), 0.0, 100.0));
}

void frmProgressUpdater::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt also sends show events when a minimized window is restored; the flag keeps those from
    // resetting the controls and restarting the timer.
    if (!m_bLoaded)
        prvLoad();
}

void frmProgressUpdater::closeEvent(QCloseEvent *event)
{
    // The window has no close box: only its caller (or an unvetoed cancel) closes it.
    if (event->spontaneous()) {
        // Spontaneous events come from the window system. A close() call from the program is not
        // spontaneous; it goes on to QDialog, which rejects the dialog and so reaches done().
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmProgressUpdater::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the window past the cancel button and its veto.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmProgressUpdater::done(int r)
{
    // The base hides the window and ends a running exec(). Unloading clears the loaded flag, so
    // the same object can be shown again and loads afresh.
    QDialog::done(r);
    prvUnload();
}

void frmProgressUpdater::prvLoad()
{
    m_bLoaded = true;
    if (m_cHostObj)
        m_bRegistered = m_cHostObj->RegisterSkinClient(this);
    InitControls();
}

void frmProgressUpdater::prvUnload()
{
    if (!m_bLoaded)
        return;
    m_bLoaded = false;
    // A window closed before its first tick therefore never raises StartOperation.
    tmStart->stop();
    if (m_bRegistered && m_cHostObj)
        m_cHostObj->UnRegisterSkinClient(this);
    m_bRegistered = false;
}

void frmProgressUpdater::InitControls()
{
    // The texts and the bar are reset on every loading, so a window used again shows nothing of
    // the previous operation.
    txtStatus->setText(QStringLiteral("请稍后..."));
    txtPercent->setText(QStringLiteral("0"));
    pbProgress->setValue(0);
    cmdCancel->setEnabled(m_bCancelEnabled);
    if (!m_sTitle.isEmpty())
        setWindowTitle(m_sTitle);
    // The timer repeats every half second until prvStartTick stops it, which gives a window hidden
    // at one tick another chance.
    tmStart->start();
}

void frmProgressUpdater::ApplySkin(IPelkSkin *cSkin)
{
    if (!cSkin)
        return;
    const QIcon icon = cSkin->GetSmallIcon(QStringLiteral("btn.cancel.gif"), QStringLiteral("@pic"));
    if (!icon.isNull())
        cmdCancel->setIcon(icon);
}

void frmProgressUpdater::prvStartTick()
{
    // A tick that finds the window hidden waits for the next one; the operation starts only once.
    if (!tmStart->isActive() || !isVisible())
        return;
    // Stopped before the signal, because a handler may run the whole operation inside it while
    // events are processed, and a timer still running would raise the signal again.
    tmStart->stop();
    Q_EMIT StartOperation();
}

void frmProgressUpdater::prvProgressChanged(qint32 nTotal, qint32 nCurrent, const QString &sStatus)
{
    // Each control is touched only when its value changes. Going from 100 to 101 of 400 keeps 25
    // percent, so neither the number nor the bar is painted again.
    if (sStatus != txtStatus->text()) {
        txtStatus->setText(sStatus);
        // repaint() paints at once; an update() would wait for an event loop that the running
        // operation may not return to for a while.
        txtStatus->repaint();
    }
    const qint32 nPercent = Percentage(nTotal, nCurrent);
    if (pce2::ThisUtils::StrToLong(txtPercent->text(), -1) != nPercent) {
        txtPercent->setText(QString::number(nPercent));
        txtPercent->repaint();
    }
    if (pbProgress->value() != nPercent) {
        pbProgress->setValue(nPercent);
        pbProgress->repaint();
    }
    // The updater leaves user input queued, so that no other window re-enters the operation. A window
    // shown application-modal blocks input to every other window, so the input taken here reaches it
    // alone: the cancel button can be clicked while the operation runs.
    if (isVisible() && windowModality() == Qt::ApplicationModal && windowHandle()
        && QGuiApplication::modalWindow() == windowHandle())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void frmProgressUpdater::prvCancelClicked()
{
    if (!cmdCancel->isEnabled())
        return;
    bool bCancel = false;
    // The handler answers through the reference, so it must be connected directly to have written
    // it before the next line reads it. Without a handler the flag stays false and the window
    // closes.
    Q_EMIT OperationCanceling(bCancel);
    if (!bCancel)
        close();
}
