// SPDX-License-Identifier: GPL-3.0-or-later
// The intake sheet and the cover page of a case through the host's "rpt.runmodal" with the built
// report module plugin, on a seeded firm database of both backends: as the new-case wizard and the
// case window send the command, read back from PDF, and refused to a user who may not view the case.
#include "ReportEndToEndFixture.h"
#include "HostTestSupport.h"

#include "HostReportWindows.h"
#include "clsCmdHandlerLibMgr.h"

#include "ComponentFactory.h"
#include "IPelkModule.h"
#include "IPelkRptModule.h"

#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "PdsUser.h"

#include "ReportDocument.h"
#include "ReportTestSupport.h"
#include "ReportView.h"

#include "DbConnection.h"
#include "DbRecordset.h"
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

// Seeds two cases, one of a private client and one of a company, and checks the intake sheet and
// the cover page printed for them. Most tests go through RunModal: a timer poll finds the modal
// viewer, exports its report to PDF, fills a Shown with the text read back and closes the window,
// which lets the blocked command return. The last test leaves the viewer out, calls the report
// module directly and reads the tables of its data file. The expected strings all depend on the
// rows inserted in SetUp, so both have to change together.
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");

// The tail has to be the last twelve digits of the GUID; the seeded keys differ in nothing else.
QString guid(const char *tail)
{
    return QStringLiteral("{3F0A0000-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

const QString kCase = guid("0000000000CA");
const QString kLeadEmp = guid("0000000000E0");
const QString kClient = guid("0000000000C1");
const QString kOpposing = guid("0000000000C2");
const QString kCompanyCase = guid("0000000000CB");
const QString kCompany = guid("0000000000C3");
const QString kAssistant = guid("0000000000E3");
const QString kOpposingCompany = guid("0000000000C4");
const QString kOpposingLawyer = guid("0000000000C5");

// The login name with the keys of its s_user and d_emp rows. Case contacts and hour rates refer to
// a person by emp, the logon needs all three.
struct Person
{
    const char *id;
    QString user;
    QString emp;
};
const Person kLawyer{"lawyer", guid("0000000000F1"), guid("0000000000E1")};
const Person kStranger{"stranger", guid("0000000000F2"), guid("0000000000E2")};

// A description longer than the four printed pieces of the old form: it must print whole.
QString longRemark()
{
    QString text;
    // Whole sentences are added until the text has at least 1200 characters. The first nine have
    // 19 characters and the later ones 20, so it stops after 61 sentences at 1211 characters,
    // beyond the 1000 that four pieces of 250 would hold. The running numbers make a lost or
    // repeated piece show up in the comparison.
    for (int i = 1; text.size() < 1200; ++i)
        text += QStringLiteral("第%1条：委托人提供合同原件及付款凭证。").arg(i);
    return text;
}

// The text without blanks and page footers, so that a text running over a page break reads on.
QString withoutBlanks(QString text)
{
    // The footer pattern allows no blanks, so they have to be gone before it is applied.
    // Ideographic spaces stay in the text, because without the Unicode option \s does not match
    // them.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    text.remove(QRegularExpression(QStringLiteral("第\\d+页，共\\d+页")));
    return text;
}

// The poll's findings. They keep their defaults if no viewer came up, so an empty error alone does
// not mean that a report was shown.
struct Shown
{
    QString title;
    QString text;
    QString error;
    bool clipped = false;
    int pages = 0;
};

class CaseFormReportsEndToEnd : public ReportEndToEndTest
{
protected:
    CaseFormReportsEndToEnd()
        : ReportEndToEndTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024")))
    {
    }

    // Database, host, logon and libraries follow one another, each working on what the step before
    // it left. The wrappers stop SetUp at the first fatal failure, which would otherwise end only
    // the helper it happened in.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        const auto rows = [&](pelk::db::Connection &conn, const Execute &execute) {
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E0', '王主办', 3)"),
                    {kLeadEmp});
            // The two people share role and employee name, and only the lawyer is tied to the
            // cases below. A refusal of the stranger therefore rests on the case, not on the role.
            for (const Person &p : {kLawyer, kStranger}) {
                execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, '李明华', 3)"),
                        {p.emp, QString::fromLatin1(p.id)});
                execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                       "VALUES ($1, $2, $2, $3, $4)"),
                        {p.user, QString::fromLatin1(p.id), p.emp, kAdminRole});
            }
            // The description is 251 characters long, one more than a piece of 250 takes, so that
            // its last character falls into the second piece. The remark is longer than four such
            // pieces. Lead and creator are the same employee, so the lawyer's access does not come
            // from these columns.
            execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, case_role, "
                                   "case_phase, charge_type, charge_base_pay, case_abroad_type, case_legal_aid_flag, "
                                   "case_desc, remark, dealership_values, case_category, start_date, charge_emp_guid, create_emp_guid) "
                                   "VALUES ($1, '2026-民-0042', '张三诉李四买卖合同纠纷', 30, 1, 1, 1, 2, 0, 5, 1, $2, "
                                   "$3, '代为起诉、代为调解', '合同纠纷', '2026-03-04 00:00:00', $4, $4)"),
                    {kCase, QString(251, QChar(u'案')), longRemark(), kLeadEmp});
            execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, company_flag, gender, tel_m) VALUES "
                                   "($1, '张三', 0, 1, '13800000000'), ($2, '李四', 0, 1, '010-66668888')"),
                    {kClient, kOpposing});
            // One statement adds the client and the opposing party, with different contact types.
            // Only the opposing party has a remark, which both forms are expected to print.
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type, remark) VALUES "
                                   "($1, $2, 4, NULL), ($1, $3, 44, '对方系供货商')"),
                    {kCase, kClient, kOpposing});
            // The opposing party now has the same number in tel_m and tel_h.
            execute(QStringLiteral("UPDATE d_contact SET tel_h = '010-66668888' WHERE _guid_ = $1"), {kOpposing});
            // The lawyer assists on the case.
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type) VALUES ($1, $2, 2)"),
                    {kCase, kLawyer.emp});
            // The rate of 300.6 shows whether the decimals are kept: it must print as 300.60. The
            // creation times lie a minute apart, which gives the two people a definite order.
            execute(QStringLiteral("INSERT INTO d_case_hour_rate (case_guid, emp_guid, emp_name, hour_rate, _create_time_) "
                                   "VALUES ($1, $2, '王主办', 300.6, '2026-03-04 09:00:00'), "
                                   "($1, $3, '李明华', 450, '2026-03-04 09:01:00')"),
                    {kCase, kLeadEmp, kLawyer.emp});
            // A company's case in the civil department ("SS"), its reason typed, an assistant in its rates.
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E3', '赵助理', 4)"),
                    {kAssistant});
            // The code SS stands in the case number and in the category, the typed reason only in
            // case_reason_note; the case name does not contain that reason. A test can thus tell
            // which column was printed. The lawyer is in charge here, so he may open this case as
            // well.
            execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, case_role, "
                                   "case_phase, charge_type, case_abroad_type, case_legal_aid_flag, case_desc, "
                                   "case_category, case_reason_note, start_date, charge_emp_guid, create_emp_guid) "
                                   "VALUES ($1, '26SS0002', '甲公司诉乙公司货款纠纷', 30, 1, 1, 1, 2, 0, 0, '货款未付', "
                                   "'SS', '买卖合同纠纷', '2026-12-28 00:00:00', $2, $2)"),
                    {kCompanyCase, kLawyer.emp});
            // The mobile number is an empty string and the other two are filled. The intake sheet
            // is expected to join just those two, as 010-3，010-4, with no separator left over for
            // the empty one.
            execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, company_flag, gender, tel_m, tel_o, tel_h) "
                                   "VALUES ($1, '甲公司', 1, 0, '', '010-3', '010-4')"),
                    {kCompany});
            // Each row names either a contact or an employee and leaves the other key NULL: the
            // company, the lawyer and the assistant.
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, emp_guid, case_contact_type) "
                                   "VALUES ($1, $2, NULL, 4), ($1, NULL, $3, 1), ($1, NULL, $4, 2)"),
                    {kCompanyCase, kCompany, kLawyer.emp, kAssistant});
            // Its opposing party and that party's lawyer keep only their office numbers.
            execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, company_flag, tel_o) VALUES "
                                   "($1, '丙公司', 1, '0755-26660002'), ($2, '丁律师', 0, '0755-26660003')"),
                    {kOpposingCompany, kOpposingLawyer});
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type) "
                                   "VALUES ($1, $2, 44), ($1, $3, 41)"),
                    {kCompanyCase, kOpposingCompany, kOpposingLawyer});
            // One rate above a thousand and one below it, so that the grouping shows: 2,000.00
            // beside 200.00.
            execute(QStringLiteral("INSERT INTO d_case_hour_rate (case_guid, emp_guid, emp_name, hour_rate, _create_time_) "
                                   "VALUES ($1, $2, '李明华', 2000, '2026-12-28 09:00:00'), "
                                   "($1, $3, '赵助理', 200, '2026-12-28 09:01:00')"),
                    {kCompanyCase, kLawyer.emp, kAssistant});
        };
        ASSERT_NO_FATAL_FAILURE(SeedDatabase(QStringLiteral("Erster Zugang 2024"), rows));
        ASSERT_NO_FATAL_FAILURE(CreateReportHost(QStringLiteral(PELK_REPORT_DATA_DIR)));
        ASSERT_NO_FATAL_FAILURE(LogOn(kLawyer));
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(*host, dir.path()));
        QString temp;
        ASSERT_NO_FATAL_FAILURE(MakeTempFolder(temp));
        phost::RegisterReportWindows();
    }

    void LogOn(const Person &p) { ReportEndToEndTest::LogOn(p.user, QString::fromLatin1(p.id), p.emp); }

    // Runs the command; the modal viewer, once shown, is exported to <name>.pdf, read back and closed.
    QString RunModal(const QStringList &options, const QString &name, Shown &shown)
    {
        // The poll ends with the command: a refused run shows no window, and no later timer may reach
        // this frame.
        auto running = std::make_shared<bool>(true);
        // A std::function, so that the lambda can hand itself to the next timer by name.
        std::function<void()> poll;
        bool seen = false;
        poll = [&, running] {
            // Comes before everything that uses a captured reference. The flag is captured by
            // value as a shared pointer, so even a timer that fires after the return can read it
            // and stop there.
            if (!*running)
                return;
            for (QWidget *w : shownWindows(QStringLiteral("frmRptViewer"))) {
                if (auto *dialog = qobject_cast<QDialog *>(w)) {
                    // Noted before the report is looked for: a viewer without a report counts as
                    // seen and is reported through the error text instead.
                    seen = true;
                    shown.title = dialog->windowTitle();
                    auto *view = dialog->findChild<pelk::report::ReportView *>(QStringLiteral("crvReport"));
                    if (view && view->report()) {
                        shown.pages = view->pageCount();
                        const auto back = pelk::report::test::exportAndRead(*view->report(), name);
                        shown.error = back.error;
                        shown.text = back.text();
                        // The same PDF is read a second time for the boxes of its words, which the
                        // plain text does not give.
                        const auto words = pelk::report::test::readWords(
                            QDir(pelk::report::test::outputFolder()).filePath(name + QStringLiteral(".pdf")));
                        // A single word outside the bounds marks the whole report as clipped, for
                        // instance one with xMin -2 or yMax 850; the flag is not reset by later
                        // words.
                        for (const auto &word : words)
                            if (word.xMin < 0 || word.yMin < 0 || word.xMax > 595.3 || word.yMax > 841.9)
                                shown.clipped = true;
                    } else {
                        shown.error = QStringLiteral("no report shown");
                    }
                    // Closing the viewer is what lets RunCmd return, so it must happen for an
                    // empty viewer too. The return after it queues no further timer.
                    dialog->reject();
                    return;
                }
            }
            // No viewer yet, so it looks again in 10 milliseconds.
            QTimer::singleShot(10, poll);
        };
        // Has to be queued first, as the command below does not return while its viewer is open.
        QTimer::singleShot(0, poll);
        const bool ran = host->RunCmd(HostFixture::Cmd(QStringLiteral("rpt.runmodal"), options));
        *running = false;
        // Fails if the command reports success without a window, and likewise if a refused command
        // shows one.
        EXPECT_EQ(seen, ran);
        // An empty string stands for success, so a test compares the result with either an empty
        // string or the exact refusal.
        return ran ? QString() : host->GetLastError();
    }

    std::string Backend() const { return isSqlite() ? "sqlite" : "pg"; }
};

} // namespace

TEST_P(CaseFormReportsEndToEnd, TheIntakeSheetAsTheWizardPrintsItReadsBackWhole)
{
    Shown shown;
    // The options in the wizard's order.
    ASSERT_EQ(RunModal({QStringLiteral("rpt_id=PelkRptService.CaseInfoForm"), QStringLiteral("case_guid=") + kCase,
                        QStringLiteral("query_param=0")},
                       QStringLiteral("caseinfoform-") + QString::fromStdString(Backend()), shown),
              QString());
    // Stops here if the PDF could not be read, as each text check below would then fail for that
    // reason alone.
    ASSERT_EQ(shown.error, QString());
    EXPECT_EQ(shown.title, QStringLiteral("收案信息表"));
    const QString text = withoutBlanks(shown.text);
    for (const char *expected : {"律师收案信息表", "2026-民-0042", "张三诉李四买卖合同纠纷", "张三", "男", "李四",
                                 "010-66668888", "对方系供货商", "2026-03-04", "王主办", "300.60", "李明华", "450.00",
                                 "代为起诉、代为调解", "诉讼案件", "涉外", "涉澳", "承办律师（签字）："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << shown.text.toStdString();
    // The remark runs over the page break; the runtime prints its row's label with its second part.
    EXPECT_TRUE(QString(text).remove(QStringLiteral("备注")).contains(withoutBlanks(longRemark())))
        << shown.text.toStdString();
    // The full run of 251 characters must be there: were the single character of the second piece
    // lost or set apart by other text, this would fail.
    EXPECT_TRUE(text.contains(QString(251, QChar(u'案'))));
    // The rate 300.6 rounded to a whole number would print as 301.00.
    EXPECT_FALSE(text.contains(QStringLiteral("301.00")));
    EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(shown.text), QString());
    EXPECT_FALSE(shown.clipped);
    EXPECT_GE(shown.pages, 1);
}

TEST_P(CaseFormReportsEndToEnd, TheCaseWindowsCoverPageAndIntakeSheetAreRefusedToAStranger)
{
    struct Row
    {
        const char *name;
        const char *report;
        const char *title;
        // Held by value, so a row is complete in itself. The error beside it is empty where the
        // person may see the report.
        Person person;
        QString error;
    };
    const std::vector<Row> rows = {
        {"cover page, a lawyer of the case", "PelkRptService.CaseCoverPage", "卷宗首页", kLawyer, {}},
        {"intake sheet, a lawyer of the case", "PelkRptService.CaseInfoForm", "收案信息表", kLawyer, {}},
        {"cover page, a stranger", "PelkRptService.CaseCoverPage", "", kStranger,
         QStringLiteral("您没有该卷宗的此项权限。")},
        {"intake sheet, a stranger", "PelkRptService.CaseInfoForm", "", kStranger,
         QStringLiteral("您没有该卷宗的此项权限。")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The user changes from row to row within one host, so the logon has to come before each
        // run.
        ASSERT_NO_FATAL_FAILURE(LogOn(row.person));
        Shown shown;
        // The options in the case window's order.
        const QString name = QStringLiteral("%1-%2-%3")
                                 .arg(QString::fromLatin1(row.report).section(u'.', 1).toLower(),
                                      QString::fromLatin1(row.person.id), QString::fromStdString(Backend()));
        EXPECT_EQ(RunModal({QStringLiteral("case_guid=") + kCase, QStringLiteral("query_param=0"),
                            QStringLiteral("rpt_id=") + QString::fromLatin1(row.report)},
                           name, shown),
                  row.error);
        // A refused run has shown nothing, and its message has already been compared.
        if (!row.error.isEmpty())
            continue;
        ASSERT_EQ(shown.error, QString());
        EXPECT_EQ(shown.title, QString::fromUtf8(row.title));
        const QString text = withoutBlanks(shown.text);
        // The strings are those that both forms print, so one list serves the cover page and the
        // intake sheet.
        for (const char *expected : {"2026-民-0042", "张三诉李四买卖合同纠纷", "合同纠纷", "张三", "李四", "对方系供货商"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << shown.text.toStdString();
        EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(shown.text), QString());
        EXPECT_FALSE(shown.clipped);
    }
}

// A company's case: the cover page prints the case reason, not the department's code, and no sex; the
// intake sheet the client's stored numbers, each rate under its person's own type, the charge remark
// under the caption of its charge type, and one page.
TEST_P(CaseFormReportsEndToEnd, EachFormPrintsTheCasesOwnFields)
{
    {
        Shown shown;
        ASSERT_EQ(RunModal({QStringLiteral("case_guid=") + kCompanyCase, QStringLiteral("query_param=0"),
                            QStringLiteral("rpt_id=PelkRptService.CaseCoverPage")},
                           QStringLiteral("coverpage-company-") + QString::fromStdString(Backend()), shown),
                  QString());
        ASSERT_EQ(shown.error, QString());
        // The ideographic space is removed separately, because withoutBlanks leaves it in; a name
        // or caption spaced out with it would not match otherwise.
        const QString text = withoutBlanks(shown.text).remove(QChar(0x3000));
        // The case's name does not hold its reason: the reason printed is the cause's cell.
        EXPECT_TRUE(text.contains(QStringLiteral("买卖合同纠纷"))) << shown.text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("甲公司"))) << shown.text.toStdString();
        // The case number 26SS0002 accounts for the one occurrence. A second would be the category
        // code printed in place of the reason.
        EXPECT_EQ(text.count(QStringLiteral("SS")), 1) << shown.text.toStdString();
        // The client is a company, so the caption for the sex must not appear either.
        EXPECT_FALSE(text.contains(QStringLiteral("性别"))) << shown.text.toStdString();
    }
    {
        Shown shown;
        ASSERT_EQ(RunModal({QStringLiteral("rpt_id=PelkRptService.CaseInfoForm"), QStringLiteral("case_guid=") + kCompanyCase,
                            QStringLiteral("query_param=0")},
                           QStringLiteral("caseinfoform-company-") + QString::fromStdString(Backend()), shown),
                  QString());
        ASSERT_EQ(shown.error, QString());
        const QString text = withoutBlanks(shown.text).remove(QChar(0x3000));
        // A case by the hour: its rates grouped as every amount, its charge remark no risk agreement.
        for (const char *expected : {"010-3，010-4", "李明华律师：2,000.00/小时", "赵助理律师助理：200.00/小时",
                                     "收费备注", "承办律师（签字）："})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << shown.text.toStdString();
        // The caption belongs to another charge type than the one this case was given.
        EXPECT_FALSE(text.contains(QStringLiteral("风险代理约定"))) << shown.text.toStdString();
        // The assistant's rate must stand under 律师助理. The colon matters: 赵助理律师 alone also begins
        // the correct text 赵助理律师助理.
        EXPECT_FALSE(text.contains(QStringLiteral("赵助理律师：")));
        EXPECT_FALSE(text.contains(QStringLiteral("性别"))) << shown.text.toStdString();
        // The short texts of this case leave no reason for a second page, unlike the long remark
        // of the other one.
        EXPECT_EQ(shown.pages, 1);
        EXPECT_FALSE(shown.clipped);
    }
}

// Both forms print the opposing party's and the other contacts' phones from the numbers they stored,
// here their office numbers alone.
TEST_P(CaseFormReportsEndToEnd, BothFormsPrintTheOtherPartiesPhonesAsStored)
{
    // Both forms are run on the company's case, whose opposing party and lawyer have nothing but
    // tel_o filled.
    for (const char *report : {"PelkRptService.CaseCoverPage", "PelkRptService.CaseInfoForm"}) {
        SCOPED_TRACE(report);
        Shown shown;
        ASSERT_EQ(RunModal({QStringLiteral("case_guid=") + kCompanyCase, QStringLiteral("query_param=0"),
                            QStringLiteral("rpt_id=") + QString::fromLatin1(report)},
                           QStringLiteral("%1-phones-%2")
                               .arg(QString::fromLatin1(report).section(u'.', 1).toLower(),
                                    QString::fromStdString(Backend())),
                           shown),
                  QString());
        ASSERT_EQ(shown.error, QString());
        const QString text = withoutBlanks(shown.text);
        // The opposing party's number is matched together with its caption, so finding the digits
        // elsewhere on the form is not enough.
        for (const char *expected : {"丙公司", "对方电话0755-26660002", "丁律师", "0755-26660003"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << shown.text.toStdString();
        EXPECT_FALSE(shown.clipped);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseFormReportsEndToEnd, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

namespace {

// The named columns of every row of a table of a report data file, joined with "|".
QStringList tableRows(const QString &file, const QString &table, const QStringList &columns)
{
    pelk::db::Connection conn;
    conn.open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
    // Ordering by rowid gives the rows a fixed order, which lets a test compare whole lists.
    auto rs = conn.execute(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
    QStringList rows;
    for (; !rs->atEnd(); rs->moveNext()) {
        QStringList values;
        // A NULL becomes an empty string but keeps its place, so the sections of the joined row
        // can be counted by column: two bars in a row mean an empty column between them.
        for (const QString &column : columns)
            values << rs->field(column)->value().toString();
        rows << values.join(u'|');
    }
    return rows;
}

} // namespace

TEST_P(CaseFormReportsEndToEnd, TheFormsFunctionsAnswerOnlyAViewerOfAnExistingCase)
{
    QString why;
    // The caller owns the created module, and the reason for a failed creation comes back in the
    // second argument.
    std::unique_ptr<QObject> object(host->GetComponentFactory().Create(QStringLiteral("PelkRptService.CaseInfoForm"), &why));
    ASSERT_NE(object, nullptr) << why.toStdString();
    auto *module = qobject_cast<IPelkRptModule *>(object.get());
    ASSERT_NE(module, nullptr);
    // The module needs the host before it is asked for data, as no viewer or runner is there to
    // pass it on.
    qobject_cast<IPelkModule *>(object.get())->SetHostObject(host.get());
    const QString file = dir.filePath(QStringLiteral("caseinfo.rdb"));
    const auto params = [](const QString &caseGUID) {
        return QStringLiteral("<row><col name='case_guid' value='%1'/></row>").arg(caseGUID);
    };

    // Used for all the calls below, so after a failed one it would still show the earlier values
    // unless the module cleared it.
    QVariant init;
    ASSERT_TRUE(module->PrepareReportData(params(kCase), file, &init)) << module->GetLastError().toStdString();
    // The order of the columns fixes the section numbers below: 0 to 3 are the names, the sex and
    // case_desc2, 4 is remark4 and 5 the start date.
    const QStringList caseRow = tableRows(file, QStringLiteral("D_CASEINFO"),
                                          {QStringLiteral("customer_name"), QStringLiteral("customer_name_c"),
                                           QStringLiteral("gender"), QStringLiteral("case_desc2"),
                                           QStringLiteral("remark4"), QStringLiteral("start_date")});
    ASSERT_EQ(caseRow.size(), 1);
    // The empty second section is customer_name_c. The last one is the 251st character of the
    // description, the first 250 having gone elsewhere.
    EXPECT_EQ(caseRow.front().section(u'|', 0, 3), QStringLiteral("张三||男|案"));
    // The fourth piece covers the characters from 750 up to 999, counted from zero. The remark has
    // 1211, so the piece is full and more text follows it.
    EXPECT_EQ(caseRow.front().section(u'|', 4, 4), longRemark().mid(750, 250));
    // Only the beginning is compared, so a time after the date does not matter.
    EXPECT_TRUE(caseRow.front().section(u'|', 5, 5).startsWith(QStringLiteral("2026-03-04"))) << caseRow.front().toStdString();
    const QStringList rates = tableRows(file, QStringLiteral("D_CASEINFO"), {QStringLiteral("ct_2_hourrate")});
    // Both people stand in one string, the earlier rate first, parted by five ideographic spaces
    // and closed by a single line end after the second.
    EXPECT_EQ(rates.front(), QStringLiteral("王主办\u3000律师：  300.60 /小时") + QString(5, QChar(0x3000)) +
                                 QStringLiteral("李明华\u3000律师：  450.00 /小时\r\n"));
    // The client and the opposing party are not among the other contacts.
    EXPECT_EQ(tableRows(file, QStringLiteral("D_CASEINFO_CONTACT"),
                        {QStringLiteral("case_contact_type"), QStringLiteral("contact_name")}),
              QStringList{QStringLiteral("2|李明华")});
    // The opposing party's name is not checked in the table but in the XML text that the module
    // hands back for the report.
    EXPECT_TRUE(init.toString().contains(QStringLiteral("name=\"party_b_name\" value=\"李四\""))) << init.toString().toStdString();

    // Well formed like the other keys, but no case was inserted under it.
    const QString missing = guid("0000000000FF");
    struct Row
    {
        const char *name;
        Person person;
        QString caseGUID;
    };
    // The two refusals give the same message apart from the GUID, so the answer does not tell a
    // case the user may not view from one that does not exist.
    for (const Row &row : {Row{"a missing case", kLawyer, missing}, Row{"a user who may not view the case", kStranger, kCase}}) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(LogOn(row.person));
        // Runs on the file and the variable that the successful call has filled. That gives the
        // two checks after the message their meaning: a failed call must leave no earlier values
        // and no earlier case row behind, though the table itself must still be there to be read.
        EXPECT_FALSE(module->PrepareReportData(params(row.caseGUID), file, &init));
        EXPECT_EQ(module->GetLastError(), QStringLiteral("该卷宗信息不存在(GUID='%1')").arg(row.caseGUID));
        EXPECT_EQ(init.toString(), QString());
        EXPECT_TRUE(tableRows(file, QStringLiteral("D_CASEINFO"), {QStringLiteral("case_id")}).isEmpty());
    }
}
