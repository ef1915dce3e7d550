// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseContactHelper.h"

#include "CaseContactRules.h"
#include "CaseEntryStore.h"
#include "CaseThisUtils.h"
#include "frmCaseContactNew.h"

#include "DataChangeListener.h"
#include "PelkInterfaceEnums.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "ThisUtils.h"
#include "XmlUtils.h"

#include "PelkError.h"

using namespace CaseEntryStore;

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kContactGuid = QStringLiteral("contactguid");
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kContactNotFound = QStringLiteral("指定的联系人没有找到。");
const QString kNotThisCase = QStringLiteral("该联系人不是这个卷宗的联系人。");
const QString kBadType = QStringLiteral("卷宗联系人类型无效。");
const QString kDeletedMeanwhile = QStringLiteral("该卷宗联系人已被其他用户删除。");

void readRow(QObject *object, const QString &sFunction, const PcuGeneralItems &cParams, QString &sDataXml)
{
    ReadRows(object, sFunction, cParams, sDataXml, true);
}

// "guid" the case, "contactguid" the contact: how every call names a case contact.
void readCaseContact(QObject *object, const QString &sCaseGUID, const QString &sContactGUID, QString &sDataXml)
{
    PcuGeneralItems params;
    params.Add(kGuid, sCaseGUID);
    params.Add(kContactGuid, sContactGUID);
    readRow(object, QStringLiteral("case.getcasecontactitem"), params, sDataXml);
}

// The stored type of a row; false when it is no number.
bool rowType(const QString &sDataXml, qint32 &nType)
{
    PcuGeneralItems row;
    ParseRow(sDataXml, row);
    bool numeric = false;
    nType = Col(row, "case_contact_type").trimmed().toInt(&numeric);
    return numeric;
}

} // namespace

clsCaseContactHelper::clsCaseContactHelper()
{
    m_err.SetDefaultErrorInfo(QStringLiteral("PelkCmdEngine2"));
}

clsCaseContactHelper::~clsCaseContactHelper() = default;

QString clsCaseContactHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsCaseContactHelper::RaiseLastError()
{
    m_err.Raise();
}

void clsCaseContactHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    QueryEngine(m_host, m_engine);
}

void clsCaseContactHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

// ---- database procedures ----

bool clsCaseContactHelper::GetCaseContactItem(const QString &sCaseGUID, const QString &sContactGUID,
                                              QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        readCaseContact(m_engine, sCaseGUID, sContactGUID, sDataXml);
        return true;
    });
}

bool clsCaseContactHelper::GetCaseContactItemByType(const QString &sCaseGUID, qint32 eContactType,
                                                    QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGUID);
        params.Add(QStringLiteral("type"), QString::number(eContactType));
        readRow(m_engine, QStringLiteral("case.getcasecontactitembytype"), params, sDataXml);
        return true;
    });
}

bool clsCaseContactHelper::AddCaseContactItem(const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems row;
        ParseRow(sDataXml, row);
        // Only a case the user may add to, and never a second lead lawyer: the dialog offers neither.
        if (!m_rights.IsAllowed(Col(row, "case_guid")) || !m_editCase.isEmpty())
            throw OwnError(kNotThisCase);
        const qint32 type = ThisUtils::StrToLong(Col(row, "case_contact_type"), 0);
        if (type <= 0 || type == CaseContactRules::kLeadLawyerType)
            throw OwnError(kBadType);
        IPdaeDataAccess &engine = EngineOf(m_engine);
        // The row names its case; the entry gets a key of its own.
        if (!engine.SimpleAddDataItem(QStringLiteral("case.addcasecontactitem"), nullptr, sDataXml))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        return true;
    });
}

bool clsCaseContactHelper::UpdateCaseContactItem(const QString &sDataXml)
{
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems row;
        ParseRow(sDataXml, row);
        // The edited entry is the one read when the dialog opened, whatever the row names.
        if (m_editCase.isEmpty() || !SameGuid(Col(row, "case_guid"), m_editCase) ||
            !SameGuid(Col(row, "contact_guid"), m_editContact))
            throw OwnError(kNotThisCase);
        QString readXml = m_editRowXml;
        if (readXml.isEmpty()) {
            readCaseContact(m_engine, m_editCase, m_editContact, readXml);
            if (readXml.isEmpty())
                throw OwnError(kDeletedMeanwhile);
        }
        PcuGeneralItems read;
        ParseRow(readXml, read);
        // The dialog changes the side only. An unchanged side stores nothing, so an OK on a stale
        // dialog cannot undo another user's change; a changed one goes into the row read, at the
        // version read.
        const auto side = row.GetItemByName(QStringLiteral("case_contact_side"));
        if (!side || side->Value() == Col(read, "case_contact_side")) {
            // The dialog's answer then shows the entry as stored, not the stale side it read; an entry
            // gone from its case was deleted by another user meanwhile.
            readCaseContact(m_engine, m_editCase, m_editContact, m_editRowXml);
            if (m_editRowXml.isEmpty())
                throw OwnError(kDeletedMeanwhile);
            return true;
        }
        PcuGeneralItems changed;
        changed.Add(QStringLiteral("case_contact_side"), side->Value());
        try {
            RunVersionedChange(m_engine, QStringLiteral("side"), QStringLiteral("case.updatecasecontactitemversion"),
                               {{kGuid, m_editCase},
                                {QStringLiteral("rowguid"), Col(read, "_guid_")},
                                {QStringLiteral("rowversion"), Col(read, "row_version")}},
                               ChangeRowXml(changed), pce2::ThisUtils::CaseContactChangedText());
        } catch (const pelk::Error &error) {
            // The version named no row: changed meanwhile, or gone, which the user is told as such.
            if (error.description() != pce2::ThisUtils::CaseContactChangedText())
                throw;
            QString now;
            readCaseContact(m_engine, m_editCase, m_editContact, now);
            if (now.isEmpty())
                throw OwnError(kDeletedMeanwhile);
            throw;
        }
        // A second OK of the same dialog compares against what it stored. The change is committed:
        // a read that fails now leaves that OK to read the entry anew, and the save stands.
        try {
            readCaseContact(m_engine, m_editCase, m_editContact, m_editRowXml);
        } catch (...) {
            m_editRowXml.clear();
        }
        return true;
    });
}

bool clsCaseContactHelper::RetrieveCaseData(QString &sCaseGUID, QString &sCaseID, QString &sDataXml)
{
    sDataXml.clear();
    return pelk::guard(m_err, false, [&] {
        PcuGeneralItems params;
        QString caseXml;
        if (!sCaseGUID.isEmpty()) {
            params.Add(kGuid, sCaseGUID);
            readRow(m_engine, QStringLiteral("case.getcaseitem"), params, caseXml);
        } else {
            params.Add(QStringLiteral("caseid"), sCaseID);
            readRow(m_engine, QStringLiteral("case.getcaseinfobyid"), params, caseXml);
        }
        if (caseXml.isEmpty())
            throw OwnError(kCaseNotFound);
        PcuGeneralItems caseRow;
        caseRow.Parse(caseXml);
        const QString caseGuid = Col(caseRow, "_guid_");
        CaseEntryStore::CaseRights::RequireVisible(m_host, m_engine, caseGuid, kCaseNotFound);
        // A case typed into the dialog is taken only with the right of the command on it.
        m_rights.Require(m_host, caseGuid, m_caseRight);
        sCaseGUID = caseGuid;
        sCaseID = Col(caseRow, "case_id");
        sDataXml = caseXml;
        return true;
    });
}

// ---- opening the dialog ----

bool clsCaseContactHelper::ShowDialog(bool bEdit, const QString &sCaseGUID, const QString &sCaseID,
                                      bool bEnableCaseIDInput, qint32 eContactType, const QString &sItemXml,
                                      QString &sResultXml, QWidget *ParentForm)
{
    return ShowEntryDialog(
        m_err, wndDataItem, static_cast<ICaseContactDialogEvents *>(this), m_host, bEdit, sCaseGUID, sCaseID,
        sItemXml, sResultXml, ParentForm,
        [&](frmCaseContactNew &dialog) {
            dialog.SetContactType(eContactType);
            dialog.EnableCaseInput(bEnableCaseIDInput);
        },
        [&](QString rowXml) {
            // An edit answers with the side as stored: another user's, when this OK stored nothing.
            PcuGeneralItems stored;
            if (bEdit && !m_editRowXml.isEmpty() && stored.Parse(m_editRowXml)
                && !Col(stored, "case_contact_side").isEmpty()) {
                PcuGeneralItems answer;
                ParseRow(rowXml, answer);
                answer.SetItemValueByNameAdd(QStringLiteral("case_contact_side"), Col(stored, "case_contact_side"));
                if (!answer.Save(rowXml, QStringLiteral("row"), QStringLiteral("col")))
                    throw OwnError(QStringLiteral("写入返回数据出错。"));
            }
            return rowXml;
        });
}

bool clsCaseContactHelper::AddItem(const QString &sCaseGUID, const QString &sCaseID, bool bEnableCaseIDInput,
                                   PCL_CASE_CONTACT_TYPE_ENUM eContactType, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    m_editCase.clear();
    m_editContact.clear();
    m_caseRight = QStringLiteral("case.con.add");
    return ShowDialog(false, sCaseGUID, sCaseID, bEnableCaseIDInput, eContactType, {}, sResultXml, ParentForm);
}

bool clsCaseContactHelper::EditItem(const QString &sCaseGUID, const QString &sContactGUID, QString &sResultXml,
                                    QWidget *ParentForm)
{
    sResultXml.clear();
    m_err.Clear();
    QString itemXml;
    if (!GetCaseContactItem(sCaseGUID, sContactGUID, itemXml))
        return false;
    // A contact that is not in the case opens nothing: its OK would store nothing and report success.
    if (itemXml.isEmpty()) {
        m_err.SetError2(-1, kContactNotFound);
        return false;
    }
    m_editCase = sCaseGUID;
    m_editContact = sContactGUID;
    m_editRowXml = itemXml;
    m_caseRight = QStringLiteral("case.con.edit");
    return ShowDialog(true, sCaseGUID, {}, false, -1, itemXml, sResultXml, ParentForm);
}

bool clsCaseContactHelper::DeleteItem(const QString &sCaseGUID, const QString &sContactGUID, QString *sResultXml)
{
    m_err.Clear();
    if (sResultXml)
        sResultXml->clear();
    const bool deleted = pelk::guard(m_err, false, [&] {
        // Deleting nothing is no success: the contact must stand in the case, and not as its lead lawyer.
        QString rowXml;
        readCaseContact(m_engine, sCaseGUID, sContactGUID, rowXml);
        if (rowXml.isEmpty())
            throw OwnError(kContactNotFound);
        qint32 type = 0;
        if (!rowType(rowXml, type))
            throw OwnError(kBadType);
        if (type == CaseContactRules::kLeadLawyerType)
            throw OwnError(QStringLiteral("主办律师不能删除。"));
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGUID);
        params.Add(kContactGuid, sContactGUID);
        IPdaeDataAccess &engine = EngineOf(m_engine);
        if (!engine.SimpleDeleteDataItem(QStringLiteral("case.deletecasecontactitem"), &params))
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        return true;
    });
    if (!deleted)
        return false;
    if (sResultXml)
        *sResultXml = QStringLiteral("<data><row><col name='caseguid' value='") + XmlUtils::EscapeXml(sCaseGUID) +
                      QStringLiteral("'/></row><row><col name='contactguid' value='") +
                      XmlUtils::EscapeXml(sContactGUID) + QStringLiteral("'/></row></data>");
    NotifyDataChange(PELK_DCT_DATADELETED, sContactGUID, sCaseGUID);
    return true;
}

bool clsCaseContactHelper::CheckContactType(const QString &sCaseGUID, const QString &sContactGUID)
{
    m_err.Clear();
    // Whatever cannot be read or understood answers false: the guard must never let the lead lawyer go.
    return pelk::guard(m_err, false, [&] {
        QString rowXml;
        readCaseContact(m_engine, sCaseGUID, sContactGUID, rowXml);
        if (rowXml.isEmpty())
            throw OwnError(kContactNotFound);
        qint32 type = 0;
        if (!rowType(rowXml, type))
            throw OwnError(kBadType);
        return type != CaseContactRules::kLeadLawyerType;
    });
}

void clsCaseContactHelper::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    Notify(m_listener, eType, PELK_DATACHANGE_ID_CASECONTACT, sDataID, sParam);
}

// ---- the dialog's events ----

void clsCaseContactHelper::Answer(bool bOk, QString &sErrMsg, const QString &sDefault) const
{
    CaseEntryStore::Answer(m_err, bOk, sErrMsg, sDefault);
}

void clsCaseContactHelper::DataToAddAction(const QString &sCaseGUID, const QString &, QString &sDataXml,
                                           QString &sErrMsg)
{
    sErrMsg.clear();
    const bool ok = AddCaseContactItem(sDataXml);
    if (ok)
        NotifyDataChange(PELK_DCT_DATAADDED, sCaseGUID, sDataXml);
    Answer(ok, sErrMsg, QStringLiteral("添加卷宗联系人出错。"));
}

void clsCaseContactHelper::DataToUpdateAction(const QString &sCaseGUID, const QString &, QString &sDataXml,
                                              QString &sErrMsg)
{
    sErrMsg.clear();
    const bool ok = UpdateCaseContactItem(sDataXml);
    if (ok)
        NotifyDataChange(PELK_DCT_DATAUPDATED, sCaseGUID, sDataXml);
    Answer(ok, sErrMsg, QStringLiteral("更新卷宗联系人数据出错。"));
}

void clsCaseContactHelper::RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sDataXml,
                                                  QString &sErrMsg)
{
    sErrMsg.clear();
    Answer(RetrieveCaseData(sCaseGUID, sCaseID, sDataXml), sErrMsg, QStringLiteral("读取卷宗数据出错。"));
}

void clsCaseContactHelper::RetrieveCaseContactDataAction(const QString &sCaseGUID, const QString &sContactGUID,
                                                         QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    Answer(GetCaseContactItem(sCaseGUID, sContactGUID, sDataXml), sErrMsg, QStringLiteral("读取卷宗联系人数据出错。"));
}

void clsCaseContactHelper::RetrieveCaseContactDataByTypeAction(const QString &sCaseGUID, qint32 eContactType,
                                                               QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    Answer(GetCaseContactItemByType(sCaseGUID, eContactType, sDataXml), sErrMsg,
           QStringLiteral("读取卷宗联系人数据出错。"));
}
