// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsXmlUtils.h"

#include "PelkError.h"
#include "XmlDocument.h"
#include "XmlNode.h"

namespace pds::XmlUtils {

// Runs XSL transformations and flattens call results into rows. TransformXmlWithXsl loads the
// stylesheet text, then passes through TransformXml; both catch whatever is thrown and turn it
// into a false answer with its description. ResultRows stands apart and works on the children of
// the document's root element.
bool TransformXml(const pelk::xml::Document &cSource, pelk::xml::Document &cOutput, const pelk::xml::Document &cXsl,
                  QString *sErrMsg)
{
    if (sErrMsg)
        sErrMsg->clear();
    try {
        cSource.transformNodeToObject(cXsl, cOutput);
        return true;
    } catch (...) {
        if (sErrMsg)
            *sErrMsg = pelk::Error::current().description();
        return false;
    }
}

bool TransformXmlWithXsl(const pelk::xml::Document &cSource, QString &sResult, const QString &sXsl,
                         QString *sErrMsg)
{
    if (sErrMsg)
        sErrMsg->clear();
    try {
        pelk::xml::Document xsl;
        if (!xsl.loadXml(sXsl))
            throw pelk::Error(pelk::ErrorNumber::Internal,
                              QStringLiteral("Failed to load XSL Xml - ") + xsl.parseError() + u'.');
        pelk::xml::Document output;
        QString why;
        // The inner failure arrives as text in why; throwing it again leads both failure paths
        // through the one catch below.
        if (!TransformXml(cSource, output, xsl, &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
        // Only the root element is serialized. A stylesheet whose output has no root still
        // succeeds and gives an empty sResult.
        const pelk::xml::Node root = output.documentElement();
        sResult = root.isNull() ? QString() : root.xml();
        return true;
    } catch (...) {
        if (sErrMsg)
            *sErrMsg = pelk::Error::current().description();
        return false;
    }
}

QList<QHash<QString, QString>> ResultRows(const pelk::xml::Document &doc)
{
    QList<QHash<QString, QString>> rows;
    for (pelk::xml::Node row = doc.documentElement().firstChild(); !row.isNull(); row = row.nextSibling()) {
        // Skips whitespace text and other nodes between the rows. The index is compared as text,
        // so a row without the attribute is kept.
        if (row.nodeType() != pelk::xml::NodeType::Element || row.nodeName() != u"row"
            || row.attribute(QStringLiteral("index")) == u"0")
            continue;
        QHash<QString, QString> values;
        for (const pelk::xml::Node &col : pelk::xml::namedItems(row, QStringLiteral("col")))
            values.insert(col.attribute(QStringLiteral("name")), col.attribute(QStringLiteral("value")));
        rows.append(std::move(values));
    }
    return rows;
}

} // namespace pds::XmlUtils
