// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions marked plan="generic", which PostgreSQL plans once for any values: each is a read
// by key (no pattern, no filter that an empty value switches off) and is listed here with the values
// it reads by; on a firm with every kind of row they read, the plan made without the values answers
// the same rows in the same order as the plan made for them, for owners, other employees, an unknown
// viewer and none.
#include "FirmDbCaseRuleTestSupport.h"

#include "PdaeFunctionCall.h"
#include "clsPdaeFunctionDef.h"
#include "clsPdaeFunctionDefLibrary.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <map>

using namespace firmdbtest;

namespace {

// Where a parameter's value comes from: a row of the case read, the viewer, or the text given.
enum class From { Case, CaseId, Contact, Fee, Doc, Ref, Hour, Task, Appointment, Emp, User, Text };

struct Value
{
    const char *param;
    From from;
    const char *text = "";
};

struct Marked
{
    const char *function;
    std::vector<Value> values;
};

// Every definition marked, with the values its callers give.
const std::vector<Marked> &markedReads()
{
    static const std::vector<Marked> reads = {
        {"case.checkhourchargestatus",
         {{"caseguid", From::Case}, {"empguid", From::Emp}, {"Fromdate", From::Text, "2026-01-01"},
          {"todate", From::Text, "2026-12-31"}, {"calcflag", From::Text, "0"}, {"adddoc", From::Text, "1"}}},
        {"case.getcasecontactitem", {{"guid", From::Case}, {"contactguid", From::Contact}}},
        {"case.getcasecontactitembytype", {{"guid", From::Case}, {"type", From::Text, "4"}}},
        {"case.getcasedata_commissionrate", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"case.getcasedata_contactlist", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"case.getcasedata_doclist", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"case.getcasedata_generalsfb", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"case.getcasedata_hourrate", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"case.getcasedata_materiallist", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"case.getcasedata_tasklist", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"case.getcasedata_transviews", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"case.getcasedocinfobyguid", {{"guid", From::Doc}, {"empguid", From::Emp}}},
        {"case.getcasedocitem", {{"guid", From::Doc}}},
        {"case.getcaseemphourrate", {{"caseguid", From::Case}, {"empguid", From::Emp}}},
        {"case.getcaseinfobyguid", {{"guid", From::Case}}},
        {"case.getcaseinfobyid", {{"caseid", From::CaseId}}},
        {"case.getcaseopenrights", {{"userguid", From::User}, {"guid", From::Case}}},
        {"case.getcaserefitem", {{"guid", From::Ref}, {"empguid", From::Emp}}},
        {"case.getcaserefright", {{"caseguid", From::Case}, {"empguid", From::Emp}}},
        {"case.getcontactitem", {{"guid", From::Contact}, {"empguid", From::Emp}}},
        {"case.getempcaseaccessright", {{"caseguid", From::Case}, {"empguid", From::Emp}}},
        {"case.gethourchargecaseright", {{"caseguid", From::Case}, {"empguid", From::Emp}}},
        {"case.gethourchargeitem", {{"guid", From::Hour}, {"empguid", From::Emp}}},
        {"case.gethourchargeitemaccessright", {{"guid", From::Hour}, {"empguid", From::Emp}}},
        {"case.gettransitem", {{"guid", From::Fee}, {"caseguid", From::Case}}},
        {"case.rpt.getcasecontactbyguid", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"case.rpt.getcasehourratebyguid", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"case.rpt.getcaseinfobyguid", {{"guid", From::Case}, {"empguid", From::Emp}}},
        {"con.getcontactrights", {{"userguid", From::User}, {"resguid", From::Contact}}},
        {"con.getcontactitem", {{"guid", From::Contact}, {"empguid", From::Emp}}},
        {"con.getlinkmanlist", {{"guid", From::Contact}, {"empguid", From::Emp}}},
        {"pco.AccValidateFun", {{"UserGUID", From::User}, {"uid", From::Text, "case.new"}}},
        {"pco.AccValidateRes",
         {{"userguid", From::User}, {"resguid", From::Case}, {"uid", From::Text, "case.trans.view"},
          {"ResType", From::Text, "1"}}},
        {"pco.getfuncrightstamp", {}},
        {"pm.getappointmentitem", {{"guid", From::Appointment}, {"empguid", From::Emp}}},
        {"pm.gettaskitem", {{"guid", From::Task}, {"empguid", From::Emp}}},
    };
    return reads;
}

QString xmlText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The names of the definitions the files mark, and the statements of each.
std::map<QString, QStringList> markedInFiles()
{
    std::map<QString, QStringList> marked;
    for (const QString &file : funclibFiles()) {
        pelk::xml::Document doc;
        EXPECT_TRUE(doc.loadXml(xmlText(file))) << file.toStdString();
        const QString marks = QStringLiteral("functiondef[@plan='generic']");
        for (const pelk::xml::Node &def : doc.documentElement().selectNodes(marks)) {
            QStringList &statements = marked[def.attribute(QStringLiteral("name"))];
            const QString texts = QStringLiteral("function/param[@name='sql' or @name='csql' or @name='sqlcount']");
            for (const pelk::xml::Node &sql : def.selectNodes(texts))
                statements.append(sql.text());
        }
    }
    return marked;
}

class FirmDbGenericPlanTest : public FirmDbFuncTest
{
protected:
    // What one case holds of each kind of row the marked reads find, and who looks.
    struct Keys
    {
        QString caseGuid, caseId, contact, fee, doc, ref, hour, task, appointment, emp, user;
    };

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FirmDbFuncTest::SetUp());
        for (const QString &file : funclibFiles()) {
            QString report;
            ASSERT_TRUE(m_defs.LoadFunctionDefs(file, report)) << m_defs.GetLastError().toStdString();
        }
    }

    // A small firm: each case has a party that is an organisation with a person linked to it, an hour
    // rate and a commission share, a fee with a payment, a document, a material, a billable hour, a
    // task and an appointment, each its owner's.
    std::vector<Keys> buildFirm()
    {
        CaseRuleFirm firm(*m_conn, 5309);
        firm.build(8, 6, 40);
        std::vector<Keys> cases;
        m_conn->beginTransaction();
        int n = 0;
        for (const QString &caseGuid : firm.caseGuids()) {
            Keys k;
            k.caseGuid = caseGuid;
            auto rs = m_conn->execute(pelk::db::Statement{
                QStringLiteral("SELECT case_id, COALESCE(charge_emp_guid, '') FROM d_case WHERE _guid_ = $1"), {caseGuid}});
            k.caseId = rs->field(0).value().toString();
            const QString owner = rs->field(1).value().toString();
            const QVariant emp = owner.isEmpty() ? QVariant() : QVariant(owner);
            k.emp = owner;
            k.contact = firm.guid('C', n);
            k.fee = firm.guid('1', n);
            k.doc = firm.guid('3', n);
            k.ref = firm.guid('4', n);
            k.hour = firm.guid('5', n);
            k.task = firm.guid('6', n);
            k.appointment = firm.guid('7', n);
            execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, company_flag, share_level, "
                                   "share_content, create_emp_guid) VALUES ($1, $2, $3, 1, $4, 7, $5)"),
                    {k.contact, QStringLiteral("G%1").arg(n), QStringLiteral("公司%1").arg(n), n % 2, emp});
            const QString person = firm.guid('C', 100 + n);
            execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, share_level, share_content) "
                                   "VALUES ($1, $2, $3, 1, 7)"),
                    {person, QStringLiteral("G%1").arg(100 + n), QStringLiteral("联系人%1").arg(n)});
            if (!owner.isEmpty())
                execute(QStringLiteral("INSERT INTO d_contact_linkman (company_guid, contact_guid, emp_guid) VALUES ($1, $2, $3)"),
                        {k.contact, person, owner});
            execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                                   "VALUES ($1, $2, $3, 4)"),
                    {caseGuid, k.contact, QStringLiteral("公司%1").arg(n)});
            execute(QStringLiteral("INSERT INTO d_case_hour_rate (case_guid, emp_guid, hour_rate) VALUES ($1, $2, 500)"),
                    {caseGuid, emp});
            execute(QStringLiteral("INSERT INTO d_case_commission_rate (case_guid, emp_guid, commission_rate) VALUES ($1, $2, 0.3)"),
                    {caseGuid, emp});
            execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, case_guid, emp_guid, trans_type, recvable_amt) "
                                   "VALUES ($1, $2, $3, 1, 300)"),
                    {k.fee, caseGuid, emp});
            execute(QStringLiteral("INSERT INTO d_case_trans (_guid_, _pguid_, case_guid, trans_type, recv_amt) "
                                   "VALUES ($1, $2, $3, 5, 100)"),
                    {firm.guid('2', n), k.fee, caseGuid});
            execute(QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, update_emp_guid) VALUES ($1, $2, $3, $4)"),
                    {k.doc, caseGuid, QStringLiteral("文书%1").arg(n), emp});
            execute(QStringLiteral("INSERT INTO d_case_ref (_guid_, case_guid, ref_title, create_emp_guid) VALUES ($1, $2, $3, $4)"),
                    {k.ref, caseGuid, QStringLiteral("资料%1").arg(n), emp});
            execute(QStringLiteral("INSERT INTO d_case_hour_charge (_guid_, case_guid, emp_guid, hour_rate, charge_desc, "
                                   "start_time, end_time) VALUES ($1, $2, $3, 500, '阅卷', $4, $5)"),
                    {k.hour, caseGuid, emp, QDateTime(QDate(2026, 3, 2), QTime(9, 0)), QDateTime(QDate(2026, 3, 2), QTime(10, 30))});
            execute(QStringLiteral("INSERT INTO d_pm_task (_guid_, case_guid, emp_guid, create_emp_guid, task_subject) "
                                   "VALUES ($1, $2, $3, $3, '开庭准备')"),
                    {k.task, caseGuid, emp});
            execute(QStringLiteral("INSERT INTO d_pm_appointment (_guid_, case_guid, emp_guid, private_flag, app_subject) "
                                   "VALUES ($1, $2, $3, $4, '会见')"),
                    {k.appointment, caseGuid, emp, n % 2});
            cases.push_back(k);
            ++n;
        }
        m_conn->commit();
        m_conn->execute(QStringLiteral("ANALYZE"));
        // The viewers: each case's owner, two other employees, one no table knows, and none.
        std::map<QString, QString> users;
        for (auto rs = m_conn->execute(QStringLiteral("SELECT emp_guid, _guid_ FROM s_user WHERE emp_guid IS NOT NULL"));
             !rs->atEnd(); rs->moveNext())
            users[rs->field(0).value().toString()] = rs->field(1).value().toString();
        const QStringList viewers{firm.employeeGuids().at(0), firm.employeeGuids().at(3),
                                  QStringLiteral("{90000000-0000-0000-0000-000000000009}"), QString()};
        std::vector<Keys> looks;
        for (const Keys &k : cases) {
            QStringList who = viewers;
            if (!k.emp.isEmpty())
                who.prepend(k.emp);
            for (const QString &emp : who) {
                Keys look = k;
                look.emp = emp;
                look.user = users.count(emp) ? users.at(emp) : QStringLiteral("{90000000-0000-0000-0000-00000000000F}");
                looks.push_back(look);
            }
        }
        return looks;
    }

    static Params paramsOf(const Marked &read, const Keys &k)
    {
        Params params;
        for (const Value &v : read.values) {
            const QString *from = nullptr;
            switch (v.from) {
            case From::Case: from = &k.caseGuid; break;
            case From::CaseId: from = &k.caseId; break;
            case From::Contact: from = &k.contact; break;
            case From::Fee: from = &k.fee; break;
            case From::Doc: from = &k.doc; break;
            case From::Ref: from = &k.ref; break;
            case From::Hour: from = &k.hour; break;
            case From::Task: from = &k.task; break;
            case From::Appointment: from = &k.appointment; break;
            case From::Emp: from = &k.emp; break;
            case From::User: from = &k.user; break;
            case From::Text: break;
            }
            params.emplace_back(QString::fromLatin1(v.param), from ? *from : QString::fromUtf8(v.text));
        }
        return params;
    }

    // The statement the definition runs for the values, as the backend receives it.
    pelk::db::Statement compiled(const QString &function, const Params &params)
    {
        PdaeFunctionCall call;
        call.SetFunctionName(function);
        for (const auto &[name, value] : params)
            call.AddParam(name, value);
        EXPECT_TRUE(m_defs.CompileFunction(call)) << function.toStdString() << ": " << m_defs.GetLastError().toStdString();
        return call.GetStatement(QStringLiteral("sql")).Statement;
    }

    // Every row, each as its values joined by tabs.
    // The rows as text; a column of the server's clock (the hour item's "cur_time") by its name only,
    // since two runs may read it in different seconds.
    QStringList table(const pelk::db::Statement &statement)
    {
        QStringList lines;
        for (auto rs = m_conn->execute(statement); !rs->atEnd(); rs->moveNext()) {
            QStringList values;
            for (qint32 i = 0; i < rs->fieldCount(); ++i) {
                const pelk::db::Field &field = rs->field(i);
                if (field.name() == u"cur_time")
                    values << QStringLiteral("<clock>");
                else
                    values << (field.value().isNull() ? QStringLiteral("<null>") : field.value().toString());
            }
            lines << values.join(u'\t');
        }
        return lines;
    }

    clsPdaeFunctionDefLibrary m_defs;
};

} // namespace

// The marks stand on reads by key only: a statement whose best plan depends on its values (a
// pattern, a filter that an empty value switches off) is planned for them.
TEST_P(FirmDbGenericPlanTest, MarkedDefinitionsAreReadsByKey)
{
    const std::map<QString, QStringList> marked = markedInFiles();
    QStringList listed;
    for (const Marked &read : markedReads())
        listed << QString::fromLatin1(read.function);
    QStringList inFiles;
    for (const auto &entry : marked)
        inFiles << entry.first;
    listed.sort();
    EXPECT_EQ(inFiles, listed);

    const QRegularExpression pattern(QStringLiteral("\\bLIKE\\b"), QRegularExpression::CaseInsensitiveOption);
    // "'%x%' = '' OR ...", "(SELECT '%x%') IN ('', '-1') OR ...", "COALESCE('%x%', '') <> '' OR ...":
    // a filter that one value switches off.
    const QRegularExpression optional(
        QStringLiteral("'%\\w+%'\\)?(, ''\\))?\\s*(=\\s*''|<>\\s*''|\\bIN\\s*\\(\\s*''[^)]*\\))\\s*OR\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // As the case list's filters stand.
    const QString list = definitionStatement(QStringLiteral("case.xml"), QStringLiteral("case.getcaselist"), {});
    ASSERT_TRUE(optional.match(list).hasMatch());
    const QRegularExpression byKey(QStringLiteral("[\\w.]+\\s*=\\s*(upper\\(|lower\\(|\\(SELECT (upper\\()?)?'%\\w+%'"));
    for (const auto &[name, statements] : marked) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_FALSE(statements.isEmpty());
        for (const QString &sql : statements) {
            EXPECT_FALSE(pattern.match(sql).hasMatch()) << sql.toStdString();
            EXPECT_FALSE(optional.match(sql).hasMatch()) << optional.match(sql).captured(0).toStdString();
            if (sql.contains(u'%')) {
                EXPECT_TRUE(byKey.match(sql).hasMatch()) << sql.toStdString();
            }
        }
        const auto def = m_defs.GetItemByName(name);
        ASSERT_TRUE(def);
        EXPECT_TRUE(def->GenericPlan());
    }
}

// The plan made once for any values answers as the plan made for each call's values, on PostgreSQL
// where the two differ; each read finds rows. Through the engine, the marked definition answers as
// many rows.
TEST_P(FirmDbGenericPlanTest, GenericPlanAnswersAsTheCustomPlan)
{
    const std::vector<Keys> looks = buildFirm();
    if (!isSqlite())
        m_conn->execute(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
    for (const Marked &read : markedReads()) {
        const QString function = QString::fromLatin1(read.function);
        SCOPED_TRACE(function.toStdString());
        qsizetype found = 0;
        for (const Keys &look : looks) {
            SCOPED_TRACE(look.caseGuid.toStdString() + " viewer " + look.emp.toStdString());
            const Params params = paramsOf(read, look);
            pelk::db::Statement custom = compiled(function, params);
            ASSERT_FALSE(custom.text.isEmpty());
            ASSERT_TRUE(custom.genericPlan);
            custom.genericPlan = false;
            const QStringList expected = table(custom);
            pelk::db::Statement generic = custom;
            generic.genericPlan = true;
            EXPECT_EQ(table(generic), expected);
            EXPECT_EQ(qsizetype(rows(function, params).size()), expected.size());
            found += expected.size();
        }
        EXPECT_GT(found, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FirmDbGenericPlanTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
