// SPDX-License-Identifier: GPL-3.0-or-later
// pelk_bench: what the system costs over the physical limit of the same work, as one table of ratios.
// scripts/bench builds it, installs the program for the start-up case and runs it beside a throwaway
// PostgreSQL server.
#include "BenchCases.h"
#include "ScaleFirm.h"

#include "PelkError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using namespace pelk::bench;

// Printed through fputs, so a percent sign in it would need no doubling. The group names after
// --only stand here as plain text: a new group has to be added here, to the name check in main and
// to the calls that main makes for the groups.
const char *const kUsage =
    "usage: pelk_bench [--quick] [--only read,call,memory,list,startup,contact,firm,case,report,tools,pm,window,idle,file] [--backend sqlite|pg] [--pairs N]\n"
    "                  [--pelk <installed pelk>] [--scale F] [--keep-firm FILE] [--idle-seconds N]\n"
    "                  [--windows NAME,...]\n"
    "  --quick    fewer pairs and one memory run, for a first look\n"
    "  --pairs N  pairs of the small cases (100k reads and starts take fewer)\n"
    "  --pelk     the installed program for the start-up case (scripts/bench installs one)\n"
    "  --scale F  the firm group: makes a firm at scale F (1 = 100,000 contacts, 50,000 cases) and says\n"
    "             what it holds and how long it took; --keep-firm copies the SQLite firm to FILE\n"
    "  case       the case right, the case window and the case list on a firm at a hundredth and at the\n"
    "             full scale (--case-scales F,G to choose others)\n"
    "  contact    the contact card, name search, conflict check and shared list at a hundredth and at the\n"
    "             full scale (--contact-scales F,G to choose others)\n"
    "  tools      the global search of each kind over 10,000 rows the user may see\n"
    "  pm         the schedule window's task list and the alert list of an employee with 20,000 past tasks\n"
    "             and alerts\n"
    "  window     the windows' first paint on the full firm (--scale F for another), against a bare window\n"
    "             showing the same rows and against the plain-widget limit (the same reads by the bare API,\n"
    "             the same texts in a QTableView or line edits); --windows takes only the cases whose names\n"
    "             start so (\"personnel,case window\")\n"
    "  file       stored files of 1, 8, 50 and 200 MiB stored and read back through the engine, against\n"
    "             the bare API storing and reading the same bytes\n"
    "  idle       the whole program logged on as the administrator of a seeded firm and left alone: the\n"
    "             functions its engine runs, by name, a minute, over --idle-seconds (60) after 10 s\n"
    "PostgreSQL cases need PELK_TEST_PG (scripts/with-test-pg).\n";

// Makes the firm at the scale given on the backend and says what it holds.
void makeFirm(Backend backend, double scale, const QString &keep)
{
    // Progress goes to stderr, so stdout carries only the results and can be redirected to a file
    // by itself.
    std::fprintf(stderr, "%s: making a firm at scale %g\n", backendName(backend), scale);
    // A pelk::Error thrown while the firm is made ends as one "n/a" line on stdout. The function
    // then returns normally, so main still makes the firm on the next backend.
    try {
        // The firm lives as long as this local does. The counts, read through a reference into it,
        // and both copies below therefore have to be taken inside the try block.
        const ScaleFirmDatabase database(backend, ScaleFirmSize::at(scale));
        const ScaleFirm &f = database.firm();
        std::printf("firm %s scale %g: %lld contacts, %lld cases, %lld case contacts, %lld fees and payments, "
                    "%lld documents, %lld billable hours, %lld case and %lld contact sharing rows, %lld groups with "
                    "%lld members, %lld links; made in %.1f s\n",
                    backendName(backend), scale, static_cast<long long>(f.contactRows),
                    static_cast<long long>(f.caseRows), static_cast<long long>(f.caseContactRows),
                    static_cast<long long>(f.transRows), static_cast<long long>(f.documentRows),
                    static_cast<long long>(f.hourRows), static_cast<long long>(f.caseShareRows),
                    static_cast<long long>(f.contactShareRows), static_cast<long long>(f.groupRows),
                    static_cast<long long>(f.groupMemberRows), static_cast<long long>(f.linkmanRows),
                    database.fillSeconds());
        // QFile::copy does not overwrite: it returns false when the target already exists, and
        // that is only reported, since the counts printed above still hold. The copy runs inside
        // the condition itself, so the order of the tests matters: without a SQLite firm and a
        // name, nothing is copied.
        if (backend == Backend::Sqlite && !keep.isEmpty() && !QFile::copy(database.sqliteFile(), keep))
            std::printf("firm sqlite: cannot keep it as %s\n", keep.toUtf8().constData());
        // On the server, a copy under the name given (a plain lower-case name), for as long as it runs.
        static const QRegularExpression plainName(QStringLiteral("^[a-z][a-z0-9_]{0,40}$"));
        // The name goes into the statement without quotes, so it has to be one plain identifier.
        // One letter and at most 40 further characters make 41, within PostgreSQL's limit of 63
        // bytes. When both backends run, the same --keep-firm value serves both: "firm_a" names a
        // file and a database, while "/tmp/firm.db" fails the pattern and is only copied as a
        // file.
        if (backend == Backend::Postgres && plainName.match(keep).hasMatch()) {
            // PostgreSQL refuses to copy a template database while another session is connected to
            // it, so the statement is sent from a connection to the "postgres" database and not
            // from one to the firm.
            RawPg server(serverConninfo(QStringLiteral("postgres")));
            server.exec(QByteArray("CREATE DATABASE " + keep.toLatin1() + " TEMPLATE \""
                                   + database.databaseName().toLatin1() + '"').constData());
        }
    } catch (const pelk::Error &e) {
        std::printf("firm %s scale %g: n/a: %s\n", backendName(backend), scale, e.description().toUtf8().constData());
    }
}

// Hands its argument back so that main can print and leave in one statement. Status 0 is for help
// that was asked for and goes to stdout; any other status marks a refused command line and goes to
// stderr.
int usage(int status)
{
    std::fputs(kUsage, status ? stderr : stdout);
    return status;
}

} // namespace

// The child modes return before any option is read. Otherwise the options are parsed and checked
// in full, the firm group runs, and then each chosen group adds to one shared table, which is
// printed at the end with its legend. The groups run in the order of the calls below, not in that
// of --only: "--only startup,list" still runs list first.
int main(int argc, char *argv[])
{
    // The list cases need widgets; the memory child measures a read with no more than the core.
    const bool child = argc > 1 && std::strcmp(argv[1], "--peak-read") == 0;
    // Declared first in main after the flag, so it is destroyed after the table and the databases
    // made later. Only --peak-read gets the bare core application; --peak-report takes the widget
    // branch like a normal run.
    const std::unique_ptr<QCoreApplication> app =
        child ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    // Read from Qt and not from argv because QApplication takes out the options it knows itself,
    // such as -platform, which the parser below would refuse as unknown.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && args[1] == u"--peak-read")
        return peakReadChild(args.mid(2));
    if (args.size() > 1 && args[1] == u"--peak-report")
        return peakReportChild(args.mid(2));

    Options options;
    // The groups of a run without --only. The others, among them those that need a whole firm, run
    // only when named.
    QStringList groups{QStringLiteral("read"), QStringLiteral("call"), QStringLiteral("memory"),
                       QStringLiteral("list"), QStringLiteral("startup")};
    std::vector<Backend> backends{Backend::Sqlite, Backend::Postgres};
    double scale = 1.0;
    std::vector<double> caseScales{0.01, 1.0};
    // Stays empty unless --contact-scales is given, and is handed on that way, whereas caseScales
    // already holds its two defaults here.
    std::vector<double> contactScales;
    QString keepFirm;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        // An option that needs a value but stands last matches no branch below and ends in
        // usage(2). The next argument is taken as the value whatever it looks like: in "--only
        // --quick" the group is "--quick", which the name check after the loop refuses.
        const bool hasValue = i + 1 < args.size();
        if (arg == u"--quick") {
            // Options are applied from left to right and later ones win. "--quick --pairs 30"
            // gives 30 and 10 pairs but keeps 5 starts and one memory run; "--pairs 30 --quick"
            // ends with 7 and 3.
            options.pairs = 7;
            options.bigPairs = 3;
            options.startupPairs = 5;
            options.memoryRuns = 1;
            options.quick = true;
        } else if (arg == u"--only" && hasValue) {
            groups = args[++i].split(u',', Qt::SkipEmptyParts);
        } else if (arg == u"--backend" && hasValue) {
            const QString name = args[++i];
            // Compared with backendName, so the word accepted here is the same one that the output
            // lines print.
            if (name == QLatin1String(backendName(Backend::Sqlite)))
                backends = {Backend::Sqlite};
            else if (name == QLatin1String(backendName(Backend::Postgres)))
                backends = {Backend::Postgres};
            else
                return usage(2);
        } else if (arg == u"--pairs" && hasValue) {
            // toInt gives 0 for text that is no number, and the lower bound turns that into one
            // pair. The division rounds down, so 20 pairs give 6 big ones, and 2 would give 0
            // without the second bound.
            options.pairs = std::max(1, args[++i].toInt());
            options.bigPairs = std::max(1, options.pairs / 3);
        } else if (arg == u"--scale" && hasValue) {
            scale = args[++i].toDouble();
            if (scale <= 0)
                return usage(2);
        } else if (arg == u"--case-scales" && hasValue) {
            // The list given replaces the defaults and does not add to them. One bad part refuses
            // the whole command line, so "0.01,x" does not run with the first scale alone.
            caseScales.clear();
            for (const QString &part : args[++i].split(u',', Qt::SkipEmptyParts)) {
                const double value = part.toDouble();
                if (value <= 0)
                    return usage(2);
                caseScales.push_back(value);
            }
        } else if (arg == u"--contact-scales" && hasValue) {
            contactScales.clear();
            for (const QString &part : args[++i].split(u',', Qt::SkipEmptyParts)) {
                const double value = part.toDouble();
                if (value <= 0)
                    return usage(2);
                contactScales.push_back(value);
            }
        } else if (arg == u"--idle-seconds" && hasValue) {
            options.idleSeconds = args[++i].toInt();
            if (options.idleSeconds <= 0)
                return usage(2);
        } else if (arg == u"--windows" && hasValue) {
            options.windows = args[++i].split(u',', Qt::SkipEmptyParts);
        } else if (arg == u"--keep-firm" && hasValue) {
            keepFirm = args[++i];
        } else if (arg == u"--pelk" && hasValue) {
            options.pelk = args[++i];
        } else if (arg == u"--help" || arg == u"-h") {
            return usage(0);
        } else {
            return usage(2);
        }
    }
    // Checked before any database is made, so a misspelt name ends the run at once and not after
    // minutes of work. Without this test an unknown name would match none of the calls below and
    // be passed over in silence.
    for (const QString &group : groups) {
        if (group != u"read" && group != u"call" && group != u"memory" && group != u"list" && group != u"startup"
            && group != u"contact" && group != u"firm" && group != u"case" && group != u"report" && group != u"tools"
            && group != u"pm" && group != u"window" && group != u"idle" && group != u"file")
            return usage(2);
    }
    // The firm alone, when asked: it is the others' fixture, not a case of the table.
    if (groups.contains(u"firm")) {
        for (const Backend backend : backends)
            makeFirm(backend, scale, keepFirm);
        // removeAll also takes out a name given twice. "--only firm" stops here without printing
        // an empty table, while "--only firm,case" makes the firm and goes on to the case group.
        groups.removeAll(QStringLiteral("firm"));
        if (groups.isEmpty())
            return 0;
    }

    Table table;
    // These three groups read the same rows, so one database per backend is filled once and shared
    // by them. It is dropped at the end of each pass, before the next backend's is made.
    if (groups.contains(u"read") || groups.contains(u"call") || groups.contains(u"memory")) {
        for (const Backend backend : backends) {
            std::fprintf(stderr, "%s: making the database of %lld rows\n", backendName(backend),
                         static_cast<long long>(kTableRows));
            // Setup only borrows the database through a plain pointer; the unique_ptr beside it
            // owns it. Nothing may keep the pointer beyond this pass of the loop.
            Setup setup;
            setup.backend = backend;
            std::unique_ptr<BenchDatabase> database;
            try {
                database = std::make_unique<BenchDatabase>(backend);
                setup.database = database.get();
            } catch (const pelk::Error &e) {
                // The groups are still called when the database could not be made. They then get a
                // Setup that carries the reason and no database from here, and have to cope with
                // that.
                setup.missing = e.description().toStdString();
            }
            if (groups.contains(u"read"))
                runReadCases(setup, options, table);
            if (groups.contains(u"call"))
                runCallCases(setup, options, table);
            if (groups.contains(u"memory"))
                runMemoryCases(setup, options, table);
        }
    }
    // The list, startup and report groups are not given the backends, so --backend does not change
    // which of them run or how often.
    if (groups.contains(u"list"))
        runListCases(options, table);
    if (groups.contains(u"case"))
        runCaseScaleCases(options, backends, caseScales, table);
    if (groups.contains(u"startup"))
        runStartupCase(options, table);
    if (groups.contains(u"contact"))
        runContactScaleCases(options, backends, contactScales, table);
    if (groups.contains(u"report"))
        runReportCases(options, table);
    if (groups.contains(u"tools"))
        runToolsSearchCases(options, backends, table);
    if (groups.contains(u"pm"))
        runPMScaleCases(options, backends, table);
    // Takes the single --scale value, the same one the firm group uses, while case and contact
    // each have a list of scales of their own.
    if (groups.contains(u"window"))
        runWindowCases(options, backends, scale, table);
    if (groups.contains(u"idle"))
        runIdleCase(options, backends, table);
    if (groups.contains(u"file"))
        runFileCases(options, backends, table);

    std::printf("\n");
    table.print(stdout);
    // The counts come from the options as parsed, so the line shows what --quick or --pairs made
    // of them.
    std::printf("\nratio: system over baseline, the median of %d interleaved pairs (%d for 100k rows, %d starts, "
                "%d memory runs); pairs' spread: the least and the greatest of those pairs' ratios\n",
                options.pairs, options.bigPairs, options.startupPairs, options.memoryRuns);
    // Printed whole, whichever groups ran. It is a printf format without arguments, so a percent
    // sign added to this text has to be doubled.
    std::printf("read: the engine's named call into result XML saved to a string, against the backend's bare API "
                "fetching every cell into a string\n"
                "one-row call: against the same statement prepared once, run with a bound value\n"
                "peak memory: the rise of the process's peak resident size during one read in a fresh process, "
                "over the result text's bytes (2 per character)\n"
                "report peak memory: the same while a report of the rows is laid out and exported to PDF, over the "
                "rows' text as QString; 20k/10k: the rise at 20,000 rows over that at 10,000\n"
                "list load: the data list loading result XML (parse, records, view), against a bare "
                "QStandardItemModel filled with the same strings already read\n"
                "result list: a result-list window showing found rows (focused key kept, icon columns filled), "
                "against the same bare model\n"
                "start-up: process start to the first paint of the logon window less the splash's pauses, "
                "against a bare Qt window; both offscreen\n"
                "case: the case right check through the engine against the raw primary-key read of the case row; "
                "the case window's six tabs (each tab's right check and reads as the window makes them, loaded into "
                "the data list) and the case management list of others' cases, against the raw queries of the "
                "same rows and a bare QStandardItemModel filled with them; growth: the ratio at the full firm over "
                "that at a hundredth\n"
                "contact cases: a firm at a hundredth and at full scale (--quick: a thousandth and a tenth); the "
                "engine's named calls against the raw statements of the same rows prepared once (rows: the call's / "
                "the raw's); the list is filled into a QStandardItemModel on both sides; growth: the full firm's "
                "ratio over the hundredth's\n"
                "window: a window opened by its command to the end of its first paint at 1280 x 800 (the case "
                "window also through its six tabs), against a bare window of the same size showing the same rows "
                "in plain tree views; the contact window's whole list also against its own-list statement run by "
                "the bare API (rows: shown / the raw's), then that bare window; against the plain-widget limit: the reads the "
                "window ran, run again by the bare sqlite3/libpq API, then the same texts in a QStandardItemModel in a "
                "QTableView each (a tree in a QTreeView) and each form field as a QLineEdit, to the first paint (rows: "
                "shown; the reads and the rows they read)\n"
                "file: a stored file through the engine (stored from a file of the temp folder by a write with the "
                "column typed file; read back into a file by the stored-file read), against sqlite3/libpq reading "
                "the file whole, binding it, selecting it (libpq: binary results) and writing it whole through QSaveFile as "
                "the system writes files; 50/1 MiB: the "
                "engine's time at 50 MiB over that at 1 MiB\n"
                "idle workstation: the functions the program's engine ran while nobody worked, a minute, against "
                "30 a minute (ratio: the count over 30)\n");
    // Reached also when a backend could not be opened above: that shows in the printed text, not
    // in the exit status.
    return 0;
}
