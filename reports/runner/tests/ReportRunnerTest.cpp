// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's rules alone: data file names, the files a caller may hand over, the history merge and
// the right key a caller cannot choose. Both viewers running it are in the host's ReportViewersTest.
#include "FakeReportModule.h"
#include "ReportRunner.h"

#include "PcuGeneralItems.h"
#include "ReportDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Table rows check the runner's static helpers on paths and parameter XML, and a fixture drives
// whole runs through it with a fake script, fake right data and a fake host. items() flattens a
// parameter list into one name=value string, so the comparisons also cover item order and the
// letter case of names. touch() makes the files the path checks need. In the run tests the shared
// script sets what the module declares, and the fake data's asked list shows which rights were
// asked for in return.
QString items(const QString &xml)
{
    PcuGeneralItems list;
    // A marker text makes a failed parse stand out from a list with no items, which would join to
    // an empty string.
    if (!list.Parse(xml))
        return QStringLiteral("(unparsed)");
    QStringList pairs;
    for (const auto &item : list)
        pairs << item->Name() + u'=' + item->Value();
    return pairs.join(u';');
}

// The assertion needs a void function and leaves only this helper: a failed open marks the test as
// failed, but the calling test runs on.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

} // namespace

TEST(ReportRunnerTest, DataFileNamesSitInTheTempFolder)
{
    // The folder is given with a closing slash here and without one below; both must yield exactly
    // one separator before the file name.
    EXPECT_EQ(ReportRunner::DataFileName(QStringLiteral("/tmp/pelk/"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF")),
              QStringLiteral("/tmp/pelk/rpt~0123456789ABCDEF0123456789ABCDEF~.tmp"));
    EXPECT_EQ(ReportRunner::DataFileName(QStringLiteral("/tmp/pelk"), QStringLiteral("AB")),
              QStringLiteral("/tmp/pelk/rpt~AB~.tmp"));
    // Without a temp folder there is no name at all, rather than a path that would land in some
    // other folder.
    EXPECT_TRUE(ReportRunner::DataFileName({}, QStringLiteral("AB")).isEmpty());
}

TEST(ReportRunnerTest, OnlyARegularFileDirectlyInTheTempFolderIsTaken)
{
    // Everything lives under one root that is removed with the object, so the "outside" file is a
    // neighbour of the temp folder and not a real file of the machine.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString temp = root.filePath(QStringLiteral("temp"));
    ASSERT_TRUE(QDir().mkpath(temp + QStringLiteral("/sub")));
    touch(temp + QStringLiteral("/rpt~A~.tmp"));
    touch(temp + QStringLiteral("/sub/rpt~B~.tmp"));
    touch(root.filePath(QStringLiteral("precious.docx")));
    // The link's own path lies in the folder while its target does not, so a check of the path's
    // text alone would give the wrong answer for it.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("precious.docx")), temp + QStringLiteral("/link.tmp")));
    struct Row
    {
        const char *name;
        QString file;
        bool taken;
    };
    // The dot-dot rows need the path resolved first: temp/sub/../rpt~A~.tmp comes out directly in
    // temp and is taken, while temp/../precious.docx comes out in the root and is refused.
    const std::vector<Row> rows = {
        {"file in the folder", temp + QStringLiteral("/rpt~A~.tmp"), true},
        {"through a dot-dot that stays inside", temp + QStringLiteral("/sub/../rpt~A~.tmp"), true},
        {"file in a sub-folder", temp + QStringLiteral("/sub/rpt~B~.tmp"), false},
        {"file outside", root.filePath(QStringLiteral("precious.docx")), false},
        {"dot-dot out of the folder", temp + QStringLiteral("/../precious.docx"), false},
        {"link in the folder to a file outside", temp + QStringLiteral("/link.tmp"), false},
        {"the folder itself", temp, false},
        {"missing file", temp + QStringLiteral("/rpt~C~.tmp"), false},
        {"empty name", QString(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReportRunner::IsTempFile(row.file, temp), row.taken);
        // The same answer is expected when the folder is written with a closing slash.
        EXPECT_EQ(ReportRunner::IsTempFile(row.file, temp + u'/'), row.taken);
    }
    // An existing file is still refused when the folder is empty, since nothing can then lie
    // inside it.
    EXPECT_FALSE(ReportRunner::IsTempFile(temp + QStringLiteral("/rpt~A~.tmp"), QString()));
}

// Names are matched without regard to letter case: the caller's CASE_GUID={X} keeps out the
// history's case_guid={Y}, and rpt_id stays Test.FakeReport instead of Other. Only from_date is
// new, and it goes after the caller's items.
TEST(ReportRunnerTest, HistoryFillsOnlyWhatTheCallerLeftOut)
{
    const QString given = QStringLiteral("<row name='rpt.run'><col name='rpt_id' value='Test.FakeReport'/>"
                                         "<col name='CASE_GUID' value='{X}'/></row>");
    const QString history = QStringLiteral("<row><col name='case_guid' value='{Y}'/><col name='from_date' "
                                           "value='2026-01-01'/><col name='rpt_id' value='Other'/></row>");
    struct Row
    {
        const char *name;
        QString given;
        QString history;
        QString expected;
    };
    // Absent or unparsable history leaves the caller's items as they are. With no caller
    // parameters the history is taken whole, its own rpt_id included.
    const std::vector<Row> rows = {
        {"caller's options win, history adds the rest", given, history,
         QStringLiteral("rpt_id=Test.FakeReport;CASE_GUID={X};from_date=2026-01-01")},
        {"no history", given, QString(), QStringLiteral("rpt_id=Test.FakeReport;CASE_GUID={X}")},
        {"history that is not XML", given, QStringLiteral("<row"), QStringLiteral("rpt_id=Test.FakeReport;CASE_GUID={X}")},
        {"no parameters", QString(), history, QStringLiteral("case_guid={Y};from_date=2026-01-01;rpt_id=Other")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(items(ReportRunner::MergeHistory(row.given, row.history)), row.expected);
    }
    // The command's name on the root stays.
    EXPECT_TRUE(ReportRunner::MergeHistory(given, history).contains(QStringLiteral("name=\"rpt.run\"")) ||
                ReportRunner::MergeHistory(given, history).contains(QStringLiteral("name='rpt.run'")))
        << ReportRunner::MergeHistory(given, history).toStdString();
}

// The member order matters: the runner's initializer uses script, so script is declared before it,
// and the runner comes last so that it is destroyed before the host and data objects it was given
// pointers to.
class ReportRunnerRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // QTemporaryDir::path() has no closing slash, so one is added to give the host's folder
        // that form.
        host.tempFolder = temp.path() + u'/';
        host.userGUID = QStringLiteral("{USER-1}");
        host.dataAccess = &data;
        data.rowXml = FakeRightData::Answer(QStringLiteral("0"), QString());
        runner.SetHostObj(&host);
    }

    // The callback takes the place of a viewer's window: it accepts the report only when the
    // report carries a layout, so a true result also shows that one was loaded.
    bool Run(const QString &params, bool &canceled)
    {
        return runner.Run(QStringLiteral("Test.FakeReport"), params, canceled, nullptr,
                          [](pelk::report::ReportDocument &report) { return !report.layOut().isNull(); });
    }

    QTemporaryDir temp;
    FakeRightData data;
    ReportTestHost host;
    std::shared_ptr<FakeReportScript> script = std::make_shared<FakeReportScript>();
    ReportRunner runner{FakeReportCreator(script)};
};

// The first run declares nothing, so the key asked for is the module's name, with the case {C1}
// from the parameters; their rptID value has no say. In the second run the declared right and case
// {C2} replace both, although the parameters still name {C1}.
TEST_F(ReportRunnerRun, TheRightKeyIsTheModulesWhateverTheParametersName)
{
    bool canceled = false;
    const QString params = QStringLiteral("<row><col name='query_param' value='0'/><col name='case_guid' value='{C1}'/>"
                                          "<col name='rptID' value='case.general.view'/></row>");
    ASSERT_TRUE(Run(params, canceled)) << runner.GetLastError().toStdString();
    // The creator was handed this same script object, so the values set here reach the module that
    // is made after the release.
    script->declares = true;
    script->declaredRight = QStringLiteral("case.trans.view");
    script->declaredCase = QStringLiteral("{C2}");
    // A new module of the same name declares its right.
    runner.Release();
    bool again = false;
    // The name is passed in lower case and without a show callback; the run must succeed all the
    // same.
    ASSERT_TRUE(runner.Run(QStringLiteral("test.fakereport"), params, again, nullptr, {}))
        << runner.GetLastError().toStdString();
    // The whole list is compared, so each run must ask exactly one question, in the form
    // right|case|user.
    EXPECT_EQ(data.asked, (QStringList{QStringLiteral("Test.FakeReport|{C1}|{USER-1}"),
                                       QStringLiteral("case.trans.view|{C2}|{USER-1}")}));
}

// An empty expected error means the run succeeds. A case right without a case is refused before
// any question is asked, and the firm-wide row asks nothing even though the parameters carry {C1};
// only the row with both a right and a case asks once.
TEST_F(ReportRunnerRun, ADeclaredCaseReportWithoutACaseIsRefusedAndAFirmReportIsNotChecked)
{
    script->declares = true;
    const QString params = QStringLiteral("<row><col name='query_param' value='0'/><col name='case_guid' value='{C1}'/></row>");
    struct Row
    {
        const char *name;
        QString right;
        QString caseGUID;
        QString error;
        qsizetype asked;
    };
    const std::vector<Row> rows = {
        {"case report naming no case", QStringLiteral("case.con.view"), QString(), QStringLiteral("该卷宗不存在。"), 0},
        {"firm-wide report", QString(), QString(), QString(), 0},
        {"case report on its case", QStringLiteral("case.doc.view"), QStringLiteral("{C9}"), QString(), 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture lives through the whole loop, so the list is emptied to count the questions
        // of one row alone.
        data.asked.clear();
        script->declaredRight = row.right;
        script->declaredCase = row.caseGUID;
        bool canceled = false;
        EXPECT_EQ(Run(params, canceled), row.error.isEmpty());
        EXPECT_EQ(runner.GetLastError(), row.error);
        EXPECT_EQ(data.asked.size(), row.asked);
    }
}
