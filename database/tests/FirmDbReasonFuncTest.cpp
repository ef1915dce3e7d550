// SPDX-License-Identifier: GPL-3.0-or-later
// The case-reason categories as the case-reason window and the item dialogs read them, on a seeded
// database of either backend through the engine.
#include "FirmDbFuncTestSupport.h"

#include <gtest/gtest.h>

using namespace firmdbtest;

namespace {

class FirmDbReasonFuncTest : public FirmDbFuncTest
{
};

QString cat(const char *tail)
{
    return QStringLiteral("{CA7E0000-0000-0000-0000-%1}").arg(QLatin1String(tail));
}

// A child stands right under its parent, before the parent's next sibling, at every depth; a category
// whose parent is gone is a top one, a cycle of parents is left out.
TEST_P(FirmDbReasonFuncTest, CategoriesComeAsATreeReads)
{
    const struct
    {
        QString guid;
        QVariant parent;
        const char *index;
        const char *name;
    } categories[] = {
        {cat("000000000002"), QVariant(), "02", "刑事"},
        {cat("000000000001"), QVariant(), "01", "民事"},
        {cat("000000000012"), cat("000000000001"), "0102", "侵权"},
        {cat("000000000011"), cat("000000000001"), "0101", "合同"},
        {cat("000000000111"), cat("000000000011"), "010101", "买卖合同"},
        {cat("000000000021"), cat("000000000002"), "0201", "财产犯罪"},
        {cat("000000000009"), cat("0000000000FF"), "09", "失去上级"},
        {cat("0000000000C1"), cat("0000000000C2"), "10", "循环甲"},
        {cat("0000000000C2"), cat("0000000000C1"), "11", "循环乙"},
    };
    for (const auto &row : categories) {
        execute(QStringLiteral("INSERT INTO s_l_case_reason_cat (_guid_, _pguid_, index_str, _name_) VALUES ($1, $2, $3, $4)"),
                {row.guid, row.parent, QString::fromLatin1(row.index), QString::fromUtf8(row.name)});
    }
    const std::vector<Row> found = rows(QStringLiteral("reasoncat.getitems"), nullptr);
    EXPECT_EQ(column(found, QStringLiteral("_name_")),
              (QStringList{QStringLiteral("民事"), QStringLiteral("合同"), QStringLiteral("买卖合同"), QStringLiteral("侵权"),
                           QStringLiteral("刑事"), QStringLiteral("财产犯罪"), QStringLiteral("失去上级")}));
    EXPECT_EQ(column(found, QStringLiteral("_pguid_")),
              (QStringList{QString(), cat("000000000001"), cat("000000000011"), cat("000000000001"), QString(),
                           cat("000000000002"), QString()}));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbReasonFuncTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
