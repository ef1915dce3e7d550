// SPDX-License-Identifier: GPL-3.0-or-later
#include "VantprepThisUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

QString vantprep::ThisUtils::GetAppPath()
{
    // Before the application object exists, the running program's own file tells.
    const QString folder = QDir::cleanPath(QCoreApplication::instance()
                                               ? QCoreApplication::applicationDirPath()
                                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
