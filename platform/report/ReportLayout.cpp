// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportLayout.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkName.h"
#include "XmlDocument.h"

#include <QtCore/QFile>
#include <QtCore/QSet>

namespace pelk::report {

namespace {

// Being [[noreturn]] lets flag, fontFamily and similar functions end on a refusal without
// returning a value. The throw also means that no half-read layout reaches a caller: reading stops
// at the first fault.
[[noreturn]] void refuse(const QString &what)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("报表格式文件有误，请重新安装程序。详情：") + what);
}

// The element's name with the line it starts on, for the refusal texts.
QString where(const xml::Node &node)
{
    return QStringLiteral("<") + node.nodeName() + QStringLiteral(">");
}

// Refuses every attribute of the element that is not in the allowed list.
void checkAttributes(const xml::Node &node, std::initializer_list<const char16_t *> allowed)
{
    // Checking names up front turns a misspelled attribute into a refusal; otherwise the reader
    // would quietly use the default for the name it expected. Names are compared with case, so
    // "Width" is unknown where "width" is allowed. A missing attribute is not noticed here; that
    // is left to the readers of the single values.
    for (const xml::Node &attribute : node.attributes()) {
        const QString name = attribute.nodeName();
        bool known = false;
        for (const char16_t *a : allowed)
            known = known || name == QStringView(a);
        if (!known)
            refuse(QStringLiteral("unknown attribute %1 of %2").arg(name, where(node)));
    }
}

// Reads an attribute as a length or size. An absent one gives def as it stands, without the range
// check, unless required is set, in which case it is refused. A present one must convert to a
// number from 0 to 10000, so "-1" and "10001" are refused while 0 passes; callers that cannot take
// 0 test for it themselves.
double number(const xml::Node &node, const QString &attribute, double def, bool required = false)
{
    if (!node.hasAttribute(attribute)) {
        if (required)
            refuse(QStringLiteral("%1 needs %2").arg(where(node), attribute));
        return def;
    }
    const QString text = node.attribute(attribute);
    const auto value = conv::toNumber(text);
    if (!value || *value < 0 || *value > 10000)
        refuse(QStringLiteral("%1 of %2 is no length: %3").arg(attribute, where(node), text));
    return *value;
}

// A signed coordinate (line ends may lie left of or above the band's corner only by design error;
// still a number).
double coordinate(const xml::Node &node, const QString &attribute)
{
    // The last argument makes the attribute required, so the 0 passed as default is never handed
    // back for an absent coordinate.
    return number(node, attribute, 0, true);
}

bool flag(const xml::Node &node, const QString &attribute)
{
    // An absent flag reads as "0" and so is false. Only the four lower-case spellings below are
    // taken; "yes" or "TRUE" is refused and not guessed at.
    const QString text = node.attribute(attribute, QStringLiteral("0"));
    if (text == u"1" || text == u"true")
        return true;
    if (text == u"0" || text == u"false")
        return false;
    refuse(QStringLiteral("%1 of %2 is no flag: %3").arg(attribute, where(node), text));
}

QString identifier(const xml::Node &node, const QString &attribute)
{
    // The dot is refused separately from the name check so that the value stays one plain table or
    // column name and cannot become a qualified "TABLE.column".
    const QString text = node.attribute(attribute);
    // Column and object names are plain identifiers: they are quoted into the data file's query.
    if (!name::isValid(text) || text.contains(u'.'))
        refuse(QStringLiteral("%1 of %2 is no name: %3").arg(attribute, where(node), text));
    return text;
}

// Maps the accepted spellings to one family name for each face, so later code meets two names at
// most: "宋体" and "新宋体" both come back as "AR PL UMing CN". Without the attribute the inherited
// family is returned: the root's for a text, the built-in one for the root.
QString fontFamily(const xml::Node &node, const QString &inherited)
{
    if (!node.hasAttribute(QStringLiteral("font")))
        return inherited;
    const QString text = node.attribute(QStringLiteral("font"));
    // Only the two faces whose PDF text layer copies out unchanged (see the design notes on fonts).
    if (text == u"宋体" || text == u"新宋体" || text == u"AR PL UMing CN")
        return QStringLiteral("AR PL UMing CN");
    if (text == u"黑体" || text == u"WenQuanYi Zen Hei")
        return QStringLiteral("WenQuanYi Zen Hei");
    refuse(QStringLiteral("font of %1 is not one of the report faces: %2").arg(where(node), text));
}

// What a text takes over when it does not set its own value. fromXml fills this from the root's
// attributes before it reads any band; the values here hold when the root is silent too.
struct Defaults
{
    QString family = QStringLiteral("AR PL UMing CN");
    double size = 10;
    double cellPadding = 1;
};

// Reads one text object and checks it against its band. The order matters: the source is settled
// first, because the meaning of the element's content, the bands allowed and the use of format all
// depend on it.
ReportObject readText(const xml::Node &node, const Defaults &defaults, BandKind band)
{
    checkAttributes(node, {u"x", u"y", u"width", u"height", u"field", u"sum", u"count", u"name", u"font",
                           u"font-size", u"bold", u"italic", u"align", u"valign", u"wrap", u"grow", u"border",
                           u"format", u"pen-width", u"padding"});
    ReportObject o;
    o.kind = ObjectKind::Text;
    o.box = QRectF(coordinate(node, QStringLiteral("x")), coordinate(node, QStringLiteral("y")),
                   number(node, QStringLiteral("width"), 0, true), number(node, QStringLiteral("height"), 0, true));
    // number lets 0 through, so a box without width or height has to be refused here. A positive
    // width is also what the padding test further down builds on.
    if (o.box.width() <= 0 || o.box.height() <= 0)
        refuse(QStringLiteral("%1 has an empty box").arg(where(node)));
    // Each source attribute found overwrites the one before it, so the count is what reveals a
    // clash: a text with both field and sum would otherwise end up as a sum without a word.
    int sources = 0;
    for (const auto &[attribute, source] :
         {std::pair{QStringLiteral("field"), TextSource::Field}, std::pair{QStringLiteral("sum"), TextSource::Sum},
          std::pair{QStringLiteral("count"), TextSource::Count}, std::pair{QStringLiteral("name"), TextSource::Named}}) {
        if (node.hasAttribute(attribute)) {
            ++sources;
            o.source = source;
            o.value = identifier(node, attribute);
        }
    }
    if (sources > 1)
        refuse(QStringLiteral("%1 takes one of field, sum, count and name").arg(where(node)));
    // The content plays a different part for each source: it is the literal text when there is no
    // source attribute, the initial text of a named object, and must be empty for field, sum and
    // count, whose text comes from the data.
    const QString content = node.text();
    if (sources == 0) {
        o.value = content;
        // A literal becomes a page text by its content alone, with no attribute for it. "Page
        // {page} of {pages}" is treated so, and is then held to the page header and footer by the
        // test below.
        if (content.contains(u"{page}") || content.contains(u"{pages}"))
            o.source = TextSource::Page;
    } else if (o.source == TextSource::Named) {
        o.format = content; // the named object's text until a module sets it
    } else if (!content.isEmpty()) {
        refuse(QStringLiteral("%1 bound to a column holds text").arg(where(node)));
    }
    // What remains refused for a sum or count is the detail band, the page header and the
    // sub-bands, which include the table bands, since those are read with the same kind.
    if ((o.source == TextSource::Sum || o.source == TextSource::Count) &&
        band != BandKind::GroupHeader && band != BandKind::GroupFooter && band != BandKind::ReportHeader &&
        band != BandKind::ReportFooter && band != BandKind::PageFooter)
        refuse(QStringLiteral("%1 sums only in group, report and page footers or group and report headers")
                   .arg(where(node)));
    if (o.source == TextSource::Field && band == BandKind::PageHeader)
        refuse(QStringLiteral("%1 reads a column in the page header").arg(where(node)));
    if (o.source == TextSource::Page && band != BandKind::PageHeader && band != BandKind::PageFooter)
        refuse(QStringLiteral("%1 numbers pages outside the page header and footer").arg(where(node)));
    // For a named text the format member already holds its initial text, so a format attribute
    // would overwrite that text; hence the refusal in the second branch.
    if (o.source != TextSource::Named && node.hasAttribute(QStringLiteral("format")))
        o.format = node.attribute(QStringLiteral("format"));
    else if (node.hasAttribute(QStringLiteral("format")))
        refuse(QStringLiteral("%1: a named text has no format").arg(where(node)));
    o.fontFamily = fontFamily(node, defaults.family);
    o.fontSize = number(node, QStringLiteral("font-size"), defaults.size);
    // The range is tested after the default is applied, so it covers an inherited size as well. A
    // root font-size of 100 passes number, but the first text that inherits it is refused here.
    if (o.fontSize < 4 || o.fontSize > 72)
        refuse(QStringLiteral("font-size of %1 is out of 4 to 72 points").arg(where(node)));
    o.bold = flag(node, QStringLiteral("bold"));
    o.italic = flag(node, QStringLiteral("italic"));
    const QString align = node.attribute(QStringLiteral("align"), QStringLiteral("left"));
    if (align == u"left")
        o.align = HAlign::Left;
    else if (align == u"center")
        o.align = HAlign::Center;
    else if (align == u"right")
        o.align = HAlign::Right;
    else
        refuse(QStringLiteral("align of %1 is not left, center or right: %2").arg(where(node), align));
    const QString valign = node.attribute(QStringLiteral("valign"), QStringLiteral("top"));
    if (valign == u"top")
        o.valign = VAlign::Top;
    else if (valign == u"middle")
        o.valign = VAlign::Middle;
    else if (valign == u"bottom")
        o.valign = VAlign::Bottom;
    else
        refuse(QStringLiteral("valign of %1 is not top, middle or bottom: %2").arg(where(node), valign));
    o.wrap = flag(node, QStringLiteral("wrap"));
    o.grow = flag(node, QStringLiteral("grow"));
    // Growing means getting taller for more lines, and a text that does not wrap gives no reason
    // for more of them.
    if (o.grow && !o.wrap)
        refuse(QStringLiteral("%1 grows without wrapping").arg(where(node)));
    if (o.grow && (band == BandKind::PageHeader || band == BandKind::PageFooter))
        refuse(QStringLiteral("%1 grows in a page band").arg(where(node)));
    o.border = flag(node, QStringLiteral("border"));
    // Passing the member's own value as default keeps the initial pen width of ReportObject when
    // the attribute is absent.
    o.penWidth = number(node, QStringLiteral("pen-width"), o.penWidth);
    // The root's cell padding applies only to bordered texts; an unbordered one gets 0 unless it
    // sets its own. Padding counts on both sides: with a padding of 1, a box 2 wide is refused
    // because 2 * 1 >= 2, while one 2.5 wide keeps 0.5 for its text.
    o.padding = number(node, QStringLiteral("padding"), o.border ? defaults.cellPadding : 0);
    if (o.padding < 0 || 2 * o.padding >= o.box.width())
        refuse(QStringLiteral("padding of %1 leaves no room for its text").arg(where(node)));
    return o;
}

// Reads the objects that hold no text. The last branch takes whatever is neither line nor rect for
// an image, so the caller must pass only these three tags, as readBand does.
ReportObject readShape(const xml::Node &node)
{
    ReportObject o;
    const QString tag = node.nodeName();
    if (tag == u"line") {
        checkAttributes(node, {u"x1", u"y1", u"x2", u"y2", u"pen-width"});
        o.kind = ObjectKind::Line;
        o.line = QLineF(coordinate(node, QStringLiteral("x1")), coordinate(node, QStringLiteral("y1")),
                        coordinate(node, QStringLiteral("x2")), coordinate(node, QStringLiteral("y2")));
        // The box is normalized so that the band check on its bottom edge works whichever way the
        // line was drawn. From (50, 5) to (10, 2) the box starts at (10, 2), is 40 by 3, and has
        // its bottom at 5. A level line gives a box of height 0, which is allowed for shapes.
        o.box = QRectF(o.line.p1(), o.line.p2()).normalized();
    } else if (tag == u"rect") {
        checkAttributes(node, {u"x", u"y", u"width", u"height", u"pen-width"});
        o.kind = ObjectKind::Rect;
        o.box = QRectF(coordinate(node, QStringLiteral("x")), coordinate(node, QStringLiteral("y")),
                       number(node, QStringLiteral("width"), 0, true), number(node, QStringLiteral("height"), 0, true));
    } else {
        checkAttributes(node, {u"x", u"y", u"width", u"height", u"src"});
        o.kind = ObjectKind::Image;
        o.box = QRectF(coordinate(node, QStringLiteral("x")), coordinate(node, QStringLiteral("y")),
                       number(node, QStringLiteral("width"), 0, true), number(node, QStringLiteral("height"), 0, true));
        o.image = node.attribute(QStringLiteral("src"));
        // Pictures come with the program, never from a path a layout could point anywhere.
        if (!o.image.startsWith(QStringLiteral(":/")) || o.image.contains(QStringLiteral("..")))
            refuse(QStringLiteral("<image> src is no resource path: ") + o.image);
    }
    if (node.hasChildNodes())
        refuse(QStringLiteral("%1 holds content").arg(where(node)));
    // An image always gets the default here, as its attribute list above does not admit pen-width.
    o.penWidth = number(node, QStringLiteral("pen-width"), o.penWidth);
    return o;
}

// Reads a band of any kind with its objects. The kind is passed in by the caller and not taken
// from the tag, because <sub-band> and <table-band> are both read as SubBand.
ReportBand readBand(const xml::Node &node, BandKind kind, const Defaults &defaults)
{
    if (kind == BandKind::SubBand)
        checkAttributes(node, {u"height", u"keep-with-next", u"table", u"link-field", u"master-field"});
    else
        checkAttributes(node, {u"height", u"keep-with-next"});
    ReportBand band;
    band.kind = kind;
    band.height = number(node, QStringLiteral("height"), 0, true);
    band.keepWithNext = flag(node, QStringLiteral("keep-with-next"));
    if (kind == BandKind::SubBand) {
        band.table = identifier(node, QStringLiteral("table"));
        // Either both link attributes are present or neither is. Without them linkField stays
        // empty, and columnsRead tests just that to tell an unlinked band from a linked one.
        const bool link = node.hasAttribute(QStringLiteral("link-field"));
        if (link != node.hasAttribute(QStringLiteral("master-field")))
            refuse(QStringLiteral("<sub-band> takes link-field and master-field together"));
        if (link) {
            band.linkField = identifier(node, QStringLiteral("link-field"));
            band.masterField = identifier(node, QStringLiteral("master-field"));
        }
    }
    for (const xml::Node &child : node.childNodes()) {
        // Comments may stand between objects. Any other node that is not an element is refused, so
        // stray text cannot vanish from the report unnoticed.
        if (child.nodeType() == xml::NodeType::Comment)
            continue;
        if (child.nodeType() != xml::NodeType::Element)
            refuse(QStringLiteral("%1 holds text outside its objects").arg(where(node)));
        const QString tag = child.nodeName();
        ReportObject o;
        if (tag == u"text")
            o = readText(child, defaults, kind);
        else if (tag == u"line" || tag == u"rect" || tag == u"image")
            o = readShape(child);
        else
            refuse(QStringLiteral("unknown element %1 in %2").arg(where(child), where(node)));
        // The small tolerance absorbs rounding in the sum of y and height. An object at 0.1 with
        // height 0.2 ends at 0.30000000000000004 in doubles and would otherwise be refused in a
        // band of height 0.3 that it fits exactly.
        if (o.box.bottom() > band.height + 1e-9)
            refuse(QStringLiteral("%1 reaches below its band %2").arg(where(child), where(node)));
        band.objects.push_back(std::move(o));
    }
    return band;
}

// The filled slot itself records that the element was seen, so a second one is refused before it
// is read and never replaces the first.
void setOnce(std::optional<ReportBand> &slot, const xml::Node &node, BandKind kind, const Defaults &defaults)
{
    if (slot)
        refuse(QStringLiteral("%1 appears twice").arg(where(node)));
    slot = readBand(node, kind, defaults);
}

} // namespace

// Builds the layout in three steps: the root's attributes, then the bands in document order, then
// the checks that need the finished layout. A fault in any step throws, so a layout that is
// returned has passed them all.
ReportLayout ReportLayout::fromXml(const QString &text)
{
    xml::Document doc;
    if (!doc.loadXml(text))
        refuse(QStringLiteral("not well-formed: ") + doc.parseError());
    const xml::Node root = doc.documentElement();
    if (root.nodeName() != u"report")
        refuse(QStringLiteral("the root element is not <report>"));
    checkAttributes(root, {u"name", u"paper", u"orientation", u"margin-left", u"margin-top", u"margin-right",
                           u"margin-bottom", u"table", u"font", u"font-size", u"min-font-size", u"cell-padding"});
    ReportLayout layout;
    layout.name = root.attribute(QStringLiteral("name"));
    layout.paper = root.attribute(QStringLiteral("paper"), QStringLiteral("A4"));
    const QString orientation = root.attribute(QStringLiteral("orientation"), QStringLiteral("portrait"));
    if (orientation == u"portrait")
        layout.orientation = Orientation::Portrait;
    else if (orientation == u"landscape")
        layout.orientation = Orientation::Landscape;
    else
        refuse(QStringLiteral("orientation is not portrait or landscape: ") + orientation);
    // The size is looked up only to learn whether the paper is known; the layout keeps the name as
    // written, and paperSize ignores its case.
    if (!paperSize(layout.paper, layout.orientation))
        refuse(QStringLiteral("unknown paper: ") + layout.paper);
    layout.marginLeft = number(root, QStringLiteral("margin-left"), layout.marginLeft);
    layout.marginTop = number(root, QStringLiteral("margin-top"), layout.marginTop);
    layout.marginRight = number(root, QStringLiteral("margin-right"), layout.marginRight);
    layout.marginBottom = number(root, QStringLiteral("margin-bottom"), layout.marginBottom);
    if (root.hasAttribute(QStringLiteral("table")))
        layout.table = identifier(root, QStringLiteral("table"));
    // This must be complete before the loop below starts, because readText copies the values into
    // each object; a later change here would not reach objects already read.
    Defaults defaults;
    defaults.family = fontFamily(root, defaults.family);
    defaults.size = number(root, QStringLiteral("font-size"), defaults.size);
    layout.minFontSize = number(root, QStringLiteral("min-font-size"), layout.minFontSize);
    if (layout.minFontSize < 4 || layout.minFontSize > 72)
        refuse(QStringLiteral("min-font-size is out of 4 to 72 points"));
    layout.cellPadding = number(root, QStringLiteral("cell-padding"), layout.cellPadding);
    if (layout.cellPadding < 0 || layout.cellPadding > 10)
        refuse(QStringLiteral("cell-padding is out of 0 to 10 mm"));
    // Copied only after the range check, so texts inherit a padding from 0 to 10 mm.
    defaults.cellPadding = layout.cellPadding;

    // Document order carries meaning here: which bands have been read so far decides whether a
    // group or sub-band is accepted and which list a table band joins. Moving an element in the
    // XML can therefore change the report or get it refused.
    for (const xml::Node &child : root.childNodes()) {
        if (child.nodeType() == xml::NodeType::Comment)
            continue;
        if (child.nodeType() != xml::NodeType::Element)
            refuse(QStringLiteral("<report> holds text outside its bands"));
        const QString tag = child.nodeName();
        if (tag == u"page-header") {
            setOnce(layout.pageHeader, child, BandKind::PageHeader, defaults);
        } else if (tag == u"report-header") {
            setOnce(layout.reportHeader, child, BandKind::ReportHeader, defaults);
        } else if (tag == u"group") {
            checkAttributes(child, {u"field"});
            // Groups have to come before the detail band; they are kept in the order they are
            // written.
            if (layout.detail)
                refuse(QStringLiteral("<group> after <detail>"));
            ReportGroup group;
            group.field = identifier(child, QStringLiteral("field"));
            // Header and footer are both optional, and the slots belong to this one group, so
            // every group may have its own pair. Text needs no separate test: its node name
            // matches neither section and it falls to the refusal.
            for (const xml::Node &section : child.childNodes()) {
                if (section.nodeType() == xml::NodeType::Comment)
                    continue;
                if (section.nodeName() == u"group-header")
                    setOnce(group.header, section, BandKind::GroupHeader, defaults);
                else if (section.nodeName() == u"group-footer")
                    setOnce(group.footer, section, BandKind::GroupFooter, defaults);
                else
                    refuse(QStringLiteral("unknown element %1 in <group>").arg(where(section)));
            }
            layout.groups.push_back(std::move(group));
        } else if (tag == u"detail") {
            setOnce(layout.detail, child, BandKind::Detail, defaults);
        } else if (tag == u"sub-band") {
            if (!layout.detail)
                refuse(QStringLiteral("<sub-band> before <detail>"));
            layout.subBands.push_back(readBand(child, BandKind::SubBand, defaults));
        } else if (tag == u"table-band") {
            // readBand would accept the link attributes for this kind, so they are refused
            // beforehand. The list is then chosen by position: before <detail> leading, after it
            // trailing, after <report-footer> closing. The footer is tested first, so a band
            // behind it is closing even in a layout that has no detail.
            if (child.hasAttribute(QStringLiteral("link-field")) || child.hasAttribute(QStringLiteral("master-field")))
                refuse(QStringLiteral("<table-band> is linked to no detail row"));
            (layout.reportFooter ? layout.closingTableBands
             : layout.detail     ? layout.trailingTableBands
                                 : layout.leadingTableBands)
                .push_back(readBand(child, BandKind::SubBand, defaults));
        } else if (tag == u"report-footer") {
            setOnce(layout.reportFooter, child, BandKind::ReportFooter, defaults);
        } else if (tag == u"page-footer") {
            setOnce(layout.pageFooter, child, BandKind::PageFooter, defaults);
        } else {
            refuse(QStringLiteral("unknown element %1 in <report>").arg(where(child)));
        }
    }
    // This can be tested only after the loop, since a group is always read before the detail band
    // it needs.
    if (!layout.groups.empty() && !layout.detail)
        refuse(QStringLiteral("groups without <detail>"));
    // Names are compared in lower case because the engine receives the texts keyed by lower-case
    // name. "Title" and "TITLE" would share one entry there, so the pair is refused.
    QSet<QString> names;
    for (const QString &n : layout.namedTexts()) {
        if (names.contains(n.toLower()))
            refuse(QStringLiteral("two text objects are named ") + n);
        names.insert(n.toLower());
    }
    return layout;
}

ReportLayout ReportLayout::fromResource(const QString &name)
{
    // A bare name is looked up under ":/reports/", so "a.xml" opens ":/reports/a.xml"; a name that
    // already starts with ":/" is used unchanged.
    const QString path = name.startsWith(QStringLiteral(":/")) ? name : QStringLiteral(":/reports/") + name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("no layout resource ") + path);
    return fromXml(QString::fromUtf8(file.readAll()));
}

namespace {

// Calls f for every band the layout holds, absent optional ones skipped. The order is that of the
// lists below, not that of the printed page. columnsRead and namedTexts both rely on it, so a new
// band member of ReportLayout must be added here, or its columns and named texts go unreported.
template <class F>
void forEachBand(const ReportLayout &layout, F &&f)
{
    // The array holds pointers to optionals: *band asks whether the band is present, and **band is
    // the band itself.
    for (const auto *band : {&layout.pageHeader, &layout.reportHeader, &layout.detail, &layout.reportFooter,
                             &layout.pageFooter})
        if (*band)
            f(**band);
    for (const ReportGroup &g : layout.groups) {
        if (g.header)
            f(*g.header);
        if (g.footer)
            f(*g.footer);
    }
    for (const auto *bands : {&layout.subBands, &layout.leadingTableBands, &layout.trailingTableBands,
                              &layout.closingTableBands})
        for (const ReportBand &b : *bands)
            f(b);
}

// Adds a column once, ignoring case and keeping the first spelling: "Name" followed by "NAME"
// leaves just "Name". The lookup creates the table's entry if it is not there yet.
void addColumn(QMap<QString, QStringList> &columns, const QString &table, const QString &column)
{
    QStringList &list = columns[table];
    for (const QString &c : list)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return;
    list.append(column);
}

} // namespace

// Collects, for each table, the columns that groups, links and bound texts refer to. Columns
// appear in the order they are first met, group fields first.
QMap<QString, QStringList> ReportLayout::columnsRead() const
{
    QMap<QString, QStringList> columns;
    for (const ReportGroup &g : groups)
        addColumn(columns, table, g.field);
    forEachBand(*this, [&](const ReportBand &band) {
        // Objects in a sub-band read from that band's own table, those in every other band from
        // the report's table.
        const QString &from = band.kind == BandKind::SubBand ? band.table : table;
        if (band.kind == BandKind::SubBand) {
            // The bare lookup inserts an empty list, so a table is reported even when no text in
            // its band is bound to a column.
            columns[band.table];
            if (!band.linkField.isEmpty()) {
                // A link touches two tables: linkField is a column of the band's table,
                // masterField one of the report's table.
                addColumn(columns, band.table, band.linkField);
                addColumn(columns, table, band.masterField);
            }
        }
        for (const ReportObject &o : band.objects)
            if (o.kind == ObjectKind::Text &&
                (o.source == TextSource::Field || o.source == TextSource::Sum || o.source == TextSource::Count))
                addColumn(columns, from, o.value);
    });
    // The detail band needs its table even if it binds no column, so the entry is created here in
    // the same way.
    if (detail)
        columns[table];
    return columns;
}

// Returns the names as spelled in the layout, duplicates included; fromXml depends on that to find
// two texts with the same name.
QStringList ReportLayout::namedTexts() const
{
    QStringList names;
    forEachBand(*this, [&](const ReportBand &band) {
        for (const ReportObject &o : band.objects)
            if (o.kind == ObjectKind::Text && o.source == TextSource::Named)
                names.append(o.value);
    });
    return names;
}

// Gives the paper size in millimetres, or nothing for an unknown name, which fromXml turns into a
// refusal. The table holds portrait sizes and landscape swaps the sides, so A4 is 210 by 297
// upright and 297 by 210 turned.
std::optional<QSizeF> paperSize(const QString &paper, Orientation orientation)
{
    static const struct
    {
        const char16_t *name;
        double width, height;
    } papers[] = {{u"A4", 210, 297}, {u"A3", 297, 420}, {u"A5", 148, 210},
                  {u"B5", 176, 250}, {u"Letter", 215.9, 279.4}, {u"Legal", 215.9, 355.6}};
    for (const auto &p : papers) {
        if (paper.compare(QStringView(p.name), Qt::CaseInsensitive) == 0) {
            return orientation == Orientation::Portrait ? QSizeF(p.width, p.height) : QSizeF(p.height, p.width);
        }
    }
    return std::nullopt;
}

} // namespace pelk::report
