// SPDX-License-Identifier: GPL-3.0-or-later
// A new firm's first case, as the manual's first steps lead a newcomer through the whole program, on
// both backends: the firm database made as scripts/run makes it (pelkdb create), the program started
// from its installed files, the log-on typed into, the desktop in the main window, the first case made
// in 卷宗管理 → 新建 with the real wizard (a case reason, the agency authorities and the agreement from
// the firm's own lists and templates) and its agency agreement generated from the firm's template.
#include "InstalledProgramTestSupport.h"

#include "HostWindowFactory.h"
#include "clsHostObj.h"
#include "mdiMain.h"

#include "PdsDialogs.h"

#include "PuDocUpdater.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PucContactSelector.h"
#include "PucDataList.h"
#include "PucMenuButton.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"
#include "PelkMessage.h"
#include "PelkPassword.h"

#include <QtCore/QProcess>
#include <QtTest/QSignalSpy>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFocusEvent>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <memory>

using pelk::db::test::DatabaseTest;

namespace {

const QString kLawyerID = QStringLiteral("lisi");
const QString kLawyerPassword = QStringLiteral("Erste-Akte-2026");
const QString kLawyerEmp = QStringLiteral("{1F0C5A3B-7D2E-4B6A-9C81-5E4D3B2A1001}");
const QString kLawyerContact = QStringLiteral("{1F0C5A3B-7D2E-4B6A-9C81-5E4D3B2A1002}");
const QString kClient = QStringLiteral("{1F0C5A3B-7D2E-4B6A-9C81-5E4D3B2A1003}");
const QString kOpposing = QStringLiteral("{1F0C5A3B-7D2E-4B6A-9C81-5E4D3B2A1004}");
const QString kLitigation = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A1}");
const QString kSfbCivil = QStringLiteral("{6A1C3E10-0002-4C2B-9E5D-000000000101}");

// Runs act on the modal dialog of that object name once it shows (polled from the event loop of
// whatever modal loop is running then); fails the test when none shows.
void WhenModal(const QString &sName, std::function<void(QDialog *)> act, int nTries = 500)
{
    QTimer::singleShot(20, qApp, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != sName) {
            if (nTries > 0)
                WhenModal(sName, act, nTries - 1);
            else
                ADD_FAILURE() << "no modal " << sName.toStdString();
            return;
        }
        act(dialog);
    });
}

template<typename T>
T *Control(const QObject *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Picks the entry of the combo as a user does: by its shown name, or by its key.
bool Pick(QComboBox *combo, const QString &sName)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).split(u'\r').last().trimmed() == sName) {
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
            return true;
        }
    }
    return false;
}

bool PickKey(QComboBox *combo, const QString &sKey)
{
    PcuDataCtrlHelper helper;
    if (!helper.ImageCombo_SelectItemByIDString(combo, sKey))
        return false;
    Q_EMIT combo->activated(combo->currentIndex());
    return true;
}

void ChooseContact(QWidget *w, const char *sSelector, const QString &sGuid)
{
    auto *selector = Control<PucContactSelector>(w, sSelector);
    ASSERT_TRUE(selector->SetContactData(sGuid));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(selector->focusProxy(), &out);
}

class FirstCaseRoad : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        install.emplace();
        install->MakeWorld(database().folder());
        ASSERT_NO_FATAL_FAILURE(CreateFirm());
        ASSERT_NO_FATAL_FAILURE(AddFirstPeople());
        ASSERT_NO_FATAL_FAILURE(install->Install(database().connectionString(), isSqlite()));
    }

    void TearDown() override
    {
        install.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DatabaseTest::TearDown();
    }

    // As scripts/run makes the firm on its first start.
    void CreateFirm()
    {
        QProcess p;
        p.start(QStringLiteral(PELKDB_PROGRAM),
                {QStringLiteral("--firm"), QStringLiteral("本所"), QStringLiteral("--admin"), QStringLiteral("admin"),
                 QStringLiteral("--generate-password"), QStringLiteral("create"), database().connectionString()});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        ASSERT_EQ(p.exitCode(), 0) << QString::fromLocal8Bit(p.readAllStandardError()).toStdString();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("管理员密码：(\\S+)")).match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        adminPassword = m.captured(1);
        conn = std::make_unique<pelk::db::Connection>();
        conn->open(database().connectionString());
    }

    // What the administrator's first steps store before the first case (人事管理, 系统数据管理 and
    // 联系人管理, whose windows have tests of their own): a lawyer with his person contact and his
    // user, the client and the opposing party.
    void AddFirstPeople()
    {
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, contact_type, display_name, tel_o, "
                               "address, share_level, share_content) VALUES "
                               "($1, 'P1', 0, 2, '李四', '010-1', '北京', 1, 7), "
                               "($2, 'C1', 1, 1, '甲公司', '021-3', '上海市浦东新区', 1, 7), "
                               "($3, 'C2', 1, 1, '乙公司', '', '', 1, 7)"),
                {kLawyerContact, kClient, kOpposing});
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, contact_guid, emp_id, emp_name, emp_type, emp_initials) "
                               "VALUES ($1, $2, '101', '李四', 3, 'LS')"),
                {kLawyerEmp, kLawyerContact});
        Execute(QStringLiteral("INSERT INTO d_emp_hour_rate (emp_guid, from_date, hour_rate) VALUES ($1, '2020-01-01', 800)"),
                {kLawyerEmp});
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, password_hash, emp_guid, role_guid, user_role, "
                               "obsolete_flag) VALUES ('{1F0C5A3B-7D2E-4B6A-9C81-5E4D3B2A1005}', $1, '李四', $2, $3, "
                               "'{73206130-480E-4E13-8761-0FF98547B382}', 0, 0)"),
                {kLawyerID, pelk::crypto::hashPassword(kLawyerPassword), kLawyerEmp});
    }

    void Execute(const QString &sql, const QVariantList &values = {})
    {
        conn->execute(pelk::db::Statement{sql, values});
    }

    QString Value(const QString &sql, const QVariantList &values = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sql, values});
        return rs->atEnd() ? QStringLiteral("<no row>") : rs->field(0).value().toString();
    }

    std::optional<installedtest::ProgramInstallation> install;
    std::unique_ptr<pelk::db::Connection> conn;
    QString adminPassword;
};

// The desktop window of the main window's work area, or none.
QMdiSubWindow *DesktopWindow(QWidget *mainWindow)
{
    auto *area = mainWindow->findChild<QMdiArea *>();
    if (!area)
        return nullptr;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        if (sub->widget() && (sub->widget()->objectName() == u"frmDesktopMgmt"
                              || sub->widget()->findChild<QWidget *>(QStringLiteral("frmDesktopMgmt"))))
            return sub;
    }
    return nullptr;
}

} // namespace

TEST_P(FirstCaseRoad, TheFirstCaseOfANewFirmWithItsAgreementFromTheFirmsTemplate)
{
    // The user: agrees to save the case first, leaves the generated agreement unopened (no office
    // program here) and writes down what he was told.
    QStringList told;
    const pelk::MessagePresenter previous = pelk::setMessagePresenter([&](const pelk::MessageRequest &r) {
        told.append(r.text);
        if (r.text.contains(QStringLiteral("需要现在打开吗")))
            return pelk::MessageAnswer::Cancel;
        return r.buttons == pelk::MessageButtons::YesNo || r.buttons == pelk::MessageButtons::YesNoCancel
                   ? pelk::MessageAnswer::Yes
                   : pelk::MessageAnswer::Ok;
    });
    struct RestorePresenter
    {
        pelk::MessagePresenter previous;
        ~RestorePresenter() { pelk::setMessagePresenter(previous); }
    } restore{previous};

    installedtest::LogonTypist typist;
    PdsDialogs dialogs;
    HostWindowFactory windows;
    PcuOption option;
    clsHostObj host;
    host.SetHostOptionObject(&option);
    host.SetUserDialogs(&dialogs);
    host.SetWindowFactory(&windows);
    ASSERT_TRUE(host.Initialize()) << host.GetLastError().toStdString();
    typist.Arm(kLawyerID, kLawyerPassword);
    ASSERT_TRUE(host.InitializeUI()) << host.GetLastError().toStdString() << told.join(u'|').toStdString();
    ASSERT_TRUE(typist.done());
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();

    // The main window's centre is the user's desktop, as the manual shows it after the first log-on.
    auto *form = qobject_cast<mdiMain *>(host.GetHostForm());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    form->resize(1024, 700);
    QMdiSubWindow *desk = DesktopWindow(form);
    EXPECT_NE(desk, nullptr) << "no desktop in the main window";
    if (desk) {
        EXPECT_TRUE(desk->isVisible());
        EXPECT_TRUE(desk->isMaximized());
        EXPECT_EQ(desk->windowTitle(), QStringLiteral("我的桌面"));
    }
    installedtest::grab(form, "first-desktop");

    // 模板管理: the firm's templates have their group; 新建 and 导入 wait until a group's templates are
    // shown (the window opens on 我的模板, which has no group yet).
    ASSERT_TRUE(host.RunCmd(QStringLiteral("<cmd name='tpl.mgmt'/>"))) << host.GetLastError().toStdString();
    QWidget *tplMgmt = form->findChild<QWidget *>(QStringLiteral("frmCHLTplMgmt"));
    ASSERT_NE(tplMgmt, nullptr);
    auto *groups = Control<QTreeWidget>(tplMgmt, "tvGroup");
    QStringList groupPaths;
    QTreeWidgetItem *agreementGroup = nullptr;
    for (QTreeWidgetItemIterator it(groups); *it; ++it) {
        groupPaths.append(((*it)->parent() ? (*it)->parent()->text(0) + u'\\' : QString()) + (*it)->text(0));
        if ((*it)->text(0) == QStringLiteral("委托协议"))
            agreementGroup = *it;
    }
    ASSERT_NE(agreementGroup, nullptr) << groupPaths.join(u',').toStdString();
    EXPECT_EQ(groupPaths, (QStringList{QStringLiteral("我的模板"), QStringLiteral("本所模板"), QStringLiteral("本所模板\\委托协议"),
                                       QStringLiteral("共享模板")}));
    EXPECT_FALSE(Control<QPushButton>(tplMgmt, "cmdImport")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(tplMgmt, "cmdNew")->isEnabled());
    groups->setCurrentItem(agreementGroup);
    Control<QPushButton>(tplMgmt, "cmdRefresh")->click();
    EXPECT_TRUE(Control<QPushButton>(tplMgmt, "cmdImport")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(tplMgmt, "cmdNew")->isEnabled());
    EXPECT_EQ(Control<PucDataList>(tplMgmt, "pdlList")->DataCount(), 1);
    installedtest::grab(form, "first-templates");

    // 卷宗管理 → 新建: the wizard, with the firm's own lists.
    const QString reasonGuid = Value(QStringLiteral("SELECT _guid_ FROM s_l_case_reason WHERE _name_ = '买卖合同纠纷'"));
    const QString tplGuid = Value(QStringLiteral("SELECT _guid_ FROM d_tpl WHERE tpl_name = '委托代理协议'"));
    ASSERT_TRUE(host.RunCmd(QStringLiteral("<cmd name='case.mgmt'/>"))) << host.GetLastError().toStdString();
    QWidget *caseMgmt = nullptr;
    for (QWidget *w : form->findChildren<QWidget *>(QStringLiteral("frmCHLCaseMgmt")))
        caseMgmt = w;
    ASSERT_NE(caseMgmt, nullptr);

    QString agreementState;
    QStringList reasonCategories;
    bool reasonFound = false;
    QStringList authorities;
    // Page by page as the manual says; a step that fails ends the filling, and the wizard is closed.
    const auto fill = [&](QDialog *w) {
        installedtest::grab(w, "first-case-wizard");
        ASSERT_TRUE(PickKey(Control<QComboBox>(w, "icCaseCat"), kLitigation));
        auto *categories = Control<QComboBox>(w, "icReasonCat");
        for (int i = 0; i < categories->count(); ++i)
            reasonCategories.append(categories->itemText(i).split(u'\r').last().trimmed());
        ASSERT_TRUE(Pick(categories, QStringLiteral("合同纠纷"))) << reasonCategories.join(u',').toStdString();
        reasonFound = Pick(Control<QComboBox>(w, "icReason"), QStringLiteral("买卖合同纠纷"));
        ASSERT_TRUE(reasonFound);
        installedtest::grab(w, "first-case-reason");
        for (const char *name : {"icCaseAbroad", "icCasePhase", "icCaseRole"})
            Control<QComboBox>(w, name)->setCurrentIndex(0);
        ASSERT_NO_FATAL_FAILURE(ChooseContact(w, "pcsContact0", kClient));
        ASSERT_NO_FATAL_FAILURE(ChooseContact(w, "pcsContact2", kOpposing));
        Control<QLineEdit>(w, "txtCaseName")->setText(QStringLiteral("甲公司 V. 乙公司买卖合同纠纷"));
        // The agency authorities from the firm's list.
        WhenModal(QStringLiteral("frmDealership"), [&](QDialog *d) {
            auto *list = Control<QListWidget>(d, "listbox");
            for (int i = 0; i < list->count(); ++i)
                authorities.append(list->item(i)->text());
            if (list->count() >= 2) {
                list->item(0)->setCheckState(Qt::Checked);
                list->item(1)->setCheckState(Qt::Checked);
            }
            Control<QPushButton>(d, "cmdOK")->click();
        });
        Control<QPushButton>(w, "cmdDealershipSel")->click();
        ASSERT_TRUE(PickKey(Control<QComboBox>(w, "icChargeType"), QStringLiteral("1")));
        Control<QLineEdit>(w, "txtCaseValue")->setText(QStringLiteral("200000"));
        Control<QLineEdit>(w, "txtChargePercentage")->setText(QStringLiteral("5"));
        PcuDataCtrlHelper helper;
        ASSERT_TRUE(helper.TreeView_SelectItemByIDString(Control<QTreeWidget>(w, "tvSFBCategory"), kSfbCivil));

        // 自动生成代理协议: the firm's template, chosen in its group.
        WhenModal(QStringLiteral("frmTplFind"), [&](QDialog *d) {
            auto *tree = Control<QTreeWidget>(d, "tvGroup");
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->text(0) == QStringLiteral("委托协议"))
                    tree->setCurrentItem(*it);
            Control<QPushButton>(d, "cmdRefresh")->click();
            installedtest::grab(d, "first-case-template");
            auto *list = Control<PucDataList>(d, "pdlList");
            if (!list->SelectDataItem(tplGuid)) {
                ADD_FAILURE() << "the firm's agreement template is not listed";
                Control<QPushButton>(d, "cmdCancel")->click();
                return;
            }
            Control<QPushButton>(d, "cmdOK")->click();
        });
        Q_EMIT Control<PucMenuButton>(w, "cmdAgreement")->ItemClicked(QStringLiteral("AUTOGEN"), 0);
        agreementState = Control<QLineEdit>(w, "txtXieYi")->text();

        WhenModal(QStringLiteral("frmNewCaseOK"), [](QDialog *ok) { Control<QPushButton>(ok, "cmdOK")->click(); });
        Control<QPushButton>(w, "cmdFinish")->click();
    };
    WhenModal(QStringLiteral("frmNewCase"), [&](QDialog *w) {
        fill(w);
        if (w->isVisible())
            w->reject();
    });
    Control<QPushButton>(caseMgmt, "cmdNew")->click();

    EXPECT_TRUE(reasonCategories.contains(QStringLiteral("合同纠纷"))) << reasonCategories.join(u',').toStdString();
    EXPECT_TRUE(reasonFound);
    EXPECT_EQ(authorities.mid(0, 2), (QStringList{QStringLiteral("一般代理"), QStringLiteral("特别授权：代为承认、放弃、变更诉讼请求")}));
    EXPECT_EQ(agreementState, QStringLiteral("协议已创建"));
    EXPECT_EQ(told, (QStringList{QStringLiteral("该卷宗尚未保存，你必须先保存卷宗之后才可以自动生成委托协议。现在保存吗？"),
                                 QStringLiteral("卷宗信息保存成功。"), QStringLiteral("委托协议已经成功生成，需要现在打开吗？")}));

    // The case: finished, of the chosen reason, with the authorities and the agreement of the template.
    const QString stored = Value(QStringLiteral("SELECT _guid_ FROM d_case WHERE case_name = '甲公司 V. 乙公司买卖合同纠纷'"));
    ASSERT_NE(stored, QStringLiteral("<no row>"));
    EXPECT_EQ(Value(QStringLiteral("SELECT case_status FROM d_case WHERE _guid_ = $1"), {stored}), QStringLiteral("30"));
    EXPECT_EQ(Value(QStringLiteral("SELECT case_reason_guid FROM d_case WHERE _guid_ = $1"), {stored}), reasonGuid);
    EXPECT_EQ(Value(QStringLiteral("SELECT case_reason_note FROM d_case WHERE _guid_ = $1"), {stored}), QStringLiteral("买卖合同纠纷"));
    EXPECT_EQ(Value(QStringLiteral("SELECT dealership_values FROM d_case WHERE _guid_ = $1"), {stored}),
              QStringLiteral("一般代理\n特别授权：代为承认、放弃、变更诉讼请求"));
    EXPECT_EQ(Value(QStringLiteral("SELECT case_agreement_tpl_guid FROM d_case WHERE _guid_ = $1"), {stored}), tplGuid);
    auto rs = conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT d.tpl_guid, d.file_name, f.file_content FROM d_case c JOIN d_case_doc d ON d._guid_ = c.case_agreement_file_guid "
                       "JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid WHERE c._guid_ = $1"),
        {stored}});
    ASSERT_FALSE(rs->atEnd());
    EXPECT_EQ(rs->field(0).value().toString(), tplGuid);
    EXPECT_EQ(rs->field(1).value().toString(), QStringLiteral("委托代理协议.docx"));
    // The agreement is the template's document with the case's, the parties' and the firm's variables
    // written.
    const QString copy = install->world + QStringLiteral("/agreement.docx");
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rs->field(2).value().toByteArray());
    }
    const auto property = [&](const char *name) {
        PuDocUpdater updater;
        QVariant value;
        if (updater.GetDocProperty(PDED_WORD_DOC, copy, QString::fromLatin1(name), value) != 0)
            return QStringLiteral("<none>");
        return value.toString();
    };
    EXPECT_EQ(property("$VMBT_CASE_REASON"), QStringLiteral("买卖合同纠纷"));
    EXPECT_EQ(property("$VMBT_DSR_NAME"), QStringLiteral("甲公司"));
    EXPECT_EQ(property("$VMBT_DFDSR_NAME"), QStringLiteral("乙公司"));
    EXPECT_EQ(property("$VMBT_LS_NAME"), QStringLiteral("李四"));
    EXPECT_EQ(property("$VMBT_GEN_NAME"), QStringLiteral("本所"));
    EXPECT_EQ(property("$VMBT_CASE_RECEIVABLE"), QStringLiteral("10000.00"));
    EXPECT_EQ(property("$VMBT_CASE_DEALERSHIP"), QStringLiteral("一般代理\r\n特别授权：代为承认、放弃、变更诉讼请求"));
    EXPECT_EQ(property("$VMBT_TYPE"), QStringLiteral("2"));

    // Exit: the closing question is answered Yes, the host shuts down.
    QSignalSpy finished(&host, &clsHostObj::Finished);
    form->findChild<QAction *>(QStringLiteral("ui.exit"))->trigger();
    EXPECT_TRUE(finished.wait(5000));
}

INSTANTIATE_TEST_SUITE_P(Backends, FirstCaseRoad, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
