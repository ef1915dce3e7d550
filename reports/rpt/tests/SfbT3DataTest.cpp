// SPDX-License-Identifier: GPL-3.0-or-later
// The lawyer-business statistics table without its dialog: the period of a year and mode, the fold
// of scripted function rows, the user's figures in place, the parameter XML of the dialog's values,
// and the module's data step into the real blank file over a scripted engine.
#include "CaseSfbT3Report.h"
#include "RptModuleIdentity.h"
#include "SfbT3Data.h"
#include "SfbT3Params.h"

#include "IPdaeDataAccess.h"
#include "IPelkRptCaseRight.h"
#include "InputTestHost.h"
#include "PcuGeneralItems.h"
#include "ReportDocument.h"
#include "ReportTestSupport.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

#include <memory>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace sfbt3datatest {

namespace {

// "name=value" of every item, in order.
QStringList itemsOf(const PcuGeneralItems &items)
{
    // PcuGeneralItems counts its items from 1, so the loop runs from 1 up to and including
    // Count(). Since the result is a list, a comparison with it checks the order in which the
    // items were added as well as their names and values.
    QStringList out;
    for (qint32 i = 1; i <= items.Count(); ++i)
        out << items.Item(i)->Name() + u'=' + items.Item(i)->Value();
    return out;
}

// Wraps finished column strings into the XML shape the fold reads. Row 0 describes the columns
// with a type in place of a value, and the data rows follow from index 1. The "no rows" case of
// the fold relies on this: row 0 must not become a report field.
QString dataXml(const QStringList &rows)
{
    QString xml = QStringLiteral("<data><row index=\"0\"><col name=\"rpt_field\" value=\"text\"/></row>");
    int index = 0;
    // The index is raised before it is used, so the first data row gets 1 and does not collide
    // with row 0.
    for (const QString &row : rows)
        xml += QStringLiteral("<row index=\"%1\">%2</row>").arg(++index).arg(row);
    return xml + QStringLiteral("</data>");
}

// One function row: field, code, count, wgat, case_value, return_owe, income, outgo.
QString fnRow(const char *field, const char *uid, const char *count, const char *wgat, const char *value,
              const char *owe, const char *income, const char *outgo)
{
    // The placeholders follow the column order, not the parameter order: %1 is the code although
    // the field comes first in the call. The multi-argument arg() replaces all eight in one pass,
    // so a value that held a percent sign and a digit would not be filled in again. fromUtf8 is
    // needed because some figures are Chinese text.
    return QStringLiteral("<col name=\"sfb_uid\" value=\"%1\"/><col name=\"rpt_field\" value=\"%2\"/>"
                          "<col name=\"case_count\" value=\"%3\"/><col name=\"wgat\" value=\"%4\"/>"
                          "<col name=\"case_value\" value=\"%5\"/><col name=\"return_owe\" value=\"%6\"/>"
                          "<col name=\"income\" value=\"%7\"/><col name=\"outgo\" value=\"%8\"/>")
        .arg(QString::fromUtf8(uid), QString::fromUtf8(field), QString::fromUtf8(count), QString::fromUtf8(wgat),
             QString::fromUtf8(value), QString::fromUtf8(owe), QString::fromUtf8(income), QString::fromUtf8(outgo));
}

// Builds the parameter text with the same class that later parses it, under the element names
// "row" and "col". An empty list is a valid input too: the case with no parameters parses its
// result and expects success.
QString paramsXml(const QList<QPair<QString, QString>> &items)
{
    PcuGeneralItems list;
    for (const auto &[name, value] : items)
        list.Add(name, value);
    QString xml;
    list.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

} // namespace

// A period exists for a year above 0 together with mode 1, 2 or 3. For example 2008 with mode 2
// runs from 1 July to 31 December. Otherwise both dates are invalid and the title is empty, and
// callers can tell from that that there is nothing to ask the database.
TEST(SfbT3DataTest, ThePeriodOfAYearAndItsMode)
{
    const struct
    {
        const char *name;
        qint32 year, mode;
        // An empty initializer makes an invalid QDate, and two invalid dates compare equal, so the
        // rows without a period need no separate check.
        QDate from, to;
        const char *title;
    } rows[] = {
        {"year 0", 0, 3, {}, {}, ""},
        {"a negative year", -5, 1, {}, {}, ""},
        {"first half", 2008, 1, QDate(2008, 1, 1), QDate(2008, 6, 30), "二零零八年（上半年）度"},
        {"second half", 2008, 2, QDate(2008, 7, 1), QDate(2008, 12, 31), "二零零八年（下半年）度"},
        {"whole year", 2008, 3, QDate(2008, 1, 1), QDate(2008, 12, 31), "二零零八年（全年）度"},
        {"mode 4", 2008, 4, {}, {}, ""},
        {"mode 0", 2008, 0, {}, {}, ""},
        {"every digit", 1996, 3, QDate(1996, 1, 1), QDate(1996, 12, 31), "一九九六年（全年）度"},
        {"a leap year's first half", 2024, 1, QDate(2024, 1, 1), QDate(2024, 6, 30), "二零二四年（上半年）度"},
    };
    for (const auto &row : rows) {
        // Adds the row's name to a failure message, since the expectations below share their lines
        // among all the rows.
        SCOPED_TRACE(row.name);
        const SfbT3Data::Period period = SfbT3Data::PeriodOf(row.year, row.mode);
        EXPECT_EQ(period.from, row.from);
        EXPECT_EQ(period.to, row.to);
        EXPECT_EQ(period.title, QString::fromUtf8(row.title));
    }
    // The digits are translated one at a time, as years are read, with no words for thousands or
    // hundreds: 2357 becomes 二三五七.
    EXPECT_EQ(SfbT3Data::ChineseDigits(2357), QStringLiteral("二三五七"));
}

// The sums take in rows whose code has four characters. Of the codes 01, 0102 and 010301 just 0102
// counts, so the income is 150000 / 10000 = 15 and the expenses are 2500 / 10000 = 0.25. The rows
// above and below that level still fill their own count fields, but adding them to the sums as
// well would count the same money more than once.
TEST(SfbT3DataTest, TheFoldMakesOneRowOfReportFields)
{
    const struct
    {
        const char *name;
        // The field names may come in either case and leave the fold in upper case: ttl_ss ends up
        // as TTL_SS.
        QStringList rows;
        // The fields stand in the order of the function's rows and the three sums come last. The
        // sums are there even without any rows, as 0. A special row adds its own items right after
        // its count, with amounts divided by 10000: 1234567 becomes 123.4567. The return_owe
        // figure is written for TTL_SS_JNJI but not for TTL_SS_MNSH, where the 7 leaves no trace.
        QStringList expected;
    } cases[] = {
        {"no rows", {}, {"TTL_GRP_WGAT=0", "SHOUFEI_SHOURU=0", "SHOUFEI_ZHICHU=0"}},
        {"the sums over four-character codes",
         {fnRow("ttl_ss", "01", "9", "4", "0", "0", "900000", "1000"),
          fnRow("TTL_SS_XNSH", "0102", "3", "1", "0", "0", "150000", "2500"),
          fnRow("TTL_SS_XNZH", "010301", "2", "7", "0", "0", "20000", "99")},
         {"TTL_SS=9", "TTL_SS_XNSH=3", "TTL_SS_XNZH=2", "TTL_GRP_WGAT=1", "SHOUFEI_SHOURU=15",
          "SHOUFEI_ZHICHU=0.25"}},
        {"the three special rows in 万元",
         {fnRow("ttl_ss_jnji", "0104", "4", "2", "1234567", "50000", "0", "0"),
          fnRow("TTL_SS_MNSH", "0101", "5", "1", "30000.5", "7", "0", "0"),
          fnRow("ttl_fs_flsw", "0201", "6", "0", "10", "0", "0", "0")},
         {"TTL_SS_JNJI=4", "JNJI_WGAT=2", "JNJI_BIAODI_TTL=123.4567", "JNJI_PEIKUAN_TTL=5", "TTL_SS_MNSH=5",
          "MNSH_WGAT=1", "MNSH_BIAODI_TTL=3.00005", "TTL_FS_FLSW=6", "FLSW_WGAT=0", "FLSW_BIAODI_TTL=0.001",
          "TTL_GRP_WGAT=3", "SHOUFEI_SHOURU=0", "SHOUFEI_ZHICHU=0"}},
        {"figures that are no numbers count 0",
         {fnRow("TTL_FS", "0200", "1", "x", "", "", "一万", "-"), fnRow("TTL_FS_ZHCA", "0202", "2", "1", "0", "0", "5000", "0")},
         {"TTL_FS=1", "TTL_FS_ZHCA=2", "TTL_GRP_WGAT=1", "SHOUFEI_SHOURU=0.5", "SHOUFEI_ZHICHU=0"}},
        {"a category without a report field fills nothing but counts",
         {fnRow("", "0301", "8", "2", "0", "0", "10000", "0")}, {"TTL_GRP_WGAT=2", "SHOUFEI_SHOURU=1", "SHOUFEI_ZHICHU=0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, so that fields of an earlier case can't show up among the
        // expected ones.
        PcuGeneralItems row;
        SfbT3Data::Fold(dataXml(c.rows), row);
        EXPECT_EQ(itemsOf(row), c.expected);
    }
    // One list serves both failing calls, because the exception is what counts here and not what
    // the list holds afterwards.
    PcuGeneralItems row;
    // XML that breaks off is an exception and not an empty result, so a damaged answer can't be
    // mistaken for a year without cases.
    EXPECT_THROW(SfbT3Data::Fold(QStringLiteral("<data><row"), row), pelk::Error);
    // Both codes have four characters, so 2147483647 and 1 enter the same sum. That is one more
    // than a 32-bit integer holds, and the fold has to throw instead of wrapping round to a
    // negative number.
    EXPECT_THROW(SfbT3Data::Fold(dataXml({fnRow("A", "0101", "1", "2147483647", "0", "0", "0", "0"),
                                          fnRow("B", "0102", "1", "1", "0", "0", "0", "0")}),
                                 row),
                 pelk::Error);
}

// The folded row comes first and the user's figures are laid over it. A figure that replaces a
// folded one keeps that item's place and name, which is why TTL_FS_ZIXN stays at the front with 27
// in place of 11.
TEST(SfbT3DataTest, TheUserFiguresReplaceInPlaceAndMissingOnesStayBlank)
{
    // Both codes have four characters, so the folded sums are 80000 / 10000 = 8 for income and
    // 20000 / 10000 = 2 for expenses. The cases below calculate with these two wherever the user
    // gives no figure.
    const QString folded = dataXml({fnRow("TTL_FS_ZIXN", "0203", "11", "0", "0", "0", "0", "0"),
                                    fnRow("TTL_SS", "0100", "4", "0", "0", "0", "80000", "20000")});
    const SfbT3Data::Period period = SfbT3Data::PeriodOf(2008, 2);
    const struct
    {
        const char *name;
        // Absent and empty differ: without check_emp_name there is no check_name item, while an
        // empty one writes check_name with no value. An income of 0 also counts as given and
        // replaces the folded 8.
        QList<QPair<QString, QString>> params;
        // The closing balance is opening plus income less expenses, with the user's figures where
        // given: 10 + 5 - 3 = 12, or 1.5 + 8 - 2 = 7.5 with the folded sums. It may turn out
        // negative, as 1 + 0 - 3.25 = -2.25 does. A negative opening balance, however, is written
        // but yields no shoufei_qimo.
        QStringList expected;
    } cases[] = {
        {"nothing given: the folded sums, no balances, no consultations of the user",
         {},
         {"TTL_FS_ZIXN=11", "TTL_SS=4", "TTL_GRP_WGAT=0", "SHOUFEI_SHOURU=8", "SHOUFEI_ZHICHU=2", "case_year=2008",
          "from_date=2008-07-01", "to_date=2008-12-31", "date_title=二零零八年（下半年）度", "firm_name="}},
        {"every figure given",
         {{"start_balance", "10"}, {"income", "5"}, {"outgo", "3"}, {"answer_q", "27"}, {"fill_emp_name", "张明"},
          {"check_emp_name", ""}, {"fill_date", "2009-01-05"}, {"company_name", "鹭汀律师事务所"}},
         {"TTL_FS_ZIXN=27", "TTL_SS=4", "TTL_GRP_WGAT=0", "SHOUFEI_SHOURU=5", "SHOUFEI_ZHICHU=3", "case_year=2008",
          "from_date=2008-07-01", "to_date=2008-12-31", "date_title=二零零八年（下半年）度", "shoufei_qichu=10",
          "shoufei_qimo=12", "fill_name=张明", "check_name=", "fill_date=2009-01-05", "firm_name=鹭汀律师事务所"}},
        {"an opening balance with the folded sums",
         {{"start_balance", "1.5"}},
         {"TTL_FS_ZIXN=11", "TTL_SS=4", "TTL_GRP_WGAT=0", "SHOUFEI_SHOURU=8", "SHOUFEI_ZHICHU=2", "case_year=2008",
          "from_date=2008-07-01", "to_date=2008-12-31", "date_title=二零零八年（下半年）度", "shoufei_qichu=1.5",
          "shoufei_qimo=7.5", "firm_name="}},
        {"a negative closing balance",
         {{"start_balance", "1"}, {"income", "0"}, {"outgo", "3.25"}},
         {"TTL_FS_ZIXN=11", "TTL_SS=4", "TTL_GRP_WGAT=0", "SHOUFEI_SHOURU=0", "SHOUFEI_ZHICHU=3.25", "case_year=2008",
          "from_date=2008-07-01", "to_date=2008-12-31", "date_title=二零零八年（下半年）度", "shoufei_qichu=1",
          "shoufei_qimo=-2.25", "firm_name="}},
        {"a negative opening balance: no closing balance",
         {{"start_balance", "-1"}},
         {"TTL_FS_ZIXN=11", "TTL_SS=4", "TTL_GRP_WGAT=0", "SHOUFEI_SHOURU=8", "SHOUFEI_ZHICHU=2", "case_year=2008",
          "from_date=2008-07-01", "to_date=2008-12-31", "date_title=二零零八年（下半年）度", "shoufei_qichu=-1",
          "firm_name="}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems row;
        // Fold has to run before AddUserFigures, which replaces items it finds in the row and uses
        // the folded sums for the closing balance.
        SfbT3Data::Fold(folded, row);
        PcuGeneralItems params;
        ASSERT_TRUE(params.Parse(paramsXml(c.params)));
        SfbT3Data::AddUserFigures(row, params, 2008, period);
        EXPECT_EQ(itemsOf(row), c.expected);
    }
    // No year: no period, only the user's figures.
    PcuGeneralItems row;
    // The row is left empty on purpose, as it is when no function was called.
    PcuGeneralItems params;
    ASSERT_TRUE(params.Parse(paramsXml({{"answer_q", "3"}})));
    SfbT3Data::AddUserFigures(row, params, 0, SfbT3Data::PeriodOf(0, 0));
    // With no TTL_FS_ZIXN to replace, the figure is added under the lower-case name. The invalid
    // dates leave out from_date and to_date, while the empty title is still written. The extra
    // parentheses keep the commas in the braces from being read as separate macro arguments.
    EXPECT_EQ(itemsOf(row), (QStringList{"case_year=0", "date_title=", "ttl_fs_zixn=3", "firm_name="}));
}

// Reset gives the starting values for a date, Write turns them into XML, and Read changes the
// fields whose items are present. Because of this a short text can be laid over values that are
// already set.
TEST(SfbT3DataTest, TheDialogsValuesRoundTripThroughTheirParameterXml)
{
    const SfbT3Params may = SfbT3Params::Reset(QDate(2026, 5, 20));
    EXPECT_EQ(may.nYear, 2026);
    EXPECT_EQ(may.nYearMode, 1);
    EXPECT_EQ(may.dtFillDate, QDate(2026, 5, 20));
    EXPECT_EQ(may.sCheckEmpGUID, QStringLiteral("blank"));
    // The month decides the starting mode: January to June gives 1, the first half, and July to
    // December gives 3, the whole year. The last day of June and the first of July, tested next,
    // mark the boundary.
    EXPECT_EQ(SfbT3Params::Reset(QDate(2026, 9, 1)).nYearMode, 3);
    EXPECT_EQ(SfbT3Params::Reset(QDate(2026, 6, 30)).nYearMode, 1);
    EXPECT_EQ(SfbT3Params::Reset(QDate(2026, 7, 1)).nYearMode, 3);

    // Nothing given: no figures, no fill date, the pickers' blank entries.
    SfbT3Params empty = may;
    empty.dtFillDate = QDate();
    // Figures that are not set, and an invalid fill date, leave out their items altogether,
    // whereas the employee and company items are written even when empty. A reader can therefore
    // tell "no figure" from a figure.
    EXPECT_EQ(empty.Write(),
              QStringLiteral("<row><col name=\"year\" value=\"2026\"/><col name=\"year_mode\" value=\"1\"/>"
                             "<col name=\"fill_emp_guid\" value=\"blank\"/><col name=\"fill_emp_name\" value=\"\"/>"
                             "<col name=\"check_emp_guid\" value=\"blank\"/><col name=\"check_emp_name\" value=\"\"/>"
                             "<col name=\"company_name\" value=\"\"/></row>"));

    SfbT3Params full = may;
    full.nYearMode = 2;
    full.dStartBalance = 100;
    // Compared for exact equality after the round trip, so the number must be written with enough
    // digits to read back as the same double.
    full.dIncome = 1234.5678;
    full.dOutgo = 0;
    full.dBalance = 1334.5678;
    full.nAnswerQ = 12;
    full.sFillEmpGUID = QStringLiteral("{E1}");
    full.sFillEmpName = QStringLiteral("张明");
    // The angle brackets, the ampersand and the quotes have a meaning in XML and must be escaped
    // inside an attribute. Without that the text would not parse or the name would come back
    // changed.
    full.sCompanyName = QStringLiteral("鹭汀律师事务所 <总所> & \"分所\"");
    // The target starts from another date, with year 2001 and mode 1, so a field that Read passed
    // over would differ from 2026 and mode 2.
    SfbT3Params back = SfbT3Params::Reset(QDate(2001, 1, 1));
    ASSERT_TRUE(back.Read(full.Write()));
    // Comparing the two texts covers every item that is written at once. The checks after it look
    // at single fields directly, since a fault shared by both Write calls would not show here.
    EXPECT_EQ(back.Write(), full.Write());
    EXPECT_EQ(back.dIncome, 1234.5678);
    EXPECT_EQ(back.dtFillDate, QDate(2026, 5, 20));
    EXPECT_EQ(back.sCompanyName, full.sCompanyName);

    // Only year and mode: everything else kept.
    SfbT3Params partial = full;
    // Item names are matched without regard to case, as YEAR shows.
    ASSERT_TRUE(partial.Read(QStringLiteral("<row><col name='YEAR' value='2007'/><col name='year_mode' value='2'/></row>")));
    EXPECT_EQ(partial.nYear, 2007);
    EXPECT_EQ(partial.nYearMode, 2);
    EXPECT_EQ(partial.dIncome, full.dIncome);
    EXPECT_EQ(partial.sFillEmpName, full.sFillEmpName);
    // A fill date that is no date is none; a text that is no XML changes nothing.
    ASSERT_TRUE(partial.Read(QStringLiteral("<row><col name='fill_date' value='gestern'/></row>")));
    // The earlier fill date of 20 May 2026 is gone. An item that is present but unreadable clears
    // the date, while an absent item keeps it.
    EXPECT_FALSE(partial.dtFillDate.isValid());
    QString why;
    // The failure is told by the return value, with the reason in the optional second argument.
    // The year 2007 set above must survive it.
    EXPECT_FALSE(partial.Read(QStringLiteral("<row"), &why));
    EXPECT_EQ(why, QStringLiteral("Failed to load items Xml."));
    EXPECT_EQ(partial.nYear, 2007);

    // The plain sum is 100 + 50 - 30 = 120, and a negative result such as 1 + 0 - 3 = -2 is passed
    // on. When the opening balance or the income is itself negative the answer is -1 and not the
    // sum: -1 + 50 - 30 would have been 19.
    EXPECT_EQ(SfbT3Params::ClosingBalance(100, 50, 30), 120);
    EXPECT_EQ(SfbT3Params::ClosingBalance(1, 0, 3), -2);
    EXPECT_EQ(SfbT3Params::ClosingBalance(-1, 50, 30), -1);
    EXPECT_EQ(SfbT3Params::ClosingBalance(100, -1, 30), -1);
}

namespace {

// Answers "case.rpt.sfb_t3" with the rows it holds, or fails; records the parameters.
class SfbEngine : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)
public:
    // Handed out unchanged as the function's answer. A test sets it before it calls the module.
    QString rows;
    bool fail = false;
    // One entry for each SimpleGetDataItem call, made of the function's name and then each
    // parameter as |name=value, so one comparison checks the function, the dates and the parameter
    // order.
    QStringList calls;

    // The entry points the data step is not meant to use answer false, so a module that took
    // another route to the database would fail its test.
    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml, bool) override
    {
        QString call = sFuncName;
        for (qint32 i = 1; i <= cParams->Count(); ++i)
            call += u'|' + cParams->Item(i)->Name() + u'=' + cParams->Item(i)->Value();
        // Recorded before the failure check, so a call that is made to fail is listed too.
        calls << call;
        if (fail)
            return false;
        // Reached on success alone; on failure the caller's text is left as it was.
        sDataXml = rows;
        return true;
    }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleExecuteSQL(const QString &, const PcuGeneralItems *, QString *, bool) override { return false; }
    // A fixed text that the module is expected to pass on unchanged through its own GetLastError.
    QString GetLastError() const override { return QStringLiteral("数据库函数执行失败。"); }
    bool IsConnectionOK() const override { return true; }
};

// Tells the module where the real blank data file lies. Other questions go on to the base class,
// so the general test host keeps answering them.
class SysDataHost : public InputTestHost
{
public:
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        if (sDataSpecifier.compare(QStringLiteral("@sysdatafolder"), Qt::CaseInsensitive) != 0)
            return InputTestHost::QueryData(sDataSpecifier, sResult);
        // The macro is a string literal that the compiler joins with the slash, so the folder ends
        // in a separator and a file name can be appended directly.
        sResult = QStringLiteral(PELK_REPORT_DATA_DIR "/");
        return true;
    }
};

// The statistics table without its dialog.
class SfbT3Report final : public CaseSfbT3Report
{
    Q_OBJECT
};

class SfbT3ReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test's body, so no test runs
        // without a folder to write into.
        ASSERT_TRUE(dir.isValid());
        // The engine is attached before the host is handed to the module, so the data access is in
        // place whenever the module asks for it.
        host.dataAccess = &engine;
        module.SetHostObject(&host);
    }

    QString File() const { return dir.filePath(QStringLiteral("rpt~sfb~.tmp")); }

    // Reads the written file back over a connection of its own and returns one string per record,
    // with the values joined by a bar. Several columns can then be checked in one comparison, and
    // an empty list means the table has no record.
    QStringList Row(const QString &columns)
    {
        pelk::db::Connection conn;
        conn.open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + File());
        QStringList rows;
        for (auto rs = conn.execute(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM D_DATA")); !rs->atEnd();
             rs->moveNext()) {
            QStringList values;
            // Recordset fields count from 0, unlike the items of PcuGeneralItems. A database null
            // is spelled "(null)" so that it can be told from an empty text.
            for (qint32 i = 0; i < rs->fieldCount(); ++i)
                values << (rs->field(i).value().isNull() ? QStringLiteral("(null)") : rs->field(i).value().toString());
            rows << values.join(u'|');
        }
        return rows;
    }

    // Members are destroyed in reverse order: the module goes first, then the host and the engine
    // it points to, and the folder with its files last. Moving the module up would leave it with
    // dangling pointers during teardown.
    QTemporaryDir dir;
    SfbEngine engine;
    SysDataHost host;
    SfbT3Report module;
};

} // namespace

TEST_F(SfbT3ReportTest, TheRowOfTheSecondHalfGoesIntoTheBlankFileWithItsTitle)
{
    // The income of code 0104 folds to 15 and its expenses to 3. The income parameter of 20 then
    // replaces the 15, and the 3 stays. The row with code 01 fills TTL_SS but adds nothing to the
    // sums.
    engine.rows = dataXml({fnRow("TTL_SS_JNJI", "0104", "4", "2", "1234567", "50000", "150000", "30000"),
                           fnRow("TTL_SS", "01", "4", "2", "0", "0", "0", "0")});
    // Starts with another value, so that the check further down proves it was replaced.
    QVariant init(QStringLiteral("old"));
    ASSERT_TRUE(module.PrepareReportData(
        paramsXml({{"year", "2008"}, {"year_mode", "2"}, {"income", "20"}, {"company_name", "鹭汀律师事务所"}}), File(),
        &init))
        << module.GetLastError().toStdString();
    // Year 2008 and mode 2 reach the function as the two dates of the period. The department and
    // employee filters are passed but empty, which asks for the whole firm.
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("case.rpt.sfb_t3|fromdate=2008-07-01|todate=2008-12-31|deptguid=|empguid=")});
    // Just the title travels in the init data. GetReportObject takes it later to decide whether
    // the hand-written period is blanked.
    EXPECT_EQ(init.toString(), QStringLiteral("<row><col name=\"date_title\" value=\"二零零八年（下半年）度\"/></row>"));
    // No opening balance was given and no row brought TTL_FS_ZIXN, so both columns stay null and
    // not 0. The casts show the dates as they are stored, with midnight as the time.
    EXPECT_EQ(Row(QStringLiteral("TTL_SS_JNJI, JNJI_BIAODI_TTL, JNJI_PEIKUAN_TTL, SHOUFEI_SHOURU, SHOUFEI_ZHICHU, "
                                 "SHOUFEI_QIMO, TTL_FS_ZIXN, case_year, CAST(from_date AS TEXT), CAST(to_date AS TEXT), date_title, "
                                 "firm_name")),
              QStringList{QStringLiteral("4|123.4567|5|20|3|(null)|(null)|2008|2008-07-01 00:00:00|2008-12-31 00:00:00|二零零八年（下半年）度|"
                                         "鹭汀律师事务所")});

    // Without the third argument the file is written all the same.
    QFile::remove(File());
    ASSERT_TRUE(module.PrepareReportData(paramsXml({{"year", "2008"}, {"year_mode", "1"}}), File()));
    EXPECT_EQ(Row(QStringLiteral("date_title")), QStringList{QStringLiteral("二零零八年（上半年）度")});

    // Year 0: no database call, the user's figures alone.
    engine.calls.clear();
    // The old file is removed first, so the record read below can come from this call alone.
    QFile::remove(File());
    ASSERT_TRUE(module.PrepareReportData(paramsXml({{"answer_q", "5"}}), File(), &init));
    EXPECT_TRUE(engine.calls.isEmpty());
    // The year is stored as 0, but the empty title arrives in the table as a null.
    EXPECT_EQ(Row(QStringLiteral("case_year, date_title, TTL_FS_ZIXN, TTL_SS")),
              QStringList{QStringLiteral("0|(null)|5|(null)")});

    // A failing function: its error, the blank copy left with no row, no init data.
    engine.fail = true;
    QFile::remove(File());
    init = QStringLiteral("old");
    // The blank file is copied before the function is called, so a failure still leaves a readable
    // file whose table has no record. The init data is cleared on failure and must not keep "old".
    EXPECT_FALSE(module.PrepareReportData(paramsXml({{"year", "2008"}, {"year_mode", "3"}}), File(), &init));
    EXPECT_EQ(module.GetLastError(), QStringLiteral("数据库函数执行失败。"));
    EXPECT_EQ(init.toString(), QString());
    EXPECT_TRUE(Row(QStringLiteral("case_year")).isEmpty());
}

TEST_F(SfbT3ReportTest, TheReportIsLandscapeFirmWideAndBlanksTheHandWrittenPeriod)
{
    // Filled with other values to show that both are emptied, even though the parameters name a
    // case: this report is not bound to one.
    QString key = QStringLiteral("x"), caseGUID = QStringLiteral("y");
    module.GetReportCaseRight(paramsXml({{"case_guid", "{C}"}}), key, caseGUID);
    EXPECT_EQ(key, QString());
    EXPECT_EQ(caseGUID, QString());
    EXPECT_EQ(module.ModuleObject(), QStringLiteral("PelkRptService.CaseSFB_T3"));
    EXPECT_EQ(module.ModuleGUID(), QStringLiteral("{8827DE1A-E752-44ad-9304-5F8C67F63B38}"));
    EXPECT_EQ(module.ModuleTitle(), QStringLiteral("司法部－律师业务统计表"));
    EXPECT_FALSE(module.ExportReport({}, File(), dir.filePath(QStringLiteral("x.pdf"))));

    // Without a title the report keeps its underscores to be filled in by hand. With one, both
    // boxes hold a single space, since the printed title takes their place.
    for (const bool titled : {false, true}) {
        SCOPED_TRACE(titled);
        QObject *object = nullptr;
        ASSERT_TRUE(module.GetReportObject(
            {}, object, titled ? QStringLiteral("<row><col name='date_title' value='二零零八年（全年）度'/></row>") : QString()));
        // The module hands over a plain pointer and the caller owns the report, hence the
        // unique_ptr. The cast yields null if the object were of another type.
        std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
        EXPECT_EQ(report->orientation(), pelk::report::Orientation::Landscape);
        EXPECT_EQ(report->text(QStringLiteral("txtHandYear")), titled ? QStringLiteral(" ") : QStringLiteral("＿＿＿＿年"));
        EXPECT_EQ(report->text(QStringLiteral("txtHandPeriod")), titled ? QStringLiteral(" ") : QStringLiteral("（＿＿＿＿）度"));
    }

    // Every field of the row on one landscape page, read back from PDF.
    engine.rows = dataXml({fnRow("TTL_SS", "01", "9", "3", "0", "0", "0", "0"),
                           fnRow("TTL_SS_MNSH", "0101", "6", "2", "2500000", "0", "300000", "12000"),
                           fnRow("TTL_FS_FLSW", "0201", "3", "1", "80000", "0", "50000", "0")});
    QVariant init;
    // This step has to come before GetReportObject, because it writes the data file and produces
    // the init data with the title.
    ASSERT_TRUE(module.PrepareReportData(paramsXml({{"year", "2008"}, {"year_mode", "3"}, {"start_balance", "10"},
                                                    {"answer_q", "42"}, {"fill_emp_name", "张明"},
                                                    {"check_emp_name", "李华"}, {"fill_date", "2009-01-05"},
                                                    {"company_name", "鹭汀律师事务所"}}),
                                         File(), &init));
    QObject *object = nullptr;
    ASSERT_TRUE(module.GetReportObject({}, object, init.toString()));
    std::unique_ptr<pelk::report::ReportDocument> report(qobject_cast<pelk::report::ReportDocument *>(object));
    ASSERT_TRUE(report->setDataFile(File())) << report->lastError().toStdString();
    const auto back = pelk::report::test::exportAndRead(*report, QStringLiteral("sfb-t3-module"));
    ASSERT_EQ(back.error, QString());
    // The form is meant to fit one sheet, so a layout that grows too tall fails here.
    ASSERT_EQ(back.pageTexts.size(), 1);
    const QString text = back.text();
    for (const QString &expected :
         {QStringLiteral("司法部－律师业务统计表"), QStringLiteral("二零零八年（全年）度"), QStringLiteral("鹭汀律师事务所"),
          QStringLiteral("民事诉讼代理"), QStringLiteral("250"), QStringLiteral("35"), QStringLiteral("43.8"),
          QStringLiteral("42"), QStringLiteral("张明"), QStringLiteral("李华"), QStringLiteral("2009年1月5日"),
          QStringLiteral("2008-01-01"), QStringLiteral("2008-12-31")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("＿＿＿＿"))) << text.toStdString();
    // Text taken from a PDF can hold radicals or compatibility characters that look like the
    // ordinary ones but differ in code, and then a search for a name finds nothing. An empty
    // answer means there are none.
    EXPECT_EQ(pelk::report::test::firstRadicalOrCompatibility(text), QString());
    // Reads the file exported above under the same base name. The limits are A4 landscape in
    // points: 297 mm / 25.4 * 72 is about 841.9 and 210 mm about 595.3. A word beyond them would
    // be cut off on paper.
    for (const auto &word : pelk::report::test::readWords(
             QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("sfb-t3-module.pdf"))))
        EXPECT_TRUE(word.xMin >= 0 && word.yMin >= 0 && word.xMax <= 841.9 && word.yMax <= 595.3)
            << word.text.toStdString();

    // A direct print is landscape too.
    const QString pdf = QDir(pelk::report::test::outputFolder()).filePath(QStringLiteral("sfb-t3-direct.pdf"));
    // The printer starts in portrait, its default, so the landscape found at the end must have
    // been set by PrintReportTo.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(module.PrintReportTo({}, File(), printer)) << module.GetLastError().toStdString();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace sfbt3datatest

#include "SfbT3DataTest.moc"
