// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseThisUtils.h"

namespace pce2::ThisUtils {

// Returns what follows the last dot of the file name, without the dot: "a.tar.gz" gives "gz",
// while "readme" and "readme." both give an empty string.
QString GetFileExt(const QString &sPath)
{
    const QString name = ::ThisUtils::GetFileName(sPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace pce2::ThisUtils
