// SPDX-License-Identifier: GPL-3.0-or-later
// The case core's members that choose a case and open it: the three choice dialogs, the employee's
// right on a case, the draft test and the command that has the host open the case window.
#include "clsCaseHelper.h"

#include "frmCaseOpen.h"
#include "frmCaseOpenDate.h"
#include "frmCaseOpenItem.h"

#include "PelkDomainEnums.h"

#include "IPdaeDataAccess.h"
#include "PcuGeneralItems.h"

#include "ThisUtils.h"
#include "mduPelk.h"

#include "PelkError.h"
#include "PelkGuard.h"

namespace {

// The dialog's right event answered by one of the class's handlers.
template<class Dialog, class Handler>
std::unique_ptr<ICaseDialog> connected(std::unique_ptr<Dialog> window, clsCaseHelper *helper, Handler handler)
{
    // The bare pointer is taken for the connection; ownership stays in window and passes to the
    // caller on return. Dialog must derive from CaseChoiceDialog, which declares the event, and
    // convert to ICaseDialog.
    Dialog *dialog = window.get();
    // The handler answers through the reference eRight, so it has to run directly inside the emit.
    // With the dialog as context the connection dies with it, while helper is a bare pointer that
    // must outlive the dialog.
    QObject::connect(dialog, &CaseChoiceDialog::RetrieveEmpCaseAccessRightAction, dialog,
                     [helper, handler](const QString &sEmpGUID, const QString &sCaseGuid, qint32 &eRight) {
                         (helper->*handler)(sEmpGUID, sCaseGuid, eRight);
                     });
    return window;
}

// The first row of a function as items; nullptr when it answered none. Throws the engine's error.
std::unique_ptr<PcuGeneralItems> firstRow(IPdaeDataAccess &engine, const QString &sFunction,
                                          const PcuGeneralItems &cParams)
{
    QString rowXml;
    if (!engine.SimpleGetDataItem(sFunction, &cParams, rowXml, true))
        throw pelk::Error(pelk::ErrorNumber::Internal, engine.GetLastError());
    if (rowXml.trimmed().isEmpty())
        return nullptr;
    auto row = std::make_unique<PcuGeneralItems>();
    QString parseError;
    // A row that came back but cannot be parsed is an error, so nullptr means only that there was
    // no row.
    if (!row->Parse(rowXml, false, {}, &parseError))
        throw pelk::Error(pelk::ErrorNumber::Internal, parseError);
    return row;
}

} // namespace

bool clsCaseHelper::SelectCaseItemGUID(const QString &sInitDataXml, QString &sResultXml, QWidget *ParentForm)
{
    sResultXml.clear();
    // ShowCaseDialog gets a factory instead of a finished dialog, so the dialog is created and
    // dropped within that one call.
    return ShowCaseDialog([this] { return CreateOpenWindow(); }, sInitDataXml, sResultXml, ParentForm);
}

bool clsCaseHelper::SelectCaseItemGUIDDateRange(const QString &sInitDataXml, const QString &sOptionsXml,
                                                QString &sDataXml, QWidget *ParentForm)
{
    sDataXml.clear();
    // Capturing sOptionsXml by reference is enough because the factory is called before
    // ShowCaseDialog returns.
    return ShowCaseDialog([this, &sOptionsXml] { return CreateOpenDateWindow(sOptionsXml); }, sInitDataXml,
                          sDataXml, ParentForm);
}

bool clsCaseHelper::GetOpenCaseItemGUID(const QString &sInitDataXml, QString &sCaseGuid, bool &bReadOnly,
                                        QWidget *ParentForm)
{
    sCaseGuid.clear();
    // Set before anything can fail, so a dialog that could not be shown, was cancelled or gave an
    // unreadable row leaves no case and read-only.
    bReadOnly = true;
    QString answerXml;
    if (!ShowCaseDialog([this] { return CreateOpenItemWindow(); }, sInitDataXml, answerXml, ParentForm))
        return false;
    // Cancelling is not a failure: the member still returns true, so callers must test sCaseGuid
    // before opening anything.
    if (answerXml.isEmpty())
        return true;
    PcuGeneralItems answer;
    if (answer.Parse(answerXml)) {
        sCaseGuid = answer.GetItemValueByName(QStringLiteral("case_guid"));
        bReadOnly = ThisUtils::StrToLong(answer.GetItemValueByName(QStringLiteral("readonly")), 0) != 0;
    }
    return true;
}

// Only builds the command text. The result is cleared ahead of the guard, so a failure leaves no
// command from an earlier call for the host to run.
bool clsCaseHelper::OpenCase(const QString &sCaseGuid, bool bReadOnly, QString &sResultXml, QWidget *)
{
    sResultXml.clear();
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems options;
        options.Add(QStringLiteral("guid"), sCaseGuid);
        options.Add(QStringLiteral("readonly"), bReadOnly ? QStringLiteral("1") : QStringLiteral("0"));
        sResultXml = mduPelk::GenerateCmdXml(QStringLiteral("case.opencasebyguid"), &options);
        return true;
    });
}

qint32 clsCaseHelper::GetEmpCaseAccessRight(const QString &sEmpGUID, const QString &sCaseGuid)
{
    // The casts to qint32 give all returns of the lambda one type, which its deduced return type
    // requires.
    return pelk::guard(m_cErrO, qint32(PCAR_ACCESS_UNKNOWN), [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), sEmpGUID);
        params.Add(QStringLiteral("caseguid"), sCaseGuid);
        const std::unique_ptr<PcuGeneralItems> row =
            firstRow(Engine(), QStringLiteral("case.getempcaseaccessright"), params);
        if (!row)
            return qint32(PCAR_ACCESS_UNKNOWN);
        // The fallback differs from the one above on purpose of meaning: a row without a readable
        // right says no access, while a missing row says the right is unknown.
        return ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("access_right")), PCAR_ACCESS_NONE);
    });
}

bool clsCaseHelper::IsCaseStillDraft(const QString &sCaseGuid, bool &bDraft)
{
    // A failed read also leaves bDraft false, so callers must look at the return value before
    // taking the case for a stored one.
    bDraft = false;
    return pelk::guard(m_cErrO, false, [&] {
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sCaseGuid);
        const std::unique_ptr<PcuGeneralItems> row = firstRow(Engine(), QStringLiteral("case.getcaseinfobyguid"), params);
        // A case_status of "10" gives true and "30" gives false; an empty status falls back to 0
        // and is no draft either.
        if (row)
            bDraft = ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("case_status")), 0) ==
                     PCSA_STATUS_DRAFT;
        return true;
    });
}

// An override that supplies another dialog has to connect the right event itself, since the
// connection is made here and not in ShowCaseDialog.
std::unique_ptr<ICaseDialog> clsCaseHelper::CreateOpenWindow()
{
    return connected(std::make_unique<frmCaseOpen>(), this, &clsCaseHelper::wndOpen_RetrieveEmpCaseAccessRightAction);
}

std::unique_ptr<ICaseDialog> clsCaseHelper::CreateOpenDateWindow(const QString &sOptionsXml)
{
    auto window = std::make_unique<frmCaseOpenDate>();
    // Must precede the move below, after which window is empty. If reading the options throws,
    // window still owns the dialog and destroys it.
    window->SetOptions(sOptionsXml);
    return connected(std::move(window), this, &clsCaseHelper::wndOpenDate_RetrieveEmpCaseAccessRightAction);
}

std::unique_ptr<ICaseDialog> clsCaseHelper::CreateOpenItemWindow()
{
    return connected(std::make_unique<frmCaseOpenItem>(), this,
                     &clsCaseHelper::wndOpenItem_RetrieveEmpCaseAccessRightAction);
}

void clsCaseHelper::wndOpen_RetrieveEmpCaseAccessRightAction(const QString &sEmpGUID, const QString &sCaseGuid,
                                                             qint32 &eRight)
{
    // The dialog sees a failed query only as PCAR_ACCESS_UNKNOWN; the error's text stays in
    // m_cErrO.
    eRight = GetEmpCaseAccessRight(sEmpGUID, sCaseGuid);
}

void clsCaseHelper::wndOpenDate_RetrieveEmpCaseAccessRightAction(const QString &sEmpGUID, const QString &sCaseGuid,
                                                                 qint32 &eRight)
{
    eRight = GetEmpCaseAccessRight(sEmpGUID, sCaseGuid);
}

void clsCaseHelper::wndOpenItem_RetrieveEmpCaseAccessRightAction(const QString &sEmpGUID, const QString &sCaseGuid,
                                                                 qint32 &eRight)
{
    eRight = GetEmpCaseAccessRight(sEmpGUID, sCaseGuid);
}
