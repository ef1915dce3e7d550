// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkPlatformCoreExport.h"

#include <QtCore/QString>

class QTranslator;

namespace pelk {

// Installs Qt's own Chinese translation (qtbase_zh_CN.qm of folder, by default Qt's translations
// folder) into the running application, so that the standard buttons and texts Qt supplies (确定, 是,
// 否, 取消) read like the programs' own texts. Whatever the system's locale: the programs speak
// Chinese only. The few texts of Qt's file dialogs that file leaves in English ("Folder") are
// translated in any case. Answers the installed translator, owned by the application; nullptr when
// the file is missing or unreadable, and the program runs on with Qt's English texts.
PELK_PLATFORM_CORE_EXPORT QTranslator *installQtChineseTranslation(const QString &folder = {});

// Makes Chinese (China) the program's locale whatever the system's: the default locale, and the one
// Qt takes for the system's, which its standard dialogs follow (a file dialog's sizes and dates).
// Called first in main(), before the application object: Qt reads the system's locale once.
// The C library's locale and the environment of the programs this one starts stay the user's.
PELK_PLATFORM_CORE_EXPORT void useChineseLocale();

} // namespace pelk
