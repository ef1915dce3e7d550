// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuXmlHelper.h"

#include "PcuThisUtils.h"

#include "PelkError.h"
#include "PelkGuard.h"
#include "XmlUtils.h"

using pelk::xml::Document;
using pelk::xml::Node;
using pelk::xml::NodeType;

namespace {

// Runs each load, transform, query and removal on the one held document inside pelk::guard, which
// turns a thrown error into m_err and a false or null answer. The transforms share one path:
// TransformDataToXmlDomDoc loads the stylesheet and fills a target document, and the other three
// pass it a local target and then store, print or save that. Because a later operation clears
// m_err, a caller has to read the error before the next call.
pelk::Error internalError(const QString &description)
{
    return pelk::Error(pelk::ErrorNumber::Internal, description, pcu::ProductName());
}

} // namespace

PcuXmlHelper::PcuXmlHelper()
{
    m_err.SetDefaultErrorInfo(pcu::ProductName(), QStringLiteral("PcuXmlHelper"));
}

void PcuXmlHelper::RaiseLastError() const
{
    m_err.Raise();
}

QString PcuXmlHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void PcuXmlHelper::Reset()
{
    m_doc = Document();
}

bool PcuXmlHelper::LoadXml(const QString &sDataXml)
{
    return pelk::guard(m_err, [&] {
        if (!m_doc.loadXml(sDataXml))
            throw internalError(QStringLiteral("Failed to load xml data."));
    });
}

bool PcuXmlHelper::LoadFile(const QString &sXmlFile)
{
    return pelk::guard(m_err, [&] {
        if (!m_doc.load(sXmlFile))
            throw internalError(QStringLiteral("Failed to load data from file - ") + sXmlFile + u'.');
    });
}

bool PcuXmlHelper::TransformDataToXmlDomDoc(const QString &sXslFile, Document &cTargetXmlDomDoc)
{
    return pelk::guard(m_err, [&] {
        Document stylesheet;
        // The stylesheet is read from its file on every call, so a changed file takes effect with
        // the next transform.
        if (!stylesheet.load(sXslFile))
            throw internalError(QStringLiteral("Failed to load XSL file - ") + stylesheet.parseError() + u'.');
        m_doc.transformNodeToObject(stylesheet, cTargetXmlDomDoc);
    });
}

bool PcuXmlHelper::TransformDataToXml(const QString &sXslFile, QString &sTargetXml)
{
    Document target;
    // Returning here keeps the error of the transform; entering the second guard would clear it.
    if (!TransformDataToXmlDomDoc(sXslFile, target))
        return false;
    return pelk::guard(m_err, [&] { sTargetXml = target.xml(); });
}

bool PcuXmlHelper::TransformData(const QString &sXslFile)
{
    // The local target keeps m_doc intact as the source until the transform has succeeded.
    Document target;
    if (!TransformDataToXmlDomDoc(sXslFile, target))
        return false;
    m_doc = target;
    return true;
}

bool PcuXmlHelper::TransformDataToXmlFile(const QString &sXslFile, const QString &sTargetXmlFile)
{
    Document target;
    if (!TransformDataToXmlDomDoc(sXslFile, target))
        return false;
    return pelk::guard(m_err, [&] {
        // The writer's own text in why becomes the error's description.
        QString why;
        if (!target.save(sTargetXmlFile, &why))
            throw pelk::Error(pelk::ErrorNumber::XmlDom, why, pcu::ProductName());
    });
}

bool PcuXmlHelper::GetXmlByXPath(const QString &sXPath, QString &sXml)
{
    // Cleared before the guard, so a failing XPath leaves an empty text and not the caller's old
    // one.
    sXml.clear();
    return pelk::guard(m_err, [&] {
        const Node node = m_doc.selectSingleNode(pelk::xml::trimSpaces(sXPath));
        if (!node.isNull())
            sXml = node.xml();
    });
}

PcuGeneralItemsPtr PcuXmlHelper::GetElemAttribute(const QString &sElemXPath)
{
    // The empty pointer given to the guard is the answer after a trapped error; GetLastError tells
    // that case from a selection that is no element.
    return pelk::guard(m_err, PcuGeneralItemsPtr(), [&]() -> PcuGeneralItemsPtr {
        const Node element = m_doc.selectSingleNode(sElemXPath);
        if (element.nodeType() != NodeType::Element)
            return nullptr;
        auto items = std::make_shared<PcuGeneralItems>();
        for (const Node &attr : element.attributes())
            items->Add(attr.nodeName(), attr.nodeValue());
        return items;
    });
}

bool PcuXmlHelper::RemoveNodes(const QString &sXPath)
{
    return pelk::guard(m_err, false, [&] {
        return XmlUtils::RemoveNodes(m_doc, pelk::xml::trimSpaces(sXPath));
    });
}
