// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserDC.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "PcuGeneralItems.h"

#include "ThisUtils.h"

// Lists the user accounts and keeps built-in ones from being edited or deleted. AfterLoad shows
// build_in_flag as a box, while the two check hooks read the account again through
// prvCheckAccount. Both judge the flag with IsBuiltIn, so the box and the refusal follow one rule.
UserDC::UserDC()
    : clsDataCollection({QStringLiteral("UserDC"), QStringLiteral("{0BDABFF7-7E81-42c9-9DB5-B97E700C0431}"),
                         PELK_DATACHANGE_ID_MGMTUSER, QStringLiteral("user"), QStringLiteral("user.getitems"),
                         QStringLiteral("_guid_"), QString()})
{
}

bool UserDC::IsBuiltIn(const QString &sFlag)
{
    // Any number other than 0 means built in; "0", an empty text or one that is no number does
    // not.
    return ThisUtils::StrToLong(sFlag, 0) != 0;
}

QList<clsDataCollection::Column> UserDC::Columns() const
{
    return {HiddenColumn(QStringLiteral("_guid_")), ShownColumn(QStringLiteral("user_id"), QStringLiteral("登录名"), 100),
            ShownColumn(QStringLiteral("user_name"), QStringLiteral("员工姓名"), 100),
            ShownColumn(QStringLiteral("role_name"), QStringLiteral("用户角色"), 100),
            ShownColumn(QStringLiteral("build_in_flag"), QStringLiteral("系统内置"), 60)};
}

void UserDC::AfterLoad(PucDataList &cList)
{
    PucListView *grid = cList.DataListControl();
    const qint32 item = cList.GetReportControlColItemIndex(QStringLiteral("build_in_flag"));
    // Without the flag column there is nothing to tick, so the list stays as loaded.
    if (item < 0)
        return;
    // The cell shows the box alone; the flag stays the row's value.
    grid->RecordModel()->ForEachRecord(
        [item](PucRecord &record) { record.SetCheckbox(item, IsBuiltIn(record.Value(item))); });
    grid->Populate();
}

void UserDC::CheckBeforeEdit(const QString &sItemGUID)
{
    prvCheckAccount(sItemGUID, QStringLiteral("该账号系系统内建账号，不能修改。"));
}

void UserDC::CheckBeforeDelete(const QString &sItemGUID)
{
    prvCheckAccount(sItemGUID, QStringLiteral("该账号系系统内建账号，不可以被删除。"));
}

void UserDC::prvCheckAccount(const QString &sItemGUID, const QString &sBuiltInRefusal)
{
    // The stored account decides, not the row on screen, which may be out of date.
    const QString row = ReadItemRow(QStringLiteral("user.getitem"), sItemGUID);
    // Existence is tested before the flag, because an empty row would otherwise pass as an account
    // that is not built in.
    if (row.isEmpty())
        Fail(QStringLiteral("该用户账户不存在，请核实。"));
    PcuGeneralItems account;
    account.Parse(row);
    // The caller supplies the wording, so edit and delete share the check but give their own
    // refusal.
    if (IsBuiltIn(account.GetItemValueByName(QStringLiteral("build_in_flag"))))
        Fail(sBuiltInRefusal);
}
