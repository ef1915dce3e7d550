// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsTplHelper.h"

#include "LibraryThisUtils.h"
#include "frmTplItem.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionBuilder.h"
#include "PdaeVersionedSave.h"
#include "PdsRightAnswer.h"

#include "XmlDocument.h"
#include "XmlUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"

#include <QtCore/QScopeGuard>

namespace EngineUtils = pce3::ThisUtils;

namespace {

const QString kNotFound = QStringLiteral("指定的模板没有找到。");
const QString kRefused = QStringLiteral("你没有权限修改或删除该模板。");
const QString kIdUsed = QStringLiteral("你输入的模板编号已经被其他模板使用，请重新输入。");
const QString kAddFailed = QStringLiteral("Failed to add data.");
const QString kUpdateFailed = QStringLiteral("Failed to update data.");
const QString kCheckFailed = QStringLiteral("Failed to check whether Tpl ID is used or not.");
// In the words the fee, contact and case saves use.
const QString kChanged = QStringLiteral("该模板已被其他用户修改，请重新读取后再保存。");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// The engine tells its failures as text; they travel on as the class's own error.
[[noreturn]] void raiseEngineError(const IPdaeDataAccess &engine)
{
    throw internalError(engine.GetLastError());
}

bool sameGuidText(const QString &a, const QString &b)
{
    return !a.trimmed().isEmpty() && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString saveRow(const PcuGeneralItems &cItems)
{
    QString xml;
    QString why;
    if (!cItems.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

} // namespace

clsTplHelper::clsTplHelper()
{
    m_err.SetDefaultErrorInfo(EngineUtils::ProductName(), QStringLiteral("clsTplHelper"));
}

clsTplHelper::~clsTplHelper() = default;

QString clsTplHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void clsTplHelper::RaiseLastError() const
{
    m_err.Raise();
}

void clsTplHelper::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    m_engine = nullptr;
    QObject *engine = nullptr;
    if (cIHostObj && cIHostObj->QueryObject(HOID_PDAENGINE, engine))
        m_engine = engine;
}

void clsTplHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_listener = cDCListener;
}

std::unique_ptr<frmTplItem> clsTplHelper::CreateDialog(QWidget *ParentForm)
{
    return std::make_unique<frmTplItem>(ParentForm);
}

IPdaeDataAccess &clsTplHelper::Engine() const
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(m_engine.data());
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

QString clsTplHelper::CurrentEmp() const
{
    return m_host ? m_host->GetCurrentEmpGUID() : QString();
}

QString clsTplHelper::ManageFlag() const
{
    if (!m_host)
        return QStringLiteral("0");
    QString userGUID;
    m_host->QueryData(QStringLiteral("@userguid"), userGUID);
    PcuGeneralItems params;
    params.Add(QStringLiteral("UserGUID"), userGUID);
    params.Add(QStringLiteral("uid"), QStringLiteral("tpl.manage"));
    IPdaeDataAccess &engine = Engine();
    QString row;
    if (!engine.SimpleGetDataItem(QStringLiteral("pco.AccValidateFun"), &params, row, true))
        raiseEngineError(engine);
    return PdsRightAnswer::Read(row).Granted() ? QStringLiteral("1") : QStringLiteral("0");
}

void clsTplHelper::RunDialog(frmTplItem &cDialog, QWidget *ParentForm, QString &sRow)
{
    EngineUtils::PositionForm(&cDialog, ParentForm);
    cDialog.setWindowModality(Qt::ApplicationModal);
    cDialog.exec();
    sRow.clear();
    if (cDialog.InputOK() && !cDialog.GetData(sRow))
        sRow.clear();
    cDialog.Unload();
}

bool clsTplHelper::AddUI(const PcuGeneralItems &cCmdOption, const QString *sInitDataXml, QWidget *ParentForm,
                         QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    return pelk::guard(m_err, [&] {
        // The dialog lives only while this runs; leaving the scope unloads it, also on failure.
        std::unique_ptr<frmTplItem> dialog = CreateDialog(ParentForm);
        wndDataItem = dialog.get();
        const auto release = qScopeGuard([this] { wndDataItem = nullptr; });
        dialog->SetEvents(this);
        dialog->SetHostObj(m_host);
        dialog->SetTplTargetGroup(cCmdOption.GetItemValueByName(QStringLiteral("groupguid")));
        dialog->ShowShareOption(EngineUtils::StrToLong(cCmdOption.GetItemValueByName(QStringLiteral("showshare"),
                                                                                     QStringLiteral("1")),
                                                       0) != 0);
        dialog->SetFileTypeSelectable(
            !sInitDataXml &&
            EngineUtils::StrToLong(cCmdOption.GetItemValueByName(QStringLiteral("filetype_selectable"), QStringLiteral("1")),
                                   0) != 0);
        dialog->Load();
        if (sInitDataXml)
            dialog->SetData(*sInitDataXml);
        dialog->SetMode(PCU_DIOPMODE_NEW);
        QString row;
        RunDialog(*dialog, ParentForm, row);
        if (sResultXml)
            *sResultXml = row;
    });
}

bool clsTplHelper::AddItemUI(const PcuGeneralItems &cCmdOption, QWidget *ParentForm, QString *sResultXml)
{
    return AddUI(cCmdOption, nullptr, ParentForm, sResultXml);
}

bool clsTplHelper::AddItemWithFileUI(const PcuGeneralItems &cCmdOption, const QString &sInitDataXml,
                                     QWidget *ParentForm, QString *sResultXml)
{
    return AddUI(cCmdOption, &sInitDataXml, ParentForm, sResultXml);
}

bool clsTplHelper::EditItemUI(const QString &sItemGUID, QWidget *ParentForm, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    return pelk::guard(m_err, [&] {
        const QString stored = GetTplItem(sItemGUID);
        // The save compares against what the user saw: a field he left alone keeps another user's change.
        m_readGUID = sItemGUID;
        m_readRowXml = stored;
        std::unique_ptr<frmTplItem> dialog = CreateDialog(ParentForm);
        wndDataItem = dialog.get();
        const auto release = qScopeGuard([this] { wndDataItem = nullptr; });
        dialog->SetEvents(this);
        dialog->SetHostObj(m_host);
        dialog->Load();
        dialog->SetMode(PCU_DIOPMODE_EDIT);
        dialog->SetData(stored);
        QString row;
        RunDialog(*dialog, ParentForm, row);
        if (sResultXml)
            *sResultXml = row.isEmpty() ? stored : row;
    });
}

bool clsTplHelper::ViewItemUI(const QString &sItemGUID, QWidget *ParentForm)
{
    return pelk::guard(m_err, [&] {
        const QString stored = GetTplItem(sItemGUID);
        std::unique_ptr<frmTplItem> dialog = CreateDialog(ParentForm);
        wndDataItem = dialog.get();
        const auto release = qScopeGuard([this] { wndDataItem = nullptr; });
        dialog->SetEvents(this);
        dialog->SetHostObj(m_host);
        dialog->Load();
        dialog->SetMode(PCU_DIOPMODE_VIEW);
        dialog->SetData(stored);
        QString row;
        RunDialog(*dialog, ParentForm, row);
    });
}

bool clsTplHelper::DeleteItem(const QString &sItemGUID, QString *sResultXml)
{
    if (sResultXml)
        sResultXml->clear();
    if (!pelk::guard(m_err, [&] { DeleteTplItem(sItemGUID); }))
        return false;
    if (sResultXml) {
        *sResultXml = QStringLiteral("<data><row><col name='guid' value='") + XmlUtils::EscapeXml(sItemGUID) +
                      QStringLiteral("'/></row></data>");
    }
    NotifyDataChange(PELK_DCT_DATADELETED, sItemGUID, {});
    return true;
}

void clsTplHelper::CheckTplIDAction(const QString &sID, const QString &sExcludeGUID, bool &bUsed, QString &sErrMsg)
{
    sErrMsg.clear();
    bUsed = false;
    bool used = false;
    if (!pelk::guard(m_err, [&] { used = IsTplIDUsed(sID, sExcludeGUID); })) {
        sErrMsg = FailureText(kCheckFailed);
        return;
    }
    bUsed = used;
}

void clsTplHelper::DataToAddAction(const QString &sGUID, const QString &sDataXml, const QString &sGroupGUID,
                                   QString &sErrMsg)
{
    sErrMsg.clear();
    if (!pelk::guard(m_err, [&] { AddTplItem(sDataXml, sGroupGUID); })) {
        const QString used = UsedRefusal(QString(), sDataXml);
        sErrMsg = used.isEmpty() ? FailureText(kAddFailed) : used;
        return;
    }
    NotifyDataChange(PELK_DCT_DATAADDED, sGUID, sDataXml);
}

void clsTplHelper::DataToUpdateAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!pelk::guard(m_err, [&] { SaveEditedTplItem(sGUID, sDataXml); })) {
        const QString used = UsedRefusal(sGUID, sDataXml);
        sErrMsg = used.isEmpty() ? FailureText(kUpdateFailed) : used;
        return;
    }
    NotifyDataChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
}

QString clsTplHelper::FailureText(const QString &sFixedText) const
{
    const QString recorded = m_err.GetErrorMsg();
    return recorded.isEmpty() ? sFixedText : recorded;
}

QString clsTplHelper::GetTplItem(const QString &sGUID)
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sGUID);
    params.Add(QStringLiteral("empguid"), CurrentEmp());
    IPdaeDataAccess &engine = Engine();
    QString row;
    if (!engine.SimpleGetDataItem(QStringLiteral("tpl.getitem"), &params, row, true))
        raiseEngineError(engine);
    if (row.isEmpty())
        throw internalError(kNotFound);
    return row;
}

bool clsTplHelper::GetListItem(const QString &sItemGUID, QString &sRowXml)
{
    sRowXml.clear();
    return pelk::guard(m_err, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sItemGUID);
        params.Add(QStringLiteral("empguid"), CurrentEmp());
        IPdaeDataAccess &engine = Engine();
        if (!engine.SimpleGetDataItem(QStringLiteral("tpl.getlistitem"), &params, sRowXml, true))
            raiseEngineError(engine);
    });
}

void clsTplHelper::AddTplItem(const QString &sDataXml, const QString &sGroupGUID)
{
    PdaeTransactionBuilder trans;
    trans.Begin(QStringLiteral("tpl"), QStringLiteral("tpl.additem"));
    trans.AddRow(sDataXml);
    trans.End();
    if (!sGroupGUID.isEmpty()) {
        PcuGeneralItems row;
        QString why;
        if (!row.Parse(sDataXml, false, QStringLiteral("col"), &why))
            throw internalError(why);
        // The place is checked by the database: only a firm group or one of the employee's own tree.
        trans.Begin(QStringLiteral("tpl_group_xref"), QStringLiteral("tpl.addgroupxrefitem"));
        trans.AddParam(QStringLiteral("tplguid"), row.GetItemValueByName(QStringLiteral("_guid_")));
        trans.AddParam(QStringLiteral("groupguid"), sGroupGUID);
        trans.AddParam(QStringLiteral("empguid"), CurrentEmp());
        trans.End();
    }
    // Both rows or neither.
    trans.Run(Engine());
}

qint32 clsTplHelper::RunCountedWrite(const QString &sFunction, const QString &sGUID, const QString *sDataXml)
{
    // The write itself holds the rule of who may change what: what it refuses changes no row.
    const QString manage = ManageFlag();
    PdaeTransactionBuilder trans;
    trans.Begin(QStringLiteral("write"), sFunction);
    trans.AddParam(QStringLiteral("guid"), sGUID);
    trans.AddParam(QStringLiteral("empguid"), CurrentEmp());
    trans.AddParam(QStringLiteral("manageflag"), manage);
    if (sDataXml)
        trans.AddRow(*sDataXml);
    trans.End();
    const QString result = trans.Run(Engine());
    pelk::xml::Document doc;
    if (!doc.loadXml(result))
        throw internalError(QStringLiteral("返回结果无效：") + sFunction + u'.');
    const pelk::xml::Node count =
        doc.selectSingleNode(QStringLiteral("//data[@guid='write']/row/col[@name='return']"));
    return count.isNull() ? 0 : EngineUtils::StrToLong(count.attribute(QStringLiteral("value")), 0);
}

void clsTplHelper::RaiseRefusal(const QString &sGUID)
{
    // Found, but not changed: the rule refused; not even found: gone, or another's private one.
    GetTplItem(sGUID);
    throw internalError(kRefused);
}

void clsTplHelper::UpdateTplItem(const QString &sGUID, const QString &sDataXml)
{
    if (RunCountedWrite(QStringLiteral("tpl.updateitem"), sGUID, &sDataXml) < 1)
        RaiseRefusal(sGUID);
}

void clsTplHelper::SaveEditedTplItem(const QString &sGUID, const QString &sDataXml)
{
    const QString manage = ManageFlag();
    const QString readXml = sameGuidText(m_readGUID, sGUID) ? m_readRowXml : QString();
    // Owner, author and the firm flag stay; the file type's code is only shown.
    static const QStringList kNotWritten = {QStringLiteral("_guid_"), QStringLiteral("tpl_file_type_desc"),
                                            QStringLiteral("emp_guid"), QStringLiteral("tpl_author"),
                                            QStringLiteral("system_flag")};
    PdaeVersionedSave::Run(
        Engine(), sDataXml, readXml, kNotWritten,
        [&](qint32 &version) {
            PcuGeneralItems params;
            params.Add(QStringLiteral("guid"), sGUID);
            IPdaeDataAccess &engine = Engine();
            QString answer;
            if (!engine.SimpleGetDataItem(QStringLiteral("tpl.getrowversion"), &params, answer, true))
                raiseEngineError(engine);
            if (answer.trimmed().isEmpty())
                throw internalError(kNotFound);
            PcuGeneralItems row;
            row.Parse(answer);
            version = EngineUtils::StrToLong(row.GetItemValueByName(QStringLiteral("row_version")), 0);
            return GetTplItem(sGUID);
        },
        [&](PdaeTransactionBuilder &trans, const PcuGeneralItems &changed, qint32 version) {
            // The write itself holds the rule of who may change what: what it refuses changes no row.
            trans.Begin(QStringLiteral("write"), QStringLiteral("tpl.updateitemversion"));
            trans.AddParam(QStringLiteral("guid"), sGUID);
            trans.AddParam(QStringLiteral("empguid"), CurrentEmp());
            trans.AddParam(QStringLiteral("manageflag"), manage);
            trans.AddParam(QStringLiteral("rowversion"), QString::number(version));
            trans.AddRow(saveRow(changed));
            trans.End();
        },
        QStringLiteral("write"), kChanged, {}, [] { throw internalError(kRefused); });
    // What is stored now is what a next save of this template compares against. A template the save
    // took out of the user's sight (no longer shared) reads as none: the save stands.
    m_readGUID.clear();
    try {
        m_readRowXml = GetTplItem(sGUID);
        m_readGUID = sGUID;
    } catch (...) {
        m_readRowXml.clear();
    }
}

void clsTplHelper::DeleteTplItem(const QString &sGUID)
{
    if (RunCountedWrite(QStringLiteral("tpl.deleteitem"), sGUID, nullptr) < 1)
        RaiseRefusal(sGUID);
}

bool clsTplHelper::IsTplIDUsed(const QString &sID, const QString &sExcludeGUID)
{
    PcuGeneralItems params;
    params.Add(QStringLiteral("id"), sID);
    QString function = QStringLiteral("tpl.istplidused");
    if (!sExcludeGUID.isEmpty()) {
        params.Add(QStringLiteral("excludeguid"), sExcludeGUID);
        function = QStringLiteral("tpl.istplidusedexcept");
    }
    IPdaeDataAccess &engine = Engine();
    QString row;
    if (!engine.SimpleGetDataItem(function, &params, row, true))
        raiseEngineError(engine);
    if (row.isEmpty())
        return false;
    PcuGeneralItems answer;
    answer.Parse(row);
    return EngineUtils::StrToLong(answer.GetItemValueByName(QStringLiteral("used_flag")), 0) > 0;
}

QString clsTplHelper::UsedRefusal(const QString &sGUID, const QString &sDataXml)
{
    // Asked only after the database refused the write: the check before it may have been passed by
    // another client's write since. The recorded error stays the write's.
    const PcuErrObject recorded = m_err;
    QString text;
    pelk::guard(m_err, [&] {
        PcuGeneralItems row;
        if (!row.Parse(sDataXml, false, QStringLiteral("col")))
            return;
        const QString id = row.GetItemValueByName(QStringLiteral("tpl_id")).trimmed();
        if (!id.isEmpty() && IsTplIDUsed(id, sGUID.isEmpty() ? row.GetItemValueByName(QStringLiteral("_guid_")) : sGUID))
            text = kIdUsed;
    });
    m_err = recorded;
    return text;
}

void clsTplHelper::NotifyDataChange(qint32 eType, const QString &sDataID, const QString &sParam)
{
    if (!m_listener)
        return;
    QString param = sParam;
    m_listener->DataChangeNotify(eType, PELK_DATACHANGE_ID_TPL, sDataID, &param, nullptr);
}
