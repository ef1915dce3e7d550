// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

// The zip reading and writing of the office layer lives in a module of its own, libPelkOfficeZip.so,
// which PelkOffice loads beside itself the first time a package is opened or saved: libzip and what
// it links (a cryptography library among them) are then loaded only by a process that reads a
// document, not by every start of the program.
namespace pelk::office::detail {

struct ZipPart
{
    QString name;
    QByteArray bytes;
};

// Reads every file entry of the zip file at path in archive order, refusing a package that unpacks to
// more than maxUnpacked bytes or names a part twice (part names compare without regard to case).
// Answers false with the text for the user in why.
using ZipReadFunction = bool (*)(const QString &path, qint64 maxUnpacked, QList<ZipPart> &parts, QString &why);
// Packs the parts in their order, deflated, into packed; path only names the document in why.
using ZipWriteFunction = bool (*)(const QList<ZipPart> &parts, const QString &path, QByteArray &packed, QString &why);

inline constexpr char zipReadName[] = "pelk_office_zip_read";
inline constexpr char zipWriteName[] = "pelk_office_zip_write";

struct ZipModule
{
    ZipReadFunction read = nullptr;
    ZipWriteFunction write = nullptr;
};

// The module's functions, loaded the first time and kept loaded. Throws pelk::Error saying which file
// could not be loaded and why.
const ZipModule &zipModule();

} // namespace pelk::office::detail
