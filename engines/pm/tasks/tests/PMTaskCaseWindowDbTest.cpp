// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's tasks tab and the task dialog together, both backends: a task added from the
// case, through the host's RunCmd and the engine's own dialog driven as a user would, shows in the
// open case's tasks tab by its notice; its deletion takes it out again.
#include "PMLib.h"
#include "PMTaskFormRules.h"
#include "frmPMTaskNew.h"

#include "../../../access/tests/ModalDriver.h"

#include "CaseItemTabPage.h"
#include "CaseItemTestSupport.h"
#include "HostTestSupport.h"

#include "ComponentFactory.h"
#include "clsCmdHandlerLibMgr.h"
#include "clsHostObj.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucDateInput.h"

#include "PcuGeneralItems.h"

#include "DbRecordset.h"
#include "DbStatement.h"

#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

// Used both to register the built-in component and to name the library in the start-up XML, so the
// two agree and the library manager gets the PMLib linked into this program.
const QString kPMLib = QStringLiteral("PelkCmdEngine4.PMLib");

// Brings up a case window and the task library on one host. RunCmd stays blocked while the task
// dialog is modal, so the dialog is filled by a ModalDriver prepared beforehand; what the save
// announces reaches the open window once events are processed.
class PMTaskInTheCaseWindow : public CaseItemOnFirmDatabase
{
protected:
    // The order matters: the base creates the host and folder, the config file and the class must
    // be in place before the library starts, and the clock is fixed before any dialog opens.
    void SetUp() override
    {
        useOwnPages = true;
        // A fatal failure inside a called function ends only that function. The wrapper ends this
        // SetUp too, so the lines below do not go on with a half-built host.
        ASSERT_NO_FATAL_FAILURE(CaseItemOnFirmDatabase::SetUp());
        // QFile::copy returns false for a missing source and also for an existing target, so the
        // test folder must not hold a pmlib.cfg yet.
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/pmlib.cfg"),
                                dir.path() + QStringLiteral("/pmlib.cfg")));
        // The library of this test program under the plugin's class name, ahead of the built-in ones.
        host->GetComponentFactory().RegisterBuiltIn(kPMLib, [] { return new PMLib; });
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
            *host, dir.path(), HostFixture::LibXml(kPMLib, {QStringLiteral("cfgfile=pmlib.cfg")})));
        QObject *object = nullptr;
        host->QueryObject(HOID_LOOKUPDATAMGR, object);
        auto *lookup = qobject_cast<PdsLookupDataMgr *>(object);
        ASSERT_TRUE(lookup->AddLookupDataList(QStringLiteral("<list><item name='nl.emplist' value='d_emp'/></list>")))
            << lookup->GetLastError().toStdString();
        PMTaskFormRules::SetClock([] { return QDateTime(QDate(2031, 3, 4), QTime(14, 35, 20)); });
    }

    void TearDown() override
    {
        // The clock is static and would outlive this test, so an empty function is put back.
        // GoogleTest runs TearDown even when SetUp failed, and resetting a clock that was not set
        // does no harm.
        PMTaskFormRules::SetClock({});
        CaseItemOnFirmDatabase::TearDown();
    }

    // Gives the first column of the first row as text. No row and a NULL both come back as an
    // empty string, so a caller that must tell them apart needs a COUNT query. The atEnd test has
    // to come first, as there is no field to read without a row.
    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn.execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() || rs->field(0).value().isNull() ? QString() : rs->field(0).value().toString();
    }
};

TEST_P(PMTaskInTheCaseWindow, ATaskAddedFromTheCaseShowsInItsTasksTabAndGoesWithItsDeletion)
{
    ASSERT_EQ(OpenCase(kCase), QString());
    Window()->show();
    // Qt's tab index counts from zero, while TabPage takes a number of its own: this test pairs
    // index 2 with page 3.
    Window()->TabStrip()->setCurrentIndex(2);
    QApplication::processEvents();
    CaseItemTabPage *tasks = Window()->TabPage(3);
    ASSERT_NE(tasks, nullptr);

    bool caseShown = false;
    // Set up before RunCmd, which does not return until the dialog has closed. An ASSERT in the
    // step leaves only the lambda, so what it saw is carried out in caseShown and checked
    // afterwards.
    ModalDriver driver({[&](QDialog *d) {
        auto *f = qobject_cast<frmPMTaskNew *>(d);
        ASSERT_NE(f, nullptr);
        // The case is the caller's: shown, locked, the panel open.
        caseShown = f->txtCaseID->text() == u"2024-0001" && f->txtCaseID->isReadOnly() && f->picMoreOption->isVisible();
        f->txtSubject->setText(QStringLiteral("准备证据目录"));
        f->dtpFromDate->SetDate(QDate(2031, 3, 6));
        f->cmdOK->click();
    }});
    // What the tasks tab's "新建任务" sends.
    QVariant result;
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("pm.newtask"),
                                              {QStringLiteral("case_guid=") + kCase, QStringLiteral("case_input=0"),
                                               QStringLiteral("case_related_flag=1")}),
                             &result))
        << host->GetLastError().toStdString();
    // Exactly one dialog: a second one, such as a question after OK, would raise the count.
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(caseShown);
    EXPECT_EQ(messages.texts(), QStringList());
    // The new GUID is looked up by the case, which works because the case has no other task; Value
    // would otherwise return just the first match.
    const QString guid = Value(QStringLiteral("SELECT _guid_ FROM d_pm_task WHERE case_guid = $1"), {kCase});
    ASSERT_FALSE(guid.isEmpty());
    // Joining the columns checks them in one comparison. A NULL in any of them makes the whole
    // text NULL, which Value turns into an empty string, so that fails as well.
    EXPECT_EQ(Value(QStringLiteral("SELECT task_subject || '/' || case_related_flag || '/' || emp_guid FROM d_pm_task "
                                   "WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("准备证据目录/1/") + kLead);
    // The tab is not reloaded by hand: handling the pending events is all the test does before it
    // expects the row.
    QApplication::processEvents();
    EXPECT_TRUE(tasks->HasRow(guid));
    EXPECT_EQ(tasks->FocusedRowKey(), guid);

    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("pm.deltask"), {QStringLiteral("guid=") + guid}), &result))
        << host->GetLastError().toStdString();
    QApplication::processEvents();
    EXPECT_FALSE(tasks->HasRow(guid));
    // COUNT yields a row even when nothing matches, so "0" shows that the query ran and found no
    // task.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_pm_task WHERE case_guid = $1"), {kCase}), QStringLiteral("0"));
}

// A task with a reminder added from the case is one row of the tasks tab, its reminder told by the
// row's alert mark; an alert of the case's own (the close message) stays a row of its own.
TEST_P(PMTaskInTheCaseWindow, ATaskWithAReminderIsOneRowOfTheTasksTab)
{
    // Written by SQL before the case is opened, so the tab finds it on loading and not through a
    // notice. It has no ref_guid and therefore belongs to no task.
    conn.execute(pelk::db::Statement{
        QStringLiteral("INSERT INTO d_pm_alert (_guid_, emp_guid, alert_type, case_guid, alert_time, event_time, "
                       "event_desc, alert_status) VALUES ('{7A5C0000-0000-0000-0000-0000000000A1}', $1, 1, $2, "
                       "'2031-03-01 09:00:00', '2031-03-01 09:00:00', '卷宗结案', 0)"),
        {kLead, kCase}});
    ASSERT_EQ(OpenCase(kCase), QString());
    Window()->show();
    Window()->TabStrip()->setCurrentIndex(2);
    QApplication::processEvents();
    CaseItemTabPage *tasks = Window()->TabPage(3);
    ASSERT_NE(tasks, nullptr);
    auto *list = Window()->findChild<PucDataList *>(QStringLiteral("pdlTask"));
    ASSERT_NE(list, nullptr);

    ModalDriver driver({[&](QDialog *d) {
        auto *f = qobject_cast<frmPMTaskNew *>(d);
        ASSERT_NE(f, nullptr);
        f->txtSubject->setText(QStringLiteral("提交证据"));
        f->dtpFromDate->SetDate(QDate(2031, 3, 6));
        f->dtpToDate->SetDate(QDate(2031, 3, 8));
        // click() also emits clicked, as a user's click does; setChecked would emit only toggled.
        f->chkAlert->click();
        // The entry is found by its text, so the test does not depend on its place in the list;
        // findText gives -1 when it is absent.
        const int lead = f->icAlertOffset->findText(QStringLiteral("15 分钟"));
        ASSERT_GE(lead, 0);
        f->icAlertOffset->setCurrentIndex(lead);
        f->cmdOK->click();
    }});
    QVariant result;
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("pm.newtask"),
                                              {QStringLiteral("case_guid=") + kCase, QStringLiteral("case_input=0"),
                                               QStringLiteral("case_related_flag=1")}),
                             &result))
        << host->GetLastError().toStdString();
    EXPECT_EQ(messages.texts(), QStringList());
    const QString guid = Value(QStringLiteral("SELECT _guid_ FROM d_pm_task WHERE case_guid = $1"), {kCase});
    ASSERT_FALSE(guid.isEmpty());
    // The reminder is a record of its own, tied to the task by ref_guid. That makes three records
    // for the case: one task and two alerts.
    ASSERT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_pm_alert WHERE ref_guid = $1 AND alert_type = 2"), {guid}),
              QStringLiteral("1"));
    QApplication::processEvents();
    ASSERT_TRUE(tasks->HasRow(guid));
    // Three records but two rows, because the reminder is folded into its task's row.
    EXPECT_EQ(list->DataCount(), 2) << "the task and the case's own alert";
    QString row;
    ASSERT_TRUE(list->GetDataItem(guid, row));
    PcuGeneralItems cols;
    cols.Parse(row);
    EXPECT_EQ(cols.GetItemValueByName(QStringLiteral("data_type")), QStringLiteral("1"));
    EXPECT_EQ(cols.GetItemValueByName(QStringLiteral("alert_flag")), QStringLiteral("1"));
    EXPECT_TRUE(tasks->HasRow(QStringLiteral("{7A5C0000-0000-0000-0000-0000000000A1}")));
}

// Runs each TEST_P above once for every backend, with the backend in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, PMTaskInTheCaseWindow, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
