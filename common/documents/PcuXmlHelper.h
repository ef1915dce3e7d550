// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"
#include "PcuErrObject.h"
#include "PcuGeneralItems.h"

#include "XmlDocument.h"

#include <QtCore/QString>

// Holds one XML document: loads it from text or a file, transforms it with an XSL stylesheet file
// (into a given document, into text, into a file or in place), reads the XML of the first node an
// XPath selects and the attributes of an element, and removes the nodes an XPath selects. The
// stylesheet sees only the held document: it gets no parameters and may read no other files.
//
// Errors follow the convention of the library's classes: every operation clears the error object,
// traps failures into it and answers false or nullptr; GetLastError and RaiseLastError read it.
class PELK_COMMON_UTILITY_EXPORT PcuXmlHelper
{
public:
    PcuXmlHelper();

    void RaiseLastError() const;
    QString GetLastError() const;

    // A new empty document.
    void Reset();
    bool LoadXml(const QString &sDataXml);
    bool LoadFile(const QString &sXmlFile);

    // The held document transformed by the stylesheet file into cTargetXmlDomDoc (its content is
    // replaced).
    bool TransformDataToXmlDomDoc(const QString &sXslFile, pelk::xml::Document &cTargetXmlDomDoc);
    // The result as text; sTargetXml is left unchanged on failure.
    bool TransformDataToXml(const QString &sXslFile, QString &sTargetXml);
    // The result replaces the held document; on failure the held document stays.
    bool TransformData(const QString &sXslFile);
    // The result written to a file, replacing it.
    bool TransformDataToXmlFile(const QString &sXslFile, const QString &sTargetXmlFile);

    // The XML of the first node that the XPath (trimmed of blanks) selects; empty, and true, when it
    // selects nothing.
    bool GetXmlByXPath(const QString &sXPath, QString &sXml);
    // The attributes of the element that the XPath selects first, in their order, as items without
    // type, extra or key; nullptr when nothing or something other than an element is selected.
    PcuGeneralItemsPtr GetElemAttribute(const QString &sElemXPath);
    // Removes every node the XPath (trimmed of blanks) selects; true also when there is none.
    bool RemoveNodes(const QString &sXPath);

private:
    pelk::xml::Document m_doc;
    PcuErrObject m_err;
};
