// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkXmlExport.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace pelk::xml {

// Whether XML 1.0 can carry the text as it is. It cannot carry U+0000 to U+001F but tab, line feed
// and carriage return, nor U+FFFE, U+FFFF or a surrogate without its pair.
PELK_XML_EXPORT bool isXmlText(QStringView text);

// The text as a document written with it gives it back, whatever a stored value holds: every
// character XML 1.0 cannot carry becomes U+FFFD, except U+0000, which ends the text (the C strings of
// libxml2 always ended there). Text that needs nothing comes back as it is, without a copy. A change
// is logged as one warning of "pelk.xml" per call, never with the text, which may be private.
// Every writer of XML text calls it, and so does code that stores text a user typed.
PELK_XML_EXPORT QString cleanText(const QString &text);

} // namespace pelk::xml
