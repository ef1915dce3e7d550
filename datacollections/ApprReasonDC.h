// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clsDataCollection.h"

// The reasons a case approval is refused for, with one box column per approval level the firm has
// set ("caseapproval" in the host's "@database" options): the box of level i is ticked by the bit
// 2^i of the reason's level_flag. The levels are read anew for every set-up and refresh.
class ApprReasonDC final : public clsDataCollection
{
    Q_OBJECT

public:
    ApprReasonDC();

    // Levels 1 to 30 have a bit of their own in a 32-bit flag: a count outside is held to them.
    static constexpr qint32 kMaxLevels = 30;
    // The level count an option text gives: a whole number (1 when it is none), held to 1..30.
    static qint32 LevelCountOf(const QString &sOption);

protected:
    QList<Column> Columns() const override;
    void AfterLoad(PucDataList &cList) override;

private:
    // The level count of the host's options; throws without a host or option object.
    qint32 prvLevelCount() const;
    QString prvOption(const QString &sName, const QString &sDefault) const;
};
