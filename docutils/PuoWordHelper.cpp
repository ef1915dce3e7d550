// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoWordHelper.h"

#include "PuoDocPackage.h"
#include "PuThisUtils.h"

#include "PcuGeneralItems.h"
#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "PelkError.h"
#include "PelkGuard.h"
#include "WordDocument.h"

#include <QtCore/QList>

#include <utility>

using pelk::office::CustomProperties;
using pelk::office::OoxmlPackage;
using pelk::office::WordDocument;

namespace {

const QString kLegacyRefusal = QStringLiteral(
    "这个文件是 Word 97-2003 文档（.doc），不能直接填写，请先把它另存为 .docx 文件。");
// Only the fields of the system's own variables are refreshed; a document's other fields keep their
// results.
const QString kFieldMarker = QStringLiteral("$VMBT_");

// Every placeholder in one pass over the document's text, so that a value holding another entry's
// placeholder stays as it is: data cannot bring in other variables.
void replacePlaceholders(WordDocument &document, const PcuGeneralItems &items)
{
    QList<std::pair<QString, QString>> placeholders;
    for (const PcuGeneralItemPtr &item : items) {
        if (!item->TypeString().isEmpty())
            placeholders.append({item->TypeString(), item->Value()});
    }
    if (!placeholders.isEmpty())
        document.replacePlaceholders(placeholders);
}

} // namespace

PuoWordHelper::PuoWordHelper()
    : PuoDocHelperBase(PDED_WORD_DOC, QStringLiteral("PuoWordHelper"))
{
}

PuoWordHelper::~PuoWordHelper() = default;

bool PuoWordHelper::SetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems)
{
    return pelk::guard(m_err, false, [&] {
        OoxmlPackage package;
        pu::DocPackage::open(package, sFilename, kLegacyRefusal);
        CustomProperties properties(package);
        WordDocument document(package);
        pu::DocPackage::setAll(properties, cPropItems);
        document.refreshPropertyFields(properties, kFieldMarker);
        replacePlaceholders(document, cPropItems);
        // A document nothing changed in stays untouched on disk.
        if (properties.isModified() || document.isModified()) {
            properties.store();
            document.store();
            package.save();
        }
        return true;
    });
}

bool PuoWordHelper::UpdateDocVars(const QString &sFilename, PcuGeneralItems &cPropItems)
{
    return pelk::guard(m_err, false, [&] {
        OoxmlPackage package;
        pu::DocPackage::open(package, sFilename, kLegacyRefusal);
        CustomProperties properties(package);
        WordDocument document(package);
        pu::DocPackage::updateExisting(properties, cPropItems);
        // Fields are refreshed before the marked properties are created, so a field that shows a
        // property created here keeps its former result until the next update.
        document.refreshPropertyFields(properties, kFieldMarker);
        pu::DocPackage::addMarked(properties, cPropItems);
        replacePlaceholders(document, cPropItems);
        // Saved in every case, but a document without variables gains no empty property part.
        if (properties.isModified())
            properties.store();
        document.store();
        package.save();
        return true;
    });
}

bool PuoWordHelper::GetDocProperties(const QString &sFilename, PcuGeneralItems &cPropItems)
{
    return pelk::guard(m_err, false, [&] {
        pu::DocPackage::readFile(sFilename, kLegacyRefusal, cPropItems);
        return true;
    });
}

qint32 PuoWordHelper::GetDocProperty(const QString &sFilename, const QString &sPropName, QVariant &vtPropValue)
{
    vtPropValue = QVariant(qint32(0));
    return pelk::guard(m_err, qint32(-1), [&] {
        const std::optional<QString> value = pu::DocPackage::readFileProperty(sFilename, kLegacyRefusal, sPropName);
        if (!value)
            return qint32(1);
        vtPropValue = *value;
        return qint32(0);
    });
}
