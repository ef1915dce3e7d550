// SPDX-License-Identifier: GPL-3.0-or-later
// The section panel as the side bar and the finders use it: sections and entries laid out one below
// the other, hidden and collapsed ones taking no room, clicks on links and caption bars, the four
// picture states, hosted widgets and the content height signal.
#include "PucSectionPanel.h"

#include "WindowTestSupport.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

QPixmap Solid(const QColor &color, const QSize &size = QSize(16, 16))
{
    QPixmap picture(size);
    picture.fill(color);
    return picture;
}

// The side bar's shape: two command groups of links, a third one hosting a widget.
class SectionPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(200, 500);
        panel = new PucSectionPanel(&window);
        panel->setGeometry(0, 0, 200, 500);
        panel->SetBackColor(Qt::white);
        cases = panel->AddSection(1, QStringLiteral("案件管理"));
        cases->AddLinkItem(2, QStringLiteral("新建案件"));
        cases->AddLinkItem(3, QStringLiteral("案件列表"));
        contacts = panel->AddSection(4, QStringLiteral("客户管理"));
        contacts->AddLinkItem(5, QStringLiteral("客户列表"));
        contacts->AddTextItem(6, QStringLiteral("说明文字"));
        hosted = new QLabel(QStringLiteral("计数"));
        hosted->resize(50, 40);
        info = panel->AddSection(7, QStringLiteral("信息"));
        info->AddWidgetItem(8, hosted);
        ASSERT_TRUE(ShowActive(&window));
    }

    QColor PixelAt(const QPoint &pt) const { return panel->grab().toImage().pixelColor(pt); }
    static QPoint Centre(const QRect &rc) { return rc.center(); }

    QWidget window;
    PucSectionPanel *panel = nullptr;
    PucPanelSection *cases = nullptr;
    PucPanelSection *contacts = nullptr;
    PucPanelSection *info = nullptr;
    QLabel *hosted = nullptr;
};

TEST_F(SectionPanel, StacksSectionsAndEntriesWithoutMarginsByDefault)
{
    EXPECT_EQ(panel->PanelMargins(), QMargins());
    EXPECT_EQ(panel->SectionMargins(), QMargins());
    EXPECT_EQ(panel->ItemMargins(), QMargins());
    EXPECT_EQ(panel->SectionGap(), 0);

    // Caption bar, its entries, the next caption bar: edge to edge, the full width.
    const QRect bar1 = cases->CaptionRect();
    EXPECT_EQ(bar1.topLeft(), QPoint(0, 0));
    EXPECT_EQ(bar1.width(), 200);
    EXPECT_EQ(cases->Item(1)->Rect().top(), bar1.bottom() + 1);
    EXPECT_EQ(cases->Item(2)->Rect().top(), cases->Item(1)->Rect().bottom() + 1);
    EXPECT_EQ(contacts->CaptionRect().top(), cases->Item(2)->Rect().bottom() + 1);
    EXPECT_EQ(info->CaptionRect().top(), contacts->Item(2)->Rect().bottom() + 1);

    // The hosted widget takes the section's width and keeps its own height; nothing lies below it.
    EXPECT_EQ(hosted->parentWidget(), panel);
    EXPECT_TRUE(hosted->isVisible());
    EXPECT_EQ(hosted->geometry(), QRect(0, info->CaptionRect().bottom() + 1, 200, 40));
    EXPECT_EQ(panel->ClientHeight(), hosted->geometry().bottom() + 1);
}

TEST_F(SectionPanel, MarginsAndGapMoveEveryEntry)
{
    panel->SetPanelMargins(QMargins(3, 5, 7, 11));
    panel->SetSectionGap(6);
    panel->SetSectionMargins(QMargins(2, 4, 2, 4));
    panel->SetItemMargins(QMargins(1, 1, 1, 1));

    EXPECT_EQ(cases->CaptionRect().topLeft(), QPoint(3, 5));
    EXPECT_EQ(cases->CaptionRect().width(), 200 - 3 - 7);
    const QRect first = cases->Item(1)->Rect();
    EXPECT_EQ(first.topLeft(), QPoint(3 + 2 + 1, cases->CaptionRect().bottom() + 1 + 4 + 1));
    EXPECT_EQ(first.width(), 200 - 3 - 7 - 2 - 2 - 1 - 1);
    EXPECT_EQ(cases->Item(2)->Rect().top(), first.bottom() + 1 + 1 + 1);
    EXPECT_EQ(contacts->CaptionRect().top(), cases->Item(2)->Rect().bottom() + 1 + 1 + 4 + 6);
    EXPECT_EQ(panel->ClientHeight(), hosted->geometry().bottom() + 1 + 1 + 4 + 11);
}

TEST_F(SectionPanel, HiddenAndCollapsedContentTakesNoRoomAndSignalsTheNewHeight)
{
    QSignalSpy heights(panel, &PucSectionPanel::ContentHeightChanged);
    QSignalSpy expands(panel, &PucSectionPanel::SectionExpandChanged);
    const qint32 full = panel->ClientHeight();
    const qint32 entry = cases->Item(1)->Rect().height();

    cases->Item(1)->SetVisible(false);
    EXPECT_TRUE(cases->Item(1)->Rect().isEmpty());
    EXPECT_EQ(cases->Item(2)->Rect().top(), cases->CaptionRect().bottom() + 1);
    ASSERT_EQ(heights.count(), 1);
    EXPECT_EQ(heights.last().at(0).toInt(), full - entry);
    EXPECT_EQ(panel->ClientHeight(), full - entry);

    // A collapsed section keeps its caption bar; its hosted widget is hidden with it.
    info->SetExpanded(false);
    EXPECT_FALSE(hosted->isVisible());
    EXPECT_FALSE(info->CaptionRect().isEmpty());
    ASSERT_EQ(expands.count(), 1);
    EXPECT_EQ(expands.last().at(0).toInt(), 7);
    EXPECT_FALSE(expands.last().at(1).toBool());
    EXPECT_EQ(heights.last().at(0).toInt(), info->CaptionRect().bottom() + 1);

    // A hidden section takes no room at all; setting a state it has already signals nothing.
    contacts->SetVisible(false);
    EXPECT_TRUE(contacts->CaptionRect().isEmpty());
    EXPECT_TRUE(contacts->Item(1)->Rect().isEmpty());
    EXPECT_EQ(info->CaptionRect().top(), cases->Item(2)->Rect().bottom() + 1);
    const auto signalled = heights.count();
    contacts->SetVisible(false);
    info->SetExpanded(false);
    EXPECT_EQ(heights.count(), signalled);
    EXPECT_EQ(expands.count(), 1);

    info->SetExpanded(true);
    EXPECT_TRUE(hosted->isVisible());

    // A section shown again brings back what it holds; a section without its caption bar shows
    // just its entries.
    contacts->SetVisible(true);
    contacts->SetCaptionVisible(false);
    EXPECT_TRUE(contacts->CaptionRect().isEmpty());
    EXPECT_EQ(contacts->Item(1)->Rect().top(), cases->Item(2)->Rect().bottom() + 1);
}

TEST_F(SectionPanel, HostedWidgetThatGrowsMovesTheContentAndRemovingItKeepsIt)
{
    QSignalSpy heights(panel, &PucSectionPanel::ContentHeightChanged);
    const qint32 full = panel->ClientHeight();
    hosted->resize(hosted->width(), 70);
    EXPECT_EQ(panel->ClientHeight(), full + 30);
    ASSERT_FALSE(heights.isEmpty());
    EXPECT_EQ(heights.last().at(0).toInt(), full + 30);
    EXPECT_EQ(hosted->width(), 200);

    // The finders host the same row again after removing it.
    ASSERT_TRUE(info->RemoveItem(1));
    EXPECT_EQ(info->ItemCount(), 0);
    EXPECT_EQ(hosted->parentWidget(), panel);
    EXPECT_FALSE(hosted->isVisible());
    PucPanelItem *again = info->AddWidgetItem(0, hosted);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(hosted->isVisible());
    EXPECT_EQ(again->BackColor(), QColor(Qt::white));
    EXPECT_EQ(info->AddWidgetItem(1, nullptr), nullptr);

    // A hosted widget deleted by its owner leaves an empty entry behind, not a dangling one.
    delete hosted;
    EXPECT_EQ(again->Widget(), nullptr);
    panel->Reposition();
    EXPECT_EQ(again->Rect().height(), 0);
}

TEST_F(SectionPanel, FindsMovesAndRemovesByPositionAndId)
{
    EXPECT_EQ(panel->AddSection(4, QStringLiteral("重复")), nullptr);
    EXPECT_EQ(panel->SectionCount(), 3);
    EXPECT_EQ(panel->Section(2), contacts);
    EXPECT_EQ(panel->Section(0), nullptr);
    EXPECT_EQ(panel->Section(4), nullptr);
    EXPECT_EQ(panel->FindSection(7), info);
    EXPECT_EQ(panel->FindSection(2), nullptr);
    EXPECT_EQ(panel->FindItem(5), contacts->Item(1));
    EXPECT_EQ(panel->FindItem(5)->Section(), contacts);
    EXPECT_EQ(panel->FindItem(99), nullptr);
    EXPECT_EQ(contacts->Index(), 2);

    // Entry ids may repeat: the lookups find the first.
    PucPanelItem *twin = cases->AddLinkItem(2, QStringLiteral("另一个"));
    EXPECT_EQ(cases->FindItem(2), cases->Item(1));
    EXPECT_EQ(twin->Index(), 3);

    // Moving the last entry in front puts it above the others on screen too.
    ASSERT_TRUE(cases->MoveItem(3, 1));
    EXPECT_EQ(cases->Item(1), twin);
    EXPECT_EQ(twin->Index(), 1);
    EXPECT_EQ(twin->Rect().top(), cases->CaptionRect().bottom() + 1);
    EXPECT_FALSE(cases->MoveItem(0, 1));
    EXPECT_FALSE(cases->MoveItem(1, 4));
    EXPECT_FALSE(cases->RemoveItem(4));

    ASSERT_TRUE(cases->RemoveItem(1));
    EXPECT_EQ(cases->ItemCount(), 2);
    EXPECT_EQ(cases->Item(1)->Id(), 2);

    ASSERT_TRUE(panel->RemoveSection(1));
    EXPECT_EQ(panel->Section(1), contacts);
    EXPECT_EQ(contacts->CaptionRect().top(), 0);
    EXPECT_FALSE(panel->RemoveSection(3));

    QSignalSpy heights(panel, &PucSectionPanel::ContentHeightChanged);
    panel->ClearSections();
    EXPECT_EQ(panel->SectionCount(), 0);
    EXPECT_EQ(panel->ClientHeight(), 0);
    ASSERT_EQ(heights.count(), 1);
    EXPECT_EQ(heights.last().at(0).toInt(), 0);
    // The hosted widget stays the panel's child until the panel goes.
    EXPECT_EQ(panel->findChild<QLabel *>(), hosted);
}

TEST_F(SectionPanel, ClicksReachLinksAndCaptionBarsOnly)
{
    QSignalSpy clicks(panel, &PucSectionPanel::ItemClicked);
    QSignalSpy rights(panel, &PucSectionPanel::ItemRightClicked);
    QSignalSpy expands(panel, &PucSectionPanel::SectionExpandChanged);

    const QPoint onLink = Centre(cases->Item(2)->Rect());
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, onLink);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.last().at(0).toInt(), 3);
    EXPECT_EQ(clicks.last().at(1).toPoint(), onLink);

    QTest::mouseClick(panel, Qt::RightButton, Qt::NoModifier, onLink);
    ASSERT_EQ(rights.count(), 1);
    EXPECT_EQ(rights.last().at(0).toInt(), 3);
    EXPECT_EQ(rights.last().at(1).toPoint(), onLink);
    EXPECT_EQ(clicks.count(), 1);

    // A text entry, a hosted widget's place and empty room below the content do nothing.
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, Centre(contacts->Item(2)->Rect()));
    QTest::mouseClick(panel, Qt::RightButton, Qt::NoModifier, Centre(contacts->Item(2)->Rect()));
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, panel->ClientHeight() + 20));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(rights.count(), 1);

    // Pressed on one link and let go on another: no click.
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, Centre(cases->Item(1)->Rect()));
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, onLink);
    EXPECT_EQ(clicks.count(), 1);

    // The caption bar toggles its section while it is collapsible.
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, Centre(cases->CaptionRect()));
    EXPECT_FALSE(cases->Expanded());
    EXPECT_TRUE(cases->Item(2)->Rect().isEmpty());
    ASSERT_EQ(expands.count(), 1);
    EXPECT_EQ(expands.last().at(0).toInt(), 1);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, Centre(cases->CaptionRect()));
    EXPECT_TRUE(cases->Expanded());
    EXPECT_EQ(expands.count(), 2);

    cases->SetCollapsible(false);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, Centre(cases->CaptionRect()));
    EXPECT_TRUE(cases->Expanded());
    EXPECT_EQ(expands.count(), 2);
    EXPECT_EQ(clicks.count(), 1);

    // A hidden link is not there to be clicked.
    const QPoint wasThere = Centre(cases->Item(2)->Rect());
    cases->Item(2)->SetVisible(false);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, wasThere);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(SectionPanel, ClickHandlerMayRebuildThePanel)
{
    // The side bar reloads its groups from a command that an item runs.
    QObject::connect(panel, &PucSectionPanel::ItemClicked, panel, [this] { panel->ClearSections(); });
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, Centre(cases->Item(1)->Rect()));
    EXPECT_EQ(panel->SectionCount(), 0);
    QTest::mouseMove(panel, QPoint(100, 10));
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
}

TEST_F(SectionPanel, PicturesFollowTheMouseAndTheExpandedState)
{
    // Store pictures, one colour per state; the group's "press" picture is missing.
    panel->SetItemPictureSize(QSize(16, 16));
    panel->SetSectionPictureSize(QSize(16, 16));
    panel->SetPicture(1, PucSectionPanel::PictureNormal, Solid(Qt::red));
    panel->SetPicture(1, PucSectionPanel::PictureHot, Solid(Qt::green));
    panel->SetPicture(1, PucSectionPanel::PictureChecked, Solid(Qt::yellow));
    panel->SetPicture(2, PucSectionPanel::PictureNormal, Solid(Qt::red));
    panel->SetPicture(2, PucSectionPanel::PictureHot, Solid(Qt::green));
    panel->SetPicture(2, PucSectionPanel::PicturePressed, Solid(Qt::blue));
    cases->SetPictureId(1);
    PucPanelItem *link = cases->Item(1);
    link->SetPictureId(2);
    EXPECT_EQ(panel->Picture(2, PucSectionPanel::PicturePressed).toImage().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(panel->Picture(1, PucSectionPanel::PicturePressed).isNull());

    const QPoint groupPic(cases->CaptionRect().left() + 8, cases->CaptionRect().center().y());
    const QPoint itemPic(link->Rect().left() + 8, link->Rect().center().y());
    QTest::mouseMove(panel, QPoint(100, panel->ClientHeight() + 30));
    EXPECT_EQ(PixelAt(groupPic), QColor(Qt::yellow)) << "expanded: checked";
    EXPECT_EQ(PixelAt(itemPic), QColor(Qt::red));

    QTest::mouseMove(panel, itemPic);
    EXPECT_EQ(PixelAt(itemPic), QColor(Qt::green));
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, itemPic);
    EXPECT_EQ(PixelAt(itemPic), QColor(Qt::blue));
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, itemPic);
    EXPECT_EQ(PixelAt(itemPic), QColor(Qt::green));

    QTest::mouseMove(panel, groupPic);
    EXPECT_EQ(PixelAt(groupPic), QColor(Qt::green));
    EXPECT_EQ(PixelAt(itemPic), QColor(Qt::red));
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, groupPic);
    EXPECT_EQ(PixelAt(groupPic), QColor(Qt::red)) << "no pressed picture: the normal one";
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, groupPic);
    QTest::mouseMove(panel, QPoint(100, panel->ClientHeight() + 30));
    EXPECT_FALSE(cases->Expanded());
    EXPECT_EQ(PixelAt(groupPic), QColor(Qt::red)) << "collapsed: normal";

    // Removing a state's picture and emptying the store.
    panel->SetPicture(1, PucSectionPanel::PictureNormal, QPixmap());
    EXPECT_TRUE(panel->Picture(1, PucSectionPanel::PictureNormal).isNull());
    EXPECT_FALSE(panel->Picture(1, PucSectionPanel::PictureHot).isNull());
    panel->ClearPictures();
    EXPECT_TRUE(panel->Picture(2, PucSectionPanel::PictureNormal).isNull());
    EXPECT_NE(PixelAt(itemPic), QColor(Qt::red));
}

TEST_F(SectionPanel, MaskColourAndIconsAndTiles)
{
    // The skin's mask colour turns into transparency in pictures stored after it is set.
    QPixmap masked = Solid(Qt::magenta);
    {
        QPainter painter(&masked);
        painter.fillRect(0, 0, 8, 16, Qt::red);
    }
    panel->SetMaskColor(Qt::magenta);
    panel->SetPicture(2, PucSectionPanel::PictureNormal, masked);
    PucPanelItem *link = cases->Item(1);
    link->SetPictureId(2);
    const QRect rc = link->Rect();
    EXPECT_EQ(PixelAt(QPoint(rc.left() + 4, rc.center().y())), QColor(Qt::red));
    EXPECT_EQ(PixelAt(QPoint(rc.left() + 12, rc.center().y())), QColor(Qt::white));

    // A plain icon serves where the store has nothing; the store wins when it has.
    PucPanelItem *other = cases->Item(2);
    other->SetIcon(QIcon(Solid(Qt::blue)));
    const QPoint iconPic(other->Rect().left() + 8, other->Rect().center().y());
    EXPECT_EQ(PixelAt(iconPic), QColor(Qt::blue));
    other->SetPictureId(2);
    EXPECT_EQ(PixelAt(iconPic), QColor(Qt::white));

    // The side bar's 150 × 50 tiles: the entry is as high as the tile, the tile fills it from the left.
    panel->SetItemPictureSize(QSize(150, 50));
    panel->SetPicture(3, PucSectionPanel::PictureNormal, Solid(Qt::darkCyan, QSize(150, 50)));
    link->SetPictureId(3);
    EXPECT_EQ(link->Rect().height(), 50);
    EXPECT_EQ(PixelAt(link->Rect().topLeft() + QPoint(140, 45)), QColor(Qt::darkCyan));
    EXPECT_EQ(panel->ItemPictureSize(), QSize(150, 50));
}

TEST_F(SectionPanel, PictureSourcesAreReadOnceWhenFirstDrawnWithTheMaskOfTheirTime)
{
    int reads = 0;
    int replacedReads = 0;
    QPixmap halfMasked = Solid(Qt::magenta);
    {
        QPainter painter(&halfMasked);
        painter.fillRect(0, 0, 8, 16, Qt::red);
    }

    // A panel that is not shown lays its entry out with the picture's room and reads nothing.
    QWidget hiddenWindow;
    hiddenWindow.resize(200, 300);
    auto *hiddenPanel = new PucSectionPanel(&hiddenWindow);
    hiddenPanel->setGeometry(0, 0, 200, 300);
    hiddenPanel->SetItemPictureSize(QSize(150, 50));
    PucPanelItem *tile = hiddenPanel->AddSection(1, QStringLiteral("案件管理"))->AddLinkItem(2, QStringLiteral("新建案件"), 3);
    hiddenPanel->SetPictureSource(3, PucSectionPanel::PictureNormal, [&reads] {
        ++reads;
        return Solid(Qt::darkCyan, QSize(150, 50));
    });
    hiddenPanel->Reposition();
    EXPECT_EQ(tile->Rect().height(), 50);
    EXPECT_EQ(reads, 0);

    // The shown panel reads the picture at its first paint, masked as when it was given, and once.
    panel->SetMaskColor(Qt::magenta);
    panel->SetPictureSource(2, PucSectionPanel::PictureNormal, [&reads, halfMasked] {
        ++reads;
        return halfMasked;
    });
    panel->SetMaskColor(QColor());
    panel->SetPictureSource(2, PucSectionPanel::PictureHot, [&replacedReads] {
        ++replacedReads;
        return Solid(Qt::blue);
    });
    panel->SetPicture(2, PucSectionPanel::PictureHot, Solid(Qt::green));
    PucPanelItem *link = cases->Item(1);
    link->SetPictureId(2);
    const QRect rc = link->Rect();
    EXPECT_EQ(PixelAt(QPoint(rc.left() + 4, rc.center().y())), QColor(Qt::red));
    EXPECT_EQ(PixelAt(QPoint(rc.left() + 12, rc.center().y())), QColor(Qt::white));
    EXPECT_EQ(panel->Picture(2, PucSectionPanel::PictureNormal).toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(replacedReads, 0) << "a picture stored over a source replaces it unread";
    EXPECT_EQ(panel->Picture(2, PucSectionPanel::PictureHot).toImage().pixelColor(0, 0), QColor(Qt::green));

    // A source that gives nothing leaves the state to the normal picture.
    panel->SetPictureSource(2, PucSectionPanel::PicturePressed, [] { return QPixmap(); });
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, QPoint(rc.left() + 4, rc.center().y()));
    EXPECT_EQ(PixelAt(QPoint(rc.left() + 4, rc.center().y())), QColor(Qt::red));
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, QPoint(rc.left() + 4, rc.center().y()));
}

TEST_F(SectionPanel, TallContentScrollsWithTheWheel)
{
    panel->resize(200, 100);
    const qint32 top = cases->CaptionRect().top();
    EXPECT_GT(panel->ClientHeight(), 100);
    QWheelEvent down(QPointF(50, 50), panel->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel, &down);
    EXPECT_LT(cases->CaptionRect().top(), top);
    // Never past the end: the last content ends at the bottom edge at most.
    for (int i = 0; i < 20; ++i) {
        QWheelEvent more(QPointF(50, 50), panel->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(panel, &more);
    }
    EXPECT_EQ(hosted->geometry().bottom() + 1, 100);
    // Grown again, the content comes back to the top.
    panel->resize(200, 500);
    EXPECT_EQ(cases->CaptionRect().top(), top);
}

TEST_F(SectionPanel, ChineseCaptionsFitTheSideBar)
{
    // A side bar as the default skin lays it out: tiles of 150 × 50 under group bars of 149 × 30.
    panel->ClearSections();
    panel->resize(160, 420);
    panel->SetBackColor(QColor(0xE8, 0xF0, 0xFA));
    panel->SetItemPictureSize(QSize(150, 50));
    panel->SetSectionPictureSize(QSize(149, 30));
    QPixmap tile = Solid(QColor(0xC8, 0xDC, 0xF0), QSize(150, 50));
    {
        QPainter painter(&tile);
        painter.fillRect(8, 9, 32, 32, QColor(0x40, 0x70, 0xB0));
    }
    panel->SetPicture(10, PucSectionPanel::PictureNormal, tile);
    panel->SetPicture(20, PucSectionPanel::PictureNormal, Solid(QColor(0x90, 0xB0, 0xD8), QSize(149, 30)));
    PucPanelSection *group = panel->AddSection(1, QStringLiteral("案件管理"));
    group->SetPictureId(20);
    const QStringList captions{QStringLiteral("新建案件"), QStringLiteral("我的案件"), QStringLiteral("结案审批")};
    for (qint32 i = 0; i < captions.size(); ++i)
        group->AddLinkItem(2 + i, captions.at(i), 10);
    PucPanelSection *closed = panel->AddSection(5, QStringLiteral("客户与联系人"));
    closed->SetPictureId(20);
    closed->AddLinkItem(6, QStringLiteral("客户列表"));
    closed->SetExpanded(false);
    PucPanelSection *plain = panel->AddSection(7, QStringLiteral("常用工具"));
    plain->AddLinkItem(8, QStringLiteral("计算器"))->SetIcon(QIcon(Solid(Qt::darkGreen)));
    plain->AddTextItem(9, QStringLiteral("较长的说明文字会在面板内自动换行显示"));

    // Each caption has the room it needs beside its picture.
    const QFontMetrics metrics(panel->font());
    for (qint32 i = 1; i <= group->ItemCount(); ++i) {
        const QRect rc = group->Item(i)->Rect();
        EXPECT_EQ(rc.height(), 50);
        EXPECT_LE(metrics.horizontalAdvance(group->Item(i)->Caption()), rc.width() - 50 - 8);
    }
    EXPECT_GE(plain->Item(2)->Rect().height(), 2 * metrics.height());
    if (const QString folder = qEnvironmentVariable("PELK_GRAB_DIR"); !folder.isEmpty())
        panel->grab().save(folder + QStringLiteral("/sectionpanel.png"));
}

} // namespace
