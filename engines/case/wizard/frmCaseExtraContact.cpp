// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseExtraContact.h"

#include "frmCaseExtraContactItem.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"

#include "NewCaseRules.h"
#include "ThisUtils.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Runs the dialog that keeps a new case's further contacts. The contacts are held twice: as XML in
// m_sListData, which is what goes back to the caller, and as rows in pdlContact, which the user
// sees. Adding and deleting change the XML first and the grid after it. SetData fills in the
// details of stored contacts through GetContactRowData, cmdAdd_Click does the same for an entry
// from frmCaseExtraContactItem, and GetData cuts the rows down again to the stored fields.
// SetHostObj has to run before Load and SetData, since lookup lists, data access and skin
// registration come from the host.
const QString kD = QStringLiteral("D");
const QString kR = QStringLiteral("R");
const QString kRow = QStringLiteral("row");
const QString kCol = QStringLiteral("col");
const QString kGuid = QStringLiteral("_guid_");
const QString kEmp = QStringLiteral("emp_guid");
const QString kType = QStringLiteral("case_contact_type");
const QString kSide = QStringLiteral("case_contact_side");
const QString kName = QStringLiteral("display_name");

// The grid's columns: field, caption, capalign, align, width, visible, selectable, removable,
// resizable, editable, sortable.
const char16_t kColumnDef[] =
    u"<def>"
    u"<col field=\"_guid_\" caption=\"\" capalign=\"c\" align=\"l\" width=\"4\" visible=\"0\" selectable=\"0\" removable=\"0\" resizable=\"0\" editable=\"0\" sortable=\"0\"/>"
    u"<col field=\"emp_guid\" caption=\"\" capalign=\"c\" align=\"l\" width=\"4\" visible=\"0\" selectable=\"0\" removable=\"0\" resizable=\"0\" editable=\"0\" sortable=\"0\"/>"
    u"<col field=\"case_contact_type\" caption=\"类\u3000型\" capalign=\"c\" align=\"l\" width=\"110\" visible=\"1\" selectable=\"1\" removable=\"0\" resizable=\"1\" editable=\"1\" sortable=\"1\"/>"
    u"<col field=\"case_contact_side\" caption=\"立\u3000场\" capalign=\"c\" align=\"c\" width=\"80\" visible=\"1\" selectable=\"1\" removable=\"0\" resizable=\"1\" editable=\"1\" sortable=\"1\"/>"
    u"<col field=\"contact_id\" caption=\"编\u3000号\" capalign=\"c\" align=\"l\" width=\"90\" visible=\"1\" selectable=\"1\" removable=\"0\" resizable=\"1\" editable=\"1\" sortable=\"1\"/>"
    u"<col field=\"display_name\" caption=\"姓名／单位名称\" capalign=\"c\" align=\"l\" width=\"120\" visible=\"1\" selectable=\"1\" removable=\"0\" resizable=\"1\" editable=\"0\" sortable=\"1\"/>"
    u"<col field=\"tel_m\" caption=\"手\u3000机\" capalign=\"c\" align=\"l\" width=\"90\" visible=\"1\" selectable=\"1\" removable=\"1\" resizable=\"1\" editable=\"0\" sortable=\"1\"/>"
    u"<col field=\"tel_h\" caption=\"电\u3000话\" capalign=\"c\" align=\"l\" width=\"90\" visible=\"1\" selectable=\"1\" removable=\"1\" resizable=\"1\" editable=\"0\" sortable=\"1\"/>"
    u"<col field=\"email\" caption=\"电子邮箱\" capalign=\"c\" align=\"l\" width=\"110\" visible=\"1\" selectable=\"1\" removable=\"1\" resizable=\"1\" editable=\"0\" sortable=\"1\"/>"
    u"<col field=\"address\" caption=\"地\u3000址\" capalign=\"c\" align=\"l\" width=\"150\" visible=\"1\" selectable=\"1\" removable=\"1\" resizable=\"1\" editable=\"0\" sortable=\"1\"/>"
    u"<col field=\"zipcode\" caption=\"邮编\" capalign=\"c\" align=\"l\" width=\"60\" visible=\"1\" selectable=\"1\" removable=\"1\" resizable=\"1\" editable=\"0\" sortable=\"0\"/>"
    u"</def>";

// Returns the widget with its own type, so that creating, naming and assigning it to a member fit
// in one expression.
template<typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Turns a failed dataset call into an exception, so that LoadExtraContacts and GetData can do
// their steps in a row and handle failure in one catch block.
void check(bool ok, PcuDataset &ds)
{
    if (!ok) {
        // RaiseLastError gets the first chance to throw; the throw below makes sure that check
        // does not return after a failure, whatever that call does.
        ds.RaiseLastError();
        throw pelk::Error(pelk::ErrorNumber::Internal, ds.GetLastError());
    }
}

// Writes a row in the "row"/"col" form that the datasets and the grid take here. It throws on
// failure, so callers need a try block around it.
QString saveRow(const PcuGeneralItems &cRow)
{
    QString xml;
    QString error;
    if (!cRow.Save(xml, kRow, kCol, &error))
        throw pelk::Error(pelk::ErrorNumber::Internal, error);
    return xml;
}

QString number(qint32 n)
{
    return pelk::conv::numberText(qint64(n));
}

} // namespace

frmCaseExtraContact::frmCaseExtraContact(QWidget *parent)
    : QDialog(parent)
{
    // The flags replace the default set: the window keeps a title and a close button and gets no
    // others.
    setObjectName(QStringLiteral("frmCaseExtraContact"));
    setWindowTitle(QStringLiteral("更多联系人"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    pdlContact = named(new PucDataList(this), "pdlContact");
    pdlContact->setMinimumSize(640, 240);
    cmdAdd = named(new QPushButton(QStringLiteral("添加"), this), "cmdAdd");
    cmdDelete = named(new QPushButton(QStringLiteral("删除"), this), "cmdDelete");
    cmdOK = named(new QPushButton(QStringLiteral("确定"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), "cmdCancel");
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter
    // pressed in the grid could trigger one of them.
    for (QPushButton *b : {cmdAdd, cmdDelete, cmdOK, cmdCancel})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pdlContact, 1);
    layout->addLayout(buttons);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(pdlContact, &PucDataList::SelectionChanged, this, [this] { pdlContact_SelectionChanged(); });
}

// The host is used once more here, so it must outlive the dialog. An exception leaving a
// destructor would end the program, which is why a failing unregistration is swallowed.
frmCaseExtraContact::~frmCaseExtraContact()
{
    if (m_registered && m_host) {
        m_registered = false;
        try {
            m_host->UnRegisterSkinClient(this);
        } catch (...) {
        }
    }
}

// Both service pointers are cleared before the host is asked, so after a change of host, or with a
// null host, nothing of the former one stays in use. A service the host does not supply stays
// null.
void frmCaseExtraContact::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_cDataAccess = nullptr;
    m_lookup = nullptr;
    if (!m_host)
        return;
    QObject *object = nullptr;
    // Kept as a plain QObject; GetContactRowData casts it to the data access interface at each
    // use.
    if (m_host->QueryObject(HOID_PDAENGINE, object))
        m_cDataAccess = object;
    object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
}

void frmCaseExtraContact::InitContactList()
{
    // "_guid_" is named as the key column, so the keys the grid returns later, for deleting and
    // for the duplicate check, are contact GUIDs.
    pdlContact->SetLookupDataMgr(m_lookup);
    pdlContact->InitializeList(QString::fromUtf16(kColumnDef), kGuid);
    // The list data, not the grid, is what goes back to the case: cells are not edited in place.
    for (const char *field : {"case_contact_type", "case_contact_side", "contact_id"})
        pdlContact->SetColumnEditable(QLatin1String(field), false);
    pdlContact->SetBorderStyle(2);
    pdlContact->LoadColumnConstraints(kType, QStringLiteral("s_s_case_contact_type"), QStringLiteral("_type_"),
                                      QStringLiteral("_name_"));
    pdlContact->LoadColumnConstraints(kSide, QStringLiteral("s_s_case_contact_side"), QStringLiteral("_type_"),
                                      QStringLiteral("_name_"));
}

void frmCaseExtraContact::Load()
{
    InitContactList();
    // The flag keeps a second Load from registering twice and tells the destructor whether there
    // is something to undo.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    pdlContact_SelectionChanged();
}

// The main contacts are stored even when the extra ones cannot be loaded, so the duplicate check
// has them either way. After a failed load the list data and the grid both keep their former rows,
// and so still agree.
void frmCaseExtraContact::SetData(const QString &sExtraContactList, const QString &sMainContactList)
{
    m_sMainContactList = sMainContactList;
    if (LoadExtraContacts(sExtraContactList))
        pdlContact->LoadData(m_sListData);
    pdlContact_SelectionChanged();
}

// Reads the stored rows as block D and builds the detailed rows as block R in the same dataset.
// m_sListData is assigned after the last step that can fail, so an error leaves the old list
// whole.
bool frmCaseExtraContact::LoadExtraContacts(const QString &sExtraContactList)
{
    try {
        PcuDataset ds;
        check(ds.AddData(kD, sExtraContactList), ds);
        check(ds.AddData(kR), ds);
        const qint32 count = ds.GetDataRowCount(kD);
        // A negative count signals an error, while zero is a valid empty list that skips the loop
        // and yields a block R without rows.
        check(count >= 0, ds);
        // Dataset rows count from 1, unlike the grid's items in CheckContactValid, which count
        // from 0.
        for (qint32 i = 1; i <= count; ++i) {
            const PcuGeneralItemsPtr row = ds.GetDataRowColItems(kD, i);
            check(row != nullptr, ds);
            // "contact_guid" wins over "_guid_" when a row has both. Rows written by GetData carry
            // the same GUID in both fields, so either one leads to the contact.
            QString contact = row->GetItemValueByName(QStringLiteral("contact_guid"));
            if (contact.isEmpty())
                contact = row->GetItemValueByName(kGuid);
            const QString emp = row->GetItemValueByName(kEmp);
            const qint32 type = ThisUtils::StrToLong(row->GetItemValueByName(kType), 0);
            const qint32 side = ThisUtils::StrToLong(row->GetItemValueByName(kSide), 0);
            QString gridRow;
            // GetContactRowData answers false instead of throwing, so one unreadable contact costs
            // a warning and its details, not the whole list.
            if (!GetContactRowData(contact, emp, type, side, gridRow)) {
                ThisUtils::ShowWarningMsg(QStringLiteral("读取联系人详细数据失败：") + row->GetItemValueByName(kName));
                // The contact stays with the case: its stored row without details, unless deleted.
                PcuGeneralItems kept;
                // These are the fields GetData reads, so a contact kept this way goes back to the
                // caller with its GUID, employee, type, side and name.
                kept.Add(kGuid, contact);
                kept.Add(kName, row->GetItemValueByName(kName));
                kept.Add(kEmp, emp);
                kept.Add(kType, number(type));
                kept.Add(kSide, number(side));
                gridRow = saveRow(kept);
            }
            check(ds.AddDataRow(kR, gridRow), ds);
        }
        QString xml;
        check(ds.GetData(kR, xml), ds);
        m_sListData = xml;
        return true;
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

// Builds a full grid row: the contact's own fields from the data access, then the employee's GUID,
// number and name, then type and side. It reports a failure just by false and an empty sRowXml;
// the cause is dropped, and LoadExtraContacts words its own warning.
bool frmCaseExtraContact::GetContactRowData(const QString &sContactGUID, const QString &sEmpGUID, qint32 nType,
                                            qint32 nSide, QString &sRowXml)
{
    sRowXml.clear();
    try {
        // qobject_cast gives null for a null pointer as well as for an object without the
        // interface, so both cases end in the same error.
        auto *engine = qobject_cast<IPdaeDataAccess *>(m_cDataAccess);
        if (!engine)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        // The contact as the current employee may see it.
        QString viewer;
        if (m_host)
            m_host->QueryData(QStringLiteral("@empguid"), viewer);
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sContactGUID);
        params.Add(QStringLiteral("empguid"), viewer);
        QString contactXml;
        // Two outcomes are kept apart: a call that fails throws with the engine's message, while a
        // call that succeeds with an empty answer returns false below. For the caller both mean
        // that there is no row.
        if (!engine->SimpleGetDataItem(QStringLiteral("case.getcontactitem"), &params, contactXml, true))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine->GetLastError());
        PcuGeneralItems row;
        if (contactXml.isEmpty() || !row.Parse(contactXml))
            return false;
        QString empGuid, empId, empName;
        // An employee is optional. With an empty sEmpGUID no second query is made and the three
        // employee values stay empty; with a GUID that yields no data the whole row is refused.
        if (!sEmpGUID.isEmpty()) {
            PcuGeneralItems empParams;
            empParams.Add(QStringLiteral("guid"), sEmpGUID);
            QString empXml;
            if (!engine->SimpleGetDataItem(QStringLiteral("case.getempitem"), &empParams, empXml, true))
                throw pelk::Error(pelk::ErrorNumber::Internal, engine->GetLastError());
            PcuGeneralItems emp;
            if (empXml.isEmpty() || !emp.Parse(empXml))
                return false;
            empGuid = emp.GetItemValueByName(kGuid);
            empId = emp.GetItemValueByName(QStringLiteral("emp_id"));
            empName = emp.GetItemValueByName(QStringLiteral("emp_name"));
        }
        // Written even when empty, so each row has the employee fields and none of them keeps a
        // value that came with the contact data.
        row.SetItemValueByNameAdd(kEmp, empGuid);
        row.SetItemValueByNameAdd(QStringLiteral("emp_id"), empId);
        row.SetItemValueByNameAdd(QStringLiteral("emp_name"), empName);
        // -1 means "do not set": the row then keeps whatever the contact data holds for the field.
        // The same goes for the side.
        if (nType != -1)
            row.SetItemValueByNameAdd(kType, number(nType));
        if (nSide != -1)
            row.SetItemValueByNameAdd(kSide, number(nSide));
        sRowXml = saveRow(row);
        return true;
    } catch (...) {
        sRowXml.clear();
        return false;
    }
}

void frmCaseExtraContact::ShowItemDialog(frmCaseExtraContactItem &wndItem)
{
    // The result of exec is not used; cmdAdd_Click asks InputOK instead, so an override has to
    // leave the item in the state that a confirmed or cancelled dialog would have.
    wndItem.exec();
}

void frmCaseExtraContact::cmdAdd_Click()
{
    QString entry;
    {
        // The item lives just inside this block. Its answer is copied to entry and m_wndItem is
        // cleared before it is destroyed, so the slower work of AddContactItem runs after the
        // entry dialog is gone.
        frmCaseExtraContactItem item(this);
        m_wndItem = &item;
        item.SetHostObj(m_host);
        // Must come before item.Load, which drops the contact types that do not fit the case type.
        item.SetCaseType(m_caseType);
        // Called while the entry dialog is still open, when its OK is pressed. A refused contact
        // thus leaves the user in the dialog with the input intact.
        item.SetCheckContactValid([this](const QString &sContactGUID, bool &bIsValid, QString &sErrMsg) {
            CheckContactValid(sContactGUID, bIsValid, sErrMsg);
        });
        item.Load();
        ShowItemDialog(item);
        if (item.InputOK())
            item.GetData(entry);
        m_wndItem = nullptr;
    }
    // Empty after a cancel, after a failed save and when the dialog gave no contact GUID; nothing
    // is added then.
    if (!entry.isEmpty())
        AddContactItem(entry);
}

// The entry carries just the two GUIDs, type and side, so the details are read here before the row
// can be shown. Each early return comes before the first change, which leaves list and grid as
// they were.
void frmCaseExtraContact::AddContactItem(const QString &sEntryXml)
{
    try {
        PcuGeneralItems entry;
        if (!entry.Parse(sEntryXml))
            return;
        QString gridRow;
        if (!GetContactRowData(entry.GetItemValueByName(kGuid), entry.GetItemValueByName(kEmp),
                               ThisUtils::StrToLong(entry.GetItemValueByName(kType), 0),
                               ThisUtils::StrToLong(entry.GetItemValueByName(kSide), 0), gridRow))
            return;
        PcuDataset ds;
        // The row goes into a local dataset first; m_sListData takes the new XML once it has been
        // written out completely.
        if (!ds.AddData(kD, m_sListData) || !ds.AddDataRow(kD, gridRow))
            return;
        QString xml;
        if (!ds.GetData(kD, xml))
            return;
        m_sListData = xml;
        // The grid receives the very row that was put into the list data, so the two stay equal.
        pdlContact->AddDataItem(gridRow, true, true);
    } catch (...) {
    }
}

// Looks through the grid first and the main contacts second, and stops at the first match.
// bIsValid and sErrMsg are written for a duplicate alone, so the caller has to start with bIsValid
// true.
void frmCaseExtraContact::CheckContactValid(const QString &sContactGUID, bool &bIsValid, QString &sErrMsg)
{
    bool used = false;
    // The grid's keys and the main contacts' GUIDs compare in the one GUID form.
    for (qint32 i = 0; !used && i < pdlContact->DataCount(); ++i) {
        QString key;
        if (pdlContact->GetDataItemByIndex(i, key))
            used = NewCaseRules::SameGuid(key, sContactGUID);
    }
    if (!used) {
        PcuDataset ds;
        if (ds.AddData(kD, m_sMainContactList)) {
            const qint32 count = ds.GetDataRowCount(kD);
            for (qint32 i = 1; i <= count && !used; ++i) {
                if (const PcuGeneralItemsPtr row = ds.GetDataRowColItems(kD, i))
                    used = NewCaseRules::SameGuid(row->GetItemValueByName(kGuid), sContactGUID);
            }
        }
    }
    if (used) {
        bIsValid = false;
        sErrMsg = QStringLiteral("该联系人已经存在卷宗联系人列表中，请重新选择。");
    }
}

void frmCaseExtraContact::cmdDelete_Click()
{
    // Without a focused row there is no key and nothing to delete; the button is normally disabled
    // then, and this test covers a direct call.
    QString key;
    if (!pdlContact->GetFocusedDataItemKey(key) || key.isEmpty())
        return;
    // The dataset is a working copy: a return from the middle of the loop throws away deletions
    // already made in it and leaves list and grid unchanged.
    PcuDataset ds;
    if (!ds.AddData(kD, m_sListData))
        return;
    // Rows of the key in any letter case, as the grid finds its record.
    for (qint32 i = ds.GetDataRowCount(kD); i >= 1; --i) {
        const PcuGeneralItemsPtr row = ds.GetDataRowColItems(kD, i);
        if (!row)
            return;
        if (NewCaseRules::SameGuid(row->GetItemValueByName(kGuid), key) && !ds.DeleteDataRow(kD, i))
            return;
    }
    QString xml;
    if (!ds.GetData(kD, xml))
        return;
    m_sListData = xml;
    pdlContact->DeleteDataItem(key);
    // The focused row is gone, so the delete button is set again from whatever has the focus now.
    pdlContact_SelectionChanged();
}

void frmCaseExtraContact::pdlContact_SelectionChanged()
{
    QString key;
    cmdDelete->setEnabled(pdlContact->GetFocusedDataItemKey(key) && !key.isEmpty());
}

// Works from m_sListData, not from the grid, and drops the details that were read for display. An
// empty list succeeds with a block R without rows; a failure shows its message, returns false and
// leaves sExtraContactList empty.
bool frmCaseExtraContact::GetData(QString &sExtraContactList)
{
    sExtraContactList.clear();
    try {
        PcuDataset ds;
        check(ds.AddData(kD, m_sListData), ds);
        check(ds.AddData(kR), ds);
        const qint32 count = ds.GetDataRowCount(kD);
        check(count >= 0, ds);
        for (qint32 i = 1; i <= count; ++i) {
            const PcuGeneralItemsPtr row = ds.GetDataRowColItems(kD, i);
            check(row != nullptr, ds);
            const QString guid = row->GetItemValueByName(kGuid);
            PcuGeneralItems out;
            out.Add(kGuid, guid);
            // The GUID is written under both names because LoadExtraContacts looks for
            // "contact_guid" first when the list is opened again.
            out.Add(QStringLiteral("contact_guid"), guid);
            out.Add(kEmp, row->GetItemValueByName(kEmp));
            out.Add(kType, number(ThisUtils::StrToLong(row->GetItemValueByName(kType), 0)));
            out.Add(kSide, number(ThisUtils::StrToLong(row->GetItemValueByName(kSide), 0)));
            out.Add(kName, row->GetItemValueByName(kName));
            check(ds.AddDataRow(kR, saveRow(out)), ds);
        }
        QString xml;
        check(ds.GetData(kR, xml), ds);
        sExtraContactList = xml;
        return true;
    } catch (...) {
        ThisUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

// InputOK is what the caller reads after exec, so the flag is set before the dialog closes. The
// contacts themselves stay in m_sListData until GetData is called.
void frmCaseExtraContact::cmdOK_Click()
{
    m_inputOK = true;
    hide();
    QDialog::done(QDialog::Accepted);
}

void frmCaseExtraContact::cmdCancel_Click()
{
    m_inputOK = false;
    hide();
    QDialog::done(QDialog::Rejected);
}

// Closing by the title bar counts as a cancel, also when an earlier run of the same dialog had
// been confirmed.
void frmCaseExtraContact::closeEvent(QCloseEvent *event)
{
    m_inputOK = false;
    QDialog::closeEvent(event);
}

// A null skin changes nothing, and a button for which the skin has no icon keeps the one it has.
void frmCaseExtraContact::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pdlContact->ApplySkin(cINewSkin);
    const struct
    {
        QPushButton *button;
        const char *icon;
    } icons[] = {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}, {cmdDelete, "btn.delete.gif"}, {cmdAdd, "btn.add.gif"}};
    for (const auto &i : icons) {
        const QIcon icon = cINewSkin->GetSmallIcon(QLatin1String(i.icon), QStringLiteral("@pic"));
        if (!icon.isNull())
            i.button->setIcon(icon);
    }
}
