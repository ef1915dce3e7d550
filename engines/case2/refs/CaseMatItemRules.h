// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// The rules of the reference entry dialogs, without widgets: what each mode enables, the captions and
// content buttons a reference type gives, when its proposed category replaces the chosen one and when
// the category list may change, and the OK checks. The dialogs ask these and set their controls.
namespace CaseMatItemRules {

enum Mode : qint32 { ModeNew = 0, ModeEdit = 1, ModeView = 2 };

// 0 and 1 stand for themselves, any other mode is view.
Mode ModeOf(qint32 eMode);

struct ControlStates
{
    bool caseLocked = true;
    bool listsEnabled = false;
    bool boxesLocked = true;
    bool okEnabled = false;
};
// bCaseInput: the option "case_input"; only a new entry may choose its case.
ControlStates States(Mode eMode, bool bCaseInput);

// What a reference type's row of "s_s_case_ref_type" says of the fields.
struct TypeRow
{
    QString titleStr;
    QString descStr;
    QString remarkStr;
    QString loadDocFlag;
};
struct TypeCaptions
{
    QString title;
    QString desc;
    QString remark;
    // The content's load button and word count; its save button is never shown.
    bool loadDoc = false;
};
TypeCaptions CaptionsOf(const TypeRow &cRow);
// The captions before any type is chosen.
TypeCaptions DesignCaptions();

// Whether the type's proposed category replaces the chosen one: no bit of the type in the category's
// "allow_type" (0 when no category is chosen).
bool TakesDefaultCategory(qint32 nAllowType, qint32 nTypeCode);
// The category list takes a choice only in new and edit mode, and only while the category's
// "allow_type" is not the type's code (a category reserved for the type).
bool CategoryEnabled(Mode eMode, qint32 nAllowType, qint32 nTypeCode);

// The content column holds this many characters.
constexpr qint32 kDescLimit = 2000;

struct OkInput
{
    QString caseGuid;
    bool typeSelected = false;
    QString title;
    bool categorySelected = false;
    // The content is longer than kDescLimit (a loaded document).
    bool descTooLong = false;
};
struct OkCheck
{
    QString message; // empty when every check passed
    QString focus;   // the control's name
};
OkCheck CheckOk(const OkInput &cInput);
// The library material dialog's two checks: the case, then the category.
OkCheck CheckLibOk(const QString &sCaseGUID, bool bCategorySelected);

} // namespace CaseMatItemRules
