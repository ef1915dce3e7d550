// SPDX-License-Identifier: GPL-3.0-or-later
#include "PcuRegistry.h"

#include "PelkError.h"
#include "XmlDocument.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

// Apart from the helpers of the program's other sources, which its unity build compiles with these.
namespace pcuregistrytest {

namespace {

// Two of the steps contain blanks, so the tests also cover names in which a blank is part of the
// key.
const QString installKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Luting Soft\\QLB_T 4.0");

// Every test works on a registry file of its own, named by PELK_REGISTRY.
class PcuRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Kept before the next line overwrites it, or TearDown would have nothing to restore.
        m_saved = qgetenv("PELK_REGISTRY");
        qputenv("PELK_REGISTRY", registryFile().toUtf8());
    }
    void TearDown() override
    {
        // A null array means that the variable was not set before the test. It is then removed
        // again, not left behind with an empty value.
        if (m_saved.isNull())
            qunsetenv("PELK_REGISTRY");
        else
            qputenv("PELK_REGISTRY", m_saved);
    }

    QString registryFile() const { return m_dir.filePath(QStringLiteral("registry.conf")); }

    void writeRegistry(const QByteArray &text)
    {
        // Opening with WriteOnly truncates, so the text replaces the whole registry. The
        // destructor closes the file, which puts the text on disk before the caller goes on.
        QFile f(registryFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // gtest builds a new fixture for each test, so each gets a directory of its own, deleted with
    // its content when the fixture goes.
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

TEST_F(PcuRegistryTest, KeyNamesAreParsedAsTheRegistryReadsThem)
{
    PcuRegistry reg;
    ASSERT_TRUE(reg.CreateKey(installKey)) << reg.GetLastError().toStdString();
    ASSERT_TRUE(reg.SetStringValue(installKey, QStringLiteral("root"), QStringLiteral("/opt/pelk")));

    struct Case
    {
        const char *name;
        QString key;
        qint32 result;
        QString message;
    };
    // One trailing backslash is accepted; two leave an empty step, which is refused just like an
    // empty step in the middle. A root that can't be recognised gives one of two texts, the second
    // quoting the name. A well-formed name whose key doesn't exist, as under the other root, gives
    // "Invalid parameter."
    const std::vector<Case> cases = {
        {"as created", installKey, 9, {}},
        {"root in lower case, one trailing backslash", QStringLiteral("hkey_local_machine\\software\\luting soft\\qlb_t 4.0\\"), 9, {}},
        {"blanks around the name", QStringLiteral("  HKEY_LOCAL_MACHINE\\Software\\Luting Soft\\QLB_T 4.0  "), 9, {}},
        {"blanks after the root name", QStringLiteral("HKEY_LOCAL_MACHINE  \\Software\\Luting Soft\\QLB_T 4.0"), 9, {}},
        {"abbreviated root", QStringLiteral("HKLM\\Software\\Luting Soft\\QLB_T 4.0"), -1,
         QStringLiteral("Invalid registry key name.")},
        {"unknown root", QStringLiteral("hkey_nowhere\\Software"), -1,
         QStringLiteral("Invalid main key name specified - hkey_nowhere")},
        {"other root", QStringLiteral("HKEY_CURRENT_USER\\Software\\Luting Soft\\QLB_T 4.0"), -1,
         QStringLiteral("Invalid parameter.")},
        {"two trailing backslashes", installKey + QStringLiteral("\\\\"), -1, QStringLiteral("Bad registry key name.")},
        {"empty step", QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\\\Luting Soft"), -1,
         QStringLiteral("Bad registry key name.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The preset shows that a failed read empties the caller's string and doesn't leave it as
        // it was.
        QString value = QStringLiteral("preset");
        // Stored as root and asked for as ROOT: value names ignore case. The result is the length
        // of the text, 9 for /opt/pelk, or -1 on failure.
        EXPECT_EQ(reg.GetStringValue(c.key, QStringLiteral("ROOT"), value), c.result);
        EXPECT_EQ(reg.GetLastError(), c.message);
        EXPECT_EQ(value, c.result < 0 ? QString() : QStringLiteral("/opt/pelk"));
    }
}

TEST_F(PcuRegistryTest, RootKeyAloneNamesTheRootKey)
{
    PcuRegistry reg;
    EXPECT_TRUE(reg.CreateKey(QStringLiteral("HKEY_CURRENT_USER")));
    EXPECT_TRUE(reg.SetDWORDValue(QStringLiteral("hkey_current_user\\"), QStringLiteral("n"), 3));
    qint32 n = 0;
    // Unlike GetStringValue, which answers with a length, this returns 0 for success and hands the
    // number over through n.
    EXPECT_EQ(reg.GetDWORDValue(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("N"), n), 0);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(reg.DeleteKey(QStringLiteral("HKEY_CURRENT_USER")));
    EXPECT_EQ(reg.GetLastError(), "Access denied.");
}

TEST_F(PcuRegistryTest, StringValuesLoseLeadingBlanksOnly)
{
    PcuRegistry reg;
    ASSERT_TRUE(reg.CreateKey(installKey));
    struct Case
    {
        const char *name;
        QString stored;
        QString read;
    };
    const std::vector<Case> cases = {
        {"blanks around", QStringLiteral("  a b  "), QStringLiteral("a b  ")},
        {"empty", {}, {}},
        {"blanks only", QStringLiteral("   "), {}},
        {"path with backslashes", QStringLiteral("C:\\Program Files\\Pelk\\"), QStringLiteral("C:\\Program Files\\Pelk\\")},
        {"Chinese", QStringLiteral("律师事务所"), QStringLiteral("律师事务所")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(reg.SetStringValue(installKey, QStringLiteral("v"), c.stored)) << reg.GetLastError().toStdString();
        QString value;
        // The length is that of the text after its leading blanks are dropped: "  a b  " has 7
        // characters and is read as 5. It counts characters, not bytes, so the five Chinese ones
        // give 5. An empty value gives 0, which is a success.
        EXPECT_EQ(reg.GetStringValue(installKey, QStringLiteral("v"), value), qint32(c.read.size()));
        EXPECT_EQ(value, c.read);
    }
}

TEST_F(PcuRegistryTest, NumbersAndBytesKeepTheirKinds)
{
    PcuRegistry reg;
    ASSERT_TRUE(reg.CreateKey(installKey));
    ASSERT_TRUE(reg.SetDWORDValue(installKey, QStringLiteral("max"), -1));
    // The length has to be given: made from the literal alone, the array would end before the zero
    // byte.
    ASSERT_TRUE(reg.SetBinaryValue(installKey, QStringLiteral("b"), QByteArray("\x01\x00\xfe", 3)));

    qint32 n = 7;
    EXPECT_EQ(reg.GetDWORDValue(installKey, QStringLiteral("max"), n), 0);
    EXPECT_EQ(n, -1);
    QFile file(registryFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The number is written as its 32 bits in hex, so -1 appears as ffffffff and is read back as a
    // signed -1.
    EXPECT_TRUE(file.readAll().contains("\"max\"=dword:ffffffff"));

    QByteArray bytes("untouched");
    EXPECT_EQ(reg.GetBinaryValue(installKey, QStringLiteral("b"), bytes), 3);
    EXPECT_EQ(bytes, QByteArray("\x01\x00\xfe", 3));

    // Read as another kind, a value gives its bytes: a number's four bytes, a text's code-page bytes
    // with the closing zero.
    EXPECT_EQ(reg.GetBinaryValue(installKey, QStringLiteral("max"), bytes), 4);
    EXPECT_EQ(bytes, QByteArray("\xff\xff\xff\xff", 4));
    ASSERT_TRUE(reg.SetStringValue(installKey, QStringLiteral("s"), QStringLiteral("中")));
    EXPECT_EQ(reg.GetBinaryValue(installKey, QStringLiteral("s"), bytes), 3);
    EXPECT_EQ(bytes, QByteArray("\xd6\xd0\x00", 3));
    EXPECT_EQ(reg.GetDWORDValue(installKey, QStringLiteral("s"), n), 0);
    // The bytes d6 d0 00 are read lowest first and the missing fourth counts as zero: 0xd6 + 0xd0
    // * 256 = 0xd0d6.
    EXPECT_EQ(n, 0xd0d6);
    ASSERT_TRUE(reg.SetStringValue(installKey, QStringLiteral("long"), QStringLiteral("four")));
    // Four letters and the closing zero make five bytes, one more than a number holds. The read
    // fails and sets n to 0 without giving a part of the text.
    EXPECT_EQ(reg.GetDWORDValue(installKey, QStringLiteral("long"), n), -1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(reg.GetLastError(), "Buffer size too small to hold value.");
}

TEST_F(PcuRegistryTest, FailuresAnswerTheirFixedTexts)
{
    PcuRegistry reg;
    // These presets show what a failed read does to the caller's variable: the text and the number
    // are cleared, while the bytes keep their content.
    QString text = QStringLiteral("x");
    qint32 n = 5;
    QByteArray bytes("kept");

    EXPECT_EQ(reg.GetStringValue(installKey, QStringLiteral("root"), text), -1);
    EXPECT_EQ(reg.GetLastError(), "Invalid parameter.");
    EXPECT_EQ(text, "");
    EXPECT_EQ(reg.GetDWORDValue(installKey, QStringLiteral("n"), n), -1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(reg.GetBinaryValue(installKey, QStringLiteral("b"), bytes), -1);
    EXPECT_EQ(bytes, "kept");
    // Setting a value doesn't create its key; CreateKey has to come first.
    EXPECT_FALSE(reg.SetStringValue(installKey, QStringLiteral("root"), QStringLiteral("v")));
    EXPECT_EQ(reg.GetLastError(), "Invalid parameter.");
    EXPECT_FALSE(reg.DeleteKey(installKey));
    EXPECT_EQ(reg.GetLastError(), "Invalid parameter.");

    ASSERT_TRUE(reg.CreateKey(installKey));
    // Binary data must not be empty. The refusal carries the text of error 9, not one of the
    // registry texts.
    EXPECT_FALSE(reg.SetBinaryValue(installKey, QStringLiteral("b"), {}));
    EXPECT_EQ(reg.GetLastError(), "下标越界(ERR#: 9)");
    // Software is a parent of installKey, and deleting it is refused while that key exists.
    EXPECT_FALSE(reg.DeleteKey(QStringLiteral("HKEY_LOCAL_MACHINE\\Software")));
    EXPECT_EQ(reg.GetLastError(), "Access denied.");

    // One line that is neither a key nor a value makes the whole file count as corrupted. The same
    // reg object notices the change, so it reads the file again and doesn't rely on what it read
    // before.
    writeRegistry("[HKEY_LOCAL_MACHINE\\Software]\nnot a value line\n");
    EXPECT_FALSE(reg.CreateKey(installKey));
    EXPECT_EQ(reg.GetLastError(), "The registry database was corrupted.");

    // The raised error carries the same text.
    try {
        // This call throws, so FAIL is reached only if it doesn't. The error's number is -1 and no
        // registry code, which leaves the text to tell one cause from another.
        reg.RaiseLastError();
        FAIL() << "no error raised";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), "The registry database was corrupted.");
    }
}

// Uses TEST under a suite name of its own, because gtest refuses to mix TEST and TEST_F in one
// suite. GetRegErrorText is static and needs no registry file.
TEST(PcuRegistryErrorTexts, EveryCodeHasItsText)
{
    struct Case
    {
        qint32 code;
        const char *text;
    };
    // Some codes share a text, such as 2 and 87 or 1009 and 1015, so a text can't be turned back
    // into its code. A code without a text of its own is shown by number, negative ones included.
    const std::vector<Case> cases = {
        {0, ""},
        {2, "Invalid parameter."},
        {87, "Invalid parameter."},
        {5, "Access denied."},
        {14, "Out of memory."},
        {234, "Buffer size too small to hold value."},
        {259, "The buffer is too small to hold all data."},
        {1009, "The registry database was corrupted."},
        {1015, "The registry database was corrupted."},
        {1010, "Bad registry key name."},
        {1011, "Specified key name can't be open."},
        {1012, "Failed to read specified key value."},
        {1013, "Failed to set specified key value."},
        {1016, "Registry database I/O error."},
        {1018, "Specified key has been deleted."},
        {1019, "Failed to allocate space for registry log."},
        {1234, "Unexpected error occurs(Err#: 1234)."},
        {-7, "Unexpected error occurs(Err#: -7)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PcuRegistry::GetRegErrorText(c.code), QString::fromUtf8(c.text));
    }
}

TEST_F(PcuRegistryTest, KeyValuesBecomeOptionXml)
{
    PcuRegistry reg;
    ASSERT_TRUE(reg.CreateKey(installKey));
    reg.SetStringValue(installKey, QStringLiteral("root"), QStringLiteral("D:\\Pelk\\\"a\" & <b>"));
    reg.SetDWORDValue(installKey, QStringLiteral("n"), 7);
    reg.SetBinaryValue(installKey, QStringLiteral("b"), QByteArray("\x01", 1));
    reg.SetDWORDValue(installKey, QStringLiteral("max"), -1);
    // An empty name addresses the default value of the key.
    reg.SetStringValue(installKey, {}, QStringLiteral("the default value"));

    QString xml;
    ASSERT_TRUE(reg.GetKeyValuesToXml(installKey, xml)) << reg.GetLastError().toStdString();
    // Two of the five values are left out: the binary one and the default one, which has no name.
    // Numbers are written as signed decimals, and the options follow the order in which the values
    // were set.
    EXPECT_EQ(xml, "<group id=\"general\"><option name=\"root\" value=\"D:\\Pelk\\&quot;a&quot; &amp; &lt;b&gt;\"/>"
                   "<option name=\"n\" value=\"7\"/><option name=\"max\" value=\"-1\"/></group>");

    // The last two arguments give the root's tag and id. The tag is trimmed, so " data " opens the
    // document as <data.
    ASSERT_TRUE(reg.GetKeyValuesToXml(installKey, xml, QStringLiteral(" data "), QStringLiteral("g")));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<data id=\"g\">"))) << xml.toStdString();

    // A tag of blanks trims to nothing and is refused. Since xml still holds the previous
    // document, the check below shows that a failure empties it.
    EXPECT_FALSE(reg.GetKeyValuesToXml(installKey, xml, QStringLiteral("  ")));
    EXPECT_EQ(reg.GetLastError(), "No root tag specified.");
    EXPECT_EQ(xml, "");
    EXPECT_FALSE(reg.GetKeyValuesToXml(QStringLiteral("HKEY_LOCAL_MACHINE\\Missing"), xml));
    EXPECT_EQ(reg.GetLastError(), "Invalid parameter.");
}

TEST_F(PcuRegistryTest, OptionXmlBecomesStringValues)
{
    PcuRegistry reg;
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\Pelk\\New");
    // The key doesn't exist yet and is created by this call, unlike with SetStringValue. Of the
    // six options four are stored: a blank or absent name drops the option. The element text of
    // novalue is not read, so its value is empty, and deep is found although it sits one level
    // further down.
    ASSERT_TRUE(reg.SetKeyValuesFromXml(key, QStringLiteral("<group id=\"general\"><option name=\"root\" value=\"/opt\"/>"
                                                            "<option name=\"n\" value=\"5\"/><option name=\"  \" value=\"x\"/>"
                                                            "<option name=\"novalue\">text</option><option value=\"nameless\"/>"
                                                            "<x><option name=\"deep\" value=\"d\"/></x></group>")))
        << reg.GetLastError().toStdString();
    QString xml;
    ASSERT_TRUE(reg.GetKeyValuesToXml(key, xml));
    EXPECT_EQ(xml, "<group id=\"general\"><option name=\"root\" value=\"/opt\"/><option name=\"n\" value=\"5\"/>"
                   "<option name=\"novalue\" value=\"\"/><option name=\"deep\" value=\"d\"/></group>");
    qint32 n = 0;
    EXPECT_EQ(reg.GetDWORDValue(key, QStringLiteral("n"), n), 0);
    EXPECT_EQ(n, 0x35); // the text "5" and its closing zero: written as a string, not a number

    EXPECT_FALSE(reg.SetKeyValuesFromXml(key, QStringLiteral("   ")));
    EXPECT_EQ(reg.GetLastError(), "No values specified.");
    EXPECT_FALSE(reg.SetKeyValuesFromXml(key, QStringLiteral("<group>")));
    EXPECT_EQ(reg.GetLastError(), "Failed to load values from xml.");
}

TEST_F(PcuRegistryTest, PelkRegistryNamesTheFile)
{
    PcuRegistry reg;
    ASSERT_TRUE(reg.CreateKey(installKey));
    ASSERT_TRUE(reg.SetStringValue(installKey, QStringLiteral("sid"), QStringLiteral("S-1")));
    EXPECT_TRUE(QFile::exists(registryFile()));

    // Another file: another registry.
    const QString other = m_dir.filePath(QStringLiteral("other.conf"));
    // The variable changes while reg is alive and the next read already follows it, so the file is
    // looked up at each call and not fixed when reg is made.
    qputenv("PELK_REGISTRY", other.toUtf8());
    QString value;
    EXPECT_EQ(reg.GetStringValue(installKey, QStringLiteral("sid"), value), -1);
    // A read that finds nothing must not leave a new file behind.
    EXPECT_FALSE(QFile::exists(other));
    // Back on the first file the value is there again: "S-1" has 3 characters.
    qputenv("PELK_REGISTRY", registryFile().toUtf8());
    EXPECT_EQ(reg.GetStringValue(installKey, QStringLiteral("sid"), value), 3);
}

} // namespace

} // namespace pcuregistrytest
