// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdsXmlUtils.h"

#include "PelkError.h"
#include "XmlDocument.h"

namespace pds::XmlUtils {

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
        if (!TransformXml(cSource, output, xsl, &why))
            throw pelk::Error(pelk::ErrorNumber::Internal, why);
        const pelk::xml::Node root = output.documentElement();
        sResult = root.isNull() ? QString() : root.xml();
        return true;
    } catch (...) {
        if (sErrMsg)
            *sErrMsg = pelk::Error::current().description();
        return false;
    }
}

} // namespace pds::XmlUtils
