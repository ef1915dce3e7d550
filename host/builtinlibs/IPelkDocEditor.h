// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class IPelkDocEditHandler;
class IPelkHost;
class PcuGeneralItems;

// The four editor windows (Word, Excel, rich text, plain text) as "doc.edit" drives them; they also
// implement IPelkContainerForm and IHostWindow (for loading). Host-private: not published to the
// engines, which reach an editor only through "doc.edit" and their IPelkDocEditHandler.
class IPelkDocEditor
{
public:
    virtual ~IPelkDocEditor() = default;

    // Throws the editor's last recorded error as pelk::Error; nothing when none is recorded.
    virtual void RaiseLastError() = 0;
    // The message text of the editor's last recorded error.
    virtual QString GetLastError() = 0;
    // Keeps the host object (owned by the host) and its lookup-data manager.
    virtual void SetHostObj(IPelkHost *cHostObj) = 0;
    // Copies the options ("filename", "caption", "readonly", "keepfile", ...) into the editor's own list.
    virtual void SetOption(const PcuGeneralItems &cOptions) = 0;
    // Keeps the handler (owned by its engine) until the editor closes and unregisters it.
    virtual void SetDocEditHandler(IPelkDocEditHandler *cHandler) = 0;
    // Opens the document; false with the error recorded.
    virtual bool StartDocEdit() = 0;
};

Q_DECLARE_INTERFACE(IPelkDocEditor, "org.pelk.host.IPelkDocEditor/1.0")
