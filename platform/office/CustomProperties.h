// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkOfficeExport.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace pelk::office {

class OoxmlPackage;

// The custom document properties of a package (docProps/custom.xml, or wherever the package's
// custom-properties relationship points). Names are compared without regard to case; when a document
// holds a name twice, the first in document order is the one read and written, as Office does.
// Values are text: other value types are read as their text. Changes are written into the package by
// store(), which creates the part, its relationship and its content type when the package has none.
// Members throw pelk::Error on failure. The package must outlive the object.
class PELK_OFFICE_EXPORT CustomProperties
{
public:
    explicit CustomProperties(OoxmlPackage &package);
    ~CustomProperties();
    CustomProperties(const CustomProperties &) = delete;
    CustomProperties &operator=(const CustomProperties &) = delete;

    // The names in document order, as written in the document.
    QStringList names() const;
    bool contains(const QString &name) const;
    // The value of the first property of that name (any letter case); nullopt when there is none.
    std::optional<QString> value(const QString &name) const;
    // Sets the first property of that name (its name keeps its letter case); a text property keeps its
    // text type, any other becomes a text (vt:lpwstr). A name not found is added as a text property with
    // the next pid. Any text is accepted: characters XML cannot carry are replaced, markup is escaped.
    void set(const QString &name, const QString &value);

    // Whether set() changed anything since the object was made or last stored.
    bool isModified() const;
    // Writes the properties into the package (not to disk: see OoxmlPackage::save()).
    void store();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace pelk::office
