// SPDX-License-Identifier: GPL-3.0-or-later
// What a new firm starts its work with, made as scripts/run makes it (pelkdb create), on both backends:
// the common case reasons, hour-charge items, agency authorities and the agency agreement template,
// all of them the firm's own; none with --empty, and none brought by an upgrade.
#include "FirmDbTestSupport.h"

#include "DatabaseTest.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace firmdbtest;
using pelk::db::test::DatabaseTest;

// Named: the test program compiles its sources as one.
namespace starterset {

const QString kLitigation = QStringLiteral("{6A1C3E10-0001-4C2B-9E5D-0000000000A1}");

struct Counts
{
    QString categories, reasons, hourItems, authorities, templates, templateGroups;
    bool operator==(const Counts &) const = default;
};

void PrintTo(const Counts &c, std::ostream *os)
{
    *os << "categories " << c.categories.toStdString() << ", reasons " << c.reasons.toStdString() << ", hour items "
        << c.hourItems.toStdString() << ", authorities " << c.authorities.toStdString() << ", templates "
        << c.templates.toStdString() << ", template groups " << c.templateGroups.toStdString();
}

Counts counts(pelk::db::Connection &conn)
{
    return {firmdbtest::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM s_l_case_reason_cat")),
            firmdbtest::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM s_l_case_reason")),
            firmdbtest::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM s_l_case_hour_charge_list")),
            firmdbtest::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM d_dealership")),
            firmdbtest::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM d_tpl")),
            firmdbtest::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM d_tpl_group"))};
}

// The lists of a firm made without the starter set: the firm's own template root only.
const Counts kEmpty{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                    QStringLiteral("0"), QStringLiteral("1")};

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun pelkdb(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(PELKDB_PROGRAM), args);
    EXPECT_TRUE(p.waitForStarted());
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

class StarterSet : public DatabaseTest
{
protected:
    // The firm as scripts/run makes it, with the options given.
    void Create(const QStringList &options = {})
    {
        const ToolRun run = pelkdb(QStringList{QStringLiteral("create"), database().connectionString(),
                                               QStringLiteral("--firm"), QStringLiteral("本所"), QStringLiteral("--admin"),
                                               QStringLiteral("admin"), QStringLiteral("--generate-password")} +
                                   options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        conn = firmdbtest::open(database().connectionString());
    }

    QString Scalar(const QString &sql, const QVariantList &values = {})
    {
        return firmdbtest::scalar(*conn, pelk::db::Statement{sql, values});
    }

    std::unique_ptr<pelk::db::Connection> conn;
};

} // namespace starterset

using starterset::StarterSet;

TEST_P(StarterSet, ANewFirmHasTheCommonCaseReasonsUnderTheLitigationDepartment)
{
    ASSERT_NO_FATAL_FAILURE(Create());
    // Named as the lists name them, each under its category of the tree.
    struct Row
    {
        const char *reason;
        const char *category;
        const char *parent;
    };
    const Row rows[] = {
        {"买卖合同纠纷", "合同纠纷", ""},
        {"借款合同纠纷", "合同纠纷", ""},
        {"民间借贷纠纷", "合同纠纷", "借款合同纠纷"},
        {"租赁合同纠纷", "合同纠纷", ""},
        {"建设工程施工合同纠纷", "合同纠纷", "建设工程合同纠纷"},
        {"离婚纠纷", "婚姻家庭纠纷", ""},
        {"抚养费纠纷", "婚姻家庭纠纷", "抚养纠纷"},
        {"劳动合同纠纷", "劳动争议", ""},
        {"机动车交通事故责任纠纷", "侵权责任纠纷", ""},
        {"返还原物纠纷", "物权纠纷", ""},
        {"盗窃罪", "侵犯财产罪", ""},
        {"罚款", "行政处罚", ""},
        {"政府信息公开", "行政案由", ""},
    };
    for (const Row &row : rows) {
        const QString found =
            Scalar(QStringLiteral("SELECT c._name_ || '/' || COALESCE(p._name_, '') || '/' || r.case_cat_guid FROM s_l_case_reason r "
                                  "JOIN s_l_case_reason_cat c ON c._guid_ = r.reason_cat_guid "
                                  "LEFT JOIN s_l_case_reason p ON p._guid_ = r._pguid_ WHERE r._name_ = $1"),
                   {QString::fromUtf8(row.reason)});
        EXPECT_EQ(found, QString::fromUtf8(row.category) + u'/' + QString::fromUtf8(row.parent) + u'/' + starterset::kLitigation)
            << row.reason;
    }
    // The wizard finds a category's reasons by the category's outline number: every reason's own
    // number begins with its category's, every category's with its parent's, and no name repeats.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM s_l_case_reason r JOIN s_l_case_reason_cat c ON c._guid_ = r.reason_cat_guid "
                                    "WHERE substr(r._uid_, 1, length(c._uid_)) <> c._uid_ OR length(r._uid_) <= length(c._uid_)")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM s_l_case_reason_cat c LEFT JOIN s_l_case_reason_cat p ON p._guid_ = c._pguid_ "
                                    "WHERE (c._pguid_ IS NULL AND length(c._uid_) <> 2) "
                                    "OR (c._pguid_ IS NOT NULL AND (p._guid_ IS NULL OR substr(c._uid_, 1, length(p._uid_)) <> p._uid_))")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT _name_ FROM s_l_case_reason GROUP BY _name_ HAVING COUNT(*) > 1) d")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM s_l_case_reason_cat WHERE case_cat_guid IS NULL OR case_cat_guid <> $1"),
                     {starterset::kLitigation}),
              QStringLiteral("0"));
    // The firm's own to edit and delete: no row is marked as the system's.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM s_l_case_reason WHERE system_flag <> 0) + "
                                    "(SELECT COUNT(*) FROM s_l_case_reason_cat WHERE system_flag <> 0)")),
              QStringLiteral("0"));
}

TEST_P(StarterSet, ANewFirmHasHourChargeItemsAgencyAuthoritiesAndItsAgreementTemplate)
{
    ASSERT_NO_FATAL_FAILURE(Create());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM s_l_case_hour_charge_list WHERE _name_ IN ('会见当事人', '出庭', '起草法律文书')")),
              QStringLiteral("3"));
    // General agency first, then the acts of the special authorisation, numbered in that order.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _desc_ FROM d_dealership WHERE id = 1")), QStringLiteral("一般代理"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _desc_ FROM d_dealership WHERE id = 2")),
              QStringLiteral("特别授权：代为承认、放弃、变更诉讼请求"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_dealership WHERE _desc_ LIKE '特别授权：%'")), QStringLiteral("6"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(id) FROM d_dealership")),
              Scalar(QStringLiteral("SELECT seq_value FROM s_sys_sequence WHERE seq_name = 'dealership_id'")));

    // The template: a shared agency agreement of the administrator in a group of the firm's templates,
    // a case template whose Word file is the one beside the seed script.
    const QString tpl = Scalar(QStringLiteral("SELECT _guid_ FROM d_tpl WHERE tpl_name = '委托代理协议'"));
    ASSERT_NE(tpl, QStringLiteral("<no row>"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT t.tpl_type || '/' || t.tpl_file_type || '/' || t.share_flag || '/' || t.system_flag || '/' || "
                                    "t.tpl_author || '/' || t.tpl_config FROM d_tpl t JOIN s_user u ON u.emp_guid = t.emp_guid "
                                    "WHERE t._guid_ = $1 AND u.build_in_flag = 1"),
                     {tpl}),
              QStringLiteral("7/1/1/0/系统管理员/<r><c name=\"case\" value=\"1\"/><c name=\"contact\" value=\"0\"/></r>"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT g._name_ || '/' || r._name_ FROM d_tpl_group_xref x JOIN d_tpl_group g ON g._guid_ = x.group_guid "
                                    "JOIN d_tpl_group r ON r._guid_ = g._pguid_ WHERE x.tpl_guid = $1"),
                     {tpl}),
              QStringLiteral("委托协议/本所模板"));
    QFile docx(firmdbtest::sourceFolder(QStringLiteral("seed/starter/0153_agency_agreement.docx")));
    ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
    const QByteArray bytes = docx.readAll();
    auto rs = conn->execute(pelk::db::Statement{
        QStringLiteral("SELECT file_content, file_size, file_name, file_category FROM d_tpl_file WHERE tpl_guid = $1"), {tpl}});
    ASSERT_FALSE(rs->atEnd());
    EXPECT_EQ(rs->field(0).value().toByteArray(), bytes);
    EXPECT_EQ(rs->field(1).value().toLongLong(), bytes.size());
    EXPECT_EQ(rs->field(2).value().toString(), QStringLiteral("委托代理协议.docx"));
    EXPECT_EQ(rs->field(3).value().toString(), QStringLiteral("1"));
    rs->moveNext();
    EXPECT_TRUE(rs->atEnd());
}

TEST_P(StarterSet, EmptyMakesAFirmWithoutIt)
{
    ASSERT_NO_FATAL_FAILURE(Create({QStringLiteral("--empty")}));
    EXPECT_EQ(starterset::counts(*conn), starterset::kEmpty);
    // The firm itself is all there.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM s_user WHERE user_id = 'admin'")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM s_l_case_category")), QStringLiteral("3"));
}

// An upgrade runs no seed: a firm made before the starter set, or without it, stays as it is.
TEST_P(StarterSet, AnUpgradeAddsNoneOfItToAnExistingFirm)
{
    {
        ASSERT_NO_FATAL_FAILURE(Create({QStringLiteral("--empty")}));
        const starterset::ToolRun upgrade = starterset::pelkdb({QStringLiteral("upgrade"), database().connectionString()});
        ASSERT_EQ(upgrade.exitCode, 0) << upgrade.err.toStdString();
        EXPECT_EQ(starterset::counts(*conn), starterset::kEmpty);
    }

    // A firm of an older program (the scripts before the generated keys, 0010, and the seed of that
    // time), then brought up to the scripts of now.
    pelk::db::test::TestDatabase older(GetParam());
    QTemporaryDir dir;
    const QString scripts = dir.filePath(QStringLiteral("older-schema"));
    const QString seed = dir.filePath(QStringLiteral("older-seed"));
    ASSERT_TRUE(pelk::firmdb::test::copyScriptsBefore(firmdbtest::schemaScripts(), 10, scripts));
    ASSERT_TRUE(pelk::firmdb::test::copyScriptsBefore(firmdbtest::seedScripts(), 5, seed));
    {
        auto made = firmdbtest::open(older.connectionString());
        pelk::firmdb::FirmDatabase firm(*made);
        firm.upgrade(pelk::firmdb::FirmDbScriptSet::load(scripts));
        firm.seed(pelk::firmdb::FirmDbScriptSet::load(seed), firmdbtest::seedSettings());
    }
    const starterset::ToolRun upgrade = starterset::pelkdb({QStringLiteral("upgrade"), older.connectionString()});
    ASSERT_EQ(upgrade.exitCode, 0) << upgrade.err.toStdString();
    EXPECT_FALSE(upgrade.out.contains(QStringLiteral("运行了 0 个结构脚本"))) << upgrade.out.toStdString();
    auto upgraded = firmdbtest::open(older.connectionString());
    EXPECT_EQ(starterset::counts(*upgraded), starterset::kEmpty);
}

INSTANTIATE_TEST_SUITE_P(Backends, StarterSet, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);
