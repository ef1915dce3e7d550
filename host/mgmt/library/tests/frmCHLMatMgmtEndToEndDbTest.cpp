// SPDX-License-Identifier: GPL-3.0-or-later
// The material management window end to end on a seeded firm database of both backends: "mat.mgmt"
// of the window library with the installed material library behind it. A web link added with
// "添加相关网站" to a new private group is listed there; its preview, prepared by the library, opens
// its address in the browser; another employee sees neither group nor link; a firm group is
// not renamed without "mat.manage"; adding to a case, which no installed library handles yet, shows its
// refusal, and a new e-document opens the library's dialog.
#include "GroupMgmtWindowFixture.h"

#include "HostMgmtWindows.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLMatMgmt.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"

#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "UrlRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

using namespace tplmgmt;
using pelk::MessageAnswer;

class MatMgmtEndToEnd : public GroupMgmtWindowTest<frmCHLMatMgmt>
{
protected:
    MatMgmtEndToEnd()
        : GroupMgmtWindowTest("mat.mgmt", "frmCHLMatMgmt", PELK_DATACHANGE_ID_MATERIAL)
    {
    }

    void SetUp() override
    {
        KeepUserFilesInDir();
        HostDataOnFirmDatabase::SetUp();
        if (HasFatalFailure())
            return;
        SeedRows([this](const QString &sql, const QVariantList &values) { Execute(sql, values); });
        option.SetOption(QStringLiteral("MatRootGUID"), kMatRoot, QStringLiteral("@database"), QStringLiteral("general"));
        ASSERT_NO_FATAL_FAILURE(StartWithInstalledLibrary(QStringLiteral("PelkCmdEngine3.MatLib"), "matlib.cfg"));
    }

    void TearDown() override
    {
        DeleteTopLevelWindows(QStringLiteral("frmCHLMatMgmt"));
        DeleteTopLevelWindows(QStringLiteral("frmMatItemWebLink"));
        HostDataOnFirmDatabase::TearDown();
    }
};

TEST_P(MatMgmtEndToEnd, AWebLinkAddedToANewPrivateGroupIsListedThereAndSeenByNoOther)
{
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    const QString myRoot = QStringLiteral("K") + kMatMyRootPath;
    ASSERT_NO_FATAL_FAILURE(Show(w, myRoot));
    Trigger(w, "mGNewGroup");
    QLineEdit *editor = Editor(w);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("网站"));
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
            FindControl<QLineEdit>(d, "txtPlace")->setText(QStringLiteral("https://court.example.org"));
            FindControl<QLineEdit>(d, "txtName")->setText(QStringLiteral("法院网"));
            FindControl<QPushButton>(d, "cmdOK")->click();
        }});
        QMenu *menu = FindControl<QToolButton>(w, "cmdNewPush")->menu();
        ASSERT_NE(menu, nullptr);
        menu->actions().at(2)->trigger();
        EXPECT_EQ(driver.shown, 1);
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    const QStringList listed = Listed(w);
    ASSERT_EQ(listed.size(), 1);
    const QString link = listed.first();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT mat_place FROM d_mat WHERE _guid_ = $1"), {link}),
              QStringLiteral("https://court.example.org"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_mat_group_xref WHERE mat_guid = $1 AND group_guid = $2"),
                     {link, groupGUID}),
              QStringLiteral("1"));

    // The library prepares the link's view: its address opens in the browser, the preview stays empty.
    ASSERT_TRUE(List(w)->SelectDataItem(link));
    {
        UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https")});
        FindControl<QPushButton>(w, "cmdPreview")->click();
        EXPECT_EQ(urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://court.example.org"))});
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(FindControl<QTextBrowser>(w, "wbPreview")->toPlainText().isEmpty());
    // No installed library adds to a case: the host's refusal.
    FindControl<QPushButton>(w, "cmdAddToCase")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("case.newref_lib"))) << messages.shown[0].text.toStdString();
    // A new e-document opens the library's dialog; cancelled, it adds nothing and tells nothing.
    {
        QString shownClass;
        ModalDriver driver({[&shownClass](QDialog *d) {
            shownClass = QString::fromLatin1(d->metaObject()->className());
            FindControl<QPushButton>(d, "cmdCancel")->click();
        }});
        FindControl<QToolButton>(w, "cmdNewPush")->menu()->actions().at(1)->trigger();
        EXPECT_EQ(driver.shown, 1);
        EXPECT_EQ(shownClass, QStringLiteral("frmMatItemeBook"));
    }
    EXPECT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Listed(w), QStringList{link});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_mat_group_xref WHERE group_guid = $1"), {groupGUID}),
              QStringLiteral("1"));

    // Another employee: neither the group in the tree nor the link in any list.
    w->close();
    ASSERT_NO_FATAL_FAILURE(LogOn(kOtherUser, QStringLiteral("lihua"), kOtherEmp));
    frmCHLMatMgmt *other = Open();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Node(other, groupKey), nullptr);
    for (const QString &key : QStringList{QStringLiteral("K") + kMatOtherRootPath, QStringLiteral("K00000001"),
                                          QStringLiteral("K0000000100000004")}) {
        ASSERT_NO_FATAL_FAILURE(Show(other, key));
        EXPECT_FALSE(Listed(other).contains(link)) << key.toStdString();
    }
}

TEST_P(MatMgmtEndToEnd, AFirmGroupIsNotRenamedWithoutTheManageRight)
{
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    const QString key = QStringLiteral("K") + kMatFirmGroupPath;
    ASSERT_NO_FATAL_FAILURE(Show(w, key));
    MessageRecorder messages;
    Trigger(w, "mGRenGroup");
    QLineEdit *editor = Editor(w);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("改名"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该组不存在或不能更名。")});
    EXPECT_EQ(Node(w, key)->text(0), QStringLiteral("判例"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ FROM d_mat_group WHERE _guid_ = $1"), {kMatFirmGroup}),
              QStringLiteral("判例"));
}

// An employee who has not made a private root yet: the window opens on "我的资料库", which names no
// group and so holds no material; its list is not asked for (a list read that fails would show its
// error), while a group of the firm still reads its list.
TEST_P(MatMgmtEndToEnd, ARootWithoutAGroupAsksNothingForItsList)
{
    ASSERT_NO_FATAL_FAILURE(LogOn(kLoneUser, QStringLiteral("wangfang"), kLoneEmp));
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("mat.getitemlistbygroup"),
        QStringLiteral("<functiondef name='mat.getitemlistbygroup'><paramdef><param name='groupguid' type='text' "
                       "value='x'/></paramdef><function name='public.getdata'><param name='sql'>SELECT x FROM "
                       "no_such_table WHERE x = '%groupguid%'</param></function></functiondef>")));
    MessageRecorder messages;
    frmCHLMatMgmt *w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(Tree(w)->currentItem(), nullptr);
    EXPECT_EQ(Tree(w)->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("@02"));
    EXPECT_EQ(FindControl<QLabel>(w, "lblGroupPath")->text(), QStringLiteral("我的资料库"));
    EXPECT_TRUE(w->ShownGroupGUID().isEmpty());
    EXPECT_TRUE(Listed(w).isEmpty());
    EXPECT_FALSE(FindControl<QToolButton>(w, "cmdNewPush")->isEnabled());
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();

    ASSERT_NO_FATAL_FAILURE(Show(w, QStringLiteral("K") + kMatFirmGroupPath));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(w->ShownGroupGUID().isEmpty());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, MatMgmtEndToEnd, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
