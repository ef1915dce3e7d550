// SPDX-License-Identifier: GPL-3.0-or-later
// Starts as the programs do and prints what Qt's file dialog shows of one file: its size and its
// date, one a line, then the default locale's name. Arguments: the folder and the file's name.
#include "PelkTranslation.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <cstdio>

int main(int argc, char *argv[])
{
    pelk::useChineseLocale();
    QApplication app(argc, argv);
    pelk::installQtChineseTranslation();
    if (argc != 3)
        return 2;
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString file = QDir(folder).filePath(QString::fromLocal8Bit(argv[2]));
    QFileDialog dialog(nullptr, QString(), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!model)
        return 3;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &app, [&](const QString &loaded) {
        if (QDir(loaded) != QDir(folder))
            return;
        const QModelIndex name = model->index(file);
        std::printf("%s\n%s\n%s\n", qPrintable(model->data(name.siblingAtColumn(1)).toString()),
                    qPrintable(model->data(name.siblingAtColumn(3)).toString()), qPrintable(QLocale().name()));
        app.exit(0);
    });
    dialog.show();
    return QApplication::exec();
}
