// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QWidget;

// A child window placed in one of the host's generic containers, which call it. No window of the
// system implements it yet.
class PELK_INTERFACE_EXPORT IPelkChildForm
{
public:
    virtual ~IPelkChildForm() = default;

    // Asked when the user closes the container; answering true with Cancel true keeps it open.
    virtual bool QueryUnload(bool &Cancel) = 0;
    // Sets cInfoXml to the child's information as general-items XML.
    virtual bool GetInfo(QString &cInfoXml) = 0;
    // Tells the child the window that contains it (owned by the container's side); never called.
    virtual void SetContainerHWnd(QWidget *hWndParent) = 0;
};

Q_DECLARE_INTERFACE(IPelkChildForm, "org.pelk.IPelkChildForm/1.0")
