// SPDX-License-Identifier: GPL-3.0-or-later
// The case right and the case reads on a firm at scale, against the raw queries of the same rows:
//   - one case right check ("pco.AccValidateRes") through the engine, against the raw primary-key read
//     of the case row, the statement prepared once;
//   - the case window's six tabs for the case of 50 documents and 200 fees: each tab's right check and
//     reads as the window makes them, the answers loaded into the data list, against the raw queries
//     of the same rows and a bare QStandardItemModel filled with them;
//   - the case management list of other lawyers' cases as the window reads and shows it, against the
//     raw query of the same rows (their keys given) and a bare model filled with them;
//   - the case finder's search over every case the viewer may view, and its search for a name, each
//     answer loaded into the finder's case list, against the same raw query and model;
//   - the document search over every document the viewer may read, as the document finder runs it,
//     its answer loaded into a data list, against the raw query of the same rows and a bare model.
// Each at a hundredth and at the full firm in one run, with the growth of each ratio between the two.
#include "BenchCases.h"
#include "BenchRows.h"
#include "ScaleFirm.h"

#include "CaseTransPage.h"
#include "CaseTransTabRules.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "PcuDataset.h"
#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"
#include "PdaeTransactionCall.h"
#include "PucCaseList.h"
#include "PucDataList.h"
#include "SeededFirmDatabase.h"
#include "XmlDocument.h"

#include "PelkConvert.h"
#include "PelkError.h"

#include <QtCore/QDate>
#include <QtGui/QStandardItemModel>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pelk::bench {

namespace {

using Rows = std::vector<QStringList>;

// One statement of the raw baselines, prepared once on the bare API and run with text values; every
// cell read into a string. Written with "?" markers; PostgreSQL gets $1..$n.
class RawQuery
{
public:
    RawQuery(const ScaleFirmDatabase &db, RawSqlite *sqlite, RawPg *pg, const char *sql) : m_sqlite(sqlite), m_pg(pg)
    {
        QByteArray text(sql);
        if (db.backend() == Backend::Sqlite) {
            m_statement = sqlite->prepare(text);
            m_params = sqlite3_bind_parameter_count(m_statement);
            return;
        }
        QByteArray numbered;
        for (const char c : text) {
            if (c == '?')
                numbered += "$" + QByteArray::number(++m_params);
            else
                numbered += c;
        }
        m_name = "bench_raw_" + QByteArray::number(++s_count);
        pg->prepare(m_name, numbered, 0);
    }
    ~RawQuery() { sqlite3_finalize(m_statement); }
    RawQuery(const RawQuery &) = delete;
    RawQuery &operator=(const RawQuery &) = delete;

    Rows run(const QList<QByteArray> &values)
    {
        Rows rows;
        if (m_statement) {
            for (int i = 0; i < m_params; ++i)
                sqlite3_bind_text(m_statement, i + 1, values.at(i).constData(), int(values.at(i).size()),
                                  SQLITE_TRANSIENT);
            const int columns = sqlite3_column_count(m_statement);
            while (sqlite3_step(m_statement) == SQLITE_ROW) {
                QStringList cells;
                cells.reserve(columns);
                for (int c = 0; c < columns; ++c) {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, c));
                    cells.append(QString::fromUtf8(text, sqlite3_column_bytes(m_statement, c)));
                }
                rows.push_back(std::move(cells));
            }
            sqlite3_reset(m_statement);
            return rows;
        }
        std::vector<const char *> pointers;
        for (int i = 0; i < m_params; ++i)
            pointers.push_back(values.at(i).constData());
        PGresult *result = PQexecPrepared(m_pg->handle(), m_name.constData(), m_params, pointers.data(), nullptr,
                                          nullptr, 0);
        if (PQresultStatus(result) != PGRES_TUPLES_OK && PQresultStatus(result) != PGRES_COMMAND_OK) {
            PQclear(result);
            m_pg->failLast();
        }
        for (int r = 0; r < PQntuples(result); ++r) {
            QStringList cells;
            for (int c = 0; c < PQnfields(result); ++c)
                cells.append(QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
            rows.push_back(std::move(cells));
        }
        PQclear(result);
        return rows;
    }

private:
    static inline int s_count = 0;
    RawSqlite *m_sqlite = nullptr;
    RawPg *m_pg = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QByteArray m_name;
    int m_params = 0;
};

// The rows of result XML as maps; the header row (index 0) left out.
std::vector<std::map<QString, QString>> rowsOfXml(const QString &xml)
{
    std::vector<std::map<QString, QString>> rows;
    xml::Document doc;
    if (xml.isEmpty() || !doc.loadXml(xml))
        return rows;
    const xml::Node root = doc.documentElement();
    QList<xml::Node> rowNodes;
    if (root.nodeName() == u"row")
        rowNodes.append(root); // the first row alone
    else
        rowNodes = root.selectNodes(QStringLiteral("row[@index!='0']"));
    for (const xml::Node &r : rowNodes) {
        std::map<QString, QString> row;
        for (const xml::Node &col : r.selectNodes(QStringLiteral("col")))
            row[col.attribute(QStringLiteral("name"))] = col.attribute(QStringLiteral("value"));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A data list showing every field of an answer, keyed by its first field.
std::unique_ptr<PucDataList> listFor(const QString &xml)
{
    QStringList fields;
    xml::Document doc;
    if (doc.loadXml(xml)) {
        const xml::Node header = doc.documentElement().selectSingleNode(QStringLiteral("row"));
        if (!header.isNull())
            for (const xml::Node &col : header.selectNodes(QStringLiteral("col")))
                fields.append(col.attribute(QStringLiteral("name")));
    }
    if (fields.isEmpty())
        fields.append(QStringLiteral("_guid_"));
    xml::Document def;
    xml::Node root = def.appendChild(def.createElement(QStringLiteral("def")));
    for (const QString &field : fields) {
        xml::Node col = root.appendChild(def.createElement(QStringLiteral("col")));
        col.setAttribute(QStringLiteral("field"), field);
        col.setAttribute(QStringLiteral("caption"), field);
        col.setAttribute(QStringLiteral("width"), QStringLiteral("80"));
    }
    auto list = std::make_unique<PucDataList>();
    list->resize(900, 600);
    if (!list->InitializeList(def.xml(), fields.contains(QStringLiteral("_guid_")) ? QStringLiteral("_guid_") : fields.front()))
        fail(list->GetLastError());
    return list;
}

QString get(PdaeDbAccessEngine &engine, const QString &function, const std::vector<std::pair<QString, QString>> &params,
            bool firstRowOnly = false)
{
    PcuGeneralItems items;
    for (const auto &[name, value] : params)
        items.Add(name, value);
    QString xml;
    if (!engine.SimpleGetDataItem(function, &items, xml, firstRowOnly))
        fail(function + QStringLiteral(": ") + engine.GetLastError());
    return xml;
}

// A transaction of reads of one case as the case window's data class sends it.
QString transaction(PdaeDbAccessEngine &engine, const QString &caseGuid, const QString &empGuid,
                    const std::vector<std::pair<QString, QString>> &calls, bool addIndex)
{
    PdaeTransactionCall trans;
    PdaeFunctionCall call;
    qint32 index = 0;
    for (const auto &[id, function] : calls) {
        call.Reset();
        call.SetFunctionGUID(id);
        call.AddParam(QStringLiteral("guid"), caseGuid);
        call.AddParam(QStringLiteral("empguid"), empGuid);
        if (addIndex)
            call.AddParam(QStringLiteral("index"), QString::number(++index));
        call.SetFunctionName(function);
        if (!trans.AddFunction(call))
            fail(trans.GetLastError());
    }
    QString transXml, result;
    if (!trans.Save(transXml) || !engine.RunTransaction(transXml, result))
        fail(QStringLiteral("transaction: ") + engine.GetLastError());
    return result;
}

const char *const kTabRights[6] = {"case.general.view", "case.con.view", "case.task.view",
                                   "case.doc.view",     "case.trans.view", "case.ref.view"};

struct Measured
{
    double ratio = 0;
    bool ran = false;
};

class FirmCases
{
public:
    FirmCases(const ScaleFirmDatabase &db, const Options &options, Table &table)
        : m_db(db), m_options(options), m_table(table), m_backend(backendName(db.backend())),
          m_scale(format("%g", db.firm().size.scale))
    {
        const QString error = firmdb::test::openInstalledEngine(m_engine, db.connectionString());
        if (!error.isEmpty())
            fail(error);
        if (db.backend() == Backend::Sqlite)
            m_sqlite = std::make_unique<RawSqlite>(db.sqliteFile());
        else
            m_pg = std::make_unique<RawPg>(db.conninfo());
    }

    std::unique_ptr<RawQuery> raw(const char *sql) { return std::make_unique<RawQuery>(m_db, m_sqlite.get(), m_pg.get(), sql); }

    QString firstCell(const char *sql, const QList<QByteArray> &values)
    {
        const Rows rows = raw(sql)->run(values);
        return rows.empty() || rows.front().isEmpty() ? QString() : rows.front().front();
    }

    Measured rightCheck()
    {
        const ScaleFirm &f = m_db.firm();
        // A case shared to the viewer by a sharing row of his own, with the key that row grants.
        const Rows shared = raw("SELECT a.res_guid, COALESCE(g.res_uid, 'case.general.view') FROM d_access_res a "
                                "JOIN s_sys_res_func g ON g._guid_ = a.res_func_guid "
                                "WHERE a.res_type = 1 AND a.access_type = 1 AND a.user_guid = ? ORDER BY a._guid_")
                                ->run({f.viewerUserGuid.toUtf8()});
        const QString caseGuid = shared.empty() ? f.bigCaseGuid : shared.front().at(0);
        const QString key = shared.empty() ? QStringLiteral("case.general.view") : shared.front().at(1);
        const std::vector<std::pair<QString, QString>> params{{QStringLiteral("userguid"), f.viewerUserGuid},
                                                              {QStringLiteral("resguid"), caseGuid},
                                                              {QStringLiteral("uid"), key},
                                                              {QStringLiteral("ResType"), QStringLiteral("1")}};
        const auto answer = rowsOfXml(get(m_engine, QStringLiteral("pco.AccValidateRes"), params, true));
        const QString code = answer.empty() ? QStringLiteral("?") : answer.front().at(QStringLiteral("result_code"));
        auto pk = raw("SELECT * FROM d_case WHERE _guid_ = ?");
        const QByteArray guid = caseGuid.toUtf8();
        if (pk->run({guid}).size() != 1)
            fail(QStringLiteral("the case row was not read"));
        const PairResult r = runPairs(
            m_options.pairs, 50, [&] { get(m_engine, QStringLiteral("pco.AccValidateRes"), params, true); },
            [&] { pk->run({guid}); });
        add("case right check", QStringLiteral("%1 sharing rows, answer %2").arg(f.caseShareRows).arg(code), r, 3.0);

        // The check's statement alone, as the engine compiles it, through the database layer: what the
        // rule costs without the engine's result XML.
        const db::Statement statement = compiledStatement(QStringLiteral("pco.AccValidateRes"), params);
        db::Connection conn;
        conn.open(m_db.connectionString());
        const auto runStatement = [&] {
            auto rs = conn.execute(statement);
            for (; !rs->atEnd(); rs->moveNext())
                for (qint32 i = 0; i < rs->fieldCount(); ++i)
                    rs->field(i).value().toString();
        };
        const PairResult s = runPairs(m_options.pairs, 50, runStatement, [&] { pk->run({guid}); });
        add("case right statement, database layer", QStringLiteral("%1 sharing rows").arg(f.caseShareRows), s, 3.0);
        return {r.ratio, true};
    }

    Measured caseWindow()
    {
        const ScaleFirm &f = m_db.firm();
        const QString caseGuid = f.bigCaseGuid;
        const QString leadEmp = firstCell("SELECT charge_emp_guid FROM d_case WHERE _guid_ = ?", {caseGuid.toUtf8()});
        const QString leadUser = firstCell("SELECT _guid_ FROM s_user WHERE emp_guid = ?", {leadEmp.toUtf8()});
        const auto params = [&](bool withEmp) {
            std::vector<std::pair<QString, QString>> p{{QStringLiteral("guid"), caseGuid}};
            if (withEmp)
                p.push_back({QStringLiteral("empguid"), leadEmp});
            return p;
        };
        // The window's reads of each tab: its view right first, then its rows.
        std::map<int, std::unique_ptr<PucDataList>> lists;
        std::vector<std::unique_ptr<PucDataList>> transLists;
        qsizetype financeAnswerChars = 0;
        const auto systemRun = [&](bool makeLists) {
            qint64 rows = 0;
            for (int tab = 1; tab <= 6; ++tab) {
                const auto right = rowsOfXml(get(m_engine, QStringLiteral("pco.AccValidateRes"),
                                                 {{QStringLiteral("userguid"), leadUser},
                                                  {QStringLiteral("resguid"), caseGuid},
                                                  {QStringLiteral("uid"), QString::fromLatin1(kTabRights[tab - 1])},
                                                  {QStringLiteral("ResType"), QStringLiteral("1")}},
                                                 true));
                if (right.empty() || right.front().at(QStringLiteral("result_code")) != u"0")
                    fail(QStringLiteral("the lead lawyer was refused a tab: ")
                         + (right.empty() ? QStringLiteral("no answer") : right.front().at(QStringLiteral("result_str"))));
                if (tab == 1) {
                    // As the case window's data class reads it: the general row and its statistics
                    // row by one statement, outside a transaction.
                    PdaeFunctionCall call;
                    call.SetFunctionGUID(QStringLiteral("general"));
                    call.SetFunctionName(QStringLiteral("case.getcasedata_generalsfb"));
                    call.AddParam(QStringLiteral("guid"), caseGuid);
                    call.AddParam(QStringLiteral("empguid"), leadEmp);
                    QString callXml, resultXml;
                    if (!call.Save(callXml) || !m_engine.RunFunction(callXml, resultXml))
                        fail(QStringLiteral("the general tab's read: ") + m_engine.GetLastError());
                    PcuDataset dataset;
                    if (!dataset.Parse(resultXml))
                        fail(QStringLiteral("the general tab's answer is unreadable"));
                    continue;
                }
                if (tab == 5) {
                    // As the finance tab reads and shows it: one statement of the case's entries in
                    // a transaction, the answer read once into the tab's four lists and their footers.
                    const QString answer = transaction(m_engine, caseGuid, leadEmp,
                                                       {{QStringLiteral("trans"), QStringLiteral("case.getcasedata_transviews")}},
                                                       false);
                    if (makeLists) {
                        financeAnswerChars = answer.toUtf8().size();
                        for (qint32 v = 0; v < CaseTransTabRules::kViewCount; ++v) {
                            auto list = std::make_unique<PucDataList>();
                            list->resize(900, 600);
                            if (!list->InitializeList(CaseTransTabRules::ColumnDefinition(v), QStringLiteral("_guid_"), {},
                                                      {}, CaseTransTabRules::IsTreeView(v) ? QStringLiteral("_pguid_") : QString()))
                                fail(list->GetLastError());
                            list->ShowFooter(true);
                            transLists.push_back(std::move(list));
                        }
                    }
                    std::array<PucDataList *, 4> views{};
                    for (size_t v = 0; v < views.size(); ++v)
                        views[v] = transLists.at(v).get();
                    std::array<PucDataRows, 4> viewRows;
                    try {
                        CaseTransPage::LoadViews(answer, views, viewRows);
                    } catch (const Error &e) {
                        fail(QStringLiteral("the finance tab's answer is unreadable: ") + e.description());
                    }
                    for (qint32 v = 0; v < CaseTransTabRules::kViewCount; ++v) {
                        for (const auto &[field, text] : CaseTransTabRules::Totals(v, viewRows[size_t(v)]))
                            views[size_t(v)]->SetFooterText(field, text);
                        rows += views[size_t(v)]->DataCount();
                    }
                    continue;
                }
                const char *function = tab == 2   ? "case.getcasedata_contactlist"
                                       : tab == 3 ? "case.getcasedata_tasklist"
                                       : tab == 4 ? "case.getcasedata_doclist"
                                                  : "case.getcasedata_materiallist";
                const QString xml = get(m_engine, QString::fromLatin1(function), params(true));
                if (makeLists)
                    lists[tab] = listFor(xml);
                if (!lists[tab]->LoadWellFormatData(xml))
                    fail(lists[tab]->GetLastError());
                rows += lists[tab]->DataCount();
            }
            return rows;
        };
        const qint64 shown = systemRun(true);

        auto caseRow = raw("SELECT * FROM d_case WHERE _guid_ = ?");
        auto sfbRow = raw("SELECT * FROM d_case_sfb WHERE case_guid = ?");
        auto contacts = raw("SELECT cc._guid_, cc.contact_guid, cc.emp_guid, cc.case_contact_type, cc.case_contact_side, "
                            "cc.key_contact_flag, k.display_name, k.contact_id, k.tel_o, k.tel_m, k.email, k.address "
                            "FROM d_case_contact cc LEFT JOIN d_contact k ON k._guid_ = cc.contact_guid "
                            "WHERE cc.case_guid = ?");
        auto tasks = raw("SELECT * FROM d_pm_task WHERE case_guid = ?");
        auto apps = raw("SELECT * FROM d_pm_appointment WHERE case_guid = ?");
        auto alerts = raw("SELECT * FROM d_pm_alert WHERE case_guid = ?");
        auto docs = raw("SELECT d._guid_, d.doc_id, d.doc_title, d.doc_type, d.doc_category, d.doc_file_type, "
                        "d.file_name, d.update_time, d.remark FROM d_case_doc d WHERE d.case_guid = ?");
        auto trans = raw("SELECT t._guid_, t._pguid_, t.trans_type, t.trans_date, t.trans_desc, t.payee, t.payto, "
                         "t.recvable_amt, t.recv_amt, t.payable_amt, t.pay_amt, t.invoice_no, t.remark "
                         "FROM d_case_trans t WHERE t.case_guid = ?");
        auto refs = raw("SELECT * FROM d_case_ref WHERE case_guid = ?");
        const QByteArray guid = caseGuid.toUtf8();
        const auto baseline = [&] {
            caseRow->run({guid});
            sfbRow->run({guid});
            QStandardItemModel contactModel, taskModel, docModel, refModel, transModels[4];
            appendRows(contactModel, contacts->run({guid}));
            appendRows(taskModel, tasks->run({guid}));
            appendRows(taskModel, apps->run({guid}));
            appendRows(taskModel, alerts->run({guid}));
            appendRows(docModel, docs->run({guid}));
            const Rows transRows = trans->run({guid});
            for (QStandardItemModel &model : transModels)
                appendRows(model, transRows);
            appendRows(refModel, refs->run({guid}));
        };
        const qint64 docRows = qint64(docs->run({guid}).size());
        const qint64 transRows = qint64(trans->run({guid}).size());
        const PairResult r = runPairs(std::max(3, m_options.pairs / 3), 3, [&] { systemRun(false); }, baseline);
        add("case window, six tabs",
            QStringLiteral("%1 documents, %2 fees and payments, %3 rows shown, finance answer %4 KB of UTF-8")
                .arg(docRows)
                .arg(transRows)
                .arg(shown)
                .arg(financeAnswerChars / 1024),
            r,
            3.0);
        return {r.ratio, true};
    }

    Measured caseList()
    {
        const ScaleFirm &f = m_db.firm();
        const std::vector<std::pair<QString, QString>> params{
            {QStringLiteral("empguid"), f.viewerEmpGuid},     {QStringLiteral("userguid"), f.viewerUserGuid},
            {QStringLiteral("casetype"), QStringLiteral("0")}, {QStringLiteral("casestatus"), QStringLiteral("0")},
            {QStringLiteral("fromdate"), QStringLiteral("1901-12-31")},
            {QStringLiteral("todate"), QDate::currentDate().addDays(1).toString(Qt::ISODate)},
            {QStringLiteral("mycase"), QStringLiteral("0")},   {QStringLiteral("involvecase"), QStringLiteral("0")},
            {QStringLiteral("othercase"), QStringLiteral("1")}, {QStringLiteral("casecategory"), QString()}};
        const QString xml = get(m_engine, QStringLiteral("case.getcaselist"), params);
        auto list = listFor(xml);
        if (!list->LoadWellFormatData(xml))
            fail(list->GetLastError());
        const qint64 rows = list->DataCount();
        // The same rows by their keys, through a table of the keys on the bare connection.
        keyTable("bench_case_keys", xml);
        auto same = caseRowsByKeys("bench_case_keys");
        const PairResult r = againstRaw(*same, rows, [&] {
            const QString answer = get(m_engine, QStringLiteral("case.getcaselist"), params);
            list->LoadWellFormatData(answer);
        });
        add("case management, others' cases", QStringLiteral("%1 rows of %2 cases").arg(rows).arg(f.caseRows), r, 3.0);
        return {r.ratio, true};
    }

    // The case finder's search over every case the viewer may view: the function as the finder runs it,
    // its answer loaded into the finder's case list, against the raw query of the same rows (their keys
    // given) and a bare model filled with them.
    Measured caseFinder() { return finderSearch(QStringLiteral("*"), QStringLiteral("id"), "case finder, every viewable case"); }

    // The same search for a name: "王" in the names, causes and facts of the cases the viewer may view,
    // as the finder and the tool bar's name search of cases ask it ("*王*" in the field "name").
    Measured caseFinderByName()
    {
        return finderSearch(QStringLiteral("*王*"), QStringLiteral("name"), "case finder, name 王");
    }

    Measured finderSearch(const QString &sFind, const QString &sField, const char *sName)
    {
        const ScaleFirm &f = m_db.firm();
        PcuGeneralItems params;
        params.Add(QStringLiteral("empguid"), f.viewerEmpGuid);
        params.Add(QStringLiteral("findstr"), sFind);
        params.Add(QStringLiteral("field"), sField);
        params.Add(QStringLiteral("type"), QStringLiteral("-1"));
        params.Add(QStringLiteral("category"), QString());
        params.Add(QStringLiteral("legalaid"), QStringLiteral("-1"));
        params.Add(QStringLiteral("emp"), QString());
        const auto search = [&] {
            QString xml;
            if (!m_engine.SimpleExecuteSQL(QStringLiteral("case.finditemlist"), &params, &xml, false))
                fail(QStringLiteral("case.finditemlist: ") + m_engine.GetLastError());
            return xml;
        };
        const QString xml = search();
        PucCaseList list;
        list.resize(900, 600);
        if (!list.LoadWellFormatData(xml))
            fail(list.GetLastError());
        const qint64 rows = list.DataCount();
        const std::string keys = "bench_find_keys_" + sField.toStdString();
        keyTable(keys.c_str(), xml);
        auto same = caseRowsByKeys(keys.c_str());
        const PairResult r = againstRaw(*same, rows, [&] {
            if (!list.LoadWellFormatData(search()) || list.DataCount() != rows)
                fail(QStringLiteral("the finder's list lost rows"));
        });
        add(sName, QStringLiteral("%1 rows of %2 cases").arg(rows).arg(f.caseRows), r, 3.0);
        return {r.ratio, true};
    }

    // The document search over every document the viewer may read, the answer loaded into a data list
    // of its columns, against the raw query of the same rows (their keys given) and a bare model.
    Measured docFinder()
    {
        const ScaleFirm &f = m_db.firm();
        const std::vector<std::pair<QString, QString>> params{
            {QStringLiteral("empguid"), f.viewerEmpGuid}, {QStringLiteral("findstr"), QStringLiteral("*")},
            {QStringLiteral("caseguid"), QString()},      {QStringLiteral("field"), QStringLiteral("name")},
            {QStringLiteral("type"), QString()},          {QStringLiteral("filetype"), QString()},
            {QStringLiteral("protect"), QStringLiteral("-1")}, {QStringLiteral("emp"), QString()}};
        const QString xml = get(m_engine, QStringLiteral("case.doc.finditemlist"), params);
        std::unique_ptr<PucDataList> list = listFor(xml);
        if (!list->LoadWellFormatData(xml))
            fail(list->GetLastError());
        const qint64 rows = list->DataCount();
        keyTable("bench_doc_keys", xml);
        auto same = raw("SELECT d._guid_, d.approval_flag, d.protect_flag, d.doc_file_guid, d.doc_file_type, "
                        "t.icon_type, c.case_id, c.case_name, d.doc_id, d.doc_title, d.doc_type, d.doc_category, "
                        "d._create_time_, d.update_time, u.emp_name, d.approval_remark, f.file_size, "
                        "COALESCE(f.file_name, d.file_name), f.file_ext_name, d.remark, d.tpl_guid "
                        "FROM bench_doc_keys k JOIN d_case_doc d ON d._guid_ = k.g JOIN d_case c ON c._guid_ = d.case_guid "
                        "LEFT JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid "
                        "LEFT JOIN s_s_doc_file_type t ON t._type_ = d.doc_file_type "
                        "LEFT JOIN d_emp u ON u._guid_ = d.update_emp_guid "
                        "ORDER BY COALESCE(c.case_id, ''), COALESCE(d.doc_id, ''), d._guid_");
        const PairResult r = againstRaw(*same, rows, [&] {
            if (!list->LoadWellFormatData(get(m_engine, QStringLiteral("case.doc.finditemlist"), params))
                || list->DataCount() != rows)
                fail(QStringLiteral("the document list lost rows"));
        });
        add("document search, every readable document",
            QStringLiteral("%1 rows of %2 documents").arg(rows).arg(f.documentRows), r, 3.0);
        return {r.ratio, true};
    }

private:
    // A temporary table of the answer's keys on the bare connection, so that a raw query reads the same
    // rows by them.
    void keyTable(const char *name, const QString &xml)
    {
        const std::string table(name);
        const std::string create = "CREATE TEMP TABLE " + table + " (g VARCHAR(38) PRIMARY KEY)";
        if (m_sqlite)
            m_sqlite->exec(create.c_str());
        else
            m_pg->exec(create.c_str());
        {
            auto insert = raw(("INSERT INTO " + table + " (g) VALUES (?)").c_str());
            for (const auto &row : rowsOfXml(xml))
                insert->run({row.at(QStringLiteral("_guid_")).toUtf8()});
        }
        if (m_pg)
            m_pg->exec(("ANALYZE " + table).c_str());
    }

    // The case lists' columns of the cases whose keys the table holds, in the lists' order.
    std::unique_ptr<RawQuery> caseRowsByKeys(const char *keys)
    {
        const std::string sql =
            "SELECT c._guid_, c.create_emp_guid, c.charge_emp_guid, c.case_id, c.case_name, c.case_status, "
            "c.case_type, c.take_type, c.case_category, c.case_reason_note, c.case_legal_aid_flag, "
            "c.case_abroad_type, c.create_date, c.approval_date, c.close_date, c.file_date, t._name_, "
            "e.emp_name FROM " + std::string(keys) + " k JOIN d_case c ON c._guid_ = k.g "
            "LEFT JOIN s_s_case_take_type t ON t._type_ = c.take_type "
            "LEFT JOIN d_emp e ON e._guid_ = c.charge_emp_guid ORDER BY COALESCE(c.case_id, ''), c._guid_";
        return raw(sql.c_str());
    }

    // A list's run against the raw query of its rows filling a bare model; the query must read as many
    // rows as the list shows.
public:
    // The stopwatch pane's list of one day (the viewer's latest day with items), as the pane asks
    // "case.gethourchargeitems" with no case, against the range read of the same items on the bare
    // API.
    Measured stopwatchPane()
    {
        const ScaleFirm &f = m_db.firm();
        const QByteArray emp = f.viewerEmpGuid.toUtf8();
        const QString latest = firstCell("SELECT MAX(start_time) FROM d_case_hour_charge WHERE emp_guid = ?", {emp});
        const std::optional<QDateTime> at = conv::toDateTime(latest);
        if (!at)
            fail(QStringLiteral("the viewer has no billable hours"));
        const QString day = at->date().toString(Qt::ISODate);
        const std::vector<std::pair<QString, QString>> params{
            {QStringLiteral("caseguid"), QString()}, {QStringLiteral("empguid"), f.viewerEmpGuid},
            {QStringLiteral("startdate"), day},      {QStringLiteral("enddate"), day},
            {QStringLiteral("calcflag"), QStringLiteral("-1")}};
        auto same = raw("SELECT h._guid_, h.case_guid, h.emp_guid, h.calc_flag, h.start_time, h.end_time, h.item_status, "
                        "c.case_id, e.emp_name, h.charge_desc, h.hour_rate, h.remark FROM d_case_hour_charge h "
                        "JOIN d_case c ON c._guid_ = h.case_guid LEFT JOIN d_emp e ON e._guid_ = h.emp_guid "
                        "WHERE h.emp_guid = ? AND h.start_time >= ? AND h.start_time < ? ORDER BY h.start_time, h._guid_");
        const QList<QByteArray> values{emp, (day + QStringLiteral(" 00:00:00")).toUtf8(),
                                       (at->date().addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")).toUtf8()};
        const qint64 rows = qint64(same->run(values).size());
        if (rowCount(get(m_engine, QStringLiteral("case.gethourchargeitems"), params)) != rows)
            fail(QStringLiteral("the raw query read other rows"));
        const PairResult r = pairsAgainst(*same, values, [&] { get(m_engine, QStringLiteral("case.gethourchargeitems"), params); });
        add("stopwatch pane, one day", QStringLiteral("%1 of the viewer's items").arg(rows), r, 3.0);
        return {r.ratio, true};
    }

    // The lawyer-revenue chart of the viewer's cases from 2016 to today ("rpt.cht.incomebylawer"),
    // against the same sums by month read on the column's range on the bare API.
    Measured revenueChart()
    {
        const char *month = m_sqlite ? "substr(t.trans_date, 1, 7)" : "to_char(t.trans_date, 'YYYY-MM')";
        return monthlyChart(QStringLiteral("rpt.cht.incomebylawer"),
                            std::string("SELECT ") + month
                                + " AS m, SUM(COALESCE(t.recv_amt, 0)), SUM(COALESCE(t.pay_amt, 0)) FROM d_case_trans t "
                                  "JOIN d_case c ON c._guid_ = t.case_guid WHERE c.charge_emp_guid = ? "
                                  "AND (t.recv_amt IS NOT NULL OR t.pay_amt IS NOT NULL) AND t.trans_date >= ? "
                                  "AND t.trans_date < ? GROUP BY 1 ORDER BY 1",
                            "lawyer-revenue chart, 2016 to today");
    }

    // The lawyer case-count chart of the viewer's cases from 2016 to today ("rpt.cht.casecountbylawyer"),
    // against the same counts by month read on the column's range on the bare API.
    Measured caseCountChart()
    {
        const char *month = m_sqlite ? "substr(c.create_date, 1, 7)" : "to_char(c.create_date, 'YYYY-MM')";
        return monthlyChart(QStringLiteral("rpt.cht.casecountbylawyer"),
                            std::string("SELECT ") + month
                                + " AS m, COUNT(*) FROM d_case c WHERE c.charge_emp_guid = ? AND c.case_status <> 10 "
                                  "AND c.create_date >= ? AND c.create_date < ? GROUP BY 1 ORDER BY 1",
                            "lawyer case-count chart, 2016 to today");
    }

    // A chart function of the viewer's cases by month from 2016 to today against its raw query, whose
    // placeholders are the viewer, the first day and the day after today.
    Measured monthlyChart(const QString &function, const std::string &sql, const char *name)
    {
        const ScaleFirm &f = m_db.firm();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const std::vector<std::pair<QString, QString>> params{{QStringLiteral("empguid"), f.viewerEmpGuid},
                                                              {QStringLiteral("fromdate"), QStringLiteral("2016-01-01")},
                                                              {QStringLiteral("todate"), today}};
        auto same = raw(sql.c_str());
        const QList<QByteArray> values{f.viewerEmpGuid.toUtf8(), QByteArray("2016-01-01 00:00:00"),
                                       (QDate::currentDate().addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")).toUtf8()};
        const qint64 rows = qint64(same->run(values).size());
        if (rowCount(get(m_engine, function, params)) != rows)
            fail(QStringLiteral("the raw query read other months"));
        const PairResult r = pairsAgainst(*same, values, [&] { get(m_engine, function, params); });
        add(name, QStringLiteral("%1 months").arg(rows), r, 3.0);
        return {r.ratio, true};
    }

    // The hour-charge statistics list of one month ("case.hourchargestat_listonly") on the case with
    // the most billable hours, asked by its lead lawyer, against the range read of the same items.
    Measured hourStatList()
    {
        const QString caseGuid = firstCell("SELECT case_guid FROM d_case_hour_charge GROUP BY case_guid "
                                           "ORDER BY COUNT(*) DESC, case_guid LIMIT 1", {});
        const QString emp = firstCell("SELECT charge_emp_guid FROM d_case WHERE _guid_ = ?", {caseGuid.toUtf8()});
        const QString latest = firstCell("SELECT MAX(start_time) FROM d_case_hour_charge WHERE case_guid = ?",
                                         {caseGuid.toUtf8()});
        const std::optional<QDateTime> at = conv::toDateTime(latest);
        if (!at)
            fail(QStringLiteral("the case has no billable hours"));
        const QDate last = at->date();
        const QDate first = last.addMonths(-1).addDays(1);
        const std::vector<std::pair<QString, QString>> params{
            {QStringLiteral("caseguid"), caseGuid}, {QStringLiteral("empguid"), emp},
            {QStringLiteral("fromdate"), first.toString(Qt::ISODate)}, {QStringLiteral("todate"), last.toString(Qt::ISODate)}};
        auto same = raw("SELECT h._guid_, h.case_guid, h.emp_guid, h.calc_flag, h.start_time, h.end_time, h.item_status, "
                        "c.case_id, e.emp_name, h.charge_desc, h.hour_rate, h.remark, h.row_version FROM d_case_hour_charge h "
                        "JOIN d_case c ON c._guid_ = h.case_guid LEFT JOIN d_emp e ON e._guid_ = h.emp_guid "
                        "WHERE h.case_guid = ? AND h.start_time >= ? AND h.start_time < ? "
                        "AND (c.charge_type <> 2 OR (h.calc_flag = 0 AND h.stat_guid IS NULL AND h.end_time IS NOT NULL)) "
                        "ORDER BY h.start_time, h._guid_");
        const QList<QByteArray> values{caseGuid.toUtf8(), (first.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")).toUtf8(),
                                       (last.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")).toUtf8()};
        const qint64 rows = qint64(same->run(values).size());
        if (rowCount(get(m_engine, QStringLiteral("case.hourchargestat_listonly"), params)) != rows)
            fail(QStringLiteral("the raw query read other rows"));
        const PairResult r = pairsAgainst(*same, values, [&] { get(m_engine, QStringLiteral("case.hourchargestat_listonly"), params); });
        const QString total = firstCell("SELECT COUNT(*) FROM d_case_hour_charge WHERE case_guid = ?", {caseGuid.toUtf8()});
        add("hour-charge statistics list, one month", QStringLiteral("%1 of the case's %2 items").arg(rows).arg(total), r, 3.0);
        return {r.ratio, true};
    }

    // The monitor's poll with nothing changed ("pm.getdatachangestatus" for the viewer), against
    // the same counts and change times with the time given once on the bare API.
    Measured monitorPoll()
    {
        const ScaleFirm &f = m_db.firm();
        const QByteArray emp = f.viewerEmpGuid.toUtf8();
        const std::vector<std::pair<QString, QString>> params{{QStringLiteral("empguid"), f.viewerEmpGuid}};
        auto same = raw("SELECT (SELECT COUNT(*) FROM s_pm_change_count n WHERE n.emp_guid = ?), "
                        "(SELECT COUNT(*) FROM d_pm_info i WHERE i.publish_time <= ?), "
                        "(SELECT COUNT(*) FROM d_pm_info i WHERE i.due_time < ?), "
                        "(SELECT COUNT(*) FROM d_pm_alert l WHERE l.emp_guid = ? AND l.alert_status <> 2 AND l.alert_time <= ?), "
                        "(SELECT COUNT(*) FROM d_pm_task o WHERE o.emp_guid = ? AND o.task_status IN (0, 1) AND o.task_to_time < ?), "
                        "(SELECT COUNT(*) FROM d_pm_appointment o WHERE o.emp_guid = ? AND o.app_status IN (0, 1) "
                        "AND o.app_to_time < ?), "
                        "(SELECT COUNT(*) FROM s_table_update_info u WHERE u.table_name IN "
                        "('d_case', 'd_contact', 'd_emp', 's_s_case_status', 's_s_case_type'))");
        const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const QList<QByteArray> values{emp, now, now, emp, now, emp, now, emp, now};
        const PairResult r = pairsAgainst(*same, values, [&] { get(m_engine, QStringLiteral("pm.getdatachangestatus"), params, true); });
        add("PM monitor poll, nothing changed", QStringLiteral("the viewer's counts and change times"), r, 3.0);
        return {r.ratio, true};
    }

private:
    static qint64 rowCount(const QString &xml)
    {
        xml::Document doc;
        if (!doc.loadXml(xml))
            return -1;
        qint64 n = 0;
        for (const xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row")))
            n += row.attribute(QStringLiteral("index")) != u"0";
        return n;
    }

    PairResult pairsAgainst(RawQuery &same, const QList<QByteArray> &values, const std::function<void()> &system)
    {
        for (int i = 0; i < 5; ++i)
            system();
        return runPairs(std::max(3, m_options.pairs / 3), 5, system, [&] {
            QStandardItemModel model;
            appendRows(model, same.run(values));
        });
    }

    PairResult againstRaw(RawQuery &same, qint64 rows, const std::function<void()> &system)
    {
        if (qint64(same.run({}).size()) != rows)
            fail(QStringLiteral("the raw query read other rows"));
        // A workstation reads its lists again and again: the runs before PostgreSQL settles on its
        // plan for any values (its sixth) are not the ones measured, as in the contact lists.
        for (int i = 0; i < 5; ++i)
            system();
        return runPairs(std::max(3, m_options.pairs / 3), 1, system, [&] {
            QStandardItemModel model;
            appendRows(model, same.run({}));
        });
    }

    void add(const char *name, const QString &note, const PairResult &r, double target)
    {
        std::fprintf(stderr, "    (%s)\n", note.toUtf8().constData());
        m_table.add({std::string(name) + " (" + note.toStdString() + ")", m_backend, m_scale, milliseconds(r.system),
                     milliseconds(r.baseline), r.ratio, target, ""});
    }

    const ScaleFirmDatabase &m_db;
    const Options &m_options;
    Table &m_table;
    std::string m_backend, m_scale;
    PdaeDbAccessEngine m_engine;
    std::unique_ptr<RawSqlite> m_sqlite;
    std::unique_ptr<RawPg> m_pg;
};

} // namespace

void runCaseScaleCases(const Options &options, const std::vector<Backend> &backends,
                       const std::vector<double> &scales, Table &table)
{
    constexpr int kRuns = 11;
    const char *const names[kRuns] = {"case right check", "case window, six tabs", "case management, others' cases",
                                      "case finder, every viewable case", "case finder, name 王",
                                      "document search, every readable document",
                                      "stopwatch pane, one day", "lawyer-revenue chart, 2016 to today",
                                      "PM monitor poll, nothing changed", "lawyer case-count chart, 2016 to today",
                                      "hour-charge statistics list, one month"};
    for (const Backend backend : backends) {
        std::map<double, std::array<Measured, kRuns>> byScale;
        for (const double scale : scales) {
            std::fprintf(stderr, "%s: making a firm at scale %g\n", backendName(backend), scale);
            try {
                const ScaleFirmDatabase database(backend, ScaleFirmSize::at(scale));
                FirmCases cases(database, options, table);
                std::array<Measured, kRuns> &m = byScale[scale];
                const std::function<Measured()> runs[kRuns] = {[&] { return cases.rightCheck(); },
                                                               [&] { return cases.caseWindow(); },
                                                               [&] { return cases.caseList(); },
                                                               [&] { return cases.caseFinder(); },
                                                               [&] { return cases.caseFinderByName(); },
                                                               [&] { return cases.docFinder(); },
                                                               [&] { return cases.stopwatchPane(); },
                                                               [&] { return cases.revenueChart(); },
                                                               [&] { return cases.monitorPoll(); },
                                                               [&] { return cases.caseCountChart(); },
                                                               [&] { return cases.hourStatList(); }};
                for (int i = 0; i < kRuns; ++i) {
                    try {
                        m[size_t(i)] = runs[i]();
                    } catch (const Error &e) {
                        table.add({names[i], backendName(backend), format("%g", scale), "", "", 0, 3.0,
                                   e.description().toStdString()});
                    }
                }
            } catch (const Error &e) {
                table.add({"case firm", backendName(backend), format("%g", scale), "", "", 0, 0,
                           e.description().toStdString()});
            }
        }
        // How much each ratio grows from the smallest firm to the largest.
        if (byScale.size() >= 2) {
            const auto &small = byScale.begin()->second;
            const auto &large = byScale.rbegin()->second;
            for (int i = 0; i < kRuns; ++i) {
                if (!small[size_t(i)].ran || !large[size_t(i)].ran)
                    continue;
                table.add({std::string(names[i]) + ": growth of the ratio", backendName(backend),
                           format("%g", byScale.begin()->first) + " -> " + format("%g", byScale.rbegin()->first),
                           format("%.2fx", large[size_t(i)].ratio), format("%.2fx", small[size_t(i)].ratio),
                           large[size_t(i)].ratio / small[size_t(i)].ratio, 1.5, ""});
            }
        }
    }
}

} // namespace pelk::bench
