// SPDX-License-Identifier: GPL-3.0-or-later
#include "MdiCommandRules.h"

#include "HostMduPelk.h"
#include "HostThisUtils.h"

#include "PcuGeneralItems.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

namespace phost::MdiCommandRules {

bool ReadOnlyFlag(const QString &sValue)
{
    return ThisUtils::ReadBoolean(sValue).value_or(true);
}

bool IsDeletableDataFile(const QString &sFile)
{
    if (sFile.trimmed().isEmpty())
        return false;
    const QString temp = QFileInfo(mduPELK::GetTempFolder()).canonicalFilePath();
    // Links resolved on both sides: a link inside the temp folder to a file elsewhere is not the
    // host's to delete.
    const QString file = QFileInfo(sFile).canonicalFilePath();
    return !temp.isEmpty() && !file.isEmpty() && file.startsWith(temp + u'/');
}

bool ListOptionsXml(const PcuGeneralItems &cOptions, QString &sXml, QString &sError)
{
    PcuGeneralItems options;
    options.CopyFrom(&cOptions);
    if (!IsDeletableDataFile(options.GetItemValueByName(QStringLiteral("file")))) {
        // Every item of the name, not just the first: a window must find no other one that says "1".
        for (const PcuGeneralItemPtr &item : options) {
            if (item->Name().compare(u"deletefile", Qt::CaseInsensitive) == 0)
                item->SetValue(QStringLiteral("0"));
        }
    }
    return options.Save(sXml, QStringLiteral("option"), QStringLiteral("item"), &sError);
}

QUrl MailComposeLink(const QString &sAddress, const QString &sSubject, const QString &sBody)
{
    // Encoded here, so that the query keeps each value whole: QUrlQuery leaves "%XX" as it stands
    // and would otherwise take a "&" or "=" of the text for a delimiter.
    QUrlQuery query;
    const auto add = [&query](const QString &name, const QString &value) {
        if (!value.isEmpty())
            query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("subject"), sSubject);
    add(QStringLiteral("body"), sBody);
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded mode: a "%" or "?" of the address is part of it, never an escape or the query.
    url.setPath(sAddress, QUrl::DecodedMode);
    if (!query.isEmpty())
        url.setQuery(query);
    if (sAddress.isEmpty()) {
        // The shared rule wants a recipient; this link holds it otherwise: only the two fields, no
        // fragment, no authority.
        return url.isValid() ? url : QUrl();
    }
    return ThisUtils::SafeMailLink(url.toString(QUrl::FullyEncoded));
}

bool MailComposeArguments(const QString &sAddress, const QString &sSubject, const QString &sBody,
                          const QStringList &cFiles, QStringList &cArguments, QString &sError)
{
    cArguments.clear();
    QStringList arguments{QStringLiteral("--utf8")};
    if (!sSubject.isEmpty())
        arguments << QStringLiteral("--subject") << sSubject;
    if (!sBody.isEmpty())
        arguments << QStringLiteral("--body") << sBody;
    const QString temp = QFileInfo(mduPELK::GetTempFolder()).canonicalFilePath();
    for (const QString &name : cFiles) {
        const QFileInfo info(name.trimmed());
        const QString file = info.canonicalFilePath();
        if (temp.isEmpty() || file.isEmpty() || !QFileInfo(file).isFile() || !file.startsWith(temp + u'/')) {
            sError = QStringLiteral("附件不是本系统下载的文档，不能发送：") + name;
            return false;
        }
        arguments << QStringLiteral("--attach") << file;
    }
    if (!sAddress.isEmpty()) {
        const QUrl link = MailComposeLink(sAddress, {}, {});
        if (link.isEmpty()) {
            sError = QStringLiteral("电子邮件地址无效：") + sAddress;
            return false;
        }
        arguments << link.toString(QUrl::FullyEncoded);
    }
    cArguments = arguments;
    return true;
}

} // namespace phost::MdiCommandRules
