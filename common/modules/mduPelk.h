// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class PcuGeneralItems;

// The command XML builder shared by the command engines and libraries. It writes through
// PcuGeneralItems, so it lives in PelkModulesPcu, which links PelkCommonUtility.
namespace mduPelk {

// A "cmd" element whose attributes are the option list's root tags with "name" set to sCmdName (in
// place when the list has one, else last), and one "option" element (name, value, type and extra when
// not empty) per item, in list order. cOptions may be nullptr and is not changed. The empty text when
// the list cannot be written; errors of the list itself reach the caller.
QString GenerateCmdXml(const QString &sCmdName, const PcuGeneralItems *cOptions = nullptr);

} // namespace mduPelk
