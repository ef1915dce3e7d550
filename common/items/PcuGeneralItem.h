// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PelkCommonUtilityExport.h"

#include <QtCore/QString>

#include <memory>

// One name/value item of a PcuGeneralItems list (also a root tag, which uses Name and Value only).
// A plain record: a list hands out its own items, so changing one changes the list.
class PELK_COMMON_UTILITY_EXPORT PcuGeneralItem
{
public:
    PcuGeneralItem();

    QString Name() const;
    void SetName(const QString &value);
    QString Value() const;
    void SetValue(const QString &value);
    // Optional type word (a column type, "file", ...); empty when the item has none.
    QString TypeString() const;
    void SetTypeString(const QString &value);
    // Optional extra information; empty when the item has none.
    QString ExtraValue() const;
    void SetExtraValue(const QString &value);

private:
    QString m_name;
    QString m_value;
    QString m_typeString;
    QString m_extraValue;
};

using PcuGeneralItemPtr = std::shared_ptr<PcuGeneralItem>;
