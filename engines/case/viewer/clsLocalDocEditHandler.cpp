// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsLocalDocEditHandler.h"

#include "CaseThisUtils.h"

// Serves an editor whose document is a plain local file: it carries the GUID, type, option text
// and host pointer for the editor, and reports every save as done without touching the file.
// SaveDocument ignores both arguments and clears the recorded error, so GetLastError afterwards
// brings up nothing left from before. The GUID generated at construction holds until
// SetHandlerGUID replaces it.
clsLocalDocEditHandler::clsLocalDocEditHandler() : m_sHandlerGUID(ThisUtils::GenerateGUID())
{
    m_cErrO.SetDefaultErrorInfo(QStringLiteral("PelkCmdEngine2"), QStringLiteral("clsLocalDocEditHandler"));
}

clsLocalDocEditHandler::~clsLocalDocEditHandler()
{
    m_cHostObj = nullptr;
}

void clsLocalDocEditHandler::SetHandlerGUID(const QString &sHandlerGUID)
{
    m_sHandlerGUID = sHandlerGUID;
}

void clsLocalDocEditHandler::SetDocType(PCL_DOC_EDIT_DOCTYPE_ENUM eDocType)
{
    m_eDocType = eDocType;
}

QString clsLocalDocEditHandler::GUID() const
{
    return m_sHandlerGUID;
}

QString clsLocalDocEditHandler::GetLastError()
{
    return m_cErrO.GetErrorMsg();
}

void clsLocalDocEditHandler::RaiseLastError()
{
    m_cErrO.Raise();
}

void clsLocalDocEditHandler::SetHostObj(IPelkHost *cHostObj)
{
    m_cHostObj = cHostObj;
}

PCL_DOC_EDIT_DOCTYPE_ENUM clsLocalDocEditHandler::GetDocType()
{
    return m_eDocType;
}

void clsLocalDocEditHandler::SetOption(const QString &sOptionXml)
{
    m_sOptionXml = sOptionXml;
}

QString clsLocalDocEditHandler::GetOption()
{
    return m_sOptionXml;
}

bool clsLocalDocEditHandler::SaveDocument(const QString &, bool)
{
    // The editor has written the file where the user keeps it; that is the whole save.
    m_cErrO.Clear();
    return true;
}
