// SPDX-License-Identifier: GPL-3.0-or-later
#include "Case2ThisUtils.h"

namespace pce5::ThisUtils {

// Both names come from macros set by the build.
QString DeliverableName()
{
    return QStringLiteral(PELK_ENGINE_FILE);
}

QString ProductName()
{
    // Decoded as UTF-8 because the name holds Chinese characters.
    return QString::fromUtf8(PELK_ENGINE_PRODUCT);
}

void ShowErrorMsg(const QString &sMsg, const QString &sTitle)
{
    ::ThisUtils::ShowErrorMsgUntrimmed(sMsg, sTitle, ProductName());
}

} // namespace pce5::ThisUtils
