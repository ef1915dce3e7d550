// SPDX-License-Identifier: GPL-3.0-or-later
// The global search of each kind as the tools library runs it (the kind's function with the user's
// rights, the rows into result XML, the dataset written whole into the kind's result file) over
// 10,000 rows the user may see, against the same statement the engine compiles, run bare through the
// database layer with every cell fetched. The ratio says what the engine, the result XML and the file
// cost on top of the query itself; the search runs synchronously, so it is also how long the window
// waits.
#include "BenchCases.h"
#include "ScaleFirm.h"

#include "ToolSearchRules.h"
#include "clsToolSearch.h"

#include "IPelkHost.h"

#include "PcuGeneralItems.h"
#include "PdaeDbAccessEngine.h"
#include "PdaeFunctionCall.h"
#include "PdaeModuleDataAccess.h"
#include "clsPdaeFunctionDefLibrary.h"

#include "DbConnection.h"
#include "DbRecordset.h"
#include "DbStatement.h"
#include "FirmDbScriptSet.h"
#include "PelkError.h"
#include "SeededFirmDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

namespace pelk::bench {

namespace {

// Fills a small firm with rows that match one search word, then times two ways of finding them for
// each kind and database. The search object reaches the engine, the viewer and the temp folder
// only through the stub host, which must be given to it before its first run. A separately loaded
// function library compiles the same search into a statement that a plain connection can run. Both
// sides start from one condition text, so their times can be compared. Seeding, opening and
// compiling are done before the timed pairs start.
constexpr qint64 kRows = 10000;
// The limit written into each table row beside the measured ratio.
constexpr double kTarget = 3.0;
// The seed's group of the firm's law books.
const QString kFirmBookGroup = QStringLiteral("{CD39341A-7CE9-4DCC-B736-5E57DFF9FB83}");

QString guid()
{
    // Braced and upper-case, the same form as the group guid above, so guids made here and those
    // in the seed read alike as text.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// What the search asks of a host: the viewer, the engine, the temp folder and its registered files.
class SearchHost : public IPelkHost
{
public:
    // The engine pointer is borrowed: whoever makes the host must keep that object alive for as
    // long as the host is asked for it.
    SearchHost(QObject *cEngine, QString sEmp, QString sTemp)
        : m_engine(cEngine), m_emp(std::move(sEmp)), m_temp(std::move(sTemp))
    {
    }
    // From here on most overrides are inert and answer with nothing, null or false. The ones with
    // a real answer are the employee guid, QueryObject, QueryData and the two temp file calls.
    void RaiseLastError() override {}
    QString GetLastError() override { return {}; }
    ENUM_HOST_MODE GetCurrentMode() override { return HM_MDI_MODE; }
    IPelkSkin *GetCurrentSkin() override { return nullptr; }
    QString GetCurrentUserID() override { return {}; }
    QString GetCurrentEmpGUID() override { return m_emp; }
    QDateTime GetServerTime() override { return {}; }
    QString GenerateTempFilename(const QString &, bool) override { return {}; }
    QWidget *GetHostForm() override { return nullptr; }
    bool RegisterSkinClient(QObject *) override { return false; }
    bool UnRegisterSkinClient(QObject *) override { return false; }
    bool RegisterDocEditHandler(QObject *) override { return false; }
    bool UnRegisterDocEditHandler(QObject *) override { return false; }
    QObject *GetDocEditHandler(const QString &) override { return nullptr; }
    bool RegisterObject(const QString &, QObject *) override { return false; }
    bool UnRegisterObject(const QString &) override { return false; }
    QObject *GetRegisteredObject(const QString &) override { return nullptr; }
    bool RegisterHistoryData(const QString &, const QString &) override { return false; }
    QString GetRegisteredHistoryData(const QString &) override { return {}; }
    bool RunCmd(const QString &, QVariant *, QWidget *) override { return false; }
    bool IsRunningCmd(const QString &, bool) override { return false; }
    QObject *GetDataChangeListener(DataChangeIDEnum) override { return nullptr; }
    bool QueryObject(ENUM_HOST_OBJECT_ID eObjID, QObject *&cObj) override
    {
        // Any other id gets a null object although the call still returns true, so the pointer
        // tells whether there is one, not the result.
        cObj = eObjID == HOID_PDAENGINE ? m_engine : nullptr;
        return true;
    }
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        // The specifier is matched without regard to case. An unknown one gives an empty text,
        // again with true.
        sResult = sDataSpecifier.compare(u"@tempfolder", Qt::CaseInsensitive) == 0 ? m_temp : QString();
        return true;
    }
    bool UpdateData(const QString &, const QString &) override { return false; }
    qint32 RegisterTempFile(const QString &sFileName, const QString &sKey) override
    {
        // Registering a key again replaces its path, so the number returned is the count of
        // distinct keys: a first key gives 1, the same key again still 1, a second key 2.
        m_files.insert(sKey, sFileName);
        return qint32(m_files.size());
    }
    // A key that was never registered gives an empty string.
    QString GetRegisteredTempFile(const QString &sKey) override { return m_files.value(sKey); }

private:
    QObject *m_engine;
    QString m_emp;
    QString m_temp;
    QHash<QString, QString> m_files;
};

// 10,000 rows of each kind the viewer may see, all matching the searched word, in one transaction.
void seedVisibleRows(const ScaleFirmDatabase &db, const QString &sViewer)
{
    db::Connection conn;
    conn.open(db.connectionString());
    // One transaction spans all 50,000 inserts, five for each pass of the loop; a commit per row
    // would make the seeding far slower.
    conn.beginTransaction();
    QStringList cases;
    for (qint64 i = 0; i < kRows; ++i) {
        const QString id = guid();
        // Kept because the documents below need the guid of a case that is already in the table.
        cases.append(id);
        // The viewer stands as both the person in charge and the creator, through the one
        // parameter $4.
        conn.execute(db::Statement{QStringLiteral("INSERT INTO d_case (_guid_, case_id, case_name, case_status, case_type, "
                                                  "charge_emp_guid, create_emp_guid) VALUES ($1, $2, $3, 30, 1, $4, $4)"),
                                   {id, QStringLiteral("BENCH-%1").arg(i), QStringLiteral("鹭汀搜索卷宗%1").arg(i), sViewer}});
        conn.execute(db::Statement{QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, display_name, create_emp_guid, "
                                                  "charge_emp_guid) VALUES ($1, $2, $3, $4, $4)"),
                                   {guid(), QStringLiteral("BENCH-K%1").arg(i), QStringLiteral("鹭汀搜索联系人%1").arg(i),
                                    sViewer}});
        // Integer division puts a hundred documents on every hundredth case: document 257 goes to
        // case 257 / 100 * 100 = 200. That index is never above i, so the case has already been
        // inserted.
        conn.execute(db::Statement{QStringLiteral("INSERT INTO d_case_doc (_guid_, case_guid, doc_title, doc_id) "
                                                  "VALUES ($1, $2, $3, $4)"),
                                   {guid(), cases.at(i / 100 * 100), QStringLiteral("鹭汀搜索文档%1").arg(i),
                                    QStringLiteral("BENCH-D%1").arg(i)}});
        conn.execute(db::Statement{QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_type, tpl_file_type, emp_guid, "
                                                  "share_flag) VALUES ($1, $2, 1, 1, $3, 0)"),
                                   {guid(), QStringLiteral("鹭汀搜索模板%1").arg(i), sViewer}});
        // In the firm's book group, as a firm's materials stand: the search asks each one's tree.
        conn.execute(db::Statement{QStringLiteral("INSERT INTO d_mat (_guid_, mat_type, mat_name, create_emp_guid, group_guid) "
                                                  "VALUES ($1, 1, $2, $3, $4)"),
                                   {guid(), QStringLiteral("鹭汀搜索资料%1").arg(i), sViewer, kFirmBookGroup}});
    }
    conn.commit();
    // PostgreSQL plans from stored statistics, which know nothing of a bulk load until they are
    // gathered again. Doing it here keeps the plans from depending on when the server gets round
    // to it.
    if (db.backend() == Backend::Postgres)
        conn.execute(QStringLiteral("ANALYZE"));
}

} // namespace

void runToolsSearchCases(const Options &options, const std::vector<Backend> &backends, Table &table)
{
    for (const Backend backend : backends) {
        const char *name = backendName(backend);
        try {
            // Each backend gets a database of its own, so nothing carries over from one to the
            // next.
            ScaleFirmDatabase db(backend, ScaleFirmSize::at(0.01));
            const QString viewer = db.firm().viewerEmpGuid;
            seedVisibleRows(db, viewer);
            PdaeDbAccessEngine engine;
            // An empty text means the engine is open; anything else is the reason it is not.
            const QString failure = firmdb::test::openInstalledEngine(engine, db.connectionString());
            if (!failure.isEmpty())
                fail(QStringLiteral("the engine does not open: ") + failure);
            PdaeModuleDataAccess access(&engine);
            QTemporaryDir temp;
            // QTemporaryDir gives its path without a closing slash, so one is added to let file
            // names follow directly.
            SearchHost host(&access, viewer, temp.path() + u'/');
            // Declared after the host, and the host after the engine access and the folder: locals
            // go in reverse order, so nothing is destroyed while a later object still points to
            // it.
            clsToolSearch search;
            search.SetHostObj(&host);

            clsPdaeFunctionDefLibrary library;
            const QDir funclib(firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")));
            // Sorted by name, so the definitions load in the same order on every machine.
            for (const QString &file : funclib.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
                QString report;
                library.LoadFunctionDefs(funclib.filePath(file), report);
            }
            db::Connection conn;
            conn.open(db.connectionString());

            const std::pair<TL_SEARCH_TYPE_ENUM, const char *> kinds[] = {
                {TLS_TYPE_CASE, "cases"}, {TLS_TYPE_CONTACT, "contacts"}, {TLS_TYPE_DOC, "documents"},
                {TLS_TYPE_TPL, "templates"}, {TLS_TYPE_MAT, "materials"}};
            for (const auto &[kind, label] : kinds) {
                // Built once and handed to both sides, so the engine's search and the bare
                // statement look for the same thing.
                const QString condition = ToolSearchRules::BuildNameSearchCondition(QStringLiteral("鹭汀搜索"), kind);
                QString function;
                PcuGeneralItems params;
                if (!ToolSearchRules::BuildSearch(kind, condition, viewer, function, params))
                    fail(QStringLiteral("no search for the kind"));
                PdaeFunctionCall call;
                call.SetFunctionName(function);
                // These items are counted from 1, so the loop runs up to and including Count().
                for (qint32 i = 1; i <= params.Count(); ++i)
                    call.AddParam(params.Item(i)->Name(), params.Item(i)->Value());
                // Compiled once, outside the timed part: the bare side pays for running the
                // statement but not for making it.
                if (!library.CompileFunction(call))
                    fail(library.GetLastError());
                const db::Statement statement = call.GetStatement(QStringLiteral("sql")).Statement;
                qint64 bareRows = 0;
                const auto bare = [&] {
                    // Reset on each run, so the count is that of the last run and not a sum over
                    // all pairs.
                    bareRows = 0;
                    auto rs = conn.execute(statement);
                    for (; !rs->atEnd(); rs->moveNext(), ++bareRows)
                        for (qint32 i = 0; i < rs->fieldCount(); ++i)
                            rs->field(i).value().toString();
                };
                QString file;
                const auto searched = [&] {
                    if (!search.RunSearch(kind, condition, file) || file.isEmpty())
                        fail(QStringLiteral("the search wrote no file"));
                };
                // One untimed run of each side first, so that neither meets cold caches in the
                // first pair, and so that the row count is known for the check below.
                searched();
                bare();
                // More rows are accepted, since the firm's own data may match too; fewer would
                // mean the search does not see all that was seeded.
                if (bareRows < kRows)
                    fail(QStringLiteral("the search finds %1 rows, not %2").arg(bareRows).arg(kRows));
                // A third of the asked pairs, but at least three: 30 gives 10, while 7 gives 2 and
                // is raised to 3.
                const PairResult r = runPairs(std::max(3, options.pairs / 3), 1, searched, bare);
                // The last column stays empty when the file from the latest search has content,
                // and otherwise carries a note.
                table.add({std::string("global search, ") + label, name, rowsText(bareRows), milliseconds(r.system),
                           milliseconds(r.baseline), r.ratio, kTarget,
                           QFileInfo(file).size() > 0 ? std::string() : std::string("no result file")});
            }
        } catch (const Error &error) {
            // An error ends the remaining kinds of this backend only. Rows already added stay,
            // this one records the reason with a ratio of 0, and the loop goes on to the next
            // backend.
            table.add({"global search", name, rowsText(kRows), "", "", 0, kTarget, error.description().toStdString()});
        }
    }
}

} // namespace pelk::bench
