// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtCore/QString>

class PdaeDbAccessEngine;

namespace pelk::db {
class Connection;
}

// The case view right answered from a table the tests fill, in place of the firm's rules, for the
// controls' tests on seeded firm databases.
namespace caserightstest {

// Creates the table the tests' definition reads: one row per user, case and right key.
void CreateRightTable(pelk::db::Connection &cConn);
// Opens the engine with the installed definitions on the database and puts the tests' definition of
// "pco.AccValidateRes" in place of the firm's; fails the test (fatally) when that does not work.
void OpenEngineWithTestRights(PdaeDbAccessEngine &cEngine, const QString &sConnectionString);

} // namespace caserightstest
