// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCaseMatHelper.h"

#include "ICaseMatDialog.h"

#include "CaseClassFactory.h"
#include "Case2RowWrite.h"
#include "Case2ThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionResult.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"

#include "XmlUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QScopeGuard>

namespace EngineUtils = pce5::ThisUtils;

namespace {

// Reads, adds, changes and deletes the reference entries of a case through named database
// statements, and runs the two modal dialogs around them. The entry dialog calls back into
// DataToAddAction or DataToUpdateAction while it is still open, so a refused write goes back to it
// as text and the user can correct it. Failures are thrown inside pelk::guard, which leaves them
// in m_cErrObj and gives the caller the failure value. SetHostObj has to come first, since both
// the database engine and the current user come from the host. A write that succeeds is then
// announced to the data change listener.
const QString kGuid = QStringLiteral("guid");
const QString kEmpGuid = QStringLiteral("empguid");
const QString kRow = QStringLiteral("row");
const QString kCol = QStringLiteral("col");

const QString kAddFailed = QStringLiteral("添加卷宗资料出错。");
const QString kUpdateFailed = QStringLiteral("更新卷宗资料出错。");
const QString kMatDuplicate = QStringLiteral("该资料目前已经添加到卷宗中。");
const QString kMatFailed = QStringLiteral("添加资料到卷宗出错。");
const QString kSelfReference = QStringLiteral("不可以把当前卷宗作为参考卷宗加入参考资料。");
const QString kCaseDuplicate = QStringLiteral("该参考卷宗目前已经添加到卷宗中。");
const QString kCaseFailed = QStringLiteral("添加参考卷宗出错。");
const QString kItemNotFound = QStringLiteral("指定的卷宗资料没有找到。");
const QString kCaseNotFound = QStringLiteral("指定的卷宗没有找到。");
const QString kMatNotFound = QStringLiteral("指定的资料没有找到。");
const QString kRefCaseNotFound = QStringLiteral("指定的参考卷宗没有找到。");
const QString kNoAdd = QStringLiteral("您没有添加该卷宗参考资料的权限。");
const QString kNoEdit = QStringLiteral("您没有修改该卷宗参考资料的权限。");
// In the words the fee, contact and case saves use.
const QString kRefChanged = QStringLiteral("该卷宗资料已被其他用户修改，请重新读取后再保存。");
const QString kNoDelete = QStringLiteral("您没有删除该卷宗参考资料的权限。");
const QString kDescTooLong = QStringLiteral("资料内容不能超过2000字，请删减后再保存。");
const QString kReadDialogFailed = QStringLiteral("读取卷宗资料出错。");
const QString kRowChanged = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再试。");

// The content column holds 2000 characters.
constexpr qint32 kDescLimit = 2000;

// Answers of the two adding functions besides 0 (added) and 1 (a reference already).
constexpr qint32 kAnswerNoRight = 2;
constexpr qint32 kAnswerNotFound = 3;

pelk::Error ownError(const QString &sText)
{
    return pelk::Error(-1, sText);
}

QString col(const PcuGeneralItems &cRow, const char *name)
{
    return cRow.GetItemValueByName(QString::fromLatin1(name));
}

// Throws on text that does not parse, so it belongs inside a guard. Places that call Parse
// directly instead go on with whatever the row then holds.
void parseRow(const QString &sXml, PcuGeneralItems &cRow)
{
    QString parseError;
    if (!cRow.Parse(sXml, false, {}, &parseError))
        throw ownError(parseError);
}

QString saveRow(const PcuGeneralItems &cRow)
{
    QString xml;
    QString saveError;
    if (!cRow.Save(xml, kRow, kCol, &saveError))
        throw ownError(saveError);
    return xml;
}

IPdaeDataAccess &engineOf(QObject *cObject)
{
    // qobject_cast gives null for a null object as well as for one without the interface, so a
    // helper with no host or engine ends in a reported error instead of a null dereference.
    auto *engine = qobject_cast<IPdaeDataAccess *>(cObject);
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

[[noreturn]] void raiseEngine(IPdaeDataAccess &engine)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
}

bool flag(const PcuGeneralItems &cRow, const char *name)
{
    // Only values above zero count as set: 1 grants a right, while 0 and -1 do not.
    return EngineUtils::StrToLong(col(cRow, name), 0) > 0;
}

// The columns an entry's own writes store, trimmed as the dialog shows them; the content is never cut.
void ownColumns(const PcuGeneralItems &cRow, PcuGeneralItems &cWritten)
{
    // size() counts UTF-16 units: 2000 pass, 2001 are refused, and a character outside the basic
    // plane counts as two. The adding and the updating write both come through here, so the limit
    // holds whatever the dialog has checked.
    const QString desc = col(cRow, "ref_desc");
    if (desc.size() > kDescLimit)
        throw ownError(kDescTooLong);
    // Type and category go through a number and back, which gives each value one spelling. The
    // update compares rows in this form, so a mere difference in how a number was written does not
    // look like a change.
    cWritten.Add(QStringLiteral("ref_type"), QString::number(EngineUtils::StrToLong(col(cRow, "ref_type"), 0)));
    cWritten.Add(QStringLiteral("ref_title"), col(cRow, "ref_title").trimmed());
    cWritten.Add(QStringLiteral("ref_desc"), desc);
    cWritten.Add(QStringLiteral("remark"), col(cRow, "remark").trimmed());
    cWritten.Add(QStringLiteral("ref_category"), QString::number(EngineUtils::StrToLong(col(cRow, "ref_category"), 0)));
}

} // namespace

clsCaseMatHelper::clsCaseMatHelper()
{
    m_cErrObj.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsCaseMatHelper"));
}

clsCaseMatHelper::~clsCaseMatHelper() = default;

QString clsCaseMatHelper::GetLastError() const
{
    // Holds the text of the latest failure only, because the operations clear m_cErrObj as they
    // start; read it before calling another one.
    return m_cErrObj.GetErrorMsg();
}

void clsCaseMatHelper::RaiseLastError()
{
    m_cErrObj.Raise();
}

void clsCaseMatHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
    // Cleared before the query, so that a null host or one without an engine does not leave the
    // previous host's engine in use.
    m_cDbEngine.clear();
    QObject *object = nullptr;
    if (m_cHostObj && m_cHostObj->QueryObject(HOID_PDAENGINE, object))
        m_cDbEngine = object;
}

void clsCaseMatHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_cDCListener = cDCListener;
}

QString clsCaseMatHelper::CurrentEmp() const
{
    // Empty without a host; the statements then run with an empty employee guid.
    return m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString();
}

// ---- database procedures ----

clsCaseMatHelper::CaseRight clsCaseMatHelper::ReadCaseRight(const QString &sCaseGUID)
{
    CaseRight right;
    // A blank case guid is answered with the default rights and no database call. Other failures
    // are thrown, not recorded, so callers need a guard around this method.
    if (sCaseGUID.trimmed().isEmpty())
        return right;
    PcuGeneralItems params;
    params.Add(QStringLiteral("caseguid"), sCaseGUID.trimmed());
    params.Add(kEmpGuid, CurrentEmp());
    IPdaeDataAccess &engine = engineOf(m_cDbEngine);
    QString xml;
    if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaserefright"), &params, xml, true))
        raiseEngine(engine);
    PcuGeneralItems row;
    parseRow(xml, row);
    right.found = flag(row, "found");
    right.view = flag(row, "can_view");
    right.add = flag(row, "can_add");
    right.edit = flag(row, "can_edit");
    right.del = flag(row, "can_del");
    return right;
}

bool clsCaseMatHelper::prvGetCaseRefItem(const QString &sGUID, QString &sDataXml)
{
    // True says only that the statement ran. An entry that is not found shows as an empty
    // sDataXml, so callers have to look at both. The call also clears m_cErrObj, which wipes any
    // error recorded before it.
    sDataXml.clear();
    m_cErrObj.Clear();
    return pelk::guard(m_cErrObj, false, [&] {
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        params.Add(kEmpGuid, CurrentEmp());
        IPdaeDataAccess &engine = engineOf(m_cDbEngine);
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaserefitem"), &params, sDataXml, true))
            raiseEngine(engine);
        return true;
    });
}

QString clsCaseMatHelper::StoredItem(const QString &sGUID)
{
    QString xml;
    // The inner guard has already caught the failure and recorded it; raising it again carries it
    // to the guard of the calling method, so that its remaining steps are skipped. An empty answer
    // becomes an error of its own here.
    if (!prvGetCaseRefItem(sGUID, xml))
        m_cErrObj.Raise();
    if (xml.isEmpty())
        throw ownError(kItemNotFound);
    return xml;
}

bool clsCaseMatHelper::prvAddCaseRefItem(const QString &sDataXml)
{
    m_cErrObj.Clear();
    return pelk::guard(m_cErrObj, false, [&] {
        PcuGeneralItems row;
        parseRow(sDataXml, row);
        const QString caseGuid = col(row, "case_guid").trimmed();
        const CaseRight right = ReadCaseRight(caseGuid);
        // A user who may neither view nor add gets the same answer as for a case that does not
        // exist. Only one who may view it learns that the right to add is what he lacks.
        if (!right.found || (!right.view && !right.add))
            throw ownError(kCaseNotFound);
        if (!right.add)
            throw ownError(kNoAdd);
        PcuGeneralItems written;
        // The row's own guid is kept when it has one, so the entry is stored under the identity
        // the dialog already knows and later reads back by.
        QString guid = col(row, "_guid_").trimmed();
        if (guid.isEmpty())
            guid = EngineUtils::GenerateGUID();
        written.Add(QStringLiteral("_guid_"), guid);
        written.Add(QStringLiteral("case_guid"), caseGuid);
        written.Add(QStringLiteral("case_id"), col(row, "case_id"));
        // The entry is the user's whoever the row names.
        written.Add(QStringLiteral("create_emp_guid"), CurrentEmp());
        ownColumns(row, written);
        // The statement asks the right again as it stores: one withdrawn since the read stores nothing.
        PcuGeneralItems params;
        params.Add(kGuid, guid);
        params.Add(QStringLiteral("caseguid"), caseGuid);
        params.Add(kEmpGuid, CurrentEmp());
        // Pairs each statement parameter with its column. The values come from written, not from
        // row, so what is stored is the trimmed and length-checked form.
        for (const auto &[param, column] : {std::pair{"reftype", "ref_type"}, {"reftitle", "ref_title"},
                                            {"refdesc", "ref_desc"}, {"remark", "remark"},
                                            {"refcategory", "ref_category"}})
            params.Add(QString::fromLatin1(param), col(written, column));
        IPdaeDataAccess &engine = engineOf(m_cDbEngine);
        QString answer;
        if (!engine.SimpleExecuteSQL(QStringLiteral("case.addcaserefitem"), &params, &answer, true))
            raiseEngine(engine);
        PcuGeneralItems added;
        parseRow(answer, added);
        // The statement can run without error and still add nothing; anything but 1 in "added" is
        // therefore reported as a missing right.
        if (EngineUtils::StrToLong(col(added, "added"), 0) != 1)
            throw ownError(kNoAdd);
        return true;
    });
}

bool clsCaseMatHelper::prvUpdateCaseRefItem(const QString &sGUID, const QString &sDataXml)
{
    m_cErrObj.Clear();
    return pelk::guard(m_cErrObj, false, [&] {
        PcuGeneralItems row;
        parseRow(sDataXml, row);
        PcuGeneralItems stored;
        // The right is checked for the case of the stored entry, not for the case_guid in the
        // submitted row, so a row naming another case cannot borrow that case's rights.
        parseRow(StoredItem(sGUID), stored);
        if (!ReadCaseRight(col(stored, "case_guid")).edit)
            throw ownError(kNoEdit);
        // Compared in the written form: a title stored with blanks around it is no change of the user's.
        const auto ownRow = [](const QString &sRowXml) {
            PcuGeneralItems full;
            parseRow(sRowXml, full);
            PcuGeneralItems own;
            ownColumns(full, own);
            return saveRow(own);
        };
        // The remembered row serves as the baseline only for the entry it was read from, compared
        // without regard to case or outer blanks. For any other entry an empty baseline is passed,
        // since another entry's row would make untouched fields look changed.
        const bool readHere = !m_readGUID.trimmed().isEmpty() &&
                              m_readGUID.trimmed().compare(sGUID.trimmed(), Qt::CaseInsensitive) == 0;
        IPdaeDataAccess &engine = engineOf(m_cDbEngine);
        PdaeVersionedSave::Run(
            engine, ownRow(sDataXml), readHere ? ownRow(m_readRowXml) : QString(), {},
            [&](qint32 &version) {
                // The version is read before the row, and the order matters. If another user saves
                // between the two reads, say from version 7 to 8, the newer row is paired with the
                // old number 7, and the update is sent with a number that no longer matches. The
                // other way round, an outdated row would travel with the current number 8 and the
                // other user's change could go unnoticed.
                PcuGeneralItems params;
                params.Add(kGuid, sGUID);
                QString answer;
                if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaserefrowversion"), &params, answer, true))
                    raiseEngine(engine);
                if (answer.isEmpty())
                    throw ownError(kItemNotFound);
                PcuGeneralItems versionRow;
                parseRow(answer, versionRow);
                version = EngineUtils::StrToLong(col(versionRow, "row_version"), 0);
                return ownRow(StoredItem(sGUID));
            },
            [&](PdaeTransactionBuilder &trans, const PcuGeneralItems &changed, qint32 version) {
                // Sends only the row of changed columns, together with the version it was compared
                // at and the user's guid, so the statement can test both as it writes. The name
                // "ref" has to be the same as the one given to Run below.
                trans.Begin(QStringLiteral("ref"), QStringLiteral("case.updatecaserefitemversion"));
                trans.AddParam(kGuid, sGUID);
                trans.AddParam(kEmpGuid, CurrentEmp());
                trans.AddParam(QStringLiteral("rowversion"), QString::number(version));
                trans.AddRow(saveRow(changed));
                trans.End();
            },
            QStringLiteral("ref"), kRefChanged, {}, [] { throw ownError(kNoEdit); });
        // What is stored now is what a next save of this entry compares against.
        QString now;
        // Forgotten before the read, so a failed read leaves no baseline rather than an outdated
        // one.
        m_readGUID.clear();
        if (prvGetCaseRefItem(sGUID, now) && !now.isEmpty()) {
            m_readGUID = sGUID;
            m_readRowXml = now;
        }
        // The save itself has succeeded by now. An error from the read above must not remain in
        // m_cErrObj, where it would pass for a failed save.
        m_cErrObj.Clear();
        return true;
    });
}

bool clsCaseMatHelper::prvDeleteCaseRefItem(const QString &sGUID)
{
    m_cErrObj.Clear();
    return pelk::guard(m_cErrObj, false, [&] {
        // The user's guid goes along as part of the key, so the deleting statement can judge the
        // right itself, after the check already made in DeleteItem.
        PcuGeneralItems key;
        key.Add(kGuid, sGUID);
        key.Add(kEmpGuid, CurrentEmp());
        IPdaeDataAccess &engine = engineOf(m_cDbEngine);
        if (pce5::RunExpectingRow(engine, QStringLiteral("case.deletecaserefitem"), key, QString()))
            return true;
        // Nothing removed: an entry still there was kept for the right, withdrawn meanwhile.
        PcuGeneralItems params;
        params.Add(kGuid, sGUID);
        QString answer;
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaserefrowversion"), &params, answer, true))
            raiseEngine(engine);
        // An empty version answer means the entry is gone, so the user is told to refresh; an
        // answer means it is still there and the right was what failed.
        throw ownError(answer.isEmpty() ? kRowChanged : kNoDelete);
    });
}

void clsCaseMatHelper::prvNotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    // The listener is optional. It gets pointers to local copies, so whatever it writes into them
    // is dropped and the caller's text stays as it was.
    if (!m_cDCListener)
        return;
    QString param = sParam;
    qint32 flagValue = 0;
    m_cDCListener->DataChangeNotify(eType, PELK_DATACHANGE_ID_CASEREF, sDataID, &param, &flagValue);
}

// ---- the dialogs ----

void clsCaseMatHelper::ShowItemDialog(qint32 eMode, const QString *sOptionXml, const QString &sDataXml,
                                      QString &sRowXml, QWidget *ParentForm)
{
    // Runs the entry dialog for all three modes. sRowXml is written only after an accepted OK in
    // new or edit mode; the callers take an empty row as a cancelled dialog, so they must pass it
    // in empty.
    std::unique_ptr<ICaseMatDialog> dialog = CaseClassFactory<ICaseMatDialog, CaseMatItemKind>::Create();
    if (!dialog)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    wndDataItem = dialog.get();
    // Declared after the dialog's owner, so it runs first on every way out, exceptions included:
    // the member pointer is reset and Unload is called while the dialog still exists.
    const auto unload = qScopeGuard([&] {
        wndDataItem = nullptr;
        dialog->Unload();
    });
    // Host, events and options are set before Load, and the mode before the data. The events must
    // be in place before ShowModal, because the writes come back to this object while that call is
    // still waiting.
    dialog->SetHostObj(m_cHostObj);
    dialog->SetEvents(this);
    if (sOptionXml)
        dialog->SetOption(*sOptionXml);
    dialog->Load();
    dialog->SetMode(eMode);
    dialog->SetData(sDataXml);
    dialog->ShowModal(ParentForm);
    if (eMode != 2 && dialog->InputOK() && !dialog->GetData(sRowXml))
        throw ownError(kReadDialogFailed);
}

bool clsCaseMatHelper::AddItem(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                               QWidget *ParentForm)
{
    sResultXml.clear();
    m_cErrObj.Clear();
    QString row;
    const bool shown = pelk::guard(m_cErrObj, false, [&] {
        PcuGeneralItems init;
        // The outcome of Parse is left untested: initial data without a case is allowed, and the
        // right is then checked when the entry is stored.
        init.Parse(sInitDataXml);
        // A case named beforehand that the user may not add to is refused before he types anything.
        const QString caseGuid = col(init, "case_guid").trimmed();
        if (!caseGuid.isEmpty()) {
            const CaseRight right = ReadCaseRight(caseGuid);
            if (!right.found || (!right.view && !right.add))
                throw ownError(kCaseNotFound);
            if (!right.add)
                throw ownError(kNoAdd);
        }
        ShowItemDialog(0, &sOptionXml, sInitDataXml, row, ParentForm);
        return true;
    });
    if (!shown)
        return false;
    // Closing without OK is no failure: the answer is true with an empty sResultXml.
    if (row.isEmpty())
        return true;
    PcuGeneralItems written;
    written.Parse(row);
    // The entry was stored by DataToAddAction while the dialog was open. It is read back so that
    // the caller gets the stored row, not the text the dialog composed.
    return prvGetCaseRefItem(col(written, "_guid_"), sResultXml);
}

bool clsCaseMatHelper::EditItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_cErrObj.Clear();
    QString row;
    const bool shown = pelk::guard(m_cErrObj, false, [&] {
        // One read serves the rights check, the comparison baseline and the dialog's data. Reading
        // again for the dialog could show the user a row that differs from the baseline.
        const QString stored = StoredItem(sGUID);
        PcuGeneralItems item;
        parseRow(stored, item);
        if (!ReadCaseRight(col(item, "case_guid")).edit)
            throw ownError(kNoEdit);
        // The save compares against what the user saw: a field he left alone keeps another user's change.
        m_readGUID = sGUID;
        m_readRowXml = stored;
        ShowItemDialog(1, nullptr, stored, row, ParentForm);
        return true;
    });
    // A cancelled edit changed nothing: its command answers so, not with the stored entry.
    if (!shown || row.isEmpty())
        return shown;
    PcuGeneralItems written;
    written.Parse(row);
    QString id = col(written, "_guid_");
    // A row returned without a guid still belongs to the entry that was opened, so that entry is
    // read back.
    if (id.isEmpty())
        id = sGUID;
    return prvGetCaseRefItem(id, sResultXml);
}

bool clsCaseMatHelper::ViewItem(const QString &sGUID, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_cErrObj.Clear();
    return pelk::guard(m_cErrObj, false, [&] {
        QString ignored;
        // StoredItem throws before any dialog is created if the entry is missing. In view mode no
        // row is fetched, so the last text argument stays empty.
        ShowItemDialog(2, nullptr, StoredItem(sGUID), ignored, ParentForm);
        return true;
    });
}

bool clsCaseMatHelper::DeleteItem(const QString &sMatGUID, QString &sResultXml)
{
    sResultXml.clear();
    if (!DeleteItem(sMatGUID))
        return false;
    // The guid is escaped because it lands inside a quoted attribute, where a quote or an
    // ampersand would break the XML.
    sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sMatGUID) +
                 QStringLiteral("'/></row></data>");
    return true;
}

bool clsCaseMatHelper::DeleteItem(const QString &sMatGUID)
{
    m_cErrObj.Clear();
    QString caseGuid;
    // The entry is read first, since its guid alone does not tell the case whose rights apply.
    // caseGuid lives outside the lambda because the notification needs it after the entry is gone
    // and can no longer be asked.
    const bool allowed = pelk::guard(m_cErrObj, false, [&] {
        PcuGeneralItems item;
        parseRow(StoredItem(sMatGUID), item);
        caseGuid = col(item, "case_guid");
        if (!ReadCaseRight(caseGuid).del)
            throw ownError(kNoDelete);
        return true;
    });
    if (!allowed || !prvDeleteCaseRefItem(sMatGUID))
        return false;
    prvNotifyDataChange(PELK_DCT_DATADELETED, sMatGUID, caseGuid);
    return true;
}

bool clsCaseMatHelper::GetItem(const QString &sMatGUID, QString &sDataItemXml)
{
    // Unlike StoredItem, this does not turn an entry that is not found into an error: the result
    // is true with an empty text.
    return prvGetCaseRefItem(sMatGUID, sDataItemXml);
}

bool clsCaseMatHelper::GetCaseRefCategory(const QString &sOptionXml, const QString &sInitDataXml,
                                          QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    m_cErrObj.Clear();
    return pelk::guard(m_cErrObj, false, [&] {
        // Follows the same order and clean-up as ShowItemDialog, but sets no events, as this
        // dialog only returns a choice. A cancel answers true with an empty sResultXml; storing is
        // left to a separate call.
        std::unique_ptr<ICaseMatDialog> dialog = CaseClassFactory<ICaseMatDialog, CaseMatLibKind>::Create();
        if (!dialog)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        m_frmCaseMatLib = dialog.get();
        const auto unload = qScopeGuard([&] {
            m_frmCaseMatLib = nullptr;
            dialog->Unload();
        });
        dialog->SetHostObj(m_cHostObj);
        dialog->SetOption(sOptionXml);
        dialog->Load();
        dialog->SetMode(0);
        dialog->SetData(sInitDataXml);
        dialog->ShowModal(ParentForm);
        if (dialog->InputOK() && !dialog->GetData(sResultXml))
            throw ownError(kReadDialogFailed);
        return true;
    });
}

qint32 clsCaseMatHelper::AddReference(const QString &sFunction, const PcuGeneralItems &cParams,
                                      const QString &sDuplicateText, const QString &sFailedText,
                                      const QString &sNotFoundText, QString &sResultXml)
{
    // Shared end of both adding functions, which clear m_cErrObj and sResultXml beforehand.
    // Returns 0 for added, 1 for a reference already there and -1 for everything else; the guard's
    // own result is ignored, because it could not tell 1 from -1.
    qint32 result = -1;
    pelk::guard(m_cErrObj, false, [&] {
        IPdaeDataAccess &engine = engineOf(m_cDbEngine);
        QString answer;
        if (!engine.SimpleExecuteSQL(sFunction, &cParams, &answer, true))
            raiseEngine(engine);
        PcuGeneralItems row;
        row.Parse(answer);
        // The fallback -1 matches none of the known codes, so an answer without a usable result
        // ends at sFailedText.
        const qint32 code = EngineUtils::StrToLong(col(row, "result"), -1);
        // A duplicate hands its answer back too, so the caller has the row along with the error.
        if (code == 0 || code == 1)
            sResultXml = answer;
        if (code == 0) {
            result = 0;
            prvNotifyDataChange(PELK_DCT_DATAADDED, col(row, "_guid_"), answer);
            return true;
        }
        if (code == 1) {
            // Set before the throw: the guard records the duplicate text, and the function still
            // returns 1. The codes 2 and 3 throw without setting it, so they return -1 and differ
            // only in their message.
            result = 1;
            throw ownError(sDuplicateText);
        }
        if (code == kAnswerNoRight)
            throw ownError(kNoAdd);
        if (code == kAnswerNotFound)
            throw ownError(sNotFoundText);
        throw ownError(sFailedText);
    });
    return result;
}

qint32 clsCaseMatHelper::AddItem_MatLib(const QString &sCaseGUID, const QString &sMatGUID, qint32 nCategory,
                                        QString &sResultXml)
{
    sResultXml.clear();
    m_cErrObj.Clear();
    PcuGeneralItems params;
    params.Add(kEmpGuid, CurrentEmp());
    params.Add(QStringLiteral("caseguid"), sCaseGUID);
    params.Add(QStringLiteral("matguid"), sMatGUID);
    params.Add(QStringLiteral("category"), QString::number(nCategory));
    // The rights are not read beforehand here: the statement gets the user's guid and reports a
    // missing right as code 2.
    return AddReference(QStringLiteral("case.addcaserefitem_mat"), params, kMatDuplicate, kMatFailed, kMatNotFound,
                        sResultXml);
}

qint32 clsCaseMatHelper::AddItem_Case(const QString &sCaseGUID, const QString &sMatGUID, QString &sResultXml)
{
    sResultXml.clear();
    m_cErrObj.Clear();
    // sMatGUID is the guid of the referenced case here. The comparison ignores letter case, so the
    // same guid in other capitals is still caught, before anything is sent to the database.
    if (sCaseGUID.compare(sMatGUID, Qt::CaseInsensitive) == 0) {
        m_cErrObj.SetError2(-1, kSelfReference);
        return -1;
    }
    PcuGeneralItems params;
    params.Add(kEmpGuid, CurrentEmp());
    params.Add(QStringLiteral("caseguid"), sCaseGUID);
    params.Add(QStringLiteral("refcaseguid"), sMatGUID);
    return AddReference(QStringLiteral("case.addcaserefitem_case"), params, kCaseDuplicate, kCaseFailed,
                        kRefCaseNotFound, sResultXml);
}

// ---- the entry dialog's writes ----

void clsCaseMatHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    // Runs while the dialog is waiting in ShowModal. The listener hears of the entry only after it
    // is stored, and gets the row as the dialog sent it.
    sErrMsg.clear();
    if (prvAddCaseRefItem(sDataXml)) {
        prvNotifyDataChange(PELK_DCT_DATAADDED, sGUID, sDataXml);
        return;
    }
    sErrMsg = m_cErrObj.GetErrorMsg();
    // An empty text means success to the dialog, so a failure that left no message must be given
    // one, or the dialog would close as if the entry had been stored.
    if (sErrMsg.isEmpty())
        sErrMsg = kAddFailed;
}

void clsCaseMatHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    // On success the baseline has already been renewed, so a further save of the same entry
    // compares with what this one stored. On failure the dialog stays open with the user's input.
    if (prvUpdateCaseRefItem(sGUID, sDataXml)) {
        prvNotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
        return;
    }
    sErrMsg = m_cErrObj.GetErrorMsg();
    if (sErrMsg.isEmpty())
        sErrMsg = kUpdateFailed;
}
