// SPDX-License-Identifier: GPL-3.0-or-later
// Starts as the programs do and prints what Qt's file dialog shows of one file: its size and its
// date, one a line, then the default locale's name, the type shown for a folder, and whether the
// date column holds the file's date ("fits") or cuts it. Arguments: the folder, the file's name and
// a subfolder's name.
#include "PelkFileDialogLook.h"
#include "PelkTranslation.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTreeView>

#include <cstdio>

int main(int argc, char *argv[])
{
    pelk::useChineseLocale();
    QApplication app(argc, argv);
    pelk::installQtChineseTranslation();
    pelk::FileDialogLook::installOn(&app);
    if (argc != 4)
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
        const QString date = model->data(name.siblingAtColumn(3)).toString();
        // The programs' dialogs show their own model to their view.
        if (dialog.findChild<QTreeView *>(QStringLiteral("treeView")) &&
            dialog.findChild<QTreeView *>(QStringLiteral("treeView"))->model() != model)
            return app.exit(5);
        const QModelIndex sub = model->index(QDir(folder).filePath(QString::fromLocal8Bit(argv[3])));
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!view)
            return app.exit(4);
        // What the view's own delegate asks for the date, its margins included.
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.widget = view;
        const QModelIndex dateIndex = name.siblingAtColumn(3);
        const int needed = view->itemDelegateForIndex(dateIndex)->sizeHint(option, dateIndex).width();
        const int width = view->header()->sectionSize(3);
        std::printf("%s\n%s\n%s\n%s\n%s\n", qPrintable(model->data(name.siblingAtColumn(1)).toString()),
                    qPrintable(date), qPrintable(QLocale().name()),
                    qPrintable(model->data(sub.siblingAtColumn(2)).toString()),
                    width >= needed ? "fits" : qPrintable(QStringLiteral("cut: %1 < %2").arg(width).arg(needed)));
        app.exit(0);
    });
    dialog.show();
    return QApplication::exec();
}
