// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDocNew.h"

#include "CaseThisUtils.h"
#include "SkinClientUtils.h"
#include "ICaseDocDialogEvents.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "PucCaseInput.h"
#include "mduPelk.h"

#include "PelkFileDialog.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// Asks for the case, template, file type and file name of a new document and has the owner make
// the file. frmDocNewBase holds the controls, the template menu, the file name rules and the OK
// sequence; frmDocNew adds the file type and supplies the extension, the browse filter and the
// row. The type in force, from the held template or else from the combo, decides the extension, so
// a change of either rewrites a name already in the box. A derived constructor calls
// BuildCommonControls, places the controls and ends with FinishLayout, while data is loaded later
// by EnsureLoaded.
const QString kNoTemplate = QStringLiteral("(未指定模板)");
const QString kAllFiles = QStringLiteral("所有文件(*.*)|*.*");
const QString kNoOwner = pce2::ThisUtils::NoOwnerText();

// "desc|pattern|desc|pattern" as Qt name filters; a description that ends with its pattern in
// parentheses stays as it is.
QStringList nameFilters(const QString &sFilter)
{
    QStringList filters;
    const QStringList parts = sFilter.split(u'|');
    // Takes the parts in pairs; a last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        if (pattern.isEmpty())
            continue;
        // "Text|*.txt" becomes "Text (*.txt)", while kAllFiles already ends with "(*.*)" and would
        // otherwise show its pattern twice.
        filters.append(desc.endsWith(u'(' + pattern + u')') ? desc : desc + QStringLiteral(" (") + pattern + u')');
    }
    return filters;
}

} // namespace

frmDocNewBase::frmDocNewBase(QWidget *parent) : QDialog(parent), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

// The host holds a pointer to this window from EnsureLoaded on, so it has to be taken back while
// the host still exists.
frmDocNewBase::~frmDocNewBase()
{
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
}

// Creates and connects the controls but places none. The derived constructor puts them into its
// grid, so it has to call this before using any of them.
void frmDocNewBase::BuildCommonControls()
{
    lblCaseID = ThisUtils::NamedLabel(this, "lblCaseID", QStringLiteral("卷宗编号："));
    pciCaseID = new PucCaseInput(this);
    pciCaseID->setObjectName(QStringLiteral("pciCaseID"));
    Label2 = ThisUtils::NamedLabel(this, "Label2", QStringLiteral("模　　板："));
    txtTplName = new QLineEdit(this);
    txtTplName->setObjectName(QStringLiteral("txtTplName"));
    txtTplName->setReadOnly(true);
    // The box is for display: a template is taken or cleared through the menu, so name and guid
    // stay together.
    txtTplName->setFocusPolicy(Qt::NoFocus);
    cmdBrowsePush = new QPushButton(QStringLiteral("..."), this);
    cmdBrowsePush->setObjectName(QStringLiteral("cmdBrowsePush"));
    // Without this, Enter in a text box could press one of the buttons, as QDialog makes its
    // buttons auto-default.
    cmdBrowsePush->setAutoDefault(false);
    cmdBrowsePush->setToolTip(QStringLiteral("选择模板"));
    // The hidden drop-down button that carries the menu.
    cmdBrowse = new QToolButton(this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setPopupMode(QToolButton::InstantPopup);
    cmdBrowse->hide();
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnuTemplate"));
    // RunMenuEntry goes by this data and not by the caption, so a caption can change freely while
    // the keys have to stay.
    m_menu->addAction(QStringLiteral("选择模板(&T)..."))->setData(QStringLiteral("FIND"));
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("清除模板(&C)"))->setData(QStringLiteral("CLEAR"));
    cmdBrowse->setMenu(m_menu);
    Label1 = ThisUtils::NamedLabel(this, "Label1", QStringLiteral("文件全名："));
    txtFilename = new QLineEdit(this);
    txtFilename->setObjectName(QStringLiteral("txtFilename"));
    // eventFilter completes the name when the box is left and handles Enter in it.
    txtFilename->installEventFilter(this);
    cmdBrowseFile = new QPushButton(QStringLiteral("..."), this);
    cmdBrowseFile->setObjectName(QStringLiteral("cmdBrowseFile"));
    cmdBrowseFile->setAutoDefault(false);
    cmdBrowseFile->setToolTip(QStringLiteral("输入文档文件名"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    connect(m_menu, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
    connect(m_menu, &QMenu::triggered, this, [this](QAction *action) { RunMenuEntry(action->data().toString()); });
    connect(cmdBrowsePush, &QPushButton::clicked, this, [this] { cmdBrowsePush_Click(); });
    connect(cmdBrowseFile, &QPushButton::clicked, this, [this] { cmdBrowseFile_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Keeps the held case in step with the input. CollectData still reads both values again before
    // the row is made.
    connect(pciCaseID, &PucCaseInput::CaseDataChanged, this, [this](const QString &sGuid, const QString &sID) {
        m_caseGuid = sGuid;
        m_caseID = sID;
    });
}

void frmDocNewBase::FinishLayout(QGridLayout *grid, int nButtonRow)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    // The button row spans the columns the grid has at this moment, so the other controls have to
    // be in it already. frmDocNew calls this with three columns and row 4.
    grid->addLayout(buttons, nButtonRow, 0, 1, grid->columnCount());
    grid->setColumnMinimumWidth(1, 320);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);
}

// Belongs before the first SetData or ShowModal: EnsureLoaded hands the host to the case input and
// fills the lists from m_lookup a single time.
void frmDocNewBase::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!m_host)
        return;
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    // The current employee becomes "create_emp_guid" in frmDocNew's row.
    m_author = m_host->GetCurrentEmpGUID();
}

void frmDocNewBase::SetOption(const QString &sOptionXml)
{
    // No option is used; a text that is no list changes nothing either.
    PcuGeneralItems options;
    options.Parse(sOptionXml);
}

void frmDocNewBase::EnsureLoaded()
{
    if (m_loaded)
        return;
    // Set first, so a call that comes back in here during the steps below does not start them
    // again.
    m_loaded = true;
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    // The order matters: ShowData sets the case in pciCaseID, which gets its host here, and
    // selects a type in the list that InitControls fills.
    pciCaseID->SetHostObj(m_host);
    InitControls();
    ShowData();
    // Comes last because it reads the controls just filled: it sets the placeholder and enabled
    // states and completes a file name that was already given.
    RunMenuEntry(QStringLiteral("CLEAR"));
}

void frmDocNewBase::ShowModal(QWidget *ParentForm)
{
    EnsureLoaded();
    // Drops the result of an earlier round, so InputOK tells about this one after exec returns.
    m_inputOK = false;
    ThisUtils::PositionForm(this, ParentForm);
    setWindowModality(Qt::ApplicationModal);
    exec();
}

void frmDocNewBase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    pciCaseID->ApplySkin(cINewSkin);
    // Hook for the icons of a derived dialog.
    ApplyOwnSkin(cINewSkin);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
    const QIcon file = cINewSkin->GetSmallIcon(QStringLiteral("btn.file.gif"), QStringLiteral("@pic"));
    // The "..." is removed only where an icon replaces it.
    if (!file.isNull()) {
        for (QPushButton *button : {cmdBrowsePush, cmdBrowseFile}) {
            button->setIcon(file);
            button->setText(QString());
        }
    }
}

// Gives a typed name its folder and extension. With "doc" and "C:/tmp", "readme" becomes
// "C:/tmp/readme.doc"; "a.txt" becomes "C:/tmp/a.doc" with bForce and keeps "txt" without it. A
// name with no base, such as ".doc" or "dir/", gives an empty string, which CheckFileName reports
// as a missing name.
QString frmDocNewBase::CompleteFileName(const QString &sName, const QString &sDefaultExt,
                                        const QString &sDefaultFolder, bool bForce)
{
    const QString name = sName.trimmed();
    // Both separators count, whichever comes last. Without one, cut is -1 and the whole text is
    // the name part.
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    QString folder = cut >= 0 ? name.left(cut + 1) : QString();
    const QString part = name.mid(cut + 1);
    // Only the name part's dot separates an extension: "my.dir/readme" has none.
    const qsizetype dot = part.lastIndexOf(u'.');
    // Only the last dot counts: "a.b.txt" has the base "a.b". In "report.2" the "2" is taken for
    // an extension and is replaced when bForce is set.
    const QString base = (dot >= 0 ? part.left(dot) : part).trimmed();
    QString ext = dot >= 0 ? part.mid(dot + 1).trimmed() : QString();
    if (base.isEmpty())
        return {};
    // A folder that was typed stays, even a relative one; the default folder is for bare names.
    if (folder.isEmpty()) {
        folder = sDefaultFolder;
        if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
            folder += u'/';
    }
    // Case is ignored, so "A.DOC" keeps its spelling when the default is "doc". With an empty
    // default the typed extension stays even with bForce.
    if (ext.isEmpty() || (bForce && !sDefaultExt.isEmpty() && ext.compare(sDefaultExt, Qt::CaseInsensitive) != 0))
        ext = sDefaultExt;
    return ext.isEmpty() ? QString(folder + base) : QString(folder + base + u'.' + ext);
}

// Without a host the folder is empty, and CompleteFileName then leaves a bare name without one.
QString frmDocNewBase::TempFolder() const
{
    QString folder;
    if (m_host)
        m_host->QueryData(QStringLiteral("@tempfolder"), folder);
    return folder;
}

// Can run repeatedly: a name that is already complete comes out unchanged. That matters because
// leaving the box, a type change, the check and the collecting each call it.
void frmDocNewBase::CompleteBox()
{
    txtFilename->setText(CompleteFileName(txtFilename->text(), DefaultExtension(), TempFolder(), true));
}

void frmDocNewBase::ShowCommonData()
{
    // The guid is preferred, and the number is used only when no guid is held.
    if (!m_caseGuid.isEmpty())
        pciCaseID->SetCaseGUID(m_caseGuid);
    else
        pciCaseID->SetCaseID(m_caseID);
    txtFilename->setText(m_fileName);
}

// Completes the box even when no message is wanted, so a check can change the text. The emptiness
// test comes after that, because a name such as ".doc" turns empty only through the completion.
bool frmDocNewBase::CheckFileName(bool bShowMsg)
{
    CompleteBox();
    if (txtFilename->text().trimmed().isEmpty()) {
        if (bShowMsg)
            ThisUtils::ShowErrorMsg(QStringLiteral("请指定所建文档存放文件夹和文件名。"));
        txtFilename->setFocus(Qt::OtherFocusReason);
        txtFilename->selectAll();
        return false;
    }
    return true;
}

void frmDocNewBase::CollectData()
{
    CompleteBox();
    // Called before the guid and number are read, so that they are taken after the input has been
    // checked.
    pciCaseID->CheckInputData();
    m_caseGuid = pciCaseID->CaseGUID();
    m_caseID = pciCaseID->CaseID();
    m_fileName = txtFilename->text().trimmed();
    CollectOwnData();
    // Generated once and then kept: a second try after a refused store goes out with the same
    // guid.
    if (m_guid.isEmpty())
        m_guid = ThisUtils::GenerateGUID();
}

bool frmDocNewBase::SaveRow(const PcuGeneralItems &cRow, QString &sDataXml)
{
    QString error;
    if (!cRow.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &error)) {
        ThisUtils::ShowErrorMsg(error.isEmpty() ? QStringLiteral("保存数据出错：数据无法写出，请检查所填内容后再试。") : error);
        return false;
    }
    return true;
}

// True when the name is free or the user agreed to replace the file. It reads the box, so
// ValidateInput has to have completed the name first; otherwise a different name would be checked
// than the one used.
bool frmDocNewBase::MayReplaceFile()
{
    const QString name = txtFilename->text().trimmed();
    const QFileInfo file(name);
    // exists follows a link, so a link with a missing target would look like a free name. The
    // second test catches it, and the isFile check then refuses it.
    if (!file.exists() && !file.isSymLink())
        return true;
    if (!file.isFile()) {
        ThisUtils::ShowErrorMsg(QStringLiteral("“") + name + QStringLiteral("”不是一个文件，不能用作文档文件名。"));
    } else if (name == m_confirmedName
               || ThisUtils::ShowYesNoMsg(QStringLiteral("文件“") + name + QStringLiteral("”已经存在。要替换它吗？"), {},
                                          true)) {
        // Reached when the save dialog already asked about this very name, or when the user
        // answers yes here.
        return true;
    }
    // A name that is no file and a "no" both end here, with the text selected for typing another.
    txtFilename->setFocus(Qt::OtherFocusReason);
    txtFilename->selectAll();
    return false;
}

// Checks, collects, builds the row and hands it to the owner. Each early return leaves the window
// open with its input, and only the last step sets m_inputOK.
void frmDocNewBase::cmdOK_Click()
{
    if (!ValidateInput(true) || !MayReplaceFile())
        return;
    CollectData();
    QString rowXml;
    if (!GetData(rowXml))
        return;
    if (!m_events) {
        ThisUtils::ShowErrorMsg(kNoOwner);
        return;
    }
    // The owner works on a copy and may change the name. m_fileName takes it over only after
    // success, so a failed try leaves the collected name.
    QString fileName = m_fileName;
    QString error;
    bool canceled = false;
    m_events->DataToAddAction(m_guid, rowXml, fileName, error, canceled);
    if (!error.isEmpty()) {
        ThisUtils::ShowErrorMsg(error);
        return;
    }
    // The user closed a question of the generation: nothing made, the input stays for another try.
    if (canceled)
        return;
    m_fileName = fileName;
    m_inputOK = true;
    accept();
}

void frmDocNewBase::cmdCancel_Click()
{
    m_inputOK = false;
    reject();
}

void frmDocNewBase::closeEvent(QCloseEvent *event)
{
    m_inputOK = false;
    QDialog::closeEvent(event);
}

void frmDocNewBase::cmdBrowseFile_Click()
{
    // Created on first use and kept for later calls. The filters are set anew each time, since the
    // type may have changed in between.
    if (!cmdlgDoc) {
        cmdlgDoc = new pelk::FileDialog(this);
        cmdlgDoc->setObjectName(QStringLiteral("cmdlgDoc"));
        cmdlgDoc->setWindowTitle(QStringLiteral("输入文档文件名"));
        // A save dialog: it asks before it names an existing file, and the folder must exist.
        cmdlgDoc->setAcceptMode(QFileDialog::AcceptSave);
        cmdlgDoc->setFileMode(QFileDialog::AnyFile);
    }
    const QString filter = BrowseFilter();
    cmdlgDoc->setNameFilters(nameFilters(filter.trimmed().isEmpty() ? kAllFiles : filter + u'|' + kAllFiles));
    const QString preset = txtFilename->text().trimmed();
    if (!preset.isEmpty()) {
        const QFileInfo info(preset);
        // A folder that does not exist is not set, while the file name is proposed either way.
        if (info.absoluteDir().exists())
            cmdlgDoc->setDirectory(info.absoluteDir());
        cmdlgDoc->proposeFileName(info.fileName());
    }
    if (cmdlgDoc->exec() != QDialog::Accepted || cmdlgDoc->selectedFiles().isEmpty())
        return;
    const QString chosen = cmdlgDoc->selectedFiles().constFirst();
    // The name is not completed here. If the type in force wants another extension, a later
    // CompleteBox changes the name, which then no longer equals m_confirmedName.
    txtFilename->setText(chosen);
    // Only the very name the dialog asked about counts as answered; a completed one is asked again.
    m_confirmedName = chosen;
}

void frmDocNewBase::UpdateMenu()
{
    for (QAction *action : m_menu->actions()) {
        // The separator carries no key and is passed over.
        if (action->data().toString() == u"CLEAR")
            action->setEnabled(!m_tplGuid.isEmpty());
    }
}

void frmDocNewBase::cmdBrowsePush_Click()
{
    UpdateMenu();
    // Opens the menu at the button's lower left corner.
    m_menu->popup(cmdBrowsePush->mapToGlobal(QPoint(0, cmdBrowsePush->height())));
}

void frmDocNewBase::RunMenuEntry(const QString &sKey)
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
    // Also runs after a search that brought nothing; it works from the held template, so the state
    // stays the same. An unknown key has returned before this point.
    AfterTemplateEntry();
}

void frmDocNewBase::FindTemplate()
{
    if (!m_host)
        return;
    QVariant result;
    // A refused or cancelled search leaves the dialog as it was; the host has told the user why.
    if (!m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("tpl.find")), &result, this))
        return;
    const QString rowXml = result.toString();
    if (rowXml.trimmed().isEmpty())
        return;
    PcuGeneralItems row;
    // TakeTemplate comes before the assignments, so a derived dialog that refuses the row leaves
    // the former template held.
    if (!row.Parse(rowXml) || !TakeTemplate(row))
        return;
    m_tplGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
    m_tplName = row.GetItemValueByName(QStringLiteral("tpl_name"));
    txtTplName->setText(m_tplName);
}

bool frmDocNewBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFilename) {
        if (event->type() == QEvent::FocusOut) {
            // Focus lost to a message box or a pop-up is no leaving of the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                CompleteBox();
        } else if (event->type() == QEvent::KeyPress) {
            const std::optional<qint32> code = ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
            if (code && (*code == 13 || *code == 10)) {
                // Moving the focus makes the box lose it, so Enter completes the name through the
                // branch above. Returning true keeps the key from going further.
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- 新建文档 ----

frmDocNew::frmDocNew(QWidget *parent) : frmDocNewBase(parent)
{
    setObjectName(QStringLiteral("frmDocNew"));
    setWindowTitle(QStringLiteral("新建文档"));
    BuildCommonControls();
    lblFileType = ThisUtils::NamedLabel(this, "lblFileType", QStringLiteral("文件类型："));
    icDocFileType = new QComboBox(this);
    icDocFileType->setObjectName(QStringLiteral("icDocFileType"));
    // Locked against typing: a type is chosen from the list only.
    icDocFileType->setEditable(false);
    // The extension a name gets follows the type.
    connect(icDocFileType, &QComboBox::activated, this, [this] {
        // The activated signal comes from a choice by the user and not from setCurrentIndex, so
        // loading and selecting from code do not rewrite the name. An empty box is left alone.
        if (!txtFilename->text().trimmed().isEmpty())
            CompleteBox();
    });

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(pciCaseID, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txtTplName, 1, 1);
    grid->addWidget(cmdBrowsePush, 1, 2);
    // Shares the cell with cmdBrowsePush; being hidden, it takes no room.
    grid->addWidget(cmdBrowse, 1, 2);
    grid->addWidget(lblFileType, 2, 0);
    grid->addWidget(icDocFileType, 2, 1, 1, 2);
    grid->addWidget(Label1, 3, 0);
    grid->addWidget(txtFilename, 3, 1);
    grid->addWidget(cmdBrowseFile, 3, 2);
    FinishLayout(grid, 4);
    // Tabbing starts at the file name and goes through the buttons before the case, the template
    // and the type.
    QWidget *order[] = {txtFilename, cmdBrowseFile, cmdOK, cmdCancel, pciCaseID, cmdBrowsePush, icDocFileType};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

frmDocNew::~frmDocNew() = default;

void frmDocNew::InitControls()
{
    icDocFileType->clear();
    QString dataXml;
    if (m_lookup && m_lookup->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), dataXml, QStringLiteral("_type_"), true,
                                               true)
        && m_binder->LoadXml(dataXml))
        m_binder->ImageCombo_LoadData(icDocFileType, QStringLiteral("_type_"), QStringLiteral("_code_"),
                                      QStringLiteral("_name_"), QStringLiteral("rml_fmt_flag"), {},
                                      QStringLiteral("editable_flag"), QStringLiteral("0"), QStringLiteral("!="));
    // Record formats are written by their record forms, never started as a file.
    for (int i = icDocFileType->count() - 1; i >= 0; --i) {
        // The tag holds "rml_fmt_flag" from the load above. Going from the end keeps the remaining
        // indexes right after a removal.
        if (ThisUtils::StrToLong(icDocFileType->itemData(i, PcuDataCtrlHelper::TagRole).toString(), 0) != 0)
            icDocFileType->removeItem(i);
    }
    // Leaves no type chosen, so one the user has not picked cannot slip through ValidateInput.
    icDocFileType->setCurrentIndex(-1);
}

bool frmDocNew::SetData(const QString &sDataXml)
{
    // Loads the lists first, since ShowData selects the row's type in them.
    EnsureLoaded();
    PcuGeneralItems row;
    QString error;
    if (!row.Parse(sDataXml, false, {}, &error)) {
        ThisUtils::ShowErrorMsg(error.isEmpty() ? QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。") : error);
        return false;
    }
    // A column that is absent keeps the held value, so a row can name the case alone and leave the
    // file type as it was.
    if (row.GetItemByName(QStringLiteral("case_guid")))
        m_caseGuid = row.GetItemValueByName(QStringLiteral("case_guid"));
    if (row.GetItemByName(QStringLiteral("case_id")))
        m_caseID = row.GetItemValueByName(QStringLiteral("case_id"));
    if (row.GetItemByName(QStringLiteral("doc_file_type")))
        m_docFileType = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("doc_file_type")), 0);
    ShowData();
    return true;
}

void frmDocNew::ShowData()
{
    ShowCommonData();
    // A type that is not in the list shows as no selection instead of the entry chosen before.
    if (!m_binder->ImageCombo_SelectItemByIDString(icDocFileType, QString::number(m_docFileType)))
        icDocFileType->setCurrentIndex(-1);
}

bool frmDocNew::ValidateInput(bool bShowMsg)
{
    if (!CheckFileName(bShowMsg))
        return false;
    // A held template gives the type, so the combo matters only without one.
    if (m_tplGuid.isEmpty() && icDocFileType->currentIndex() < 0) {
        if (bShowMsg)
            ThisUtils::ShowErrorMsg(QStringLiteral("请选择文档文件的类型。"));
        // A hidden or disabled combo cannot take the focus.
        if (icDocFileType->isVisible() && icDocFileType->isEnabled())
            icDocFileType->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// With nothing selected m_docFileType stays as it is. That keeps a template's type that is not in
// the list, which TakeTemplate stored while clearing the selection.
void frmDocNew::CollectOwnData()
{
    QString id;
    if (icDocFileType->currentIndex() >= 0 && m_binder->ImageCombo_GetSelectedItemIDString(icDocFileType, id)
        && !id.isEmpty())
        m_docFileType = ThisUtils::StrToLong(id, 0);
}

bool frmDocNew::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    // CollectData generates this guid, so it has to run before the row is built.
    row.Add(QStringLiteral("_guid_"), m_guid);
    row.Add(QStringLiteral("case_guid"), m_caseGuid);
    row.Add(QStringLiteral("create_emp_guid"), m_author);
    row.Add(QStringLiteral("doc_file_type"), QString::number(m_docFileType));
    row.Add(QStringLiteral("file_name"), m_fileName);
    row.Add(QStringLiteral("tpl_guid"), m_tplGuid);
    return SaveRow(row, sDataXml);
}

qint32 frmDocNew::EffectiveFileType() const
{
    // The file is made in the template's type while one is held, else in the selected one.
    if (!m_tplGuid.isEmpty())
        return m_docFileType;
    QString id;
    // 0 stands for no type; TypeColumn answers it with an empty text, and names then keep the
    // extension they have.
    if (icDocFileType->currentIndex() < 0 || !m_binder->ImageCombo_GetSelectedItemIDString(icDocFileType, id))
        return 0;
    return ThisUtils::StrToLong(id, 0);
}

// Empty without a lookup manager, for type 0 and for a type that has no row, so callers need to
// handle just the empty text.
QString frmDocNew::TypeColumn(qint32 nType, const QString &sColumn) const
{
    if (!m_lookup || nType == 0)
        return {};
    const PcuGeneralItemsPtr row = m_lookup->QueryLookupDataRowData(QStringLiteral("s_s_doc_file_type"),
                                                                    QStringLiteral("_type_"), QString::number(nType));
    return row ? row->GetItemValueByName(sColumn).trimmed() : QString();
}

QString frmDocNew::DefaultExtension() const
{
    return TypeColumn(EffectiveFileType(), QStringLiteral("_code_")).toLower();
}

// With the name "Text" and the code "TXT" this gives "Text (*.txt)|*.txt", a pair that nameFilters
// leaves as it is. Without a code it is empty, and the browse dialog offers all files only.
QString frmDocNew::BrowseFilter() const
{
    const qint32 type = EffectiveFileType();
    const QString code = TypeColumn(type, QStringLiteral("_code_")).toLower();
    if (code.isEmpty())
        return {};
    return TypeColumn(type, QStringLiteral("_name_")) + QStringLiteral(" (*.") + code + QStringLiteral(")|*.") + code;
}

// Accepts every template. Its type is held even if the list lacks it; the combo then shows no
// selection, and EffectiveFileType goes by the held value.
bool frmDocNew::TakeTemplate(const PcuGeneralItems &cRow)
{
    m_docFileType = ThisUtils::StrToLong(cRow.GetItemValueByName(QStringLiteral("tpl_file_type")), 0);
    if (!m_binder->ImageCombo_SelectItemByIDString(icDocFileType, QString::number(m_docFileType)))
        icDocFileType->setCurrentIndex(-1);
    return true;
}

// Locks the type while a template decides it. The name is completed again because the type in
// force may have changed: "a.txt" becomes "a.doc" under a "doc" template, and after clearing, the
// combo's type counts again.
void frmDocNew::AfterTemplateEntry()
{
    const bool held = !m_tplGuid.isEmpty();
    lblFileType->setEnabled(!held);
    icDocFileType->setEnabled(!held);
    txtTplName->setEnabled(held);
    if (!txtFilename->text().trimmed().isEmpty())
        CompleteBox();
}
