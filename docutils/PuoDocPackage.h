// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

#include <optional>

class PcuGeneralItems;

namespace pelk::office {
class CustomProperties;
class OoxmlPackage;
} // namespace pelk::office

// The steps the Word and Excel helpers share on the custom properties of a package. Every function
// throws pelk::Error on failure.
namespace pu::DocPackage {

// Opens path as a package. A legacy binary file (an OLE compound file: .doc, .xls) is refused with
// legacyRefusal, which names the conversion; macro-enabled packages are refused by the package.
void open(pelk::office::OoxmlPackage &package, const QString &path, const QString &legacyRefusal);

// Every entry, in list order, sets its property (a later entry of a name wins).
void setAll(pelk::office::CustomProperties &properties, const PcuGeneralItems &items);
// Each property the document has takes the value of the first entry of its name.
void updateExisting(pelk::office::CustomProperties &properties, const PcuGeneralItems &items);
// The entries marked ExtraValue "1" whose property the document lacks are added.
void addMarked(pelk::office::CustomProperties &properties, const PcuGeneralItems &items);
// Per entry: TypeString "1", or "0" with Value the property's text when the document has it.
void readAll(const pelk::office::CustomProperties &properties, PcuGeneralItems &items);
// readAll on the file at path, opened as open does.
void readFile(const QString &path, const QString &legacyRefusal, PcuGeneralItems &items);
// One property of the file at path, opened as open does; none when the document lacks it.
std::optional<QString> readFileProperty(const QString &path, const QString &legacyRefusal, const QString &name);

} // namespace pu::DocPackage
