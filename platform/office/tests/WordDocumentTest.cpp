// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordDocument.h"

#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "OoxmlTestSupport.h"
#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelk::office;

namespace {

// xml:space="preserve" keeps blanks at the ends of the text, which many cases here depend on. The
// text goes in unescaped, so it must already be valid as XML content. A "%1" inside it, as in
// "%JZBH%1", survives because arg() is called only once.
QString run(const QString &text)
{
    return QStringLiteral("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(text);
}

// Takes finished run or field markup, not plain text.
QString para(const QString &runs)
{
    return QStringLiteral("<w:p>") + runs + QStringLiteral("</w:p>");
}

// A complex field: begin, the code (in one or more instrText runs), separate, the result runs, end.
QString complexField(const QStringList &codeParts, const QString &resultRuns)
{
    // The separate mark is written even when resultRuns is empty, so a field that lacks the mark
    // altogether has to be spelled out by hand, as one refresh case does.
    QString out = QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>");
    for (const QString &code : codeParts)
        out += QStringLiteral("<w:r><w:instrText xml:space=\"preserve\">%1</w:instrText></w:r>").arg(code);
    out += QStringLiteral("<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>") + resultRuns;
    return out + QStringLiteral("<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
}

// The code lands in an attribute, so a quote in it must be passed as &quot;. Both values go in
// with one arg() call, which keeps a "%2" in the code from being taken for a place marker.
QString simpleField(const QString &code, const QString &resultRuns)
{
    return QStringLiteral("<w:fldSimple w:instr=\"%1\">%2</w:fldSimple>").arg(code, resultRuns);
}

// The second property exists and has a value, so a field naming it can stay unchanged only because
// its name lacks the $VMBT_ prefix, not because the property is missing.
const QString nameProperty = test::textProperty(2, QStringLiteral("$VMBT_CASE_NAME"), QStringLiteral("张三诉李四"))
    + test::textProperty(3, QStringLiteral("$OTHER_NAME"), QStringLiteral("other"));

// What a step left behind: the visible text read back from the saved file, and the number the step
// itself returned.
struct Filled
{
    QString text;
    int count = 0;
};

// Writes the document, runs the step, saves, and reads the visible text back from a fresh package.
template<typename Step>
Filled fill(const test::DocxParts &parts, Step step)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so can't stand
    // in a function that returns one.
    EXPECT_TRUE(test::writeDocx(path, parts));
    Filled out;
    {
        // The block ends the first package, and the two objects built on it before that, so
        // nothing of them is alive when the file is opened again.
        OoxmlPackage package;
        package.open(path);
        CustomProperties properties(package);
        WordDocument document(package);
        // The step only edits the document; store() and then save() carry the edit to the file, in
        // that order, before it is read back.
        out.count = step(document, properties);
        document.store();
        package.save();
    }
    OoxmlPackage package;
    package.open(path);
    // Read through a second package, so the text can only have come from the file.
    out.text = WordDocument(package).visibleText();
    return out;
}

TEST(WordDocument, RefreshRewritesResultsOfMarkedPropertyFields)
{
    struct Case
    {
        const char *name;
        test::DocxParts parts;
        QString expected;
        int count;
    };
    // Reads "old value" when left alone. It is split over two runs so that a refresh which
    // rewrites only the first run would leave " value" behind and fail.
    const QString oldResult = run(QStringLiteral("old")) + run(QStringLiteral(" value"));
    // The parts are given as body, custom properties, headers, footers. The split code joins to
    // "$VMBT_case_name" and still finds $VMBT_CASE_NAME, since case doesn't matter. In the nested
    // case only the inner DOCPROPERTY field counts, not the IF around it, so the count is 1. The
    // header and footer case has no field in the body and one in each of the others: the count is
    // 2, and the parts read back on lines of their own.
    const std::vector<Case> cases = {
        {"complex field, result over two runs",
         {para(run(QStringLiteral("A ")) + complexField({QStringLiteral(" DOCPROPERTY \"$VMBT_CASE_NAME\" \\* MERGEFORMAT ")}, oldResult) + run(QStringLiteral(" B"))), nameProperty, {}, {}},
         QStringLiteral("A 张三诉李四 B"), 1},
        {"code split over runs, name in other case",
         {para(complexField({QStringLiteral(" DOCPROPERTY  $VMBT_"), QStringLiteral("case_name ")}, oldResult)), nameProperty, {}, {}},
         QStringLiteral("张三诉李四"), 1},
        {"simple field", {para(simpleField(QStringLiteral(" DOCPROPERTY $VMBT_CASE_NAME "), oldResult)), nameProperty, {}, {}},
         QStringLiteral("张三诉李四"), 1},
        {"another prefix untouched",
         {para(complexField({QStringLiteral(" DOCPROPERTY $OTHER_NAME ")}, oldResult)), nameProperty, {}, {}},
         QStringLiteral("old value"), 0},
        {"another field type untouched",
         {para(simpleField(QStringLiteral(" MERGEFIELD $VMBT_CASE_NAME "), oldResult)), nameProperty, {}, {}},
         QStringLiteral("old value"), 0},
        {"missing property keeps its result",
         {para(simpleField(QStringLiteral(" DOCPROPERTY $VMBT_NONE "), oldResult)), nameProperty, {}, {}},
         QStringLiteral("old value"), 0},
        {"header and footer",
         {para(run(QStringLiteral("body"))), nameProperty,
          {para(simpleField(QStringLiteral("DOCPROPERTY $VMBT_CASE_NAME"), oldResult))},
          {para(complexField({QStringLiteral("DOCPROPERTY $VMBT_CASE_NAME")}, oldResult))}},
         QStringLiteral("body\n张三诉李四\n张三诉李四"), 2},
        {"complex field without result gets one",
         {para(QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>DOCPROPERTY $VMBT_CASE_NAME</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>")),
          nameProperty, {}, {}},
         QStringLiteral("张三诉李四"), 1},
        {"simple field without result gets one",
         {para(simpleField(QStringLiteral("DOCPROPERTY $VMBT_CASE_NAME"), QString())), nameProperty, {}, {}},
         QStringLiteral("张三诉李四"), 1},
        {"field nested in the result of another",
         {para(complexField({QStringLiteral("IF 1 = 1 ")}, complexField({QStringLiteral("DOCPROPERTY $VMBT_CASE_NAME")}, oldResult))), nameProperty, {}, {}},
         QStringLiteral("张三诉李四"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The prefix picks the fields to refresh. The number returned covers the fields that got a
        // value, so a field whose property is missing isn't counted.
        const Filled filled = fill(c.parts, [](WordDocument &document, CustomProperties &properties) {
            return document.refreshPropertyFields(properties, QStringLiteral("$VMBT_"));
        });
        EXPECT_EQ(filled.text, c.expected);
        EXPECT_EQ(filled.count, c.count);
    }
}

// A field's value over lines shows its lines as line breaks in its result, never as line ends inside
// the text; a second refresh leaves no line of the first.
TEST(WordDocument, AFieldValueOverLinesBreaksItsResultAndARefreshKeepsNoOldLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    // The \r\n is one line end, so this value has two lines and needs one break.
    const QString powers = test::textProperty(2, QStringLiteral("$VMBT_CASE_DEALERSHIP"), QStringLiteral("代为起诉\r\n代为和解"));
    // The old result holds a break of its own, which has to go along with its text.
    const QString oldLines = run(QStringLiteral("old")) + QStringLiteral("<w:r><w:br/></w:r>") + run(QStringLiteral("lines"));
    ASSERT_TRUE(test::writeDocx(path, {para(complexField({QStringLiteral(" DOCPROPERTY $VMBT_CASE_DEALERSHIP ")}, oldLines)) +
                                           para(simpleField(QStringLiteral(" DOCPROPERTY $VMBT_CASE_DEALERSHIP "), run(QStringLiteral("old")))),
                                       powers, {}, {}}));
    OoxmlPackage package;
    package.open(path);
    CustomProperties properties(package);
    WordDocument document(package);
    EXPECT_EQ(document.refreshPropertyFields(properties, QStringLiteral("$VMBT_")), 2);
    // The second refresh finds the results already up to date and still returns 2: the count is of
    // fields refreshed, not of texts that changed.
    EXPECT_EQ(document.refreshPropertyFields(properties, QStringLiteral("$VMBT_")), 2);
    // Two lines from the complex field's paragraph, then two from the simple field's.
    EXPECT_EQ(document.visibleText(), QStringLiteral("代为起诉\n代为和解\n代为起诉\n代为和解"));
    document.store();
    const QString xml = package.xmlPart(QStringLiteral("word/document.xml")).documentElement().xml();
    // One break for each field. A break left from the old result or from the first refresh would
    // raise the number.
    EXPECT_EQ(xml.count(QStringLiteral("<w:br")), 2) << xml.toStdString();
    // Matches a text element whose content reaches a \r or \n before the next tag; line ends
    // between elements don't count.
    static const QRegularExpression lineEndInText(QStringLiteral("<w:t[^>]*>[^<]*[\\r\\n]"));
    EXPECT_FALSE(xml.contains(lineEndInText)) << xml.toStdString();
}

TEST(WordDocument, PropertyFieldNamesListsMarkedDocPropertyFields)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    // No custom properties are written and the results are empty, so the names can come only from
    // the field codes. The first name is quoted in its code, and the list must give it without the
    // quotes.
    ASSERT_TRUE(test::writeDocx(path, {para(simpleField(QStringLiteral(" DOCPROPERTY &quot;$VMBT_A&quot; "), QString())
                                            + complexField({QStringLiteral("DOCPROPERTY $OTHER")}, QString())
                                            + simpleField(QStringLiteral("MERGEFIELD $VMBT_C"), QString())),
                                       {}, {}, {para(simpleField(QStringLiteral("DOCPROPERTY $VMBT_B"), QString()))}}));
    OoxmlPackage package;
    package.open(path);
    // Const, so listing the names and parts has to work without changing the document.
    const WordDocument document(package);
    // The body's name comes before the footer's. $OTHER fails on the prefix and $VMBT_C on the
    // field type.
    EXPECT_EQ(document.propertyFieldNames(QStringLiteral("$VMBT_")), (QStringList{QStringLiteral("$VMBT_A"), QStringLiteral("$VMBT_B")}));
    // No header was written, so none is listed.
    EXPECT_EQ(document.storyParts(), (QStringList{QStringLiteral("word/document.xml"), QStringLiteral("word/footer1.xml")}));
    EXPECT_FALSE(document.isModified());
}

TEST(WordDocument, PlaceholdersReplacedOverRunsAsWholeWords)
{
    struct Case
    {
        const char *name;
        test::DocxParts parts;
        // Placeholder first, then its value; all pairs of a row are handed over in a single call.
        QList<std::pair<QString, QString>> placeholders;
        QString expected;
        int count;
    };
    const QList<std::pair<QString, QString>> jzbh{{QStringLiteral("%JZBH%"), QStringLiteral("2026-001")}};
    // In "inside a longer word" the three placeholders touch an A, a 1 and a _ in turn, so none is
    // replaced. In "field codes untouched" the visible text doesn't show the code, so it is the
    // count of 1 that tells the result was replaced and the code was not. "<&>" has to come back
    // unchanged after being escaped in the file. The last row counts one in the body, one in the
    // header and two in the footer, where the comma is a boundary: 4.
    const std::vector<Case> cases = {
        {"split over three runs",
         {para(run(QStringLiteral("No. %JZ")) + QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t>B</w:t></w:r>") + run(QStringLiteral("H% end"))), {}, {}, {}},
         jzbh, QStringLiteral("No. 2026-001 end"), 1},
        {"other letter case", {para(run(QStringLiteral("%jzbh%"))), {}, {}, {}}, jzbh, QStringLiteral("2026-001"), 1},
        {"a run of one space kept", {para(run(QStringLiteral("案号")) + run(QStringLiteral(" ")) + run(QStringLiteral("%JZBH%"))), {}, {}, {}},
         jzbh, QStringLiteral("案号 2026-001"), 1},
        {"inside a longer word", {para(run(QStringLiteral("A%JZBH% %JZBH%1 %JZBH%_"))), {}, {}, {}}, jzbh,
         QStringLiteral("A%JZBH% %JZBH%1 %JZBH%_"), 0},
        {"next to CJK", {para(run(QStringLiteral("案号%JZBH%号"))), {}, {}, {}}, jzbh, QStringLiteral("案号2026-001号"), 1},
        {"empty placeholder", {para(run(QStringLiteral("text"))), {}, {}, {}}, {{QString(), QStringLiteral("x")}},
         QStringLiteral("text"), 0},
        {"twice, markup in the value, tab as a boundary",
         {para(run(QStringLiteral("%A% and")) + QStringLiteral("<w:r><w:tab/></w:r>") + run(QStringLiteral("%A%"))), {}, {}, {}},
         {{QStringLiteral("%A%"), QStringLiteral("<&>")}}, QStringLiteral("<&> and\t<&>"), 2},
        {"field codes untouched",
         {para(complexField({QStringLiteral("DOCPROPERTY %JZBH%")}, run(QStringLiteral("%JZBH%")))), {}, {}, {}}, jzbh,
         QStringLiteral("2026-001"), 1},
        {"header, footer and several placeholders",
         {para(run(QStringLiteral("%A%"))), {}, {para(run(QStringLiteral("%B%")))}, {para(run(QStringLiteral("%A%,%B%")))}},
         {{QStringLiteral("%A%"), QStringLiteral("1")}, {QStringLiteral("%B%"), QStringLiteral("2")}},
         QStringLiteral("1\n2\n1,2"), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This step needs no properties; the parameter is there because fill() passes both objects
        // to every step.
        const Filled filled = fill(c.parts, [&](WordDocument &document, CustomProperties &) {
            return document.replacePlaceholders(c.placeholders);
        });
        EXPECT_EQ(filled.text, c.expected);
        EXPECT_EQ(filled.count, c.count);
    }
}

TEST(WordDocument, SplitPlaceholderKeepsTheRunsAndTheirFormatting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    ASSERT_TRUE(test::writeDocx(path, {para(run(QStringLiteral("No. %JZ")) + QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t>B</w:t></w:r>") + run(QStringLiteral("H% end"))), {}, {}, {}}));
    OoxmlPackage package;
    package.open(path);
    WordDocument document(package);
    // The value has a blank at each end, to show that neither is lost where it meets the run's own
    // text.
    document.replacePlaceholders({{QStringLiteral("%JZBH%"), QStringLiteral(" 1 ")}});
    document.store();
    const pelk::xml::Document part = package.xmlPart(QStringLiteral("word/document.xml"));
    // From the root element down to the body, then its first paragraph, whose children are the
    // runs.
    const QList<pelk::xml::Node> runs = part.documentElement().firstChild().firstChild().childNodes();
    // The run that lost its whole text must stay, so there are still three.
    ASSERT_EQ(runs.size(), 3);
    // "No. " followed by " 1 ", hence two blanks before the 1 and one after it.
    EXPECT_EQ(runs.at(0).text(), QStringLiteral("No.  1 "));
    // Without this attribute a reader may drop the blank at the end. The run has no properties, so
    // its first child is the text element.
    EXPECT_EQ(runs.at(0).firstChild().attribute(QStringLiteral("xml:space")), QStringLiteral("preserve"));
    EXPECT_EQ(runs.at(1).text(), QString());
    // The bold run has lost its "B" but keeps its formatting.
    EXPECT_EQ(runs.at(1).firstChild().nodeName(), QStringLiteral("w:rPr"));
    EXPECT_EQ(runs.at(2).text(), QStringLiteral(" end"));
}

// A value over several lines (the powers of an agreement, one a line) keeps its lines: each further
// line follows a line break in the run, never a line end inside the text, which shows as a blank.
TEST(WordDocument, AValueOverLinesBreaksTheRunAtEachLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.docx"));
    ASSERT_TRUE(test::writeDocx(path, {para(run(QStringLiteral("权限：%JZDLQX%。"))), {}, {}, {}}));
    OoxmlPackage package;
    package.open(path);
    WordDocument document(package);
    // The \r\n is one line end, but \n\r is two, a \n and then a lone \r. The value therefore has
    // four lines, the third of them empty, and the placeholder still counts once.
    EXPECT_EQ(document.replacePlaceholders({{QStringLiteral("%JZDLQX%"), QStringLiteral("代为起诉\r\n代为和解\n\r代为上诉")}}), 1);
    EXPECT_EQ(document.visibleText(), QStringLiteral("权限：代为起诉\n代为和解\n\n代为上诉。"));
    document.store();
    const pelk::xml::Document part = package.xmlPart(QStringLiteral("word/document.xml"));
    QStringList shape;
    // One level deeper than the runs: the children of the only run in the first paragraph.
    for (const pelk::xml::Node &node : part.documentElement().firstChild().firstChild().firstChild().childNodes()) {
        // Name and text together, so that one comparison checks the kind, the order and the
        // content of the nodes.
        shape << node.nodeName() + u'=' + node.text();
        EXPECT_FALSE(node.text().contains(u'\n') || node.text().contains(u'\r'));
    }
    // Four texts with three breaks between them. The text before the placeholder stays on the
    // first line and the full stop after it on the last, and the empty line keeps an empty text
    // element.
    EXPECT_EQ(shape, (QStringList{QStringLiteral("w:t=权限：代为起诉"), QStringLiteral("w:br="), QStringLiteral("w:t=代为和解"),
                                  QStringLiteral("w:br="), QStringLiteral("w:t="), QStringLiteral("w:br="),
                                  QStringLiteral("w:t=代为上诉。")}));
}

TEST(WordDocument, RefusesAWorkbook)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    ASSERT_TRUE(test::writeXlsx(path, {}));
    OoxmlPackage package;
    package.open(path);
    // The package itself opens without an error; it is the constructor that refuses it. The braces
    // matter: with parentheses the statement would declare a variable named package instead of
    // building a document from the one above.
    EXPECT_THROW(WordDocument{package}, pelk::Error);
}

} // namespace
