// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApprReasonDC.h"

#include "IPelkHost.h"

#include "PucDataList.h"
#include "PucListView.h"
#include "PucRecord.h"
#include "PucRecordModel.h"

#include "PcuOption.h"

#include "ThisUtils.h"

#include "PelkError.h"

namespace {

// Builds the list of refusal reasons, whose number of box columns depends on the host's options.
// Columns reads the level count and captions and adds one column per level; AfterLoad reads the
// count again, finds those columns by name and ticks their boxes from each record's level_flag.
// Both take the count from prvLevelCount, so the same bounds hold for the columns and for the bits
// tested.
const QString kSection = QStringLiteral("@database");
const QString kGroup = QStringLiteral("caseapproval");

// Columns and AfterLoad must agree on this name, or the boxes are not found again: level 3 is
// "level_3".
QString levelField(qint32 nLevel)
{
    return QStringLiteral("level_") + QString::number(nLevel);
}

} // namespace

ApprReasonDC::ApprReasonDC()
    : clsDataCollection({QStringLiteral("ApprReasonDC"), QStringLiteral("{63579392-FF7A-4ca4-8135-258A3A069434}"),
                         PELK_DATACHANGE_ID_MGMTCASEAPPRREASON, QStringLiteral("apprreason"),
                         QStringLiteral("apprreason.getitems"), QStringLiteral("_guid_"), QString()})
{
}

qint32 ApprReasonDC::LevelCountOf(const QString &sOption)
{
    // Text that is no number counts as 1, "0" is raised to 1 and "45" is cut to 30. The upper
    // bound also keeps the shift in AfterLoad within 32 bits.
    return qBound(1, ThisUtils::StrToLong(sOption, 1), kMaxLevels);
}

QString ApprReasonDC::prvOption(const QString &sName, const QString &sDefault) const
{
    QObject *object = nullptr;
    Host().QueryObject(HOID_OPTION, object);
    auto *options = qobject_cast<PcuOption *>(object);
    // The cast gives null both for a missing object and for one of another type, so this one test
    // covers both.
    if (!options)
        throw pelk::Error(pelk::ErrorNumber::ObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return options->GetOption(sName, kSection, kGroup, sDefault);
}

qint32 ApprReasonDC::prvLevelCount() const
{
    return LevelCountOf(prvOption(QStringLiteral("LevelCount"), QStringLiteral("1")));
}

QList<clsDataCollection::Column> ApprReasonDC::Columns() const
{
    QList<Column> columns{HiddenColumn(QStringLiteral("_guid_")), HiddenColumn(QStringLiteral("level_flag")),
                          HiddenColumn(QStringLiteral("_uid_")),
                          ShownColumn(QStringLiteral("_type_"), QStringLiteral("编号"), 60),
                          ShownColumn(QStringLiteral("_name_"), QStringLiteral("审批不通过原因"), 180)};
    const qint32 levels = prvLevelCount();
    // Levels count from 1: level 2 takes its caption from the option "Level2" and falls back to
    // "审批2".
    for (qint32 i = 1; i <= levels; ++i) {
        // The writer escapes the caption; the list shows it as set.
        const QString caption = prvOption(QStringLiteral("Level") + QString::number(i),
                                          QStringLiteral("审批") + QString::number(i));
        columns << ShownColumn(levelField(i), caption, 100, u'c');
    }
    return columns;
}

void ApprReasonDC::AfterLoad(PucDataList &cList)
{
    const qint32 levels = prvLevelCount();
    const qint32 flagItem = cList.GetReportControlColItemIndex(QStringLiteral("level_flag"));
    QList<qint32> levelItems;
    for (qint32 i = 1; i <= levels; ++i)
        levelItems << cList.GetReportControlColItemIndex(levelField(i));
    cList.DataListControl()->RecordModel()->ForEachRecord([&](PucRecord &record) {
        // A flag that is no number ticks no level rather than failing the whole list.
        const quint32 flags = quint32(ThisUtils::StrToLong(record.Value(flagItem), 0));
        for (qint32 i = 1; i <= levels; ++i) {
            // levelItems counts from 0 and levels from 1, hence i - 1; a column that was not found
            // is skipped. A flag of 6 (2 + 4) ticks levels 1 and 2, and bit 0 belongs to no level.
            if (levelItems[i - 1] >= 0)
                record.SetCheckbox(levelItems[i - 1], (flags & (quint32(1) << i)) != 0);
        }
    });
    cList.DataListControl()->Redraw();
}
