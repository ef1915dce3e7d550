// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsPdaeDataExporterMgr.h"

#include "IPdaeDataExporter.h"

#include "PelkError.h"

#include <gtest/gtest.h>

#include <QtCore/QObject>

namespace {

// An exporter that answers from its fields and can be told to fail while it is asked.
class TestExporter : public QObject, public IPdaeDataExporter
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataExporter)

public:
    // The three strings are taken by value and moved into the fields, so tests can hand over
    // temporaries; nothing is checked, and empty texts are accepted.
    TestExporter(QString type, QString description, QString extension)
        : m_type(std::move(type)), m_description(std::move(description)), m_extension(std::move(extension))
    {
    }

    // Public so that a test can flip it between two calls on the same object. It affects
    // GetExporterInfo and MatchExportType; the other overrides don't look at it.
    bool failWhenAsked = false;
    // Raised before the possible throw in MatchExportType, so a failed question counts too, and 0
    // proves that the exporter was not asked at all.
    int matchCalls = 0;

    QString GetLastError() override { return {}; }
    void RaiseLastError() override {}
    QString ExportTypeString() const override { return m_type; }
    void SetDataCount(qint32) override {}
    bool ClearTableBeforeExport() const override { return false; }
    void SetClearTableBeforeExport(bool) override {}
    void GetExporterInfo(QString &sFileTypeString, QString &sFileExtensionName) override
    {
        // Throws before either output is written, so the caller's strings keep what they held.
        failIfTold();
        sFileTypeString = m_description;
        sFileExtensionName = m_extension;
    }
    bool MatchExportType(const QString &sExportTypeString) override
    {
        ++matchCalls;
        failIfTold();
        // Case is ignored but the whole text must match: "Excel" matches the type "excel", while
        // "exce" does not.
        return sExportTypeString.compare(m_type, Qt::CaseInsensitive) == 0;
    }
    void SetProgressUpdater(QObject *) override {}
    qint32 ExportData(pelk::db::Recordset *, QString &, QString &, const QString &) override { return 0; }

private:
    void failIfTold() const
    {
        if (failWhenAsked)
            throw pelk::Error(1004, QStringLiteral("Exporter is not licensed."), QStringLiteral("TestExporter"));
    }

    QString m_type;
    QString m_description;
    QString m_extension;
};

TEST(clsPdaeDataExporterMgr, NewRegistryIsEmpty)
{
    clsPdaeDataExporterMgr mgr;
    EXPECT_EQ(mgr.DataExporterCount(), 0);
    EXPECT_EQ(mgr.GetFileFilterString(), "");
    // A type that nobody answers to gives a null pointer without an error, as the empty text on
    // the next line shows.
    EXPECT_EQ(mgr.GetDataExporterByTypeString(QStringLiteral("excel")), nullptr);
    EXPECT_EQ(mgr.GetLastError(), "");
    // With no error stored, RaiseLastError returns normally instead of throwing.
    EXPECT_NO_THROW(mgr.RaiseLastError());
}

TEST(clsPdaeDataExporterMgr, ExporterIsFoundThroughItsInterfaceId)
{
    TestExporter exporter(QStringLiteral("excel"), QStringLiteral("Excel"), QStringLiteral("xls"));
    // The cast has to start from a plain QObject pointer. From TestExporter the compiler could
    // convert by itself, and the interface id named in Q_INTERFACES would not be put to use.
    QObject *object = &exporter;
    EXPECT_EQ(qobject_cast<IPdaeDataExporter *>(object), &exporter);
}

TEST(clsPdaeDataExporterMgr, AddingNoExporterFailsWithPrefixedError)
{
    clsPdaeDataExporterMgr mgr;
    EXPECT_FALSE(mgr.AddDataExporter(nullptr));
    EXPECT_EQ(mgr.DataExporterCount(), 0);
    // The message is built as prefix, colon, text and then the number in brackets; the thrown
    // error below carries the same description without the number part.
    EXPECT_EQ(mgr.GetLastError(), "clsDataExpMgr:No exporter specified.(ERR#: -1)");
    try {
        mgr.RaiseLastError();
        // ADD_FAILURE records the failure and goes on, so the second half of the test still runs.
        ADD_FAILURE() << "RaiseLastError did not throw";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), "clsDataExpMgr:No exporter specified.");
        EXPECT_EQ(e.source(), QVariant(pdae::ProductName()));
    }

    // A successful add on the same registry must wipe the error left by the null one.
    TestExporter exporter(QStringLiteral("excel"), QStringLiteral("Excel"), QStringLiteral("xls"));
    EXPECT_TRUE(mgr.AddDataExporter(&exporter));
    EXPECT_EQ(mgr.GetLastError(), "");
}

TEST(clsPdaeDataExporterMgr, PositionsRunFromOneToCount)
{
    // The registry hands back the very pointers it was given, so the exporters are declared before
    // it and are destroyed after it.
    TestExporter first(QStringLiteral("excel"), QStringLiteral("Excel"), QStringLiteral("xls"));
    TestExporter second(QStringLiteral("csv"), QStringLiteral("Text"), QStringLiteral("csv"));
    clsPdaeDataExporterMgr mgr;
    ASSERT_TRUE(mgr.AddDataExporter(&first));
    ASSERT_TRUE(mgr.AddDataExporter(&second));

    struct Case
    {
        const char *name;
        qint32 index;
        IPdaeDataExporter *expected;
        QString error;
    };
    // The cases share one registry and their order matters: the valid position 1 follows the
    // failing 0, so its empty error text shows that a good lookup clears the earlier error. With
    // two exporters, 1 and 2 are valid and 0, 3 and -1 are not.
    const std::vector<Case> cases = {
        {"below the first", 0, nullptr, "clsDataExpMgr:Invalid index specified.(ERR#: -1)"},
        {"first", 1, &first, ""},
        {"last", 2, &second, ""},
        {"after the last", 3, nullptr, "clsDataExpMgr:Invalid index specified.(ERR#: -1)"},
        {"negative", -1, nullptr, "clsDataExpMgr:Invalid index specified.(ERR#: -1)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mgr.GetDataExporter(c.index), c.expected);
        EXPECT_EQ(mgr.GetLastError(), c.error);
    }
}

TEST(clsPdaeDataExporterMgr, FirstMatchingExporterWins)
{
    TestExporter excel(QStringLiteral("excel"), QStringLiteral("Excel"), QStringLiteral("xls"));
    TestExporter csv(QStringLiteral("csv"), QStringLiteral("Text"), QStringLiteral("csv"));
    // Differs from the first type in case alone, so both answer to "Excel" and the order of adding
    // decides which one is returned.
    TestExporter excel2(QStringLiteral("EXCEL"), QStringLiteral("Excel 2"), QStringLiteral("xlsx"));
    clsPdaeDataExporterMgr mgr;
    ASSERT_TRUE(mgr.AddDataExporter(&excel));
    ASSERT_TRUE(mgr.AddDataExporter(&csv));
    ASSERT_TRUE(mgr.AddDataExporter(&excel2));

    EXPECT_EQ(mgr.GetDataExporterByTypeString(QStringLiteral("Excel")), &excel);
    EXPECT_EQ(mgr.GetDataExporterByTypeString(QStringLiteral("csv")), &csv);
    EXPECT_EQ(mgr.GetDataExporterByTypeString(QStringLiteral("pdf")), nullptr);
    EXPECT_EQ(mgr.GetLastError(), "");
}

TEST(clsPdaeDataExporterMgr, FilterStringJoinsEveryExporter)
{
    struct Exporter
    {
        QString description;
        QString extension;
    };
    struct Case
    {
        const char *name;
        std::vector<Exporter> exporters;
        QString filter;
    };
    // Each part is the description, "(*.", the extension in upper case, ")|*." and the extension
    // as given; parts are joined by "|". So "Text" with "Csv" gives "Text(*.CSV)|*.Csv". The dot
    // is added without looking at the extension, hence "*..xls" for ".xls".
    const std::vector<Case> cases = {
        {"one exporter", {{"Excel", "xls"}}, "Excel(*.XLS)|*.xls"},
        {"two exporters", {{"Excel", "xls"}, {"Text", "csv"}}, "Excel(*.XLS)|*.xls|Text(*.CSV)|*.csv"},
        {"mixed case extension kept in the pattern", {{"Text", "Csv"}}, "Text(*.CSV)|*.Csv"},
        {"extension with a dot gives a doubled dot", {{"Excel", ".xls"}}, "Excel(*..XLS)|*..xls"},
        {"empty description and extension", {{"", ""}}, "(*.)|*."},
        {"Chinese description", {{"电子表格", "xls"}}, "电子表格(*.XLS)|*.xls"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Holding the exporters by unique_ptr keeps their addresses fixed while the vector grows,
        // which the raw pointers given to the registry depend on. Being declared first, the vector
        // also outlives the registry.
        std::vector<std::unique_ptr<TestExporter>> owned;
        clsPdaeDataExporterMgr mgr;
        for (const Exporter &e : c.exporters) {
            // All exporters share the type "t", since the type string plays no part in the filter.
            owned.push_back(std::make_unique<TestExporter>(QStringLiteral("t"), e.description, e.extension));
            ASSERT_TRUE(mgr.AddDataExporter(owned.back().get()));
        }
        EXPECT_EQ(mgr.GetFileFilterString(), c.filter);
        EXPECT_EQ(mgr.GetLastError(), "");
    }
}

TEST(clsPdaeDataExporterMgr, SameExporterAddedTwiceCountsTwice)
{
    TestExporter exporter(QStringLiteral("excel"), QStringLiteral("Excel"), QStringLiteral("xls"));
    clsPdaeDataExporterMgr mgr;
    ASSERT_TRUE(mgr.AddDataExporter(&exporter));
    // The second add succeeds as well: the registry does not look for duplicates, so the exporter
    // takes positions 1 and 2 and appears twice in the filter.
    ASSERT_TRUE(mgr.AddDataExporter(&exporter));
    EXPECT_EQ(mgr.DataExporterCount(), 2);
    EXPECT_EQ(mgr.GetFileFilterString(), "Excel(*.XLS)|*.xls|Excel(*.XLS)|*.xls");
    EXPECT_EQ(mgr.GetDataExporter(2), &exporter);
}

TEST(clsPdaeDataExporterMgr, ExporterFailingWhenAskedIsRecordedAndStopsTheSearch)
{
    TestExporter failing(QStringLiteral("excel"), QStringLiteral("Excel"), QStringLiteral("xls"));
    // Would match the same type. If the search merely skipped a failing exporter, this one would
    // be returned and its matchCalls would be 1.
    TestExporter after(QStringLiteral("excel"), QStringLiteral("Excel"), QStringLiteral("xls"));
    failing.failWhenAsked = true;
    clsPdaeDataExporterMgr mgr;
    ASSERT_TRUE(mgr.AddDataExporter(&failing));
    ASSERT_TRUE(mgr.AddDataExporter(&after));

    EXPECT_EQ(mgr.GetDataExporterByTypeString(QStringLiteral("excel")), nullptr);
    EXPECT_EQ(after.matchCalls, 0);
    // The exporter's own number, 1004, is kept and the registry's prefix is put before its text.
    // The source stays the exporter's too, unlike errors that the registry makes itself, which
    // carry the product name.
    EXPECT_EQ(mgr.GetLastError(), "clsDataExpMgr:Exporter is not licensed.(ERR#: 1004)");
    try {
        mgr.RaiseLastError();
        ADD_FAILURE() << "RaiseLastError did not throw";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), 1004);
        EXPECT_EQ(e.source(), QVariant(QStringLiteral("TestExporter")));
    }

    // The next operation that succeeds clears the error.
    failing.failWhenAsked = false;
    // The same exporter now answers and, standing first, wins over the other one.
    EXPECT_EQ(mgr.GetDataExporterByTypeString(QStringLiteral("excel")), &failing);
    EXPECT_EQ(mgr.GetLastError(), "");
}

TEST(clsPdaeDataExporterMgr, ExporterFailingInTheFilterGivesEmptyText)
{
    // Stands before the failing one, so its part could already have been built; the result must
    // still be empty and not half a filter.
    TestExporter good(QStringLiteral("excel"), QStringLiteral("Excel"), QStringLiteral("xls"));
    TestExporter failing(QStringLiteral("csv"), QStringLiteral("Text"), QStringLiteral("csv"));
    failing.failWhenAsked = true;
    clsPdaeDataExporterMgr mgr;
    ASSERT_TRUE(mgr.AddDataExporter(&good));
    ASSERT_TRUE(mgr.AddDataExporter(&failing));

    EXPECT_EQ(mgr.GetFileFilterString(), "");
    EXPECT_EQ(mgr.GetLastError(), "clsDataExpMgr:Exporter is not licensed.(ERR#: 1004)");
}

TEST(clsPdaeDataExporterMgr, ResetEmptiesButKeepsTheLastError)
{
    TestExporter exporter(QStringLiteral("excel"), QStringLiteral("Excel"), QStringLiteral("xls"));
    clsPdaeDataExporterMgr mgr;
    ASSERT_TRUE(mgr.AddDataExporter(&exporter));
    // Leaves an error behind, as position 5 is past the single exporter, for the checks after
    // Reset.
    EXPECT_EQ(mgr.GetDataExporter(5), nullptr);

    mgr.Reset();
    EXPECT_EQ(mgr.DataExporterCount(), 0);
    // Checked ahead of the lookups below, because a lookup that succeeds clears the error. Neither
    // Reset nor reading the count touches it.
    EXPECT_EQ(mgr.GetLastError(), "clsDataExpMgr:Invalid index specified.(ERR#: -1)");
    EXPECT_EQ(mgr.GetFileFilterString(), "");
    EXPECT_EQ(mgr.GetDataExporterByTypeString(QStringLiteral("excel")), nullptr);
}

} // namespace

#include "clsPdaeDataExporterMgrTest.moc"
