// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoWordHelper.h"

#include "PuoDocPackage.h"

#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "WordDocument.h"

#include <QtCore/QFile>
#include <QtCore/QList>

#include <utility>

using pelk::office::CustomProperties;
using pelk::office::OoxmlPackage;
using pelk::office::WordDocument;

namespace {

// Puts one Word document into another and brings along the custom properties its fields depend on.
// Both packages are opened first, and the names to carry are worked out from the inserted one
// before the receiving one is changed. Properties and body are then altered in the same opened
// package, so that one save writes both. The work runs inside pelk::guard, which is given m_err
// and the false to return.
const QString kLegacyRefusal = QStringLiteral(
    "这个文件是 Word 97-2003 文档（.doc），不能直接填写，请先把它另存为 .docx 文件。");
const QString kFieldMarker = QStringLiteral("$VMBT_");

} // namespace

bool PuoWordHelper::EmbedDocFile(const QString &sFilename, const QString &sFileToEmbed, const QString &sFlagString,
                                 bool bForceInsert)
{
    return pelk::guard(m_err, false, [&] {
        OoxmlPackage receiving;
        pu::DocPackage::open(receiving, sFilename, kLegacyRefusal);
        OoxmlPackage inserted;
        pu::DocPackage::open(inserted, sFileToEmbed, kLegacyRefusal);
        QFile file(sFileToEmbed);
        if (!file.open(QIODevice::ReadOnly))
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("无法读取文件（%1）：%2").arg(file.errorString(), sFileToEmbed));
        // embedAt gets the raw bytes of the file; the opened package inserted serves just for
        // reading field codes and properties.
        const QByteArray insertedBytes = file.readAll();

        // The properties the inserted fields show: a plain substring test of each name on the codes.
        const QStringList codes = WordDocument(inserted).propertyFieldCodes(kFieldMarker);
        const CustomProperties insertedProperties(inserted);
        QList<std::pair<QString, QString>> carried;
        for (const QString &name : insertedProperties.names()) {
            bool named = false;
            for (const QString &code : codes)
                named = named || code.contains(name);
            // Names that differ only in letter case count as one, and the first in the order of
            // names() wins: of "$VMBT_VER" and "$vmbt_ver", one entry is carried.
            bool seen = false;
            for (const auto &entry : std::as_const(carried))
                seen = seen || entry.first.compare(name, Qt::CaseInsensitive) == 0;
            if (named && !seen)
                carried.append({name, insertedProperties.value(name).value_or(QString())});
        }

        CustomProperties properties(receiving);
        for (const auto &[name, value] : std::as_const(carried))
            properties.set(name, value);
        WordDocument document(receiving);
        document.embedAt(sFlagString, insertedBytes, bForceInsert);
        // When no carried name changes anything, the custom properties part is left alone.
        if (properties.isModified())
            properties.store();
        // Both stores must come before save, which writes the package to disk.
        document.store();
        receiving.save();
        return true;
    });
}
