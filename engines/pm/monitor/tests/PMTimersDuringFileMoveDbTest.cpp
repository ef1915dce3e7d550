// SPDX-License-Identifier: GPL-3.0-or-later
// The timers' database calls while a stored file moves on another thread, both backends: the
// engine takes no other call then, so the monitor's poll and the host's connection check wait
// quietly for their next tick instead of meeting the engine's refusal.
#include "PMEngineDbFixture.h"
#include "PMMonitorTestSupport.h"

#include "clsPMHelper.h"

#include "MessageRecorder.h"
#include "PelkConvert.h"
#include "PelkLongWork.h"

#include <QtCore/QDir>

namespace {

const QString kBusy = QStringLiteral("正在传输文件，请等传输结束后再试。");

class TimersDuringAFileMove : public PMOnFirmDatabase
{
protected:
    void TearDown() override
    {
        pelk::setLongWorkPresenter(previous);
        monitor.reset();
        PMOnFirmDatabase::TearDown();
    }

    // Reads a stored file through the engine, as a document's download does; during runs while it moves.
    void MoveAFile(const std::function<void()> &during)
    {
        const QString fileGuid = Guid('Z', 1);
        Execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_content) VALUES ($1, $2)"),
                {fileGuid, QByteArray("scanned")});
        previous = pelk::setLongWorkPresenter([&](const pelk::LongWork &work, pelk::WorkProgress &progress) {
            moving = host->GetPDAEngine()->IsMovingFile();
            during();
            work.run(progress);
        });
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), fileGuid);
        params.Add(QStringLiteral("file"), QDir(dir.path()).filePath(QStringLiteral("back.bin")));
        EXPECT_TRUE(host->GetPDAEngine()->SimpleExecuteSQL(QStringLiteral("case.getdocfilebydocfileguid"), &params))
            << host->GetPDAEngine()->GetLastError().toStdString();
        pelk::setLongWorkPresenter(previous);
        previous = {};
    }

    pelk::LongWorkPresenter previous;
    bool moving = false;
    std::unique_ptr<frmPMHost> monitor;
};

TEST_P(TimersDuringAFileMove, TheMonitorsPollWaitsQuietlyAndRunsAtItsNextTick)
{
    MessageRecorder boxes;
    ManualTickers tickers;
    frmPMHost::Parts parts;
    parts.tickers = tickers.Factory();
    parts.panes = [](frmPMHost::PaneKind kind) -> QWidget * {
        const char *names[] = {"task", "alert", "hourcharge"};
        return new RecordingPane(QLatin1String(names[kind]));
    };
    clsPMHelper loader;
    loader.SetHostObj(host.get());
    monitor.reset(loader.LoadPMHostMonitor(nullptr, std::move(parts)));
    ASSERT_NE(monitor, nullptr) << loader.GetLastError().toStdString();
    ManualTicker *status = tickers.Of(frmPMHost::kStatusIntervalMs);
    ASSERT_NE(status, nullptr);
    monitor->EnableCheckPMStatus(true);

    // The first check is due at the first tick, which comes while the file moves.
    MoveAFile([&] { status->Tick(); });
    EXPECT_TRUE(moving);
    EXPECT_EQ(monitor->DataMgr()->StatusRow(), QString());
    EXPECT_EQ(monitor->GetLastError(), QString());
    EXPECT_TRUE(status->active);
    // The next tick checks.
    status->Tick();
    EXPECT_NE(monitor->DataMgr()->StatusRow(), QString());
    EXPECT_EQ(monitor->GetLastError(), QString());
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_P(TimersDuringAFileMove, TheConnectionCheckFindsTheServerThereWhileAFileMoves)
{
    MessageRecorder boxes;
    QDateTime before;
    ASSERT_TRUE(host->CheckDatabaseConnection(before));
    ASSERT_NE(before, pelk::conv::zeroDateTime());
    bool connected = false;
    QDateTime during;
    MoveAFile([&] { connected = host->CheckDatabaseConnection(during); });
    EXPECT_TRUE(moving);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(during.isValid());
    EXPECT_NE(during, pelk::conv::zeroDateTime());
    EXPECT_GE(during, before);
    EXPECT_EQ(host->GetPDAEngine()->GetLastError(), QString());
    EXPECT_EQ(boxes.texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Backends, TimersDuringAFileMove, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
