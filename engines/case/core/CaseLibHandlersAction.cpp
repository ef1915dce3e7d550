// SPDX-License-Identifier: GPL-3.0-or-later
// Case actions: closing, filing, restoring, per-case settings and progress records; and the right and
// ownership checks that the action, fee, contact and document commands share.
#include "CaseLib.h"

#include "CaseClassFactory.h"
#include "CaseSysOptions.h"
#include "ICaseUtils.h"
#include "clsCaseHelper.h"

#include "PcuErrObject.h"
#include "PcuGeneralItems.h"
#include "ThisUtils.h"

#include "IPdaeDataAccess.h"

#include "PelkError.h"

namespace {

// Turns the engine object into its interface or throws, so callers use the reference without a
// check. The cast gives null both for a missing object and for one that lacks the interface, and
// both end in the same error.
IPdaeDataAccess &engineOf(QObject *cDAE)
{
    auto *engine = qobject_cast<IPdaeDataAccess *>(cDAE);
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *engine;
}

const QString kNoCaseRight = QStringLiteral("抱歉，您没有该卷宗的相应权限。");

} // namespace

// Returns only when the right is granted; any other outcome leaves by an exception, so a handler
// can simply go on after the call.
void CaseLib::RequireCaseRight(const QString &sCaseGuid, const QString &sResKey, bool bShowMsg) const
{
    clsCaseHelper helper;
    // The helper serves the check alone here, so it gets the host but no case listener.
    AttachDataObject(helper, false);
    QString reason;
    if (helper.GetCaseShareItem(sCaseGuid, sResKey, bShowMsg, &reason))
        return;
    // This must come before the refusal: it raises the error of a check that failed and returns
    // when none is recorded. Without it a database error would be reported to the user as a
    // missing right.
    helper.RaiseLastError();
    RaiseCmdError(reason.isEmpty() ? kNoCaseRight : reason);
}

// Three outcomes are kept apart: the query fails and its own error is raised, the query runs but
// does not confirm the item and sRefusal is raised, or the item is confirmed and the method
// returns.
void CaseLib::RequireItemOfCase(const QString &sFunction, const QString &sItemGuid, const QString &sCaseGuid,
                                const QString &sRefusal, PcuGeneralItems *cRow) const
{
    IPdaeDataAccess &engine = engineOf(DataAccessEngine());
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sItemGuid);
    params.Add(QStringLiteral("caseguid"), sCaseGuid);
    QString rowXml;
    if (!engine.SimpleGetDataItem(sFunction, &params, rowXml, true))
        RaiseCmdError(engine.GetLastError());
    PcuGeneralItems row;
    // Only a positive in_case confirms the item: "1" passes, while "0", a missing column or a row
    // that cannot be parsed is refused.
    if (!row.Parse(rowXml) || ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("in_case")), 0) <= 0)
        RaiseCmdError(sRefusal);
    // The caller's row is filled only after the check has passed, so a refusal leaves it as it
    // was.
    if (cRow)
        cRow->CopyFrom(&row);
}

// A given "case_guid" wins over "case_id" and is returned as it stands, without a query. Only the
// number is looked up, so only that way does the result show that the case exists.
QString CaseLib::NamedCaseGuid(const PcuGeneralItems &cCmdOptions) const
{
    const QString caseGuid = cCmdOptions.GetItemValueByName(QStringLiteral("case_guid"));
    if (!caseGuid.isEmpty())
        return caseGuid;
    const QString caseID = cCmdOptions.GetItemValueByName(QStringLiteral("case_id"));
    if (caseID.isEmpty())
        RaiseCmdError(QStringLiteral("未指定卷宗。"));
    IPdaeDataAccess &engine = engineOf(DataAccessEngine());
    PcuGeneralItems params;
    params.Add(QStringLiteral("caseid"), caseID);
    QString rowXml;
    if (!engine.SimpleGetDataItem(QStringLiteral("case.getcaseinfobyid"), &params, rowXml, true))
        RaiseCmdError(engine.GetLastError());
    // The query itself worked at this point, so a row without a guid means that no case has this
    // number. That is why the text differs from the engine error raised above.
    PcuGeneralItems row;
    if (!row.Parse(rowXml) || row.GetItemValueByName(QStringLiteral("_guid_")).isEmpty())
        RaiseCmdError(QStringLiteral("您输入的卷宗编号不存在。"));
    return row.GetItemValueByName(QStringLiteral("_guid_"));
}

// Common path of the commands that show one ICaseUtils dialog. The caller chooses the member to
// run and the text for a failure that recorded no error; creating the object, attaching host and
// listener, and judging the result happen here.
ENUM_CMD_RESULT CaseLib::prvCaseUtilsDialog(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                            QString &sResultXml, QWidget *ParentForm, CaseUtilsMember pMember,
                                            const QString &sFailure)
{
    // Creating the object comes first, so an unavailable command ends before any other work. The
    // unique_ptr releases it also when CheckMember raises.
    std::unique_ptr<ICaseUtils> utils = CreateDataObject<ICaseUtils>(sCmdName, cCmdOptions);
    const QString optionXml = OptionRowXml(cCmdOptions);
    AttachDataObject(*utils);
    CheckMember(((*utils).*pMember)(optionXml, optionXml, sResultXml, ParentForm), *utils, sFailure);
    // The result code is derived from the text the member has filled in, so this must stay behind
    // the call.
    return DialogResult(sResultXml);
}

// Works out whether the close needs approval, puts the answer into a copy of the options as
// "closeapproval" and hands that copy to the common dialog path.
ENUM_CMD_RESULT CaseLib::HandleCaseClose(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                         QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // prvCaseUtilsDialog would also find the missing class, but only after the settings were read.
    // Asking here keeps a settings error from hiding that the command is not available.
    if (!CaseClassFactory<ICaseUtils>::Registered())
        prvNotAvailableYet(sCmdName, cCmdOptions);
    IPdaeDataAccess *engine = qobject_cast<IPdaeDataAccess *>(DataAccessEngine());
    PcuErrObject sysErr;
    QString sysOptionsXml;
    PcuGeneralItems sysOptions;
    // A failed read, an empty text and a text that does not parse all stop the command. Going on
    // with empty settings would read "end.approval" as 0 and close without the approval check.
    if (!CaseSysOptions::GetSysOptions(engine, sysErr, sysOptionsXml) || sysOptionsXml.isEmpty() ||
        !sysOptions.Parse(sysOptionsXml))
        RaiseCmdError(QStringLiteral("读取所内系统设置出错!"));

    // Any stored value but 0 asks for the right; a wide value must not let the close skip it.
    QString approval = QStringLiteral("0");
    if (ThisUtils::StrToLong(sysOptions.GetItemValueByName(QStringLiteral("end.approval")), 0) != 0) {
        qint32 code = 0;
        QString text;
        CaseSysOptions::CheckUnforcedAppToEnd(HostObject(), engine, sysErr, code, text);
        // Code 1 passes "1" on to the dialog, code 0 keeps the "0" set above, and any other code
        // ends the command with the text of the check.
        if (code == 1)
            approval = QStringLiteral("1");
        else if (code != 0)
            RaiseCmdError(text);
    }

    // The sender's own "closeapproval" goes first: dialogs read the first option of a name.
    PcuGeneralItems options;
    // The received options are const, so the change is made in a copy. For example, a command sent
    // with closeapproval 1 while "end.approval" is 0 reaches the dialog with closeapproval 0.
    options.CopyFrom(&cCmdOptions);
    options.RemoveItemByName(QStringLiteral("closeapproval"));
    options.Add(QStringLiteral("closeapproval"), approval);
    return prvCaseUtilsDialog(sCmdName, options, sResultXml, ParentForm, &ICaseUtils::CaseClose,
                              QStringLiteral("结案出错。"));
}

// This handler and the five after it only choose the ICaseUtils member and the failure text. Their
// options reach the dialog as received, unlike those of HandleCaseClose.
ENUM_CMD_RESULT CaseLib::HandleCaseFile(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                        QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return prvCaseUtilsDialog(sCmdName, cCmdOptions, sResultXml, ParentForm, &ICaseUtils::CaseFile,
                              QStringLiteral("卷宗归档出错。"));
}

ENUM_CMD_RESULT CaseLib::HandleCaseRestore(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                           QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return prvCaseUtilsDialog(sCmdName, cCmdOptions, sResultXml, ParentForm, &ICaseUtils::CaseRestore,
                              QStringLiteral("恢复卷宗出错。"));
}

ENUM_CMD_RESULT CaseLib::HandleCaseSetSFB(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                          QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return prvCaseUtilsDialog(sCmdName, cCmdOptions, sResultXml, ParentForm, &ICaseUtils::CaseSFB,
                              QStringLiteral("设置司法部统计分类出错。"));
}

ENUM_CMD_RESULT CaseLib::HandleCaseSetLA(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                         QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return prvCaseUtilsDialog(sCmdName, cCmdOptions, sResultXml, ParentForm, &ICaseUtils::CaseLA,
                              QStringLiteral("设置法律援助信息出错。"));
}

ENUM_CMD_RESULT CaseLib::HandleCaseSetCommissionRate(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                                     QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return prvCaseUtilsDialog(sCmdName, cCmdOptions, sResultXml, ParentForm, &ICaseUtils::CaseCommissionRate,
                              QStringLiteral("设置提成比例出错。"));
}

ENUM_CMD_RESULT CaseLib::HandleCaseSetChargeType(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                                 QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return prvCaseUtilsDialog(sCmdName, cCmdOptions, sResultXml, ParentForm, &ICaseUtils::CaseChargeType,
                              QStringLiteral("设置收费方式出错。"));
}

// Shows the progress window of a case after checking the view right. The check is made directly
// and not through RequireCaseRight, because that would raise a refusal which the message box has
// already shown.
ENUM_CMD_RESULT CaseLib::HandleCaseProg(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                        QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseUtils> utils = CreateDataObject<ICaseUtils>(sCmdName, cCmdOptions);
    // The refusal is shown by the check itself; the command then ends without a second report.
    clsCaseHelper helper;
    AttachDataObject(helper, false);
    if (!helper.GetCaseShareItem(cCmdOptions.GetItemValueByName(QStringLiteral("case_guid")),
                                 QStringLiteral("case.progress.view"), true)) {
        // Raises when the check itself failed, and then the command does report an error. A plain
        // refusal has none recorded and falls through to the bare error code.
        helper.RaiseLastError();
        return RCR_RESULT_ERROR;
    }
    const QString optionXml = OptionRowXml(cCmdOptions);
    AttachDataObject(*utils);
    CheckMember(utils->ProgCase(optionXml, optionXml, sResultXml, ParentForm), *utils,
                QStringLiteral("打开卷宗进度出错。"));
    // The window yields no choice to judge, so the command succeeds once the member has, without
    // going through DialogResult.
    return RCR_RESULT_SUCCESS;
}

// Serves two commands. "case.prog.view" is fixed to mode 2 and the view right; for the other name
// the mode option selects the right, and the same dialog member then runs for both.
ENUM_CMD_RESULT CaseLib::HandleCaseProgItem(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                            QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseUtils> utils = CreateDataObject<ICaseUtils>(sCmdName, cCmdOptions);
    PcuGeneralItems options;
    options.CopyFrom(&cCmdOptions);
    QString right = QStringLiteral("case.progress.view");
    if (sCmdName.compare(QStringLiteral("case.prog.view"), Qt::CaseInsensitive) == 0) {
        // Viewing never opens the entry for editing, whatever the sender asks.
        options.SetItemValueByNameAdd(QStringLiteral("mode"), QStringLiteral("2"));
    } else {
        // Mode 1 needs the edit right and mode 2 keeps the view right. Everything else, including
        // a missing mode read as -1, counts as a new entry and needs the add right.
        const qint32 mode = ThisUtils::StrToLong(options.GetItemValueByName(QStringLiteral("mode")), -1);
        if (mode == 1)
            right = QStringLiteral("case.progress.edit");
        else if (mode != 2)
            right = QStringLiteral("case.progress.add");
    }
    // The right must be settled before the dialog opens, and it has to match the mode that the
    // dialog will read from the same options.
    RequireCaseRight(options.GetItemValueByName(QStringLiteral("case_guid")), right, true);
    // Built from the copy and not from cCmdOptions, otherwise the mode forced for viewing would
    // not reach the dialog.
    const QString optionXml = OptionRowXml(options);
    AttachDataObject(*utils);
    CheckMember(utils->NewProgCase(optionXml, optionXml, sResultXml, ParentForm), *utils,
                QStringLiteral("打开进度记录出错。"));
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT CaseLib::HandleCaseProgDelete(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                              QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseUtils> utils = CreateDataObject<ICaseUtils>(sCmdName, cCmdOptions);
    const QString caseGuid = cCmdOptions.GetItemValueByName(QStringLiteral("case_guid"));
    // The right is checked for the named case only. The ownership check that follows ties the
    // progress record to that case; without it, a right on one case would be enough to delete a
    // record of another.
    RequireCaseRight(caseGuid, QStringLiteral("case.progress.del"));
    RequireItemOfCase(QStringLiteral("case.isprogofcase"), cCmdOptions.GetItemValueByName(QStringLiteral("progguid")),
                      caseGuid, QStringLiteral("该进度记录不属于这个卷宗。"));
    const QString optionXml = OptionRowXml(cCmdOptions);
    AttachDataObject(*utils);
    // Deletion runs last, with the listener attached, once both checks have returned.
    CheckMember(utils->DeleteProgCase(optionXml, optionXml, sResultXml, ParentForm), *utils,
                QStringLiteral("删除进度记录出错。"));
    return RCR_RESULT_SUCCESS;
}
