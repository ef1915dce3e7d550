// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a blank report data file at build time: a new SQLite file holding what one SQL script
// creates. Written beside the target and renamed over it, so that a failed run leaves no half file.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <script.sql> <file.rdb>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::stringstream script;
    script << in.rdbuf();
    const std::string target = argv[2];
    const std::string partial = target + ".part";
    std::remove(partial.c_str());
    sqlite3 *db = nullptr;
    int rc = sqlite3_open(partial.c_str(), &db);
    char *message = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, script.str().c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", argv[0], message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK)
        rc = SQLITE_ERROR;
    if (rc != SQLITE_OK || std::rename(partial.c_str(), target.c_str()) != 0) {
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
