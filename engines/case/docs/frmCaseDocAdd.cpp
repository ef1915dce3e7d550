// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocAdd.h"

#include "CaseThisUtils.h"
#include "ICaseDocDialogEvents.h"

#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Builds the window that adds a local file to a case as a new document, or edits or shows a stored
// one. The owner supplies options, then a mode, then a data row; the mode decides which boxes are
// open and which lists are loaded, and the row fills m_rec, from which the controls are shown. On
// OK the base class runs ValidateInput, CollectData, GetData and RaiseStoreEvent in that order, so
// the methods here fill in the steps that concern the file. Leaving the file box, or browsing,
// derives the title and the file type from the file name.
frmCaseDocAdd::frmCaseDocAdd(QWidget *parent) : frmCaseDocBase(parent)
{
    setObjectName(QStringLiteral("frmCaseDocAdd"));
    setWindowTitle(QStringLiteral("卷宗文档"));
    BuildCommonControls();
    lblDocFile = ThisUtils::NamedLabel(this, "lblDocFile", QStringLiteral("文档文件："));
    txtDocFile = new QLineEdit(this);
    txtDocFile->setObjectName(QStringLiteral("txtDocFile"));
    txtDocFile->installEventFilter(this);
    cmdBrowse = new QPushButton(this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAutoDefault(false);
    cmdBrowse->setText(QStringLiteral("..."));
    cmdBrowse->setToolTip(QStringLiteral("选择文档文件"));
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(txtCaseID, 0, 1);
    grid->addWidget(lblDocID, 0, 2);
    grid->addWidget(txtDocID, 0, 3);
    grid->addWidget(lblDocFile, 1, 0);
    auto *file = new QHBoxLayout;
    file->addWidget(txtDocFile, 1);
    file->addWidget(cmdBrowse);
    grid->addLayout(file, 1, 1, 1, 3);
    FinishFileLayout(grid, txtDocFile, cmdBrowse);
}

frmCaseDocAdd::~frmCaseDocAdd() = default;

// Stores the switches without touching a control. InitControls and ApplyMode read them, so options
// set after SetMode show no effect until SetMode is called again.
void frmCaseDocAdd::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    // Options that do not parse leave every option on.
    if (!options.Parse(sOptionXml))
        return;
    m_caseInput = OptionOn(options, QStringLiteral("case_input"));
    m_docFileInput = OptionOn(options, QStringLiteral("doc_file_input"));
    m_docTypeSelect = OptionOn(options, QStringLiteral("doc_type_select"));
}

// Refills the file type box, which loses its selection. The code column is also stored as the tag
// of an entry, because txtDocFile_LostFocus finds the type by comparing the file extension with
// that tag. If the list cannot be read the box stays empty.
void frmCaseDocAdd::LoadFileTypes(bool bAddableOnly)
{
    icDocFileType->clear();
    if (!LoadList(QStringLiteral("s_s_doc_file_type"), true))
        return;
    if (bAddableOnly)
        m_binder->ImageCombo_LoadData(icDocFileType, QStringLiteral("_type_"), QStringLiteral("_code_"),
                                      QStringLiteral("_name_"), QStringLiteral("_code_"), {},
                                      QStringLiteral("addable_flag"), QStringLiteral("0"), QStringLiteral("!="));
    else
        m_binder->ImageCombo_LoadData(icDocFileType, QStringLiteral("_type_"), QStringLiteral("_code_"),
                                      QStringLiteral("_name_"), QStringLiteral("_code_"));
}

void frmCaseDocAdd::InitControls()
{
    LoadDocTypes(false);
    LoadDocCategories();
    LoadFileTypes(false);
    LoadEmps();
    txtCaseID->setReadOnly(!m_caseInput);
    txtDocFile->setReadOnly(!m_docFileInput);
    cmdBrowse->setEnabled(m_docFileInput);
    icDocType->setEnabled(m_docTypeSelect);
    lblDocType->setEnabled(m_docTypeSelect);
}

// Call this before SetData. Showing a row passes through RefreshDocID, which asks the mode whether
// the number may be replaced by a preview, and new mode reloads two lists, which would drop a
// selection made from the row.
void frmCaseDocAdd::SetMode(qint32 eMode)
{
    EnsureLoaded();
    m_mode = eMode;
    ApplyMode();
}

void frmCaseDocAdd::ApplyMode()
{
    // Everything is locked first, so the edit and view modes need to open just what they allow and
    // a switch from new mode leaves nothing open by accident.
    icDocType->setEnabled(false);
    icDocFileType->setEnabled(false);
    txtDocID->setReadOnly(true);
    txtCaseID->setReadOnly(true);
    txtDocFile->setReadOnly(true);
    cmdBrowse->setEnabled(false);
    icEmp->setEnabled(false);
    if (m_mode == PCU_DIOPMODE_NEW) {
        txtCaseID->setReadOnly(!m_caseInput);
        txtDocFile->setReadOnly(!m_docFileInput);
        cmdBrowse->setEnabled(m_docFileInput);
        icDocType->setEnabled(m_docTypeSelect);
        icEmp->setEnabled(true);
        // InitControls loaded the complete lists so that a stored document of any type can be
        // shown; a new one may only use the addable types. The file type box stays disabled here
        // until a file name without a known type opens it.
        LoadFileTypes(true);
        LoadDocTypes(true);
        SetReadOnly(false);
    } else if (m_mode == PCU_DIOPMODE_EDIT) {
        SetReadOnly(false);
    } else {
        SetReadOnly(true);
    }
    lblDocType->setEnabled(icDocType->isEnabled());
    lblFileType->setEnabled(icDocFileType->isEnabled());
}

void frmCaseDocAdd::SetReadOnly(bool bReadOnly)
{
    txtTitle->setReadOnly(bReadOnly);
    txtRemark->setReadOnly(bReadOnly);
    cmdOK->setEnabled(!bReadOnly);
    // The search also reaches line edits inside child dialogs such as the file chooser, once it
    // exists. The window test leaves those out, so their colours stay untouched.
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (edit != txtCaseID && edit != txtDocID && edit->window() == this)
            ShowEditReadOnly(edit, edit->isReadOnly());
    }
}

bool frmCaseDocAdd::SetData(const QString &sDataXml)
{
    EnsureLoaded();
    PcuGeneralItems row;
    QString error;
    // Parsing comes before any change to m_rec, so a malformed row leaves the held record and the
    // controls as they were.
    if (!row.Parse(sDataXml, false, {}, &error)) {
        ThisUtils::ShowErrorMsg(error.isEmpty() ? QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。") : error);
        return false;
    }
    ReadOptionalKeys(row);
    m_rec.guid = row.GetItemValueByName(QStringLiteral("_guid_"));
    m_rec.docID = row.GetItemValueByName(QStringLiteral("doc_id"));
    m_rec.fileName = row.GetItemValueByName(QStringLiteral("file_name"));
    m_rec.title = row.GetItemValueByName(QStringLiteral("doc_title"));
    m_rec.remark = row.GetItemValueByName(QStringLiteral("remark"));
    m_rec.protect = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("protect_flag")), 0) != 0;
    // The case is asked for before ShowData, because showing needs the case number and the number
    // preview needs the case GUID that this lookup fills in.
    LookupRowCase();
    ShowData();
    return true;
}

void frmCaseDocAdd::ShowData()
{
    ShowCommonData();
    txtDocFile->setText(m_rec.fileName);
}

bool frmCaseDocAdd::MayPreviewDocID() const
{
    return m_mode == PCU_DIOPMODE_NEW;
}

bool frmCaseDocAdd::ValidateInput(bool bShowMsg)
{
    if (!CheckCase(bShowMsg) || !CheckDocType(bShowMsg))
        return false;
    if (icEmp->currentIndex() < 0) {
        // A stored author missing from the list can then be chosen.
        icEmp->setEnabled(true);
        // The index is still negative, so this fails the check. Enabling the box beforehand
        // matters because FailCheck gives the focus to enabled controls only.
        return CheckAuthor(bShowMsg);
    }
    if (m_mode == PCU_DIOPMODE_NEW) {
        const QString file = txtDocFile->text().trimmed();
        if (file.isEmpty())
            return FailCheck(txtDocFile, QStringLiteral("请输入或选择对应的文档文件。"), bShowMsg);
        // Only a plain file is stored: a folder, a device or a link to one is no document.
        if (!IsRegularFile(file))
            return FailCheck(txtDocFile, QStringLiteral("你输入的文档文件不存在，请检查。"), bShowMsg);
        if (icDocFileType->currentIndex() < 0)
            return FailCheck(icDocFileType, QStringLiteral("请选择文档文件的类型。"), bShowMsg);
    }
    return CheckTitle(bShowMsg);
}

void frmCaseDocAdd::CollectOwnData()
{
    m_rec.fileName = txtDocFile->text().trimmed();
}

// Builds the row from m_rec, not from the controls, so CollectData must have run. The file fields
// go out in new mode only; an edit sends the employee who made the change instead.
bool frmCaseDocAdd::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    AddCommonHead(row);
    if (m_mode == PCU_DIOPMODE_NEW) {
        row.Add(QStringLiteral("doc_file_guid"), m_rec.docFileGuid);
        row.Add(QStringLiteral("doc_file_type"), QString::number(m_rec.docFileType));
        row.Add(QStringLiteral("file_name"), m_rec.fileName);
    } else {
        row.Add(QStringLiteral("update_emp_guid"), m_host ? m_host->GetCurrentEmpGUID() : m_currentEmp);
    }
    AddCommonTail(row, QString());
    return SaveRow(row, sDataXml);
}

QString frmCaseDocAdd::RaiseStoreEvent(QString &sRowXml, bool &bStayOpen)
{
    bStayOpen = false;
    QString error;
    if (m_mode == PCU_DIOPMODE_NEW) {
        // The owner may hand back a local file name here, but this dialog has no use for it and
        // lets it go.
        QString localFile;
        m_events->DataToAddAction(m_rec.guid, sRowXml, localFile, error, bStayOpen);
    } else {
        m_events->DataToUpdateAction(m_rec.guid, sRowXml, error);
    }
    return error;
}

void frmCaseDocAdd::OnSkinFileButton(const QIcon &cIcon)
{
    cmdBrowse->setIcon(cIcon);
    cmdBrowse->setText(QString());
}

void frmCaseDocAdd::cmdBrowse_Click()
{
    const QString chosen =
        BrowseFile(this, cmdlgFile, txtDocFile->text().trimmed(), AddableFileFilter(m_lookup));
    if (chosen.isEmpty())
        return;
    txtDocFile->setText(chosen);
    // Setting the text raises no focus event, so the title and file type are derived by a direct
    // call.
    txtDocFile_LostFocus();
}

void frmCaseDocAdd::txtDocFile_LostFocus()
{
    if (txtDocFile->isReadOnly() || m_mode != PCU_DIOPMODE_NEW)
        return;
    const QString file = txtDocFile->text().trimmed();
    // A title already present is kept. Choosing a second file therefore changes the file type but
    // leaves the title taken from the first.
    if (txtTitle->text().trimmed().isEmpty())
        txtTitle->setText(ThisUtils::GetFileBaseName(file));
    const QString ext = pce2::ThisUtils::GetFileExt(file).trimmed();
    // A name without an extension names no type (not the one whose code is empty).
    if (ext.isEmpty())
        icDocFileType->setCurrentIndex(-1);
    else
        m_binder->ImageCombo_SelectItemByTag(icDocFileType, ext);
    // A known extension fixes the file type; any other lets the user choose.
    icDocFileType->setEnabled(icDocFileType->currentIndex() < 0);
    lblFileType->setEnabled(icDocFileType->isEnabled());
}

bool frmCaseDocAdd::OwnEventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (watched == txtDocFile || watched == txtTitle || watched == txtRemark)
            static_cast<QLineEdit *>(watched)->selectAll();
    } else if (type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening the box's context menu also takes the focus away,
        // yet the user has not finished with the name, so nothing is derived then.
        if (watched == txtDocFile && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtDocFile_LostFocus();
    } else if (type == QEvent::KeyPress) {
        const std::optional<qint32> code = ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        const bool enter = code && *code == 13;
        const bool lineFeed = code && *code == 10;
        if (((watched == txtTitle || watched == txtRemark) && (enter || lineFeed)) ||
            (watched == icDocFileType && enter)) {
            // Enter moves on to the next control. Returning true consumes the key, so neither the
            // base filter nor the control handles it again.
            focusNextChild();
            return true;
        }
    }
    return false;
}
