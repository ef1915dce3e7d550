// SPDX-License-Identifier: GPL-3.0-or-later
#include "XmlDocument.h"
#include "XmlText.h"
#include "XmlTextCases.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelk::xml;
using pelk::xml::test::XmlWarningRecorder;

namespace {

// Checks the cleaning of text that XML cannot carry, first on cleanText() itself and then through
// the DOM calls that write text. Both tests count warnings with a recorder and rely on take()
// handing over only those logged since the previous call, so it must be called once per case. The
// second test also saves and reloads each document, which shows that the cleaned text is what a
// reader gets. Comments have a test of their own, since hyphens need changes there that other text
// does not.
constexpr char16_t kReplacement = 0xFFFD;

QString chars(std::initializer_list<char16_t> units)
{
    QString out;
    for (char16_t unit : units)
        out.append(QChar(unit));
    return out;
}

TEST(XmlText, CleanTextReplacesWhatXmlCannotCarryAndLogsOncePerCall)
{
    struct Case
    {
        const char *name;
        QString text;
        QString expected;
    };
    // For D800 D83D DE00 the first unit has no low surrogate behind it and is replaced alone;
    // moving on by one unit then finds the pair whole. In the first U+0000 case the text is cut at
    // index 1, so 0x0B behind it is never replaced, yet the cut alone still earns a warning.
    const std::vector<Case> cases = {
        {"empty", QString(), QString()},
        {"several in one text", chars({u'a', 1, 2, u'b', 0x1F}),
         chars({u'a', kReplacement, kReplacement, u'b', kReplacement})},
        {"the edges of the control range kept", chars({u'\t', u'\n', u'\r', u' '}), chars({u'\t', u'\n', u'\r', u' '})},
        {"U+0000 ends the text", chars({u'a', 0, 0x0B, u'b'}), QStringLiteral("a")},
        {"a character before U+0000 still replaced", chars({0x0B, 0, u'b'}), chars({kReplacement})},
        {"high surrogate before a pair", chars({0xD800, 0xD83D, 0xDE00}), chars({kReplacement, 0xD83D, 0xDE00})},
        {"low then high surrogate", chars({0xDC00, 0xD800}), chars({kReplacement, kReplacement})},
        {"high surrogate at the end", chars({u'a', 0xDBFF}), chars({u'a', kReplacement})},
        {"neighbours of the refused ranges kept", chars({0xD7FF, 0xE000, 0xFFFC, 0xFFFD}),
         chars({0xD7FF, 0xE000, 0xFFFC, 0xFFFD})},
    };
    XmlWarningRecorder warnings;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cleanText(c.text), c.expected);
        // Ties the two functions together: text passes isXmlText() exactly when cleanText() leaves
        // it unchanged.
        EXPECT_EQ(isXmlText(c.text), c.text == c.expected);
        EXPECT_EQ(warnings.take().size(), c.text == c.expected ? 0 : 1);
    }
    // Text that needs nothing is handed back, not copied: the writers call this on every value.
    const QString plain = QStringLiteral("鹭汀律所 plain");
    // Equal addresses mean that both strings share one buffer; comparing the contents would not
    // reveal a copy.
    EXPECT_EQ(cleanText(plain).constData(), plain.constData());
}

// Every DOM writer of text, and the text each wrote as a document read back from the written form
// gives it.
TEST(XmlText, EveryDomWriterWritesADocumentThatReadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    XmlWarningRecorder warnings;
    for (const auto &c : pelk::xml::test::xmlTextCases()) {
        SCOPED_TRACE(c.name);
        Document doc;
        Node root = doc.appendChild(doc.createElement(QStringLiteral("r")));
        root.setAttribute(QStringLiteral("a"), c.text);
        // The attribute must exist before attributeNode() can find it; the placeholder "x" needs
        // no cleaning and so logs nothing.
        root.setAttribute(QStringLiteral("b"), QStringLiteral("x"));
        root.attributeNode(QStringLiteral("b")).setText(c.text);
        root.appendChild(doc.createElement(QStringLiteral("e"))).setText(c.text);
        root.appendChild(doc.createElement(QStringLiteral("t"))).appendChild(doc.createTextNode(c.text));
        root.appendChild(doc.createElement(QStringLiteral("n"))).appendChild(doc.createTextNode(QStringLiteral("x")))
            .setText(c.text);
        root.appendChild(doc.createElement(QStringLiteral("c"))).appendChild(doc.createComment(c.text));

        const QStringList written = warnings.take();
        // Six calls above write the case's text: two for attributes, three for element text and
        // one for the comment. A new writer added there raises this number.
        EXPECT_EQ(written.size(), c.text == c.readBack ? 0 : 6) << written.join(u'|').toStdString();
        for (const QString &warning : written) {
            EXPECT_FALSE(pelk::xml::test::holdsPrivateWords(warning)) << warning.toStdString();
        }

        const QString file = dir.filePath(QStringLiteral("doc.xml"));
        QString error;
        ASSERT_TRUE(doc.save(file, &error)) << error.toStdString();
        // Both written forms are read back, the saved file and the string from xml(), since each
        // has its own way out and in.
        for (bool fromFile : {false, true}) {
            Document back;
            ASSERT_TRUE(fromFile ? back.load(file) : back.loadXml(doc.xml())) << back.parseError().toStdString();
            const Node r = back.documentElement();
            EXPECT_EQ(r.attribute(QStringLiteral("a")), c.readBack);
            EXPECT_EQ(r.attribute(QStringLiteral("b")), c.readBack);
            for (const char *tag : {"e", "t", "n"})
                EXPECT_EQ(r.selectSingleNode(QString::fromLatin1(tag)).text(), c.readBack) << tag;
            // A comment's line ends are not escaped: they read back as line feeds.
            EXPECT_EQ(r.selectSingleNode(QStringLiteral("c/comment()")).nodeValue(),
                      QString(c.readBack).replace(u'\r', u'\n'));
        }
    }
}

TEST(XmlText, CommentsWithDoubleHyphensReadBack)
{
    // A hyphen gets a space behind it when another hyphen or the end of the comment follows,
    // because XML allows neither "--" inside a comment nor a hyphen right before its end. In
    // "a--b" only the first qualifies, in "---" all three do.
    const struct
    {
        QString text;
        QString readBack;
    } cases[] = {
        {QStringLiteral("a--b"), QStringLiteral("a- -b")},
        {QStringLiteral("---"), QStringLiteral("- - - ")},
        {QStringLiteral("end-"), QStringLiteral("end- ")},
        {QStringLiteral("-->x"), QStringLiteral("- ->x")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Document doc;
        doc.appendChild(doc.createElement(QStringLiteral("r"))).appendChild(doc.createComment(c.text));
        Document back;
        ASSERT_TRUE(back.loadXml(doc.xml())) << back.parseError().toStdString();
        EXPECT_EQ(back.documentElement().selectSingleNode(QStringLiteral("comment()")).nodeValue(), c.readBack);
    }
}

} // namespace
