// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window and the progress entry dialog: the entry dialog alone against recording events,
// and both through "case.prog" with the case library and its real classes on a seeded firm database
// of both backends, the window's commands going through a host that hands them to the library (or
// records them, as a test command library does).
#include "CaseCmdTestFixture.h"
#include "CaseDialogTestSupport.h"
#include "CaseDataClasses.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WindowTestSupport.h"
#include "clsCaseUtils.h"
#include "frmCaseProgMgmt.h"
#include "frmCaseProgNew.h"
#include "PelkStoredText.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

// The keys run 1, 2, 3, but the progress times seeded for them run 1, 3, 2 (5 January, 10
// February, 1 March), so a list in key order can be told from one in time order.
const QString kEntry1 = CaseCmdsOnFirmDatabase::Guid('B', 1);
const QString kEntry2 = CaseCmdsOnFirmDatabase::Guid('B', 2);
const QString kEntry3 = CaseCmdsOnFirmDatabase::Guid('B', 3);

// The (name=value) items of a row, in order.
QStringList Items(const QString &sRowXml)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    QStringList items;
    // Items of a row count from 1 up to and including Count(), while the returned list counts from
    // 0: item 1 of the row is value(0) for the caller.
    for (qint32 i = 1; i <= row.Count(); ++i)
        items.append(row.Item(i)->Name() + u'=' + row.Item(i)->Value());
    return items;
}

// A command XML's name and options "name:a=1,b=2".
QString CmdText(const QString &sCmdXml)
{
    PcuGeneralItems options;
    options.Parse(sCmdXml);
    // The 6 is the length of name=" so that start lands on the first letter of the name. The first
    // such attribute in the XML is taken as the command's, which needs the command element to come
    // before its options. A name found at position 5 starts at 11 and runs to the next quote.
    const qsizetype start = sCmdXml.indexOf(QStringLiteral("name=\"")) + 6;
    QString text = sCmdXml.mid(start, sCmdXml.indexOf(u'"', start) - start) + u':';
    QStringList parts;
    for (qint32 i = 1; i <= options.Count(); ++i)
        parts.append(options.Item(i)->Name() + u'=' + options.Item(i)->Value());
    return text + parts.join(u',');
}

// With PELK_GRAB_DIR set, the window is saved there as the user sees it.
void Grab(QWidget *window, const QString &sName)
{
    // Unset and empty are treated alike: nothing is drawn or written. The result of the save is
    // not looked at, so a picture does not decide a test.
    if (const QString folder = qEnvironmentVariable("PELK_GRAB_DIR"); !folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + sName + QStringLiteral(".png"));
}

// Answers the entry dialog's stores: refuses while refusals are left, records every row.
class RecordingProgEvents : public ICaseProgDialogEvents
{
public:
    // Leaves its output texts as they are; the tests hand the dialog its entry through SetData
    // instead.
    void RetrieveCaseProgInfoListAction(const QString &, QString &, QString &) override {}
    void DataToAddProgAction(const QString &sDataXml, QString &sErrMsg) override { Answer(QStringLiteral("add"), sDataXml, sErrMsg); }
    void DataToUpdateProgAction(const QString &sDataXml, QString &sErrMsg) override
    {
        Answer(QStringLiteral("update"), sDataXml, sErrMsg);
    }

    QStringList kinds;
    QStringList rows;
    // How many of the coming stores are refused, adds and updates counted together.
    int refusals = 0;

private:
    void Answer(const QString &sKind, const QString &sDataXml, QString &sErrMsg)
    {
        // Recorded before the answer is chosen, so refused rows are in the lists too and a retry
        // shows up as a second row.
        kinds.append(sKind);
        rows.append(sDataXml);
        // Compares first and counts down afterwards. With refusals at 1, the first store sees 1
        // and is refused, the second sees 0 and succeeds. The text is written on every call, so
        // success also clears what an earlier refusal left.
        sErrMsg = refusals-- > 0 ? QStringLiteral("数据库忙。") : QString();
    }
};

// A host that is the test's host in everything but RunCmd: the command is recorded and, when a
// library is given, run by it; otherwise answered by `answer`.
class RoutingHost : public IPelkHost
{
public:
    // Keeps a reference and owns nothing: the wrapped host has to live as long as calls are
    // forwarded to it.
    explicit RoutingHost(IPelkHost &cHost) : m_host(cHost) {}

    // Not owned. While it is null no command is carried out, and `answer` alone decides what the
    // window is told.
    CaseLib *library = nullptr;
    // Receives the command XML and the error text to fill, and returns whether the command
    // succeeded. The default accepts everything, so a test can press buttons without a dialog
    // opening or a row changing.
    std::function<bool(const QString &, QString &)> answer = [](const QString &, QString &) { return true; };
    QStringList commands;
    // Belongs to the latest command: RunCmd empties it before each one, so an old refusal cannot
    // be reported for a later success.
    QString lastError;

    // Turns the kept text into an exception; after a command that left no text it does nothing.
    void RaiseLastError() override
    {
        if (!lastError.isEmpty())
            throw pelk::Error(pelk::ErrorNumber::Internal, lastError);
    }
    QString GetLastError() override { return lastError; }
    bool RunCmd(const QString &sCmdXml, QVariant *sResultXml, QWidget *ParentForm) override
    {
        // Noted before the command runs, so a refused or failed command is in the list as well.
        commands.append(CmdText(sCmdXml));
        lastError.clear();
        if (!library)
            return answer(sCmdXml, lastError);
        QString result;
        // Every code but the error one counts as run. The result is handed out on this path alone,
        // and a caller may pass null when it has no use for it.
        if (library->HandleCmd(sCmdXml, result, nullptr, ParentForm) != RCR_RESULT_ERROR) {
            if (sResultXml)
                *sResultXml = result;
            return true;
        }
        // On an error the library's result is a row whose errmsg item holds the text; that becomes
        // the host's last error.
        PcuGeneralItems row;
        row.Parse(result);
        lastError = row.GetItemValueByName(QStringLiteral("errmsg"));
        return false;
    }

    // From here on everything goes straight to the wrapped host, so the window and the library see
    // the same user, mode and registered objects as without the router.
    ENUM_HOST_MODE GetCurrentMode() override { return m_host.GetCurrentMode(); }
    IPelkSkin *GetCurrentSkin() override { return m_host.GetCurrentSkin(); }
    QString GetCurrentUserID() override { return m_host.GetCurrentUserID(); }
    QString GetCurrentEmpGUID() override { return m_host.GetCurrentEmpGUID(); }
    QDateTime GetServerTime() override { return m_host.GetServerTime(); }
    QString GenerateTempFilename(const QString &sExtName, bool bRegister) override
    {
        return m_host.GenerateTempFilename(sExtName, bRegister);
    }
    QWidget *GetHostForm() override { return m_host.GetHostForm(); }
    bool RegisterSkinClient(QObject *cObj) override { return m_host.RegisterSkinClient(cObj); }
    bool UnRegisterSkinClient(QObject *cObj) override { return m_host.UnRegisterSkinClient(cObj); }
    bool RegisterDocEditHandler(QObject *cObj) override { return m_host.RegisterDocEditHandler(cObj); }
    bool UnRegisterDocEditHandler(QObject *cObj) override { return m_host.UnRegisterDocEditHandler(cObj); }
    QObject *GetDocEditHandler(const QString &sGUID) override { return m_host.GetDocEditHandler(sGUID); }
    bool RegisterObject(const QString &sGUID, QObject *cObj) override { return m_host.RegisterObject(sGUID, cObj); }
    bool UnRegisterObject(const QString &sGUID) override { return m_host.UnRegisterObject(sGUID); }
    QObject *GetRegisteredObject(const QString &sGUID) override { return m_host.GetRegisteredObject(sGUID); }
    bool RegisterHistoryData(const QString &sKey, const QString &sData) override
    {
        return m_host.RegisterHistoryData(sKey, sData);
    }
    QString GetRegisteredHistoryData(const QString &sKey) override { return m_host.GetRegisteredHistoryData(sKey); }
    bool IsRunningCmd(const QString &sCmdXml, bool bBringToFront) override
    {
        return m_host.IsRunningCmd(sCmdXml, bBringToFront);
    }
    QObject *GetDataChangeListener(DataChangeIDEnum eDCID) override { return m_host.GetDataChangeListener(eDCID); }
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override { return m_host.QueryObject(eObjID, cObj); }
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        return m_host.QueryData(sDataSpecifier, sResult);
    }
    bool UpdateData(const QString &sDataSpecifier, const QString &sValue) override
    {
        return m_host.UpdateData(sDataSpecifier, sValue);
    }
    qint32 RegisterTempFile(const QString &sFileName, const QString &sKey) override
    {
        return m_host.RegisterTempFile(sFileName, sKey);
    }
    QString GetRegisteredTempFile(const QString &sKey) override { return m_host.GetRegisteredTempFile(sKey); }

private:
    IPelkHost &m_host;
};

} // namespace

// ---- the entry dialog alone ----

TEST(CaseProgNewDialog, ANewEntryKeepsItsGuidAcrossARefusalAndCarriesTwelveFields)
{
    MessageRecorder messages;
    RecordingProgEvents events;
    // One refusal, so that the first accepted title is sent twice: once refused, once stored.
    events.refusals = 1;
    frmCaseProgNew dialog;
    dialog.SetEvents(&events);
    dialog.SetMode(PCU_DIOPMODE_NEW);
    dialog.SetOption(QStringLiteral("<row><col name='case_guid' value='{C}'/><col name='mode' value='0'/></row>"));
    // One second early because the stamps are written in whole seconds. A dialog opened at
    // 10:00:05.7 may write 10:00:05, which is earlier than the true start but not earlier than
    // 10:00:04.7.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新建卷宗进展"));
    for (const char *name : {"txtTitle", "txtExtraPerson", "txtAdder"})
        EXPECT_EQ(Ctl<QLineEdit>(&dialog, name)->text(), QString()) << name;
    // A further minute of room, for a box whose value is cut to the minute.
    EXPECT_GE(Ctl<QDateTimeEdit>(&dialog, "dtpTime")->dateTime(), before.addSecs(-60));
    Grab(&dialog, QStringLiteral("progress-entry-new"));

    // An empty title is refused; one of blanks is a title.
    Click(&dialog, "cmdOK");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请输入进展标题。")});
    EXPECT_TRUE(events.rows.isEmpty());
    Ctl<QLineEdit>(&dialog, "txtTitle")->setText(QStringLiteral("  "));
    Ctl<QPlainTextEdit>(&dialog, "txtContent")->setPlainText(QStringLiteral("第一行\n第二行"));
    Ctl<QDateTimeEdit>(&dialog, "dtpTime")->setDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 5)));
    // Emptied so that the next comparison sees the store's refusal and not the earlier complaint
    // about the title.
    messages.shown.clear();
    Click(&dialog, "cmdOK");
    // Refused: shown, the dialog stays; the second OK sends the same GUID.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("数据库忙。")});
    EXPECT_TRUE(dialog.isVisible());
    Click(&dialog, "cmdOK");
    EXPECT_FALSE(dialog.isVisible());
    // Stops here if a row is missing, since both are read by index below. The click with the empty
    // title sent none, so the two are the refused store and its retry.
    ASSERT_EQ(events.rows.size(), 2);
    EXPECT_EQ(events.kinds, (QStringList{QStringLiteral("add"), QStringLiteral("add")}));
    const QStringList first = Items(events.rows[0]);
    const QStringList second = Items(events.rows[1]);
    // The GUID belongs to the dialog, not to the attempt. Had the first store gone through in
    // spite of its error, a retry under a new GUID would add the entry twice.
    EXPECT_EQ(first.value(0), second.value(0));
    EXPECT_EQ(first.value(0), QStringLiteral("_guid_=") + dialog.EntryGUID());
    // 32 digits, 4 hyphens and the 2 braces.
    EXPECT_EQ(dialog.EntryGUID().size(), 38);
    QStringList names;
    for (const QString &item : second)
        names.append(item.section(u'=', 0, 0));
    // The order is fixed as well as the names; the checks by position here (1, 6 and 9) and in the
    // change test (0 and 9) rely on it.
    EXPECT_EQ(names, (QStringList{QStringLiteral("_guid_"), QStringLiteral("case_guid"), QStringLiteral("title"),
                                  QStringLiteral("content"), QStringLiteral("extraperson"),
                                  QStringLiteral("create_emp_guid"), QStringLiteral("create_time"),
                                  QStringLiteral("update_emp_guid"), QStringLiteral("update_time"),
                                  QStringLiteral("prog_time"), QStringLiteral("location"), QStringLiteral("remark")}));
    EXPECT_EQ(second.value(1), QStringLiteral("case_guid={C}"));
    // Looked up in the raw XML, so that the two blanks are seen as they were sent, whatever
    // parsing does to blanks.
    EXPECT_TRUE(events.rows[1].contains(QStringLiteral("name=\"title\" value=\"  \""))) << events.rows[1].toStdString();
    EXPECT_EQ(second.value(9), QStringLiteral("prog_time=2026-03-04 09:05:00"));
    // The stamps in the one text form every workstation reads.
    const std::optional<QDateTime> created = pelk::conv::toDateTime(second.value(6).section(u'=', 1));
    ASSERT_TRUE(created.has_value());
    // Reading the stamp and writing it again must give the same text; a stamp in another readable
    // form would pass the parse but fail here.
    EXPECT_EQ(pelk::conv::dateTimeText(*created), second.value(6).section(u'=', 1));
    EXPECT_GE(*created, before);
}

TEST(CaseProgNewDialog, ChangeShowsTheStoredEntryAndViewSavesNothing)
{
    // The first row of the data is empty and the entry is in the second, so the fields expected
    // below have to come from the row at index 1.
    const QString stored = QStringLiteral(
        "<data><row index='0'/><row index='1'><col name='_guid_' value='{E1}'/><col name='title' value='开庭'/>"
        "<col name='content' value='第一次开庭'/><col name='extraperson' value='张三'/><col name='location' value='一号法庭'/>"
        "<col name='remark' value='带证据'/><col name='prog_time' value='2025/3/4 9:05:00'/></row></data>");
    // The mode arrives through SetMode; the option row names the case and the entry but carries no
    // mode of its own.
    for (const qint16 mode : {qint16(PCU_DIOPMODE_EDIT), qint16(PCU_DIOPMODE_VIEW)}) {
        SCOPED_TRACE(mode);
        RecordingProgEvents events;
        frmCaseProgNew dialog;
        // Events, mode, option and data are all set before the dialog is shown, and the title, the
        // button state and the fields are checked straight afterwards.
        dialog.SetEvents(&events);
        dialog.SetMode(mode);
        dialog.SetOption(QStringLiteral("<row><col name='case_guid' value='{C}'/><col name='progguid' value='{E1}'/></row>"));
        dialog.SetData(stored);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), mode == PCU_DIOPMODE_EDIT ? QStringLiteral("修改卷宗进展") : QStringLiteral("查看卷宗进展"));
        EXPECT_EQ(Ctl<QPushButton>(&dialog, "cmdOK")->isEnabled(), mode == PCU_DIOPMODE_EDIT);
        EXPECT_EQ(Ctl<QLineEdit>(&dialog, "txtTitle")->text(), QStringLiteral("开庭"));
        EXPECT_EQ(Ctl<QLineEdit>(&dialog, "txtAdder")->text(), QStringLiteral("一号法庭"));
        EXPECT_EQ(Ctl<QLineEdit>(&dialog, "txtExtraPerson")->text(), QStringLiteral("张三"));
        EXPECT_EQ(Ctl<QPlainTextEdit>(&dialog, "txtContent")->toPlainText(), QStringLiteral("第一次开庭"));
        EXPECT_EQ(Ctl<QPlainTextEdit>(&dialog, "txtRemark")->toPlainText(), QStringLiteral("带证据"));
        // A legacy date text is read all the same.
        EXPECT_EQ(Ctl<QDateTimeEdit>(&dialog, "dtpTime")->dateTime(), QDateTime(QDate(2025, 3, 4), QTime(9, 5)));
        if (mode == PCU_DIOPMODE_EDIT) {
            Grab(&dialog, QStringLiteral("progress-entry-edit"));
            Click(&dialog, "cmdOK");
            // A fatal check, because the next lines index the first row. The change is sent as an
            // update under the GUID from the data, and the legacy time goes back in the padded
            // form.
            ASSERT_EQ(events.kinds, QStringList{QStringLiteral("update")});
            EXPECT_EQ(Items(events.rows[0]).value(0), QStringLiteral("_guid_={E1}"));
            EXPECT_EQ(Items(events.rows[0]).value(9), QStringLiteral("prog_time=2025-03-04 09:05:00"));
        }
        dialog.reject();
        if (mode == PCU_DIOPMODE_VIEW) {
            // Checked after the dialog has been left by reject, so it covers closing as well as
            // showing.
            EXPECT_TRUE(events.kinds.isEmpty());
        }
    }
}

// ---- both through the commands ----

class CaseProgOnFirmDatabase : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns from that function alone. Without this
        // wrapper the lines below would go on with a host or a connection that may not exist.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        RegisterCaseDataClasses();
        // Needs the host made by the base SetUp. From here the library asks the router, which
        // forwards all but the commands and their errors.
        router = std::make_unique<RoutingHost>(*host);
        lib.SetHostObject(router.get());
        // Three entries of the own case, stored out of their order; the view case has none.
        Execute(QStringLiteral("INSERT INTO d_case_prog (_guid_, case_guid, title, content, extraperson, prog_time, "
                               "create_emp_guid, create_time) VALUES "
                               "($1, $4, '立案', '提交起诉状', '张三', '2026-01-05 09:00:00', $5, '2026-01-05 10:00:00'), "
                               "($2, $4, '开庭', '第一次开庭', '张三、李四', '2026-03-01 14:30:00', $5, '2026-03-01 18:00:00'), "
                               "($3, $4, '调解', '双方同意调解', '', '2026-02-10 10:00:00', $5, '2026-02-10 12:00:00')"),
                {kEntry1, kEntry2, kEntry3, kOwnCase, kAdminEmp});
    }

    void TearDown() override
    {
        // Windows a failed test left behind go first, while the library and the router they may
        // still call exist.
        for (const char *name : {"frmCaseProgMgmt", "frmCaseProgNew"})
            DeleteTopLevelWindows(QString::fromLatin1(name));
        // The library was given a bare pointer to the router. It gets the fixture's own host back
        // before the router is destroyed, so the base TearDown does not work through a dead
        // object.
        lib.SetHostObject(host.get());
        CaseCmdsOnFirmDatabase::TearDown();
        router.reset();
    }

    // Runs "case.prog" for the case; act works on the window while it is shown (closed afterwards).
    Answer Window(const QString &sCase, const std::function<void(frmCaseProgMgmt *)> &act)
    {
        bool shown = false;
        // Owned here, so that a command refused before any window opens leaves no timer behind.
        QTimer timer;
        // Run does not return while the window is open, so the work has to be queued beforehand. A
        // zero timer fires once the window's own event loop runs, and single shot keeps act from
        // being called twice.
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // The cast gives null when nothing modal is up or when it is another kind of window;
            // act is then not called and `shown` stays false.
            auto *window = qobject_cast<frmCaseProgMgmt *>(QApplication::activeModalWidget());
            if (!window)
                return;
            shown = true;
            act(window);
            // act may have closed the window itself, as the exit button does. Otherwise it is
            // rejected here, which ends its event loop and lets Run return.
            if (window->isVisible())
                window->reject();
        });
        timer.start(0);
        Answer answer = Run(Cmd(QStringLiteral("case.prog"),
                                {{QStringLiteral("case_guid"), sCase}, {QStringLiteral("case_id"), QStringLiteral("2026-0001")}}));
        // A refused command opens no window, so a missing one is a failure only when the command
        // reports that it ran.
        if (answer.code != RCR_RESULT_ERROR) {
            EXPECT_TRUE(shown);
        }
        return answer;
    }

    // The entry dialog opened by what `open` does; fill works on it while it is shown.
    static void WithEntry(const std::function<void()> &open, const std::function<void(frmCaseProgNew *)> &fill)
    {
        bool shown = false;
        // Queued before `open`, which blocks in the dialog until it is closed. The callback uses
        // locals by reference, and they are alive because this function is still waiting inside
        // `open` at that time.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmCaseProgNew *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            fill(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        open();
        // Without this, a button that opened nothing would pass, as the expectations inside fill
        // would not have run.
        EXPECT_TRUE(shown);
    }

    static QStringList Titles(PucDataList *list)
    {
        QStringList titles;
        // The list counts its data from 0, unlike the items of a row. The titles come back in the
        // list's order, so comparing them checks the sorting too.
        for (qint32 i = 0; i < list->DataCount(); ++i) {
            QString key;
            QString rowXml;
            list->GetDataItemByIndex(i, key, &rowXml);
            PcuGeneralItems row;
            row.Parse(rowXml);
            titles.append(row.GetItemValueByName(QStringLiteral("title")));
        }
        return titles;
    }

    // Each test starts with no library set, so commands are recorded and accepted; a test that
    // wants them carried out points `library` at the fixture's lib.
    std::unique_ptr<RoutingHost> router;
};

TEST_P(CaseProgOnFirmDatabase, TheListAndTheCommandsOfItsButtons)
{
    // Questions are answered No at first; the delete button is pressed once under that answer and
    // once under Yes.
    MessageRecorder messages(pelk::MessageAnswer::No);
    // A fatal check inside this function leaves the function alone. Window then closes the dialog,
    // and the test goes on after the call.
    const Answer answer = Window(kOwnCase, [&](frmCaseProgMgmt *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("卷宗进展"));
        EXPECT_EQ(Ctl<QComboBox>(w, "icCaseID")->currentText(), QStringLiteral("2026-0001"));
        PucDataList *list = w->List();
        PucRecordModel *model = list->DataListControl()->RecordModel();
        QStringList captions;
        for (qint32 i = 0; i < model->ColumnCount(); ++i) {
            // The model also holds columns the user does not see, hidden or of zero width; they
            // are left out of the comparison.
            if (model->Column(i).visible && model->Column(i).width > 0)
                captions.append(model->Column(i).caption);
        }
        EXPECT_EQ(captions, (QStringList{QStringLiteral("日　期"), QStringLiteral("标 题"), QStringLiteral("参与人员")}));
        // In order of progress time: 5 January, 10 February, 1 March.
        EXPECT_EQ(Titles(list), (QStringList{QStringLiteral("立案"), QStringLiteral("调解"), QStringLiteral("开庭")}));
        EXPECT_EQ(list->GetReportRecordByKeyValue(kEntry2)->Preview(), QStringLiteral("第一次开庭"));
        Grab(w, QStringLiteral("progress-window"));

        // Nothing focused: each selecting button names what is missing and sends nothing.
        list->DataListControl()->setCurrentIndex({});
        const std::pair<const char *, QString> missing[] = {{"cmdUpdate", QStringLiteral("请先从列表中选择要修改的进展。")},
                                                            {"cmdView", QStringLiteral("请先从列表中选择要查看的进展。")},
                                                            {"cmdDelete", QStringLiteral("请先从列表中选择要删除的进展。")}};
        for (const auto &[button, text] : missing) {
            SCOPED_TRACE(button);
            messages.shown.clear();
            Click(w, button);
            EXPECT_EQ(messages.texts(), QStringList{text});
        }
        // Checked once for all three buttons: a command sent by any of them would still be in the
        // list.
        EXPECT_TRUE(router->commands.isEmpty());

        // The focus stays on this entry through the next buttons, because the router accepts their
        // commands without changing anything that would cause a reload.
        ASSERT_TRUE(list->SelectDataItem(kEntry2));
        Click(w, "cmdNew");
        Click(w, "cmdUpdate");
        Click(w, "cmdView");
        messages.shown.clear();
        Click(w, "cmdDelete"); // answered No
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("确定删除进展"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("删除进展"));
        EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Warning);
        EXPECT_EQ(messages.shown[0].defaultButton, 1);
        // The same button again with the other answer. The command list below holds one delete, so
        // the declined question sent nothing.
        messages.answer = pelk::MessageAnswer::Yes;
        Click(w, "cmdDelete");
        // A double click names its own row, whichever row has the focus.
        PucListView *grid = list->DataListControl();
        const QModelIndex other = grid->ViewIndex(list->GetReportRecordByKeyValue(kEntry3), 5);
        // Lets pending layout work finish, so that the row has a valid rectangle to click on.
        QApplication::processEvents();
        ASSERT_TRUE(grid->visualRect(other).isValid());
        // A double click is a click and then the second press, as the platform reports them.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
        const QString c = QStringLiteral("case_guid=") + kOwnCase;
        // The whole traffic so far, in order. Changing an entry uses the command for a new one,
        // with mode 1 and the entry's GUID; a new entry carries no GUID although a row has the
        // focus. The click before the double click sends nothing of its own.
        EXPECT_EQ(router->commands,
                  (QStringList{QStringLiteral("case.prog.new:") + c + QStringLiteral(",mode=0"),
                               QStringLiteral("case.prog.new:") + c + QStringLiteral(",mode=1,progguid=") + kEntry2,
                               QStringLiteral("case.prog.view:") + c + QStringLiteral(",mode=2,progguid=") + kEntry2,
                               QStringLiteral("case.prog.delete:") + c + QStringLiteral(",progguid=") + kEntry2,
                               QStringLiteral("case.prog.view:") + c + QStringLiteral(",mode=2,progguid=") + kEntry3}));

        // A refused command: the host's text, and no reload.
        Execute(QStringLiteral("DELETE FROM d_case_prog WHERE _guid_ = $1"), {kEntry1});
        // The second argument is the router's last error, so the text set here is what the window
        // gets when it asks the host.
        router->answer = [](const QString &, QString &sError) {
            sError = QStringLiteral("您没有使用该功能的权限。");
            return false;
        };
        messages.shown.clear();
        Click(w, "cmdNew");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您没有使用该功能的权限。")});
        EXPECT_EQ(list->DataCount(), 3);
        // Any DataAdded of the listener's group reloads.
        QString none;
        // The notice is sent by hand, since with no library set no command raises one. The entry
        // deleted above now drops out of the list.
        Listener(PELK_DATACHANGE_ID_CASETRANS)->DataChangeNotify(PELK_DCT_DATAADDED, PELK_DATACHANGE_ID_CASETRANS, {}, &none);
        EXPECT_EQ(Titles(list), (QStringList{QStringLiteral("调解"), QStringLiteral("开庭")}));
        Click(w, "cmdExit");
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();

    // A case without entries.
    Window(kViewCase, [&](frmCaseProgMgmt *w) {
        EXPECT_EQ(w->CaseGUID(), kViewCase);
        EXPECT_EQ(Titles(w->List()), QStringList());
        EXPECT_EQ(w->List()->DataCount(), 0);
        EXPECT_EQ(w->List()->DataListControl()->EmptyText(), QStringLiteral("无进展记录"));
        Grab(w, QStringLiteral("progress-window-empty"));
    });
}

TEST_P(CaseProgOnFirmDatabase, EntriesAreAddedChangedAndDeletedWithTheListFollowing)
{
    // From here the buttons do real work: the commands go to the library, which opens the entry
    // dialog and writes to the database.
    router->library = &lib;
    MessageRecorder messages(pelk::MessageAnswer::Yes);
    // Filled in by the first dialog, then used to select the entry, and after the window is closed
    // to read its row.
    QString created;
    const Answer answer = Window(kOwnCase, [&](frmCaseProgMgmt *w) {
        PucDataList *list = w->List();
        // The click returns after the dialog has closed, so the list checked next has already been
        // through the store and the reload.
        WithEntry([&] { Click(w, "cmdNew"); },
                  [&](frmCaseProgNew *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("新建卷宗进展"));
                      Ctl<QLineEdit>(d, "txtTitle")->setText(QStringLiteral("宣判"));
                      Ctl<QLineEdit>(d, "txtAdder")->setText(QStringLiteral("二号法庭"));
                      Ctl<QDateTimeEdit>(d, "dtpTime")->setDateTime(QDateTime(QDate(2026, 4, 1), QTime(15, 0)));
                      Click(d, "cmdOK");
                      EXPECT_FALSE(d->isVisible());
                      // Read after the store but while the dialog still exists; the command that
                      // opened it has not returned yet.
                      created = d->EntryGUID();
                  });
        // The new entry comes last because its time, 1 April, is the latest, not because it was
        // added last.
        EXPECT_EQ(Titles(list), (QStringList{QStringLiteral("立案"), QStringLiteral("调解"), QStringLiteral("开庭"),
                                             QStringLiteral("宣判")}));
        ASSERT_TRUE(list->SelectDataItem(created));
        WithEntry([&] { Click(w, "cmdUpdate"); },
                  [&](frmCaseProgNew *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("修改卷宗进展"));
                      EXPECT_EQ(Ctl<QLineEdit>(d, "txtAdder")->text(), QStringLiteral("二号法庭"));
                      Ctl<QLineEdit>(d, "txtTitle")->setText(QStringLiteral("一审宣判"));
                      Click(d, "cmdOK");
                      EXPECT_FALSE(d->isVisible());
                  });
        // value() gives an empty text when the index is out of range, so a list that is too short
        // fails the comparison instead of stopping the run.
        EXPECT_EQ(Titles(list).value(3), QStringLiteral("一审宣判"));
        // The reload keeps no row focused: the entry is chosen again.
        ASSERT_TRUE(list->SelectDataItem(created));
        WithEntry([&] { Click(w, "cmdView"); },
                  [&](frmCaseProgNew *d) {
                      EXPECT_EQ(d->windowTitle(), QStringLiteral("查看卷宗进展"));
                      EXPECT_FALSE(Ctl<QPushButton>(d, "cmdOK")->isEnabled());
                      EXPECT_EQ(Ctl<QLineEdit>(d, "txtTitle")->text(), QStringLiteral("一审宣判"));
                  });
        ASSERT_TRUE(list->SelectDataItem(kEntry1));
        Click(w, "cmdDelete");
        EXPECT_EQ(Titles(list), (QStringList{QStringLiteral("调解"), QStringLiteral("开庭"), QStringLiteral("一审宣判")}));
    });
    EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
    // Covers the whole session: the delete question is the one message shown, so neither save
    // reported anything.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定删除进展")});
    // The change kept who created the entry and when; the times are stored as written.
    auto rs = conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT title, location, create_emp_guid, create_time, update_emp_guid, prog_time FROM d_case_prog "
                       "WHERE _guid_ = $1"),
        {created}});
    // Fatal, because the fields below can be read only while the result stands on a row.
    ASSERT_FALSE(rs->atEnd());
    EXPECT_EQ(rs->field(0).value().toString(), QStringLiteral("一审宣判"));
    EXPECT_EQ(rs->field(1).value().toString(), QStringLiteral("二号法庭"));
    // Compared in upper case, so the letter case in which a backend returns a GUID makes no
    // difference.
    EXPECT_EQ(rs->field(2).value().toString().toUpper(), kAdminEmp.toUpper());
    // The update sent no new creation, so an empty value here would mean the change had
    // overwritten the creation time.
    EXPECT_FALSE(rs->field(3).value().isNull());
    EXPECT_EQ(rs->field(4).value().toString().toUpper(), kAdminEmp.toUpper());
    // Read and formatted again before comparing, so that the two backends may return the time in
    // different text forms.
    EXPECT_EQ(pelk::conv::dateTimeText(*pelk::conv::toDateTime(rs->field(5).value().toString())),
              QStringLiteral("2026-04-01 15:00:00"));
}

TEST_P(CaseProgOnFirmDatabase, TwoUsersEditingOneEntryKeepEachOthersChanges)
{
    // B opens the entry before A saves: a field only one of them changed keeps that change; a field
    // both changed refuses B's save, and nothing of it is stored.
    const auto set = [](const char *box, const char *text) {
        // The returned function keeps the two pointers, not copies of the text. That holds because
        // they point to string literals, which live as long as the program.
        return [box, text](QDialog *d) { Ctl<QLineEdit>(d, box)->setText(QString::fromUtf8(text)); };
    };
    struct Case
    {
        const char *name;
        std::function<void(QDialog *)> a;
        std::function<void(QDialog *)> b;
        bool refused;
        const char *stored; // title|location|time
    };
    // In the first two cases the stored row carries both changes, so B's save must not put back
    // the old value of the field A changed. In the third it carries A's title alone.
    const Case cases[] = {
        {"A changes the title, B the place", set("txtTitle", "第一次开庭"), set("txtAdder", "三号法庭"), false,
         "第一次开庭|三号法庭|2026-03-01 14:30:00"},
        {"A changes the place, B the title", set("txtAdder", "五号法庭"), set("txtTitle", "二审开庭"), false,
         "二审开庭|五号法庭|2026-03-01 14:30:00"},
        {"both change the title", set("txtTitle", "第一次开庭"), set("txtTitle", "二审开庭"), true,
         "第一次开庭||2026-03-01 14:30:00"},
    };
    // The options the change button sends: mode 1 and the GUID of the entry.
    const QString options = QStringLiteral("<row><col name='case_guid' value='%1'/><col name='progguid' value='%2'/>"
                                           "<col name='mode' value='1'/></row>")
                                .arg(kOwnCase, kEntry2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, whose saves are in the database. The time is left out, as no
        // case changes it.
        Execute(QStringLiteral("UPDATE d_case_prog SET title = '开庭', location = NULL WHERE _guid_ = $1"), {kEntry2});
        MessageRecorder messages;
        // Two objects stand for two users, but they share one host and so one employee; the
        // conflict has to show in the entry itself, not in who saved it.
        clsCaseUtils userA;
        userA.SetHostObj(host.get());
        clsCaseUtils userB;
        userB.SetHostObj(host.get());
        QString resultA;
        QString resultB;
        // The arguments come in pairs, the edit to make and the call that opens the dialog, first
        // for A and then for B.
        const TwoUserSave saved = SaveWhileAnotherIsOpen(
            c.a, [&] { return userA.NewProgCase(options, {}, resultA, nullptr); }, c.b,
            [&] { return userB.NewProgCase(options, {}, resultB, nullptr); });
        EXPECT_TRUE(saved.a);
        EXPECT_EQ(saved.shownA, 1);
        // True for the refused case as well: the refusal is told by a message, not by the result
        // of the call.
        ASSERT_TRUE(saved.b);
        EXPECT_EQ(saved.shownB, 1);
        EXPECT_EQ(messages.texts(), c.refused ? QStringList{QStringLiteral("该卷宗进展已被其他用户修改，请重新读取后再保存。")}
                                              : QStringList{});
        auto rs = conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT title, location, prog_time FROM d_case_prog WHERE _guid_ = $1"), {kEntry2}});
        ASSERT_FALSE(rs->atEnd());
        // A missing place reads as an empty text, which is why the refused case expects two bars
        // in a row.
        EXPECT_EQ(rs->field(0).value().toString() + u'|' + rs->field(1).value().toString() + u'|' +
                      pelk::conv::dateTimeText(*pelk::conv::toDateTime(rs->field(2).value().toString())),
                  QString::fromUtf8(c.stored));
    }
}

TEST_P(CaseProgOnFirmDatabase, TheDialogStoresTheTextItShowsOrRefusesItNamingTheField)
{
    router->library = &lib;
    struct Row
    {
        const char *name;
        QString title;
        QString content; // put into the content box as a paste or the program would
        QString message; // empty: stored as shown
    };
    // The limits count characters, not UTF-16 units: the second row's title is 255 characters in
    // 510 units and is stored, while 256 characters from the BMP are refused. The last row repeats
    // a line of 10 characters, newline included, 100,001 times, which makes 1,000,010 against a
    // limit of 1,000,000.
    const Row rows[] = {
        {"U+0000 and controls never reach the box", QStringLiteral("开庭"),
         QStringLiteral("前") + QChar(u'\0') + QStringLiteral("后") + QChar(0x01) + QStringLiteral("\n\t末"), {}},
        {"characters outside the BMP", QStringLiteral("\U00020000").repeated(255), QStringLiteral("\U0001F600").repeated(40), {}},
        {"a title over its column", QString(256, u'题'), QStringLiteral("x"), QStringLiteral("“标题”的长度不能超过255个字符。")},
        {"32,768 characters of content", QStringLiteral("开庭"), QString(32768, u'容'), {}},
        // 10 MB is refused by the same check (the stores' table). In lines, which the box lays out as
        // they come into view; one line of a million characters would take minutes.
        {"content over the longest value", QStringLiteral("开庭"),
         QStringLiteral("一二三四五六七八九\n").repeated(pelk::storedtext::kLongestText / 10 + 1),
         QStringLiteral("“内容”的长度不能超过1000000个字符。")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MessageRecorder messages;
        QString created;
        QString shownContent;
        QString shownTitle;
        const Answer answer = Window(kOwnCase, [&](frmCaseProgMgmt *w) {
            WithEntry([&] { Click(w, "cmdNew"); },
                      [&](frmCaseProgNew *d) {
                          Ctl<QLineEdit>(d, "txtTitle")->setText(row.title);
                          Ctl<QPlainTextEdit>(d, "txtContent")->setPlainText(row.content);
                          // Read back from the boxes before OK, since a box may hold something
                          // other than what was put in. The promise tested is that the stored text
                          // equals the shown one, not the given one.
                          shownTitle = Ctl<QLineEdit>(d, "txtTitle")->text();
                          shownContent = Ctl<QPlainTextEdit>(d, "txtContent")->toPlainText();
                          Click(d, "cmdOK");
                          // Taken for refused entries too, so the query below can show that no row
                          // was stored under that GUID.
                          created = d->EntryGUID();
                          // A refused entry leaves the dialog open for correction; WithEntry then
                          // rejects it.
                          EXPECT_EQ(d->isVisible(), !row.message.isEmpty());
                      });
        });
        EXPECT_EQ(answer.code, RCR_RESULT_SUCCESS) << answer.errMsg.toStdString();
        // Holds for the refused rows as well: whatever the box shows is free of characters that
        // could not be stored, so a refusal comes from the length.
        EXPECT_TRUE(pelk::storedtext::isStorable(shownContent));
        auto rs = conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT title, content FROM d_case_prog WHERE _guid_ = $1"), {created}});
        if (row.message.isEmpty()) {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
            ASSERT_FALSE(rs->atEnd());
            // A plain truth check instead of EXPECT_EQ, which would print both texts on a failure,
            // here up to 32,768 characters each.
            EXPECT_TRUE(rs->field(0).value().toString() == shownTitle);
            EXPECT_TRUE(rs->field(1).value().toString() == shownContent);
        } else {
            EXPECT_EQ(messages.texts(), QStringList{row.message});
            EXPECT_TRUE(rs->atEnd());
        }
    }
}

TEST_P(CaseProgOnFirmDatabase, AUserWithoutTheViewRightIsRefused)
{
    // Replaces the administrator of the fixture for this test; a failed logon ends it here, as the
    // refusal would then prove nothing.
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("li"), kClerkEmp));
    MessageRecorder messages;
    // The function is empty because no window is expected; Window accepts that as long as the
    // command returns an error.
    const Answer answer = Window(kOwnCase, [](frmCaseProgMgmt *) {});
    EXPECT_EQ(answer.code, RCR_RESULT_ERROR);
    EXPECT_EQ(messages.texts(), QStringList{kNoCaseRight});
    // The refusal must come before any window opens, so nothing modal may be left.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Runs each of the tests above that take a parameter once per backend and names the runs after it;
// the two tests of the dialog alone need no database and run once.
INSTANTIATE_TEST_SUITE_P(Backends, CaseProgOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
