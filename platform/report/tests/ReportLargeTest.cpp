// SPDX-License-Identifier: GPL-3.0-or-later
// A report of many rows pages through to its last page with the total right; its memory is measured by
// the benchmark, not here.
#include "ReportDocument.h"
#include "ReportPages.h"
#include "ReportTestSupport.h"

#include "PelkCurrency.h"
#include "PelkNumberFormat.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelk::report;

TEST(ReportLargeTest, TwelveThousandRowsPageThroughWithTheTotalOnTheLastPage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.rdb"));
    constexpr int Rows = 12000;
    // Fees of whole cents from a fixed sequence, so the total can be added up apart in cents.
    const QString error = test::makeDataFile(
        file, QStringLiteral("CREATE TABLE D_DATA (emp_name VARCHAR(50), charge_desc VARCHAR(255), s_charge_fee NUMERIC);"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO D_DATA SELECT '律师' || (i / 1000), '第' || i || '项工作', ((i * 7919) % 100000) / 100.0 FROM n;")
                  .arg(Rows));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ReportDocument doc(ReportLayout::fromXml(QStringLiteral(
        "<report name=\"大报表\" margin-left=\"15\" margin-top=\"15\" margin-right=\"15\" margin-bottom=\"15\">"
        "<page-header height=\"10\"><text x=\"0\" y=\"0\" width=\"180\" height=\"8\" align=\"center\">工作记录</text></page-header>"
        "<group field=\"emp_name\"><group-header height=\"6\" keep-with-next=\"1\"><text field=\"emp_name\" x=\"0\" y=\"0\" "
        "width=\"60\" height=\"6\"/></group-header><group-footer height=\"6\"><text x=\"60\" y=\"0\" width=\"40\" height=\"6\">小计：</text>"
        "<text sum=\"s_charge_fee\" format=\"#,##0.00\" x=\"120\" y=\"0\" width=\"60\" height=\"6\" align=\"right\"/></group-footer></group>"
        "<detail height=\"5\"><text field=\"charge_desc\" x=\"0\" y=\"0\" width=\"120\" height=\"5\"/>"
        "<text field=\"s_charge_fee\" format=\"#,##0.00\" x=\"120\" y=\"0\" width=\"60\" height=\"5\" align=\"right\"/></detail>"
        "<report-footer height=\"6\"><text x=\"60\" y=\"0\" width=\"40\" height=\"6\">合计：</text>"
        "<text sum=\"s_charge_fee\" format=\"#,##0.00\" x=\"120\" y=\"0\" width=\"60\" height=\"6\" align=\"right\"/></report-footer>"
        "<page-footer height=\"8\"><text x=\"0\" y=\"2\" width=\"180\" height=\"6\" align=\"center\">第 {page} 页，共 {pages} 页</text>"
        "</page-footer></report>")));
    ASSERT_TRUE(doc.setDataFile(file)) << doc.lastError().toStdString();
    const ReportPages pages = doc.layOut();
    ASSERT_FALSE(pages.isNull()) << doc.lastError().toStdString();

    qint64 cents = 0;
    for (qint64 i = 1; i <= Rows; ++i)
        cents += (i * 7919) % 100000;
    const QString total = pelk::NumberFormat(QStringLiteral("#,##0.00")).format(pelk::Currency::fromUnits(0, cents));

    // 13 groups ("律师0" to "律师12"): 12,000 rows of 5 mm, 13 headers and footers of 6 mm and the
    // total's 6 mm over pages of 249 mm, a band never split: at least the bands' height over a page.
    const double bands = Rows * 5.0 + 13 * 12.0 + 6.0;
    EXPECT_GE(pages.pageCount(), qsizetype(std::ceil(bands / 249.0)));
    EXPECT_LE(pages.pageCount(), qsizetype(std::ceil(bands / (249.0 - 12.0))));
    qsizetype rows = 0;
    for (qsizetype p = 0; p < pages.pageCount(); ++p)
        for (const QString &t : pages.texts(p))
            rows += t.startsWith(u'第') && t.endsWith(QStringLiteral("项工作")) ? 1 : 0;
    EXPECT_EQ(rows, Rows);
    const QStringList last = pages.texts(pages.pageCount() - 1);
    const qsizetype at = last.indexOf(QStringLiteral("合计："));
    ASSERT_GE(at, 0);
    EXPECT_EQ(last.value(at + 1), total);
    EXPECT_TRUE(last.contains(QStringLiteral("第 %1 页，共 %1 页").arg(pages.pageCount())));
    EXPECT_TRUE(pages.texts(0).contains(QStringLiteral("第 1 页，共 %1 页").arg(pages.pageCount())));
}
