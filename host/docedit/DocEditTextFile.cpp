// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocEditTextFile.h"

#include "ThisUtils.h"

#include "Gb18030.h"

#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace phost::DocEditTextFile {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

[[noreturn]] void fail(const QString &sText)
{
    throw pelk::Error(pelk::ErrorNumber::Internal, sText);
}

} // namespace

QByteArray ReadBytes(const QString &sFileName)
{
    QFile file(sFileName);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("The file %1 cannot be read: %2").arg(sFileName, file.errorString()));
    return file.readAll();
}

QString ReadText(const QString &sFileName, bool *bUtf8Bom)
{
    const QByteArray bytes = ReadBytes(sFileName);
    const bool bom = bytes.startsWith(kUtf8Bom);
    if (bUtf8Bom)
        *bUtf8Bom = bom;
    bool ok = true;
    QString text;
    if (bom) {
        text = QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
        ok = !text.contains(QChar::ReplacementCharacter) || bytes.contains("\xEF\xBF\xBD");
    } else {
        text = pelk::richtext::Gb18030::decode(bytes, &ok);
    }
    if (!ok)
        fail(QStringLiteral("The file %1 holds bytes that are no text.").arg(sFileName));
    return text;
}

QByteArray EncodeText(const QString &sText, bool bUtf8Bom)
{
    return bUtf8Bom ? kUtf8Bom + sText.toUtf8() : pelk::richtext::Gb18030::encode(sText);
}

void WriteWithBackup(const QString &sFileName, const QByteArray &cBytes)
{
    const QString backup = sFileName + QStringLiteral(".bak");
    const bool existed = QFileInfo::exists(sFileName);
    if (existed)
        ::ThisUtils::CopyFile(sFileName, backup);
    QSaveFile file(sFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(cBytes) != cBytes.size() || !file.commit())
        fail(QStringLiteral("The file %1 cannot be written: %2").arg(sFileName, file.errorString()));
    if (existed)
        ::ThisUtils::DeleteFile(backup);
}

} // namespace phost::DocEditTextFile
