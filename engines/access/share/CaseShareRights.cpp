// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseShareRights.h"

#include "AccessThisUtils.h"
#include "RightsTreeModel.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"

#include "PdaeTransactionBuilder.h"

#include "PelkError.h"

#include <QtCore/QObject>

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace {

// All datasets here use this one block name, the rights, the definitions and the lists handed out
// alike, so the helpers below need no name passed in.
const QString kBlock = QStringLiteral("D");
const QString kUserGuid = QStringLiteral("user_guid");
const QString kRoleGuid = QStringLiteral("role_guid");
// Display texts for the list of principals. The rights rows read in carry a number under type_name
// instead, 1 for a user, and LoadShareList turns it into one of these.
const QString kUser = QStringLiteral("用户");
const QString kRole = QStringLiteral("角色");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// GUIDs as whole texts, letter case aside; an empty GUID names nobody.
bool sameGuid(const QString &a, const QString &b)
{
    // Nothing is trimmed here, so callers pass trimmed texts. Without the test for empty, an empty
    // GUID would match each role's row by its blank user column.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

QString saveRow(const PcuGeneralItems &row)
{
    QString xml;
    QString why;
    // The element names row and col are the ones the datasets read back through AddDataRow.
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &why))
        throw internalError(why);
    return xml;
}

// The index counts from 1. Callers use the result without testing it, so a null row has to end in
// RaiseLastError.
PcuGeneralItemsPtr rowAt(PcuDataset &set, qint32 i)
{
    PcuGeneralItemsPtr row = set.GetDataRowColItems(kBlock, i);
    if (!row)
        set.RaiseLastError();
    return row;
}

qint32 rowCount(PcuDataset &set)
{
    // A negative count is a failure. Passed on as it is, it would make the loops run zero times
    // and look like an empty set.
    const qint32 count = set.GetDataRowCount(kBlock);
    if (count < 0)
        set.RaiseLastError();
    return count;
}

// The principal a rights row belongs to.
QString principalOf(const PcuGeneralItems &row)
{
    // The user GUID wins; the role GUID is read only when the user column is blank after trimming.
    const QString user = row.GetItemValueByName(kUserGuid).trimmed();
    return user.isEmpty() ? row.GetItemValueByName(kRoleGuid).trimmed() : user;
}

// The refusals of a save besides another user's change (schema 0058 raises them).
const QString kShareRightRefused = QStringLiteral("您没有共享的权限，共享设置未保存。");
const QString kShareGrantRefused = QStringLiteral("您不能共享自己没有的权限，共享设置未保存。");

// One stored entry of a principal's right, as a save writes it.
struct Entry
{
    // Values are trimmed but keep their letter case as stored; only the map key is upper case.
    QString user;
    QString role;
    QString right;
    QString access;
    QString resType;
};
// A principal's right: user, role and right, upper case.
using EntryKey = std::tuple<QString, QString, QString>;
using EntryMap = std::map<EntryKey, std::vector<Entry>>;

// Groups the rows by user, role and right, so that SaveTransactionXml can compare two states
// regardless of row order. Several rows for one key are all kept, as an allow and a deny of the
// same right may both be stored.
EntryMap entriesOf(PcuDataset &set, qint32 nResType)
{
    EntryMap entries;
    const qint32 count = rowCount(set);
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = rowAt(set, i);
        Entry e{row->GetItemValueByName(kUserGuid).trimmed(), row->GetItemValueByName(kRoleGuid).trimmed(),
                row->GetItemValueByName(QStringLiteral("path_guid")).trimmed(),
                row->GetItemValueByName(QStringLiteral("access_type")).trimmed(),
                row->GetItemValueByName(QStringLiteral("res_type")).trimmed()};
        // A row that names no right takes no part in the comparison, so it is neither removed nor
        // written by a save.
        if (e.right.isEmpty())
            continue;
        // StoreShareRights writes a res_type in each row. A row read without one gets the same
        // default, otherwise storing it again unchanged would look like a change.
        if (e.resType.isEmpty())
            e.resType = QString::number(nResType);
        entries[{e.user.toUpper(), e.role.toUpper(), e.right.toUpper()}].push_back(e);
    }
    return entries;
}

// Whether two principals' rows of one right store the same, in any order.
bool sameEntries(const std::vector<Entry> &a, const std::vector<Entry> &b)
{
    // Each entry becomes a text such as "1|1" for access and resource type. Sorting makes the
    // order irrelevant, but the number of entries still counts: two equal rows differ from one.
    const auto texts = [](const std::vector<Entry> &entries) {
        QStringList list;
        for (const Entry &e : entries)
            list << e.access + u'|' + e.resType;
        list.sort();
        return list;
    };
    return texts(a) == texts(b);
}

} // namespace

CaseShareRights::CaseShareRights()
    : m_rights(std::make_unique<PcuDataset>())
    , m_tree(std::make_unique<RightsTreeModel>(RightsTreeModel::Rules::Sharing))
{
    // The block exists from the start, so rows can be counted and added before any data is set.
    m_rights->AddData(kBlock);
    // The model goes with this object, so the connection cannot outlive it.
    QObject::connect(m_tree.get(), &RightsTreeModel::AccessToggled, [this] {
        // A toggle counts as a change only while a principal is shown. Show is called with
        // m_current empty, so a toggle signalled while rights are being loaded would not mark them
        // as edited.
        if (!m_current.isEmpty())
            m_changed = true;
    });
}

// Defined here, where both types held by the unique_ptr members are complete, as their deletion
// requires.
CaseShareRights::~CaseShareRights() = default;

bool CaseShareRights::SetData(const QString &sDataXml, const QString &sCaseGUID, const QString &sContactGUID,
                              QString &sError)
{
    sError.clear();
    m_caseGUID = sCaseGUID.trimmed();
    m_contactGUID = sContactGUID.trimmed();
    // 1 stands for a case and 2 for a contact. LoadDefinitions filters by this value, so SetData
    // has to come before it. If both GUIDs are given the case decides here, but SaveTransactionXml
    // refuses to save.
    m_resType = m_caseGUID.isEmpty() ? 2 : 1;
    m_principals.clear();
    m_current.clear();
    m_changed = false;
    m_tree->ClearAccess();
    m_rights->Reset();
    m_readXml.clear();
    if (!m_rights->AddData(kBlock, sDataXml)) {
        sError = m_rights->GetLastError();
        // The failed block is thrown away and an empty one created, so the other methods still
        // find a block to work on.
        m_rights->Reset();
        m_rights->AddData(kBlock);
        return false;
    }
    // Kept exactly as read, and only once it has been parsed: SaveTransactionXml compares the
    // current rows with this text to find what was changed.
    m_readXml = sDataXml;
    return LoadShareList(sError);
}

bool CaseShareRights::LoadShareList(QString &sError)
{
    try {
        const qint32 count = rowCount(*m_rights);
        for (qint32 i = 1; i <= count; ++i) {
            const PcuGeneralItemsPtr row = rowAt(*m_rights, i);
            const QString guid = principalOf(*row);
            // A principal has one row per right, so the first row lists it and the later ones are
            // skipped. Rows without any GUID list nobody.
            if (guid.isEmpty() || FindPrincipal(guid))
                continue;
            // The smallest qint32 serves as the fallback because 0 is a valid number here: "0"
            // makes a role, while "abc" comes back as the fallback and is refused.
            constexpr qint32 notANumber = std::numeric_limits<qint32>::min();
            const qint32 type = pce6::ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("type_name")), notANumber);
            if (type == notANumber)
                throw pelk::Error(pelk::ErrorNumber::TypeMismatch, QStringLiteral("类型不匹配"));
            // The number only selects the type text; both GUIDs are copied from the row as they
            // are.
            m_principals.push_back({row->GetItemValueByName(kUserGuid).trimmed(),
                                    row->GetItemValueByName(QStringLiteral("user_name")), type == 1 ? kUser : kRole,
                                    row->GetItemValueByName(kRoleGuid).trimmed()});
        }
        return true;
    } catch (...) {
        sError = pelk::Error::current().description();
        return false;
    }
}

bool CaseShareRights::SetSharer(const QString &sUserGUID, const QString &sReadStamp, const QString &sRightsXml,
                                QString &sError)
{
    sError.clear();
    m_sharer = sUserGUID.trimmed();
    m_readStamp = sReadStamp;
    // Emptied before parsing and filled only after all rows were read, so a failure leaves nothing
    // to pass on.
    m_shareable.clear();
    PcuDataset list;
    std::vector<std::pair<QString, qint32>> rights;
    try {
        if (!list.AddData(kBlock, sRightsXml))
            list.RaiseLastError();
        const qint32 count = rowCount(list);
        for (qint32 i = 1; i <= count; ++i) {
            const PcuGeneralItemsPtr row = rowAt(list, i);
            // held is 1 for a key the sharer has and 0 for one not held, which is also the
            // fallback for a blank or unreadable value. A negative number marks a node without a
            // key.
            rights.emplace_back(row->GetItemValueByName(QStringLiteral("path_str")).trimmed(),
                                pce6::ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("held")), 0));
        }
    } catch (...) {
        sError = pelk::Error::current().description();
        return false;
    }
    // A right may be passed on whole when every key at and below it is held and it has one at least;
    // only the top-most of them are kept, each standing for everything below it.
    std::sort(rights.begin(), rights.end());
    for (const auto &[path, held] : rights) {
        // Sorting puts a path right before everything below it, so comparing with the last path
        // kept is enough. Example: 0001 held 1, 00010001 held 1, 00010002 held 0, 0002 held -1,
        // 00020001 held 1. 0001 fails because of 00010002, 00010001 is kept, 0002 is kept through
        // its child, and 00020001 is skipped as lying below 0002.
        if (path.isEmpty() || (!m_shareable.isEmpty() && path.startsWith(m_shareable.last())))
            continue;
        bool keyed = false;
        bool whole = true;
        // The path itself is among the matches, as a text starts with itself. Nodes without a key
        // neither count as held nor spoil the whole, and a branch made up of such nodes alone
        // stays unkeyed and is left out.
        for (const auto &[below, belowHeld] : rights) {
            if (!below.startsWith(path) || belowHeld < 0)
                continue;
            keyed = true;
            whole = whole && belowHeld == 1;
        }
        if (keyed && whole)
            m_shareable << path;
    }
    return true;
}

QStringList CaseShareRights::ShareablePaths() const
{
    return m_shareable;
}

bool CaseShareRights::LoadDefinitions(const QString &sListXml, QString &sError)
{
    sError.clear();
    PcuDataset list;
    QString text;
    try {
        if (!list.AddData(kBlock, sListXml))
            list.RaiseLastError();
        // Only the rights of the resource's own type: a case never offers a right of contacts.
        const QString type = QString::number(m_resType);
        // From the last row down, because deleting a row moves up those behind it and a forward
        // loop would skip the next one.
        for (qint32 i = rowCount(list); i >= 1; --i) {
            if (rowAt(list, i)->GetItemValueByName(QStringLiteral("_type_")).trimmed() != type &&
                !list.DeleteDataRow(kBlock, i))
                list.RaiseLastError();
        }
        // The filtered rows go to the tree as text. They still have to form a tree by themselves:
        // a right whose parent was of another type would be left without a parent, and the tree's
        // load would stop there.
        if (!list.GetData(kBlock, text))
            list.RaiseLastError();
    } catch (...) {
        sError = pelk::Error::current().description();
        // Clears the tree so that definitions loaded earlier are not taken for those of this
        // resource.
        m_tree->Clear();
        return false;
    }
    return m_tree->LoadDefinitions(text, sError);
}

// Failures are thrown here, unlike in the loading methods, which return false and an error text.
// The order is that of first appearance in the rights read, followed by principals added since.
QString CaseShareRights::SharedListXml() const
{
    PcuDataset list;
    if (!list.AddData(kBlock))
        list.RaiseLastError();
    for (const Principal &p : m_principals) {
        PcuGeneralItems row;
        row.Add(kUserGuid, p.userGUID);
        row.Add(QStringLiteral("user_name"), p.userName);
        row.Add(QStringLiteral("type_name"), p.typeName);
        row.Add(kRoleGuid, p.roleGUID);
        if (!list.AddDataRow(kBlock, saveRow(row)))
            list.RaiseLastError();
    }
    QString xml;
    if (!list.GetData(kBlock, xml))
        list.RaiseLastError();
    return xml;
}

// The pointer leads into m_principals, so it must not be kept across adding or removing a
// principal. A blank GUID gives null.
const CaseShareRights::Principal *CaseShareRights::FindPrincipal(const QString &sGUID) const
{
    for (const Principal &p : m_principals) {
        if (sameGuid(p.GUID(), sGUID.trimmed()))
            return &p;
    }
    return nullptr;
}

void CaseShareRights::ShowShareRights(const QString &sGUID)
{
    // The tree still holds the edits of the principal shown so far, so they are written back
    // before Show replaces them.
    StoreShareRights();
    m_current.clear();
    m_changed = false;
    const Principal *p = FindPrincipal(sGUID);
    Show(p ? p->GUID() : QString());
    // Set only after the tree is filled. For an unknown GUID it stays empty: the tree is shown
    // without rights, and clicks in it are not stored for anyone.
    if (p)
        m_current = p->GUID();
}

bool CaseShareRights::AddShareEntries(const PcuGeneralItems &cEntry)
{
    const QString guid = cEntry.GetItemValueByName(QStringLiteral("_guid_")).trimmed();
    if (guid.isEmpty() || FindPrincipal(guid))
        return false;
    // The list's "type" tells users from roles, not the text shown for it.
    const bool user = pce6::ThisUtils::StrToLong(cEntry.GetItemValueByName(QStringLiteral("type")), 0) == 1;
    // Must run before the new principal is listed. Rows left over from one removed earlier are
    // dropped here as unlisted, so adding it again starts from the sharer's rights; listed first,
    // it would get its old rows back.
    StoreShareRights();
    m_principals.push_back({user ? guid : QString(), cEntry.GetItemValueByName(QStringLiteral("_name_")),
                            user ? kUser : kRole, user ? QString() : guid});
    // The rows have to be in m_rights before Show, which fills the tree from them.
    AllowSharerRights(guid, user);
    m_current.clear();
    Show(guid);
    m_current = guid;
    // The rights shown are already stored as rows, so nothing is pending until the first click.
    m_changed = false;
    return true;
}

bool CaseShareRights::RemoveShareEntry(const QString &sGUID)
{
    for (auto p = m_principals.begin(); p != m_principals.end(); ++p) {
        if (sameGuid(p->GUID(), sGUID.trimmed())) {
            // The rights rows remain in m_rights until the next StoreShareRights drops them as
            // unlisted. The iterator is invalid after the erase, which is why the loop is left at
            // once.
            m_principals.erase(p);
            // Whatever the tree shows now belongs to nobody listed.
            m_current.clear();
            m_changed = false;
            return true;
        }
    }
    return false;
}

// Gives the rows as last stored. Edits that are still only in the tree show up after
// StoreShareRights has run.
QString CaseShareRights::RightsXml() const
{
    QString xml;
    if (!m_rights->Save(xml))
        m_rights->RaiseLastError();
    return xml;
}

// Row numbers come in descending order, so a caller can delete them one after another without the
// remaining ones shifting. bUser chooses the column compared.
std::vector<qint32> CaseShareRights::RowsOf(const QString &sGUID, bool bUser) const
{
    std::vector<qint32> rows;
    for (qint32 i = rowCount(*m_rights); i >= 1; --i) {
        if (sameGuid(rowAt(*m_rights, i)->GetItemValueByName(bUser ? kUserGuid : kRoleGuid).trimmed(), sGUID))
            rows.push_back(i);
    }
    return rows;
}

void CaseShareRights::StoreShareRights()
{
    // Without an edit the rows stay exactly as read, so merely looking at a principal produces no
    // difference to save. After an edit all its rows are replaced by what the tree collects.
    if (!m_current.isEmpty() && m_changed) {
        const Principal *p = FindPrincipal(m_current);
        const bool user = p && p->IsUser();
        for (qint32 i : RowsOf(m_current, user)) {
            if (!m_rights->DeleteDataRow(kBlock, i))
                m_rights->RaiseLastError();
        }
        // Collect gives only the deciding nodes: a parent allowed with its whole subtree is one
        // row, and a denied child below it adds a second.
        for (const RightsTreeModel::Decision &d : m_tree->Collect()) {
            PcuGeneralItems row;
            row.Add(QStringLiteral("path_str"), d.path);
            row.Add(QStringLiteral("_name_"), d.name);
            row.Add(QStringLiteral("path_guid"), d.guid);
            row.Add(kUserGuid, user ? m_current : QString());
            row.Add(kRoleGuid, user ? QString() : m_current);
            row.Add(QStringLiteral("access_type"),
                    d.access == RightsTreeModel::Access::Allow ? QStringLiteral("1") : QStringLiteral("0"));
            row.Add(QStringLiteral("res_type"), QString::number(m_resType));
            if (!m_rights->AddDataRow(kBlock, saveRow(row)))
                m_rights->RaiseLastError();
        }
        m_changed = false;
    }
    // Runs even when nothing was edited, because removing a principal clears m_changed and leaves
    // its rows behind.
    DropUnlistedShareRights();
}

void CaseShareRights::Show(const QString &sGUID)
{
    std::vector<RightsTreeModel::StoredRight> rights;
    const Principal *p = FindPrincipal(sGUID);
    if (p) {
        std::vector<qint32> rows = RowsOf(p->GUID(), p->IsUser());
        // RowsOf counts downwards, so walking it backwards hands the rights to the tree in the
        // order they are stored.
        for (auto i = rows.rbegin(); i != rows.rend(); ++i) {
            const PcuGeneralItemsPtr row = rowAt(*m_rights, *i);
            const QString path = row->GetItemValueByName(QStringLiteral("path_str")).trimmed();
            // Rows whose path is blank or not in the loaded definitions cannot be shown and are
            // passed over; they stay in m_rights.
            const QModelIndex node = path.isEmpty() ? QModelIndex() : m_tree->NodeOfPath(path);
            if (!node.isValid())
                continue;
            // A missing or unreadable access type falls back to 0 and so denies; any other number
            // allows.
            const bool deny = pce6::ThisUtils::StrToLong(row->GetItemValueByName(QStringLiteral("access_type")), 0) == 0;
            rights.push_back({node, deny ? RightsTreeModel::Access::Deny : RightsTreeModel::Access::Allow});
        }
    }
    // Also called with an empty list, for an unknown principal or one without rows.
    m_tree->LoadStoredRights(rights);
}

void CaseShareRights::AllowSharerRights(const QString &sGUID, bool bUser)
{
    // Written as rows, not clicked in the tree: a click would also allow a parent whose children are
    // all allowed, and with it a key of the parent the sharer may not hold.
    for (const QString &path : std::as_const(m_shareable)) {
        // The sharer's list is not filtered by resource type but the tree is, so a path may have
        // no node here and is then not granted.
        const QModelIndex node = m_tree->NodeOfPath(path);
        if (!node.isValid())
            continue;
        PcuGeneralItems row;
        // One row per top-most path is enough, as an allow covers the nodes below it when the tree
        // loads it.
        row.Add(QStringLiteral("path_str"), path);
        row.Add(QStringLiteral("_name_"), node.data(Qt::DisplayRole).toString());
        row.Add(QStringLiteral("path_guid"), node.data(RightsTreeModel::GuidRole).toString());
        row.Add(kUserGuid, bUser ? sGUID : QString());
        row.Add(kRoleGuid, bUser ? QString() : sGUID);
        row.Add(QStringLiteral("access_type"), QStringLiteral("1"));
        row.Add(QStringLiteral("res_type"), QString::number(m_resType));
        if (!m_rights->AddDataRow(kBlock, saveRow(row)))
            m_rights->RaiseLastError();
    }
}

void CaseShareRights::DropUnlistedShareRights()
{
    // Deletes from the end so that the numbers still to be visited stay valid. A row with neither
    // user nor role belongs to nobody listed and goes as well.
    for (qint32 i = rowCount(*m_rights); i >= 1; --i) {
        if (!FindPrincipal(principalOf(*rowAt(*m_rights, i))) && !m_rights->DeleteDataRow(kBlock, i))
            m_rights->RaiseLastError();
    }
}

QString CaseShareRights::SaveTransactionXml(const QString &sNewStamp)
{
    // Brings the edits of the principal on show into m_rights first; the comparison below looks
    // only at rows.
    StoreShareRights();
    // Exactly one resource: with neither, or both, the rows would be written for the wrong one, or for
    // none.
    const bool isCase = !m_caseGUID.isEmpty();
    // True when both GUIDs are given or both are missing.
    if (isCase == !m_contactGUID.isEmpty())
        throw internalError(QStringLiteral("共享设置没有指定唯一的案件或联系人。"));
    const QString resource = isCase ? m_caseGUID : m_contactGUID;
    const QString resType = QString::number(m_resType);

    PcuDataset read;
    if (!read.AddData(kBlock, m_readXml))
        read.RaiseLastError();
    const EntryMap before = entriesOf(read, m_resType);
    const EntryMap now = entriesOf(*m_rights, m_resType);
    std::vector<EntryKey> removed;
    // These pointers lead into the map "now", which therefore has to stay unchanged until the
    // transaction is built.
    std::vector<const Entry *> added;
    for (const auto &[key, entries] : before) {
        const auto found = now.find(key);
        // A changed right is replaced as a whole: going from allow to deny puts its key in
        // "removed" and its new entry in "added". An untouched right appears in neither.
        if (found == now.end() || !sameEntries(entries, found->second))
            removed.push_back(key);
    }
    for (const auto &[key, entries] : now) {
        const auto found = before.find(key);
        if (found == before.end() || !sameEntries(entries, found->second)) {
            for (const Entry &e : entries)
                added.push_back(&e);
        }
    }
    // An empty text tells the caller that there is nothing to save, and no new stamp is claimed.
    if (removed.empty() && added.empty())
        return {};

    PdaeTransactionBuilder trans;
    const auto resourceParams = [&] {
        trans.AddParam(QStringLiteral("userguid"), m_sharer);
        trans.AddParam(QStringLiteral("resguid"), resource);
        trans.AddParam(QStringLiteral("restype"), resType);
    };
    // The checks come before any change: the sharer's own rights may come from the entries changed.
    trans.Begin(QStringLiteral("shareright"), QStringLiteral("access.checkshareright"));
    resourceParams();
    trans.End();
    // Passes the stamp given to SetSharer together with the new one, ahead of the removals and
    // additions.
    trans.Begin(QStringLiteral("claim"), QStringLiteral("case.claimsetstamp"));
    trans.AddParam(QStringLiteral("setname"), QStringLiteral("share"));
    trans.AddParam(QStringLiteral("ownerguid"), resource.toUpper());
    trans.AddParam(QStringLiteral("readstamp"), m_readStamp);
    trans.AddParam(QStringLiteral("newstamp"), sNewStamp);
    trans.End();
    qint32 n = 0;
    for (const Entry *e : added) {
        // Counted before denials are skipped, so a check has the same number as the entry it
        // belongs to: with a deny followed by an allow, only "grant 2" is written, and it goes
        // with "access 2".
        ++n;
        if (e->access == u"0")
            continue;
        trans.Begin(QStringLiteral("grant ") + QString::number(n), QStringLiteral("access.checksharegrant"));
        resourceParams();
        trans.AddParam(QStringLiteral("funcguid"), e->right);
        trans.End();
    }
    n = 0;
    // All removals come before the additions. They name user, role and right but no access type,
    // so one placed after the addition for the same key would match the new row too.
    for (const auto &[user, role, right] : removed) {
        trans.Begin(QStringLiteral("remove ") + QString::number(++n), QStringLiteral("access.delresitem"));
        trans.AddParam(QStringLiteral("resguid"), resource);
        trans.AddParam(QStringLiteral("restype"), resType);
        trans.AddParam(QStringLiteral("userguid"), user);
        trans.AddParam(QStringLiteral("roleguid"), role);
        trans.AddParam(QStringLiteral("funcguid"), right);
        trans.End();
    }
    n = 0;
    for (const Entry *e : added) {
        PcuGeneralItems entry;
        entry.Add(QStringLiteral("res_guid"), resource);
        // The entry's own resource type is written, which for rows read with one may differ from
        // m_resType.
        entry.Add(QStringLiteral("res_type"), e->resType);
        entry.Add(kUserGuid, e->user);
        entry.Add(kRoleGuid, e->role);
        entry.Add(QStringLiteral("res_func_guid"), e->right);
        entry.Add(QStringLiteral("access_type"), e->access);
        trans.Begin(QStringLiteral("access ") + QString::number(++n), QStringLiteral("access.addresitems"));
        trans.AddRow(saveRow(entry));
        trans.End();
    }
    return trans.Xml();
}

QString CaseShareRights::RefusalText(const QString &sEngineError)
{
    // The engine's message may wrap the refusal in other text, so it is searched for and only the
    // plain sentence is returned. Everything else is left to StaleDataMessage.
    for (const QString &refusal : {kShareRightRefused, kShareGrantRefused}) {
        if (sEngineError.contains(refusal))
            return refusal;
    }
    return pce6::ThisUtils::StaleDataMessage(sEngineError);
}
