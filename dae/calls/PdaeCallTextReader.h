// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <vector>

// Reads the plain form every writer gives a call's text without building a document: elements with
// attributes only, nested at most three deep, blanks between them. Anything else (text content,
// comments, namespaces, literal line breaks in a value, a reference the document would refuse, a text
// too long) is not read here, and the caller reads the text as a document instead, so what it answers
// is what the document would give.
class PELK_DAE_EXPORT PdaeCallTextReader
{
public:
    struct Attribute
    {
        QStringView name;
        QString value;
    };
    struct Element
    {
        QStringView tag;
        std::vector<Attribute> attributes;
        qsizetype parent = -1; // index in the elements, -1 for the root
        bool hasChildren = false;

        // The attribute's value; null when the element has none of that name.
        const QString *attribute(QStringView name) const;
    };

    // False when the text is not of the plain form; elements then holds nothing of use.
    bool read(QStringView text);

    // In document order, the root first.
    const std::vector<Element> &elements() const { return m_elements; }

private:
    bool readElement(qsizetype parent, int depth);
    bool readAttributes(Element &element);
    bool readValue(QString &value);
    bool readName(QStringView &name);
    void skipBlanks();

    QStringView m_text;
    qsizetype m_at = 0;
    std::vector<Element> m_elements;
};
