// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard's pickers and captions by case type, the handlers of the pages' choices, the
// proposed case number, and the transfer of the case record to and from the pages.
#include "frmNewCase.h"

#include "NewCaseDataset.h"
#include "NewCaseHourRateList.h"
#include "NewCaseRules.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucBlockTextInput.h"
#include "PucContactSelector.h"
#include "PucMenuButton.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"
#include "mduPelk.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

namespace {

// Fills the pickers from lookup XML passed through the shared helper m_cDataCtrl, where LoadXml
// has to come before the ImageCombo fill that uses it. ApplyCaseTypeLayout refills them for a case
// type; after that, department and category narrow the list of reasons, and a chosen reason sets
// both of them in turn. Signal blockers keep selections made in code from setting off the click
// handlers, so code that wants a handler's effect calls it directly. ShowCaseData writes the
// record held by m_data to the controls, and ReadPage takes it back one page at a time.
constexpr qint32 kTwipsPerPixel = 15;
const QString kPlaceholder = QStringLiteral("（尚未选择）");

// Widgets carry working values in a dynamic "Tag" property: the contact type on lblContact, the
// side on pcsContact, the proposed number on txtCaseID. A widget that was not tagged gives an
// invalid QVariant and so an empty string.
QString tagOf(const QWidget *w)
{
    return w->property("Tag").toString();
}

void setTag(QWidget *w, const QString &sTag)
{
    w->setProperty("Tag", sTag);
}

QString numberText(qint64 n)
{
    return pelk::conv::numberText(n);
}

// The ID chosen in a picker; sFallback when nothing is chosen (the helper leaves its out alone).
QString chosenID(PcuDataCtrlHelper &helper, QComboBox *combo, const QString &sFallback = {})
{
    QString id = sFallback;
    helper.ImageCombo_GetSelectedItemIDString(combo, id);
    return id;
}

// Only a leaf counts as a choice. A current node with children gives an empty ID, which ReadPage
// stores as "no category".
QString chosenTreeID(PcuDataCtrlHelper &helper, QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree->currentItem();
    if (node && node->childCount() > 0)
        return QString();
    QString id;
    helper.TreeView_GetSelectedItemIDString(tree, id);
    return id;
}

// Throws rather than returns, so it belongs inside the caller's try block, whose catch shows the
// message.
void RequireLookup(const PdsLookupDataMgr *cLookup)
{
    if (!cLookup)
        throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法读取系统的基础数据列表。"));
}

} // namespace

// Pickers by case type.

void frmNewCase::ApplyCaseTypeLayout(qint32 t)
{
    const NewCaseRules::CaseTypeLayout l = NewCaseRules::LayoutForCaseType(t);
    // A type without a known layout keeps its captions, tags and category list, while the
    // visibility of the rows and the department list below are still set for it.
    if (l.known) {
        lblReasonCat->setText(l.reasonCatCaption);
        lblReason->setText(l.reasonCaption);
        // icReasonCat serves two purposes: reason categories when the layout names no business
        // type list, business types when it does. ReadPage therefore stores its choice in
        // different fields by case type.
        if (l.bizTypeList.isEmpty())
            LoadReasonCatList(QString(), 1);
        else
            LoadBizTypeList(l.bizTypeList, 1);
    }
    // Type 1 takes its reason from the editable picker icReason; the other types use the plain
    // text box txtReason in its place.
    icReason->setVisible(t == 1);
    txtReason->setVisible(t != 1);
    imgTrianglePhase->setVisible(t == 1);
    lblPhase->setVisible(t == 1);
    picPhase->setVisible(t == 1);

    // Runs after icReasonCat is filled, because the handler called next reads that picker: type 1
    // needs its category to load reasons, type 2 searches it for the department.
    LoadCaseCatList(t, 1);
    // Called by hand, as the fill above blocks the picker's signals. The handler goes by the
    // record's caseType and not by t, so the record must already hold the new type here.
    icCaseCat_Click();

    if (l.known) {
        lblChargeEmp->setText(l.chargeEmpCaption);
        // An empty caption means that the layout has nothing to say on the row, which then keeps
        // its present caption. Rows 3 and 4 are set together, depending on row 3's caption alone.
        if (!l.row1Caption.isEmpty())
            lblContact[1]->setText(l.row1Caption);
        if (!l.row3Caption.isEmpty()) {
            lblContact[3]->setText(l.row3Caption);
            // The tag is the contact type that pcsContact_LostFocus passes on and ShowMainContacts
            // matches against, so caption and tag have to change together.
            setTag(lblContact[3], l.row3Tag);
            lblContact[4]->setText(l.row4Caption);
            setTag(lblContact[4], l.row4Tag);
        }
        setTag(lblCaseName, l.namePattern);
        cmdChkConflict->setVisible(l.conflictCheck);
    }
    setTag(txtCaseName, tagOf(lblCaseName));
    // Type 2 hides contact rows 1 to 4; the loop starts at 1, so row 0 keeps its visibility for
    // every type.
    const bool rows = m_data->Data().caseType != 2;
    for (int i = 1; i < 5; ++i) {
        lblContact[size_t(i)]->setVisible(rows);
        pcsContact[size_t(i)]->setVisible(rows);
    }
    lblNeed4->setVisible(rows);
    if (m_bLoaded)
        HoldLargestSize();
}

// Puts an entry with an empty key at the top, so that choosing it reads as an empty ID. Callers
// keep the picker's signals blocked around this call, since the selection changes here.
void frmNewCase::InsertPlaceholder(QComboBox *combo, qint32 nSelect)
{
    combo->insertItem(0, QStringLiteral("\r") + kPlaceholder);
    combo->setItemData(0, QString(), PcuDataCtrlHelper::KeyRole);
    combo->setItemData(0, 0, PcuDataCtrlHelper::IndentRole);
    // nSelect counts from 1 with the placeholder included. With three loaded entries the count is
    // 4: nSelect 1 gives index 0, the placeholder, 2 gives the first real entry, and 0 or 5 gives
    // -1, no selection.
    combo->setCurrentIndex(nSelect >= 1 && nSelect <= combo->count() ? nSelect - 1 : -1);
    ClearPlaceholderText(combo);
    combo->update();
}

// Typed text survives: typing into an editable combo box leaves its current index alone, so index
// 0 does not prove that the placeholder is shown, and the text is compared with the entry's text
// as well.
void frmNewCase::ClearPlaceholderText(QComboBox *combo)
{
    // An editable picker on its placeholder shows an empty field, not the placeholder as typed text.
    if (combo->isEditable() && combo->currentIndex() == 0
        && combo->itemData(0, PcuDataCtrlHelper::KeyRole).toString().isEmpty()
        && combo->currentText() == combo->itemText(0))
        combo->setEditText(QString());
}

void frmNewCase::LoadCaseCatList(qint32 t, qint32 nSelect)
{
    // The fill and the selection change the current index several times. Callers run
    // icCaseCat_Click themselves, once the list is complete.
    const QSignalBlocker quiet(icCaseCat);
    try {
        RequireLookup(m_cLookupDataMgr);
        QString xml;
        if (!m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_l_case_category"), xml, QStringLiteral("index_str")))
            m_cLookupDataMgr->RaiseLastError();
        if (!m_cDataCtrl->LoadXml(xml))
            m_cDataCtrl->RaiseLastError();
        if (!m_cDataCtrl->ImageCombo_LoadHierData(icCaseCat, QStringLiteral("_guid_"), QStringLiteral("_pguid_"),
                                                  QStringLiteral("_code_"), QStringLiteral("_name_"),
                                                  QStringLiteral("case_type_flag")))
            m_cDataCtrl->RaiseLastError();
        // TagRole holds the entry's case_type_flag from the fill above. Going from the last entry
        // down keeps the indexes still to be visited valid: removing entry 2 of 0 to 3 moves only
        // entry 3, which has been checked already.
        for (int i = icCaseCat->count() - 1; i >= 0; --i) {
            if (!NewCaseRules::DepartmentOffered(icCaseCat->itemData(i, PcuDataCtrlHelper::TagRole).toString(), t))
                icCaseCat->removeItem(i);
        }
    } catch (...) {
        // After a failure the picker gets neither the placeholder nor a selection from here; the
        // caller is not told and carries on.
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return;
    }
    InsertPlaceholder(icCaseCat, nSelect);
}

void frmNewCase::LoadReasonCatList(const QString &sCaseCatGUID, qint32 nSelect)
{
    const QSignalBlocker quiet(icReasonCat);
    try {
        RequireLookup(m_cLookupDataMgr);
        QString xml;
        if (!m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_l_case_reason_cat"), xml, QStringLiteral("_uid_")))
            m_cLookupDataMgr->RaiseLastError();
        if (!m_cDataCtrl->LoadXml(xml))
            m_cDataCtrl->RaiseLastError();
        // The department's categories, whatever the case of the stored GUIDs.
        if (!sCaseCatGUID.isEmpty()) {
            // An empty department GUID skips this block and keeps the categories of all
            // departments.
            PcuDataset ds;
            const QString block = QStringLiteral("D");
            ds.AddData(block, xml);
            // Dataset rows are numbered from 1, and deleting from the last row down leaves the
            // numbers of the remaining ones unchanged.
            for (qint32 i = ds.GetDataRowCount(block); i >= 1; --i) {
                const PcuGeneralItemsPtr row = ds.GetDataRowColItems(block, i);
                // A row that cannot be read is dropped like one of another department.
                if (!row || !NewCaseRules::SameGuid(row->GetItemValueByName(QStringLiteral("case_cat_guid")), sCaseCatGUID))
                    ds.DeleteDataRow(block, i);
            }
            // The reduced block is loaded into the helper again. Without this second LoadXml the
            // fill below would still use the full list loaded before.
            xml.clear();
            ds.GetData(block, xml);
            if (!m_cDataCtrl->LoadXml(xml))
                m_cDataCtrl->RaiseLastError();
        }
        if (!m_cDataCtrl->ImageCombo_LoadHierData(icReasonCat, QStringLiteral("_guid_"), QStringLiteral("_pguid_"),
                                                  QStringLiteral("index_str"), QStringLiteral("_name_"),
                                                  QStringLiteral("system_flag")))
            m_cDataCtrl->RaiseLastError();
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return;
    }
    InsertPlaceholder(icReasonCat, nSelect);
}

// Narrows the reasons in two steps: first by category, through the category's _uid_ code, then by
// department, on the filled picker. The list is rebuilt from the lookup data on each call, so an
// earlier choice of reason is lost.
void frmNewCase::LoadReasonList(const QString &sCaseCatGUID, const QString &sReasonCatGUID, qint32 nSelect)
{
    const QSignalBlocker quiet(icReason);
    try {
        RequireLookup(m_cLookupDataMgr);
        QString uid;
        // A category that is not found, such as an empty GUID from the placeholder, leaves uid
        // empty, and the empty code goes on to ReasonsUnderCategory.
        if (const PcuGeneralItemsPtr cat = m_cLookupDataMgr->QueryLookupDataRowData(
                QStringLiteral("s_l_case_reason_cat"), QStringLiteral("_guid_"), sReasonCatGUID))
            uid = cat->GetItemValueByName(QStringLiteral("_uid_"));
        QString xml;
        if (!m_cLookupDataMgr->GetLookupDataXml(QStringLiteral("s_l_case_reason"), xml, QStringLiteral("_uid_")))
            m_cLookupDataMgr->RaiseLastError();
        // The prefix is compared in code: a code is never put into an expression.
        if (!m_cDataCtrl->LoadXml(NewCaseRules::ReasonsUnderCategory(xml, uid)))
            m_cDataCtrl->RaiseLastError();
        if (!m_cDataCtrl->ImageCombo_LoadHierData(icReason, QStringLiteral("_guid_"), QStringLiteral("_pguid_"),
                                                  QStringLiteral("index_str"), QStringLiteral("_name_"),
                                                  QStringLiteral("case_cat_guid")))
            m_cDataCtrl->RaiseLastError();
        // The choice is made over the complete list, from each entry's department and depth in the
        // hierarchy, before anything is removed.
        QList<NewCaseRules::PickerItem> items;
        for (int i = 0; i < icReason->count(); ++i)
            items.append({icReason->itemData(i, PcuDataCtrlHelper::TagRole).toString(),
                          icReason->itemData(i, PcuDataCtrlHelper::IndentRole).toInt()});
        const QList<bool> keep = NewCaseRules::KeepForDepartment(items, sCaseCatGUID);
        // keep is indexed by the positions before removal, so the loop must run from the end;
        // forwards, the first removal would pair the later entries with the wrong flags.
        for (int i = icReason->count() - 1; i >= 0; --i) {
            if (!keep.at(i))
                icReason->removeItem(i);
        }
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return;
    }
    InsertPlaceholder(icReason, nSelect);
}

// Fills icReasonCat with business types. Unlike the other loaders it adds no placeholder, so
// nSelect 1 picks the first real type.
void frmNewCase::LoadBizTypeList(const QString &sListID, qint32 nSelect)
{
    const QSignalBlocker quiet(icReasonCat);
    try {
        RequireLookup(m_cLookupDataMgr);
        QString xml;
        if (!m_cLookupDataMgr->GetLookupDataXml(sListID, xml))
            m_cLookupDataMgr->RaiseLastError();
        if (!m_cDataCtrl->LoadXml(xml))
            m_cDataCtrl->RaiseLastError();
        // The department GUID goes into the tag, by which icCaseCat_Click finds the type of a
        // department and icReasonCat_Click the department of a type.
        if (!m_cDataCtrl->ImageCombo_LoadData(icReasonCat, QStringLiteral("_guid_"), QStringLiteral("_name_"), QString(),
                                              QStringLiteral("case_cat_guid")))
            m_cDataCtrl->RaiseLastError();
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return;
    }
    // A number out of range leaves the selection as the fill left it.
    if (nSelect >= 1 && nSelect <= icReasonCat->count())
        icReasonCat->setCurrentIndex(nSelect - 1);
    icReasonCat->update();
}

// Sets department and category to those of the chosen reason. A reason missing from the lookup
// data ends in an error message before either picker is touched.
void frmNewCase::SyncReasonClassification(const QString &sReasonGUID)
{
    try {
        RequireLookup(m_cLookupDataMgr);
        const PcuGeneralItemsPtr row =
            m_cLookupDataMgr->QueryLookupDataRowData(QStringLiteral("s_l_case_reason"), QStringLiteral("_guid_"), sReasonGUID);
        if (!row)
            throw pelk::Error(-1, QStringLiteral("Specified Reason GUID can't be found."));
        const QString dept = row->GetItemValueByName(QStringLiteral("case_cat_guid"));
        const QString cat = row->GetItemValueByName(QStringLiteral("reason_cat_guid"));
        // With signals on, the selections below could run icCaseCat_Click or icReasonCat_Click,
        // and LoadReasonList would replace the list from which the reason has just been chosen.
        const QSignalBlocker quietDept(icCaseCat);
        const QSignalBlocker quietCat(icReasonCat);
        // A department that already matches is left alone, which also saves a new request for a
        // number. On a change ProposeCaseID is called here, because the blocked handler does not
        // get to do it.
        if (!NewCaseRules::SameGuid(dept, chosenID(*m_cDataCtrl, icCaseCat))) {
            m_cDataCtrl->ImageCombo_SelectItemByIDString(icCaseCat, dept);
            ProposeCaseID();
        }
        if (!NewCaseRules::SameGuid(cat, chosenID(*m_cDataCtrl, icReasonCat)))
            m_cDataCtrl->ImageCombo_SelectItemByIDString(icReasonCat, cat);
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

// Handlers.

void frmNewCase::icCaseCat_Click()
{
    QString dept;
    if (!m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icCaseCat, dept))
        return;
    switch (m_data->Data().caseType) {
    case 1: {
        QString cat;
        // Without a category there is no list to load, and the return also skips the number
        // proposal at the end.
        if (!m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icReasonCat, cat))
            return;
        LoadReasonList(dept, cat, 1);
        break;
    }
    // Selects the first business type that belongs to the department; if none does, the current
    // type stays. The blocker stops icReasonCat_Click from answering with a selection in
    // icCaseCat.
    case 2: {
        const QSignalBlocker quiet(icReasonCat);
        for (int i = 0; i < icReasonCat->count(); ++i) {
            if (NewCaseRules::SameGuid(icReasonCat->itemData(i, PcuDataCtrlHelper::TagRole).toString(), dept)) {
                icReasonCat->setCurrentIndex(i);
                break;
            }
        }
        icReasonCat->update();
        break;
    }
    default:
        break;
    }
    // The proposed number is requested for the department, so a new department needs a new
    // proposal.
    ProposeCaseID();
}

void frmNewCase::icReasonCat_Click()
{
    QString id;
    if (!m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icReasonCat, id))
        return;
    switch (m_data->Data().caseType) {
    case 1: {
        QString dept;
        // The reasons depend on both pickers, so nothing is loaded until a department can be read
        // too.
        if (m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icCaseCat, dept))
            LoadReasonList(dept, id, 1);
        break;
    }
    case 2: {
        QString deptOfType;
        // The reverse of the type 2 step in icCaseCat_Click: the tag names the type's department.
        // A type without one leaves the department as it is.
        if (m_cDataCtrl->ImageCombo_GetSelectedItemTag(icReasonCat, deptOfType) && !deptOfType.isEmpty()) {
            const QSignalBlocker quiet(icCaseCat);
            m_cDataCtrl->ImageCombo_SelectItemByIDString(icCaseCat, deptOfType);
        }
        break;
    }
    default:
        break;
    }
}

// The placeholder, with its empty ID, only has its text cleared. A real reason also brings
// department and category into line with it.
void frmNewCase::icReason_Click()
{
    ClearPlaceholderText(icReason);
    QString id;
    if (m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icReason, id) && !id.isEmpty())
        SyncReasonClassification(id);
}

// A locked field takes the button colour to look read-only. Unlocking takes the base colour from
// the window's palette, not from the field's own, which may still hold the locked colour.
void frmNewCase::SetOpposingRoleLocked(bool bLocked)
{
    QPalette pal = txtCaseOpposingRole->palette();
    pal.setColor(QPalette::Base, palette().color(bLocked ? QPalette::Button : QPalette::Base));
    txtCaseOpposingRole->setPalette(pal);
    txtCaseOpposingRole->setReadOnly(bLocked);
}

// Derives the opposing role from the role just chosen. A role with a fixed counterpart fills and
// locks the field; one without empties it and leaves it open for typing.
void frmNewCase::icCaseRole_Click()
{
    if (m_sRoleListXml.isEmpty())
        return;
    txtCaseOpposingRole->setText(NewCaseRules::OpposingRoleOf(m_sRoleListXml, icCaseRole->currentText()));
    const bool locked = !txtCaseOpposingRole->text().trimmed().isEmpty();
    // ReadPage has no step for the opposing role, so the derived name goes into the record here.
    // An unlocked field starts again from an empty name.
    m_data->Data().roleOpposingName = locked ? txtCaseOpposingRole->text() : QString();
    SetOpposingRoleLocked(locked);
}

// For showing a stored case: the stored name stays and only the lock is worked out, whereas
// icCaseRole_Click would overwrite the name with the derived one.
void frmNewCase::RefreshOpposingRoleLock()
{
    if (m_sRoleListXml.isEmpty())
        return;
    const QString stored = m_data->Data().roleOpposingName;
    txtCaseOpposingRole->setText(stored);
    SetOpposingRoleLocked(NewCaseRules::StoredOpposingRoleLocked(m_sRoleListXml, stored, icCaseRole->currentText()));
}

void frmNewCase::icChargeEmp_Click()
{
    // Must come before ProposeCaseID, which sends m_sChargeEmpGUID with its request.
    m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icChargeEmp, m_sChargeEmpGUID);
    QString contact;
    // The picker's key is the employee; its tag is the contact that stands for the employee among
    // the case's contacts.
    m_cDataCtrl->ImageCombo_GetSelectedItemTag(icChargeEmp, contact);
    QString name;
    m_cDataCtrl->ImageCombo_GetSelectedItemText(icChargeEmp, nullptr, &name);
    ProposeCaseID();
    // Builds by hand the contact row that a contact selector would otherwise supply, with type and
    // side both 1 as in the call below.
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), contact);
    row.Add(QStringLiteral("contact_guid"), contact);
    row.Add(QStringLiteral("emp_guid"), m_sChargeEmpGUID);
    row.Add(QStringLiteral("display_name"), name);
    row.Add(QStringLiteral("case_contact_type"), QStringLiteral("1"));
    row.Add(QStringLiteral("case_contact_side"), QStringLiteral("1"));
    row.Add(QStringLiteral("share_level"), QStringLiteral("1"));
    // A refused contact empties the picker, with signals blocked so that this does not run the
    // handler again. The hour rates are rebuilt only after the contact is accepted.
    if (!SetCaseContact(1, 1, contact, row)) {
        const QSignalBlocker quiet(icChargeEmp);
        icChargeEmp->setCurrentIndex(-1);
        icChargeEmp->setEditText(QString());
        return;
    }
    RebuildHourRates();
}

// Hands the contact in one row to SetCaseContact. It runs when focus leaves the row, and
// ShowMainContacts calls it for each row that it fills from the record.
void frmNewCase::pcsContact_LostFocus(int nIndex)
{
    if (nIndex < 0 || nIndex >= int(pcsContact.size()))
        return;
    PucContactSelector *selector = pcsContact[size_t(nIndex)];
    const qint32 side = ThisUtils::StrToLong(tagOf(selector), 0);
    QString contact;
    PcuGeneralItems data;
    selector->GetContactData(contact, &data);
    // Type and side come from different widgets: the type from the caption's tag, the side from
    // the selector's. The type is read afresh each time, as ApplyCaseTypeLayout retags rows 3 and
    // 4.
    const qint32 type = ThisUtils::StrToLong(tagOf(lblContact[size_t(nIndex)]), 0);
    if (!SetCaseContact(type, side, contact, data)) {
        try {
            // The refused contact is removed and the user is put back in the row. An error while
            // doing so is swallowed, and the handler ends the same way.
            selector->Clear();
            selector->setFocus();
        } catch (...) {
        }
        return;
    }
    // The case name is brought up to date for contacts of these two types only.
    if (type == 4 || type == 44)
        UpdateCaseName(true);
}

void frmNewCase::cmdChkConflict_Click()
{
    if (RunConflictCheck(false) == 0)
        ThisUtils::ShowInfoMsg(QStringLiteral("所输入的联系人不存在潜在冲突。"));
}

void frmNewCase::cmdExtraContact_Click()
{
    if (EditExtraContacts())
        RebuildHourRates();
}

void frmNewCase::icChargeType_Click()
{
    QString id;
    if (!m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icChargeType, id))
        return;
    ApplyChargeTypeLayout(ThisUtils::StrToLong(id, 0));
}

void frmNewCase::HoldLargestSize()
{
    // The window is as large as its largest page in any layout the charge page takes, and never
    // shrinks: neither the page shown nor a choice on it moves the buttons.
    QSize largest = tabNewCase->minimumSize().expandedTo(tabNewCase->sizeHint());
    QString id;
    const bool chosen = m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icChargeType, id);
    // Each layout is really applied to the page and measured, then the one for the user's choice
    // is put back after the loop. With nothing chosen that is the layout for 0.
    for (const qint32 type : NewCaseRules::ChargeTypesWithOwnLayout()) {
        ApplyChargeTypeLayout(type);
        // A layout caches its size hint. Dropping the cache makes the next hint count the widgets
        // just shown or hidden.
        icChargeType->parentWidget()->layout()->invalidate();
        // Width and height grow separately: 600 by 400 followed by 580 by 450 gives 600 by 450.
        // Starting from the present minimum means that a later call can only enlarge the result.
        largest = largest.expandedTo(tabNewCase->sizeHint());
    }
    ApplyChargeTypeLayout(chosen ? ThisUtils::StrToLong(id, 0) : 0);
    tabNewCase->setMinimumSize(largest);
}

void frmNewCase::ApplyChargeTypeLayout(qint32 nChargeType)
{
    // The remark height in the layout is in twips and is divided by 15 at the end of this method,
    // so a value of 1500 would become 100 pixels.
    const NewCaseRules::ChargeTypeLayout l = NewCaseRules::LayoutForChargeType(nChargeType);
    // The casts give the list a single element type; the range-based loop cannot deduce one from
    // pointers to different widget classes.
    for (QWidget *w : {static_cast<QWidget *>(lblCaseValue), static_cast<QWidget *>(txtCaseValue),
                       static_cast<QWidget *>(lblNeed5), static_cast<QWidget *>(lblCaseValueUnit)})
        w->setVisible(l.caseValue);
    for (QWidget *w : {static_cast<QWidget *>(lblChargePercentage), static_cast<QWidget *>(txtChargePercentage),
                       static_cast<QWidget *>(lblChargePercentageUnit)})
        w->setVisible(l.percentage);
    lblChargeBasePay->setVisible(l.basePayCaption);
    lblChargeBasePay2->setVisible(l.agreedPayCaption);
    txtChargeBasePay->setVisible(l.basePay);
    lblChargeBasePayUnit->setVisible(l.basePay);
    lblChargeAgreement->setVisible(true);
    pbtChargeAgreement->setVisible(true);
    lblHourChargeRate->setVisible(l.hourRates);
    rcHourChargeRate->setVisible(l.hourRates);
    // The layout places the remark below what shows; its least height is the one of the charge type.
    pbtChargeAgreement->setMinimumHeight(l.remarkHeight / kTwipsPerPixel);
}

void frmNewCase::cmdDealershipSel_Click()
{
    PcuGeneralItems options;
    options.Add(QStringLiteral("caseguid"), caseguid());
    QVariant result;
    try {
        // Thrown inside the try block, so a missing host is reported in the same way as a failed
        // command.
        if (!m_cHostObj)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        if (!m_cHostObj->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("mgmt.selectdealership"), &options), &result))
            m_cHostObj->RaiseLastError();
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return;
    }
    const QString picked = result.toString();
    // An empty result leaves the text as it is.
    if (picked.isEmpty())
        return;
    QString old;
    pbtCaseDealership->GetText(old, 0, false);
    // The pick is joined to the text already in the field, so repeated picks add up and do not
    // replace what was typed.
    pbtCaseDealership->SetText(NewCaseRules::AppendDealership(old, picked));
}

void frmNewCase::cmdCaseInfo_Click()
{
    // Only a case not yet created brings up the question. An existing one is saved without asking,
    // so the sheet is printed from what was just saved; if saving or numbering fails, nothing is
    // printed.
    if (!m_bCaseCreated &&
        !ThisUtils::ShowYesNoMsg(QStringLiteral("卷宗须保存之后才可以打印收案信息表，现在保存卷宗？"), QString(), true))
        return;
    if (!SaveCase(false))
        return;
    // The sheet is filed with the case under its number: the stored case takes it now, as the finish
    // would (which then keeps it), since a draft has none for the sheet to show.
    if (!GenerateCaseID())
        return;
    ShowAssignedCaseID();
    PrintCaseInfoForm(caseguid());
}

// Fills the number box unless the user has typed a number. The box's tag remembers the last
// proposal: tag "A7" with text "A7" may be replaced, tag "A7" with text "B1" stays. An emptied box
// gets a proposal again.
void frmNewCase::ProposeCaseID()
{
    try {
        const QString shown = txtCaseID->text().trimmed();
        if (!shown.isEmpty() && shown != tagOf(txtCaseID).trimmed())
            return;
        // The number the owner gave, not one the user typed and a page read took into the record.
        if (!m_sAssignedCaseID.isEmpty()) {
            txtCaseID->setText(m_sAssignedCaseID);
            return;
        }
        // With nothing chosen the helper leaves m_sCaseCatID alone, so the request uses the
        // department from an earlier call.
        m_cDataCtrl->ImageCombo_GetSelectedItemIDString(icCaseCat, m_sCaseCatID);
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_cDataAccess);
        // The cast gives null both for a missing object and for one without this interface; both
        // end in the same error.
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), m_sChargeEmpGUID);
        params.Add(QStringLiteral("categoryguid"), m_sCaseCatID);
        QString rowXml;
        if (!engine->SimpleGetDataItem(QStringLiteral("case.getcurcaseidseqno"), &params, rowXml, true))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine->GetLastError());
        PcuGeneralItems row;
        QString proposed;
        // An empty or unreadable answer leaves the proposal empty, which clears the box and the
        // tag below without a message.
        if (!rowXml.isEmpty() && row.Parse(rowXml))
            proposed = row.GetItemValueByName(QStringLiteral("caseid"));
        // Tag and text take the same value, and that equality is how the next call recognises a
        // proposal. ReadPage hands both to TypedCaseID for the same distinction.
        setTag(txtCaseID, proposed);
        txtCaseID->setText(proposed);
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

// Steps of the other pages.

bool frmNewCase::eventFilter(QObject *watched, QEvent *event)
{
    // The number boxes are handled first: when NumberBoxEvent returns true the event goes no
    // further, otherwise the base class decides.
    for (QLineEdit *box : {txtCaseValue, txtChargeBasePay, txtChargePercentage, txtCaseID}) {
        if (watched == box)
            return NumberBoxEvent(box, event) || QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < int(pcsContact.size()); ++i) {
            // A contact selector passes its focus on to an inner widget, so the event comes from
            // that widget and is matched through focusProxy. The event is not consumed, and the
            // widget still handles its own loss of focus.
            if (pcsContact[size_t(i)]->focusProxy() == watched) {
                pcsContact_LostFocus(i);
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The record on the pages.

void frmNewCase::ShowCaseData()
{
    // A reference to the live record, not a copy: what the handlers called below change in the
    // record shows up in r at once.
    const NewCaseDataset::Record &r = m_data->Data();
    ProposeCaseID();
    chkAid->setChecked(r.legalAidFlag);
    // setChecked does not emit clicked, so the handler is called by hand, as is optCaseType_Click
    // below.
    chkAid_Click();
    m_cDataCtrl->ImageCombo_SelectItemByIDString(icCaseAbroad, numberText(r.abroadType));
    // Case types 1, 2 and 4 belong to option buttons 0, 1 and 2. Any other value gives -1, and the
    // fields that depend on the type are passed over.
    const int typeIndex = r.caseType == 1 ? 0 : r.caseType == 2 ? 1 : r.caseType == 4 ? 2 : -1;
    if (typeIndex >= 0) {
        // The record's own choices, taken before the layout resets the pickers.
        const QString dept = r.categoryGuid;
        const QString reason = r.reasonGuid;
        const QString reasonCat = r.reasonCatGuid;
        const QString note = r.reasonNote;
        const qint32 phase = r.phase;
        const qint32 role = r.role;
        optCaseType[size_t(typeIndex)]->setChecked(true);
        optCaseType_Click(typeIndex);
        // Without the blocker this selection could run icCaseCat_Click, which reloads the reasons
        // for type 1.
        const QSignalBlocker quietDept(icCaseCat);
        if (!dept.isEmpty())
            m_cDataCtrl->ImageCombo_SelectItemByIDString(icCaseCat, dept);
        if (typeIndex == 0) {
            const QSignalBlocker quietReason(icReason);
            // A reason from the list sets its department and category through icReason_Click. A
            // typed one has no GUID, so its category is selected by itself and the note goes into
            // the edit field with no entry selected.
            if (!reason.isEmpty()) {
                m_cDataCtrl->ImageCombo_SelectItemByIDString(icReason, reason);
                icReason_Click();
            } else {
                const QSignalBlocker quietCat(icReasonCat);
                m_cDataCtrl->ImageCombo_SelectItemByIDString(icReasonCat, reasonCat);
                icReason->setCurrentIndex(-1);
                icReason->setEditText(note);
            }
            m_cDataCtrl->ImageCombo_SelectItemByIDString(icCasePhase, numberText(phase));
            m_cDataCtrl->ImageCombo_SelectItemByIDString(icCaseRole, numberText(role));
            if (!m_sRoleListXml.isEmpty())
                RefreshOpposingRoleLock();
            else
                txtCaseOpposingRole->setText(m_data->Data().roleOpposingName);
            txtReason->clear();
        } else {
            // For these types the record keeps the business type in reasonGuid, so it is selected
            // in icReasonCat. The handler then sets the matching department for type 2.
            if (!reason.isEmpty()) {
                const QSignalBlocker quietCat(icReasonCat);
                m_cDataCtrl->ImageCombo_SelectItemByIDString(icReasonCat, reason);
                icReasonCat_Click();
            }
            txtReason->setText(note);
        }
    }
    // The stored way of taking the case, not the picker's first entry; a new case (0, no way chosen)
    // keeps that entry.
    if (r.takeType != 0)
        m_cDataCtrl->ImageCombo_SelectItemByIDString(icCaseTake, numberText(r.takeType));
    // Comes after the case type layout, because contacts are matched to rows by the tags of the
    // captions.
    ShowMainContacts();
    // Written after the contacts: one of type 4 or 44 runs UpdateCaseName, and the stored name has
    // to win. r may have been changed by then, but only through the record itself.
    txtCaseName->setText(r.caseName.trimmed());
    pbtCaseDesc->SetText(r.caseDesc);
    pbtCaseDealership->SetText(r.dealershipValues);
    m_cDataCtrl->ImageCombo_SelectItemByIDString(icChargeType, numberText(r.chargeType));
    // Called directly so that the fields fit the stored charge type even when the selection does
    // not change and no signal is sent.
    icChargeType_Click();
    ThisUtils::SetTextBoxNumber(txtCaseValue, r.caseValue, false);
    ThisUtils::SetTextBoxNumber(txtChargeBasePay, r.chargeBasePay, false);
    ThisUtils::SetTextBoxNumber(txtChargePercentage, r.chargePercentage, false);
    pbtChargeAgreement->SetText(r.chargeAgreement);
    FillHourRateGrid(r.hourRates);
    // The menu entry for opening the agreement is usable only when the record names a file.
    if (PucMenuItem *open = cmdAgreement->Item(QStringLiteral("OPEN")))
        open->SetEnabled(!r.agreementFileGuid.isEmpty());
    ShowAgreementState();
    SelectTreeNode(tvSFBCategory, r.sfbCategoryGuid, txtSFBCategory);
    m_cDataCtrl->ImageCombo_SelectItemByIDString(icAidType, numberText(r.laAidType));
    m_cDataCtrl->ImageCombo_SelectItemByIDString(icAidFromType, numberText(r.laFromType));
    m_cDataCtrl->ImageCombo_SelectItemByIDString(icAidHandlerType, numberText(r.laHandlerType));
    SelectTreeNode(tvAidCategory, r.laCategoryGuid, txtAidCategory);
    chkAidDeath->setChecked(r.laDeathFlag);
    pbtCaseSolution->SetText(r.caseSolution);
    // An invalid date and the zero date both count as "not set"; the page then proposes the
    // current time.
    const bool noStart = !r.startDate.isValid() || r.startDate == pelk::conv::zeroDateTime();
    dtpStart->setDateTime(noStart ? QDateTime::currentDateTime() : r.startDate);
    chkOpenCase->setChecked(r.openOnFinish);
}

void frmNewCase::ShowMainContacts()
{
    PcuDataset rows;
    const QString block = QStringLiteral("D");
    // The loop runs over a dataset of its own, so it does not depend on what SetCaseContact does
    // to the record in the meantime.
    rows.AddData(block, m_data->Data().mainContacts);
    const qint32 count = rows.GetDataRowCount(block);
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rows.GetDataRowColItems(block, i);
        if (!row)
            continue;
        const qint32 type = ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("case_contact_type")), 0);
        // Type 1 is the employee picker and has no selector row. The handler is called by hand,
        // behind the blocker, so that it runs once.
        if (type == 1) {
            const QSignalBlocker quiet(icChargeEmp);
            m_cDataCtrl->ImageCombo_SelectItemByIDString(icChargeEmp, row->GetItemValueByName(QStringLiteral("emp_guid")));
            icChargeEmp_Click();
            continue;
        }
        for (int j = 0; j < 5; ++j) {
            // Each row with this type in its tag takes the contact, so where several stored
            // contacts share a type, the last one stays in the row.
            if (ThisUtils::StrToLong(tagOf(lblContact[size_t(j)]), 0) == type) {
                pcsContact[size_t(j)]->SetContactData(row->GetItemValueByName(QStringLiteral("contact_guid")));
                // Filling a selector moves no focus, so the handler is run as if the user had just
                // left the row.
                pcsContact_LostFocus(j);
            }
        }
    }
}

// Takes one page's controls into the record; an unknown page number changes nothing. For many
// pickers the fallback passed to chosenID is the record's own value, so a picker with nothing
// chosen does not wipe what was stored.
void frmNewCase::ReadPage(qint32 p)
{
    NewCaseDataset::Record &r = m_data->Data();
    PcuDataCtrlHelper &h = *m_cDataCtrl;
    switch (p) {
    case 0: {
        r.caseId = NewCaseRules::TypedCaseID(txtCaseID->text(), tagOf(txtCaseID));
        r.legalAidFlag = chkAid->isChecked();
        // Here the fallback is -1 and not the stored value, so "nothing chosen" can be told from
        // type 0.
        r.abroadType = ThisUtils::StrToLong(chosenID(h, icCaseAbroad, QStringLiteral("-1")), -1);
        r.categoryGuid = chosenID(h, icCaseCat, r.categoryGuid);
        // The code is looked up by the department's GUID; the picker's own text is used only when
        // that finds nothing, and the code is empty if both fail.
        QString code = GetCaseCategoryCode(r.categoryGuid);
        if (code.isEmpty() && !h.ImageCombo_GetSelectedItemText(icCaseCat, &code))
            code.clear();
        r.category = code;
        r.takeType = qint16(ThisUtils::StrToLong(chosenID(h, icCaseTake, numberText(r.takeType)), 0));
        // No page reads caseType itself; the record must already hold the type that is shown, or
        // the wrong fields are read.
        if (r.caseType == 1) {
            r.reasonCatGuid = chosenID(h, icReasonCat, r.reasonCatGuid);
            // A typed reason has no item: the reason GUID is then empty.
            const bool bItemShown = icReason->currentIndex() >= 0
                && icReason->currentText() == icReason->itemText(icReason->currentIndex());
            // An entry counts only while the field still shows its exact text. If the user picks
            // "X" and extends it to "X abc", the index stays but the texts differ, so the GUID is
            // empty and the note becomes "X abc".
            r.reasonGuid = bItemShown ? chosenID(h, icReason, QString()) : QString();
            r.bizTypeName.clear();
            if (!r.reasonGuid.isEmpty()) {
                QString name;
                h.ImageCombo_GetSelectedItemText(icReason, nullptr, &name);
                r.reasonNote = name;
            } else if (bItemShown) {
                // The placeholder shown is no typed reason: the reason is still to be chosen.
                r.reasonNote.clear();
            } else {
                // A placeholder whose text was cleared also ends up here, and gives an empty note.
                r.reasonNote = icReason->currentText().trimmed();
            }
            r.phase = ThisUtils::StrToLong(chosenID(h, icCasePhase, numberText(r.phase)), 0);
            r.role = ThisUtils::StrToLong(chosenID(h, icCaseRole, numberText(r.role)), 0);
        } else {
            // In this branch icReasonCat lists business types, so its key goes into reasonGuid and
            // its text into bizTypeName, while the free description comes from txtReason.
            r.reasonGuid = chosenID(h, icReasonCat, r.reasonGuid);
            r.bizTypeName = icReasonCat->currentText();
            r.reasonNote = txtReason->text().trimmed();
            // Phase and role exist for type 1 only; clearing them removes values left from before
            // a change of type.
            r.phase = 0;
            r.role = 0;
        }
        break;
    }
    case 1:
        r.caseName = txtCaseName->text().trimmed();
        r.chargeEmpGuid = chosenID(h, icChargeEmp, r.chargeEmpGuid);
        break;
    case 2:
        // The description up to the column's 500 characters (longer reads empty, as the page check
        // reports); the authorities whole, as their column holds any length.
        pbtCaseDesc->GetText(r.caseDesc, 500, false);
        pbtCaseDealership->GetText(r.dealershipValues, 0, false);
        break;
    case 3:
        // A percentage that never left its box is limited as well.
        NumberBox_LostFocus(txtChargePercentage);
        r.chargeType = ThisUtils::StrToLong(chosenID(h, icChargeType, numberText(r.chargeType)), 0);
        // Thousands separators are taken out before the conversion: "12,500.50" is read as
        // 12500.50.
        r.caseValue = ThisUtils::StrToDouble(QString(txtCaseValue->text()).remove(QLatin1Char(',')), 0);
        r.chargeBasePay = ThisUtils::StrToDouble(QString(txtChargeBasePay->text()).remove(QLatin1Char(',')), 0);
        r.chargePercentage = ThisUtils::StrToDouble(QString(txtChargePercentage->text()).remove(QLatin1Char(',')), 0);
        pbtChargeAgreement->GetText(r.chargeAgreement, 1000, false);
        {
            QString rates;
            ReadHourRateGrid(rates);
            r.hourRates = rates;
        }
        break;
    case 4:
        // Unlike the pickers with a fallback, a tree without a chosen leaf empties the stored
        // category.
        r.sfbCategoryGuid = chosenTreeID(h, tvSFBCategory);
        break;
    case 5:
        r.laCategoryGuid = chosenTreeID(h, tvAidCategory);
        // Nothing chosen is stored as 0 here; the earlier value in the record is not kept.
        r.laAidType = ThisUtils::StrToLong(chosenID(h, icAidType, QStringLiteral("0")), 0);
        r.laHandlerType = ThisUtils::StrToLong(chosenID(h, icAidHandlerType, QStringLiteral("0")), 0);
        r.laFromType = ThisUtils::StrToLong(chosenID(h, icAidFromType, QStringLiteral("0")), 0);
        r.laDeathFlag = chkAidDeath->isChecked();
        break;
    case 6:
        // Limited to 500 characters, like the description on page 2.
        pbtCaseSolution->GetText(r.caseSolution, 500, false);
        r.startDate = dtpStart->dateTime();
        r.openOnFinish = chkOpenCase->isChecked();
        break;
    default:
        break;
    }
}

// Reads the pages in tab order, whichever is showing. Page numbers are tab indexes, so a change in
// the order of the tabs has to be matched in ReadPage.
void frmNewCase::ReadAllPages()
{
    for (qint32 p = 0; p < tabNewCase->count(); ++p)
        ReadPage(p);
}
