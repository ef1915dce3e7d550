// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkFileDialogLook.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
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
// The column of the modification date in Qt's file system model.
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
    if (!view || view->header()->count() <= kDateColumn)
        return false;
    QHeaderView *header = view->header();
    header->resizeSection(kDateColumn, std::max(header->sectionSize(kDateColumn), dateColumnWidth(dialog)));
    return false;
}

} // namespace pelk
