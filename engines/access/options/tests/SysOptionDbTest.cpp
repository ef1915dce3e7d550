// SPDX-License-Identifier: GPL-3.0-or-later
// The system options through the access command library and its data class on a seeded firm
// database, both backends: what the dialog is given, what one save writes (and leaves alone when a
// call fails), and sample case numbers equal to the numbers the next cases then get.
#include "AccessLib.h"
#include "clsSysOptionHelper.h"
#include "frmSysOption.h"

#include "HostDataDbFixture.h"
#include "ModalDriver.h"

#include "IPdaeDataAccess.h"

#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PcuOption.h"

#include "MessageRecorder.h"
#include "WindowTestSupport.h"

#include "XmlDocument.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// The firm's own contact. SetUp names it in the CustomerGUID option and fills its d_contact row,
// and Firm() reads that row back, so the seeded database must hold a contact with this guid. The
// load test repeats it as a literal.
const QString kFirm = QStringLiteral("{E36A78B6-8998-4265-B100-1B393FBE75A3}");

// Shared ground of the tests: a logged-on host with its option object and data engine. Data
// usually runs from Loaded() through DialogData(), where a dialog is filled and edited, into a
// save by clsSysOptionHelper. Options(), Firm() and Counters() read the tables by plain SQL, past
// the code under test, so a snapshot taken before a step can be compared with one taken after it.
class SysOptionOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in. Without this wrapper SetUp
        // would go on with a host that the base class failed to build.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        QObject *object = nullptr;
        ASSERT_TRUE(host->QueryObject(HOID_OPTION, object));
        // The host hands out a plain QObject; the cast gives null if it is of another type, which
        // the next check catches.
        option = qobject_cast<PcuOption *>(object);
        ASSERT_NE(option, nullptr);
        ASSERT_TRUE(option->SetOption(QStringLiteral("CustomerGUID"), kFirm, QStringLiteral("@database"),
                                      QStringLiteral("general")));
        // A name that no test types, so the tests can tell whether a save reached this option (it
        // turns into 鹭汀所) or left it alone.
        ASSERT_TRUE(option->SetOption(QStringLiteral("customer"), QStringLiteral("旧名称"), QStringLiteral("main_log"),
                                      QStringLiteral("history")));
        ASSERT_TRUE(host->QueryObject(HOID_PDAENGINE, engineObject));
        // The library gets host and engine here, before a test sends it a command through
        // HandleCmd.
        lib.SetHostObject(host.get());
        lib.SetDataAccessEngine(engineObject);
        // The firm's other fields, which no save of the dialog may touch.
        Execute(QStringLiteral("UPDATE d_contact SET remark = '备注', zipcode = '100000', tel_m = '13800000000', "
                               "company_name = '总所' WHERE _guid_ = $1"),
                {kFirm});
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
    }

    IPdaeDataAccess *Engine() { return qobject_cast<IPdaeDataAccess *>(engineObject); }

    QString Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        return rs->atEnd() ? QStringLiteral("<none>") : rs->field(0).value().toString();
    }

    // Every option as "group/name=value", sorted.
    QStringList Options()
    {
        QStringList all;
        // A NULL value is read as empty, so the two look the same in a snapshot.
        for (auto rs = conn->execute(pelk::db::Statement{
                 QStringLiteral("SELECT group_name, option_name, COALESCE(option_value, '') FROM s_sys_config"), {}});
             !rs->atEnd(); rs->moveNext())
            all << rs->field(0).value().toString() + u'/' + rs->field(1).value().toString() + u'=' +
                       rs->field(2).value().toString();
        // The query has no ORDER BY, so the rows may come in any order; sorting makes two
        // snapshots comparable.
        all.sort();
        return all;
    }

    // The firm's contact, every column this test looks at.
    QString Firm()
    {
        // One NULL joined with || would turn the whole text into NULL, hence COALESCE around the
        // fields that may be unset; remark, zipcode, tel_m and company_name were filled by SetUp.
        // The first seven parts are what a save writes, the rest must survive it.
        return Value(QStringLiteral("SELECT display_name || '|' || COALESCE(initials_name, '') || '|' || COALESCE(tel_o, '') "
                                    "|| '|' || COALESCE(tel_f, '') || '|' || COALESCE(email, '') || '|' || "
                                    "COALESCE(website, '') || '|' || COALESCE(address, '') || '|' || remark || '|' || "
                                    "zipcode || '|' || tel_m || '|' || company_name || '|' || contact_id || '|' || "
                                    "company_flag FROM d_contact WHERE _guid_ = $1"),
                     {kFirm});
    }

    // Sum and number of the case-number counters: two rows of 3 and 12 would give "15/2". A raised
    // counter changes the sum, and a new row changes the count even if it starts at 0.
    QString Counters()
    {
        return Value(QStringLiteral("SELECT COALESCE(SUM(seq_value), 0) || '/' || COUNT(*) FROM s_sys_sequence "
                                    "WHERE seq_name LIKE 'caseid.%'"));
    }

    // The dataset the dialog gives back once filled from sLoaded and edited.
    static QString DialogData(const QString &sLoaded, const std::function<void(frmSysOption &)> &edit)
    {
        // The dialog is never shown and gets no host; it is only filled, edited and read back,
        // with no click on OK.
        frmSysOption dialog;
        dialog.Load();
        dialog.SetMode(1);
        EXPECT_TRUE(dialog.SetData(sLoaded));
        // Has to follow SetData, which would otherwise overwrite what the edit typed.
        edit(dialog);
        QString xml;
        EXPECT_TRUE(dialog.GetData(xml));
        return xml;
    }

    // Replaces the whole text. setText sends no key events, so the dialog's key handling plays no
    // part in these tests.
    static void Type(frmSysOption &d, const char *name, const QString &text)
    {
        FindControl<QLineEdit>(&d, name)->setText(text);
    }

    // The input is untidy on purpose of the checks that follow: the rule is in lower case and both
    // names have outer blanks, while the database must end up with PELK[YY]-[YSN] and the trimmed
    // names. Full name and customer name differ, so a mix-up of the two shows.
    static void Edit(frmSysOption &d)
    {
        Type(d, "txtRuleExp", QStringLiteral("pelk[yy]-[ysn]"));
        Type(d, "txtYearSeqDigit", QStringLiteral("3"));
        Type(d, "txtCatSeqDigit", QStringLiteral("2"));
        Type(d, "txtSpecialNo", QStringLiteral("4,13"));
        Type(d, "txtOfficeName", QStringLiteral("  鹭汀律师事务所  "));
        Type(d, "txtInitialsName", QStringLiteral("鹭汀"));
        Type(d, "txtTelO", QStringLiteral("010-1"));
        Type(d, "txtTelF", QStringLiteral("010-2"));
        Type(d, "txtEmail", QStringLiteral("a@b.cn"));
        Type(d, "txtWebsite", QStringLiteral("https://b.cn"));
        Type(d, "txtAddress", QStringLiteral("北京"));
        Type(d, "txtCustomerName", QStringLiteral(" 鹭汀所 "));
    }

    // Reads through a new helper at each call, so the result reflects what the database holds at
    // that moment.
    QString Loaded()
    {
        clsSysOptionHelper helper;
        helper.SetHostObj(host.get());
        QString xml;
        EXPECT_TRUE(helper.LoadSysOptions(xml)) << helper.GetLastError().toStdString();
        return xml;
    }

    // Both pointers come from the host through QueryObject and are not deleted here.
    PcuOption *option = nullptr;
    QObject *engineObject = nullptr;
    AccessLib lib;
};

TEST_P(SysOptionOnFirmDatabase, LoadsOptionsOfEveryGroupTypedAndTheFirmRow)
{
    // A second option named ruleexp in another group, to see what happens when a name occurs
    // twice.
    Execute(QStringLiteral("INSERT INTO s_sys_config (group_name, option_name, option_value) VALUES ('zz', 'ruleexp', 'X')"));
    PcuDataset data;
    ASSERT_TRUE(data.Parse(Loaded()));
    PcuGeneralItemsPtr options = data.GetDataRowColItems(QStringLiteral("sysoption"), 1);
    ASSERT_TRUE(options);
    // Each stored option must arrive, both ruleexp entries included; a load that merged equal
    // names would come out one short.
    EXPECT_EQ(options->Count(), Value(QStringLiteral("SELECT COUNT(*) FROM s_sys_config")).toInt());
    struct Row { const char *name, *value, *group; };
    for (const Row &r : {Row{"ruleexp", "[Y][CC][YSN]", "caseid"}, Row{"new.approval", "0", "caseapproval"},
                         Row{"useold", "0", "finance"}, Row{"CustomerGUID", "{E36A78B6-8998-4265-B100-1B393FBE75A3}", "general"}}) {
        // With two ruleexp options the lookup by name must find the one of group caseid, so the
        // order in which the options are loaded matters.
        const PcuGeneralItemPtr item = options->GetItemByName(QLatin1String(r.name));
        ASSERT_TRUE(item) << r.name;
        EXPECT_EQ(item->Value(), QLatin1String(r.value)) << r.name;
        EXPECT_EQ(item->TypeString(), QLatin1String(r.group)) << r.name;
    }
    PcuGeneralItemsPtr firm = data.GetDataRowColItems(QStringLiteral("officeinfo"), 1);
    ASSERT_TRUE(firm);
    EXPECT_EQ(firm->GetItemValueByName(QStringLiteral("display_name")),
              Value(QStringLiteral("SELECT display_name FROM d_contact WHERE _guid_ = $1"), {kFirm}));
    // The row carries more than the dialog edits: zipcode has no field there.
    EXPECT_EQ(firm->GetItemValueByName(QStringLiteral("zipcode")), QStringLiteral("100000"));
    // Items count from 1, so Item(Count()) is the last one: customer follows the contact's own
    // columns.
    EXPECT_EQ(firm->Item(firm->Count())->Name(), QStringLiteral("customer"));
    // This is the name SetUp stored as an option, not the contact's display_name.
    EXPECT_EQ(firm->GetItemValueByName(QStringLiteral("customer")), QStringLiteral("旧名称"));

    // The dialog takes the first of a name: the caseid rule ("caseid" sorts before "zz").
    const QString back = DialogData(Loaded(), [](frmSysOption &d) {
        EXPECT_EQ(FindControl<QLineEdit>(&d, "txtRuleExp")->text(), QStringLiteral("[Y][CC][YSN]"));
    });
    EXPECT_TRUE(back.contains(QStringLiteral("[Y][CC][YSN]")));

    // No options at all: an empty row, empty fields.
    Execute(QStringLiteral("DELETE FROM s_sys_config WHERE group_name <> ''"));
    ASSERT_TRUE(data.Parse(Loaded()));
    // Without options the dataset still has its one row, only with no columns, so reading row 1
    // gives an empty list and not null.
    EXPECT_EQ(data.GetDataRowCount(QStringLiteral("sysoption")), 1);
    EXPECT_EQ(data.GetDataRowColItems(QStringLiteral("sysoption"), 1)->Count(), 0);
    DialogData(Loaded(), [](frmSysOption &d) {
        EXPECT_TRUE(FindControl<QLineEdit>(&d, "txtRuleExp")->text().isEmpty());
        EXPECT_TRUE(FindControl<QLineEdit>(&d, "txtYearSeqDigit")->text().isEmpty());
    });
}

TEST_P(SysOptionOnFirmDatabase, SavesSixCallsInOneTransaction)
{
    // A firm without the skip option: the save adds it.
    Execute(QStringLiteral("DELETE FROM s_sys_config WHERE option_name = 'SpecailNo'"));
    // The loaded data has no SpecailNo any more, so it can only come from the field the edit
    // filled.
    const QString data = DialogData(Loaded(), &Edit);

    QString firmName;
    pelk::xml::Document trans;
    // Builds the transaction without running it, so the calls can be inspected first; firmName is
    // filled along the way.
    ASSERT_TRUE(trans.loadXml(clsSysOptionHelper::SaveTransactionXml(data, kFirm, firmName)));
    QStringList calls;
    for (const pelk::xml::Node &call : trans.documentElement().selectNodes(QStringLiteral("function")))
        calls << call.attribute(QStringLiteral("guid")) + u' ' + call.attribute(QStringLiteral("name"));
    // Order, ids and names all count: four options, then the contact, then the customer name in
    // the configuration.
    EXPECT_EQ(calls, QStringList({QStringLiteral("xref.1 sysoption.updateitembyname"),
                                  QStringLiteral("xref.2 sysoption.updateitembyname"),
                                  QStringLiteral("xref.3 sysoption.updateitembyname"),
                                  QStringLiteral("xref.4 sysoption.updateitembyname"),
                                  QStringLiteral("xref.6 con.updatecontactitem"),
                                  QStringLiteral("xref.7 sysconfig.updateitembyname")}))
        ;
    // The customer name without its blanks, not the full name of the firm.
    EXPECT_EQ(firmName, QStringLiteral("鹭汀所"));

    // Taken after the DELETE above and before the save, so it lacks the skip option.
    const QStringList before = Options();
    // The seeded name is read and not assumed, because its old line has to be taken out of the
    // expected list below.
    const QString oldName = Value(QStringLiteral("SELECT option_value FROM s_sys_config WHERE option_name = 'Customer'"));
    clsSysOptionHelper helper;
    helper.SetHostObj(host.get());
    ASSERT_TRUE(helper.SaveSysOptions(data)) << helper.GetLastError().toStdString();
    // The expected state is the old one with four lines replaced and one added, for example
    // YearSeqDigit=4 by YearSeqDigit=3, with SpecailNo=4,13 as the new one. Comparing the full
    // list also shows a change to an option the save should not touch.
    QStringList expected = before;
    expected.removeAll(QStringLiteral("caseid/ruleexp=[Y][CC][YSN]"));
    expected.removeAll(QStringLiteral("caseid/YearSeqDigit=4"));
    expected.removeAll(QStringLiteral("caseid/CategorySeqDigit=4"));
    expected.removeAll(QStringLiteral("general/Customer=") + oldName);
    expected << QStringLiteral("caseid/ruleexp=PELK[YY]-[YSN]") << QStringLiteral("caseid/YearSeqDigit=3")
             << QStringLiteral("caseid/CategorySeqDigit=2") << QStringLiteral("caseid/SpecailNo=4,13")
             << QStringLiteral("general/Customer=鹭汀所");
    // The new lines were appended at the end, while Options() returns its list sorted.
    expected.sort();
    EXPECT_EQ(Options(), expected);
    // The parts from 备注 on are those the dialog does not edit and must be as they were before the
    // save.
    EXPECT_EQ(Firm(), QStringLiteral("鹭汀律师事务所|鹭汀|010-1|010-2|a@b.cn|https://b.cn|北京|备注|100000|13800000000|总所|0000000001|1"));
    // The new name must also be visible through the host's option object, besides the
    // general/Customer row checked above.
    EXPECT_EQ(option->GetOption(QStringLiteral("customer"), QStringLiteral("main_log"), QStringLiteral("history")),
              QStringLiteral("鹭汀所"));
}

TEST_P(SysOptionOnFirmDatabase, AFailingCallLeavesEverythingAndTheDialogOpen)
{
    const QStringList options = Options();
    const QString firm = Firm();
    // Compares both tables and the customer option with their state before the first attempt; it
    // is run after each of the two failures.
    const auto unchanged = [&] {
        EXPECT_EQ(Options(), options);
        EXPECT_EQ(Firm(), firm);
        EXPECT_EQ(option->GetOption(QStringLiteral("customer"), QStringLiteral("main_log"), QStringLiteral("history")),
                  QStringLiteral("旧名称"));
    };

    // An option without a group writes no row: the whole save fails, the earlier calls too.
    {
        QString data = DialogData(Loaded(), &Edit);
        // The skip option loses its group: nothing matches and nothing is added.
        const QRegularExpressionMatch col =
            QRegularExpression(QStringLiteral("<col[^>]*SpecailNo[^>]*>")).match(data);
        ASSERT_TRUE(col.hasMatch()) << data.toStdString();
        QString typeless = col.captured(0);
        // Makes sure the replacement below removes the group and nothing else, since it deletes
        // every "caseid" in the element.
        ASSERT_EQ(typeless.count(QStringLiteral("caseid")), 1);
        typeless.replace(QStringLiteral("caseid"), QString());
        // Put back by position, so the other options keep their "caseid".
        data.replace(col.capturedStart(0), col.capturedLength(0), typeless);
        clsSysOptionHelper helper;
        helper.SetHostObj(host.get());
        QString error;
        // The same slot that answers the dialog's SetOptions signal, called directly; a failure
        // comes back as text in error.
        helper.frmOptions_SetOptions(data, error);
        EXPECT_TRUE(error.contains(QStringLiteral("系统参数未能保存。"))) << error.toStdString();
        unchanged();
    }

    // The last call fails: the dialog shows the message and stays open with what was typed.
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(
        QStringLiteral("sysconfig.updateitembyname"),
        QStringLiteral("<functiondef name='sysconfig.updateitembyname'><function name='public.getdata'>"
                       "<param name='sql'>SELECT x FROM t_no_such_table</param></function></functiondef>")));
    // Set up before the command runs, so that the message of the refused save is caught.
    MessageRecorder messages;
    QString result;
    bool stayedOpen = false;
    QString typed;
    // HandleCmd does not return while the dialog is open, so the step that works on it must be
    // handed over beforehand. What it sees is kept in locals for the checks after the call.
    ModalDriver driver({[&](QDialog *d) {
        Edit(*static_cast<frmSysOption *>(d));
        FindControl<QPushButton>(d, "cmdOK")->click();
        // Read right after the click: a refused save must leave the dialog visible and InputOK
        // false.
        stayedOpen = d->isVisible() && !static_cast<frmSysOption *>(d)->InputOK();
        typed = FindControl<QLineEdit>(d, "txtRuleExp")->text();
    }});
    // The save was refused and the dialog never accepted, so the command counts as cancelled, not
    // as failed.
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='sysoption.mgmt'/>"), result, nullptr), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(stayedOpen);
    // Still in lower case: the refused save must not put a converted rule into the field.
    EXPECT_EQ(typed, QStringLiteral("pelk[yy]-[ysn]"));
    // A fatal check, because shown[0] is read next.
    ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(messages.shown[0].icon, pelk::MessageIcon::Error);
    unchanged();
}

TEST_P(SysOptionOnFirmDatabase, CancelWritesNothingAndAnEmptyFirmGuidOpensNothing)
{
    const QStringList options = Options();
    const QString firm = Firm();
    QString result;
    // Everything is typed before Cancel, so unchanged tables show that the input was dropped and
    // not that there was none.
    ModalDriver driver({[](QDialog *d) {
        Edit(*static_cast<frmSysOption *>(d));
        FindControl<QPushButton>(d, "cmdCancel")->click();
    }});
    EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='sysoption.mgmt'/>"), result, nullptr), RCR_RESULT_USERCANCELED);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(Options(), options);
    EXPECT_EQ(Firm(), firm);

    // A firm contact that is not named, or names no contact: the command fails before any dialog.
    for (const QString &guid : {QString(), QStringLiteral("{00000000-0000-0000-0000-0000000000FF}")}) {
        // The first guid is empty, the second well formed but without a contact row; both must end
        // in the same error.
        ASSERT_TRUE(option->SetOption(QStringLiteral("CustomerGUID"), guid, QStringLiteral("@database"),
                                      QStringLiteral("general")));
        // The step does nothing; the driver is there to count dialogs, and the count must stay 0.
        ModalDriver none({[](QDialog *) {}});
        EXPECT_EQ(lib.HandleCmd(QStringLiteral("<cmd name='sysoption.mgmt'/>"), result, nullptr), RCR_RESULT_ERROR);
        EXPECT_EQ(none.shown, 0);
        // On an error the command's result carries the message, whereas after Cancel it stayed
        // empty.
        EXPECT_TRUE(result.contains(QStringLiteral("本所联系人"))) << result.toStdString();
    }
}

TEST_P(SysOptionOnFirmDatabase, SampleNumbersAreTheNumbersTheNextCasesGet)
{
    const QString year = QString::number(QDate::currentDate().year());
    // The yearly counter is keyed by the year, the department counter by year and department, as
    // in year/SS. They start at 3 and 12, just below 4 and 13, which appear in the skip lists.
    Execute(QStringLiteral("INSERT INTO s_sys_sequence (seq_name, seq_key, seq_value) VALUES ('caseid.year', $1, 3), "
                           "('caseid.category', $2, 12)"),
            {QVariant(year), QVariant(year + QStringLiteral("/SS"))});
    // The digits value is used for both running numbers, yearly and department.
    struct Case { const char *rule, *digits, *skip; };
    // The cases share one database and run in this order, so each starts from the counters the one
    // before it left behind.
    const Case cases[] = {
        {"[YY]-[YSN]", "1", ""},          {"[Y][CC][CSN]", "5", "4"},      {"[YY][MM][DD][N][YSN]", "5", "4,13"},
        {"[yy]-[ysn]", "1", "4"},         {"[Y][CC][CSN]", "1", "3,4"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        clsSysOptionHelper helper;
        helper.SetHostObj(host.get());
        const QString data = DialogData(Loaded(), [&](frmSysOption &d) {
            Type(d, "txtRuleExp", QLatin1String(c.rule));
            Type(d, "txtYearSeqDigit", QLatin1String(c.digits));
            Type(d, "txtCatSeqDigit", QLatin1String(c.digits));
            Type(d, "txtSpecialNo", QLatin1String(c.skip));
        });
        // The rule has to be stored first: the real number is later requested with nothing but the
        // guid of the case, while the sample gets its rule in the parameters.
        ASSERT_TRUE(helper.SaveSysOptions(data)) << helper.GetLastError().toStdString();

        PcuGeneralItems params;
        // Passed as written, so [yy]-[ysn] arrives in lower case and must still give the number
        // the stored rule gives.
        params.Add(QStringLiteral("ruleexp"), QLatin1String(c.rule));
        params.Add(QStringLiteral("YearDigit"), QLatin1String(c.digits));
        params.Add(QStringLiteral("CatDigit"), QLatin1String(c.digits));
        params.Add(QStringLiteral("SpecialNoList"), QLatin1String(c.skip));
        params.Add(QStringLiteral("EmpGUID"), host->GetCurrentEmpGUID());
        QString xml;
        ASSERT_TRUE(params.Save(xml));
        // Taken between the save and the first sample, so only the two sample calls lie between
        // the snapshots.
        const QString counters = Counters();
        QString sample, error;
        helper.frmOptions_GetCaseIDTest(xml, sample, error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        QString again;
        helper.frmOptions_GetCaseIDTest(xml, again, error);
        // A sample must not use up a number: asked twice it gives the same answer, and the
        // counters stay where they were.
        EXPECT_EQ(again, sample);
        EXPECT_EQ(Counters(), counters);

        // The running n, padded to two digits, ends the guid: 01 for the first case, 02 for the
        // second, so that no two inserted cases share one.
        const QString caseGuid = QStringLiteral("{5A4E0000-0000-0000-0000-0000000000%1}").arg(++n, 2, 10, QLatin1Char('0'));
        // The case has no number yet, and its category SS is the one the department counter was
        // seeded for.
        Execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, charge_emp_guid, create_emp_guid, "
                               "case_category_guid, case_category) VALUES ($1, '', '合同纠纷', 30, $2, $2, "
                               "'{6A1C3E10-0001-4C2B-9E5D-0000000000A1}', 'SS')"),
                {caseGuid, kAdminEmp});
        PcuGeneralItems gen;
        gen.Add(QStringLiteral("guid"), caseGuid);
        QString row;
        ASSERT_TRUE(Engine()->SimpleExecuteSQL(QStringLiteral("case.generatecaseid"), &gen, &row, true))
            << Engine()->GetLastError().toStdString();
        PcuGeneralItems answer;
        ASSERT_TRUE(answer.Parse(row));
        // The central check: the number given to the real case equals the sample shown before it.
        EXPECT_EQ(sample, answer.GetItemValueByName(QStringLiteral("case_id")));
        // Equality alone would also hold if both sides left the same token, say [CC], unreplaced.
        EXPECT_FALSE(sample.contains(u'['));
    }

    // An empty rule goes as it is; the builder's refusal is the answer shown.
    clsSysOptionHelper helper;
    helper.SetHostObj(host.get());
    QString sample, error;
    // The parameters are written by hand here, since the rule is to be empty; the refusal must
    // arrive in error.
    helper.frmOptions_GetCaseIDTest(QStringLiteral("<group><option name='ruleexp' value=''/><option name='YearDigit' "
                                                   "value='1'/><option name='CatDigit' value='1'/><option "
                                                   "name='SpecialNoList' value=''/><option name='EmpGUID' value=''/></group>"),
                                    sample, error);
    EXPECT_TRUE(error.contains(QStringLiteral("卷宗编号规则未设置。"))) << error.toStdString();
}

} // namespace

// TEST_P bodies run only through this line: once for each value of bothBackends(), with
// backendParamName supplying the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Backends, SysOptionOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
