// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostTestSupport.h"

#include "frmVersionInfo.h"

#include "PelkConvert.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>

#include <optional>

namespace {

// Drives a real frmVersionInfo and checks it through its widgets, which are looked up by object
// name. Input lists are XML put together with Item; Rows flattens the shown tree into one text per
// row, and Row builds the expected text in the same shape, so a whole list is compared at once.
// Each test gets its own temporary folder and message recorder. The tests that list HostTestLibs
// need the built plugin library at the path TestPlugin gives.
class VersionWindow : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The three texts are filled in by a single arg call, so a "%1" inside a value is not expanded
    // again. Nothing is escaped for XML: pass only text without apostrophes, ampersands or angle
    // brackets.
    static QString Item(const QString &name, const QString &value, const QString &type)
    {
        return QStringLiteral("<item name='%1' value='%2' type='%3'/>").arg(name, value, type);
    }

    // Joins the four columns with "|". Without a tree named lvList the result is empty, the same
    // as for a tree without rows.
    static QStringList Rows(frmVersionInfo &window)
    {
        QStringList rows;
        auto *list = window.findChild<QTreeWidget *>(QStringLiteral("lvList"));
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = list->topLevelItem(i);
            rows << QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}.join(u'|');
        }
        return rows;
    }

    // The test libraries' plugin, which the program's factory finds beside the test program.
    static QString TestPlugin()
    {
        // The ".." is folded away because the expected row compares the path as text, not as a
        // file.
        return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/../lib/pelk/plugins/libHostTestLibs.so"));
    }

    // Size and date are read from the file itself, so the expectation follows a rebuilt plugin.
    // The five-byte file of the list test gives "<path>|4.0.7|5|<its date>".
    static QString Row(const QString &file, const QString &version)
    {
        const QFileInfo info(file);
        return QStringList{file, version, QString::number(info.size()), pelk::conv::dateText(info.lastModified().date())}
            .join(u'|');
    }

    QTemporaryDir dir;
    MessageRecorder messages;
};

} // namespace

TEST_F(VersionWindow, CaptionsAndColumns)
{
    frmVersionInfo window;
    EXPECT_EQ(window.objectName(), QStringLiteral("frmVersionInfo"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Version Information"));
    auto *title = window.findChild<QLabel *>(QStringLiteral("lblTitle"));
    auto *list = window.findChild<QTreeWidget *>(QStringLiteral("lvList"));
    auto *close = window.findChild<QPushButton *>(QStringLiteral("cmdClose"));
    ASSERT_TRUE(title && list && close);
    EXPECT_EQ(title->text(), QStringLiteral("系统和组件版本信息(&V)："));
    // The buddy is what makes the "&V" in the caption work: the shortcut moves the focus to the
    // list.
    EXPECT_EQ(title->buddy(), list);
    const QTreeWidgetItem *header = list->headerItem();
    EXPECT_EQ((QStringList{header->text(0), header->text(1), header->text(2), header->text(3)}),
              (QStringList{QStringLiteral("Component"), QStringLiteral("Version"), QStringLiteral("File Size"),
                           QStringLiteral("Date")}));
    EXPECT_EQ(close->text(), QStringLiteral("关闭"));
}

TEST_F(VersionWindow, ComponentsAreFoundInThePluginFolderAndListedOnce)
{
    // Checked first, with the path in the failure text, so that a plugin that was not built is not
    // taken for a fault of the window.
    ASSERT_TRUE(QFileInfo(TestPlugin()).isFile()) << TestPlugin().toStdString();
    const QString program = dir.path() + QStringLiteral("/pelk");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    // Closing writes the buffered bytes out; before that the size on disk could still read 0.
    file.close();

    frmVersionInfo window;
    // Six items go in and four rows come out. An empty value leaves the component to be found by
    // its name: the second HostTestLibs item is a repeat and NoSuchLib leaves no row. A path that
    // is given keeps its row even if no file is there, and a folder counts as not found.
    const QString list =
        QStringLiteral("<list>") + Item(QStringLiteral("pelk"), program, QStringLiteral("4.0.7")) +
        Item(QStringLiteral("HostTestLibs.TestCmdLib"), {}, QStringLiteral("1.0.0000")) +
        // The same deliverable again, its name in other letter case: already listed.
        Item(QStringLiteral("hosttestlibs.TestPmLib"), {}, QStringLiteral("2.0")) +
        Item(QStringLiteral("NoSuchLib.clsCmdHandlerLib"), {}, QStringLiteral("1.0")) +
        Item(QStringLiteral("gone"), dir.path() + QStringLiteral("/gone.so"), QStringLiteral("5.0")) +
        Item(QStringLiteral("folder"), dir.path(), QStringLiteral("6.0")) + QStringLiteral("</list>");
    ASSERT_TRUE(window.SetObjectList(list));
    EXPECT_EQ(Rows(window), (QStringList{
                                Row(program, QStringLiteral("4.0.7")),
                                Row(TestPlugin(), QStringLiteral("1.0.0000")),
                                dir.path() + QStringLiteral("/gone.so|*** File not found ***||"),
                                dir.path() + QStringLiteral("|*** File not found ***||"),
                            }));
    // Components that are not found are told in their rows alone, without a message.
    EXPECT_TRUE(messages.shown.empty());

    // A new list replaces the rows; an empty one leaves none.
    ASSERT_TRUE(window.SetObjectList(QStringLiteral("<list/>")));
    EXPECT_TRUE(Rows(window).isEmpty());
    EXPECT_EQ(window.FileList(), QStringLiteral("<file/>"));
}

TEST_F(VersionWindow, FirstSizeShowsVersionSizeAndDateWhole)
{
    // The font belongs to the whole application, so it is put back at the end. The inner block
    // destroys the window before that happens.
    const QFont oldFont = QApplication::font();
    QFont sans(QStringLiteral("WenQuanYi Zen Hei"));
    sans.setPointSize(9);
    QApplication::setFont(sans);
    {
        frmVersionInfo window;
        ASSERT_TRUE(window.SetObjectList(QStringLiteral("<list>") +
                                         Item(QStringLiteral("HostTestLibs.TestCmdLib"), {}, QStringLiteral("1.0.0000")) +
                                         QStringLiteral("</list>")));
        window.show();
        GrabForReview(&window, QStringLiteral("version-window"));
        auto *list = window.findChild<QTreeWidget *>(QStringLiteral("lvList"));
        ASSERT_EQ(list->topLevelItemCount(), 1);
        // An item view keeps the focus frame margin plus one pixel free on both sides of a cell's
        // text. With a frame margin of 2 that makes 2 * (2 + 1) = 6 pixels to add to the text
        // width.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        // Column 0 holds the path, which may be cut short; only the other three must show whole.
        for (int column = 1; column <= 3; ++column) {
            SCOPED_TRACE(column);
            const QString text = list->topLevelItem(0)->text(column);
            const QRect cell = list->visualRect(list->model()->index(0, column));
            EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + margins, cell.width()) << text.toStdString();
            // A cell that ends beyond the viewport would be wide enough and still need scrolling.
            EXPECT_LE(cell.right(), list->viewport()->width());
        }
    }
    QApplication::setFont(oldFont);
}

TEST_F(VersionWindow, UnreadableListIsTold)
{
    frmVersionInfo window;
    // The item element is never closed, so the text is not well-formed XML.
    EXPECT_FALSE(window.SetObjectList(QStringLiteral("<list><item name='a'></list>")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
}

TEST_F(VersionWindow, LayoutFollowsTheSizeDownToItsSmallest)
{
    // The title sits above the list, the close button in the bottom right corner at its own size; the
    // list takes the rest with the same margin on its left and right. The window grows and shrinks
    // with the list alone and goes no smaller than its controls need.
    frmVersionInfo window;
    window.show();
    auto *title = window.findChild<QLabel *>(QStringLiteral("lblTitle"));
    auto *list = window.findChild<QTreeWidget *>(QStringLiteral("lvList"));
    auto *close = window.findChild<QPushButton *>(QStringLiteral("cmdClose"));
    const QSize smallest = window.minimumSize();
    // These bounds also keep the first two sizes below from being raised to the minimum, which the
    // growth check at the end relies on.
    EXPECT_LE(smallest.width(), 210);
    EXPECT_LE(smallest.height(), 150);
    const QSize sizes[] = {{400, 210}, {640, 480}, {150, 100}, {100, 300}, {500, 60}};
    std::optional<QSize> firstList;
    for (const QSize &wanted : sizes) {
        // Each dimension is raised on its own: with a minimum of 200 x 140, a wanted 100 x 300
        // becomes 200 x 300.
        const QSize size = wanted.expandedTo(smallest);
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(wanted);
        // The window system may apply a resize later, so the geometry is read only once the size
        // has arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == size; }));
        if (size == smallest)
            GrabForReview(&window, QStringLiteral("version-window-smallest"));
        const QRect titleRect = title->geometry();
        const QRect listRect = list->geometry();
        const QRect closeRect = close->geometry();
        const int margin = listRect.left();
        EXPECT_GT(margin, 0);
        // QRect::right() is the last pixel inside, hence the 1: in a width of 400, a list from 10
        // to 389 leaves 400 - 1 - 389 = 10.
        EXPECT_EQ(size.width() - 1 - listRect.right(), margin);
        EXPECT_EQ(titleRect.left(), margin);
        EXPECT_GT(titleRect.top(), 0);
        EXPECT_GE(titleRect.height(), title->sizeHint().height());
        EXPECT_LT(titleRect.bottom(), listRect.top());
        EXPECT_LT(listRect.bottom(), closeRect.top());
        EXPECT_EQ(closeRect.size(), close->sizeHint());
        EXPECT_EQ(closeRect.right(), listRect.right());
        EXPECT_EQ(size.height() - 1 - closeRect.bottom(), titleRect.top());
        EXPECT_GE(listRect.height(), list->minimumSizeHint().height());
        if (!firstList) {
            firstList = listRect.size();
        } else if (wanted == QSize(640, 480)) {
            // From 400 x 210 to 640 x 480 the window gains 240 x 270, and the list must take all
            // of it.
            EXPECT_EQ(listRect.size() - *firstList, QSize(240, 270));
        }
    }
}

TEST_F(VersionWindow, CloseButtonAndEscapeClose)
{
    frmVersionInfo window;
    window.show();
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdClose")), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    // The same window is shown again, so closing may only hide it and not delete it.
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}
