// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuoDocPackage.h"

#include "PcuGeneralItems.h"
#include "CustomProperties.h"
#include "OoxmlPackage.h"
#include "PelkError.h"

#include <QtCore/QFile>

namespace pu::DocPackage {

namespace {

// The first bytes of an OLE compound file, the container of Word 97-2003 and Excel 97-2003 files.
bool isCompoundFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray signature = QByteArray::fromHex("d0cf11e0a1b11ae1");
    return file.read(signature.size()) == signature;
}

} // namespace

void open(pelk::office::OoxmlPackage &package, const QString &path, const QString &legacyRefusal)
{
    if (isCompoundFile(path))
        throw pelk::Error(pelk::ErrorNumber::Internal, legacyRefusal);
    package.open(path);
}

void setAll(pelk::office::CustomProperties &properties, const PcuGeneralItems &items)
{
    for (const PcuGeneralItemPtr &item : items)
        properties.set(item->Name(), item->Value());
}

void updateExisting(pelk::office::CustomProperties &properties, const PcuGeneralItems &items)
{
    for (const QString &name : properties.names()) {
        if (const PcuGeneralItemPtr item = items.GetItemByName(name))
            properties.set(name, item->Value());
    }
}

void addMarked(pelk::office::CustomProperties &properties, const PcuGeneralItems &items)
{
    for (const PcuGeneralItemPtr &item : items) {
        if (item->ExtraValue() == u"1" && !properties.contains(item->Name()))
            properties.set(item->Name(), item->Value());
    }
}

void readAll(const pelk::office::CustomProperties &properties, PcuGeneralItems &items)
{
    for (const PcuGeneralItemPtr &item : items) {
        item->SetTypeString(QStringLiteral("1"));
        if (const std::optional<QString> value = properties.value(item->Name())) {
            item->SetValue(*value);
            item->SetTypeString(QStringLiteral("0"));
        }
    }
}

void readFile(const QString &path, const QString &legacyRefusal, PcuGeneralItems &items)
{
    pelk::office::OoxmlPackage package;
    open(package, path, legacyRefusal);
    readAll(pelk::office::CustomProperties(package), items);
}

std::optional<QString> readFileProperty(const QString &path, const QString &legacyRefusal, const QString &name)
{
    pelk::office::OoxmlPackage package;
    open(package, path, legacyRefusal);
    return pelk::office::CustomProperties(package).value(name);
}

} // namespace pu::DocPackage
