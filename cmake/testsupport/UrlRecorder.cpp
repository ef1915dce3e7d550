// SPDX-License-Identifier: GPL-3.0-or-later
#include "UrlRecorder.h"

#include "PelkDesktopApps.h"

#include <QtGui/QDesktopServices>

UrlRecorder::UrlRecorder(QStringList schemes)
    : m_schemes(std::move(schemes))
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
    // Whatever the machine has installed, every file has a program while the recorder takes them.
    m_lookup = pelk::desktop::setDefaultAppLookup(
        [](const QString &) -> std::optional<QString> { return QStringLiteral("pelk-test-recorder.desktop"); });
}

UrlRecorder::~UrlRecorder()
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    pelk::desktop::setDefaultAppLookup(m_lookup);
}

void UrlRecorder::open(const QUrl &url)
{
    opened.append(url);
}
