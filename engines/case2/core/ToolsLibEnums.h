// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QtGlobal>

// The kind of record the global search looks for; tab, page and kind are one number.
enum TL_SEARCH_TYPE_ENUM : qint32 {
    TLS_TYPE_UNKNOWN = -1,
    TLS_TYPE_CASE = 0,
    TLS_TYPE_CONTACT = 1,
    TLS_TYPE_DOC = 2,
    TLS_TYPE_TPL = 3,
    TLS_TYPE_MAT = 4,
};
