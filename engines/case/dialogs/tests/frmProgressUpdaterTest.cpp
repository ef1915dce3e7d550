// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmProgressUpdater.h"

#include "IPelkSkinClient.h"
#include "InputTestHost.h"
#include "ListTestSupport.h"
#include "PcuProgressUpdater.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QWindow>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// The input controls' host, keeping its skin clients as the real one does: a client gets the skin when
// it registers.
class ProgressTestHost : public InputTestHost
{
public:
    // Not owned. While it is null, a client is registered without a SetSkin call.
    IPelkSkin *skin = nullptr;
    QList<QObject *> clients;
    // Counts every accepted call, repeated ones too, whereas the list above holds a client once.
    // Comparing the two reveals a double registration.
    int registrations = 0;

    IPelkSkin *GetCurrentSkin() override { return skin; }
    bool RegisterSkinClient(QObject *cObj) override
    {
        // Gives null for a null object as well as for one without the interface; either is refused
        // and leaves no trace in the list or the count.
        auto *client = qobject_cast<IPelkSkinClient *>(cObj);
        if (!client)
            return false;
        ++registrations;
        if (!clients.contains(cObj))
            clients.append(cObj);
        // The skin arrives before this call returns, and again on every repeated registration.
        if (skin)
            client->SetSkin(skin);
        return true;
    }
    bool UnRegisterSkinClient(QObject *cObj) override
    {
        clients.removeAll(cObj);
        // True for any object, even one that was never registered; only null gives false.
        return cObj != nullptr;
    }
};

// Builds the option text the window reads: {"title", "x"} becomes one option element with that
// name and value. Nothing is escaped, so names and values must be free of XML markup characters.
QString optionXml(const QList<std::pair<const char *, const char *>> &options)
{
    QString xml = QStringLiteral("<option_list>");
    // Both texts go into one arg() call, which fills the places in a single pass, so a "%2" inside
    // a name would not be replaced.
    for (const auto &[name, value] : options)
        xml += QStringLiteral("<option name=\"%1\" value=\"%2\"/>").arg(QString::fromUtf8(name), QString::fromUtf8(value));
    return xml + QStringLiteral("</option_list>");
}

// One tick of the start timer, as its interval ends.
void tick(frmProgressUpdater &frm)
{
    // A fatal assertion leaves only this helper, not the calling test, which goes on without the
    // tick.
    auto *timer = frm.findChild<QTimer *>(QStringLiteral("tmStart"));
    ASSERT_NE(timer, nullptr);
    // The signal is private to QTimer and cannot be emitted from outside, so it is invoked by
    // name. The direct call runs the connected slots before returning, whether or not the timer is
    // active.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// A click of the left button that waits in the window system's queue, as the user's click does
// while the program is busy.
void queueClick(QWidget *window, QWidget *target)
{
    // Null until the native window exists, so the window must have been shown before.
    QWindow *handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    // The event goes to the top-level window, and Qt looks up the child under the point. The
    // button's centre is therefore given in the window's coordinates.
    const QPointF local = target->mapTo(window, target->rect().center());
    const QPointF global = handle->mapToGlobal(local.toPoint());
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    // Asynchronous delivery only queues the event; a synchronous one would be handled here, and
    // the tests could not tell who took it from the queue.
    QWindowSystemInterface::handleMouseEvent<Queued>(handle, local, global, Qt::LeftButton, Qt::LeftButton,
                                                     QEvent::MouseButtonPress);
    // The button state is the one after the event: LeftButton while pressed, NoButton once
    // released.
    QWindowSystemInterface::handleMouseEvent<Queued>(handle, local, global, Qt::NoButton, Qt::LeftButton,
                                                     QEvent::MouseButtonRelease);
}

// Paint events of a widget, counted from the filter's creation.
class PaintCounter : public QObject
{
public:
    // Qt drops the filter when this object is destroyed, so a counter may be shorter-lived than
    // its widget.
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Lets the event through, so the widget still paints while it is counted.
        return false;
    }
};

struct Window
{
    // Must stay first, since the lookups below search it while the members are initialised.
    frmProgressUpdater frm;
    PcuProgressUpdater updater;
    QLineEdit *txtStatus = FindControl<QLineEdit>(&frm, "txtStatus");
    QLineEdit *txtPercent = FindControl<QLineEdit>(&frm, "txtPercent");
    QProgressBar *pbProgress = FindControl<QProgressBar>(&frm, "pbProgress");
    QPushButton *cmdCancel = FindControl<QPushButton>(&frm, "cmdCancel");

    explicit Window(const QString &sOptions = {})
    {
        // The options are in place before the updater is attached and before a test shows the
        // window. From then on the tests drive it through ProgressChangeNotify, as a running
        // operation would.
        frm.SetOption(sOptions);
        frm.SetProgressUpdater(&updater);
    }
};

TEST(frmProgressUpdater, PercentageIsRoundedHalfToEvenAndKeptWithinTheBar)
{
    struct Case
    {
        const char *name;
        qint32 total;
        qint32 current;
        qint32 percent;
    };
    // 12.5 goes down to 12 and 37.5 up to 38, each to the even neighbour; rounding halves up would
    // give 13 for the first. The two large cases need a product wider than 32 bits: 2147483647
    // times 100 does not fit. Results outside the bar are clamped, such as 133 to 100 and -33 to
    // 0, and a total of 0 gives 0 without dividing.
    const Case cases[] = {
        {"total 0", 0, 5, 0},
        {"1 of 3", 3, 1, 33},
        {"1 of 8 (12.5)", 8, 1, 12},
        {"3 of 8 (37.5)", 8, 3, 38},
        {"all", 8, 8, 100},
        {"2^31-1 of 2^31-1", 2147483647, 2147483647, 100},
        {"product beyond 32 bits", 2147483647, 1073741824, 50},
        {"beyond the total", 3, 4, 100},
        {"negative current", 3, -1, 0},
        {"negative total", -3, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frmProgressUpdater::Percentage(c.total, c.current), c.percent);
        Window w;
        // Shown before the notification, because showing the window sets its start values and puts
        // the percentage back to 0.
        w.frm.show();
        w.updater.ProgressChangeNotify(c.total, c.current, QStringLiteral("处理"));
        EXPECT_EQ(w.txtPercent->text(), QString::number(c.percent));
        EXPECT_EQ(w.pbProgress->value(), c.percent);
    }
}

TEST(frmProgressUpdater, ShowsItsStartTextsAndTheNotifiedStatus)
{
    // The upper-case name also checks that option names are matched without regard to case.
    Window w(optionXml({{"TITLE", "导入卷宗"}}));
    // Holds 100 until the window is shown; showing it writes the 0 expected below.
    EXPECT_EQ(w.txtPercent->text(), QStringLiteral("100"));
    w.frm.show();
    EXPECT_EQ(w.frm.windowTitle(), QStringLiteral("导入卷宗"));
    EXPECT_EQ(w.txtStatus->text(), QStringLiteral("请稍后..."));
    EXPECT_EQ(w.txtPercent->text(), QStringLiteral("0"));
    EXPECT_EQ(w.pbProgress->value(), 0);
    EXPECT_EQ(w.pbProgress->minimum(), 0);
    EXPECT_EQ(w.pbProgress->maximum(), 100);
    EXPECT_EQ(FindControl<QLabel>(&w.frm, "Label2")->text(), QStringLiteral("完成："));
    EXPECT_EQ(FindControl<QLabel>(&w.frm, "Label1")->text(), QStringLiteral("%"));
    EXPECT_EQ(w.cmdCancel->text(), QStringLiteral("取消"));
    EXPECT_TRUE(w.txtStatus->isReadOnly());
    EXPECT_TRUE(w.txtPercent->isReadOnly());

    w.updater.ProgressChangeNotify(4, 1, QStringLiteral("正在复制文件"));
    EXPECT_EQ(w.txtStatus->text(), QStringLiteral("正在复制文件"));
    EXPECT_EQ(w.txtPercent->text(), QStringLiteral("25"));
    // A notification without a status empties the line.
    w.updater.ProgressChangeNotify(4, 2);
    EXPECT_EQ(w.txtStatus->text(), QString());
    EXPECT_EQ(w.txtPercent->text(), QStringLiteral("50"));
}

TEST(frmProgressUpdater, UnchangedValuesAreNotWrittenAgain)
{
    Window w;
    w.frm.show();
    w.updater.ProgressChangeNotify(8, 3, QStringLiteral("正在复制文件"));
    // Handles the paints still pending from showing and from the first notification, so that the
    // counter starts from a settled bar.
    QApplication::processEvents();
    // Rewriting a text box would drop its selection; repainting would paint the bar.
    w.txtStatus->setSelection(2, 2);
    // The box holds "38" (3 of 8 is 37.5), so this selects the "3".
    w.txtPercent->setSelection(0, 1);
    PaintCounter bar(w.pbProgress);
    w.updater.ProgressChangeNotify(8, 3, QStringLiteral("正在复制文件"));
    EXPECT_EQ(w.txtStatus->selectedText(), QStringLiteral("复制"));
    EXPECT_EQ(w.txtPercent->selectedText(), QStringLiteral("3"));
    EXPECT_EQ(bar.paints, 0);

    // Only the percentage changes, to 50. The status box must keep its selection, which shows that
    // each control is compared on its own.
    w.updater.ProgressChangeNotify(8, 4, QStringLiteral("正在复制文件"));
    EXPECT_EQ(w.txtStatus->selectedText(), QStringLiteral("复制"));
    EXPECT_EQ(w.txtPercent->text(), QStringLiteral("50"));
    // No event loop runs between the notification and this check, so the bar has to be painted
    // before ProgressChangeNotify returns. A busy operation would otherwise show no progress.
    EXPECT_GT(bar.paints, 0);
}

TEST(frmProgressUpdater, StartOperationIsRaisedOnceWhenATickFindsTheWindowVisible)
{
    Window w;
    int starts = 0;
    QObject::connect(&w.frm, &frmProgressUpdater::StartOperation, [&] { ++starts; });
    w.frm.show();
    // Hidden again at once: the ticks wait until the window is shown.
    w.frm.hide();
    // Ticks that find the window hidden must not use up the single start.
    for (int i = 0; i < 3; ++i)
        tick(w.frm);
    EXPECT_EQ(starts, 0);
    w.frm.show();
    tick(w.frm);
    EXPECT_EQ(starts, 1);
    // tick() raises the signal even on a stopped timer, so stopping the timer would not be enough
    // to hold the count at one.
    tick(w.frm);
    tick(w.frm);
    EXPECT_EQ(starts, 1);
}

TEST(frmProgressUpdater, CancelIsEnabledOnlyByANonZeroCancelEnabled)
{
    struct Case
    {
        const char *name;
        QString options;
        bool enabled;
    };
    // Text that is not a number counts as 0, and text that is not XML as no options at all. The
    // last case needs the name matched in any case and the spaces around the 2 ignored.
    const Case cases[] = {
        {"no options", QString(), false},
        {"missing", optionXml({{"title", "x"}}), false},
        {"0", optionXml({{"cancel_enabled", "0"}}), false},
        {"not a number", optionXml({{"cancel_enabled", "yes"}}), false},
        {"not XML", QStringLiteral("cancel_enabled=1"), false},
        {"1", optionXml({{"cancel_enabled", "1"}}), true},
        {"other case, 2", optionXml({{"Cancel_Enabled", " 2 "}}), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Window w(c.options);
        int canceling = 0;
        // Leaves the flag as it came, which lets the cancel go ahead and close the window.
        QObject::connect(&w.frm, &frmProgressUpdater::OperationCanceling, [&](bool &) { ++canceling; });
        w.frm.show();
        EXPECT_EQ(w.cmdCancel->isEnabled(), c.enabled);
        // A disabled button swallows the click, so neither the signal nor the closing may follow.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        EXPECT_EQ(canceling, c.enabled ? 1 : 0);
        EXPECT_EQ(w.frm.isVisible(), !c.enabled);
    }
}

TEST(frmProgressUpdater, AVetoedCancelKeepsTheWindowOpen)
{
    for (const bool veto : {true, false}) {
        SCOPED_TRACE(veto ? "vetoed" : "not vetoed");
        Window w(optionXml({{"cancel_enabled", "1"}}));
        int canceling = 0;
        QObject::connect(&w.frm, &frmProgressUpdater::OperationCanceling, [&](bool &Cancel) {
            // The flag arrives false, so a handler that does nothing agrees to the cancel. It is
            // passed by reference, and the window reads it back after the signal.
            EXPECT_FALSE(Cancel);
            ++canceling;
            Cancel = veto;
        });
        w.frm.show();
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        EXPECT_EQ(canceling, 1);
        EXPECT_EQ(w.frm.isVisible(), veto);
    }
}

TEST(frmProgressUpdater, EscapeAndTheWindowManagerDoNotCloseIt)
{
    Window w;
    w.frm.show();
    // A QDialog is rejected by Escape unless it handles the key itself.
    QTest::keyClick(&w.frm, Qt::Key_Escape);
    EXPECT_TRUE(w.frm.isVisible());
    // Closed from its frame by the window manager.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(w.frm.windowHandle());
    // Qt marks a close from the frame as spontaneous, which sets it apart from the program's own
    // close() below; only the latter may succeed.
    EXPECT_TRUE(w.frm.isVisible());
    // Its caller closes it.
    EXPECT_TRUE(w.frm.close());
    EXPECT_FALSE(w.frm.isVisible());
}

TEST(frmProgressUpdater, CancelCanBeClickedDuringAModalOperation)
{
    Window w(optionXml({{"cancel_enabled", "1"}}));
    int canceling = 0;
    // Starts at -1, so that an operation that never started differs from one in which the click
    // was not taken, which gives 0.
    int cancelingInsideNotify = -1;
    QObject::connect(&w.frm, &frmProgressUpdater::OperationCanceling, [&](bool &) { ++canceling; });
    QObject::connect(&w.frm, &frmProgressUpdater::StartOperation, [&] {
        // Queued while the handler keeps the window's loop waiting, so only ProgressChangeNotify
        // itself can take the click.
        queueClick(&w.frm, w.cmdCancel);
        w.updater.ProgressChangeNotify(10, 1, QStringLiteral("正在导出"));
        // Noted here, before control returns to the loop, which would deliver a click left in the
        // queue and hide the difference.
        cancelingInsideNotify = canceling;
        // If the cancel did not close the window, this ends exec() with Accepted, so the test
        // fails instead of hanging.
        if (w.frm.isVisible())
            w.frm.accept();
    });
    // The first tick comes as soon as the window's loop runs.
    QTimer::singleShot(0, &w.frm, [&] { tick(w.frm); });
    const int result = w.frm.exec();
    EXPECT_EQ(cancelingInsideNotify, 1);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(frmProgressUpdater, CancelCanBeClickedWhileShownModalWithoutItsOwnLoop)
{
    Window w(optionXml({{"cancel_enabled", "1"}}));
    int canceling = 0;
    QObject::connect(&w.frm, &frmProgressUpdater::OperationCanceling, [&](bool &) { ++canceling; });
    // Modal by its attribute alone, with no exec() running: taking input during a notification
    // must depend on the modality, not on a loop of the window's own.
    w.frm.setWindowModality(Qt::ApplicationModal);
    w.frm.show();
    // Lets the window finish appearing, so that the click is queued after the events of showing
    // it.
    QApplication::processEvents();
    queueClick(&w.frm, w.cmdCancel);
    w.updater.ProgressChangeNotify(10, 1, QStringLiteral("正在导出"));
    // Nothing in the test handles events after the notification, so the click was taken inside it.
    EXPECT_EQ(canceling, 1);
    EXPECT_FALSE(w.frm.isVisible());
}

TEST(frmProgressUpdater, AModelessWindowLeavesTheUserInputQueued)
{
    Window w(optionXml({{"cancel_enabled", "1"}}));
    int canceling = 0;
    QObject::connect(&w.frm, &frmProgressUpdater::OperationCanceling, [&](bool &) { ++canceling; });
    w.frm.show();
    QApplication::processEvents();
    queueClick(&w.frm, w.cmdCancel);
    // The same steps as in the modal case but for the modality. Taking input here would let the
    // user act in the program's other windows in the middle of the operation.
    w.updater.ProgressChangeNotify(10, 1, QStringLiteral("正在导出"));
    EXPECT_EQ(canceling, 0);
    // The click is kept for the loop that takes input next.
    QWindowSystemInterface::flushWindowSystemEvents();
    // Exactly one: the click was held back, neither lost nor delivered twice.
    EXPECT_EQ(canceling, 1);
}

TEST(frmProgressUpdater, RegistersWithTheHostAndTakesTheCancelIconFromTheSkin)
{
    NotingSkin skin;
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    skin.icons.insert(QStringLiteral("btn.cancel.gif"), QIcon(picture));
    ProgressTestHost host;
    host.skin = &skin;

    // Declared after the skin and the host, so it is destroyed before them and they outlive its
    // use of them.
    Window w;
    w.frm.SetHostObj(&host);
    // Handing over the host registers nothing yet; showing the window does.
    EXPECT_TRUE(host.clients.isEmpty());
    w.frm.show();
    EXPECT_EQ(host.clients, QList<QObject *>{&w.frm});
    // Comparing the whole list also proves that the icon was asked for once only.
    EXPECT_EQ(skin.asked, QStringList{QStringLiteral("btn.cancel.gif|@pic")});
    EXPECT_FALSE(w.cmdCancel->icon().isNull());
    w.frm.close();
    // Closing takes the window off the host's list, so the host keeps no pointer to a window that
    // may be destroyed next.
    EXPECT_TRUE(host.clients.isEmpty());
    EXPECT_EQ(host.registrations, 1);

    // A skin without the icon leaves the button as it is.
    NotingSkin bare;
    Window plain;
    plain.frm.SetSkin(&bare);
    // A null skin has to be accepted as well and must leave the button without an icon.
    plain.frm.SetSkin(nullptr);
    EXPECT_TRUE(plain.cmdCancel->icon().isNull());
}

TEST(frmProgressUpdater, ScreenshotShowsEveryTextUncut)
{
    Window w(optionXml({{"title", "进度"}, {"cancel_enabled", "1"}}));
    w.frm.show();
    w.updater.ProgressChangeNotify(8, 3, QStringLiteral("正在复制文件：合同.docx"));
    QApplication::processEvents();
    EXPECT_GE(w.frm.width(), 437);
    EXPECT_GE(w.frm.height(), 109);
    // Covers every label by type, so one added later is checked without a change here.
    for (const QLabel *label : w.frm.findChildren<QLabel *>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
        EXPECT_TRUE(w.frm.rect().contains(label->geometry()));
    }
    for (const QLineEdit *box : {w.txtStatus, w.txtPercent}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width());
    }
    // The box shows 38 at this point, so its widest value, 100, is measured separately, with 4
    // pixels to spare.
    EXPECT_LE(w.txtPercent->fontMetrics().horizontalAdvance(QStringLiteral("100")), w.txtPercent->contentsRect().width() - 4);
    EXPECT_LE(w.cmdCancel->fontMetrics().horizontalAdvance(w.cmdCancel->text()), w.cmdCancel->contentsRect().width());
    EXPECT_TRUE(w.frm.rect().contains(w.cmdCancel->geometry()));
    EXPECT_TRUE(w.frm.rect().contains(w.pbProgress->geometry()));

    const QImage image = w.frm.grab().toImage();
    // The grabbed image is in device pixels: at a ratio of 2, a window of 437 by 109 gives 874 by
    // 218.
    EXPECT_EQ(image.size(), w.frm.size() * w.frm.devicePixelRatio());
    if (const QString folder = qEnvironmentVariable("PELK_GRAB_DIR"); !folder.isEmpty())
        image.save(QDir(folder).filePath(QStringLiteral("frmProgressUpdater.png")));
}

} // namespace
