// SPDX-License-Identifier: GPL-3.0-or-later
// LibreOffice stays usable for every account after root converted a file first under a private umask:
// what LibreOffice makes for the whole machine (its extension cache) is not root's alone.
#include "OfficeConverter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The account the second conversion runs as: nobody, which owns nothing of the machine's.
constexpr uid_t kOtherUid = 65534;
constexpr gid_t kOtherGid = 65534;

} // namespace

TEST(OfficeConverterAccounts, AnotherAccountConvertsAfterRootsFirstConversionUnderUmask077)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root makes LibreOffice's machine-wide cache and can convert as another account";
    ASSERT_TRUE(pelk::office::OfficeConverter::isAvailable()) << "LibreOffice (soffice) is not installed: run scripts/install-deps";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // The other account reads the input and writes into a folder of its own here.
    ASSERT_TRUE(QFile::setPermissions(work.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                       QFile::ExeGroup));
    const QString input = work.filePath(QStringLiteral("委托代理协议.txt"));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("委托代理协议\n");
    file.close();
    ASSERT_TRUE(QFile::setPermissions(input, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup));
    ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("root")));
    ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("user")));
    ASSERT_EQ(::chown(QFile::encodeName(work.filePath(QStringLiteral("user"))).constData(), kOtherUid, kOtherGid), 0);

    QProcess run;
    run.start(QStringLiteral(PELK_OFFICE_CONVERT_AS),
              {input, work.path(), QString::number(kOtherUid), QString::number(kOtherGid)});
    ASSERT_TRUE(run.waitForFinished(900000));
    const QString said = QString::fromLocal8Bit(run.readAllStandardError());
    if (run.exitStatus() == QProcess::NormalExit && run.exitCode() == 77)
        GTEST_SKIP() << "this machine gives no mount namespace, in which the test lays an empty cache: " << said.toStdString();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("root/委托代理协议.pdf"))).isFile());
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("user/委托代理协议.pdf"))).isFile());
}
