// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDesktopApps.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

// Takes the addresses the program asks the desktop to open, for the schemes given, while alive: no
// browser or other program is started by a test.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    explicit UrlRecorder(QStringList schemes);
    ~UrlRecorder() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url);

private:
    QStringList m_schemes;
    pelk::desktop::DefaultAppLookup m_lookup;
};
