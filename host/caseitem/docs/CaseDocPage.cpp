// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseDocPage.h"

#include "CaseDocRules.h"
#include "CaseGeneralPage.h"
#include "clsCHLCaseHelper.h"
#include "frmCHLCaseItem.h"

#include "HostThisUtils.h"

#include "PcuGeneralItems.h"
#include "PelkFileDialog.h"
#include "PdsLookupDataMgr.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucMenuButton.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPushButton>

namespace {

CaseDocPage::FileChooser &fileChooser()
{
    // The chooser is created at first use and shared by all document pages. It is returned by
    // reference so that SetDownloadFileChooser can replace it in place.
    static CaseDocPage::FileChooser chooser;
    return chooser;
}

void fillMenu(PucMenuButton *cMenu, const std::vector<CaseDocRules::MenuEntry> &cEntries)
{
    // Clearing first lets InitializeTab run again without doubling the entries.
    cMenu->ClearItems();
    for (const CaseDocRules::MenuEntry &entry : cEntries)
        cMenu->AddItem(entry.key, entry.caption, entry.visible, true, entry.extra);
}

void setEntry(PucMenuButton *cMenu, const char *key, bool bEnabled)
{
    // A key the menu does not hold is skipped, so a state can be set without knowing whether its
    // entry exists.
    if (PucMenuItem *entry = cMenu->Item(QString::fromLatin1(key)))
        entry->SetEnabled(bEnabled);
}

bool entryEnabled(const PucMenuButton *cMenu, const QString &sKey)
{
    const PucMenuItem *entry = cMenu->Item(sKey);
    // An unknown, disabled or hidden entry counts as not usable. Visibility matters for
    // SETAGREEMENT, which UpdateDocButtons can hide as well as disable.
    return entry && entry->Enabled() && entry->Visible();
}

} // namespace

CaseDocPage::CaseDocPage(QWidget *parent)
    : CaseListTabPage(4, new PucDataList, parent)
    , m_rules(std::make_unique<CaseDocRules>())
{
    // This unchecked cast is valid because the initializer passes a new PucDataList to the base.
    // Change both types together.
    pdlDoc = static_cast<PucDataList *>(m_list);
    pdlDoc->setObjectName(QStringLiteral("pdlDoc"));
    cmdAddDocPush = Button("cmdAddDocPush", QStringLiteral("新建文档"));
    cmdEditDocPush = Button("cmdEditDocPush", QStringLiteral("修改文档"));
    cmdDelDoc = Button("cmdDelDoc", QStringLiteral("删除文档"));
    cmdViewDoc = Button("cmdViewDoc", QStringLiteral("查看文档"));
    cmdDocActionPush = Button("cmdDocActionPush", QStringLiteral("文档操作"));
    SetPageContent(pdlDoc, {cmdAddDocPush, cmdEditDocPush, cmdDelDoc, cmdViewDoc, cmdDocActionPush});
    // Add, edit and action each pair a push button with a menu that holds the entries.
    // UpdateDocButtons sets both halves, so a new pair must be handled there too.
    cmdAddDoc = HiddenMenu("cmdAddDoc", cmdAddDocPush);
    cmdEditDoc = HiddenMenu("cmdEditDoc", cmdEditDocPush);
    cmdDocAction = HiddenMenu("cmdDocAction", cmdDocActionPush);

    connect(pdlDoc, &PucDataList::SelectionChanged, this, [this] { UpdateDocButtons(); });
    // The icon columns are derived from other columns of the row, so they are refreshed when the
    // data changes, not only after loading.
    connect(pdlDoc, &PucDataList::DataItemChanged, this, [this] { UpdateIcons(); });
    connect(pdlDoc, &PucDataList::RowDblClick, this, [this](const QString &sKey, const QString &, const QString &) {
        if (sKey.isEmpty())
            return;
        // Viewing has priority; the properties entry is the fallback when viewing is disabled.
        // Both handlers repeat their own tests, so the double click bypasses none of them.
        if (cmdViewDoc->isEnabled())
            cmdViewDoc_Click();
        else if (entryEnabled(cmdEditDoc, QStringLiteral("DOCPROP")))
            cmdEditDoc_ItemClicked(QStringLiteral("DOCPROP"));
    });
    connect(cmdAddDoc, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { cmdAddDoc_ItemClicked(sKey); });
    connect(cmdEditDoc, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { cmdEditDoc_ItemClicked(sKey); });
    connect(cmdDocAction, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { cmdDocAction_ItemClicked(sKey); });
    connect(cmdDelDoc, &QPushButton::clicked, this, [this] { cmdDelDoc_Click(); });
    connect(cmdViewDoc, &QPushButton::clicked, this, [this] { cmdViewDoc_Click(); });
}

CaseDocPage::~CaseDocPage() = default;

void CaseDocPage::InitializeTab(frmCHLCaseItem *cWindow)
{
    CaseListTabPage::InitializeTab(cWindow);
    PdsLookupDataMgr *lookup = cWindow ? cWindow->LookupDataMgr() : nullptr;
    // Rules and list share one lookup manager. It must be set before UpdateDocButtons runs below,
    // since that asks the rules for the file type of the focused row.
    m_rules->SetLookupDataMgr(lookup);
    pdlDoc->SetLookupDataMgr(lookup);
    // The columns are defined before their constraints are loaded, because the constraints refer
    // to columns by name. "_guid_" is named here as the key column.
    if (!pdlDoc->InitializeList(CaseDocRules::ColumnDefinition(), QStringLiteral("_guid_")))
        pdlDoc->RaiseLastError();
    pdlDoc->LoadColumnConstraints(QStringLiteral("doc_type"), QStringLiteral("s_s_doc_type"), QStringLiteral("_type_"),
                                  QStringLiteral("_name_"));
    pdlDoc->LoadColumnConstraints(QStringLiteral("doc_category"), QStringLiteral("s_s_doc_category"),
                                  QStringLiteral("_type_"), QStringLiteral("_name_"));
    QString types;
    // Without the list the menu offers no record types.
    if (!lookup ||
        !lookup->GetLookupDataXml(QStringLiteral("s_s_doc_file_type"), types, QStringLiteral("_type_"), true, true))
        types.clear();
    // The menus are filled before UpdateDocButtons. In the other order setEntry would find no
    // entries, and the new ones would keep the state given by fillMenu.
    fillMenu(cmdAddDoc, CaseDocRules::AddMenu(types));
    fillMenu(cmdEditDoc, CaseDocRules::EditMenu());
    fillMenu(cmdDocAction, CaseDocRules::ActionMenu());
    UpdateDocButtons();
}

void CaseDocPage::LoadTab(const QString &sData)
{
    LoadList(sData, CaseDocRules::kNotShared);
}

void CaseDocPage::UpdateTabButtons(bool)
{
    // The flag is unused, as the states are always computed afresh from mode, right and focused
    // row.
    UpdateDocButtons();
}

bool CaseDocPage::IsTextDocFileType(qint32 nFileType) const
{
    return m_rules->IsTextDocFileType(nFileType);
}

QString CaseDocPage::AgreementDocGUID() const
{
    // Tab 1 is expected to be the general page. dynamic_cast gives null for a null page or one of
    // another type, and the result is then an empty GUID.
    const auto *general = m_window ? dynamic_cast<const CaseGeneralPage *>(m_window->TabPage(1)) : nullptr;
    return general ? general->Rules().AgreementDocGUID() : QString();
}

void CaseDocPage::UpdateIcons()
{
    // Each icon column is paired with the column its picture depends on and with its own base
    // constant.
    pdlDoc->UpdateDataListIcon(QStringLiteral("doc_file_icon"), QStringLiteral("doc_file_icon_type"),
                               CaseDocRules::kFileIconBase);
    pdlDoc->UpdateDataListIcon(QStringLiteral("protect_icon"), QStringLiteral("protect_flag"),
                               CaseDocRules::kProtectIconBase);
    pdlDoc->UpdateDataListIcon(QStringLiteral("approval_icon"), QStringLiteral("approval_flag"),
                               CaseDocRules::kApprovalIconBase);
}

void CaseDocPage::UpdateDocButtons()
{
    QString row;
    const QString key = Focused(&row);
    // With no focused row a default FileType is passed, so no type is looked up from an empty row.
    // The agreement's GUID is read from the general tab on each call, because this page keeps no
    // copy that could grow stale.
    const CaseDocRules::States states = CaseDocRules::ButtonStates(
        ReadOnly(), ViewRight(), key, row, key.isEmpty() ? CaseDocRules::FileType() : m_rules->FileTypeOfRow(row),
        AgreementDocGUID());
    cmdAddDoc->setEnabled(states.add);
    cmdAddDocPush->setEnabled(states.add);
    cmdEditDoc->setEnabled(states.edit);
    cmdEditDocPush->setEnabled(states.edit);
    cmdDelDoc->setEnabled(states.del);
    cmdViewDoc->setEnabled(states.view);
    cmdDocAction->setEnabled(states.action);
    cmdDocActionPush->setEnabled(states.action);
    // This entry is handled without setEntry because its visibility changes along with its enabled
    // state.
    if (PucMenuItem *agreement = cmdDocAction->Item(QStringLiteral("SETAGREEMENT"))) {
        agreement->SetVisible(states.setAgreementVisible);
        agreement->SetEnabled(states.setAgreement);
    }
    setEntry(cmdDocAction, "SAVEAS", states.saveAs);
    setEntry(cmdDocAction, "DOWNLOAD", states.download);
    setEntry(cmdDocAction, "EMAIL", states.email);
    setEntry(cmdEditDoc, "DOCFILE", states.docFile);
    setEntry(cmdEditDoc, "DOCPROP", states.docProp);
    setEntry(cmdEditDoc, "UPDATE", states.update);
}

void CaseDocPage::cmdAddDoc_ItemClicked(const QString &sKey)
{
    // The button and the single entry are both tested, because an entry can be off while its
    // button is on.
    if (!m_window || !Usable(cmdAddDocPush) || !entryEnabled(cmdAddDoc, sKey))
        return;
    if (!m_window->CheckCaseAction(QStringLiteral("case.doc.add"), true))
        return;
    // Item cannot be null here, since entryEnabled has already found the entry. The command gets
    // the key the entry itself holds.
    Run(CaseDocRules::AddCommand(cmdAddDoc->Item(sKey)->Key(), m_window->CaseGUID()));
}

void CaseDocPage::cmdEditDoc_ItemClicked(const QString &sKey)
{
    if (!m_window || !Usable(cmdEditDocPush) || !entryEnabled(cmdEditDoc, sKey))
        return;
    if (!m_window->CheckCaseAction(QStringLiteral("case.doc.edit"), true))
        return;
    // The focus is read after the right check, so the command concerns the row focused at that
    // point. Without one the click ends without a message.
    const QString key = Focused();
    if (key.isEmpty())
        return;
    Run(CaseDocRules::EditCommand(cmdEditDoc->Item(sKey)->Key(), key, m_window->CaseGUID()));
}

void CaseDocPage::cmdDelDoc_Click()
{
    if (!m_window || !Usable(cmdDelDoc) || !m_window->CheckCaseAction(QStringLiteral("case.doc.del"), true))
        return;
    const QString key = Focused();
    // The key is tested first, so the question appears only when a document is focused.
    if (key.isEmpty() || !::ThisUtils::ShowYesNoMsg(CaseDocRules::DeleteQuestion(), CaseDocRules::kDeleteTitle, true))
        return;
    Run(CaseDocRules::DeleteCommand(key));
}

void CaseDocPage::cmdViewDoc_Click()
{
    // No case right is asked for viewing; the enabled state from ButtonStates decides alone.
    if (!m_window || !cmdViewDoc->isEnabled())
        return;
    const QString key = Focused();
    if (!key.isEmpty())
        Run(CaseDocRules::ViewCommand(key));
}

void CaseDocPage::cmdDocAction_ItemClicked(const QString &sKey)
{
    // Here only the entry's state is tested, not that of the push button beside it.
    if (!m_window || !entryEnabled(cmdDocAction, sKey))
        return;
    if (!m_window->CheckCaseAction(QStringLiteral("case.doc.opt"), true))
        return;
    QString row;
    // Key and row are fetched together so that they describe the same document: the key goes into
    // the commands, the row supplies the file name, extension and template GUID.
    const QString key = Focused(&row);
    if (key.isEmpty())
        return;
    const QString action = sKey.toUpper();
    if (action == u"SETAGREEMENT") {
        SetAgreement(key, row);
    } else if (action == u"SAVEAS") {
        Run(CaseDocRules::SaveAsCommand(key));
    } else if (action == u"DOWNLOAD") {
        // The target is chosen before anything is sent, so cancelling, which gives an empty path,
        // causes no download.
        const QString file =
            ChooseDownloadFile(this, CaseItemXml::RowValue(row, QStringLiteral("file_name")),
                               CaseItemXml::RowValue(row, QStringLiteral("file_ext_name")), CaseDocRules::kDownloadTitle);
        QString result;
        // Run is reached only with a path, and its result is read only after it has reported
        // success.
        if (file.isEmpty() || !Run(CaseDocRules::DownloadCommand(key, file), &result))
            return;
        PcuGeneralItems items;
        // The message shows the "file" item of the command's result, not the path chosen in the
        // dialog, so it tells what the command reported.
        items.Parse(result);
        ::ThisUtils::ShowInfoMsg(CaseDocRules::DownloadedText(items.GetItemValueByName(QStringLiteral("file"))));
    } else if (action == u"EMAIL") {
        QString result;
        // E-mailing takes two commands in a fixed order: the first fetches the document and
        // returns a "file" item, and the second is built from that item. If the first fails, no
        // mail is started.
        if (!Run(CaseDocRules::EmailDownloadCommand(key), &result))
            return;
        PcuGeneralItems items;
        items.Parse(result);
        Run(CaseDocRules::EmailCommand(items.GetItemValueByName(QStringLiteral("file"))));
    }
}

void CaseDocPage::SetAgreement(const QString &sDocGUID, const QString &sRowXml)
{
    // Read-only mode allows no change of the case.
    if (ReadOnly())
        return;
    // m_window is used without a test here. The caller, cmdDocAction_ItemClicked, has already
    // checked it, and any new caller must do the same.
    clsCHLCaseHelper &helper = m_window->CaseHelper();
    // The change is stored first. On failure the helper's error is shown and both tabs keep the
    // old agreement.
    if (!helper.SetCaseAgreementDoc(m_window->CaseGUID(), sDocGUID)) {
        phost::ThisUtils::ShowErrorMsg(helper.GetLastError());
        return;
    }
    // The general tab keeps the case's agreement: its buttons follow, and so does this tab.
    if (auto *general = dynamic_cast<CaseGeneralPage *>(m_window->TabPage(1)))
        general->SetAgreementDoc(sDocGUID, CaseItemXml::RowValue(sRowXml, QStringLiteral("tpl_guid")));
    ::ThisUtils::ShowInfoMsg(CaseDocRules::AgreementInfoText(sRowXml));
    // This must follow the update of the general tab, because UpdateDocButtons reads the
    // agreement's GUID from there and would otherwise use the old one.
    UpdateDocButtons();
}

QFileDialog *CaseDocPage::CreateDownloadDialog(QWidget *cParent, const QString &sFileName, const QString &sExtension,
                                               const QString &sTitle)
{
    // The caller receives the dialog and must delete it unless cParent is meant to; with a null
    // parent nobody else will.
    auto *dialog = new pelk::FileDialog(cParent);
    dialog->setObjectName(QStringLiteral("cmdlgCase"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The folder must exist; an existing file is overwritten only after the dialog's own question.
    dialog->setFileMode(QFileDialog::AnyFile);
    // The rules give the filters as one string separated by ";;", while the dialog wants a list:
    // "A (*.a);;B (*.b)" becomes two entries.
    dialog->setNameFilters(CaseDocRules::DownloadFilter(sExtension).split(QStringLiteral(";;")));
    // An empty title leaves the dialog's own title in place.
    if (!sTitle.isEmpty())
        dialog->setWindowTitle(sTitle);
    // The name a colleague stored, as a plain name of a file.
    dialog->proposeFileName(sFileName);
    return dialog;
}

void CaseDocPage::SetDownloadFileChooser(FileChooser cChooser)
{
    // The new chooser replaces the old one for all pages at once. Setting an empty one brings the
    // dialog back.
    fileChooser() = std::move(cChooser);
}

QString CaseDocPage::ChooseDownloadFile(QWidget *cParent, const QString &sFileName, const QString &sExtension,
                                        const QString &sTitle)
{
    // A chooser that is set replaces the dialog completely, and its answer is returned unchanged.
    // It must return an empty string for "cancelled", since callers test for that.
    if (fileChooser())
        return fileChooser()(cParent, sFileName, sExtension, sTitle);
    // The unique_ptr deletes the dialog on each way out. Its Qt parent does not delete it a second
    // time, because a destroyed child removes itself from its parent.
    std::unique_ptr<QFileDialog> dialog(CreateDownloadDialog(cParent, sFileName, sExtension, sTitle));
    // An accepted dialog without a selected file is treated like a cancelled one, which also keeps
    // constFirst below from meeting an empty list.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}
