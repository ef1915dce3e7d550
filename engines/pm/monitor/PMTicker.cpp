// SPDX-License-Identifier: GPL-3.0-or-later
#include "PMTicker.h"

#include <QtCore/QTimer>

namespace {

// Turns each timeout of a repeating QTimer into Fire, which runs whatever handler is set at that
// moment.
class QtTicker final : public PMTicker
{
public:
    explicit QtTicker(qint32 nIntervalMs)
    {
        m_timer.setInterval(nIntervalMs);
        // Capturing this is sound because the timer is a member: its connection ends with it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Fire(); });
    }

    void Start() override { m_timer.start(); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

PMTicker::Factory PMTicker::QtTimers()
{
    return [](qint32 nIntervalMs) -> std::unique_ptr<PMTicker> { return std::make_unique<QtTicker>(nIntervalMs); };
}
