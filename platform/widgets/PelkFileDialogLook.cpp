// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkFileDialogLook.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtGui/QFileSystemModel>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeView>

#include <algorithm>

namespace pelk {

namespace {

constexpr char kInstalled[] = "pelkFileDialogLook";
constexpr char kFitting[] = "pelkFileDialogFitsColumns";
// The columns of Qt's file system model after the name: size, type and modification date.
constexpr int kFirstFitted = 1;
constexpr int kDateColumn = 3;

// The date column's width the dialog's font needs, the view's margins included.
int dateColumnWidth(const QWidget *dialog)
{
    // The widest digits of a date and time in the dialog's locale's short form, as the column shows.
    const QString widest =
        dialog->locale().toString(QDateTime(QDate(2088, 12, 28), QTime(20, 58)), QLocale::ShortFormat);
    const int margin = dialog->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, dialog);
    return QFontMetrics(dialog->font()).horizontalAdvance(widest) + 4 * margin + 8;
}

// Qt sizes the columns once, for "128.88 GB" and "mp3Folder" in a Latin face: in a Chinese face the
// sizes and the types of the files shown are cut ("137…KiB") while room is left over to the right.
// The columns after the name take what the folder's entries need, the date at least a whole date,
// and the name the rest of the view.
void fitColumns(QFileDialog *dialog, QTreeView *view)
{
    QHeaderView *header = view->header();
    if (header->count() <= kDateColumn)
        return;
    int others = 0;
    for (int column = kFirstFitted; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        view->resizeColumnToContents(column);
        if (column == kDateColumn)
            header->resizeSection(column, std::max(header->sectionSize(column), dateColumnWidth(dialog)));
        others += header->sectionSize(column);
    }
    header->resizeSection(0, std::max(view->viewport()->width() - others, header->sectionSizeHint(0)));
}

} // namespace

void FileDialogLook::installOn(QApplication *app)
{
    if (!app || app->property(kInstalled).toBool())
        return;
    app->setProperty(kInstalled, true);
    app->installEventFilter(new FileDialogLook(app));
}

bool FileDialogLook::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *dialog = qobject_cast<QFileDialog *>(watched);
    if (!dialog)
        return false;
    auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return false;
    // Each folder the dialog shows is measured once its entries are in.
    if (!dialog->property(kFitting).toBool()) {
        if (auto *model = qobject_cast<QFileSystemModel *>(view->model())) {
            dialog->setProperty(kFitting, true);
            connect(model, &QFileSystemModel::directoryLoaded, view, [dialog, view, model](const QString &sFolder) {
                // Not a folder the completer or the side bar read: the user's own widths stay.
                if (QDir(sFolder) == QDir(model->filePath(view->rootIndex())))
                    fitColumns(dialog, view);
            });
        }
    }
    fitColumns(dialog, view);
    return false;
}

} // namespace pelk
