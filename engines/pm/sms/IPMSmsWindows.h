// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>

class IPelkHost;
class QWidget;

// What the SMS send dialog asks of the outbox class while it is shown: the store of a new or an
// edited message. A non-empty sErrMsg keeps the dialog open showing it.
class IPMSmsEvents
{
public:
    virtual ~IPMSmsEvents() = default;

    virtual void DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
    virtual void DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg) = 0;
};

// What the outbox class uses of the send dialog, in this order: SetEvents, SetHostObj, Load, SetMode,
// SetData, ShowModal, InputOK, GetData (only when InputOK), Unload. Modes: 0 new, 1 edit, 2 view.
class IPMSmsWindow
{
public:
    virtual ~IPMSmsWindow() = default;

    virtual void SetEvents(IPMSmsEvents *cEvents) = 0;
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    virtual void Load() = 0;
    virtual void SetMode(qint32 nMode) = 0;
    virtual bool SetData(const QString &sDataXml) = 0;
    // Placed over the owner (the screen without one) and shown modally; returns when it closes.
    virtual void ShowModal(QWidget *OwnerForm) = 0;
    // Whether the dialog closed by a Send whose store succeeded.
    virtual bool InputOK() const = 0;
    virtual bool GetData(QString &sDataXml) = 0;
    // Writes the signature choice after a confirmed send and leaves the host's skin clients.
    virtual void Unload() = 0;
};

// Where the outbox class gets its send dialog: the engine's own, or what a test installs in its place.
class PMSmsWindowFactory
{
public:
    using Factory = std::function<std::unique_ptr<IPMSmsWindow>(QWidget *OwnerForm)>;

    // Installs a factory (an empty one restores the engine's dialog); returns the previous one.
    static Factory SetFactory(Factory cFactory) { return std::exchange(installed(), std::move(cFactory)); }
    // The dialog; throws pelk::Error when none can be made.
    static std::unique_ptr<IPMSmsWindow> NewWindow(QWidget *OwnerForm);

private:
    static Factory &installed()
    {
        static Factory factory;
        return factory;
    }
};
