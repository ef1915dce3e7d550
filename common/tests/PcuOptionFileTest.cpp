// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuOption.h"

#include "PcuRegistry.h"

#include "XmlTextCases.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace pcuoptionfiletest {

namespace {

// Fills both placeholders in a single arg call, so a value that itself contains "%1" is not
// substituted again. The value goes in unescaped, so callers must pass text that is already valid
// inside an XML attribute. Attribute order and the lack of whitespace matter, because the tests
// compare saved XML character for character.
QString section(const char *id, const char *value)
{
    return QStringLiteral("<section id=\"%1\"><group id=\"g\"><option name=\"o\" value=\"%2\"/></group></section>")
        .arg(QString::fromUtf8(id), QString::fromUtf8(value));
}

// An empty list needs its own form: joining nothing would give "<config></config>", while the
// tests expect a tree without sections to be saved as "<config/>".
QString config(const QStringList &sections)
{
    return sections.isEmpty() ? QStringLiteral("<config/>") : u"<config>" + sections.join(QString()) + u"</config>";
}

// Gives the whole tree as text by saving without an id, which lets tests compare the state before
// and after a call. A failed save is recorded but does not stop the test; the caller then compares
// whatever the string holds.
QString saved(PcuOption &opt)
{
    QString xml;
    EXPECT_TRUE(opt.SaveOptionToXml(xml)) << opt.GetLastError().toStdString();
    return xml;
}

// A file that cannot be opened gives a marker text instead of an empty array, so a comparison can
// tell it from a file that exists but is empty.
QByteArray readFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Opening with WriteOnly truncates, so a name can be reused from case to case. ASSERT_TRUE needs a
// void function and leaves only this helper: the calling test carries on after a failure. The
// bytes are flushed when the QFile is destroyed at the end.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs each case through both ways in, a file and a string, and expects the same tree from both.
TEST(PcuOptionFiles, LoadingMergesBySection)
{
    struct Case
    {
        const char *name;
        QString tree;
        QString file;
        // The ids handed to the load. A list with one blank entry and an empty list are opposites
        // here: the first takes every section, the second none.
        QStringList ids;
        QString expected;
    };
    const QString bcTree = config({section("b", "old"), section("c", "c")});
    const QString abFile = config({section("a", "a"), section("b", "new")});
    // In the first case the tree holds b=old, c and the file holds a, b=new. The old b is dropped,
    // leaving c, and the file's sections are then appended, giving c, a, b=new. With explicit ids
    // the order of the ids decides instead: {b, a} gives c, b, a although the file has a first.
    const std::vector<Case> cases = {
        {"every section replaces its namesake and moves to the end", bcTree, abFile, {QString()},
         config({section("c", "c"), section("a", "a"), section("b", "new")})},
        {"one id changes only that section", bcTree, abFile, {QStringLiteral("b")},
         config({section("c", "c"), section("b", "new")})},
        {"ids are trimmed", bcTree, abFile, {QStringLiteral(" b ")}, config({section("c", "c"), section("b", "new")})},
        {"an id the file lacks changes nothing", bcTree, abFile, {QStringLiteral("x")}, bcTree},
        {"ids compare exactly", bcTree, abFile, {QStringLiteral("B")}, bcTree},
        {"one blank entry selects every section", bcTree, abFile, {QStringLiteral("b"), QStringLiteral(" ")},
         config({section("c", "c"), section("a", "a"), section("b", "new")})},
        {"an empty list selects none", bcTree, abFile, {}, bcTree},
        {"ids in the order given", bcTree, abFile, {QStringLiteral("b"), QStringLiteral("a")},
         config({section("c", "c"), section("b", "new"), section("a", "a")})},
        {"any root element", bcTree,
         QStringLiteral("<settings version=\"2\">") + section("c", "new c") + QStringLiteral("</settings>"), {QString()},
         config({section("b", "old"), section("c", "new c")})},
        {"a section without id is never loaded", bcTree,
         QStringLiteral("<config><section><group id=\"g\"/></section>") + section("a", "a") + QStringLiteral("</config>"),
         {QString()}, config({section("b", "old"), section("c", "c"), section("a", "a")})},
        {"only sections below the root", bcTree,
         QStringLiteral("<config><x>") + section("a", "a") + QStringLiteral("</x></config>"), {QString()}, bcTree},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("opt.cfg"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file, c.file.toUtf8());
        PcuOption fromFile;
        ASSERT_TRUE(fromFile.LoadOptionFromXml(c.tree));
        // A load that finds none of the requested ids still counts as a success, so this assertion
        // holds for the cases that change nothing too.
        ASSERT_TRUE(fromFile.LoadOptions(file, c.ids)) << fromFile.GetLastError().toStdString();
        EXPECT_EQ(saved(fromFile), c.expected);

        PcuOption fromText;
        ASSERT_TRUE(fromText.LoadOptionFromXml(c.tree));
        ASSERT_TRUE(fromText.LoadOptionsFromXml(c.file, c.ids));
        EXPECT_EQ(saved(fromText), c.expected);
    }
}

// Covers both stages at which a load can fail, finding the source and parsing it, and checks that
// the tree is not cleared or partly merged in either case.
TEST(PcuOptionFiles, FailedLoadsLeaveTheTreeAlone)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.cfg"));
    // Both elements are left open, so the file exists and can be read but fails in the parser.
    writeFile(bad, "<config><section id=\"a\">");
    struct Case
    {
        const char *name;
        std::function<bool(PcuOption &)> load;
        QString message;
    };
    // Some lambdas capture the directory and the bad file's name by reference, so both must be
    // declared before this list and outlive it. The messages are compared letter for letter, so a
    // change of wording in PcuOption has to be made here as well.
    const std::vector<Case> cases = {
        {"no file name", [](PcuOption &o) { return o.LoadOption({}); }, QStringLiteral("No source option filename specified.")},
        {"no such file", [&](PcuOption &o) { return o.LoadOption(dir.filePath(QStringLiteral("none.cfg"))); },
         QStringLiteral("Option file not found - ") + dir.filePath(QStringLiteral("none.cfg")) + u'.'},
        {"a folder", [&](PcuOption &o) { return o.LoadOption(dir.path()); },
         QStringLiteral("Option file not found - ") + dir.path() + u'.'},
        {"not well-formed file", [&](PcuOption &o) { return o.LoadOption(bad); },
         QStringLiteral("Faield to load option file(Not a valid xml format?).")},
        {"no text", [](PcuOption &o) { return o.LoadOptionFromXml({}); }, QStringLiteral("No option xml specified.")},
        {"blank text", [](PcuOption &o) { return o.LoadOptionFromXml(QStringLiteral("  ")); },
         QStringLiteral("Faield to load option data(Not a valid xml format?).")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PcuOption opt;
        // The tree needs some content, otherwise a failed load that wiped it would go unnoticed.
        ASSERT_TRUE(opt.SetOption(QStringLiteral("o"), QStringLiteral("v"), QStringLiteral("s"), QStringLiteral("g")));
        const QString before = saved(opt);
        EXPECT_FALSE(c.load(opt));
        EXPECT_EQ(opt.GetLastError(), c.message);
        EXPECT_EQ(saved(opt), before);
    }
}

TEST(PcuOptionFiles, SavingWritesTheSectionsAskedFor)
{
    PcuOption opt;
    ASSERT_TRUE(opt.LoadOptionFromXml(config({section("general", "1"), section("user", "律师"), section("main_log", "3")})));

    // Starting with leftover text shows that a save replaces the output string and does not append
    // to it.
    QString xml = QStringLiteral("stale");
    ASSERT_TRUE(opt.SaveOptionToXml(xml, QStringLiteral("user")));
    EXPECT_EQ(xml, config({section("user", "律师")}));
    // The ids come in the reverse of the tree's order, and the output follows the ids.
    ASSERT_TRUE(opt.SaveOptionsToXml(xml, {QStringLiteral("main_log"), QStringLiteral("general")}));
    EXPECT_EQ(xml, config({section("main_log", "3"), section("general", "1")}));
    // An empty list writes no section at all, unlike a save without an id argument, which writes
    // the whole tree.
    ASSERT_TRUE(opt.SaveOptionsToXml(xml, {}));
    EXPECT_EQ(xml, "<config/>");

    // A section the tree lacks is written empty, and stays in the tree.
    ASSERT_TRUE(opt.SaveOptionToXml(xml, QStringLiteral(" new ")));
    // The id was passed as " new ", so this also shows that ids are trimmed before a section is
    // created.
    EXPECT_EQ(xml, "<config><section id=\"new\"/></config>");
    EXPECT_TRUE(saved(opt).endsWith(QStringLiteral("<section id=\"new\"/></config>")));

    // Whole tree out and back in: the same sections in the same order.
    const QString whole = saved(opt);
    opt.Reset();
    EXPECT_EQ(saved(opt), "<config/>");
    ASSERT_TRUE(opt.LoadOptionFromXml(whole));
    EXPECT_EQ(saved(opt), whole);
}

TEST(PcuOptionFiles, SavedFileIsUtf8WithoutDeclarationAndLeavesNoBackup)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pelk.cfg"));
    // A leftover backup must neither block the save nor survive it.
    writeFile(file + QStringLiteral(".bak"), "from an earlier failed save");
    writeFile(file, "<config/>");
    PcuOption opt;
    ASSERT_TRUE(opt.SetOption(QStringLiteral("name"), QStringLiteral("律师"), QStringLiteral("user"), QStringLiteral("g")));
    ASSERT_TRUE(opt.SaveOption(file, QStringLiteral("user"))) << opt.GetLastError().toStdString();
    // Comparing the raw bytes of the whole file rules out a declaration, a byte order mark and a
    // trailing newline at once.
    EXPECT_EQ(readFile(file), QStringLiteral("<config><section id=\"user\"><group id=\"g\"><option name=\"name\" "
                                             "value=\"律师\"/></group></section></config>")
                                  .toUtf8());
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".bak")));

    PcuOption reread;
    ASSERT_TRUE(reread.LoadOption(file));
    // Neither section nor group is given, so this also covers finding an option by its name alone.
    EXPECT_EQ(reread.GetOption(QStringLiteral("name")), "律师");

    EXPECT_FALSE(opt.SaveOption({}));
    EXPECT_EQ(opt.GetLastError(), "No target option filename specified.");
}

TEST(PcuOptionFiles, FailedSaveKeepsThePreviousFileAndItsBackup)
{
    QTemporaryDir dir;
    // A name so long that no temporary file can be named beside it (the name limit is 255 bytes),
    // while the file itself and its ".bak" copy can: the write fails after the backup, before the
    // rename, whoever runs the test.
    const QString file = dir.filePath(QString(250, u'o'));
    const QByteArray previous = config({section("user", "previous")}).toUtf8();
    writeFile(file, previous);
    // Confirms that the file system accepts the long name. Without this the save could fail for a
    // different reason than the one meant here.
    ASSERT_EQ(readFile(file), previous);

    PcuOption opt;
    ASSERT_TRUE(opt.SetOption(QStringLiteral("o"), QStringLiteral("next"), QStringLiteral("user"), QStringLiteral("g")));
    EXPECT_FALSE(opt.SaveOption(file));
    // Only the start and the end of the message are checked, because the detail between the
    // full-width brackets can differ from system to system.
    EXPECT_TRUE(opt.GetLastError().startsWith(QStringLiteral("无法保存设置文件，请确认有权写入：") + file + u'（'))
        << opt.GetLastError().toStdString();
    EXPECT_TRUE(opt.GetLastError().endsWith(QStringLiteral("）(ERR#: -2147467259)"))) << opt.GetLastError().toStdString();
    EXPECT_EQ(readFile(file), previous);
    // The backup is removed after a successful save but kept after a failed one, with the same
    // bytes as the untouched original.
    EXPECT_EQ(readFile(file + QStringLiteral(".bak")), previous);
    // Nothing half-written is left behind either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(PcuOptionFiles, FailedSaveIntoAMissingFolderTouchesNothing)
{
    QTemporaryDir dir;
    PcuOption opt;
    EXPECT_FALSE(opt.SaveOption(dir.filePath(QStringLiteral("no/such/folder/pelk.cfg"))));
    // The system's own text of the cause is the detail in brackets.
    EXPECT_TRUE(opt.GetLastError().startsWith(QStringLiteral("无法保存设置文件，请确认有权写入：")
                                              + dir.filePath(QStringLiteral("no/such/folder/pelk.cfg")) + u'（'))
        << opt.GetLastError().toStdString();
    EXPECT_TRUE(opt.GetLastError().endsWith(QStringLiteral("）(ERR#: -2147467259)"))) << opt.GetLastError().toStdString();
    // Folders are counted too, so this also shows that the save did not create any part of the
    // missing path. The "." and ".." entries must be filtered out or the count could not be 0.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
}

// An option value holding characters XML cannot carry costs neither the option file nor the history
// file beside it: both load after the save, with the value as the tree already gives it.
TEST(PcuOptionFiles, OptionAndHistoryFilesLoadAfterSavingAnyValue)
{
    QTemporaryDir dir;
    const QString cfg = dir.filePath(QStringLiteral("user.cfg"));
    const QString his = dir.filePath(QStringLiteral("user.cfg.his"));
    const QString user = QStringLiteral("user");
    const QString userLog = QStringLiteral("user_log");
    // Each case pairs the text put in with the text expected back. Where the two differ, the
    // difference must already show in the tree and not only after a save.
    for (const auto &c : pelk::xml::test::xmlTextCases()) {
        SCOPED_TRACE(c.name);
        PcuOption opt;
        ASSERT_TRUE(opt.SetOption(QStringLiteral("font"), QStringLiteral("宋体"), user, QStringLiteral("prefs")));
        ASSERT_TRUE(opt.SetOption(QStringLiteral("title"), c.text, user, QStringLiteral("prefs")));
        // Both sections live in one tree, but each is saved to its own file by its id, so the
        // awkward text is tried in both files.
        ASSERT_TRUE(opt.SetOption(QStringLiteral("case1"), QStringLiteral("{CASE-1}"), userLog, QStringLiteral("case")));
        ASSERT_TRUE(opt.SetOption(QStringLiteral("name1"), c.text, userLog, QStringLiteral("case")));
        EXPECT_EQ(opt.GetOption(QStringLiteral("title"), user), c.readBack);
        // Saved twice: the second save writes what the first one loaded.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(opt.SaveOption(cfg, user)) << opt.GetLastError().toStdString();
            ASSERT_TRUE(opt.SaveOption(his, userLog)) << opt.GetLastError().toStdString();
            PcuOption back;
            ASSERT_TRUE(back.LoadOption(cfg)) << back.GetLastError().toStdString();
            // The second load merges into the same tree. The files hold different section ids, so
            // the first file's section stays in place.
            ASSERT_TRUE(back.LoadOption(his)) << back.GetLastError().toStdString();
            // A neighbouring option with ordinary text shows that the awkward value does not
            // damage the rest of its group.
            EXPECT_EQ(back.GetOption(QStringLiteral("font"), user), QStringLiteral("宋体"));
            EXPECT_EQ(back.GetOption(QStringLiteral("title"), user), c.readBack);
            EXPECT_EQ(back.GetOption(QStringLiteral("case1"), userLog), QStringLiteral("{CASE-1}"));
            EXPECT_EQ(back.GetOption(QStringLiteral("name1"), userLog), c.readBack);
            // Emptying the tree first ensures that the second round's content comes from the files
            // and not from memory.
            opt.Reset();
            ASSERT_TRUE(opt.LoadOption(cfg));
            ASSERT_TRUE(opt.LoadOption(his));
        }
    }
}

// ---- scrambled texts ----

// The parts of an encoded text, or nothing when it is not in the encoded form.
struct Encoded
{
    // Bytes in front of the key that carry no text; decoding skips them.
    QList<int> filler;
    // Combined by XOR with each data byte.
    int key = 0;
    QByteArray data; // the text's bytes, first byte first
    // Stored as the last byte of the encoded text, so it is the first thing to read.
    int fillerCount = 0;
};

// The layout is filler, key, data in reverse order, filler count. For "-eC8051073727102e-" the
// last byte 02 gives two filler bytes, C8 and 05, and then the key 10. Read backwards, 71, 72 and
// 73 XOR 10 give 61, 62 and 63, which is "abc".
std::optional<Encoded> split(const QString &text)
{
    // Accepts upper-case digits only, which is stricter than Decode. A match therefore also proves
    // that Encode writes upper case and whole bytes.
    static const QRegularExpression form(QStringLiteral("^-e((?:[0-9A-F]{2})+)e-$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QList<int> bytes;
    const QString digits = m.captured(1);
    for (qsizetype i = 0; i < digits.size(); i += 2)
        bytes << digits.mid(i, 2).toInt(nullptr, 16);
    Encoded e;
    // Cannot run on an empty list, because the pattern demands at least one pair of digits.
    e.fillerCount = bytes.takeLast();
    // After the count is taken off, the filler and one key byte must remain. Empty data passes
    // here, although Decode returns such a text unchanged.
    if (bytes.size() < e.fillerCount + 1)
        return std::nullopt;
    e.filler = bytes.mid(0, e.fillerCount);
    e.key = bytes.at(e.fillerCount);
    // Runs from the back because the data is stored last byte first, and stops just before the
    // key.
    for (qsizetype i = bytes.size() - 1; i > e.fillerCount; --i)
        e.data.append(char(bytes.at(i) ^ e.key));
    return e;
}

// Input that cannot be decoded comes back unchanged and is not reported as an error.
TEST(PcuOptionScramble, SpecifiedFormsDecode)
{
    PcuOption opt;
    struct Case
    {
        const char *name;
        QString input;
        QString expected;
    };
    // In the odd-digit case "107372700" the final 00 is the count and the rest splits into 10, 73,
    // 72 and a lone 7. That 7 XOR 10 gives 17, the first character of the result. In "107372710F"
    // the count is 15 with only four bytes left, so the text is returned as it stands. EF XOR 10
    // is FF, which is undefined, and 91 XOR 10 is 81, a lead byte with nothing after it.
    const std::vector<Case> cases = {
        {"key 16, no filler", QStringLiteral("-e1073727100e-"), QStringLiteral("abc")},
        {"key 16, filler 5 and 200", QStringLiteral("-eC8051073727102e-"), QStringLiteral("abc")},
        {"lower-case digits", QStringLiteral("-ec8051073727102e-"), QStringLiteral("abc")},
        // "中" is D6 D0 in code page 936; "€" is the single byte 80.
        {"Chinese in code page 936", QStringLiteral("-e10C0C600e-"), QStringLiteral("中")},
        {"euro sign of code page 936", QStringLiteral("-e109000e-"), QStringLiteral("€")},
        {"odd digit at the end counts", QStringLiteral("-e107372700e-"), QStringLiteral("\x17" "bc")},
        {"plain text", QStringLiteral("abc"), QStringLiteral("abc")},
        {"empty", {}, {}},
        {"framed but shorter than 8", QStringLiteral("-e10e-"), QStringLiteral("-e10e-")},
        {"frame letters in upper case", QStringLiteral("-E1073727100E-"), QStringLiteral("-E1073727100E-")},
        {"more filler than the text holds", QStringLiteral("-e107372710Fe-"), QStringLiteral("-e107372710Fe-")},
        {"key byte without data", QStringLiteral("-e1000e-"), QStringLiteral("-e1000e-")},
        {"byte the code page does not define", QStringLiteral("-e10EF00e-"), QStringLiteral("-e10EF00e-")},
        {"lead byte without its second byte", QStringLiteral("-e109100e-"), QStringLiteral("-e109100e-")},
        {"plain text that looks framed and decodes", QStringLiteral("-eHELLOe-"), QString(1, QChar(0))},
        {"plain text that looks framed and does not", QStringLiteral("-extra-e-"), QStringLiteral("-extra-e-")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(opt.Decode(c.input), c.expected);
        // The key argument has no influence, since the key travels inside the text.
        EXPECT_EQ(opt.Decode(c.input, QStringLiteral("any key")), c.expected);
    }
    EXPECT_EQ(opt.GetLastError(), "");
}

// Encode picks its key and filler anew on each call, so the output cannot be compared with a fixed
// string. The test takes each result apart, checks the ranges and decodes it again.
TEST(PcuOptionScramble, EncodeWritesTheStoredFormAndRoundTrips)
{
    PcuOption opt;
    EXPECT_EQ(opt.Encode(QString()), "");
    const std::vector<QString> texts = {QStringLiteral("abc"), QStringLiteral("sa"), QStringLiteral("P@ss w0rd!"),
                                        QStringLiteral("律师事务所"), QStringLiteral("张三-Zhang"), QStringLiteral("€")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        QSet<QString> forms;
        // Many repetitions give values outside the allowed ranges a fair chance to show up.
        for (int i = 0; i < 200; ++i) {
            const QString encoded = opt.Encode(text, QStringLiteral("ignored"));
            const std::optional<Encoded> e = split(encoded);
            ASSERT_TRUE(e.has_value()) << encoded.toStdString();
            EXPECT_GE(e->key, 4);
            EXPECT_LE(e->key, 224);
            EXPECT_LE(e->fillerCount, 4);
            for (int f : e->filler) {
                EXPECT_GE(f, 3);
                EXPECT_LE(f, 203);
            }
            EXPECT_EQ(opt.Decode(encoded), text);
            forms.insert(encoded);
        }
        // One text must be able to produce different encoded forms, so encoded values must not be
        // compared to find out whether two texts are equal.
        EXPECT_GT(forms.size(), 1);
    }
    // Chinese characters take two bytes each.
    EXPECT_EQ(split(opt.Encode(QStringLiteral("律师")))->data.size(), 4);
    // Pins the byte order after decoding: lead byte D6 first, then D0.
    EXPECT_EQ(split(opt.Encode(QStringLiteral("中")))->data, QByteArray("\xd6\xd0"));
}

TEST(PcuOptionScramble, TextOutsideTheCodePageIsLeftAsItIs)
{
    PcuOption opt;
    // A character the code page lacks has no stored form.
    const QString text = QStringLiteral("key \U0001F511");
    // The whole text is returned, including the part that could be encoded. As it has no frame,
    // Decode passes it through too, so the pair still gives back what went in.
    EXPECT_EQ(opt.Encode(text), text);
    EXPECT_EQ(opt.Decode(text), text);
}

// ---- the registry ----

class PcuOptionRegistry : public ::testing::Test
{
protected:
    // Points the registry store at a file in this test's own temporary folder, so the tests
    // neither read nor change the user's own store. It must run before a test touches PcuRegistry
    // or the registry methods of PcuOption.
    void SetUp() override
    {
        m_saved = qgetenv("PELK_REGISTRY");
        qputenv("PELK_REGISTRY", m_dir.filePath(QStringLiteral("registry.conf")).toUtf8());
    }
    void TearDown() override
    {
        // A null array means that the variable was not set at all, which differs from set but
        // empty. Testing with isEmpty would lose that difference.
        if (m_saved.isNull())
            qunsetenv("PELK_REGISTRY");
        else
            qputenv("PELK_REGISTRY", m_saved);
    }

    // Googletest builds a new fixture for each test, so each one starts with an empty store.
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// The root is written out in full; the short form "HKLM" is rejected as an invalid key name.
const QString installKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Luting Soft\\QLB_T 4.0");

// Of the four values written, only the string and the number reach the tree, the number as decimal
// text. The binary value and the unnamed default value are left out.
TEST_F(PcuOptionRegistry, KeyValuesBecomeOneGroupOfTheSection)
{
    PcuRegistry reg;
    ASSERT_TRUE(reg.CreateKey(installKey));
    reg.SetStringValue(installKey, QStringLiteral("root"), QStringLiteral("/opt/pelk"));
    reg.SetDWORDValue(installKey, QStringLiteral("count"), 5);
    reg.SetBinaryValue(installKey, QStringLiteral("b"), QByteArray("\x01", 1));
    reg.SetStringValue(installKey, {}, QStringLiteral("default"));

    PcuOption opt;
    // The tree already has an "@registry" section with another group. The load must replace that
    // section, not add to it, and put it at the end, as file loads do.
    ASSERT_TRUE(opt.LoadOptionFromXml(QStringLiteral("<config><section id=\"@registry\"><group id=\"old\"/></section>")
                                      + section("general", "1") + QStringLiteral("</config>")));
    ASSERT_TRUE(opt.LoadOptionFromRegistry(installKey, QStringLiteral("@registry"))) << opt.GetLastError().toStdString();
    EXPECT_EQ(saved(opt), section("general", "1").prepend(QStringLiteral("<config>"))
                              + QStringLiteral("<section id=\"@registry\"><group id=\"general\">"
                                               "<option name=\"root\" value=\"/opt/pelk\"/>"
                                               "<option name=\"count\" value=\"5\"/></group></section></config>"));

    // A well-formed name of a key that does not exist and a malformed name fail with different
    // messages.
    EXPECT_FALSE(opt.LoadOptionFromRegistry(QStringLiteral("HKEY_LOCAL_MACHINE\\Missing"), QStringLiteral("@registry")));
    EXPECT_EQ(opt.GetLastError(), "Invalid parameter.");
    EXPECT_FALSE(opt.LoadOptionFromRegistry(QStringLiteral("HKLM\\Software"), QStringLiteral("@registry")));
    EXPECT_EQ(opt.GetLastError(), "Invalid registry key name.");
}

// No key is created beforehand, so the save has to create it in the empty store.
TEST_F(PcuOptionRegistry, GroupOptionsBecomeStringValues)
{
    PcuOption opt;
    ASSERT_TRUE(opt.SetOption(QStringLiteral("root"), QStringLiteral("D:\\Pelk\\"), QStringLiteral("@registry"),
                              QStringLiteral("general")));
    ASSERT_TRUE(opt.SetOption(QStringLiteral("n"), QStringLiteral("5"), QStringLiteral("@registry"), QStringLiteral("general")));
    // Belongs to a second group and must not reach the registry: without a group argument the save
    // takes "general".
    ASSERT_TRUE(opt.SetOption(QStringLiteral("x"), QStringLiteral("other group"), QStringLiteral("@registry"),
                              QStringLiteral("other")));
    ASSERT_TRUE(opt.SaveOptionToRegistry(installKey, QStringLiteral("@registry"))) << opt.GetLastError().toStdString();

    PcuRegistry reg;
    QString xml;
    ASSERT_TRUE(reg.GetKeyValuesToXml(installKey, xml));
    // The XML from PcuRegistry is a bare group without a section or config around it. The path's
    // trailing backslash must survive unchanged.
    EXPECT_EQ(xml, "<group id=\"general\"><option name=\"root\" value=\"D:\\Pelk\\\"/>"
                   "<option name=\"n\" value=\"5\"/></group>");
    QByteArray bytes;
    // The byte count shows that "5" was stored as a string and not as a number.
    EXPECT_EQ(reg.GetBinaryValue(installKey, QStringLiteral("n"), bytes), 2); // "5" and its closing zero

    // And back: the round trip gives the same group.
    PcuOption back;
    ASSERT_TRUE(back.LoadOptionFromRegistry(installKey, QStringLiteral("@registry")));
    EXPECT_EQ(back.GetOption(QStringLiteral("root"), QStringLiteral("@registry"), QStringLiteral("general")), "D:\\Pelk\\");

    // The third argument names the group. One that the section lacks makes the save fail instead
    // of writing an empty key.
    EXPECT_FALSE(opt.SaveOptionToRegistry(installKey, QStringLiteral("@registry"), QStringLiteral("missing")));
    EXPECT_EQ(opt.GetLastError(), "No values specified.");
}

} // namespace

} // namespace pcuoptionfiletest
