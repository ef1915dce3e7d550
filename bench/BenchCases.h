// SPDX-License-Identifier: GPL-3.0-or-later
// The groups of cases; each adds its lines to the table, or lines saying why it could not run.
#pragma once

#include "BenchFixture.h"
#include "BenchHarness.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace pelk::bench {

struct Options
{
    int pairs = 21;        // small and middle reads, the one-row call
    int bigPairs = 7;      // reads of 100,000 rows
    int startupPairs = 15; // program starts
    int memoryRuns = 3;    // child processes per backend for the peak memory
    QString pelk;          // the installed program, for the start-up case
    bool quick = false;    // smaller firms for the contact cases
    int idleSeconds = 60;  // the idle workstation's counted window
    QStringList windows;   // the window cases whose names start so; all when empty
};

// A backend's database, or why there is none.
struct Setup
{
    Backend backend = Backend::Sqlite;
    BenchDatabase *database = nullptr;
    std::string missing;
};

// The engine's read of 1k, 10k and 100k rows into result XML against a bare fetch of the same rows into
// strings, and the per-row cost at 100k over that at 10k.
void runReadCases(const Setup &setup, const Options &options, Table &table);
// The peak memory of the 100k read, measured in child processes of this program.
void runMemoryCases(const Setup &setup, const Options &options, Table &table);
// The child's side: `pelk_bench --peak-read <backend> <rows> <connection string>`; prints one line
// "peak-read rise-bytes=<R> text-bytes=<T>". The exit status.
int peakReadChild(const QStringList &arguments);
// The report runtime laying out and exporting to PDF 10k and 20k rows, its peak memory measured in child
// processes of this program against the rows' text, and the rise's growth between the two sizes.
void runReportCases(const Options &options, Table &table);
// The child's side: `pelk_bench --peak-report <rows>`; prints one line
// "peak-report rise-bytes=<R> text-bytes=<T>". The exit status.
int peakReportChild(const QStringList &arguments);
// The one-row named call against the same statement prepared once.
void runCallCases(const Setup &setup, const Options &options, Table &table);
// The data list loading 10k and 100k rows of result XML against a bare QStandardItemModel filled with the
// same strings.
void runListCases(const Options &options, Table &table);
// The five result-list windows showing 10,000 found rows with their icon columns (part of the "list"
// group), against the same bare model.
void runResultListCases(const Options &options, Table &table);
// The case right check, the case window's six tabs and the case management list on firms at the
// scales given, against the raw queries of the same rows; and each ratio's growth between the scales.
void runCaseScaleCases(const Options &options, const std::vector<Backend> &backends,
                       const std::vector<double> &scales, Table &table);
// The contact windows' reads (card, name search, conflict check, shared-contacts list) on a firm at a
// hundredth and at full scale, against the raw queries of the same rows, and how each ratio grows.
// scales: the firms to measure, the first the base of the growth; empty for a hundredth and the full
// firm (--quick: a thousandth and a tenth).
void runContactScaleCases(const Options &options, const std::vector<Backend> &backends,
                          const std::vector<double> &scales, Table &table);
// The global search of each kind (the tools library's search and its result file) over 10,000 rows
// the user may see, against the same statement run bare through the database layer.
void runToolsSearchCases(const Options &options, const std::vector<Backend> &backends, Table &table);
// The schedule window's task list and the monitor's alert list of an employee with 20,000 past tasks and
// alerts, against the raw indexed queries of the rows they show.
void runPMScaleCases(const Options &options, const std::vector<Backend> &backends, Table &table);
// The windows' first paint (contact management, the case window, the management windows) on a firm at
// the scale given, each opened by its command, against a bare Qt window showing the same rows.
void runWindowCases(const Options &options, const std::vector<Backend> &backends, double scale, Table &table);
// Stored files of 1, 8, 50 and 200 MiB stored and read back through the engine, against the bare API
// reading and writing the same value; and how the time grows from 1 to 50 MiB.
void runFileCases(const Options &options, const std::vector<Backend> &backends, Table &table);
// The program to the first paint of its logon window, less the splash's status pauses, against a bare
// Qt window.
void runStartupCase(const Options &options, Table &table);
// The whole program logged on and left idle: the functions its engine runs, by name, a minute.
void runIdleCase(const Options &options, const std::vector<Backend> &backends, Table &table);

} // namespace pelk::bench
