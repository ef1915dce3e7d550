// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The files of the text and RTF editors, without widgets.
namespace phost::DocEditTextFile {

// How a text file was written, so that a save writes it back the same way.
struct TextForm
{
    enum Encoding { Gb18030, Utf8, Utf8Bom };
    Encoding encoding = Gb18030;
    // Lines end in CR LF (the form of files made on Windows) rather than LF.
    bool crlf = false;
};

// A text file as the firm's documents hold it: UTF-8 when it begins with the UTF-8 byte-order mark or
// its bytes are valid UTF-8 (plain ASCII included), else the system code page of the firm's
// workstations, GB18030. Lines come back ending in LF; *form (when given) tells the encoding and
// whether the lines ended in CR LF (the first line end decides for a file that mixes them). Throws
// pelk::Error when the file does not read or holds bytes that are no text of its encoding, so nothing
// is shown garbled and then saved over the original.
QString ReadText(const QString &sFileName, TextForm *form = nullptr);
// The bytes of sText (lines ending in LF) in the form ReadText read: a file read and saved unchanged
// gets its own bytes back.
QByteArray EncodeText(const QString &sText, const TextForm &form);

// The whole file; throws pelk::Error when it does not read.
QByteArray ReadBytes(const QString &sFileName);

// Writes the bytes over the file: a ".bak" copy of the old file first (nothing is written when it
// cannot be made), then the new content through a save file, so that the file is either the old or
// the new one; the copy is removed after the write. Throws pelk::Error with the cause; after a
// failed write the copy stays.
void WriteWithBackup(const QString &sFileName, const QByteArray &cBytes);

} // namespace phost::DocEditTextFile
