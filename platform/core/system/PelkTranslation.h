// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

class QTranslator;

namespace pelk {

// Installs Qt's own Chinese translation (qtbase_zh_CN.qm of folder, by default Qt's translations
// folder) into the running application, so that the standard buttons and texts Qt supplies (确定, 是,
// 否, 取消) read like the programs' own texts. Whatever the system's locale: the programs speak
// Chinese only. Answers the installed translator, owned by the application; nullptr when the file is
// missing or unreadable, and the program runs on with Qt's English texts.
PELK_PLATFORM_CORE_EXPORT QTranslator *installQtChineseTranslation(const QString &folder = {});

} // namespace pelk
