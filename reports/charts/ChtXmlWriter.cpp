// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChtXmlWriter.h"

#include "PelkConvert.h"
#include "XmlDocument.h"

namespace {

// Writes the two XML texts of a chart, its configuration and its data, each under a chart root.
// Both are made of col elements with a name and a value, gathered in named groups for the
// configuration and in numbered rows for the points. The series in one text and the values in the
// other are tied together by name alone, "1" for the first and "2" for the second.
pelk::xml::Node appendLeaf(pelk::xml::Document &doc, pelk::xml::Node &parent, const QString &name,
                           const QString &value)
{
    pelk::xml::Node col = doc.createElement(QStringLiteral("col"));
    col.setAttribute(QStringLiteral("name"), name);
    col.setAttribute(QStringLiteral("value"), value);
    return parent.appendChild(col);
}

void appendGroup(pelk::xml::Document &doc, pelk::xml::Node &root, const QString &group,
                 const QList<ChtXmlWriter::Leaf> &leaves)
{
    pelk::xml::Node node = root.appendChild(doc.createElement(group));
    for (const ChtXmlWriter::Leaf &leaf : leaves) {
        pelk::xml::Node col = appendLeaf(doc, node, leaf.name, leaf.value);
        // The type is written just for leaves that have one: the series {"1", "收入(元):", "BAR"}
        // gets type="BAR", while titles and options go without the attribute.
        if (!leaf.type.isEmpty())
            col.setAttribute(QStringLiteral("type"), leaf.type);
    }
}

pelk::xml::Node newChart(pelk::xml::Document &doc)
{
    return doc.appendChild(doc.createElement(QStringLiteral("chart")));
}

pelk::xml::Node appendBlock(pelk::xml::Document &doc, pelk::xml::Node &root, const QString &id)
{
    pelk::xml::Node data = root.appendChild(doc.createElement(QStringLiteral("data")));
    data.setAttribute(QStringLiteral("id"), id);
    return data;
}

} // namespace

QString ChtXmlWriter::ConfigXml(const Config &cConfig)
{
    pelk::xml::Document doc;
    pelk::xml::Node root = newChart(doc);
    appendGroup(doc, root, QStringLiteral("title"),
                {{QStringLiteral("left"), cConfig.titles.left, {}},
                 {QStringLiteral("top"), cConfig.titles.top, {}},
                 {QStringLiteral("right"), cConfig.titles.right, {}},
                 {QStringLiteral("bottom"), cConfig.titles.bottom, {}}});
    appendGroup(doc, root, QStringLiteral("showzero"), cConfig.showzero);
    appendGroup(doc, root, QStringLiteral("decimal"), cConfig.decimal);
    appendGroup(doc, root, QStringLiteral("serie"), cConfig.series);
    appendGroup(doc, root, QStringLiteral("option"), cConfig.options);
    // Serialised while doc is still alive, since root is a node of it.
    return root.xml();
}

QString ChtXmlWriter::DataXml(const Titles &cTitles, const QList<Point> &cPoints)
{
    pelk::xml::Document doc;
    pelk::xml::Node root = newChart(doc);
    // The data's title group lists the sides in this order, unlike the configuration's.
    appendGroup(doc, root, QStringLiteral("title"),
                {{QStringLiteral("left"), cTitles.left, {}},
                 {QStringLiteral("right"), cTitles.right, {}},
                 {QStringLiteral("top"), cTitles.top, {}},
                 {QStringLiteral("bottom"), cTitles.bottom, {}}});
    // The line and strip blocks are written empty; a chart without points likewise still gets its
    // point block.
    appendBlock(doc, root, QStringLiteral("line"));
    appendBlock(doc, root, QStringLiteral("strip"));
    pelk::xml::Node points = appendBlock(doc, root, QStringLiteral("point"));
    qint64 index = 0;
    for (const Point &point : cPoints) {
        pelk::xml::Node row = points.appendChild(doc.createElement(QStringLiteral("row")));
        // Raised before use, so the first row has index 1.
        row.setAttribute(QStringLiteral("index"), pelk::conv::numberText(++index));
        appendLeaf(doc, row, QStringLiteral("label"), point.label);
        // Values are named by position from 1. A point with 1200 and 300 gets a col "1" with 1200
        // and a col "2" with 300, after its label.
        for (qsizetype s = 0; s < point.values.size(); ++s)
            appendLeaf(doc, row, QString::number(s + 1), pelk::conv::numberText(point.values.at(s)));
    }
    return root.xml();
}
