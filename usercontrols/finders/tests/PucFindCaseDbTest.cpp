// SPDX-License-Identifier: GPL-3.0-or-later
// The case search panel on a seeded firm database, both backends, through the real engine, the firm's
// lookup definitions and the lookup-data manager: the legal departments offered for each case type
// (each by its own bits), the condition with type, department, legal aid and lawyer built and restored.
#include "PucFindCase.h"

#include "FindConditionTestSupport.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "MessageRecorder.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdsLookupDataMgr.h"
#include "SeededFirmDatabase.h"
#include "XmlDocument.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using pelk::db::test::DatabaseTest;

using findtest::ConditionOf;
using findtest::NameValues;
using findtest::TextsOf;

namespace {

// Seeds a firm with four departments whose type bits differ and runs a real PucFindCase on it.
// SetUp writes the data on a connection of its own, then opens the engine on the same database and
// has the lookup manager load three lists from it. The tests look first at the raw department
// list, then at the filtering by case type, at conditions going in and out, and at the drawing.
// The bits 1, 2 and 4 in case_type_flag are also the type numbers that the panel reports.
const QString kAdminEmp = QStringLiteral("{43A049C7-17F8-4629-8FE8-CC44C1239DBB}");
const QString kCivil = QStringLiteral("{D1000000-0000-0000-0000-000000000001}");
// A child of kCivil whose bits (2) do not overlap its parent's (1), which shows whether filtering
// looks at the row itself or at its parent.
const QString kContracts = QStringLiteral("{D1100000-0000-0000-0000-000000000011}");
const QString kCorporate = QStringLiteral("{D2000000-0000-0000-0000-000000000002}");
const QString kGeneral = QStringLiteral("{D3000000-0000-0000-0000-000000000003}");

class FindCaseDb : public DatabaseTest
{
protected:
    FindCaseDb() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
        // loaded manager.
        ASSERT_TRUE(temp.isValid());
        {
            // The block ends the life of conn before the engine opens the same database.
            pelk::db::Connection conn;
            conn.open(database().connectionString());
            pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
            // The firm's own departments only, without a new firm's default ones.
            conn.execute(QStringLiteral("DELETE FROM s_l_case_category"));
            // Written out of their order; a child that serves non-litigation under a litigation parent.
            conn.execute(QStringLiteral(
                "INSERT INTO s_l_case_category (_guid_, _pguid_, _code_, _name_, index_str, case_type_flag) VALUES "
                "('%1', NULL, 'G', '综合部', '03', 7), ('%2', '%3', 'CC', '合同组', '0101', 2), "
                "('%4', NULL, 'P', '非诉部', '02', 6), ('%3', NULL, 'C', '民事部', '01', 1)")
                             .arg(kGeneral, kContracts, kCivil, kCorporate));
        }
        // The helper answers an error text, empty on success; comparing it with an empty string
        // prints the reason when it fails.
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(engine, database().connectionString()), QString());
        mgr.SetDBAccessEngine(&engine);
        mgr.SetLookupDataFolder(temp.path() + u'/');
        // The file lies in a folder made for this test, so no list cached by another run can stand
        // in for the database.
        ASSERT_TRUE(mgr.LoadCachedData(temp.path() + QStringLiteral("/main.lkf"))) << mgr.GetLastError().toStdString();
        ASSERT_TRUE(mgr.AddLookupDataList(QStringLiteral("<list><item name='s_s_case_type'/>"
                                                         "<item name='s_l_case_category'/><item name='nl.emplist'/></list>")))
            << mgr.GetLastError().toStdString();
    }

    // Selects by shown text and then raises activated, which setCurrentIndex does not do. The
    // assertion leaves just this helper: after a missing text the test continues with the old
    // selection.
    void PickType(PucFindCase &panel, const QString &sText)
    {
        QComboBox *types = panel.CaseTypeCombo();
        const int index = types->findText(sText);
        ASSERT_GE(index, 0) << sText.toStdString();
        types->setCurrentIndex(index);
        Q_EMIT types->activated(index);
    }

    // Members are destroyed in reverse order: the manager goes before the engine it points to, and
    // the folder is removed last.
    QTemporaryDir temp;
    PdaeDbAccessEngine engine;
    PdsLookupDataMgr mgr;
};

} // namespace

TEST_P(FindCaseDb, DepartmentListReadsTheTreeWithItsCaseTypeBits)
{
    QString xml;
    ASSERT_TRUE(mgr.GetLookupDataXml(QStringLiteral("s_l_case_category"), xml)) << mgr.GetLastError().toStdString();
    pelk::xml::Document doc;
    ASSERT_TRUE(doc.loadXml(xml));
    QStringList header;
    // Row 0 carries the column names; the departments follow from row 1.
    for (const pelk::xml::Node &col : doc.documentElement().selectNodes(QStringLiteral("row[@index='0']/col")))
        header.append(col.attribute(QStringLiteral("name")));
    EXPECT_EQ(header, (QStringList{QStringLiteral("_guid_"), QStringLiteral("_pguid_"), QStringLiteral("_code_"),
                                   QStringLiteral("_name_"), QStringLiteral("_desc_"), QStringLiteral("index_str"),
                                   QStringLiteral("case_type_flag"), QStringLiteral("tag")}));
    // Four are the rows inserted by SetUp; the default departments were deleted first and must not
    // show up here.
    EXPECT_EQ(doc.documentElement().selectNodes(QStringLiteral("row[@index!='0']")).size(), 4);
}

TEST_P(FindCaseDb, DepartmentsOfferedForEachCaseType)
{
    PucFindCase panel;
    // Connected before the manager is set, so the event raised while the lists are first filled is
    // caught as well.
    QSignalSpy typeSpy(&panel, &PucFindCase::CaseTypeSelectionChanged);
    panel.SetLookupDataMgr(&mgr);
    EXPECT_EQ(TextsOf(panel.CaseTypeCombo()), (QStringList{QStringLiteral("（未指定）"), QStringLiteral("诉讼案件"),
                                                         QStringLiteral("非诉讼事务"), QStringLiteral("仲裁案件")}));
    // The unspecified entry and the one employee of the seeded firm.
    EXPECT_EQ(panel.ChargeEmpCombo()->count(), 2);
    EXPECT_TRUE(panel.ChargeEmpCombo()->itemText(1).contains(QStringLiteral("系统管理员")));
    // The number of events during filling is left open; what counts is that the last one reports
    // the unspecified type.
    ASSERT_GE(typeSpy.count(), 1);
    EXPECT_EQ(typeSpy.last().at(0).toInt(), -1);

    const struct
    {
        const char16_t *type;
        qint32 number;
        QStringList departments;
    } cases[] = {
        {u"（未指定）", -1, {QStringLiteral("民事部"), QStringLiteral("合同组"), QStringLiteral("非诉部"), QStringLiteral("综合部")}},
        {u"诉讼案件", 1, {QStringLiteral("民事部"), QStringLiteral("综合部")}},
        // The child stays though its parent goes: each by its own bits.
        {u"非诉讼事务", 2, {QStringLiteral("合同组"), QStringLiteral("非诉部"), QStringLiteral("综合部")}},
        {u"仲裁案件", 4, {QStringLiteral("非诉部"), QStringLiteral("综合部")}},
    };
    // A department is offered when its flag contains the type's bit. For type 2 the flags 2, 6 and
    // 7 match and 1 does not, so 民事部 drops out; for type 4 only 6 and 7 match. The expected order
    // follows index_str (01, 0101, 02, 03), not the order of insertion.
    for (const auto &c : cases) {
        const QString type = QString::fromUtf16(c.type);
        SCOPED_TRACE(type.toStdString());
        PickType(panel, type);
        EXPECT_EQ(TextsOf(panel.CaseCategoryCombo()), QStringList{QStringLiteral("（未指定）")} + c.departments);
        EXPECT_EQ(typeSpy.last().at(0).toInt(), c.number);
    }

    // A department the new type still serves stays chosen; one it does not leaves no selection.
    PickType(panel, QStringLiteral("（未指定）"));
    panel.CaseCategoryCombo()->setCurrentIndex(panel.CaseCategoryCombo()->findText(QStringLiteral("综合部")));
    // 综合部 has the flag 7, which contains the 4 of 仲裁案件, so the rebuilt list still has it.
    PickType(panel, QStringLiteral("仲裁案件"));
    EXPECT_EQ(panel.CaseCategoryCombo()->currentText(), QStringLiteral("综合部"));
    panel.CaseCategoryCombo()->setCurrentIndex(panel.CaseCategoryCombo()->findText(QStringLiteral("非诉部")));
    // 非诉部 has the flag 6: it contains 4 but not the 1 of 诉讼案件. The result is index -1, not a fall
    // back to the unspecified entry.
    PickType(panel, QStringLiteral("诉讼案件"));
    EXPECT_EQ(panel.CaseCategoryCombo()->currentIndex(), -1);
}

TEST_P(FindCaseDb, ConditionWithTypeDepartmentLegalAidAndLawyerRoundTrips)
{
    PucFindCase panel;
    // The lists must be filled before SetData, as a condition can select only entries that exist.
    panel.SetLookupDataMgr(&mgr);
    // Listed in the order in which GetData writes, so the comparison below checks the order too.
    const QStringList stored{QStringLiteral("data=*合同*"), QStringLiteral("field=name"), QStringLiteral("type=2"),
                             QStringLiteral("category=") + kContracts, QStringLiteral("legalaid=0"),
                             QStringLiteral("emp=") + kAdminEmp};
    ASSERT_TRUE(panel.SetData(ConditionOf(stored)));
    EXPECT_EQ(panel.CaseTypeCombo()->currentText(), QStringLiteral("非诉讼事务"));
    EXPECT_EQ(panel.CaseCategoryCombo()->currentText(), QStringLiteral("合同组"));
    QString xml;
    ASSERT_TRUE(panel.GetData(xml));
    EXPECT_EQ(NameValues(xml), stored);

    // The department is looked up among those the condition's type serves.
    ASSERT_TRUE(panel.SetData(ConditionOf({QStringLiteral("data=*合同*"), QStringLiteral("field=id"), QStringLiteral("type=1"),
                                         QStringLiteral("category=") + kContracts})));
    // 合同组 serves bit 2 and the condition asks for type 1, so the entry is not in the list to be
    // selected.
    EXPECT_EQ(panel.CaseCategoryCombo()->currentIndex(), -1);
    ASSERT_TRUE(panel.GetData(xml));
    // Without a selected department the category item is left out altogether, while a missing
    // lawyer is written as an empty "emp" and missing legal aid as "-1".
    EXPECT_EQ(NameValues(xml), (QStringList{QStringLiteral("data=*合同*"), QStringLiteral("field=id"), QStringLiteral("type=1"),
                                       QStringLiteral("legalaid=-1"), QStringLiteral("emp=")}));

    // A condition without a department leaves "（未指定）" whatever was chosen before.
    panel.CaseCategoryCombo()->setCurrentIndex(panel.CaseCategoryCombo()->findText(QStringLiteral("综合部")));
    ASSERT_TRUE(panel.SetData(ConditionOf({QStringLiteral("data=*x*"), QStringLiteral("field=id")})));
    EXPECT_EQ(panel.CaseCategoryCombo()->currentText(), QStringLiteral("（未指定）"));
    // The condition has no type either, so the list is back to all four departments plus the
    // unspecified entry, no longer limited by the previous type 1.
    EXPECT_EQ(TextsOf(panel.CaseCategoryCombo()).size(), 5);
}

TEST_P(FindCaseDb, RendersTheLawyerOnOneLine)
{
    QWidget window;
    // The window owns the panel and deletes it at the end of the test.
    auto *panel = new PucFindCase(&window);
    panel->SetLookupDataMgr(&mgr);
    // With no type in the condition every department is offered, so kContracts can be selected.
    ASSERT_TRUE(panel->SetData(ConditionOf({QStringLiteral("data=*合同*"), QStringLiteral("field=name"),
                                          QStringLiteral("category=") + kContracts,
                                          QStringLiteral("emp=") + kAdminEmp})));
    // The binder keeps the lawyer's number and name apart; the list shows them as one line.
    EXPECT_EQ(panel->ChargeEmpCombo()->currentText(), QStringLiteral("0000\r 系统管理员"));
    // Drawn once narrow at the height the panel asks for, and once with room to spare.
    for (const QSize size : {QSize(150, panel->ClientHeight()), QSize(360, 420)}) {
        window.resize(size);
        panel->resize(size);
        window.show();
        const QImage shot = panel->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        // Pictures are written only when this variable names a folder; otherwise the test just
        // checks that the grab gave an image.
        const QString shotDir = qEnvironmentVariable("PELK_GRAB_DIR");
        if (!shotDir.isEmpty())
            shot.save(shotDir + QStringLiteral("/findcase-db-%1x%2.png").arg(size.width()).arg(size.height()));
    }
}

// Runs each test above once per backend, named after it.
INSTANTIATE_TEST_SUITE_P(Backends, FindCaseDb, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
