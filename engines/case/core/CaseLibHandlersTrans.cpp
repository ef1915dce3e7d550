// SPDX-License-Identifier: GPL-3.0-or-later
// Case contacts, fees and payments. Each change needs the user's right on the named case, and an
// entry or contact named by GUID must belong to that case.
#include "CaseLib.h"

#include "CaseClassFactory.h"
#include "ICaseContactHelper.h"
#include "ICaseTransHelper.h"

#include "PcuGeneralItems.h"
#include "ThisUtils.h"

namespace {

// One right covers adding, editing and deleting both fees and payments; the contact handlers below
// use a separate right for each action.
const QString kTransRight = QStringLiteral("case.trans.edit");
// Names of the lookups handed to RequireItemOfCase. Each goes with the text that refuses an entry
// or contact found not to belong to the given case.
const QString kTransOfCase = QStringLiteral("case.istransofcase");
const QString kTransElsewhere = QStringLiteral("该收费记录不属于这个卷宗。");
const QString kContactOfCase = QStringLiteral("case.getcasecontactkind");
const QString kContactElsewhere = QStringLiteral("该联系人不是这个卷宗的联系人。");
const QString kLeadLawyer = QStringLiteral("主办律师不能删除。");

// The name must be a zero-terminated UTF-16 literal (u"..."), because fromUtf16 is given no length
// and reads up to the terminator.
QString option(const PcuGeneralItems &cOptions, const char16_t *name)
{
    return cOptions.GetItemValueByName(QString::fromUtf16(name));
}

} // namespace

// The right is checked before the dialog opens, so a user without it never gets to fill in the
// form. No result of that check is tested here, so a refusal has to leave the handler as an
// exception.
ENUM_CMD_RESULT CaseLib::HandleCaseNewContact(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                              QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseContactHelper> helper = CreateDataObject<ICaseContactHelper>(sCmdName, cCmdOptions);
    RequireCaseRight(NamedCaseGuid(cCmdOptions), QStringLiteral("case.con.add"));
    // The fallback of -1 keeps an absent or unreadable type apart from a type numbered 0. The cast
    // checks no range, so the number reaches AddItem as it is.
    const auto contactType = PCL_CASE_CONTACT_TYPE_ENUM(ThisUtils::StrToLong(option(cCmdOptions, u"contact_type"), -1));
    // The two defaults cover different cases. An absent option is read as "1" and lets the case be
    // chosen in the dialog; "0" forbids it, and so does text that is not a number, through the
    // fallback of 0.
    const bool caseInput =
        ThisUtils::StrToLong(cCmdOptions.GetItemValueByName(QStringLiteral("case_input"), QStringLiteral("1")), 0) != 0;
    AttachDataObject(*helper);
    CheckMember(helper->AddItem(option(cCmdOptions, u"case_guid"), option(cCmdOptions, u"case_id"), caseInput,
                                contactType, sResultXml, ParentForm),
                *helper, QStringLiteral("添加卷宗联系人出错。"));
    // Cancelling is no error: the helper succeeds and leaves the text empty, so the answer is
    // worked out from sResultXml alone.
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib::HandleCaseEditContact(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                               QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseContactHelper> helper = CreateDataObject<ICaseContactHelper>(sCmdName, cCmdOptions);
    // Read once and used for the right, the membership test and the edit, so all three concern the
    // same case.
    const QString caseGuid = option(cCmdOptions, u"case_guid");
    const QString contactGuid = option(cCmdOptions, u"contact_guid");
    RequireCaseRight(caseGuid, QStringLiteral("case.con.edit"));
    // The right just checked covers the case only, while contact_guid is a separate option. With
    // the right on case A and a contact of case B, the line above passes and this one refuses.
    RequireItemOfCase(kContactOfCase, contactGuid, caseGuid, kContactElsewhere);
    AttachDataObject(*helper);
    CheckMember(helper->EditItem(caseGuid, contactGuid, sResultXml, ParentForm), *helper,
                QStringLiteral("修改卷宗联系人出错。"));
    return DialogResult(sResultXml);
}

// The parent window is unused because nothing is shown: DeleteItem asks no question, so any
// confirmation has to come before this command.
ENUM_CMD_RESULT CaseLib::HandleCaseDelContact(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                              QString &sResultXml, IPelkCmdProcess *, QWidget *)
{
    std::unique_ptr<ICaseContactHelper> helper = CreateDataObject<ICaseContactHelper>(sCmdName, cCmdOptions);
    const QString caseGuid = option(cCmdOptions, u"case_guid");
    const QString contactGuid = option(cCmdOptions, u"contact_guid");
    RequireCaseRight(caseGuid, QStringLiteral("case.con.del"));
    PcuGeneralItems kind;
    RequireItemOfCase(kContactOfCase, contactGuid, caseGuid, kContactElsewhere, &kind);
    // Only a count that reads as 0 goes on. A count of 1 or more is refused, and so is a missing
    // or unreadable one, since the fallback is 1.
    if (ThisUtils::StrToLong(kind.GetItemValueByName(QStringLiteral("lead_count")), 1) != 0)
        RaiseCmdError(kLeadLawyer);
    // Announced on the case group: the window of this case refreshes it, other cases keep their rows.
    AttachDataObject(*helper);
    // False has two meanings here. If the contact could not be read, an error is recorded and
    // RaiseLastError throws it; if the contact is the lead lawyer, nothing is recorded,
    // RaiseLastError returns and the next line refuses. Swapping the two would report a failed
    // read as a lead lawyer.
    if (!helper->CheckContactType(caseGuid, contactGuid)) {
        helper->RaiseLastError();
        RaiseCmdError(kLeadLawyer);
    }
    CheckMember(helper->DeleteItem(caseGuid, contactGuid, &sResultXml), *helper,
                QStringLiteral("删除卷宗联系人出错。"));
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib::HandleCaseNewTransFee(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                               QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseTransHelper> helper = CreateDataObject<ICaseTransHelper>(sCmdName, cCmdOptions);
    RequireCaseRight(NamedCaseGuid(cCmdOptions), kTransRight);
    // As with the contact type, -1 stands for a type that is absent or unreadable.
    const auto transType = PCL_TRANS_TYPE_ENUM(ThisUtils::StrToLong(option(cCmdOptions, u"trans_type"), -1));
    AttachDataObject(*helper);
    CheckMember(helper->AddItemFee(option(cCmdOptions, u"case_guid"), option(cCmdOptions, u"case_id"), transType,
                                   sResultXml, ParentForm),
                *helper, QStringLiteral("添加收费记录出错。"));
    return DialogResult(sResultXml);
}

// Takes the same steps and the same right as a new fee; only the helper member, and so the dialog,
// differs.
ENUM_CMD_RESULT CaseLib::HandleCaseNewTransPayment(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                                   QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseTransHelper> helper = CreateDataObject<ICaseTransHelper>(sCmdName, cCmdOptions);
    RequireCaseRight(NamedCaseGuid(cCmdOptions), kTransRight);
    const auto transType = PCL_TRANS_TYPE_ENUM(ThisUtils::StrToLong(option(cCmdOptions, u"trans_type"), -1));
    AttachDataObject(*helper);
    CheckMember(helper->AddItemPayment(option(cCmdOptions, u"case_guid"), option(cCmdOptions, u"case_id"),
                                       transType, sResultXml, ParentForm),
                *helper, QStringLiteral("添加付款记录出错。"));
    return DialogResult(sResultXml);
}

// Serves fees and payments alike. No trans_type option is read, because EditItem picks the dialog
// from the type stored with the entry.
ENUM_CMD_RESULT CaseLib::HandleCaseEditTrans(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                             QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    std::unique_ptr<ICaseTransHelper> helper = CreateDataObject<ICaseTransHelper>(sCmdName, cCmdOptions);
    const QString caseGuid = option(cCmdOptions, u"case_guid");
    const QString transGuid = option(cCmdOptions, u"trans_guid");
    RequireCaseRight(caseGuid, kTransRight);
    // Must stay ahead of EditItem, which would otherwise open whatever entry trans_guid names
    // under a right checked for another case.
    RequireItemOfCase(kTransOfCase, transGuid, caseGuid, kTransElsewhere);
    AttachDataObject(*helper);
    CheckMember(helper->EditItem(caseGuid, transGuid, sResultXml, ParentForm), *helper,
                QStringLiteral("修改收费记录出错。"));
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib::HandleCaseDelTrans(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                            QString &sResultXml, IPelkCmdProcess *, QWidget *)
{
    std::unique_ptr<ICaseTransHelper> helper = CreateDataObject<ICaseTransHelper>(sCmdName, cCmdOptions);
    const QString caseGuid = option(cCmdOptions, u"case_guid");
    const QString transGuid = option(cCmdOptions, u"trans_guid");
    RequireCaseRight(caseGuid, kTransRight);
    RequireItemOfCase(kTransOfCase, transGuid, caseGuid, kTransElsewhere);
    // Has to precede DeleteItem, which announces the deletion from inside the call.
    AttachDataObject(*helper);
    // On success the text receives a row with the entry's GUID, so DialogResult has a result to
    // work from although no dialog was shown.
    CheckMember(helper->DeleteItem(caseGuid, transGuid, &sResultXml), *helper, QStringLiteral("删除收费记录出错。"));
    return DialogResult(sResultXml);
}
