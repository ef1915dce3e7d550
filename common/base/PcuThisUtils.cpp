// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuThisUtils.h"

#include "PelkMessage.h"

namespace pcu {

QString ProductName()
{
    return QStringLiteral("PelkCommonUtility");
}

namespace ThisUtils {

void ShowErrorMsg(const QString &sMsg, const QString &sTitle)
{
    if (sMsg.isEmpty())
        return;
    // Without a title the presenter captions the box with the system's name, never the library's.
    pelk::showMessage({pelk::MessageIcon::Error, sMsg, sTitle, pelk::MessageButtons::Ok, 1});
}

} // namespace ThisUtils
} // namespace pcu
