// SPDX-License-Identifier: GPL-3.0-or-later
// Case commands: new, open, conflict check and delete; and the pieces of the handler shape.
#include "CaseLib.h"

#include "INewCaseWizard.h"
#include "clsCaseHelper.h"

#include "IPelkHost.h"
#include "PelkDomainEnums.h"

#include "PcuGeneralItems.h"

#include "ThisUtils.h"
#include "XmlUtils.h"

#include "PelkError.h"
#include "PelkFiledCase.h"


namespace {

// Option under which the open, draft and delete commands name their case. HandleCaseOpen passes
// its value on under the column name case_guid.
const QString kGuid = QStringLiteral("guid");
// Shared by the draft check and HandleCaseOpenByGUID, so that a refused opening reads the same on
// either way.
const QString kNoOpenRight = QStringLiteral("你没有打开该卷宗的权限。");

// What a member answering false without a recorded error ends its command with.
const QString kWizardFailed = QStringLiteral("打开卷宗助手出错。");
const QString kStateFailed = QStringLiteral("读取卷宗状态出错。");
const QString kChoiceFailed = QStringLiteral("显示卷宗选择窗口出错。");
const QString kOpenFailed = QStringLiteral("打开卷宗出错。");

// Ignores outer blanks and letter case, but not braces: " {AB} " equals "{ab}", while "{ab}" and
// "ab" differ.
bool sameGuid(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The logged-on employee: rights are read for this one, whatever employee a command names.
QString currentEmployee(IPelkHost *cHost)
{
    // Without a host there is no logged-on employee, so the command ends here before any right is
    // read.
    if (!cHost)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return cHost->GetCurrentEmpGUID();
}

// The right read, or the command ends: no readable right tells why when the database did.
qint32 readableRight(clsCaseHelper &cHelper, const QString &sEmpGUID, const QString &sCaseGuid)
{
    // Only PCAR_ACCESS_UNKNOWN throws. PCAR_ACCESS_NONE is a right that was read and is returned
    // like the others, so the caller still has to test what the value allows.
    const qint32 right = cHelper.GetEmpCaseAccessRight(sEmpGUID, sCaseGuid);
    if (right != PCAR_ACCESS_UNKNOWN)
        return right;
    // The sentence ends with its full stop, so the reason follows without a line break, which an
    // error row's attribute would not keep.
    throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("无法取得卷宗的存取权限。") + cHelper.GetLastError());
}

// A draft opens in the wizard, which has no read-only mode: only for an employee who may write.
void requireDraftWriteRight(qint32 eRight)
{
    // Tests the write bit alone; other bits that may be set beside it make no difference.
    if ((eRight & PCAR_ACCESS_WRITE) == 0)
        throw pelk::Error(pelk::ErrorNumber::Internal, kNoOpenRight);
}

} // namespace


ENUM_CMD_RESULT CaseLib::HandleCaseNew(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                       QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // Asked before the helper is made, so that a missing wizard is reported as an unavailable
    // command and not as a failure of the wizard.
    if (!NewCaseWizardFactory::Registered())
        prvNotAvailableYet(sCmdName, cCmdOptions);
    clsCaseHelper helper;
    AttachDataObject(helper);
    CheckMember(helper.NewCaseWizard(sResultXml, QString(), ParentForm), helper, kWizardFailed);
    return RCR_RESULT_SUCCESS;
}

// Opens a case in the wizard after four conditions, in this order: a guid is given, the case is
// still a draft, the employee may write it, and a wizard is registered. The first one not met
// decides the message the user sees.
ENUM_CMD_RESULT CaseLib::HandleCaseOpenDraft(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                             QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    if (guid.isEmpty())
        RaiseCmdError(QStringLiteral("未指定要打开的卷宗草稿。"));
    clsCaseHelper helper;
    AttachDataObject(helper);
    bool draft = false;
    CheckMember(helper.IsCaseStillDraft(guid, draft), helper, kStateFailed);
    // This command serves drafts only. A case already generated is refused here, while
    // HandleCaseOpen would open it in the normal way.
    if (!draft)
        RaiseCmdError(QStringLiteral("该卷宗已经生成，不再是草稿，不能用卷宗助手打开。"));
    requireDraftWriteRight(readableRight(helper, currentEmployee(HostObject()), guid));
    if (!NewCaseWizardFactory::Registered())
        prvNotAvailableYet(sCmdName, cCmdOptions);
    // The draft is opened for writing, which the write right required above allows.
    CheckMember(helper.OpenCaseWizard(guid, false, sResultXml, ParentForm), helper, kWizardFailed);
    return RCR_RESULT_SUCCESS;
}

// Lets the helper determine the case from a guid or a case number, then takes one of two ways: a
// generated case opens in its own window, a draft goes to the wizard.
ENUM_CMD_RESULT CaseLib::HandleCaseOpen(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                        QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // Both values stand inside single-quoted attributes, so they must be escaped: an apostrophe in
    // a case number would otherwise end the attribute and spoil the row. An option that was not
    // sent becomes an empty value.
    const QString initDataXml = QStringLiteral("<row><col name='case_guid' value='") +
                                XmlUtils::EscapeXml(cCmdOptions.GetItemValueByName(kGuid)) +
                                QStringLiteral("'/><col name='case_id' value='") +
                                XmlUtils::EscapeXml(cCmdOptions.GetItemValueByName(QStringLiteral("case_id"))) +
                                QStringLiteral("'/></row>");
    clsCaseHelper helper;
    AttachDataObject(helper);
    QString caseGuid;
    // Starts as true, so a case opens read-only unless the helper explicitly says otherwise.
    bool readOnly = true;
    CheckMember(helper.GetOpenCaseItemGUID(initDataXml, caseGuid, readOnly, ParentForm), helper, kChoiceFailed);
    // The member succeeded but named no case, which is taken as the user leaving the choice. It is
    // no error, so nothing is raised.
    if (caseGuid.isEmpty())
        return RCR_RESULT_USERCANCELED;
    bool draft = false;
    CheckMember(helper.IsCaseStillDraft(caseGuid, draft), helper, kStateFailed);
    if (!draft) {
        CheckMember(helper.OpenCase(caseGuid, readOnly, sResultXml, ParentForm), helper, kOpenFailed);
        // A generated case answers FORWARD and a draft opened in the wizard SUCCESS;
        // HandleCaseOpenByGUID keeps the same distinction.
        return RCR_RESULT_FORWARD;
    }
    requireDraftWriteRight(readableRight(helper, currentEmployee(HostObject()), caseGuid));
    if (!NewCaseWizardFactory::Registered())
        prvNotAvailableYet(sCmdName, cCmdOptions);
    CheckMember(helper.OpenCaseWizard(caseGuid, readOnly, sResultXml, ParentForm), helper, kWizardFailed);
    return RCR_RESULT_SUCCESS;
}

// Only lets the user choose a case and returns the choice in sResultXml; unlike HandleCaseOpen, it
// does not open it. DialogResult then derives the command's code from that text.
ENUM_CMD_RESULT CaseLib::HandleCaseOpenCase(const QString &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                            IPelkCmdProcess *, QWidget *ParentForm)
{
    QString optionsXml;
    if (!cCmdOptions.Save(optionsXml, QStringLiteral("row"), QStringLiteral("col")))
        RaiseCmdError(QStringLiteral("无效的命令选项。"));
    clsCaseHelper helper;
    AttachDataObject(helper);
    CheckMember(helper.SelectCaseItemGUID(optionsXml, sResultXml, ParentForm), helper, kChoiceFailed);
    return DialogResult(sResultXml);
}

// Works like HandleCaseOpenCase with a choice by date range. The member takes two option texts and
// gets the same row for both.
ENUM_CMD_RESULT CaseLib::HandleCaseOpenCaseDate(const QString &, const PcuGeneralItems &cCmdOptions,
                                                QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    QString optionsXml;
    if (!cCmdOptions.Save(optionsXml, QStringLiteral("row"), QStringLiteral("col")))
        RaiseCmdError(QStringLiteral("无效的命令选项。"));
    clsCaseHelper helper;
    AttachDataObject(helper);
    CheckMember(helper.SelectCaseItemGUIDDateRange(optionsXml, optionsXml, sResultXml, ParentForm), helper,
                kChoiceFailed);
    return DialogResult(sResultXml);
}

// Opens a case directly by guid, with no choice window. The right is read once and used three
// times: to refuse the opening, to decide on read-only, and to admit a draft to the wizard.
ENUM_CMD_RESULT CaseLib::HandleCaseOpenByGUID(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                              QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    const QString namedEmp = cCmdOptions.GetItemValueByName(QStringLiteral("emp_guid"));
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // Any number other than 0 asks for read-only; a missing option counts as 0 and leaves the
    // decision to the right.
    const bool askedReadOnly = ThisUtils::StrToLong(cCmdOptions.GetItemValueByName(QStringLiteral("readonly")), 0) != 0;
    if (guid.isEmpty())
        RaiseCmdError(QStringLiteral("卷宗内部编码没有指定。"));
    // The right is the logged-on employee's: naming a colleague who may open the case opens nothing.
    const QString empGuid = currentEmployee(HostObject());
    // The option may be left out or name the logged-on employee; any other employee is refused
    // before the right is read.
    if (!namedEmp.isEmpty() && !sameGuid(namedEmp, empGuid))
        RaiseCmdError(kNoOpenRight);
    clsCaseHelper helper;
    AttachDataObject(helper);
    const qint32 right = readableRight(helper, empGuid, guid);
    if (right == PCAR_ACCESS_NONE)
        RaiseCmdError(kNoOpenRight);
    // The sender can narrow the access but not widen it. With the write bit set, readonly 1 still
    // gives read-only; without the write bit, readonly 0 gives read-only as well.
    const bool readOnly = askedReadOnly || (right & PCAR_ACCESS_WRITE) == 0;
    bool draft = false;
    CheckMember(helper.IsCaseStillDraft(guid, draft), helper, kStateFailed);
    if (!draft) {
        CheckMember(helper.OpenCase(guid, readOnly, sResultXml, ParentForm), helper, kOpenFailed);
        return RCR_RESULT_FORWARD;
    }
    // A case that is no draft may open read-only, but a draft needs the write bit, even when the
    // sender asked for read-only.
    requireDraftWriteRight(right);
    if (!NewCaseWizardFactory::Registered())
        prvNotAvailableYet(sCmdName, cCmdOptions);
    CheckMember(helper.OpenCaseWizard(guid, readOnly, sResultXml, ParentForm), helper, kWizardFailed);
    return RCR_RESULT_SUCCESS;
}

// The conflict window takes no options and returns no text, so only its failure to show is
// reported. The helper gets no case listener.
ENUM_CMD_RESULT CaseLib::HandleCaseCheckConflict(const QString &, const PcuGeneralItems &, QString &,
                                                 IPelkCmdProcess *, QWidget *ParentForm)
{
    clsCaseHelper helper;
    AttachDataObject(helper, false);
    CheckMember(helper.CheckConflictUI(ParentForm), helper, QStringLiteral("显示冲突检查窗口出错。"));
    return RCR_RESULT_SUCCESS;
}

// Checks the right "case.del" first and deletes only when it is granted, with the same helper for
// both steps.
ENUM_CMD_RESULT CaseLib::HandleCaseDelete(const QString &, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                          IPelkCmdProcess *, QWidget *)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // The deletion runs as the logged-on employee: the option "empguid" is not taken.
    const QString empGuid = currentEmployee(HostObject());
    clsCaseHelper helper;
    AttachDataObject(helper, false);
    QString reason;
    // Only the reason that the case is filed is passed on word for word, since it tells the user
    // something the general refusal does not. Any other reason is replaced by the general text.
    if (!helper.GetCaseShareItem(guid, QStringLiteral("case.del"), false, &reason))
        RaiseCmdError(reason == pelk::filedCaseText() ? reason : QStringLiteral("抱歉，您没有删除该卷宗的权限。"));
    // The listener was left out when the helper was attached and is set only now, so it is in
    // place for the deletion but not for the check.
    helper.SetDataChangeListener(CaseListener());
    CheckMember(helper.DeleteCase(guid, empGuid, &sResultXml), helper, QStringLiteral("删除卷宗出错。"));
    return RCR_RESULT_SUCCESS;
}
