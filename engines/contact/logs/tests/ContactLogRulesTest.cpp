// SPDX-License-Identifier: GPL-3.0-or-later
// The contact-log dialog's rules without widgets: the text form of the contact date both ways, the
// checks of OK in their order, and the row; the helper's answers when a store fails without a text.
#include "ContactLogRules.h"
#include "clsContactLogHelper.h"

#include "IPdaeDataAccess.h"
#include "InputTestHost.h"
#include "PcuGeneralItems.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace {

// Checks the contact-log rules as plain functions on values, then drives the helper through a fake
// data access whose writes fail. The table-driven tests name the running row with SCOPED_TRACE, so
// a failure points to its case. The row test builds XML, parses it with PcuGeneralItems and with
// the rules themselves, and compares both results with the record it started from. The helper test
// links engine, host and helper first, runs an add and an update, and reads the outcome from the
// error text and the recorded calls.
QString colOf(const QString &sRowXml, const char *name)
{
    PcuGeneralItems row;
    EXPECT_TRUE(row.Parse(sRowXml));
    return row.GetItemValueByName(QLatin1String(name));
}

} // namespace

TEST(ContactLogRules, TheContactDateIsWrittenInvariantWithOrWithoutTheTimeOfDay)
{
    const QDate day(2024, 3, 5);
    struct Case
    {
        const char *name;
        QTime picked;
        bool ticked;
        const char *text;
        // Kept apart from ticked because the text has no flag of its own: midnight is written as
        // the day alone, so a ticked 00:00 cannot be told from an unticked time afterwards.
        bool readTicked;
    };
    const Case cases[] = {
        {"unticked: the day only", QTime(14, 30), false, "2024-03-05", false},
        {"14:30 ticked", QTime(14, 30), true, "2024-03-05 14:30:00", true},
        {"seconds dropped", QTime(9, 5, 59), true, "2024-03-05 09:05:00", true},
        {"00:00 ticked reads back unticked", QTime(0, 0), true, "2024-03-05", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Date, time and tick become one value here, and DateText sees only that value. An
        // unticked 14:30 must therefore be gone by the time the text is written.
        const QDateTime value = ContactLogRules::Combine(day, c.picked, c.ticked);
        const QString text = ContactLogRules::DateText(value);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        const QDateTime back = ContactLogRules::ParseDate(text);
        EXPECT_EQ(back.date(), day);
        EXPECT_EQ(ContactLogRules::HasTimeOfDay(back), c.readTicked);
        if (c.readTicked) {
            // The expected time is rebuilt from hour and minute only: 09:05:59 goes out as
            // 09:05:00 and must come back as 09:05:00.
            EXPECT_EQ(back.time(), QTime(c.picked.hour(), c.picked.minute()));
        }
    }
    // No date is written as an empty text, the counterpart of the empty text that reads back as an
    // invalid date in the next test.
    EXPECT_EQ(ContactLogRules::DateText(QDateTime()), QString());
}

TEST(ContactLogRules, StoredAndLegacyTextsReadAsDates)
{
    struct Case
    {
        const char *text;
        // A default QDateTime is invalid and stands for text that is no date. 2024-02-30 belongs
        // there although its form is right: the day does not exist and must not roll over into
        // March.
        QDateTime expected;
    };
    const Case cases[] = {
        {"2024-03-05 00:00:00", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-03-05T14:30:00", QDateTime(QDate(2024, 3, 5), QTime(14, 30))},
        {"  2024-03-05 ", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        // The forms the workstations' Chinese locale wrote before.
        {"2024/3/5", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024/3/5 14:30:00", QDateTime(QDate(2024, 3, 5), QTime(14, 30))},
        {"2024-3-5 8:07:00", QDateTime(QDate(2024, 3, 5), QTime(8, 7))},
        {"", QDateTime()},
        {"gestern", QDateTime()},
        {"2024-02-30", QDateTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ContactLogRules::ParseDate(QString::fromUtf8(c.text)), c.expected);
    }
    // The workstation's own short form reads too.
    const QDate day(2023, 11, 28);
    // The 28th cannot be a month, so a reader that swaps day and month cannot return 11. Only the
    // month is compared, since a short form may write the year with two digits and leave the
    // century open.
    const QString local = QLocale::system().toString(day, QLocale::ShortFormat);
    EXPECT_EQ(ContactLogRules::ParseDate(local).date().month(), 11) << local.toStdString();
}

TEST(ContactLogRules, TheChecksRunInOrderAndNameTheControlToFocus)
{
    // Read once and handed in as input, so the limit and the "tomorrow" case rest on the same day
    // even if midnight passes during the run.
    const QDate today = QDate::currentDate();
    // An input that passes every check, with blanks around the subject to show that they do no
    // harm. Each case breaks a copy of it.
    ContactLogRules::Input good;
    good.customerChosen = true;
    good.empSelected = true;
    good.day = today;
    good.today = today;
    good.subject = QStringLiteral("  回访 ");
    good.methodSelected = true;
    struct Case
    {
        const char *name;
        std::function<void(ContactLogRules::Input &)> change;
        const char *message;
        const char *control;
    };
    // Empty message and control mean that the input passed. The day may be today but not later.
    // The blank subject contains U+3000, the wide ideographic space, so stripping ASCII spaces
    // alone would not catch it.
    const Case cases[] = {
        {"today passes", [](ContactLogRules::Input &) {}, "", ""},
        {"no customer (first, whatever else fails)",
         [](ContactLogRules::Input &i) {
             // Three checks would fail here, yet only the customer is reported: the first failure
             // ends the validation.
             i.customerChosen = false;
             i.empSelected = false;
             i.subject.clear();
         },
         "请确定该联络相关的客户。", "pcsCustomer"},
        {"no lawyer", [](ContactLogRules::Input &i) { i.empSelected = false; }, "请选择该联络记录所属律师。", "icEmp"},
        {"tomorrow", [today](ContactLogRules::Input &i) { i.day = today.addDays(1); }, "请输入正确的联络日期。",
         "dtpContactDate"},
        {"a subject of blanks", [](ContactLogRules::Input &i) { i.subject = QStringLiteral(" \u3000 "); },
         "请输入联络主题。", "txtSubject"},
        {"no method", [](ContactLogRules::Input &i) { i.methodSelected = false; }, "请选择联络方式。",
         "icContactMethod"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one case's change does not reach the next.
        ContactLogRules::Input input = good;
        c.change(input);
        const ContactLogRules::Check check = ContactLogRules::Validate(input);
        EXPECT_EQ(check.message, QString::fromUtf8(c.message));
        EXPECT_EQ(check.control, QString::fromUtf8(c.control));
    }
}

TEST(ContactLogRules, TheRowHasItsColumnsInOrderAndReadsByNameInAnyCase)
{
    ContactLogRules::Record rec;
    rec.guid = QStringLiteral("{G}");
    rec.contactGuid = QStringLiteral("{C}");
    rec.empGuid = QStringLiteral("{E}");
    rec.contactDate = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    // Markup characters in the subject: unless BuildRow escapes them, the row is no well-formed
    // XML and the Parse below fails.
    rec.subject = QStringLiteral("主题 & <b>");
    rec.desc = QStringLiteral("一\r\n二");
    rec.remark = QStringLiteral("备注");
    rec.method = QStringLiteral("2");
    QString xml;
    QString error;
    ASSERT_TRUE(ContactLogRules::BuildRow(rec, xml, error)) << error.toStdString();
    PcuGeneralItems row;
    ASSERT_TRUE(row.Parse(xml));
    QStringList names;
    // Items count from 1, so the loop runs up to and including Count().
    for (qint32 i = 1; i <= row.Count(); ++i)
        names << row.Item(i)->Name();
    EXPECT_EQ(names, (QStringList{"_guid_", "contact_guid", "emp_guid", "contact_date", "contact_subject",
                                  "contact_desc", "remark", "contact_method"}));
    EXPECT_EQ(colOf(xml, "contact_date"), QStringLiteral("2024-03-05 14:30:00"));

    ContactLogRules::Record back;
    ASSERT_TRUE(ContactLogRules::ParseRow(xml, back, error));
    EXPECT_EQ(back.subject, rec.subject);
    EXPECT_EQ(back.contactDate, rec.contactDate);
    EXPECT_EQ(back.method, QStringLiteral("2"));

    // Names in any letter case; absent columns read empty, the lawyer included.
    ContactLogRules::Record preset = rec;
    // The record starts filled, which shows that ParseRow clears what the row lacks: empGuid goes
    // from {E} to empty and the contact date becomes invalid.
    ASSERT_TRUE(ContactLogRules::ParseRow(
        QStringLiteral("<row><col name='CONTACT_GUID' value='{X}'/><col name='Remark' value='r'/></row>"), preset, error));
    EXPECT_EQ(preset.contactGuid, QStringLiteral("{X}"));
    EXPECT_EQ(preset.remark, QStringLiteral("r"));
    EXPECT_EQ(preset.empGuid, QString());
    EXPECT_FALSE(preset.contactDate.isValid());

    // Text that is no XML leaves the record as it was.
    ContactLogRules::Record kept = rec;
    EXPECT_FALSE(ContactLogRules::ParseRow(QStringLiteral("kein xml"), kept, error));
    EXPECT_EQ(error, QStringLiteral("Failed to load items Xml."));
    EXPECT_EQ(kept.subject, rec.subject);
}

// ---- the helper's answers when a store fails without a text ----

namespace {

// Grants every right check and fails every write without a text; records the calls.
class SilentFailingEngine : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)

public:
    // Filled by the add, update and get methods only; the other methods leave no entry.
    QStringList calls;

    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &sFuncName, const PcuGeneralItems *, const QString &) override
    {
        calls << sFuncName;
        return false;
    }
    bool SimpleUpdateDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, const QString &) override
    {
        // Joins name, guid and empguid with bars, so the test can see which record and which
        // employee an update was sent with.
        calls << sFuncName + u'|' + cParams->GetItemValueByName(QStringLiteral("guid")) + u'|' +
                     cParams->GetItemValueByName(QStringLiteral("empguid"));
        return false;
    }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *, QString &sDataXml, bool) override
    {
        calls << sFuncName;
        // A result_code of 0 goes out for any function, but only the right check returns true,
        // which lets the helper get as far as its write.
        sDataXml = QStringLiteral("<row><col name='result_code' value='0'/></row>");
        return sFuncName == u"pco.AccValidateRes";
    }
    bool SimpleExecuteSQL(const QString &, const PcuGeneralItems *, QString *, bool) override { return false; }
    // The empty text forces the helper to supply its own message.
    QString GetLastError() const override { return {}; }
    bool IsConnectionOK() const override { return true; }
};

// Supplies a fixed current employee. The test row has no employee column, so the {E1} in the
// recorded update can only come from here.
class EmployeeHost : public InputTestHost
{
public:
    QString GetCurrentEmpGUID() override { return QStringLiteral("{E1}"); }
};

} // namespace

TEST(ContactLogHelper, AStoreFailingWithoutATextAnswersAFixedOne)
{
    // Locals are destroyed in reverse order: declared first, engine and host outlive the helper
    // that works through them.
    SilentFailingEngine engine;
    EmployeeHost host;
    host.dataAccess = &engine;
    clsContactLogHelper helper;
    helper.SetHostObj(&host);
    const QString row = QStringLiteral("<row><col name='_guid_' value='{L}'/><col name='contact_guid' value='{C}'/></row>");
    // Prefilled so that an action which leaves the error untouched fails the comparison.
    QString error = QStringLiteral("stale");
    helper.DataToAddAction(QStringLiteral("{L}"), row, error);
    EXPECT_EQ(error, QStringLiteral("添加客户联络记录出错，记录没有保存，请重试。"));
    // A failed change never reads as saved.
    error = QStringLiteral("stale");
    helper.DataToUpdateAction(QStringLiteral("{L}"), row, error);
    EXPECT_EQ(error, QStringLiteral("更新客户联络记录出错，修改没有保存，请重试。"));
    // The add makes two calls, the right check and then the write; the update makes only its
    // write.
    EXPECT_EQ(engine.calls, (QStringList{"pco.AccValidateRes", "con.addcontactlogitem",
                                         "con.updatecontactlogitem|{L}|{E1}"}));
}

#include "ContactLogRulesTest.moc"
