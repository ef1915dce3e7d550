// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsCHLDataHelper.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class DataChangeListener;
class IPelkHost;

// The data of the host's department and employee window: the department tree, the employees of a
// department and the in-place rename of a department, which is reported on data-change id 6001.
// Every operation clears the error object first and records what goes wrong there.
class clsCHLDeptEmpMgmtHelper : public clsCHLDataHelper
{
public:
    clsCHLDeptEmpMgmtHelper();
    ~clsCHLDeptEmpMgmtHelper();
    clsCHLDeptEmpMgmtHelper(const clsCHLDeptEmpMgmtHelper &) = delete;
    clsCHLDeptEmpMgmtHelper &operator=(const clsCHLDeptEmpMgmtHelper &) = delete;

    // The recorded error in the error box; nothing when none is recorded.
    void ShowError() const;

    // Keeps the host object (owned by the host); takes from it the data access engine and the
    // listener of id 6001. A none host leaves engine and listener as they were.
    void SetHostObj(IPelkHost *cIHostObj);
    // Renames are reported on this listener from now on, in place of the host's.
    void SetDataChangeListener(DataChangeListener *cDCListener);

    // sDeptList: every department ("dept.getdeptlist"), empty when there is none.
    bool GetDeptList(QString &sDeptList);
    // Requires the right "mgmt.editdept". The name is trimmed, then refused when empty
    // ("部门名称不可以为空。") or when another department has it ("该部门名称已经存在。"); written,
    // and reported as DataUpdated on id 6001 with the written row. A department deleted meanwhile
    // fails ("该部门已被其他用户删除，请刷新后再试。").
    bool RenameDept(const QString &sDeptGUID, const QString &sNewName);
    // sDeptGUID: a department, "ALL" for every employee, empty for those without a known department.
    bool GetEmpList(const QString &sDeptGUID, QString &sEmpList);
    // 1 when the employee belongs to the department, 0 when not (or no row), -1 on failure.
    qint32 IsEmpInDept(const QString &sDeptGUID, const QString &sEmpGUID);
    // bUsed: whether a department other than sExcludeGUID (none when empty) has the name.
    bool IsDeptNameInUse(const QString &sName, bool &bUsed, const QString &sExcludeGUID = {});

private:
    // Throws when the current user does not hold the function right sKey.
    void RequireFunctionRight(const QString &sKey) const;
    // Whether the department is still there; throws without an engine.
    bool DeptExists(const QString &sDeptGUID) const;

    QPointer<DataChangeListener> m_listener;
};
