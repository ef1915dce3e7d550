// SPDX-License-Identifier: GPL-3.0-or-later
// The tools library's dialogs offscreen over a host on a seeded firm database of both backends: the
// global search dialog on each tab with its history and its finders' keys, and the two chart
// condition dialogs with their options, checks and rows.
#include "GetCondDatePicker.h"
#include "ToolsLib.h"
#include "frmGetCond_DeptDate.h"
#include "frmToolSearch.h"

#include "HostDataDbFixture.h"

#include "HostMduPelk.h"
#include "HostTestSupport.h"
#include "clsCmdHandlerLibMgr.h"

#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"

#include "MessageRecorder.h"

#include "PucFindCase.h"
#include "PucFindContact.h"
#include "PucFindDoc.h"
#include "PucFindMat.h"
#include "PucFindTpl.h"

#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace toolsdialogsdbtest {

namespace {

// Fixed keys of the rows that SetUp inserts, so that a test can pass a department's key as an
// option and compare the answer with the same constant.
const QString kCase = QStringLiteral("{700150B0-0000-0000-0000-000000000C01}");
const QString kTpl = QStringLiteral("{700150B0-0000-0000-0000-000000000F01}");
const QString kDeptA = QStringLiteral("{700150B0-0000-0000-0000-0000000000D1}");
const QString kDeptB = QStringLiteral("{700150B0-0000-0000-0000-0000000000D2}");

// Builds a search condition in the shape the history holds: one "row" element with a "col" per
// pair, in the order given. row({{"data", "甲"}, {"field", "name"}}) gives a row of two columns,
// the word and the field it is searched in.
QString row(std::initializer_list<std::pair<const char *, QString>> cItems)
{
    PcuGeneralItems items;
    for (const auto &[name, value] : cItems)
        items.Add(QString::fromUtf8(name), value);
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// "name=value" of each item, in order.
QStringList Items(const QString &sXml)
{
    PcuGeneralItems items;
    items.Parse(sXml);
    QStringList out;
    // The items are numbered from 1, so the loop includes Count() itself. The cancelled cases rely
    // on an empty answer giving an empty list here.
    for (qint32 i = 1; i <= items.Count(); ++i)
        out.append(items.Item(i)->Name() + u'=' + items.Item(i)->Value());
    return out;
}

// The form in which the condition dialogs answer a date, whatever form the option had: "2026/1/5"
// goes in and "2026-01-05" comes out.
QString Day(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Brings up a logged-on host with the tools library running, on top of the base fixture's
// database. Tests reach the dialogs in two ways: directly, by creating frmToolSearch on the host,
// or through Run, which lets the library open the dialog modally while WhenShown operates it.
class ToolsDialogsOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion leaves only the function it stands in. The wrapper makes a failure
        // inside the base's SetUp stop this one too, before it uses a host that may not be there.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        option.SetOption(QStringLiteral("configfolder"), dir.path(), QStringLiteral("general"),
                         QStringLiteral("system"));
        // QFile::copy refuses to overwrite, so this fails on a file left in the folder as well as
        // on a missing source. The library is started below with this file name as its "cfgfile".
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/config/toolslib.cfg"),
                                dir.path() + QStringLiteral("/toolslib.cfg")));
        host->GetLookupDataMgr()->SetLookupDataFolder(dir.path() + u'/');
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, charge_emp_guid, "
                               "create_emp_guid) VALUES ($1, '2026-民-009', '鹭汀借款案', 30, 1, $2, $2)"),
                {kCase, kAdminEmp});
        Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_type, tpl_file_type, emp_guid, share_flag) "
                               "VALUES ($1, '鹭汀函件', 1, 1, $2, 0)"),
                {kTpl, kAdminEmp});
        // The departments go in as 民事部, then 刑事部, the reverse of the order in which the dialog
        // must list them. A list that merely kept the order of insertion would fail the department
        // test.
        Execute(QStringLiteral("INSERT INTO d_dept (_guid_, dept_id, dept_name) VALUES ($1, 'B01', '民事部'), "
                               "($2, 'A01', '刑事部')"),
                {kDeptA, kDeptB});
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        // Loaded after the inserts, so that the "d_dept" list can hold the two departments just
        // seeded. A list that fails to load is named in the message together with the manager's
        // own error.
        for (const char *list : {"s_s_doc_type", "s_s_doc_file_type", "s_s_material_type", "d_dept", "s_s_case_type",
                                 "s_l_case_category", "d_emp"}) {
            ASSERT_TRUE(host->GetLookupDataMgr()->AddLookupData(QString::fromLatin1(list)))
                << list << host->GetLookupDataMgr()->GetLastError().toStdString();
        }
        // The factory has to know "ToolsLib" before the libraries are started, because the
        // start-up XML refers to the library by that name only.
        host->GetComponentFactory().RegisterBuiltIn(QStringLiteral("ToolsLib"), [] { return new ToolsLib; });
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
            *host, dir.path(), HostFixture::LibXml(QStringLiteral("ToolsLib"), {QStringLiteral("cfgfile=toolslib.cfg")})));
        // The searches write their result files into this folder, so it must exist before the
        // first command runs.
        ASSERT_TRUE(QDir().mkpath(phost::mduPELK::GetTempFolder()));
        lib = host->GetCHLMgr()->GetCmdHandlerLibObject(QStringLiteral("ToolsLib"));
        ASSERT_NE(lib, nullptr);
    }

    // Google Test calls TearDown even after a fatal failure in SetUp, hence the test for a host.
    // The libraries are removed while the host still exists; the base fixture's own clean-up comes
    // last.
    void TearDown() override
    {
        if (host)
            host->GetCHLMgr()->RemoveAllLibs();
        HostDataOnFirmDatabase::TearDown();
    }

    // Runs the work on the modal window of the type once it shows; a missing window is closed, so that
    // the command ends and the test fails instead of waiting.
    template <class Window>
    static void WhenShown(std::function<void(Window *)> work, bool *found)
    {
        // The timer fires in the event loop that the modal dialog runs, so WhenShown must be
        // called before the command that opens the dialog. The work runs while that command is
        // still waiting, and "found" must outlive the command, since it is written through the
        // pointer.
        QTimer::singleShot(0, [work, found] {
            QWidget *modal = QApplication::activeModalWidget();
            // The cast gives null both for a window of another type and for no modal window at
            // all. The branches below therefore test "modal" separately before closing it.
            auto *window = qobject_cast<Window *>(modal);
            *found = window != nullptr;
            if (window)
                work(window);
            else if (modal)
                modal->close();
        });
    }

    // Hands the command straight to the library instead of to the host. A forward therefore comes
    // back as text in sResultXml and is not carried out, which lets the tests examine it.
    ENUM_CMD_RESULT Run(const QString &sCmdName, const QStringList &cOptions, QString &sResultXml)
    {
        return lib->HandleCmd(HostFixture::Cmd(sCmdName, cOptions), sResultXml, nullptr, nullptr);
    }

    // Fetched from the host at the end of SetUp and not deleted here; it is of no use once
    // TearDown has removed the libraries.
    IPelkCmdHandlerLib *lib = nullptr;
};

} // namespace

// For each case the test clears the history, stores conditions under the case's keys, opens a new
// dialog and reads the word that the kind's tab shows. A last dialog, opened without case history,
// serves for the default, the tab titles and the size.
TEST_P(ToolsDialogsOnFirmDatabase, EachTabStartsFromItsHistoryThenItsFindersKeysThenItsDefault)
{
    struct Case
    {
        const char *name;
        TL_SEARCH_TYPE_ENUM kind;
        // In the order of precedence expected of the dialog: the first key must win over those
        // after it.
        QStringList keys;
        QString expectedData;
    };
    // The data item each kind's panel writes back; a contact's first line is "data1".
    const QList<Case> cases{
        {"case: own key wins", TLS_TYPE_CASE, {QStringLiteral("ToolSearch.case"), QStringLiteral("CaseFind")}, QStringLiteral("甲")},
        {"case: second fallback", TLS_TYPE_CASE, {QStringLiteral("CaseFind")}, QStringLiteral("甲")},
        {"case: first fallback before the second", TLS_TYPE_CASE,
         {QStringLiteral("CaseGetFindCond"), QStringLiteral("CaseFind")}, QStringLiteral("甲")},
        {"contact fallback", TLS_TYPE_CONTACT, {QStringLiteral("ContactFind")}, QStringLiteral("甲")},
        {"document fallback", TLS_TYPE_DOC, {QStringLiteral("CaseDocGetFindCond")}, QStringLiteral("甲")},
        {"template fallback", TLS_TYPE_TPL, {QStringLiteral("TplGetFindCond")}, QStringLiteral("甲")},
        {"material fallback", TLS_TYPE_MAT, {QStringLiteral("MatFind")}, QStringLiteral("甲")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // History stays with the host from one case to the next, so each of these keys is emptied
        // first. Otherwise "ToolSearch.case" would still hold 甲 from the first case, and the
        // second case would pass without its fallback "CaseFind" ever being read.
        for (const char *key : {"ToolSearch.case", "CaseGetFindCond", "CaseFind", "ToolSearch.con", "ContactGetFindCond",
                                "ContactFind", "ToolSearch.doc", "CaseDocGetFindCond", "CaseDocFind", "ToolSearch.tpl",
                                "TplGetFindCond", "ToolSearch.mat", "MatGetFindCond", "MatFind"})
            host->RegisterHistoryData(QString::fromLatin1(key), {});
        // The first key named holds the expected word; the later ones another.
        for (qsizetype i = 0; i < c.keys.size(); ++i) {
            // With the keys "CaseGetFindCond" and "CaseFind" the first gets 甲 and the second 乙. A
            // dialog that asked for "CaseFind" first would show 乙 and fail.
            const QString word = i == 0 ? c.expectedData : QStringLiteral("乙");
            // A contact condition can hold several lines, so its names are numbered and "count"
            // says how many there are. The other kinds have a single "data" and "field".
            const QString condition = c.kind == TLS_TYPE_CONTACT
                                          ? row({{"data1", word}, {"field1", QStringLiteral("name")},
                                                 {"count", QStringLiteral("1")}})
                                          : row({{"data", word}, {"field", QStringLiteral("name")}});
            host->RegisterHistoryData(c.keys[i], condition);
        }
        // A new dialog for each case, because the panels take their starting conditions from the
        // history in Load. The host has to be set before that.
        frmToolSearch dialog;
        dialog.SetHostObj(host.get());
        dialog.Load();
        // The kind doubles as the tab's index and as the index into the panels below, so the
        // enumeration, the tabs and this array must keep the same order.
        dialog.tabSearch->setCurrentIndex(c.kind);
        PucFindPanel *panels[] = {dialog.pfcFindCase, dialog.pfcFindContact, dialog.pfdFindDoc, dialog.pftFindTpl,
                                  dialog.pfmFindMat};
        EXPECT_EQ(PucFindPanel::UndecorateFindText(panels[c.kind]->FindContentEdit()->text()), c.expectedData);
        dialog.Unload();
    }
    // Without any history the case tab holds the default: no text and the current employee.
    for (const char *key : {"ToolSearch.case", "CaseGetFindCond", "CaseFind"})
        host->RegisterHistoryData(QString::fromLatin1(key), {});
    frmToolSearch dialog;
    dialog.SetHostObj(host.get());
    dialog.Load();
    // Compared as it stands, without undecorating, so any mark left around an empty word would
    // fail too.
    EXPECT_EQ(dialog.pfcFindCase->FindContentEdit()->text(), QString());
    EXPECT_EQ(dialog.tabSearch->count(), 5);
    const QStringList tabs{QStringLiteral("卷宗"), QStringLiteral("联系人"), QStringLiteral("文档"), QStringLiteral("文档模板"),
                           QStringLiteral("资料")};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(dialog.tabSearch->tabText(k), tabs[k]);
    // The window is shown and its events are processed first, so that the layout has placed the
    // button before its position is measured.
    dialog.show();
    QApplication::processEvents();
    // Fitted to the case panel: its Find button lies inside the window.
    const QPoint findBottom =
        dialog.pfcFindCase->FindButton()->mapTo(&dialog, QPoint(0, dialog.pfcFindCase->FindButton()->height()));
    EXPECT_LE(findBottom.y(), dialog.height()) << findBottom.y() << " " << dialog.height();
    GrabForReview(&dialog, QStringLiteral("frmToolSearch"));
    // Qt keeps a resize within the widget's minimum size, so asking for 200 by 200 shows that the
    // dialog does not shrink below 300 by 400.
    dialog.resize(200, 200);
    EXPECT_GE(dialog.width(), 300);
    EXPECT_GE(dialog.height(), 400);
    dialog.Unload();
}

// Runs "tools.search" three times: a search that fails and then succeeds on the case tab, one
// without rows on the template tab, and a plain close. Each run has its own block, so the recorded
// boxes and flags of one do not count for the next.
TEST_P(ToolsDialogsOnFirmDatabase, CaseTabStaysOpenWithoutRowsTemplateTabClosesAndAFindForwards)
{
    // Nothing found on the case tab: the box, and the dialog stays for another try, which finds the case.
    {
        MessageRecorder boxes;
        bool found = false;
        bool stayedOpen = false;
        WhenShown<frmToolSearch>(
            [&stayedOpen](frmToolSearch *w) {
                w->tabSearch->setCurrentIndex(0);
                w->pfcFindCase->FindContentEdit()->setText(QStringLiteral("没有这个"));
                // The second field: name, cause and facts.
                w->pfcFindCase->ContentFieldCombo()->setCurrentIndex(1);
                // click() returns only after the search and its message are done, so the next line
                // sees whether the dialog survived an empty result.
                w->pfcFindCase->FindButton()->click();
                stayedOpen = w->isVisible();
                w->pfcFindCase->FindContentEdit()->setText(QStringLiteral("鹭汀"));
                // This second search finds the seeded case 鹭汀借款案, and the dialog ends with the
                // forward. Without it the dialog would stay open and the command would not return.
                w->pfcFindCase->FindButton()->click();
            },
            &found);
        QString result;
        ASSERT_EQ(Run(QStringLiteral("tools.search"), {}, result), RCR_RESULT_FORWARD) << result.toStdString();
        EXPECT_TRUE(found);
        EXPECT_TRUE(stayedOpen);
        // Comparing the whole list proves two things: the first try showed its box once, and the
        // successful second try showed none.
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("没有找到符合条件的结果。          \r\n")});
        pelk::xml::Document doc;
        ASSERT_TRUE(doc.loadXml(result));
        EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("name")), QStringLiteral("list.case"));
        // The forward must name the file registered for the case kind; the 0 in the key is that
        // kind's number, the same as its tab index.
        EXPECT_EQ(doc.selectSingleNode(QStringLiteral("/cmd/option[@name='file']")).attribute(QStringLiteral("value")),
                  host->GetRegisteredTempFile(QStringLiteral("tools.search.0.result")));
        // Remembered under the dialog's own key.
        EXPECT_TRUE(host->GetRegisteredHistoryData(QStringLiteral("ToolSearch.case")).contains(QStringLiteral("鹭汀")));
    }
    // Nothing found on the template tab: the box, and the dialog closes without a file.
    {
        MessageRecorder boxes;
        bool found = false;
        WhenShown<frmToolSearch>(
            [](frmToolSearch *w) {
                w->tabSearch->setCurrentIndex(3);
                w->pftFindTpl->FindContentEdit()->setText(QStringLiteral("没有这个"));
                w->pftFindTpl->FindButton()->click();
            },
            &found);
        // Starts with old text, so that the check for an empty string proves the command cleared
        // the result itself.
        QString result = QStringLiteral("stale");
        EXPECT_EQ(Run(QStringLiteral("tools.search"), {}, result), RCR_RESULT_USERCANCELED);
        EXPECT_TRUE(found);
        EXPECT_EQ(result, QString());
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("没有找到符合条件的结果。          \r\n")});
        // The condition is remembered although it found nothing, so the history is written
        // independently of the outcome of the search.
        EXPECT_EQ(host->GetRegisteredHistoryData(QStringLiteral("ToolSearch.tpl")).contains(QStringLiteral("没有这个")), true);
    }
    // The close box: cancelled.
    {
        bool found = false;
        WhenShown<frmToolSearch>([](frmToolSearch *w) { w->close(); }, &found);
        QString result;
        EXPECT_EQ(Run(QStringLiteral("tools.search"), {}, result), RCR_RESULT_USERCANCELED);
        EXPECT_TRUE(found);
        EXPECT_EQ(result, QString());
    }
}

// Reads from the database the document types that cannot be templates and the file types that
// cannot be edited, then checks that none of these names appears in a combo box of the template
// panel.
TEST_P(ToolsDialogsOnFirmDatabase, TemplateTabOffersOnlyTemplateKindsAndEditableFileTypes)
{
    frmToolSearch dialog;
    dialog.SetHostObj(host.get());
    dialog.Load();
    const auto texts = [](QComboBox *combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out.append(combo->itemText(i));
        return out;
    };
    QStringList refusedTypes;
    QStringList refusedFileTypes;
    {
        pelk::db::Connection &c = *conn;
        for (auto rs = c.execute(QStringLiteral("SELECT _name_ FROM s_s_doc_type WHERE tplable_flag = 0")); !rs->atEnd();
             rs->moveNext())
            refusedTypes.append(rs->field(0).value().toString());
        for (auto rs = c.execute(QStringLiteral("SELECT _name_ FROM s_s_doc_file_type WHERE editable_flag = 0"));
             !rs->atEnd(); rs->moveNext())
            refusedFileTypes.append(rs->field(0).value().toString());
    }
    // The combo boxes are collected by type and not by name, so one added to the panel later is
    // checked as well.
    QStringList all;
    for (QComboBox *combo : dialog.pftFindTpl->findChildren<QComboBox *>())
        all += texts(combo);
    // Without any entries the loops below would compare nothing and the test would pass without
    // meaning.
    ASSERT_FALSE(all.isEmpty());
    for (const QString &name : refusedTypes + refusedFileTypes) {
        // An entry may hold more than the bare name, so the name is searched for inside the text.
        // Every string contains the empty string, so an empty name has to be left out or it would
        // fail on each entry.
        for (const QString &text : all)
            EXPECT_FALSE(text.contains(name) && !name.isEmpty()) << name.toStdString() << " in " << text.toStdString();
    }
    dialog.Unload();
}

// Each case gives the command's options, what the user does in the dialog, and the expected code,
// answer and message boxes. One loop at the end runs them all in the same way.
TEST_P(ToolsDialogsOnFirmDatabase, DepartmentDialogAnswersItsRowOrCancel)
{
    const QDate today = QDate::currentDate();
    struct Case
    {
        const char *name;
        QStringList options;
        // Must end by closing the dialog with OK, Cancel or the close box, since the command waits
        // until the dialog is gone.
        std::function<void(frmGetCond_DeptDate *)> work;
        ENUM_CMD_RESULT code;
        // The whole answer in its order, as Items reads it; empty where the dialog is cancelled.
        QStringList items;
        QStringList boxes;
    };
    const QList<Case> cases{
        {"all departments preselected, dates as given",
         {QStringLiteral("from_date=2026-01-01"), QStringLiteral("to_date=2026-02-01 00:00:00")},
         [](frmGetCond_DeptDate *w) {
             EXPECT_TRUE(w->icDept->isVisibleTo(w));
             // The entry for all departments plus the two seeded ones. The first entry stands for
             // no choice, which is why dept_guid and dept_name come back empty.
             ASSERT_EQ(w->icDept->count(), 3);
             EXPECT_EQ(w->icDept->itemText(0), QStringLiteral("（所有部门）"));
             // Sorted by name as text, whatever the backend.
             EXPECT_TRUE(w->icDept->itemText(1).contains(QStringLiteral("刑事部"))) << w->icDept->itemText(1).toStdString();
             EXPECT_TRUE(w->icDept->itemText(2).contains(QStringLiteral("民事部")));
             w->cmdOK->click();
         },
         RCR_RESULT_SUCCESS,
         {QStringLiteral("dept_guid="), QStringLiteral("dept_name="), QStringLiteral("from_date=2026-01-01"),
          QStringLiteral("to_date=2026-02-01")},
         {}},
        {"a department chosen, legacy dates read",
         {QStringLiteral("dept_guid=") + kDeptA, QStringLiteral("from_date=2026/1/5"), QStringLiteral("to_date=2026/1/6")},
         [](frmGetCond_DeptDate *w) { w->cmdOK->click(); }, RCR_RESULT_SUCCESS,
         {u"dept_guid=" + kDeptA, QStringLiteral("dept_name=民事部"), QStringLiteral("from_date=2026-01-05"),
          QStringLiteral("to_date=2026-01-06")},
         {}},
        {"showdept 0 hides the block and keeps the given department",
         {QStringLiteral("showdept=0"), QStringLiteral("dept_guid=") + kDeptB},
         [](frmGetCond_DeptDate *w) {
             // isVisibleTo asks whether the control would show along with its window, so it tells
             // a hidden control from one whose window is not on screen. The given key still comes
             // back, but with an empty name.
             EXPECT_FALSE(w->icDept->isVisibleTo(w));
             EXPECT_FALSE(w->lblSelectDept->isVisibleTo(w));
             w->cmdOK->click();
         },
         RCR_RESULT_SUCCESS, {u"dept_guid=" + kDeptB, QStringLiteral("dept_name="), u"from_date=" + Day(today), u"to_date=" + Day(today)},
         {}},
        {"empty dates allowed and left empty",
         {QStringLiteral("from_null=1"), QStringLiteral("to_null=-1"), QStringLiteral("showdept=2")},
         [](frmGetCond_DeptDate *w) {
             // A showdept of 2 hides the block just as 0 does, and the null options accept -1 as
             // well as 1.
             EXPECT_FALSE(w->icDept->isVisibleTo(w));
             // A date that may be empty gets a check box. No date was given, so it starts
             // unchecked, and an unchecked date is answered as an empty value, not as today.
             EXPECT_TRUE(w->dtpFrom->CheckBox()->isVisibleTo(w));
             EXPECT_FALSE(w->dtpFrom->CheckBox()->isChecked());
             w->cmdOK->click();
         },
         RCR_RESULT_SUCCESS,
         {QStringLiteral("dept_guid="), QStringLiteral("dept_name="), QStringLiteral("from_date="), QStringLiteral("to_date=")},
         {}},
        {"tomorrow refused without future_ok, then cancel", {QStringLiteral("title=   ")},
         [today](frmGetCond_DeptDate *w) {
             // A title made of blanks counts as none, so the dialog keeps its default title.
             EXPECT_EQ(w->windowTitle(), QStringLiteral("律师创收统计"));
             EXPECT_FALSE(w->dtpFrom->CheckBox()->isVisibleTo(w));
             // The start stays at today and the end becomes tomorrow, so the order is right and
             // only the future end is refused, with the first of the two messages.
             w->dtpTo->DateEdit()->setDate(today.addDays(1));
             w->cmdOK->click();
             EXPECT_TRUE(w->isVisible());
             // Now the start is two days ahead and the end one. Both lie in the future, yet the
             // message is about their order, so the order is checked before the single dates.
             w->dtpFrom->DateEdit()->setDate(today.addDays(2));
             w->cmdOK->click();
             EXPECT_TRUE(w->isVisible());
             w->cmdCancel->click();
         },
         RCR_RESULT_USERCANCELED, {},
         {QStringLiteral("请输入正确的结束日期。"), QStringLiteral("结束日期必须在起始日期之后。")}},
        {"tomorrow accepted with future_ok, given title",
         {QStringLiteral("future_ok=1"), QStringLiteral("title=收案统计")},
         [today](frmGetCond_DeptDate *w) {
             EXPECT_EQ(w->windowTitle(), QStringLiteral("收案统计"));
             w->dtpTo->DateEdit()->setDate(today.addDays(1));
             w->cmdOK->click();
         },
         RCR_RESULT_SUCCESS,
         {QStringLiteral("dept_guid="), QStringLiteral("dept_name="), u"from_date=" + Day(today),
          u"to_date=" + Day(today.addDays(1))},
         {}},
        {"the close box", {}, [](frmGetCond_DeptDate *w) { w->close(); }, RCR_RESULT_USERCANCELED, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder boxes;
        bool found = false;
        WhenShown<frmGetCond_DeptDate>(
            [&c](frmGetCond_DeptDate *w) {
                // Only the close-box case has no options, so the picture is taken once, of the
                // dialog with its defaults.
                if (c.options.isEmpty())
                    GrabForReview(w, QStringLiteral("frmGetCond_DeptDate"));
                c.work(w);
            },
            &found);
        QString result = QStringLiteral("stale");
        EXPECT_EQ(Run(QStringLiteral("tools.gc_deptdate"), c.options, result), c.code) << result.toStdString();
        EXPECT_TRUE(found);
        EXPECT_EQ(Items(result), c.items);
        EXPECT_EQ(boxes.texts(), c.boxes);
    }
}

// Three runs share one recorder: dates with department options that must have no effect, no
// options at all, and a start date that is refused. The single message checked at the end
// therefore also shows that the first two runs raised none.
TEST_P(ToolsDialogsOnFirmDatabase, CaseDateDialogIgnoresTheDepartment)
{
    const QDate today = QDate::currentDate();
    MessageRecorder boxes;
    bool found = false;
    WhenShown<frmGetCaseDateCond>(
        [](frmGetCaseDateCond *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("卷宗部门创收统计"));
            EXPECT_FALSE(w->icDept->isVisibleTo(w));
            GrabForReview(w, QStringLiteral("frmGetCaseDateCond"));
            w->cmdOK->click();
        },
        &found);
    QString result;
    EXPECT_EQ(Run(QStringLiteral("tools.gc_casedate"),
                  {QStringLiteral("showdept=1"), QStringLiteral("dept_guid=") + kDeptA, QStringLiteral("from_date=2026-01-01")},
                  result),
              RCR_RESULT_SUCCESS);
    EXPECT_TRUE(found);
    // The answer has no department items although showdept and dept_guid were given, and the
    // missing to_date was filled with today.
    EXPECT_EQ(Items(result), (QStringList{QStringLiteral("from_date=2026-01-01"), u"to_date=" + Day(today)}));
    // No options at all: the defaults, today both ways; empty start refused where not allowed.
    WhenShown<frmGetCaseDateCond>(
        [](frmGetCaseDateCond *w) {
            EXPECT_FALSE(w->dtpFrom->CheckBox()->isVisibleTo(w));
            w->cmdOK->click();
        },
        &found);
    EXPECT_EQ(Run(QStringLiteral("tools.gc_casedate"), {}, result), RCR_RESULT_SUCCESS);
    EXPECT_EQ(Items(result), (QStringList{u"from_date=" + Day(today), u"to_date=" + Day(today)}));
    WhenShown<frmGetCaseDateCond>(
        [](frmGetCaseDateCond *w) {
            // Both dates are tomorrow, so their order is accepted and each is refused only for
            // lying in the future. The one message names the start date, so checking stops at the
            // first fault.
            w->dtpFrom->DateEdit()->setDate(QDate::currentDate().addDays(1));
            w->dtpTo->DateEdit()->setDate(QDate::currentDate().addDays(1));
            w->cmdOK->click();
            EXPECT_TRUE(w->isVisible());
            w->cmdCancel->click();
        },
        &found);
    EXPECT_EQ(Run(QStringLiteral("tools.gc_casedate"), {}, result), RCR_RESULT_USERCANCELED);
    // The variable still held the row of the run before, so being empty now shows that cancelling
    // clears it.
    EXPECT_EQ(result, QString());
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("请输入正确的起始日期。")});
}

// Runs each test of the fixture once per backend, with the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, ToolsDialogsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace toolsdialogsdbtest
