// SPDX-License-Identifier: GPL-3.0-or-later
// The data list on screen: the column menu, sorting, painting, editing, the grid's events and the skin.
#include "ListTestSupport.h"

#include "PucDataList.h"
#include "PucListFooter.h"
#include "PucListView.h"
#include "PucRecordModel.h"
#include "PucSkinUtils.h"
#include "PucSortProxy.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QBrush>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The stripe colour the list is expected to have before a skin changes it. The painted pixels are
// compared with it exactly.
const QColor kOddRow(200, 224, 255);

// The numbers in case_id tell number order from text order: 1, 2, 10 by number, but 10, 1, 2
// character by character. The type_id abc is no number, and G2 has an empty remark, so it gets no
// preview line.
QString caseRows()
{
    return DataXml({
        {{"_guid_", "G1"}, {"case_id", "第10号"}, {"case_name", "张三诉李四合同纠纷"}, {"case_status", "20"},
         {"type_id", "10"}, {"remark", "下次开庭：2024-06-01"}},
        {{"_guid_", "G2"}, {"case_id", "第2号"}, {"case_name", "王五离婚案"}, {"case_status", "30"}, {"type_id", "2"},
         {"remark", ""}},
        {{"_guid_", "G3"}, {"case_id", "第1号"}, {"case_name", "赵六劳动争议"}, {"case_status", "20"},
         {"type_id", "abc"}, {"remark", "待补材料"}},
    });
}

// The tests below use these columns by position: _guid_ 0, icon_type 1, case_id 2, case_name 3,
// case_status 4, type_id 5. Moving one means changing those numbers. Columns 0 and 5 are hidden,
// and case_status can be neither removed nor sorted.
QString caseColumnsWithIcon()
{
    return ColumnDefinition({
        {QStringLiteral("_guid_"), {}, QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("selectable=0")},
        {QStringLiteral("icon_type"), QStringLiteral("类"), QStringLiteral("40"), QStringLiteral("1"),
         QStringLiteral("selectable=0;align=c")},
        {QStringLiteral("case_id"), QStringLiteral("卷宗编号"), QStringLiteral("110"), QStringLiteral("1"), {}},
        {QStringLiteral("case_name"), QStringLiteral("名　　称"), QStringLiteral("180"), QStringLiteral("1"), {}},
        {QStringLiteral("case_status"), QStringLiteral("卷宗状态"), QStringLiteral("80"), QStringLiteral("1"),
         QStringLiteral("removable=0;sortable=0;align=c")},
        {QStringLiteral("type_id"), {}, QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("selectable=0")},
    });
}

// Walks the rows as they are shown, so the result follows the current sort. With group rows in the
// list the count would take them in as well.
QStringList keysInRowOrder(PucDataList &list)
{
    QStringList keys;
    for (qint32 i = 0; i < list.DataCount(); ++i) {
        QString key;
        list.GetDataItemByIndex(i, key);
        keys << key;
    }
    return keys;
}

// Right-clicks a column header and, inside the menu's own loop, notes the states of its items and
// chooses one (by object name; for a chooser item, the one of that column).
struct MenuVisit
{
    // With no item named, nothing is chosen and the visit just records the states. A column of -1
    // accepts an item of any column.
    explicit MenuVisit(QString item = {}, qint32 column = -1) : choose(std::move(item)), chooserColumn(column) {}

    QString choose;
    qint32 chooserColumn;
    QStringList states; // "name:enabled/disabled[:checked]"
};

// Opens the menu through a real context menu event and works it from within. The menu blocks until
// it closes, so the work has to be set up before the event is sent. On return visit holds the
// states as they were before the choice took effect.
void openColumnMenu(PucDataList &list, qint32 column, MenuVisit &visit)
{
    // A fatal assertion in a helper leaves the helper alone. The calling test would go on with
    // empty states.
    auto *menu = list.findChild<QMenu *>(QStringLiteral("mColumnPopup"));
    ASSERT_NE(menu, nullptr);
    // The signal comes just before the menu is shown, too early to choose from it. The inner call
    // is queued, so it runs once the menu's loop is turning.
    const QMetaObject::Connection shown = QObject::connect(menu, &QMenu::aboutToShow, menu, [&list, menu, &visit] {
        QMetaObject::invokeMethod(
            menu,
            [&list, menu, &visit] {
                // Searches the whole list and not just the menu's own actions, so items of a
                // submenu are found too.
                for (QAction *action : list.findChildren<QAction *>()) {
                    // Actions without an object name and separators are passed over. This is also
                    // why an empty choice can match nothing.
                    if (action->objectName().isEmpty() || action->isSeparator())
                        continue;
                    QString state = action->objectName() + (action->isEnabled() ? ":enabled" : ":disabled");
                    if (action->isCheckable())
                        state += action->isChecked() ? ":checked" : ":unchecked";
                    if (action->objectName() == u"mCCColumn")
                        state = action->text() + u'=' + state;
                    // Noted before the trigger below, which may change this very state.
                    visit.states << state;
                    // For a chooser item the action's data holds its column, which has to match as
                    // well as the name.
                    const bool chosen = action->objectName() == visit.choose
                        && (visit.chooserColumn < 0 || action->data().toInt() == visit.chooserColumn);
                    if (chosen)
                        action->trigger();
                }
                // Ends the menu's loop. Without it the sendEvent call below would not return.
                menu->close();
            },
            Qt::QueuedConnection);
    });
    QHeaderView *header = list.DataListControl()->header();
    // Five pixels inside the section, so the event hits this column and not the border to its
    // neighbour.
    const QPoint at(header->sectionViewportPosition(column) + 5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &event);
    // The lambda holds a reference to visit, which belongs to the caller. Left connected, it would
    // run again at the next opening and might write to an object that is gone.
    QObject::disconnect(shown);
}

// A visible list with three rows and the columns above. Most checks go through the grid, either by
// its model or by the pixels it paints.
class DataListOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed size, so the rows, the columns and the empty space under the rows are in view
        // for grabs and clicks.
        list.resize(640, 260);
        ASSERT_TRUE(list.InitializeList(caseColumnsWithIcon(), QStringLiteral("_guid_")));
        ASSERT_TRUE(list.LoadData(caseRows()));
        list.show();
        grid = list.DataListControl();
        // Drops the events of the setup, so a test sees just its own.
        log.take();
    }

    // Gives an index of the view, which follows the sort and fits visualRect and clicks.
    // RecordModel()->IndexOf gives an index of the record model instead, and the two must not be
    // mixed.
    QModelIndex cell(const char *key, const char *field)
    {
        return grid->ViewIndex(list.GetReportRecordByKeyValue(QString::fromLatin1(key)),
                               list.GetReportControlColItemIndex(QString::fromLatin1(field)));
    }

    // Samples near the top right corner of a cell, clear of left-aligned text. The image must be a
    // grab of the viewport, since visualRect uses its coordinates.
    QColor pixel(const QImage &image, const QModelIndex &index) const
    {
        const QRect rect = grid->visualRect(index);
        return image.pixelColor(rect.right() - 3, rect.top() + 3);
    }

    PucDataList list;
    PucListView *grid = nullptr;
    EventLog log{&list};
};

TEST_F(DataListOnScreen, SortsBySortValuesWithTheTextsUnchanged)
{
    // The icon number is the base plus type_id: G1 gets 65536 + 10 = 65546 and G2 gets 65538. The
    // abc of G3 counts as 0 and leaves the base.
    list.UpdateDataListIcon(QStringLiteral("icon_type"), QStringLiteral("type_id"), 65536);
    const PucRecordModel *model = grid->RecordModel();
    const PucRecord *g1 = list.GetReportRecordByKeyValue(QStringLiteral("G1"));
    EXPECT_EQ(g1->Icon(1), 65546);
    EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("G3"))->Icon(1), 65536);

    MenuVisit ascending(QStringLiteral("mCSortAscending"));
    openColumnMenu(list, 1, ascending);
    // Ordered by icon number: 65536, 65538, 65546.
    EXPECT_EQ(keysInRowOrder(list), (QStringList{"G3", "G2", "G1"}));
    EXPECT_EQ(grid->SortColumn(), 1);
    // The icon cell has no text of its own even though it is sorted by number, and type_id still
    // reads 10.
    EXPECT_EQ(model->data(model->IndexOf(g1, 1)).toString(), "");
    EXPECT_EQ(model->data(model->IndexOf(g1, 5)).toString(), "10");

    // Texts with numbers in them sort as people read them; another column replaces the sort.
    MenuVisit descending(QStringLiteral("mCSortDescending"));
    openColumnMenu(list, 2, descending);
    // Falling by number: 10, 2, 1. A plain text comparison would put G2 first.
    EXPECT_EQ(keysInRowOrder(list), (QStringList{"G1", "G2", "G3"}));
    // Sorting moves rows but raises no event.
    EXPECT_EQ(log.take(), "");
}

TEST_F(DataListOnScreen, TheColumnMenuHidesAColumnAndTheChooserShowsItAgain)
{
    MenuVisit hide(QStringLiteral("mCHide"));
    openColumnMenu(list, 3, hide);
    EXPECT_TRUE(hide.states.contains("mCHide:enabled"));
    EXPECT_TRUE(hide.states.contains("mCSortAscending:enabled"));
    EXPECT_TRUE(grid->isColumnHidden(3));

    // A column that may not be removed nor sorted: hide and sort are off; the chooser shows the hidden one
    // unchecked and brings it back.
    MenuVisit chooser(QStringLiteral("mCCColumn"), 3);
    // Opened over case_status while the item chosen belongs to case_name: the chooser works on any
    // column, whichever header was clicked.
    openColumnMenu(list, 4, chooser);
    EXPECT_TRUE(chooser.states.contains("mCHide:disabled"));
    EXPECT_TRUE(chooser.states.contains("mCSortAscending:disabled"));
    EXPECT_TRUE(chooser.states.contains("mCSortDescending:disabled"));
    EXPECT_TRUE(chooser.states.contains("名　　称=mCCColumn:enabled:unchecked"));
    // A column that may not be removed cannot be unchecked in the chooser either.
    EXPECT_TRUE(chooser.states.contains("卷宗状态=mCCColumn:disabled:checked"));
    EXPECT_FALSE(grid->isColumnHidden(3));

    // The visit before noted its states ahead of the choice, so a third one, which chooses
    // nothing, is needed to see the box checked again.
    MenuVisit look;
    openColumnMenu(list, 4, look);
    EXPECT_TRUE(look.states.contains("名　　称=mCCColumn:enabled:checked"));
}

TEST_F(DataListOnScreen, StripesTheFirstThirdFifthRowAndPaintsCellColours)
{
    // A selected row is painted in its highlight colours, which would cover the stripe being
    // measured.
    grid->selectionModel()->clear();
    ASSERT_TRUE(list.SetItemColors(QStringLiteral("G2"), QStringLiteral("case_name"), Qt::red, QColor(255, 255, 0)));
    QImage image = grid->viewport()->grab().toImage();
    // G1 and G3 are the first and third rows and carry the stripe; G2 between them has the normal
    // colour.
    EXPECT_EQ(pixel(image, cell("G1", "case_id")), kOddRow);
    EXPECT_EQ(pixel(image, cell("G2", "case_id")), grid->NormalRowColor());
    EXPECT_EQ(pixel(image, cell("G3", "case_id")), kOddRow);
    EXPECT_EQ(pixel(image, cell("G2", "case_name")), QColor(255, 255, 0));
    // The text colour is read from the model, because letter edges are blended and no single pixel
    // is sure to be pure red.
    EXPECT_EQ(grid->RecordModel()->data(grid->RecordModel()->IndexOf(list.GetReportRecordByKeyValue(QStringLiteral("G2")), 3),
                                        Qt::ForegroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(Qt::red));

    list.SetUseOddRowColor(false);
    image = grid->viewport()->grab().toImage();
    EXPECT_EQ(pixel(image, cell("G1", "case_id")), grid->NormalRowColor());
}

// Whether any pixel of the rectangle differs from the background colour.
bool paintedIn(const QImage &image, const QRect &rect, const QColor &background)
{
    // The right and bottom of a QRect belong to it, hence the <= in both loops. An empty rectangle
    // gives false.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) != background)
                return true;
        }
    }
    return false;
}

// Boxes are set per cell on the records. The cell then reports a check state and an empty display
// text, while the stored value 20 stays and is still given back in the row's XML.
TEST_F(DataListOnScreen, ACheckBoxCellShowsItsBoxInPlaceOfItsTextAndTakesNoTick)
{
    PucRecordModel *model = grid->RecordModel();
    const qint32 status = list.GetReportControlColItemIndex(QStringLiteral("case_status"));
    PucRecord *ticked = list.GetReportRecordByKeyValue(QStringLiteral("G1"));
    PucRecord *unticked = list.GetReportRecordByKeyValue(QStringLiteral("G2"));
    ASSERT_NE(ticked, nullptr);
    ASSERT_NE(unticked, nullptr);
    ticked->SetCheckbox(status, true);
    unticked->SetCheckbox(status, false);
    // The boxes were set on the records themselves, so the grid is asked to paint again.
    grid->Redraw();
    const QModelIndex tickedCell = model->IndexOf(ticked, status);
    EXPECT_EQ(model->data(tickedCell, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model->data(model->IndexOf(unticked, status), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(model->data(tickedCell, Qt::DisplayRole).toString(), QString());
    // A cell without a box is as before; the row keeps its value.
    const QModelIndex plain = model->IndexOf(list.GetReportRecordByKeyValue(QStringLiteral("G3")), status);
    // An invalid check state is how a Qt model says that a cell has no box. An unchecked box is a
    // valid state, as the cell of G2 shows.
    EXPECT_FALSE(model->data(plain, Qt::CheckStateRole).isValid());
    EXPECT_EQ(model->data(plain, Qt::DisplayRole).toString(), QStringLiteral("20"));
    QString row;
    ASSERT_TRUE(list.GetDataItem(QStringLiteral("G1"), row));
    EXPECT_TRUE(row.contains(QStringLiteral("name=\"case_status\" value=\"20\""))) << row.toStdString();
    // Clicking the box changes nothing: the list only shows the state.
    EXPECT_FALSE(model->flags(tickedCell).testFlag(Qt::ItemIsUserCheckable));
    // The rectangle needs the view's index; tickedCell belongs to the record model.
    const QRect rect = grid->visualRect(grid->ViewIndex(ticked, status));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(ticked->Checked(status));
    EXPECT_TRUE(ticked->HasCheckbox(status));
    // The neighbouring cell of the same record has no box, so the setting did not spread along the
    // row.
    EXPECT_FALSE(ticked->HasCheckbox(status + 1));
}

TEST_F(DataListOnScreen, ShowsThePreviewLineUnderItsRow)
{
    // The second setup names remark as the preview field. It replaces the columns, so the rows
    // have to be loaded again; the grid stays the same object.
    ASSERT_TRUE(list.InitializeList(caseColumnsWithIcon(), QStringLiteral("_guid_"), QStringLiteral("remark")));
    ASSERT_TRUE(list.LoadData(caseRows()));
    grid->selectionModel()->clear();
    // Without stripes and selection the normal row colour is the one background, so a pixel that
    // differs from it in the strip is text.
    list.SetUseOddRowColor(false);
    const QRect withPreview = grid->visualRect(cell("G1", "case_id"));
    const QRect without = grid->visualRect(cell("G2", "case_id"));
    EXPECT_GT(withPreview.height(), without.height() + grid->fontMetrics().height() / 2);

    const QImage image = grid->viewport()->grab().toImage();
    // G2 has no preview, so the difference in height is the strip under G1.
    const int strip = withPreview.height() - without.height();
    // Kept a little inside the strip, so grid lines and the row above do not count as text.
    const QRect line(withPreview.left() + 4, withPreview.bottom() - strip + 2, 200, strip - 4);
    EXPECT_TRUE(paintedIn(image, line, grid->NormalRowColor()));
    QString xml;
    ASSERT_TRUE(list.GetDataItem(QStringLiteral("G1"), xml));
    // The preview text comes last in the row's XML, although no column shows it.
    EXPECT_EQ(RowPairs(xml).last(), (std::pair<QString, QString>("remark", "下次开庭：2024-06-01")));
}

// The leftmost and the lowest pixel of the preview text's blue in a rectangle; -1 for none.
std::pair<int, int> previewInkExtent(const QImage &image, const QRect &rect)
{
    // -1 marks that nothing was found. Used in the test below, it falls under both lower bounds,
    // so a missing text fails there.
    int left = -1;
    int bottom = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // White, grey and black have equal red and blue and drop out, for a difference of 0.
            // Pure blue gives 255, and a limit of 60 still takes in the paler edges of the
            // letters.
            if (c.blue() - c.red() > 60) {
                left = left < 0 ? x : qMin(left, x);
                bottom = qMax(bottom, y);
            }
        }
    }
    return {left, bottom};
}

// The preview text keeps its indent from the strip's edges: the strip grows by the top and bottom,
// and the text starts the left indent in; negative values count as none.
TEST_F(DataListOnScreen, ThePreviewLineKeepsItsIndent)
{
    ASSERT_TRUE(list.InitializeList(caseColumnsWithIcon(), QStringLiteral("_guid_"), QStringLiteral("remark")));
    ASSERT_TRUE(list.LoadData(caseRows()));
    grid->selectionModel()->clear();
    // With no selection and no current cell, no highlight can be mistaken for preview ink.
    grid->setCurrentIndex({});
    list.SetUseOddRowColor(false);
    EXPECT_EQ(grid->PreviewIndent(), QMargins(4, 2, 4, 2));
    const int text = grid->fontMetrics().height();
    // What is set and what must be read back. The last case turns -5, -1, -3 into 0 and keeps the
    // 6.
    const struct
    {
        const char *name;
        QMargins given;
        QMargins kept;
    } cases[] = {
        {"the SMS log's", QMargins(210, 3, 0, 8), QMargins(210, 3, 0, 8)},
        {"the default", QMargins(4, 2, 4, 2), QMargins(4, 2, 4, 2)},
        {"negative values count as none", QMargins(-5, -1, -3, 6), QMargins(0, 0, 0, 6)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetPreviewIndent(c.given.left(), c.given.top(), c.given.right(), c.given.bottom());
        EXPECT_EQ(grid->PreviewIndent(), c.kept);
        // Computes the row heights anew at once, so the rectangles below already include the
        // indent.
        grid->doItemsLayout();
        const QRect withPreview = grid->visualRect(cell("G1", "case_id"));
        const QRect without = grid->visualRect(cell("G2", "case_id"));
        // One text line plus the top and bottom indents. For the first case that is the text
        // height + 3 + 8; left and right do not count.
        const int strip = text + c.kept.top() + c.kept.bottom();
        EXPECT_EQ(grid->PreviewHeight(cell("G1", "case_id")), strip);
        EXPECT_EQ(withPreview.height() - without.height(), strip);
        const QImage image = grid->viewport()->grab().toImage();
        // The + 1 is needed because bottom() is the last row of pixels inside the rectangle.
        const QRect stripRect(0, withPreview.bottom() - strip + 1, image.width(), strip);
        const auto [left, bottom] = previewInkExtent(image, stripRect);
        // The text's first stroke stands just inside the left indent; nothing of it in the bottom's.
        EXPECT_GE(left, c.kept.left());
        // A few pixels of room, because a letter does not start exactly at its origin.
        EXPECT_LE(left, c.kept.left() + 4);
        EXPECT_GE(bottom, stripRect.top() + c.kept.top());
        EXPECT_LE(bottom, stripRect.bottom() - c.kept.bottom());
    }
}

TEST_F(DataListOnScreen, AnEmptyListShowsItsTextAndTheFooterFollowsItsColumns)
{
    ASSERT_TRUE(list.LoadData(QString()));
    // The top 40 pixels of the viewport, where the first row would stand and where the empty text
    // is looked for.
    const QRect top(0, 0, grid->viewport()->width(), 40);
    // Checked before a text is set, so the ink found afterwards is known to be that text.
    EXPECT_FALSE(paintedIn(grid->viewport()->grab().toImage(), top, grid->NormalRowColor()));
    list.SetEmptyText(QStringLiteral("没有符合条件的卷宗。"));
    EXPECT_TRUE(paintedIn(grid->viewport()->grab().toImage(), top, grid->NormalRowColor()));

    ASSERT_TRUE(list.LoadData(caseRows()));
    auto *footer = list.findChild<PucListFooter *>(QStringLiteral("rcFooter"));
    ASSERT_NE(footer, nullptr);
    EXPECT_FALSE(footer->isVisible());
    list.ShowFooter(true);
    list.SetFooterCaption(QStringLiteral("合计"));
    list.SetFooterText(QStringLiteral("case_status"), QStringLiteral("3件"));
    // A field the list does not have must change nothing: the caption and the status text are
    // checked after it.
    list.SetFooterText(QStringLiteral("no_such_field"), QStringLiteral("x"));
    // Showing the footer changes the layout, which has to settle before positions are read and the
    // footer is painted.
    QApplication::processEvents();
    EXPECT_TRUE(footer->isVisible());
    EXPECT_EQ(footer->Caption(), "合计");
    EXPECT_EQ(footer->Text(4), "3件");
    const QImage image = footer->grab().toImage();
    const QColor back = footer->palette().color(QPalette::Button);
    // Each text stands under its column.
    const int status = grid->header()->sectionViewportPosition(4) + grid->viewport()->x();
    EXPECT_TRUE(paintedIn(image, QRect(status + 2, 3, grid->header()->sectionSize(4) - 4, image.height() - 6), back));
    const int caseId = grid->header()->sectionViewportPosition(2) + grid->viewport()->x();
    // case_id was given no text, so its part of the footer stays blank. Ink here would mean that a
    // neighbour's text is out of place.
    EXPECT_FALSE(paintedIn(image, QRect(caseId + 2, 3, grid->header()->sectionSize(2) - 4, image.height() - 6), back));
    // The caption stands under icon_type, the first column that is visible; column 0 is hidden.
    const int first = grid->header()->sectionViewportPosition(1) + grid->viewport()->x();
    EXPECT_TRUE(paintedIn(image, QRect(first + 2, 3, grid->header()->sectionSize(1) - 4, image.height() - 6), back));
}

TEST_F(DataListOnScreen, TheWindowMayRefuseAnEditAndTheOldValueStays)
{
    // Cells cannot be edited until their column is made editable.
    EXPECT_FALSE(grid->RecordModel()->flags(grid->RecordModel()->index(0, 3)).testFlag(Qt::ItemIsEditable));
    ASSERT_TRUE(list.SetColumnEditable(QStringLiteral("case_name"), true, 8));
    QStringList asked;
    // The slot answers through the refusal reference: any text in it turns the edit down. This
    // needs a direct call, as between objects of one thread; a queued one would answer too late.
    QObject::connect(&list, &PucDataList::DataItemEditing, &list,
                     [&asked](const QString &key, const QString &field, const QString &value, QString &refusal) {
                         asked << key + u':' + field + u':' + value;
                         if (value.contains(u'坏'))
                             refusal = QStringLiteral("名称不能含“坏”字。");
                     });
    EditCell(grid, cell("G2", "case_name"), [](QWidget *editor) {
        auto *line = qobject_cast<QLineEdit *>(editor);
        ASSERT_NE(line, nullptr);
        // The limit of 8 characters given to SetColumnEditable reaches the editor itself.
        EXPECT_EQ(line->maxLength(), 8);
        line->setText(QStringLiteral("坏名字"));
    });
    EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("G2"))->Value(3), "王五离婚案");

    EditCell(grid, cell("G2", "case_name"),
             [](QWidget *editor) { qobject_cast<QLineEdit *>(editor)->setText(QStringLiteral("王五离婚纠纷")); });
    EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("G2"))->Value(3), "王五离婚纠纷");
    // The window is asked once per edit, and the refused value is among those it saw.
    EXPECT_EQ(asked, (QStringList{"G2:case_name:坏名字", "G2:case_name:王五离婚纠纷"}));

    // A coded column is edited by its captions and stores the value.
    ASSERT_TRUE(list.LoadColumnConstraintsData(QStringLiteral("case_status"),
                                               DataXml({{{"_type_", "20"}, {"_name_", "办理中"}},
                                                        {{"_type_", "30"}, {"_name_", "结案"}}}),
                                               QStringLiteral("_type_"), QStringLiteral("_name_")));
    ASSERT_TRUE(list.SetColumnEditable(QStringLiteral("case_status"), true));
    // With value and caption pairs loaded, the editor is a combo box and shows the caption 办理中 for
    // the stored 20.
    EditCell(grid, cell("G1", "case_status"), [](QWidget *editor) {
        auto *choice = qobject_cast<QComboBox *>(editor);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->currentText(), "办理中");
        choice->setCurrentIndex(choice->findText(QStringLiteral("结案")));
    });
    EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("G1"))->Value(4), "30");
    // The window, too, is asked about the code 30 and not the caption 结案.
    EXPECT_EQ(asked.last(), "G1:case_status:30");
}

TEST_F(DataListOnScreen, DoubleAndRightClicksOnRowsRaiseTheirEvents)
{
    const QRect name = grid->visualRect(cell("G2", "case_name"));
    // A double click is a click and then the second press, as the platform reports them.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, name.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, name.center());
    QStringList events = log.events;
    ASSERT_FALSE(events.isEmpty());
    // The event gives the key, the row's XML and the field under the pointer. Just the last one is
    // checked, as the click before it may raise events of its own.
    EXPECT_EQ(events.last(), "RowDblClick(G2, xml, case_name)");
    log.take();

    // A point in the empty space under the last row, which holds only while the rows do not fill
    // the viewport.
    const QPoint below(name.center().x(), grid->viewport()->height() - 5);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, below);
    EXPECT_FALSE(log.take().contains("RowDblClick"));

    // Right-clicks once on a row and once below the rows. Just the first is to be reported, so a
    // single event is expected, with its second and third parts empty.
    for (const QPoint &at : {grid->visualRect(cell("G3", "case_id")).center(), below}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
    }
    EXPECT_EQ(log.take(), "RowRClick(G3, , )");
}

TEST_F(DataListOnScreen, AppliesTheSkinAndKeepsDefaultsForWhatItLacks)
{
    TestSkin skin;
    skin.info.insert(QStringLiteral("rpttheme"), QStringLiteral("Office2003"));
    // Skin colours hold blue in the high byte and red in the low one: &HFFF0E0 becomes red E0,
    // green F0, blue FF.
    skin.options.insert(QStringLiteral("puc/datalist/oddrowcolor"), QStringLiteral("&HFFF0E0"));
    skin.options.insert(QStringLiteral("puc/colorset/gridlinecolor"), QStringLiteral("&HE0E0E0"));
    // The decimal form is read the same way: 12775167 is C2EEFF in hex, so red is FF, green EE and
    // blue C2.
    skin.options.insert(QStringLiteral("puc/colorset/HighlightBackColor"), QStringLiteral("12775167"));
    skin.failing << QStringLiteral("puc/colorset/HighlightForeColor");
    grid->SetIcon(7, QIcon());
    // Taken before the skin is applied, for comparison with the colours it does not set.
    const PucListView::ColorSet defaults = grid->DefaultColorSet();

    list.ApplySkin(&skin);
    // The theme Office2003 gives column style 3. Once the theme is removed, the style below is 2.
    EXPECT_EQ(grid->ColumnStyle(), 3);
    EXPECT_EQ(grid->OddRowColor(), QColor(0xE0, 0xF0, 0xFF));
    EXPECT_EQ(grid->IconMaskColor(), 0xFF00FF);
    const PucListView::ColorSet colors = grid->CurrentColorSet();
    EXPECT_EQ(colors.gridLine, QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(colors.highlightBack, QColor(0xFF, 0xEE, 0xC2));
    // Missing ("SelectedRowBackColor"), empty or unreadable options keep the default colours.
    EXPECT_EQ(colors.selectedRowBack, defaults.selectedRowBack);
    EXPECT_EQ(colors.selectedRowFore, defaults.selectedRowFore);
    EXPECT_EQ(colors.highlightFore, defaults.highlightFore);

    skin.info.clear();
    skin.options.insert(QStringLiteral("puc/datalist/oddrowcolor"), QString());
    list.ApplySkin(&skin);
    EXPECT_EQ(grid->ColumnStyle(), 2);
    // An empty stripe colour is not the same as an unreadable one. Empty switches to the normal
    // row colour, while a failed read leaves the colour that was set.
    EXPECT_EQ(grid->OddRowColor(), grid->NormalRowColor());
    skin.failing << QStringLiteral("puc/datalist/oddrowcolor");
    grid->SetOddRowColor(kOddRow);
    list.ApplySkin(&skin);
    EXPECT_EQ(grid->OddRowColor(), kOddRow);
    // A null skin is accepted and changes nothing.
    list.ApplySkin(nullptr);
    EXPECT_EQ(grid->OddRowColor(), kOddRow);
}

TEST_F(DataListOnScreen, GroupRowsKeepTheFocusedRecordAcrossChanges)
{
    PucRecordModel *model = grid->RecordModel();
    for (qint32 i = 0; i < model->TopCount(); ++i) {
        PucRecord *record = model->Top(i);
        const bool active = record->Value(4) == u"20";
        // The last argument places the group: 0 puts 办理中 before 已结案 at 1. Captions belong to the
        // records, so each one needs its own.
        record->SetGroupCaption(4, active ? QStringLiteral("办理中") : QStringLiteral("已结案"), active ? 0 : 1);
    }
    // Focused before the grouping, so both the regrouping and the new record below have to keep
    // G3.
    ASSERT_TRUE(list.SelectDataItem(QStringLiteral("G3")));
    grid->SetGroupColumn(4);
    ASSERT_EQ(grid->SortModel()->rowCount(), 2);
    EXPECT_EQ(grid->SortModel()->index(0, 0).data().toString(), "办理中");
    EXPECT_EQ(grid->SortModel()->index(1, 0).data().toString(), "已结案");
    // Two group rows and three records. DataCount takes in both kinds.
    EXPECT_EQ(list.DataCount(), 5); // groups start expanded

    // A record added later has no caption yet: it stands in the group of its value until captions are set.
    ASSERT_TRUE(list.AddDataItem(RowXml({{"_guid_", "G4"}, {"case_status", "20"}})));
    // Three groups now, 20, 办理中 and 已结案, and four records.
    EXPECT_EQ(list.DataCount(), 7);
    EXPECT_EQ(grid->SortModel()->index(0, 0).data().toString(), "20");
    QString focused;
    EXPECT_TRUE(list.GetFocusedDataItemKey(focused));
    EXPECT_EQ(focused, "G3");
    QString keys;
    // Exactly one row is selected, so neither change left a second selection behind.
    EXPECT_EQ(list.GetSelectedItemKeyList(keys), 1);
}

TEST_F(DataListOnScreen, AFilledListWithChineseCaptionsFitsItsColumns)
{
    TestSkin skin;
    UseDefaultSkin(skin);
    list.ApplySkin(&skin);
    const QColor colors[] = {QColor(220, 60, 60), QColor(60, 160, 60), QColor(60, 90, 200)};
    for (qint32 type = 0; type < 3; ++type) {
        QPixmap picture(16, 16);
        picture.fill(colors[type]);
        // Registers the numbers 65536, 65541 and 65546, the ones that the type_id values 0, 5 and
        // 10 lead to below.
        grid->SetIcon(65536 + type * 5, QIcon(picture));
    }
    ASSERT_TRUE(list.LoadData(DataXml({
        {{"_guid_", "G1"}, {"case_id", "2024民字第10号"}, {"case_name", "张三诉李四合同纠纷"}, {"case_status", "办理中"},
         {"type_id", "0"}},
        {{"_guid_", "G2"}, {"case_id", "2024刑字第2号"}, {"case_name", "王五盗窃案"}, {"case_status", "已结案"},
         {"type_id", "5"}},
        {{"_guid_", "G3"}, {"case_id", "2024劳字第1号"}, {"case_name", "赵六劳动争议"}, {"case_status", "办理中"},
         {"type_id", "10"}},
    })));
    // Called after the load, since it works on the rows that are in the list.
    list.UpdateDataListIcon(QStringLiteral("icon_type"), QStringLiteral("type_id"), 65536);
    list.SetFooterCaption(QStringLiteral("合计"));
    list.SetFooterText(QStringLiteral("case_status"), QStringLiteral("3件"));
    list.ShowFooter(true);
    ASSERT_TRUE(list.SelectDataItem(QStringLiteral("G2")));
    QApplication::processEvents();
    QHeaderView *header = grid->header();
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString caption = grid->RecordModel()->Column(section).caption;
        // The caption and 8 pixels of margin must fit in the section, or it would be cut off. The
        // result depends on the skin's font, which is why the skin is applied first.
        EXPECT_LE(header->fontMetrics().horizontalAdvance(caption) + 8, header->sectionSize(section)) << section;
    }
    for (const char *key : {"G1", "G2", "G3"}) {
        const QModelIndex name = cell(key, "case_name");
        const QString text = name.data().toString();
        EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + 8, grid->visualRect(name).width()) << key;
    }
    // Leaves a picture of the whole list in the temporary folder, over the one from the last run.
    // The test fails if the folder cannot be written to.
    EXPECT_TRUE(list.grab().save(QDir::temp().filePath(QStringLiteral("datalist.png"))));
}

} // namespace

namespace {

// A strip of square pictures, one solid colour each.
void writeStrip(const QString &path, const QList<QColor> &colours)
{
    const int side = 16;
    // One square per colour, side by side: two colours make a picture of 32 by 16 pixels.
    QImage strip(side * int(colours.size()), side, QImage::Format_RGB32);
    for (qsizetype i = 0; i < colours.size(); ++i) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                strip.setPixelColor(int(i) * side + x, y, colours.at(i));
        }
    }
    ASSERT_TRUE(strip.save(path, "PNG"));
}

QColor pictureColour(PucListView *view, qint32 nIconID)
{
    // Reads the middle of the picture, away from its edges, so one pixel stands for the whole
    // square.
    return view->RecordModel()->IconOf(nIconID).pixmap(QSize(16, 16)).toImage().pixelColor(8, 8);
}

} // namespace

TEST(PictureStrip, AStripRewrittenInPlaceShowsItsNewPictures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("kinds.png"));
    writeStrip(path, {QColor(255, 0, 0), QColor(0, 255, 0)});
    PucDataList first;
    PucListView *grid = first.DataListControl();
    // Three numbers for a strip of two pictures: the result is the count of pictures added, and 13
    // gets none.
    EXPECT_EQ(PucSkinUtils::AddPictureStrip(grid, path, {11, 12, 13}), 2);
    EXPECT_EQ(pictureColour(grid, 11), QColor(255, 0, 0));
    EXPECT_EQ(pictureColour(grid, 12), QColor(0, 255, 0));

    // The same size of file, rewritten at once: the next list shows the new pictures, not the old ones.
    writeStrip(path, {QColor(0, 0, 255), QColor(255, 255, 0)});
    PucDataList second;
    // A separate list, so the new pictures must come from the file as it is now and not from what
    // was read under the same path before.
    EXPECT_EQ(PucSkinUtils::AddPictureStrip(second.DataListControl(), path, {11, 12}), 2);
    EXPECT_EQ(pictureColour(second.DataListControl(), 11), QColor(0, 0, 255));
    EXPECT_EQ(pictureColour(second.DataListControl(), 12), QColor(255, 255, 0));
    // A list made before keeps what it was given.
    EXPECT_EQ(pictureColour(grid, 11), QColor(255, 0, 0));

    writeStrip(path, {QColor(0, 0, 0)});
    PucDataList third;
    // The strip now holds one picture for two numbers, so one is added.
    EXPECT_EQ(PucSkinUtils::AddPictureStrip(third.DataListControl(), path, {11, 12}), 1);
    QFile::remove(path);
    // With the file gone the result is 0, even though the same path was read a moment ago.
    EXPECT_EQ(PucSkinUtils::AddPictureStrip(third.DataListControl(), path, {11, 12}), 0);
}
