// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCase2DocHelper.h"

#include "ICaseDocApproveDialog.h"
#include "ICaseDocSaveAsDialog.h"

#include "CaseClassFactory.h"
#include "Case2ThisUtils.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"

#include "PelkError.h"
#include "PelkInterfaceEnums.h"

#include <QtCore/QScopeGuard>

namespace {

// Runs the approval and save-as dialogs for case documents and answers the questions they ask
// while open. DocApprove and DocSaveAs open a dialog with this object as its event receiver; the
// dialog calls back into the event methods, which work through ApproveDoc, GetReadableDoc and
// SaveDocAs on the database engine. Failures inside travel as exceptions, are recorded in the
// shared error holder at each method's edge, and reach the dialog as text in sErrMsg. The source
// row that RetrieveCaseDocDataAction remembers is the baseline SaveDocAs compares with, so the
// lookup has to come before the save for that comparison.
const QString kDocNotFound = QStringLiteral("指定的卷宗文档没有找到。");
const QString kRemarkTooLong = QStringLiteral("审批意见备注不能超过250个字。");
const QString kNotThisDialog = QStringLiteral("卷宗文档另存为窗口不支持该操作。");
constexpr qint32 kRemarkMax = 250;

// Gives the failures raised in this file one error number, so callers tell them apart by text
// alone.
pelk::Error internalError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

// Has to follow the failed call directly: it reads the engine's last error, which another engine
// call could replace. Being noreturn, it lets callers go on without an else branch.
[[noreturn]] void raiseEngineError(const IPdaeDataAccess &engine)
{
    throw internalError(engine.GetLastError());
}

void parseRow(PcuGeneralItems &row, const QString &sRowXml)
{
    QString error;
    // Empty text is not an error here and leaves the row without items. A caller that needs a row
    // has to test for it, as GetReadableDoc does with rowXml and ApproveDoc does through
    // "result_code".
    if (!sRowXml.isEmpty() && !row.Parse(sRowXml, false, {}, &error))
        throw internalError(error.isEmpty() ? QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。") : error);
}

QString rowText(const PcuGeneralItems &cRow)
{
    QString xml;
    QString error;
    // A row that cannot be written throws, so SaveDocAs never adds a half-built row to its
    // transaction.
    if (!cRow.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &error))
        throw internalError(error);
    return xml;
}

// Lets a command's named parameters be written as one const expression at the call. The engine
// gets a pointer to the object, so it is kept as a local that outlives the call.
class params : public PcuGeneralItems
{
public:
    params(std::initializer_list<std::pair<QString, QString>> cValues)
    {
        for (const auto &[name, value] : cValues)
            Add(name, value);
    }
};

// The properties of the copy its dialog sets; the rest of the dialog's row (its GUID, the source,
// the approval) is the copy's own work. Those the user left as the source had them follow the source
// as it stands.
const QStringList kSaveAsUpdateColumns{
    QStringLiteral("doc_title"), QStringLiteral("doc_type"), QStringLiteral("protect_flag"), QStringLiteral("remark"),
};
// The copy's author is the dialog's whatever the source's was: the copy is made under the copier.
const QStringList kSaveAsNotCompared{QStringLiteral("_guid_"), QStringLiteral("create_emp_guid"),
                                     QStringLiteral("update_emp_guid")};
} // namespace

clsCase2DocHelper::clsCase2DocHelper()
{
    // Errors recorded by this object carry the source name given here, which differs from the
    // class's own name; a search of logged errors has to use this text.
    ErrObject().SetDefaultErrorInfo(QStringLiteral(PELK_ENGINE_FILE), QStringLiteral("clsCaseDocHelper"));
}

clsCase2DocHelper::~clsCase2DocHelper() = default;

// Throws when nobody is logged on, so that no command runs with an empty "empguid". Call it inside
// a try block whose handler records the error.
QString clsCase2DocHelper::CurrentEmp()
{
    const QString emp = Host().GetCurrentEmpGUID();
    if (emp.isEmpty())
        throw internalError(QStringLiteral("没有登录的员工：请重新登录后再试。"));
    return emp;
}

bool clsCase2DocHelper::DownloadDocFile(const QString &sDocGUID, QString &sDocFileLocalFullName, bool bTempFile)
{
    QString guid = sDocGUID;
    QString id;
    QString row;
    // A document named by GUID in a command is read with the user's rights before its file is.
    if (guid.trimmed().isEmpty()) {
        ErrObject().Clear();
        try {
            // Thrown and caught on the spot because SetError takes no argument and is called from
            // within a handler; this records the failure the same way as the other methods do.
            throw internalError(kDocNotFound);
        } catch (...) {
            ErrObject().SetError();
        }
        return false;
    }
    if (!GetReadableDoc(guid, id, row))
        return false;
    // From here on guid holds the "_guid_" of the row that passed the read check, not the caller's
    // text, so the file fetched belongs to the document that was checked.
    return clsCaseDocHelper::DownloadDocFile(guid, sDocFileLocalFullName, bTempFile);
}

// ---- the two dialogs ----

bool clsCase2DocHelper::DocApprove(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                   QWidget *ParentForm)
{
    sResultXml.clear();
    ErrObject().Clear();
    std::unique_ptr<ICaseDocApproveDialog> dialog;
    try {
        dialog = CaseClassFactory<ICaseDocApproveDialog>::Create();
        if (!dialog)
            throw internalError(QStringLiteral("没有审批对话框。"));
        // Declared after dialog, so it runs first when the block is left, whether by return or by
        // exception: the dialog is unloaded while it still exists, and before the handler below
        // records the error.
        const auto unload = qScopeGuard([&dialog] { dialog->Unload(); });
        // Host, events and options go in before Load and SetData, because loading sets up the
        // controls from them and SetData may already ask the events for the case's documents.
        dialog->SetHostObj(&Host());
        dialog->SetEvents(this);
        dialog->SetOption(sOptionXml);
        dialog->Load();
        dialog->SetData(sInitDataXml);
        dialog->ShowModal(ParentForm);
        QString data;
        // After a cancel GetData is not called and data stays empty, which is how the caller sees
        // "true, but nothing decided".
        if (dialog->InputOK() && !dialog->GetData(data))
            throw internalError(QStringLiteral("读取审批结果出错。"));
        sResultXml = data;
        return true;
    } catch (...) {
        ErrObject().SetError();
        sResultXml.clear();
        return false;
    }
}

bool clsCase2DocHelper::DocSaveAs(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                  QWidget *ParentForm)
{
    sResultXml.clear();
    ErrObject().Clear();
    try {
        std::unique_ptr<ICaseDocSaveAsDialog> dialog = CaseClassFactory<ICaseDocSaveAsDialog>::Create();
        if (!dialog)
            throw internalError(QStringLiteral("没有另存为对话框。"));
        // The events are set before SetData, since the dialog may ask for its source document as
        // soon as it has data.
        dialog->SetSaveAsEvents(this);
        dialog->SetHostObj(&Host());
        dialog->SetOption(sOptionXml);
        dialog->SetData(sInitDataXml);
        dialog->ShowModal(ParentForm);
        QString data;
        if (dialog->InputOK() && !dialog->GetData(data))
            throw internalError(QStringLiteral("读取新文档出错。"));
        // The dialog is destroyed before the new document is read back; data is a copy of its
        // answer and does not depend on it.
        dialog.reset();
        if (data.isEmpty())
            return true;
        PcuGeneralItems row;
        parseRow(row, data);
        QString stored;
        // The result is read from the store by GUID instead of being taken from the dialog's row,
        // so the caller gets the values as saved. An empty answer becomes an error even though the
        // user confirmed.
        GetDocItem(row.GetItemValueByName(QStringLiteral("_guid_")), stored);
        if (stored.isEmpty())
            throw internalError(kDocNotFound);
        sResultXml = stored;
        return true;
    } catch (...) {
        ErrObject().SetError();
        sResultXml.clear();
        return false;
    }
}

// ---- approval ----

bool clsCase2DocHelper::ApproveDoc(const QString &sDataXml, QString &sDocRowXml)
{
    ErrObject().Clear();
    sDocRowXml.clear();
    try {
        PcuGeneralItems row;
        parseRow(row, sDataXml);
        const QString docGuid = row.GetItemValueByName(QStringLiteral("doc_guid"));
        const QString remark = row.GetItemValueByName(QStringLiteral("remark"));
        // Counts QString units, so 250 passes and 251 is refused. The dialog has its own limit,
        // but this method can be called without it.
        if (remark.size() > kRemarkMax)
            throw internalError(kRemarkTooLong);
        // The decision is the logged-on employee's, whoever the dialog names.
        const QString emp = CurrentEmp();
        IPdaeDataAccess &engine = Engine();
        const params check({{QStringLiteral("guid"), docGuid}, {QStringLiteral("empguid"), emp}});
        QString answer;
        if (!engine.SimpleGetDataItem(QStringLiteral("case.candocapprove"), &check, answer, true))
            raiseEngineError(engine);
        PcuGeneralItems granted;
        parseRow(granted, answer);
        // Anything but "0" refuses. An empty answer parses to a row without items, so its code is
        // "" and its reason is empty too: the user then reads that the document was not found.
        if (granted.GetItemValueByName(QStringLiteral("result_code")) != u"0") {
            const QString reason = granted.GetItemValueByName(QStringLiteral("result_str"));
            throw internalError(reason.isEmpty() ? kDocNotFound : reason);
        }
        const params p({{QStringLiteral("guid"), docGuid},
                        {QStringLiteral("empguid"), emp},
                        {QStringLiteral("result"), row.GetItemValueByName(QStringLiteral("approval_flag"))},
                        {QStringLiteral("remark"), remark}});
        if (!engine.SimpleExecuteSQL(QStringLiteral("case.docapprove"), &p))
            raiseEngineError(engine);
        GetDocItem(docGuid, sDocRowXml);
        return true;
    } catch (...) {
        ErrObject().SetError();
        return false;
    }
}

// The approval dialog's event, told apart from the save-as dialog's event of the same name by its
// parameters. The decision's own GUID is not used. Listeners are notified after ApproveDoc has
// succeeded, so they never hear of a refused decision.
void clsCase2DocHelper::DataToAddAction(const QString &, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    QString docRow;
    if (!ApproveDoc(sDataXml, docRow)) {
        sErrMsg = FailureText(QStringLiteral("审批文档过程中出错未知错误。"));
        return;
    }
    // The case window's document tab finds the document by its GUID and its row's case.
    PcuGeneralItems row;
    row.Parse(docRow);
    NotifyCaseDocChange(PELK_DCT_DATAUPDATED, row.GetItemValueByName(QStringLiteral("_guid_")), docRow);
}

void clsCase2DocHelper::RetrieveCaseApprDocListAction(QString &sCaseGUID, QString &sCaseID, QString &sListXml,
                                                      QString &sErrMsg)
{
    sErrMsg.clear();
    sListXml.clear();
    ErrObject().Clear();
    try {
        // Works on copies, so a case that is not found leaves the caller's GUID and number as they
        // were. Once GetCaseInfo has succeeded both are handed back, even if reading the list then
        // fails.
        QString caseGuid = sCaseGUID;
        QString caseID = sCaseID;
        QString caseRow;
        GetCaseInfo(caseGuid, caseID, caseRow);
        sCaseGUID = caseGuid;
        sCaseID = caseID;
        IPdaeDataAccess &engine = Engine();
        const params p({{QStringLiteral("caseguid"), caseGuid}, {QStringLiteral("empguid"), CurrentEmp()}});
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaseapprdocitems"), &p, sListXml, false))
            raiseEngineError(engine);
    } catch (...) {
        ErrObject().SetError();
        // The engine writes straight into sListXml, so it is emptied again on failure; the dialog
        // must not show a list together with an error.
        sListXml.clear();
        sErrMsg = FailureText(QStringLiteral("读取待审批文档列表出错。"));
    }
}

void clsCase2DocHelper::RetrieveDocApprLogAction(const QString &sDocGUID, QString &sApprLogXml, QString &sErrMsg)
{
    sErrMsg.clear();
    sApprLogXml.clear();
    ErrObject().Clear();
    try {
        IPdaeDataAccess &engine = Engine();
        // The employee goes along with the document's GUID, so the query can decide by user what
        // it returns.
        const params p({{QStringLiteral("guid"), sDocGUID}, {QStringLiteral("empguid"), CurrentEmp()}});
        if (!engine.SimpleGetDataItem(QStringLiteral("case.getcasedocapprlog"), &p, sApprLogXml, false))
            raiseEngineError(engine);
    } catch (...) {
        ErrObject().SetError();
        sApprLogXml.clear();
        sErrMsg = FailureText(QStringLiteral("读取文档审批记录出错。"));
    }
}

// ---- save as ----

bool clsCase2DocHelper::GetReadableDoc(QString &sDocGUID, QString &sDocID, QString &sDataXml)
{
    ErrObject().Clear();
    sDataXml.clear();
    try {
        IPdaeDataAccess &engine = Engine();
        // A GUID of blanks counts as none and the number is used. When both are given the GUID
        // wins and the number is overwritten from the row found.
        const bool byGuid = !sDocGUID.trimmed().isEmpty();
        const params p({byGuid ? std::pair{QStringLiteral("guid"), sDocGUID} : std::pair{QStringLiteral("id"), sDocID},
                        {QStringLiteral("empguid"), CurrentEmp()}});
        QString rowXml;
        if (!engine.SimpleGetDataItem(byGuid ? QStringLiteral("case.getcasedocinfobyguid")
                                             : QStringLiteral("case.getcasedocinfobyid"),
                                      &p, rowXml, true))
            raiseEngineError(engine);
        PcuGeneralItems row;
        parseRow(row, rowXml);
        // A document the user may not read reads as one that is not there.
        if (rowXml.isEmpty() || row.GetItemValueByName(QStringLiteral("access_read_flag")) != u"1")
            throw internalError(kDocNotFound);
        sDocGUID = row.GetItemValueByName(QStringLiteral("_guid_"));
        sDocID = row.GetItemValueByName(QStringLiteral("doc_id"));
        sDataXml = rowXml;
        return true;
    } catch (...) {
        ErrObject().SetError();
        return false;
    }
}

bool clsCase2DocHelper::SaveDocAs(const QString &sGUID, QString &sDataXml, bool *bReadBack)
{
    ErrObject().Clear();
    if (bReadBack)
        *bReadBack = false;
    try {
        PcuGeneralItems row;
        parseRow(row, sDataXml);
        QString srcGuid = row.GetItemValueByName(QStringLiteral("src_guid"));
        QString srcID;
        QString srcRow;
        // GetReadableDoc has already recorded its reason; raising it again passes that text
        // through the handler below instead of replacing it.
        if (!GetReadableDoc(srcGuid, srcID, srcRow))
            RaiseLastError();
        PcuGeneralItems source;
        parseRow(source, srcRow);
        // The right is checked on the case in the row just read from the store. The case named in
        // the dialog's row plays no part.
        RequireCaseRight(source.GetItemValueByName(QStringLiteral("case_guid")), QStringLiteral("case.doc.add"));
        const bool approval = row.GetItemValueByName(QStringLiteral("approval_flag")) == u"1";
        PcuGeneralItems props;
        for (const QString &column : kSaveAsUpdateColumns) {
            // A column missing from the dialog's row is left out rather than added empty;
            // otherwise it could look like a property the user had cleared.
            if (const auto item = row.GetItemByName(column))
                props.Add(column, item->Value());
        }
        const QString author = row.GetItemValueByName(QStringLiteral("create_emp_guid"));
        // The remembered row counts just when it belongs to this source. If the dialog last looked
        // up document A and the copy is of B, or nothing was looked up, an empty baseline is
        // passed instead of A's row.
        const bool readHere = !m_readSrcGuid.isEmpty() && m_readSrcGuid.compare(srcGuid, Qt::CaseInsensitive) == 0;
        const QString emp = CurrentEmp();
        QString propsXml;
        props.Save(propsXml, QStringLiteral("row"), QStringLiteral("col"));

        // The copy and the properties the user gave, or neither: a copy without them would be a second
        // document nobody asked for. They are compared, as the properties dialog's save does, with the
        // source the dialog showed: a property the user changed that another user changed on the
        // source since refuses the copy.
        PdaeVersionedSave::Run(
            Engine(), propsXml, readHere ? m_readSrcRow : QString(), kSaveAsNotCompared,
            [&](qint32 &version) {
                // The version is read before the row. If someone saves in between, an old version
                // is paired with a newer row, which a version check can notice; the other order
                // would pair a new version with outdated values.
                version = DocRowVersion(srcGuid);
                QString guid = srcGuid;
                QString id;
                QString current;
                if (!GetReadableDoc(guid, id, current))
                    RaiseLastError();
                return current;
            },
            [&](PdaeTransactionBuilder &transaction, const PcuGeneralItems &changed, qint32 version) {
                // The copy comes first, as the update that follows addresses the new document by
                // sGUID. "srcversion" ties the copy to the source version read above.
                transaction.Begin(QStringLiteral("saveas"), QStringLiteral("case.docsaveas"));
                transaction.AddParam(QStringLiteral("srcguid"), srcGuid);
                transaction.AddParam(QStringLiteral("tgtguid"), sGUID);
                transaction.AddParam(QStringLiteral("empguid"), emp);
                transaction.AddParam(QStringLiteral("approval"), approval ? QStringLiteral("1") : QStringLiteral("0"));
                transaction.AddParam(QStringLiteral("apprempguid"),
                                     approval ? row.GetItemValueByName(QStringLiteral("approval_emp_guid")) : QString());
                transaction.AddParam(QStringLiteral("srcversion"), QString::number(version));
                transaction.End();
                PcuGeneralItems written;
                // The changed items arrive const and without the employee columns, which are left
                // out of the comparison, so they are added to a copy. An empty author leaves the
                // creator unset here; the updater is the logged-on employee in every case.
                written.CopyFrom(&changed);
                if (!author.isEmpty())
                    written.SetItemValueByNameAdd(QStringLiteral("create_emp_guid"), author);
                written.SetItemValueByNameAdd(QStringLiteral("update_emp_guid"), emp);
                transaction.Begin(QStringLiteral("update"), QStringLiteral("case.updatecasedoccopy"));
                transaction.AddParam(QStringLiteral("guid"), sGUID);
                transaction.AddRow(rowText(written));
                transaction.End();
            },
            QStringLiteral("update"), DocChangedText(), {}, {}, nullptr, true);

        QString stored;
        // By now the copy is saved, so a failed read must not be reported as a failed save: the
        // user would try again and make a second copy. sDataXml then keeps the dialog's row and
        // bReadBack stays false.
        try {
            GetDocItem(sGUID, stored);
        } catch (...) {
            stored.clear();
        }
        if (!stored.isEmpty()) {
            sDataXml = stored;
            if (bReadBack)
                *bReadBack = true;
        }
        return true;
    } catch (...) {
        ErrObject().SetError();
        return false;
    }
}

void clsCase2DocHelper::RetrieveCaseDocDataAction(QString &sDocGUID, QString &sDocID, QString &sDataXml,
                                                  QString &sErrMsg)
{
    sErrMsg.clear();
    QString guid = sDocGUID;
    QString id = sDocID;
    // The lookup runs on copies, so a failed one changes neither the caller's GUID and number nor
    // the remembered source.
    if (!GetReadableDoc(guid, id, sDataXml)) {
        sDataXml.clear();
        sErrMsg = FailureText(QStringLiteral("读取卷宗数据出错。"));
        return;
    }
    sDocGUID = guid;
    sDocID = id;
    // The source as the save-as dialog shows it, which its save compares against.
    m_readSrcGuid = guid;
    m_readSrcRow = sDataXml;
}

void clsCase2DocHelper::GetNextCaseDocIDAction(const QString &sCaseGuid, const QString &sEmpGUID, QString &sDocID,
                                               QString &sErrMsg)
{
    sErrMsg.clear();
    ErrObject().Clear();
    try {
        QString docID;
        GetNextDocID(sCaseGuid, sEmpGUID, docID);
        sDocID = docID;
    } catch (...) {
        ErrObject().SetError();
        // The number is emptied on failure, so the dialog does not go on with one it got for an
        // earlier request.
        sDocID.clear();
        sErrMsg = FailureText(QStringLiteral("读取下一个卷宗文档编号出错。"));
    }
}

// The save-as dialog's event. bCanceled is false on every path, so a failure shows through sErrMsg
// alone. The row sent to the listeners is the stored one, or the dialog's own if it could not be
// read back.
void clsCase2DocHelper::DataToAddAction(const QString &sGuid, QString &sDataXml, QString &, QString &sErrMsg,
                                        bool &bCanceled)
{
    sErrMsg.clear();
    bCanceled = false;
    if (!SaveDocAs(sGuid, sDataXml)) {
        sErrMsg = FailureText(QStringLiteral("另存卷宗文档出错。"));
        return;
    }
    NotifyCaseDocChange(PELK_DCT_DATAADDED, sGuid, sDataXml);
}

// This and the handlers below exist because the shared event interface demands them. Each answers
// with an error text, since an empty sErrMsg would tell the dialog that the request had succeeded.
void clsCase2DocHelper::RetrieveCaseDataAction(QString &, QString &, QString &sDataXml, QString &sErrMsg)
{
    sDataXml.clear();
    sErrMsg = kNotThisDialog;
}

void clsCase2DocHelper::GetLetterHeadTplListAction(QString &sTplListXml, QString &sErrMsg)
{
    sTplListXml.clear();
    sErrMsg = kNotThisDialog;
}

void clsCase2DocHelper::RetrieveCaseDocListAction(const QString &, QString &sDataXml, QString &sErrMsg)
{
    sDataXml.clear();
    sErrMsg = kNotThisDialog;
}

// The row is left untouched, and the error tells the dialog that nothing was stored.
void clsCase2DocHelper::DataToUpdateAction(const QString &, QString &, QString &sErrMsg)
{
    sErrMsg = kNotThisDialog;
}

void clsCase2DocHelper::UpdateCaseDocFileAction(const QString &, const QString &, QString &sErrMsg)
{
    sErrMsg = kNotThisDialog;
}
