// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactMgmtRules.h"

#include "HostErrors.h"

namespace phost::ContactMgmtRules {

namespace {

// The shared categories' codes (company, customer) by node key.
struct ShareCodes
{
    const char16_t *key;
    qint16 company;
    qint16 customer;
};
// A parent row holds -1 in the column where its children differ: "@0201" is (-1, 2) above
// "@020101" (1, 2) and "@020102" (0, 2).
constexpr ShareCodes kShareCodes[] = {
    {u"@02", -1, -1},     {u"@0201", -1, 2},   {u"@020101", 1, 2}, {u"@020102", 0, 2},
    {u"@0202", -1, 1},    {u"@020201", 1, 1},  {u"@020202", 0, 1}, {u"@0203", -1, 0},
    {u"@020301", 1, 0},   {u"@020302", 0, 0},
};

} // namespace

const QList<FixedNode> &FixedNodes()
{
    // Each parent stands before its children, so one pass over the list can build the tree; a new
    // node has to keep that order. An empty third field marks a top-level node.
    static const QList<FixedNode> nodes{
        {kMyContacts, QStringLiteral("我的联系人"), {}},
        {kShared, QStringLiteral("共享联系人"), {}},
        {QStringLiteral("@0201"), QStringLiteral("常年法律顾问客户"), kShared},
        {QStringLiteral("@020101"), QStringLiteral("单位"), QStringLiteral("@0201")},
        {QStringLiteral("@020102"), QStringLiteral("个人"), QStringLiteral("@0201")},
        {QStringLiteral("@0202"), QStringLiteral("普通客户"), kShared},
        {QStringLiteral("@020201"), QStringLiteral("单位"), QStringLiteral("@0202")},
        {QStringLiteral("@020202"), QStringLiteral("个人"), QStringLiteral("@0202")},
        {QStringLiteral("@0203"), QStringLiteral("普通联系人"), kShared},
        {QStringLiteral("@020301"), QStringLiteral("单位"), QStringLiteral("@0203")},
        {QStringLiteral("@020302"), QStringLiteral("个人"), QStringLiteral("@0203")},
        {kColleagues, QStringLiteral("同事"), {}},
    };
    return nodes;
}

bool IsPrivateGroupKey(const QString &sKey, const QString &sPrivateRootKey)
{
    // The size test keeps the root's own key out, since startsWith also accepts an equal string.
    return sKey.size() > sPrivateRootKey.size() && sKey.startsWith(sPrivateRootKey);
}

ListRequest RequestForKey(const QString &sKey, const QString &sPrivateRootKey)
{
    if (sKey.isEmpty())
        return {};
    // The root group's node first: while there is no root group it is "@01", which loads nothing.
    if (sKey == sPrivateRootKey)
        return sKey == kMyContacts ? ListRequest{} : ListRequest{ListKind::MyPrivate};
    // Keys are compared whole, so the order of the rows does not matter and an unlisted key falls
    // through to the tests below.
    for (const ShareCodes &codes : kShareCodes) {
        if (sKey == QStringView(codes.key))
            return {ListKind::Share, codes.company, codes.customer};
    }
    if (sKey == kColleagues)
        return {ListKind::Employee};
    if (sKey == kFindResult)
        return {ListKind::FindResult};
    // A prefix test matches many keys, so it comes after the exact ones; the private root has
    // already been answered above as MyPrivate.
    if (sKey.startsWith(kGroupKeyPrefix))
        return {ListKind::Group};
    return {};
}

MenuState MenuForKey(const QString &sKey, const QString &sPrivateRootKey, bool bFindResultReady)
{
    MenuState state;
    // The search result node can load only once a result is ready; other keys can, except the
    // placeholder root.
    state.bLoad = sKey == kFindResult ? bFindResultReady : sKey != kMyContacts;
    const bool privateGroup = IsPrivateGroupKey(sKey, sPrivateRootKey);
    // A new group's path grows by 8 characters and may not pass 128.
    state.bNewGroup = (sKey == sPrivateRootKey || privateGroup) && sKey.size() <= kMaxGroupKeyForNew;
    // Groups below the root can be deleted and renamed; the root itself can only take new groups.
    state.bDelGroup = privateGroup;
    state.bRenGroup = privateGroup;
    return state;
}

QString ParentPath(const QString &sPathStr)
{
    // A path of exactly one step passes and yields an empty parent; a shorter one, the empty path
    // included, throws.
    if (sPathStr.size() < kPathStep)
        throw internalError(QStringLiteral("Invalid group path - ") + sPathStr);
    return sPathStr.left(sPathStr.size() - kPathStep);
}

} // namespace phost::ContactMgmtRules
