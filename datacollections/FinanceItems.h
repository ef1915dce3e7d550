// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsDataCollection.h"

class PcuGeneralItems;

// The five finance lookup lists, one table each, chosen by the item "key" of a parameter list
// (a "row" of "col" items) that every call carries: the module option "params" for adding, editing
// and viewing (the contract's parent window is a widget, so no text can travel there), the item key
// of DeleteItem and the data specifier of RefreshUI. The rows come from "fina.actionitem", which
// picks the table by the bound key itself; the item commands are all "finance.itemaction" with the
// parameter list as options, the table name set by the collection from its own key table.
class FinanceItems final : public clsDataCollection
{
    Q_OBJECT

public:
    FinanceItems();

    // The table of a key (compared exactly); empty for any other key.
    static QString GetTableName(const QString &sKey);

    bool AddItemUI(QWidget *ParentForm = nullptr) override;
    bool EditItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr) override;
    bool DeleteItem(const QString &sItemGUID) override;
    bool ViewItemUI(const QString &sItemGUID, QWidget *ParentForm = nullptr) override;
    bool RefreshUI(QObject *cListCtrl, const QString &sDataSpecifierXml = {}, QWidget *ParentForm = nullptr) override;

protected:
    QList<Column> Columns() const override;

private:
    // Edit and view: the stored item read first; a failed read sends nothing.
    void prvShowItem(const QString &sItemGUID, const QString &sPrefix, const QString &sReadOnly);
    // The key's table as the list's "tablename", replacing any the caller gave; an unknown or
    // missing key throws.
    static void prvSetTableName(PcuGeneralItems &cParams);
    // The answer of fina.actionitem for the list: every row, or the first alone; throws when the
    // call fails or, for the first row, answers none.
    QString prvQueryItemData(const PcuGeneralItems &cParams, bool bFirstRow);
    void prvRunItemAction(const PcuGeneralItems &cParams);
};
