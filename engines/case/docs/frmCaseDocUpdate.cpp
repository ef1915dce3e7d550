// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocUpdate.h"

#include "CaseThisUtils.h"
#include "SkinClientUtils.h"
#include "ICaseDocDialogEvents.h"
#include "frmCaseDocBase.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Replaces the stored file of one case document with a local file. A case, given by SetData or
// typed, is looked up through the owner, whose answer also fills the list of documents; the chosen
// file's extension then selects the file type. On OK the input is checked, copied into the fields,
// written as a row and handed to the owner, and the window closes only when the owner reports no
// error. Host and options have to be set before the first SetData or ShowModal, because
// EnsureLoaded applies them to the controls a single time.
const QString kNoOwner = pce2::ThisUtils::NoOwnerText();

} // namespace

frmCaseDocUpdate::frmCaseDocUpdate(QWidget *parent) : QDialog(parent), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    setObjectName(QStringLiteral("frmCaseDocUpdate"));
    setWindowTitle(QStringLiteral("更新卷宗文档"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    txtCaseID = new QLineEdit(this);
    txtCaseID->setObjectName(QStringLiteral("txtCaseID"));
    icDoc = new QComboBox(this);
    icDoc->setObjectName(QStringLiteral("icDoc"));
    // Keeps the box at least 24 characters wide, also while no case is chosen and the list is
    // empty.
    icDoc->setMinimumContentsLength(24);
    txtDocFile = new QLineEdit(this);
    txtDocFile->setObjectName(QStringLiteral("txtDocFile"));
    cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box would
    // then press one. Here Enter has its own meaning, see eventFilter.
    cmdBrowse->setAutoDefault(false);
    cmdBrowse->setToolTip(QStringLiteral("选择文档文件"));
    icDocFileType = new QComboBox(this);
    icDocFileType->setObjectName(QStringLiteral("icDocFileType"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(label("lblCaseID", QStringLiteral("卷宗编号：")), 0, 0);
    grid->addWidget(txtCaseID, 0, 1);
    grid->addWidget(label("lblDocID", QStringLiteral("文档编号：")), 1, 0);
    grid->addWidget(icDoc, 1, 1);
    grid->addWidget(label("Label2", QStringLiteral("更新文件：")), 2, 0);
    auto *file = new QHBoxLayout;
    file->addWidget(txtDocFile, 1);
    file->addWidget(cmdBrowse);
    grid->addLayout(file, 2, 1);
    grid->addWidget(label("lblFileType", QStringLiteral("文件类型：")), 3, 0);
    grid->addWidget(icDocFileType, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnMinimumWidth(1, 320);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);
    QWidget *order[] = {txtCaseID, icDoc, txtDocFile, cmdBrowse, icDocFileType, cmdOK, cmdCancel};
    // Each call links one control to its successor, so the seven entries need six calls and the
    // loop stops one short of the end.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // eventFilter gets the events of these three controls and relies on them for the case lookup,
    // the type choice and the Enter key.
    for (QObject *control : std::initializer_list<QObject *>{txtCaseID, icDoc, txtDocFile})
        control->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_inputOK = false;
        reject();
    });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
}

// The host was given a pointer to this window and must not keep it after the window is gone. The
// host therefore has to outlive the dialog.
frmCaseDocUpdate::~frmCaseDocUpdate()
{
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
}

void frmCaseDocUpdate::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!m_host)
        return;
    QObject *object = nullptr;
    // If the query fails, m_lookup is left unchanged; while it is null, InitControls leaves the
    // type list empty and ValidateInput cannot pass.
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    // Goes out as "update_emp_guid" in GetData's row.
    m_currentEmp = m_host->GetCurrentEmpGUID();
}

void frmCaseDocUpdate::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    // Text that cannot be parsed leaves both options as they were, which is on by default.
    if (!options.Parse(sOptionXml))
        return;
    m_caseInput = frmCaseDocBase::OptionOn(options, QStringLiteral("case_input"));
    m_docSelect = frmCaseDocBase::OptionOn(options, QStringLiteral("doc_select"));
}

void frmCaseDocUpdate::EnsureLoaded()
{
    if (m_loaded)
        return;
    // Set before the work, so a call that comes back in here during loading returns at once.
    m_loaded = true;
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    InitControls();
    ShowData();
}

void frmCaseDocUpdate::InitControls()
{
    QString listXml;
    // A failed step ends the chain and leaves the list empty. "_code_" serves as the item tag as
    // well as the code: txtDocFile_LostFocus finds the type by it and CollectData sends it as the
    // file extension.
    if (m_lookup &&
        m_lookup->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), listXml, QStringLiteral("_type_"), true, true) &&
        m_binder->LoadXml(listXml))
        m_binder->ImageCombo_LoadData(icDocFileType, QStringLiteral("_type_"), QStringLiteral("_code_"),
                                      QStringLiteral("_name_"), QStringLiteral("_code_"), {},
                                      QStringLiteral("editable_flag"), QStringLiteral("0"), QStringLiteral("!="));
    icDocFileType->setCurrentIndex(-1);
    txtCaseID->setReadOnly(!m_caseInput);
    frmCaseDocBase::ShowEditReadOnly(txtCaseID, !m_caseInput);
    // With the option off the document can come only from the "guid" of SetData's row.
    icDoc->setEnabled(m_docSelect);
}

// Fills the controls from the held fields and overwrites what was typed, so it belongs after
// loading or SetData and not in the middle of input.
void frmCaseDocUpdate::ShowData()
{
    txtCaseID->setText(m_caseID);
    txtDocFile->setText(m_fileName);
    LoadDocList(m_docGuid);
    m_binder->ImageCombo_SelectItemByIDString(icDocFileType, QString::number(m_docFileType));
}

void frmCaseDocUpdate::LoadDocList(const QString &sDocGuid)
{
    icDoc->clear();
    if (m_binder->LoadXml(m_docListXml)) {
        m_binder->ImageCombo_LoadData(icDoc, QStringLiteral("_guid_"), QStringLiteral("doc_id"),
                                      QStringLiteral("doc_title"), QStringLiteral("approval_flag"));
        // A filled combo box makes its first entry current. Without this, OK could replace the
        // file of a document nobody picked.
        icDoc->setCurrentIndex(-1);
        if (!sDocGuid.isEmpty())
            m_binder->ImageCombo_SelectItemByIDString(icDoc, sDocGuid);
    }
    m_binder->Reset();
}

bool frmCaseDocUpdate::SetData(const QString &sDataXml)
{
    EnsureLoaded();
    PcuGeneralItems row;
    row.Parse(sDataXml);
    // A case column that is absent keeps the held value; the document guid below is assigned
    // without such a check.
    if (row.GetItemByName(QStringLiteral("case_guid")))
        m_caseGuid = row.GetItemValueByName(QStringLiteral("case_guid"));
    if (row.GetItemByName(QStringLiteral("case_id")))
        m_caseID = row.GetItemValueByName(QStringLiteral("case_id"));
    m_docGuid = row.GetItemValueByName(QStringLiteral("guid"));
    // The guid wins when the row has both keys, and the number shown is then the one the owner
    // answers. With neither key held there is no lookup.
    if (!m_caseGuid.isEmpty())
        LookupCase(m_caseGuid, true);
    else if (!m_caseID.isEmpty())
        LookupCase(m_caseID, false);
    ShowData();
    return true;
}

// Asks the owner for the case and then for its documents. The two case fields are emptied first,
// so a former case does not stay behind a key the owner refuses, and ValidateInput stops on empty
// fields.
bool frmCaseDocUpdate::LookupCase(QString sKey, bool bByGuid)
{
    // The key is taken by value: callers pass the held field this clears.
    m_caseID.clear();
    m_caseGuid.clear();
    if (!frmCaseDocBase::AskOwnerForCase(m_events, sKey, bByGuid, m_caseGuid, m_caseID))
        return false;
    QString listXml;
    QString error;
    m_events->RetrieveCaseDocListAction(m_caseGuid, listXml, error);
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    // Only the text is kept here. The combo changes when the caller goes on to ShowData or
    // LoadDocList.
    m_docListXml = listXml;
    return true;
}

void frmCaseDocUpdate::ShowModal(QWidget *ParentForm)
{
    EnsureLoaded();
    // The same object can be shown again, so the result of an earlier round is dropped. exec
    // returns when the window closes, and InputOK then tells whether the file was stored.
    m_inputOK = false;
    ThisUtils::PositionForm(this, ParentForm);
    setWindowModality(Qt::ApplicationModal);
    exec();
}

// Writes the fields and not the controls, so CollectData has to run first. The document's guid
// goes out under two column names.
bool frmCaseDocUpdate::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    row.Add(QStringLiteral("_guid_"), m_docGuid);
    row.Add(QStringLiteral("doc_guid"), m_docGuid);
    row.Add(QStringLiteral("case_guid"), m_caseGuid);
    row.Add(QStringLiteral("update_emp_guid"), m_currentEmp);
    row.Add(QStringLiteral("doc_file_type"), QString::number(m_docFileType));
    row.Add(QStringLiteral("file_name"), m_fileName);
    // This is the selected type's tag, not the extension in the file name: the user may have
    // chosen another type by hand.
    row.Add(QStringLiteral("file_ext_name"), m_fileExt);
    QString error;
    if (!row.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &error)) {
        ThisUtils::ShowErrorMsg(error.isEmpty() ? QStringLiteral("保存数据出错：数据无法写出，请检查所填内容后再试。") : error);
        return false;
    }
    return true;
}

void frmCaseDocUpdate::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
    const QIcon file = cINewSkin->GetSmallIcon(QStringLiteral("btn.file.gif"), QStringLiteral("@pic"));
    // The "..." goes only when an icon takes its place, so a skin without this icon does not leave
    // a blank button.
    if (!file.isNull()) {
        cmdBrowse->setIcon(file);
        cmdBrowse->setText(QString());
    }
}

bool frmCaseDocUpdate::ValidateInput(bool bShowMsg)
{
    // The held case counts, not the text in the box: a typed number is accepted only after
    // txtCaseID_LostFocus has looked it up.
    if (m_caseGuid.isEmpty() || m_caseID.isEmpty())
        return frmCaseDocBase::FailCheck(txtCaseID, QStringLiteral("请指定该文档所属的卷宗编号。"), bShowMsg);
    if (icDoc->currentIndex() < 0)
        return frmCaseDocBase::FailCheck(icDoc, QStringLiteral("请选择要更新的卷宗文档。"), bShowMsg);
    const QString file = txtDocFile->text().trimmed();
    if (file.isEmpty())
        return frmCaseDocBase::FailCheck(txtDocFile, QStringLiteral("请输入或选择对应的文档文件。"), bShowMsg);
    // Only a plain file is uploaded: a folder, a device or a link to one is no document.
    if (!frmCaseDocBase::IsRegularFile(file))
        return frmCaseDocBase::FailCheck(txtDocFile, QStringLiteral("你输入的文档文件不存在，请检查。"), bShowMsg);
    if (icDocFileType->currentIndex() < 0)
        return frmCaseDocBase::FailCheck(icDocFileType, QStringLiteral("请选择文档文件的类型。"), bShowMsg);
    return true;
}

// Runs after ValidateInput, when both combos have a selection. A getter that fails leaves its
// field with the former value.
void frmCaseDocUpdate::CollectData()
{
    m_fileName = txtDocFile->text().trimmed();
    QString id;
    if (m_binder->ImageCombo_GetSelectedItemIDString(icDoc, id))
        m_docGuid = id;
    if (m_binder->ImageCombo_GetSelectedItemIDString(icDocFileType, id))
        m_docFileType = ThisUtils::StrToLong(id, 0);
    QString tag;
    if (m_binder->ImageCombo_GetSelectedItemTag(icDocFileType, tag))
        m_fileExt = tag;
}

// Every failure on the way returns with the window open and the input in place. m_inputOK becomes
// true only after the owner has stored the file.
void frmCaseDocUpdate::cmdOK_Click()
{
    if (!ValidateInput(true))
        return;
    CollectData();
    QString rowXml;
    if (!GetData(rowXml))
        return;
    if (!m_events) {
        ThisUtils::ShowErrorMsg(kNoOwner);
        return;
    }
    QString error;
    m_events->UpdateCaseDocFileAction(m_docGuid, rowXml, error);
    // The error text is the owner's only answer; empty means stored.
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(error);
        return;
    }
    m_inputOK = true;
    accept();
}

void frmCaseDocUpdate::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar counts as a cancel.
    m_inputOK = false;
    QDialog::closeEvent(event);
}

void frmCaseDocUpdate::cmdBrowse_Click()
{
    const QString chosen = frmCaseDocBase::BrowseFile(this, cmdlgFile, txtDocFile->text().trimmed(),
                                                      frmCaseDocBase::AddableFileFilter(m_lookup));
    if (chosen.isEmpty())
        return;
    txtDocFile->setText(chosen);
    // Setting the text from code raises no focus event, so the type is matched here by hand.
    txtDocFile_LostFocus();
}

void frmCaseDocUpdate::txtCaseID_LostFocus()
{
    // A read-only box shows the case the caller gave, and there is nothing typed to look up.
    if (!txtCaseID->isEnabled() || txtCaseID->isReadOnly())
        return;
    const QString typed = txtCaseID->text().trimmed();
    if (typed.isEmpty())
        return;
    if (LookupCase(typed, false)) {
        // The owner's spelling of the number replaces the typed one.
        txtCaseID->setText(m_caseID);
        LoadDocList(m_docGuid);
    } else {
        // A number that was not found is wiped along with the list, so no document of the former
        // case can still be chosen.
        txtCaseID->clear();
        m_docListXml.clear();
        icDoc->clear();
    }
}

void frmCaseDocUpdate::txtDocFile_LostFocus()
{
    const QString file = txtDocFile->text().trimmed();
    const QString ext = pce2::ThisUtils::GetFileExt(file).trimmed();
    // A name without an extension names no type (not the one whose code is empty).
    if (ext.isEmpty())
        icDocFileType->setCurrentIndex(-1);
    else
        m_binder->ImageCombo_SelectItemByTag(icDocFileType, ext);
}

// Looks up the case and matches the file type when their boxes are left, and makes Enter move on
// to the next control.
bool frmCaseDocUpdate::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (watched == txtCaseID)
            txtCaseID->selectAll();
    } else if (type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Losing focus to another window or a pop-up is no leaving of the box. Otherwise the error
        // message raised by a failed lookup would start the same handler again.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == txtCaseID)
                txtCaseID_LostFocus();
            else if (watched == txtDocFile)
                txtDocFile_LostFocus();
        }
    } else if (type == QEvent::KeyPress) {
        const std::optional<qint32> code = ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        const bool enter = code && *code == 13;
        // 13 is carriage return and 10 is line feed. The case box takes both, the document list
        // just the first.
        if ((watched == txtCaseID && (enter || (code && *code == 10))) || (watched == icDoc && enter)) {
            // Moving the focus makes the case box lose it, which starts the lookup above.
            // Returning true keeps the key from the control itself.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
