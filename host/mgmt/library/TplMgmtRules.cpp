// SPDX-License-Identifier: GPL-3.0-or-later
#include "TplMgmtRules.h"

#include "PcuGeneralItems.h"
#include "ThisUtils.h"

#include "PelkName.h"

namespace phost::TplMgmtRules {

namespace {

// Decides from plain values what the group menu and the list buttons offer, and writes and reads
// the two-part group tag. MenuForNode takes the system flag from the tag and passes it to
// MenuForFlaggedNode, which holds the actual menu rules. Rows arrive as XML and are parsed anew in
// each call, so no state is shared between calls.
constexpr QChar kCR = QChar(13);

// Blank text is not parsed at all, so the caller goes on with the row object as it passed it in.
void parseRow(const QString &sRowXml, PcuGeneralItems &cRow)
{
    if (!sRowXml.trimmed().isEmpty())
        cRow.Parse(sRowXml);
}

// Spaces only, as the question strips them: the ideographic space after the number stays.
QString stripSpaces(const QString &sText)
{
    qsizetype first = 0;
    qsizetype last = sText.size();
    while (first < last && sText.at(first) == u' ')
        ++first;
    // Stopping at first keeps the length from going negative: text made only of spaces ends as an
    // empty string.
    while (last > first && sText.at(last - 1) == u' ')
        --last;
    return sText.mid(first, last - first);
}

} // namespace

QString GroupTag(const QString &sGUID, bool bSystem)
{
    return sGUID + kCR + (bSystem ? u'1' : u'0');
}

QString TagGroupGUID(const QString &sTag)
{
    const qsizetype cr = sTag.indexOf(kCR);
    // A tag without a separator gives no GUID rather than the whole text.
    return cr < 0 ? QString() : sTag.left(cr);
}

bool TagSystemFlag(const QString &sTag)
{
    const qsizetype cr = sTag.indexOf(kCR);
    return cr >= 0 && ThisUtils::StrToLong(sTag.mid(cr + 1), 0) != 0;
}

MenuState MenuForNode(bool bNode, const QString &sKey, const QString &sTag, const QString &sMyRootKey,
                      bool bFindResultReady)
{
    return MenuForFlaggedNode(bNode, sKey, TagSystemFlag(sTag), sMyRootKey, bFindResultReady);
}

MenuState MenuForFlaggedNode(bool bNode, const QString &sKey, bool bSystem, const QString &sMyRootKey, bool bFindResultReady)
{
    // All entries start disabled, and without a node they stay so.
    MenuState state;
    if (!bNode)
        return state;
    const bool findResult = sKey == kFindResult;
    const bool shared = sKey == kShared;
    const bool myRoot = sKey == sMyRootKey;
    // Only the search-result node can lose this entry, and only while its file is not ready. With
    // the file ready, "@FF" offers loading and nothing else.
    state.bLoad = !(findResult && !bFindResultReady);
    state.bNewGroup = !(findResult || shared);
    // The employee's own root can be renamed but not deleted, which is why myRoot counts here and
    // not in the next line.
    state.bDelGroup = !(myRoot || bSystem || findResult || shared);
    state.bRenGroup = !(bSystem || findResult || shared);
    return state;
}

ButtonState ButtonsForRow(const QString &sShownGroupGUID, bool bRowFocused, const QString &sRowXml,
                          const QString &sEmpGUID)
{
    ButtonState state;
    // Set before the row check, because creating and importing need a shown group but no row.
    state.bNewImport = !sShownGroupGUID.isEmpty();
    if (!bRowFocused)
        return state;
    PcuGeneralItems row;
    parseRow(sRowXml, row);
    const QString owner = row.GetItemValueByName(QStringLiteral("emp_guid"));
    // The empty check comes first so that a row without an owner never matches an empty employee
    // GUID.
    const bool own = !owner.isEmpty() && pelk::name::sameText(owner, sEmpGUID);
    const bool system = ThisUtils::StrToLong(row.GetItemValueByName(QStringLiteral("system_flag")), 0) != 0;
    // Another employee's row with system_flag 1 can be edited and viewed, but not deleted or
    // exported.
    state.bEdit = own || system;
    state.bView = true;
    state.bDeleteExport = own;
    return state;
}

QString DeleteTemplateQuestion(const QString &sRowXml)
{
    PcuGeneralItems row;
    parseRow(sRowXml, row);
    return QStringLiteral("你确定要删除下面这个模板吗？\n\n") +
           stripSpaces(u'[' + row.GetItemValueByName(QStringLiteral("tpl_id")) + QStringLiteral("]　") +
                       row.GetItemValueByName(QStringLiteral("tpl_name")));
}

} // namespace phost::TplMgmtRules
