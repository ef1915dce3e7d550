// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class PcuGeneralItems;
class QUrl;

// The rules the window command library applies to a command's options before a window or the
// desktop sees them; without widgets, so the tests drive them directly.
namespace phost::MdiCommandRules {

// "readonly" of "case.opencasebyguid": a number (not 0: read-only), "True" or "False" in any case;
// a missing or unreadable value opens the case read-only, the side that cannot change data.
bool ReadOnlyFlag(const QString &sValue);

// True when the file exists and lies, links resolved, inside the host's temp folder: the only data
// file a result-list window may delete.
bool IsDeletableDataFile(const QString &sFile);

// The options of a "list.*" command as the window's options XML (root "option", items "item", the
// command's name on the root), with every "deletefile" set to "0" unless "file" is deletable. False
// with the reason in sError when the list cannot be written.
bool ListOptionsXml(const PcuGeneralItems &cOptions, QString &sXml, QString &sError);

// A new message to the address: "mailto:" with the address as the recipient and "subject" and
// "body" (when not empty) as fields, each percent-encoded so that no "&", "?", "%" or "#" of a value
// starts another field; no attachment, which a link cannot carry. The empty address gives a message
// without recipient; an address that makes no mail link (see ThisUtils::SafeMailLink) an empty URL.
QUrl MailComposeLink(const QString &sAddress, const QString &sSubject, const QString &sBody);

// The arguments of the desktop's mail composer (xdg-email) for a new message with attachments:
// "--utf8", "--subject" and "--body" when not empty, "--attach" before each file, and the recipient
// last as a "mailto:" link, so that no value can pass for an option. Each file must exist and lie,
// links resolved, inside the host's temp folder (the documents the program downloaded for sending);
// false with the reason in sError otherwise, or when the address makes no mail link.
bool MailComposeArguments(const QString &sAddress, const QString &sSubject, const QString &sBody,
                          const QStringList &cFiles, QStringList &cArguments, QString &sError);

} // namespace phost::MdiCommandRules
