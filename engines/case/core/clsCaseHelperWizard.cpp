// SPDX-License-Identifier: GPL-3.0-or-later
// The case core's driver of the new-case wizard: the approval flag, the wizard shown modally with its
// seven events answered here, the recent-case list and the opening of a finished case.
#include "clsCaseHelper.h"

#include "INewCaseWizard.h"

#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsRightAnswer.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"
#include "mduPelk.h"

#include "PelkError.h"

#include <QtWidgets/QDialog>

#include <utility>

namespace {

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// The recorded message, or the event's own when the failure left none.
QString messageOr(const QString &sRecorded, const QString &sOwn)
{
    return sRecorded.isEmpty() ? sOwn : sRecorded;
}

} // namespace

// The wizard's events, each answered by the handler of the wndDataItem field.
class clsCaseHelper::WizardEvents final : public INewCaseWizardEvents
{
public:
    explicit WizardEvents(clsCaseHelper &cOwner)
        : m_owner(cOwner)
    {
    }

    void CheckCaseIDAction(const QString &sID, const QString &sExcludeGUID, bool &bUsed, QString &sErrMsg) override
    {
        m_owner.wndDataItem_CheckCaseIDAction(sID, sExcludeGUID, bUsed, sErrMsg);
    }
    void CheckConInfoAction(const QString &sConListXml, QString &sResurtXml, QString &sErrMsg) override
    {
        m_owner.wndDataItem_CheckConInfoAction(sConListXml, sResurtXml, sErrMsg);
    }
    void DataToAddAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg) override
    {
        m_owner.wndDataItem_DataToAddAction(sCaseGuid, sDataXml, sErrMsg);
    }
    void DataToUpdateAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg) override
    {
        m_owner.wndDataItem_DataToUpdateAction(sCaseGuid, sDataXml, sErrMsg);
    }
    void SimpleCaseDataToUpdateAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg) override
    {
        m_owner.wndDataItem_SimpleCaseDataToUpdateAction(sCaseGuid, sDataXml, sErrMsg);
    }
    void CheckConflictAction(const QString &sCaseGuid, const QString &sContactList, QString &sCheckResult,
                             QString &sErrMsg) override
    {
        m_owner.wndDataItem_CheckConflictAction(sCaseGuid, sContactList, sCheckResult, sErrMsg);
    }
    void GeneratCaseIDAction(const QString &sCaseGuid, QString &sCaseID, QString &sErrMsg) override
    {
        m_owner.wndDataItem_GeneratCaseIDAction(sCaseGuid, sCaseID, sErrMsg);
    }

private:
    clsCaseHelper &m_owner;
};

bool clsCaseHelper::NewCaseWizard(QString &sCaseDatasetXml, const QString &sInitDataXml, QWidget *ParentForm)
{
    sCaseDatasetXml.clear();
    m_cErrO.Clear();
    bool bOpenAfter = false;
    QString caseGuid;
    QString caseID;
    try {
        // The options only decide whether the right is asked; without them no approval is required.
        qint32 approval = 0;
        QString optionsXml;
        if (GetSysOptions(optionsXml)) {
            PcuGeneralItems options;
            if (options.Parse(optionsXml))
                approval = ThisUtils::StrToLong(options.GetItemValueByName(QStringLiteral("new.approval")), 0);
        }
        m_cErrO.Clear();
        if (approval == 1)
            approval = prvUnforcedApproval();
        prvShowWizard(approval > 0 ? 1 : 0, sInitDataXml, false, sCaseDatasetXml, bOpenAfter, caseGuid, caseID,
                      ParentForm);
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
    // From here on the wizard has done its work: what follows is only recorded when it fails.
    if (!sCaseDatasetXml.isEmpty()) {
        QString guid;
        QString name;
        if (ReadCaseGUIDAndName(sCaseDatasetXml, guid, name))
            AddRecentOpenCase(guid, name);
    }
    if (!caseID.isEmpty() && bOpenAfter)
        prvOpenFinishedCase(caseGuid, ParentForm);
    return true;
}

bool clsCaseHelper::OpenCaseWizard(const QString &sCaseGuid, bool, QString &sCaseDatasetXml, QWidget *ParentForm)
{
    sCaseDatasetXml.clear();
    m_cErrO.Clear();
    QString loadedXml;
    if (!LoadCaseData(sCaseGuid, loadedXml)) {
        // The removal starts with a clean error of its own: the load's error is what the caller needs.
        const PcuErrObject loadError = m_cErrO;
        RemoveRecentOpenCase(sCaseGuid);
        m_cErrO = loadError;
        return false;
    }
    bool bOpenAfter = false;
    QString caseGuid;
    QString caseID;
    try {
        // The draft is stored: its saves update it.
        prvShowWizard(prvUnforcedApproval(), loadedXml, true, sCaseDatasetXml, bOpenAfter, caseGuid, caseID,
                      ParentForm);
    } catch (...) {
        m_cErrO.SetError();
        return false;
    }
    // A draft only looked at stays on the recent list under its stored name.
    QString guid;
    QString name;
    if (ReadCaseGUIDAndName(sCaseDatasetXml.isEmpty() ? loadedXml : sCaseDatasetXml, guid, name) &&
        !guid.isEmpty() && !name.isEmpty())
        AddRecentOpenCase(guid, name);
    if (!caseID.isEmpty() && bOpenAfter)
        prvOpenFinishedCase(sCaseGuid, ParentForm);
    return true;
}

qint32 clsCaseHelper::prvUnforcedApproval()
{
    IPdaeDataAccess &engine = Engine();
    PcuGeneralItems params;
    params.Add(QStringLiteral("UserGUID"), m_sUserGUID);
    params.Add(QStringLiteral("uid"), QStringLiteral("sys.unforcedapp"));
    QString rowXml;
    if (!engine.SimpleExecuteSQL(QStringLiteral("pco.AccValidateFun"), &params, &rowXml, true))
        throw internalError(engine.GetLastError());
    // Rights fail closed: only a granting answer frees the intake from approval.
    return PdsRightAnswer::Read(rowXml).Granted() ? 0 : 1;
}

void clsCaseHelper::prvShowWizard(qint32 nSysForce, const QString &sDataXml, bool bCaseCreated,
                                  QString &sCaseDatasetXml, bool &bOpenAfter, QString &sCaseGuidOut, QString &sCaseID,
                                  QWidget *ParentForm)
{
    std::unique_ptr<INewCaseWizard> window = NewCaseWizardFactory::Create();
    if (!window || !window->Dialog())
        throw internalError(QStringLiteral("卷宗助手尚未安装。"));
    WizardEvents events(*this);
    wndDataItem = window.get();
    try {
        window->SetEvents(&events);
        window->SetHostObj(m_cHostObj, nSysForce);
        // A wizard that did not take the stored draft would save its empty pages over it.
        if (!sDataXml.isEmpty() && !window->SetData(sDataXml, bCaseCreated))
            throw internalError(QStringLiteral("无效卷宗数据。"));
        QDialog *dialog = window->Dialog();
        if (ParentForm)
            dialog->setParent(ParentForm, dialog->windowFlags() | Qt::Dialog);
        ThisUtils::PositionForm(dialog, ParentForm);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
        if (window->InputOK()) {
            QString dataXml;
            if (window->GetData(dataXml))
                sCaseDatasetXml = dataXml;
            bOpenAfter = window->OpenOnFinish();
        }
        sCaseGuidOut = window->caseguid();
        sCaseID = window->CaseID();
    } catch (...) {
        wndDataItem = nullptr;
        throw;
    }
    wndDataItem = nullptr;
}

void clsCaseHelper::prvOpenFinishedCase(const QString &sCaseGuid, QWidget *ParentForm)
{
    try {
        if (!m_cHostObj)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems options;
        options.Add(QStringLiteral("guid"), sCaseGuid);
        if (!m_cHostObj->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("case.openbyguid"), &options), nullptr,
                                ParentForm)) {
            m_cHostObj->RaiseLastError();
            throw internalError(QStringLiteral("打开卷宗出错。"));
        }
    } catch (...) {
        m_cErrO.SetError();
    }
}

void clsCaseHelper::wndDataItem_CheckCaseIDAction(const QString &sID, const QString &sExcludeGUID, bool &bUsed,
                                                  QString &sErrMsg)
{
    sErrMsg.clear();
    bool used = true;
    if (IsCaseIDUsed(sID, used, sExcludeGUID)) {
        bUsed = used;
        return;
    }
    // A number that could not be checked counts as taken.
    bUsed = true;
    sErrMsg = messageOr(GetLastError(), QStringLiteral("检查卷宗编号是否重复出错。"));
}

void clsCaseHelper::wndDataItem_CheckConInfoAction(const QString &sConListXml, QString &sResurtXml, QString &sErrMsg)
{
    sErrMsg.clear();
    // The check writes its message itself: empty when the contacts are complete or it is switched off.
    CheckSideAContactInfo(sConListXml, sResurtXml, sErrMsg);
}

void clsCaseHelper::wndDataItem_DataToAddAction(const QString &sCaseGuid, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    QString dataXml = sDataXml;
    if (!SaveNewCaseData(sCaseGuid, dataXml)) {
        sErrMsg = messageOr(GetLastError(), QStringLiteral("Failed to add data."));
        return;
    }
    // The case is stored whatever a window does with the news: a receiver's failure must not make the
    // wizard add it a second time, so it is only recorded.
    try {
        NotifyCaseDataChange(PELK_DCT_DATAADDED, sCaseGuid, dataXml);
    } catch (...) {
        m_cErrO.SetError();
    }
}

void clsCaseHelper::wndDataItem_DataToUpdateAction(const QString &sCaseGuid, const QString &sDataXml,
                                                   QString &sErrMsg)
{
    sErrMsg.clear();
    QString dataXml = sDataXml;
    if (!UpdateCaseData(sCaseGuid, dataXml)) {
        sErrMsg = messageOr(GetLastError(), QStringLiteral("更新卷宗数据出错。"));
        return;
    }
    try {
        NotifyCaseDataChange(PELK_DCT_DATAUPDATED, sCaseGuid, dataXml);
    } catch (...) {
        m_cErrO.SetError();
    }
}

void clsCaseHelper::wndDataItem_SimpleCaseDataToUpdateAction(const QString &sCaseGuid, const QString &sDataXml,
                                                             QString &sErrMsg)
{
    sErrMsg.clear();
    QString dataXml = sDataXml;
    if (!UpdateSimpleCaseData(sCaseGuid, dataXml)) {
        sErrMsg = messageOr(GetLastError(), QStringLiteral("更新卷宗数据出错。"));
        return;
    }
    try {
        NotifyCaseDataChange(PELK_DCT_DATAUPDATED, sCaseGuid, dataXml);
    } catch (...) {
        m_cErrO.SetError();
    }
}

void clsCaseHelper::wndDataItem_GeneratCaseIDAction(const QString &sCaseGuid, QString &sCaseID, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!CreateCaseID(sCaseGuid, sCaseID))
        sErrMsg = messageOr(GetLastError(), QStringLiteral("创建卷宗编号出错。"));
}
