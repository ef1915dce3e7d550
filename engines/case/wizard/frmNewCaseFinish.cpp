// SPDX-License-Identifier: GPL-3.0-or-later
// The new-case wizard's checks before a case is stored, its saves, the case number, the intake
// sheet, the charge limit, the number boxes, and the agency agreement as a document of the case.
#include "frmNewCase.h"

#include "CaseChargeLimit.h"
#include "CaseClassFactory.h"
#include "ICaseDocGenerator.h"
#include "NewCaseDataset.h"
#include "clsCaseDocHelper.h"

#include "IPdaeDataAccess.h"
#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucBlockTextInput.h"
#include "PucContactSelector.h"
#include "PucMenuButton.h"

#include "ThisUtils.h"
#include "ThisUtilsUi.h"
#include "mduPelk.h"

#include "PelkConvert.h"
#include "PelkError.h"
#include "PelkMessage.h"

#include <QtCore/QDate>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

namespace {

// Only the tail of a message: CheckCaseIDUsed puts the action that could not be done in front of
// it.
const QString kNoOwner = QStringLiteral("没有接收卷宗数据的对象。");
// Shared by SaveCase and ValidateForFinish, so a taken number gets the same text on a save and on
// the finish.
const QString kNumberUsed = QStringLiteral("当前卷宗编号已被占用，请重新输入。");
// Index of the charge page, the same as case 3 in ValidatePage. ValidateForFinish brings this page
// forward when it refuses, so the value must follow the tab order.
constexpr qint32 kChargePage = 3;

// Text of the error now being handled. It is called from inside catch blocks, where there is a
// current exception to read.
QString description()
{
    return pelk::Error::current().description();
}

// Wraps a text of this window as an error, so that it reaches the catch block of the calling
// method the same way as an error raised by the host or a helper.
pelk::Error ownError(const QString &sText)
{
    return pelk::Error(pelk::ErrorNumber::Internal, sText);
}

// nDefault counts the buttons from 1: 2 with OkCancel preselects Cancel, 3 with YesNoCancel also
// Cancel, 1 with YesNo preselects Yes.
pelk::MessageAnswer ask(const QString &sText, const QString &sTitle, pelk::MessageIcon eIcon, pelk::MessageButtons eButtons,
                        int nDefault)
{
    pelk::MessageRequest request;
    request.icon = eIcon;
    request.text = sText;
    request.title = sTitle;
    request.buttons = eButtons;
    request.defaultButton = nDefault;
    return pelk::showMessage(request);
}

// The document file type of a chosen agreement by its extension ("DOC" for a file without one). A
// firm list that names Word documents only by "docx" has no "DOC": such a file is a Word document
// all the same, so it takes the type of "docx" (the stored name keeps its own extension, and the
// Word viewer and editors go by the file). Any other extension without a type is refused: a document
// of type -1 could be neither shown nor edited.
qint32 agreementFileType(clsCaseDocHelper &helper, const QString &sExt, const QString &sFileName)
{
    // The helper reports a failed lookup through its last error, not through the number alone, so
    // each lookup is tested here before its type is used. The throw after RaiseLastError makes
    // sure that no type is returned once an error is set.
    const auto checked = [&helper](qint32 nType) {
        if (!helper.GetLastError().isEmpty()) {
            helper.RaiseLastError();
            throw ownError(helper.GetLastError());
        }
        return nType;
    };
    qint32 type = checked(helper.GetDocFileTypeByExtName(sExt));
    // The second lookup is for "doc" alone, in any case and with blanks around it ignored. If
    // "DOC" has no type and "docx" has type 7, the result is 7; "pdf" without a type skips this
    // and is refused below.
    if (type < 1 && sExt.trimmed().compare(u"doc", Qt::CaseInsensitive) == 0)
        type = checked(helper.GetDocFileTypeByExtName(QStringLiteral("docx")));
    if (type < 1)
        throw ownError(QStringLiteral("系统的文档文件类型中没有“%1”，该文件不能作为委托协议：%2")
                           .arg(sExt, ThisUtils::GetFileName(sFileName)));
    return type;
}

} // namespace

// Page checks.

QString frmNewCase::GetCaseCategoryCode(const QString &sCaseCatGUID)
{
    // Without the lookup manager, or without a row for the GUID, the code is an empty string, so a
    // caller has to cope with an empty result.
    if (!m_cLookupDataMgr)
        return QString();
    const PcuGeneralItemsPtr row =
        m_cLookupDataMgr->QueryLookupDataRowData(QStringLiteral("s_l_case_category"), QStringLiteral("_guid_"), sCaseCatGUID);
    return row ? row->GetItemValueByName(QStringLiteral("_code_")) : QString();
}

void frmNewCase::ShowPage(qint32 nPage)
{
    // Nothing to do when the page is already in front; the guard is then left untouched.
    if (tabNewCase->currentIndex() == nPage)
        return;
    // The window brings the page forward itself: leaving the page runs no checks.
    m_bPageGuard = true;
    // QTabWidget emits its change signal inside this call, so the guard has to be set before it
    // and can be dropped right after it.
    tabNewCase->setCurrentIndex(nPage);
    m_bPageGuard = false;
}

// Reads the page into the record, then tests it; the first failing rule decides the message and
// the control to focus. On failure the page is brought forward even when bShowMsg is false, so a
// call can change the visible tab.
bool frmNewCase::ValidatePage(qint32 nPage, bool bShowMsg)
{
    // An index outside the pages, such as -1, counts as valid, so a caller may loop over tabs
    // without checking the range.
    if (nPage < 0 || nPage >= kPageCount)
        return true;
    QString message;
    QWidget *focus = nullptr;
    // Notes the message and the control, and returns false so that a rule can set ok in the same
    // statement. Nothing is shown until the switch is done.
    const auto fail = [&](const QString &sMessage, QWidget *control) {
        message = sMessage;
        focus = control;
        return false;
    };
    bool ok = true;
    try {
        // Has to come before the rules: they look at the record, which holds the values of the
        // boxes only after this read.
        ReadPage(nPage);
        const NewCaseDataset::Record &r = m_data->Data();
        const bool litigation = r.caseType == 1;
        QString text;
        switch (nPage) {
        case 0:
            // Unset is below zero here, so 0 is a real answer. For phase and role further down, 0
            // itself means that nothing was chosen.
            if (r.abroadType < 0)
                ok = fail(QStringLiteral("请确定该卷宗是否涉外以及涉外类型。"), icCaseAbroad);
            else if (r.categoryGuid.isEmpty())
                ok = fail(QStringLiteral("请选择该卷宗的法律部门。"), icCaseCat);
            else if (litigation && r.reasonGuid.isEmpty() && r.reasonNote.isEmpty())
                ok = fail(QStringLiteral("请确定该卷宗的案由。"), icReason);
            else if (litigation && r.phase == 0)
                ok = fail(QStringLiteral("请选择该卷宗当前所处的司法阶段。"), icCasePhase);
            else if (litigation && r.role == 0)
                ok = fail(QStringLiteral("请选择当事人在本案中的身份类型。"), icCaseRole);
            else if (!litigation && r.reasonGuid.isEmpty())
                ok = fail(QStringLiteral("请确定该卷宗的业务类型。"), icReasonCat);
            break;
        case 1:
            // The lawyer and the contacts are tested on the controls, the case name on the record.
            // Contact type 4 is the client and 44 the opposing party; a case of type 2 needs no
            // opposing party.
            if (icChargeEmp->currentIndex() < 0)
                ok = fail(QStringLiteral("请选择本案的主办律师。"), icChargeEmp);
            else if (GetContactGUIDByType(4).isEmpty())
                ok = fail(QStringLiteral("请选择或输入本案的当事人。"), pcsContact[0]);
            else if (r.caseType != 2 && GetContactGUIDByType(44).isEmpty())
                ok = fail(QStringLiteral("请选择或输入本案的对方当事人。"), pcsContact[2]);
            else if (r.caseName.isEmpty())
                ok = fail(QStringLiteral("请输入卷宗名称。"), txtCaseName);
            break;
        case 2:
            // The input shows its own length message.
            if (!pbtCaseDesc->GetText(text, 250, true))
                ok = fail(QString(), pbtCaseDesc);
            break;
        case 3:
            // Here -1 is "not chosen", and a negative amount is "not entered", so an amount of 0
            // passes. Type 1 needs case value and percentage, types 3 and 4 the base pay; other
            // types need no amount on this page.
            if (r.chargeType == -1)
                ok = fail(QStringLiteral("请选择该卷宗的收费方式。"), icChargeType);
            else if (!pbtChargeAgreement->GetText(text, 1000, bShowMsg))
                ok = fail(QString(), pbtChargeAgreement);
            else if (r.chargeType == 1 && r.caseValue < 0)
                ok = fail(QStringLiteral("请确定该卷宗的案值。"), txtCaseValue);
            else if (r.chargeType == 1 && r.chargePercentage < 0)
                ok = fail(QStringLiteral("请确定该标的收费比例。"), txtChargePercentage);
            else if (r.chargeType == 3 && r.chargeBasePay < 0)
                ok = fail(QStringLiteral("请确定该卷宗协议收费的收费金额。"), txtChargeBasePay);
            else if (r.chargeType == 4 && r.chargeBasePay < 0)
                ok = fail(QStringLiteral("请确定该卷宗风险收费的基本收费金额。"), txtChargeBasePay);
            break;
        case 4:
            if (r.sfbCategoryGuid.isEmpty())
                ok = fail(QStringLiteral("请确定该卷宗的司法部所属分类。"), tvSFBCategory);
            break;
        case 5:
            // Without legal aid the fields of this page are not required, and leaving the switch
            // here keeps ok true.
            if (!r.legalAidFlag)
                break;
            if (r.laAidType == 0)
                ok = fail(QStringLiteral("请确定该卷宗法律援助对象类别。"), icAidType);
            else if (r.laFromType == 0)
                ok = fail(QStringLiteral("请确定该法律援助卷宗来源。"), icAidFromType);
            else if (r.laCategoryGuid.isEmpty())
                ok = fail(QStringLiteral("请确定该卷宗的法律援助所属分类。"), tvAidCategory);
            else if (r.laHandlerType == 0)
                ok = fail(QStringLiteral("请确定该法律援助卷宗的办理机构或律师。"), icAidHandlerType);
            break;
        case 6:
            if (!pbtCaseSolution->GetText(text, 500, true))
                ok = fail(QString(), pbtCaseSolution);
            break;
        default:
            break;
        }
    } catch (...) {
        // An error while reading or checking the page counts as a failed check. No control is
        // known to be at fault, so only the page is shown.
        ok = fail(description(), nullptr);
    }
    if (ok)
        return true;
    // The message is empty when an input has already reported its own length error.
    if (bShowMsg && !message.isEmpty())
        ThisUtils::ShowErrorMsg(message);
    ShowPage(nPage);
    // A disabled control cannot take the focus; the page alone is shown then.
    if (focus && focus->isEnabled()) {
        focus->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(focus))
            ThisUtils::SelectTextBoxText(edit, true);
    }
    return false;
}

// Checks run from local to remote: the pages, the charge rules, the agreement, the case number and
// last the contact data of our party. The first refusal ends the run, so later checks may rely on
// the earlier ones.
bool frmNewCase::ValidateForFinish(bool bShowMsg)
{
    // Every refusal through this lambda concerns the charge page, which is shown even when the
    // message is empty or suppressed.
    const auto refuse = [&](const QString &sMessage) {
        ShowPage(kChargePage);
        if (bShowMsg && !sMessage.isEmpty())
            ThisUtils::ShowErrorMsg(sMessage);
        return false;
    };
    // Unlike SaveCase this covers every tab, so pages 4 and 5 are required here too.
    for (qint32 p = 0; p < tabNewCase->count(); ++p) {
        if (!ValidatePage(p, true))
            return false;
    }
    const NewCaseDataset::Record &r = m_data->Data();
    // Stricter than the page check: a case value of 0 passes ValidatePage but is refused here,
    // unless the case is of type 4, the charge of type 2, or the case is legal aid.
    if (r.caseType != 4 && r.chargeType != 2 && !r.legalAidFlag && r.caseValue <= 0)
        return refuse(QStringLiteral("请输入本案案值。"));
    // The limit check works on Currency, so the doubles of the record are converted first; fee and
    // case value then go to it in the same type.
    const pelk::Currency caseValue = pelk::Currency::fromDouble(r.caseValue);
    const pelk::Currency fee =
        CaseChargeLimit::FeeOf(r.chargeType, caseValue, r.chargePercentage, pelk::Currency::fromDouble(r.chargeBasePay));
    QString limit;
    if (!CheckChargeLimit(r.chargeType, fee, caseValue, limit))
        return refuse(limit);
    if (r.agreementFileGuid.isEmpty())
        return refuse(QStringLiteral("卷宗协议尚未建立"));
    // The record is filled once more before the number is taken from it, so the check below sees
    // what the window holds now.
    ReadAllPages();
    bool used = false;
    // False means that the check itself could not be done, and CheckCaseIDUsed has already said
    // why. An unchecked number must not count as a free one.
    if (!CheckCaseIDUsed(m_data->Data().caseId, m_data->Data().guid, used))
        return false;
    if (used) {
        if (bShowMsg)
            ThisUtils::ShowErrorMsg(kNumberUsed);
        return false;
    }
    return CheckOurPartyContactInfo();
}

bool frmNewCase::CheckChargeLimit(qint32 nChargeType, pelk::Currency fee, pelk::Currency caseValue, QString &sMsg)
{
    // Cleared first, so the message is empty whenever the charge is allowed; on a refusal it
    // carries the text of the answer.
    sMsg.clear();
    // The answers are read fail-closed by the one check the charge-method dialog uses too.
    const CaseChargeLimit::Answer answer = CaseChargeLimit::Check(m_cHostObj, nChargeType, fee, caseValue);
    if (answer.Allowed())
        return true;
    sMsg = answer.text;
    return false;
}

// Case number.

bool frmNewCase::CheckCaseIDUsed(const QString &sCaseID, const QString &sExcludeGUID, bool &bUsed)
{
    // The return value says whether the check could be made, bUsed what it found. A caller must
    // test both: after a failed check bUsed is false, which alone would look like a free number.
    bUsed = false;
    // A case without a number, such as a draft, cannot clash with another one, so nobody is asked.
    if (sCaseID.isEmpty())
        return true;
    QString error;
    bool used = false;
    if (!m_events)
        error = QStringLiteral("无法检查卷宗编号：") + kNoOwner;
    else
        m_events->CheckCaseIDAction(sCaseID, sExcludeGUID, used, error);
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    bUsed = used;
    return true;
}

// Saving.

bool frmNewCase::SaveCase(bool bShowSuccess)
{
    try {
        // Pages 4 and 5, the ministry category and legal aid, are left out: a case can be saved
        // before they are filled in, and only ValidateForFinish insists on them.
        for (qint32 p : {0, 1, 2, 3, 6}) {
            if (!ValidatePage(p, true))
                return false;
        }
        ReadAllPages();
        NewCaseDataset::Record &r = m_data->Data();
        bool used = false;
        if (!CheckCaseIDUsed(r.caseId, r.guid, used))
            return false;
        if (used) {
            ThisUtils::ShowErrorMsg(kNumberUsed);
            return false;
        }
        // A draft stays a draft in every save; only Finish puts the case in process.
        if (!StoreCase(m_bCaseCreated ? r.caseStatus : 10))
            return false;
        // The caller chooses whether success is announced; errors are shown in any case.
        if (bShowSuccess)
            ThisUtils::ShowInfoMsg(QStringLiteral("卷宗信息保存成功。"));
        return true;
    } catch (...) {
        ThisUtils::ShowErrorMsg(description());
        return false;
    }
}

bool frmNewCase::PrintCaseInfoForm(const QString &sCaseGUID)
{
    try {
        // Thrown rather than returned, so that a missing host is reported by the same catch block
        // as a failed command.
        if (!m_cHostObj)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems options;
        options.Add(QStringLiteral("rpt_id"), QStringLiteral("PelkRptService.CaseInfoForm"));
        options.Add(QStringLiteral("case_guid"), sCaseGUID);
        options.Add(QStringLiteral("query_param"), QStringLiteral("0"));
        // The window is handed over with the command. On failure the host's own error goes first;
        // the general text is thrown if RaiseLastError comes back.
        if (!m_cHostObj->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("rpt.runmodal"), &options), nullptr, this)) {
            m_cHostObj->RaiseLastError();
            throw ownError(QStringLiteral("打印收案信息表出错。"));
        }
        return true;
    } catch (...) {
        ThisUtils::ShowErrorMsg(description());
        return false;
    }
}

// Number boxes.

void frmNewCase::NumberBox_LostFocus(QLineEdit *txtBox)
{
    // The text is read as a number and written back, so the box ends up in one uniform format.
    // Only the percentage is limited: 130 becomes 100 and -5 becomes 0.
    double value = ThisUtils::GetTextBoxNumber(txtBox);
    if (txtBox == txtChargePercentage)
        value = qBound(0.0, value, 100.0);
    ThisUtils::SetTextBoxNumber(txtBox, value, false);
}

void frmNewCase::txtCaseID_Focus(bool bIn)
{
    // While it has the focus the number looks like an input box; otherwise it has no frame and
    // takes the window's colour, like plain text.
    txtCaseID->setFrame(bIn);
    // Starts from the box's own palette, so only the Base colour changes and the other roles stay.
    QPalette pal = txtCaseID->palette();
    pal.setColor(QPalette::Base, bIn ? QColor(Qt::white) : palette().color(QPalette::Window));
    txtCaseID->setPalette(pal);
}

// True means the event is swallowed, false that the box goes on handling it. Only a refused key is
// swallowed; the focus events must pass, or QLineEdit would miss its own focus handling.
bool frmNewCase::NumberBoxEvent(QLineEdit *txtBox, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (txtBox == txtCaseID)
            txtCaseID_Focus(true);
        else
            ThisUtils::SelectTextBoxText(txtBox, false);
        return false;
    case QEvent::FocusOut: {
        if (txtBox == txtCaseID) {
            txtCaseID_Focus(false);
            return false;
        }
        // Focus lost to a message box or a pop-up is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            NumberBox_LostFocus(txtBox);
        return false;
    }
    case QEvent::KeyPress: {
        // The case number is not limited to digits, so its keys bypass the number filter.
        if (txtBox == txtCaseID)
            return false;
        const std::optional<qint32> code = ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        // A key without a character code is left to the box.
        if (!code)
            return false;
        qint32 key = *code;
        // The filter takes the key by reference and sets it to 0 to refuse it, which is what the
        // return below tests.
        ThisUtils::FilterTextBoxNumberKey(key, txtBox);
        return key == 0;
    }
    default:
        return false;
    }
}

// The agency agreement.

void frmNewCase::cmdAgreement_ItemClick(const QString &sKey)
{
    if (sKey == u"OPEN")
        OpenAgreement();
    else if (sKey == u"AUTOGEN")
        GenerateAgreement();
    else if (sKey == u"BROWSE")
        BrowseAgreement();
    // Runs after every action, successful or not, because an agreement may have been recorded in
    // the meantime. The menu item is looked up by key and may be absent.
    if (PucMenuItem *open = cmdAgreement->Item(QStringLiteral("OPEN")))
        open->SetEnabled(!m_data->Data().agreementFileGuid.isEmpty());
    ShowAgreementState();
}

bool frmNewCase::OpenAgreement()
{
    try {
        const NewCaseDataset::Record &r = m_data->Data();
        // Both are needed: a stored case and an agreement document recorded on it.
        if (r.guid.isEmpty() || r.agreementFileGuid.isEmpty())
            throw ownError(QStringLiteral("你还没有为该卷宗生成或者指定代理协议。"));
        if (!m_cHostObj)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        PcuGeneralItems options;
        options.Add(QStringLiteral("guid"), r.agreementFileGuid);
        options.Add(QStringLiteral("external_app"), QStringLiteral("1"));
        if (!m_cHostObj->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("case.viewdocfile"), &options))) {
            m_cHostObj->RaiseLastError();
            throw ownError(QStringLiteral("打开代理协议出错。"));
        }
        return true;
    } catch (...) {
        // An error without text stays silent; the caller still gets false.
        if (const QString text = description(); !text.isEmpty())
            ThisUtils::ShowErrorMsg(text);
        return false;
    }
}

bool frmNewCase::GenerateAgreement()
{
    try {
        // Held by reference on purpose: for a new case the GUID is empty here, and it is read
        // again for the generator after SaveCase has run.
        NewCaseDataset::Record &r = m_data->Data();
        bool save = true;
        if (r.guid.isEmpty()) {
            // The agreement is stored as a document of the case and needs its GUID, so a new case
            // has no way on without saving. Cancel is the preselected button.
            if (ask(QStringLiteral("该卷宗尚未保存，你必须先保存卷宗之后才可以自动生成委托协议。现在保存吗？"),
                    QStringLiteral("保存卷宗"), pelk::MessageIcon::Warning, pelk::MessageButtons::OkCancel, 2) !=
                pelk::MessageAnswer::Ok)
                return false;
        } else {
            if (!r.agreementFileGuid.isEmpty() &&
                ask(QStringLiteral("该卷宗已经存在委托协议，如果重新生成，将替换原来的委托协议。确定现在重新生成吗？"),
                    QStringLiteral("替换警告"), pelk::MessageIcon::Warning, pelk::MessageButtons::YesNo, 1) !=
                    pelk::MessageAnswer::Yes)
                return false;
            // Yes saves and goes on, No generates from the data stored earlier, and Cancel or
            // closing the box stops before anything has changed.
            switch (ask(QStringLiteral("自动生成委托协议之前必须保存最新卷宗数据，否则协议将使用原始卷宗信息。现在保存吗？"),
                        QStringLiteral("委托协议自动生成"), pelk::MessageIcon::Warning,
                        pelk::MessageButtons::YesNoCancel, 3)) {
            case pelk::MessageAnswer::Yes:
                break;
            case pelk::MessageAnswer::No:
                save = false;
                break;
            default:
                return false;
            }
        }
        // SaveCase shows its own errors, so a failure needs no further message here.
        if (save && !SaveCase(true))
            return false;
        if (!m_cHostObj)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        QVariant result;
        if (!m_cHostObj->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("tpl.Find")), &result, this)) {
            m_cHostObj->RaiseLastError();
            throw ownError(QStringLiteral("选择模板出错。"));
        }
        const QString tplRow = result.toString();
        // An empty result means that no template was picked, which ends the action without a
        // message.
        if (tplRow.isEmpty())
            return false;
        PcuGeneralItems tpl;
        QString parseError;
        if (!tpl.Parse(tplRow, false, {}, &parseError))
            throw ownError(parseError);
        // The agreement goes to the client with the case's number: the stored case takes it now, as
        // the finish would (which then keeps it), since a draft has none for the template to show.
        if (!GenerateCaseID())
            return false;
        ShowAssignedCaseID();
        const QString tplGuid = tpl.GetItemValueByName(QStringLiteral("_guid_"));
        PcuGeneralItems item;
        item.Add(QStringLiteral("case_guid"), r.guid);
        item.Add(QStringLiteral("tpl_guid"), tplGuid);
        item.Add(QStringLiteral("doc_title"), tpl.GetItemValueByName(QStringLiteral("tpl_name")));
        // A missing file type is passed on as "0". StoreAgreementDoc reads the same field and, for
        // a value below 1, takes the type from the file's extension instead.
        item.Add(QStringLiteral("doc_file_type"),
                 pelk::conv::numberText(qint64(ThisUtils::StrToLong(tpl.GetItemValueByName(QStringLiteral("tpl_file_type")), 0))));
        QString itemXml;
        item.Save(itemXml, QStringLiteral("row"), QStringLiteral("col"));
        std::unique_ptr<ICaseDocGenerator> generator = CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::Create();
        if (!generator)
            throw ownError(QStringLiteral("没有可用的文档生成程序 - clsCaseDocGenerator"));
        generator->SetHostObj(m_cHostObj);
        QString file;
        // A result of 1 is a cancel and ends quietly, -1 is a failure and raises the generator's
        // error; any other value is taken as success.
        const qint32 made = generator->GenerateStartDocFile(itemXml, file);
        // A file the generator left in the temp folder on a cancel or a failure goes with the host's
        // temp files as well.
        if (made == 1 || made == -1) {
            if (!file.isEmpty() && QFileInfo::exists(file))
                m_cHostObj->RegisterTempFile(file);
            if (made == 1)
                return false;
            generator->RaiseLastError();
            throw ownError(generator->GetLastError());
        }
        // Registered before the document is stored, so the host knows of the temp file even if
        // storing it throws.
        m_cHostObj->RegisterTempFile(file);
        QString docGuid;
        if (!StoreAgreementDoc(file, tplRow, docGuid))
            return false;
        // Set only after the document is stored; until then the record keeps the former agreement,
        // so a failure does not lose it.
        r.agreementFileGuid = docGuid;
        r.agreementTplGuid = tplGuid;
        // The agreement is already stored and recorded at this point; declining only skips opening
        // it, though the method then returns false.
        if (ask(QStringLiteral("委托协议已经成功生成，需要现在打开吗？"), QStringLiteral("委托协议"), pelk::MessageIcon::Question,
                pelk::MessageButtons::OkCancel, 1) != pelk::MessageAnswer::Ok)
            return false;
        OpenAgreement();
        return true;
    } catch (...) {
        if (const QString text = description(); !text.isEmpty())
            ThisUtils::ShowErrorMsg(text);
        return false;
    }
}

bool frmNewCase::BrowseAgreement()
{
    try {
        NewCaseDataset::Record &r = m_data->Data();
        // Only an unsaved case is saved here. The chosen file does not depend on the case data, so
        // there is no question about saving changes as in GenerateAgreement.
        if (r.guid.isEmpty()) {
            if (ask(QStringLiteral("该卷宗尚未保存，你必须先保存卷宗之后才可以指定委托协议。现在保存吗？"),
                    QStringLiteral("保存卷宗"), pelk::MessageIcon::Warning, pelk::MessageButtons::OkCancel, 2) !=
                pelk::MessageAnswer::Ok)
                return false;
            if (!SaveCase(true))
                return false;
        }
        if (!r.agreementFileGuid.isEmpty() &&
            ask(QStringLiteral("该卷宗已经存在委托协议，如果重新选择，将替换原来的委托协议。确定继续吗？"),
                QStringLiteral("替换警告"), pelk::MessageIcon::Warning, pelk::MessageButtons::YesNo, 1) !=
                pelk::MessageAnswer::Yes)
            return false;
        const QString file = SelectOpenFile(QStringLiteral("指定委托协议文件"));
        if (file.isEmpty())
            return false;
        QString docGuid;
        // The empty template row makes the type come from the file's extension and leaves template
        // GUID and remark empty. The file is the user's own, so it is not registered as a temp
        // file.
        if (!StoreAgreementDoc(file, QString(), docGuid))
            return false;
        r.agreementFileGuid = docGuid;
        // The new agreement comes from no template; without this the record would still name the
        // template of the one it replaces.
        r.agreementTplGuid.clear();
        ThisUtils::ShowInfoMsg(QStringLiteral("更新卷宗委托代理协议成功。"));
        return true;
    } catch (...) {
        if (const QString text = description(); !text.isEmpty())
            ThisUtils::ShowErrorMsg(text);
        return false;
    }
}

QString frmNewCase::SelectOpenFile(const QString &sTitle)
{
    QFileDialog dialog(this, sTitle);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The second filter lets any file be picked; whether it can be an agreement is decided later
    // by agreementFileType.
    dialog.setNameFilters({QStringLiteral("Word 文档 (*.doc *.docx)"), QStringLiteral("所有文件 (*)")});
    // "*.DOC" as well as "*.doc": the patterns match without regard to case.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    // The user's documents, not the folder the program happened to start in.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    dialog.setDirectory(folder);
    // An empty path stands for a cancelled dialog, and BrowseAgreement then stops without a
    // message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Builds the document row and stores it with the file. Failures leave by exception, so the caller
// needs a catch block, and sDocGUID is set only once the document is stored.
bool frmNewCase::StoreAgreementDoc(const QString &sFileName, const QString &sTplRowXml, QString &sDocGUID)
{
    clsCaseDocHelper helper;
    helper.SetHostObj(m_cHostObj);
    // Both GUIDs are made here, not by the store, so the row can link document and file at once
    // and the caller gets the document's GUID without reading it back.
    const QString docGuid = ThisUtils::GenerateGUID();
    const QString fileGuid = ThisUtils::GenerateGUID();
    // The folder is cut off before the extension is taken, so a dot in a folder name is not
    // mistaken for one.
    QString ext = ThisUtils::GetFileExt(ThisUtils::GetFileName(sFileName));
    if (ext.isEmpty())
        ext = QStringLiteral("DOC");
    PcuGeneralItems row;
    if (!sTplRowXml.isEmpty())
        row.Parse(sTplRowXml);
    const qint32 tplFileType = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("tpl_file_type")), 0);
    const QString tplGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
    const QString tplName = row.GetItemValueByName(QStringLiteral("tpl_name"));
    // The same object carries first the template row and then the document row. The template
    // values must be read before this, and without the reset its columns would end up in the
    // document row.
    row.Reset();
    const QString emp = m_cHostObj ? m_cHostObj->GetCurrentEmpGUID() : QString();
    row.Add(QStringLiteral("_guid_"), docGuid);
    row.Add(QStringLiteral("case_guid"), caseguid());
    row.Add(QStringLiteral("create_emp_guid"), emp);
    row.Add(QStringLiteral("update_emp_guid"), emp);
    row.Add(QStringLiteral("doc_file_guid"), fileGuid);
    // The template's type wins when it is 1 or more. Otherwise the extension decides, and an
    // extension without a type throws before anything is stored.
    row.Add(QStringLiteral("doc_file_type"),
            pelk::conv::numberText(qint64(tplFileType >= 1 ? tplFileType : agreementFileType(helper, ext, sFileName))));
    // The helper stores the bytes of this local file in the file row; the document row keeps its name only.
    row.Add(QStringLiteral("file_name"), sFileName);
    row.Add(QStringLiteral("doc_category"), QStringLiteral("1"));
    row.Add(QStringLiteral("doc_type"), QStringLiteral("1"));
    // The date in the fixed form: a title stored under one workstation's locale reads the same at all.
    row.Add(QStringLiteral("doc_title"),
            QStringLiteral("委托代理协议(") + pelk::conv::dateText(QDate::currentDate()) + QStringLiteral(")"));
    row.Add(QStringLiteral("tpl_guid"), tplGuid);
    // Cut to 64 characters with the frame included. The text around the name takes 16, so a name
    // of up to 48 fits whole; one of 60 keeps its first 52 and loses the closing stars.
    row.Add(QStringLiteral("remark"),
            tplName.isEmpty() ? QString() : QString(QStringLiteral("*** 自动生成，模板：") + tplName + QStringLiteral(" ***")).left(64));
    row.Add(QStringLiteral("protect_flag"), QStringLiteral("0"));
    row.Add(QStringLiteral("approval_flag"), QStringLiteral("0"));
    QString rowXml;
    QString error;
    if (!row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"), &error))
        throw ownError(error);
    // Recorded on the case in the document's own transaction: the document must neither hang on the
    // window until the next save nor be stored without the case naming it.
    if (!helper.AddAgreementNoUI(docGuid, rowXml)) {
        helper.RaiseLastError();
        throw ownError(helper.GetLastError());
    }
    sDocGUID = docGuid;
    return true;
}
