// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Acts on the modal dialogs that a call shows, one act per dialog in order of showing: each runs once
// the dialog is up, and a dialog still open after its act is cancelled, so that no test waits on it. A
// dialog already up with no act left for it (an empty list expects none) is counted and cancelled.
class ModalDriver
{
public:
    using Act = std::function<void(QDialog *)>;

    explicit ModalDriver(std::vector<Act> acts) : m_acts(std::move(acts)) { Arm(); }

    // How many dialogs came up.
    int shown = 0;

private:
    void Arm()
    {
        // Bound to the driver's lifetime: a call that showed nothing leaves no timer behind.
        QTimer::singleShot(0, &m_context, [this] { Poll(); });
    }

    void Poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (shown < int(m_acts.size()))
                Arm();
            return;
        }
        // A dialog beyond the acts is counted and cancelled: the test sees it in "shown".
        const size_t index = size_t(shown++);
        if (index < m_acts.size())
            m_acts[index](dialog);
        if (dialog->isVisible())
            dialog->reject();
        if (shown < int(m_acts.size()))
            Arm();
    }

    std::vector<Act> m_acts;
    QObject m_context;
};

// What two users' saves of one record answered, and how many dialogs each call showed.
struct TwoUserSave
{
    bool a = false;
    bool b = false;
    int shownA = 0;
    int shownB = 0;
};

// Two users editing one record at once: B's call shows its dialog first; while it is open, A's call
// shows his, which is filled and confirmed (its "cmdOK"), and returns; then B's dialog is filled and
// confirmed. openA and openB make the users' calls and answer what they answered.
inline TwoUserSave SaveWhileAnotherIsOpen(const ModalDriver::Act &fillA, const std::function<bool()> &openA,
                                          const ModalDriver::Act &fillB, const std::function<bool()> &openB)
{
    const auto confirm = [](QDialog *d) {
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr) << "the dialog has no cmdOK";
        ok->click();
    };
    TwoUserSave saved;
    ModalDriver driverB({[&](QDialog *d) {
        {
            ModalDriver driverA({[&](QDialog *da) {
                fillA(da);
                confirm(da);
            }});
            saved.a = openA();
            saved.shownA = driverA.shown;
        }
        fillB(d);
        confirm(d);
    }});
    saved.b = openB();
    saved.shownB = driverB.shown;
    return saved;
}
