// SPDX-License-Identifier: GPL-3.0-or-later
// The picture button on screen: the picture of each state under real pointer sequences (sent through
// the window, so that grabs, enter and leave happen as for a user), its size, its see-through mask
// colour, and captions with access keys.
#include "imgButton.h"

#include "WindowTestSupport.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QColor kNormal(200, 0, 0);
const QColor kHot(0, 200, 0);
const QColor kDown(0, 0, 200);
const QColor kDis(120, 120, 120);
const QColor kBackdrop(250, 250, 210);
// 8388736: red 128, green 0, blue 128.
constexpr qint32 kPurpleMask = 8388736;
const QColor kPurple(128, 0, 128);
// The button's place in its window, a point on it and one well away from every state picture.
constexpr QPoint kAt{50, 60};
constexpr QPoint kInside{50 + 20, 60 + 15};
constexpr QPoint kOutside{250, 180};

QPixmap Solid(const QColor &colour, QSize size)
{
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

// The window behind the button, counting the presses and context-menu requests that reach it.
class Backdrop : public QWidget
{
public:
    int presses = 0;
    int menus = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        QWidget::mousePressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        ++menus;
        event->accept();
    }
};

// A window with one button on a plain backdrop; the pointer is driven through the window. The state
// pictures differ in size, so that the button's size tells which one it took.
class ImageButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kBackdrop);
        window.setPalette(palette);
        button = new imgButton(&window);
        button->move(kAt);
        ASSERT_TRUE(ShowActive(&window));
        // The pointer starts in the window, away from the button, so that moving onto it enters it.
        QTest::mouseMove(Handle(), kOutside);
    }

    void SetAllPictures()
    {
        button->SetPicture(Solid(kNormal, QSize(40, 30)));
        button->SetPictureHot(Solid(kHot, QSize(42, 30)));
        button->SetPictureDown(Solid(kDown, QSize(44, 30)));
        button->SetPictureDis(Solid(kDis, QSize(46, 30)));
    }

    // The colour the button shows, read from the window as a user sees it.
    QColor Shown() { return window.grab().toImage().pixelColor(kAt + QPoint(20, 15)); }

    QWindow *Handle() { return window.windowHandle(); }

    Backdrop window;
    imgButton *button = nullptr;
};

enum class Step { MoveIn, MoveOut, PressLeft, ReleaseLeft, PressRight, ReleaseRight, PressMiddle, ReleaseMiddle };

struct StepCheck
{
    Step step;
    QColor shown; // after the step
};

struct PointerCase
{
    const char *name;
    bool pressedPicture; // PictureDown set; without it the normal picture stands in
    std::vector<StepCheck> steps;
    int clicks;
};

// Where a step happens: a press or release takes the pointer's last place.
struct Pointer
{
    QPoint at = kOutside;
};

void Perform(QWindow *window, Pointer &pointer, Step step)
{
    switch (step) {
    case Step::MoveIn:
        pointer.at = kInside;
        QTest::mouseMove(window, pointer.at);
        break;
    case Step::MoveOut:
        pointer.at = kOutside;
        QTest::mouseMove(window, pointer.at);
        break;
    case Step::PressLeft:
        QTest::mousePress(window, Qt::LeftButton, {}, pointer.at);
        break;
    case Step::ReleaseLeft:
        QTest::mouseRelease(window, Qt::LeftButton, {}, pointer.at);
        break;
    case Step::PressRight:
        QTest::mousePress(window, Qt::RightButton, {}, pointer.at);
        break;
    case Step::ReleaseRight:
        QTest::mouseRelease(window, Qt::RightButton, {}, pointer.at);
        break;
    case Step::PressMiddle:
        QTest::mousePress(window, Qt::MiddleButton, {}, pointer.at);
        break;
    case Step::ReleaseMiddle:
        QTest::mouseRelease(window, Qt::MiddleButton, {}, pointer.at);
        break;
    }
}

const std::vector<PointerCase> kPointerCases = {
    {"HoverShowsHotAndLeavingNormal", true,
     {{Step::MoveIn, kHot}, {Step::MoveOut, kNormal}}, 0},
    {"PressAndReleaseInsideClicksOnceAndStaysHot", true,
     {{Step::MoveIn, kHot}, {Step::PressLeft, kDown}, {Step::ReleaseLeft, kHot}}, 1},
    {"DragOffShowsNormalAtOnceAndReleaseOutsideDoesNotClick", true,
     {{Step::MoveIn, kHot}, {Step::PressLeft, kDown}, {Step::MoveOut, kNormal}, {Step::ReleaseLeft, kNormal}}, 0},
    {"DragOffAndBackShowsPressedAgainAndClicksOnce", true,
     {{Step::MoveIn, kHot},
      {Step::PressLeft, kDown},
      {Step::MoveOut, kNormal},
      {Step::MoveIn, kDown},
      {Step::ReleaseLeft, kHot}},
     1},
    {"RightButtonChangesNothing", true,
     {{Step::MoveIn, kHot}, {Step::PressRight, kHot}, {Step::ReleaseRight, kHot}}, 0},
    {"MiddleButtonChangesNothing", true,
     {{Step::MoveIn, kHot}, {Step::PressMiddle, kHot}, {Step::ReleaseMiddle, kHot}}, 0},
    {"PressedWithoutItsPictureShowsNormal", false,
     {{Step::MoveIn, kHot}, {Step::PressLeft, kNormal}, {Step::ReleaseLeft, kHot}}, 1},
};

TEST_F(ImageButton, PointerSequencesShowTheirPicturesAndClickOnlyOnAReleaseInside)
{
    for (const PointerCase &row : kPointerCases) {
        SCOPED_TRACE(row.name);
        QTest::mouseMove(Handle(), kOutside);
        SetAllPictures();
        if (!row.pressedPicture)
            button->SetPictureDown({});
        ASSERT_EQ(Shown(), kNormal);
        QSignalSpy clicks(button, &imgButton::Click);
        Pointer pointer;
        int n = 0;
        for (const StepCheck &check : row.steps) {
            SCOPED_TRACE(n++);
            Perform(Handle(), pointer, check.step);
            EXPECT_EQ(Shown(), check.shown);
        }
        EXPECT_EQ(clicks.count(), row.clicks);
    }
}

TEST_F(ImageButton, TakesTheSizeOfTheShownPictureWhateverItsContainerAsks)
{
    SetAllPictures();
    EXPECT_EQ(button->size(), QSize(40, 30));
    QTest::mouseMove(Handle(), kInside);
    EXPECT_EQ(button->size(), QSize(42, 30));
    QTest::mousePress(Handle(), Qt::LeftButton, {}, kInside);
    EXPECT_EQ(button->size(), QSize(44, 30));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, kInside);
    QTest::mouseMove(Handle(), kOutside);

    button->resize(100, 80);
    EXPECT_EQ(button->size(), QSize(40, 30));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->activate();
    EXPECT_EQ(button->size(), QSize(40, 30));
}

TEST_F(ImageButton, DisabledShowsItsPictureOrElseTheNormalOneAndNeverClicks)
{
    SetAllPictures();
    QSignalSpy clicks(button, &imgButton::Click);
    button->setEnabled(false);
    EXPECT_EQ(Shown(), kDis);
    button->SetPictureDis({});
    EXPECT_EQ(Shown(), kNormal);
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, kInside);
    EXPECT_EQ(clicks.count(), 0);

    button->setEnabled(true);
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, kInside);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ImageButton, MaskColouredCornersAreSeeThroughAndPassClicksOn)
{
    // 40 x 40 with 8 x 8 corners in the mask colour.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(kNormal);
    QPainter paint(&image);
    for (const QPoint corner : {QPoint(0, 0), QPoint(32, 0), QPoint(0, 32), QPoint(32, 32)})
        paint.fillRect(QRect(corner, QSize(8, 8)), kPurple);
    paint.end();
    button->SetMaskColor(kPurpleMask);
    button->SetPicture(QPixmap::fromImage(image));
    QSignalSpy clicks(button, &imgButton::Click);
    QSignalSpy released(button, &imgButton::MouseUp);

    const QImage seen = window.grab().toImage();
    for (const QPoint corner : {QPoint(2, 2), QPoint(37, 2), QPoint(2, 37), QPoint(37, 37)}) {
        SCOPED_TRACE(corner.x() * 100 + corner.y());
        EXPECT_EQ(seen.pixelColor(kAt + corner), kBackdrop);
        QTest::mouseClick(Handle(), Qt::LeftButton, {}, kAt + corner);
        QTest::mouseClick(Handle(), Qt::RightButton, {}, kAt + corner);
    }
    EXPECT_EQ(seen.pixelColor(kAt + QPoint(20, 20)), kNormal);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(released.count(), 0);
    EXPECT_EQ(window.presses, 8);
    EXPECT_EQ(window.menus, 4);

    // An edge pixel next to a corner belongs to the button, and a right click on it stays there.
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, kAt + QPoint(8, 2));
    QTest::mouseClick(Handle(), Qt::RightButton, {}, kAt + QPoint(20, 20));
    EXPECT_EQ(window.presses, 8);
    EXPECT_EQ(window.menus, 4);
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(released.count(), 2);
    EXPECT_EQ(released.at(1).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(released.at(1).at(1).toPoint(), QPoint(20, 20));
}

// Pictures given as files are read when the button first shows or a picture is asked for; a hidden
// button has the normal file's size meanwhile. Once shown, it looks and answers as with pictures.
TEST_F(ImageButton, PictureFilesAreReadOnFirstShowOrWhenAskedFor)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto save = [&folder](const char *name, const QColor &colour, QSize size, bool corners) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        if (corners) {
            QPainter paint(&image);
            paint.fillRect(QRect(0, 0, 8, 8), kPurple);
        }
        const QString path = folder.filePath(QString::fromLatin1(name));
        return image.save(path, "PNG") ? path : QString();
    };
    const QString normal = save("normal.png", kNormal, QSize(40, 30), true);
    const QString hot = save("hot.png", kHot, QSize(42, 30), false);
    const QString down = save("down.png", kDown, QSize(44, 30), false);
    ASSERT_FALSE(normal.isEmpty() || hot.isEmpty() || down.isEmpty());

    window.hide();
    button->SetMaskColor(kPurpleMask);
    button->SetPictureFiles(normal, hot, down);
    EXPECT_EQ(button->size(), QSize(40, 30));
    EXPECT_EQ(button->sizeHint(), QSize(40, 30));
    EXPECT_EQ(button->ShownPicture().toImage().pixelColor(20, 15), kNormal);
    EXPECT_EQ(button->PictureHot().size(), QSize(42, 30));
    EXPECT_EQ(button->PictureDown().toImage().pixelColor(5, 5), kDown);

    ASSERT_TRUE(ShowActive(&window));
    QTest::mouseMove(Handle(), kOutside);
    const QImage seen = window.grab().toImage();
    EXPECT_EQ(seen.pixelColor(kAt + QPoint(2, 2)), kBackdrop);
    EXPECT_EQ(seen.pixelColor(kAt + QPoint(20, 15)), kNormal);
    QTest::mouseMove(Handle(), kInside);
    EXPECT_EQ(Shown(), kHot);
    EXPECT_EQ(button->size(), QSize(42, 30));
    QTest::mouseMove(Handle(), kOutside);

    // Given while shown, the normal picture shows at once; a file that does not read gives none.
    button->SetPictureFiles(down, QString(), QString());
    EXPECT_EQ(Shown(), kDown);
    EXPECT_EQ(button->size(), QSize(44, 30));
    window.hide();
    button->SetPictureFiles(folder.filePath(QStringLiteral("missing.png")), hot, QString());
    EXPECT_TRUE(button->Picture().isNull());
    EXPECT_EQ(button->PictureHot().size(), QSize(42, 30));
}

TEST_F(ImageButton, WithoutPicturesIsAnOpaqueBoxThatStillClicks)
{
    button->resize(60, 24);
    button->SetCaption(QStringLiteral("确定"));
    QSignalSpy clicks(button, &imgButton::Click);
    EXPECT_NE(Shown(), kBackdrop);
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, kAt + QPoint(30, 12));
    EXPECT_EQ(clicks.count(), 1);
}

struct CaptionCase
{
    const char *name;
    QString caption;
    QString shown;     // as measured and drawn
    QString accessKey; // empty: none
};

const std::vector<CaptionCase> kCaptionCases = {
    {"DoubleAmpersandIsLiteral", QStringLiteral("a&&b"), QStringLiteral("a&b"), {}},
    {"LeadingAmpersandMarksTheFirstLetter", QStringLiteral("&Save"), QStringLiteral("Save"), QStringLiteral("S")},
    {"TrailingAmpersandIsDropped", QStringLiteral("Save&"), QStringLiteral("Save"), {}},
    {"LiteralBeforeMarker", QStringLiteral("&&&x"), QStringLiteral("&x"), QStringLiteral("x")},
    {"FirstMarkerWins", QStringLiteral("&a&b"), QStringLiteral("ab"), QStringLiteral("a")},
    {"ChineseWithMarker", QStringLiteral("保存(&S)"), QStringLiteral("保存(S)"), QStringLiteral("S")},
    {"Empty", QString(), QString(), {}},
};

// The caption drawn plainly, where the button draws it on a picture of its own size.
QImage PlainCaption(const imgButton &button, const QString &text)
{
    QImage image(button.size(), QImage::Format_RGB32);
    image.fill(kNormal);
    QPainter paint(&image);
    paint.setFont(button.font());
    paint.setPen(Qt::black);
    const QFontMetrics metrics(button.font());
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    const int dx = image.width() - size.width();
    const int dy = image.height() - size.height();
    paint.drawText(QRect(QPoint(dx / 2 + dx % 2, dy / 2), size), Qt::AlignLeft | Qt::AlignTop, text);
    return image;
}

TEST_F(ImageButton, CaptionsResolveTheirMarkersAsQtReadsThem)
{
    button->SetPicture(Solid(kNormal, QSize(81, 31)));
    for (const CaptionCase &row : kCaptionCases) {
        SCOPED_TRACE(row.name);
        button->SetCaption(row.caption);
        EXPECT_EQ(button->Caption(), row.caption);
        EXPECT_EQ(button->DisplayCaption(), row.shown);
        EXPECT_EQ(button->AccessKey(), row.accessKey);
        // Drawn centred; with an access key its letter is underlined, so the plain text differs.
        const QImage drawn = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(drawn == PlainCaption(*button, row.shown), row.accessKey.isEmpty());
    }
}

TEST_F(ImageButton, AccessKeyClicksWhileEnabled)
{
    button->SetPicture(Solid(kNormal, QSize(60, 24)));
    QSignalSpy clicks(button, &imgButton::Click);
    button->SetCaption(QStringLiteral("a&&b"));
    QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 0);

    button->SetCaption(QStringLiteral("&Save"));
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    button->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
