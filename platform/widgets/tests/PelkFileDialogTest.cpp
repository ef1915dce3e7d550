// SPDX-License-Identifier: GPL-3.0-or-later
#include "PelkFileDialog.h"
#include "PelkFileDialogLook.h"

#include "PlainTextCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFileSystemModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

using pelk::FileDialog;

void write(const QString &file)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
    out.write("older");
}

// A name that reads as a page where Qt lays it out, on a file that is there: the question is the
// dialog's own, as text; No keeps the dialog open, Yes takes the file. A save of a new file asks
// nothing. An open of a missing file is told the same way.
TEST(PelkFileDialog, ItsQuestionsQuoteTheNameAsText)
{
    const PictureBait bait;
    ASSERT_FALSE(bait.fileNameMarkup().isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = bait.fileNameMarkup() + QStringLiteral("委托代理协议.docx");
    struct Row
    {
        const char *name;
        QFileDialog::AcceptMode mode;
        bool exists;
        QMessageBox::StandardButton answer;
        QString question; // empty: none is asked
        bool accepted;
    };
    const Row rows[] = {
        {"a save over a file, No", QFileDialog::AcceptSave, true, QMessageBox::No, FileDialog::ReplaceQuestion(name),
         false},
        {"a save over a file, Yes", QFileDialog::AcceptSave, true, QMessageBox::Yes, FileDialog::ReplaceQuestion(name),
         true},
        {"a save of a new file", QFileDialog::AcceptSave, false, QMessageBox::No, QString(), true},
        {"an open of a missing file", QFileDialog::AcceptOpen, false, QMessageBox::Ok, FileDialog::MissingText(name),
         false},
        {"an open of a file that is there", QFileDialog::AcceptOpen, true, QMessageBox::Ok, QString(), true},
    };
    EXPECT_EQ(FileDialog::ReplaceQuestion(name), QStringLiteral("文件“%1”已经存在，要替换它吗？").arg(name));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = QDir(dir.path()).filePath(name);
        QFile::remove(file);
        if (row.exists)
            write(file);
        FileDialog dialog(nullptr, QStringLiteral("下载卷宗文档"));
        dialog.setAcceptMode(row.mode);
        dialog.setFileMode(row.mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // A caller's setting does not bring Qt's own question back.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        dialog.setDirectory(dir.path());
        dialog.selectFile(name);
        dialog.show();
        AnsweredBoxes boxes(row.answer);
        dialog.accept();
        if (row.question.isEmpty()) {
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].plain);
            EXPECT_EQ(boxes.shown[0].read, row.question);
            EXPECT_FALSE(boxes.shown[0].picture);
        }
        EXPECT_EQ(dialog.isVisible(), !row.accepted);
        EXPECT_EQ(dialog.result(), row.accepted ? QDialog::Accepted : QDialog::Rejected);
        if (row.accepted) {
            EXPECT_EQ(dialog.selectedFiles(), QStringList{file});
        }
        // The file the user kept is as it was.
        if (row.exists) {
            QFile kept(file);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("older"));
        }
    }
}

// A stored name is proposed as a plain name in the dialog's folder; nothing of it is left: the fallback.
TEST(PelkFileDialog, ProposesAStoredNameMadeSafe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(dir.path());
    dialog.proposeFileName(QStringLiteral("..\\<i>x<i>:协议.docx"));
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QDir(dir.path()).filePath(QStringLiteral("_i_x_i__协议.docx"))});
    dialog.proposeFileName(QStringLiteral("\t"), QStringLiteral("{ABC}.doc"));
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QDir(dir.path()).filePath(QStringLiteral("{ABC}.doc"))});
}

// The detail view in the programs' Chinese face: the size, type and date columns show what each
// folder holds whole, in the first folder and in the next one the dialog goes to, and the name column
// takes the rest of the view.
TEST(PelkFileDialog, DetailColumnsShowWhatTheyHoldWhole)
{
    pelk::FileDialogLook::installOn(qobject_cast<QApplication *>(QCoreApplication::instance()));
    struct RestoreFont
    {
        QFont font = QApplication::font();
        ~RestoreFont() { QApplication::setFont(font); }
    } restore;
    QFont sans(QStringLiteral("WenQuanYi Zen Hei"));
    sans.setPointSize(9);
    QApplication::setFont(sans);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct Folder
    {
        const char *name;
        std::vector<std::pair<const char *, int>> files;
    } folders[] = {
        {"笔录", {{"庭审笔录.txt", 57}}},
        {"卷宗文档",
         {{"委托代理协议（甲公司诉乙公司买卖合同纠纷一审）最终签署版本.docx", 140800},
          {"起诉状（修改稿第三版，已由主办律师审核）.pdf", 456789},
          {"证据目录及证据材料汇编.xlsx", 312000}}},
    };
    for (const Folder &folder : folders) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(folder.name)));
        for (const auto &[name, size] : folder.files) {
            QFile file(QDir(dir.filePath(QString::fromUtf8(folder.name))).filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
        }
    }

    FileDialog dialog(nullptr, QStringLiteral("下载卷宗文档"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(view, nullptr);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    bool shown = false;
    for (const Folder &folder : folders) {
        SCOPED_TRACE(folder.name);
        const QString path = dir.filePath(QString::fromUtf8(folder.name));
        loaded.clear();
        dialog.setDirectory(path);
        if (!shown) {
            dialog.show();
            shown = true;
        }
        const auto isLoaded = [&] {
            return std::any_of(loaded.cbegin(), loaded.cend(),
                               [&](const QList<QVariant> &args) { return QDir(args.value(0).toString()) == QDir(path); });
        };
        while (!isLoaded())
            ASSERT_TRUE(loaded.wait(60000)) << "the folder was not read";
        QApplication::processEvents();
        ASSERT_EQ(model->rowCount(view->rootIndex()), int(folder.files.size()));
        QHeaderView *header = view->header();
        ASSERT_EQ(header->count(), 4);
        for (int column = 1; column < header->count(); ++column) {
            const int needed =
                std::max(static_cast<QAbstractItemView *>(view)->sizeHintForColumn(column), header->sectionSizeHint(column));
            EXPECT_GE(header->sectionSize(column), needed) << "column " << column;
        }
        // No band of nothing beside the columns.
        EXPECT_GE(header->length(), view->viewport()->width());
    }
}

} // namespace
