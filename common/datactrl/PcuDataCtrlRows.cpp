// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuDataCtrlRows.h"

#include "PcuDataCtrlHelper.h"
#include "PcuThisUtils.h"

#include "PelkName.h"
#include "XmlUtils.h"

#include <QtGui/QIcon>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QWidget>

#include <cmath>
#include <limits>

namespace pcu::datactrl {

using pelk::xml::trimSpaces;

pelk::Error internalError(const QString &description)
{
    return pelk::Error(pelk::ErrorNumber::Internal, description, pcu::ProductName());
}

pelk::Error duplicateKeyError()
{
    return pelk::Error(pelk::ErrorNumber::DuplicateKey, QStringLiteral("集合中的关键字不唯一"),
                       pcu::ProductName());
}

pelk::Error elementNotFoundError()
{
    return pelk::Error(pelk::ErrorNumber::InvalidCall, QStringLiteral("没有找到元素"), pcu::ProductName());
}

pelk::Error indexOutOfBoundsError()
{
    return pelk::Error(pelk::ErrorNumber::InvalidCall, QStringLiteral("索引超出范围"), pcu::ProductName());
}

QList<Node> dataRows(const Node &doc)
{
    return doc.selectNodes(QStringLiteral("//data[1]/row[@index!='0' or not (@index)]"));
}

Node sampleRow(const Node &doc)
{
    return doc.selectSingleNode(QStringLiteral("//data[1]/row[1]"));
}

std::optional<QString> resolveField(const Node &sample, const QString &fieldName, FieldMatch match)
{
    const QString wanted = trimSpaces(fieldName);
    if (wanted.isEmpty() || sample.isNull())
        return std::nullopt;
    std::optional<QString> found;
    for (Node child = sample.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeType() != pelk::xml::NodeType::Element || child.nodeName() != u"col")
            continue;
        const QString name = trimSpaces(child.attribute(QStringLiteral("name")));
        if (name.isEmpty() || !pelk::name::sameText(name, wanted))
            continue;
        found = name;
        if (match == FieldMatch::First)
            break;
    }
    return found;
}

Node findCol(const Node &row, const QString &name)
{
    if (name.isEmpty())
        return {};
    for (Node child = row.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeType() == pelk::xml::NodeType::Element && child.nodeName() == u"col"
            && child.hasAttribute(QStringLiteral("name")) && child.attribute(QStringLiteral("name")) == name)
            return child;
    }
    return {};
}

QString valueOrText(const Node &col)
{
    return col.isNull() ? QString() : XmlUtils::GetAttrValueOrText(col, QStringLiteral("value"), {});
}

CompareOp parseOperator(const QString &op)
{
    const QString text = op.trimmed();
    if (text == u"=")
        return CompareOp::Equal;
    if (text == u"!=")
        return CompareOp::NotEqual;
    if (text == u"<")
        return CompareOp::Less;
    if (text == u"<=")
        return CompareOp::LessEqual;
    if (text == u">")
        return CompareOp::Greater;
    if (text == u">=")
        return CompareOp::GreaterEqual;
    throw internalError(QStringLiteral("筛选运算符无效 - ") + op + u'.');
}

namespace {

// XPath's number(): optional white space, an optional "-", digits with an optional point (no sign
// "+", no exponent, no separators); NaN for anything else.
double xpathNumber(QStringView text)
{
    const auto isSpace = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    const QStringView body = text.mid(begin, end - begin);
    qsizetype i = body.startsWith(u'-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < body.size(); ++i) {
        if (body[i].isDigit() && body[i].unicode() < 128)
            digits = true;
        else if (body[i] == u'.' && !point)
            point = true;
        else
            return std::numeric_limits<double>::quiet_NaN();
    }
    if (!digits)
        return std::numeric_limits<double>::quiet_NaN();
    return body.toString().toDouble();
}

} // namespace

bool compareValue(const QString &value, CompareOp op, const QString &operand)
{
    switch (op) {
    case CompareOp::Equal:
        return value == operand;
    case CompareOp::NotEqual:
        return value != operand;
    default:
        break;
    }
    // NaN compares false with everything, as in XPath.
    const double a = xpathNumber(value);
    const double b = xpathNumber(operand);
    switch (op) {
    case CompareOp::Less:
        return a < b;
    case CompareOp::LessEqual:
        return a <= b;
    case CompareOp::Greater:
        return a > b;
    default:
        return a >= b;
    }
}

bool rowMatches(const Node &row, const QString &colName, CompareOp op, const QString &operand)
{
    const QString valueAttr = QStringLiteral("value");
    for (Node child = row.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeType() != pelk::xml::NodeType::Element || child.nodeName() != u"col"
            || !child.hasAttribute(QStringLiteral("name")) || child.attribute(QStringLiteral("name")) != colName
            || !child.hasAttribute(valueAttr))
            continue;
        if (compareValue(child.attribute(valueAttr), op, operand))
            return true;
    }
    return false;
}

QList<Node> filteredRows(const Node &doc, const std::optional<QString> &filterField, const QString &filterValue,
                         const QString &filterOperator)
{
    QList<Node> rows = dataRows(doc);
    if (!filterField)
        return rows;
    const CompareOp op = parseOperator(filterOperator);
    const QString operand = trimSpaces(filterValue);
    QList<Node> passing;
    for (const Node &row : rows) {
        if (rowMatches(row, *filterField, op, operand))
            passing.append(row);
    }
    return passing;
}

std::optional<qint32> variantPosition(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || number < std::numeric_limits<qint32>::min()
            || number > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(std::lround(number));
    }
    default:
        return std::nullopt;
    }
}

QString keyIndex(const QString &key)
{
    return pelk::name::asciiLower(key);
}

bool sameKey(const QString &a, const QString &b)
{
    return pelk::name::sameText(a, b);
}

QTreeWidgetItem *selectedTreeItem(const QTreeWidget *tree)
{
    QTreeWidgetItem *current = tree->currentItem();
    if (current != nullptr && current->isSelected())
        return current;
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QIcon controlImage(const QWidget *control, const QString &imageKey)
{
    if (control == nullptr || imageKey.isEmpty())
        return {};
    const QVariantMap images = control->property(PcuDataCtrlHelper::ImageListProperty).toMap();
    return images.value(imageKey).value<QIcon>();
}

} // namespace pcu::datactrl
