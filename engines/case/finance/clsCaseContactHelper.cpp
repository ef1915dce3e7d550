// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseContactHelper.h"

#include "CaseContactRules.h"
#include "CaseThisUtils.h"
#include "clsCaseHelper.h"
#include "frmCaseContactNew.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"
#include "XmlUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <memory>

namespace {

const QString kGuid = QStringLiteral("guid");
const QString kContactGuid = QStringLiteral("contactguid");
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kContactNotFound = QStringLiteral("指定的联系人没有找到。");
const QString kNotThisCase = QStringLiteral("该联系人不是这个卷宗的联系人。");
const QString kNoCaseRight = QStringLiteral("您没有该卷宗的此项权限。");
const QString kBadType = QStringLiteral("卷宗联系人类型无效。");

pelk::Error ownError(const QString &text)
{
    return pelk::Error(-1, text);
}

bool sameGuid(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString col(const PcuGeneralItems &cRow, const char *name)
{
    return cRow.GetItemValueByName(QString::fromLatin1(name));
}

IPdaeDataAccess &engineOf(QObject *object)
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(object);
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
    return *engine;
}

void readRow(QObject *object, const QString &sFunction, const PcuGeneralItems &cParams, QString &sDataXml)
{
    IPdaeDataAccess &engine = engineOf(object);
    if (!engine.SimpleGetDataItem(sFunction, &cParams, sDataXml, true))
        throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
}

// "guid" the case, "contactguid" the contact: how every call names a case contact.
void readCaseContact(QObject *object, const QString &sCaseGUID, const QString &sContactGUID, QString &sDataXml)
{
    PcuGeneralItems params;
    params.Add(kGuid, sCaseGUID);
    params.Add(kContactGuid, sContactGUID);
    readRow(object, QStringLiteral("case.getcasecontactitem"), params, sDataXml);
}

void parseRow(const QString &sDataXml, PcuGeneralItems &cRow)
{
    QString parseError;
    if (!cRow.Parse(sDataXml, false, {}, &parseError))
        throw ownError(parseError);
}

// The stored type of a row; false when it is no number.
bool rowType(const QString &sDataXml, qint32 &nType)
{
    PcuGeneralItems row;
    parseRow(sDataXml, row);
    bool numeric = false;
    nType = col(row, "case_contact_type").trimmed().toInt(&numeric);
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
    if (!m_host)
        return;
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_PDAENGINE, object))
        m_engine = object;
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
        parseRow(sDataXml, row);
        // Only a case the user may add to, and never a second lead lawyer: the dialog offers neither.
        if (!IsAllowedCase(col(row, "case_guid")) || !m_editCase.isEmpty())
            throw ownError(kNotThisCase);
        const qint32 type = ThisUtils::StrToLong(col(row, "case_contact_type"), 0);
        if (type <= 0 || type == CaseContactRules::kLeadLawyerType)
            throw ownError(kBadType);
        IPdaeDataAccess &engine = engineOf(m_engine);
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
        parseRow(sDataXml, row);
        // The edited entry is the one read when the dialog opened, whatever the row names.
        if (m_editCase.isEmpty() || !sameGuid(col(row, "case_guid"), m_editCase) ||
            !sameGuid(col(row, "contact_guid"), m_editContact))
            throw ownError(kNotThisCase);
        QString readXml = m_editRowXml;
        if (readXml.isEmpty()) {
            readCaseContact(m_engine, m_editCase, m_editContact, readXml);
            if (readXml.isEmpty())
                throw ownError(pce2::ThisUtils::CaseContactChangedText());
        }
        PcuGeneralItems read;
        parseRow(readXml, read);
        // The dialog changes the side only. An unchanged side stores nothing, so an OK on a stale
        // dialog cannot undo another user's change; a changed one goes into the row read, at the
        // version read.
        const auto side = row.GetItemByName(QStringLiteral("case_contact_side"));
        if (!side || side->Value() == col(read, "case_contact_side")) {
            // The dialog's answer then shows the entry as stored, not the stale side it read.
            readCaseContact(m_engine, m_editCase, m_editContact, m_editRowXml);
            return true;
        }
        PcuGeneralItems changed;
        changed.Add(QStringLiteral("case_contact_side"), side->Value());
        QString changedXml;
        if (!changed.Save(changedXml, QStringLiteral("row"), QStringLiteral("col")))
            throw ownError(QStringLiteral("Failed to write the change row."));
        PdaeTransactionBuilder trans;
        trans.Begin(QStringLiteral("side"), QStringLiteral("case.updatecasecontactitemversion"));
        trans.AddParam(kGuid, m_editCase);
        trans.AddParam(QStringLiteral("rowguid"), col(read, "_guid_"));
        trans.AddParam(QStringLiteral("rowversion"), col(read, "row_version"));
        trans.AddRow(changedXml);
        trans.End();
        IPdaeDataAccess &engine = engineOf(m_engine);
        QString resultXml;
        if (!trans.TryRun(engine, resultXml)) {
            PdaeFunctionResult result;
            result.Parse(resultXml);
            if (result.GetResultErrorNumber(QStringLiteral("side")) == pelk::ErrorNumber::RowChanged)
                throw ownError(pce2::ThisUtils::CaseContactChangedText());
            throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
        }
        // A second OK of the same dialog compares against what it stored.
        readCaseContact(m_engine, m_editCase, m_editContact, m_editRowXml);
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
            throw ownError(kCaseNotFound);
        PcuGeneralItems caseRow;
        caseRow.Parse(caseXml);
        const QString caseGuid = col(caseRow, "_guid_");
        // A case typed into the dialog is taken only with the right of the command on it.
        RequireCaseRight(caseGuid);
        sCaseGUID = caseGuid;
        sCaseID = col(caseRow, "case_id");
        sDataXml = caseXml;
        return true;
    });
}

// ---- the rights on a case ----

void clsCaseContactHelper::RequireCaseRight(const QString &sCaseGUID)
{
    if (IsAllowedCase(sCaseGUID))
        return;
    clsCaseHelper helper;
    helper.SetHostObj(m_host);
    QString reason;
    if (!helper.GetCaseShareItem(sCaseGUID, m_caseRight, false, &reason)) {
        const QString error = helper.GetLastError();
        throw ownError(!error.isEmpty() ? error : (reason.isEmpty() ? kNoCaseRight : reason));
    }
    m_allowedCases.append(sCaseGUID);
}

bool clsCaseContactHelper::IsAllowedCase(const QString &sCaseGUID) const
{
    if (sCaseGUID.trimmed().isEmpty())
        return false;
    for (const QString &allowed : m_allowedCases)
        if (sameGuid(allowed, sCaseGUID))
            return true;
    return false;
}

// ---- opening the dialog ----

bool clsCaseContactHelper::ShowDialog(bool bEdit, const QString &sCaseGUID, const QString &sCaseID,
                                      bool bEnableCaseIDInput, qint32 eContactType, const QString &sItemXml,
                                      QString &sResultXml, QWidget *ParentForm)
{
    std::unique_ptr<frmCaseContactNew> dialog;
    const bool done = pelk::guard(m_err, false, [&] {
        dialog = std::make_unique<frmCaseContactNew>(ParentForm);
        wndDataItem = dialog.get();
        dialog->SetEvents(this);
        dialog->SetHostObj(m_host);
        if (bEdit) {
            dialog->SetCaseGUID(sCaseGUID);
        } else {
            // The GUID wins; a case that is not found leaves the dialog without one.
            if (!sCaseGUID.isEmpty())
                dialog->SetCaseGUID(sCaseGUID);
            else if (!sCaseID.isEmpty())
                dialog->SetCaseID(sCaseID);
            dialog->SetContactType(eContactType);
            dialog->EnableCaseInput(bEnableCaseIDInput);
        }
        dialog->Load();
        dialog->SetMode(bEdit ? PCU_DIOPMODE_EDIT : PCU_DIOPMODE_NEW);
        if (bEdit)
            dialog->SetData(sItemXml);
        ThisUtils::PositionForm(dialog.get(), ParentForm);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
        if (dialog->InputOK()) {
            QString rowXml;
            dialog->GetData(rowXml);
            // An edit answers with the side as stored: another user's, when this OK stored nothing.
            PcuGeneralItems stored;
            if (bEdit && !m_editRowXml.isEmpty() && stored.Parse(m_editRowXml)
                && !col(stored, "case_contact_side").isEmpty()) {
                PcuGeneralItems answer;
                parseRow(rowXml, answer);
                answer.SetItemValueByNameAdd(QStringLiteral("case_contact_side"), col(stored, "case_contact_side"));
                if (!answer.Save(rowXml, QStringLiteral("row"), QStringLiteral("col")))
                    throw ownError(QStringLiteral("Failed to write the answer row."));
            }
            sResultXml = rowXml;
        }
        return true;
    });
    if (dialog)
        dialog->Unload();
    wndDataItem = nullptr;
    return done;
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
            throw ownError(kContactNotFound);
        qint32 type = 0;
        if (!rowType(rowXml, type))
            throw ownError(kBadType);
        if (type == CaseContactRules::kLeadLawyerType)
            throw ownError(QStringLiteral("主办律师不能删除。"));
        PcuGeneralItems params;
        params.Add(kGuid, sCaseGUID);
        params.Add(kContactGuid, sContactGUID);
        IPdaeDataAccess &engine = engineOf(m_engine);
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
            throw ownError(kContactNotFound);
        qint32 type = 0;
        if (!rowType(rowXml, type))
            throw ownError(kBadType);
        return type != CaseContactRules::kLeadLawyerType;
    });
}

void clsCaseContactHelper::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    if (!m_listener)
        return;
    QString param = sParam;
    qint32 flag = 0;
    m_listener->DataChangeNotify(eType, PELK_DATACHANGE_ID_CASECONTACT, sDataID, &param, &flag);
}

// ---- the dialog's events ----

void clsCaseContactHelper::Answer(bool bOk, QString &sErrMsg, const QString &sDefault) const
{
    if (bOk)
        return;
    sErrMsg = m_err.GetErrorMsg();
    if (sErrMsg.isEmpty())
        sErrMsg = sDefault;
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
