// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMEntryEvents.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>

class IPelkHost;
class QWidget;

// What the task entry dialog asks of the task helper while it is shown: its saves and its case
// look-up.
class IPMTaskEvents : public IPMEntryEvents
{
};

// What the task helper uses of the entry dialog, in this order: events, host, options, load, mode,
// data, shown, read back, unloaded. Modes: 0 new, 1 edit, any other read-only.
class IPMTaskWindow
{
public:
    virtual ~IPMTaskWindow() = default;

    virtual void SetEvents(IPMTaskEvents *cEvents) = 0;
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The caller's options, before it loads.
    virtual void SetOption(const QString &sOptionXml) = 0;
    virtual void Load() = 0;
    virtual void SetMode(qint32 nMode) = 0;
    virtual bool SetData(const QString &sDataXml) = 0;
    // Placed over the owner (the screen without one) and shown modally; returns when it closes.
    virtual void ShowModal(QWidget *OwnerForm) = 0;
    // Whether the dialog closed by an OK whose save succeeded.
    virtual bool InputOK() const = 0;
    virtual bool GetData(QString &sDataXml) = 0;
    virtual void Unload() = 0;
};

// Where the task helper gets its entry dialog: the engine's own, or what a test installs in its
// place.
class PMTaskWindowFactory
{
public:
    using Factory = std::function<std::unique_ptr<IPMTaskWindow>(QWidget *OwnerForm)>;

    // Installs a factory (an empty one restores the engine's dialog); returns the previous one.
    static Factory SetFactory(Factory cFactory) { return std::exchange(installed(), std::move(cFactory)); }
    // The dialog; throws pelk::Error when none can be made.
    static std::unique_ptr<IPMTaskWindow> NewWindow(QWidget *OwnerForm);

private:
    static Factory &installed()
    {
        static Factory factory;
        return factory;
    }
};
