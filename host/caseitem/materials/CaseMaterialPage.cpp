// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseMaterialPage.h"

#include "CaseDocRules.h"
#include "CaseMaterialRules.h"
#include "MaterialPreview.h"
#include "frmCHLCaseItem.h"

#include "HostThisUtils.h"

#include "IPelkHost.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdsLookupDataMgr.h"
#include "ThisUtils.h"

#include "PucMenuButton.h"

#include "Gb18030.h"
#include "PelkError.h"
#include "PelkIcons.h"
#include "RtfReader.h"
#include "PelkPlainText.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QFont>
#include <QtGui/QResizeEvent>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace {

// Shows the materials of a case as a tree with a preview beside it, and turns button and menu
// actions into commands run by the case window. InitializeTab builds the category folders, and
// LoadTab then hangs the materials below them, each node carrying its own row XML. Selection
// changes go through tvMaterial_NodeClick, which updates the buttons and shows the description;
// opening a material loads its content instead. The Tag property of the preview widgets records
// which material was opened, so a click or a reload does not wipe it. Decisions such as button
// states and open plans are left to CaseMaterialRules.
const QString kTag = QStringLiteral("Tag");
const QUrl kPictureUrl(QStringLiteral("pelk-preview:picture"));

// The pictures of the tree: own materials and references by type number, and the folders.
QIcon docTypeIcon(const QString &sKey)
{
    // The list holds the type numbers as text because they are compared with the key after its
    // first letter.
    static const QStringList numbers = {QStringLiteral("1"),    QStringLiteral("2"),    QStringLiteral("4"),
                                        QStringLiteral("8"),    QStringLiteral("8192"), QStringLiteral("32768")};
    // The style's pictures, made once per process.
    if (sKey == u"FOLDER")
        return pelk::standardIcon(QStyle::SP_DirIcon);
    // Splits a key into a letter and a number: "I4" gives the file icon and "R8192" the link icon,
    // while "I3" is not in the list and gives a null icon. The size test keeps a lone letter out.
    if (sKey.size() > 1 && numbers.contains(sKey.mid(1))) {
        if (sKey.startsWith(u'I'))
            return pelk::standardIcon(QStyle::SP_FileIcon);
        if (sKey.startsWith(u'R'))
            return pelk::standardIcon(QStyle::SP_FileLinkIcon);
    }
    return {};
}

QString errorText()
{
    // Called here only from a catch block, while the exception it describes is still being
    // handled.
    return pelk::Error::current().description();
}

} // namespace

CaseMaterialPage::CaseMaterialPage(QWidget *parent)
    : CaseItemTabPage(parent)
    , m_rules(std::make_unique<CaseMaterialRules>())
{
    splMaterial = new QSplitter(Qt::Horizontal, this);
    splMaterial->setObjectName(QStringLiteral("splMaterial"));
    tvMaterial = new QTreeWidget(splMaterial);
    tvMaterial->setObjectName(QStringLiteral("tvMaterial"));
    tvMaterial->setHeaderHidden(true);
    tvMaterial->setFont(QFont(QStringLiteral("AR PL UMing CN"), 9));
    picPreview = new QWidget(splMaterial);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    // The plain widget carries its control type as a property, since its class alone does not tell
    // that it stands for a picture box.
    picPreview->setProperty("ControlType", QStringLiteral("PictureBox"));
    auto *preview = new QVBoxLayout(picPreview);
    preview->setContentsMargins(0, 2, 0, 0);
    preview->setSpacing(2);
    txtMaterialTitle = new QLineEdit(picPreview);
    txtMaterialTitle->setObjectName(QStringLiteral("txtMaterialTitle"));
    txtMaterialTitle->setReadOnly(true);
    txtMaterialTitle->setFrame(false);
    stkPreview = new MaterialPreview(QStringLiteral("webMaterialPreview"), QStringLiteral("txtMaterialPerview"), picPreview);
    stkPreview->setObjectName(QStringLiteral("stkPreview"));
    webMaterialPreview = stkPreview->Web();
    txtMaterialPerview = stkPreview->Text();
    preview->addWidget(txtMaterialTitle);
    preview->addWidget(stkPreview, 1);
    // The design split: tree 3360, preview 6690 twips.
    splMaterial->setSizes({224, 446});
    // Neither side can be dragged down to nothing, so the tree and the preview both stay
    // reachable.
    splMaterial->setChildrenCollapsible(false);

    cmdAddMaterialPush = new QPushButton(QStringLiteral("添加资料"));
    cmdAddMaterialPush->setObjectName(QStringLiteral("cmdAddMaterialPush"));
    cmdEditMaterial = new QPushButton(QStringLiteral("修改资料"));
    cmdEditMaterial->setObjectName(QStringLiteral("cmdEditMaterial"));
    cmdDelMaterial = new QPushButton(QStringLiteral("删除资料"));
    cmdDelMaterial->setObjectName(QStringLiteral("cmdDelMaterial"));
    cmdViewMaterial = new QPushButton(QStringLiteral("打开资料"));
    cmdViewMaterial->setObjectName(QStringLiteral("cmdViewMaterial"));
    // The open button keeps its place in the row while it is hidden.
    QSizePolicy keepPlace = cmdViewMaterial->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    cmdViewMaterial->setSizePolicy(keepPlace);
    SetPageContent(splMaterial, {cmdAddMaterialPush, cmdEditMaterial, cmdDelMaterial, cmdViewMaterial});
    // This button is never shown. It holds the menu entries and sends their clicks, while the
    // visible push button only opens its menu.
    cmdAddMaterial = new PucMenuButton(this);
    cmdAddMaterial->setObjectName(QStringLiteral("cmdAddMaterial"));
    cmdAddMaterial->hide();
    connect(cmdAddMaterialPush, &QPushButton::clicked, cmdAddMaterial, [this] {
        // The menu opens at the lower left corner of the push button: for a button 24 pixels high,
        // the local point (0, 24) is mapped to the screen.
        cmdAddMaterial->DropDown(cmdAddMaterialPush->mapToGlobal(QPoint(0, cmdAddMaterialPush->height())));
    });

    connect(tvMaterial, &QTreeWidget::currentItemChanged, this, [this] { tvMaterial_NodeClick(); });
    // Clicking the node that is already current sends no currentItemChanged, so this second
    // connection covers it. A click on another node may run the handler twice, which only repeats
    // the same result.
    connect(tvMaterial, &QTreeWidget::itemClicked, this, [this] { tvMaterial_NodeClick(); });
    connect(tvMaterial, &QTreeWidget::itemDoubleClicked, this, [this] {
        const QTreeWidgetItem *node = tvMaterial->currentItem();
        // Folders are left out, so a double click on one keeps only the tree's own expanding and
        // collapsing.
        if (node && !node->data(0, FolderRole).toBool())
            cmdViewMaterial_Click();
    });
    connect(cmdAddMaterial, &PucMenuButton::ItemClicked, this,
            [this](const QString &sKey, qint32) { cmdAddMaterial_ItemClicked(sKey); });
    connect(cmdEditMaterial, &QPushButton::clicked, this, [this] { cmdEditMaterial_Click(); });
    connect(cmdDelMaterial, &QPushButton::clicked, this, [this] { cmdDelMaterial_Click(); });
    connect(cmdViewMaterial, &QPushButton::clicked, this, [this] { cmdViewMaterial_Click(); });
}

CaseMaterialPage::~CaseMaterialPage() = default;

void CaseMaterialPage::InitializeTab(frmCHLCaseItem *cWindow)
{
    CaseItemTabPage::InitializeTab(cWindow);
    PdsLookupDataMgr *lookup = cWindow ? cWindow->LookupDataMgr() : nullptr;
    m_rules->SetLookupDataMgr(lookup);
    QString categories;
    // Without the category list the tree has no folders; every material then stands at the top level.
    if (lookup && lookup->GetLookupDataXml(QStringLiteral("s_s_case_ref_category"), categories,
                                           QStringLiteral("_type_"), true, true)) {
        // Clearing and filling the tree can change the current item. Blocking the signals keeps
        // tvMaterial_NodeClick from running on a half-built tree; the block ends with this branch.
        const QSignalBlocker quiet(tvMaterial);
        tvMaterial->clear();
        for (const auto &row : CaseItemXml::Rows(categories)) {
            auto *folder = new QTreeWidgetItem(tvMaterial);
            folder->setText(0, row.value(QStringLiteral("_name_")));
            // A category of type 3 gets the key "K3", the same form LoadTab builds from
            // ref_category to find the folder.
            folder->setData(0, KeyRole, QString(QStringLiteral("K") + row.value(QStringLiteral("_type_"))));
            folder->setData(0, ImageRole, QStringLiteral("FOLDER"));
            // Folder and material keys share the "K" prefix, so this flag is what tells the two
            // kinds of node apart everywhere else.
            folder->setData(0, FolderRole, true);
            folder->setIcon(0, docTypeIcon(QStringLiteral("FOLDER")));
            folder->setExpanded(true);
        }
    }
    // Emptied first, so initializing the tab again does not list the entries twice.
    cmdAddMaterial->ClearItems();
    for (const CaseMaterialRules::MenuEntry &entry : CaseMaterialRules::AddMenu())
        cmdAddMaterial->AddItem(entry.key, entry.caption, true, true);
    UpdateMaterialButtons();
}

void CaseMaterialPage::LoadTab(const QString &sData)
{
    // No selection signal leaves the tree during the reload, so buttons and preview are not
    // refreshed here. SelectRow does that when called afterwards.
    const QSignalBlocker quiet(tvMaterial);
    // Runs from the last item to the first because deleting a top-level item moves the later ones
    // down by one. Folders stay and lose only their children.
    for (int i = tvMaterial->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *top = tvMaterial->topLevelItem(i);
        if (!top->data(0, FolderRole).toBool()) {
            delete top;
            continue;
        }
        // takeChildren hands the items over to the caller, so they have to be deleted here.
        qDeleteAll(top->takeChildren());
    }
    PcuDataset dataset;
    // Empty or unreadable data leaves the folders standing with no materials in them, without a
    // message.
    if (sData.trimmed().isEmpty() || !dataset.AddData(QStringLiteral("D"), sData))
        return;
    const qint32 count = dataset.GetDataRowCount(QStringLiteral("D"));
    // Dataset rows count from 1, hence the inclusive upper bound.
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = dataset.GetDataRowColItems(QStringLiteral("D"), i);
        QString rowXml;
        // The node keeps this XML as its only copy of the row, and the selection, preview and open
        // steps read it back. A row that cannot be written is therefore left out.
        if (!row || !row->Save(rowXml, QStringLiteral("row"), QStringLiteral("col")))
            continue;
        const QString guid = row->GetItemValueByName(QStringLiteral("_guid_"));
        if (guid.isEmpty())
            continue;
        const qint32 type = ::ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("ref_type")), 0);
        const qint32 category = ::ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("ref_category")), 0);
        // For category 3 this looks for "K3". When no such node exists, or the match is not a
        // folder, the material is placed at the top level instead of being lost.
        QTreeWidgetItem *folder = FindNode(QStringLiteral("K") + QString::number(category));
        auto *node = folder && folder->data(0, FolderRole).toBool() ? new QTreeWidgetItem(folder)
                                                                     : new QTreeWidgetItem(tvMaterial);
        node->setText(0, row->GetItemValueByName(QStringLiteral("title")));
        node->setData(0, KeyRole, QString(QStringLiteral("K") + guid));
        node->setData(0, TagRole, rowXml);
        const QString image = CaseMaterialRules::ImageKey(row->GetItemValueByName(QStringLiteral("ref_guid")), type);
        node->setData(0, ImageRole, image);
        node->setIcon(0, docTypeIcon(image));
    }
}

void CaseMaterialPage::UpdateTabButtons(bool)
{
    // The argument is not needed: the states are worked out afresh from the window and the
    // selection.
    UpdateMaterialButtons();
}

QString CaseMaterialPage::FocusedRowKey() const
{
    // The key comes back without its "K" prefix, in the form SelectRow and HasRow take, so a
    // caller can note it before a reload and restore the selection after.
    return GetSelectedMaterial();
}

void CaseMaterialPage::SelectRow(const QString &sKey)
{
    if (!sKey.isEmpty()) {
        if (QTreeWidgetItem *node = FindNode(QStringLiteral("K") + sKey)) {
            // Keeps setCurrentItem from triggering the click handler, which runs once below in any
            // case.
            const QSignalBlocker quiet(tvMaterial);
            tvMaterial->setCurrentItem(node);
        }
    }
    // Also runs for an empty or unknown key, so buttons and preview catch up with the tree after a
    // reload whose signals were blocked.
    tvMaterial_NodeClick();
}

bool CaseMaterialPage::HasRow(const QString &sKey)
{
    const QTreeWidgetItem *node = FindNode(QStringLiteral("K") + sKey);
    // A category number can match a folder's key, so the flag is needed to report materials only.
    return node && !node->data(0, FolderRole).toBool();
}

void CaseMaterialPage::FollowContainerColors()
{
    // A line edit paints its background with the Base color. Taking over the panel's Window color
    // makes the frameless title look like part of the panel.
    QPalette p = txtMaterialTitle->palette();
    p.setColor(QPalette::Base, picPreview->palette().color(QPalette::Window));
    txtMaterialTitle->setPalette(p);
}

// Walks the whole tree, folders and materials alike, and returns the first node whose key matches
// without regard to letter case: "Kab12" finds "KAB12". Callers check the folder flag themselves
// when the kind matters.
QTreeWidgetItem *CaseMaterialPage::FindNode(const QString &sKey) const
{
    for (QTreeWidgetItemIterator it(tvMaterial); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString().compare(sKey, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}

QString CaseMaterialPage::GetSelectedMaterial(QString *sRowXml, QString *sTitle, QString *sRefGUID,
                                              qint32 *nType) const
{
    // The outputs are reset before anything can return, so with no selection or a folder selected
    // the caller gets empty texts and type -1 rather than leftovers.
    if (sRowXml)
        sRowXml->clear();
    if (sTitle)
        sTitle->clear();
    if (sRefGUID)
        sRefGUID->clear();
    if (nType)
        *nType = -1;
    const QTreeWidgetItem *node = tvMaterial->currentItem();
    if (!node || node->data(0, FolderRole).toBool())
        return {};
    const QString tag = node->data(0, TagRole).toString();
    PcuGeneralItems row;
    // A row that does not parse is emptied, so the fields read below come out of an empty item
    // list. The id is still returned, as it comes from the node and not from the XML.
    if (!row.Parse(tag))
        row.Reset();
    if (sRowXml)
        *sRowXml = tag;
    if (sTitle)
        *sTitle = row.GetItemValueByName(QStringLiteral("title"));
    if (sRefGUID)
        *sRefGUID = row.GetItemValueByName(QStringLiteral("ref_guid"));
    if (nType)
        *nType = ::ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("ref_type")), 0);
    // Removes the "K" put in front when the node was made: "Kab12" gives "ab12".
    return node->data(0, KeyRole).toString().mid(1);
}

void CaseMaterialPage::UpdateMaterialButtons()
{
    QString refGuid;
    qint32 type = -1;
    const QString id = GetSelectedMaterial(nullptr, nullptr, &refGuid, &type);
    // Without a window the page counts as read-only and the right below as absent, so both inputs
    // to the rules take their most restrictive value.
    const bool readOnly = !m_window || m_window->ReadOnlyMode();
    const bool right = m_window && m_window->TabViewRight(6);
    // The type is looked up only for a selected material; otherwise it is still -1 and an empty
    // code is passed.
    const CaseMaterialRules::States states =
        CaseMaterialRules::ButtonStates(readOnly, right, id, refGuid, id.isEmpty() ? QString() : m_rules->TypeInfoOf(type).code);
    cmdAddMaterialPush->setEnabled(states.add);
    cmdAddMaterial->setEnabled(states.add);
    cmdEditMaterial->setEnabled(states.edit);
    cmdDelMaterial->setEnabled(states.del);
    cmdViewMaterial->setEnabled(states.view);
    // The open button is hidden as well as disabled, which is why Usable tests both conditions.
    cmdViewMaterial->setVisible(states.view);
}

void CaseMaterialPage::tvMaterial_NodeClick()
{
    // Done before the early return below, so the buttons follow the selection even when the
    // preview is left as it is.
    UpdateMaterialButtons();
    QString row;
    qint32 type = -1;
    const QString id = GetSelectedMaterial(&row, nullptr, nullptr, &type);
    // What was opened for this material stays, also across reloads.
    if (!id.isEmpty() && id == txtMaterialPerview->property("Tag").toString())
        return;
    webMaterialPreview->hide();
    txtMaterialPerview->show();
    txtMaterialTitle->clear();
    txtMaterialTitle->setToolTip(QString());
    txtMaterialPerview->clear();
    stkPreview->ClearWeb();
    // Both tags are cleared with the content. A tag left behind would make the next click on that
    // material stop early and show an empty preview.
    txtMaterialPerview->setProperty("Tag", QString());
    webMaterialPreview->setProperty("Tag", QString());
    if (id.isEmpty())
        return;
    PcuGeneralItems items;
    if (!items.Parse(row))
        items.Reset();
    txtMaterialTitle->setText(CaseMaterialRules::TitleLine(m_rules->TypeInfoOf(type).name, items));
    // Brings the cursor to the front so that a title longer than the field shows its beginning.
    txtMaterialTitle->setCursorPosition(0);
    txtMaterialTitle->setToolTip(pelk::plainToolTip(items.GetItemValueByName(QStringLiteral("remark"))));
    txtMaterialPerview->setPlainText(items.GetItemValueByName(QStringLiteral("ref_desc")));
}

bool CaseMaterialPage::Usable(const QWidget *cButton) const
{
    // isHidden is true only for a button hidden itself. isVisible would also fail while a parent
    // such as the tab is not showing, and would refuse actions that should run.
    return cButton->isEnabled() && !cButton->isHidden();
}

void CaseMaterialPage::cmdAddMaterial_ItemClicked(const QString &sKey)
{
    // The entry's own state is checked together with that of the visible push button, because the
    // menu button is hidden at all times and would never pass Usable.
    const PucMenuItem *entry = sKey.isEmpty() ? nullptr : cmdAddMaterial->Item(sKey);
    if (!m_window || !entry || !entry->Enabled() || !Usable(cmdAddMaterialPush))
        return;
    if (!m_window->CheckCaseAction(QStringLiteral("case.ref.add"), true))
        return;
    // A key without a command gives an empty optional, and nothing is sent.
    if (const auto command = CaseMaterialRules::AddCommand(sKey, m_window->CaseGUID()))
        m_window->RunCmd(command->Xml());
}

void CaseMaterialPage::cmdEditMaterial_Click()
{
    if (!m_window || !Usable(cmdEditMaterial) || !m_window->CheckCaseAction(QStringLiteral("case.ref.edit"), true))
        return;
    QString refGuid;
    const QString id = GetSelectedMaterial(nullptr, nullptr, &refGuid);
    if (id.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(CaseMaterialRules::kNoMaterialToEdit);
        return;
    }
    // A filled ref_guid marks the entry as a reference to something kept elsewhere, which is
    // refused here even though a row is selected.
    if (!refGuid.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(CaseMaterialRules::kReferenceNotEditable);
        return;
    }
    m_window->RunCmd(CaseMaterialRules::EditCommand(id).Xml());
}

void CaseMaterialPage::cmdDelMaterial_Click()
{
    if (!m_window || !Usable(cmdDelMaterial) || !m_window->CheckCaseAction(QStringLiteral("case.ref.del"), true))
        return;
    QString title;
    const QString id = GetSelectedMaterial(nullptr, &title);
    if (id.isEmpty()) {
        phost::ThisUtils::ShowErrorMsg(CaseMaterialRules::kNoMaterialToDelete);
        return;
    }
    // The title is fetched with the id so that the question can name the material; any answer but
    // yes ends here before a command is sent.
    if (!::ThisUtils::ShowYesNoMsg(CaseMaterialRules::DeleteQuestion(title), CaseMaterialRules::kDeleteTitle, true))
        return;
    m_window->RunCmd(CaseMaterialRules::DeleteCommand(id).Xml());
}

void CaseMaterialPage::cmdViewMaterial_Click()
{
    if (!m_window)
        return;
    QString row;
    QString refGuid;
    qint32 type = -1;
    const QString id = GetSelectedMaterial(&row, nullptr, &refGuid, &type);
    if (id.isEmpty())
        return;
    PcuGeneralItems items;
    if (!items.Parse(row))
        items.Reset();
    // The first plan comes from the row alone. For PrepareView it is replaced below by one made
    // from the command's result, so the code after the switch has to read the plan and not the
    // earlier kind.
    CaseMaterialRules::OpenPlan plan = CaseMaterialRules::PlanOpen(refGuid, m_rules->TypeInfoOf(type).code, items);
    try {
        switch (plan.kind) {
        case CaseMaterialRules::OpenKind::OpenCase:
            // A command that fails ends the method at once, leaving the current preview and its
            // tags untouched.
            if (!m_window->RunCmd(CaseMaterialRules::OpenCaseCommand(refGuid).Xml()))
                return;
            break;
        case CaseMaterialRules::OpenKind::PrepareView: {
            QString result;
            if (!m_window->RunCmd(CaseMaterialRules::PrepareViewCommand(refGuid).Xml(), &result))
                return;
            const CaseDocRules fileTypes(m_window->LookupDataMgr());
            // The callback borrows fileTypes, which lives only within this case block, so it must
            // not be kept beyond the call.
            plan = CaseMaterialRules::PreparedPlan(
                result, [&fileTypes](qint32 nFileType) { return fileTypes.IsTextDocFileType(nFileType); });
            // The prepared file goes when the program ends.
            if (!plan.tempFile.isEmpty() && m_window->HostObj())
                m_window->HostObj()->RegisterTempFile(plan.tempFile);
            break;
        }
        default:
            break;
        }
        if (!plan.target.isEmpty()) {
            QString sysData;
            if (m_window->HostObj())
                m_window->HostObj()->QueryData(QStringLiteral("@sysdatafolder"), sysData);
            // Set before anything is loaded, so that it is in place for the content that follows.
            // Without a host the folder text stays empty.
            stkPreview->SetBookStyleSheet(CaseMaterialRules::BookStyleSheet(sysData));
            if (plan.textPreview)
                stkPreview->LoadText(plan.target);
            else
                stkPreview->Navigate(plan.target, plan.preparedFile, plan.pageKind);
            // Tagged only after loading has returned. If loading throws, both tags keep their
            // former values and the new content is not recorded as opened.
            txtMaterialPerview->setProperty("Tag", id);
            webMaterialPreview->setProperty("Tag", id);
        }
        // Exactly one of the two views is shown, also when the plan had no target and nothing was
        // loaded.
        webMaterialPreview->setVisible(!plan.textPreview);
        txtMaterialPerview->setVisible(plan.textPreview);
    } catch (...) {
        phost::ThisUtils::ShowErrorMsg(errorText());
    }
}

QString CaseMaterialPage::WebLocation() const
{
    return stkPreview->WebLocation();
}
