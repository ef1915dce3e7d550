// SPDX-License-Identifier: GPL-3.0-or-later
// The template library without a database: its identity, the command table with its configuration,
// and the answers of the command protocol.
#include "TplLib.h"

#include "XmlUtils.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only the message goes through EscapeXml, because callers put raw command XML into it and its
// quotes and brackets would break the row. errnoText is inserted as it stands, so it must be plain
// text such as -1.
QString ErrorRow(const QString &errnoText, const QString &message)
{
    return QStringLiteral("<row id='error'><col name='errno' value='") + errnoText +
           QStringLiteral("'/><col name='errmsg' value='") + XmlUtils::EscapeXml(message) + QStringLiteral("'/></row>");
}

// A library initialised from a configuration section holding sGroups.
class TplLibConfigured : public ::testing::Test
{
protected:
    // A failed ASSERT here leaves only this helper, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a library that was not
    // initialised.
    void Init(const QString &sGroups)
    {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("tpllib.cfg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // sGroups takes the place of %1 inside the one section. The bytes are UTF-8 to agree with
        // the XML declaration, so Chinese captions come through.
        file.write(QStringLiteral("<?xml version='1.0' encoding='UTF-8'?><config><section id='tpllib'>%1</section></config>")
                       .arg(sGroups)
                       .toUtf8());
        // Closing flushes the buffered text to disk, so Initialize reads the complete file.
        file.close();
        // QTemporaryDir::path() has no slash at its end, so one is added to the folder handed
        // over. Both options must be set before Initialize, which finds its file through them.
        lib.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
        lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("tpllib.cfg"));
        ASSERT_TRUE(lib.Initialize()) << lib.GetLastError().toStdString();
    }

    // Declared before lib, so the library is destroyed first, while the folder still exists.
    QTemporaryDir dir;
    TplLib lib;
};

// Neither SetOption nor Initialize is called: identity, lists and module information are answered
// by a freshly constructed library. The XML answers are compared as whole strings, so element
// order and quoting count too.
TEST(TplLibIdentity, AnswersItsModuleInformationAndLists)
{
    TplLib lib;
    EXPECT_EQ(lib.ModuleGUID(), QStringLiteral("{D252F7B6-F1C3-4f2f-8664-C7B599901252}"));
    EXPECT_EQ(lib.ModuleName(), QStringLiteral("鹭汀衡卷引擎3"));
    EXPECT_EQ(lib.ModuleTitle(), QStringLiteral("鹭汀衡卷引擎3"));
    EXPECT_EQ(lib.ModuleDesc(), QStringLiteral("鹭汀衡卷引擎3"));
    EXPECT_EQ(lib.ModuleObject(), QStringLiteral("PelkCmdEngine3.TplLib"));
    EXPECT_EQ(lib.ModuleType(), PELK_MODULETYPE_EXTTYPE1);
    QString lists;
    EXPECT_TRUE(lib.GetLookupDataList(lists));
    EXPECT_EQ(lists, QStringLiteral("<list><item name='s_s_doc_file_type'/><item name='s_s_doc_type'/>"
                                    "<item name='d_emp'/></list>"));
    QString info;
    EXPECT_TRUE(lib.GetModuleInfo(info));
    EXPECT_EQ(info, QStringLiteral("<moduleinfo><info name='guid' value='{D252F7B6-F1C3-4f2f-8664-C7B599901252}'/>"
                                   "<info name='name' value='鹭汀衡卷引擎3'/><info name='title' value='鹭汀衡卷引擎3'/>"
                                   "<info name='object' value='PelkCmdEngine3.TplLib'/>"
                                   "<info name='desc' value='鹭汀衡卷引擎3'/></moduleinfo>"));
}

// Being accepted and being run are separate answers. CanHandleCmd can say true, as for
// tpl.importlib, while HandleCmd still returns the error row for an unsupported command.
TEST_F(TplLibConfigured, AnswersEveryCommandXmlWithItsResultAndErrorRow)
{
    // Only tpl.new gets a group. The absence of a tpl.viewsample group is what makes the sample
    // case below expect a refusal.
    ASSERT_NO_FATAL_FAILURE(Init(QStringLiteral("<group id='tpl.new'><option name='caption' value='新建模板'/></group>")));
    struct Case
    {
        const char *name;
        QString xml;
        bool canHandle;
        // Empty means that no error text may be set. The sample case comes right after the
        // malformed one, so it also shows that the earlier error text does not linger.
        QString canHandleError;
        QString errorRow;
    };
    // The refusal repeats the complete command text, even when that text is malformed XML, so each
    // case builds its expected row from its own input.
    const auto unsupported = [](const QString &xml) {
        return ErrorRow(QStringLiteral("-1"), QStringLiteral("系统不支持该命令：") + xml);
    };
    // This is well-formed and has a name attribute, but on the option and not on cmd itself, so it
    // counts as a command without a name.
    const QString noName = QStringLiteral("<cmd><option name='guid' value='{1}'/></cmd>");
    const QString malformed = QStringLiteral("<cmd name='tpl.new'");
    const QString sample = QStringLiteral("<cmd name='tpl.viewsample'/>");
    const QString importLib = QStringLiteral("<cmd name='tpl.importlib'/>");
    const QString exportFile = QStringLiteral("<cmd name='tpl.exportfile'/>");
    const QString foreign = QStringLiteral("<cmd name='mat.new'/>");
    const Case cases[] = {
        {"the placeholder", QStringLiteral("<cmd name='tpl.gettpl'/>"), true, {},
         ErrorRow(QStringLiteral("-1"), QStringLiteral("Not implemented yet..."))},
        {"a name in capitals", QStringLiteral("<cmd name='TPL.GETTPL'/>"), true, {},
         ErrorRow(QStringLiteral("-1"), QStringLiteral("Not implemented yet..."))},
        {"no name", noName, false, QStringLiteral("Invalid command format - ") + noName, unsupported(noName)},
        {"malformed XML", malformed, false, QStringLiteral("Invalid command format - ") + malformed, unsupported(malformed)},
        {"the sample, disabled", sample, false, {}, unsupported(sample)},
        {"accepted but not run: import", importLib, true, {}, unsupported(importLib)},
        {"accepted but not run: export", exportFile, true, {}, unsupported(exportFile)},
        {"another family", foreign, false, {}, unsupported(foreign)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lib.CanHandleCmd(c.xml), c.canHandle);
        // Read before HandleCmd runs, so that the text belongs to CanHandleCmd alone.
        EXPECT_EQ(lib.GetLastError(), c.canHandleError);
        // Filled beforehand to prove that HandleCmd replaces the old content and does not append
        // to it or leave it.
        QString result = QStringLiteral("stale");
        EXPECT_EQ(lib.HandleCmd(c.xml, result, nullptr), RCR_RESULT_ERROR);
        EXPECT_EQ(result, c.errorRow);
    }
}

// A group with a caption turns CanHandleCmd for the sample from false to true, but HandleCmd
// answers the same refusal as without it.
TEST_F(TplLibConfigured, TheSampleRunsOnlyWhenConfiguredAndThenIsStillRefused)
{
    ASSERT_NO_FATAL_FAILURE(Init(QStringLiteral("<group id='tpl.viewsample'><option name='caption' value='样例'/></group>")));
    const QString sample = QStringLiteral("<cmd name='tpl.viewsample'/>");
    EXPECT_TRUE(lib.CanHandleCmd(sample));
    QString result;
    EXPECT_EQ(lib.HandleCmd(sample, result, nullptr), RCR_RESULT_ERROR);
    EXPECT_EQ(result, ErrorRow(QStringLiteral("-1"), QStringLiteral("系统不支持该命令：") + sample));
}

TEST_F(TplLibConfigured, AnEmptyValueConfiguresNothing)
{
    // The group is present but its only value is one blank, which counts as no configuration at
    // all.
    ASSERT_NO_FATAL_FAILURE(Init(QStringLiteral("<group id='tpl.viewsample'><option name='caption' value=' '/></group>")));
    EXPECT_FALSE(lib.CanHandleCmd(QStringLiteral("<cmd name='tpl.viewsample'/>")));
    // Thirteen commands need no configuration.
    for (const char *name : {"tpl.new", "tpl.edit", "tpl.view", "tpl.editfile", "tpl.viewfile", "tpl.delete",
                             "tpl.gettpl", "tpl.find", "tpl.finditems", "tpl.getfindcondition", "tpl.importfile",
                             "tpl.importlib", "tpl.exportfile"})
        EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='%1'/>").arg(QLatin1String(name)))) << name;
}

// Three outcomes are kept apart: a command with a group gets that group, one without gets true and
// an empty text, and an empty name gets the section. A missing name attribute is an error.
TEST_F(TplLibConfigured, GetCmdInfoAnswersTheGroupOrTheWholeSection)
{
    ASSERT_NO_FATAL_FAILURE(Init(QStringLiteral("<group id='tpl.new'><option name='caption' value='新建模板'/></group>")));
    QString info;
    EXPECT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name='tpl.new'/>"), info));
    // The group is written out anew: its id is gone and the single quotes of the file have become
    // double quotes.
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"新建模板\"/></group>"));
    EXPECT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name='tpl.edit'/>"), info));
    // info still held the tpl.new group from the call before, so this also shows that the output
    // is cleared.
    EXPECT_EQ(info, QString());
    EXPECT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name=''/>"), info));
    EXPECT_TRUE(info.contains(QStringLiteral("tpllib"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("新建模板"))) << info.toStdString();
    EXPECT_FALSE(lib.GetCmdInfo(QStringLiteral("<cmd/>"), info));
    EXPECT_EQ(lib.GetLastError(), QStringLiteral("Invalid command format - <cmd/>"));
}

// Name case must not create a second entry: CFGFILE and cfgfile are one option, and the later
// value wins.
TEST(TplLibOptions, SetOptionKeepsOneTrimmedValuePerNameWhateverItsCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("real.cfg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty tpllib section is enough for Initialize to succeed.
    file.write("<config><section id='tpllib'/></config>");
    file.close();
    TplLib lib;
    lib.SetOption(QStringLiteral("@folder_config"), dir.path() + u'/');
    lib.SetOption(QStringLiteral("CFGFILE"), QStringLiteral("  missing.cfg  "));
    lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("  real.cfg  "));
    // Only the second value, trimmed, names the file: the first would fail to load.
    EXPECT_TRUE(lib.Initialize()) << lib.GetLastError().toStdString();
    // The same object is initialised again. The new value has to take effect, so an earlier
    // success does not hide a file that cannot be loaded.
    lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("missing.cfg"));
    EXPECT_FALSE(lib.Initialize());
}

// This reads the configuration in the source tree, so adding a tpl.viewsample group or changing
// the tpl.new caption there makes this test fail.
TEST(TplLibOptions, TheInstalledConfigurationStartsTheLibraryWithoutTheSample)
{
    TplLib lib;
    lib.SetOption(QStringLiteral("@folder_config"), QStringLiteral(PELK_SOURCE_DIR "/runtime/config/"));
    lib.SetOption(QStringLiteral("cfgfile"), QStringLiteral("tpllib.cfg"));
    ASSERT_TRUE(lib.Initialize()) << lib.GetLastError().toStdString();
    EXPECT_FALSE(lib.CanHandleCmd(QStringLiteral("<cmd name='tpl.viewsample'/>")));
    EXPECT_TRUE(lib.CanHandleCmd(QStringLiteral("<cmd name='tpl.find'/>")));
    QString info;
    EXPECT_TRUE(lib.GetCmdInfo(QStringLiteral("<cmd name='tpl.new'/>"), info));
    EXPECT_EQ(info, QStringLiteral("<group><option name=\"caption\" value=\"新建模板\"/></group>"));
}

// The two commands mean the same but order their options differently. The strings stay different
// because the XML is passed through without being normalised.
TEST(TplLibOptions, GenerateCmdStringIsTheCommandXmlItself)
{
    TplLib lib;
    const QString a = QStringLiteral("<cmd name='tpl.edit'><option name='guid' value='{1}'/><option name='x' value='2'/></cmd>");
    const QString b = QStringLiteral("<cmd name='tpl.edit'><option name='x' value='2'/><option name='guid' value='{1}'/></cmd>");
    QString ka;
    QString kb;
    EXPECT_TRUE(lib.GenerateCmdString(a, ka));
    EXPECT_TRUE(lib.GenerateCmdString(b, kb));
    EXPECT_EQ(ka, a);
    EXPECT_NE(ka, kb);
}

} // namespace
