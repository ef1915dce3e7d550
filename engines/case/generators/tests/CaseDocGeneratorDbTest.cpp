// SPDX-License-Identifier: GPL-3.0-or-later
// The start-document generator on a seeded firm database through a host, both backends: the file
// names, templates and blank files with their failures, the variable sources with a scripted dialog,
// the variable set, documents of the four types read back, the host's variant, and the
// variable-source dialog offscreen.
#include "CaseClassFactory.h"
#include "CaseDocTplVarRules.h"
#include "ICaseDocTplVarDialog.h"
#include "clsCaseDocGenerator.h"
#include "frmCaseDocTplVar.h"

#include "CaseTplVarTestSupport.h"

#include "clsCHLCaseDocGenerator.h"

#include "HostDataDbFixture.h"

#include "PcuGeneralItems.h"
#include "PcuOption.h"
#include "PdsLookupDataMgr.h"
#include "PuDocUpdater.h"
#include "PucContactSelector.h"

#include "MessageRecorder.h"
#include "ThisUtils.h"
#include "XmlDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <vector>

using namespace tplvar_test;

namespace {

// Pads n to 11 digits after the kind letter, so guid('A', 1) ends in A00000000001. The letter
// keeps the rows of different tables apart: A for cases, C for contacts, E for employees and F for
// templates.
QString guid(char kind, int n)
{
    return QStringLiteral("{D0C6E4E7-0000-0000-0000-%1%2}").arg(QLatin1Char(kind)).arg(n, 11, 10, QLatin1Char('0'));
}

const QString kCase = guid('A', 1);
const QString kOtherCase = guid('A', 2);
const QString kNoRightCase = guid('A', 3);
const QString kClient = guid('C', 1);
const QString kPerson = guid('C', 2);
const QString kOtherEmp = guid('E', 1);

// Builds a template configuration. The number of contacts is given apart from the labelled slots,
// so a test can ask for three contacts and label only two. The slots become c1, c2 and so on, with
// the label as value and the contact kind as type.
QString config(int nCase, int nContacts, const std::vector<std::pair<QString, int>> &slots = {})
{
    PcuGeneralItems items;
    items.Add(QStringLiteral("case"), QString::number(nCase));
    items.Add(QStringLiteral("contact"), QString::number(nContacts));
    int i = 0;
    for (const auto &[label, kind] : slots)
        items.Add(QStringLiteral("c") + QString::number(++i), label, QString::number(kind));
    QString xml;
    items.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
    return xml;
}

// Seeds what the tests share: a second employee, a company and a person, three cases and the link
// between the first case and the company. The base fixture supplies the host, the temp folder and
// the scripted dialog. The expected values in the tests come straight from these rows, so changing
// a seed changes the assertions.
class DocGeneratorOnFirmDatabase : public TplVarGeneratorOnFirmDatabase
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns only from that function; without this wrapper
        // the seeding would carry on against a half-built database.
        ASSERT_NO_FATAL_FAILURE(TplVarGeneratorOnFirmDatabase::SetUp());

        Execute(QStringLiteral("INSERT INTO d_emp (_guid_, emp_id, emp_name, emp_type) VALUES ($1, 'E9', '王律师', 3)"),
                {kOtherEmp});
        // Only the company has a legal representative, which the slot test reads back as the "JP"
        // variable.
        Execute(QStringLiteral("INSERT INTO d_contact (_guid_, contact_id, company_flag, display_name, juridical_person, "
                               "tel_o, create_emp_guid, charge_emp_guid) VALUES ($1, 'C-1', 1, '甲公司', '甲法人', 'O1', "
                               "$3, $3), ($2, 'P-1', 0, '张三', NULL, 'O2', $3, $3)"),
                {kClient, kPerson, kAdminEmp});
        const QString caseSql = QStringLiteral(
            "INSERT INTO d_case (_guid_, case_id, case_name, case_type, case_category, case_reason_note, case_phase, "
            "case_role, charge_type, create_emp_guid, charge_emp_guid) VALUES ($1, $2, $3, 1, 'SS', $4, 2, 1, 2, $5, $5)");
        // The empty QVariant stores a null reason note; the host variant's test relies on it to
        // see a placeholder left standing.
        Execute(caseSql, {kCase, "2024-L1", "合同纠纷案", QVariant(), kAdminEmp});
        Execute(caseSql, {kOtherCase, "2024-L2", "另案", "侵权", kAdminEmp});
        // Created by and in charge of the other employee, so the signed-in user has no right to
        // view it.
        Execute(caseSql, {kNoRightCase, "2024-L3", "他人案", "侵权", kOtherEmp});
        // Makes the company a party of the first case, which is how its name gets into the party
        // variables of the generated documents.
        Execute(QStringLiteral("INSERT INTO d_case_contact (case_guid, contact_guid, display_name, case_contact_type) "
                               "VALUES ($1, $2, '甲公司', 4)"),
                {kCase, kClient});
        gen.SetHostObj(host.get());
    }

    // A template of the file type with the configuration and the stored file.
    void AddTemplate(const QString &sGuid, int nFileType, const QString &sConfig, const QByteArray &bytes,
                     const QString &sOwner = {})
    {
        // Without an owner the template belongs to the signed-in employee and can be used; naming
        // another owner makes it a foreign one.
        Execute(QStringLiteral("INSERT INTO d_tpl (_guid_, tpl_name, tpl_file_type, tpl_config, emp_guid) "
                               "VALUES ($1, '模板', $2, $3, $4)"),
                {sGuid, nFileType, sConfig, sOwner.isEmpty() ? kAdminEmp : sOwner});
        Execute(QStringLiteral("INSERT INTO d_tpl_file (tpl_guid, file_category, file_content, file_size) "
                               "VALUES ($1, 1, $2, $3)"),
                {sGuid, bytes, qint64(bytes.size())});
    }

    // An OOXML blank of the system data with the named properties created, as a template's file.
    QByteArray OfficeTemplate(PCL_DOC_EDIT_DOCTYPE_ENUM eType, const QStringList &cProps)
    {
        const QString file = dir.filePath(eType == PDED_WORD_DOC ? QStringLiteral("t.docx") : QStringLiteral("t.xlsx"));
        // QFile::copy refuses to overwrite, and the name is the same for each template of a type,
        // so the file of an earlier call has to go first.
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/")
                                    + (eType == PDED_WORD_DOC ? QStringLiteral("blank_docx.dat")
                                                              : QStringLiteral("blank_xlsx.dat")),
                                file));
        // The copy takes over the permissions of the source file, which may be read-only, and the
        // updater has to write to it.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        PcuGeneralItems props;
        // The dummy value differs from what the tests expect, so a right value read back later
        // must come from the generator.
        for (const QString &name : cProps)
            props.Add(name, QStringLiteral("x"));
        QString xml;
        props.Save(xml, QStringLiteral("row"), QStringLiteral("col"));
        PuDocUpdater updater;
        EXPECT_TRUE(updater.SetDocProperties(eType, file, xml)) << updater.GetLastError().toStdString();
        return readAll(file);
    }

    clsCaseDocGenerator gen;
};

// Runs the generator over file names, templates and outcomes, first with names it picks itself and
// then with a file of the caller's. The result is 0 for done, 1 for cancelled and -1 for failed.
TEST_P(DocGeneratorOnFirmDatabase, GenerationTable)
{
    const QString tplCancel = guid('F', 1);
    const QString tplBroken = guid('F', 2);
    // One contact slot is enough to open the dialog, which the script can then cancel.
    AddTemplate(tplCancel, 4, config(0, 1, {{"委托人", 3}}), QByteArray("text"));
    // Asks for no source, so the run passes the dialog step and fails only in the updater, on
    // bytes that are no Word package.
    AddTemplate(tplBroken, 1, config(0, 0), QByteArray("no zip at all"));
    // Taken names for the two collision rows: "dup" must move on to "dup(2)", and "twice", whose
    // "(2)" is taken as well, to "twice(3)".
    writeAll(Temp() + QStringLiteral("dup.docx"), "old");
    writeAll(Temp() + QStringLiteral("twice.docx"), "old");
    writeAll(Temp() + QStringLiteral("twice(2).docx"), "old");
    const QString mine = dir.filePath(QStringLiteral("mine.docx"));

    struct Row
    {
        const char *name;
        QString item;
        QString given;
        bool inputOK;
        qint32 result;
        QString expectedName; // a pattern below the temp folder, or the given name
        bool exists;
        // An empty text means no error, and "*" means some error whose wording isn't fixed.
        const char *error;
    };
    const QString docx = QStringLiteral("1");
    // When the generator picks the name, a template that isn't found leaves no file behind, while
    // a cancelled dialog and a failed update both leave the started one. The name is filled in for
    // each of these outcomes.
    const Row rows[] = {
        {"title with separators", row({{"doc_file_type", docx}, {"doc_title", "a/b:c"}}), {}, true, 0, "a_b_c\\.docx",
         true, ""},
        {"no title: the file GUID", row({{"doc_file_type", docx}, {"doc_file_guid", "{F11E}"}}), {}, true, 0,
         "\\{F11E\\}\\.docx", true, ""},
        {"no title, no file GUID: a new GUID", row({{"doc_file_type", docx}}), {}, true, 0,
         "\\{[0-9A-F-]{36}\\}\\.docx", true, ""},
        {"title's file exists: its first free variant", row({{"doc_file_type", docx}, {"doc_title", "dup"},
                                                              {"doc_file_guid", "{D2}"}}),
         {}, true, 0, "dup\\(2\\)\\.docx", true, ""},
        {"title and its first variant taken: the next", row({{"doc_file_type", docx}, {"doc_title", "twice"},
                                                              {"doc_file_guid", "{D3}"}}),
         {}, true, 0, "twice\\(3\\)\\.docx", true, ""},
        {"template not found", row({{"doc_file_type", docx}, {"doc_title", "nf"}, {"tpl_guid", guid('F', 99)}}), {},
         true, -1, "nf\\.docx", false, "指定的模板没有找到。"},
        {"blank text file", row({{"doc_file_type", "4"}, {"doc_title", "blank"}}), {}, true, 0, "blank\\.txt", true, ""},
        {"cancelled", row({{"doc_file_type", "4"}, {"doc_title", "cancel"}, {"tpl_guid", tplCancel}}), {}, false, 1,
         "cancel\\.txt", true, ""},
        {"updater fails", row({{"doc_file_type", docx}, {"doc_title", "broken"}, {"tpl_guid", tplBroken}}), {}, true,
         -1, "broken\\.docx", true, "*"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        script.inputOK = r.inputOK;
        script.answer = row({{"case_guid", ""}, {"contact_count", "0"}});
        QString name = r.given;
        EXPECT_EQ(gen.GenerateStartDocFile(r.item, name), r.result) << gen.GetLastError().toStdString();
        // The temp path is escaped because it can hold characters with a meaning in patterns, and
        // the anchors make the pattern cover the whole name.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\A") + QRegularExpression::escape(Temp()) + r.expectedName
                                       + QStringLiteral("\\z"))
                        .match(name)
                        .hasMatch())
            << name.toStdString();
        EXPECT_EQ(QFile::exists(name), r.exists);
        if (QLatin1String(r.error) == u"*")
            EXPECT_FALSE(gen.GetLastError().isEmpty());
        else
            EXPECT_EQ(gen.GetLastError(), QString::fromUtf8(r.error));
    }
    // The "dup" row went to a free name and must not have touched the file that was there.
    EXPECT_EQ(readAll(Temp() + QStringLiteral("dup.docx")), QByteArray("old"));

    // A caller's file is left as it was on a failure and replaced on success.
    const auto tempFiles = [&] { return QDir(Temp()).entryList(QDir::Files); };
    // Taken after the table has left its files, so that only leftovers of the calls below can make
    // a difference. The caller's own file lies in another folder.
    const QStringList before = tempFiles();
    writeAll(mine, "mine");
    QString name = mine;
    EXPECT_EQ(gen.GenerateStartDocFile(row({{"doc_file_type", docx}, {"tpl_guid", guid('F', 99)}}), name), -1);
    EXPECT_EQ(name, mine);
    EXPECT_EQ(readAll(mine), QByteArray("mine"));
    // This failure comes after the template has been fetched, so it shows that the work is done on
    // a separate file and not on the caller's.
    EXPECT_EQ(gen.GenerateStartDocFile(row({{"doc_file_type", docx}, {"tpl_guid", tplBroken}}), name), -1);
    EXPECT_EQ(readAll(mine), QByteArray("mine"));
    script.inputOK = false;
    EXPECT_EQ(gen.GenerateStartDocFile(row({{"doc_file_type", "4"}, {"tpl_guid", tplCancel}}), name), 1);
    EXPECT_EQ(readAll(mine), QByteArray("mine"));
    EXPECT_EQ(gen.GenerateStartDocFile(row({{"doc_file_type", docx}}), name), 0) << gen.GetLastError().toStdString();
    EXPECT_EQ(name, mine);
    // A .docx is a zip package, and those begin with the letters PK; the old text is gone.
    EXPECT_TRUE(readAll(mine).startsWith("PK"));
    // No work file stays behind in the temp folder for the caller's name.
    EXPECT_EQ(tempFiles(), before);
}

// A template of another employee gets the same answer as one that doesn't exist, so the message
// doesn't reveal it. Setting the share flag is all it takes to make it usable.
TEST_P(DocGeneratorOnFirmDatabase, TemplatesOfOthersAreNotFound)
{
    const QString tpl = guid('F', 3);
    AddTemplate(tpl, 4, config(0, 0), QByteArray("x"), kOtherEmp);
    QString name;
    EXPECT_EQ(gen.GenerateStartDocFile(row({{"doc_file_type", "4"}, {"tpl_guid", tpl}}), name), -1);
    EXPECT_EQ(gen.GetLastError(), QStringLiteral("指定的模板没有找到。"));
    Execute(QStringLiteral("UPDATE d_tpl SET share_flag = 1 WHERE _guid_ = $1"), {tpl});
    // The failed call has filled in a name; left there, it would count as a file given by the
    // caller.
    name.clear();
    EXPECT_EQ(gen.GenerateStartDocFile(row({{"doc_file_type", "4"}, {"tpl_guid", tpl}}), name), 0)
        << gen.GetLastError().toStdString();
}

// The dialog appears only when something is still to be asked: a needed case that isn't given, or
// at least one contact. Otherwise the source is the given case, or empty when the template needs
// none.
TEST_P(DocGeneratorOnFirmDatabase, VariableSourceTable)
{
    struct Row
    {
        const char *name;
        QString config;
        QString caseGuid;
        int shown;
        // Compared only when the dialog was shown. It is false for a template that needs contacts
        // but no case.
        bool caseInput;
        QString dialogData;
        // "<dialog>" is only a mark for the reader: in those rows the source is compared with the
        // script's answer instead.
        QString result;
    };
    const QString withCase = row({{"case_guid", kCase}});
    const Row rows[] = {
        {"case, no contact, case given", config(1, 0), kCase, 0, true, {}, withCase},
        {"case, no contact, no case", config(1, 0), {}, 1, true, row({{"case_guid", ""}}), "<dialog>"},
        {"no case, two contacts", config(0, 2, {{"委托人", 2}, {"对方", 1}}), kCase, 1, false, {}, "<dialog>"},
        {"no case, no contact", config(0, 0), kCase, 0, true, {}, {}},
        {"configuration no XML", QStringLiteral("<<<"), kCase, 0, true, {}, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh script for each row, so that the count of shown dialogs starts at zero.
        script = DialogScript{};
        script.answer = QStringLiteral("<row><col name='case_guid' value=''/></row>");
        // The old text proves that the call sets its output even when the result is empty.
        QString source = QStringLiteral("stale");
        EXPECT_EQ(gen.GetTplVarSource(r.config, r.caseGuid, source), 0);
        EXPECT_EQ(script.shown, r.shown);
        if (r.shown) {
            EXPECT_EQ(script.caseInput, r.caseInput);
            EXPECT_EQ(script.data, r.dialogData);
            EXPECT_EQ(script.option, r.config);
            EXPECT_EQ(source, script.answer);
        } else {
            EXPECT_EQ(source, r.result);
        }
    }
    script = DialogScript{};
    script.inputOK = false;
    QString source;
    // Cancelling answers 1 and leaves no error text, which tells it apart from a failure.
    EXPECT_EQ(gen.GetTplVarSource(config(1, 0), {}, source), 1);
    EXPECT_TRUE(gen.GetLastError().isEmpty());
}

// Checks the order in the set (fixed, case, slots, general) and what each source adds. The case
// comes from the variable-source row alone: the document item names one in each call, but that has
// no effect on the set.
TEST_P(DocGeneratorOnFirmDatabase, VariableSetOrderAndSlots)
{
    const QString item = row({{"doc_id", "9"}, {"doc_title", "起诉状"}, {"case_guid", kCase}});
    QString vars;
    // Slot 1 left empty: slot 2 keeps its prefix; the case named by the document item is not used.
    ASSERT_TRUE(gen.BuildTplVariables(item,
                                      QStringLiteral("<row><col name='case_guid' value=''/><col name='contact_count' "
                                                     "value='2'/><col name='contact1' value='' type='2'/><col "
                                                     "name='contact2' value='%1' type='1'/></row>")
                                          .arg(kClient),
                                      vars))
        << gen.GetLastError().toStdString();
    QStringList names = namesOf(vars);
    ASSERT_GE(names.size(), 3);
    // The three fixed variables lead the set whatever the sources are.
    EXPECT_EQ(names.mid(0, 3), (QStringList{"$VMBT_VER", "$VMBT_TYPE", "$VMBT_AUTHOR"}));
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_TYPE")), QStringLiteral("2"));
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_AUTHOR")), QStringLiteral("admin name"));
    EXPECT_FALSE(names.contains(QStringLiteral("$VMBT_CASE_ID")));
    EXPECT_FALSE(names.contains(QStringLiteral("$VMBT_C1_NAME")));
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_C2_NAME")), QStringLiteral("甲公司"));
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_C2_JP")), QStringLiteral("甲法人"));
    EXPECT_EQ(names.last(), QStringLiteral("$VMBT_GEN_ZIPCODE"));

    ASSERT_TRUE(gen.BuildTplVariables(item, row({{"case_guid", kCase}}), vars));
    names = namesOf(vars);
    // With a case in the source row its variables start at index 3, right behind the three fixed
    // ones.
    EXPECT_EQ(names.at(3), QStringLiteral("$VMBT_CASE_ID"));
    // The last case variables must still come before the first general one.
    EXPECT_LT(names.indexOf(QStringLiteral("$VMBT_LAWER_ASSISTANT")), names.indexOf(QStringLiteral("$VMBT_GEN_DOCID")));
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_GEN_DOCID")), QStringLiteral("9"));

    // An unknown case ends the set; an unknown firm only costs the firm's variables.
    EXPECT_FALSE(gen.BuildTplVariables(item, row({{"case_guid", guid('A', 99)}}), vars));
    EXPECT_EQ(gen.GetLastError(), QStringLiteral("指定的卷宗没有找到。"));
    // Points the firm's setting at a contact that doesn't exist. The document's number and title
    // come from the item and not from the firm, so they stay in the set.
    option.SetOption(QStringLiteral("CustomerGUID"), guid('C', 98), QStringLiteral("@database"), QStringLiteral("general"));
    ASSERT_TRUE(gen.BuildTplVariables(item, QString(), vars));
    EXPECT_EQ(namesOf(vars), (QStringList{"$VMBT_VER", "$VMBT_TYPE", "$VMBT_AUTHOR", "$VMBT_GEN_DOCID",
                                          "$VMBT_GEN_DOCTITLE"}));
}

// Generates one document of each type and reads it back. Word and Excel files receive the
// variables as document properties, while RTF and plain text have their %...% marks replaced in
// the body.
TEST_P(DocGeneratorOnFirmDatabase, DocumentsOfEveryTypeReadBack)
{
    const QString caseConfig = config(1, 0);
    // Each property checked below has to be created in the template here.
    AddTemplate(guid('F', 11), 1, caseConfig,
                OfficeTemplate(PDED_WORD_DOC, {"$VMBT_VER", "$VMBT_CASE_ID", "$VMBT_GEN_NAME", "$VMBT_DSR_NAME"}));
    AddTemplate(guid('F', 12), 2, caseConfig, OfficeTemplate(PDED_EXCEL_XLS, {"$VMBT_TYPE", "$VMBT_CASE_NAME"}));
    AddTemplate(guid('F', 13), 3, caseConfig,
                QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 No. %JZBH% of %VMBT_VER%\\par}"));
    // The leading bytes are the UTF-8 byte order mark, which declares the encoding of the Chinese
    // text.
    AddTemplate(guid('F', 14), 4, caseConfig, QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("案号：%JZBH%，委托人：%JZ_DSR_%").toUtf8());

    // The title carries the template's number, so the four documents get different names and none
    // has to move on to a variant.
    const auto make = [&](int nType, int nTpl) {
        QString name;
        EXPECT_EQ(gen.GenerateStartDocFile(row({{"doc_file_type", QString::number(nType)}, {"case_guid", kCase},
                                                {"tpl_guid", guid('F', nTpl)}, {"doc_title", QStringLiteral("t%1").arg(nTpl)}}),
                                           name),
                  0)
            << gen.GetLastError().toStdString();
        return name;
    };
    PuDocUpdater updater;
    QVariant value;
    const QString word = make(1, 11);
    // The number is that of the seeded first case, so the value has gone from the database through
    // the variable set into the file.
    ASSERT_EQ(updater.GetDocProperty(PDED_WORD_DOC, word, QStringLiteral("$VMBT_CASE_ID"), value), 0);
    EXPECT_EQ(value.toString(), QStringLiteral("2024-L1"));
    ASSERT_EQ(updater.GetDocProperty(PDED_WORD_DOC, word, QStringLiteral("$VMBT_GEN_NAME"), value), 0);
    EXPECT_EQ(value.toString(), QStringLiteral("鹭汀测试律师事务所"));
    ASSERT_EQ(updater.GetDocProperty(PDED_WORD_DOC, word, QStringLiteral("$VMBT_DSR_NAME"), value), 0);
    EXPECT_EQ(value.toString(), QStringLiteral("甲公司"));
    ASSERT_EQ(updater.GetDocProperty(PDED_WORD_DOC, word, QStringLiteral("$VMBT_VER"), value), 0);
    EXPECT_EQ(value.toString(), QStringLiteral("1.0"));

    const QString excel = make(2, 12);
    ASSERT_EQ(updater.GetDocProperty(PDED_EXCEL_XLS, excel, QStringLiteral("$VMBT_CASE_NAME"), value), 0);
    EXPECT_EQ(value.toString(), QStringLiteral("合同纠纷案"));
    ASSERT_EQ(updater.GetDocProperty(PDED_EXCEL_XLS, excel, QStringLiteral("$VMBT_TYPE"), value), 0);
    EXPECT_EQ(value.toString(), QStringLiteral("2"));

    const QByteArray rtf = readAll(make(3, 13));
    EXPECT_TRUE(rtf.contains("No. 2024-L1 of 1.0")) << rtf.toStdString();
    const QString text = QString::fromUtf8(readAll(make(4, 14)));
    EXPECT_TRUE(text.contains(QStringLiteral("案号：2024-L1，委托人：甲公司"))) << text.toStdString();
}

// The host's variant opens no dialog: it takes the case from the document item and leaves
// placeholders where values are missing. The template's configuration still decides whether case
// variables are filled at all.
TEST_P(DocGeneratorOnFirmDatabase, HostVariantAsksNothingAndFillsPlaceholders)
{
    clsCHLCaseDocGenerator hostGen;
    hostGen.SetHostObj(host.get());
    script = DialogScript{};
    // Asks for a case and two contacts, which would open the dialog in the ordinary generator.
    AddTemplate(guid('F', 21), 4, config(1, 2, {{"委托人", 3}, {"对方", 3}}),
                QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("%JZBH%|%JZAY%|%JZSLJD%|%JZDSRJS%|%JZ_XBLS%").toUtf8());
    // Asks for no case, so the case number must stay a placeholder even though the call names one.
    AddTemplate(guid('F', 22), 4, config(0, 0), QByteArray("\xEF\xBB\xBF%JZBH%|%VMBT_VER%"));

    QString name;
    ASSERT_EQ(hostGen.GenerateStartDocFile(row({{"doc_file_type", "4"}, {"case_guid", kCase},
                                                {"tpl_guid", guid('F', 21)}}),
                                           name),
              0)
        << hostGen.GetLastError().toStdString();
    EXPECT_EQ(script.shown, 0);
    // No reason note: the placeholder stays; phase and role from the firm's lists.
    EXPECT_EQ(QString::fromUtf8(readAll(name)).remove(QChar(0xFEFF)).trimmed(), QStringLiteral("2024-L1|%JZAY%|二审|原告|%JZ_XBLS%"));

    // Cleared so that the second document gets a name of its own instead of replacing the first.
    name.clear();
    ASSERT_EQ(hostGen.GenerateStartDocFile(row({{"doc_file_type", "4"}, {"case_guid", kCase},
                                                {"tpl_guid", guid('F', 22)}}),
                                           name),
              0);
    // The fixed variables are filled without a case, so only the first mark remains.
    EXPECT_EQ(QString::fromUtf8(readAll(name)).remove(QChar(0xFEFF)).trimmed(), QStringLiteral("%JZBH%|1.0"));

    // No template: no configuration, so no case variables; the firm's empty e-mail is its placeholder.
    QString vars;
    QString varSpec;
    EXPECT_EQ(hostGen.GetTplVarSpec(QString(), kCase, varSpec), 0);
    EXPECT_TRUE(varSpec.isEmpty());
    ASSERT_TRUE(hostGen.BuildDocVariables(row({{"doc_title", ""}}), varSpec, vars));
    // An empty title in the item becomes its placeholder instead of an empty value.
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_GEN_DOCTITLE")), QStringLiteral("%YB_WDBT%"));
    EXPECT_EQ(valueOf(vars, QStringLiteral("$VMBT_GEN_EMAIL")), QStringLiteral("%YB_BS_DZXX%"));
    EXPECT_FALSE(namesOf(vars).contains(QStringLiteral("$VMBT_CASE_ID")));
    // The smaller case set.
    ASSERT_TRUE(hostGen.GetCaseVars(kCase, vars));
    // These two variables are left out of the set altogether, not shown as placeholders.
    EXPECT_FALSE(namesOf(vars).contains(QStringLiteral("$VMBT_CASE_RECEIVABLE")));
    EXPECT_FALSE(namesOf(vars).contains(QStringLiteral("$VMBT_CASE_TAKE_TYPE")));
    name.clear();
    // Neither a case nor a template is needed for a blank document.
    EXPECT_EQ(hostGen.GenerateStartDocFile(row({{"doc_file_type", "4"}}), name), 0);
}

// ---- the dialog ----

TEST_P(DocGeneratorOnFirmDatabase, DialogCaseOnlyHidesTheSelectors)
{
    // Takes the place of the message boxes, which would otherwise wait for a user and block the
    // test.
    MessageRecorder messages;
    frmCaseDocTplVar dlg;
    dlg.SetHostObj(host.get());
    dlg.SetOption(config(1, 0));
    dlg.SetData(row({{"case_id", "2024-L2"}, {"case_guid", kCase}}));
    dlg.LoadWindow();
    // Shown without ShowModal, whose exec() would not return. It has to be shown all the same,
    // because isVisible is false for each child of a hidden window.
    dlg.show();
    auto *caseBox = dlg.findChild<QLineEdit *>(QStringLiteral("txtCaseID"));
    ASSERT_NE(caseBox, nullptr);
    EXPECT_TRUE(caseBox->isEnabled());
    // The number wins over the GUID.
    EXPECT_EQ(caseBox->text(), QStringLiteral("2024-L2"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(dlg.findChild<PucContactSelector *>(QStringLiteral("pcsContact_%1").arg(i))->isVisible());
        EXPECT_FALSE(dlg.findChild<QLabel *>(QStringLiteral("lblContactName_%1").arg(i))->isVisible());
    }
    dlg.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    // With the case found and no slots, OK has nothing to ask about.
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(dlg.InputOK());
    QString data;
    ASSERT_TRUE(dlg.GetData(data));
    // The case in the result is the one found by number, not the one whose GUID was passed, and
    // the count of 0 tells the reader that no contact items follow.
    EXPECT_EQ(data, QStringLiteral("<row><col name=\"case_guid\" value=\"%1\"/><col name=\"contact_count\" value=\"0\"/></row>")
                        .arg(kOtherCase));
}

// Covers slots left empty, the single question about them and both answers, then a case the user
// has no right to.
TEST_P(DocGeneratorOnFirmDatabase, DialogSlotsAskOnceAndRefuseCasesWithoutRight)
{
    // The recorder answers the question with "No" until the test changes it below.
    MessageRecorder messages(pelk::MessageAnswer::No);
    frmCaseDocTplVar dlg;
    dlg.SetHostObj(host.get());
    // Three contacts with only two labels: the third selector is shown with a bare colon as its
    // caption, and the fourth stays hidden.
    dlg.SetOption(config(0, 3, {{"委托人", 2}, {"对方", 1}}));
    dlg.EnableCaseInput(false);
    dlg.SetData(row({{"contact3", kPerson}}));
    dlg.LoadWindow();
    dlg.show();
    // Qt reports a focus widget only for the active window, and the focus check below depends on
    // it.
    QApplication::setActiveWindow(&dlg);
    EXPECT_FALSE(dlg.findChild<QLineEdit *>(QStringLiteral("txtCaseID"))->isEnabled());
    EXPECT_EQ(dlg.findChild<QLabel *>(QStringLiteral("lblContactName_0"))->text(), QStringLiteral("委托人："));
    EXPECT_EQ(dlg.findChild<QLabel *>(QStringLiteral("lblContactName_1"))->text(), QStringLiteral("对方："));
    EXPECT_EQ(dlg.findChild<QLabel *>(QStringLiteral("lblContactName_2"))->text(), QStringLiteral("："));
    EXPECT_FALSE(dlg.findChild<PucContactSelector *>(QStringLiteral("pcsContact_3"))->isVisible());
    auto *first = dlg.findChild<PucContactSelector *>(QStringLiteral("pcsContact_0"));
    // Kind 2 offers persons only and kind 1 companies only, as the next check shows.
    EXPECT_EQ(first->ContactListStyle(), PCLS_PERSON_ONLY);
    EXPECT_EQ(dlg.findChild<PucContactSelector *>(QStringLiteral("pcsContact_1"))->ContactListStyle(), PCLS_COMPANY_ONLY);
    QString shown;
    dlg.findChild<PucContactSelector *>(QStringLiteral("pcsContact_2"))->GetContactData(shown);
    // The preset item "contact3" has reached the third selector, so only the first two slots are
    // empty.
    EXPECT_EQ(shown, kPerson);
    // Leaves a picture of the dialog in the temp folder to look at; no check depends on it.
    dlg.grab().save(QDir::temp().filePath(QStringLiteral("h8-frmCaseDocTplVar.png")));

    // Two empty slots: one question, "No" keeps the dialog open with the first empty slot focused.
    dlg.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("尚未输入的联系人信息在新文档里将不会被自动提取替换。确定继续吗？")});
    EXPECT_FALSE(dlg.InputOK());
    QWidget *focus = QApplication::focusWidget();
    // The selector may hand the focus on to a widget inside it, so either one counts.
    EXPECT_TRUE(focus == first || first->isAncestorOf(focus));
    // "Yes": the empty slots are answered empty, with their kinds.
    messages.answer = pelk::MessageAnswer::Yes;
    dlg.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    ASSERT_TRUE(dlg.InputOK());
    QString data;
    ASSERT_TRUE(dlg.GetData(data));
    PcuGeneralItems items;
    ASSERT_TRUE(items.Parse(data));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("contact_count")), QStringLiteral("3"));
    // The empty second slot keeps its place and its kind in the result, so the third contact
    // doesn't move up.
    EXPECT_EQ(items.GetItemByName(QStringLiteral("contact2"))->TypeString(), QStringLiteral("1"));
    EXPECT_EQ(items.GetItemValueByName(QStringLiteral("contact3")), kPerson);

    // A case the user may not view is answered as unknown.
    MessageRecorder refused;
    frmCaseDocTplVar other;
    other.SetHostObj(host.get());
    other.SetOption(config(1, 0));
    // Passes only a GUID, which takes the lookup by GUID that the tests above don't reach.
    other.SetData(row({{"case_guid", kNoRightCase}}));
    other.LoadWindow();
    EXPECT_EQ(refused.texts(), QStringList{QStringLiteral("指定的卷宗没有找到。")});
    EXPECT_TRUE(other.findChild<QLineEdit *>(QStringLiteral("txtCaseID"))->text().isEmpty());
}

// Tests the rules alone, without a database or a window, so it runs once and not per backend.
TEST(CaseDocTplVarRules, SlotsFromTheConfiguration)
{
    CaseDocTplVarRules rules;
    // Six contacts are asked for, but the dialog has four slots, so the count is cut to 4.
    rules.SetOption(config(1, 6, {{"甲", 1}, {"乙", 2}, {"丙", 3}, {"丁", 0}}));
    EXPECT_TRUE(rules.NeedCase());
    EXPECT_EQ(rules.ContactCount(), 4);
    EXPECT_EQ(rules.SlotAt(0).eStyle, PCLS_COMPANY_ONLY);
    EXPECT_FALSE(rules.SlotAt(0).bIncludePerson);
    EXPECT_EQ(rules.SlotAt(1).eStyle, PCLS_PERSON_ONLY);
    EXPECT_FALSE(rules.SlotAt(1).bIncludeCompany);
    // Kind 0 restricts nothing and offers companies and persons.
    EXPECT_EQ(rules.SlotAt(3).eStyle, PCLS_BOTH);
    EXPECT_EQ(CaseDocTplVarRules::Caption(QStringLiteral("%s："), QStringLiteral("委托人")), QStringLiteral("委托人："));
    // The case is needed and none has been looked up, so the answer is 0 although all the contacts
    // are there.
    EXPECT_EQ(rules.FirstMissing({"a", "b", "c", "d"}), 0);
    rules.SetOption(config(0, 2));
    // Slots are counted from 1 because 0 stands for the case: the empty second entry gives 2.
    EXPECT_EQ(rules.FirstMissing({"a", ""}), 2);
    EXPECT_EQ(rules.FirstMissing({"a", "b"}), -1);
    // A text that can't be parsed clears the rules; nothing of the option set before it remains.
    rules.SetOption(QStringLiteral("not xml"));
    EXPECT_FALSE(rules.NeedCase());
    EXPECT_EQ(rules.ContactCount(), 0);
}

// Runs each TEST_P above once per database backend; without an instantiation those tests would not
// run at all.
INSTANTIATE_TEST_SUITE_P(Backends, DocGeneratorOnFirmDatabase, pelk::db::test::bothBackends(),
                         pelk::db::test::backendParamName);

} // namespace
