// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IContactItemEvents.h"
#include "IContactWindows.h"

#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <memory>
#include <utility>

// A contact card and a search window that record what the helper calls and, when shown, run the
// test's script in place of the user. Install installs both factories until the object goes.
class ScriptedContactWindows
{
public:
    // Each call lands in the owner's log as its name, with any logged argument after a colon, so a
    // test can check the order of calls as plain text. The card keeps a reference to its owner,
    // which must therefore outlive it.
    class Card : public IContactCardWindow
    {
    public:
        explicit Card(ScriptedContactWindows &owner) : m_owner(owner) {}
        void SetEvents(IContactItemEvents *cEvents) override
        {
            events = cEvents;
            m_owner.log << QStringLiteral("SetEvents");
        }
        void SetHostObj(IPelkHost *) override { m_owner.log << QStringLiteral("SetHostObj"); }
        void SetCaption(const QString &sCaption) override { m_owner.log << QStringLiteral("SetCaption:") + sCaption; }
        bool SetOption(const QString &sOptionXml) override
        {
            m_owner.log << QStringLiteral("SetOption:") + sOptionXml;
            return true;
        }
        void Load() override { m_owner.log << QStringLiteral("Load"); }
        bool SetData(const QString &sDataXml, const QString &sLinkManXml) override
        {
            // The bar is written even when the second text is empty: SetData("<a/>", "") logs
            // "SetData:<a/>|".
            m_owner.log << QStringLiteral("SetData:") + sDataXml + u'|' + sLinkManXml;
            return true;
        }
        void SetMode(qint32 eMode) override { m_owner.log << QStringLiteral("SetMode:%1").arg(eMode); }
        void ShowModal(QWidget *) override
        {
            // Logged before the script runs, so whatever the script sets off comes later in the
            // log. No event loop is started: without a script the call returns at once, like a
            // user who closes the card without saving.
            m_owner.log << QStringLiteral("ShowModal");
            if (m_owner.cardScript)
                m_owner.cardScript(*this);
        }
        void Unload() override { m_owner.log << QStringLiteral("Unload"); }

        // A save as the card raises it; the owner's answer.
        QString Save(bool bAdd, const QString &sGUID, const QString &sRowXml, const QString &sLinkManXml = {})
        {
            // Starts empty and is filled by the handler through a reference, so an empty answer
            // means that the handler reported nothing.
            QString error;
            if (bAdd)
                events->DataToAddAction(sGUID, sRowXml, sLinkManXml, error);
            else
                events->DataToUpdateAction(sGUID, sRowXml, sLinkManXml, error);
            return error;
        }

        // Borrowed, and null until SetEvents. Save uses it unchecked, so a script may save only
        // after the helper has set its events.
        IContactItemEvents *events = nullptr;

    private:
        ScriptedContactWindows &m_owner;
    };

    class Find : public IContactFindWindow
    {
    public:
        explicit Find(ScriptedContactWindows &owner) : m_owner(owner) {}
        void SetHostObj(IPelkHost *) override { m_owner.log << QStringLiteral("SetHostObj"); }
        void Load() override { m_owner.log << QStringLiteral("Load"); }
        void SetOption(const QString &sOptionXml) override { m_owner.log << QStringLiteral("SetOption:") + sOptionXml; }
        bool SetConditionData(const QString &sDataXml) override
        {
            m_owner.log << QStringLiteral("SetConditionData:") + sDataXml;
            return true;
        }
        void ShowModal(QWidget *) override { m_owner.log << QStringLiteral("ShowModal"); }
        bool InputOK() const override { return m_owner.findChosen.has_value(); }
        // Returns true with an empty list when nothing was chosen; only InputOK tells the cases
        // apart. A findChosen that holds an empty string counts as a choice.
        bool GetSelectedContactList(QString &sListXml) override
        {
            sListXml = m_owner.findChosen.value_or(QString());
            return true;
        }
        void Unload() override { m_owner.log << QStringLiteral("Unload"); }

    private:
        ScriptedContactWindows &m_owner;
    };

    ScriptedContactWindows()
    {
        // Setting a factory returns the one before it, kept for the destructor. The lambdas
        // capture this object's address, which is why it cannot be copied.
        m_previousCard = ContactWindowFactory::SetCardFactory([this](QWidget *) { return std::make_unique<Card>(*this); });
        m_previousFind = ContactWindowFactory::SetFindFactory([this](QWidget *) { return std::make_unique<Find>(*this); });
    }
    ~ScriptedContactWindows()
    {
        // Objects that overlap must go in reverse order of creation; otherwise a factory that
        // points to a destroyed object would be put back.
        ContactWindowFactory::SetCardFactory(std::move(m_previousCard));
        ContactWindowFactory::SetFindFactory(std::move(m_previousFind));
    }
    ScriptedContactWindows(const ScriptedContactWindows &) = delete;
    ScriptedContactWindows &operator=(const ScriptedContactWindows &) = delete;

    QStringList log;
    std::function<void(Card &)> cardScript;
    // The rows the search window hands back; nullopt: closed without a choice.
    std::optional<QString> findChosen;

private:
    ContactWindowFactory::CardFactory m_previousCard;
    ContactWindowFactory::FindFactory m_previousFind;
};
