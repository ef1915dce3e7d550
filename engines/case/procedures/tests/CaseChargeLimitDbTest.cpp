// SPDX-License-Identifier: GPL-3.0-or-later
// The charge-limit check on a seeded firm database of both backends, through the host's engine: the
// bands of the firm's limits, the exempt administrators, and answers that must not allow a fee.
#include "CaseChargeLimit.h"

#include "HostDataDbFixture.h"

#include <gtest/gtest.h>

namespace {

using CaseChargeLimit::Verdict;
using pelk::Currency;

// Runs the charge-limit check against a real database on each backend, with an ordinary clerk
// logged on and a small set of limit bands. The fixture seeds both, and its Check helper passes
// the fixture's host to CaseChargeLimit::Check. Some tests use the seeded bands and compare
// verdict and message. Others call Answering first, which swaps a stored function for one with a
// fixed answer, to see how odd or failing replies are judged. The replacement has to come before
// the Check it should affect.
const QString kClerkEmp = QStringLiteral("{C4A26E00-0000-0000-0000-0000000000E1}");
const QString kClerkUser = QStringLiteral("{C4A26E00-0000-0000-0000-0000000000F1}");

// The second argument counts hundredths, so yuan(5000, 1) is 5000.01, the smallest step in cents
// above a bound of 5000.
Currency yuan(qint64 units, qint64 cents = 0)
{
    return Currency::fromUnits(units, cents);
}

class ChargeLimitCheckOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        HostDataOnFirmDatabase::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so the failure is tested
        // here before any statement runs against a database that may not be ready.
        if (HasFatalFailure())
            return;
        // An ordinary user: the seeded role of everyday work, without the exemptions.
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E9', '李律师', 3)"),
                {kClerkEmp});
        // The user row refers to the employee inserted above and carries the role that makes this
        // an ordinary user. Tests on refusals depend on that role having no exemption.
        Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid, role_guid) "
                               "VALUES ($1, 'li', '李律师', $2, '{73206130-480E-4E13-8761-0FF98547B382}')"),
                {kClerkUser, kClerkEmp});
        // By case value: a fee of 100 to 5000 below 100000, 1 % to 5 % of the value from there on.
        // Agreed amounts: at most 20000 whatever the value.
        Execute(QStringLiteral("INSERT INTO d_charge_limit (charge_type, from_value, to_value, min_fee, max_fee, "
                               "min_rate, max_rate) VALUES (1, 100000, NULL, NULL, NULL, 0.01, 0.05), "
                               "(1, 0, 100000, 100, 5000, NULL, NULL), (3, NULL, NULL, NULL, 20000, NULL, NULL)"));
        // Log-on comes after the inserts because it names the user and employee they create. The
        // wrapper stops SetUp if LogOn fails fatally.
        ASSERT_NO_FATAL_FAILURE(LogOn(kClerkUser, QStringLiteral("li"), kClerkEmp));
    }

    // The user is not an argument: the check runs for whoever is logged on at the host, so a test
    // changes the user by calling LogOn first.
    CaseChargeLimit::Answer Check(qint32 nType, Currency fee, Currency caseValue)
    {
        return CaseChargeLimit::Check(host.get(), nType, fee, caseValue);
    }

    // sName answering sSelect, with the parameters of the real definition.
    void Answering(const QString &sName, const QString &sSelect)
    {
        // Any name other than this one gets the four parameters of the limit function, so
        // replacing a third function would need its own list here.
        const bool right = sName == QStringLiteral("pco.AccValidateFun");
        const QString params = right ? QStringLiteral("<param name='UserGUID' type='text' value=''/>"
                                                      "<param name='uid' type='text' value=''/>")
                                     : QStringLiteral("<param name='UserGUID' type='text' value=''/>"
                                                      "<param name='chargetype' type='text' value=''/>"
                                                      "<param name='fee' type='text' value=''/>"
                                                      "<param name='casevalue' type='text' value=''/>");
        // The SELECT is placed in the XML as it stands. A statement holding "<" or "&" would break
        // the definition, so the test queries use neither.
        ReplaceFunction(sName, QStringLiteral("<functiondef name='") + sName + QStringLiteral("'><paramdef>") +
                                   params +
                                   QStringLiteral("</paramdef><function name='public.getdata'><param name='sql'>") +
                                   sSelect + QStringLiteral("</param></function></functiondef>"));
    }
};

} // namespace

// Goes through the seeded bands at and just beyond their edges. A value of 50000 falls in the band
// with fee bounds, where 5000 passes and 5000.01 does not. A value of 200000 is judged by rate:
// 10000 is 5 % and passes, 12000 is 6 % and 1000 is 0.5 %, and both are refused. A value of
// exactly 100000 already belongs to the upper band, so 4500 passes as 4.5 %.
TEST_P(ChargeLimitCheckOnFirmDatabase, TheBandOfTheCaseValueBoundsTheFeeAndTheRate)
{
    struct Row
    {
        const char *name;
        qint32 type;
        Currency fee;
        Currency caseValue;
        Verdict verdict;
        const char *text;
    };
    const Row rows[] = {
        {"within the fee bounds", 1, yuan(3000), yuan(50000), Verdict::Allowed, ""},
        {"at the upper fee bound", 1, yuan(5000), yuan(50000), Verdict::Allowed, ""},
        {"above the upper fee bound", 1, yuan(5000, 1), yuan(50000), Verdict::Outside,
         "收费金额超过收费限额的上限 5000.00 元。"},
        {"below the lower fee bound", 1, yuan(99, 99), yuan(50000), Verdict::Outside,
         "收费金额低于收费限额的下限 100.00 元。"},
        {"at the upper rate bound", 1, yuan(10000), yuan(200000), Verdict::Allowed, ""},
        {"above the upper rate bound", 1, yuan(12000), yuan(200000), Verdict::Outside,
         "收费比例超过收费限额的上限 5.00%。"},
        {"below the lower rate bound", 1, yuan(1000), yuan(200000), Verdict::Outside,
         "收费比例低于收费限额的下限 1.00%。"},
        // 100000 opens the upper band: its 5 % bound speaks, not the lower band's 5000.
        {"at a band's lower end", 1, yuan(5500), yuan(100000), Verdict::Outside, "收费比例超过收费限额的上限 5.00%。"},
        {"at a band's lower end, within", 1, yuan(4500), yuan(100000), Verdict::Allowed, ""},
        {"an open band, without a value", 3, yuan(20000, 50), yuan(0), Verdict::Outside,
         "收费金额超过收费限额的上限 20000.00 元。"},
        {"an open band, within", 3, yuan(20000), yuan(0), Verdict::Allowed, ""},
        {"a type without bands", 4, yuan(9999999), yuan(1), Verdict::Allowed, ""},
        {"hourly, never asked", 2, yuan(9999999), yuan(1), Verdict::Allowed, ""},
    };
    for (const Row &row : rows) {
        // Names the row in the failure output, since the expectations below share their lines
        // across the whole table.
        SCOPED_TRACE(row.name);
        const CaseChargeLimit::Answer answer = Check(row.type, row.fee, row.caseValue);
        EXPECT_EQ(answer.verdict, row.verdict) << answer.text.toStdString();
        // The text is compared for allowed rows as well, so an allowance has to come with an empty
        // message.
        EXPECT_EQ(answer.text, QString::fromUtf8(row.text));
        EXPECT_EQ(answer.Allowed(), row.verdict == Verdict::Allowed);
    }
}

// The fee of 90000 is far above the clerk's 5000 for this case value, so an allowance must come
// from the exemption. The second half breaks the limit query on purpose: if it were asked, the
// verdict would be Failed.
TEST_P(ChargeLimitCheckOnFirmDatabase, AdministratorsAreExemptWithoutTheLimitAsked)
{
    ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
    EXPECT_EQ(Check(1, yuan(90000), yuan(50000)).verdict, Verdict::Allowed);
    // The right alone decides: the limit is not asked of an exempt user.
    Answering(QStringLiteral("case.checkchargelimit"), QStringLiteral("SELECT no_such_column FROM d_charge_limit"));
    EXPECT_EQ(Check(1, yuan(90000), yuan(50000)).verdict, Verdict::Allowed);
}

TEST_P(ChargeLimitCheckOnFirmDatabase, ADisabledUserIsRefusedWithinTheBounds)
{
    // The flag is set after log-on, so the refusal shows that the check reads the user's present
    // state in the database. The fee lies within the bounds, which rules out the limit as the
    // cause.
    Execute(QStringLiteral("UPDATE s_user SET obsolete_flag = 1 WHERE _guid_ = $1"), {kClerkUser});
    const CaseChargeLimit::Answer answer = Check(1, yuan(3000), yuan(50000));
    EXPECT_EQ(answer.verdict, Verdict::Outside);
    EXPECT_EQ(answer.text, QStringLiteral("当前用户无效或已被停用。"));
}

TEST_P(ChargeLimitCheckOnFirmDatabase, TheValuesTravelAsDecimalTexts)
{
    // The replaced function answers code 1 and returns its own parameters joined by "|", so the
    // answer's text shows exactly what was sent.
    Answering(QStringLiteral("case.checkchargelimit"),
              QStringLiteral("SELECT 1 AS result_code, '%UserGUID%' || '|' || '%chargetype%' || '|' || '%fee%' || '|' "
                             "|| '%casevalue%' AS result_str"));
    // For type 1 the fee is a percentage of the case value: 33.33 % of 1000 is 333.3, raw 3333000
    // at four decimals. The agreed amount of 7 plays no part there, while type 3 below returns it
    // and ignores the rate.
    const Currency fee = CaseChargeLimit::FeeOf(1, yuan(1000), 33.33, yuan(7));
    EXPECT_EQ(fee, Currency::fromRaw(3333000));
    EXPECT_EQ(Check(1, fee, yuan(1000)).text, kClerkUser + QStringLiteral("|1|333.3|1000"));
    EXPECT_EQ(CaseChargeLimit::FeeOf(1, yuan(200000), 5, yuan(7)), yuan(10000));
    EXPECT_EQ(CaseChargeLimit::FeeOf(3, yuan(200000), 5, yuan(7)), yuan(7));
    EXPECT_EQ(Check(4, yuan(12345, 67), yuan(0)).text, kClerkUser + QStringLiteral("|4|12345.67|0"));
}

// Varies the reply while fee and case value stay within the seeded bounds, so the verdict depends
// on the reply alone. A number 0 and a text '0' both allow; a missing, empty or non-numeric code,
// or no row, refuses. When the reply brings no text, a general message is expected in its place.
TEST_P(ChargeLimitCheckOnFirmDatabase, OnlyAPresentNumericZeroAllows)
{
    struct Row
    {
        const char *name;
        const char *select;
        Verdict verdict;
        const char *text;
    };
    const Row rows[] = {
        {"zero", "SELECT 0 AS result_code, '' AS result_str", Verdict::Allowed, ""},
        {"zero as text", "SELECT '0' AS result_code, '' AS result_str", Verdict::Allowed, ""},
        {"no result_code", "SELECT '多付了' AS result_str", Verdict::Outside, "多付了"},
        {"an empty code", "SELECT '' AS result_code, '' AS result_str", Verdict::Outside, "收费金额超出了收费限额。"},
        {"a code not numeric", "SELECT 'ok' AS result_code, '' AS result_str", Verdict::Outside,
         "收费金额超出了收费限额。"},
        {"no row", "SELECT 0 AS result_code, '' AS result_str FROM s_user WHERE 1 = 0", Verdict::Outside,
         "收费金额超出了收费限额。"},
        {"another code", "SELECT -2 AS result_code, '超出限额' AS result_str", Verdict::Outside, "超出限额"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Answering(QStringLiteral("case.checkchargelimit"), QString::fromUtf8(row.select));
        const CaseChargeLimit::Answer answer = Check(1, yuan(3000), yuan(50000));
        EXPECT_EQ(answer.verdict, row.verdict) << answer.text.toStdString();
        EXPECT_EQ(answer.text, QString::fromUtf8(row.text));
    }
    // The exemption is read alike: a right answered without a code does not exempt.
    Answering(QStringLiteral("case.checkchargelimit"), QStringLiteral("SELECT 1 AS result_code, '超出' AS result_str"));
    // With the limit set to refuse, the clerk's text "超出" can appear only if the empty right
    // answer was not taken as an exemption and the limit was asked after it.
    Answering(QStringLiteral("pco.AccValidateFun"), QStringLiteral("SELECT '' AS result_str"));
    EXPECT_EQ(Check(1, yuan(3000), yuan(50000)).text, QStringLiteral("超出"));
}

// Breaks the limit query first and the rights query second, so each is seen to end in Failed,
// which is distinct from Outside and carries a message.
TEST_P(ChargeLimitCheckOnFirmDatabase, AFailingQueryIsAFailureNeverAnAllowance)
{
    Answering(QStringLiteral("case.checkchargelimit"), QStringLiteral("SELECT no_such_column FROM d_charge_limit"));
    CaseChargeLimit::Answer answer = Check(1, yuan(3000), yuan(50000));
    EXPECT_EQ(answer.verdict, Verdict::Failed);
    EXPECT_FALSE(answer.text.isEmpty());
    EXPECT_FALSE(answer.Allowed());

    Answering(QStringLiteral("pco.AccValidateFun"), QStringLiteral("SELECT no_such_column FROM s_user"));
    answer = Check(1, yuan(3000), yuan(50000));
    EXPECT_EQ(answer.verdict, Verdict::Failed);
    EXPECT_FALSE(answer.text.isEmpty());

    // Hourly charges need neither function.
    EXPECT_EQ(Check(2, yuan(3000), yuan(50000)).verdict, Verdict::Allowed);

    // Without an engine or a host there is nothing to allow.
    EXPECT_EQ(CaseChargeLimit::Check(static_cast<IPdaeDataAccess *>(nullptr), kClerkUser, 1, yuan(1), yuan(1)).verdict,
              Verdict::Failed);
    EXPECT_EQ(CaseChargeLimit::Check(static_cast<IPelkHost *>(nullptr), 1, yuan(1), yuan(1)).verdict,
              Verdict::Failed);
}

// The TEST_P cases above run once for each backend listed here, and the name generator puts the
// backend into the test name.
INSTANTIATE_TEST_SUITE_P(Backends, ChargeLimitCheckOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
