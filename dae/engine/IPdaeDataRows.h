// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class PcuGeneralItems;

// A read whose records go to the caller as they are read, without the data XML in between: for the
// long lists, where writing thousands of rows as text and reading them back costs more than the
// statement. The host's engine and the modules' view of it implement it beside their data access.
class PELK_DAE_EXPORT IPdaeDataRows
{
public:
    virtual ~IPdaeDataRows() = default;

    // sFuncName run with cParams (may be nullptr) as SimpleGetDataItem runs it: onColumns once with the
    // column names as the data XML's header row names them (lower case), then onRow for each record
    // with its values in that order, each the text its value in the data XML holds. False with the
    // error for GetLastError where SimpleGetDataItem fails, with its error; rows handed over before a
    // failure are to be dropped. A definition that is no single read (public.getdata) is refused.
    virtual bool SimpleGetDataRows(const QString &sFuncName, const PcuGeneralItems *cParams,
                                   const std::function<void(const QStringList &names)> &onColumns,
                                   const std::function<void(QList<QString> &values)> &onRow) = 0;
};

Q_DECLARE_INTERFACE(IPdaeDataRows, "org.pelk.IPdaeDataRows/1.0")
