// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's profile starts the installed LibreOffice with its Chinese interface: LibreOffice
// records the interface language it chose in the profile, and one it lacks would not be chosen.
#include "OfficeConverter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The profile in the source tree is only copied, never started from, because LibreOffice writes
// into the profile it runs with.
const QString kTemplate = QStringLiteral(PELK_SOURCE_DIR "/runtime/sysdata/officeprofile");

// Copies files first, then calls itself for each subfolder. It stops at the first failure and
// leaves what was copied so far. QFile::copy does not overwrite, so the target must not hold files
// of the same names.
bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files | QDir::Hidden)) {
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            return false;
    }
    // Without NoDotAndDotDot the list would hold "." and "..", and the recursion would not end.
    for (const QString &name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!copyFolder(source.filePath(name), QDir(to).filePath(name)))
            return false;
    }
    return true;
}

// A setting of a profile's registrymodifications.xcu, empty when it holds none.
QString setting(const QString &profile, const QString &path, const QString &name)
{
    QFile file(profile + QStringLiteral("/user/registrymodifications.xcu"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    QString value;
    bool inItem = false;
    bool inProp = false;
    // atEnd() is also true after a parse error, so a damaged file ends the loop with the value
    // found up to there.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == u"item")
                inItem = reader.attributes().value(QStringLiteral("oor:path")) == path;
            else if (reader.name() == u"prop")
                inProp = inItem && reader.attributes().value(QStringLiteral("oor:name")) == name;
            else if (reader.name() == u"value" && inProp)
                value = reader.readElementText();
        }
    }
    return value;
}

TEST(OfficeProfile, LibreOfficeStartsWithItsChineseInterface)
{
    ASSERT_TRUE(pelk::office::OfficeConverter::isAvailable()) << "LibreOffice is missing: scripts/install-deps";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString profile = dir.filePath(QStringLiteral("profile"));
    ASSERT_TRUE(copyFolder(kTemplate, profile));
    // Checked before the start, so that a template without the setting is told apart from a
    // LibreOffice that does not follow it.
    EXPECT_EQ(setting(profile, QStringLiteral("/org.openoffice.Office.Linguistic/General"), QStringLiteral("UILocale")),
              QStringLiteral("zh-CN"));

    // Under the test's system locale, which alone would choose English.
    QProcess office;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LANGUAGE take precedence over LANG, so either one left in place could decide the
    // language instead.
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    office.setProcessEnvironment(environment);
    office.start(pelk::office::OfficeConverter().program(),
                 {QStringLiteral("--headless"), QStringLiteral("--terminate_after_init"),
                  QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded)});
    // Also false when the program could not be started. The setting is read only after the exit,
    // when LibreOffice has finished writing its profile.
    ASSERT_TRUE(office.waitForFinished(120000));
    ASSERT_EQ(office.exitCode(), 0) << office.readAllStandardError().toStdString();
    EXPECT_EQ(setting(profile, QStringLiteral("/org.openoffice.Setup/L10N"), QStringLiteral("ooLocale")),
              QStringLiteral("zh-CN"))
        << "no Chinese interface installed for LibreOffice: scripts/install-deps";
}

} // namespace
