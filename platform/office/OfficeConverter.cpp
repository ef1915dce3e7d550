// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfficeConverter.h"

#include "OfficeProgramUmask.h"

#include "PelkError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <cstdio>

namespace pelk::office {

namespace {

[[noreturn]] void fail(const QString &description)
{
    throw Error(ErrorNumber::Internal, description);
}

QString findProgram()
{
    const QString configured = qEnvironmentVariable("PELK_SOFFICE");
    if (!configured.isEmpty())
        return QFileInfo(configured).isExecutable() ? QFileInfo(configured).absoluteFilePath() : QString();
    QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    return found;
}

// The settings of the throw-away profile: macros never run (security level "very high", execution
// disabled), and nothing asks a question a headless run cannot answer.
const char profileSettings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="BlockUntrustedRefererLinks" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Save/Document"><prop oor:name="WarnAlienFormat" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

} // namespace

OfficeConverter::OfficeConverter()
    : m_program(findProgram())
{
}

bool OfficeConverter::available() const
{
    return !m_program.isEmpty();
}

bool OfficeConverter::isAvailable()
{
    return !findProgram().isEmpty();
}

QString OfficeConverter::program() const
{
    return m_program;
}

void OfficeConverter::setTimeoutMs(int milliseconds)
{
    m_timeoutMs = milliseconds;
}

QString OfficeConverter::convert(const QString &inputPath, const QString &format, const QString &outputDir) const
{
    if (m_program.isEmpty())
        fail(QStringLiteral("没有安装 LibreOffice，无法转换该文档。"));
    const QFileInfo input(inputPath);
    if (!input.isFile())
        fail(QStringLiteral("文件不存在：%1").arg(inputPath));
    const QFileInfo folder(outputDir);
    if (!folder.isDir())
        fail(QStringLiteral("文件夹不存在：%1").arg(outputDir));
    const QString extension = format.section(u':', 0, 0).trimmed();
    if (extension.isEmpty() || extension.contains(u'/') || extension.contains(u'.'))
        fail(QStringLiteral("无效的转换格式：%1").arg(format));
    const QString output = QDir(folder.absoluteFilePath()).filePath(input.completeBaseName() + u'.' + extension);
    if (QFileInfo(output).absoluteFilePath() == input.absoluteFilePath())
        fail(QStringLiteral("转换后的文件将覆盖原文件：%1").arg(inputPath));
    // A file left from before must not pass for this conversion's result.
    if (QFileInfo::exists(output) && !QFile::remove(output))
        fail(QStringLiteral("无法替换文件：%1").arg(output));

    QTemporaryDir profile;
    if (!profile.isValid())
        fail(QStringLiteral("无法为 LibreOffice 创建临时文件夹：%1").arg(profile.errorString()));
    QDir(profile.path()).mkpath(QStringLiteral("user"));
    QFile settings(profile.filePath(QStringLiteral("user/registrymodifications.xcu")));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(profileSettings) < 0)
        fail(QStringLiteral("无法写入 LibreOffice 的配置文件：%1").arg(settings.errorString()));
    settings.close();
    // Converted copies of case documents are the user's alone: LibreOffice writes into a folder only
    // this call made (mode 0700, beside the target so that the copy is renamed, never copied), and
    // the copy is made the owner's before it takes its name. The office program runs under the
    // umask 022 (OfficeProgramUmask.h); its profile, HOME and these folders are private.
    QTemporaryDir made(QDir(folder.absoluteFilePath()).filePath(QStringLiteral(".pelk-convert-XXXXXX")));
    if (!made.isValid())
        fail(QStringLiteral("无法在 %1 中创建临时文件夹：%2").arg(folder.absoluteFilePath(), made.errorString()));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LibreOffice keeps some state under HOME besides the profile; the throw-away folder takes it too.
    environment.insert(QStringLiteral("HOME"), profile.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(profile.path());
    process.setChildProcessModifier(detail::setOfficeProgramUmask);
    // Paths are absolute, so no file name can pass for an option.
    const QStringList arguments{
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--nologo"),
        QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"), QStringLiteral("--nodefault"),
        QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), made.path(), input.absoluteFilePath()};
    process.start(m_program, arguments);
    if (!process.waitForStarted())
        fail(QStringLiteral("无法启动 LibreOffice（%1）：%2").arg(process.errorString(), m_program));
    if (!process.waitForFinished(m_timeoutMs)) {
        process.kill();
        process.waitForFinished();
        fail(QStringLiteral("LibreOffice 没有在规定时间内完成转换：%1").arg(inputPath));
    }
    const QString messages = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(QStringLiteral("LibreOffice 转换 %1 失败（退出代码 %2）：%3")
                 .arg(inputPath, QString::number(process.exitCode()), messages));
    const QString converted = made.filePath(QFileInfo(output).fileName());
    if (!QFileInfo(converted).isFile())
        fail(QStringLiteral("LibreOffice 无法转换 %1：%2")
                 .arg(inputPath, messages.isEmpty() ? QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed()
                                                    : messages));
    if (!QFile::setPermissions(converted, QFile::ReadOwner | QFile::WriteOwner) ||
        std::rename(QFile::encodeName(converted).constData(), QFile::encodeName(output).constData()) != 0)
        fail(QStringLiteral("无法保存转换后的文件：%1").arg(output));
    return output;
}

} // namespace pelk::office
