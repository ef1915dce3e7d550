// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"
#include "PelkDomainEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class IPelkHost;

// The bridge between the engine that owns a document and the host's editor window: the engine
// creates and registers the handler, runs "doc.edit" with its GUID, and the editor calls it while
// the document is open, when it is saved and when the editor closes.
class PELK_INTERFACE_EXPORT IPelkDocEditHandler
{
public:
    virtual ~IPelkDocEditHandler() = default;

    // The handler's GUID text; the host finds it by it (case-blind) and keys the editor by it.
    virtual QString GUID() const = 0;
    // True when the edited file must be handed back through SaveDocument to be stored.
    virtual bool ExtraSaveRequired() const = 0;
    // The message text of the handler's last recorded error.
    virtual QString GetLastError() = 0;
    // Throws the handler's last recorded error as pelk::Error.
    virtual void RaiseLastError() = 0;
    // Gives the handler the host object, which it keeps (the host owns it).
    virtual void SetHostObj(IPelkHost *cHostObj) = 0;
    // The editor the document opens in; values other than PDED_WORD_DOC to PDED_TEXT_TXT are refused.
    virtual PCL_DOC_EDIT_DOCTYPE_ENUM GetDocType() = 0;
    // Keeps the handler's option XML, answered back by GetOption.
    virtual void SetOption(const QString &sOptionXml) = 0;
    // The option XML kept by SetOption.
    virtual QString GetOption() = 0;
    // The opened document, a QObject of the office layer (platform/office), or nullptr when the editor
    // closes it; the editor owns it, and a handler that keeps it must not use it after nullptr.
    virtual void SetDocument(QObject *cDocObj) = 0;
    // Stores the edited file sDocFilename; bUpdateNeeded is false when it comes back unchanged.
    virtual bool SaveDocument(const QString &sDocFilename, bool bUpdateNeeded) = 0;
    // Finishes the edit when the editor window closes, after the last SaveDocument.
    virtual void PostEditAction(const QString &sDocFilename) = 0;
};

Q_DECLARE_INTERFACE(IPelkDocEditHandler, "org.pelk.IPelkDocEditHandler/1.0")
