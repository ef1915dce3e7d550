// SPDX-License-Identifier: GPL-3.0-or-later
// Case commands: new, open, conflict check and delete.
#include "CaseLib.h"

// Answers the commands that create, open, check and delete cases, all in the same way: the
// command's name and options go to prvNotAvailableYet and nothing else happens in the body. The
// caller's string reference is never written, so it holds whatever the caller put there. As the
// bodies have no return statement, control must not come back from the call; running off the end
// of a function with a result is undefined in C++.
ENUM_CMD_RESULT CaseLib::HandleCaseNew(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                       IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseOpenDraft(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                             IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseOpen(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                        IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseOpenCase(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                            IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseOpenCaseDate(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                                IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseOpenByGUID(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                              IPelkCmdProcess *, QWidget *)
{
    // The GUID is not looked for among the options here; a command without one takes the same path
    // as a command with one.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseCheckConflict(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                                 IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseDelete(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                          IPelkCmdProcess *, QWidget *)
{
    // Deleting asks the user nothing at this point: the parent widget a question would need is not
    // even named.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}
