// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IPMEntryEvents.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>

class IPelkHost;
class QWidget;

// What an appointment entry dialog asks of the appointment helper while it is shown: its saves and
// the general form's case look-up.
class IPMAppointmentEvents : public IPMEntryEvents
{
};

// What the appointment helper uses of an entry dialog, the general form and the five deadline forms
// alike. Modes: 0 new, 1 edit, any other read-only.
class IPMAppointmentWindow
{
public:
    virtual ~IPMAppointmentWindow() = default;

    virtual void SetEvents(IPMAppointmentEvents *cEvents) = 0;
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    // The general form: the caller's options, before it loads.
    virtual void SetOption(const QString &sOptionXml) = 0;
    // The deadline forms: the case of a new entry, after they load.
    virtual void SetCaseGUID(const QString &sCaseGUID) = 0;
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

// Where the helper gets the entry dialog of a kind (app_type): the engine's own dialogs, or what a
// test installs in their place.
class PMAppointmentWindowFactory
{
public:
    using Factory = std::function<std::unique_ptr<IPMAppointmentWindow>(qint32 nAppType, QWidget *OwnerForm)>;

    // Installs a factory (an empty one restores the engine's dialogs); returns the previous one.
    static Factory SetFactory(Factory cFactory) { return std::exchange(installed(), std::move(cFactory)); }
    // Whether any dialog can be made: a factory is installed or the engine has its own dialogs.
    static bool HasWindows();
    // Whether a dialog of the kind can be made.
    static bool HasWindow(qint32 nAppType);
    // The dialog of the kind; throws pelk::Error when none can be made.
    static std::unique_ptr<IPMAppointmentWindow> NewWindow(qint32 nAppType, QWidget *OwnerForm);

private:
    static Factory &installed()
    {
        static Factory factory;
        return factory;
    }
};
