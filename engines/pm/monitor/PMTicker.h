// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QtGlobal>

#include <functional>
#include <memory>

// A repeating tick source for the monitor's timers and the pop-ups' closing time. The program uses Qt
// timers (which fire on the user-interface thread, also while a modal dialog runs its own loop);
// tests hand the monitor a factory of their own and fire the ticks themselves, so nothing waits on
// the clock.
class PMTicker
{
public:
    // A new stopped tick source for an interval in milliseconds.
    using Factory = std::function<std::unique_ptr<PMTicker>(qint32 nIntervalMs)>;

    virtual ~PMTicker() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    // The handler runs on every tick while the source is active.
    void SetHandler(std::function<void()> handler) { m_handler = std::move(handler); }

    // Qt timers.
    static Factory QtTimers();

protected:
    void Fire()
    {
        if (m_handler)
            m_handler();
    }

private:
    std::function<void()> m_handler;
};
