// SPDX-License-Identifier: GPL-3.0-or-later
// The contact lists and the record reports of a case through the host's "rpt.runmodal" with the built
// report module plugin, on a seeded firm database of both backends: the contacts over several pages,
// a stored record downloaded by the tests' "case.docdownload", each read back from PDF.
#include "ReportEndToEndFixture.h"
#include "HostTestSupport.h"

#include "HostReportWindows.h"
#include "clsCmdHandlerLibMgr.h"

#include "ComponentFactory.h"
#include "IPelkModule.h"
#include "IPelkRptModule.h"

#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "ReportDocument.h"
#include "ReportTestSupport.h"
#include "ReportView.h"

#include "DbConnection.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");

// The kind fills the last four digits of the first group and n is padded to twelve decimal digits,
// so guid("0CA0", 1) gives {4E0B0CA0-0000-0000-0000-000000000001}. Rows of different kinds may
// share a number without clashing.
QString guid(const char *kind, int n)
{
    return QStringLiteral("{4E0B%1-0000-0000-0000-%2}").arg(QString::fromLatin1(kind)).arg(n, 12, 10, QLatin1Char('0'));
}

const QString kCase = guid("0CA0", 1);
const QString kEmptyCase = guid("0CA0", 2);
const QString kLeadEmp = guid("0E00", 0);
const QString kDoc = guid("0D00", 1);
const QString kUser = guid("0F00", 1);
const QString kEmp = guid("0E00", 1);
const QString kStrangerUser = guid("0F00", 2);
const QString kStrangerEmp = guid("0E00", 2);
// Large enough to push both contact lists past two pages. The first test also looks up contact 150
// and the last one by number, so a smaller value than 150 breaks it.
constexpr int kContacts = 300;

// Builds one unbroken text of at least 900 characters from numbered sentences. A sentence has 19
// characters plus its number, so 43 of them give 894 and the 44th ends the loop at 915. The
// numbering makes every sentence distinct, so a lost or repeated piece shows up in the comparison.
QString discussion()
{
    QString text;
    for (int i = 1; text.size() < 900; ++i)
        text += QStringLiteral("意见%1：先行提出管辖异议，再行准备证据。").arg(i);
    return text;
}

// Brings text read back from a PDF into a form that line and page breaks do not disturb.
// Whitespace has to go first: the footer is printed as "第 1 页，共 3 页" and the pattern matches it
// only without its spaces. Expected strings compared with the result must be free of spaces too.
QString flat(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    text.remove(QRegularExpression(QStringLiteral("第\\d+页，共\\d+页")));
    return text;
}

// What one run of RunModal saw in the viewer. It keeps its default values when the command is
// refused, because no window was there to read.
struct Shown
{
    QString title;
    QString text;
    QStringList pages;
    QString error;
    bool clipped = false;
};

// Seeds the firm, starts a host with the download library and runs report commands in it. SetUp
// runs anew for each test and backend, so a logon switched inside one test does not carry over to
// the next.
class CaseRecordReportsEndToEnd : public ReportEndToEndTest
{
protected:
    CaseRecordReportsEndToEnd()
        : ReportEndToEndTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024")))
    {
    }

    void SetUp() override
    {
        DatabaseTest::SetUp();
        const auto rows = [&](pelk::db::Connection &conn, const Execute &execute) {
            // E0 leads the first case, E1 is the lawyer who is logged on by default, and E2 has no
            // tie to either case.
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E0', '王主办', 3), "
                                   "($2, 'E1', '李明华', 3), ($3, 'E2', '外人', 3)"),
                    {kLeadEmp, kEmp, kStrangerEmp});
            // Both users get the same role through $5, so the refusal of the stranger cannot come
            // from a difference in roles.
            execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) VALUES "
                                   "($1, 'lawyer', 'lawyer', $2, $5), ($3, 'stranger', 'stranger', $4, $5)"),
                    {kUser, kEmp, kStrangerUser, kStrangerEmp, kAdminRole});
            // The lead is stored as both the person in charge and the creator, as $3 is used
            // twice.
            for (const auto &[c, id, lead] : {std::tuple{kCase, "2026-民-0042", kLeadEmp}, std::tuple{kEmptyCase, "2026-民-0043", kEmp}}) {
                execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, "
                                       "create_emp_guid) VALUES ($1, $2, '张三诉李四买卖合同纠纷', 30, $3, $3)"),
                        {c, QString::fromUtf8(id), lead});
            }
            // The lawyer assists on the first case and leads the second, which has no contact at all.
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type, key_contact_flag) "
                                   "VALUES ($1, $2, 2, 1)"),
                    {kCase, kEmp});
            // One transaction spans the 600 inserts of the loop, which would otherwise each be
            // committed on their own.
            conn.beginTransaction();
            for (int i = 1; i <= kContacts; ++i) {
                const QString contact = guid("0C00", i);
                // Contact 7 becomes 联系人007 with the number 13900000007. The fixed width keeps one
                // name from being the beginning of another, so a search for 联系人001 cannot hit a
                // different contact.
                execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, company_flag, tel_m) VALUES ($1, $2, 0, $3)"),
                        {contact, QStringLiteral("联系人%1").arg(i, 3, 10, QLatin1Char('0')),
                         QStringLiteral("1390000%1").arg(i, 4, 10, QLatin1Char('0'))});
                // Each link gets its own second, counted from 09:00:00: contact 150 has 09:02:30
                // and contact 300 has 09:05:00. The creation times therefore follow the numbers
                // without ties.
                execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type, _create_time_) "
                                       "VALUES ($1, $2, 6, $3)"),
                        {kCase, contact, QStringLiteral("2026-03-04 09:%1:%2").arg(i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'))});
            }
            conn.commit();
            // A company on the case with two of the lawyer's link men: his own, and one another lawyer
            // keeps to himself.
            execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, company_flag, create_emp_guid, "
                                   "charge_emp_guid) VALUES ($1, '某某贸易公司', 1, $4, $4), "
                                   "($2, '可见联系人', 0, $4, $4), ($3, '隐藏联系人', 0, $5, $5)"),
                    {guid("0C10", 1), guid("0C10", 2), guid("0C10", 3), kEmp, kLeadEmp});
            // Both link men hang on the company through the same employee, $4. They differ only in
            // the creator and the person in charge on their contact rows, so that is what decides
            // which one the list may show.
            execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES "
                                   "($1, $2, $4), ($1, $3, $4)"),
                    {guid("0C10", 1), guid("0C10", 2), guid("0C10", 3), kEmp});
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type) VALUES ($1, $2, 91)"),
                    {kCase, guid("0C10", 1)});
            // The number D-2026-7 exists in this row alone and not in the record file, so a report
            // that prints it must have taken it from the database.
            execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_id, doc_title, doc_type, doc_file_type) "
                                   "VALUES ($1, $2, 'D-2026-7', '管辖异议讨论', 103, 7)"),
                    {kDoc, kCase});
        };
        // The steps build on each other, and a failed ASSERT inside a helper only leaves that
        // helper. The wrapper is what stops SetUp at the first step that fails.
        ASSERT_NO_FATAL_FAILURE(SeedDatabase(QStringLiteral("Erster Zugang 2024"), rows));
        ASSERT_NO_FATAL_FAILURE(CreateReportHost(QStringLiteral(PELK_REPORT_DATA_DIR)));
        ASSERT_NO_FATAL_FAILURE(LogOn(kUser, "lawyer", kEmp));
        ASSERT_NO_FATAL_FAILURE(MakeTempFolder(temp));
        // Both temp and source must be set before the library starts, since their values are
        // copied into its XML right below.
        source = dir.filePath(QStringLiteral("record.tllog"));
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(
            *host, dir.path(),
            HostFixture::LibXml(QStringLiteral("HostTestLibs.TestDocDownloadLib"),
                                {QStringLiteral("source=") + source, QStringLiteral("folder=") + temp})));
        phost::RegisterReportWindows();
    }

    void LogOn(const QString &user, const char *id, const QString &emp)
    {
        // The qualified name is needed: this method hides the inherited one, and an unqualified
        // call would find only the overload taking a const char pointer.
        ReportEndToEndTest::LogOn(user, QString::fromLatin1(id), emp);
    }

    // The record file as the discussion window writes it.
    void WriteRecord(const std::vector<std::pair<QString, QString>> &items)
    {
        PcuGeneralItems list;
        for (const auto &[n, v] : items)
            list.Add(n, v);
        // Writes over the previous record at the path the download library was given, so it has to
        // run before the report command that reads it. The ASSERT returns from here only, and
        // callers must check for a fatal failure themselves.
        ASSERT_TRUE(list.SaveFile(source, QStringLiteral("log"), QStringLiteral("item")));
    }

    // Runs the command and reads the modal viewer while it is open. The command blocks until the
    // dialog closes, so a timer works inside its event loop: it finds the window, exports the
    // report, fills shown and rejects the dialog. Returns an empty string on success and the
    // host's last error on a refusal.
    QString RunModal(const QStringList &options, const QString &name, Shown &shown)
    {
        // The poll ends with the command: a refused run shows no window, and no later timer may reach
        // this frame.
        auto running = std::make_shared<bool>(true);
        std::function<void()> poll;
        bool seen = false;
        // Everything but the flag is captured by reference. Each queued timer holds a copy of the
        // function and with it a share of the flag, so a timer that fires after the return can
        // still read it and stops before touching a dead local.
        poll = [&, running] {
            if (!*running)
                return;
            for (QWidget *w : shownWindows(QStringLiteral("frmRptViewer"))) {
                if (auto *dialog = qobject_cast<QDialog *>(w)) {
                    seen = true;
                    shown.title = dialog->windowTitle();
                    auto *view = dialog->findChild<pelk::report::ReportView *>(QStringLiteral("crvReport"));
                    if (view && view->report()) {
                        // The export comes first, because the word positions below are read from
                        // the PDF file it leaves under this name.
                        const auto back = pelk::report::test::exportAndRead(*view->report(), name);
                        shown.error = back.error;
                        shown.pages = back.pageTexts;
                        shown.text = back.text();
                        // Looks at each word's box on the page. A word that ends at x = 600 lies
                        // past 595.3 and marks the run as clipped, and nothing resets the mark
                        // within a run.
                        for (const auto &word : pelk::report::test::readWords(
                                 QDir(pelk::report::test::outputFolder()).filePath(name + QStringLiteral(".pdf"))))
                            if (word.xMin < 0 || word.yMin < 0 || word.xMax > 595.3 || word.yMax > 841.9)
                                shown.clipped = true;
                    } else {
                        // The dialog is still rejected after this, so a viewer without a report
                        // ends as a test failure and does not leave the command waiting.
                        shown.error = QStringLiteral("no report shown");
                    }
                    dialog->reject();
                    return;
                }
            }
            // No viewer yet: look again in 10 ms. After a dialog has been handled the function
            // returns above and queues nothing more.
            QTimer::singleShot(10, poll);
        };
        // Must be queued before the command, which does not come back while the window is open.
        // The timer fires only once an event loop runs.
        QTimer::singleShot(0, poll);
        const bool ran = host->RunCmd(HostFixture::Cmd(QStringLiteral("rpt.runmodal"), options));
        *running = false;
        // A window has to appear exactly when the command succeeds. A refusal that still opens the
        // viewer fails here, and so does a success without one.
        EXPECT_EQ(seen, ran);
        return ran ? QString() : host->GetLastError();
    }

    // The suffix keeps the PDFs of the two backends apart, for example CaseContact-sqlite and
    // CaseContact-pg.
    QString Name(const char *what) const
    {
        return QString::fromLatin1(what) + (isSqlite() ? QStringLiteral("-sqlite") : QStringLiteral("-pg"));
    }

    // The folder handed to the download library; no .tllog file may remain in it after a report.
    QString temp;
    // The record file the library is pointed at, filled by WriteRecord.
    QString source;
};

} // namespace

TEST_P(CaseRecordReportsEndToEnd, TheCaseWindowsContactListRunsOverPagesAndAnEmptyCaseIsTold)
{
    for (const char *report : {"CaseContact", "CaseContact2"}) {
        SCOPED_TRACE(report);
        Shown shown;
        ASSERT_EQ(RunModal({QStringLiteral("case_guid=") + kCase, QStringLiteral("query_param=0"),
                            QStringLiteral("rpt_id=PelkRptService.") + QString::fromLatin1(report)},
                           Name(report), shown),
                  QString());
        ASSERT_EQ(shown.error, QString());
        EXPECT_EQ(shown.title, QString::fromLatin1(report) == u"CaseContact" ? QStringLiteral("卷宗联系人职务清单")
                                                                            : QStringLiteral("卷宗联系人职务"));
        ASSERT_GT(shown.pages.size(), 2);
        const int pages = shown.pages.size();
        // The footer is looked up in the raw page text with its spaces, so page 2 of 8 must read
        // "第 2 页，共 8 页". A page with nothing on it besides a footer is empty after flat and passes
        // either way.
        for (int i = 0; i < pages; ++i)
            EXPECT_TRUE(flat(shown.pages[i]).isEmpty() ||
                        shown.pages[i].contains(QStringLiteral("第 %1 页，共 %2 页").arg(i + 1).arg(pages)))
                << i;
        const QString text = flat(shown.text);
        // First, middle and last contact: a list cut off after some page would lose the later
        // ones.
        for (int i : {1, 150, kContacts})
            EXPECT_TRUE(text.contains(QStringLiteral("联系人%1").arg(i, 3, 10, QLatin1Char('0')))) << i;
        // The lawyer is on the case through emp_guid and not contact_guid, so this checks that
        // employees are listed beside the contacts.
        EXPECT_TRUE(text.contains(QStringLiteral("李明华")));
        EXPECT_TRUE(text.contains(QStringLiteral("某某贸易公司")));
        EXPECT_TRUE(text.contains(QStringLiteral("可见联系人")));
        EXPECT_FALSE(text.contains(QStringLiteral("隐藏联系人")));
        EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(shown.text), QString());
        EXPECT_FALSE(shown.clipped);
    }
    Shown none;
    // The logged-on lawyer leads this case, so the run gets past the permission check and the
    // message is about the missing contacts.
    EXPECT_EQ(RunModal({QStringLiteral("case_guid=") + kEmptyCase, QStringLiteral("query_param=0"),
                        QStringLiteral("rpt_id=PelkRptService.CaseContact")},
                       Name("nocontact"), none),
              QStringLiteral("该卷宗尚未加入任何联系人。"));
    // A user who may not view the case's contacts is refused before anything is read.
    ASSERT_NO_FATAL_FAILURE(LogOn(kStrangerUser, "stranger", kStrangerEmp));
    // The same case and options succeeded for the lawyer above; only the logon has changed.
    EXPECT_EQ(RunModal({QStringLiteral("case_guid=") + kCase, QStringLiteral("query_param=0"),
                        QStringLiteral("rpt_id=PelkRptService.CaseContact")},
                       Name("stranger"), none),
              QStringLiteral("您没有该卷宗的此项权限。"));
}

TEST_P(CaseRecordReportsEndToEnd, EachRecordReportPrintsTheStoredRecordWhole)
{
    // The report name goes through fromLatin1, while title holds Chinese text and needs fromUtf8.
    // The entries of expected are written as flat leaves them, without spaces.
    struct Row
    {
        const char *report;
        const char *title;
        std::vector<std::pair<QString, QString>> items;
        QStringList expected;
    };
    const QString desc = discussion();
    // The start time of the first record is stored as 2026/3/4 9:30 and expected as
    // 2026-03-0409:30: the report must pad and reorder nothing but the format, and flat then drops
    // the space between date and time.
    const std::vector<Row> rows = {
        {"CaseTLLog", "卷宗会议讨论记录",
         {{"case_guid", kCase}, {"case_id", "2026-民-0042"}, {"charge_emp_guid", kLeadEmp}, {"charge_emp_name", "王主办"},
          {"extra_person", "李明华、张助理"}, {"from_time", "2026/3/4 9:30"}, {"to_time", "2026-03-04 10:30:00"},
          {"subject", "管辖异议"}, {"desc", desc}, {"remark", "下周再议"}, {"doc_file_type", "7"}, {"doc_file_extname", "tllog"}},
         {"案件讨论记录", "王主办", "李明华、张助理", "2026-03-0409:30", "管辖异议", "下周再议", "D-2026-7"}},
        {"CaseDHLog", "卷宗电话记录",
         {{"case_guid", kCase}, {"callee_emp_name", "王主办"}, {"caller_name", "赵六"}, {"receiver_emp_name", "李明华"},
          {"callback_telno", "010-88886666"}, {"call_time", "2026-03-04 14:05:00"}, {"subject", "询问开庭时间"},
          {"desc", desc}},
         {"电话记录", "赵六", "李明华", "010-88886666", "2026-03-0414:05", "询问开庭时间"}},
        {"CaseHMLog", "卷宗会面记录",
         {{"case_guid", kCase}, {"emp_name", "王主办"}, {"customer_name", "张三"}, {"extra_person", "孙七"},
          {"from_time", "2026-03-05 09:00:00"}, {"subject", "签署委托书"}, {"desc", desc}},
         {"会面记录", "张三", "孙七", "签署委托书"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.report);
        ASSERT_NO_FATAL_FAILURE(WriteRecord(row.items));
        // A fresh result for each report, so that a clipped mark or an error does not carry over
        // from the one before.
        Shown shown;
        // The options as the record windows send them, with a field they show.
        ASSERT_EQ(RunModal({QStringLiteral("rpt_id=PelkRptService.") + QString::fromLatin1(row.report),
                            QStringLiteral("case_guid=") + kCase, QStringLiteral("doc_guid=") + kDoc,
                            QStringLiteral("query_param=0"), QStringLiteral("subject=shown")},
                           Name(row.report), shown),
                  QString());
        ASSERT_EQ(shown.error, QString());
        EXPECT_EQ(shown.title, QString::fromUtf8(row.title));
        const QString text = flat(shown.text);
        // The command passes "shown" as the subject, but the expected subject is the one in the
        // record file, such as 管辖异议. The stored record has to reach the page whatever the option
        // says.
        for (const QString &expected : row.expected)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << shown.text.toStdString();
        // All 915 characters must appear in one piece, so a text cut off at the end of a field or
        // page fails.
        EXPECT_TRUE(text.contains(flat(desc))) << shown.text.toStdString();
        EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(shown.text), QString());
        EXPECT_FALSE(shown.clipped);
        // The downloaded record is gone; only the viewer's data file came and went.
        EXPECT_TRUE(QDir(temp).entryList({QStringLiteral("*.tllog")}, QDir::Files).isEmpty());
    }
    // The record under another case's right is refused.
    Shown refused;
    // The lawyer leads kEmptyCase and so has a right to it, but the document belongs to kCase.
    // Pairing the two must not open the record.
    EXPECT_EQ(RunModal({QStringLiteral("rpt_id=PelkRptService.CaseTLLog"), QStringLiteral("case_guid=") + kEmptyCase,
                        QStringLiteral("doc_guid=") + kDoc, QStringLiteral("query_param=0")},
                       Name("otherscase"), refused),
              QStringLiteral("该卷宗不存在。"));
}

TEST_P(CaseRecordReportsEndToEnd, ARecordReportOfACaseThatDoesNotExistIsRefused)
{
    QString why;
    // Creates the report module straight from the factory, without the command or a viewer, so its
    // own answer and error text can be checked. The unique_ptr owns the object, and the interface
    // pointer taken from it below is valid only as long as it lives.
    std::unique_ptr<QObject> object(host->GetComponentFactory().Create(QStringLiteral("PelkRptService.CaseDHLog"), &why));
    ASSERT_NE(object, nullptr) << why.toStdString();
    qobject_cast<IPelkModule *>(object.get())->SetHostObject(host.get());
    auto *module = qobject_cast<IPelkRptModule *>(object.get());
    const QString file = dir.filePath(QStringLiteral("record.rdb"));
    // Passes the case alone. With no doc_guid in the row, there is no document to load a record
    // from.
    const auto params = [](const QString &caseGUID) {
        return QStringLiteral("<row><col name='case_guid' value='%1'/></row>").arg(caseGUID);
    };
    // Number 99 is not seeded; only cases 1 and 2 exist.
    EXPECT_FALSE(module->PrepareReportData(params(guid("0CA0", 99)), file));
    EXPECT_EQ(module->GetLastError(), QStringLiteral("指定的卷宗不存在。"));
    // Without a record the row holds the case and its number alone.
    EXPECT_TRUE(module->PrepareReportData(params(kCase), file)) << module->GetLastError().toStdString();
}

// Runs each test above once per backend, with the backend in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, CaseRecordReportsEndToEnd, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
