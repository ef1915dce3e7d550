// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestCmdLibBase.h"

// The libraries behind the desktop's actions, recording what they are sent: the "pm.*" commands
// (alerts, tasks and appointments, their in-place changes, "pm.getpmdata"), "case.openbyguid" and
// "con.view". "pm.initpm" is claimed only while the setting "initpm" is "1" (success) or "fail";
// the setting "claim" names further commands to claim, separated by "," (e.g. "ui.changepsw", so
// that a library listed first takes it from the UI command library); "disclaim" names commands of
// the list above that it does not claim (a firm without them).
//
// Every setting is a dynamic property of the object, and a module option of the same name sets it
// too. For a command <name> (lower case, e.g. "pm.deltask"):
//   "result.<name>"  "success" (the default, else the setting "result"), "fail" or "cancel";
//   "answer.<name>"  the result text of a success (default empty), e.g. the alert rows of
//                    "pm.getpmdata" or the saved task's row of "pm.newtask"; a cancel answers nothing;
//   "error.<name>"   the error text of a failure (default "<name> failed.").
// What happened: "commands" (every command XML handled, in order), "names" (their lower-case names),
// "handleCount", "lastCmd", "lastParent" (the parent form, a QObject), "initCount". A test empties
// "commands" and "names" by setting them to an empty list.
class TestDesktopLib : public TestCmdLibBase
{
    Q_OBJECT

public:
    explicit TestDesktopLib(QObject *parent = nullptr);
    ~TestDesktopLib() override;

    // The command names claimed without "pm.initpm", lower case. Inline, so that a test seeding their
    // right keys reads the one list without linking the library.
    static QStringList DesktopCommands()
    {
        return {QStringLiteral("pm.getpmdata"),     QStringLiteral("pm.getpmalertitem"),
                QStringLiteral("pm.updatealertdata"), QStringLiteral("pm.newtask"),
                QStringLiteral("pm.edittask"),      QStringLiteral("pm.editapp"),
                QStringLiteral("pm.deltask"),       QStringLiteral("pm.delapp"),
                QStringLiteral("pm.viewtask"),      QStringLiteral("pm.viewapp"),
                QStringLiteral("pm.updatetaskdata"), QStringLiteral("pm.updateappdata"),
                QStringLiteral("case.openbyguid"),  QStringLiteral("con.view")};
    }

    bool Initialize() override;
    bool GetCmdInfo(const QString &sCmdXml, QString &sInfoXml) override;
    bool CanHandleCmd(const QString &sCmdXml) override;
    ENUM_CMD_RESULT HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                              QWidget *ParentForm = nullptr) override;

private:
    // The lower-case name of a command this library claims; empty for any other.
    QString ClaimedName(const QString &sCmdXml) const;
};
