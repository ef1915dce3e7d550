// SPDX-License-Identifier: GPL-3.0-or-later
// The contact windows' reads on a firm at scale, against the raw queries of the same rows on the bare
// backend: the card of one contact, a name search of 50 rows, the conflict check of a case's four
// parties, and the management list of shared contacts filled into a model. Each on a hundredth of
// the firm and on the whole firm, with the growth of each ratio between the two.
#include "BenchCases.h"
#include "ScaleFirm.h"
#include "ScaleBenchCalls.h"

#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"

#include "PelkError.h"
#include "SeededFirmDatabase.h"
#include "XmlDocument.h"

#include <QtCore/QByteArrayList>
#include <QtGui/QStandardItemModel>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace pelk::bench {

namespace {

// Goes into the table with each case row as the target for the ratio of engine time to raw time: a
// call of 6 ms against a raw query of 2 ms sits exactly on it.
constexpr double kTarget = 3.0;
// Target for a ratio at a later scale divided by the ratio at the first scale, so a case going
// from 2.0x to 3.0x sits exactly on it.
constexpr double kGrowthTarget = 1.5;

// Shared by the raw name search and the raw shared list. It names its tables by alias, so a query
// using it must join d_contact as k, the contact's own employee row as e and the employee in
// charge as m.
const QByteArray kListColumns =
    "k._guid_, k.create_emp_guid, k.charge_emp_guid, k.share_level, k.share_content, k.company_flag, k.display_name, "
    "k.contact_id, k.initials_name, e.emp_id, e.emp_initials, e.emp_type, k.contact_type, k.gender, k.customer_flag, "
    "k.company_name, k.job_title, k.tel_o, k.tel_f, k.tel_h, k.tel_m, k.email, k.website, k.address, k.zipcode, "
    "k.remark, m.emp_name";

// A model filled with the rows of a result, as a list shows them: one item per cell.
void fillModel(QStandardItemModel &model, const QString &result)
{
    // Both overloads empty the model first, so repeated timed runs do not pile up rows, and
    // dropping the previous fill counts on either side of the comparison.
    model.clear();
    xml::Document doc;
    // A result that cannot be parsed ends the case here, since it would otherwise be timed as a
    // very fast empty list.
    if (!doc.loadXml(result))
        fail(QStringLiteral("the result does not read"));
    const QList<xml::Node> rows = doc.documentElement().selectNodes(QStringLiteral("row"));
    // The first row element is left out of the model: 51 elements give 50 model rows, and none or
    // one gives an empty model.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        QList<QStandardItem *> items;
        for (const xml::Node &col : rows[r].selectNodes(QStringLiteral("col")))
            items << new QStandardItem(col.attribute(QStringLiteral("value")));
        // The model takes ownership of the items, which is why they are allocated with new and not
        // deleted here.
        model.appendRow(items);
    }
}

// The raw side of the list case. It starts at row 0 and builds one item per cell as the other
// overload does, so the two sides differ in how the rows are obtained and parsed and not in how
// the model is filled.
void fillModel(QStandardItemModel &model, const std::vector<QStringList> &rows)
{
    model.clear();
    for (const QStringList &row : rows) {
        QList<QStandardItem *> items;
        for (const QString &cell : row)
            items << new QStandardItem(cell);
        model.appendRow(items);
    }
}

// One case at one scale: its timings, and the row counts of both sides, taken from one run each
// before the timing. The name is also the key by which ratios are compared between scales, so it
// must stay the same at each scale.
struct Measured
{
    std::string name;
    PairResult result;
    qint64 rows = 0;
    qint64 rawRows = 0;
};

// Runs the four cases on one engine opened for this firm. Each block builds its call and raw
// statements outside the timed lambdas, runs both sides once for the row counts, then hands both
// to runPairs. The blocks share only the engine, the firm and the output.
std::vector<Measured> measure(const ScaleFirmDatabase &db, const Options &options)
{
    const ScaleFirm &firm = db.firm();
    PdaeDbAccessEngine engine;
    const QString failure = firmdb::test::openInstalledEngine(engine, db.connectionString());
    if (!failure.isEmpty())
        fail(QStringLiteral("the engine does not open: ") + failure);
    const bool sqlite = db.backend() == Backend::Sqlite;
    // Statements are written once with ?1 style placeholders and handed over together with their
    // forPg text, so one wording serves both backends.
    auto raw = [&](const QByteArray &sql) { return std::make_unique<RawQuery>(db, sql, forPg(sql)); };
    std::vector<Measured> out;
    const int pairs = options.pairs;

    // The card: the contact as the viewer sees it, against its row by primary key.
    {
        const QString card = call(QStringLiteral("con.getcontactitem"),
                                  {{QStringLiteral("guid"), firm.cardContactGuid}, {QStringLiteral("empguid"), firm.viewerEmpGuid}});
        auto pk = raw("SELECT * FROM d_contact WHERE _guid_ = ?1");
        const QByteArrayList key{firm.cardContactGuid.toLatin1()};
        Measured m{"contact card", {}, runCall(engine, card), qint64(pk->run(key).size())};
        m.result = runPairs(pairs, 20, [&] { runCall(engine, card); }, [&] { pk->run(key); });
        out.push_back(m);
    }
    // The name search of 50 rows, against the same pattern on the table.
    {
        // The search name is wrapped in asterisks here and in percent signs for the raw query
        // below, so both look for it anywhere in the display name.
        std::vector<std::pair<QString, QString>> params{
            {QStringLiteral("empguid"), firm.viewerEmpGuid}, {QStringLiteral("findid"), QString()},
            {QStringLiteral("findname"), u'*' + firm.searchName + u'*'}, {QStringLiteral("findtel"), QString()},
            {QStringLiteral("findaddress"), QString()}, {QStringLiteral("findemail"), QString()},
            {QStringLiteral("findpersonal"), QString()}, {QStringLiteral("findremark"), QString()},
            {QStringLiteral("inccompany"), QStringLiteral("1")}, {QStringLiteral("incperson"), QStringLiteral("1")},
            {QStringLiteral("contacttype"), QStringLiteral("-1")}, {QStringLiteral("customer"), QStringLiteral("-1")},
            {QStringLiteral("emp"), QString()}};
        const QString search = call(QStringLiteral("con.findcontactlistbyname"), params);
        // The left joins keep contacts that have no employee row or nobody in charge. No LIMIT is
        // set, so the number of rows depends on how many names in the firm match.
        auto like = raw("SELECT " + kListColumns + " FROM d_contact k LEFT JOIN d_emp e ON e.contact_guid = k._guid_ "
                        "LEFT JOIN d_emp m ON m._guid_ = k.charge_emp_guid WHERE lower(k.display_name) LIKE ?1 "
                        "ORDER BY k.display_name");
        // The query lowers the column but not the pattern, and PostgreSQL's LIKE heeds case, so
        // searchName has to be lower case already.
        const QByteArrayList pattern{"%" + firm.searchName.toUtf8() + "%"};
        Measured m{"name search", {}, runCall(engine, search), qint64(like->run(pattern).size())};
        m.result = runPairs(pairs, 2, [&] { runCall(engine, search); }, [&] { like->run(pattern); });
        out.push_back(m);
    }
    // The conflict check of a case's four parties: the staff and the client test of each, against
    // the rows they read.
    {
        // Two calls per party, so four parties make eight. Their text is built once, which keeps
        // that work out of the timing.
        std::vector<QString> calls;
        for (const QString &party : firm.partiesContactGuids) {
            calls.push_back(call(QStringLiteral("case.chkcontactemployeeinfo"), {{QStringLiteral("guid"), party}}));
            calls.push_back(call(QStringLiteral("case.chkcontactcustomerinfo"),
                                 {{QStringLiteral("guid"), party},
                                  {QStringLiteral("caseguid"), firm.partiesCaseGuid},
                                  {QStringLiteral("userguid"), firm.viewerUserGuid}}));
        }
        // The left join returns a row for a contact who is not an employee too, with the employee
        // columns null.
        auto staff = raw("SELECT k.display_name, e._guid_, e.leave_date FROM d_contact k "
                         "LEFT JOIN d_emp e ON e.contact_guid = k._guid_ WHERE k._guid_ = ?1");
        // The subquery finds the newest other case in which the party is a contact of type 4 or 5
        // and which the viewer may see, with the guid settling equal dates. Without such a case it
        // gives null and the contact's row still comes back.
        auto client = raw("SELECT k.display_name, k.customer_flag, (SELECT cc.case_guid FROM d_case_contact cc "
                          "JOIN d_case c ON c._guid_ = cc.case_guid WHERE cc.contact_guid = k._guid_ "
                          "AND cc.case_contact_type IN (4, 5) AND cc.case_guid <> ?2 "
                          "AND EXISTS (SELECT 1 FROM v_case_right r WHERE r.case_guid = c._guid_ "
                          "AND r.user_guid = ?3 AND r.view_flag = 1) "
                          "ORDER BY c.create_date DESC, c._guid_ DESC LIMIT 1) FROM d_contact k WHERE k._guid_ = ?1");
        auto system = [&] {
            qint64 rows = 0;
            for (const QString &c : calls)
                rows += runCall(engine, c);
            return rows;
        };
        // Values are bound by position: the party is ?1, the case under check ?2 and the viewing
        // user ?3. The sum of rows serves for the count, and the timed run drops it.
        auto baseline = [&] {
            qint64 rows = 0;
            for (const QString &party : firm.partiesContactGuids) {
                rows += qint64(staff->run({party.toLatin1()}).size());
                rows += qint64(client->run({party.toLatin1(), firm.partiesCaseGuid.toLatin1(), firm.viewerUserGuid.toLatin1()}).size());
            }
            return rows;
        };
        Measured m{"conflict check, 4 parties", {}, system(), baseline()};
        m.result = runPairs(pairs, 10, [&] { system(); }, [&] { baseline(); });
        out.push_back(m);
    }
    // The management list of contacts other employees share, filled into a model as the window
    // shows it, against the raw rows filled into the same model.
    {
        const QString list = call(QStringLiteral("con.getcontactlist_sharednotcustomer"),
                                  {{QStringLiteral("empguid"), firm.viewerEmpGuid},
                                   {QStringLiteral("inccompany"), QStringLiteral("1")},
                                   {QStringLiteral("incperson"), QStringLiteral("1")}});
        // A null creator or person in charge fails the <> test, so such contacts are not among the
        // raw rows.
        auto shared = raw("SELECT " + kListColumns + " FROM d_contact k LEFT JOIN d_emp e ON e.contact_guid = k._guid_ "
                          "LEFT JOIN d_emp m ON m._guid_ = k.charge_emp_guid WHERE k.share_level = 1 "
                          "AND k.customer_flag = 0 AND k.create_emp_guid <> ?1 AND k.charge_emp_guid <> ?1 "
                          "ORDER BY k.display_name");
        const QByteArrayList viewer{firm.viewerEmpGuid.toLatin1()};
        // One model and one answer string serve all runs, so each fill clears what the other side
        // left behind.
        QStandardItemModel model;
        QString answer;
        Measured m{"shared contacts list", {}, runCall(engine, list, &answer), qint64(shared->run(viewer).size())};
        // A workstation reads the list again and again: the runs before PostgreSQL settles on its plan
        // for any values (its sixth) are not the ones measured.
        for (int i = 0; i < 6; ++i)
            runCall(engine, list, &answer);
        // A third of the usual pairs, but at least three: 30 pairs become 10, and 6 become 3
        // rather than 2. Parsing the answer and filling the model are both inside the timed part.
        m.result = runPairs(std::max(3, pairs / 3), 1,
                            [&] {
                                runCall(engine, list, &answer);
                                fillModel(model, answer);
                            },
                            [&] { fillModel(model, shared->run(viewer)); });
        out.push_back(m);
    }
    (void)sqlite;
    return out;
}

} // namespace

void runContactScaleCases(const Options &options, const std::vector<Backend> &backends,
                          const std::vector<double> &chosen, Table &table)
{
    // Scales given by the caller replace the defaults entirely. Their order matters, because the
    // first one is the base for growth whether or not it is the smallest.
    const std::vector<double> scales =
        !chosen.empty() ? chosen : std::vector<double>{options.quick ? 0.001 : 0.01, options.quick ? 0.1 : 1.0};
    for (const Backend backend : backends) {
        // Made anew for each backend, so growth is worked out within one backend.
        std::map<std::string, double> first;
        for (const double scale : scales) {
            const std::string scaleText = format("%g", scale);
            std::fprintf(stderr, "%s: making a firm at scale %s\n", backendName(backend), scaleText.c_str());
            // Released at the end of each pass, so one firm is gone before the next is made.
            std::unique_ptr<ScaleFirmDatabase> db;
            std::vector<Measured> results;
            std::string missing;
            try {
                // results is assigned only when measure returns, so an Error in a late case also
                // discards the cases already timed at this scale.
                db = std::make_unique<ScaleFirmDatabase>(backend, ScaleFirmSize::at(scale));
                results = measure(*db, options);
            } catch (const Error &e) {
                missing = e.description().toStdString();
            }
            if (!missing.empty()) {
                // A single row with the reason stands for all the cases of this scale, and the
                // loop goes on to the next. If this was the first scale, first stays empty and
                // later scales get no growth rows.
                Row row{"contact cases", backendName(backend), "scale " + scaleText, {}, {}, 0, kTarget, missing};
                table.add(row);
                continue;
            }
            for (const Measured &m : results) {
                Row row{m.name + " (scale " + scaleText + ")", backendName(backend),
                        std::to_string(m.rows) + " / raw " + std::to_string(m.rawRows),
                        milliseconds(m.result.system), milliseconds(m.result.baseline), m.result.ratio, kTarget, {}};
                table.add(row);
                // Comparing doubles for equality works here because both values come from the same
                // vector.
                if (scale == scales.front()) {
                    first[m.name] = m.result.ratio;
                } else if (first.count(m.name) && first[m.name] > 0) {
                    // Later scales are compared with the first, not with the one before. A ratio
                    // of 1.8 at 0.01 and 2.7 at 1 gives a growth of 1.5. The two time columns hold
                    // these ratios here, the later one first.
                    Row growth{m.name + ": ratio growth", backendName(backend),
                               "scale " + format("%g", scales.front()) + " -> " + scaleText, format("%.2fx", m.result.ratio),
                               format("%.2fx", first[m.name]), m.result.ratio / first[m.name], kGrowthTarget, {}};
                    table.add(growth);
                }
            }
        }
    }
}

} // namespace pelk::bench
