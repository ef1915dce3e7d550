// SPDX-License-Identifier: GPL-3.0-or-later
#include "PucColumn.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkShownForm.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include <QtCore/QHash>

namespace {

using pelk::xml::Node;

// Turns a column definition into PucColumn values and a cell's stored text into the text shown.
// ReadDefinition answers from a cache kept per thread or has readDefinition walk the root's
// children, where small helpers map attribute texts to flags, alignments and forms. A failure
// leaves as pelk::Error before anything is cached. DisplayText looks up the constraint caption
// first, then applies the amount or date form, then the display format.
bool readFlag(const Node &col, const QString &name, const char *def)
{
    const QString text = XmlUtils::GetAttrValue(col, name, QString::fromLatin1(def));
    const std::optional<double> number = pelk::conv::toNumber(text);
    // A text such as "yes" fails the whole definition; it does not fall back to the default.
    if (!number)
        throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
    return *number != 0;
}

Qt::Alignment readHeaderAlignment(const QString &text)
{
    const QString code = text.toLower();
    if (code == u"l")
        return Qt::AlignLeft;
    if (code == u"r")
        return Qt::AlignRight;
    // "c" has no branch of its own: it lands here together with unknown and empty codes.
    return Qt::AlignHCenter;
}

// Differs from the header's reading in its fallback: an unknown or empty code means left here but
// centred there, so the two cannot be merged.
Qt::Alignment readCellAlignment(const QString &text)
{
    const QString code = text.toLower();
    if (code == u"c")
        return Qt::AlignHCenter;
    if (code == u"r")
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

PucColumn::Form readForm(const QString &text)
{
    const QString code = text.toLower();
    if (code == u"amount")
        return PucColumn::Form::Amount;
    if (code == u"date")
        return PucColumn::Form::Date;
    if (code == u"datetime")
        return PucColumn::Form::DateTime;
    return PucColumn::Form::Text;
}

QList<PucColumn> readDefinition(const QString &sColumnDefinitionXml)
{
    pelk::xml::Document doc;
    if (!doc.loadXml(sColumnDefinitionXml))
        throw pelk::Error(-1, QStringLiteral("Invalid Data List Column Definition."));

    QList<PucColumn> columns;
    const Node root = doc.documentElement();
    for (Node col = root.firstChild(); col; col = col.nextSibling()) {
        // Skips comments, text between the columns and other elements; the name must match in
        // case.
        if (col.nodeType() != pelk::xml::NodeType::Element || col.nodeName() != u"col")
            continue;
        PucColumn column;
        column.field = XmlUtils::GetAttrValue(col, QStringLiteral("field"), {});
        column.caption = XmlUtils::GetAttrValue(col, QStringLiteral("caption"), {});
        column.headerAlignment = readHeaderAlignment(XmlUtils::GetAttrValue(col, QStringLiteral("capalign"), QStringLiteral("l")));
        column.cellAlignment = readCellAlignment(XmlUtils::GetAttrValue(col, QStringLiteral("align"), QStringLiteral("l")));
        const double width = pelk::conv::val(XmlUtils::GetAttrValue(col, QStringLiteral("width"), QStringLiteral("10")));
        // A number that does not fit 32 bits becomes 0, and a negative one is raised to 0.
        column.width = qMax(0, pelk::conv::toInt32(width).value_or(0));
        // Any of these flags may throw; the columns read so far are then dropped with the local
        // list, so no caller gets half a definition.
        column.visible = readFlag(col, QStringLiteral("visible"), "1");
        column.selectable = readFlag(col, QStringLiteral("selectable"), "1");
        column.resizable = readFlag(col, QStringLiteral("resizable"), "1");
        column.removable = readFlag(col, QStringLiteral("removable"), "1");
        column.editable = readFlag(col, QStringLiteral("editable"), "0");
        column.sortable = readFlag(col, QStringLiteral("sortable"), "1");
        column.treeColumn = readFlag(col, QStringLiteral("treecolumn"), "0");
        column.form = readForm(XmlUtils::GetAttrValue(col, QStringLiteral("form"), {}));
        columns.append(column);
    }
    return columns;
}

} // namespace

QString PucColumn::DisplayText(const QString &sValue) const
{
    // The caption replaces the value before the form is applied, so a form works on the caption,
    // not on the code behind it.
    QString text = ConstraintText(sValue);
    // dateOnly wins over the column's form, even over Amount.
    switch (dateOnly ? Form::Date : form) {
    case Form::Amount: text = pelk::shown::amountText(text); break;
    case Form::Date: text = pelk::shown::dateText(text); break;
    case Form::DateTime: text = pelk::shown::dateTimeText(text); break;
    case Form::Text: break;
    }
    // An empty text returns before the format is applied; otherwise "%s%%" would show a lone "%"
    // in empty cells.
    if (displayFormat.isEmpty() || text.isEmpty())
        return text;
    QString shown;
    // One pass over the format, so a "%s" inside the cell's own text is not replaced in turn. With
    // "%s%%" and "30.00", the first pair adds "30.00" and the second "%", giving "30.00%".
    for (qsizetype i = 0; i < displayFormat.size(); ++i) {
        const QChar c = displayFormat.at(i);
        // Past the end this is a null character that matches neither pair, so a single "%" at the
        // end is copied as it is.
        const QChar next = i + 1 < displayFormat.size() ? displayFormat.at(i + 1) : QChar();
        if (c == u'%' && next == u's') {
            shown += text;
            ++i;
        } else if (c == u'%' && next == u'%') {
            shown += u'%';
            ++i;
        } else {
            shown += c;
        }
    }
    return shown;
}

QString PucColumn::ConstraintText(const QString &sValue) const
{
    if (constraints.isEmpty())
        return sValue;
    bool ok = false;
    qint32 value = sValue.toInt(&ok);
    if (!ok) {
        // For whole numbers written another way: "2.0" fails toInt but still finds the caption of
        // 2.
        const std::optional<double> number = pelk::conv::toNumber(sValue);
        const std::optional<qint32> whole = number ? pelk::conv::toInt32(*number) : std::nullopt;
        if (!whole)
            return sValue;
        value = *whole;
    }
    // When two constraints share a value, the first one's caption is shown.
    for (const PucConstraint &constraint : constraints) {
        if (constraint.value == value)
            return constraint.caption;
    }
    return sValue;
}

QList<PucColumn> PucColumn::ReadDefinition(const QString &sColumnDefinitionXml)
{
    // Windows give the same few definitions every time they open: each is read once a thread.
    constexpr qsizetype kKept = 32;
    // One cache for each thread, so no lock is needed.
    thread_local QHash<QString, QList<PucColumn>> read;
    // The returned list shares its data with the cached one until the caller changes it; the
    // change then goes to the caller's own copy.
    if (const auto known = read.constFind(sColumnDefinitionXml); known != read.constEnd())
        return *known;
    // A definition that throws never reaches the insert, so it is read, and fails, again at the
    // next call.
    QList<PucColumn> columns = readDefinition(sColumnDefinitionXml);
    // The cache is emptied whole, not entry by entry: the 33rd different definition clears the 32
    // kept and then stands alone.
    if (read.size() >= kKept)
        read.clear();
    read.insert(sColumnDefinitionXml, columns);
    return columns;
}

