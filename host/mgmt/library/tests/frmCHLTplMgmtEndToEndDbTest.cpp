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

#include "IPelkDocEditHandler.h"
#include "PcuGeneralItems.h"

#include "PucDataList.h"
#include "PucFindTpl.h"

#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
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

// The editor's save goes into the template's file row: the list, reloaded on the library's notice,
// shows the stored file's size, not the blank template's.
TEST_P(TplMgmtEndToEnd, AnEditorsSaveShowsTheTemplatesNewSizeInTheList)
{
    frmCHLTplMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    const QString myRoot = QStringLiteral("K") + kMyRootPath;
    ASSERT_NO_FATAL_FAILURE(Show(w, myRoot));
    Trigger(w, "mGNewGroup");
    QLineEdit *editor = Editor(w);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("诉讼"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    Trigger(w, "mGLoadData");
    MessageRecorder messages(MessageAnswer::Yes);
    {
        ModalDriver driver({[](QDialog *d) {
            FindControl<QLineEdit>(d, "txtName")->setText(QStringLiteral("诉讼费催告函"));
            FindControl<QCheckBox>(d, "chkShare")->setChecked(false);
            FindControl<QPushButton>(d, "cmdOK")->click();
        }});
        FindControl<QPushButton>(w, "cmdNew")->click();
        ASSERT_EQ(driver.shown, 1);
    }
    const QStringList listed = Listed(w);
    ASSERT_EQ(listed.size(), 1);
    const QString tplGUID = listed.first();
    const auto listedColumn = [&](const char *column) {
        QString rowXml;
        EXPECT_TRUE(List(w)->GetDataItem(tplGUID, rowXml));
        PcuGeneralItems row;
        row.Parse(rowXml);
        return row.GetItemValueByName(QString::fromLatin1(column));
    };
    const QString fileGUID = listedColumn("tpl_file_guid");
    ASSERT_FALSE(fileGUID.isEmpty());

    QString temp;
    ASSERT_TRUE(host->QueryData(QStringLiteral("@tempfolder"), temp));
    // Each time a bigger document: the editor of the new template, then the one "修改模板文件" opens,
    // then that one again on the template found by a search, whose list is a copy of its own.
    for (const int grow : {4096, 8192, 16384}) {
        SCOPED_TRACE(grow);
        if (grow == 16384) {
            ModalDriver driver({[](QDialog *d) {
                auto *finder = FindControl<PucFindTpl>(d, "pfdFind");
                finder->FindContentEdit()->setText(QStringLiteral("诉讼费催告"));
                finder->FindButton()->click();
            }});
            FindControl<QPushButton>(w, "cmdFind")->click();
            ASSERT_EQ(driver.shown, 1);
            ASSERT_EQ(Tree(w)->currentItem(), Node(w, QStringLiteral("@FF")));
            ASSERT_EQ(Listed(w), QStringList{tplGUID});
        }
        if (grow > 4096) {
            // The first editor has closed; the window's edit command opens the next.
            if (QObject *first = host->GetDocEditHandler(fileGUID))
                host->UnRegisterDocEditHandler(first);
            ASSERT_TRUE(List(w)->SelectDataItem(tplGUID));
            QAction *action = nullptr;
            for (QAction *item : FindControl<QToolButton>(w, "cmdEditPush")->menu()->actions())
                if (item->data().toString().compare(QStringLiteral("edittpl"), Qt::CaseInsensitive) == 0)
                    action = item;
            ASSERT_NE(action, nullptr);
            action->trigger();
        }
        auto *handler = qobject_cast<IPelkDocEditHandler *>(host->GetDocEditHandler(fileGUID));
        ASSERT_NE(handler, nullptr);
        const QString edited = QDir(temp).filePath(QStringLiteral("诉讼费催告函-%1.docx").arg(grow));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/tpl_docx.dat"), edited));
        {
            QFile file(edited);
            ASSERT_TRUE(file.open(QIODevice::Append));
            // Bytes after the archive's end, which a zip reader skips: only the size changes.
            file.write(QByteArray(grow, '\0'));
        }
        const QString size = QString::number(QFileInfo(edited).size());
        ASSERT_NE(size, listedColumn("file_size"));
        ASSERT_TRUE(handler->SaveDocument(edited, true)) << handler->GetLastError().toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(file_size AS VARCHAR(20)) FROM d_tpl_file WHERE _guid_ = $1"),
                         {fileGUID}),
                  size);
        EXPECT_EQ(listedColumn("file_size"), size);
        EXPECT_EQ(Listed(w), QStringList{tplGUID});
    }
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
