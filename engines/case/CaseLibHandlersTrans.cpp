// SPDX-License-Identifier: GPL-3.0-or-later
// Case contacts, fees and payments.
#include "CaseLib.h"

// Answers the commands for the contacts, fees and payments of a case by passing name and options
// to prvNotAvailableYet. Nothing is stored, changed or announced in these bodies, and the unnamed
// parameters are left alone. They have no return statement, so the call must not return normally;
// whoever adds a real body must also add the result.
ENUM_CMD_RESULT CaseLib::HandleCaseNewContact(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                              IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseEditContact(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                               IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseDelContact(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                              IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseNewTransFee(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                               IPelkCmdProcess *, QWidget *)
{
    // Fee and payment have a handler each for a new record, while editing and deleting go through
    // one handler for both.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseNewTransPayment(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                                   IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseEditTrans(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                             IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseDelTrans(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                            IPelkCmdProcess *, QWidget *)
{
    // The options are not checked here, so a command that names no record takes the same path.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}
