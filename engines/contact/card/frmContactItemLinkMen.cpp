// SPDX-License-Identifier: GPL-3.0-or-later
// The contact card's linked persons: their list, buttons and dialogs.
#include "frmContactItem.h"

#include "ContactThisUtils.h"
#include "clsContactHelper.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "mduPelk.h"

#include "PucContactList.h"

#include "PelkError.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace EngineUtils = pce::ThisUtils;

// ---- linked persons -----------------------------------------------------------------------------------

QString frmContactItem::FocusedLinkMan(QString *sRowXml) const
{
    // Key and row come from a single call, so they describe the same person. The key stays empty
    // when the list has nothing to give, and callers test for that.
    QString key;
    pclLinkMan->GetFocusedDataItemKey(key, sRowXml);
    return key;
}

// Derives the three buttons from the focused row and the current employee. With a row created by A
// and in charge of B, A and B can edit while C can only view or delete. With no row focused all
// three are off.
void frmContactItem::UpdateLinkManButtons()
{
    QString row;
    const QString key = FocusedLinkMan(&row);
    bool mine = false;
    if (!key.isEmpty()) {
        PcuGeneralItems items;
        items.Parse(row);
        // Without a host the employee is empty. The check for that below is needed because an
        // empty id would equal a blank creator column and open the edit button.
        const QString emp = m_host ? m_host->GetCurrentEmpGUID() : QString();
        // Only the person's creator or employee in charge changes the person.
        mine = !emp.isEmpty()
            && (emp == items.GetItemValueByName(QStringLiteral("create_emp_guid"))
                || emp == items.GetItemValueByName(QStringLiteral("charge_emp_guid")));
    }
    cmdEditContact->setEnabled(mine);
    // Deleting takes the person off this company's list and is open for any focused row; the right
    // to do it is checked on the click, in OnDeleteLinkMan.
    cmdDelContact->setEnabled(!key.isEmpty());
    cmdViewContact->setEnabled(!key.isEmpty());
}

// Handles the two keys of the add menu and ignores others. It does not touch the list itself: the
// new or picked person comes back through the card's listener and is entered by OnLinkManAdded.
void frmContactItem::OnAddLinkMan(const QString &sKey)
{
    if (sKey != u"new" && sKey != u"sel")
        return;
    // Both ways add a person to the firm: both need the right.
    if (!m_rights.linkmanAdd) {
        ::ThisUtils::ShowInfoMsg(QStringLiteral("抱歉，您无权限添加联系人。"), QStringLiteral("提示"));
        return;
    }
    clsContactHelper helper;
    helper.SetHostObj(m_host);
    // Has to be set before the dialog opens, since the person is announced from within the call;
    // without it the list would not learn of the person.
    helper.SetDataChangeListener(m_cDataChangeListener);
    if (sKey == u"new") {
        PcuGeneralItems options;
        options.Add(QStringLiteral("caption"), QStringLiteral("新建具体联系人"));
        // The type choice is switched off and company_flag is preset to 0, so the card opens for a
        // person. The items marked "data" preset the record, the others steer the window.
        options.Add(QStringLiteral("enabletypesel"), QStringLiteral("0"));
        // Takes the name as typed so far, because the company may not be saved yet.
        options.Add(QStringLiteral("company_name"), txtNameCompany->text(), {}, QStringLiteral("data"));
        options.Add(QStringLiteral("company_flag"), QStringLiteral("0"), {}, QStringLiteral("data"));
        options.Add(QStringLiteral("customer_flag"), QStringLiteral("0"), {}, QStringLiteral("data"));
        if (!helper.AddItemUI(options, this))
            EngineUtils::ShowErrorMsg(helper.GetLastError());
        return;
    }
    // Nothing reads the two variables after the call; the choice arrives through the listener.
    qint32 type = 0;
    QString company = txtNameCompany->text();
    if (!helper.AddCompanyLinkmanUI_Select(QStringLiteral("选择具体联系人"), type, company, this))
        EngineUtils::ShowErrorMsg(helper.GetLastError());
}

// Opens the person by key and leaves the row alone; OnLinkManUpdated rewrites it once the change
// is announced.
void frmContactItem::OnEditLinkMan()
{
    const QString key = FocusedLinkMan();
    if (key.isEmpty())
        return;
    clsContactHelper helper;
    helper.SetHostObj(m_host);
    helper.SetDataChangeListener(m_cDataChangeListener);
    if (!helper.EditItemUI(key, QStringLiteral("修改具体联系人信息"), this))
        EngineUtils::ShowErrorMsg(helper.GetLastError());
}

void frmContactItem::OnDeleteLinkMan()
{
    // Comes before the focus check, so a user without the right is told so even when no person is
    // focused.
    if (!m_rights.linkmanDel) {
        ::ThisUtils::ShowInfoMsg(QStringLiteral("抱歉，您无权限删除联系人。"), QStringLiteral("提示"));
        return;
    }
    const QString key = FocusedLinkMan();
    if (key.isEmpty())
        return;
    if (::ThisUtils::ShowYesNoMsg(QStringLiteral("确实要从具体联系人列表中删除该条目吗？"), {}, true))
        OnLinkManDeleted(key);
}

// Goes by the state of the button, so a call by another route opens nothing while the button is
// disabled or hidden.
void frmContactItem::OnViewLinkMan()
{
    if (!cmdViewContact->isEnabled() || !cmdViewContact->isVisible())
        return;
    const QString key = FocusedLinkMan();
    if (key.isEmpty() || !m_host)
        return;
    // Through the host, so that the contact library checks the right to open this person.
    PcuGeneralItems options;
    options.Add(QStringLiteral("guid"), key);
    options.Add(QStringLiteral("caption"), QStringLiteral("具体联系人详细信息"));
    if (!m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("con.view"), &options), nullptr, this))
        EngineUtils::ShowErrorMsg(m_host->GetLastError());
}

// Rebuilds the list as text: load it, refuse a key already there, append the row, write it back
// and show it with the new person selected.
void frmContactItem::OnLinkManAdded(const QString &sDataID, const QString &sDataItemXml)
{
    try {
        PcuDataset list;
        list.AddData(QStringLiteral("D"), m_sLinkManXml);
        QString found;
        if (list.GetDataRowByKeyCol(QStringLiteral("D"), QStringLiteral("_guid_"), sDataID, found) && !found.isEmpty()) {
            ::ThisUtils::ShowWarningMsg(QStringLiteral("该联系人已经存在此单位的具体联系人列表中。"));
            return;
        }
        // Starts from the column names of the first row with empty values, then lays the announced
        // values over them. If the list has _guid_, name and tel and the announcement lacks tel,
        // the new row still carries an empty tel. For an empty list the announced items alone make
        // up the row.
        PcuGeneralItems row;
        if (list.GetDataRowCount(QStringLiteral("D")) > 0) {
            if (const PcuGeneralItemsPtr first = list.GetDataRowColItems(QStringLiteral("D"), 1)) {
                for (const PcuGeneralItemPtr &item : *first)
                    row.Add(item->Name(), QString());
            }
        }
        PcuGeneralItems announced;
        announced.Parse(sDataItemXml);
        for (const PcuGeneralItemPtr &item : announced)
            row.SetItemValueByNameAdd(item->Name(), item->Value());
        QString rowXml;
        QString why;
        if (!row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"), &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
        // If the append fails, GetData is not reached and the member keeps its former text.
        if (!list.AddDataRow(QStringLiteral("D"), rowXml) || !list.GetData(QStringLiteral("D"), m_sLinkManXml))
            list.RaiseLastError();
        prvLoadLinkMen(m_sLinkManXml, sDataID);
    } catch (...) {
        // The handler ends every failure here with a message, as an exception must not travel on
        // into Qt's event loop. The current error can only be read inside the catch block.
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

// Finds the row by _guid_ and rewrites it in place, so the person keeps the same position. A key
// that is not in the list changes no row; the list is merely shown again.
void frmContactItem::OnLinkManUpdated(const QString &sDataID, const QString &sDataItemXml)
{
    try {
        PcuDataset list;
        list.AddData(QStringLiteral("D"), m_sLinkManXml);
        const qint32 rows = list.GetDataRowCount(QStringLiteral("D"));
        // Rows count from 1, so three rows are visited as 1, 2 and 3, and the same number goes to
        // UpdateDataRow.
        for (qint32 i = 1; i <= rows; ++i) {
            const PcuGeneralItemsPtr row = list.GetDataRowColItems(QStringLiteral("D"), i);
            if (!row || row->GetItemValueByName(QStringLiteral("_guid_")) != sDataID)
                continue;
            // The announced row replaces the stored one in the list's own columns.
            for (const PcuGeneralItemPtr &item : *row)
                item->SetValue(QString());
            // All values were emptied first, so a column the announcement leaves out ends up blank
            // and does not keep its old value.
            PcuGeneralItems announced;
            announced.Parse(sDataItemXml);
            for (const PcuGeneralItemPtr &item : announced)
                row->SetItemValueByName(item->Name(), item->Value());
            QString rowXml;
            QString why;
            if (!row->Save(rowXml, QStringLiteral("row"), QStringLiteral("col"), &why))
                throw pelk::Error(pelk::ErrorNumber::Internal, why);
            if (!list.UpdateDataRow(QStringLiteral("D"), i, rowXml))
                list.RaiseLastError();
            // One match is enough, since OnLinkManAdded refuses a second row with the same key.
            break;
        }
        if (rows > 0 && !list.GetData(QStringLiteral("D"), m_sLinkManXml))
            list.RaiseLastError();
        prvLoadLinkMen(m_sLinkManXml, sDataID);
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

// Removes the row from the card's own text; no helper is called, so the person's contact is not
// deleted here.
void frmContactItem::OnLinkManDeleted(const QString &sDataID)
{
    try {
        PcuDataset list;
        list.AddData(QStringLiteral("D"), m_sLinkManXml);
        if (!list.DeleteDataRowByKeyCol(QStringLiteral("D"), QStringLiteral("_guid_"), sDataID)
            || !list.GetData(QStringLiteral("D"), m_sLinkManXml))
            list.RaiseLastError();
        // Passes no key to select, as the person who had the focus is gone.
        prvLoadLinkMen(m_sLinkManXml);
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}
