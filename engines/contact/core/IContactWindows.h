// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>

class IContactItemEvents;
class IPelkHost;
class QWidget;

// What the contact helper uses of the contact card (frmContactItem).
class IContactCardWindow
{
public:
    virtual ~IContactCardWindow() = default;

    virtual void SetEvents(IContactItemEvents *cEvents) = 0;
    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    virtual void SetCaption(const QString &sCaption) = 0;
    virtual bool SetOption(const QString &sOptionXml) = 0;
    virtual void Load() = 0;
    virtual bool SetData(const QString &sDataXml, const QString &sLinkManXml) = 0;
    virtual void SetMode(qint32 eMode) = 0;
    // Placed over the owner (the screen without one) and shown modally; returns when it closes.
    virtual void ShowModal(QWidget *OwnerForm) = 0;
    virtual void Unload() = 0;
};

// What the contact helper and the command library use of the contact search window (frmContactFind).
class IContactFindWindow
{
public:
    virtual ~IContactFindWindow() = default;

    virtual void SetHostObj(IPelkHost *cIHostObj) = 0;
    virtual void Load() = 0;
    virtual void SetOption(const QString &sOptionXml) = 0;
    virtual bool SetConditionData(const QString &sDataXml) = 0;
    virtual void ShowModal(QWidget *OwnerForm) = 0;
    virtual bool InputOK() const = 0;
    virtual bool GetSelectedContactList(QString &sListXml) = 0;
    virtual void Unload() = 0;
};

// Where the helper gets its card and search window: the engine's own windows, or what a test
// installs in their place.
class ContactWindowFactory
{
public:
    using CardFactory = std::function<std::unique_ptr<IContactCardWindow>(QWidget *OwnerForm)>;
    using FindFactory = std::function<std::unique_ptr<IContactFindWindow>(QWidget *OwnerForm)>;

    // Installs a factory (an empty one restores the engine's window); returns the previous one.
    static CardFactory SetCardFactory(CardFactory cFactory) { return std::exchange(card(), std::move(cFactory)); }
    static FindFactory SetFindFactory(FindFactory cFactory) { return std::exchange(find(), std::move(cFactory)); }
    static std::unique_ptr<IContactCardWindow> NewCard(QWidget *OwnerForm);
    static std::unique_ptr<IContactFindWindow> NewFind(QWidget *OwnerForm);

private:
    static CardFactory &card()
    {
        static CardFactory installed;
        return installed;
    }
    static FindFactory &find()
    {
        static FindFactory installed;
        return installed;
    }
};
