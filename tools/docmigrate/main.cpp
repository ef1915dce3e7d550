// SPDX-License-Identifier: GPL-3.0-or-later
// pelkdocmigrate: converts the stored legacy .doc/.xls files of the case documents to .docx/.xlsx once,
// with headless LibreOffice, so that the document helpers can fill them.
//
//   pelkdocmigrate "<connection string>" [--db-password-stdin]
//
// The connection string is the system's own. It may not hold the server's password, which the process
// list would show: libpq takes it from PGPASSWORD or a password file, or --db-password-stdin reads it
// from standard input. Each converted document is one transaction; a file that does not convert is
// listed with the reason and left as it was. Exit code 0 when every file converted, 1 when some were
// listed, 2 when nothing could be done.
#include "DocMigration.h"

#include "DbConnectionString.h"
#include "FirmDbScriptSet.h"
#include "OfficeConverter.h"
#include "PdaeDbAccessEngine.h"
#include "PelkError.h"
#include "PelkTranslation.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>

#include <iostream>

namespace {

void out(const QString &text)
{
    std::cout << text.toLocal8Bit().constData() << std::endl;
}

void err(const QString &text)
{
    std::cerr << text.toLocal8Bit().constData() << std::endl;
}

int run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("把卷宗文档中存储的 .doc/.xls 文件转换为 .docx/.xlsx。"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("connection"), QStringLiteral("本所数据库的连接字符串"));
    const QCommandLineOption passwordStdin(QStringLiteral("db-password-stdin"),
                                           QStringLiteral("从标准输入读取数据库服务器的密码"));
    parser.addOption(passwordStdin);
    parser.process(arguments);
    if (parser.positionalArguments().size() != 1) {
        err(parser.helpText());
        return 2;
    }

    auto pairs = pelk::db::ConnectionString::parse(parser.positionalArguments().constFirst());
    if (!pelk::db::ConnectionString::value(pairs, QStringLiteral("Password")).isEmpty()) {
        err(QStringLiteral("连接字符串中含有密码：请改用 --db-password-stdin、PGPASSWORD 或密码文件给出。"));
        return 2;
    }
    if (parser.isSet(passwordStdin)) {
        QTextStream in(stdin);
        pairs.append({QStringLiteral("Password"), in.readLine()});
    }

    const pelk::office::OfficeConverter converter;
    if (!converter.available()) {
        err(QStringLiteral("没有安装 LibreOffice：无法转换文档。"));
        return 2;
    }

    QTemporaryDir work;
    if (!work.isValid()) {
        err(QStringLiteral("无法建立临时文件夹：") + work.errorString());
        return 2;
    }
    PdaeDbAccessEngine engine;
    engine.SetTempFolder(work.path());
    QString report;
    const QString definitions = QDir(pelk::firmdb::FirmDbScriptSet::defaultFolder(QStringLiteral("funclib")))
                                    .filePath(QStringLiteral("docmigrate.xml"));
    if (!engine.LoadFunctionDefs(definitions, report)) {
        err(engine.GetLastError() + u'\n' + report);
        return 2;
    }
    if (!engine.SetDatabaseConnectionString(pelk::db::ConnectionString::join(pairs))) {
        err(engine.GetLastError());
        return 2;
    }

    DocMigration migration(engine, converter, work.path());
    migration.run();
    for (const DocMigrationFailure &failure : migration.failures())
        out(QStringLiteral("未转换：%1 %2：%3").arg(failure.docId, failure.fileName, failure.reason));
    out(QStringLiteral("已转换：%1，未转换：%2")
            .arg(migration.convertedCount())
            .arg(migration.failures().size()));
    return migration.failures().isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelkdocmigrate"));
    pelk::installQtChineseTranslation();
    try {
        return run(QCoreApplication::arguments());
    } catch (const pelk::Error &e) {
        err(e.description());
        return 2;
    }
}
