// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsThisUtils.h"

#include "ThisUtils.h"

#include "PelkMessage.h"

namespace pds {

QString ProductName()
{
    return QStringLiteral("PelkDbService");
}

namespace ThisUtils {

namespace {

void showBox(pelk::MessageIcon icon, const QString &sMsg, const QString &sTitle)
{
    // Without a title the presenter captions the box with the system's name, never the library's.
    pelk::showMessage({icon, sMsg, sTitle, pelk::MessageButtons::Ok, 1});
}

} // namespace

void ShowErrorMsg(const QString &sMsg, const QString &sTitle)
{
    if (sMsg.isEmpty())
        return;
    showBox(pelk::MessageIcon::Error, sMsg, sTitle);
}

void ShowInfoMsg(const QString &sMsg, const QString &sTitle)
{
    if (sMsg.isEmpty())
        return;
    showBox(pelk::MessageIcon::Information, sMsg, sTitle);
}

bool FolderExists(const QString &sFolder)
{
    // The empty text names the root here, as the separator appended to it once did.
    return ::ThisUtils::FolderExists(sFolder.isEmpty() ? QStringLiteral("/") : sFolder);
}

} // namespace ThisUtils
} // namespace pds
