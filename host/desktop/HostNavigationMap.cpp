// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostNavigationMap.h"

#include "HostMduPelk.h"
#include "SysDataMgmtRules.h"

#include "PcuGeneralItems.h"

#include <algorithm>
#include <iterator>

namespace {

using Item = HostNavigationMap::Item;
using Kind = HostNavigationMap::ActionKind;

// Keeps the navigation map's fixed tables and works out which box lies under a point and what a
// click on a box does. makeItems turns kItems into one shared item list on the first Items() call
// and clears the offered flag of boxes whose system-data collection no node shows; the
// constructor, Hover and ItemAction read that list. An item's tag without its blanks, together
// with a page, is the key into kActions, so the two tables have to be changed together. An object
// holds just the rectangles, the shown page and the hovered item, and Hover ignores a page that
// ShowPage has not made current.
struct ItemRow
{
    // The item's place in the finished list, not in this table: makeItems writes to items[index].
    // Rows may therefore stand in any order, but the indices have to cover 0 to 64 once each; a
    // repeated one would overwrite a box and leave another slot unfilled.
    qint32 index;
    qint32 page;
    // Position and size in twips, with the right edge at left + width. The home title box starts
    // at 240 and is 1215 wide, so 1454 is its last column inside and 1455 lies outside.
    qint32 left;
    qint32 top;
    qint32 width;
    qint32 height;
    // Only the plain blank is taken out before the lookup, so another kind of space inside a tag
    // would keep it from matching its key.
    const char16_t *tag;
    // Has no part in finding the action. Item 16 reads 联系人管理 but acts on its tag 查看已有联系人信息, and so
    // runs the same command as item 13.
    const char16_t *caption;
    // Measured from the page's corner, not from the box: item 31 stands at 240, 240 and its
    // caption at 480, 360, which is 240 to the right and 120 down inside the box.
    qint32 captionLeft;
    qint32 captionTop;
};

// Every box of the nine pages, page by page. Several tags keep the spaces of their captions; the
// action lists below are keyed without them.
const ItemRow kItems[] = {
    // Page 0, home.
    {31, 0, 240, 240, 1215, 375, u"导航首页", u"导航首页", 480, 360},
    {32, 0, 1200, 1680, 1575, 495, u"联  系  人", u"联  系  人", 1440, 1800},
    {33, 0, 1200, 2640, 1575, 495, u"文档操作", u"文档操作", 1320, 2760},
    {34, 0, 1200, 3720, 1575, 495, u"所务管理", u"所务管理", 1320, 3840},
    {35, 0, 4680, 1680, 1575, 495, u"卷宗", u"  卷  宗", 4800, 1800},
    {36, 0, 4680, 2640, 1575, 495, u"日程管理", u"日程管理", 4800, 2760},
    {37, 0, 4680, 3720, 1575, 495, u"系统设置", u"系统设置", 4800, 3840},
    // Page 1, system settings.
    {44, 1, 240, 240, 1215, 375, u"系统设置", u"系统设置", 360, 360},
    {45, 1, 1200, 1440, 1935, 495, u"个人信息管理", u"个人信息管理", 1440, 1560},
    {46, 1, 1200, 2400, 1935, 495, u"法律法规 管理", u"法律法规 管理", 1560, 2520},
    {47, 1, 4680, 1440, 1935, 495, u"密码设置", u"个人密码修改", 5040, 1560},
    {48, 1, 4680, 2280, 1935, 495, u"文档模板 管理", u"文档模板 管理", 5040, 2400},
    {63, 1, 1200, 3240, 1935, 495, u"系统参数", u"系统参数", 1680, 3360},
    // Page 2, cases.
    {0, 2, 240, 240, 1215, 375, u"卷宗管理", u"卷宗", 480, 360},
    {1, 2, 1200, 1080, 1575, 495, u"新建卷宗", u"新建卷宗", 1440, 1200},
    {2, 2, 1200, 2250, 1575, 495, u"打开卷宗", u"打开卷宗", 1320, 2400},
    {3, 2, 1200, 3480, 1575, 495, u"搜索卷宗", u"搜索卷宗", 1320, 3600},
    {4, 2, 1200, 4575, 1575, 495, u"卷宗操作", u"卷宗操作", 1320, 4680},
    {5, 2, 4680, 1080, 1575, 495, u"卷宗管理", u"卷宗管理", 4800, 1200},
    {6, 2, 4680, 2250, 1575, 495, u"收案审批", u"收案审批", 4800, 2400},
    {7, 2, 4680, 3420, 1575, 495, u"卷宗结案", u"卷宗结案", 4800, 3600},
    {8, 2, 4680, 4590, 1575, 495, u"卷宗归档", u"卷宗归档", 4800, 4680},
    // Page 3, contacts.
    {13, 3, 1080, 1200, 1935, 495, u"查看已有联系人信息", u"查看已有联系人信息", 1320, 1320},
    {14, 3, 1080, 2160, 1935, 495, u"新建联系人", u"新建联系人", 1560, 2280},
    {16, 3, 240, 240, 1215, 375, u"查看已有联系人信息", u"联系人管理", 360, 360},
    {17, 3, 1080, 3000, 1935, 495, u"添加卷宗相关联系人", u"添加卷宗相关联系人", 1200, 3120},
    {18, 3, 1080, 3960, 1935, 495, u"发送短信", u"发送短信", 1440, 4080},
    {19, 3, 4560, 1200, 1935, 495, u"搜索联系人", u"搜索联系人", 5040, 1320},
    {20, 3, 4560, 2040, 1935, 495, u"添加联系人联络记录", u"添加联系人联络记录", 4680, 2160},
    {21, 3, 4560, 3000, 1935, 495, u"发送邮件", u"发送邮件", 4920, 3120},
    // Page 4, schedule.
    {9, 4, 720, 1560, 1575, 495, u"新建日常任务", u"新建日常任务", 960, 1680},
    {11, 4, 3240, 1530, 1575, 495, u"新建日常预约", u"新建日常预约", 3360, 1680},
    {15, 4, 240, 240, 1215, 375, u"日程管理", u"日程管理", 360, 360},
    {54, 4, 720, 2520, 1575, 495, u"查看日程任务", u"查看日程任务", 960, 2640},
    {64, 4, 3240, 2520, 1575, 495, u"员工年假管理", u"员工年假管理", 3480, 2640},
    // Page 5, firm management.
    {55, 5, 240, 240, 1215, 375, u"发布信息管理", u"所务管理", 480, 360},
    {56, 5, 1320, 840, 1575, 495, u"部门员工管理", u"部门员工管理", 1560, 960},
    {57, 5, 1320, 2010, 1575, 495, u"角色权限管理", u"角色权限管理", 1440, 2160},
    {58, 5, 1320, 3165, 1575, 495, u"发布公告", u"发布公告", 1440, 3360},
    {59, 5, 1320, 4335, 1575, 495, u"发送手机短信", u"发送手机短信", 1440, 4440},
    {60, 5, 4800, 840, 1575, 495, u"短信发送管理", u"短信发送管理", 4920, 960},
    {61, 5, 4800, 2010, 1575, 495, u"发布信息管理", u"发布信息管理", 4920, 2160},
    {62, 5, 4800, 3180, 1575, 495, u"用户管理", u"用户管理", 4920, 3360},
    // Page 6, documents.
    {12, 6, 240, 240, 1215, 375, u"文档操作", u"文档操作", 480, 360},
    {49, 6, 1200, 1680, 1575, 495, u"添加外部文档", u"添加外部文档", 1440, 1800},
    {50, 6, 1200, 2640, 1575, 495, u"打开卷宗文档", u"打开卷宗文档", 1320, 2760},
    {51, 6, 1200, 3720, 1575, 495, u"搜索文档", u"搜索文档", 1320, 3840},
    {52, 6, 4680, 2640, 1575, 495, u"报表", u"报表", 4800, 2760},
    {53, 6, 4680, 1680, 1575, 495, u"新建文档", u"新建文档", 4800, 1800},
    // Page 7, case operations.
    {22, 7, 240, 240, 1215, 375, u"卷宗管理", u"卷宗操作", 480, 360},
    {23, 7, 960, 1080, 1575, 495, u"添加联系人", u"添加联系人", 1200, 1200},
    {24, 7, 4440, 1080, 1575, 495, u"新建任务", u"新建任务", 4560, 1200},
    {25, 7, 960, 2250, 1575, 495, u"添加费用支出", u"添加费用支出", 1080, 2400},
    {26, 7, 4440, 2250, 1575, 495, u"新建文档", u"新建文档", 4560, 2400},
    {27, 7, 960, 3405, 1575, 495, u"添加缴费记录", u"添加缴费记录", 1080, 3600},
    {28, 7, 4440, 3420, 1575, 495, u"导入文档", u"导入文档", 4560, 3600},
    {29, 7, 960, 4560, 1575, 495, u"添加法规资料", u"添加法规资料", 1080, 4680},
    {30, 7, 4440, 4590, 1575, 495, u"更新文档", u"更新文档", 4560, 4680},
    // Page 8, system parameters.
    {10, 8, 240, 240, 1215, 375, u"系统参数", u"系统参数", 360, 360},
    {38, 8, 1320, 1320, 1815, 495, u"法律部门管理", u"法律部门清单管理", 1560, 1440},
    {39, 8, 4800, 1320, 1815, 495, u"假日清单管理", u"假日清单管理", 4920, 1440},
    {40, 8, 1320, 2280, 1815, 495, u"案由业务管理", u"案由及业务清单管理", 1440, 2400},
    {41, 8, 4800, 2280, 1815, 495, u"财务往来管理", u"财务往来清单管理", 4920, 2400},
    {42, 8, 1320, 3360, 1815, 495, u"小时计费管理", u"小时计费清单管理", 1440, 3480},
    {43, 8, 4800, 3360, 1815, 495, u"卷宗审批管理", u"卷宗审批不通过清单", 4920, 3480},
};
// Catches a row added or dropped without a change of kItemCount. It does not see a repeated index,
// which has to be checked by hand.
static_assert(std::size(kItems) == std::size_t(HostNavigationMap::kItemCount));

// One entry of an action list, found by page and key together: 新建文档 gives doc.new on page 6 and
// case.newdoc on page 7. ItemAction takes the first match, so a second row with the same page and
// key would not be reached.
struct ActionRow
{
    qint32 page;
    // A tag without its spaces; compared exactly.
    const char16_t *key;
    // Decides which of the two following fields ItemAction reads: target for ShowPage, text for
    // Command and SystemData, neither for ContactEdit.
    Kind kind;
    // ShowPage: the page shown.
    qint32 target;
    // Command: the command's name, nullptr for the report manager pane's toggle. SystemData: the
    // collection.
    const char *text;
};

// Each page's action list. A tag without an entry does nothing, which is how the title boxes of
// pages 0, 1, 6, 7 and 8 stay without an action.
const ActionRow kActions[] = {
    {0, u"联系人", Kind::ShowPage, 3, nullptr},
    {0, u"文档操作", Kind::ShowPage, 6, nullptr},
    {0, u"所务管理", Kind::ShowPage, 5, nullptr},
    {0, u"卷宗", Kind::ShowPage, 2, nullptr},
    {0, u"日程管理", Kind::ShowPage, 4, nullptr},
    {0, u"系统设置", Kind::ShowPage, 1, nullptr},

    {1, u"个人信息管理", Kind::ContactEdit, 0, nullptr},
    {1, u"法律法规管理", Kind::Command, 0, "mat.mgmt"},
    {1, u"密码设置", Kind::Command, 0, "ui.changepsw"},
    {1, u"文档模板管理", Kind::Command, 0, "tpl.mgmt"},
    {1, u"系统参数", Kind::ShowPage, 8, nullptr},

    {2, u"卷宗管理", Kind::Command, 0, "case.mgmt"},
    {2, u"新建卷宗", Kind::Command, 0, "case.new"},
    {2, u"打开卷宗", Kind::Command, 0, "case.open"},
    {2, u"搜索卷宗", Kind::Command, 0, "tools.search"},
    {2, u"卷宗操作", Kind::ShowPage, 7, nullptr},
    {2, u"收案审批", Kind::Command, 0, "case.approve"},
    {2, u"卷宗结案", Kind::Command, 0, "case.close"},
    {2, u"卷宗归档", Kind::Command, 0, "case.file"},

    {3, u"查看已有联系人信息", Kind::Command, 0, "con.mgmt"},
    {3, u"新建联系人", Kind::Command, 0, "con.new"},
    {3, u"添加卷宗相关联系人", Kind::Command, 0, "case.newcontact"},
    {3, u"发送短信", Kind::Command, 0, "pm.sendsms"},
    {3, u"搜索联系人", Kind::Command, 0, "con.find"},
    {3, u"添加联系人联络记录", Kind::Command, 0, "con.newlog"},
    {3, u"发送邮件", Kind::Command, 0, "email.compose"},

    {4, u"新建日常任务", Kind::Command, 0, "pm.newtask"},
    {4, u"新建日常预约", Kind::Command, 0, "pm.newapp"},
    {4, u"日程管理", Kind::Command, 0, "pm.mgmt"},
    {4, u"查看日程任务", Kind::Command, 0, "pm.mgmt"},
    {4, u"员工年假管理", Kind::SystemData, 0, "EMPVACATION"},

    {5, u"发布信息管理", Kind::Command, 0, "info.mgmt"},
    {5, u"部门员工管理", Kind::Command, 0, "deptemp.mgmt"},
    {5, u"角色权限管理", Kind::Command, 0, "role.mgmt"},
    {5, u"发布公告", Kind::Command, 0, "pm.newinfo"},
    {5, u"发送手机短信", Kind::Command, 0, "pm.sendsms"},
    {5, u"短信发送管理", Kind::Command, 0, "smslog.mgmt"},
    // The user management is the system-data window without a collection.
    {5, u"用户管理", Kind::Command, 0, "sysdata.mgmt"},

    {6, u"添加外部文档", Kind::Command, 0, "case.adddoc"},
    {6, u"打开卷宗文档", Kind::Command, 0, "case.docopen"},
    {6, u"搜索文档", Kind::Command, 0, "case.docfind"},
    {6, u"报表", Kind::Command, 0, nullptr},
    {6, u"新建文档", Kind::Command, 0, "doc.new"},

    {7, u"添加联系人", Kind::Command, 0, "case.newcontact"},
    {7, u"新建任务", Kind::Command, 0, "pm.newtask"},
    {7, u"添加费用支出", Kind::Command, 0, "case.newtransfee"},
    {7, u"新建文档", Kind::Command, 0, "case.newdoc"},
    {7, u"添加缴费记录", Kind::Command, 0, "case.newtranspayment"},
    {7, u"导入文档", Kind::Command, 0, "case.adddoc"},
    {7, u"添加法规资料", Kind::Command, 0, "case.newref"},
    {7, u"更新文档", Kind::Command, 0, "case.updatedocfile"},

    {8, u"法律部门管理", Kind::SystemData, 0, "CASECATE"},
    {8, u"假日清单管理", Kind::SystemData, 0, "HOLIDAYS"},
    {8, u"案由业务管理", Kind::Command, 0, "casereason.mgmt"},
    {8, u"财务往来管理", Kind::SystemData, 0, "TRANSDESC"},
    {8, u"小时计费管理", Kind::SystemData, 0, "HOURCHGDESC"},
    {8, u"卷宗审批管理", Kind::SystemData, 0, "CASEAPPRREASON"},
};

// Builds the list in two passes. The first puts each row at its index; the second goes through the
// SystemData actions and withdraws the boxes whose collection has no node in the system-data
// window. Items() keeps the result, so offered is settled once for the whole run of the program.
QList<Item> makeItems()
{
    // Created at full size because the rows are assigned by index and do not arrive in index
    // order: the first one written is item 31.
    QList<Item> items(HostNavigationMap::kItemCount);
    for (const ItemRow &row : kItems) {
        items[row.index] = Item{row.index,
                                row.page,
                                QRect(row.left, row.top, row.width, row.height),
                                QString::fromUtf16(row.tag),
                                QString::fromUtf16(row.caption),
                                QPoint(row.captionLeft, row.captionTop)};
    }
    const QList<phost::SysDataMgmtRules::CollectionNode> &nodes = phost::SysDataMgmtRules::CollectionNodes();
    for (const ActionRow &action : kActions) {
        // The other kinds name no collection and keep their boxes offered. 用户管理 opens the
        // system-data window too, but as a Command, so it is not tested here.
        if (action.kind != Kind::SystemData)
            continue;
        const QString key = QString::fromLatin1(action.text);
        // One node with exactly this key is enough to keep the box.
        if (std::any_of(nodes.begin(), nodes.end(), [&](const auto &node) { return node.sKey == key; }))
            continue;
        // Goes on after a match, because two boxes of one page can share a tag, as items 13 and 16
        // do on page 3.
        for (Item &item : items) {
            // A copy, since remove changes the string in place and the item's own tag keeps its
            // blanks.
            QString tag = item.tag;
            if (item.page == action.page && tag.remove(u' ') == QStringView(action.key))
                item.offered = false;
        }
    }
    return items;
}

// The report manager pane under its short name, with the icon and the description its toggle shows.
QString reportPaneCmd()
{
    PcuGeneralItems options;
    const QString extra = QStringLiteral("cmd");
    options.Add(QStringLiteral("name"), QStringLiteral("rpt"), {}, extra);
    options.Add(QStringLiteral("icon"), QStringLiteral("tools.hourpay"), {}, extra);
    options.Add(QStringLiteral("desc"), QStringLiteral("报表管理器"), {}, extra);
    return phost::mduPELK::GenerateCmdXml(QStringLiteral("ui.togglepane"), &options);
}

} // namespace

// Stores each rectangle by its four edges, so that Hover needs four comparisons a box. Items() is
// in index order, which makes a position in m_aItemRect an item index as well; Hover uses it as
// both.
HostNavigationMap::HostNavigationMap()
{
    const QList<Item> &items = Items();
    m_aItemRect.reserve(items.size());
    for (const Item &item : items) {
        const QRect &rect = item.rect;
        // The edges are added up here because QRect::right() gives left + width - 1. Item 31 gets
        // 240 + 1215 = 1455 as its right edge, the first column outside the box.
        m_aItemRect.append({rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()});
    }
}

const QList<HostNavigationMap::Item> &HostNavigationMap::Items()
{
    // Made on the first call and kept until the program ends, so references to the list or its
    // items stay valid between calls.
    static const QList<Item> items = makeItems();
    return items;
}

// Looks the item up, strips the blanks from its tag and searches kActions for the page and the
// stripped tag. Item 46 on page 1 has the tag 法律法规 管理, which becomes 法律法规管理 and yields the command
// mat.mgmt. The value -1 that HoverItem gives for no item ends at the range check, so it can be
// passed in as it is.
HostNavigationMap::Action HostNavigationMap::ItemAction(qint32 nPage, qint32 nItem)
{
    const QList<Item> &items = Items();
    if (nItem < 0 || nItem >= items.size())
        return {};
    if (!items.at(nItem).offered)
        return {};
    QString key = items.at(nItem).tag;
    key.remove(u' ');
    // The page compared is the caller's, not the item's own. Items 26 and 53 share the tag 新建文档,
    // and either one finds doc.new when asked for page 6 and case.newdoc for page 7.
    const auto row = std::find_if(std::begin(kActions), std::end(kActions), [&](const ActionRow &entry) {
        return entry.page == nPage && key == QStringView(entry.key);
    });
    if (row == std::end(kActions))
        return {};
    switch (row->kind) {
    case Kind::ShowPage:
        return {Kind::ShowPage, row->target, {}};
    case Kind::Command:
        // A null text marks the one command that carries options of its own, 报表 on page 6; the
        // others consist of their name alone.
        return {Kind::Command, -1,
                row->text ? phost::mduPELK::GenerateCmdXml(QString::fromLatin1(row->text)) : reportPaneCmd()};
    case Kind::SystemData:
        return {Kind::SystemData, -1, QString::fromLatin1(row->text)};
    case Kind::ContactEdit:
        // The tables hold no contact GUID, which BuildContactEditCmd needs, so the kind is all
        // that can be returned.
        return {Kind::ContactEdit, -1, {}};
    case Kind::None:
        break;
    }
    return {};
}

// The reverse of the ShowPage rows in kActions: page 7 is opened from page 2 and page 8 from page
// 1, the others from home. A new page opened from anywhere but home needs a case here besides its
// row there.
qint32 HostNavigationMap::BackTarget(qint32 nPage)
{
    if (nPage == 7)
        return 2;
    if (nPage == 8)
        return 1;
    return 0;
}

QString HostNavigationMap::BuildKeyCmd(const QString &sCmdName, const QString &sKey)
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("key"), sKey);
    return phost::mduPELK::GenerateCmdXml(sCmdName, &options);
}

QString HostNavigationMap::BuildContactEditCmd(const QString &sContactGUID)
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), sContactGUID);
    return phost::mduPELK::GenerateCmdXml(QStringLiteral("con.edit"), &options);
}

qint32 HostNavigationMap::CurrentPage() const
{
    return m_nCurPage;
}

qint32 HostNavigationMap::HoverItem() const
{
    return m_nHoverItem;
}

// Walks the rectangles in index order, passing over hits on boxes of other pages or not offered.
// On page 1 the point 300, 300 first falls into items 0, 10, 12, 15, 16, 22 and 31 of other pages
// before item 44 takes it.
void HostNavigationMap::Hover(qint32 nPage, const QPoint &ptTwips)
{
    // Taking a hit for another page would break the rule that the hovered item belongs to the
    // shown one.
    if (nPage != m_nCurPage)
        return;
    const QList<Item> &items = Items();
    const qint32 x = ptTwips.x();
    const qint32 y = ptTwips.y();
    // The boxes of other pages lie at the same places (every title box does): only those of the
    // shown page count, and the first of them in index order wins.
    for (qint32 i = 0; i < m_aItemRect.size(); ++i) {
        const ItemRect &rect = m_aItemRect.at(i);
        if (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom)
            continue;
        // The hovered item passed the test below when it was set, and ShowPage clears it on a
        // change of page, so it needs no second test.
        if (i == m_nHoverItem)
            return;
        if (items.at(i).page == nPage && items.at(i).offered) {
            m_nHoverItem = i;
            return;
        }
    }
    // Reached over the gaps between boxes and over boxes that are not offered.
    ClearHover();
}

void HostNavigationMap::ClearHover()
{
    m_nHoverItem = -1;
}

void HostNavigationMap::ShowPage(qint32 nPage)
{
    m_nCurPage = nPage;
    // The old item may belong to the page being left; without this HoverItem would go on naming a
    // box that is no longer shown.
    ClearHover();
}
