// SPDX-License-Identifier: GPL-3.0-or-later
// The editors' letter helper against a seeded firm database on both backends, through the host's
// engine: the letter heads an employee may use, a template's file info, and downloads into the temp
// folder under free, plain names.
#include "HostDataDbFixture.h"

#include "clsCHLDocEditLetterHelper.h"

#include "PcuGeneralItems.h"
#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

namespace {

const QString kOtherEmp = QStringLiteral("{0E0E0E0E-0000-0000-0000-000000000001}");

// A column of every data row of a data XML, in order.
QStringList ColumnOf(const QString &sXml, const QString &sColumn)
{
    // Empty XML gives an empty list, while XML that does not load gives a single "<unreadable>"
    // entry, so a broken answer cannot pass for an answer without rows.
    QStringList values;
    if (sXml.isEmpty())
        return values;
    pelk::xml::Document doc;
    if (!doc.loadXml(sXml))
        return {QStringLiteral("<unreadable>")};
    for (const pelk::xml::Node &row : doc.documentElement().selectNodes(QStringLiteral("row[@index!='0']")))
        values.append(row.selectSingleNode(QStringLiteral("col[@name='") + sColumn + QStringLiteral("']"))
                          .attribute(QStringLiteral("value")));
    return values;
}

// The marker for a file that cannot be opened keeps a download that was never written apart from
// one written empty.
QByteArray Content(const QString &sPath)
{
    QFile file(sPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class LetterHelperOnFirmDatabase : public HostDataOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // The host's temp folder inside the test's folder.
        ASSERT_NO_FATAL_FAILURE(KeepUserFilesInDir());
        HostDataOnFirmDatabase::SetUp();
        ASSERT_NO_FATAL_FAILURE(LogOn(kAdminUser, QStringLiteral("admin"), kAdminEmp));
        ASSERT_TRUE(host->QueryData(QStringLiteral("@tempfolder"), temp));
        ASSERT_FALSE(temp.isEmpty());
        // cleanPath drops a trailing separator if there is one, so exactly one slash ends the
        // folder. The tests compare whole paths as text, temp + name, and a doubled slash would
        // fail them.
        temp = QDir::cleanPath(temp) + u'/';
        ASSERT_TRUE(QDir().mkpath(temp));
    }

    // Adds a template row and returns its new GUID, upper case and in braces. An empty sEmp is
    // stored as NULL, not as an empty text: that is how the tests make a template that belongs to
    // no employee.
    QString Template(const QString &sName, qint32 nType, const QString &sEmp, qint32 nSystem, qint32 nShare)
    {
        const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_type, emp_guid, system_flag, share_flag) "
                               "VALUES ($1, $2, $3, $4, $5, $6)"),
                {guid, sName, nType, sEmp.isEmpty() ? QVariant() : QVariant(sEmp), nSystem, nShare});
        return guid;
    }

    // Adds a file to the template sTplGUID and returns the file's own GUID, which GetTplFileInfo
    // is expected to report. In these tests category 1 is asked for as PTFC_TPL_FILE and 3 as
    // PTFC_TPL_PREVIEW_FILE.
    QString File(const QString &sTplGUID, qint32 nCategory, const QString &sFileName, const QByteArray &cContent)
    {
        const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        Execute(QStringLiteral("INSERT INTO d_tpl_file (_guid_, tpl_guid, file_category, file_name, file_content, "
                               "file_size) VALUES ($1, $2, $3, $4, $5, $6)"),
                {guid, sTplGUID, nCategory, sFileName, cContent, qint64(cContent.size())});
        return guid;
    }

    QString temp;
};

} // namespace

TEST_P(LetterHelperOnFirmDatabase, LetterHeadsAreTheFirmsTheSharedAndTheEmployeesOwn)
{
    // The employee's GUID is stored in lower case on purpose: the row must still be found as the
    // employee's own. Of the five templates, a colleague's unshared one and the one of type 1 must
    // stay out.
    Template(QStringLiteral("信头乙 自己的"), 2, kAdminEmp.toLower(), 0, 0);
    Template(QStringLiteral("信头甲 事务所"), 2, {}, 1, 0);
    Template(QStringLiteral("信头丙 同事共享"), 2, kOtherEmp, 0, 1);
    Template(QStringLiteral("同事私有信头"), 2, kOtherEmp, 0, 0);
    Template(QStringLiteral("一般文书模板"), 1, {}, 1, 0);

    clsCHLDocEditLetterHelper helper;
    helper.SetHostObj(host.get());
    // The out parameter starts with text in it, so the check below holds only if the helper
    // replaces what was there.
    QString xml = QStringLiteral("left over");
    ASSERT_TRUE(helper.GetLetterHeadList(xml)) << helper.GetLastError().toStdString();
    // The rows went in as 乙, 甲, 丙 and are expected as 丙, 乙, 甲. That is the order of the code
    // points (4E19, 4E59, 7532), not of insertion or of pinyin, and it must be the same on both
    // backends.
    EXPECT_EQ(ColumnOf(xml, QStringLiteral("tpl_name")),
              (QStringList{QStringLiteral("信头丙 同事共享"), QStringLiteral("信头乙 自己的"), QStringLiteral("信头甲 事务所")}));
    EXPECT_EQ(helper.GetLastError(), QString());
}

TEST_P(LetterHelperOnFirmDatabase, DownloadsGoUnderFreePlainNamesIntoTheTempFolder)
{
    struct Row
    {
        const char *name;
        QString stored;
        QStringList local; // the names of downloads in a row
    };
    // The expected names split at the last dot, and the count goes in front of it. So
    // ".._.._etc_passwd" becomes ".._." + "(1)" + "._etc_passwd". A name without a dot is retried
    // first with a bare dot added, which is still free, and only then with a count.
    const Row rows[] = {
        {"slash and colon become underscores", QStringLiteral("合同/2024:定稿.rtf"),
         {QStringLiteral("合同_2024_定稿.rtf"), QStringLiteral("合同_2024_定稿(1).rtf")}},
        {"no extension: the counted names end with a dot", QStringLiteral("信头"),
         {QStringLiteral("信头"), QStringLiteral("信头."), QStringLiteral("信头(1).")}},
        {"control characters go", QStringLiteral("a\tb\nc.txt"), {QStringLiteral("abc.txt"), QStringLiteral("abc(1).txt")}},
        {"a name that climbs out of the folder stays inside it", QStringLiteral("../../etc/passwd"),
         {QStringLiteral(".._.._etc_passwd"), QStringLiteral(".._.(1)._etc_passwd")}},
    };
    clsCHLDocEditLetterHelper helper;
    helper.SetHostObj(host.get());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The row's name is part of the content, so the bytes differ from row to row and a file
        // fetched from another row's template would be noticed. The templates all share one name,
        // so only the GUID tells them apart.
        const QByteArray content = QByteArray("{\\rtf1 ") + row.name + '}';
        const QString tpl = Template(QStringLiteral("信头"), 2, {}, 1, 0);
        const QString file = File(tpl, 1, row.stored, content);
        // A second file of another category in the same template: the info and the download below
        // must pick by category, not take whichever file comes first.
        File(tpl, 3, QStringLiteral("preview.png"), "png");

        QString info;
        ASSERT_TRUE(helper.GetTplFileInfo(tpl, info, PTFC_TPL_FILE)) << helper.GetLastError().toStdString();
        PcuGeneralItems infoRow;
        ASSERT_TRUE(infoRow.Parse(info)) << info.toStdString();
        EXPECT_EQ(infoRow.GetItemValueByName(QStringLiteral("tpl_file_guid")), file);
        EXPECT_EQ(infoRow.GetItemValueByName(QStringLiteral("file_name")), row.stored);
        // The downloads are not deleted in between, so each one finds the earlier names taken and
        // has to move on to the next free one.
        for (const QString &expected : row.local) {
            QString path = QStringLiteral("left over");
            ASSERT_TRUE(helper.DownloadTplFile(tpl, path, PTFC_TPL_FILE)) << helper.GetLastError().toStdString();
            EXPECT_EQ(path, temp + expected);
            EXPECT_EQ(Content(path), content);
            // Each downloaded path must also be known to the host's registry of temp files, under
            // the very path handed back.
            EXPECT_TRUE(host->Registries().IsRegisteredTempFile(path));
        }
    }
}

TEST_P(LetterHelperOnFirmDatabase, FailuresAnswerFalseWithTheErrorAndWriteNothing)
{
    const QString tpl = Template(QStringLiteral("信头"), 2, {}, 1, 0);
    File(tpl, 1, QStringLiteral(".."), "dots");
    const QString noFile = Template(QStringLiteral("无文件"), 2, {}, 1, 0);
    // Taken after the templates are stored and before the first download, so the comparison after
    // the loop shows only what the failed downloads left behind.
    const QStringList before = QDir(temp).entryList(QDir::Files);

    struct Row
    {
        const char *name;
        QString tpl;
        PCL_TPL_FILE_CATEGORY_ENUM category;
        QString error;
    };
    const Row rows[] = {
        {"a stored name of two dots", tpl, PTFC_TPL_FILE, QStringLiteral("保存的文件名无效：“..”")},
        {"no file of that category", tpl, PTFC_TPL_PREVIEW_FILE,
         QStringLiteral("模板没有类别为 3 的文件：") + tpl},
        {"a template without files", noFile, PTFC_TPL_FILE, QStringLiteral("模板没有类别为 1 的文件：") + noFile},
    };
    clsCHLDocEditLetterHelper helper;
    helper.SetHostObj(host.get());
    // One helper serves all the rows, so each failure must replace the error of the one before it.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QString path = QStringLiteral("left over");
        EXPECT_FALSE(helper.DownloadTplFile(row.tpl, path, row.category));
        // A failure empties the path, so a caller cannot go on with an old one.
        EXPECT_EQ(path, QString());
        EXPECT_EQ(helper.GetLastError(), row.error);
        // Reading the text with GetLastError just before must not use up the error: it still has
        // to be thrown here.
        EXPECT_THROW(helper.RaiseLastError(), pelk::Error);
    }
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), before);

    clsHostObj bare;
    // The casts give both entries one type; a bare nullptr beside &bare would leave the loop's
    // list without a type to deduce. Both hosts must end in the same error 91, with the XML
    // emptied.
    for (IPelkHost *hostObj : {static_cast<IPelkHost *>(nullptr), static_cast<IPelkHost *>(&bare)}) {
        SCOPED_TRACE(hostObj ? "a host without an engine" : "no host");
        clsCHLDocEditLetterHelper unset;
        unset.SetHostObj(hostObj);
        QString xml = QStringLiteral("left over");
        EXPECT_FALSE(unset.GetLetterHeadList(xml));
        EXPECT_EQ(xml, QString());
        EXPECT_EQ(unset.GetLastError(), QStringLiteral("对象变量或 With 块变量未设置(ERR#: 91)"));
    }
}

TEST(LetterHelperNames, PlainNamesRefuseDotsAndControlCharactersAlone)
{
    EXPECT_THROW(clsCHLDocEditLetterHelper::PlainFileName(QStringLiteral(".")), pelk::Error);
    // Control characters are dropped, not replaced, so nothing remains of this name, and an empty
    // name is refused like the dots.
    EXPECT_THROW(clsCHLDocEditLetterHelper::PlainFileName(QStringLiteral("\x01\x02")), pelk::Error);
    // Each of the seven reserved characters turns into one underscore, so the length stays the
    // same, and the dot before the extension is kept.
    EXPECT_EQ(clsCHLDocEditLetterHelper::PlainFileName(QStringLiteral("a*b?c|d\"e<f>g\\h.doc")),
              QStringLiteral("a_b_c_d_e_f_g_h.doc"));
}

// Runs each TEST_P above once for every backend in bothBackends(). The LetterHelperNames test is a
// plain TEST, needs no database and is not multiplied.
INSTANTIATE_TEST_SUITE_P(Backends, LetterHelperOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);
