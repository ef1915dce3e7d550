// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseMatItemRules.h"

#include "Case2ThisUtils.h"

namespace CaseMatItemRules {

namespace {

// Decides what the reference entry dialogs allow, show and accept, as plain functions of their
// arguments: nothing here touches a widget or keeps state between calls. States turns a mode into
// lock and enable flags, CaptionsOf a type's row into captions. The two check functions stop at
// the first failed check and answer with a message and the name of the control to focus; an empty
// message means all passed.
const QString kNoCase = QStringLiteral("请指定该资料所属的卷宗编号。");
const QString kNoCategory = QStringLiteral("请选择资料所属的类别。");

QString caption(const QString &sText, const QString &sDefault)
{
    return sText.isEmpty() ? sDefault : sText + QStringLiteral("：");
}

} // namespace

Mode ModeOf(qint32 eMode)
{
    return eMode == ModeNew ? ModeNew : (eMode == ModeEdit ? ModeEdit : ModeView);
}

ControlStates States(Mode eMode, bool bCaseInput)
{
    const bool readOnly = eMode == ModeView;
    ControlStates s;
    // Edit mode keeps the case locked even with bCaseInput set, so an entry cannot move to another
    // case.
    s.caseLocked = !(eMode == ModeNew && bCaseInput);
    s.listsEnabled = !readOnly;
    s.boxesLocked = readOnly;
    s.okEnabled = !readOnly;
    return s;
}

TypeCaptions CaptionsOf(const TypeRow &cRow)
{
    TypeCaptions c;
    c.title = caption(cRow.titleStr, QStringLiteral("资料标题："));
    c.desc = caption(cRow.descStr, QStringLiteral("详细内容："));
    c.remark = caption(cRow.remarkStr, QStringLiteral("备　　注："));
    c.loadDoc = pce5::ThisUtils::StrToLong(cRow.loadDocFlag, 0) != 0;
    return c;
}

TypeCaptions DesignCaptions()
{
    return {QStringLiteral("标　　题："), QStringLiteral("内　　容："), QStringLiteral("备　　注："), true};
}

bool TakesDefaultCategory(qint32 nAllowType, qint32 nTypeCode)
{
    // With allow_type 6, type 2 shares a bit (6 & 2 = 2) and the chosen category stays; type 1
    // shares none and takes the default.
    return (nAllowType & nTypeCode) == 0;
}

bool CategoryEnabled(Mode eMode, qint32 nAllowType, qint32 nTypeCode)
{
    // Equality, not a bit test: for type 2, allow_type 6 leaves the list open, allow_type 2 locks
    // it.
    return (eMode == ModeNew || eMode == ModeEdit) && nAllowType != nTypeCode;
}

OkCheck CheckOk(const OkInput &cInput)
{
    if (cInput.caseGuid.isEmpty())
        return {kNoCase, QStringLiteral("pciCaseID")};
    if (!cInput.typeSelected)
        return {QStringLiteral("请先选择资料类型。"), QStringLiteral("icRefType")};
    // Trimmed, so a title of blanks alone is refused.
    if (cInput.title.trimmed().isEmpty())
        return {QStringLiteral("请输入资料的标题（便于以后搜索）。"), QStringLiteral("txtTitle")};
    if (!cInput.categorySelected)
        return {kNoCategory, QStringLiteral("icRefCategory")};
    // A loaded document may be longer than the column: refused, never stored without its content.
    if (cInput.descTooLong)
        return {QStringLiteral("资料内容不能超过2000字，请删减后再保存。"), QStringLiteral("pbtDesc")};
    return {};
}

OkCheck CheckLibOk(const QString &sCaseGUID, bool bCategorySelected)
{
    if (sCaseGUID.isEmpty())
        return {kNoCase, QStringLiteral("pciCaseID")};
    if (!bCategorySelected)
        return {kNoCategory, QStringLiteral("icRefCategory")};
    return {};
}

} // namespace CaseMatItemRules
