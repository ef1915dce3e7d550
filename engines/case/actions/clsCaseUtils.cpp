// SPDX-License-Identifier: GPL-3.0-or-later
// The case actions helper's operations and its answers to the dialogs' events.
#include "clsCaseUtils.h"

#include "CaseUtilsDialogs.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"
#include "PelkInterfaceEnums.h"

#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsLookupDataMgr.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"
#include "mduPelk.h"

#include "PcuCommandRefusal.h"
#include "PelkError.h"
#include "PelkGuard.h"

#include <QtWidgets/QDialog>

#include <functional>

namespace {

// Shows the case dialogs and answers the requests they raise while open. An operation makes its
// dialog into a member, connects this object as the receiver of events, runs the dialog modally
// and drops it. Requests arriving meanwhile go to the prv methods, and a successful store is then
// announced as a data change. The members are also state: shared event methods tell which dialog
// is asking by which member is set. Failures collect in m_cErrO, which supplies the texts for
// callers and dialogs. Host and listener must be set before an operation, as they are handed on as
// they stand.
const QString kFailedToAdd = QStringLiteral("Failed to add data.");

// The command of an operation whose dialog has not landed, as the command library reports it.
[[noreturn]] void notAvailableYet(const QString &sCmdName, const QString &sOptionXml)
{
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    // The options are parsed only to rebuild the whole command, so the refusal shows name and
    // options together. It is thrown inside the guarded part of an operation, which then reports
    // false.
    throw PcuCommandRefusal::Unsupported(mduPelk::GenerateCmdXml(sCmdName, &options));
}

// Fetches the window of a contract object and throws if there is none, so the callers can use the
// pointer without a test of their own.
template <class Dialog>
QDialog *dialogOf(Dialog &cDialog)
{
    QDialog *dialog = cDialog.Dialog();
    if (!dialog)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return dialog;
}

// The row without the typed passwords: they go to the credential check and nowhere else.
QString withoutPasswords(const QString &sRowXml)
{
    // A cancelled dialog delivers no row, and that must stay empty and not become a row without
    // columns.
    if (sRowXml.isEmpty())
        return {};
    PcuGeneralItems row;
    // Unreadable text is dropped, not handed back, since it might still contain the passwords.
    if (!row.Parse(sRowXml))
        return {};
    // Repeated until nothing is removed, so that a row naming the column twice does not keep one
    // of them.
    while (row.RemoveItemByName(QStringLiteral("pwd1")) > 0) {
    }
    while (row.RemoveItemByName(QStringLiteral("pwd2")) > 0) {
    }
    QString xml;
    row.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

} // namespace

clsCaseUtils::clsCaseUtils()
{
    m_cErrO.SetDefaultErrorInfo(QStringLiteral("PelkCmdEngine2"), QStringLiteral("clsCaseUtils"));
}

clsCaseUtils::~clsCaseUtils()
{
    // Dialogs first: their windows may still refer to the host.
    m_wndClose.reset();
    m_wndFile.reset();
    m_wndRestore.reset();
    m_wndSFB.reset();
    m_wndLA.reset();
    m_wndCommissionRate.reset();
    m_wndChargeType.reset();
    m_wndProgMgmt.reset();
    m_wndProgNew.reset();
}

QString clsCaseUtils::GetLastError() const
{
    return m_cErrO.GetErrorMsg();
}

void clsCaseUtils::RaiseLastError()
{
    m_cErrO.Raise();
}

void clsCaseUtils::SetHostObj(IPelkHost *cIHostObj)
{
    m_cHostObj = cIHostObj;
    // Both are cleared before the host is asked, so a null host or a failed query leaves null and
    // not a pointer from the previous host.
    m_cDAEngine = nullptr;
    m_cLookupDataMgr = nullptr;
    if (!cIHostObj)
        return;
    QObject *object = nullptr;
    if (cIHostObj->QueryObject(HOID_PDAENGINE, object))
        m_cDAEngine = object;
    // Reset so that the result of the first query cannot pass for that of the second.
    object = nullptr;
    // The cast yields null if the host returns an object of another class.
    if (cIHostObj->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_cLookupDataMgr = qobject_cast<PdsLookupDataMgr *>(object);
}

void clsCaseUtils::SetDataChangeListener(DataChangeListener *cDCListener)
{
    m_cDCListener = cDCListener;
}

void clsCaseUtils::ShowModal(QDialog *cDialog, QWidget *ParentForm, bool bPosition)
{
    // In Qt, giving a widget a parent without flags turns it into an embedded child; passing the
    // flags with Qt::Dialog keeps it a window of its own. This has to happen before the dialog is
    // shown.
    if (ParentForm)
        cDialog->setParent(ParentForm, cDialog->windowFlags() | Qt::Dialog);
    if (bPosition)
        ThisUtils::PositionForm(cDialog, ParentForm);
    cDialog->setWindowModality(Qt::ApplicationModal);
    // exec runs a nested event loop and returns once the dialog is closed; the event methods below
    // are called during this time. Its result is ignored, as InputOK tells whether the user
    // confirmed.
    cDialog->exec();
}

QString clsCaseUtils::ErrorText(const QString &sFallback) const
{
    // Dialogs read an empty sErrMsg as success, so a failure without a recorded text needs the
    // fallback to be seen as one.
    const QString text = m_cErrO.GetErrorMsg();
    return text.isEmpty() ? sFallback : text;
}

// ---- operations ----

namespace {

// One showing of an action or settings dialog: made into its member, wired, shown, read and dropped;
// the member is empty again on every way out.
template <class Factory, class Contract, class Events>
bool showDialog(PcuErrObject &cErr, std::unique_ptr<Contract> &cMember, Events *cEvents, IPelkHost *cHost,
                const QString &sCmdName, const QString &sOptionXml, QWidget *ParentForm,
                const std::function<void(Contract &)> &cSetData, const std::function<void(Contract &)> &cGetData,
                const std::function<void(QDialog *, QWidget *)> &cShow)
{
    // The guard reports false when anything inside throws. The dialog goes into the caller's
    // member and not into a local, because the event methods test that member while the dialog is
    // open.
    const bool done = pelk::guard(cErr, false, [&] {
        cMember = Factory::Create();
        // An empty result means no factory is registered for this kind. The command name is used
        // for this refusal only.
        if (!cMember)
            notAvailableYet(sCmdName, sOptionXml);
        cMember->SetEvents(cEvents);
        cMember->SetHostObj(cHost);
        cMember->SetOption(sOptionXml);
        // Tested before the starting row is set, so an object without a window fails before any
        // data is loaded into it.
        QDialog *dialog = dialogOf(*cMember);
        cSetData(*cMember);
        cShow(dialog, ParentForm);
        // A cancelled dialog is not read. The operation still returns true then, so callers tell a
        // cancel from a failure by the return value, and a cancel from a confirmation by the empty
        // result.
        if (cMember->InputOK())
            cGetData(*cMember);
        cMember.reset();
        return true;
    });
    // Also reached after a throw, which skips the reset above. A member left set would send the
    // next dialog's requests to the wrong branch of the event methods.
    cMember.reset();
    return done;
}

} // namespace

bool clsCaseUtils::CaseClose(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                             QWidget *ParentForm)
{
    // Cleared first, so that a failure or a cancel cannot leave the text of an earlier call.
    sResultXml.clear();
    return showDialog<CaseActionCloseFactory, ICaseActionDialog, ICaseActionDialogEvents>(
        m_cErrO, m_wndClose, this, m_cHostObj, QStringLiteral("case.close"), sOptionXml, ParentForm,
        [&](ICaseActionDialog &d) { d.SetData(sInitDataXml); }, [&](ICaseActionDialog &d) { d.GetData(sResultXml); },
        [](QDialog *d, QWidget *p) { ShowModal(d, p, true); });
}

bool clsCaseUtils::CaseFile(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                            QWidget *ParentForm)
{
    sResultXml.clear();
    // While m_wndFile is set, RetrieveCaseListAction offers the cases to be filed and
    // DataToAddAction files the confirmed one.
    return showDialog<CaseActionFileFactory, ICaseActionDialog, ICaseActionDialogEvents>(
        m_cErrO, m_wndFile, this, m_cHostObj, QStringLiteral("case.file"), sOptionXml, ParentForm,
        [&](ICaseActionDialog &d) { d.SetData(sInitDataXml); }, [&](ICaseActionDialog &d) { d.GetData(sResultXml); },
        [](QDialog *d, QWidget *p) { ShowModal(d, p, true); });
}

bool clsCaseUtils::CaseRestore(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                               QWidget *ParentForm)
{
    sResultXml.clear();
    // The raw row is read into a local, so sResultXml does not hold the passwords even for a
    // moment.
    QString dataXml;
    const bool done = showDialog<CaseActionRestoreFactory, ICaseActionDialog, ICaseActionDialogEvents>(
        m_cErrO, m_wndRestore, this, m_cHostObj, QStringLiteral("case.restore"), sOptionXml, ParentForm,
        [&](ICaseActionDialog &d) { d.SetData(sInitDataXml); }, [&](ICaseActionDialog &d) { d.GetData(dataXml); },
        [](QDialog *d, QWidget *p) { ShowModal(d, p, true); });
    // The command's result is handed on and may be shown: the passwords stay out of it.
    sResultXml = withoutPasswords(dataXml);
    return done;
}

bool clsCaseUtils::CaseSFB(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                           QWidget *ParentForm)
{
    sResultXml.clear();
    // The contract returns two texts; the second one matters only for the charge-type dialog and
    // is discarded here.
    QString extra;
    return showDialog<CaseSFBCategoryFactory, ICaseSettingDialog, ICaseSettingDialogEvents>(
        m_cErrO, m_wndSFB, this, m_cHostObj, QStringLiteral("case.setsfb"), sOptionXml, ParentForm,
        [&](ICaseSettingDialog &d) { d.SetData(sInitDataXml, {}); },
        [&](ICaseSettingDialog &d) { d.GetData(sResultXml, extra); },
        [](QDialog *d, QWidget *p) { ShowModal(d, p, true); });
}

bool clsCaseUtils::CaseLA(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                          QWidget *ParentForm)
{
    sResultXml.clear();
    QString extra;
    // The storing is done by DataToUpdateAction while the dialog is open; sResultXml only tells
    // the caller what was confirmed.
    return showDialog<CaseLAInfoFactory, ICaseSettingDialog, ICaseSettingDialogEvents>(
        m_cErrO, m_wndLA, this, m_cHostObj, QStringLiteral("case.setla"), sOptionXml, ParentForm,
        [&](ICaseSettingDialog &d) { d.SetData(sInitDataXml, {}); },
        [&](ICaseSettingDialog &d) { d.GetData(sResultXml, extra); },
        [](QDialog *d, QWidget *p) { ShowModal(d, p, true); });
}

bool clsCaseUtils::CaseCommissionRate(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                      QWidget *ParentForm)
{
    sResultXml.clear();
    QString extra;
    // m_wndCommissionRate is what leads DataToUpdateAction to the rate list and its own change id.
    return showDialog<CaseCommissionRateFactory, ICaseSettingDialog, ICaseSettingDialogEvents>(
        m_cErrO, m_wndCommissionRate, this, m_cHostObj, QStringLiteral("case.setcommissionrate"), sOptionXml,
        ParentForm, [&](ICaseSettingDialog &d) { d.SetData(sInitDataXml, {}); },
        [&](ICaseSettingDialog &d) { d.GetData(sResultXml, extra); },
        [](QDialog *d, QWidget *p) { ShowModal(d, p, true); });
}

bool clsCaseUtils::CaseChargeType(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                                  QWidget *ParentForm)
{
    sResultXml.clear();
    // The dialog loads the case's charge data through GetChargeDataAction: its second text starts empty.
    QString extra;
    // DataToUpdateAction has no test for m_wndChargeType: this dialog is its last branch, taken
    // when none of the other settings members is set.
    return showDialog<CaseChargeTypeFactory, ICaseSettingDialog, ICaseSettingDialogEvents>(
        m_cErrO, m_wndChargeType, this, m_cHostObj, QStringLiteral("case.setchargetype"), sOptionXml, ParentForm,
        [&](ICaseSettingDialog &d) { d.SetData(sInitDataXml, {}); },
        [&](ICaseSettingDialog &d) { d.GetData(sResultXml, extra); },
        [](QDialog *d, QWidget *p) { ShowModal(d, p, true); });
}

bool clsCaseUtils::ProgCase(const QString &sOptionXml, const QString &sInitDataXml, QString &sResultXml,
                            QWidget *ParentForm)
{
    sResultXml.clear();
    // Not run through showDialog, because the progress contract has no InputOK or GetData and
    // takes a listener as well. The result text therefore stays empty.
    const bool done = pelk::guard(m_cErrO, false, [&] {
        m_wndProgMgmt = CaseProgMgmtFactory::Create();
        if (!m_wndProgMgmt)
            notAvailableYet(QStringLiteral("case.prog"), sOptionXml);
        m_wndProgMgmt->SetEvents(this);
        m_wndProgMgmt->SetHostObj(m_cHostObj);
        m_wndProgMgmt->SetOption(sOptionXml);
        // The log window reloads its list when this listener reports added data, so it must be
        // connected before the window is shown.
        m_wndProgMgmt->SetDataChangeListener(m_cDCListener);
        QDialog *dialog = dialogOf(*m_wndProgMgmt);
        m_wndProgMgmt->SetData(sInitDataXml);
        // With false the window is not placed by ThisUtils::PositionForm.
        ShowModal(dialog, ParentForm, false);
        m_wndProgMgmt.reset();
        return true;
    });
    m_wndProgMgmt.reset();
    return done;
}

bool clsCaseUtils::NewProgCase(const QString &sOptionXml, const QString &, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    const bool done = pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems options;
        options.Parse(sOptionXml);
        bool numeric = false;
        // The flag tells a missing mode from a real 0, which would mean a new entry. " 1 " is
        // taken as edit, an empty text or "abc" is a type mismatch, and "3" passes here but fails
        // the range check that follows.
        const qint32 mode = options.GetItemValueByName(QStringLiteral("mode")).trimmed().toInt(&numeric);
        if (!numeric)
            throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
        if (mode < PCU_DIOPMODE_NEW || mode > PCU_DIOPMODE_VIEW)
            throw pelk::Error(pelk::ErrorNumber::InvalidCall, QStringLiteral("无效的过程调用或参数"));
        const QString progGuid = options.GetItemValueByName(QStringLiteral("progguid"));
        const QString caseGuid = options.GetItemValueByName(QStringLiteral("case_guid"));

        // An entry to edit or view that cannot be read opens nothing: an empty dialog would store a
        // new, empty entry over it.
        QString entry;
        if (mode != PCU_DIOPMODE_NEW) {
            // The query reports failure by its return value; raising the stored error leaves the
            // guarded part, so no dialog is made.
            if (!prvQueryCaseItem(QStringLiteral("case.prog"), caseGuid, entry, progGuid, true))
                m_cErrO.Raise();
            // A query can succeed and still find no row, which must count as a failure too.
            if (entry.isEmpty())
                throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("读取卷宗进展列表记录出错。"));
            // The save compares against what the user saw: a field he left alone keeps another
            // user's change.
            m_readProgGuid = progGuid;
            // Kept together with the GUID in members, because the save arrives later through an
            // event that carries only the new row.
            m_readProgRow = entry;
        }

        m_wndProgNew = CaseProgNewFactory::Create();
        // Only viewing has a command name of its own in the refusal; new and edit are both
        // reported as case.prog.new.
        if (!m_wndProgNew)
            notAvailableYet(mode == PCU_DIOPMODE_VIEW ? QStringLiteral("case.prog.view") : QStringLiteral("case.prog.new"),
                            sOptionXml);
        m_wndProgNew->SetEvents(this);
        m_wndProgNew->SetHostObj(m_cHostObj);
        m_wndProgNew->SetMode(qint16(mode));
        m_wndProgNew->SetOption(sOptionXml);
        // A new entry has no stored row, so the dialog is left with its own starting values.
        if (mode != PCU_DIOPMODE_NEW)
            m_wndProgNew->SetData(entry);
        ShowModal(dialogOf(*m_wndProgNew), ParentForm, false);
        m_wndProgNew.reset();
        return true;
    });
    // Needed when something above threw; after a normal run the member is already empty.
    m_wndProgNew.reset();
    return done;
}

bool clsCaseUtils::DeleteProgCase(const QString &sOptionXml, const QString &, QString &, QWidget *)
{
    // No guard is used here, so an old error is cleared by hand; otherwise GetLastError could
    // report it after a success.
    m_cErrO.Clear();
    PcuGeneralItems options;
    options.Parse(sOptionXml);
    QString unused;
    // On failure no change is announced, and the reason is left for GetLastError. The query's
    // output text is not needed for a deletion.
    if (!prvQueryCaseItem(QStringLiteral("case.deleteprogitem"), options.GetItemValueByName(QStringLiteral("case_guid")),
                          unused, options.GetItemValueByName(QStringLiteral("progguid"))))
        return false;
    // The progress window reloads on DataAdded only, so a deletion is announced as one.
    prvNotifyCaseChange(PELK_DCT_DATAADDED, {}, {});
    return true;
}

// ---- events ----

void clsCaseUtils::RetrieveCaseListAction(const QString &sEmpGUID, QString &sListXml, QString &sErrMsg)
{
    sErrMsg.clear();
    QString function;
    QString failure;
    // All three action dialogs ask through this method, and the member that is set selects the
    // list function and the fallback message. Restore is the remaining case, so a fourth dialog
    // would need a test of its own before it.
    if (m_wndClose) {
        function = QStringLiteral("case.getcaselist_caseclose");
        failure = QStringLiteral("读取待结案卷宗列表出错。");
    } else if (m_wndFile) {
        function = QStringLiteral("case.getcaselist_tofile");
        failure = QStringLiteral("读取可归档卷宗列表出错。");
    } else {
        function = QStringLiteral("case.getcaselist_torestore");
        failure = QStringLiteral("读取可恢复卷宗列表出错。");
    }
    if (!prvGetCaseListByEmp(function, sEmpGUID, sListXml))
        sErrMsg = ErrorText(failure);
}

void clsCaseUtils::RetrieveCaseDataAction(QString &sCaseGUID, QString &sCaseID, QString &sCaseDataXml,
                                          QString &sErrMsg)
{
    sErrMsg.clear();
    // Both keys are passed by reference and may be rewritten: a dialog that knows only the case
    // number gets the GUID as well.
    if (!prvGetCaseInfo(sCaseGUID, sCaseID, sCaseDataXml))
        sErrMsg = ErrorText(QStringLiteral("读取卷宗状态出错。"));
}

void clsCaseUtils::DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    // Closing takes a path of its own because it may end in a request for approval and not in a
    // stored close.
    if (m_wndClose) {
        wndClose_DataToAddAction(sGUID, sDataXml, sErrMsg);
        return;
    }
    sErrMsg.clear();
    // Close has been dealt with above, so a missing filing dialog leaves only restore.
    const bool restore = !m_wndFile;
    // The restore call gets the full row, since the passwords are needed for the credential check.
    if (!(restore ? prvRestoreCase(sGUID, sDataXml) : prvFileCase(sGUID, sDataXml))) {
        sErrMsg = ErrorText(kFailedToAdd);
        return;
    }
    // Announced only after a successful store. Listeners get the restore row without the
    // passwords.
    prvNotifyCaseChange(PELK_DCT_DATAUPDATED, sGUID, restore ? withoutPasswords(sDataXml) : sDataXml);
}

void clsCaseUtils::wndClose_DataToAddAction(const QString &sGUID, const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    // This runs inside the dialog's event loop, and Qt does not support exceptions passing through
    // it, so everything thrown here has to become an answer text.
    try {
        PcuGeneralItems row;
        if (!row.Parse(sDataXml))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid data row content."));
        // The close message or the approver's task is the last call of the store's own transaction:
        // a failure leaves the case as it was, so the dialog may simply be confirmed again.
        if (!row.GetItemValueByName(QStringLiteral("need_approval_emp_guid")).isEmpty()) {
            // A message set by the request itself is kept, for instance one meant for the user;
            // only a failure without any text gets the fallback.
            if (!prvRequestCloseApproval(sDataXml, sErrMsg) && sErrMsg.isEmpty())
                sErrMsg = ErrorText(kFailedToAdd);
            // Asking for approval does not close the case, so no change is announced. If sErrMsg
            // is empty here, the dialog may close.
            return;
        }
        // Reached only when the row names no approver: the case is closed directly.
        if (!prvCloseCase(sGUID, sDataXml)) {
            sErrMsg = ErrorText(kFailedToAdd);
            return;
        }
        prvNotifyCaseChange(PELK_DCT_DATAUPDATED, sGUID, sDataXml);
    } catch (...) {
        m_cErrO.SetError();
        // An empty answer would let the dialog close as if the case were closed.
        sErrMsg = ErrorText(kFailedToAdd);
    }
}

void clsCaseUtils::GetCommissionRateAction(const QString &sCaseGUID, QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    // sDataXml is filled by the call itself; on failure the dialog has to go by sErrMsg.
    if (!prvGetCommissionRateItems(sCaseGUID, sDataXml))
        sErrMsg = ErrorText(QStringLiteral("读取卷宗分成比例数据出错。"));
}

void clsCaseUtils::GetChargeDataAction(const QString &sCaseGUID, QString &sDataXml, QString &sExtraDataXml,
                                       QString &sErrMsg)
{
    sErrMsg.clear();
    // Two texts come back because the case row and its hour rates are separate data.
    if (!prvGetChargeTypeData(sCaseGUID, sDataXml, sExtraDataXml))
        sErrMsg = ErrorText(QStringLiteral("读取卷宗收费方式数据出错。"));
}

void clsCaseUtils::DataToUpdateAction(const QString &sCaseGUID, const QString &sDataXml,
                                      const QString &sExtraDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    bool stored = false;
    qint32 id = 0;
    QString failure;
    // The member that is set chooses three things that belong together: the store method, the
    // change id for listeners and the fallback message. A new settings dialog needs its own branch
    // ahead of the last one, or its row would be stored as charge data.
    if (m_wndSFB) {
        stored = prvUpdateCaseSFBItem(sCaseGUID, sDataXml);
        id = PELK_DATACHANGE_ID_CASESFB;
        failure = QStringLiteral("更新卷宗司法部分类出错。");
    } else if (m_wndLA) {
        stored = prvUpdateCaseLAItem(sCaseGUID, sDataXml);
        id = PELK_DATACHANGE_ID_CASELA;
        failure = QStringLiteral("更新卷宗法律援助信息出错。");
    } else if (m_wndCommissionRate) {
        stored = prvUpdateCommissionRateItems(sCaseGUID, sDataXml);
        id = PELK_DATACHANGE_ID_CASECOMMISSIONRATE;
        failure = QStringLiteral("更新卷宗分成比例数据出错。");
    } else {
        // The only branch that uses sExtraDataXml, which carries the hour rates.
        stored = prvUpdateChargeTypeData(sCaseGUID, sDataXml, sExtraDataXml);
        id = PELK_DATACHANGE_ID_CASECHARGETYPE;
        failure = QStringLiteral("更新卷宗收费方式数据出错。");
    }
    // Leaving here keeps listeners from reloading for a change that was not stored.
    if (!stored) {
        sErrMsg = ErrorText(failure);
        return;
    }
    // Listeners receive the main row only; the hour rates of the charge-type dialog are not part
    // of the message.
    prvNotifyDataChange(PELK_DCT_DATAUPDATED, id, sCaseGUID, sDataXml);
}

void clsCaseUtils::RetrieveCaseProgInfoListAction(const QString &sCaseGUID, QString &sListXml, QString &sErrMsg)
{
    sErrMsg.clear();
    // A case without progress entries is not an error by itself: only a false return sets the
    // message.
    if (!prvGetCaseProgList(sCaseGUID, sListXml))
        sErrMsg = ErrorText(QStringLiteral("读取卷宗进展列表记录出错。"));
}

void clsCaseUtils::DataToAddProgAction(const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    if (!prvAddCaseProgItem(sDataXml)) {
        sErrMsg = ErrorText(QStringLiteral("添加卷宗进展出错。"));
        return;
    }
    // The announcement makes the open log window reload, so the new entry shows up there. The key
    // is left empty and only the row is passed.
    prvNotifyCaseChange(PELK_DCT_DATAADDED, {}, sDataXml);
}

void clsCaseUtils::DataToUpdateProgAction(const QString &sDataXml, QString &sErrMsg)
{
    sErrMsg.clear();
    // The row read when the entry was opened is still held in m_readProgRow during this call,
    // ready for comparison with the new one.
    if (!prvUpdateCaseProgItem(sDataXml)) {
        sErrMsg = ErrorText(QStringLiteral("更新卷宗进展数据出错。"));
        return;
    }
    // Announced as added although it is a change, because the log window reloads on that message
    // alone.
    prvNotifyCaseChange(PELK_DCT_DATAADDED, {}, sDataXml);
}
