// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocLetter.h"

#include "CaseThisUtils.h"
#include "ICaseDocDialogEvents.h"
#include "frmDocNewLetter.h"

#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PucContactSelector.h"
#include "PucListEnums.h"
#include "mduPelk.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// Gathers what a new letter of a case needs (recipient, author, optional template, letterhead and
// approver) and turns it into one XML row for the owner to store. SetData reads an incoming row
// into member fields and ShowData puts those into the controls. In the other direction
// ValidateInput checks the controls, CollectOwnData copies them back, and GetData writes the row
// from the fields alone. The chosen template lives only in fields set by the menu handlers; its
// text box is mere display. SetOption belongs before loading, because InitControls applies its
// flags.
const QString kNoTemplate = QStringLiteral("(未指定模板)");

} // namespace

frmCaseDocLetter::frmCaseDocLetter(QWidget *parent) : frmCaseDocBase(parent)
{
    setObjectName(QStringLiteral("frmCaseDocLetter"));
    setWindowTitle(QStringLiteral("新建信函"));
    // Must run first: the loop below hides controls made here, and the layout places the rest.
    BuildCommonControls();
    // A letter has no category, special kind or file type of its own to choose.
    for (QWidget *unused : std::initializer_list<QWidget *>{lblFileType, icDocFileType, lblDocType, icDocType,
                                                            lblDocCategory, icDocCategory})
        unused->hide();
    lblTitle->setObjectName(QStringLiteral("Label3"));
    lblRemark->setObjectName(QStringLiteral("Label4"));
    Label1 = ThisUtils::NamedLabel(this, "Label1", QStringLiteral("收 信 人："));
    pcsRecipient = new PucContactSelector(this);
    pcsRecipient->setObjectName(QStringLiteral("pcsRecipient"));
    Label2 = ThisUtils::NamedLabel(this, "Label2", QStringLiteral("模　　板："));
    BuildTemplatePicker(txtTplName, cmdBrowsePush, cmdBrowse, m_menu);
    Label5 = ThisUtils::NamedLabel(this, "Label5", QStringLiteral("选择信头："));
    icLetterHead = new QComboBox(this);
    icLetterHead->setObjectName(QStringLiteral("icLetterHead"));
    chkNeedApproval = new QCheckBox(QStringLiteral("本文档需要审批，请选择审批人："), this);
    chkNeedApproval->setObjectName(QStringLiteral("chkNeedApproval"));
    icApprovalEmp = new QComboBox(this);
    icApprovalEmp->setObjectName(QStringLiteral("icApprovalEmp"));
    icApprovalEmp->setMinimumContentsLength(12);
    // Lets OwnEventFilter see the Enter key pressed in this box.
    icApprovalEmp->installEventFilter(this);
    // Refreshes "CLEAR" whenever the menu opens, whichever button brought it up.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
    connect(m_menu, &QMenu::triggered, this, [this](QAction *action) { RunMenuEntry(action->data().toString()); });
    connect(cmdBrowsePush, &QPushButton::clicked, this, [this] { cmdBrowsePush_Click(); });
    connect(chkNeedApproval, &QCheckBox::toggled, this, [this] { UpdateApprovalState(); });

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(txtCaseID, 0, 1);
    grid->addWidget(lblDocID, 0, 2);
    grid->addWidget(txtDocID, 0, 3);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(pcsRecipient, 1, 1, 1, 3);
    grid->addWidget(Label2, 2, 0);
    auto *tpl = new QHBoxLayout;
    tpl->addWidget(txtTplName, 1);
    tpl->addWidget(cmdBrowsePush);
    tpl->addWidget(cmdBrowse);
    grid->addLayout(tpl, 2, 1, 1, 3);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(icLetterHead, 3, 1, 1, 3);
    grid->addWidget(lblTitle, 4, 0);
    grid->addWidget(txtTitle, 4, 1, 1, 3);
    grid->addWidget(lblRemark, 5, 0);
    grid->addWidget(txtRemark, 5, 1, 1, 3);
    grid->addWidget(lblEmp, 6, 0);
    grid->addWidget(icEmp, 6, 1);
    grid->addWidget(chkProtect, 6, 2, 1, 2);
    grid->addWidget(chkNeedApproval, 7, 0, 1, 2);
    grid->addWidget(icApprovalEmp, 7, 2, 1, 2);
    grid->setColumnMinimumWidth(3, 170);
    // Row 8 is the first free one after the approval row 7. The call also fixes the window size,
    // so every row has to be in the grid by now.
    FinishLayout(grid, 8);
    // Without this chain Tab would follow the order of creation, in which the shared controls come
    // before the letter's own. The 14 entries give 13 linked pairs.
    QWidget *order[] = {txtCaseID, txtDocID,  pcsRecipient,    txtTplName,    cmdBrowsePush, icLetterHead, txtTitle,
                        txtRemark, icEmp,     chkProtect,      chkNeedApproval, icApprovalEmp, cmdOK,        cmdCancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

frmCaseDocLetter::~frmCaseDocLetter() = default;

// Text that cannot be parsed leaves both flags as they were. In a parsed row a missing option
// counts as on.
void frmCaseDocLetter::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    if (!options.Parse(sOptionXml))
        return;
    m_caseInput = OptionOn(options, QStringLiteral("case_input"));
    m_approvalInput = OptionOn(options, QStringLiteral("approval_input"));
}

void frmCaseDocLetter::InitControls()
{
    // The approver list below is filled from what this call leaves in the helper, so it has to
    // come before LoadLetterHeads, which is handed the same helper.
    LoadEmps();
    icApprovalEmp->clear();
    // The approvers are the same employees; the helper still holds their list.
    if (icEmp->count() > 0)
        m_binder->ImageCombo_LoadData(icApprovalEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                      QStringLiteral("emp_name"), QStringLiteral("_guid_"));
    // No approver is preselected, so a letter marked for approval cannot pass ValidateInput until
    // someone is chosen or supplied by the row.
    icApprovalEmp->setCurrentIndex(-1);
    frmDocNewLetter::LoadLetterHeads(m_events, *m_binder, icLetterHead);
    frmDocNewLetter::SetupRecipient(pcsRecipient, m_host);
    txtCaseID->setReadOnly(!m_caseInput);
    ShowEditReadOnly(txtCaseID, !m_caseInput);
    chkNeedApproval->setEnabled(m_approvalInput);
    // Only a first setting; UpdateApprovalState narrows it to the state of the check box.
    icApprovalEmp->setEnabled(m_approvalInput);
}

// Brings the approver box in line with the check box and starts without a template, showing the
// placeholder text.
void frmCaseDocLetter::AfterLoad()
{
    UpdateApprovalState();
    RunMenuEntry(QStringLiteral("CLEAR"));
}

bool frmCaseDocLetter::SetData(const QString &sDataXml)
{
    // The lists must be filled first, because ShowData can only select an approver or letterhead
    // that is already in its box.
    EnsureLoaded();
    PcuGeneralItems row;
    QString error;
    // A row that cannot be parsed is reported and returns before any field has changed.
    if (!row.Parse(sDataXml, false, {}, &error)) {
        ThisUtils::ShowErrorMsg(error.isEmpty() ? QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。") : error);
        return false;
    }
    // A key absent from the row leaves its field untouched, unlike the title and the two flags,
    // which are assigned without asking whether the key exists.
    const auto take = [&row](const char *name, QString &field) {
        if (row.GetItemByName(QLatin1String(name)))
            field = row.GetItemValueByName(QLatin1String(name));
    };
    const auto flag = [&row](const char *name) {
        return ThisUtils::StrToLong(row.GetItemValueByName(QLatin1String(name)), 0) != 0;
    };
    take("case_guid", m_rec.caseGuid);
    take("case_id", m_rec.caseID);
    take("create_emp_guid", m_rec.author);
    if (row.GetItemByName(QStringLiteral("tpl_doc_file_type")))
        m_tplDocFileType = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("tpl_doc_file_type")), 0);
    m_rec.title = row.GetItemValueByName(QStringLiteral("doc_title"));
    m_rec.protect = flag("protect_flag");
    m_needApproval = flag("approval_flag");
    take("approval_emp_guid", m_approver);
    take("letterhead_tpl_guid", m_letterhead);
    take("contact_guid", m_contact);
    // Resolves the case before ShowData, so that the window shows the outcome of the lookup and
    // not the raw row.
    LookupRowCase();
    ShowData();
    return true;
}

void frmCaseDocLetter::ShowData()
{
    pcsRecipient->SetContactData(m_contact);
    // An empty GUID, or one not in the list, shows as no selection. The field itself keeps its
    // value.
    if (m_approver.isEmpty() || !m_binder->ImageCombo_SelectItemByIDString(icApprovalEmp, m_approver))
        icApprovalEmp->setCurrentIndex(-1);
    if (m_letterhead.isEmpty() || !m_binder->ImageCombo_SelectItemByIDString(icLetterHead, m_letterhead))
        icLetterHead->setCurrentIndex(-1);
    ShowCommonData();
    chkNeedApproval->setChecked(m_needApproval);
    // Called explicitly because setChecked emits toggled only on a change: a box that was
    // unchecked and stays so would not trigger the update.
    UpdateApprovalState();
}

// The approver can be chosen only when the option allows it and approval is ticked. Disabling the
// box keeps its selection.
void frmCaseDocLetter::UpdateApprovalState()
{
    icApprovalEmp->setEnabled(m_approvalInput && chkNeedApproval->isChecked());
}

// Stops at the first failure, so one message appears at a time. Template and letterhead are
// optional and not checked here.
bool frmCaseDocLetter::ValidateInput(bool bShowMsg)
{
    // Tests the stored case, not the text in the box: a typed number counts only once the lookup
    // has supplied its GUID.
    if (m_rec.caseGuid.isEmpty() || m_rec.caseID.isEmpty())
        return FailCheck(txtCaseID, QStringLiteral("请指定该信函所属的卷宗编号。"), bShowMsg);
    if (!CheckAuthor(bShowMsg))
        return false;
    // A local copy, so that checking does not alter m_contact; CollectOwnData stores it.
    QString contact;
    if (!pcsRecipient->GetContactData(contact))
        return FailCheck(pcsRecipient, QStringLiteral("请选择收信人。"), bShowMsg);
    if (txtTitle->text().trimmed().isEmpty())
        return FailCheck(txtTitle, QStringLiteral("请在标题处输入该信函的主题（便于以后搜索）。"), bShowMsg);
    if (chkNeedApproval->isChecked() && icApprovalEmp->currentIndex() < 0)
        return FailCheck(icApprovalEmp, QStringLiteral("请从列表中选择该信函的审批领导。"), bShowMsg);
    return true;
}

void frmCaseDocLetter::CollectOwnData()
{
    pcsRecipient->GetContactData(m_contact);
    // Without a selection the earlier GUID stays. A letterhead given in the row but missing from
    // the list is therefore still written by GetData.
    if (const QString id = SelectedID(icLetterHead); !id.isEmpty())
        m_letterhead = id;
    if (const QString id = SelectedID(icApprovalEmp); !id.isEmpty())
        m_approver = id;
    m_needApproval = chkNeedApproval->isChecked();
}

bool frmCaseDocLetter::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    AddCommonHead(row);
    row.Add(QStringLiteral("doc_file_guid"), m_rec.docFileGuid);
    // This type and doc_type below are constants, since the controls for choosing them are hidden
    // in this dialog.
    row.Add(QStringLiteral("doc_file_type"), QStringLiteral("1"));
    row.Add(QStringLiteral("tpl_guid"), m_tplGuid);
    row.Add(QStringLiteral("tpl_doc_file_type"), QString::number(m_tplDocFileType));
    // The name is present only after RaiseAddWithLocalFile has kept one, so a row built before the
    // add event has no such key.
    if (!m_rec.fileName.isEmpty())
        row.Add(QStringLiteral("file_name"), m_rec.fileName);
    row.Add(QStringLiteral("doc_type"), QStringLiteral("2"));
    row.Add(QStringLiteral("letterhead_tpl_guid"), m_letterhead);
    row.Add(QStringLiteral("contact_guid"), m_contact);
    row.Add(QStringLiteral("doc_title"), m_rec.title);
    row.Add(QStringLiteral("remark"), m_rec.remark);
    row.Add(QStringLiteral("protect_flag"), m_rec.protect ? QStringLiteral("1") : QStringLiteral("0"));
    row.Add(QStringLiteral("approval_flag"), m_needApproval ? QStringLiteral("1") : QStringLiteral("0"));
    // m_approver may still hold a GUID while approval is off; it is then left out of the row.
    if (m_needApproval)
        row.Add(QStringLiteral("approval_emp_guid"), m_approver);
    return SaveRow(row, sDataXml);
}

QString frmCaseDocLetter::RaiseStoreEvent(QString &sRowXml, bool &bStayOpen)
{
    return RaiseAddWithLocalFile(sRowXml, bStayOpen);
}

// Drops the file name kept from the add event, so that the row of the next attempt does not carry
// it.
void frmCaseDocLetter::OnStoreFailed()
{
    ForgetLocalFile();
}

void frmCaseDocLetter::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pcsRecipient->ApplySkin(cINewSkin);
    frmCaseDocBase::SetSkin(cINewSkin);
}

void frmCaseDocLetter::OnSkinFileButton(const QIcon &cIcon)
{
    cmdBrowsePush->setIcon(cIcon);
    cmdBrowsePush->setText(QString());
}

// Enter (code 13) in the approver box moves to the next control. Returning true swallows the key,
// so it cannot go on to press the dialog's default button.
bool frmCaseDocLetter::OwnEventFilter(QObject *watched, QEvent *event)
{
    if (watched == icApprovalEmp && event->type() == QEvent::KeyPress) {
        const std::optional<qint32> code = ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        if (code && *code == 13) {
            focusNextChild();
            return true;
        }
    }
    return false;
}

void frmCaseDocLetter::UpdateMenu()
{
    EnableTemplateClear(m_menu, !m_tplGuid.isEmpty());
}

void frmCaseDocLetter::cmdBrowsePush_Click()
{
    UpdateMenu();
    PopupTemplateMenu(m_menu, cmdBrowsePush);
}

// An unknown key changes nothing. After either known entry the code below also runs, even when the
// search was cancelled.
void frmCaseDocLetter::RunMenuEntry(const QString &sKey)
{
    if (sKey == u"FIND") {
        FindTemplate();
    } else if (sKey == u"CLEAR") {
        m_tplGuid.clear();
        m_tplName.clear();
        txtTplName->setText(kNoTemplate);
    } else {
        return;
    }
    // The name box is enabled only with a template. A blank title takes the template's name:
    // picking "A" fills in "A", and picking "B" afterwards leaves "A", because the title is no
    // longer blank.
    txtTplName->setEnabled(!m_tplGuid.isEmpty());
    if (txtTitle->text().trimmed().isEmpty())
        txtTitle->setText(m_tplName);
}

void frmCaseDocLetter::FindTemplate()
{
    if (!m_host)
        return;
    QVariant result;
    // A refused or cancelled search leaves the dialog as it was; the host has told the user why.
    if (!m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("tpl.find")), &result, this))
        return;
    const QString rowXml = result.toString();
    // A search may succeed and still return no row; this too keeps the current template.
    if (rowXml.trimmed().isEmpty())
        return;
    PcuGeneralItems row;
    if (!row.Parse(rowXml))
        return;
    // Only a Word document can be embedded into the letterhead.
    if (!frmDocNewLetter::IsWordTemplate(row)) {
        ThisUtils::ShowErrorMsg(frmDocNewLetter::NotWordTemplateMessage());
        return;
    }
    // The fields are replaced together and only after all checks, so a rejected choice leaves the
    // previous template complete.
    m_tplGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
    m_tplName = row.GetItemValueByName(QStringLiteral("tpl_name"));
    m_tplDocFileType = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("tpl_file_type")), 0);
    txtTplName->setText(m_tplName);
}
