// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoRtfHelper.h"

#include "PuThisUtils.h"

#include "PcuGeneralItems.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "RtfPlaceholderReplacer.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <utility>

namespace {

[[noreturn]] void fail(const QString &description)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, description);
}

} // namespace

PuoRtfHelper::PuoRtfHelper()
    : PuoDocHelperBase(PDED_TEXT_RTF, QStringLiteral("PuoRtfHelper"))
{
}

PuoRtfHelper::~PuoRtfHelper() = default;

bool PuoRtfHelper::SetDocProperties(const QString &, PcuGeneralItems &)
{
    m_err.Clear();
    return true;
}

bool PuoRtfHelper::UpdateDocVars(const QString &sFilename, PcuGeneralItems &cPropItems)
{
    return pelk::guard(m_err, false, [&] {
        QFile file(sFilename);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("无法读取文件（%1）：%2").arg(file.errorString(), sFilename));
        const QByteArray original = file.readAll();
        file.close();
        QList<std::pair<QString, QString>> entries;
        for (const PcuGeneralItemPtr &item : cPropItems)
            entries.append({item->TypeString(), item->Value()});
        const QByteArray changed = pelk::richtext::RtfPlaceholderReplacer(entries).apply(original);
        if (changed == original)
            return true;
        // commit() renames even when its own final flush failed: flush first.
        QSaveFile out(sFilename);
        if (!out.open(QIODevice::WriteOnly) || out.write(changed) != changed.size() || !out.flush()
            || !out.commit())
            fail(QStringLiteral("无法写入文件（%1）：%2").arg(out.errorString(), sFilename));
        return true;
    });
}

bool PuoRtfHelper::GetDocProperties(const QString &, PcuGeneralItems &cPropItems)
{
    for (const PcuGeneralItemPtr &item : cPropItems)
        item->SetTypeString(QStringLiteral("1"));
    return true;
}

qint32 PuoRtfHelper::GetDocProperty(const QString &, const QString &, QVariant &vtPropValue)
{
    vtPropValue = QString();
    return -1;
}
