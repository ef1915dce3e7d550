// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocSaveAs.h"

#include "ICaseDocSaveAsEvents.h"

#include "Case2ThisUtils.h"
#include "ThisUtilsUi.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace EngineUtils = pce5::ThisUtils;

namespace {

// Reads one option as a flag. A missing item takes sDefault before the conversion, and a number
// other than 0 counts as on: "doc_input" left out gives "1" and so true, "0" gives false.
bool flagOn(const PcuGeneralItems &cItems, const char *sName, const char *sDefault)
{
    return EngineUtils::StrToLong(cItems.GetItemValueByName(QLatin1String(sName), QLatin1String(sDefault)), 0) != 0;
}

} // namespace

frmCaseDocSaveAs::frmCaseDocSaveAs(QWidget *parent) : frmCaseDocBase(parent)
{
    setObjectName(QStringLiteral("frmCaseDocSaveAs"));
    setWindowTitle(QStringLiteral("卷宗文档另存为"));
    // Has to run first: the base's labels, boxes and lists that the rest of this constructor
    // hides, filters and lays out are created there, not here.
    BuildCommonControls();
    // The copy stays in the source's case and takes no special kind: the frame's case box and kind
    // list are not part of this dialog.
    for (QWidget *unused : {static_cast<QWidget *>(lblCaseID), static_cast<QWidget *>(txtCaseID),
                            static_cast<QWidget *>(lblDocCategory), static_cast<QWidget *>(icDocCategory)})
        unused->hide();
    m_caseInput = false;

    lblSrcDocID = EngineUtils::NamedLabel(this, "lblSrcDocID", QStringLiteral("原文档："));
    txtSrcDocID = new QLineEdit(this);
    txtSrcDocID->setObjectName(QStringLiteral("txtSrcDocID"));
    // OwnEventFilter sees a widget's events only after this registration. Without it, leaving the
    // box would not look the source up.
    txtSrcDocID->installEventFilter(this);
    lblDocFile = EngineUtils::NamedLabel(this, "lblDocFile", QStringLiteral("文档文件："));
    txtDocFile = new QLineEdit(this);
    txtDocFile->setObjectName(QStringLiteral("txtDocFile"));
    txtDocFile->setReadOnly(true);
    chkNeedApproval = new QCheckBox(QStringLiteral("本文档需要审批，请选择审批人："), this);
    chkNeedApproval->setObjectName(QStringLiteral("chkNeedApproval"));
    chkNeedApproval->installEventFilter(this);
    icApprovalEmp = new QComboBox(this);
    icApprovalEmp->setObjectName(QStringLiteral("icApprovalEmp"));
    icApprovalEmp->setMinimumContentsLength(12);
    icApprovalEmp->installEventFilter(this);
    txtTitle->installEventFilter(this);
    txtRemark->installEventFilter(this);
    icDocFileType->installEventFilter(this);

    auto *grid = new QGridLayout;
    grid->addWidget(lblSrcDocID, 0, 0);
    grid->addWidget(txtSrcDocID, 0, 1);
    grid->addWidget(lblDocID, 0, 2);
    grid->addWidget(txtDocID, 0, 3);
    grid->addWidget(lblDocFile, 1, 0);
    grid->addWidget(txtDocFile, 1, 1, 1, 3);
    grid->addWidget(lblFileType, 2, 0);
    grid->addWidget(icDocFileType, 2, 1);
    grid->addWidget(lblDocType, 2, 2);
    grid->addWidget(icDocType, 2, 3);
    grid->addWidget(lblEmp, 3, 0);
    grid->addWidget(icEmp, 3, 1);
    grid->addWidget(chkProtect, 3, 2, 1, 2);
    grid->addWidget(lblTitle, 4, 0);
    grid->addWidget(txtTitle, 4, 1, 1, 3);
    grid->addWidget(lblRemark, 5, 0);
    grid->addWidget(txtRemark, 5, 1, 1, 3);
    grid->addWidget(chkNeedApproval, 6, 0, 1, 2);
    grid->addWidget(icApprovalEmp, 6, 2, 1, 2);
    grid->setColumnMinimumWidth(3, 170);
    FinishLayout(grid, 7);
    // Neighbouring entries are chained in pairs, so the 13 widgets give 12 calls. The loop test i
    // + 1 < size keeps order[i + 1] inside the array.
    QWidget *order[] = {txtSrcDocID, txtDocID, txtDocFile, icDocFileType, icDocType, icEmp, chkProtect,
                        txtTitle, txtRemark, chkNeedApproval, icApprovalEmp, cmdOK, cmdCancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // toggled also fires on setChecked from code, but only when the state really changes, which is
    // why ShowData calls the handler itself as well.
    connect(chkNeedApproval, &QCheckBox::toggled, this, [this] { chkNeedApproval_Click(); });
}

frmCaseDocSaveAs::~frmCaseDocSaveAs() = default;

// One listener is kept under two types: m_saveAs serves LookupSource, the base's events pointer
// serves RaiseStoreEvent. It is a raw pointer that nothing here deletes, so the listener has to
// outlive the dialog's use of it.
void frmCaseDocSaveAs::SetSaveAsEvents(ICaseDocSaveAsEvents *cEvents)
{
    m_saveAs = cEvents;
    SetEvents(cEvents);
}

// Only stores the flags; InitControls puts them on the widgets, so they must be set before it
// runs. An empty text is not a no-op: it gives on, on, off, whereas the members start as off, on,
// on.
void frmCaseDocSaveAs::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    // A text that cannot be parsed is treated like an empty one. Reset drops whatever was read
    // before the error, so the defaults apply throughout.
    if (!sOptionXml.isEmpty() && !options.Parse(sOptionXml))
        options.Reset();
    m_docInput = flagOn(options, "doc_input", "1");
    m_approvalInput = flagOn(options, "approval_input", "1");
    m_docTypeSelect = flagOn(options, "doc_type_select", "0");
}

void frmCaseDocSaveAs::InitControls()
{
    LoadDocTypes(true);
    // Cleared before the load, so a list that cannot be loaded stays empty instead of keeping
    // earlier entries.
    icDocFileType->clear();
    if (LoadList(QStringLiteral("s_s_doc_file_type"), true))
        m_binder->ImageCombo_LoadData(icDocFileType, QStringLiteral("_type_"), QStringLiteral("_code_"),
                                      QStringLiteral("_name_"), QStringLiteral("_code_"));
    LoadEmps();
    icApprovalEmp->clear();
    // The entries are identified by the employee's GUID: ShowData selects by it, and
    // CollectOwnData reads it back as the value for "approval_emp_guid".
    if (LoadList(QStringLiteral("nl.emplist"), false))
        m_binder->ImageCombo_LoadData(icApprovalEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                      QStringLiteral("emp_name"), QStringLiteral("_guid_"));

    txtSrcDocID->setReadOnly(!m_docInput);
    txtDocID->setReadOnly(true);
    txtDocFile->setReadOnly(true);
    icDocFileType->setEnabled(false);
    icDocType->setEnabled(m_docTypeSelect);
    lblDocType->setEnabled(m_docTypeSelect);
    chkNeedApproval->setEnabled(m_approvalInput);
    icApprovalEmp->setEnabled(m_approvalInput);
    // Runs after the setReadOnly calls, because it passes on the state each box has at this
    // moment.
    for (QLineEdit *box : {txtDocFile, txtTitle, txtRemark})
        ShowEditReadOnly(box, box->isReadOnly());
}

void frmCaseDocSaveAs::ShowData()
{
    txtSrcDocID->setText(m_srcID);
    txtDocFile->setText(m_rec.fileName);
    chkNeedApproval->setChecked(m_approval);
    // Called explicitly because setChecked emits nothing when the tick stays as it was. A new
    // dialog with m_approval false would otherwise keep the approver list enabled as InitControls
    // left it.
    chkNeedApproval_Click();
    // An approver who is not in the list leaves no choice, and ValidateInput then asks for one if
    // approval is ticked.
    if (!m_binder->ImageCombo_SelectItemByIDString(icApprovalEmp, m_approvalEmp))
        icApprovalEmp->setCurrentIndex(-1);
    ShowCommonData();
    // A type the list does not offer leaves it without a choice (never its first entry).
    if (icDocType->currentIndex() >= 0 && SelectedID(icDocType) != QString::number(m_rec.docType))
        icDocType->setCurrentIndex(-1);
}

// Two layers in a fixed order: the source's row fills the fields first, then the items present in
// sDataXml replace them. With a source titled 起诉状 and "doc_title" given as 副本, the dialog shows
// 副本. A failed look-up still returns true, and the dialog opens without a source.
bool frmCaseDocSaveAs::SetData(const QString &sDataXml)
{
    EnsureLoaded();
    PcuGeneralItems data;
    if (!sDataXml.isEmpty() && !data.Parse(sDataXml))
        data.Reset();
    // Presence is tested apart from the value: an item given as empty text clears the source's
    // value, a missing item keeps it.
    const auto has = [&data](const char *name) { return data.GetItemByName(QLatin1String(name)) != nullptr; };
    const auto text = [&data](const char *name) { return data.GetItemValueByName(QLatin1String(name)); };
    const auto number = [&text](const char *name) { return EngineUtils::StrToLong(text(name), 0); };
    const QString srcGuid = text("src_guid");
    const QString srcID = text("src_id");
    // The GUID wins when both are given; the number is then not looked at.
    if (!srcGuid.isEmpty())
        LookupSource(srcGuid, true);
    else if (!srcID.isEmpty())
        LookupSource(srcID, false);
    if (has("create_emp_guid"))
        m_rec.author = text("create_emp_guid");
    // Applies when neither the source nor the data names an author.
    if (m_rec.author.isEmpty())
        m_rec.author = m_currentEmp;
    if (has("doc_type"))
        m_rec.docType = number("doc_type");
    if (has("doc_title"))
        m_rec.title = text("doc_title");
    if (has("remark"))
        m_rec.remark = text("remark");
    if (has("protect_flag"))
        m_rec.protect = number("protect_flag") != 0;
    if (has("approval_flag"))
        m_approval = number("approval_flag") != 0;
    if (has("approval_emp_guid"))
        m_approvalEmp = text("approval_emp_guid");
    ShowData();
    return true;
}

// The old source is dropped before anything can fail, so a failed look-up never leaves the
// previous one to be copied. An empty key fails silently, any other failure shows its message. The
// remaining fields change only on success.
bool frmCaseDocSaveAs::LookupSource(const QString &sKey, bool bByGuid)
{
    m_srcGuid.clear();
    m_srcID.clear();
    // The number and the copy belong to the source's case: without a source there is none.
    m_rec.caseGuid.clear();
    if (sKey.isEmpty())
        return false;
    // One of the two is filled and the other is empty. Both go to the listener by reference, so it
    // can complete the pair, for example give the number for a GUID.
    QString guid = bByGuid ? sKey : QString();
    QString id = bByGuid ? QString() : sKey;
    QString rowXml;
    QString error;
    if (m_saveAs)
        m_saveAs->RetrieveCaseDocDataAction(guid, id, rowXml, error);
    else
        error = QStringLiteral("没有接收该数据的对象，数据未保存。");
    if (!error.isEmpty()) {
        EngineUtils::ShowErrorMsg(error);
        return false;
    }
    m_srcGuid = guid;
    m_srcID = id;
    PcuGeneralItems row;
    if (!rowXml.isEmpty())
        row.Parse(rowXml);
    const auto text = [&row](const char *name) { return row.GetItemValueByName(QLatin1String(name)); };
    const auto number = [&text](const char *name) { return EngineUtils::StrToLong(text(name), 0); };
    // The case is taken only together with a source GUID, so a row without one cannot supply a
    // case for the new number.
    if (!m_srcGuid.isEmpty())
        m_rec.caseGuid = text("case_guid");
    m_rec.docType = number("doc_type");
    m_rec.docFileType = number("doc_file_type");
    m_rec.fileName = text("file_name");
    m_rec.title = text("doc_title");
    m_rec.remark = text("remark");
    m_rec.author = text("create_emp_guid");
    m_rec.protect = number("protect_flag") != 0;
    m_approval = number("approval_flag") != 0;
    m_approvalEmp = text("approval_emp_guid");
    return true;
}

void frmCaseDocSaveAs::txtSrcDocID_LostFocus()
{
    if (!txtSrcDocID->isEnabled() || txtSrcDocID->isReadOnly())
        return;
    const QString typed = txtSrcDocID->text().trimmed();
    // The trimmed length decides: "12345" is left alone, "2026-0300-1" with 11 characters is
    // looked up. Success writes the number as the listener returned it, failure empties the box.
    if (typed.size() > 5)
        txtSrcDocID->setText(LookupSource(typed, false) ? m_srcID : QString());
    // The look-up may have changed or cleared the case, and the new document's number depends on
    // it.
    RefreshDocID();
}

void frmCaseDocSaveAs::chkNeedApproval_Click()
{
    icApprovalEmp->setEnabled(chkNeedApproval->isChecked() && m_approvalInput);
}

// Stops at the first check that fails, in the order source, type, author, title, approver, so the
// user gets one message at a time. bShowMsg is handed on to each check.
bool frmCaseDocSaveAs::ValidateInput(bool bShowMsg)
{
    if (m_srcGuid.isEmpty() || m_srcID.isEmpty())
        return FailCheck(txtSrcDocID, QStringLiteral("请指定源文档编号。"), bShowMsg);
    // A locked list keeps the source's type, which may be one that no longer takes new documents.
    if (icDocType->isEnabled() && !CheckDocType(bShowMsg))
        return false;
    if (!CheckAuthor(bShowMsg) || !CheckTitle(bShowMsg))
        return false;
    if (chkNeedApproval->isChecked() && icApprovalEmp->currentIndex() < 0)
        return FailCheck(icApprovalEmp, QStringLiteral("请从列表中选择文档的审批领导。"), bShowMsg);
    return true;
}

// Without a tick the approver is emptied, so a name still selected in the disabled list is not
// stored.
void frmCaseDocSaveAs::CollectOwnData()
{
    m_approval = chkNeedApproval->isChecked();
    m_approvalEmp = m_approval ? SelectedID(icApprovalEmp) : QString();
}

// Builds the row from the members, not from the widgets, so the input has to be collected first.
// The case is not sent; "src_guid" stands for it. The approver is added only when approval is
// asked for.
bool frmCaseDocSaveAs::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), m_rec.guid);
    row.Add(QStringLiteral("src_guid"), m_srcGuid);
    row.Add(QStringLiteral("create_emp_guid"), m_rec.author);
    row.Add(QStringLiteral("doc_type"), QString::number(m_rec.docType));
    row.Add(QStringLiteral("doc_title"), m_rec.title);
    row.Add(QStringLiteral("remark"), m_rec.remark);
    row.Add(QStringLiteral("protect_flag"), m_rec.protect ? QStringLiteral("1") : QStringLiteral("0"));
    row.Add(QStringLiteral("approval_flag"), m_approval ? QStringLiteral("1") : QStringLiteral("0"));
    if (m_approval)
        row.Add(QStringLiteral("approval_emp_guid"), m_approvalEmp);
    return SaveRow(row, sDataXml);
}

// An empty return value means stored. sRowXml goes in and out, so the store can replace it with
// its own row. localFile only fills the parameter, since a copy has no local file to hand over.
QString frmCaseDocSaveAs::RaiseStoreEvent(QString &sRowXml, bool &bStayOpen)
{
    QString localFile;
    QString error;
    bStayOpen = false;
    m_events->DataToAddAction(m_rec.guid, sRowXml, localFile, error, bStayOpen);
    return error;
}

// Returns true only for a key it has turned into a focus move; everything else goes on to the
// widget.
bool frmCaseDocSaveAs::OwnEventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && (box == txtSrcDocID || box == txtTitle || box == txtRemark))
            box->selectAll();
    } else if (type == QEvent::FocusOut && watched == txtSrcDocID) {
        // Switching to another window or opening a popup also takes the focus, but the user has
        // not left the field then, so no look-up is made.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtSrcDocID_LostFocus();
    } else if (type == QEvent::KeyPress) {
        // KeyAscii may give no code, so it is tested before use. The text boxes move on with 13
        // and 10, the lists and the check box only with 13.
        const std::optional<qint32> code = EngineUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        const bool enter = code && *code == 13;
        const bool lineFeed = code && *code == 10;
        const bool box = watched == txtSrcDocID || watched == txtTitle || watched == txtRemark;
        const bool list = watched == icDocFileType || watched == icApprovalEmp || watched == chkNeedApproval;
        if ((box && (enter || lineFeed)) || (list && enter)) {
            focusNextChild();
            // Swallowing the key keeps Enter from also pressing the dialog's default button.
            return true;
        }
    }
    return false;
}
