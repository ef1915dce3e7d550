// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

namespace pcu {

// The library's product name: the default source of its classes' errors and the caption of its
// message boxes.
QString ProductName();

// This library's copy of the general procedures, where it differs from the shared form.
namespace ThisUtils {

// A new GUID text in the PcuGuidFormatEnum format (the 32 digits alone for data-set identifiers).
QString GenerateGUID(qint32 nFormat);

// An error message box (error icon, OK) captioned sTitle, or the product name when that is empty.
// Only an empty message shows nothing: a message of blanks is shown.
void ShowErrorMsg(const QString &sMsg, const QString &sTitle = {});

} // namespace ThisUtils
} // namespace pcu
