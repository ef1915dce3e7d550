// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "HostThisUtils.h"
#include "HostXmlUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>

namespace utils = phost::ThisUtils;

namespace {

// The text box, picture, window order and colour tests call the helpers on real widgets, while the
// tests on this fixture send targets through the host's Tools_ExternExc and look at both ends. A
// UrlRecorder, made before the first call, collects the addresses that get through to the desktop,
// and the fixture's message recorder collects what the user is told. An opened target leaves an
// address and no message, a refused one leaves a message and no address. The message list keeps
// growing between calls, so tests clear it before they count again.
class HostExternalOpen : public HostFixture
{
protected:
    // Each target is refused with the one message, records no error and reaches no desktop handler.
    void ExpectRefused(const QStringList &cTargets)
    {
        for (const QString &target : cTargets) {
            SCOPED_TRACE(target.toStdString());
            // Without this the count below would include the messages of the targets before.
            messages->shown.clear();
            EXPECT_FALSE(host->Tools_ExternExc(target));
            // A fatal failure here leaves only this helper: the remaining targets are skipped, but
            // the calling test goes on.
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->shown[0].text,
                      QStringLiteral("系统只能打开网址、电子邮件地址和已有的文档，不能打开或运行：") + target);
            EXPECT_EQ(host->GetLastError(), QString());
        }
    }
};

// Reads a number with red in the lowest byte and blue in the highest, the reverse of the usual
// RRGGBB: 0xFF8000 gives red 0, green 128, blue 255.
QColor bgr(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

TEST(HostTextBoxes, StepTextBoxNumberStaysWithinTheLimits)
{
    QSpinBox updown;
    updown.setRange(-5, 10);
    QLineEdit box;
    box.setProperty("Tag", QStringLiteral("0"));
    box.setText(QStringLiteral("12"));
    // Each step starts from the text the one before left: 12 + 1 is over the maximum and ends at
    // 10, 10 - 20 is under the minimum and ends at -5, and -5 + 2 fits and gives -3.
    utils::StepTextBoxNumber(&updown, &box, true, 1);
    EXPECT_EQ(box.text(), QStringLiteral("10"));
    utils::StepTextBoxNumber(&updown, &box, false, 20);
    EXPECT_EQ(box.text(), QStringLiteral("-5"));
    utils::StepTextBoxNumber(&updown, &box, true, 2);
    EXPECT_EQ(box.text(), QStringLiteral("-3"));
}

TEST(HostPictures, LoadPictureFileAnswersNothingForWhatIsNoPicture)
{
    QTemporaryDir dir;
    const QString png = dir.path() + QStringLiteral("/p.png");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    EXPECT_FALSE(utils::LoadPictureFile(png).isNull());
    EXPECT_TRUE(utils::LoadPictureFile(dir.path() + QStringLiteral("/missing.png")).isNull());
    EXPECT_TRUE(utils::LoadPictureFile(QString()).isNull());
    // There is nothing to expect here; the call only has to return when it is given no window.
    utils::BringFormToTop(nullptr);
}

TEST(HostWindowOrder, AWindowInTheWorkAreaComesToTheFrontAsItsActiveTab)
{
    QMdiArea area;
    area.setViewMode(QMdiArea::TabbedView);
    auto *first = new QWidget;
    auto *second = new QWidget;
    QMdiSubWindow *firstFrame = area.addSubWindow(first);
    QMdiSubWindow *secondFrame = area.addSubWindow(second);
    area.show();
    firstFrame->show();
    secondFrame->show();
    // The second window is made active first, so that the change to the first one can be seen.
    area.setActiveSubWindow(secondFrame);
    ASSERT_EQ(area.activeSubWindow(), secondFrame);
    // A child of the window brings it forward too.
    utils::BringFormToTop(new QLabel(first));
    EXPECT_EQ(area.activeSubWindow(), firstFrame);
    // The tab index is checked besides the active window; 0 is the window that was added first.
    EXPECT_EQ(area.findChild<QTabBar *>()->currentIndex(), 0);
}

TEST(HostColorSet, ApplyColorSetPaintsByControlType)
{
    FakeSkin skin(QStringLiteral("blue"));
    skin.options.insert(QStringLiteral("main/colorset/backcolor"), QStringLiteral("&HFF8000"));
    QWidget window;
    auto *check = new QCheckBox(&window);
    auto *picture = new QLabel(&window);
    // The label is treated as a picture box because of this property, not its widget class. The
    // box frame set next is there so that its removal can be checked.
    picture->setProperty("ControlType", QStringLiteral("PictureBox"));
    picture->setFrameShape(QFrame::Box);
    auto *splitter = new QSplitter(&window);
    auto *plain = new QLineEdit(&window);
    phost::XmlUtils::ApplyColorSet(&skin, &window);
    EXPECT_EQ(window.palette().color(QPalette::Window), bgr(0xFF8000));
    // A skin without "tabbackcolor" answers false: white.
    EXPECT_EQ(check->palette().color(QPalette::Window), bgr(0xFFFFFF));
    EXPECT_EQ(picture->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(splitter->palette().color(QPalette::Window), bgr(0xFF8000));
    EXPECT_FALSE(plain->testAttribute(Qt::WA_SetPalette)); // inherits the window's, has none of its own
    // An option that is there but empty reads as 0.
    skin.options.insert(QStringLiteral("main/colorset/tabbackcolor"), QString());
    // Changing the skin's options does not touch the widgets, so the colours have to be applied
    // again before the new value can show.
    phost::XmlUtils::ApplyColorSet(&skin, &window);
    EXPECT_EQ(check->palette().color(QPalette::Window), bgr(0));
}

// Every splitter shows the form's background colour over whatever it lies on, as first set and
// after the skin's colours change; a part that paints its own colour below keeps it around it.
TEST(HostColorSet, SplittersShowTheFormsBackgroundWhereverTheyLie)
{
    FakeSkin skin(QStringLiteral("blue"));
    skin.options.insert(QStringLiteral("main/colorset/backcolor"), QStringLiteral("&HFF8000"));
    skin.options.insert(QStringLiteral("main/colorset/tabbackcolor"), QStringLiteral("&H00FF00"));
    QWidget window;
    window.resize(400, 300);
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *onForm = new QSplitter(&window);
    // Made with a splitter as its parent, it becomes one of that splitter's parts, which gives the
    // case of a splitter within a splitter.
    auto *inner = new QSplitter(Qt::Vertical, onForm);
    auto *plain = new QWidget(&window);
    auto *inPlain = new QSplitter(plain);
    auto *painted = new QWidget(&window);
    painted->setProperty("ControlType", QStringLiteral("PictureBox"));
    auto *onPainted = new QSplitter(painted);
    auto *reddened = new QWidget(&window);
    QPalette red = reddened->palette();
    red.setColor(QPalette::Window, Qt::red);
    reddened->setPalette(red);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // red would not appear in the picture.
    reddened->setAutoFillBackground(true);
    auto *onRed = new QSplitter(reddened);
    for (QWidget *part : {static_cast<QWidget *>(onForm), plain, painted, reddened})
        layout->addWidget(part);
    // The window is never shown, so the layout is made to place the parts now; otherwise their
    // sizes would not be settled when the inner splitters are placed.
    layout->activate();
    // The splitters in the plain, painted and red widgets are in no layout and need a place of
    // their own. Starting at (10, 10), they leave the point (3, 3) of their parent uncovered,
    // which is where the surrounding colour is read below.
    for (QSplitter *splitter : {inner, inPlain, onPainted, onRed})
        splitter->setGeometry(10, 10, 40, 40);
    struct Case
    {
        const char *name;
        QWidget *splitter;
        QWidget *around; // a point of it outside the splitter, or none
        QColor aroundColour;
    };
    // The first round checks the colours as first set, the second that a changed skin colour
    // replaces them on the same widgets.
    for (const char *back : {"&HFF8000", "&H0000FF"}) {
        SCOPED_TRACE(back);
        skin.options.insert(QStringLiteral("main/colorset/backcolor"), QString::fromLatin1(back));
        phost::XmlUtils::ApplyColorSet(&skin, &window);
        // Drops the "&H" and reads the rest as hex: "&HFF8000" becomes 0xFF8000, and bgr turns it
        // into red 0, green 128, blue 255.
        const QColor backColour = bgr(QString::fromLatin1(back).mid(2).toUInt(nullptr, 16));
        // Built anew in each round because the expected background changes. The plain widget
        // paints nothing and shows the form's colour, the picture box takes "tabbackcolor", and
        // the red widget keeps its own palette.
        const Case cases[] = {
            {"on the form", onForm, nullptr, {}},
            {"within a splitter", inner, nullptr, {}},
            {"in a plain widget", inPlain, plain, backColour},
            {"on a picture box", onPainted, painted, bgr(0x00FF00)},
            {"on a widget of its own colour", onRed, reddened, QColor(Qt::red)},
        };
        const QImage picture = window.grab().toImage();
        for (const Case &k : cases) {
            SCOPED_TRACE(k.name);
            // The picture has the window's coordinates, while each splitter's rectangle starts at
            // its own corner, so the point has to be mapped through all the parents between.
            const QPoint centre = k.splitter->mapTo(&window, k.splitter->rect().center());
            EXPECT_EQ(picture.pixelColor(centre), backColour);
            // The pixel alone would not do: over the form or the plain widget it would be right
            // even if the splitter painted nothing.
            EXPECT_EQ(k.splitter->palette().color(QPalette::Window), backColour);
            if (k.around) {
                const QPoint corner = k.around->mapTo(&window, QPoint(3, 3));
                EXPECT_EQ(picture.pixelColor(corner), k.aroundColour);
            }
        }
    }
}

TEST_F(HostExternalOpen, OpensAddressesAndDocumentsOnly)
{
    UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("file")});
    const QString document = dir.path() + QStringLiteral("/brief.pdf");
    QFile pdf(document);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    // Closing writes out the buffered bytes, so the document is complete on disk before the host
    // is asked to open it.
    pdf.close();
    EXPECT_TRUE(host->Tools_ExternExc(QStringLiteral("https://example.org/a?b=1")));
    // The blanks around the address are part of the test: the address recorded below has none.
    EXPECT_TRUE(host->Tools_ExternExc(QStringLiteral(" mailto:office@example.org ")));
    EXPECT_TRUE(host->Tools_ExternExc(document));
    EXPECT_EQ(urls.opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/a?b=1")),
                                        QUrl(QStringLiteral("mailto:office@example.org")), QUrl::fromLocalFile(document)}));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(HostExternalOpen, OnlyAllowedDocumentTypesAndPlainMailFieldsReachTheDesktop)
{
    UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("file")});
    const auto write = [this](const char *name, const QByteArray &content) {
        const QString path = dir.path() + u'/' + QString::fromUtf8(name);
        QFile file(path);
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and would
        // not compile in a lambda that returns the path. The file is closed when the lambda ends,
        // so its content is on disk before the path is used.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(content);
        return path;
    };
    const QByteArray launcher = "[Desktop Entry]\nType=Application\nExec=sh -c 'touch /tmp/pwned'\n";
    const QString desktop = write("evil.desktop", launcher);
    const QString link = dir.path() + QStringLiteral("/akte.pdf");
    // The link's own name ends in ".pdf" and would pass by itself; what it leads to is a
    // ".desktop" file, so a refusal shows that the target decides.
    ASSERT_TRUE(QFile::link(desktop, link));
    const QStringList refused = {
        write("brief.pdf.desktop", launcher), write("start.jnlp", "<jnlp/>"), write("tool.deb", "!<arch>\n"),
        write("app.flatpakref", "[Flatpak Ref]\n"), write("macro.docm", "PK"), write("page.html", "<script>x()</script>"),
        write("README", "text"), link,
    };
    ExpectRefused(refused);
    EXPECT_TRUE(urls.opened.isEmpty());

    // A picture in capitals, a link to a document (opened as the document), a mail link without its
    // attachment fields.
    const QString scan = write("SCAN.PNG", "\x89PNG\r\n\x1a\n");
    const QString brief = write("brief.pdf", "%PDF-1.4\n");
    const QString current = dir.path() + QStringLiteral("/current.pdf");
    ASSERT_TRUE(QFile::link(brief, current));
    // The last refusal is still in the list, and the check for no messages below would trip over
    // it.
    messages->shown.clear();
    EXPECT_TRUE(host->Tools_ExternExc(scan));
    EXPECT_TRUE(host->Tools_ExternExc(current));
    EXPECT_TRUE(host->Tools_ExternExc(
        QStringLiteral("mailto:office@example.org?subject=Akte&Attach=/etc/passwd&%61ttach=~/.ssh/id_rsa&body=Hallo")));
    EXPECT_TRUE(messages->shown.empty());
    ASSERT_EQ(urls.opened.size(), 3);
    // The expected address is built from the canonical path because the host opens the file a link
    // leads to, and the temporary folder may itself be reached through a link.
    EXPECT_EQ(urls.opened[0], QUrl::fromLocalFile(QFileInfo(scan).canonicalFilePath()));
    // "current.pdf" was asked for, but the address handed on is that of "brief.pdf", so the file
    // that was judged is the one that opens.
    EXPECT_EQ(urls.opened[1], QUrl::fromLocalFile(QFileInfo(brief).canonicalFilePath()));
    EXPECT_EQ(urls.opened[2].toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:office@example.org?subject=Akte&body=Hallo"));
}

TEST_F(HostExternalOpen, RefusesProgramsScriptsAndOtherAddresses)
{
    // The recorder also takes "javascript" and "ftp", so that an attempt to open one of them would
    // be seen in the list instead of going by unnoticed.
    UrlRecorder urls({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("file"),
                      QStringLiteral("javascript"), QStringLiteral("ftp")});
    const QString script = dir.path() + QStringLiteral("/run.sh");
    const QString disguised = dir.path() + QStringLiteral("/notes.txt");
    for (const QString &path : {script, disguised}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho hi\n");
    }
    // Adds the owner's execute bit to the permissions the file has. The text file now has an
    // allowed extension but the content and mode of a program.
    QFile::setPermissions(disguised, QFile::permissions(disguised) | QFileDevice::ExeOwner);
    // Besides the two scripts, the list holds a program, a missing document with an allowed
    // extension, a folder, two schemes that are not opened, a web address without a host and a
    // bare program name.
    const QStringList refused = {script, disguised, QStringLiteral("/bin/ls"), dir.path() + QStringLiteral("/missing.pdf"),
                                 dir.path(), QStringLiteral("javascript:alert(1)"), QStringLiteral("ftp://example.org/x"),
                                 QStringLiteral("http://"), QStringLiteral("calc.exe")};
    ExpectRefused(refused);
    EXPECT_TRUE(urls.opened.isEmpty());
    messages->shown.clear();
    // Blank input answers false without a message, which is why it is not in the list above:
    // ExpectRefused demands exactly one message for each target.
    EXPECT_FALSE(host->Tools_ExternExc(QStringLiteral("   ")));
    EXPECT_TRUE(messages->shown.empty());
}

// "用外部程序打开文档" follows the rule the document viewer and "doc.openexternal" follow: a mail file
// goes to the desktop, and a file that starts as a script or a program is refused whatever its name.
TEST_F(HostExternalOpen, FollowsTheOneRuleOfWhatTheDesktopMayOpen)
{
    UrlRecorder urls({QStringLiteral("file")});
    const auto write = [this](const char *name, const QByteArray &content) {
        const QString path = dir.path() + u'/' + QString::fromUtf8(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(content);
        return path;
    };
    // The files are written while the table is being filled, so they all exist before the first
    // row runs. The ELF literal is split because "E" is a hex digit and would be drawn into the
    // escape before it. The content of "setup.txt" ends at its zero byte, so three bytes are
    // written, and "MZ" at the start has to be enough for a refusal.
    const struct
    {
        const char *name;
        QString path;
        bool opened;
    } rows[] = {
        {"a mail file", write("brief.eml", "From: a@example.org\r\nSubject: x\r\n\r\nHallo\r\n"), true},
        {"a PDF", write("akte.pdf", "%PDF-1.4\n"), true},
        {"a script named .pdf", write("script.pdf", "#!/bin/sh\necho hi\n"), false},
        {"a program named .docx", write("program.docx", QByteArray("\x7f" "ELF\x02\x01\x01", 7)), false},
        {"a Windows program named .txt", write("setup.txt", "MZ\x90\x00"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The leading "::" names the global ThisUtils, not the one in phost that "utils" stands
        // for. Asking the rule directly and then the host with the same path shows that the two
        // agree.
        EXPECT_EQ(::ThisUtils::MayOpenExternally(row.path), row.opened);
        urls.opened.clear();
        messages->shown.clear();
        EXPECT_EQ(host->Tools_ExternExc(row.path), row.opened);
        // Together with the next check this says that a target is either opened once without a
        // message or refused with one message, never both or neither.
        EXPECT_EQ(urls.opened.size(), row.opened ? 1 : 0);
        EXPECT_EQ(messages->shown.size(), row.opened ? 0u : 1u);
    }
}
