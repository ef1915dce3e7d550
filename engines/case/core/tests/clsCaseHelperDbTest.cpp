// SPDX-License-Identifier: GPL-3.0-or-later
// The case core on a seeded firm database, both backends, through a host's real engine and the
// installed definitions: a case saved, updated and loaded as one transaction, numbered when it is
// finished, checked, deleted with what belongs to it, and the rights and options it asks. Where a
// test needs an answer the firm's rules never give, a stand-in definition reads it from t_answer.
#include "CaseHelperTestAccess.h"

#include "HostDataDbFixture.h"

#include "CaseSysOptions.h"

#include "IPdaeDataAccess.h"

#include "DataChangeListener.h"
#include "PcuErrObject.h"

#include "MessageRecorder.h"
#include "XmlDocument.h"
#include "XmlUtils.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// Runs the case helper against a real database and compares what it returns with what the tables
// hold. The builders at the top and in the fixture turn column lists into dataset XML for the
// helper to save or update. BlockRows takes a loaded dataset apart again, while Value and Count
// query the tables directly, so that a stored result is also checked without the helper. Tests
// that need a fixed answer first replace a definition and fill t_answer, then make the call.
// Outputs are often preset to a marker such as "kept", which shows whether a call wrote to them.
const QString kCase = QStringLiteral("{CA5E0000-0000-0000-0000-0000000000A1}");
// Used for a case that is not stored, for a case row that belongs to another case, and as the GUID
// of an unknown contact.
const QString kOther = QStringLiteral("{CA5E0000-0000-0000-0000-0000000000A2}");
// An employee's GUID, not a case's. SetUp adds the employee row; a user to log on with exists only
// where a test inserts one.
const QString kStranger = QStringLiteral("{CA5E0000-0000-0000-0000-0000000000E2}");

using Columns = std::vector<std::pair<QString, QString>>;
using Row = std::map<QString, QString>;

// Values are escaped but column names go in as they are, so a name must be free of XML special
// characters. The pair a, x&y becomes <col name="a" value="x&amp;y"/>.
QString RowXml(const Columns &cols)
{
    QString xml = QStringLiteral("<row>");
    for (const auto &[name, value] : cols)
        xml += QStringLiteral("<col name=\"") + name + QStringLiteral("\" value=\"") + XmlUtils::EscapeXml(value) +
               QStringLiteral("\"/>");
    return xml + QStringLiteral("</row>");
}

// The block's name lands in the guid attribute, which is where BlockRows looks for it. The result
// has no outer root of its own: Dataset strings several blocks together inside one, while the
// contact check takes a single block as its whole document.
QString BlockXml(const QString &sName, const std::vector<Columns> &rows)
{
    QString xml = QStringLiteral("<data guid=\"") + sName + QStringLiteral("\">");
    for (const Columns &row : rows)
        xml += RowXml(row);
    return xml + QStringLiteral("</data>");
}

// Pads the number to four decimal digits, so 7 ends in C0007 and 12 in C0012. The fixed width
// keeps the last GUID group at twelve characters up to 9999 and makes text order equal to number
// order.
QString ContactGuid(qint32 n)
{
    return QStringLiteral("{CA5E0000-0000-0000-0000-0000000C%1}").arg(n, 4, 10, QLatin1Char('0'));
}

// The data rows (not the header row) of one block of a dataset.
std::vector<Row> BlockRows(const QString &sDatasetXml, const QString &sBlock)
{
    // Stays empty for an unreadable dataset as well as for one without the block. A test that
    // expects no rows must therefore first make sure that the load itself succeeded.
    std::vector<Row> rows;
    pelk::xml::Document doc;
    if (sDatasetXml.isEmpty() || !doc.loadXml(sDatasetXml))
        return rows;
    // Searches at every depth and does not stop at the first hit, so the rows of several blocks
    // with the same name would end up in one list.
    for (const pelk::xml::Node &data : doc.documentElement().selectNodes(QStringLiteral("//data"))) {
        if (data.attribute(QStringLiteral("guid")).compare(sBlock, Qt::CaseInsensitive) != 0)
            continue;
        // In XPath a comparison with a missing attribute is false, so @index!='0' alone would also
        // drop rows that carry no index. The second half keeps them, and only a row with index 0,
        // the header, is left out.
        for (const pelk::xml::Node &r : data.selectNodes(QStringLiteral("row[@index!='0' or not(@index)]"))) {
            // Holds just the columns that the XML names. The tests read it with at(), which throws
            // for an absent column, so a column that was not delivered fails the test instead of
            // passing as an empty value.
            Row row;
            for (const pelk::xml::Node &col : r.selectNodes(QStringLiteral("col")))
                row[col.attribute(QStringLiteral("name"))] = col.attribute(QStringLiteral("value"));
            rows.push_back(row);
        }
    }
    return rows;
}

class CaseCoreOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside a called function only leaves that function. The wrapper makes
        // SetUp stop too, so the lines below do not run without the inherited connection and the
        // logged-on host.
        ASSERT_NO_FATAL_FAILURE(HostDataOnFirmDatabase::SetUp());
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E2', '王律师', 3)"),
                {kStranger});
        // Fourteen contacts let a test save 1 to 12 and then replace them with 13 and 14, with no
        // overlap. $3 appears twice in the statement, so one bound value fills both the creating
        // and the responsible employee.
        for (qint32 n = 1; n <= 14; ++n)
            Execute(QStringLiteral("INSERT INTO d_contact (_guid_, display_name, create_emp_guid, charge_emp_guid, "
                                   "share_level) VALUES ($1, $2, $3, $3, 1)"),
                    {ContactGuid(n), QStringLiteral("联系人%1").arg(n), kAdminEmp});
        Execute(QStringLiteral("CREATE TABLE t_answer (k VARCHAR(80) NOT NULL, a VARCHAR(20), b VARCHAR(100))"));
        helper.SetHostObj(host.get());
        // The deletion tests fetch the listener under the same id and expect the helper's delete
        // signals to arrive there.
        helper.SetDataChangeListener(
            qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE)));
    }

    // Adds a row without looking for an older one under the same key. Tests that answer one key
    // differently from case to case therefore empty the table at the start of each round.
    void Answer(const QString &k, const QVariant &a, const QVariant &b = {})
    {
        Execute(QStringLiteral("INSERT INTO t_answer (k, a, b) VALUES ($1, $2, $3)"), {k, a, b});
    }

    // Keeps three outcomes apart: no row gives nullopt, a NULL gives an empty string, anything
    // else gives the text of the first column in the first row. Since nullopt equals no string,
    // comparing the result with an expected text also fails when the row is missing.
    std::optional<QString> Value(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        if (rs->atEnd())
            return std::nullopt;
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QString() : value.toString();
    }

    // Table and condition are pasted into the statement, so they must be fixed text from the
    // tests; variable values go through the bound list. The fallback of -1 keeps an absent result
    // from passing as the expected count of 0.
    qint32 Count(const QString &sTable, const QString &sWhere, const QVariantList &cValues)
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM ") + sTable + QStringLiteral(" WHERE ") + sWhere, cValues)
            .value_or(QStringLiteral("-1"))
            .toInt();
    }

    // An empty GUID leaves the _guid_ column out altogether instead of sending it empty. The row
    // has no case_id either, so a number found on a stored case was not supplied by this builder.
    static Columns CaseRow(const QString &sGuid, qint32 nStatus, const QString &sName = QStringLiteral("合同纠纷"))
    {
        Columns row;
        if (!sGuid.isEmpty())
            row.emplace_back(QStringLiteral("_guid_"), sGuid);
        row.insert(row.end(), {{QStringLiteral("case_name"), sName},
                               {QStringLiteral("case_status"), QString::number(nStatus)},
                               {QStringLiteral("case_type"), QStringLiteral("1")},
                               {QStringLiteral("case_category"), QStringLiteral("MS")},
                               {QStringLiteral("charge_type"), QStringLiteral("2")},
                               {QStringLiteral("create_emp_guid"), kAdminEmp},
                               {QStringLiteral("charge_emp_guid"), kAdminEmp}});
        return row;
    }

    // Side 2 gets contact type 44; any other side, 0 included, gets 4. No case_guid is sent, so
    // the one that a later load shows was filled in by the save.
    static Columns Contact(qint32 n, qint32 nSide = 1)
    {
        return {{QStringLiteral("contact_guid"), ContactGuid(n)},
                {QStringLiteral("display_name"), QStringLiteral("联系人%1").arg(n)},
                {QStringLiteral("case_contact_type"), QString::number(nSide == 2 ? 44 : 4)},
                {QStringLiteral("case_contact_side"), QString::number(nSide)}};
    }

    // An empty list drops its block entirely rather than writing a block without rows. The update
    // test builds on this: its dataset has no hourrate block, and the stored rates are expected to
    // be gone afterwards. With bSfb false the result is a dataset that the save must refuse.
    static QString Dataset(const Columns &caseRow, bool bSfb, const std::vector<Columns> &contacts,
                           const std::vector<Columns> &hourRates)
    {
        QString xml = QStringLiteral("<dataset>") + BlockXml(QStringLiteral("case"), {caseRow});
        if (bSfb)
            xml += BlockXml(QStringLiteral("sfb"), {{{QStringLiteral("sfb_category_guid"), QStringLiteral("{SFB-1}")},
                                                     {QStringLiteral("la_aid_type"), QStringLiteral("2")}}});
        if (!contacts.empty())
            xml += BlockXml(QStringLiteral("contact"), contacts);
        if (!hourRates.empty())
            xml += BlockXml(QStringLiteral("hourrate"), hourRates);
        return xml + QStringLiteral("</dataset>");
    }

    // Both ends are included, so 1 to 12 gives twelve rows. A first number above the last gives an
    // empty list, for which Dataset writes no block.
    static std::vector<Columns> Contacts(qint32 nFirst, qint32 nLast)
    {
        std::vector<Columns> rows;
        for (qint32 n = nFirst; n <= nLast; ++n)
            rows.push_back(Contact(n));
        return rows;
    }

    static std::vector<Columns> HourRates()
    {
        // The second rate has a fraction, so a column or conversion that cuts to whole numbers
        // would show up. 450.5 is exact in binary, which lets the load test compare doubles for
        // equality.
        return {{{QStringLiteral("emp_guid"), kAdminEmp},
                 {QStringLiteral("display_name"), QStringLiteral("管理员")},
                 {QStringLiteral("hour_rate"), QStringLiteral("300")}},
                {{QStringLiteral("emp_guid"), kStranger},
                 {QStringLiteral("display_name"), QStringLiteral("王律师")},
                 {QStringLiteral("hour_rate"), QStringLiteral("450.5")}}};
    }

    // Nothing of kCase stored.
    void ExpectNothingStored(const QString &sGuid = kCase)
    {
        // The case row is found by its own GUID, the three dependent tables by case_guid.
        // Expectations rather than assertions are used, so one run reports every table that still
        // holds something.
        EXPECT_EQ(Count(QStringLiteral("d_case"), QStringLiteral("_guid_ = $1"), {sGuid}), 0);
        EXPECT_EQ(Count(QStringLiteral("d_case_sfb"), QStringLiteral("case_guid = $1"), {sGuid}), 0);
        EXPECT_EQ(Count(QStringLiteral("d_case_contact"), QStringLiteral("case_guid = $1"), {sGuid}), 0);
        EXPECT_EQ(Count(QStringLiteral("d_case_hour_rate"), QStringLiteral("case_guid = $1"), {sGuid}), 0);
    }

    // One helper serves a whole test, and its last error can outlive the call that set it. A check
    // of GetLastError therefore depends on the calls made before it.
    CaseHelperTestAccess helper;
};

TEST_P(CaseCoreOnFirmDatabase, ANewCaseComesBackWithItsBlocksAndRows)
{
    ASSERT_TRUE(helper.SaveNewCaseData(kCase, Dataset(CaseRow(kCase, 10), true, Contacts(1, 12), HourRates())))
        << helper.GetLastError().toStdString();

    QString datasetXml;
    ASSERT_TRUE(helper.LoadCaseData(kCase, datasetXml)) << helper.GetLastError().toStdString();
    const auto caseRows = BlockRows(datasetXml, QStringLiteral("case"));
    ASSERT_EQ(caseRows.size(), 1u);
    EXPECT_EQ(caseRows[0].at(QStringLiteral("_guid_")), kCase);
    EXPECT_EQ(caseRows[0].at(QStringLiteral("case_name")), QStringLiteral("合同纠纷"));
    EXPECT_EQ(caseRows[0].at(QStringLiteral("case_status")), QStringLiteral("10"));
    // A draft has no number yet. The column must still be present in the loaded row, because at()
    // would throw without it.
    EXPECT_EQ(caseRows[0].at(QStringLiteral("case_id")), QString());
    const auto sfbRows = BlockRows(datasetXml, QStringLiteral("sfb"));
    ASSERT_EQ(sfbRows.size(), 1u);
    EXPECT_EQ(sfbRows[0].at(QStringLiteral("case_guid")), kCase);
    EXPECT_EQ(sfbRows[0].at(QStringLiteral("sfb_category_guid")), QStringLiteral("{SFB-1}"));
    EXPECT_EQ(sfbRows[0].at(QStringLiteral("la_aid_type")), QStringLiteral("2"));

    // Keyed by contact so that the order of the loaded rows does not matter. A size of 12 then
    // means that twelve different contacts came back.
    std::map<QString, Row> contacts;
    for (const Row &row : BlockRows(datasetXml, QStringLiteral("contact")))
        contacts[row.at(QStringLiteral("contact_guid"))] = row;
    ASSERT_EQ(contacts.size(), 12u);
    for (qint32 n = 1; n <= 12; ++n) {
        // For a missing contact operator[] would insert an empty row, and the first at() below
        // would then throw, so the gap cannot go unnoticed.
        const Row &row = contacts[ContactGuid(n)];
        EXPECT_EQ(row.at(QStringLiteral("display_name")), QStringLiteral("联系人%1").arg(n));
        EXPECT_EQ(row.at(QStringLiteral("case_contact_type")), QStringLiteral("4"));
        EXPECT_EQ(row.at(QStringLiteral("case_contact_side")), QStringLiteral("1"));
        EXPECT_EQ(row.at(QStringLiteral("case_guid")), kCase);
    }
    // The rates are compared as numbers because the text may differ in form: 300 and 300.00 are
    // the same rate.
    std::map<QString, double> rates;
    for (const Row &row : BlockRows(datasetXml, QStringLiteral("hourrate")))
        rates[row.at(QStringLiteral("emp_guid"))] = row.at(QStringLiteral("hour_rate")).toDouble();
    const std::map<QString, double> expectedRates{{kAdminEmp, 300.0}, {kStranger, 450.5}};
    EXPECT_EQ(rates, expectedRates);
}

TEST_P(CaseCoreOnFirmDatabase, AnUpdateReplacesTheContactsAndHourRates)
{
    ASSERT_TRUE(helper.SaveNewCaseData(kCase, Dataset(CaseRow(kCase, 10), true, Contacts(1, 12), HourRates())))
        << helper.GetLastError().toStdString();
    // The second dataset shares no contact with the first and brings no rates. If the update
    // merged instead of replacing, the load below would show fourteen contacts and the two old
    // rates.
    ASSERT_TRUE(helper.UpdateCaseData(kCase, Dataset(CaseRow(kCase, 10, QStringLiteral("借款纠纷")), true,
                                                     Contacts(13, 14), {})))
        << helper.GetLastError().toStdString();

    EXPECT_EQ(Value(QStringLiteral("SELECT case_name FROM d_case WHERE _guid_ = $1"), {kCase}),
              QStringLiteral("借款纠纷"));
    QString datasetXml;
    ASSERT_TRUE(helper.LoadCaseData(kCase, datasetXml)) << helper.GetLastError().toStdString();
    std::vector<QString> guids;
    for (const Row &row : BlockRows(datasetXml, QStringLiteral("contact")))
        guids.push_back(row.at(QStringLiteral("contact_guid")));
    // The load promises no row order here, so the GUIDs are sorted before they are compared with
    // the expected pair.
    std::sort(guids.begin(), guids.end());
    EXPECT_EQ(guids, (std::vector<QString>{ContactGuid(13), ContactGuid(14)}));
    EXPECT_TRUE(BlockRows(datasetXml, QStringLiteral("hourrate")).empty());
}

// Rewriting a stored case, its state, number and lead lawyer included, takes the edit right on it:
// a colleague without it stores nothing through either update.
TEST_P(CaseCoreOnFirmDatabase, UpdatesOfAStoredCaseNeedTheEditRight)
{
    ASSERT_TRUE(helper.SaveNewCaseData(kCase, Dataset(CaseRow(kCase, 10), true, Contacts(1, 2), {})))
        << helper.GetLastError().toStdString();
    const QString strangerUser = QStringLiteral("{CA5E0000-0000-0000-0000-0000000000F2}");
    // The user row ties the new user to the employee from SetUp and has to exist before the logon
    // that names both GUIDs.
    Execute(QStringLiteral("INSERT INTO s_user (_guid_, user_id, user_name, emp_guid) VALUES ($1, 'wang', '王律师', $2)"),
            {strangerUser, kStranger});
    ASSERT_NO_FATAL_FAILURE(LogOn(strangerUser, QStringLiteral("wang"), kStranger));
    // The helper is given the host again after the second logon, so that the updates below run as
    // the colleague and not as the administrator of SetUp.
    helper.SetHostObj(host.get());
    // Changes name, status and number in one go, and the dataset swaps the contacts as well, so a
    // partly applied update would show in at least one of the checks below.
    Columns taken = CaseRow(kCase, 30, QStringLiteral("改名"));
    taken.emplace_back(QStringLiteral("case_id"), QStringLiteral("X-1"));
    EXPECT_FALSE(helper.UpdateCaseData(kCase, Dataset(taken, true, Contacts(13, 13), {})));
    EXPECT_FALSE(helper.GetLastError().isEmpty());
    // The simple update takes a bare row without dataset or block around it. It is tried
    // separately because it is a second way to the same columns and must ask for the same right.
    EXPECT_FALSE(helper.UpdateSimpleCaseData(
        kCase, RowXml({{QStringLiteral("case_status"), QStringLiteral("50")}, {QStringLiteral("charge_emp_guid"), kStranger}})));
    EXPECT_FALSE(helper.GetLastError().isEmpty());
    // Joins the guarded columns into one text, so a single comparison covers them. COALESCE is
    // needed because joining a NULL with || gives NULL for the whole text; a case without a number
    // shows as "-".
    EXPECT_EQ(Value(QStringLiteral("SELECT case_name || '|' || case_status || '|' || COALESCE(case_id, '-') || '|' || "
                                   "charge_emp_guid FROM d_case WHERE _guid_ = $1"),
                    {kCase}),
              QStringLiteral("合同纠纷|10|-|") + kAdminEmp);
    // Two contacts are the ones saved at the start; had the refused update gone through, only
    // contact 13 would be left.
    EXPECT_EQ(Count(QStringLiteral("d_case_contact"), QStringLiteral("case_guid = $1"), {kCase}), 2);
}

TEST_P(CaseCoreOnFirmDatabase, ASaveThatCannotBeCompleteWritesNothing)
{
    // An empty error means that some message must be set but its wording is left open; a filled
    // one must match exactly.
    struct Case
    {
        const char *name;
        QString dataset;
        QString error;
    };
    // The third contact names the same contact as the first, which the index below refuses.
    Execute(QStringLiteral("CREATE UNIQUE INDEX t_ux_case_contact ON d_case_contact (case_guid, contact_guid)"));
    // Index 2 is the third row and now repeats contact 1, so the contacts run 1, 2, 1, 4. The
    // clash can only come once an earlier row is in, which means the save has to take back what it
    // has already written.
    std::vector<Columns> failingThird = Contacts(1, 4);
    failingThird[2] = Contact(1);
    const std::vector<Case> cases{
        {"no sfb row", Dataset(CaseRow(kCase, 10), false, Contacts(1, 2), HourRates()), {}},
        {"a failing third contact", Dataset(CaseRow(kCase, 10), true, failingThird, HourRates()), {}},
        {"a case row naming another case", Dataset(CaseRow(kOther, 10), true, Contacts(1, 2), {}),
         QStringLiteral("无效卷宗数据。")},
        {"no dataset at all", QStringLiteral("kein XML"), {}},
    };
    // The rounds share one helper and one case GUID with no cleanup between them. That works
    // because each refused save must leave nothing, which is also checked for kOther, where a
    // foreign case row would land if it were stored under its own GUID.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(helper.SaveNewCaseData(kCase, c.dataset));
        EXPECT_NE(helper.GetLastError(), QString());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(helper.GetLastError(), c.error);
        }
        ExpectNothingStored();
        ExpectNothingStored(kOther);
    }

    // An update refuses a foreign case row the same way and leaves the stored case alone.
    ASSERT_TRUE(helper.SaveNewCaseData(kCase, Dataset(CaseRow(kCase, 10), true, Contacts(1, 2), {})));
    // The refused dataset carries another name and no contacts. Applied to the stored case it
    // would change the name or empty the contact list, and both are checked below.
    EXPECT_FALSE(helper.UpdateCaseData(kCase, Dataset(CaseRow(kOther, 10, QStringLiteral("别的")), true, {}, {})));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("无效卷宗数据。"));
    EXPECT_EQ(Value(QStringLiteral("SELECT case_name FROM d_case WHERE _guid_ = $1"), {kCase}),
              QStringLiteral("合同纠纷"));
    EXPECT_EQ(Count(QStringLiteral("d_case_contact"), QStringLiteral("case_guid = $1"), {kCase}), 2);
}

TEST_P(CaseCoreOnFirmDatabase, ACaseRowWithoutGuidIsStoredForTheGivenCase)
{
    // With no GUID in the row, the one passed as argument decides where the case is stored. This
    // differs from a row with a different GUID, which is refused as invalid.
    ASSERT_TRUE(helper.SaveNewCaseData(kCase, Dataset(CaseRow({}, 10), true, Contacts(1, 1), {})))
        << helper.GetLastError().toStdString();
    EXPECT_EQ(Count(QStringLiteral("d_case"), QStringLiteral("_guid_ = $1"), {kCase}), 1);
    EXPECT_EQ(Count(QStringLiteral("d_case_contact"), QStringLiteral("case_guid = $1"), {kCase}), 1);
    QString guid, name;
    QString datasetXml;
    ASSERT_TRUE(helper.LoadCaseData(kCase, datasetXml));
    // Reads from the loaded dataset and not from the one sent in, which had no GUID, so the value
    // found here must come from the stored row.
    ASSERT_TRUE(helper.ReadCaseGUIDAndName(datasetXml, guid, name));
    EXPECT_EQ(guid, kCase);
    EXPECT_EQ(name, QStringLiteral("合同纠纷"));
}

TEST_P(CaseCoreOnFirmDatabase, AFinishingSaveNumbersTheCaseInItsTransaction)
{
    ASSERT_TRUE(helper.SaveNewCaseData(kCase, Dataset(CaseRow(kCase, 30), true, Contacts(1, 1), {})))
        << helper.GetLastError().toStdString();
    // A missing row and a NULL number both become an empty string here, and neither can equal the
    // expected number.
    const QString stored = Value(QStringLiteral("SELECT case_id FROM d_case WHERE _guid_ = $1"), {kCase}).value_or(QString());
    // The seeded rule "[Y][CC][YSN]": the year's two digits, the category, the year's running number.
    EXPECT_EQ(stored, QDate::currentDate().toString(QStringLiteral("yy")) + QStringLiteral("MS0001"));

    // Asked again, the number given stays.
    QString caseID;
    ASSERT_TRUE(helper.CreateCaseID(kCase, caseID)) << helper.GetLastError().toStdString();
    EXPECT_EQ(caseID, stored);

    // A number the rule cannot give leaves no finished case behind.
    Execute(QStringLiteral("UPDATE s_sys_config SET option_value = '' WHERE group_name = 'caseid' AND "
                           "option_name = 'ruleexp'"));
    // The case data itself is valid and only the number cannot be made. The save must therefore
    // fail as a whole, and the rows already written for kOther must be rolled back.
    EXPECT_FALSE(helper.SaveNewCaseData(kOther, Dataset(CaseRow(kOther, 30), true, Contacts(1, 1), {})));
    EXPECT_NE(helper.GetLastError(), QString());
    ExpectNothingStored(kOther);
    // A draft needs no number.
    EXPECT_TRUE(helper.SaveNewCaseData(kOther, Dataset(CaseRow(kOther, 10), true, {}, {})))
        << helper.GetLastError().toStdString();
}

TEST_P(CaseCoreOnFirmDatabase, CaseNumbersAndTheirChecks)
{
    ASSERT_TRUE(helper.SaveNewCaseData(kCase, Dataset(CaseRow(kCase, 10), true, {}, {})));
    QString caseID = QStringLiteral("kept");
    // A draft can be numbered on request, without a finishing save.
    ASSERT_TRUE(helper.CreateCaseID(kCase, caseID)) << helper.GetLastError().toStdString();
    EXPECT_FALSE(caseID.isEmpty());

    caseID = QStringLiteral("kept");
    // The failing call empties the output, so a caller cannot go on with a number left over from
    // before.
    EXPECT_FALSE(helper.CreateCaseID(kOther, caseID));
    EXPECT_EQ(caseID, QString());
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("该卷宗不存在 - GUID=\"") + kOther + QStringLiteral("\""));

    // The expected answers below run true, false, true, false. Each differs from the value the
    // variable held before, so a call that left it untouched would be caught.
    bool used = false;
    ASSERT_TRUE(helper.CreateCaseID(kCase, caseID));
    ASSERT_TRUE(helper.IsCaseIDUsed(caseID, used, {}));
    EXPECT_TRUE(used);
    // Leaving out the case that holds the number makes it free again, which is what a check on
    // that case's own number needs. Leaving out some other case, as in the next call, changes
    // nothing.
    ASSERT_TRUE(helper.IsCaseIDUsed(caseID, used, kCase));
    EXPECT_FALSE(used);
    ASSERT_TRUE(helper.IsCaseIDUsed(caseID, used, kOther));
    EXPECT_TRUE(used);
    ASSERT_TRUE(helper.IsCaseIDUsed(QStringLiteral("nie vergeben"), used, {}));
    EXPECT_FALSE(used);
}

TEST_P(CaseCoreOnFirmDatabase, UsedFlagsAsAnswered)
{
    ReplaceFunction(QStringLiteral("case.isidused"),
                    QStringLiteral("<functiondef name=\"case.isidused\"><paramdef><param name=\"id\" type=\"text\" value=\"x\"/></paramdef><function name=\"public.getdata\">"
                                   "<param name=\"sql\">SELECT a AS used_flag FROM t_answer WHERE k = '%id%'</param>"
                                   "</function></functiondef>"));
    ReplaceFunction(QStringLiteral("case.isidusedexcept"),
                    QStringLiteral("<functiondef name=\"case.isidusedexcept\"><paramdef><param name=\"id\" type=\"text\" value=\"x\"/><param name=\"excludeguid\" type=\"text\" value=\"x\"/></paramdef><function name=\"public.getdata\">"
                                   "<param name=\"sql\">SELECT a AS used_flag FROM t_answer "
                                   "WHERE k = '%id%' || '/' || '%excludeguid%'</param></function></functiondef>"));
    struct Case
    {
        const char *name;
        std::optional<QString> flag;
        bool used;
    };
    // Only the positive number counts as used. Zero, a negative number, a text and a missing row
    // all mean free, and none of them makes the call fail.
    const std::vector<Case> cases{{"taken", QStringLiteral("2"), true},  {"free", QStringLiteral("0"), false},
                                  {"negative", QStringLiteral("-1"), false}, {"not a number", QStringLiteral("abc"), false},
                                  {"no row", std::nullopt, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Execute(QStringLiteral("DELETE FROM t_answer"));
        if (c.flag) {
            Answer(QStringLiteral("N1"), *c.flag);
            Answer(QStringLiteral("N1/") + kOther, *c.flag);
        }
        // Starts from the opposite of the expected answer, so an output that was never written
        // cannot pass.
        bool used = !c.used;
        ASSERT_TRUE(helper.IsCaseIDUsed(QStringLiteral("N1"), used, {})) << helper.GetLastError().toStdString();
        EXPECT_EQ(used, c.used);
        used = !c.used;
        ASSERT_TRUE(helper.IsCaseIDUsed(QStringLiteral("N1"), used, kOther)) << helper.GetLastError().toStdString();
        EXPECT_EQ(used, c.used);
    }
}

TEST_P(CaseCoreOnFirmDatabase, OnlyAResultCodeZeroDeletes)
{
    struct Case
    {
        const char *name;
        QString sql;
        bool deleted;
        QString error;
    };
    const QString weird = QStringLiteral("{A&B'C}");
    // A plain toInt turns 'abc' and an empty value into 0 as well, so reading the code that way
    // would delete on a text or a missing column. These cases pin down that the code must be
    // present, numeric and zero.
    const std::vector<Case> cases{
        {"zero", QStringLiteral("SELECT '0' AS result_code, '' AS result_str"), true, {}},
        {"refused", QStringLiteral("SELECT '1' AS result_code, '卷宗已归档。' AS result_str"), false,
         QStringLiteral("卷宗已归档。")},
        {"a text", QStringLiteral("SELECT 'abc' AS result_code, '未知' AS result_str"), false, QStringLiteral("未知")},
        {"no code", QStringLiteral("SELECT '不可删除。' AS result_str"), false, QStringLiteral("不可删除。")},
        {"no row", QStringLiteral("SELECT '0' AS result_code FROM t_answer WHERE 1 = 0"), false, {}},
    };
    std::vector<QString> deletedEvents;
    auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE));
    // The lambda writes to a local vector, so deletes must not be signalled through this listener
    // after the test has returned. The checks directly after DeleteCase rely on the signal being
    // delivered during the call.
    QObject::connect(listener, &DataChangeListener::DataDeleted, listener,
                     [&](qint32 id, const QString &guid, const QString &) {
                         if (id == PELK_DATACHANGE_ID_CASE)
                             deletedEvents.push_back(guid);
                     });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The definition is replaced in each round because the answer is built into its SQL. That
        // text sits inside XML and has to be escaped first.
        ReplaceFunction(QStringLiteral("case.delete"),
                        QStringLiteral("<functiondef name=\"case.delete\"><function name=\"public.getdata\">"
                                       "<param name=\"sql\">") +
                            XmlUtils::EscapeXml(c.sql) + QStringLiteral("</param></function></functiondef>"));
        deletedEvents.clear();
        QString resultXml = QStringLiteral("kept");
        EXPECT_EQ(helper.DeleteCase(weird, kAdminEmp, &resultXml), c.deleted);
        // The round without a row follows one that left a message, so its empty expected error
        // also shows that the earlier text is cleared.
        EXPECT_EQ(helper.GetLastError(), c.error);
        if (c.deleted) {
            // The attribute is written in single quotes, so the apostrophe must be escaped along
            // with the ampersand: {A&B'C} becomes {A&amp;B&apos;C}. The signal, in contrast,
            // carries the raw GUID.
            EXPECT_EQ(resultXml, QStringLiteral("<data><row><col name='guid' value='{A&amp;B&apos;C}'/></row></data>"));
            EXPECT_EQ(deletedEvents, std::vector<QString>{weird});
        } else {
            EXPECT_EQ(resultXml, QStringLiteral("kept"));
            EXPECT_TRUE(deletedEvents.empty());
        }
    }
}

TEST_P(CaseCoreOnFirmDatabase, ADeletedCaseLeavesNothingOfItsOwnBehind)
{
    ASSERT_TRUE(helper.SaveNewCaseData(kCase, Dataset(CaseRow(kCase, 10), true, Contacts(1, 2), HourRates())));
    // The file row does not name the case; it is reached only through doc_file_guid of the
    // document inserted next. The alert further down likewise refers to the task {K1} and not to
    // the case. Deleting by case_guid alone would leave both behind.
    Execute(QStringLiteral("INSERT INTO d_case_doc_file (_guid_, file_name) VALUES ('{F1}', 'a.docx')"));
    Execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_file_guid) "
                           "VALUES ('{D1}', $1, '起诉状', '{F1}')"),
            {kCase});
    Execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, trans_type) VALUES ('{T1}', $1, 1)"), {kCase});
    Execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, case_guid) VALUES ('{K1}', $1)"), {kCase});
    Execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, case_guid) VALUES ('{P1}', $1)"), {kCase});
    Execute(QStringLiteral("INSERT INTO d_pm_alert (_guid_, ref_guid) VALUES ('{L1}', '{K1}')"));

    std::vector<QString> deletedEvents;
    auto *listener = qobject_cast<DataChangeListener *>(host->GetDataChangeListener(PELK_DATACHANGE_ID_CASE));
    // Records events without filtering by id. The single entry expected after the delete thus also
    // means that nothing further was signalled on this listener for the documents, tasks or other
    // dependent rows.
    QObject::connect(listener, &DataChangeListener::DataDeleted, listener,
                     [&](qint32, const QString &guid, const QString &) { deletedEvents.push_back(guid); });

    // An employee without the right is refused and nothing goes.
    QString resultXml = QStringLiteral("kept");
    // The administrator is still logged on here, so the refusal follows from the employee passed
    // as argument and not from the session.
    EXPECT_FALSE(helper.DeleteCase(kCase, kStranger, &resultXml));
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("您没有删除该卷宗的权限。"));
    EXPECT_EQ(resultXml, QStringLiteral("kept"));
    EXPECT_TRUE(deletedEvents.empty());
    EXPECT_EQ(Count(QStringLiteral("d_case"), QStringLiteral("_guid_ = $1"), {kCase}), 1);

    ASSERT_TRUE(helper.DeleteCase(kCase, kAdminEmp, &resultXml)) << helper.GetLastError().toStdString();
    EXPECT_EQ(deletedEvents, std::vector<QString>{kCase});
    ExpectNothingStored();
    EXPECT_EQ(Count(QStringLiteral("d_case_doc"), QStringLiteral("case_guid = $1"), {kCase}), 0);
    // File, task, appointment and alert are looked up by their own GUIDs, so a row that merely
    // lost its link to the case would still be found.
    EXPECT_EQ(Count(QStringLiteral("d_case_doc_file"), QStringLiteral("_guid_ = '{F1}'"), {}), 0);
    EXPECT_EQ(Count(QStringLiteral("d_case_trans"), QStringLiteral("case_guid = $1"), {kCase}), 0);
    EXPECT_EQ(Count(QStringLiteral("d_pm_task"), QStringLiteral("_guid_ = '{K1}'"), {}), 0);
    EXPECT_EQ(Count(QStringLiteral("d_pm_appointment"), QStringLiteral("_guid_ = '{P1}'"), {}), 0);
    EXPECT_EQ(Count(QStringLiteral("d_pm_alert"), QStringLiteral("_guid_ = '{L1}'"), {}), 0);
}

TEST_P(CaseCoreOnFirmDatabase, ALoadOfAMissingCaseFails)
{
    // A failed load empties the output, so old XML cannot be mistaken for the missing case.
    QString datasetXml = QStringLiteral("kept");
    EXPECT_FALSE(helper.LoadCaseData(kOther, datasetXml));
    EXPECT_EQ(datasetXml, QString());
    EXPECT_EQ(helper.GetLastError(), QStringLiteral("无效卷宗数据。"));
    QString rowXml = QStringLiteral("kept");
    // Unlike the load, reading a missing case's row succeeds and returns an empty text. A caller
    // has to test the text, not just the return value, to know whether the case exists.
    EXPECT_TRUE(helper.ReadCaseItem(kOther, rowXml));
    EXPECT_EQ(rowXml, QString());
}

TEST_P(CaseCoreOnFirmDatabase, TheResourceRightGrantsOnlyOnAPresentNumericZero)
{
    ASSERT_TRUE(helper.SaveNewCaseData(kCase, Dataset(CaseRow(kCase, 10), true, {}, {})));
    {
        // The firm's own rule: the case's lead lawyer may delete it.
        MessageRecorder messages;
        // Preset to show that a granted right clears the reason as well.
        QString reason = QStringLiteral("kept");
        EXPECT_TRUE(helper.GetCaseShareItem(kCase, QStringLiteral("case.del"), true, &reason));
        EXPECT_EQ(reason, QString());
        EXPECT_TRUE(messages.shown.empty());
    }

    // uid selects the row in t_answer, while the other conditions demand a resource, a user and
    // type 1. If one of them were not passed on, no row would come back and even the "granted"
    // case would fail. The comparison signs are written as entities because the SQL sits inside
    // XML.
    ReplaceFunction(QStringLiteral("pco.AccValidateRes"),
                    QStringLiteral("<functiondef name=\"pco.AccValidateRes\"><paramdef><param name=\"userguid\" type=\"text\" value=\"x\"/><param name=\"resguid\" type=\"text\" value=\"x\"/><param name=\"uid\" type=\"text\" value=\"x\"/><param name=\"ResType\" type=\"text\" value=\"x\"/></paramdef><function name=\"public.getdata\">"
                                   "<param name=\"sql\">SELECT a AS result_code, b AS result_str FROM t_answer "
                                   "WHERE k = '%uid%' AND '%resguid%' &lt;&gt; '' AND '%userguid%' &lt;&gt; '' "
                                   "AND '%ResType%' = '1'</param></function></functiondef>"));
    Answer(QStringLiteral("granted"), QStringLiteral("0"));
    Answer(QStringLiteral("refused"), QStringLiteral("1"), QStringLiteral("您没有该卷宗的此项权限。"));
    Answer(QStringLiteral("silent"), QStringLiteral("1"), QString());
    Answer(QStringLiteral("text"), QStringLiteral("abc"), QStringLiteral("?"));
    // 70000 lies beyond what 16 bits can hold, signed or unsigned. It must count as a refusal like
    // any other non-zero code, and its reason must still reach the caller.
    Answer(QStringLiteral("wide"), QStringLiteral("70000"), QStringLiteral("超出"));
    struct Case
    {
        const char *name;
        QString key;
        bool showMsg;
        bool granted;
        QString reason;
        QStringList shown;
    };
    // A refusal without a reason shows no message even when showing was asked for, so the user
    // never gets an empty box. A missing row is refused in the same way, with no reason.
    const std::vector<Case> cases{
        {"granted", QStringLiteral("granted"), true, true, {}, {}},
        {"refused, shown", QStringLiteral("refused"), true, false, QStringLiteral("您没有该卷宗的此项权限。"),
         {QStringLiteral("您没有该卷宗的此项权限。")}},
        {"refused, quiet", QStringLiteral("refused"), false, false, QStringLiteral("您没有该卷宗的此项权限。"), {}},
        {"refused without a reason", QStringLiteral("silent"), true, false, {}, {}},
        {"no row", QStringLiteral("none"), false, false, {}, {}},
        {"a text", QStringLiteral("text"), false, false, QStringLiteral("?"), {}},
        {"beyond 16 bits", QStringLiteral("wide"), false, false, QStringLiteral("超出"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        QString reason = QStringLiteral("kept");
        EXPECT_EQ(helper.GetCaseShareItem(kCase, c.key, c.showMsg, &reason), c.granted);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(messages.texts(), c.shown);
        for (const auto &shown : messages.shown)
            EXPECT_EQ(shown.title, QStringLiteral("抱歉"));
        // A refusal is an answer and not a failure: the reason goes to the output while the last
        // error stays empty.
        EXPECT_EQ(helper.GetLastError(), QString());
    }

    // An earlier member's error stays through a check that answers.
    QString caseID;
    // Provokes a known error by asking for the number of a case that is not stored, so there is
    // something for the checks below to leave in place.
    ASSERT_FALSE(helper.CreateCaseID(kOther, caseID));
    const QString earlier = helper.GetLastError();
    EXPECT_TRUE(helper.GetCaseShareItem(kCase, QStringLiteral("granted"), false));
    EXPECT_FALSE(helper.GetCaseShareItem(kCase, QStringLiteral("refused"), false));
    EXPECT_EQ(helper.GetLastError(), earlier);

    // A check that cannot run is shown, untitled, whatever was asked, and recorded.
    ReplaceFunction(QStringLiteral("pco.AccValidateRes"),
                    QStringLiteral("<functiondef name=\"pco.AccValidateRes\"><paramdef><param name=\"userguid\" type=\"text\" value=\"x\"/><param name=\"resguid\" type=\"text\" value=\"x\"/><param name=\"uid\" type=\"text\" value=\"x\"/><param name=\"ResType\" type=\"text\" value=\"x\"/></paramdef><function name=\"public.getdata\">"
                                   "<param name=\"sql\">SELECT result_code FROM t_no_such_table</param>"
                                   "</function></functiondef>"));
    MessageRecorder messages;
    EXPECT_FALSE(helper.GetCaseShareItem(kCase, QStringLiteral("granted"), false));
    // A fatal assertion, because the next lines index the first message and must not run on an
    // empty list.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QString());
    EXPECT_FALSE(messages.shown[0].text.isEmpty());
    EXPECT_NE(helper.GetLastError(), earlier);
    EXPECT_NE(helper.GetLastError(), QString());
}

TEST_P(CaseCoreOnFirmDatabase, AContactNeedsAPhoneAndAnAddress)
{
    Execute(QStringLiteral("UPDATE d_contact SET tel_m = '13800000001', address = '北京' WHERE _guid_ = $1"),
            {ContactGuid(1)});
    // Three phone numbers and no address, so the refusal for this contact can only come from the
    // address.
    Execute(QStringLiteral("UPDATE d_contact SET tel_o = '1', tel_h = '2', tel_m = '3' WHERE _guid_ = $1"),
            {ContactGuid(2)});
    struct Case
    {
        const char *name;
        QString guid;
        bool complete;
        QString message;
    };
    // For an unknown contact there is no name to insert, so its place in the message stays empty
    // and two spaces follow each other. The check reports it as incomplete rather than as an error
    // of another kind.
    const std::vector<Case> cases{
        {"mobile and address", ContactGuid(1), true, {}},
        {"phones without address", ContactGuid(2), false, QStringLiteral("联系人 联系人2 的电话或地址信息不完整。")},
        {"unknown contact", kOther, false, QStringLiteral("联系人  的电话或地址信息不完整。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString contactXml, message = QStringLiteral("kept");
        EXPECT_EQ(helper.CheckContactInfo(c.guid, contactXml, message), c.complete);
        EXPECT_EQ(message, c.message);
    }
}

TEST_P(CaseCoreOnFirmDatabase, SideAContactsAreCheckedUnlessTheOptionSaysNo)
{
    // Contact 1 is complete, 2 has no address; 2 on side B is never looked at.
    Execute(QStringLiteral("UPDATE d_contact SET tel_m = '13800000001', address = '北京' WHERE _guid_ = $1"),
            {ContactGuid(1)});
    const QString sideAIncomplete = BlockXml(QStringLiteral("c"), {Contact(1), Contact(2)});
    // Contact 2 is on side 2 and contact 3 on side 0, and neither has a phone or an address. The
    // list still passes, so only rows with side 1 are checked.
    const QString onlySideBIncomplete = BlockXml(QStringLiteral("c"), {Contact(1), Contact(2, 2), Contact(3, 0)});
    // The side is an empty text. It is not read as 0 and skipped; the check stops with a type
    // mismatch, which arrives in the message.
    const QString sideNotANumber = BlockXml(
        QStringLiteral("c"), {{{QStringLiteral("contact_guid"), ContactGuid(1)}, {QStringLiteral("case_contact_side"), {}}}});
    const QString incomplete = QStringLiteral("联系人 联系人2 的电话或地址信息不完整。");
    struct Case
    {
        const char *name;
        std::optional<QString> option;
        QString list;
        bool passed;
        QString message;
    };
    // A missing option behaves like '1', so the check is on by default. With the option at '0' the
    // call returns false too, and the empty message is what tells this apart from an incomplete
    // contact.
    const std::vector<Case> cases{
        {"switched off", QStringLiteral("0"), sideAIncomplete, false, {}},
        {"switched on", QStringLiteral("1"), sideAIncomplete, false, incomplete},
        {"option missing", std::nullopt, sideAIncomplete, false, incomplete},
        {"side B skipped", QStringLiteral("1"), onlySideBIncomplete, true, {}},
        {"a side that is no number", QStringLiteral("1"), sideNotANumber, false, QStringLiteral("类型不匹配(ERR#: 13)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the option in each round, so the case without a value really runs without the
        // row and not with the one from the round before.
        Execute(QStringLiteral("DELETE FROM s_sys_config WHERE option_name = 'contact.info'"));
        if (c.option)
            Execute(QStringLiteral("INSERT INTO s_sys_config (group_name, option_name, option_value) "
                                   "VALUES ('contact', 'contact.info', $1)"),
                    {*c.option});
        QString contactXml, message = QStringLiteral("kept");
        EXPECT_EQ(helper.CheckSideAContactInfo(c.list, contactXml, message), c.passed);
        EXPECT_EQ(message, c.message);
    }
}

TEST_P(CaseCoreOnFirmDatabase, SystemOptionsAsOptionXml)
{
    // With no options at all the result must still be a well-formed document with an empty group
    // element, so a caller can parse it without a special case.
    Execute(QStringLiteral("DELETE FROM s_sys_config"));
    QString optionsXml;
    ASSERT_TRUE(helper.GetSysOptions(optionsXml)) << helper.GetLastError().toStdString();
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(optionsXml)) << optionsXml.toStdString();
    EXPECT_EQ(doc.documentElement().nodeName(), QStringLiteral("group"));
    EXPECT_TRUE(doc.documentElement().selectNodes(QStringLiteral("*")).empty());

    Execute(QStringLiteral("INSERT INTO s_sys_config (group_name, option_name, option_value) VALUES "
                           "('', 'end.approval', '1'), ('caseid', 'ruleexp', '[Y][YSN]')"));
    ASSERT_TRUE(helper.GetSysOptions(optionsXml)) << helper.GetLastError().toStdString();
    ASSERT_TRUE(doc.loadXml(optionsXml)) << optionsXml.toStdString();
    const auto options = doc.documentElement().selectNodes(QStringLiteral("option"));
    // Fatal, because the lines below index both entries. The expected order, the option without a
    // group first, matches both the insertion order and the order by group name.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].attribute(QStringLiteral("name")), QStringLiteral("end.approval"));
    EXPECT_EQ(options[0].attribute(QStringLiteral("value")), QStringLiteral("1"));
    // An empty group name leaves the type attribute out instead of writing it empty, so a reader
    // has to test for its presence.
    EXPECT_FALSE(options[0].hasAttribute(QStringLiteral("type")));
    EXPECT_EQ(options[1].attribute(QStringLiteral("name")), QStringLiteral("ruleexp"));
    EXPECT_EQ(options[1].attribute(QStringLiteral("type")), QStringLiteral("caseid"));
}

TEST_P(CaseCoreOnFirmDatabase, CloseApprovalAsTheRightAnswers)
{
    // Answers only for the GUID of the logged-on user. If the employee's GUID were passed instead,
    // no row would come back and the "held" case would end with 1 rather than 0.
    ReplaceFunction(QStringLiteral("pco.AccValidateFun"),
                    QStringLiteral("<functiondef name=\"pco.AccValidateFun\"><paramdef><param name=\"UserGUID\" type=\"text\" value=\"x\"/><param name=\"uid\" type=\"text\" value=\"x\"/></paramdef><function name=\"public.getdata\">"
                                   "<param name=\"sql\">SELECT a AS result_code, b AS result_str FROM t_answer "
                                   "WHERE k = '%uid%' AND '%UserGUID%' = '") +
                        kAdminUser + QStringLiteral("'</param></function></functiondef>"));
    struct Case
    {
        const char *name;
        std::optional<QString> code;
        qint32 result;
        QString text;
        QString error;
    };
    // Only a numeric zero gives 0. Another number, a text and a missing row all give 1, so an
    // unclear answer asks for approval. The text, where there is one, comes back both in the
    // output and in the error object.
    const std::vector<Case> cases{
        {"held", QStringLiteral("0"), 0, {}, {}},
        {"approval required", QStringLiteral("1"), 1, QStringLiteral("需要审批。"), QStringLiteral("需要审批。")},
        {"no row", std::nullopt, 1, {}, {}},
        {"a text", QStringLiteral("abc"), 1, QStringLiteral("需要审批。"), QStringLiteral("需要审批。")},
    };
    // QueryObject hands its result back through a reference, so the lambda, called on the spot,
    // turns it into a value for the cast. The cast gives null if the object does not offer the
    // interface.
    auto *data = qobject_cast<IPdaeDataAccess *>([&] {
        QObject *object = nullptr;
        host->QueryObject(HOID_PDAENGINE, object);
        return object;
    }());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Execute(QStringLiteral("DELETE FROM t_answer"));
        if (c.code)
            Answer(QStringLiteral("sys.unforcedapptoend"), *c.code, c.text.isEmpty() ? QVariant() : QVariant(c.text));
        PcuErrObject err;
        // Neither -5 nor "kept" is an expected result, so an output that is not written shows up
        // in each case.
        qint32 code = -5;
        QString text = QStringLiteral("kept");
        CaseSysOptions::CheckUnforcedAppToEnd(host.get(), data, err, code, text);
        EXPECT_EQ(code, c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(err.GetErrorMsg(), c.error);
    }

    // The missing table makes the query itself fail. That is reported as -1, apart from 0 and 1,
    // which both mean that the right was answered, and the reason is found in the text and the
    // error object alike.
    ReplaceFunction(QStringLiteral("pco.AccValidateFun"),
                    QStringLiteral("<functiondef name=\"pco.AccValidateFun\"><paramdef><param name=\"UserGUID\" type=\"text\" value=\"x\"/><param name=\"uid\" type=\"text\" value=\"x\"/></paramdef><function name=\"public.getdata\">"
                                   "<param name=\"sql\">SELECT a FROM t_no_such_table</param></function></functiondef>"));
    PcuErrObject err;
    qint32 code = 0;
    QString text;
    CaseSysOptions::CheckUnforcedAppToEnd(host.get(), data, err, code, text);
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(err.Description(), text);
}

// Parameterized tests run only once they are instantiated. Here each test above runs once for each
// backend, with the backend's name in the test name, so a failure shows which database it belongs
// to.
INSTANTIATE_TEST_SUITE_P(Backends, CaseCoreOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
