// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The files of the text and RTF editors, without widgets.
namespace phost::DocEditTextFile {

// A text file as the firm's documents hold it: GB18030, or UTF-8 when it begins with the UTF-8
// byte-order mark (*bUtf8Bom then true, so that a save keeps the form). Throws pelk::Error when the
// file does not read or holds bytes that are no text of its encoding, so nothing is shown garbled
// and then saved over the original.
QString ReadText(const QString &sFileName, bool *bUtf8Bom = nullptr);
// The bytes of sText in the form ReadText read.
QByteArray EncodeText(const QString &sText, bool bUtf8Bom);

// The whole file; throws pelk::Error when it does not read.
QByteArray ReadBytes(const QString &sFileName);

// Writes the bytes over the file: a ".bak" copy of the old file first (nothing is written when it
// cannot be made), then the new content through a save file, so that the file is either the old or
// the new one; the copy is removed after the write. Throws pelk::Error with the cause; after a
// failed write the copy stays.
void WriteWithBackup(const QString &sFileName, const QByteArray &cBytes);

} // namespace phost::DocEditTextFile
