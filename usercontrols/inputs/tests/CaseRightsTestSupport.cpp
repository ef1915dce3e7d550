// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseRightsTestSupport.h"

#include "DbConnection.h"
#include "PdaeDbAccessEngine.h"
#include "SeededFirmDatabase.h"

#include <gtest/gtest.h>

namespace caserightstest {

// Prepares the right check that the controls' tests run against. One function makes the table on
// the test's own connection, the other opens a separate engine and swaps one installed function
// definition for the tests' own. Rows written through the first connection then decide what the
// engine answers.
void CreateRightTable(pelk::db::Connection &cConn)
{
    cConn.execute(QStringLiteral(
        "CREATE TABLE t_case_right_fixture (user_guid VARCHAR(40) NOT NULL, res_guid VARCHAR(40) NOT NULL, "
        "uid VARCHAR(60) NOT NULL, res_type INTEGER NOT NULL, result_code VARCHAR(10), "
        "result_str VARCHAR(100), boom BIGINT NOT NULL)"));
}

void OpenEngineWithTestRights(PdaeDbAccessEngine &cEngine, const QString &sConnectionString)
{
    // An ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_EQ(pelk::firmdb::test::openInstalledEngine(cEngine, sConnectionString), QString());
    // Removed first, so the installed definition is gone before the tests' file is loaded.
    cEngine.RemoveFunctionDef(QStringLiteral("pco.AccValidateRes"));
    QString report;
    ASSERT_TRUE(cEngine.LoadFunctionDefs(QStringLiteral(PELK_SOURCE_DIR "/dbservice/tests/funclib/caserights.xml"),
                                         report))
        << report.toStdString();
}

} // namespace caserightstest
