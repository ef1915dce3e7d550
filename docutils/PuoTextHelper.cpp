// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoTextHelper.h"

#include "PuThisUtils.h"

#include "Gb18030.h"
#include "PcuGeneralItems.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "PlaceholderMatcher.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <utility>

using pelk::richtext::Gb18030;

namespace {

constexpr char16_t kByteOrderMark = u'\uFEFF';
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

[[noreturn]] void fail(const QString &description)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, description);
}

} // namespace

PuoTextHelper::PuoTextHelper()
    : PuoDocHelperBase(PDED_TEXT_TXT, QStringLiteral("PuoTextHelper"))
{
}

PuoTextHelper::~PuoTextHelper() = default;

bool PuoTextHelper::SetDocProperties(const QString &, PcuGeneralItems &)
{
    m_err.Clear();
    return true;
}

bool PuoTextHelper::UpdateDocVars(const QString &sFilename, PcuGeneralItems &cPropItems)
{
    m_err.Clear();
    QString text;
    if (!ReadTextFile(sFilename, text))
        return false;
    QList<std::pair<QString, QString>> entries;
    for (const PcuGeneralItemPtr &item : cPropItems)
        entries.append({item->TypeString(), item->Value()});
    return WriteTextFile(sFilename, pelk::richtext::PlaceholderMatcher(entries, false).replaceAll(text));
}

bool PuoTextHelper::GetDocProperties(const QString &, PcuGeneralItems &cPropItems)
{
    for (const PcuGeneralItemPtr &item : cPropItems)
        item->SetTypeString(QStringLiteral("1"));
    return true;
}

qint32 PuoTextHelper::GetDocProperty(const QString &, const QString &, QVariant &vtPropValue)
{
    vtPropValue = QString();
    return -1;
}

bool PuoTextHelper::ReadTextFile(const QString &sFilename, QString &sText)
{
    sText.clear();
    return pelk::guard(m_err, false, [&] {
        QFile file(sFilename);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("无法读取文件（%1）：%2").arg(file.errorString(), sFilename));
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            fail(QStringLiteral("无法读取文件（%1）：%2").arg(file.errorString(), sFilename));
        const QString content = bytes.startsWith(kUtf8Bom)
            ? QChar(kByteOrderMark) + QString::fromUtf8(bytes.mid(kUtf8Bom.size()))
            : Gb18030::decode(bytes);
        QString out;
        qsizetype pos = 0;
        while (pos < content.size()) {
            const qsizetype cr = content.indexOf(u'\r', pos);
            if (cr < 0) {
                out += QStringView(content).mid(pos);
                pos = content.size();
            } else {
                out += QStringView(content).mid(pos, cr - pos);
                pos = cr + 1;
                if (pos < content.size() && content.at(pos) == u'\n')
                    ++pos;
            }
            out += QStringLiteral("\r\n");
        }
        sText = out;
        return true;
    });
}

bool PuoTextHelper::WriteTextFile(const QString &sFilename, const QString &sText)
{
    return pelk::guard(m_err, false, [&] {
        const QByteArray bytes = sText.startsWith(QChar(kByteOrderMark))
            ? kUtf8Bom + sText.mid(1).toUtf8()
            : Gb18030::encode(sText);
        // commit() renames even when its own final flush failed: flush first, so a full disk or a
        // size limit leaves the former file.
        QSaveFile file(sFilename);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
            || !file.commit())
            fail(QStringLiteral("无法写入文件（%1）：%2").arg(file.errorString(), sFilename));
        return true;
    });
}
