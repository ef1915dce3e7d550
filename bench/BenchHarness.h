// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark's harness. A case runs the system (A) and its baseline (B) once each to warm up, then in
// interleaved pairs A B A B ..., so that a slow moment of the machine (another build, the frequency
// governor) falls on both halves of a pair alike; the answer is the median of the pairwise ratios A/B,
// which one disturbed pair cannot move. The medians of A and B are kept for the table's units.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pelk::bench {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// A ratio with the spread of the pairs it was taken from: the median, and the least and the greatest
// pairwise ratio (both 0 when it was not taken from pairs, as a growth of two ratios).
struct Ratio
{
    double value = 0;
    double low = 0;
    double high = 0;

    Ratio() = default;
    Ratio(double median) : value(median) {}
    Ratio(double median, double least, double greatest) : value(median), low(least), high(greatest) {}
    operator double() const { return value; }
};

struct PairResult
{
    double system = 0;   // median of A
    double baseline = 0; // median of B
    Ratio ratio;         // median of A_i / B_i, with their spread
};

// Pairs measured by the case itself (memory, start-up), as (A, B).
inline PairResult summarise(const std::vector<std::pair<double, double>> &pairs)
{
    std::vector<double> a, b, ratios;
    for (const auto &[system, baseline] : pairs) {
        a.push_back(system);
        b.push_back(baseline);
        if (baseline > 0)
            ratios.push_back(system / baseline);
    }
    if (ratios.empty())
        return {median(a), median(b), Ratio()};
    const auto [least, greatest] = std::minmax_element(ratios.begin(), ratios.end());
    return {median(a), median(b), Ratio(median(ratios), *least, *greatest)};
}

// Seconds one call of work takes, over repeat calls in a row (short work is repeated so that the
// clock's resolution and the loop do not count).
inline double secondsPerCall(const std::function<void()> &work, int repeat)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeat; ++i)
        work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / repeat;
}

// A warm-up of each, then `pairs` interleaved pairs; times in seconds per call.
inline PairResult runPairs(int pairs, int repeat, const std::function<void()> &system,
                           const std::function<void()> &baseline)
{
    secondsPerCall(system, repeat);
    secondsPerCall(baseline, repeat);
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i < pairs; ++i) {
        const double a = secondsPerCall(system, repeat);
        const double b = secondsPerCall(baseline, repeat);
        samples.emplace_back(a, b);
    }
    return summarise(samples);
}

inline std::string format(const char *pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

inline std::string milliseconds(double seconds)
{
    return format("%.2f ms", seconds * 1e3);
}

// "1k" for a thousand rows, and so on; smaller counts as they are.
inline std::string rowsText(long long rows)
{
    return rows >= 1000 ? std::to_string(rows / 1000) + "k" : std::to_string(rows);
}

// One line of the table. A case that could not run has an empty ratio and says why in note.
struct Row
{
    std::string name;
    std::string backend;
    std::string rows;
    std::string system;
    std::string baseline;
    Ratio ratio;
    double target = 0; // 0: no target, shown for comparison only
    std::string note;
};

class Table
{
public:
    void add(Row row)
    {
        // Each line as it comes, so that a long run shows where it is.
        std::fprintf(stderr, "  %s %s %s: %s\n", row.name.c_str(), row.backend.c_str(), row.rows.c_str(),
                     row.note.empty() ? format("%.2fx", row.ratio).c_str() : row.note.c_str());
        m_rows.push_back(std::move(row));
    }

    // Whether every target was met (cases that could not run count as not met).
    bool print(std::FILE *out) const
    {
        std::vector<std::vector<std::string>> cells{
            {"case", "backend", "rows", "system", "baseline", "ratio (median)", "pairs' spread", "target", "met"}};
        std::vector<std::string> notes;
        bool allMet = true;
        for (const Row &r : m_rows) {
            const bool ran = r.note.empty();
            std::string ratio = ran ? format("%.2f", r.ratio) : "n/a";
            const std::string spread =
                ran && r.ratio.high > 0 ? format("%.2f", r.ratio.low) + "-" + format("%.2f", r.ratio.high) : "-";
            std::string target = r.target > 0 ? "<= " + format("%.2f", r.target) : "-";
            std::string met = "-";
            if (r.target > 0) {
                const bool ok = ran && r.ratio <= r.target;
                met = ran ? (ok ? "yes" : "NO") : "n/a";
                allMet = allMet && ok;
            }
            if (!ran)
                notes.push_back(r.name + " (" + r.backend + "): " + r.note);
            cells.push_back({r.name, r.backend, r.rows, r.system, r.baseline, ratio, spread, target, met});
        }
        std::vector<std::size_t> widths(cells.front().size(), 0);
        for (const auto &line : cells) {
            for (std::size_t i = 0; i < line.size(); ++i)
                widths[i] = std::max(widths[i], line[i].size());
        }
        for (std::size_t n = 0; n < cells.size(); ++n) {
            std::string text;
            for (std::size_t i = 0; i < cells[n].size(); ++i)
                text += (i ? " | " : "") + cells[n][i] + std::string(widths[i] - cells[n][i].size(), ' ');
            text.erase(text.find_last_not_of(' ') + 1);
            std::fprintf(out, "%s\n", text.c_str());
            if (n == 0) {
                std::string rule;
                for (std::size_t i = 0; i < widths.size(); ++i)
                    rule += (i ? "-|-" : "") + std::string(widths[i], '-');
                std::fprintf(out, "%s\n", rule.c_str());
            }
        }
        for (const std::string &note : notes)
            std::fprintf(out, "n/a: %s\n", note.c_str());
        return allMet;
    }

private:
    std::vector<Row> m_rows;
};

} // namespace pelk::bench
