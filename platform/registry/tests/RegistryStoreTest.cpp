// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistryStore.h"

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelk::registry;

namespace {

// Checks Store and the root key names against real files in a temporary folder. Some tests change
// the registry through Store and then read it back, through a second Store or as raw text; others
// plant a file by hand and let Store parse it. A key has to be created before values are set in
// it, so most tests start with createKey and stop there if it fails. The last two tests use no
// fixture, as they look at the default path and the name table alone.
const QString installKey = QStringLiteral("Software\\Luting Soft\\QLB_T 4.0");

class RegistryStoreTest : public ::testing::Test
{
protected:
    // Builds a name inside the temporary folder without touching the disk, so the file may still
    // be missing, as it is when a Store first runs on it.
    QString path(const QString &name = QStringLiteral("registry.conf")) const { return m_dir.filePath(name); }

    // Reads the file past Store, so a test sees what was really written. The open is checked with
    // EXPECT because ASSERT needs a function returning void; after a failed open the text is empty
    // and the test goes on.
    QString fileText(const QString &name = QStringLiteral("registry.conf")) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }

    // Replaces the whole file, since WriteOnly truncates, so a test may call it repeatedly. The
    // QFile closes and flushes on return, before Store reads. A failed ASSERT leaves this helper
    // but not the calling test.
    void writeFile(const QByteArray &bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // googletest builds a new fixture for each test, so every test starts with an empty folder,
    // which is removed with its contents afterwards.
    QTemporaryDir m_dir;
};

TEST_F(RegistryStoreTest, ValuesOfEveryKindSurviveTheFile)
{
    Store store(path());
    ASSERT_EQ(store.createKey(RootKey::LocalMachine, installKey), Status::Ok) << store.errorString().toStdString();
    // Mixes what needs an escape (backslash, quote, tab, line ends, the control character 0x01)
    // with non-ASCII text and a trailing space that trimming would lose. The space after \x01 ends
    // the hex escape; with "e" directly behind it the compiler would read 0x1e.
    const QString awkward = QStringLiteral("C:\\Pelk\\ \"quoted\" 律师\tline\nnext\r\x01 end ");
    // The length is given because the first byte is zero: without it the array would end there and
    // be empty.
    const QByteArray bytes("\x00\x01\xff\x7f", 4);
    EXPECT_EQ(store.setValue(RootKey::LocalMachine, installKey, Value::string(QStringLiteral("root"), awkward)), Status::Ok);
    // The largest quint32, which a reading through a signed 32-bit number would refuse or change.
    EXPECT_EQ(store.setValue(RootKey::LocalMachine, installKey, Value::dword(QStringLiteral("Count"), 0xFFFFFFFFu)), Status::Ok);
    EXPECT_EQ(store.setValue(RootKey::LocalMachine, installKey, Value::binary(QStringLiteral("b"), bytes)), Status::Ok);
    // Without bytes there is nothing after "hex:", yet the value must come back as Binary and not
    // vanish.
    EXPECT_EQ(store.setValue(RootKey::LocalMachine, installKey, Value::binary(QStringLiteral("none"), {})), Status::Ok);
    EXPECT_EQ(store.setValue(RootKey::LocalMachine, installKey, Value::string({}, QStringLiteral("default"))), Status::Ok);

    // A second Store on the same file, so the values can only come from the disk.
    Store reread(path());
    QList<Value> all;
    ASSERT_EQ(reread.values(RootKey::LocalMachine, installKey, all), Status::Ok);
    // ASSERT, because the lines below index the list up to 4.
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[0].name, "root");
    EXPECT_EQ(all[0].kind, ValueKind::String);
    EXPECT_EQ(all[0].text, awkward);
    EXPECT_EQ(all[1].name, "Count");
    EXPECT_EQ(all[1].kind, ValueKind::DWord);
    EXPECT_EQ(all[1].number, 0xFFFFFFFFu);
    EXPECT_EQ(all[2].kind, ValueKind::Binary);
    EXPECT_EQ(all[2].bytes, bytes);
    EXPECT_EQ(all[3].kind, ValueKind::Binary);
    EXPECT_TRUE(all[3].bytes.isEmpty());
    EXPECT_EQ(all[4].name, "");
    EXPECT_EQ(all[4].text, "default");
}

TEST_F(RegistryStoreTest, FileIsReadableText)
{
    Store store(path());
    ASSERT_EQ(store.createKey(RootKey::LocalMachine, installKey), Status::Ok);
    store.setValue(RootKey::LocalMachine, installKey, Value::string(QStringLiteral("root"), QStringLiteral("D:\\律师\\\"x\"")));
    store.setValue(RootKey::LocalMachine, installKey, Value::dword(QStringLiteral("n"), 26));
    store.setValue(RootKey::LocalMachine, installKey, Value::binary(QStringLiteral("b"), QByteArray("\x01\xab", 2)));
    // Set last but expected first in the file: a parent's section stands before those of its
    // sub-keys.
    store.setValue(RootKey::LocalMachine, {}, Value::string({}, QStringLiteral("top")));

    const QString text = fileText();
    // Keys without values keep a section of their own. The text D:\律师\"x" is stored as
    // D:\\律师\\\"x\", while the backslashes in the section names stay single. 26 is 0x1a, padded to
    // eight digits.
    const QString expected = QStringLiteral("[HKEY_LOCAL_MACHINE]\n"
                                            "@=\"top\"\n"
                                            "\n"
                                            "[HKEY_LOCAL_MACHINE\\Software]\n"
                                            "\n"
                                            "[HKEY_LOCAL_MACHINE\\Software\\Luting Soft]\n"
                                            "\n"
                                            "[HKEY_LOCAL_MACHINE\\Software\\Luting Soft\\QLB_T 4.0]\n"
                                            "\"root\"=\"D:\\\\律师\\\\\\\"x\\\"\"\n"
                                            "\"n\"=dword:0000001a\n"
                                            "\"b\"=hex:01,ab\n"
                                            "\n");
    ASSERT_TRUE(text.startsWith(u';'));
    // Drops everything up to the first blank line, so the wording of the leading comment is free
    // to change, but a blank line inside it would break this comparison.
    EXPECT_EQ(text.mid(text.indexOf(QStringLiteral("\n\n")) + 2), expected);
}

TEST_F(RegistryStoreTest, HandWrittenFileIsRead)
{
    writeFile("\xef\xbb\xbf; written by hand\r\n"
              "\r\n"
              "  [hkey_local_machine\\SOFTWARE\\luting soft\\QLB_T 4.0]  \r\n"
              "# a comment\r\n"
              "\"root\"=\"/opt/pelk\"\r\n"
              "\"sid\"=\"\\u0041\\\\b\"\r\n"
              "\"n\"=DWORD:A\r\n"
              "@=\"d\"\r\n");
    Store store(path());
    Value v;
    ASSERT_EQ(store.value(RootKey::LocalMachine, installKey, QStringLiteral("ROOT"), v), Status::Ok)
        << store.errorString().toStdString();
    EXPECT_EQ(v.text, "/opt/pelk");
    ASSERT_EQ(store.value(RootKey::LocalMachine, installKey, QStringLiteral("sid"), v), Status::Ok);
    EXPECT_EQ(v.text, "A\\b");
    ASSERT_EQ(store.value(RootKey::LocalMachine, installKey, QStringLiteral("n"), v), Status::Ok);
    EXPECT_EQ(v.number, 10u);
    ASSERT_EQ(store.value(RootKey::LocalMachine, installKey, {}, v), Status::Ok);
    EXPECT_EQ(v.text, "d");
}

TEST_F(RegistryStoreTest, NamesCompareWithoutCaseAndKeepTheirSpelling)
{
    Store store(path());
    ASSERT_EQ(store.createKey(RootKey::CurrentUser, QStringLiteral("Software\\Pelk")), Status::Ok);
    // Must find the two existing keys despite the other case and add just Sub below them; the
    // section name checked at the end shows the first spelling.
    ASSERT_EQ(store.createKey(RootKey::CurrentUser, QStringLiteral("SOFTWARE\\pelk\\Sub")), Status::Ok);
    store.setValue(RootKey::CurrentUser, QStringLiteral("software\\PELK"), Value::string(QStringLiteral("Name"), QStringLiteral("1")));
    store.setValue(RootKey::CurrentUser, QStringLiteral("Software\\Pelk"), Value::string(QStringLiteral("other"), QStringLiteral("x")));
    // Matches "Name", so the entry turns from String to DWord and stays ahead of "other".
    store.setValue(RootKey::CurrentUser, QStringLiteral("Software\\Pelk"), Value::dword(QStringLiteral("NAME"), 2));

    QList<Value> all;
    ASSERT_EQ(store.values(RootKey::CurrentUser, QStringLiteral("software\\pelk"), all), Status::Ok);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].name, "Name"); // replaced in place, first spelling kept
    EXPECT_EQ(all[0].kind, ValueKind::DWord);
    EXPECT_EQ(all[0].number, 2u);
    EXPECT_TRUE(fileText().contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\Pelk\\Sub]")));
}

TEST_F(RegistryStoreTest, RootKeysAreSeparateNamespaces)
{
    Store store(path());
    ASSERT_EQ(store.createKey(RootKey::LocalMachine, QStringLiteral("Software")), Status::Ok);
    store.setValue(RootKey::LocalMachine, QStringLiteral("Software"), Value::string(QStringLiteral("a"), QStringLiteral("1")));
    Value v;
    EXPECT_EQ(store.value(RootKey::CurrentUser, QStringLiteral("Software"), QStringLiteral("a"), v), Status::NotFound);
    EXPECT_EQ(store.openKey(RootKey::ClassesRoot, QStringLiteral("Software")), Status::NotFound);
    // A root key opens although nothing was ever stored below it.
    EXPECT_EQ(store.openKey(RootKey::ClassesRoot, {}), Status::Ok);
}

TEST_F(RegistryStoreTest, KeysAreCreatedAndDeletedOneLevelAtATime)
{
    Store store(path());
    // One call creates a, a\b and a\b\c, whereas deleting takes one key at a time, from the bottom
    // up.
    ASSERT_EQ(store.createKey(RootKey::LocalMachine, QStringLiteral("a\\b\\c")), Status::Ok);
    EXPECT_EQ(store.openKey(RootKey::LocalMachine, QStringLiteral("a\\b")), Status::Ok);
    EXPECT_EQ(store.createKey(RootKey::LocalMachine, QStringLiteral("A\\B\\C")), Status::Ok);

    EXPECT_EQ(store.deleteKey(RootKey::LocalMachine, QStringLiteral("a\\b")), Status::AccessDenied);
    EXPECT_EQ(store.deleteKey(RootKey::LocalMachine, QStringLiteral("a\\b\\x")), Status::NotFound);
    EXPECT_EQ(store.deleteKey(RootKey::LocalMachine, {}), Status::AccessDenied);
    EXPECT_EQ(store.deleteKey(RootKey::LocalMachine, QStringLiteral("A\\b\\C")), Status::Ok);
    EXPECT_EQ(store.openKey(RootKey::LocalMachine, QStringLiteral("a\\b\\c")), Status::NotFound);
    EXPECT_EQ(store.openKey(RootKey::LocalMachine, QStringLiteral("a\\b")), Status::Ok);
}

TEST_F(RegistryStoreTest, MissingKeysAndValuesAreNotFound)
{
    Store store(path());
    Value v;
    EXPECT_EQ(store.value(RootKey::LocalMachine, installKey, QStringLiteral("root"), v), Status::NotFound);
    // setValue does not create the key it is given.
    EXPECT_EQ(store.setValue(RootKey::LocalMachine, installKey, Value::string(QStringLiteral("root"), {})), Status::NotFound);
    EXPECT_FALSE(QFile::exists(path())); // a refused change writes nothing
    ASSERT_EQ(store.createKey(RootKey::LocalMachine, installKey), Status::Ok);
    // The same answer as before createKey, now because the value is missing and no longer the key.
    EXPECT_EQ(store.value(RootKey::LocalMachine, installKey, QStringLiteral("root"), v), Status::NotFound);
}

TEST_F(RegistryStoreTest, BadKeyNamesAreRefused)
{
    struct Case
    {
        const char *name;
        QString path;
    };
    const std::vector<Case> cases = {
        {"empty step", QStringLiteral("a\\\\b")},
        {"leading backslash", QStringLiteral("\\a")},
        {"trailing backslash", QStringLiteral("a\\")},
        {"control character", QStringLiteral("a\nb")},
    };
    // No file exists here, so openKey could answer NotFound as well; a badly formed path takes
    // precedence.
    Store store(path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store.createKey(RootKey::LocalMachine, c.path), Status::BadKeyName);
        EXPECT_EQ(store.openKey(RootKey::LocalMachine, c.path), Status::BadKeyName);
    }
}

TEST_F(RegistryStoreTest, FileNotInTheFormIsCorrupt)
{
    writeFile("[HKEY_LOCAL_MACHINE\\a]\n\"ok\"=\"1\"\n\"broken=\"2\"\n");
    Store store(path());
    // Key a stands before the bad line, but the file is judged as a whole.
    EXPECT_EQ(store.openKey(RootKey::LocalMachine, QStringLiteral("a")), Status::Corrupt);
    EXPECT_TRUE(store.errorString().startsWith(QStringLiteral("设置文件的第 3 行无法识别"))) << store.errorString().toStdString();
    // A change is refused too, and the file stays as it was.
    EXPECT_EQ(store.createKey(RootKey::LocalMachine, QStringLiteral("b")), Status::Corrupt);
    EXPECT_TRUE(fileText().contains(QStringLiteral("broken")));

    writeFile("\"value\"=\"before any key\"\n");
    // The root key opens even without a file, so this Corrupt comes from the value that precedes
    // any section.
    EXPECT_EQ(store.openKey(RootKey::LocalMachine, {}), Status::Corrupt);
    writeFile("[HKEY_NOWHERE\\a]\n");
    EXPECT_EQ(store.openKey(RootKey::LocalMachine, {}), Status::Corrupt);
}

TEST_F(RegistryStoreTest, UnwritableFolderIsAccessDenied)
{
    // A regular file in place of the folder: nothing can be created below it, whoever runs the test.
    writeFile("");
    Store store(path() + QStringLiteral("/registry.conf"));
    EXPECT_EQ(store.createKey(RootKey::LocalMachine, QStringLiteral("a")), Status::AccessDenied);
}

TEST(RegistryStorePath, PelkRegistryOverridesTheDefaultFile)
{
    // Null when the variable is not set, which the end of the test tells apart from an empty one.
    // The checks between are EXPECT, so a failure still reaches the lines that put the environment
    // back.
    const QByteArray saved = qgetenv("PELK_REGISTRY");
    qputenv("PELK_REGISTRY", "/tmp/somewhere/reg.conf");
    EXPECT_EQ(Store::defaultPath(), "/tmp/somewhere/reg.conf");
    // The default argument is evaluated at each call, so a Store made now follows the variable as
    // it is now.
    EXPECT_EQ(Store().fileName(), "/tmp/somewhere/reg.conf");
    qunsetenv("PELK_REGISTRY");
    EXPECT_EQ(Store::defaultPath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                        + QStringLiteral("/pelk/registry.conf"));
    if (!saved.isNull())
        qputenv("PELK_REGISTRY", saved);
}

TEST(RegistryStoreNames, RootKeyNamesReadWithoutRegardToCase)
{
    EXPECT_EQ(rootKeyFromName(QStringLiteral("hkey_local_machine")), RootKey::LocalMachine);
    EXPECT_EQ(rootKeyFromName(QStringLiteral("HKEY_DYN_DATA")), RootKey::DynData);
    EXPECT_EQ(rootKeyFromName(QStringLiteral("HKLM")), std::nullopt);
    // Surrounding spaces are not trimmed here, although a section line in the file may have them
    // around its brackets.
    EXPECT_EQ(rootKeyFromName(QStringLiteral(" HKEY_USERS")), std::nullopt);
    EXPECT_EQ(rootKeyName(RootKey::CurrentConfig), "HKEY_CURRENT_CONFIG");
}

} // namespace
