// SPDX-License-Identifier: GPL-3.0-or-later
// Case record files and record documents on a seeded firm database, both backends: the four record
// files as written (items, labels, kind word, no "_guid_", fixed time form), their titles and remarks,
// refused times; the record commands through the document class with stand-ins of the record forms:
// new, cancelled, viewed, edited and stored again under the editing signature, a broken file, and no
// temp file left behind; and the upgrade that lists the record kinds.
#include "CaseCmdTestFixture.h"

#include "CaseRecordLogFile.h"
#include "ICaseDocItemDialog.h"
#include "ICaseRecordFileWriter.h"
#include "clsCaseDocHelper.h"

#include "FirmDatabase.h"
#include "FirmDbScriptSet.h"
#include "SeededFirmDatabase.h"

#include "ICaseDocDialogEvents.h"

#include "PcuGeneralItems.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include <array>

#include <functional>

namespace {

// The value expected in update_session_guid while a record is open for editing, compared with what
// the form's script reads from the database at that moment.
const QString kOwnSession = QStringLiteral("{SESSION-admin}");

// Builds a form row from name, value and label triples, saved with a "row" root and "col"
// children. The items keep the order of the list, which the file comparison relies on. There is no
// place for an item's extra, so a row that needs one is built by hand.
QString row(std::initializer_list<std::array<QString, 3>> cCols)
{
    PcuGeneralItems items;
    for (const auto &[name, value, type] : cCols)
        items.Add(name, value, type);
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// Takes one value out of a row by parsing the whole row again on each call, so a check depends on
// the item's name and not on its place in the row.
QString Col(const QString &sRowXml, const char *sName)
{
    PcuGeneralItems items;
    items.Parse(sRowXml);
    return items.GetItemValueByName(QLatin1String(sName));
}

// A record file as "root type/ver" then one "name|value|type|extra" line per item, in file order.
QStringList FileLines(const QString &sPath)
{
    pelk::xml::Document doc;
    // A file that does not parse gives a one-line marker that equals no expected list, so the
    // comparison fails and shows the reason instead of working on an empty document.
    if (!doc.load(sPath))
        return {QStringLiteral("<unreadable>")};
    const pelk::xml::Node root = doc.documentElement();
    // The first line joins the root name, type and version, for instance "log hmlog/1.0". The root
    // is thereby compared together with the items in one list.
    QStringList lines{root.nodeName() + u' ' + root.attribute(QStringLiteral("type")) + u'/' +
                      root.attribute(QStringLiteral("ver"))};
    for (const pelk::xml::Node &item : root.selectNodes(QStringLiteral("item")))
        lines.append(item.attribute(QStringLiteral("name")) + u'|' + item.attribute(QStringLiteral("value")) + u'|' +
                     item.attribute(QStringLiteral("type")) + u'|' + item.attribute(QStringLiteral("extra")));
    return lines;
}

// A record form as the document class drives it: the test's script runs when it is shown.
class ScriptedRecordForm : public ICaseDocItemDialog
{
public:
    // What the form was given, kept outside the form because the document class owns the form and
    // the test reads these values after the command has returned.
    struct Log
    {
        QStringList calls;
        QString data;
        // Stays -1 until a form gets a mode, so -1 after a command means that no form was set up.
        qint32 mode = -1;
    };
    using Script = std::function<bool(ICaseDocDialogEvents &, const QString &sDataXml, QString &sResultRow)>;

    // The log is held by reference and has to outlive the form; the fixture's formLog does.
    ScriptedRecordForm(Script cScript, Log &cLog) : m_script(std::move(cScript)), m_log(cLog) {}
    void SetEvents(ICaseDocDialogEvents *cEvents) override { m_events = cEvents; }
    void SetHostObj(IPelkHost *) override {}
    void SetOption(const QString &sOptionXml) override { m_log.calls.append(QStringLiteral("SetOption ") + sOptionXml); }
    void SetMode(qint32 eMode) override { m_log.mode = eMode; }
    // The data is only recorded here and reaches the script later, in ShowModal, so SetData has to
    // come before ShowModal.
    bool SetData(const QString &sDataXml) override
    {
        m_log.data = sDataXml;
        return true;
    }
    // Runs the script at once and returns when it ends, with no window. The event sink is
    // dereferenced without a test, so SetEvents must have been called before. The script's return
    // value becomes InputOK, and the row it filled is what GetData returns.
    void ShowModal(QWidget *) override { m_ok = m_script(*m_events, m_log.data, m_row); }
    bool InputOK() const override { return m_ok; }
    bool GetData(QString &sDataXml) override
    {
        sDataXml = m_row;
        return true;
    }

private:
    Script m_script;
    Log &m_log;
    ICaseDocDialogEvents *m_events = nullptr;
    QString m_row;
    // False until the script has run, so a form that was never shown counts as cancelled.
    bool m_ok = false;
};

// Runs the record commands with the real document class and the real record file writer; only the
// forms are replaced. The change notices of case documents are collected as text, and the temp
// folder is at hand so a test can check what is left in it.
class CaseRecordDocsDb : public CaseCmdsOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The base set-up provides the host, lookup and connection used below. The wrapper stops
        // here if it failed, before any of them is touched.
        ASSERT_NO_FATAL_FAILURE(CaseCmdsOnFirmDatabase::SetUp());
        CaseClassFactory<ICaseDocHelper>::SetFactory([] { return std::make_unique<clsCaseDocHelper>(); });
        CaseClassFactory<ICaseRecordFileWriter>::SetFactory([] { return std::make_unique<CaseRecordLogFile>(); });
        ASSERT_TRUE(lookup->AddLookupData(QStringLiteral("s_s_doc_file_type"))) << lookup->GetLastError().toStdString();
        host->QueryData(QStringLiteral("@tempfolder"), tempFolder);
        // cleanPath removes a trailing slash and exactly one is put back, so the string can be
        // compared directly with a file's path plus slash.
        tempFolder = QDir::cleanPath(tempFolder) + u'/';
        ASSERT_TRUE(QDir().mkpath(tempFolder));
        // The engine gets the same folder, so one listing of it covers what the writer and the
        // commands put there.
        host->GetPDAEngine()->SetTempFolder(tempFolder);
        // This writer is the fixture's own, for tests that call it directly. The commands get
        // separate ones from the factory set above.
        writer.SetHostObj(host.get());
        auto *docs = Listener(PELK_DATACHANGE_ID_CASEDOC);
        ASSERT_NE(docs, nullptr);
        // Each notice becomes "added|id|guid" or "updated|id|guid" in order of arrival. Tests
        // compare the whole list, so a missing, doubled or unexpected notice fails as well as a
        // wrong one.
        QObject::connect(docs, &DataChangeListener::DataAdded, docs,
                         [this](qint32 id, const QString &guid, const QString &) {
                             notices.append(QStringLiteral("added|%1|").arg(id) + guid);
                         });
        QObject::connect(docs, &DataChangeListener::DataUpdated, docs,
                         [this](qint32 id, const QString &guid, const QString &) {
                             notices.append(QStringLiteral("updated|%1|").arg(id) + guid);
                         });
    }

    void TearDown() override
    {
        CaseClassFactory<ICaseRecordFileWriter>::SetFactory({});
        // The form factories are static and capture this fixture. They are emptied before the
        // fixture goes away, so that no later test can create a form that writes into a destroyed
        // log. Clearing one that was not set does no harm.
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocHMLog>::SetFactory({});
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocDHLog>::SetFactory({});
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocTLLog>::SetFactory({});
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocREFLog>::SetFactory({});
        CaseCmdsOnFirmDatabase::TearDown();
    }

    // Every record form is the scripted one.
    void UseForm(ScriptedRecordForm::Script cScript)
    {
        // The script is copied into the factory and again into each form, while all the forms
        // share formLog. Calling UseForm again replaces the script for the four kinds at once.
        const auto factory = [this, cScript] { return std::make_unique<ScriptedRecordForm>(cScript, formLog); };
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocHMLog>::SetFactory(factory);
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocDHLog>::SetFactory(factory);
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocTLLog>::SetFactory(factory);
        CaseClassFactory<ICaseDocItemDialog, frmCaseDocREFLog>::SetFactory(factory);
    }

    QString Scalar(const QString &sSql, const QVariantList &cValues = {})
    {
        auto rs = conn->execute(pelk::db::Statement{sSql, cValues});
        if (rs->atEnd())
            return QStringLiteral("<none>");
        const QVariant value = rs->field(0).value();
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    }

    QByteArray StoredBytes(const QString &sDocGuid)
    {
        auto rs = conn->execute(pelk::db::Statement{
            QStringLiteral("SELECT f.file_content FROM d_case_doc d JOIN d_case_doc_file f ON f._guid_ = d.doc_file_guid "
                           "WHERE d._guid_ = $1"),
            {sDocGuid}});
        return rs->atEnd() ? QByteArray("<none>") : rs->field(0).value().toByteArray();
    }

    // The files of the temp folder (record files and downloads alike).
    QStringList TempFiles() const { return QDir(tempFolder).entryList(QDir::Files); }

    // A visit record whose start time is chosen by the test. It carries awkward input on purpose:
    // a second guid item spelled "_GUID_", an upper-case extension, empty values, and a text with
    // a line break, an ampersand and an angle bracket that must survive the XML unchanged.
    static QString VisitRow(const QString &sFrom)
    {
        return row({{QStringLiteral("_guid_"), Guid('D', 1), {}},
                    {QStringLiteral("case_guid"), kOwnCase, {}},
                    {QStringLiteral("case_id"), QStringLiteral("2026-0001"), QStringLiteral("卷宗编号")},
                    {QStringLiteral("emp_guid"), kAdminEmp, {}},
                    {QStringLiteral("emp_name"), QStringLiteral("张律师"), QStringLiteral("接待律师")},
                    {QStringLiteral("customer_guid"), Guid('C', 7), {}},
                    {QStringLiteral("customer_name"), QStringLiteral("李四"), QStringLiteral("来访人员")},
                    {QStringLiteral("extra_person"), QString(), QStringLiteral("其他人员")},
                    {QStringLiteral("from_time"), sFrom, QStringLiteral("开始时间")},
                    {QStringLiteral("to_time"), QStringLiteral("2008-03-05 10:15:00"), QStringLiteral("结束时间")},
                    {QStringLiteral("subject"), QStringLiteral("合同咨询"), QStringLiteral("会面主题")},
                    {QStringLiteral("desc"), QStringLiteral("第一行\n第二行 & <b>"), QStringLiteral("会面摘要")},
                    {QStringLiteral("remark"), QString(), QStringLiteral("备注")},
                    {QStringLiteral("_GUID_"), QStringLiteral("again"), {}},
                    {QStringLiteral("doc_file_type"), QStringLiteral("11"), {}},
                    {QStringLiteral("doc_file_extname"), QStringLiteral("HMLOG"), {}}});
    }

    QString tempFolder;
    CaseRecordLogFile writer;
    ScriptedRecordForm::Log formLog;
    QStringList notices;
};

} // namespace

// Each kind's file: its root, every item with label and extra in order, no "_guid_" in any letter case,
// the kind word as extension whatever "doc_file_extname" says; and the document row beside it.
TEST_P(CaseRecordDocsDb, RecordFilesHoldTheFormsItemsUnderTheirKind)
{
    // One case of the table: the kind word given to the writer, the form's row, the exact lines
    // expected in the file, and the type, title and remark expected in the document row.
    struct Kind
    {
        const char *name;
        QString kind;
        QString data;
        QStringList lines;
        QString docType;
        QString title;
        QString remark;
    };
    // The call time has slashes, single digits and no seconds, and must appear in the file as
    // 2008-03-05 09:30:00. The empty caller_guid must be kept as an item and not dropped.
    const QString phone = row({{QStringLiteral("_guid_"), Guid('D', 2), {}},
                               {QStringLiteral("case_guid"), kOwnCase, {}},
                               {QStringLiteral("case_id"), QStringLiteral("2026-0001"), QStringLiteral("卷宗编号")},
                               {QStringLiteral("callee_emp_guid"), kAdminEmp, {}},
                               {QStringLiteral("callee_emp_name"), QStringLiteral("D"), QStringLiteral("致电对象")},
                               {QStringLiteral("caller_guid"), QString(), {}},
                               {QStringLiteral("caller_name"), QStringLiteral("C"), QStringLiteral("来电人员")},
                               {QStringLiteral("call_time"), QStringLiteral("2008/3/5 9:30"), QStringLiteral("来电时间")},
                               {QStringLiteral("subject"), QStringLiteral("催款"), QStringLiteral("电话主题")},
                               {QStringLiteral("doc_file_type"), QStringLiteral("12"), {}},
                               {QStringLiteral("doc_file_extname"), QStringLiteral("dhlog"), {}}});
    // Built item by item because four of the items carry the extra "prop". The item without a name
    // is there to be left out: the expected lines go from syfl straight to doc_file_type.
    PcuGeneralItems talk;
    talk.Add(QStringLiteral("_guid_"), Guid('D', 3));
    talk.Add(QStringLiteral("case_guid"), kOwnCase);
    talk.Add(QStringLiteral("charge_emp_name"), QStringLiteral("E"), QStringLiteral("主持人"));
    talk.Add(QStringLiteral("from_time"), QStringLiteral("2008-03-05T09:30:00"), QStringLiteral("开始时间"));
    talk.Add(QStringLiteral("subject"), QStringLiteral("管辖"), QStringLiteral("讨论主题"));
    talk.Add(QStringLiteral("sszt"), QStringLiteral("主体适格"), QStringLiteral("关于诉讼主体"), QStringLiteral("prop"));
    talk.Add(QStringLiteral("sscx"), QStringLiteral("一审"), QStringLiteral("关于诉讼程序"), QStringLiteral("prop"));
    talk.Add(QStringLiteral("ssrd"), QString(), QStringLiteral("关于事实认定"), QStringLiteral("prop"));
    talk.Add(QStringLiteral("syfl"), QStringLiteral("合同法"), QStringLiteral("关于适用法律"), QStringLiteral("prop"));
    talk.Add(QString(), QStringLiteral("nameless"), QStringLiteral("无名"));
    talk.Add(QStringLiteral("doc_file_type"), QStringLiteral("13"));
    QString talkXml;
    talk.Save(talkXml, QStringLiteral("row"), QStringLiteral("col"));
    // This kind has no time and no persons. Its title is the subject alone, and its remark is
    // composed from place and remark: P and R give "存放于：P R".
    const QString materials = row({{QStringLiteral("_guid_"), Guid('D', 4), {}},
                                   {QStringLiteral("case_guid"), kOwnCase, {}},
                                   {QStringLiteral("doc_type"), QStringLiteral("6"), QStringLiteral("资料类别")},
                                   {QStringLiteral("subject"), QStringLiteral("原件"), QStringLiteral("资料说明")},
                                   {QStringLiteral("place"), QStringLiteral("P"), QStringLiteral("存放地点")},
                                   {QStringLiteral("remark"), QStringLiteral("R"), QStringLiteral("备注")},
                                   {QStringLiteral("doc_file_type"), QStringLiteral("14"), {}}});
    // The expected titles show the composition: visit and phone take the time to the minute, the
    // discussion takes the date alone. For the discussion, the root's type is "thlog" although the
    // kind word and the file extension are "tllog", so one cannot be derived from the other.
    const Kind kinds[] = {
        {"visit", QStringLiteral("hmlog"), VisitRow(QStringLiteral("2008-3-5 9:30:00")),
         {QStringLiteral("log hmlog/1.0"), u"case_guid|" + kOwnCase + u"||", QStringLiteral("case_id|2026-0001|卷宗编号|"),
          u"emp_guid|" + kAdminEmp + u"||", QStringLiteral("emp_name|张律师|接待律师|"),
          u"customer_guid|" + Guid('C', 7) + u"||", QStringLiteral("customer_name|李四|来访人员|"),
          QStringLiteral("extra_person||其他人员|"), QStringLiteral("from_time|2008-03-05 09:30:00|开始时间|"),
          QStringLiteral("to_time|2008-03-05 10:15:00|结束时间|"), QStringLiteral("subject|合同咨询|会面主题|"),
          QStringLiteral("desc|第一行\n第二行 & <b>|会面摘要|"), QStringLiteral("remark||备注|"),
          QStringLiteral("doc_file_type|11||"), QStringLiteral("doc_file_extname|HMLOG||")},
         QStringLiteral("102"), QStringLiteral("2008-03-05 09:30 张律师, 李四会面记录"), QStringLiteral("合同咨询")},
        {"phone", QStringLiteral("dhlog"), phone,
         {QStringLiteral("log dhlog/1.0"), u"case_guid|" + kOwnCase + u"||", QStringLiteral("case_id|2026-0001|卷宗编号|"),
          u"callee_emp_guid|" + kAdminEmp + u"||", QStringLiteral("callee_emp_name|D|致电对象|"),
          QStringLiteral("caller_guid|||"), QStringLiteral("caller_name|C|来电人员|"),
          QStringLiteral("call_time|2008-03-05 09:30:00|来电时间|"), QStringLiteral("subject|催款|电话主题|"),
          QStringLiteral("doc_file_type|12||"), QStringLiteral("doc_file_extname|dhlog||")},
         QStringLiteral("101"), QStringLiteral("2008-03-05 09:30 C致电D电话记录"), QStringLiteral("催款")},
        {"discussion", QStringLiteral("TLLOG"), talkXml,
         {QStringLiteral("log thlog/1.0"), u"case_guid|" + kOwnCase + u"||", QStringLiteral("charge_emp_name|E|主持人|"),
          QStringLiteral("from_time|2008-03-05 09:30:00|开始时间|"), QStringLiteral("subject|管辖|讨论主题|"),
          QStringLiteral("sszt|主体适格|关于诉讼主体|prop"), QStringLiteral("sscx|一审|关于诉讼程序|prop"),
          QStringLiteral("ssrd||关于事实认定|prop"), QStringLiteral("syfl|合同法|关于适用法律|prop"),
          QStringLiteral("doc_file_type|13||")},
         QStringLiteral("103"), QStringLiteral("2008-03-05 E主持的集体讨论记录"), QStringLiteral("管辖")},
        {"external materials", QStringLiteral("reflog"), materials,
         {QStringLiteral("log reflog/1.0"), u"case_guid|" + kOwnCase + u"||", QStringLiteral("doc_type|6|资料类别|"),
          QStringLiteral("subject|原件|资料说明|"), QStringLiteral("place|P|存放地点|"), QStringLiteral("remark|R|备注|"),
          QStringLiteral("doc_file_type|14||")},
         QStringLiteral("1000"), QStringLiteral("原件"), QStringLiteral("存放于：P R")},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        QString file;
        QString doc;
        // SaveLogFile returns the file path first and the document row second. The methods for a
        // single kind, such as SaveHMLogFile, take them the other way round. Both are plain
        // strings, so the compiler does not notice a swap.
        ASSERT_TRUE(writer.SaveLogFile(kind.kind, kind.data, file, doc)) << writer.GetLastError().toStdString();
        EXPECT_EQ(QFileInfo(file).path() + u'/', tempFolder);
        // The kind word is given in mixed case, such as "TLLOG", and the extension has to be lower
        // case. The visit row's own "HMLOG" is kept as an item value but does not decide the
        // extension.
        EXPECT_EQ(QFileInfo(file).suffix(), kind.kind.toLower());
        // A text that is no GUID parses to a null QUuid, so this requires the base name to be one.
        // The same text must be the document's doc_file_guid, which ties the file to its row.
        EXPECT_TRUE(QUuid::fromString(QFileInfo(file).completeBaseName()).isNull() == false) << file.toStdString();
        EXPECT_EQ(FileLines(file), kind.lines);
        // The raw bytes are searched as well as the parsed items, in lower case so that "_GUID_"
        // is found too. Names like case_guid do not match, as no underscore follows them.
        QFile raw(file);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_FALSE(raw.readAll().toLower().contains("_guid_"));
        // The guid that is kept out of the file has to be carried by the document row instead.
        EXPECT_EQ(Col(doc, "_guid_"), Col(kind.data, "_guid_"));
        EXPECT_EQ(Col(doc, "case_guid"), kOwnCase);
        EXPECT_EQ(Col(doc, "create_emp_guid"), kAdminEmp);
        EXPECT_EQ(Col(doc, "doc_file_guid"), QFileInfo(file).completeBaseName());
        EXPECT_EQ(Col(doc, "doc_file_type"), Col(kind.data, "doc_file_type"));
        EXPECT_EQ(Col(doc, "file_name"), file);
        EXPECT_EQ(Col(doc, "doc_type"), kind.docType);
        EXPECT_EQ(Col(doc, "doc_title"), kind.title);
        EXPECT_EQ(Col(doc, "remark"), kind.remark);
        EXPECT_EQ(Col(doc, "tpl_guid"), QString());
        EXPECT_EQ(Col(doc, "approval_flag"), QStringLiteral("0"));
        // The writer leaves the finished file to its caller, so the test removes it after each
        // kind.
        QFile::remove(file);
    }
}

// Titles and the storage text are cut to 128 characters, item values never; a place without remark
// leaves no blank.
TEST_P(CaseRecordDocsDb, ComposedTextsAreCutAndTrimmed)
{
    // Longer than the 128 limit on its own, so a cut must happen wherever this name enters a
    // composed text.
    const QString longName(200, u'甲');
    QString data = VisitRow(QStringLiteral("2008-03-05 09:30:00"));
    PcuGeneralItems items;
    items.Parse(data);
    items.SetItemValueByName(QStringLiteral("customer_name"), longName);
    items.Save(data, QStringLiteral("row"), QStringLiteral("col"));
    QString file;
    QString doc;
    ASSERT_TRUE(writer.SaveHMLogFile(data, doc, file)) << writer.GetLastError().toStdString();
    // The lead "2008-03-05 09:30 张律师, " takes 22 characters, which leaves 106 of the 200 for the
    // name. The closing "会面记录" is cut off completely, so the limit applies to the composed title
    // and not to the name.
    EXPECT_EQ(Col(doc, "doc_title").size(), 128);
    EXPECT_TRUE(Col(doc, "doc_title").startsWith(QStringLiteral("2008-03-05 09:30 张律师, 甲")));
    // The file still has to hold all 200 characters of the name.
    EXPECT_TRUE(FileLines(file).contains(QStringLiteral("customer_name|") + longName + QStringLiteral("|来访人员|")));

    const QString placeOnly = row({{QStringLiteral("_guid_"), Guid('D', 4), {}},
                                   {QStringLiteral("subject"), longName, {}},
                                   {QStringLiteral("place"), QStringLiteral("P"), {}},
                                   {QStringLiteral("remark"), QString(), {}}});
    ASSERT_TRUE(writer.SaveREFLogFile(placeOnly, doc, file)) << writer.GetLastError().toStdString();
    EXPECT_EQ(Col(doc, "remark"), QStringLiteral("存放于：P"));
    EXPECT_EQ(Col(doc, "doc_title"), longName.left(128));
    // This row has neither a guid nor a subject, and the writer still accepts it.
    const QString longRemark = row({{QStringLiteral("place"), QStringLiteral("P"), {}},
                                    {QStringLiteral("remark"), longName, {}}});
    ASSERT_TRUE(writer.SaveREFLogFile(longRemark, doc, file)) << writer.GetLastError().toStdString();
    // "存放于：P " takes 6 characters, so 122 of the remark's 200 remain.
    EXPECT_EQ(Col(doc, "remark"), QString(QStringLiteral("存放于：P ") + longName).left(128));
}

// Times of every form an older workstation wrote are read and written in the fixed form; a time that
// names no date refuses the record before any file exists.
TEST_P(CaseRecordDocsDb, TimesAreReadTolerantlyAndRefusedBeforeWriting)
{
    struct Time
    {
        const char *text;
        const char *fixed;
    };
    // Covers missing seconds, which become 00, single digits, the ISO form with and without
    // milliseconds, Chinese date signs, the afternoon mark (下午 2:05 is 14:05), month first with
    // PM, and a date alone, which means midnight.
    const Time times[] = {
        {"2008-03-05 09:30:00", "2008-03-05 09:30:00"}, {"2008-3-5 9:30:00", "2008-03-05 09:30:00"},
        {"2008/3/5 9:30", "2008-03-05 09:30:00"},       {"2008-03-05T09:30:00", "2008-03-05 09:30:00"},
        {"2008-03-05T09:30:00.250", "2008-03-05 09:30:00"}, {"2008年3月5日 9:30", "2008-03-05 09:30:00"},
        {"2008-3-5 下午 2:05:00", "2008-03-05 14:05:00"},   {"3/5/2008 2:05:00 PM", "2008-03-05 14:05:00"},
        {"2008-03-05", "2008-03-05 00:00:00"},
    };
    for (const Time &time : times) {
        SCOPED_TRACE(time.text);
        const std::optional<QDateTime> read = CaseRecordLogFile::ReadRecordTime(QString::fromUtf8(time.text));
        ASSERT_TRUE(read.has_value());
        // Compared to the second, so the .250 of one entry plays no part in the result.
        EXPECT_EQ(read->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QLatin1String(time.fixed));
    }
    // Words without a date, a day that does not exist (30 February), an empty text, and a time
    // without a date. The message must begin with the label of the start time, so the user knows
    // which entry was refused.
    for (const char *bad : {"明天上午", "2008-02-30 09:00", "", "9:30"}) {
        SCOPED_TRACE(bad);
        QString file;
        QString doc;
        EXPECT_FALSE(writer.SaveHMLogFile(VisitRow(QString::fromUtf8(bad)), doc, file));
        EXPECT_TRUE(writer.GetLastError().startsWith(QStringLiteral("开始时间不是有效的日期时间：")))
            << writer.GetLastError().toStdString();
        // Both strings are new in each round, so empty values here show that a refused save hands
        // out neither a path nor a document row.
        EXPECT_EQ(file, QString());
        EXPECT_EQ(doc, QString());
    }
    // Looked at once after the four refusals; a file left by any of them would still be listed.
    EXPECT_EQ(TempFiles(), QStringList());
}

// "case.newrml": the form's add event stores the record document with its file and announces it; the
// temp record file is gone. A cancelled form stores nothing.
TEST_P(CaseRecordDocsDb, NewRecordIsStoredOrCancelled)
{
    // Acts as the form's OK button: it sends the record through the add event and passes on the
    // row as the event left it, so anything the event wrote into the row reaches the caller
    // through GetData. An error text makes the form count as cancelled.
    UseForm([](ICaseDocDialogEvents &events, const QString &, QString &sRow) {
        QString data = VisitRow(QStringLiteral("2008-03-05 09:30:00"));
        QString localFile;
        QString error;
        bool canceled = false;
        events.DataToAddAction(Guid('D', 1), data, localFile, error, canceled);
        EXPECT_EQ(error, QString());
        sRow = data;
        return error.isEmpty();
    });
    const Answer saved = Run(Cmd(QStringLiteral("case.newrml"),
                                 {{QStringLiteral("case_guid"), kOwnCase}, {QStringLiteral("doc_file_type"), QStringLiteral("11")}}));
    ASSERT_EQ(saved.code, RCR_RESULT_SUCCESS) << saved.errMsg.toStdString();
    // Mode 0 is a new record; the stored-record test expects 1 for editing and 2 for viewing.
    EXPECT_EQ(formLog.mode, 0);
    // The command was given the file type 11 and no extension, so "hmlog" was added before the
    // form received its data.
    EXPECT_EQ(Col(formLog.data, "doc_file_extname"), QStringLiteral("hmlog"));
    EXPECT_EQ(Col(saved.result, "_guid_"), Guid('D', 1));
    EXPECT_EQ(Col(saved.result, "doc_title"), QStringLiteral("2008-03-05 09:30 张律师, 李四会面记录"));
    EXPECT_EQ(Col(saved.result, "doc_type"), QStringLiteral("102"));
    // The kinds the records are stored under are listed, and never offered for a file or a template.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT _name_ || '|' || addable_flag || tplable_flag FROM s_s_doc_type "
                                    "WHERE _type_ = 102")),
              QStringLiteral("会面记录|00"));
    EXPECT_EQ(Col(saved.result, "doc_file_type"), QStringLiteral("11"));
    EXPECT_TRUE(Col(saved.result, "file_name").endsWith(QStringLiteral(".hmlog")));
    // The label is looked for as plain text in the stored bytes, so this expects the record's XML
    // to be stored in readable form.
    EXPECT_TRUE(StoredBytes(Guid('D', 1)).contains("开始时间"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("added|2004|") + Guid('D', 1)});
    EXPECT_EQ(TempFiles(), QStringList());

    // The script returns false without raising the add event, as a user who closes the form would.
    // A different file type is used, so cancelling is tried on a second kind.
    UseForm([](ICaseDocDialogEvents &, const QString &, QString &) { return false; });
    const Answer cancelled = Run(Cmd(QStringLiteral("case.newrml"), {{QStringLiteral("case_guid"), kOwnCase},
                                                                     {QStringLiteral("doc_file_type"), QStringLiteral("14")}}));
    EXPECT_EQ(cancelled.code, RCR_RESULT_USERCANCELED);
    // The one document is the record saved in the first half.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM d_case_doc")), QStringLiteral("1"));
}

// A stored record: viewed in mode 2 without a signature; edited in mode 1 under the session's signature,
// its file replaced and announced, the signature cleared when the form closes; a broken file opens
// nothing. No download stays in the temp folder.
TEST_P(CaseRecordDocsDb, StoredRecordIsViewedEditedAndRefusedWhenBroken)
{
    QString file;
    QString doc;
    ASSERT_TRUE(writer.SaveHMLogFile(VisitRow(QStringLiteral("2008-03-05 09:30:00")), doc, file));
    clsCaseDocHelper helper;
    helper.SetHostObj(host.get());
    // The record is stored directly, without a command or a form. The document row names the temp
    // file, so the file may be removed only after this call; it must go then, or the later checks
    // of the temp folder would find it.
    ASSERT_TRUE(helper.AddItemNoUI(Guid('D', 1), doc)) << helper.GetLastError().toStdString();
    QFile::remove(file);

    QString signatureWhileOpen;
    // The signature can be observed only while the form is open, so the script itself queries the
    // database. It writes to a local variable that outlives the form.
    UseForm([&](ICaseDocDialogEvents &, const QString &, QString &) {
        signatureWhileOpen = Scalar(QStringLiteral("SELECT update_session_guid FROM d_case_doc WHERE _guid_ = $1"),
                                    {Guid('D', 1)});
        return true;
    });
    const Answer viewed = Run(Cmd(QStringLiteral("case.viewdocfile"), {{QStringLiteral("guid"), Guid('D', 1)}}));
    // Even a form closed with OK reports "cancelled" when viewing, because a view changes nothing
    // that a caller would have to take over.
    EXPECT_EQ(viewed.code, RCR_RESULT_USERCANCELED) << viewed.errMsg.toStdString();
    EXPECT_EQ(formLog.mode, 2);
    // The file holds no guid, so the one in the form's data must have been added from the document
    // when the record was opened.
    EXPECT_EQ(Col(formLog.data, "_guid_"), Guid('D', 1));
    EXPECT_EQ(Col(formLog.data, "customer_name"), QStringLiteral("李四"));
    EXPECT_EQ(signatureWhileOpen, QStringLiteral("<null>"));
    EXPECT_EQ(TempFiles(), QStringList());

    // Changes the subject alone and keeps every other item as it was received, then stores the row
    // through the update event. The result row is left empty, so the command's result checked
    // below cannot come from it.
    UseForm([&](ICaseDocDialogEvents &events, const QString &sData, QString &) {
        signatureWhileOpen = Scalar(QStringLiteral("SELECT update_session_guid FROM d_case_doc WHERE _guid_ = $1"),
                                    {Guid('D', 1)});
        PcuGeneralItems items;
        items.Parse(sData);
        items.SetItemValueByName(QStringLiteral("subject"), QStringLiteral("二次会面"));
        QString changed;
        items.Save(changed, QStringLiteral("row"), QStringLiteral("col"));
        QString error;
        events.DataToUpdateAction(Guid('D', 1), changed, error);
        EXPECT_EQ(error, QString());
        return true;
    });
    const Answer edited = Run(Cmd(QStringLiteral("case.editdocfile"), {{QStringLiteral("guid"), Guid('D', 1)}}));
    ASSERT_EQ(edited.code, RCR_RESULT_SUCCESS) << edited.errMsg.toStdString();
    EXPECT_EQ(formLog.mode, 1);
    EXPECT_EQ(signatureWhileOpen, kOwnSession);
    // COALESCE turns NULL into an empty string, so either counts as a cleared signature.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COALESCE(update_session_guid, '') FROM d_case_doc WHERE _guid_ = $1"),
                     {Guid('D', 1)}),
              QString());
    EXPECT_TRUE(StoredBytes(Guid('D', 1)).contains("二次会面"));
    // The document's remark is the record's subject, also after an edit.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT remark FROM d_case_doc WHERE _guid_ = $1"), {Guid('D', 1)}),
              QStringLiteral("二次会面"));
    EXPECT_EQ(Col(edited.result, "remark"), QStringLiteral("二次会面"));
    EXPECT_EQ(Col(edited.result, "_guid_"), Guid('D', 1));
    // The list is compared whole: neither the direct store nor the view before it may have
    // announced anything, and the edit does so once.
    EXPECT_EQ(notices, QStringList{QStringLiteral("updated|2004|") + Guid('D', 1)});
    EXPECT_EQ(TempFiles(), QStringList());

    // XML that breaks off inside a tag. The file row is found by the guid from the first save, so
    // this also needs the edit to have kept that guid; otherwise no row would be changed and the
    // next command would open the record normally.
    Execute(QStringLiteral("UPDATE d_case_doc_file SET file_content = $1 WHERE _guid_ = $2"),
            {QByteArray("<log><item name='a'"), Col(doc, "doc_file_guid")});
    // The edit before left mode 1. Without this reset the test could not tell a form opened for
    // the broken file from the earlier one.
    formLog.mode = -1;
    const Answer broken = Run(Cmd(QStringLiteral("case.editdocfile"), {{QStringLiteral("guid"), Guid('D', 1)}}));
    EXPECT_EQ(broken.code, RCR_RESULT_ERROR);
    EXPECT_EQ(broken.errMsg, QStringLiteral("文档文件打开出错。"));
    EXPECT_EQ(formLog.mode, -1);
    // A failed opening must not leave the document signed, or it would still look as if it were
    // being edited.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COALESCE(update_session_guid, '') FROM d_case_doc WHERE _guid_ = $1"),
                     {Guid('D', 1)}),
              QString());
    EXPECT_EQ(TempFiles(), QStringList());
}

namespace {

// A firm database from before the record kinds were listed.
class RecordKindsUpgradeTest : public pelk::db::test::DatabaseTest
{
};

} // namespace

// The upgrade lists the four record kinds for a firm that holds its kinds, keeping a kind the firm
// already has under one of their numbers.
TEST_P(RecordKindsUpgradeTest, UpgradeAddsTheMissingRecordKinds)
{
    using pelk::firmdb::FirmDatabase;
    using pelk::firmdb::FirmDbScriptSet;
    QTemporaryDir older;
    ASSERT_TRUE(older.isValid());
    const FirmDbScriptSet all = FirmDbScriptSet::load(FirmDbScriptSet::defaultFolder(QStringLiteral("schema")));
    // Copies the scripts that come before 47 into an empty folder, so the first upgrade stops at
    // the older state and the second has the rest still to run.
    ASSERT_TRUE(pelk::firmdb::test::copyScriptsBefore(all, 47, older.path()));
    pelk::db::Connection conn;
    conn.open(database().connectionString());
    FirmDatabase db(conn);
    db.upgrade(FirmDbScriptSet::load(older.path()));
    // Must stand between the two upgrades. Number 102 is taken under the firm's own name and 101,
    // 103 and 1000 are free, so both keeping and adding are tested. No flags are given here.
    conn.execute(QStringLiteral("INSERT INTO s_s_doc_type (_type_, _name_) VALUES (1, '一般文书'), (102, '来访')"));
    db.upgrade(all);
    QStringList kinds;
    for (auto rs = conn.execute(QStringLiteral("SELECT _type_, _name_, addable_flag, tplable_flag FROM s_s_doc_type "
                                               "ORDER BY _type_"));
         !rs->atEnd(); rs->moveNext())
        kinds.append(QStringLiteral("%1 %2 %3%4").arg(rs->field(0).value().toString(), rs->field(1).value().toString(),
                                                     rs->field(2).value().toString(), rs->field(3).value().toString()));
    // The two kinds of the firm keep their names and read 11 in the flags; the three added ones
    // read 00. A 102 that had been overwritten would show "会面记录 00" instead.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("1 一般文书 11"), QStringLiteral("101 电话记录 00"),
                                  QStringLiteral("102 来访 11"), QStringLiteral("103 会议讨论记录 00"),
                                  QStringLiteral("1000 卷宗外部文档资料记录 00")}));
}

// A TEST_P body runs only through such an instantiation. Each test of the suite runs once per
// backend, with the backend in its name, so a failure shows which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Backends, RecordKindsUpgradeTest, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

INSTANTIATE_TEST_SUITE_P(Backends, CaseRecordDocsDb, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
