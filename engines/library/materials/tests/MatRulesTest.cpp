// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the law book and web link dialogs without widgets: the order of the checks and their
// texts, the edition of a new book, what "继续添加" carries over, which list decides a web link's
// group, the rows and the answer of "insert_stylesheet"; the electronic document's file types, what its
// chosen path makes of name and type, its checks, its rows and its carry-over; the installed page of
// a book.
#include "MatEBookRules.h"
#include "MatItemRules.h"
#include "MatLib.h"

#include "PcuGeneralItems.h"

#include "XmlDocument.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Field = MatItemRules::Field;

// The text expected when the number check answers true, meaning another book holds the number. It
// is compared whole, so a change of wording or punctuation in the rules has to be made here as
// well.
const char *kUsedNumber = "你输入的图书编号已经被其他图书使用，请重新输入。";

// Builds a book from the three fields that the checks read as text. The texts go in untrimmed, so
// a case such as "  " or " B-1 " reaches the rules with its spaces. The GUID, group and other
// fields keep their defaults.
MatItemRules::Book Book(const char *name, const char *author, const char *id)
{
    MatItemRules::Book book;
    book.name = QString::fromUtf8(name);
    book.author = QString::fromUtf8(author);
    book.id = QString::fromUtf8(id);
    return book;
}

// Flattens a row into "name=value" texts in the order its columns were added. One list comparison
// then covers names, values, order and any surplus or missing column at once.
QStringList Columns(const PcuGeneralItems &row)
{
    QStringList names;
    for (const PcuGeneralItemPtr &item : row)
        names << item->Name() + u'=' + item->Value();
    return names;
}

} // namespace

// Each refusing case mends the fault of the case before it and leaves later faults in place, which
// is what proves the order. The used-number case has no group chosen either, yet the number's
// message comes out, so the number is looked up before the group is checked.
TEST(MatBookRules, ChecksInOrderAndAsksOnlyAboutAGivenNumber)
{
    struct Case
    {
        const char *name;
        MatItemRules::Book input;
        bool groupChosen;
        // The number check's answer: used, free, or failed (none).
        std::optional<bool> idAnswer;
        // The field the verdict points at. None does not mean success by itself: a failed number
        // check also gives None, with an empty message and passed false.
        Field field;
        const char *message;
        // Stated for each case instead of being derived from the field, because the failed lookup
        // is refused without naming a field.
        bool passed;
        // The number asked about; "" when none was asked.
        const char *asked;
    };
    // " B-1 " is asked about as "B-1", so the number is trimmed before the lookup. In the case
    // with a number of spaces the lookup would answer "used" if it were called; the book passes
    // because a blank number is never asked about.
    const std::vector<Case> cases = {
        {"no name first", Book("  ", "", "B-1"), false, true, Field::Name, "请输入书名。", false, ""},
        {"then no author", Book("民法典", " ", "B-1"), false, true, Field::Author, "请输入该书的作者／编者。", false, ""},
        {"then a used number", Book("民法典", "全国人大", " B-1 "), false, true, Field::ID, kUsedNumber, false, "B-1"},
        {"a failed check says nothing more", Book("民法典", "全国人大", "B-1"), false, std::nullopt, Field::None, "",
         false, "B-1"},
        {"then no group", Book("民法典", "全国人大", "B-1"), false, false, Field::Group, "请选择该书籍所属的资料分组。",
         false, "B-1"},
        {"a number of spaces is none", Book("民法典", "全国人大", "   "), true, true, Field::None, "", true, ""},
        {"all given", Book("民法典", "全国人大", "B-1"), true, false, Field::None, "", true, "B-1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts empty in every round, so an empty text after the call shows that the lookup did
        // not run, for example when the name or the author was refused first.
        QString asked;
        // The rule takes the lookup as a callable, which lets the test supply the answer without a
        // store. The first argument is the number; the second, the GUID to leave out, is covered
        // by the next test. True means used, false free, and no value a lookup that failed.
        const auto verdict = MatItemRules::ValidateBook(c.input, c.groupChosen, [&](const QString &sID, const QString &) {
            asked = sID;
            return c.idAnswer;
        });
        EXPECT_EQ(verdict.field, c.field);
        EXPECT_EQ(verdict.message, QString::fromUtf8(c.message));
        EXPECT_EQ(verdict.passed, c.passed);
        EXPECT_EQ(asked, QString::fromUtf8(c.asked));
    }
}

// The lookup has to be told the book's own GUID. Otherwise saving an edited book with its number
// unchanged would find that same book and report its number as used.
TEST(MatBookRules, AnEditedBookLeavesItselfOutOfTheNumberCheck)
{
    MatItemRules::Book book = Book("民法典", "全国人大", "B-1");
    book.guid = QStringLiteral("{00000000-0000-0000-0000-00000000B001}");
    QString excluded;
    // The verdict is dropped on purpose: only the second argument handed to the lookup matters
    // here. The number must be filled in, since a blank one would skip the lookup and leave the
    // captured text empty.
    MatItemRules::ValidateBook(book, true, [&](const QString &, const QString &sExclude) {
        excluded = sExclude;
        return std::optional<bool>(false);
    });
    EXPECT_EQ(excluded, book.guid);
}

// Covers the two sources of an edition: the year of the given day for a new book, and the previous
// book's text when adding goes on.
TEST(MatBookRules, EditionStartsAsTheYearAndIsCarriedOverWithAllButTheNumber)
{
    // The day is passed in, so the result does not depend on the clock. The year is padded to four
    // digits: 999 gives "0999年第1版".
    const struct
    {
        QDate today;
        const char *edition;
    } editions[] = {{QDate(2026, 12, 19), "2026年第1版"}, {QDate(2027, 1, 1), "2027年第1版"}, {QDate(999, 5, 1), "0999年第1版"}};
    for (const auto &e : editions)
        EXPECT_EQ(MatItemRules::DefaultEdition(e.today), QString::fromUtf8(e.edition));

    MatItemRules::Book book = Book("民法典", "全国人大", "B-1");
    book.guid = QStringLiteral("{00000000-0000-0000-0000-00000000B001}");
    book.version = QStringLiteral("2020年第3版");
    book.group = QStringLiteral("{CD39341A-7CE9-4DCC-B736-5E57DFF9FB83}");
    book.place = QStringLiteral("三号柜");
    // Works on the book in place. The GUID and the number identify one book and are emptied; the
    // edition typed by the user, "2020年第3版", stays and is not reset to the default for the year.
    MatItemRules::ClearForNext(book);
    EXPECT_EQ(book.guid, QString());
    EXPECT_EQ(book.id, QString());
    EXPECT_EQ(book.name, QStringLiteral("民法典"));
    EXPECT_EQ(book.version, QStringLiteral("2020年第3版"));
    EXPECT_EQ(book.group, QStringLiteral("{CD39341A-7CE9-4DCC-B736-5E57DFF9FB83}"));
    EXPECT_EQ(book.place, QStringLiteral("三号柜"));
}

// Writes a book to a row, takes the row through XML and reads it back, so the writer, the reader
// and the XML step have to agree on column names and on special characters.
TEST(MatBookRules, RowRoundTripsInItsColumnOrder)
{
    MatItemRules::Book book;
    // The quote and the ampersand need care in XML, and so does the line break in the description
    // below. An XML parser turns a raw CR LF into a single LF, or into spaces inside an attribute,
    // so the comparison after parsing holds only if the break was written escaped.
    book.name = QStringLiteral("O'Brien & 合同");
    book.desc = QStringLiteral("第一行\r\n第二行");
    book.author = QStringLiteral("作者");
    book.isbn = QStringLiteral("978-7");
    book.publisher = QStringLiteral("法律出版社");
    book.version = QStringLiteral("2026年第1版");
    book.remark = QStringLiteral("备注");
    book.id = QStringLiteral("B-1");
    book.place = QStringLiteral("柜");
    book.group = QStringLiteral("{G}");
    PcuGeneralItems row;
    // The GUID column is added by the caller; WriteColumns appends its own columns after whatever
    // the row already holds and does not write the GUID.
    row.Add(QStringLiteral("_guid_"), QStringLiteral("{B}"));
    MatItemRules::WriteColumns(book, QStringLiteral("{EMP}"), row);
    // The value of mat_type tells the kinds of material apart: 1 here for a book, while the rows
    // expected further down have 4 for a web link and 2 for an electronic document.
    EXPECT_EQ(Columns(row), (QStringList{
                                QStringLiteral("_guid_={B}"), QStringLiteral("create_emp_guid={EMP}"),
                                QStringLiteral("mat_type=1"), QStringLiteral("mat_name=O'Brien & 合同"),
                                QStringLiteral("mat_desc=第一行\r\n第二行"), QStringLiteral("mat_author=作者"),
                                QStringLiteral("mat_isbn=978-7"), QStringLiteral("mat_publisher=法律出版社"),
                                QStringLiteral("mat_version=2026年第1版"), QStringLiteral("remark=备注"),
                                QStringLiteral("mat_id=B-1"), QStringLiteral("mat_place=柜"),
                                QStringLiteral("group_guid={G}")}));
    QString xml;
    // Stops the test on failure, since parsing an unsaved text would only add misleading errors.
    ASSERT_TRUE(row.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    PcuGeneralItems back;
    ASSERT_TRUE(back.Parse(xml, false, QStringLiteral("col")));
    MatItemRules::Book read;
    MatItemRules::ReadColumns(back, read);
    EXPECT_EQ(read.guid, QStringLiteral("{B}"));
    EXPECT_EQ(read.name, book.name);
    EXPECT_EQ(read.desc, book.desc);
    EXPECT_EQ(read.id, book.id);
    EXPECT_EQ(read.group, book.group);

    // Columns by name without regard to case; a missing one reads empty.
    PcuGeneralItems odd;
    odd.Add(QStringLiteral("MAT_NAME"), QStringLiteral(" 书 "));
    // Reads into the object that still holds the first book. The empty edition and GUID below
    // therefore show that a missing column clears the old value and does not leave it standing.
    // The name also comes back trimmed, " 书 " as "书".
    MatItemRules::ReadColumns(odd, read);
    EXPECT_EQ(read.name, QStringLiteral("书"));
    EXPECT_EQ(read.version, QString());
    EXPECT_EQ(read.guid, QString());
}

// The same scheme as for books, but with no number and so no lookup: name, then address, then
// group.
TEST(MatWebLinkRules, ChecksInOrder)
{
    struct Case
    {
        const char *name;
        const char *linkName;
        const char *place;
        bool groupChosen;
        Field field;
        const char *message;
    };
    // The address only has to be more than spaces. Its form is not examined, which is why "not a
    // url" passes once a name and a group are given.
    const std::vector<Case> cases = {
        {"no name first", " ", "", false, Field::Name, "请为该网址输入一个名称，该名称可用于输入。"},
        {"an address of spaces is none", "法院网", "   ", false, Field::Place, "请输入网站地址。"},
        {"then no group", "法院网", "https://court.gov.cn", false, Field::Group, "请选择该网站所属的资料分组。"},
        {"any address passes", "法院网", "not a url", true, Field::None, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MatItemRules::WebLink link;
        link.name = QString::fromUtf8(c.linkName);
        link.place = QString::fromUtf8(c.place);
        const auto verdict = MatItemRules::ValidateWebLink(link, c.groupChosen);
        EXPECT_EQ(verdict.field, c.field);
        EXPECT_EQ(verdict.message, QString::fromUtf8(c.message));
        // For a web link the field alone decides: None and passed always go together in these
        // cases, unlike the book's failed lookup.
        EXPECT_EQ(verdict.passed, c.field == Field::None);
    }
}

// The dialog has a private and a firm list, each with its own selection, and only the list of the
// checked option counts.
TEST(MatWebLinkRules, TheCheckedOptionsListDecidesTheGroup)
{
    const QString mine = QStringLiteral("{MINE}");
    const QString firm = QStringLiteral("{FIRM}");
    const QString stored = QStringLiteral("{STORED}");
    struct Case
    {
        const char *name;
        bool bMine;
        // No value means that nothing is selected in that list, which differs from a selected
        // group.
        std::optional<QString> myChoice;
        std::optional<QString> sysChoice;
        QString group;
    };
    // An empty selection falls back to the stored group, not to the other list. With the private
    // option checked and nothing chosen there, the result is {STORED} although {FIRM} is selected
    // in the firm list.
    const std::vector<Case> cases = {
        {"private checked", true, mine, firm, mine},
        {"firm checked", false, mine, firm, firm},
        {"private checked, nothing chosen there", true, std::nullopt, firm, stored},
        {"firm checked, nothing chosen there", false, mine, std::nullopt, stored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatItemRules::ChosenGroup(c.bMine, c.myChoice, c.sysChoice, stored), c.group);
    }
}

// Unlike a book, which keeps everything but its GUID and number, a web link starts the next entry
// with nothing but its group.
TEST(MatWebLinkRules, ContinueAddingKeepsOnlyTheGroup)
{
    MatItemRules::WebLink link;
    link.guid = QStringLiteral("{L}");
    link.name = QStringLiteral("法院网");
    link.place = QStringLiteral("https://court.gov.cn");
    link.desc = QStringLiteral("说明");
    link.remark = QStringLiteral("备注");
    link.group = QStringLiteral("{G}");
    MatItemRules::ClearForNext(link);
    PcuGeneralItems row;
    MatItemRules::WriteColumns(link, QStringLiteral("{EMP}"), row);
    // Checking the written row covers all the cleared fields in one comparison. It also fixes that
    // empty fields are still written as columns with an empty value and are not left out.
    EXPECT_EQ(Columns(row), (QStringList{QStringLiteral("create_emp_guid={EMP}"), QStringLiteral("mat_type=4"),
                                         QStringLiteral("mat_name="), QStringLiteral("mat_place="),
                                         QStringLiteral("mat_desc="), QStringLiteral("remark="),
                                         QStringLiteral("group_guid={G}")}));
    // Checked on its own because the GUID is not among the columns that WriteColumns adds.
    EXPECT_EQ(link.guid, QString());
}

// Inserting is the default: an empty option or one that is no number counts as yes. Only a text
// that reads as zero turns it off, also with spaces around it, as " 0 " shows; "-1" and "2" both
// leave it on.
TEST(MatCommandOptions, InsertsTheStyleSheetUnlessTheOptionIsANumberEqualToZero)
{
    const struct
    {
        const char *option;
        bool insert;
    } cases[] = {{"", true}, {"abc", true}, {"0", false}, {"2", true}, {" 0 ", false}, {"-1", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        EXPECT_EQ(MatLib::InsertStyleSheetFlag(QString::fromUtf8(c.option)), c.insert);
    }
}

namespace {

// The list as the lookup-data manager gives it: a header row, then the types (pdf offered, the
// spreadsheet not, one without the flag column, one with a flag that is no number).
const QString kFileTypes = QStringLiteral(
    "<data><row index='0'/>"
    "<row index='1'><col name='_type_' value='5'/><col name='_code_' value='pdf'/><col name='_name_' value='PDF 文档'/>"
    "<col name='material_flag' value='1'/></row>"
    "<row index='2'><col name='_type_' value='1'/><col name='_code_' value='docx'/><col name='_name_' value='Word 文档'/>"
    "<col name='material_flag' value='1'/></row>"
    "<row index='3'><col name='_type_' value='2'/><col name='_code_' value='xlsx'/><col name='_name_' value='Excel 表格'/>"
    "<col name='material_flag' value='0'/></row>"
    "<row index='4'><col name='_type_' value='3'/><col name='_code_' value='rtf'/><col name='_name_' value='RTF 文本'/></row>"
    "<row index='5'><col name='_type_' value='4'/><col name='_code_' value='txt'/><col name='_name_' value='文本文件'/>"
    "<col name='material_flag' value='yes'/></row>"
    "</data>");

} // namespace

// Of the five types only docx and pdf remain: the flag of xlsx is 0, rtf has none, and the "yes"
// of txt is no number. The header row yields no type.
TEST(MatEBookRules, OffersTheFlaggedTypesAloneInTheListAndTheFilter)
{
    // The result is ordered by type number, not by position in the list: pdf comes first in the
    // data with type 5, yet docx with type 1 leads.
    const QList<MatEBookRules::FileType> types = MatEBookRules::MaterialTypes(kFileTypes);
    EXPECT_EQ(types, (QList<MatEBookRules::FileType>{{1, QStringLiteral("docx"), QStringLiteral("Word 文档")},
                                                     {5, QStringLiteral("pdf"), QStringLiteral("PDF 文档")}}));
    // Qt's file dialogs expect this form: a label with the pattern in brackets, entries parted by
    // two semicolons. The filter keeps the order of the list.
    EXPECT_EQ(MatEBookRules::BrowseFilter(types), QStringLiteral("Word 文档 (*.docx);;PDF 文档 (*.pdf)"));
    // An empty text, broken XML and a list with only its header all end as an empty list and an
    // empty filter, so a caller needs no separate error path.
    for (const char *broken : {"", "<data", "<data><row index='0'/></data>"}) {
        SCOPED_TRACE(broken);
        EXPECT_TRUE(MatEBookRules::MaterialTypes(QString::fromUtf8(broken)).isEmpty());
        EXPECT_EQ(MatEBookRules::BrowseFilter(MatEBookRules::MaterialTypes(QString::fromUtf8(broken))), QString());
    }
}

// A type may have an empty code. Its pattern must then be "*"; putting the code after a dot as
// usual would give "*.", which does not stand for every file.
TEST(MatEBookRules, ATypeWithoutEndingListsEveryFile)
{
    const QList<MatEBookRules::FileType> types = MatEBookRules::MaterialTypes(QStringLiteral(
        "<data><row index='0'/>"
        "<row index='1'><col name='_type_' value='5'/><col name='_code_' value='pdf'/><col name='_name_' value='PDF 文档'/>"
        "<col name='material_flag' value='1'/></row>"
        "<row index='2'><col name='_type_' value='100'/><col name='_code_' value=''/><col name='_name_' value='其他文件'/>"
        "<col name='material_flag' value='1'/></row></data>"));
    EXPECT_EQ(MatEBookRules::BrowseFilter(types), QStringLiteral("PDF 文档 (*.pdf);;其他文件 (*)"));
}

// Leaving the path box does two things: it suggests a name if none was typed, and it sets and
// locks the type if the ending belongs to an offered one.
TEST(MatEBookRules, APathNamesTheDocumentAndFixesAKnownType)
{
    const QList<MatEBookRules::FileType> types = MatEBookRules::MaterialTypes(kFileTypes);
    struct Case
    {
        const char *name;
        const char *path;
        // What the name box holds at that moment. Text other than spaces wins over the name taken
        // from the path.
        const char *typed;
        const char *expectedName;
        // 0 stands for no type, the same value that Validate refuses as a missing type.
        qint32 fileType;
        bool locked;
    };
    // "Lease.final.PDF" is split at its last dot: the name is "Lease.final", and "PDF" matches the
    // code pdf in any case, giving type 5. In "/home/u/v1.2/README" the dot belongs to a folder
    // and must not count. "Budget.xlsx" still gives the name "Budget", but its type is not offered
    // and so stays 0 and unlocked. A backslash parts folders too.
    const std::vector<Case> cases = {
        {"the last dot, the type in any case", "/home/u/Docs/Lease.final.PDF", "", "Lease.final", 5, true},
        {"a typed name stays", "/home/u/Docs/Lease.final.PDF", "租赁合同", "租赁合同", 5, true},
        {"a name of spaces is none", "  /home/u/Docs/Lease.pdf  ", "  ", "Lease", 5, true},
        {"no dot: no type", "/home/u/Docs/README", "", "README", 0, false},
        {"a dot only in a folder", "/home/u/v1.2/README", "", "README", 0, false},
        {"a type not offered", "/home/u/Docs/Budget.xlsx", "", "Budget", 0, false},
        {"a Windows path", "C:\\Docs\\合同.docx", "", "合同", 1, true},
        {"the path cleared frees the type", "", "", "", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto choice = MatEBookRules::LeavePath(QString::fromUtf8(c.path), QString::fromUtf8(c.typed), types);
        EXPECT_EQ(choice.name, QString::fromUtf8(c.expectedName));
        EXPECT_EQ(choice.fileType, c.fileType);
        EXPECT_EQ(choice.typeLocked, c.locked);
    }
}

// Name, file, type, group, with each case again mending the fault before it. The file "/a/b.pdf"
// need not exist, because this form of the call does not look at the disk.
TEST(MatEBookRules, ChecksInOrder)
{
    struct Case
    {
        const char *name;
        const char *docName;
        const char *file;
        qint32 fileType;
        bool groupChosen;
        MatEBookRules::Field field;
        const char *message;
    };
    using F = MatEBookRules::Field;
    const std::vector<Case> cases = {
        {"no name first", " ", "", 0, false, F::Name, "请输入法律资料的名称。"},
        {"then no file", "租赁合同", "  ", 0, false, F::FileName, "请输入法律资料文件。"},
        {"then no type", "租赁合同", "/a/b.pdf", 0, false, F::FileType, "请选择该法律资料文档的文件类型。"},
        {"then no group", "租赁合同", "/a/b.pdf", 5, false, F::Group, "请选择该文档所属的资料分组。"},
        {"all given", "租赁合同", "/a/b.pdf", 5, true, F::None, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MatEBookRules::Values input;
        input.name = QString::fromUtf8(c.docName);
        input.fileName = QString::fromUtf8(c.file);
        input.fileType = c.fileType;
        const auto verdict = MatEBookRules::Validate(input, c.groupChosen);
        EXPECT_EQ(verdict.field, c.field);
        EXPECT_EQ(verdict.message, QString::fromUtf8(c.message));
        EXPECT_EQ(verdict.passed, c.field == F::None);
    }
}

// A new document's path names a file that is there: a missing one, a folder or a device is refused
// with the path in a Chinese message.
TEST(MatEBookRules, ANewDocumentsFileMustBeThere)
{
    // The folder and its contents are removed when this object goes out of scope, also when an
    // ASSERT ends the test early.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The space and the extra dot make sure that such a name is found as it stands.
    const QString file = dir.filePath(QStringLiteral("合同 v1.2.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("%PDF");
    out.close();
    // Existing is not enough: the temporary folder and /dev/null both exist and are still refused,
    // since only a regular file passes. The first path has spaces around it, which are trimmed
    // before the lookup.
    const struct
    {
        const char *name;
        QString path;
        bool passed;
    } cases[] = {
        {"the file", QStringLiteral("  ") + file + QStringLiteral(" "), true},
        {"a missing file", dir.filePath(QStringLiteral("gone.pdf")), false},
        {"a folder", dir.path(), false},
        {"a device", QStringLiteral("/dev/null"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MatEBookRules::Values input;
        input.name = QStringLiteral("租赁合同");
        input.fileName = c.path;
        input.fileType = 5;
        // The third argument turns on the look at the disk. Name, type and group are all valid
        // here, so a refusal can only come from the file.
        const auto verdict = MatEBookRules::Validate(input, true, true);
        EXPECT_EQ(verdict.passed, c.passed);
        // MissingFile answers with the message itself, and an empty text means that there is
        // nothing to complain about.
        EXPECT_EQ(MatEBookRules::MissingFile(c.path).isEmpty(), c.passed);
        if (!c.passed) {
            EXPECT_EQ(verdict.field, MatEBookRules::Field::FileName);
            // The message holds the path without surrounding spaces.
            EXPECT_TRUE(verdict.message.contains(c.path.trimmed())) << verdict.message.toStdString();
            EXPECT_TRUE(verdict.message.startsWith(QStringLiteral("找不到文件"))) << verdict.message.toStdString();
        }
        // Without the check (a stored document's box holds its name) nothing is looked up.
        EXPECT_TRUE(MatEBookRules::Validate(input, true).passed);
    }
    // A blank path gives no message here. Validate has its own text for it, asking for a file, as
    // the ordered checks above show.
    EXPECT_TRUE(MatEBookRules::MissingFile(QStringLiteral("  ")).isEmpty());
}

// A stored document's file is not changed by an edit, so its row must leave out the three file
// columns. Reading has to replace the defaults that a fresh Values object starts with.
TEST(MatEBookRules, RowsCarryTheFileOnlyWhenNewAndAStoredVersionReplacesTheDefault)
{
    MatEBookRules::Values values;
    EXPECT_EQ(values.version, QStringLiteral("1.0"));
    values.guid = QStringLiteral("{D}");
    values.name = QStringLiteral("租赁合同");
    values.group = QStringLiteral("{G}");
    values.fileGUID = QStringLiteral("{F}");
    values.fileName = QStringLiteral("/home/u/Lease.pdf");
    values.fileType = 5;
    // Both rows start with the same eight columns; the new one adds mat_file_guid, mat_file_name
    // and mat_file_type at the end. The document's own GUID {D} is in neither row.
    const struct
    {
        bool newMode;
        QStringList columns;
    } rows[] = {
        {true,
         {QStringLiteral("create_emp_guid={EMP}"), QStringLiteral("mat_type=2"), QStringLiteral("mat_name=租赁合同"),
          QStringLiteral("mat_desc="), QStringLiteral("mat_author="), QStringLiteral("mat_version=1.0"),
          QStringLiteral("remark="), QStringLiteral("group_guid={G}"), QStringLiteral("mat_file_guid={F}"),
          QStringLiteral("mat_file_name=/home/u/Lease.pdf"), QStringLiteral("mat_file_type=5")}},
        {false,
         {QStringLiteral("create_emp_guid={EMP}"), QStringLiteral("mat_type=2"), QStringLiteral("mat_name=租赁合同"),
          QStringLiteral("mat_desc="), QStringLiteral("mat_author="), QStringLiteral("mat_version=1.0"),
          QStringLiteral("remark="), QStringLiteral("group_guid={G}")}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.newMode);
        PcuGeneralItems row;
        MatEBookRules::WriteColumns(values, QStringLiteral("{EMP}"), r.newMode, row);
        EXPECT_EQ(Columns(row), r.columns);
    }

    // Read in edit mode: an empty stored version replaces "1.0", the file box shows the name, a type
    // that is no number reads 0.
    PcuGeneralItems stored;
    stored.Add(QStringLiteral("_guid_"), QStringLiteral("{D}"));
    stored.Add(QStringLiteral("mat_name"), QStringLiteral("租赁合同"));
    stored.Add(QStringLiteral("mat_version"), QString());
    stored.Add(QStringLiteral("mat_file_name"), QStringLiteral("Lease.pdf"));
    // The column should hold a number. "pdf" does not convert and reads as 0, which means no type.
    stored.Add(QStringLiteral("mat_file_type"), QStringLiteral("pdf"));
    MatEBookRules::Values read;
    // With false the file box gets the document's name, "租赁合同", although the row has "Lease.pdf"
    // as its file name.
    MatEBookRules::ReadColumns(stored, false, read);
    EXPECT_EQ(read.version, QString());
    EXPECT_EQ(read.fileName, QStringLiteral("租赁合同"));
    EXPECT_EQ(read.fileType, 0);
    // With true the same row gives the stored file name instead, so the flag alone decides which
    // column fills the box.
    MatEBookRules::ReadColumns(stored, true, read);
    EXPECT_EQ(read.fileName, QStringLiteral("Lease.pdf"));
}

// The GUIDs have opposite needs: they must stay the same while one document is tried again, and
// must be new for each further document.
TEST(MatEBookRules, ContinueAddingCarriesTheFileAndAuthorAndARetryKeepsBothGuids)
{
    MatEBookRules::Values values;
    values.name = QStringLiteral("租赁合同");
    values.desc = QStringLiteral("说明");
    values.remark = QStringLiteral("备注");
    values.author = QStringLiteral("张律师");
    values.version = QStringLiteral("2.0");
    values.fileName = QStringLiteral("/home/u/Lease.pdf");
    values.fileType = 5;
    values.group = QStringLiteral("{G}");
    // Fills in the document's GUID and the file's GUID, which have to differ. A GUID that is
    // already there is left alone, so calling it before every attempt does no harm.
    MatEBookRules::EnsureGuids(values);
    const QString guid = values.guid;
    const QString file = values.fileGUID;
    EXPECT_TRUE(guid.startsWith(u'{') && guid.endsWith(u'}')) << guid.toStdString();
    EXPECT_NE(guid, file);
    // A refused store: the next attempt sends the same GUIDs.
    MatEBookRules::EnsureGuids(values);
    EXPECT_EQ(values.guid, guid);
    EXPECT_EQ(values.fileGUID, file);

    QStringList seen;
    // Two rounds, because the second starts from GUIDs made by the first. It shows that clearing
    // works on a carried-over document as well as on the one first filled in.
    for (int i = 0; i < 2; ++i) {
        MatEBookRules::ClearForNext(values);
        EXPECT_EQ(values.guid, QString());
        EXPECT_EQ(values.fileGUID, QString());
        // The joined text is empty only if all three fields are.
        EXPECT_EQ(values.name + values.desc + values.remark, QString());
        EXPECT_EQ(values.author, QStringLiteral("张律师"));
        EXPECT_EQ(values.version, QStringLiteral("2.0"));
        EXPECT_EQ(values.fileName, QStringLiteral("/home/u/Lease.pdf"));
        EXPECT_EQ(values.fileType, 5);
        EXPECT_EQ(values.group, QStringLiteral("{G}"));
        values.name = QStringLiteral("下一份");
        MatEBookRules::EnsureGuids(values);
        seen << values.guid << values.fileGUID;
    }
    seen << guid << file;
    // The first document gives two GUIDs and each of the two rounds two more: 2 + 2 * 2 = 6. A
    // GUID used twice would be dropped here and make the count smaller.
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 6);
}

// Runs the stylesheet file itself, not a copy made for the test, so an edit to that file that
// breaks the page shows up here.
TEST(MatBookPage, TheInstalledStylesheetShowsTheBooksFieldsAsPlainText)
{
    pelk::xml::Document sheet;
    // PELK_SOURCE_DIR is a string literal set at build time and joined to the path by the
    // compiler. The test therefore depends on the source tree being present when it runs.
    ASSERT_TRUE(sheet.load(QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/xsl_book.dat"))) << sheet.parseError().toStdString();
    PcuGeneralItems book;
    book.Add(QStringLiteral("_guid_"), QStringLiteral("{B}"));
    // Markup in a field has to come out as visible characters. The expected title has
    // &lt;script&gt; in place of the tag.
    book.Add(QStringLiteral("mat_name"), QStringLiteral("民法典 <script>alert(1)</script>"));
    book.Add(QStringLiteral("mat_author"), QStringLiteral("O'Brien & 全国人大"));
    book.Add(QStringLiteral("mat_isbn"), QStringLiteral("978-7-5197"));
    book.Add(QStringLiteral("mat_version"), QStringLiteral("2026年第1版"));
    book.Add(QStringLiteral("mat_id"), QStringLiteral("B-1"));
    book.Add(QStringLiteral("mat_desc"), QStringLiteral("第一行\r\n第二行"));
    book.Add(QStringLiteral("create_emp_guid"), QStringLiteral("{EMP-NOT-SHOWN}"));
    QString xml;
    ASSERT_TRUE(book.Save(xml, QStringLiteral("row"), QStringLiteral("col")));
    pelk::xml::Document page;
    ASSERT_TRUE(page.loadXml(xml));
    // The row's XML is the input and the sheet the program applied to it, the result being the
    // page as HTML text.
    const QString html = page.transformNode(sheet);
    // Most of these texts are field values, but "书号ISBN" and "印刷版次" are not in the row, so they
    // come from the stylesheet's labels. The CR LF in the description has to become a <br>.
    for (const char *shown : {"<title>民法典 &lt;script&gt;alert(1)&lt;/script&gt;</title>", "O'Brien &amp; 全国人大",
                              "978-7-5197", "2026年第1版", "B-1", "第一行<br>第二行", "书号ISBN", "印刷版次"}) {
        EXPECT_TRUE(html.contains(QString::fromUtf8(shown))) << shown << "\n" << html.toStdString();
    }
    // Looks through the whole page, so a script tag in the stylesheet's own output would fail this
    // too.
    EXPECT_FALSE(html.contains(QStringLiteral("<script"))) << html.toStdString();
    // The row holds the creator's GUID, but the page must not show it.
    EXPECT_FALSE(html.contains(QStringLiteral("{EMP-NOT-SHOWN}")));
    // Turning only the LF into <br> would leave the CR of the pair behind.
    EXPECT_FALSE(html.contains(u'\r'));
}
