// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkReportExport.h"

#include <QtCore/QLineF>
#include <QtCore/QMap>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace pelk::report {

enum class Orientation { Portrait, Landscape };

enum class ObjectKind : quint8 { Text, Line, Rect, Image };

// Where a text object's words come from. A literal holding "{page}" or "{pages}" is a page text:
// the numbers are filled in once the whole report is paged.
enum class TextSource { Literal, Field, Sum, Count, Named, Page };

enum class HAlign : quint8 { Left, Center, Right };
enum class VAlign : quint8 { Top, Middle, Bottom };

// One object of a band; places and sizes in millimetres from the band's top left corner.
struct PELK_REPORT_EXPORT ReportObject
{
    ObjectKind kind = ObjectKind::Text;
    QRectF box;          // text, rect, image
    QLineF line;         // line
    TextSource source = TextSource::Literal;
    QString value;       // the literal, the column, or the object's name
    // Number format ("##,##0.00") or date format ("yyyy-MM-dd"); a named text's own text until a module
    // sets another.
    QString format;
    QString fontFamily;
    double fontSize = 0; // points
    bool bold = false;
    bool italic = false;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = false;
    bool grow = false;
    bool border = false;
    double penWidth = 0.2; // millimetres
    // The inner margin left and right of the text, in millimetres: a cell's words stay off its
    // borders. A bordered text takes the layout's cell padding unless it sets its own.
    double padding = 0;
    QString image;       // a Qt resource path (":/...")
};

enum class BandKind { PageHeader, ReportHeader, GroupHeader, Detail, SubBand, GroupFooter, ReportFooter, PageFooter };

struct PELK_REPORT_EXPORT ReportBand
{
    BandKind kind = BandKind::Detail;
    double height = 0;
    // Printed on the same page as the band that follows it.
    bool keepWithNext = false;
    std::vector<ReportObject> objects;
    // Sub-band only: the second table, and the link between its rows and the detail row (both empty:
    // every row of the table under every detail row).
    QString table;
    QString linkField;   // column of the sub-band's table
    QString masterField; // column of the detail's table
};

// A group breaks where its field's value changes between consecutive detail rows.
struct PELK_REPORT_EXPORT ReportGroup
{
    QString field;
    std::optional<ReportBand> header;
    std::optional<ReportBand> footer;
};

// A report layout: our own XML, read and checked once. Every element and attribute is known; anything
// else is refused when the layout loads, so a misspelt attribute cannot print a blank silently.
// fromXml and fromResource throw pelk::Error with the reason.
class PELK_REPORT_EXPORT ReportLayout
{
public:
    static ReportLayout fromXml(const QString &text);
    // A layout compiled into a program or plugin as a Qt resource (":/reports/x.xml" or "x.xml" below
    // ":/reports/").
    static ReportLayout fromResource(const QString &name);

    QString name;
    QString paper = QStringLiteral("A4");
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 15;
    double marginTop = 15;
    double marginRight = 15;
    double marginBottom = 15;
    // The smallest size (points) a text too wide or too tall for its box is set to; beyond it the
    // text wraps, and what still does not fit is cut at the box.
    double minFontSize = 6;
    // The inner margin of a bordered text (a cell), left and right.
    double cellPadding = 1;
    // The first table, which the detail band walks.
    QString table = QStringLiteral("D_DATA");

    std::optional<ReportBand> pageHeader;
    std::optional<ReportBand> reportHeader;
    std::vector<ReportGroup> groups; // outermost first
    std::optional<ReportBand> detail;
    std::vector<ReportBand> subBands; // after each detail row, in order
    // Every row of another table, printed once where the band stands in the layout: before <detail>
    // after the report header, after it before the report footer, after <report-footer> after that
    // (a table without rows prints nothing).
    std::vector<ReportBand> leadingTableBands;
    std::vector<ReportBand> trailingTableBands;
    std::vector<ReportBand> closingTableBands;
    std::optional<ReportBand> reportFooter;
    std::optional<ReportBand> pageFooter;

    // The columns the layout reads, by table (names as written in the layout).
    QMap<QString, QStringList> columnsRead() const;
    // The names of the named text objects a module may set.
    QStringList namedTexts() const;
};

// The paper's size in millimetres for a known paper name ("A4", "A3", "A5", "B5", "Letter", "Legal",
// any case) in the orientation; nothing for another name.
PELK_REPORT_EXPORT std::optional<QSizeF> paperSize(const QString &paper, Orientation orientation);

} // namespace pelk::report
