// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "frmSplash.h"
#include "HostMduPelk.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The picture test recognises each image by exact colour equality, so the two colours must differ
// from each other and from the window's plain backdrop. They are saved as BMP and PNG, which keep
// the values exactly; a lossy format could shift a channel and break the comparison.
const QColor kSkinColour(200, 30, 30);
const QColor kTitleColour(20, 40, 210);

// The splash window with a skin folder of its own, holding a plain red "splash.bmp".
class SplashWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash matters: file names are appended directly to this path here and in
        // the tests.
        skin = dir.path() + QStringLiteral("/skin/");
        ASSERT_TRUE(QDir().mkpath(skin));
        option.SetOption(QStringLiteral("skinfolder"), skin, QStringLiteral("general"), QStringLiteral("system"));
        phost::mduPELK::SetOptionObject(&option);
        WritePicture(skin + QStringLiteral("splash.bmp"), kSkinColour, "BMP");
    }

    // The option object is a member of the fixture, so its address is withdrawn here, before the
    // fixture is destroyed.
    void TearDown() override { phost::mduPELK::SetOptionObject(nullptr); }

    static void WritePicture(const QString &file, const QColor &colour, const char *format)
    {
        // The picture is far smaller than the 496 by 296 window, and Backdrop samples at (120,
        // 120). The colour can therefore show up there only if the window spreads the picture
        // beyond its own 40 by 24 pixels.
        QImage image(40, 24, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(file, format)) << file.toStdString();
    }

    // The information list as the caller writes it: "name=value" entries as options of "info".
    static QString Info(const QStringList &options)
    {
        PcuGeneralItems items;
        for (const QString &entry : options) {
            // The split is at the first equals sign, so a value may hold further ones, and
            // "version=" gives an empty value. An entry without the sign would become both name
            // and value, because left(-1) and mid(0) each return the whole string.
            const qsizetype equals = entry.indexOf(u'=');
            items.Add(entry.left(equals), entry.mid(equals + 1));
        }
        QString xml;
        // A fatal ASSERT is not possible in a function that returns a value, hence EXPECT.
        EXPECT_TRUE(items.Save(xml, QStringLiteral("info"), QStringLiteral("option")));
        return xml;
    }

    // The colour the window shows away from its labels and buttons.
    static QColor Backdrop(frmSplash &splash) { return splash.grab().toImage().pixelColor(120, 120); }

    // The search covers the whole child tree and matches both object name and type. A renamed or
    // retyped widget gives nullptr.
    template <typename T>
    static T *Child(frmSplash &splash, const char *name)
    {
        return splash.findChild<T *>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    QString skin;
    PcuOption option;
    // The information and picture tests expect nothing recorded here at their end, even though
    // they feed in broken XML and unusable image files.
    MessageRecorder messages;
};

// One text for SetInfoData: "read" is the result expected from the call, "version" and "status"
// are the full label texts afterwards, including the leading V.
struct InfoCase
{
    const char *name;
    QString info;
    bool read;
    QString version;
    QString status;
};

// None leaves the "titleimg" entry out altogether, Missing names a file that does not exist, and
// NotAPicture names an existing file with plain text in it.
enum class Picture { None, Title, Missing, NotAPicture };

// One combination of picture sources and call order. With skinPicture false, splash.bmp is moved
// away for that row; with both expectations false, the window must look like one that was never
// loaded.
struct PictureCase
{
    const char *name;
    Picture titleImage;
    bool infoBeforeLoad;
    bool skinPicture;
    bool expectSkin;
    bool expectTitle;
};

// The first three flags choose the calls made on the window; "visible" and "closes" describe the
// button and the effect of clicking it. Escape and the window's own close are checked against
// "enable" instead.
struct CancelCase
{
    const char *name;
    bool enable;
    bool showFirst;
    bool showAfterLoad;
    bool visible;
    bool closes;
};

} // namespace

TEST_F(SplashWindow, BorderlessCentredWithItsFirstTexts)
{
    // Neither Load nor SetInfoData is called in this test, so the size, position and texts checked
    // below have to be in place without them.
    frmSplash splash;
    EXPECT_EQ(splash.objectName(), QStringLiteral("frmSplash"));
    EXPECT_EQ(splash.size(), QSize(496, 296));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect rounds its centre to whole pixels, so a difference of one pixel is accepted.
    EXPECT_LE((splash.geometry().center() - screen.center()).manhattanLength(), 1);

    auto *version = Child<QLabel>(splash, "lblVersion");
    auto *status = Child<QLabel>(splash, "lblStatus");
    auto *versionButton = Child<QPushButton>(splash, "cmdVersionInfo");
    auto *cancel = Child<QPushButton>(splash, "cmdCancel");
    ASSERT_TRUE(version && status && versionButton && cancel);
    // Showing the window first makes sure style and palette are applied before the colours are
    // read. It also leaves isHidden true only for buttons that were hidden themselves.
    splash.show();
    EXPECT_TRUE(version->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(version->palette().color(version->foregroundRole()), QColor(Qt::white));
    EXPECT_EQ(status->text(), QStringLiteral("系统初始化……"));
    EXPECT_EQ(status->palette().color(status->foregroundRole()), QColor(0x60, 0x60, 0x60));
    EXPECT_EQ(versionButton->text(), QStringLiteral("版本信息(&V)"));
    EXPECT_EQ(cancel->text(), QStringLiteral("关闭(&C)"));
    EXPECT_TRUE(versionButton->isHidden());
    EXPECT_TRUE(cancel->isHidden());
}

TEST_F(SplashWindow, InformationFillsVersionAndStatus)
{
    // The V is shown even when the version is empty or absent, and "%s" must come through
    // literally rather than be taken as a format. Unclosed XML makes the call fail, while blank
    // text counts as a successfully read empty list.
    const InfoCase cases[] = {
        {"all items", Info({QStringLiteral("sysname=鹭汀"), QStringLiteral("version=4.1.2"),
                            QStringLiteral("status=连接到系统数据库...")}),
         true, QStringLiteral("V4.1.2"), QStringLiteral("连接到系统数据库...")},
        {"empty version", Info({QStringLiteral("version="), QStringLiteral("status=s")}), true, QStringLiteral("V"),
         QStringLiteral("s")},
        {"no version, no status", Info({QStringLiteral("copyright=c")}), true, QStringLiteral("V"), QString()},
        {"placeholder in the version", Info({QStringLiteral("version=%s")}), true, QStringLiteral("V%s"), QString()},
        {"unreadable", QStringLiteral("<info><option name='version' value='1'>"), false, QStringLiteral("V"),
         QString()},
        {"blank text, an empty list", QStringLiteral(" "), true, QStringLiteral("V"), QString()},
    };
    for (const InfoCase &row : cases) {
        SCOPED_TRACE(row.name);
        frmSplash splash;
        // What an earlier text showed must not survive.
        ASSERT_TRUE(splash.SetInfoData(Info({QStringLiteral("version=9.9"), QStringLiteral("status=old")})));
        // A failed read resets the labels too: after "V9.9" and "old", the unreadable row must
        // leave "V" and an empty status.
        EXPECT_EQ(splash.SetInfoData(row.info), row.read);
        EXPECT_EQ(Child<QLabel>(splash, "lblVersion")->text(), row.version);
        EXPECT_EQ(Child<QLabel>(splash, "lblStatus")->text(), row.status);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SplashWindow, PictureIsTheTitleImageElseTheSkinFoldersSplash)
{
    // A named title image displaces the skin picture even when it cannot be loaded: the missing
    // and not-a-picture rows expect the plain backdrop, not red. The order of Load and SetInfoData
    // must not change the outcome, so the title image is tried both ways round.
    const PictureCase cases[] = {
        {"no title image", Picture::None, false, true, true, false},
        {"title image after loading", Picture::Title, false, true, false, true},
        {"title image before loading", Picture::Title, true, true, false, true},
        {"title image that is missing", Picture::Missing, false, true, false, false},
        {"title image that is no picture", Picture::NotAPicture, true, true, false, false},
        {"skin folder without a splash", Picture::None, false, false, false, false},
    };
    WritePicture(dir.path() + QStringLiteral("/title.png"), kTitleColour, "PNG");
    QFile text(dir.path() + QStringLiteral("/title.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const QString skinPicture = skin + QStringLiteral("splash.bmp");
    const QString keptPicture = dir.path() + QStringLiteral("/kept.bmp");

    for (const PictureCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one skin folder, so the file is renamed rather than deleted and put back
        // at the end of the row.
        if (!row.skinPicture) {
            ASSERT_TRUE(QFile::rename(skinPicture, keptPicture));
        }
        QStringList options{QStringLiteral("version=1.0")};
        if (row.titleImage == Picture::Title)
            options << QStringLiteral("titleimg=") + dir.path() + QStringLiteral("/title.png");
        else if (row.titleImage == Picture::Missing)
            options << QStringLiteral("titleimg=") + dir.path() + QStringLiteral("/none.png");
        else if (row.titleImage == Picture::NotAPicture)
            options << QStringLiteral("titleimg=") + dir.path() + QStringLiteral("/title.txt");

        // A window without Load or information supplies the reference colour, so the test need not
        // know its value.
        frmSplash bare;
        const QColor backdrop = Backdrop(bare);
        frmSplash splash;
        if (row.infoBeforeLoad) {
            EXPECT_TRUE(splash.SetInfoData(Info(options)));
        }
        splash.Load();
        if (!row.infoBeforeLoad) {
            EXPECT_TRUE(splash.SetInfoData(Info(options)));
        }
        const QColor shown = Backdrop(splash);
        // Comparing the match with the expected flag checks absence as well as presence: a title
        // row fails if red shows, and also if blue does not.
        EXPECT_EQ(shown == kSkinColour, row.expectSkin) << shown.name().toStdString();
        EXPECT_EQ(shown == kTitleColour, row.expectTitle) << shown.name().toStdString();
        if (!row.expectSkin && !row.expectTitle) {
            EXPECT_EQ(shown, backdrop);
        }

        if (!row.skinPicture) {
            ASSERT_TRUE(QFile::rename(keptPicture, skinPicture));
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SplashWindow, StatusLineWaitsOnlyWhenItsTextChanges)
{
    frmSplash splash;
    splash.show();
    auto *status = Child<QLabel>(splash, "lblStatus");
    QElapsedTimer clock;

    clock.start();
    // This is the text the window already starts with, so the five-second wait must be skipped.
    // The one-second limit leaves room for a slow machine.
    splash.SetStatusInfo(QStringLiteral("系统初始化……"), 5000);
    EXPECT_LT(clock.elapsed(), 1000);

    clock.start();
    splash.SetStatusInfo(QStringLiteral("载入PDAE数据库存取函数库层..."), 300);
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_EQ(status->text(), QStringLiteral("载入PDAE数据库存取函数库层..."));

    clock.start();
    splash.SetStatusInfo(QStringLiteral("载入PDAE数据库存取函数库层..."), 5000);
    EXPECT_LT(clock.elapsed(), 1000);

    clock.start();
    // The text is new, but the wait is negative: the label must change without any pause.
    splash.SetStatusInfo(QStringLiteral("连接到系统数据库..."), -5000);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(status->text(), QStringLiteral("连接到系统数据库..."));
}

TEST_F(SplashWindow, CloseButtonClosesOnlyWhenSwitchedOn)
{
    // A button shown before loading is hidden again by the time the window appears, whereas one
    // shown after Load stays visible, yet clicking it must not close a switched-off window. When
    // switched on, the button appears without ShowCancelButton.
    const CancelCase cases[] = {
        {"switched off", false, false, false, false, false},
        {"switched off, shown by the caller before loading", false, true, false, false, false},
        {"switched off, shown by the caller after loading", false, false, true, true, false},
        {"switched on", true, false, false, true, true},
    };
    for (const CancelCase &row : cases) {
        SCOPED_TRACE(row.name);
        frmSplash splash;
        if (row.showFirst)
            splash.ShowCancelButton(true);
        splash.EnableCancel(row.enable);
        splash.Load();
        if (row.showAfterLoad)
            splash.ShowCancelButton(true);
        splash.show();
        auto *cancel = Child<QPushButton>(splash, "cmdCancel");
        EXPECT_EQ(cancel->isVisible(), row.visible);
        if (cancel->isVisible())
            QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_EQ(splash.isVisible(), !row.closes);
        // Neither Escape nor the window's own close gets round the switch.
        splash.show();
        QTest::keyClick(&splash, Qt::Key_Escape);
        // The third row matters here: its button is visible, but Escape still has no effect
        // because closing depends on the switch, not on the button.
        EXPECT_EQ(splash.isVisible(), !row.enable);
        splash.show();
        splash.close();
        EXPECT_EQ(splash.isVisible(), !row.enable);
    }
}

TEST_F(SplashWindow, StartUpScreenShowsItsTextsWhole)
{
    // QFile::copy does not overwrite an existing file, so the plain red picture has to go first.
    ASSERT_TRUE(QFile::remove(skin + QStringLiteral("splash.bmp")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/images/splash.bmp"),
                            skin + QStringLiteral("splash.bmp")));
    // The font is application-wide, so it is set before the window is built and restored only
    // after the inner block has destroyed it.
    const QFont oldFont = QApplication::font();
    QFont sans(QStringLiteral("WenQuanYi Zen Hei"));
    sans.setPointSize(9);
    QApplication::setFont(sans);
    {
        frmSplash splash;
        splash.EnableCancel(false);
        splash.Load();
        ASSERT_TRUE(splash.SetInfoData(Info({QStringLiteral("sysname=") + phost::mduPELK::GetProductName(),
                                             QStringLiteral("version=") + phost::mduPELK::GetProductVersion(),
                                             QStringLiteral("status=Initializing ...workstation-01")})));
        splash.show();
        // A wait of zero changes the text without a pause; this longer text, not the
        // "Initializing" one, is what gets measured below.
        splash.SetStatusInfo(QStringLiteral("载入PDAE数据库存取函数库层..."), 0);
        for (const char *name : {"lblVersion", "lblStatus"}) {
            SCOPED_TRACE(name);
            auto *label = Child<QLabel>(splash, name);
            // The text is measured as a single line against the area inside the label's frame and
            // margins; anything larger would be cut off.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
            EXPECT_LE(label->fontMetrics().height(), label->contentsRect().height());
        }
        frmSplash bare;
        // Differing from an unloaded window shows that the copied picture was really drawn.
        EXPECT_NE(Backdrop(splash), Backdrop(bare));
        GrabForReview(&splash, QStringLiteral("splash-startup"));
    }
    QApplication::setFont(oldFont);
}
