// SPDX-License-Identifier: GPL-3.0-or-later
// The firm database goes away just after a settlement committed, as in a server restart, while the
// billable-hour list that heard of it reads again: the biller is told that the run is stored, not that
// the connection is gone, or he runs it again. On PostgreSQL the test's own server is stopped at that
// moment; the embedded file has no server, so its engine is cut off. Both backends.
#include "HourChargeStatFixture.h"

#include "PelkMessage.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

namespace {

using namespace hourstattest;

const QString kStoredRun = QStringLiteral("小时计费统计已经保存。与数据库的连接已断开，列表将在重新连接后更新。");

class HourChargeStatOutage : public HourChargeStatOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HourChargeStatOnFirmDatabase::SetUp());
        if (!isSqlite()) {
            ASSERT_FALSE(qEnvironmentVariable("PELK_TEST_PG_CTL").isEmpty())
                << "run beside a server of its own: scripts/with-test-pg";
        }
        engine = host->GetPDAEngine();
        // The billable-hour window: the list change of a settlement is followed by a read of the
        // case's items, whose failure it shows as the error it is.
        QObject::connect(&hourListener, &DataChangeListener::DataListChanged, &hourListener,
                         [this](qint32, QString &sCase, qint32) {
                             if (stopOnNotice)
                                 StopServer();
                             PcuGeneralItems params;
                             params.Add(QStringLiteral("caseguid"), sCase);
                             params.Add(QStringLiteral("empguid"), kLead);
                             params.Add(QStringLiteral("startdate"), QStringLiteral("2026-03-01"));
                             params.Add(QStringLiteral("enddate"), QStringLiteral("2026-03-31"));
                             params.Add(QStringLiteral("calcflag"), QStringLiteral("0"));
                             QString items;
                             if (!engine->SimpleExecuteSQL(QStringLiteral("case.gethourchargeitems"), &params, &items)) {
                                 pelk::MessageRequest box;
                                 box.icon = pelk::MessageIcon::Error;
                                 box.text = engine->GetLastError();
                                 pelk::showMessage(box);
                             }
                         },
                         Qt::DirectConnection);
    }

    void TearDown() override
    {
        if (stopped)
            StartServer();
        HourChargeStatOnFirmDatabase::TearDown();
    }

    // The server goes away; the engine's next call meets the outage.
    void StopServer()
    {
        stopOnNotice = false;
        stopped = true;
        ASSERT_NO_FATAL_FAILURE(CutOffDatabase());
    }

    // The server is back and the engine and the test's connection with it.
    void StartServer()
    {
        stopped = false;
        ASSERT_NO_FATAL_FAILURE(ReconnectDatabase());
        conn.close();
        conn.open(database().connectionString());
    }


    PdaeDbAccessEngine *engine = nullptr;
    bool stopOnNotice = false;
    bool stopped = false;
};

} // namespace

// The settlement is stored; the server stops as the billable-hour list reads it again: one box, that
// the run is stored, and the run answers success, so that the dialog closes.
TEST_P(HourChargeStatOutage, ASettlementStoredAsTheServerStopsSaysItIsStored)
{
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    stopOnNotice = true;
    EXPECT_EQ(Run(Settlement(), false), QString());
    EXPECT_TRUE(stopped);
    EXPECT_EQ(messages.texts(), QStringList{kStoredRun});
    StartServer();
    // Stored whole, once: the items, the fee and the document.
    EXPECT_EQ(Written(), 1000 + 100 + 10 + 3);
}

// A list that is only reloaded stored nothing: its outage is told as the failure it is.
TEST_P(HourChargeStatOutage, AReloadOfTheListThatMeetsTheOutageSaysTheConnectionIsGone)
{
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    stopOnNotice = true;
    QString param = kHourCase;
    hourListener.DataChangeNotify(PELK_DCT_DATALISTCHANGED, PELK_DATACHANGE_ID_CASEHOURCHARGE, kHourCase, &param);
    EXPECT_EQ(messages.texts(), QStringList{pelk::lostConnectionText()});
}

INSTANTIATE_TEST_SUITE_P(Backends, HourChargeStatOutage, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
