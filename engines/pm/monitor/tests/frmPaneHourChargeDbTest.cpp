// SPDX-License-Identifier: GPL-3.0-or-later
// The stopwatch pane on a seeded firm database, both backends, its ticks and clock injected: the
// day's list of the employee's own items, the three-minute rule and its question, timing with the
// end-time writes by the database's clock, the billable-hour notices, a refused command shown, and
// the switch-off stopping every timed item, a timing the program's end cut short, a timing a
// colleague's settlement took meanwhile, and the ticks while the engine moves a stored file.
#include "PMEngineDbFixture.h"
#include "PMMonitorTestSupport.h"

#include "frmPaneHourCharge.h"

#include "MessageRecorder.h"
#include "PucDataList.h"

#include "PdaeDbAccessEngine.h"
#include "SeededFirmDatabase.h"

#include "PelkConvert.h"
#include "PelkLongWork.h"

#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

class HourChargePaneOnFirmDatabase : public PMOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PMOnFirmDatabase::SetUp());
        today = QDate::currentDate();
        for (int n : {1, 2}) {
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, create_emp_guid, "
                                   "charge_emp_guid) VALUES ($1, $2, '买卖合同纠纷', 20, $3, $3)"),
                    {Guid('C', n), QStringLiteral("2031-%1").arg(n), kAdminEmp});
        }
        StoreItem(Guid('H', 1), Guid('C', 1), kAdminEmp, Day(0) + QStringLiteral(" 00:00:01"));
        StoreItem(Guid('H', 2), Guid('C', 2), kAdminEmp, Day(0) + QStringLiteral(" 00:00:02"));
        StoreItem(Guid('H', 3), Guid('C', 2), kOtherEmp, Day(0) + QStringLiteral(" 00:00:03"));
        StoreItem(Guid('H', 4), Guid('C', 1), kAdminEmp, Day(-1) + QStringLiteral(" 09:00:00"));
        pane = std::make_unique<frmPaneHourCharge>(tickers.Factory(),
                                                    [this] { return QDateTime(today, QTime(12, 0)); });
        pane->SetHostObj(host.get());
        tick = tickers.Of(1000);
        ASSERT_NE(tick, nullptr);
    }

    void TearDown() override
    {
        pane.reset();
        PMOnFirmDatabase::TearDown();
    }

    QString Day(int nOffset) const { return today.addDays(nOffset).toString(QStringLiteral("yyyy-MM-dd")); }

    void StoreItem(const QString &sGuid, const QString &sCase, const QString &sEmp, const QString &sStart)
    {
        Execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                               "start_time, end_time) VALUES ($1, $2, $3, 600, '阅卷', '")
                    + sStart + QStringLiteral("', '") + sStart + QStringLiteral("')"),
                {sGuid, sCase, sEmp});
    }

    QString EndOf(const QString &sGuid)
    {
        return Value(QStringLiteral("SELECT pelk_datetimetext(end_time) FROM d_case_hour_charge WHERE _guid_ = $1"), {sGuid});
    }
    QString StatusOf(const QString &sGuid)
    {
        return Value(QStringLiteral("SELECT item_status FROM d_case_hour_charge WHERE _guid_ = $1"), {sGuid});
    }
    void SetEnd(const QString &sGuid, const QString &sEnd)
    {
        Execute(QStringLiteral("UPDATE d_case_hour_charge SET end_time = start_time WHERE _guid_ = $1"), {sGuid});
        if (!sEnd.isEmpty())
            Execute(QStringLiteral("UPDATE d_case_hour_charge SET end_time = pelk_now() WHERE _guid_ = $1"), {sGuid});
    }

    PucDataList *List() const { return pane->findChild<PucDataList *>(QStringLiteral("pdlData")); }
    QToolButton *Button(const char *name) const { return pane->findChild<QToolButton *>(QLatin1String(name)); }
    QString RowValue(const QString &sGuid, const char *column) const
    {
        QString xml;
        if (!List()->GetDataItem(sGuid, xml))
            return QStringLiteral("(none)");
        PcuGeneralItems row;
        row.Parse(xml);
        return row.GetItemValueByName(QLatin1String(column));
    }
    void Notify(qint32 eType, const QString &sGuid, const QString &sRow = {})
    {
        auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASEHOURCHARGE));
        ASSERT_NE(listener, nullptr);
        QString row = sRow;
        listener->DataChangeNotify(eType, PELK_DATACHANGE_ID_CASEHOURCHARGE, sGuid, &row);
    }

    QDate today;
    ManualTickers tickers;
    ManualTicker *tick = nullptr;
    std::unique_ptr<frmPaneHourCharge> pane;
};

} // namespace

TEST_P(HourChargePaneOnFirmDatabase, TimesItemsByTheDatabasesClockAndStopsThemAtSwitchOff)
{
    pane->StartOperation();
    EXPECT_TRUE(pane->Operating());
    EXPECT_EQ(List()->DataCount(), 2);
    EXPECT_EQ(RowValue(Guid('H', 3), "_guid_"), QStringLiteral("(none)"));
    EXPECT_EQ(RowValue(Guid('H', 4), "_guid_"), QStringLiteral("(none)"));
    // "all" takes the earlier item in; the entry picked is the one ticked.
    pane->PickPeriod(QStringLiteral("all"));
    EXPECT_EQ(List()->DataCount(), 3);
    EXPECT_TRUE(pane->findChild<QAction *>(QStringLiteral("all"))->isChecked());
    EXPECT_FALSE(pane->findChild<QAction *>(QStringLiteral("today"))->isChecked());
    pane->PickPeriod(QStringLiteral("today"));

    // Stopped more than three minutes ago: the question, and No leaves the item stopped.
    ASSERT_TRUE(List()->SelectDataItem(Guid('H', 1)));
    ASSERT_TRUE(Button("cmdStart")->isEnabled());
    {
        MessageRecorder boxes(pelk::MessageAnswer::No);
        Button("cmdStart")->click();
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("该项目已经停止超过３分钟，不可以再开始。需要复制一个项目吗？")});
    }
    EXPECT_FALSE(pane->Rules().IsRunning(Guid('H', 1)));
    // Yes sends the copy command; nothing serves it here, and its refusal is shown.
    {
        MessageRecorder boxes(pelk::MessageAnswer::Yes);
        Button("cmdStart")->click();
        ASSERT_EQ(boxes.texts().size(), 2);
        EXPECT_TRUE(boxes.texts().at(1).startsWith(QStringLiteral("系统不支持该命令："))) << boxes.texts().at(1).toStdString();
        EXPECT_TRUE(boxes.texts().at(1).contains(QStringLiteral("case.copyhourcharge")));
    }
    EXPECT_FALSE(pane->Rules().IsRunning(Guid('H', 1)));

    // Stopped just now: it starts, its end written by the database and the row shown running.
    SetEnd(Guid('H', 1), QStringLiteral("now"));
    MessageRecorder boxes(pelk::MessageAnswer::No);
    Button("cmdStart")->click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    ASSERT_TRUE(pane->Rules().IsRunning(Guid('H', 1)));
    EXPECT_EQ(RowValue(Guid('H', 1), "item_status"), QStringLiteral("1"));
    EXPECT_EQ(RowValue(Guid('H', 1), "s_end_time"), QStringLiteral("*** 进行中 ***"));
    EXPECT_FALSE(Button("cmdStart")->isEnabled());
    EXPECT_TRUE(Button("cmdStop")->isEnabled());

    // The fifteenth tick writes the end time.
    SetEnd(Guid('H', 1), QString());
    const QString start = Day(0) + QStringLiteral(" 00:00:01");
    for (int n = 0; n < 14; ++n)
        tick->Tick();
    EXPECT_EQ(EndOf(Guid('H', 1)), start);
    EXPECT_EQ(pane->findChild<QLabel *>(QStringLiteral("lblEnd"))->text(), QStringLiteral("12:00:00"));
    EXPECT_EQ(pane->findChild<QLabel *>(QStringLiteral("lblMinutes"))->text(), QStringLiteral("12:00"));
    tick->Tick();
    EXPECT_NE(EndOf(Guid('H', 1)), start);
    EXPECT_TRUE(tick->active);

    // A notice of an item added with "立即开始" times it at once; one of an item deleted elsewhere
    // ends its timing.
    StoreItem(Guid('H', 5), Guid('C', 1), kAdminEmp, Day(0) + QStringLiteral(" 00:00:05"));
    Notify(0, Guid('H', 5), QStringLiteral("<row><col name='start_flag' value='1'/></row>"));
    EXPECT_TRUE(pane->Rules().IsRunning(Guid('H', 5)));
    StoreItem(Guid('H', 6), Guid('C', 1), kAdminEmp, Day(0) + QStringLiteral(" 00:00:06"));
    Notify(1, Guid('H', 6), QStringLiteral("<row><col name='start_flag' value='x'/></row>"));
    EXPECT_FALSE(pane->Rules().IsRunning(Guid('H', 6)));
    Notify(1, Guid('H', 6), QStringLiteral("<row><col name='start_flag' value='1'/></row>"));
    EXPECT_TRUE(pane->Rules().IsRunning(Guid('H', 6)));
    Execute(QStringLiteral("DELETE FROM d_case_hour_charge WHERE _guid_ = $1"), {Guid('H', 6)});
    Notify(2, Guid('H', 6));
    EXPECT_FALSE(pane->Rules().IsRunning(Guid('H', 6)));
    EXPECT_EQ(pane->Rules().Running(), (QStringList{Guid('H', 1), Guid('H', 5)}));

    // Stopped in the pane: the row shows the end the database wrote and the minutes up to it, and the
    // other windows of billable hours hear of it (the billable-hour window shows the minutes too).
    auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASEHOURCHARGE));
    ASSERT_NE(listener, nullptr);
    QStringList heard;
    const QMetaObject::Connection hearing = QObject::connect(
        listener, &DataChangeListener::DataUpdated, listener,
        [&](qint32 nDCID, const QString &sDataID, const QString &) { heard << QString::number(nDCID) + u' ' + sDataID; },
        Qt::DirectConnection);
    ASSERT_TRUE(List()->SelectDataItem(Guid('H', 1)));
    Button("cmdStop")->click();
    QObject::disconnect(hearing);
    EXPECT_EQ(heard, QStringList{QString::number(PELK_DATACHANGE_ID_CASEHOURCHARGE) + u' ' + Guid('H', 1)});
    EXPECT_FALSE(pane->Rules().IsRunning(Guid('H', 1)));
    EXPECT_EQ(RowValue(Guid('H', 1), "item_status"), QStringLiteral("2"));
    const QString stoppedAt = EndOf(Guid('H', 1));
    EXPECT_EQ(RowValue(Guid('H', 1), "s_end_time"), stoppedAt);
    const auto from = pelk::conv::toDateTime(RowValue(Guid('H', 1), "s_start_time"));
    const auto to = pelk::conv::toDateTime(stoppedAt);
    ASSERT_TRUE(from && to) << stoppedAt.toStdString();
    EXPECT_EQ(RowValue(Guid('H', 1), "charge_minutes").toLongLong(), from->secsTo(*to) / 60);

    // The switch-off writes every timed item's end and stops it; the list empties.
    SetEnd(Guid('H', 5), QString());
    pane->StopOperation();
    EXPECT_FALSE(pane->Operating());
    EXPECT_TRUE(pane->Rules().Running().isEmpty());
    EXPECT_NE(EndOf(Guid('H', 5)), Day(0) + QStringLiteral(" 00:00:05"));
    EXPECT_EQ(List()->DataCount(), 0);
    for (const char *name : {"cmdCopy", "cmdEdit", "cmdDelete", "cmdStart", "cmdStop"})
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
    EXPECT_TRUE(Button("cmdNew")->isEnabled());
    EXPECT_EQ(pane->findChild<QLabel *>(QStringLiteral("lblMinutes"))->text(), QStringLiteral("00:00"));
    EXPECT_TRUE(pane->findChild<QLabel *>(QStringLiteral("lblStart"))->text().isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, HourChargePaneOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

namespace {

// The program ended while an item was timed (no switch-off): the next start of operation says how
// long the program was not running and lets the user keep that time or drop it, whether the gap is
// short or long. Dropped, the item stays ended at the last end time written.
TEST_P(HourChargePaneOnFirmDatabase, ResumingAfterTheProgramEndedAsksWhetherTheDeadTimeCounts)
{
    struct Case
    {
        const char *name;
        qint64 gapSeconds;
        pelk::MessageAnswer answer;
        bool running;
        const char *span;
    };
    const Case cases[] = {
        {"two minutes kept", 120, pelk::MessageAnswer::Yes, true, "2分钟"},
        {"two minutes dropped", 120, pelk::MessageAnswer::No, false, "2分钟"},
        {"an hour kept", 3600 + 5 * 60, pelk::MessageAnswer::Yes, true, "1小时05分钟"},
        {"an hour dropped", 3600 + 5 * 60, pelk::MessageAnswer::No, false, "1小时05分钟"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pane->StartOperation();
        // The item starts before the gap, which may reach back over midnight: listed whatever its day.
        pane->PickPeriod(QStringLiteral("all"));
        ASSERT_TRUE(List()->SelectDataItem(Guid('H', 1)));
        SetEnd(Guid('H', 1), QStringLiteral("now"));
        {
            MessageRecorder boxes(pelk::MessageAnswer::No);
            Button("cmdStart")->click();
            ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
        }
        ASSERT_TRUE(pane->Rules().IsRunning(Guid('H', 1)));
        // The program ends without a switch-off; its last end-time write lies the gap back.
        pane.reset();
        const QDateTime now =
            *pelk::conv::toDateTime(Value(QStringLiteral("SELECT pelk_datetimetext(pelk_now())")));
        const QString lastAlive = now.addSecs(-c.gapSeconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString started = now.addSecs(-c.gapSeconds - 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        Execute(QStringLiteral("UPDATE d_case_hour_charge SET start_time = '") + started + QStringLiteral("', end_time = '") +
                    lastAlive + QStringLiteral("' WHERE _guid_ = $1"),
                {Guid('H', 1)});

        pane = std::make_unique<frmPaneHourCharge>(tickers.Factory(), [this] { return QDateTime(today, QTime(12, 0)); });
        pane->SetHostObj(host.get());
        {
            // Asked at the start of operation, before anything is pressed.
            MessageRecorder boxes(c.answer);
            pane->StartOperation();
            ASSERT_FALSE(boxes.texts().isEmpty());
            EXPECT_TRUE(boxes.texts().first().startsWith(QStringLiteral("程序上次结束时该项目正在计时，此后程序有") +
                                                         QString::fromUtf8(c.span)))
                << boxes.texts().first().toStdString();
            EXPECT_TRUE(boxes.texts().first().contains(lastAlive)) << boxes.texts().first().toStdString();
        }
        EXPECT_EQ(pane->Rules().IsRunning(Guid('H', 1)), c.running);
        // Dropped, its timing is over: nothing takes it for an item being timed.
        EXPECT_EQ(StatusOf(Guid('H', 1)), c.running ? QStringLiteral("1") : QStringLiteral("2"));
        if (c.running)
            EXPECT_GE(EndOf(Guid('H', 1)), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        else
            EXPECT_EQ(EndOf(Guid('H', 1)), lastAlive);
        // Asked once: 开始 on the dropped item asks nothing of the lost time.
        if (!c.running) {
            pane->PickPeriod(QStringLiteral("all"));
            ASSERT_TRUE(List()->SelectDataItem(Guid('H', 1)));
            MessageRecorder boxes(pelk::MessageAnswer::No);
            Button("cmdStart")->click();
            for (const QString &text : boxes.texts())
                EXPECT_FALSE(text.startsWith(QStringLiteral("程序上次结束时"))) << text.toStdString();
        }
        // Asked once: stopped and started again, the item is as any other.
        pane->StopOperation();
    }
}

// A stored file moving on another thread takes the engine from the window's thread: the write that
// falls due then waits without a word, and the first tick after the move writes the end of that moment.
TEST_P(HourChargePaneOnFirmDatabase, AWriteDueWhileAFileMovesWaitsForTheNextTick)
{
    const QString fileGuid = Guid('F', 9);
    Execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name, file_ext_name, file_content, file_size) "
                           "VALUES ($1, '合同', 'docx', $2, 4096)"),
            {fileGuid, QByteArray(4096, 'x')});
    pane->StartOperation();
    ASSERT_TRUE(List()->SelectDataItem(Guid('H', 1)));
    SetEnd(Guid('H', 1), QStringLiteral("now"));
    MessageRecorder boxes(pelk::MessageAnswer::No);
    Button("cmdStart")->click();
    ASSERT_TRUE(pane->Rules().IsRunning(Guid('H', 1)));
    SetEnd(Guid('H', 1), QString());
    const QString start = Day(0) + QStringLiteral(" 00:00:01");
    for (int n = 0; n < 14; ++n)
        tick->Tick();
    ASSERT_EQ(EndOf(Guid('H', 1)), start);

    // The fifteenth tick comes while the file is read from the database.
    bool moving = false;
    QString endDuringMove;
    const pelk::LongWorkPresenter previous =
        pelk::setLongWorkPresenter([&](const pelk::LongWork &work, pelk::WorkProgress &progress) {
            QObject *object = nullptr;
            host->QueryObject(HOID_PDAENGINE, object);
            auto *engine = qobject_cast<IPdaeDataAccess *>(object);
            moving = engine && engine->IsMovingFile();
            tick->Tick();
            endDuringMove = EndOf(Guid('H', 1));
            work.run(progress);
        });
    const auto restore = qScopeGuard([&] { pelk::setLongWorkPresenter(previous); });
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), fileGuid);
    params.Add(QStringLiteral("file"), dir.path() + QStringLiteral("/moved.docx"));
    QString answer;
    ASSERT_TRUE(host->GetPDAEngine()->SimpleGetDataItem(QStringLiteral("case.getdocfilebydocfileguid"), &params, answer))
        << host->GetPDAEngine()->GetLastError().toStdString();
    EXPECT_TRUE(moving);
    EXPECT_EQ(endDuringMove, start);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(tick->active);
    EXPECT_EQ(QFileInfo(dir.path() + QStringLiteral("/moved.docx")).size(), 4096);

    // The next tick writes.
    tick->Tick();
    EXPECT_NE(EndOf(Guid('H', 1)), start);
    EXPECT_EQ(StatusOf(Guid('H', 1)), QStringLiteral("1"));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    pane->StopOperation();
}

// The same pane with the recording billable-hour library of the host's tests answering the item
// commands and raising their notices (2006) as the real one does.
class HourChargePaneWithItemLibrary : public HourChargePaneOnFirmDatabase
{
protected:
    static inline const QString kTestLib = QStringLiteral("HostTestLibs.TestHourChargeLib");

    QString ExtraLibsXml() override
    {
        // The right keys of the commands the library answers, unless the firm's seed has them.
        qint32 n = 0;
        for (const QString &key : {QStringLiteral("case.newhourcharge"), QStringLiteral("case.edithourcharge"),
                                   QStringLiteral("case.delhourcharge"), QStringLiteral("case.sumhourcharge")}) {
            if (Value(QStringLiteral("SELECT func_uid FROM s_sys_func WHERE func_uid = $1"), {key}).isEmpty())
                Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ($1, $2, $1)"),
                        {key, QStringLiteral("9905%1").arg(++n, 4, 10, QLatin1Char('0'))});
        }
        return HostFixture::LibXml(kTestLib);
    }

    QObject *Library() const { return dynamic_cast<QObject *>(host->GetCHLMgr()->GetModuleObject(kTestLib)); }
    QStringList Sent() const { return Library()->property("names").toStringList(); }
};

} // namespace

// New, edit and delete answered by the library: the list follows their notices, an item added
// without "立即开始" stays stopped, a timed item deleted elsewhere is written no more, and a refusal
// shows the host's reason.
TEST_P(HourChargePaneWithItemLibrary, FollowsTheNoticesOfTheItemCommands)
{
    ASSERT_NE(Library(), nullptr);
    pane->StartOperation();
    ASSERT_EQ(List()->DataCount(), 2);
    MessageRecorder boxes(pelk::MessageAnswer::Yes);

    StoreItem(Guid('H', 7), Guid('C', 1), kAdminEmp, Day(0) + QStringLiteral(" 00:00:07"));
    Library()->setProperty("newguid", Guid('H', 7));
    Button("cmdNew")->click();
    EXPECT_EQ(List()->DataCount(), 3);
    EXPECT_EQ(RowValue(Guid('H', 7), "_guid_"), Guid('H', 7));
    EXPECT_FALSE(pane->Rules().IsRunning(Guid('H', 7)));

    // Timed, then deleted through the library: the notice ends its timing and the writes stop.
    SetEnd(Guid('H', 7), QStringLiteral("now"));
    ASSERT_TRUE(List()->SelectDataItem(Guid('H', 7)));
    Button("cmdStart")->click();
    ASSERT_TRUE(pane->Rules().IsRunning(Guid('H', 7)));
    Button("cmdEdit")->click();
    // Yes to the question stops the item before the dialog edits it.
    EXPECT_FALSE(pane->Rules().IsRunning(Guid('H', 7)));
    Button("cmdStart")->click();
    ASSERT_TRUE(pane->Rules().IsRunning(Guid('H', 7)));
    // Deleted from another window while timed: the library's notice ends the timing, and the
    // fifteenth tick writes nothing for it.
    Execute(QStringLiteral("DELETE FROM d_case_hour_charge WHERE _guid_ = $1"), {Guid('H', 7)});
    ASSERT_TRUE(Run(Cmd(QStringLiteral("case.delhourcharge"), {{QStringLiteral("guid"), Guid('H', 7)}})))
        << host->GetLastError().toStdString();
    EXPECT_FALSE(pane->Rules().IsRunning(Guid('H', 7)));
    EXPECT_TRUE(pane->Rules().Running().isEmpty());
    EXPECT_EQ(List()->DataCount(), 2);
    for (int n = 0; n < 15; ++n)
        tick->Tick();
    EXPECT_EQ(Sent(), (QStringList{QStringLiteral("case.newhourcharge"), QStringLiteral("case.edithourcharge"),
                                   QStringLiteral("case.delhourcharge")}));
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("正在计时的项目不可以修改，停止计时进行修改吗？")}));

    // A refusal: the library's reason in the engine's error box.
    Library()->setProperty("result.case.sumhourcharge", QStringLiteral("fail"));
    Library()->setProperty("error.case.sumhourcharge", QStringLiteral("没有权限汇总计费项目。"));
    MessageRecorder refused;
    Button("cmdMgmt")->click();
    ASSERT_EQ(refused.texts().size(), 1);
    EXPECT_TRUE(refused.texts().at(0).contains(QStringLiteral("没有权限汇总计费项目。"))) << refused.texts().at(0).toStdString();
    pane->StopOperation();
}

namespace {

// A colleague's settlement of the case at his own workstation, as the statistics window runs it: the
// items a run would count, then the settlement of exactly those, without a fee entry or document.
QStringList SettleAtAnotherWorkstation(const QString &sConnectionString, const QString &sCase, const QString &sEmp,
                                       const QString &sToDate)
{
    PdaeDbAccessEngine colleague;
    EXPECT_EQ(pelk::firmdb::test::openInstalledEngine(colleague, sConnectionString), QString());
    PcuGeneralItems params;
    params.Add(QStringLiteral("caseguid"), sCase);
    params.Add(QStringLiteral("empguid"), sEmp);
    params.Add(QStringLiteral("fromdate"), QStringLiteral("1899-12-30"));
    params.Add(QStringLiteral("todate"), sToDate);
    QString listed = QStringLiteral(";");
    QStringList guids;
    QStringList names;
    EXPECT_TRUE(colleague.SimpleGetDataRows(
        QStringLiteral("case.hourchargestat_listonly"), &params, [&](const QStringList &cNames) { names = cNames; },
        [&](QList<QString> &cValues) {
            const QString guid = cValues.value(names.indexOf(QStringLiteral("_guid_")));
            guids << guid;
            listed += guid + u':' + cValues.value(names.indexOf(QStringLiteral("row_version"))) + u';';
        }))
        << colleague.GetLastError().toStdString();
    params.Add(QStringLiteral("transtitle"), QString());
    params.Add(QStringLiteral("docguid"), QString());
    params.Add(QStringLiteral("statguid"), QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    params.Add(QStringLiteral("items"), listed);
    params.Add(QStringLiteral("itemcount"), QString::number(guids.size()));
    params.Add(QStringLiteral("firmguid"), QString());
    EXPECT_TRUE(colleague.SimpleExecuteSQL(QStringLiteral("case.hourchargestat"), &params))
        << colleague.GetLastError().toStdString();
    return guids;
}

} // namespace

// The workstation was held still while an item was timed (asleep, or a box left open): its last write
// lies four minutes back, and a colleague's settlement bills the item meanwhile. The next write finds
// it settled: the timing stops, the user is told, and the time from then on goes on a copy that
// nothing settled.
TEST_P(HourChargePaneWithItemLibrary, ATimingSettledMeanwhileStopsSaysSoAndGoesOnOnACopy)
{
    Execute(QStringLiteral("UPDATE d_case SET charge_type = 2 WHERE _guid_ = $1"), {Guid('C', 1)});
    pane->StartOperation();
    ASSERT_TRUE(List()->SelectDataItem(Guid('H', 1)));
    SetEnd(Guid('H', 1), QStringLiteral("now"));
    {
        MessageRecorder boxes(pelk::MessageAnswer::No);
        Button("cmdStart")->click();
        ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    }
    ASSERT_TRUE(pane->Rules().IsRunning(Guid('H', 1)));
    Execute(QStringLiteral("UPDATE d_case_hour_charge SET start_time = pelk_addminutes(pelk_now(), -10), "
                           "end_time = pelk_addminutes(pelk_now(), -4) WHERE _guid_ = $1"),
            {Guid('H', 1)});
    const QString settledEnd = EndOf(Guid('H', 1));
    const QStringList settled = SettleAtAnotherWorkstation(database().connectionString(), Guid('C', 1), kAdminEmp, Day(0));
    ASSERT_TRUE(settled.contains(Guid('H', 1))) << settled.join(u' ').toStdString();
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE _guid_ = $1 AND calc_flag = 1"),
                    {Guid('H', 1)}),
              1);

    // The copy the item dialog saves, started at once.
    StoreItem(Guid('H', 8), Guid('C', 1), kAdminEmp, Value(QStringLiteral("SELECT pelk_datetimetext(pelk_now())")));
    Library()->setProperty("copyguid", Guid('H', 8));
    MessageRecorder boxes(pelk::MessageAnswer::Yes);
    for (int n = 0; n < 15; ++n)
        tick->Tick();
    ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.texts().at(0), QStringLiteral("该计时项目已被结算或在别处修改，计时已停止，此后的时间没有计入该项目。\n"
                                                  "需要复制一个项目继续计时吗？"));
    EXPECT_FALSE(pane->Rules().IsRunning(Guid('H', 1)));
    EXPECT_EQ(EndOf(Guid('H', 1)), settledEnd);
    EXPECT_EQ(RowValue(Guid('H', 1), "_guid_"), QStringLiteral("(none)"));
    EXPECT_EQ(Sent(), QStringList{QStringLiteral("case.copyhourcharge")});
    const QString copied = Library()->property("commands").toStringList().value(0);
    EXPECT_TRUE(copied.contains(Guid('H', 1))) << copied.toStdString();
    EXPECT_EQ(pane->Rules().Running(), QStringList{Guid('H', 8)});

    // The copy is timed and written as any item, and nothing holds it settled.
    const QString copyStart = EndOf(Guid('H', 8));
    Execute(QStringLiteral("UPDATE d_case_hour_charge SET end_time = start_time WHERE _guid_ = $1"), {Guid('H', 8)});
    for (int n = 0; n < 15; ++n)
        tick->Tick();
    EXPECT_GE(EndOf(Guid('H', 8)), copyStart);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE _guid_ = $1 AND calc_flag = 0 "
                                   "AND stat_guid IS NULL AND item_status = 1"),
                    {Guid('H', 8)}),
              1);
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join(u'|').toStdString();

    // The stop of a timing settled before the tick found it says so too.
    Execute(QStringLiteral("UPDATE d_case_hour_charge SET end_time = pelk_addminutes(pelk_now(), -4), "
                           "start_time = pelk_addminutes(pelk_now(), -5) WHERE _guid_ = $1"),
            {Guid('H', 8)});
    EXPECT_TRUE(SettleAtAnotherWorkstation(database().connectionString(), Guid('C', 1), kAdminEmp, Day(0))
                    .contains(Guid('H', 8)));
    ASSERT_TRUE(List()->SelectDataItem(Guid('H', 8)));
    Button("cmdStop")->click();
    ASSERT_EQ(boxes.texts().size(), 2) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.texts().at(1), QStringLiteral("该计时项目已被结算或在别处修改，计时已停止，此后的时间没有计入该项目。"));
    EXPECT_TRUE(pane->Rules().Running().isEmpty());
    EXPECT_EQ(Sent(), QStringList{QStringLiteral("case.copyhourcharge")});

    // A log-off or exit that finds the timed item settled says so as well, and offers no copy.
    StoreItem(Guid('H', 9), Guid('C', 1), kAdminEmp, Value(QStringLiteral("SELECT pelk_datetimetext(pelk_now())")));
    pane->PickPeriod(QStringLiteral("today"));
    ASSERT_TRUE(List()->SelectDataItem(Guid('H', 9)));
    Button("cmdStart")->click();
    ASSERT_TRUE(pane->Rules().IsRunning(Guid('H', 9)));
    Execute(QStringLiteral("UPDATE d_case_hour_charge SET end_time = pelk_addminutes(pelk_now(), -4), "
                           "start_time = pelk_addminutes(pelk_now(), -5) WHERE _guid_ = $1"),
            {Guid('H', 9)});
    EXPECT_TRUE(SettleAtAnotherWorkstation(database().connectionString(), Guid('C', 1), kAdminEmp, Day(0))
                    .contains(Guid('H', 9)));
    pane->StopOperation();
    ASSERT_EQ(boxes.texts().size(), 3) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(boxes.texts().at(2), QStringLiteral("该计时项目已被结算或在别处修改，计时已停止，此后的时间没有计入该项目。"));
    EXPECT_TRUE(pane->Rules().Running().isEmpty());
    EXPECT_EQ(Sent(), QStringList{QStringLiteral("case.copyhourcharge")});
}

// The program was killed while an item was timed: the item stays stored as timed (status 1), its last
// write a minute back, and nothing times it. The next log-on asks about it, the list not showing it as
// timed while the question is open; whatever the answer its timing ends stopped, and a settlement of
// the case bills it.
TEST_P(HourChargePaneWithItemLibrary, ATimingAKilledProgramLeftIsAskedAboutAtLogOnAndThenBilled)
{
    struct Case
    {
        const char *name;
        int item;
        int caseNo;
        pelk::MessageAnswer answer;
        bool timedOn;
    };
    const Case cases[] = {
        {"the lost time dropped", 1, 1, pelk::MessageAnswer::No, false},
        {"the lost time kept and timed on", 2, 2, pelk::MessageAnswer::Yes, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = Guid('H', c.item);
        Execute(QStringLiteral("UPDATE d_case SET charge_type = 2 WHERE _guid_ = $1"), {Guid('C', c.caseNo)});
        pane->StartOperation();
        ASSERT_TRUE(List()->SelectDataItem(item));
        SetEnd(item, QStringLiteral("now"));
        {
            MessageRecorder boxes(pelk::MessageAnswer::No);
            Button("cmdStart")->click();
            ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
        }
        ASSERT_TRUE(pane->Rules().IsRunning(item));
        // Killed: no switch-off, and its last write lies a minute back.
        pane.reset();
        const QDateTime now = *pelk::conv::toDateTime(Value(QStringLiteral("SELECT pelk_datetimetext(pelk_now())")));
        const QString lastAlive = now.addSecs(-60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        Execute(QStringLiteral("UPDATE d_case_hour_charge SET start_time = '")
                    + now.addSecs(-300).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("', end_time = '")
                    + lastAlive + QStringLiteral("' WHERE _guid_ = $1"),
                {item});
        ASSERT_EQ(StatusOf(item), QStringLiteral("1"));

        pane = std::make_unique<frmPaneHourCharge>(tickers.Factory(), [this] { return QDateTime(today, QTime(12, 0)); });
        pane->SetHostObj(host.get());
        QStringList asked;
        QStringList shownWhileAsked;
        const pelk::MessagePresenter previous = pelk::setMessagePresenter([&](const pelk::MessageRequest &request) {
            asked << request.text;
            shownWhileAsked << RowValue(item, "item_status");
            // The copy offered after No is declined.
            return asked.size() == 1 ? c.answer : pelk::MessageAnswer::No;
        });
        pane->StartOperation();
        pelk::setMessagePresenter(previous);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked.first().startsWith(QStringLiteral("程序上次结束时该项目正在计时，此后程序有1分钟")))
            << asked.first().toStdString();
        EXPECT_TRUE(asked.first().contains(lastAlive)) << asked.first().toStdString();
        EXPECT_NE(shownWhileAsked.first(), QStringLiteral("1"));
        EXPECT_EQ(pane->Rules().IsRunning(item), c.timedOn);
        if (c.timedOn) {
            EXPECT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
            EXPECT_EQ(StatusOf(item), QStringLiteral("1"));
            // Timed on, the settlement leaves it for later; the log-off stops it.
            EXPECT_FALSE(SettleAtAnotherWorkstation(database().connectionString(), Guid('C', c.caseNo), kAdminEmp, Day(0))
                             .contains(item));
            pane->StopOperation();
            EXPECT_GE(EndOf(item), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        } else {
            EXPECT_EQ(asked, (QStringList{asked.first(), QStringLiteral("需要复制一个项目继续计时吗？")}));
            EXPECT_EQ(EndOf(item), lastAlive);
        }
        EXPECT_EQ(StatusOf(item), QStringLiteral("2"));
        EXPECT_NE(RowValue(item, "item_status"), QStringLiteral("1"));
        EXPECT_TRUE(SettleAtAnotherWorkstation(database().connectionString(), Guid('C', c.caseNo), kAdminEmp, Day(0))
                        .contains(item));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM d_case_hour_charge WHERE _guid_ = $1 AND calc_flag = 1"),
                        {item}),
                  1);
        // Asked once: the next log-on asks nothing.
        pane->StopOperation();
        MessageRecorder boxes(pelk::MessageAnswer::No);
        pane->StartOperation();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
        pane->StopOperation();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, HourChargePaneWithItemLibrary, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
