// SPDX-License-Identifier: GPL-3.0-or-later
// The letter generator on a seeded firm database through a host, both backends: letterheads and
// content templates with their failures, the caller's file, the letter's file types, the variable
// sources with a scripted dialog, the variable sets, and the factory that hands the generator out.
#include "CaseLetterGeneratorTestFixture.h"

#include "CaseDataClasses.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>

namespace {

using namespace letter_test;

// SetUp stores a template under each of these six GUIDs. The rows that need a missing template ask
// for guid('F', 98) or guid('F', 99), so those two numbers must stay free here.
const QString kHeadMarker = guid('F', 1);
const QString kHeadNoMarker = guid('F', 2);
const QString kContent = guid('F', 3);
const QString kContentRtf = guid('F', 4);
const QString kContentNeedsCase = guid('F', 5);
const QString kOthersHead = guid('F', 6);

// Adds the letterheads and content templates to the seeded database before each test. The tests
// then drive the fixture's gen, while script plays the user in the variable source dialog: a test
// sets its answer or a cancel beforehand and afterwards reads how often the dialog was shown and
// with which data.
class LetterGenerator : public LetterGeneratorOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only leaves that function. The macro makes this
        // one return as well, so no templates are added to a database that was not set up.
        ASSERT_NO_FATAL_FAILURE(LetterGeneratorOnFirmDatabase::SetUp());
        AddTemplate(kHeadMarker, 1, config(0, 0),
                    Docx({QStringLiteral("华南律师事务所 %JZBH%"), QStringLiteral("%LETTER_CONTENT%"),
                          QStringLiteral("此致 %LXRMC%")}));
        // Has no %LETTER_CONTENT%, so it shows where content goes when the letterhead does not
        // name a place for it.
        AddTemplate(kHeadNoMarker, 1, config(0, 0), Docx({QStringLiteral("华南律师事务所")}));
        AddTemplate(kContent, 1, config(0, 0), Docx({QStringLiteral("兹致函 %JZMC%")}));
        // The only template added with 3 instead of 1 and with RTF bytes instead of a Docx()
        // package. An item that names it without tpl_doc_file_type leads to the refusal about
        // placing .rtf content when LibreOffice is absent.
        AddTemplate(kContentRtf, 3, config(0, 0), QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 %JZMC%\\par}"));
        // config(1, 0) is what makes this template ask for a case. The same value must reach the
        // dialog as its option, which ContentTemplateDecidesTheVariableSources checks.
        AddTemplate(kContentNeedsCase, 1, config(1, 0), Docx({QStringLiteral("案号 %JZBH%")}));
        // Owned by kOtherEmp, so the template exists but is not found for the current employee.
        // The error text differs from the one for a GUID that is in no row.
        AddTemplate(kOthersHead, 1, config(0, 0), Docx({QStringLiteral("他人信头")}), kOtherEmp);
    }

    // The body of a made letter (its document part, markup and all), with the embedded content's own
    // document part in the place of its chunk.
    QString Body(const QString &sFile)
    {
        // The result is raw XML, so a text that a test looks for must stand unbroken in the
        // markup. A text split over two runs would not be found.
        QString body = QString::fromUtf8(pelk::office::test::readZipEntry(sFile, QStringLiteral("word/document.xml")));
        const QByteArray chunk = pelk::office::test::readZipEntry(sFile, QStringLiteral("word/afchunk1.docx"));
        if (!chunk.isEmpty()) {
            // readZipEntry takes a file path, so the embedded document has to be written out
            // before its own document part can be read. The copy goes to dir and not to Temp(),
            // because CallersFileIsReplacedOnlyByAFinishedLetter compares the temp listing after
            // it has called Body.
            const QString chunkFile = dir.filePath(QStringLiteral("chunk.docx"));
            writeAll(chunkFile, chunk);
            // Puts one whole XML document inside another. The result is no longer well-formed and
            // serves only for text searches, where the position of the content relative to the
            // letterhead's texts is what counts.
            body.replace(QRegularExpression(QStringLiteral("<w:altChunk[^>]*/>")),
                         QString::fromUtf8(pelk::office::test::readZipEntry(chunkFile, QStringLiteral("word/document.xml"))));
        }
        return body;
    }
};

TEST_P(LetterGenerator, GenerationTable)
{
    // Takes the name that the last row's title would give, so that row must end up at dup(2).docx.
    // The check after the loop proves that this file kept its bytes.
    writeAll(Temp() + QStringLiteral("dup.docx"), "old");
    const QByteArray noSoffice = "/nonexistent/soffice";
    struct Row
    {
        const char *name;
        QString item;
        bool noLibreOffice;
        qint32 result;
        // A regular expression, so literal dots, parentheses and braces are escaped. It is checked
        // for failing rows too, since the generator reports the chosen name even when no file is
        // left there.
        QString expectedName; // a pattern below the temp folder
        bool exists;
        const char *error;            // exact, or "~text" for a part of it
        QStringList inOrder;          // texts of the body, in this order
    };
    // The rows share one temp folder and letters stay in it, so each title must be unique; a
    // repeated one would get a name with a number. Without a marker the content is expected ahead
    // of the letterhead's text, which is why the order of the texts in the "nm" row is the reverse
    // of the "m" row.
    const Row rows[] = {
        {"no letterhead, no content: the Word blank",
         row({{"doc_title", "空白信"}, {"case_guid", kCase}, {"contact_guid", kPerson}}), false, 0, "空白信\\.docx", true,
         "", {}},
        {"letterhead with marker: content in its place, values filled",
         row({{"doc_title", "m"}, {"case_guid", kCase}, {"contact_guid", kPerson}, {"letterhead_tpl_guid", kHeadMarker},
              {"tpl_guid", kContent}, {"tpl_doc_file_type", "1"}}),
         false, 0, "m\\.docx", true, "", {"华南律师事务所 2024-X1", "兹致函 合同纠纷案", "此致 张三"}},
        {"letterhead without marker: content inserted all the same",
         row({{"doc_title", "nm"}, {"case_guid", kCase}, {"letterhead_tpl_guid", kHeadNoMarker}, {"tpl_guid", kContent},
              {"tpl_doc_file_type", "1"}}),
         false, 0, "nm\\.docx", true, "", {"兹致函 合同纠纷案", "华南律师事务所"}},
        {"content without letterhead: into the blank",
         row({{"doc_title", "cb"}, {"case_guid", kCase}, {"tpl_guid", kContent}, {"tpl_doc_file_type", "1"}}), false, 0,
         "cb\\.docx", true, "", {"兹致函 合同纠纷案"}},
        {"letterhead missing", row({{"doc_title", "lm"}, {"letterhead_tpl_guid", guid('F', 99)}}), false, -1,
         "lm\\.docx", false, "Specified Template can't be found.", {}},
        {"content missing",
         row({{"doc_title", "cm"}, {"letterhead_tpl_guid", kHeadMarker}, {"tpl_guid", guid('F', 98)},
              {"tpl_doc_file_type", "1"}}),
         false, -1, "cm\\.docx", false, "Specified Template can't be found.", {}},
        {"another employee's private letterhead", row({{"doc_title", "ol"}, {"letterhead_tpl_guid", kOthersHead}}), false,
         -1, "ol\\.docx", false, "指定的模板没有找到。", {}},
        {"content type absent: RTF, refused without LibreOffice",
         row({{"doc_title", "rtf"}, {"letterhead_tpl_guid", kHeadMarker}, {"tpl_guid", kContentRtf}}), true, -1,
         "rtf\\.docx", false, "~没有找到 LibreOffice，无法把信函内容（.rtf）放入信函。", {}},
        {"content type not a number: no .docx, refused without LibreOffice",
         row({{"doc_title", "ct"}, {"tpl_guid", kContent}, {"tpl_doc_file_type", "x"}}), true, -1, "ct\\.docx", false,
         "~没有找到 LibreOffice", {}},
        {"letter type not a number: refused by the updater, letter kept",
         row({{"doc_title", "lt"}, {"doc_file_type", "x"}}), false, -1, "lt\\.", true,
         "System does not support specified File Type.", {}},
        {"blank title: the file GUID", row({{"doc_title", "  "}, {"doc_file_guid", "{F11E}"}}), false, 0,
         "\\{F11E\\}\\.docx", true, "", {}},
        {"title's file exists: its first free variant", row({{"doc_title", "dup"}, {"doc_file_guid", "{D2}"}}), false, 0,
         "dup\\(2\\)\\.docx", true, "", {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh script for each row makes the dialog count below belong to that row alone.
        script = DialogScript{};
        // An unset variable reads as empty, and the guard below uses that to choose between
        // unsetting it and putting the old value back.
        const QByteArray saved = qgetenv("PELK_SOFFICE");
        if (r.noLibreOffice)
            qputenv("PELK_SOFFICE", noSoffice);
        // Runs at the end of each pass through the loop, so the false LibreOffice path of one row
        // does not reach the next.
        const auto restore = qScopeGuard([&] {
            if (saved.isEmpty())
                qunsetenv("PELK_SOFFICE");
            else
                qputenv("PELK_SOFFICE", saved);
        });
        // Letters of earlier rows are still in the folder, so leftovers can only be judged against
        // a listing taken just before the call.
        const QStringList before = TempEntries();
        // An empty name lets the generator choose a file in the temp folder. With a name filled in
        // it writes to that file instead.
        QString name;
        EXPECT_EQ(gen.GenerateStartDocFile(r.item, name), r.result) << gen.GetLastError().toStdString();
        // The anchors demand a match of the whole path, and the folder is escaped because it may
        // hold characters with a meaning in patterns. For the title "dup", dup(2).docx passes and
        // dup.docx does not.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A") + QRegularExpression::escape(Temp()) + r.expectedName
                                       + QStringLiteral("\\z"))
                        .match(name)
                        .hasMatch())
            << name.toStdString();
        EXPECT_EQ(QFile::exists(name), r.exists);
        const QString error = QString::fromUtf8(r.error);
        // "~没有找到 LibreOffice" passes if the message contains the text after the tilde. Rows
        // without a tilde need the exact message, so a successful row also proves that the error
        // of an earlier row was cleared.
        if (error.startsWith(u'~'))
            EXPECT_TRUE(gen.GetLastError().contains(error.mid(1))) << gen.GetLastError().toStdString();
        else
            EXPECT_EQ(gen.GetLastError(), error);
        // No row uses a content template that asks for a case, so the user must not be asked for
        // anything.
        EXPECT_EQ(script.shown, 0);
        // Nothing but the letter itself stays in the temp folder: no content file, no conversion folder.
        QStringList added = TempEntries();
        for (const QString &e : before)
            added.removeAll(e);
        // A failed row normally adds nothing. The row with the unusable letter type is the
        // exception: it returns -1 but its file stays, so r.exists decides here and not the
        // result.
        EXPECT_EQ(added, r.exists ? QStringList{QFileInfo(name).fileName()} : QStringList{});
        if (!r.inOrder.isEmpty()) {
            const QString body = Body(name);
            // Starting at -1 lets a text at position 0 pass, while a missing text, also -1, fails
            // the greater-than check. With texts found at 120 and 400 the order holds; at 400 and
            // 120 the second check fails.
            qsizetype at = -1;
            for (const QString &text : r.inOrder) {
                const qsizetype found = body.indexOf(text);
                EXPECT_GT(found, at) << text.toStdString() << "\n" << body.toStdString();
                at = found;
            }
            EXPECT_FALSE(body.contains(QStringLiteral("%LETTER_CONTENT%")));
        }
        if (r.result == 0 && QFileInfo(name).suffix() == u"docx") {
            // A .docx is a zip package, and those begin with the bytes "PK".
            EXPECT_TRUE(readAll(name).startsWith("PK"));
        }
    }
    EXPECT_EQ(readAll(Temp() + QStringLiteral("dup.docx")), QByteArray("old"));
}

TEST_P(LetterGenerator, CallersFileIsReplacedOnlyByAFinishedLetter)
{
    // Lies outside the temp folder and exists before the call, as a file chosen by the caller
    // would.
    const QString mine = dir.filePath(QStringLiteral("mine.docx"));
    writeAll(mine, "mine");
    const QStringList before = TempEntries();
    struct Row
    {
        const char *name;
        QString item;
        qint32 result;
    };
    // The rows stop the generator at different stages: finding the templates, updating the letter,
    // loading the case and asking the user. Only the last one names a template that needs a case,
    // and its cancel gives 1 where the failures give -1.
    const Row rows[] = {
        {"letterhead missing", row({{"letterhead_tpl_guid", guid('F', 99)}}), -1},
        {"content missing", row({{"letterhead_tpl_guid", kHeadMarker}, {"tpl_guid", guid('F', 98)}}), -1},
        {"updater refuses the type", row({{"doc_file_type", "x"}}), -1},
        {"case unknown", row({{"case_guid", guid('A', 99)}}), -1},
        {"variable sources cancelled", row({{"tpl_guid", kContentNeedsCase}, {"tpl_doc_file_type", "1"}}), 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        script = DialogScript{};
        script.inputOK = false;
        // The name is both input and output, so each row starts from a new copy and the check
        // below can tell whether the generator changed it.
        QString name = mine;
        EXPECT_EQ(gen.GenerateStartDocFile(r.item, name), r.result);
        EXPECT_EQ(name, mine);
        EXPECT_EQ(readAll(mine), QByteArray("mine"));
        // Work files made before the failure must be gone too, not just the caller's file left
        // alone.
        EXPECT_EQ(TempEntries(), before);
    }
    QString name = mine;
    ASSERT_EQ(gen.GenerateStartDocFile(row({{"case_guid", kCase}, {"letterhead_tpl_guid", kHeadMarker},
                                            {"tpl_guid", kContent}, {"tpl_doc_file_type", "1"}}),
                                       name),
              0)
        << gen.GetLastError().toStdString();
    // An existing file named by the caller is overwritten in place. The free variant, as in
    // dup(2).docx, applies only to names that the generator makes from the title.
    EXPECT_EQ(name, mine);
    EXPECT_TRUE(Body(mine).contains(QStringLiteral("兹致函 合同纠纷案")));
    EXPECT_EQ(TempEntries(), before);
    EXPECT_TRUE(gen.GetLastError().isEmpty());
}

TEST_P(LetterGenerator, ContentTemplateDecidesTheVariableSources)
{
    // The letter names no case and the content needs one: the user's choice fills the case.
    script.answer = row({{"case_guid", kCase}, {"contact_count", "0"}});
    // Left empty, so the letter goes to the temp folder.
    QString name;
    ASSERT_EQ(gen.GenerateStartDocFile(row({{"tpl_guid", kContentNeedsCase}, {"tpl_doc_file_type", "1"}}), name), 0)
        << gen.GetLastError().toStdString();
    EXPECT_EQ(script.shown, 1);
    EXPECT_TRUE(script.caseInput);
    // The dialog gets the configuration of the content template, as no letterhead is named here,
    // and the letter's own data with its empty case.
    EXPECT_EQ(script.option, config(1, 0));
    EXPECT_EQ(script.data, row({{"case_guid", ""}}));
    EXPECT_TRUE(Body(name).contains(QStringLiteral("案号 2024-X1")));

    // The letter's own case: no dialog.
    script = DialogScript{};
    // Without this the name from the first letter would count as a file given by the caller and be
    // written over.
    name.clear();
    ASSERT_EQ(gen.GenerateStartDocFile(row({{"case_guid", kCase}, {"tpl_guid", kContentNeedsCase},
                                            {"tpl_doc_file_type", "1"}}),
                                       name),
              0);
    // The template still asks for a case, but the letter already supplies it, so nothing is left
    // for the user to choose.
    EXPECT_EQ(script.shown, 0);
    EXPECT_TRUE(Body(name).contains(QStringLiteral("案号 2024-X1")));

    // Cancelled: 1, no error, the generator's file left for the caller as a cancelled start document.
    script = DialogScript{};
    script.inputOK = false;
    name.clear();
    EXPECT_EQ(gen.GenerateStartDocFile(row({{"tpl_guid", kContentNeedsCase}, {"tpl_doc_file_type", "1"}}), name), 1);
    EXPECT_TRUE(gen.GetLastError().isEmpty());
}

TEST_P(LetterGenerator, VariableSets)
{
    // These two values come back as $VMBT_GEN_DOCID and $VMBT_GEN_DOCTITLE, the only general
    // variables that do not depend on the firm's contact.
    const QString item = row({{"doc_id", "L-9"}, {"doc_title", "催款函"}});
    // Compared as a whole list, so the order counts as well as the names.
    const QStringList personNames = {"$VMBT_ID",       "$VMBT_NAME",     "$VMBT_LASTNAME", "$VMBT_FIRSTNAME",
                                     "$VMBT_TITLE",    "$VMBT_GENDER",   "$VMBT_NATIONALITY", "$VMBT_INFO",
                                     "$VMBT_COMPANY",  "$VMBT_JOBTITLE", "$VMBT_TEL",      "$VMBT_TELH",
                                     "$VMBT_TELO",     "$VMBT_TELM",     "$VMBT_TELF",     "$VMBT_EMAIL",
                                     "$VMBT_WEBSITE",  "$VMBT_ADDR",     "$VMBT_ZIPCODE"};
    // Against the person's list, seven names are gone, from the last and first name to the
    // employer, and $VMBT_JP is added, which makes 13 instead of 19.
    const QStringList companyNames = {"$VMBT_ID",    "$VMBT_NAME", "$VMBT_JP",    "$VMBT_JOBTITLE", "$VMBT_TEL",
                                      "$VMBT_TELH",  "$VMBT_TELO", "$VMBT_TELM",  "$VMBT_TELF",     "$VMBT_EMAIL",
                                      "$VMBT_WEBSITE", "$VMBT_ADDR", "$VMBT_ZIPCODE"};
    // Recipient variables carry no group in their name, so they have a single underscore:
    // $VMBT_NAME is kept, $VMBT_DSR_NAME is dropped. The three header variables also have just one
    // and must be excluded by name.
    const auto recipientPart = [](const QString &sVars) {
        QStringList part;
        for (const QString &n : namesOf(sVars))
            if (!n.startsWith(QStringLiteral("$VMBT_CASE_")) && !n.startsWith(QStringLiteral("$VMBT_GEN_"))
                && !n.startsWith(QStringLiteral("$VMBT_C1_")) && n.count(u'_') == 1
                && !QStringList{"$VMBT_VER", "$VMBT_TYPE", "$VMBT_AUTHOR"}.contains(n))
                part.append(n);
        return part;
    };

    // A person: no legal representative, the form of address after the first name.
    QString vars;
    ASSERT_TRUE(gen.BuildLetterVariables(item, kCase, kPerson, QString(), vars)) << gen.GetLastError().toStdString();
    const QStringList names = namesOf(vars);
    EXPECT_EQ(names.mid(0, 4), (QStringList{"$VMBT_VER", "$VMBT_TYPE", "$VMBT_AUTHOR", "$VMBT_CASE_ID"}));
    EXPECT_EQ(recipientPart(vars), personNames);
    // Order: case, recipient, general.
    EXPECT_LT(names.indexOf(QStringLiteral("$VMBT_LAWER_ASSISTANT")), names.indexOf(QStringLiteral("$VMBT_ID")));
    // indexOf gives -1 for an absent name, which would pass on the left side. The comparison with
    // personNames has already proved that $VMBT_ZIPCODE is present.
    EXPECT_LT(names.indexOf(QStringLiteral("$VMBT_ZIPCODE")), names.indexOf(QStringLiteral("$VMBT_GEN_DOCID")));
    EXPECT_EQ(names.last(), QStringLiteral("$VMBT_GEN_ZIPCODE"));
    struct Expect
    {
        const char *name;
        QString value;
    };
    // Where the contact or case has no value, the variable holds its own %...% placeholder, as the
    // e-mail and website show, so the gap stays visible in the letter.
    const Expect person[] = {
        {"$VMBT_NAME", "张三"},
        {"$VMBT_TITLE", "先生"},
        {"$VMBT_GENDER", "男"},
        {"$VMBT_NATIONALITY", "汉族"},
        {"$VMBT_INFO", "张三，性别：男，民族：汉族　年龄：  "},
        {"$VMBT_COMPANY", "丙公司"},
        {"$VMBT_TEL", "O2 M2"},
        {"$VMBT_EMAIL", "%LXRDZXX%"},
        {"$VMBT_WEBSITE", "%LXRWZ%"},
        // No assistants: the placeholder.
        {"$VMBT_LAWER_ASSISTANT", "%JZ_XBLS%"},
        {"$VMBT_CASE_PHASE", "二审"},
        {"$VMBT_CASE_ROLE", "原告"},
        {"$VMBT_CASE_REASON", "%JZAY%"},
        {"$VMBT_DSR_NAME", "甲公司"},
        {"$VMBT_DFDSR_NAME", "乙公司"},
        // The opposing party's representative: the party's name for it and job title, its own record else.
        {"$VMBT_DFDSRFR_NAME", "乙法人"},
        {"$VMBT_DFDSRFR_JOBTITLE", "总经理"},
        {"$VMBT_DFDSRFR_TELO", "R1"},
        {"$VMBT_DFDSRFR_GENDER", "女"},
        {"$VMBT_GEN_DOCID", "L-9"},
        {"$VMBT_GEN_DOCTITLE", "催款函"},
        {"$VMBT_GEN_NAME", "鹭汀测试律师事务所"},
    };
    for (const Expect &e : person)
        EXPECT_EQ(valueOf(vars, QLatin1String(e.name)), e.value) << e.name;
    // The type of a variable holds its placeholder text. The last check in the loop covers the
    // full set: a missing value must not leave a variable blank.
    for (const Var &v : varsOf(vars)) {
        if (v.name == u"$VMBT_TITLE") {
            EXPECT_EQ(v.type, QStringLiteral("%LXRCHW%"));
        }
        if (v.name == u"$VMBT_ID") {
            EXPECT_EQ(v.type, QStringLiteral("%_LXRBH%"));
        }
        EXPECT_FALSE(v.value.trimmed().isEmpty()) << v.name.toStdString();
    }
    // The letter's shorter case set.
    EXPECT_FALSE(names.contains(QStringLiteral("$VMBT_CASE_RECEIVABLE")));
    EXPECT_FALSE(names.contains(QStringLiteral("$VMBT_CASE_TAKE_TYPE")));

    // A company: its legal representative, none of a person's variables.
    ASSERT_TRUE(gen.BuildLetterVariables(item, QString(), kClient, QString(), vars));
    // vars still holds the person's set from before. The exact match shows that a call replaces
    // the old content and does not append to it.
    EXPECT_EQ(recipientPart(vars), companyNames);
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_JP")), QStringLiteral("甲法人"));
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_WEBSITE")), QStringLiteral("www.jia.cn"));
    EXPECT_FALSE(namesOf(vars).contains(QStringLiteral("$VMBT_CASE_ID")));

    // A case without name and without contacts: valid, the placeholders show.
    ASSERT_TRUE(gen.BuildLetterVariables(item, kBareCase, QString(), QString(), vars))
        << gen.GetLastError().toStdString();
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_CASE_NAME")), QStringLiteral("%JZMC%"));
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_DSRFR_NAME")), QStringLiteral("%JZ_DSRFR_%"));
    // Not every variable falls back to a placeholder. Without contacts the representative's name
    // is still there, but the party's own variables are left out altogether.
    EXPECT_FALSE(namesOf(vars).contains(QStringLiteral("$VMBT_DSR_NAME")));

    // A slot contact the user named for the content template keeps its slot's prefix.
    ASSERT_TRUE(gen.BuildLetterVariables(item, QString(), QString(),
                                         QStringLiteral("<row><col name='contact_count' value='1'/><col name='contact1' "
                                                        "value='%1' type='1'/></row>")
                                             .arg(kClient),
                                         vars));
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_C1_NAME")), QStringLiteral("甲公司"));
    // Slot contacts come before the general variables, so the firm's set stays last.
    EXPECT_LT(namesOf(vars).indexOf(QStringLiteral("$VMBT_C1_NAME")), namesOf(vars).indexOf(QStringLiteral("$VMBT_GEN_DOCID")));

    // Unknown case and recipient end the set.
    EXPECT_FALSE(gen.BuildLetterVariables(item, guid('A', 99), QString(), QString(), vars));
    EXPECT_EQ(gen.GetLastError(), QStringLiteral("指定的卷宗没有找到。"));
    EXPECT_FALSE(gen.BuildLetterVariables(item, QString(), guid('C', 99), QString(), vars));
    EXPECT_EQ(gen.GetLastError(), QStringLiteral("指定的联系人没有找到。"));

    // The firm's contact missing: the letter keeps its number and title, and no error stays recorded.
    option.SetOption(QStringLiteral("CustomerGUID"), guid('C', 98), QStringLiteral("@database"), QStringLiteral("general"));
    // The changed option holds for the rest of this test, so checks that need the firm's contact,
    // such as $VMBT_GEN_NAME, have to come earlier.
    ASSERT_TRUE(gen.BuildLetterVariables(item, QString(), QString(), QString(), vars));
    EXPECT_EQ(namesOf(vars), (QStringList{"$VMBT_VER", "$VMBT_TYPE", "$VMBT_AUTHOR", "$VMBT_GEN_DOCID",
                                          "$VMBT_GEN_DOCTITLE"}));
    EXPECT_TRUE(gen.GetLastError().isEmpty());
    QString name;
    // A whole letter must still succeed without the firm's contact, not just the set of variables.
    EXPECT_EQ(gen.GenerateStartDocFile(row({{"doc_title", "nofirm"}}), name), 0);
    EXPECT_TRUE(gen.GetLastError().isEmpty());
}

TEST_P(LetterGenerator, BriefInformationStartsEmptyForACompany)
{
    // Filled beforehand so that the check can tell outputs that were cleared from outputs that
    // were never touched.
    QString gender = QStringLiteral("stale");
    QString nation = QStringLiteral("stale");
    QString ethnic = QStringLiteral("stale");
    PcuGeneralItems company;
    company.Add(QStringLiteral("company_flag"), QStringLiteral("1"));
    company.Add(QStringLiteral("display_name"), QStringLiteral("甲公司"));
    // The company has a display name, yet the brief information is empty: company_flag decides,
    // not the lack of data.
    EXPECT_TRUE(gen.GetContactBriefInfo(company, gender, nation, ethnic).isEmpty());
    EXPECT_TRUE(gender.isEmpty() && nation.isEmpty() && ethnic.isEmpty());
    QString data;
    ASSERT_TRUE(gen.GetCaseContactData(kCase, data)) << gen.GetLastError().toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("65577")));
}

// A plain TEST without the fixture: it needs no database and runs once, not once for each backend.
TEST(CaseLetterGeneratorFactory, TheEngineHandsOutTheLetterGenerator)
{
    RegisterCaseDataClasses();
    // The factories keep their registration beyond this test, so empty ones are put back. The
    // guard also runs when an ASSERT returns early.
    const auto reset = qScopeGuard([] {
        CaseClassFactory<ICaseDocGenerator, clsCaseLetterGenerator>::SetFactory({});
        CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::SetFactory({});
        CaseClassFactory<ICaseDocTplVarDialog>::SetFactory({});
    });
    // Both generators are handed out under the same interface, and the second template argument
    // alone selects which one is made.
    const std::unique_ptr<ICaseDocGenerator> letter = CaseClassFactory<ICaseDocGenerator, clsCaseLetterGenerator>::Create();
    ASSERT_NE(letter, nullptr);
    EXPECT_NE(dynamic_cast<clsCaseLetterGenerator *>(letter.get()), nullptr);
    const std::unique_ptr<ICaseDocGenerator> doc = CaseClassFactory<ICaseDocGenerator, clsCaseDocGenerator>::Create();
    ASSERT_NE(doc, nullptr);
    // The counterpart of the cast above: it fails if both registrations hand out the letter
    // generator.
    EXPECT_EQ(dynamic_cast<clsCaseLetterGenerator *>(doc.get()), nullptr);
}

// Runs each TEST_P above once for each backend and puts the backend's name into the test name.
// Without an instantiation those tests would not run.
INSTANTIATE_TEST_SUITE_P(Backends, LetterGenerator, pelk::db::test::bothBackends(), pelk::db::test::backendParamName);

} // namespace
