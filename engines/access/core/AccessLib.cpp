// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessLib.h"

#include "AccessThisUtils.h"
#include "clsAccessHelper.h"
#include "clsSysOptionHelper.h"

#include "PcuCommand.h"
#include "PcuGeneralItems.h"

#include "PelkError.h"
#include "PelkFiledCase.h"

namespace EngineUtils = pce6::ThisUtils;

namespace {

// Turns three command names into calls on helper objects and translates what comes back into a
// command result. The constructor fills the command table; when a sharing command runs, its table
// entry unpacks the options and calls a handler, and both sharing handlers meet in HandleShare
// with a constant that describes their kind. Refusals leave as exceptions, so the returned code
// tells only whether the command finished or was cancelled, and that is decided by whether the
// result XML is empty. Each command builds its own helper on the stack.
pelk::Error internalError(const QString &text)
{
    return pelk::Error(pelk::ErrorNumber::Internal, text);
}

} // namespace

AccessLib::AccessLib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("AccessLib"),
                              EngineIdentity{EngineUtils::DeliverableName(), QStringLiteral("AccessLib"),
                                             EngineUtils::ProductName(), PELK_DATACHANGE_ID_CASE})
{
    using Handler = ENUM_CMD_RESULT (AccessLib::*)(const PcuGeneralItems &, QString &, QWidget *);
    // In the order of registration; every command starts enabled.
    const std::pair<const char16_t *, Handler> shares[] = {
        {u"access.setcase", &AccessLib::HandleAccessSetCase},
        {u"access.setcontact", &AccessLib::HandleAccessSetContact},
    };
    for (const auto &[name, handler] : shares) {
        // The entry keeps its own copy of the member pointer, because the shares array is gone
        // once the constructor returns.
        m_cmdTable.Add({QString::fromUtf16(name), true, {},
                        [this, handler](const PcuCommand &cmd, QString &result, IPelkCmdProcess *, QWidget *parent) {
                            PcuGeneralItems params;
                            CommandParameters(cmd, params);
                            return (this->*handler)(params, result, parent);
                        }});
    }
    // Registered apart from the loop because its handler takes no options, so its signature does
    // not fit Handler.
    m_cmdTable.Add({QStringLiteral("sysoption.mgmt"), true, {},
                    [this](const PcuCommand &, QString &result, IPelkCmdProcess *, QWidget *parent) {
                        return HandleSysOptionMgmt(result, parent);
                    }});
}

AccessLib::~AccessLib() = default;

QString AccessLib::ModuleGUID() const
{
    return QStringLiteral("{5155BE2A-4A26-4b6c-B1D6-C707ACB56448}");
}

bool AccessLib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list><item name='s_sys_res_func'/></list>");
    return true;
}

ENUM_CMD_RESULT AccessLib::HandleAccessSetCase(const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                               QWidget *ParentForm)
{
    // The type 1 makes HandleShare pass the GUID on as a case; the contact command carries 2 and
    // takes the other branch.
    static constexpr ShareKind kCase{u"caseguid", 1, u"case.share", u"没有指定要共享的卷宗。"};
    return HandleShare(kCase, cCmdOptions, sResultXml, ParentForm);
}

ENUM_CMD_RESULT AccessLib::HandleAccessSetContact(const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                                  QWidget *ParentForm)
{
    static constexpr ShareKind kContact{u"contactguid", 2, u"con.share", u"没有指定要共享的联系人。"};
    return HandleShare(kContact, cCmdOptions, sResultXml, ParentForm);
}

ENUM_CMD_RESULT AccessLib::HandleShare(const ShareKind &cKind, const PcuGeneralItems &cCmdOptions, QString &sResultXml,
                                       QWidget *ParentForm)
{
    // GUIDs are kept in upper case: the rules compare the entries written with this one as stored.
    const QString guid = cCmdOptions.GetItemValueByName(QString::fromUtf16(cKind.option)).trimmed().toUpper();
    // The value is trimmed before this test, so an option made of blanks alone is refused too.
    if (guid.isEmpty())
        throw internalError(QString::fromUtf16(cKind.missingText));
    QString row;
    cCmdOptions.Save(row, QStringLiteral("row"), QStringLiteral("col"));

    clsAccessHelper helper;
    const bool isCase = cKind.resType == 1;
    // One of the two GUID arguments is filled and the other stays empty, which tells the helper
    // which kind of resource it works on.
    helper.SetHostObj(HostObject(), isCase ? guid : QString(), isCase ? QString() : guid);
    // A check that could not run refuses as a refused right does; a filed case says that it is filed.
    QString reason;
    // The right is asked for before the dialog can open. Of the reasons given back, only the
    // filed-case text reaches the user; the others are replaced by the general refusal.
    if (!helper.GetShareItem(guid, QString::fromUtf16(cKind.rightKey), cKind.resType, false, &reason))
        throw internalError(reason == pelk::filedCaseText() ? reason : QStringLiteral("抱歉，您无此操作的权限。"));
    // Contacts go through this call as well, in spite of its name.
    if (!helper.CaseShareItem(row, row, sResultXml, ParentForm))
        helper.RaiseLastError();
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}

ENUM_CMD_RESULT AccessLib::HandleSysOptionMgmt(QString &sResultXml, QWidget *ParentForm)
{
    clsSysOptionHelper helper;
    helper.SetHostObj(HostObject());
    if (!helper.EditSysOption(sResultXml, ParentForm))
        helper.RaiseLastError();
    return sResultXml.isEmpty() ? RCR_RESULT_USERCANCELED : RCR_RESULT_SUCCESS;
}
