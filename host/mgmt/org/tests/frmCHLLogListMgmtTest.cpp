// SPDX-License-Identifier: GPL-3.0-or-later
// The SMS log and the notice window opened by "smslog.mgmt" and "info.mgmt" on a seeded firm database
// of both backends, through the installed libraries: the status or type and whole-day date range, the
// employee's own messages only, the notices each window follows, the commands and the delete question,
// the icon strips of the skin and the layout from 400 x 300 up.
#include "OrgMgmtWindowFixture.h"

#include "frmCHLLogListMgmt.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PdaeDbAccessEngine.h"
#include "PelkInterfaceEnums.h"
#include "SkinChangeListener.h"

#include "PucDataList.h"
#include "PucDateInput.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "MessageRecorder.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>

namespace {

using Kind = frmCHLLogListMgmt::Kind;

// The fixture signs in as another employee, so a message stored under this key must stay out of
// the outbox. Guid() writes decimal digits only, so no row key can collide with it.
const QString kColleague = QStringLiteral("{10C00000-0000-0000-0000-0000000000E2}");

// Pads n with zeros to the twelve digits of the last group: Guid(11) ends in 000000000011, the key
// the icon test spells out as a literal. The number must be unique within a table, because the
// inserts use it as the row's _guid_.
QString Guid(int n)
{
    return QStringLiteral("{10C00000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// A skin whose data files are those of the installed default skin; bIcons: it names both icon strips.
class StripSkin : public FakeSkin
{
public:
    explicit StripSkin(bool bIcons)
        : FakeSkin(QStringLiteral("strips"))
    {
        // The two option keys are the whole difference between the skins. Without them the
        // pictures and the colour below are still on offer, which lets a test see whether a window
        // gets as far as using them.
        if (bIcons) {
            options.insert(QStringLiteral("pm/icons/smsstatus"), QStringLiteral("pm/smsstatus.png"));
            options.insert(QStringLiteral("pm/icons/infotype"), QStringLiteral("pm/infotype.png"));
        }
        // One plain picture serves every button, since the tests ask only whether a button has an
        // icon, not which one.
        QPixmap red(16, 16);
        red.fill(Qt::red);
        for (const char *id : {"btn.refresh.gif", "btn.add.gif", "btn.edit.gif", "btn.delete.gif", "btn.view.gif",
                               "btn.close.gif"})
            icons.insert(QLatin1String(id), QIcon(red));
        // The number is read with blue in the high byte: FF is blue, 80 green and 00 red, so the
        // window colour expected in the icon test is QColor(0x00, 0x80, 0xFF).
        options.insert(QStringLiteral("main/colorset/backcolor"), QStringLiteral("&HFF8000"));
    }

    // The path is joined from adjacent string literals, so PELK_SOURCE_DIR must be defined as a
    // quoted string. The strip files therefore come from the source tree and must exist there for
    // the icon checks to pass.
    QString GetDataFileFullName(const QString &sFile) const override
    {
        return QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/default/") + sFile;
    }
};

// The row helpers write straight into the tables, which sends no change notice. An open window
// therefore shows such a row only after Refresh or Notify makes it read again, and several tests
// depend on that gap.
class LogListWindow : public OrgMgmtWindowTest
{
protected:
    void Seed() override
    {
        option.SetOption(QStringLiteral("sms_capacity"), QStringLiteral("1"), QStringLiteral("@database"),
                         QStringLiteral("general"));
    }

    // The creation time is passed in rather than left to the database, because the date range and
    // the order of the list are tested against it. Recipient, number and categories are fixed;
    // owner, status and time are what tests vary.
    void Sms(int n, const QString &sEmp, qint64 nStatus, const QDateTime &dtCreated)
    {
        Execute(QStringLiteral("INSERT INTO d_pm_sms (_guid_, empguid, recipient, mobileno, content, smsstatus, "
                               "categories, _create_time_) VALUES ($1, $2, '乙;', '13800000001;', $3, $4, 0, $5)"),
                {Guid(n), sEmp, QStringLiteral("短信内容%1").arg(n), nStatus, dtCreated});
    }

    // Every notice is stored under the administrator, so tests of this window vary type and
    // publishing time but not the owner.
    void Info(int n, qint64 nType, const QDateTime &dtPublished)
    {
        Execute(QStringLiteral("INSERT INTO d_pm_info (_guid_, info_type, info_subject, info_desc, publish_time, "
                               "create_emp_guid, publisher) VALUES ($1, $2, $3, $4, $5, $6, '管理员')"),
                {Guid(n), nType, QStringLiteral("通知标题%1").arg(n), QStringLiteral("通知内容%1").arg(n), dtPublished,
                 kAdminEmp});
    }

    void TearDown() override
    {
        // Both windows may be open; the fixture closes the last one it opened.
        DeleteTopLevelWindows(QStringLiteral("frmCHLSmsLogMgmt"));
        DeleteTopLevelWindows(QStringLiteral("frmCHLInfoMgmt"));
        OrgMgmtWindowTest::TearDown();
    }

    // Both windows are the same class; the command alone decides which kind opens. The object
    // names must match those in TearDown, or a window left open by a test would not be deleted
    // there.
    frmCHLLogListMgmt *Open(Kind eKind)
    {
        return eKind == Kind::SmsLog
                   ? OrgMgmtWindowTest::Open<frmCHLLogListMgmt>(QStringLiteral("smslog.mgmt"),
                                                                QStringLiteral("frmCHLSmsLogMgmt"))
                   : OrgMgmtWindowTest::Open<frmCHLLogListMgmt>(QStringLiteral("info.mgmt"),
                                                                QStringLiteral("frmCHLInfoMgmt"));
    }

    // The listener is looked up under the family id, while nDCID carries the finer id that each
    // window tells apart. The ASSERT leaves only this helper, so a caller that must stop as well
    // wraps the call in ASSERT_NO_FATAL_FAILURE.
    void Notify(qint32 eType, qint32 nDCID, const QString &sID)
    {
        auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_PM));
        ASSERT_NE(listener, nullptr);
        listener->DataChangeNotify(eType, nDCID, sID);
    }

    static PucDataList *List(QWidget *w) { return FindControl<PucDataList>(w, "pdlList"); }
    // The filter box has a different object name in each window. findChild gives null when there
    // is no such box, so the opening tests assert the result before using it.
    static QComboBox *Filter(frmCHLLogListMgmt *w)
    {
        return w->findChild<QComboBox *>(w->WindowKind() == Kind::SmsLog ? QStringLiteral("icStatus")
                                                                         : QStringLiteral("icType"));
    }

    // The keys listed, in list order.
    static QStringList Keys(QWidget *w)
    {
        QStringList keys;
        PucDataList *list = List(w);
        // The key column is found by field name, so moving or adding columns does not disturb the
        // tests.
        const qint32 key = list->GetReportControlColItemIndex(QStringLiteral("_guid_"));
        list->DataListControl()->RecordModel()->ForEachRecord(
            [&](PucRecord &record) { keys.append(record.Value(key)); });
        return keys;
    }

    // A missing row gives a marker text, so the comparison fails readably instead of dereferencing
    // null. For a message stored with status 1 the result is the caption 待发送, not the number.
    static QString Shown(QWidget *w, const QString &sKey, const char *field)
    {
        PucDataList *list = List(w);
        PucRecord *record = list->GetReportRecordByKeyValue(sKey);
        if (!record)
            return QStringLiteral("<no row>");
        // What the cell shows: its value through the column's captions.
        const qint32 item = list->GetReportControlColItemIndex(QLatin1String(field));
        return list->DataListControl()->RecordModel()->Column(item).DisplayText(record->Value(item));
    }

    // Sets the pickers and the filter as a user would, then presses Refresh. An invalid date means
    // an empty picker, which is how the cases ask for an open end of the range.
    static void Refresh(frmCHLLogListMgmt *w, const QDate &from, const QDate &to, const QString &sFilter)
    {
        for (auto [name, date] : {std::pair{"dtpFrom", from}, std::pair{"dtpTo", to}}) {
            auto *input = FindControl<PucDateInput>(w, name);
            if (date.isValid())
                input->SetDate(date);
            else
                input->SetHasDate(false);
        }
        QComboBox *filter = Filter(w);
        // findText gives -1 for an unknown caption, which leaves the box without a selection. The
        // ASSERT then returns before the click, so a misspelt caption cannot pass as an empty
        // result.
        filter->setCurrentIndex(filter->findText(sFilter));
        ASSERT_GE(filter->currentIndex(), 0) << sFilter.toStdString();
        FindControl<QPushButton>(w, "cmdRefresh")->click();
    }
};

} // namespace

TEST_P(LogListWindow, OpensWithEveryStatusFromTheFirstOfLastMonthAndListsOnlyMyMessagesByWholeDays)
{
    const QDate today = QDate::currentDate();
    const QDateTime midnight(today, QTime(0, 0));
    // The rows sit on both sides of each limit: 1 is this afternoon and 2 a minute into tomorrow,
    // 4 is on 1949-10-01 and 5 the evening before. Row 6 is the latest of today but belongs to the
    // colleague, so it would head the list if the owner were ignored.
    Sms(1, kAdminEmp, 1, midnight.addSecs(15 * 3600));
    Sms(2, kAdminEmp, 1, midnight.addDays(1).addSecs(60));
    Sms(3, kAdminEmp, 2, midnight.addDays(-1).addSecs(9 * 3600));
    Sms(4, kAdminEmp, 3, QDateTime(QDate(1949, 10, 1), QTime(8, 0)));
    Sms(5, kAdminEmp, 3, QDateTime(QDate(1949, 9, 30), QTime(23, 0)));
    Sms(6, kColleague, 1, midnight.addSecs(16 * 3600));
    frmCHLLogListMgmt *w = Open(Kind::SmsLog);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("手机短信发送管理"));
    QComboBox *status = Filter(w);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->currentIndex(), 0);
    EXPECT_EQ(status->itemText(0), QStringLiteral("（所有状态）"));
    EXPECT_EQ(status->findText(QStringLiteral("发送失败")), 3);
    // Only year and month are used, so the day to which addMonths shortens does not matter: 31
    // March gives the end of February and then 1 February, and a day in January gives 1 December
    // of the year before.
    const QDate monthAgo = today.addMonths(-1);
    EXPECT_EQ(w->LoadedFrom(), QDate(monthAgo.year(), monthAgo.month(), 1));
    EXPECT_EQ(w->LoadedTo(), today);
    EXPECT_EQ(w->LoadedFilter(), 0);
    // Newest comes first: today's message, then yesterday's. Yesterday is inside the opening range
    // on every date, since that range starts no later than the first of the previous month.
    EXPECT_EQ(Keys(w), (QStringList{Guid(1), Guid(3)}));
    EXPECT_EQ(Shown(w, Guid(1), "SmsStatus"), QStringLiteral("待发送"));
    EXPECT_EQ(Shown(w, Guid(3), "SmsStatus"), QStringLiteral("已发送"));
    EXPECT_EQ(Shown(w, Guid(1), "s_FormatRec"), QStringLiteral("乙;"));

    // A default QDate is invalid, so Refresh() empties the picker for it.
    const QDate none;
    struct Case
    {
        const char *name;
        QDate from;
        QDate to;
        QString status;
        QStringList keys;
    } const cases[] = {
        {"today alone, 15:00 in, tomorrow out", today, today, QStringLiteral("（所有状态）"), {Guid(1)}},
        {"up to tomorrow, waiting ones", today, today.addDays(1), QStringLiteral("待发送"), {Guid(2), Guid(1)}},
        {"empty pickers: 1949-10-01 to today", none, none, QStringLiteral("（所有状态）"), {Guid(1), Guid(3), Guid(4)}},
        {"failed ones from the founding day's eve", QDate(1949, 9, 30), today, QStringLiteral("发送失败"),
         {Guid(4), Guid(5)}},
        {"a status without messages", none, none, QStringLiteral("已取消"), {}},
    };
    // The cases share one window, and each sets both dates and the status anew. With empty pickers
    // rows 1, 3 and 4 remain: 2 lies after today and 5 before 1949-10-01. Naming 1949-09-30
    // outright brings 5 in. The last case matches nothing, which must give an empty list and no
    // message.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        Refresh(w, c.from, c.to, c.status);
        EXPECT_EQ(Keys(w), c.keys);
        // For empty pickers the window must report invalid dates, not the limits it applies in
        // their place.
        EXPECT_EQ(w->LoadedFrom(), c.from);
        EXPECT_EQ(w->LoadedTo(), c.to);
        EXPECT_EQ(messages.texts(), QStringList());
    }
    EXPECT_EQ(List(w)->DataListControl()->EmptyText(), QStringLiteral("\r\n\r\n（选定范围内没有发送短信记录）"));
    EXPECT_TRUE(List(w)->DataListControl()->PreviewMode());
    EXPECT_EQ(List(w)->DataListControl()->PreviewIndent(), QMargins(210, 3, 0, 8));
}

TEST_P(LogListWindow, TheNoticeWindowListsNoticesByTypeAndWholePublishingDays)
{
    const QDate today = QDate::currentDate();
    const QDateTime midnight(today, QTime(0, 0));
    // The same limits as for messages, now on the publishing time: 1 is inside today and 2 a
    // minute past it. Row 3 stands exactly at midnight two days ago, which the opening range still
    // covers on the first of a month: on 1 March it is in February.
    Info(1, 1, midnight.addSecs(15 * 3600));
    Info(2, 3, midnight.addDays(1).addSecs(60));
    Info(3, 3, midnight.addDays(-2));
    Info(4, 100, QDateTime(QDate(1949, 10, 1), QTime(8, 0)));
    frmCHLLogListMgmt *w = Open(Kind::Info);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("所内发布信息管理"));
    QComboBox *type = Filter(w);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->itemText(0), QStringLiteral("（所有类型）"));
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_EQ(w->LoadedFilter(), 0);
    EXPECT_EQ(Keys(w), (QStringList{Guid(1), Guid(3)}));
    EXPECT_EQ(Shown(w, Guid(3), "info_type"), QStringLiteral("会议"));
    EXPECT_EQ(Shown(w, Guid(1), "info_subject"), QStringLiteral("通知标题1"));

    const QDate none;
    struct Case
    {
        const char *name;
        QDate from;
        QDate to;
        QString type;
        QStringList keys;
    } const cases[] = {
        {"today alone, 15:00 in, tomorrow out", today, today, QStringLiteral("（所有类型）"), {Guid(1)}},
        {"meetings up to tomorrow", none, today.addDays(1), QStringLiteral("会议"), {Guid(2), Guid(3)}},
        {"empty pickers: 1949-10-01 to today", none, none, QStringLiteral("（所有类型）"),
         {Guid(1), Guid(3), Guid(4)}},
        {"a type without notices", none, none, QStringLiteral("公告"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Refresh(w, c.from, c.to, c.type);
        EXPECT_EQ(Keys(w), c.keys);
    }
    EXPECT_EQ(List(w)->DataListControl()->EmptyText(), QStringLiteral("\r\n\r\n（选定范围内没有发布的信息）"));
}

TEST_P(LogListWindow, EachWindowFollowsItsOwnNoticesOnly)
{
    const QDateTime now = QDateTime(QDate::currentDate(), QTime(9, 0));
    // The times are a minute apart so that the order of the lists is fixed, and notices are
    // numbered from 11 so that a key shows at once which table it came from.
    Sms(1, kAdminEmp, 1, now);
    Sms(2, kAdminEmp, 1, now.addSecs(60));
    Info(11, 1, now);
    Info(12, 1, now.addSecs(60));
    frmCHLLogListMgmt *sms = Open(Kind::SmsLog);
    frmCHLLogListMgmt *info = Open(Kind::Info);
    ASSERT_NE(sms, nullptr);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(Keys(sms), (QStringList{Guid(2), Guid(1)}));
    ASSERT_EQ(Keys(info), (QStringList{Guid(12), Guid(11)}));
    // Rows written behind the windows' backs show only when a window reads again.
    Sms(3, kAdminEmp, 1, now.addSecs(120));
    Info(13, 1, now.addSecs(120));

    // The cases build on each other and must keep their order: each expects the lists as the one
    // before left them. Row 13 or row 3 appearing proves a full read, because the notice names
    // another key. Row 12 vanishing proves that there was no read, because the table still holds
    // it and a read would bring it back.
    struct Case
    {
        const char *name;
        qint32 type;
        qint32 id;
        QString dataID;
        QStringList smsKeys;
        QStringList infoKeys;
    } const cases[] = {
        {"a notice of 5004 is not the outbox's", PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_PMINFO, Guid(11),
         {Guid(2), Guid(1)}, {Guid(13), Guid(12), Guid(11)}},
        {"a deleted notice goes without a read", PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_PMINFO, Guid(12),
         {Guid(2), Guid(1)}, {Guid(13), Guid(11)}},
        {"another family's id changes nothing", PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_PM, Guid(1),
         {Guid(2), Guid(1)}, {Guid(13), Guid(11)}},
        {"an updated message reloads the outbox only", PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_PMSMS, Guid(1),
         {Guid(3), Guid(2), Guid(1)}, {Guid(13), Guid(11)}},
        {"a deleted message takes its row only", PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_PMSMS, Guid(2),
         {Guid(3), Guid(1)}, {Guid(13), Guid(11)}},
        {"a deletion of an unlisted key keeps every row", PELK_DCT_DATADELETED, PELK_DATACHANGE_ID_PMSMS, Guid(99),
         {Guid(3), Guid(1)}, {Guid(13), Guid(11)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without the wrapper a missing listener would end only Notify(), and the comparisons
        // below would go on against lists that no notice had reached.
        ASSERT_NO_FATAL_FAILURE(Notify(c.type, c.id, c.dataID));
        EXPECT_EQ(Keys(sms), c.smsKeys);
        EXPECT_EQ(Keys(info), c.infoKeys);
    }
    // Nothing was deleted in the database: the rows went from the lists alone.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_pm_sms")), QStringLiteral("3"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_pm_info")), QStringLiteral("3"));
}

TEST_P(LogListWindow, ButtonsWaitForARowAndDeleteAsksFirst)
{
    Sms(1, kAdminEmp, 1, QDateTime(QDate::currentDate(), QTime(9, 0)));
    frmCHLLogListMgmt *w = Open(Kind::SmsLog);
    ASSERT_NE(w, nullptr);
    PucDataList *list = List(w);
    ASSERT_EQ(Keys(w), QStringList{Guid(1)});
    // The row buttons depend on a current row, so the row is selected before they are checked and
    // pressed.
    ASSERT_TRUE(list->SelectDataItem(Guid(1)));
    for (const char *name : {"cmdEdit", "cmdDelete", "cmdView", "cmdNew"})
        EXPECT_TRUE(FindControl<QPushButton>(w, name)->isEnabled()) << name;

    {
        // Each answer has its own block, so the recorder that says No is gone before the one that
        // says Yes takes over.
        MessageRecorder messages(pelk::MessageAnswer::No);
        FindControl<QPushButton>(w, "cmdDelete")->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("删除信息"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定要删除该短信吗？          \r\n\r\n"));
        EXPECT_EQ(messages.shown[0].buttons, pelk::MessageButtons::YesNo);
        // The second of the two buttons, No, is the default, so confirming the question without
        // thought does not delete.
        EXPECT_EQ(messages.shown[0].defaultButton, 2);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_pm_sms")), QStringLiteral("1"));
        EXPECT_EQ(Keys(w), QStringList{Guid(1)});
    }
    {
        // Yes: the library deletes the message and its notice takes the row.
        MessageRecorder messages(pelk::MessageAnswer::Yes);
        FindControl<QPushButton>(w, "cmdDelete")->click();
        // At least one message, not exactly one: the question is pinned down, while anything the
        // library may report after a Yes is left open.
        ASSERT_GE(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("删除信息"));
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_pm_sms")), QStringLiteral("0"));
        // Refresh was not pressed, so the row can have gone only through the deletion notice.
        EXPECT_EQ(Keys(w), QStringList());
    }
    // Without a row the row buttons are off and pressing them does nothing.
    for (const char *name : {"cmdEdit", "cmdDelete", "cmdView"}) {
        SCOPED_TRACE(name);
        auto *button = FindControl<QPushButton>(w, name);
        EXPECT_FALSE(button->isEnabled());
        MessageRecorder messages;
        // click() does nothing on a disabled button; the recorder would show any question or error
        // that came up all the same.
        button->click();
        EXPECT_EQ(messages.texts(), QStringList());
    }
    EXPECT_TRUE(FindControl<QPushButton>(w, "cmdNew")->isEnabled());

    // A list that cannot be read says why and keeps its rows.
    Sms(2, kAdminEmp, 1, QDateTime(QDate::currentDate(), QTime(10, 0)));
    // The insert above told nobody, so the notice is sent by hand to get the row into the list.
    Notify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_PMSMS, Guid(2));
    ASSERT_EQ(Keys(w), QStringList{Guid(2)});
    // Taking away the function definition makes the next read of the list fail. This has to be the
    // last step, since the window cannot load its messages from here on.
    ASSERT_TRUE(host->GetPDAEngine()->RemoveFunctionDef(QStringLiteral("pm.getsmslist")));
    MessageRecorder messages;
    FindControl<QPushButton>(w, "cmdRefresh")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
    // The old row is still there, so the list is not cleared before the read has succeeded.
    EXPECT_EQ(Keys(w), QStringList{Guid(2)});
}

TEST_P(LogListWindow, TheNoticeCommandsShowTheHostsRefusal)
{
    Info(1, 1, QDateTime(QDate::currentDate(), QTime(9, 0)));
    frmCHLLogListMgmt *w = Open(Kind::Info);
    ASSERT_NE(w, nullptr);
    // Edit and View need a current row; without the selection their clicks would be lost and no
    // refusal would appear.
    ASSERT_TRUE(List(w)->SelectDataItem(Guid(1)));
    struct Case
    {
        const char *button;
        const char *command;
    } const cases[] = {{"cmdNew", "pm.newinfo"}, {"cmdEdit", "pm.editinfo"}, {"cmdView", "pm.viewinfo"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        MessageRecorder messages;
        FindControl<QPushButton>(w, c.button)->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
        EXPECT_FALSE(messages.shown[0].text.isEmpty());
        // The administrator holds the right: what refuses is that no library handles the command.
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("系统不支持该命令："))) << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains(QLatin1String(c.command))) << messages.shown[0].text.toStdString();
        EXPECT_EQ(Keys(w), QStringList{Guid(1)});
    }
    {
        // A double click edits: the same refusal, and nothing once Edit is off.
        MessageRecorder messages;
        // The signal is emitted directly, so the test needs no mouse position and checks just what
        // the window does with the key.
        Q_EMIT List(w)->RowDblClick(Guid(1), QString(), QString());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("pm.editinfo"))) << messages.shown[0].text.toStdString();
        FindControl<QPushButton>(w, "cmdEdit")->setEnabled(false);
        Q_EMIT List(w)->RowDblClick(Guid(1), QString(), QString());
        // The same recorder is still in use, so a count that stays at 1 means the second double
        // click raised nothing.
        EXPECT_EQ(messages.shown.size(), 1u);
        FindControl<QPushButton>(w, "cmdEdit")->setEnabled(true);
    }
    // Delete asks first; a Yes runs into the same refusal and leaves the notice.
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    FindControl<QPushButton>(w, "cmdDelete")->click();
    // Two messages in order: the question, answered with Yes, and then the refusal. The notice
    // therefore survives in both the table and the list.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定要删除该信息吗？          \r\n\r\n"));
    EXPECT_EQ(messages.shown[1].icon, pelk::MessageIcon::Error);
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("系统不支持该命令："))) << messages.shown[1].text.toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_pm_info")), QStringLiteral("1"));
    EXPECT_EQ(Keys(w), QStringList{Guid(1)});
}

TEST_P(LogListWindow, TheIconStripsComeBeforeTheButtonPicturesAndASkinWithoutThemEndsTheStep)
{
    Sms(1, kAdminEmp, 3, QDateTime(QDate::currentDate(), QTime(9, 0)));
    Info(11, 100, QDateTime(QDate::currentDate(), QTime(9, 0)));
    QObject *object = nullptr;
    ASSERT_TRUE(host->QueryObject(HOID_SKINCHANGELISTENER, object));
    auto *listener = qobject_cast<SkinChangeListener *>(object);
    ASSERT_NE(listener, nullptr);
    // The icon ids are the stored values themselves: status 3 gives row icon 3 and type 100 gives
    // row icon 100. The ids are in rising order because the test takes the last one plus one as an
    // id without an icon.
    struct Case
    {
        Kind kind;
        const char *key;
        QList<qint32> ids;
        qint32 rowIcon;
        bool colours;
    } const cases[] = {
        {Kind::SmsLog, "{10C00000-0000-0000-0000-000000000001}", {1, 2, 3, 4}, 3, true},
        {Kind::Info, "{10C00000-0000-0000-0000-000000000011}", {1, 2, 3, 4, 5, 100}, 100, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind == Kind::SmsLog ? "sms" : "info");
        frmCHLLogListMgmt *w = Open(c.kind);
        ASSERT_NE(w, nullptr);
        PucListView *grid = List(w)->DataListControl();
        const QString iconField = c.kind == Kind::SmsLog ? QStringLiteral("SmsStatus_icon") : QStringLiteral("info_type_icon");
        const qint32 iconItem = List(w)->GetReportControlColItemIndex(iconField);
        const QColor before = w->palette().color(QPalette::Window);

        // The bare skin goes first, while the window has no pictures yet. It does offer button
        // pictures and a colour, so empty buttons and an unchanged background show that the
        // missing strip ended the step before either was used.
        StripSkin bare(false);
        IPelkSkin *current = &bare;
        listener->NotifySkinChange(current);
        for (qint32 id : c.ids)
            EXPECT_TRUE(grid->RecordModel()->IconOf(id).isNull()) << id;
        EXPECT_TRUE(FindControl<QPushButton>(w, "cmdRefresh")->icon().isNull());
        EXPECT_TRUE(FindControl<QPushButton>(w, "cmdClose")->icon().isNull());
        EXPECT_EQ(w->palette().color(QPalette::Window), before);

        StripSkin full(true);
        current = &full;
        listener->NotifySkinChange(current);
        for (qint32 id : c.ids)
            EXPECT_FALSE(grid->RecordModel()->IconOf(id).isNull()) << id;
        // One past the last id, 5 for messages and 101 for notices, must have no icon, so the
        // strip fills no more than the listed ids.
        EXPECT_TRUE(grid->RecordModel()->IconOf(c.ids.last() + 1).isNull());
        PucRecord *record = List(w)->GetReportRecordByKeyValue(QLatin1String(c.key));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Icon(iconItem), c.rowIcon);
        for (const char *name : {"cmdRefresh", "cmdNew", "cmdEdit", "cmdDelete", "cmdView", "cmdClose"})
            EXPECT_FALSE(FindControl<QPushButton>(w, name)->icon().isNull()) << name;
        EXPECT_EQ(full.masks.value(QStringLiteral("btn.view.gif")), QStringLiteral("@pic"));
        // Comparing the result with the flag checks both directions: the message window must take
        // the skin's colour and the notice window must not.
        EXPECT_EQ(w->palette().color(QPalette::Window) == QColor(0x00, 0x80, 0xFF), c.colours);
        FindControl<QPushButton>(w, "cmdClose")->click();
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_P(LogListWindow, LaysOutFrom400By300AndShowsItsTextsWhole)
{
    Sms(1, kAdminEmp, 1, QDateTime(QDate::currentDate(), QTime(9, 0)));
    Info(11, 1, QDateTime(QDate::currentDate(), QTime(9, 0)));
    for (Kind kind : {Kind::SmsLog, Kind::Info}) {
        frmCHLLogListMgmt *w = Open(kind);
        ASSERT_NE(w, nullptr);
        const QString name = kind == Kind::SmsLog ? QStringLiteral("frmCHLSmsLogMgmt") : QStringLiteral("frmCHLInfoMgmt");
        SCOPED_TRACE(name.toStdString());
        // Both skins are measured, because with the full one the buttons carry pictures and the
        // layout has to hold either way.
        for (bool icons : {false, true}) {
            QObject *object = nullptr;
            ASSERT_TRUE(host->QueryObject(HOID_SKINCHANGELISTENER, object));
            StripSkin skin(icons);
            IPelkSkin *current = &skin;
            qobject_cast<SkinChangeListener *>(object)->NotifySkinChange(current);
            // The area is the size laid out, which does not shrink below 400 x 300: a window of
            // 250 x 180 keeps the positions of a 400 x 300 one and shows part of them.
            struct Size
            {
                QSize window;
                QSize area;
            } const sizes[] = {
                {QSize(400, 300), QSize(400, 300)},
                {QSize(250, 180), QSize(400, 300)},
                {QSize(640, 400), QSize(640, 400)},
                {QSize(1000, 700), QSize(1000, 700)},
            };
            for (const Size &size : sizes) {
                SCOPED_TRACE(size.window.width());
                w->resize(size.window);
                // Resizing can leave events queued; they are handled here so that the geometry
                // read below is the final one.
                QCoreApplication::processEvents();
                Grab(w, name + (icons ? QStringLiteral("-icons") : QStringLiteral("-bare")));
                ExpectTextsUnclipped(w, {QStringLiteral("Label1"), QStringLiteral("Label2"),
                                         kind == Kind::SmsLog ? QStringLiteral("lblStatus") : QStringLiteral("lblType")});
                auto *frame = FindControl<QGroupBox>(w, "fraSelector");
                EXPECT_GE(frame->width(), frame->fontMetrics().horizontalAdvance(frame->title()) + 16);
                PucDataList *list = List(w);
                const QRect close = FindControl<QPushButton>(w, "cmdClose")->geometry();
                // Frame, list and button row one under the other inside the area, nothing overlapping.
                EXPECT_LT(frame->geometry().bottom(), list->geometry().top());
                EXPECT_LT(list->geometry().bottom(), close.top());
                // The area is at least 400 wide, more where the font needs it for the whole button row.
                const int margin = kind == Kind::SmsLog ? 2 : 6;
                // Adds the five button widths, a margin after each and two margins more. If the
                // buttons were 75 wide, margin 6 would give 12 + 5 * 81 = 417, so the area grows
                // past 400; margin 2 would give 4 + 5 * 77 = 389 and the area stays at 400.
                int row = 2 * margin;
                for (const char *b : {"cmdNew", "cmdEdit", "cmdDelete", "cmdView", "cmdClose"})
                    row += FindControl<QPushButton>(w, b)->width() + margin;
                const int W = std::max(size.area.width(), row);
                // QRect::right() and bottom() name the last pixel inside, hence the extra 1. In a
                // 400 x 300 area with margin 2 the Close button ends at 397 across and 297 down;
                // the notice window keeps 8 below it and ends at 291.
                EXPECT_EQ(close.right(), W - margin - 1);
                EXPECT_EQ(close.bottom(), size.area.height() - (kind == Kind::SmsLog ? 2 : 8) - 1);
                EXPECT_EQ(list->width(), frame->width());
                EXPECT_GE(FindControl<QPushButton>(w, "cmdNew")->x(), margin);
                EXPECT_EQ(frame->x(), margin);
                EXPECT_EQ(frame->width(), W - 2 * margin);
                // The selector's controls side by side or on two rows, never over each other.
                QList<QRect> placed;
                for (const char *control : {"Label1", "dtpFrom", "Label2", "dtpTo",
                                            kind == Kind::SmsLog ? "lblStatus" : "lblType",
                                            kind == Kind::SmsLog ? "icStatus" : "icType", "cmdRefresh"}) {
                    const QRect r = FindControl<QWidget>(w, control)->geometry();
                    // Each control is compared with all those placed before it, so every pair is
                    // checked once. Rectangles that merely touch do not intersect.
                    for (const QRect &other : placed)
                        EXPECT_FALSE(r.intersects(other)) << control;
                    placed.append(r);
                }
                auto *from = FindControl<PucDateInput>(w, "dtpFrom");
                EXPECT_GE(from->width(), from->sizeHint().width());
                QHeaderView *header = list->DataListControl()->header();
                for (int section = 0; section < header->count(); ++section) {
                    // A hidden section reports size 0 and would fail the width check although
                    // nobody sees its caption.
                    if (header->isSectionHidden(section))
                        continue;
                    const QString caption =
                        list->DataListControl()->model()->headerData(section, Qt::Horizontal).toString();
                    EXPECT_GE(header->sectionSize(section), header->fontMetrics().horizontalAdvance(caption))
                        << caption.toStdString();
                }
            }
        }
    }
}

// Runs every test above once for each backend; without this line the parameterised tests would
// have no parameters and none of them would run.
INSTANTIATE_TEST_SUITE_P(Backends, LogListWindow, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
