// SPDX-License-Identifier: GPL-3.0-or-later
// The general tab's two rows read from one reading of its answer: the same rows and the same refusals
// as reading each row on its own; the change row compared with the text it is given.
#include "CaseGeneralRules.h"

#include "PcuGeneralItems.h"

#include "PelkError.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

QString block(const QString &sGuid, const QString &sField, const QString &sValue)
{
    return QStringLiteral("<data guid=\"%1\"><row index=\"0\"><col name=\"%2\"/></row>"
                          "<row index=\"1\"><col name=\"%2\" value=\"%3\"/></row></data>")
        .arg(sGuid, sField, sValue);
}

QString refusal(const std::function<void()> &read)
{
    try {
        read();
    } catch (const pelk::Error &e) {
        return e.description();
    }
    return QStringLiteral("<read>");
}

const QString kGeneral = block(QStringLiteral("general"), QStringLiteral("case_id"), QStringLiteral("2026-017"));
const QString kSfb = block(QStringLiteral("sfb"), QStringLiteral("la_aid_type"), QStringLiteral("2"));

} // namespace

TEST(CaseGeneralRules, BothRowsFromOneReadingAsEachRowAlone)
{
    const QString both = QStringLiteral("<dataset>") + kGeneral + kSfb + QStringLiteral("</dataset>");
    const CaseGeneralRules::GeneralRows rows = CaseGeneralRules::Rows(both);
    ASSERT_TRUE(rows.general);
    EXPECT_EQ(rows.general->GetItemValueByName(QStringLiteral("case_id")), QStringLiteral("2026-017"));
    EXPECT_EQ(CaseGeneralRules::SfbOf(rows).GetItemValueByName(QStringLiteral("la_aid_type")), QStringLiteral("2"));
    EXPECT_EQ(CaseGeneralRules::GeneralRow(both)->GetItemValueByName(QStringLiteral("case_id")), QStringLiteral("2026-017"));
    EXPECT_EQ(CaseGeneralRules::SfbRow(both)->GetItemValueByName(QStringLiteral("la_aid_type")), QStringLiteral("2"));
}

TEST(CaseGeneralRules, AMissingRowIsRefusedWithItsTextAsByItself)
{
    const QString generalOnly = QStringLiteral("<dataset>") + kGeneral + QStringLiteral("</dataset>");
    const QString sfbOnly = QStringLiteral("<dataset>") + kSfb + QStringLiteral("</dataset>");
    const QString sfbMissing = QStringLiteral("卷宗数据格式错误－没有找到卷宗司法部分类数据。");
    const QString generalMissing = QStringLiteral("卷宗数据格式错误－没有找到卷宗基本数据。");

    // The general row still reads when the category row is missing; asking for that row refuses.
    const CaseGeneralRules::GeneralRows rows = CaseGeneralRules::Rows(generalOnly);
    ASSERT_TRUE(rows.general);
    EXPECT_FALSE(rows.sfb);
    EXPECT_EQ(refusal([&] { CaseGeneralRules::SfbOf(rows); }), sfbMissing);
    EXPECT_EQ(refusal([&] { CaseGeneralRules::SfbRow(generalOnly); }), sfbMissing);

    EXPECT_EQ(refusal([&] { CaseGeneralRules::Rows(sfbOnly); }), generalMissing);
    EXPECT_EQ(refusal([&] { CaseGeneralRules::GeneralRow(sfbOnly); }), generalMissing);
    // Text that is no dataset is refused by both ways alike.
    const QString broken = QStringLiteral("<dataset");
    EXPECT_NE(refusal([&] { CaseGeneralRules::Rows(broken); }), QStringLiteral("<read>"));
    EXPECT_EQ(refusal([&] { CaseGeneralRules::Rows(broken); }), refusal([&] { CaseGeneralRules::GeneralRow(broken); }));
}

namespace {

// A general block of one row holding the nine editable fields as a case stores them.
QString generalData(const QString &sCaseName)
{
    const std::pair<const char *, QString> columns[] = {
        {"case_name", sCaseName},       {"case_legal_aid_flag", QStringLiteral("0")},
        {"case_abroad_type", QStringLiteral("1")}, {"case_phase", QStringLiteral("0")},
        {"case_role", QStringLiteral("0")},        {"case_desc", QStringLiteral("案情")},
        {"case_solution", QString()},              {"dealership_values", QString()},
        {"case_role_opposing_name", QString()},
    };
    QString header, values;
    for (const auto &[name, value] : columns) {
        header += QStringLiteral("<col name=\"%1\"/>").arg(QString::fromLatin1(name));
        values += QStringLiteral("<col name=\"%1\" value=\"%2\"/>").arg(QString::fromLatin1(name), value);
    }
    return QStringLiteral("<dataset><data guid=\"general\"><row index=\"0\">") + header +
           QStringLiteral("</row><row index=\"1\">") + values + QStringLiteral("</row></data></dataset>");
}

} // namespace

// The row kept from the load stands for that text only: the change row of the same edits against
// another text compares with that text, and against the loaded text again with the kept row.
TEST(CaseGeneralRules, TheChangeRowComparesWithTheTextItIsGiven)
{
    CaseGeneralRules rules;
    const QString loaded = generalData(QStringLiteral("合同纠纷"));
    const QString renamed = generalData(QStringLiteral("买卖合同纠纷"));
    rules.KeepLoadedRow(loaded, CaseGeneralRules::Rows(loaded).general);
    CaseGeneralRules::Edits edits;
    edits.caseName = QStringLiteral("合同纠纷");
    edits.abroad = 1;
    edits.desc = QStringLiteral("案情");

    struct Step
    {
        const char *what;
        const QString &text;
        bool changed;
    };
    const Step steps[] = {
        {"the loaded text", loaded, false},
        {"another text", renamed, true},
        {"the loaded text again", loaded, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const QString row = rules.ChangeRow(edits, step.text);
        EXPECT_EQ(row.contains(QStringLiteral("case_name")), step.changed) << row.toStdString();
    }
    // A text without its general row is refused as before, whatever was kept.
    EXPECT_EQ(refusal([&] { rules.ChangeRow(edits, QStringLiteral("<dataset>") + kSfb + QStringLiteral("</dataset>")); }),
              QStringLiteral("卷宗数据格式错误－没有找到卷宗基本数据。"));
}
