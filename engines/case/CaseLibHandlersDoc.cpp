// SPDX-License-Identifier: GPL-3.0-or-later
// Documents of a case and documents at large.
#include "CaseLib.h"

// Answers the document commands, both those bound to a case and those for documents at large, by
// forwarding name and options to prvNotAvailableYet. The handlers hold no state and do not call
// one another, so each can be changed without touching its neighbours. None opens a file, starts a
// program or uses the parent widget. Their bodies end without a return statement and so count on
// the call leaving by another way than a normal return.
ENUM_CMD_RESULT CaseLib::HandleCaseNewDoc(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                          IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseNewDocLetter(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                                IPelkCmdProcess *, QWidget *)
{
    // The letter command has a handler of its own and does not pass through HandleCaseNewDoc, so a
    // change to that one does not reach it.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseAddDoc(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                          IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseEditDoc(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                           IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseNewRml(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                          IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseDelDoc(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                          IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseUpdateDocFile(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                                 IPelkCmdProcess *, QWidget *)
{
    // HandleCaseUpdDocFile further down is a separate handler despite the similar name; a change
    // made here has to be weighed there too.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseEditDocFile(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                               IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseViewDocFile(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                               IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleCaseUpdDocFile(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                              IPelkCmdProcess *, QWidget *)
{
    // The received command name is what tells this call apart from the one in
    // HandleCaseUpdateDocFile, as the two bodies are the same.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleDocNew(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                      IPelkCmdProcess *, QWidget *)
{
    // This and the handlers below it are separate from their case counterparts, and no case key is
    // looked for in the options.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleDocNewLetter(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                            IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleDocView(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                       IPelkCmdProcess *, QWidget *)
{
    prvNotAvailableYet(sCmdName, cCmdOptions);
}

ENUM_CMD_RESULT CaseLib::HandleDocOpenExternal(const QString &sCmdName, const PcuGeneralItems &cCmdOptions, QString &,
                                               IPelkCmdProcess *, QWidget *)
{
    // No path is taken from the options and no outside program is started before this call.
    prvNotAvailableYet(sCmdName, cCmdOptions);
}
