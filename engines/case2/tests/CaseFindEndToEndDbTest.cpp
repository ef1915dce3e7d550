// SPDX-License-Identifier: GPL-3.0-or-later
// The case finder and the find-condition dialog as the host runs them through the second case library
// on a seeded firm database of both backends: the case-number input's find button picks a case and
// shows its number, and "case.finditems" answers the condition with the cases found.
#include "Case2DataClasses.h"
#include "CaseClassFactory.h"
#include "CaseLib2.h"
#include "frmCaseFind.h"
#include "frmCaseGetFindCond.h"

#include "HostDataDbFixture.h"

#include "CaseMgmtRules.h"
#include "HostMduPelk.h"
#include "HostMgmtWindows.h"
#include "HostTestSupport.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLCaseMgmt.h"

#include "PcuDataset.h"
#include "PdsLookupDataMgr.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "PucCaseInput.h"
#include "PucCaseList.h"
#include "PucFindCase.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the finder and condition dialogs from inside the calls that open them. WhenShown queues a
// zero-delay timer, the test then clicks a button or runs a host command, and the queued work runs
// in the dialog's own event loop before that call returns. SetUp seeds three cases, logs the
// administrator on and starts the libraries, so the searches run against real tables with the
// user's rights applied. What was found is read back from the case input, the answer's XML or the
// management window's tree and list.
const QString kCase = QStringLiteral("{CA5E2F00-0000-0000-0000-0000000000A1}");
const QString kOtherCase = QStringLiteral("{CA5E2F00-0000-0000-0000-0000000000A2}");
const QString kHiddenCase = QStringLiteral("{CA5E2F00-0000-0000-0000-0000000000A3}");
const QString kColleague = QStringLiteral("{CA5E2F00-0000-0000-0000-0000000000E2}");

class CaseFindEndToEnd : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside a helper leaves that helper alone, not its caller. The macro
        // round the call is what ends SetUp too, so that nothing below runs on a half-built host.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        // SetFactory hands back the factory set until now, which is kept for TearDown. An empty
        // one takes its place, so the dialogs that open are frmCaseFind and frmCaseGetFindCond,
        // the very types WhenShown casts to.
        m_finder = CaseClassFactory<ICaseFinderWindow, CaseFinderKind>::SetFactory({});
        m_condition = CaseClassFactory<ICaseFindCondDialog, CaseFindCondKind>::SetFactory({});
        RegisterCase2DataClasses();
        // The configuration folder is turned to the test's own directory before the library
        // starts, since the library is listed with the bare file name caselib2.cfg. QFile::copy
        // does not overwrite, so a file left there under that name would also end SetUp.
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/caselib2.cfg"),
                                dir.path() + QStringLiteral("/caselib2.cfg")));
        host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + u'/');
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', '王律师', 3)"),
                {kColleague});
        // The three numbers all begin with 2024-民, while 张三 stands in the names of the first and
        // third case. With the third out of the user's reach, a search by number gives two rows
        // and one by 张三 gives one.
        addCase(kCase, QStringLiteral("2024-民-001"), QStringLiteral("张三诉李四合同纠纷"), kAdminEmp);
        addCase(kOtherCase, QStringLiteral("2024-民-002"), QStringLiteral("赵六离婚案"), kAdminEmp);
        // The colleague's case matches too, but the administrator holds no right on it.
        addCase(kHiddenCase, QStringLiteral("2024-民-003"), QStringLiteral("张三股权案"), kColleague);
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));

        // The name registered here has to be the one that LibXml lists below, as the library is
        // created by it.
        host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("CaseLib2"), [] { return new CaseLib2; });
        // The host's own libraries after the case library: the case management window is the host's.
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
            *host, dir.path(), HostFixture::LibXml(QStringLiteral("CaseLib2"), {QStringLiteral("cfgfile=caselib2.cfg")})));
        ASSERT_TRUE(host->GetLookupDataMgr()->AddLookupData(QStringLiteral("s_l_case_category")))
            << host->GetLookupDataMgr()->GetLastError().toStdString();
        phost::RegisterMgmtWindows();
        // The window keeps the last search result in the temp folder, which the host's start makes.
        ASSERT_TRUE(QDir().mkpath(phost::mduPELK::GetTempFolder()));
        // The range from 2000 to 2099 keeps the registered history row from depending on the day
        // the test runs.
        host->RegisterHistoryData(phost::CaseMgmtRules::kHistoryKey,
                                  phost::CaseMgmtRules::HistoryRowXml(QDate(2000, 1, 1), QDate(2099, 12, 31)));
    }

    // Runs even when SetUp stopped at a failed assertion, hence the check of host. Windows go
    // first, then the libraries, then what the base class holds, so that nothing is taken away
    // while something built on it still stands.
    void TearDown() override
    {
        DeleteTopLevelWindows(QStringLiteral("frmCHLCaseMgmt"));
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        HostDataOnFirmDatabase::TearDown();
        // The other tests of the program find the factories as they were.
        CaseClassFactory<ICaseFinderWindow, CaseFinderKind>::SetFactory(m_finder);
        CaseClassFactory<ICaseFindCondDialog, CaseFindCondKind>::SetFactory(m_condition);
    }

    CaseClassFactory<ICaseFinderWindow, CaseFinderKind>::Factory m_finder;
    CaseClassFactory<ICaseFindCondDialog, CaseFindCondKind>::Factory m_condition;

    void addCase(const QString &guid, const QString &id, const QString &name, const QString &lead)
    {
        // $4 is used twice: the lead is also the creator. The colleague's case therefore ties the
        // administrator to it in neither column.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, charge_emp_guid, "
                               "create_emp_guid) VALUES ($1, $2, $3, 30, 1, $4, $4)"),
                {guid, id, name, lead});
    }

    // Runs the work on the modal window of the type once it shows; a missing window is closed, so that
    // the test ends and fails instead of waiting.
    template <class Window>
    static void WhenShown(std::function<void(Window *)> work, bool *found)
    {
        // Call this before the click or command that opens the dialog: that call blocks until the
        // dialog closes, and the timer fires in the loop it runs meanwhile. The work is copied
        // into the timer, but found is a plain pointer and must live until the timer has fired.
        QTimer::singleShot(0, [work, found] {
            // With no modal window this is null, and qobject_cast passes null on, so found becomes
            // false and there is nothing to close.
            QWidget *modal = QApplication::activeModalWidget();
            auto *window = qobject_cast<Window *>(modal);
            *found = window != nullptr;
            if (window)
                work(window);
            else if (modal)
                modal->close();
        });
    }
};

} // namespace

TEST_P(CaseFindEndToEnd, CaseInputFindButtonPicksACaseAndShowsItsNumber)
{
    PucCaseInput input;
    input.SetHostObj(host.get());
    input.show();
    // Only the beginning of a number is typed. The finder searches for it with wildcards on both
    // sides, which the history check at the end shows as *2024-民*.
    input.CaseIdEdit()->setText(QStringLiteral("2024-民"));
    bool found = false;
    int listed = -1;
    WhenShown<frmCaseFind>(
        [&listed](frmCaseFind *w) {
            // The typed number is the preset condition; the user picks the second row.
            w->pfcFind->FindButton()->click();
            listed = w->pdlList->DataCount();
            // When the row is not there the window is cancelled instead. The modal loop ends
            // either way, and the checks on number and GUID then report the failure.
            if (w->pdlList->SelectDataItem(kOtherCase))
                w->cmdOK->click();
            else
                w->cmdCancel->click();
        },
        &found);
    MessageRecorder messages;
    // The click returns after the finder has closed, so found, listed and the input's contents are
    // final from here on.
    input.FindButton()->click();
    ASSERT_TRUE(found);
    // Three seeded numbers match the typed text; the colleague's case is left out, which makes
    // two.
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    // The full number replaces the typed beginning, and the GUID belongs to the same row.
    EXPECT_EQ(input.CaseIdEdit()->text(), QStringLiteral("2024-民-002"));
    EXPECT_EQ(input.CaseGUID(), kOtherCase);
    EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("CaseFind")).contains(QStringLiteral("*2024-民*")), true);
}

TEST_P(CaseFindEndToEnd, FindItemsAnswersTheConditionWithTheCasesFound)
{
    bool found = false;
    WhenShown<frmCaseGetFindCond>(
        [](frmCaseGetFindCond *w) {
            // 张三 occurs in case names and in no case number, so a hit proves that the field at
            // index 1 was the one searched.
            w->pfcFind->FindContentEdit()->setText(QStringLiteral("张三"));
            w->pfcFind->ContentFieldCombo()->setCurrentIndex(1);
            w->pfcFind->FindButton()->click();
        },
        &found);
    QVariant answer;
    // The command blocks until the dialog is done, so its answer already holds the search that the
    // queued work started.
    ASSERT_TRUE(host->RunCmd(QStringLiteral("<cmd name='case.finditems'/>"), &answer, nullptr))
        << host->GetLastError().toStdString();
    ASSERT_TRUE(found);
    PcuDataset data;
    ASSERT_TRUE(data.Parse(answer.toString())) << answer.toString().toStdString();
    QString row;
    // The answer is one data set with two tables: the condition as it was searched, with stars
    // round the text, and the rows found. Rows are counted from 1.
    ASSERT_TRUE(data.GetDataRow(QStringLiteral("condition"), 1, row));
    EXPECT_TRUE(row.contains(QStringLiteral("*张三*"))) << row.toStdString();
    ASSERT_TRUE(data.GetDataRow(QStringLiteral("result"), 1, row));
    EXPECT_TRUE(row.contains(kCase)) << row.toStdString();
    // A second row may be reported as missing or handed back empty; both count as no further hit.
    // A filled one would be the colleague's case, whose name also contains 张三.
    EXPECT_FALSE(data.GetDataRow(QStringLiteral("result"), 2, row) && !row.isEmpty()) << row.toStdString();
}

TEST_P(CaseFindEndToEnd, CaseManagementFindButtonFillsTheSearchResultNode)
{
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("case.mgmt")))) << host->GetLastError().toStdString();
    frmCHLCaseMgmt *w = nullptr;
    // The management window is not modal, so RunCmd returns while it is open and it has to be
    // looked up among the top-level windows. The visibility check passes over a hidden window of
    // the same name.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"frmCHLCaseMgmt" && window->isVisible())
            w = qobject_cast<frmCHLCaseMgmt *>(window);
    }
    ASSERT_NE(w, nullptr);
    bool found = false;
    WhenShown<frmCaseGetFindCond>(
        [](frmCaseGetFindCond *dialog) {
            dialog->pfcFind->FindContentEdit()->setText(QStringLiteral("张三"));
            dialog->pfcFind->ContentFieldCombo()->setCurrentIndex(1);
            dialog->pfcFind->FindButton()->click();
        },
        &found);
    MessageRecorder messages;
    w->findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
    // Lets events that the search has queued run before the tree and the list are read.
    QApplication::processEvents();
    ASSERT_TRUE(found);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("tvGroup"));
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("最近搜索结果"));
    auto *list = w->findChild<PucCaseList *>(QStringLiteral("pdlList"));
    ASSERT_NE(list, nullptr);
    // Records are looked up by case GUID. The count at the end rules out rows beyond the three
    // GUIDs asked for.
    EXPECT_NE(list->GetReportRecordByKeyValue(kCase), nullptr);
    EXPECT_EQ(list->GetReportRecordByKeyValue(kOtherCase), nullptr);
    EXPECT_EQ(list->GetReportRecordByKeyValue(kHiddenCase), nullptr);
    EXPECT_EQ(list->DataCount(), 1);
}

// "添加参考卷宗" opens the finder with the condition the user searched last, as the find-condition
// dialogs do: the command's button text is no condition that could reset the panel.
TEST_P(CaseFindEndToEnd, AddReferenceCaseOpensTheFinderWithTheLastCondition)
{
    const QString command =
        QStringLiteral("<cmd name='case.newref_case'><option name='case_guid' value='%1'/></cmd>").arg(kCase);
    bool found = false;
    int listed = -1;
    WhenShown<frmCaseFind>(
        [&listed](frmCaseFind *w) {
            // The first run searches and then cancels. The condition has to be remembered from the
            // search itself, as no case is ever accepted.
            w->pfcFind->FindContentEdit()->setText(QStringLiteral("张三"));
            w->pfcFind->ContentFieldCombo()->setCurrentIndex(1);
            w->pfcFind->FindButton()->click();
            listed = w->pdlList->DataCount();
            w->cmdCancel->click();
        },
        &found);
    MessageRecorder messages;
    QVariant answer;
    host->RunCmd(command, &answer, nullptr);
    ASSERT_TRUE(found);
    EXPECT_EQ(listed, 1);
    QString shownText;
    int shownField = -1;
    QString okText;
    WhenShown<frmCaseFind>(
        [&](frmCaseFind *w) {
            // The second run types nothing; it reads what the window shows on opening and cancels.
            shownText = w->pfcFind->FindContentEdit()->text();
            shownField = w->pfcFind->ContentFieldCombo()->currentIndex();
            okText = w->cmdOK->text();
            w->cmdCancel->click();
        },
        &found);
    host->RunCmd(command, &answer, nullptr);
    ASSERT_TRUE(found);
    // Looks for 张三 within the text and not for equality, so the text may come back with its
    // wildcards.
    EXPECT_TRUE(shownText.contains(QStringLiteral("张三"))) << shownText.toStdString();
    EXPECT_EQ(shownField, 1);
    // The button's text still reaches the window as its option.
    EXPECT_EQ(okText, QStringLiteral("加入卷宗"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

// Runs the tests above once for each backend that bothBackends() yields, with the backend's name
// in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, CaseFindEndToEnd, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
