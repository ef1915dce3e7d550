// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDomainEnums.h"

#include <QtCore/QString>

class DataChangeListener;
class QObject;

// The two handler classes, whose factories the library asks apart (CaseClassFactory's kind).
class clsCaseDocEditHandler;
class clsLocalDocEditHandler;

// What the command library sets on a document-edit handler before it registers it with the host: the
// case document handler stores the edited file back and clears the edit mark when the editor
// closes; the local document handler stores nothing. The object behind Object() implements
// IPelkDocEditHandler.
class ICaseDocEditHandler
{
public:
    virtual ~ICaseDocEditHandler() = default;

    // The handler as the host registers it (an IPelkDocEditHandler); owned by this object.
    virtual QObject *Object() = 0;
    // The listener on which the case handler announces its update (id 2004); may be nullptr.
    virtual void SetDataChangeListener(DataChangeListener *cDCListener) = 0;
    // The stored document (case handler only; the local one ignores it).
    virtual void SetDocGUID(const QString &sDocGUID) = 0;
    // What IPelkDocEditHandler::GUID answers: the stored file's GUID, or a local file's full name.
    virtual void SetHandlerGUID(const QString &sHandlerGUID) = 0;
    // What IPelkDocEditHandler::GetDocType answers.
    virtual void SetDocType(PCL_DOC_EDIT_DOCTYPE_ENUM eDocType) = 0;
};
