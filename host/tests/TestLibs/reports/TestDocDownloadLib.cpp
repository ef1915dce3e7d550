// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDocDownloadLib.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>

// Serves one download command by copying a file on disk and reporting the copy's path as a result
// row. Both settings are read per command.
TestDocDownloadLib::TestDocDownloadLib(QObject *parent)
    : TestRecordingCmdLib(QStringLiteral("{TEST-DOCDOWNLOAD-LIB}"), QStringLiteral("TestDocDownloadLib"),
                          {QStringLiteral("case.docdownload")}, parent)
{
}

TestDocDownloadLib::~TestDocDownloadLib() = default;

ENUM_CMD_RESULT TestDocDownloadLib::Answer(const QString &, const QString &, QString &sResultXml)
{
    // A fresh UUID names each copy, because QFile::copy refuses to overwrite an existing target.
    const QString file = QDir(Setting(QStringLiteral("folder")))
                             .filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tllog"));
    // A failed copy, for instance from a missing source, leaves the result text untouched.
    if (!QFile::copy(Setting(QStringLiteral("source")), file))
        return RCR_RESULT_ERROR;
    sResultXml = QStringLiteral("<row><col name='file' value='") + file.toHtmlEscaped() + QStringLiteral("'/></row>");
    return RCR_RESULT_SUCCESS;
}
