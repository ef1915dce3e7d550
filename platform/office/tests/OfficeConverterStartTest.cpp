// SPDX-License-Identifier: GPL-3.0-or-later
// How the converter starts the office program and hands on its result, against the stub office
// program (see OfficeEditorStub.cpp): the program runs under the umask 022 whatever the caller's, so
// that what it makes in the machine's shared folders stays usable by the other accounts, and the
// converted copy is made private by the converter itself.
#include "OfficeConverter.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using pelk::office::OfficeConverter;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

class ConverterStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("record")));
        ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("out")));
        qputenv("PELK_SOFFICE", PELK_EDITOR_STUB);
        qputenv("PELK_STUB_RECORD", QFile::encodeName(work.filePath(QStringLiteral("record"))));
        m_umask = ::umask(022);
    }

    void TearDown() override
    {
        qunsetenv("PELK_SOFFICE");
        qunsetenv("PELK_STUB_RECORD");
        ::umask(m_umask);
    }

    QString record(const char *name) const { return work.filePath(QStringLiteral("record/") + QLatin1String(name)); }

    QTemporaryDir work;

private:
    mode_t m_umask = 022;
};

} // namespace

TEST_F(ConverterStart, TheOfficeProgramRunsUnderTheUmask022AndTheCopyIsTheUsersAlone)
{
    struct Row
    {
        const char *name;
        mode_t callers;
    };
    // A root's 077 or 027 would make LibreOffice's machine-wide caches root's alone; a laxer one
    // would let others write them.
    const Row rows[] = {
        {"private", 077},
        {"group may read", 027},
        {"usual", 022},
        {"group may write", 002},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(work.filePath(QStringLiteral("record"))).removeRecursively();
        ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("record")));
        ::umask(row.callers);
        const QString input = work.filePath(QStringLiteral("旧合同.doc"));
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("legacy");
        file.close();
        const QString out = work.filePath(QStringLiteral("out"));
        // A copy of an earlier conversion goes: the new one takes its name.
        QFile earlier(out + QStringLiteral("/旧合同.pdf"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();

        const OfficeConverter converter;
        ASSERT_TRUE(converter.available());
        QString made;
        try {
            made = converter.convert(input, QStringLiteral("pdf:writer_pdf_Export"), out);
        } catch (const pelk::Error &e) {
            FAIL() << e.what();
        }
        EXPECT_EQ(made, out + QStringLiteral("/旧合同.pdf"));
        EXPECT_EQ(contentOf(made).toStdString(), "converted");
        EXPECT_EQ(modeOf(made), mode_t(0600));
        // The office program ran under 022, with a private profile, and wrote into a folder the
        // converter made private, which is gone with the call.
        EXPECT_EQ(contentOf(record("umask.txt")).toStdString(), "22");
        EXPECT_EQ(contentOf(record("profile-mode.txt")).toStdString(), "700");
        EXPECT_EQ(contentOf(record("outdir-mode.txt")).toStdString(), "700");
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("旧合同.pdf")});
        // The caller's own umask is left as it was.
        EXPECT_EQ(::umask(row.callers), row.callers);
    }
}
