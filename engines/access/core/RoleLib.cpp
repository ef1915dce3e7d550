// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoleLib.h"

#include "AccessThisUtils.h"
#include "clsRoleHelper.h"
#include "frmRoleSelect.h"

#include "PcuCommand.h"
#include "PcuCommandRefusal.h"
#include "PcuGeneralItems.h"

#include "IPdaeDataAccess.h"

#include "PelkError.h"

#include <QtCore/QScopeGuard>

#include <functional>
#include <memory>

namespace EngineUtils = pce6::ThisUtils;

namespace {

// Maps the role command names to handlers and runs each as one operation that ends in a result XML
// or an exception. A table entry unpacks the command's options and calls the handler; most
// handlers pass a lambda to runHelper, which sets up a fresh clsRoleHelper with host and listener
// and turns a false answer into an error. Role selection drives its dialog directly instead, and
// deletion first reads the role through the data access engine. At the end resultOf reads an empty
// result XML as a cancel.
const QString kGuid = QStringLiteral("guid");

pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

// A guid the command must give.
QString requiredGuid(const PcuGeneralItems &cCmdOptions)
{
    // Stops the access and member commands before a helper is created. The edit, save-as and
    // delete handlers read the option directly and pass on whatever it holds.
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    if (guid.isEmpty())
        throw internalError(QStringLiteral("角色内部编码未指定。"));
    return guid;
}

ENUM_CMD_RESULT resultOf(const QString &sResultXml)
{
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

} // namespace

RoleLib::RoleLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("RoleLib"),
                              EngineIdentity{EngineUtils::DeliverableName(), QStringLiteral("RoleLib"),
                                             EngineUtils::ProductName(), PELK_DATACHANGE_ID_MGMTUSER})
{
    // In the order of registration; every command starts enabled.
    const std::pair<const char16_t *, Handler> commands[] = {
        {u"role.new", &RoleLib::HandleRoleNew},
        {u"role.edit", &RoleLib::HandleRoleEdit},
        {u"role.delete", &RoleLib::HandleRoleDelete},
        {u"role.viewaccess", nullptr},
        {u"role.editaccess", &RoleLib::HandleRoleEditAccess},
        {u"role.saveas", &RoleLib::HandleRoleSaveAs},
        {u"role.editmember", &RoleLib::HandleRoleEditMember},
        {u"role.select", &RoleLib::HandleRoleSelect},
    };
    for (const auto &[name, handler] : commands) {
        // The handler is copied into the entry, since the commands array ends with the
        // constructor. For "role.viewaccess" the copy is null and must be tested before the call
        // through it.
        m_cmdTable.Add({QString::fromUtf16(name), true, {},
                        [this, handler](const PcuCommand &cmd, QString &result, IPelkCmdProcess *, QWidget *parent) {
                            // Accepted, so that the host routes it here, but what it should show is not
                            // settled: never answer success for it.
                            if (!handler)
                                throw PcuCommandRefusal::Unsupported(cmd.Text());
                            PcuGeneralItems params;
                            CommandParameters(cmd, params);
                            return (this->*handler)(params, result, parent);
                        }});
    }
}

RoleLib::~RoleLib() = default;

QString RoleLib::ModuleGUID() const
{
    return QStringLiteral("{37EB4577-B21E-4ba3-8509-AE1A473C2A9F}");
}

bool RoleLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list><item name='s_sys_func'/></list>");
    return true;
}

namespace {

// One operation of a new data class holding the library's host and listener. A false answer fails
// the command with the class's error, or with sFailure when it recorded none.
void runHelper(IPelkHost *host, DataChangeListener *listener, const QString &sFailure,
               const std::function<bool(clsRoleHelper &)> &operation)
{
    // The helper lives for this one operation, so an error it records cannot show up in a later
    // command. Host and listener are set before the operation runs.
    clsRoleHelper helper;
    helper.SetHostObj(host);
    helper.SetDataChangeListener(listener);
    if (operation(helper))
        return;
    // The helper's own error comes first because it is more exact; the general text is thrown only
    // when there is none.
    if (!helper.GetLastError().isEmpty())
        helper.RaiseLastError();
    throw internalError(sFailure);
}

} // namespace

ENUM_CMD_RESULT RoleLib::HandleRoleNew(const PcuGeneralItems &cCmdOptions, QString &sResultXml, QWidget *ParentForm)
{
    QString row;
    cCmdOptions.Save(row, QStringLiteral("row"), QStringLiteral("col"));
    // The lambda may capture by reference, because runHelper calls it before it returns and does
    // not keep it.
    runHelper(HostObject(), DataListener(), QStringLiteral("添加角色出错。"),
              [&](clsRoleHelper &helper) { return helper.AddItem(row, sResultXml, ParentForm); });
    return resultOf(sResultXml);
}

ENUM_CMD_RESULT RoleLib::HandleRoleEdit(const PcuGeneralItems &cCmdOptions, QString &sResultXml, QWidget *ParentForm)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    runHelper(HostObject(), DataListener(), QStringLiteral("更新角色资料出错。"),
              [&](clsRoleHelper &helper) { return helper.EditItem(guid, sResultXml, ParentForm); });
    return resultOf(sResultXml);
}

ENUM_CMD_RESULT RoleLib::HandleRoleSaveAs(const PcuGeneralItems &cCmdOptions, QString &sResultXml, QWidget *ParentForm)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    runHelper(HostObject(), DataListener(), QStringLiteral("另存角色出错。"),
              [&](clsRoleHelper &helper) { return helper.SaveAs(guid, sResultXml, ParentForm); });
    return resultOf(sResultXml);
}

ENUM_CMD_RESULT RoleLib::HandleRoleEditAccess(const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                              QWidget *ParentForm)
{
    // Read outside the lambda, so a missing GUID is reported as such and not as a failure to set
    // the rights.
    const QString guid = requiredGuid(cCmdOptions);
    runHelper(HostObject(), DataListener(), QStringLiteral("设置角色权限出错。"),
              [&](clsRoleHelper &helper) { return helper.EditAccess(guid, sResultXml, ParentForm); });
    return resultOf(sResultXml);
}

ENUM_CMD_RESULT RoleLib::HandleRoleEditMember(const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                              QWidget *ParentForm)
{
    const QString guid = requiredGuid(cCmdOptions);
    runHelper(HostObject(), DataListener(), QStringLiteral("设置角色成员出错。"),
              [&](clsRoleHelper &helper) { return helper.EditMember(guid, sResultXml, ParentForm); });
    return resultOf(sResultXml);
}

ENUM_CMD_RESULT RoleLib::HandleRoleDelete(const PcuGeneralItems &cCmdOptions, QString &sResultXml, QWidget *)
{
    const QString guid = cCmdOptions.GetItemValueByName(kGuid);
    // The cast gives null both when there is no engine and when the object does not offer this
    // interface; both end in the same error.
    auto *engine = qobject_cast<IPdaeDataAccess *>(DataAccessEngine());
    if (!engine)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    // Only the role's key reaches the database: other options name nothing it needs.
    PcuGeneralItems params;
    params.Add(kGuid, guid);
    QString row;
    // A failed query and an empty answer are kept apart: the first reports the engine's error, the
    // second says that the role does not exist.
    if (!engine->SimpleGetDataItem(QStringLiteral("role.getitem"), &params, row, true))
        throw internalError(engine->GetLastError());
    if (row.isEmpty())
        throw internalError(QStringLiteral("该角色不存在，请核实。"));
    PcuGeneralItems role;
    role.Parse(row);
    // Any value other than 0 protects the role: a flag of "1" ends the command here, while "0"
    // lets it go on to the deletion.
    if (EngineUtils::StrToLong(role.GetItemValueByName(QStringLiteral("build_in_flag")), 0) != 0)
        throw internalError(QStringLiteral("此角色是系统内建账号，不能被删除。"));
    // Reached only after the role was found and is not built in, so those refusals come before any
    // helper or listener is involved.
    runHelper(HostObject(), DataListener(), QStringLiteral("删除角色出错。"),
              [&](clsRoleHelper &helper) { return helper.DeleteItem(guid, &sResultXml); });
    return resultOf(sResultXml);
}

ENUM_CMD_RESULT RoleLib::HandleRoleSelect(const PcuGeneralItems &cCmdOptions, QString &sResultXml, QWidget *ParentForm)
{
    QString row;
    // All options go to the dialog as one row, not just selected ones.
    cCmdOptions.Save(row, QStringLiteral("row"), QStringLiteral("col"));
    auto dialog = std::make_unique<frmRoleSelect>(ParentForm);
    dialog->SetHostObj(HostObject());
    // The dialog is given its host before Load and its options after it; keep this order when
    // adding steps.
    dialog->Load();
    dialog->SetOption(row);
    EngineUtils::PositionForm(dialog.get(), ParentForm);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
    // The result is filled only after a confirmed input. Otherwise sResultXml stays as the caller
    // passed it, and an empty one is answered as a cancel.
    if (dialog->InputOK())
        dialog->GetSelectedList(sResultXml);
    // Comes after the selection was read, while the dialog object itself lives until the method
    // returns.
    dialog->Unload();
    return resultOf(sResultXml);
}
