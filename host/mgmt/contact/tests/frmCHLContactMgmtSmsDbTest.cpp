// SPDX-License-Identifier: GPL-3.0-or-later
// The contact management window's "发送短信" with the installed personal-management library on a
// seeded firm database of both backends: the SMS send dialog opens with the focused contact as its
// recipient, and queues nothing when cancelled.
#include "ContactMgmtSeed.h"
#include "HostDataDbFixture.h"
#include "ModalDriver.h"
#include "TestLibs/mgmt/TestContactMgmtLib.h"

#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLContactMgmt.h"

#include "PdsLookupDataMgr.h"

#include "PucContactList.h"
#include "PucListEnums.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

using namespace contactmgmt;

// A tree node carries its key in column 0 under Qt::UserRole. For a group stored in the database
// the key is "K" followed by its path_str, so this constant finds the node of the user's root
// group.
const QString kRootKey = QStringLiteral("K") + kRootPath;
const QString kContactLib = QStringLiteral("HostTestLibs.TestContactMgmtLib");
const QString kPMLib = QStringLiteral("PelkCmdEngine4.PMLib");

// Builds a firm database on one backend, loads the command libraries and logs the user on, so a
// test can open the window by its command. The steps of SetUp depend on each other: options and
// configuration files come before the libraries are parsed and initialised, and the windows are
// registered before a command opens one.
class ContactMgmtSms : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        KeepUserFilesInDir();
        HostDataOnFirmDatabase::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // asked for here before the connection and the host are used.
        if (HasFatalFailure())
            return;
        SeedRows([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
        qint32 n = 0;
        for (const QString &command : TestContactMgmtLib::ContactMgmtCommands()) {
            // The number goes up for skipped commands too, so each inserted row gets its own path.
            // The third command becomes "00029903", and two digits keep the path at eight
            // characters up to 99.
            ++n;
            // Scalar gives text, so the count is compared with "0". A command the table already
            // holds keeps its row and is not inserted twice.
            if (Scalar(QStringLiteral("SELECT COUNT(*) FROM s_sys_func WHERE func_uid = $1"), {command}) != u"0")
                continue;
            Execute(QStringLiteral("INSERT INTO s_sys_func (_name_, path_str, func_uid) VALUES ($1, $2, $1)"),
                    {command, QStringLiteral("000299%1").arg(n, 2, 10, QLatin1Char('0'))});
        }
        option.SetOption(QStringLiteral("GJFRootGUID"), kGjfRoot, QStringLiteral("@database"), QStringLiteral("general"));
        // The firm has SMS on.
        option.SetOption(QStringLiteral("sms_capacity"), QStringLiteral("1"), QStringLiteral("@database"),
                         QStringLiteral("general"));
        option.SetOption(QStringLiteral("root"), dir.path() + QStringLiteral("/root"), QStringLiteral("@registry"),
                         QStringLiteral("general"));
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_TRUE(QDir().mkpath(phost::mduPELK::GetTempFolder()));
        host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + u'/');
        // QFile::copy does not overwrite and returns false when the target exists, so this also
        // needs a directory that does not hold these two files yet.
        for (const char *file : {"hostcmd.cfg", "pmlib.cfg"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/") + QLatin1String(file),
                                    dir.filePath(QLatin1String(file))));
        clsCmdHandlerLibMgr *libraries = host->GetCHLMgr();
        // The personal-management library first: it answers "pm.sendsms" before the recording one.
        ASSERT_TRUE(libraries->Parse(
            QStringLiteral("<libs>") + HostFixture::LibXml(kPMLib, {QStringLiteral("cfgfile=pmlib.cfg")}) +
            HostFixture::LibXml(kContactLib) +
            HostFixture::LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=hostcmd.cfg")}) +
            QStringLiteral("</libs>")))
            << libraries->GetLastError().toStdString();
        ASSERT_TRUE(libraries->InitializeLibs()) << libraries->GetLastError().toStdString();
        phost::RegisterMgmtWindows();
        ASSERT_NO_FATAL_FAILURE(LogOn(kUser, QStringLiteral("zhangming"), kEmp));
        for (const char *id : {"nl.emplist", "s_l_contact_method", "s_s_contact_remind_type"})
            host->GetLookupDataMgr()->RefreshLookupData(QString::fromLatin1(id), true);
    }

    void TearDown() override
    {
        DeleteTopLevelWindows(QStringLiteral("frmCHLContactMgmt"));
        HostDataOnFirmDatabase::TearDown();
    }

    QString Scalar(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sql, values});
        return rs->atEnd() ? QStringLiteral("<none>") : rs->field(0).value().toString();
    }

    // Looks for the window by object name among the visible top-level widgets, so a hidden one is
    // passed over. It can't use ASSERT because it returns a value. On failure it returns null,
    // which the caller has to check.
    frmCHLContactMgmt *Open()
    {
        EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("con.mgmt")))) << host->GetLastError().toStdString();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmCHLContactMgmt" && window->isVisible())
                return qobject_cast<frmCHLContactMgmt *>(window);
        }
        ADD_FAILURE() << "no window";
        return nullptr;
    }
};

} // namespace

TEST_P(ContactMgmtSms, SendSmsOpensTheDialogWithTheFocusedContact)
{
    // Created before the window opens, so that the empty list expected at the end also covers
    // messages shown while opening.
    MessageRecorder messages;
    frmCHLContactMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    auto *tree = FindControl<QTreeWidget>(w, "tvGroup");
    QTreeWidgetItem *root = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == kRootKey)
            root = *it;
    }
    ASSERT_NE(root, nullptr);
    tree->setCurrentItem(root);
    auto *load = w->findChild<QAction *>(QStringLiteral("mGLoadData"));
    ASSERT_NE(load, nullptr);
    // Selecting the node does not fill the contact list, this entry does. It has to run before the
    // contact can be selected.
    load->trigger();
    auto *contacts = FindControl<PucContactList>(w, "pclContact");
    ASSERT_TRUE(contacts->SelectDataItem(kMyPerson));

    QString recipients;
    QString title;
    // The driver must exist before the signal is emitted, as the emit does not return while the
    // modal dialog is open. The step copies the title and recipients out while the dialog's
    // widgets are there, then ends it with Cancel.
    ModalDriver driver({[&](QDialog *d) {
        title = d->windowTitle();
        auto *input = d->findChild<QWidget *>(QStringLiteral("pucNoInput"));
        ASSERT_NE(input, nullptr);
        recipients = input->findChild<QLineEdit *>()->text();
        d->findChild<QAbstractButton *>(QStringLiteral("cmdCancel"))->click();
    }});
    // Emits the list's own signal with the menu item's id, which takes the path of a chosen menu
    // entry without opening the menu.
    Q_EMIT contacts->RowContextMenuClicked(PCMI_SENDSMS);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(title, QStringLiteral("发送短信"));
    EXPECT_EQ(recipients, QStringLiteral("乙先生(13800000000);"));
    // Counts the whole table, so a message queued for some other recipient would fail the test as
    // well.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_pm_sms")), QStringLiteral("0"));
    EXPECT_EQ(messages.texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Backends, ContactMgmtSms, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
