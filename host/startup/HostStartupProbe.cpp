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
HostStartupProbe *g_probe = nullptr;

} // namespace

HostStartupProbe::HostStartupProbe(std::FILE *out)
    : m_out(out)
{
    g_pausedNs = 0;
    m_clock.start();
    g_probe = this;
    QCoreApplication::instance()->installEventFilter(this);
}

HostStartupProbe::~HostStartupProbe()
{
    if (g_probe == this)
        g_probe = nullptr;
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

void HostStartupProbe::Step(const QString &sName)
{
    if (g_probe && !g_probe->m_reported)
        g_probe->m_steps.emplace_back(g_probe->m_clock.nsecsElapsed(), sName);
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
    const qint64 end = m_clock.nsecsElapsed();
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const qint64 next = i + 1 < m_steps.size() ? m_steps[i + 1].first : end;
        std::fprintf(m_out, "pelk-startup-step %8.1f ms %7.1f ms  %s\n", double(m_steps[i].first) / 1e6,
                     double(next - m_steps[i].first) / 1e6, qUtf8Printable(m_steps[i].second));
    }
    std::fprintf(m_out, "pelk-startup-step %8.1f ms            logon window painted\n", double(end) / 1e6);
    std::fflush(m_out);
    if (auto *dialog = qobject_cast<QDialog *>(cLogon))
        dialog->reject();
}
