// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCaseDocBase.h"

#include "CaseThisUtils.h"
#include "SkinClientUtils.h"
#include "ICaseDocDialogEvents.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"
#include "PelkInterfaceEnums.h"

#include "PcuDataCtrlHelper.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "XmlDocument.h"

#include "PelkMessage.h"
#include "PelkFileDialog.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <filesystem>

namespace {

// Carries the common part of the case document dialogs: controls, lookup lists, the held record
// m_rec, checks and the store sequence. The host gives access to the lookup data, EnsureLoaded
// fills the controls once, and cmdOK_Click takes the input through checking, collecting, writing
// as XML and storing by way of the owner's events. Derived dialogs supply the steps that differ
// through virtual methods. A case is held as a GUID and number pair confirmed by the owner, and
// the document number shown for a new document is a preview that is asked for again when the case
// or author changes.
const QString kDocFileTypeList = QStringLiteral("s_s_doc_file_type");
const QString kNoOwner = pce2::ThisUtils::NoOwnerText();

} // namespace

frmCaseDocBase::frmCaseDocBase(QWidget *parent) : QDialog(parent), m_binder(std::make_unique<PcuDataCtrlHelper>())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

frmCaseDocBase::~frmCaseDocBase()
{
    // Unregistering takes place only if registration succeeded, so the host is not left with a
    // pointer to a destroyed dialog.
    if (m_registered && m_host)
        m_host->UnRegisterSkinClient(this);
}

// Creates the shared controls without placing them. The derived constructor must call this before
// it builds its grid, because the layout methods use these pointers. The event filter installed on
// the edits and combos is what brings their focus and key events to eventFilter.
void frmCaseDocBase::BuildCommonControls()
{
    const auto edit = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->installEventFilter(this);
        return box;
    };
    const auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->installEventFilter(this);
        box->setMinimumContentsLength(12);
        return box;
    };
    lblCaseID = ThisUtils::NamedLabel(this, "lblCaseID", QStringLiteral("卷宗编号："));
    txtCaseID = edit("txtCaseID");
    lblDocID = ThisUtils::NamedLabel(this, "lblDocID", QStringLiteral("文档编号："));
    txtDocID = edit("txtDocID");
    txtDocID->setReadOnly(true);
    lblFileType = ThisUtils::NamedLabel(this, "lblFileType", QStringLiteral("文件类型："));
    icDocFileType = combo("icDocFileType");
    lblDocType = ThisUtils::NamedLabel(this, "lblDocType", QStringLiteral("文档类别："));
    icDocType = combo("icDocType");
    lblDocCategory = ThisUtils::NamedLabel(this, "lblDocCategory", QStringLiteral("特殊文档："));
    icDocCategory = combo("icDocCategory");
    lblTitle = ThisUtils::NamedLabel(this, "lblTitle", QStringLiteral("标　　题："));
    txtTitle = edit("txtTitle");
    lblRemark = ThisUtils::NamedLabel(this, "lblRemark", QStringLiteral("备　　注："));
    txtRemark = edit("txtRemark");
    lblEmp = ThisUtils::NamedLabel(this, "lblEmp", QStringLiteral("作　　者："));
    icEmp = combo("icEmp");
    chkProtect = new QCheckBox(QStringLiteral("该文档不对外共享"), this);
    chkProtect->setObjectName(QStringLiteral("chkProtect"));
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The activated signal comes from a user's choice and not from a selection made in code, so
    // showing a stored row does not tick the protect box by itself.
    connect(icDocType, &QComboBox::activated, this, [this] { icDocType_Click(); });
    connect(icEmp, &QComboBox::activated, this, [this] { icEmp_Click(); });
}

// Call this once the other rows are in the grid: the button row spans the columns counted at that
// moment. The fixed size constraint then keeps the window at the layout's size hint.
void frmCaseDocBase::FinishLayout(QGridLayout *grid, int nButtonRow)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, nButtonRow, 0, 1, grid->columnCount());
    grid->setColumnMinimumWidth(1, 170);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(grid);
}

// Must come before the first EnsureLoaded, which reads the lists through m_lookup and registers
// with the host just once. It must also come before SetData, since it makes the current employee
// the author and would overwrite the one from the row.
void frmCaseDocBase::SetHostObj(IPelkHost *cIHostObj)
{
    m_host = cIHostObj;
    if (!m_host)
        return;
    QObject *object = nullptr;
    if (m_host->QueryObject(HOID_LOOKUPDATAMGR, object))
        m_lookup = qobject_cast<PdsLookupDataMgr *>(object);
    m_currentEmp = m_host->GetCurrentEmpGUID();
    m_rec.author = m_currentEmp;
}

// Runs the first load on demand. It cannot happen in the base constructor, because InitControls
// and ShowData are virtual and the derived controls do not exist yet at that point.
void frmCaseDocBase::EnsureLoaded()
{
    if (m_loaded)
        return;
    // Set before the work starts, so a call that comes back here during loading returns at once
    // instead of loading twice.
    m_loaded = true;
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    InitControls();
    ShowData();
    AfterLoad();
}

// Blocks until the dialog closes. m_inputOK is reset first, so an early return or a cancelled
// dialog reads as not confirmed even if the same object was confirmed before.
void frmCaseDocBase::ShowModal(QWidget *ParentForm)
{
    EnsureLoaded();
    m_inputOK = false;
    // The outage was told when the row's case was asked for; a dialog without its case could only
    // ask the user for one.
    if (m_caseUnreachable)
        return;
    ThisUtils::PositionForm(this, ParentForm);
    setWindowModality(Qt::ApplicationModal);
    exec();
}

void frmCaseDocBase::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdCancel, "btn.cancel.gif"}, {cmdOK, "btn.ok.gif"}});
    const QIcon file = cINewSkin->GetSmallIcon(QStringLiteral("btn.file.gif"), QStringLiteral("@pic"));
    // Without a picture the button keeps its "..." text, since the derived handler may remove the
    // text when it sets the icon.
    if (!file.isNull())
        OnSkinFileButton(file);
}

// ---- shared with the update dialog ----

bool frmCaseDocBase::OptionOn(const PcuGeneralItems &cOptions, const QString &sName)
{
    // A missing option reads as "1" and is therefore on, while "0" turns it off.
    return ThisUtils::StrToLong(cOptions.GetItemValueByName(sName, QStringLiteral("1")), 0) != 0;
}

bool frmCaseDocBase::IsRegularFile(const QString &sPath)
{
    if (sPath.isEmpty())
        return false;
    // The error code overload reports a bad path or denied access through the return value instead
    // of throwing into the event loop.
    std::error_code error;
    // Follows links: a link counts as what it points to.
    return std::filesystem::is_regular_file(std::filesystem::path(sPath.toStdString()), error) && !error;
}

// Builds a filter string of description and pattern pairs joined by bars from the addable rows of
// the file type list. A row named Text with code txt adds "|Text(*.txt)|*.txt". Without a lookup
// manager or a readable list the result is empty, and the file dialog then gets no name filters.
QString frmCaseDocBase::AddableFileFilter(PdsLookupDataMgr *cLookup)
{
    QString listXml;
    if (!cLookup || !cLookup->GetLookupDataXml(kDocFileTypeList, listXml, QStringLiteral("_type_"), true, true))
        return {};
    pelk::xml::Document list;
    if (!list.loadXml(listXml))
        return {};
    QString filter;
    for (const pelk::xml::Node &row : list.selectNodes(QStringLiteral("/data/row[not(@index='0')]"))) {
        QString name;
        QString code;
        QString addable;
        for (const pelk::xml::Node &col : row.selectNodes(QStringLiteral("col"))) {
            const QString field = col.attribute(QStringLiteral("name"));
            if (field.compare(u"_name_", Qt::CaseInsensitive) == 0)
                name = col.attribute(QStringLiteral("value"));
            else if (field.compare(u"_code_", Qt::CaseInsensitive) == 0)
                code = col.attribute(QStringLiteral("value"));
            else if (field.compare(u"addable_flag", Qt::CaseInsensitive) == 0)
                addable = col.attribute(QStringLiteral("value"));
        }
        if (ThisUtils::StrToLong(addable, 0) != 0)
            filter += u'|' + name + QStringLiteral("(*.") + code + QStringLiteral(")|*.") + code;
    }
    // Each entry was added with a leading bar; this drops the first one. On an empty filter it
    // stays empty.
    return filter.mid(1);
}

// Turns the bar-separated pairs into Qt's form. "Text(*.txt)|*.txt" becomes the single entry
// "Text(*.txt)", while "Text|*.txt" becomes "Text (*.txt)". A last part without a partner is
// ignored.
QStringList frmCaseDocBase::QtNameFilters(const QString &sFilter)
{
    QStringList filters;
    const QStringList parts = sFilter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        if (pattern.isEmpty())
            continue;
        // Qt reads the patterns from the description's last parentheses.
        filters.append(desc.endsWith(u'(' + pattern + u')') ? desc : desc + QStringLiteral(" (") + pattern + u')');
    }
    return filters;
}

// Returns false in every case, so a check can report and fail in one statement. Focus moves only
// to a control that is visible and enabled; the message does not depend on that.
bool frmCaseDocBase::FailCheck(QWidget *cControl, const QString &sMsg, bool bShowMsg)
{
    if (bShowMsg)
        ThisUtils::ShowErrorMsg(sMsg);
    if (cControl && cControl->isVisible() && cControl->isEnabled()) {
        cControl->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(cControl))
            edit->selectAll();
    }
    return false;
}

// The dialog is created on first use and kept in the caller's pointer, with cOwner as its Qt
// parent, so later calls reuse it. The filters are set anew each time. Cancelling gives an empty
// string.
QString frmCaseDocBase::BrowseFile(QWidget *cOwner, QFileDialog *&cDialog, const QString &sFileName,
                                   const QString &sFilter)
{
    if (!cDialog) {
        // It tells a missing file itself, plainly: the name preset may be a stored one.
        cDialog = new pelk::FileDialog(cOwner);
        cDialog->setObjectName(QStringLiteral("cmdlgFile"));
        cDialog->setWindowTitle(QStringLiteral("选择添加到卷宗的文档"));
        cDialog->setFileMode(QFileDialog::ExistingFile);
        cDialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
    cDialog->setNameFilters(QtNameFilters(sFilter));
    if (!sFileName.isEmpty()) {
        const QFileInfo preset(sFileName);
        // A stored name may point to a folder that does not exist on this machine; the dialog then
        // stays in its current folder.
        if (preset.absoluteDir().exists())
            cDialog->setDirectory(preset.absoluteDir());
        cDialog->selectFile(preset.fileName());
    }
    if (cDialog->exec() != QDialog::Accepted || cDialog->selectedFiles().isEmpty())
        return {};
    return cDialog->selectedFiles().constFirst();
}

void frmCaseDocBase::ShowEditReadOnly(QLineEdit *edit, bool bReadOnly)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, bReadOnly ? QApplication::palette().color(QPalette::Window) : QColor(255, 255, 255));
    edit->setPalette(palette);
}

// ---- lists ----

bool frmCaseDocBase::LoadList(const QString &sList, bool bSortByType)
{
    if (!m_lookup)
        return false;
    QString dataXml;
    const bool read = bSortByType ? m_lookup->GetLookupDataXml(sList, dataXml, QStringLiteral("_type_"), true, true)
                                  : m_lookup->GetLookupDataXml(sList, dataXml);
    return read && m_binder->LoadXml(dataXml);
}

// The protect flag is kept as the tag of an entry; icDocType_Click reads it back to decide whether
// the new document should be marked as protected.
void frmCaseDocBase::LoadDocTypes(bool bAddableOnly)
{
    icDocType->clear();
    if (!LoadList(QStringLiteral("s_s_doc_type"), true))
        return;
    if (bAddableOnly)
        m_binder->ImageCombo_LoadData(icDocType, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                      QStringLiteral("protect_flag"), {}, QStringLiteral("addable_flag"),
                                      QStringLiteral("0"), QStringLiteral("!="));
    else
        m_binder->ImageCombo_LoadData(icDocType, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                      QStringLiteral("protect_flag"));
}

void frmCaseDocBase::LoadDocCategories()
{
    icDocCategory->clear();
    if (!LoadList(QStringLiteral("s_s_doc_category"), true))
        return;
    if (!m_binder->ImageCombo_LoadData(icDocCategory, QStringLiteral("_type_"), QStringLiteral("_name_"), {},
                                       QStringLiteral("tag")))
        return;
    // Kind 0 is the dialog's own "not special" entry; a list row of kind 0 would give a second entry
    // with its key, which no choice could tell apart.
    const QString notSpecial = PcuDataCtrlHelper::GenerateKeyFromIDString(QStringLiteral("0"));
    // Counting down keeps the remaining indexes valid while entries are removed.
    for (int i = icDocCategory->count() - 1; i >= 0; --i) {
        if (icDocCategory->itemData(i, PcuDataCtrlHelper::KeyRole).toString().compare(notSpecial, Qt::CaseInsensitive) == 0)
            icDocCategory->removeItem(i);
    }
    icDocCategory->insertItem(0, QStringLiteral("（非特殊文档）"));
    // The entry gets the same kind of key as the list rows, so SelectByID with 0 finds it and
    // SelectedID gives 0 back, just as for a loaded category.
    icDocCategory->setItemData(0, notSpecial, PcuDataCtrlHelper::KeyRole);
    icDocCategory->setCurrentIndex(0);
}

// The employee GUID is the key of an entry, so m_rec.author can be selected and read back
// directly.
void frmCaseDocBase::LoadEmps()
{
    icEmp->clear();
    if (LoadList(QStringLiteral("nl.emplist"), false))
        m_binder->ImageCombo_LoadData(icEmp, QStringLiteral("emp_guid"), QStringLiteral("emp_id"),
                                      QStringLiteral("emp_name"), QStringLiteral("_guid_"));
}

// Gives an empty string when nothing is selected. Callers rely on that to keep the value they
// already hold.
QString frmCaseDocBase::SelectedID(QComboBox *combo) const
{
    QString id;
    if (combo->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemIDString(combo, id);
    return id;
}

QString frmCaseDocBase::SelectedTag(QComboBox *combo) const
{
    QString tag;
    if (combo->currentIndex() >= 0)
        m_binder->ImageCombo_GetSelectedItemTag(combo, tag);
    return tag;
}

void frmCaseDocBase::SelectByID(QComboBox *combo, qint32 nId)
{
    m_binder->ImageCombo_SelectItemByIDString(combo, QString::number(nId));
}

// ---- data ----

void frmCaseDocBase::ReadOptionalKeys(const PcuGeneralItems &cRow)
{
    // Presence is tested apart from the value: a key missing from the row leaves the held value,
    // such as the current employee as author, while a key that is present but empty clears it.
    const auto has = [&cRow](const char *name) { return cRow.GetItemByName(QLatin1String(name)) != nullptr; };
    const auto text = [&cRow](const char *name) { return cRow.GetItemValueByName(QLatin1String(name)); };
    const auto number = [&text](const char *name) { return ThisUtils::StrToLong(text(name), 0); };
    if (has("case_guid"))
        m_rec.caseGuid = text("case_guid");
    if (has("case_id"))
        m_rec.caseID = text("case_id");
    if (has("create_emp_guid"))
        m_rec.author = text("create_emp_guid");
    if (has("doc_file_type"))
        m_rec.docFileType = number("doc_file_type");
    if (has("doc_type"))
        m_rec.docType = number("doc_type");
    if (has("doc_category"))
        m_rec.docCategory = number("doc_category");
}

// Prefers the GUID and falls back to the number when the row has no GUID. A row with neither asks
// nothing and counts as reachable. The result decides whether ShowModal opens the dialog at all.
void frmCaseDocBase::LookupRowCase()
{
    bool unreachable = false;
    if (!m_rec.caseGuid.isEmpty())
        LookupCase(m_rec.caseGuid, true, &unreachable);
    else if (!m_rec.caseID.isEmpty())
        LookupCase(m_rec.caseID, false, &unreachable);
    m_caseUnreachable = unreachable;
}

bool frmCaseDocBase::LookupCase(QString sKey, bool bByGuid, bool *bUnreachable)
{
    // The key is taken by value: callers pass the held field this clears.
    m_rec.caseID.clear();
    m_rec.caseGuid.clear();
    return AskOwnerForCase(m_events, sKey, bByGuid, m_rec.caseGuid, m_rec.caseID, bUnreachable);
}

bool frmCaseDocBase::AskOwnerForCase(ICaseDocDialogEvents *cEvents, const QString &sKey, bool bByGuid,
                                     QString &sCaseGuid, QString &sCaseID, bool *bUnreachable)
{
    if (bUnreachable)
        *bUnreachable = false;
    if (sKey.isEmpty())
        return false;
    // Only the known half of the pair is filled in; the owner completes the other. These are local
    // copies, so the caller's fields are written on success alone.
    QString caseGuid = bByGuid ? sKey : QString();
    QString caseID = bByGuid ? QString() : sKey;
    QString dataXml;
    QString error;
    // Without an owner no case is checked, so none is taken.
    if (cEvents)
        cEvents->RetrieveCaseDataAction(caseGuid, caseID, dataXml, error);
    else
        error = kNoOwner;
    if (!error.isEmpty()) {
        // Tells a lost connection from an ordinary refusal such as an unknown number. After a
        // refusal the user can still type another number.
        if (bUnreachable)
            *bUnreachable = error.contains(pelk::lostConnectionText());
        ThisUtils::ShowErrorMsg(error);
        return false;
    }
    sCaseGuid = caseGuid;
    sCaseID = caseID;
    return true;
}

// Asks the owner for the next number for the held case and the selected author. The old preview is
// cleared first, so with no case, no owner or an error the box is shown empty rather than with a
// number from another case.
void frmCaseDocBase::RefreshDocID()
{
    if (!MayPreviewDocID())
        return;
    m_rec.docID.clear();
    if (!m_rec.caseGuid.isEmpty() && m_events) {
        QString docID;
        QString error;
        m_events->GetNextCaseDocIDAction(m_rec.caseGuid, SelectedID(icEmp), docID, error);
        if (!error.isEmpty())
            ThisUtils::ShowErrorMsg(error);
        else
            m_rec.docID = docID;
    }
    txtDocID->setText(m_rec.docID);
}

// Copies m_rec to the controls; CollectData is the way back. A value whose list has no such entry
// is not lost, because CollectData keeps the held field when nothing is selected.
void frmCaseDocBase::ShowCommonData()
{
    txtCaseID->setText(m_rec.caseID);
    txtDocID->setText(m_rec.docID);
    txtTitle->setText(m_rec.title);
    txtRemark->setText(m_rec.remark);
    chkProtect->setChecked(m_rec.protect);
    SelectByID(icDocType, m_rec.docType);
    SelectByID(icDocCategory, m_rec.docCategory);
    SelectByID(icDocFileType, m_rec.docFileType);
    m_binder->ImageCombo_SelectItemByIDString(icEmp, m_rec.author);
    // Selecting in code raises no activated signal, so the number preview that depends on the
    // author is refreshed by hand.
    icEmp_Click();
}

void frmCaseDocBase::CollectData()
{
    m_rec.title = txtTitle->text().trimmed();
    m_rec.remark = txtRemark->text().trimmed();
    const auto take = [this](QComboBox *combo, qint32 &field) {
        const QString id = SelectedID(combo);
        // With nothing selected the field keeps its value. If a row holds file type 7 and the list
        // has no 7, the index is -1 and 7 stays in the record instead of turning into 0.
        if (combo->currentIndex() >= 0 && !id.isEmpty())
            field = ThisUtils::StrToLong(id, 0);
    };
    take(icDocType, m_rec.docType);
    take(icDocCategory, m_rec.docCategory);
    take(icDocFileType, m_rec.docFileType);
    if (const QString author = SelectedID(icEmp); !author.isEmpty())
        m_rec.author = author;
    m_rec.protect = chkProtect->isChecked();
    // The GUIDs are made once and stay in m_rec. If the store fails and the user presses OK again,
    // the second attempt carries the same GUIDs.
    if (m_rec.guid.isEmpty())
        m_rec.guid = ThisUtils::GenerateGUID();
    if (m_rec.docFileGuid.isEmpty())
        m_rec.docFileGuid = ThisUtils::GenerateGUID();
    // Last, so the derived dialog can rely on the common fields being collected.
    CollectOwnData();
}

bool frmCaseDocBase::CheckCase(bool bShowMsg)
{
    // Looks at the held pair and not at the text in the box: a typed number counts once the owner
    // has confirmed it through LookupCase.
    if (m_rec.caseGuid.isEmpty() || m_rec.caseID.isEmpty())
        return FailCheck(txtCaseID, QStringLiteral("请指定该文档所属的卷宗编号。"), bShowMsg);
    return true;
}

bool frmCaseDocBase::CheckDocType(bool bShowMsg)
{
    if (icDocType->currentIndex() < 0)
        return FailCheck(icDocType, QStringLiteral("请选择文档所属的类别。"), bShowMsg);
    return true;
}

bool frmCaseDocBase::CheckAuthor(bool bShowMsg)
{
    if (icEmp->currentIndex() < 0)
        return FailCheck(icEmp, QStringLiteral("请从指定文档作者。"), bShowMsg);
    return true;
}

bool frmCaseDocBase::CheckTitle(bool bShowMsg)
{
    if (txtTitle->text().trimmed().isEmpty())
        return FailCheck(txtTitle, QStringLiteral("请输入文档标题（便于以后搜索）。"), bShowMsg);
    return true;
}

bool frmCaseDocBase::SaveRow(const PcuGeneralItems &cRow, QString &sDataXml)
{
    QString error;
    if (!cRow.Save(sDataXml, QStringLiteral("row"), QStringLiteral("col"), &error)) {
        ThisUtils::ShowErrorMsg(error.isEmpty() ? QStringLiteral("保存数据出错：数据无法写出，请检查所填内容后再试。") : error);
        return false;
    }
    return true;
}

void frmCaseDocBase::AddCommonHead(PcuGeneralItems &cRow) const
{
    cRow.Add(QStringLiteral("_guid_"), m_rec.guid);
    cRow.Add(QStringLiteral("case_guid"), m_rec.caseGuid);
    cRow.Add(QStringLiteral("create_emp_guid"), m_rec.author);
}

void frmCaseDocBase::AddCommonTail(PcuGeneralItems &cRow, const QString &sTplGuid) const
{
    cRow.Add(QStringLiteral("doc_type"), QString::number(m_rec.docType));
    cRow.Add(QStringLiteral("doc_category"), QString::number(m_rec.docCategory));
    cRow.Add(QStringLiteral("doc_title"), m_rec.title);
    cRow.Add(QStringLiteral("tpl_guid"), sTplGuid);
    cRow.Add(QStringLiteral("remark"), m_rec.remark);
    cRow.Add(QStringLiteral("protect_flag"), m_rec.protect ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- events of the controls ----

void frmCaseDocBase::cmdOK_Click()
{
    if (!ValidateInput(true))
        return;
    CollectData();
    QString rowXml;
    if (!GetData(rowXml))
        return;
    // Nobody to store the document: closing as confirmed would report a store that never happened.
    if (!m_events) {
        ThisUtils::ShowErrorMsg(kNoOwner);
        return;
    }
    bool stayOpen = false;
    const QString error = RaiseStoreEvent(rowXml, stayOpen);
    if (!error.isEmpty()) {
        OnStoreFailed();
        ThisUtils::ShowErrorMsg(error);
        return;
    }
    // The owner reported no error but wants the dialog kept open. This is treated as not stored,
    // though without a message here.
    if (stayOpen) {
        OnStoreFailed();
        return;
    }
    OnStored();
    // Set before accept, which ends the event loop in ShowModal, so the caller finds the flag
    // ready on return.
    m_inputOK = true;
    accept();
}

// Expects the caller to have filled rows 0 and 1 of the grid. It uses rows 2 to 6 and puts the
// buttons in row 7.
void frmCaseDocBase::FinishFileLayout(QGridLayout *grid, QWidget *cFileBox, QWidget *cFileButton)
{
    grid->addWidget(lblFileType, 2, 0);
    grid->addWidget(icDocFileType, 2, 1, 1, 3);
    grid->addWidget(lblDocType, 3, 0);
    grid->addWidget(icDocType, 3, 1);
    grid->addWidget(lblDocCategory, 3, 2);
    grid->addWidget(icDocCategory, 3, 3);
    grid->addWidget(lblTitle, 4, 0);
    grid->addWidget(txtTitle, 4, 1, 1, 3);
    grid->addWidget(lblRemark, 5, 0);
    grid->addWidget(txtRemark, 5, 1, 1, 3);
    grid->addWidget(lblEmp, 6, 0);
    grid->addWidget(icEmp, 6, 1);
    grid->addWidget(chkProtect, 6, 2, 1, 2);
    grid->setColumnMinimumWidth(3, 170);
    FinishLayout(grid, 7);
    QWidget *order[] = {txtCaseID, txtDocID, cFileBox, cFileButton, icDocFileType, icDocType, icDocCategory,
                        txtTitle, txtRemark, icEmp, chkProtect, cmdOK, cmdCancel};
    // Links neighbours in pairs: the 13 widgets give 12 calls. The order has to be set explicitly,
    // as Qt would otherwise follow the order in which the widgets were created.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

// Creates the controls and hands them back through the reference parameters; this dialog is their
// Qt parent and deletes them. Placing them and connecting the menu is left to the caller. The
// action data, "FIND" or "CLEAR", identifies an entry independently of its caption.
void frmCaseDocBase::BuildTemplatePicker(QLineEdit *&cTplName, QPushButton *&cPush, QToolButton *&cDrop,
                                         QMenu *&cMenu)
{
    cTplName = new QLineEdit(this);
    cTplName->setObjectName(QStringLiteral("txtTplName"));
    cTplName->setReadOnly(true);
    cPush = new QPushButton(QStringLiteral("..."), this);
    cPush->setObjectName(QStringLiteral("cmdBrowsePush"));
    cPush->setAutoDefault(false);
    cPush->setToolTip(QStringLiteral("选择模板"));
    // The hidden drop-down button that carries the menu, at the place of the push button.
    cDrop = new QToolButton(this);
    cDrop->setObjectName(QStringLiteral("cmdBrowse"));
    cDrop->setPopupMode(QToolButton::InstantPopup);
    cDrop->hide();
    cMenu = new QMenu(this);
    cMenu->setObjectName(QStringLiteral("mnuTemplate"));
    cMenu->addAction(QStringLiteral("选择模板(&T)..."))->setData(QStringLiteral("FIND"));
    cMenu->addSeparator();
    cMenu->addAction(QStringLiteral("清除模板(&C)"))->setData(QStringLiteral("CLEAR"));
    // A tool button does not take ownership of its menu, which is why the menu was given this
    // dialog as parent.
    cDrop->setMenu(cMenu);
}

void frmCaseDocBase::EnableTemplateClear(QMenu *cMenu, bool bHasTemplate)
{
    for (QAction *action : cMenu->actions()) {
        if (action->data().toString() == u"CLEAR")
            action->setEnabled(bHasTemplate);
    }
}

void frmCaseDocBase::PopupTemplateMenu(QMenu *cMenu, QPushButton *cPush)
{
    // The position is the lower left corner of the button in screen coordinates. popup returns at
    // once, so the choice arrives later through the action's signal.
    cMenu->popup(cPush->mapToGlobal(QPoint(0, cPush->height())));
}

// Needs m_events to be set; cmdOK_Click checks that before the store step. The local file name is
// taken over only after a completed store, so a failed or held-open attempt keeps the former name.
QString frmCaseDocBase::RaiseAddWithLocalFile(QString &sRowXml, bool &bStayOpen)
{
    QString localFile;
    QString error;
    bStayOpen = false;
    m_events->DataToAddAction(m_rec.guid, sRowXml, localFile, error, bStayOpen);
    if (error.isEmpty() && !bStayOpen)
        m_rec.fileName = localFile;
    return error;
}

void frmCaseDocBase::cmdCancel_Click()
{
    m_inputOK = false;
    reject();
}

// Closing by the title bar counts as cancelling, the same as cmdCancel_Click.
void frmCaseDocBase::closeEvent(QCloseEvent *event)
{
    m_inputOK = false;
    QDialog::closeEvent(event);
}

// Confirms the typed number with the owner and replaces the text with the number it returns. When
// the lookup fails the typed text stays for correction, but the held case is gone and the preview
// is emptied.
void frmCaseDocBase::txtCaseID_LostFocus()
{
    if (!txtCaseID->isEnabled() || txtCaseID->isReadOnly())
        return;
    const QString typed = txtCaseID->text().trimmed();
    if (!typed.isEmpty() && LookupCase(typed, false))
        txtCaseID->setText(m_rec.caseID);
    RefreshDocID();
}

// Choosing a protected type ticks the box, but changing to an unprotected one does not untick it,
// since the tick may be the user's own.
void frmCaseDocBase::icDocType_Click()
{
    const bool protectedType = ThisUtils::StrToLong(SelectedTag(icDocType), 0) != 0;
    if (protectedType && !chkProtect->isChecked() && chkProtect->isEnabled())
        chkProtect->setChecked(true);
}

void frmCaseDocBase::icEmp_Click()
{
    // With the box disabled the author cannot be changed by the user, so the number shown is left
    // alone.
    if (icEmp->isEnabled())
        RefreshDocID();
}

bool frmCaseDocBase::eventFilter(QObject *watched, QEvent *event)
{
    // The derived dialog sees the event first and can consume it. If it returns false, the common
    // handling below still runs for the same event.
    if (OwnEventFilter(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (watched == txtCaseID)
            txtCaseID->selectAll();
    } else if (type == QEvent::FocusOut) {
        // Focus lost to a message box or a pop-up is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (watched == txtCaseID && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtCaseID_LostFocus();
    } else if (type == QEvent::KeyPress) {
        const std::optional<qint32> code = ThisUtils::KeyAscii(static_cast<QKeyEvent *>(event));
        const bool enter = code && *code == 13;
        const bool lineFeed = code && *code == 10;
        if ((watched == txtCaseID && (enter || lineFeed)) || ((watched == icDocType || watched == icEmp) && enter)) {
            focusNextChild();
            // The key is consumed here. Moving the focus has already caused a focus-out event, so
            // for the case number box the lookup has run by this point.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
