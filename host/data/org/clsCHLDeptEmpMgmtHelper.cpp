// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsCHLDeptEmpMgmtHelper.h"

#include "HostErrors.h"

#include "DataChangeListener.h"
#include "IPelkHost.h"

#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PdsRightAnswer.h"

#include "PelkConvert.h"
#include "PelkGuard.h"

namespace {

// Reads departments and their employees through the data access engine and renames a department in
// place. The public operations run inside pelk::guard on the shared m_err: a throw in the body
// ends the call with the fallback value, false or -1, and the error stays recorded. A rename
// passes through a right check, a name check, the write and then the notice to the listener, in
// that order. SetHostObj has to come first, since it supplies the engine, the host and the default
// listener.
const QString kEditDeptRight = QStringLiteral("mgmt.editdept");

// The first row that SimpleGetDataItem answered, as general items; empty for no row.
void ParseRow(const QString &sRowXml, PcuGeneralItems &cRow)
{
    // No row is a normal answer, so cRow just stays empty and a later lookup by name falls back to
    // the caller's default.
    if (sRowXml.isEmpty())
        return;
    QString parseError;
    if (!cRow.Parse(sRowXml, false, QStringLiteral("col"), &parseError))
        throw phost::internalError(parseError);
}

} // namespace

clsCHLDeptEmpMgmtHelper::clsCHLDeptEmpMgmtHelper()
    : clsCHLDataHelper(QStringLiteral("clsCHLDeptEmpMgmtHelper"))
{
}

clsCHLDeptEmpMgmtHelper::~clsCHLDeptEmpMgmtHelper() = default;

void clsCHLDeptEmpMgmtHelper::ShowError() const
{
    m_err.ShowError();
}

void clsCHLDeptEmpMgmtHelper::SetHostObj(IPelkHost *cIHostObj)
{
    // Runs before the null check, so the base class sees a none host too; only the listener lookup
    // needs a real one.
    TakeHostEngine(cIHostObj, false);
    if (!cIHostObj)
        return;
    // The cast gives null when the host's object is not a DataChangeListener, and renames are then
    // reported to nobody. This assignment also replaces a listener given earlier, so
    // SetDataChangeListener has to be called after SetHostObj to last.
    m_listener = qobject_cast<DataChangeListener *>(cIHostObj->GetDataChangeListener(PELK_DATACHANGE_ID_MGMTDEPT));
}

void clsCHLDeptEmpMgmtHelper::SetDataChangeListener(DataChangeListener *cDCListener)
{
    // Held through a QPointer, so it turns null by itself when the listener is destroyed; this
    // class never deletes it.
    m_listener = cDCListener;
}

void clsCHLDeptEmpMgmtHelper::RequireFunctionRight(const QString &sKey) const
{
    IPdaeDataAccess &data = Engine();
    QString userGUID;
    if (m_host)
        m_host->QueryData(QStringLiteral("@userguid"), userGUID);
    PcuGeneralItems params;
    params.Add(QStringLiteral("UserGUID"), userGUID);
    params.Add(QStringLiteral("uid"), sKey);
    QString rowXml;
    // A check that cannot be read throws just as a refusal does, so the caller goes on only after
    // an answer that grants the right.
    if (!data.SimpleGetDataItem(QStringLiteral("pco.AccValidateFun"), &params, rowXml, true))
        throw phost::internalError(data.GetLastError());
    const PdsRightAnswer answer = PdsRightAnswer::Read(rowXml);
    // The answer's own reason is shown when it has one; the general text stands in for an empty
    // reason.
    if (!answer.Granted())
        throw phost::internalError(answer.Reason().isEmpty() ? QStringLiteral("您没有使用该功能的权限。")
                                                             : answer.Reason());
}

bool clsCHLDeptEmpMgmtHelper::GetDeptList(QString &sDeptList)
{
    // Cleared outside the guard, so the caller holds no old list even when Engine() throws.
    sDeptList.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &data = Engine();
        PcuGeneralItems params;
        if (!data.SimpleGetDataItem(QStringLiteral("dept.getdeptlist"), &params, sDeptList)) {
            // Drops whatever the failed read may have left in the output.
            sDeptList.clear();
            throw phost::internalError(data.GetLastError());
        }
        return true;
    });
}

bool clsCHLDeptEmpMgmtHelper::RenameDept(const QString &sDeptGUID, const QString &sNewName)
{
    return pelk::guard(m_err, false, [&] {
        // Commands check their right before they run; this write is no command, so it asks itself.
        RequireFunctionRight(kEditDeptRight);
        // Checked and stored as one text: "律师部 " beside "律师部" would pass an exact check.
        const QString name = sNewName.trimmed();
        if (name.isEmpty())
            throw phost::internalError(QStringLiteral("部门名称不可以为空。"));
        // The department's own GUID is excluded, so a rename that keeps its present name is not
        // refused as a duplicate.
        bool used = false;
        // This call has its own guard on the same m_err, so a failure arrives as false with the
        // error already recorded; Raise passes that error on instead of a new one.
        if (!IsDeptNameInUse(name, used, sDeptGUID))
            m_err.Raise();
        if (used)
            throw phost::internalError(QStringLiteral("该部门名称已经存在。"));

        // The row holds dept_name alone, so the update names no other column of the department.
        PcuGeneralItems row;
        row.Add(QStringLiteral("dept_name"), name);
        QString rowXml;
        QString saveError;
        if (!row.Save(rowXml, QStringLiteral("row"), QStringLiteral("col"), &saveError))
            throw phost::internalError(saveError);

        IPdaeDataAccess &data = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("guid"), sDeptGUID);
        // A name taken meanwhile by another client fails here on the unique index; a department
        // deleted meanwhile changes no row and fails too.
        if (!data.SimpleUpdateDataItem(QStringLiteral("dept.updateitem"), &params, rowXml)) {
            // Copied before DeptExists, which asks the same engine again and could replace its
            // last error.
            const QString error = data.GetLastError();
            if (!DeptExists(sDeptGUID))
                throw phost::internalError(QStringLiteral("该部门已被其他用户删除，请刷新后再试。"));
            throw phost::internalError(error);
        }

        // Reached only after the write succeeded, so listeners never hear of a refused rename.
        // They get the same row XML that was written, with the trimmed name.
        if (DataChangeListener *listener = m_listener.data())
            listener->DataChangeNotify(PELK_DCT_DATAUPDATED, PELK_DATACHANGE_ID_MGMTDEPT, sDeptGUID, &rowXml);
        return true;
    });
}

bool clsCHLDeptEmpMgmtHelper::DeptExists(const QString &sDeptGUID) const
{
    IPdaeDataAccess &data = Engine();
    PcuGeneralItems params;
    params.Add(QStringLiteral("guid"), sDeptGUID);
    QString rowXml;
    // Unreadable counts as present: the write's own error says more than a guess.
    if (!data.SimpleGetDataItem(QStringLiteral("dept.getitem"), &params, rowXml, true))
        return true;
    // The read succeeded here, so an empty answer means that no row has this GUID any more.
    return !rowXml.isEmpty();
}

bool clsCHLDeptEmpMgmtHelper::GetEmpList(const QString &sDeptGUID, QString &sEmpList)
{
    sEmpList.clear();
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &data = Engine();
        // The employee GUID sent below comes from the host, so an engine alone is not enough for
        // this list.
        if (!m_host)
            throw phost::objectNotSet();
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), m_host->GetCurrentEmpGUID());
        params.Add(QStringLiteral("guid"), sDeptGUID);
        if (!data.SimpleGetDataItem(QStringLiteral("dept.getdeptemplist2"), &params, sEmpList)) {
            sEmpList.clear();
            throw phost::internalError(data.GetLastError());
        }
        return true;
    });
}

qint32 clsCHLDeptEmpMgmtHelper::IsEmpInDept(const QString &sDeptGUID, const QString &sEmpGUID)
{
    // The fallback is -1 because 0 already means "not in the department"; a caller testing for
    // non-zero would take a failure for membership.
    return pelk::guard(m_err, qint32(-1), [&] {
        IPdaeDataAccess &data = Engine();
        PcuGeneralItems params;
        // Here "guid" is the employee and "deptguid" the department, while in GetEmpList "guid" is
        // the department.
        params.Add(QStringLiteral("guid"), sEmpGUID);
        params.Add(QStringLiteral("deptguid"), sDeptGUID);
        QString rowXml;
        if (!data.SimpleGetDataItem(QStringLiteral("emp.isindept"), &params, rowXml, true))
            throw phost::internalError(data.GetLastError());
        PcuGeneralItems row;
        ParseRow(rowXml, row);
        // With no row the flag's text is empty and the default 0 is the answer.
        return pelk::conv::strToLong(row.GetItemValueByName(QStringLiteral("in_flag")), 0);
    });
}

bool clsCHLDeptEmpMgmtHelper::IsDeptNameInUse(const QString &sName, bool &bUsed, const QString &sExcludeGUID)
{
    bUsed = false;
    return pelk::guard(m_err, false, [&] {
        IPdaeDataAccess &data = Engine();
        PcuGeneralItems params;
        params.Add(QStringLiteral("name"), sName);
        // Two functions serve the check: without a GUID to exclude, every department counts; with
        // one, the query also takes "excludeguid".
        QString function = QStringLiteral("dept.isnameused");
        if (!sExcludeGUID.isEmpty()) {
            params.Add(QStringLiteral("excludeguid"), sExcludeGUID);
            function = QStringLiteral("dept.isnameusedexcept");
        }
        QString rowXml;
        if (!data.SimpleGetDataItem(function, &params, rowXml, true))
            throw phost::internalError(data.GetLastError());
        PcuGeneralItems row;
        ParseRow(rowXml, row);
        // Set only once the answer is read, so bUsed stays false on failure; the return value
        // tells "free" from "not known".
        bUsed = pelk::conv::strToLong(row.GetItemValueByName(QStringLiteral("used_flag")), 0) > 0;
        return true;
    });
}
