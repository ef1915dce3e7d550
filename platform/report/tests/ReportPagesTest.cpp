// SPDX-License-Identifier: GPL-3.0-or-later
// Layouts laid out against small report data files: where the pages break, what the sums say and that
// every text stays inside its box and the margins.
#include "ReportDocument.h"
#include "ReportPages.h"
#include "ReportPainter.h"
#include "ReportTestSupport.h"

#include "PelkCurrency.h"
#include "PelkError.h"
#include "PelkNumberFormat.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

using namespace pelk::report;

namespace {

// Lays out reports built from XML and reads the pages back as texts and as items with boxes in
// millimetres. A test typically has the fixture write a data file into a temporary folder, binds
// it to a parsed layout in a ReportDocument and asks that for its pages. Layouts made by layoutXml
// share a page header and footer of fixed height, so the expected page numbers can be worked out
// by hand. A sweep over all items checks boxes and line widths, and some tests also paint a page
// into an image and examine its pixels. Other tests bind or lay out what must be refused and look
// at the error text.
constexpr double Eps = 1e-6;

// The declared types matter, not just the values: they decide how a value prints and whether it
// can be summed. A start_time stored as a bare date still prints with a time, and a sum over
// emp_name is refused because the column is VARCHAR.
const QString Schema = QStringLiteral(
    "CREATE TABLE D_DATA (_guid_ VARCHAR(38), case_guid VARCHAR(38), emp_name VARCHAR(50), charge_desc VARCHAR(255),"
    " start_time DATETIME, charge_minutes INTEGER, s_charge_fee NUMERIC);"
    "CREATE TABLE D_DATA_SUB (case_guid VARCHAR(38), contact_name VARCHAR(50));");

// Page header 10 mm, page footer 8 mm, the margins' 15 mm: 249 mm of A4 for the report's bands.
QString layoutXml(const QString &bands, const QString &attributes = {})
{
    // Both values go in by one arg call, so a %1 within the bands would reach the XML unfilled.
    // Bands with place markers of their own have to be filled before they are passed in.
    return QStringLiteral(
               "<report name=\"费用清单\" %1>"
               "<page-header height=\"10\"><text x=\"0\" y=\"0\" width=\"180\" height=\"8\" font-size=\"14\" "
               "align=\"center\">律师工作小时费用清单</text></page-header>%2"
               "<page-footer height=\"8\"><text x=\"0\" y=\"2\" width=\"180\" height=\"6\" align=\"center\">"
               "第 {page} 页，共 {pages} 页</text></page-footer></report>")
        .arg(attributes, bands);
}

// One row takes 6 mm: 41 rows need 246 of the 249 mm, and a 42nd would need 252. The line at y 6
// lies exactly on the band's lower edge, which still counts as inside the band.
const QString Detail = QStringLiteral(
    "<detail height=\"6\"><text field=\"charge_desc\" x=\"0\" y=\"0\" width=\"120\" height=\"6\"/>"
    "<text field=\"s_charge_fee\" format=\"#,##0.00\" x=\"120\" y=\"0\" width=\"40\" height=\"6\" align=\"right\"/>"
    "<line x1=\"0\" y1=\"6\" x2=\"180\" y2=\"6\"/></detail>");

// %1 takes further attributes of the group header and must be filled even when there are none, or
// the marker stays in the XML. The footer's label, sum and count print in this order, which is how
// the sums test finds them: one and two places after the label.
const QString GroupByLawyer = QStringLiteral(
    "<group field=\"emp_name\">"
    "<group-header height=\"7\"%1><text field=\"emp_name\" x=\"0\" y=\"0\" width=\"100\" height=\"6\" bold=\"1\"/></group-header>"
    "<group-footer height=\"7\"><text x=\"60\" y=\"0\" width=\"30\" height=\"6\">小计：</text>"
    "<text sum=\"s_charge_fee\" format=\"#,##0.00\" x=\"120\" y=\"0\" width=\"40\" height=\"6\" align=\"right\"/>"
    "<text count=\"_guid_\" x=\"160\" y=\"0\" width=\"20\" height=\"6\" align=\"right\"/></group-footer></group>");

// Each value is a whole bracketed tuple in the order of the columns named here. An empty list
// would give an INSERT without a tuple, which is no valid SQL, so a test without rows passes an
// empty string to dataFile instead.
QString rows(const QStringList &values)
{
    return QStringLiteral("INSERT INTO D_DATA (_guid_, case_guid, emp_name, charge_desc, start_time, charge_minutes, "
                          "s_charge_fee) VALUES ") +
           values.join(u',') + u';';
}

// One row whose lawyer's name is the value.
QString rowsNamed(const QStringList &names)
{
    // The names are put between SQL quotes as they are, so they must not contain an apostrophe.
    // The size is read before the row is appended, which makes the first guid g1.
    QStringList values;
    for (const QString &name : names)
        values.append(QStringLiteral("('g%1', 'c', '%2', '说明', '2026-01-02', 30, 1)").arg(values.size() + 1).arg(name));
    return rows(values);
}

// Every text item: as wide and as tall as its lines at most, inside its box, the box inside the margins.
void expectNothingClipped(const ReportPages &pages)
{
    // The page header and footer lie inside this rectangle as well; where a test wants the end of
    // the detail's room, it takes the footer's 8 mm off the bottom.
    const QRectF body = pages.bodyRect();
    for (qsizetype p = 0; p < pages.pageCount(); ++p) {
        for (const ReportItem &item : pages.items(p)) {
            const QRectF box = item.box;
            EXPECT_TRUE(box.left() >= body.left() - Eps && box.right() <= body.right() + Eps && box.top() >= body.top() - Eps &&
                        box.bottom() <= body.bottom() + Eps)
                << "page " << p + 1 << " item outside the margins: " << item.text.toStdString();
            // Lines, rectangles and pictures have no text to measure; for them the box inside the
            // margins is all there is to check.
            if (item.kind != ObjectKind::Text)
                continue;
            EXPECT_FALSE(item.clipped) << item.text.toStdString();
            // The width is held against the box less its padding, the height against the full box,
            // because the padding is taken off at the sides only.
            EXPECT_LE(item.extent().width(), item.innerWidth() + Eps) << item.text.toStdString();
            EXPECT_LE(item.extent().height(), item.box.height() + Eps) << item.text.toStdString();
            for (qsizetype i = 0; i < item.lineCount(); ++i)
                EXPECT_LE(item.lineWidth(i), item.innerWidth() + Eps) << item.lineText(i).toStdString();
        }
    }
}

// The page counts from 0. The item is a copy, so it stays usable after the list it was found in is
// gone.
struct Found
{
    qsizetype page;
    ReportItem item;
};

// Goes page by page and keeps the order of each page's items. A text that goes on over a page end
// is an item of its own on each page, so it can be found more than once.
std::vector<Found> findTexts(const ReportPages &pages, const std::function<bool(const QString &)> &match)
{
    std::vector<Found> found;
    for (qsizetype p = 0; p < pages.pageCount(); ++p)
        for (const ReportItem &item : pages.items(p))
            if (item.kind == ObjectKind::Text && match(item.text))
                found.push_back({p, item});
    return found;
}

class ReportPagesTest : public ::testing::Test
{
protected:
    // The tables are made before the inserts run; with no inserts they exist but are empty. If the
    // file cannot be made, the test is marked failed and the path is returned all the same.
    QString dataFile(const QString &inserts, const QString &name = QStringLiteral("data.rdb"))
    {
        const QString path = m_dir.filePath(name);
        const QString error = test::makeDataFile(path, Schema + inserts);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return path;
    }

    // A document of the layout bound to the file; fails the test when either is refused.
    std::unique_ptr<ReportDocument> document(const QString &xml, const QString &file)
    {
        // A refused layout ends the test through the exception from fromXml. A refused file only
        // fails the expectation below, and the document is then handed back without a file.
        auto doc = std::make_unique<ReportDocument>(ReportLayout::fromXml(xml));
        EXPECT_TRUE(doc->setDataFile(file)) << doc->lastError().toStdString();
        return doc;
    }

    // For layouts that are expected to work. Tests of a refusal call layOut themselves, since a
    // null result counts as a failure here.
    ReportPages pagesOf(ReportDocument &doc)
    {
        const ReportPages pages = doc.layOut();
        EXPECT_FALSE(pages.isNull()) << doc.lastError().toStdString();
        return pages;
    }

    // googletest makes a new fixture for each test, so equal file names in two tests do not meet.
    // The folder goes away with the fixture, after the test's own documents have been destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ReportPagesTest, PageBreaksFollowTheRoomOfEachPageAndNumberThePages)
{
    // 249 mm hold 41 rows of 6 mm; the report header takes 8 mm of the first page (40 rows there).
    const struct
    {
        const char *name;
        int rows;
        // Below the 8 mm report header 241 mm are left, and 40 rows take 240. Later pages have no
        // report header and take 41, so 40 + 41 + 1 = 82 rows are the fewest that need a third
        // page.
        int pages;
        int firstPageRows;
    } cases[] = {{"no row", 0, 1, 0}, {"one row", 1, 1, 1}, {"a full first page", 40, 1, 40},
                 {"one row over", 41, 2, 40}, {"three pages", 40 + 41 + 1, 3, 40}};
    for (const auto &c : cases) {
        QStringList values;
        for (int i = 1; i <= c.rows; ++i)
            values.append(QStringLiteral("('g%1', 'c', '张三', '事项%1', '2026-01-02 09:30:00', 30, %1)").arg(i));
        // Each case gets a file of its own, named after it. Without rows only the tables are made,
        // and the report must still come out as one page.
        const QString file = dataFile(values.isEmpty() ? QString() : rows(values), QString::fromUtf8(c.name) + ".rdb");
        auto doc = document(layoutXml(QStringLiteral("<report-header height=\"8\"><text x=\"0\" y=\"0\" width=\"80\" "
                                                     "height=\"6\">报表头</text></report-header>") +
                                      Detail),
                            file);
        const ReportPages pages = pagesOf(*doc);
        ASSERT_EQ(pages.pageCount(), c.pages) << c.name;
        // Holds the rows of all the pages; those on the first page are counted in the loop below.
        const auto onFirst = findTexts(pages, [](const QString &t) { return t.startsWith(u"事项"); });
        EXPECT_EQ(qsizetype(onFirst.size()), c.rows) << c.name;
        int first = 0;
        for (size_t i = 0; i < onFirst.size(); ++i) {
            // In order, each row once.
            EXPECT_EQ(onFirst[i].item.text, QStringLiteral("事项%1").arg(i + 1)) << c.name;
            first += onFirst[i].page == 0 ? 1 : 0;
        }
        EXPECT_EQ(first, c.firstPageRows) << c.name;
        for (qsizetype p = 0; p < pages.pageCount(); ++p) {
            // The total already stands in the first page's footer, so the number of pages has to
            // be known before any footer's text is made.
            const QString number = QStringLiteral("第 %1 页，共 %2 页").arg(p + 1).arg(c.pages);
            EXPECT_TRUE(pages.texts(p).contains(number)) << c.name << " page " << p + 1;
            EXPECT_TRUE(pages.texts(p).contains(QStringLiteral("律师工作小时费用清单"))) << c.name;
        }
        expectNothingClipped(pages);
    }
}

TEST_F(ReportPagesTest, GroupSumsAndCountsEqualTheSumsComputedApart)
{
    // Amounts whose binary doubles do not add up exactly (0.1 + 0.2) and large ones.
    const QStringList fees{QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.7"), QStringLiteral("1234567.89"),
                           QStringLiteral("0.01"), QStringLiteral("99999.99"), QStringLiteral("-12.5"), QStringLiteral("NULL")};
    // Matched with the fees by index. The rows of one lawyer stand together, because a group ends
    // where the value changes from one row to the next.
    const QStringList lawyers{QStringLiteral("张三"), QStringLiteral("张三"), QStringLiteral("张三"), QStringLiteral("李四"),
                              QStringLiteral("李四"), QStringLiteral("王五"), QStringLiteral("王五"), QStringLiteral("王五")};
    QStringList values;
    for (int i = 0; i < fees.size(); ++i)
        values.append(QStringLiteral("('g%1', 'c', '%2', '事项', '2026-01-02', 30, %3)").arg(i).arg(lawyers[i], fees[i]));
    auto doc = document(layoutXml(GroupByLawyer.arg(QString()) + Detail +
                                  QStringLiteral("<report-footer height=\"8\"><text x=\"60\" y=\"0\" width=\"30\" height=\"6\">合计：</text>"
                                                 "<text sum=\"s_charge_fee\" format=\"#,##0.00\" x=\"120\" y=\"0\" width=\"40\" "
                                                 "height=\"6\" align=\"right\"/><text count=\"s_charge_fee\" x=\"160\" y=\"0\" "
                                                 "width=\"20\" height=\"6\" align=\"right\"/></report-footer>")),
                        dataFile(rows(values)));
    const ReportPages pages = pagesOf(*doc);
    ASSERT_EQ(pages.pageCount(), 1);
    const pelk::NumberFormat format(QStringLiteral("#,##0.00"));
    // Turns a fee into whole cents without passing through a double. "0.1" splits into 0 and "1",
    // which is padded to "10" and gives 10 cents; "-12.5" gives 1250, negated at the end. The sign
    // comes off first, as a whole part of "-0" would lose it.
    const auto money = [](const QString &text) {
        // The fixture's amounts have at most two decimals: cents, exactly.
        const bool negative = text.startsWith(u'-');
        const QStringList digits = text.mid(negative ? 1 : 0).split(u'.');
        const qint64 cents = digits[0].toLongLong() * 100 + (digits.size() > 1 ? digits[1].leftJustified(2, u'0').toLongLong() : 0);
        return pelk::Currency::fromUnits(0, negative ? -cents : cents);
    };
    QMap<QString, pelk::Currency> sums;
    QMap<QString, int> counts;
    pelk::Currency total;
    // The row is counted before the NULL test: the group footer counts _guid_, which the row
    // without a fee has too. So 王五 gets a count of 3 but a sum of two fees, 99999.99 - 12.5 =
    // 99987.49.
    for (int i = 0; i < fees.size(); ++i) {
        ++counts[lawyers[i]];
        if (fees[i] == u"NULL")
            continue;
        sums[lawyers[i]] = sums[lawyers[i]] + money(fees[i]);
        total = total + money(fees[i]);
    }
    const QStringList texts = pages.texts(0);
    // Header, rows, footer in the data's order; the footer's sum and count right after "小计：".
    QStringList expected;
    for (const QString &lawyer : {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")}) {
        // In this layout the lawyer's name is printed by the group header alone, so the first
        // match is the start of the group. Searching for the subtotal from there finds this
        // group's footer and not an earlier one.
        const qsizetype at = texts.indexOf(lawyer);
        ASSERT_GE(at, 0) << lawyer.toStdString();
        const qsizetype footer = texts.indexOf(QStringLiteral("小计："), at);
        ASSERT_GE(footer, 0);
        EXPECT_EQ(texts.value(footer + 1), format.format(sums[lawyer])) << lawyer.toStdString();
        EXPECT_EQ(texts.value(footer + 2), QString::number(counts[lawyer])) << lawyer.toStdString();
    }
    // A fixed text beside the computed one, so that a mistake in the test's own adding up cannot
    // hide: 0.1 + 0.2 + 0.7 is exactly 1.00.
    EXPECT_EQ(format.format(sums[QStringLiteral("张三")]), QStringLiteral("1.00"));
    const qsizetype footer = texts.indexOf(QStringLiteral("合计："));
    ASSERT_GE(footer, 0);
    EXPECT_EQ(texts.value(footer + 1), format.format(total));
    // The three groups together: 1.00 + 1,234,567.90 + 99,987.49.
    EXPECT_EQ(texts.value(footer + 1), QStringLiteral("1,334,556.39"));
    // count of a column counts its values: the empty fee is not one.
    EXPECT_EQ(texts.value(footer + 2), QStringLiteral("7"));
    expectNothingClipped(pages);
}

TEST_F(ReportPagesTest, WrappedTextGrowsAndGoesOnOverThePageEnd)
{
    // 37 short rows leave 249 - 37 * 6 = 27 mm; the long text needs far more and splits between lines.
    QStringList values;
    for (int i = 1; i <= 37; ++i)
        values.append(QStringLiteral("('g%1', 'c', '张三', '短%1', '2026-01-02', 30, 1)").arg(i));
    QString longText;
    for (int i = 0; i < 60; ++i)
        longText += QStringLiteral("委托人就合同纠纷进行咨询并审阅相关材料第%1段。").arg(i);
    values.append(QStringLiteral("('g99', 'c', '张三', '%1', '2026-01-02', 30, 1)").arg(longText));
    // A short row behind the long one, to see where the report goes on after the text's last
    // lines.
    values.append(QStringLiteral("('g100', 'c', '张三', '末行', '2026-01-02', 30, 1)"));
    const QString grow = QStringLiteral(
        "<detail height=\"6\"><text field=\"charge_desc\" x=\"0\" y=\"0\" width=\"120\" height=\"6\" wrap=\"1\" grow=\"1\"/>"
        "<text field=\"s_charge_fee\" x=\"120\" y=\"0\" width=\"40\" height=\"6\" align=\"right\"/>"
        "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\"/><rect x=\"0\" y=\"0\" width=\"180\" height=\"6\"/></detail>");
    auto doc = document(layoutXml(grow), dataFile(rows(values)));
    const ReportPages pages = pagesOf(*doc);
    // How many pages it takes depends on the font's measures, so only the lower bound is fixed.
    ASSERT_GE(pages.pageCount(), 2);
    // The first share begins with 委托人, but a page may break inside a sentence; a later share is
    // recognised by the end of a sentence somewhere in it.
    const auto shares = findTexts(pages, [](const QString &t) { return t.startsWith(u"委托人") || t.contains(u"段。"); });
    ASSERT_GE(shares.size(), 2u);
    EXPECT_EQ(shares.front().page, 0);
    EXPECT_EQ(shares.back().page, pages.pageCount() - 1);
    QString joined;
    qsizetype lines = 0;
    for (const Found &share : shares) {
        for (qsizetype i = 0; i < share.item.lineCount(); ++i)
            joined += share.item.lineText(i);
        lines += share.item.lineCount();
        // The first share fills the first page to its end.
        if (share.page == 0) {
            // The 8 mm are the page footer's. Lines are not cut in two at the page end, so up to
            // one line's height may stay free above it.
            EXPECT_NEAR(share.item.box.bottom(), pages.bodyRect().bottom() - 8, share.item.lineHeight + Eps);
        }
    }
    EXPECT_GT(lines, 10);
    // Putting the lines of all shares together must give back the stored text: nothing is lost,
    // repeated or trimmed where a line or a page ends.
    EXPECT_EQ(joined, longText);
    // The row box followed the text on each page.
    const auto last = findTexts(pages, [](const QString &t) { return t == u"末行"; });
    ASSERT_EQ(last.size(), 1u);
    // The next row follows directly below the last share, on the same page, and does not begin a
    // new one.
    EXPECT_EQ(last.front().page, shares.back().page);
    EXPECT_GE(last.front().item.box.top(), shares.back().item.box.bottom() - Eps);
    expectNothingClipped(pages);
}

// A row's label beside a text that goes on over the page end prints once, with the text's first
// share; on the next page only the label cell's border goes on beside the rest.
TEST_F(ReportPagesTest, ARowsLabelPrintsOnceWhenItsTextGoesOnOverThePage)
{
    QStringList values;
    // Again 37 * 6 = 222 mm of short rows, which leaves 27 mm of the first page for the start of
    // the long text.
    for (int i = 1; i <= 37; ++i)
        values.append(QStringLiteral("('g%1', 'c', '张三', '短%1', '2026-01-02', 30, 1)").arg(i));
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("委托人就合同纠纷进行咨询并审阅相关材料第%1段。").arg(i);
    values.append(QStringLiteral("('g99', 'c', '张三', '%1', '2026-01-02', 30, 1)").arg(longText));
    // With "middle" the label must be centred beside the first share. Centred on the height of the
    // whole text, it could land beyond the page end.
    for (const char *valign : {"top", "middle"}) {
        SCOPED_TRACE(valign);
        const QString grow = QStringLiteral(
            "<detail height=\"6\"><text x=\"0\" y=\"0\" width=\"25\" height=\"6\" border=\"1\" valign=\"%1\">案情简介</text>"
            "<text field=\"charge_desc\" x=\"25\" y=\"0\" width=\"155\" height=\"6\" wrap=\"1\" grow=\"1\" border=\"1\"/>"
            "</detail>").arg(QString::fromLatin1(valign));
        auto doc = document(layoutXml(grow), dataFile(rows(values), QStringLiteral("label.rdb")));
        const ReportPages pages = pagesOf(*doc);
        ASSERT_EQ(pages.pageCount(), 2);
        const auto labels = findTexts(pages, [](const QString &t) { return t == u"案情简介"; });
        const auto shares = findTexts(pages, [](const QString &t) { return t.startsWith(u"委托人") || t.contains(u"段。"); });
        ASSERT_EQ(shares.size(), 2u);
        // One label for each short row and one for the long one, beside its first share.
        ASSERT_EQ(labels.size(), 38u);
        EXPECT_EQ(labels.back().page, 0);
        EXPECT_NEAR(labels.back().item.box.top(), shares.front().item.box.top(), Eps);
        // The label's cell ends with the page's room, above the 8 mm footer, however long the text
        // beside it is.
        EXPECT_LE(labels.back().item.box.bottom(), pages.bodyRect().bottom() - 8 + Eps);
        // On the second page the label's cell: a border without text beside the rest.
        bool cell = false;
        // The cell is known by its place alone: empty text, a border, the left edge of the labels
        // and the top edge of the text's second share.
        for (const ReportItem &item : pages.items(1))
            if (item.kind == ObjectKind::Text && item.text.isEmpty() && item.border &&
                std::fabs(item.box.left() - labels.back().item.box.left()) < Eps &&
                std::fabs(item.box.top() - shares.back().item.box.top()) < Eps)
                cell = true;
        EXPECT_TRUE(cell);
        expectNothingClipped(pages);
    }
}

TEST_F(ReportPagesTest, KeepWithNextMovesAGroupHeaderToItsFirstRow)
{
    // A 1 mm group header, 40 rows of the first lawyer and the group footer take 1 + 240 + 7 = 248 of
    // the 249 mm: the second header fits in the last millimetre alone, not with its row.
    QStringList values;
    for (int i = 1; i <= 40; ++i)
        values.append(QStringLiteral("('g%1', 'c', '张三', '事项%1', '2026-01-02', 30, 1)").arg(i));
    values.append(QStringLiteral("('h1', 'c', '李四', '李四的事项', '2026-01-02', 30, 1)"));
    const QString file = dataFile(rows(values));
    const struct
    {
        const char *name;
        QString attribute;
        qsizetype headerPage;
    } cases[] = {{"kept with its row", QStringLiteral(" keep-with-next=\"1\""), 1}};
    for (const auto &c : cases) {
        QString group = GroupByLawyer.arg(c.attribute);
        // The searched strings have to match GroupByLawyer letter for letter. QString::replace
        // changes nothing when it finds nothing, and the 248 mm reckoned above would then no
        // longer hold.
        group.replace(QStringLiteral("<group-header height=\"7\""), QStringLiteral("<group-header height=\"1\""));
        // The text object has to shrink along with its band: 6 mm of text in a band of 1 mm would
        // be refused as reaching below it.
        group.replace(QStringLiteral("width=\"100\" height=\"6\" bold=\"1\""), QStringLiteral("width=\"100\" height=\"1\" font-size=\"4\""));
        auto doc = document(layoutXml(group + Detail), file);
        const ReportPages pages = pagesOf(*doc);
        const auto header = findTexts(pages, [](const QString &t) { return t == u"李四"; });
        const auto row = findTexts(pages, [](const QString &t) { return t == u"李四的事项"; });
        ASSERT_EQ(header.size(), 1u);
        ASSERT_EQ(row.size(), 1u);
        // Pages count from 0, so 1 is the second page, where the row itself has to go for lack of
        // room.
        EXPECT_EQ(header.front().page, c.headerPage) << c.name;
        EXPECT_EQ(row.front().page, 1) << c.name;
    }
    // Without keep-with-next the header stays on the first page, apart from its row.
    QString loose = GroupByLawyer.arg(QString());
    loose.replace(QStringLiteral("<group-header height=\"7\""), QStringLiteral("<group-header height=\"1\""));
    loose.replace(QStringLiteral("width=\"100\" height=\"6\" bold=\"1\""), QStringLiteral("width=\"100\" height=\"1\" font-size=\"4\""));
    auto doc = document(layoutXml(loose + Detail), file);
    const ReportPages pages = pagesOf(*doc);
    // Data and heights are the same as before; the missing attribute alone leaves the header on
    // the first page.
    const auto header = findTexts(pages, [](const QString &t) { return t == u"李四"; });
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header.front().page, 0);
}

TEST_F(ReportPagesTest, SubBandPrintsTheLinkedRowsOfTheSecondTable)
{
    // The second table's rows are deliberately out of the first one's order, with c1 between the
    // two rows of c2. Linked, they print under their own case, and the two of c2 keep the order in
    // which they were inserted.
    const QString inserts = rows({QStringLiteral("('g1', 'c1', '张三', '案件一', '2026-01-02', 30, 1)"),
                                  QStringLiteral("('g2', 'c2', '张三', '案件二', '2026-01-02', 30, 1)"),
                                  QStringLiteral("('g3', NULL, '张三', '案件三', '2026-01-02', 30, 1)")}) +
                            QStringLiteral("INSERT INTO D_DATA_SUB VALUES ('c2', '乙方甲'), ('c1', '甲方'), ('c2', '乙方乙'), "
                                           "('c9', '无关'), (NULL, '无案件');");
    const QString sub = QStringLiteral("<sub-band table=\"D_DATA_SUB\" height=\"5\"%1><text field=\"contact_name\" x=\"10\" "
                                       "y=\"0\" width=\"60\" height=\"5\"/></sub-band>");
    const struct
    {
        const char *name;
        // Without link attributes nothing ties the tables together, and all five rows of the
        // second one print under the first case before 案件二 follows.
        QString link;
        QStringList order;
    } cases[] = {
        {"linked", QStringLiteral(" link-field=\"case_guid\" master-field=\"case_guid\""),
         {QStringLiteral("案件一"), QStringLiteral("甲方"), QStringLiteral("案件二"), QStringLiteral("乙方甲"),
          QStringLiteral("乙方乙"), QStringLiteral("案件三")}},
        {"every row under every row", QString(),
         {QStringLiteral("案件一"), QStringLiteral("乙方甲"), QStringLiteral("甲方"), QStringLiteral("乙方乙"),
          QStringLiteral("无关"), QStringLiteral("无案件"), QStringLiteral("案件二")}},
    };
    const QString file = dataFile(inserts);
    for (const auto &c : cases) {
        auto doc = document(layoutXml(QStringLiteral("<detail height=\"6\"><text field=\"charge_desc\" x=\"0\" y=\"0\" "
                                                     "width=\"120\" height=\"6\"/></detail>") +
                                      sub.arg(c.link)),
                            file);
        const ReportPages pages = pagesOf(*doc);
        QStringList texts = pages.texts(0);
        texts.removeFirst(); // the page header
        // Only the beginning is compared, since the page footer and, without a link, more rows
        // come after it.
        EXPECT_EQ(texts.mid(0, c.order.size()), c.order) << c.name;
        expectNothingClipped(pages);
    }
}

TEST_F(ReportPagesTest, TableBandsPrintEveryRowOfTheirTableOnceWhereTheyStand)
{
    const QString detail = QStringLiteral("<detail height=\"6\"><text field=\"charge_desc\" x=\"0\" y=\"0\" "
                                          "width=\"120\" height=\"6\"/></detail>");
    // Unlike a sub-band, this band does not belong to a detail row: it prints its table once, at
    // the place where it stands among the bands.
    const QString band = QStringLiteral("<table-band table=\"D_DATA_SUB\" height=\"5\"><text field=\"contact_name\" "
                                        "x=\"10\" y=\"0\" width=\"60\" height=\"5\"/></table-band>");
    const QString footer = QStringLiteral("<report-footer height=\"6\"><text x=\"0\" y=\"0\" width=\"60\" "
                                          "height=\"6\">完</text></report-footer>");
    const QString twoRows = rows({QStringLiteral("('g1', 'c1', '张三', '案件一', '2026-01-02', 30, 1)"),
                                  QStringLiteral("('g2', 'c2', '张三', '案件二', '2026-01-02', 30, 1)")});
    // Inserted with c2 first, so the expected 乙方 before 甲方 shows that the table's own order is
    // kept and not that of the cases.
    const QString parties = QStringLiteral("INSERT INTO D_DATA_SUB VALUES ('c2', '乙方'), ('c1', '甲方');");
    const struct
    {
        const char *name;
        QString bands;
        QString inserts;
        QStringList order;
    } cases[] = {
        {"leading", band + detail + footer, twoRows + parties,
         {QStringLiteral("乙方"), QStringLiteral("甲方"), QStringLiteral("案件一"), QStringLiteral("案件二"),
          QStringLiteral("完")}},
        {"trailing", detail + band + footer, twoRows + parties,
         {QStringLiteral("案件一"), QStringLiteral("案件二"), QStringLiteral("乙方"), QStringLiteral("甲方"),
          QStringLiteral("完")}},
        {"after the report footer", detail + footer + band, twoRows + parties,
         {QStringLiteral("案件一"), QStringLiteral("案件二"), QStringLiteral("完"), QStringLiteral("乙方"),
          QStringLiteral("甲方")}},
        {"an empty table prints nothing", band + detail + footer, twoRows,
         {QStringLiteral("案件一"), QStringLiteral("案件二"), QStringLiteral("完")}},
        {"no detail rows", band + detail + footer, parties,
         {QStringLiteral("乙方"), QStringLiteral("甲方"), QStringLiteral("完")}},
    };
    for (const auto &c : cases) {
        // The cases reuse the default file name. The document of one case is destroyed at the end
        // of its turn, before the next file is made.
        auto doc = document(layoutXml(c.bands), dataFile(c.inserts));
        const ReportPages pages = pagesOf(*doc);
        QStringList texts = pages.texts(0);
        texts.removeFirst(); // the page header
        texts.removeLast();  // the page footer
        // With the page header and footer taken off, the whole list is compared, so a row printed
        // twice or one too many would show.
        EXPECT_EQ(texts, c.order) << c.name;
        expectNothingClipped(pages);
    }
    // A table band has no master row to be linked to, so link attributes on it are refused when
    // the layout is read.
    EXPECT_THROW(ReportLayout::fromXml(layoutXml(detail + QStringLiteral("<table-band table=\"D_DATA_SUB\" height=\"5\" "
                                                                          "link-field=\"a\" master-field=\"b\"/>"))),
                 pelk::Error);
}

TEST_F(ReportPagesTest, NamedTextsAreSetByNameAndAnUnknownNameFails)
{
    auto doc = document(layoutXml(QStringLiteral("<report-header height=\"14\"><text name=\"txtPeriod\" x=\"0\" y=\"0\" "
                                                 "width=\"180\" height=\"6\">期间：全部</text><text name=\"txtPrintDate\" "
                                                 "x=\"0\" y=\"7\" width=\"180\" height=\"6\"/></report-header>")),
                        dataFile({}));
    // Until it is set, a named text holds the content written in the layout, and that is what
    // prints.
    EXPECT_EQ(doc->text(QStringLiteral("txtPeriod")), QStringLiteral("期间：全部"));
    EXPECT_TRUE(pagesOf(*doc).texts(0).contains(QStringLiteral("期间：全部")));
    // Names are found whatever their case; the layout spells this one txtPeriod.
    EXPECT_TRUE(doc->setText(QStringLiteral("TXTPERIOD"), QStringLiteral("期间：2026-01-01 至 2026-06-30")));
    EXPECT_TRUE(doc->lastError().isEmpty());
    EXPECT_TRUE(doc->setText(QStringLiteral("txtPrintDate"), QStringLiteral("打印日期：2026-12-19")));
    // An unknown name is reported by false and by an error that names it. The texts set before
    // stay as they are, which the second layout below shows.
    EXPECT_FALSE(doc->setText(QStringLiteral("txtTick"), QStringLiteral("√")));
    EXPECT_TRUE(doc->lastError().contains(QStringLiteral("txtTick"))) << doc->lastError().toStdString();
    EXPECT_TRUE(doc->text(QStringLiteral("txtTick")).isEmpty());
    // Laying out again must pick up the new texts; the pages made before they were set are not
    // handed out a second time.
    const QStringList texts = pagesOf(*doc).texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("期间：2026-01-01 至 2026-06-30")));
    EXPECT_TRUE(texts.contains(QStringLiteral("打印日期：2026-12-19")));
    EXPECT_FALSE(texts.contains(QStringLiteral("√")));
}

TEST_F(ReportPagesTest, BindingRefusesWhatTheDataFileLacks)
{
    // The tables exist but hold no rows, so whatever is refused below is refused for the tables'
    // structure and not for a value.
    const QString file = dataFile({});
    const struct
    {
        const char *name;
        QString bands;
        QString named;
    } cases[] = {
        {"a column", QStringLiteral("<detail height=\"6\"><text field=\"case_no\" x=\"0\" y=\"0\" width=\"50\" height=\"6\"/></detail>"),
         QStringLiteral("D_DATA.case_no")},
        {"a table", QStringLiteral("<detail height=\"6\"/><sub-band table=\"D_CASEINFO_CONTACT\" height=\"5\"/>"),
         QStringLiteral("D_CASEINFO_CONTACT")},
        {"a sum over words",
         QStringLiteral("<detail height=\"6\"/><report-footer height=\"6\"><text sum=\"emp_name\" x=\"0\" y=\"0\" width=\"50\" "
                        "height=\"6\"/></report-footer>"),
         QStringLiteral("D_DATA.emp_name（不是数字）")},
    };
    for (const auto &c : cases) {
        // The fixture's document() is not used here, because it expects the binding to succeed.
        ReportDocument doc(ReportLayout::fromXml(layoutXml(c.bands)));
        EXPECT_FALSE(doc.setDataFile(file)) << c.name;
        EXPECT_TRUE(doc.lastError().contains(c.named)) << c.name << ": " << doc.lastError().toStdString();
        // A refused file is not remembered, so the document is left unbound and a layout with
        // columns gives no pages.
        EXPECT_TRUE(doc.dataFile().isEmpty()) << c.name;
        // Without a file the layout cannot print its columns either.
        EXPECT_TRUE(doc.layOut().isNull()) << c.name;
    }
}

TEST_F(ReportPagesTest, OnlyARegularFileIsOpenedAndItIsLeftAsItWas)
{
    const QString file = dataFile(rows({QStringLiteral("('g1', 'c', '张三', '事项', '2026-01-02', 30, 1)")}));
    const auto digest = [](const QString &path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    // Taken before the first document touches the file and compared after the last one has read
    // it.
    const QByteArray before = digest(file);
    // The link leads to a good database, one that is opened by its own path further down, so the
    // refusal can only be due to the link.
    const QString link = m_dir.filePath(QStringLiteral("link.rdb"));
    ASSERT_TRUE(QFile::link(file, link));
    const QString text = m_dir.filePath(QStringLiteral("notes.rdb"));
    {
        // The block closes the file, so that its content is written out before a document looks at
        // it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no database");
    }
    const struct
    {
        const char *name;
        QString path;
        // The first three reasons are the report's own wording; the last is the database library's
        // message, passed on in lastError().
        const char *reason;
    } refused[] = {{"a link", link, "链接"},
                   {"a folder", m_dir.path(), "不是普通文件"},
                   {"no file", m_dir.filePath(QStringLiteral("none.rdb")), "文件不存在"},
                   {"not a database", text, "not a database"}};
    for (const auto &r : refused) {
        ReportDocument doc(ReportLayout::fromXml(layoutXml(Detail)));
        EXPECT_FALSE(doc.setDataFile(r.path)) << r.name;
        EXPECT_TRUE(doc.lastError().contains(QString::fromUtf8(r.reason))) << r.name << ": " << doc.lastError().toStdString();
    }
    // Characters that a URI would read as its query or fragment belong to the name.
    const QString odd = dataFile(rows({QStringLiteral("('g1', 'c', '张三', '事项', '2026-01-02', 30, 1)")}),
                                 QStringLiteral("案件 ?mode=rwc#1%20.rdb"));
    {
        auto doc = document(layoutXml(Detail), odd);
        EXPECT_TRUE(pagesOf(*doc).texts(0).contains(QStringLiteral("事项")));
    }
    // A file the user may only read is read.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    auto doc = document(layoutXml(Detail), file);
    EXPECT_EQ(pagesOf(*doc).pageCount(), 1);
    // The document is still bound at this point, so side files kept next to a database only while
    // it is open would be found too.
    EXPECT_EQ(digest(file), before);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
}

TEST_F(ReportPagesTest, ValuesPrintAsTheirDeclaredTypes)
{
    // The second row is empty in all the columns tested. Its NULLs must print as empty texts and
    // not drop out, or the third value would move up into the second place.
    const QString file =
        dataFile(rows({QStringLiteral("('g1', 'c', '张三', '事项', '2026-01-02 09:05:07', 1234, 1234567.5)"),
                       QStringLiteral("('g2', 'c', NULL, '', NULL, NULL, NULL)"),
                       QStringLiteral("('g3', 'c', '李四', '事项', '2026-12-31', -5, 0.125)")}));
    const struct
    {
        const char *name;
        // The attributes that vary from case to case. The value 0.125 has an exact binary form, so
        // its 0.13 shows rounding half up; rounding half to even would give 0.12.
        QString object;
        QStringList texts;
    } cases[] = {
        {"a date as stored", QStringLiteral("field=\"start_time\""),
         {QStringLiteral("2026-01-02 09:05:07"), QString(), QStringLiteral("2026-12-31 00:00:00")}},
        {"a date in a format", QStringLiteral("field=\"start_time\" format=\"yyyy年M月d日 HH:mm\""),
         {QStringLiteral("2026年1月2日 09:05"), QString(), QStringLiteral("2026年12月31日 00:00")}},
        {"an integer", QStringLiteral("field=\"charge_minutes\""), {QStringLiteral("1234"), QString(), QStringLiteral("-5")}},
        {"an integer in a format", QStringLiteral("field=\"charge_minutes\" format=\"#,##0.00\""),
         {QStringLiteral("1,234.00"), QString(), QStringLiteral("-5.00")}},
        {"a number", QStringLiteral("field=\"s_charge_fee\""),
         {QStringLiteral("1234567.5"), QString(), QStringLiteral("0.125")}},
        {"a number in a format, half up", QStringLiteral("field=\"s_charge_fee\" format=\"##,###,###,##0.00\""),
         {QStringLiteral("1,234,567.50"), QString(), QStringLiteral("0.13")}},
        {"a text", QStringLiteral("field=\"emp_name\""), {QStringLiteral("张三"), QString(), QStringLiteral("李四")}},
    };
    for (const auto &c : cases) {
        auto doc = document(layoutXml(QStringLiteral("<detail height=\"6\"><text %1 x=\"0\" y=\"0\" width=\"100\" height=\"6\"/>"
                                                     "</detail>")
                                          .arg(c.object)),
                            file);
        QStringList texts = pagesOf(*doc).texts(0);
        // The first text is the page header; after it come three rows with one text each.
        EXPECT_EQ(texts.mid(1, 3), c.texts) << c.name;
    }
}

TEST_F(ReportPagesTest, LandscapePaperTurnsThePageAndItsRoom)
{
    QStringList values;
    for (int i = 1; i <= 60; ++i)
        values.append(QStringLiteral("('g%1', 'c', '张三', '事项%1', '2026-01-02', 30, %1)").arg(i));
    // The columns reach to 260 mm: too far for the 180 mm between the margins of upright A4,
    // within the 267 mm of A4 turned.
    const QString wide = QStringLiteral("<detail height=\"6\"><text field=\"charge_desc\" x=\"0\" y=\"0\" width=\"200\" height=\"6\"/>"
                                        "<text field=\"s_charge_fee\" x=\"200\" y=\"0\" width=\"60\" height=\"6\" align=\"right\"/></detail>");
    // The page texts span 180 mm, inside the 267 mm of a landscape page too.
    ReportDocument portrait(ReportLayout::fromXml(layoutXml(wide)));
    // Binding succeeds, because the width is judged only when the pages are laid out.
    ASSERT_TRUE(portrait.setDataFile(dataFile(rows(values))));
    EXPECT_TRUE(portrait.layOut().isNull());
    EXPECT_TRUE(portrait.lastError().contains(QStringLiteral("超出右页边距"))) << portrait.lastError().toStdString();

    // The same document recovers from the failed layout: changing its paper is enough, and the
    // file stays bound.
    ASSERT_TRUE(portrait.setPaper(QStringLiteral("A4"), Orientation::Landscape));
    const ReportPages pages = pagesOf(portrait);
    EXPECT_EQ(pages.paperSize(), QSizeF(297, 210));
    EXPECT_EQ(pages.orientation(), Orientation::Landscape);
    // 210 - 30 - 18 = 162 mm: 27 rows a page.
    ASSERT_EQ(pages.pageCount(), 3);
    // 27 rows of 6 mm fill the 162 mm exactly, and a row that just fits must not move to the next
    // page. The 60 rows spread as 27, 27 and 6.
    EXPECT_EQ(findTexts(pages, [](const QString &t) { return t == u"事项27"; }).front().page, 0);
    EXPECT_EQ(findTexts(pages, [](const QString &t) { return t == u"事项28"; }).front().page, 1);
    EXPECT_TRUE(pages.texts(2).contains(QStringLiteral("第 3 页，共 3 页")));
    expectNothingClipped(pages);

    EXPECT_FALSE(portrait.setPaper(QStringLiteral("A0"), Orientation::Portrait));
    // A refused paper leaves the one set before in place.
    EXPECT_EQ(portrait.paper(), QStringLiteral("A4"));
}

// A text too wide for its box is set smaller, but not below the layout's smallest size (6 points
// unless it says otherwise): there it goes on over lines of the box, and what still does not fit is
// cut at the box. Painted, no stroke reaches out of the box nor into its inner margin.
TEST_F(ReportPagesTest, ATextTooWideShrinksToTheSmallestSizeThenWrapsOrIsCut)
{
    const QString longName = QStringLiteral("北京市朝阳区人民法院民事审判第二庭书记员办公室");
    const QString shortName = QStringLiteral("北京市朝阳区人民法院");
    struct Row
    {
        const char *name;
        // A full-width character is as wide as the font size. At 10 points that is 3.53 mm, so the
        // ten of the short name take 35.3 mm: too many for a box of 34, but within 40 less 2 of
        // padding. The 23 of the long name take 48.7 mm at 6 points, three lines in a box of 20.
        QString value;
        QString attributes; // of the text
        QString layout;     // of the report
        double width, height;
        double points;  // 0: smaller than 10 and above the floor
        qsizetype lines; // 0: more than one
        bool clipped;
    };
    // Inside this test the array hides the helper function of the same name; the data therefore
    // comes from rowsNamed.
    const Row rows[] = {
        {"a little too wide: smaller, one line", shortName, {}, {}, 34, 6, 0, 1, false},
        {"far too wide, room below: lines at the floor", longName, {}, {}, 20, 12, 6, 0, false},
        {"far too wide, no room: cut at the box", longName, {}, {}, 20, 6, 6, 0, true},
        {"a wrapping text that cannot fit: cut at the floor", longName + longName, QStringLiteral("wrap=\"1\""), {}, 20,
         8, 6, 0, true},
        {"the layout's own floor", longName, {}, QStringLiteral("min-font-size=\"8\""), 20, 8, 8, 0, true},
        {"a cell keeps its padding", shortName, QStringLiteral("border=\"1\""), {}, 40, 6, 10, 1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = dataFile(rowsNamed({row.value}), QStringLiteral("floor.rdb"));
        // The band is as high as its text box, so there is no spare room below the box. Standing
        // 10 mm in from the margin, the box also leaves free paper on its left where a stray
        // stroke would show.
        auto doc = document(layoutXml(QStringLiteral("<detail height=\"%1\"><text field=\"emp_name\" x=\"10\" y=\"0\" "
                                                     "width=\"%2\" height=\"%1\" %3/></detail>")
                                          .arg(row.height)
                                          .arg(row.width)
                                          .arg(row.attributes),
                                      row.layout),
                            file);
        const ReportPages pages = pagesOf(*doc);
        // An item that is cut still carries its whole text; only what is painted ends at the box.
        const auto found = findTexts(pages, [&](const QString &t) { return t == row.value; });
        ASSERT_EQ(found.size(), 1u);
        const ReportItem &item = found[0].item;
        if (row.points > 0)
            EXPECT_NEAR(item.fontSize, row.points, 0.01);
        else
            EXPECT_TRUE(item.fontSize < 10 && item.fontSize > 6) << item.fontSize;
        if (row.lines > 0)
            EXPECT_EQ(item.lineCount(), row.lines);
        else
            EXPECT_GT(item.lineCount(), 1);
        EXPECT_EQ(item.clipped, row.clipped);
        EXPECT_NEAR(item.padding, row.attributes.contains(u"border") ? 1.0 : 0.0, 1e-6);
        // This holds for the cut texts too: their lines are wrapped to the width, and it is the
        // height that they exceed.
        for (qsizetype i = 0; i < item.lineCount(); ++i)
            EXPECT_LE(item.lineWidth(i), item.innerWidth() + Eps) << item.lineText(i).toStdString();
        if (!row.clipped) {
            EXPECT_LE(item.extent().height(), item.box.height() + Eps);
        }

        // 10 pixels a millimetre: the strokes stand inside the box less its padding, the border aside.
        QImage image(2100, 2970, QImage::Format_RGB32);
        // 10000 dots a metre are 10 a millimetre, which makes the image's 2100 by 2970 pixels one
        // A4 page. A box in millimetres times ten is then its place in pixels.
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        image.fill(Qt::white);
        {
            // The painter has to be finished before the image is saved and its pixels are read,
            // hence the block.
            QPainter painter(&image);
            ReportPainter(pages).paint(found[0].page, painter);
        }
        image.save(QDir(test::outputFolder()).filePath(QStringLiteral("report-floor-%1.png").arg(&row - rows)));
        const QRectF box = item.box;
        const QRectF inner = box.adjusted(item.padding, 0, -item.padding, 0);
        // The border's pen (0.2 mm) lies over the edge: 3 pixels are left out on each side.
        const QRect outside = QRectF(box.left() * 10 - 3, box.top() * 10 - 3, box.width() * 10 + 6, box.height() * 10 + 6).toRect();
        // Padding counts as forbidden ground. The bordered cell begins at 15 + 10 = 25 mm, pixel
        // 250: its border may darken pixels 247 to 252, 253 to 259 must stay blank, and the text
        // may begin at 260.
        const QRect allowed = QRectF(inner.left() * 10, inner.top() * 10, inner.width() * 10, inner.height() * 10).toRect();
        int inside = 0, stray = 0;
        // The search goes 4 mm further out on all sides, far enough to catch a glyph that
        // overhangs the box.
        for (int y = outside.top() - 40; y < outside.bottom() + 40; ++y)
            for (int x = outside.left() - 40; x < outside.right() + 40; ++x) {
                // The lighter half of the grey scale is passed over, so the faint edges of
                // smoothed strokes do not count.
                if (qGray(image.pixel(x, y)) >= 128)
                    continue;
                const QPoint at(x, y);
                if (allowed.contains(at))
                    ++inside;
                else if (!item.border || !outside.contains(at) ||
                         QRect(outside.adjusted(6, 6, -6, -6)).contains(at))
                    ++stray;
            }
        // Without this, a page on which nothing was painted would pass the check for strays.
        EXPECT_GT(inside, 100);
        EXPECT_EQ(stray, 0);
    }
}

TEST_F(ReportPagesTest, ALineTallerThanAnyPageEndsWithAnError)
{
    ReportDocument doc(ReportLayout::fromXml(layoutXml(
        QStringLiteral("<detail height=\"6\"><text field=\"charge_desc\" x=\"0\" y=\"0\" width=\"100\" height=\"6\" "
                       "wrap=\"1\" grow=\"1\" font-size=\"72\"/></detail>"),
        QStringLiteral("paper=\"A5\" orientation=\"landscape\""))));
    // 148 - 30 - 18 = 100 mm of room; a 72-point line is 25 mm: it fits, four lines a page.
    ASSERT_TRUE(doc.setDataFile(dataFile(rows({QStringLiteral("('g1', 'c', '张三', '%1', '2026-01-02', 30, 1)")
                                                   .arg(QString(40, QChar(u'字')))}))));
    const ReportPages pages = doc.layOut();
    ASSERT_FALSE(pages.isNull()) << doc.lastError().toStdString();
    // 40 characters of 25.4 mm go three to a line of 100 mm, which makes 14 lines, more than one
    // page can take.
    EXPECT_GE(pages.pageCount(), 2);
    expectNothingClipped(pages);
    // Margins that leave less room than one line: refused, not an endless run of pages.
    ReportDocument tiny(ReportLayout::fromXml(layoutXml(
        QStringLiteral("<detail height=\"6\"><text field=\"charge_desc\" x=\"0\" y=\"0\" width=\"100\" height=\"6\" "
                       "wrap=\"1\" grow=\"1\" font-size=\"72\"/></detail>"),
        QStringLiteral("paper=\"A5\" orientation=\"landscape\" margin-top=\"60\" margin-bottom=\"60\""))));
    // Margins of 60 and 60 and the 18 mm of page header and footer leave 148 - 138 = 10 mm, less
    // than one line of 25. Binding still succeeds; the refusal has to come from layOut.
    ASSERT_TRUE(tiny.setDataFile(dataFile(rows({QStringLiteral("('g1', 'c', '张三', '字字字字字字字字字字', '2026-01-02', 30, 1)")}),
                                          QStringLiteral("tiny.rdb"))));
    EXPECT_TRUE(tiny.layOut().isNull());
    EXPECT_FALSE(tiny.lastError().isEmpty());
}

TEST_F(ReportPagesTest, APageIsPaintedWhereItWasLaidOut)
{
    // No data file is bound: a layout that reads no columns can be laid out without one.
    ReportDocument doc(ReportLayout::fromResource(QStringLiteral("crTestCover.xml")));
    // The report object a module hands out is a QObject; the viewer finds the document in it.
    QObject *object = &doc;
    ASSERT_EQ(qobject_cast<ReportDocument *>(object), &doc);
    ASSERT_TRUE(doc.setText(QStringLiteral("txtCaseName"), QStringLiteral("张三诉李四买卖合同纠纷")));
    const ReportPages pages = pagesOf(doc);
    ASSERT_EQ(pages.pageCount(), 1);
    const std::vector<ReportItem> items = pages.items(0);
    // The items are addressed by position below, so a different number has to stop the test.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2].kind, ObjectKind::Image);
    // Positions count from the paper's corner, not from the margins.
    EXPECT_EQ(items[2].box, QRectF(95, 50, 20, 20));
    EXPECT_EQ(items[3].kind, ObjectKind::Rect);
    expectNothingClipped(pages);

    // 10 pixels a millimetre: the picture's red square and the title's strokes where the items say.
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ReportPainter(pages).paint(0, painter);
    }
    image.save(QDir(test::outputFolder()).filePath(QStringLiteral("report-cover.png")));
    // The middle of the picture's box: 95 + 10 = 105 mm across and 50 + 10 = 60 mm down.
    EXPECT_EQ(image.pixelColor(1050, 600), QColor(200, 30, 30));
    // Counts the dark pixels in an area given in millimetres. The right and lower ends are left
    // out, so areas that touch do not count a pixel twice.
    const auto darkIn = [&](const QRectF &mm) {
        int dark = 0;
        for (int y = int(mm.top() * 10); y < int(mm.bottom() * 10); ++y)
            for (int x = int(mm.left() * 10); x < int(mm.right() * 10); ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkIn(items[0].box), 200);
    EXPECT_GT(darkIn(items[1].box), 200);
    // The box's edge, and nothing between the title and the case name.
    EXPECT_LT(qGray(image.pixel(150, 400)), 100);
    EXPECT_EQ(darkIn(QRectF(20, 29, 170, 4)), 0);
}

TEST_F(ReportPagesTest, AnInnerGroupStartsAgainWhereItsOuterGroupChanges)
{
    // The case stays "c1" from the first lawyer to the second and "c2" from the second to the third: its
    // group still ends with the lawyer's.
    const QString file = dataFile(rows({QStringLiteral("('g1', 'c1', '张三', '一', '2026-01-02', 30, 1)"),
                                        QStringLiteral("('g2', 'c1', '张三', '二', '2026-01-02', 30, 2)"),
                                        QStringLiteral("('g3', 'c1', '李四', '三', '2026-01-02', 30, 4)"),
                                        QStringLiteral("('g4', 'c2', '李四', '四', '2026-01-02', 30, 8)"),
                                        QStringLiteral("('g5', 'c2', '王五', '五', '2026-01-02', 30, 16)")}));
    // The group written first is the outer one. The fees are powers of two, so each sum tells
    // which rows went into it: 12 can only be 4 + 8.
    auto doc = document(
        layoutXml(QStringLiteral(
            "<group field=\"emp_name\"><group-footer height=\"6\"><text x=\"0\" y=\"0\" width=\"20\" height=\"6\">律师合计</text>"
            "<text sum=\"s_charge_fee\" x=\"20\" y=\"0\" width=\"20\" height=\"6\"/></group-footer></group>"
            "<group field=\"case_guid\"><group-footer height=\"6\"><text x=\"0\" y=\"0\" width=\"20\" height=\"6\">案件合计</text>"
            "<text sum=\"s_charge_fee\" x=\"20\" y=\"0\" width=\"20\" height=\"6\"/></group-footer></group>"
            "<detail height=\"6\"><text field=\"charge_desc\" x=\"0\" y=\"0\" width=\"20\" height=\"6\"/></detail>")),
        file);
    QStringList texts = pagesOf(*doc).texts(0);
    texts.removeFirst();
    texts.removeLast();
    // Where both groups end at once, the inner footer prints before the outer one. The sums start
    // afresh with each group: c1 gives 3 and then 4, not 7, and c2 gives 8 and then 16, not 24.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("案件合计"), QStringLiteral("3.00"),
                                  QStringLiteral("律师合计"), QStringLiteral("3.00"), QStringLiteral("三"),
                                  QStringLiteral("案件合计"), QStringLiteral("4.00"), QStringLiteral("四"),
                                  QStringLiteral("案件合计"), QStringLiteral("8.00"), QStringLiteral("律师合计"),
                                  QStringLiteral("12.00"), QStringLiteral("五"), QStringLiteral("案件合计"),
                                  QStringLiteral("16.00"), QStringLiteral("律师合计"), QStringLiteral("16.00")}));
}

// A short report is measured once for its PDF and its preview: the pages hand out the items they made
// the first time (the formatted amounts are the same texts, not made again); a long one keeps none,
// so that its memory stays its rows and one page at a time.
TEST_F(ReportPagesTest, AShortReportsItemsAreMadeOnceALongOnesWhenAskedFor)
{
    const struct
    {
        const char *name;
        // 60 rows at 41 a page make two pages; 2000 make 49.
        int rows;
        bool kept;
    } cases[] = {{"two pages", 60, true}, {"longer than the items kept", 2000, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList values;
        // The fee is the row's number followed by .5, so in the format it ends in .50 and can be
        // told from the other texts.
        for (int i = 1; i <= c.rows; ++i)
            values.append(QStringLiteral("('g%1', 'c', '张三', '事项%1', '2026-01-02 09:30:00', 30, %1.5)").arg(i));
        auto doc = document(layoutXml(Detail), dataFile(rows(values), QString::fromUtf8(c.name) + ".rdb"));
        const ReportPages pages = pagesOf(*doc);
        ASSERT_GT(pages.pageCount(), 1);
        // Every page asked for once, as the PDF is painted, and the first page again, as the preview.
        std::vector<ReportItem> first;
        for (qsizetype p = 0; p < pages.pageCount(); ++p) {
            std::vector<ReportItem> items = pages.items(p);
            if (p == 0)
                first = std::move(items);
        }
        // The first list is still alive while this one is made. Its texts keep their memory, so an
        // equal address below can only mean shared data and not memory used again.
        const std::vector<ReportItem> again = pages.items(0);
        ASSERT_EQ(again.size(), first.size());
        qsizetype amounts = 0;
        qsizetype shared = 0;
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(again[i].text, first[i].text);
            EXPECT_EQ(again[i].box, first[i].box);
            if (first[i].kind == ObjectKind::Text && first[i].text.endsWith(QStringLiteral(".50"))) {
                ++amounts;
                // Copies of a QString share one buffer until one of them is changed, and constData
                // does not detach it. The same address therefore means the same text, while a text
                // formatted again has a buffer of its own.
                shared += again[i].text.constData() == first[i].text.constData() ? 1 : 0;
            }
        }
        // With no amounts found, the comparison below would hold for both cases without showing
        // anything.
        ASSERT_GT(amounts, 0);
        EXPECT_EQ(shared, c.kept ? amounts : 0);
    }
}
