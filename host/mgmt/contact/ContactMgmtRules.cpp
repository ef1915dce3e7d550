// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactMgmtRules.h"

#include "HostErrors.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "ThisUtils.h"
#include "XmlDocument.h"

namespace phost::ContactMgmtRules {

namespace {

// The shared categories' codes (company, customer) by node key.
struct ShareCodes
{
    // Kept as a UTF-16 literal so that the table can be constexpr; both loops over it wrap the key
    // in a QStringView and compare it whole, so "@02" does not also catch "@0201".
    const char16_t *key;
    // 1 asks for companies, 0 for persons and -1 for either; IsContactInNode skips the company
    // test for a negative code.
    qint16 company;
    qint16 customer;
};
// The second level sets the customer code and its two children add the company code: "@0201" is
// (-1, 2), "@020101" is (1, 2) and "@020102" is (0, 2). "@0205" has no row here although it begins
// with "@02", so it is answered by its own test in RequestForKey and IsContactInNode.
constexpr ShareCodes kShareCodes[] = {
    {u"@02", -1, -1},     {u"@0201", -1, 2},   {u"@020101", 1, 2}, {u"@020102", 0, 2},
    {u"@0202", -1, 1},    {u"@020201", 1, 1},  {u"@020202", 0, 1}, {u"@0203", -1, 0},
    {u"@020301", 1, 0},   {u"@020302", 0, 0},
};

} // namespace

// The list is built at the first call and handed out by reference. Its order is a rule and not
// just a matter of looks: BuildGroupTree looks a parent up among the nodes added so far, so an
// entry placed before its parent would land at the top level.
const QList<FixedNode> &FixedNodes()
{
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

// With the root key "K00000001" the key "K0000000100000002" is a private group, while the root key
// itself is not, being no longer than the root. While the root key is "@01" no fixed node matches,
// since none of their keys continues "@01".
bool IsPrivateGroupKey(const QString &sKey, const QString &sPrivateRootKey)
{
    return sKey.size() > sPrivateRootKey.size() && sKey.startsWith(sPrivateRootKey);
}

// Turns a node key into the kind of query that fills the list; LoadNodeContactList switches on the
// result. The root test has to stand before the prefix test, because a real root group's key
// begins with "K" too and would otherwise be read as an ordinary group.
ListRequest RequestForKey(const QString &sKey, const QString &sPrivateRootKey)
{
    // Answered first, so that an empty key cannot count as equal to an empty root key.
    if (sKey.isEmpty())
        return {};
    // The root group's node first; while there is no root group it is "@01", and the user's own
    // contacts are still his: they are listed there, or a contact just made would show nowhere.
    if (sKey == sPrivateRootKey)
        return {ListKind::MyPrivate};
    // For "@020102" this yields Share with company 0 and customer 2, the persons of that category.
    for (const ShareCodes &codes : kShareCodes) {
        if (sKey == QStringView(codes.key))
            return {ListKind::Share, codes.company, codes.customer};
    }
    if (sKey == kColleagues)
        return {ListKind::Employee};
    if (sKey == kFindResult)
        return {ListKind::FindResult};
    // Group keys other than the root's arrive here; which group is meant is not part of the
    // request, the caller passes its GUID separately.
    if (sKey.startsWith(kGroupKeyPrefix))
        return {ListKind::Group};
    // "@01" ends here once a root group has taken another key: there is nothing to read for it.
    return {};
}

// Works on the key alone. An empty key gives bLoad true, since it differs from "@01", so the
// caller must check for a node as well, as ApplyNodeRules does.
MenuState MenuForKey(const QString &sKey, const QString &sPrivateRootKey, bool bFindResultReady)
{
    MenuState state;
    // The conditional covers the whole right side: the search node follows the file, "@01" loads
    // just while it is the root key, and other keys load.
    state.bLoad = sKey == kFindResult ? bFindResultReady : sKey != kMyContacts || sKey == sPrivateRootKey;
    // The key is one character longer than the path it holds. At 15 levels it has 1 + 15 * 8 = 121
    // characters and may take a new group; at 16 levels it has 129, which is over the limit of
    // 128.
    const bool privateGroup = IsPrivateGroupKey(sKey, sPrivateRootKey);
    // A new group's path grows by 8 characters and may not pass 128.
    state.bNewGroup = (sKey == sPrivateRootKey || privateGroup) && sKey.size() <= kMaxGroupKeyForNew;
    // The root group itself is no private group by this test, so it can take new groups but can be
    // neither deleted nor renamed.
    state.bDelGroup = privateGroup;
    state.bRenGroup = privateGroup;
    return state;
}

// "0000000100000002" gives "00000001", and a path of exactly 8 characters gives the empty path of
// the top level. The length is the one thing tested here, not whether it is a multiple of 8.
QString ParentPath(const QString &sPathStr)
{
    if (sPathStr.size() < kPathStep)
        throw internalError(QStringLiteral("分组路径无效 - ") + sPathStr);
    return sPathStr.left(sPathStr.size() - kPathStep);
}

namespace {

// The flags and counts read in these rules come through here, so a flag is a number compared with
// 0 and a missing column is the same as "0".
qint32 number(const PcuGeneralItems &cItems, const QString &sName)
{
    return ::ThisUtils::StrToLong(cItems.GetItemValueByName(sName), 0);
}

// The largest count a day box of format "##0" shows.
constexpr qint32 kMaxDayCount = 999;

// The log list's columns: field, caption, capalign, align, width, visible, selectable, removable,
// resizable, editable, sortable. The blanks inside the captions are ideographic spaces.
struct LogColumn
{
    // The name ties a column to the log row's data: the window uses "_guid_" as the list's key and
    // hangs the list of contact methods on "contact_method", so a rename must be made there too.
    const char16_t *field;
    const char16_t *caption;
    const char16_t *capalign;
    const char16_t *align;
    int width;
    // This and the following switches are 1 or 0 and are written as those digits into the
    // definition.
    int visible;
    int selectable;
    int removable;
    int resizable;
    int editable;
    int sortable;
};
// The three GUID columns are hidden but carry the keys. Of the visible ones "contact_method" is
// the one column marked editable and "remark" the one marked selectable and removable. The order
// here is the order of the "col" elements.
constexpr LogColumn kLogColumns[] = {
    {u"_guid_", u"", u"c", u"l", 4, 0, 0, 0, 0, 0, 0},
    {u"contact_guid", u"", u"c", u"l", 4, 0, 0, 0, 0, 0, 0},
    {u"emp_guid", u"", u"c", u"l", 4, 0, 0, 0, 0, 0, 0},
    {u"icon_contact_method", u" ", u"c", u"l", 18, 1, 0, 0, 0, 0, 1},
    {u"contact_date", u"日\u3000期", u"c", u"l", 100, 1, 0, 0, 1, 0, 1},
    {u"contact_method", u"联络方式", u"c", u"c", 90, 1, 0, 0, 1, 1, 1},
    {u"contact_subject", u"主\u3000题", u"c", u"l", 220, 1, 0, 0, 1, 0, 1},
    {u"remark", u"备\u3000注", u"c", u"l", 150, 1, 1, 1, 1, 0, 1},
};

} // namespace

// Writes one "col" element per table row below a "def" root, so a new column needs a new table row
// and no change here.
QString LogColumnDefinition()
{
    pelk::xml::Document doc;
    pelk::xml::Node root = doc.appendChild(doc.createElement(QStringLiteral("def")));
    for (const LogColumn &c : kLogColumns) {
        pelk::xml::Node col = root.appendChild(doc.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("field"), QString::fromUtf16(c.field));
        col.setAttribute(QStringLiteral("caption"), QString::fromUtf16(c.caption));
        col.setAttribute(QStringLiteral("capalign"), QString::fromUtf16(c.capalign));
        col.setAttribute(QStringLiteral("align"), QString::fromUtf16(c.align));
        col.setAttribute(QStringLiteral("width"), QString::number(c.width));
        col.setAttribute(QStringLiteral("visible"), QString::number(c.visible));
        col.setAttribute(QStringLiteral("selectable"), QString::number(c.selectable));
        col.setAttribute(QStringLiteral("removable"), QString::number(c.removable));
        col.setAttribute(QStringLiteral("resizable"), QString::number(c.resizable));
        col.setAttribute(QStringLiteral("editable"), QString::number(c.editable));
        col.setAttribute(QStringLiteral("sortable"), QString::number(c.sortable));
    }
    return doc.xml();
}


// Failure means that the row is not readable at all; a readable row without some of the columns
// still gives facts, with 0, false or empty text in their place. The message is cleared first, so
// no older text survives a success.
std::optional<ContactFacts> ReadContactFacts(const QString &sRowXml, QString &sErrMsg)
{
    PcuGeneralItems row;
    sErrMsg.clear();
    if (!row.Parse(sRowXml, false, {}, &sErrMsg))
        return std::nullopt;
    ContactFacts facts;
    facts.nShareLevel = number(row, QStringLiteral("share_level"));
    facts.nCustomer = number(row, QStringLiteral("customer_flag"));
    facts.bCompany = number(row, QStringLiteral("company_flag")) != 0;
    facts.sCreateEmpGUID = row.GetItemValueByName(QStringLiteral("create_emp_guid"));
    facts.sChargeEmpGUID = row.GetItemValueByName(QStringLiteral("charge_emp_guid"));
    return facts;
}

// Decides from the facts alone, without a query, whether a contact added while the window is open
// should appear in the shown list. Group nodes and the search node match none of the tests and
// fall through to false.
bool IsContactInNode(const QString &sNodeKey, const QString &sPrivateRootKey, const ContactFacts &cContact,
                     const QString &sEmpGUID, bool bIsEmployee)
{
    // "@01" is the root key while the user has no root group, and lists his own contacts as the root
    // group's node does.
    if (sNodeKey == kShared || (sNodeKey == kMyContacts && sNodeKey != sPrivateRootKey))
        return false;
    // Private means share level 0, and being either the creator or the one in charge is enough.
    // The test for an empty sEmpGUID matters: without it a row with no creator would equal a user
    // with no GUID.
    if (sNodeKey == sPrivateRootKey) {
        return cContact.nShareLevel == 0 && !sEmpGUID.isEmpty() &&
               (cContact.sCreateEmpGUID == sEmpGUID || cContact.sChargeEmpGUID == sEmpGUID);
    }
    if (sNodeKey == kColleagues)
        return bIsEmployee;
    // A shared contact with customer code 2 that is a company belongs to "@0201" and "@020101",
    // but not to "@020102" or "@0202".
    for (const ShareCodes &codes : kShareCodes) {
        if (sNodeKey != QStringView(codes.key) || codes.customer < 0)
            continue;
        // The key matched, so no other table row can: the answer is final here.
        if (cContact.nShareLevel <= 0 || cContact.nCustomer != codes.customer)
            return false;
        return codes.company < 0 || cContact.bCompany == (codes.company == 1);
    }
    return false;
}

// A row with a parent key is a person listed below a company, so it can be edited, viewed and
// shared but not deleted. Under the colleagues' node a focused row offers edit and view, and
// nothing focused switches all four off.
ContactButtons ButtonsForSelection(const QString &sFocusedKey, const QString &sFocusedParentKey,
                                   const QString &sShownKey)
{
    ContactButtons buttons;
    const bool focused = !sFocusedKey.isEmpty();
    const bool colleagues = sShownKey == kColleagues;
    buttons.bEdit = focused;
    buttons.bView = focused;
    buttons.bDelete = focused && sFocusedParentKey.isEmpty() && !colleagues;
    buttons.bShare = focused && !colleagues;
    return buttons;
}

// While there is no root group the root key is "@01", so the user's own node qualifies then too.
// The empty test keeps a window with no node shown from matching an empty root key.
bool ShowsContactPages(const QString &sShownKey, const QString &sPrivateRootKey)
{
    return !sShownKey.isEmpty() && (sShownKey == sPrivateRootKey || IsPrivateGroupKey(sShownKey, sPrivateRootKey));
}

// Shares the rule of the contact pages; a change to ShowsContactPages also changes where drags may
// begin.
bool DragStartsFrom(const QString &sShownKey, const QString &sPrivateRootKey)
{
    return ShowsContactPages(sShownKey, sPrivateRootKey);
}

// The test for an empty contact matters when nothing is focused: sFocusedContact is empty then,
// and a log without a contact would otherwise match it.
bool LogConcernsList(const QString &sLogRowXml, const QString &sEmpGUID, const QString &sFocusedContact)
{
    PcuGeneralItems row;
    if (!row.Parse(sLogRowXml))
        return false;
    const QString emp = row.GetItemValueByName(QStringLiteral("emp_guid"));
    const QString contact = row.GetItemValueByName(QStringLiteral("contact_guid"));
    return !contact.isEmpty() && emp == sEmpGUID && contact == sFocusedContact;
}

// An empty or unknown id gives None, which the window takes as the sign to leave a reminder row
// alone.
RemindKind KindOfRemID(const QString &sRemID)
{
    const QString id = sRemID.toUpper();
    if (id == u"BIRTHDAY")
        return RemindKind::Birthday;
    if (id == u"HOLIDAY")
        return RemindKind::Holiday;
    if (id == u"NOLINK")
        return RemindKind::NoLink;
    return RemindKind::None;
}

// Data that cannot be added and a negative row count raise the dataset's own error; an empty list
// is a valid result.
QList<RemindType> ReadRemindTypes(const QString &sLookupXml)
{
    PcuDataset data;
    const QString id = QStringLiteral("D");
    if (!data.AddData(id, sLookupXml))
        data.RaiseLastError();
    QList<RemindType> types;
    const qint32 count = data.GetDataRowCount(id);
    if (count < 0)
        data.RaiseLastError();
    // Dataset rows are counted from 1, so the last one is count itself.
    for (qint32 i = 1; i <= count; ++i) {
        const PcuGeneralItemsPtr row = data.GetDataRowColItems(id, i);
        if (!row)
            throw internalError(QStringLiteral("Specified data/row id cannot be found."));
        RemindType type;
        type.sRemID = row->GetItemValueByName(QStringLiteral("remid"));
        type.sDesc = row->GetItemValueByName(QStringLiteral("_desc_"));
        type.sDateDesc = row->GetItemValueByName(QStringLiteral("date_desc"));
        // The three numbers are taken as they stand, negative ones included; RemindDayRange brings
        // the bounds into order.
        type.nDefDays = number(*row, QStringLiteral("def_advanced_days"));
        type.nMinDays = number(*row, QStringLiteral("min_days"));
        type.nMaxDays = number(*row, QStringLiteral("max_days"));
        types.append(type);
    }
    return types;
}

// Position 2 gives "&2. " before the description, which Qt shows as an underlined 2 that works
// with Alt. The description is appended after arg has run, so a "%1" inside it stays as it is.
QString RemindCaption(qint32 nPos, const QString &sDesc)
{
    return QStringLiteral("&%1. ").arg(nPos) + sDesc;
}

// The lower bound is fixed first and then limits the upper one: 5 and 3 give {5, 5}, while -2 and
// 5000 give {0, 999}. This order also keeps the bounds handed to the second qBound from crossing.
std::pair<qint32, qint32> RemindDayRange(const RemindType &cType)
{
    const qint32 low = qBound(0, cType.nMinDays, kMaxDayCount);
    const qint32 high = qBound(low, cType.nMaxDays, kMaxDayCount);
    return {low, high};
}

// None has no switch of its own and reads as off.
bool RemindCfg::IsOn(RemindKind eKind) const
{
    switch (eKind) {
    case RemindKind::Birthday:
        return bBirthday;
    case RemindKind::Holiday:
        return bHoliday;
    case RemindKind::NoLink:
        return bNoContact;
    case RemindKind::None:
        break;
    }
    return false;
}

// Returns the stored count even when the kind is off, so ask IsOn first.
qint32 RemindCfg::Days(RemindKind eKind) const
{
    switch (eKind) {
    case RemindKind::Birthday:
        return nBirthday;
    case RemindKind::Holiday:
        return nHoliday;
    case RemindKind::NoLink:
        return nNoContact;
    case RemindKind::None:
        break;
    }
    return 0;
}

// Stores the count unchecked, and ignores None so that rows without a known kind change nothing.
void RemindCfg::Set(RemindKind eKind, bool bOn, qint32 nDays)
{
    switch (eKind) {
    case RemindKind::Birthday:
        bBirthday = bOn;
        nBirthday = nDays;
        break;
    case RemindKind::Holiday:
        bHoliday = bOn;
        nHoliday = nDays;
        break;
    case RemindKind::NoLink:
        bNoContact = bOn;
        nNoContact = nDays;
        break;
    case RemindKind::None:
        break;
    }
}

// Starts from a configuration with everything off, so text that cannot be parsed returns that
// untouched.
RemindCfg ParseRemindCfg(const QString &sCfgXml)
{
    RemindCfg cfg;
    PcuGeneralItems row;
    if (!row.Parse(sCfgXml))
        return cfg;
    cfg.bBirthday = number(row, QStringLiteral("birthday_flag")) != 0;
    cfg.bHoliday = number(row, QStringLiteral("holiday_flag")) != 0;
    cfg.bNoContact = number(row, QStringLiteral("nocontact_flag")) != 0;
    cfg.nBirthday = number(row, QStringLiteral("birthday_delta"));
    cfg.nHoliday = number(row, QStringLiteral("holiday_delta"));
    cfg.nNoContact = number(row, QStringLiteral("nocontact_delta"));
    return cfg;
}

// With birthday on at 5 days and holiday off at 7, the row says flag "1" and delta "5" for the
// first, "0" and "0" for the second. The caller has to expect the empty text, which is a result
// here and not an error.
QString SaveRemindCfg(const RemindCfg &cCfg, const QString &sEmpGUID, const QString &sContactGUID)
{
    if (!cCfg.bBirthday && !cCfg.bHoliday && !cCfg.bNoContact)
        return {};
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    // A count left over from a kind that has been switched off is not stored.
    const auto days = [](bool b, qint32 n) { return QString::number(b ? n : 0); };
    PcuGeneralItems row;
    if (!sEmpGUID.isEmpty())
        row.Add(QStringLiteral("emp_guid"), sEmpGUID);
    if (!sContactGUID.isEmpty())
        row.Add(QStringLiteral("contact_guid"), sContactGUID);
    row.Add(QStringLiteral("birthday_flag"), flag(cCfg.bBirthday));
    row.Add(QStringLiteral("holiday_flag"), flag(cCfg.bHoliday));
    row.Add(QStringLiteral("nocontact_flag"), flag(cCfg.bNoContact));
    row.Add(QStringLiteral("birthday_delta"), days(cCfg.bBirthday, cCfg.nBirthday));
    row.Add(QStringLiteral("holiday_delta"), days(cCfg.bHoliday, cCfg.nHoliday));
    row.Add(QStringLiteral("nocontact_delta"), days(cCfg.bNoContact, cCfg.nNoContact));
    QString xml;
    QString error;
    if (!row.Save(xml, QStringLiteral("row"), QStringLiteral("col"), &error))
        throw internalError(error);
    return xml;
}

} // namespace phost::ContactMgmtRules
