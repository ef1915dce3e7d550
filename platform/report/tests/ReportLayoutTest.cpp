// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportLayout.h"

#include "PelkError.h"

#include <gtest/gtest.h>

using namespace pelk::report;

namespace {

// Feeds small layouts, written as XML strings, to ReportLayout's loader and checks either the
// layout that comes back or the pelk::Error it throws. Two helpers wrap fragments, bands in a root
// element and objects in a detail band, so that an entry in the table of refusals holds little
// beside the one thing refused. Further tests load a layout by resource name and look up paper
// sizes. No data file is bound and no page is laid out, and the tests share no state, so they can
// run in any order.
QString report(const QString &bands, const QString &attributes = {})
{
    // One arg call fills both places in a single pass, so a place marker inside the attributes or
    // the bands would stay as it is instead of being filled by the next value.
    return QStringLiteral("<report name=\"t\" %1>%2</report>").arg(attributes, bands);
}

QString detail(const QString &objects)
{
    // The rows' objects are 6 high at y 0 and just fill this height. In a lower band they would
    // reach below it, which is refused as well, and a row could then fail for the wrong reason.
    return QStringLiteral("<detail height=\"6\">%1</detail>").arg(objects);
}

} // namespace

TEST(ReportLayoutTest, ReadsEveryBandAndTheColumnsItUses)
{
    // Besides the bands, this covers what the loader must put up with: an XML comment, line breaks
    // between the bands, the paper in lower case and a text object with no content.
    const ReportLayout layout = ReportLayout::fromXml(QStringLiteral(R"(
<report name="清单" paper="a4" orientation="landscape" margin-left="20" margin-top="10" margin-right="20" margin-bottom="12" font="黑体" font-size="9">
  <!-- the layout's own comment -->
  <page-header height="10"><text x="0" y="0" width="100" height="8" font="宋体">标题</text><line x1="0" y1="9" x2="250" y2="9"/></page-header>
  <report-header height="8"><text name="txtPeriod" x="0" y="0" width="100" height="6">全部</text></report-header>
  <group field="emp_name">
    <group-header height="7" keep-with-next="1"><text field="emp_name" x="0" y="0" width="60" height="6"/></group-header>
    <group-footer height="7"><text sum="s_charge_fee" format="#,##0.00" x="0" y="0" width="60" height="6"/><text count="_guid_" x="60" y="0" width="20" height="6"/></group-footer>
  </group>
  <detail height="6"><text field="charge_desc" x="0" y="0" width="120" height="6" wrap="1" grow="1"/><rect x="0" y="0" width="250" height="6"/></detail>
  <sub-band table="D_DATA_SUB" link-field="case_guid" master-field="case_guid" height="5"><text field="contact_name" x="10" y="0" width="60" height="5"/></sub-band>
  <report-footer height="8"><text sum="s_charge_fee" x="0" y="0" width="60" height="6"/></report-footer>
  <page-footer height="8"><text x="0" y="0" width="100" height="6" name="txtPrinted"/><text x="100" y="0" width="100" height="6">第 {page} 页，共 {pages} 页</text></page-footer>
</report>)"));
    EXPECT_EQ(layout.name, QStringLiteral("清单"));
    EXPECT_EQ(layout.orientation, Orientation::Landscape);
    EXPECT_EQ(layout.marginLeft, 20);
    EXPECT_EQ(layout.marginBottom, 12);
    // A band that the layout lacks tests false here. The lines below reach through these bands, so
    // the test has to stop if one is absent.
    ASSERT_TRUE(layout.pageHeader && layout.reportHeader && layout.detail && layout.reportFooter && layout.pageFooter);
    // The face names are mapped when the layout is read. The title names 宋体 itself, which wins
    // over the root's font; the report header's text names none and gets the root's 黑体, and the
    // root's size 9 with it.
    EXPECT_EQ(layout.pageHeader->objects.at(0).fontFamily, QStringLiteral("AR PL UMing CN"));
    EXPECT_EQ(layout.reportHeader->objects.at(0).fontFamily, QStringLiteral("WenQuanYi Zen Hei"));
    EXPECT_EQ(layout.reportHeader->objects.at(0).fontSize, 9);
    ASSERT_EQ(layout.groups.size(), 1u);
    EXPECT_TRUE(layout.groups[0].header->keepWithNext);
    // The source is told from the content: {page} in the text makes it a page number text, with no
    // attribute saying so.
    EXPECT_EQ(layout.pageFooter->objects.at(1).source, TextSource::Page);
    EXPECT_EQ(layout.namedTexts(), (QStringList{QStringLiteral("txtPeriod"), QStringLiteral("txtPrinted")}));
    const auto columns = layout.columnsRead();
    // The order is compared too, and it is not that of the XML: the detail's charge_desc comes
    // before the group footer's s_charge_fee and _guid_. A column used twice, such as emp_name, is
    // listed once, and case_guid is there only as the sub-band's master-field.
    EXPECT_EQ(columns.value(QStringLiteral("D_DATA")),
              (QStringList{QStringLiteral("emp_name"), QStringLiteral("charge_desc"), QStringLiteral("s_charge_fee"),
                           QStringLiteral("_guid_"), QStringLiteral("case_guid")}));
    // The link column is read although no text prints it, since the rows are matched by it.
    EXPECT_EQ(columns.value(QStringLiteral("D_DATA_SUB")),
              (QStringList{QStringLiteral("case_guid"), QStringLiteral("contact_name")}));
}

TEST(ReportLayoutTest, RefusesWhatItDoesNotKnow)
{
    // The tag is left open on purpose: a row appends the attribute it is about and closes the
    // element itself.
    const QString text = QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\" height=\"6\"");
    const struct
    {
        const char *name;
        QString xml;
        // A part of the error's description. Without it a row would pass on any refusal, also one
        // that has nothing to do with its name.
        const char *reason;
    } rows[] = {
        {"not XML", QStringLiteral("<report>"), "not well-formed"},
        {"another root", QStringLiteral("<layout/>"), "root element"},
        {"unknown band", report(QStringLiteral("<summary height=\"5\"/>")), "unknown element <summary>"},
        {"unknown object", report(detail(QStringLiteral("<barcode/>"))), "unknown element <barcode>"},
        {"unknown attribute", report(detail(text + QStringLiteral(" colour=\"red\">a</text>"))),
         "unknown attribute colour"},
        {"misspelt root attribute", report({}, QStringLiteral("margin_left=\"5\"")), "unknown attribute margin_left"},
        {"two sources", report(detail(text + QStringLiteral(" field=\"a\" sum=\"a\"/>"))), "one of field"},
        {"sum in the detail", report(detail(text + QStringLiteral(" sum=\"a\"/>"))), "sums only"},
        {"field in the page header",
         report(QStringLiteral("<page-header height=\"6\">") + text + QStringLiteral(" field=\"a\"/></page-header>")),
         "page header"},
        {"page number in the detail", report(detail(text + QStringLiteral(">第 {page} 页</text>"))), "numbers pages"},
        {"column with a quote", report(detail(text + QStringLiteral(" field=\"a&quot;b\"/>"))), "no name"},
        {"grow without wrap", report(detail(text + QStringLiteral(" field=\"a\" grow=\"1\"/>"))), "grows without"},
        {"a face that copies out wrongly", report(detail(text + QStringLiteral(" font=\"Noto Sans CJK SC\">a</text>"))),
         "not one of the report faces"},
        {"object below its band",
         report(QStringLiteral("<detail height=\"6\"><text x=\"0\" y=\"2\" width=\"10\" height=\"6\">a</text></detail>")),
         "reaches below"},
        {"negative length", report(detail(QStringLiteral("<rect x=\"-1\" y=\"0\" width=\"5\" height=\"5\"/>"))),
         "no length"},
        {"picture from a path", report(detail(QStringLiteral("<image x=\"0\" y=\"0\" width=\"5\" height=\"5\" src=\"/etc/passwd\"/>"))),
         "no resource path"},
        {"unknown paper", report({}, QStringLiteral("paper=\"A0\"")), "unknown paper"},
        {"unknown orientation", report({}, QStringLiteral("orientation=\"upright\"")), "orientation"},
        {"flag that is no flag", report(detail(text + QStringLiteral(" bold=\"yes\">a</text>"))), "no flag"},
        {"detail twice", report(detail({}) + detail({})), "appears twice"},
        {"two objects of one name",
         report(detail(text + QStringLiteral(" name=\"txtA\"/>") +
                       QStringLiteral("<text x=\"20\" y=\"0\" width=\"10\" height=\"6\" name=\"TXTA\"/>"))),
         "two text objects"},
        {"sub-band before the detail", report(QStringLiteral("<sub-band table=\"S\" height=\"5\"/>")), "before <detail>"},
        {"link without master", report(detail({}) + QStringLiteral("<sub-band table=\"S\" link-field=\"a\" height=\"5\"/>")),
         "together"},
        {"text between objects", report(QStringLiteral("<detail height=\"6\">stray</detail>")), "holds text"},
    };
    for (const auto &row : rows) {
        try {
            ReportLayout::fromXml(row.xml);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << row.name << ": loaded";
        } catch (const pelk::Error &e) {
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(row.reason)))
                << row.name << ": " << e.description().toStdString();
        }
    }
}

TEST(ReportLayoutTest, LayoutsComeFromTheResources)
{
    // A bare file name and the full resource path must lead to the same layout.
    for (const QString &name : {QStringLiteral("crTestCover.xml"), QStringLiteral(":/reports/crTestCover.xml")}) {
        const ReportLayout layout = ReportLayout::fromResource(name);
        EXPECT_EQ(layout.name, QStringLiteral("案件封面"));
        EXPECT_EQ(layout.namedTexts(), QStringList{QStringLiteral("txtCaseName")});
        ASSERT_TRUE(layout.reportHeader);
        EXPECT_EQ(layout.reportHeader->objects.at(2).image, QStringLiteral(":/reports/seal.png"));
    }
    EXPECT_THROW(ReportLayout::fromResource(QStringLiteral("none.xml")), pelk::Error);
}

TEST(ReportLayoutTest, PaperSizesFollowTheOrientation)
{
    EXPECT_EQ(paperSize(QStringLiteral("A4"), Orientation::Portrait), QSizeF(210, 297));
    // Sizes are width by height in millimetres; landscape swaps the two, and the name's case does
    // not count.
    EXPECT_EQ(paperSize(QStringLiteral("a4"), Orientation::Landscape), QSizeF(297, 210));
    EXPECT_EQ(paperSize(QStringLiteral("A3"), Orientation::Portrait), QSizeF(297, 420));
    // An unknown name gives an empty result here, not an exception; it is the loader that makes an
    // error of it.
    EXPECT_FALSE(paperSize(QStringLiteral("B4"), Orientation::Portrait));
}
