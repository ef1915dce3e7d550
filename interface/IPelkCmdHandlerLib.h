// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"
#include "PelkInterfaceEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

class IPelkCmdProcess;
class QWidget;

// A command library: answers whether it handles a dotted command, describes it, keys its process and
// runs it. The host's command-library manager drives it after IPelkModule and IPelkDbModule set-up.
// Operations answering bool keep the error for RaiseLastError/GetLastError.
class PELK_INTERFACE_EXPORT IPelkCmdHandlerLib
{
public:
    virtual ~IPelkCmdHandlerLib() = default;

    // The message text of the library's last recorded error.
    virtual QString GetLastError() = 0;
    // Throws the library's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // Prepares the library once after set-up; false stops the host's start-up with the library's error.
    virtual bool Initialize() = 0;
    // Sets sInfoXml to the command's information (its configuration group) as general-items XML.
    virtual bool GetCmdInfo(const QString &sCmdXml, QString &sInfoXml) = 0;
    // True only for a dotted command the library knows and has enabled; errors count as false.
    virtual bool CanHandleCmd(const QString &sCmdXml) = 0;
    // True when the command XML is well-formed and names an enabled command of the library; the
    // libraries call it at the start of HandleCmd and leave sResultXml untouched.
    virtual bool ValidateCmd(const QString &sCmdXml, QVariant *sResultXml = nullptr) = 0;
    // Sets sCmdString to the key of the command's process; commands with equal keys share one process.
    virtual bool GenerateCmdString(const QString &sCmdXml, QString &sCmdString) = 0;
    // Runs the command in the host's process cHandleProcess (owned by the host; a library that leaves
    // a window open sets its container, allowed mode and keep flag and answers RCR_RESULT_SUCCESS).
    // sResultXml receives the result text: the error row for RCR_RESULT_ERROR, the next command XML
    // for RCR_RESULT_FORWARD. ParentForm owns the command's dialogs.
    virtual ENUM_CMD_RESULT HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *cHandleProcess,
                                      QWidget *ParentForm = nullptr) = 0;
};

Q_DECLARE_INTERFACE(IPelkCmdHandlerLib, "org.pelk.IPelkCmdHandlerLib/1.0")
