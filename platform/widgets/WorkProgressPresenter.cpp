// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkProgressPresenter.h"

#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>

#include <exception>
#include <limits>
#include <memory>

namespace pelk {

namespace {

// The bar counts in thousandths: a file's bytes do not fit its int.
constexpr int kSteps = 1000;

} // namespace

void WorkProgressPresenter::present(const LongWork &work, WorkProgress &progress)
{
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&work, &progress, &failure] {
        try {
            work.run(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    worker->setObjectName(QStringLiteral("PelkLongWork"));

    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QProgressDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgWorkProgress"));
    dialog.setWindowTitle(QStringLiteral("请稍候"));
    // The sentence may name a stored file: text, never markup. The dialog's own label keeps the
    // alignment the style gives it.
    if (auto *label = dialog.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    dialog.setLabelText(work.label);
    dialog.setCancelButtonText(QStringLiteral("取消"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // The dialog is shown below, by time alone: its own showing rests on setValue, which spins the
    // event loop of a modal dialog from inside this one. The bar is set directly for the same reason.
    dialog.setMinimumDuration(std::numeric_limits<int>::max());
    auto *bar = new QProgressBar(&dialog);
    bar->setObjectName(QStringLiteral("barWorkProgress"));
    dialog.setBar(bar);
    bar->setRange(0, 0);

    // Past its point of no return the work keeps what it did: the dialog says so and offers no
    // cancel, also to a user who pressed it in that moment.
    bool finishedShown = false;
    const auto showFinished = [&] {
        if (finishedShown)
            return;
        finishedShown = true;
        if (!work.finishedLabel.isEmpty())
            dialog.setLabelText(work.finishedLabel);
        if (auto *button = dialog.findChild<QPushButton *>())
            button->setEnabled(false);
    };
    const auto show = [&] {
        if (progress.isFinishing())
            showFinished();
        const qint64 total = progress.total();
        if (total > 0) {
            bar->setRange(0, kSteps);
            bar->setValue(int(std::min<qint64>(progress.done(), total) * kSteps / total));
        } else {
            bar->setRange(0, 0);
        }
    };
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &dialog, show);
    QEventLoop loop;
    QTimer showLater;
    showLater.setSingleShot(true);
    QObject::connect(&showLater, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        // The dialog hid itself: it stays up, unable to cancel twice, until the work has stopped.
        if (progress.cancel()) {
            dialog.setLabelText(QStringLiteral("正在取消，请稍候……"));
            if (auto *button = dialog.findChild<QPushButton *>())
                button->setEnabled(false);
        } else {
            showFinished();
        }
        dialog.show();
    });

    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    tick.start();
    showLater.start(kShowAfterMs);
    // Until the dialog shows, what the user types or clicks waits (no window reacts meanwhile); from
    // then on the modal dialog takes it, and the other windows refuse it as with any modal dialog.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!worker->isFinished()) {
        show();
        dialog.show();
        loop.exec();
    }
    worker->wait();
    tick.stop();
    showLater.stop();
    dialog.hide();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace pelk
