// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinChangeListener.h"

// Relays a skin change to connected receivers as a signal carrying the caller's own pointer
// variable.
SkinChangeListener::SkinChangeListener(QObject *parent)
    : QObject(parent)
{
}

SkinChangeListener::~SkinChangeListener() = default;

void SkinChangeListener::NotifySkinChange(IPelkSkin *&cINewSkin)
{
    Q_EMIT SkinChanged(cINewSkin);
}
