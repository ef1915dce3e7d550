// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdaeColumnDataItem.h"

// Stores and returns the four fields of one column value exactly as given. Nothing is trimmed,
// checked or converted here; that is left to the code that fills or writes an item.
QString PdaeColumnDataItem::Name() const
{
    return m_name;
}

void PdaeColumnDataItem::SetName(const QString &value)
{
    m_name = value;
}

QString PdaeColumnDataItem::Value() const
{
    return m_value;
}

void PdaeColumnDataItem::SetValue(const QString &value)
{
    m_value = value;
}

qint32 PdaeColumnDataItem::DataType() const
{
    return m_dataType;
}

void PdaeColumnDataItem::SetDataType(qint32 value)
{
    m_dataType = value;
}

QString PdaeColumnDataItem::ExtraValue() const
{
    return m_extraValue;
}

void PdaeColumnDataItem::SetExtraValue(const QString &value)
{
    m_extraValue = value;
}
