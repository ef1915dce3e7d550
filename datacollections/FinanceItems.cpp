// SPDX-License-Identifier: GPL-3.0-or-later
#include "FinanceItems.h"

#include "IPelkHost.h"

#include "IPdaeDataAccess.h"

#include "PucDataList.h"

#include "PcuGeneralItems.h"

#include "mduPelk.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <utility>

namespace {

// Serves several finance lookup lists through one collection, the item "key" in the parameter list
// choosing the table. Each public action parses its parameter list, lets prvSetTableName check the
// key and set the table name, and then either sends the command through prvRunItemAction or reads
// rows through prvQueryItemData. Editing and viewing do both, reading the stored item before the
// command goes out. Failures are thrown inside the bodies handed to pelk::guard along with m_err.
const QString kFunction = QStringLiteral("fina.actionitem");
const QString kNoTable = QStringLiteral("未找到表名（dc_FinanceItems）");

void setAdd(PcuGeneralItems &cParams, const QString &sName, const QString &sValue)
{
    cParams.SetItemValueByNameAdd(sName, sValue);
}

// The item number as a whole number of 32 bits; anything else is refused.
QString itemNumber(const QString &sText)
{
    // Converting to a number and back also evens out the text: " 007 " becomes "7". Text such as
    // "12a", an empty text or 2147483648, one above the 32-bit maximum, is refused.
    bool ok = false;
    const qint32 number = sText.trimmed().toInt(&ok);
    if (!ok)
        throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
    return QString::number(number);
}

} // namespace

FinanceItems::FinanceItems()
    : clsDataCollection({QStringLiteral("FinanceItems"), QStringLiteral("{2CDAF436-B036-4FB4-995B-43B1CA247572}"),
                         PELK_DATACHANGE_ID_MGMT, QString(), kFunction, QStringLiteral("id"), QString()})
{
}

QString FinanceItems::GetTableName(const QString &sKey)
{
    static const std::pair<const char16_t *, const char16_t *> tables[] = {
        {u"PAY", u"S_L_FINA_PAY_TYPE"},         {u"INBIZ", u"S_L_FINA_INBIZ_TYPE"},
        {u"INOTHER", u"S_L_FINA_INOTH_TYPE"},   {u"OUTINN", u"S_L_FINA_OUTINN_TYPE"},
        {u"OUTOUT", u"S_L_FINA_OUTOUT_TYPE"},
    };
    // The comparison respects case, so "PAY" finds its table while "pay" falls through to the
    // empty result, which prvSetTableName turns into a refusal.
    for (const auto &[key, table] : tables) {
        if (sKey == QStringView(key))
            return QString::fromUtf16(table);
    }
    return {};
}

QList<clsDataCollection::Column> FinanceItems::Columns() const
{
    // The key column is shown, only without width.
    Column id = ShownColumn(QStringLiteral("id"), QString(), 0);
    return {id, ShownColumn(QStringLiteral("_type_"), QStringLiteral("项目序号"), 100),
            ShownColumn(QStringLiteral("_name_"), QStringLiteral("项目名称"), 100),
            ShownColumn(QStringLiteral("_desc_"), QStringLiteral("备注"), 60)};
}

void FinanceItems::prvSetTableName(PcuGeneralItems &cParams)
{
    // A missing key and an unknown one end in the same message. As every action comes through here
    // before it reads or sends anything, a bad key never gets as far as the engine or the host.
    if (!cParams.GetItemByName(QStringLiteral("key")))
        Fail(kNoTable);
    const QString table = GetTableName(cParams.GetItemValueByName(QStringLiteral("key")));
    if (table.isEmpty())
        Fail(kNoTable);
    // A caller's own table name never travels on: the key alone chooses the table.
    cParams.RemoveItemByName(QStringLiteral("tablename"));
    cParams.Add(QStringLiteral("tablename"), table);
}

QString FinanceItems::prvQueryItemData(const PcuGeneralItems &cParams, bool bFirstRow)
{
    const QString noData = QStringLiteral("未获取（") + kFunction + QStringLiteral("）数据");
    // Only the presence of the action is tested, not its value. The callers must have put it in
    // the list beforehand.
    if (!cParams.GetItemByName(QStringLiteral("action")))
        Fail(noData);
    // The function's own parameters alone: the table is the key's, and no other caller text reaches
    // the statement.
    PcuGeneralItems call;
    // A new list is built from these three names, so extra items such as "prefix", "readonly" or
    // "tablename" stay out of the query although the item command carries them.
    for (const char *name : {"key", "action", "_type_"})
        call.Add(QLatin1String(name), cParams.GetItemValueByName(QLatin1String(name)));
    IPdaeDataAccess &engine = CallDataAccess();
    QString data;
    if (!engine.SimpleExecuteSQL(kFunction, &call, &data, bFirstRow))
        RaiseEngineError(engine);
    // One item must be there; a list may be empty.
    if (bFirstRow && data.isEmpty())
        Fail(noData);
    return data;
}

void FinanceItems::prvRunItemAction(const PcuGeneralItems &cParams)
{
    IPelkHost &host = Host();
    if (!host.RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("finance.itemaction"), &cParams), nullptr, nullptr)) {
        // Fail is reached only when RaiseLastError returns; the host's error text then becomes the
        // refusal.
        host.RaiseLastError();
        Fail(host.GetLastError());
    }
}

bool FinanceItems::AddItemUI(QWidget *)
{
    return pelk::guard(m_err, [&] {
        PcuGeneralItems params;
        // The list comes from the module option "params", which has to be set before the call
        // because this method has no argument for it.
        params.Parse(Options().GetItemValueByName(QStringLiteral("params")));
        params.Add(QStringLiteral("prefix"), QStringLiteral("添加"));
        params.Add(QStringLiteral("readonly"), QStringLiteral("0"));
        prvSetTableName(params);
        prvRunItemAction(params);
    });
}

bool FinanceItems::EditItemUI(const QString &sItemGUID, QWidget *)
{
    return pelk::guard(m_err, [&] { prvShowItem(sItemGUID, QStringLiteral("修改"), QStringLiteral("0")); });
}

bool FinanceItems::ViewItemUI(const QString &sItemGUID, QWidget *)
{
    return pelk::guard(m_err, [&] { prvShowItem(sItemGUID, QStringLiteral("查看"), QStringLiteral("1")); });
}

void FinanceItems::prvShowItem(const QString &sItemGUID, const QString &sPrefix, const QString &sReadOnly)
{
    PcuGeneralItems params;
    params.Parse(Options().GetItemValueByName(QStringLiteral("params")));
    params.Add(QStringLiteral("prefix"), sPrefix);
    params.Add(QStringLiteral("readonly"), sReadOnly);
    // These two start empty and receive the stored texts further down, once the item has been
    // read.
    params.Add(QStringLiteral("_name_"), QString());
    params.Add(QStringLiteral("_desc_"), QString());
    // The number is checked before the table and the query, so a malformed key is refused without
    // a call to the engine.
    params.Add(QStringLiteral("_type_"), itemNumber(sItemGUID));
    prvSetTableName(params);
    // The stored item is read with "view" and the command carries the caller's action again.
    const PcuGeneralItemPtr action = params.GetItemByName(QStringLiteral("action"));
    // The caller's action is copied as text before the item is overwritten; otherwise there would
    // be nothing to put back after the read. Without any action the query below refuses the call.
    const QString kept = action ? action->Value() : QString();
    if (action)
        params.SetItemValueByName(QStringLiteral("action"), QStringLiteral("view"));
    PcuGeneralItems stored;
    // If the read fails or finds no item it throws, and the command at the end is not sent.
    stored.Parse(prvQueryItemData(params, true));
    // Stored values replace the placeholders, and the number sent in the key gives way to the
    // stored "_type_". A field absent from the answer keeps what the list already had.
    for (const char *field : {"_type_", "_name_", "_desc_"}) {
        if (const PcuGeneralItemPtr item = stored.GetItemByName(QLatin1String(field)))
            params.SetItemValueByName(QLatin1String(field), item->Value());
    }
    params.SetItemValueByName(QStringLiteral("action"), kept);
    prvRunItemAction(params);
}

bool FinanceItems::DeleteItem(const QString &sItemGUID)
{
    return pelk::guard(m_err, [&] {
        PcuGeneralItems params;
        // Unlike in EditItemUI and ViewItemUI, the argument is a whole parameter list here and not
        // an item number, so it must carry "key" itself.
        params.Parse(sItemGUID);
        prvSetTableName(params);
        // The action is replaced only where the caller gave one; none is added to a list that
        // lacks it.
        if (params.GetItemByName(QStringLiteral("action")))
            params.SetItemValueByName(QStringLiteral("action"), QStringLiteral("delete"));
        prvRunItemAction(params);
    });
}

bool FinanceItems::RefreshUI(QObject *cListCtrl, const QString &sDataSpecifierXml, QWidget *)
{
    return pelk::guard(m_err, [&] {
        PcuGeneralItems params;
        params.Parse(sDataSpecifierXml);
        prvSetTableName(params);
        // The query always sends "_type_", so a specifier without one gets this default, while a
        // value given by the caller is kept.
        if (!params.GetItemByName(QStringLiteral("_type_")))
            params.Add(QStringLiteral("_type_"), QStringLiteral("-1"));
        for (const char *field : {"_name_", "_desc_"}) {
            if (!params.GetItemByName(QLatin1String(field)))
                params.Add(QLatin1String(field), QString());
        }
        // Whatever action the specifier names, a refresh reads with "selectall". Setting it here
        // also meets the test for an action in prvQueryItemData.
        setAdd(params, QStringLiteral("action"), QStringLiteral("selectall"));
        // Passing false asks for all rows and lets an empty table through as an empty list instead
        // of a failure.
        const QString rows = prvQueryItemData(params, false);
        auto *list = qobject_cast<PucDataList *>(cListCtrl);
        // The cast is null for a missing control as well as for one of another type, so both are
        // refused before any data is loaded.
        if (!list)
            Fail(QStringLiteral("数据显示列表类型不对。"));
        if (!list->LoadWellFormatData(rows)) {
            list->RaiseLastError();
            Fail(list->GetLastError());
        }
    });
}
