// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactThisUtils.h"

namespace pce::ThisUtils {

// PELK_ENGINE_FILE must be a string literal, since the text is built at compile time.
QString DeliverableName()
{
    return QStringLiteral(PELK_ENGINE_FILE);
}

// Decoded from UTF-8 at run time, because the name holds characters outside ASCII.
QString ProductName()
{
    return QString::fromUtf8(PELK_ENGINE_PRODUCT);
}

void ShowErrorMsg(const QString &sMsg, const QString &sTitle)
{
    ::ThisUtils::ShowErrorMsgUntrimmed(sMsg, sTitle, ProductName());
}

QString NoOwnerText()
{
    return QStringLiteral("没有接收该数据的对象，数据未保存。");
}

QString ContactChangedText()
{
    return QStringLiteral("该联系人已被其他用户修改，请重新读取后再保存。");
}

QString ContactDeletedText()
{
    return QStringLiteral("该联系人已被其他用户删除。");
}

QString ReloadQuestionText()
{
    return QStringLiteral("是否重新读取？");
}

} // namespace pce::ThisUtils
