// SPDX-License-Identifier: GPL-3.0-or-later
#include "QcuErrObject.h"
#include "QcuGeneralItems.h"
#include "QcuOption.h"
#include "QcuRegistry.h"
#include "QcuUtils.h"
#include "VantprepThisUtils.h"

#include "PcuOption.h"

#include "PelkError.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kTwoSections = QStringLiteral("<config><section id=\"general\"><group id=\"database\">"
                                            "<option name=\"svr\" value=\"db1\"/><option name=\"empty\" value=\"\"/>"
                                            "</group></section><section id=\"other\"/></config>");

TEST(QcuOption, SavesOnlyTheRequestedSectionsTheTreeHas)
{
    const struct
    {
        const char *name;
        QStringList sections;
        int written;
    } cases[] = {
        {"missing section", {QStringLiteral("user")}, 0},
        {"one present, one missing", {QStringLiteral("general"), QStringLiteral("user")}, 1},
        {"an empty id saves all", {QString()}, 2},
    };
    for (const auto &c : cases) {
        QcuOption option;
        ASSERT_TRUE(option.LoadOptionFromXml(kTwoSections));
        QString xml;
        ASSERT_TRUE(option.SaveOptionsToXml(xml, c.sections)) << c.name;
        QcuOption reread;
        ASSERT_TRUE(reread.LoadOptionFromXml(xml)) << c.name;
        QString back;
        reread.SaveOptionToXml(back);
        EXPECT_EQ(xml.count(QStringLiteral("<section")), c.written) << c.name << ": " << xml.toStdString();
        EXPECT_FALSE(xml.contains(u"\"user\"")) << c.name;

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pelk.cfg"));
        ASSERT_TRUE(option.SaveOptions(file, c.sections)) << option.GetLastError().toStdString();
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(saved.readAll()).count(QStringLiteral("<section")), c.written) << c.name;
    }
    // Where the common tree makes the missing section and writes it empty.
    PcuOption common;
    ASSERT_TRUE(common.LoadOptionFromXml(kTwoSections));
    QString xml;
    ASSERT_TRUE(common.SaveOptionsToXml(xml, {QStringLiteral("user")}));
    EXPECT_TRUE(xml.contains(u"\"user\""));
}

// A save into a file puts the sections into the file's frame: comments stay where they stood, a
// section replaces the one of its id, a section the save leaves out goes, a new one comes last; the
// whole laid out indented, a value held as text untouched.
TEST(QcuOption, ASaveKeepsTheFilesCommentsAndIndentsIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pelk.cfg"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<!-- before -->\n<config><!-- the firm's database -->"
                "<section id=\"general\"><group id=\"database\"><!-- kept --><option name=\"svr\" value=\"db1\"/>"
                "<option name=\"note\"> a text </option></group></section><!-- about other -->"
                "<section id=\"other\"/></config>");
    }
    QcuOption option;
    ASSERT_TRUE(option.LoadOption(file)) << option.GetLastError().toStdString();
    ASSERT_TRUE(option.SetOption(QStringLiteral("svr"), QStringLiteral("db2"), QStringLiteral("general"),
                                 QStringLiteral("database")));
    ASSERT_TRUE(option.RemoveSection(QStringLiteral("other")));
    ASSERT_TRUE(option.SetOption(QStringLiteral("o"), QStringLiteral("1"), QStringLiteral("new"), QStringLiteral("g")));
    ASSERT_TRUE(option.SaveOption(file)) << option.GetLastError().toStdString();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!-- before -->\n"
                             "<config>\n"
                             "  <!-- the firm's database -->\n"
                             "  <section id=\"general\">\n"
                             "    <group id=\"database\">\n"
                             "      <!-- kept -->\n"
                             "      <option name=\"svr\" value=\"db2\"/>\n"
                             "      <option name=\"note\"> a text </option>\n"
                             "    </group>\n"
                             "  </section>\n"
                             "  <!-- about other -->\n"
                             "  <section id=\"new\">\n"
                             "    <group id=\"g\">\n"
                             "      <option name=\"o\" value=\"1\"/>\n"
                             "    </group>\n"
                             "  </section>\n"
                             "</config>\n"));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".bak")));
    // Read back as before, the text value included; a second save changes nothing.
    QcuOption reread;
    ASSERT_TRUE(reread.LoadOption(file)) << reread.GetLastError().toStdString();
    EXPECT_EQ(reread.GetOption(QStringLiteral("note"), QStringLiteral("general"), QStringLiteral("database")), u" a text ");
    QFile first(file);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray once = first.readAll();
    first.close();
    ASSERT_TRUE(reread.SaveOption(file)) << reread.GetLastError().toStdString();
    QFile second(file);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), once);
}

TEST(QcuOption, GroupOptionsComeAsAListEmptyForAMissingGroup)
{
    QcuOption option;
    ASSERT_TRUE(option.LoadOptionFromXml(kTwoSections));
    const struct
    {
        const char *name;
        const char *group;
        int count;
    } cases[] = {{"missing group", "nothing", 0}, {"a value-less option is left out", "database", 1}};
    for (const auto &c : cases) {
        const QcuGeneralItemsPtr items = option.GetGroupOptions(QStringLiteral("general"), QString::fromLatin1(c.group));
        ASSERT_NE(items, nullptr) << c.name;
        EXPECT_EQ(items->Count(), c.count) << c.name;
    }
    EXPECT_EQ(option.GetGroupOptions(QStringLiteral("general"), QStringLiteral("database"))->GetItemValueByName(QStringLiteral("svr")),
              u"db1");
}

TEST(QcuClasses, StoredErrorsCarryTheirPrefix)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.cfg"));
    QcuOption option;
    EXPECT_FALSE(option.LoadOption(missing, QStringLiteral("general")));
    QcuRegistry registry;
    QString xml;
    EXPECT_FALSE(registry.GetKeyValuesToXml(QStringLiteral("Software\\x"), xml));
    const struct
    {
        const char *name;
        QString message;
        QString expected;
    } cases[] = {
        {"option tree", option.GetLastError(), QStringLiteral("QcuOption: Option file not found - ") + missing + u'.'},
        {"registry", registry.GetLastError(), QStringLiteral("QcuRegistry: Invalid registry key name.")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.message, c.expected) << c.name;
    try {
        option.RaiseLastError();
        ADD_FAILURE() << "nothing raised";
    } catch (const pelk::Error &e) {
        EXPECT_EQ(e.description(), cases[0].expected);
    }
    EXPECT_EQ(option.GetOption(QStringLiteral("svr"), QStringLiteral("general"), QStringLiteral("database"),
                               QStringLiteral("(LOCAL)")),
              u"(LOCAL)");
}

TEST(QcuErrObject, StoresBehindItsPrefixWithTheDefaultSourceAndRaisesItsOwnSource)
{
    QcuErrObject holder;
    EXPECT_FALSE(holder.Raise());
    EXPECT_EQ(holder.GetErrorMsg(), u"");
    holder.SetDefaultErrorInfo(QStringLiteral("vantprep"), QStringLiteral("QcuOption: "));
    const struct
    {
        const char *name;
        qint32 number;
        const char *source;
        QString message;
        QString storedSource;
    } cases[] = {
        {"own failure", -1, "", QStringLiteral("QcuOption: broken"), QStringLiteral("vantprep")},
        {"numbered", 5, "xml", QStringLiteral("QcuOption: broken(ERR#: 5)"), QStringLiteral("xml")},
    };
    for (const auto &c : cases) {
        try {
            throw pelk::Error(c.number, QStringLiteral("broken"), QString::fromLatin1(c.source));
        } catch (...) {
            holder.SetError();
        }
        EXPECT_EQ(holder.GetErrorMsg(), c.message) << c.name;
        EXPECT_EQ(holder.Source().toString(), c.storedSource) << c.name;
        try {
            holder.Raise();
            ADD_FAILURE() << c.name;
        } catch (const pelk::Error &e) {
            EXPECT_EQ(e.source().toString(), c.storedSource) << c.name;
            EXPECT_EQ(e.number(), c.number) << c.name;
        }
    }
    holder.Clear();
    EXPECT_EQ(holder.Number(), 0);
}

TEST(QcuGeneralItems, KeepsATagNoRootAttributesAndReadsOnlyTheItemTag)
{
    const struct
    {
        const char *name;
        const char *xml;
        const char *itemTag;
        bool parsed;
        int count;
    } cases[] = {
        {"root attributes ignored", "<group a=\"1\"><option name=\"x\" value=\"1\"/></group>", "option", true, 1},
        {"other children and nameless items skipped",
         "<group><item name=\"y\" value=\"2\"/><option value=\"3\"/><option name=\"\"/><option name=\"z\"> 4 </option></group>",
         "option", true, 1},
        {"no item tag fails", "<group><item name=\"y\" value=\"2\"/></group>", "", false, 0},
        {"blank text is an empty list", "   ", "option", true, 0},
        {"a name twice under its key fails", "<group><option name=\"a\"/><option name=\"A\"/></group>", "key", false, 0},
    };
    for (const auto &c : cases) {
        QcuGeneralItems items;
        items.SetTag(QStringLiteral("kept"));
        const bool byKey = QByteArray(c.itemTag) == "key";
        const QString tag = byKey ? QStringLiteral("option") : QString::fromLatin1(c.itemTag);
        EXPECT_EQ(items.Parse(QString::fromUtf8(c.xml), byKey, tag), c.parsed) << c.name;
        EXPECT_EQ(items.Count(), c.count) << c.name;
        EXPECT_EQ(items.Tag(), u"kept") << c.name;
        QString saved;
        ASSERT_TRUE(items.Save(saved)) << c.name;
        EXPECT_FALSE(saved.contains(u"a=\"1\"")) << c.name << saved.toStdString();
    }
    QcuGeneralItems parsed;
    ASSERT_TRUE(parsed.Parse(QStringLiteral("<group><option name=\"z\"> 4 </option></group>")));
    EXPECT_EQ(parsed.GetItemValueByName(QStringLiteral("z")), u"4");
    EXPECT_EQ(parsed.GetItemValueByName(QStringLiteral("none")), u"");

    QcuGeneralItems keyed;
    ASSERT_TRUE(keyed.Parse(QStringLiteral("<group><option name=\"svr\" value=\"1\"/><option name=\"SVR\" value=\"2\"/></group>")));
    QcuGeneralItems byName;
    ASSERT_TRUE(byName.Parse(QStringLiteral("<group><option name=\"a\" value=\"1\"/></group>"), true));
    byName.SetTag(QStringLiteral("t"));
    QcuGeneralItems copy;
    EXPECT_TRUE(copy.CopyFrom(byName));
    EXPECT_EQ(copy.Tag(), u"t");
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_THROW(copy.Item(QStringLiteral("a")), pelk::Error);
    keyed.RemoveItemByName(QStringLiteral("svr"));
    EXPECT_EQ(keyed.Count(), 0);
}

TEST(QcuUtils, GuidFormatsAndTheProgramFolder)
{
    const struct
    {
        const char *name;
        qint32 format;
        const char *pattern;
    } cases[] = {
        {"braced", 0, "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"},
        {"digits alone", 1, "^[0-9A-F]{32}$"},
    };
    for (const auto &c : cases) {
        const QString guid = QcuUtils().QcuGenerateGUID(c.format);
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.pattern)).match(guid).hasMatch()) << c.name << guid.toStdString();
        EXPECT_EQ(QcuOption().GenerateGUID(c.format).size(), guid.size()) << c.name;
    }
    const QString folder = vantprep::ThisUtils::GetAppPath();
    EXPECT_TRUE(folder.endsWith(u'/'));
    EXPECT_FALSE(folder.endsWith(QStringLiteral("//")));
    EXPECT_TRUE(vantprep::ThisUtils::FileExists(folder + QStringLiteral("PelkVantprepRulesTests")));
}

} // namespace
