// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThisUtils.h"
#include "ThisUtilsUi.h"

#include <QtCore/QString>

class QFileInfo;

// The case engine's copy of the general procedures: the shared ones, and where the engine's copy
// differs, its own (which hide the shared ones of the same name).
namespace pce2::ThisUtils {

using namespace ::ThisUtils;

// What a dialog says when OK finds no owner to take its data: closing as confirmed would report a
// store that never happened.
QString NoOwnerText();

// What a save says when another user changed or removed its record since the dialog read it; the
// save stored nothing.
QString TransChangedText();
QString CaseContactChangedText();

// The extension of the file name alone: the text after the last "." that follows the last separator
// ("/" or "\"), without the dot; empty when the name has none. A dot of a folder does not count, so
// "C:\my.dir\readme" has no extension and a document is never opened by a folder's name.
QString GetFileExt(const QString &sPath);

// The shared rule of what the desktop may be handed (::ThisUtils::IsRunnableFile and
// ::ThisUtils::MayOpenExternally), under the names the case engine calls.
bool IsRunnableFile(const QFileInfo &cFile);
bool MayOpenExternally(const QString &sFilename);

} // namespace pce2::ThisUtils
