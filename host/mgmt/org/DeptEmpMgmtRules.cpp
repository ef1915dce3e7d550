// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeptEmpMgmtRules.h"

#include "MgmtColumns.h"

#include "PelkInterfaceEnums.h"

namespace phost::DeptEmpMgmtRules {

namespace {

constexpr mgmt::ListColumn kEmpColumns[] = {
    {u"_guid_", u"", u'l', 4, false, false, false, false, false, false},
    {u"dept_guid", u"", u'l', 4, false, false, false, false, false, false},
    {u"contact_guid", u"", u'l', 4, false, false, false, false, false, false},
    // The type by its name: the number alone means nothing to the reader.
    {u"icon_emp_type", u"", u'l', 4, false, false, false, false, false, false},
    {u"emp_type_name", u"类\u3000型", u'c', 80, true, true, true, true, false, true},
    {u"emp_id", u"员工编号", u'l', 90, true, true, false, true, false, true},
    {u"emp_name", u"姓\u3000名", u'l', 100, true, true, false, true, false, true},
    {u"job_title", u"职\u3000务", u'c', 90, true, true, true, true, false, true},
    {u"enter_date", u"入所日期", u'c', 90, true, true, true, true, false, true},
    {u"dept_name", u"部门", u'l', 100, false, true, true, true, false, true},
    {u"good_at", u"业务专长", u'l', 180, true, true, true, true, false, false},
    {u"remark", u"备\u3000注", u'l', 180, true, true, true, true, false, false},
};

std::pair<QString, QString> option(const QString &sName, const QString &sValue)
{
    return {sName, sValue};
}

} // namespace

// The id here is only shown; the commands carry the node's identifier instead. Id 12 with name
// Sales gives "[12] Sales", which DeleteDeptQuestion then quotes whole.
QString DeptNodeText(const QString &sDeptID, const QString &sDeptName)
{
    return u'[' + sDeptID + QStringLiteral("] ") + sDeptName;
}

bool IsDeptNode(const QString &sNodeID)
{
    return !sNodeID.isEmpty() && sNodeID != kRootID && sNodeID != kNoDeptID;
}

QString ListDeptID(const QString &sNodeID)
{
    // The pseudo ids must be translated before the pass-through below, or "@01" and "@02" would be
    // read as department ids.
    if (sNodeID == kRootID)
        return kAllEmployees;
    if (sNodeID == kNoDeptID)
        return {};
    return sNodeID;
}

NodeMenuState NodeClickState(const std::optional<QString> &sNodeID)
{
    NodeMenuState state;
    // Without a selection the defaults stand: the three general entries on, every department entry
    // off. An identifier that is present but empty gets past this test and still enables bNewDept.
    if (!sNodeID)
        return state;
    const bool dept = IsDeptNode(*sNodeID);
    state.bNewDept = true;
    state.bEditDept = dept;
    state.bDelDept = dept;
    state.bViewDept = dept;
    state.bRenDept = dept;
    return state;
}

// Expects the result of ListDeptID, not a node identifier. The root's "ALL" therefore enables
// bNew, while the empty id of the node without department leaves it off.
ListButtonState ListSelectionState(const QString &sShownDeptID, const QString &sFocusedKey)
{
    ListButtonState state;
    state.bNew = !sShownDeptID.isEmpty();
    const bool focused = !sFocusedKey.isEmpty();
    state.bEdit = focused;
    state.bView = focused;
    state.bDelete = focused;
    return state;
}

Command DeptCommand(DeptAction eAction, const QString &sNodeID)
{
    // There is no default label, so a compiler can warn when a new DeptAction is not handled. View
    // leaves the switch, and the return after it also gives every path a value.
    switch (eAction) {
    case DeptAction::New:
        return {QStringLiteral("mgmt.newdept"), std::nullopt};
    case DeptAction::Edit:
        return {QStringLiteral("mgmt.editdept"), option(QStringLiteral("guid"), sNodeID)};
    case DeptAction::Delete:
        return {QStringLiteral("mgmt.deldept"), option(QStringLiteral("guid"), sNodeID)};
    case DeptAction::View:
        break;
    }
    return {QStringLiteral("mgmt.viewdept"), option(QStringLiteral("guid"), sNodeID)};
}

Command EmpCommand(EmpAction eAction, const QString &sShownDeptID, const QString &sEmpGUID)
{
    switch (eAction) {
    case EmpAction::New:
        // The only action that ignores sEmpGUID; it passes the department under "deptguid",
        // whereas the others pass the employee under "guid".
        return {QStringLiteral("mgmt.newemp"), option(QStringLiteral("deptguid"), sShownDeptID)};
    case EmpAction::Edit:
        return {QStringLiteral("mgmt.editemp"), option(QStringLiteral("guid"), sEmpGUID)};
    case EmpAction::Delete:
        return {QStringLiteral("mgmt.delemp"), option(QStringLiteral("guid"), sEmpGUID)};
    case EmpAction::View:
        break;
    }
    return {QStringLiteral("mgmt.viewemp"), option(QStringLiteral("guid"), sEmpGUID)};
}

QString DeleteDeptQuestion(const QString &sNodeText)
{
    return QStringLiteral("你确定删除部门“") + sNodeText + QStringLiteral("”吗？");
}

QString DeleteEmpQuestion(const QString &sEmpName)
{
    return QStringLiteral("你确定要删除下面员工“") + sEmpName + QStringLiteral("”吗？\r\n");
}

QString RenameRefusal(const QString &sNewText)
{
    // Trimming serves the test alone: "  " is refused, while " A " passes and its blanks are not
    // removed here.
    return sNewText.trimmed().isEmpty() ? QStringLiteral("部门名称不可以为空。") : QString();
}

ChangeAction ActionForChange(qint32 eType, qint32 nDCID)
{
    // Any other change type leaves both flags false and ends in None for either data class.
    const bool changed = eType == PELK_DCT_DATAADDED || eType == PELK_DCT_DATAUPDATED;
    const bool deleted = eType == PELK_DCT_DATADELETED;
    if (nDCID == PELK_DATACHANGE_ID_MGMTDEPT)
        return changed || deleted ? ChangeAction::RebuildTree : ChangeAction::None;
    if (nDCID == PELK_DATACHANGE_ID_MGMTEMP) {
        if (changed)
            return ChangeAction::ShowDeptEmp;
        if (deleted)
            return ChangeAction::DeleteRow;
    }
    return ChangeAction::None;
}

// Takes no change type, so a list is named even for an event that ActionForChange answers with
// None.
QString LookupListForChange(qint32 nDCID)
{
    if (nDCID == PELK_DATACHANGE_ID_MGMTDEPT)
        return QStringLiteral("d_dept");
    if (nDCID == PELK_DATACHANGE_ID_MGMTEMP)
        return QStringLiteral("nl.emplist");
    return {};
}

QString EmpColumnDefinition()
{
    return mgmt::ColumnDefinitionXml(kEmpColumns);
}

} // namespace phost::DeptEmpMgmtRules
