// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

// The sections and groups of the program-wide option tree the host reads and writes.
namespace phost::opt {

// The installation key, the firm's settings from the database, the main configuration, the
// workstation's history and the logged-on user's options and history.
inline const QString kSectionRegistry = QStringLiteral("@registry");
inline const QString kSectionDatabase = QStringLiteral("@database");
inline const QString kSectionGeneral = QStringLiteral("general");
inline const QString kSectionMain = QStringLiteral("main");
inline const QString kSectionMainLog = QStringLiteral("main_log");
inline const QString kSectionUser = QStringLiteral("user");
inline const QString kSectionUserLog = QStringLiteral("user_log");

inline const QString kGroupGeneral = QStringLiteral("general");
inline const QString kGroupDatabase = QStringLiteral("database");
inline const QString kGroupHistory = QStringLiteral("history");
inline const QString kGroupSystem = QStringLiteral("system");
inline const QString kGroupCase = QStringLiteral("case");
inline const QString kGroupAppDef = QStringLiteral("appdef");

} // namespace phost::opt
