// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDbServiceExport.h"
#include "XmlUtils.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

namespace pelk::xml {
class Document;
}

namespace pds {

// The database service's copy of the XML procedures: the shared ones, and its two XSL
// transformations. Neither transformation throws or shows anything: failure is the false answer with
// the reason in sErrMsg.
namespace XmlUtils {

using namespace ::XmlUtils;

// Transforms cSource with the stylesheet cXsl into cOutput, whose content is replaced.
PELK_DB_SERVICE_EXPORT bool TransformXml(const pelk::xml::Document &cSource, pelk::xml::Document &cOutput,
                                         const pelk::xml::Document &cXsl, QString *sErrMsg = nullptr);

// Transforms cSource with the stylesheet text sXsl; sResult receives the output document's XML and is
// left alone on failure. A stylesheet text that does not load fails with "Failed to load XSL Xml - ",
// the parser's reason and ".".
PELK_DB_SERVICE_EXPORT bool TransformXmlWithXsl(const pelk::xml::Document &cSource, QString &sResult,
                                                const QString &sXsl, QString *sErrMsg = nullptr);

// The rows of a call's data after its header row (index "0"), each the "value" of its columns by name
// (of two columns of one name, the later).
PELK_DB_SERVICE_EXPORT QList<QHash<QString, QString>> ResultRows(const pelk::xml::Document &doc);

} // namespace XmlUtils
} // namespace pds
