// SPDX-License-Identifier: GPL-3.0-or-later
// The helper as a whole: its data document, loading, the two row filters and the item keys. The
// control operations are in PcuDataCtrlListView.cpp, PcuDataCtrlCombo.cpp and PcuDataCtrlTree.cpp.
#include "PcuDataCtrlHelper.h"

#include "PcuDataCtrlRows.h"
#include "PcuThisUtils.h"

#include "PelkGuard.h"

using pelk::xml::Document;
using pelk::xml::Node;
using pelk::xml::trimSpaces;
using namespace pcu::datactrl;

PcuDataCtrlHelper::PcuDataCtrlHelper()
{
    m_err.SetDefaultErrorInfo(pcu::ProductName(), QStringLiteral("PcuDataCtrlHelper"));
    Reset();
}

PcuDataCtrlHelper::~PcuDataCtrlHelper() = default;

void PcuDataCtrlHelper::RaiseLastError() const
{
    m_err.Raise();
}

QString PcuDataCtrlHelper::GetLastError() const
{
    return m_err.GetErrorMsg();
}

void PcuDataCtrlHelper::Reset()
{
    m_doc = Document();
}

// The loads keep an earlier error when they succeed: they record, they do not clear.
bool PcuDataCtrlHelper::LoadXml(const QString &sDataXml)
{
    try {
        if (!m_doc.loadXml(sDataXml))
            throw internalError(QStringLiteral("Failed to load xml data."));
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PcuDataCtrlHelper::LoadFile(const QString &sXmlFile)
{
    try {
        if (!m_doc.load(sXmlFile))
            throw internalError(QStringLiteral("Failed to load data from file - ") + sXmlFile + u'.');
        return true;
    } catch (...) {
        m_err.SetError();
        return false;
    }
}

bool PcuDataCtrlHelper::RemoveDataRow(const QString &sFilterColName, const QString &sFilterColValue,
                                      const QString &sFilterOperator)
{
    return pelk::guard(m_err, [&] {
        const CompareOp op = parseOperator(sFilterOperator);
        const QString operand = trimSpaces(sFilterColValue);
        for (const Node &row : dataRows(m_doc)) {
            if (rowMatches(row, sFilterColName, op, operand))
                row.parentNode().removeChild(row);
        }
    });
}

bool PcuDataCtrlHelper::RemoveDataRowEx(const QString &sFilterXPath, const QString &sFilterColName)
{
    return pelk::guard(m_err, [&] {
        // The caller's expression is tested as a predicate on one element at a time; the element goes
        // only when the test selects that very element, so an expression that reaches elsewhere
        // removes nothing else.
        const QString test = QStringLiteral("self::node()[boolean(") + sFilterXPath.trimmed() + QStringLiteral(")]");
        // Tried once up front, so that an expression the engine rejects fails also without rows.
        m_doc.selectNodes(test);
        const auto holds = [&test](const Node &element) { return element.selectNodes(test).contains(element); };
        for (const Node &row : dataRows(m_doc)) {
            bool remove = false;
            if (sFilterColName.isEmpty()) {
                remove = holds(row);
            } else {
                for (Node col = row.firstChild(); !col.isNull() && !remove; col = col.nextSibling()) {
                    if (col.nodeType() == pelk::xml::NodeType::Element && col.nodeName() == u"col"
                        && col.hasAttribute(QStringLiteral("name"))
                        && col.attribute(QStringLiteral("name")) == sFilterColName)
                        remove = holds(col);
                }
            }
            if (remove)
                row.parentNode().removeChild(row);
        }
    });
}

QString PcuDataCtrlHelper::GetIDStringFromKey(const QString &sKey)
{
    return sKey.startsWith(u'K') ? sKey.mid(1) : QString();
}

QString PcuDataCtrlHelper::GenerateKeyFromIDString(const QString &sIDString)
{
    return sIDString.isEmpty() ? QString() : u'K' + sIDString;
}
