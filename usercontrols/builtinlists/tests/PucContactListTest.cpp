// SPDX-License-Identifier: GPL-3.0-or-later
// The contact list: its built-in columns and styles, contact icons, the tree of companies and their
// people, the row menu and the start of a drag.
#include "ListTestSupport.h"

#include "PucContactList.h"
#include "PucListView.h"
#include "PucRecordModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Joins the field names with spaces in model order, so an expectation checks the choice of columns
// and their order at once. The number of spaces plus one is the number of columns, which the
// styles test uses to count the chooser's items.
QString offered(const PucContactList &list)
{
    return FieldsWhere(list, [](qint32, const PucColumn &c) { return c.selectable; });
}

// Visibility is asked of the grid, by column index, while offered() reads the flag kept in the
// column itself. The two can differ: under the employee style emp_id is offered yet hidden, and
// the icon column is shown without being offered.
QString shown(const PucContactList &list)
{
    const PucListView *grid = list.DataListControl();
    return FieldsWhere(list, [grid](qint32 i, const PucColumn &) { return grid->IsColumnVisible(i); });
}

// Finds the column by field name, so a test does not depend on its position. The index goes to the
// model unchecked, so the field must be one the list has.
const PucColumn &column(const PucContactList &list, const char *field)
{
    return list.DataListControl()->RecordModel()->Column(list.GetReportControlColItemIndex(QString::fromLatin1(field)));
}

// A contact list whose pop-up menus note their items' states and choose one instead of waiting for the user.
class MenuContactList : public PucContactList
{
public:
    // The object name of the item to choose, not its text. Texts carry accelerators such as (&M)
    // and go to states instead.
    QString choose;
    // Grows with each menu and is never emptied here. A test that opens a second menu has to clear
    // it first, or the items of both are joined.
    QStringList states;

protected:
    // Runs in place of a real pop-up, so no nested event loop waits for a user and a right click
    // is finished when its event returns. The result is the chosen item, or null when no item has
    // the wanted name.
    QAction *PopupMenu(QMenu *menu, const QPoint &) override
    {
        QAction *chosen = nullptr;
        for (QAction *item : menu->actions()) {
            if (item->isSeparator())
                continue;
            // An item is noted before anything is triggered, so states holds the menu as a user
            // would have seen it. A contact with an address gives the mail item ":on", one without
            // gives ":off".
            states << item->text() + (item->isEnabled() ? QStringLiteral(":on") : QStringLiteral(":off"));
            if (item->objectName() == choose)
                chosen = item;
        }
        // Triggered after the loop, so the whole menu has been noted and its actions are no longer
        // being walked when the item's handlers run.
        if (chosen)
            chosen->trigger();
        return chosen;
    }
};

// A company with two people, a person without a company and a shared company with one person.
QString contactTree()
{
    // The tests lean on these values. P1 has a mobile number but no email, P2 an email but no
    // mobile number, and P3 neither, which decides the items of the row menu. Each person's
    // _pguid_ names a company placed earlier in the data; an empty one leaves the row at the top
    // level.
    return DataXml({
        {{"_guid_", "C1"}, {"_pguid_", ""}, {"company_flag", "1"}, {"share_level", "0"}, {"display_name", "星河律师事务所"},
         {"email", "office@xinghe.cn"}, {"tel_m", ""}},
        {{"_guid_", "P1"}, {"_pguid_", "C1"}, {"company_flag", "0"}, {"share_level", "0"}, {"display_name", "张三"},
         {"email", ""}, {"tel_m", "13800000001"}},
        {{"_guid_", "P2"}, {"_pguid_", "C1"}, {"company_flag", "0"}, {"share_level", "1"}, {"display_name", "李四"},
         {"email", "lisi@xinghe.cn"}, {"tel_m", ""}},
        {{"_guid_", "P3"}, {"_pguid_", ""}, {"company_flag", "0"}, {"share_level", "0"}, {"display_name", "王五"},
         {"email", ""}, {"tel_m", ""}},
        {{"_guid_", "C2"}, {"_pguid_", ""}, {"company_flag", "1"}, {"share_level", "2"}, {"display_name", "东方公司"},
         {"email", ""}, {"tel_m", ""}},
        {{"_guid_", "P4"}, {"_pguid_", "C2"}, {"company_flag", "0"}, {"share_level", "0"}, {"display_name", "赵六"},
         {"email", ""}, {"tel_m", ""}},
    });
}

// Starts from the bare list for the columns, then loads the tree for selection, row counts and
// painting. The order matters: selecting P2 and later P4 opens the two companies, and the colour
// checks need both open.
TEST(ContactList, HoldsTheBuiltInColumnsAsATreeOfCompaniesAndTheirPeople)
{
    PucContactList list;
    EXPECT_EQ(FieldsWhere(list, [](qint32, const PucColumn &) { return true; }),
              "_guid_ _pguid_ emp_guid create_emp_guid charge_emp_guid share_level company_flag icon_company_flag "
              "display_name contact_id initials_name emp_id emp_initials emp_type contact_type gender customer_flag "
              "company_name job_title tel_o tel_f tel_h tel_m email website address zipcode remark charge_emp_name");
    EXPECT_EQ(FieldsWhere(list, [](qint32, const PucColumn &c) { return c.treeColumn; }), "icon_company_flag");
    // No built-in column can be edited in place, so the joined names come out empty.
    EXPECT_EQ(FieldsWhere(list, [](qint32, const PucColumn &c) { return c.editable; }), "");
    // Counted from 0. By the same count display_name is column 8 and contact_id column 9, the bare
    // numbers used further down for text colours, backgrounds and click positions. A column
    // inserted before them would shift all of these.
    EXPECT_EQ(list.GetReportControlColItemIndex(QStringLiteral("contact_type")), 14);
    EXPECT_EQ(list.ContactListStyle(), PCLS_BOTH);
    EXPECT_EQ(list.ContactListControl(), list.DataListControl());

    // The size and the show give the grid the geometry that visualRect and grab rely on below.
    list.resize(800, 300);
    list.show();
    ASSERT_TRUE(list.LoadData(contactTree()));
    QString key;
    QString parent;
    // A person found in any letter case: the company opens above it.
    ASSERT_TRUE(list.SelectDataItem(QStringLiteral("p2")));
    ASSERT_TRUE(list.GetFocusedDataItemKey(key, nullptr, &parent));
    // The key comes back as the data spells it, P2, not as the search text p2.
    EXPECT_EQ(key, "P2");
    EXPECT_EQ(parent, "C1");
    PucListView *grid = list.DataListControl();
    EXPECT_TRUE(grid->isExpanded(grid->ViewIndex(list.GetReportRecordByKeyValue(QStringLiteral("C1")))));
    // C1 P1 P2 P3 C2 make five. P4 is missing while its company C2 is still closed; the selection
    // of P4 below opens C2 and brings the count to six.
    EXPECT_EQ(list.DataCount(), 5);

    // People under a company are grey and never striped; the stripe counts them all the same.
    ASSERT_TRUE(list.SelectDataItem(QStringLiteral("P4")));
    EXPECT_EQ(list.DataCount(), 6);
    // P4 is still selected from the step above. Clearing the selection before the grab keeps the
    // highlight out of the picture.
    grid->selectionModel()->clear();
    const QImage image = grid->viewport()->grab().toImage();
    // Reads one pixel three in from the right and top edges of the contact_id cell. contactTree
    // gives that field no value, so no text can cover the pixel. The picture is read with viewport
    // coordinates, which needs a device pixel ratio of 1.
    auto background = [&](const char *key) {
        const QRect rect = grid->visualRect(grid->ViewIndex(list.GetReportRecordByKeyValue(QString::fromLatin1(key)), 9));
        return image.pixelColor(rect.right() - 3, rect.top() + 3);
    };
    // Rows: C1 P1 P2 P3 C2 P4.
    EXPECT_EQ(background("C1"), QColor(200, 224, 255));
    // P2 is the third row, a place the stripe would colour, as it does the first row C1 and the
    // fifth row C2. Lying under a company leaves it plain. P3 is plain for the other reason: it is
    // the fourth row.
    EXPECT_EQ(background("P2"), grid->NormalRowColor());
    EXPECT_EQ(background("C2"), QColor(200, 224, 255));
    EXPECT_EQ(background("P3"), grid->NormalRowColor());
    // Calls the grid's customizer directly with a fresh option, so the text colour is read without
    // painting and without picking pixels out of a glyph. The key must exist, since the record is
    // dereferenced.
    auto textColour = [&](const char *key) {
        QStyleOptionViewItem option;
        grid->Customizer()(*list.GetReportRecordByKeyValue(QString::fromLatin1(key)), 8, option);
        return option.palette.color(QPalette::Text);
    };
    EXPECT_EQ(textColour("P1"), QColor(128, 128, 128));
    EXPECT_NE(textColour("C1"), QColor(128, 128, 128));
}

// One sequence of styles and the state the list must end in. An empty sequence tests the list as
// it is created, with no style set at all.
struct StyleCase
{
    const char *name;
    QList<PCL_CONTACT_LIST_STYLE_ENUM> styles; // written in this order after creation
    // Compared with offered(), so it holds the selectable columns in model order.
    const char *offered;
    // Compared with shown(). It can hold icon_company_flag, which is visible in the mixed list but
    // is not among the offered columns.
    const char *shown;
    const char *captions; // display_name tel_h tel_m
    const char *kinds;    // how contact_type shows 0, 1 and 2
};

// Each case checks four results of a style: the columns offered, those visible, three captions and
// the texts for the contact kinds. The sequences of two styles show that the result depends on the
// way taken, not just on the last style.
TEST(ContactList, StylesFitTheColumnsToWhatTheListShows)
{
    const char *offeredBoth = "display_name contact_id initials_name contact_type gender customer_flag company_name "
                              "job_title tel_o tel_f tel_h tel_m email website address zipcode remark charge_emp_name";
    const char *shownBoth = "icon_company_flag display_name contact_id initials_name contact_type gender customer_flag "
                            "company_name job_title tel_o tel_f tel_h tel_m email website address zipcode remark "
                            "charge_emp_name";
    // Withdrawing a column hides it, and offering it again does not show it. After companies then
    // both, gender, company_name and job_title are offered but hidden, while initials_name,
    // offered throughout, stays visible. Two columns differ: the icon column returns with the
    // mixed style, and contact_type returns after employees although contact_id does not. The
    // value 7 ends with the columns of people only, the captions of a new list and bare numbers
    // for the kinds.
    const StyleCase cases[] = {
        {"both, from creation", {}, offeredBoth, shownBoth, "姓名／名称 电　话 手　机", "普通联系人 公检法相关 律师／事务所"},
        {"companies only", {PCLS_COMPANY_ONLY},
         "display_name contact_id initials_name contact_type customer_flag tel_o tel_f tel_h tel_m email website address "
         "zipcode remark charge_emp_name",
         "display_name contact_id initials_name contact_type customer_flag tel_o tel_f tel_h tel_m email website address "
         "zipcode remark charge_emp_name",
         "单位名称 电话２ 电话３", "普通单位 公检法机构 律师事务所"},
        {"people only", {PCLS_PERSON_ONLY},
         "display_name contact_id contact_type gender customer_flag company_name job_title tel_o tel_f tel_h tel_m email "
         "website address zipcode remark charge_emp_name",
         "display_name contact_id contact_type gender customer_flag company_name job_title tel_o tel_f tel_h tel_m email "
         "website address zipcode remark charge_emp_name",
         "姓　名 电话 手机", "普通人员 公检法相关人员 律师"},
        {"employees: their columns offered but still hidden", {PCLS_EMPLOYEE},
         "display_name emp_id emp_initials emp_type gender customer_flag company_name job_title tel_o tel_f tel_h tel_m "
         "email website address zipcode remark charge_emp_name",
         "display_name gender customer_flag company_name job_title tel_o tel_f tel_h tel_m email website address zipcode "
         "remark charge_emp_name",
         "姓　名 电　话 手　机", "0 1 2"},
        {"companies then both: columns offered again stay hidden", {PCLS_COMPANY_ONLY, PCLS_BOTH}, offeredBoth,
         "icon_company_flag display_name contact_id initials_name contact_type customer_flag tel_o tel_f tel_h tel_m "
         "email website address zipcode remark charge_emp_name",
         "姓名／名称 电　话 手　机", "普通联系人 公检法相关 律师／事务所"},
        {"employees then both: the kinds come back", {PCLS_EMPLOYEE, PCLS_BOTH}, offeredBoth,
         "icon_company_flag display_name contact_type gender customer_flag company_name job_title tel_o tel_f tel_h "
         "tel_m email website address zipcode remark charge_emp_name",
         "姓名／名称 电　话 手　机", "普通联系人 公检法相关 律师／事务所"},
        {"a value outside the enumeration offers every column", {static_cast<PCL_CONTACT_LIST_STYLE_ENUM>(7)},
         "display_name contact_id contact_type gender customer_flag company_name job_title tel_o tel_f tel_h tel_m email "
         "website address zipcode remark charge_emp_name",
         "display_name contact_id contact_type gender customer_flag company_name job_title tel_o tel_f tel_h tel_m email "
         "website address zipcode remark charge_emp_name",
         "姓名／名称 电　话 手　机", "0 1 2"},
    };
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, because hidden columns outlast a change of style and would
        // carry over into the next case.
        PucContactList list;
        for (PCL_CONTACT_LIST_STYLE_ENUM style : c.styles)
            list.SetContactListStyle(style);
        EXPECT_EQ(offered(list), c.offered);
        EXPECT_EQ(shown(list), c.shown);
        EXPECT_EQ(QStringList({column(list, "display_name").caption, column(list, "tel_h").caption,
                               column(list, "tel_m").caption})
                      .join(u' '),
                  c.captions);
        // Fetched after the styles are set, so it describes the final column. DisplayText turns a
        // stored kind into its caption; where the style has no captions for kinds, 0, 1 and 2 come
        // back unchanged, as the employee case expects.
        const PucColumn &kinds = column(list, "contact_type");
        EXPECT_EQ(QStringList({kinds.DisplayText(QStringLiteral("0")), kinds.DisplayText(QStringLiteral("1")),
                               kinds.DisplayText(QStringLiteral("2"))})
                      .join(u' '),
                  c.kinds);
        // The chooser offers exactly the columns on offer, the icon column's empty caption included.
        qint32 items = 0;
        // Actions of this name that carry no data stand for no column and are not counted. The
        // mixed style offers 18 fields, joined by 17 spaces, so 18 items are expected.
        for (const QAction *item : list.findChildren<QAction *>(QStringLiteral("mCCColumn")))
            items += item->data().isValid() ? 1 : 0;
        EXPECT_EQ(items, offered(list).count(u' ') + 1);
    }
}

// Two numberings are in play. The position passed in is the visual place in the header; the value
// returned is the logical index in the model, which goes on from the last built-in column wherever
// the new column is shown.
TEST(ContactList, AnAddedColumnIsShownAtItsPositionAndKeepsItsItemLast)
{
    PucContactList list;
    const QHeaderView *head = list.DataListControl()->header();
    const qint32 built = list.DataListControl()->RecordModel()->ColumnCount();
    // The neighbours are remembered by logical index before anything is inserted, so the check can
    // tell later which built-in columns moved.
    const qint32 seventh = head->logicalIndex(7);
    const qint32 eighth = head->logicalIndex(8);
    // With 29 built-in columns, numbered 0 to 28, the new one gets index 29 although it stands at
    // place 8. The indexes of the built-in columns therefore stay valid.
    EXPECT_EQ(list.AddColumn(8, QStringLiteral("类\u3000型"), QStringLiteral("case_contact_type"), 80), built);
    EXPECT_EQ(list.AddColumn(9, QStringLiteral("立场"), QStringLiteral("case_contact_side"), 50, true, false), built + 1);
    // A position past the end puts the column last.
    EXPECT_EQ(list.AddColumn(99, QStringLiteral("备注"), QStringLiteral("note"), 50), built + 2);
    // Two columns went in at places 8 and 9, so the column formerly at 8 is now at 10 and the one
    // at 7 has not moved. The third, asked for at 99, stands at the last place, which equals its
    // own index.
    const auto check = [&] {
        EXPECT_EQ(head->visualIndex(built), 8);
        EXPECT_EQ(head->visualIndex(built + 1), 9);
        EXPECT_EQ(head->visualIndex(built + 2), built + 2);
        EXPECT_EQ(head->logicalIndex(7), seventh);
        EXPECT_EQ(head->logicalIndex(10), eighth);
    };
    check();
    // Restyling lays the columns out again; the places stay.
    list.SetContactListStyle(PCLS_PERSON_ONLY);
    // The style goes away and back, so a layout that restored the built-in order would push the
    // added columns out of place and fail the second check.
    list.SetContactListStyle(PCLS_BOTH);
    check();
}

// The flags are kept as text because the rows deliver text, including fractions, an empty string
// and words that are no numbers.
struct IconCase
{
    const char *name;
    const char *companyFlag;
    const char *shareLevel;
    // The expected numbers follow one pattern: 1, plus 1 for a company, plus 2 for a shared
    // contact. A shared company gives 1 + 1 + 2 = 4 and a shared person 1 + 2 = 3.
    qint32 icon;
};

// The same contact is brought in by each route in turn: as a nested tree, as a single row, through
// row callbacks, by an update and by an added row. The icon has to come out right by every one of
// them, as each fills a record in its own way.
TEST(ContactList, ContactIconsFromTheCompanyFlagAndTheShareLevel)
{
    // A half counts as set and less does not: company flag 0.5 gives the company icon 2, share
    // level 0.4 the unshared person 1. Text that is no number and an empty share level count as
    // not set. Levels 1 and 2 both count as shared.
    const IconCase cases[] = {
        {"shared company", "1", "2", 4},
        {"company", "1", "0", 2},
        {"person with a share level under a half", "0", "0.4", 1},
        {"half a company flag is a company", "0.5", "", 2},
        {"shared person", "0", "1", 3},
        {"flags that are no numbers", "abc", "abc", 1},
    };
    for (const IconCase &c : cases) {
        SCOPED_TRACE(c.name);
        PucContactList list;
        const qint32 icon = list.GetReportControlColItemIndex(QStringLiteral("icon_company_flag"));
        // The statements answer the company flag in the icon column as well.
        const TestRow row{{"_guid_", "K"}, {"company_flag", QString::fromUtf8(c.companyFlag)},
                          {"share_level", QString::fromUtf8(c.shareLevel)},
                          {"icon_company_flag", QString::fromUtf8(c.companyFlag)}};
        // Three levels down, and alone.
        TestRow nested = row;
        // The copy gets a parent while row itself has none, so the same contact can be loaded
        // under C here and at the top level afterwards.
        nested.append({QStringLiteral("_pguid_"), QStringLiteral("C")});
        ASSERT_TRUE(list.LoadWellFormatData(DataXml({{{"_guid_", "T"}, {"company_flag", "1"}, {"_pguid_", ""}},
                                                     {{"_guid_", "C"}, {"company_flag", "1"}, {"_pguid_", "T"}}, nested})));
        const PucRecord *record = list.GetReportRecordByKeyValue(QStringLiteral("K"));
        // Depth is counted from 0 at the top: T is 0, C is 1 and K is 2.
        ASSERT_EQ(record->Depth(), 2);
        EXPECT_EQ(record->Icon(icon), c.icon);
        // The icon column sorts by its icon number. The fallback -1 equals no expected icon, so a
        // missing sort value fails the check.
        EXPECT_EQ(record->SortValue(icon).value_or(-1), c.icon);
        EXPECT_EQ(record->Value(icon), QString()) << "the icon cell shows its image alone";
        ASSERT_TRUE(list.LoadData(DataXml({row})));
        // The record is looked up anew after each load instead of keeping the pointer from before,
        // as the load replaces the rows.
        EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("K"))->Icon(icon), c.icon);
        EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("K"))->Value(icon), QString());
        // Rows fed as the engine reads them get theirs as they are loaded.
        ASSERT_TRUE(list.LoadDataRows([&](const auto &onColumns, const auto &onRow) {
            onColumns({QStringLiteral("_guid_"), QStringLiteral("company_flag"), QStringLiteral("share_level"),
                       QStringLiteral("icon_company_flag")});
            QList<QString> values{QStringLiteral("K"), QString::fromUtf8(c.companyFlag), QString::fromUtf8(c.shareLevel),
                                  QString::fromUtf8(c.companyFlag)};
            // The values must stand in the order the columns were announced in, since a row passed
            // this way carries no field names.
            onRow(values);
            return true;
        }));
        EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("K"))->Icon(icon), c.icon);
        EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("K"))->SortValue(icon).value_or(-1), c.icon);
        EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("K"))->Value(icon), QString());

        // Refilled as a company without share, and added anew.
        ASSERT_EQ(list.UpdateDataItem(RowXml({{"_guid_", "K"}, {"company_flag", "1"}})), 1);
        EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("K"))->Icon(icon), 2);
        // Deleted first, so the next call adds a new record under the key K and does not meet the
        // old one.
        ASSERT_EQ(list.DeleteDataItem(QStringLiteral("K")), 1);
        ASSERT_TRUE(list.AddDataItem(RowXml(row)));
        EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("K"))->Icon(icon), c.icon);
        EXPECT_EQ(list.GetReportRecordByKeyValue(QStringLiteral("K"))->Value(icon), QString());
    }
}

// The skin notes each request as the picture, a bar and the mask laid over it; nothing follows the
// bar when no mask is asked for. This pins down which pictures are requested and in what order.
TEST(ContactList, TheSkinGivesThePicturesWithTheShareMask)
{
    PucContactList list;
    NotingSkin skin;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkGreen);
    for (const char *id : {"con.company", "con.person", "mask.share"})
        skin.icons.insert(QString::fromLatin1(id), QIcon(pixmap));
    // A colour option is text with the prefix &H and hexadecimal digits. All three channels are EE
    // here, so the check says nothing about their order.
    skin.options.insert(QStringLiteral("puc/contactlist/oddrowcolor"), QStringLiteral("&HEEEEEE"));
    list.ApplySkin(&skin);
    EXPECT_EQ(skin.asked.join(u' '),
              "con.company| con.person| con.company|mask.share con.person|mask.share mask.share|");
    // Icons 1 to 4 are the numbers the contact rows use in the icon test. Each of the five
    // requests noted above must have left a usable image in the model.
    for (qint32 image = 1; image <= 5; ++image)
        EXPECT_FALSE(list.DataListControl()->RecordModel()->IconOf(image).isNull()) << image;
    EXPECT_EQ(list.DataListControl()->OddRowColor(), QColor(0xEE, 0xEE, 0xEE));
}

class ContactListOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.resize(900, 260);
        ASSERT_TRUE(list.LoadData(contactTree()));
        list.show();
        grid = list.DataListControl();
        // Connected after the load, so signals raised while the list is being filled do not reach
        // events.
        QObject::connect(&list, &PucContactList::RowContextMenuClicked,
                         [this](PCL_CONTEXT_MENU_ID_ENUM id) { events << QStringLiteral("RowContextMenuClicked(%1)").arg(id); });
        // The row's XML is reduced to the word xml when there is any, so expectations can tell a
        // row from none without spelling it out.
        QObject::connect(&list, &PucContactList::RowRClick, [this](const QString &key, const QString &xml, const QString &field) {
            events << QStringLiteral("RowRClick(%1,%2,%3)").arg(key, xml.isEmpty() ? QString() : QStringLiteral("xml"), field);
        });
        QObject::connect(&list, &PucContactList::BeginDrag, [this] { events << QStringLiteral("BeginDrag"); });
        QObject::connect(&list, &PucContactList::CancelDrag, [this] { events << QStringLiteral("CancelDrag"); });
    }

    // The middle of the display_name cell. The row has to be visible: a person under a closed
    // company has an empty rectangle and cannot be clicked, so tests select such a person first to
    // open the company.
    QPoint at(const char *key)
    {
        const PucRecord *record = list.GetReportRecordByKeyValue(QString::fromLatin1(key));
        return grid->visualRect(grid->ViewIndex(record, 8)).center();
    }

    // Sends the context menu event alone, with no mouse press before it. Whatever focus change the
    // test sees therefore comes from the list's handling of this event.
    void rightClick(const char *key)
    {
        const QPoint pos = at(key);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, grid->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(grid->viewport(), &event);
    }

    // Hands out the events since the last call and forgets them, so each expectation covers one
    // step. Calling it without using the result discards what the preparation raised.
    QString take()
    {
        const QString all = events.join(u' ');
        events.clear();
        return all;
    }

    MenuContactList list;
    PucListView *grid = nullptr;
    QStringList events;
};

TEST_F(ContactListOnScreen, TheRowMenuOffersWhatTheContactHasAndActsOnTheClickedRow)
{
    list.SetEnableRowContextMenu(true);
    ASSERT_TRUE(list.SelectDataItem(QStringLiteral("C1")));
    // Selecting P1 opens C1, which makes P1 and P2 clickable. It also leaves the focus on P1, so
    // the click on P2 below is one on another row.
    ASSERT_TRUE(list.SelectDataItem(QStringLiteral("P1")));
    take();

    // Clicked on another row than the focused one: the chosen item acts on the clicked row.
    list.choose = QStringLiteral("mContactSendEmail");
    rightClick("P2");
    EXPECT_EQ(list.states.join(u' '), "发送电子邮件(&M):on 发送手机短信(&S):off 显示详细信息(&V):on");
    EXPECT_EQ(take(), "RowContextMenuClicked(1)");
    QString key;
    ASSERT_TRUE(list.GetFocusedDataItemKey(key));
    EXPECT_EQ(key, "P2");

    // Cleared because the next menu appends to the same list.
    list.states.clear();
    list.choose = QStringLiteral("mContactView");
    rightClick("P1");
    EXPECT_EQ(list.states.join(u' '), "发送电子邮件(&M):off 发送手机短信(&S):on 显示详细信息(&V):on");
    EXPECT_EQ(take(), "RowContextMenuClicked(3)");
    ASSERT_TRUE(list.GetFocusedDataItemKey(key));
    EXPECT_EQ(key, "P1");

    // With the menu off the window hears of the click with the row and the column.
    list.states.clear();
    // The same click now ends in RowRClick instead of a menu. The field is display_name because
    // at() aims at that column.
    list.SetEnableRowContextMenu(false);
    rightClick("P3");
    EXPECT_TRUE(list.states.isEmpty());
    EXPECT_EQ(take(), "RowRClick(P3,xml,display_name)");
}

// One step of the mouse on the grid: "press A", "press -" (below the rows), "move A" (left button),
// "both A" (move, left and right buttons), "release A", "focus".
struct DragCase
{
    const char *name;
    // With drag and drop off neither signal is raised, not even CancelDrag on release.
    bool dragDrop;
    QStringList steps;
    // With drag and drop on, each sequence ends in CancelDrag at the release, whether or not a
    // drag began. BeginDrag is what tells the cases apart, and it comes once although the first
    // case moves twice.
    const char *events;
};

TEST_F(ContactListOnScreen, ADragBeginsOnlyFromARowSelectedBeforeThePress)
{
    // P3 is selected (the first row after the load was C1); C2 is not.
    const DragCase cases[] = {
        {"press on a selected row, move over it", true, {"press P3", "move P3", "move P3", "release P3"},
         "BeginDrag CancelDrag"},
        {"press on an unselected row selects it but arms nothing", true, {"press C2", "move C2", "release C2"},
         "CancelDrag"},
        {"both buttons held never drag", true, {"press P3", "both P3", "release P3"}, "CancelDrag"},
        {"a first move over an unselected row disarms", true, {"press P3", "move C2", "move P3", "release P3"},
         "CancelDrag"},
        {"a press below the rows arms nothing", true, {"press -", "move P3", "release P3"}, "CancelDrag"},
        {"the grid taking the focus disarms", true, {"press P3", "focus", "move P3", "release P3"}, "CancelDrag"},
        {"drag and drop off", false, {"press P3", "move P3", "release P3"}, ""},
    };
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        list.SetEnableDragDrop(c.dragDrop);
        // A press on C2 in one case leaves C2 selected. The clearing makes each case start with P3
        // as the one selected row.
        grid->selectionModel()->clear();
        ASSERT_TRUE(list.SelectDataItem(QStringLiteral("P3")));
        take();
        for (const QString &step : c.steps) {
            const QStringList parts = step.split(u' ');
            // Handled before the target is read, because this step is a single word and has no
            // second part.
            if (parts.at(0) == u"focus") {
                QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
                QApplication::sendEvent(grid, &focus);
                continue;
            }
            // A dash stands for a point four pixels above the lower edge, below the last row at
            // the fixture's height. The temporary bytes live until the end of the full expression,
            // long enough for at() to read them.
            const QPoint pos = parts.at(1) == u"-" ? QPoint(20, grid->viewport()->height() - 4)
                                                    : at(parts.at(1).toLatin1().constData());
            const QPoint global = grid->viewport()->mapToGlobal(pos);
            if (parts.at(0) == u"press") {
                QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(grid->viewport(), &press);
            } else if (parts.at(0) == u"release") {
                // The button that changed is the left one, but none is held any more: Qt reports
                // the state after a release, whereas a press already counts its own button as
                // held.
                QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(grid->viewport(), &release);
            } else {
                // A move names no button of its own and gives the held ones separately. That set
                // is what distinguishes a left-button drag from one with both buttons down.
                const Qt::MouseButtons held = parts.at(0) == u"both" ? (Qt::LeftButton | Qt::RightButton) : Qt::LeftButton;
                QMouseEvent move(QEvent::MouseMove, pos, global, Qt::NoButton, held, Qt::NoModifier);
                QApplication::sendEvent(grid->viewport(), &move);
            }
        }
        EXPECT_EQ(take(), c.events);
    }
}

TEST_F(ContactListOnScreen, AFilledListWithChineseCaptionsFitsItsColumns)
{
    TestSkin skin;
    UseDefaultSkin(skin);
    // The default skin's own pictures.
    const QHash<QString, QString> pictures = DefaultSkinIcons(QStringLiteral("icons16"));
    // Checked before the skin is applied, so a missing picture file is reported by its id and not
    // as a blank icon later.
    for (const char *name : {"con.company", "con.person", "mask.share"})
        ASSERT_TRUE(QFile::exists(pictures.value(QString::fromLatin1(name)))) << name;
    list.ApplySkin(&skin);
    // Turns the stored genders 1 and 2 into captions. The width check below must then measure the
    // caption a user reads, not the stored number.
    ASSERT_TRUE(list.LoadColumnConstraintsData(QStringLiteral("gender"),
                                               DataXml({{{"_type_", "1"}, {"_name_", "男"}}, {{"_type_", "2"}, {"_name_", "女"}}}),
                                               QStringLiteral("_type_"), QStringLiteral("_name_")));
    ASSERT_TRUE(list.LoadWellFormatData(DataXml({
        {{"_guid_", "C1"}, {"_pguid_", ""}, {"company_flag", "1"}, {"share_level", "0"}, {"display_name", "星河律师事务所"},
         {"contact_id", "DW0001"}, {"initials_name", "星河所"}, {"contact_type", "2"}, {"gender", ""},
         {"company_name", ""}, {"job_title", ""}, {"tel_o", "010-88886666"}, {"email", "xh@xinghe.cn"},
         {"address", "北京市朝阳区建国路1号"}},
        {{"_guid_", "P1"}, {"_pguid_", "C1"}, {"company_flag", "0"}, {"share_level", "1"}, {"display_name", "张三"},
         {"contact_id", "RY0001"}, {"initials_name", ""}, {"contact_type", "2"}, {"gender", "1"},
         {"company_name", "星河律师事务所"}, {"job_title", "合伙人"}, {"tel_o", "010-88886667"}, {"email", "zs@xinghe.cn"},
         {"address", "北京市朝阳区建国路1号"}},
        {{"_guid_", "P2"}, {"_pguid_", ""}, {"company_flag", "0"}, {"share_level", "0"}, {"display_name", "李四"},
         {"contact_id", "RY0002"}, {"initials_name", ""}, {"contact_type", "0"}, {"gender", "2"},
         {"company_name", "东方公司"}, {"job_title", "经理"}, {"tel_o", ""}, {"email", ""}, {"address", "上海市浦东新区"}},
        {{"_guid_", "C2"}, {"_pguid_", ""}, {"company_flag", "1"}, {"share_level", "2"}, {"display_name", "东方公司"},
         {"contact_id", "DW0002"}, {"initials_name", "东方"}, {"contact_type", "0"}, {"gender", ""},
         {"company_name", ""}, {"job_title", ""}, {"tel_o", "021-55554444"}, {"email", ""}, {"address", "上海市浦东新区"}},
    }), QStringLiteral("P2")));
    list.resize(1880, 200);
    // P1 lies under C1 and has no rectangle while C1 is closed. The pending events are handled
    // next, so the layout is settled before anything is measured.
    grid->expandAll();
    QApplication::processEvents();

    QHeaderView *header = grid->header();
    const PucRecordModel *model = grid->RecordModel();
    for (qint32 section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        // The 8 pixels are room beside the text. The caption is measured in the header's font and
        // the cells below in the grid's, as the two may differ.
        EXPECT_LE(header->fontMetrics().horizontalAdvance(model->Column(section).caption) + 8, header->sectionSize(section))
            << section;
        for (const char *key : {"C1", "P1", "P2", "C2"}) {
            const QModelIndex cell = grid->ViewIndex(list.GetReportRecordByKeyValue(QString::fromLatin1(key)), section);
            // The cell's data passes through DisplayText, so a mapped column is measured by its
            // caption. For a column without captions the text stays as it is.
            const QString text = model->Column(section).DisplayText(cell.data().toString());
            // The icon column shows a picture, below its indentation; the others their texts.
            const int room = grid->visualRect(cell).width();
            // The tree column is checked for room for a picture instead of a text. When the grid
            // has no icon size set, its size is invalid and 16 pixels are taken.
            if (model->Column(section).treeColumn)
                EXPECT_GE(room, grid->iconSize().isValid() ? grid->iconSize().width() : 16) << key;
            else
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + 8, room) << section << " " << text.toStdString();
        }
    }
    // Written under a fixed name in the temporary folder, so each run replaces the last picture. A
    // failed save fails the test.
    EXPECT_TRUE(list.grab().save(QDir::temp().filePath(QStringLiteral("contactlist.png"))));
}

} // namespace
