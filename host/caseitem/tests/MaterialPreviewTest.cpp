// SPDX-License-Identifier: GPL-3.0-or-later
// The material preview's web view with prepared files: a book through the system data folder's book
// page named by its full path alone, raw XML for anything else; pages that read nothing from the disk;
// the kind of page from the material's file type.
#include "MaterialPreview.h"

#include "PelkError.h"
#include "UrlRecorder.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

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
        ASSERT_TRUE(QDir().mkpath(sysData));
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/temp")));
        Write(sysData + QStringLiteral("xsl_book.dat"), kSheet);
        Write(sysData + QStringLiteral("other.xsl"), kSheet);
        ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/O'Brien data"), dir.path() + QStringLiteral("/linked")));
    }

    static void Write(const QString &sFile, const QByteArray &cBytes)
    {
        QFile file(sFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << sFile.toStdString();
        file.write(cBytes);
    }

    // A prepared book file naming sHref (written as given) in its instruction.
    QString Book(const QString &sHref)
    {
        const QString file = dir.path() + QStringLiteral("/temp/book%1.xml").arg(++count);
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        if (!sHref.isNull())
            text += "<?xml-stylesheet type='text/xsl' href='" + sHref.toUtf8() + "'?>\n";
        text += QStringLiteral("<row><col name=\"mat_name\" value=\"民法典\"/></row>").toUtf8();
        Write(file, text);
        return file;
    }

    QTemporaryDir dir;
    QString sysData;
    int count = 0;
};

TEST_F(MaterialPreviewBooks, TheSystemBookPageIsReadByItsFullPathAndNothingElseOutsideTheFolder)
{
    MaterialPreview preview(QStringLiteral("web"), QStringLiteral("text"));
    preview.SetBookStyleSheet(sysData + QStringLiteral("xsl_book.dat"));
    const QString escaped = QString(sysData).replace(u'\'', QStringLiteral("&apos;"));
    const struct
    {
        const char *name;
        QString href;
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
        preview.Navigate(QStringLiteral("file://") + book, true, QStringLiteral("xml"));
        const QString shown = preview.Web()->toPlainText().trimmed();
        if (c.page)
            EXPECT_EQ(shown, QStringLiteral("页面：民法典"));
        else
            EXPECT_TRUE(shown.startsWith(QStringLiteral("<?xml"))) << shown.toStdString();
        EXPECT_EQ(preview.WebLocation(), QUrl::fromLocalFile(book).toString());
    }
}

// A stylesheet beside the book may be another downloaded e-document: only the installed one is used.
TEST_F(MaterialPreviewBooks, AStylesheetBesideTheBookIsNotRead)
{
    MaterialPreview preview(QStringLiteral("web"), QStringLiteral("text"));
    Write(dir.path() + QStringLiteral("/temp/beside.xsl"), kSheet);
    for (const QString &installed : QStringList{QString(), sysData + QStringLiteral("xsl_book.dat")}) {
        SCOPED_TRACE(installed.toStdString());
        preview.SetBookStyleSheet(installed);
        preview.Navigate(QStringLiteral("file://") + Book(QStringLiteral("beside.xsl")), true, QStringLiteral("xml"));
        EXPECT_TRUE(preview.Web()->toPlainText().trimmed().startsWith(QStringLiteral("<?xml")));
    }
    preview.SetBookStyleSheet(QString());
    preview.Navigate(QStringLiteral("file://") + Book(sysData + QStringLiteral("xsl_book.dat")), true, QStringLiteral("xml"));
    EXPECT_TRUE(preview.Web()->toPlainText().trimmed().startsWith(QStringLiteral("<?xml")));
}

// An installed book page that includes or imports another stylesheet reads no file: the book shows raw.
TEST_F(MaterialPreviewBooks, AnIncludeOfTheBookPageOpensNoFile)
{
    const QString included = dir.path() + QStringLiteral("/secret.xsl");
    Write(included, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                    "<xsl:template name=\"s\">机密内容</xsl:template></xsl:stylesheet>");
    const QString url = QUrl::fromLocalFile(included).toString();
    for (const char *element : {"include", "import"}) {
        SCOPED_TRACE(element);
        QByteArray sheet = kSheet;
        const QByteArray include = QByteArray("<xsl:") + element + " href=\"" + url.toUtf8() + "\"/>";
        sheet.replace("<xsl:output", QByteArray(include + "<xsl:output"));
        sheet.replace("</h1>", "</h1><xsl:call-template name=\"s\"/>");
        Write(sysData + QStringLiteral("xsl_book.dat"), sheet);
        MaterialPreview preview(QStringLiteral("web"), QStringLiteral("text"));
        preview.SetBookStyleSheet(sysData + QStringLiteral("xsl_book.dat"));
        const QString href = QString(sysData).replace(u'\'', QStringLiteral("&apos;")) + QStringLiteral("xsl_book.dat");
        preview.Navigate(QStringLiteral("file://") + Book(href), true, QStringLiteral("xml"));
        const QString shown = preview.Web()->toPlainText();
        EXPECT_FALSE(shown.contains(QStringLiteral("机密内容"))) << shown.toStdString();
        EXPECT_TRUE(shown.trimmed().startsWith(QStringLiteral("<?xml"))) << shown.toStdString();
    }
}

// A stored page names a local picture, /dev/zero, relative paths and a stylesheet on the disk: none is
// read; a picture the page carries itself is shown.
TEST_F(MaterialPreviewBooks, AWebPageReadsNothingFromTheDisk)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString local = dir.path() + QStringLiteral("/local.png");
    ASSERT_TRUE(picture.save(local));
    QImage small(2, 3, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(small.save(&buffer, "PNG"));
    }
    const QString inlined = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    const QStringList refused{QUrl::fromLocalFile(local).toString(), QStringLiteral("file:///dev/zero"),
                              QStringLiteral("local.png"), QStringLiteral("../local.png")};
    QString html = QStringLiteral("<html><head><link rel='stylesheet' href='") + QUrl::fromLocalFile(local).toString() +
                   QStringLiteral("'></head><body><p>资料页面</p>");
    for (const QString &src : refused + QStringList{inlined})
        html += QStringLiteral("<img src='") + src + QStringLiteral("'>");
    html += QStringLiteral("</body></html>");
    const QString page = dir.path() + QStringLiteral("/temp/page.htm");
    Write(page, html.toUtf8());
    // Relative paths would find the picture from here.
    const auto back = qScopeGuard([cwd = QDir::currentPath()] { QDir::setCurrent(cwd); });
    ASSERT_TRUE(QDir::setCurrent(dir.path() + QStringLiteral("/temp")));

    MaterialPreview preview(QStringLiteral("web"), QStringLiteral("text"));
    preview.resize(400, 300);
    preview.Navigate(QStringLiteral("file://") + page, true, QStringLiteral("htm"));
    EXPECT_FALSE(preview.grab().toImage().isNull());
    EXPECT_TRUE(preview.Web()->toPlainText().contains(QStringLiteral("资料页面")));
    QTextDocument *document = preview.Web()->document();
    for (const QString &src : refused) {
        SCOPED_TRACE(src.toStdString());
        const QImage image = qvariant_cast<QImage>(document->resource(QTextDocument::ImageResource, QUrl(src)));
        EXPECT_EQ(image.size(), QSize(1, 1));
        EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 0));
    }
    EXPECT_EQ(qvariant_cast<QImage>(document->resource(QTextDocument::ImageResource, QUrl(inlined))).size(), QSize(2, 3));
    EXPECT_TRUE(qvariant_cast<QByteArray>(
                    document->resource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(local)))
                    .isEmpty());
}

// The material's file type says what the page is, whatever its file is called; a device or an
// oversized file is refused with a message, never read whole.
TEST_F(MaterialPreviewBooks, ThePageKindComesFromTheMaterialAndSpecialFilesAreRefused)
{
    UrlRecorder urls{{QStringLiteral("file")}};
    const QString named = dir.path() + QStringLiteral("/temp/page.dat");
    Write(named, "<html><body><b>正文</b></body></html>");
    MaterialPreview preview(QStringLiteral("web"), QStringLiteral("text"));
    preview.Navigate(QStringLiteral("file://") + named, true, QStringLiteral("htm"));
    EXPECT_EQ(preview.Web()->toPlainText().trimmed(), QStringLiteral("正文"));

    // An .htm file of a kind that is no page goes to the desktop as that kind's file, not shown here.
    const QString htm = dir.path() + QStringLiteral("/temp/text.htm");
    Write(htm, "<html><body><b>网页</b></body></html>");
    try {
        preview.Navigate(QStringLiteral("file://") + htm, true, QStringLiteral("doc"));
    } catch (const pelk::Error &) {
        // Refused by the desktop rule: not shown either.
    }
    EXPECT_FALSE(preview.Web()->toPlainText().contains(QStringLiteral("网页")));

    const QString big = dir.path() + QStringLiteral("/temp/big.htm");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(64LL * 1024 * 1024));
    }
    // A named pipe would keep the preview waiting for a writer for ever.
    const QString pipe = dir.path() + QStringLiteral("/temp/pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct
    {
        const char *name;
        QString target;
        QString kind;
    } refusals[] = {
        {"a named pipe as a picture", pipe, QStringLiteral("png")},
        {"a named pipe as a page", QStringLiteral("file://") + pipe, QStringLiteral("htm")},
        {"a device as a page", QStringLiteral("file:///dev/zero"), QStringLiteral("htm")},
        {"a device as a book", QStringLiteral("/dev/zero"), QStringLiteral("xml")},
        {"a device as a picture", QStringLiteral("/dev/zero"), QStringLiteral("png")},
        {"a device as another document", QStringLiteral("/dev/zero"), QStringLiteral("doc")},
        {"an oversized page", QStringLiteral("file://") + big, QStringLiteral("htm")},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.name);
        try {
            preview.Navigate(c.target, true, c.kind);
            ADD_FAILURE() << "shown";
        } catch (const pelk::Error &error) {
            EXPECT_FALSE(error.description().isEmpty());
        }
    }
    EXPECT_THROW(preview.LoadText(QStringLiteral("/dev/zero")), pelk::Error);
    EXPECT_THROW(preview.LoadText(big), pelk::Error);
}

} // namespace

namespace {

// The text view shows a text file in the web view's place and takes its turn, right after the web view
// in the keyboard's order, whether the page asked for it as it was made or the first text made it.
TEST(MaterialPreviewViews, TheTextViewTakesTheWebViewsPlaceAndTurnHoweverLateItIsMade)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringLiteral("判决全文").toUtf8());
    }
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "made by the first text" : "made with the page");
        QWidget window;
        auto *before = new QLineEdit(&window);
        auto *preview = new MaterialPreview(QStringLiteral("web"), QStringLiteral("text"), &window);
        if (!late)
            preview->Text();
        auto *after = new QLineEdit(&window);
        preview->ShowTextView(false);
        window.resize(400, 300);
        preview->setGeometry(0, 40, 400, 220);
        window.show();
        ASSERT_NO_THROW(preview->LoadText(file));
        auto *text = window.findChild<QTextEdit *>(QStringLiteral("text"), Qt::FindDirectChildrenOnly);
        EXPECT_EQ(text, nullptr); // the view is the preview's, not the window's
        text = preview->findChild<QTextEdit *>(QStringLiteral("text"));
        ASSERT_NE(text, nullptr);
        // Loaded while the web view has its turn: the text waits hidden.
        EXPECT_TRUE(text->isHidden());
        EXPECT_FALSE(preview->Web()->isHidden());
        preview->ShowTextView(true);
        EXPECT_TRUE(text->isVisible());
        EXPECT_TRUE(preview->Web()->isHidden());
        EXPECT_EQ(text->geometry(), preview->rect());
        EXPECT_EQ(text->toPlainText(), QStringLiteral("判决全文"));
        EXPECT_FALSE(preview->TextEmpty());
        // The four in the order the keyboard's chain meets them, from the first line edit on.
        const QList<QWidget *> four{before, preview->Web(), text, after};
        QList<QWidget *> met;
        QWidget *step = before;
        do {
            if (four.contains(step) && !met.contains(step))
                met.append(step);
            step = step->nextInFocusChain();
        } while (step != before);
        EXPECT_EQ(met, four);
        preview->Clear();
        EXPECT_TRUE(preview->TextEmpty());
        EXPECT_EQ(text->toPlainText(), QString());
    }
}

} // namespace
