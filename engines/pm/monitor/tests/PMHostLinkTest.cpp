// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor windows' link to the host: what it offers taken once, one skin registration, none
// withdrawn from a host that is gone.
#include "PMHostLink.h"

#include "PMMonitorTestSupport.h"

#include "PelkInterfaceEnums.h"

#include <gtest/gtest.h>

namespace {

// A host that is an object and offers a lookup manager and an engine; the record of its skin
// clients outlives it.
class ObjectHost final : public QObject, public MonitorTestHost
{
public:
    explicit ObjectHost(QList<QObject *> &cClients) : m_clients(cClients) {}
    QObject lookup;
    QObject engine;
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override
    {
        cObj = eObjID == HOID_LOOKUPDATAMGR ? &lookup : eObjID == HOID_PDAENGINE ? &engine : nullptr;
        return cObj != nullptr;
    }
    bool RegisterSkinClient(QObject *cObj) override
    {
        m_clients << cObj;
        return true;
    }
    bool UnRegisterSkinClient(QObject *cObj) override { return m_clients.removeAll(cObj) > 0; }

private:
    QList<QObject *> &m_clients;
};

} // namespace

TEST(PMHostLink, TakesWhatTheHostOffersAndRegistersOnce)
{
    QList<QObject *> clients;
    QObject window;
    PMHostLink link;
    link.RegisterSkinClient(&window);
    EXPECT_FALSE(link.skinClient);
    EXPECT_FALSE(link.Alive());
    {
        ObjectHost host(clients);
        link.Attach(&host);
        EXPECT_TRUE(link.Alive());
        EXPECT_EQ(link.lookup, &host.lookup);
        EXPECT_EQ(link.engine, &host.engine);
        // A QObject that is no lookup manager is none.
        EXPECT_EQ(link.LookupDataMgr(), nullptr);
        link.RegisterSkinClient(&window);
        link.RegisterSkinClient(&window);
        EXPECT_EQ(clients, QList<QObject *>{&window});
        link.UnRegisterSkinClient(&window);
        EXPECT_TRUE(clients.isEmpty());
        link.RegisterSkinClient(&window);
        EXPECT_EQ(clients, QList<QObject *>{&window});
    }
    // The host is gone: nothing is asked of it, and the window is no client any more.
    EXPECT_FALSE(link.Alive());
    EXPECT_EQ(link.lookup, nullptr);
    link.UnRegisterSkinClient(&window);
    EXPECT_FALSE(link.skinClient);
    EXPECT_EQ(clients, QList<QObject *>{&window});

    // A host that is no object is taken to be there; detaching forgets what it offered.
    MonitorTestHost plain;
    link.Attach(&plain);
    EXPECT_TRUE(link.Alive());
    EXPECT_EQ(link.engine, nullptr);
    link.Attach(nullptr);
    EXPECT_FALSE(link.Alive());
}
