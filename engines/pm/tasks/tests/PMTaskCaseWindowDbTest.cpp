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

#include "PucDateInput.h"

#include "DbRecordset.h"
#include "DbStatement.h"

#include <QtCore/QFile>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

const QString kPMLib = QStringLiteral("PelkCmdEngine4.PMLib");

class PMTaskInTheCaseWindow : public CaseItemOnFirmDatabase
{
protected:
    void SetUp() override
    {
        useOwnPages = true;
        ASSERT_NO_FATAL_FAILURE(CaseItemOnFirmDatabase::SetUp());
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
        PMTaskFormRules::SetClock({});
        CaseItemOnFirmDatabase::TearDown();
    }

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
    Window()->TabStrip()->setCurrentIndex(2);
    QApplication::processEvents();
    CaseItemTabPage *tasks = Window()->TabPage(3);
    ASSERT_NE(tasks, nullptr);

    bool caseShown = false;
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
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(caseShown);
    EXPECT_EQ(messages.texts(), QStringList());
    const QString guid = Value(QStringLiteral("SELECT _guid_ FROM d_pm_task WHERE case_guid = $1"), {kCase});
    ASSERT_FALSE(guid.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT task_subject || '/' || case_related_flag || '/' || emp_guid FROM d_pm_task "
                                   "WHERE _guid_ = $1"),
                    {guid}),
              QStringLiteral("准备证据目录/1/") + kLead);
    QApplication::processEvents();
    EXPECT_TRUE(tasks->HasRow(guid));
    EXPECT_EQ(tasks->FocusedRowKey(), guid);

    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("pm.deltask"), {QStringLiteral("guid=") + guid}), &result))
        << host->GetLastError().toStdString();
    QApplication::processEvents();
    EXPECT_FALSE(tasks->HasRow(guid));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM d_pm_task WHERE case_guid = $1"), {kCase}), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Backends, PMTaskInTheCaseWindow, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
