// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocEditRules.h"

#include "IHostTempFiles.h"
#include "IPelkHost.h"
#include "MdiCommandRules.h"

namespace phost::DocEditRules {

QString MissingFileText(const QString &sFileName)
{
    return QStringLiteral("文档文件不存在，请检查。\r\n\r\n") + sFileName;
}

bool IsDeletableWorkingFile(IPelkHost *cHost, const QString &sFileName)
{
    // The temp-file register is the host program's own; another host object registers nothing here.
    auto *files = qobject_cast<IHostTempFiles *>(dynamic_cast<QObject *>(cHost));
    return files && MdiCommandRules::IsDeletableDataFile(sFileName) && files->IsRegisteredTempFile(sFileName);
}

} // namespace phost::DocEditRules
