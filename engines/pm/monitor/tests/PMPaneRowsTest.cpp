// SPDX-License-Identifier: GPL-3.0-or-later
// The rows a pane holds: a delivery merged by GUID, the held list written back with every text as
// it came, a held list given as text, the pop-up step writing again only what it marked.
#include "PMPaneRows.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "XmlDocument.h"
#include "XmlNode.h"

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace pmpanerowstest {

namespace {

QString Row(const QString &sCols)
{
    return QStringLiteral("<row>") + sCols + QStringLiteral("</row>");
}

QString Col(const QString &sName, const QString &sValue)
{
    pelk::xml::Document doc;
    pelk::xml::Node col = doc.appendChild(doc.createElement(QStringLiteral("col")));
    col.setAttribute(QStringLiteral("name"), sName);
    col.setAttribute(QStringLiteral("value"), sValue);
    return col.xml();
}

// Every row of the text as "name=value" pairs of the given names, rows joined by " / ".
QString Listed(const QString &sDataXml, const QStringList &cNames)
{
    PcuDataset set;
    EXPECT_TRUE(set.AddData(QStringLiteral("D"), sDataXml));
    QStringList rows;
    for (qint32 i = 1; i <= set.GetDataRowCount(QStringLiteral("D")); ++i) {
        const PcuGeneralItemsPtr row = set.GetDataRowColItems(QStringLiteral("D"), i);
        QStringList cells;
        for (const QString &name : cNames)
            cells << name + u'=' + row->GetItemValueByName(name);
        rows << cells.join(u',');
    }
    return rows.join(QStringLiteral(" / "));
}

const QStringList kNames{QStringLiteral("_guid_"), QStringLiteral("read_flag"), QStringLiteral("popup_flag"),
                         QStringLiteral("subject")};

} // namespace

TEST(PMPaneRows, HeldListKeepsEveryTextFlagAndOrderOfTheDelivery)
{
    struct Case {
        const char *name;
        QString subject;
    };
    const Case cases[] = {
        {"plain Chinese text", QStringLiteral("立案审查")},
        {"markup characters and both quotes", QStringLiteral("a<b & c>\"d\" 'e'")},
        {"line breaks and tabs inside", QStringLiteral("第一行\n第二行\t末")},
        {"empty", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PMPaneRows rows;
        QString err;
        const QString delivery = QStringLiteral("<data guid='g'>")
            + Row(Col(QStringLiteral("_guid_"), QStringLiteral("B")) + Col(QStringLiteral("subject"), c.subject))
            + Row(Col(QStringLiteral("subject"), QStringLiteral("x")) + Col(QStringLiteral("_guid_"), QStringLiteral("A")))
            + QStringLiteral("</data>");
        ASSERT_TRUE(rows.Merge(delivery, err)) << err.toStdString();
        EXPECT_EQ(Listed(rows.Xml(), kNames),
                  QStringLiteral("_guid_=B,read_flag=0,popup_flag=0,subject=") + c.subject
                      + QStringLiteral(" / _guid_=A,read_flag=0,popup_flag=0,subject=x"));
        // What the list loads: the three fields the merge keeps first, then the delivery's.
        ASSERT_EQ(rows.Rows().fields, kNames);
        ASSERT_EQ(rows.Rows().rows.size(), 2u);
        EXPECT_EQ(rows.Rows().rows[0].at(3), c.subject);
    }
}

TEST(PMPaneRows, HeldListGivenAsTextGivesItsFlagsToTheNextDelivery)
{
    PMPaneRows rows;
    rows.SetXml(QStringLiteral("<data><row><col name='_guid_' value='A'/><col name='read_flag' value='1'/>"
                               "<col name='popup_flag' value='1'/></row>"
                               "<row><col name='_guid_' value='A'/><col name='read_flag' value='0'/></row></data>"));
    // Not read until a delivery comes: the text is given back as it was.
    EXPECT_TRUE(rows.Rows().rows.empty());
    QString err;
    const QString delivery = QStringLiteral("<data>") + Row(Col(QStringLiteral("_guid_"), QStringLiteral("A")))
        + Row(Col(QStringLiteral("_guid_"), QStringLiteral("C"))) + QStringLiteral("</data>");
    ASSERT_TRUE(rows.Merge(delivery, err));
    EXPECT_EQ(Listed(rows.Xml(), kNames.first(3)), QStringLiteral("_guid_=A,read_flag=1,popup_flag=1 / _guid_=C,read_flag=0,popup_flag=0"));
    // The rows merged last give the flags from now on, the delivery's own flags replaced.
    ASSERT_TRUE(rows.Merge(QStringLiteral("<data>")
                               + Row(Col(QStringLiteral("_guid_"), QStringLiteral("C")) + Col(QStringLiteral("popup_flag"), QStringLiteral("1")))
                               + Row(Col(QStringLiteral("_guid_"), QStringLiteral("A"))) + QStringLiteral("</data>"),
                           err));
    EXPECT_EQ(Listed(rows.Xml(), kNames.first(3)), QStringLiteral("_guid_=C,read_flag=0,popup_flag=0 / _guid_=A,read_flag=1,popup_flag=1"));
    // A delivery that does not read leaves rows and text as they were.
    const QString kept = rows.Xml();
    EXPECT_FALSE(rows.Merge(QStringLiteral("<data><row>"), err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_EQ(rows.Xml(), kept);
    EXPECT_EQ(rows.Rows().rows.size(), 2u);
}

TEST(PMPaneRows, PopupStepMarksOnlyWhatPopsUpAndWritesOnlyWhenItMarked)
{
    PMPaneRows rows;
    QString err;
    ASSERT_TRUE(rows.Merge(QStringLiteral("<data>")
                               + Row(Col(QStringLiteral("_guid_"), QStringLiteral("A")) + Col(QStringLiteral("subject"), QStringLiteral("mine")))
                               + Row(Col(QStringLiteral("_guid_"), QStringLiteral("B")) + Col(QStringLiteral("subject"), QStringLiteral("theirs")))
                               + QStringLiteral("</data>"),
                           err));
    const auto theirs = [](const PcuGeneralItems &row) { return row.GetItemValueByName(QStringLiteral("subject")) == u"theirs"; };
    const auto build = [](const PcuGeneralItems &row) {
        return PMPaneRules::Popup{PMPaneRules::kPopupFromAlert, row.GetItemValueByName(QStringLiteral("_guid_"))};
    };
    QList<PMPaneRules::Popup> popups;
    ASSERT_TRUE(rows.MarkPopups(theirs, build, popups, err));
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups.at(0).request, QStringLiteral("B"));
    EXPECT_EQ(Listed(rows.Xml(), kNames.first(3)), QStringLiteral("_guid_=A,read_flag=0,popup_flag=0 / _guid_=B,read_flag=0,popup_flag=1"));
    const QString marked = rows.Xml();
    ASSERT_TRUE(rows.MarkPopups(theirs, build, popups, err));
    EXPECT_TRUE(popups.isEmpty());
    EXPECT_EQ(rows.Xml(), marked);
    // A held list given as text that does not read fails the step and stays.
    rows.SetXml(QStringLiteral("<data"));
    EXPECT_FALSE(rows.MarkPopups(theirs, build, popups, err));
    EXPECT_EQ(rows.Xml(), QStringLiteral("<data"));
}

} // namespace pmpanerowstest
