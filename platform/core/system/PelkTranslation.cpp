// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkTranslation.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

#include <memory>

namespace pelk {

QTranslator *installQtChineseTranslation(const QString &folder)
{
    if (!QCoreApplication::instance())
        return nullptr;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), from) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}

void useChineseLocale()
{
    // LC_ALL decides every category of the system's locale Qt reads; it is put back as soon as Qt
    // has read it.
    const char *const variable = "LC_ALL";
    const bool wasSet = qEnvironmentVariableIsSet(variable);
    const QByteArray before = qgetenv(variable);
    qputenv(variable, "zh_CN.UTF-8");
    (void)QLocale::system();
    if (wasSet)
        qputenv(variable, before);
    else
        qunsetenv(variable);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

} // namespace pelk
