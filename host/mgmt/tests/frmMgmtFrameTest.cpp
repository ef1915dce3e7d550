// SPDX-License-Identifier: GPL-3.0-or-later
// The management window frame for the windows that do without part of it: a splitter without the
// tree pane, and no splitter at all. Each keeps the frame's other steps: the skin step with button
// icons and the colour set, the minimum layout size, a minimised window left alone, and the unload
// that closes the process once.
#include "HostTestSupport.h"

#include "clsCmdProcess.h"
#include "frmMgmtFrame.h"

#include "WindowTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

QIcon plainIcon(const QColor &colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    return QIcon(picture);
}

QColor colourOf(const QIcon &icon)
{
    return icon.isNull() ? QColor() : icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8);
}

// As the calendar window: the splitter's first pane holds the window's own controls.
class PanesOnlyWindow : public frmMgmtFrame
{
public:
    PanesOnlyWindow() : frmMgmtFrame(QStringLiteral("frmPanesOnly"), QSize(400, 300), FramePanes::PanesOnly)
    {
        QWidget *pane = AddPane(QStringLiteral("picCalendar"));
        cmdToday = phost::mgmt::button(QStringLiteral("cmdToday"), QStringLiteral("今天"), pane);
        AddPane(QStringLiteral("picList"));
        SetPaneMinimums({QSize(150, 100), QSize(200, 100)});
    }
    ~PanesOnlyWindow() override { FormUnload(); }

    QPushButton *cmdToday = nullptr;
    int released = 0;

protected:
    void TakeHost(IPelkHost *) override {}
    void InitWindow() override {}
    void ApplyListSkins(IPelkSkin *) override {}
    std::vector<ButtonIconRow> ButtonIcons() const override { return {{QStringLiteral("btn.refresh.gif"), {cmdToday}}}; }
    QStringList TreeIconIDs() const override { return {}; }
    void ReleaseWindowObjects() override { ++released; }
};

// As the role window: no splitter, the controls placed by the window.
class NoSplitterWindow : public frmMgmtFrame
{
public:
    NoSplitterWindow() : frmMgmtFrame(QStringLiteral("frmNoSplitter"), QSize(500, 300), FramePanes::NoSplitter)
    {
        cmdRefresh = phost::mgmt::button(QStringLiteral("cmdRefresh"), QStringLiteral("刷新"), this);
        cmdRefresh->resize(77, 23);
    }
    ~NoSplitterWindow() override { FormUnload(); }

    QPushButton *cmdRefresh = nullptr;
    QList<QSize> placed;
    int afterSkin = 0;
    int released = 0;

protected:
    void TakeHost(IPelkHost *) override {}
    void InitWindow() override {}
    void AfterFirstSkin() override { ++afterSkin; }
    void ApplyListSkins(IPelkSkin *) override {}
    std::vector<ButtonIconRow> ButtonIcons() const override
    {
        return {{QStringLiteral("btn.refresh.gif"), {cmdRefresh}}};
    }
    QStringList TreeIconIDs() const override { return {QStringLiteral("img.folder")}; }
    void PlaceControls(QSize cLayoutSize) override
    {
        placed.append(cLayoutSize);
        cmdRefresh->move(cLayoutSize.width() - cmdRefresh->width() - 1, 8);
    }
    void ReleaseWindowObjects() override { ++released; }
};

// The frame whole: the tree with one folder node, and the list pane.
class TreeWindow : public frmMgmtFrame
{
public:
    TreeWindow() : frmMgmtFrame(QStringLiteral("frmTree"), QSize(400, 300))
    {
        AddPane(QStringLiteral("picList"));
        node = new QTreeWidgetItem(tvGroup, {QStringLiteral("全部")});
        SetAllNodeImages();
    }
    ~TreeWindow() override { FormUnload(); }

    QTreeWidgetItem *node = nullptr;

protected:
    void TakeHost(IPelkHost *) override {}
    void InitWindow() override {}
    void ApplyListSkins(IPelkSkin *) override {}
    std::vector<ButtonIconRow> ButtonIcons() const override { return {}; }
    QStringList TreeIconIDs() const override { return {QStringLiteral("img.folder"), QStringLiteral("img.folderopen")}; }
    void ReleaseWindowObjects() override {}
};

template <class Window>
void ExpectSkinStep(Window &w, QPushButton *cButton)
{
    FakeSkin first(QStringLiteral("first"));
    first.icons.insert(QStringLiteral("btn.refresh.gif"), plainIcon(Qt::red));
    first.icons.insert(QStringLiteral("img.folder"), plainIcon(Qt::green));
    first.options.insert(QStringLiteral("main/colorset/backcolor"), QStringLiteral("&HFF8000"));
    w.SkinChanged(&first);
    EXPECT_EQ(colourOf(cButton->icon()), QColor(Qt::red));
    EXPECT_EQ(first.masks.value(QStringLiteral("btn.refresh.gif")), QStringLiteral("@pic"));
    // No tree, no images, whatever tree icons the window names and the skin holds.
    EXPECT_TRUE(w.TreeImageKeys().isEmpty());
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0x00, 0x80, 0xFF));
    // A skin without the button's icon keeps the one it had; no skin changes nothing.
    FakeSkin bare(QStringLiteral("bare"));
    w.SkinChanged(&bare);
    EXPECT_EQ(colourOf(cButton->icon()), QColor(Qt::red));
    w.SkinChanged(nullptr);
    EXPECT_EQ(colourOf(cButton->icon()), QColor(Qt::red));
}

} // namespace

TEST(MgmtFrameWithoutTreePane, KeepsTheSplitterWithTheWindowsPanesOnly)
{
    PanesOnlyWindow w;
    ASSERT_TRUE(w.Load()) << w.GetLastError().toStdString();
    EXPECT_EQ(w.findChild<QTreeWidget *>(), nullptr);
    EXPECT_EQ(w.findChild<QWidget *>(QStringLiteral("picGroup")), nullptr);
    auto *splitter = FindControl<QSplitter>(&w, "splMgmt");
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(0)->objectName(), QStringLiteral("picCalendar"));
    EXPECT_EQ(splitter->widget(1)->objectName(), QStringLiteral("picList"));
    ASSERT_NO_FATAL_FAILURE(ExpectSkinStep(w, w.cmdToday));
    EXPECT_TRUE(w.TreeImageKeys().isEmpty());

    w.show();
    struct Size
    {
        QSize window;
        QRect splitter;
    } const sizes[] = {
        {QSize(200, 150), QRect(1, 1, 398, 298)},
        {QSize(400, 300), QRect(1, 1, 398, 298)},
        {QSize(800, 500), QRect(1, 1, 798, 498)},
    };
    for (const Size &size : sizes) {
        w.resize(size.window);
        QCoreApplication::processEvents();
        EXPECT_EQ(splitter->geometry(), size.splitter) << size.window.width();
    }
    EXPECT_GE(splitter->widget(0)->width(), 150);
    EXPECT_GE(splitter->widget(1)->width(), 200);
    const QRect before = splitter->geometry();
    w.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(splitter->geometry(), before);
}

TEST(MgmtFrameWithoutSplitter, TheWindowPlacesItsControlsInTheLayoutArea)
{
    NoSplitterWindow w;
    ASSERT_TRUE(w.Load()) << w.GetLastError().toStdString();
    EXPECT_EQ(w.findChild<QSplitter *>(), nullptr);
    EXPECT_EQ(w.findChild<QTreeWidget *>(), nullptr);
    // Without a host no skin comes; the steps after it run all the same.
    EXPECT_EQ(w.afterSkin, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSkinStep(w, w.cmdRefresh));
    EXPECT_TRUE(w.TreeImageKeys().isEmpty());

    w.show();
    struct Size
    {
        QSize window;
        QSize area;
        int refreshLeft;
    } const sizes[] = {
        {QSize(300, 200), QSize(500, 300), 422},
        {QSize(500, 300), QSize(500, 300), 422},
        {QSize(900, 600), QSize(900, 600), 822},
    };
    for (const Size &size : sizes) {
        w.resize(size.window);
        QCoreApplication::processEvents();
        ASSERT_FALSE(w.placed.isEmpty());
        EXPECT_EQ(w.placed.last(), size.area) << size.window.width();
        EXPECT_EQ(w.cmdRefresh->x(), size.refreshLeft) << size.window.width();
    }
    const qsizetype count = w.placed.size();
    w.showMinimized();
    QCoreApplication::processEvents();
    w.resize(700, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.placed.size(), count);
    EXPECT_EQ(w.cmdRefresh->x(), 822);
}

TEST(MgmtFrameWithoutSplitter, ClosingClosesTheProcessOnceAndReleasesOnce)
{
    clsCmdProcess process;
    {
        NoSplitterWindow w;
        ASSERT_TRUE(w.Load());
        EXPECT_FALSE(w.SetProcessObject(&process));
        EXPECT_EQ(w.RunningMode(), HM_MDI_MODE);
        bool canceled = false;
        EXPECT_TRUE(w.NotifyRefresh(QStringLiteral("<cmd name='role.mgmt'/>"), canceled));
        EXPECT_FALSE(canceled);
        EXPECT_FALSE(process.IsClosed());
        w.close();
        EXPECT_TRUE(process.IsClosed());
        EXPECT_EQ(w.released, 1);
        // A second close and the destructor change nothing more.
        w.close();
        EXPECT_EQ(w.released, 1);
    }
    // A window never loaded has nothing to unload.
    PanesOnlyWindow unloaded;
    unloaded.close();
    EXPECT_EQ(unloaded.released, 0);
}

TEST(MgmtFrameTree, EveryWindowShowsTheStylesFoldersUntilASkinGivesItsOwn)
{
    const QImage styleFolder =
        TreeWindow().style()->standardIcon(QStyle::SP_DirIcon).pixmap(QSize(16, 16)).toImage();
    ASSERT_FALSE(styleFolder.isNull());
    // The second window takes the pictures the first one read.
    for (int window = 1; window <= 2; ++window) {
        SCOPED_TRACE(window);
        TreeWindow w;
        ASSERT_TRUE(w.Load()) << w.GetLastError().toStdString();
        EXPECT_EQ(w.TreeImageKeys(), (QStringList{QStringLiteral("img.folderopen"), QStringLiteral("img.folder")}));
        EXPECT_EQ(frmMgmtFrame::NodeImageKey(w.node), QStringLiteral("img.folder"));
        EXPECT_EQ(w.node->icon(0).pixmap(QSize(16, 16)).toImage(), styleFolder);

        // A skin's folder replaces the style's; a skin without one leaves the node without a picture.
        FakeSkin skin(QStringLiteral("skin"));
        skin.icons.insert(QStringLiteral("img.folder"), plainIcon(Qt::green));
        w.SkinChanged(&skin);
        EXPECT_EQ(colourOf(w.node->icon(0)), QColor(Qt::green));
        FakeSkin bare(QStringLiteral("bare"));
        w.SkinChanged(&bare);
        EXPECT_TRUE(w.TreeImageKeys().isEmpty());
        EXPECT_TRUE(w.node->icon(0).isNull());
    }
}


namespace {

// A window that fills its tree while it starts up, as every window with a tree does.
class StartUpTreeWindow : public frmMgmtFrame
{
public:
    StartUpTreeWindow() : frmMgmtFrame(QStringLiteral("frmStartUpTree"), QSize(400, 300)) {}
    ~StartUpTreeWindow() override { FormUnload(); }

protected:
    void TakeHost(IPelkHost *) override {}
    void InitWindow() override
    {
        for (const QString &text : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")})
            new QTreeWidgetItem(tvGroup, {text});
        SetAllNodeImages();
    }
    void ApplyListSkins(IPelkSkin *) override {}
    std::vector<ButtonIconRow> ButtonIcons() const override { return {}; }
    QStringList TreeIconIDs() const override
    {
        return {QStringLiteral("img.folder"), QStringLiteral("img.folderopen")};
    }
};

class MgmtFrameOnHost : public HostFixture
{
};

} // namespace

// The nodes made at the start show the host skin's pictures once the window is loaded, normal and
// selected, all of them one icon; without a skin they show the style's folders.
TEST_F(MgmtFrameOnHost, NodesMadeAtTheStartShowTheSkinsPicturesOrTheStylesWithoutOne)
{
    FakeSkin skin(QStringLiteral("skin"));
    skin.icons.insert(QStringLiteral("img.folder"), plainIcon(Qt::green));
    skin.icons.insert(QStringLiteral("img.folderopen"), plainIcon(Qt::blue));
    for (const bool withSkin : {true, false}) {
        SCOPED_TRACE(withSkin ? "with a skin" : "without a skin");
        host->SetCurrentSkin(withSkin ? &skin : nullptr);
        StartUpTreeWindow w;
        w.SetHostObj(host.get());
        ASSERT_TRUE(w.Load()) << w.GetLastError().toStdString();
        QList<QTreeWidgetItem *> all;
        for (QTreeWidgetItemIterator it(w.findChild<QTreeWidget *>(QStringLiteral("tvGroup"))); *it; ++it)
            all.append(*it);
        ASSERT_EQ(all.size(), 3);
        const QImage styleFolder = w.style()->standardIcon(QStyle::SP_DirIcon).pixmap(QSize(16, 16)).toImage();
        for (QTreeWidgetItem *node : all) {
            SCOPED_TRACE(node->text(0).toStdString());
            EXPECT_EQ(frmMgmtFrame::NodeImageKey(node), QStringLiteral("img.folder"));
            EXPECT_EQ(frmMgmtFrame::NodeSelectedImageKey(node), QStringLiteral("img.folderopen"));
            const QIcon icon = node->icon(0);
            if (withSkin) {
                EXPECT_EQ(colourOf(icon), QColor(Qt::green));
                EXPECT_EQ(icon.pixmap(QSize(16, 16), QIcon::Selected).toImage().pixelColor(8, 8), QColor(Qt::blue));
            } else {
                EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage(), styleFolder);
            }
            EXPECT_EQ(icon.cacheKey(), all.first()->icon(0).cacheKey());
        }
    }
    host->SetCurrentSkin(nullptr);
}
