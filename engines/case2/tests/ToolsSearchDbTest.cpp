// SPDX-License-Identifier: GPL-3.0-or-later
// The tools library's name search on a seeded firm database of both backends: each kind finds its
// rows through the finder's function with the user's rights, writes them into the kind's result file
// and forwards to the kind's list window, which the host opens on that file.
#include "ToolsLib.h"
#include "frmToolSearch.h"

#include "HostDataDbFixture.h"

#include "HostListWindows.h"
#include "HostMduPelk.h"
#include "HostTestSupport.h"
#include "clsCmdHandlerLibMgr.h"
#include "frmCHLList.h"
#include "frmPanelToolbar.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "PucCaseList.h"
#include "PucFindCase.h"
#include "PucListControl.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "MessageRecorder.h"

#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace toolssearchdbtest {

namespace {

// The employee who owns the rows that the administrator must not find. He never logs on here; he
// exists so that those rows belong to somebody else.
const QString kColleague = QStringLiteral("{700150A0-0000-0000-0000-0000000000E2}");

// Per kind: a row the administrator sees and one of the colleague's he may not see, both named with
// the searched word.
struct Seeded
{
    // Passed as the "typename" option of the name search and also used to label failures.
    const char *typeName;
    QString visible;
    QString hidden;
    // The command that the search must forward to for this kind.
    QString listCommand;
};

// The order is part of the data: an entry's index is the kind's number, used for the tool bar's
// category and in the key "tools.search.N.result". Tests also address entries directly, 0 for
// cases and 4 for materials, so a new kind may not be put in between.
const QList<Seeded> kSeeded{
    {"case", QStringLiteral("{700150A0-0000-0000-0000-000000000C01}"), QStringLiteral("{700150A0-0000-0000-0000-000000000C02}"),
     QStringLiteral("list.case")},
    {"contact", QStringLiteral("{700150A0-0000-0000-0000-000000000D01}"),
     QStringLiteral("{700150A0-0000-0000-0000-000000000D02}"), QStringLiteral("list.contact")},
    {"doc", QStringLiteral("{700150A0-0000-0000-0000-000000000E01}"), QStringLiteral("{700150A0-0000-0000-0000-000000000E02}"),
     QStringLiteral("list.doc")},
    {"tpl", QStringLiteral("{700150A0-0000-0000-0000-000000000F01}"), QStringLiteral("{700150A0-0000-0000-0000-000000000F02}"),
     QStringLiteral("list.tpl")},
    {"mat", QStringLiteral("{700150A0-0000-0000-0000-000000000A01}"), QStringLiteral("{700150A0-0000-0000-0000-000000000A02}"),
     QStringLiteral("list.mat")},
};

// Key of the case category given to the visible case. The navigation test expects its name, not
// its code, in the list window.
const QString kDepartment = QStringLiteral("{700150A0-0000-0000-0000-0000000000B1}");

// The parts of a forwarded command that the tests compare: its name, the names of its options in
// document order, and the value of "file".
struct Forward
{
    QString command;
    QStringList options;
    QString file;
};

Forward ReadForward(const QString &sCmdXml)
{
    Forward forward;
    pelk::xml::Document doc;
    // Text that is not XML gives an empty Forward, so the caller's comparisons fail with a
    // readable message.
    if (!doc.loadXml(sCmdXml))
        return forward;
    forward.command = doc.documentElement().attribute(QStringLiteral("name"));
    for (const pelk::xml::Node &option : doc.selectNodes(QStringLiteral("/cmd/option"))) {
        const QString name = option.attribute(QStringLiteral("name"));
        forward.options.append(name);
        if (name == u"file")
            forward.file = option.attribute(QStringLiteral("value"));
    }
    return forward;
}

// The "_guid_" values of the first data block of a result file.
QSet<QString> FileKeys(const QString &sFile)
{
    // A file that cannot be read and a file without a block both give an empty set. A missing key
    // alone therefore proves little, which is why the rights test for each kind also looks for the
    // row that must be present.
    QSet<QString> keys;
    PcuDataset dataset;
    if (!dataset.ParseFile(sFile))
        return keys;
    QString data;
    if (!dataset.GetDataByIndex(1, data))
        return keys;
    // The block was fetched by its position, but rows are counted and read by block name. Adding
    // it to a second dataset under the name "D" gives it a known one, whatever it is called in the
    // file.
    PcuDataset block;
    block.AddData(QStringLiteral("D"), data);
    // Rows are numbered from 1, so the last one is GetDataRowCount itself.
    for (qint32 i = 1; i <= block.GetDataRowCount(QStringLiteral("D")); ++i) {
        const PcuGeneralItemsPtr row = block.GetDataRowColItems(QStringLiteral("D"), i);
        if (row)
            keys.insert(row->GetItemValueByName(QStringLiteral("_guid_")));
    }
    return keys;
}

// Brings up a logged-on host with the tools library, and for each kind one row of the
// administrator's and one of the colleague's. Tests of the search alone call the library through
// SearchByName; those that follow the forward to its window call ShowMainForm first and go through
// the host.
class ToolsSearchOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/toolslib.cfg"),
                                dir.path() + QStringLiteral("/toolslib.cfg")));
        host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + u'/');
        // Inserted before Seed, which names this employee as the owner of the hidden rows.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', '王律师', 3)"),
                {kColleague});
        Seed();
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("ToolsLib"), [] { return new ToolsLib; });
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
            *host, dir.path(), HostFixture::LibXml(QStringLiteral("ToolsLib"), {QStringLiteral("cfgfile=toolslib.cfg")})));
        ASSERT_TRUE(QDir().mkpath(phost::mduPELK::GetTempFolder()));
        lib = host->GetCHLMgr()->GetCmdHandlerLibObject(QStringLiteral("ToolsLib"));
        ASSERT_NE(lib, nullptr);
    }

    // Takes things down in the reverse order of their use: list windows first, then the main
    // form's link to the host, then the libraries, and the host with the base fixture. The area is
    // null in tests that never called ShowMainForm, and the host may be null if SetUp failed.
    void TearDown() override
    {
        if (area) {
            // subWindowList returns a list of its own, so deleting the windows does not disturb
            // the loop.
            for (QMdiSubWindow *w : area->subWindowList())
                delete w;
        }
        if (host) {
            host->SetHostMainForm(nullptr);
            host->GetCHLMgr()->RemoveAllLibs();
        }
        HostDataOnFirmDatabase::TearDown();
    }

    // Every name contains 鹭汀, so one word matches both rows of each kind, and only the user's
    // rights can keep the colleague's row out of a result.
    void Seed()
    {
        // The lead's key fills both the charge and the creator column, so the colleague's case has
        // no tie to the administrator through either.
        const auto addCase = [this](const QString &guid, const char *id, const char *name, const QString &lead) {
            Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, "
                                   "charge_emp_guid, create_emp_guid) VALUES ($1, $2, $3, 30, 1, $4, $4)"),
                    {guid, QString::fromUtf8(id), QString::fromUtf8(name), lead});
        };
        addCase(kSeeded[0].visible, "2026-民-001", "鹭汀合同案", kAdminEmp);
        addCase(kSeeded[0].hidden, "2026-民-002", "鹭汀股权案", kColleague);
        // The visible case's legal department, stored by code and GUID as the case dialog stores it.
        Execute(QStringLiteral("INSERT INTO s_l_case_category (_guid_, _uid_, _code_, _name_, index_str, case_type_flag, "
                               "system_flag) VALUES ($1, '91', 'ZS', '知识产权部', '91', 1, 0)"),
                {kDepartment});
        // The case gets both the code and the key of the category, so a list could show either;
        // the expected text is the name 知识产权部 that belongs to them.
        Execute(QStringLiteral("UPDATE d_case SET case_category = 'ZS', case_category_guid = $1 WHERE _guid_ = $2"),
                {kDepartment, kSeeded[0].visible});
        const QString contact = QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, "
                                               "charge_emp_guid) VALUES ($1, $2, $3, $4, $4)");
        Execute(contact, {kSeeded[1].visible, QStringLiteral("K1"), QStringLiteral("鹭汀贸易公司"), kAdminEmp});
        Execute(contact, {kSeeded[1].hidden, QStringLiteral("K2"), QStringLiteral("鹭汀物流公司"), kColleague});
        // A document names no owner here. It belongs to a case, so the visible document is put in
        // the visible case and the hidden one in the colleague's.
        const QString doc = QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_id) VALUES ($1, $2, $3, $4)");
        Execute(doc, {kSeeded[2].visible, kSeeded[0].visible, QStringLiteral("鹭汀起诉状"), QStringLiteral("D1")});
        Execute(doc, {kSeeded[2].hidden, kSeeded[0].hidden, QStringLiteral("鹭汀答辩状"), QStringLiteral("D2")});
        // Both templates have share_flag 0, so they differ only in their employee and the
        // colleague's stays private to him.
        const QString tpl = QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_type, tpl_file_type, emp_guid, share_flag) "
                                           "VALUES ($1, $2, 1, 1, $3, 0)");
        Execute(tpl, {kSeeded[3].visible, QStringLiteral("鹭汀委托合同"), kAdminEmp});
        Execute(tpl, {kSeeded[3].hidden, QStringLiteral("鹭汀私人模板"), kColleague});
        const QString mat = QStringLiteral("INSERT INTO d_mat (_guid_, mat_type, mat_name, create_emp_guid) VALUES ($1, 1, $2, $3)");
        Execute(mat, {kSeeded[4].visible, QStringLiteral("鹭汀法规汇编"), kAdminEmp});
        Execute(mat, {kSeeded[4].hidden, QStringLiteral("鹭汀私人笔记"), kColleague});
    }

    // Calls the library directly, so the forward is returned as text and no list window is opened.
    ENUM_CMD_RESULT SearchByName(const QString &sTypeName, const QString &sContent, QString &sResultXml)
    {
        return lib->HandleCmd(HostFixture::Cmd(QStringLiteral("tools.searchbyname"),
                                               {QStringLiteral("content=") + sContent, QStringLiteral("typename=") + sTypeName}),
                              sResultXml, nullptr, nullptr);
    }

    // Needed only by tests in which the host opens windows: it registers the list windows and
    // gives the host a main form with an area to hold them. Call it before the command runs.
    void ShowMainForm()
    {
        phost::RegisterListWindows();
        // The main form's window is the parent and so owns the area; the fixture keeps only a
        // pointer to it.
        area = new QMdiArea(mainForm.window.get());
        mainForm.window->resize(1000, 700);
        area->resize(1000, 700);
        mainForm.window->show();
        host->SetHostMainForm(&mainForm);
    }

    // Taken from the host in SetUp and not owned by the fixture; RemoveAllLibs in TearDown ends
    // its use.
    IPelkCmdHandlerLib *lib = nullptr;
    FakeMainForm mainForm;
    QMdiArea *area = nullptr;
};

} // namespace

// Searches each kind for the word that both of its seeded rows contain, then opens the file named
// in the forward and looks for the two keys.
TEST_P(ToolsSearchOnFirmDatabase, EachKindForwardsAFileHoldingOnlyTheRowsTheUserMaySee)
{
    for (const Seeded &kind : kSeeded) {
        SCOPED_TRACE(kind.typeName);
        MessageRecorder boxes;
        QString result;
        ASSERT_EQ(SearchByName(QString::fromUtf8(kind.typeName), QStringLiteral("鹭汀"), result), RCR_RESULT_FORWARD)
            << result.toStdString() << boxes.texts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'|').toStdString();
        const Forward forward = ReadForward(result);
        EXPECT_EQ(forward.command, kind.listCommand);
        // The order counts as well: the list compares equal only with these four options in this
        // sequence.
        EXPECT_EQ(forward.options, (QStringList{QStringLiteral("file"), QStringLiteral("source"),
                                                QStringLiteral("deletefile"), QStringLiteral("title")}));
        EXPECT_TRUE(forward.file.startsWith(phost::mduPELK::GetTempFolder())) << forward.file.toStdString();
        EXPECT_TRUE(forward.file.endsWith(QStringLiteral(".tmp")));
        // The firm's own seeded records may match too; the colleague's private one never does.
        const QSet<QString> keys = FileKeys(forward.file);
        EXPECT_TRUE(keys.contains(kind.visible));
        EXPECT_FALSE(keys.contains(kind.hidden));
    }
}

// The "%" in 鹭%汀 must be taken literally. As an SQL wildcard it would also match nothing at all
// between the two characters, so the seeded 鹭汀 rows would be found and the search would forward.
TEST_P(ToolsSearchOnFirmDatabase, NoRowsAnswersCancelledWithoutForwardAfterTheInformationBox)
{
    for (const Seeded &kind : kSeeded) {
        SCOPED_TRACE(kind.typeName);
        MessageRecorder boxes;
        QString result = QStringLiteral("stale");
        // Wildcards stay wildcards and nothing else: a "%" of the word is a plain character.
        EXPECT_EQ(SearchByName(QString::fromUtf8(kind.typeName), QStringLiteral("鹭%汀"), result),
                  RCR_RESULT_USERCANCELED);
        EXPECT_EQ(result, QString());
        // Fatal, because the next lines read the first box and there would be none to read.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("没有找到符合条件的结果。          \r\n"));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("搜索结果"));
    }
    // The user's "?" matches one character.
    MessageRecorder boxes;
    QString result;
    // The "?" stands for 汀, so the pattern fits 鹭汀合同案 but not 鹭汀股权案. The name goes on after the
    // pattern, so a match on part of it is enough. "Case" with a capital shows that the type name
    // is read without regard to case.
    EXPECT_EQ(SearchByName(QStringLiteral("Case"), QStringLiteral("鹭?合同"), result), RCR_RESULT_FORWARD);
    EXPECT_EQ(FileKeys(ReadForward(result).file), QSet<QString>{kSeeded[0].visible});
}

// Two case searches with different words and one material search run in turn, and the files are
// compared only afterwards.
TEST_P(ToolsSearchOnFirmDatabase, SearchesOfOneKindReuseTheirFileAndKindsKeepTheirOwn)
{
    MessageRecorder boxes;
    QString first;
    QString second;
    QString other;
    ASSERT_EQ(SearchByName(QStringLiteral("case"), QStringLiteral("鹭汀"), first), RCR_RESULT_FORWARD);
    ASSERT_EQ(SearchByName(QStringLiteral("CASE"), QStringLiteral("合同"), second), RCR_RESULT_FORWARD);
    ASSERT_EQ(SearchByName(QStringLiteral("mat"), QStringLiteral("鹭汀"), other), RCR_RESULT_FORWARD);
    // The whole commands are equal, not just their files: neither the searched word nor the
    // spelling of the type name leaves a trace in the forward.
    EXPECT_EQ(first, second);
    const QString caseFile = ReadForward(first).file;
    const QString matFile = ReadForward(other).file;
    EXPECT_NE(caseFile, matFile);
    // The registered keys carry the kind's number, 0 for cases and 4 for materials, which is how a
    // later search finds the file it should write again.
    EXPECT_EQ(host->GetRegisteredTempFile(QStringLiteral("tools.search.0.result")), caseFile);
    EXPECT_EQ(host->GetRegisteredTempFile(QStringLiteral("tools.search.4.result")), matFile);
    // Read after all three searches, so it also shows that the material search left the case file
    // alone.
    EXPECT_EQ(FileKeys(caseFile), QSet<QString>{kSeeded[0].visible});
    EXPECT_EQ(FileKeys(matFile), QSet<QString>{kSeeded[4].visible});
}

// Tries a command without "typename" and one with a name that is no kind. The commands are built
// here because SearchByName always adds a type name.
TEST_P(ToolsSearchOnFirmDatabase, UnknownTypeNameFailsWithTheErrorRowAndRunsNoSearch)
{
    for (const QStringList &options : {QStringList{QStringLiteral("content=鹭汀")},
                                       QStringList{QStringLiteral("content=鹭汀"), QStringLiteral("typename=baidu")}}) {
        MessageRecorder boxes;
        QString result;
        EXPECT_EQ(lib->HandleCmd(HostFixture::Cmd(QStringLiteral("tools.searchbyname"), options), result, nullptr, nullptr),
                  RCR_RESULT_ERROR);
        EXPECT_TRUE(result.contains(QStringLiteral("不支持的搜索类型。"))) << result.toStdString();
        EXPECT_TRUE(boxes.shown.empty());
        // Nothing was registered even for the first kind, so a missing type name is not quietly
        // taken as a case search.
        EXPECT_EQ(host->GetRegisteredTempFile(QStringLiteral("tools.search.0.result")), QString());
    }
}

// A result file that cannot be written is no result: the error box, cancelled, and no file named,
// although a name was registered for the kind before the write.
TEST_P(ToolsSearchOnFirmDatabase, UnwritableResultFileAnswersNoFileName)
{
    // A folder where the kind's file should be: no save file can replace it, whoever runs the test.
    const QString blocked = phost::mduPELK::GetTempFolder() + QStringLiteral("{700150A0-0000-0000-0000-0000000000FF}.tmp");
    ASSERT_TRUE(QDir().mkpath(blocked));
    // A search reuses the name registered for its kind, so registering the folder's path
    // beforehand steers the case search onto it.
    host->RegisterTempFile(blocked, QStringLiteral("tools.search.0.result"));
    MessageRecorder boxes;
    QString result = QStringLiteral("stale");
    // The word does find a case, as other tests show, so the cancelled answer comes from the
    // failed write and not from an empty result.
    EXPECT_EQ(SearchByName(QStringLiteral("case"), QStringLiteral("鹭汀"), result), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(result, QString());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, pelk::MessageIcon::Error);
    // Only the beginning is compared, up to the colon, because the cause that follows depends on
    // the system.
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("无法写入文件 ") + blocked + QStringLiteral("：")))
        << boxes.shown[0].text.toStdString();
    // The failed write must also leave the folder as it was, not remove or replace it.
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    // Through the host: refused as cancelled, and no list window is asked for.
    EXPECT_TRUE(host->RunCmd(HostFixture::Cmd(QStringLiteral("tools.searchbyname"),
                                              {QStringLiteral("content=鹭汀"), QStringLiteral("typename=case")})));
    // The first box came from the direct call and the second from the run through the host, so the
    // same recorder holds two. RunCmd answers true although the command was cancelled.
    EXPECT_EQ(boxes.shown.size(), 2u);
}

// The tool bar's search box through the host: the forward runs next and the list window of the kind
// shows the file's rows.
TEST_P(ToolsSearchOnFirmDatabase, HostRunsTheForwardAndTheListWindowShowsTheRowsFound)
{
    // Called once before the loop, so the windows of all the kinds gather in the same area.
    ShowMainForm();
    for (qsizetype k = 0; k < kSeeded.size(); ++k) {
        const Seeded &kind = kSeeded[k];
        SCOPED_TRACE(kind.typeName);
        MessageRecorder boxes;
        // The tool bar's search box with the kind chosen beside it, the word in quotes.
        frmPanelToolbar toolbar;
        toolbar.SetHostObj(host.get());
        // The loop's index serves as the category, which holds because kSeeded is in the order of
        // the kinds.
        toolbar.SelectCategory(qint32(k));
        auto *box = toolbar.findChild<QLineEdit *>(QStringLiteral("txtContent"));
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("\"鹭汀\""));
        // Returns after the search, the forward and the opening of the window, so the checks below
        // need not wait for events.
        toolbar.Search();
        EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'|').toStdString();
        const QString file =
            host->GetRegisteredTempFile(QStringLiteral("tools.search.%1.result").arg(k));
        frmCHLList *shown = nullptr;
        // Windows of the kinds searched before are still open, so the right one is recognised by
        // the file it shows and not by its position.
        for (QMdiSubWindow *w : area->subWindowList()) {
            auto *list = qobject_cast<frmCHLList *>(w->widget());
            if (list && list->DataFile() == file)
                shown = list;
        }
        ASSERT_NE(shown, nullptr) << file.toStdString();
        // The "deletefile" option of the forward has to reach the window, which carries it as this
        // flag.
        EXPECT_TRUE(shown->DeleteFileFlag());
        auto *rows = shown->findChild<PucListControl *>(QStringLiteral("pdlList"));
        ASSERT_NE(rows, nullptr);
        // FileKeys gives a set, so a key that occurred twice would count once there but twice in
        // the window. Equal numbers therefore also mean that no row is repeated.
        EXPECT_EQ(rows->DataCount(), FileKeys(file).size());
        EXPECT_TRUE(FileKeys(file).contains(kind.visible));
    }
}

// The desktop's "搜索卷宗" sends "tools.search": the dialog's Find forwards, and the host opens the
// case list on the file found.
TEST_P(ToolsSearchOnFirmDatabase, NavigationSearchOpensTheCaseListThroughTheDialog)
{
    ShowMainForm();
    MessageRecorder boxes;
    bool found = false;
    // Set up before RunCmd, because that call does not return while the dialog is open; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&found] {
        auto *dialog = qobject_cast<frmToolSearch *>(QApplication::activeModalWidget());
        found = dialog != nullptr;
        // Some other modal window is closed so that RunCmd can return and the test fails on
        // "found" instead of hanging.
        if (!dialog) {
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        dialog->tabSearch->setCurrentIndex(0);
        dialog->pfcFindCase->FindContentEdit()->setText(QStringLiteral("鹭汀"));
        dialog->pfcFindCase->ContentFieldCombo()->setCurrentIndex(1);
        // Ends the dialog with a forward, which the host then runs before RunCmd returns.
        dialog->pfcFindCase->FindButton()->click();
    });
    ASSERT_TRUE(host->RunCmd(QStringLiteral("<cmd name='tools.search'/>"))) << host->GetLastError().toStdString();
    EXPECT_TRUE(found);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'|').toStdString();
    const QString file = host->GetRegisteredTempFile(QStringLiteral("tools.search.0.result"));
    frmCHLList *shown = nullptr;
    for (QMdiSubWindow *w : area->subWindowList()) {
        auto *list = qobject_cast<frmCHLList *>(w->widget());
        if (list && list->DataFile() == file)
            shown = list;
    }
    ASSERT_NE(shown, nullptr) << file.toStdString();
    EXPECT_EQ(shown->WindowKind(), phost::ListWindowRules::Kind::Case);
    auto *rows = shown->findChild<PucCaseList *>(QStringLiteral("pdlList"));
    ASSERT_NE(rows, nullptr);
    // Both seeded cases carry 鹭汀 in their names, so exactly one row means that the colleague's
    // case was left out.
    EXPECT_EQ(rows->DataCount(), 1);
    // Its legal department by name, not by the code its case numbers are made of.
    const qint32 department = rows->GetReportControlColItemIndex(QStringLiteral("case_category"));
    // The row is fetched by its key, so the check does not depend on how the list is sorted.
    PucRecord *record = rows->GetReportRecordByKeyValue(kSeeded[0].visible);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(rows->DataListControl()->RecordModel()->Column(department).caption, QStringLiteral("法律部门"));
    // The database holds the code ZS and the category's key with the case; the cell must show the
    // name they refer to.
    EXPECT_EQ(record->Value(department), QStringLiteral("知识产权部"));
}

// The search of a dialog that was never loaded, as the name search runs it: a contact condition that
// names none of the seven fields first is refused with its message and no file.
TEST_P(ToolsSearchOnFirmDatabase, ContactConditionWithoutAKnownFirstFieldIsRefused)
{
    frmToolSearch dialog;
    dialog.SetHostObj(host.get());
    // The first condition has a known field but a count of 0, so it has no first line. The second
    // has one line, but its field "fax" is not among those accepted.
    for (const QString &condition :
         {QStringLiteral("<row><col name='data1' value='鹭汀'/><col name='field1' value='name'/><col name='count' value='0'/></row>"),
          QStringLiteral("<row><col name='data1' value='鹭汀'/><col name='field1' value='fax'/><col name='count' value='1'/></row>")}) {
        MessageRecorder boxes;
        QString file = QStringLiteral("stale");
        EXPECT_FALSE(dialog.GenerateSearchResult(TLS_TYPE_CONTACT, condition, file));
        // The old name must be gone, so a caller that looks only at the file name cannot take an
        // earlier file for this result.
        EXPECT_EQ(file, QString());
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("搜索参数不正确。")});
    }
    MessageRecorder boxes;
    QString file;
    // The kinds run from 0 to 4, so 7 belongs to none of them. It is refused with a message of its
    // own, before the condition matters.
    EXPECT_FALSE(dialog.GenerateSearchResult(TL_SEARCH_TYPE_ENUM(7), QStringLiteral("<row/>"), file));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("无效的搜索类型。")});
}

// A user who holds only "case.ref.view" on the colleague's case sees its number, and neither the name
// search nor the global search confirms its facts or its client's mobile: the result file never holds
// the case for them.
TEST_P(ToolsSearchOnFirmDatabase, SearchesConfirmNoFieldTheUserMayNotSee)
{
    const QString refEmp = QStringLiteral("{700150A0-0000-0000-0000-0000000000E3}");
    const QString refUser = QStringLiteral("{700150A0-0000-0000-0000-0000000000A3}");
    const QString client = QStringLiteral("{700150A0-0000-0000-0000-000000000D03}");
    const QString hidden = kSeeded[0].hidden;
    Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E3', '李律师', 3)"), {refEmp});
    Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, emp_guid) VALUES ($1, 'li', $2)"), {refUser, refEmp});
    // Puts into the case's facts the words that the searches below try to confirm.
    Execute(QStringLiteral("UPDATE d_case SET case_desc = '收购价三亿元' WHERE _guid_ = $1"), {hidden});
    // The client's name and mobile number are stored with the contact, and the next insert ties
    // the contact to the case. Without that tie the searches by client would find nothing for
    // anybody and prove nothing.
    Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, tel_m, create_emp_guid, charge_emp_guid) "
                           "VALUES ($1, 'K3', '华光控股', '13911112222', $2, $2)"),
            {client, kColleague});
    Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                           "VALUES ($1, $2, '华光控股', 4)"),
            {hidden, client});
    // The key of the right is looked up by its name in the same statement. If no such function
    // existed, no row would be inserted, and the last search of the test, which needs the right,
    // would fail.
    Execute(QStringLiteral("INSERT INTO d_access_res (res_guid, res_type, user_guid, res_func_guid, access_type) "
                           "SELECT $1, 1, $2, _guid_, 1 FROM s_sys_res_func WHERE res_uid = 'case.ref.view'"),
            {hidden, refUser});
    // Replaces the administrator's logon from SetUp; the searches that follow run with the new
    // user's rights.
    ASSERT_NO_FATAL_FAILURE(LogOn(refUser, QStringLiteral("li"), refEmp));

    // The tool bar's name search matches the name, cause and facts.
    for (const QString &word : {QStringLiteral("收购价三亿"), QStringLiteral("鹭汀股权")}) {
        // Both words do occur in the case, 收购价三亿 in its facts and 鹭汀股权 in its name, so a cancelled
        // answer comes from the missing rights and not from a missing text.
        MessageRecorder boxes;
        QString result;
        EXPECT_EQ(SearchByName(QStringLiteral("case"), word, result), RCR_RESULT_USERCANCELED) << word.toStdString();
        EXPECT_EQ(result, QString());
    }
    // The global search's case tab writes its result file.
    frmToolSearch dialog;
    dialog.SetHostObj(host.get());
    // Runs one case search and gives the keys in its file. The return value is passed over,
    // because an empty file name already means that there is no result, and it becomes an empty
    // set.
    const auto search = [&dialog](const QString &data, const QString &field) {
        MessageRecorder boxes;
        QString file;
        dialog.GenerateSearchResult(
            TLS_TYPE_CASE,
            QStringLiteral("<row><col name='data' value='%1'/><col name='field' value='%2'/><col name='type' value='-1'/>"
                           "<col name='legalaid' value='-1'/></row>")
                .arg(data, field),
            file);
        return file.isEmpty() ? QSet<QString>{} : FileKeys(file);
    };
    // These three search by the facts, the client's mobile and the client's name. Only the hidden
    // case's key is looked for, so other rows that happen to match do not matter.
    EXPECT_FALSE(search(QStringLiteral("*收购价三亿*"), QStringLiteral("name")).contains(hidden));
    EXPECT_FALSE(search(QStringLiteral("*13911112222*"), QStringLiteral("dsrtel")).contains(hidden));
    EXPECT_FALSE(search(QStringLiteral("华光*"), QStringLiteral("dsrname")).contains(hidden));
    // The number is his to see: the same search by number finds the case.
    EXPECT_EQ(search(QStringLiteral("2026-民-002"), QStringLiteral("id")), QSet<QString>{hidden});
}

// The suite covers both backends because rights and wildcards are applied in the search itself,
// and the same rows must come out of each.
INSTANTIATE_TEST_SUITE_P(Backends, ToolsSearchOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace toolssearchdbtest
