// SPDX-License-Identifier: GPL-3.0-or-later
#include "CHL_UILib.h"

#include "HostErrors.h"
#include "clsHostObj.h"

#include "PelkError.h"
#include "PelkName.h"

namespace {

constexpr clsBuiltInCmdHandlerLib::CommandRow kCommands[] = {
    {u"ui.changepsw", u"1"},
    {u"ui.logoff", u"0"},
    {u"ui.exit", u"0"},
    {u"ui.togglenavigation", u"0"},
    {u"ui.toggletbr", u"0"},
    {u"ui.togglesbr", u"0"},
    {u"ui.togglepane", u"0"},
    {u"ui.toggletsk", u"0"},
    {u"ui.togglermd", u"0"},
    {u"ui.togglecmd", u"0"},
    {u"ui.togglefcp", u"0"},
    {u"ui.toggleinf", u"0"},
    {u"ui.togglemsg", u"0"},
    {u"ui.toggleiconsize", u"0"},
    {u"ui.setskin", u"0"},
    {u"ui.tilevert", u"0"},
    {u"ui.tilehorz", u"0"},
    {u"ui.cascade", u"0"},
    {u"ui.printersetup", u"0"},
    {u"ui.addrecentopencase", u"1"},
    {u"ui.removerecentopencase", u"1"},
    {u"ui.updatecmditems", u"1"},
    {u"ui.topbar.custom", u"1"},
    {u"ui.topbar.additem", u"1"},
    {u"help.content", u"0"},
    {u"help.index", u"0"},
    {u"help.search", u"0"},
    {u"help.techsupp", u"1"},
    {u"help.about", u"1"},
    {u"tools.casereader", u"1"},
    {u"tools.calc", u"1"},
    {u"tools.externexc", u"1"},
};

} // namespace

CHL_UILib::CHL_UILib()
    : clsBuiltInCmdHandlerLib(QStringLiteral("uilib"), kCommands)
{
    setObjectName(QStringLiteral("CHL_UILib"));
}

CHL_UILib::~CHL_UILib() = default;

QString CHL_UILib::ModuleGUID() const
{
    return QStringLiteral("{146B9B20-4417-4dda-BC07-FBFE022A10D7}");
}

QString CHL_UILib::ModuleObject() const
{
    return QStringLiteral("CHL_UILib");
}

void CHL_UILib::SetHostObject(IPelkHost *cHObj)
{
    clsBuiltInCmdHandlerLib::SetHostObject(cHObj);
    m_cHostObj = qobject_cast<clsHostObj *>(dynamic_cast<QObject *>(cHObj));
}

bool CHL_UILib::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list/>");
    return true;
}

bool CHL_UILib::GenerateCmdString(const QString &sCmdXml, QString &sCmdString)
{
    sCmdString = sCmdXml;
    return true;
}

ENUM_CMD_RESULT CHL_UILib::prvHandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *,
                                        QWidget *ParentForm)
{
    m_cErr.Clear();
    sResultXml.clear();
    try {
        QString name;
        if (!prvGetCmdName(sCmdXml, name))
            throw pelk::Error(pelk::ErrorNumber::Internal, QStringLiteral("Invalid command - ") + sCmdXml);
        PcuGeneralItems options;
        options.Parse(sCmdXml);
        const auto option = [&options](const char *optionName) {
            return options.GetItemValueByName(QString::fromLatin1(optionName));
        };
        name = pelk::name::normal(name);

        if (name == u"tools.casereader")
            return RCR_RESULT_SUCCESS;
        if (name == u"ui.printersetup") {
            // The desktop keeps its own printer settings; there is no program of the system for them.
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("本系统不提供打印机设置，请使用桌面环境的打印机设置。"));
        }
        if (!m_cHostObj)
            throw phost::objectNotSet();
        clsHostObj *host = m_cHostObj;

        if (name == u"ui.logoff") {
            switch (host->UI_LogOn(ParentForm)) {
            case 0:
                return RCR_RESULT_SUCCESS;
            case 1:
                // A window stayed open: nothing was logged off.
                return RCR_RESULT_USERCANCELED;
            default:
                host->RaiseLastError();
                return RCR_RESULT_SUCCESS;
            }
        }
        if (name == u"tools.externexc") {
            // A refused or failed open has told the user already and leaves no error behind.
            host->Tools_ExternExc(option("filename"));
            return RCR_RESULT_SUCCESS;
        }

        bool done = true;
        if (name == u"ui.changepsw") {
            done = host->UI_ChangePsw(ParentForm);
        } else if (name == u"ui.exit") {
            done = host->UI_Exit();
        } else if (name == u"ui.togglenavigation") {
            host->UI_ToggleNavigation();
        } else if (name == u"ui.toggletbr") {
            host->UI_ToggleTBR(option("name"));
        } else if (name == u"ui.togglesbr") {
            host->UI_ToggleSBR();
        } else if (name == u"ui.toggleiconsize") {
            host->UI_ToggleIconSize();
        } else if (name == u"ui.togglepane") {
            done = host->UI_ToggleDockingPane(option("name"));
        } else if (name == u"ui.toggletsk" || name == u"ui.togglermd" || name == u"ui.togglecmd" ||
                   name == u"ui.togglefcp" || name == u"ui.toggleinf" || name == u"ui.togglemsg") {
            // The pane's name is what follows "ui.toggle".
            done = host->UI_ToggleDockingPane(name.mid(9));
        } else if (name == u"ui.setskin") {
            done = host->UI_SetSkin(option("guid"));
        } else if (name == u"ui.cascade") {
            host->UI_Arrange(0);
        } else if (name == u"ui.tilehorz") {
            host->UI_Arrange(1);
        } else if (name == u"ui.tilevert") {
            host->UI_Arrange(2);
        } else if (name == u"ui.addrecentopencase") {
            done = host->UI_AddRecentOpenCase(option("guid"), option("name"));
        } else if (name == u"ui.removerecentopencase") {
            done = host->UI_RemoveRecentOpenCase(option("guid"));
        } else if (name == u"ui.updatecmditems") {
            host->UI_UpdateCommandItems();
        } else if (name == u"ui.topbar.custom") {
            done = host->UI_CustomTopbar();
        } else if (name == u"ui.topbar.additem") {
            done = host->UI_AddItemToTopbar(sCmdXml);
        } else if (name == u"help.content") {
            host->UI_HelpContent();
        } else if (name == u"help.index") {
            host->UI_HelpIndex();
        } else if (name == u"help.search") {
            host->UI_HelpSearch();
        } else if (name == u"help.techsupp") {
            host->UI_HelpTechSupp();
        } else if (name == u"help.about") {
            host->UI_HelpAbout();
        } else if (name == u"tools.calc") {
            done = host->Tools_Execute(QStringLiteral("pelkcalc.exe"));
        } else {
            prvRecordUnsupported(sCmdXml);
            return RCR_RESULT_ERROR;
        }
        // A host operation that failed with an error makes the command fail with it; one that failed
        // without an error leaves the command done.
        if (!done)
            host->RaiseLastError();
        return RCR_RESULT_SUCCESS;
    } catch (...) {
        m_cErr.SetError();
        return RCR_RESULT_ERROR;
    }
}

QStringList CHL_UILib::CommandNames()
{
    QStringList names;
    for (const CommandRow &row : kCommands)
        names.append(QString::fromUtf16(row.name));
    return names;
}
