// SPDX-License-Identifier: GPL-3.0-or-later
// The document and material search panels fed by seeded firm databases on both backends: the lookup
// lists through the host's lookup-data manager, and the document panel's case through its case input
// (the view right answered by the tests' definition file dbservice/tests/funclib/caserights.xml).
#include "FindPanelsTestSupport.h"

#include "CaseRightsTestSupport.h"
#include "InputTestHost.h"

#include "PucCaseInput.h"
#include "PucFindDoc.h"
#include "PucFindMat.h"

#include "PdaeDbAccessEngine.h"
#include "PdaeModuleDataAccess.h"
#include "PdsLookupDataMgr.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"
#include "MessageRecorder.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using findtest::ConditionXml;
using findtest::IdsOf;
using findtest::Items;
using findtest::ItemsOf;
using findtest::SelectedId;
using pelk::db::test::DatabaseTest;

namespace {

// Runs both find panels against lookup tables and case rows read from a real test database. The
// fixture seeds the data, connects the engine, loads the lookup lists and then hands the data
// access, user and lookup manager to a test host. The material panel gets the lookup manager
// directly, while the document panel asks the host for it. Expected ids are read back with plain
// queries on a separate connection, so the list checks follow the seeded rows.
const QString kUser = QStringLiteral("{05E20000-0000-0000-0000-000000000001}");
const QString kEmp = QStringLiteral("{E1000000-0000-0000-0000-0000000000F1}");
const QString kCase = QStringLiteral("{CA5E0000-0000-0000-0000-0000000000F1}");
// SetUp inserts no case with this guid, and the missing-case test depends on that.
const QString kGone = QStringLiteral("{CA5E0000-0000-0000-0000-0000000000F9}");

// The test host, also serving the lookup-data manager.
class LookupHost : public InputTestHost
{
public:
    // Borrowed pointer, set by SetUp; while it is null the host reports the lookup manager as
    // unavailable.
    QObject *lookup = nullptr;

    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override
    {
        // Other ids go to the base host, so the data access and user set on it stay reachable for
        // the panel.
        if (eObjID != HOID_LOOKUPDATAMGR)
            return InputTestHost::QueryObject(eObjID, cObj);
        // Written even when lookup is null, so the caller gets a null object together with the
        // false answer.
        cObj = lookup;
        return lookup != nullptr;
    }
};

// Members are destroyed in reverse order: the host goes first, then the lookup manager and data
// access, then the engine they point to. Keep the engine declared before its users.
class FindPanelsOnFirmDatabase : public DatabaseTest
{
protected:
    FindPanelsOnFirmDatabase() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The lookup folder and cache file are placed in this directory, so nothing further can
        // work without it.
        ASSERT_TRUE(temp.isValid());
        conn.open(database().connectionString());
        pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
        caserightstest::CreateRightTable(conn);
        // The statement binds its values by position. The employee is stored before the case that
        // refers to it.
        execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'F1', $2, 3)"),
                {kEmp, QStringLiteral("周律师")});
        // Three values serve four placeholders: $3 puts the same employee in both charge_emp_guid
        // and create_emp_guid.
        execute(QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, "
                               "charge_emp_guid, create_emp_guid) VALUES ($1, '2024-0101', $2, 30, 2, $3, $3)"),
                {kCase, QStringLiteral("合同纠纷"), kEmp});
        // Gives the view right on kCase to the same user the host reports below.
        execute(QStringLiteral("INSERT INTO t_case_right_fixture VALUES ($1, $2, 'case.general.view', 1, '0', NULL, 0)"),
                {kUser, kCase});
        // A fatal assertion inside a helper only leaves the helper; this wrapper makes SetUp stop
        // too, instead of going on with an unconnected engine. The rows are inserted before this
        // point, so the lists loaded later can contain them.
        ASSERT_NO_FATAL_FAILURE(caserightstest::OpenEngineWithTestRights(engine, database().connectionString()));
        data = std::make_unique<PdaeModuleDataAccess>(&engine);
        lookups.SetDBAccessEngine(&engine);
        lookups.SetLookupDataFolder(temp.path() + u'/');
        // The directory is new for this test, so no cache from an earlier test or the other
        // backend can supply the lists.
        ASSERT_TRUE(lookups.LoadCachedData(temp.path() + QStringLiteral("/main.lkf")))
            << lookups.GetLastError().toStdString();
        ASSERT_TRUE(lookups.AddLookupDataList(QStringLiteral(
            "<list><item name='s_s_material_type'/><item name='s_s_doc_type'/><item name='s_s_doc_file_type'/>"
            "<item name='nl.emplist'/></list>")))
            << lookups.GetLastError().toStdString();
        // The host gets raw pointers only; the fixture keeps ownership of both objects.
        host.dataAccess = data.get();
        host.userGUID = kUser;
        host.lookup = &lookups;
    }

    void TearDown() override
    {
        // The data access holds a pointer to the engine, so it goes before the engine disconnects.
        // Both connections are closed before the base class tears down. GoogleTest also runs this
        // after a failed SetUp, when data may still be null, and reset accepts that.
        data.reset();
        engine.DisConnect();
        conn.close();
        DatabaseTest::TearDown();
    }

    void execute(const QString &sql, const QVariantList &values)
    {
        conn.execute(pelk::db::Statement{sql, values});
    }

    // The first column of every row of the query, as text.
    QStringList column(const QString &sql)
    {
        QStringList values;
        auto rs = conn.execute(sql);
        // The field is read before the cursor moves on; an empty result skips the loop and gives
        // an empty list.
        for (; !rs->atEnd(); rs->moveNext())
            values.append(rs->field(0).value().toString());
        return values;
    }

    QTemporaryDir temp;
    pelk::db::Connection conn;
    PdaeDbAccessEngine engine;
    std::unique_ptr<PdaeModuleDataAccess> data;
    PdsLookupDataMgr lookups;
    LookupHost host;
};

} // namespace

TEST_P(FindPanelsOnFirmDatabase, TheMaterialTypesComeFromTheirLookupList)
{
    PucFindMat panel;
    // Attached before the lookup manager is set, because filling the list is what raises the
    // single signal counted below.
    QSignalSpy types(&panel, &PucFindMat::MatTypeSelectionChanged);
    panel.SetLookupDataMgr(&lookups);
    EXPECT_EQ(IdsOf(panel.MatTypeCombo()), QStringList({"-1"}) + column(QStringLiteral(
                                                                     "SELECT _type_ FROM s_s_material_type ORDER BY _type_")));
    EXPECT_EQ(findtest::TextsOf(panel.MatTypeCombo()), QStringList({"（未指定）", "图书", "电子文档", "网络链接"}));
    EXPECT_EQ(SelectedId(panel.MatTypeCombo()), QStringLiteral("-1"));
    ASSERT_EQ(types.size(), 1);
    EXPECT_EQ(types.first().first().toInt(), -1);

    // The argument is a row index, not a type id: row 0 is the unspecified entry, and row 3 has id
    // 4, as the written condition shows.
    findtest::Pick(panel.MatTypeCombo(), 3);
    EXPECT_EQ(IdsOf(panel.ContentFieldCombo()), QStringList({"name", "link"}));
    panel.FindContentEdit()->setText(QStringLiteral("裁判文书网"));
    QString xml;
    ASSERT_TRUE(panel.GetData(xml));
    EXPECT_EQ(ItemsOf(xml), Items({{"data", "*裁判文书网*"}, {"type", "4"}, {"field", "name"}}));
}

TEST_P(FindPanelsOnFirmDatabase, TheDocumentPanelTakesItsListsThroughTheHost)
{
    PucFindDoc panel;
    // With no host the list holds just its unspecified entry; the second call must then fill the
    // same panel.
    panel.SetHostObj(nullptr);
    EXPECT_EQ(IdsOf(panel.DocTypeCombo()), QStringList({"-1"}));
    panel.SetHostObj(&host);
    EXPECT_EQ(IdsOf(panel.DocTypeCombo()),
              QStringList({"-1"}) + column(QStringLiteral("SELECT _type_ FROM s_s_doc_type ORDER BY _type_")));
    EXPECT_EQ(IdsOf(panel.DocFileTypeCombo()),
              QStringList({"-1"}) + column(QStringLiteral("SELECT _type_ FROM s_s_doc_file_type ORDER BY _type_")));
    const QStringList emps = IdsOf(panel.ChargeEmpCombo());
    EXPECT_EQ(emps.first(), QString());
    // The seed may bring employees of its own, so the size is one unspecified entry plus the row
    // count of the table.
    EXPECT_EQ(emps.size(), 1 + column(QStringLiteral("SELECT _guid_ FROM d_emp")).size());
    const int emp = emps.indexOf(kEmp);
    // An index of -1 would mean not listed and 0 is the unspecified entry; itemText below needs a
    // real row.
    ASSERT_GT(emp, 0);
    EXPECT_TRUE(panel.ChargeEmpCombo()->itemText(emp).contains(QStringLiteral("F1")));
    EXPECT_TRUE(panel.ChargeEmpCombo()->itemText(emp).contains(QStringLiteral("周律师")));
    for (QComboBox *combo : {panel.DocTypeCombo(), panel.DocFileTypeCombo(), panel.ChargeEmpCombo()})
        EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(SelectedId(panel.ContentFieldCombo()), QStringLiteral("<none>"));

    // A whole condition with listed values goes round.
    const QString docType = IdsOf(panel.DocTypeCombo()).last();
    // Index 0 is the "-1" entry, so index 1 is the first real type; the table must hold at least
    // one row.
    const QString fileType = IdsOf(panel.DocFileTypeCombo()).at(1);
    // The items stand in the order GetData writes them, since the final comparison covers order as
    // well. The inner question mark must survive while the outer stars are removed and added
    // again.
    const Items condition{{"data", "*起?诉*"}, {"field", "name"},    {"case", kCase},   {"emp", kEmp},
                          {"type", docType},  {"filetype", fileType}, {"protect", "0"}};
    ASSERT_TRUE(panel.SetData(ConditionXml(condition))) << panel.GetLastError().toStdString();
    // The condition carries only the guid, so this number must have been read from the inserted
    // case row.
    EXPECT_EQ(panel.CaseInput()->CaseID(), QStringLiteral("2024-0101"));
    QString xml;
    ASSERT_TRUE(panel.GetData(xml));
    EXPECT_EQ(ItemsOf(xml), condition);
}

TEST_P(FindPanelsOnFirmDatabase, TheCaseIsKeptWithoutACaseItemAndClearedByAnEmptyOne)
{
    PucFindDoc panel;
    panel.SetHostObj(&host);
    // Messages accumulate from here on: none may appear up to the clearing step, and exactly one
    // after the unknown case.
    MessageRecorder messages;
    ASSERT_TRUE(panel.SetData(ConditionXml({{"data", "*a*"}, {"field", "id"}, {"case", kCase}})));
    EXPECT_EQ(panel.CaseInput()->CaseGUID(), kCase);
    // No "case" item: the case stays.
    ASSERT_TRUE(panel.SetData(ConditionXml({{"data", "*b*"}, {"field", "id"}})));
    EXPECT_EQ(panel.CaseInput()->CaseGUID(), kCase);
    QString xml;
    ASSERT_TRUE(panel.GetData(xml));
    // Position 2 is the case item, after data and field.
    EXPECT_EQ(ItemsOf(xml).at(2), std::make_pair(QStringLiteral("case"), kCase));
    // An empty one clears it.
    ASSERT_TRUE(panel.SetData(ConditionXml({{"data", "*b*"}, {"field", "id"}, {"case", ""}})));
    EXPECT_EQ(panel.CaseInput()->CaseGUID(), QString());
    EXPECT_EQ(panel.CaseInput()->CaseIdEdit()->text(), QString());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    // A case that no longer exists: the input says so and stays empty; the condition still applies.
    ASSERT_TRUE(panel.SetData(ConditionXml({{"data", "*c*"}, {"field", "name"}, {"case", kGone}})));
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("指定的卷宗没有找到。")}));
    EXPECT_EQ(panel.CaseInput()->CaseGUID(), QString());
    EXPECT_EQ(panel.FindContentEdit()->text(), QStringLiteral("c"));
    // An empty case does not stop the input check; it is written as an empty item.
    ASSERT_TRUE(panel.GetData(xml));
    EXPECT_EQ(ItemsOf(xml).at(2), std::make_pair(QStringLiteral("case"), QString()));
}

// Creates the tests above once per backend; without it the parameterised tests would not run.
INSTANTIATE_TEST_SUITE_P(Backends, FindPanelsOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
