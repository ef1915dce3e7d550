// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkTranslation.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>

#include <memory>

namespace pelk {

namespace {

// Texts Qt's file dialogs show that its Chinese translation leaves in English: the type column reads
// "Folder" for every folder. Searched after Qt's own translation, so a later one that has them wins.
class MissingQtTexts final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(sourceText, "Folder") == 0)
            return QStringLiteral("文件夹");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("驱动器");
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

QTranslator *installQtChineseTranslation(const QString &folder)
{
    if (!QCoreApplication::instance())
        return nullptr;
    // Installed first: the translator installed last is asked first, and Qt's own then comes first.
    const QString missingName = QStringLiteral("pelkMissingQtTexts");
    if (!QCoreApplication::instance()->findChild<QTranslator *>(missingName, Qt::FindDirectChildrenOnly)) {
        auto *missing = new MissingQtTexts(QCoreApplication::instance());
        missing->setObjectName(missingName);
        QCoreApplication::installTranslator(missing);
    }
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
