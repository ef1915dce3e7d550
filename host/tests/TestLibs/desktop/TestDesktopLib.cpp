// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDesktopLib.h"

#include "PcuGeneralItems.h"

#include <QtWidgets/QWidget>

// Answers the desktop's commands from settings and records them in dynamic properties. GetCmdInfo,
// CanHandleCmd and HandleCmd each ask ClaimedName whether a command belongs here, so they agree as
// long as the settings stay unchanged. HandleCmd records a claimed command before it works out the
// outcome, so failed and cancelled commands are recorded too, while an unclaimed one leaves no
// trace but the error.
TestDesktopLib::TestDesktopLib(QObject *parent)
    : TestCmdLibBase(QStringLiteral("{TEST-DESKTOP-LIB}"), QStringLiteral("TestDesktopLib"), parent)
{
}

TestDesktopLib::~TestDesktopLib() = default;

bool TestDesktopLib::Initialize()
{
    // An unset property reads as 0, so the first call stores 1.
    setProperty("initCount", property("initCount").toInt() + 1);
    return TestCmdLibBase::Initialize();
}

QString TestDesktopLib::ClaimedName(const QString &sCmdXml) const
{
    const QString name = CommandName(sCmdXml);
    // A library of a firm without some of these commands (module option "disclaim").
    const QStringList dropped = Setting(QStringLiteral("disclaim")).toLower().split(u',', Qt::SkipEmptyParts);
    // Tested first, so "disclaim" wins over the built-in list, "claim" and "initpm". Entries are
    // not trimmed: "pm.deltask, pm.delapp" drops "pm.deltask" but not "pm.delapp", whose entry
    // starts with a space.
    if (dropped.contains(name))
        return {};
    if (DesktopCommands().contains(name))
        return name;
    const QStringList extra = Setting(QStringLiteral("claim")).toLower().split(u',', Qt::SkipEmptyParts);
    if (!name.isEmpty() && extra.contains(name))
        return name;
    const QString initPM = Setting(QStringLiteral("initpm"));
    // "refuse" has to count as claimed, or HandleCmd would stop at its first check and never reach
    // the refusal text.
    if (name == u"pm.initpm" && (initPM == u"1" || initPM == u"fail" || initPM == u"refuse"))
        return name;
    return {};
}

bool TestDesktopLib::GetCmdInfo(const QString &sCmdXml, QString &sInfoXml)
{
    m_err.Clear();
    sInfoXml.clear();
    const QString name = ClaimedName(sCmdXml);
    if (name.isEmpty()) {
        m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
        return false;
    }
    PcuGeneralItems info;
    info.Add(QStringLiteral("caption"), name);
    return info.Save(sInfoXml);
}

bool TestDesktopLib::CanHandleCmd(const QString &sCmdXml)
{
    return !ClaimedName(sCmdXml).isEmpty();
}

ENUM_CMD_RESULT TestDesktopLib::HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *,
                                          QWidget *ParentForm)
{
    m_err.Clear();
    sResultXml.clear();
    const QString name = ClaimedName(sCmdXml);
    if (name.isEmpty()) {
        m_err.SetError2(-1, QStringLiteral("Command not supported - ") + sCmdXml);
        return RCR_RESULT_ERROR;
    }
    // property() returns a copy, so the extended list must be stored back.
    setProperty("commands", property("commands").toStringList() << sCmdXml);
    setProperty("names", property("names").toStringList() << name);
    setProperty("handleCount", property("handleCount").toInt() + 1);
    setProperty("lastCmd", sCmdXml);
    setProperty("lastParent", QVariant::fromValue<QObject *>(ParentForm));

    // The command's own setting wins over the general one: with "result" = "fail" and
    // "result.pm.newtask" = "success", "pm.newtask" still succeeds.
    QString result = Setting(QStringLiteral("result.") + name);
    if (result.isEmpty())
        result = Setting(QStringLiteral("result"));
    // "pm.initpm" follows its own setting: a library that claims it and fails stops the desktop.
    if (name == u"pm.initpm" && Setting(QStringLiteral("initpm")) == u"fail")
        result = QStringLiteral("fail");
    // "refuse": claimed but refused as nothing runs it yet, the command manager's text.
    if (name == u"pm.initpm" && Setting(QStringLiteral("initpm")) == u"refuse") {
        m_err.SetError2(-1, QStringLiteral("系统不支持该命令：") + sCmdXml);
        return RCR_RESULT_ERROR;
    }
    if (result == u"fail") {
        const QString error = Setting(QStringLiteral("error.") + name);
        m_err.SetError2(-1, error.isEmpty() ? name + QStringLiteral(" failed.") : error);
        return RCR_RESULT_ERROR;
    }
    // A value other than "fail" and "cancel" ends as a success, a misspelt one included.
    if (result == u"cancel")
        return RCR_RESULT_USERCANCELED;
    sResultXml = Setting(QStringLiteral("answer.") + name);
    return RCR_RESULT_SUCCESS;
}
