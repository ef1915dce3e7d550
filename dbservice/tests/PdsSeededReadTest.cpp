// SPDX-License-Identifier: GPL-3.0-or-later
// What the service reads from a seeded firm database on both backends, through the real engine and
// the firm's definition files: the lookup lists of the window command library, and right answers.
#include "PdsLookupDataMgr.h"
#include "PdsRightAnswer.h"

#include "DatabaseTest.h"
#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PelkConvert.h"
#include "SeededFirmDatabase.h"
#include "XmlDocument.h"

#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using pelk::db::test::DatabaseTest;

namespace {

// The user for the right checks below that is expected to hold "role.mgmt".
const QString kAdminGuid = QStringLiteral("{CC3AF5C7-C0B4-46F9-B638-909D736A18A9}");

class PdsSeededReadTest : public DatabaseTest
{
protected:
    PdsSeededReadTest() : DatabaseTest(pelk::firmdb::test::seededFirm(QStringLiteral("Erster Zugang 2024"))) {}

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // folder, the seeded data and the open engine.
        ASSERT_TRUE(temp.isValid());
        {
            // The inner block destroys this connection before the engine opens its own to the same
            // database.
            pelk::db::Connection conn;
            conn.open(database().connectionString());
            pelk::firmdb::test::seedFirmDatabase(conn, QStringLiteral("Erster Zugang 2024"));
        }
        // The helper answers an error text; an empty one means the engine is open. Comparing the
        // text, not a flag, puts the reason into the failure output.
        ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(engine, database().connectionString()), QString());
    }

    // Gives the first field of the first row as text, read over the engine's own connection. "<no
    // row>" keeps an empty result apart from an empty value, and it can never equal a count.
    QString scalar(const QString &sql)
    {
        auto rs = engine.GetDatabaseConnection()->execute(sql);
        return rs->atEnd() ? QStringLiteral("<no row>") : rs->field(0).value().toString();
    }

    // Declared before the engine, so it is destroyed after it: the folder is still there while the
    // engine shuts down.
    QTemporaryDir temp;
    PdaeDbAccessEngine engine;
};

// One list: its columns in order (the first is its key, rows ascending by it), and one seeded value
// that shows the columns carry their own table's values.
struct ListCase
{
    const char *list;
    // Compared with the header as an ordered list, so a column that is missing, added or moved
    // fails the case. The first name is also the key column of the row lookup.
    QStringList columns;
    // The key value of the row to look up, as text, though the keys are numbers.
    QString key;
    QString column;
    QString value;
};

// The five columns the code tables share, followed by those of one table. codeList({"gender"})
// gives _type_, _name_, _desc_, _code_, tag, gender, so further columns have to be listed in the
// order in which the list delivers them.
QStringList codeList(const QStringList &further = {})
{
    return QStringList{QStringLiteral("_type_"), QStringLiteral("_name_"), QStringLiteral("_desc_"),
                       QStringLiteral("_code_"), QStringLiteral("tag")}
           + further;
}

} // namespace

TEST_P(PdsSeededReadTest, EveryListOfTheWindowLibraryLoadsWithItsTablesColumns)
{
    // Cities are the firm's own data: two of them, written out of their order.
    engine.GetDatabaseConnection()->execute(QStringLiteral(
        "INSERT INTO s_s_a_city (id, _name_, _code_, province_code, zipcode) VALUES "
        "(1102, '西城区', '110102', '11', '100032'), (1101, '东城区', '110101', '11', '100010')"));
    // The two city rows above are inserted with 1102 before 1101, so for s_s_a_city the ascending
    // order checked below cannot come from the order of insertion. Its case looks up 1102, which
    // exists only through that insert. The other lists rely on the seeded rows; a change to the
    // seed that touches one of these keys or values has to be made here too.
    const ListCase cases[] = {
        {"s_s_contact_idcard_type", codeList(), "100", "_desc_", "其他证件"},
        {"s_s_company_category", codeList(), "3", "_name_", "国家机关"},
        {"s_s_contact_title", codeList({"gender"}), "2", "gender", "2"},
        {"s_s_a_country", codeList({"addr_macro"}), "1", "_code_", "CN"},
        {"s_s_a_province", {"id", "_name_", "_code_", "country_code", "pinyin"}, "61", "pinyin", "shaanxi"},
        {"s_s_a_city", {"id", "_name_", "_code_", "province_code", "zipcode"}, "1102", "zipcode", "100032"},
        {"s_s_contact_share_content", codeList(), "4", "_name_", "备注"},
        {"s_s_contact_remind_type", codeList({"remid", "date_desc", "def_advanced_days", "min_days", "max_days"}), "3",
         "max_days", "365"},
        {"s_s_doc_type", codeList({"protect_flag", "addable_flag", "tplable_flag", "limit_doc_file_type"}), "3",
         "addable_flag", "0"},
        {"s_s_doc_file_type",
         codeList({"icon_type", "icon_code", "rml_fmt_flag", "editable_flag", "viewer_code", "addable_flag", "newtpl_flag",
                   "tplvar_flag", "material_flag"}),
         "3", "rml_fmt_flag", "0"},
        {"s_s_case_type", codeList(), "4", "_name_", "仲裁案件"},
        {"s_s_case_status", codeList({"_desc2_", "case_id_flag"}), "40", "_desc2_", "结案"},
        {"s_s_app_type", codeList({"builtin_flag"}), "1", "_desc_", "一般预约"},
        {"s_l_terms_list", codeList(), "2", "_name_", "分期支付"},
        {"s_s_case_ref_category", codeList({"allow_type"}), "2", "_name_", "参考案例"},
        {"s_s_case_ref_type",
         codeList({"def_category", "add_flag", "title_str", "desc_str", "remark_str", "load_doc_flag"}), "2", "_code_",
         "weblink"},
        {"s_s_info_type", codeList({"icon_type"}), "100", "_name_", "其他"},
        {"s_l_job_title_list", codeList(), "4", "_name_", "律师"},
        {"s_s_sms_status", codeList(), "3", "_name_", "发送失败"},
        {"s_s_sms_category", codeList(), "0", "_name_", "普通短信"},
        // The captions of the case and contact lists' coded columns.
        {"s_s_case_abroad_type", codeList(), "8", "_name_", "涉台"},
        {"s_s_case_charge_type", codeList(), "4", "_name_", "风险代理收费"},
        {"s_s_case_take_type", codeList(), "100", "_name_", "其他"},
        {"s_s_contact_gender", codeList(), "2", "_name_", "女"},
        {"s_s_contact_customer_type", codeList(), "2", "_desc_", "常年法律顾问客户"},
    };
    // Asks for all the lists in one call, one item element per case. The names go into the
    // attribute without escaping, which holds only as long as they contain no quote, ampersand or
    // angle bracket.
    QString listXml = QStringLiteral("<list>");
    for (const ListCase &c : cases)
        listXml += QStringLiteral("<item name='%1'/>").arg(QString::fromLatin1(c.list));
    listXml += QStringLiteral("</list>");

    PdsLookupDataMgr mgr;
    mgr.SetDBAccessEngine(&engine);
    // The folder is given with its trailing slash. Engine and folder are both set before the first
    // load.
    mgr.SetLookupDataFolder(temp.path() + u'/');
    // The temporary folder is new, so there is no info file in it yet; the load has to succeed all
    // the same and leave a manager that can be filled.
    ASSERT_TRUE(mgr.LoadCachedData(temp.path() + QStringLiteral("/main.lkf"))) << mgr.GetLastError().toStdString();
    ASSERT_TRUE(mgr.AddLookupDataList(listXml)) << mgr.GetLastError().toStdString();

    for (const ListCase &c : cases) {
        const QString list = QString::fromLatin1(c.list);
        SCOPED_TRACE(c.list);
        QString xml;
        ASSERT_TRUE(mgr.GetLookupDataXml(list, xml)) << mgr.GetLastError().toStdString();
        pelk::xml::Document doc;
        ASSERT_TRUE(doc.loadXml(xml)) << xml.toStdString();
        QStringList header;
        // Row 0 of a list's XML is its header, whose col elements name the columns; the data rows
        // have other indexes. The two selections in this loop depend on that split.
        for (const pelk::xml::Node &col : doc.documentElement().selectNodes(QStringLiteral("row[@index='0']/col")))
            header.append(col.attribute(QStringLiteral("name")));
        EXPECT_EQ(header, c.columns);

        // Every row of the table, ascending by the key.
        QList<double> keys;
        for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row[@index!='0']"))) {
            // The first col of a row is its key. It is turned into a number because text would
            // sort "100" before "2" and report a correctly ordered list as unsorted.
            const auto key = pelk::conv::toNumber(row.selectSingleNode(QStringLiteral("col")).attribute(QStringLiteral("value")));
            ASSERT_TRUE(key.has_value());
            keys.append(*key);
        }
        // An empty list would pass the two checks after this one if its table were empty too: the
        // counts would both be 0, and an empty range is sorted.
        EXPECT_FALSE(keys.isEmpty());
        // The table is counted directly, past the manager, so rows lost or doubled on the way into
        // the list show up. For the cities both sides are "2".
        EXPECT_EQ(QString::number(keys.size()), scalar(QStringLiteral("SELECT COUNT(*) FROM ") + list));
        // Equal neighbours count as sorted, so this proves the order but not that the keys are
        // unique.
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));

        // Finds the row by its key as text. Comparing a value in a column picked per table shows
        // that the list was filled from its own table, which the header could not show for the
        // many lists with the same five columns.
        const PcuGeneralItemsPtr row = mgr.QueryLookupDataRowData(list, c.columns.first(), c.key);
        ASSERT_NE(row, nullptr) << mgr.GetLastError().toStdString();
        EXPECT_EQ(row->GetItemValueByName(c.column), c.value);

        // The server tracks the list's table, so the cache fetches it again only after a change.
        QDateTime changed;
        EXPECT_TRUE(mgr.GetLookupDataRefreshInfo(list, changed));
        EXPECT_NE(changed, pelk::conv::zeroDateTime());
    }
}

// Runs the server's check through the engine and reads its row with PdsRightAnswer, so the column
// names and code format the database really delivers are tested together with the reader.
TEST_P(PdsSeededReadTest, RightAnswersOfTheServerReadAsAnswered)
{
    struct Case
    {
        const char *name;
        QString user;
        QString key;
        bool granted;
        qint32 code;
        QString reason;
    };
    // An unknown key and an unknown user both answer code 1, so only the reason tells the two
    // refusals apart. A granted right comes with an empty reason.
    const Case cases[] = {
        {"granted", kAdminGuid, QStringLiteral("role.mgmt"), true, 0, QString()},
        {"key no right names", kAdminGuid, QStringLiteral("case.nosuchcommand"), false, 1,
         QStringLiteral("您没有使用该功能的权限。")},
        {"unknown user", QStringLiteral("{00000000-0000-0000-0000-00000000FFFF}"), QStringLiteral("role.mgmt"), false, 1,
         QStringLiteral("当前用户无效或已被停用。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuGeneralItems params;
        params.Add(QStringLiteral("UserGUID"), c.user);
        // Despite its name, "uid" carries the key of the right; the user goes into "UserGUID".
        params.Add(QStringLiteral("uid"), c.key);
        QString rowXml;
        // A true result only says that the call ran. The refused cases return true as well, so the
        // decision has to be read from the row.
        ASSERT_TRUE(engine.SimpleExecuteSQL(QStringLiteral("pco.AccValidateFun"), &params, &rowXml, true))
            << engine.GetLastError().toStdString();
        const PdsRightAnswer answer = PdsRightAnswer::Read(rowXml);
        EXPECT_TRUE(answer.HasRow());
        EXPECT_EQ(answer.Granted(), c.granted);
        EXPECT_EQ(answer.Code(), c.code);
        EXPECT_EQ(answer.Reason(), c.reason);
    }

    // A call that answers no row writes no row text; read as a refusal.
    PcuGeneralItems params;
    // A table name the server keeps no update record for, which makes the call succeed without a
    // row.
    params.Add(QStringLiteral("table"), QStringLiteral("no_such_list"));
    QString rowXml = QStringLiteral("<stale/>");
    ASSERT_TRUE(engine.SimpleExecuteSQL(QStringLiteral("pco.gettableupdateinfo"), &params, &rowXml, true))
        << engine.GetLastError().toStdString();
    const PdsRightAnswer none = PdsRightAnswer::Read(rowXml);
    // Only HasRow() separates this from a refusal by the server, since Granted() is false for
    // both.
    EXPECT_FALSE(none.HasRow());
    EXPECT_FALSE(none.Granted());
}

// Runs each TEST_P above once per backend, with the backend in the test's name. Expected values
// therefore have to hold for all of them, and SQL written in the tests has to be understood by
// each.
INSTANTIATE_TEST_SUITE_P(Backends, PdsSeededReadTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
