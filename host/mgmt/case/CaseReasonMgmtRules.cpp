// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseReasonMgmtRules.h"

#include "HostThisUtils.h"

#include "PelkInterfaceEnums.h"

#include "XmlDocument.h"

#include <span>

namespace phost::CaseReasonMgmtRules {

namespace {

// Decides what the case-reason window may do, from identifiers and flags passed in as text; no
// state is kept between calls. A list is known by the identifier of the node it was read for: a
// root's fixed text or a category's own identifier, with the empty text meaning that nothing has
// been read. The selected node and the shown list are separate inputs, as the tree menu follows
// the first and the item buttons the second. Column definitions come from constant tables, and
// commands are returned as values for the caller to send.
struct ColumnDef
{
    const char16_t *field;
    const char16_t *caption;
    // Kept as text because it goes into the XML attribute unchanged.
    const char16_t *width;
    bool visible;   // a shown column; a hidden one is 4 wide, fixed and out of the chooser
    bool removable; // the user may hide it
    bool treeColumn;
};

// The case reasons: the hidden keys and flags first, the index carries the tree.
constexpr ColumnDef kReasonColumns[] = {
    {u"_guid_", u"", u"4", false, false, false},
    {u"_pguid_", u"", u"4", false, false, false},
    {u"_uid_", u"", u"4", false, false, false},
    {u"system_flag", u"", u"4", false, false, false},
    {u"index_str", u"序列号", u"60", true, false, true},
    {u"_name_", u"案\u3000由", u"200", true, false, false},
    {u"reason_cat_name", u"案由分类", u"180", true, true, false},
    {u"_desc_", u"说\u3000明", u"180", true, true, false},
};

// No column here carries a tree, so the shown ones are written with treecolumn "0".
constexpr ColumnDef kBizTypeColumns[] = {
    {u"_guid_", u"", u"4", false, false, false},
    {u"_uid_", u"", u"4", false, false, false},
    {u"_type_", u"", u"4", false, false, false},
    {u"system_flag", u"", u"4", false, false, false},
    {u"_name_", u"业务类型", u"240", true, false, false},
    {u"_desc_", u"说\u3000明", u"180", true, true, false},
};

// One visible flag drives three attributes: a hidden column is also neither selectable nor
// resizable. Editing and sorting are off for every column, which is why the tables have no fields
// for them.
QString columnDefinition(std::span<const ColumnDef> cColumns)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const ColumnDef &column : cColumns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("field"), QString::fromUtf16(column.field));
        col.setAttribute(QStringLiteral("caption"), QString::fromUtf16(column.caption));
        col.setAttribute(QStringLiteral("capalign"), QStringLiteral("c"));
        col.setAttribute(QStringLiteral("align"), QStringLiteral("l"));
        col.setAttribute(QStringLiteral("width"), QString::fromUtf16(column.width));
        col.setAttribute(QStringLiteral("visible"), flag(column.visible));
        col.setAttribute(QStringLiteral("selectable"), flag(column.visible));
        col.setAttribute(QStringLiteral("removable"), flag(column.removable));
        col.setAttribute(QStringLiteral("resizable"), flag(column.visible));
        col.setAttribute(QStringLiteral("editable"), QStringLiteral("0"));
        col.setAttribute(QStringLiteral("sortable"), QStringLiteral("0"));
        // Only shown columns say whether they carry the tree; hidden ones leave it unwritten.
        if (column.visible)
            col.setAttribute(QStringLiteral("treecolumn"), flag(column.treeColumn));
    }
    return doc.xml();
}

// Gives the tail of a command name. Only the two business-type roots are tested, so the
// case-reason root, a category's identifier and even the empty text end as "casereason".
QString itemFamily(const QString &sListID)
{
    if (sListID == kBizTypeFsRoot)
        return QStringLiteral("biztypefs");
    if (sListID == kBizTypeZcRoot)
        return QStringLiteral("biztypezc");
    return QStringLiteral("casereason");
}

} // namespace

// Trimming drops the joining blank when the index or the name is empty.
QString CategoryNodeText(const QString &sIndexStr, const QString &sName)
{
    return QString(sIndexStr + u' ' + sName).trimmed();
}

bool IsSystemFlag(const QString &sFlag)
{
    return ThisUtils::StrToLong(sFlag, 0) != 0;
}

// This is a test by exclusion: a new fixed root has to be added here, or its node would be offered
// the category commands.
bool IsCategory(const QString &sNodeID)
{
    return !sNodeID.isEmpty() && sNodeID != kReasonRoot && sNodeID != kBizTypeFsRoot && sNodeID != kBizTypeZcRoot;
}

// A category tagged "0" allows new, edit, delete and view; one tagged "1" only new and view. The
// root "@01" allows new alone, and "@02" and "@03" allow none of the four. bGroupOpt and bLoadData
// keep their default of true in every case.
NodeMenuState NodeClickState(const std::optional<QString> &sNodeID, const QString &sNodeTag,
                             const QString &sShownListID)
{
    NodeMenuState state;
    // Set before the early return because refreshing depends on the list that was read, not on a
    // selected node.
    state.bRefreshButton = !sShownListID.isEmpty();
    if (!sNodeID)
        return state;
    const bool category = IsCategory(*sNodeID);
    // Roots count as system nodes: nothing of theirs may be edited or deleted.
    const bool userCategory = category && !IsSystemFlag(sNodeTag);
    state.bNewCat = category || *sNodeID == kReasonRoot;
    state.bEditCat = userCategory;
    state.bDelCat = userCategory;
    state.bViewCat = category;
    return state;
}

// A new item needs only a list, the other actions a focused row. With a row whose flag is "1",
// bView is true while bEdit and bDelete stay false.
ListButtonState ListSelectionState(const QString &sShownListID, const QString &sFocusedKey,
                                   const QString &sFocusedSystemFlag)
{
    ListButtonState state;
    state.bNew = !sShownListID.isEmpty();
    const bool focused = !sFocusedKey.isEmpty();
    state.bView = focused;
    state.bEdit = focused && !IsSystemFlag(sFocusedSystemFlag);
    state.bDelete = state.bEdit;
    return state;
}

bool IsBizTypeList(const QString &sListID)
{
    return sListID == kBizTypeFsRoot || sListID == kBizTypeZcRoot;
}

// From "@01" to a category the columns stay, since both lists show case reasons. From "@01" to
// "@02" they do not, nor from "@02" to "@03", which are two different lists.
bool ColumnsStay(const QString &sShownListID, const QString &sNewListID)
{
    if (sShownListID.isEmpty())
        return false;
    return sShownListID == sNewListID || (!IsBizTypeList(sShownListID) && !IsBizTypeList(sNewListID));
}

QString ReasonColumnDefinition()
{
    return columnDefinition(kReasonColumns);
}

QString BizTypeColumnDefinition()
{
    return columnDefinition(kBizTypeColumns);
}

// The result depends on the shown list, not on the node selected in the tree.
std::optional<Command> NewItemCommand(const QString &sShownListID)
{
    if (sShownListID.isEmpty())
        return std::nullopt;
    // Business types have no categories, so the command goes without an option: "@02" gives
    // "mgmt.newbiztypefs".
    if (IsBizTypeList(sShownListID))
        return Command{QStringLiteral("mgmt.new") + itemFamily(sShownListID), std::nullopt};
    // The root's "@01" is a tree identifier and no category, so it is sent as an empty parent; the
    // option itself is still present.
    return Command{QStringLiteral("mgmt.newcasereason"),
                   std::pair{QStringLiteral("reason_cat_guid"),
                             sShownListID == kReasonRoot ? QString() : sShownListID}};
}

// The name is put together from verb and family: Edit on "@03" gives "mgmt.editbiztypezc", View on
// a category's list "mgmt.viewcasereason". An empty sGUID is passed on as it is, so a focused row
// is the caller's condition.
Command ItemCommand(ItemAction eAction, const QString &sShownListID, const QString &sGUID)
{
    // Delete is the fall-through case: a further ItemAction value would be sent as "del" until it
    // gets its own branch.
    const QString verb = eAction == ItemAction::Edit   ? QStringLiteral("edit")
                         : eAction == ItemAction::View ? QStringLiteral("view")
                                                       : QStringLiteral("del");
    return Command{QStringLiteral("mgmt.") + verb + itemFamily(sShownListID), std::pair{QStringLiteral("guid"), sGUID}};
}

// Any identifier other than "@01" becomes the parent unchanged, so the node should be one for
// which NodeClickState sets bNewCat.
Command NewCategoryCommand(const QString &sNodeID)
{
    return Command{QStringLiteral("mgmt.newcasereasoncat"),
                   std::pair{QStringLiteral("reason_cat_guid"), sNodeID == kReasonRoot ? QString() : sNodeID}};
}

QString DeleteItemQuestion(const QString &sName)
{
    return QStringLiteral("你确定要删除以下项目“") + sName + QStringLiteral("”吗？\r\n");
}

QString DeleteCategoryQuestion(const QString &sNodeText)
{
    return QStringLiteral("你确定删除案由分类“") + sNodeText + QStringLiteral("”吗？");
}

// An update counts as an addition, because both need the data read again. The shown list is not an
// input, so the answer is the same whichever list is on display.
ChangeAction ActionForChange(qint32 eType, qint32 nDCID)
{
    const bool added = eType == PELK_DCT_DATAADDED || eType == PELK_DCT_DATAUPDATED;
    const bool deleted = eType == PELK_DCT_DATADELETED;
    // Categories are tree nodes, so even a deletion rebuilds the tree, whereas a deleted item
    // costs only its row.
    if (nDCID == PELK_DATACHANGE_ID_MGMTCASEREASONCAT)
        return added || deleted ? ChangeAction::RebuildTree : ChangeAction::None;
    if (nDCID == PELK_DATACHANGE_ID_MGMTCASEREASON || nDCID == PELK_DATACHANGE_ID_MGMTBIZTYPEFS ||
        nDCID == PELK_DATACHANGE_ID_MGMTBIZTYPEZC) {
        if (added)
            return ChangeAction::ReadShownList;
        if (deleted)
            return ChangeAction::DeleteRow;
    }
    return ChangeAction::None;
}

} // namespace phost::CaseReasonMgmtRules
