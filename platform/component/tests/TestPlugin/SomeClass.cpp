// SPDX-License-Identifier: GPL-3.0-or-later
#include "SomeClass.h"

namespace {

// A command handler with fixed answers: the setters and Initialize accept whatever they get, and
// the XML getters yield constant one-element texts. Only the command text makes a difference:
// HandleCmd asks ValidateCmd, which asks CanHandleCmd, which compares it with this constant.
const QString kPing = QStringLiteral("<cmd name='test.ping'/>");

} // namespace

SomeClass::SomeClass(QObject *parent)
    : QObject(parent)
{
}

SomeClass::~SomeClass() = default;

QString SomeClass::GetLastError()
{
    return {};
}

void SomeClass::RaiseLastError()
{
}

bool SomeClass::GetLookupDataList(QString &sLookDataList)
{
    sLookDataList = QStringLiteral("<list/>");
    return true;
}

bool SomeClass::SetLookupDataMgr(QObject *)
{
    return true;
}

bool SomeClass::SetDataAccessEngine(QObject *)
{
    return true;
}

bool SomeClass::Initialize()
{
    return true;
}

bool SomeClass::GetCmdInfo(const QString &, QString &sInfoXml)
{
    sInfoXml = QStringLiteral("<group/>");
    return true;
}

bool SomeClass::CanHandleCmd(const QString &sCmdXml)
{
    // Compares the whole text and parses no XML, so double quotes or one extra blank make the
    // command unknown.
    return sCmdXml == kPing;
}

bool SomeClass::ValidateCmd(const QString &sCmdXml, QVariant *)
{
    return CanHandleCmd(sCmdXml);
}

bool SomeClass::GenerateCmdString(const QString &sCmdXml, QString &sCmdString)
{
    sCmdString = sCmdXml;
    return true;
}

ENUM_CMD_RESULT SomeClass::HandleCmd(const QString &sCmdXml, QString &sResultXml, IPelkCmdProcess *, QWidget *)
{
    // Emptied on success and on error alike; only the return value tells them apart.
    sResultXml.clear();
    return ValidateCmd(sCmdXml) ? RCR_RESULT_SUCCESS : RCR_RESULT_ERROR;
}
