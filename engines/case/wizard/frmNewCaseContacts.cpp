// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard's contacts: one row per role, the case name built from the parties, the
// conflict check of all contacts, the extra contacts, the check of our side's contact data, and the
// hour-rate table of the firm's people on the case.
#include "frmNewCase.h"

#include "NewCaseContacts.h"
#include "NewCaseDataset.h"
#include "NewCaseHourRateList.h"
#include "frmCaseExtraContact.h"
#include "frmContactConflictViewer.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucListView.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"
#include "mduPelk.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkMessage.h"

#include <QtGui/QFont>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

namespace {

// The role list serves two purposes: GetContactTypeName finds a role's name by its _type_, and
// SetupHourRateGrid keeps the rows whose emp_flag is not zero as the roles for the rate grid.
const QString kTypeList = QStringLiteral("s_s_case_contact_type");
const QString kNoOwner = QStringLiteral("没有接收卷宗数据的对象。");

// The rate grid: employee (hidden key), name, role, rate, and the remark the rows carry along unseen.
const char16_t kRateColumns[] =
    u"<def>"
    u"<col field=\"emp_guid\" caption=\"\" capalign=\"c\" align=\"l\" width=\"4\" visible=\"0\" selectable=\"0\" removable=\"0\" resizable=\"0\" editable=\"0\" sortable=\"0\"/>"
    u"<col field=\"emp_name\" caption=\"姓\u3000名\" capalign=\"c\" align=\"l\" width=\"80\" visible=\"1\" selectable=\"1\" removable=\"0\" resizable=\"1\" editable=\"0\" sortable=\"0\"/>"
    u"<col field=\"contact_type\" caption=\"身\u3000份\" capalign=\"c\" align=\"l\" width=\"100\" visible=\"1\" selectable=\"1\" removable=\"0\" resizable=\"1\" editable=\"0\" sortable=\"0\"/>"
    u"<col field=\"hour_rate\" caption=\"小时费率\" capalign=\"c\" align=\"r\" width=\"80\" visible=\"1\" selectable=\"1\" removable=\"0\" resizable=\"1\" editable=\"1\" sortable=\"0\"/>"
    u"<col field=\"remark\" caption=\"\" capalign=\"c\" align=\"l\" width=\"4\" visible=\"0\" selectable=\"0\" removable=\"0\" resizable=\"0\" editable=\"0\" sortable=\"0\"/>"
    u"</def>";
constexpr qint32 kRateMaxLength = 8;

// Reads the text kept beside a widget as the dynamic property "Tag". A widget that never got one
// yields an empty string, because an invalid QVariant converts to that. UpdateCaseName keeps its
// name patterns this way.
QString tagOf(const QWidget *w)
{
    return w->property("Tag").toString();
}

void setTag(QWidget *w, const QString &sTag)
{
    w->setProperty("Tag", sTag);
}

// For use inside a catch block only: it asks for the error being handled at that moment.
QString description()
{
    return pelk::Error::current().description();
}

// Text that cannot be taken as a dataset counts as no rows, and a negative count is raised to 0,
// so callers can simply compare with zero.
qint32 rowCount(const QString &sRows)
{
    PcuDataset ds;
    if (!ds.AddData(QStringLiteral("D"), sRows))
        return 0;
    return qMax(0, ds.GetDataRowCount(QStringLiteral("D")));
}

} // namespace

// Contact rows.

bool frmNewCase::SetCaseContact(qint32 nType, qint32 nSide, const QString &sContactGUID, const PcuGeneralItems &cData)
{
    try {
        NewCaseDataset::Record &r = m_data->Data();
        // An empty GUID skips both duplicate checks and goes straight to PutContact, with an empty
        // _guid_ in the row.
        if (!sContactGUID.isEmpty()) {
            qint32 held = 0;
            // Choosing the same contact again for the role it already holds is allowed. A contact
            // held in role 4 is refused for role 44, but for role 4 it passes and its row is put
            // again with the new data.
            if (NewCaseContacts::FindContactType(sContactGUID, r.mainContacts, held) && held != nType) {
                ThisUtils::ShowErrorMsg(QStringLiteral("该联系人已经被设置为") + GetContactTypeName(held) +
                                        QStringLiteral("，请重新选择。"));
                return false;
            }
            qint32 extraType = 0;
            if (NewCaseContacts::FindContactType(sContactGUID, r.extraContacts, extraType)) {
                const QString question = QStringLiteral("联系人“") + cData.GetItemValueByName(QStringLiteral("display_name")) +
                                         QStringLiteral("”已经作为") + GetContactTypeName(extraType) +
                                         QStringLiteral("存在于“更多联系人...”中，删除该项吗？");
                // Moving a contact out of the extra contacts needs the user's consent. A "no"
                // refuses the contact and leaves both lists as they were.
                if (!ThisUtils::ShowYesNoMsg(question, QString(), true))
                    return false;
                // The removal works on a copy, so a failed one leaves the record's extra contacts
                // unchanged.
                QString extras = r.extraContacts;
                if (!NewCaseContacts::RemoveContactRow(sContactGUID, extras)) {
                    ThisUtils::ShowErrorMsg(QStringLiteral("删除联系人出错。"));
                    return false;
                }
                r.extraContacts = extras;
            }
        }
        // The caller's items are const, so a copy takes the chosen GUID as _guid_. That is the
        // field EditContact later reads to identify the contact.
        PcuGeneralItems items;
        items.CopyFrom(&cData);
        items.SetItemValueByNameAdd(QStringLiteral("_guid_"), sContactGUID);
        // PutContact changes a copy as well; if it throws, the record keeps its previous main
        // contacts.
        QString rows = r.mainContacts;
        NewCaseContacts::PutContact(rows, nType, nSide, items);
        r.mainContacts = rows;
        return true;
    } catch (...) {
        // An exception is turned into false without a message, unlike the refusals above, which
        // tell the user why.
        return false;
    }
}

// Searches the main and the extra contacts together, while GetContactNameByType looks at the main
// ones only. An empty result can mean that the role is unfilled or that the lookup failed.
QString frmNewCase::GetContactGUIDByType(qint32 nType)
{
    const NewCaseDataset::Record &r = m_data->Data();
    QString rows = r.mainContacts;
    try {
        NewCaseContacts::MergeExtraContacts(rows, r.extraContacts);
    } catch (...) {
        ThisUtils::ShowErrorMsg(description());
        // The failed merge may have changed the working copy already, so the search starts again
        // from the main contacts alone.
        rows = r.mainContacts;
    }
    try {
        return NewCaseContacts::GuidByType(rows, nType);
    } catch (...) {
        return QString();
    }
}

// A party found only among the extra contacts gives no name here and so does not enter the case
// name. Errors give an empty name, without a message.
QString frmNewCase::GetContactNameByType(qint32 nType)
{
    try {
        return NewCaseContacts::NameByType(m_data->Data().mainContacts, nType);
    } catch (...) {
        return QString();
    }
}

QString frmNewCase::GetContactTypeName(qint32 nType)
{
    if (!m_cLookupDataMgr)
        return QString();
    // The lookup compares text, so the role number is converted first. Without a manager or a
    // matching row the name is empty, and messages built from it simply lack the role.
    const PcuGeneralItemsPtr row = m_cLookupDataMgr->QueryLookupDataRowData(kTypeList, QStringLiteral("_type_"),
                                                                            pelk::conv::numberText(qint64(nType)));
    return row ? row->GetItemValueByName(QStringLiteral("_name_")) : QString();
}

// Case name.

void frmNewCase::UpdateCaseName(bool bForce)
{
    // Two tags are in play: the label's holds the template, the text box's holds the pattern left
    // by the last fill. An empty box or bForce starts over from the template; otherwise filling
    // goes on from the box's own pattern, so parties chosen later can still fill what is open.
    QString pattern;
    if (!txtCaseName->text().trimmed().isEmpty() && !bForce) {
        pattern = tagOf(txtCaseName).trimmed();
        // A name of the user's own (no placeholder left to fill) is kept.
        if (!NewCaseContacts::HasPlaceholder(pattern))
            return;
    } else {
        pattern = tagOf(lblCaseName);
    }
    const NewCaseDataset::Record &r = m_data->Data();
    const NewCaseContacts::CaseName name =
        NewCaseContacts::FillCaseName(pattern, GetContactNameByType(4), GetContactNameByType(44), r.reasonNote, r.bizTypeName);
    // Pattern and text must be stored together. The next call decides by the pattern whether the
    // name may still be changed, so a stale one would replace a finished name or block an
    // unfinished one.
    setTag(txtCaseName, name.pattern);
    txtCaseName->setText(name.text);
}

// Conflict check.

bool frmNewCase::CheckContactConflict(const QString &sContactList, QString &sResult)
{
    // The result is cleared first and set only after success. An empty result therefore means "no
    // conflict" only when the method returns true; callers must test the return value before they
    // look at the text.
    sResult.clear();
    QString error;
    QString result;
    if (!m_events)
        error = QStringLiteral("无法进行冲突检查：") + kNoOwner;
    else
        m_events->CheckConflictAction(caseguid(), sContactList, result, error);
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    sResult = result;
    return true;
}

void frmNewCase::ShowConflictViewer(QDialog &wnd)
{
    wnd.exec();
}

qint32 frmNewCase::RunConflictCheck(bool bQueryMode)
{
    const NewCaseDataset::Record &r = m_data->Data();
    // The merge goes into a copy; the record keeps main and extra contacts apart.
    QString list = r.mainContacts;
    try {
        NewCaseContacts::MergeExtraContacts(list, r.extraContacts);
    } catch (...) {
        ThisUtils::ShowErrorMsg(description());
        return ConflictCheckFailed;
    }
    // No contact, nothing to check (a window without an owner still moves between its pages).
    if (!m_events && rowCount(list) == 0)
        return ConflictNone;
    QString result;
    if (!CheckContactConflict(list, result))
        return ConflictCheckFailed;
    // Replaced only by a check that succeeded, including by an empty result; a failed check leaves
    // the previous text in place.
    m_sConflictResult = result;
    if (result.isEmpty())
        return ConflictNone;
    frmContactConflictViewer viewer(this);
    if (!viewer.SetData(result, bQueryMode))
        return ConflictNone;
    ThisUtils::PositionForm(&viewer, this);
    ShowConflictViewer(viewer);
    // ConflictIgnored is possible only in query mode. With bQueryMode false the answer is
    // ConflictShown, whatever the viewer reports.
    return bQueryMode && viewer.QueryIgnored() ? ConflictIgnored : ConflictShown;
}

// Our side's contact data.

bool frmNewCase::CheckOurPartyContactInfo()
{
    QString merged;
    if (!m_data->BuildContactBlock(merged))
        return false;
    // Without main contacts the check passes and the owner is not asked, even if there are extra
    // contacts.
    if (m_data->Data().mainContacts.isEmpty())
        return true;
    QString row;
    QString error;
    if (!m_events) {
        ThisUtils::ShowErrorMsg(QStringLiteral("无法检查联系人信息：") + kNoOwner);
        return false;
    }
    // The owner answers with two values: an error text, empty when all is complete, and the row of
    // the contact concerned, which EditContact needs to open it.
    m_events->CheckConInfoAction(merged, row, error);
    if (error.isEmpty())
        return true;
    m_bPageGuard = false;
    // QTabWidget does not signal a change when the index set is already the current one, so on
    // page 1 the switch handler has to be called directly.
    if (tabNewCase->currentIndex() == 1)
        tabNewCase_Switch(1);
    else
        tabNewCase->setCurrentIndex(1);
    pelk::MessageRequest request;
    request.icon = pelk::MessageIcon::Information;
    request.buttons = pelk::MessageButtons::YesNo;
    request.title = QStringLiteral("联系人信息不完整");
    request.text = QStringLiteral("我方当事人电话、地址为必填项。\r\n") + error + QStringLiteral("是否修改？");
    // Saying yes opens the contact, but the method still returns false: nothing here verifies the
    // edit, so the caller has to run the check again.
    if (pelk::showMessage(request) == pelk::MessageAnswer::Yes)
        EditContact(row);
    return false;
}

bool frmNewCase::EditContact(const QString &sContactRow)
{
    try {
        PcuGeneralItems row;
        QString parseError;
        if (!row.Parse(sContactRow, false, {}, &parseError))
            throw pelk::Error(pelk::ErrorNumber::Internal, parseError);
        PcuGeneralItems options;
        options.Add(QStringLiteral("guid"), row.GetItemValueByName(QStringLiteral("_guid_")));
        // A missing host is thrown as an error so that it reaches the user through the same catch
        // as a row that cannot be parsed.
        if (!m_cHostObj)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        QVariant result;
        // A command that fails is shown to the user but still ends in true. The return value says
        // that the command was issued, not that the contact was changed.
        if (!m_cHostObj->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("con.edit"), &options), &result, this))
            ThisUtils::ShowErrorMsg(m_cHostObj->GetLastError());
        return true;
    } catch (...) {
        ThisUtils::ShowErrorMsg(description());
        return false;
    }
}

// Extra contacts.

void frmNewCase::ShowExtraContactDialog(QDialog &wnd)
{
    wnd.exec();
}

bool frmNewCase::EditExtraContacts()
{
    try {
        frmCaseExtraContact wnd(this);
        wnd.SetHostObj(m_cHostObj);
        wnd.SetCaseType(m_data->Data().caseType);
        wnd.Load();
        wnd.SetData(m_data->Data().extraContacts, m_data->Data().mainContacts);
        ThisUtils::PositionForm(&wnd, this);
        ShowExtraContactDialog(wnd);
        // The dialog object outlives its exec call, so its rows can still be read here. False
        // covers a cancelled dialog as well as an error, and in both cases the record's extra
        // contacts stay as they were.
        QString extras;
        if (!wnd.InputOK() || !wnd.GetData(extras))
            return false;
        m_data->Data().extraContacts = extras;
        return true;
    } catch (...) {
        ThisUtils::ShowErrorMsg(description());
        return false;
    }
}

// Hour rates.

void frmNewCase::SetupHourRateGrid()
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    rcHourChargeRate->setFont(font);
    rcHourChargeRate->DataListControl()->header()->setFont(font);
    rcHourChargeRate->SetEmptyText(QString());
    // emp_guid is the row key. The field names in kRateColumns must match those FillHourRateGrid
    // writes and ReadHourRateGrid reads, so a column renamed in one place has to be renamed in all
    // three.
    rcHourChargeRate->InitializeList(QString::fromUtf16(kRateColumns), QStringLiteral("emp_guid"));
    rcHourChargeRate->SetColumnEditable(QStringLiteral("hour_rate"), true, kRateMaxLength);
    // The roles are the types that employees hold; a list that cannot be read leaves the numbers.
    QString listXml;
    if (m_cLookupDataMgr && m_cLookupDataMgr->GetLookupDataXml(kTypeList, listXml)) {
        PcuDataset ds;
        const QString block = QStringLiteral("D");
        if (ds.AddData(block, listXml)) {
            // Rows count from 1 and are deleted from the end, so a deletion moves only rows
            // already examined. If row 2 of 3 goes, the old row 3 becomes row 2, and the loop
            // continues with row 1; counting upwards would skip it.
            for (qint32 i = ds.GetDataRowCount(block); i >= 1; --i) {
                const PcuGeneralItemsPtr row = ds.GetDataRowColItems(block, i);
                // A missing or non-numeric emp_flag reads as 0, so such a role is dropped, as is a
                // row that cannot be read.
                if (!row || ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("emp_flag")), 0) == 0)
                    ds.DeleteDataRow(block, i);
            }
            QString employees;
            // The constraint pairs each role number with its name for display; the rows themselves
            // carry the number in contact_type, which is what the record stores.
            if (ds.GetData(block, employees))
                rcHourChargeRate->LoadColumnConstraintsData(QStringLiteral("contact_type"), employees,
                                                            QStringLiteral("_type_"), QStringLiteral("_name_"));
        }
    }
    rcHourChargeRate->DataListControl()->Redraw();
}

bool frmNewCase::FillHourRateGrid(const QString &sRatesXml)
{
    // Converts the record's rate rows to the grid's field names: display_name becomes emp_name and
    // case_contact_type becomes contact_type. ReadHourRateGrid makes the reverse change, so a
    // field added to one must be added to the other or it is lost on the way back.
    try {
        PcuDataset ds;
        const QString block = QStringLiteral("D");
        if (!ds.AddData(block, sRatesXml))
            ds.RaiseLastError();
        PcuDataset grid;
        const QString out = QStringLiteral("G");
        grid.AddData(out);
        const qint32 count = ds.GetDataRowCount(block);
        for (qint32 i = 1; i <= count; ++i) {
            const PcuGeneralItemsPtr row = ds.GetDataRowColItems(block, i);
            if (!row)
                ds.RaiseLastError();
            PcuGeneralItems record;
            record.Add(QStringLiteral("emp_guid"), row->GetItemValueByName(QStringLiteral("emp_guid")));
            record.Add(QStringLiteral("emp_name"), row->GetItemValueByName(QStringLiteral("display_name")));
            record.Add(QStringLiteral("contact_type"), row->GetItemValueByName(QStringLiteral("case_contact_type")));
            // The stored rate passes through GridRate on its way into the grid; on the way back
            // the cell's text is taken as it stands.
            record.Add(QStringLiteral("hour_rate"), NewCaseContacts::GridRate(row->GetItemValueByName(QStringLiteral("hour_rate"))));
            record.Add(QStringLiteral("remark"), row->GetItemValueByName(QStringLiteral("remark")));
            QString xml;
            record.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
            if (!grid.AddDataRow(out, xml))
                grid.RaiseLastError();
        }
        QString gridXml;
        if (!grid.GetData(out, gridXml))
            grid.RaiseLastError();
        // The grid is loaded only after all rows were converted, so a bad row leaves its earlier
        // content on show. For no rows it gets an empty string rather than a block without rows.
        if (!rcHourChargeRate->LoadData(count > 0 ? gridXml : QString()))
            rcHourChargeRate->RaiseLastError();
        rcHourChargeRate->DataListControl()->Redraw();
        return true;
    } catch (...) {
        ThisUtils::ShowErrorMsg(description());
        return false;
    }
}

bool frmNewCase::ReadHourRateGrid(QString &sRatesXml)
{
    sRatesXml.clear();
    try {
        PcuDataset ds;
        const QString block = QStringLiteral("D");
        ds.AddData(block);
        const qint32 count = rcHourChargeRate->DataCount();
        // Grid items count from 0, whereas the dataset rows in FillHourRateGrid count from 1.
        for (qint32 i = 0; i < count; ++i) {
            QString key;
            QString rowXml;
            if (!rcHourChargeRate->GetDataItemByIndex(i, key, &rowXml))
                rcHourChargeRate->RaiseLastError();
            PcuGeneralItems cells;
            cells.Parse(rowXml);
            PcuGeneralItems row;
            row.Add(QStringLiteral("emp_guid"), cells.GetItemValueByName(QStringLiteral("emp_guid")));
            row.Add(QStringLiteral("display_name"), cells.GetItemValueByName(QStringLiteral("emp_name")));
            row.Add(QStringLiteral("case_contact_type"), cells.GetItemValueByName(QStringLiteral("contact_type")));
            row.Add(QStringLiteral("hour_rate"), cells.GetItemValueByName(QStringLiteral("hour_rate")));
            row.Add(QStringLiteral("remark"), cells.GetItemValueByName(QStringLiteral("remark")));
            QString xml;
            row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
            if (!ds.AddDataRow(block, xml))
                ds.RaiseLastError();
        }
        QString xml;
        if (!ds.GetData(block, xml))
            ds.RaiseLastError();
        sRatesXml = xml;
        return true;
    } catch (...) {
        // Callers get either the whole table or an empty string with false, never part of the
        // rows.
        sRatesXml.clear();
        ThisUtils::ShowErrorMsg(description());
        return false;
    }
}

// Three kinds of result: the employee's rate, 0 when there is no row or no usable rate, and -1
// after an error that was already shown.
double frmNewCase::GetEmpHourRate(const QString &sEmpGUID)
{
    try {
        // qobject_cast gives null both for a missing object and for one without the interface, so
        // one test covers the two.
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_cDataAccess);
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sEmpGUID);
        QString rowXml;
        if (!engine->SimpleGetDataItem(QStringLiteral("case.getemphourrate"), &params, rowXml, true))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine->GetLastError());
        if (rowXml.isEmpty())
            return 0;
        PcuGeneralItems row;
        QString parseError;
        if (!row.Parse(rowXml, false, {}, &parseError))
            throw pelk::Error(pelk::ErrorNumber::Internal, parseError);
        // Both defaults lead to 0: "0" stands in for an absent hour_rate, and the last argument
        // for text that is not a number.
        return ThisUtils::StrToDouble(row.GetItemValueByName(QStringLiteral("hour_rate"), QStringLiteral("0")), 0);
    } catch (...) {
        ThisUtils::ShowErrorMsg(description());
        return -1;
    }
}

void frmNewCase::RebuildHourRates()
{
    NewCaseDataset::Record &r = m_data->Data();
    try {
        const QList<NewCaseContacts::RatePerson> people = NewCaseContacts::RatePeople(r.mainContacts, r.extraContacts);
        // The existing rows go in together with the people from both contact lists. GetEmpHourRate
        // does not throw when a lookup fails: its -1 is passed to the rebuild as a value, and the
        // catch below is not reached for it.
        r.hourRates = NewCaseContacts::RebuildHourRates(r.hourRates, people,
                                                        [this](const QString &sEmp) { return GetEmpHourRate(sEmp); });
    } catch (...) {
        // The rows stay as they were; the grid shows them.
        ThisUtils::ShowErrorMsg(description());
    }
    // This runs after success and failure alike and reloads the grid from the record. A rate typed
    // into the grid but not yet brought into r.hourRates is overwritten, so the grid must be read
    // before a rebuild.
    FillHourRateGrid(r.hourRates);
}
