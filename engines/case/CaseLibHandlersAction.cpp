// SPDX-License-Identifier: GPL-3.0-or-later
// Case actions: closing, filing, restoring, per-case settings and progress records.
#include "CaseLib.h"

// Answers the commands that act on an existing case by passing each one's name and options to
// prvNotAvailableYet. The handlers share one shape: the string reference, the process and the
// parent widget stay unnamed and untouched, and no case data is read here. Each body promises an
// ENUM_CMD_RESULT but has no return statement, so it relies on that call not coming back. A
// handler that gains work of its own must return a result on every path that reaches its end.
ENUM_CMD_RESULT CaseLib::HandleCaseClose(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                         IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseFile(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                        IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseRestore(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                           IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseSetSFB(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                          IPelkCmdProcess *, QWidget *)
{
    // The options are handed over unread, so a missing case key is not noticed in this handler.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseSetLA(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                         IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseSetCommissionRate(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                                     IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseSetChargeType(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                                 IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseProg(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                        IPelkCmdProcess *, QWidget *)
{
    // The name is passed as received, not as a literal, so the call sees the very command that was
    // sent.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseProgItem(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                            IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseProgDelete(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                              IPelkCmdProcess *, QWidget *)
{
    // No record is removed and no data change is announced before this call.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}
