// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocNew.h"

#include "CaseThisUtils.h"
#include "ICaseDocDialogEvents.h"

#include "IPelkHost.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"
#include "mduPelk.h"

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

// Collects the data of a new case document that starts either from a library template or as a
// blank file of a chosen type. m_tplGuid decides which: while it is empty a file type has to be
// selected, and while it is set the type comes from the template and the type combo is locked.
// SetData puts a row into m_rec and shows it, the menu entries change template and types, and
// GetData writes the held values out again. The type list has to be filled before a template is
// searched, because FindTemplate checks the template's type against it.
const QString kNoTemplate = QStringLiteral("(未指定模板)");
const QString kNotEditableTpl = QStringLiteral("该模板的文件类型不能在系统中编辑，不能用它新建卷宗文档。请选择其他模板。");

// A whole number, or nullopt: a template row's type columns that are missing or not numbers name no
// category and no file type.
std::optional<qint32> wholeNumber(const QString &sText)
{
    // Empty text, "3a" and a number beyond 32 bits leave ok false and give nullopt, while "0"
    // gives a real 0. Callers can so tell a missing type from type 0.
    bool ok = false;
    const qint32 value = sText.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

} // namespace

frmCaseDocNew::frmCaseDocNew(QWidget *parent) : frmCaseDocBase(parent)
{
    setObjectName(QStringLiteral("frmCaseDocNew"));
    setWindowTitle(QStringLiteral("新建卷宗文档"));
    // The grid below places lblCaseID, txtCaseID, lblDocID and txtDocID, which are not created in
    // this constructor, so this call has to come first.
    BuildCommonControls();
    lblTplName = ThisUtils::NamedLabel(this, "lblTplName", QStringLiteral("模　　板："));
    BuildTemplatePicker(txtTplName, cmdBrowsePush, cmdBrowse, m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
    // The action's data is the key, so a menu choice and the "CLEAR" call in AfterLoad run through
    // the same method.
    connect(m_menu, &QMenu::triggered, this, [this](QAction *action) { RunMenuEntry(action->data().toString()); });
    connect(cmdBrowsePush, &QPushButton::clicked, this, [this] { cmdBrowsePush_Click(); });

    auto *grid = new QGridLayout;
    grid->addWidget(lblCaseID, 0, 0);
    grid->addWidget(txtCaseID, 0, 1);
    grid->addWidget(lblDocID, 0, 2);
    grid->addWidget(txtDocID, 0, 3);
    grid->addWidget(lblTplName, 1, 0);
    auto *tpl = new QHBoxLayout;
    tpl->addWidget(txtTplName, 1);
    tpl->addWidget(cmdBrowsePush);
    tpl->addWidget(cmdBrowse);
    grid->addLayout(tpl, 1, 1, 1, 3);
    FinishFileLayout(grid, txtTplName, cmdBrowsePush);
}

frmCaseDocNew::~frmCaseDocNew() = default;

void frmCaseDocNew::SetOption(const QString &sOptionXml)
{
    PcuGeneralItems options;
    if (!options.Parse(sOptionXml))
        return;
    // Takes effect in InitControls, which sets the box read-only; setting the option does not
    // touch the box itself.
    m_caseInput = OptionOn(options, QStringLiteral("case_input"));
}

void frmCaseDocNew::InitControls()
{
    LoadDocTypes(true);
    LoadDocCategories();
    icDocFileType->clear();
    if (LoadList(QStringLiteral("s_s_doc_file_type"), true))
        m_binder->ImageCombo_LoadData(icDocFileType, QStringLiteral("_type_"), QStringLiteral("_code_"),
                                      QStringLiteral("_name_"), QStringLiteral("rml_fmt_flag"), {},
                                      QStringLiteral("editable_flag"), QStringLiteral("0"), QStringLiteral("!="));
    // Record formats are written by their record forms, never started from a file.
    for (int i = icDocFileType->count() - 1; i >= 0; --i) {
        // Counting down keeps the indexes still to be visited valid: after item 3 is removed,
        // items 2, 1 and 0 are where they were.
        if (ThisUtils::StrToLong(icDocFileType->itemData(i, PcuDataCtrlHelper::TagRole).toString(), 0) != 0)
            icDocFileType->removeItem(i);
    }
    // Nothing is preselected, so ValidateInput can tell a forgotten choice by the index -1.
    icDocFileType->setCurrentIndex(-1);
    LoadEmps();
    txtCaseID->setReadOnly(!m_caseInput);
    ShowEditReadOnly(txtCaseID, !m_caseInput);
}

// Starts without a template by way of the menu's own path, which also sets the placeholder text
// and the enabled states.
void frmCaseDocNew::AfterLoad()
{
    RunMenuEntry(QStringLiteral("CLEAR"));
}

bool frmCaseDocNew::SetData(const QString &sDataXml)
{
    // The lists have to be loaded before ShowData can select anything in them. It runs even when
    // the row then turns out to be unreadable.
    EnsureLoaded();
    PcuGeneralItems row;
    QString error;
    if (!row.Parse(sDataXml, false, {}, &error)) {
        ThisUtils::ShowErrorMsg(error.isEmpty() ? QStringLiteral("读取数据出错：数据的格式不正确，请刷新后再试。") : error);
        return false;
    }
    ReadOptionalKeys(row);
    m_rec.title = row.GetItemValueByName(QStringLiteral("doc_title"));
    m_rec.protect = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("protect_flag")), 0) != 0;
    LookupRowCase();
    ShowData();
    return true;
}

void frmCaseDocNew::ShowData()
{
    ShowCommonData();
}

bool frmCaseDocNew::ValidateInput(bool bShowMsg)
{
    // The checks stop at the first failure, so the user gets one message at a time.
    if (!CheckCase(bShowMsg) || !CheckDocType(bShowMsg) || !CheckAuthor(bShowMsg))
        return false;
    // With a template held, FindTemplate has already set the file type, so the combo is not asked.
    if (m_tplGuid.isEmpty() && icDocFileType->currentIndex() < 0)
        return FailCheck(icDocFileType, QStringLiteral("请选择文档文件的类型。"), bShowMsg);
    return CheckTitle(bShowMsg);
}

bool frmCaseDocNew::GetData(QString &sDataXml)
{
    PcuGeneralItems row;
    AddCommonHead(row);
    row.Add(QStringLiteral("doc_file_guid"), m_rec.docFileGuid);
    row.Add(QStringLiteral("doc_file_type"), QString::number(m_rec.docFileType));
    // The column is left out while no local file name is known, instead of being sent empty.
    if (!m_rec.fileName.isEmpty())
        row.Add(QStringLiteral("file_name"), m_rec.fileName);
    AddCommonTail(row, m_tplGuid);
    return SaveRow(row, sDataXml);
}

QString frmCaseDocNew::RaiseStoreEvent(QString &sRowXml, bool &bStayOpen)
{
    return RaiseAddWithLocalFile(sRowXml, bStayOpen);
}

void frmCaseDocNew::OnStoreFailed()
{
    ForgetLocalFile();
}

void frmCaseDocNew::OnSkinFileButton(const QIcon &cIcon)
{
    cmdBrowsePush->setIcon(cIcon);
    cmdBrowsePush->setText(QString());
}

void frmCaseDocNew::UpdateMenu()
{
    EnableTemplateClear(m_menu, !m_tplGuid.isEmpty());
}

void frmCaseDocNew::cmdBrowsePush_Click()
{
    UpdateMenu();
    PopupTemplateMenu(m_menu, cmdBrowsePush);
}

// An unknown key returns before AfterTemplateEntry and changes nothing. After a cancelled "FIND"
// that method still runs, but it works from the held state, so the enabled states come out as
// before.
void frmCaseDocNew::RunMenuEntry(const QString &sKey)
{
    if (sKey == u"FIND")
        FindTemplate();
    else if (sKey == u"CLEAR")
        ClearTemplate();
    else
        return;
    AfterTemplateEntry();
}

// Every test comes before the first assignment, so a refused template leaves the former one held.
void frmCaseDocNew::FindTemplate()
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
    if (!row.Parse(rowXml))
        return;
    const std::optional<qint32> fileType = wholeNumber(row.GetItemValueByName(QStringLiteral("tpl_file_type")));
    // Only a template the system can edit as a document starts one: any other would be stored and
    // then refused by the editor.
    bool editable = false;
    // The combo holds just the types InitControls kept, so being in the list is the test. The
    // number is compared in its plain form: a column text of " 07 " is read as 7 and matches the
    // key "7".
    if (fileType) {
        for (int i = 0; i < icDocFileType->count() && !editable; ++i)
            editable = PcuDataCtrlHelper::GetIDStringFromKey(
                           icDocFileType->itemData(i, PcuDataCtrlHelper::KeyRole).toString()) == QString::number(*fileType);
    }
    if (!editable) {
        ThisUtils::ShowErrorMsg(kNotEditableTpl);
        return;
    }
    m_tplGuid = row.GetItemValueByName(QStringLiteral("_guid_"));
    m_tplName = row.GetItemValueByName(QStringLiteral("tpl_name"));
    const std::optional<qint32> docType = wholeNumber(row.GetItemValueByName(QStringLiteral("tpl_type")));
    m_rec.docType = docType.value_or(0);
    // fileType has a value here, since editable turns true only inside the check on it.
    m_rec.docFileType = *fileType;
    txtTplName->setText(m_tplName);
    if (docType)
        SelectByID(icDocType, *docType);
    else
        icDocType->setCurrentIndex(-1);
    SelectByID(icDocFileType, m_rec.docFileType);
}

// The document type and file type stay as the template set them; AfterTemplateEntry then unlocks
// both combos.
void frmCaseDocNew::ClearTemplate()
{
    m_tplGuid.clear();
    m_tplName.clear();
    txtTplName->setText(kNoTemplate);
}

void frmCaseDocNew::AfterTemplateEntry()
{
    const bool held = !m_tplGuid.isEmpty();
    // The category is locked only if the template brought one that is in the list; otherwise the
    // user still has to choose it.
    icDocType->setEnabled(!held || icDocType->currentIndex() < 0);
    lblDocType->setEnabled(icDocType->isEnabled());
    icDocFileType->setEnabled(!held);
    lblFileType->setEnabled(!held);
    txtTplName->setEnabled(held);
    // A title already typed is kept. After "CLEAR" the name is empty, so an empty title stays
    // empty.
    if (txtTitle->text().trimmed().isEmpty())
        txtTitle->setText(m_tplName);
}
