// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuGeneralItem.h"

// Stores four independent texts exactly as given: the setters neither trim nor check, so rules on
// blanks, name comparison and storable characters are applied by the list code that fills and
// saves the items.
PcuGeneralItem::PcuGeneralItem() = default;

QString PcuGeneralItem::Name() const
{
    return m_name;
}

void PcuGeneralItem::SetName(const QString &value)
{
    m_name = value;
}

QString PcuGeneralItem::Value() const
{
    return m_value;
}

void PcuGeneralItem::SetValue(const QString &value)
{
    m_value = value;
}

QString PcuGeneralItem::TypeString() const
{
    return m_typeString;
}

void PcuGeneralItem::SetTypeString(const QString &value)
{
    m_typeString = value;
}

QString PcuGeneralItem::ExtraValue() const
{
    return m_extraValue;
}

void PcuGeneralItem::SetExtraValue(const QString &value)
{
    m_extraValue = value;
}
