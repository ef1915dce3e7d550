// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocEditTextFile.h"

#include "ThisUtils.h"

#include "Gb18030.h"

#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>

namespace phost::DocEditTextFile {

namespace {

// Turns a text file into LF-only text plus a TextForm, and such text back into bytes on disk.
// ReadText tries the decoders in turn and records the encoding and line ends; that form goes to
// EncodeText with the edited text, and the bytes to WriteWithBackup. No state is kept between
// calls, so the caller has to hold on to the form.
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
        fail(QStringLiteral("无法读取文件 %1：%2").arg(sFileName, file.errorString()));
    return file.readAll();
}

QString ReadText(const QString &sFileName, TextForm *form)
{
    const QByteArray bytes = ReadBytes(sFileName);
    TextForm read;
    bool ok = true;
    QString text;
    if (bytes.startsWith(kUtf8Bom)) {
        read.encoding = TextForm::Utf8Bom;
        // Stateless makes a sequence cut off at the end an error at once instead of being held for
        // a next call. After a byte-order mark there is no second try in GB18030.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(QByteArrayView(bytes).sliced(kUtf8Bom.size()));
        ok = !utf8.hasError();
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        // The bytes C4 E3 are not valid UTF-8, so they are decoded again as GB18030, and
        // read.encoding keeps its default. An empty file has no error and counts as UTF-8.
        if (utf8.hasError())
            text = pelk::richtext::Gb18030::decode(bytes, &ok);
        else
            read.encoding = TextForm::Utf8;
    }
    if (!ok)
        fail(QStringLiteral("文件 %1 中含有不是文本的内容。").arg(sFileName));
    const qsizetype lf = text.indexOf(u'\n');
    // For "a\r\nb" lf is 2 and the character at 1 is CR. The test lf > 0 also keeps -1 (no line
    // end) and 0 away from at().
    read.crlf = lf > 0 && text.at(lf - 1) == u'\r';
    if (read.crlf)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (form)
        *form = read;
    return text;
}

QByteArray EncodeText(const QString &sText, const TextForm &form)
{
    QString text = sText;
    // The text has to be LF-only here: a CR LF already in it would become CR CR LF.
    if (form.crlf)
        text.replace(u'\n', QStringLiteral("\r\n"));
    switch (form.encoding) {
    case TextForm::Utf8Bom:
        return kUtf8Bom + text.toUtf8();
    case TextForm::Utf8:
        return text.toUtf8();
    case TextForm::Gb18030:
        break;
    }
    return pelk::richtext::Gb18030::encode(text);
}

void WriteWithBackup(const QString &sFileName, const QByteArray &cBytes)
{
    const QString backup = sFileName + QStringLiteral(".bak");
    const bool existed = QFileInfo::exists(sFileName);
    if (existed) {
        ::ThisUtils::CopyFile(sFileName, backup);
        // The backup is the file itself for a while: nobody may read it who may not read the file.
        QFile::setPermissions(backup, QFile::permissions(backup) & QFile::permissions(sFileName));
    }
    QSaveFile file(sFileName);
    // The old content stays in place until commit, which is reached only when every byte was
    // taken.
    if (!file.open(QIODevice::WriteOnly) || file.write(cBytes) != cBytes.size() || !file.commit())
        fail(QStringLiteral("无法写入文件 %1：%2").arg(sFileName, file.errorString()));
    if (existed)
        ::ThisUtils::DeleteFile(backup);
}

} // namespace phost::DocEditTextFile
