// SPDX-License-Identifier: GPL-3.0-or-later
// Finding templates on a seeded firm database, both backends: the firm's and the private group trees,
// the lists of a group and of a saved find result, the search with its wildcards, the find-condition
// dialog, the template chooser and the three find commands of the installed template library, which
// the host runs for the chooser.
#include "TplFileDbFixture.h"

#include "frmTplFind.h"
#include "frmTplGetFindCond.h"

#include "IPdaeDataAccess.h"
#include "PucDataList.h"
#include "PucFindTpl.h"
#include "PucListView.h"
#include "clsCmdHandlerLibMgr.h"

#include "HostListWindows.h"
#include "PucMenuButton.h"
#include "frmCHLList.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace {

using namespace tpltest;

// SetUp stores this key as the TplRootGUID option but inserts no group row for it. The trees still
// expect it as the node 本所模板, so that row has to exist before SetUp adds the groups below it.
const QString kFirmRoot = QStringLiteral("{D1D17E82-AFEE-4470-8BAB-762421C25D3F}");
const QString kGroupA = QStringLiteral("{61000000-0000-0000-0000-0000000000A0}");
const QString kGroupA1 = QStringLiteral("{61000000-0000-0000-0000-0000000000A1}");
const QString kGroupB = QStringLiteral("{61000000-0000-0000-0000-0000000000B0}");
// Inserted by the chooser test alone, under a path whose parent level has no group.
const QString kOrphan = QStringLiteral("{61000000-0000-0000-0000-0000000000F0}");
const QString kMine = QStringLiteral("{61000000-0000-0000-0000-0000000000C0}");
// The template names carry the characters a search could misread: an asterisk, a question mark, a
// percent sign with an underscore, and an apostrophe. Renaming one takes away the point of the
// search cases that look for it.
const QString kStar = QStringLiteral("{71000000-0000-0000-0000-000000000001}");
const QString kQuestion = QStringLiteral("{71000000-0000-0000-0000-000000000002}");
const QString kPercent = QStringLiteral("{71000000-0000-0000-0000-000000000003}");
const QString kApostrophe = QStringLiteral("{71000000-0000-0000-0000-000000000004}");
const QString kClerksContract = QStringLiteral("{71000000-0000-0000-0000-000000000005}");
// Compared for equality with the message of the chooser, so both texts have to change together.
const QString kNothingChosen = QStringLiteral("您还没有选择任何模板。");

// Runs act on the modal dialog of that name once it is up; the act may open further modal dialogs.
void WhenModal(QObject *context, const QString &sName, std::function<void(QDialog *)> act)
{
    // Arm this before the call that opens the dialog: that call blocks, and the timer fires inside
    // the dialog's own event loop. If the dialog never comes, act never runs and the timer polls
    // until context, its parent, is destroyed.
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    // The name and act are copied, but whatever act itself captured by reference must live until
    // the blocking call returns.
    QObject::connect(timer, &QTimer::timeout, context, [timer, sName, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Another modal dialog in front doesn't use up the timer; it looks again at the next tick.
        if (!dialog || !dialog->isVisible() || dialog->objectName() != sName)
            return;
        // Stopped before act runs, because act may open a further dialog whose event loop would
        // otherwise fire this timer and run act a second time. deleteLater is needed since the
        // timer is still emitting the signal being handled here.
        timer->stop();
        timer->deleteLater();
        // The act may close the dialog but must not delete it, as the pointer is used again right
        // after.
        act(dialog);
        // No test waits on a dialog its act left open.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

// Serves group rows and template rows alike: it joins _name_ and tpl_name, and relies on a row
// filling one of the two. Data without rows gives an empty list.
QStringList Names(const QString &sDataXml)
{
    PcuDataset dataset;
    dataset.AddData(QStringLiteral("D"), sDataXml);
    QStringList names;
    // Dataset rows count from 1, up to and including the row count.
    for (qint32 i = 1; i <= dataset.GetDataRowCount(QStringLiteral("D")); ++i) {
        QString row;
        dataset.GetDataRow(QStringLiteral("D"), i, row);
        names << ColOf(row, QStringLiteral("_name_")) + ColOf(row, QStringLiteral("tpl_name"));
    }
    return names;
}

// Flattens the tree to one text per node, parents before their children, so that a single list
// comparison checks both order and nesting.
QStringList NodeTexts(QTreeWidget *tree)
{
    QStringList texts;
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it) {
        int depth = 0;
        // Each ancestor adds two spaces: 合同类 below 民事 below the firm root has two ancestors and
        // comes out with four spaces in front.
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++depth;
        texts << QString(depth * 2, u' ') + (*it)->text(0);
    }
    return texts;
}

// Gives each test the same groups, templates and placements on top of the base fixture. The tests
// compare exact lists and counts, so a row added here changes the expectations of several of them.
// The searches also expect a template "Contract: A/B", which is not inserted here.
class TplFindOnFirmDatabase : public TplFilesOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The base has to be ready before any insert; a fatal failure in it ends this SetUp too
        // instead of seeding a half-made database.
        ASSERT_NO_FATAL_FAILURE(TplFilesOnFirmDatabase::SetUp());
        option.SetOption(QStringLiteral("TplRootGUID"), kFirmRoot, QStringLiteral("@database"), QStringLiteral("general"));
        // Children before their parents: the tree comes back in path order all the same.
        const auto group = [this](const QString &guid, const char *name, const char *path, int system) {
            // path_str holds eight digits for each level, so a group's parent is its path without
            // the last eight. 000000010000000100000001 is the third level, below 0000000100000001
            // (民事), which is below 00000001.
            Execute(QStringLiteral("INSERT INTO d_tpl_group (_guid_, _name_, path_str, system_flag) VALUES ($1, $2, $3, $4)"),
                    {guid, QString::fromUtf8(name), QLatin1String(path), system});
        };
        group(kGroupA1, "合同类", "000000010000000100000001", 1);
        group(kGroupB, "诉讼类", "0000000100000002", 1);
        group(kGroupA, "民事", "0000000100000001", 1);
        // The private root carries the employee's own key as its group key. An employee without
        // such a row has no private tree, which is the clerk's case here.
        group(kAdminEmp, "我的分组", "00000099", 0);
        group(kMine, "常用", "0000009900000001", 0);
        const auto tpl = [this](const QString &guid, const char *name, const QString &owner, int shared, int type, int fileType) {
            // All seeded templates share one release time and have no update time; the list test
            // checks the first as text and the second as empty.
            Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_type, tpl_file_type, emp_guid, share_flag, tpl_author, "
                                   "tpl_release_time) VALUES ($1, $2, $3, $4, $5, $6, '作者', '2026-12-01 09:30:00')"),
                    {guid, QString::fromUtf8(name), type, fileType, owner, shared});
        };
        // The sharing flag and the owner decide who sees what. This one is the clerk's but shared,
        // so the administrator finds it; the next is unshared but the administrator's own.
        tpl(kStar, "合同*甲", kClerkEmp, 1, 1, 1);
        tpl(kQuestion, "合同?乙", kAdminEmp, 0, 2, 2);
        tpl(kPercent, "100%_完成", kClerkEmp, 1, 1, 3);
        // Placed in no group, so a search can find it but no group list shows it.
        tpl(kApostrophe, "O'Brien 函", kClerkEmp, 1, 2, 1);
        // The clerk's and not shared: it must stay out of the administrator's lists and searches,
        // although its name also contains 合同.
        tpl(kClerksContract, "合同 丙", kClerkEmp, 0, 1, 1);
        const auto place = [this](const QString &tplGUID, const QString &groupGUID) {
            Execute(QStringLiteral("INSERT INTO d_tpl_group_xref (tpl_guid, group_guid) VALUES ($1, $2)"), {tplGUID, groupGUID});
        };
        // A shared and a private template of the clerk in one group: the administrator's list has
        // one row, the clerk's two.
        place(kStar, kGroupA);
        place(kClerksContract, kGroupA);
        place(kQuestion, kMine);
        // In the subgroup of kGroupA. The list of kGroupA is expected without it, so a group's
        // list does not take in the groups below.
        place(kPercent, kGroupA1);
    }

    void TearDown() override
    {
        // Windows a test left behind go before the base teardown, while the host they were given
        // is still there.
        DeleteTopLevelWindows(QStringLiteral("frmTplFind"));
        DeleteTopLevelWindows(QStringLiteral("frmTplGetFindCond"));
        TplFilesOnFirmDatabase::TearDown();
    }

    // The installed library in the host's manager, so that the host runs the chooser's commands.
    IPelkCmdHandlerLib *InstalledLib()
    {
        // Loads the library on the first call and afterwards returns the one the manager already
        // has, so a test may call it repeatedly.
        clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
        if (!libs->GetCmdHandlerLibObject(QStringLiteral("PelkCmdEngine3.TplLib"))) {
            // The library is configured with a bare file name, so the file is copied into the
            // test's folder and configfolder is pointed there before the library is parsed.
            QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/tpllib.cfg"), dir.path() + QStringLiteral("/tpllib.cfg"));
            option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
            // EXPECT and not ASSERT, as a fatal assertion cannot return from a function with a
            // result. After a failure here the caller may get a null pointer, which the tests
            // check before they use it.
            EXPECT_TRUE(libs->Parse(QStringLiteral("<libs>") +
                                    HostFixture::LibXml(QStringLiteral("PelkCmdEngine3.TplLib"), {QStringLiteral("cfgfile=tpllib.cfg")}) +
                                    QStringLiteral("</libs>")))
                << libs->GetLastError().toStdString();
            EXPECT_TRUE(libs->InitializeLibs()) << libs->GetLastError().toStdString();
        }
        return libs->GetCmdHandlerLibObject(QStringLiteral("PelkCmdEngine3.TplLib"));
    }

    // Runs the stored search function directly, as the administrator and without any dialog. The
    // text goes in as given, so the caller writes the asterisks; an empty text and -1 for a kind
    // mean no restriction.
    QString Search(const QString &sFind, qint32 nType, qint32 nFileType)
    {
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), kAdminEmp);
        params.Add(QStringLiteral("findstr"), sFind);
        params.Add(QStringLiteral("tpltype"), QString::number(nType));
        params.Add(QStringLiteral("tplfiletype"), QString::number(nFileType));
        QString data;
        PdaeDbAccessEngine *engine = host->GetPDAEngine();
        // The function is looked up by name, the same name that other tests give a failing
        // definition through ReplaceFunction.
        EXPECT_TRUE(engine->SimpleGetDataItem(QStringLiteral("tpl.finditemlist"), &params, data, false))
            << engine->GetLastError().toStdString();
        return data;
    }

    // Leaves a picture for people to look at. Neither result is checked, so a folder that cannot
    // be written fails no test; runs on both backends write the same file names, and the later one
    // stays.
    static void Shot(QWidget *w, const QString &sName)
    {
        QDir().mkpath(QDir::temp().filePath(QStringLiteral("shots-t73")));
        w->grab().save(QDir::temp().filePath(QStringLiteral("shots-t73/")) + sName + QStringLiteral(".png"));
    }
};

// Covers the two group trees for an employee who has both, then for a setting and an employee that
// give neither.
TEST_P(TplFindOnFirmDatabase, GroupTreesComeInPathOrderAndMissingRootsAreEmpty)
{
    auto helper = Helper();
    QString sys;
    QString own;
    ASSERT_TRUE(helper->GetSystemAndPrivateTplGroupData(sys, own)) << helper->GetLastError().toStdString();
    // Path order puts a parent directly before its children: 0000000100000001, then
    // 000000010000000100000001, then 0000000100000002. SetUp inserted these three in another
    // order.
    EXPECT_EQ(Names(sys), (QStringList{QStringLiteral("本所模板"), QStringLiteral("民事"), QStringLiteral("合同类"),
                                       QStringLiteral("诉讼类")}));
    EXPECT_EQ(Names(own), (QStringList{QStringLiteral("我的分组"), QStringLiteral("常用")}));

    // No firm root setting, an employee without a private root: empty, no failure.
    option.SetOption(QStringLiteral("TplRootGUID"), QString(), QStringLiteral("@database"), QStringLiteral("general"));
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp));
    // Both strings still hold the trees of the first call, so the empty results also show that the
    // call clears what it was given.
    ASSERT_TRUE(helper->GetSystemAndPrivateTplGroupData(sys, own)) << helper->GetLastError().toStdString();
    EXPECT_EQ(sys, QString());
    EXPECT_EQ(own, QString());
}

// Covers the list of a group, with its visibility rule and its columns, and the list read back
// from a saved find result.
TEST_P(TplFindOnFirmDatabase, ListsShowSharedAndOwnTemplatesWithTheChoosersTimes)
{
    auto helper = Helper();
    QString list;
    ASSERT_TRUE(helper->GetTplDataList(list, kGroupA)) << helper->GetLastError().toStdString();
    // The clerk's private template of the same group is not there.
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("合同*甲")});
    PcuDataset dataset;
    dataset.AddData(QStringLiteral("D"), list);
    QString row;
    dataset.GetDataRow(QStringLiteral("D"), 1, row);
    // The column is called tpl_release_date here, while the table column filled by SetUp is
    // tpl_release_time.
    EXPECT_EQ(ColOf(row, QStringLiteral("tpl_release_date")), QStringLiteral("2026-12-01 09:30:00"));
    EXPECT_EQ(ColOf(row, QStringLiteral("tpl_update_date")), QString());
    // No template file was stored in this test, so the file key is empty while the template itself
    // is still listed.
    EXPECT_EQ(ColOf(row, QStringLiteral("tpl_file_guid")), QString());
    ASSERT_TRUE(helper->GetTplDataList(list, kMine));
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("合同?乙")});
    // A group without templates succeeds with no rows; it is not a failure.
    ASSERT_TRUE(helper->GetTplDataList(list, kGroupB));
    EXPECT_EQ(Names(list), QStringList());

    // Find results: only from the temp folder; none yet is an empty list.
    EXPECT_TRUE(helper->GetTplDataList_FindResult(temp + QStringLiteral("none.tmp"), list));
    EXPECT_EQ(list, QString());
    const QString result = temp + QStringLiteral("result.tmp");
    // A saved result holds two data blocks. Rows come from the one with the guid 'result', and the
    // condition block must not add any.
    ASSERT_NO_FATAL_FAILURE(WriteFile(result, "<dataset><data guid='condition'/><data guid='result'><row><col name='_guid_' "
                                              "value='{1}'/><col name='tpl_name' value='找到的'/></row></data></dataset>"));
    ASSERT_TRUE(helper->GetTplDataList_FindResult(result, list)) << helper->GetLastError().toStdString();
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("找到的")});
    // The same content outside the temp folder, so its location is what gets it refused.
    const QString outside = dir.path() + QStringLiteral("/outside.tmp");
    ASSERT_TRUE(QFile::copy(result, outside));
    EXPECT_FALSE(helper->GetTplDataList_FindResult(outside, list));
    // The variable still held the row read before; a refusal must empty it and not leave old rows
    // to be taken for an answer.
    EXPECT_EQ(list, QString());
    EXPECT_TRUE(helper->GetLastError().startsWith(QStringLiteral("查找结果只能从临时文件夹读取")));
}

// Runs the search function over wildcards, characters special to SQL, and the two filters, alone
// and combined.
TEST_P(TplFindOnFirmDatabase, SearchesMatchWildcardsLiterallyWhereTheUserTypedThem)
{
    // One search and the names it must return; -1 leaves a filter off.
    struct Case
    {
        const char *name;
        const char *find;
        qint32 type;
        qint32 fileType;
        QStringList found;
    };
    // An unescaped percent sign would act as an SQL wildcard and match every name, so "*%*" must
    // return one template and not all five visible ones. File type 1 gives three names: the
    // clerk's private contract has that type as well but is hidden from the administrator.
    const Case cases[] = {
        {"any text around", "*合同*", -1, -1, {QStringLiteral("合同*甲"), QStringLiteral("合同?乙")}},
        {"one character", "*合同?乙*", -1, -1, {QStringLiteral("合同?乙")}},
        {"a percent sign is itself", "*%*", -1, -1, {QStringLiteral("100%_完成")}},
        {"an underscore is itself", "*_*", -1, -1, {QStringLiteral("100%_完成")}},
        {"an apostrophe", "*O'Brien*", -1, -1, {QStringLiteral("O'Brien 函")}},
        {"a type", "", 2, -1, {QStringLiteral("O'Brien 函"), QStringLiteral("合同?乙")}},
        {"a file type", "", -1, 1, {QStringLiteral("Contract: A/B"), QStringLiteral("O'Brien 函"), QStringLiteral("合同*甲")}},
        {"both", "*", 1, 3, {QStringLiteral("100%_完成")}},
        {"everything the employee may see", "", -1, -1,
         {QStringLiteral("100%_完成"), QStringLiteral("Contract: A/B"), QStringLiteral("O'Brien 函"), QStringLiteral("合同*甲"),
          QStringLiteral("合同?乙")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList names = Names(Search(QString::fromUtf8(c.find), c.type, c.fileType));
        // Both sides are sorted, so these cases say nothing about the order in which the search
        // answers.
        names.sort();
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(names, expected);
    }
}

// Each found template once, with its latest template file (not its configuration or preview): the
// newest by the time it was stored, the smaller key between two of the same time.
TEST_P(TplFindOnFirmDatabase, SearchAnswersEachTemplateOnceWithItsLatestFile)
{
    // Adds one stored file to a template. The sizes all differ, so the size in the answer tells
    // which file row was picked.
    const auto file = [this](const char *guid, const QString &tpl, int category, const char *stored, int size) {
        Execute(QStringLiteral("INSERT INTO d_tpl_file (_guid_, tpl_guid, file_category, file_name, file_size, _create_time_) "
                               "VALUES ($1, $2, $3, 'f.docx', $4, $5)"),
                {QString::fromLatin1(guid), tpl, category, size, QString::fromLatin1(stored)});
    };
    // Four files for one template. The two of category 1 are from 1 and 2 December; those of
    // categories 2 and 3 are newer still but do not count, so the answer is the second file with
    // size 20.
    file("{81000000-0000-0000-0000-000000000001}", kStar, 1, "2026-12-01 09:00:00", 10);
    file("{81000000-0000-0000-0000-000000000002}", kStar, 1, "2026-12-02 09:00:00", 20);
    file("{81000000-0000-0000-0000-000000000003}", kStar, 2, "2026-12-03 09:00:00", 99);
    file("{81000000-0000-0000-0000-000000000004}", kStar, 3, "2026-12-04 09:00:00", 98);
    // Two files of the same second: the key ending in 5 is smaller than the one ending in 6, so
    // size 30 wins over 40.
    file("{81000000-0000-0000-0000-000000000005}", kApostrophe, 1, "2026-12-05 09:00:00", 30);
    file("{81000000-0000-0000-0000-000000000006}", kApostrophe, 1, "2026-12-05 09:00:00", 40);
    // Its single file is of category 2, so the template must still be found, with empty file
    // columns.
    file("{81000000-0000-0000-0000-000000000007}", kQuestion, 2, "2026-12-05 09:00:00", 50);

    PcuDataset dataset;
    dataset.AddData(QStringLiteral("D"), Search(QString(), -1, -1));
    QStringList rows;
    for (qint32 i = 1; i <= dataset.GetDataRowCount(QStringLiteral("D")); ++i) {
        QString row;
        dataset.GetDataRow(QStringLiteral("D"), i, row);
        // One text per returned row, so a template that came back once for each of its files would
        // show up as extra entries.
        rows << ColOf(row, QStringLiteral("tpl_name")) + u'|' + ColOf(row, QStringLiteral("tpl_file_guid")) + u'|'
                    + ColOf(row, QStringLiteral("file_size"));
    }
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("100%_完成||"), QStringLiteral("Contract: A/B||"),
                                 QStringLiteral("O'Brien 函|{81000000-0000-0000-0000-000000000005}|30"),
                                 QStringLiteral("合同*甲|{81000000-0000-0000-0000-000000000002}|20"),
                                 QStringLiteral("合同?乙||")}));
}

// Drives the dialog without the library: a successful search, its answer and history, then a
// second dialog whose search fails.
TEST_P(TplFindOnFirmDatabase, TheFindDialogRemembersSearchesAndStaysOpenWhenOneFails)
{
    // Shown without exec, so the clicks below return straight to the test and no WhenModal is
    // needed. The host has to be set before Load, which fills the lists.
    frmTplGetFindCond dialog;
    dialog.SetHostObj(host.get());
    ASSERT_NO_THROW(dialog.Load());
    PucFindTpl *finder = dialog.Finder();
    // Kinds that are no template kinds and file types that are not editable are not offered.
    QStringList kinds;
    for (int i = 0; i < finder->TplTypeCombo()->count(); ++i)
        kinds << finder->TplTypeCombo()->itemText(i);
    EXPECT_FALSE(kinds.contains(QStringLiteral("会见记录")));
    EXPECT_TRUE(kinds.contains(QStringLiteral("信函")));
    QStringList fileTypes;
    for (int i = 0; i < finder->TplFileTypeCombo()->count(); ++i)
        fileTypes << finder->TplFileTypeCombo()->itemText(i);
    EXPECT_FALSE(fileTypes.join(u'|').contains(QStringLiteral("会面记录")));
    EXPECT_TRUE(fileTypes.join(u'|').contains(QStringLiteral("docx")));

    dialog.show();
    // Typed without asterisks. The finder adds one on each side, which is why the condition below
    // reads "*合同*".
    finder->FindContentEdit()->setText(QStringLiteral("合同"));
    Shot(&dialog, QStringLiteral("frmTplGetFindCond"));
    finder->FindButton()->click();
    EXPECT_TRUE(dialog.InputOK());
    QString compound;
    // The answer is one dataset with two blocks: "condition", a row of what was searched, and
    // "result", the rows found.
    ASSERT_TRUE(dialog.GetCompoundData(compound));
    PcuDataset answer;
    ASSERT_TRUE(answer.Parse(compound));
    QString condition;
    QString found;
    answer.GetDataRow(QStringLiteral("condition"), 1, condition);
    answer.GetData(QStringLiteral("result"), found);
    EXPECT_EQ(ColOf(condition, QStringLiteral("data")), QStringLiteral("*合同*"));
    QStringList names = Names(found);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("合同*甲"), QStringLiteral("合同?乙")}));
    // The history is kept under the dialog's own name and stores the condition with its asterisks.
    EXPECT_EQ(ColOf(host->GetRegisteredHistoryData(QStringLiteral("TplGetFindCond")), QStringLiteral("data")), QStringLiteral("*合同*"));
    dialog.Unload();

    // A failing search: the message, the dialog still open, the history holding the condition.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("tpl.finditemlist"),
        QStringLiteral("<functiondef name='tpl.finditemlist'><paramdef><param name='empguid' type='text' value=''/>"
                       "<param name='findstr' type='text' value=''/><param name='tpltype' type='integer' value=''/>"
                       "<param name='tplfiletype' type='integer' value=''/></paramdef><function name='public.getdata'>"
                       "<param name='sql'>SELECT _guid_ FROM d_tpl_missing WHERE '%empguid%' = '%findstr%' AND %tpltype% = "
                       "%tplfiletype%</param></function></functiondef>")));
    frmTplGetFindCond failing;
    failing.SetHostObj(host.get());
    failing.Load();
    // A new dialog starts with the last search, the asterisks taken off again: "*合同*" is shown as
    // 合同.
    EXPECT_EQ(failing.Finder()->FindContentEdit()->text(), QStringLiteral("合同"));
    failing.show();
    failing.Finder()->FindContentEdit()->setText(QStringLiteral("函"));
    // Cleared so that the single message counted below can come from nothing but the failed
    // search.
    messages.shown.clear();
    failing.Finder()->FindButton()->click();
    EXPECT_FALSE(failing.InputOK());
    EXPECT_TRUE(failing.isVisible());
    EXPECT_EQ(messages.shown.size(), 1u);
    // The condition is remembered although the search failed, so the user doesn't have to type it
    // again.
    EXPECT_EQ(ColOf(host->GetRegisteredHistoryData(QStringLiteral("TplGetFindCond")), QStringLiteral("data")), QStringLiteral("*函*"));
    // Cancelling after a failed search must not turn into a confirmed answer.
    failing.Finder()->CancelButton()->click();
    EXPECT_FALSE(failing.InputOK());
    failing.Unload();
}

// Runs two commands through the library as a caller would: one with preset items that is
// cancelled, one that asks for the condition alone and is confirmed.
TEST_P(TplFindOnFirmDatabase, FindCommandsSplitConditionFromOptionsAndAnswerWhatWasConfirmed)
{
    IPelkCmdHandlerLib *lib = InstalledLib();
    ASSERT_NE(lib, nullptr);
    // Only "data" exactly marks a condition item: "DATA" is an option the finder ignores.
    struct Case
    {
        const char *name;
        const char *extra;
        const char *shown;
    };
    const Case cases[] = {{"a condition item", "data", "合同"}, {"an option in capitals", "DATA", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a text that neither case expects, so a dialog that never came up fails the
        // comparison below. The result variable is primed in the same way.
        QString shown = QStringLiteral("stale");
        WhenModal(&context, QStringLiteral("frmTplGetFindCond"), [&](QDialog *d) {
            shown = FindControl<PucFindTpl>(d, "pfdFind")->FindContentEdit()->text();
            FindControl<PucFindTpl>(d, "pfdFind")->CancelButton()->click();
        });
        QString result = QStringLiteral("stale");
        // Blocks until the dialog closes; the act armed above reads the preset text and cancels.
        // With extra='data' the value "*合同*" arrives as 合同, with extra='DATA' the field stays
        // empty.
        EXPECT_EQ(lib->HandleCmd(QStringLiteral("<cmd name='tpl.finditems'><option name='data' value='*合同*' extra='%1'/></cmd>")
                                     .arg(QLatin1String(c.extra)),
                                 result, nullptr),
                  RCR_RESULT_USERCANCELED);
        EXPECT_EQ(result, QString());
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    }

    // The condition alone: no search runs, even one that would fail.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("tpl.finditemlist"),
        QStringLiteral("<functiondef name='tpl.finditemlist'><function name='public.getdata'><param name='sql'>SELECT _guid_ "
                       "FROM d_tpl_missing</param></function></functiondef>")));
    // Nothing may be shown from here on: the search function now reads a table that isn't there,
    // and running it would bring up a message.
    messages.shown.clear();
    WhenModal(&context, QStringLiteral("frmTplGetFindCond"), [](QDialog *d) {
        auto *finder = FindControl<PucFindTpl>(d, "pfdFind");
        finder->FindContentEdit()->setText(QStringLiteral("起诉"));
        finder->FindButton()->click();
    });
    QString result;
    EXPECT_EQ(lib->HandleCmd(QStringLiteral("<cmd name='tpl.getfindcondition'/>"), result, nullptr), RCR_RESULT_SUCCESS);
    // Compared as a whole text, so column order and quoting count too. The kinds were left alone
    // and come back as -1.
    EXPECT_EQ(result, QStringLiteral("<row><col name=\"data\" value=\"*起诉*\"/><col name=\"type\" value=\"-1\"/>"
                                     "<col name=\"filetype\" value=\"-1\"/></row>"));
    EXPECT_TRUE(messages.shown.empty());
}

// Walks one chooser window from loading to choosing. What is checked after the window has closed
// is collected into variables that the act fills.
TEST_P(TplFindOnFirmDatabase, TheChooserShowsBothTreesSearchesChoosesAndCleansUp)
{
    IPelkCmdHandlerLib *lib = InstalledLib();
    ASSERT_NE(lib, nullptr);
    // A group whose parent is not there: reported, the others placed.
    Execute(QStringLiteral("INSERT INTO d_tpl_group (_guid_, _name_, path_str, system_flag) VALUES ($1, '孤儿', '000000010000000900000001', 1)"),
            {kOrphan});
    // Declared outside the act, because the file must be gone after the command returns, and by
    // then the window can no longer be asked.
    QString resultFile;
    QStringList tree;
    QStringList captions;
    QString okCaption;
    messages.shown.clear();
    QStringList loadMessages;
    WhenModal(&context, QStringLiteral("frmTplFind"), [&](QDialog *d) {
        // Taken first, because messages.shown is cleared further down and the report about the
        // unplaced group would be lost.
        loadMessages = messages.texts();
        auto *tv = FindControl<QTreeWidget>(d, "tvGroup");
        tree = NodeTexts(tv);
        bool expanded = true;
        bool icons = true;
        for (QTreeWidgetItemIterator it(tv); *it; ++it) {
            // A node without children has nothing to expand, so it does not count against the
            // check.
            expanded = expanded && ((*it)->childCount() == 0 || (*it)->isExpanded());
            icons = icons && !(*it)->icon(0).isNull();
        }
        EXPECT_TRUE(expanded);
        EXPECT_TRUE(icons);
        auto *grid = FindControl<PucDataList>(d, "pdlList")->DataListControl();
        for (int i = 0; i < grid->model()->columnCount(); ++i)
            captions << grid->model()->headerData(i, Qt::Horizontal).toString();
        okCaption = FindControl<QPushButton>(d, "cmdOK")->text();
        // The firm's group "民事" and its template.
        for (QTreeWidgetItemIterator it(tv); *it; ++it)
            if ((*it)->text(0) == QStringLiteral("民事"))
                tv->setCurrentItem(*it);
        // The test loads the list through this button after it has set the current node.
        FindControl<QPushButton>(d, "cmdRefresh")->click();
        EXPECT_EQ(FindControl<QLabel>(d, "lblGroupPath")->text(), QStringLiteral("本所模板\\民事"));
        auto *list = FindControl<PucDataList>(d, "pdlList");
        // One row: the shared template. The clerk's private one in the same group is not counted.
        EXPECT_EQ(list->DataCount(), 1);
        d->resize(700, 360);
        Shot(d, QStringLiteral("frmTplFind-group"));
        // Nothing focused: the choice is refused and the window stays.
        list->LoadWellFormatData(QString());
        // Enabled by force, since click() does nothing on a disabled button and the refusal could
        // then not be reached.
        FindControl<QPushButton>(d, "cmdOK")->setEnabled(true);
        messages.shown.clear();
        FindControl<QPushButton>(d, "cmdOK")->click();
        EXPECT_TRUE(d->isVisible());
        // ASSERT leaves just the act, not the test. WhenModal then rejects the open window, so the
        // command returns and the test goes on to fail instead of hanging.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kNothingChosen);
        // A search through the host and its dialog.
        WhenModal(&context, QStringLiteral("frmTplGetFindCond"), [](QDialog *f) {
            auto *finder = FindControl<PucFindTpl>(f, "pfdFind");
            finder->FindContentEdit()->setText(QStringLiteral("合同"));
            finder->FindButton()->click();
        });
        // Blocks until the find dialog, answered by the act armed just before, has closed; the
        // result file and node can be checked right after.
        FindControl<QPushButton>(d, "cmdFind")->click();
        // The window's one result file in the temp folder.
        const QStringList results = QDir(temp).entryList({QStringLiteral("{*}.tmp")}, QDir::Files);
        // Exactly one file with a key in braces as its name; its path is kept for the check after
        // the window has closed.
        ASSERT_EQ(results.size(), 1) << results.join(u',').toStdString();
        resultFile = temp + results.first();
        EXPECT_EQ(tv->currentItem()->text(0), QStringLiteral("最近搜索结果"));
        // 合同*甲 and 合同?乙, the same two the search test gets for this text.
        EXPECT_EQ(list->DataCount(), 2);
        Shot(d, QStringLiteral("frmTplFind-search"));
        // A double-click chooses while the choose button is shown.
        ASSERT_TRUE(list->SelectDataItem(kQuestion));
        QString key;
        QString row;
        list->GetFocusedDataItemKey(key, &row);
        // The signal is emitted directly, with the key and row the list itself reports as focused.
        // It closes the window with this template as the choice.
        Q_EMIT list->RowDblClick(key, row, QStringLiteral("tpl_name"));
    });
    QString result;
    // The act above runs inside this call, so its variables are filled once it returns.
    ASSERT_EQ(lib->HandleCmd(QStringLiteral("<cmd name='tpl.find'><option name='oktext' value='使用'/></cmd>"), result, nullptr),
              RCR_RESULT_SUCCESS)
        << result.toStdString();
    EXPECT_EQ(ColOf(result, QStringLiteral("_guid_")), kQuestion);
    EXPECT_EQ(ColOf(result, QStringLiteral("tpl_name")), QStringLiteral("合同?乙"));
    EXPECT_EQ(ColOf(result, QStringLiteral("tpl_file_type")), QStringLiteral("2"));
    EXPECT_EQ(ColOf(result, QStringLiteral("tpl_release_date")), QStringLiteral("2026-12-01 09:30:00"));
    EXPECT_EQ(okCaption, QStringLiteral("使用"));
    EXPECT_TRUE(captions.contains(QStringLiteral("作　者")));
    EXPECT_TRUE(captions.contains(QStringLiteral("模板名称")));
    // The private tree comes before the firm's. The group without a parent is missing, and there
    // is no search node because the texts were taken before the search.
    EXPECT_EQ(tree, (QStringList{QStringLiteral("我的分组"), QStringLiteral("  常用"), QStringLiteral("本所模板"),
                                 QStringLiteral("  民事"), QStringLiteral("    合同类"), QStringLiteral("  诉讼类")}));
    // One message for the one group that could not be placed; the load itself goes on.
    ASSERT_EQ(loadMessages.size(), 1);
    EXPECT_TRUE(loadMessages.first().contains(QStringLiteral("孤儿"))) << loadMessages.first().toStdString();
    // The search result went with the window.
    EXPECT_FALSE(resultFile.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(resultFile));
}

// Opens the chooser as the clerk with the choose button switched off, where a double-click shows a
// template instead of choosing it.
TEST_P(TplFindOnFirmDatabase, AChooserWithoutChooseButtonOnlyViewsAndAnswersNothing)
{
    IPelkCmdHandlerLib *lib = InstalledLib();
    ASSERT_NE(lib, nullptr);
    ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("clerk"), kClerkEmp));
    // Starts as true, so a window that never opened cannot pass for one with a hidden button.
    bool okShown = true;
    int views = 0;
    QStringList tree;
    WhenModal(&context, QStringLiteral("frmTplFind"), [&](QDialog *d) {
        okShown = FindControl<QPushButton>(d, "cmdOK")->isVisible();
        tree = NodeTexts(FindControl<QTreeWidget>(d, "tvGroup"));
        Shot(d, QStringLiteral("frmTplFind-browse"));
        auto *tv = FindControl<QTreeWidget>(d, "tvGroup");
        for (QTreeWidgetItemIterator it(tv); *it; ++it)
            if ((*it)->text(0) == QStringLiteral("民事"))
                tv->setCurrentItem(*it);
        FindControl<QPushButton>(d, "cmdRefresh")->click();
        auto *list = FindControl<PucDataList>(d, "pdlList");
        // The clerk sees the own private template in the group too.
        EXPECT_EQ(list->DataCount(), 2);
        ASSERT_TRUE(list->SelectDataItem(kStar));
        messages.shown.clear();
        // Viewing a template without document: the library's refusal, shown; the window stays.
        Q_EMIT list->RowDblClick(kStar, QString(), QStringLiteral("tpl_name"));
        views = int(messages.shown.size());
        EXPECT_TRUE(d->isVisible());
        FindControl<QPushButton>(d, "cmdCancel")->click();
    });
    QString result = QStringLiteral("stale");
    EXPECT_EQ(lib->HandleCmd(QStringLiteral("<cmd name='tpl.find'><option name='showokbutton' value='0'/></cmd>"), result, nullptr),
              RCR_RESULT_USERCANCELED);
    // Viewing leaves nothing behind: the primed text has to be emptied when the command ends as
    // cancelled.
    EXPECT_EQ(result, QString());
    EXPECT_FALSE(okShown);
    EXPECT_EQ(views, 1);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.contains(QStringLiteral("模板文件没有找到。"))) << messages.shown.back().text.toStdString();
    // No private root for the clerk: the top node as it was made.
    ASSERT_FALSE(tree.isEmpty());
    // For the administrator the same node shows the name of the private root group, 我的分组; without
    // such a group the default caption remains.
    EXPECT_EQ(tree.first(), QStringLiteral("我的模板"));
}

// Runs each test once per backend. The test after this line is included as well, because
// GoogleTest pairs tests and parameters at start-up and not in the order they are written.
INSTANTIATE_TEST_SUITE_P(Backends, TplFindOnFirmDatabase, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

} // namespace

// The host's template result list over the installed library: its find is the library's
// "tpl.finditems" with the condition dialog, and "查看模板" of a found row shows that template.
TEST_P(TplFindOnFirmDatabase, TheResultListFindsTemplatesAndViewsOne)
{
    // InstalledLib is not used here: this host needs two libraries, which go into one Parse, and
    // the configuration file of each has to be in the folder first.
    for (const char *cfg : {"tpllib.cfg", "hostcmd.cfg"})
        QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/") + QLatin1String(cfg), dir.filePath(QLatin1String(cfg)));
    option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"), QStringLiteral("system"));
    clsCmdHandlerLibMgr *libs = host->GetCHLMgr();
    ASSERT_TRUE(libs->Parse(QStringLiteral("<libs>") +
                            HostFixture::LibXml(QStringLiteral("PelkCmdEngine3.TplLib"), {QStringLiteral("cfgfile=tpllib.cfg")}) +
                            HostFixture::LibXml(QStringLiteral("@mdionly"), {QStringLiteral("cfgfile=hostcmd.cfg")}) +
                            QStringLiteral("</libs>")))
        << libs->GetLastError().toStdString();
    ASSERT_TRUE(libs->InitializeLibs()) << libs->GetLastError().toStdString();
    // The window kinds have to be registered before list.tpl is run, which opens one of them.
    phost::RegisterListWindows();
    QString temp;
    ASSERT_TRUE(host->QueryData(QStringLiteral("@tempfolder"), temp));
    ASSERT_TRUE(QDir().mkpath(temp));
    const QString file = QDir(temp).filePath(QStringLiteral("found.xml"));
    // The window starts from a file with an empty list, so whatever it shows later was brought in
    // by the find.
    PcuDataset empty;
    ASSERT_TRUE(empty.AddData(QStringLiteral("list"), QStringLiteral("<data/>")));
    ASSERT_TRUE(empty.SaveToFile(file));
    ASSERT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("list.tpl"), {QStringLiteral("file=") + file})))
        << host->GetLastError().toStdString();
    // The command hands back no window, so the visible list window is looked up among the
    // top-level ones.
    frmCHLList *w = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *list = qobject_cast<frmCHLList *>(top); list && list->isVisible())
            w = list;
    }
    ASSERT_NE(w, nullptr);
    // Also covers the assertions below, which return early. TearDown deletes the chooser and the
    // condition dialog by name but not this window.
    const auto cleanUp = qScopeGuard([w] { delete w; });
    auto *list = FindControl<PucDataList>(w, "pdlList");

    WhenModal(&context, QStringLiteral("frmTplGetFindCond"), [](QDialog *d) {
        auto *finder = FindControl<PucFindTpl>(d, "pfdFind");
        finder->FindContentEdit()->setText(QStringLiteral("合同"));
        finder->FindButton()->click();
    });
    FindControl<QPushButton>(w, "cmdFind")->click();
    QStringList keys;
    // Items of the list control count from 0, unlike dataset rows, which count from 1.
    for (qint32 i = 0; i < list->DataCount(); ++i) {
        QString key;
        if (list->GetDataItemByIndex(i, key))
            keys << key;
    }
    EXPECT_TRUE(keys.contains(kStar)) << keys.join(u'|').toStdString() << messages.texts().join(u'|').toStdString();
    // The clerk's private contract matches the text too, so its absence shows that the visibility
    // rule holds on this way in as well.
    EXPECT_FALSE(keys.contains(kClerksContract));
    // The menu item below gets no key; the template to view is the one selected here.
    ASSERT_TRUE(list->SelectDataItem(kStar));

    QString shownName;
    QString shownTitle;
    WhenModal(&context, QStringLiteral("frmTplItem"), [&](QDialog *d) {
        shownName = FindControl<QLineEdit>(d, "txtName")->text();
        shownTitle = d->objectName();
        // Closes the view so that the emit below, which waits for the modal dialog, can return.
        d->reject();
    });
    auto *menu = w->findChild<PucMenuButton *>(QStringLiteral("cmdOpen"));
    ASSERT_NE(menu, nullptr);
    Q_EMIT menu->ItemClicked(QStringLiteral("VIEW"), 1);
    // Despite its name this variable holds the dialog's object name; it stays empty if the view
    // never opened.
    EXPECT_EQ(shownTitle, QStringLiteral("frmTplItem"));
    EXPECT_EQ(shownName, QStringLiteral("合同*甲"));
    // Messages are not cleared anywhere in this test, so this covers opening, finding and viewing
    // together.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}
