// SPDX-License-Identifier: GPL-3.0-or-later
// The case window's tab data: fetching under the view rights, the reloads, the action right check
// and the routing of the data-change events.
#include "frmCHLCaseItem.h"

#include "CaseItemTabPage.h"
#include "clsCHLCaseHelper.h"

#include "HostThisUtils.h"

#include "PelkError.h"
#include "PelkInterfaceEnums.h"
#include "PelkMessage.h"

#include <QtWidgets/QTabWidget>

#include <utility>

namespace {

// Indexed by tab number minus one: tabs count from 1 to kTabCount, so tab 4 asks for entry 3,
// "case.doc.view". The order has to match the switch in FetchTabData, or one tab's right would be
// checked and another tab's data read.
const char *const kViewRights[frmCHLCaseItem::kTabCount] = {"case.general.view", "case.con.view", "case.task.view",
                                                             "case.doc.view",     "case.trans.view", "case.ref.view"};

const QString kDbErrorTitle = QStringLiteral("数据库错误");

QString twoBreaks(const QString &sHead, const QString &sError)
{
    return sHead + QStringLiteral("\r\n\r\n") + sError;
}

// The text of the error being handled.
QString currentErrorText()
{
    try {
        // A bare throw raises the exception in flight again, so that one function can sort it by
        // type for all handlers here. Call it only from inside a catch block: with no exception
        // active, the rethrow ends the program through std::terminate.
        throw;
    } catch (const pelk::Error &e) {
        return e.description();
    } catch (const std::exception &e) {
        return pelk::Error::current().description();
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

} // namespace

// Gives the code of the right check, where 0 means granted, or -1 for a tab number out of range or
// a check that failed. A plain refusal comes back as its code without a box; the reason text is
// dropped here.
qint32 frmCHLCaseItem::CheckTabViewRight(qint32 nTab)
{
    if (nTab < 1 || nTab > kTabCount)
        return -1;
    QString reason;
    QString error;
    const qint32 code = prvAskCaseRight(QString::fromUtf8(kViewRights[nTab - 1]), reason, error);
    // The error text, not the code, tells a failed check from a refusal. The -1 then counts as not
    // granted in FetchTabData, which compares with 0.
    if (!error.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(twoBreaks(QStringLiteral("读取卷宗共享设置时发生下面错误："), error),
                                       kDbErrorTitle);
        return -1;
    }
    return code;
}

// True only when the check answers 0. A failed check counts as a refusal, so an action never goes
// ahead on an unread right.
bool frmCHLCaseItem::CheckCaseAction(const QString &sRightKey, bool bShowRefusal)
{
    QString reason;
    const qint32 code = m_caseHelper->GetCaseShareItem(m_caseGUID, sRightKey, reason);
    if (code == 0)
        return true;
    // The error is looked at before the refusal and shown even when bShowRefusal is false, since
    // that flag silences refusals only.
    const QString error = m_caseHelper->GetLastError();
    if (!error.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(twoBreaks(QStringLiteral("读取卷宗共享设置时发生下面错误："), error),
                                       kDbErrorTitle);
        return false;
    }
    if (bShowRefusal && !reason.isEmpty())
        phost::ThisUtils::ShowErrorMsg(reason, QStringLiteral("抱歉"));
    return false;
}

// True means that the tab may be loaded, not that there is data: a refused tab from 2 to 6 gives
// true with empty text, and callers then mark it loaded and load that empty text. False means a
// tab number out of range or a failed read, and sData is empty then too.
bool frmCHLCaseItem::FetchTabData(qint32 nTab, QString &sData, bool bShowError)
{
    sData.clear();
    if (nTab < 1 || nTab > kTabCount)
        return false;
    // The right is asked on every fetch and stored before the read, so the stored flag is fresh
    // for the button updates that follow a fetch, and is renewed even if the read fails.
    const bool granted = CheckTabViewRight(nTab) == 0;
    m_tabViewRight[size_t(nTab - 1)] = granted;
    // The general tab is read whatever its right says; the others show their not-shared text.
    if (nTab > 1 && !granted)
        return true;
    clsCHLCaseHelper &helper = *m_caseHelper;
    bool done = false;
    switch (nTab) {
    case 1:
        done = helper.GetCaseData_General(m_caseGUID, sData);
        break;
    case 2:
        done = helper.GetCaseData_ContactList(m_caseGUID, sData);
        break;
    case 3:
        done = helper.GetCaseData_TaskList(m_caseGUID, sData);
        break;
    case 4:
        done = helper.GetCaseData_DocList(m_caseGUID, sData);
        break;
    case 5:
        done = helper.GetCaseData_TransList(m_caseGUID, sData);
        break;
    // The range check above leaves only tab 6 for this branch.
    default:
        done = helper.GetCaseData_MaterialList(m_caseGUID, sData);
        break;
    }
    if (done)
        return true;
    sData.clear();
    if (bShowError) {
        // The text shown to the user is also kept. A silent failure, with bShowError false, leaves
        // m_toldReadError as it was.
        m_toldReadError = helper.GetLastError();
        phost::ThisUtils::ShowErrorMsg(twoBreaks(QStringLiteral("读取卷宗数据时发生下面错误："), m_toldReadError),
                                       kDbErrorTitle);
    }
    return false;
}

// Hands text to the pages and nothing more: it neither checks rights nor sets m_tabLoaded, which
// is up to the caller. Exceptions pass through; prvLoadGuarded is the form that turns them into a
// box.
void frmCHLCaseItem::LoadTabData(qint32 nTab, const QString &sData)
{
    if (CaseItemTabPage *page = TabPage(nTab))
        page->LoadTab(sData);
    // The general tab lists the case's key contacts out of the same data.
    if (nTab == 2)
        TabPage(1)->LoadCaseContacts(sData);
}

void frmCHLCaseItem::prvLoadHeldContacts()
{
    // The held text, its key and the flag are emptied before the load, so a load that throws is
    // not tried again with the same text.
    m_holdingContacts = false;
    const QString data = std::exchange(m_heldContacts, QString());
    const QString key = std::exchange(m_heldContactKey, QString());
    // Taken straight from pic, so the contact page must exist before this runs.
    CaseItemTabPage *page = pic[1];
    try {
        // The general tab shows these contacts already.
        page->LoadTab(data);
        if (!key.isEmpty())
            page->SelectRow(key);
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(currentErrorText());
    }
}

// False only when the contact surely is on no row, which spares the contact events from asking for
// page 2. The search is a plain substring match in the held text, so true means "perhaps", and
// HasRow or DeleteRow gives the real answer.
bool frmCHLCaseItem::prvHeldContactsMayName(const QString &sContactGUID) const
{
    // A contact whose key the held text does not hold is on no row of the page to be made.
    return TabMade(2) || !m_holdingContacts || m_heldContacts.contains(sContactGUID, Qt::CaseInsensitive);
}

void frmCHLCaseItem::prvLoadGuarded(qint32 nTab, const QString &sData)
{
    try {
        LoadTabData(nTab, sData);
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(currentErrorText());
    }
}

// Reads the general data without an error box of its own, then reloads the contacts, because the
// general tab shows key contacts out of them. The result is false if either read fails.
bool frmCHLCaseItem::prvRefreshCaseGeneral()
{
    QString data;
    if (!FetchTabData(1, data, false))
        return false;
    m_tabLoaded[0] = true;
    LoadTabData(1, data);
    // From here on this is the text that the general tab was loaded with, so it has to change
    // together with the load above.
    m_generalDataXml = data;
    return RefreshContactTab();
}

// The shared reload of tabs 2, 3, 4 and 6. A failed fetch returns before the page is touched, so
// the old rows stay.
bool frmCHLCaseItem::prvRefreshListTab(qint32 nTab, const QString &sSelectID)
{
    if (nTab == 2 && !TabMade(2)) {
        // Read for the general tab's key contacts and held for the page until it is made, with the
        // row it would have kept selected.
        QString data;
        if (!FetchTabData(2, data, true))
            return false;
        m_tabLoaded[1] = true;
        // An empty id keeps the key held before: a refresh for contact A followed by one without
        // an id still selects A when the page is made.
        m_heldContactKey = sSelectID.isEmpty() ? m_heldContactKey : sSelectID;
        m_heldContacts = data;
        m_holdingContacts = true;
        TabPage(1)->LoadCaseContacts(data);
        return true;
    }
    CaseItemTabPage *page = TabPage(nTab);
    // Read before the load, which replaces the rows and with them the focus.
    const QString remembered = page->FocusedRowKey();
    QString data;
    if (!FetchTabData(nTab, data, true))
        return false;
    m_tabLoaded[size_t(nTab - 1)] = true;
    // Comes after the fetch, which has just renewed the right that this line reads.
    page->UpdateTabButtons(!m_readOnly && TabViewRight(nTab));
    LoadTabData(nTab, data);
    // An id given by the caller wins over the row that had the focus.
    const QString key = sSelectID.isEmpty() ? remembered : sSelectID;
    // The material tree shows its selected node even when there is nothing to reselect.
    if (!key.isEmpty() || nTab == 6)
        page->SelectRow(key);
    return true;
}

bool frmCHLCaseItem::RefreshContactTab(const QString &sSelectID)
{
    return prvRefreshListTab(2, sSelectID);
}

bool frmCHLCaseItem::RefreshTaskTab(const QString &sSelectID)
{
    return prvRefreshListTab(3, sSelectID);
}

bool frmCHLCaseItem::RefreshDocTab(const QString &sSelectID)
{
    return prvRefreshListTab(4, sSelectID);
}

bool frmCHLCaseItem::RefreshMaterialTab(const QString &sSelectID)
{
    return prvRefreshListTab(6, sSelectID);
}

// Unlike prvRefreshListTab, this does not remember the focused row: without an id, no row is
// selected after the load.
bool frmCHLCaseItem::RefreshTransTab(const QString &sSelectID)
{
    QString data;
    if (!FetchTabData(5, data, true))
        return false;
    m_tabLoaded[4] = true;
    CaseItemTabPage *page = TabPage(5);
    page->UpdateTabButtons(!m_readOnly && TabViewRight(5));
    LoadTabData(5, data);
    if (!sSelectID.isEmpty())
        page->SelectRow(sSelectID);
    return true;
}

// True means that the caller may go on and overwrite the general tab. The question is asked only
// if the window is editable and holds changes.
bool frmCHLCaseItem::ConfirmDiscardChanges()
{
    if (m_readOnly || !prvHasChanges())
        return true;
    pelk::MessageRequest request;
    request.icon = pelk::MessageIcon::Warning;
    request.title = QStringLiteral("警告");
    request.text = QStringLiteral("你曾经修改了一些卷宗数据，你要放弃这些修改吗？");
    request.buttons = pelk::MessageButtons::YesNo;
    return pelk::showMessage(request) != pelk::MessageAnswer::No;
}

bool frmCHLCaseItem::RefreshLegalAid(const QString &)
{
    return true;
}

// Loads a tab the first time it is selected. The index counts from 0, and Qt gives -1 when no tab
// is current.
void frmCHLCaseItem::prvTabSelected(int nIndex)
{
    if (m_caseGUID.isEmpty() || nIndex < 0 || nIndex >= kTabCount)
        return;
    const qint32 tab = nIndex + 1;
    if (m_tabLoaded[size_t(nIndex)])
        return;
    QString data;
    // A failed fetch leaves the loaded flag clear, so selecting the tab again tries again.
    if (!FetchTabData(tab, data, true))
        return;
    // Set before the load, so a page that throws while loading is not fetched again at each
    // selection; the refresh button still reloads it.
    m_tabLoaded[size_t(nIndex)] = true;
    UpdateButtonStates();
    prvLoadGuarded(tab, data);
}

// Reloads the current tab only, whether or not it was loaded before.
void frmCHLCaseItem::cmdRefresh_Click()
{
    const int index = tabCase->currentIndex();
    if (index < 0 || m_caseGUID.isEmpty())
        return;
    try {
        switch (index + 1) {
        // The general tab alone asks first, as its reload replaces fields that the user may have
        // edited.
        case 1:
            if (ConfirmDiscardChanges())
                prvRefreshCaseGeneral();
            break;
        case 2:
            RefreshContactTab();
            break;
        case 3:
            RefreshTaskTab();
            break;
        case 4:
            RefreshDocTab();
            break;
        case 5:
            RefreshTransTab();
            break;
        default:
            RefreshMaterialTab();
            break;
        }
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(currentErrorText());
    }
}

// Data-change events. Receivers trap their own errors: a reload that fails shows its box and the
// notifier goes on.

void frmCHLCaseItem::prvCaseAdded(qint32 nDCID, const QString &sDataID, const QString &sItemXml)
{
    prvCaseAddedOrUpdated(nDCID, sDataID, sItemXml);
}

void frmCHLCaseItem::prvCaseUpdated(qint32 nDCID, const QString &sDataID, const QString &sItemXml)
{
    // Events arrive for other cases as well. The empty test comes first because a row without a
    // case_guid could otherwise equal an empty m_caseGUID.
    if (m_caseGUID.isEmpty() || CaseItemXml::RowValue(sItemXml, QStringLiteral("case_guid")) != m_caseGUID)
        return;
    try {
        // These events change single fields of the general tab, so only those are refreshed and
        // unsaved edits in its other fields survive. Each branch returns, so that the list reloads
        // below are left to the remaining ids.
        switch (nDCID) {
        case PELK_DATACHANGE_ID_CASESFB:
            pic[0]->RefreshSFBCategory(sItemXml);
            return;
        case PELK_DATACHANGE_ID_CASELA:
            RefreshLegalAid(sItemXml);
            return;
        case PELK_DATACHANGE_ID_CASECHARGETYPE:
            pic[0]->RefreshChargeInfo(sItemXml);
            return;
        default:
            break;
        }
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(currentErrorText());
        return;
    }
    prvCaseAddedOrUpdated(nDCID, sDataID, sItemXml);
}

void frmCHLCaseItem::prvCaseAddedOrUpdated(qint32 nDCID, const QString &sDataID, const QString &sItemXml)
{
    if (m_caseGUID.isEmpty() || CaseItemXml::RowValue(sItemXml, QStringLiteral("case_guid")) != m_caseGUID)
        return;
    try {
        switch (nDCID) {
        // The row to select comes from different places: contacts and documents name it inside the
        // item XML, transactions and materials by the data id.
        case PELK_DATACHANGE_ID_CASECONTACT:
            RefreshContactTab(CaseItemXml::RowValue(sItemXml, QStringLiteral("contact_guid")));
            break;
        case PELK_DATACHANGE_ID_CASETRANS:
            RefreshTransTab(sDataID);
            break;
        case PELK_DATACHANGE_ID_CASEDOC:
            RefreshDocTab(CaseItemXml::RowValue(sItemXml, QStringLiteral("_guid_")));
            break;
        case PELK_DATACHANGE_ID_CASEREF:
            RefreshMaterialTab(sDataID);
            break;
        default:
            break;
        }
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(currentErrorText());
    }
}

// A deletion carries the case GUID in place of the item XML.
void frmCHLCaseItem::prvCaseDeleted(qint32 nDCID, const QString &, const QString &sCaseGUID)
{
    if (m_caseGUID.isEmpty() || sCaseGUID != m_caseGUID)
        return;
    // No id is passed on, since the deleted row cannot be selected.
    try {
        switch (nDCID) {
        case PELK_DATACHANGE_ID_CASECONTACT:
            RefreshContactTab();
            break;
        case PELK_DATACHANGE_ID_CASETASK:
            RefreshTaskTab();
            break;
        case PELK_DATACHANGE_ID_CASETRANS:
            RefreshTransTab();
            break;
        case PELK_DATACHANGE_ID_CASEDOC:
            RefreshDocTab();
            break;
        case PELK_DATACHANGE_ID_CASEREF:
            RefreshMaterialTab();
            break;
        default:
            break;
        }
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(currentErrorText());
    }
}

namespace {

// An inclusive range test, so it relies on the task ids lying between these two constants.
bool isTaskEvent(qint32 nDCID)
{
    return nDCID >= PELK_DATACHANGE_ID_PM && nDCID <= PELK_DATACHANGE_ID_PMAPPOINTMENT;
}

} // namespace

void frmCHLCaseItem::prvPMAddedOrUpdated(qint32 nDCID, const QString &, const QString &sItemXml)
{
    if (m_caseGUID.isEmpty() || !isTaskEvent(nDCID) ||
        CaseItemXml::RowValue(sItemXml, QStringLiteral("case_guid")) != m_caseGUID)
        return;
    try {
        RefreshTaskTab(CaseItemXml::RowValue(sItemXml, QStringLiteral("_guid_")));
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(currentErrorText());
    }
}

// The event names no case. Whether the task belongs here shows in the row count: only if DeleteRow
// removed something is the tab read again.
void frmCHLCaseItem::prvPMDeleted(qint32 nDCID, const QString &sDataID)
{
    if (m_caseGUID.isEmpty() || !isTaskEvent(nDCID) || sDataID.isEmpty())
        return;
    try {
        // A page not made yet holds no rows.
        if (TabMade(3) && pic[2]->DeleteRow(sDataID) > 0)
            RefreshTaskTab();
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(currentErrorText());
    }
}

// The event names no case either, so the list is reloaded only if the contact stands on one of its
// rows.
void frmCHLCaseItem::prvContactUpdated(qint32, const QString &sDataID)
{
    if (m_caseGUID.isEmpty() || sDataID.isEmpty())
        return;
    try {
        if (!prvHeldContactsMayName(sDataID))
            return;
        if (TabPage(2)->HasRow(sDataID))
            RefreshContactTab();
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(currentErrorText());
    }
}

// Only the contact itself (1000) leaves every case; a contact taken off one case arrives as 2001 on
// the case group, with that case's GUID.
void frmCHLCaseItem::prvContactDeleted(qint32 nDCID, const QString &sDataID)
{
    if (m_caseGUID.isEmpty() || nDCID != PELK_DATACHANGE_ID_CONTACT || sDataID.isEmpty())
        return;
    try {
        if (prvHeldContactsMayName(sDataID))
            TabPage(2)->DeleteRow(sDataID);
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(currentErrorText());
    }
}
