// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class IPelkHost;

// The rules of the document editors that need no window.
namespace phost::DocEditRules {

// The missing-file error text for the file name.
QString MissingFileText(const QString &sFileName);

// True when the editor may delete the file on closing: the host registered it as a temp file and it
// lies, links resolved, inside the host's temp folder. "filename" comes from whoever sent
// "doc.edit": any other file (a local document above all) stays.
bool IsDeletableWorkingFile(IPelkHost *cHost, const QString &sFileName);

} // namespace phost::DocEditRules
