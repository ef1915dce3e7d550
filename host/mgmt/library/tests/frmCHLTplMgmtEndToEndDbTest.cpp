// SPDX-License-Identifier: GPL-3.0-or-later
// The template management window end to end on a seeded firm database of both backends: "tpl.mgmt" of
// the window library with the installed template library behind it. A template made with "新建" in a
// new private group is listed there and deleted again; another employee sees neither; a firm group
// is not renamed without "tpl.manage".
#include "GroupMgmtWindowFixture.h"

#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLTplMgmt.h"

#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"

#include "PucDataList.h"

#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

using namespace tplmgmt;
using pelk::MessageAnswer;

class TplMgmtEndToEnd : public GroupMgmtWindowTest<frmCHLTplMgmt>
{
protected:
    TplMgmtEndToEnd()
        : GroupMgmtWindowTest("tpl.mgmt", "frmCHLTplMgmt", PELK_DATACHANGE_ID_TPL)
    {
    }

    void SetUp() override
    {
        KeepUserFilesInDir();
        HostDataOnFirmDatabase::SetUp();
        if (HasFatalFailure())
            return;
        SeedRows([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
        option.SetOption(QStringLiteral("TplRootGUID"), kTplRoot, QStringLiteral("@database"), QStringLiteral("general"));
        // The blank template a new one starts from.
        option.SetOption(QStringLiteral("sysdatafolder"), QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata"),
                         QStringLiteral("general"), QStringLiteral("system"));
        ASSERT_NO_FATAL_FAILURE(
            StartWithInstalledLibrary(QStringLiteral("PelkCmdEngine3.TplLib"), "tpllib.cfg", [this](const QString &temp) {
                // As the host's start-up does: the engine reads files into the database from there only.
                host->GetPDAEngine()->SetTempFolder(QDir::cleanPath(temp) + u'/');
            }));
    }

    void TearDown() override
    {
        DeleteTopLevelWindows(QStringLiteral("frmCHLTplMgmt"));
        DeleteTopLevelWindows(QStringLiteral("frmTplItem"));
        HostDataOnFirmDatabase::TearDown();
    }
};

TEST_P(TplMgmtEndToEnd, ATemplateMadeInANewPrivateGroupIsListedThereSeenByNoOtherAndDeletedAgain)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    const QString myRoot = QStringLiteral("K") + kMyRootPath;
    ASSERT_NO_FATAL_FAILURE(Show(w, myRoot));
    Trigger(w, "mGNewGroup");
    QLineEdit *editor = Editor(w);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("租赁"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QTreeWidgetItem *group = Tree(w)->currentItem();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->parent(), Node(w, myRoot));
    const QString groupKey = group->data(0, Qt::UserRole).toString();
    Trigger(w, "mGLoadData");
    const QString groupGUID = w->ShownGroupGUID();
    ASSERT_FALSE(groupGUID.isEmpty());
    EXPECT_TRUE(Listed(w).isEmpty());

    MessageRecorder messages(MessageAnswer::Yes);
    {
        ModalDriver driver({[](QDialog *d) {
            FindControl<QLineEdit>(d, "txtName")->setText(QStringLiteral("房屋租赁合同"));
            FindControl<QCheckBox>(d, "chkShare")->setChecked(false);
            FindControl<QPushButton>(d, "cmdOK")->click();
        }});
        FindControl<QPushButton>(w, "cmdNew")->click();
        EXPECT_EQ(driver.shown, 1);
    }
    // The library opens the new document in the editor, whose windows this test does not register: the
    // host's answer to that is the only message.
    for (const QString &text : messages.texts()) {
        EXPECT_TRUE(text.startsWith(QStringLiteral("系统不支持该命令：<cmd name=\"doc.edit\"")))
            << text.toStdString();
    }
    const QStringList listed = Listed(w);
    ASSERT_EQ(listed.size(), 1);
    const QString tplGUID = listed.first();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT tpl_name FROM d_tpl WHERE _guid_ = $1"), {tplGUID}),
              QStringLiteral("房屋租赁合同"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_tpl_group_xref WHERE tpl_guid = $1 AND group_guid = $2"),
                     {tplGUID, groupGUID}),
              QStringLiteral("1"));

    // Another employee: neither the group in the tree nor the template in any list.
    w->close();
    ASSERT_NO_FATAL_FAILURE(LogOn(kOtherUser, QStringLiteral("lihua"), kOtherEmp));
    frmCHLTplMgmt *other = Open();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, w);
    EXPECT_EQ(Node(other, groupKey), nullptr);
    const QStringList keys{QStringLiteral("K") + kOtherRootPath, QStringLiteral("K") + kTplRootPath,
                           QStringLiteral("K") + kFirmGroupPath, QStringLiteral("@FE")};
    for (const QString &key : keys) {
        ASSERT_NO_FATAL_FAILURE(Show(other, key));
        EXPECT_FALSE(Listed(other).contains(tplGUID)) << key.toStdString();
    }
    other->close();

    // Back as its owner: deleted through the library, the row goes.
    ASSERT_NO_FATAL_FAILURE(LogOn(kUser, QStringLiteral("zhangming"), kEmp));
    w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(Show(w, groupKey));
    ASSERT_EQ(Listed(w), QStringList{tplGUID});
    ASSERT_TRUE(List(w)->SelectDataItem(tplGUID));
    FindControl<QPushButton>(w, "cmdDelete")->click();
    EXPECT_TRUE(Listed(w).isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_tpl WHERE _guid_ = $1"), {tplGUID}), QStringLiteral("0"));
}

TEST_P(TplMgmtEndToEnd, AFirmGroupIsNotRenamedWithoutTheManageRight)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    const QString key = QStringLiteral("K") + kFirmGroupPath;
    ASSERT_NO_FATAL_FAILURE(Show(w, key));
    MessageRecorder messages;
    Trigger(w, "mGRenGroup");
    QLineEdit *editor = Editor(w);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("改名"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该组不存在或不能更名。")});
    EXPECT_EQ(Node(w, key)->text(0), QStringLiteral("合同类"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ FROM d_tpl_group WHERE _guid_ = $1"), {kFirmGroup}),
              QStringLiteral("合同类"));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, TplMgmtEndToEnd, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
