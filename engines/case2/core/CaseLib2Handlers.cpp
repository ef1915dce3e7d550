// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the second case library: each makes the data class or window of its command, hands
// it the options and turns its answer into the result.
#include "CaseLib2.h"

#include "Case2ThisUtils.h"
#include "ICaseDocLookupHelper.h"
#include "ICaseDocOpenDialog.h"
#include "ICaseFindCondDialog.h"
#include "ICaseFinderWindow.h"
#include "ICaseHourChargeHelper.h"
#include "ICaseMatHelper.h"

#include "IPelkHost.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "mduPelk.h"

#include "PelkError.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QVariant>

namespace EngineUtils = pce5::ThisUtils;

namespace {

// Option names as the commands carry them. Rows coming back from a finder name their record
// "_guid_" instead, so this key does not fit there.
const QString kGuid = QStringLiteral("guid");
const QString kCaseGuid = QStringLiteral("case_guid");
// The finders' OK button when a reference is added from them.
const QString kAddToCase = QStringLiteral("加入卷宗");

// What a member answering false without a recorded error ends its command with.
const QString kNewRefFailed = QStringLiteral("添加参考资料出错。");
// One fallback text per operation. CheckMember gets it along with the object, so the object's own
// recorded error can be preferred over this general one.
const QString kRefCategoryFailed = QStringLiteral("选择参考资料类别出错。");
const QString kEditRefFailed = QStringLiteral("修改参考资料出错。");
const QString kDelRefFailed = QStringLiteral("删除参考资料出错。");
const QString kDocApproveFailed = QStringLiteral("文档审批出错。");
const QString kDocSaveAsFailed = QStringLiteral("文档另存出错。");
const QString kDocDownloadFailed = QStringLiteral("文档下载失败。");
const QString kNewHourChargeFailed = QStringLiteral("添加小时计费记录出错。");
const QString kCopyHourChargeFailed = QStringLiteral("复制小时计费记录出错。");
const QString kEditHourChargeFailed = QStringLiteral("修改小时计费记录出错。");
const QString kViewHourChargeFailed = QStringLiteral("查看小时计费记录出错。");
const QString kDelHourChargeFailed = QStringLiteral("删除小时计费记录出错。");
const QString kSumHourChargeFailed = QStringLiteral("小时计费统计出错。");
// What a window answering false without a recorded error ends its command with.
const QString kSelectionFailed = QStringLiteral("读取选中的记录出错。");
const QString kConditionFailed = QStringLiteral("读取查找条件出错。");
const QString kFindResultFailed = QStringLiteral("读取查找结果出错。");
const QString kForwardFailed = QStringLiteral("读取要执行的操作出错。");

} // namespace

// Writes the name and options out as command XML and has the host run it, so a handler reaches
// commands of other libraries and of its own in the same way. It returns only when the answer text
// is in sResultXml; a refusal leaves by exception, so callers test just for the empty text, which
// they take as a cancel.
void CaseLib2::RunNested(const QString &sCmdName, const PcuGeneralItems &cOptions, QString &sResultXml,
                         QWidget *ParentForm) const
{
    // Checked before the XML is built: without a host there is nobody to run the command, and the
    // pointer is used without a further test below.
    IPelkHost *host = HostObject();
    if (!host)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    const QString cmdXml = mduPelk::GenerateCmdXml(sCmdName, &cOptions);
    // The command may come back into this library: what the handler keeps is in its own locals, and
    // the inner command's error reaches it only through the host.
    QVariant answer;
    const bool done = host->RunCmd(cmdXml, &answer, ParentForm);
    // Copied before the success test, so sResultXml is overwritten on a failed run too. An answer
    // the host never filled is an invalid variant and gives the empty text.
    sResultXml = answer.toString();
    if (!done) {
        // Expected to throw the error the host has recorded. The next line is reached only when
        // there was none, and then the message carries the whole command XML so the failing call
        // can be identified.
        host->RaiseLastError();
        RaiseCmdError(QStringLiteral("执行命令失败：") + cmdXml);
    }
}

// Kind picks which registered window class is made; the steps are the same for both finders. The
// template's body is in this source file, so it can be instantiated implicitly only by handlers
// defined here.
template <class Kind>
ENUM_CMD_RESULT CaseLib2::RunFinder(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                    QWidget *ParentForm, bool bKeepRemembered)
{
    const QString optionXml = OptionRowXml(cCmdOptions);
    const std::unique_ptr<ICaseFinderWindow> window = NewObject<ICaseFinderWindow, Kind>(sCmdName, cCmdOptions);
    // Declared after the window, so it runs before the pointer destroys the object, and before
    // Load, so that a throw from any later step still unloads. It also runs while an error is
    // passing through; Unload must not throw, because leaving a destructor by exception ends the
    // program.
    const auto unload = qScopeGuard([&window] { window->Unload(); });
    // Loading comes first because it restores the remembered condition; done after
    // SetConditionData it would put the old condition over the one the command brought.
    window->Load();
    window->SetOption(optionXml);
    // The finder's options are its preset condition too: "data" and "field" of the case input. A
    // command without them ("添加参考卷宗" sends only its button text) would reset the panel and wipe
    // the last condition the window has just restored, as in RunFindCondition.
    if (!bKeepRemembered || cCmdOptions.GetItemByName(QStringLiteral("data"))
        || cCmdOptions.GetItemByName(QStringLiteral("field")))
        window->SetConditionData(optionXml);
    // Has to block until the window is closed, since InputOK is asked directly afterwards.
    window->ShowModal(ParentForm);
    // The selection is read only after OK. On a cancel sResultXml stays as the caller handed it
    // in, and on OK with a false answer the command ends with an error instead of looking like a
    // cancel.
    if (window->InputOK() && !window->GetSelectedDataList(sResultXml))
        RaiseCmdError(kSelectionFailed);
    // The window's OK state is not passed on: DialogResult is given just the text, so a confirmed
    // window with nothing in its answer is handed over the same way as one with an empty text
    // after a cancel.
    return DialogResult(sResultXml);
}

// Like RunFinder, but the options are split in two: what describes the dialog goes to SetOption,
// what describes the search goes to SetConditionData. bConditionOnly decides both how the dialog
// behaves and which of its two answers is read.
template <class Kind>
ENUM_CMD_RESULT CaseLib2::RunFindCondition(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                           QString &sResultXml, QWidget *ParentForm, bool bConditionOnly)
{
    QString optionXml;
    QString conditionXml;
    // Fills both texts from the one option list; either can come out empty, and the two cases are
    // treated differently below: empty options are still set, an empty condition is not.
    SplitFindOptions(cCmdOptions, optionXml, conditionXml);
    const std::unique_ptr<ICaseFindCondDialog> dialog = NewObject<ICaseFindCondDialog, Kind>(sCmdName, cCmdOptions);
    // Must stay between the creation and Load: the dialog is then unloaded on each way out,
    // including a throw from the readers at the end, while the object still exists.
    const auto unload = qScopeGuard([&dialog] { dialog->Unload(); });
    dialog->Load();
    dialog->SetOption(optionXml);
    // An empty condition would reset the panel and wipe the last condition the dialog has just
    // restored: only a command that carries a condition replaces it.
    if (!conditionXml.isEmpty())
        dialog->SetConditionData(conditionXml);
    // Set before the dialog is shown, as it decides whether confirming also runs the search; the
    // same flag then has to choose the reader, or the answer asked for would not be the one the
    // dialog prepared.
    dialog->SetGetConditionOnly(bConditionOnly);
    dialog->ShowModal(ParentForm);
    if (dialog->InputOK()) {
        // With true the answer is one condition row from GetConditionData; with false it is the
        // dataset from GetCompoundData, holding "condition" and "result". The conditional picks
        // the call, so exactly one reader runs, and the negation on each branch turns its false
        // answer into the error below.
        if (bConditionOnly ? !dialog->GetConditionData(sResultXml) : !dialog->GetCompoundData(sResultXml))
            RaiseCmdError(bConditionOnly ? kConditionFailed : kFindResultFailed);
    }
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib2::HandleSfbCategory(const QString &, const PcuGeneralItems &, QString &sResultXml,
                                            IPelkCmdProcess *, QWidget *)
{
    // Kept as a command that shows and changes nothing: the statistics category is set through the
    // case engine's "case.setsfb".
    sResultXml.clear();
    // A fixed success, not DialogResult: the empty text is the intended answer here and must not
    // be weighed as a cancelled dialog.
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT CaseLib2::HandleLaData(const QString &, const PcuGeneralItems &, QString &sResultXml,
                                       IPelkCmdProcess *, QWidget *)
{
    // As "case.sfbcategory": legal-aid data is set through "case.setla".
    sResultXml.clear();
    return RCR_RESULT_SUCCESS;
}

// ---- reference materials ----

ENUM_CMD_RESULT CaseLib2::HandleNewRef(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                       QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // One row serves twice, as the options of the dialog and as its initial data, so a value sent
    // with the command can both steer the dialog and prefill it.
    const QString optionXml = OptionRowXml(cCmdOptions);
    const std::unique_ptr<ICaseMatHelper> helper = NewObject<ICaseMatHelper>(sCmdName, cCmdOptions);
    // Set before the member is called, so that the change it makes can be announced. CaseListener
    // gives nullptr without a host.
    helper->SetDataChangeListener(CaseListener());
    // The helper is passed along because its recorded error lives in the object; it therefore has
    // to outlive this call.
    CheckMember(helper->AddItem(optionXml, optionXml, sResultXml, ParentForm), *helper, kNewRefFailed);
    return DialogResult(sResultXml);
}

// Changes no reference itself: it lets the user choose the category. HandleNewRefLib runs this
// command through the host and reads "ref_category" and "case_guid" from the row it answers, so
// those two names must stay in step.
ENUM_CMD_RESULT CaseLib2::HandleGetCaseRefCat(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                              QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    const QString optionXml = OptionRowXml(cCmdOptions);
    const std::unique_ptr<ICaseMatHelper> helper = NewObject<ICaseMatHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(CaseListener());
    CheckMember(helper->GetCaseRefCategory(optionXml, optionXml, sResultXml, ParentForm), *helper,
                kRefCategoryFailed);
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib2::HandleEditRef(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                        QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // Only the guid goes to the class, not the option row; it is not tested here, so a command
    // without one is left to EditItem to answer.
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    const std::unique_ptr<ICaseMatHelper> helper = NewObject<ICaseMatHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(CaseListener());
    CheckMember(helper->EditItem(guid, sResultXml, ParentForm), *helper, kEditRefFailed);
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib2::HandleDelRef(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                       QString &sResultXml, IPelkCmdProcess *, QWidget *)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    const std::unique_ptr<ICaseMatHelper> helper = NewObject<ICaseMatHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(CaseListener());
    // An error of the class still ends the command by exception; only a completed call gets to the
    // fixed success below.
    CheckMember(helper->DeleteItem(guid, sResultXml), *helper, kDelRefFailed);
    // The sender asked before it sent: a deletion is done, whatever the class answers.
    return RCR_RESULT_SUCCESS;
}

// Up to two questions come before the store: the material, unless the command names it, and then
// the category together with the case. Leaving either question ends the command as cancelled
// before anything is stored. Example: with mat_guid "M1" and case_guid "C1" the finder is skipped,
// the category is asked for C1, and M1 is added to the case named in that answer.
ENUM_CMD_RESULT CaseLib2::HandleNewRefLib(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                          QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    QString caseGuid = cCmdOptions.GetItemValueByName(kCaseGuid);
    QString matGuid = cCmdOptions.GetItemValueByName(QStringLiteral("mat_guid"));
    // Made first, so that a command that cannot store the reference asks the user nothing.
    const std::unique_ptr<ICaseMatHelper> helper = NewObject<ICaseMatHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(CaseListener());
    // Reused in turn as the options of a nested command and as the parsed form of its answer,
    // which is why it is reset between the two questions.
    PcuGeneralItems work;
    if (matGuid.isEmpty()) {
        work.Add(QStringLiteral("oktext"), kAddToCase);
        RunNested(QStringLiteral("mat.find"), work, sResultXml, ParentForm);
        if (sResultXml.isEmpty())
            return RCR_RESULT_USERCANCELED;
        PcuDataset found;
        found.AddData(QStringLiteral("D"), sResultXml);
        // Cleared before the row is fetched, because GetDataRow's own answer is not looked at: if
        // there is no row 1, the text stays empty and the test below ends the command. Without
        // this the finder's whole answer would pass for a row. When several materials were picked,
        // only the first is used.
        sResultXml.clear();
        found.GetDataRow(QStringLiteral("D"), 1, sResultXml);
        if (sResultXml.isEmpty())
            return RCR_RESULT_USERCANCELED;
        work.Parse(sResultXml);
        // The finder's row names the record "_guid_", unlike the "mat_guid" a command carries.
        matGuid = work.GetItemValueByName(QStringLiteral("_guid_"));
    }
    // Drops the finder's button text and the parsed material row, which would otherwise travel
    // along as options of the category command. If the finder was skipped, the list is already
    // empty.
    work.Reset();
    work.Add(kCaseGuid, caseGuid);
    // With case_guid "C1" the nested command carries case_guid=C1 and case_input=0; with no case
    // it carries the empty case_guid alone.
    if (!caseGuid.isEmpty())
        work.Add(QStringLiteral("case_input"), QStringLiteral("0"));
    RunNested(QStringLiteral("case.getcaserefcat"), work, sResultXml, ParentForm);
    if (sResultXml.isEmpty())
        return RCR_RESULT_USERCANCELED;
    work.Parse(sResultXml);
    // The number travels as text: "3" becomes 3, while a missing or non-numeric value becomes the
    // default 0 and is passed on as category 0.
    const qint32 category = EngineUtils::StrToLong(work.GetItemValueByName(QStringLiteral("ref_category")), 0);
    // Taken from the answer even if the command named a case, since a command without one gets its
    // case only here. This is why caseGuid is not const.
    caseGuid = work.GetItemValueByName(kCaseGuid);
    // 1 is the material already being a reference of the case, which the class tells in its error.
    CheckMember(helper->AddItem_MatLib(caseGuid, matGuid, category, sResultXml) == 0, *helper, kNewRefFailed);
    return DialogResult(sResultXml);
}

// The counterpart of HandleNewRefLib for a case used as reference of another: no category is
// asked, and the user always picks the referenced case in the finder.
ENUM_CMD_RESULT CaseLib2::HandleNewRefCase(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                           QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    const QString caseGuid = cCmdOptions.GetItemValueByName(kCaseGuid);
    // Made before the finder opens, so an unavailable class is reported before the user has picked
    // anything.
    const std::unique_ptr<ICaseMatHelper> helper = NewObject<ICaseMatHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(CaseListener());
    PcuGeneralItems work;
    work.Add(QStringLiteral("oktext"), kAddToCase);
    // Comes back through the host to HandleFind. As only the button text is sent, without "data"
    // or "field", the finder opens with its remembered condition.
    RunNested(QStringLiteral("case.find"), work, sResultXml, ParentForm);
    if (sResultXml.isEmpty())
        return RCR_RESULT_USERCANCELED;
    PcuDataset found;
    found.AddData(QStringLiteral("D"), sResultXml);
    // Only the first case picked becomes the reference.
    const PcuGeneralItemsPtr first = found.GetDataRowColItems(QStringLiteral("D"), 1);
    // The row has been taken out by now. Clearing keeps the finder's list from being returned as
    // this command's own result, both on the cancel below and if AddItem_Case leaves the text
    // alone.
    sResultXml.clear();
    if (!first)
        return RCR_RESULT_USERCANCELED;
    // Two guids are in play: caseGuid is the case that receives the reference, refCaseGuid the one
    // picked. Swapping them would attach the reference to the wrong case.
    const QString refCaseGuid = first->GetItemValueByName(QStringLiteral("_guid_"));
    // This member answers a number with 0 for success, not a bool, so the comparison is needed:
    // passing the number itself would turn success into failure.
    CheckMember(helper->AddItem_Case(caseGuid, refCaseGuid, sResultXml) == 0, *helper, kNewRefFailed);
    return DialogResult(sResultXml);
}

// ---- case finder and find-condition dialog ----

ENUM_CMD_RESULT CaseLib2::HandleFind(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                     QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return RunFinder<CaseFinderKind>(sCmdName, cCmdOptions, sResultXml, ParentForm, true);
}

ENUM_CMD_RESULT CaseLib2::HandleFindItems(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                          QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // False: confirming runs the search and the answer holds the condition as well as the rows
    // found.
    return RunFindCondition<CaseFindCondKind>(sCmdName, cCmdOptions, sResultXml, ParentForm, false);
}

ENUM_CMD_RESULT CaseLib2::HandleGetFindCondition(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                                 QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // The same dialog as HandleFindItems, but it stops at the condition and answers it as one row.
    return RunFindCondition<CaseFindCondKind>(sCmdName, cCmdOptions, sResultXml, ParentForm, true);
}

// ---- case documents ----

ENUM_CMD_RESULT CaseLib2::HandleDocApprove(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                           QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // As with new references, the row is both the options and the initial data, so the document to
    // approve is named only inside it.
    const QString optionXml = OptionRowXml(cCmdOptions);
    const std::unique_ptr<ICaseDocLookupHelper> helper = NewObject<ICaseDocLookupHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(CaseListener());
    CheckMember(helper->DocApprove(optionXml, optionXml, sResultXml, ParentForm), *helper, kDocApproveFailed);
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib2::HandleDocSaveAs(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                          QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    const QString optionXml = OptionRowXml(cCmdOptions);
    const std::unique_ptr<ICaseDocLookupHelper> helper = NewObject<ICaseDocLookupHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(CaseListener());
    CheckMember(helper->DocSaveAs(optionXml, optionXml, sResultXml, ParentForm), *helper, kDocSaveAsFailed);
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib2::HandleDocDownload(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                            QString &sResultXml, IPelkCmdProcess *, QWidget *)
{
    const QString docGuid = cCmdOptions.GetItemValueByName(kGuid);
    // Goes in as the wanted target and comes out as the path written, so it cannot be const. With
    // no "file" option the class chooses a file in the temp folder and writes its path back here.
    QString file = cCmdOptions.GetItemValueByName(QStringLiteral("file"));
    // A flag that is not a number counts as 0.
    const bool tempFile =
        EngineUtils::StrToLong(cCmdOptions.GetItemValueByName(QStringLiteral("tempfile"), QStringLiteral("0")), 0) != 0;
    const std::unique_ptr<ICaseDocLookupHelper> helper = NewObject<ICaseDocLookupHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(CaseListener());
    // tempFile is independent of the path: it only has the file registered with the host as a temp
    // file, and an empty path does not set it.
    CheckMember(helper->DownloadDocFile(docGuid, file, tempFile), *helper, kDocDownloadFailed);
    // The senders read the file named in the answer: a download that names none failed.
    if (file.isEmpty())
        RaiseCmdError(kDocDownloadFailed);
    // The answer has the same form as the options, one row with the single item "file", so a
    // sender that named the path itself reads it back the same way as one that left the choice
    // open.
    PcuGeneralItems row;
    row.Add(QStringLiteral("file"), file);
    sResultXml = OptionRowXml(row);
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT CaseLib2::HandleDocOpen(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                        QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // The options serve only to create the dialog; none is handed to it, since the user picks both
    // the document and the action inside.
    const std::unique_ptr<ICaseDocOpenDialog> dialog = NewObject<ICaseDocOpenDialog>(sCmdName, cCmdOptions);
    const auto unload = qScopeGuard([&dialog] { dialog->Unload(); });
    dialog->Load();
    dialog->ShowModal(ParentForm);
    // Returning here still unloads the dialog through the guard, and sResultXml is left untouched.
    if (!dialog->InputOK())
        return RCR_RESULT_USERCANCELED;
    // On this path sResultXml is no data but the command to run next, which is what the forward
    // code tells the host. An empty command gives plain success, so the host is never told to
    // forward nothing.
    if (!dialog->GetForwardCmd(sResultXml))
        RaiseCmdError(kForwardFailed);
    // The host runs the chosen action next, over the same parent window.
    return sResultXml.isEmpty() ? RCR_RESULT_SUCCESS : RCR_RESULT_FORWARD;
}

ENUM_CMD_RESULT CaseLib2::HandleDocFind(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                        QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // A bare "case.docfind" searches every author's documents, as its senders expect.
    return RunFinder<CaseDocFinderKind>(sCmdName, cCmdOptions, sResultXml, ParentForm, false);
}

ENUM_CMD_RESULT CaseLib2::HandleDocFindItems(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                             QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    // Differs from HandleFindItems only in the kind, which selects the document dialog and so its
    // own remembered condition.
    return RunFindCondition<CaseDocFindCondKind>(sCmdName, cCmdOptions, sResultXml, ParentForm, false);
}

ENUM_CMD_RESULT CaseLib2::HandleDocGetFindCondition(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                                    QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    return RunFindCondition<CaseDocFindCondKind>(sCmdName, cCmdOptions, sResultXml, ParentForm, true);
}

// ---- billable hours ----

ENUM_CMD_RESULT CaseLib2::HandleNewHourCharge(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                              QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    const QString optionXml = OptionRowXml(cCmdOptions);
    const std::unique_ptr<ICaseHourChargeHelper> helper = NewObject<ICaseHourChargeHelper>(sCmdName, cCmdOptions);
    // The hour entries have their own listener, not the case group's; using CaseListener here
    // would announce the change to the wrong group.
    helper->SetDataChangeListener(HourChargeListener());
    // The initial data parameter takes a variant here, so the row is wrapped explicitly; its
    // content is the same text as the options.
    CheckMember(helper->AddItem(optionXml, QVariant(optionXml), sResultXml, ParentForm), *helper,
                kNewHourChargeFailed);
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib2::HandleCopyHourCharge(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                               QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    const QString optionXml = OptionRowXml(cCmdOptions);
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    const std::unique_ptr<ICaseHourChargeHelper> helper = NewObject<ICaseHourChargeHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(HourChargeListener());
    // The guid names the entry to copy from. The full option row goes along too and still contains
    // that guid, so it must not be read as the guid of the new entry.
    CheckMember(helper->CopyItem(guid, optionXml, sResultXml, ParentForm), *helper, kCopyHourChargeFailed);
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib2::HandleEditHourCharge(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                               QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    const QString optionXml = OptionRowXml(cCmdOptions);
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    const std::unique_ptr<ICaseHourChargeHelper> helper = NewObject<ICaseHourChargeHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(HourChargeListener());
    CheckMember(helper->EditItem(guid, optionXml, sResultXml, ParentForm), *helper, kEditHourChargeFailed);
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib2::HandleViewHourCharge(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                               QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    const std::unique_ptr<ICaseHourChargeHelper> helper = NewObject<ICaseHourChargeHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(HourChargeListener());
    // Errors are still raised, so a record that cannot be shown does not end as success.
    CheckMember(helper->ViewItem(guid, sResultXml, ParentForm), *helper, kViewHourChargeFailed);
    // Shown read-only: closing it is no cancel.
    return RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT CaseLib2::HandleDelHourCharge(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                              QString &sResultXml, IPelkCmdProcess *, QWidget *)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    const std::unique_ptr<ICaseHourChargeHelper> helper = NewObject<ICaseHourChargeHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(HourChargeListener());
    CheckMember(helper->DeleteItem(guid, sResultXml), *helper, kDelHourChargeFailed);
    // Unlike HandleDelRef, the outcome depends on the text DeleteItem leaves, so what the class
    // writes there matters to the sender.
    return DialogResult(sResultXml);
}

ENUM_CMD_RESULT CaseLib2::HandleSumHourCharge(const QString &sCmdName, const PcuGeneralItems &cCmdOptions,
                                              QString &sResultXml, IPelkCmdProcess *, QWidget *ParentForm)
{
    const QString optionXml = OptionRowXml(cCmdOptions);
    const std::unique_ptr<ICaseHourChargeHelper> helper = NewObject<ICaseHourChargeHelper>(sCmdName, cCmdOptions);
    helper->SetDataChangeListener(HourChargeListener());
    // Takes the row in both roles like AddItem, but no guid, as the figures are not about one
    // entry.
    CheckMember(helper->HourChargeStat(optionXml, QVariant(optionXml), sResultXml, ParentForm), *helper,
                kSumHourChargeFailed);
    return DialogResult(sResultXml);
}
