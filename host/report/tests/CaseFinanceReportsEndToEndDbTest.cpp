// SPDX-License-Identifier: GPL-3.0-or-later
// The six money reports of a case through the host's "rpt.runmodal" with the built report module
// plugin, on a seeded firm database of both backends: as the case window's finance tab sends the
// command, read back from PDF with their totals and the client's address, and refused to a user who
// may not view the case's finances.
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
#include <QtWidgets/QPushButton>

#include "PucDateInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Seeds one case with fees and payments, drives the host's modal report command and checks the
// text read back from the exported PDF. SetUp fills the database, builds the host, logs the lawyer
// on and starts the command libraries, in that order. Each test then calls RunModal, which queues
// a timer poll ahead of the blocking command; the poll copies what the viewer shows into a Shown
// and closes the window. A second fixture puts a case library in front, so that a date dialog can
// come up and be answered by the same poll.
const QString kAdminRole = QStringLiteral("{2B8E1F2C-BAB8-4512-B464-8EA8A2B250AF}");

// The tail has to be the last twelve digits of the GUID; the shared prefix keeps the seeded keys
// apart by their tails alone.
QString guid(const char *tail)
{
    return QStringLiteral("{3F0A0000-0000-0000-0000-%1}").arg(QString::fromLatin1(tail));
}

const QString kCase = guid("0000000000CA");
const QString kLeadEmp = guid("0000000000E0");
const QString kClient = guid("0000000000C1");

// A login and its two rows: user is the key in s_user, emp the key in d_emp. The case is linked to
// a person through emp, not through user.
struct Person
{
    const char *id;
    QString user;
    QString emp;
};
const Person kLawyer{"lawyer", guid("0000000000F1"), guid("0000000000E1")};
const Person kStranger{"stranger", guid("0000000000F2"), guid("0000000000E2")};

// Fees and payments of the case, numbered from 1: expenses with a payment, fees with the client's
// payments, a payable.
struct Entry
{
    int parent;
    int type;
    const char *date;
    const char *desc;
    double recvable, recv, payable, pay; // 0: none
};
const Entry kEntries[] = {
    {0, 4, "2024-03-10 00:00:00", "复印卷宗材料费", 0, 0, 56.8, 0},
    {0, 4, "2024-03-10 15:00:00", "赴沪差旅费", 0, 0, 1280.35, 0},
    {1, 7, "2024-03-11 09:00:00", "代付复印费", 0, 0, 0, 56.8},
    {0, 1, "2024-03-01 09:00:00", "律师服务费（一审）", 30000, 0, 0, 0},
    {0, 3, "2024-03-02 09:00:00", "垫付诉讼费", 0, 0, 2150.5, 0},
    {4, 5, "2024-03-12 10:00:00", "首期律师费", 0, 12000.25, 0, 0},
    {4, 5, "2024-03-20 10:00:00", "二期律师费", 0, 8000.1, 0, 0},
};

// Zero goes into the database as NULL, so a row carries only the amount of its own kind: the first
// entry stores 56.8 as payable_amt and NULL in the other three columns.
QVariant amount(double v)
{
    return v == 0 ? QVariant() : QVariant(v);
}

// The text without blanks and page footers, so that a text running over a page break reads on.
QString withoutBlanks(QString text)
{
    // The blanks go first, because the footer pattern below allows none between its digits and
    // characters.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    text.remove(QRegularExpression(QStringLiteral("第\\d+页，共\\d+页")));
    return text;
}

// What the poll saw of the viewer. After a refused command it keeps these defaults, so a test has
// to check RunModal's result before it reads the text.
struct Shown
{
    QString title;
    QString text;
    QString error;
    bool clipped = false;
    int pages = 0;
};

class CaseFinanceReportsEndToEnd : public ReportEndToEndTest
{
protected:
    CaseFinanceReportsEndToEnd()
        : ReportEndToEndTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024")))
    {
    }

    // The rows must be in place before the host is built on the database, and the user logged on
    // before the libraries start. Each step is wrapped because a fatal failure inside a helper
    // leaves only that helper; without the wrapper SetUp would go on with a half-built host.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        const auto rows = [&](pelk::db::Connection &conn, const Execute &execute) {
            execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E0', '王主办', 3)"),
                    {kLeadEmp});
            // Both people get the same role and the same employee name. What sets them apart is
            // the d_case_contact row that only the lawyer receives further down, so a refusal of
            // the stranger comes from the missing link to the case.
            for (const Person &p : {kLawyer, kStranger}) {
                execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, $2, '李明华', 3)"),
                        {p.emp, QString::fromLatin1(p.id)});
                execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                                       "VALUES ($1, $2, $2, $3, $4)"),
                        {p.user, QString::fromLatin1(p.id), p.emp, kAdminRole});
            }
            // The lead employee is both in charge of the case and its creator, which leaves the
            // lawyer no tie to it but the assisting row.
            execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, "
                                   "charge_emp_guid, create_emp_guid) VALUES ($1, '2026-民-0042', '张三诉李四买卖合同纠纷', "
                                   "30, 1, $2, $2)"),
                    {kCase, kLeadEmp});
            // The lawyer's own contact: the contacts engine shows all of it to him.
            execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, company_flag, zipcode, address, "
                                   "create_emp_guid) VALUES ($1, 'K-0001', '张三', 0, '100010', '北京市东城区东四十条甲22号', $2)"),
                    {kClient, kLawyer.emp});
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, case_contact_type) VALUES ($1, $2, 4)"),
                    {kCase, kClient});
            // The lawyer assists on the case.
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, emp_guid, case_contact_type) VALUES ($1, $2, 2)"),
                    {kCase, kLawyer.emp});
            // Raised before use, so the first entry gets the tail 000000000001. The parent's
            // number is padded the same way: parent 4 becomes 000000000004, the key of the fourth
            // entry. Parents stand before their children in the list, so the row pointed to is
            // already inserted.
            qint32 n = 0;
            for (const Entry &e : kEntries)
                execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, trans_date, "
                                       "trans_desc, recvable_amt, recv_amt, payable_amt, pay_amt, emp_guid) "
                                       "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"),
                        {guid(QStringLiteral("%1").arg(++n, 12, 10, QLatin1Char('0')).toLatin1().constData()),
                         e.parent ? QVariant(guid(QStringLiteral("%1").arg(e.parent, 12, 10, QLatin1Char('0')).toLatin1().constData()))
                                  : QVariant(),
                         kCase, e.type, QDateTime::fromString(QString::fromLatin1(e.date), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         QString::fromUtf8(e.desc), amount(e.recvable), amount(e.recv), amount(e.payable), amount(e.pay),
                         kLeadEmp});
        };
        ASSERT_NO_FATAL_FAILURE(SeedDatabase(QStringLiteral("Erster Zugang 2024"), rows));
        ASSERT_NO_FATAL_FAILURE(CreateReportHost(QStringLiteral(PELK_REPORT_DATA_DIR)));
        ASSERT_NO_FATAL_FAILURE(LogOn(kLawyer));
        ASSERT_NO_FATAL_FAILURE(HostFixture::StartBuiltInLibs(*host, dir.path(), LeadingLibs()));
        QString temp;
        ASSERT_NO_FATAL_FAILURE(MakeTempFolder(temp));
        phost::RegisterReportWindows();
    }

    void LogOn(const Person &p) { ReportEndToEndTest::LogOn(p.user, QString::fromLatin1(p.id), p.emp); }

    // Runs the command; the modal viewer, once shown, is exported to <name>.pdf, read back and closed.
    virtual QString LeadingLibs() const { return {}; }

    // Answers the case-and-date dialog when one shows; none by default.
    std::function<void(QDialog *)> answerDialog;

    // Returns an empty string if the command ran and the host's last error if not, so one
    // comparison covers both outcomes. The command blocks while the modal viewer is open; the
    // viewer can therefore only be read from timers that fire inside its event loop.
    QString RunModal(const QStringList &options, const QString &name, Shown &shown)
    {
        // The poll ends with the command: a refused run shows no window, and no later timer may reach
        // this frame.
        auto running = std::make_shared<bool>(true);
        std::function<void()> poll;
        bool seen = false;
        poll = [&, running] {
            // Tested before a captured reference is touched. The flag is shared and held by value,
            // so it can still be read by a timer that fires after this function has returned.
            if (!*running)
                return;
            // The dialog belongs to the same command and comes before the viewer, so it is looked
            // for at each tick until the command ends.
            if (answerDialog) {
                for (QWidget *w : shownWindows(QStringLiteral("frmCaseOpenDate")))
                    if (auto *dialog = qobject_cast<QDialog *>(w))
                        answerDialog(dialog);
            }
            for (QWidget *w : shownWindows(QStringLiteral("frmRptViewer"))) {
                if (auto *dialog = qobject_cast<QDialog *>(w)) {
                    seen = true;
                    shown.title = dialog->windowTitle();
                    auto *view = dialog->findChild<pelk::report::ReportView *>(QStringLiteral("crvReport"));
                    if (view && view->report()) {
                        shown.pages = view->pageCount();
                        const auto back = pelk::report::test::exportAndRead(*view->report(), name);
                        shown.error = back.error;
                        shown.text = back.text();
                        const auto words = pelk::report::test::readWords(
                            QDir(pelk::report::test::outputFolder()).filePath(name + QStringLiteral(".pdf")));
                        // One word whose box starts below zero, or ends beyond 595.3 across or
                        // 841.9 down, is enough: a word with xMax 600 sets the flag, and no later
                        // word clears it.
                        for (const auto &word : words)
                            if (word.xMin < 0 || word.yMin < 0 || word.xMax > 595.3 || word.yMax > 841.9)
                                shown.clipped = true;
                    } else {
                        shown.error = QStringLiteral("no report shown");
                    }
                    // Ends the viewer's modal loop so that RunCmd can return. Leaving without a
                    // new timer ends the polling too.
                    dialog->reject();
                    return;
                }
            }
            QTimer::singleShot(10, poll);
        };
        // Queued before the command, since nothing after RunCmd runs until the viewer is closed.
        QTimer::singleShot(0, poll);
        const bool ran = host->RunCmd(HostFixture::Cmd(QStringLiteral("rpt.runmodal"), options));
        *running = false;
        // A command that succeeds must have shown a viewer, and a refused one must not have.
        EXPECT_EQ(seen, ran);
        return ran ? QString() : host->GetLastError();
    }

    // Goes into the PDF names, so that the runs on the two backends do not overwrite each other's
    // files.
    std::string Backend() const { return isSqlite() ? "sqlite" : "pg"; }
};

} // namespace

TEST_P(CaseFinanceReportsEndToEnd, EachReportOfTheFinanceTabPrintsItsRowsAndTotals)
{
    struct Row
    {
        const char *module;
        const char *title;
        std::vector<const char *> expected;
        std::vector<const char *> absent;
    };
    // The expected strings hold no blanks, as the text is compared after they are removed. The
    // absent ones prove the selection of rows: the payable list, for example, must leave out the
    // payment 代付复印费 while its 56.80 is still taken off the total, from 3,487.65 to 3,430.85.
    const std::vector<Row> rows = {
        {"CaseTransExpense", "卷宗办公费用支出统计", {"复印卷宗材料费", "赴沪差旅费", "1,337.15", "56.80"}, {"律师服务费"}},
        {"CaseTransQFavor", "卷宗财务往来记录",
         {"律师服务费（一审）", "首期律师费", "二期律师费", "30,000.00", "20,000.35", "3,487.65"}, {}},
        {"CaseTransPayable", "卷宗应付帐清单", {"垫付诉讼费", "赴沪差旅费", "3,487.65", "3,430.85"}, {"代付复印费"}},
        {"CaseTransRecvable", "客户应收帐款清单", {"律师服务费（一审）", "30,000.00", "20,000.35", "9,999.65"}, {}},
        {"CaseTransBill", "客户账单", {"张三", "100010", "北京市东城区东四十条甲22号", "K-0001", "9,999.65"}, {}},
        {"CaseTransPayLog", "客户交费记录", {"张三", "K-0001", "首期律师费", "二期律师费", "20,000.35"}, {"赴沪差旅费"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.module);
        Shown shown;
        // Gives names such as casetransbill-sqlite.
        const QString name = QString::fromLatin1(row.module).toLower() + u'-' + QString::fromStdString(Backend());
        // The options in the finance tab's order.
        ASSERT_EQ(RunModal({QStringLiteral("case_guid=") + kCase, QStringLiteral("query_param=0"),
                            QStringLiteral("rpt_id=PelkRptService.") + QString::fromLatin1(row.module)},
                           name, shown),
                  QString());
        // Fatal, because the checks below would only report missing text if the PDF could not be
        // read.
        ASSERT_EQ(shown.error, QString());
        EXPECT_EQ(shown.title, QString::fromUtf8(row.title));
        const QString text = withoutBlanks(shown.text);
        EXPECT_TRUE(text.contains(QString::fromUtf8(row.title))) << shown.text.toStdString();
        for (const char *expected : row.expected)
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << shown.text.toStdString();
        for (const char *absent : row.absent)
            EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent << "\n" << shown.text.toStdString();
        EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(shown.text), QString());
        EXPECT_FALSE(shown.clipped);
        EXPECT_GE(shown.pages, 1);
    }
}

TEST_P(CaseFinanceReportsEndToEnd, TheBillPrintsOfAClientNotSharedWithTheUserWhatTheContactsEngineShows)
{
    {
        // The change goes through a connection of its own, which the inner scope ends before the
        // report runs.
        pelk::db::Connection conn;
        conn.open(database().connectionString());
        // The contact's creator moves from the lawyer to the lead employee, so it is no longer the
        // lawyer's own contact.
        conn.execute(pelk::db::Statement{QStringLiteral("UPDATE d_contact SET create_emp_guid = $1 WHERE _guid_ = $2"),
                                         {kLeadEmp, kClient}});
    }
    Shown shown;
    ASSERT_EQ(RunModal({QStringLiteral("case_guid=") + kCase, QStringLiteral("query_param=0"),
                        QStringLiteral("rpt_id=PelkRptService.CaseTransBill")},
                       QStringLiteral("casetransbill-unshared-") + QString::fromStdString(Backend()), shown),
              QString());
    ASSERT_EQ(shown.error, QString());
    const QString text = withoutBlanks(shown.text);
    // The bill still prints with its open balance, 30,000.00 less 20,000.35; only the address and
    // the postcode stay out.
    EXPECT_TRUE(text.contains(QStringLiteral("9,999.65"))) << shown.text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("北京市东城区"))) << shown.text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("100010"))) << shown.text.toStdString();
}

TEST_P(CaseFinanceReportsEndToEnd, AUserWhoMayNotViewTheFinancesIsRefused)
{
    // Replaces the lawyer logged on by SetUp.
    ASSERT_NO_FATAL_FAILURE(LogOn(kStranger));
    for (const char *module : {"CaseTransExpense", "CaseTransBill"}) {
        SCOPED_TRACE(module);
        Shown shown;
        // The message is compared here, while RunModal itself checks that no viewer came up.
        EXPECT_EQ(RunModal({QStringLiteral("case_guid=") + kCase, QStringLiteral("query_param=0"),
                            QStringLiteral("rpt_id=PelkRptService.") + QString::fromLatin1(module)},
                           QStringLiteral("refused"), shown),
                  QStringLiteral("您没有该卷宗的此项权限。"));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, CaseFinanceReportsEndToEnd, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

namespace {

// The case library answers the parameter dialog's command.
class CaseFinanceReportsThroughTheDialog : public CaseFinanceReportsEndToEnd
{
protected:
    // Reached from SetUp, when the object is fully built, so the call there lands in this
    // override.
    QString LeadingLibs() const override
    {
        return HostFixture::LibXml(QStringLiteral("PelkCmdEngine2.CaseLib"), {QStringLiteral("cfgfile=cmd.cfg")});
    }
};

} // namespace

TEST_P(CaseFinanceReportsThroughTheDialog, ThePaymentLogOfTheChosenPeriodListsOnlyItsPayments)
{
    bool asked = false;
    answerDialog = [&](QDialog *dialog) {
        asked = true;
        auto *from = dialog->findChild<PucDateInput *>(QStringLiteral("dtpFrom"));
        auto *to = dialog->findChild<PucDateInput *>(QStringLiteral("dtpTo"));
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        from->SetHasDate(true);
        // The period takes in the payment of 20 March, 8,000.10, and leaves out the one of 12
        // March, 12,000.25.
        from->SetDate(QDate(2024, 3, 15));
        to->SetHasDate(true);
        to->SetDate(QDate(2024, 3, 31));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        // If the dialog did not accept the dates it is still open; rejecting it ends its modal
        // loop, which would otherwise hold up the command and the test.
        if (dialog->isVisible())
            dialog->reject();
    };
    Shown shown;
    ASSERT_EQ(RunModal({QStringLiteral("case_guid=") + kCase, QStringLiteral("query_param=1"),
                        QStringLiteral("rpt_id=PelkRptService.CaseTransPayLog")},
                       QStringLiteral("casetranspaylog-dialog-") + QString::fromStdString(Backend()), shown),
              QString());
    // Without this check the test could not tell a period chosen in the dialog from a report that
    // never asked for one.
    EXPECT_TRUE(asked);
    ASSERT_EQ(shown.error, QString());
    const QString text = withoutBlanks(shown.text);
    EXPECT_TRUE(text.contains(QStringLiteral("二期律师费"))) << shown.text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("8,000.10"))) << shown.text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2024-03-15～2024-03-31"))) << shown.text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("首期律师费"))) << shown.text.toStdString();
}

// The base fixture's tests are not repeated for this class; only the tests written for it run, on
// each backend.
INSTANTIATE_TEST_SUITE_P(Backends, CaseFinanceReportsThroughTheDialog, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
