// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostStartupProbe.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <atomic>

namespace {

// The logon dialog's object name; the probe knows the window by it, not by its class, which lives
// in the database service's library.
constexpr QLatin1StringView kLogonName("frmLogon");

std::atomic<qint64> g_pausedNs{0};

} // namespace

HostStartupProbe::HostStartupProbe(std::FILE *out)
    : m_out(out)
{
    g_pausedNs = 0;
    QCoreApplication::instance()->installEventFilter(this);
}

HostStartupProbe::~HostStartupProbe()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool HostStartupProbe::Requested()
{
    return qgetenv("PELK_STARTUP_PROBE") == "1";
}

void HostStartupProbe::AddPause(qint64 nNanoseconds)
{
    g_pausedNs += nNanoseconds;
}

bool HostStartupProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_reported && event->type() == QEvent::Paint && watched->isWidgetType()
        && watched->objectName() == kLogonName) {
        m_reported = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // The window's children paint after it in the same pass: the line goes out once the whole
        // window stands on the screen.
        QPointer<QObject> logon = watched;
        QMetaObject::invokeMethod(this, [this, logon] { Report(logon); }, Qt::QueuedConnection);
    }
    return false;
}

void HostStartupProbe::Report(QObject *cLogon)
{
    std::fprintf(m_out, "pelk-first-paint pauses-ms=%lld\n", static_cast<long long>(g_pausedNs / 1000000));
    std::fflush(m_out);
    if (auto *dialog = qobject_cast<QDialog *>(cLogon))
        dialog->reject();
}
