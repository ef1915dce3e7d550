// SPDX-License-Identifier: GPL-3.0-or-later
// Materials prepared for viewing by the installed library on a seeded firm database, both backends:
// "mat.prepareview" through the host's runner for each kind, the book's page file with and without
// its stylesheet, the downloaded document, and the target files it refuses.
#include "MatDbFixture.h"

#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace mattest {
namespace {

// Seeds a book, a document and a link through the fixture's SetUp, then sends each case through
// Prepare as a host command string and judges the answer code, the returned row and the files on
// disk. Items flattens a row into ordered strings for whole-row comparison, and Bytes reads back
// what was written. The tests build expected paths by appending to tempFolder and sysData, so both
// must end in a slash. Within a test, files written by earlier calls stay in the temp folder, and
// several later checks depend on them.
const QString kBook = QStringLiteral("{6A000000-0000-0000-0000-000000000001}");
const QString kDoc = QStringLiteral("{6A000000-0000-0000-0000-000000000002}");
const QString kDocFile = QStringLiteral("{6A000000-0000-0000-0000-0000000000F2}");
const QString kLink = QStringLiteral("{6A000000-0000-0000-0000-000000000004}");
// The explicit length of 11 covers the 8 header characters, the newline, the NUL and 0xff. Without
// it the constructor would stop at the NUL and keep 9 bytes, and the content would no longer show
// that binary data survives the round trip.
const QByteArray kBytes = QByteArray("%PDF-1.4\n\x00\xff", 11) + QByteArrayLiteral("判决书");
// A prefix: the full error is this text followed by the target exactly as the request gave it.
const QString kTargetRefused = QStringLiteral("资料文件只能写入临时文件夹中尚不存在的文件：");

// The view row's items as "name=value", in their order.
QStringList Items(const QString &sRowXml)
{
    QStringList items;
    pelk::xml::Document doc;
    // Unparsable text or another root gives a one-entry list, so a comparison fails with a
    // readable value instead of an empty list.
    if (!doc.loadXml(sRowXml) || doc.documentElement().nodeName() != u"row")
        return {QStringLiteral("<no row>")};
    for (const pelk::xml::Node &col : doc.selectNodes(QStringLiteral("/row/col")))
        items << col.attribute(QStringLiteral("name")) + u'=' + col.attribute(QStringLiteral("value"));
    return items;
}

// An unreadable file yields a marker text, which keeps it distinct from a file that exists but is
// empty.
QByteArray Bytes(const QString &sFile)
{
    QFile file(sFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Common ground of the tests: the three materials, the two folder paths and the command call. The
// clerk's book that must stay hidden is added by the test that needs it.
class MatViewOnInstalledEngine : public MatOnInstalledEngine
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns from that function alone; this wrapper also
        // ends the present one, which goes on to use the host.
        ASSERT_NO_FATAL_FAILURE(MatOnInstalledEngine::SetUp());
        QString temp;
        ASSERT_TRUE(host->QueryData(QStringLiteral("@tempfolder"), temp));
        // cleanPath drops a trailing separator, so adding one leaves a single slash whichever form
        // the host answered. The tests rely on it when they append file names or cut the prefix
        // off by length.
        temp = QDir::cleanPath(temp) + u'/';
        ASSERT_TRUE(QDir().mkpath(temp));
        tempFolder = temp;
        // The system data folder in a path with an apostrophe, holding the shipped book page.
        sysData = dir.path() + QStringLiteral("/O'Brien's data/");
        ASSERT_TRUE(QDir().mkpath(sysData));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/xsl_book.dat"),
                                sysData + QStringLiteral("xsl_book.dat")));
        option.SetOption(QStringLiteral("sysdatafolder"), sysData, QStringLiteral("general"), QStringLiteral("system"));

        // The angle brackets in the name must come back unchanged from the row's attribute, yet
        // escaped in the HTML page.
        AddMaterial(kBook, 1, QStringLiteral("民法典 <释义>"), kCivil, kAdminEmp, QStringLiteral("B-7"));
        // The CRLF between the two lines is what the stylesheet test later expects to see as a br
        // element.
        Execute(QStringLiteral("UPDATE d_mat SET mat_isbn = '978-7-5197', mat_desc = $1 WHERE _guid_ = $2"),
                {QStringLiteral("第一行\r\n第二行"), kBook});
        AddMaterial(kDoc, 2, QStringLiteral("判决书"), kEBookGroup, kAdminEmp);
        Execute(QStringLiteral("INSERT INTO d_mat_file (_guid_, mat_guid, file_name, file_ext_name, file_content, file_size) "
                               "VALUES ($1, $2, '判决书.pdf', 'pdf', $3, $4)"),
                {kDocFile, kDoc, kBytes, kBytes.size()});
        // Links the stored file to its material. Type 15 is the one reported with the extension
        // pdf.
        Execute(QStringLiteral("UPDATE d_mat SET mat_file_guid = $1, mat_file_type = 15 WHERE _guid_ = $2"),
                {kDocFile, kDoc});
        AddMaterial(kLink, 4, QStringLiteral("法院网"), kWebGroup, kAdminEmp);
        Execute(QStringLiteral("UPDATE d_mat SET mat_place = 'https://court.example.org/a?b=1' WHERE _guid_ = $1"),
                {kLink});
    }

    // "mat.prepareview" as the host runs it: its answer code, the row or the error text.
    ENUM_CMD_RESULT Prepare(const QString &sGUID, QString &sResultXml, const QStringList &cMore = {})
    {
        return Answer(HostFixture::Cmd(QStringLiteral("mat.prepareview"), QStringList{QStringLiteral("guid=") + sGUID} + cMore),
                      sResultXml);
    }

    QString tempFolder;
    QString sysData;
};

TEST_P(MatViewOnInstalledEngine, EachKindAnswersItsViewRowInItemOrder)
{
    QString result;
    ASSERT_EQ(Prepare(kBook, result), RCR_RESULT_SUCCESS) << ErrorText(result).toStdString();
    // The generated name differs on each run, so it is taken from the answer and then reused to
    // build the expected row.
    const QString book = ColOf(result, QStringLiteral("file"));
    // Cutting tempFolder off by length leaves the bare name, 36 hex digits and hyphens in braces.
    // This alone does not prove the prefix, hence the startsWith check that follows.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F-]{36}\\}\\.xml$")).match(book.mid(tempFolder.size())).hasMatch())
        << book.toStdString();
    EXPECT_TRUE(book.startsWith(tempFolder));
    EXPECT_EQ(Items(result), (QStringList{"guid=" + kBook, QStringLiteral("name=民法典 <释义>"), "type=1", "filetype=9",
                                          "file=" + book, "fileextname=xml", "link=file://" + book}));
    EXPECT_TRUE(QFile::exists(book));

    ASSERT_EQ(Prepare(kDoc, result), RCR_RESULT_SUCCESS) << ErrorText(result).toStdString();
    const QString doc = tempFolder + QStringLiteral("判决书.pdf");
    // List equality includes the order: a document gives fileextname before filetype, while a book
    // gives filetype, file and then fileextname.
    EXPECT_EQ(Items(result), (QStringList{"guid=" + kDoc, QStringLiteral("name=判决书"), "type=2", "fileextname=pdf",
                                          "filetype=15", "file=" + doc, "link=file://" + doc}));
    EXPECT_EQ(Bytes(doc), kBytes);
    // Prepared again: a free name beside the first.
    ASSERT_EQ(Prepare(kDoc, result), RCR_RESULT_SUCCESS) << ErrorText(result).toStdString();
    // The first copy is still on disk, so the counter goes between base name and extension and
    // nothing is overwritten.
    EXPECT_EQ(ColOf(result, QStringLiteral("file")), tempFolder + QStringLiteral("判决书(1).pdf"));

    ASSERT_EQ(Prepare(kLink, result), RCR_RESULT_SUCCESS) << ErrorText(result).toStdString();
    EXPECT_EQ(Items(result), (QStringList{"guid=" + kLink, QStringLiteral("name=法院网"), "type=4",
                                          "link=https://court.example.org/a?b=1"}));
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(notices, QStringList());
}

TEST_P(MatViewOnInstalledEngine, TheBookPageNamesTheSystemStylesheetOnlyWhenAsked)
{
    QString result;
    ASSERT_EQ(Prepare(kBook, result, {QStringLiteral("insert_stylesheet=1")}), RCR_RESULT_SUCCESS)
        << ErrorText(result).toStdString();
    const QString withSheet = ColOf(result, QStringLiteral("file"));
    const QString text = QString::fromUtf8(Bytes(withSheet));
    const QString sheet = sysData + QStringLiteral("xsl_book.dat");
    // Written before the root, the path escaped: the apostrophes would end the pseudo-attribute.
    const QString instruction = QStringLiteral("<?xml-stylesheet type='text/xsl' href='") +
                                QString(sheet).replace(u'\'', QStringLiteral("&apos;")) + QStringLiteral("'?>");
    EXPECT_TRUE(text.contains(instruction)) << text.toStdString();
    // indexOf gives -1 for absent text, which would also pass as less than; the contains check
    // above is what rules that out.
    EXPECT_LT(text.indexOf(instruction), text.indexOf(QStringLiteral("<row")));
    pelk::xml::Document page;
    ASSERT_TRUE(page.load(withSheet)) << page.parseError().toStdString();
    EXPECT_EQ(page.firstChild().nodeType(), pelk::xml::NodeType::ProcessingInstruction);
    EXPECT_EQ(page.selectSingleNode(QStringLiteral("/row/col[@name='mat_isbn']")).attribute(QStringLiteral("value")),
              QStringLiteral("978-7-5197"));
    // The stylesheet it names makes the page of the book's fields.
    pelk::xml::Document stylesheet;
    // Loaded by the plain path; the escaped form belongs inside the instruction alone.
    ASSERT_TRUE(stylesheet.load(sheet)) << stylesheet.parseError().toStdString();
    const QString html = page.transformNode(stylesheet);
    for (const char *shown : {"<title>民法典 &lt;释义&gt;</title>", "978-7-5197", "B-7", "第一行<br>第二行", "作者"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(shown))) << shown << "\n" << html.toStdString();

    ASSERT_EQ(Prepare(kBook, result, {QStringLiteral("insert_stylesheet=0")}), RCR_RESULT_SUCCESS)
        << ErrorText(result).toStdString();
    pelk::xml::Document plain;
    ASSERT_TRUE(plain.load(ColOf(result, QStringLiteral("file")))) << plain.parseError().toStdString();
    // One node at document level means the root stands alone, with no processing instruction
    // beside it.
    EXPECT_EQ(plain.childNodes().size(), 1);
    EXPECT_EQ(plain.documentElement().nodeName(), QStringLiteral("row"));
    EXPECT_FALSE(QString::fromUtf8(Bytes(ColOf(result, QStringLiteral("file")))).contains(QStringLiteral("xml-stylesheet")));
}

TEST_P(MatViewOnInstalledEngine, ATargetFileMustBeANewNameInTheTempFolder)
{
    const QString existing = tempFolder + QStringLiteral("existing.xml");
    {
        // The inner scope closes the file, so its content is flushed before a case tries to target
        // it.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    const QString outside = dir.path() + QStringLiteral("/outside.xml");
    ASSERT_TRUE(QDir().mkpath(tempFolder + QStringLiteral("sub")));
    // The link makes away/outside.xml begin with the temp folder's path while really naming the
    // outside file, so comparing path text would not be enough to refuse it.
    ASSERT_TRUE(QFile::link(dir.path(), tempFolder + QStringLiteral("away")));
    // The link's target does not exist, so an existence check that follows links reports the name
    // as free, and writing there would create the outside file.
    ASSERT_TRUE(QFile::link(outside, tempFolder + QStringLiteral("dangling.xml")));
    const struct
    {
        const char *name;
        QString material;
        QString target;
        bool accepted;
    } cases[] = {
        {"a new book page in the folder", kBook, tempFolder + QStringLiteral("书.xml"), true},
        {"a page without extension", kBook, tempFolder + QStringLiteral("noext"), true},
        {"a document into a subfolder", kDoc, tempFolder + QStringLiteral("sub/判决.pdf"), true},
        {"outside the folder", kBook, outside, false},
        {"climbing out", kDoc, tempFolder + QStringLiteral("sub/../../outside.xml"), false},
        {"through a link out", kBook, tempFolder + QStringLiteral("away/outside.xml"), false},
        {"a dangling link", kDoc, tempFolder + QStringLiteral("dangling.xml"), false},
        {"an existing file", kBook, existing, false},
        {"the folder itself", kDoc, tempFolder, false},
        {"a relative name", kBook, QStringLiteral("relative.xml"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        const ENUM_CMD_RESULT answer = Prepare(c.material, result, {QStringLiteral("file=") + c.target});
        if (c.accepted) {
            ASSERT_EQ(answer, RCR_RESULT_SUCCESS) << ErrorText(result).toStdString();
            const QString file = ColOf(result, QStringLiteral("file"));
            // Canonical paths are empty for files that do not exist, and two empty ones would
            // compare equal; the existence check on the target closes that gap.
            EXPECT_EQ(QFileInfo(file).canonicalFilePath(), QFileInfo(c.target).canonicalFilePath());
            EXPECT_TRUE(QFile::exists(c.target));
            // The extension item stays xml even when the chosen file name has none.
            if (c.target.endsWith(QStringLiteral("noext"))) {
                EXPECT_EQ(ColOf(result, QStringLiteral("fileextname")), QStringLiteral("xml"));
            }
        } else {
            EXPECT_EQ(answer, RCR_RESULT_ERROR);
            EXPECT_EQ(ErrorText(result), kTargetRefused + c.target);
        }
    }
    // Three refused cases lead to this one path: directly, through the folder link and through the
    // dangling link.
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_EQ(Bytes(existing), QByteArray("keep"));
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_P(MatViewOnInstalledEngine, FailuresAnswerTheirTextAndShowNothing)
{
    QString result;
    // No material of that GUID, and one the employee cannot see, read as kind 0.
    ASSERT_EQ(Prepare(QStringLiteral("{6A000000-0000-0000-0000-0000000000FF}"), result), RCR_RESULT_ERROR);
    // The same text as for the hidden book below, so the answer does not reveal whether a GUID
    // exists.
    EXPECT_EQ(ErrorText(result), kWrongKind);
    const QString hidden = QStringLiteral("{6A000000-0000-0000-0000-0000000000C1}");
    AddMaterial(hidden, 1, QStringLiteral("文员的书"), kClerkCases, kClerkEmp);
    ASSERT_EQ(Prepare(hidden, result), RCR_RESULT_ERROR);
    EXPECT_EQ(ErrorText(result), kWrongKind);

    // A file type the list does not know: no extension, the rest as ever.
    Execute(QStringLiteral("UPDATE d_mat SET mat_file_type = 55 WHERE _guid_ = $1"), {kDoc});
    ASSERT_EQ(Prepare(kDoc, result), RCR_RESULT_SUCCESS) << ErrorText(result).toStdString();
    // The stored file row still says pdf, so the empty value shows that the extension follows the
    // material's type number.
    EXPECT_EQ(ColOf(result, QStringLiteral("fileextname")), QString());
    EXPECT_EQ(ColOf(result, QStringLiteral("filetype")), QStringLiteral("55"));
    EXPECT_EQ(Bytes(ColOf(result, QStringLiteral("file"))), kBytes);

    // A file type that is no number fails before anything is written.
    const QStringList before = QDir(tempFolder).entryList(QDir::Files);
    Execute(QStringLiteral("UPDATE d_mat SET mat_file_type = NULL WHERE _guid_ = $1"), {kDoc});
    ASSERT_EQ(Prepare(kDoc, result), RCR_RESULT_ERROR);
    EXPECT_FALSE(ErrorText(result).isEmpty());
    EXPECT_EQ(QDir(tempFolder).entryList(QDir::Files), before);

    // A temp folder nothing can be written to: the write's own text.
    const QString blocked = dir.path() + QStringLiteral("/blocked");
    {
        // Creates a regular file at the path then set as temp folder, so nothing can be created
        // beneath it.
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    option.SetOption(QStringLiteral("tempdatafolder"), blocked, QStringLiteral("general"), QStringLiteral("system"));
    for (const QString &material : {kBook, kDoc}) {
        SCOPED_TRACE(material.toStdString());
        // The type is still NULL from the step above. Unless it is restored, the document would
        // fail on its type and never reach the write.
        if (material == kDoc) {
            Execute(QStringLiteral("UPDATE d_mat SET mat_file_type = 15 WHERE _guid_ = $1"), {kDoc});
        }
        ASSERT_EQ(Prepare(material, result), RCR_RESULT_ERROR);
        EXPECT_FALSE(ErrorText(result).isEmpty());
        // A failed answer must not carry a file item, which a caller could take for a page that
        // was written.
        EXPECT_FALSE(result.contains(QStringLiteral("name=\"file\"")));
    }
    EXPECT_EQ(messages.texts(), QStringList());
}

// Runs each test above once per backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, MatViewOnInstalledEngine, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
} // namespace mattest
