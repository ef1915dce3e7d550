// SPDX-License-Identifier: GPL-3.0-or-later
// The record reports' data step over a scripted host and engine: the document read, its record file
// downloaded, read and deleted on every path, the long texts cut, the row's columns and the refusals.
#include "CaseRecordReport.h"
#include "RptModules.h"

#include "IPdaeDataAccess.h"
#include "IPelkRptCaseRight.h"
#include "InputTestHost.h"
#include "PcuGeneralItems.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The scripted engine files the document under case A. Case B is a second existing case, so a
// document asked for under the wrong case can be told apart from a case that is missing
// altogether.
const QString kCaseA = QStringLiteral("{0D000000-0000-0000-0000-0000000000CA}");
const QString kCaseB = QStringLiteral("{0D000000-0000-0000-0000-0000000000CB}");
const QString kDoc = QStringLiteral("{0D000000-0000-0000-0000-0000000000D1}");

// Answers the two functions the records read from tables of rows by GUID.
class ScriptedEngine : public QObject, public IPdaeDataAccess
{
    Q_OBJECT
    Q_INTERFACES(IPdaeDataAccess)
public:
    // Both tables are keyed by the exact GUID text. An unknown GUID yields an empty string, which
    // is how the tests express a missing row.
    QHash<QString, QString> docs;  // GUID -> row
    QHash<QString, QString> cases; // GUID -> row
    QStringList calls;

    bool RunFunction(const QString &, QString &) override { return false; }
    bool RunTransaction(const QString &, QString &) override { return false; }
    bool SimpleAddDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    bool SimpleUpdateDataItem(const QString &, const PcuGeneralItems *, const QString &) override { return false; }
    // A lookup that finds nothing still returns true with empty XML. The module therefore has to
    // recognise a missing document or case from the empty row, since no engine error is reported.
    bool SimpleGetDataItem(const QString &sFuncName, const PcuGeneralItems *cParams, QString &sDataXml, bool) override
    {
        const QString guid = cParams->GetItemValueByName(QStringLiteral("guid"));
        calls << sFuncName + u'|' + guid;
        // Just the document function reads docs; any other function name falls through to cases.
        sDataXml = sFuncName == u"case.getcasedocitem" ? docs.value(guid) : cases.value(guid);
        return true;
    }
    bool SimpleDeleteDataItem(const QString &, const PcuGeneralItems *) override { return false; }
    bool SimpleExecuteSQL(const QString &, const PcuGeneralItems *, QString *, bool) override { return false; }
    QString GetLastError() const override { return {}; }
    bool IsConnectionOK() const override { return true; }
};

// Both folder answers are matched without regard to case, and other specifiers go on to the base
// host. temp is the fixture's own directory, so a leftover download can be found by listing that
// directory.
class RecordHost : public InputTestHost
{
public:
    QString temp;
    bool QueryData(const QString &sDataSpecifier, QString &sResult) override
    {
        if (sDataSpecifier.compare(QStringLiteral("@tempfolder"), Qt::CaseInsensitive) == 0)
            sResult = temp;
        else if (sDataSpecifier.compare(QStringLiteral("@sysdatafolder"), Qt::CaseInsensitive) == 0)
            sResult = QStringLiteral(PELK_REPORT_DATA_DIR "/");
        else
            return InputTestHost::QueryData(sDataSpecifier, sResult);
        return true;
    }
};

// Builds the column XML used for engine rows, for module parameters and for the download's answer.
// It differs from a record file in its tag names, row and col in place of log and item.
QString row(const std::vector<std::pair<QString, QString>> &cols)
{
    PcuGeneralItems items;
    for (const auto &[n, v] : cols)
        items.Add(n, v);
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// A record file as the record windows write it.
QString recordFile(const std::vector<std::pair<QString, QString>> &items)
{
    PcuGeneralItems list;
    for (const auto &[n, v] : items)
        list.Add(n, v);
    QString xml;
    list.Save(xml, QStringLiteral("log"), QStringLiteral("item"));
    return xml;
}

// The host points at the engine, and its command handler captures the fixture, so these members
// must outlive the modules. The modules are locals of the test bodies and are gone before the
// fixture is destroyed.
class CaseRecordReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host.temp = dir.path();
        host.dataAccess = &engine;
        // Plays the download: it writes fileContent into the temporary directory and answers with
        // a row whose file column holds the path. Both fileContent and refuseDownload are read
        // when the command runs, so a test can change them between rows.
        host.commands = [this](const QString &sCmd, QString &sResult, QString &sError) {
            downloads << sCmd;
            // The refusal comes before the file is created, so a refused download has nothing to
            // delete.
            if (!refuseDownload.isEmpty()) {
                sError = refuseDownload;
                return false;
            }
            const QString file = dir.filePath(QStringLiteral("download.tllog"));
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            // The text is flushed and the file closed when out leaves scope at the end of the
            // handler, before the module gets to read the path.
            out.write(fileContent.toUtf8());
            sResult = row({{QStringLiteral("file"), file}});
            return true;
        };
        // The document row names its case, which lets a record be loaded from the document GUID
        // alone.
        engine.docs.insert(kDoc, row({{QStringLiteral("case_guid"), kCaseA}, {QStringLiteral("doc_id"), QStringLiteral("D-7")}}));
        engine.cases.insert(kCaseA, row({{QStringLiteral("case_id"), QStringLiteral("2026-001")}}));
        engine.cases.insert(kCaseB, row({{QStringLiteral("case_id"), QStringLiteral("2026-002")}}));
    }

    // The class name must be one that yields a CaseRecordReport. For other names the cast gives
    // null, and the next line would dereference it. The caller owns the module, while the host
    // stays with the fixture.
    std::unique_ptr<CaseRecordReport> Make(const char *cls)
    {
        std::unique_ptr<CaseRecordReport> module(qobject_cast<CaseRecordReport *>(CreateRptModule(QString::fromLatin1(cls))));
        module->SetHostObject(&host);
        return module;
    }

    QTemporaryDir dir;
    ScriptedEngine engine;
    RecordHost host;
    QString fileContent;
    QString refuseDownload;
    QStringList downloads;
};

} // namespace

TEST(CaseRecordSplitTest, ItemsAreCutIntoPiecesOfTwoHundredAndFiftyCharacters)
{
    // This character lies outside the Basic Multilingual Plane, so it takes two UTF-16 units and
    // counts as 2 in QString::size().
    const QString pair = QStringLiteral("\U0002A700");
    struct Row
    {
        const char *name;
        QString text;
        QString prefix;
        bool remove;
        QStringList pieces; // name=length
    };
    // In the last row the text has 249 + 2 + 1 = 252 units. A cut at 250 would separate the two
    // halves of the pair, so the first piece stops at 249 and the second holds 2 + 1 = 3.
    const std::vector<Row> rows = {
        {"empty gives no piece", {}, QStringLiteral("jtyj"), true, {}},
        {"250 characters are one piece", QString(250, u'议'), QStringLiteral("desc"), true, {"desc_1=250"}},
        {"251 are two", QString(251, u'议'), QStringLiteral("desc"), true, {"desc_1=250", "desc_2=1"}},
        {"600 are three", QString(600, u'议'), QStringLiteral("jtyj"), true, {"jtyj_1=250", "jtyj_2=250", "jtyj_3=100"}},
        {"a pair at the cut moves whole", QString(249, u'议') + pair + QStringLiteral("尾"), QStringLiteral("desc"), false,
         {"desc_1=249", "desc_2=3"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        PcuGeneralItems items;
        items.Add(QStringLiteral("subject"), QStringLiteral("主题"));
        // For an empty text no desc item is added, so the first row covers a missing item and not
        // an empty value.
        if (!r.text.isEmpty())
            items.Add(QStringLiteral("desc"), r.text);
        CaseRecordReport::SplitItemValue(items, QStringLiteral("desc"), r.prefix, r.remove);
        QStringList pieces;
        QString joined;
        for (const auto &item : items) {
            // The underscore keeps the unsplit desc item out of the count when the prefix is also
            // desc.
            if (item->Name().startsWith(r.prefix + u'_')) {
                pieces << item->Name() + u'=' + QString::number(item->Value().size());
                joined += item->Value();
            }
        }
        EXPECT_EQ(pieces, r.pieces);
        // Joined in list order, the pieces must give back the whole text, so nothing is lost,
        // doubled or reordered at a cut.
        EXPECT_EQ(joined, r.text);
        // The source item survives just where removal is off and it existed to begin with, which
        // is the last row.
        EXPECT_EQ(items.GetItemByName(QStringLiteral("desc")) != nullptr, !r.remove && !r.text.isEmpty());
        EXPECT_EQ(items.GetItemValueByName(QStringLiteral("subject")), QStringLiteral("主题"));
    }
}

TEST_F(CaseRecordReportTest, AGoodRecordOfEachKindGivesItsRowAndTheDownloadIsDeleted)
{
    struct Row
    {
        const char *cls;
        std::vector<std::pair<QString, QString>> items;
        std::vector<std::pair<QString, QString>> expect;
        QStringList absent;
    };
    const QString desc(600, u'议');
    // The discussion record cuts desc into jtyj pieces, the other two into desc pieces. With 600
    // characters the third piece is the text from 500 on. Dates arrive as 2008/3/5 9:30 or with a
    // T and leave as 2008-03-05 09:30:00. The holder comes from charge_emp_name and the member
    // from extra_person; where the record lacks them the columns are still present, but empty.
    const std::vector<Row> rows = {
        {"CaseTLLog",
         {{"case_guid", kCaseA}, {"case_id", "2026-001"}, {"charge_emp_name", "王主办"}, {"extra_person", "李明华、张助理"},
          {"from_time", "2008/3/5 9:30"}, {"subject", "管辖异议"}, {"desc", desc}},
         {{"holder", "王主办"}, {"member", "李明华、张助理"}, {"charge_emp_name", "王主办"}, {"jtyj_3", desc.mid(500)},
          {"jtyj_all", desc}, {"doc_id", "D-7"}, {"from_time", "2008-03-05 09:30:00"}, {"doc_guid", kDoc}},
         {"desc", "sszt_1", "sszt_all"}},
        {"CaseDHLog",
         {{"case_guid", kCaseA}, {"caller_name", "赵六"}, {"call_time", "2026-03-04T10:15:00"}, {"desc", desc}},
         {{"holder", ""}, {"member", ""}, {"desc_1", desc.left(250)}, {"desc_all", desc}, {"call_time", "2026-03-04 10:15:00"}},
         {"desc"}},
        {"CaseHMLog", {{"case_guid", kCaseA}, {"extra_person", "孙七"}, {"desc", "会面"}},
         {{"holder", ""}, {"member", "孙七"}, {"desc_1", "会面"}}, {"desc", "desc_2"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.cls);
        fileContent = recordFile(r.items);
        auto module = Make(r.cls);
        QString rowXml;
        // No case GUID is passed, so the case has to come from the document's row.
        ASSERT_NO_THROW(rowXml = module->LoadRecordData(QString(), kDoc));
        PcuGeneralItems out;
        ASSERT_TRUE(out.Parse(rowXml));
        for (const auto &[n, v] : r.expect)
            EXPECT_EQ(out.GetItemValueByName(n, QStringLiteral("<none>")), v) << n.toStdString();
        for (const QString &n : r.absent)
            EXPECT_EQ(out.GetItemByName(n), nullptr) << n.toStdString();
        // The record's own case number first, the looked-up one appended last.
        EXPECT_EQ(out.Item(out.Count())->Name(), QStringLiteral("case_id"));
        // Item() counts from 1, so Count() is the index of the last column.
        EXPECT_EQ(out.Item(out.Count())->Value(), QStringLiteral("2026-001"));
        EXPECT_EQ(out.GetItemValueByName(QStringLiteral("case_guid")), kCaseA);
        EXPECT_TRUE(downloads.last().contains(QStringLiteral("case.docdownload")));
        EXPECT_TRUE(downloads.last().contains(QStringLiteral("\"tempfile\" value=\"0\"")) ||
                    downloads.last().contains(QStringLiteral("name=\"tempfile\"")));
        // The handler wrote download.tllog into this directory, so an empty listing proves that
        // the module deleted it.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(CaseRecordReportTest, FailuresAreRefusedWithTheirTextsAndLeaveNoDownloadBehind)
{
    struct Row
    {
        const char *name;
        QString caseGUID;
        QString docGUID;
        QString content;
        QString refusal;
        QString error;
    };
    // A record that belongs to another case gets the same text as a missing one. The last row
    // names no document, so it fails on the case lookup without a download.
    const std::vector<Row> rows = {
        {"a missing document", {}, QStringLiteral("{0D000000-0000-0000-0000-0000000000FF}"), {}, {},
         QStringLiteral("指定的讨论记录不存在。")},
        {"a refused download", {}, kDoc, {}, QStringLiteral("您没有使用该功能的权限。"),
         QStringLiteral("您没有使用该功能的权限。")},
        {"a broken record file", {}, kDoc, QStringLiteral("<log><item name="), {}, QStringLiteral("读取讨论记录出错。")},
        {"a record of case A asked for under case B", kCaseB, kDoc, recordFile({{"subject", "x"}}), {},
         QStringLiteral("指定的讨论记录不存在。")},
        {"a missing case", QStringLiteral("{0D000000-0000-0000-0000-0000000000EE}"), {}, {}, {},
         QStringLiteral("指定的卷宗不存在。")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        fileContent = r.content;
        refuseDownload = r.refusal;
        auto module = Make("CaseTLLog");
        QVariant init;
        EXPECT_FALSE(module->PrepareReportData(
            row({{QStringLiteral("case_guid"), r.caseGUID}, {QStringLiteral("doc_guid"), r.docGUID}}),
            dir.filePath(QStringLiteral("rpt.tmp")), &init));
        EXPECT_EQ(module->GetLastError(), r.error);
        // The prepared report file may exist after a failure and is not a download. It is removed
        // first so that the listing shows just what the download left.
        QFile::remove(dir.filePath(QStringLiteral("rpt.tmp")));
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << QDir(dir.path()).entryList().join(u' ').toStdString();
    }
}

TEST_F(CaseRecordReportTest, TheRecordDeclaresItsOwnCaseAndARunWithoutDocumentPrintsTheCaseAlone)
{
    auto module = Make("CaseHMLog");
    struct Row
    {
        const char *name;
        QString caseGUID;
        QString docGUID;
        QString declared;
    };
    // A case is declared when the record's own case agrees with the given one or none was given. A
    // mismatch or a missing record declares an empty case, and without a record the given case is
    // passed on.
    for (const Row &r : {Row{"the record's case given", kCaseA, kDoc, kCaseA},
                         Row{"no case given", {}, kDoc, kCaseA},
                         Row{"another case given", kCaseB, kDoc, {}},
                         Row{"a missing record", kCaseA, QStringLiteral("{0D000000-0000-0000-0000-0000000000FF}"), {}},
                         Row{"no record", kCaseB, {}, kCaseB}}) {
        SCOPED_TRACE(r.name);
        QString key, caseGUID;
        module->GetReportCaseRight(row({{QStringLiteral("case_guid"), r.caseGUID}, {QStringLiteral("doc_guid"), r.docGUID}}),
                                   key, caseGUID);
        // The right's key is the same in all five rows, including those where no case could be
        // declared.
        EXPECT_EQ(key, QStringLiteral("case.doc.view"));
        EXPECT_EQ(caseGUID, r.declared);
    }
    const QStringList before = downloads;
    PcuGeneralItems out;
    ASSERT_TRUE(out.Parse(module->LoadRecordData(kCaseB, QString())));
    QStringList names;
    for (const auto &item : out)
        names << item->Name() + u'=' + item->Value();
    EXPECT_EQ(names, (QStringList{QStringLiteral("case_guid=") + kCaseB, QStringLiteral("doc_guid="),
                                  QStringLiteral("case_id=2026-002")}));
    // Without a document GUID no download command is sent, although the case is still looked up
    // for its number.
    EXPECT_EQ(downloads, before);
    QString noUI;
    EXPECT_FALSE(module->PrintReportNoUI({}, {}, {}));
    EXPECT_EQ(module->GetLastError(), QStringLiteral("不提供直接打印功能。"));
}

#include "CaseRecordReportTest.moc"
