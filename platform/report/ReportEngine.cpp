// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportEngine.h"

#include "PelkConvert.h"
#include "PelkCurrency.h"
#include "PelkError.h"
#include "PelkNumberFormat.h"
#include "ReportDataFile.h"
#include "ReportPagesData.h"

#include <QtGui/QFontMetricsF>
#include <QtCore/QSet>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace pelk::report::detail {

namespace {

// Tolerance in millimetres for comparing positions and heights. Adding up band heights gathers
// rounding errors, and without it a band that exactly fills the page could be pushed to the next
// one.
constexpr double Eps = 1e-6;

// Errors thrown while laying out end in the pelk::guard of ReportDocument::layOut(), which keeps
// the text for lastError() and answers null pages.
[[noreturn]] void fail(const QString &what)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("报表排版失败：") + what);
}

// A date in its stored form shown in a format of the tokens yyyy, MM, M, dd, d, HH, H, mm, ss; other
// characters are copied. No locale and no time zone on the value path.
QString dateText(const QString &stored, const QString &format)
{
    conv::DateTimeFields f;
    // A text that does not read as a stored date is printed as it stands, so a malformed value
    // shows on paper instead of vanishing.
    if (conv::readStoredDate(QStringView(stored), f) != conv::StoredDate::Date)
        return stored;
    const QString fmt = format.isEmpty() ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : format;
    QString out;
    const auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    // At each position the longer token is tried before its shorter form; the other way round "MM"
    // would be taken as two single "M". The format "yyyy-M-d" turns 5 March 2024 into "2024-3-5".
    // A lone "y", "m" or "s" matches no token and is copied.
    for (qsizetype i = 0; i < fmt.size();) {
        const auto at = [&](const char16_t *token) { return QStringView(fmt).mid(i).startsWith(QStringView(token)); };
        if (at(u"yyyy")) {
            out += QString::number(f.year).rightJustified(4, u'0');
            i += 4;
        } else if (at(u"MM")) {
            out += two(f.month);
            i += 2;
        } else if (at(u"M")) {
            out += QString::number(f.month);
            i += 1;
        } else if (at(u"dd")) {
            out += two(f.day);
            i += 2;
        } else if (at(u"d")) {
            out += QString::number(f.day);
            i += 1;
        } else if (at(u"HH")) {
            out += two(f.hour);
            i += 2;
        } else if (at(u"H")) {
            out += QString::number(f.hour);
            i += 1;
        } else if (at(u"mm")) {
            out += two(f.minute);
            i += 2;
        } else if (at(u"ss")) {
            out += two(f.second);
            i += 2;
        } else {
            out += fmt[i];
            i += 1;
        }
    }
    return out;
}

// The size of a text in one font. The line count stands apart from the list because the list is
// empty for a one-line text as well as for an empty one: the count is 1 in the first case and 0 in
// the second, which makes the height of an empty text 0.
struct Measured
{
    std::vector<ReportTextLine> lines; // empty for one line
    double width = 0;                  // mm
    double lineHeight = 0;             // mm
    double ascent = 0;                 // mm
    qsizetype lineCount = 0;
    double height() const { return lineCount * lineHeight; }
};

// Works in the dots of the font metrics and answers in millimetres. A text without line breaks
// that fits its width, or that must not wrap, is measured directly; the rest goes through
// QTextLayout.
Measured measure(const QString &text, const QFont &font, double widthMm, bool wrap)
{
    Measured m;
    const QFontMetricsF fm(font);
    m.lineHeight = fm.height() * MmPerDot;
    m.ascent = fm.ascent() * MmPerDot;
    if (text.isEmpty())
        return m;
    // An unwrapped text that holds line breaks passes this test too, but not the inner one, and
    // goes on to the line layout below.
    if (!wrap || (!text.contains(u'\n') && fm.horizontalAdvance(text) * MmPerDot <= widthMm)) {
        if (!text.contains(u'\n')) {
            m.width = fm.horizontalAdvance(text) * MmPerDot;
            m.lineCount = 1;
            return m;
        }
    }
    QString laid = text;
    // QTextLayout breaks at the line separator and not at a newline. One character replaces one
    // character, so the start and length of each line also hold for the original text, which is
    // the one the item keeps.
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const double widthDots = widthMm / MmPerDot;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Without wrapping the width is practically endless, so that lines end only at the
        // separators.
        line.setLineWidth(wrap ? widthDots : 1e9);
        qint32 start = qint32(line.textStart());
        qint32 length = qint32(line.textLength());
        // The separator and the blanks a line ends with are not painted.
        while (length > 0 && (laid[start + length - 1] == QChar::LineSeparator || laid[start + length - 1].isSpace()))
            --length;
        // Measured again without the trailing blanks, since these would widen the line and could
        // make textItem() shrink a text that fits.
        const double w = length > 0 ? fm.horizontalAdvance(laid.mid(start, length)) * MmPerDot : 0;
        m.lines.push_back({start, length, float(w)});
        m.width = std::max(m.width, w);
    }
    layout.endLayout();
    m.lineCount = qsizetype(m.lines.size());
    if (m.lineCount == 1)
        m.lines.clear();
    // Callers read an empty list as "the whole text is one line", so the list must hold either
    // nothing or at least two lines.
    return m;
}

// A resolved text object of one band instance.
struct BoundObject
{
    // Points into the engine's own copy of the layout, or, in fillPageTexts(), to an object that
    // lives for one turn of the loop.
    const ReportObject *object = nullptr;
    qsizetype column = -1; // in the band's table
    // Built once when the band is bound, so that the format is not read again for each row.
    std::optional<NumberFormat> numberFormat;
    QFont font;
    // The text of the value above, shared when the next row holds the same.
    mutable QVariant lastValue;
    // Mutable because texts are resolved from const methods. Asking for a page therefore changes
    // this cache, although pageItems() is const.
    mutable QString lastText;
};

// A band of the layout joined to the data it reads. The steps of the sequence point at these
// objects, so they must not move once buildSequence() has run.
struct BoundBand
{
    const ReportBand *band = nullptr;
    const DataTable *table = nullptr; // the table its fields read
    // Text objects only, in the order of the band's objects; realize() depends on that order to
    // pair the two lists.
    std::vector<BoundObject> objects;
    // Sub-band: the rows of its table under each master row.
    std::map<QString, std::vector<qsizetype>> childRows; // by the link value's text
    // A link column of -1 marks a sub-band without a link: all rows of its table print under each
    // detail row.
    qsizetype linkColumn = -1, masterColumn = -1;
};

// A band laid out once: items relative to the band's top left corner.
struct Instance
{
    // As realize() makes it there is one item for each object of the band, in the same order.
    // After split() that no longer holds.
    std::vector<ReportItem> items;
    double height = 0;
};

// A half-open range: {2, 5} covers rows 2, 3 and 4, and equal bounds cover none. Sums and counts
// run over it.
struct Scope
{
    qsizetype begin = 0, end = 0; // rows of the first table
};

// Integers are handled apart from doubles so that a large one does not lose digits on a way
// through double.
QString numberText(const QVariant &value, const BoundObject &bound, ValueKind kind)
{
    if (kind == ValueKind::Integer) {
        const qint64 v = value.toLongLong();
        if (bound.numberFormat)
            return bound.numberFormat->format(Currency::fromUnits(v));
        return conv::numberText(v);
    }
    const double v = value.toDouble();
    // A value outside the range, or one that is not finite, is formatted from the double itself:
    // 1e14 takes that way, 1e12 the fixed-point one.
    if (bound.numberFormat) {
        // Exact decimal digits where the amount fits the fixed point, as the sums are kept.
        if (std::isfinite(v) && std::fabs(v) < 9e13)
            return bound.numberFormat->format(Currency::fromDouble(v));
        return bound.numberFormat->format(v);
    }
    return conv::numberText(v);
}

// Turns a cell into its printed text. An invalid value, the mark of a missing one, prints as
// nothing and not as 0. Only numbers are remembered from one call to the next, and only the last
// one: in a column reading 5, 5, 7 the second 5 shares the string of the first, and 7 replaces it.
QString valueText(const QVariant &value, const BoundObject &bound, ValueKind kind)
{
    if (!value.isValid())
        return {};
    if ((kind == ValueKind::Integer || kind == ValueKind::Number) && bound.lastValue.isValid() && bound.lastValue == value)
        return bound.lastText;
    if (kind == ValueKind::Integer || kind == ValueKind::Number) {
        bound.lastValue = value;
        bound.lastText = numberText(value, bound, kind);
        return bound.lastText;
    }
    switch (kind) {
    case ValueKind::Integer:
    case ValueKind::Number:
        return numberText(value, bound, kind);
    case ValueKind::Boolean:
        return conv::flagText(value.toBool());
    case ValueKind::Date:
        return dateText(value.toString(), bound.object->format);
    case ValueKind::Text:
        return value.toString();
    }
    return {};
}

// Lays the report out once, keeping for each page only which bands it holds where; a page's items are
// made again when it is asked for, so that a report of many rows holds its rows once, not a placed item
// per cell of every page.
class Engine : public std::enable_shared_from_this<Engine>
{
public:
    // Takes its own copy of the layout, because pages are made long after the caller's input may
    // be gone.
    explicit Engine(const EngineInput &input) : m_in(input), m_layoutCopy(*input.layout), m_layout(m_layoutCopy)
    {
        // The input still points at the caller's layout here; from now on it names the copy.
        m_in.layout = &m_layoutCopy;
        const auto size = paperSize(input.paper, input.orientation);
        if (!size)
            fail(QStringLiteral("未知的纸张 ") + input.paper);
        m_data = std::make_shared<ReportPages::Data>();
        m_data->paperName = input.paper;
        m_data->orientation = input.orientation;
        m_data->paperSize = *size;
        m_data->body = QRectF(m_layout.marginLeft, m_layout.marginTop,
                              size->width() - m_layout.marginLeft - m_layout.marginRight,
                              size->height() - m_layout.marginTop - m_layout.marginBottom);
        // Kept beside the page data because run() gives m_data away, while pageItems() still needs
        // the left edge afterwards.
        m_body = m_data->body;
        if (m_data->body.width() <= 0 || m_data->body.height() <= 0)
            fail(QStringLiteral("页边距占满了纸张。"));
    }

    // Lays out the whole report; the order of the steps matters. Tables are read before bands are
    // bound, since binding looks up columns and keeps pointers to the tables, and the sequence
    // points at bound bands. It can run only once for an engine, because it moves the page data
    // out at the end.
    ReportPages run()
    {
        readData();
        bindAll();
        const QRectF body = m_data->body;
        // Page header and footer take their height from the body on every page. With a top margin
        // of 10 mm and a page header of 15 mm the other bands start at 25 mm.
        m_bodyTop = body.top() + (m_layout.pageHeader ? m_layout.pageHeader->height : 0);
        m_bodyBottom = body.bottom() - (m_layout.pageFooter ? m_layout.pageFooter->height : 0);
        if (m_bodyBottom - m_bodyTop < 1)
            fail(QStringLiteral("页眉和页脚占满了页面。"));
        buildSequence();
        startPage();
        for (size_t i = 0; i < m_sequence.size(); ++i)
            placeStep(i);
        finishPage();
        m_cache.clear();
        // The number of pages is known only now, after the last one is closed; this is why page
        // texts are filled in when a page is made and not while it is planned.
        m_pagesTotal = qsizetype(m_plans.size());
        // The pages keep the engine; the engine does not keep the pages.
        std::shared_ptr<ReportPages::Data> data = std::move(m_data);
        data->pageCount = m_pagesTotal;
        // The function holds a shared pointer to the engine, so its layout, tables and plans live
        // as long as the pages do. This needs an engine that a shared_ptr already owns, as
        // layOut() makes it.
        data->realize = [self = shared_from_this()](qsizetype page) { return self->pageItems(page); };
        return ReportPages(std::move(data));
    }

    // The items of a page, made from its plan.
    std::vector<ReportItem> pageItems(qsizetype page) const
    {
        // Repeats for one page what place() did during the layout: the same realize() and the same
        // cuts in the same order. Both must give the same result from the same step, or a share
        // would show other lines than the ones it was planned with.
        std::vector<ReportItem> items;
        for (const Placement &placement : m_plans[size_t(page)]) {
            // Page bands are coded as negative numbers so that one field serves both lists: -1 is
            // index 0 of m_pageSteps, -2 is index 1, while 0 and above index m_sequence.
            const Step &step = placement.step < 0 ? m_pageSteps[size_t(-placement.step - 1)] : m_sequence[size_t(placement.step)];
            Instance inst = realize(step);
            if (placement.cuts >= 0) {
                // Each earlier cut drops the part above it. For portion 2 the cuts 0 and 1 are
                // made and the rest is kept both times; if more follows, cut 2 then leaves only
                // the upper part in inst, and its answer is dropped.
                const std::vector<float> &cuts = m_cuts[size_t(placement.cuts)];
                for (int j = 0; j < placement.portion; ++j)
                    inst = split(inst, cuts[size_t(j)], false);
                if (!placement.last)
                    split(inst, cuts[size_t(placement.portion)], false);
            }
            // Items are relative to their band; this moves them to their place on the paper.
            const QPointF offset(m_body.left(), placement.top);
            for (ReportItem &item : inst.items) {
                item.box.translate(offset);
                items.push_back(std::move(item));
            }
        }
        fillPageTexts(items, page);
        return items;
    }

private:
    // Where a band of the sequence (a page band when step < 0: -1 - its index in m_pageSteps) stands on
    // a page; a band split over pages is the portion-th share after its cuts.
    struct Placement
    {
        // Small types are used because the report holds one of these for every band share on every
        // page. The cuts index is -1 for a band that stands whole on its page.
        qint32 step = 0;
        float top = 0;
        qint32 cuts = -1;
        quint16 portion = 0;
        bool last = true;
    };

    // One printing of a band: which band, for which rows, and over which rows its sums run. It
    // holds no text, so even a long report has a cheap sequence; realize() makes the content from
    // it.
    struct Step
    {
        const BoundBand *band = nullptr;
        qsizetype row = -1;   // the first table's row (-1: none)
        qsizetype child = -1; // the sub-band table's row
        Scope scope;
    };

    // Fills m_tables under lower-case names, with only the columns the layout reads.
    void readData()
    {
        const auto columns = m_layout.columnsRead();
        if (m_in.dataFile.isEmpty()) {
            // No data: only bands without columns can print; a band that reads one needs the file.
            for (auto it = columns.begin(); it != columns.end(); ++it)
                if (!it.value().isEmpty())
                    fail(QStringLiteral("报表读取 %1，但没有数据文件。").arg(it.key()));
            // An empty table stands in for the main one, because table() looks names up with at(),
            // which throws for a name that is not there.
            m_tables[m_layout.table.toLower()] = DataTable{};
            return;
        }
        DataFile file(m_in.dataFile);
        // setDataFile() has made the same test, but the file is opened anew here and may have
        // changed in between.
        const QStringList missing = missingColumns(m_layout, file);
        if (!missing.isEmpty())
            fail(QStringLiteral("报表数据文件缺少：") + missing.join(QStringLiteral("、")));
        for (auto it = columns.begin(); it != columns.end(); ++it)
            m_tables[it.key().toLower()] = file.read(it.key(), it.value());
        // A layout whose bands read no column of the main table still needs an entry for it, with
        // no rows.
        if (!m_tables.count(m_layout.table.toLower()))
            m_tables[m_layout.table.toLower()] = DataTable{};
    }

    const DataTable &table(const QString &name) const { return m_tables.at(name.toLower()); }
    const DataTable &mainTable() const { return table(m_layout.table); }

    // Looks up columns, fonts and formats once for all rows. The answer points at the band passed
    // in, which must therefore belong to the engine's layout and not to a temporary.
    BoundBand bind(const ReportBand &band)
    {
        BoundBand b;
        b.band = &band;
        b.table = &(band.kind == BandKind::SubBand ? table(band.table) : mainTable());
        const double bodyWidth = m_body.width();
        for (const ReportObject &o : band.objects) {
            // A line may be drawn from right to left; normalizing makes right() its larger edge
            // for the test below.
            const QRectF r = o.kind == ObjectKind::Line ? QRectF(o.line.p1(), o.line.p2()).normalized() : o.box;
            if (r.right() > bodyWidth + Eps)
                fail(QStringLiteral("报表格式中有对象超出右页边距 %1 毫米。")
                         .arg(conv::numberText(r.right() - bodyWidth)));
            if (o.kind != ObjectKind::Text)
                continue;
            BoundObject bo;
            bo.object = &o;
            bo.font = reportFont(o.fontFamily, o.fontSize, o.bold, o.italic);
            if (o.source == TextSource::Field || o.source == TextSource::Sum || o.source == TextSource::Count)
                bo.column = b.table->columnIndex(o.value);
            // Only numeric columns get a number format. For a date column the same string stays
            // with the object and is read by dateText().
            if ((o.source == TextSource::Field || o.source == TextSource::Sum) && !o.format.isEmpty() && bo.column >= 0) {
                const ValueKind kind = b.table->columns[size_t(bo.column)].kind;
                if (kind == ValueKind::Integer || kind == ValueKind::Number)
                    bo.numberFormat.emplace(o.format);
            }
            // A sum must have a format, because aggregate() uses it without a test.
            if (o.source == TextSource::Sum && !bo.numberFormat)
                bo.numberFormat.emplace(o.format.isEmpty() ? QStringLiteral("0.00") : o.format);
            b.objects.push_back(std::move(bo));
        }
        if (band.kind == BandKind::SubBand && !band.linkField.isEmpty()) {
            b.linkColumn = b.table->columnIndex(band.linkField);
            b.masterColumn = mainTable().columnIndex(band.masterField);
            // Rows are gathered by the text of their link value and stay in table order. Comparing
            // texts lets an integer 5 in one table match a text "5" in the other.
            for (qsizetype r = 0; r < b.table->rowCount; ++r)
                b.childRows[b.table->at(r, b.linkColumn).toString()].push_back(r);
        }
        return b;
    }

    // Finishes every list of bound bands before any step points into them; a band added later
    // could move the others in memory and leave the steps pointing nowhere.
    void bindAll()
    {
        const auto add = [&](const std::optional<ReportBand> &band, std::optional<BoundBand> &slot) {
            if (band)
                slot = bind(*band);
        };
        add(m_layout.pageHeader, m_pageHeader);
        add(m_layout.reportHeader, m_reportHeader);
        add(m_layout.detail, m_detail);
        add(m_layout.reportFooter, m_reportFooter);
        add(m_layout.pageFooter, m_pageFooter);
        m_groupHeaders.resize(m_layout.groups.size());
        m_groupFooters.resize(m_layout.groups.size());
        m_groupColumns.resize(m_layout.groups.size());
        for (size_t g = 0; g < m_layout.groups.size(); ++g) {
            add(m_layout.groups[g].header, m_groupHeaders[g]);
            add(m_layout.groups[g].footer, m_groupFooters[g]);
            m_groupColumns[g] = mainTable().columnIndex(m_layout.groups[g].field);
        }
        for (const ReportBand &sub : m_layout.subBands)
            m_subBands.push_back(bind(sub));
        for (const ReportBand &band : m_layout.leadingTableBands)
            m_leadingTableBands.push_back(bind(band));
        for (const ReportBand &band : m_layout.trailingTableBands)
            m_trailingTableBands.push_back(bind(band));
        for (const ReportBand &band : m_layout.closingTableBands)
            m_closingTableBands.push_back(bind(band));
    }

    // One step for each row of the band's own table, independent of the detail rows. The scope is
    // the whole main table, and its first row stands in as the current row if there is one.
    void addTableBands(const std::vector<BoundBand> &bands, qsizetype n)
    {
        for (const BoundBand &band : bands)
            for (qsizetype c = 0; c < band.table->rowCount; ++c)
                m_sequence.push_back({&band, n > 0 ? 0 : -1, c, {0, n}});
    }

    // The whole report as a list of band steps: cheap to hold, laid out one by one.
    void buildSequence()
    {
        // Order: report header, leading table bands, then for each detail row the headers of
        // groups that open, the row, its sub-bands and the footers of groups that close, then
        // trailing table bands, report footer and closing table bands. Without a detail band the
        // groups and sub-bands print nothing.
        const DataTable &t = mainTable();
        const qsizetype n = t.rowCount;
        const size_t levels = m_layout.groups.size();
        if (m_reportHeader)
            m_sequence.push_back({&*m_reportHeader, n > 0 ? 0 : -1, -1, {0, n}});
        addTableBands(m_leadingTableBands, n);
        if (m_detail) {
            // Where each level's group starts: a change of its field or of any outer one.
            std::vector<std::vector<qsizetype>> starts(levels);
            // Carried from level to level, so that an outer change also starts all inner groups.
            // For rows (A, x), (A, y), (B, y) level 0 starts at rows 0 and 2, and level 1 at 0, 1
            // and 2: row 2 opens a new inner group although y stays the same.
            std::vector<bool> outerStarts(size_t(n), false);
            for (size_t g = 0; g < levels; ++g) {
                for (qsizetype r = 0; r < n; ++r) {
                    const bool start = r == 0 || outerStarts[size_t(r)] ||
                                       t.at(r, m_groupColumns[g]) != t.at(r - 1, m_groupColumns[g]);
                    if (start) {
                        starts[g].push_back(r);
                        outerStarts[size_t(r)] = true;
                    }
                }
            }
            std::vector<size_t> next(levels, 0);
            std::vector<Scope> open(levels);
            for (qsizetype r = 0; r < n; ++r) {
                for (size_t g = 0; g < levels; ++g) {
                    if (next[g] < starts[g].size() && starts[g][next[g]] == r) {
                        // A group ends where the next one of its level starts, the last at the end
                        // of the table. The end is known before the header is placed, so a header
                        // can print the sum of its group.
                        const qsizetype end = next[g] + 1 < starts[g].size() ? starts[g][next[g] + 1] : n;
                        open[g] = {r, end};
                        ++next[g];
                        if (m_groupHeaders[g])
                            m_sequence.push_back({&*m_groupHeaders[g], r, -1, open[g]});
                    }
                }
                m_sequence.push_back({&*m_detail, r, -1, {r, r + 1}});
                for (const BoundBand &sub : m_subBands) {
                    if (sub.linkColumn < 0) {
                        for (qsizetype c = 0; c < sub.table->rowCount; ++c)
                            m_sequence.push_back({&sub, r, c, {r, r + 1}});
                    } else {
                        const auto it = sub.childRows.find(t.at(r, sub.masterColumn).toString());
                        // A master row without a link value has no sub-rows. Its empty text could
                        // otherwise match rows whose own link is missing or empty.
                        if (it != sub.childRows.end() && t.at(r, sub.masterColumn).isValid())
                            for (qsizetype c : it->second)
                                m_sequence.push_back({&sub, r, c, {r, r + 1}});
                    }
                }
                // Footers close from the innermost level outwards, the reverse of the headers. The
                // row passed is the last one of the group, so a field in a footer shows that row's
                // value.
                for (size_t g = levels; g-- > 0;)
                    if (open[g].end == r + 1 && m_groupFooters[g])
                        m_sequence.push_back({&*m_groupFooters[g], r, -1, open[g]});
            }
        }
        addTableBands(m_trailingTableBands, n);
        // Fields in the report footer read the last row, where those of the report header read the
        // first; both sum over the whole table.
        if (m_reportFooter)
            m_sequence.push_back({&*m_reportFooter, n > 0 ? n - 1 : -1, -1, {0, n}});
        addTableBands(m_closingTableBands, n);
    }

    // Counts or sums over rows of the main table. Missing values are left out of both, so a count
    // is the number of filled cells and not of rows.
    QString aggregate(const BoundObject &bo, Scope scope) const
    {
        const DataTable &t = mainTable();
        if (bo.object->source == TextSource::Count) {
            qint64 count = 0;
            for (qsizetype r = scope.begin; r < scope.end; ++r)
                if (t.at(r, bo.column).isValid())
                    ++count;
            return conv::numberText(count);
        }
        const ValueKind kind = t.columns[size_t(bo.column)].kind;
        Currency sum;
        for (qsizetype r = scope.begin; r < scope.end; ++r) {
            const QVariant v = t.at(r, bo.column);
            if (!v.isValid())
                continue;
            // Added in Currency and not in double, so that many small amounts do not gather binary
            // rounding errors in the total.
            sum = sum + (kind == ValueKind::Integer ? Currency::fromUnits(v.toLongLong()) : Currency::fromDouble(v.toDouble()));
        }
        return bo.numberFormat->format(sum);
    }

    // Finds the text of an object for one step. A page text comes back as its template, since
    // neither page number nor total is known here; fillPageTexts() completes it.
    QString resolve(const BoundObject &bo, const Step &step) const
    {
        const ReportObject &o = *bo.object;
        switch (o.source) {
        case TextSource::Literal:
        case TextSource::Page:
            return o.value;
        case TextSource::Named: {
            const auto it = m_in.texts.find(o.value.toLower());
            // For a named text the format field holds the layout's own wording, used until a
            // module sets another.
            return it != m_in.texts.end() ? *it : o.format;
        }
        case TextSource::Field: {
            // A sub-band reads its own table at the child row, any other band the main table. Row
            // -1 means there is no row, and the field stays empty.
            const qsizetype row = step.band->band->kind == BandKind::SubBand ? step.child : step.row;
            if (row < 0 || bo.column < 0)
                return {};
            return valueText(step.band->table->at(row, bo.column), bo, step.band->table->columns[size_t(bo.column)].kind);
        }
        case TextSource::Sum:
        case TextSource::Count:
            return aggregate(bo, step.scope);
        }
        return {};
    }

    // The text item of an object, its words measured; a text that would reach out of its box is set
    // smaller until it fits (a growing one only in width), but never below the layout's smallest size:
    // there it wraps inside the box, and what still does not fit is cut at the box.
    ReportItem textItem(const BoundObject &bo, QString text) const
    {
        const ReportObject &o = *bo.object;
        ReportItem item;
        item.kind = ObjectKind::Text;
        item.box = o.box;
        item.face = o.fontFamily == u"WenQuanYi Zen Hei" ? 1 : 0;
        item.bold = o.bold;
        item.italic = o.italic;
        item.align = o.align;
        item.valign = o.valign;
        item.border = o.border;
        item.penWidth = float(o.penWidth);
        item.padding = float(o.padding);
        const double inner = o.box.width() - 2 * o.padding;
        // The minimum of the two, so that a text set smaller than the layout's smallest size is
        // left alone and not enlarged.
        const double floor = std::min(o.fontSize, m_layout.minFontSize);
        double points = o.fontSize;
        QFont font = bo.font;
        bool wrap = o.wrap;
        Measured m = measure(text, font, inner, wrap);
        const auto wide = [&] { return m.width > inner + Eps; };
        // A growing text is never too tall, since its box follows it.
        const auto tall = [&] { return !o.grow && m.height() > o.box.height() + Eps; };
        // An unwrapped text jumps close to the size it needs: 60 mm in a 50 mm box gives 50 / 60 *
        // 0.999, so 10 points become about 8.33. A wrapped one goes down by 5 percent at a time,
        // because its line breaks change with the size. The margin of 0.999 allows for font sizes
        // rounded to whole pixels, and the limit on attempts ends the search in any case.
        for (int attempt = 0; attempt < 24 && points > floor && (wide() || tall()); ++attempt) {
            double factor = 0.95;
            if (wide() && !wrap)
                factor = std::min(factor, inner / m.width * 0.999);
            if (tall() && !wrap)
                factor = std::min(factor, o.box.height() / m.height() * 0.999);
            points = std::max(floor, points * factor);
            font = reportFont(o.fontFamily, points, o.bold, o.italic);
            m = measure(text, font, inner, wrap);
        }
        if (wide() && !wrap) {
            // At the smallest size a line too long for its box goes on over lines of the box.
            wrap = true;
            m = measure(text, font, inner, wrap);
        }
        // Tells the painter that something still reaches out of the box.
        item.clipped = wide() || tall();
        item.fontSize = float(points);
        item.text = std::move(text);
        item.lines = std::move(m.lines);
        // The height comes from the line count and not from the list, so it still holds after the
        // lines were moved out.
        item.setExtent(QSizeF(m.width, m.height()));
        item.lineHeight = float(m.lineHeight);
        item.ascent = float(m.ascent);
        // The box only grows; a short text leaves it at the height of the layout.
        if (o.grow)
            item.box.setHeight(std::max(o.box.height(), m.height()));
        return item;
    }

    // Makes the items of a step from the layout and the data, called both to measure while
    // planning and again to make the page. Nothing it reads may change between the two.
    Instance realize(const Step &step) const
    {
        const ReportBand &band = *step.band->band;
        Instance inst;
        inst.height = band.height;
        // Counts text objects only, as BoundBand::objects does; lines, boxes and pictures must not
        // advance it.
        size_t textIndex = 0;
        for (const ReportObject &o : band.objects) {
            ReportItem item;
            if (o.kind == ObjectKind::Text) {
                const BoundObject &bo = step.band->objects[textIndex++];
                item = textItem(bo, resolve(bo, step));
                // Keeps the gap below the text. In a band 10 mm high a box from 2 to 8 whose text
                // needs 14 mm reaches down to 16, and with the gap of 2 the band becomes 18 mm
                // high.
                if (o.grow)
                    inst.height = std::max(inst.height, item.box.bottom() + (band.height - o.box.bottom()));
            } else {
                item.kind = o.kind;
                item.box = o.kind == ObjectKind::Line ? QRectF(o.line.p1(), o.line.p2()).normalized() : o.box;
                // A normalized box no longer tells which diagonal the line follows, so this is
                // kept apart. From (0, 10) to (20, 0) the product is 20 * -10, below zero: the
                // line rises.
                item.rising = o.kind == ObjectKind::Line &&
                              (o.line.x2() - o.line.x1()) * (o.line.y2() - o.line.y1()) < 0;
                item.penWidth = float(o.penWidth);
                item.text = o.image;
            }
            inst.items.push_back(std::move(item));
        }
        // What reaches the band's bottom edge (row lines, cell boxes) follows the grown band.
        const double grown = inst.height - band.height;
        // In a band grown from 10 to 18 mm a cell box that ended at 10 now ends at 18, and a flat
        // rule at 10 moves to 18. The rule must be moved and not stretched, or it would turn into
        // a box 8 mm high.
        if (grown > Eps) {
            for (size_t i = 0; i < band.objects.size(); ++i) {
                ReportItem &item = inst.items[i];
                if (item.box.height() < Eps && std::fabs(item.box.top() - band.height) < Eps)
                    item.box.moveTop(inst.height); // a rule under the row
                else if (std::fabs(item.box.bottom() - band.height) < Eps)
                    item.box.setBottom(inst.height);
            }
        }
        return inst;
    }

    // Notes where a share of a band stands on the open page; the items themselves are dropped and
    // made again later.
    void record(qint32 step, double top, qint32 cuts = -1, quint16 portion = 0, bool last = true)
    {
        m_page.push_back({step, float(top), cuts, portion, last});
    }

    void startPage()
    {
        m_page.clear();
        m_y = m_bodyTop;
        m_pageRows = {-1, -1};
        if (m_pageHeader) {
            // 0 means that no header step exists yet, which is possible because coded page steps
            // are negative. One step serves all pages, as the header depends on no row and no page
            // sum.
            if (m_pageHeaderStep == 0) {
                m_pageSteps.push_back({&*m_pageHeader, -1, -1, {0, 0}});
                m_pageHeaderStep = -qint32(m_pageSteps.size());
            }
            record(m_pageHeaderStep, m_body.top());
        }
    }

    void finishPage()
    {
        if (m_pageFooter) {
            Scope scope{0, 0};
            if (m_pageRows.begin >= 0)
                scope = {m_pageRows.begin, m_pageRows.end};
            // Unlike the header, the footer needs a step for each page, because its scope is the
            // rows of that page. A page without detail rows gets an empty scope.
            m_pageSteps.push_back({&*m_pageFooter, -1, -1, scope});
            record(-qint32(m_pageSteps.size()), m_bodyBottom);
        }
        m_page.shrink_to_fit();
        m_plans.push_back(std::move(m_page));
        m_page.clear();
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // Tells whether a band was placed below the page header; the header itself does not count. The
    // loops that ask for a new page rely on it to avoid leaving blank pages behind.
    bool pageEmpty() const { return m_y <= m_bodyTop + Eps; }

    // The height a step needs on its page: its own, and with keep-with-next that of the steps it keeps.
    double neededHeight(size_t i)
    {
        // The chain goes on as long as each band keeps with its next. Two group headers of 8 and 6
        // mm, both keeping, before a row of 5 mm need 19 mm, so neither header is left alone at
        // the foot of a page.
        double needed = instance(i).height;
        for (size_t j = i; j + 1 < m_sequence.size() && m_sequence[j].band->band->keepWithNext; ++j)
            needed += instance(j + 1).height;
        return needed;
    }

    // Lays a step out at its first use and holds the result, so that a step measured ahead by
    // neededHeight() is not laid out again when its turn comes.
    const Instance &instance(size_t i)
    {
        auto it = m_cache.find(i);
        if (it == m_cache.end())
            it = m_cache.emplace(i, realize(m_sequence[i])).first;
        return it->second;
    }

    void placeStep(size_t i)
    {
        const Step &step = m_sequence[i];
        const bool keeps = step.band->band->keepWithNext;
        // On an empty page the chain is placed even if it is too high, since another page would
        // offer no more room.
        if (keeps && !pageEmpty() && m_y + neededHeight(i) > m_bodyBottom + Eps)
            newPage();
        Instance inst = std::move(instance(i));
        // A placed step is not needed again, so the cache holds only steps looked at ahead and
        // stays small in a long report.
        m_cache.erase(i);
        place(std::move(inst), step, qint32(i));
    }

    // The page footer's sums take the detail rows printed on the page.
    void noteRow(const Step &step)
    {
        if (step.band->band->kind != BandKind::Detail)
            return;
        // The first row noted opens the range and each later one extends it, which works because
        // detail rows are placed in ascending order. A row that goes on over a page end is noted
        // on each page it stands on.
        if (m_pageRows.begin < 0)
            m_pageRows.begin = step.row;
        m_pageRows.end = step.row + 1;
    }

    // Puts a band on the page or spreads it over several. With the body ending at 280 mm and a
    // growing text of 5 mm lines starting at 270, the cut is 10 mm: two lines stay, and the others
    // go on at the top of the next page. Each turn places the rest, moves to an empty page, or
    // cuts something off.
    void place(Instance inst, const Step &step, qint32 index)
    {
        qint32 cuts = -1;
        quint16 portion = 0;
        for (;;) {
            if (m_y + inst.height <= m_bodyBottom + Eps) {
                record(index, m_y, cuts, portion, true);
                noteRow(step);
                m_y += inst.height;
                return;
            }
            // A band with a grown text goes on over the page end, split between lines; any other band
            // starts on a new page, unless it is taller than a whole page.
            const double cut = m_bodyBottom - m_y;
            if (!splitsAt(inst, cut) && !pageEmpty()) {
                newPage();
                continue;
            }
            Instance rest = split(inst, cut, true);
            if (cuts < 0) {
                // The list of cuts is opened at the first split and shared by all shares of the
                // band; the portion says which share a placement is.
                cuts = qint32(m_cuts.size());
                m_cuts.emplace_back();
            }
            // Measured from the top of what is left of the band, not of the whole band.
            // pageItems() must therefore make the cuts one after another.
            m_cuts[size_t(cuts)].push_back(float(cut));
            record(index, m_y, cuts, portion, false);
            ++portion;
            // Must come before newPage(), which closes the footer's range of rows for this page.
            noteRow(step);
            newPage();
            inst = std::move(rest);
        }
    }

    // Whether a grown text of the band has a line above the cut and more below it.
    static bool splitsAt(const Instance &inst, double cut)
    {
        // Only texts of two or more lines count. A text whose first line does not fit above the
        // cut gives no reason to split, and the band then moves on whole.
        for (const ReportItem &item : inst.items) {
            if (item.kind != ObjectKind::Text || item.lineCount() < 2 || item.box.top() >= cut ||
                item.box.bottom() <= cut + Eps)
                continue;
            if (item.box.top() + item.lineHeight <= cut + Eps)
                return true;
        }
        return false;
    }

    // Cuts the instance at the height; inst keeps what lies above the cut, the answer is the rest.
    Instance split(Instance &inst, double cut, bool check) const
    {
        // Sorts each item by its place: above the cut it stays, below it moves up by the cut, and
        // across it the kind decides. Planning and page making both use this, so a change here
        // alters both in the same way.
        Instance rest;
        std::vector<ReportItem> kept;
        // Set when content stays above the cut. Boxes and upright lines do not set it, since they
        // can be cut at any height without bringing the band nearer to its end.
        bool progress = false;
        for (ReportItem &item : inst.items) {
            const QRectF box = item.box;
            if (box.bottom() <= cut + Eps) {
                progress = true;
                kept.push_back(std::move(item));
                continue;
            }
            if (box.top() >= cut - Eps) {
                ReportItem moved = std::move(item);
                moved.box.translate(0, -cut);
                rest.items.push_back(std::move(moved));
                continue;
            }
            if (item.kind == ObjectKind::Text && item.lineCount() > 1) {
                // Whole lines that fit above the cut: with the cut at 10, the box top at 1 and
                // lines of 4 mm it is 9 / 4, so 2 lines.
                const qsizetype fit = qsizetype(std::floor((cut - box.top()) / item.lineHeight + Eps));
                if (fit >= 1) {
                    progress = true;
                    // The tail keeps the full text, because its lines are positions in it. Only a
                    // share with a single line has its text cut down.
                    ReportItem tail = item;
                    const qsizetype count = item.lineCount();
                    std::vector<ReportTextLine> all = item.lines;
                    item.lines.assign(all.begin(), all.begin() + fit);
                    tail.lines.assign(all.begin() + fit, all.end());
                    const auto widest = [](const std::vector<ReportTextLine> &ls) {
                        double w = 0;
                        for (const ReportTextLine &l : ls)
                            w = std::max(w, double(l.width));
                        return w;
                    };
                    item.setExtent(QSizeF(widest(item.lines), fit * item.lineHeight));
                    // The upper box reaches to the page end even if the last line stops earlier,
                    // so that a border runs through to the cut.
                    item.box.setBottom(cut);
                    tail.setExtent(QSizeF(widest(tail.lines), (count - fit) * item.lineHeight));
                    // The lower box starts at the top of the rest and is at least as high as its
                    // lines; the blank left above the cut may make them need more than the
                    // remaining box.
                    tail.box = QRectF(box.left(), 0, box.width(), std::max(double(tail.extentHeight), box.bottom() - cut));
                    // A single line left on either side is kept as its own text.
                    if (item.lines.size() == 1) {
                        const ReportTextLine l = item.lines.front();
                        item.text = item.text.mid(l.start, l.length);
                        item.lines.clear();
                    }
                    if (tail.lines.size() == 1) {
                        const ReportTextLine l = tail.lines.front();
                        tail.text = tail.text.mid(l.start, l.length);
                        tail.lines.clear();
                    }
                    kept.push_back(std::move(item));
                    rest.items.push_back(std::move(tail));
                    continue;
                }
            }
            if (item.kind == ObjectKind::Rect || (item.kind == ObjectKind::Line && box.width() < Eps)) {
                // Boxes and upright lines are drawn on both pages, each to the page end.
                ReportItem lower = item;
                item.box.setBottom(cut);
                lower.box = QRectF(box.left(), 0, box.width(), box.bottom() - cut);
                kept.push_back(std::move(item));
                rest.items.push_back(std::move(lower));
                continue;
            }
            if (item.kind == ObjectKind::Text && item.lineCount() <= 1 && box.top() + item.extentHeight <= cut + Eps) {
                // A row's label beside a text that goes on over the page prints once, on the first
                // share; its cell's border goes on below.
                progress = true;
                // Copied before the original is moved, and used only if there is a border to go on
                // with; its text is emptied so that the label does not print twice.
                ReportItem lower = item;
                item.box.setBottom(cut);
                kept.push_back(std::move(item));
                if (lower.border) {
                    lower.text.clear();
                    lower.lines.clear();
                    lower.setExtent(QSizeF());
                    lower.box = QRectF(box.left(), 0, box.width(), box.bottom() - cut);
                    rest.items.push_back(std::move(lower));
                }
                continue;
            }
            // Whole objects (one-line texts, pictures) go on to the next page.
            ReportItem moved = std::move(item);
            // Set to the top of the rest, not shifted by the cut, which would leave it partly
            // above the page body. A picture from 5 to 20 mm cut at 10 stands at 0 to 15 on the
            // next page.
            moved.box.moveTop(0);
            rest.items.push_back(std::move(moved));
        }
        for (const ReportItem &item : rest.items) {
            rest.height = std::max(rest.height, item.box.bottom());
        }
        // At least the height not yet used, so that blank space at the end of a band is kept. It
        // can be more: with the picture above in a band of 24 mm, 14 mm are left over but the rest
        // is 15 mm high.
        rest.height = std::max(rest.height, inst.height - cut);
        // If an empty page took no content and the rest is no shorter, every further page would
        // end the same way, so the layout fails instead of running on without end. Only planning
        // asks for this test, because pageEmpty() reads the state of the page being planned.
        if (check && !progress && pageEmpty() && rest.height >= inst.height - Eps)
            fail(QStringLiteral("一页放不下报表的一栏：有一行文字或一个对象比页面还高。"));
        inst.items = std::move(kept);
        inst.height = cut;
        return rest;
    }

    // Replaces the templates when a page is made. On the third of 12 pages "{page}/{pages}"
    // becomes "3/12", as the page index counts from 0.
    void fillPageTexts(std::vector<ReportItem> &items, qsizetype page) const
    {
        const QString total = QString::number(m_pagesTotal);
        for (ReportItem &item : items) {
            if (item.kind != ObjectKind::Text || !m_pageTextItems.contains(item.text))
                continue;
            QString text = item.text;
            text.replace(QStringLiteral("{pages}"), total);
            text.replace(QStringLiteral("{page}"), QString::number(page + 1));
            BoundObject bo;
            ReportObject o;
            o.box = QRectF(0, 0, item.box.width(), item.box.height());
            o.fontFamily = item.fontFamily();
            o.fontSize = item.fontSize;
            o.bold = item.bold;
            o.italic = item.italic;
            o.padding = item.padding;
            bo.object = &o;
            bo.font = reportFont(o.fontFamily, o.fontSize, o.bold, o.italic);
            ReportItem filled = textItem(bo, text);
            item.text = filled.text;
            item.lines = std::move(filled.lines);
            item.setExtent(filled.extent());
            item.fontSize = filled.fontSize;
            item.lineHeight = filled.lineHeight;
            item.ascent = filled.ascent;
            item.clipped = filled.clipped;
        }
    }

public:
    // The page texts' templates, so that only they are filled in (a data value holding "{page}" is not).
    void collectPageTexts()
    {
        // Must run before a page is made, as fillPageTexts() only touches texts found in this set.
        // Page texts are gathered from the page header and footer alone.
        for (const auto *band : {&m_layout.pageHeader, &m_layout.pageFooter})
            if (*band)
                for (const ReportObject &o : (*band)->objects)
                    if (o.kind == ObjectKind::Text && o.source == TextSource::Page)
                        m_pageTextItems.insert(o.value);
    }

private:
    EngineInput m_in;
    // Bound bands and their objects point into this copy, so it is constant and lives as long as
    // the engine.
    const ReportLayout m_layoutCopy;
    const ReportLayout &m_layout;
    QRectF m_body;
    std::shared_ptr<ReportPages::Data> m_data;
    // A std::map does not move its values when others are added, which keeps the table pointers of
    // the bound bands valid.
    std::map<QString, DataTable> m_tables;
    std::optional<BoundBand> m_pageHeader, m_reportHeader, m_detail, m_reportFooter, m_pageFooter;
    std::vector<std::optional<BoundBand>> m_groupHeaders, m_groupFooters;
    std::vector<qsizetype> m_groupColumns;
    std::vector<BoundBand> m_subBands;
    std::vector<BoundBand> m_leadingTableBands, m_trailingTableBands, m_closingTableBands;
    // Complete before the first page starts and unchanged afterwards; placements refer to it by
    // index and placeStep() holds a reference into it.
    std::vector<Step> m_sequence;
    std::map<size_t, Instance> m_cache;
    QSet<QString> m_pageTextItems;
    std::vector<Placement> m_page;
    // One list of placements for each finished page, indexed by page number from 0. Together with
    // m_cuts and m_pageSteps it is all that is kept of the layout's result.
    std::vector<std::vector<Placement>> m_plans;
    std::vector<Step> m_pageSteps;
    qint32 m_pageHeaderStep = 0;
    std::vector<std::vector<float>> m_cuts;
    qsizetype m_pagesTotal = 0;
    // All three are measured from the top of the paper in millimetres; m_y is where the next band
    // goes.
    double m_y = 0, m_bodyTop = 0, m_bodyBottom = 0;
    // Detail rows on the open page; a begin of -1 means none so far.
    Scope m_pageRows{-1, -1};
};

} // namespace

// The one source of fonts for measuring, so that widths found in planning and in page making
// agree. The size is rounded to whole pixels at MeasureDpi and is at least 1, because Qt takes no
// pixel size of zero.
QFont reportFont(const QString &family, double points, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(points * MeasureDpi / 72.0))));
    font.setBold(bold);
    font.setItalic(italic);
    // The same advances on the screen, the printer and in the measurements.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning the width of a text does not depend on which letters stand side by side.
    font.setKerning(false);
    return font;
}

// Answers the names the file lacks, empty if it has all. A missing table is listed once by its
// name and its columns are not; a missing column is listed as table.column. Names are compared
// without regard to case.
QStringList missingColumns(const ReportLayout &layout, DataFile &file)
{
    QStringList missing;
    const auto columns = layout.columnsRead();
    std::map<QString, std::vector<DataColumn>> present;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        const auto found = file.columns(it.key());
        if (!found) {
            missing.append(it.key());
            continue;
        }
        for (const QString &column : it.value()) {
            const auto c = std::find_if(found->begin(), found->end(), [&](const DataColumn &d) {
                return d.name.compare(column, Qt::CaseInsensitive) == 0;
            });
            if (c == found->end())
                missing.append(it.key() + u'.' + column);
        }
        present[it.key().toLower()] = *found;
    }
    // A sum over a column of texts or dates would print a number made up of nothing.
    const auto checkSums = [&](const ReportBand &band) {
        // Sums in a sub-band are checked against its own table, all others against the main one. A
        // table that is missing was listed already and is passed over.
        const QString table = band.kind == BandKind::SubBand ? band.table : layout.table;
        const auto cols = present.find(table.toLower());
        if (cols == present.end())
            return;
        for (const ReportObject &o : band.objects) {
            if (o.kind != ObjectKind::Text || o.source != TextSource::Sum)
                continue;
            // Only a column that is there with the wrong kind is added here; one that is absent
            // was reported above.
            for (const DataColumn &d : cols->second)
                if (d.name.compare(o.value, Qt::CaseInsensitive) == 0 && d.kind != ValueKind::Integer &&
                    d.kind != ValueKind::Number)
                    missing.append(table + u'.' + o.value + QStringLiteral("（不是数字）"));
        }
    };
    for (const auto *band : {&layout.reportHeader, &layout.reportFooter, &layout.pageFooter})
        if (*band)
            checkSums(**band);
    for (const ReportGroup &g : layout.groups) {
        if (g.header)
            checkSums(*g.header);
        if (g.footer)
            checkSums(*g.footer);
    }
    return missing;
}

ReportPages layOut(const EngineInput &input)
{
    // The engine must be owned by a shared_ptr, because run() hands a share of it to the pages. It
    // outlives this call for as long as they exist.
    const auto engine = std::make_shared<Engine>(input);
    engine->collectPageTexts();
    return engine->run();
}

} // namespace pelk::report::detail
