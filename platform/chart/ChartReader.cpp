// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartReader.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "XmlDocument.h"
#include "XmlNode.h"

#include <QtCore/QHash>

#include <limits>

namespace pelk::chart {
namespace {

// Turns two XML texts into a ChartModel: ApplyConfig sets titles, axes, flags and the list of
// series, then ApplyData fills those series with point values and adds strips, constant lines and
// extra text. Both read the XML through firstNode and readItems into Items lists looked up by
// name, and small parsers turn the cells into numbers, colours and codes. The configuration has to
// be read first, because the data pairs its cells with series that already exist. Errors thrown on
// the way are caught at the end of either method and kept as text in m_lastError.
const QString sInvalidConfig = QStringLiteral("Invalid Chart Configuration data.");
const QString sNoSerie = QStringLiteral("No Serie defined for this chart.");
const QString sInvalidData = QStringLiteral("Invalid Chart data.");
// The run-time texts of a number too large for its setting and of a width that is not a number.
const QString sOverflow = QStringLiteral("溢出");
const QString sTypeMismatch = QStringLiteral("类型不匹配");

struct Item
{
    QString name;
    QString value;
    QString type;
    QString extra;
};

// An item list: document order, names looked up without regard to ASCII case, first one wins.
class Items
{
public:
    void add(Item item)
    {
        // The key is taken before the item is moved away, and the position is recorded before the
        // append, while the list's size still equals the index the item will get. A second item of
        // the same name goes into the list but not into the index, so all() shows it and find()
        // does not.
        const QString key = item.name.toLower();
        if (!m_index.contains(key))
            m_index.insert(key, m_items.size());
        m_items.append(std::move(item));
    }
    qsizetype count() const { return m_items.size(); }
    const QList<Item> &all() const { return m_items; }
    // The pointer leads into m_items, so it holds only until the next add(), which may move the
    // list's storage.
    const Item *find(const QString &name) const
    {
        const auto it = m_index.constFind(name.toLower());
        return it == m_index.cend() ? nullptr : &m_items.at(*it);
    }
    bool has(const QString &name) const { return find(name) != nullptr; }
    // A missing item and an empty value both come back as an empty string; a caller that must tell
    // them apart asks has() first.
    QString value(const QString &name) const
    {
        const Item *item = find(name);
        return item ? item->value : QString();
    }

private:
    QList<Item> m_items;
    QHash<QString, qsizetype> m_index;
};

// An attribute, or the element's own text when the attribute is missing; trimmed.
QString itemPart(const pelk::xml::Node &node, const QString &attr)
{
    if (node.hasAttribute(attr))
        return node.attribute(attr).trimmed();
    // The fallback applies to value, type and extra separately: an element with the text 5 and
    // none of these attributes gets "5" for all three. An attribute that is present but empty
    // stays empty.
    return node.text().trimmed();
}

// The child elements of the given tag that carry a non-empty name.
Items readItems(const pelk::xml::Node &parent, const QString &tag)
{
    Items items;
    // A path that selected nothing arrives here as a null node and gives an empty list, so callers
    // need no check for optional blocks.
    if (parent.isNull())
        return items;
    for (pelk::xml::Node child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeType() != pelk::xml::NodeType::Element || child.nodeName() != tag)
            continue;
        Item item{child.attribute(QStringLiteral("name")).trimmed(), itemPart(child, QStringLiteral("value")),
                  itemPart(child, QStringLiteral("type")), itemPart(child, QStringLiteral("extra"))};
        if (!item.name.isEmpty())
            items.add(std::move(item));
    }
    return items;
}

// The first element a path selects; null when none.
pelk::xml::Node firstNode(const pelk::xml::Document &doc, const QString &xpath)
{
    return doc.documentElement().isNull() ? pelk::xml::Node() : doc.selectSingleNode(xpath);
}

// A block's rows in document order, a header row (index "0") left out; each row's cells are the
// children with the tag of its first child element.
QList<Items> readRows(const pelk::xml::Document &doc, const QString &id)
{
    QList<Items> rows;
    const pelk::xml::Node block =
        firstNode(doc, QStringLiteral("/*/data[@id=%1]").arg(pelk::xml::xpathLiteral(id)));
    if (block.isNull())
        return rows;
    for (pelk::xml::Node row = block.firstChild(); !row.isNull(); row = row.nextSibling()) {
        if (row.nodeType() != pelk::xml::NodeType::Element || row.nodeName() != QLatin1String("row"))
            continue;
        if (row.hasAttribute(QStringLiteral("index")) && row.attribute(QStringLiteral("index")) == u'0')
            continue;
        QString tag;
        for (pelk::xml::Node cell = row.firstChild(); !cell.isNull() && tag.isEmpty(); cell = cell.nextSibling())
            if (cell.nodeType() == pelk::xml::NodeType::Element)
                tag = cell.nodeName();
        // A row without child elements leaves the tag empty and gives an empty list, which is
        // still appended: among the points it takes up a place, with no label and no values.
        rows.append(readItems(row, tag));
    }
    return rows;
}

// Holds a setting to 16 bits: 32767 passes, 32768 throws and so ends the whole read. The fallback
// goes through the same range check as a number from the text.
qint32 int16Of(const QString &text, qint32 def)
{
    const qint32 n = pelk::conv::strToLong(text, def);
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        throw pelk::Error(-1, sOverflow);
    return n;
}

// Any number but 0 means on, so -1 counts the same as 1.
bool flagOf(const QString &text) { return pelk::conv::strToLong(text, 0) != 0; }

void applyTitles(ChartModel &model, const Items &titles)
{
    // The order must follow ChartTitle, since t picks the name, the place in model.titles and the
    // rule in TitleText: "top" stands at 2, which is TITLE_TOP. A title the list does not name
    // keeps its present text.
    static const char *const names[4] = {"left", "right", "top", "bottom"};
    for (qint32 t = 0; t < 4; ++t)
        if (const Item *item = titles.find(QLatin1String(names[t])))
            model.titles[t] = ChartReader::TitleText(t, item->value);
}

} // namespace

qint32 ChartReader::GalleryType(const QString &sName)
{
    static const QHash<QString, qint32> table = {
        {QStringLiteral("LINES"), GALLERY_LINES}, {QStringLiteral("BAR"), GALLERY_BAR},
        {QStringLiteral("CURVE"), GALLERY_CURVE}, {QStringLiteral("SPLINE"), GALLERY_CURVE},
        {QStringLiteral("SCATTER"), GALLERY_SCATTER}, {QStringLiteral("PIE"), GALLERY_PIE},
        {QStringLiteral("AREA"), GALLERY_AREA}, {QStringLiteral("PARETO"), GALLERY_PARETO},
        {QStringLiteral("STEP"), GALLERY_STEP}, {QStringLiteral("HILOWCLOSE"), GALLERY_HILOWCLOSE},
        {QStringLiteral("SURFACE"), GALLERY_SURFACE}, {QStringLiteral("RADAR"), GALLERY_RADAR},
        {QStringLiteral("POLAR"), GALLERY_RADAR}, {QStringLiteral("CUBE"), GALLERY_CUBE},
        {QStringLiteral("DOUGHNUT"), GALLERY_DOUGHNUT}, {QStringLiteral("PYRAMID"), GALLERY_PYRAMID},
        {QStringLiteral("BUBBLE"), GALLERY_BUBBLE}, {QStringLiteral("OPENHILOWCLOSE"), GALLERY_OPENHILOWCLOSE},
        {QStringLiteral("CANDLESTICK"), GALLERY_CANDLESTICK}, {QStringLiteral("CONTOUR"), GALLERY_CONTOUR},
        {QStringLiteral("CURVEAREA"), GALLERY_CURVEAREA}, {QStringLiteral("GANTT"), GALLERY_GANTT}};
    // Upper case of ASCII only: type names are ASCII and a look-alike letter must not match.
    QString key = sName.trimmed();
    for (QChar &c : key)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return table.value(key, GALLERY_BAR);
}

qint32 ChartReader::LegendBoxDock(const QString &sCode)
{
    const QString code = sCode.trimmed();
    static const QHash<QString, qint32> table = {
        {QStringLiteral("R"), DOCK_RIGHT}, {QStringLiteral("L"), DOCK_LEFT}, {QStringLiteral("T"), DOCK_TOP},
        {QStringLiteral("B"), DOCK_BOTTOM}, {QStringLiteral("FI"), DOCK_FLOAT_1}, {QStringLiteral("FL"), DOCK_FLOAT_2}};
    // Same ASCII folding as in GalleryType: " fl " is trimmed, becomes "FL" and gives
    // DOCK_FLOAT_2.
    QString key = code;
    for (QChar &c : key)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return table.value(key, DOCK_RIGHT);
}

double ChartReader::ValueOf(const QString &sText) { return pelk::conv::val(sText); }

// Digits are taken from the left, each shifting the earlier ones up by four bits. As red sits in
// the lowest byte, "0000FF" gives 255, pure red, while "FF0000" is pure blue. Blanks between
// digits do not count, so "FF 00" reads as "FF00".
quint32 ChartReader::ColourOf(const QString &sText)
{
    quint32 value = 0;
    int digits = 0;
    for (QChar c : sText) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        // isDigit() also accepts digits of other scripts, whose code minus '0' would be no digit
        // value; the limit of 128 keeps them out.
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                      : (c >= u'a' && c <= u'f')       ? c.unicode() - 'a' + 10
                      : (c >= u'A' && c <= u'F')       ? c.unicode() - 'A' + 10
                                                       : -1;
        // Eight digits fill the 32 bits, so a ninth would push the first one out. A foreign
        // character ends the reading and keeps what came before it: "0x1F" stops at the x and
        // gives 0.
        if (d < 0 || digits == 8)
            break;
        value = value * 16 + quint32(d);
        ++digits;
    }
    return value;
}

std::optional<qint32> ChartReader::AxisOf(const QString &sText)
{
    if (sText == QLatin1String("X"))
        return AXIS_X;
    if (sText == QLatin1String("X2"))
        return AXIS_X2;
    if (sText == QLatin1String("Y"))
        return AXIS_Y;
    if (sText == QLatin1String("Y2"))
        return AXIS_Y2;
    // None has to stay apart from a real axis, because 0 is already AXIS_Y.
    return std::nullopt;
}

QString ChartReader::TitleText(qint32 nTitle, const QString &sValue)
{
    switch (nTitle) {
    case TITLE_LEFT:
    case TITLE_RIGHT: {
        const QString text = sValue.trimmed();
        return text.size() <= 81 ? text : text.left(78) + QStringLiteral("..");
    }
    // A top title that is named but empty still becomes a single blank.
    case TITLE_TOP: {
        QString text = sValue;
        text.replace(u'\n', QStringLiteral(" \n"));
        return text + u' ';
    }
    default:
        return sValue;
    }
}

bool ChartReader::ApplyConfig(ChartModel &model, const QString &sConfigXml)
{
    m_lastError.clear();
    try {
        // Clearing comes before parsing, so a configuration that does not load leaves no series,
        // points, lines or strips behind. ChartViewerPane works on a copy of its model and drops
        // it on failure, which keeps the chart on screen intact.
        model.ClearData();
        pelk::xml::Document doc;
        if (sConfigXml.isEmpty() || !doc.loadXml(sConfigXml) || doc.documentElement().isNull())
            throw pelk::Error(-1, sInvalidConfig);
        const QString col = QStringLiteral("col");
        const Items titles = readItems(firstNode(doc, QStringLiteral("/*/title")), col);
        const Items showzero = readItems(firstNode(doc, QStringLiteral("/*/showzero")), col);
        const Items decimal = readItems(firstNode(doc, QStringLiteral("/*/decimal")), col);
        const Items serie = readItems(firstNode(doc, QStringLiteral("/*/serie")), col);
        const Items option = readItems(firstNode(doc, QStringLiteral("/*/option")), col);

        // Titles the configuration leaves out become empty; ApplyData has no such reset, so its
        // titles replace just the ones it names.
        model.titles = {};
        applyTitles(model, titles);

        static const std::pair<const char *, qint32> axisNames[4] = {
            {"x", AXIS_X}, {"x2", AXIS_X2}, {"y", AXIS_Y}, {"y2", AXIS_Y2}};
        for (const auto &[name, axis] : axisNames)
            model.axes[axis].decimals = int16Of(decimal.value(QLatin1String(name)), 0);
        for (const auto &[name, axis] : axisNames) {
            model.axes[axis].option = true;
            model.axes[axis].showZero = flagOf(showzero.value(QLatin1String(name)));
        }

        // Without a charttype item the model keeps the gallery it had.
        const Item *chartType = option.find(QStringLiteral("charttype"));
        if (chartType)
            model.gallery = GalleryType(chartType->type);
        // Built from 0, so no flag of an earlier configuration survives. The item's extra number
        // is combined with the two switches: toolbar and values on with an extra of 1 give 1024 +
        // 2097152 + 1 = 2098177.
        qint32 flags = 0;
        if (flagOf(option.value(QStringLiteral("showtoolbar"))))
            flags |= CT_TOOLBAR;
        if (flagOf(option.value(QStringLiteral("showvalues"))))
            flags |= CT_SHOWVALUES;
        if (chartType)
            flags |= pelk::conv::strToLong(chartType->extra, 0);
        model.typeFlags = flags;
        model.scrollable = flagOf(option.value(QStringLiteral("scrollable")));
        model.multipleColors = flagOf(option.value(QStringLiteral("multiplecolors")));

        if (m_options.applyLegendBox) {
            const QString show = option.value(QStringLiteral("showserlegbox"));
            // A switch that is off, missing or not a number leaves the legend box as it stood.
            if (pelk::conv::isNumeric(show) && pelk::conv::strToLong(show, 0) != 0) {
                const QString width = option.value(QStringLiteral("serlegboxobjwidth"));
                // Checked before the box is touched, so a width that is not a number fails the
                // read with the box unchanged.
                if (!pelk::conv::isNumeric(width))
                    throw pelk::Error(-1, sTypeMismatch);
                model.legendBox.visible = true;
                model.legendBox.width = int16Of(width, 0);
                model.legendBox.dock = LegendBoxDock(option.value(QStringLiteral("serlegboxobjdocked")));
            }
        }

        // This check comes late: titles, axes, flags and legend box are already applied when a
        // configuration without series fails.
        if (serie.count() == 0)
            throw pelk::Error(-1, sNoSerie);
        // Goes through all() rather than by name, so two series of the same name both count.
        // Document order fixes the series numbers by which the data's point cells are matched.
        for (const Item &item : serie.all()) {
            ChartSeries series;
            if (!item.extra.isEmpty())
                series.flags |= pelk::conv::strToLong(item.extra, 0);
            series.gallery = GalleryType(item.type);
            series.legend = item.value;
            model.series.append(std::move(series));
        }
        return true;
    } catch (const pelk::Error &e) {
        m_lastError = e.description();
    } catch (const std::exception &e) {
        // Other standard exceptions, such as a failed allocation, also end as a text and a false
        // answer instead of reaching the window.
        m_lastError = pelk::Error::current().description();
    }
    return false;
}

bool ChartReader::ApplyData(ChartModel &model, const QString &sDataXml)
{
    m_lastError.clear();
    try {
        pelk::xml::Document doc;
        if (sDataXml.isEmpty() || !doc.loadXml(sDataXml) || doc.documentElement().isNull())
            throw pelk::Error(-1, sInvalidData);
        // All blocks are read before the model changes, so a text that does not load leaves the
        // model untouched.
        const Items titles = readItems(firstNode(doc, QStringLiteral("/*/title")), QStringLiteral("col"));
        const QList<Items> lineRows = readRows(doc, QStringLiteral("line"));
        const QList<Items> stripRows = readRows(doc, QStringLiteral("strip"));
        const QList<Items> pointRows = readRows(doc, QStringLiteral("point"));
        const QList<Items> extraRows = readRows(doc, QStringLiteral("extratext"));

        if (titles.count() > 0)
            applyTitles(model, titles);
        // The series count comes from the configuration; the data adds no series of its own.
        const qsizetype s = model.series.size();

        model.strips.clear();
        for (const Items &row : stripRows) {
            ChartStrip strip;
            strip.from = ValueOf(row.value(QStringLiteral("fromvalue")));
            strip.to = ValueOf(row.value(QStringLiteral("tovalue")));
            strip.color = ColourOf(row.value(QStringLiteral("color")));
            strip.axis = AxisOf(row.value(QStringLiteral("axis")));
            model.strips.append(strip);
        }

        model.lines.clear();
        for (const Items &row : lineRows) {
            ChartConstantLine line;
            line.label = pelk::conv::numberText(ValueOf(row.value(QStringLiteral("label"))));
            line.value = ValueOf(row.value(QStringLiteral("value")));
            // Colour, width and style stay unset when their cell is missing, which keeps "not
            // given" apart from a given 0. A width beyond 16 bits throws, and the strips and lines
            // stored before it stay in the model.
            if (row.has(QStringLiteral("color")))
                line.color = ColourOf(row.value(QStringLiteral("color")));
            if (row.has(QStringLiteral("width")))
                line.width = int16Of(row.value(QStringLiteral("width")), 1);
            if (row.has(QStringLiteral("style")))
                line.style = pelk::conv::strToLong(row.value(QStringLiteral("style")), 0);
            line.axis = AxisOf(row.value(QStringLiteral("axis")));
            model.lines.append(line);
        }

        const qsizetype p = pointRows.size();
        // Without point rows the labels, values and label angle stay as they are, and the chart is
        // just marked hidden further down.
        if (p > 0) {
            model.pointLabels.clear();
            // Gives each series p unset values first, so the loop below can assign by index and a
            // point without a cell stays empty.
            for (ChartSeries &series : model.series)
                series.values = QList<std::optional<double>>(p);
            for (qsizetype i = 0; i < p; ++i) {
                const Items &row = pointRows.at(i);
                for (qsizetype a = 0; a < s; ++a) {
                    // Cells are named from 1 while series count from 0: cell "1" belongs to series
                    // 0. Cells numbered beyond the last series are ignored. An empty cell leaves
                    // the value unset, whereas "0" stores a real zero.
                    const QString cell = row.value(QString::number(a + 1));
                    if (!cell.isEmpty())
                        model.series[a].values[i] = ValueOf(cell);
                }
                model.pointLabels.append(row.value(QStringLiteral("label")));
            }
            // Six points keep level labels; from the seventh on they are turned by 90 degrees.
            model.axes[AXIS_X].labelAngle = p >= 7 ? 90 : 0;
        }

        // Every axis scales itself to the values read.
        for (ChartAxisState &axis : model.axes) {
            axis.scaleMin = 0;
            axis.scaleMax = 0;
        }
        // Set near the end, so a read that throws earlier leaves the previous visibility in place.
        model.visible = p > 0 && s > 0;
        // Just the first extratext row counts, and without one the text of an earlier reading is
        // emptied.
        model.extraText = extraRows.isEmpty() ? QString() : extraRows.first().value(QStringLiteral("data"));
        return true;
    } catch (const pelk::Error &e) {
        m_lastError = e.description();
    } catch (const std::exception &e) {
        m_lastError = pelk::Error::current().description();
    }
    return false;
}

} // namespace pelk::chart
