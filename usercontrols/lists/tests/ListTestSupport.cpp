// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListTestSupport.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecordModel.h"

#include "XmlDocument.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using pelk::xml::Document;
using pelk::xml::Node;

namespace {

// Helpers for the list tests: they turn short tables of names and values into the XML the lists
// take, and turn lists, columns and signals back into plain strings that a test can compare in one
// line. Row and column builders produce input, while the tree, field and event texts describe the
// result. The skin helpers fill a test skin from the default skin file in the source tree, which
// is loaded anew on each call.
Node appendRow(Document &doc, Node parent, const TestRow &row, const QString &index = {})
{
    Node element = parent.appendChild(doc.createElement(QStringLiteral("row")));
    if (!index.isEmpty())
        element.setAttribute(QStringLiteral("index"), index);
    for (const auto &[name, value] : row) {
        Node col = element.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("name"), name);
        col.setAttribute(QStringLiteral("value"), value);
    }
    return element;
}

QString defaultSkinFolder()
{
    // The folder ends with a slash because callers append file names directly.
    return QStringLiteral(PELK_SOURCE_DIR "/runtime/skin/");
}

Document defaultSkin()
{
    Document skin;
    // An EXPECT, since the fatal ASSERT forms need a function returning void. After a failed load
    // the test goes on with this document and is reported as failed.
    EXPECT_TRUE(skin.load(defaultSkinFolder() + QStringLiteral("default.skn"))) << skin.parseError().toStdString();
    return skin;
}

} // namespace

// Row 0 is a header whose values are the field names, taken from the first row; the data rows
// follow from index 1. One row {a: x} gives a header with a = a and then row 1 with a = x. Fields
// that appear only in later rows are missing from the header, and without rows the header is
// written with no columns.
QString DataXml(const QList<TestRow> &rows)
{
    Document doc;
    Node data = doc.appendChild(doc.createElement(QStringLiteral("data")));
    data.setAttribute(QStringLiteral("guid"), QStringLiteral("T"));
    TestRow header;
    if (!rows.isEmpty()) {
        for (const auto &[name, value] : rows.first())
            header.append({name, name});
    }
    appendRow(doc, data, header, QStringLiteral("0"));
    for (qsizetype i = 0; i < rows.size(); ++i)
        appendRow(doc, data, rows.at(i), QString::number(i + 1));
    return doc.xml();
}

QString RowXml(const TestRow &row)
{
    Document doc;
    Node root = doc.appendChild(doc.createElement(QStringLiteral("row")));
    for (const auto &[name, value] : row) {
        Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("name"), name);
        col.setAttribute(QStringLiteral("value"), value);
    }
    return doc.xml();
}

// Reads a row's XML back into pairs in document order, so the result can be compared with the row
// that went into RowXml. Empty text, as a signal may carry when there is no row, gives no pairs
// and is not a failure.
TestRow RowPairs(const QString &rowXml)
{
    TestRow pairs;
    if (rowXml.isEmpty())
        return pairs;
    Document doc;
    EXPECT_TRUE(doc.loadXml(rowXml)) << rowXml.toStdString();
    EXPECT_EQ(doc.documentElement().nodeName(), "row");
    for (Node col = doc.documentElement().firstChild(); col; col = col.nextSibling())
        pairs.append({col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value"))});
    return pairs;
}

// Writes the first item of each record, with children in brackets: A with children B and C,
// followed by E, reads "A[B C] E". It walks the records of the model, not the rows of the view, so
// the view's sorting does not show.
QString TreeText(const PucDataList &list)
{
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    // A std::function and not auto, because the lambda calls itself through the captured name.
    std::function<QString(const PucRecord *)> text = [&](const PucRecord *record) {
        QString out = record->Value(0);
        if (record->ChildCount() > 0) {
            QStringList children;
            for (qint32 i = 0; i < record->ChildCount(); ++i)
                children << text(record->Child(i));
            out += u'[' + children.join(u' ') + u']';
        }
        return out;
    };
    QStringList top;
    for (qint32 i = 0; i < model->TopCount(); ++i)
        top << text(model->Top(i));
    return top.join(u' ');
}

QString FieldsWhere(const PucListControl &list, const std::function<bool(qint32, const PucColumn &)> &test)
{
    const PucRecordModel *model = list.DataListControl()->RecordModel();
    QStringList fields;
    for (qint32 i = 0; i < model->ColumnCount(); ++i) {
        if (test(i, model->Column(i)))
            fields << model->Column(i).field;
    }
    return fields.join(u' ');
}

// Edits a cell the way a user does: opens the editor, lets the caller fill it, then presses
// Return. The index must belong to the model the grid shows.
void EditCell(PucListView *grid, const QModelIndex &index, const std::function<void(QWidget *)> &enter)
{
    grid->setCurrentIndex(index);
    grid->edit(index);
    QWidget *editor = grid->indexWidget(index);
    // ASSERT leaves only this function. The calling test runs on, so its later checks may fail as
    // well.
    ASSERT_NE(editor, nullptr);
    enter(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits what the editor holds once the key has been handled.
    QCoreApplication::processEvents();
}

QString ColumnDefinition(const QList<TestColumn> &columns)
{
    Document doc;
    Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const TestColumn &column : columns) {
        Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("field"), column.field);
        col.setAttribute(QStringLiteral("caption"), column.caption);
        col.setAttribute(QStringLiteral("width"), column.width);
        col.setAttribute(QStringLiteral("visible"), column.visible);
        // Empty parts are skipped, so an empty extra or a trailing semicolon adds no attribute.
        // "removable=0;align=c" adds two.
        for (const QString &pair : column.extra.split(u';', Qt::SkipEmptyParts)) {
            // Splits at the first equals sign, so a value may itself contain one.
            const qsizetype eq = pair.indexOf(u'=');
            col.setAttribute(pair.left(eq), pair.mid(eq + 1));
        }
    }
    return doc.xml();
}

// The order matters to tests that address columns by number: _guid_ is 0 and hidden, case_status
// is 3.
QString CaseColumns()
{
    return ColumnDefinition({
        {QStringLiteral("_guid_"), {}, QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("selectable=0")},
        {QStringLiteral("case_id"), QStringLiteral("卷宗编号"), QStringLiteral("110"), QStringLiteral("1"), {}},
        {QStringLiteral("case_name"), QStringLiteral("名　　称"), QStringLiteral("160"), QStringLiteral("1"), {}},
        {QStringLiteral("case_status"), QStringLiteral("卷宗状态"), QStringLiteral("80"), QStringLiteral("1"),
         QStringLiteral("removable=0;align=c")},
    });
}

// Notes each signal as one text, in the order of arrival. The log is the context object of the
// connections, so they end when either the log or the list is destroyed.
EventLog::EventLog(PucDataList *list)
{
    connect(list, &PucDataList::SelectionChanged, this, [this] { events << QStringLiteral("SelectionChanged"); });
    // Only whether row XML came along is noted here, as "xml" or nothing, while a right click
    // notes the XML in full.
    connect(list, &PucDataList::RowDblClick, this, [this](const QString &key, const QString &xml, const QString &field) {
        events << QStringLiteral("RowDblClick(%1, %2, %3)").arg(key, xml.isEmpty() ? QString() : QStringLiteral("xml"), field);
    });
    connect(list, &PucDataList::RowRClick, this, [this](const QString &key, const QString &xml, const QString &field) {
        events << QStringLiteral("RowRClick(%1, %2, %3)").arg(key, xml, field);
    });
    connect(list, &PucDataList::DataItemChanged, this, [this, list](PucListView *grid, const QString &key) {
        EXPECT_EQ(grid, list->DataListControl());
        events << QStringLiteral("DataItemChanged(%1)").arg(key);
    });
}

// Empties the log as it answers, so each call covers only what happened since the last one; no
// events give an empty string.
QString EventLog::take()
{
    const QString all = events.join(u' ');
    events.clear();
    return all;
}

// Tells two cases apart: a key listed in failing answers false, while an option that was never set
// answers true with an empty value. The output is cleared first, so neither case leaves the
// caller's old text in it.
bool TestSkin::GetOption(const QString &sSectionID, const QString &sGroupID, const QString &sOptionName,
                         QString &sOptValue)
{
    const QString key = sSectionID + u'/' + sGroupID + u'/' + sOptionName;
    sOptValue.clear();
    if (failing.contains(key))
        return false;
    sOptValue = options.value(key);
    return true;
}

QIcon NotingSkin::GetSmallIcon(const QString &sIconID, const QString &sMaskID)
{
    // Noted before the lookup, so a request counts whatever icon comes back.
    asked << sIconID + u'|' + sMaskID;
    return TestSkin::GetSmallIcon(sIconID, sMaskID);
}

// Maps each icon name of one group to the full path of its picture. The group name goes into the
// query between single quotes and so must not contain one.
QHash<QString, QString> DefaultSkinIcons(const QString &group)
{
    QHash<QString, QString> icons;
    const Document skin = defaultSkin();
    for (const Node &option :
         skin.selectNodes(QStringLiteral("/config/section[@id='icon']/group[@id='%1']/option").arg(group))) {
        icons.insert(option.attribute(QStringLiteral("name")),
                     defaultSkinFolder() + QStringLiteral("default/") + option.attribute(QStringLiteral("value")));
    }
    return icons;
}

// Adds to what the skin already holds: entries with the same key are replaced, others stay.
void UseDefaultSkin(TestSkin &skin)
{
    const Document file = defaultSkin();
    // Names in info are stored in lower case, whereas option keys below keep their spelling.
    for (const Node &option : file.selectNodes(QStringLiteral("/config/section[@id='definition']/group/option")))
        skin.info.insert(option.attribute(QStringLiteral("name")).toLower(), option.attribute(QStringLiteral("value")));
    for (const Node &group : file.selectNodes(QStringLiteral("/config/section[@id='puc']/group"))) {
        for (const Node &option : group.selectNodes(QStringLiteral("option"))) {
            // The same section/group/option form that GetOption builds, such as
            // "puc/colorset/gridlinecolor"; a different form here would make every lookup come
            // back empty.
            skin.options.insert(QStringLiteral("puc/") + group.attribute(QStringLiteral("id")) + u'/'
                                    + option.attribute(QStringLiteral("name")),
                                option.attribute(QStringLiteral("value")));
        }
    }
    const QHash<QString, QString> pictures = DefaultSkinIcons(QStringLiteral("icons16"));
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        skin.icons.insert(it.key(), QIcon(it.value()));
}
