// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmRoleAccess.h"

#include "AccessThisUtils.h"
#include "SkinClientUtils.h"
#include "IRoleDialogEvents.h"
#include "RightsTreeModel.h"
#include "RoleRightsTexts.h"
#include "RoleListColumns.h"

#include "IPelkHost.h"
#include "IPelkSkin.h"

#include "PcuDataset.h"
#include "PcuEnums.h"
#include "PcuGeneralItems.h"

#include "PdsLookupDataMgr.h"

#include "PucDataList.h"

#include "XTPUtils.h"
#include "mduPelk.h"

#include "PelkError.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace EngineUtils = pce6::ThisUtils;

namespace {

// Names the data block that the rights texts, m_keptRows and the Rows reader all use; a text whose
// rows sit in another block is not read here.
const QString kBlock = QStringLiteral("D");
// Serves both as the column that ties a rights row to its child role and as the key column of
// pdlChildRoleList, so a list key can be compared directly with a row's value.
const QString kChildRole = QStringLiteral("child_role_guid");

constexpr RoleListColumn kChildRoleColumns[] = {
    {u"child_role_guid", u"", u"c", u"l", u"4", u"0", u"0", u"0", u"0", u"0", u"0"},
    {u"child_role_name", u"角色名称", u"c", u"c", u"180", u"1", u"1", u"0", u"1", u"0", u"1"},
};

// Tab colour 8 is the Luna look; a skin with Luna switched off keeps the platform's colours.
constexpr qint32 kLunaTabColor = 8;
constexpr qint32 kPlatformTabColor = 1;

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// Writes one row as a "row" element with "col" items, the form handed to AddDataRow and
// AddDataItem. A failed save becomes an internal error, so callers need no check of their own.
QString saveRow(const PcuGeneralItems &row)
{
    QString xml;
    QString why;
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

// The rows of data block "D" of a text, the header row left out.
struct Rows
{
    // Throws the dataset's own error when the text cannot be added or its rows cannot be counted,
    // so a constructed Rows has a count of 0 or more.
    explicit Rows(const QString &sDataXml)
    {
        if (!set.AddData(kBlock, sDataXml))
            set.RaiseLastError();
        count = set.GetDataRowCount(kBlock);
        if (count < 0)
            set.RaiseLastError();
    }

    // Rows are numbered from 1: with a count of 3 the valid indexes are 1, 2 and 3. A row that
    // cannot be fetched throws, so callers may use the pointer unchecked.
    PcuGeneralItemsPtr Row(qint32 i)
    {
        PcuGeneralItemsPtr row = set.GetDataRowColItems(kBlock, i);
        if (!row)
            set.RaiseLastError();
        return row;
    }

    PcuDataset set;
    qint32 count = 0;
};

QPushButton *button(QWidget *parent, const QString &text, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // press one of them, for example deleting a child role.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The models are created before the views that show them and belong to the dialog as members, not
// as Qt children. Data arrives later: SetHostObj supplies the lookup manager that Load reads,
// SetMode sets the title, and SetData appends the role name to that title, so a SetMode after
// SetData would drop the name.
frmRoleAccess::frmRoleAccess(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_funcModel(std::make_unique<RightsTreeModel>(RightsTreeModel::Rules::FunctionRights))
    , m_resModel(std::make_unique<RightsTreeModel>(RightsTreeModel::Rules::ChildRoleDefaults))
    , m_keptRows(std::make_unique<PcuDataset>())
{
    setObjectName(QStringLiteral("frmRoleAccess"));
    setWindowTitle(QStringLiteral("角色权限设置"));

    tabRole = new QTabWidget(this);
    tabRole->setObjectName(QStringLiteral("tabRole"));
    tcpFun = new QWidget;
    tcpFun->setObjectName(QStringLiteral("tcpFun"));
    tcpRes = new QWidget;
    tcpRes->setObjectName(QStringLiteral("tcpRes"));
    tabRole->addTab(tcpFun, QStringLiteral("功能权限"));
    tabRole->addTab(tcpRes, QStringLiteral("资源权限"));

    tvFunc = new QTreeView(tcpFun);
    tvFunc->setObjectName(QStringLiteral("tvFunc"));
    tvFunc->setModel(m_funcModel.get());
    tvFunc->setHeaderHidden(true);
    tvFunc->setMinimumSize(480, 280);
    auto *funPage = new QVBoxLayout(tcpFun);
    funPage->setContentsMargins(4, 6, 4, 4);
    funPage->addWidget(tvFunc);

    lblCaption = new QLabel(QStringLiteral("请选择子角色进行默认资源权限设置："), tcpRes);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    grpChildRole = new QGroupBox(tcpRes);
    grpChildRole->setObjectName(QStringLiteral("grpChildRole"));
    pdlChildRoleList = new PucDataList(grpChildRole);
    pdlChildRoleList->setObjectName(QStringLiteral("pdlChildRoleList"));
    pdlChildRoleList->setMinimumSize(180, 220);
    cmdAddRole = button(grpChildRole, QStringLiteral("添加"), "cmdAddRole");
    cmdDelRole = button(grpChildRole, QStringLiteral("删除"), "cmdDelRole");
    auto *childButtons = new QHBoxLayout;
    childButtons->addWidget(cmdAddRole);
    childButtons->addWidget(cmdDelRole);
    auto *childBox = new QVBoxLayout(grpChildRole);
    childBox->addWidget(pdlChildRoleList, 1);
    childBox->addLayout(childButtons);

    GroupBox1 = new QGroupBox(tcpRes);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    pdlList = new QTreeView(GroupBox1);
    pdlList->setObjectName(QStringLiteral("pdlList"));
    pdlList->setModel(m_resModel.get());
    // Needs the model set first, because the view ignores a hide request for a column its header
    // does not have yet.
    pdlList->setColumnHidden(RightsTreeModel::DenyColumn, true);
    pdlList->setMinimumSize(280, 220);
    // Without this the last visible column would take spare width too, instead of leaving it all
    // to the name column.
    pdlList->header()->setStretchLastSection(false);
    pdlList->header()->setSectionResizeMode(RightsTreeModel::NameColumn, QHeaderView::Stretch);
    auto *resBox = new QVBoxLayout(GroupBox1);
    resBox->addWidget(pdlList);

    auto *lists = new QHBoxLayout;
    lists->addWidget(grpChildRole, 2);
    lists->addWidget(GroupBox1, 3);
    auto *resPage = new QVBoxLayout(tcpRes);
    resPage->addWidget(lblCaption);
    resPage->addLayout(lists, 1);

    cmdOK = button(this, QStringLiteral("确定"), "cmdOK");
    cmdCancel = button(this, QStringLiteral("取消"), "cmdCancel");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabRole, 1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmRoleAccess::prvOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAddRole, &QPushButton::clicked, this, &frmRoleAccess::prvAddRole);
    connect(cmdDelRole, &QPushButton::clicked, this, &frmRoleAccess::prvDelRole);
    connect(pdlChildRoleList, &PucListControl::SelectionChanged, this, &frmRoleAccess::OnChildRoleSelectionChanged);
    // Marks the shown child role as edited, which is what lets SaveChildRoleRights replace its
    // rows. A toggle while no child role is shown belongs to nobody and is not counted.
    connect(m_resModel.get(), &RightsTreeModel::AccessToggled, this, [this] {
        if (!m_shownChildRole.isEmpty())
            m_shownChanged = true;
    });
}

frmRoleAccess::~frmRoleAccess()
{
    // Ends the skin registration while the widgets that SetSkin touches still exist.
    Unload();
    // The views go with the dialog's children; they must not outlive their models.
    tvFunc->setModel(nullptr);
    pdlList->setModel(nullptr);
}

void frmRoleAccess::SetHostObj(IPelkHost *cHostObj)
{
    m_host = cHostObj;
    // Cleared first so that a null host, or one without a lookup manager, does not leave the
    // previous host's manager in use.
    m_lookup = nullptr;
    QObject *lookup = nullptr;
    if (cHostObj && cHostObj->QueryObject(HOID_LOOKUPDATAMGR, lookup))
        m_lookup = lookup;
}

void frmRoleAccess::Load()
{
    // m_registered keeps a repeated Load from registering again after a successful registration,
    // and tells Unload what there is to end.
    if (m_host && !m_registered)
        m_registered = m_host->RegisterSkinClient(this);
    InitLists();
}

void frmRoleAccess::Unload()
{
    ::ThisUtils::EndSkinRegistration(m_host, this, m_registered);
}

// Prepares both pages and traps every failure: the error is shown and m_loadFailed set, which
// keeps OK disabled through later SetMode calls and makes prvOK return at once.
void frmRoleAccess::InitLists()
{
    m_inputOK = false;
    try {
        tabRole->setCurrentIndex(0);
        // Hides the resource page only. Its rows are still loaded by SetData and handed on by
        // prvOK, so they pass through the dialog even though the user cannot reach them.
        tabRole->setTabVisible(1, false);
        if (!pdlChildRoleList->InitializeList(RoleListColumnDefinition(kChildRoleColumns), kChildRole))
            pdlChildRoleList->RaiseLastError();
        pdlChildRoleList->SetUseOddRowColor(false);
        // The rights tree stays disabled until a child role has the focus;
        // OnChildRoleSelectionChanged enables it.
        pdlList->setEnabled(false);
        LoadFuncTree();
        LoadResFuncList();
    } catch (...) {
        m_loadFailed = true;
        cmdOK->setEnabled(false);
        EngineUtils::ShowErrorMsg(pelk::Error::current().description(), QStringLiteral("错误"));
    }
}

void frmRoleAccess::LoadFuncTree()
{
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup.data());
    QString list;
    // Without the list the tree stays empty; loading the role's rights then fails on the missing root.
    if (!lookup || !lookup->GetLookupDataXml(QStringLiteral("s_sys_func"), list, QStringLiteral("path_str")))
        return;
    QString error;
    // The result is held back until the root is expanded; only then does a definition error go to
    // InitLists, which blocks saving.
    const bool loaded = m_funcModel->LoadDefinitions(list, error);
    tvFunc->expand(m_funcModel->RootIndex());
    if (!loaded)
        throw internalError(error);
}

void frmRoleAccess::LoadResFuncList()
{
    auto *lookup = qobject_cast<PdsLookupDataMgr *>(m_lookup.data());
    QString list;
    if (!lookup || !lookup->GetLookupDataXml(QStringLiteral("s_sys_res_func"), list, QStringLiteral("path_str")))
        return;
    QString error;
    // Unlike the function tree, a definition error here is only shown and does not set
    // m_loadFailed, so the function rights can still be saved.
    if (!m_resModel->LoadDefinitions(list, error))
        EngineUtils::ShowErrorMsg(error);
}

void frmRoleAccess::SetMode(qint32 eMode)
{
    m_mode = eMode;
    ApplyMode();
}

// New and edit mode allow changes, any other mode does not. Modes other than new, edit and view
// leave the title as it was.
void frmRoleAccess::ApplyMode()
{
    const bool editable = m_mode == PCU_DIOPMODE_NEW || m_mode == PCU_DIOPMODE_EDIT;
    if (editable)
        setWindowTitle(QStringLiteral("设置角色权限"));
    else if (m_mode == PCU_DIOPMODE_VIEW)
        setWindowTitle(QStringLiteral("查看角色权限"));
    cmdOK->setEnabled(editable && !m_loadFailed);
    tvFunc->setEnabled(editable);
    cmdAddRole->setEnabled(editable);
    cmdDelRole->setEnabled(editable);
}

// Loads both pages even if the first fails, so the user sees both errors. A failure shows in the
// disabled OK button, not in the return value.
bool frmRoleAccess::SetData(const QString &sRoleGUID, const QString &sRoleName, const QString &sFuncRefXml,
                            const QString &sResRefXml)
{
    m_roleGUID = sRoleGUID;
    m_roleName = sRoleName;
    m_funcRefXml = sFuncRefXml;
    m_resRefXml = sResRefXml;
    // These copies stay as read while prvOK replaces the other two. After a refused save, a second
    // OK therefore still compares against what was read, not against the first attempt.
    m_readFuncRefXml = sFuncRefXml;
    m_readResRefXml = sResRefXml;
    const bool funcLoaded = LoadFuncRefXml(sFuncRefXml);
    const bool resLoaded = LoadResRefXml(sResRefXml);
    if (!funcLoaded || !resLoaded) {
        m_loadFailed = true;
        cmdOK->setEnabled(false);
    }
    setWindowTitle(windowTitle() + QStringLiteral("--[") + sRoleName + u']');
    return true;
}

// Returns the texts given to SetData until prvOK has replaced them with the ones built from the
// trees.
bool frmRoleAccess::GetData(QString &sFuncRefXml, QString &sResRefXml) const
{
    sFuncRefXml = m_funcRefXml;
    sResRefXml = m_resRefXml;
    return true;
}

bool frmRoleAccess::LoadFuncRefXml(const QString &sFuncRefXml)
{
    try {
        RoleRightsTexts::LoadFunctionRights(*m_funcModel, sFuncRefXml);
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

void frmRoleAccess::prvOK()
{
    if (m_loadFailed)
        return;
    try {
        // Built into a local first: if either this or the child-role save throws, m_funcRefXml and
        // m_resRefXml keep their former values.
        const QString funcRefXml = RoleRightsTexts::FunctionRightsXml(*m_funcModel);
        // The checks of the child role on display live only in the tree until now; without this
        // step the last edits would be missing from KeptRowsXml.
        SaveChildRoleRights(m_shownChildRole);
        m_funcRefXml = funcRefXml;
        m_resRefXml = KeptRowsXml();
        QString error;
        // With no event receiver nothing is written and the dialog simply closes as accepted. A
        // refusal comes back as text in error and keeps the dialog open with the user's checks
        // intact.
        if (m_events && (m_mode == PCU_DIOPMODE_NEW || m_mode == PCU_DIOPMODE_EDIT))
            m_events->SetAccess(m_roleGUID, m_readFuncRefXml, m_readResRefXml, m_funcRefXml, m_resRefXml, error);
        if (!error.isEmpty()) {
            EngineUtils::ShowErrorMsg(error);
            return;
        }
        m_inputOK = true;
        accept();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmRoleAccess::SetSkin(IPelkSkin *cINewSkin)
{
    if (!cINewSkin)
        return;
    XTPUtils::ApplyTabAppearance(tabRole, XTPUtils::GetTabAppearance(cINewSkin->SkinInfo(QStringLiteral("tabtheme"))));
    const qint32 color = XTPUtils::GetTabColor(cINewSkin->SkinInfo(QStringLiteral("tabcolor")));
    const bool luna = EngineUtils::StrToLong(cINewSkin->SkinInfo(QStringLiteral("luna")), 0) != 0;
    // Colour 8 with luna "0" becomes 1; colour 8 with luna "1" stays 8, and any other colour
    // passes unchanged.
    XTPUtils::ApplyTabColor(tabRole, color == kLunaTabColor && !luna ? kPlatformTabColor : color);
    ::ThisUtils::ApplySkinIcons(cINewSkin, {{cmdOK, "btn.ok.gif"}, {cmdCancel, "btn.cancel.gif"},
        {cmdAddRole, "btn.add.gif"}, {cmdDelRole, "btn.delete.gif"}});
}

// The child-role page.

bool frmRoleAccess::LoadResRefXml(const QString &sResRefXml)
{
    try {
        // Starts again with an empty block, so AddDataRow has a block to write to and a role
        // without resource rights still yields a text with that block.
        m_keptRows->Reset();
        if (!m_keptRows->AddData(kBlock))
            m_keptRows->RaiseLastError();
        Rows rows(sResRefXml);
        for (qint32 i = 1; i <= rows.count; ++i) {
            const PcuGeneralItemsPtr row = rows.Row(i);
            const QString childRole = row->GetItemValueByName(kChildRole);
            // The kept copy goes without these columns and the index tag, while m_readResRefXml
            // still holds the text exactly as it came.
            for (const char *dropped : {"id", "_guid_", "create_time"})
                row->RemoveItemByName(QLatin1String(dropped));
            if (row->GetRootTag(QStringLiteral("index")) > 0)
                row->RemoveRootTag(QStringLiteral("index"));
            const QString xml = saveRow(*row);
            if (!m_keptRows->AddDataRow(kBlock, xml))
                m_keptRows->RaiseLastError();
            QString listed;
            // A child role has one list entry however many rights it has: three rows for A, A and
            // B give two entries, each made from the role's first row.
            if (!pdlChildRoleList->GetDataItem(childRole, listed))
                pdlChildRoleList->AddDataItem(xml, false);
        }
        // Called directly so that the tree matches the new rows even if filling the list raised no
        // selection change.
        OnChildRoleSelectionChanged();
        return true;
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
        return false;
    }
}

void frmRoleAccess::OnChildRoleSelectionChanged()
{
    try {
        // Stores the role being left before anything is cleared. Moving from A to B writes A's
        // checks to m_keptRows, empties the tree and then loads B; clearing first would store A
        // without rights.
        if (!m_shownChildRole.isEmpty()) {
            SaveChildRoleRights(m_shownChildRole);
            m_shownChildRole.clear();
        }
        m_resModel->ClearAccess();
        QString focused;
        // No focused entry is a normal case: the key stays empty, and the tree is left cleared and
        // disabled.
        if (!pdlChildRoleList->GetFocusedDataItemKey(focused))
            focused.clear();
        m_shownChildRole = focused;
        pdlList->setEnabled(!m_shownChildRole.isEmpty());
        ShowChildRoleRights(m_shownChildRole);
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

void frmRoleAccess::ShowChildRoleRights(const QString &sChildRoleGUID)
{
    m_resModel->ClearAccess();
    // The role starts out unedited, so merely looking at it does not rewrite its rows.
    m_shownChanged = false;
    if (!sChildRoleGUID.isEmpty())
        RoleRightsTexts::LoadChildRoleRights(*m_resModel, *m_keptRows, sChildRoleGUID);
}

void frmRoleAccess::SaveChildRoleRights(const QString &sChildRoleGUID)
{
    // Rows nobody changed here stay as they came, also those the definitions do not know.
    if (sChildRoleGUID.isEmpty() || !m_shownChanged)
        return;
    // Rebuilt before the old rows are removed, so an error while reading the tree loses nothing.
    // If 3 of 5 kept rows belong to this role and 2 are rebuilt, 4 remain. The flag stays set, but
    // a repeat after a refused OK only replaces the same rows again.
    const QStringList rebuilt = RoleRightsTexts::ChildRoleRows(*m_resModel, sChildRoleGUID);
    RemoveChildRoleRows(sChildRoleGUID);
    for (const QString &row : rebuilt) {
        if (!m_keptRows->AddDataRow(kBlock, row))
            m_keptRows->RaiseLastError();
    }
}

void frmRoleAccess::RemoveChildRoleRows(const QString &sChildRoleGUID)
{
    // Runs from the last row down because a deletion renumbers the rows behind it: going up,
    // deleting row 2 would turn row 3 into row 2 and skip it.
    for (qint32 i = m_keptRows->GetDataRowCount(kBlock); i >= 1; --i) {
        const PcuGeneralItemsPtr row = m_keptRows->GetDataRowColItems(kBlock, i);
        if (!row)
            m_keptRows->RaiseLastError();
        if (row->GetItemValueByName(kChildRole) == sChildRoleGUID && !m_keptRows->DeleteDataRow(kBlock, i))
            m_keptRows->RaiseLastError();
    }
}

QString frmRoleAccess::KeptRowsXml() const
{
    QString xml;
    if (!m_keptRows->Save(xml))
        m_keptRows->RaiseLastError();
    return xml;
}

void frmRoleAccess::prvAddRole()
{
    try {
        PcuGeneralItems options;
        options.Add(QStringLiteral("multiselection"), QStringLiteral("0"));
        options.Add(QStringLiteral("type"), QStringLiteral("0"));
        options.Add(QStringLiteral("build_in"), QStringLiteral("0"));
        options.Add(QStringLiteral("alluser"), QStringLiteral("1"));
        if (!m_host)
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
        // Stays empty if the command sets no result. The picked roles arrive as a dataset text,
        // which AddChildRoles reads.
        QVariant result;
        if (!m_host->RunCmd(mduPelk::GenerateCmdXml(QStringLiteral("role.select"), &options), &result, this))
            m_host->RaiseLastError();
        // A cancelled selection answers true with no rows.
        AddChildRoles(result.toString());
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}

// Puts picked roles into the list only. A new child role has no kept rows until one of its rights
// is toggled, so one added and left untouched does not appear in the saved text.
void frmRoleAccess::AddChildRoles(const QString &sResultXml)
{
    Rows rows(sResultXml);
    bool added = false;
    QString last;
    for (qint32 i = 1; i <= rows.count; ++i) {
        const PcuGeneralItemsPtr picked = rows.Row(i);
        // Set before the duplicate check, so it ends as the last picked role even if that one was
        // already listed.
        last = picked->GetItemValueByName(QStringLiteral("_guid_"));
        QString listed;
        if (pdlChildRoleList->GetDataItem(last, listed))
            continue;
        PcuGeneralItems row;
        row.Add(kChildRole, last);
        row.Add(QStringLiteral("child_role_name"), picked->GetItemValueByName(QStringLiteral("_name_")));
        if (!pdlChildRoleList->AddDataItem(saveRow(row), false))
            pdlChildRoleList->RaiseLastError();
        added = true;
    }
    // Selecting raises the change that stores the previous role's checks and shows the new one.
    // When every pick was already listed, the selection stays as it is.
    if (added && !pdlChildRoleList->SelectDataItem(last))
        pdlChildRoleList->RaiseLastError();
}

void frmRoleAccess::prvDelRole()
{
    try {
        QString key;
        // A missing selection is reported through the same catch as real failures, before anything
        // has been removed.
        if (!pdlChildRoleList->GetFocusedDataItemKey(key) || key.isEmpty())
            throw internalError(QStringLiteral("请先从列表中选择要删除的角色。"));
        // Changes only the dialog's kept rows; the deletion reaches the event receiver with the
        // next OK and is dropped on cancel.
        RemoveChildRoleRows(key);
        // The selection change the deletion raises must not store the deleted role's checks again.
        m_shownChildRole.clear();
        if (pdlChildRoleList->DeleteDataItem(key) < 0)
            pdlChildRoleList->RaiseLastError();
    } catch (...) {
        EngineUtils::ShowErrorMsg(pelk::Error::current().description());
    }
}
