// SPDX-License-Identifier: GPL-3.0-or-later
#include "CHL_UILib.h"

#include "clsHostObj.h"

#include "PelkError.h"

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
                                        QWidget *)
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
        name = name.toLower();

        if (name == u"tools.casereader")
            return RCR_RESULT_SUCCESS;
        if (name == u"tools.externexc") {
            // A refused or failed open has told the user already and leaves no error behind.
            if (m_cHostObj)
                m_cHostObj->Tools_ExternExc(option("filename"));
            else
                throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
            return RCR_RESULT_SUCCESS;
        }

        bool done = false;
        if (!m_cHostObj && (name == u"ui.addrecentopencase" || name == u"ui.removerecentopencase" ||
                            name == u"ui.updatecmditems" || name == u"ui.setskin"))
            throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("Object variable not set"));
        if (name == u"ui.addrecentopencase") {
            done = m_cHostObj->UI_AddRecentOpenCase(option("guid"), option("name"));
        } else if (name == u"ui.removerecentopencase") {
            done = m_cHostObj->UI_RemoveRecentOpenCase(option("guid"));
        } else if (name == u"ui.updatecmditems") {
            m_cHostObj->UI_UpdateCommandItems();
            done = true;
        } else if (name == u"ui.setskin") {
            done = m_cHostObj->UI_SetSkin(option("guid"));
        } else {
            // A command whose host operation this program does not offer is refused like an unknown one.
            prvRecordUnsupported(sCmdXml);
            return RCR_RESULT_ERROR;
        }
        // A host operation that failed with an error makes the command fail with it; one that failed
        // without an error leaves the command done.
        if (!done)
            m_cHostObj->RaiseLastError();
        return RCR_RESULT_SUCCESS;
    } catch (...) {
        m_cErr.SetError();
        return RCR_RESULT_ERROR;
    }
}
