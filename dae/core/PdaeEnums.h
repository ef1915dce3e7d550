// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QtGlobal>

// The engine's type enumerations. Their names (pdae::ThisUtils) are words of the engine's XML formats.

// Value type of a parameter definition or of a result column.
enum DbaeStockDataTypeEnum : qint32 {
    DBAE_STOCKDT_UNKNOWN = -1,
    DBAE_STOCKDT_INTEGER = 0,
    DBAE_STOCKDT_DOUBLE = 1,
    DBAE_STOCKDT_TEXT = 2,
    DBAE_STOCKDT_DATETIME = 3,
    DBAE_STOCKDT_BINARY = 4,
};

// Kind of a column item or call parameter (the "type" attribute of rows and calls).
enum DbaeColumnTypeEnum : qint32 {
    DBAE_COLUMN_UNKNOWN = -1,
    DBAE_COLUMN_DATA = 0,
    DBAE_COLUMN_FILE = 1,
    DBAE_COLUMN_ERROR = 2,
};

// Kind of a result entry (the "type" attribute of a result's data element).
enum DbaeResultTypeEnum : qint32 {
    DBAE_OUTPUT_UNKNOWN = -1,
    DBAE_OUTPUT_DATA = 0,
    DBAE_OUTPUT_FILE = 1,
    DBAE_OUTPUT_ERROR = 2,
    DBAE_OUTPUT_INFO = 3,
};
