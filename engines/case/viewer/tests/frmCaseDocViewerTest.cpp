// SPDX-License-Identifier: GPL-3.0-or-later
// The case document viewer offscreen: what it shows for each type code, what it hands to the desktop
// and what it refuses to, and which files it deletes when it closes.
#include "frmCaseDocViewer.h"

#include "InputTestHost.h"

#include "MessageRecorder.h"
#include "OfficeConverter.h"
#include "PelkFileName.h"
#include "PlainTextCheck.h"
#include "UrlRecorder.h"
#include "WindowTestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

namespace {

// A host that holds temp files under keys, as the download of a document registers them.
class TempFileHost : public InputTestHost
{
public:
    std::map<QString, QString> temps;
    QString GetRegisteredTempFile(const QString &sKey) override
    {
        const auto found = temps.find(sKey);
        return found == temps.end() ? QString() : found->second;
    }
};

class CaseDocViewer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        temp = dir.filePath(QStringLiteral("temp")) + u'/';
        ASSERT_TRUE(QDir().mkpath(temp));
        elsewhere = dir.filePath(QStringLiteral("local")) + u'/';
        ASSERT_TRUE(QDir().mkpath(elsewhere));
    }

    QString Write(const QString &sPath, const QByteArray &cContent)
    {
        QFile file(sPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << sPath.toStdString();
        file.write(cContent);
        return sPath;
    }

    QString MakePdf(const QString &sPath)
    {
        QPdfWriter writer(sPath);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(28);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, writer.width(), writer.height() / 4), Qt::AlignCenter, QStringLiteral("卷宗 PDF"));
        painter.end();
        return sPath;
    }

    // A viewer over the folders; sKey registers the file under that key with the host.
    std::unique_ptr<frmCaseDocViewer> Viewer(const QString &sFile = {}, const QString &sKey = {})
    {
        auto viewer = std::make_unique<frmCaseDocViewer>();
        viewer->SetFolderInfo(QStringLiteral("  ") + temp, QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata"));
        viewer->SetDocInfo(QStringLiteral("起诉状"));
        if (!sKey.isEmpty())
            host.temps[sKey] = sFile;
        viewer->SetTempFileKey(&host, sKey);
        return viewer;
    }

    QTemporaryDir dir;
    QString temp;
    QString elsewhere;
    TempFileHost host;
    MessageRecorder messages;
    UrlRecorder urls{{QStringLiteral("file")}};
};

QString BrowserText(frmCaseDocViewer &viewer)
{
    return FindControl<QTextBrowser>(&viewer, "txtDoc")->toPlainText();
}

} // namespace

// Each type code the viewer shows itself, in any letter case, with what the user then sees.
TEST_F(CaseDocViewer, ShowsEachBuiltInTypeItself)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(temp + QStringLiteral("p.png"));
    const QString record = Write(
        temp + QStringLiteral("r.tllog"),
        QStringLiteral("<log type='thlog' ver='1.0'><item name='case_guid' value='{X}'/>"
                       "<item name='subject' value='管辖 &amp; 主体' type='讨论主题'/>"
                       "<item name='sszt' value='主体适格' type='关于诉讼主体' extra='prop'/></log>")
            .toUtf8());
    struct Row
    {
        const char *name;
        QString file;
        QString type;
        QString page;
        QString contains;
        bool appOpen;
    };
    const Row rows[] = {
        {"pdf in lower case", MakePdf(temp + QStringLiteral("a.pdf")), QStringLiteral("pdf"), QStringLiteral("pdf"), {}, true},
        {"text in GB18030", Write(temp + QStringLiteral("a.txt"), QByteArray("\xBE\xED\xD7\xDA")), QStringLiteral("TXT"),
         QStringLiteral("text"), QStringLiteral("卷宗"), true},
        {"rtf", Write(temp + QStringLiteral("a.rtf"), "{\\rtf1\\ansi\\ansicpg936 {\\b bold} \\u21367?}"),
         QStringLiteral("Rtf"), QStringLiteral("text"), QStringLiteral("bold"), true},
        {"web page without its script", Write(temp + QStringLiteral("a.htm"),
                                              "<html><body><p onclick='x()'>Hello</p><script>alert('evil')</script>"
                                              "<img src='http://example.invalid/t.png'></body></html>"),
         QStringLiteral("HTM"), QStringLiteral("text"), QStringLiteral("Hello"), true},
        {"mail", Write(temp + QStringLiteral("a.eml"),
                       "From: a@example.invalid\r\nSubject: =?UTF-8?B?5Y235a6X?=\r\nContent-Type: multipart/alternative; "
                       "boundary=\"b1\"\r\n\r\n--b1\r\nContent-Type: text/plain; charset=utf-8\r\n"
                       "Content-Transfer-Encoding: quoted-printable\r\n\r\nDear =E5=BE=8B=E5=B8=88\r\n--b1--\r\n"),
         QStringLiteral("EML"), QStringLiteral("text"), QStringLiteral("Dear 律师"), true},
        {"image", temp + QStringLiteral("p.png"), QStringLiteral("IMG"), QStringLiteral("image"), {}, true},
        {"discussion record", record, QStringLiteral("tllog"), QStringLiteral("text"), QStringLiteral("管辖 & 主体"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        messages.shown.clear();
        auto viewer = Viewer();
        bool canceled = true;
        ASSERT_TRUE(viewer->OpenDoc(row.file, row.type, canceled)) << viewer->GetLastError().toStdString();
        EXPECT_FALSE(canceled);
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(viewer->ShownPage(), row.page);
        if (!row.contains.isEmpty()) {
            EXPECT_TRUE(BrowserText(*viewer).contains(row.contains)) << BrowserText(*viewer).toStdString();
        }
        EXPECT_FALSE(BrowserText(*viewer).contains(QStringLiteral("evil")));
        EXPECT_EQ(FindControl<QPushButton>(viewer.get(), "cmdAppOpen")->isEnabled(), row.appOpen);
    }
    // The mail's heading and the record's point.
    auto mail = Viewer();
    bool canceled = false;
    mail->OpenDoc(temp + QStringLiteral("a.eml"), QStringLiteral("eml"), canceled);
    EXPECT_TRUE(BrowserText(*mail).contains(QStringLiteral("主题：卷宗"))) << BrowserText(*mail).toStdString();
    auto talk = Viewer();
    talk->OpenDoc(record, QStringLiteral("TLLOG"), canceled);
    EXPECT_TRUE(BrowserText(*talk).contains(QStringLiteral("关于诉讼主体")));
    EXPECT_TRUE(BrowserText(*talk).contains(QStringLiteral("会议讨论记录")));
    EXPECT_FALSE(BrowserText(*talk).contains(QStringLiteral("{X}")));
    EXPECT_TRUE(urls.opened.isEmpty());
}

// A stored web page names pictures on the disk, /dev/zero and a relative path: none is read; only the
// pictures the page carries itself are shown, and a large one not even then.
TEST_F(CaseDocViewer, AWebPageReadsNothingFromTheDisk)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString local = elsewhere + QStringLiteral("local.png");
    ASSERT_TRUE(picture.save(local));
    const auto dataUrl = [](const QImage &image) -> QString {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "PNG"));
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    };
    QImage small(2, 3, QImage::Format_RGB32);
    small.fill(Qt::red);
    // Tiny as a file, but far more pixels than a page may make the viewer hold.
    QImage large(6000, 6000, QImage::Format_Mono);
    large.fill(0);
    const QString smallUrl = dataUrl(small);
    const QString largeUrl = dataUrl(large);
    const QStringList refused{QUrl::fromLocalFile(local).toString(), QStringLiteral("file:///dev/zero"),
                              QStringLiteral("local.png"), QStringLiteral("../local/local.png"), largeUrl};
    QString html = QStringLiteral("<html><body><p>卷宗</p>");
    for (const QString &src : refused + QStringList{smallUrl})
        html += QStringLiteral("<img src='") + src + QStringLiteral("'>");
    html += QStringLiteral("<link rel='stylesheet' href='") + QUrl::fromLocalFile(local).toString() +
            QStringLiteral("'></body></html>");
    const QString page = Write(temp + QStringLiteral("page.htm"), html.toUtf8());

    // Relative paths would find the picture from here.
    const auto back = qScopeGuard([cwd = QDir::currentPath()] { QDir::setCurrent(cwd); });
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    auto viewer = Viewer();
    bool canceled = true;
    ASSERT_TRUE(viewer->OpenDoc(page, QStringLiteral("HTM"), canceled)) << viewer->GetLastError().toStdString();
    viewer->resize(400, 300);
    const QImage shown = viewer->grab().toImage();
    QTextDocument *document = FindControl<QTextBrowser>(viewer.get(), "txtDoc")->document();
    for (const QString &src : refused) {
        SCOPED_TRACE(src.left(60).toStdString());
        // One blank pixel in the place of the picture.
        const QImage image = qvariant_cast<QImage>(document->resource(QTextDocument::ImageResource, QUrl(src)));
        EXPECT_EQ(image.size(), QSize(1, 1));
        EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 0));
    }
    EXPECT_EQ(qvariant_cast<QImage>(document->resource(QTextDocument::ImageResource, QUrl(smallUrl))).size(),
              QSize(2, 3));
    EXPECT_TRUE(qvariant_cast<QByteArray>(document->resource(QTextDocument::StyleSheetResource,
                                                             QUrl::fromLocalFile(local)))
                    .isEmpty());
    EXPECT_FALSE(shown.isNull());
    EXPECT_TRUE(BrowserText(*viewer).contains(QStringLiteral("卷宗")));
    EXPECT_EQ(messages.texts(), QStringList());
}

// Word files are shown as the PDF LibreOffice makes of them in the temp folder, which goes on closing.
TEST_F(CaseDocViewer, ConvertsOfficeFilesForShowing)
{
    if (!pelk::office::OfficeConverter::isAvailable())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: run scripts/install-deps";
    const QString rtfAsDoc = Write(elsewhere + QStringLiteral("a.rtf"), "{\\rtf1\\ansi Converted text}");
    auto viewer = Viewer();
    bool canceled = false;
    ASSERT_TRUE(viewer->OpenDoc(rtfAsDoc, QStringLiteral("DOC"), canceled));
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(viewer->ShownPage(), QStringLiteral("pdf"));
    ASSERT_EQ(viewer->GeneratedFiles().size(), 1);
    const QString made = viewer->GeneratedFiles().constFirst();
    EXPECT_TRUE(made.startsWith(temp));
    viewer.reset();
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_TRUE(QFileInfo::exists(rtfAsDoc));
}

// A type the viewer cannot show: No leaves it; Yes hands a document to the desktop; a script is never
// handed over, only offered to be saved; the outside-program button follows the same rule.
TEST_F(CaseDocViewer, HandsOnlyDocumentsToTheDesktop)
{
    const QString odt = Write(elsewhere + QStringLiteral("a.odt"), "PK\x03\x04 odt");
    const QString script = Write(elsewhere + QStringLiteral("a.sh"), "#!/bin/sh\necho hi\n");
    const QString renamed = Write(elsewhere + QStringLiteral("a.pdf"), "#!/bin/sh\necho hi\n");

    messages.answer = pelk::MessageAnswer::No;
    auto no = Viewer();
    bool canceled = true;
    EXPECT_FALSE(no->OpenDoc(odt, QStringLiteral("ODT"), canceled));
    EXPECT_FALSE(canceled);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该文件类型本软件无法显示，用外部程序打开吗？")});
    EXPECT_TRUE(urls.opened.isEmpty());

    messages.answer = pelk::MessageAnswer::Yes;
    auto yes = Viewer();
    EXPECT_TRUE(yes->OpenDoc(odt, QStringLiteral("odt"), canceled));
    EXPECT_TRUE(canceled);
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0].toLocalFile(), QFileInfo(odt).absoluteFilePath());

    // Offered to be saved: the test saves a copy, which keeps no right to run.
    urls.opened.clear();
    messages.shown.clear();
    const QString saved = elsewhere + QStringLiteral("copy.sh");
    ChooseFileInNextDialog(saved, QStringLiteral("cmdlgSave"));
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
    auto refused = Viewer();
    EXPECT_TRUE(refused->OpenDoc(script, QStringLiteral("SH"), canceled));
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(urls.opened.isEmpty());
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[1], QStringLiteral("该文件可能是程序或脚本，不能交给外部程序打开。您可以把它另存到别处。"));
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(QFileInfo(saved).permissions() & QFile::ExeOwner);

    // A script named as a PDF is shown as nothing and never handed over by the button.
    EXPECT_FALSE(frmCaseDocViewer::MayOpenExternally(renamed));
    EXPECT_FALSE(frmCaseDocViewer::MayOpenExternally(elsewhere));
    EXPECT_TRUE(frmCaseDocViewer::MayOpenExternally(odt));
    messages.shown.clear();
    auto button = Viewer();
    ASSERT_TRUE(button->OpenDoc(renamed, QStringLiteral("PDF"), canceled));
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
                QMetaObject::invokeMethod(dialog, "reject");
        },
        Qt::QueuedConnection);
    FindControl<QPushButton>(button.get(), "cmdAppOpen")->click();
    EXPECT_TRUE(urls.opened.isEmpty());
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("该文件可能是程序或脚本，不能交给外部程序打开。您可以把它另存到别处。")));
}

// The copy offered of a file whose name, from a stored one, reads as a page where Qt lays it out: it
// is proposed as a plain name; saved twice into one folder, the second time the viewer's own question
// shows the name as text and draws no picture, and Yes replaces the copy.
TEST_F(CaseDocViewer, ACopySavedTwiceIsAskedAboutPlainly)
{
    const PictureBait bait;
    ASSERT_FALSE(bait.fileNameMarkup().isEmpty());
    const QString script = Write(elsewhere + bait.fileNameMarkup() + QStringLiteral("委托代理协议.sh"), "#!/bin/sh\n");
    const QString safe = pelk::safeFileName(QFileInfo(script).fileName());
    ASSERT_FALSE(safe.contains(u'<'));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString saved = folder.filePath(safe);
    for (const int n : {1, 2}) {
        SCOPED_TRACE(n);
        AnsweredBoxes boxes(QMessageBox::Yes);
        QString proposed;
        boxes.saveProposedNameIn(folder.path(), &proposed);
        if (n == 2)
            Write(script, "#!/bin/sh\necho 2\n");
        auto viewer = Viewer();
        bool canceled = false;
        EXPECT_TRUE(viewer->OpenDoc(script, QStringLiteral("SH"), canceled));
        EXPECT_EQ(proposed, safe);
        // Whether to open it outside, that a script is not handed over, then, the second time, the question.
        ASSERT_EQ(boxes.shown.size(), n == 1 ? 2u : 3u);
        if (n == 2) {
            EXPECT_TRUE(boxes.shown[2].plain);
            EXPECT_EQ(boxes.shown[2].read, QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(safe));
            EXPECT_FALSE(boxes.shown[2].picture);
        }
        EXPECT_EQ(QFile(saved).size(), QFileInfo(script).size());
    }
    EXPECT_TRUE(urls.opened.isEmpty());
}

// The copy a user saves of a file the desktop may not have: the mode of the file it replaces, else the
// user's umask, and never the source's execute bits.
TEST_F(CaseDocViewer, ASavedCopyTakesTheUmaskOrTheReplacedFilesMode)
{
    const QString script = Write(elsewhere + QStringLiteral("run.sh"), "#!/bin/sh\necho hi\n");
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    struct Case
    {
        const char *name;
        mode_t umask;
        int existing; // -1: a new file
        const char *expected;
    };
    const Case cases[] = {
        {"new under 077", 077, -1, "600"},
        {"new under 022", 022, -1, "644"},
        {"over a group file under 077", 077, 0640, "640"},
    };
    messages.answer = pelk::MessageAnswer::Yes;
    const mode_t before = ::umask(022);
    const auto back = qScopeGuard([before] { ::umask(before); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ::umask(c.umask);
        const QString saved = elsewhere + QString::fromLatin1(c.name).replace(u' ', u'_') + QStringLiteral(".sh");
        if (c.existing >= 0) {
            Write(saved, "old");
            ASSERT_EQ(::chmod(QFile::encodeName(saved).constData(), mode_t(c.existing)), 0);
        }
        QMetaObject::invokeMethod(
            qApp,
            [saved] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                dialog->selectFile(saved);
                // Replacing a file is confirmed in a box of the file dialog's own.
                QMetaObject::invokeMethod(
                    qApp,
                    [] {
                        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                            box->button(QMessageBox::Yes)->click();
                    },
                    Qt::QueuedConnection);
                QMetaObject::invokeMethod(dialog, "accept");
            },
            Qt::QueuedConnection);
        auto viewer = Viewer();
        bool canceled = false;
        EXPECT_TRUE(viewer->OpenDoc(script, QStringLiteral("SH"), canceled));
        struct stat st{};
        ASSERT_EQ(::stat(QFile::encodeName(saved).constData(), &st), 0);
        EXPECT_EQ(QString::number(st.st_mode & 07777, 8), QLatin1String(c.expected));
        EXPECT_EQ(QFile(saved).size(), QFileInfo(script).size());
    }
    EXPECT_TRUE(urls.opened.isEmpty());
}

// On closing the viewer deletes the shown file only when the host holds it under the given key in
// the temp folder; after the outside program took it, not even then.
TEST_F(CaseDocViewer, DeletesOnlyTheHostsTempFiles)
{
    struct Row
    {
        const char *name;
        QString file;
        QString key;
        bool appOpen;
        bool deleted;
    };
    const QString registered = Write(temp + QStringLiteral("reg.txt"), "a");
    const QString unregistered = Write(temp + QStringLiteral("unreg.txt"), "a");
    const QString outside = Write(elsewhere + QStringLiteral("out.txt"), "a");
    const QString handed = Write(temp + QStringLiteral("handed.txt"), "a");
    const Row rows[] = {
        {"registered temp file", registered, QStringLiteral("F1"), false, true},
        {"temp file of no key", unregistered, QString(), false, false},
        {"registered file outside the temp folder", outside, QStringLiteral("F2"), false, false},
        {"handed to the outside program", handed, QStringLiteral("F3"), true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto viewer = Viewer(row.file, row.key);
        bool canceled = false;
        ASSERT_TRUE(viewer->OpenDoc(row.file, QStringLiteral("TXT"), canceled));
        if (row.appOpen) {
            FindControl<QPushButton>(viewer.get(), "cmdAppOpen")->click();
            EXPECT_EQ(urls.opened.size(), 1);
        }
        viewer.reset();
        EXPECT_EQ(QFileInfo::exists(row.file), !row.deleted);
    }
    // A key of another file deletes nothing.
    const QString other = Write(temp + QStringLiteral("other.txt"), "a");
    host.temps[QStringLiteral("F9")] = registered;
    auto viewer = Viewer();
    viewer->SetTempFileKey(&host, QStringLiteral("F9"));
    bool canceled = false;
    ASSERT_TRUE(viewer->OpenDoc(other, QStringLiteral("TXT"), canceled));
    viewer.reset();
    EXPECT_TRUE(QFileInfo::exists(other));
}

// A PDF and a record as the user sees them (saved for a look, not compared).
TEST_F(CaseDocViewer, ShowsAPdfAndARecord)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("shots-casedocs"));
    QDir().mkpath(folder);
    auto pdf = Viewer();
    bool canceled = false;
    ASSERT_TRUE(pdf->OpenDoc(MakePdf(temp + QStringLiteral("s.pdf")), QStringLiteral("PDF"), canceled));
    pdf->show();
    // The view renders its pages in the background.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
    pdf->grab().save(folder + QStringLiteral("/viewer-pdf.png"));
    const QString record = Write(
        temp + QStringLiteral("s.hmlog"),
        QStringLiteral("<log type='hmlog' ver='1.0'><item name='case_id' value='2026-0001' type='卷宗编号'/>"
                       "<item name='emp_name' value='张律师' type='接待律师'/>"
                       "<item name='from_time' value='2008-03-05 09:30:00' type='开始时间'/>"
                       "<item name='subject' value='合同咨询' type='会面主题'/>"
                       "<item name='desc' value='第一行&#10;第二行' type='会面摘要'/></log>")
            .toUtf8());
    auto visit = Viewer();
    ASSERT_TRUE(visit->OpenDoc(record, QStringLiteral("HMLOG"), canceled));
    visit->show();
    QApplication::processEvents();
    visit->grab().save(folder + QStringLiteral("/viewer-record.png"));
    EXPECT_TRUE(BrowserText(*visit).contains(QStringLiteral("第一行\n第二行"))) << BrowserText(*visit).toStdString();
}
