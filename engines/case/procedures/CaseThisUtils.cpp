// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseThisUtils.h"

#include <QtCore/QFileInfo>

namespace pce2::ThisUtils {

// Supplies fixed message texts and file name helpers; the file rules are passed on to the shared
// procedures.
QString NoOwnerText()
{
    return QStringLiteral("没有接收该数据的对象，数据未保存。");
}

QString TransChangedText()
{
    return QStringLiteral("该费用记录已被其他用户修改，请重新读取后再保存。");
}

QString CaseContactChangedText()
{
    return QStringLiteral("该卷宗联系人已被其他用户修改，请重新读取后再保存。");
}

QString GetFileExt(const QString &sPath)
{
    const QString name = ::ThisUtils::GetFileName(sPath);
    // "a.tar.gz" gives "gz", and "readme." gives an empty text.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool IsRunnableFile(const QFileInfo &cFile)
{
    // The leading "::" is essential: without it the function would call itself.
    return ::ThisUtils::IsRunnableFile(cFile);
}

bool MayOpenExternally(const QString &sFilename)
{
    return ::ThisUtils::MayOpenExternally(sFilename);
}

} // namespace pce2::ThisUtils
