// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkError.h"

#include <libxml/tree.h>

#include <QtCore/QString>

#include <vector>

namespace pelk::xml::detail {

// Owns one libxml2 document and every node made or taken out of its tree. Nodes outside the tree are
// freed with the document, so a handle to a removed node stays valid while the document lives.
struct DocHolder
{
    explicit DocHolder(xmlDocPtr d);
    ~DocHolder();
    DocHolder(const DocHolder &) = delete;
    DocHolder &operator=(const DocHolder &) = delete;

    void adopt(xmlNodePtr orphan) { orphans.push_back(orphan); }
    // Make d the current document; the old one lives on (its nodes may still have handles).
    void replace(xmlDocPtr d);

    xmlDocPtr doc = nullptr;
    QString parseError; // why the last load failed
    std::vector<xmlDocPtr> retired;
    std::vector<xmlNodePtr> orphans;
};

// Every document is written as UTF-8: without this libxml2 writes non-ASCII attribute text as
// character references.
void markUtf8(xmlDocPtr d);
void ensureInitialised();
// printf-style message sink for libxslt; the context is an ErrorCapture.
void captureGeneric(void *context, const char *format, ...);

// Collects libxml2/libxslt messages while alive, instead of letting them reach stderr.
class ErrorCapture
{
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture &) = delete;
    ErrorCapture &operator=(const ErrorCapture &) = delete;

    QString message() const { return m_message.trimmed(); }
    void add(const QString &text);

private:
    QString m_message;
    void *m_previousContext = nullptr;
    void *m_previousHandler = nullptr;
};

[[noreturn]] void fail(const QString &description);

inline QString fromXml(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

} // namespace pelk::xml::detail
