// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkInterfaceExport.h"
#include "IPelkSkin.h"

#include <QtCore/QObject>

// The shared event source through which the loaded skin tells windows that it has changed. The host
// creates one and hands it out (HOID_SKINCHANGELISTENER) and to its skin; any deliverable may create one.
//
// SkinChanged carries the notifier's own reference variable, delivered synchronously: receivers must
// connect with Qt::DirectConnection (queued delivery cannot carry the reference).
class PELK_INTERFACE_EXPORT SkinChangeListener : public QObject
{
    Q_OBJECT

public:
    explicit SkinChangeListener(QObject *parent = nullptr);
    ~SkinChangeListener() override;

    // Raises SkinChanged with the caller's own variable; the skin calls it with itself after a load.
    void NotifySkinChange(IPelkSkin *&cINewSkin);

Q_SIGNALS:
    // cINewSkin is the notifier's variable (the skin, owned by the host; may be nullptr).
    void SkinChanged(IPelkSkin *&cINewSkin);
};
