// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QtGlobal>

// Format of a GUID text.
enum PcuGuidFormatEnum : qint32 {
    PCU_GUID_FORMAT_UNKNOWN = -1,
    PCU_GUID_FORMAT_GENERAL = 0,  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", 38 characters
    Pcu_GUID_FORMAT_PUREDATA = 1, // the 32 digits alone (the spelling is part of the contract)
};

// Operation mode of a data item.
enum PcuDataItemOpModeEnum : qint32 {
    PCU_DIOPMODE_UNKNOWN = -1,
    PCU_DIOPMODE_NEW = 0,
    PCU_DIOPMODE_EDIT = 1,
    PCU_DIOPMODE_VIEW = 2,
};
