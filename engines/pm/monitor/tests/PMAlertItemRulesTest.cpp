// SPDX-License-Identifier: GPL-3.0-or-later
// The alert item window's rules alone: the entries shown per alert, the commands they send and the
// one base of the re-alert time.
#include "PMAlertItemRules.h"

#include "PcuGeneralItems.h"

#include "PelkConvert.h"

#include <gtest/gtest.h>

#include <vector>

namespace Rules = PMAlertItemRules;

namespace {

// The visible entries as "id caption|tooltip" lines, the two groups as "g2" and "g3"; the entries of
// a hidden "更多操作" group cannot be reached and are left out.
QStringList Shown(const Rules::View &cView)
{
    // The group marks come first, then the entries as the container yields them, so the expected
    // lists below name the groups first and the ids in ascending order.
    QStringList out;
    if (cView.actionsVisible)
        out << QStringLiteral("g2");
    if (cView.moreVisible)
        out << QStringLiteral("g3");
    for (const auto &[id, entry] : cView.items) {
        // Ids up to kItemDesc are the text entries, which the test compares on their own. Ids from
        // kItemEmail on belong to the third group and count only while that group is visible: 301
        // with its own visible flag set is still left out when moreVisible is false, whereas 204
        // is listed on its own flag alone.
        if (entry.visible && id > Rules::kItemDesc && (id < Rules::kItemEmail || cView.moreVisible))
            out << QString::number(id) + u' ' + entry.caption + u'|' + entry.toolTip;
    }
    return out;
}

} // namespace

// Every row goes through one call of Show, and the whole list of visible entries is compared, so
// an entry that appears without cause fails as surely as one that is missing.
TEST(PMAlertItemRules, EntriesFollowActionCaseAndContact)
{
    // The rows below fill these members by position, and nearly all of them are strings, so a
    // member moved or inserted here would shift values without a compile error.
    struct Row {
        const char *name;
        QString action;
        QString caseGuid, caseId, caseName;
        QString contactGuid, displayName, mobile, email;
        QStringList expected;
    };
    // Neither guid turns up in an expected line: captions and tooltips are built from the case id,
    // the names, the number and the address.
    const QString c = QStringLiteral("{C}");
    const QString k = QStringLiteral("{K}");
    // The case caption ends with the case id, and with no id it ends at the dash without a
    // trailing blank. The third group and its opener 204 need a contact guid together with a
    // mobile or an address; a mobile of one blank counts as none. Mail and SMS each follow their
    // own value, while the letter entry 304 comes with either. The last row has an address but no
    // contact guid and shows nothing.
    const std::vector<Row> rows = {
        {"nothing to act on", {}, {}, {}, {}, {}, {}, {}, {}, {}},
        {"an action text alone", QStringLiteral("查看任务"), {}, {}, {}, {}, {}, {}, {},
         {QStringLiteral("g2"), QStringLiteral("201 查看任务|")}},
        {"a case", {}, c, QStringLiteral("2031-1"), QStringLiteral("买卖合同纠纷"), {}, {}, {}, {},
         {QStringLiteral("g2"), QStringLiteral("202 打开相关卷宗 - 2031-1|买卖合同纠纷")}},
        {"a case that is gone", {}, c, {}, {}, {}, {}, {}, {},
         {QStringLiteral("g2"), QStringLiteral("202 打开相关卷宗 -|")}},
        {"a contact with neither number nor address", {}, {}, {}, {}, k, QStringLiteral("张三"), {}, {},
         {QStringLiteral("g2"), QStringLiteral("203 查看客户信息 - 张三|张三")}},
        {"a contact with blanks only", {}, {}, {}, {}, k, QStringLiteral("张三"), QStringLiteral(" "), {},
         {QStringLiteral("g2"), QStringLiteral("203 查看客户信息 - 张三|张三")}},
        {"a contact with an address", {}, {}, {}, {}, k, QStringLiteral("张三"), {}, QStringLiteral("zs@example.cn"),
         {QStringLiteral("g2"), QStringLiteral("g3"), QStringLiteral("203 查看客户信息 - 张三|张三"),
          QStringLiteral("204 更多操作...|"), QStringLiteral("301 发送电子邮件|zs@example.cn"), QStringLiteral("304 启动书信撰写器|")}},
        {"a contact with a mobile", {}, {}, {}, {}, k, QStringLiteral("张三"), QStringLiteral("13800000000"), {},
         {QStringLiteral("g2"), QStringLiteral("g3"), QStringLiteral("203 查看客户信息 - 张三|张三"),
          QStringLiteral("204 更多操作...|"), QStringLiteral("302 发送短信|13800000000"), QStringLiteral("304 启动书信撰写器|")}},
        {"all of it", QStringLiteral("查看预约"), c, QStringLiteral("2031-1"), QStringLiteral("买卖合同纠纷"), k, QStringLiteral("张三"),
         QStringLiteral("13800000000"), QStringLiteral("zs@example.cn"),
         {QStringLiteral("g2"), QStringLiteral("g3"), QStringLiteral("201 查看预约|"), QStringLiteral("202 打开相关卷宗 - 2031-1|买卖合同纠纷"),
          QStringLiteral("203 查看客户信息 - 张三|张三"), QStringLiteral("204 更多操作...|"),
          QStringLiteral("301 发送电子邮件|zs@example.cn"), QStringLiteral("302 发送短信|13800000000"), QStringLiteral("304 启动书信撰写器|")}},
        {"an address without a contact to send to", {}, {}, {}, {}, {}, {}, {}, QStringLiteral("zs@example.cn"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so no value of an earlier row can make an entry visible.
        PMAlertItemData data;
        data.eventDesc = QStringLiteral("开庭");
        data.alertDesc = QStringLiteral("带上证据原件");
        data.caseGuid = row.caseGuid;
        data.caseId = row.caseId;
        data.caseName = row.caseName;
        data.contactGuid = row.contactGuid;
        data.displayName = row.displayName;
        data.mobile = row.mobile;
        data.email = row.email;
        const Rules::View view = Rules::Show(data, row.action);
        EXPECT_EQ(Shown(view), row.expected);
        // Shown leaves the title and the description out, so they are compared here, on every row,
        // even where there is nothing to act on.
        EXPECT_EQ(view.items.at(Rules::kItemTitle).caption, QStringLiteral("开庭"));
        EXPECT_EQ(view.items.at(Rules::kItemDesc).caption, QStringLiteral("带上证据原件"));
    }
}

TEST(PMAlertItemRules, EntriesSendTheirCommands)
{
    // One set of data serves all rows and only alertType changes. Every value a command could need
    // is filled, so an empty result comes from the item or the type and not from missing data.
    PMAlertItemData data;
    data.refGuid = QStringLiteral("{R}");
    data.caseGuid = QStringLiteral("{C}");
    data.contactGuid = QStringLiteral("{K}");
    data.displayName = QStringLiteral("张三");
    data.mobile = QStringLiteral("13800000000");
    data.email = QStringLiteral("zs@example.cn");
    struct Row {
        const char *name;
        qint32 type;
        qint32 item;
        QString expected;
    };
    // Only the details entry depends on the type: 2, 3 and 4 each have their own command, 0 and 5
    // have none. The other entries are asked with type 1, which has no details row here.
    const std::vector<Row> rows = {
        {"task details", 2, Rules::kItemDetails, QStringLiteral("pm.edittask guid={R}")},
        {"appointment details", 3, Rules::kItemDetails, QStringLiteral("pm.editapp guid={R}")},
        {"notice details", 4, Rules::kItemDetails, QStringLiteral("pm.viewinfo guid={R}")},
        {"details of a type without a command", 5, Rules::kItemDetails, QString()},
        {"details of no type", 0, Rules::kItemDetails, QString()},
        {"case", 1, Rules::kItemCase, QStringLiteral("case.openbyguid guid={C}")},
        {"contact", 1, Rules::kItemContact, QStringLiteral("con.view guid={K}")},
        {"mail with its address", 1, Rules::kItemEmail, QStringLiteral("email.compose contact_guid={K} email=zs@example.cn")},
        {"sms", 1, Rules::kItemSms, QStringLiteral("pm.sendsms recipient=张三 mobileno=13800000000")},
        {"letter", 1, Rules::kItemLetter, QStringLiteral("doc.newletter contact_guid={K}")},
        {"more opens its group only", 1, Rules::kItemMore, QString()},
        {"a text entry", 1, Rules::kItemTitle, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        data.alertType = row.type;
        // ItemCommand adds its options to this list, so each row needs an empty one; otherwise the
        // options of the row before would show up in the joined text.
        PcuGeneralItems options;
        const QString cmd = Rules::ItemCommand(row.item, data, options);
        QStringList parts;
        // An empty command adds no part, so the joined text is empty only when there are no
        // options either. The options follow in list order, which is why the mail row expects
        // contact_guid before email.
        if (!cmd.isEmpty())
            parts << cmd;
        for (const PcuGeneralItemPtr &option : options)
            parts << option->Name() + u'=' + option->Value();
        EXPECT_EQ(parts.join(u' '), row.expected);
    }
}

TEST(PMAlertItemRules, ReAlertBaseIsTheServersTimeUnlessItIsZero)
{
    // The two clocks are 13 minutes apart, so the result shows which one was taken.
    const QDateTime server(QDate(2031, 5, 6), QTime(8, 50, 0));
    const QDateTime workstation(QDate(2031, 5, 6), QTime(9, 3, 0));
    EXPECT_EQ(Rules::AlertBase(server, workstation), server);
    // The zero date and an invalid QDateTime both count as no server time, and the workstation's
    // clock steps in. The label check after them adds 300 seconds to 23:58 on the year's last day,
    // which must carry into day, month and year.
    EXPECT_EQ(Rules::AlertBase(pelk::conv::zeroDateTime(), workstation), workstation);
    EXPECT_EQ(Rules::AlertBase(QDateTime(), workstation), workstation);
    // Across the day's end the label keeps its fixed form whatever the locale.
    EXPECT_EQ(Rules::AlertTimeLabel(QDateTime(QDate(2031, 12, 31), QTime(23, 58, 0)).addSecs(5 * 60)),
              QStringLiteral("2032-01-01 00:03"));
}
