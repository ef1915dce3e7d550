// SPDX-License-Identifier: GPL-3.0-or-later
// The template property set inside Word and Excel documents, written and read back through the
// document updater on the installed start documents: configurations in pieces, names in another
// letter case, files that keep no properties, unknown types and a configuration that lost a piece.
#include "clsTplHelper.h"

#include "PcuGeneralItems.h"
#include "PuDocUpdater.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kTypeRefused = QStringLiteral("System does not support specified File Type.");

// A file that cannot be opened gives an empty array and reports nothing.
QByteArray Bytes(const QString &sPath)
{
    QFile file(sPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Col(const QString &sRowXml, const QString &sName)
{
    PcuGeneralItems row;
    row.Parse(sRowXml);
    return row.GetItemValueByName(sName);
}

// A configuration text of that many characters, not repeating within a piece.
QString Config(qsizetype nLength)
{
    QString text;
    // Every seventh character, starting with the first, is Chinese, the others are letters chosen
    // by position: Config(8) is 条bcdefg条. A shorter text is the beginning of a longer one, so
    // comparisons also have to settle the length.
    for (qsizetype i = 0; i < nLength; ++i)
        text += QChar(i % 7 == 0 ? u'条' : QChar(u'a' + char16_t(i % 26)));
    return text;
}

class TplProperties : public ::testing::Test
{
protected:
    // The counter gives each copy its own name (tpl1.docx, tpl2.docx), since QFile::copy refuses
    // an existing target. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    QString StartCopy(const char *sExt)
    {
        const QString path = dir.filePath(QStringLiteral("tpl%1.").arg(++made) + QLatin1String(sExt));
        EXPECT_TRUE(QFile::copy(QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/tpl_") + QLatin1String(sExt) +
                                    QStringLiteral(".dat"),
                                path));
        // The copy inherits the permissions of the installed file, so writing is allowed
        // explicitly.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    static QString Property(qint32 nType, const QString &sFile, const QString &sName)
    {
        PuDocUpdater updater;
        QVariant value;
        return updater.GetDocProperty(PCL_DOC_EDIT_DOCTYPE_ENUM(nType), sFile, sName, value) == 0 ? value.toString()
                                                                                                 : QStringLiteral("<none>");
    }

    QTemporaryDir dir;
    int made = 0;
    clsTplHelper helper;
};

TEST_F(TplProperties, ConfigurationsOfAnyLengthComeBackWholeFromWordAndExcel)
{
    struct Case
    {
        const char *name;
        qsizetype length;
        const char *pieces;
    };
    // A piece holds 250 characters: 251 needs a second piece for one character, 600 splits into
    // 250, 250 and 100, and 3000 makes exactly 12. An empty configuration still counts one piece.
    // Twelve pieces also bring property names with two-digit numbers.
    const Case cases[] = {
        {"empty", 0, "1"},      {"one full piece", 250, "1"}, {"one character more", 251, "2"},
        {"three pieces", 600, "3"}, {"beyond ten pieces", 3000, "12"},
    };
    // Both document kinds run through all the lengths, each time on a fresh copy, so no pieces of
    // an earlier case can be left in the file.
    for (const auto &[ext, type] : {std::pair{"docx", PDED_WORD_DOC}, std::pair{"xlsx", PDED_EXCEL_XLS}}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(ext) + ", " + c.name);
            const QString file = StartCopy(ext);
            const QString config = Config(c.length);
            ASSERT_TRUE(helper.SetTplProperties(type, file, QStringLiteral("委托合同"), config)) << helper.GetLastError().toStdString();
            EXPECT_EQ(Property(type, file, QStringLiteral("$VMBT_CONFIG_CNT")), QLatin1String(c.pieces));
            EXPECT_EQ(Property(type, file, QStringLiteral("$VMBT_TYPE")), QStringLiteral("1"));
            EXPECT_EQ(Property(type, file, QStringLiteral("$VMBT_VER")), QStringLiteral("1.0"));
            // Piece numbers start at 1, so the second piece holds just the one character beyond
            // 250.
            if (c.length == 251) {
                EXPECT_EQ(Property(type, file, QStringLiteral("$VMBT_CONFIG_2")), config.right(1));
            }
            QString props;
            QString joined;
            ASSERT_TRUE(helper.GetTplProperties_Doc(file, type, props, joined)) << helper.GetLastError().toStdString();
            EXPECT_EQ(joined, config);
            // The configuration comes back twice, as the separate output and as a column of the
            // row, and both must be whole.
            EXPECT_EQ(Col(props, QStringLiteral("tpl_config")), config);
            EXPECT_EQ(Col(props, QStringLiteral("tpl_name")), QStringLiteral("委托合同"));
        }
    }
}

// 900 characters make four pieces and 260 make two (250 and 10). Reading must stop at the new
// count, or text of the old third and fourth pieces would be appended.
TEST_F(TplProperties, AShorterConfigurationOverALongerOneReadsAsItsOwnCount)
{
    const QString file = StartCopy("docx");
    ASSERT_TRUE(helper.SetTplProperties(PDED_WORD_DOC, file, QStringLiteral("甲"), Config(900)));
    ASSERT_TRUE(helper.SetTplProperties(PDED_WORD_DOC, file, QStringLiteral("乙"), Config(260)));
    QString props;
    QString joined;
    ASSERT_TRUE(helper.GetTplProperties_Doc(file, PDED_WORD_DOC, props, joined));
    EXPECT_EQ(joined, Config(260));
    EXPECT_EQ(Col(props, QStringLiteral("tpl_name")), QStringLiteral("乙"));
}

TEST_F(TplProperties, NamesWrittenInAnotherCaseAreFound)
{
    const QString file = StartCopy("docx");
    PuDocUpdater updater;
    // Written through the updater directly, so that the names keep their odd letter case. The two
    // pieces are no XML by themselves, only joined do they give a complete element.
    ASSERT_TRUE(updater.SetDocProperties(PDED_WORD_DOC, file,
                                         QStringLiteral("<row><col name='$vmbt_title' value='小写标题'/>"
                                                        "<col name='$Vmbt_Author' value='张三'/>"
                                                        "<col name='$vmbt_config_cnt' value='2'/>"
                                                        "<col name='$vmbt_config_1' value='&lt;r'/>"
                                                        "<col name='$VMBT_config_2' value='/&gt;'/></row>")))
        << updater.GetLastError().toStdString();
    QString props;
    QString joined;
    ASSERT_TRUE(helper.GetTplProperties_Doc(file, PDED_WORD_DOC, props, joined)) << helper.GetLastError().toStdString();
    EXPECT_EQ(Col(props, QStringLiteral("tpl_name")), QStringLiteral("小写标题"));
    EXPECT_EQ(Col(props, QStringLiteral("tpl_author")), QStringLiteral("张三"));
    EXPECT_EQ(joined, QStringLiteral("<r/>"));
}

// For these types, writing reports success without touching the file, and reading reports success
// with empty values. Callers need not treat them as errors.
TEST_F(TplProperties, RtfAndTextFilesStayAsTheyAreAndReadEmpty)
{
    for (const auto &[ext, type] : {std::pair{"rtf", PDED_TEXT_RTF}, std::pair{"txt", PDED_TEXT_TXT}}) {
        SCOPED_TRACE(ext);
        const QString file = StartCopy(ext);
        const QByteArray before = Bytes(file);
        ASSERT_TRUE(helper.SetTplProperties(type, file, QStringLiteral("函"), Config(600))) << helper.GetLastError().toStdString();
        EXPECT_EQ(Bytes(file), before);
        // Stale contents prove that reading clears its outputs even when there is nothing to read.
        QString props = QStringLiteral("stale");
        QString joined = QStringLiteral("stale");
        ASSERT_TRUE(helper.GetTplProperties_Doc(file, type, props, joined)) << helper.GetLastError().toStdString();
        EXPECT_EQ(joined, QString());
        EXPECT_EQ(Col(props, QStringLiteral("tpl_name")), QString());
    }
}

// Both refusals have to leave the joined text empty, so a caller that overlooks the result does
// not get a partial configuration.
TEST_F(TplProperties, AnUnknownTypeAndALostPieceAreRefused)
{
    const QString file = StartCopy("docx");
    EXPECT_FALSE(helper.SetTplProperties(5, file, QStringLiteral("x"), QString()));
    EXPECT_EQ(helper.GetLastError(), kTypeRefused);
    QString props = QStringLiteral("stale");
    QString joined = QStringLiteral("stale");
    EXPECT_FALSE(helper.GetTplProperties_Doc(file, PCL_DOC_EDIT_DOCTYPE_ENUM(5), props, joined));
    EXPECT_EQ(helper.GetLastError(), kTypeRefused);
    EXPECT_EQ(props, QString());
    EXPECT_EQ(joined, QString());

    // Three pieces announced, the third gone: nothing comes back that could be stored as whole.
    PuDocUpdater updater;
    ASSERT_TRUE(updater.SetDocProperties(PDED_WORD_DOC, file,
                                         QStringLiteral("<row><col name='$VMBT_CONFIG_CNT' value='3'/>"
                                                        "<col name='$VMBT_CONFIG_1' value='a'/><col name='$VMBT_CONFIG_2' value='b'/></row>")));
    EXPECT_FALSE(helper.GetTplProperties_Doc(file, PDED_WORD_DOC, props, joined));
    // The message names the first piece that is missing and the announced count, here 3 of 3.
    EXPECT_EQ(helper.GetLastError(),
              QStringLiteral("文档的模板配置不完整：缺少第 3 段（共 3 段）。"));
    // Pieces 1 and 2 could be read, yet neither a nor b is handed back.
    EXPECT_EQ(joined, QString());
}

TEST(TplFileNames, StoredNamesBecomePlainFilesOfOneFolder)
{
    struct Case
    {
        const char *name;
        QString stored;
        QString plain;
    };
    // Length is limited twice, and the extension survives both cuts. 120 characters is the limit
    // for the plain letters; for Chinese the bytes decide: 78 times 3 plus 5 is 239, while a 79th
    // character would give 242.
    const Case cases[] = {
        {"invalid characters", QStringLiteral("a?b.docx"), QStringLiteral("a_b.docx")},
        {"a path upwards", QStringLiteral("../../etc/passwd.txt"), QStringLiteral("___etc_passwd.txt")},
        {"leading dots", QStringLiteral("...hidden.rtf"), QStringLiteral("hidden.rtf")},
        {"control characters", QStringLiteral("a\tb\nc.txt"), QStringLiteral("abc.txt")},
        {"a long name", QString(300, u'x') + QStringLiteral(".docx"), QString(120, u'x') + QStringLiteral(".docx")},
        // 78 characters of three bytes and ".docx": the most of 240 bytes.
        {"a long Chinese name", QString(300, u'长') + QStringLiteral(".docx"), QString(78, u'长') + QStringLiteral(".docx")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clsTplHelper::PlainFileName(c.stored), c.plain);
    }
    // Once dots and control characters are removed, neither name has anything left, so the
    // function throws and does not return an empty name.
    EXPECT_ANY_THROW(clsTplHelper::PlainFileName(QStringLiteral("..")));
    EXPECT_ANY_THROW(clsTplHelper::PlainFileName(QStringLiteral("\t.")));
}

} // namespace
