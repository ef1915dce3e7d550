// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkDAEExport.h"

#include <QtCore/QString>

#include <memory>

// One named column value of a data row. DataType is a DbaeColumnTypeEnum value in rows and call
// parameters, a DbaeStockDataTypeEnum value in parameter definitions.
class PELK_DAE_EXPORT PdaeColumnDataItem
{
public:
    QString Name() const;
    void SetName(const QString &value);
    QString Value() const;
    void SetValue(const QString &value);
    qint32 DataType() const;
    void SetDataType(qint32 value);
    QString ExtraValue() const;
    void SetExtraValue(const QString &value);

private:
    QString m_name;
    QString m_value;
    qint32 m_dataType = 0;
    QString m_extraValue;
};

using PdaeColumnDataItemPtr = std::shared_ptr<PdaeColumnDataItem>;
