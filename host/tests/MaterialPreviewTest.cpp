// SPDX-License-Identifier: GPL-3.0-or-later
// The material preview's web view with prepared book files: the stylesheet read when the book names
// one beside it or exactly the system data folder's book page, raw XML for anything else.
#include "MaterialPreview.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtWidgets/QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Each test writes this stylesheet and small book files into a temporary folder, opens the books
// in a MaterialPreview and judges from the web view's plain text how they were shown. A book
// transformed by the sheet reads as the heading with its mat_name value, while one shown raw
// starts with its XML declaration. The first test tells the preview where the system page lies,
// the second leaves that unset. The fixture builds the folders anew for each test, and every book
// gets a file of its own.
const QByteArray kSheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"html\"/>"
    "<xsl:template match=\"/\"><html><body><h1>页面：<xsl:value-of select=\"row/col[@name='mat_name']/@value\"/></h1>"
    "</body></html></xsl:template></xsl:stylesheet>";

class MaterialPreviewBooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Folders with an apostrophe and a link to them, as an installation path may have.
        sysData = dir.path() + QStringLiteral("/O'Brien data/");
        // The folders must exist before the first Write, since opening a QFile for writing does
        // not create them.
        ASSERT_TRUE(QDir().mkpath(sysData));
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/temp")));
        Write(sysData + QStringLiteral("xsl_book.dat"), kSheet);
        Write(sysData + QStringLiteral("other.xsl"), kSheet);
        ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/O'Brien data"), dir.path() + QStringLiteral("/linked")));
    }

    static void Write(const QString &sFile, const QByteArray &cBytes)
    {
        QFile file(sFile);
        // A failed assertion leaves only this helper: the failure is recorded, but the calling
        // test runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << sFile.toStdString();
        file.write(cBytes);
    }

    // A prepared book file naming sHref (written as given) in its instruction.
    QString Book(const QString &sHref)
    {
        // The counter gives each call a new name, book1.xml, then book2.xml, so no navigation
        // meets the location of the one before.
        const QString file = dir.path() + QStringLiteral("/temp/book%1.xml").arg(++count);
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // Only a null string leaves the instruction out; an empty one that is not null would still
        // write href=''. The text goes unescaped between single quotes, so an apostrophe in a path
        // has to arrive as &apos;.
        if (!sHref.isNull())
            text += "<?xml-stylesheet type='text/xsl' href='" + sHref.toUtf8() + "'?>\n";
        text += QStringLiteral("<row><col name=\"mat_name\" value=\"民法典\"/></row>").toUtf8();
        Write(file, text);
        return file;
    }

    QTemporaryDir dir;
    // Ends with a slash, so file names are appended to it directly.
    QString sysData;
    int count = 0;
};

TEST_F(MaterialPreviewBooks, TheSystemBookPageIsReadByItsFullPathAndNothingElseOutsideTheFolder)
{
    MaterialPreview preview(QStringLiteral("web"), QStringLiteral("text"));
    preview.SetBookStyleSheet(sysData + QStringLiteral("xsl_book.dat"));
    // A bare apostrophe would end the single-quoted href. The broken entity case cuts the final
    // slash off this text, so its href runs on as "data&bad;xsl_book.dat".
    const QString escaped = QString(sysData).replace(u'\'', QStringLiteral("&apos;"));
    const struct
    {
        const char *name;
        QString href;
        // True when the transformed heading is expected, false when the raw XML is.
        bool page;
    } cases[] = {
        {"the book page by its full path, escaped", escaped + QStringLiteral("xsl_book.dat"), true},
        {"the same file through a link", dir.path() + QStringLiteral("/linked/xsl_book.dat"), true},
        {"the same file by a path with a detour", escaped + QStringLiteral("../O&apos;Brien data/xsl_book.dat"), true},
        {"another stylesheet of that folder", escaped + QStringLiteral("other.xsl"), false},
        {"a relative path out of the book's folder", QStringLiteral("../O&apos;Brien data/xsl_book.dat"), false},
        {"a full path of a file that is not there", dir.path() + QStringLiteral("/none/xsl_book.dat"), false},
        {"broken entity", escaped.left(escaped.size() - 1) + QStringLiteral("&bad;xsl_book.dat"), false},
        {"no instruction", QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString book = Book(c.href);
        preview.Navigate(QStringLiteral("file://") + book, true);
        const QString shown = preview.Web()->toPlainText().trimmed();
        if (c.page)
            EXPECT_EQ(shown, QStringLiteral("页面：民法典"));
        else
            EXPECT_TRUE(shown.startsWith(QStringLiteral("<?xml"))) << shown.toStdString();
        // The location stays the book's own file in both outcomes, never the stylesheet's.
        EXPECT_EQ(preview.WebLocation(), QUrl::fromLocalFile(book).toString());
    }
}

TEST_F(MaterialPreviewBooks, WithoutASystemBookPageOnlyAStylesheetBesideTheBookIsRead)
{
    MaterialPreview preview(QStringLiteral("web"), QStringLiteral("text"));
    // Goes into the folder where Book puts its files, so that the bare name in the href finds it.
    Write(dir.path() + QStringLiteral("/temp/beside.xsl"), kSheet);
    preview.Navigate(QStringLiteral("file://") + Book(QStringLiteral("beside.xsl")), true);
    EXPECT_EQ(preview.Web()->toPlainText().trimmed(), QStringLiteral("页面：民法典"));
    preview.Navigate(QStringLiteral("file://") + Book(sysData + QStringLiteral("xsl_book.dat")), true);
    EXPECT_TRUE(preview.Web()->toPlainText().trimmed().startsWith(QStringLiteral("<?xml")));
}

} // namespace
